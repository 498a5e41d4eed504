/*
 * Implements a rectangle at any angle that stores only three control points and works out its four
 * corners through `cornersFor` whenever they are needed. Painting takes the corners from the page
 * positions, while measurements, hit tests and intersection lines use the mapped points. Hit tests
 * and intersection lines read `frameShape`, so they call `recompute` first. During creation the
 * first click collapses all points onto one spot, and the next two open up the first side and then
 * the width.
 */
#include "ZrFigRectAngled.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrShapeRecord.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

namespace {
constexpr int definingPoints = 3;
constexpr int sidePointB = 1;
constexpr int widthPointT = 2;
constexpr double smallestScale = 0.05;
constexpr double markScale = 50.0;
// T counts as on the side C-D within this distance.
constexpr double onSideTolerance = 0.1;
// The creation steps: A, B, then T.
constexpr int firstStep = 0;
constexpr int sideStep = 1;
constexpr int widthStep = 2;

double distanceToSegment(ZrVector p, ZrVector a, ZrVector b)
{
    const ZrVector ab = b - a;
    const double length2 = GADMath::dot(ab, ab);
    // A segment of no length is a single point; the division below would be by zero.
    if (length2 == 0.0)
        return GADMath::norm(p - a);
    // Clamping keeps the nearest point between the ends. With a = (0,0), b = (4,0) and p = (6,0),
    // the raw factor 24 / 16 = 1.5 becomes 1 and the distance is 2.
    const double t = qBound(0.0, GADMath::dot(p - a, ab) / length2, 1.0);
    return GADMath::norm(p - (a + GADMath::scaled(ab, t)));
}
} // namespace

ZrFigRectAngled::ZrFigRectAngled()
{
    pointCount = definingPoints;
    points.resize(definingPoints);
    typeCode = ToolRectangleAngled;
    familyName = QStringLiteral("Rectangle");
    labelVariables = QStringLiteral("$height,$width,$perimeter,$area");
    // `rectData` casts `style` without a check, so the record must be a `ZrEditDataRect`.
    style = std::make_unique<ZrEditDataRect>();
}

ZrFigRectAngled &ZrFigRectAngled::operator=(const ZrFigRectAngled &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRectAngled &ZrFigRectAngled::assign(const ZrFigRectAngled &other)
{
    copyFrom(&other);
    return *this;
}

// With a = (0,0), b = (4,0) and t = (1,3), the corners are (0,0), (4,0), (4,3) and (0,3): only the
// distance of t from the line AB matters, not its place along it.
ZrFourSides::Corners ZrFigRectAngled::cornersFor(ZrVector a, ZrVector b, ZrVector t)
{
    const GADRectangle r(a, b, t);
    return {r.corner0, r.corner1, r.corner2, r.corner3};
}

ZrFourSides::Corners ZrFigRectAngled::pageCorners()
{
    return cornersFor(ZrVector(points.point(0)), ZrVector(points.point(sidePointB)),
        ZrVector(points.point(widthPointT)));
}

void ZrFigRectAngled::drawFill(QPainter *painter, const ZrPen &, const QBrush &brush)
{
    if (!painter || points.count() < definingPoints)
        return;
    ZrFourSides::paintFill(painter, brush, pageCorners());
}

void ZrFigRectAngled::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < definingPoints || !rectData())
        return;
    // The mark size below is divided by the scale, so a scale near zero would make it huge or
    // undefined. The reset stays in `points`, and the positions are refreshed before `pageCorners`
    // reads them.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    ZrFourSides::paintOutline(
        painter, pen, pageCorners(), rectData()->edges, markScale / points.scale);
}

std::unique_ptr<ZrUndoRec> ZrFigRectAngled::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRectAngled>>(this);
}

QString ZrFigRectAngled::variableValue(const QString &name)
{
    if (points.count() < definingPoints)
        return unitSuffix(name);
    const ZrFourSides::Corners c = cornersFor(
        points.mappedPoint(0), points.mappedPoint(sidePointB), points.mappedPoint(widthPointT));
    // The lengths handed over are A->B and A->D, in that order.
    return ZrFourSides::rectangleValue(
        name, GADMath::norm(c[1] - c[0]), GADMath::norm(c[3] - c[0]));
}

void ZrFigRectAngled::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataRect>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigRectAngled::newEditData()
{
    return ZrShapeRecord::wholeCopy(rectData());
}

void ZrFigRectAngled::drawControlPoints(QPainter *painter, double zoom)
{
    ZrFigure::drawControlPoints(painter, zoom);
    if (!painter || !showControlPoints || points.count() < definingPoints)
        return;
    const ZrFourSides::Corners c = pageCorners();
    const ZrVector t(points.point(widthPointT));
    // No working line is needed while T touches the side itself. With C = (4,3), D = (0,3) and T =
    // (6,3), the distance is 2 and the line runs from T to C.
    if (distanceToSegment(t, c[2], c[3]) <= onSideTolerance)
        return;
    const ZrVector nearer = GADMath::norm(t - c[3]) <= GADMath::norm(t - c[2]) ? c[3] : c[2];
    ZrPen working(workingLineColor);
    // Dividing by the zoom gives half a point at zoom 2; a zoom of zero or less counts as 1.
    working.setWidthPt(1.0 / (zoom > 0.0 ? zoom : 1.0));
    painter->setPen(working.pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(t.toQPointF(), nearer.toQPointF());
}

int ZrFigRectAngled::sideAt(ZrVector pos)
{
    // The hit test reads `frameShape`, which must first follow the current points.
    recompute();
    return ZrFourSides::frameSideAt(frameShape, pos);
}

int ZrFigRectAngled::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    if (!rectData())
        return 0;
    return ZrFourSides::editSide(
        *this, sideAt(ZrVector(pressPos)), rectData()->edges, undoList, pressPos, pressGlobalPos);
}

void ZrFigRectAngled::addShapeToList(ZrIntersectionList *list, int part)
{
    if (points.count() < definingPoints)
        return;
    recompute();
    const GADRectangle &f = frameShape;
    // The final 1 starts the numbering, so these parts are one higher than the indices `sideAt`
    // returns.
    ZrFourSides::appendSideLines(this, list, part,
        {{{f.corner0, f.corner1}, {f.corner1, f.corner2}, {f.corner2, f.corner3},
            {f.corner3, f.corner0}}},
        1);
}

void ZrFigRectAngled::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    // C and D are computed corners, not control points, so higher indices are ignored.
    if (index < definingPoints)
        ZrShapeSteps::dragFreePoint(*this, index, candidate, position, store, bySolver);
}

void ZrFigRectAngled::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < definingPoints)
        return;
    const ZrVector p = candidate->position;
    // Each step also moves the points not yet clicked, so the preview starts as a single spot and
    // then a flat side, with no leftover positions.
    if (creationStep == firstStep) {
        for (int i = 0; i < definingPoints; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == sideStep) {
        points.editPoint(sidePointB)->position = p;
        points.editPoint(widthPointT)->position = p;
    } else if (creationStep == widthStep) {
        ZrVector t = p;
        if (isShiftDown()) {
            // A square: T a side's length from B, square to AB, on P's side.
            const ZrVector a = points.at(0)->position;
            const ZrVector b = points.at(sidePointB)->position;
            // A quarter turn of A->B, with the same length. For A = (0,0) and B = (4,0), m is
            // (0,4) and the candidates are (4,4) and (4,-4); a click at (5,1) picks (4,4). On a
            // tie `minus` wins.
            const ZrVector m(-(b - a).y, (b - a).x);
            const ZrVector plus = b + m;
            const ZrVector minus = b - m;
            t = GADMath::norm(p - plus) < GADMath::norm(p - minus) ? plus : minus;
        }
        points.editPoint(widthPointT)->position = t;
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigRectAngled::nextCreationStep()
{
    // Tests the step that was just placed, before the increment, so only the click that sets T
    // completes the figure.
    const int found = creationStep++;
    if (found != widthStep)
        return false;
    recompute();
    return true;
}

void ZrFigRectAngled::recompute()
{
    // The flag is cleared even when too few points leave the frame unchanged.
    needsUpdate = false;
    if (points.count() < definingPoints)
        return;
    const ZrFourSides::Corners c = cornersFor(
        points.mappedPoint(0), points.mappedPoint(sidePointB), points.mappedPoint(widthPointT));
    const ZrVector corners[4] = {c[0], c[1], c[2], c[3]};
    setFrameExactly(frameShape, corners);
}

QString ZrFigRectAngled::statusTemplate()
{
    return tr("Rectangle - $width$u by $height$u");
}

QString ZrFigRectAngled::labelTemplate()
{
    return tr("Height = $height$u\nWidth = $width$u\nPerimeter = $perimeter$u\nArea = $area$su");
}

bool ZrFigRectAngled::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigRectAngled::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigRectAngled::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
