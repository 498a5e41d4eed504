/*
 * Places a centre-radius circle with a compass opening, in one click or two. `setsCompassRadius`
 * decides whether the second click measures `radius` or the first click already uses it, and
 * `nextCreationStep` reads the same flag to know when the figure is complete.
 */
#include "ZrFigCircleCompass.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

ZrFigCircleCompass::ZrFigCircleCompass()
{
    typeCode = ToolCircleCompass;
}

ZrFigCircleCompass &ZrFigCircleCompass::operator=(const ZrFigCircleCompass &other)
{
    return assign(other);
}

ZrFigCircleCompass &ZrFigCircleCompass::assign(const ZrFigCircleCompass &other)
{
    if (&other == this)
        return *this;
    copyFrom(&other);
    radius = other.radius;
    setsCompassRadius = other.setsCompassRadius;
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCircleCompass::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircleCompass>>(this);
}

void ZrFigCircleCompass::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < 2)
        return;
    if (creationStep == 0) {
        // Without an opening, point 1 starts one unit to the right until the second click measures
        // the radius.
        ZrVector v(1, 0);
        if (!setsCompassRadius)
            v.setLength(radius);
        points.editPoint(1)->position = candidate->position + v;
    } else if (creationStep == 1) {
        ZrVector v = stored(1) - stored(0);
        if (setsCompassRadius)
            radius = truncatedToInt(GADMath::norm(v));
        else
            v.setLength(radius);
        points.editPoint(1)->position = stored(0) + v;
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigCircleCompass::nextCreationStep()
{
    ++creationStep;
    recompute();
    // `creationStep` is already advanced here, so 1 means that the first click is done.
    return (creationStep == 1 && !setsCompassRadius) || creationStep == 2;
}
