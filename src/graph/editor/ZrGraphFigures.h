#pragma once

/// Registers the function graph figure (tool 54) with the figure factory.
void registerGraphFigures();
