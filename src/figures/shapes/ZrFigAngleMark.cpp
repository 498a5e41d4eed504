/*
 * Creates, places, draws and edits the mark of the angle between two segments. Creation records
 * the two lines and ties point 0, the vertex, to their intersection; point 1 lies on the arc and
 * point 2 carries the label. `isValid` sets `linesFound`, and `recompute` then fetches the
 * segments, derives arms, radii, angle and handles, and sets `placed`. That order matters, because
 * `recompute` gives up while `linesFound` is false. Drawing and hit testing rely on `placed` and
 * on the arms stored by the last `recompute`.
 */
#include "ZrFigAngleMark.h"

#include "GADArcPainting.h"
#include "GADFactory.h"
#include "GADIntersection.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrAngle.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrEnvironment.h"
#include "ZrEquationEngine.h"
#include "ZrIdRemapTable.h"
#include "ZrIntersectionList.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"
#include "ZrShapeRecord.h"
#include "ZrStreamChecks.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
constexpr double smallestScale = 0.05;
// One-click and dragged radii go in steps of this many page units.
constexpr double radiusStep = 200.0;
constexpr double oneClickLabelFactor = 1.3;
constexpr double twoClickLabelFactor = 1.5;
constexpr double onEdgeTolerance = 0.1;
constexpr double parallelTolerance = 1e-8;
// Compared with a cosine, so a right angle is recognised within about 0.57 degrees of 90.
constexpr double rightAngleTolerance = 0.01;
constexpr double halfTurn = 3.1415927;
constexpr double fullTurn = 6.283185307;
constexpr double degreesPerRadian = 57.29577951;
// Two perpendicular arms of length r, shortened by this factor, add up to a vector of length r, so
// the square's outer corner falls on the arc point.
constexpr double squareFactor = 0.707106781;
// Qt's horizontal and vertical centring.
constexpr int centred = 0x84;
// The arrow symbol of the arc's heads.
constexpr int arcArrowSymbol = 1;

// Shared by all marks and not owned: nothing here deletes it.
ZrAngleMarkDialogOpener *gAngleMarkDialogOpener = nullptr;

// The record's `markStyle` is compared with these numbers, so they must stay in step with the
// values it holds.
enum MarkStyle {
    PointSymbol = 0,
    Arc = 1,
    Sector = 2,
    TextLabel = 3,
    TextLabelAndArc = 4,
    MeasureLabel = 5,
    MeasureLabelAndArc = 6,
    MeasureLabelAndArcInside = 7,
    TextLabelAndArcOutside = 8,
    AnySquare = 9
};

bool isMarkCode(int code)
{
    return code == ToolAngleOneClick || code == ToolAngleTwoClick;
}

// Styles whose label lies inside the arc.
bool labelInside(int style)
{
    return style == TextLabel || style == TextLabelAndArc || style == MeasureLabel
        || style == MeasureLabelAndArcInside;
}

ZrVector scaled(ZrVector v, double s)
{
    return ZrVector(v.x * s, v.y * s);
}

ZrVector toVector(QPointF p)
{
    return ZrVector(p.x(), p.y());
}

// The shape copied as a free line when it is a segment.
bool copyLine(const GADBase *shape, GADLine &edge)
{
    const auto *line = shape && shape->kind == GADBase::LineKind
        ? dynamic_cast<const GADLine *>(shape)
        : nullptr;
    if (!line)
        return false;
    // Takes just the end points, so the mark's edge stands apart from the other figure's shape.
    // The -1 keeps the copy from carrying that shape's id.
    edge.set(line->p1, line->p2);
    edge.id = -1;
    edge.update();
    return true;
}

// The radius of a one-click mark or of a drag: steps of 200, at least one.
int steppedRadius(double distance)
{
    // A distance of 90 is raised to 200; 490 is 2.45 steps and gives 400; 510 is 2.55 steps and
    // gives 600.
    return truncatedToInt(radiusStep * roundHalfUp(std::max(distance, radiusStep) / radiusStep));
}
} // namespace

void ZrAngleMarkDialogOpener::install(ZrAngleMarkDialogOpener *opener)
{
    // Passing null removes the opener, and `showProperties` falls back to the base figure.
    gAngleMarkDialogOpener = opener;
}

ZrAngleMarkDialogOpener *ZrAngleMarkDialogOpener::installed()
{
    return gAngleMarkDialogOpener;
}

ZrFigAngleMark::ZrFigAngleMark(int code)
{
    typeCode = code;
    familyName = QStringLiteral("Angle");
    shape = &angleShape;
    points.resize(3);
    // Three points exist at once, but the count stays 0 until the mark is attached; `draw` takes
    // that 0 as the sign of a mark between its clicks.
    pointCount = 0;
    singleClick = code == ToolAngleOneClick;
    auto record = std::make_unique<ZrEditDataAngle>();
    record->loadDefaults();
    // No line is chosen yet; `edgeOf` refuses negative ids.
    record->firstLine = -1;
    record->secondLine = -1;
    style = std::move(record);
}

ZrFigAngleMark &ZrFigAngleMark::operator=(const ZrFigAngleMark &other)
{
    return assign(other);
}

ZrFigAngleMark &ZrFigAngleMark::assign(const ZrFigAngleMark &other)
{
    if (&other == this)
        return *this;
    copyFrom(&other);
    // The contents are copied into this object's own `angleShape`, the member `shape` was pointed
    // at in the constructor.
    angleShape.copyFrom(&other.angleShape);
    rightAngle = other.rightAngle;
    angleSize = other.angleSize;
    firstArm = other.firstArm;
    secondArm = other.secondArm;
    placed = other.placed;
    singleClick = other.singleClick;
    firstEdge = other.firstEdge;
    secondEdge = other.secondEdge;
    linesFound = other.linesFound;
    return *this;
}

QString ZrFigAngleMark::variableName(int)
{
    return QString();
}

double ZrFigAngleMark::checkedScale()
{
    // A scale below 0.05, zero included, is reset to 1 before callers divide by it, and the
    // positions are brought up to date with the change.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    return points.scale;
}

void ZrFigAngleMark::storePosition(int index, ZrVector page)
{
    // Callers pass page coordinates; with a frame present the point is kept relative to it, so
    // writing the position directly would misplace it.
    points.editPoint(index)->position
        = points.frame.isNull() ? page : points.frame.toPermille(page);
}

void ZrFigAngleMark::setHandles(int markStyle)
{
    // Point, arc, sector and square styles keep this starting choice of an arc handle and no label
    // handle.
    bool arcHandle = true;
    bool labelHandle = false;
    switch (markStyle) {
    case TextLabel:
    case MeasureLabel:
        arcHandle = false;
        labelHandle = true;
        break;
    case TextLabelAndArc:
    case MeasureLabelAndArc:
    case MeasureLabelAndArcInside:
    case TextLabelAndArcOutside:
        labelHandle = true;
        break;
    default:
        break;
    }
    points.at(0)->handleVisible = false;
    points.at(1)->handleVisible = arcHandle;
    // A right angle is drawn as a square without a label, so its label handle would have nothing
    // to move.
    points.at(2)->handleVisible = labelHandle && !rightAngle;
}

int ZrFigAngleMark::quarterAt(ZrVector p) const
{
    // The size output is required by the call but not used. The result depends on `firstEdge` and
    // `secondEdge`, which must be set beforehand.
    double size = 0.0;
    return GADLine::angleSectorAt(firstEdge, secondEdge, p, size);
}

// ---- Creation

void ZrFigAngleMark::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrEditDataAngle *record = angleData();
    // `creationStep` is used as a point index below, so it is checked against the point count
    // here.
    if (!candidate || !record || creationStep < 0 || creationStep >= points.count())
        return;
    const ZrAttachment &found = candidate->attachment;
    // A one-click candidate already names both lines and the sector, so a single click fills the
    // whole record and there is no second step.
    if (singleClick) {
        ZrAttachment a = found;
        a.dependentFigureId = id;
        a.dependentPoint = creationStep;
        points.setAttachment(creationStep, a);
        pointCount = 3;
        points.editPoint(0)->position = candidate->position;
        // A distance of 510 gives 3 steps: arc radius 600 and label radius 780.
        const int steps = roundHalfUp(std::max(found.target.parameter, radiusStep) / radiusStep);
        record->arcRadius = truncatedToInt(radiusStep * steps);
        record->labelRadius = truncatedToInt(oneClickLabelFactor * radiusStep * steps);
        const int markStyle = record->markStyle;
        // These styles put the label inside the arc, so the example becomes arc 780 and label 600.
        // `recompute` checks the order again for whichever style is set.
        if (markStyle == TextLabel || markStyle == TextLabelAndArc
            || markStyle == MeasureLabelAndArcInside)
            std::swap(record->arcRadius, record->labelRadius);
        record->firstLine = found.firstFigureId;
        record->secondLine = found.secondFigureId;
        record->sector = found.spare;
        record->firstShape = found.firstPart;
        record->secondShape = found.secondPart;
        return;
    }
    ZrFigure::placeControlPoint(candidate);
    points.editPoint(creationStep)->position = candidate->position;
    if (creationStep == 0) {
        // Point 1 starts on the first click, so the line drawn between the clicks begins with no
        // length.
        points.editPoint(1)->position = candidate->position;
        record->firstLine = found.firstFigureId;
        record->firstShape = found.firstPart;
    } else if (creationStep == 1) {
        record->secondLine = found.firstFigureId;
        record->secondShape = found.firstPart;
    }
}

bool ZrFigAngleMark::nextCreationStep()
{
    ZrEditDataAngle *record = angleData();
    if (!record)
        return true;
    // The one click has supplied everything. `isValid` goes first because `recompute` needs its
    // `linesFound`.
    if (singleClick) {
        points.at(0)->handleVisible = false;
        isValid();
        recompute();
        return true;
    }
    GADLine first;
    GADLine second;
    if (creationStep == 0) {
        // A first click that names no segment leaves the step at 0, so the user can click again.
        if (edgeOf(record->firstLine, record->firstShape, first))
            creationStep = 1;
        return false;
    }
    if (creationStep != 1)
        return true;
    // A second line that does not cross the first is no line for the mark.
    if (!edgeOf(record->firstLine, record->firstShape, first)
        || !edgeOf(record->secondLine, record->secondShape, second)
        || GADMath::isMissing(first.lineIntersection(second)))
        return false;
    // From here the mark is complete: the clicks are turned into vertex, radii and sector before
    // the validity check and the geometry run.
    creationStep = 2;
    attachToLines();
    isValid();
    recompute();
    return true;
}

bool ZrFigAngleMark::edgeOf(int figureId, int part, GADLine &edge) const
{
    if (figureId < 0 || !factory)
        return false;
    // A temporary attachment is filled in just to use its lookup from figure id and part to shape.
    // `copyLine` then rejects anything that is not a segment, or a null result.
    ZrAttachment lookup;
    lookup.firstFigureId = figureId;
    lookup.firstPart = part;
    return copyLine(lookup.firstShape(*factory), edge);
}

void ZrFigAngleMark::attachToLines()
{
    ZrEditDataAngle *record = angleData();
    // A count other than 0 ends the state in which `draw` shows the line between the clicks.
    pointCount = 3;
    points.at(0)->handleVisible = false;
    if (!edgeOf(record->firstLine, record->firstShape, firstEdge)
        || !edgeOf(record->secondLine, record->secondShape, secondEdge))
        return;
    const ZrVector x = firstEdge.lineIntersection(secondEdge);
    if (GADMath::isMissing(x))
        return;
    const ZrVector p0 = points.mappedPoint(0);
    // The midpoint between the clicks chooses both radius and quarter. With perpendicular lines
    // and clicks 1000 from the vertex it lies at (500, 500), giving an arc radius of 707 and a
    // label radius of 1060.
    const ZrVector middle = p0 + scaled(points.mappedPoint(1) - p0, 0.5);
    const ZrVector v = middle - x;
    record->arcRadius = truncatedToInt(GADMath::norm(v));
    record->labelRadius = truncatedToInt(twoClickLabelFactor * record->arcRadius);
    // `quarterAt` uses the two edges, which is why they are fetched at the top of this method.
    record->sector = quarterAt(middle);
    // These calls overwrite the click positions, so the midpoint had to be worked out before them.
    storePosition(0, x);
    storePosition(1, x + v);
    storePosition(2, x + scaled(v, 0.5));

    ZrAttachment vertex;
    // Replaces the first click's attachment to one line with the crossing of both; `isValid` and
    // `recompute` read the two figure ids from here.
    vertex.kind = ZrAttachmentKind::Intersection;
    vertex.firstFigureId = record->firstLine;
    vertex.secondFigureId = record->secondLine;
    vertex.firstPart = record->firstShape;
    vertex.secondPart = record->secondShape;
    vertex.spare = record->sector;
    vertex.dependentFigureId = id;
    vertex.dependentPoint = 0;
    points.setAttachment(0, vertex);
    // Point 1 now follows from the radius and the sector, so it must no longer hang on the second
    // line.
    ZrAttachment freed;
    freed.kind = ZrAttachmentKind::None;
    freed.firstFigureId = -1;
    points.setAttachment(1, freed);
}

// ---- Geometry

bool ZrFigAngleMark::isValid() const
{
    // The result is true on every path; the real outcome is this flag, which is written although
    // the method is const.
    linesFound = false;
    if (points.count() == 0 || !factory)
        return true;
    const ZrAttachment &a = points.at(0)->attachment();
    const auto registered = [this](qint32 figureId) {
        const ZrFigure *figure = figureId < 0 ? nullptr : factory->figureAt(figureId);
        // The id is compared as well, so a figure found under that number but carrying another id
        // does not count.
        return figure && figure->id == figureId && !figure->removedFromPage;
    };
    linesFound = registered(a.firstFigureId) && registered(a.secondFigureId);
    return true;
}

void ZrFigAngleMark::recompute()
{
    ZrEditDataAngle *record = angleData();
    // Cleared before the early exits, so a mark that cannot be placed is not left flagged for
    // updating.
    needsUpdate = false;
    if (!record || points.count() < 2) {
        placed = false;
        return;
    }
    // A record with two points gets a label point copied from the arc point. The append comes
    // first because `at(2)` must exist before it is assigned.
    if (points.count() == 2) {
        points.appendPosition(ZrVector());
        *points.at(2) = *points.at(1);
        pointCount = 3;
    }
    if (linesFound && factory) {
        ZrAttachment &a = points.at(0)->ensureAttachment();
        GADLine first;
        GADLine second;
        const bool firstFound = copyLine(a.firstShape(*factory), first);
        const bool secondFound = copyLine(a.secondShape(*factory), second);
        // Both edges are replaced together or not at all, so the stored pair does not mix old and
        // new lines.
        if (firstFound && secondFound) {
            firstEdge = first;
            secondEdge = second;
        } else {
            placed = false;
            return;
        }
    }
    const ZrVector v = points.mappedPoint(0);
    // The sign of the sector marks the reflex angle; its absolute value is the quarter from 1 to
    // 4.
    const int quarter = std::abs(record->sector);
    // The vertex must lie within 0.1 of both segments themselves; when a line has moved away from
    // it, the mark is not placed.
    if (!linesFound || quarter < 1 || quarter > 4 || !firstEdge.isNear(v, onEdgeTolerance)
        || !secondEdge.isNear(v, onEdgeTolerance)) {
        placed = false;
        return;
    }

    // The radii in the style's order, before the arms take the arc radius.
    const bool inside = labelInside(record->markStyle);
    // With the label inside, arc 600 and label 780 are exchanged to 780 and 600; otherwise the arc
    // takes the smaller value. The arms are given the arc radius below, so this has to be settled
    // first.
    if (inside ? record->arcRadius < record->labelRadius : record->labelRadius < record->arcRadius)
        std::swap(record->arcRadius, record->labelRadius);

    // Quarter 1 runs towards p1 of both edges, 2 towards p1 of the first and p2 of the second, 3
    // towards both p2, and 4 towards p2 of the first and p1 of the second.
    const bool firstAtStart = quarter == 1 || quarter == 2;
    const bool secondAtStart = quarter == 1 || quarter == 4;
    firstArm = (firstAtStart ? firstEdge.p1 : firstEdge.p2) - v;
    secondArm = (secondAtStart ? secondEdge.p1 : secondEdge.p2) - v;
    // A vertex sitting exactly on the chosen end of a segment leaves no direction to draw along.
    if (firstArm.isZero() || secondArm.isZero()) {
        placed = false;
        return;
    }
    // Equal lengths are needed because the sum of the two arms serves as the bisector below.
    firstArm.setLength(record->arcRadius);
    secondArm.setLength(record->arcRadius);

    const double cosine = firstArm.cosAngleTo(secondArm);
    ZrVector b = firstArm + secondArm;
    // Opposite arms cancel to nearly zero, so the sum gives no usable direction; a perpendicular
    // to the first arm replaces it, for parallel arms too.
    if (fuzzyEqual(cosine, 1.0, parallelTolerance) || fuzzyEqual(cosine, -1.0, parallelTolerance))
        b = ZrVector(-firstArm.y, firstArm.x);
    ZrVector b1 = GADMath::withLength(b, record->arcRadius);
    ZrVector b2 = GADMath::withLength(b, record->labelRadius);
    angleSize = std::fabs(firstArm.angle() - secondArm.angle());
    // Directions of 350 and 10 degrees differ by 340, which this turns into 20.
    if (angleSize > halfTurn)
        angleSize = fullTurn - angleSize;
    // For a reflex mark the arc and label points move to the far side of the vertex, and an angle
    // of 60 degrees becomes 300.
    if (record->sector < 0) {
        b1 = scaled(b1, -1.0);
        b2 = scaled(b2, -1.0);
        angleSize = fullTurn - angleSize;
    }
    // A placed two-click mark is from now on treated like a one-click mark; `draw` shows a mark
    // only with this set.
    singleClick = true;
    storePosition(1, v + b1);
    storePosition(2, v + b2);
    rightAngle = record->autoPerp && std::fabs(cosine) <= rightAngleTolerance;
    // After rightAngle: a right angle shows no label handle.
    setHandles(record->markStyle);
    // The order is first arm end, second arm end, arc point, vertex, in page coordinates.
    angleShape.points = {v + firstArm, v + secondArm, v + b1, v};
    placed = true;
}

// ---- Painting

void ZrFigAngleMark::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    ZrEditDataAngle *record = angleData();
    if (!painter || !record || renderMode == 3 || points.count() < 2)
        return;
    // A two-point record still needs its third point. Otherwise `placed` can only be lowered here,
    // when the lines are gone; raising it again takes a `recompute`.
    if (points.count() == 2)
        recompute();
    else
        placed = placed && linesFound;
    const double scale = checkedScale();
    // These points are already scaled for drawing, whereas the arms are in page units and must be
    // divided by `scale` before the two are combined.
    const ZrVector v = toVector(points.point(0));
    const ZrVector p1 = toVector(points.point(1));
    if (!placed || !singleClick) {
        // A two-click mark between its clicks.
        if (pointCount == 0) {
            painter->setPen(pen.pen);
            painter->drawLine(points.point(1), points.point(0));
        }
        return;
    }
    // A recognised right angle takes precedence over the chosen style, label styles included.
    if (rightAngle) {
        drawSquare(painter, pen, brush, v, scale, squareFactor, record->sector < 0);
        return;
    }
    switch (record->markStyle) {
    case PointSymbol: {
        ZrPointMark1 mark;
        mark.setPenWithSolidBrush(pen);
        mark.paint(painter, p1, record->pointType, record->markSize);
        break;
    }
    case Arc:
        drawArc(painter, pen, v, scale);
        break;
    case Sector:
        // The filled sector is painted first so that the arc and its heads lie on top of it.
        paintArcSector(painter, pen, brush, v, v + scaled(firstArm, 1.0 / scale),
            v + scaled(secondArm, 1.0 / scale), p1);
        drawArc(painter, pen, v, scale);
        break;
    case TextLabel:
        drawTextLabel(painter);
        break;
    case TextLabelAndArc:
    case TextLabelAndArcOutside:
        drawTextLabel(painter);
        drawArc(painter, pen, v, scale);
        break;
    case MeasureLabel:
        drawMeasureLabel(painter);
        break;
    case MeasureLabelAndArc:
    case MeasureLabelAndArcInside:
        drawMeasureLabel(painter);
        drawArc(painter, pen, v, scale);
        break;
    case AnySquare: {
        // The factor places the outer corner on the arc point. For arms of length r at 60 degrees
        // the sum is 1.732r, so each side becomes 0.577r. Opposite arms may sum to zero, which
        // would mean dividing by it, so nothing is drawn then.
        const double sum = GADMath::norm(firstArm + secondArm);
        if (sum > 0)
            drawSquare(painter, pen, brush, v, scale, GADMath::norm(p1 - v) * scale / sum, false);
        break;
    }
    default:
        break;
    }
}

void ZrFigAngleMark::drawArc(QPainter *painter, const ZrPen &pen, ZrVector v, double scale)
{
    const ZrEditDataAngle *record = angleData();
    // The arc point is passed along with both arm ends, which is what tells a reflex arc from the
    // ordinary one between the same arms.
    paintArcArrowHeads(painter, pen, v, v + scaled(firstArm, 1.0 / scale),
        v + scaled(secondArm, 1.0 / scale), toVector(points.point(1)), record->arcArrows,
        record->markSize, arcArrowSymbol);
}

void ZrFigAngleMark::drawSquare(QPainter *painter, const ZrPen &pen, const QBrush &brush,
    ZrVector v, double scale, double factor, bool reflex)
{
    const ZrVector u1 = scaled(firstArm, factor / scale);
    const ZrVector u2 = scaled(secondArm, factor / scale);
    const ZrVector p1 = toVector(points.point(1));
    QPolygonF outline;
    // For a reflex mark the outline goes round the vertex. With v at (0, 0), u1 (0.7, 0) and u2
    // (0, 0.7), it runs through (0.7, 0), (0.7, -0.7), (-0.7, -0.7), (-0.7, 0.7) and (0, 0.7).
    if (reflex) {
        for (const ZrVector &p : {v + u1, v + u1 - u2, p1, v + u2 - u1, v + u2})
            outline << p.toQPointF();
    } else {
        for (const ZrVector &p : {v + u1, p1, v + u2})
            outline << p.toQPointF();
    }
    painter->setPen(pen.pen);
    // The vertex is added to close the shape for filling. Without a brush the line stays open, so
    // no stroke runs along the arms.
    if (brush.style() != Qt::NoBrush) {
        outline << v.toQPointF();
        painter->setBrush(brush);
        painter->drawPolygon(outline);
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(outline);
    }
}

void ZrFigAngleMark::drawMeasureLabel(QPainter *painter)
{
    const ZrEditDataAngle *record = angleData();
    const QString text = angleToText(angleSize, record->angleUnit, record->decimalPlaces);
    // Unit 0 is drawn as plain text and units 1 and 2 through the equation engine; another value
    // draws no label.
    switch (record->angleUnit) {
    case 0:
        drawLabel(painter, text, EquationModeText);
        break;
    case 1:
    case 2:
        drawLabel(painter, text, EquationModeEquation);
        break;
    default:
        break;
    }
}

void ZrFigAngleMark::drawTextLabel(QPainter *painter)
{
    const ZrEditDataAngle *record = angleData();
    // A mode outside the known range draws nothing instead of reaching the equation engine.
    if (record->textMode < EquationModeText || record->textMode > EquationModeAuto)
        return;
    QString text = record->labelText;
    // A backtick typed in the label stands for the degree sign: 45` is shown as 45°. The
    // replacement is made in a copy, so the stored text keeps the backtick.
    text.replace(QChar(0x60), QChar(0xb0));
    drawLabel(painter, text, record->textMode);
}

void ZrFigAngleMark::drawLabel(QPainter *painter, const QString &text, ZrEquationMode mode)
{
    // Labels appear in render mode 0 alone; the other modes still get the arc or symbol.
    if (renderMode != 0)
        return;
    const ZrEditDataAngle *record = angleData();
    const ZrVector v = toVector(points.point(0));
    const ZrVector p2 = toVector(points.point(2));
    // The label turns with the direction from the vertex to the arc point, converted to degrees
    // with the sign reversed: 0.5236 radians gives about -30.
    const double rotation
        = record->angled ? (toVector(points.point(1)) - v).angle() * -degreesPerRadian : 0.0;
    const int x = truncatedToInt(p2.x);
    const int y = truncatedToInt(p2.y);
    // Font and pen are changed for the label, and callers draw the arc afterwards, so the
    // painter's state is restored at the end.
    painter->save();
    if (mode == EquationModeText) {
        painter->setFont(ZrEFonts::deviceFont(record->font));
        painter->setPen(record->fontColor);
        drawRotatedText(painter, x, y, centred, text, rotation);
    } else {
        ZrEquationEngine &engine
            = labelEngine.engineFor(text, mode, record->font, record->fontColor);
        ZrEquationEngine::paintRotated(
            painter, x, y, centred, &engine, labelEngine.options(), rotation);
    }
    painter->restore();
}

// ---- Editing

void ZrFigAngleMark::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrEditDataAngle *record = angleData();
    if (!record || index < 0 || index >= points.count())
        return;
    const ZrVector q = candidate.position;
    // The vertex follows the two lines and is not moved by hand, so an index of 0 changes no
    // radius.
    if (index == 1 || index == 2) {
        // A refused move returns before the record is touched, leaving radii and sector as they
        // were.
        if (!moveControlPoint(index, candidate, position, store, bySolver))
            return;
        const double r = GADMath::norm(q - points.mappedPoint(0));
        // With Control held the radius follows the pointer; otherwise it snaps, so 510 gives 600.
        const int radius = isControlDown() ? truncatedToInt(r) : steppedRadius(r);
        (index == 1 ? record->arcRadius : record->labelRadius) = radius;
        // Dragging a handle of sector -2 into quarter 2 turns the reflex mark into the ordinary
        // sector 2. This comes before `recompute`, which takes the side from the sign.
        if (record->sector == -quarterAt(q))
            record->sector = -record->sector;
        recompute();
    }
    recompute();
    if (points.count() > 2)
        storePosition(2, q);
}

bool ZrFigAngleMark::distanceTest(ZrVector pos, double tolerance)
{
    const ZrEditDataAngle *record = angleData();
    if (!record || !placed || points.count() < 3)
        return false;
    const ZrVector v = points.mappedPoint(0);
    // The distance is measured from the circle through the arc point, not from the vertex, so a
    // position well inside the arc does not count.
    const double onCircle
        = std::fabs(GADMath::norm(pos - v) - GADMath::norm(points.mappedPoint(1) - v));
    // The label point is a second target, because some styles draw no arc.
    const bool near
        = onCircle < tolerance || GADMath::norm(pos - points.mappedPoint(2)) < tolerance;
    if (!near)
        return false;
    // The circle runs all the way round the vertex, so being near it is not enough: the position
    // must also lie in a quarter the mark covers.
    const int quarter = quarterAt(pos);
    // A reflex mark's arc runs through the three other quarters.
    if (record->sector < 0)
        return quarter != 0 && quarter != -record->sector;
    return quarter == record->sector;
}

void ZrFigAngleMark::remapIds(ZrIdRemapTable *table)
{
    ZrFigure::remapIds(table);
    ZrEditDataAngle *record = angleData();
    if (!record)
        return;
    // The record keeps its own copies of the line ids besides those in the attachment, so they
    // must be remapped here too. Without a table they become -1, no line.
    record->firstLine = table ? table->lookup(record->firstLine) : -1;
    record->secondLine = table ? table->lookup(record->secondLine) : -1;
}

void ZrFigAngleMark::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    const auto *mark = dynamic_cast<const ZrFigAngleMark *>(other);
    if (!mark || !isMarkCode(other->typeCode) || !angleData() || !mark->angleData())
        return;
    ZrEditDataAngle *to = angleData();
    const ZrEditDataAngle *from = mark->angleData();
    // Only appearance is taken over. Line ids, sector and radii stay, as they tie this mark to its
    // own two lines.
    to->font = from->font;
    to->markStyle = from->markStyle;
    to->pointType = from->pointType;
    to->textMode = from->textMode;
    to->autoPerp = from->autoPerp;
    to->angled = from->angled;
}

std::unique_ptr<ZrUndoRec> ZrFigAngleMark::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigAngleMark>>(this);
}

void ZrFigAngleMark::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataAngle>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigAngleMark::newEditData()
{
    return ZrShapeRecord::wholeCopy(angleData());
}

int ZrFigAngleMark::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrAngleMarkDialogOpener *opener = ZrAngleMarkDialogOpener::installed();
    // Without an installed opener the base figure handles the request; otherwise the opener takes
    // the mark and the result is 0.
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editAngleMark(this);
    return 0;
}

void ZrFigAngleMark::addShapeToList(ZrIntersectionList *, int)
{ }

QRect ZrFigAngleMark::partRect(int part)
{
    // The square about the vertex through the farthest of the mark's
    // points: a group of marks has a frame.
    if ((part != 0 && part != 1) || points.count() < 2)
        return QRect();
    const ZrVector v = points.mappedPoint(0);
    double radius = 0.0;
    for (int i = 1; i < points.count(); ++i)
        radius = qMax(radius, GADMath::norm(points.mappedPoint(i) - v));
    // A missing vertex or a distance that is not finite would give a meaningless rectangle, so an
    // empty one is returned.
    if (GADMath::isMissing(v) || !std::isfinite(radius))
        return QRect();
    // Part 0 is divided by the drawing scale and part 1 stays in page units. With points 600 and
    // 780 from the vertex, part 1 is a square about 1560 wide.
    const double divisor = part == 0 ? checkedScale() : 1.0;
    const auto corner = [&](double dx, double dy) {
        return GADMath::scaled(v + ZrVector(dx, dy), 1.0 / divisor);
    };
    GADRectangle square;
    square.setCorners(corner(-radius, -radius), corner(radius, -radius), corner(radius, radius),
        corner(-radius, radius));
    return square.boundingRect(1.0);
}

ZrVector ZrFigAngleMark::pagePoint(int)
{
    return GADMath::missingPoint();
}

int ZrFigAngleMark::oppositeControlPoint(int)
{
    return 0;
}

bool ZrFigAngleMark::canTransform()
{
    return false;
}

int ZrFigAngleMark::snapShapeCount()
{
    // The mark offers no shapes to snap to, in keeping with the empty `addShapeToList`.
    return 0;
}

QString ZrFigAngleMark::statusTemplate()
{
    return tr("Angle");
}

QString ZrFigAngleMark::labelTemplate()
{
    return QString();
}

// A record must leave the mark at least its vertex and arc point.
namespace {
template<typename Read> bool readMark(ZrFigAngleMark &mark, QDataStream &stream, Read read)
{
    if (!read())
        return false;
    // Whatever the object held before the read no longer applies, so the mark counts as unplaced
    // until `isValid` and `recompute` have run again.
    mark.placed = false;
    mark.linesFound = false;
    // Two points are enough, because `recompute` adds a missing label point; with fewer the stream
    // is marked damaged and the read fails.
    if (mark.points.count() >= 2)
        return true;
    ZrStreamChecks::markDamaged(stream);
    return false;
}
} // namespace

bool ZrFigAngleMark::readV5(QDataStream &stream)
{
    return readMark(*this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigAngleMark::readV4(QDataStream &stream)
{
    return readMark(*this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigAngleMark::readV3(QDataStream &stream)
{
    return readMark(*this, stream, [&] { return ZrFigure::readV3(stream); });
}
