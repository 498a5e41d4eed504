#pragma once

/// Registers the line and shape figures (`registerShapeFigures`), then the
/// tree diagram's type code 62. `main` and tests call it once.
void registerTreeFigures();
