/*
 * Runs the bearing dialog and paints a live preview of its settings. storeInto is the shared path
 * from the widgets to a record: applyToFigure uses it on the edited figure, paintPreview on a
 * temporary one. The bearing text takes a separate route, because loadedText remembers what
 * loadFigure showed and only a different text is checked and parsed. Changes in the widgets
 * trigger a repaint, and paintEvent then draws the preview again from their current values.
 */
#include "ZrBearingsProperties.h"

#include "ZrFieldCheck.h"
#include "ZrFigBearing.h"
#include "ZrLineEndCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
constexpr int sizeStep = 2;

/// An arrow-head group: the picker and its size slider.
QGroupBox *arrowGroup(QWidget *parent, const QString &title, const char *boxName,
    const char *comboName, const char *sliderName, ZrLineEndCombo **combo, QSlider **slider)
{
    // The new picker and slider are handed back through combo and slider, which point at the
    // dialog's members. The texts use the dialog's tr so that they stay in its translation
    // context, as a free function has none of its own.
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(boxName));
    auto *layout = new QVBoxLayout(box);
    *combo = new ZrLineEndCombo(box);
    (*combo)->setObjectName(QLatin1String(comboName));
    (*combo)->setMinimumWidth(85);
    (*combo)->setToolTip(ZrBearingsProperties::tr("Arrowhead at end of line"));
    layout->addWidget(*combo);
    *slider = ZrFigureProperties::makeSlider(
        box, sliderName, sizeMin, sizeMax, sizeStep, ZrBearingsProperties::tr("Size of end arrow"));
    layout->addWidget(*slider);
    return box;
}
} // namespace

ZrBearingsProperties::ZrBearingsProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    // The widgets must exist before they are connected: until setupUi has run, the pointers are
    // null and styleButtons is empty.
    setupUi();
    repaintOn(this,
        {arcArrow, axesArrow, arcArrowSize, axesArrowSize, bearingString, showBearingLine, showArc,
            showN, showCross, showEsw});
    fontRow.connectRepaint(this);
    for (QAbstractButton *button : styleButtons)
        repaintOn(this, {button});
}

void ZrBearingsProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrBearingsProperties"));
    setWindowTitle(tr("Bearings Properties"));
    resize(474, 299);
    auto *top = new QHBoxLayout(this);
    auto *rows = new QVBoxLayout;

    auto *first = new QHBoxLayout;
    // An empty widget that only reserves room in the layout; paintEvent draws on the dialog inside
    // its geometry.
    bearing = new QWidget(this);
    bearing->setObjectName(QStringLiteral("bearing"));
    bearing->setMinimumSize(120, 80);
    first->addWidget(bearing, 1);
    auto *checks = new QVBoxLayout;
    const auto check = [this, checks](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        checks->addWidget(box);
        return box;
    };
    showBearingLine = check("showBearingLine", tr("Show Bearing Line"));
    showArc = check("showArc", tr("Show Arc"));
    showN = check("showN", tr("Show N"));
    showCross = check("showCross", tr("Show Cross"));
    showEsw = check("showESW", tr("Show ESW"));
    first->addLayout(checks);
    auto *styleBox = new QGroupBox(tr("Bearing Style"), this);
    styleBox->setObjectName(QStringLiteral("groupBox"));
    auto *styleLayout = new QVBoxLayout(styleBox);
    const struct
    {
        const char *name;
        QString text;
    } styles[] = {{"trueBearing", QStringLiteral("072\u00ba")},
        {"relativeBearing", QStringLiteral("N 32\u00ba E")}, {"compassBearing", tr("NNW")}};
    // A button's place in styleButtons is the number it is checked by and stored as in
    // bearingStyle, so reordering the table would change the meaning of stored records.
    for (const auto &style : styles) {
        auto *button = new QRadioButton(style.text, styleBox);
        button->setObjectName(QLatin1String(style.name));
        styleLayout->addWidget(button);
        styleButtons.append(button);
    }
    first->addWidget(styleBox);
    rows->addLayout(first, 1);

    auto *second = new QHBoxLayout;
    second->addWidget(arrowGroup(this, tr("Axes Arrows"), "groupBox_2", "axesArrow",
        "axesArrowSize", &axesArrow, &axesArrowSize));
    second->addWidget(arrowGroup(
        this, tr("Arc Arrow"), "groupBox_3", "arcArrow", "arcArrowSize", &arcArrow, &arcArrowSize));
    rows->addLayout(second);

    auto *third = new QHBoxLayout;
    auto *label = new QLabel(tr("Bearing"), this);
    label->setObjectName(QStringLiteral("label"));
    third->addWidget(label);
    bearingString = new QLineEdit(this);
    bearingString->setObjectName(QStringLiteral("bearingString"));
    // The longest notation: a quadrant bearing.
    fitToText(bearingString, QStringLiteral("N 88") + QChar(0x00B0) + QStringLiteral(" W"));
    third->addWidget(bearingString);
    auto *fontBox = new QGroupBox(tr("Font"), this);
    fontBox->setObjectName(QStringLiteral("groupBox_4"));
    fontRow.build(fontBox);
    fontBox->setLayout(fontRow.layout());
    third->addWidget(fontBox, 1);
    rows->addLayout(third);
    top->addLayout(rows, 1);
    top->addLayout(buildFrameColumn());
}

void ZrBearingsProperties::loadFigure(ZrFigBearing *figure)
{
    const ZrEditDataBearing *record = figure ? figure->bearingData() : nullptr;
    if (!record)
        return;
    selectData(axesArrow, record->arrowType);
    selectData(arcArrow, record->arcArrowType);
    axesArrowSize->setValue(record->arrowSize);
    arcArrowSize->setValue(record->arcArrowSize);
    // Kept to tell later whether the text was edited; checkFields and applyToFigure both compare
    // with it.
    loadedText = figure->bearingText();
    bearingString->setText(loadedText);
    fontRow.load(record->font, record->fontColor);
    showBearingLine->setChecked(record->showLine);
    showN->setChecked(record->showNorth);
    showArc->setChecked(record->showArc);
    showCross->setChecked(record->showCross);
    showEsw->setChecked(record->showEsw);
    ZrAxesPageFields::checkNumbered(styleButtons, record->bearingStyle);
}

// Fills the edited figure's record as well as the preview's, so both get the same values. A picker
// without a current item leaves its field alone, which in the preview means the value a new figure
// starts with.
void ZrBearingsProperties::storeInto(ZrEditDataBearing &record) const
{
    storeData(axesArrow, record.arrowType);
    storeData(arcArrow, record.arcArrowType);
    record.arrowSize = axesArrowSize->value();
    record.arcArrowSize = arcArrowSize->value();
    fontRow.store(record.font, record.fontColor);
    record.showLine = showBearingLine->isChecked();
    record.showNorth = showN->isChecked();
    record.showCross = showCross->isChecked();
    record.showEsw = showEsw->isChecked();
    record.showArc = showArc->isChecked();
    record.bearingStyle = ZrAxesPageFields::checkedNumber(styleButtons, record.bearingStyle);
}

void ZrBearingsProperties::checkFields(ZrFieldCheck &check)
{
    // An unchanged text passes without being read, as applyToFigure does not parse it either. Any
    // other text must be readable by ZrFigBearing::degreesOfText, or the field is refused.
    if (bearingString->text() == loadedText || ZrFigBearing::degreesOfText(bearingString->text()))
        return;
    check.refuse(bearingString,
        ZrFieldCheck::refusal(tr("Bearing"), bearingString->text(),
            tr("a bearing such as 120 (degrees from 0 to 360), N45E or SW")));
}

void ZrBearingsProperties::applyToFigure(ZrFigBearing *figure)
{
    ZrEditDataBearing *record = figure ? figure->bearingData() : nullptr;
    if (!record)
        return;
    storeInto(*record);
    if (bearingString->text() != loadedText)
        figure->parseBearing(bearingString->text());
    // The values come from the record that storeInto has just filled. The bearing itself is not
    // among the defaults.
    writeDefaultsIfPressed(QStringLiteral("Bearing"),
        {{QStringLiteral("ArrowSize"), int(record->arrowSize)},
            {QStringLiteral("ShowCross"), record->showCross},
            {QStringLiteral("ShowLine"), record->showLine},
            {QStringLiteral("ArcArrowSize"), int(record->arcArrowSize)},
            {QStringLiteral("ShowArc"), record->showArc}, {QStringLiteral("Font"), record->font},
            {QStringLiteral("FontColor"), record->fontColor},
            {QStringLiteral("ShowNorth"), record->showNorth},
            {QStringLiteral("ShowESW"), record->showEsw},
            {QStringLiteral("BearingStyle"), int(record->bearingStyle)},
            {QStringLiteral("ArrowType"), int(record->arrowType)},
            {QStringLiteral("ArcArrowType"), int(record->arcArrowType)}});
}

// Each pixel coordinate is multiplied by s. For an area at 0,0 of 120 by 80 pixels and s = 2, the
// origin lands at (120, 80), north at (120, 0) and the target at (238, 158), because QRect gives
// 119 and 79 as right and bottom.
void ZrBearingsProperties::placePreview(ZrFigBearing &bearing, const QRect &area, double s)
{
    bearing.points.scale = s;
    const QPointF centre = QRectF(area).center();
    bearing.points.editPoint(ZrFigBearing::Origin)->position
        = ZrVector(centre.x() * s, centre.y() * s);
    bearing.points.editPoint(ZrFigBearing::NorthPoint)->position
        = ZrVector(centre.x() * s, area.top() * s);
    bearing.points.editPoint(ZrFigBearing::Target)->position
        = ZrVector(area.right() * s, area.bottom() * s);
    // Both steps come after the last point has moved, so that the figure is drawn from the
    // complete new set of positions.
    bearing.points.updatePositions();
    bearing.needsUpdate = true;
}

void ZrBearingsProperties::paintPreview(QPainter *painter, const QRect &area) const
{
    // A temporary figure is built for each paint, so the preview shows the current widget values
    // and leaves the edited figure untouched until applyToFigure.
    ZrFigBearing preview;
    storeInto(*preview.bearingData());
    placePreview(preview, area, pageUnitsPerPixel(painter));
    preview.draw(painter, preview.drawingPen(), preview.style->brush, nullptr);
}

void ZrBearingsProperties::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the preview lands on top of it. The painter works on the
    // dialog, and geometry() is in the dialog's coordinates because the placeholder is its direct
    // child.
    ZrFigureProperties::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintPreview(&painter, bearing->geometry());
}
