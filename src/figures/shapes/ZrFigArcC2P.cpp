/*
 * Builds and edits an arc from four stored points: centre, start, end and middle. Dragging keeps
 * the outer points at one distance from the centre. The creation clicks fix the radius first, then
 * hand over to placeEndPoint, which uses the shared sweepSign to settle the side the arc runs on.
 */
#include "ZrFigArcC2P.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int pointTotal = 4;
} // namespace

double ZrFigArcC2P::sweepSign = 0.0;

ZrFigArcC2P::ZrFigArcC2P()
{
    setUp(pointTotal, ToolArcCentre);
}

ZrFigArcC2P &ZrFigArcC2P::operator=(const ZrFigArcC2P &other)
{
    return assign(other);
}

ZrFigArcC2P &ZrFigArcC2P::assign(const ZrFigArcC2P &other)
{
    ZrFigArcCentred::assign(other);
    radius = other.radius;
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigArcC2P::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigArcC2P>>(this);
}

void ZrFigArcC2P::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (points.count() < pointTotal)
        return;
    dragWith(index, candidate, position, store, bySolver, [this, index] {
        const double startRadius = GADMath::norm(stored(1) - stored(0));
        // A moved centre or start makes the start's distance the radius, a moved end imposes its
        // own distance on the other two, and a moved middle just returns to the circle.
        if (index == 0 || index == 1) {
            putOnCircle(2, startRadius);
            putOnCircle(3, startRadius);
        } else if (index == 2) {
            const double r = GADMath::norm(stored(2) - stored(0));
            putOnCircle(1, r);
            putOnCircle(3, r);
        } else if (index == 3) {
            putOnCircle(3, startRadius);
        }
    });
}

void ZrFigArcC2P::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < pointTotal)
        return;
    if (creationStep == 0) {
        setStored(1, candidate->position + ZrVector(radius, 0));
    } else if (creationStep == 1) {
        // The radius is an int, so a distance of 1234.7 becomes 1234; placeEndPoint later pulls
        // the start point onto that radius.
        radius = truncatedToInt(GADMath::norm(stored(1) - stored(0)));
        setStored(2, stored(1));
        setStored(3, stored(1));
        // The sign is shared by all arcs of this class, so a new arc must not begin with the one
        // left by the last.
        sweepSign = 0.0;
    } else if (creationStep == 2) {
        placeEndPoint(radius, sweepSign);
        return;
    }
    needsUpdate = true;
    recompute();
}
