#include "ZrInstrumentFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigBearing.h"
#include "ZrFigProtractor.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRuler.h"
#include "ZrFigUnitCircle.h"
#include "ZrShapeFigures.h"

namespace {
// The ruler and the protractors are drawn unfilled until a fill is set;
// no family step (no line defaults).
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
}
