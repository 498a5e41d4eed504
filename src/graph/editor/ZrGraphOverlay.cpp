/*
 * Gives overlays their default behaviour and lets a list apply an operation to its live items.
 * Drawing runs from first to last and hit testing from last to first, so the topmost overlay is
 * the one picked. Deletion moves items to the removed list and does not free them, since undo may
 * bring them back.
 */
#include "ZrGraphOverlay.h"

#include "ZrUndoDelete.h"
#include "ZrUndoList.h"

QString labelWord(const QString &word)
{
    return QLatin1Char('"') + word + QLatin1Char('"');
}

void ZrGraphOverlay::markValid()
{
    valid = true;
    scale = 1.0;
}

// Leaves valid and selected alone, so a detached overlay can still count as valid; reset clears
// all three.
void ZrGraphOverlay::detach()
{
    functionIndex = -1;
}

bool ZrGraphOverlay::isAttached() const
{
    return functionIndex != -1;
}

// The base class holds no texts; an overlay whose texts can name constants has to override this.
bool ZrGraphOverlay::usesConstant(const QString &) const
{
    return false;
}

ZrVector ZrGraphOverlay::pointOnOverlay(double x, double y)
{
    return ZrVector(x, y);
}

// rect and scale keep their last values.
void ZrGraphOverlay::reset()
{
    functionIndex = -1;
    valid = false;
    selected = false;
}

void ZrGraphOverlayList::recalculateAll(ZrGraphWidget *graph, ZrConstantSet *constants)
{
    for (ZrGraphOverlay *item : std::as_const(items))
        item->recalculate(graph, constants);
}

void ZrGraphOverlayList::moveItemBy(int index, double dx, double dy, double extra)
{
    if (index >= 0 && index < items.size())
        items[index]->moveBy(dx, dy, extra);
}

void ZrGraphOverlayList::dragItem(int index, ZrMouseRec press, ZrMouseRec current, double extra)
{
    if (index >= 0 && index < items.size())
        items[index]->dragTo(press, current, extra);
}

void ZrGraphOverlayList::drawAll(
    QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale, bool faint)
{
    for (ZrGraphOverlay *item : std::as_const(items))
        item->draw(painter, plane, constants, scale, false, faint);
}

int ZrGraphOverlayList::hitTestAll(ZrMouseRec *pointer, ZrPlane5 *plane)
{
    // Stops at the first hit, so no overlay further down can rewrite the pointer afterwards.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        if (items[i]->hitTest(pointer, plane))
            return i;
    }
    return -1;
}

void ZrGraphOverlayList::setSelected(int index, bool on)
{
    // An index left from an item whose creation was undone may be past the
    // end.
    if (index >= 0 && index < items.size())
        items[index]->selected = on;
}

void ZrGraphOverlayList::clearSelection()
{
    for (ZrGraphOverlay *item : std::as_const(items))
        item->selected = false;
}

void ZrGraphOverlayList::selectAll()
{
    for (ZrGraphOverlay *item : std::as_const(items))
        item->selected = true;
}

void ZrGraphOverlayList::selectInRect(QRect rect)
{
    for (ZrGraphOverlay *item : std::as_const(items))
        item->selectInRect(rect);
}

bool ZrGraphOverlayList::usesConstant(const QString &name) const
{
    for (const ZrGraphOverlay *item : items) {
        if (item->usesConstant(name))
            return true;
    }
    return false;
}

bool ZrGraphOverlayList::deleteSelected(ZrUndoList *undoList)
{
    // Taken before the loop, which may empty the list.
    const bool held = !items.isEmpty();
    // moveToRemoved changes items during the loop, so the loop runs over a copy.
    const QVector<ZrGraphOverlay *> live = items;
    for (ZrGraphOverlay *item : live) {
        if (!item->selected)
            continue;
        // Without an undo list the item is still moved, but no record is made.
        if (undoList) {
            auto *record = new ZrUndoDelete<ZrGraphOverlay, ZrGraphOverlayList>(this, item);
            // An overlay whose deletion is undone comes back on top.
            record->place = -1;
            // A refused record still belongs to this function and must be deleted here; the item
            // is removed all the same.
            if (!undoList->push(record))
                delete record;
        }
        moveToRemoved(item);
    }
    return held;
}
