#include "ZrInstrumentFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigBearing.h"
#include "ZrFigClock.h"
#include "ZrFigGridDot.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrFigProtractor.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRuler.h"
#include "ZrFigUnitCircle.h"
#include "ZrFigVenn.h"
#include "ZrShapeFigures.h"

namespace {
// No family step (no line defaults); the ruler and the protractors are
// drawn unfilled until a fill is set.
template<typename Figure> void registerInstrument(int code, bool noBrush)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<Figure>(); };
    entry.storedCode = code;
    entry.noBrush = noBrush;
    GADFactory::registerType(code, entry);
}
} // namespace

void registerInstrumentFigures()
{
    registerShapeFigures();
    registerInstrument<ZrFigRuler>(ToolRuler, true);
    registerInstrument<ZrFigProtractor>(ToolProtractor180, true);
    registerInstrument<ZrFigProtractor360>(ToolProtractor360, true);
    registerInstrument<ZrFigBearing>(ToolBearings, false);
    registerInstrument<ZrFigUnitCircle>(ToolUnitCircle, false);
    registerInstrument<ZrFigGridDot>(ToolGridPapers, false);
    // The Venn diagrams build their children through the factory.
    registerInstrument<ZrFigVenn2>(ToolVenn2, false);
    registerInstrument<ZrFigVenn3>(ToolVenn3, false);
    registerInstrument<ZrFigClock>(ToolClock, false);
    registerInstrument<ZrFigNumberLine>(ToolNumberLine, false);
    registerInstrument<ZrFigNorm>(ToolNormalCurve, false);
}
