/*
 * Draws, measures and edits an upright rectangle with rounded corners, whose radius lives twice:
 * in the style record and as the place of handle point 4 on side A-B. Code that changes one has to
 * bring the other along, as dragControlPoint and applyDialog do through placeHandle, and then call
 * recompute. That passes the corners and the radius to roundShape, which serves hit tests and
 * sampling, while draw builds its own path from the same corners. Creation takes two clicks, and
 * the second also places the handle.
 */
#include "ZrFigRoundRect.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFramePositions.h"
#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrShapeRecord.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int cornerCount = 4;
constexpr int controlCount = 5;
constexpr int sampleCountCap = 9999;
constexpr int shapeParts = 6;
constexpr double smallestScale = 0.05;
// A quarter circle's Bezier controls lie this fraction of r from the corner.
constexpr double controlFraction = 0.4477152502;
constexpr double fullTurn = 6.283185307179586;
// Four quarter circles taken from a square of side 2r: 4 - pi.
constexpr double cornerAreaFactor = 0.8584073464102069;
// The creation steps: the first corner, then the opposite one.
constexpr int oppositeCornerStep = 2;
constexpr int completeStep = 4;
// The straight sides are parts 1 to 4, the corner curves 5 to 8.
constexpr int firstCurvePart = 5;
constexpr int lastCurvePart = 8;

ZrRoundRectDialogOpener *gRoundRectDialogOpener = nullptr;

// A vector of length r in the direction of side: (3, 4) with r = 10 gives (6, 8). A side of zero
// length gives (0, 0), which avoids the division.
ZrVector along(ZrVector side, double r)
{
    const double length = GADMath::norm(side);
    return length == 0.0 ? ZrVector(0, 0) : GADMath::scaled(side, r / length);
}

// The corner arc from start to end about the corner k, flattened at scale
// and joined to the path.
void appendCorner(QPainterPath &path, GADBezierCurve &curve, ZrVector k, ZrVector start,
    ZrVector end, double scale)
{
    curve.clear();
    // For r = 10 each control point lies 4.477 from the corner and 5.523 from its end of the arc,
    // which comes close to a quarter circle.
    curve.setSegment(start, end, k + GADMath::scaled(start - k, controlFraction),
        k + GADMath::scaled(end - k, controlFraction));
    // connectPath draws a straight line from the path's end to the start of this arc, and that
    // line is the side between two corners.
    QPainterPath arc;
    curve.appendToPath(arc, scale);
    if (path.isEmpty())
        path = arc;
    else
        path.connectPath(arc);
}
} // namespace

void ZrRoundRectDialogOpener::install(ZrRoundRectDialogOpener *opener)
{
    gRoundRectDialogOpener = opener;
}

ZrRoundRectDialogOpener *ZrRoundRectDialogOpener::installed()
{
    return gRoundRectDialogOpener;
}

ZrFigRoundRect::ZrFigRoundRect()
{
    pointCount = controlCount;
    points.resize(controlCount);
    auxPointCount = 1;
    typeCode = ToolRectangleRounded;
    familyName = QStringLiteral("RoundRectangle");
    labelVariables = QStringLiteral("$height,$width,$perimeter,$area,$radius");
    // style must hold a ZrEditDataRoundRect, since roundData casts it without a check.
    auto record = std::make_unique<ZrEditDataRoundRect>();
    record->loadDefaults();
    style = std::move(record);
    shape = &roundShape;
}

ZrFigRoundRect &ZrFigRoundRect::operator=(const ZrFigRoundRect &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRoundRect &ZrFigRoundRect::assign(const ZrFigRoundRect &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigRoundRect::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || points.count() < cornerCount || !roundData())
        return;
    // Has to precede the division below; updatePositions then brings the positions in line with
    // the new scale.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    const double scale = 1.0 / points.scale;
    ZrVector c[4];
    mappedCorners(c);
    const ZrVector a = c[1] - c[0];
    const ZrVector d = c[3] - c[0];
    // Half the shorter side is the limit, so neighbouring arcs cannot overlap: a 100 by 40 box
    // with radius 30 is drawn with 20, and the record keeps 30.
    const double r
        = std::min({double(roundData()->radius), GADMath::norm(a) / 2, GADMath::norm(d) / 2});
    const ZrVector ua = along(a, r);
    const ZrVector ud = along(d, r);
    // One closed path A, B, C, D: an arc at each corner, straight lines
    // between them.
    GADBezierCurve curve;
    QPainterPath path;
    // The order and direction of the arcs matter: each starts where the side from the previous
    // corner arrives. closeSubpath adds the last side, from D to A.
    appendCorner(path, curve, c[0], c[0] + ud, c[0] + ua, scale);
    appendCorner(path, curve, c[1], c[1] - ua, c[1] + ud, scale);
    appendCorner(path, curve, c[2], c[2] - ud, c[2] - ua, scale);
    appendCorner(path, curve, c[3], c[3] + ua, c[3] - ud, scale);
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(path);
    painter->setPen(pen.pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

std::unique_ptr<ZrUndoRec> ZrFigRoundRect::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRoundRect>>(this);
}

void ZrFigRoundRect::samplePoint(
    QPoint *list, double start, double end, bool, int edge, int *count, int capacity)
{
    if (!list || !count || *count < 0 || *count >= capacity)
        return;
    const GADLine *sides[]
        = {&roundShape.edge1, &roundShape.edge2, &roundShape.edge3, &roundShape.edge4};
    const GADBezierCurve *curves[] = {&roundShape.cornerArc1, &roundShape.cornerArc2,
        &roundShape.cornerArc3, &roundShape.cornerArc4};
    // A straight side yields a single point, at start; end counts just for the curves. Part 6, for
    // example, samples cornerArc2, and a part outside 1 to 8 adds nothing.
    if (edge >= 1 && edge <= cornerCount) {
        ZrAttachmentTarget target;
        target.parameter = start;
        list[*count] = sides[edge - 1]->pointAt(target).toQPoint();
        if (*count < sampleCountCap)
            ++*count;
    } else if (edge >= firstCurvePart && edge <= lastCurvePart) {
        curves[edge - firstCurvePart]->sampleByParameter(
            list, ZrVector(start, end), count, capacity);
    }
}

bool ZrFigRoundRect::isRotatable() const
{
    return false;
}

QString ZrFigRoundRect::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    ZrVector c[4];
    mappedCorners(c);
    const double height = GADMath::norm(c[3] - c[0]);
    const double width = GADMath::norm(c[1] - c[0]);
    const double r = roundData() ? roundData()->radius : 0.0;
    if (key == QLatin1String("$height"))
        return length.textFor(height, false);
    if (key == QLatin1String("$width"))
        return length.textFor(width, false);
    if (key == QLatin1String("$radius"))
        return length.textFor(r, false);
    // The straight parts plus one full circle: 100 by 40 with r = 10 gives 160 + 40 + 62.83 =
    // 262.83.
    if (key == QLatin1String("$perimeter"))
        return length.textFor(2 * (width - 2 * r) + 2 * (height - 2 * r) + fullTurn * r, false);
    // An area carries the unit twice, so reciprocalUnit takes out one factor and textFor the
    // other. Before that, 100 by 40 with r = 10 gives 4000 - 85.84 = 3914.16.
    if (key == QLatin1String("$area")) {
        return length.textFor(
            (width * height - cornerAreaFactor * r * r) * length.reciprocalUnit(), false);
    }
    return unitSuffix(name);
}

void ZrFigRoundRect::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataRoundRect>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigRoundRect::newEditData()
{
    return ZrShapeRecord::wholeCopy(roundData());
}

int ZrFigRoundRect::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrRoundRectDialogOpener *opener = ZrRoundRectDialogOpener::installed();
    if (!opener || !roundData())
        return ZrFigRectBase::showProperties(undoList, pressPos, pressGlobalPos);
    // The dialog edits a copy, so cancelling it leaves the figure's record as it was.
    ZrEditDataRoundRect edited;
    edited.assignFrom(*roundData());
    if (opener->editRoundRect(this, &edited))
        applyDialog(edited);
    return 0;
}

void ZrFigRoundRect::applyDialog(const ZrEditDataRoundRect &edited)
{
    if (!roundData() || points.count() < controlCount)
        return;
    // The record comes first, because the handle is then placed from its new radius.
    roundData()->assignFrom(edited);
    placeHandle(roundData()->radius);
    needsUpdate = true;
    recompute();
}

// With A at (10, 10), B at (110, 10) and r = 20 the handle lands at (30, 10).
void ZrFigRoundRect::placeHandle(double r)
{
    const ZrVector a = points.mappedPoint(0);
    ZrFramePositions::storePagePosition(
        points, handleIndex, a + along(points.mappedPoint(1) - a, r));
}

void ZrFigRoundRect::addShapeToList(ZrIntersectionList *, int)
{ }

bool ZrFigRoundRect::distanceTest(ZrVector pos, double tolerance)
{
    return roundShape.isNear(pos, tolerance);
}

void ZrFigRoundRect::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= controlCount || points.count() < controlCount || !roundData())
        return;
    // With bySolver set, this check and the attachment at the end are skipped and just the
    // geometry is worked out. Otherwise a refused move ends the call here.
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    ZrEditDataRoundRect *record = roundData();
    if (index == handleIndex) {
        // H slides on the whole side A-B.
        const ZrVector a = points.mappedPoint(0);
        const GADLine side(a, points.mappedPoint(1));
        ZrAttachmentTarget foot;
        side.project(candidate.position, &foot, false);
        const ZrVector h = side.pointAt(foot);
        ZrFramePositions::storePagePosition(points, handleIndex, h);
        record->radius = truncatedToInt(GADMath::norm(h - a));
    } else {
        ZrShapeSteps::moveBoxCorner(points, index, candidate.position, false);
    }
    // The radius reaches at most the middle of side A-B.
    const ZrVector a = points.mappedPoint(0);
    // With |AB| = 100 and H dragged to 70.6 from A, the radius is first 70, then handle and radius
    // both go to 50. A corner move passes here too: narrowing AB to 30 cuts a radius of 20 to 15,
    // and widening the box again does not bring the 20 back.
    const double s = GADMath::norm(points.mappedPoint(1) - a);
    placeHandle(std::min(s / 2, double(record->radius)));
    record->radius = truncatedToInt(GADMath::norm(points.mappedPoint(handleIndex) - a));
    needsUpdate = true;
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigRoundRect::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrShapeSteps::placeBoxCorner(*this, candidate, false);
    // The handle waits for the second corner. It is offset from A along x by the record's radius,
    // without a limit by the side's length.
    if (candidate && creationStep == oppositeCornerStep && points.count() == controlCount
        && roundData())
        points.editPoint(handleIndex)->position
            = points.at(0)->position + ZrVector(roundData()->radius, 0);
}

bool ZrFigRoundRect::nextCreationStep()
{
    return ZrShapeSteps::nextBoxStep(*this, completeStep);
}

void ZrFigRoundRect::recompute()
{
    needsUpdate = false;
    ZrVector c[4];
    mappedCorners(c);
    // setShape takes the corners as A, B, D, C, so the last two entries change places here, while
    // setFrameExactly gets the array as it stands. Without a record the radius is 0.
    roundShape.setShape(c[0], c[1], c[3], c[2], roundData() ? roundData()->radius : 0.0);
    setFrameExactly(frameShape, c);
}

int ZrFigRoundRect::shapeCount()
{
    return shapeParts;
}

QString ZrFigRoundRect::statusTemplate()
{
    return tr("Rounded Rectangle - Height = $height$u Width = $width$u");
}

QString ZrFigRoundRect::labelTemplate()
{
    // The names $height to $area are keys that variableValue compares with, so a translation has
    // to keep them.
    return tr("Height = $height$u\nWidth = $width$u\nRadius = $radius$u\nPerimeter = "
              "$perimeter$u\nArea = $area$su");
}

bool ZrFigRoundRect::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigRoundRect::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigRoundRect::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
