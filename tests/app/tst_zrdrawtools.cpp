/*
 * Checks the drawing window's tool actions, toolbars, zoom and style controls against fixed
 * expectations. Each test starts its own window, triggers actions or sets fields on it, and then
 * reads back the page's tool, the action states and the global settings such as gadLevel,
 * gCurrentZoom and gCurrentFillColor. The tables in the slots ending in _data feed the slots of
 * the same name, row by row. The tests depend on init resetting the shared state first and on
 * cleanup ending the program afterwards. Dialogs go to a fake that records what was asked for, so
 * the tests can compare the requests.
 */
#include "ZrProgramTestSupport.h"

#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOleMode.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrZoomCombo.h"

#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

using namespace ZrProgramTest;

namespace {
// Lists a bar's actions in order, with "|" for a separator, so that one list comparison covers
// order, texts and separators together. It does not look at visibility, so a hidden action would
// be listed as well.
QStringList actionTexts(QWidget *bar)
{
    QStringList texts;
    for (QAction *action : bar->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

/// Draws n lines apart from each other and selects them all.
void selectLines(ZrDraw5 &window, int n)
{
    for (int i = 0; i < n; ++i)
        draw(window, QStringLiteral("Line"), QPoint(50, 50 + 60 * i), QPoint(200, 70 + 60 * i));
    // Select is triggered for n == 0 too, so the case with nothing selected runs with the same
    // tool as the others.
    action(window, QStringLiteral("Select"))->trigger();
    if (n > 0)
        page(window)->selectAll();
    // selectAll is called on the page and not through a window command, so the window is asked
    // here to work out its action states for the new selection.
    window.enableButtons();
}
} // namespace

// Qt Test runs init and cleanup around every test slot, and once per row for the slots that have a
// data table.
class TestZrDrawTools : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    // The window is a local smart pointer in the tests, so it is already destroyed when this runs,
    // even after a failed check, because QVERIFY and QCOMPARE return from the slot.
    // ZrProgram::finish therefore comes after the window is gone.
    void cleanup()
    {
        ZrProgram::finish();
        // A modal dialog left behind fails the test that caused it instead of disturbing the next
        // one.
        QVERIFY(ZrShellTest::noModalDialog());
    }

    // One row per tool id, 0 to 65. The ids are plain numbers, so the table also pins the numeric
    // values of the tools. An empty text means the window has no action for that id; group is an
    // index into toolGroupMenus, with -1 for none, and menuPosition is the place within that menu.
    void toolActions_data()
    {
        // The values streamed into a row must follow the order and the exact types of these
        // columns, and QFETCH looks them up by name.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("menuPosition");
        // With group -1 the action is expected directly on the toolbar, and menuPosition is not
        // read.
        QTest::newRow("toolSelect")
            << 0 << QStringLiteral("Select") << QStringLiteral("Select") << -1 << -1;
        QTest::newRow("toolLine") << 1 << QStringLiteral("Line")
                                  << QStringLiteral("Line Defined by End Points") << 0 << 0;
        QTest::newRow("toolLineMidPoint")
            << 2 << QStringLiteral("Midpoint Line")
            << QStringLiteral("Line Defined by Mid Point and One End Point") << 0 << 1;
        QTest::newRow("toolLineThreePoint")
            << 3 << QStringLiteral("Ray")
            << QStringLiteral("Ray With Two Points for Direction and a Third for Length") << 0 << 2;
        QTest::newRow("toolLineXY")
            << 4 << QStringLiteral("Rise/Run Line")
            << QStringLiteral("Line Defined by an End Point and Rise/Run") << 0 << 3;
        QTest::newRow("toolLineRTH")
            << 5 << QStringLiteral("Length/Angle Line")
            << QStringLiteral("Line Defined by an End Point and Length/Angle") << 0 << 4;
        QTest::newRow("toolLineFromDefault")
            << 6 << QStringLiteral("Line From Defaults")
            << QStringLiteral("Line Using Current Defaults") << 0 << 5;
        QTest::newRow("toolRuler")
            << 7 << QStringLiteral("Ruler") << QStringLiteral("Customizable Ruler") << 0 << 6;
        QTest::newRow("toolCircleCentreRadius")
            << 8 << QStringLiteral("Centre/Radius Circle")
            << QStringLiteral("Circle Defined by Centre and Point on Circumference") << 1 << 0;
        QTest::newRow("toolCircleDiameter")
            << 9 << QStringLiteral("Diameter Circle")
            << QStringLiteral("Circle Defined Two Points on a Diameter") << 1 << 1;
        QTest::newRow("toolCircleThreePoint")
            << 10 << QStringLiteral("Three Point Circle")
            << QStringLiteral("Circle Defined by Three Points on Circumference") << 1 << 2;
        QTest::newRow("toolCircleBoundingRect")
            << 11 << QStringLiteral("Circle")
            << QStringLiteral("Circle Defined by a Bounding Square") << 1 << 3;
        // Compass is also the text of tool 47, an arc tool, so a lookup by text could not tell the
        // two apart. The test goes by id for this reason.
        QTest::newRow("toolCircleCompass")
            << 12 << QStringLiteral("Compass") << QStringLiteral("Compass Tool") << 1 << 4;
        QTest::newRow("toolRectangle")
            << 13 << QStringLiteral("Rectangle") << QStringLiteral("Rectangle") << 2 << 0;
        QTest::newRow("toolRectangleAngled") << 14 << QStringLiteral("Angled Rectangle")
                                             << QStringLiteral("Angled Rectangle") << 2 << 1;
        QTest::newRow("toolParallelogram")
            << 15 << QStringLiteral("Parallelogram") << QStringLiteral("Parallelogram") << 2 << 2;
        QTest::newRow("toolRhombus")
            << 16 << QStringLiteral("Rhombus") << QStringLiteral("Rhombus") << 2 << 3;
        // Tools 17 and 18 share the text Kite; the tooltip and the menu position distinguish them.
        QTest::newRow("toolKite1") << 17 << QStringLiteral("Kite")
                                   << QStringLiteral("Kite Defined By Two Sides") << 2 << 4;
        QTest::newRow("toolKite2") << 18 << QStringLiteral("Kite")
                                   << QStringLiteral("Kite Defined by Side and Axis") << 2 << 5;
        QTest::newRow("toolTrapezium")
            << 19 << QStringLiteral("Trapezium") << QStringLiteral("Trapezium") << 2 << 6;
        QTest::newRow("toolRectangleRounded") << 20 << QStringLiteral("Rounded Rectangle")
                                              << QStringLiteral("Rounded Rectangle") << 2 << 7;
        QTest::newRow("toolPicture")
            << 21 << QStringLiteral("Import Picture") << QStringLiteral("Import Picture") << 2 << 8;
        QTest::newRow("toolAutoMaths") << 22 << QStringLiteral("Auto Text/Equation Box")
                                       << QStringLiteral("Auto Text/Equation Box") << 3 << 0;
        QTest::newRow("toolText") << 23 << QStringLiteral("Text Box") << QStringLiteral("Text Box")
                                  << 3 << 1;
        QTest::newRow("toolEquation")
            << 24 << QStringLiteral("Equation Box")
            << QStringLiteral("Text Box Preselected for Equations") << 3 << 2;
        // Empty text: the test expects a null entry in toolActions and returns before it reads
        // group or menuPosition.
        QTest::newRow("toolTextFilled") << 25 << QString() << QString() << -1 << -1;
        QTest::newRow("toolEquationFilled") << 26 << QString() << QString() << -1 << -1;
        QTest::newRow("toolMarkedPoint")
            << 27 << QStringLiteral("Marked Point") << QStringLiteral("Marked Point") << -1 << -1;
        QTest::newRow("toolFreehand") << 28 << QString() << QString() << -1 << -1;
        QTest::newRow("toolEraser") << 29 << QString() << QString() << -1 << -1;
        // Group numbers follow the order on the toolbar, not the tool ids: the triangles and
        // polygons, ids 30 to 38, are group 5, while the curves, ids 39 and 40, are group 4.
        QTest::newRow("toolTriangleScalene")
            << 30 << QStringLiteral("Triangle") << QStringLiteral("Triangle") << 5 << 0;
        // This row and the next agree in text and tooltip, so a swap of the two actions shows up
        // in the menu position, 1 against 2.
        QTest::newRow("toolTriangleIsoscelesBase")
            << 31 << QStringLiteral("Isosceles Triangle") << QStringLiteral("Isosceles Triangle")
            << 5 << 1;
        QTest::newRow("toolTriangleIsoscelesSide")
            << 32 << QStringLiteral("Isosceles Triangle") << QStringLiteral("Isosceles Triangle")
            << 5 << 2;
        QTest::newRow("toolTriangleEquilateral")
            << 33 << QStringLiteral("Equilateral Triangle")
            << QStringLiteral("Equilateral Triangle") << 5 << 3;
        QTest::newRow("toolTriangleRightBase")
            << 34 << QStringLiteral("Right Triangle") << QStringLiteral("Right Triangle") << 5 << 4;
        QTest::newRow("toolTriangleRightHypotenuse")
            << 35 << QStringLiteral("Right Triangle") << QStringLiteral("Right Triangle") << 5 << 5;
        QTest::newRow("toolPolygon")
            << 36 << QStringLiteral("Polygon") << QStringLiteral("Polygon") << 5 << 6;
        QTest::newRow("toolPolygonRegularCentre") << 37 << QStringLiteral("Regular Polygon")
                                                  << QStringLiteral("Regular Polygon") << 5 << 7;
        QTest::newRow("toolPolygonRegularSide") << 38 << QStringLiteral("Regular Polygon")
                                                << QStringLiteral("Regular Polygon") << 5 << 8;
        QTest::newRow("toolSmoothedCurve")
            << 39 << QStringLiteral("Smoothed Line") << QStringLiteral("Smoothed Line") << 4 << 0;
        QTest::newRow("toolBezierCurve")
            << 40 << QStringLiteral("Bezier Curve") << QStringLiteral("Bezier Curve") << 4 << 1;
        QTest::newRow("toolEllipseAxis") << 41 << QStringLiteral("Ellipse Defined by Axis")
                                         << QStringLiteral("Ellipse Defined by Axis") << 6 << 0;
        QTest::newRow("toolEllipseFoci") << 42 << QStringLiteral("Ellipse Defined by Foci")
                                         << QStringLiteral("Ellipse Defined by Foci") << 6 << 1;
        QTest::newRow("toolEllipseBoundingRect")
            << 43 << QStringLiteral("Ellipse Defined by Bounding Rectangle")
            << QStringLiteral("Ellipse Defined by Bounding Rectangle") << 6 << 2;
        QTest::newRow("toolArcThreePoint")
            << 44 << QStringLiteral("Arc Defined by Three Points")
            << QStringLiteral("Arc Defined by Three Points") << 7 << 0;
        QTest::newRow("toolArcCentre")
            << 45 << QStringLiteral("Arc Defined by Centre and End Points")
            << QStringLiteral("Arc Defined by Centre and End Points") << 7 << 1;
        QTest::newRow("toolArcElliptical")
            << 46 << QStringLiteral("Elliptical Arc") << QStringLiteral("Elliptical Arc") << 7 << 2;
        QTest::newRow("toolArcCompass")
            << 47 << QStringLiteral("Compass") << QStringLiteral("Arc Using Compass") << 7 << 3;
        QTest::newRow("toolAngleOneClick")
            << 48 << QStringLiteral("Mark Angle") << QStringLiteral("Mark Angle") << 8 << 0;
        QTest::newRow("toolAngleTwoClick")
            << 49 << QStringLiteral("Mark Angle") << QStringLiteral("Mark Angle") << 8 << 1;
        QTest::newRow("toolProtractor180") << 50 << QStringLiteral("180 Degree Protractor")
                                           << QStringLiteral("180 Degree Protractor") << 8 << 2;
        QTest::newRow("toolProtractor360") << 51 << QStringLiteral("360 Degree Protractor")
                                           << QStringLiteral("360 Degree Protractor") << 8 << 3;
        QTest::newRow("toolBearings")
            << 52 << QStringLiteral("Bearings") << QStringLiteral("Bearings") << 8 << 4;
        QTest::newRow("toolFloodFill")
            << 53 << QStringLiteral("Flood Fill") << QStringLiteral("Flood Fill") << -1 << -1;
        QTest::newRow("toolFunctionGraph")
            << 54 << QStringLiteral("Function Graph") << QStringLiteral("Function Graph") << 9 << 0;
        QTest::newRow("toolStatGraph") << 55 << QStringLiteral("Statistics Graph")
                                       << QStringLiteral("Statistics Graph") << 9 << 1;
        QTest::newRow("toolNormalCurve") << 56 << QStringLiteral("Normal Distribution Curves")
                                         << QStringLiteral("Normal Distribution Curves") << 9 << 2;
        QTest::newRow("toolVenn2") << 57 << QStringLiteral("Two Circle Venn Diagram")
                                   << QStringLiteral("Two Circle Venn Diagram") << 9 << 3;
        QTest::newRow("toolVenn3") << 58 << QStringLiteral("Three Circle Venn Diagram")
                                   << QStringLiteral("Three Circle Venn Diagram") << 9 << 4;
        QTest::newRow("toolNumberLine")
            << 59 << QStringLiteral("Number Line") << QStringLiteral("Number Line") << 9 << 5;
        QTest::newRow("toolGridPapers") << 60 << QStringLiteral("Graph Papers")
                                        << QStringLiteral("Graph Papers, Grids and Dots") << 9 << 6;
        QTest::newRow("toolUnitCircle")
            << 61 << QStringLiteral("Unit Circle") << QStringLiteral("Unit Circle") << 9 << 7;
        QTest::newRow("toolTreeDiagram")
            << 62 << QStringLiteral("Tree Diagram") << QStringLiteral("Tree Diagram") << 9 << 8;
        QTest::newRow("toolClock")
            << 63 << QStringLiteral("Clock") << QStringLiteral("Clock") << 9 << 9;
        // Triggering this tool leaves the page on tool 65, which the test allows for when it
        // compares the current tool.
        QTest::newRow("toolGallerySelect") << 64 << QStringLiteral("Select Gallery Image")
                                           << QStringLiteral("Select Gallery Image") << 10 << 0;
        QTest::newRow("toolGalleryUse") << 65 << QStringLiteral("Use Gallery Image")
                                        << QStringLiteral("Use Gallery Image") << 10 << 1;
    }
    // Checks one tool from its stored action through its place in the interface to its effect on
    // the page. The static properties come first, because the trigger at the end changes the
    // page's tool.
    void toolActions()
    {
        QFETCH(int, tool);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(int, group);
        QFETCH(int, menuPosition);
        auto window = start();
        QAction *toolAction = window->toolActions[size_t(tool)];
        // The rows without text stop here, since everything below dereferences the action.
        if (text.isEmpty()) {
            QVERIFY(!toolAction);
            return;
        }
        // On failure this returns from the slot, so the lines below do not run on a null pointer.
        QVERIFY(toolAction);
        QCOMPARE(toolAction->text(), text);
        QCOMPARE(toolAction->toolTip(), toolTip);
        QVERIFY(toolAction->isCheckable());
        QVERIFY(toolAction->shortcut().isEmpty());
        QVERIFY(!toolAction->icon().isNull());
        // Every existing tool action must belong to the same action group, whether it sits on the
        // toolbar or in a menu.
        QCOMPARE(toolAction->actionGroup(), window->toolActionGroup);
        // Membership is enough here; drawToolsToolbarOrder checks the position on the bar.
        if (group < 0) {
            QVERIFY(window->drawToolsBar->actions().contains(toolAction));
        } else {
            // indexOf gives -1 for an action missing from the menu, which cannot equal a
            // menuPosition of 0 or more, so a missing action fails as a misplaced one does. Ray,
            // for example, must be at index 2 of menu 0.
            QCOMPARE(
                window->toolGroupMenus[size_t(group)]->actions().indexOf(toolAction), menuPosition);
        }
        toolAction->trigger();
        // Select Gallery Image goes on as Use Gallery Image.
        const int used = tool == ToolGallerySelect ? int(ToolGalleryUse) : tool;
        // For tool 64 both checks look at 65: the page must hold that tool and the action of 65
        // must be the checked one. For other tools, used equals tool.
        QCOMPARE(page(*window)->currentTool(), used);
        QVERIFY(window->toolActions[size_t(used)]->isChecked());
    }

    // Follows two gallery commands to the dialog they open, using the titles that the fake
    // interaction records.
    void galleryCommandsAskThePage()
    {
        auto window = start();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        window->toolActions[ToolGallerySelect]->trigger();
        // The whole list is compared, so a second dialog would fail the test as well as a wrong
        // title.
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Select Gallery Figure")});
        QCOMPARE(page(*window)->currentTool(), int(ToolGalleryUse));

        // Without a user gallery the selection goes to a new one; cancelled here.
        fake.reset();
        // The new line is enough to enable Save To Gallery; the test makes no selectAll or
        // enableButtons call of its own.
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(200, 70));
        QAction *save = action(*window, QStringLiteral("Save To Gallery"));
        QVERIFY(save->isEnabled());
        save->trigger();
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Create New Gallery")});
        // Giving up the dialog is not treated as an error, so no beep is expected.
        QCOMPARE(fake.beeps, 0);
    }

    // Reads the toolbar as a user sees it in a new window: a plain action by its text, a group
    // button by the text of its current default action.
    void drawToolsToolbarOrder()
    {
        auto window = start();
        QVERIFY(window->toolActions[ToolSelect]->isChecked());
        QStringList shown;
        for (QAction *item : window->drawToolsBar->actions()) {
            // A group button is a QWidgetAction whose default widget is a QToolButton with a
            // default action. Another kind of widget on this bar would make the inner cast null
            // and the chain would crash, so this loop has to change along with the bar.
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(item))
                shown << qobject_cast<QToolButton *>(widgetAction->defaultWidget())
                             ->defaultAction()
                             ->text();
            else
                shown << item->text();
        }
        // Fourteen entries: the eleven groups, each showing the tool at position 0 of its menu,
        // plus Select, Marked Point and Flood Fill directly on the bar.
        QCOMPARE(shown,
            (QStringList {"Select", "Line", "Centre/Radius Circle", "Rectangle",
                "Auto Text/Equation Box", "Marked Point", "Smoothed Line", "Triangle",
                "Ellipse Defined by Axis", "Arc Defined by Three Points", "Mark Angle",
                "Flood Fill", "Function Graph", "Select Gallery Image"}));
    }

    // Choosing a tool from a group makes it that group's default action, and the button keeps it
    // when a tool of another group is chosen.
    void aGroupButtonKeepsTheLastChoice()
    {
        auto window = start();
        action(*window, QStringLiteral("Ray"))->trigger();
        QCOMPARE(page(*window)->currentTool(), int(ToolLineThreePoint));
        QCOMPARE(window->toolGroupButtons[0]->defaultAction()->text(), QStringLiteral("Ray"));
        action(*window, QStringLiteral("Diameter Circle"))->trigger();
        // The circle belongs to group 1, so button 0 must still show Ray from group 0.
        QCOMPARE(window->toolGroupButtons[0]->defaultAction()->text(), QStringLiteral("Ray"));
        QCOMPARE(window->toolGroupButtons[1]->defaultAction()->text(),
            QStringLiteral("Diameter Circle"));
    }

    void angleToolsSwitchToGeometryAwareDrawing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("one click") << int(ToolAngleOneClick);
        QTest::newRow("two click") << int(ToolAngleTwoClick);
    }
    // Choosing either angle tool must raise gadLevel to 2 and move the check mark to the matching
    // level action.
    void angleToolsSwitchToGeometryAwareDrawing()
    {
        QFETCH(int, tool);
        auto window = start();
        // Starting from level 0 makes the change to 2 visible; a window already at 2 would pass
        // without the switch.
        window->gad0Action->trigger();
        QCOMPARE(gadLevel, 0);
        window->toolActions[size_t(tool)]->trigger();
        QCOMPARE(gadLevel, 2);
        QVERIFY(window->gad2Action->isChecked());
        QVERIFY(!window->gad0Action->isChecked());
    }

    // Each row sets the OLE mode, the connection and the number of pages, and gives the full
    // toolbar expected for them, with "|" for the separator before the last entry.
    void manageToolbar_data()
    {
        QTest::addColumn<int>("oleMode");
        QTest::addColumn<int>("connection");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("expected");
        const QString about = QStringLiteral("About Zr Draw...");
        QTest::newRow("plain, one page")
            << 0 << 0 << 1
            << QStringList {"New", "Open...", "Save", "Print", "Cut", "Copy", "Paste",
                   "Connect to External Program", "|", about};
        // A second page adds the two Add Graphic entries between Print and Cut; the rest equals
        // the row above.
        QTest::newRow("plain, two pages")
            << 0 << 0 << 2
            << QStringList {"New", "Open...", "Save", "Print", "Add Graphic to File",
                   "Add Copy of Current Graphic to File", "Cut", "Copy", "Paste",
                   "Connect to External Program", "|", about};
        // While connected, the Add Graphic entries appear even with one page, New, Open, Save and
        // Print go, and the two Return entries come in.
        QTest::newRow("connected")
            << 0 << 1 << 1
            << QStringList {"Add Graphic to File", "Add Copy of Current Graphic to File", "Cut",
                   "Copy", "Paste", "Connect to External Program", "Copy Graphic and Return",
                   "Return without Update", "|", about};
        // Two pages do not bring the Add Graphic entries into an embedded object, and the connect
        // entry is absent; Save and Print remain.
        QTest::newRow("embedded object")
            << int(OleEdit) << 0 << 2
            << QStringList {"Save", "Print", "Cut", "Copy", "Paste", "Copy Graphic and Return",
                   "Return without Update", "|", about};
    }
    void manageToolbar()
    {
        QFETCH(int, oleMode);
        QFETCH(int, connection);
        QFETCH(int, pages);
        QFETCH(QStringList, expected);
        auto window = start();
        // The started window already has a page, so counting begins at 1: pages == 2 calls
        // newGraphic once.
        for (int i = 1; i < pages; ++i)
            window->newGraphic();
        // The mode and the connection are written straight into the window's fields, so
        // updateMainToolBar has to be called afterwards for the bar to reflect them.
        window->oleMode = static_cast<ZrOleMode>(oleMode);
        window->connectTarget = quint8(connection);
        window->updateMainToolBar();
        // The connect action is named after the default connection.
        expected.replaceInStrings(
            QRegularExpression(QStringLiteral("^Connect to External Program$")),
            window->connectAction->text());
        QCOMPARE(actionTexts(window->mainToolBar), expected);
        // Of the four rows this expects true for "connected" alone; the plain rows have no
        // connection, and the embedded one has neither a connection nor mode 0.
        QCOMPARE(window->openContainingFolderAction->isEnabled(), connection != 0 && oleMode == 0);
    }

    void enableButtons_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("locked");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("one locked") << 1 << true;
        QTest::newRow("two") << 2 << false;
    }
    // Selects the given number of lines and checks which actions that selection enables. Locking
    // is tried on a single line.
    void enableButtons()
    {
        QFETCH(int, selected);
        QFETCH(bool, locked);
        auto window = start();
        selectLines(*window, selected);
        // Confirms the selection first, so that a failure below points to the action states and
        // not to the drawing.
        QCOMPARE(page(*window)->selectionCount(), selected);
        if (locked)
            window->lockFiguresAction->trigger();
        const bool any = selected > 0;
        // Lock stays enabled on a locked figure, which leaves a way to unlock it; the check mark
        // carries the locked state.
        QCOMPARE(window->lockFiguresAction->isEnabled(), any);
        QCOMPARE(window->lockFiguresAction->isChecked(), locked);
        // Ordering and reflection need at least one figure and, as the "one locked" row shows,
        // stay enabled when it is locked.
        for (QAction *order : {window->sendToBackAction, window->bringToFrontAction,
                 window->sendBackwardAction, window->bringForwardAction,
                 window->reflectVerticalAction, window->reflectHorizontalAction,
                 window->reflectYEqualsXAction, window->reflectYEqualsMinusXAction})
            QCOMPARE(order->isEnabled(), any);
        // The format painter takes its style from one figure, so two selected figures disable it
        // just as none does.
        QCOMPARE(window->formatPainterAction->isEnabled(), selected == 1);
        QCOMPARE(window->groupAction->isEnabled(), selected >= 2);
        // A single selected figure is enough for Ungroup, even a plain line as here; two figures
        // disable it.
        QCOMPARE(window->ungroupAction->isEnabled(), selected == 1);
        // Remove Links is asserted for the empty selection alone; removeLinksDetachesTheSelection
        // covers it with attached figures.
        if (selected == 0)
            QVERIFY(!window->removeLinksAction->isEnabled());
    }

    void removeLinksDetachesTheSelection()
    {
        auto window = start();
        draw(*window, QStringLiteral("Line"), QPoint(100, 100), QPoint(300, 100));
        // The rectangle starts at (300, 100), exactly where the line ends, so that the two become
        // attached.
        draw(*window, QStringLiteral("Rectangle"), QPoint(300, 100), QPoint(420, 220));
        ZrDrawWidget *drawPage = page(*window);
        action(*window, QStringLiteral("Select"))->trigger();
        drawPage->selectAll();
        window->enableButtons();
        // Shows that the attachment exists before it is removed; without it the checks below would
        // prove nothing.
        QVERIFY(window->removeLinksAction->isEnabled());
        window->removeLinksAction->trigger();
        QVERIFY(!drawPage->selectionHasAttachments());
        // There is no enableButtons call after the trigger, so the command itself has to refresh
        // the action states.
        QVERIFY(!window->removeLinksAction->isEnabled());
    }

    // Follows the grid size and gadLevel through switching the isometric grid on and off, and then
    // checks that the mode actions agree with their globals.
    void isometricGridAndLevels()
    {
        auto window = start();
        ZrDrawWidget *drawPage = page(*window);
        drawPage->grid.type = ZrGrid::Square;
        drawPage->grid.setSize(500);
        // Starts from a known unchecked state, so the first trigger switches the grid on and the
        // second switches it off.
        window->isometricGridAction->setChecked(false);
        window->isometricGridAction->trigger();
        // Switching on doubles the size, 500 to 1000, and sets level 1; switching off halves it
        // back to 500 and sets level 2.
        QCOMPARE(drawPage->grid.size, 1000);
        QCOMPARE(gadLevel, 1);
        QVERIFY(window->gad1Action->isChecked());
        QVERIFY(window->isometricGridAction->isChecked());
        window->isometricGridAction->trigger();
        QCOMPARE(drawPage->grid.size, 500);
        QCOMPARE(gadLevel, 2);
        QVERIFY(window->gad2Action->isChecked());

        // The level actions follow gadLevel, not their own toggle.
        window->gad1Action->trigger();
        // The second trigger would uncheck an ordinary checkable action, but level 1 is still in
        // force and must stay checked.
        window->gad1Action->trigger();
        QCOMPARE(gadLevel, 1);
        QVERIFY(window->gad1Action->isChecked());
        window->gad3Action->trigger();
        QVERIFY(window->gad3Action->isChecked());
        QVERIFY(!window->gad1Action->isChecked());
        window->autoPointsAction->trigger();
        // Compares the flag with the action, so the test holds whichever state auto points started
        // in.
        QCOMPARE(gAutoPointMark, window->autoPointsAction->isChecked());
        window->whiteboardAction->trigger();
        QVERIFY(gWhiteboardMode);
        QVERIFY(window->whiteboardAction->isChecked());
    }

    // Stepping beyond either end of the zoom list must change neither the index nor gCurrentZoom.
    void zoomStepsStopAtTheEnds()
    {
        auto window = start();
        ZrZoomCombo *zoom = window->zoomCombo;
        zoom->setCurrentIndex(zoom->count() - 1);
        // Selecting the entry has already updated gCurrentZoom through the combo's change
        // handling, so the global can serve as the expected value.
        const double largest = gCurrentZoom;
        window->incZoom();
        QCOMPARE(zoom->currentIndex(), zoom->count() - 1);
        QCOMPARE(gCurrentZoom, largest);
        zoom->setCurrentIndex(0);
        const double smallest = gCurrentZoom;
        window->decZoom();
        QCOMPARE(zoom->currentIndex(), 0);
        QCOMPARE(gCurrentZoom, smallest);
        window->incZoom();
        QCOMPARE(zoom->currentIndex(), 1);
        // The item data holds the zoom factor itself, so one step up from index 0 must put the
        // data of entry 1 into the global.
        QCOMPARE(gCurrentZoom, zoom->itemData(1).toDouble());
    }

    // Here values go from the globals to the widgets. A change signal sent on the way would run
    // the slots that store styles, as if the user had made the edit, so none may be emitted.
    void transientToolbarsEchoNothing()
    {
        auto window = start();
        // The spies are created after the window has started, so signals from its construction are
        // not counted.
        QSignalSpy styleSpy(window->lineStyleCombo, &QComboBox::currentIndexChanged);
        QSignalSpy opacitySpy(window->fillOpacitySlider, &QSlider::valueChanged);
        gCurrentLineStyle = int(Qt::DashLine);
        // The fourth number is the alpha value, 100, which the opacity slider must show unscaled.
        gCurrentFillColor = QColor(10, 20, 30, 100);
        window->updateTransientToolbars();
        QCOMPARE(styleSpy.count(), 0);
        QCOMPARE(opacitySpy.count(), 0);
        QCOMPARE(window->lineStyleCombo->currentData().toInt(), int(Qt::DashLine));
        QCOMPARE(window->fillOpacitySlider->value(), 100);
        QVERIFY(window->fillOpacitySlider->isEnabled());
        // The opacity slider depends on the tool: Flood Fill disables it and Select enables it
        // again.
        action(*window, QStringLiteral("Flood Fill"))->trigger();
        QVERIFY(!window->fillOpacitySlider->isEnabled());
        action(*window, QStringLiteral("Select"))->trigger();
        QVERIFY(window->fillOpacitySlider->isEnabled());
    }

    // The opposite direction: an edit in a style widget must reach the matching global.
    void styleSlotsStoreTheCurrentStyle()
    {
        auto window = start();
        window->fillOpacitySlider->setValue(80);
        QCOMPARE(gCurrentFillColor.alpha(), 80);
        // The button's colour is opaque, yet the expected result keeps alpha 80: red, green and
        // blue come from the button and the alpha stays as the slider set it. The signal is
        // emitted by hand in place of a user's choice.
        window->fillColorButton->setColor(QColor(0, 200, 0));
        emit window->fillColorButton->colorChange();
        QCOMPARE(gCurrentFillColor, QColor(0, 200, 0, 80));
        // Selecting the old text first lets the typed "3pt" replace it instead of being added to
        // it.
        window->lineWidthCombo->lineEdit()->selectAll();
        QTest::keyClicks(window->lineWidthCombo->lineEdit(), QStringLiteral("3pt"));
        // Return commits the typed width; the global is compared after that and not while typing.
        QTest::keyClick(window->lineWidthCombo->lineEdit(), Qt::Key_Return);
        QCOMPARE(gCurrentLineThickness, QStringLiteral("3pt"));
    }
};

// The .moc include has to stay below the class, because a Q_OBJECT class declared in a .cpp file
// needs its generated code compiled in the same file.
ZR_TEST_MAIN(TestZrDrawTools)
#include "tst_zrdrawtools.moc"
