#pragma once

/// The program state that drawing tests share, put back to its start-up
/// form: the figure registry emptied (call it before the application object
/// goes, as figures hold fonts and images), the program-wide drawing values
/// at their start-up defaults, the current style as a page reads it from an
/// empty "Current" group, the application's keyboard modifiers, and a
/// current-generation document being read.
namespace ZrDrawingTestState {
void reset();
} // namespace ZrDrawingTestState
