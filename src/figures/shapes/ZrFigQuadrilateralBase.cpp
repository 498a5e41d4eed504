/*
 * Shared behaviour of figures with four control points as corners, a parallelogram by default.
 * Placing or dragging a corner stores its position, lets `enforceShape` adjust the corners, and
 * then has `recompute` rebuild `quadShape` from the mapped points. Measurements, hits and
 * rectangles read `quadShape`, whereas painting reads the page positions directly. That order
 * matters: a corner changed after `recompute` is missing from `quadShape` until the next rebuild.
 * Methods that touch all four corners first check that the array holds them.
 */
#include "ZrFigQuadrilateralBase.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFramePositions.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrShapeRecord.h"
#include "ZrSideMarks.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

namespace {
constexpr int vertexCount = 4;
constexpr double smallestScale = 0.05;
constexpr double markScale = 50.0;
constexpr double degreesPerRadian = 57.29577951;
constexpr double halfTurnDegrees = 180.0;
// The third click applies the rule and completes the base's creation.
constexpr int ruleStep = 2;

ZrLength lengthInSettingsUnit()
{
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    return length;
}
} // namespace

ZrFigQuadrilateralBase::ZrFigQuadrilateralBase()
    : ZrFigQuadrilateralBase(ToolParallelogram, QStringLiteral("Parallelogram"))
{ }

ZrFigQuadrilateralBase::ZrFigQuadrilateralBase(int code, const QString &family)
{
    pointCount = vertexCount;
    points.resize(vertexCount);
    typeCode = code;
    familyName = family;
    style = std::make_unique<ZrEditDataQuadrilateral>();
    shape = &quadShape;
}

ZrFigQuadrilateralBase &ZrFigQuadrilateralBase::operator=(const ZrFigQuadrilateralBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigQuadrilateralBase &ZrFigQuadrilateralBase::assign(const ZrFigQuadrilateralBase &other)
{
    copyFrom(&other);
    return *this;
}

namespace {
ZrFourSides::Corners pageVertices(ZrControlPointArray &points)
{
    ZrFourSides::Corners corners;
    for (int i = 0; i < vertexCount; ++i)
        corners[size_t(i)] = ZrVector(points.point(i));
    return corners;
}
} // namespace

// Filling is a step of its own: `draw` ignores its brush and paints just the outline and the side
// marks.
void ZrFigQuadrilateralBase::drawFill(QPainter *painter, const ZrPen &, const QBrush &brush)
{
    if (!painter || points.count() < vertexCount)
        return;
    ZrFourSides::paintFill(painter, brush, pageVertices(points));
}

void ZrFigQuadrilateralBase::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < vertexCount || !quadData())
        return;
    // The scale is a divisor below, so a zero, negative or tiny one is replaced by 1, and the
    // positions that depend on it are worked out again. The mark size therefore stays at or below
    // 50 / 0.05 = 1000; a scale of 2 gives 25.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    ZrFourSides::paintOutline(
        painter, pen, pageVertices(points), quadData()->edges, markScale / points.scale);
}

std::unique_ptr<ZrUndoRec> ZrFigQuadrilateralBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigQuadrilateralBase>>(this);
}

QString ZrFigQuadrilateralBase::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length = lengthInSettingsUnit();
    auto angleText = [](double degrees) { return formatPlainNumber(degrees, 2) + QChar(0xB0); };
    auto turnText = [&](int edge) {
        // A turn above 180 degrees is reduced by 180: 4 radians are about 229.18 degrees and are
        // shown as 49.18.
        double t = quadShape.turnAngle(edge) * degreesPerRadian;
        if (t > halfTurnDegrees)
            t -= halfTurnDegrees;
        return angleText(t);
    };
    // "$side" is another name for the first side, which suits figures whose sides are equal.
    if (key == QLatin1String("$sidea") || key == QLatin1String("$side"))
        return length.textFor(quadShape.edgeLength(0), false);
    if (key == QLatin1String("$sideb"))
        return length.textFor(quadShape.edgeLength(1), false);
    if (key == QLatin1String("$anglea"))
        return turnText(1);
    if (key == QLatin1String("$angleb"))
        return turnText(2);
    if (key == QLatin1String("$area"))
        return length.textFor(quadShape.area * length.reciprocalUnit(), false);
    // An area carries the unit twice, so one factor is taken out here before `textFor` treats the
    // rest like a length.
    if (key == QLatin1String("$perimeter"))
        return length.textFor(quadShape.perimeter, false);
    if (key == QLatin1String("$anglesum"))
        return angleText(quadShape.angleSum);
    return unitSuffix(name);
}

void ZrFigQuadrilateralBase::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataQuadrilateral>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigQuadrilateralBase::newEditData()
{
    return ZrShapeRecord::wholeCopy(quadData());
}

int ZrFigQuadrilateralBase::sideAt(ZrVector pos)
{
    // The sides are tested as the control points stand now. With too few points the rebuilt shape
    // has no vertices, and the answer is -1.
    recompute();
    if (quadShape.vertices.size() < vertexCount)
        return -1;
    return ZrFourSides::lastNearSide({quadShape.subShape(0), quadShape.subShape(1),
                                         quadShape.subShape(2), quadShape.subShape(3)},
        pos);
}

int ZrFigQuadrilateralBase::showProperties(
    ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    if (!quadData())
        return 0;
    return ZrFourSides::editSide(
        *this, sideAt(ZrVector(pressPos)), quadData()->edges, undoList, pressPos, pressGlobalPos);
}

void ZrFigQuadrilateralBase::addShapeToList(ZrIntersectionList *list, int part)
{
    if (points.count() < vertexCount)
        return;
    const ZrVector a = vertex(0), b = vertex(1), c = vertex(2), d = vertex(3);
    // The last side runs from vertex 0 to vertex 3, against the direction of the other three, so a
    // position measured along it starts at vertex 0.
    ZrFourSides::appendSideLines(this, list, part, {{{a, b}, {b, c}, {c, d}, {a, d}}}, 0);
}

QRect ZrFigQuadrilateralBase::partRect(int part)
{
    if (part == 0) {
        // The scale is a divisor here as well, so it gets the same reset as in `draw`, which may
        // not have run yet.
        if (points.scale < smallestScale) {
            points.scale = 1.0;
            points.updatePositions();
        }
        return quadShape.boundingRect(1.0 / points.scale);
    }
    if (part == 1)
        return quadShape.boundingRect(1.0);
    return QRect();
}

bool ZrFigQuadrilateralBase::distanceTest(ZrVector pos, double tolerance)
{
    return quadShape.isNear(pos, tolerance);
}

void ZrFigQuadrilateralBase::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= vertexCount || points.count() < vertexCount)
        return;
    // A solver's move skips both the permission check and, at the end, the attaching; it only
    // changes the geometry.
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // The corner is stored first because `enforceShape` takes no index and can only work from the
    // stored points; `recompute` then picks up whatever it changed.
    points.editPoint(index)->position = candidate.position;
    enforceShape();
    needsUpdate = true;
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigQuadrilateralBase::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= vertexCount
        || points.count() < vertexCount)
        return;
    points.editPoint(creationStep)->position = candidate->position;
    if (creationStep == 0) {
        // The other corners start on the first click, so the shape has four defined vertices from
        // then on.
        for (int i = 1; i < vertexCount; ++i)
            points.editPoint(i)->position = candidate->position;
    }
    // Before the third click too few corners are chosen for a rule to apply, so the first two stay
    // exactly where they were put.
    if (creationStep >= ruleStep)
        enforceShape();
    needsUpdate = true;
    recompute();
}

bool ZrFigQuadrilateralBase::nextCreationStep()
{
    // The calls find 0, 1 and 2, and the third one completes the figure. Vertex 3 gets no click of
    // its own: it stays on the first click unless `enforceShape` moves it.
    const int found = creationStep++;
    if (found != ruleStep)
        return false;
    recompute();
    return true;
}

void ZrFigQuadrilateralBase::recompute()
{
    needsUpdate = false;
    // Clearing comes before the count check, so a short array leaves an empty shape and not an
    // outdated one.
    quadShape.clearVertices();
    if (points.count() < vertexCount)
        return;
    for (int i = 0; i < vertexCount; ++i)
        quadShape.appendVertex(points.mappedPoint(i));
    quadShape.updateMeasurements();
}

ZrVector ZrFigQuadrilateralBase::pagePoint(int)
{
    return GADMath::missingPoint();
}

bool ZrFigQuadrilateralBase::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigQuadrilateralBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigQuadrilateralBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}

// No rule here, so corners stay where they are put. A rule must change the control points and not
// `quadShape`, which `recompute` clears and fills from them right afterwards.
void ZrFigQuadrilateralBase::enforceShape()
{ }

ZrVector ZrFigQuadrilateralBase::vertex(int index) const
{
    return points.mappedPoint(index);
}

// Not the plain inverse of `vertex`: that reads a mapped position, while p is handed on as a page
// position.
void ZrFigQuadrilateralBase::storeVertex(int index, ZrVector p)
{
    ZrFramePositions::storePagePosition(points, index, p);
}
