#pragma once

/// Installs this library's property dialogs in the figure libraries'
/// opener seams: grid and dot paper, lines and their end-point entry,
/// arcs, curves, polygon and quadrilateral sides, circles and ellipses,
/// angle marks, marked points, triangles, regular polygons, rounded
/// rectangles, clocks, full-circle protractors, rulers, bearings, unit
/// circles, number lines, normal curves, Venn diagrams and tree diagrams.
/// Called once at start-up, after the figure libraries are registered.
void registerDialogOpeners();
