#pragma once

/// Registers the instrument figures (and, first, the shape figures they
/// build on) with the figure factory: the ruler (7), the protractors (50,
/// 51), the bearing (52), the unit circle (61), the grid and dot paper
/// (60), the Venn diagrams (57, 58), the clock face (63), the number line
/// (59) and the normal-distribution curves (56).
void registerInstrumentFigures();
