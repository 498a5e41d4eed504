/*
 * Checks the drawing window by driving its real actions, combos and panels and comparing what
 * results. Apart from the form check, which works on bare main windows, each test builds its own
 * test window and calls start() before touching its widgets. Two kinds of evidence are used: the
 * window's calls list, which names the slots reached in order, and the state left in the pages,
 * globals and settings. Because globals and settings outlive a window, reset steps run before and
 * after every test and every data row. Two helpers flatten menus and tool bars into string lists,
 * so a whole layout is compared at once.
 */
#include "ZrDraw5.h"

#include "GADFactory.h"
#include "ZrColorButton.h"
#include "ZrGlobals.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrScrollArea.h"
#include "ZrShadeStyleCombo.h"
#include "ZrTestDrawWindow.h"
#include "ZrTestFigure.h"
#include "ZrZoomCombo.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QWidgetAction>

namespace {
/// A window whose createActions also makes the program's two actions.
class GalleryWindow : public ZrTestDrawWindow
{
public:
    // The base call comes first, so the window's usual actions exist before the two extra ones are
    // added. Both are children of the window, which deletes them.
    void createActions() override
    {
        ZrTestDrawWindow::createActions();
        saveToGalleryAction = new QAction(QStringLiteral("Save To Gallery"), this);
        gridAction = new QAction(QStringLiteral("&Grid..."), this);
    }
};

// Lists a menu's actions as strings: "-" for a separator, the class name in square brackets for a
// widget action, otherwise the text. A widget action must have a default widget, since its class
// is read without a check.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        // Separators are tested first because they usually have no text and would otherwise be
        // listed as "[widget]".
        if (action->isSeparator())
            result << QStringLiteral("-");
        else if (auto *widgetAction = qobject_cast<const QWidgetAction *>(action))
            result << QLatin1Char('[') + widgetAction->defaultWidget()->metaObject()->className()
                    + QLatin1Char(']');
        else if (action->text().isEmpty())
            result << QStringLiteral("[widget]");
        else
            result << action->text();
    }
    return result;
}

// Does the same for a tool bar, but asks the bar for the widget behind each action. A plain action
// is shown by a QToolButton that the bar makes itself, so tool buttons are listed by their text
// and other widgets by class, such as "[QSlider]".
QStringList toolBarEntries(QToolBar *bar)
{
    QStringList result;
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            result << QStringLiteral("-");
        else if (QWidget *widget = bar->widgetForAction(action);
                 widget && !qobject_cast<QToolButton *>(widget))
            result << QLatin1Char('[') + QLatin1String(widget->metaObject()->className())
                    + QLatin1Char(']');
        else
            result << action->text();
    }
    return result;
}
} // namespace

/// The drawing window's form, drawing actions, style toolbars, tool actions,
/// cursor, zoom and panels.
class TestZrDraw5 : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    // Runs after each test and each data row, also after a failed one, so a dialog left open is
    // reported against the test that opened it.
    void cleanup()
    {
        QVERIFY(ZrShellTest::noModalDialog());
        ZrDrawingTestState::reset();
    }

    void form()
    {
        QMainWindow window;
        ZrDraw5::setupUi(&window);
        QCOMPARE(window.objectName(), QStringLiteral("ZrDraw5Class"));
        QCOMPARE(window.size(), QSize(994, 695));
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("centralWidget"));
        QCOMPARE(window.menuBar()->objectName(), QStringLiteral("menuBar"));
        QCOMPARE(window.menuBar()->geometry(), QRect(0, 0, 994, 21));
        QCOMPARE(window.statusBar()->objectName(), QStringLiteral("statusBar"));
        QCOMPARE(window.windowTitle(), QStringLiteral("ZrDraw5"));

        // A window that already has a name keeps it: setupUi names only the unnamed window above.
        QMainWindow named;
        named.setObjectName(QStringLiteral("kept"));
        ZrDraw5::setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("kept"));
    }

    // Each row describes one action by its position in the list that drawingActions builds. The
    // two orders must match, so a new action goes at the same place in both.
    void drawingActions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("call");
        // An empty sequence equals the shortcut of an action that has none, so those rows also
        // prove that no shortcut was set.
        const QKeySequence none;
        int index = 0;
        // The counter is captured by reference, so each call takes the next number: "Remove Links"
        // gets 0 and "Group", the sixteenth row, gets 15.
        const auto row = [&index](
                             const char *text, bool checkable, QKeySequence key, const char *call) {
            QTest::newRow(text) << index++ << QString(text) << checkable << key << QString(call);
        };
        row("Remove Links", false, none, "removeLinks");
        // The call text includes the argument the slot is expected to receive, here 1. Format
        // Painter and the whiteboard mode are checkable too, but their calls are expected without
        // one.
        row("Lock Figures", true, none, "lockFigures(1)");
        row("Show Grid", true, none, "showGrid(1)");
        row("Isometric Grid", true, none, "isometricGrid(1)");
        row("Auto Points", true, none, "setAutoPoints(1)");
        row("No Grid or Geometrically Aware Drawing", true, none, "setGAD0(1)");
        row("Use Grid", true, none, "setGAD1(1)");
        row("Use Geometrically Aware Drawing", true, none, "setGAD2(1)");
        row("Use Unlimited Geometrically Aware Drawing", true, none, "setGAD3(1)");
        row("Send to Back", false, none, "layoutBack");
        row("Bring to Front", false, none, "layoutFront");
        row("Send Backward", false, none, "layoutBackward");
        row("Bring Forward", false, none, "layoutForward");
        row("Format Painter", true, none, "formatPainter");
        row("Interactive Whiteboard Mode", true, none, "interactiveWhiteboard");
        row("Group", false, QKeySequence("Ctrl+G"), "group");
        row("Ungroup", false, QKeySequence("Ctrl+H"), "unGroup");
        row("Reflect over Vertical", false, none, "reflectVertical");
        row("Reflect over Horizontal", false, none, "reflectHorizontal");
        row("Reflect over y = x", false, none, "reflectObliqueUp");
        row("Reflect over y = -x", false, none, "reflectObliqueDown");
    }
    void drawingActions()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, checkable);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, call);

        ZrTestDrawWindow window;
        window.start();
        // Position is the only link to the data rows: index 15 must be groupAction, because row 15
        // expects "Group" and Ctrl+G.
        const QList<QAction *> actions {window.removeLinksAction, window.lockFiguresAction,
            window.showGridAction, window.isometricGridAction, window.autoPointsAction,
            window.gad0Action, window.gad1Action, window.gad2Action, window.gad3Action,
            window.sendToBackAction, window.bringToFrontAction, window.sendBackwardAction,
            window.bringForwardAction, window.formatPainterAction, window.whiteboardAction,
            window.groupAction, window.ungroupAction, window.reflectVerticalAction,
            window.reflectHorizontalAction, window.reflectYEqualsXAction,
            window.reflectYEqualsMinusXAction};
        QAction *action = actions.at(index);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->shortcut(), shortcut);
        // Drops whatever start() recorded, so the comparison below proves that one trigger makes
        // exactly one call.
        window.calls.clear();
        action->trigger();
        QCOMPARE(window.calls, QStringList {call});
    }

    void menusPlaceTheProgramsActions()
    {
        GalleryWindow window;
        window.start();
        const QStringList file = texts(window.fileMenuWidget->actions());
        // Equal numbers mean that the gallery entry stands directly before Print. If both were
        // absent, the sides would be 0 and -1, so the check would still fail.
        QCOMPARE(file.indexOf(QStringLiteral("Save To Gallery")) + 1,
            file.indexOf(QStringLiteral("Print")));
        const QStringList tools = texts(window.toolsMenu->actions());
        // mid() returns a shorter list when the menu has fewer than two entries, so that case
        // fails the comparison and does not read out of range.
        QCOMPARE(tools.mid(0, 2), QStringList({"&Grid...", "&Preferences..."}));
    }

    void styleToolBars()
    {
        ZrTestDrawWindow window;
        window.start();
        QCOMPARE(window.styleToolBar->objectName(), QStringLiteral("TransientProperties"));
        QCOMPARE(window.secondaryToolBar->objectName(), QStringLiteral("SecondaryTools"));
        for (QToolBar *bar : {window.styleToolBar, window.secondaryToolBar}) {
            QVERIFY(bar->windowTitle().isEmpty());
            QCOMPARE(bar->iconSize(), QSize(24, 24));
            QVERIFY(!bar->isFloatable());
            QVERIFY(!bar->isMovable());
            QCOMPARE(window.toolBarArea(bar), Qt::TopToolBarArea);
        }
        // A break before the second bar puts it on a row of its own below the style bar.
        QVERIFY(window.toolBarBreak(window.secondaryToolBar));
        // The whole order is compared, separators included, so a moved or added entry fails. The
        // first colour button belongs to the line group and the second to the fill group.
        QCOMPARE(toolBarEntries(window.styleToolBar),
            QStringList({"[ZrZoomCombo]", "-", "[ZrLineStyleCombo]", "[ZrLineWidthCombo]",
                "[ZrColorButton]", "-", "[ZrShadeStyleCombo]", "[ZrColorButton]", "[QSlider]", "-",
                "Remove Links", "Lock Figures"}));
        QCOMPARE(toolBarEntries(window.secondaryToolBar),
            QStringList({"Show Grid", "Isometric Grid", "Auto Points", "-",
                "No Grid or Geometrically Aware Drawing", "Use Grid",
                "Use Geometrically Aware Drawing", "Use Unlimited Geometrically Aware Drawing", "-",
                "Bring to Front", "Send to Back", "Bring Forward", "Send Backward", "-",
                "Format Painter", "-", "Group", "Ungroup", "-", "Reflect over Vertical",
                "Reflect over Horizontal", "Reflect over y = x", "Reflect over y = -x"}));

        // Minimum and maximum are both compared with the same size, which means the layout can
        // neither stretch nor shrink these widgets.
        const QList<QPair<QWidget *, QSize>> sizes {{window.zoomCombo, {77, 22}},
            {window.lineStyleCombo, {60, 22}}, {window.fillStyleCombo, {60, 22}},
            {window.lineWidthCombo, {70, 22}}, {window.fillOpacitySlider, {45, 22}},
            {window.lineColorButton, {40, 22}}, {window.fillColorButton, {40, 22}}};
        for (const auto &[widget, size] : sizes) {
            QCOMPARE(widget->minimumSize(), size);
            QCOMPARE(widget->maximumSize(), size);
        }
        QVERIFY(window.lineWidthCombo->isEditable());
        QCOMPARE(window.lineColorButton->toolTip(), QStringLiteral("Line Color"));
        QCOMPARE(window.fillColorButton->toolTip(), QStringLiteral("Brush Color"));
        QCOMPARE(window.fillOpacitySlider->toolTip(), QStringLiteral("Brush Opacity"));
        QCOMPARE(window.fillOpacitySlider->minimum(), 20);
        QCOMPARE(window.fillOpacitySlider->maximum(), 255);
        QCOMPARE(window.fillOpacitySlider->orientation(), Qt::Horizontal);
    }

    // Changes each style widget once and expects one call from each, in the same order. An extra
    // call, such as one per typed character, would fail the list.
    void styleWidgetsReachTheirSlots()
    {
        ZrTestDrawWindow window;
        window.start();
        window.calls.clear();
        // A combo signals only when its index really changes, so the indexes chosen here must
        // differ from those set at the start.
        window.lineStyleCombo->setCurrentIndex(2);
        // A typed width reaches its slot once, when Return ends it.
        window.lineWidthCombo->lineEdit()->selectAll();
        QTest::keyClicks(window.lineWidthCombo->lineEdit(), QStringLiteral("3pt"));
        QTest::keyClick(window.lineWidthCombo->lineEdit(), Qt::Key_Return);
        // The signal is emitted by hand, so this covers the connection to the slot and not what
        // makes the button emit it.
        emit window.lineColorButton->colorChange();
        window.fillStyleCombo->setCurrentIndex(1);
        emit window.fillColorButton->colorChange();
        // The value lies inside the slider's range of 20 to 255, so it is not clamped.
        window.fillOpacitySlider->setValue(100);
        QCOMPARE(window.calls,
            QStringList({"lineStyleChanged", "lineThicknessChanged", "lineColorChanged",
                "fillStyleChanged", "fillColorChanged", "fillTransparencyChanged"}));
    }

    // Tools 0 to 65 have an action to check. The rows for 66 and -1 lie just outside that range
    // and expect action 3, the one checked beforehand.
    void updateToolChecksItsAction_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("checked");
        QTest::newRow("select") << 0 << 0;
        QTest::newRow("circle") << 8 << 8;
        QTest::newRow("gallery use") << 65 << 65;
        QTest::newRow("past the last tool") << 66 << 3;
        QTest::newRow("negative") << -1 << 3;
    }
    void updateToolChecksItsAction()
    {
        QFETCH(int, tool);
        QFETCH(int, checked);
        ZrTestDrawWindow window;
        window.start();
        // Gives the group a known checked action. Without it, a tool number that is ignored could
        // not be told from one that checks something else.
        window.toolActions[3]->setChecked(true);
        window.updateTool(ZrDrawTool(tool));
        QCOMPARE(window.toolActionGroup->checkedAction(), window.toolActions[size_t(checked)]);
    }

    void addToolActionAndMenuButton()
    {
        ZrTestDrawWindow window;
        window.start();
        QAction *action = nullptr;
        // The action pointer is passed in as null and filled by the call. The receiver is null as
        // well, which leaves the window itself to receive the slot.
        window.addToolAction(action, QIcon(), QStringLiteral("Point"), QStringLiteral("A point"),
            window.drawToolsBar, nullptr, SLOT(fileNewEmpty()));
        QCOMPARE(action->parent(), &window);
        QVERIFY(action->isCheckable());
        QCOMPARE(action->toolTip(), QStringLiteral("A point"));
        QVERIFY(window.drawToolsBar->actions().contains(action));
        QCOMPARE(action->actionGroup(), window.toolActionGroup);
        action->trigger();
        // A started window holds one page, so a count of 0 shows that fileNewEmpty ran on the
        // window.
        QCOMPARE(window.collection->count(), 0);

        QToolButton *button = nullptr;
        QMenu *menu = nullptr;
        // Set before the button is made, because createToolMenuButton takes the popup mode from
        // this field.
        window.toolButtonPopupMode = QToolButton::InstantPopup;
        window.createToolMenuButton(button, menu);
        QCOMPARE(button->parent(), window.drawToolsBar);
        QCOMPARE(menu->parent(), window.drawToolsBar);
        QCOMPARE(button->menu(), menu);
        QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    }

    void cursorOfTheDrawingArea()
    {
        ZrTestDrawWindow window;
        window.start();
        window.changeCursor(int(Qt::CrossCursor));
        QCOMPARE(window.scrollArea->cursor().shape(), Qt::CrossCursor);
    }

    void zoomFromThePicker()
    {
        ZrTestDrawWindow window;
        window.start();
        const int index = window.zoomCombo->findText(QStringLiteral("200%"));
        window.zoomCombo->setCurrentIndex(index);
        // One pick must reach three places: the open document, the global zoom and the stored
        // setting.
        QCOMPARE(window.collection->zoom(), 2.0);
        QCOMPARE(gCurrentZoom, 2.0);
        QCOMPARE(QSettings().value(QStringLiteral("Current/Zoom")).toDouble(), 2.0);
        window.zoomCombo->setCurrentIndex(window.zoomCombo->findText(QStringLiteral("75%")));
        QCOMPARE(window.collection->zoom(), 0.75);
        // No preset matches: the zoom stays.
        window.zoomCombo->setCurrentIndex(-1);
        QCOMPARE(window.collection->zoom(), 0.75);
        QCOMPARE(gCurrentZoom, 0.75);
    }

    void textEditorPanelAndFilmStrip_data()
    {
        QTest::addColumn<bool>("stripVisible");
        QTest::newRow("film strip hidden") << false;
        QTest::newRow("film strip visible") << true;
    }
    void textEditorPanelAndFilmStrip()
    {
        QFETCH(bool, stripVisible);
        ZrTestDrawWindow window;
        window.start();
        // A child of a hidden window never reports itself visible, so the window has to be shown
        // before the panel checks mean anything.
        window.show();
        window.filmStripToolBar->setVisible(stripVisible);
        window.showTextEditor();
        QVERIFY(window.textEditorBar->isVisible());
        QVERIFY(!window.filmStripToolBar->isVisible());
        // Opening the editor hides the film strip in both rows and remembers its earlier state
        // here. Closing the editor restores that state, so a strip that was hidden stays hidden.
        QCOMPARE(window.filmStripWasVisible, stripVisible);
        window.hideTextEditor();
        QVERIFY(!window.textEditorBar->isVisible());
        QCOMPARE(window.filmStripToolBar->isVisible(), stripVisible);
    }

    void comingBackClosesThePanels()
    {
        ZrTestDrawWindow window;
        window.start();
        window.show();
        window.filmStripToolBar->show();
        window.showTextEditor();
        window.showAnnotationToolbar();
        window.graphEditorBar->show();
        // This one call closes the text editor, annotation and graph editor panels, and brings
        // back the film strip that opening the text editor had hidden.
        window.selectPageFromClipboard();
        QVERIFY(!window.textEditorBar->isVisible());
        QVERIFY(!window.annotationBar->isVisible());
        QVERIFY(!window.graphEditorBar->isVisible());
        QVERIFY(window.filmStripToolBar->isVisible());
    }

    void addingACopyOfTheCurrentPage()
    {
        ZrTestDrawWindow window;
        window.start();
        registerTestFigures();
        auto *figure = new ZrTestFigure;
        gFigureRegistry.registerFigure(figure);
        figure->typeCode = 1;
        figure->place(ZrVector(1000, 1000), ZrVector(5000, 2000));
        ZrDrawWidget *source = window.drawCollection()->currentPage();
        source->addFigure(figure);
        window.newCopyGraphic();
        QCOMPARE(window.collection->count(), 2);
        ZrDrawWidget *copy = window.drawCollection()->currentPage();
        QVERIFY(copy != source);
        QCOMPARE(copy->figures.items.size(), 1);
        // The copy holds a figure object of its own, so editing one page cannot change the other.
        QVERIFY(copy->figures.items.first() != figure);

        // The pages were edited: the question to save them is answered No.
        ZrFakeInteraction::active().answers = {QMessageBox::No};
        window.fileNewEmpty();
        // With no page left to copy, the same command adds a blank one, hence one page without
        // figures.
        window.newCopyGraphic();
        QCOMPARE(window.collection->count(), 1);
        QVERIFY(window.drawCollection()->currentPage()->figures.items.isEmpty());
    }

    void editingAThumbnailSavesAConnectedDocument()
    {
        ZrTestDrawWindow window;
        window.start();
        // The process id in the name keeps test runs at the same time from sharing a file.
        window.currentFile = QDir::tempPath()
            + QStringLiteral("/zrdraw5-edit-%1.zrd").arg(QCoreApplication::applicationPid());
        window.editSelection(window.collection->currentGraphic());
        // Having a current file is not enough: nothing is saved until autoSaveDocument is on. The
        // same edit then records one save, of a document with one page.
        QVERIFY(window.savedPageCounts.isEmpty());
        window.autoSaveDocument = true;
        window.editSelection(window.collection->currentGraphic());
        QCOMPARE(window.savedPageCounts, QList<int> {1});
        QFile::remove(window.currentFile);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
ZR_TEST_MAIN(TestZrDraw5)
#include "tst_zrdraw5.moc"
