#include "ZrFunction5.h"

ZrFunction5::ZrFunction5() : ZrFunction5(nullptr)
{ }

// Every member starts at its constructed state (see the header); the plot
// buffer's points are (0, 0) and the options carry the defaults of slot 0.
ZrFunction5::ZrFunction5(ZrPlane5 *plane) : plane(plane)
{ }

// Nothing owned needs more than the members' own destructors: plane,
// currentProgram, currentSamples, implicitGrid and the constants are not owned.
ZrFunction5::~ZrFunction5() = default;
