/*
 * Keeps a four-cornered figure's stored control points and the rectangle derived from them in
 * step. Edits write the stored positions, and `recompute` then maps them and rebuilds corners,
 * sides, axes and edges together. Hit tests, bounds and edge samples read only that derived
 * rectangle, so they are right only after a `recompute`. A figure is created in two presses, the
 * second fixing the corner opposite the first. The variant that does not rotate keeps a filled
 * rectangle beside the plain one and answers a turn by shifting as a whole.
 */
#include "ZrFigRectBase.h"

#include "ZrEnvironment.h"
#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int sampleCountCap = 9999;
constexpr double smallestScale = 0.05;
constexpr double radiansPerDegree = 3.141592654 / 180.0;
// The creation steps of a frame: the first press, then the opposite corner.
constexpr int firstCornerStep = 0;
// Step 1 is not used: `nextCreationStep` goes from 0 straight to 2.
constexpr int oppositeCornerStep = 2;
constexpr int completeStep = 3;
} // namespace

ZrFigRectBase::ZrFigRectBase()
{
    shape = &frameShape;
}

ZrFigRectBase &ZrFigRectBase::operator=(const ZrFigRectBase &other)
{
    // Only the base state is assigned here, not `frameShape`.
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRectBase &ZrFigRectBase::assign(const ZrFigRectBase &other)
{
    // `copyFrom` is virtual, so a subclass's deeper copy runs here: a group makes new copies of
    // its children, where its `operator=` shares their pointers.
    copyFrom(&other);
    return *this;
}

// Takes the corners as they are, without squaring them. The sides both start at corner 0, while
// the edges run round the outline, so edge4 points against side2. Corners (0,0), (40,0), (40,30),
// (0,30) give side1 (40,0) and side2 (0,30), but edge4 runs from (0,30) back to (0,0).
void ZrFigRectBase::setFrameExactly(GADRectangle &frame, const ZrVector (&c)[4])
{
    frame.corner0 = c[0];
    frame.corner1 = c[1];
    frame.corner2 = c[2];
    frame.corner3 = c[3];
    frame.side1 = c[1] - c[0];
    frame.side2 = c[3] - c[0];
    frame.axis1 = frame.side1;
    frame.axis1.normalize();
    frame.axis2 = frame.side2;
    frame.axis2.normalize();
    frame.edge1 = GADLine(c[0], c[1]);
    frame.edge2 = GADLine(c[1], c[2]);
    frame.edge3 = GADLine(c[2], c[3]);
    frame.edge4 = GADLine(c[3], c[0]);
}

void ZrFigRectBase::mappedCorners(ZrVector (&corners)[4]) const
{
    // A figure still short of four points gets default vectors for the missing ones.
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = i < points.count() ? points.mappedPoint(i) : ZrVector();
}

void ZrFigRectBase::drawFrameOutline(QPainter *painter, const QPen &pen)
{
    painter->setPen(pen);
    QPolygonF outline;
    // One step more than there are corners: the modulo brings back corner 0 and closes the
    // polyline.
    for (int i = 0; i <= cornerCount; ++i)
        outline << points.point(i % cornerCount);
    painter->drawPolyline(outline);
}

std::unique_ptr<ZrUndoRec> ZrFigRectBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRectBase>>(this);
}

// Writes the point at parameter `start` of one edge, numbered from 1, into the next free slot. A
// full list or an unknown edge leaves list and count untouched.
void ZrFigRectBase::samplePoint(
    QPoint *list, double start, double, bool, int edge, int *count, int capacity)
{
    if (!list || !count || *count < 0 || *count >= capacity || edge < 1 || edge > cornerCount)
        return;
    const GADLine *edges[]
        = {&frameShape.edge1, &frameShape.edge2, &frameShape.edge3, &frameShape.edge4};
    ZrAttachmentTarget target;
    target.parameter = start;
    const ZrVector p = edges[edge - 1]->pointAt(target);
    list[*count] = QPoint(truncatedToInt(p.x), truncatedToInt(p.y));
    // The count stops at 9999, so with a larger capacity further samples overwrite slot 9999.
    if (*count < sampleCountCap)
        ++*count;
}

std::unique_ptr<GADBase> ZrFigRectBase::newGadShape()
{
    auto copy = std::make_unique<GADRectangle>();
    copy->copyGeometry(frameShape);
    return copy;
}

QRect ZrFigRectBase::partRect(int part)
{
    if (part == 0) {
        // The reset is stored in the control points, so it outlasts this call, and their positions
        // are updated to match.
        if (points.scale < smallestScale) {
            points.scale = 1.0;
            points.updatePositions();
        }
        return frameShape.boundingRect(points.scale);
    }
    if (part == 1)
        return frameShape.boundingRect(1.0);
    return QRect();
}

bool ZrFigRectBase::distanceTest(ZrVector pos, double tolerance)
{
    return frameShape.isNear(pos, tolerance);
}

void ZrFigRectBase::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    // A user's move can be refused here before anything changes; the solver's moves skip both this
    // check and the attaching at the end.
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    ZrVector corners[4];
    // Stored positions, not mapped ones: they are written back below, and `recompute` applies the
    // mapping afterwards.
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = points.at(i)->position;
    GADRectangle moved;
    setFrameExactly(moved, corners);
    // The solver puts the corner on its position next: a corner it moves
    // goes there whatever keys are held, or the frame would bend.
    if (isShiftDown() && !bySolver)
        moved.moveCornerKeepingAspect(index, candidate.position.x, candidate.position.y);
    else
        moved.moveCorner(index, candidate.position.x, candidate.position.y);
    const ZrVector after[4] = {moved.corner0, moved.corner1, moved.corner2, moved.corner3};
    for (int i = 0; i < cornerCount; ++i)
        points.editPoint(i)->position = after[i];
    needsUpdate = true;
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigRectBase::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < cornerCount)
        return;
    const ZrVector p = candidate->position;
    if (creationStep == firstCornerStep) {
        // All four corners start on the press, so the frame has no extent until the opposite
        // corner is placed.
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == oppositeCornerStep) {
        const ZrVector a = points.at(0)->position;
        ZrVector c = p;
        // Shift makes a square from the shorter distance, keeping the direction of each axis. From
        // a = (10,10) to p = (50,-20), dx is 40 and dy -30, so side is 30 and c becomes (40,-20).
        if (isShiftDown()) {
            const double dx = p.x - a.x;
            const double dy = p.y - a.y;
            const double side = qMin(std::abs(dx), std::abs(dy));
            c = ZrVector(a.x + (dx < 0 ? -side : side), a.y + (dy < 0 ? -side : side));
        }
        // Corners 1 and 3 each share one coordinate with a and one with c, which keeps the new
        // frame parallel to the axes.
        points.editPoint(1)->position = ZrVector(c.x, a.y);
        points.editPoint(2)->position = c;
        points.editPoint(3)->position = ZrVector(a.x, c.y);
    }
    needsUpdate = true;
    recompute();
}

// Returns true once no further press is needed; calling it again after that changes nothing.
bool ZrFigRectBase::nextCreationStep()
{
    if (creationStep == firstCornerStep) {
        creationStep = oppositeCornerStep;
        return false;
    }
    if (creationStep == oppositeCornerStep)
        creationStep = completeStep;
    return true;
}

void ZrFigRectBase::recompute()
{
    ZrVector corners[4];
    mappedCorners(corners);
    setFrameExactly(frameShape, corners);
    needsUpdate = false;
}

int ZrFigRectBase::shapeCount()
{
    return cornerCount;
}

ZrFigSquareBase &ZrFigSquareBase::operator=(const ZrFigSquareBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigSquareBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigSquareBase>>(this);
}

ZrFigSquareBase &ZrFigSquareBase::assign(const ZrFigSquareBase &other)
{
    copyFrom(&other);
    return *this;
}

ZrFigNoRotateRectBase::ZrFigNoRotateRectBase()
{
    // The filled rectangle replaces `frameShape` as the figure's shape.
    shape = &filledFrame;
    snapLevelLimit = 1;
}

ZrFigNoRotateRectBase &ZrFigNoRotateRectBase::operator=(const ZrFigNoRotateRectBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigNoRotateRectBase &ZrFigNoRotateRectBase::assign(const ZrFigNoRotateRectBase &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigNoRotateRectBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigNoRotateRectBase>>(this);
}

std::unique_ptr<GADBase> ZrFigNoRotateRectBase::newGadShape()
{
    auto copy = std::make_unique<GADFilledRect>();
    copy->copyGeometry(filledFrame);
    return copy;
}

// Turns only the midpoint of the diagonal from corner 0 to corner 2 about `centre`, then shifts
// every point by the same offset, so the frame keeps its orientation. With centre (0,0), midpoint
// (10,0) and 180 degrees, everything moves by (-20,0). The derived rectangles stay as they were
// until the next `recompute`.
void ZrFigNoRotateRectBase::rotate(double angle, ZrVector centre, double, bool)
{
    if (points.count() < cornerCount)
        return;
    const ZrVector a = points.at(0)->position;
    const ZrVector c = points.at(2)->position;
    const ZrVector mid(a.x + (c.x - a.x) / 2, a.y + (c.y - a.y) / 2);
    const double r = angle * radiansPerDegree;
    ZrVector turned = mid - centre;
    turned.rotate(std::cos(r), std::sin(r));
    const ZrVector offset = centre + turned - mid;
    // The positions are written directly, so the dirty and changed flags are set by hand.
    for (ZrControlPoint &p : points.points) {
        p.position = p.position + offset;
        p.dirty = true;
    }
    points.changed = true;
    needsUpdate = true;
}

bool ZrFigNoRotateRectBase::distanceTest(ZrVector pos, double tolerance)
{
    return filledFrame.isNear(pos, tolerance);
}

void ZrFigNoRotateRectBase::recompute()
{
    ZrVector corners[4];
    mappedCorners(corners);
    // Both rectangles need the same corners: `distanceTest` here reads the filled one, while base
    // code such as `partRect` reads `frameShape`.
    setFrameExactly(filledFrame, corners);
    setFrameExactly(frameShape, corners);
    needsUpdate = false;
}

ZrVector ZrFigNoRotateRectBase::pagePoint(int index)
{
    // Corners are handed out in reverse: index 0 gives point 3, index 1 gives point 2.
    const int other = cornerCount - 1 - index;
    if (other < 0 || other >= points.count())
        return ZrVector();
    return points.at(other)->position;
}

bool ZrFigNoRotateRectBase::canTransform()
{
    return false;
}

bool ZrFigNoRotateRectBase::isRotatable() const
{
    return false;
}

// Built in a local frame from the stored, unmapped positions, so the figure's own rectangles are
// not touched.
QRect ZrFigNoRotateRectBase::paddedFrameRect()
{
    ZrVector corners[4];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = i < points.count() ? points.at(i)->position : ZrVector();
    GADRectangle frame;
    setFrameExactly(frame, corners);
    ZrLength width;
    width.unit = ZrLength::Point;
    width.defaultUnit = ZrLength::Point;
    // Half the line width is cut to a whole number: a parsed width of 3 pads by 1. Without a style
    // there is no padding.
    const double half = style ? truncatedToInt(width.parseValue(style->widthText) / 2) : 0;
    frame.inflate(half, half);
    return frame.boundingRect(1.0);
}
