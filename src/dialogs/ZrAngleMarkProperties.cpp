/*
 * Runs the dialog that edits an angle mark and previews every mark style as an icon. loadFigure()
 * fills the widgets from the mark's record and remembers the mark; applyToFigure() writes the
 * widgets back and, when asked, saves them as defaults. Widget changes request a repaint, and
 * paintEvent() calls refreshIcons(), which compares the values shown with those of the last
 * rendering and redraws the icons only when they differ. Each icon comes from a temporary mark
 * that draws itself, so the edited mark is not touched by the preview.
 */
#include "ZrAngleMarkProperties.h"

#include "GADMath.h"
#include "ZrColorButton.h"
#include "ZrDrawTool.h"
#include "ZrEditDataAngle.h"
#include "ZrFigAngleMark.h"
#include "ZrPen.h"
#include "ZrPointStyleCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
constexpr int sizeStep = 2;
// Icons are rendered at 50 pixels and shown at 40, so the button scales them down. The coordinates
// in styleIcon() are written for the 50 pixel image and must change with it.
constexpr int iconPixels = 50;
constexpr int iconShown = 40;
/// 96 dpi in dots per metre.
constexpr int iconDotsPerMetre = 3780;
/// 60 degrees, the icons' angle without an edited mark.
constexpr double iconAngle = 1.047197551;
/// The label of the icons when the dialog's is empty: "x" and a grave accent.
const QString emptyLabelShown = QStringLiteral("x`");

/// Where the arc point and the label point of each style's icon lie along
/// the bisector.
struct IconFactors
{
    double f1, f2;
};
// Indexed by style number, like styleButtons. An entry left out would be zero-filled and put both
// points on the vertex.
constexpr IconFactors iconFactors[ZrAngleMarkProperties::styleCount] = {{0.4, 0.4}, {0.4, 0.4},
    {0.4, 0.4}, {0.6, 0.5}, {0.7, 0.5}, {0.6, 0.5}, {0.4, 0.8}, {0.7, 0.5}, {0.4, 0.8}, {0.6, 0.5}};
} // namespace

ZrAngleMarkProperties::ZrAngleMarkProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
    // These are the widgets whose values the icons show. The style buttons and the perpendiculars
    // box are left out because the icons do not depend on them. The calls have to follow
    // setupUi(), which creates the widgets.
    repaintOn(this, {pointSize, pointStyle, text, decimalPlaces, angleType, angled});
    fontRow.connectRepaint(this);
    for (QAbstractButton *button : textMode.buttons + arrowButtons)
        repaintOn(this, {button});
}

void ZrAngleMarkProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrAngleMarkProperties"));
    setWindowTitle(tr("Angle Mark Properties"));
    resize(505, 355);
    auto *top = new QHBoxLayout(this);

    auto *styleBox = new QGroupBox(tr("Style"), this);
    styleBox->setObjectName(QStringLiteral("groupBox"));
    auto *styleGrid = new QGridLayout(styleBox);
    for (int style = 0; style < styleCount; ++style) {
        auto *button = new QRadioButton(styleBox);
        button->setObjectName(QStringLiteral("angleMark_%1").arg(style));
        button->setIconSize(QSize(iconShown, iconShown));
        // Fills the grid by columns, five styles in each: style 7 lands in row 2, column 1. The
        // position in styleButtons is the value stored as markStyle.
        styleGrid->addWidget(button, style % 5, style / 5);
        styleButtons.append(button);
    }
    showPerpendiculars = new QCheckBox(tr("Show Perpendiculars"), styleBox);
    showPerpendiculars->setObjectName(QStringLiteral("showPerpendiculars"));
    styleGrid->addWidget(showPerpendiculars, 5, 0, 1, 2);
    top->addWidget(styleBox);

    auto *column = new QVBoxLayout;
    auto *textBox = new QGroupBox(tr("Text"), this);
    textBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *textLayout = new QVBoxLayout(textBox);
    auto *textRow = new QHBoxLayout;
    text = new QLineEdit(textBox);
    text->setObjectName(QStringLiteral("text"));
    textRow->addWidget(text, 1);
    decimalPlaces = new QLineEdit(textBox);
    decimalPlaces->setObjectName(QStringLiteral("decimalPlaces"));
    // The mask allows one optional digit, with a space as the blank, so the field holds nothing or
    // 0 to 9.
    decimalPlaces->setInputMask(QStringLiteral("9; "));
    decimalPlaces->setPlaceholderText(QStringLiteral("0"));
    decimalPlaces->setToolTip(tr("Number of decimal places to use for measurement"));
    decimalPlaces->setMaximumWidth(30);
    textRow->addWidget(decimalPlaces);
    auto *dp = new QLabel(tr("dp"), textBox);
    dp->setObjectName(QStringLiteral("label_7"));
    textRow->addWidget(dp);
    textLayout->addLayout(textRow);
    auto *modeRow = new QHBoxLayout;
    textMode.build(textBox, modeRow);
    angled = new QCheckBox(tr("Angled"), textBox);
    angled->setObjectName(QStringLiteral("angled"));
    modeRow->addWidget(angled);
    textLayout->addLayout(modeRow);
    fontRow.build(textBox);
    textLayout->addLayout(fontRow.layout());
    column->addWidget(textBox);

    auto *marksBox = new QGroupBox(tr("Marks"), this);
    marksBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *marksGrid = new QGridLayout(marksBox);
    // The order gives the stored value: a button's index in arrowButtons becomes arcArrows.
    const struct
    {
        const char *name, *text;
    } arrows[] = {{"noArrows", QT_TR_NOOP("No Arrows")}, {"clockwise", QT_TR_NOOP("Clockwise")},
        {"anticlockwise", QT_TR_NOOP("Anticlockwise")}, {"twoArrows", QT_TR_NOOP("Two Arrows")}};
    for (const auto &arrow : arrows) {
        auto *button = new QRadioButton(tr(arrow.text), marksBox);
        button->setObjectName(QLatin1String(arrow.name));
        // The list's size before the append is the new button's index, so indexes 0 and 1 fill the
        // first column and 2 and 3 the second.
        marksGrid->addWidget(button, arrowButtons.size() % 2, arrowButtons.size() / 2);
        arrowButtons.append(button);
    }
    pointStyle = new ZrPointStyleCombo(marksBox);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    marksGrid->addWidget(pointStyle, 2, 0);
    auto *sizeLabel = new QLabel(tr("Size"), marksBox);
    sizeLabel->setObjectName(QStringLiteral("label"));
    marksGrid->addWidget(sizeLabel, 2, 1);
    pointSize = makeSlider(
        marksBox, "pointSize", sizeMin, sizeMax, sizeStep, tr("Size of arrow on line"));
    marksGrid->addWidget(pointSize, 3, 0, 1, 2);
    column->addWidget(marksBox);

    angleType = new QComboBox(this);
    angleType->setObjectName(QStringLiteral("angleType"));
    // The item data, not the translated text, is what is stored as the angle's unit: 0 for degrees
    // and 1 for radians.
    angleType->addItem(tr("Degrees"), 0);
    angleType->addItem(tr("Radians"), 1);
    column->addWidget(angleType);
    top->addLayout(column, 1);
    top->addLayout(buildFrameColumn());
}

void ZrAngleMarkProperties::loadFigure(ZrFigAngleMark *mark)
{
    const ZrEditDataAngle *record = mark ? mark->angleData() : nullptr;
    if (!record)
        return;
    // The pointer is kept and read at later repaints for the mark's angle, so the mark must
    // outlive the painting of this dialog. With a null mark or record the earlier pointer stays in
    // place.
    figure = mark;
    ZrAxesPageFields::checkNumbered(styleButtons, record->markStyle);
    ZrAxesPageFields::checkNumbered(arrowButtons, record->arcArrows);
    showPerpendiculars->setChecked(record->autoPerp);
    angled->setChecked(record->angled);
    pointSize->setValue(record->markSize);
    text->setText(record->labelText);
    fontRow.load(record->font, record->fontColor);
    textMode.load(record->textMode);
    selectData(pointStyle, record->pointType);
    decimalPlaces->setText(QString::number(record->decimalPlaces));
    selectData(angleType, record->angleUnit);
}

void ZrAngleMarkProperties::storeDecimalPlaces(qint16 &field) const
{
    const QString typed = decimalPlaces->text().trimmed();
    int places = 0;
    // An empty field passes the test with places still 0, while text that does not read as a
    // number leaves the record's value. The bound repeats the mask's range of 0 to 9 before the
    // narrowing to 16 bits.
    if (typed.isEmpty() || readInt(typed, &places))
        field = qint16(qBound(0, places, 9));
}

void ZrAngleMarkProperties::applyToFigure(ZrFigAngleMark *mark)
{
    ZrEditDataAngle *record = mark ? mark->angleData() : nullptr;
    if (!record)
        return;
    // The present value is the fallback, so a style number that no button carries, and that
    // therefore shows no checked button, is not replaced by applying the dialog.
    record->markStyle = ZrAxesPageFields::checkedNumber(styleButtons, record->markStyle);
    record->arcArrows = ZrAxesPageFields::checkedNumber(arrowButtons, record->arcArrows);
    record->autoPerp = showPerpendiculars->isChecked();
    record->angled = angled->isChecked();
    record->markSize = pointSize->value();
    record->labelText = text->text();
    fontRow.store(record->font, record->fontColor);
    // The buttons store into a plain integer, while the record holds an enum, hence the detour.
    // Starting from the present mode gives the buttons a valid value to leave unchanged.
    qint32 mode = record->textMode;
    textMode.store(mode);
    record->textMode = ZrEquationMode(mode);
    storeData(pointStyle, record->pointType);
    storeDecimalPlaces(record->decimalPlaces);
    storeData(angleType, record->angleUnit);
    if (!setAsDefaultPressed)
        return;
    // The defaults are taken from the record after the widgets were stored, so they match what the
    // mark received, including values that were kept. The label text is in neither settings group.
    writeSettingsGroup(QStringLiteral("Angle"),
        {{QStringLiteral("Style"), int(record->markStyle)},
            {QStringLiteral("PointType"), int(record->pointType)},
            {QStringLiteral("TextType"), int(record->textMode)},
            {QStringLiteral("AutoPerp"), record->autoPerp},
            {QStringLiteral("Angled"), record->angled}, {QStringLiteral("Font"), record->font},
            {QStringLiteral("FontColor"), record->fontColor},
            {QStringLiteral("ArcArrows"), int(record->arcArrows)},
            {QStringLiteral("MarkSize"), int(record->markSize)},
            {QStringLiteral("DecimalPlaces"), int(record->decimalPlaces)}});
    writeDefaultsIfPressed(
        QStringLiteral("Measurement"), {{QStringLiteral("Angle"), int(record->angleUnit)}});
}

void ZrAngleMarkProperties::storeIconValues(ZrEditDataAngle &record) const
{
    // Every field set here also has to appear in the key built by refreshIcons(), or a change to
    // it would not redraw the icons.
    record.markSize = pointSize->value();
    fontRow.store(record.font, record.fontColor);
    qint32 mode = record.textMode;
    textMode.store(mode);
    record.textMode = ZrEquationMode(mode);
    storeData(pointStyle, record.pointType);
    record.arcArrows = ZrAxesPageFields::checkedNumber(arrowButtons, record.arcArrows);
    // The substitute label is for the preview alone; applyToFigure() stores an empty label as
    // empty.
    record.labelText = text->text().isEmpty() ? emptyLabelShown : text->text();
    storeDecimalPlaces(record.decimalPlaces);
    storeData(angleType, record.angleUnit);
    record.angled = angled->isChecked();
}

QIcon ZrAngleMarkProperties::styleIcon(int style, double f1, double f2) const
{
    QImage image(iconPixels, iconPixels, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(iconDotsPerMetre);
    image.setDotsPerMeterY(iconDotsPerMetre);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The two arms meet in the lower left corner, at the last pixel row of the image: one runs
    // along the bottom, the other up to the right at roughly 60 degrees. The arms given to the
    // mark below have the same directions.
    painter.drawLine(0, 49, 49, 49);
    painter.drawLine(0, 49, 33, 0);

    // A placed one-click mark: its drawing needs no lines.
    ZrFigAngleMark mark(ToolAngleOneClick);
    const ZrVector vertex(0, 50);
    // Points about 30 degrees upwards, halfway between the arms; y grows downwards, so up is
    // negative. With f1 0.4 and f2 0.8 the arc point lies at (17.2, 40) and the label point at
    // (34.4, 30).
    const ZrVector bisector(43, -25);
    mark.points.scale = 1.0;
    mark.points.editPoint(0)->position = vertex;
    mark.points.editPoint(1)->position = vertex + GADMath::scaled(bisector, f1);
    mark.points.editPoint(2)->position = vertex + GADMath::scaled(bisector, f2);
    // Runs after all three points are set, since it works from the positions just assigned.
    mark.points.updatePositions();
    mark.pointCount = 3;
    ZrEditDataAngle *record = mark.angleData();
    record->markStyle = style;
    mark.rightAngle = false;
    // The arms are shortened by the arc point's factor, so arc and arms keep the same proportion
    // in each style.
    mark.firstArm = GADMath::scaled(ZrVector(33, -49), f1);
    mark.secondArm = GADMath::scaled(ZrVector(49, 0), f1);
    storeIconValues(*record);
    // Only the measured value follows the edited mark; the drawn arms stay the same. The label can
    // thus show the real angle while the icon's shape is fixed.
    mark.angleSize = figure ? figure->angleSize : iconAngle;
    mark.placed = true;
    mark.linesFound = true;
    mark.singleClick = true;
    mark.draw(&painter, ZrPen(), QBrush(), nullptr);
    // The painter must be finished before the image is converted, because the return expression
    // runs before the painter would be destroyed.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

bool ZrAngleMarkProperties::refreshIcons()
{
    // A fresh record is filled just to collect the values, so a field that no widget supplies
    // takes the same default here as in the icon's mark.
    ZrEditDataAngle shown;
    storeIconValues(shown);
    // The zero character keeps neighbouring fields apart: without it "1" and "12" would join to
    // the same text as "11" and "2". The angle is written with six significant digits, so
    // 1.047197551 becomes 1.0472 and smaller changes do not cause a redraw.
    const QString key = QStringList {QString::number(shown.markSize), shown.font.toString(),
        shown.fontColor.name(QColor::HexArgb), QString::number(shown.textMode),
        QString::number(shown.pointType), QString::number(shown.arcArrows), shown.labelText,
        QString::number(shown.decimalPlaces), QString::number(shown.angleUnit),
        QString::number(shown.angled), QString::number(figure ? figure->angleSize : iconAngle)}
                            .join(QChar(0));
    // iconKey starts empty and a built key contains separators, so the first call renders.
    if (key == iconKey)
        return false;
    // Stored before the icons are set, so a repaint they cause finds an equal key and renders
    // nothing.
    iconKey = key;
    for (int style = 0; style < styleCount; ++style)
        styleButtons[style]->setIcon(
            styleIcon(style, iconFactors[style].f1, iconFactors[style].f2));
    return true;
}

void ZrAngleMarkProperties::paintEvent(QPaintEvent *event)
{
    // A new icon repaints the dialog; rendering only on a change stops there.
    refreshIcons();
    // The base class paints after the icons are up to date; loadFigure() therefore needs no icon
    // call of its own, as the next paint notices the changed values.
    ZrFigureProperties::paintEvent(event);
}
