/*
 * Supplies what the circle figures share: painting, arc sampling, label text, bounds, creation
 * helpers and record reading. Subclasses turn their control points into circleShape through
 * recompute, and the code here works from that centre and radius. For painting, four outline
 * points, which a subclass may choose itself, become a cached Bezier curve. Drawing recomputes
 * first, so the cache is compared with current points. Clicks go through placeAtStep, which tells
 * the subclass whether a point was really stored.
 */
#include "ZrFigCircleBase.h"

#include "ZrShapeRecord.h"

#include "GADArc.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrDrawTool.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPointMark1.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Handles that make four cubic pieces through points a quarter turn apart
// approximate a circle.
constexpr double quarterTension = 0.5522847498;
// A gallery thumbnail draws the centre mark at this fraction of its size.
constexpr double thumbnailMarkDivisor = 27.0;
constexpr double equalParameters = 1e-8;
constexpr double middleStep = 0.01;
constexpr double halfTurn = 3.141592654;
constexpr double fullTurn = 6.283185307;
constexpr double quarterTurn = 1.570796327;
// The reversed arc is sampled into a private list of this many points.
constexpr int reversedCapacity = 1000;

// A plain pointer that is never deleted here, so the opener must outlive its use or be replaced by
// installing null.
ZrCircleDialogOpener *gCircleDialogOpener = nullptr;

const std::array<const char *, 5> variableNames
    = {"$centre", "$radius", "$diameter", "$circumference", "$area"};

bool isCircleCode(int code)
{
    // This is a range test, so it depends on the circle tools having consecutive codes between
    // these two.
    return code >= ToolCircleCentreRadius && code <= ToolCircleCompass;
}

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

void ZrCircleDialogOpener::install(ZrCircleDialogOpener *opener)
{
    gCircleDialogOpener = opener;
}

ZrCircleDialogOpener *ZrCircleDialogOpener::installed()
{
    return gCircleDialogOpener;
}

ZrFigCircleBase::ZrFigCircleBase()
{
    familyName = QStringLiteral("Circle");
    labelVariables = QStringLiteral("$centre,$radius,$diameter,$circumference,$area");
}

void ZrFigCircleBase::setUp(int controlPoints, int code)
{
    pointCount = controlPoints;
    points.resize(controlPoints);
    typeCode = code;
    // shape points at this object's own member, so it stays valid for as long as the figure does
    // and must not be deleted.
    shape = &circleShape;
    auto record = std::make_unique<ZrEditDataCircle>();
    record->loadDefaults(QStringLiteral("Circle"));
    style = std::move(record);
}

ZrFigCircleBase &ZrFigCircleBase::operator=(const ZrFigCircleBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigCircleBase &ZrFigCircleBase::assign(const ZrFigCircleBase &other)
{
    copyFrom(&other);
    return *this;
}

double ZrFigCircleBase::checkedScale()
{
    return ZrShapeSteps::checkedScale(*this);
}

void ZrFigCircleBase::outlinePoints(ZrVector (&outline)[4])
{
    const ZrVector c = circleShape.centre;
    const double r = circleShape.radius;
    outline[0] = c + ZrVector(r, 0);
    outline[1] = c + ZrVector(0, r);
    outline[2] = c - ZrVector(r, 0);
    outline[3] = c - ZrVector(0, r);
}

ZrVector ZrFigCircleBase::centreMarkPosition()
{
    // The centre is in page coordinates and is divided by the scale here, because the mark, unlike
    // the outline curve, is painted without a factor.
    return GADMath::scaled(circleShape.centre, 1.0 / checkedScale());
}

GADBezierCurve &ZrFigCircleBase::outlineCurve()
{
    ZrVector outline[4];
    outlinePoints(outline);
    const double factor = 1.0 / checkedScale();
    // The curve is reused only if the factor and all four points are exactly equal to those it was
    // built from. A NaN coordinate never compares equal, so it forces a rebuild.
    bool same = curveBuilt && factor == curveFactor;
    for (int k = 0; k < 4 && same; ++k)
        same = outline[k].x == curvePoints[k].x && outline[k].y == curvePoints[k].y;
    if (!same) {
        curve.clear();
        for (int k = 0; k < 4; ++k) {
            curve.appendNode(outline[k]);
            curvePoints[k] = outline[k];
        }
        curve.smoothControlPoints(true, quarterTension);
        // Callers pass curveFactor on when they fill or stroke, so it has to be current by the
        // time this method returns.
        curveFactor = factor;
        curveBuilt = true;
    }
    return curve;
}

void ZrFigCircleBase::drawFill(QPainter *painter, const ZrPen &, const QBrush &brush)
{
    if (!painter || !style)
        return;
    recompute();
    // Degenerate control points can lead to an infinite or NaN circle; nothing is painted then.
    if (!finite(circleShape.centre) || !std::isfinite(circleShape.radius))
        return;
    outlineCurve().fill(*painter, brush, curveFactor);
}

void ZrFigCircleBase::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || !style)
        return;
    recompute();
    if (!finite(circleShape.centre) || !std::isfinite(circleShape.radius))
        return;
    GADBezierCurve &outline = outlineCurve();
    outline.fill(*painter, brush, curveFactor);
    outline.stroke(*painter, pen.pen, curveFactor);
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    const ZrEditDataCircle *record = circleData();
    // In a thumbnail the mark ignores the scale: a centreSize of 54 gives 54 / 27 = 2. Otherwise
    // it shrinks with the page, so a scale of 2 gives 27.
    const double size
        = record->centreSize / (transformFlag ? thumbnailMarkDivisor : checkedScale());
    mark.paint(painter, centreMarkPosition(), record->centreStyle, size);
}

std::unique_ptr<ZrUndoRec> ZrFigCircleBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircleBase>>(this);
}

void ZrFigCircleBase::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    const auto *circle = dynamic_cast<const ZrFigCircleBase *>(other);
    // The base copy above has already been made for any figure; the centre mark is added only if
    // the other figure is a circle by both class and tool code and both have their records.
    if (!circle || !isCircleCode(other->typeCode) || !circleData() || !circle->circleData())
        return;
    circleData()->centreStyle = circle->circleData()->centreStyle;
    circleData()->centreSize = circle->circleData()->centreSize;
}

void ZrFigCircleBase::samplePoint(
    QPoint *out, double start, double end, bool forward, int, int *count, int capacity)
{
    sampleCircleArc(circleShape, out, start, end, forward, count, capacity);
}

void ZrFigCircleBase::sampleCircleArc(const GADCircle &circle, QPoint *out, double start,
    double end, bool forward, int *count, int capacity)
{
    // Equal parameters are taken as an empty arc, not as a whole circle, and the count is left as
    // it was.
    if (!out || !count || std::fabs(start - end) <= equalParameters)
        return;
    // Start and end alone would fit two arcs. A third point 0.01 radians from the start, on the
    // side of travel, picks the wanted one. It is wrapped into the range from -pi to pi: going
    // forward from 3.14 gives 3.15, which becomes about -3.1332.
    double middle = forward ? start + middleStep : start - middleStep;
    if (middle > halfTurn)
        middle -= fullTurn;
    else if (middle < -halfTurn)
        middle += fullTurn;
    auto pointAt = [&circle](double parameter) {
        ZrAttachmentTarget target;
        target.parameter = parameter;
        return circle.pointAt(target);
    };
    GADArc arc;
    arc.centre = circle.centre;
    arc.semiAxisA = circle.radius;
    arc.semiAxisB = circle.radius;
    arc.axisDirection = ZrVector(1, 0);
    arc.startPoint = pointAt(start);
    arc.stopPoint = pointAt(end);
    arc.middlePoint = pointAt(middle);
    // The angles are derived from the three points, so the points have to be set first.
    arc.updateAngles();
    arc.degreeSpan();
    GADBezierCurve arcCurve;
    arc.toBezierCurve(arcCurve, quarterTurn);
    const ZrVector wholeRange(0.0, 1.0);
    if (!arc.curveReversed) {
        arcCurve.sampleByParameter(out, wholeRange, count, capacity);
        return;
    }
    // The curve runs from end to start in this case, so it is sampled apart and copied from back
    // to front. That way the output still goes from start to end. Points are added behind those
    // already counted, and copying stops at capacity, which cuts off the end of the arc.
    std::vector<QPoint> reversed(reversedCapacity);
    int taken = 0;
    arcCurve.sampleByParameter(reversed.data(), wholeRange, &taken, reversedCapacity);
    for (int i = taken - 1; i >= 0 && *count < capacity; --i)
        out[(*count)++] = reversed[size_t(i)];
}

QString ZrFigCircleBase::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    // Parsing "1" yields the size of one measurement unit in page units, and f is its inverse. A
    // unit size of zero gives f = 0 instead of a division by zero.
    const double unitValue = length.parseValue(QStringLiteral("1"));
    const double f = unitValue != 0.0 ? 1.0 / unitValue : 0.0;
    const double r = circleShape.radius;
    if (key == QLatin1String("$centre")) {
        QString text = QStringLiteral("(%1,%2)");
        // The separator is replaced before the numbers are filled in, so a decimal comma inside a
        // number is not touched.
        text.replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator);
        return text.arg(formatPlainNumber(circleShape.centre.x * f, 2),
            formatPlainNumber(circleShape.centre.y * f, 2));
    }
    if (key == QLatin1String("$radius"))
        return length.textFor(r, false);
    if (key == QLatin1String("$diameter"))
        return length.textFor(2 * r, false);
    if (key == QLatin1String("$circumference"))
        return length.textFor(2 * zrPi * r, false);
    if (key == QLatin1String("$area"))
        return length.textFor(r * r * f * zrPi, false);
    // Any other name goes on in its original spelling, not in lower case.
    return unitSuffix(name);
}

bool ZrFigCircleBase::isCircle() const
{
    return true;
}

void ZrFigCircleBase::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataCircle>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigCircleBase::newEditData()
{
    return newCircleEditData();
}

std::unique_ptr<ZrEditDataCircle> ZrFigCircleBase::newCircleEditData() const
{
    // The result is a separate record owned by the caller; it keeps its constructed values when
    // the figure has no circle record.
    auto record = std::make_unique<ZrEditDataCircle>();
    if (circleData())
        record->assignFrom(*circleData());
    return record;
}

int ZrFigCircleBase::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrCircleDialogOpener *opener = ZrCircleDialogOpener::installed();
    // Without an installed opener or a circle record the general properties handling takes over.
    if (!opener || !circleData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // The opener receives the figure's own record, not a copy, so its edits act on the figure
    // directly.
    opener->editCentreMark(this, circleData(), QStringLiteral("Circle"));
    return 0;
}

std::unique_ptr<GADBase> ZrFigCircleBase::newGadShape()
{
    return std::make_unique<GADCircle>(circleShape.centre, circleShape.radius);
}

QRect ZrFigCircleBase::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    // Part 0 is the box in scaled coordinates and part 1 the box in page coordinates. With centre
    // (100, 100), radius 50 and scale 2, part 0 runs from (25, 25) to (75, 75) and part 1 from
    // (50, 50) to (150, 150).
    const double divisor = part == 0 ? checkedScale() : 1.0;
    const ZrVector c = circleShape.centre;
    const double r = circleShape.radius;
    auto corner = [&](double dx, double dy) {
        return GADMath::scaled(c + ZrVector(dx, dy), 1.0 / divisor);
    };
    GADRectangle square;
    square.setCorners(corner(-r, -r), corner(r, -r), corner(r, r), corner(-r, r));
    return square.boundingRect(1.0);
}

bool ZrFigCircleBase::distanceTest(ZrVector pos, double tolerance)
{
    return circleShape.isNear(pos, tolerance);
}

ZrVector ZrFigCircleBase::pagePoint(int index)
{
    // Suits circles with two control points: 0 and 1 are swapped, while index 2 gives -1 and so
    // the missing point.
    const int mapped = 1 - index;
    if (mapped < 0 || mapped >= points.count())
        return GADMath::missingPoint();
    return points.mappedPoint(mapped);
}

QString ZrFigCircleBase::variableName(int index)
{
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}

bool ZrFigCircleBase::placeAtStep(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    // False tells the caller that no point was stored, so it must not go on to use the candidate,
    // which may be null.
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return false;
    points.editPoint(creationStep)->position = candidate->position;
    return true;
}

void ZrFigCircleBase::dragFreePoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrShapeSteps::dragFreePoint(*this, index, candidate, position, store, bySolver);
}

QString ZrFigCircleBase::radiusStatusTemplate()
{
    return tr("Circle - Centre $centre Radius = $radius$u");
}

QString ZrFigCircleBase::radiusLabelTemplate()
{
    return tr("Centre $centre\nRadius = $radius$u\nCircumference = $circumference$u\nArea = "
              "$area$su");
}

QString ZrFigCircleBase::diameterStatusTemplate()
{
    return tr("Circle - Centre $centre Diameter = $diameter$u");
}

QString ZrFigCircleBase::diameterLabelTemplate()
{
    return tr("Centre $centre\nDiameter = $diameter$u\nCircumference = $circumference$u\nArea "
              "= $area$su");
}

void ZrFigCircleBase::placeEitherPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate))
        return;
    // The second point follows the first click, so both coincide until the second click moves it.
    if (creationStep == 0 && points.count() > 1)
        points.editPoint(1)->position = candidate->position;
    needsUpdate = true;
    recompute();
}

bool ZrFigCircleBase::nextOfTwoClicks()
{
    ++creationStep;
    recompute();
    // True comes only on the call that takes the step from 1 to 2; a further call would return
    // false again.
    return creationStep == 2;
}

bool ZrFigCircleBase::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigCircleBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigCircleBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
