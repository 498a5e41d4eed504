#pragma once

#include "ZrPen.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QDataStream;

/// The fields an axis writes while it lays itself out. Assignment leaves
/// the target's values alone, so an axis keeps them when its options are
/// refreshed from the plane's; copy construction copies them.
struct ZrAxisLayoutResults
{
    ZrAxisLayoutResults() = default;
    ZrAxisLayoutResults(const ZrAxisLayoutResults &) = default;
    ZrAxisLayoutResults &operator=(const ZrAxisLayoutResults &) { return *this; }

    bool vertical = false;
    /// Side of the notation texts (set for horizontal axes and kind 4).
    bool notateSide = false;
    /// Set: scale numbers below a horizontal axis, right of a vertical one.
    bool scaleSide = false;
    /// Qt alignment flags of the texts at the start, middle and far end.
    qint32 startAlign = 0;
    qint32 midAlign = 0;
    qint32 endAlign = 0;
    /// The axis runs towards smaller pixel coordinates.
    bool runsBackward = false;
};

/// Every option of one axis of a coordinate plane: notations, range and step
/// texts with their Auto flags, ticks, arrows, broken-scale marks, gaps, pens
/// and visibility. A plain value record; sizes are in pixels before
/// sizeScale. Its stream form is the axis block of the plane options.
class ZrOptionAxes2 : public ZrAxisLayoutResults
{
public:
    /// Placement kinds of axisType; 5 and 6 are horizontal like 1.
    enum AxisType {
        AxisFromEndPoints = 0,
        AxisHorizontal = 1,
        AxisVertical = 2,
        AxisVerticalLeft = 3,
        /// Vertical with the scale on the other side (the supplementary axis).
        AxisVerticalSupplementary = 4
    };
    /// Tick positions of tickStyle (values up to 4 are kept as stored).
    enum TickStyle { TicksAcross = 0, TicksBelowOrLeft = 1, TicksAboveOrRight = 2 };

    ZrOptionAxes2() = default;

    /// Factory defaults; a name ending in "y" gives the y-axis notations.
    void setDefaults(const QString &name);
    /// The partial defaults of the presets: notations, arrows, breaks, gaps,
    /// rotations, time flags and swapEnds keep their values.
    void resetDefaults(const QString &name);
    void saveSettings(const QString &group) const;
    /// Missing keys take the fixed defaults (texts and Auto flags keep the
    /// current values); integers are clamped.
    void loadSettings(const QString &group);
    void setLabels(const QStringList &newLabels);

    /// The maximum a plane lays the axis out with: the label count, or the
    /// value of max (sentinel when unreadable) without labels or with one
    /// empty label.
    double effectiveMaximum() const;
    /// Sets the layout results of a fixed placement kind (axisType 1 to 6).
    void applyAxisType();

    /// Reads the axis part of the older plane record; always true.
    bool readLegacy(QDataStream &stream);

    QString notateEnd;
    /// Painted instead of notateEnd while useAltNotation is set.
    QString notateEndAlt;
    QString notateMid;
    bool notateEndEqn = false;
    bool notateMidEqn = false;
    QFont notateMidFont;
    QColor notateMidColor;
    QFont scaleFont;
    QColor scaleColor;
    QFont notateEndFont;
    QColor notateEndColor;
    bool autoMax = false;
    bool autoMin = false;
    /// Range and step texts are number texts ("2pi", "1/3").
    QString max;
    QString min;
    bool autoMajor = false;
    bool autoMinor = false;
    QString major;
    QString minor;
    bool showNegativeArrow = false;
    bool showPositiveArrow = false;
    /// Arrow heads are drawn and the range is widened for them.
    bool expandScaleForArrows = false;
    bool allowBreakScale = false;
    /// The grid reaches the edge of the plane.
    bool largeGrid = false;
    /// The axis runs from its second end point to its first.
    bool swapEnds = false;
    qint32 breakType = 0;
    qint32 breakWidth = 0;
    qint32 breakHeight = 0;
    qint32 tickStyle = 0;
    qint32 axisPipSize = 0;
    qint32 arrowType = 0;
    qint32 arrowSize = 0;
    /// Shape ratio of the arrow head; the settings keep a whole number 0..5.
    double arrowRatio = 0;
    qint32 standardGap = 0;
    qint32 scaleGap = 0;
    bool logScale = false;
    bool showAxis = false;
    bool showTicks = false;
    bool showScale = false;
    ZrPen axisPen;
    ZrPen minorTickPen;
    ZrPen majorTickPen;
    bool blankUnderScale = false;
    bool showZero = false;
    /// Held, copied, stored and streamed; nothing lays them out.
    bool rotateNotations = false;
    bool rotateScale = false;
    qint32 axisType = AxisFromEndPoints;
    /// Label axes: ticks through the labels (set) or between them.
    bool labelTickLocation = false;
    bool showTickAtZero = false;
    /// Look for angle values in the range texts and step in degrees.
    bool detectAngleCues = false;
    /// Time display of the scale: held, copied, stored and streamed.
    bool showAsTime = false;
    bool use24HourTime = false;
    bool showSeconds = false;
    /// Factor on every pixel size, set by the plane before painting.
    double sizeScale = 1.0;
    /// Paint notateEndAlt; set by the plane when it paints.
    bool useAltNotation = false;
    /// Text labels of a label axis.
    QStringList labels;
    /// Negative tick labels are written without their sign (a back-to-back
    /// histogram's working copy); not stored in settings or streams.
    bool unsignedLabels = false;
};

/// The axis block (version 6) of the plane options.
QDataStream &operator<<(QDataStream &stream, const ZrOptionAxes2 &options);
/// Versions 4 (plain pens) to 6 and later; a version below 4 marks the stream
/// corrupt. A damaged block leaves the record unchanged.
QDataStream &operator>>(QDataStream &stream, ZrOptionAxes2 &options);
