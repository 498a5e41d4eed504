/*
 * Checks how the graph editor's bar and the page keep the current graph tool in step. The tool is
 * a number held by the page; showing a hidden bar or calling syncGraphToolbar checks the matching
 * button, and a click writes the button's number back to the page. The toolbar and the constants
 * panel belong to the document but sit inside the window's bar.
 */
#include "ZrConstantController.h"
#include "ZrGraphEditorToolbar.h"
#include "ZrProgramTestSupport.h"
#include "ZrTestApp.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace ZrProgramTest;

/// The graph editor's bar of the real window: the document's graph toolbar
/// and constants panel, the page's graph tool.
class TestZrGraphEditorBar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZrProgram::finish(); }
    void showsToolbarAndPanelBoundToThePage();
    void buttonsSetThePagesGraphTool();
};

void TestZrGraphEditorBar::showsToolbarAndPanelBoundToThePage()
{
    auto window = start();
    ZrDrawCollection *document = window->drawCollection();
    auto *toolbar = qobject_cast<ZrGraphEditorToolbar *>(document->graphToolbar());
    QVERIFY(toolbar);
    auto *panel = qobject_cast<ZrConstantController *>(document->constantsPanel());
    QVERIFY(panel);
    QToolBar *bar = window->findChild<QToolBar *>(QStringLiteral("GraphEditor"));
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    QCOMPARE(toolbar->parentWidget(), bar);
    QCOMPARE(panel->parentWidget(), bar);

    // Set before the bar is shown, because showing it is what reads the page's tool; 4 matches
    // tangentLine.
    page(*window)->graphTool = 4;
    window->showGraphEditor();
    QVERIFY(bar->isVisible());
    QVERIFY(toolbar->isVisible());
    QVERIFY(panel->isVisibleTo(bar));
    // Compares addresses: the panel works on the page's own constants, not on a copy with equal
    // values.
    QCOMPARE(panel->constantSet(), &page(*window)->constants);
    QVERIFY(toolbar->tangentLine->isChecked());

    // While shown, the check is the bar's own; shown again it follows the
    // page.
    page(*window)->graphTool = 6;
    window->showGraphEditor();
    QVERIFY(toolbar->tangentLine->isChecked());
    // Hiding first makes the next call a fresh showing, which picks up the 6 set above.
    bar->hide();
    window->showGraphEditor();
    QVERIFY(toolbar->table->isChecked());
}

void TestZrGraphEditorBar::buttonsSetThePagesGraphTool()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showGraphEditor();
    auto *toolbar = qobject_cast<ZrGraphEditorToolbar *>(window->drawCollection()->graphToolbar());
    QVERIFY(toolbar && toolbar->isVisible());
    // Neighbouring entries have different numbers, so a click that did nothing would leave the
    // previous number and fail the comparison.
    const QList<QPair<QToolButton *, int>> clicks
        = {{toolbar->zoom, 3}, {toolbar->table, 6}, {toolbar->integral, 1},
            {toolbar->markedPoint, 5}, {toolbar->tangentLine, 4}, {toolbar->select, 0}};
    for (const auto &[button, tool] : clicks) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(page(*window)->graphTool, tool);
        QVERIFY(button->isChecked());
    }
    // The last click left tool 0, and this button must not replace it with a tool of its own.
    QTest::mouseClick(toolbar->editFunctions, Qt::LeftButton);
    QCOMPARE(page(*window)->graphTool, 0);
    QVERIFY(toolbar->select->isChecked());
    // syncGraphToolbar checks the page's tool.
    page(*window)->graphTool = 5;
    window->drawCollection()->syncGraphToolbar();
    QVERIFY(toolbar->markedPoint->isChecked());
}

ZR_TEST_MAIN(TestZrGraphEditorBar)
#include "tst_zrgrapheditorbar.moc"
