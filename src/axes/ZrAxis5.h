#pragma once

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrNumeric.h"
#include "ZrOptionAxes2.h"
#include "ZrPlaneRegions.h"
#include "ZrVector.h"

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cmath>

class QPainter;

/// The font with its size times factor: the scale numbers' size factor
/// (the equation options have none of their own).
QFont scaledAxisFont(const QFont &font, double factor);

/// The copyable state of an axis: everything but its two equation engines
/// and equation options. Lengths are device pixels; values are axis units.
struct ZrAxis5State
{
    /// Step kinds of the automatic step choice.
    enum StepKind { RadianSteps = 0, DegreeSteps = 1, DecimalSteps = 2 };

    /// Offsets from the point of the value 0 to the two ends of the grid.
    ZrVector gridLowOffset;
    ZrVector gridHighOffset;
    /// floor(rangeMin / minor step) and ceil(rangeMax / minor step), each 0
    /// at a range end of 0 and saturated to the int range.
    qint32 firstMinorIndex = 0;
    qint32 lastMinorIndex = 0;
    /// The axis's own copy of its options, refreshed at every layout.
    ZrOptionAxes2 options;
    /// Base-10 exponents where the positive and negative parts of a
    /// logarithmic axis begin (inner) and end (outer).
    double posInnerExp = 1.0;
    double posOuterExp = 1.0;
    double negInnerExp = 1.0;
    double negOuterExp = 1.0;
    /// Indices in the decade list; -1 for none. Indices outside 0..17 are
    /// never used to read the list.
    qint32 posOuterDecade = -1;
    qint32 posInnerDecade = -1;
    qint32 negOuterDecade = -1;
    qint32 negInnerDecade = -1;
    /// The minimum before zero is forced into the range (widened for arrows
    /// on logarithmic axes).
    double logMin = 0;
    bool isLog = false;
    double parsedMin = 0;
    /// After the empty-range correction.
    double parsedMax = 0;
    bool showZeroLabel = false;
    /// Neither end of the scale is zero; the tick at 0 is drawn only then.
    bool zeroInside = false;
    bool zeroLabelLeft = false;
    qint32 breakStyle = 0;
    QString majorText;
    QString minorText;
    /// The range texts without degree marks.
    QString maxText;
    QString minText;
    double minorValue = 0;
    /// The major step's value (parseLocaleNumber of majorText).
    double majorValue = 0;
    /// The value span (after widening for arrows) and the scale within it,
    /// where ticks and numbers end.
    double rangeMin = 0;
    double rangeMax = 0;
    double scaleMin = 0;
    double scaleMax = 0;
    /// The drawn line and the pixel points of rangeMin and rangeMax on it.
    ZrVector lineStart;
    ZrVector lineEnd;
    ZrVector valueStart;
    ZrVector valueEnd;
    ZrVector breakPoint;
    bool broken = false;
    QSize endNotationSize;
    QSize midNotationSize;
    qint32 midNotationOffset = 0;
    /// Not copied by copyFrom.
    QRect midNotationRect;
    ZrVector direction;
    ZrVector normal;
    ZrVector tickNormal;
    double gridLowFraction = 0;
    double gridHighFraction = 0;
    qint32 stepKind = DecimalSteps;
    QSize labelSize;
    qint32 pipLength = 0;
    qint32 arrowLength = 0;
    qint32 arrowRatioWhole = 0;
    qint32 standardGapLength = 0;
    qint32 scaleGapLength = 0;
    qint32 thickness = 0;
    qint32 maxLabelWidth = 0;
    qint32 minLabelWidth = 0;
};

/// One axis of a coordinate plane: turns its option texts into a numeric
/// range, steps, decades and a broken, logarithmic or angular scale, and
/// maps values to pixel points between two end points.
class ZrAxis5 : public ZrAxis5State
{
public:
    /// The tick loops of a linear scale stop after this many positions.
    static constexpr int tickLimit = 200;
    /// The point of values that cannot be placed.
    static ZrVector missingPoint() { return ZrVector(zrMissingValue, zrMissingValue); }

    ZrAxis5();
    virtual ~ZrAxis5();
    ZrAxis5(const ZrAxis5 &) = delete;
    ZrAxis5 &operator=(const ZrAxis5 &) = delete;

    /// Copies every member but the equation engines and midNotationRect;
    /// the options keep their layout results.
    virtual ZrAxis5 &copyFrom(const ZrAxis5 &other);
    /// Range, steps, decades and widening from the options, on the axis's
    /// current points; returns zeroInside.
    virtual bool computeScale(const ZrOptionAxes2 *newOptions);
    /// Sets the layout results of options from axisType or the end points.
    virtual void updateOrientation();
    /// Lays the axis out from start to end: the scale, the room for the
    /// notations and break mark, the label sizes, the thickness across the
    /// line and the axis's part rectangles of regions; returns thickness.
    virtual int layout(ZrVector start, ZrVector end, QPainter *painter,
        const ZrOptionAxes2 *newOptions, ZrPlaneRegions *regions);
    /// The thickness a vertical (horizontal) axis with these options would
    /// have; length is not used by a plain axis.
    virtual int measureVertical(QPainter *painter, const ZrOptionAxes2 *newOptions, int length);
    virtual int measureHorizontal(QPainter *painter, const ZrOptionAxes2 *newOptions, int length);
    /// Recomputes thickness, writes the two notation rectangles and returns
    /// midNotationOffset.
    virtual int placeNotations(ZrPlaneRegions *regions);
    /// Sizes of the notations and the room left for the end notation.
    virtual void measureNotations(QPainter *painter);
    /// The grid lines at this axis's steps, each from valueToPoint(v) + from
    /// to valueToPoint(v) + to (the other axis's grid extent).
    virtual void paintGrid(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen,
        ZrVector from, ZrVector to);
    /// The line, break mark, ticks, scale numbers, arrow heads and
    /// notations; noNumbers leaves out numbers and notations, ghost draws
    /// only the line and break mark in a thin pen.
    virtual void paint(QPainter *painter, bool noNumbers, bool ghost);

    /// The broken-scale mark (nothing unless broken).
    void paintBreak(QPainter *painter, const ZrPen &pen);
    /// The end and middle notations; their degree marks become degree signs
    /// in options.
    void paintNotations(QPainter *painter);

    /// Chooses stepKind, majorText and minorText.
    void chooseSteps(bool degreeMark);
    /// 0 at rangeMin, 1 at rangeMax; values beyond the span give the nearer
    /// end; zrMissingValue for values that cannot be placed.
    double valueToFraction(double v) const;
    /// The pixel point of the value; beyond the span the end of the drawn
    /// line on that side; missingPoint() for values that cannot be placed.
    /// The linear case is inline: curves and fills map every sample.
    ZrVector valueToPoint(double v) const
    {
        if (isLog || std::isnan(v))
            return placedPoint(v);
        return placeLinear<ZrVector>(
            v, [this] { return lineStart; }, [this] { return lineEnd; },
            [] { return missingPoint(); },
            [this](double fraction) { return pointAtFraction(fraction); });
    }
    /// The value shown at the pixel position (extrapolated on a linear axis;
    /// -1 outside the value span of a logarithmic axis).
    double valueAtPixel(QPointF p) const;
    /// Pixels from the point of the value 0 to the point of the value 1.
    double pixelsPerUnit() const;
    /// Hundredths of a millimetre per axis unit on the painter's device.
    double unitLength(QPainter *painter) const;
    /// Makes one unit target hundredths of a millimetre long, rescaling the
    /// range (adjustRange or a unit that is too long) or the pixel span.
    void fitUnitLength(
        QPainter *painter, double target, bool adjustRange, int &shift, int &zeroShift);

    ZrEquationEngine notationEngine;
    ZrEOptions endNotationOptions;
    ZrEOptions midNotationOptions;
    ZrEquationEngine scaleEngine;
    ZrEOptions scaleOptions;

protected:
    /// The scale steps 2 to 5 (orientation, sizes, texts, parsed range),
    /// 6 and 7 (empty range, broken scale), 9 to 16 (zero, steps, decades,
    /// rounding, widening, exponents) and 18, shared by computeScale and
    /// layout.
    void scaleFromOptions();
    void correctRange();
    void finishScale();
    bool updateZeroInside();
    /// Regions records for callers that give none.
    static ZrPlaneRegions &scratchRegions();
    /// The in-range rule of ticks, numbers and grid lines: false beyond the
    /// grid's fractions (widened by widening) at an end that is not broken.
    bool inRange(double v, double widening) const;
    /// A scale number in its display form (time flags).
    QString displayedNumber(const QString &text) const;
    void prepareScaleText(QPainter *painter);
    /// A tick at the point, share 1 for a major and 0.5 for a minor one.
    void drawTick(QPainter *painter, ZrVector at, double share);
    void paintLinearScale(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen,
        double labelDistance, bool noNumbers, bool ghost);
    void paintLogScale(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen,
        double labelDistance, bool noNumbers);
    /// The minor positions k × 10^n of a logarithmic scale (both parts).
    template<typename Visit> void forEachLogMinor(Visit visit) const;
    /// The decade numbers of a logarithmic scale with their texts.
    template<typename Visit> void forEachLogDecade(Visit visit) const;

private:
    /// The number of minorText when the step list gave it (saves parsing
    /// it again); NaN when the text was typed.
    double m_listMinorNumber = 0;
    /// The maximum's text held a degree mark.
    bool m_degreeMark = false;
    /// The range rounded outwards to the minor step (step 13; the range
    /// itself on a logarithmic scale): the grid's extent.
    double m_roundedLow = 0;
    double m_roundedHigh = 0;
    /// The two halves of a major tick while painting (scale side, far side).
    ZrVector m_tickScaleSide;
    ZrVector m_tickFarSide;

    /// The thickness across the line and the line, arrow and scale zones
    /// (layout step 9).
    void computeThickness();
    void placeZones(ZrPlaneRegions *regions);
    void placeGridExtent();
    void measureLabels(QPainter *painter);
    QSize textSize(QPainter *painter, const QString &text, bool equation, const QFont &font,
        const ZrEOptions &equationOptions);

    /// Where a value falls: inside the span at a fraction, or beyond it.
    enum Placement { Inside, BelowSpan, AboveSpan, Unplaceable };
    Placement place(double v, double &fraction) const;
    /// The linear scale's placement of a value that is a number: each
    /// outcome returns what its function gives (inside: at the fraction).
    /// Always inlined, so that valueToPoint's callers inline it as they
    /// would the branches written out.
    template<typename Result, typename Below, typename Above, typename Unplaced, typename At>
    Q_ALWAYS_INLINE Result placeLinear(
        double v, Below below, Above above, Unplaced unplaced, At inside) const
    {
        if (v < rangeMin)
            return below();
        if (v > rangeMax)
            return above();
        if (rangeMax == rangeMin)
            return unplaced();
        return inside((v - rangeMin) / (rangeMax - rangeMin));
    }
    /// Log scale: the fraction where 0 sits and the decades in all.
    bool logLayout(double &zeroFraction, double &decades) const;
    void computeDecades();
    void computeExponents();
    ZrVector pointAtFraction(double fraction) const
    {
        const ZrVector span = valueEnd - valueStart;
        return valueStart + ZrVector(span.x * fraction, span.y * fraction);
    }
    /// valueToPoint through place: every scale.
    ZrVector placedPoint(double v) const;
};
