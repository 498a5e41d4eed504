/*
 * Registers three figure types with the factory, each under its tool code and with a function that
 * makes a new default-constructed figure.
 */
#include "ZrPaperFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGridDot.h"
#include "ZrFigVenn.h"

namespace {
template<typename Figure> void registerPaper(int code)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<Figure>(); };
    entry.storedCode = code;
    // Entry fields not set here keep their defaults.
    GADFactory::registerType(code, entry);
}
} // namespace

void registerPaperFigures()
{
    registerPaper<ZrFigGridDot>(ToolGridPapers);
    registerPaper<ZrFigVenn2>(ToolVenn2);
    registerPaper<ZrFigVenn3>(ToolVenn3);
}
