#pragma once

/// Makes the drawing library's figures known: installs the kernel's view of
/// figures (`GADSnapFigure::setConversion`) and, as their classes land,
/// enters the drawing's own figure classes into the factory's table. Called
/// by main and by tests; static libraries drop self-registration objects.
void registerDrawingFigures();
