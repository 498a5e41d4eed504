#pragma once

/// Registers the clock face (63) with the figure factory. The shape figures
/// must be registered first.
void registerClockFigures();
