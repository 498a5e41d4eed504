/*
 * Draws the function on its plane from the sample runs. paintFamily steps a constant and resamples
 * for each member, paintPieces makes one run after another current, and paintPiece chooses the
 * drawing by kind. Pixels gather in plotBuffer, which curves and derivatives share, so a run has
 * to be flushed before the next one starts. Where a curve of y = f(x) or x = f(y) leaves the
 * plane, a bisection on the function itself finds the last point to draw, and curve and arrows
 * both use it.
 */
#include "ZrFunction5.h"

#include "ZrArrowMark1.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"
#include "ZrPlotMark.h"
#include "ZrPointMark1.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

/// A family draws at most 2n + 1 members, n at most the range slider's
/// largest step count.
constexpr int familyStepLimit = 30;
/// End arrows are drawn only past this share of each half range.
constexpr double arrowBand = 0.8;
/// Divides the plane's x range into the step towards an arrow's inner point.
constexpr double arrowStepDivisor = 70.0;
/// The simple fractions a jump position is recognised at, in search order.
constexpr double jumpOffsets[]
    = {0.5, 0.33333333333, 0.66666666666, 0.25, 0.75, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9};
// The closest fractions above, such as 0.3 and 0.3333, lie about 0.033 apart, so at this tolerance
// a position matches one of them at most.
constexpr double jumpTolerance = 0.001;
/// Halvings of a sample step that bound the bisections towards the plane.
constexpr int planeBisections = 64;
/// A run is taken on to the range edge within this share of the range.
constexpr double edgeTolerance = 1e-4;

bool isMissingCoordinate(double v)
{
    // Matches the marker with either sign. NaN fails the comparison, which is why hasValue tests
    // for finite values as well.
    return std::fabs(std::fabs(v) - zrMissingValue) <= 1e-8;
}

bool hasValue(double v)
{
    return std::isfinite(v) && !isMissingCoordinate(v) && v != zrNotGivenValue;
}

/// The function's pen with the drawing alpha and a width in points.
ZrPen drawingPen(const ZrPen &pen, int alpha, double widthPt)
{
    // Works on a copy, so the pen in the options keeps its own alpha and width.
    ZrPen result = pen;
    setPenAlpha(result.pen, alpha);
    result.setWidthPt(widthPt);
    return result;
}

} // namespace

QPointF ZrFunction5::pixelOf(ZrVector value) const
{
    // Dereferences the plane unchecked; callers test planeHasAxes() first.
    return plane->valueToPixel(value).toQPointF();
}

void ZrFunction5::drawPlotBuffer(QPainter *painter, const ZrPen &pen, int count, bool asPoints)
{
    count = std::clamp(count, 0, plotBufferSize);
    painter->setPen(pen.pen);
    if (count == 0)
        return;
    if (!asPoints) {
        painter->drawPolyline(plotBuffer.data(), count);
        return;
    }
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    for (int i = 0; i < count; ++i)
        mark.paint(painter, plotBuffer[size_t(i)], options.pointStyle, options.pointSize);
}

// Adds a pixel and draws the buffer whenever it is full. The count belongs to the caller, who has
// to draw what remains at the end of a run.
void ZrFunction5::appendPlotPixel(
    QPainter *painter, const ZrPen &pen, int &count, QPointF pixel, bool asPoints)
{
    if (count >= plotBufferSize) {
        drawPlotBuffer(painter, pen, plotBufferSize, asPoints);
        // Points start over from an empty buffer, as a kept pixel would be marked twice.
        if (asPoints) {
            count = 0;
        } else {
            // A polyline keeps its last pixel as the first of the next stretch; otherwise a gap
            // would show between the two.
            plotBuffer[0] = plotBuffer[plotBufferSize - 1];
            count = 1;
        }
    }
    plotBuffer[size_t(count++)] = pixel;
}

void ZrFunction5::flushRun(QPainter *painter, const ZrPen &pen, int count)
{
    drawPlotBuffer(painter, pen, count, options.plotAsPoints);
}

// Draws the curve once for each value of the family's constant, from its lowest value upwards. The
// runs hold the curve of one value only, so each change of the constant needs a resample before
// painting.
void ZrFunction5::paintFamily(
    QPainter *painter, QVector<ZrPlotMark> *marks, double fadeRatio, bool graded, double scale)
{
    ZrConstantSet *set = options.constants;
    ZrConstant *member = set ? set->constant(set->familyIndex) : nullptr;
    // Without a family constant the existing runs are painted once, at full strength.
    if (!member) {
        paintPieces(painter, marks, 255, options.pen.widthPt, scale);
        return;
    }
    const double high = member->rangeMax();
    const double low = member->rangeMin();
    // Half the number of steps: a range of -3 to 3 with delta 1 gives n = 3, hence 7 members.
    int n = roundHalfUp((high - low) / (2 * member->delta()));
    member->setValue(low);
    auto resampleMember = [this] {
        resample();
        convertSampleRuns();
    };
    // A range narrower than one delta leaves a single member, at the low end.
    if (n < 1) {
        resampleMember();
        paintPieces(painter, marks, 255, 1.0, scale);
    } else {
        // A delta below the value's resolution leaves the value where it is,
        // and a stored step count may be huge: the members are counted too.
        n = std::min(n, familyStepLimit);
        const int memberLimit = 2 * n + 1;
        for (int drawn = 0; member->value() <= high && drawn < memberLimit; ++drawn) {
            resampleMember();
            double widthFactor = 1.0;
            int alpha = 255;
            if (graded) {
                // n falls by one per member and passes 0 at the middle, which gets full width and
                // alpha 255. With a ratio of 0.5, the member at n = 2 has weight 0.25, hence width
                // factor 0.475 and alpha 105.
                const float weight = std::pow(float(fadeRatio), float(std::abs(n)));
                widthFactor = 0.7 * weight + 0.3;
                alpha = std::clamp(truncatedToInt(200 * weight + 55), 0, 255);
            }
            paintPieces(painter, marks, alpha, options.pen.widthPt * widthFactor, scale);
            member->setValue(member->value() + member->delta());
            --n;
        }
    }
    // The constant ends at its centre, not at the value it had on entry, and the last resample
    // makes the runs agree with it.
    member->setValue(member->centre());
    resampleMember();
}

void ZrFunction5::paintPieces(
    QPainter *painter, QVector<ZrPlotMark> *marks, int alpha, double penWidth, double scale)
{
    if (!valid || isBoundary)
        return;
    for (size_t i = 0; i < sampleLists.size(); ++i) {
        currentSamples = &sampleLists[i];
        // Selecting without samples keeps the run set above; otherwise a piece with several runs
        // would show its latest one each time.
        selectPiece(sampleLists[i].piece, false);
        // Derivatives go first, so that the curve lies on top of them.
        paintFirstDerivative(painter, scale);
        paintSecondDerivative(painter, scale);
        paintPiece(painter, marks, alpha, penWidth, i == 0, scale);
    }
    // Painting leaves no run selected, though the piece of the last run stays selected.
    currentSamples = nullptr;
}

void ZrFunction5::paintPiece(QPainter *painter, QVector<ZrPlotMark> *marks, int alpha,
    double penWidth, bool firstRun, double scale)
{
    const ZrPen pen = drawingPen(options.pen, alpha, penWidth);
    if (!valid || !options.visible || !currentSamples || currentSamples->samples.empty()
        || !planeHasAxes())
        return;
    const int kind = components.kind();
    if (kind != KindSlopeField)
        paintBreakArrows(painter, alpha, penWidth, scale);
    switch (kind) {
    case KindVectors:
    case KindPolarVectors:
        paintVectors(painter, pen, alpha, penWidth, scale, kind == KindPolarVectors);
        break;
    case KindComplex:
    case KindComplexPolar:
        paintComplexNumbers(painter, pen, alpha, penWidth, scale);
        break;
    case KindImplicit:
        paintImplicitCurve(painter, pen, alpha, penWidth, scale);
        paintAsymptotesAndHoles(painter, pen, alpha, scale);
        break;
    case KindSlopeField: {
        // The grid is drawn lighter than the solution curves.
        constexpr int slopeFieldAlpha = 150;
        // The first run stands for the grid of the slope field; the later runs are its solution
        // curves.
        if (firstRun)
            paintSlopeField(painter, pen, slopeFieldAlpha, penWidth, scale);
        else
            paintCurve(painter, marks, pen, alpha, scale);
        break;
    }
    case KindExplicitY:
    case KindExplicitX:
    case KindPolar:
    case KindPolarInverse:
    case KindParametric:
        paintCurve(painter, marks, pen, alpha, scale);
        paintAsymptotesAndHoles(painter, pen, alpha, scale);
        break;
    default:
        break;
    }
}

// Walks the run in one of two states: drawing, or broken while the curve is off the plane. Leaving
// the plane flushes the pixels gathered so far, and a jump flushes them and adds its marks.
// Circles and dotted connectors are only appended to marks, and dropped if that is null.
void ZrFunction5::paintCurve(
    QPainter *painter, QVector<ZrPlotMark> *marks, const ZrPen &curvePen, int alpha, double scale)
{
    if (!currentSamples || currentSamples->samples.empty() || !planeHasAxes())
        return;
    ZrPen circlePen;
    setPenProperties(circlePen, Qt::SolidLine, 1.0, options.pen.pen.color(), alpha);
    ZrPen connectorPen = options.pen;
    connectorPen.pen.setStyle(Qt::DotLine);
    setPenAlpha(connectorPen.pen, alpha);
    const int circleSize = options.endCircleSize;
    auto addMark = [marks](int kind, QPointF a, QPointF b, int size, const ZrPen &pen) {
        if (marks)
            marks->append(ZrPlotMark(kind, a, b, size, pen));
    };

    ZrPen pen = curvePen;
    // A strict inequality does not include its border, so the border is dashed.
    if (relation == OpLess || relation == OpGreater)
        pen.pen.setStyle(Qt::DashLine);
    const bool asPoints = options.plotAsPoints;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    int count = 0;
    // Outlives the reset of count, because a jump needs the pixel where the left part ended.
    QPointF lastPixel;
    auto append = [&](QPointF pixel) {
        appendPlotPixel(painter, pen, count, pixel, asPoints);
        lastPixel = pixel;
    };
    // A run of y = f(x) or x = f(y) is drawn on to the plane's edge, and
    // where the curve crosses the plane between two samples beyond it (a
    // steep line), the piece on the plane is drawn; both are found on the
    // curve, so a pole or a jump between the samples draws nothing.
    ZrVector edge;
    bool broken = samples.front().outside;
    for (size_t i = 0; i < samples.size(); ++i) {
        const ZrSample &s = samples[i];
        if (broken) {
            ZrSample crossing;
            if (!s.outside && plane->containsValue(s.point.x, s.point.y)) {
                // The edge point has to be added before the sample to keep the pixels in curve
                // order.
                if (!asPoints && i > 0 && planeEdgeBetween(s, samples[i - 1], edge))
                    append(pixelOf(edge));
                append(pixelOf(s.point));
                broken = false;
            } else if (!asPoints && i > 0
                && planeCrossingBetween(samples[i - 1], s, crossing.point)) {
                // A piece of its own: nothing before it joins it.
                flushRun(painter, pen, count);
                count = 0;
                // planeEdgeBetween accepts only a valid sample as its point on the plane.
                crossing.valid = true;
                if (planeEdgeBetween(crossing, samples[i - 1], edge))
                    append(pixelOf(edge));
                append(pixelOf(crossing.point));
                // The order is edge, crossing, edge, which makes a short line through the plane.
                // The state stays broken, since this sample is itself off the plane.
                if (planeEdgeBetween(crossing, s, edge))
                    append(pixelOf(edge));
                flushRun(painter, pen, count);
                count = 0;
            }
        } else if (!s.outside) {
            if (s.valid)
                append(pixelOf(s.point));
        } else if (!s.jump) {
            // Reached only when not broken, and broken starts from the first sample, so i is at
            // least 1 and a previous sample exists.
            if (!asPoints && planeEdgeBetween(samples[i - 1], s, edge))
                append(pixelOf(edge));
            flushRun(painter, pen, count);
            count = 0;
            broken = true;
        } else {
            // Not broken at i, so i > 0: a jump between samples i - 1 and i.
            flushRun(painter, pen, count);
            broken = true;
            const ZrSample &previous = samples[i - 1];
            const int side = jumpSide(previous, s);
            // Side 1 means the function takes the right-hand value at the jump, so the left end is
            // open. If the position was not recognised, the higher end is closed: a jump from 2 up
            // to 3 opens the left end, one from 3 down to 2 the right.
            const bool leftOpen = side == 1 || (side == -1 && previous.point.y < s.point.y);
            int leftKind = leftOpen ? ZrPlotMark::OpenCircle : ZrPlotMark::ClosedCircle;
            int rightKind = leftOpen ? ZrPlotMark::ClosedCircle : ZrPlotMark::OpenCircle;
            // At its jump sgn is 0, between the values on both sides, so neither end belongs to
            // the curve.
            if (usesSgn)
                leftKind = rightKind = ZrPlotMark::OpenCircle;
            const QPointF right = pixelOf(s.point);
            addMark(ZrPlotMark::DottedLine, lastPixel, right, 0, connectorPen);
            addMark(leftKind, lastPixel, lastPixel, circleSize, circlePen);
            addMark(rightKind, right, right, circleSize, circlePen);
            // The next stretch starts at the right end. While broken is still set, the next sample
            // on the plane joins it directly, because planeEdgeBetween refuses a jump sample and
            // so adds no edge point.
            count = 0;
            append(right);
        }
    }
    if (count > 0)
        flushRun(painter, pen, count);

    const int kind = components.kind();
    if (kind == KindImplicit || kind == KindSlopeField)
        return;
    const bool polar = components.isValidWithFlag9();
    const bool inverse = components.isValidWithFlag8();
    // A bounded end gets an open or closed circle if it is to be shown, an unbounded one an arrow
    // if arrows are on and the curve is not plotted as points.
    auto paintDomainEnd = [&](int endKind, bool shown, double at, bool atLowEnd) {
        if (endKind == DomainEndOpen || endKind == DomainEndClosed) {
            if (!shown)
                return;
            const ZrVector value = evaluate(at, zrNotGivenValue);
            ZrVector pixel;
            if (polar && inverse)
                pixel = plane->coordinateToPixel(value.x, value.y, true, false);
            else if (polar)
                pixel = plane->coordinateToPixel(value.y, value.x, true, false);
            else
                pixel = plane->coordinateToPixel(value.x, value.y, false, inverse);
            const int markKind
                = endKind == DomainEndOpen ? ZrPlotMark::OpenCircle : ZrPlotMark::ClosedCircle;
            addMark(markKind, pixel.toQPointF(), pixel.toQPointF(), circleSize, circlePen);
        } else if (endKind == DomainEndUnbounded && options.showArrows && !options.plotAsPoints) {
            ZrVector point = evaluate(at, zrNotGivenValue);
            // evaluate returns the parameter first, so for x = f(y) the two are swapped to get a
            // plane point.
            if (inverse)
                point = ZrVector(point.y, point.x);
            paintEndArrow(painter, point, ZrVector(0, 0), atLowEnd, alpha, pen.widthPt, scale);
        }
    };
    paintDomainEnd(domain.lowEndKind, options.showLowEnd, visibleStart, true);
    paintDomainEnd(domain.highEndKind, options.showHighEnd, visibleEnd, false);
}

namespace {
/// How painting reads the samples of y = f(x) (horizontal) or x = f(y):
/// the parameter and the value of a plane point, and the value range.
struct ExplicitReading
{
    bool horizontal = true;
    double low = 0.0;
    double high = 0.0;

    // For the plane point (2, 5) the parameter is 2 and the value 5 if horizontal, the reverse
    // otherwise; pointOf undoes this.
    double parameterOf(ZrVector point) const { return horizontal ? point.x : point.y; }
    double valueOf(ZrVector point) const { return horizontal ? point.y : point.x; }
    ZrVector pointOf(double parameter, double value) const
    {
        return horizontal ? ZrVector(parameter, value) : ZrVector(value, parameter);
    }
    /// -1 below the range, 1 above it, 0 in it.
    int sideOf(double value) const { return value > high ? 1 : (value < low ? -1 : 0); }
};

/// The reading of a function of the kind on the plane; false for the other
/// kinds and without a laid-out plane.
bool readingOf(int kind, const ZrPlane5 *plane, ExplicitReading &reading)
{
    if ((kind != KindExplicitY && kind != KindExplicitX) || !plane)
        return false;
    const bool horizontal = kind == KindExplicitY;
    // The value range is that of the axis the function's values are drawn on: y for y = f(x), x
    // for x = f(y).
    reading = {horizontal, horizontal ? plane->yAxis->rangeMin : plane->xMin(),
        horizontal ? plane->yAxis->rangeMax : plane->xAxis->rangeMax};
    return true;
}
} // namespace

// Bisects between a sample on the plane and one beyond it, keeping one end in the value range and
// the other out of it. For y = x * x with the upper limit 4 and samples at 1 and 3, the first
// middle is 2 with value 4, so the edge is (2, 4).
bool ZrFunction5::planeEdgeBetween(
    const ZrSample &onPlane, const ZrSample &beyond, ZrVector &edge) const
{
    ExplicitReading reading;
    if (!readingOf(components.kind(), planeHasAxes() ? plane : nullptr, reading))
        return false;
    const double beyondValue = reading.valueOf(beyond.point);
    const double beyondAt = reading.parameterOf(beyond.point);
    int outSide = reading.sideOf(beyondValue);
    // The sample beyond must have a value that is really out of range and lie inside the domain; a
    // jump or a missing value leads to no edge.
    if (!onPlane.valid || onPlane.outside || !beyond.outside || beyond.jump
        || !hasValue(beyondValue) || outSide == 0 || beyondAt < domain.start
        || beyondAt > domain.end)
        return false;
    const double start = reading.parameterOf(onPlane.point);
    double in = start, out = beyondAt;
    double inValue = reading.valueOf(onPlane.point);
    // For a range of -10 to 10 this is 0.002.
    const double tolerance = edgeTolerance * (reading.high - reading.low);
    for (int k = 0; k < planeBisections; ++k) {
        if (std::fabs(inValue - (outSide > 0 ? reading.high : reading.low)) <= tolerance)
            break;
        const double middle = in + (out - in) / 2;
        // No number is left between the two ends, so halving further would change nothing.
        if (middle == in || middle == out)
            break;
        const double value = curveValue(middle);
        // This has to precede sideOf, which compares only and would count NaN as in range.
        if (!hasValue(value))
            return false;
        const int side = reading.sideOf(value);
        if (side == 0) {
            in = middle;
            inValue = value;
        } else {
            out = middle;
            // The curve may be out on the other side here, so the limit to test against follows
            // the nearest point known to be out.
            outSide = side;
        }
    }
    edge = reading.pointOf(in, inValue);
    // If the inner end never moved, the sample itself is the last point, and adding it again would
    // gain nothing.
    return in != start;
}

// Looks for any point in the value range between two samples that lie off it on opposite sides.
// For y = 30x on -10 to 10 with samples at -1 and 2, the middle 0.5 gives 15 and replaces the
// upper end; then -0.25 gives -7.5, which is in range.
bool ZrFunction5::planeCrossingBetween(
    const ZrSample &first, const ZrSample &second, ZrVector &on) const
{
    ExplicitReading reading;
    if (!readingOf(components.kind(), planeHasAxes() ? plane : nullptr, reading))
        return false;
    const auto beyond = [&](const ZrSample &s) {
        const double at = reading.parameterOf(s.point);
        const double value = reading.valueOf(s.point);
        return s.outside && !s.jump && hasValue(value) && reading.sideOf(value) != 0
            && at >= domain.start && at <= domain.end;
    };
    if (!beyond(first) || !beyond(second))
        return false;
    const int firstSide = reading.sideOf(reading.valueOf(first.point));
    if (firstSide == reading.sideOf(reading.valueOf(second.point)))
        return false;
    double a = reading.parameterOf(first.point), b = reading.parameterOf(second.point);
    for (int k = 0; k < planeBisections; ++k) {
        const double middle = a + (b - a) / 2;
        // The ends have met without a value in range, as happens at a jump right across the plane,
        // so nothing is drawn.
        if (middle == a || middle == b)
            return false;
        const double value = curveValue(middle);
        if (!hasValue(value))
            return false;
        const int side = reading.sideOf(value);
        if (side == 0) {
            on = reading.pointOf(middle, value);
            return true;
        }
        (side == firstSide ? a : b) = middle;
    }
    return false;
}

// Tells which side owns the value at a jump: 1 for the right sample, 0 for the left, -1 if the
// position is no whole number or known fraction. Samples only bracket the jump, so its exact
// position is guessed from their middle and the function evaluated there.
int ZrFunction5::jumpSide(const ZrSample &left, const ZrSample &right) const
{
    const double middle = (left.point.x + right.point.x) / 2;
    const double fraction = middle - roundHalfUp(middle);
    double offset = 1.0;
    // Written as a negation so that NaN also goes to the search, finds no fraction and returns -1.
    if (!(std::fabs(fraction) <= jumpTolerance)) {
        const double part = middle - std::floor(middle);
        const double *found = std::find_if(std::begin(jumpOffsets), std::end(jumpOffsets),
            [part](double c) { return std::fabs(c - part) <= jumpTolerance; });
        if (found == std::end(jumpOffsets))
            return -1;
        offset = *found;
    }
    // Samples at 1.499 and 1.501 have the middle 1.5, so the function is evaluated at 1 + 0.5. For
    // 1.999 and 2.001 the offset stays 1, which gives 2.
    const double value = evaluate(std::floor(left.point.x) + offset, zrNotGivenValue).y;
    return std::fabs(value - right.point.y) < std::fabs(value - left.point.y) ? 1 : 0;
}

// Repeats the broken and drawing states of paintCurve to put arrows where the curve enters or
// leaves the plane; a change there has to be made here too, or arrows and line ends drift apart.
void ZrFunction5::paintBreakArrows(QPainter *painter, int alpha, double penWidth, double scale)
{
    if (!currentSamples || currentSamples->endArrows != 1 || !options.showArrows
        || options.plotAsPoints)
        return;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    if (samples.size() < 2)
        return;
    // Only a curve running off the plane gets an arrow, not one that stops at a missing value, a
    // jump or the end of the domain.
    auto marksBreak = [this](const ZrSample &s) {
        return !isMissingCoordinate(s.point.x) && !isMissingCoordinate(s.point.y) && !s.jump
            && domain.start <= s.point.x && s.point.x <= domain.end;
    };
    // The arrows sit where paintCurve ends the runs: on the plane's edge.
    ZrVector edge;
    bool broken = samples.front().outside;
    for (size_t i = 1; i < samples.size(); ++i) {
        const ZrSample &s = samples[i];
        ZrSample crossing;
        if (broken && !s.outside) {
            if (marksBreak(s)) {
                // The neighbour further in gives the direction; at the last sample the index is
                // held back to stay within the run.
                const ZrSample &next = samples[std::min(i + 1, samples.size() - 1)];
                const ZrVector end = planeEdgeBetween(s, samples[i - 1], edge) ? edge : s.point;
                paintEndArrow(painter, end, next.point, true, alpha, penWidth, scale);
            }
            broken = false;
        } else if (!broken && s.outside && !s.jump) {
            // The curve goes on across a jump (it leaves no plane edge), so
            // the sample after it is no re-entry.
            if (marksBreak(s)) {
                const ZrSample &inner = samples[i >= 2 ? i - 2 : i - 1];
                const ZrVector end
                    = planeEdgeBetween(samples[i - 1], s, edge) ? edge : samples[i - 1].point;
                paintEndArrow(painter, end, inner.point, false, alpha, penWidth, scale);
            }
            broken = true;
        } else if (broken && marksBreak(s) && marksBreak(samples[i - 1])
            && planeCrossingBetween(samples[i - 1], s, crossing.point)) {
            crossing.valid = true;
            // Both samples are off the plane but the curve crosses it between them, so this short
            // piece can get an arrow at either end.
            if (planeEdgeBetween(crossing, samples[i - 1], edge))
                paintEndArrow(painter, edge, crossing.point, true, alpha, penWidth, scale);
            if (planeEdgeBetween(crossing, s, edge))
                paintEndArrow(painter, edge, crossing.point, false, alpha, penWidth, scale);
        }
    }
}

void ZrFunction5::paintEndArrow(
    QPainter *painter, ZrVector end, ZrVector inner, bool atLowEnd, int alpha, double, double scale)
{
    const int kind = components.kind();
    if (!planeHasAxes() || components.isValidWithFlag9() || kind == KindParametric)
        return;
    const ZrAxis5 &xAxis = *plane->xAxis;
    const ZrAxis5 &yAxis = *plane->yAxis;
    // On a linear axis the inner point lies 1/70 of the x range away, about 0.29 for -10 to 10; on
    // a logarithmic one the distance between the two given points is used.
    const double h = xAxis.isLog ? std::fabs(end.x - inner.x)
                                 : (xAxis.rangeMax - xAxis.rangeMin) / arrowStepDivisor;
    if (!plane->containsValue(end.x, end.y))
        return;
    // With both axes from -10 to 10, an end needs a coordinate of at least 8 or at most -8.
    if (!(end.y >= arrowBand * yAxis.rangeMax || end.y <= arrowBand * yAxis.rangeMin
            || end.x >= arrowBand * xAxis.rangeMax || end.x <= arrowBand * xAxis.rangeMin))
        return;
    ZrVector towards;
    if (kind == KindImplicit) {
        // An implicit curve is not evaluated at a parameter here, so the neighbouring sample gives
        // the direction.
        towards = inner;
    } else if (components.isValidWithFlag8()) {
        // From the low end the curve's interior lies towards larger parameters, from the high end
        // towards smaller ones.
        const double y = atLowEnd ? end.y + h : end.y - h;
        towards = ZrVector(evaluate(y, zrNotGivenValue).y, y);
    } else {
        towards = evaluate(atLowEnd ? end.x + h : end.x - h, zrNotGivenValue);
    }
    const QColor colour = options.pen.pen.color();
    ZrPen pen;
    // The width comes from the options and not from the caller, so fading a family changes an
    // arrow's alpha but not its thickness.
    setPenProperties(pen, Qt::SolidLine, options.pen.widthPt, colour, alpha);
    ZrArrowMark1 arrow;
    arrow.setPen(pen);
    arrow.setFillColor(colour, alpha);
    arrow.paint(painter, pixelOf(end), pixelOf(towards), ZrArrowMark1::FilledHead,
        truncatedToInt(options.outOfRangeArrowSize * scale), false);
}

void ZrFunction5::paintAsymptotesAndHoles(
    QPainter *painter, const ZrPen &curvePen, int alpha, double scale)
{
    if (!planeHasAxes())
        return;
    const double xLow = plane->xAxis->rangeMin, xHigh = plane->xAxis->rangeMax;
    const double yLow = plane->yAxis->rangeMin, yHigh = plane->yAxis->rangeMax;
    ZrPen holePen = curvePen;
    holePen.pen.setStyle(Qt::SolidLine);
    setPenAlpha(holePen.pen, alpha);
    ZrArrowMark1 hole;
    hole.setPen(holePen);
    hole.setFillColor(holePen.pen.color(), alpha);
    ZrPen asymptotePen = curvePen;
    asymptotePen.pen.setStyle(Qt::DashLine);
    asymptotePen.setWidthPt(1.0);
    setPenAlpha(asymptotePen.pen, alpha);
    const bool polar = components.isValidWithFlag9();
    // Turns plane angles into the radians that cos and sin expect: in degrees, theta 90 with r = 2
    // becomes the point (0, 2).
    const double u = 1.0 / unitsPerRadian();
    auto line = [&](ZrVector from, ZrVector to) {
        painter->setPen(asymptotePen.pen);
        painter->drawLine(QLineF(pixelOf(from), pixelOf(to)));
    };

    for (const ZrPointOfInterest &p : pointsOfInterest) {
        switch (p.type) {
        case PoiHole: {
            // Polar points stay (theta, r); the others are plane points once
            // the recalculation has converted them.
            const ZrVector at = polar
                ? ZrVector(p.point.y * std::cos(u * p.point.x), p.point.y * std::sin(u * p.point.x))
                : p.point;
            if (plane->containsValue(at.x, at.y)) {
                const QPointF pixel = pixelOf(at);
                hole.paint(painter, pixel, pixel, ZrArrowMark1::WhiteCircle,
                    truncatedToInt(options.pointDiscontinuitySize * scale), false);
            }
            break;
        }
        case PoiVerticalAsymptote:
            if (options.showVerticalAsymptotes) {
                // The position comes from the stored pixel, which therefore has to match the
                // plane's present layout; only the two ends are computed here.
                const double x = p.pixel.x();
                painter->setPen(asymptotePen.pen);
                painter->drawLine(
                    QLineF(x, pixelOf(ZrVector(0, yLow)).y(), x, pixelOf(ZrVector(0, yHigh)).y()));
            }
            break;
        case PoiHorizontalAsymptote:
            if (options.showHorizontalAsymptotes) {
                const double y = p.pixel.y();
                painter->setPen(asymptotePen.pen);
                painter->drawLine(
                    QLineF(pixelOf(ZrVector(xHigh, 0)).x(), y, pixelOf(ZrVector(xLow, 0)).x(), y));
            }
            break;
        case PoiObliqueAsymptote: {
            // Oblique asymptotes share the switch of the horizontal ones.
            if (!options.showHorizontalAsymptotes)
                break;
            const double s = p.parameter, c = p.point.y;
            // Cuts y = s * x + c with the four borders and joins the first two cuts that lie on
            // the plane. For y = 2x + 1 on -10 to 10, the side borders give -19 and 21, both off,
            // while top and bottom give x = 4.5 and -5.5.
            ZrVector candidates[4] = {ZrVector(xLow, s * xLow + c), ZrVector(xHigh, s * xHigh + c)};
            int candidateCount = 2;
            // A level line never meets top or bottom at a single point, and its slope would divide
            // by zero.
            if (s != 0) {
                candidates[candidateCount++] = ZrVector((yHigh - c) / s, yHigh);
                candidates[candidateCount++] = ZrVector((yLow - c) / s, yLow);
            }
            ZrVector ends[2];
            int found = 0;
            for (int i = 0; i < candidateCount && found < 2; ++i) {
                if (plane->containsValue(candidates[i].x, candidates[i].y))
                    ends[found++] = candidates[i];
            }
            // With fewer than two cuts the line misses the plane, and nothing is drawn.
            if (found == 2)
                line(ends[0], ends[1]);
            break;
        }
        default:
            break;
        }
    }
}

void ZrFunction5::paintFirstDerivative(QPainter *painter, double)
{
    const ZrFunctionComponents &c = components;
    if (!valid || !options.showFirstDerivative || options.plotAsPoints || c.kind() == KindParametric
        || (c.recognised && !c.unsupported && (c.xDependent || c.polar)))
        return;
    ZrPen pen = options.firstDerivPen;
    // Derivatives are drawn opaque, even for the faded members of a family.
    setPenAlpha(pen.pen, 255);
    paintDerivative(painter, pen, false);
}

void ZrFunction5::paintSecondDerivative(QPainter *painter, double)
{
    if (!valid || !options.showSecondDerivative || options.plotAsPoints)
        return;
    ZrPen pen = options.secondDerivPen;
    setPenAlpha(pen.pen, 255);
    paintDerivative(painter, pen, true);
}

// Plots the stored slope or second derivative over x, in one polyline for each stretch on the
// plane. No edge point is computed as in paintCurve, so a stretch ends at its last sample on the
// plane.
void ZrFunction5::paintDerivative(QPainter *painter, const ZrPen &pen, bool second)
{
    if (!currentSamples || !planeHasAxes())
        return;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    auto pointOf = [second](const ZrSample &s) {
        return ZrVector(s.point.x, second ? s.secondDerivative : s.slope);
    };
    int count = 0;
    bool searching = !samples.empty()
        && plane->containsValue(pointOf(samples.front()).x, pointOf(samples.front()).y);
    // Adding to i instead of subtracting from the unsigned size keeps an empty run from wrapping
    // round; the last sample is not plotted.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const ZrSample &s = samples[i];
        // Where the function has no value its differences are no slope.
        if (isMissingCoordinate(s.point.y))
            continue;
        const ZrVector at = pointOf(s);
        const bool inside = plane->containsValue(at.x, at.y);
        if (searching) {
            if (inside) {
                count = 0;
                appendPlotPixel(painter, pen, count, pixelOf(at), false);
                searching = false;
            }
        } else if (!inside) {
            drawPlotBuffer(painter, pen, count, false);
            count = 0;
            searching = true;
        } else {
            appendPlotPixel(painter, pen, count, pixelOf(at), false);
        }
    }
    // Draws the stretch still open when the samples run out.
    if (!searching && count > 0)
        drawPlotBuffer(painter, pen, count, false);
}
