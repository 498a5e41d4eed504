#pragma once

#include "ZrFigureProperties.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrEditDataClock;
class ZrFigClock;

/// The clock face's dialog: hands and time, the three kinds of marks with
/// their inner and outer ends, the numerals with their position, font and
/// colour, and a preview clock. "Set As Default" writes "Clock".
class ZrClockProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrClockProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigClock *figure);
    /// `storeInto`, then the record's defaults when flagged. Null does
    /// nothing.
    void applyToFigure(ZrFigClock *figure);
    /// Ratios (slider / 100), the time as typed, the flags and the font.
    void storeInto(ZrEditDataClock &record) const;
    /// A clock with the dialog's values on the square (pixels).
    void paintPreview(QPainter *painter, const QRect &area) const;
    /// The preview's corners in pixels: bottom right, bottom left, top left,
    /// top right.
    static void placePreview(ZrFigClock &clock, const QRect &area);

    QCheckBox *showHands = nullptr;
    QCheckBox *showSecondHand = nullptr;
    QLineEdit *time = nullptr;
    QCheckBox *showCardinalMarks = nullptr;
    QCheckBox *showOtherMarks = nullptr;
    QCheckBox *showMinute = nullptr;
    QCheckBox *showCardinalNumbers = nullptr;
    QCheckBox *showOtherNumbers = nullptr;
    /// cardinalInner, cardinalOuter, otherInner, otherOuter, minuteInner,
    /// minuteOuter, numberPosition.
    std::array<QSlider *, 7> ratioSliders {};
    ZrDialogFontRow fontRow;
    QWidget *preview = nullptr;

    /// A time of day as the clock reads it: hours 0 to 23, then minutes
    /// and optionally seconds 0 to 59, each after one separator ("10:30",
    /// "10:30:15", "10.30"), or three or four digits ("1030").
    static bool isTimeOfDay(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The time is a time of day.
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
};
