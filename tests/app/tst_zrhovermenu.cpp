/*
 * Draws one line, selects it, right clicks it and checks both what the context menu offered and
 * what the chosen entry did. Each data row gives the menu answer with the figure and dialog counts
 * expected afterwards. The answer is queued on the active ZrFakeInteraction before the click, and
 * the requests that object recorded are compared after it.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QTest>

using namespace ZrProgramTest;

/// The menu a right click on the selected figure offers while the pointer's
/// label shows there, answered through the interaction seam.
class TestZrHoverMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void theLabelMenuIsAnswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("figures");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("add annotation") << QStringLiteral("Add Annotation") << 2 << 0;
        QTest::newRow("edit properties") << QStringLiteral("Edit Properties...") << 1 << 1;
        QTest::newRow("dismissed") << QString() << 1 << 0;
    }
    void theLabelMenuIsAnswered()
    {
        QFETCH(QString, answer);
        QFETCH(int, figures);
        QFETCH(int, dialogs);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(200, 300), QPoint(500, 300));
        g.tool(ToolSelect);
        // Clicks well away from the line first, so that the next click, on its midpoint (200 +
        // 500) / 2 = 350, does the selecting.
        g.click(QPoint(900, 700));
        g.click(QPoint(350, 300));
        QCOMPARE(g.page()->selectionCount(), 1);
        ZrFigure *line = g.page()->figures.items.at(0);

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Has to be queued before the right click, which uses it up.
        fake.menuAnswers << answer;
        // Two hovers one pixel apart end on the point clicked next, so the pointer has moved over
        // the line by then.
        g.hover(QPoint(351, 300));
        g.hover(QPoint(350, 300));
        g.rightClick(QPoint(350, 300));
        QCOMPARE(
            fake.menuRequests, QStringList {QStringLiteral("Edit Properties...|Add Annotation")});
        QCOMPARE(fake.dialogRequests.size(), dialogs);
        QCOMPARE(g.page()->figures.items.size(), figures);
        // A new annotation follows the line in the list, at index 1, and takes over the selection.
        if (figures == 2) {
            ZrFigure *annotation = g.page()->figures.items.at(1);
            QCOMPARE(annotation->typeCode, int(FigureAnnotation));
            QCOMPARE(g.page()->firstSelected(), annotation);
        } else {
            QCOMPARE(g.page()->firstSelected(), line);
        }
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrHoverMenu)
#include "tst_zrhovermenu.moc"
