/*
 * Pairs the tool code `ToolClock`, also its stored code, with a lambda building a `ZrFigClock`.
 */
#include "ZrClockFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigClock.h"

void registerClockFigures()
{
    GADFactory::Entry clock;
    clock.construct = [] { return std::make_unique<ZrFigClock>(); };
    clock.storedCode = ToolClock;
    GADFactory::registerType(ToolClock, clock);
}
