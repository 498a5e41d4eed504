/*
 * Builds regular polygons from two control points and the sides count in the style record, either
 * by turning a radius about the centre or by walking on from a first side. The two forms differ in
 * the virtual vertices, which gives recompute the shape from mapped points, and the painting and
 * part rectangles theirs from page points. Snap sides, measurements and the nearest-side search
 * read the polygon the last recompute left, so code that changes points or sides must set
 * needsUpdate or call recompute. The side records are brought to the sides count after a read and
 * before the dialog opens.
 */
#include "ZrFigRegPoly.h"

#include "GADIntersection.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrShapeRecord.h"
#include "ZrSideMarks.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace {
constexpr int definingPoints = 2;
// The rotation step's constant, as the drawings have always used it.
constexpr double fullTurn = 6.283185307;
constexpr double smallestScale = 0.05;
// Polygons of this many sides offer no sides for intersections; at most
// this many sides are ever offered.
constexpr int snapSideLimit = 20;
constexpr int snapSideTable = 30;

ZrRegPolyDialogOpener *gRegPolyDialogOpener = nullptr;

const std::array<const char *, 5> variableNames
    = {"$sides", "$sidelen", "$perimeter", "$area", "$anglesum"};
} // namespace

void ZrRegPolyDialogOpener::install(ZrRegPolyDialogOpener *opener)
{
    gRegPolyDialogOpener = opener;
}

ZrRegPolyDialogOpener *ZrRegPolyDialogOpener::installed()
{
    return gRegPolyDialogOpener;
}

ZrFigRegPolyCR::ZrFigRegPolyCR()
{
    setUp(ToolPolygonRegularCentre);
}

// Runs twice for the side-based figure, whose own call replaces the type code and record set by
// the base constructor. The record must be a ZrEditDataRegPoly, because regPolyData casts style
// without a check.
void ZrFigRegPolyCR::setUp(int code)
{
    points.resize(definingPoints);
    pagePoints.resize(definingPoints);
    pointCount = definingPoints;
    typeCode = code;
    familyName = QStringLiteral("Regular Polygon");
    labelVariables = QStringLiteral("$sides,$sidelen,$perimeter,$area,$anglesum");
    auto record = std::make_unique<ZrEditDataRegPoly>();
    record->loadDefaults();
    style = std::move(record);
}

ZrFigRegPolyCR &ZrFigRegPolyCR::operator=(const ZrFigRegPolyCR &other)
{
    ZrFigure::operator=(other);
    paintedVertices = other.paintedVertices;
    return *this;
}

ZrFigRegPolyCR &ZrFigRegPolyCR::assign(const ZrFigRegPolyCR &other)
{
    copyFrom(&other);
    return *this;
}

// Loops over the sides take this bounded count and not the raw record field.
int ZrFigRegPolyCR::sideCount() const
{
    return regPolyData() ? ZrEditDataRegPoly::boundedSides(regPolyData()->sides)
                         : ZrEditDataRegPoly::defaultSides;
}

ZrVector ZrFigRegPolyCR::turned(ZrVector v, double cosine, double sine)
{
    return ZrVector(v.x * cosine - v.y * sine, v.x * sine + v.y * cosine);
}

// Vertex k is the centre plus the radius p1 - p0 turned k times. With n = 4, p0 = (0, 0) and p1 =
// (10, 0) the result is, rounded, (10, 0), (0, -10), (-10, 0), (0, 10): counterclockwise where y
// grows downwards.
QVector<ZrVector> ZrFigRegPolyCR::vertices(ZrVector p0, ZrVector p1, int n) const
{
    const double angle = -fullTurn / n;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    QVector<ZrVector> out;
    out.reserve(n);
    ZrVector d = p1 - p0;
    out.append(p1);
    for (int k = 1; k < n; ++k) {
        d = turned(d, cosine, sine);
        out.append(p0 + d);
    }
    return out;
}

void ZrFigRegPolyCR::recompute()
{
    needsUpdate = false;
    // Cleared before the check, so with fewer than two points the polygon stays empty and keeps no
    // outdated outline.
    polygon.clearVertices();
    if (points.count() < definingPoints)
        return;
    for (const ZrVector &v : vertices(points.mappedPoint(0), points.mappedPoint(1), sideCount()))
        polygon.appendVertex(v);
    polygon.updateMeasurements();
}

void ZrFigRegPolyCR::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    paintedVertices.clear();
    recompute();
    if (!painter || points.count() < definingPoints)
        return;
    const int n = sideCount();
    for (const ZrVector &v : vertices(ZrVector(points.point(0)), ZrVector(points.point(1)), n))
        paintedVertices.append(v.toQPointF());
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    // drawPolygon reads n entries from the raw array, so an override of vertices has to return
    // exactly n.
    painter->drawPolygon(paintedVertices.constData(), n, Qt::OddEvenFill);
    const ZrEditDataRegPoly *record = regPolyData();
    if (record)
        ZrSideMarkPainter::paintClosed(painter, pen, paintedVertices.constData(), n,
            record->edges.constData(), int(record->edges.size()));
}

std::unique_ptr<ZrUndoRec> ZrFigRegPolyCR::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRegPolyCR>>(this);
}

QString ZrFigRegPolyCR::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    // The length of one measurement unit. Should it be 0, f and with it the area become 0 and
    // nothing is divided by zero.
    const double unitValue = length.parseValue(QStringLiteral("1"));
    const double f = unitValue != 0.0 ? 1.0 / unitValue : 0.0;
    const int n = sideCount();
    const double side = polygon.edgeLength(0);
    if (key == QLatin1String("$sides"))
        return formatPlainNumber(n);
    if (key == QLatin1String("$sidelen"))
        return length.textFor(side, false);
    if (key == QLatin1String("$perimeter"))
        return length.textFor(polygon.perimeter, false);
    if (key == QLatin1String("$area")) {
        const double s = side * f;
        // A quarter of n * s * s * cot(pi / n), the cotangent written as tan(pi / 2 - pi / n). For
        // n = 4 and s = 10 the tangent is 1 and the area 100 * 4 * 0.25 = 100.
        const double area = std::tan(1.5707963267948966 - 3.141592653589793 / n) * s * s * n * 0.25;
        return formatPlainNumber(area, 2);
    }
    if (key == QLatin1String("$anglesum"))
        return formatPlainNumber(polygon.angleSum, 2) + QChar(0xB0);
    return unitSuffix(name);
}

void ZrFigRegPolyCR::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataRegPoly>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigRegPolyCR::newEditData()
{
    return syncStyleRecord();
}

std::unique_ptr<ZrEditDataRegPoly> ZrFigRegPolyCR::syncStyleRecord() const
{
    auto record = std::make_unique<ZrEditDataRegPoly>();
    if (regPolyData())
        record->assignFrom(*regPolyData());
    return record;
}

int ZrFigRegPolyCR::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    // The search below leaves its result in polygon.nearestSide, so the polygon has to be current
    // first.
    recompute();
    polygon.distance(ZrVector(pressPos));
    nearestEdge = polygon.nearestSide;
    ZrEditDataRegPoly *record = regPolyData();
    // Beyond every side's reach there is no side to edit.
    if (nearestEdge < 0 || !record)
        return 0;
    // The index comes from a polygon of sideCount sides, so the list must have that many entries
    // before edge is called.
    record->resizeEdges(sideCount());
    ZrRegPolyDialogOpener *opener = ZrRegPolyDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    ZrEdgeData edited = record->edge(nearestEdge);
    QString sides = QString::number(record->sides);
    if (opener->editRegularPolygon(this, &edited, &sides))
        record->applyDialog(nearestEdge, edited, sides);
    needsUpdate = true;
    return 0;
}

std::unique_ptr<GADBase> ZrFigRegPolyCR::newGadShape()
{
    return polygon.clone();
}

void ZrFigRegPolyCR::addShapeToList(ZrIntersectionList *list, int part)
{
    // With 19 vertices the sides are offered, with 20 none. part is a side index from 0, and the
    // last side wraps round to vertex 0.
    const int b = qMin(int(polygon.vertices.size()), snapSideTable);
    if (noSnapShape || !list || b >= snapSideLimit || b < 2)
        return;
    for (int i = 0; i < b; ++i) {
        if (part != -1 && part != i)
            continue;
        GADIntersection record;
        record.shape
            = std::make_unique<GADLine>(polygon.vertices.at(i), polygon.vertices.at((i + 1) % b));
        record.figureId = id;
        record.figure = this;
        record.part = i;
        list->append(std::move(record));
    }
}

QRect ZrFigRegPolyCR::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    // The painted vertices are page positions (stored ones divided by the
    // scale); part 1 is in stored coordinates, as every figure's.
    double factor = 1.0;
    if (part == 1) {
        // Done before the points are read, because updatePositions refreshes the page positions
        // used below. Asking for part 1 can therefore change the figure.
        if (points.scale < smallestScale) {
            points.scale = 1.0;
            points.updatePositions();
        }
        // Page positions times the scale give stored coordinates: at scale 2 a vertex at (10, 5)
        // gives the corner (20, 10).
        factor = points.scale;
    }
    // The vertices as a paint places them, from the points as they are now:
    // a figure not painted yet (grouped right after it was made) has its
    // rectangle too.
    QRect united;
    if (points.count() < definingPoints)
        return united;
    const ZrVector p0(points.point(0));
    const ZrVector p1(points.point(1));
    for (const ZrVector &v : vertices(p0, p1, sideCount())) {
        const QPoint corner = GADMath::truncatedPoint(GADMath::scaled(v, factor));
        // The 1-by-1 size matters: united ignores a null rectangle, so a corner of size 0 would
        // add nothing.
        united = united.united(QRect(corner, QSize(1, 1)));
    }
    return united;
}

void ZrFigRegPolyCR::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= definingPoints)
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // Point 1 starts on point 0, so the polygon has no extent until point 1 is placed.
    if (creationStep == 0)
        points.editPoint(1)->position = candidate->position;
    needsUpdate = true;
    recompute();
}

bool ZrFigRegPolyCR::nextCreationStep()
{
    ++creationStep;
    recompute();
    return creationStep == definingPoints;
}

// The two points are answered in reverse: index 0 gives point 1 and index 1 gives point 0. An
// index without a point gives the missing point.
ZrVector ZrFigRegPolyCR::pagePoint(int index)
{
    const int mapped = 1 - index;
    if (mapped < 0 || mapped >= points.count())
        return GADMath::missingPoint();
    return points.at(mapped)->position;
}

QString ZrFigRegPolyCR::variableName(int index)
{
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}

// read is the base reader for one stream version. If it fails, the side list is left alone;
// otherwise the list is matched to the sides count and the shape waits for a later recompute.
template<typename Read> bool ZrFigRegPolyCR::readSized(QDataStream &stream, Read read)
{
    if (!ZrShapeRecord::readKeepingPoints(*this, stream, read))
        return false;
    if (regPolyData())
        regPolyData()->resizeEdges(sideCount());
    needsUpdate = true;
    return true;
}

bool ZrFigRegPolyCR::readV5(QDataStream &stream)
{
    return readSized(stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigRegPolyCR::readV4(QDataStream &stream)
{
    return readSized(stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigRegPolyCR::readV3(QDataStream &stream)
{
    return readSized(stream, [&] { return ZrFigure::readV3(stream); });
}

ZrFigRegPoly::ZrFigRegPoly()
{
    setUp(ToolPolygonRegularSide);
}

ZrFigRegPoly &ZrFigRegPoly::operator=(const ZrFigRegPoly &other)
{
    ZrFigRegPolyCR::operator=(other);
    return *this;
}

ZrFigRegPoly &ZrFigRegPoly::assign(const ZrFigRegPoly &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigRegPoly::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRegPoly>>(this);
}

void ZrFigRegPoly::reflect(const GADLine &mirror)
{
    // The polygon lies on the left of its side walked from point 0 to point
    // 1; a mirror turns left into right. Each end keeps its attachment.
    unlinkAttachments();
    ZrFigRegPolyCR::reflect(mirror);
    // A square on the side (0, 0) to (10, 0) lies above it. A mirror at y = 20 puts the ends at
    // (0, 40) and (10, 40) with the image below them, and only the walk from (10, 40) to (0, 40)
    // has below on its left.
    if (points.count() >= definingPoints)
        std::swap(points.points[0], points.points[1]);
    relinkAttachments();
    needsUpdate = true;
    recompute();
}

// Adds the side vector, turned once more for each new vertex, to the last one. With n = 4, p0 =
// (0, 0) and p1 = (10, 0) the third vertex is (10, -10) and the fourth (0, -10). Both ends go in
// regardless of n, so n must be at least 2.
QVector<ZrVector> ZrFigRegPoly::vertices(ZrVector p0, ZrVector p1, int n) const
{
    const double angle = -fullTurn / n;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    QVector<ZrVector> out;
    out.reserve(n);
    out.append(p0);
    out.append(p1);
    ZrVector d = p1 - p0;
    for (int k = 2; k < n; ++k) {
        d = turned(d, cosine, sine);
        out.append(out.last() + d);
    }
    return out;
}
