/*
 * Holds the behaviour arc figures share, built around one GADArc, a set of control points and an
 * arc style record. Drags, creation steps and dialog edits change the points or the record first;
 * the subclass's recompute then rebuilds the arc, and finishShape completes it and drops the
 * cached outline. Painting recomputes before it reads the shape, while measurements and hit tests
 * use the shape as last rebuilt. The arc is kept in page units; painted coordinates and the cached
 * outline are page units divided by the scale.
 */
#include "ZrFigArcBase.h"

#include "ZrShapeRecord.h"

#include "GADBezierCurve.h"
#include "GADFlattening.h"
#include "GADIntersection.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace {
constexpr double smallestScale = 0.05;
constexpr double equalParameters = 1e-8;
constexpr double middleStep = 0.01;
// Rounded up from pi, so an angle of exactly pi or -pi does not count as past the seam and is not
// wrapped.
constexpr double halfTurn = 3.141592654;
constexpr double fullTurn = 6.283185307;
constexpr double degreesPerRadian = 57.29577951;
constexpr double arrowStep = 0.01;
constexpr double arrowScale = 50.0;
constexpr double circularTolerance = 1e-8;
// A fraction of the sampled piece: 1 / 0.002 gives 500 steps, thus up to 501 points.
constexpr double sampleStep = 0.002;
constexpr int sampleLimit = 9999;
constexpr int partStride = 5;
// The centre mark is left out of centres beyond this drawing x.
constexpr double centreMarkLimit = 30000.0;
// The usual handle length, as a share of the radius, with which one cubic Bezier segment imitates
// a quarter circle.
constexpr double quarterTension = 0.5522847498;
constexpr double workingPenPt = 0.25;

// The position here is the index variableName takes. The same names stand in labelVariables and in
// the comparisons of variableValue, so a change has to be made in all three places.
const std::array<const char *, 8> variableNames
    = {"$centre", "$start", "$stop", "$radius", "$length", "$sector", "$segment", "$angle"};

// A range test: it relies on the arc tool codes being consecutive, with ToolArcThreePoint lowest
// and ToolArcCompass highest. A code inserted between them counts as an arc.
bool isArcCode(int code)
{
    return code >= ToolArcThreePoint && code <= ToolArcCompass;
}

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

QPointF toPoint(ZrVector p)
{
    return QPointF(p.x, p.y);
}
ZrArcDialogOpener *gArcDialogOpener = nullptr;
// The dialog's slider value for the whole arc.
constexpr double midSliderRange = 50.0;
constexpr double spanChange = 1e-8;
} // namespace

// Only the raw pointer is kept, so an opener has to be replaced, or removed with null, before it
// is destroyed.
void ZrArcDialogOpener::install(ZrArcDialogOpener *opener)
{
    gArcDialogOpener = opener;
}

ZrArcDialogOpener *ZrArcDialogOpener::installed()
{
    return gArcDialogOpener;
}

ZrFigArcBase::ZrFigArcBase()
{
    familyName = QStringLiteral("Arc");
    labelVariables = QStringLiteral("$centre,$start,$stop,$radius,$length,$sector,$segment,$angle");
}

// Completes what the constructor leaves open, since the number of points and the type code differ
// by subclass. The record made here is what arcData casts to without a check, so the style must
// stay a ZrEditDataArc.
void ZrFigArcBase::setUp(int controlPoints, int code)
{
    pointCount = controlPoints;
    points.resize(controlPoints);
    typeCode = code;
    // Points at a member of this same object, so it is valid exactly as long as the figure and
    // must not be deleted.
    shape = &arcShape;
    auto record = std::make_unique<ZrEditDataArc>();
    record->loadDefaults();
    style = std::move(record);
}

ZrFigArcBase &ZrFigArcBase::operator=(const ZrFigArcBase &other)
{
    return assign(other);
}

ZrFigArcBase &ZrFigArcBase::assign(const ZrFigArcBase &other)
{
    if (&other != this)
        copyFrom(&other);
    return *this;
}

// Not a plain getter: a scale below 0.05, zero and negative ones included, is replaced by 1 in the
// points themselves, and the positions are updated. Callers divide by the result, which this keeps
// from being zero.
double ZrFigArcBase::checkedScale()
{
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        needsUpdate = true;
        points.updatePositions();
    }
    return points.scale;
}

// The last step of a rebuild, after the centre, the axes and the arc's points are set. One value
// that is not finite makes the arc undrawable: draw then paints nothing and the fixed outline
// stays empty.
void ZrFigArcBase::finishShape()
{
    arcShape.updateAngles();
    polyline.clear();
    polylineBuilt = false;
    drawable = finite(arcShape.centre) && std::isfinite(arcShape.semiAxisA)
        && std::isfinite(arcShape.semiAxisB) && finite(arcShape.startPoint)
        && finite(arcShape.stopPoint);
    // Remembers the scale of this rebuild, so an outline sampled later still matches it. The call
    // may set needsUpdate, which is why the flag is cleared only at the end.
    if (drawable)
        polylineDivisor = checkedScale();
    arcShape.closure = arcData() ? arcData()->closeType : 0;
    needsUpdate = false;
}

const QVector<QPointF> &ZrFigArcBase::fixedPolyline()
{
    // Every paint recomputes the shape; raster painting never needs these
    // thousand-odd points, so they are sampled only when asked for.
    if (!polylineBuilt) {
        if (drawable)
            arcShape.appendPolyline(polyline, polylineDivisor, true);
        // Set for an undrawable arc too, so the empty result stands until finishShape resets the
        // flag.
        polylineBuilt = true;
    }
    return polyline;
}

ZrVector ZrFigArcBase::arcDefiningPoint(int index) const
{
    switch (index) {
    case 0:
        return arcShape.startPoint;
    case 1:
        return arcShape.stopPoint;
    case 2:
        return arcShape.middlePoint;
    default:
        return GADMath::missingPoint();
    }
}

void ZrFigArcBase::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || !arcData())
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    // The shape has to be current before drawable, the centre or the outline is read; recompute
    // may change all of them.
    recompute();
    if (!drawable)
        return;
    const double scale = checkedScale();
    const ZrVector c = GADMath::scaled(arcShape.centre, 1.0 / scale);
    const ZrEditDataArc *record = arcData();
    // A raster device gets the arc flattened for its size there.
    thread_local QVector<QPointF> devicePolyline;
    const double device = GADFlattening::rasterScale(*painter);
    if (device > 0.0)
        arcShape.appendDevicePolyline(devicePolyline, scale, device);
    const QVector<QPointF> &drawn = device > 0.0 ? devicePolyline : fixedPolyline();
    switch (record->closeType) {
    case GADArc::OpenArc:
        painter->drawPolyline(drawn.constData(), int(drawn.size()));
        break;
    // The centre is added as a last corner; the polygon closes itself back to the first point,
    // which yields both radii.
    case GADArc::Sector: {
        QPolygonF closed(drawn);
        if (c.x != 0.0 && c.y != 0.0)
            closed.append(toPoint(c));
        painter->drawPolygon(closed, Qt::OddEvenFill);
        break;
    }
    // The polygon's own closing line from the last point to the first is the chord, so no point is
    // added.
    case GADArc::Segment:
        painter->drawPolygon(drawn.constData(), int(drawn.size()), Qt::OddEvenFill);
        break;
    default:
        break;
    }
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    if (c.x >= 0.0 && c.x < centreMarkLimit)
        mark.paint(painter, c, record->centreStyle, record->centreSize / scale);
    if (renderMode != 0)
        return;
    ZrArrowMark1 arrow;
    arrow.setPen(pen);
    arrow.setFillColor(pen.pen.color(), 255);
    // Sizes are divided by the scale like the coordinates. A stored size of 10 becomes 500 at
    // scale 1 and 250 at scale 2.
    const double k = arrowScale / scale;
    auto at = [&](double f) { return arcShape.pointAtFraction(f, scale); };
    // Each head gets its place and a neighbour 0.01 of the arc away, which supplies the direction.
    // For the two end heads the neighbour lies inward, at 0.01 and 0.99; for the middle head it
    // lies towards the start.
    arrow.paint(painter, at(0.0), at(arrowStep), int(record->startArrow),
        truncatedToInt(record->startSize * k), false);
    arrow.paint(painter, at(1.0), at(1.0 - arrowStep), int(record->stopArrow),
        truncatedToInt(record->stopSize * k), false);
    arrow.paint(painter, at(record->midPos), at(record->midPos - arrowStep), int(record->midArrow),
        truncatedToInt(record->midSize * k), false);
}

void ZrFigArcBase::drawConstruction(
    QPainter *painter, const QBrush &brush, int firstMarker, int secondMarker)
{
    if (!painter || !arcData())
        return;
    ZrPen light(workingLineColor);
    light.setWidthPt(workingPenPt);
    ZrPen dark(darkWorkingLineColor);
    dark.setWidthPt(workingPenPt);
    painter->setPen(light.pen);
    painter->setBrush(Qt::NoBrush);
    recompute();
    const double scale = checkedScale();
    // Tests less than drawable does: the ellipse needs only its centre and axes, so it still
    // appears while the start or stop point is not finite.
    if (finite(arcShape.centre) && std::isfinite(arcShape.semiAxisA)
        && std::isfinite(arcShape.semiAxisB)) {
        const ZrVector c = arcShape.centre;
        const double a = arcShape.semiAxisA;
        const double b = arcShape.semiAxisB;
        // The ellipse is built from its four axis ends, at c plus or minus a in x and b in y,
        // smoothed as a closed curve. It is painted first so that the dark arc lies on top.
        GADBezierCurve whole;
        whole.appendNode(c + ZrVector(a, 0));
        whole.appendNode(c + ZrVector(0, b));
        whole.appendNode(c - ZrVector(a, 0));
        whole.appendNode(c - ZrVector(0, b));
        whole.smoothControlPoints(true, quarterTension);
        whole.fill(*painter, brush, 1.0 / scale);
        whole.stroke(*painter, light.pen, 1.0 / scale);
    }
    // Named with its class on purpose: a virtual call would reach a subclass's draw, which may be
    // the caller of this method, and recurse.
    ZrFigArcBase::draw(painter, dark, brush, nullptr);
    if (points.count() < 3)
        return;
    ZrPen marker(Qt::black);
    marker.setWidthPt(workingPenPt);
    painter->setPen(marker.pen);
    painter->setBrush(QBrush(attractedColor));
    const int size = truncatedToInt(controlPointSize);
    // An index outside the points is skipped, so passing -1 leaves that marker out.
    for (int i : {firstMarker, secondMarker})
        if (i >= 0 && i < points.count())
            safeDrawEllipseCentred(painter, points.point(i), size, size);
}

std::unique_ptr<ZrUndoRec> ZrFigArcBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigArcBase>>(this);
}

// The type code is tested as well as the class, and both figures need a record. The centre mark's
// style and size are not among the arc values copied here.
void ZrFigArcBase::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    const auto *arc = dynamic_cast<const ZrFigArcBase *>(other);
    if (!arc || !isArcCode(other->typeCode) || !arcData() || !arc->arcData())
        return;
    ZrEditDataArc *to = arcData();
    const ZrEditDataArc *from = arc->arcData();
    to->startArrow = from->startArrow;
    to->startSize = from->startSize;
    to->stopArrow = from->stopArrow;
    to->stopSize = from->stopSize;
    to->midArrow = from->midArrow;
    to->midSize = from->midSize;
    to->midPos = from->midPos;
    to->closeType = from->closeType;
}

// Appends from *count onwards and does not reset it, so the caller sets it beforehand. Parameters
// that differ by no more than 1e-8 add nothing, because no side could be chosen between them.
void ZrFigArcBase::samplePoint(
    QPoint *out, double start, double end, bool forward, int, int *count, int capacity)
{
    if (!out || !count || std::fabs(start - end) <= equalParameters)
        return;
    // Two arcs join the same two ends, and a point just after the start tells which is meant. It
    // is wrapped at the seam: going forward from 3.14 gives 3.15, which becomes about -3.1332.
    double middle = forward ? start + middleStep : start - middleStep;
    if (forward && middle > halfTurn)
        middle -= fullTurn;
    else if (!forward && middle < -halfTurn)
        middle += fullTurn;
    auto pointAt = [this](double parameter) {
        ZrAttachmentTarget target;
        target.parameter = parameter;
        return arcShape.pointAt(target);
    };
    // Works on a copy, so the figure's own arc keeps its ends. The angles are updated only once
    // all three points are replaced.
    GADArc piece(arcShape);
    piece.startPoint = pointAt(start);
    piece.stopPoint = pointAt(end);
    piece.middlePoint = pointAt(middle);
    piece.updateAngles();
    const int limit = qMin(capacity, sampleLimit + 1);
    // The small allowance keeps the end point in when rounding puts the last step just above 1.
    // The limit applies to the total in the buffer, including points already there.
    for (int k = 0; k * sampleStep <= 1.0 + 1e-12 && *count < limit; ++k) {
        ZrAttachmentTarget target;
        target.parameter = k * sampleStep;
        const ZrVector p = piece.pointAt(target);
        if (!finite(p))
            continue;
        out[*count] = QPoint(qRound(p.x), qRound(p.y));
        ++*count;
    }
}

// The reciprocal turns page units into measurement units by multiplication. A parsed value of zero
// gives 0 instead of a division by zero.
double ZrFigArcBase::unitFactor()
{
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    const double unitValue = length.parseValue(QStringLiteral("1"));
    return unitValue != 0.0 ? 1.0 / unitValue : 0.0;
}

QString ZrFigArcBase::pointText(ZrVector p, double f)
{
    QString text = QStringLiteral("(%1,%2)");
    // Done before the numbers are filled in, so that a decimal comma inside a number is not
    // replaced as well.
    text.replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator);
    return text.arg(formatPlainNumber(p.x * f, 2), formatPlainNumber(p.y * f, 2));
}

// Names are compared in lower case, and one that matches nothing goes to unitSuffix as it was
// given. The length, sector and segment formulas are those of a circle with the first semi-axis as
// radius.
QString ZrFigArcBase::variableValue(const QString &name)
{
    const QString key = name.toLower();
    const double f = unitFactor();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    const double r = arcShape.semiAxisA;
    const double sweep = arcShape.angleSpan();
    if (key == QLatin1String("$centre"))
        return pointText(arcShape.centre, f);
    if (key == QLatin1String("$start"))
        return pointText(arcShape.startPoint, f);
    if (key == QLatin1String("$stop"))
        return pointText(arcShape.stopPoint, f);
    if (key == QLatin1String("$radius"))
        return length.textFor(r, false);
    if (key == QLatin1String("$length"))
        return length.textFor(r * sweep, false);
    // Areas: r in page units times the unit factor once more gives square
    // units through the length text.
    if (key == QLatin1String("$sector"))
        return length.textFor(r * r * sweep / 2.0 * f, false);
    // The sector less the triangle between centre and ends. With r = 100 and a sweep of 1.5708 the
    // sector is about 7854 and the segment about 2854, before the unit factor.
    if (key == QLatin1String("$segment"))
        return length.textFor(r * r * (sweep - std::sin(sweep)) / 2.0 * f, false);
    if (key == QLatin1String("$angle"))
        return formatPlainNumber(sweep * degreesPerRadian, -1) + QChar(0x00B0);
    return unitSuffix(name);
}

void ZrFigArcBase::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataArc>(*this, to, from);
}

// Returns a separate record owned by the caller. Defaults are loaded first, so it is usable even
// when the figure has no record yet.
std::unique_ptr<ZrEditData> ZrFigArcBase::newEditData()
{
    auto record = std::make_unique<ZrEditDataArc>();
    record->loadDefaults();
    if (arcData())
        record->assignFrom(*arcData());
    return record;
}

std::unique_ptr<GADBase> ZrFigArcBase::newGadShape()
{
    return std::make_unique<GADArc>(arcShape);
}

// A part of -1 adds every piece, any other number only the piece with that number. The closing
// lines depend on the record's closure, so an open arc offers part 0 alone.
void ZrFigArcBase::addShapeToList(ZrIntersectionList *list, int part)
{
    if (noSnapShape || !list)
        return;
    auto add = [&](std::unique_ptr<GADBase> piece, int index) {
        GADIntersection record;
        record.shape = std::move(piece);
        record.figureId = id;
        record.figure = this;
        record.part = index;
        list->append(std::move(record));
    };
    if (part == -1 || part == 0) {
        // Axes that agree within 1e-8 count as a circle and are added as an exact arc; otherwise a
        // Bezier curve stands in for the ellipse.
        if (std::fabs(arcShape.semiAxisA - arcShape.semiAxisB) <= circularTolerance) {
            add(std::make_unique<GADArc>(arcShape), 0);
        } else {
            auto curve = std::make_unique<GADBezierCurve>();
            arcShape.toBezierCurve(*curve, bezierStep);
            add(std::move(curve), 0);
        }
    }
    // The closing lines start from the shape's angles, so their ends lie on the ellipse itself.
    const ZrVector startEnd = arcShape.pointAtAngle(arcShape.startAngle);
    const ZrVector stopEnd = arcShape.pointAtAngle(arcShape.stopAngle);
    const int closure = arcData() ? arcData()->closeType : 0;
    if (closure == GADArc::Sector) {
        if (part == -1 || part == 1)
            add(std::make_unique<GADLine>(startEnd, arcShape.centre), 1);
        if (part == -1 || part == 2)
            add(std::make_unique<GADLine>(stopEnd, arcShape.centre), 2);
    } else if (closure == GADArc::Segment && (part == -1 || part == 1)) {
        add(std::make_unique<GADLine>(startEnd, stopEnd), 1);
    }
}

QRect ZrFigArcBase::partRect(int part)
{
    // Asking for the fixed outline here also builds it, so the direct reads of polyline below find
    // it filled. An undrawable arc gives an empty rectangle.
    if ((part != 0 && part != 1) || fixedPolyline().isEmpty())
        return QRect();
    const double factor = part == 1 ? checkedScale() : 1.0;
    QRect bounds;
    auto unite = [&](QPointF p) {
        bounds |= QRect(truncatedToInt(p.x() * factor), truncatedToInt(p.y() * factor), 1, 1);
    };
    unite(polyline.at(0));
    // Point 0 is already in; the loop takes 1, 6, 11 and so on.
    for (int i = 1; i < polyline.size(); i += partStride)
        unite(polyline.at(i));
    if (arcData() && arcData()->closeType == GADArc::Sector) {
        const double divisor = part == 0 ? checkedScale() : 1.0;
        unite(toPoint(GADMath::scaled(arcShape.centre, 1.0 / divisor)));
    }
    return bounds;
}

bool ZrFigArcBase::distanceTest(ZrVector pos, double tolerance)
{
    return arcShape.isNear(pos, tolerance);
}

ZrVector ZrFigArcBase::pagePoint(int)
{
    return GADMath::missingPoint();
}

QString ZrFigArcBase::statusTemplate()
{
    return tr("Arc");
}

QString ZrFigArcBase::labelTemplate()
{
    return tr("Centre $centre\nRadius $radius$u\nLength = $length$u\nStart $start\nStop "
              "$stop\nCentral Angle = $angle\nSector = $sector$su\nSegment = $segment$su");
}

QString ZrFigArcBase::emptyText()
{
    return QString();
}

int ZrFigArcBase::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrArcDialogOpener *opener = ZrArcDialogOpener::installed();
    if (!opener || !arcData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editArc(this);
    return 0;
}

// The style goes into the record first, so the closing recompute carries the new closure into the
// shape. Without a record nothing is applied.
void ZrFigArcBase::applyDialog(const ZrArcDialogValues &values)
{
    ZrEditDataArc *record = arcData();
    if (!record)
        return;
    record->centreStyle = values.centreStyle;
    record->startArrow = values.startArrow;
    record->startSize = values.startSize;
    record->stopArrow = values.stopArrow;
    record->stopSize = values.stopSize;
    record->midArrow = values.midArrow;
    record->midSize = values.midSize;
    // Slider 25 gives 0.5, the middle of the arc.
    record->midPos = values.midSlider / midSliderRange;
    record->closeType = values.closeType;
    // The span is compared with the present one so that an edit of style alone does not move the
    // control points.
    const ZrVector span = arcShape.degreeSpan();
    if (std::fabs(values.startDegrees - span.x) > spanChange
        || std::fabs(values.sweepDegrees - span.y) > spanChange)
        setSpan(values.startDegrees, values.sweepDegrees);
    needsUpdate = true;
    recompute();
}

// A class without an override keeps its angles when the dialog asks for others, yet still takes
// the dialog's style.
void ZrFigArcBase::setSpan(double, double)
{ }

// A negative sweep is allowed. Sweeps of 0 and 360 are refused because start and stop would
// coincide: 359.9 passes, 360 does not.
bool ZrFigArcBase::isUsableSpan(double startDegrees, double sweepDegrees)
{
    const double fullCircle = 360.0;
    return std::isfinite(startDegrees) && std::isfinite(sweepDegrees)
        && startDegrees != zrMissingValue && sweepDegrees != zrMissingValue && sweepDegrees != 0.0
        && std::fabs(sweepDegrees) < fullCircle;
}

// The middle is put 0.05 radians from the start on the side the sweep runs to. With start 170,
// sweep 30 and rising angles, the start is 2.9671, the middle 3.0171, and the stop 3.4907 wraps to
// -2.7925, which is -160 degrees.
void ZrFigArcBase::spanAngles(
    double startDegrees, double sweepDegrees, double &start, double &stop, double &middle) const
{
    start = startDegrees / degreesPerRadian;
    const double step = 0.05;
    const double sense = rotationSense();
    const double f = step * sense;
    middle = sweepDegrees < 0 ? start - f : start + f;
    stop = start + sense * sweepDegrees / degreesPerRadian;
    if (stop > halfTurn)
        stop -= fullTurn;
    else if (stop < -halfTurn)
        stop += fullTurn;
}

double ZrFigArcBase::rotationSense() const
{
    const GADArc &arc = arcShape;
    // Ends that coincide leave the side to the middle; a degenerate arc has
    // none yet and turns with rising angles.
    if (arc.startAngle == arc.stopAngle)
        return arc.middleAngle < arc.startAngle ? -1.0 : 1.0;
    // The drawn arc runs from the start towards the stop directly or the
    // other way round, across the -pi/pi seam.
    return arc.direct == (arc.startAngle < arc.stopAngle) ? 1.0 : -1.0;
}

void ZrFigArcBase::applySpan(
    double startDegrees, double sweepDegrees, int startIndex, int stopIndex, int middleIndex)
{
    // The highest index is checked before anything is stored, so a figure with too few points is
    // left wholly unchanged.
    const int highest = qMax(qMax(startIndex, stopIndex), middleIndex);
    if (!isUsableSpan(startDegrees, sweepDegrees) || highest >= points.count())
        return;
    // The new angles are placed on the present ellipse and follow its present sense of rotation,
    // so both must be current first.
    recompute();
    double start = 0.0;
    double stop = 0.0;
    double middle = 0.0;
    spanAngles(startDegrees, sweepDegrees, start, stop, middle);
    setStored(startIndex, arcShape.pointAtAngle(start));
    setStored(stopIndex, arcShape.pointAtAngle(stop));
    if (middleIndex >= 0)
        setStored(middleIndex, arcShape.pointAtAngle(middle));
    arcShape.startAngle = start;
    arcShape.stopAngle = stop;
    arcShape.middleAngle = middle;
}

QString ZrFigArcBase::variableName(int index)
{
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}

// The creation step doubles as the index of the control point. The base placement runs even
// without a candidate; false tells the caller that no position was stored.
bool ZrFigArcBase::placeAtStep(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return false;
    setStored(creationStep, candidate->position);
    return true;
}

// A user's drag first needs permission from moveControlPoint, and a refusal changes nothing. A
// solver's move skips both that and the attachment. The stored position is the candidate's;
// position itself only goes to the permission check.
void ZrFigArcBase::dragWith(int index, const GADAttractedPoint &candidate, ZrVector position,
    bool store, bool bySolver, const std::function<void()> &constrain)
{
    if (index < 0 || index >= points.count())
        return;
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    setStored(index, candidate.position);
    // Runs between storing and rebuilding, so the shape is made from the corrected points. An
    // empty function means no constraint.
    if (constrain)
        constrain();
    needsUpdate = true;
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

// The base reader is named explicitly inside the lambda, here and in the two readers below,
// because a virtual call would come back to this override without end.
bool ZrFigArcBase::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigArcBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigArcBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
