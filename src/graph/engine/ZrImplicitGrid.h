#pragma once

#include "ZrExec.h"
#include "ZrVector.h"

#include <QtGlobal>

#include <array>

/// The work record of the implicit-relation tracer: a grid of 150 x 150
/// cells over the sampled rectangle, the relation difference at each grid
/// corner once evaluated, at the current cell's corners and the crossings
/// found in it. Exists only while ZrFunction5::sampleImplicit runs.
struct ZrImplicitGrid
{
    static constexpr int cellsPerSide = 150;
    static constexpr int cornersPerSide = cellsPerSide + 1;
    /// Cell edges a crossing lies on.
    enum Edge { NoEdge = 0, EdgeBottom = 1, EdgeTop = 2, EdgeLeft = 3, EdgeRight = 4 };

    /// Every cell unvisited, no crossings.
    void reset()
    {
        visited.fill(0);
        cornerKnown.fill(0);
        point1 = point2 = ZrVector(zrNotGivenValue, zrNotGivenValue);
        edge1 = edge2 = NoEdge;
    }
    bool isVisited(int column, int row) const
    {
        return visited[size_t(column * cellsPerSide + row)];
    }
    void setVisited(int column, int row, bool on)
    {
        visited[size_t(column * cellsPerSide + row)] = on ? 1 : 0;
    }

    /// The relation difference at the corners of the current cell.
    double leftBottom = 0.0;
    double leftTop = 0.0;
    double rightBottom = 0.0;
    double rightTop = 0.0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    double xLow = 0.0;
    double yLow = 0.0;
    double xHigh = 0.0;
    double yHigh = 0.0;
    /// The difference is >= 0 at the corner.
    bool leftBottomPositive = false;
    bool leftTopPositive = false;
    bool rightBottomPositive = false;
    bool rightTopPositive = false;
    ZrVector point1;
    ZrVector point2;
    int edge1 = NoEdge;
    int edge2 = NoEdge;
    int cellI = 0;
    int cellJ = 0;
    /// One byte per cell, by column then row.
    std::array<quint8, size_t(cellsPerSide) * cellsPerSide> visited {};
    /// The difference at each grid corner, by column then row, where known:
    /// up to four cells share a corner and evaluate it once.
    std::array<double, size_t(cornersPerSide) * cornersPerSide> cornerValues {};
    std::array<quint8, size_t(cornersPerSide) * cornersPerSide> cornerKnown {};
};
