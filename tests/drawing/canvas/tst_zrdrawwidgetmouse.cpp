/*
 * Drives the page through simulated presses, moves, clicks and keys and checks the figures,
 * selection, tool and undo groups that result. Each test makes its own page and a `ZrPageGestures`
 * on it; figures that must exist beforehand are added directly, so that a gesture meets a known
 * page. Expected positions equal pointer positions because `init` turns snapping down to level 0.
 * Many tests also compare the undo group number before and after, since one gesture must be undone
 * in one step.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrDrawCollection.h"
#include "ZrDrawUndo.h"
#include "ZrDrawingTestState.h"
#include "ZrFigGroup.h"
#include "ZrGlobals.h"
#include "ZrPageGestures.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTestPlacementFigures.h"
#include "ZrUndoList.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
/// Records the key presses a scroll area receives.
class KeyRecorder : public QObject
{
public:
    // Returning false only observes the event: the scroll area still receives it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append({key->key(), key->modifiers()});
        }
        return false;
    }
    // Key and modifiers of each press, in order of arrival.
    QVector<QPair<int, Qt::KeyboardModifiers>> keys;
};

// Puts a compass that refuses its creation in place of the normal one. Call it after `init` has
// registered the usual figures, or their registration would replace this one, and before the tool
// is used.
void registerRefusingCompass()
{
    GADFactory::Entry entry;
    entry.construct = [] {
        auto compass = std::make_unique<ZrTestCompass>();
        compass->accepts = false;
        return std::unique_ptr<ZrFigure>(std::move(compass));
    };
    entry.storedCode = ToolCircleCompass;
    GADFactory::registerType(ToolCircleCompass, entry);
}
} // namespace

/// The page's pointer and key handling: gestures per placement style,
/// selection, moves, nudges and the compass opening.
class TestZrDrawWidgetMouse : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerShapeFigures();
        registerTestPlacementFigures();
        gadLevel = 0; // positions stay where the pointer is, unless a test snaps
        guard = std::make_unique<ZrModalGuard>();
    }
    // The guard is asked before it is destroyed, and the global state is reset last.
    void cleanup()
    {
        QVERIFY2(!guard->leftOpen, "a menu or dialog was left open");
        guard.reset();
        ZrDrawingTestState::reset();
    }

    // The expected points repeat the clicks, as nothing snaps at level 0.
    void dragsAndClicksPlaceFigures_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QVector<QPoint>>("clicks");
        QTest::addColumn<QVector<ZrVector>>("points");
        const QPoint a(1000, 1000), b(4000, 1000), c(4000, 3000);
        QTest::newRow("line by dragging")
            << int(ToolLine) << QVector<QPoint> {a, b} << QVector<ZrVector> {a, b};
        QTest::newRow("three clicks") << int(ToolCircleThreePoint) << QVector<QPoint> {a, b, c}
                                      << QVector<ZrVector> {a, b, c};
        QTest::newRow("triangle by clicks")
            << int(ToolTriangleScalene) << QVector<QPoint> {a, b, c} << QVector<ZrVector> {a, b, c};
    }
    void dragsAndClicksPlaceFigures()
    {
        QFETCH(int, tool);
        QFETCH(QVector<QPoint>, clicks);
        QFETCH(QVector<ZrVector>, points);
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(tool);
        // Style 0 is placed by one drag from the first to the last point. Other styles get one
        // click per point, with a move first so that the pointer has arrived where it presses.
        if (GADFactory::placementStyle(tool) == 0) {
            gestures.drag(clicks.first(), clicks.last());
        } else {
            for (const QPoint &at : std::as_const(clicks)) {
                gestures.move(at);
                gestures.click(at);
            }
        }
        QCOMPARE(page.figures.items.size(), 1);
        ZrFigure *made = page.figures.items.first();
        QCOMPARE(made->typeCode, tool);
        QCOMPARE(storedPoints(made), points);
        QCOMPARE(page.lastCreated, made);
        // A finished placement leaves nothing pending and no drag mode, and the whole of it is one
        // undo group, however many clicks it took.
        QVERIFY(!page.pendingFigure);
        QCOMPARE(page.dragMode, int(ZrDrawWidget::noDrag));
        QCOMPARE(page.undoList()->currentGroup(), 1);
    }

    // The limit belongs to the drag: 99 units are still a click and place nothing yet, 100 units
    // complete the line.
    void shortDragCountsAsClick_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("figures");
        QTest::newRow("99 units") << 99 << 0;
        QTest::newRow("100 units") << 100 << 1;
    }
    void shortDragCountsAsClick()
    {
        QFETCH(int, distance);
        QFETCH(int, figures);
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolLine);
        gestures.drag(QPoint(2000, 2000), QPoint(2000 + distance, 2000));
        QCOMPARE(int(page.figures.items.size()), figures);
        // A click is the first of two: the line waits for the second.
        QCOMPARE(page.pendingFigure != nullptr, figures == 0);
        if (figures == 0) {
            // The second click is 500 units from the first and so ends the waiting line.
            gestures.click(QPoint(2500, 2000));
            QCOMPARE(int(page.figures.items.size()), 1);
            QVERIFY(!page.pendingFigure);
        }
    }

    void clickOnEmptyPageDeselects()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *line = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        page.selection.append(line);
        // Far from the line, so the click hits nothing and only the selection changes.
        gestures.click(QPoint(9000, 9000));
        QCOMPARE(page.selectionCount(), 0);
        QCOMPARE(page.figures.items.size(), 1);
        QVERIFY(!page.pendingFigure);
    }

    void selectionRectangleSelectsTheFiguresInside()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *inside = addPageLine(page, ZrVector(1000, 1000), ZrVector(3000, 2000));
        // Starts inside the rectangle, which spans 500 to 5000, but ends at x 9000. Being partly
        // covered is not enough to be selected.
        addPageLine(page, ZrVector(1000, 4000), ZrVector(9000, 4000));
        gestures.drag(QPoint(500, 500), QPoint(5000, 5000));
        QCOMPARE(page.selection.items, QVector<ZrFigure *> {inside});
        QCOMPARE(page.figures.items.size(), 2); // the band is never added
        QVERIFY(!page.pendingFigure);
    }

    void draggingTheSelectionMovesItWithOneUndoGroup()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *line = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        const int before = page.undoList()->currentGroup();
        // Nothing is selected beforehand: the press on the middle of the line picks it up. The
        // drag is 500 to the right and 2000 down, so the end at (1000, 1000) lands on (1500,
        // 3000).
        gestures.drag(QPoint(3000, 1000), QPoint(3500, 3000));
        QCOMPARE(
            storedPoints(line), (QVector<ZrVector> {ZrVector(1500, 3000), ZrVector(5500, 3000)}));
        QCOMPARE(page.undoList()->currentGroup(), before + 1);
        page.undo();
        QCOMPARE(
            storedPoints(line), (QVector<ZrVector> {ZrVector(1000, 1000), ZrVector(5000, 1000)}));
    }

    // A group whose frame has no height, as a group of level lines read
    // from a file: the dependent line's points, solved on the page and
    // stored in the frame's per mille, stay finite when the group moves.
    void dependentInAFlatGroupFollowsAMove()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        // Target and dependent are made in the global registry, the same one `registerAttachments`
        // is given below, so that the ids in the attachment can be resolved there.
        auto line = [](ZrVector a, ZrVector b) {
            ZrFigure *figure = gFigureRegistry.create(ToolLine, 0);
            figure->points.editPoint(0)->position = a;
            figure->points.editPoint(1)->position = b;
            figure->needsUpdate = true;
            figure->recompute();
            return figure;
        };
        ZrFigure *target = line(ZrVector(1000, 1000), ZrVector(5000, 1000));
        ZrFigure *dependent = line(ZrVector(2000, 1000), ZrVector(4000, 1000));
        ZrAttachment onTarget;
        onTarget.kind = ZrAttachmentKind::OnFigure;
        onTarget.firstFigureId = target->id;
        onTarget.dependentFigureId = dependent->id;
        onTarget.dependentPoint = 1;
        // Three quarters along a target from x 1000 to 5000 is x 4000, exactly where the
        // dependent's point 1 already lies. The attachment therefore shifts nothing before the
        // move.
        onTarget.target.parameter = 0.75;
        dependent->points.setAttachment(1, onTarget);
        dependent->registerAttachments(&gFigureRegistry);

        auto *group = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        // Upper and lower corners coincide at y 1000, so the frame is 4000 wide and 0 high.
        const ZrVector corners[] = {
            ZrVector(1000, 1000), ZrVector(5000, 1000), ZrVector(5000, 1000), ZrVector(1000, 1000)};
        for (int i = 0; i < 4; ++i)
            group->points.editPoint(i)->position = corners[i];
        const GADRectangle frame
            = ZrFigGroup::frameOf(corners[0], corners[1], corners[2], corners[3]);
        // The order matters: each member is converted while its points are still page positions,
        // then receives the frame, and is recomputed from the converted values. Target comes
        // before dependent, so it is solved first.
        for (ZrFigure *member : {target, dependent}) {
            group->convertToFrame(member);
            member->points.setFrame(frame);
            member->recompute();
            ++member->groupDepth;
            group->children.append(member);
        }
        group->needsUpdate = true;
        group->recompute();
        page.addFigure(group);

        gestures.drag(QPoint(3000, 1000), QPoint(3300, 1200));
        for (ZrFigure *member : {target, dependent})
            for (int i = 0; i < 2; ++i) {
                const ZrVector stored = member->points.at(i)->position;
                const ZrVector onPage = member->points.mappedPoint(i);
                // A share of a zero height would mean dividing by zero, so the stored values and
                // the mapped ones are both checked for infinities and NaN.
                QVERIFY(std::isfinite(stored.x) && std::isfinite(stored.y));
                QVERIFY(std::isfinite(onPage.x) && std::isfinite(onPage.y));
            }
        // The drag is 300 right and 200 down. The target's start goes from (1000, 1000) to (1300,
        // 1200), and the attached point from (4000, 1000) to (4300, 1200). Frame conversion
        // rounds, hence the tolerance.
        QVERIFY(GADMath::norm(target->points.mappedPoint(0) - ZrVector(1300, 1200)) < 1e-6);
        QVERIFY(GADMath::norm(dependent->points.mappedPoint(1) - ZrVector(4300, 1200)) < 1e-6);
    }

    void aShortMoveIsStillRecorded()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *line = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        page.selection.append(line);
        // 40 right and 30 down is a distance of 50, below the 100 units a drag needs to place a
        // figure. A move of the selection has no such limit and still gets its undo group.
        gestures.drag(QPoint(3000, 1000), QPoint(3040, 1030));
        QCOMPARE(line->points.at(0)->position, ZrVector(1040, 1030));
        page.undo();
        QCOMPARE(line->points.at(0)->position, ZrVector(1000, 1000));
    }

    void pressOnTheHandleRotatesTheSelection()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *first = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        ZrFigure *second = addPageLine(page, ZrVector(1000, 3000), ZrVector(5000, 3000));
        page.selection.append(first);
        page.selection.append(second);
        // Centre and handle are set by hand, with the handle straight above the centre at a
        // distance of 2000.
        page.rotationCentre = QPoint(3000, 2000);
        page.rotationHandle = ZrVector(3000, 0); // where the selection frame put it
        const int before = page.undoList()->currentGroup();
        // 100 units beside the handle, which is still close enough to grab it.
        gestures.press(QPoint(3100, 0));
        // Mode 4 is the rotation of the selection.
        QCOMPARE(page.dragMode, 4);
        QVERIFY(first->rotating && second->rotating);
        gestures.move(QPoint(4000, 2000));
        gestures.move(QPoint(5000, 2000)); // a quarter turn
        gestures.release(QPoint(5000, 2000));
        QCOMPARE(page.dragMode, int(ZrDrawWidget::noDrag));
        QVERIFY(!first->rotating);
        // Relative to the centre (3000, 2000) the point is (-2000, -1000). A quarter turn
        // clockwise on the screen makes it (1000, -2000), which is (4000, 0) on the page. The turn
        // comes out exact although the press was beside the handle, so the angle must not be
        // measured from the press point.
        QVERIFY(GADMath::norm(first->points.at(0)->position - ZrVector(4000, 0)) < 1e-6);
        // Both lines turn in one group, so the single undo below restores the two of them.
        QCOMPARE(page.undoList()->currentGroup(), before + 1);
        page.undo();
        QCOMPARE(
            storedPoints(first), (QVector<ZrVector> {ZrVector(1000, 1000), ZrVector(5000, 1000)}));
        QCOMPARE(
            storedPoints(second), (QVector<ZrVector> {ZrVector(1000, 3000), ZrVector(5000, 3000)}));
    }

    void rightReleaseWhileTheLeftButtonIsDown()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolLine);
        gestures.press(QPoint(1000, 1000));
        gestures.move(QPoint(3000, 1000));
        // The right button goes down and up in the middle of the left button's drag. It must
        // neither finish nor drop the line.
        gestures.rightClick(QPoint(3000, 1000));
        QVERIFY(!page.rightDown);
        QVERIFY(page.pendingFigure); // the drawing goes on
        // 3000 units from the press, so this release completes the line as a drag.
        gestures.release(QPoint(4000, 1000));
        QCOMPARE(page.figures.items.size(), 1);
    }

    void shiftPressOnAnEmptyPageDoesNothing()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        // Without Shift the same drag would draw a selection rectangle.
        gestures.drag(QPoint(1000, 1000), QPoint(5000, 5000), Qt::ShiftModifier);
        QCOMPARE(page.dragMode, int(ZrDrawWidget::noDrag));
        QVERIFY(page.figures.items.isEmpty());
        QVERIFY(!page.pendingFigure);
        QCOMPARE(page.undoList()->currentGroup(), 0);
    }

    void fastMoveSnapsAtLevelOneAtMost()
    {
        // The level under test; `init` had set 0, where nothing would snap.
        gadLevel = 2;
        ZrDrawWidget page;
        // The grid is hidden, yet its points on a figure are still expected as candidates below.
        page.grid.visible = false;
        ZrPageGestures gestures(page);
        page.setTool(ToolLine);
        addPageLine(page, ZrVector(1000, 1000), ZrVector(9000, 1000));
        gestures.move(QPoint(6130, 1030)); // 6,000 units from the last position
        // Grid points on figures are offered from level 2 on.
        QVERIFY(page.candidate.snapKind != GADSnapRows::GridPointOnFigure);
        // Only 10 units further, so the full level applies again. The pointer is 30 units below
        // the line and 140 right of the grid point at x 6000, and the candidate is that point on
        // the line.
        gestures.move(QPoint(6140, 1030));
        QCOMPARE(page.candidate.snapKind, qint32(GADSnapRows::GridPointOnFigure));
        QCOMPARE(page.candidate.position, ZrVector(6000, 1000));
    }

    void polygonEnds_data()
    {
        QTest::addColumn<bool>("byRightButton");
        QTest::newRow("double click") << false;
        QTest::newRow("right release") << true;
    }
    void polygonEnds()
    {
        QFETCH(bool, byRightButton);
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolPolygon);
        const QPoint a(1000, 1000), b(5000, 1000), c(5000, 4000);
        gestures.click(a);
        gestures.move(b);
        gestures.click(b);
        gestures.move(c);
        if (byRightButton)
            gestures.rightClick(c);
        else
            gestures.doubleClick(c);
        QCOMPARE(page.figures.items.size(), 1);
        ZrFigure *polygon = page.figures.items.first();
        // The double click adds its own position as the last corner. The right release only ends
        // the polygon, so c, which was just the moving corner, is dropped.
        const QVector<ZrVector> corners
            = byRightButton ? QVector<ZrVector> {a, b} : QVector<ZrVector> {a, b, c};
        QCOMPARE(storedPoints(polygon), corners);
        QCOMPARE(polygon->renderMode, 0);
        QVERIFY(!page.pendingFigure);
        // Ending by the right button keeps the tool ready for another polygon; the double click
        // goes back to selecting.
        QCOMPARE(page.tool, byRightButton ? int(ToolPolygon) : int(ToolSelect));
    }

    void doubleClickWithAOneClickToolRemovesItsFigure()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        // With an opening already known, one click is enough for a circle.
        page.compassOpening = 2000;
        page.setTool(ToolCircleCompass);
        QSignalSpy tools(&page, &ZrDrawWidget::toolChanged);
        // The first click of the pair already places a circle. The double click has to take it
        // back, together with its undo group, and return to the select tool.
        gestures.doubleClick(QPoint(5000, 5000));
        QVERIFY(page.figures.items.isEmpty());
        // The removed circle may be kept in the list of removed figures or not; both are accepted.
        QVERIFY(page.figures.removed.size() <= 1);
        QCOMPARE(page.undoList()->currentGroup(), 0);
        QCOMPARE(page.tool, int(ToolSelect));
        // One signal for the whole double click, though it is made of several events.
        QCOMPARE(tools.count(), 1);
    }

    void refusedCreationOnlyReturnsToSelect()
    {
        // Has to come before the click, which makes the compass from the registered entry.
        registerRefusingCompass();
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.compassOpening = 2000;
        page.setTool(ToolCircleCompass);
        gestures.click(QPoint(5000, 5000));
        QVERIFY(page.figures.items.isEmpty());
        // A refused figure never entered the page, so it is not listed as removed either, and no
        // undo group is opened.
        QVERIFY(page.figures.removed.isEmpty());
        QCOMPARE(page.undoList()->currentGroup(), 0);
        QCOMPARE(page.tool, int(ToolSelect));
        QVERIFY(!page.lastCreated);
    }

    void compassOpening()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolCircleCompass);
        // 3000 right and 4000 down give a radius of 5000, which becomes the opening.
        gestures.drag(QPoint(5000, 5000), QPoint(8000, 9000));
        QCOMPARE(page.compassOpening, 5000);
        auto *first = static_cast<ZrTestCompass *>(page.figures.items.value(0));
        QVERIFY(first && first->setsCompassRadius);

        gestures.click(QPoint(20000, 20000)); // one press and release
        QCOMPARE(page.figures.items.size(), 2);
        auto *second = static_cast<ZrTestCompass *>(page.figures.items.at(1));
        QVERIFY(!second->setsCompassRadius);
        QCOMPARE(second->radius, 5000);
        // The click supplies only the centre. The point on the circle is put one opening to its
        // right: 20000 + 5000 = 25000.
        QCOMPARE(storedPoints(second).value(1), ZrVector(25000, 20000));
    }

    void droppedFirstCompassGivesTheOpeningBack_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::newRow("click at the creation point") << "click";
        QTest::newRow("escape") << "escape";
        QTest::newRow("tool change") << "tool";
    }
    // An opening of -1 means none is set, and 0 means that a first compass figure has claimed it
    // but not finished. Dropping that figure must lead back to -1, or the next compass figure
    // would not be treated as the first.
    void droppedFirstCompassGivesTheOpeningBack()
    {
        QFETCH(QString, drop);
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        const QPoint centre(5000, 5000);
        if (drop == QLatin1String("tool")) {
            page.setTool(ToolArcCompass); // click by click: pending after the first click
            gestures.click(centre);
            QCOMPARE(page.compassOpening, 0);
            page.setTool(ToolLine);
            // This click drops the pending arc and starts no line in its place, as nothing may be
            // pending at the end.
            gestures.click(QPoint(9000, 9000));
        } else {
            page.setTool(ToolCircleCompass);
            gestures.press(centre);
            // 50 units stay below the drag limit of 100, so the circle is begun but a release does
            // not complete it.
            gestures.move(centre + QPoint(50, 0));
            QVERIFY(page.pendingFigure);
            QCOMPARE(page.compassOpening, 0);
            if (drop == QLatin1String("escape"))
                gestures.key(Qt::Key_Escape);
            // Sent in the escape case too, where the figure is already gone and the release must
            // not start or add one.
            gestures.release(centre + QPoint(50, 0));
            // A release this near the press is a first click; a second
            // click at the creation point abandons the figure.
            if (drop == QLatin1String("click"))
                gestures.click(centre);
        }
        QVERIFY(!page.pendingFigure);
        QVERIFY(page.figures.items.isEmpty());
        QCOMPARE(page.compassOpening, -1);
    }

    void rightClickOnAnEmptyPageClearsTheOpening()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.compassOpening = 3000;
        page.setTool(ToolCircleCompass);
        gestures.rightClick(QPoint(9000, 9000));
        QCOMPARE(page.compassOpening, -1);
        QVERIFY(!page.rightDown);
        // With the opening cleared, the circle must be dragged out once more, and 7000 - 5000 =
        // 2000 becomes the new opening.
        gestures.drag(QPoint(5000, 5000), QPoint(7000, 5000)); // dragged again
        QCOMPARE(page.compassOpening, 2000);
    }

    // Steps are 25 units for an arrow key alone, 5 with Shift, 100 with Control and 25 with both.
    // Up is negative, as y grows downwards.
    void nudges_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<ZrVector>("offset");
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << ZrVector(0, -5);
        QTest::newRow("Shift+Control+Up")
            << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
            << ZrVector(0, -25);
        QTest::newRow("Control+Down")
            << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier) << ZrVector(0, 100);
        QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << ZrVector(-25, 0);
        QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << ZrVector(25, 0);
    }
    void nudges()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(ZrVector, offset);
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        ZrFigure *first = addPageLine(page, ZrVector(1000, 1000), ZrVector(5000, 1000));
        ZrFigure *second = addPageLine(page, ZrVector(1000, 3000), ZrVector(5000, 3000));
        page.selection.append(first);
        page.selection.append(second);
        const int before = page.undoList()->currentGroup();
        gestures.key(key, modifiers);
        // Checks a different end on each line, so that the whole selection is seen to move by the
        // same offset.
        QCOMPARE(first->points.at(0)->position, ZrVector(1000, 1000) + offset);
        QCOMPARE(second->points.at(1)->position, ZrVector(5000, 3000) + offset);
        // One key press is one group for all selected figures, so a single undo moves them back.
        QCOMPARE(page.undoList()->currentGroup(), before + 1);
        page.undo();
        QCOMPARE(second->points.at(1)->position, ZrVector(5000, 3000));
    }

    void deleteKeys()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolLine);
        gestures.drag(QPoint(1000, 1000), QPoint(4000, 1000));
        QVERIFY(page.lastCreated);
        // The newest figure is the one in `lastCreated`, which has to be cleared with it so that
        // it does not point at a deleted figure.
        gestures.key(Qt::Key_Backspace); // the newest figure, with nothing selected
        QVERIFY(page.figures.items.isEmpty());
        QVERIFY(!page.lastCreated);
        page.undo();
        QCOMPARE(page.figures.items.size(), 1);
        // Delete is tried on a selection, the other way of choosing what goes; the selection must
        // be empty afterwards.
        page.selectAll();
        gestures.key(Qt::Key_Delete);
        QVERIFY(page.figures.items.isEmpty());
        QCOMPARE(page.selectionCount(), 0);
    }

    void escapeAndTheLineDefaultsKey()
    {
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolTriangleScalene);
        gestures.click(QPoint(1000, 1000));
        QVERIFY(page.pendingFigure);
        // Escape drops the half-made triangle along with its drag mode.
        gestures.key(Qt::Key_Escape);
        QVERIFY(!page.pendingFigure);
        QCOMPARE(page.dragMode, int(ZrDrawWidget::noDrag));
        gestures.click(QPoint(4000, 1000)); // starts a new figure, does not finish one
        // Step 1 shows that the click counted as the first corner of a new triangle and not as the
        // second of the dropped one.
        QCOMPARE(page.pendingFigure->creationStep, 1);
        QVERIFY(page.figures.items.isEmpty());

        QVERIFY(!page.fullLineDefaults);
        // The key toggles the defaults, here even while a triangle is pending.
        gestures.key(Qt::Key_D);
        QVERIFY(page.fullLineDefaults);
        gestures.key(Qt::Key_D);
        QVERIFY(!page.fullLineDefaults);
    }

    void otherKeysGoToTheScrollAreaOnce()
    {
        ZrDrawCollection document;
        QScrollArea area;
        document.scrollArea = &area;
        KeyRecorder recorder;
        area.installEventFilter(&recorder);
        // The page is given the document because it finds the scroll area through it.
        ZrDrawWidget page(&document);
        ZrPageGestures gestures(page);
        // Passed on with Meta added to its modifiers. That mark is how a key coming back is
        // recognised, so it is not sent round again.
        gestures.key(Qt::Key_X, Qt::ShiftModifier);
        // Carries Meta from the start, so the page takes it as already passed on, and the recorder
        // must not see it.
        gestures.key(Qt::Key_Y, Qt::MetaModifier); // already forwarded once
        // Forwarded keys are posted rather than sent, so they have to be delivered here before the
        // recorder is read.
        QCoreApplication::sendPostedEvents(&area, QEvent::KeyPress);
        QCOMPARE(recorder.keys.size(), 1);
        QCOMPARE(recorder.keys.first().first, int(Qt::Key_X));
        // Shift survives the forwarding, and Meta is the mark that was added.
        QCOMPARE(recorder.keys.first().second, Qt::ShiftModifier | Qt::MetaModifier);
    }

private:
    // Made anew by `init` for each test and given up in `cleanup`.
    std::unique_ptr<ZrModalGuard> guard;
};

ZR_TEST_MAIN(TestZrDrawWidgetMouse)
#include "tst_zrdrawwidgetmouse.moc"
