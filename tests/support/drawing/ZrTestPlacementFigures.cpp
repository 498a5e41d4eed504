/*
 * Builds simple test figures click by click and puts them in the factory's type table. A placement
 * writes the candidate's position into the point of the current creation step, then marks the
 * figure dirty and recomputes; advancing the step is a separate call that reports whether the
 * figure is complete. Hit tests read the mapped points directly, while the shape is the line that
 * recompute rebuilds from the first two. The polygon, compass and triangle override only the step,
 * the placement or the snap points and share the rest.
 */
#include "ZrTestPlacementFigures.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrEditData.h"
#include "ZrNumeric.h"
#include "ZrUndoEdit.h"

#include <cmath>

// The shape pointer refers to this object's own line, so recompute changes the shape by assigning
// to that member.
ZrTestStepFigure::ZrTestStepFigure(int steps) : steps(steps)
{
    pointCount = steps;
    points.resize(steps);
    familyName = QStringLiteral("Test");
    style = std::make_unique<ZrEditData>();
    shape = &line;
}

// Hands over only the base part; steps, accepts and line are not assigned here.
ZrTestStepFigure &ZrTestStepFigure::operator=(const ZrTestStepFigure &other)
{
    ZrFigure::operator=(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrTestStepFigure::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrTestStepFigure>>(this);
}

void ZrTestStepFigure::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return;
    // With three points, the first click writes points 0 to 2, so none is left at an unset
    // position; the click at step 1 writes point 1 alone.
    const int last = creationStep == 0 ? points.count() - 1 : creationStep;
    for (int i = creationStep; i <= last; ++i)
        points.editPoint(i)->position = candidate->position;
    needsUpdate = true;
    recompute();
}

// With two steps the first call moves to step 1 and returns false, the second moves to 2 and
// returns true.
bool ZrTestStepFigure::nextCreationStep()
{
    ++creationStep;
    return creationStep >= steps;
}

void ZrTestStepFigure::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    // A refused move leaves the point untouched; the attachment follows only after the new
    // position is written and recomputed.
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    points.editPoint(index)->position = candidate.position;
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrTestStepFigure::recompute()
{
    if (!needsUpdate || points.count() < 2)
        return;
    line = GADLine(points.mappedPoint(0), points.mappedPoint(1));
    needsUpdate = false;
}

bool ZrTestStepFigure::distanceTest(ZrVector pos, double tolerance)
{
    // The last point is not joined to the first. A single point gives no side, so the return below
    // measures the distance to it.
    for (int i = 0; i + 1 < points.count(); ++i) {
        const GADLine side(points.mappedPoint(i), points.mappedPoint(i + 1));
        if (side.boundedDistance(pos) <= tolerance)
            return true;
    }
    return points.count() == 1 && GADMath::norm(points.mappedPoint(0) - pos) <= tolerance;
}

bool ZrTestPolygon::nextCreationStep()
{
    ++creationStep;
    pointCount = creationStep + 1;
    points.resize(pointCount);
    // The new point starts on its predecessor, so it has a defined place until the next click.
    points.editPoint(creationStep)->position = points.at(creationStep - 1)->position;
    return false;
}

void ZrTestCompass::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!candidate || creationStep > 1) {
        ZrTestStepFigure::placeControlPoint(candidate);
        return;
    }
    if (creationStep == 0) {
        ZrTestStepFigure::placeControlPoint(candidate);
        points.editPoint(1)->position = candidate->position + ZrVector(radius, 0);
    } else {
        const ZrVector centre = points.at(0)->position;
        ZrVector d = candidate->position - centre;
        if (setsCompassRadius) {
            radius = truncatedToInt(GADMath::norm(d));
        } else {
            // A candidate on the centre gives no direction, so the rim goes to the right.
            if (d.isZero())
                d = ZrVector(1, 0);
            d.setLength(radius);
        }
        points.editPoint(1)->position = centre + d;
    }
    // The base placement has already recomputed and cleared the flag at step 0, before the rim
    // moved, so it must be set again.
    needsUpdate = true;
    recompute();
}

void ZrTestTriangle::collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int)
{
    for (int i = 0; i < points.count(); ++i) {
        GADAttractedPoint vertex(points.mappedPoint(i));
        vertex.figure = this;
        vertex.snapKind = GADSnapRows::PolygonVertex;
        vertex.weight = 100;
        vertex.attachment.kind = ZrAttachmentKind::FeaturePoint;
        vertex.attachment.firstFigureId = id;
        vertex.attachment.selector = i;
        candidates->push_back(vertex);
    }
}

namespace {
template<typename Figure> void registerAs(int code)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::unique_ptr<ZrFigure>(std::make_unique<Figure>()); };
    entry.storedCode = code;
    GADFactory::registerType(code, entry);
}

void registerSteps(int code, int steps)
{
    GADFactory::Entry entry;
    // The count is captured by value because the factory calls this after registerSteps has
    // returned.
    entry.construct
        = [steps] { return std::unique_ptr<ZrFigure>(std::make_unique<ZrTestStepFigure>(steps)); };
    entry.storedCode = code;
    GADFactory::registerType(code, entry);
}
} // namespace

void registerTestPlacementFigures()
{
    registerAs<ZrTestCompass>(12);
    registerAs<ZrTestCompass>(47);
    registerAs<ZrTestMarkedPoint>(27);
    registerAs<ZrTestTriangle>(30);
    registerAs<ZrTestPolygon>(36);
    registerSteps(10, 3);
    registerSteps(28, 2);
    registerSteps(48, 2);
}
