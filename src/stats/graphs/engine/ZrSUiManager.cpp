/*
 * Turns mouse input into signals and region selections. A press tests the regions of the last
 * paint and starts either a drag or a rubber band; moves and the release then follow whichever
 * flag that press set, and hits carries the regions from one event to the next. The document,
 * table and undo list are borrowed pointers that refresh must set before selections or editors can
 * work.
 */
#include "ZrSUiManager.h"

#include "ZrNumeric.h"
#include "ZrPen.h"
#include "ZrPlaneRegions.h"
#include "ZrStatData3.h"
#include "ZrStatWidget.h"

#include <QPainter>

#include <algorithm>

ZrSUiManager::ZrSUiManager(ZrStatWidget *widget) : widget(widget)
{
    // Registration by name lets these types travel through queued signal connections.
    qRegisterMetaType<ZrSRegionRec>();
    qRegisterMetaType<ZrPoint>();
}

void ZrSUiManager::refresh(ZrStatData3 *statData, ZrStatTableLink *table, ZrUndoList *list)
{
    document = statData;
    dataTable = table;
    undoList = list;
}

QPoint ZrSUiManager::graphPoint(QPointF widgetPosition) const
{
    // At zoom 2 a widget x of 101 becomes 50.5 and is cut to 50.
    const double zoom = widget ? widget->zoom() : 1.0;
    return QPoint(
        truncatedToInt(widgetPosition.x() / zoom), truncatedToInt(widgetPosition.y() / zoom));
}

QRect ZrSUiManager::band() const
{
    // QRect::normalized moves a swapped edge by one pixel: span the corners.
    const QPoint a = selection.topLeft();
    // Dragging from (10, 10) to (4, 6) gives a band from (4, 6) to (10, 10), 7 pixels wide and 5
    // high.
    const QPoint b = selection.bottomRight();
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool ZrSUiManager::mousePress(QPointF widgetPosition)
{
    pressed = true;
    dragging = false;
    selecting = false;
    moved = false;
    pressPoint = currentPoint = graphPoint(widgetPosition);
    if (document)
        document->clearTableSelection();
    // Hits of an earlier press go first, so a miss leaves the list empty for the rubber band.
    hits.clear();
    emit startSelect();
    if (widget && widget->regions.hitTest(pressPoint, hits)) {
        dragging = true;
        if (document)
            document->selectRegions(hits);
        emit grabData(hits.front());
    } else {
        selecting = true;
        // QRect counts its last pixel, so a zero size puts the bottom right at one pixel up and
        // left of the press point until the first move sets it.
        selection = QRect(pressPoint, QSize(0, 0));
    }
    return true;
}

bool ZrSUiManager::mouseMove(QPointF widgetPosition)
{
    currentPoint = graphPoint(widgetPosition);
    moved = true;
    // The region caught by the press stays the target for the whole drag, even when the pointer
    // passes over others.
    if (dragging && !hits.empty()) {
        const ZrPoint value = widget ? widget->pixelToValue(QPointF(currentPoint)) : ZrPoint(0, 0);
        emit moveData(hits.front(), value);
    } else if (selecting) {
        selection.setBottomRight(currentPoint);
        emit drawSelect();
    }
    return true;
}

bool ZrSUiManager::mouseRelease(QPointF)
{
    pressed = false;
    if (dragging) {
        // The signal goes out before the flags are cleared, so a directly connected slot still
        // sees dragging as true.
        emit releaseData();
    } else if (selecting) {
        if (widget)
            widget->regions.selectInRect(band(), hits);
        if (document)
            document->selectRegions(hits);
        emit releaseData();
    }
    dragging = false;
    selecting = false;
    return true;
}

bool ZrSUiManager::editAt(QPointF widgetPosition)
{
    const QPoint point = graphPoint(widgetPosition);
    if (!widget || !document || !undoList)
        return true;
    std::vector<ZrSRegionRec> found;
    // The first region found decides: a sector graph is edited by row, any other graph by data
    // set. Plane parts are looked up only after a miss.
    if (widget->regions.hitTest(point, found)) {
        if (document->isSectorGraph())
            emit editPoint(found.front().row);
        else
            emit editDataset(found.front().dataSet);
        return true;
    }
    const int part = widget->regions.partAt(point);
    switch (part) {
    case ZrPlaneRegions::PartTitle:
    case ZrPlaneRegions::PartHorizontalMidNotation:
    case ZrPlaneRegions::PartHorizontalEndNotation:
    case ZrPlaneRegions::PartVerticalMidNotation:
    case ZrPlaneRegions::PartVerticalEndNotation:
        emit editTitle(part);
        break;
    case ZrPlaneRegions::PartData + 1:
        // The last part asks for no editor.
        break;
    default:
        emit editPlane(part);
        break;
    }
    return true;
}

void ZrSUiManager::paintSelection(QPainter *painter) const
{
    if (!selecting || !painter)
        return;
    ZrPen pen(QColor(0, 128, 0, 128));
    pen.setWidthPt(1);
    painter->setPen(pen.pen);
    painter->setBrush(QBrush(QColor(100, 255, 100, 50), Qt::SolidPattern));
    painter->drawRect(band());
}
