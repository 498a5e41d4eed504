/*
 * Paints a translucent green four-cornered polygon from the figure's own control points, ignoring
 * the pen and brush it is handed, and supplies the figure's copy and undo hooks.
 */
#include "ZrFigSelect.h"

#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

ZrFigSelect::ZrFigSelect()
{
    pointCount = 4;
    points.resize(4);
    typeCode = ToolSelect;
    style = std::make_unique<ZrEditData>();
    // The page snaps the band to nothing.
    attachable = false;
    snapLevelLimit = 1;
}

ZrFigSelect &ZrFigSelect::operator=(const ZrFigSelect &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigSelect &ZrFigSelect::assign(const ZrFigSelect &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigSelect::draw(QPainter *painter, const ZrPen &, const QBrush &, void *)
{
    // The corners are joined in index order, 0 to 3, so a figure with fewer points draws nothing.
    if (!painter || points.count() < 4)
        return;
    QPolygonF polygon;
    for (int i = 0; i < 4; ++i)
        polygon << points.point(i);
    painter->setPen(ZrPen(QColor(0, 128, 0, 128)).pen);
    painter->setBrush(QBrush(QColor(100, 255, 100, 50)));
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}

std::unique_ptr<ZrUndoRec> ZrFigSelect::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigSelect>>(this);
}
