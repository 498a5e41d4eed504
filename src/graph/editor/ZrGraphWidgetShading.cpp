/*
 * Recomputes the functions and everything derived from them, and builds the outlines that shade
 * inequalities. The visible rectangle is closed off by temporary boundary inequalities at the end
 * of the function list, so that a shaded region has edges to run along. Solid shading marks usable
 * crossings as open and traces polygons from one crossing to the next. When tracing is not allowed
 * or fails, the region is filled with a grid of dots instead. Both ways leave their result in
 * regionOutlines, and the crossings must be computed before either starts.
 */
#include "ZrGraphWidget.h"

#include "ZrExec.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPlanePixels.h"

#include <algorithm>
#include <cmath>

namespace {
/// The boundary lines lie just inside the visible rectangle, each by its own
/// margin.
constexpr double leftMargin = 0.0002;
constexpr double rightMargin = 0.00014;
constexpr double bottomMargin = 0.00012;
constexpr double topMargin = 0.00017;

/// One step of a grid of count steps across an axis's span, equal in the
/// axis's own distance: a difference on a linear axis, a ratio on a
/// logarithmic one.
class AxisStep
{
public:
    // A ratio of 0 stands for a linear step and is also used when a logarithmic axis has a bound
    // that is not positive. From 1 to 100 in 2 steps the ratio is 10, giving 1, 10, 100; a linear
    // span from 0 to 10 in 5 steps adds 2.
    AxisStep(const ZrAxis5 &axis, double low, double high, int count)
        : ratio(axis.isLog && low > 0 && high > 0 ? std::pow(high / low, 1.0 / count) : 0.0),
          difference((high - low) / count)
    { }
    double next(double value) const { return ratio > 0 ? value * ratio : value + difference; }

private:
    double ratio;
    double difference;
};
} // namespace

// Returns whether anything was recomputed. On the early ways out axisFlag keeps the caller's
// value; a full run clears it and sets it again if a function has complex components or an
// expanded modulus.
bool ZrGraphWidget::runRecalculation(ZrConstantSet *set, bool *axisFlag)
{
    if (!functionsChanged && !overlaysChanged && !layoutChanged && !optionsChanged) {
        // A drag or a key step moved only marked points.
        if (!markedPoints.moved)
            return false;
        markedPoints.recalculateAll(this, set);
        return true;
    }
    ++recalculationCount;
    *axisFlag = false;
    // The boundary functions go before the loop, so that it runs over the user's functions and new
    // boundaries can be built from the current axis ranges.
    removeBoundaryFunctions();
    for (ZrFunction5 &function : functions) {
        function.options.constants = set;
        function.recalculate();
        const int kind = function.components.kind();
        if (kind == KindComplex || kind == KindComplexPolar || function.modulusExpanded)
            *axisFlag = true;
    }
    const bool planeHasAxes = plane.xAxis && plane.yAxis;
    // Boundaries are needed only when there is an inequality to shade, and their texts need both
    // axes. The test of the last function keeps a second set from being appended.
    if (inequalityCount() > 0 && planeHasAxes
        && (functions.empty() || !functions.back().isBoundary)) {
        ZrFunction5 boundary(&plane);
        boundary.options.constants = set;
        boundary.isBoundary = true;
        boundary.options.visible = true;
        boundary.options.showFirstDerivative = boundary.options.showSecondDerivative = false;
        const double xLow = plane.xMin(), xHigh = plane.xAxis->rangeMax;
        const double yLow = plane.yAxis->rangeMin, yHigh = plane.yAxis->rangeMax;
        // For an x range from -10 to 10 the limits are -9.9998 and 9.99986, so these lines cross
        // the curves within the visible range.
        const QString texts[boundaryCount] = {
            QStringLiteral("x>%1").arg(formatPlainNumber(xLow + leftMargin)),
            QStringLiteral("x<%1").arg(formatPlainNumber(xHigh - rightMargin)),
            QStringLiteral("y>%1").arg(formatPlainNumber(yLow + bottomMargin)),
            QStringLiteral("y<%1").arg(formatPlainNumber(yHigh - topMargin)),
        };
        for (const QString &text : texts) {
            boundary.options.text = text;
            functions.push_back(boundary);
        }
        // The user's functions were compiled and recalculated above.
        for (size_t k = functions.size(); k-- > functions.size() - boundaryCount;) {
            // Only the appended entries are handled, from the end backwards: with three user
            // functions and four boundaries, k runs 6, 5, 4, 3.
            functions[k].compile();
            functions[k].recalculate();
        }
    }
    // Runs after the boundaries are compiled and recalculated, because their crossings with the
    // curves become polygon corners.
    computeIntersections();
    if (inequalityCount() < 1) {
        regionOutlines.clear();
    } else if (options.frOnly && inequalityCount() > boundaryCount + 1) {
        // A region of two or more of the user's inequalities: a curve that
        // is no inequality never changes the side one shades.
        if (!(options.frSolid && onlyBasicRelations() && shadeFeasibleRegion()))
            dotFeasibleRegion();
    } else {
        shadeInequalities(!options.frAgree);
    }
    // The inequality tests leave a function's second program current.
    for (ZrFunction5 &function : functions)
        function.selectPiece(0, true);
    buildJoinMarks();
    // The overlay lists recalculate here: tangent lines, marked points,
    // tables of values, integrals.
    tangentLines.recalculateAll(this, set);
    markedPoints.recalculateAll(this, set);
    tables.recalculateAll(this, set);
    integrals.recalculateAll(this, set);
    SetAllChange(false);
    return true;
}

// Gives each valid inequality its own shading, of the side that fails it when shadeRejected is set
// and of the side that meets it otherwise. Each function falls back to dots separately, so one
// failed trace does not affect the others.
void ZrGraphWidget::shadeInequalities(bool shadeRejected)
{
    regionOutlines.clear();
    const bool solid = options.frSolid && onlyBasicRelations();
    for (int i = 0; i < int(functions.size()); ++i) {
        const ZrFunction5 &function = functions[size_t(i)];
        // Equations shade nothing.
        if (!function.valid || function.isBoundary || function.relation == OpEquals)
            continue;
        if (solid && shadeHalfPlane(i, shadeRejected))
            continue;
        // A trace can fail after some polygons of this function were already stored. They are
        // dropped here, or the dots would lie on top of them.
        regionOutlines.erase(std::remove_if(regionOutlines.begin(), regionOutlines.end(),
                                 [i](const ZrRegionOutline &r) { return r.functionIndex == i; }),
            regionOutlines.end());
        dotHalfPlane(i, shadeRejected);
    }
}

// Marks the crossings that may be corners of function i's region, then traces them. Only the
// records of i and of the boundaries are considered, since the region's edge runs along these
// curves.
bool ZrGraphWidget::shadeHalfPlane(int i, bool shadeRejected)
{
    const bool sense = !shadeRejected;
    // Tracing steps to the neighbouring record in a list, so the records must be in order along
    // the curve first.
    for (ZrFunction5 &function : functions)
        function.sortIntersectionsFor(i);
    for (int j = 0; j < int(functions.size()); ++j) {
        ZrFunction5 &holder = functions[size_t(j)];
        if (j != i && !holder.isBoundary)
            continue;
        for (ZrPointOfInterest &record : holder.intersections) {
            const int second = record.secondFunctionIndex;
            // A corner must lie in the wanted region, and both curves that meet there must be
            // inequalities, as an equation bounds nothing.
            record.openMark = record.boundaryCount != 0
                && satisfiesBoundedInequality(
                    record.point.x, record.point.y, i, record.functionIndex, second, sense)
                && holder.relation != OpEquals && second >= 0 && size_t(second) < functions.size()
                && functions[size_t(second)].relation != OpEquals;
        }
    }
    return tracePolygons(i, sense, false);
}

// Like shadeHalfPlane, but for the region common to all inequalities: each function's records can
// be corners, and the point must satisfy every inequality. A false result lets the caller switch
// to dots, which first clear what was traced.
bool ZrGraphWidget::shadeFeasibleRegion()
{
    for (ZrFunction5 &function : functions)
        function.sortIntersections();
    for (ZrFunction5 &holder : functions) {
        for (ZrPointOfInterest &record : holder.intersections) {
            const int second = record.secondFunctionIndex;
            record.openMark = satisfiesAllInequalities(record.point.x, record.point.y)
                && holder.relation != OpEquals && second >= 0 && size_t(second) < functions.size()
                && functions[size_t(second)].relation != OpEquals;
        }
    }
    regionOutlines.clear();
    return tracePolygons(-1, true, true);
}

bool ZrGraphWidget::tracePointHolds(
    ZrVector point, int shadedFunction, const ZrPointOfInterest &record, bool sense, bool feasible)
{
    if (feasible)
        return satisfiesAllInequalities(point.x, point.y);
    return satisfiesBoundedInequality(
        point.x, point.y, shadedFunction, record.functionIndex, record.secondFunctionIndex, sense);
}

// Starts a polygon at an open record until none is left. With no open record at the outset it
// returns true without adding an outline. False means that a trace broke off or the bound on
// polygons was reached.
bool ZrGraphWidget::tracePolygons(int shadedFunction, bool sense, bool feasible)
{
    long records = 0;
    for (const ZrFunction5 &function : functions)
        records += long(function.intersections.size());
    // Each polygon clears at least the open mark of its start, so there are
    // at most as many polygons as records.
    for (long polygon = 0; polygon <= records; ++polygon) {
        int startFunction = -1, startRecord = -1;
        // The scan does not stop at the first match, so the last open record in the list order
        // becomes the start.
        for (int f = 0; f < int(functions.size()); ++f) {
            const std::vector<ZrPointOfInterest> &list = functions[size_t(f)].intersections;
            for (int c = 0; c < int(list.size()); ++c) {
                if (list[size_t(c)].openMark) {
                    startFunction = f;
                    startRecord = c;
                }
            }
        }
        if (startFunction < 0)
            return true;
        // Each polygon gets a fresh allowance of steps, which ends a walk that would circle
        // without meeting its start.
        long stepsLeft = records;
        if (!traceOnePolygon(
                startFunction, startRecord, shadedFunction, sense, feasible, stepsLeft))
            return false;
    }
    return false;
}

// Walks from crossing to crossing until it is back at the start. Two curves that cross each hold a
// record with the same index, and the walk uses that pair to change curves at a corner. The
// outline is stored only once it closes; on any failure it is discarded, though marks already
// cleared stay cleared.
bool ZrGraphWidget::traceOnePolygon(int startFunction, int startRecord, int shadedFunction,
    bool sense, bool feasible, long &stepsLeft)
{
    const int closing = functions[size_t(startFunction)].intersections[size_t(startRecord)].index;
    ZrRegionOutline outline(-1, ZrRegionOutline::Polygon);
    int f = startFunction, c = startRecord;
    // The sample number of a crossing along its curve is kept in a different field for each of the
    // two ways of sorting.
    auto position = [feasible](const ZrPointOfInterest &r) {
        return feasible ? int(r.sampleIndex) : int(r.orderValue);
    };
    while (stepsLeft-- > 0) {
        ZrFunction5 &holder = functions[size_t(f)];
        std::vector<ZrPointOfInterest> &list = holder.intersections;
        const ZrPointOfInterest &record = list[size_t(c)];
        outline.points.push_back(record.point);

        // The next vertex along f: forward when the sample just after the
        // crossing lies in the region, else backward.
        const std::vector<ZrSample> *run = currentRun(holder);
        const int at = position(record);
        // A neighbour qualifies if it is still open or is the start, whose mark is cleared in the
        // first step and which must remain reachable to close the polygon. The sample next to the
        // current crossing must also lie in the region, or the walk would leave it.
        auto usable = [&](int k, int sample) {
            if (k < 0 || size_t(k) >= list.size())
                return false;
            const ZrPointOfInterest &candidate = list[size_t(k)];
            if (!candidate.openMark && candidate.index != closing)
                return false;
            if (!run || sample < 0 || size_t(sample) >= run->size())
                return false;
            return tracePointHolds(
                (*run)[size_t(sample)].point, shadedFunction, record, sense, feasible);
        };
        int next = -1;
        // For a crossing at sample 40, going forward tests sample 41 and going backward tests
        // sample 39. Forward wins if both qualify.
        if (usable(c + 1, at + 1))
            next = c + 1;
        else if (usable(c - 1, at - 1))
            next = c - 1;
        if (next < 0)
            return false;

        const int overlay = record.index;
        const int second = record.secondFunctionIndex;
        // Both records of this crossing are closed, so that neither can start another polygon or
        // be chosen again as a corner.
        list[size_t(c)].openMark = 0;
        if (second >= 0 && size_t(second) < functions.size()) {
            for (ZrPointOfInterest &partner : functions[size_t(second)].intersections) {
                if (partner.index == overlay)
                    partner.openMark = 0;
            }
        }

        const ZrPointOfInterest &vertex = list[size_t(next)];
        // The walk goes on along the other curve that meets at the new corner. It needs that
        // curve's own record of the crossing, found by the shared index.
        const int g = vertex.secondFunctionIndex;
        if (g < 0 || size_t(g) >= functions.size())
            return false;
        const std::vector<ZrPointOfInterest> &other = functions[size_t(g)].intersections;
        int found = -1;
        for (int k = 0; k < int(other.size()); ++k) {
            if (other[size_t(k)].index == vertex.index)
                found = k;
        }
        if (found < 0)
            return false;

        // The curve between the two crossings.
        const int from = position(list[size_t(c)]), to = position(vertex);
        if (run) {
            // Despite their names, low is where the walk starts and high where it ends: from 44 to
            // 40 the step is -1. Clamping both ends keeps their order, so the loop does reach
            // high, and an empty run is skipped by the test on last.
            const int last = int(run->size()) - 1;
            const int step = from <= to ? 1 : -1;
            const int low = std::clamp(from, 0, std::max(last, 0));
            const int high = std::clamp(to, 0, std::max(last, 0));
            for (int k = low; last >= 0; k += step) {
                const ZrSample &sample = (*run)[size_t(k)];
                // Samples without a value are left out, and the outline joins their neighbours
                // with a straight line.
                if (sample.valid)
                    outline.points.push_back(sample.point);
                if (k == high)
                    break;
            }
        }

        f = g;
        c = found;
        // The outline's function index is set as it is stored; -1 marks the feasible region, which
        // paintRegions fills with the common brush.
        if (other[size_t(found)].index == closing) {
            outline.functionIndex = shadedFunction;
            regionOutlines.push_back(std::move(outline));
            return true;
        }
    }
    return false;
}

bool ZrGraphWidget::dotHalfPlane(int i, bool shadeRejected)
{
    dotGrid(i, false, shadeRejected);
    return true;
}

void ZrGraphWidget::dotFeasibleRegion()
{
    regionOutlines.clear();
    dotGrid(-1, true, false);
}

// Tests a grid of points over the plane and stores those in the region as one record of dots. A
// functionIndex of -1 goes with feasible, where the point must meet all inequalities and
// shadeRejected has no effect.
void ZrGraphWidget::dotGrid(int functionIndex, bool feasible, bool shadeRejected)
{
    if (!plane.xAxis || !plane.yAxis)
        return;
    const double w = plane.rightPixel() - plane.leftPixel();
    const double h = plane.bottomPixel() - plane.topPixel();
    // A plane without width or height gets no dots.
    if (!(w > 0) || !(h > 0))
        return;
    const int divisions = std::max(1, int(options.frDivisions));
    // The longer side gets n steps and the other its share, so cells are about square. With 600 by
    // 300 pixels and 50 divisions, columns are 50 and rows 25. The feasible region also keeps
    // columns at least 5 pixels apart.
    const int n = std::max(1, truncatedToInt(std::min(feasible ? w / 5 : w, double(divisions))));
    const double a = w / h;
    int columns = n, rows = n;
    if (a >= 1)
        rows = truncatedToInt(n / a);
    else
        columns = truncatedToInt(n * a);
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    // In that example a single inequality gets radius 6, so squares of 12 fill the 12 pixel
    // spacing. The feasible region gets 4.8, which leaves gaps between dots.
    regionDotRadius = w / ((feasible ? 2.5 : 2.0) * columns);

    const double xLow = plane.xMin(), xHigh = plane.xAxis->rangeMax;
    const double yLow = plane.yAxis->rangeMin, yHigh = plane.yAxis->rangeMax;
    // The dots are spaced evenly on the page: a step adds to a value on a
    // linear axis and multiplies it on a logarithmic one.
    const AxisStep xStep(*plane.xAxis, xLow, xHigh, columns);
    const AxisStep yStep(*plane.yAxis, yLow, yHigh, rows);
    ZrRegionOutline outline(functionIndex, ZrRegionOutline::Dots);
    ZrFunction5 *function = nullptr;
    if (!feasible) {
        if (functionIndex < 0 || size_t(functionIndex) >= functions.size())
            return;
        function = &functions[size_t(functionIndex)];
        // Without a function no point passes the test below, and an empty record is stored.
        if (!function->valid || function->relation == OpEquals)
            function = nullptr;
    }
    // Far from 0, x + dx can equal x: each sweep takes at most one step more
    // than its count. A column's dots share its x axis's point. Only every
    // stride-th column and row is tested.
    const ZrPlanePixels pixels(plane);
    auto sweep = [&](int stride) {
        outline.points.clear();
        double x = xLow;
        for (int column = 0; column <= columns && x < xHigh; ++column, x = xStep.next(x)) {
            // The values still advance on skipped columns and rows, so a thinned grid uses points
            // of the full grid and does not shift.
            if (column % stride != 0)
                continue;
            const ZrVector onX = pixels.xPoint(x);
            double y = yLow;
            for (int row = 0; row <= rows && y < yHigh; ++row, y = yStep.next(y)) {
                if (row % stride != 0)
                    continue;
                bool dot;
                if (feasible)
                    dot = satisfiesAllInequalities(x, y);
                else
                    dot = function
                        && function->satisfiesInequality(ZrVector(x, y), true) != shadeRejected;
                if (dot)
                    outline.points.push_back(pixels.pixel(onX, pixels.yPoint(y)));
            }
        }
    };
    sweep(1);
    // A record at the paint limit would not be painted: the grid is thinned
    // to every stride-th point, each dot as much larger, until it is below.
    const size_t limit = size_t(ZrRegionOutline::paintLimit);
    if (outline.points.size() >= limit) {
        // A stride of s keeps about one point in s * s. For 40000 points and a limit of 10000,
        // sqrt(40000 / 9000) is about 2.1, so the stride is 3 and some 4400 remain. The estimate
        // aims at 90 percent of the limit, and the loop widens the stride if that is still too
        // many.
        int stride = std::max(
            2, int(std::ceil(std::sqrt(double(outline.points.size()) / (0.9 * double(limit))))));
        for (sweep(stride); outline.points.size() >= limit; sweep(stride))
            ++stride;
        // paintRegions multiplies the dot radius by this, which makes up for the wider spacing.
        outline.dotStride = stride;
    }
    regionOutlines.push_back(std::move(outline));
}
