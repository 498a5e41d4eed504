/*
 * Passes construction and section painting straight on to QHeaderView, adding no state or drawing.
 */
#include "ZrStatHeaderView.h"

ZrStatHeaderView::ZrStatHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void ZrStatHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
