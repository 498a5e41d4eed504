#include "ZrEquationPreferencesTree.h"

#include "ZrEOptions.h"
#include "ZrEOptionsFontPage.h"
#include "ZrEOptionsLogicPage.h"
#include "ZrEOptionsMacrosPage.h"
#include "ZrEOptionsMatixPage.h"
#include "ZrEOptionsStylePage.h"
#include "ZrEOptionsUnits.h"
#include "ZrEOptionsVectorPage.h"
#include "ZrInteraction.h"

#include <array>

QString ZrEquationPreferencesTree::defaultsGroup()
{
    return QStringLiteral("Default Equation Options");
}

namespace {
/// The seven logic codes with the code each falls back to.
std::array<std::pair<QString *, const char *>, 7> logicCodes(ZrEOptions &o)
{
    return {{{&o.logicAnd, "8226"}, {&o.logicOr, "8744"}, {&o.logicImplies, "8835"},
        {&o.logicIff, "8801"}, {&o.logicNot, "126"}, {&o.logicNor, "8711"}, {&o.logicQed, "8756"}}};
}
} // namespace

ZrEquationPreferencesTree::ZrEquationPreferencesTree(ZrEOptions *options, QWidget *parent)
    : ZrTreeProperties(true, parent), options(options)
{
    setWindowTitle(tr("Equation Options"));
    fontPage = new ZrEOptionsFontPage(options);
    addPage(tr("Fonts"), fontPage);
    addPage(tr("Vectors"), new ZrEOptionsVectorPage(options));
    addPage(tr("Styles"), new ZrEOptionsStylePage(options));
    addPage(tr("Logic Symbols"), new ZrEOptionsLogicPage(options));
    addPage(tr("Units"), new ZrEOptionsUnits(options));
    addPage(tr("Matrix"), new ZrEOptionsMatixPage(options));
    addPage(tr("Shortcuts"), new ZrEOptionsMacrosPage(options));
    setCurrentPage(fontPage);
}

void ZrEquationPreferencesTree::saveDefaults(const ZrEOptions &options)
{
    // A record that was never loaded, or a code the Logic page could not
    // show, has empty logic codes; saved as they are, every later load
    // would keep them empty and the logic keywords would draw nothing.
    ZrEOptions saved(options);
    ZrEOptions stored(ProfileStandard);
    stored.load(defaultsGroup());
    const auto storedCodes = logicCodes(stored);
    const auto savedCodes = logicCodes(saved);
    for (size_t index = 0; index < savedCodes.size(); ++index) {
        QString &code = *savedCodes[index].first;
        if (code.isEmpty()) {
            const QString &fallback = *storedCodes[index].first;
            code = fallback.isEmpty() ? QString::fromLatin1(savedCodes[index].second) : fallback;
        }
    }
    saved.save(defaultsGroup());
}

void ZrEquationPreferencesTree::setAsDefault()
{
    // A value the page refuses is neither taken nor kept as a default.
    if (!checkCurrentPage())
        return;
    updateCurrentPageDefaults();
    if (options)
        saveDefaults(*options);
    ZrInteraction::instance().beep();
}
