#pragma once

/// Registers the paper and diagram figures of this library with the figure
/// factory: the grid and dot paper (60). The shape figures must be
/// registered first.
void registerPaperFigures();
