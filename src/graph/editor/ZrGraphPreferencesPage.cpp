/*
 * Shows a graph's default options in three group boxes and writes edited values back.
 * updateWidgets copies the options into the widgets and updateOptions goes the other way; update
 * runs both, so a text that could not be read is replaced by the value still in force. Numbers
 * pass through two small readers that leave their target alone on failure. The page is built
 * blank, so updateWidgets has to run before updateOptions, or the unchecked boxes would be stored
 * as false.
 */
#include "ZrGraphPreferencesPage.h"

#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOptionGraph4.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace {
/// A typed number; false when the text does not read.
bool readNumber(const QLineEdit *field, double *value)
{
    const double typed = parseFractionText(field->text(), true);
    // NaN needs its own test because it compares unequal to everything, itself included. Infinity
    // passes, so a caller that cannot take it must check for it.
    if (typed == zrMissingValue || std::isnan(typed))
        return false;
    *value = typed;
    return true;
}

/// A typed number truncated into an integer field; a text that does not
/// read keeps the field.
bool readTruncated(const QLineEdit *field, qint32 *value)
{
    double typed = 0;
    if (!readNumber(field, &typed))
        return false;
    *value = truncatedToInt(typed);
    // The result tells updateOptions whether there is a new size to spread over the function
    // records. A typed 2.9 arrives as 2.
    return true;
}

QCheckBox *checkBox(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

ZrGraphPreferencesPage::ZrGraphPreferencesPage(ZrOptionGraph4 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrGraphPreferencesPage"));
    setWindowTitle(QStringLiteral("ZrGraphPreferencesPage"));
    buildForm();
}

void ZrGraphPreferencesPage::buildForm()
{
    resize(367, 201);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(4);
    row->setContentsMargins(4, 4, 4, 4);
    // Boxes line up from left to right in the order of the calls. Each gets a QVBoxLayout, which
    // the casts before addStretch rely on.
    const auto group = [&](const char *name, const QString &title) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        auto *rows = new QVBoxLayout(box);
        rows->setSpacing(4);
        rows->setContentsMargins(4, 4, 4, 4);
        row->addWidget(box);
        return box;
    };
    // A label and its line edit in one splitter.
    const auto field = [](QGroupBox *box, const char *labelName, const QString &text,
                           const char *editName, bool narrow) {
        // A QSplitter takes in widgets created as its children, so creating the label first puts
        // it before the edit.
        auto *splitter = new QSplitter(Qt::Horizontal, box);
        auto *label = new QLabel(text, splitter);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *edit = new QLineEdit(splitter);
        edit->setObjectName(QLatin1String(editName));
        if (narrow)
            edit->setMaximumWidth(40);
        box->layout()->addWidget(splitter);
        return edit;
    };

    QGroupBox *halfPlanes = group("groupBox", tr("Half Planes"));
    shadeAcceptRegion = checkBox(tr("Shade Accept Region"), "shadeAcceptRegion", halfPlanes);
    halfPlanes->layout()->addWidget(shadeAcceptRegion);
    dotsDensity = field(halfPlanes, "label", tr("Dots Density"), "dotsDensity", true);
    // The stretch takes up the spare height and keeps the rows at the top. It needs the cast
    // because QLayout itself has no addStretch.
    static_cast<QVBoxLayout *>(halfPlanes->layout())->addStretch();

    QGroupBox *general = group("groupBox_2", tr("General"));
    keyZoomRatio = field(general, "label_2", tr("Key Zoom Ratio"), "keyZoomRatio", true);
    rightClickOnAxes = checkBox(tr("Right Click on Axes"), "rightClickOnAxes", general);
    general->layout()->addWidget(rightClickOnAxes);
    joinDomainBreaks = checkBox(tr("Join Domain Breaks"), "joinDomainBreaks", general);
    general->layout()->addWidget(joinDomainBreaks);

    QGroupBox *functions = group("groupBox_3", tr("Functions"));
    domainSize = field(functions, "label_3", tr("Domain Size"), "domainSize", false);
    discontinuitySize
        = field(functions, "label_4", tr("Discontinuity Size"), "discontinuitySize", false);
    vectorArrowSize
        = field(functions, "label_5", tr("Vector Arrow Size"), "vectorArrowSize", false);
    outOfRangeArrowSize
        = field(functions, "label_6", tr("Out Of Range Arrow Size"), "outOfRangeArrowSize", false);
    static_cast<QVBoxLayout *>(functions->layout())->addStretch();
}

bool ZrGraphPreferencesPage::isHeadingPage() const
{
    return false;
}

void ZrGraphPreferencesPage::update()
{
    // Must come first: updateWidgets would otherwise overwrite the typed texts before they are
    // read. Run afterwards, it shows what was really stored, such as 7 for a typed 7.8.
    updateOptions();
    updateWidgets();
}

void ZrGraphPreferencesPage::updateDefaults()
{
    // The options edited here are themselves the defaults, so there is nothing more to store.
    update();
}

void ZrGraphPreferencesPage::setDefaultFocus()
{ }

void ZrGraphPreferencesPage::updateWidgets()
{
    if (!options)
        return;
    // Only record 0 is shown; sizes that differ in the other records are not visible on the page.
    const ZrOptionFunction4 &first = options->functions[0];
    shadeAcceptRegion->setChecked(options->frAgree);
    dotsDensity->setText(formatPlainNumber(options->frDivisions));
    keyZoomRatio->setText(formatPlainNumber(options->plane.keyZoomRatio));
    rightClickOnAxes->setChecked(options->rightClickOnAxes);
    joinDomainBreaks->setChecked(options->joinDomainJumps);
    domainSize->setText(formatPlainNumber(first.endCircleSize));
    discontinuitySize->setText(formatPlainNumber(first.pointDiscontinuitySize));
    vectorArrowSize->setText(formatPlainNumber(first.vectorArrowSize));
    outOfRangeArrowSize->setText(formatPlainNumber(first.outOfRangeArrowSize));
}

void ZrGraphPreferencesPage::updateOptions()
{
    if (!options)
        return;
    options->frAgree = shadeAcceptRegion->isChecked();
    options->rightClickOnAxes = rightClickOnAxes->isChecked();
    options->joinDomainJumps = joinDomainBreaks->isChecked();
    readTruncated(dotsDensity, &options->frDivisions);
    double ratio = 0;
    // The isfinite test is needed because readNumber lets infinity through, and infinity is above
    // 0.
    if (readNumber(keyZoomRatio, &ratio) && std::isfinite(ratio) && ratio > 0)
        options->plane.keyZoomRatio = ratio;
    // Pairs each edit with the record member it sets, so one loop handles them all. A further size
    // needs a row here and a line in updateWidgets.
    const struct
    {
        const QLineEdit *field;
        int ZrOptionFunction4::*size;
    } sizes[] = {{domainSize, &ZrOptionFunction4::endCircleSize},
        {discontinuitySize, &ZrOptionFunction4::pointDiscontinuitySize},
        {vectorArrowSize, &ZrOptionFunction4::vectorArrowSize},
        {outOfRangeArrowSize, &ZrOptionFunction4::outOfRangeArrowSize}};
    for (const auto &item : sizes) {
        qint32 value = options->functions[0].*item.size;
        // Skipping matters when the records differ: going on would copy record 0's old size over
        // the others although nothing readable was typed. A readable 7.8 writes 7 into each
        // record.
        if (!readTruncated(item.field, &value))
            continue;
        for (ZrOptionFunction4 &function : options->functions)
            function.*item.size = value;
    }
}
