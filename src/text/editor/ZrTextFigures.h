#pragma once

/// Enters the text figures in the factory's table (after the drawing's own):
/// codes 22 to 26 make text boxes, stored as 23, with their frame styles
/// and equation modes; code 68 makes annotation figures. Tests and the
/// program call it.
void registerTextFigures();
