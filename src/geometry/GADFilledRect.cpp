/*
 * Makes the whole area of a rectangle count as the shape: points inside have distance 0 and
 * project to themselves, while points outside are pulled to the border. A position travels as one
 * number, which `parameterAt` packs from the two side fractions and `pointAt` unpacks, so the two
 * must change together.
 */
#include "GADFilledRect.h"

#include "GADMath.h"

#include <cmath>

double GADFilledRect::distance(ZrVector p) const
{
    if (containsPoint(p))
        return 0.0;
    return GADRectangle::distance(p);
}

ZrVector GADFilledRect::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    // A point outside, within snapping reach of the outline, lands on it: a
    // target outside the area names no point.
    double a = 0.0;
    double b = 0.0;
    // For a = 1.2 and b = 0.5 the clamp gives 1 and 0.5, a point on the border. A flat rectangle
    // has no fractions and leaves p as it came.
    if (!containsPoint(p) && sideFractions(p, &a, &b)) {
        const auto clamped = [](double f) { return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f); };
        p = corner0 + GADMath::scaled(side1, clamped(a)) + GADMath::scaled(side2, clamped(b));
    }
    if (target) {
        const ZrAttachmentTarget position = parameterAt(p);
        target->parameter = position.parameter;
        target->parameter2 = 0.0;
        target->part = position.part;
        target->text.clear();
    }
    return p;
}

std::unique_ptr<GADBase> GADFilledRect::clone() const
{
    return std::make_unique<GADFilledRect>(corner0, corner1, corner2, corner3);
}

// The empty body replaces the inherited generator, so the list stays as the caller passed it.
void GADFilledRect::addSnapPoints(std::vector<GADAttractedPoint> *, int)
{ }

void GADFilledRect::addIntersections(GADBase *, std::vector<GADAttractedPoint> *, int)
{ }

void GADFilledRect::addExtendedIntersections(GADBase *, std::vector<GADAttractedPoint> *, int)
{ }

void GADFilledRect::addConstructionsWith(
    const ZrVector *, std::vector<GADAttractedPoint> *, int, int)
{ }

void GADFilledRect::addConstructionsFromPoint(
    const ZrVector *, ZrIntersectionList *, GADBase *, int)
{ }

ZrVector GADFilledRect::pointAt(ZrAttachmentTarget target) const
{
    const ZrVector s1 = corner1 - corner0;
    const ZrVector s2 = corner3 - corner0;
    // 250.5 splits into 250 and 0.5: a quarter along side 1, half along side 2. Side 1 is thus
    // resolved only to thousandths.
    const double whole = std::floor(target.parameter);
    return corner0 + GADMath::scaled(s1, whole / 1000.0)
        + GADMath::scaled(s2, target.parameter - whole);
}

ZrAttachmentTarget GADFilledRect::parameterAt(ZrVector p) const
{
    ZrAttachmentTarget result;
    double a = 0.0;
    double b = 0.0;
    if (!sideFractions(p, &a, &b)) {
        result.parameter = 0.0;
        result.part = -1;
        return result;
    }
    // Negated so that a NaN fraction also counts as outside.
    if (!(a >= -0.0001 && a <= 1.0001 && b >= -0.0001 && b <= 1.0001)) {
        result.parameter = GADMath::missing;
        result.part = -1;
        return result;
    }
    a = a < 0.0 ? 0.0 : (a > 1.0 ? 0.999 : a);
    // b is the fraction of the one number: a b of 1 would carry into the
    // per-mille part and `pointAt` would land on side 1.
    b = b < 0.0 ? 0.0 : (b >= 1.0 ? 0.999 : b);
    result.parameter = std::floor(1000.0 * a) + b;
    result.part = 0;
    return result;
}
