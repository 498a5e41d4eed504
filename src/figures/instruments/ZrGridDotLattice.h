#pragma once

#include "ZrVector.h"

#include <QLine>
#include <QVector>

#include <vector>

class ZrEditDataGridDot;

/// The lattice of grid and dot paper as families of primitives (the lines of
/// one pen, the dots, the circles of one kind), computed from an upright
/// frame and the spacings in page units. Each family counts its primitives
/// from its loop bounds before it is built; one above `maxPrimitives` or not
/// finite is left out (the others still come).
namespace ZrGridDotLattice {
inline constexpr double maxPrimitives = 250000;

/// Which pen a family is painted with.
enum class PenKind : int {
    XMajor = 0,
    XMinor = 1,
    YMajor = 2,
    YMinor = 3,
    /// The dots: the figure's pen and brush.
    Figure = 4
};

enum class Kind : int { Lines, Dots, Circles };

struct Family
{
    Kind kind = Kind::Lines;
    PenKind pen = PenKind::Figure;
    /// Lines, on whole page units (truncated towards zero).
    QVector<QLine> lines;
    /// Dot positions, all of size `dotSize`.
    std::vector<ZrVector> dots;
    double dotSize = 0;
    /// Circles centred on `centre`.
    ZrVector centre;
    std::vector<int> radii;
};

/// Left, right, top and bottom of the upright frame (page y grows down).
struct Frame
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

/// Runs of a loop i = 0, 1, ... while i <= x: floor(x) + 1 for x >= 0, 0
/// below, infinity when x is not finite.
double loopRuns(double x);

/// The frame of four corners put in order: corner 3 below corner 0, corner
/// 1 right of corner 0.
Frame orderedFrame(const ZrVector (&corners)[4]);

/// The families of the record's lattice in painting order; M and m are the
/// major and minor spacings (a spacing that is not positive paints nothing
/// that uses it). A `coord` outside 0..4 gives none.
std::vector<Family> build(
    const ZrEditDataGridDot &record, const Frame &frame, double major, double minor);
} // namespace ZrGridDotLattice
