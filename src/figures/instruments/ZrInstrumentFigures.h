#pragma once

/// Registers the instrument figures (and, first, the shape figures they
/// build on) with the figure factory: the ruler (7), the protractors (50,
/// 51), the bearing (52) and the unit circle (61).
void registerInstrumentFigures();
