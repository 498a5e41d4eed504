/*
 * Checks that page commands can be undone and redone, and which undo records they push. A typical
 * test puts lines on a page, runs a command or a mouse gesture, and compares points, attachments
 * and figure lists after undo and redo. Reading a group's record names moves the undo list's
 * position, so tests that go on to undo read them through newestGroupNames, which moves it back.
 * An attachment is checked from both sides: on the point that holds it and in the other figure's
 * dependents.
 */
#include "ZrDrawUndo.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEditData.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrPageGestures.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrUndoCreate.h"
#include "ZrUndoDelete.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {
// The first cast that fits gives the name. The casts need the exact template arguments, so a
// record over another figure or vector type falls through.
QString recordName(ZrUndoRec *record)
{
    if (dynamic_cast<ZrUndoCreate<ZrFigure, ZrFigureVector> *>(record))
        return QStringLiteral("create");
    if (dynamic_cast<ZrUndoDelete<ZrFigure, ZrFigureVector> *>(record))
        return QStringLiteral("delete");
    if (dynamic_cast<ZrUndoFigTranslate *>(record))
        return QStringLiteral("translate");
    if (dynamic_cast<ZrUndoFigModifyCP *>(record))
        return QStringLiteral("point");
    if (dynamic_cast<ZrUndoFigReflect *>(record))
        return QStringLiteral("reflect");
    if (dynamic_cast<ZrUndoEdit<ZrFigureVector> *>(record))
        return QStringLiteral("order");
    if (dynamic_cast<ZrUndoLinkAttachments *>(record))
        return QStringLiteral("relink");
    if (dynamic_cast<ZrUndoFigureStates *>(record))
        return QStringLiteral("states");
    // The name for whatever matched none of the casts above.
    return QStringLiteral("snapshot");
}

// The records of the newest group, oldest first. The list counts the group
// as undone afterwards; the records are not applied.
QStringList newestGroup(ZrUndoList *list)
{
    QStringList names;
    list->beginUndo();
    // The list hands out the newest record first, so prepending turns the order round.
    while (ZrUndoRec *record = list->nextUndo())
        names.prepend(recordName(record));
    list->endUndo();
    return names;
}

// A left-button drag at zoom 1 and scale 1 (page units are pixels).
void drag(ZrDrawWidget &page, QPoint from, QPoint to)
{
    ZrPageGestures(page).drag(from, to);
}

ZrVector pointOf(ZrFigure *figure, int index)
{
    return figure->points.at(index)->position;
}

// A two-point figure that notes whether Shift was held at each drag.
class ShiftNotingFigure : public ZrTestFigure
{
public:
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override
    {
        // Read at the moment of the call, so it shows the modifiers in force during a replay, not
        // those before or after it.
        shiftSeen.append(isShiftDown());
        ZrTestFigure::dragControlPoint(index, candidate, position, store, bySolver);
    }
    QVector<bool> shiftSeen;
};

// Looks at an attachment from the target's side: whether its dependents name this point of this
// figure.
bool hasDependentPoint(ZrFigure *target, int figureId, int point)
{
    for (const ZrAttachment &held : std::as_const(target->dependents)) {
        if (held.dependentFigureId == figureId && held.dependentPoint == point)
            return true;
    }
    return false;
}
} // namespace

/// The drawing's undo records and the records each page command pushes.
class TestZrDrawUndo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerShapeFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void figureVectorSnapshotSwapsBothLists()
    {
        ZrFigureVector vector;
        ZrFigure *a = gFigureRegistry.create(ToolLine, 0);
        ZrFigure *b = gFigureRegistry.create(ToolLine, 0);
        ZrFigure *c = gFigureRegistry.create(ToolLine, 0);
        vector.append(a);
        vector.append(b);
        vector.append(c);
        vector.moveToRemoved(c);
        // The record has to be made before the changes: it holds the vector as it is now, items
        // {a, b} and removed {c}.
        ZrUndoEdit<ZrFigureVector> record(&vector);
        // The three steps that follow leave items {b, c} and removed {a}, the state redo must
        // give.
        vector.items = {b, a};
        vector.restoreRemoved(c);
        vector.moveToRemoved(a);

        record.undo();
        QCOMPARE(vector.items, (QVector<ZrFigure *> {a, b}));
        QCOMPARE(vector.removed, (QVector<ZrFigure *> {c}));
        // The record was not told of the later state, so undo must have kept it on the way back.
        record.redo();
        QCOMPARE(vector.items, (QVector<ZrFigure *> {b, c}));
        QCOMPARE(vector.removed, (QVector<ZrFigure *> {a}));

        QString text;
        record.describe(text);
        // The vector's address is written as a decimal number.
        QCOMPARE(text, QStringLiteral("UndoEdit %1 \r\n").arg(reinterpret_cast<quintptr>(&vector)));
        ZrUndoEdit<ZrFigureVector> empty(nullptr);
        empty.undo(); // no vector: nothing to do, no crash
    }

    void moveUndoesByTheNegatedOffset()
    {
        ZrDrawWidget page;
        ZrFigure *first = addPageLine(page, ZrVector(1000, 1000), ZrVector(2000, 1000));
        ZrFigure *second = addPageLine(page, ZrVector(1000, 3000), ZrVector(2000, 4000));
        page.selection.append(first);
        page.selection.append(second);
        page.moveSelectionBy(ZrVector(250, -100));
        // Moving and recording are separate calls, so the offset given here must be the one just
        // applied.
        page.pushTranslateUndo(ZrVector(250, -100));

        page.undo();
        QCOMPARE(pointOf(first, 0), ZrVector(1000, 1000));
        QCOMPARE(pointOf(second, 1), ZrVector(2000, 4000));
        page.redo();
        // 1000 + 250 and 1000 - 100.
        QCOMPARE(pointOf(first, 0), ZrVector(1250, 900));
        QCOMPARE(pointOf(second, 1), ZrVector(2250, 3900));
        page.undo();
        QCOMPARE(pointOf(second, 0), ZrVector(1000, 3000));
    }

    void reflectionUndoesByReflectingAgain()
    {
        ZrDrawWidget page;
        ZrFigure *line = addPageLine(page, ZrVector(1000, 1000), ZrVector(3000, 2000));
        // The line y = x, so reflecting swaps the coordinates: (3000, 2000) becomes (2000, 3000).
        const GADLine mirror(ZrVector(0, 0), ZrVector(5000, 5000));
        line->reflect(mirror);
        // Made after the figure is reflected. It gets no old points, just the figure and the
        // mirror, as a reflection is its own inverse.
        ZrUndoFigReflect record(line, mirror);
        QCOMPARE(pointOf(line, 1), ZrVector(2000, 3000));
        record.undo();
        // A tolerance, since reflecting twice may leave a rounding error.
        QVERIFY(GADMath::norm(pointOf(line, 1) - ZrVector(3000, 2000)) < 1e-9);
        record.redo();
        QVERIFY(GADMath::norm(pointOf(line, 1) - ZrVector(2000, 3000)) < 1e-9);
        // A record without a figure must do nothing.
        ZrUndoFigReflect(nullptr, mirror).undo();
    }

    void attachedPointDraggedAwayComesBackAttached()
    {
        gadLevel = 0; // the release snaps to nothing: the point goes where it is dropped
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrFigure *base = addPageLine(page, ZrVector(1000, 1000), ZrVector(9000, 1000));
        ZrFigure *leg = attachedLeg(page, base);
        QVERIFY(hasDependentPoint(base, leg->id, 0));

        page.selection.append(leg);
        // Grab the handle off its centre: the old place is the point's own.
        drag(page, QPoint(9040, 1030), QPoint(15000, 8000));
        // The point lands exactly on the drop, although the press was 50 units off its centre (40
        // across, 30 down).
        QCOMPARE(pointOf(leg, 0), ZrVector(15000, 8000));
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        // The drag must end the attachment on both sides, or the base would still list a point
        // that has left it.
        QVERIFY(!hasDependentPoint(base, leg->id, 0));
        QCOMPARE(newestGroupNames(page),
            (QStringList {QStringLiteral("point"), QStringLiteral("states")}));

        page.undo();
        // The point's own old place, not the (9040, 1030) where the mouse went down.
        QCOMPARE(pointOf(leg, 0), ZrVector(9000, 1000));
        const ZrAttachment back = leg->points.at(0)->attachment();
        QCOMPARE(back.kind, qint32(ZrAttachmentKind::FeaturePoint));
        QCOMPARE(back.firstFigureId, qint32(base->id));
        QCOMPARE(back.selector, qint32(1));
        // The base's list has to come back as well as the point's attachment.
        QVERIFY(hasDependentPoint(base, leg->id, 0));

        page.redo();
        QCOMPARE(pointOf(leg, 0), ZrVector(15000, 8000));
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        QVERIFY(!hasDependentPoint(base, leg->id, 0));
    }

    void pointDroppedOnAnotherFigureAttachesAndUndoes()
    {
        // Unlike the tests at level 0, this one needs the dropped point to attach.
        gadLevel = 2;
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrFigure *base = addPageLine(page, ZrVector(1130, 1070), ZrVector(9130, 1070));
        ZrFigure *leg = addPageLine(page, ZrVector(4130, 6070), ZrVector(9130, 8070));
        page.selection.append(leg);
        ZrPageGestures gestures(page);
        gestures.press(QPoint(4130, 6070));
        gestures.move(QPoint(7000, 3000));
        // The last moves and the release come close to the base's end without hitting it: (9125,
        // 1072) is 5 and 2 units from (9130, 1070).
        gestures.move(QPoint(9120, 1075));
        gestures.move(QPoint(9125, 1072));
        gestures.release(QPoint(9125, 1072));
        // The point takes the exact place of the base's end, not that of the mouse.
        QCOMPARE(pointOf(leg, 0), ZrVector(9130, 1070));
        QCOMPARE(leg->points.at(0)->attachment().firstFigureId, qint32(base->id));
        QVERIFY(hasDependentPoint(base, leg->id, 0));

        page.undo();
        QCOMPARE(pointOf(leg, 0), ZrVector(4130, 6070));
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        QVERIFY(!hasDependentPoint(base, leg->id, 0));
        page.redo();
        QCOMPARE(pointOf(leg, 0), ZrVector(9130, 1070));
        QCOMPARE(leg->points.at(0)->attachment().firstFigureId, qint32(base->id));
        QVERIFY(hasDependentPoint(base, leg->id, 0));
        // The attached point follows its figure again.
        page.selection.clear();
        // With the base alone selected, the leg's point can move only through its attachment, by
        // the nudge's 25 units: 9130 to 9155.
        page.selection.append(base);
        page.nudgeRight(Qt::NoModifier);
        QCOMPARE(pointOf(leg, 0), ZrVector(9155, 1070));
    }

    void pointDragUndoRestoresTheFiguresOtherPoints()
    {
        gadLevel = 0;
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrFigure *base = addPageLine(page, ZrVector(1000, 1000), ZrVector(9000, 1000));
        ZrFigure *leg = attachedLine(page, base, ZrAttachmentKind::Perpendicular,
            ZrVector(5000, 3000), ZrVector(5000, 6000));
        // Read back instead of assumed, because recomputing may have put the attached end
        // elsewhere than the given (5000, 3000).
        const QVector<ZrVector> before = storedPoints(leg);
        page.selection.append(leg);
        ZrPageGestures gestures(page);
        // The leg's free end. Point 0 is the one attached to the base.
        gestures.press(QPoint(5000, 6000));
        gestures.move(QPoint(9000, 9000));
        gestures.move(QPoint(7000, 4000));
        gestures.release(QPoint(7000, 4000));
        const QVector<ZrVector> after = storedPoints(leg);
        QVERIFY(after.at(0) != before.at(0)); // the drag re-placed the held end too

        page.undo();
        // Compares both points: putting back the dragged one alone would not be enough, as the
        // attached end moved too.
        QCOMPARE(storedPoints(leg), before);
        page.redo();
        QCOMPARE(storedPoints(leg), after);
    }

    // Shift changes how a frame's corner follows the mouse: undo and redo
    // replay the drag under the modifiers it ended with, not the live ones.
    void pointDragReplaysUnderItsModifiers()
    {
        ShiftNotingFigure figure;
        figure.place(ZrVector(0, 0), ZrVector(1000, 0));
        // Set while the first record is made, which is when a record notes the modifiers.
        setKeyboardModifiers(Qt::ShiftModifier);
        ZrUndoFigModifyCP shifted(1, GADAttractedPoint(ZrVector(2000, 0)),
            GADAttractedPoint(ZrVector(1000, 0)), &figure, ZrVector(2000, 0), ZrVector(1000, 0));
        setKeyboardModifiers(Qt::NoModifier);
        ZrUndoFigModifyCP plain(1, GADAttractedPoint(ZrVector(3000, 0)),
            GADAttractedPoint(ZrVector(2000, 0)), &figure, ZrVector(3000, 0), ZrVector(2000, 0));

        // Run with no key held, yet the figure must see Shift during the drag.
        shifted.undo();
        // The replay must put the live modifiers back when it is done.
        QVERIFY(!isShiftDown());
        // The opposite case: Shift is held now, but the record was made without it.
        setKeyboardModifiers(Qt::ShiftModifier);
        plain.redo();
        QVERIFY(isShiftDown());
        // One entry for each replay: Shift for the first record, none for the second.
        QCOMPARE(figure.shiftSeen, QVector<bool>({true, false}));
        // The override is shared state, so it is dropped before other tests run.
        resetKeyboardModifiers();
    }

    void deletingAFigureAndUndoingGivesItsAttachedPointsBack()
    {
        ZrDrawWidget page;
        ZrFigure *base = addPageLine(page, ZrVector(1000, 1000), ZrVector(9000, 1000));
        ZrFigure *leg = attachedLeg(page, base);
        // The base goes, not the leg: the leg stays on the page and its point must be set free.
        page.selection.append(base);
        page.deleteSelection();
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        // Oldest first. The leg was not deleted but did change, so the group holds more than a
        // delete record.
        QCOMPARE(newestGroupNames(page),
            (QStringList {QStringLiteral("relink"), QStringLiteral("snapshot"),
                QStringLiteral("delete"), QStringLiteral("states")}));

        page.undo();
        QCOMPARE(page.figures.items.size(), 2);
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::FeaturePoint));
        // The base must be back on the page and also list the leg's point again.
        QVERIFY(hasDependentPoint(base, leg->id, 0));
        page.redo();
        QCOMPARE(page.figures.items, QVector<ZrFigure *> {leg});
        QCOMPARE(leg->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        // A second undo after the redo, to show that the link survives a full round.
        page.undo();
        page.selection.clear();
        page.selection.append(base);
        page.nudgeDown(Qt::ControlModifier); // the leg's point follows again
        // With Control the nudge is 100 units, so the base's end and the leg's point go from 1000
        // to 1100.
        QCOMPARE(pointOf(leg, 0), ZrVector(9000, 1100));
    }

    // Found by the random undo test: undo gave deleted figures back on top.
    void undoingADeletionKeepsThePaintingOrder()
    {
        ZrDrawWidget page;
        QVector<ZrFigure *> lines;
        for (int i = 0; i < 4; ++i) {
            ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
            // Four lines below one another, with y at 1000, 1500, 2000 and 2500.
            line->points.editPoint(0)->position = ZrVector(1000, 1000 + 500 * i);
            line->points.editPoint(1)->position = ZrVector(3000, 1000 + 500 * i);
            line->recompute();
            page.figures.append(line);
            lines.append(line);
        }
        // Selected against their order on the page, so putting them back in selection order would
        // show up as a wrong list.
        page.selection.append(lines.at(2));
        page.selection.append(lines.at(0));
        page.deleteSelection();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {lines.at(1), lines.at(3)}));
        page.undo();
        // Compares the whole list, so a figure that comes back at another place fails.
        QCOMPARE(page.figures.items, lines);
        page.redo();
        QCOMPARE(page.figures.items, (QVector<ZrFigure *> {lines.at(1), lines.at(3)}));
    }

    void recordsPerCommand_data()
    {
        QTest::addColumn<QString>("command");
        // The names expected in the newest group, oldest first, spelled as recordName gives them.
        QTest::addColumn<QStringList>("records");
        // The states record holds the figures the edit changed or made.
        QTest::newRow("add") << "add" << QStringList {"create", "states"};
        // No states record here: the deleted lines are unattached, so no remaining figure changes.
        QTest::newRow("delete two") << "delete" << QStringList {"delete", "delete"};
        QTest::newRow("nudge two") << "nudge" << QStringList {"translate", "translate", "states"};
        QTest::newRow("move two") << "move" << QStringList {"translate", "translate", "states"};
        QTest::newRow("drag a point") << "point" << QStringList {"point", "states"};
        // One of the two selected figures is locked, and the group still has a single snapshot and
        // a single states record.
        QTest::newRow("rotate, one locked") << "rotate" << QStringList {"snapshot", "states"};
    }
    void recordsPerCommand()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, records);
        gadLevel = 0;
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrFigure *first = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        ZrFigure *second = addPageLine(page, ZrVector(1000, 3000), ZrVector(5000, 3000));
        if (command == QLatin1String("add")) {
            // The newest group is then that of this third line, not of the two above.
            addPageLine(page, ZrVector(0, 0), ZrVector(100, 100));
        } else if (command == QLatin1String("point")) {
            page.selection.append(first);
            // Starts on the first line's end point, so a point is dragged rather than the figure.
            drag(page, QPoint(5000, 1000), QPoint(7000, 2000));
        } else {
            page.selection.append(first);
            page.selection.append(second);
            if (command == QLatin1String("delete")) {
                page.deleteSelection();
            } else if (command == QLatin1String("nudge")) {
                page.nudgeRight(Qt::NoModifier);
            } else if (command == QLatin1String("move")) {
                // Starts at the middle of the first line, away from its end points, so the whole
                // selection moves down by 1000.
                drag(page, QPoint(3000, 1000), QPoint(3000, 2000));
            } else {
                // Locked while it is already selected, so the rotation itself must pass it over.
                second->style->locked = true;
                page.rotationCentre = QPoint(3000, 2000);
                page.beginRotation();
                QVERIFY(first->rotating);
                QVERIFY(!second->rotating); // a locked figure shows no ghost
                page.rotateSelectionTo(ZrVector(5000, 2000), false);
                page.endRotation();
                QCOMPARE(pointOf(second, 0), ZrVector(1000, 3000));
                // A quarter turn about (3000, 2000): the point's offset (-2000, -1000) becomes
                // (1000, -2000), which is (4000, 0) on the page.
                QVERIFY(GADMath::norm(pointOf(first, 0) - ZrVector(4000, 0)) < 1e-6);
                QVERIFY(!first->rotating);
            }
        }
        // Leaves the group counted as undone, which does not matter as the test ends here.
        QCOMPARE(newestGroup(page.undoList()), records);
    }

private:
    /// A line from `from` to `to`, point 0 attached to the base by the kind
    /// (selector 1), added to the page.
    static ZrFigure *attachedLine(
        ZrDrawWidget &page, ZrFigure *base, qint32 kind, ZrVector from, ZrVector to)
    {
        ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
        line->points.editPoint(0)->position = from;
        line->points.editPoint(1)->position = to;
        ZrAttachment held;
        // The attachment names both ends: the figure held on to comes first, the line and its
        // point 0 are the dependents.
        held.kind = kind;
        held.firstFigureId = base->id;
        held.selector = 1;
        held.dependentFigureId = line->id;
        held.dependentPoint = 0;
        line->points.setAttachment(0, held);
        // Set after the attachment, so that recomputing takes it into account before the line
        // joins the page.
        line->needsUpdate = true;
        line->recompute();
        // By the time this returns, the base's dependents list the line; the tests check for that
        // straight after.
        page.addFigure(line);
        return line;
    }

    /// A line from the base's end point (9000, 1000), attached to it there,
    /// downwards.
    static ZrFigure *attachedLeg(ZrDrawWidget &page, ZrFigure *base)
    {
        // The start is exactly the base's end point, so attaching it there does not move it.
        return attachedLine(
            page, base, ZrAttachmentKind::FeaturePoint, ZrVector(9000, 1000), ZrVector(9000, 6000));
    }

    static QStringList newestGroupNames(ZrDrawWidget &page)
    {
        // Read the group, then put it back as it was.
        const QStringList names = newestGroup(page.undoList());
        page.undoList()->beginRedo();
        // Steps over the group's records without applying them, which moves the list's position
        // forward again. The empty body is intended.
        while (page.undoList()->nextRedo()) { }
        page.undoList()->endRedo();
        return names;
    }
};

ZR_TEST_MAIN(TestZrDrawUndo)
#include "tst_zrdrawundo.moc"
