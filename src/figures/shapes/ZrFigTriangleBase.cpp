/*
 * Draws a triangle from three control points and derives the measures its labels show. Placing or
 * dragging writes a position and lets enforceShape correct vertex C; recompute then loads the page
 * positions into triangle, at once after a drag but at the last step of creation. variableValue
 * reads the solved measures as they stand, so its texts depend on an earlier recompute, whereas
 * edgeAt recomputes for itself. Subclasses change the behaviour mainly through enforceShape, which
 * does nothing here.
 */
#include "ZrFigTriangleBase.h"

#include "GADIntersection.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrFramePositions.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrShapeBounds.h"
#include "ZrShapeRecord.h"
#include "ZrSideMarks.h"
#include "ZrUndoFigEdit.h"

#include <QHash>
#include <QPainter>

#include <array>
#include <cmath>

namespace {
constexpr int vertexCount = 3;
constexpr int completeStep = 3;
constexpr int apexIndex = 2;
constexpr double smallestScale = 0.05;

// The order is the same as in labelVariables, and variableName exposes it by index, so the two
// lists must change together.
const std::array<const char *, 11> variableNames
    = {"$area", "$aalt", "$balt", "$calt", "$perimeter", "$a", "$b", "$c", "$sa", "$sb", "$sc"};

ZrLength lengthInSettingsUnit()
{
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    return length;
}
} // namespace

ZrFigTriangleBase::ZrFigTriangleBase() : ZrFigTriangleBase(ToolTriangleScalene)
{ }

ZrFigTriangleBase::ZrFigTriangleBase(int code)
{
    pointCount = vertexCount;
    points.resize(vertexCount);
    typeCode = code;
    familyName = QStringLiteral("Triangle");
    labelVariables = QStringLiteral("$area,$aalt,$balt,$calt,$perimeter,$a,$b,$c,$sa,$sb,$sc");
    style = std::make_unique<ZrEditDataTriangle>();
    // Refers to this object's own triangle, which lives as long as the figure.
    shape = &triangle;
    // Makes the first recompute measure from the vertices, as no measures have been given yet.
    triangle.remeasure = true;
}

ZrFigTriangleBase &ZrFigTriangleBase::operator=(const ZrFigTriangleBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleBase &ZrFigTriangleBase::assign(const ZrFigTriangleBase &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigTriangleBase::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || points.count() < vertexCount)
        return;
    // A scale below 0.05 is put back to 1 before the corners are read, because updatePositions may
    // change them.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    const QPointF corners[vertexCount] = {points.point(0), points.point(1), points.point(2)};
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    painter->drawPolygon(corners, vertexCount, Qt::OddEvenFill);
    const ZrEditDataTriangle *record = triangleData();
    // Painted after the polygon, so the marks lie over its fill. Without a record the plain
    // triangle remains.
    if (record)
        ZrSideMarkPainter::paintClosed(
            painter, pen, corners, vertexCount, record->edges.data(), int(record->edges.size()));
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleBase>>(this);
}

QString ZrFigTriangleBase::variableValue(const QString &name)
{
    // Lower case makes $A and $a the same angle; the sides have their own names, such as $sa.
    const QString key = name.toLower();
    ZrLength length = lengthInSettingsUnit();
    const auto &solved = triangle.solved;
    auto lengthText
        = [&](ZrGRTriangle::Measure measure) { return length.textFor(solved[measure], false, 2); };
    auto angleText = [&](ZrGRTriangle::Measure measure) {
        return formatPlainNumber(solved[measure], 2) + QChar(0xB0);
    };
    // Built once and shared by all triangles. Whole names are looked up, so $a cannot be taken for
    // the start of $area.
    static const QHash<QString, ZrGRTriangle::Measure> lengths = {
        {QStringLiteral("$sa"), ZrGRTriangle::SideA}, {QStringLiteral("$sb"), ZrGRTriangle::SideB},
        {QStringLiteral("$sc"), ZrGRTriangle::SideC},
        {QStringLiteral("$aalt"), ZrGRTriangle::HeightA},
        {QStringLiteral("$balt"), ZrGRTriangle::HeightB},
        {QStringLiteral("$calt"), ZrGRTriangle::HeightC},
        {QStringLiteral("$perimeter"), ZrGRTriangle::Perimeter}};
    static const QHash<QString, ZrGRTriangle::Measure> angles = {
        {QStringLiteral("$a"), ZrGRTriangle::AngleA}, {QStringLiteral("$b"), ZrGRTriangle::AngleB},
        {QStringLiteral("$c"), ZrGRTriangle::AngleC}};
    if (lengths.contains(key))
        return lengthText(lengths.value(key));
    if (angles.contains(key))
        return angleText(angles.value(key));
    if (key == QLatin1String("$area")) {
        // Parsing 1 tells how much one display unit measures internally, and an area needs the
        // inverse factor twice. If it parses to 20, f is 0.05 and an area of 8000 shows as 20. A
        // result of 0 gives area 0 instead of a division by zero.
        const double unitValue = length.parseValue(QStringLiteral("1"));
        const double f = unitValue != 0.0 ? 1.0 / unitValue : 0.0;
        return formatPlainNumber(solved[ZrGRTriangle::Area] * f * f, -1);
    }
    return unitSuffix(name);
}

void ZrFigTriangleBase::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataTriangle>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigTriangleBase::newEditData()
{
    return ZrShapeRecord::wholeCopy(triangleData());
}

int ZrFigTriangleBase::edgeAt(ZrVector pos)
{
    recompute();
    int found = -1;
    for (int k = 0; k < vertexCount; ++k) {
        // The search does not stop at the first hit, so near a corner the edge with the higher
        // index wins: 0 and 1 both in reach give 1.
        if (triangle.subShape(k)->isNear(pos, gHitTolerance))
            found = k;
    }
    return found;
}

int ZrFigTriangleBase::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    const int edge = edgeAt(ZrVector(pressPos));
    // A click away from the edges ends here, with no dialog and no call to the base class.
    if (edge < 0 || !triangleData())
        return 0;
    ZrEdgeDialogOpener *opener = ZrEdgeDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // The dialog works on a copy, so the record stays as it was unless the edit is accepted.
    ZrEdgeData edited = triangleData()->edges[size_t(edge)];
    if (opener->editEdge(this, edge, &edited, ZrEdgeDialogOpener::NoVertexButton))
        triangleData()->edges[size_t(edge)] = edited;
    return 0;
}

void ZrFigTriangleBase::addShapeToList(ZrIntersectionList *list, int part)
{
    if (noSnapShape || !list || points.count() < vertexCount)
        return;
    for (int k = 0; k < vertexCount; ++k) {
        // Part -1 adds the three sides; 0, 1 or 2 adds that side alone.
        if (part != -1 && part != k)
            continue;
        GADIntersection record;
        // The modulus closes the figure: side 2 runs from vertex 2 back to vertex 0. The line is
        // built from present page positions and does not follow later moves.
        record.shape = std::make_unique<GADLine>(
            points.mappedPoint(k), points.mappedPoint((k + 1) % vertexCount));
        record.figureId = id;
        record.figure = this;
        record.part = k;
        list->append(std::move(record));
    }
}

QRect ZrFigTriangleBase::partRect(int part)
{
    return ZrShapeBounds::controlPointsRect(points, part);
}

bool ZrFigTriangleBase::distanceTest(ZrVector pos, double tolerance)
{
    return triangle.isNear(pos, tolerance);
}

void ZrFigTriangleBase::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= vertexCount || points.count() < vertexCount)
        return;
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // Written before enforceShape, which reads the three vertices, so dragging A or B carries C
    // along.
    points.editPoint(index)->position = candidate.position;
    // A drag by the mouse frees the point, which the after-drag step below
    // attaches again; the solver's move is the point's own attachment.
    if (enforceShape() && !bySolver)
        points.detachPoint(index);
    triangle.remeasure = true;
    // The triangle is solved again before the point is attached, so attaching meets the new shape.
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigTriangleBase::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= vertexCount
        || points.count() < vertexCount)
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // The first press stacks the three vertices in one place; the next steps then pull B and C
    // away from A.
    if (creationStep == 0) {
        points.editPoint(1)->position = candidate->position;
        points.editPoint(2)->position = candidate->position;
    }
    // The apex of a special triangle follows its rule and is never attached.
    if (creationStep == apexIndex && enforceShape())
        points.detachPoint(apexIndex);
    needsUpdate = true;
}

bool ZrFigTriangleBase::nextCreationStep()
{
    ++creationStep;
    // Steps 1 and 2 answer false and step 3 answers true, after the finished triangle has been
    // measured.
    if (creationStep < completeStep)
        return false;
    triangle.remeasure = true;
    recompute();
    return true;
}

void ZrFigTriangleBase::recompute()
{
    needsUpdate = false;
    if (points.count() < vertexCount)
        return;
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(1);
    const ZrVector c = points.mappedPoint(2);
    // Measuring afresh clears the given values first, so that the vertices alone decide. The other
    // branch replaces the vertices and special points but leaves the given values in place.
    if (triangle.remeasure) {
        triangle.given.fill(0.0);
        triangle.setVertices(a, b, c);
    } else {
        triangle.vertices = {a, b, c};
        triangle.computeSpecialPoints();
    }
}

ZrVector ZrFigTriangleBase::pagePoint(int)
{
    return GADMath::missingPoint();
}

QString ZrFigTriangleBase::statusTemplate()
{
    return tr("Triangle");
}

QString ZrFigTriangleBase::labelTemplate()
{
    return tr("Sides $sa$u, $sb$u & $sc$u\nAngles $a, $b & $c\nArea = $area$su");
}

bool ZrFigTriangleBase::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigTriangleBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigTriangleBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}

QString ZrFigTriangleBase::extraText()
{
    return QString();
}

QString ZrFigTriangleBase::variableName(int index)
{
    // Index 0 gives $area and 10 gives $sc; an index outside the list gives an empty name.
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}

bool ZrFigTriangleBase::enforceShape()
{
    // False means C was not rewritten, so the callers leave the point's attachment alone.
    return false;
}

void ZrFigTriangleBase::storeVertexC(ZrVector c)
{
    // Expects a page position, like those enforceShape reads, and not the stored coordinates.
    ZrFramePositions::storePagePosition(points, apexIndex, c);
}
