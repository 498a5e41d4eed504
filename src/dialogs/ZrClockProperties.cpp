/*
 * Runs the clock dialog, with a live preview and a check of the typed time. The seven ratio
 * sliders share one array whose order matches a table of record fields, so loading and storing are
 * plain loops over both. storeInto takes the widgets into a record, for the edited clock in
 * applyToFigure and for a temporary one in paintPreview. Widget changes cause a repaint, which
 * draws the preview from the current values.
 */
#include "ZrClockProperties.h"

#include "ZrFieldCheck.h"
#include "ZrFigClock.h"
#include "ZrNumeric.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Slider values are ratios in hundredths, so 60 to 100 stands for 0.60 to 1.00. The start value of
// 80 shows until loadFigure sets the record's ratios.
constexpr int ratioMin = 60;
constexpr int ratioMax = 100;
constexpr int ratioStart = 80;
constexpr double ratioSteps = 100.0;
constexpr int previewSide = 160;

/// The record's field of each ratio slider, in the sliders' order.
constexpr double ZrEditDataClock::*ratioFieldOf[7] = {&ZrEditDataClock::internalCardinal,
    &ZrEditDataClock::externalCardinal, &ZrEditDataClock::internalHours,
    &ZrEditDataClock::externalHours, &ZrEditDataClock::internalMinutes,
    &ZrEditDataClock::externalMinutes, &ZrEditDataClock::numbersRatio};

QSlider *ratioSlider(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(ratioMin, ratioMax);
    slider->setValue(ratioStart);
    return slider;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

ZrClockProperties::ZrClockProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    // Has to come first: the loop and the lists below use widget pointers that setupUi fills.
    setupUi();
    for (QSlider *slider : ratioSliders)
        repaintOn(this, {slider});
    repaintOn(this,
        {time, showHands, showSecondHand, showCardinalNumbers, showOtherNumbers, showCardinalMarks,
            showOtherMarks, showMinute});
    fontRow.connectRepaint(this);
}

void ZrClockProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrClockProperties"));
    setWindowTitle(tr("Clock Properties"));
    resize(517, 363);
    auto *top = new QHBoxLayout(this);
    auto *grid = new QGridLayout;

    preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("widget"));
    preview->setFixedSize(previewSide, previewSide);
    grid->addWidget(preview, 0, 0);
    auto *hands = new QVBoxLayout;
    showHands = checkBox(this, "showHands", tr("Show Hands"));
    showSecondHand = checkBox(this, "showSecondHand", tr("Show Second Hand"));
    hands->addWidget(showHands);
    hands->addWidget(showSecondHand);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(tr("Time"), this));
    time = new QLineEdit(this);
    time->setObjectName(QStringLiteral("time"));
    timeRow->addWidget(time);
    hands->addLayout(timeRow);
    hands->addStretch();
    grid->addLayout(hands, 0, 1);

    auto *marks = new QGroupBox(tr("Marks"), this);
    marks->setObjectName(QStringLiteral("groupBox"));
    auto *marksLayout = new QVBoxLayout(marks);
    showCardinalMarks = checkBox(marks, "showCardinalMarks", tr("Show Cardinal Hour Marks"));
    showOtherMarks = checkBox(marks, "showOtherMarks", tr("Show Other Hour Marks"));
    showMinute = checkBox(marks, "showMinute", tr("Show Minute Marks"));
    const char *const sliderNames[6] = {
        "cardinalInner", "cardinalOuter", "otherInner", "otherOuter", "minuteInner", "minuteOuter"};
    QCheckBox *const markBoxes[3] = {showCardinalMarks, showOtherMarks, showMinute};
    for (int k = 0; k < 3; ++k) {
        marksLayout->addWidget(markBoxes[k]);
        auto *row = new QHBoxLayout;
        // Sliders 2k and 2k + 1 are the inner and outer end of one kind of mark. With k = 1 they
        // are 2 and 3, named otherInner and otherOuter, and ratioFieldOf maps them to
        // internalHours and externalHours. The names, the boxes and that table must therefore keep
        // the same order.
        for (int end = 0; end < 2; ++end) {
            ratioSliders[2 * k + end] = ratioSlider(marks, sliderNames[2 * k + end]);
            row->addWidget(ratioSliders[2 * k + end]);
        }
        marksLayout->addLayout(row);
    }
    grid->addWidget(marks, 1, 0);

    auto *numbers = new QGroupBox(tr("Numbers"), this);
    numbers->setObjectName(QStringLiteral("groupBox_2"));
    auto *numbersLayout = new QVBoxLayout(numbers);
    showCardinalNumbers = checkBox(numbers, "showCardinalNumbers", tr("Show Cardinal Numbers"));
    showOtherNumbers = checkBox(numbers, "showOtherNumbers", tr("Show Other Numbers"));
    numbersLayout->addWidget(showCardinalNumbers);
    numbersLayout->addWidget(showOtherNumbers);
    // Index 6 follows the six mark sliders and pairs with numbersRatio, the last entry of
    // ratioFieldOf.
    ratioSliders[6] = ratioSlider(numbers, "numberPosition");
    numbersLayout->addWidget(ratioSliders[6]);
    fontRow.build(numbers);
    numbersLayout->addLayout(fontRow.layout());
    grid->addWidget(numbers, 1, 1);
    top->addLayout(grid, 1);
    top->addLayout(buildFrameColumn());
}

void ZrClockProperties::loadFigure(ZrFigClock *figure)
{
    const ZrEditDataClock *record = figure ? figure->clockData() : nullptr;
    if (!record)
        return;
    // A ratio of 0.75 shows as 75. QSlider clamps to its range, so a ratio of 0.5 shows as 60 and
    // would be stored as 0.6.
    for (size_t k = 0; k < ratioSliders.size(); ++k)
        ratioSliders[k]->setValue(truncatedToInt(record->*ratioFieldOf[k] * ratioSteps));
    fontRow.load(record->font, record->fontColor);
    time->setText(record->time);
    showHands->setChecked(record->showHands);
    showSecondHand->setChecked(record->showSecondHand);
    showCardinalMarks->setChecked(record->showCardinalHours);
    showOtherMarks->setChecked(record->showHours);
    showMinute->setChecked(record->showMinutes);
    showCardinalNumbers->setChecked(record->showCardinalNumbers);
    showOtherNumbers->setChecked(record->showOtherNumbers);
}

// Slider values are divided by a double, so 75 gives 0.75 and not 0. The time is copied as typed
// without a test, so the preview also receives a half-typed text.
void ZrClockProperties::storeInto(ZrEditDataClock &record) const
{
    for (size_t k = 0; k < ratioSliders.size(); ++k)
        record.*ratioFieldOf[k] = ratioSliders[k]->value() / ratioSteps;
    record.time = time->text();
    record.showHands = showHands->isChecked();
    record.showSecondHand = showSecondHand->isChecked();
    record.showCardinalHours = showCardinalMarks->isChecked();
    record.showHours = showOtherMarks->isChecked();
    record.showMinutes = showMinute->isChecked();
    record.showCardinalNumbers = showCardinalNumbers->isChecked();
    record.showOtherNumbers = showOtherNumbers->isChecked();
    fontRow.store(record.font, record.fontColor);
}

void ZrClockProperties::applyToFigure(ZrFigClock *figure)
{
    ZrEditDataClock *record = figure ? figure->clockData() : nullptr;
    if (!record)
        return;
    storeInto(*record);
    // Defaults are saved from the record just filled. Clearing the flag afterwards keeps the next
    // apply from saving them again without a new press.
    if (!setAsDefaultPressed)
        return;
    record->saveDefaults();
    setAsDefaultPressed = false;
}

// Points 0 to 3 run from bottom right over bottom left and top left to top right. QRect's right is
// left + width - 1, so an area 160 pixels wide that starts at 10 ends at 169.
void ZrClockProperties::placePreview(ZrFigClock &clock, const QRect &area)
{
    const QPointF corners[4]
        = {QPointF(area.right(), area.bottom()), QPointF(area.left(), area.bottom()),
            QPointF(area.left(), area.top()), QPointF(area.right(), area.top())};
    for (int k = 0; k < 4; ++k)
        clock.points.editPoint(k)->position = ZrVector(corners[k].x(), corners[k].y());
    clock.points.updatePositions();
    clock.needsUpdate = true;
}

void ZrClockProperties::paintPreview(QPainter *painter, const QRect &area) const
{
    // A temporary clock takes the widget values, so painting does not change the edited figure.
    // Its corners follow the same order as in placePreview.
    ZrFigClock clock;
    storeInto(*clock.clockData());
    const QPointF corners[4]
        = {QPointF(area.right(), area.bottom()), QPointF(area.left(), area.bottom()),
            QPointF(area.left(), area.top()), QPointF(area.right(), area.top())};
    for (int k = 0; k < 4; ++k)
        clock.points.editPoint(k)->position = ZrVector(corners[k].x(), corners[k].y());
    clock.points.updatePositions();
    clock.needsUpdate = true;
    clock.draw(painter, clock.drawingPen(), clock.style->brush, nullptr);
}

void ZrClockProperties::paintEvent(QPaintEvent *event)
{
    // The base class paints first and the preview goes on top. The preview widget is an empty
    // placeholder and a direct child, so its geometry is already in the dialog's coordinates.
    ZrFigureProperties::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintPreview(&painter, preview->geometry());
}

bool ZrClockProperties::isTimeOfDay(const QString &text)
{
    // Hours and minutes have one or two digits and are split by any single non-digit; seconds may
    // follow in the same way, as in 10:30, 9.05 or 10:30:15. Spaces around the time are allowed.
    static const QRegularExpression separated(
        QStringLiteral("^\\s*(\\d{1,2})[^\\d](\\d{1,2})(?:[^\\d](\\d{1,2}))?\\s*$"));
    // Without a separator the last two digits are the minutes, so 930 reads as 9 and 30, and 1030
    // as 10 and 30.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,2})(\\d{2})\\s*$"));
    QRegularExpressionMatch match = separated.match(text);
    if (!match.hasMatch())
        match = digits.match(text);
    if (!match.hasMatch())
        return false;
    const int limits[3] = {23, 59, 59};
    // The groups are hours, minutes and seconds in the order of limits. A group that took no part
    // in the match is captured as an empty string, so absent seconds are skipped. For 24:00 the
    // first part, 24, exceeds 23 and the text is rejected.
    for (int k = 0; k < 3; ++k) {
        const QString part = match.captured(k + 1);
        if (!part.isEmpty() && part.toInt() > limits[k])
            return false;
    }
    return true;
}

void ZrClockProperties::checkFields(ZrFieldCheck &check)
{
    // An empty field is refused as well, since both patterns need digits.
    if (!isTimeOfDay(time->text()))
        check.refuse(time,
            ZrFieldCheck::refusal(tr("Time"), time->text(),
                tr("a time of day such as 10:30 or 10:30:15 (hours 0 to 23, minutes and seconds "
                   "0 to 59)")));
}
