/*
 * Brings a function up to date with its plane: the domain is fitted to the visible ranges, the
 * curve is sampled, points of interest are searched for, and samples and points are then rewritten
 * as plane coordinates. Until that last stage, samples of explicit and polar functions hold
 * (parameter, value) rather than (x, y). The conversions overwrite their input in place, so
 * running one twice on the same data would spoil it; a new resample has to come in between.
 */
#include "ZrFunction5.h"

#include "ZrPlane5.h"

#include <cmath>

void ZrFunction5::recalculate(int)
{
    // Clipping comes first because it can move domain.end, and the sweeps derive their step from
    // the domain's length.
    clipDomainToPlane();
    resample();
    findPointsOfInterestOfAllPieces();
    // Conversion waits for the search: placeSingularPoints takes its scan range from the x of the
    // first and last sample, which is the parameter only until convertSamples has run.
    convertSampleRuns();
    convertPointsOfInterest();
}

void ZrFunction5::convertSampleRuns()
{
    for (int i = 0; i < piecePrograms.size(); ++i) {
        selectPiece(i, true);
        // A piece without a run of its own would convert the previous
        // piece's run a second time.
        const int run = piecePrograms.at(i).sampleListIndex;
        if (run >= 0 && size_t(run) < sampleLists.size())
            convertSamples();
    }
    // The loop leaves its last piece selected, so the selection goes back to the first piece, or
    // both pointers are cleared when there are none.
    if (piecePrograms.isEmpty()) {
        currentProgram = nullptr;
        currentSamples = nullptr;
    } else {
        selectPiece(0, true);
    }
}

void ZrFunction5::clipDomainToPlane()
{
    const ZrFunctionComponents &c = components;
    if (!valid || !planeHasAxes() || (c.recognised && !c.unsupported && c.vectors))
        return;
    const bool polar = c.isValidWithFlag9();
    const bool inverse = c.recognised && !c.unsupported && c.xDependent;
    const double xLow = plane->xMin();
    const double xHigh = plane->xAxis->rangeMax;
    const double yLow = plane->yAxis->rangeMin;
    const double yHigh = plane->yAxis->rangeMax;
    auto offRange = [this, yLow, yHigh](double at) {
        const double value = curveValue(at);
        return value > yHigh || value < yLow;
    };
    // For y = f(x) the visible start is the later of the domain's start and the plane's left edge:
    // on a plane from -10, a domain from -3 starts at -3 and one from -50 at -10. A polar
    // parameter is no horizontal position, so its domain stays whole.
    if (domain.start > xLow || polar) {
        visibleStart = domain.start;
        if (domain.lowEndKind != DomainEndNone && offRange(domain.start))
            domain.lowEndKind = DomainEndUnbounded;
    } else {
        visibleStart = inverse ? yLow : xLow;
        if (domain.lowEndKind != DomainEndNone)
            domain.lowEndKind = DomainEndUnbounded;
    }
    // An empty or reversed domain is widened so that the sweeps get a positive step: 3 to 3
    // becomes 3 to 3.01. This precedes the test of the upper end, which reads the new value.
    if (domain.start >= domain.end)
        domain.end = domain.start + 0.01;
    if (domain.end <= xHigh || polar) {
        visibleEnd = domain.end;
        if (domain.highEndKind != DomainEndNone && offRange(domain.end))
            domain.highEndKind = DomainEndUnbounded;
    } else {
        visibleEnd = inverse ? yHigh : xHigh;
        if (domain.highEndKind != DomainEndNone)
            domain.highEndKind = DomainEndUnbounded;
    }
}

// Rewrites the selected run from (parameter, value) to (x, y). With angles in degrees, the polar
// sample (90, 2) becomes (0, 2), and so does (2, 90) when the radius is the parameter. Kinds
// sampled directly as plane points are left untouched.
void ZrFunction5::convertSamples()
{
    if (!currentSamples)
        return;
    const int kind = components.kind();
    const double u = 1.0 / unitsPerRadian();
    const bool inverse = components.xDependent;
    for (ZrSample &s : currentSamples->samples) {
        const double a = s.point.x, b = s.point.y;
        if (kind == KindExplicitX)
            s.point = ZrVector(b, a);
        else if ((kind == KindPolar || kind == KindPolarInverse) && inverse)
            s.point = ZrVector(a * std::cos(u * b), a * std::sin(u * b));
        else if (kind == KindPolar || kind == KindPolarInverse)
            s.point = ZrVector(b * std::cos(u * a), b * std::sin(u * a));
        else
            continue;
        // After the rewrite, y is no longer the function's value at x.
        s.valueAtPoint = false;
    }
}

void ZrFunction5::convertPointsOfInterest()
{
    if (!planeHasAxes())
        return;
    const int kind = components.kind();
    const double u = 1.0 / unitsPerRadian();
    auto pixelOf = [this](ZrVector value) {
        return plane->coordinateToPixel(value.x, value.y, false, false).toQPointF();
    };
    for (ZrPointOfInterest &p : pointsOfInterest) {
        const double a = p.point.x, b = p.point.y;
        switch (kind) {
        // Swapping the coordinates also swaps the meaning of the axis crossings. For x = y² - 4
        // the value at zero, stored as (0, -4), becomes (-4, 0) on the x axis, and the zero (2, 0)
        // becomes (0, 2) on the y axis.
        case KindExplicitX:
            p.point = ZrVector(b, a);
            switch (p.type) {
            case PoiValueAtZero:
                p.type = PoiXIntercept;
                break;
            case PoiZero:
            case PoiXIntercept:
                p.type = PoiValueAtZero;
                break;
            case PoiStationaryInflection:
                p.type = PoiInverseStationaryInflection;
                break;
            case PoiMaximum:
            case PoiMinimum:
                p.type = PoiTurningPoint;
                break;
            default:
                break;
            }
            p.pixel = pixelOf(p.point);
            break;
        case KindPolar:
            if (p.type == PoiMaximum || p.type == PoiMinimum) {
                // Stored (theta, r); the point itself stays polar.
                p.pixel = pixelOf(ZrVector(b * std::cos(u * a), b * std::sin(u * a)));
                p.type = PoiPolarTurningPoint;
            } else if (p.type == PoiValueAtZero || p.type == PoiZero
                || p.type == PoiStationaryInflection) {
                p.type = PoiRejected;
            }
            break;
        // Here the radius was the parameter; the swap stores (angle, radius), the same order as
        // KindPolar. The pixel still uses the old a as radius and b as angle.
        case KindPolarInverse:
            p.point = ZrVector(b, a);
            if (p.type == PoiValueAtZero || p.type == PoiZero
                || p.type == PoiStationaryInflection) {
                p.type = PoiRejected;
            } else if (p.type == PoiMaximum || p.type == PoiMinimum) {
                p.pixel = pixelOf(ZrVector(a * std::cos(u * b), a * std::sin(u * b)));
                p.type = PoiPolarTurningPoint;
            }
            break;
        case KindImplicit:
            break;
        default:
            p.pixel = pixelOf(p.point);
            break;
        }
    }
}
