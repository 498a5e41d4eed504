/*
 * Fills the factory's table, in which a type code leads to an entry with a `construct` function,
 * an optional `familyStep`, the stored code and the `noBrush` flag. Helper templates build the
 * entries for lines, curves and figures without special needs; the remaining ones are set out by
 * hand in `registerShapeFigures`. Where several codes share a class, the entry tells them apart,
 * through its stored code and the values its functions have captured. The functions are only
 * stored here, not called.
 */
#include "ZrShapeFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrFigAngleMark.h"
#include "ZrFigArc3P.h"
#include "ZrFigArc4P.h"
#include "ZrFigArcC2P.h"
#include "ZrFigBezier.h"
#include "ZrFigCircle.h"
#include "ZrFigCircle3C.h"
#include "ZrFigCircleCR.h"
#include "ZrFigCircleCompass.h"
#include "ZrFigCircleD.h"
#include "ZrFigCompass.h"
#include "ZrFigEllipse.h"
#include "ZrFigLine.h"
#include "ZrFigLineMid.h"
#include "ZrFigLineRay.h"
#include "ZrFigPolygon.h"
#include "ZrFigQuadrilaterals.h"
#include "ZrFigRectAngled.h"
#include "ZrFigRectangle.h"
#include "ZrFigRegPoly.h"
#include "ZrFigRegion.h"
#include "ZrFigRoundRect.h"
#include "ZrFigSelect.h"
#include "ZrFigShapedTriangle.h"
#include "ZrFigSmoothLine.h"
#include "ZrFigTriangle.h"

namespace {
// Figure must derive from `ZrFigLine`, because the step casts to it without a check. Unlike the
// two helpers below, this one returns the entry and leaves registering to the caller.
template<typename Figure> GADFactory::Entry lineEntry(int code, bool alwaysFull)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<Figure>(); };
    entry.familyStep = [alwaysFull](ZrFigure *figure, int option) {
        // Either condition is enough: with `alwaysFull` false, option 0 passes false and option 2
        // passes true; with it true, both pass true.
        static_cast<ZrFigLine *>(figure)->loadDefaults(alwaysFull || option != 0);
    };
    entry.storedCode = code;
    entry.noBrush = true;
    return entry;
}

// The curves: smoothing picks the older generations' record layout.
template<typename Figure> void registerCurve(int code, bool smoothing, bool noBrush)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<Figure>(); };
    // Both values are captured by copy, since the step can run long after this function has
    // returned. Figure must derive from `ZrFigSmoothLine` for the cast to hold.
    entry.familyStep = [code, smoothing](ZrFigure *figure, int) {
        auto *curve = static_cast<ZrFigSmoothLine *>(figure);
        curve->typeCode = code;
        // The flag lives in the curve's record, so a figure without one gets only its type code.
        if (curve->curveData())
            curve->curveData()->smoothing = smoothing;
    };
    entry.storedCode = code;
    entry.noBrush = noBrush;
    GADFactory::registerType(code, entry);
}

// Sets no `familyStep` and leaves `noBrush` at its default; a figure that needs either has to have
// its entry built another way.
template<typename Figure> void registerPlain(int code)
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<Figure>(); };
    entry.storedCode = code;
    GADFactory::registerType(code, entry);
}
} // namespace

void registerShapeFigures()
{
    registerDrawingFigures();
    GADFactory::Entry select;
    select.construct = [] { return std::make_unique<ZrFigSelect>(); };
    select.storedCode = ToolSelect;
    GADFactory::registerType(ToolSelect, select);
    GADFactory::registerType(ToolLine, lineEntry<ZrFigLine>(ToolLine, false));
    GADFactory::registerType(ToolLineMidPoint, lineEntry<ZrFigLineMid>(ToolLineMidPoint, false));
    GADFactory::registerType(
        ToolLineThreePoint, lineEntry<ZrFigLineRay>(ToolLineThreePoint, false));
    GADFactory::registerType(ToolLineXY, lineEntry<ZrFigLine>(ToolLineXY, false));
    GADFactory::registerType(ToolLineRTH, lineEntry<ZrFigLine>(ToolLineRTH, false));
    // The one line code with `alwaysFull` set: option 0 gives `loadDefaults(true)` here, but false
    // for the five codes above.
    GADFactory::registerType(ToolLineFromDefault, lineEntry<ZrFigLine>(ToolLineFromDefault, true));

    // Built by hand because `registerPlain` has no way to set `noBrush`.
    GADFactory::Entry rectangle;
    rectangle.construct = [] { return std::make_unique<ZrFigRectangle>(); };
    rectangle.storedCode = ToolRectangle;
    rectangle.noBrush = true;
    GADFactory::registerType(ToolRectangle, rectangle);

    registerPlain<ZrFigRectAngled>(ToolRectangleAngled);
    registerPlain<ZrFigParallelogram>(ToolParallelogram);
    registerPlain<ZrFigRhombus>(ToolRhombus);
    registerPlain<ZrFigKite>(ToolKite1);
    registerPlain<ZrFigKite2>(ToolKite2);
    registerPlain<ZrFigTrapezium>(ToolTrapezium);
    registerPlain<ZrFigRoundRect>(ToolRectangleRounded);
    registerPlain<ZrFigCircleCR>(ToolCircleCentreRadius);
    registerPlain<ZrFigCircleD>(ToolCircleDiameter);
    registerPlain<ZrFigCircle3C>(ToolCircleThreePoint);
    registerPlain<ZrFigCircle>(ToolCircleBoundingRect);
    registerPlain<ZrFigCircleCompass>(ToolCircleCompass);
    registerPlain<ZrFigTriangle>(ToolTriangleScalene);
    registerPlain<ZrFigTriangleIso>(ToolTriangleIsoscelesBase);
    registerPlain<ZrFigTriangleIso2>(ToolTriangleIsoscelesSide);
    registerPlain<ZrFigTriangleEqui>(ToolTriangleEquilateral);
    registerPlain<ZrFigTriangleRight>(ToolTriangleRightBase);
    registerPlain<ZrFigTriangleRight2>(ToolTriangleRightHypotenuse);
    registerPlain<ZrFigPolygon>(ToolPolygon);
    registerPlain<ZrFigRegion>(FigureRegion);
    registerPlain<ZrFigEllipseAP>(ToolEllipseAxis);
    registerPlain<ZrFigEllipseFP>(ToolEllipseFoci);
    registerPlain<ZrFigEllipse4C>(ToolEllipseBoundingRect);
    registerPlain<ZrFigRegPolyCR>(ToolPolygonRegularCentre);
    registerPlain<ZrFigRegPoly>(ToolPolygonRegularSide);
    // Three codes share one class. The flags are smoothing, then `noBrush`, and swapping them
    // would still compile: only ToolSmoothedCurve smooths, and only ToolEraser leaves `noBrush`
    // false.
    registerCurve<ZrFigSmoothLine>(ToolFreehand, false, true);
    registerCurve<ZrFigSmoothLine>(ToolSmoothedCurve, true, true);
    registerCurve<ZrFigSmoothLine>(ToolEraser, false, false);
    registerPlain<ZrFigBezier>(ToolBezierCurve);
    registerPlain<ZrFigArc3P>(ToolArcThreePoint);
    registerPlain<ZrFigArcC2P>(ToolArcCentre);
    registerPlain<ZrFigArc4P>(ToolArcElliptical);
    registerPlain<ZrFigCompass>(ToolArcCompass);
    for (const int code : {ToolAngleOneClick, ToolAngleTwoClick}) {
        GADFactory::Entry mark;
        // The code is captured by value, as the loop variable is gone by the time a figure is
        // made. It goes to the constructor here and decides `singleClick` in the step below: true
        // for ToolAngleOneClick, false for ToolAngleTwoClick.
        mark.construct = [code] { return std::make_unique<ZrFigAngleMark>(code); };
        mark.familyStep = [code](ZrFigure *figure, int) {
            static_cast<ZrFigAngleMark *>(figure)->singleClick = code == ToolAngleOneClick;
        };
        mark.storedCode = code;
        GADFactory::registerType(code, mark);
    }
}
