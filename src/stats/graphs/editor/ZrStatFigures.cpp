/*
 * Lets the figure factory build ZrFigStat objects for ToolStatGraph and installs an options opener
 * whose static storage keeps the pointer valid afterwards.
 */
#include "ZrStatFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigStat.h"
#include "ZrSGraphOptionsDlg.h"

void registerStatisticsFigures()
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<ZrFigStat>(); };
    entry.storedCode = ToolStatGraph;
    GADFactory::registerType(ToolStatGraph, entry);
    static ZrSGraphOptionsOpener opener;
    ZrStatOptionsOpener::install(&opener);
}
