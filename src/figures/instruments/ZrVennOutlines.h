#pragma once

#include <QPoint>

/// Outlines of the set regions of the Venn diagrams, as polygons of whole
/// per-mille points of the diagram's frame (x and y from 0 to 1000, y
/// downwards), sampled from circles of radius 250 in steps of 5 along x.
/// Each generator writes into a buffer with room for vennOutlineCapacity
/// points and returns the number written. The outside region comes as an
/// upper and a lower polygon, split along the line through the centres, so
/// that neither has a hole.
namespace ZrVennOutlines {
constexpr int vennOutlineCapacity = 1000;
constexpr int vennRadius = 250;

// Two sets: circles A (350, 500) and B (650, 500); universe (0, 150) to
// (1000, 850).
int venn2OutlineA(QPoint *points);
int venn2OutlineB(QPoint *points);
int venn2OutlineAB(QPoint *points);
int venn2OutlineOutsideTop(QPoint *points);
int venn2OutlineOutsideBottom(QPoint *points);

// Three sets: circles A (350, 370), B (650, 370) and C (500, 630); universe
// (0, 0) to (1000, 1000).
int venn3OutlineA(QPoint *points);
int venn3OutlineB(QPoint *points);
int venn3OutlineC(QPoint *points);
int venn3OutlineAB(QPoint *points);
int venn3OutlineBC(QPoint *points);
int venn3OutlineAC(QPoint *points);
int venn3OutlineABC(QPoint *points);
int venn3OutlineOutsideTop(QPoint *points);
int venn3OutlineOutsideBottom(QPoint *points);
} // namespace ZrVennOutlines
