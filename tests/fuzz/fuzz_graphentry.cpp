// What a user types into the function pages and the graph preferences: the
// input's first byte picks the page (functions or quick entry) and the
// slider positions, the rest is split at zero bytes into the editor text,
// the x and y Max texts and the six texts of the preferences page. The
// texts go through the editor, the Max fields, the Min derivation and the
// preferences' store; the page with its previews and the graph are then
// stored, recalculated and painted.
// The key zoom ratio stays above 0 and the editor's lines stay functions.
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGFunctionsPage.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphPreferencesPage.h"
#include "ZrGraphWidget.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTextEdit>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr size_t maxInput = 512;
/// Each line is a function to sample: more would outlast the time-out.
constexpr int maxLines = 10;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

/// The pages are built once (their widgets cost more than a run); each run
/// starts them from the same graph options.
struct Pages
{
    ZrConstantSet constants;
    ZrGraphWidget graph {&constants, false, true, 1.0};
    ZrOptionGraph4 pristine;
    ZrGFunctionsPage functions {&graph};
    ZrGQuickEntryPage quick {&graph};
    ZrOptionGraph4 preferences;
    ZrGraphPreferencesPage preferencesPage {&preferences};
};
/// Never destroyed, as the application.
Pages *pages = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    pages = new Pages;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > maxInput)
        return 0;
    const uint8_t header = data[0];
    const QStringList parts
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1))
              .split(QChar(0));
    const auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
    QString editorText = part(0);
    const QStringList lines = editorText.split(QLatin1Char('\n'));
    if (lines.size() > maxLines)
        editorText = lines.mid(0, maxLines).join(QLatin1Char('\n'));

    ZrGraphWidget &graph = pages->graph;
    graph.functions.clear();
    graph.options = pages->pristine;
    graph.options.plane.angleSystem = header >> 6 & 3;
    ZrGQuickEntryPage *quick = (header & 1) != 0 ? &pages->quick : nullptr;
    ZrGFunctionEntryPage *page = quick;
    if (!quick)
        page = &pages->functions;
    page->updateWidgets();
    page->functionEntry->setPlainText(editorText);
    // The functions page keeps line i as function i.
    const auto lineCount
        = [&] { return int(page->functionEntry->toPlainText().split(QLatin1Char('\n')).size()); };
    if (!quick)
        check(graph.userFunctionCount() == lineCount());
    if (quick) {
        quick->findChild<QSlider *>(QStringLiteral("horizontalSlider"))->setValue(header >> 1 & 7);
        quick->findChild<QLineEdit *>(QStringLiteral("xMax"))->setText(part(1));
        quick->findChild<QLineEdit *>(QStringLiteral("yMax"))->setText(part(2));
        quick->updateMinTexts();
        quick->findChild<QSlider *>(QStringLiteral("verticalSlider"))->setValue(header >> 4 & 3);
    }
    page->update();
    // The page's previews: the typeset line and the quick entry page's axes
    // from the unsaved texts.
    QImage pageImage(page->size(), QImage::Format_ARGB32);
    page->render(&pageImage);
    if (!quick)
        check(graph.userFunctionCount() == lineCount());

    ZrOptionGraph4 &preferences = pages->preferences;
    preferences = pages->pristine;
    const double ratio = preferences.plane.keyZoomRatio;
    ZrGraphPreferencesPage &preferencesPage = pages->preferencesPage;
    preferencesPage.updateWidgets();
    const char *const fields[] = {"dotsDensity", "keyZoomRatio", "domainSize", "discontinuitySize",
        "vectorArrowSize", "outOfRangeArrowSize"};
    for (int i = 0; i < 6; ++i)
        preferencesPage.findChild<QLineEdit *>(QLatin1String(fields[i]))->setText(part(3 + i));
    preferencesPage.updateOptions();
    check(preferences.plane.keyZoomRatio == ratio
        || (std::isfinite(preferences.plane.keyZoomRatio) && preferences.plane.keyZoomRatio > 0));
    for (const ZrOptionFunction4 &function : preferences.functions)
        check(function.endCircleSize == preferences.functions[0].endCircleSize);

    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    graph.drawPage(&painter, image.rect());
    return 0;
}
