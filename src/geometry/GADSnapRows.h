#pragma once

#include "ZrAOptionArray.h"

class GADAttractedPoint;

/// How the snap generators read the snap-kind table (`gSnapKinds`).
namespace GADSnapRows {
/// The rows of the snap-kind table: a candidate's `snapKind`.
enum Row {
    Unset = 0, ///< a candidate whose generator sets no kind
    GridPoint = 1,
    EndOfLine = 2,
    MidPoint = 3,
    Quarter = 4,
    Third = 5,
    Parallel = 6,
    Perpendicular = 7,
    PointOnFigure = 8,
    Intersection = 9,
    AngleBisector = 10,
    GridPointOnFigure = 11,
    FigureOnConstruction = 12, ///< where a figure meets a construction line
    GridPointOnConstruction = 13,
    PointOnConstruction = 14, ///< a point on a construction line near the pointer
    Centre = 15,
    Tangent = 16,
    LineThroughCentre = 17,
    TangentToBothCircles = 18,
    RectangleVertex = 19,
    RectangleMidPoint = 20,
    PolygonVertex = 21,
    PolygonMidPoint = 22,
    Point = 23,
    EllipseCentre = 24,
    EndOfAxis = 25,
    Focus = 26,
    CentreOfCurvature = 27,
    EndOfArc = 28,
    MidPointOfArc = 29,
    MidPointOfChord = 30,
    AngleMark = 31,
    Angle = 32,
    PaperPoint = 33, ///< a point on graph or dot paper
    EqualLength = 34,
    Centroid = 35,
    Circumcentre = 36,
    Incentre = 37,
    Orthocentre = 38,
    RowCount = 39
};

/// Row k of the table; a new (empty, weight 0, limit 20) row while the table
/// has not been filled or k lies outside it.
const ZrAOption &row(int k);
/// Whether kind k is offered on a page of shapeCount + 1 snap shapes.
bool offered(int k, int shapeCount);
/// Gives the candidate row k's weight and name; the snap kind is left alone.
void setWeightAndLabel(GADAttractedPoint &candidate, int k);
/// Gives the candidate row k as its snap kind, with the row's weight and name.
void takeRow(GADAttractedPoint &candidate, int k);
/// The working candidate of the intersection generators: the Intersection
/// row's weight and name; snap kind, figures and attachment are the caller's.
GADAttractedPoint intersectionCandidate();
} // namespace GADSnapRows
