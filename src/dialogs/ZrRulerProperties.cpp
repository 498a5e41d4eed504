/*
 * Lets the user set a ruler's look while a sample ruler shows the result. loadFigure() copies the
 * record into the widgets, and storeInto() is the way back, both for the real figure in
 * applyToFigure() and for a temporary ruler in paintPreview(), so the two follow the same
 * conversions. Changes in the connected widgets repaint the dialog, and paintEvent() then draws
 * the sample over the area of the `render` child. loadFigure() also keeps the ruler's length,
 * which checkFields() needs to limit the scale factor.
 */
#include "ZrRulerProperties.h"

#include "GADMath.h"
#include "ZrFieldCheck.h"
#include "ZrFigRuler.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <limits>

namespace {
// The three sliders share this range. One slider step is worth heightStep or marginStep in the
// record, so the largest height is 20 * 150 = 3000 and the largest margin or offset is 20 * 25 =
// 500.
constexpr int sliderMax = 20;
constexpr int sliderStep = 2;
/// The preview ruler spans the middle of the area, this much from each end.
constexpr double previewInset = 0.1;

QSlider *verticalSlider(QWidget *parent, const char *name, const QString &toolTip)
{
    auto *slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, sliderMax);
    slider->setPageStep(sliderStep);
    slider->setToolTip(toolTip);
    return slider;
}
} // namespace

ZrRulerProperties::ZrRulerProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    // This has to run first: the list below takes the widget pointers by value, and they are null
    // until the widgets have been created.
    setupUi();
    repaintOn(this,
        {units, height, margin, offset, startScale, scaleFactor, reverseScale, scaleAtTop,
            showScale});
    fontRow.connectRepaint(this);
    // Each unit's number goes in as item data, apart from its row, for selectData() and
    // storeData() to match with the record's scaleType.
    const struct
    {
        const char *text;
        int unit;
    } unitItems[] = {{"mm", 1}, {"cm", 2}, {"pt", 3}, {"in", 4}};
    for (const auto &item : unitItems)
        units->addItem(QLatin1String(item.text), item.unit);
}

void ZrRulerProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrRulerProperties"));
    setWindowTitle(tr("Ruler Properties"));
    resize(387, 388);
    auto *top = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout;
    auto *groups = new QVBoxLayout;
    auto *controls = new QHBoxLayout;

    auto *sizes = new QGroupBox(tr("Sizes"), this);
    sizes->setObjectName(QStringLiteral("groupBox"));
    auto *sizeGrid = new QGridLayout(sizes);
    // QT_TR_NOOP only marks these texts for the translation tools; the lookup itself happens in
    // the tr() calls of the loop.
    const struct
    {
        const char *name, *label, *toolTip;
    } sliders[] = {{"height", QT_TR_NOOP("Height"), QT_TR_NOOP("Height of ruler")},
        {"margin", QT_TR_NOOP("Margin"), QT_TR_NOOP("Margin at ends of ruler")},
        {"offset", QT_TR_NOOP("Offset"),
            QT_TR_NOOP("Distance ruler is offset from the line it is measuring")}};
    // The order must match `sliders`: index k pairs a name with the member that receives the
    // widget, and is also its grid column.
    QSlider **made[] = {&height, &margin, &offset};
    for (int k = 0; k < 3; ++k) {
        sizeGrid->addWidget(new QLabel(tr(sliders[k].label), sizes), 0, k);
        *made[k] = verticalSlider(sizes, sliders[k].name, tr(sliders[k].toolTip));
        sizeGrid->addWidget(*made[k], 1, k, Qt::AlignHCenter);
    }
    controls->addWidget(sizes);

    auto *scale = new QGroupBox(tr("Scale"), this);
    scale->setObjectName(QStringLiteral("groupBox_2"));
    auto *scaleGrid = new QGridLayout(scale);
    units = new QComboBox(scale);
    units->setObjectName(QStringLiteral("units"));
    units->setToolTip(tr("Measurement Units"));
    scaleGrid->addWidget(units, 0, 0, 1, 2);
    const auto check = [scale](const char *name, const QString &text, const QString &toolTip) {
        auto *box = new QCheckBox(text, scale);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(toolTip);
        return box;
    };
    scaleAtTop = check("scaleAtTop", tr("Scale at Top"), tr("Scale at the top of ruler"));
    reverseScale = check("reverseScale", tr("Reverse Scale"), tr("Reverse direction of the scale"));
    showScale = check("showScale", tr("Show Scale"), tr("Show the numerical scale"));
    scaleGrid->addWidget(scaleAtTop, 1, 0, 1, 2);
    scaleGrid->addWidget(reverseScale, 2, 0, 1, 2);
    scaleGrid->addWidget(showScale, 3, 0, 1, 2);
    const auto field = [scale](const char *name, const QString &toolTip) {
        auto *edit = new QLineEdit(scale);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(50);
        edit->setToolTip(toolTip);
        return edit;
    };
    startScale = field("startScale", tr("Start the scale at this value"));
    scaleFactor = field("scaleFactor", tr("Apply this scale factor to the scale markings"));
    scaleGrid->addWidget(new QLabel(tr("Start Scale At"), scale), 4, 0);
    scaleGrid->addWidget(startScale, 4, 1);
    scaleGrid->addWidget(new QLabel(tr("Scale Factor"), scale), 5, 0);
    scaleGrid->addWidget(scaleFactor, 5, 1);
    controls->addWidget(scale, 1);
    groups->addLayout(controls);

    auto *fontBox = new QGroupBox(tr("Font"), this);
    fontBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontRow.build(fontBox);
    fontLayout->addLayout(fontRow.layout());
    groups->addWidget(fontBox);
    upper->addLayout(groups, 1);
    upper->addLayout(buildFrameColumn());
    setAsDefaultButton->setToolTip(QString());
    top->addLayout(upper, 1);

    // This child has no content of its own. It reserves at least 90 pixels of height in the layout
    // for the sample ruler.
    render = new QWidget(this);
    render->setObjectName(QStringLiteral("render"));
    render->setMinimumHeight(90);
    top->addWidget(render);
}

void ZrRulerProperties::loadFigure(ZrFigRuler *figure)
{
    const ZrEditDataRuler *record = figure ? figure->rulerData() : nullptr;
    if (!record)
        return;
    // The distance between the two end points is kept here because checkFields() gets no figure to
    // measure.
    rulerLength = GADMath::norm(figure->points.at(1)->position - figure->points.at(0)->position);
    selectData(units, record->scaleType);
    // Sliders hold whole steps, so fractions are cut off and values outside the range stop at its
    // ends. A width of 1000 gives 1000 / 150 = 6.67, shows as 6 and is stored as 900; a width of
    // 4000 shows as 20.
    height->setValue(truncatedToInt(qBound(0.0, record->rulerWidth / heightStep, 1.0 * sliderMax)));
    margin->setValue(qBound(0, record->margin / marginStep, sliderMax));
    offset->setValue(truncatedToInt(qBound(0.0, record->offset / marginStep, 1.0 * sliderMax)));
    startScale->setText(formatPlainNumber(record->startAt));
    scaleFactor->setText(formatPlainNumber(record->scaleFactor));
    scaleAtTop->setChecked(record->scaleAtTop);
    showScale->setChecked(record->showScale);
    reverseScale->setChecked(record->reverseScale);
    fontRow.load(record->font, record->fontColor);
}

void ZrRulerProperties::storeInto(ZrEditDataRuler &record) const
{
    storeData(units, record.scaleType);
    record.rulerWidth = height->value() * heightStep;
    record.margin = margin->value() * marginStep;
    record.offset = offset->value() * marginStep;
    // The number is read into a separate int and reaches the record only if the text reads as one.
    // Half-typed text during a repaint therefore leaves the record's value alone.
    int start = record.startAt;
    if (readInt(startScale->text(), &start))
        record.startAt = start;
    readNumber(scaleFactor->text(), &record.scaleFactor);
    record.scaleAtTop = scaleAtTop->isChecked();
    record.showScale = showScale->isChecked();
    record.reverseScale = reverseScale->isChecked();
    fontRow.store(record.font, record.fontColor);
}

void ZrRulerProperties::checkFields(ZrFieldCheck &check)
{
    constexpr int widestStart = 999999;
    check.wholeNumber(startScale, tr("Start Scale At"), -widestStart, widestStart);
    // A scratch record turns the unit now chosen in the combo into its tick spacing, so the limit
    // follows the combo even before the figure has been given that unit.
    ZrEditDataRuler steps;
    storeData(units, steps.scaleType);
    steps.applyScaleType();
    // The finest factor whose ticks the ruler draws (at most maximumTicks).
    const double finest = rulerLength / (steps.tickSpacing * ZrFigRuler::maximumTicks);
    // With no ruler loaded the length is 0, `finest` is 0 too, and this range stays in force.
    // Otherwise the lower limit grows with the length: a ruler twice as long needs a factor twice
    // as large to keep its ticks within maximumTicks.
    ZrFieldRange range = ZrFieldRange::above(0);
    if (finest > 0) {
        range = ZrFieldRange::from(finest, std::numeric_limits<double>::infinity());
        range.allowed = tr("a number of %1 or more, so that the ticks can be drawn")
                            .arg(formatPlainNumber(finest, 6));
        // A tiny limit can round to "0" in the message, and "0 or more" would wrongly admit 0
        // itself. Only the wording changes here; the range still tests against the exact limit.
        if (formatPlainNumber(finest, 6) == QStringLiteral("0"))
            range.allowed = tr("a number above 0");
    }
    check.number(scaleFactor, tr("Scale Factor"), range);
}

void ZrRulerProperties::applyToFigure(ZrFigRuler *figure)
{
    ZrEditDataRuler *record = figure ? figure->rulerData() : nullptr;
    if (!record)
        return;
    // Storing comes first, so that the defaults are taken from what the record really kept,
    // including an old start value left in place by an unreadable text.
    storeInto(*record);
    writeDefaultsIfPressed(QStringLiteral("Ruler"),
        {{QStringLiteral("ScaleType"), int(record->scaleType)},
            {QStringLiteral("Margin"), int(record->margin)},
            {QStringLiteral("ShowScale"), record->showScale},
            {QStringLiteral("RulerWidth"), record->rulerWidth},
            {QStringLiteral("ReverseScale"), record->reverseScale},
            {QStringLiteral("Font"), record->font},
            {QStringLiteral("FontColor"), record->fontColor},
            {QStringLiteral("StartAt"), int(record->startAt)},
            {QStringLiteral("ScaleAtTop"), record->scaleAtTop},
            {QStringLiteral("Offset"), record->offset}});
}

void ZrRulerProperties::placePreview(ZrFigRuler &ruler, const QRect &area, double s)
{
    ruler.points.scale = s;
    const double y = (ruler.rulerData()->scaleAtTop ? area.top() : area.bottom()) * s;
    // For an area 200 pixels wide that starts at 0, with s = 2, the left end lies at (0 + 20) * 2
    // = 40 and the right end at (199 - 20) * 2 = 358, because QRect::right() is left + width - 1.
    ruler.points.editPoint(0)->position
        = ZrVector((area.left() + previewInset * area.width()) * s, y);
    ruler.points.editPoint(1)->position
        = ZrVector((area.right() - previewInset * area.width()) * s, y);
    ruler.points.updatePositions();
    ruler.needsUpdate = true;
}

void ZrRulerProperties::paintPreview(QPainter *painter, const QRect &area) const
{
    // The temporary ruler has its own record, so painting never changes the edited figure. A text
    // that cannot be read leaves this record's initial value in the sample.
    ZrFigRuler preview;
    storeInto(*preview.rulerData());
    placePreview(preview, area, pageUnitsPerPixel(painter));
    preview.draw(painter, preview.drawingPen(), preview.style->brush, nullptr);
}

void ZrRulerProperties::paintEvent(QPaintEvent *event)
{
    ZrFigureProperties::paintEvent(event);
    // The painter works on the dialog, not on `render`. That is why the area is render's
    // geometry(), which is given in the coordinates of its parent, the dialog. The base class
    // paints first so that the sample lies on top.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintPreview(&painter, render->geometry());
}
