/*
 * Checks the commands a page runs on its selection: grouping, painting order, mirroring,
 * properties, page copies and the attachment query. Most tests put lines straight into the page,
 * run one command, and compare the figure lists, the point positions and the number of undo
 * groups, then go through undo and redo. Two views of a point matter throughout: its stored
 * position, which inside a group is in per-mille of the group's frame, and its mapped position on
 * the page. Commands may change the first but, unless they are meant to move figures, must leave
 * the second where it was.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawUndo.h"
#include "ZrDrawingTestState.h"
#include "ZrEditData.h"
#include "ZrFigGroup.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"
#include "ZrTestPlacementFigures.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoGroup.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
/// A page line whose property dialog and graph tools are scripted.
class ScriptedLine : public ZrTestPageLine
{
public:
    // Builds the object itself, because the base class's from() would make a plain test line
    // without the overrides below. The figure is registered before it is placed.
    static ScriptedLine *from(ZrVector a, ZrVector b)
    {
        auto *figure = new ScriptedLine;
        gFigureRegistry.registerFigure(figure);
        figure->place(a, b);
        return figure;
    }
    // Acts like a dialog in which the user picked a green pen. The page has to take its undo
    // snapshot before this call, or undo would restore green.
    int showProperties(ZrUndoList *, QPoint, QPoint) override
    {
        ++shown;
        style->pen.pen.setColor(Qt::green);
        return answer;
    }
    bool handlesGraphTool(int) const override { return graphs; }
    // Notes what the page sent, so a test can check the button and the tool number.
    bool graphDoubleClick(
        QMouseEvent *event, ZrUndoList *, int tool, ZrAnnotation *, double) override
    {
        graphButton = event->button();
        graphToolSeen = tool;
        return true;
    }

    int shown = 0;
    // The dialog's result as handed to the page. It stays 0 in these tests; DialogGroup covers the
    // answer that ungroups.
    int answer = 0;
    bool graphs = false;
    Qt::MouseButton graphButton = Qt::NoButton;
    // -1 stands for no call yet, so the tool number 4 used below cannot be mistaken for the start
    // value.
    int graphToolSeen = -1;
};

/// A group whose property dialog asks to be ungrouped, as the tree
/// diagram's does.
class DialogGroup : public ZrFigGroup
{
public:
    int showProperties(ZrUndoList *, QPoint, QPoint) override { return 62; }
};

/// The lines put on the page, which then settles them as it settles a
/// figure it adds.
void addLines(ZrDrawWidget &page, const QVector<ZrFigure *> &lines, bool select = true)
{
    // No undo step is made here, so a fresh page still counts 0 undo groups when the command under
    // test begins.
    for (ZrFigure *line : lines) {
        page.figures.append(line);
        if (select)
            page.selection.append(line);
    }
    page.rebuildSnapCaches();
}

// The tolerance is needed because turning page positions into per-mille of a frame and back is not
// exact in floating point.
bool near(ZrVector a, ZrVector b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

// Positions as they appear on the page, with the group's frame applied, so a list taken before
// grouping can be compared with one taken afterwards.
QVector<ZrVector> pagePositions(ZrFigure *figure)
{
    QVector<ZrVector> list;
    for (int i = 0; i < figure->points.count(); ++i)
        list.append(figure->points.mappedPoint(i));
    return list;
}

/// The stored positions, to the last bit.
QVector<QPair<double, double>> storedPositions(ZrFigure *figure)
{
    // Read without the frame: for a figure in a group these are per-mille values, not page units.
    // Use them to prove an exact restore, and pagePositions() to prove that nothing moved.
    QVector<QPair<double, double>> list;
    for (int i = 0; i < figure->points.count(); ++i)
        list.append({figure->points.at(i)->position.x, figure->points.at(i)->position.y});
    return list;
}

// The sizes are compared first, because the loop indexes both lists by the length of the first.
bool allNear(const QVector<ZrVector> &a, const QVector<ZrVector> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a.at(i), b.at(i)))
            return false;
    return true;
}

// The kinds of the newest undo group's records, oldest first (the group
// counts as undone afterwards; the records are not applied).
QStringList newestRecords(ZrDrawWidget &page)
{
    QStringList names;
    ZrUndoList *list = page.undoList();
    list->beginUndo();
    // nextUndo() hands out the newest record first and ends the loop with null, so prepending puts
    // the names in the order they were pushed.
    while (ZrUndoRec *record = list->nextUndo()) {
        if (dynamic_cast<ZrUndoGroup *>(record))
            names.prepend(QStringLiteral("group"));
        else if (dynamic_cast<ZrUndoUngroup *>(record))
            names.prepend(QStringLiteral("ungroup"));
        else if (dynamic_cast<ZrUndoFigReflect *>(record))
            names.prepend(QStringLiteral("reflect"));
        else if (dynamic_cast<ZrUndoEdit<ZrFigureVector> *>(record))
            names.prepend(QStringLiteral("order"));
        else if (dynamic_cast<ZrUndoFigureStates *>(record))
            names.prepend(QStringLiteral("states"));
        else
            names.prepend(QStringLiteral("other"));
    }
    // The list has moved back one group while the page still shows the command's result. Call this
    // as the last step on a page, since a later undo or redo would start from a state that does
    // not match.
    list->endUndo();
    return names;
}

// 0 on a fresh page and one more for each recorded command. A test that compares it before and
// after a call sees whether the call left an undo step.
int undoGroups(ZrDrawWidget &page)
{
    return page.undoList()->currentGroup();
}
} // namespace

/// The page's commands on the selection: group and ungroup with their
/// undo, the painting order, the mirror lines, the property command, page
/// copies and the attachment query.
class TestZrDrawWidgetCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        // Registered anew for each test, after the reset, so that the figures a test builds find
        // their types.
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void commandsPushTheirRecords_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("records");
        // A command that moves points ends in the states it leaves.
        QTest::newRow("group") << "group" << QStringList {"group", "states"};
        QTest::newRow("ungroup") << "ungroup" << QStringList {"ungroup", "states"};
        // Changing the painting order moves no point, so no states record follows.
        QTest::newRow("front") << "front" << QStringList {"order"};
        // One reflect record for each of the two lines, then a single states record for the whole
        // command.
        QTest::newRow("reflect") << "reflect" << QStringList {"reflect", "reflect", "states"};
    }

    void commandsPushTheirRecords()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, records);
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 100));
        auto *b = ZrTestPageLine::from(ZrVector(0, 100), ZrVector(100, 0));
        addLines(page, {a, b});
        // Ungrouping needs a group first. The two calls make separate undo groups, and
        // newestRecords() looks at the second alone.
        if (command == QLatin1String("ungroup")) {
            page.group();
            page.unGroup();
        } else if (command == QLatin1String("group")) {
            page.group();
        } else if (command == QLatin1String("front")) {
            page.layoutFront();
        } else {
            page.reflectVertical();
        }
        QCOMPARE(newestRecords(page), records);
    }

    void groupsAndUndoes()
    {
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(1000, 1000), ZrVector(3000, 1000));
        auto *b = ZrTestPageLine::from(ZrVector(1000, 2000), ZrVector(3000, 5000));
        auto *c = ZrTestPageLine::from(ZrVector(2000, 1000), ZrVector(2000, 5000));
        ZrTestPageLine *outside = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 10));
        // Added before the others and not selected, so it must stay below the new group and out of
        // it.
        page.figures.append(outside);
        addLines(page, {a, b, c});
        // The page must not go on hovering over a figure that has moved into a group, so grouping
        // has to clear this pointer.
        page.hoverFigure = b;
        const QVector<ZrVector> before = pagePositions(b);

        page.group();
        QCOMPARE(page.figures.items.size(), 2);
        auto *group = dynamic_cast<ZrFigGroup *>(page.figures.items.last());
        QVERIFY(group);
        QCOMPARE(group->typeCode, int(FigureGroup));
        QCOMPARE(group->children, (QVector<ZrFigure *> {a, b, c}));
        QCOMPARE(page.selection.items, QVector<ZrFigure *> {group});
        QCOMPARE(page.hoverFigure, nullptr);
        QCOMPARE(group->points.at(0)->position, ZrVector(1000, 1000));
        // The lines reach to (3000, 5000), but the frame's far corner is (2999, 4999): QRect
        // counts its right and bottom edges as inside, so right() is left + width - 1, here 1000 +
        // 2000 - 1.
        QCOMPARE(group->points.at(2)->position, ZrVector(2999, 4999));
        // The stored points have become per-mille of the frame; on the page the line has not
        // moved.
        QVERIFY(allNear(pagePositions(b), before));
        QCOMPARE(undoGroups(page), 1);

        page.undo();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {outside, a, b, c}));
        // The undone group is kept in the removed list and not dropped, so redo can put the same
        // object back.
        QCOMPARE(page.figures.removed, QVector<ZrFigure *> {group});
        QCOMPARE(b->groupDepth, quint8(0));
        QVERIFY(allNear(pagePositions(b), before));
        // Outside a group a figure has no frame, and its stored positions are page units again.
        QVERIFY(b->points.frame.isNull());

        page.redo();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {outside, group}));
        QVERIFY(page.figures.removed.isEmpty());
        // Redo has to raise the depth of each child again, not just swap the entries in the figure
        // list.
        for (ZrFigure *child : {a, b, c})
            QCOMPARE(child->groupDepth, quint8(1));
        QVERIFY(allNear(pagePositions(b), before));
    }

    // Found by random page edits: the frame was the selection clipped to
    // the page, empty for figures above or left of it, and the children's
    // per-mille places grew a thousandfold past what a document can hold.
    void groupsFiguresWhereverTheyLie_data()
    {
        QTest::addColumn<QVector<ZrVector>>("ends");
        QTest::addColumn<QRect>("frame");
        // The lines cover x 1000 to 4000 and y -7000 to -1000. With QRect's inclusive edges the
        // expected far corner is (3999, -1001).
        QTest::newRow("above the page") << QVector<ZrVector> {ZrVector(1000, -7000),
            ZrVector(3000, -3000), ZrVector(2000, -2000), ZrVector(4000, -1000)}
                                        << QRect(QPoint(1000, -7000), QPoint(3999, -1001));
        // This one crosses the page's top edge: y runs from -7000 to 1000, and the frame must keep
        // the part above 0.
        QTest::newRow("partly above the page") << QVector<ZrVector> {ZrVector(1000, -7000),
            ZrVector(3000, -3000), ZrVector(2000, -2000), ZrVector(4000, 1000)}
                                               << QRect(QPoint(1000, -7000), QPoint(3999, 999));
        QTest::newRow("left of the page") << QVector<ZrVector> {ZrVector(-9000, 5000),
            ZrVector(-4000, 6000), ZrVector(-8000, 7000), ZrVector(-5000, 9000)}
                                          << QRect(QPoint(-9000, 5000), QPoint(-4001, 8999));
        QTest::newRow("31,000 above the page") << QVector<ZrVector> {ZrVector(1000, -33000),
            ZrVector(3000, -31000), ZrVector(2000, -32000), ZrVector(4000, -31500)}
                                               << QRect(QPoint(1000, -33000), QPoint(3999, -31001));
    }
    void groupsFiguresWhereverTheyLie()
    {
        QFETCH(QVector<ZrVector>, ends);
        QFETCH(QRect, frame);
        ZrDrawWidget page;
        ZrFigure *a = ZrTestPageLine::from(ends.at(0), ends.at(1));
        ZrFigure *b = ZrTestPageLine::from(ends.at(2), ends.at(3));
        addLines(page, {a, b});

        page.group();
        auto *group = dynamic_cast<ZrFigGroup *>(page.figures.items.last());
        QVERIFY(group);
        // A group's points run round the frame: top left, top right, bottom right, bottom left.
        const ZrVector corners[]
            = {ZrVector(frame.left(), frame.top()), ZrVector(frame.right(), frame.top()),
                ZrVector(frame.right(), frame.bottom()), ZrVector(frame.left(), frame.bottom())};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(group->points.at(i)->position, corners[i]);
        for (ZrFigure *child : {a, b})
            for (int i = 0; i < 2; ++i) {
                // The upper limit is 1001 and not 1000 because the frame ends one unit before the
                // farthest point. In the first row x = 4000 lies 3000 units into a frame 2999
                // wide, which gives about 1000.33.
                const ZrVector permille = child->points.at(i)->position;
                QVERIFY2(
                    permille.x >= 0 && permille.x <= 1001 && permille.y >= 0 && permille.y <= 1001,
                    qPrintable(QStringLiteral("(%1, %2)").arg(permille.x).arg(permille.y)));
            }
        QVERIFY(allNear(pagePositions(a), {ends.at(0), ends.at(1)}));
        QVERIFY(allNear(pagePositions(b), {ends.at(2), ends.at(3)}));

        // Taking the group apart again must bring the ends back to the page positions they started
        // from, off the page as well.
        page.unGroup();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {a, b}));
        QVERIFY(allNear(pagePositions(a), {ends.at(0), ends.at(1)}));
        QVERIFY(allNear(pagePositions(b), {ends.at(2), ends.at(3)}));
    }

    // Found by the random undo test: undo gave the figures back on top.
    void undoingGroupAndUngroupKeepsThePaintingOrder()
    {
        ZrDrawWidget page;
        QVector<ZrFigure *> lines;
        for (int i = 0; i < 5; ++i)
            lines.append(ZrTestPageLine::from(
                ZrVector(1000, 1000 + 500 * i), ZrVector(3000, 1200 + 500 * i)));
        addLines(page, lines, false);
        // Selected out of painting order on purpose: the group lists its children as 3, 1, and
        // ungrouping below brings them out in that order.
        page.selection.append(lines.at(3));
        page.selection.append(lines.at(1));
        page.group();
        ZrFigure *group = page.figures.items.last();
        // The group goes on top of the remaining lines, whatever places its children had before.
        const QVector<ZrFigure *> grouped {lines.at(0), lines.at(2), lines.at(4), group};
        QCOMPARE(page.figures.items, grouped);
        page.undo();
        QCOMPARE(page.figures.items, lines);
        page.redo();
        QCOMPARE(page.figures.items, grouped);

        // layoutBackward() and unGroup() work on the selection, so the group has to be the one
        // figure in it.
        page.clearSelection();
        page.selection.append(group);
        page.layoutBackward();
        const QVector<ZrFigure *> ordered {lines.at(0), lines.at(2), group, lines.at(4)};
        QCOMPARE(page.figures.items, ordered);
        page.unGroup();
        // The children come out on top of everything in the group's order, not at the place the
        // group held.
        const QVector<ZrFigure *> ungrouped {
            lines.at(0), lines.at(2), lines.at(4), lines.at(3), lines.at(1)};
        QCOMPARE(page.figures.items, ungrouped);
        page.undo();
        QCOMPARE(page.figures.items, ordered);
        page.redo();
        QCOMPARE(page.figures.items, ungrouped);
    }

    // Found by the random undo test: the frame conversion is not exact, and
    // a group's own snapshot does not hold its children's styles.
    void undoGivesGroupedFiguresBackExactly()
    {
        ZrDrawWidget page;
        // Fractional coordinates, so that converting to the frame and back would leave a rounding
        // difference that an exact comparison finds.
        auto *a = ZrTestPageLine::from(ZrVector(1000.1, 1000.3), ZrVector(2999.7, 1777.7));
        auto *b = ZrTestPageLine::from(ZrVector(1234.567, 2000.9), ZrVector(2890.123, 4999.1));
        addLines(page, {a, b});
        const auto before = storedPositions(b);
        // Set before grouping; the last check expects this colour again once the change made
        // through the group is undone.
        a->setLineColor(QColor(1, 2, 3));
        page.group();
        ZrFigure *group = page.figures.items.last();
        page.undo();
        QCOMPARE(storedPositions(b), before);

        page.redo();
        page.clearSelection();
        page.selection.append(group);
        // Per-mille values this time. Undoing the ungroup must restore them as they were and not
        // work them out again from the page positions.
        const auto grouped = storedPositions(b);
        page.unGroup();
        page.undo();
        QCOMPARE(storedPositions(b), grouped);

        page.clearSelection();
        page.selection.append(group);
        gCurrentLineColor = QColor(200, 0, 0);
        // Applies the current line colour to the selected group, which passes it on to its
        // children.
        page.applyLineColor();
        QCOMPARE(a->style->pen.pen.color(), QColor(200, 0, 0));
        page.undo();
        QCOMPARE(a->style->pen.pen.color(), QColor(1, 2, 3));
    }

    void ungroupsTurnedAndMirroredGroupsInPlace_data()
    {
        QTest::addColumn<QVector<ZrVector>>("corners");
        QTest::newRow("upright") << QVector<ZrVector> {
            ZrVector(1000, 1000), ZrVector(3000, 1000), ZrVector(3000, 2000), ZrVector(1000, 2000)};
        // The corners are listed in the frame's own order. Here the first lies top right and the
        // second below it, so the 2000 by 1000 frame stands on its short side. In the mirrored row
        // left and right are swapped, which reverses the order of the corners.
        QTest::newRow("quarter turn") << QVector<ZrVector> {
            ZrVector(3000, 1000), ZrVector(3000, 3000), ZrVector(2000, 3000), ZrVector(2000, 1000)};
        QTest::newRow("mirrored") << QVector<ZrVector> {
            ZrVector(3000, 1000), ZrVector(1000, 1000), ZrVector(1000, 2000), ZrVector(3000, 2000)};
        // The frame turns by 0.5 radians about its first corner. The long side runs along (c, s)
        // and the short one along (-s, c), so the second corner lands near (2755, 1959).
        const double c = std::cos(0.5);
        const double s = std::sin(0.5);
        QTest::newRow("turned") << QVector<ZrVector> {ZrVector(1000, 1000),
            ZrVector(1000 + 2000 * c, 1000 + 2000 * s),
            ZrVector(1000 + 2000 * c - 1000 * s, 1000 + 2000 * s + 1000 * c),
            ZrVector(1000 - 1000 * s, 1000 + 1000 * c)};
    }

    void ungroupsTurnedAndMirroredGroupsInPlace()
    {
        QFETCH(QVector<ZrVector>, corners);
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(1000, 1000), ZrVector(3000, 2000));
        auto *b = ZrTestPageLine::from(ZrVector(1500, 1200), ZrVector(2500, 1800));
        addLines(page, {a, b});
        page.group();
        ZrFigure *group = page.selection.items.first();
        // Turn or mirror the frame as a rotation or reflection does, with
        // its record.
        const QVector<ZrVector> before = ZrUndoFigModifyCP::positionsOf(group);
        const GADAttractedPoint firstBefore = ZrUndoFigModifyCP::candidateOf(group, 0);
        for (int i = 0; i < 4; ++i)
            group->points.editPoint(i)->position = corners.at(i);
        // The corners were written directly, so the group has to be marked and recomputed before
        // its children's mapped positions follow the new frame.
        group->needsUpdate = true;
        group->recompute();
        auto *turn = new ZrUndoFigModifyCP(0, ZrUndoFigModifyCP::candidateOf(group, 0), firstBefore,
            group, corners.at(0), before.at(0));
        turn->oldPositions = before;
        turn->newPositions = ZrUndoFigModifyCP::positionsOf(group);
        // The record is pushed inside an opened group, which makes the turn one undo step of its
        // own, between grouping and ungrouping.
        page.undoList()->beginGroup();
        page.undoList()->push(turn);
        page.undoList()->endGroup();
        page.rebuildSnapCaches();
        const QVector<ZrVector> expected = pagePositions(b);

        page.unGroup();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {a, b}));
        QCOMPARE(page.selection.items, (QVector<ZrFigure *> {a, b}));
        // The children are back on the page without a frame, so the turn now has to be part of
        // their stored positions.
        QVERIFY(b->points.frame.isNull());
        QVERIFY(allNear(pagePositions(b), expected));

        page.undo();
        QCOMPARE(page.figures.items, QVector<ZrFigure *> {group});
        QCOMPARE(b->groupDepth, quint8(1));
        QVERIFY2(allNear(pagePositions(b), expected),
            qPrintable(QStringLiteral("%1 %2")
                           .arg(pagePositions(b).at(0).x)
                           .arg(pagePositions(b).at(0).y)));
        // A further recompute must change nothing, which shows that the frames restored by undo
        // agree with the group's corners.
        group->recompute();
        QVERIFY(allNear(pagePositions(b), expected));

        page.redo();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {a, b}));
        QVERIFY(allNear(pagePositions(b), expected));
    }

    void ungroupingFollowsTheGroupsCorners()
    {
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(1000, 1000), ZrVector(3000, 2000));
        addLines(page, {a});
        const QVector<ZrVector> before = pagePositions(a);
        page.group();
        ZrFigure *group = page.selection.items.first();
        // A snapshot's undo puts the corners back but not the children's
        // frames, as a rotation's undo does.
        std::unique_ptr<ZrUndoRec> snapshot = group->newUndoEdit();
        // A quarter turn of the 2000 by 1000 frame about its first corner, which stays at (1000,
        // 1000): the second corner goes 2000 down and the fourth 1000 to the left.
        group->points.editPoint(1)->position = ZrVector(1000, 3000);
        group->points.editPoint(2)->position = ZrVector(0, 3000);
        group->points.editPoint(3)->position = ZrVector(0, 1000);
        group->needsUpdate = true;
        group->recompute();
        // The corners are upright again while the children may still carry the turned frame.
        // Undoing the group must therefore bring the line back to its first place in spite of
        // that.
        snapshot->undo();
        page.undo();
        QCOMPARE(page.figures.items, QVector<ZrFigure *> {a});
        QVERIFY(allNear(pagePositions(a), before));
    }

    void ungroupNeedsOneGroup_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("nothing") << 0;
        QTest::newRow("a line") << 1;
        QTest::newRow("a group and a line") << 2;
    }

    void ungroupNeedsOneGroup()
    {
        QFETCH(int, selected);
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 100));
        auto *b = ZrTestPageLine::from(ZrVector(0, 100), ZrVector(100, 0));
        addLines(page, {a, b});
        page.group();
        ZrFigure *group = page.selection.items.first();
        auto *line = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(5, 5));
        page.figures.append(line);
        page.clearSelection();
        if (selected == 1)
            page.selection.append(line);
        // The group comes first in the selection, but two selected figures are still one too many.
        if (selected == 2)
            page.selection.items = {group, line};
        // Read after group() has made its own step, so an unGroup() that does nothing must leave
        // the count as it is, without an empty undo group.
        const int groups = undoGroups(page);
        page.unGroup();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {group, line}));
        QCOMPARE(undoGroups(page), groups);
    }

    // With nothing selected, group() still makes a group without children, selects it and records
    // one step.
    void groupsAnEmptySelection()
    {
        ZrDrawWidget page;
        page.group();
        QCOMPARE(page.figures.items.size(), 1);
        auto *group = dynamic_cast<ZrFigGroup *>(page.figures.items.first());
        QVERIFY(group && group->children.isEmpty());
        QCOMPARE(page.selection.items, QVector<ZrFigure *> {group});
        QCOMPARE(undoGroups(page), 1);
    }

    void editsTheSelectedFiguresProperties()
    {
        ZrDrawWidget page;
        ScriptedLine *line = ScriptedLine::from(ZrVector(0, 0), ZrVector(100, 0));
        addLines(page, {line});
        page.editFigureProperties();
        QCOMPARE(line->shown, 1);
        // The flag is down again once the dialog has closed.
        QVERIFY(!page.editingProperties);
        QCOMPARE(undoGroups(page), 1);
        // The snapshot was taken before the dialog changed the figure.
        page.undo();
        // The dialog turned the pen green; black is the colour from before the call.
        QCOMPARE(line->style->pen.pen.color(), QColor(Qt::black));

        // A graph tool the figure handles gets a right-button release.
        line->graphs = true;
        page.graphTool = 4;
        page.editFigureProperties();
        // Still 1: the graph tool was served in place of the property dialog, which did not open a
        // second time.
        QCOMPARE(line->shown, 1);
        QCOMPARE(line->graphButton, Qt::RightButton);
        QCOMPARE(line->graphToolSeen, 4);
    }

    void propertiesOfAMarkedPointGiveTheLastName()
    {
        // Must come before create(), which looks up the marked point's type.
        registerTestPlacementFigures();
        ZrDrawWidget page;
        auto *marked = static_cast<ZrTestMarkedPoint *>(gFigureRegistry.create(ToolMarkedPoint, 0));
        marked->label = QStringLiteral("P");
        addLines(page, {marked});
        page.editFigureProperties();
        // The page takes over the label found on the figure once its properties have been edited.
        QCOMPARE(page.lastPointName, QStringLiteral("P"));
    }

    void propertiesAnswerUngroups()
    {
        // Replaces the constructor registered for groups, so the group() call below makes a
        // DialogGroup whose dialog answers 62.
        GADFactory::Entry entry;
        entry.construct = [] { return std::make_unique<DialogGroup>(); };
        entry.storedCode = FigureGroup;
        GADFactory::registerType(FigureGroup, entry);
        ZrDrawWidget page;
        auto *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 100));
        auto *b = ZrTestPageLine::from(ZrVector(0, 100), ZrVector(100, 0));
        addLines(page, {a, b});
        page.group();
        page.editFigureProperties();
        // The answer had the same effect as calling unGroup(): both lines are on the page again
        // and selected.
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {a, b}));
        QCOMPARE(page.selection.items, (QVector<ZrFigure *> {a, b}));
        // The group and the ungroup: the dialog changed nothing, so its
        // snapshot is no step.
        QCOMPARE(undoGroups(page), 2);
    }

    // The expected opening is -1 where a compass tool loses its stored value and 700 where another
    // tool leaves it alone.
    void propertiesWithoutOneFigureForgetTheCompass_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("dragMode");
        QTest::addColumn<int>("opening");
        QTest::newRow("compass circle, nothing selected") << 12 << 0 << 5 << -1;
        QTest::newRow("compass arc, two selected") << 47 << 2 << 5 << -1;
        // One figure is selected, yet the drag mode keeps its dialog from opening, so this case
        // counts as having no figure to edit.
        QTest::newRow("compass arc, point dragged") << 47 << 1 << 2 << -1;
        QTest::newRow("line tool, nothing selected") << 1 << 0 << 5 << 700;
    }

    void propertiesWithoutOneFigureForgetTheCompass()
    {
        QFETCH(int, tool);
        QFETCH(int, selected);
        QFETCH(int, dragMode);
        QFETCH(int, opening);
        ZrDrawWidget page;
        ScriptedLine *a = ScriptedLine::from(ZrVector(0, 0), ZrVector(1, 1));
        ScriptedLine *b = ScriptedLine::from(ZrVector(0, 0), ZrVector(1, 1));
        page.tool = tool;
        page.compassOpening = 700;
        page.dragMode = dragMode;
        // The figures go into the selection alone, which is the list the command looks at.
        for (int i = 0; i < selected; ++i)
            page.selection.append(i == 0 ? a : b);
        page.editFigureProperties();
        QCOMPARE(page.compassOpening, opening);
        // No dialog was opened on either line, and no undo group was left behind.
        QCOMPARE(a->shown + b->shown, 0);
        QCOMPARE(undoGroups(page), 0);
    }

    void copiesAPage()
    {
        ZrDrawWidget source;
        auto *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 0));
        auto *b = ZrTestPageLine::from(ZrVector(500, 0), ZrVector(500, 1000));
        ZrAttachment onA;
        onA.kind = ZrAttachmentKind::OnFigure;
        onA.firstFigureId = a->id;
        onA.dependentFigureId = b->id;
        onA.dependentPoint = 0;
        // b's first point is attached to a. The copied page must have the same link between the
        // copies, with their own ids.
        b->points.setAttachment(0, onA);
        addLines(source, {a, b}, false);
        source.grid.size = 700;
        source.grid.visible = false;

        ZrDrawWidget page;
        page.tool = ToolLine;
        // A leftover selection and a drawing tool, both of which copyPage() has to clear.
        page.selection.append(ZrTestPageLine::from(ZrVector(), ZrVector(1, 1)));
        QSignalSpy tools(&page, &ZrDrawWidget::toolChanged);
        page.copyPage(&source);
        QCOMPARE(page.figures.items.size(), 2);
        ZrFigure *copyA = page.figures.items.at(0);
        ZrFigure *copyB = page.figures.items.at(1);
        QVERIFY(copyA != a && copyB != b);
        // The copies refer to the receiving page's constants and not to those of the source.
        QCOMPARE(copyA->constantSet.data(), &page.constants);
        QCOMPARE(copyB->points.at(0)->attachment().firstFigureId, copyA->id);
        // The reverse link is made as well, so moving the copied a can find the copy that depends
        // on it.
        QCOMPARE(copyA->dependents.size(), 1);
        QCOMPARE(copyA->dependents.at(0).dependentFigureId, copyB->id);
        QCOMPARE(page.grid.size, 700);
        QVERIFY(!page.grid.visible);
        QCOMPARE(page.tool, int(ToolSelect));
        QVERIFY(page.selection.items.isEmpty());
        // The change back to the select tool is announced exactly once.
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.at(0).at(0).value<ZrDrawTool>(), ToolSelect);
    }

    void selectionHasAttachments_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("expected");
        QTest::newRow("attached, selected") << int(ZrAttachmentKind::OnFigure) << true << true;
        QTest::newRow("attached, not selected")
            << int(ZrAttachmentKind::OnFigure) << false << false;
        // A record may exist and still mean no attachment: kind None counts the same as having no
        // record, which the next row tests with -1.
        QTest::newRow("record of kind 0") << int(ZrAttachmentKind::None) << true << false;
        QTest::newRow("no record") << -1 << true << false;
    }

    void selectionHasAttachments()
    {
        QFETCH(int, kind);
        QFETCH(bool, selected);
        QFETCH(bool, expected);
        ZrDrawWidget page;
        auto *free = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 0));
        auto *line = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 1000));
        if (kind >= 0) {
            ZrAttachment record;
            record.kind = kind;
            record.firstFigureId = free->id;
            // Placed on the second point, so a check that looked at a figure's first point alone
            // would miss it.
            line->points.points[1].ensureAttachment() = record;
        }
        page.figures.append(free);
        page.figures.append(line);
        // The target of the attachment is selected in every row. Being attached to does not count;
        // the dependent figure itself has to be selected.
        page.selection.append(free);
        if (selected)
            page.selection.append(line);
        QCOMPARE(page.selectionHasAttachments(), expected);
    }

    void arrangesThePaintingOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("back keeps the selection order")
            << "back" << QVector<int> {3, 1} << QVector<int> {3, 1, 0, 2, 4};
        QTest::newRow("front puts the first selected on top")
            << "front" << QVector<int> {1, 3} << QVector<int> {0, 2, 4, 3, 1};
        // Each selected figure drops one place: 2 passes 1, and 4 passes 3.
        QTest::newRow("backward") << "backward" << QVector<int> {2, 4}
                                  << QVector<int> {0, 2, 1, 4, 3};
        // Two neighbours move up together past 2. Figure 1 has to go first, giving 0, 2, 1, 3, 4,
        // and then 0 follows; the other way round they would merely swap with each other.
        QTest::newRow("forward") << "forward" << QVector<int> {0, 1}
                                 << QVector<int> {2, 0, 1, 3, 4};
        // At the end of the list nothing can move, but the test still expects an undo group, as it
        // does whenever something is selected.
        QTest::newRow("forward at the top")
            << "forward" << QVector<int> {4} << QVector<int> {0, 1, 2, 3, 4};
        QTest::newRow("backward at the bottom")
            << "backward" << QVector<int> {0} << QVector<int> {0, 1, 2, 3, 4};
        QTest::newRow("nothing selected")
            << "front" << QVector<int> {} << QVector<int> {0, 1, 2, 3, 4};
    }

    void arrangesThePaintingOrder()
    {
        QFETCH(QString, command);
        QFETCH(QVector<int>, selected);
        QFETCH(QVector<int>, expected);
        ZrDrawWidget page;
        QVector<ZrFigure *> lines;
        for (int i = 0; i < 5; ++i)
            lines.append(ZrTestPageLine::from(ZrVector(i, 0), ZrVector(i, 100)));
        addLines(page, lines, false);
        ZrFigure *removed = ZrTestPageLine::from(ZrVector(), ZrVector(1, 1));
        // An entry in the removed list from earlier work, used below to see that undo restores
        // this list too.
        page.figures.removed.append(removed);
        for (int index : selected)
            page.selection.append(lines.at(index));
        // The command names in the rows must match these keys, because value() gives a null member
        // pointer for an unknown name.
        const QHash<QString, void (ZrDrawWidget::*)()> commands = {
            {"back", &ZrDrawWidget::layoutBack}, {"front", &ZrDrawWidget::layoutFront},
            {"backward", &ZrDrawWidget::layoutBackward}, {"forward", &ZrDrawWidget::layoutForward}};
        (page.*commands.value(command))();
        QVector<ZrFigure *> order;
        for (int index : expected)
            order.append(lines.at(index));
        QCOMPARE(page.figures.items, order);
        QCOMPARE(undoGroups(page), selected.isEmpty() ? 0 : 1);
        if (selected.isEmpty())
            return;
        // Emptied by hand, so that the figure found there after undo() can only come from the
        // record. Redo leaves the list empty again.
        page.figures.removed.clear();
        page.undo();
        QCOMPARE(page.figures.items, lines);
        QCOMPARE(page.figures.removed, QVector<ZrFigure *> {removed});
        page.redo();
        QCOMPARE(page.figures.items, order);
        QVERIFY(page.figures.removed.isEmpty());
    }

    void reflectsInFourMirrorLines_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<ZrVector>("a");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("expectedA");
        QTest::addColumn<ZrVector>("expectedB");
        // The line's bounds have their centre at (2000, 1500), and each mirror passes through it.
        // The vertical one maps x to 4000 - x, the horizontal one y to 3000 - y.
        const ZrVector a(1000, 1000);
        const ZrVector b(3000, 2000);
        QTest::newRow("vertical") << "vertical" << a << b << ZrVector(3000, 1000)
                                  << ZrVector(1000, 2000);
        QTest::newRow("horizontal")
            << "horizontal" << a << b << ZrVector(1000, 2000) << ZrVector(3000, 1000);
        // The oblique mirrors swap the offsets from the centre. Point a lies at (-1000, -500) from
        // it: "up" swaps and negates to (500, 1000), giving (2500, 2500), and "down" just swaps to
        // (-500, -1000), giving (1500, 500).
        QTest::newRow("oblique up")
            << "up" << a << b << ZrVector(2500, 2500) << ZrVector(1500, 500);
        QTest::newRow("oblique down")
            << "down" << a << b << ZrVector(1500, 500) << ZrVector(2500, 2500);
        QTest::newRow("a flat line onto itself, reversed")
            << "vertical" << a << ZrVector(3000, 1000) << ZrVector(3000, 1000) << a;
        // Bounds without height still have a centre, (2000, 1000), so the flat line turns upright
        // about it.
        QTest::newRow("a flat line obliquely")
            << "down" << a << ZrVector(3000, 1000) << ZrVector(2000, 0) << ZrVector(2000, 2000);
    }

    void reflectsInFourMirrorLines()
    {
        QFETCH(QString, command);
        QFETCH(ZrVector, a);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, expectedA);
        QFETCH(ZrVector, expectedB);
        ZrDrawWidget page;
        auto *line = ZrTestPageLine::from(a, b);
        auto *locked = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(5000, 5000));
        locked->style->locked = true;
        addLines(page, {line, locked});
        const QHash<QString, void (ZrDrawWidget::*)()> commands = {
            {"vertical", &ZrDrawWidget::reflectVertical},
            {"horizontal", &ZrDrawWidget::reflectHorizontal},
            {"up", &ZrDrawWidget::reflectObliqueUp}, {"down", &ZrDrawWidget::reflectObliqueDown}};
        // The mirror is taken from the line alone; the locked figure only
        // rides along in the selection.
        page.selection.items = {line};
        (page.*commands.value(command))();
        QVERIFY2(near(line->points.at(0)->position, expectedA),
            qPrintable(QStringLiteral("%1 %2")
                           .arg(line->points.at(0)->position.x)
                           .arg(line->points.at(0)->position.y)));
        QVERIFY(near(line->points.at(1)->position, expectedB));
        page.undo();
        QVERIFY(near(line->points.at(0)->position, a));
        QVERIFY(near(line->points.at(1)->position, b));

        // A locked figure keeps its place and gets no record.
        page.selection.items = {locked};
        // Taken after the undo above, so the comparison below shows whether mirroring a locked
        // figure alone leaves a step.
        const int groups = undoGroups(page);
        (page.*commands.value(command))();
        QCOMPARE(locked->points.at(1)->position, ZrVector(5000, 5000));
        QCOMPARE(undoGroups(page), groups);
    }
};

ZR_TEST_MAIN(TestZrDrawWidgetCommands)
#include "tst_zrdrawwidgetcommands.moc"
