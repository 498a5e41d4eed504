#include "ZrProgramTestSupport.h"

#include "ZrFakeInteraction.h"
#include "ZrTestApp.h"

#include <QTest>

using namespace ZrProgramTest;

namespace {
/// A click at the point, the pointer moving a pixel while the button is
/// held, as a hand moves it.
void click(ZrDraw5 &window, QPoint at)
{
    sendMouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, at + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, at + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
}

/// The pointer moves from one point to another with no button held.
void hoverAlong(ZrDraw5 &window, QPoint from, QPoint to)
{
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        sendMouse(
            window, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::NoButton);
}

/// The control points of the page's figures.
QList<ZrVector> pointsOf(ZrDrawWidget *drawPage)
{
    QList<ZrVector> points;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        for (int i = 0; i < figure->points.count(); ++i)
            points << figure->points.at(i)->position;
    return points;
}

std::unique_ptr<ZrDraw5> shownWindow()
{
    auto window = start();
    window->resize(1000, 700);
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    window->interviewWizard.hide();
    return window;
}
} // namespace

/// Two-point figures are made by two clicks as well as by a drag, and a
/// chosen tool works on every page, a new one too.
class tst_ZrClickCreation : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrFakeInteraction::active().reset(); }

    void twoClicksMakeWhatADragMakes_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("line") << 1;
        QTest::newRow("midpoint line") << 2;
        QTest::newRow("ruler") << 7;
        QTest::newRow("centre/radius circle") << 8;
        QTest::newRow("first compass circle") << 12;
        QTest::newRow("rectangle") << 13;
        QTest::newRow("180 degree protractor") << 50;
        QTest::newRow("360 degree protractor") << 51;
        QTest::newRow("bearings") << 52;
    }
    void twoClicksMakeWhatADragMakes()
    {
        QFETCH(int, tool);
        const QPoint from(150, 160);
        const QPoint to(420, 330);

        auto dragged = shownWindow();
        QVERIFY(dragged);
        dragged->toolActions[size_t(tool)]->trigger();
        drag(*dragged, from, to);
        QCOMPARE(page(*dragged)->figures.items.size(), qsizetype(1));

        auto clicked = shownWindow();
        QVERIFY(clicked);
        clicked->toolActions[size_t(tool)]->trigger();
        click(*clicked, from);
        // Between the clicks the figure follows the pointer, not yet made.
        hoverAlong(*clicked, from, to);
        QVERIFY(page(*clicked)->figures.items.isEmpty());
        const int steps = page(*clicked)->undoList()->recordedGroups();
        click(*clicked, to - QPoint(1, 0));

        ZrDrawWidget *made = page(*clicked);
        QCOMPARE(made->figures.items.size(), qsizetype(1));
        QCOMPARE(made->figures.items.first()->typeCode, tool);
        QCOMPARE(pointsOf(made), pointsOf(page(*dragged)));
        // One step, undone as one.
        QCOMPARE(made->undoList()->recordedGroups(), steps + 1);
        made->undo();
        QVERIFY(made->figures.items.isEmpty());
    }

    void aSecondClickAtTheFirstAbandonsTheFigure()
    {
        auto window = shownWindow();
        QVERIFY(window);
        action(*window, QStringLiteral("Line"))->trigger();
        click(*window, QPoint(200, 200));
        click(*window, QPoint(201, 200));
        QVERIFY(page(*window)->figures.items.isEmpty());
        // The page draws again as before.
        drag(*window, QPoint(100, 100), QPoint(300, 300));
        QCOMPARE(page(*window)->figures.items.size(), qsizetype(1));
    }

    void escapeBetweenTheClicksDropsTheFigure()
    {
        auto window = shownWindow();
        QVERIFY(window);
        action(*window, QStringLiteral("Ruler"))->trigger();
        click(*window, QPoint(200, 200));
        hoverAlong(*window, QPoint(200, 200), QPoint(400, 300));
        QTest::keyClick(window->collection, Qt::Key_Escape);
        click(*window, QPoint(400, 300));
        // The click after Escape starts a new figure; none is made yet.
        QVERIFY(page(*window)->figures.items.isEmpty());
    }

    void aNewPageWorksWithTheChosenTool_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("add graphic") << QStringLiteral("Add Graphic to File");
        QTest::newRow("add copy") << QStringLiteral("Add Copy of Current Graphic to File");
    }
    void aNewPageWorksWithTheChosenTool()
    {
        QFETCH(QString, command);
        auto window = shownWindow();
        QVERIFY(window);
        QAction *line = action(*window, QStringLiteral("Line"));
        line->trigger();
        drag(*window, QPoint(100, 100), QPoint(300, 120));
        action(*window, command)->trigger();
        QCOMPARE(window->collection->count(), 2);
        QVERIFY(line->isChecked());
        ZrDrawWidget *added = page(*window);
        const qsizetype before = added->figures.items.size();
        drag(*window, QPoint(100, 400), QPoint(400, 500));
        QCOMPARE(added->figures.items.size(), before + 1);
        QCOMPARE(added->figures.items.last()->typeCode, 1);
    }
};

ZR_TEST_MAIN(tst_ZrClickCreation)
#include "tst_zrclickcreation.moc"
