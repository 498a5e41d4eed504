/*
 * Derives a segment from its midpoint, control point 0, and one end, control point 1. The far end
 * is never stored: each method mirrors it from the positions it works with. Painting passes on
 * page and mapped positions, while the label values and the shared `segment` use the mapped ones
 * alone. `recompute` leaves `segment` at its full length, and `updateDependents` then halves the
 * cached one.
 */
#include "ZrFigLineMid.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int toolLineMid = 2;
// Dependents are updated to this depth, as the figure base does.
constexpr int dependentUpdateDepth = 5;

// The far end 2 * mid - end.
ZrVector mirrored(ZrVector mid, ZrVector end)
{
    // Mid (3, 4) and end (5, 4) give (1, 4).
    return ZrVector(2 * mid.x - end.x, 2 * mid.y - end.y);
}
} // namespace

ZrFigLineMid::ZrFigLineMid()
{
    typeCode = toolLineMid;
}

ZrFigLineMid &ZrFigLineMid::operator=(const ZrFigLineMid &other)
{
    ZrFigure::operator=(other);
    return *this;
}

void ZrFigLineMid::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    recompute();
    const ZrVector end = points.point(1);
    const ZrVector mappedEnd = points.mappedPoint(1);
    drawSegment(painter, pen, brush, mirrored(points.point(0), end), end,
        mirrored(points.mappedPoint(0), mappedEnd), mappedEnd);
}

std::unique_ptr<ZrUndoRec> ZrFigLineMid::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigLineMid>>(this);
}

QString ZrFigLineMid::variableValue(const QString &name)
{
    const ZrVector mid = points.mappedPoint(0);
    const ZrVector end = points.mappedPoint(1);
    // The control points are only half the segment apart: mid (0, 0) and end (3, 4) are 5 apart,
    // so the length is 10.
    return segmentVariable(name, mirrored(mid, end), end, mid, 2 * GADMath::norm(end - mid));
}

void ZrFigLineMid::updateDependents(int depth)
{
    segment.update();
    // Must follow the update, so that a repeated call halves a fresh length and not one already
    // halved.
    segment.cachedLength /= 2;
    // The depth limit also ends the recursion when figures depend on each other in a ring.
    if (depth > dependentUpdateDepth || !factory)
        return;
    for (const ZrAttachment &held : std::as_const(dependents)) {
        if (ZrFigure *figure = factory->figureAt(held.dependentFigureId))
            figure->updateDependents(depth + 1);
    }
}

QRect ZrFigLineMid::partRect(int part)
{
    if (part == 0) {
        const ZrVector end = points.point(1);
        return spannedRect(mirrored(points.point(0), end), end);
    }
    if (part == 1) {
        const ZrVector end = points.at(1)->position;
        return spannedRect(mirrored(points.at(0)->position, end), end);
    }
    return QRect(0, 0, 0, 0);
}

void ZrFigLineMid::recompute()
{
    const ZrVector end = points.mappedPoint(1);
    // The mirrored end is the segment's start, and point 1 its stop.
    segment.set(mirrored(points.mappedPoint(0), end), end);
    segment.update();
    needsUpdate = false;
}
