/*
 * Fills the figure factory's table with the text figures. Each entry pairs a tool or figure code
 * with a function that constructs the figure and, where several codes share one class, a
 * familyStep that sets what tells them apart. The drawing figures are registered first.
 */
#include "ZrTextFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrFigAnnotation.h"
#include "ZrFigText.h"

namespace {

// The five text box codes share one class and one stored code, ToolText; the equation mode is kept
// in the figure's own data.
void registerTextBox(int code, ZrEquationMode mode, bool framed)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<ZrFigText>(); };
    // Captures the mode by value, because the step runs long after this function has returned.
    entry.familyStep = [mode](ZrFigure *figure, int) {
        if (auto *box = dynamic_cast<ZrFigText *>(figure))
            box->editData()->equationMode = mode;
    };
    entry.storedCode = ToolText;
    entry.noPen = !framed;
    entry.noBrush = !framed;
    GADFactory::registerType(code, entry);
}

} // namespace

void registerTextFigures()
{
    registerDrawingFigures();
    registerTextBox(ToolAutoMaths, EquationModeAuto, false);
    registerTextBox(ToolText, EquationModeText, false);
    registerTextBox(ToolEquation, EquationModeEquation, false);
    registerTextBox(ToolTextFilled, EquationModeText, true);
    registerTextBox(ToolEquationFilled, EquationModeEquation, true);

    GADFactory::Entry annotation;
    annotation.construct = [] { return std::make_unique<ZrFigAnnotation>(); };
    annotation.storedCode = FigureAnnotation;
    GADFactory::registerType(FigureAnnotation, annotation);

    GADFactory::Entry marked;
    marked.construct = [] { return std::make_unique<ZrFigAnnotatedPoint>(); };
    marked.storedCode = ToolMarkedPoint;
    GADFactory::registerType(ToolMarkedPoint, marked);

    // Same class as the entry above; the flag set in familyStep makes the difference.
    GADFactory::Entry flagged;
    flagged.construct = [] { return std::make_unique<ZrFigAnnotatedPoint>(); };
    flagged.familyStep = [](ZrFigure *figure, int) {
        if (auto *point = dynamic_cast<ZrFigAnnotatedPoint *>(figure))
            point->pointData()->flagPoint = true;
    };
    flagged.storedCode = FigureAnnotatedPoint;
    GADFactory::registerType(FigureAnnotatedPoint, flagged);
}
