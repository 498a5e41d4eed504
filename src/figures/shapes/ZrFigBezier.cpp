/*
 * Draws and creates a single cubic curve from four control points, reusing the painting and style
 * record of the smooth line. Each creation click moves the point of the current step and gives the
 * later points provisional places, so a complete segment exists from the first click on. The curve
 * is rebuilt from the points by recompute, both after a click and on each draw.
 */
#include "ZrFigBezier.h"

#include "ZrShapeRecord.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

namespace {
constexpr int pointTotal = 4;
constexpr int clicks = 4;
constexpr int renderConstruction = 1;
} // namespace

ZrFigBezier::ZrFigBezier()
{
    setUp(pointTotal, ToolBezierCurve, QStringLiteral("Bezier"));
    // The record carries the arrow and line fields of the smoothed layout.
    curveData()->smoothing = true;
}

ZrFigBezier &ZrFigBezier::operator=(const ZrFigBezier &other)
{
    return assign(other);
}

ZrFigBezier &ZrFigBezier::assign(const ZrFigBezier &other)
{
    ZrFigSmoothLine::assign(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigBezier::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigBezier>>(this);
}

void ZrFigBezier::recompute()
{
    // Clearing first leaves an empty curve when there are fewer than four points, instead of the
    // previous segment.
    curve.clear();
    if (points.count() >= pointTotal)
        curve.setSegment(points.mappedPoint(0), points.mappedPoint(1), points.mappedPoint(2),
            points.mappedPoint(3));
    rebuildPaths();
    needsUpdate = false;
}

void ZrFigBezier::drawHandleLines(QPainter *painter)
{
    if (points.count() < pointTotal)
        return;
    painter->setPen(QPen(workingLineColor));
    // Each end is joined to its own handle, 0 to 2 and 1 to 3, because the ends come before the
    // handles in the point order.
    painter->drawLine(points.point(0), points.point(2));
    painter->drawLine(points.point(1), points.point(3));
}

void ZrFigBezier::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || !curveData())
        return;
    recompute();
    if (renderMode == renderConstruction)
        drawHandleLines(painter);
    paintCurve(painter, pen, brush, 1);
}

void ZrFigBezier::drawControlPoints(QPainter *painter, double zoom)
{
    ZrFigure::drawControlPoints(painter, zoom);
    if (painter && showControlPoints)
        drawHandleLines(painter);
}

void ZrFigBezier::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    // The base class is called even for a null candidate; past this check the step is a valid
    // index and all four points exist.
    if (!candidate || creationStep < 0 || creationStep >= points.count()
        || points.count() < pointTotal)
        return;
    const ZrVector p = candidate->position;
    points.editPoint(creationStep)->position = p;
    if (creationStep == 0) {
        // All later points collapse onto the click, so the segment has no length until the second
        // point moves.
        for (int i = 1; i < pointTotal; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == 1) {
        // Each handle sits on the opposite end, which keeps all four points on the chord and the
        // curve straight.
        points.editPoint(2)->position = points.at(1)->position;
        points.editPoint(3)->position = points.at(0)->position;
    } else if (creationStep == 2) {
        const ZrVector a = points.at(0)->position;
        const ZrVector b = points.at(1)->position;
        // With ends at (0, 0) and (100, 40) the end handle waits at (50, 20) until the fourth
        // click places it.
        points.editPoint(3)->position = ZrVector((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigBezier::nextCreationStep()
{
    ++creationStep;
    if (creationStep < clicks)
        return false;
    needsUpdate = true;
    recompute();
    // The step has just reached 4, which is no point index; setting it back to 3 keeps it on the
    // last point.
    creationStep = clicks - 1;
    pointCount = pointTotal;
    return true;
}

bool ZrFigBezier::readV5(QDataStream &stream)
{
    // The qualified call goes straight to ZrFigure's reader, passing over any reader of the smooth
    // line; the other two versions do the same.
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigBezier::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigBezier::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
