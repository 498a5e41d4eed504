#pragma once

/// Registers the drawing library's figures, then the line and shape
/// figures' type codes with the factory. `main` and tests call it once.
void registerShapeFigures();
