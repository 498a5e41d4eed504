/*
 * Shows graphics as a horizontal strip of thumbnails and turns clicks and drags into selection,
 * edit and delete signals. m_offset is the settled scroll position and m_dragDelta the shift of a
 * drag under way; painting combines both, and the release folds the second into the first.
 * paintEvent also records where the delete cross lies, and mouseReleaseEvent tests the click
 * against that rectangle.
 */
#include "ZrGraphicThumbnails.h"

#include "ZrGraphicBase.h"
#include "ZrInteraction.h"
#include "ZrNumberText.h"
#include "ZrPen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {
// Event positions are truncated to whole pixels, as integer event
// coordinates were.
int truncX(const QPointF &position)
{
    return static_cast<int>(position.x());
}
} // namespace

ZrGraphicThumbnails::ZrGraphicThumbnails(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    if (objectName().isEmpty())
        setObjectName("ZrGraphicThumbnails");
    resize(16, 16);
    setWindowTitle(tr("ZrGraphicThumbnails"));
    QMetaObject::connectSlotsByName(this);
    // The right button still reaches mouseReleaseEvent, which uses it for editing; only the
    // context menu request is left to the parent.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ZrGraphicThumbnails::selectGraphic(ZrGraphicBase *g)
{
    // A g that is not in the list leaves the selection as it was; that one is then scrolled to the
    // left edge and signalled again.
    const int index = m_graphics.lastIndexOf(g);
    if (index >= 0)
        m_selected = index;
    m_offset = m_selected * m_itemWidth;
    if (m_selected >= 0 && m_selected < m_graphics.size())
        emit selectionChanged(m_graphics.at(m_selected));
}

void ZrGraphicThumbnails::incStart()
{
    const int count = m_graphics.size();
    m_offset += m_itemWidth;
    // Takes the step back when it would pass the start of the last cell: with three cells of 100
    // pixels, 200 becomes 300 and returns to 200. On an empty strip count - 1 makes m_selected -1,
    // and emitSelected stays silent.
    if (m_offset >= m_itemWidth * count)
        m_offset -= m_itemWidth;
    m_selected = std::min(m_selected + 1, count - 1);
    update();
    emitSelected();
}

void ZrGraphicThumbnails::decStart()
{
    // Scrolls only while a whole cell lies to the left: with cells of 100 pixels, 150 becomes 50
    // and 50 stays.
    if (m_offset - m_itemWidth >= 0)
        m_offset -= m_itemWidth;
    m_selected = std::max(m_selected - 1, 0);
    update();
    emitSelected();
}

void ZrGraphicThumbnails::selectAt(int x)
{
    const int count = m_graphics.size();
    // With cells of 100 pixels and an offset of 250, x = 130 gives 3.8 and so cell 3. A position
    // beyond the last cell selects the last one. m_dragDelta is not counted, so a drag must be
    // folded into m_offset first.
    m_selected = static_cast<int>(std::floor((x + m_offset) / m_itemWidth));
    m_selected = std::min(m_selected, count - 1);
    if (m_selected < 0 && count > 0)
        m_selected = 0;
    update();
    // An empty strip signals null, so receivers must accept it.
    emit selectionChanged(count > 0 ? m_graphics.at(m_selected) : nullptr);
}

void ZrGraphicThumbnails::confirmDelete()
{
    if (m_selected < 0 || m_selected >= m_graphics.size())
        return;
    const QMessageBox::StandardButton answer
        = ZrInteraction::instance().message(this, QMessageBox::Warning, tr("Confirm Delete"),
            tr("Really Delete?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;

    ZrGraphicBase *g = m_graphics.at(m_selected);
    // The picture before the deleted one, or the one after it for the first.
    ZrGraphicBase *next = nullptr;
    if (m_selected > 0)
        next = m_graphics.at(m_selected - 1);
    else if (m_graphics.size() > 1)
        next = m_graphics.at(1);

    update();
    if (next) {
        // m_deleting is true while the signal runs, and the rollback restores its old value at the
        // end of the block. The neighbour is signalled while g is still in the list.
        const QScopedValueRollback<bool> deleting(m_deleting, true);
        emit selectionChanged(next);
    }
    // Looked up again: the selection signal may have reached code that
    // changes the list.
    const int index = m_graphics.indexOf(g);
    if (index >= 0)
        m_graphics.remove(index);
    // Searched after the removal, because indexes may have shifted: when cell 0 goes, its
    // neighbour moves from 1 to 0.
    m_selected = next ? m_graphics.indexOf(next) : -1;
    emit deleteWidget(g);
}

void ZrGraphicThumbnails::emitSelected()
{
    if (m_selected >= 0 && m_selected < m_graphics.size())
        emit selectionChanged(m_graphics.at(m_selected));
}

void ZrGraphicThumbnails::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font("Arial");
    font.setPointSize(8);
    ZrPen pen(QColor(255, 128, 128));

    for (int i = 0; i < m_graphics.size(); ++i) {
        // With cells of 100 pixels, an offset of 250 and a drag of 20 to the right, cell 3 starts
        // at 300 - 250 + 20 = 70.
        const int x = static_cast<int>(m_itemWidth * i - m_offset + m_dragDelta);
        ZrGraphicBase *g = m_graphics.at(i);
        if (x <= -m_itemWidth || x >= m_itemWidth + 1500 || !g)
            continue;
        const QColor background = i % 2 == 0 ? QColor(240, 255, 240) : QColor(220, 220, 255);
        g->render(&painter, background, x, 0, m_itemWidth, m_itemHeight);
        // render works on the same painter and may leave a transform, font or pen behind, so these
        // are set again before the number is drawn in widget coordinates.
        painter.resetTransform();
        painter.setFont(font);
        painter.setPen(pen.pen);
        painter.drawText(x + 3, painter.fontMetrics().ascent() + 1, formatPlainNumber(i + 1, -1));
    }

    pen.setWidthPt(2);
    painter.setPen(pen.pen);
    // Alpha 0 leaves the thumbnail visible inside the frame.
    painter.setBrush(QColor(0, 0, 255, 0));
    painter.drawRect(static_cast<int>(m_itemWidth * m_selected - m_offset + m_dragDelta + 1), 1,
        m_itemWidth - 2, m_itemHeight - 2);

    pen.setWidthPt(1);
    painter.setPen(pen.pen);
    // t is the right edge of the selected cell before scrolling. For cell 2 of 100 pixels t is
    // 300, and at an offset of 200 the cross runs from x = 85 to 91.
    const double t = (m_selected + 1) * m_itemWidth;
    const double shift = m_dragDelta - m_offset;
    const int left = static_cast<int>(t - 15 + shift);
    const int right = static_cast<int>(t - 9 + shift);
    painter.drawLine(left, 9, right, 15);
    painter.drawLine(left, 15, right, 9);
    m_deleteRect = QRect(static_cast<int>(t - 15 - m_offset + m_dragDelta), 9, 6, 6);
}

void ZrGraphicThumbnails::mousePressEvent(QMouseEvent *event)
{
    m_dragDelta = 0;
    // Every button starts its own drag: a right click measured from an
    // older left press would scroll the strip and pick the wrong picture.
    m_pressX = truncX(event->globalPosition());
}

void ZrGraphicThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    // Only a preview: m_offset stays unchanged until the release. Press and move both use global
    // positions, so the difference does not depend on where the widget lies.
    m_dragDelta = truncX(event->globalPosition()) - m_pressX;
    update();
}

void ZrGraphicThumbnails::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragDelta = truncX(event->globalPosition()) - m_pressX;
    const double maxOffset = double(m_graphics.size() - 1) * m_itemWidth;
    // Five cells of 100 pixels allow at most 400: an offset of 350 dragged 120 to the left gives
    // 470 and is cut to 400. The lower bound is applied last because an empty strip has a negative
    // maxOffset and must end at 0.
    m_offset = std::max(0.0, std::min(m_offset - m_dragDelta, maxOffset));
    const QPoint position(
        static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
    if (event->button() == Qt::LeftButton) {
        if (m_deleteRect.contains(position))
            confirmDelete();
        if (m_dragDelta == 0)
            selectAt(position.x());
    } else if (event->button() == Qt::RightButton) {
        // Unlike the left button, the right one selects even after a drag. The range check that
        // follows covers the empty strip, where selectAt leaves m_selected negative.
        selectAt(position.x());
        if (m_selected >= 0 && m_selected < m_graphics.size())
            emit editSelection(m_graphics.at(m_selected));
    }
    // The shift is now part of m_offset; left in place, the next paint would add it a second time.
    m_dragDelta = 0;
    update();
}

void ZrGraphicThumbnails::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, and the release after it goes through
    // mouseReleaseEvent again.
    if (event->button() == Qt::LeftButton)
        selectAt(truncX(event->position()));
}
