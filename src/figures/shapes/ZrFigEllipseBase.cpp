/*
 * Carries what the ellipse figures have in common: painting, sampling, hit testing, measurement
 * texts, the centre-mark record and creation by three clicks. All of it works from `ellipseShape`,
 * which a derived class's `recompute` fills from the control points. `draw` refreshes that shape
 * itself, but the measurements, sampling and rectangles read it as it stands, so `recompute` must
 * have run after the last change to a point. A derived constructor calls `setUp` to size the
 * points and create the style record.
 */
#include "ZrFigEllipseBase.h"

#include "ZrFigCircleBase.h"
#include "ZrShapeRecord.h"

#include "GADBezierCurve.h"
#include "GADMath.h"
#include "GADRectangle.h"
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
// Handles that make four cubic pieces through the ends of the axes
// approximate the ellipse.
constexpr double quarterTension = 0.5522847498;
constexpr int markSizeDivisor = 20;
// The parameter covers the full turn from 0 to 1, so a whole ellipse takes about 200 samples.
constexpr double sampleStep = 0.005;
// At this count the next sampled points overwrite the same entry.
constexpr int sampleCountLimit = 9999;
// The default third point lies this fraction of the first segment beside
// its midpoint.
constexpr double besideFraction = 0.2;
constexpr double equalPoints = 1e-12;
constexpr double pi = 3.141592653589793;

// `variableName` answers by position in this list. The same names appear in `labelVariables` and
// in the comparisons of `variableValue`, so a new variable has to be added in all three places.
const std::array<const char *, 8> variableNames = {"$centre", "$majoraxis", "$minoraxis", "$focus1",
    "$focus2", "$circumference", "$area", "$eccentricity"};

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

ZrVector besidePoint(ZrVector p0, ZrVector p1)
{
    // The offset is at right angles to the segment, so the result is off the line whenever the
    // points differ: (0, 0) and (10, 0) give (5, 0) + (0, 2) = (5, 2).
    const ZrVector d = p1 - p0;
    return p0 + GADMath::scaled(d, 0.5) + GADMath::scaled(ZrVector(-d.y, d.x), besideFraction);
}
} // namespace

ZrFigEllipseBase::ZrFigEllipseBase()
{
    familyName = QStringLiteral("Ellipse");
    labelVariables = QStringLiteral(
        "$centre,$majoraxis,$minoraxis,$focus1,$focus2,$circumference,$area,$eccentricity");
}

void ZrFigEllipseBase::setUp(int controlPoints, int code)
{
    pointCount = controlPoints;
    points.resize(controlPoints);
    typeCode = code;
    // Points into this object, so it is valid only as long as the figure lives.
    shape = &ellipseShape;
    auto record = std::make_unique<ZrEditDataCircle>();
    // The defaults are loaded before the record becomes `style`, under the same "Ellipse" group
    // that the properties dialog is given.
    record->loadDefaults(QStringLiteral("Ellipse"));
    style = std::move(record);
}

ZrFigEllipseBase &ZrFigEllipseBase::operator=(const ZrFigEllipseBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigEllipseBase &ZrFigEllipseBase::assign(const ZrFigEllipseBase &other)
{
    copyFrom(&other);
    return *this;
}

double ZrFigEllipseBase::checkedScale()
{
    return ZrShapeSteps::checkedScale(*this);
}

void ZrFigEllipseBase::axisVectors(ZrVector &along, ZrVector &across) const
{
    const ZrVector u = ellipseShape.axisDirection;
    along = GADMath::withLength(u, ellipseShape.semiAxisA);
    // The second axis is the first direction turned by a quarter: direction (1, 0) with semi-axes
    // 5 and 3 gives (5, 0) and (0, 3).
    across = GADMath::withLength(ZrVector(-u.y, u.x), ellipseShape.semiAxisB);
}

void ZrFigEllipseBase::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || !circleData())
        return;
    recompute();
    const ZrVector c = ellipseShape.centre;
    ZrVector along;
    ZrVector across;
    axisVectors(along, across);
    // A NaN or infinite coordinate from the control points ends the painting here, before it
    // reaches the curve or the painter.
    if (!finite(c) || !finite(along) || !finite(across))
        return;
    const double factor = 1.0 / checkedScale();
    GADBezierCurve outline;
    // The nodes must follow the outline, alternating between the two axes, because the tension is
    // meant for pieces of a quarter turn.
    outline.appendNode(c + along);
    outline.appendNode(c + across);
    outline.appendNode(c - along);
    outline.appendNode(c - across);
    outline.smoothControlPoints(true, quarterTension);
    outline.fill(*painter, brush, factor);
    outline.stroke(*painter, pen.pen, factor);
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    const ZrEditDataCircle *record = circleData();
    // The curve takes the factor as an argument, but the mark does not, so its centre is scaled
    // here. A `centreSize` of 100 gives a mark size of 5.
    mark.paint(painter, GADMath::scaled(c, factor), record->centreStyle,
        record->centreSize / markSizeDivisor);
}

std::unique_ptr<ZrUndoRec> ZrFigEllipseBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigEllipseBase>>(this);
}

void ZrFigEllipseBase::samplePoint(
    QPoint *out, double start, double end, bool forward, int, int *count, int capacity)
{
    if (!out || !count)
        return;
    auto append = [&](double parameter) {
        // When the buffer is full, further points are dropped without notice, including the end
        // point.
        if (*count < 0 || *count >= capacity)
            return;
        ZrAttachmentTarget target;
        target.parameter = parameter;
        out[*count] = ellipseShape.pointAt(target).toQPoint();
        if (*count < sampleCountLimit)
            ++*count;
    };
    const double step = forward ? sampleStep : -sampleStep;
    // True while t is above the end, which selects the loop condition. Going forward from 0.9 to
    // 0.1 it starts true; t passes 1, restarts at 0 and the flag flips, so the loop then runs up
    // to 0.1. Going backward from 0.1 to 0.9 does the same through 0. Equal start and end skip the
    // loop.
    bool wrapped = start > end;
    double t = start;
    while (wrapped ? t > end : t < end) {
        append(t);
        t += step;
        if (t > 1.0) {
            t = 0.0;
            wrapped = !wrapped;
        } else if (t < 0.0) {
            t = 1.0;
            wrapped = !wrapped;
        }
    }
    // The steps need not land on the end, so it is added exactly.
    append(end);
}

QString ZrFigEllipseBase::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    const double unitValue = length.parseValue(QStringLiteral("1"));
    // Converts page units to the measurement unit: if "1" parses to 50, f is 0.02 and a coordinate
    // of 100 reads as 2. A unit value of 0 gives 0 instead of a division by zero.
    const double f = unitValue != 0.0 ? 1.0 / unitValue : 0.0;
    const double a = ellipseShape.semiAxisA;
    const double b = ellipseShape.semiAxisB;
    const double major = std::max(a, b);
    const double minor = std::min(a, b);
    const ZrVector c = ellipseShape.centre;
    auto pointText = [&](ZrVector p) {
        QString text = QStringLiteral("(%1,%2)");
        // The separator is replaced before the numbers go in; afterwards the replacement would
        // also hit decimal commas.
        text.replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator);
        return text.arg(formatPlainNumber(p.x * f, 2), formatPlainNumber(p.y * f, 2));
    };
    auto focusOffset = [&] {
        const ZrVector u = ellipseShape.axisDirection;
        // The foci lie on the longer axis, which is the turned direction when b exceeds a.
        // Semi-axes a = 3 and b = 5 put them 4 from the centre, across `axisDirection`.
        const ZrVector direction = a >= b ? u : ZrVector(-u.y, u.x);
        return GADMath::withLength(
            direction, std::sqrt(std::max(0.0, major * major - minor * minor)));
    };
    if (key == QLatin1String("$centre"))
        return pointText(c);
    if (key == QLatin1String("$majoraxis"))
        return length.textFor(major, false);
    if (key == QLatin1String("$minoraxis"))
        return length.textFor(minor, false);
    if (key == QLatin1String("$focus1"))
        return pointText(c + focusOffset());
    if (key == QLatin1String("$focus2"))
        return pointText(c - focusOffset());
    if (key == QLatin1String("$circumference")) {
        const double sum = major + minor;
        // Ramanujan's approximation of the perimeter, with t as the squared ratio of difference to
        // sum. Equal semi-axes give t = 0 and the exact circle value, 10 * pi for a radius of 5.
        const double t = sum != 0.0 ? (major - minor) * (major - minor) / (sum * sum) : 0.0;
        return length.textFor(pi * sum * (1 + 3 * t / (10 + std::sqrt(4 - 3 * t))), false);
    }
    // The product is in squared page units; f takes out one unit factor and `textFor` is left with
    // the other.
    if (key == QLatin1String("$area"))
        return length.textFor(pi * major * minor * f, false);
    if (key == QLatin1String("$eccentricity")) {
        // Coinciding points make both semi-axes 0: no eccentricity to speak of.
        const double e = major != 0.0 ? std::sqrt(1 - minor * minor / (major * major)) : 0.0;
        return formatPlainNumber(e);
    }
    // Names that match no measurement are passed on as written, not in lower case.
    return unitSuffix(name);
}

// True for ellipses as well, so callers cannot take it to mean equal semi-axes.
bool ZrFigEllipseBase::isCircle() const
{
    return true;
}

void ZrFigEllipseBase::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataCircle>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigEllipseBase::newEditData()
{
    return ZrShapeRecord::wholeCopy(circleData());
}

int ZrFigEllipseBase::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrCircleDialogOpener *opener = ZrCircleDialogOpener::installed();
    // Without a dialog or a record the general figure behaviour takes over.
    if (!opener || !circleData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editCentreMark(this, circleData(), QStringLiteral("Ellipse"));
    return 0;
}

std::unique_ptr<GADBase> ZrFigEllipseBase::newGadShape()
{
    return std::make_unique<GADEllipse>(ellipseShape);
}

QRect ZrFigEllipseBase::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    const double factor = part == 0 ? 1.0 / checkedScale() : 1.0;
    const ZrVector c = ellipseShape.centre;
    ZrVector along;
    ZrVector across;
    axisVectors(along, across);
    auto corner = [&](ZrVector p) { return GADMath::scaled(p, factor); };
    GADRectangle frame;
    // These are the corners of the frame turned with the ellipse, and the result is the upright
    // box around that frame. For a tilted ellipse it is therefore larger than the curve needs:
    // semi-axes of 1 at 45 degrees reach 1.41 from the centre. The corners are already scaled,
    // hence the 1.0 below.
    frame.setCorners(corner(c - along - across), corner(c + along - across),
        corner(c + along + across), corner(c - along + across));
    return frame.boundingRect(1.0);
}

bool ZrFigEllipseBase::distanceTest(ZrVector pos, double tolerance)
{
    return ellipseShape.isNear(pos, tolerance);
}

ZrVector ZrFigEllipseBase::pagePoint(int index)
{
    // Swaps the first two control points: index 0 gives point 1, index 1 gives point 0, and index
    // 2 becomes -1 and is missing.
    const int mapped = 1 - index;
    if (mapped < 0 || mapped >= points.count())
        return GADMath::missingPoint();
    return points.mappedPoint(mapped);
}

QString ZrFigEllipseBase::statusTemplate()
{
    return tr("Ellipse");
}

QString ZrFigEllipseBase::labelTemplate()
{
    // The $ names must survive translation unchanged, because `variableValue` looks them up; $u
    // and $su are none of its measurements and end in `unitSuffix`.
    return tr("Centre $centre\nCircumference = $circumference$u\nArea = $area$su\nEccentricity "
              "= $eccentricity\nMajor Axis = $majoraxis$u\nMinor Axis = $minoraxis$u\nFoci "
              "$focus1 and $focus2");
}

QString ZrFigEllipseBase::variableName(int index)
{
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}

void ZrFigEllipseBase::placeThreePoints(GADAttractedPoint *candidate)
{
    // The base sees the candidate before the checks below, even when it is null.
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count() || points.count() < 3)
        return;
    const ZrVector click = candidate->position;
    points.editPoint(creationStep)->position = click;
    if (creationStep == 0) {
        // The points still to be clicked follow the first one, so no old position enters the
        // shape.
        points.editPoint(1)->position = click;
        points.editPoint(2)->position = click;
    } else if (creationStep == 1) {
        // Gives the ellipse some width before the third click.
        points.editPoint(2)->position = besidePoint(stored(0), stored(1));
    } else if (creationStep == 2) {
        const ZrVector p1 = points.mappedPoint(1);
        // A third click on point 1 would flatten the ellipse: with foci, a equals f there and b
        // becomes 0. The default point beside the segment is used instead.
        if (std::fabs(click.x - p1.x) <= equalPoints && std::fabs(click.y - p1.y) <= equalPoints)
            points.editPoint(2)->position = besidePoint(stored(0), stored(1));
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigEllipseBase::nextOfThreeClicks()
{
    // Read before the increment, so the answer concerns the click just made.
    const bool last = creationStep == 2;
    ++creationStep;
    recompute();
    return last;
}

void ZrFigEllipseBase::dragFreePoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrShapeSteps::dragFreePoint(*this, index, candidate, position, store, bySolver);
}

bool ZrFigEllipseBase::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigEllipseBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigEllipseBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
