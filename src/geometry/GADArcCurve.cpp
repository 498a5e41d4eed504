#include "GADArc.h"

#include "GADBezierCurve.h"
#include "GADMath.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
constexpr double quarterTension = 0.5522847498;
// Points per loop; bounds the walk for tiny, zero or NaN steps.
constexpr int maxPointsPerLoop = 500;

// The last piece of the curve as a fraction of a quarter turn.
double quarterFraction(ZrVector u, ZrVector v)
{
    return 2.0 * std::acos(std::clamp(u.cosAngleTo(v), -1.0, 1.0)) / shortPi;
}
} // namespace

void GADArc::toBezierCurve(GADBezierCurve &curve, double stepAngle)
{
    curve.clear();
    updateAngles();
    const double lo = std::min(startAngle, stopAngle);
    const double hi = std::max(startAngle, stopAngle);

    QVector<double> angles;
    if (direct) {
        double theta = lo;
        for (int i = 0; i < maxPointsPerLoop && theta < hi && hi - theta > tolerance; ++i) {
            angles.append(theta);
            theta += stepAngle;
        }
        angles.append(hi);
    } else {
        // Through +-pi: up from hi to pi, then on from -pi up to lo.
        double theta = hi;
        for (int i = 0; i < maxPointsPerLoop && theta < shortPi; ++i) {
            angles.append(theta);
            theta += stepAngle;
        }
        theta -= shortTwoPi;
        for (int i = 0; i < maxPointsPerLoop && theta < lo; ++i) {
            angles.append(theta);
            theta += stepAngle;
        }
        angles.append(lo);
    }
    for (double theta : qAsConst(angles))
        curve.appendNode(pointAtAngle(theta));
    curve.smoothControlPoints(false, quarterTension);

    const int n = curve.pointCount;
    if (stepAngle < 1.57 || n == 1)
        return;

    QVector<ZrVector> &nodes = curve.nodes;
    const ZrVector p0 = nodes.at(0);
    const ZrVector pLast = nodes.at(3 * (n - 1));
    if (n == 2) {
        const ZrVector u = p0 - centre;
        const ZrVector v = pLast - centre;
        const double handle = quarterFraction(u, v) * quarterTension * norm(u);
        ZrVector out(-u.y, u.x);
        out.setLength(handle);
        ZrVector in(-v.y, v.x);
        in.setLength(handle);
        nodes[1] = p0 - out;
        nodes[2] = pLast + in;
    } else {
        nodes[1] = p0 - bezierHandle(angles.at(0));
        const ZrVector pBefore = nodes.at(3 * (n - 2));
        const double f = quarterFraction(pBefore - centre, pLast - centre);
        const ZrVector handleBefore = bezierHandle(angles.at(n - 2));
        nodes[3 * (n - 2) - 1] = pBefore + handleBefore;
        nodes[3 * (n - 2) + 1] = pBefore - scaled(handleBefore, f);
        nodes[3 * (n - 1) - 1] = pLast + scaled(bezierHandle(angles.at(n - 1)), f);
    }

    // The curve runs from lo to hi (direct) or from hi round to lo; it is
    // reversed when that first point is the arc's stop.
    curveReversed = !((direct && stopAngle > startAngle) || (!direct && stopAngle <= startAngle));
    curve.startTangent = nodes.at(0) - nodes.at(1);
    curve.endTangent = nodes.at(3 * (n - 1)) - nodes.at(3 * (n - 1) - 1);
    if (curveReversed)
        std::swap(curve.startTangent, curve.endTangent);
}
