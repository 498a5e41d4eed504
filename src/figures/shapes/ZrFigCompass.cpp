/*
 * Draws a compass arc from four control points: the centre, the point that sets the radius, and
 * two more held at that radius. Both creation and dragging write stored positions first, bring the
 * dependent points back to `radius`, and then let `recompute` derive the arc. `radius` is kept
 * apart from the points, so a change to points 0 or 1 has to measure it again.
 */
#include "ZrFigCompass.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int pointTotal = 4;
} // namespace

// Shared by all compass arcs, so the second click of each new arc resets it.
double ZrFigCompass::sweepSign = 0.0;

ZrFigCompass::ZrFigCompass()
{
    setUp(pointTotal, ToolArcCompass);
}

ZrFigCompass &ZrFigCompass::operator=(const ZrFigCompass &other)
{
    return assign(other);
}

ZrFigCompass &ZrFigCompass::assign(const ZrFigCompass &other)
{
    if (&other == this)
        return *this;
    ZrFigArcCentred::assign(other);
    radius = other.radius;
    setsCompassRadius = other.setsCompassRadius;
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCompass::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCompass>>(this);
}

void ZrFigCompass::setCompassLink(int index)
{
    if (points.count() < pointTotal)
        return;
    if (index == 0 || index == 1) {
        // Measured before points 2 and 3 are moved, since both need the new value: points (0, 0)
        // and (30, 40) give 50.
        radius = truncatedToInt(GADMath::norm(stored(1) - stored(0)));
        putOnCircle(2, radius);
        putOnCircle(3, radius);
    } else if (index == 2 || index == 3) {
        putOnCircle(index, radius);
    } else {
        return;
    }
    needsUpdate = true;
    recompute();
}

void ZrFigCompass::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (points.count() < pointTotal)
        return;
    // The link step is handed over as a callback because it needs the dragged point's new
    // position.
    dragWith(index, candidate, position, store, bySolver, [this, index] { setCompassLink(index); });
}

void ZrFigCompass::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < pointTotal)
        return;
    if (creationStep == 0) {
        setStored(1, candidate->position + ZrVector(radius, 0));
    } else if (creationStep == 1) {
        if (setsCompassRadius)
            radius = truncatedToInt(GADMath::norm(stored(1) - stored(0)));
        else
            putOnCircle(1, radius);
        // Points 2 and 3 start on point 1, after it has its final distance from the centre.
        setStored(2, stored(1));
        setStored(3, stored(1));
        sweepSign = 0.0;
    } else if (creationStep == 2) {
        placeEndPoint(radius, sweepSign);
        return;
    }
    needsUpdate = true;
    recompute();
}

void ZrFigCompass::setSpan(double startDegrees, double sweepDegrees)
{
    applySpan(startDegrees, sweepDegrees, 1, 2, 3);
}
