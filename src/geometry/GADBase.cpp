/*
 * Supplies the behaviour a shape has until its class overrides it. The near and on tests and the
 * bounded distance all go through the virtual distance, so a class that overrides distance changes
 * them too. The snap-candidate generators leave their output untouched. Sampling walks a parameter
 * range through the virtual pointAt and appends the points to the caller's array.
 */
#include "GADBase.h"

#include "GADMath.h"

#include <cmath>

double GADBase::distance(ZrVector) const
{
    return GADMath::missing;
}

double GADBase::boundedDistance(ZrVector p) const
{
    return distance(p);
}

bool GADBase::isNear(ZrVector p, double tol) const
{
    return distance(p) <= tol;
}

bool GADBase::isNearExtended(ZrVector p, double tol) const
{
    return distance(p) <= tol;
}

ZrVector GADBase::project(ZrVector p, ZrAttachmentTarget *, bool) const
{
    return p;
}

bool GADBase::alwaysFalse(quintptr, quintptr, quintptr) const
{
    return false;
}

void GADBase::assignBase(const GADBase &other)
{
    // id is left alone, so the assigned shape keeps its own.
    kind = other.kind;
}

bool GADBase::isNull() const
{
    return true;
}

bool GADBase::isOn(ZrVector p) const
{
    // The absolute value matters for a signed distance: -5 is not on the shape, though isNear
    // would accept it.
    return std::fabs(distance(p)) <= GADMath::tolerance;
}

bool GADBase::isOnExtended(ZrVector p) const
{
    return std::fabs(distance(p)) <= GADMath::tolerance;
}

void GADBase::addSnapPoints(std::vector<GADAttractedPoint> *, int)
{ }

void GADBase::addIntersections(GADBase *, std::vector<GADAttractedPoint> *, int)
{ }

void GADBase::addExtendedIntersections(GADBase *, std::vector<GADAttractedPoint> *, int)
{ }

void GADBase::addConstructionsWith(const ZrVector *, std::vector<GADAttractedPoint> *, int, int)
{ }

void GADBase::reservedHook(GADBase *, std::vector<GADAttractedPoint> *, int)
{ }

void GADBase::addConstructionsFromPoint(const ZrVector *, ZrIntersectionList *, GADBase *, int)
{ }

void GADBase::addBisectors(GADBase *, ZrIntersectionList *, int)
{ }

GADBase *GADBase::subShape(int)
{
    return this;
}

ZrVector GADBase::pointAt(ZrAttachmentTarget) const
{
    return ZrVector(0.0, 0.0);
}

void GADBase::update()
{ }

namespace {
// Walks the sampling parameters; store(point) keeps one point. Stops once
// the output is full, which changes nothing visible: no later point could be
// written. That also bounds the walk for huge ranges.
template<typename Store>
void walkParameters(const GADBase &shape, ZrVector range, int *count, int max, Store store)
{
    // Equal ends count as ascending: the loop is then skipped and only the closing sample is
    // written.
    const bool descending = range.y < range.x;
    const double step = descending ? -0.01 : 0.01;
    ZrAttachmentTarget target;
    // The end is excluded here and added below. A range of 0 to 0.025 gives 0, 0.01, 0.02 and then
    // 0.025.
    for (double t = range.x; descending ? t > range.y : t < range.y; t += step) {
        if (*count >= max)
            return;
        target.parameter = t;
        // store writes at index *count, so the increment must follow it.
        store(shape.pointAt(target));
        ++*count;
    }
    if (*count < max) {
        target.parameter = range.y;
        store(shape.pointAt(target));
        ++*count;
    }
}
} // namespace

void GADBase::sampleByParameter(QPoint *out, ZrVector range, int *count, int max) const
{
    walkParameters(
        *this, range, count, max, [&](ZrVector p) { out[*count] = GADMath::truncatedPoint(p); });
}

void GADBase::sampleByParameterF(QPointF *out, ZrVector range, int *count, int max) const
{
    walkParameters(*this, range, count, max,
        [&](ZrVector p) { out[*count] = QPointF(GADMath::truncatedPoint(p)); });
}
