#pragma once

#include "ZrVector.h"

#include <QtGlobal>

#include <vector>

/// What a sample of a vector list is (its marker).
enum ZrVectorMarker : quint16 {
    VectorStart = 0,
    /// Reached by "+" from the previous point.
    VectorSum = 1,
    VectorTip = 4,
};

/// What a traced contour point is (its marker): the low byte 1 marks a
/// contour point, the high byte 1 the first point of a stroke.
enum ZrContourMarker : quint16 {
    ContourPoint = 1,
    ContourStrokeStart = 257,
};

/// One sampled point of a function piece.
struct ZrSample
{
    /// (parameter, value) for the explicit and polar kinds, plane
    /// coordinates for the others.
    ZrVector point;
    double slope = 0.0;
    double secondDerivative = 0.0;
    bool valid = false;
    /// Outside the plane or the domain, or the curve breaks before it.
    bool outside = false;
    /// A jump discontinuity lies just before this point.
    bool jump = false;
    /// point.y is the value evaluate gives at point.x with the run's piece
    /// (set by the explicit and polar sweeps and by the refinements that
    /// move a point along the curve), so the search after the sweep takes
    /// it as the value its differences start from.
    bool valueAtPoint = false;
    /// Contour points 1 (257 on a stroke's first point); vector kinds 4 tip,
    /// 0 start, 1 reached by "+".
    quint16 marker = 0;
    double parameter = 0.0;
};

/// One continuous run of samples of one piece.
struct ZrSampleList
{
    std::vector<ZrSample> samples;
    /// 1 while the plotter may mark where the run leaves the plane.
    int endArrows = 1;
    int piece = 0;
};
