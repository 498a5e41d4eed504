/*
 * Undoes and redoes one boolean option of a graph's function by swapping its live value with the
 * saved one.
 */
#include "ZrGraphUndo.h"

#include "ZrGraphWidget.h"

#include <utility>

ZrUndoFunctionFlag::ZrUndoFunctionFlag(
    ZrGraphWidget *graph, int function, bool ZrOptionFunction4::*flag)
    : graph(graph), function(function), flag(flag)
{
    if (const bool *live = liveFlag())
        saved = *live;
}

bool *ZrUndoFunctionFlag::liveFlag() const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!graph || !flag || function < 0 || size_t(function) >= graph->functions.size())
        return nullptr;
    return &(graph->functions[size_t(function)].options.*flag);
}

void ZrUndoFunctionFlag::exchange()
{
    if (bool *live = liveFlag())
        std::swap(*live, saved);
}
