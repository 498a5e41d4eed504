/*
 * Traces the curve on which two programs give the same y, by following sign changes of their
 * difference through a grid of cells. Each stroke starts in one cell, leaves through a crossed
 * edge and goes on in the neighbour until it meets a visited cell, the limit of the walk or a cell
 * with no exit. The methods pass the current cell, its corner values and its two crossings to each
 * other through the shared grid, so corner values must be loaded before crossings are sought.
 * Points go to the current sample list.
 */
#include "ZrFunction5.h"

#include "ZrImplicitGrid.h"

#include <cmath>
#include <memory>

namespace {
/// Corner values further apart than this straddle a pole, not the curve.
constexpr double poleDifference = 1000.0;

// Neighbouring cells share an edge under two names: the right edge of one is the left edge of the
// next. NoEdge maps to itself.
int oppositeEdge(int edge)
{
    switch (edge) {
    case ZrImplicitGrid::EdgeBottom:
        return ZrImplicitGrid::EdgeTop;
    case ZrImplicitGrid::EdgeTop:
        return ZrImplicitGrid::EdgeBottom;
    case ZrImplicitGrid::EdgeLeft:
        return ZrImplicitGrid::EdgeRight;
    case ZrImplicitGrid::EdgeRight:
        return ZrImplicitGrid::EdgeLeft;
    default:
        return ZrImplicitGrid::NoEdge;
    }
}
} // namespace

// Zero on the curve, with opposite signs on its two sides. The program is switched before each
// evaluation because evaluate takes only the point, and currentProgram is left set to program2
// rather than restored.
double ZrFunction5::relationDifference(double x, double y)
{
    currentProgram = &program;
    const double left = evaluate(x, y).y;
    currentProgram = &program2;
    return left - evaluate(x, y).y;
}

void ZrFunction5::sampleImplicit(double xLow, double xHigh, double yLow, double yHigh)
{
    startSampleList();
    auto grid = std::make_unique<ZrImplicitGrid>();
    // The helpers reach the grid through this pointer without a null check. The local unique_ptr
    // owns it, so the pointer is cleared again before the grid goes away.
    implicitGrid = grid.get();
    grid->reset();
    constexpr int n = ZrImplicitGrid::cellsPerSide;
    grid->xLow = xLow;
    grid->xHigh = xHigh;
    grid->yLow = yLow;
    grid->yHigh = yHigh;
    grid->cellWidth = (xHigh - xLow) / n;
    grid->cellHeight = (yHigh - yLow) / n;
    auto traceFrom = [this, &grid](int i, int j, int entry, bool reverse) {
        grid->cellI = i;
        grid->cellJ = j;
        traceContour(
            grid->xLow + i * grid->cellWidth, grid->yLow + j * grid->cellHeight, entry, reverse);
    };
    // Strokes that reach the border start there.
    for (int i = 0; i < n; ++i)
        traceFrom(i, 0, ZrImplicitGrid::EdgeBottom, false);
    for (int i = 0; i < n; ++i)
        traceFrom(i, n - 1, ZrImplicitGrid::EdgeTop, false);
    for (int j = 0; j < n; ++j)
        traceFrom(0, j, ZrImplicitGrid::EdgeLeft, false);
    for (int j = 0; j < n; ++j)
        traceFrom(n - 1, j, ZrImplicitGrid::EdgeRight, false);
    // Closed curves and strokes found inside: traced both ways from where
    // they were found.
    for (int j = 1; j <= n - 2; ++j) {
        for (int i = 1; i <= n - 2; ++i) {
            // A growing list is the only sign that the trace found a stroke, as traceContour
            // returns nothing.
            const size_t before = currentSamples->samples.size();
            traceFrom(i, j, ZrImplicitGrid::NoEdge, false);
            if (currentSamples->samples.size() != before) {
                // The first trace marked this cell visited, and cellCrossings would refuse it. The
                // cells beyond stay marked, so after a closed curve the second trace adds only the
                // start cell's two points.
                grid->setVisited(i, j, false);
                traceFrom(i, j, ZrImplicitGrid::NoEdge, true);
            }
        }
    }
    implicitGrid = nullptr;
}

// Expects grid.cellI and grid.cellJ to be set to the start cell, with x and y its lower left
// corner. With reverse the same two points are stored, but the walk goes on through edge1 instead
// of edge2.
void ZrFunction5::traceContour(double x, double y, int entryEdge, bool reverse)
{
    ZrImplicitGrid &grid = *implicitGrid;
    // A cell's far edges are its neighbours' near edges, computed alike, so
    // a corner has one value in every cell that shares it.
    auto farX = [&grid]() { return grid.xLow + (grid.cellI + 1) * grid.cellWidth; };
    auto farY = [&grid]() { return grid.yLow + (grid.cellJ + 1) * grid.cellHeight; };
    cellCornerValues(x, farX(), y, farY());
    // A stroke starts only at a crossing of the entry edge (any edge inside)
    // and leaves the cell again: the unset crossing is never a point.
    if (!cellCrossings(x, farX(), y, farY(), entryEdge) || grid.edge1 == ZrImplicitGrid::NoEdge
        || grid.edge2 == ZrImplicitGrid::NoEdge)
        return;
    auto append = [this](ZrVector point, quint16 marker) {
        ZrSample sample;
        sample.point = point;
        sample.marker = marker;
        currentSamples->samples.push_back(sample);
    };
    append(grid.point1, ContourStrokeStart);
    append(grid.point2, ContourPoint);
    const ZrVector start = grid.point1;
    // Moves the grid's current cell and returns the edge by which the new one is entered: leaving
    // (4, 7) by EdgeRight gives cell (5, 7) and EdgeLeft. farX and farY read the cell at each
    // call, so they follow the move.
    auto leave = [&grid](int edge) {
        switch (edge) {
        case ZrImplicitGrid::EdgeBottom:
            --grid.cellJ;
            break;
        case ZrImplicitGrid::EdgeTop:
            ++grid.cellJ;
            break;
        case ZrImplicitGrid::EdgeLeft:
            --grid.cellI;
            break;
        case ZrImplicitGrid::EdgeRight:
            ++grid.cellI;
            break;
        default:
            break;
        }
        return oppositeEdge(edge);
    };
    int entry = leave(reverse ? grid.edge1 : grid.edge2);
    constexpr int last = ZrImplicitGrid::cellsPerSide - 2;
    while (grid.cellI >= 0 && grid.cellI <= last && grid.cellJ >= 0 && grid.cellJ <= last
        && !grid.isVisited(grid.cellI, grid.cellJ)) {
        const double x0 = grid.xLow + grid.cellI * grid.cellWidth;
        const double y0 = grid.yLow + grid.cellJ * grid.cellHeight;
        cellCornerValues(x0, farX(), y0, farY());
        if (!cellCrossings(x0, farX(), y0, farY(), entry) || grid.edge2 == ZrImplicitGrid::NoEdge)
            break;
        append(grid.point2, ContourPoint);
        entry = leave(grid.edge2);
    }
    // A closed curve returns to the start cell through edge1, so its last exit is the first point.
    // A cell without an exit has reset point2, which keeps an open stroke from matching here.
    if (grid.point2.equals(start))
        append(grid.point2, ContourPoint);
}

void ZrFunction5::cellCornerValues(double x0, double x1, double y0, double y1)
{
    ZrImplicitGrid &grid = *implicitGrid;
    if (grid.isVisited(grid.cellI, grid.cellJ))
        return;
    // The corners of cell (i, j) are grid corners (i, j) to (i + 1, j + 1).
    auto corner = [this, &grid](int column, int row, double x, double y) {
        // Corners are stored column by column. One shared by four cells is evaluated once, which
        // saves running both programs again.
        const size_t at = size_t(column * ZrImplicitGrid::cornersPerSide + row);
        if (!grid.cornerKnown[at]) {
            grid.cornerValues[at] = relationDifference(x, y);
            grid.cornerKnown[at] = 1;
        }
        return grid.cornerValues[at];
    };
    grid.leftBottom = corner(grid.cellI, grid.cellJ, x0, y0);
    grid.leftTop = corner(grid.cellI, grid.cellJ + 1, x0, y1);
    grid.rightBottom = corner(grid.cellI + 1, grid.cellJ, x1, y0);
    grid.rightTop = corner(grid.cellI + 1, grid.cellJ + 1, x1, y1);
    // Zero counts as positive, so a corner exactly on the curve gives a crossing only towards a
    // negative neighbour.
    grid.leftBottomPositive = grid.leftBottom >= 0;
    grid.leftTopPositive = grid.leftTop >= 0;
    grid.rightBottomPositive = grid.rightBottom >= 0;
    grid.rightTopPositive = grid.rightTop >= 0;
}

// Puts the entry crossing in point1 and the exit in point2. Without an entry edge, the first
// crossing found serves as the entry. The result is true even if only one of them was found, so
// callers check the edges as well.
bool ZrFunction5::cellCrossings(double x0, double x1, double y0, double y1, int entryEdge)
{
    ZrImplicitGrid &grid = *implicitGrid;
    if (grid.isVisited(grid.cellI, grid.cellJ))
        return false;
    grid.point1 = grid.point2 = ZrVector(zrNotGivenValue, zrNotGivenValue);
    grid.edge1 = grid.edge2 = ZrImplicitGrid::NoEdge;
    bool haveFirst = false, haveSecond = false, haveHeld = false;
    ZrVector held;
    int heldEdge = ZrImplicitGrid::NoEdge;
    // Values 3 and -2 count as a crossing; 600 and -500 differ by 1100 and do not. A NaN corner
    // fails the comparison too, so its edges are never crossed.
    auto crossed = [](bool signA, bool signB, double a, double b) {
        return signA != signB && std::fabs(a - b) < poleDifference;
    };
    for (int edge = ZrImplicitGrid::EdgeBottom; edge <= ZrImplicitGrid::EdgeRight; ++edge) {
        ZrVector crossing;
        switch (edge) {
        case ZrImplicitGrid::EdgeBottom:
            if (!crossed(grid.leftBottomPositive, grid.rightBottomPositive, grid.leftBottom,
                    grid.rightBottom))
                continue;
            crossing = ZrVector(bisectCrossingX(x0, grid.leftBottom, x1, y0), y0);
            break;
        case ZrImplicitGrid::EdgeTop:
            if (!crossed(grid.leftTopPositive, grid.rightTopPositive, grid.leftTop, grid.rightTop))
                continue;
            crossing = ZrVector(bisectCrossingX(x0, grid.leftTop, x1, y1), y1);
            break;
        case ZrImplicitGrid::EdgeLeft:
            if (!crossed(
                    grid.leftBottomPositive, grid.leftTopPositive, grid.leftBottom, grid.leftTop))
                continue;
            crossing = ZrVector(x0, bisectCrossingY(y0, grid.leftBottom, y1, x0));
            break;
        default:
            if (!crossed(grid.rightBottomPositive, grid.rightTopPositive, grid.rightBottom,
                    grid.rightTop))
                continue;
            crossing = ZrVector(x1, bisectCrossingY(y0, grid.rightBottom, y1, x1));
            break;
        }
        if ((entryEdge == ZrImplicitGrid::NoEdge || entryEdge == edge) && !haveFirst) {
            grid.point1 = crossing;
            grid.edge1 = edge;
            haveFirst = true;
        } else if (haveFirst) {
            grid.point2 = crossing;
            grid.edge2 = edge;
            haveSecond = true;
        } else {
            // Crossings met before the entry edge wait here and take precedence as exit. With all
            // four edges crossed and entry by the second, the exit is the first, not the fourth.
            held = crossing;
            heldEdge = edge;
            haveHeld = true;
        }
    }
    if (haveHeld) {
        grid.point2 = held;
        grid.edge2 = heldEdge;
        haveSecond = true;
    }
    // Set even when nothing was crossed, so no cell is searched twice and a stroke coming round to
    // its own start ends.
    grid.setVisited(grid.cellI, grid.cellJ, true);
    return haveFirst || haveSecond;
}

// d0 is the difference at x0, and the other end must have the opposite sign. Six halvings leave
// 1/64 of the edge: for a crossing at 0.3 between 0 and 1 the result is 0.296875. Both cells on an
// edge pass the same ends in the same order, so they get the same point.
double ZrFunction5::bisectCrossingX(double x0, double d0, double x1, double y)
{
    double m = x0;
    for (int i = 0; i < 6; ++i) {
        m = (x0 + x1) / 2;
        const double d = relationDifference(m, y);
        if ((d >= 0) == (d0 >= 0)) {
            x0 = m;
            d0 = d;
        } else {
            x1 = m;
        }
    }
    return m;
}

// The same halving along a vertical edge, with x fixed and d0 belonging to y0.
double ZrFunction5::bisectCrossingY(double y0, double d0, double y1, double x)
{
    double m = y0;
    for (int i = 0; i < 6; ++i) {
        m = (y0 + y1) / 2;
        const double d = relationDifference(x, m);
        if ((d >= 0) == (d0 >= 0)) {
            y0 = m;
            d0 = d;
        } else {
            y1 = m;
        }
    }
    return m;
}
