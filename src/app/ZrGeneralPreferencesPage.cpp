/*
 * Builds a settings page of three resolution combos and one check box, and moves their values to
 * and from a ZrGraphicCollection. Construction only creates the widgets; updateWidgets fills them
 * from the document and updateOptions writes them back. Run updateWidgets before the first update:
 * until then each combo stands on its first entry, 72, and update would write that into the
 * document.
 */
#include "ZrGeneralPreferencesPage.h"

#include "ZrGraphicCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int pageWidth = 241;
constexpr int pageHeight = 149;

void selectResolution(QComboBox *combo, int dpi)
{
    // findData gives -1 for a value not in the list, which clears the combo. A document at 200 dpi
    // thus shows no choice, and takeResolution later leaves the 200 alone.
    combo->setCurrentIndex(combo->findData(dpi));
}

/// The combo's resolution into the field; none chosen keeps the field.
template<typename Setter> void takeResolution(const QComboBox *combo, Setter set)
{
    if (combo->currentIndex() >= 0)
        set(combo->currentData().toInt());
}
} // namespace

ZrGeneralPreferencesPage::ZrGeneralPreferencesPage(ZrGraphicCollection *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    // Must be filled before the first addRow call, which copies these pairs into each combo; the
    // number becomes the item's data, so translating the text never affects the stored value.
    resolutions = {{tr("72 (Web Images)"), 72}, {tr("96"), 96}, {tr("150"), 150},
        {tr("220 (PowerPoint)"), 220}, {tr("300 (Default)"), 300}, {tr("450"), 450},
        {tr("600 (High Resolution)"), 600}, {tr("720"), 720}};

    setWindowTitle(tr("Bitmap Resolutions"));
    resize(pageWidth, pageHeight);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto addRow
        = [this, form](const char *labelName, const QString &text, const char *comboName) {
              auto *label = new QLabel(text, this);
              label->setObjectName(QLatin1String(labelName));
              auto *combo = new QComboBox(this);
              combo->setObjectName(QLatin1String(comboName));
              for (const auto &[resolutionText, dpi] : resolutions)
                  combo->addItem(resolutionText, dpi);
              form->addRow(label, combo);
              return combo;
          };
    copyResolution = addRow("label", tr("Clipboard Images"), "copyResolution");
    exportResolution = addRow("label_2", tr("Save As BMP/PNG"), "exportResolution");
    oleResolution = addRow("label_3", tr("Inserted Object"), "oleResolution");
    layout->addLayout(form);
    transparentPNG = new QCheckBox(tr("Transparent PNG"), this);
    transparentPNG->setObjectName(QStringLiteral("transparentPNG"));
    layout->addWidget(transparentPNG);
    // The expanding spacer takes up spare height, so the rows stay together at the top.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void ZrGeneralPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}

void ZrGeneralPreferencesPage::updateWidgets()
{
    if (!options)
        return;
    selectResolution(copyResolution, options->copyResolution());
    selectResolution(exportResolution, options->exportResolution());
    selectResolution(oleResolution, options->oleResolution());
    transparentPNG->setChecked(options->transparentPNG());
}

void ZrGeneralPreferencesPage::updateOptions()
{
    if (!options)
        return;
    ZrGraphicCollection *document = options;
    takeResolution(copyResolution, [document](int dpi) { document->setCopyResolution(dpi); });
    takeResolution(exportResolution, [document](int dpi) { document->setExportResolution(dpi); });
    takeResolution(oleResolution, [document](int dpi) { document->setOleResolution(dpi); });
    // A check box has no empty state like the combos, so its value is written each time.
    options->setTransparentPNG(transparentPNG->isChecked());
}
