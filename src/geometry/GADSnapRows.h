#pragma once

#include "ZrAOptionArray.h"

class GADAttractedPoint;

/// How the snap generators read the snap-kind table (`gSnapKinds`).
namespace GADSnapRows {
/// Snap-kind rows the generators use.
enum Row {
    EndOfLine = 2,
    MidPoint = 3,
    Quarter = 4,
    Third = 5,
    Parallel = 6,
    Perpendicular = 7,
    Intersection = 9,
    AngleBisector = 10,
    Centre = 15,
    Tangent = 16,
    LineThroughCentre = 17,
    Point = 23,
    EllipseCentre = 24,
    EndOfAxis = 25,
    Focus = 26,
    CentreOfCurvature = 27,
    EndOfArc = 28,
    MidPointOfArc = 29,
    MidPointOfChord = 30,
    AngleMark = 31,
    EqualLength = 34
};

/// Row k of the table; a new (empty, weight 0, limit 20) row while the table
/// has not been filled or k lies outside it.
const ZrAOption &row(int k);
/// Whether kind k is offered on a page of shapeCount + 1 snap shapes.
bool offered(int k, int shapeCount);
/// Gives the candidate row k's weight and name; the snap kind is left alone.
void setWeightAndLabel(GADAttractedPoint &candidate, int k);
} // namespace GADSnapRows
