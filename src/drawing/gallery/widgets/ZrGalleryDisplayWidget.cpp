/*
 * Paints thumbnails in rows of three and turns mouse positions back into item indexes. Painting
 * and hit testing share one cell pitch, so cellRect and indexAt must change together. The widget
 * selects nothing itself: it emits the index and reads the item to outline from the collection at
 * each paint.
 */
#include "ZrGalleryDisplayWidget.h"

#include "ZrGalleryCollection.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int columns = 3;
constexpr double outlinePoints = 3.0;
} // namespace

ZrGalleryDisplayWidget::ZrGalleryDisplayWidget(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Widget);
}

QRect ZrGalleryDisplayWidget::cellRect(int i) const
{
    const int step = thumbnailSize + margin;
    return QRect(
        margin + (i % columns) * step, margin + (i / columns) * step, thumbnailSize, thumbnailSize);
}

int ZrGalleryDisplayWidget::indexAt(QPoint pos) const
{
    // With the defaults the pitch is 105, so (150, 150) gives 1 + 3 * 1 = 4, whose cell starts at
    // (110, 110). The gap before a cell counts as part of it.
    const int step = thumbnailSize + margin;
    return pos.x() / step + columns * (pos.y() / step);
}

void ZrGalleryDisplayWidget::updateMinimumSize()
{
    const int n = int(thumbnails.size());
    setMinimumHeight((thumbnailSize + 2 * margin) * (n / columns + 1));
    setMinimumWidth(columns * thumbnailSize + 6 * margin);
}

void ZrGalleryDisplayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < thumbnails.size(); ++i)
        painter.drawImage(cellRect(i), thumbnails.at(i));
    if (collection && collection->currentFigureIndex() >= 0) {
        QPen pen(Qt::red);
        // Points become pixels here: 3 points at 96 dpi make a 4 pixel pen.
        pen.setWidthF(outlinePoints * logicalDpiX() / 72.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(collection->currentFigureIndex()));
    }
    painter.end();
    updateMinimumSize();
}

void ZrGalleryDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    emit click(indexAt(event->position().toPoint()));
}

void ZrGalleryDisplayWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClick(indexAt(event->position().toPoint()));
}
