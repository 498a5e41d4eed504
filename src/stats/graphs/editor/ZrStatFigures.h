#pragma once

/// Registers the statistics graph figure (tool 55) with the figure factory
/// and installs the graph options dialog as the options opener.
void registerStatisticsFigures();
