#pragma once

/// Registers the statistics graph figure (tool 55) with the figure factory.
void registerStatisticsFigures();
