/*
 * Keeps a segment whose start is P0, whose direction comes from P1 and whose visible end is P2.
 * Drawing, label values, rectangles and `segment` use P0 and P2; P1 matters only while points are
 * placed or dragged. Both of those paths restore the rule that P2 lies on the line through P0 and
 * P1, then call `recompute` to rebuild `segment`. Code that moves P0 or P1 in another way has to
 * restore that rule itself, because `recompute` does not check it.
 */
#include "ZrFigLineRay.h"

#include "GADMath.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int toolRay = 3;
const QColor endPointColour(255, 200, 0);
constexpr double zeroDirection = 1e-8;
} // namespace

ZrFigLineRay::ZrFigLineRay()
{
    pointCount = 3;
    points.resize(3);
    typeCode = toolRay;
}

ZrFigLineRay &ZrFigLineRay::operator=(const ZrFigLineRay &other)
{
    ZrFigure::operator=(other);
    return *this;
}

QColor ZrFigLineRay::controlPointColor(int index)
{
    return index == 2 ? endPointColour : ZrFigLine::controlPointColor(index);
}

void ZrFigLineRay::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    recompute();
    drawSegment(painter, pen, brush, points.point(0), points.point(2), points.mappedPoint(0),
        points.mappedPoint(2));
}

std::unique_ptr<ZrUndoRec> ZrFigLineRay::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigLineRay>>(this);
}

QString ZrFigLineRay::variableValue(const QString &name)
{
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(2);
    // The middle is halfway to P2, not to P1, which may lie anywhere along the line.
    const ZrVector half = b - a;
    return segmentVariable(name, a, b, a + ZrVector(half.x / 2, half.y / 2), GADMath::norm(b - a));
}

QRect ZrFigLineRay::partRect(int part)
{
    if (part == 0)
        return spannedRect(points.point(0), points.point(2));
    if (part == 1)
        return spannedRect(points.at(0)->position, points.at(2)->position);
    return QRect(0, 0, 0, 0);
}

void ZrFigLineRay::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index > 2 || points.count() < 3)
        return;
    // A refused move leaves here, before this method edits a point or attaches anything.
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // The end and the length are read before the edits below; once P0 has moved, the old length
    // could no longer be measured.
    const ZrVector oldEnd = points.at(2)->position;
    const double reach = GADMath::norm(oldEnd - points.at(0)->position);
    if (index == 2) {
        const GADLine direction(points.at(0)->position, points.at(1)->position);
        // With P0 (0, 0) and P1 (4, 0), a candidate at (3, 2) puts P2 on its foot (3, 0).
        points.editPoint(2)->position = direction.project(candidate.position, nullptr, true);
    } else {
        points.editPoint(index)->position = candidate.position;
        const ZrVector start = points.at(0)->position;
        ZrVector u = points.at(1)->position - start;
        // P0 and P1 on the same spot give no direction, and a zero vector cannot be stretched to a
        // length, so the ray turns to positive x.
        if (qAbs(u.x) <= zeroDirection && qAbs(u.y) <= zeroDirection)
            u.x = 0.1;
        u.setLength(reach);
        const ZrVector ahead = start + u;
        const ZrVector behind = start - u;
        // P2 may lie behind P0, and the drag must not flip it over. With P0 (0, 0), old end (-5,
        // 0) and P1 dragged to (3, 4), the choices are (3, 4) and (-3, -4); the second is nearer
        // and is kept. A tie goes ahead.
        points.editPoint(2)->position
            = GADMath::norm(behind - oldEnd) < GADMath::norm(ahead - oldEnd) ? behind : ahead;
    }
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigLineRay::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < 3)
        return;
    const ZrVector q = candidate->position;
    switch (creationStep) {
    case 0:
        // All three points start on the first click, so P1 and P2 have defined positions before
        // their own steps.
        for (int i = 0; i < 3; ++i)
            points.editPoint(i)->position = q;
        break;
    case 1:
        points.editPoint(1)->position = q;
        // P2 follows P1 here, so the segment being drawn reaches the pointer.
        points.editPoint(2)->position = q;
        break;
    case 2: {
        const GADLine direction(points.at(0)->position, points.at(1)->position);
        points.editPoint(2)->position = direction.project(q, nullptr, true);
        break;
    }
    default:
        return;
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigLineRay::nextCreationStep()
{
    // The step advances on each call, and the call that finds 2 completes the figure.
    const int before = creationStep++;
    if (before != 2)
        return false;
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigLineRay::recompute()
{
    if (points.count() < 3)
        return;
    segment.set(points.mappedPoint(0), points.mappedPoint(2));
    segment.update();
    needsUpdate = false;
}

ZrVector ZrFigLineRay::pagePoint(int index)
{
    if (points.count() < 3)
        return ZrVector();
    // P0 is paired with P1, while P1 and P2 are both paired with P0.
    return index == 0 ? points.at(1)->position : points.at(0)->position;
}
