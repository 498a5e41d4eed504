// Painting of a laid-out plane in two layers: the underlay (background and
// grid lines, polar circles and rays, or grid dots), then the axes with the
// origin mark. Every grid loop is bounded: the steps and counts come from
// typed or stored options.
#include "ZrPlane5.h"

#include "ZrAxisGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ZrAxisGeometry;

namespace {
// Largest number of steps for the circle loops. A step of 0.001 within an extent of 10 would ask
// for 10000 circles; the loop ends after 2000.
constexpr int circleLimit = 2000;
/// The Grid page's largest ray count.
constexpr int rayLimit = 999;
/// Grid positions visited per dot kind.
constexpr int dotLimit = 10000;
/// A minor circle this close to a multiple of the major step is a major one.
constexpr double onMajorTolerance = 0.00001;
/// Polar dots this close to an axis are left out.
constexpr double axisTolerance = 1e-8;
constexpr double dotPenWidth = 0.1;

// The success flag is not asked for. The grid loops run only for steps above 0, so a text that
// reads as 0 draws nothing.
double stepValue(const QString &text)
{
    return parseLocaleNumber(text, nullptr);
}

double optionValue(const QString &text)
{
    return parseFractionText(text, true);
}

// The test on major also keeps a zero divisor from fmod. With major = 5, r = 10 leaves 0 and
// matches, while r = 7.5 leaves 2.5 and does not; without a positive major step no minor circle is
// dropped.
bool onMajorCircle(double r, double major)
{
    return major > 0 && std::abs(std::fmod(r, major)) <= onMajorTolerance;
}

ZrPen dotPen(const QColor &colour)
{
    ZrPen pen(colour);
    pen.setWidthPt(dotPenWidth);
    return pen;
}

/// A grid dot: a point mark in the pen with a solid brush of its colour.
struct DotPainter
{
    ZrPointMark1 mark;
    int style = 0;
    double size = 0;

    // The pen and brush are set once here, so one object serves a whole pass of dots and paint
    // only passes the position.
    DotPainter(const QColor &colour, int dotStyle, double dotSize) : style(dotStyle), size(dotSize)
    {
        mark.setPenWithSolidBrush(dotPen(colour));
    }
    void paint(QPainter *painter, ZrVector at) const { mark.paint(painter, at, style, size); }
};
} // namespace

void ZrPlane5::paintUnderlay(QPainter *painter)
{
    // First, because the fill covers the whole of bounds and would hide grid lines already drawn.
    paintBackground(painter);
    if (options.grid.showGrid)
        paintGrid(painter);
}

void ZrPlane5::paintBackground(QPainter *painter)
{
    if (!options.fillBackground)
        return;
    const QBrush brush(options.backgroundColor, Qt::SolidPattern);
    painter->fillRect(bounds, brush);
    // Stays set on the painter after the return, so what is painted later has the same background
    // brush.
    painter->setBackground(brush);
}

void ZrPlane5::paintAxes(QPainter *painter, bool altNotation, bool noNumbers)
{
    if (!xAxis || !yAxis) {
        // The request is used up even when nothing can be painted; otherwise it would turn a
        // later, unrelated paint into a ghost.
        ghostAxes = false;
        return;
    }
    // 1-2: the paint-time options and who writes the 0.
    for (ZrAxis5 *axis : {xAxis.get(), yAxis.get()}) {
        axis->options.sizeScale = options.sizeScale;
        axis->options.useAltNotation = altNotation;
    }
    const int style = options.showOriginStyle;
    // The 0 where the axes cross goes to the axis the style names, and an axis also writes it when
    // the other one is hidden. With the circle style and both axes shown, neither writes it.
    xAxis->showZeroLabel = style == ZrOptionPlane5::OriginOnXAxis
        || style == ZrOptionPlane5::OriginOffset || !yAxis->options.showAxis;
    xAxis->zeroLabelLeft = style == ZrOptionPlane5::OriginOffset;
    yAxis->showZeroLabel = style == ZrOptionPlane5::OriginOnYAxis || !xAxis->options.showAxis;
    yAxis->zeroLabelLeft = false;

    // 3-4.
    xAxis->paint(painter, noNumbers, ghostAxes);
    yAxis->paint(painter, noNumbers, ghostAxes);
    // The pointer is tested too: after copyFrom the option can be set while no axis has been
    // created yet.
    if (options.useSupplementaryAxis && supplementaryAxis) {
        supplementaryAxis->options.sizeScale = options.sizeScale;
        supplementaryAxis->paint(painter, noNumbers, ghostAxes);
    }

    // 5: the origin circle.
    if (style == ZrOptionPlane5::OriginCircle && !ghostAxes) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(options.showOriginPen.pen);
        // Scaled and then cut to whole pixels: a radius of 4 at a factor of 1.3 is 5.2 and is
        // drawn as 5.
        const int radius = truncatedToInt(options.showOriginRadius * options.sizeScale);
        safeDrawEllipseCentred(painter, originPixel.toQPointF(), radius, radius);
    }
    // Cleared only after the axes and the circle have read it.
    ghostAxes = false;
}

void ZrPlane5::paintGrid(QPainter *painter)
{
    if (!xAxis || !yAxis)
        return;
    const ZrOptionGrid &grid = options.grid;
    if (!grid.usePolarGrid && !grid.showGridDots) {
        // Each axis draws the lines that cross it, and the other axis's low and high offsets tell
        // it how far they reach.
        xAxis->paintGrid(painter, grid.xGridMinorPen, grid.xGridMajorPen, yAxis->gridLowOffset,
            yAxis->gridHighOffset);
        yAxis->paintGrid(painter, grid.yGridMinorPen, grid.yGridMajorPen, xAxis->gridLowOffset,
            xAxis->gridHighOffset);
        return;
    }
    // paintUnderlay has tested this already; the check serves direct calls to paintGrid.
    if (!grid.showGrid)
        return;
    // The largest circle about the origin within both scales; the x axis's
    // steps serve both directions.
    const double extent
        = std::min({-yAxis->scaleMin, yAxis->scaleMax, -xAxis->scaleMin, xAxis->scaleMax});
    const double minor = stepValue(xAxis->minorText);
    const double major = stepValue(xAxis->majorText);
    if (grid.usePolarGrid && !grid.showGridDots)
        paintPolarLines(painter, minor, major, extent);
    else if (grid.showGridDots && !grid.usePolarGrid)
        paintSquareDots(painter);
    else
        paintPolarDots(painter, minor, major, extent);
}

void ZrPlane5::paintPolarLines(QPainter *painter, double minor, double major, double extent)
{
    const ZrOptionGrid &grid = options.grid;
    painter->setBrush(Qt::NoBrush);
    const auto circle = [&](double r, const ZrPen &pen) {
        // The circle is drawn through the box around it, from (-r, r) to (r, -r), so different
        // units on the two axes turn it into an ellipse that still fits the scales.
        const ZrVector corner = valueToPixel(-r, r);
        const ZrVector opposite = valueToPixel(r, -r);
        const int left = heldCoordinate(corner.x);
        const int top = heldCoordinate(corner.y);
        painter->setPen(pen.pen);
        safeDrawEllipse(painter, left, top, heldCoordinate(opposite.x) - left,
            heldCoordinate(opposite.y) - top);
    };
    const ZrPen majorPen = grid.xGridMajorPen;
    const ZrPen minorPen = grid.xGridMinorPen;
    // An option text of 0 turns these circles off even if the axis holds a usable step. Radii are
    // multiples of i and not running sums, so rounding errors do not build up; those on a major
    // circle are left to the loop below.
    if (minor > 0 && minor <= extent && optionValue(options.xAxis.minor) != 0)
        for (int i = 1; i <= circleLimit && i * minor <= extent; ++i)
            if (!onMajorCircle(i * minor, major))
                circle(i * minor, minorPen);
    // Drawn after the minor circles, so the major ones lie on top.
    if (major > 0 && major <= extent && optionValue(options.xAxis.major) != 0)
        for (int i = 1; i <= circleLimit && i * major <= extent; ++i)
            circle(i * major, majorPen);

    // Rays only where a circle could stand: they end on the largest one.
    if (extent <= 0)
        return;
    // A count of 0 or less leaves the loop below empty, so the division by rays is not reached.
    const int rays = std::min(grid.polarRays, rayLimit);
    painter->setPen(majorPen.pen);
    const ZrVector centre = valueToPixel(0, 0);
    for (int i = 0; i < rays; ++i) {
        // The rays share the full turn evenly, starting on the positive x axis: 12 rays stand 30
        // degrees apart.
        const double angle = i * zrTwoPi / rays;
        const ZrVector end = valueToPixel(extent * std::cos(angle), extent * std::sin(angle));
        painter->drawLine(centre.toQPointF(), end.toQPointF());
    }
}

void ZrPlane5::paintSquareDots(QPainter *painter)
{
    const ZrOptionGrid &grid = options.grid;
    const double xMinor = stepValue(xAxis->minorText);
    const double xMajor = stepValue(xAxis->majorText);
    const double yMinor = stepValue(yAxis->minorText);
    const double yMajor = stepValue(yAxis->majorText);
    // Typed steps can put the major step below the minor one.
    const qint64 mx = std::max(1, truncatedToInt(xMajor / xMinor));
    // Minor steps per major step: 1 and 5 give 5. The lower bound of 1 keeps the remainder tests
    // below from dividing by zero; when both ratios are 1 every minor position counts as a major
    // one and no minor dot is painted.
    const qint64 my = std::max(1, truncatedToInt(yMajor / yMinor));

    // Visits the multiples of the two steps from the two low ends up to the
    // scale maxima, at most dotLimit positions.
    const auto forEachPosition
        = [&](double xStep, double xLow, double yStep, double yLow, auto visit) {
              // Counts columns as well as dots, so the walk also ends when the columns are empty.
              // The count starts afresh in each call, giving the minor and major passes a full
              // limit each.
              int visited = 0;
              // The first multiple at or above the low end: a low end of -2.5 with a step of 1
              // starts at -2. The 64-bit index can step past the int range without overflow.
              const qint64 iFirst = truncatedToInt(std::ceil(xLow / xStep));
              const qint64 jFirst = truncatedToInt(std::ceil(yLow / yStep));
              for (qint64 i = iFirst; double(i) * xStep <= xAxis->scaleMax; ++i) {
                  if (++visited > dotLimit)
                      return;
                  for (qint64 j = jFirst; double(j) * yStep <= yAxis->scaleMax; ++j) {
                      if (++visited > dotLimit)
                          return;
                      visit(i, j, ZrVector(double(i) * xStep, double(j) * yStep));
                  }
              }
          };
    if (xMinor > 0 && yMinor > 0) {
        const DotPainter dot(grid.minorDotColor, grid.minorDot, grid.minorDotSize);
        forEachPosition(
            xMinor, xAxis->scaleMin, yMinor, yAxis->scaleMin, [&](qint64 i, qint64 j, ZrVector at) {
                // Left out are positions on both a major column and a major row, which the major
                // pass paints, and those on the axes. With mx = my = 5, (5, 10) is skipped and (5,
                // 3) painted.
                if ((i % mx != 0 || j % my != 0) && i != 0 && j != 0)
                    dot.paint(painter, valueToPixel(at));
            });
    }
    if (xMajor > 0 && yMajor > 0) {
        const DotPainter dot(grid.majorDotColor, grid.majorDot, grid.majorDotSize);
        forEachPosition(
            xMajor, xAxis->rangeMin, yMajor, yAxis->rangeMin, [&](qint64 i, qint64 j, ZrVector at) {
                if (i != 0 && j != 0)
                    dot.paint(painter, valueToPixel(at));
            });
    }
}

void ZrPlane5::paintPolarDots(QPainter *painter, double minor, double major, double extent)
{
    const ZrOptionGrid &grid = options.grid;
    const int rays = std::min(grid.polarRays, rayLimit);
    // Returns before the division for angleStep.
    if (rays <= 0)
        return;
    painter->setBrush(Qt::NoBrush);
    const double angleStep = zrTwoPi / rays;
    const auto ring = [&](double r, const DotPainter &dot, int &visited) {
        // visited belongs to the caller and runs on from ring to ring. With 36 rays the limit of
        // 10000 is reached in the 278th ring, which stays incomplete.
        for (int k = 0; k < rays && visited < dotLimit; ++k, ++visited) {
            const double x = r * std::cos(k * angleStep);
            const double y = r * std::sin(k * angleStep);
            // Computed sines and cosines are rarely exactly 0 on an axis, at half a turn for
            // example, so a test against 0 would let dots through onto the axes.
            if (std::abs(x) > axisTolerance && std::abs(y) > axisTolerance)
                dot.paint(painter, valueToPixel(x, y));
        }
    };
    // Same conditions as for the circles in paintPolarLines, so dots stand only where that grid
    // would have a circle.
    if (minor > 0 && minor <= extent && optionValue(options.xAxis.minor) != 0) {
        const DotPainter dot(grid.minorDotColor, grid.minorDot, grid.minorDotSize);
        int visited = 0;
        for (int i = 1; i <= circleLimit && i * minor <= extent && visited < dotLimit; ++i)
            if (!onMajorCircle(i * minor, major))
                ring(i * minor, dot, visited);
    }
    if (major > 0 && major <= extent && optionValue(options.xAxis.major) != 0) {
        const DotPainter dot(grid.majorDotColor, grid.majorDot, grid.majorDotSize);
        // A new count, so the major rings are still painted when the minor ones have used up their
        // limit.
        int visited = 0;
        for (int i = 1; i <= circleLimit && i * major <= extent && visited < dotLimit; ++i)
            ring(i * major, dot, visited);
    }
}
