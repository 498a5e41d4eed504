/*
 * Represents a rounded rectangle as four straight pieces and four cubic corner curves, and answers
 * distance, projection and snapping queries by asking those parts. `setShape` computes the
 * geometry and `copyFrom` takes it from another shape; one of them has to run before the queries
 * mean anything. An attachment is a part number plus a parameter on that part: `project` with
 * option true chooses both, with option false it keeps the number, and `pointAt` turns the pair
 * back into a position.
 */
#include "GADRoundRect.h"

#include "GADMath.h"
#include "ZrGlobals.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
/// 1 - 0.5522847498: where a quarter circle's controls sit from the corner.
constexpr double controlFraction = 0.4477152502;
} // namespace

GADRoundRect::GADRoundRect() : GADBase(RoundRectKind)
{ }

GADRoundRect::GADRoundRect(const GADRoundRect &other) : GADBase(RoundRectKind)
{
    copyFrom(other);
}

GADRoundRect &GADRoundRect::operator=(const GADRoundRect &other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

const GADBase *GADRoundRect::part(int number) const
{
    // The order here defines the part numbers that targets carry, so reordering it would make an
    // existing target name a different piece.
    const GADBase *const parts[]
        = {&edge1, &edge2, &edge3, &edge4, &cornerArc1, &cornerArc2, &cornerArc3, &cornerArc4};
    if (number < 1 || number > 8)
        return nullptr;
    return parts[number - 1];
}

ZrVector GADRoundRect::setShape(ZrVector a, ZrVector b, ZrVector c, ZrVector d, double radius)
{
    const ZrVector sideU = b - a;
    const ZrVector sideW = c - a;
    // Half of each side is the most two corners can share. Sides of 100 and 40 with radius 30 give
    // r = 20: edge1 and edge3 keep a length of 60, while edge2 and edge4 shrink to points.
    const double r = std::min({radius, norm(sideU) / 2.0, norm(sideW) / 2.0});
    const ZrVector u = scaled(unit(sideU), r);
    const ZrVector w = scaled(unit(sideW), r);

    struct Corner
    {
        ZrVector at;
        double uSign;
        double wSign;
        GADBezierCurve *curve;
    };
    // The signs turn u and w so that they lead from each corner into its two sides. The order goes
    // round the outline, a, b, d, c, because c is the neighbour of a and d lies opposite.
    const Corner corners[] = {{a, 1, 1, &cornerArc1}, {b, -1, 1, &cornerArc2},
        {d, -1, -1, &cornerArc3}, {c, 1, -1, &cornerArc4}};
    for (const Corner &corner : corners) {
        const ZrVector su = scaled(u, corner.uSign);
        const ZrVector sw = scaled(w, corner.wSign);
        corner.curve->clear();
        // For a = (0, 0), r = 10 and upright sides, the first curve goes from (10, 0) to (0, 10)
        // with controls at about (4.48, 0) and (0, 4.48).
        corner.curve->setSegment(corner.at + su, corner.at + sw,
            corner.at + scaled(su, controlFraction), corner.at + scaled(sw, controlFraction));
    }
    // The edges run round the outline a, b, d, c, each cut by r at both ends. Every curve runs
    // from its u side to its w side, so cornerArc2 and cornerArc4 follow the direction of the
    // edges and cornerArc1 and cornerArc3 run against it.
    edge1.set(a + u, b - u);
    edge2.set(b + w, d - w);
    edge3.set(d - u, c + u);
    edge4.set(c - w, a + w);
    return a + u;
}

void GADRoundRect::copyFrom(const GADRoundRect &other)
{
    kind = other.kind;
    edge1.copyFrom(&other.edge1);
    edge2.copyFrom(&other.edge2);
    edge3.copyFrom(&other.edge3);
    edge4.copyFrom(&other.edge4);
    cornerArc1.copyFrom(other.cornerArc1);
    cornerArc2.copyFrom(other.cornerArc2);
    cornerArc3.copyFrom(other.cornerArc3);
    cornerArc4.copyFrom(other.cornerArc4);
}

double GADRoundRect::distance(ZrVector p) const
{
    double best = 100000000.0;
    for (const GADLine *line : {&edge1, &edge2, &edge3, &edge4}) {
        const double d = line->distance(p);
        // The distance is measured to the edge's whole line, so without the `isNear` test a point
        // far beyond the end of an edge, but in line with it, would count as close.
        if (line->isNear(p, selectTolerance) && d < best)
            best = d;
    }
    for (const GADBezierCurve *curve : {&cornerArc1, &cornerArc2, &cornerArc3, &cornerArc4})
        best = std::min(best, curve->distance(p));
    return best;
}

bool GADRoundRect::isNear(ZrVector p, double tol) const
{
    return distance(p) < tol;
}

ZrVector GADRoundRect::project(ZrVector p, ZrAttachmentTarget *target, bool option) const
{
    ZrVector result(1000000.0, 1000000.0);
    if (option) {
        // Each part writes into this scratch target, so the caller's target receives the parameter
        // of a winning part and not that of the last one tried.
        ZrAttachmentTarget working;
        for (int number = 1; number <= 8; ++number) {
            const ZrVector projection = part(number)->project(p, &working, true);
            if (distanceBetween(result, p) > distanceBetween(projection, p)) {
                result = projection;
                if (target) {
                    target->parameter = working.parameter;
                    target->part = number;
                }
            }
        }
        return result;
    }
    if (target) {
        if (const GADBase *chosen = part(target->part)) {
            // The part's own projection writes its part 0; the target keeps
            // naming the part so that `pointAt` finds the point again.
            const qint32 number = target->part;
            result = chosen->project(p, target, false);
            target->part = number;
        }
    }
    return result;
}

std::unique_ptr<GADBase> GADRoundRect::clone() const
{
    auto copy = std::make_unique<GADRoundRect>();
    copy->copyFrom(*this);
    return copy;
}

bool GADRoundRect::isNull() const
{
    return false;
}

bool GADRoundRect::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

void GADRoundRect::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    // Listed by hand because `part` returns const pointers and `addSnapPoints` is not const.
    for (GADBase *piece : std::initializer_list<GADBase *> {
             &edge1, &edge2, &edge3, &edge4, &cornerArc1, &cornerArc2, &cornerArc3, &cornerArc4})
        piece->addSnapPoints(out, shapeCount);
}

ZrVector GADRoundRect::pointAt(ZrAttachmentTarget target) const
{
    const GADBase *chosen = part(target.part);
    if (!chosen)
        return ZrVector(0.0, 0.0);
    return chosen->pointAt(target);
}

void GADRoundRect::update()
{ }
