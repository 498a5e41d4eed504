#include "ZrEditDataFunction.h"

ZrEditDataFunction::ZrEditDataFunction() : graph(nullptr, false, false, 1.0)
{ }

void ZrEditDataFunction::assignFrom(const ZrEditDataFunction &other)
{
    if (&other == this)
        return;
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    graph.copyFrom(other.graph);
}
