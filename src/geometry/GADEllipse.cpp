/*
 * Describes an ellipse in polar form about its centre: axisA and axisB give the semi-axes as
 * vectors, polarRadius gives the outline's distance in a direction, and projection, distance and
 * point lookup build on these. The outline is closed, so the extended variants do the same as the
 * plain ones.
 */
#include "GADEllipse.h"

#include "GADMath.h"

#include <cmath>

using namespace GADMath;

GADEllipse::GADEllipse() : GADBase(EllipseKind)
{ }

// The kind is set to EllipseKind whatever the source, so copying an arc gives its whole ellipse.
// searchPoints starts empty.
GADEllipse::GADEllipse(const GADEllipse &other)
    : GADBase(EllipseKind),
      centre(other.centre),
      semiAxisA(other.semiAxisA),
      semiAxisB(other.semiAxisB),
      axisDirection(other.axisDirection)
{ }

ZrVector GADEllipse::axisA() const
{
    if (norm(axisDirection) == 0.0)
        return ZrVector(0.0, 0.0);
    return scaled(unit(axisDirection), semiAxisA);
}

ZrVector GADEllipse::axisB() const
{
    const ZrVector a = axisA();
    if (a.x == 0.0 && a.y == 0.0)
        return ZrVector(0.0, 0.0);
    return scaled(unit(ZrVector(a.y, -a.x)), semiAxisB);
}

double GADEllipse::polarRadius(ZrVector d) const
{
    const ZrVector a = axisA();
    const double c = d.cosAngleTo(a);
    const double aa = semiAxisA * semiAxisA;
    const double bb = semiAxisB * semiAxisB;
    // c is the cosine of the angle between d and A. With semi-axes 5 and 3, c = 1 gives sqrt(225 /
    // 9) = 5 and c = 0 gives sqrt(225 / 25) = 3.
    return std::sqrt(aa * bb / (aa - c * c * aa + c * c * bb));
}

double GADEllipse::distance(ZrVector p) const
{
    const ZrVector w = p - centre;
    return std::fabs(norm(w) - polarRadius(w));
}

bool GADEllipse::isNearExtended(ZrVector p, double tol) const
{
    return isNear(p, tol);
}

ZrVector GADEllipse::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    const ZrVector w = p - centre;
    if (target) {
        target->part = 0;
        // The difference can leave the range: a direction at 0.1 of a turn with A at 0.9 gives
        // -0.8, which the loops bring to 0.2.
        double parameter = (w.angle() - axisA().angle()) / shortTwoPi;
        while (parameter > 1.0)
            parameter -= 1.0;
        while (parameter < 0.0)
            parameter += 1.0;
        target->parameter = parameter;
    }
    if (norm(w) == 0.0)
        return centre;
    return centre + scaled(unit(w), polarRadius(w));
}

std::unique_ptr<GADBase> GADEllipse::clone() const
{
    auto copy = std::make_unique<GADEllipse>();
    copy->copyFrom(*this);
    return copy;
}

bool GADEllipse::isNull() const
{
    return centre.x == 0.0 && centre.y == 0.0 && semiAxisA == 0.0 && semiAxisB == 0.0
        && axisDirection.isZero();
}

bool GADEllipse::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

bool GADEllipse::isOnExtended(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

void GADEllipse::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    addIntersections(other, out, shapeCount);
}

ZrVector GADEllipse::pointAt(ZrAttachmentTarget target) const
{
    double l = shortTwoPi * target.parameter;
    // Stored parameters lie in [0, 1]; a huge one from a damaged file is
    // reduced at once instead of by a loop without end.
    if (!(l < 1e6))
        l = std::fmod(l, shortTwoPi);
    while (l > shortPi)
        l -= shortTwoPi;
    const double alpha = axisA().angle();
    // The sine is negated because y grows downwards on screen: parameter 0.25 with A along +x
    // gives (0, -1), towards the end of axisB.
    const ZrVector d(std::cos(alpha + l), -std::sin(alpha + l));
    return centre + scaled(d, polarRadius(d));
}

void GADEllipse::update()
{ }

void GADEllipse::copyFrom(const GADEllipse &other)
{
    centre = other.centre;
    semiAxisA = other.semiAxisA;
    semiAxisB = other.semiAxisB;
    axisDirection = other.axisDirection;
}

ZrVector GADEllipse::pointAtAngle(double theta) const
{
    // theta is not the angle project measures: with semi-axes 5 and 3, a theta of 45 degrees gives
    // a point about 31 degrees from A.
    return centre + scaled(axisA(), std::cos(theta)) + scaled(axisB(), std::sin(theta));
}
