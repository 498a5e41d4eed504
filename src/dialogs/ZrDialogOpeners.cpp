/*
 * Connects figures to their property dialogs. Each opener class overrides one opener interface,
 * and registerDialogOpeners() installs one static instance of each. The usual path builds a dialog
 * on the stack, copies the figure or record into its controls, runs it through ZrInteraction and
 * copies the controls back when the result is Accepted. runPropertyDialog holds that path; openers
 * that need set-up before loading, or that work on a bare record, spell it out. Some dialogs also
 * change the figure while they are open, through signals or by editing its record directly.
 */
#include "ZrDialogOpeners.h"

#include "ZrAngleMarkProperties.h"
#include "ZrAnnotatedPointProperties.h"
#include "ZrArcProperties.h"
#include "ZrBearingsProperties.h"
#include "ZrCircleProperties.h"
#include "ZrClockProperties.h"
#include "ZrDrawTool.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEdgeProperties.h"
#include "ZrFigAngleMark.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrFigArcBase.h"
#include "ZrFigBearing.h"
#include "ZrFigBezier.h"
#include "ZrFigCircleBase.h"
#include "ZrFigClock.h"
#include "ZrFigGridDot.h"
#include "ZrFigLine.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrFigPolygon.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRegPoly.h"
#include "ZrFigRoundRect.h"
#include "ZrFigRuler.h"
#include "ZrFigSmoothLine.h"
#include "ZrFigTreeDiagram.h"
#include "ZrFigTriangle.h"
#include "ZrFigUnitCircle.h"
#include "ZrFigVenn.h"
#include "ZrGridDotProperties.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInteraction.h"
#include "ZrLength.h"
#include "ZrLineProperties.h"
#include "ZrLinePropertiesCartesian.h"
#include "ZrNormDistProperties.h"
#include "ZrNumberLineProperties.h"
#include "ZrProtractorProperties.h"
#include "ZrRegPolygonProperties.h"
#include "ZrRoundRectProperties.h"
#include "ZrRulerProperties.h"
#include "ZrSmoothLineProperties.h"
#include "ZrTreeDialogs.h"
#include "ZrTriangleProperties.h"
#include "ZrUnitCircleProperties.h"
#include "ZrVennProperties.h"

#include <QPushButton>

namespace {
/// Builds the dialog without a parent, loads it, runs it through the seam
/// and applies it when accepted (marking the figure for a recompute first
/// when asked); answers whether it was.
template<typename Dialog, typename Figure>
bool runPropertyDialog(Figure *figure, bool recomputeFirst = false)
{
    // The dialog lives on the stack, so its controls can still be read by applyToFigure after it
    // has closed, and it is gone on return.
    Dialog dialog;
    // A null figure is not stopped here: it goes to loadFigure and applyToFigure, which have to
    // cope with it, and accepting the dialog still answers true.
    dialog.loadFigure(figure);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    // The flag is raised before the values are written, so it is already set while applyToFigure
    // runs. The null test is needed because this is a direct member access.
    if (recomputeFirst && figure)
        figure->needsUpdate = true;
    dialog.applyToFigure(figure);
    return true;
}

class GridDotOpener : public ZrGridDotDialogOpener
{
public:
    bool editGridDot(ZrFigGridDot *figure) override
    {
        // The dialog class runs the whole edit in a static call, so its answer is passed straight
        // on.
        return ZrGridDotProperties::editFigure(figure);
    }
};

class LineOpener : public ZrLineDialogOpener
{
public:
    int showLineProperties(ZrFigLine *figure, ZrUndoList *) override
    {
        // The result is dropped and 0 goes back for OK and Cancel alike, so a caller cannot tell
        // from it whether the line was edited. The undo list is not used.
        runPropertyDialog<ZrLineProperties>(figure);
        return 0;
    }
    bool editEndPoint(const QString &firstCaption, const QString &secondCaption, QString *first,
        QString *second) override
    {
        // The entry of x and y opens with the caption "x"; the other one is
        // of length and angle.
        const int typeCode = firstCaption == QStringLiteral("x") ? ToolLineXY : ToolLineRTH;
        // Answers which field is at fault: 1 for the first, 2 for the second, 0 for neither. Each
        // text is tested beside a plain "0", so a failure can only come from the text under test.
        // With a good first and a bad second text, the first call passes and the second fails,
        // giving 2; with both bad, the first test ends it with 1.
        const auto check = [typeCode](const QString &firstText, const QString &secondText) {
            // The unit is read at each check rather than captured, so the texts are judged by the
            // unit in force at that moment.
            const int unit = ZrLength::measurementUnit();
            const QString readable = QStringLiteral("0");
            if (!ZrLineEntry::readable(typeCode, firstText, readable, unit))
                return 1;
            return ZrLineEntry::readable(typeCode, readable, secondText, unit) ? 0 : 2;
        };
        return ZrLinePropertiesCartesian::editEndPoint(
            firstCaption, secondCaption, first, second, check);
    }
};

class ArcOpener : public ZrArcDialogOpener
{
public:
    void editArc(ZrFigArcBase *arc) override
    {
        // The next recompute rebuilds the shape from the points and record.
        runPropertyDialog<ZrArcProperties>(arc, true);
    }
};

class SmoothLineOpener : public ZrSmoothLineDialogOpener
{
public:
    void editCurve(ZrFigSmoothLine *curve) override
    {
        // The curve is read below, before any load call could test it, so null has to leave here.
        if (!curve)
            return;
        ZrSmoothLineProperties dialog;
        dialog.hitIndex = curve->clickedPoint;
        // An index of -1 means that no control point was clicked, and the button then keeps the
        // caption the dialog gave it.
        if (dialog.hitIndex != -1)
            dialog.controlPointButton->setText(ZrSmoothLineProperties::tr("Delete Point"));
        // A Bezier curve is also a ZrFigSmoothLine but has its own load and apply pair. The same
        // cast result picks both, so what was loaded one way is never stored the other way.
        auto *bezier = dynamic_cast<ZrFigBezier *>(curve);
        if (bezier) {
            dialog.loadBezier(bezier);
        } else {
            // Only curves that are not Bezier curves get points added or deleted from the dialog.
            // The slots act on the curve as soon as the signal is emitted, while the dialog is
            // still open, and nothing here takes such a change back on Cancel.
            QObject::connect(&dialog, &ZrSmoothLineProperties::deletePoint, curve,
                &ZrFigSmoothLine::deletePoint);
            QObject::connect(
                &dialog, &ZrSmoothLineProperties::addPoint, curve, &ZrFigSmoothLine::addPoint);
            dialog.loadFigure(curve);
        }
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return;
        // Raised before either apply call, and only after acceptance; a cancelled dialog leaves
        // the flag as the point slots left it.
        curve->needsUpdate = true;
        if (bezier)
            dialog.applyToBezier(bezier);
        else
            dialog.applyToFigure(curve);
    }
};

class EdgeOpener : public ZrEdgeDialogOpener
{
public:
    bool editEdge(ZrFigure *figure, int, ZrEdgeData *edge, VertexButton button) override
    {
        ZrEdgeProperties dialog;
        auto *polygon = dynamic_cast<ZrFigPolygon *>(figure);
        // The dialog's constructor hides the vertex button. It appears only when the caller asks
        // for one and the figure really is a polygon; other figures get the arrow controls alone.
        if (button != NoVertexButton && polygon) {
            dialog.vertex->show();
            // The dialog starts out as "Add Vertex" with addMode true, so only deletion needs
            // set-up. Caption and flag must change together, because vertexPressed() looks at
            // addMode and not at the text.
            if (button == DeleteVertexButton) {
                dialog.vertex->setText(ZrEdgeProperties::tr("Delete Vertex"));
                dialog.addMode = false;
            }
            // Both signals are connected whatever the mode; addMode decides which one is emitted.
            QObject::connect(
                &dialog, &ZrEdgeProperties::addVertex, polygon, &ZrFigPolygon::addPoint);
            QObject::connect(
                &dialog, &ZrEdgeProperties::deleteVertex, polygon, &ZrFigPolygon::deleteVertex);
        }
        dialog.loadEdge(edge);
        // The vertex button ends the dialog by rejecting it. The polygon has then already been
        // changed, yet the answer is false and the edge pointer is not used again.
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return false;
        dialog.applyToEdge(edge);
        return true;
    }
};

class CircleOpener : public ZrCircleDialogOpener
{
public:
    void editCentreMark(ZrFigure *, ZrEditDataCircle *record, const QString &settingsGroup) override
    {
        ZrCircleProperties dialog;
        // The caller names the settings group, and it is in place before the record is loaded. The
        // figure itself is not used: only the record is read and written.
        dialog.settingsGroup = settingsGroup;
        dialog.loadFigure(record);
        if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
            dialog.applyToFigure(record);
    }
};
class AngleMarkOpener : public ZrAngleMarkDialogOpener
{
public:
    void editAngleMark(ZrFigAngleMark *mark) override
    {
        runPropertyDialog<ZrAngleMarkProperties>(mark);
    }
};

class MarkedPointOpener : public ZrMarkedPointDialogOpener
{
public:
    void editMarkedPoint(ZrFigAnnotatedPoint *point) override
    {
        runPropertyDialog<ZrAnnotatedPointProperties>(point);
    }
};

class TriangleOpener : public ZrTriangleDialogOpener
{
public:
    void editTriangle(ZrFigTriangle *figure, int edge) override
    {
        ZrTriangleProperties dialog;
        // Chooses the side to edit, and is set before loadFigure so that it is known while the
        // controls are filled.
        dialog.edgeIndex = edge;
        dialog.loadFigure(figure);
        if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
            dialog.applyToFigure(figure);
    }
};

class RegPolyOpener : public ZrRegPolyDialogOpener
{
public:
    bool editRegularPolygon(ZrFigure *figure, ZrEdgeData *record, QString *sides) override
    {
        // The cast gives null for any other kind of figure. The dialog still runs on the record
        // and the sides text, and applyToFigure then receives a null third argument.
        auto *polygon = dynamic_cast<ZrFigRegPolyCR *>(figure);
        ZrRegPolygonProperties dialog;
        dialog.loadFigure(record, sides);
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return false;
        dialog.applyToFigure(record, sides, polygon ? polygon->regPolyData() : nullptr);
        return true;
    }
};

class RoundRectOpener : public ZrRoundRectDialogOpener
{
public:
    bool editRoundRect(ZrFigure *, ZrEditDataRoundRect *record) override
    {
        ZrRoundRectProperties dialog;
        dialog.loadFigure(record);
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return false;
        dialog.applyToFigure(record);
        return true;
    }
};
class ClockOpener : public ZrClockDialogOpener
{
public:
    void editClock(ZrFigClock *clock) override
    {
        // Asks for the recompute flag, as arcs do, so an accepted edit marks the clock before its
        // new values are written.
        runPropertyDialog<ZrClockProperties>(clock, true);
    }
};

class InstrumentOpener : public ZrInstrumentDialogOpener
{
public:
    bool editProtractor(ZrFigProtractor360 *figure) override
    {
        // Of the four instruments, only the protractor has its recompute flag raised here; the
        // others rely on what their applyToFigure does.
        return runPropertyDialog<ZrProtractorProperties>(figure, true);
    }
    bool editRuler(ZrFigRuler *figure) override
    {
        return runPropertyDialog<ZrRulerProperties>(figure);
    }
    bool editUnitCircle(ZrFigUnitCircle *figure) override
    {
        return runPropertyDialog<ZrUnitCircleProperties>(figure);
    }
    bool editBearing(ZrFigBearing *figure) override
    {
        return runPropertyDialog<ZrBearingsProperties>(figure);
    }
};

class NumberLineOpener : public ZrNumberLineDialogOpener
{
public:
    bool editNumberLine(ZrFigNumberLine *figure) override
    {
        return runPropertyDialog<ZrNumberLineProperties>(figure);
    }
};

class NormDistOpener : public ZrNormDistDialogOpener
{
public:
    /// The pages edit the record in place; leaving a page commits it.
    bool editNormDist(ZrFigNorm *figure) override
    {
        // The dialog gets the record itself, or null without a figure, so there is no load or
        // apply step. The answer tells only how the dialog was closed: after Cancel, pages already
        // committed are not restored here.
        ZrNormDistProperties dialog(figure ? figure->normData() : nullptr);
        return ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted;
    }
};

class VennOpener : public ZrVennDialogOpener
{
public:
    bool editVenn2(ZrFigVenn2 *figure) override
    {
        return runPropertyDialog<ZrVenn2Properties>(figure);
    }
    bool editVenn3(ZrFigVenn3 *figure) override
    {
        return runPropertyDialog<ZrVenn3Properties>(figure);
    }
};

class TreeOpener : public ZrTreeDialogOpener
{
public:
    std::optional<ZrTreeDesign> designTree(ZrFigTreeDiagram *) override
    {
        // The figure is not touched: the design goes back to the caller, and an empty optional
        // means cancelled, which keeps it apart from any design.
        ZrTreePostAdd dialog;
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.design();
    }
    bool askUngroup(ZrFigTreeDiagram *) override
    {
        // Only asks the question; true means the dialog was accepted, and the ungrouping is left
        // to the caller.
        ZrTreeRightClick dialog;
        return ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted;
    }
};
} // namespace

void registerDialogOpeners()
{
    // The openers are static because install() is given their addresses, which must stay valid
    // after this function returns. They declare no data of their own, so one instance can serve
    // every call. A new opener needs both an object here and an install call below.
    static GridDotOpener gridDot;
    static LineOpener line;
    static ArcOpener arc;
    static SmoothLineOpener curve;
    static EdgeOpener edge;
    static CircleOpener circle;
    static AngleMarkOpener angleMark;
    static MarkedPointOpener markedPoint;
    static TriangleOpener triangle;
    static RegPolyOpener regPoly;
    static RoundRectOpener roundRect;
    static ClockOpener clock;
    static InstrumentOpener instruments;
    static NumberLineOpener numberLine;
    static NormDistOpener normDist;
    static VennOpener venn;
    static TreeOpener tree;
    ZrGridDotDialogOpener::install(&gridDot);
    ZrLineDialogOpener::install(&line);
    ZrArcDialogOpener::install(&arc);
    ZrSmoothLineDialogOpener::install(&curve);
    ZrEdgeDialogOpener::install(&edge);
    ZrCircleDialogOpener::install(&circle);
    ZrAngleMarkDialogOpener::install(&angleMark);
    ZrMarkedPointDialogOpener::install(&markedPoint);
    ZrTriangleDialogOpener::install(&triangle);
    ZrRegPolyDialogOpener::install(&regPoly);
    ZrRoundRectDialogOpener::install(&roundRect);
    ZrClockDialogOpener::install(&clock);
    ZrInstrumentDialogOpener::install(&instruments);
    ZrNumberLineDialogOpener::install(&numberLine);
    ZrNormDistDialogOpener::install(&normDist);
    ZrVennDialogOpener::install(&venn);
    ZrTreeDialogOpener::install(&tree);
}
