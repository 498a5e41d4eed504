/*
 * Builds an elliptical arc inside a frame: points 0 to 3 are the frame's corners, and 4, 5 and 6
 * are the arc's start, stop and middle. recompute derives the ellipse from the frame and takes the
 * arc's ends and middle as they are stored, so the code that places or drags those points has to
 * put them on the curve itself. That projection reads arcShape, which must match the current frame
 * first. The label variables are then computed from arcShape.
 */
#include "ZrFigArc4P.h"

#include "GADBezierCurve.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrDrawTool.h"
#include "ZrEnvironment.h"
#include "ZrFigGroup.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrUndoFigEdit.h"

#include <array>
#include <cmath>

namespace {
constexpr int pointTotal = 7;
constexpr int cornerCount = 4;
constexpr int startIndex = 4;
constexpr int stopIndex = 5;
constexpr int middleIndex = 6;
constexpr double ellipseStep = 0.2;
constexpr double circularTolerance = 1e-8;
constexpr double degreesPerRadian = 57.29577951;
constexpr int renderConstruction = 1;

// Same names in the same order as the labelVariables string set in the constructor; a change to
// one needs the same change in the other.
const std::array<const char *, 8> variableNames = {
    "$centre", "$start", "$stop", "$length", "$minoraxis", "$majoraxis", "$angle", "$eccentricity"};
} // namespace

ZrFigArc4P::ZrFigArc4P()
{
    setUp(pointTotal, ToolArcElliptical);
    bezierStep = ellipseStep;
    familyName = QStringLiteral("Elliptical Arc");
    labelVariables
        = QStringLiteral("$centre,$start,$stop,$length,$minoraxis,$majoraxis,$angle,$eccentricity");
}

ZrFigArc4P &ZrFigArc4P::operator=(const ZrFigArc4P &other)
{
    return assign(other);
}

ZrFigArc4P &ZrFigArc4P::assign(const ZrFigArc4P &other)
{
    if (&other == this)
        return *this;
    ZrFigArcBase::assign(other);
    // Copied as well, so that a copy taken during creation goes on from the same state in the stop
    // step.
    firstMove = other.firstMove;
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigArc4P::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigArc4P>>(this);
}

void ZrFigArc4P::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context)
{
    if (renderMode == renderConstruction)
        drawConstruction(painter, brush, startIndex, stopIndex);
    else
        ZrFigArcBase::draw(painter, pen, brush, context);
}

void ZrFigArc4P::recompute()
{
    if (points.count() < pointTotal) {
        needsUpdate = false;
        return;
    }
    const ZrVector p0 = points.mappedPoint(0);
    // Corner 0 and its two neighbours fix the ellipse; corner 2 is not read. With corners 0, 1 and
    // 3 at (0,0), (400,0) and (0,200) the centre is (200,100) and the semi-axes are 200 and 100.
    // The axis follows the edge from 0 to 1, so a turned frame gives a turned ellipse.
    const ZrVector u = points.mappedPoint(1) - p0;
    const ZrVector v = points.mappedPoint(3) - p0;
    arcShape.centre = p0 + GADMath::scaled(u, 0.5) + GADMath::scaled(v, 0.5);
    arcShape.semiAxisA = GADMath::norm(u) / 2.0;
    arcShape.semiAxisB = GADMath::norm(v) / 2.0;
    // A flat frame keeps the page's axis rather than a zero direction.
    arcShape.axisDirection
        = arcShape.semiAxisA > 0.0 ? GADMath::withLength(u, 1.0) : ZrVector(1, 0);
    arcShape.startPoint = points.mappedPoint(startIndex);
    arcShape.stopPoint = points.mappedPoint(stopIndex);
    arcShape.middlePoint = points.mappedPoint(middleIndex);
    finishShape();
}

void ZrFigArc4P::projectArcPoints()
{
    // Needs an arcShape already rebuilt from the current frame. A projection that is not finite is
    // dropped and the point stays where it was.
    for (int i = startIndex; i <= middleIndex; ++i) {
        const ZrVector p = arcShape.projectOntoEllipse(stored(i));
        if (std::isfinite(p.x) && std::isfinite(p.y))
            setStored(i, p);
    }
}

void ZrFigArc4P::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < pointTotal)
        return;
    const ZrVector p = candidate->position;
    if (creationStep == 0) {
        // All corners start on the first click, so the frame has no extent until the opposite
        // corner is placed.
        for (int i = 0; i < cornerCount; ++i)
            setStored(i, p);
    } else if (creationStep == 2) {
        const ZrVector p0 = stored(0);
        double dx = p.x - p0.x;
        double dy = p.y - p0.y;
        if (isShiftDown()) {
            // Shift makes the frame a square, and so the ellipse a circle, by cutting both sides
            // to the shorter one while each keeps its sign. From (0,0) a pointer at (300,-200)
            // gives corner 2 at (200,-200).
            const double m = qMin(std::fabs(dx), std::fabs(dy));
            dx = std::copysign(m, dx);
            dy = std::copysign(m, dy);
        }
        setStored(2, p0 + ZrVector(dx, dy));
        setStored(1, ZrVector(p0.x + dx, p0.y));
        setStored(3, ZrVector(p0.x, p0.y + dy));
    } else if (creationStep == startIndex) {
        needsUpdate = true;
        // The ellipse must be current before the click is projected onto it. Stop and middle begin
        // on the start point until the next step moves them apart.
        recompute();
        const ZrVector on = arcShape.projectOntoEllipse(p);
        for (int i = startIndex; i <= middleIndex; ++i)
            setStored(i, on);
    } else if (creationStep == stopIndex) {
        setStored(stopIndex, arcShape.projectOntoEllipse(p));
        const ZrVector start = stored(startIndex);
        const ZrVector stop = stored(stopIndex);
        // The first stop position that differs from the start also becomes the middle point. Later
        // calls move only the stop, so the middle stays on the side towards which the pointer
        // first left the start.
        if (firstMove && (start.x != stop.x || start.y != stop.y)) {
            setStored(middleIndex, stop);
            firstMove = false;
        }
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigArc4P::nextCreationStep()
{
    switch (creationStep) {
    case 0:
        // Corner 1 has no step of its own, and neither has corner 3: placing corner 2 sets both.
        // The steps run 0, 2, 4, 5, and then creation is finished.
        creationStep = 2;
        return false;
    case 2:
        creationStep = startIndex;
        return false;
    case startIndex:
        creationStep = stopIndex;
        return false;
    case stopIndex:
        creationStep = middleIndex;
        needsUpdate = true;
        // Recomputed twice on purpose: the first pass gives the ellipse that the three arc points
        // are projected onto, the second takes the projected points into arcShape.
        recompute();
        projectArcPoints();
        needsUpdate = true;
        recompute();
        return true;
    default:
        return true;
    }
}

void ZrFigArc4P::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (points.count() < pointTotal || index < 0 || index >= pointTotal)
        return;
    // Read before dragWith runs, so that the lambda starts from the frame as it stood before this
    // drag.
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = stored(i);
    dragWith(index, candidate, position, store, bySolver, [&] {
        // A dragged arc point slides along the ellipse and leaves the frame alone; if the
        // projection is not finite, the point is not corrected.
        if (index >= startIndex) {
            recompute();
            const ZrVector on = arcShape.projectOntoEllipse(stored(index));
            if (std::isfinite(on.x) && std::isfinite(on.y))
                setStored(index, on);
            return;
        }
        // The arc points are kept as per mille positions in the old frame and put back at the same
        // positions in the new one, so they move in proportion to it. In a 400 by 200 frame at the
        // origin a start at (400,100) is 1000 and 500 per mille; widened to 600 it becomes
        // (600,100). Such scaling carries the old ellipse onto the new one, so no projection is
        // needed.
        ZrVector permille[3];
        for (int k = 0; k < 3; ++k)
            permille[k] = ZrFigGroup::toFramePermille(
                stored(startIndex + k), corners[0], corners[1], corners[3]);
        GADRectangle frame;
        frame.setCorners(corners[0], corners[1], corners[2], corners[3]);
        frame.moveCorner(index, candidate.position.x, candidate.position.y);
        const ZrVector moved[cornerCount]
            = {frame.corner0, frame.corner1, frame.corner2, frame.corner3};
        for (int i = 0; i < cornerCount; ++i)
            setStored(i, moved[i]);
        for (int k = 0; k < 3; ++k)
            setStored(startIndex + k, frame.fromPermille(permille[k]));
    });
}

void ZrFigArc4P::setSpan(double startDegrees, double sweepDegrees)
{
    applySpan(startDegrees, sweepDegrees, startIndex, stopIndex, middleIndex);
}

QString ZrFigArc4P::variableValue(const QString &name)
{
    const QString key = name.toLower();
    const double a = arcShape.semiAxisA;
    const double b = arcShape.semiAxisB;
    const double sweep = arcShape.angleSpan();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    const double f = unitFactor();
    if (key == QLatin1String("$centre"))
        return pointText(arcShape.centre, f);
    if (key == QLatin1String("$start"))
        return pointText(arcShape.startPoint, f);
    if (key == QLatin1String("$stop"))
        return pointText(arcShape.stopPoint, f);
    if (key == QLatin1String("$majoraxis"))
        return length.textFor(a, false);
    if (key == QLatin1String("$minoraxis"))
        return length.textFor(b, false);
    if (key == QLatin1String("$length")) {
        // With equal semi-axes the length is radius times sweep in radians: 100 and a quarter turn
        // give 157.08. An elliptical arc has no such simple formula, so its length is measured on
        // a Bezier curve built from a copy, which leaves arcShape untouched.
        if (std::fabs(a - b) <= circularTolerance)
            return length.textFor(a * sweep, false);
        GADArc copy(arcShape);
        GADBezierCurve curve;
        copy.toBezierCurve(curve, ellipseStep);
        return length.textFor(curve.length(), false);
    }
    if (key == QLatin1String("$angle"))
        return formatPlainNumber(sweep * degreesPerRadian, -1) + QChar(0x00B0);
    if (key == QLatin1String("$eccentricity")) {
        // Either semi-axis may be the longer one, since the frame can be taller than wide, so they
        // are sorted first; otherwise the root could be taken of a negative number. Semi-axes 30
        // and 50 give 0.8, and a circle gives 0.
        const double major = qMax(a, b);
        const double minor = qMin(a, b);
        // A frame without extent is a point, not a line: eccentricity 0.
        const double e = major > 0.0 ? std::sqrt(1.0 - minor * minor / (major * major)) : 0.0;
        return formatPlainNumber(e, -1);
    }
    // These names have no value for an elliptical arc and yield an empty text instead of going on
    // to unitSuffix.
    if (key == QLatin1String("$radius") || key == QLatin1String("$sector")
        || key == QLatin1String("$segment"))
        return QString();
    return unitSuffix(name);
}

QString ZrFigArc4P::statusTemplate()
{
    return tr("Elliptical Arc");
}

QString ZrFigArc4P::labelTemplate()
{
    return tr("Centre $centre\nMajor Axis = $majoraxis$u\nMinor Axis = $minoraxis$u\nLength = "
              "$length$u\nStart $start\nStop $stop\nCentral Angle = $angle\nEccentricity = "
              "$eccentricity");
}

QString ZrFigArc4P::variableName(int index)
{
    // An index outside the table gives an empty string, so a caller can count up from 0 until
    // nothing comes back.
    if (index < 0 || index >= int(variableNames.size()))
        return QString();
    return QString::fromLatin1(variableNames[size_t(index)]);
}
