/*
 * Turns an accepted tree design into a group of ordinary line figures. applyDesign copies the
 * design into the figure's fields; buildLines then has ZrTreeLayout::build lay those fields out
 * and wraps each resulting line in a ZrFigLine child. The design therefore has to be applied
 * before the lines are built, which is the order postAddDialog keeps.
 */
#include "ZrFigTreeDiagram.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigLine.h"
#include "ZrTreeDialogOpener.h"
#include "ZrUndoFigEdit.h"

#include <algorithm>

namespace {
// The design carries the space as a whole number of tenths: 3 becomes 0.3 of each level's width.
constexpr double spaceScale = 10.0;
// The branch text stands three quarters along its line.
constexpr double branchTextPosition = 0.75;
// Lines read their label as plain text or an equation, whichever it is.
constexpr qint32 automaticTextMode = 2;

// Clamps before narrowing to 8 bits: 300 becomes 255 and -5 becomes 0, where a bare cast would
// wrap 300 round to 44.
quint8 arrowSize(qint32 size)
{
    return quint8(std::clamp(size, 0, 255));
}
} // namespace

ZrFigTreeDiagram::ZrFigTreeDiagram()
{
    typeCode = ToolTreeDiagram;
    // One level with one branch, the same counts parseDescription falls back to, so the layout has
    // a level to divide the width by even before a design is applied.
    branchCounts[0] = 1;
}

ZrFigTreeDiagram &ZrFigTreeDiagram::operator=(const ZrFigTreeDiagram &other)
{
    if (this != &other)
        copyBaseFrom(&other);
    return *this;
}

void ZrFigTreeDiagram::copyBaseFrom(const ZrFigure *source)
{
    ZrFigure::copyFrom(source);
}

std::unique_ptr<ZrUndoRec> ZrFigTreeDiagram::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTreeDiagram>>(this);
}

void ZrFigTreeDiagram::applyDesign(const ZrTreeDesign &design)
{
    startArrow = design.startArrow;
    startArrowSize = design.startArrowSize;
    midArrow = design.midArrow;
    midArrowSize = design.midArrowSize;
    endArrow = design.endArrow;
    endArrowSize = design.endArrowSize;
    branchProbabilities = design.branchProbabilities;
    vertexProbabilities = design.vertexProbabilities;
    fractions = design.fractions;
    font = design.font;
    color = design.color;
    space = design.spaceValue / spaceScale;
    rootCount = 1;
    branchCounts = ZrTreeLayout::parseDescription(design.description);
}

bool ZrFigTreeDiagram::buildLines()
{
    const QVector<ZrTreeLayout::Line> lines = ZrTreeLayout::build(
        branchCounts, space, {branchProbabilities, vertexProbabilities, fractions});
    if (lines.isEmpty())
        return false;
    // The tree's own registry has precedence; the global one serves a tree that has none.
    GADFactory *registry = factory ? factory : &gFigureRegistry;
    const double treeScale = normalizedScale();
    for (const ZrTreeLayout::Line &treeLine : lines) {
        auto *line = dynamic_cast<ZrFigLine *>(registry->create(ToolLine, 0));
        if (!line)
            return false;
        ZrEditDataLine *data = line->lineData();
        data->labelText = treeLine.text;
        data->font = font;
        data->textVertical = 0;
        data->clearBackground = true;
        data->textMode = automaticTextMode;
        if (treeLine.vertex) {
            // Only the stroke is hidden, so the label still shows; arrows and text position stay
            // at the line's defaults.
            data->pen.pen.setColor(Qt::transparent);
        } else {
            data->startArrow = startArrow;
            data->midArrow = midArrow;
            data->stopArrow = endArrow;
            data->startSize = arrowSize(startArrowSize);
            data->midSize = arrowSize(midArrowSize);
            data->stopSize = arrowSize(endArrowSize);
            data->fontColor = color;
            data->textHorizontal = branchTextPosition;
        }
        // Layout coordinates run from 0 to 1000 across the tree's frame and are stored unchanged.
        line->points.editPoint(0)->position = treeLine.start;
        line->points.editPoint(1)->position = treeLine.end;
        line->groupDepth = 1;
        line->setScale(treeScale);
        children.append(line);
    }
    return true;
}
