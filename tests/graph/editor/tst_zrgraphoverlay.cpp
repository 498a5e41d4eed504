/*
 * Drives the overlay base class and its list through a fake overlay whose drawing, hit test and
 * movement are simple rectangle arithmetic, so each result can be worked out by hand. The list
 * methods forward to the items and the tests read the effects back from the boxes' public counters
 * and flags. Items are appended with new and freed by the list's destructor, wherever deletion or
 * undo has left them. The deletion test also needs an undo list, which records the removals inside
 * a group.
 */
#include "ZrGraphOverlay.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {
/// An overlay that is a box in pixels and counts what reaches it.
class BoxOverlay : public ZrGraphOverlay
{
public:
    BoxOverlay(int name, QRect box) : name(name) { rect = box; }

    // Touches neither the painter nor the plane, which is why the tests can pass null for both.
    void draw(QPainter *, ZrPlane5 *, ZrConstantSet *, double, bool preview, bool faint) override
    {
        ++draws;
        lastPreview = preview;
        lastFaint = faint;
    }
    void recalculate(ZrGraphWidget *, ZrConstantSet *) override { ++recalculations; }
    bool hitTest(ZrMouseRec *pointer, ZrPlane5 *) override { return rect.contains(pointer->pos); }
    // Assigns the result to the selection flag, so a box that isn't wholly inside the rectangle
    // loses an earlier selection.
    bool selectInRect(QRect within) override { return selected = within.contains(rect); }
    void dragTo(ZrMouseRec press, ZrMouseRec current, double) override
    {
        rect.translate(current.pos - press.pos);
    }
    // The casts drop fractions toward zero, so a move by 0.9 leaves the box where it is.
    void moveBy(double dx, double dy, double) override { rect.translate(int(dx), int(dy)); }
    bool usesConstant(const QString &constant) const override
    {
        // Without the empty check, a box whose letter was never set would match an empty constant.
        return !constant.isEmpty() && constant == letter;
    }

    int name;
    QString letter;
    int draws = 0;
    int recalculations = 0;
    // Both flags start true so that finding them false after a draw proves that the arguments
    // arrived.
    bool lastPreview = true;
    bool lastFaint = true;
};

/// A list that owns its items, as every concrete list does.
class BoxList : public ZrGraphOverlayList
{
public:
    ~BoxList() override
    {
        // A deleted item moves from one container to the other and undo moves it back. A pointer
        // held by both at once would be freed twice here.
        qDeleteAll(items);
        qDeleteAll(removed);
    }
    // The cast is unchecked, so these lists may hold nothing but BoxOverlay items.
    BoxOverlay *box(int i) { return static_cast<BoxOverlay *>(items[i]); }
    QList<int> names() const
    {
        QList<int> out;
        for (ZrGraphOverlay *item : items)
            out << static_cast<BoxOverlay *>(item)->name;
        return out;
    }
};

ZrMouseRec pointerAt(QPoint pos)
{
    ZrMouseRec pointer;
    pointer.pos = pos;
    return pointer;
}
} // namespace

class TestZrGraphOverlay : public QObject
{
    Q_OBJECT

private slots:
    void baseDefaults()
    {
        BoxOverlay box(0, QRect());
        QCOMPARE(box.functionIndex, -1);
        QVERIFY(!box.valid && !box.selected && !box.isAttached());
        box.functionIndex = 2;
        box.selected = true;
        box.markValid();
        QVERIFY(box.valid && box.isAttached());
        QCOMPARE(box.pointOnOverlay(1.5, -2), ZrVector(1.5, -2));
        // Detaching only gives up the function and leaves the overlay valid, while reset further
        // down also clears validity and selection.
        box.detach();
        QVERIFY(!box.isAttached() && box.valid);
        box.functionIndex = 1;
        box.reset();
        QVERIFY(!box.isAttached() && !box.valid && !box.selected);
    }

    void laterItemIsHitAndEveryItemIsReached()
    {
        BoxList list;
        list.append(new BoxOverlay(0, QRect(0, 0, 50, 50)));
        list.append(new BoxOverlay(1, QRect(20, 20, 50, 50)));
        // The boxes cover 0 to 49 and 20 to 69 in both directions, so (30, 30) lies in both and
        // the higher index must win.
        ZrMouseRec pointer = pointerAt(QPoint(30, 30));
        QCOMPARE(list.hitTestAll(&pointer, nullptr), 1);
        pointer = pointerAt(QPoint(5, 5));
        QCOMPARE(list.hitTestAll(&pointer, nullptr), 0);
        pointer = pointerAt(QPoint(500, 5));
        QCOMPARE(list.hitTestAll(&pointer, nullptr), -1);

        list.drawAll(nullptr, nullptr, nullptr, 1.0, false);
        list.recalculateAll(nullptr, nullptr);
        QCOMPARE(list.box(0)->draws, 1);
        QVERIFY(!list.box(1)->lastPreview && !list.box(1)->lastFaint);
        QCOMPARE(list.box(1)->recalculations, 1);

        list.moveItemBy(1, 5, 0, 0);
        // Two items make 0 and 1 the valid indexes. Moves and drags with 2, -1 or 7 must be
        // ignored, so box 1 ends at 20 + 5 = 25.
        list.moveItemBy(2, 5, 0, 0);
        list.moveItemBy(-1, 5, 0, 0);
        list.dragItem(0, pointerAt(QPoint(0, 0)), pointerAt(QPoint(0, 3)), 0);
        list.dragItem(7, pointerAt(QPoint(0, 0)), pointerAt(QPoint(0, 3)), 0);
        QCOMPARE(list.box(0)->rect, QRect(0, 3, 50, 50));
        QCOMPARE(list.box(1)->rect, QRect(25, 20, 50, 50));
    }

    void selectionByIndexRectangleAndAll()
    {
        BoxList list;
        list.append(new BoxOverlay(0, QRect(0, 0, 10, 10)));
        list.append(new BoxOverlay(1, QRect(100, 100, 10, 10)));
        list.setSelected(1, true);
        // An index left from an undone creation, and a negative one.
        list.setSelected(2, true);
        list.setSelected(-1, true);
        QVERIFY(!list.box(0)->selected && list.box(1)->selected);
        // The rectangle spans -5 to 44 and holds box 0 only. Box 1 was selected before and must
        // drop out.
        list.selectInRect(QRect(-5, -5, 50, 50));
        QVERIFY(list.box(0)->selected && !list.box(1)->selected);
        list.selectAll();
        QVERIFY(list.box(0)->selected && list.box(1)->selected);
        list.clearSelection();
        QVERIFY(!list.box(0)->selected && !list.box(1)->selected);
    }

    void usesConstantAsksEveryItem()
    {
        BoxList list;
        QVERIFY(!list.usesConstant(QString()));
        list.append(new BoxOverlay(0, QRect()));
        list.append(new BoxOverlay(1, QRect()));
        // Only the second item uses the letter, so a search that stops after the first would fail.
        list.box(1)->letter = QStringLiteral("b");
        QVERIFY(list.usesConstant(QStringLiteral("b")));
        QVERIFY(!list.usesConstant(QStringLiteral("a")));
    }

    void deletingKeepsOrderAndUndoPutsItemsOnTop()
    {
        BoxList list;
        ZrUndoList undo;
        QVERIFY(!list.deleteSelected(&undo));
        for (int i = 0; i < 4; ++i)
            list.append(new BoxOverlay(i, QRect()));
        // The result is true although nothing is selected, unlike the call on the empty list
        // above, and the names stay as they were.
        QVERIFY(list.deleteSelected(&undo));
        QCOMPARE(list.names(), QList<int>({0, 1, 2, 3}));

        // Kept to show that undo brings back the very same object and not a copy.
        ZrGraphOverlay *first = list.items[0];
        list.items[0]->selected = true;
        list.items[2]->selected = true;
        undo.beginGroup();
        QVERIFY(list.deleteSelected(&undo));
        undo.endGroup();
        QCOMPARE(list.names(), QList<int>({1, 3}));
        QCOMPARE(list.removed.size(), 2);

        // Undoing the first record (item 0's deletion) on its own.
        undo.beginUndo();
        ZrUndoRec *newest = undo.nextUndo();
        // Records come back newest first, so the second one belongs to item 0.
        ZrUndoRec *oldest = undo.nextUndo();
        QVERIFY(newest && oldest);
        oldest->undo();
        undo.endUndo();
        // The item returns at the end and not at its old index 0. Item 2 stays in the removed
        // container, where the destructor frees it.
        QCOMPARE(list.names(), QList<int>({1, 3, 0}));
        QCOMPARE(list.items.last(), first);
        QCOMPARE(list.removed.size(), 1);
    }
};

ZR_TEST_MAIN(TestZrGraphOverlay)
#include "tst_zrgraphoverlay.moc"
