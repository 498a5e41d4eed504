/*
 * Tells the figure factory how to construct a ZrFigGraph, using one code as both key and stored
 * code.
 */
#include "ZrGraphFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGraph.h"

void registerGraphFigures()
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<ZrFigGraph>(); };
    entry.storedCode = ToolFunctionGraph;
    GADFactory::registerType(ToolFunctionGraph, entry);
}
