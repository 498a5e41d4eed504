#pragma once

/// Registers the paper and diagram figures of this library with the figure
/// factory: the grid and dot paper (60) and the Venn diagrams (57, 58). The
/// shape figures must be registered first: the Venn diagrams build their
/// children through the factory.
void registerPaperFigures();
