/*
 * Gives the free triangle a dialog of its own, reached through one opener pointer shared by the
 * whole program, and measures the figure again from its vertices afterwards.
 */
#include "ZrFigTriangle.h"

#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
ZrTriangleDialogOpener *gTriangleDialogOpener = nullptr;
} // namespace

void ZrTriangleDialogOpener::install(ZrTriangleDialogOpener *opener)
{
    gTriangleDialogOpener = opener;
}

ZrTriangleDialogOpener *ZrTriangleDialogOpener::installed()
{
    return gTriangleDialogOpener;
}

ZrFigTriangle::ZrFigTriangle() : ZrFigTriangleBase(ToolTriangleScalene)
{ }

ZrFigTriangle &ZrFigTriangle::operator=(const ZrFigTriangle &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangle &ZrFigTriangle::assign(const ZrFigTriangle &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangle::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangle>>(this);
}

int ZrFigTriangle::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    // The edge is looked up before the dialog runs, on a triangle edgeAt has just recomputed.
    const int edge = edgeAt(ZrVector(pressPos));
    if (ZrTriangleDialogOpener *opener = ZrTriangleDialogOpener::installed())
        opener->editTriangle(this, edge);
    else
        ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // Must be set before recompute, which otherwise takes the branch that keeps the given
    // measures.
    triangle.remeasure = true;
    recompute();
    return 0;
}
