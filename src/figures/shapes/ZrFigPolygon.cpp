/*
 * Builds, draws, measures and edits a closed outline of a variable number of vertices. The control
 * points are the source: `recompute` copies their mapped positions into `polygon`, which answers
 * measurements, hits and samples, while painting uses the page positions cached in `pagePoints`.
 * `pointCount` says how many entries are vertices, and the side records in the style must cover at
 * least that many. `showProperties` records the clicked vertex, nearest side and insertion point
 * that `addPoint` and `deleteVertex` later act on, so those two do nothing useful before it has
 * run.
 */
#include "ZrFigPolygon.h"

#include "GADIntersection.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEdgeRecords.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrPlainShape.h"
#include "ZrShapeBounds.h"
#include "ZrShapeRecord.h"
#include "ZrShapeSteps.h"
#include "ZrSideMarks.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

#include <array>

namespace {
constexpr int initialEntries = 5;
// Steps count from 0, so the step of the last permitted vertex is 999.
constexpr int lastStep = ZrFigPolygon::maxVertices - 1;
// The sample buffer's last slot: it is overwritten once full.
constexpr int lastSample = 9999;
// Polygons of this many vertices offer no sides for intersections.
constexpr int snapSideLimit = 20;
constexpr int sideVariableCount = 9;

const std::array<const char *, 4> measureNames = {"$area", "$centroid", "$perimeter", "$anglesum"};

ZrLength lengthInSettingsUnit()
{
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    return length;
}
} // namespace

ZrFigPolygon::ZrFigPolygon()
{
    // These entries are only storage; with `pointCount` at 0 none of them is a vertex yet.
    points.resize(initialEntries);
    pagePoints.resize(initialEntries);
    pointCount = 0;
    typeCode = ToolPolygon;
    familyName = QStringLiteral("Polygon");
    labelVariables = QStringLiteral(
        "$area,$centroid,$perimeter,$anglesum,$s1,$s2,$s3,$s4,$s5,$s6,$s7,$s8,$s9");
    style = std::make_unique<ZrEditDataPolygon>();
    shape = &polygon;
}

ZrFigPolygon &ZrFigPolygon::operator=(const ZrFigPolygon &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigPolygon &ZrFigPolygon::assign(const ZrFigPolygon &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigPolygon::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    points.pagePolygon(pagePoints);
    // The cache can hold an entry past the last vertex, which must not be drawn, and it can also
    // be shorter than `pointCount`.
    const int n = qMin(pointCount, int(pagePoints.size()));
    if (n <= 0)
        return;
    painter->drawPolygon(pagePoints.constData(), n, Qt::OddEvenFill);
    const ZrEditDataPolygon *record = polygonData();
    if (record)
        ZrSideMarkPainter::paintClosed(painter, pen, pagePoints.constData(), n,
            record->edges.constData(), int(record->edges.size()));
}

std::unique_ptr<ZrUndoRec> ZrFigPolygon::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigPolygon>>(this);
}

void ZrFigPolygon::samplePoint(
    QPoint *out, double start, double, bool, int edge, int *count, int capacity)
{
    if (!out || !count || *count < 0 || *count >= capacity || edge < 0
        || edge >= polygon.vertices.size())
        return;
    ZrAttachmentTarget target;
    target.part = edge;
    target.parameter = start;
    out[*count] = polygon.pointAt(target).toQPoint();
    if (*count < lastSample)
        ++*count;
}

QString ZrFigPolygon::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length = lengthInSettingsUnit();
    const double unitValue = length.parseValue(QStringLiteral("1"));
    // A length goes to `textFor` as it stands, but an area carries the unit twice, so one factor
    // is taken out beforehand. With a unit worth 10, an area of 500 is passed on as 50. A unit
    // worth 0 gives the factor 0 instead of a division by zero.
    const double f = unitValue != 0.0 ? 1.0 / unitValue : 0.0;
    if (key == QLatin1String("$area"))
        return length.textFor(polygon.area * f, false, 2);
    if (key == QLatin1String("$centroid")) {
        QString text = QStringLiteral("(%1,%2)");
        // The separator is exchanged before the numbers go in, so a decimal comma inside a number
        // is left alone.
        text.replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator);
        return text.arg(formatPlainNumber(polygon.centroid.x * f, 2),
            formatPlainNumber(polygon.centroid.y * f, 2));
    }
    if (key == QLatin1String("$perimeter"))
        return length.textFor(polygon.perimeter, false);
    if (key == QLatin1String("$anglesum"))
        return formatPlainNumber(polygon.angleSum, 2) + QChar(0xB0);
    for (int k = 1; k <= sideVariableCount; ++k) {
        // Names count from 1 and sides from 0: "$s1" is the side from vertex 0 to vertex 1.
        if (key == QStringLiteral("$s%1").arg(k))
            return length.textFor(polygon.edgeLength(k - 1), false);
    }
    return unitSuffix(name);
}

void ZrFigPolygon::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataPolygon>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigPolygon::newEditData()
{
    return ZrShapeRecord::wholeCopy(polygonData());
}

int ZrFigPolygon::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    const ZrVector at(pressPos);
    clickedVertex = -1;
    const double squaredTolerance = double(gHitTolerance) * gHitTolerance;
    for (int i = 0; i < qMin(pointCount, points.count()); ++i) {
        const ZrVector d = points.at(i)->position - at;
        // There is no break, so among several vertices in reach the highest index wins. With a
        // tolerance of 5, a vertex 3 across and 4 down still counts, as 9 + 16 equals 25.
        if (d.x * d.x + d.y * d.y <= squaredTolerance)
            clickedVertex = i;
    }
    // Called for its side effect: it sets the `nearestSide` read next, and the distance itself is
    // not needed.
    polygon.distance(at);
    nearestEdge = polygon.nearestSide;
    // Beyond every side's reach (always so for one vertex or an empty
    // outline) there is no side to edit or to add a vertex on.
    if (nearestEdge < 0 || !polygonData())
        return 0;
    // Stored before the dialog opens, because a vertex added from there is placed at this point.
    insertionPoint = polygon.project(at, nullptr, true);
    ZrEdgeDialogOpener *opener = ZrEdgeDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // A local copy of the index is needed, since `addPoint` resets `nearestEdge` to -1 while the
    // dialog may still be open.
    const int edited = nearestEdge;
    // The dialog works on a copy of the record, so leaving it without accepting does not change
    // the side.
    ZrEdgeData record = polygonData()->edge(edited);
    const auto button = clickedVertex >= 0 ? ZrEdgeDialogOpener::DeleteVertexButton
                                           : ZrEdgeDialogOpener::AddVertexButton;
    if (opener->editEdge(this, edited, &record, button)) {
        // The vertex button may have changed the list meanwhile.
        polygonData()->padEdges(edited + 1);
        polygonData()->edges[edited] = record;
    }
    needsUpdate = true;
    recompute();
    return 0;
}

std::unique_ptr<GADBase> ZrFigPolygon::newGadShape()
{
    auto copy = std::make_unique<ZrPlainShape>(shape ? shape->kind : qint32(GADBase::PolygonKind));
    copy->id = shape ? shape->id : -1;
    return copy;
}

void ZrFigPolygon::addShapeToList(ZrIntersectionList *list, int part)
{
    const int n = qMin(pointCount, points.count());
    if (noSnapShape || !list || n >= snapSideLimit)
        return;
    for (int i = 0; i < n; ++i) {
        if (part != -1 && part != i)
            continue;
        GADIntersection record;
        // The remainder closes the outline: with 4 vertices, side 3 joins vertex 3 to vertex 0.
        record.shape
            = std::make_unique<GADLine>(points.mappedPoint(i), points.mappedPoint((i + 1) % n));
        record.figureId = id;
        record.figure = this;
        record.part = i;
        list->append(std::move(record));
    }
}

QRect ZrFigPolygon::partRect(int part)
{
    return ZrShapeBounds::controlPointsRect(points, part);
}

bool ZrFigPolygon::distanceTest(ZrVector pos, double tolerance)
{
    return shape && shape->isNear(pos, tolerance);
}

void ZrFigPolygon::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrShapeSteps::dragFreePoint(*this, index, candidate, position, store, bySolver);
}

void ZrFigPolygon::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep > lastStep)
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // The vertex being placed counts at once, so it is drawn and measured while it still follows
    // the pointer.
    pointCount = creationStep + 1;
    if (polygonData())
        polygonData()->padEdges(pointCount);
    needsUpdate = true;
}

bool ZrFigPolygon::nextCreationStep()
{
    // At the cap the last vertex stays the floating one: further clicks
    // move it.
    if (creationStep < lastStep) {
        ++creationStep;
        points.resize(creationStep + 1);
        // The new vertex starts on its predecessor, giving a side of no length until the pointer
        // moves. After step 2 the step is 3, the array has 4 entries, and entry 3 equals entry 2.
        points.editPoint(creationStep)->position = points.at(creationStep - 1)->position;
        if (polygonData())
            polygonData()->padEdges(creationStep + 1);
        pagePoints.resize(creationStep + 1);
    }
    pointCount = creationStep + 1;
    needsUpdate = true;
    recompute();
    return false;
}

void ZrFigPolygon::recompute()
{
    needsUpdate = false;
    // The list is rebuilt from empty in control point order, so a vertex or side number in
    // `polygon` is also the control point index.
    polygon.clearVertices();
    const int n = qMin(pointCount, points.count());
    for (int i = 0; i < n; ++i)
        polygon.appendVertex(points.mappedPoint(i));
    polygon.updateMeasurements();
}

ZrVector ZrFigPolygon::pagePoint(int)
{
    return GADMath::missingPoint();
}

int ZrFigPolygon::shapeCount()
{
    return pointCount;
}

void ZrFigPolygon::fitToRect(const QRect &rect)
{
    // Has to come before the cache is filled, or the cache would take over outdated positions.
    points.refreshPositions();
    points.pagePolygon(pagePoints);
    for (QPointF &p : pagePoints) {
        p -= QPointF(rect.topLeft());
        // Turning over happens after the shift. With top 10 and bottom 110, a y of 30 first
        // becomes 20 and then 100 - 20 = 80.
        if (rect.bottom() != 0)
            p.setY(std::abs(rect.bottom() - rect.top()) - p.y());
    }
}

QString ZrFigPolygon::statusTemplate()
{
    return tr("Polygon");
}

QString ZrFigPolygon::labelTemplate()
{
    return tr("Perimeter = $perimeter$u\nArea = $area$su\nAngle Sum = $anglesum");
}

// `read` reads the base record of one stream version, which is all that differs between the three
// callers. A failed read returns before any padding.
template<typename Read> bool ZrFigPolygon::readPadded(QDataStream &stream, Read read)
{
    if (!ZrShapeRecord::readKeepingPoints(*this, stream, read))
        return false;
    // Older documents keep 40 side records whatever the vertex count, and a
    // damaged one may keep fewer: every vertex gets its record.
    if (polygonData())
        polygonData()->padEdges(pointCount);
    return true;
}

bool ZrFigPolygon::readV5(QDataStream &stream)
{
    return readPadded(stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigPolygon::readV4(QDataStream &stream)
{
    return readPadded(stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigPolygon::readV3(QDataStream &stream)
{
    return readPadded(stream, [&] { return ZrFigure::readV3(stream); });
}

QString ZrFigPolygon::extraText()
{
    return QString();
}

QString ZrFigPolygon::variableName(int index)
{
    if (index >= 0 && index < int(measureNames.size()))
        return QString::fromLatin1(measureNames[size_t(index)]);
    // Side names follow the four measures: index 4 gives "$s1" and index 12 gives "$s9".
    if (index >= int(measureNames.size()) && index < int(measureNames.size()) + sideVariableCount)
        return QStringLiteral("$s%1").arg(index - int(measureNames.size()) + 1);
    return QString();
}

void ZrFigPolygon::addPoint()
{
    const int e = nearestEdge;
    if (e < 0 || e >= pointCount || pointCount >= maxVertices)
        return;
    // Inserting shifts the later control points by one and may move the array's storage, so
    // attachments are released before it and linked again afterwards.
    unlinkAttachments();
    ZrControlPoint inserted;
    inserted.position = insertionPoint;
    // Side e runs from vertex e to the next one, so the new vertex belongs at e + 1. On the
    // closing side of a triangle, e = 2, it becomes vertex 3, ahead of the spare entry.
    points.points.insert(e + 1, inserted);
    points.changed = true;
    relinkAttachments();
    if (polygonData()) {
        // The list must reach index e + 1 before an insertion there is valid. Side e keeps its
        // record for its first half, and the second half gets the default one.
        polygonData()->padEdges(e + 1);
        polygonData()->edges.insert(e + 1, ZrEdgeRecords::defaultEdge());
    }
    ++creationStep;
    ++pointCount;
    pagePoints.resize(pointCount + 1);
    // The stored side is used up; a second call does nothing until another click finds a side.
    nearestEdge = -1;
    needsUpdate = true;
    recompute();
}

void ZrFigPolygon::deleteVertex()
{
    const int v = clickedVertex;
    if (points.count() <= 2 || v < 0 || v >= pointCount || v >= points.count())
        return;
    // The old count is also the new array size, one more than the vertices left: 5 vertices become
    // 4, and the array is set to 5 entries.
    const int oldVertexCount = pointCount;
    unlinkAttachments();
    points.points.remove(v);
    // The entry after the last vertex stays.
    points.resize(oldVertexCount);
    relinkAttachments();
    points.changed = true;
    // The entries from v on have changed places, so their derived positions have to be worked out
    // again.
    for (int i = v; i < points.count(); ++i)
        points.points[i].dirty = true;
    // The side before the removed vertex keeps its record and now ends at the following vertex.
    if (polygonData() && v < polygonData()->edges.size())
        polygonData()->edges.remove(v);
    --pointCount;
    --creationStep;
    // One entry more than the vertices, matching the control point array.
    pagePoints.resize(pointCount + 1);
    clickedVertex = -1;
    needsUpdate = true;
}
