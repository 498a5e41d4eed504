/*
 * Registers the shape figures, then the tree diagram, using one code both for creating it and as
 * its stored code.
 */
#include "ZrTreeFigures.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigTreeDiagram.h"
#include "ZrShapeFigures.h"

void registerTreeFigures()
{
    registerShapeFigures();
    GADFactory::Entry tree;
    tree.construct = [] { return std::make_unique<ZrFigTreeDiagram>(); };
    tree.storedCode = ToolTreeDiagram;
    GADFactory::registerType(ToolTreeDiagram, tree);
}
