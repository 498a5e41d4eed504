#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFigNorm.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QTest>

#include <cmath>

using namespace ZrProgramTest;

namespace {
/// The sine of the angle between two directions.
double crossSine(ZrVector a, ZrVector b)
{
    return (a.x * b.y - a.y * b.x) / (GADMath::norm(a) * GADMath::norm(b));
}
} // namespace

/// A lesson's work in the real window, as a teacher does it: figures drawn
/// with the mouse against others, then the others changed.
class TestZrTeacherWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// Drawn level beside a level line, a figure snaps parallel to it: it
    /// ends where it was released, and when the line turns it turns too,
    /// keeping its size (the midpoint line and the protractors hold a line
    /// twice as long as the dragged radius).
    void aParallelFigureKeepsItsSize_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("line") << int(ToolLine);
        QTest::newRow("midpoint line") << int(ToolLineMidPoint);
        QTest::newRow("ruler") << int(ToolRuler);
        QTest::newRow("half-circle protractor") << int(ToolProtractor180);
        QTest::newRow("full-circle protractor") << int(ToolProtractor360);
        QTest::newRow("unit circle") << int(ToolUnitCircle);
    }
    void aParallelFigureKeepsItsSize()
    {
        QFETCH(int, tool);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.tool(tool);
        g.drag(QPoint(300, 400), QPoint(500, 400));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *target = g.page()->figures.items.at(0);
        ZrFigure *follower = g.page()->figures.items.at(1);
        QCOMPARE(
            follower->points.points.at(1).attachment().kind, qint32(ZrAttachmentKind::Parallel));
        const auto size = [follower] {
            return GADMath::norm(follower->points.mappedPoint(1) - follower->points.mappedPoint(0));
        };
        const double drawn = size();
        // Released 200 pixels from where it started, give or take the grid.
        QVERIFY2(std::fabs(drawn - 200 * g.unitsPerPixel()) <= 10 * g.unitsPerPixel(),
            qPrintable(QStringLiteral("drawn %1 units long").arg(drawn)));

        g.tool(ToolSelect);
        g.click(QPoint(900, 700));
        g.click(QPoint(250, 100));
        const QPoint end = g.toWidget(target->points.mappedPoint(1));
        g.drag(end, end + QPoint(0, -60));
        const ZrVector along = target->points.mappedPoint(1) - target->points.mappedPoint(0);
        QVERIFY(std::fabs(along.y) > 30 * g.unitsPerPixel());
        QVERIFY2(std::fabs(size() - drawn) <= 1,
            qPrintable(QStringLiteral("%1 units long, drawn %2").arg(size()).arg(drawn)));
        const ZrVector turned = follower->points.mappedPoint(1) - follower->points.mappedPoint(0);
        QVERIFY(std::fabs(crossSine(along, turned)) < 1e-6);
        window->collection->setModified(false);
    }

    /// "Remove Links" is one undo step: Undo gives the circle through a
    /// triangle's vertices and the angle mark their links back (and takes
    /// back nothing drawn before), and the circle follows a dragged vertex
    /// again; Redo frees them once more.
    void removingLinksIsUndone()
    {
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolTriangleScalene);
        for (const QPoint at : {QPoint(200, 500), QPoint(400, 500), QPoint(300, 330)})
            g.click(at);
        g.tool(ToolCircleThreePoint);
        for (const QPoint at : {QPoint(200, 500), QPoint(400, 500), QPoint(300, 330)})
            g.click(at);
        g.tool(ToolAngleOneClick);
        g.hover(QPoint(362, 490));
        g.hover(QPoint(365, 490));
        g.click(QPoint(365, 490));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *triangle = g.page()->figures.items.at(0);
        ZrFigure *circle = g.page()->figures.items.at(1);
        ZrFigure *mark = g.page()->figures.items.at(2);
        const auto linked = [](ZrFigure *figure) {
            int count = 0;
            for (const ZrControlPoint &point : figure->points.points)
                count += point.hasAttachment() && point.attachment().kind != ZrAttachmentKind::None;
            return count;
        };
        QCOMPARE(linked(circle), 3);
        QCOMPARE(linked(mark), 1);

        g.tool(ToolSelect);
        action(*window, QStringLiteral("Select All"))->trigger();
        action(*window, QStringLiteral("Remove Links"))->trigger();
        QCOMPARE(linked(circle), 0);
        QCOMPARE(linked(mark), 0);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(g.page()->figures.items.size(), 3);
        QCOMPARE(linked(circle), 3);
        QCOMPARE(linked(mark), 1);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(linked(circle), 0);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(linked(circle), 3);

        g.click(QPoint(900, 700));
        g.click(QPoint(250, 500));
        const QPoint apex = g.toWidget(triangle->points.mappedPoint(2));
        g.drag(apex, apex + QPoint(40, -60));
        QVERIFY(GADMath::norm(triangle->points.mappedPoint(2) - ZrVector(8000, 8500)) > 100);
        QVERIFY(GADMath::norm(circle->points.mappedPoint(2) - triangle->points.mappedPoint(2)) < 1);
        window->collection->setModified(false);
    }
    /// A bound handle of a normal curve dragged and undone gives the bound
    /// back (the handles are placed at the first paint, after the page
    /// recorded the new figure's points), and redo drags it again.
    void aBoundHandleDragIsUndone_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("by");
        QTest::newRow("low bound") << ZrFigNorm::lowHandle << -60;
        QTest::newRow("high bound") << ZrFigNorm::highHandle << 60;
    }
    void aBoundHandleDragIsUndone()
    {
        QFETCH(int, handle);
        QFETCH(int, by);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolNormalCurve);
        g.drag(QPoint(100, 100), QPoint(700, 400));
        QCOMPARE(g.page()->figures.items.size(), 1);
        auto *curve = dynamic_cast<ZrFigNorm *>(g.page()->figures.items.at(0));
        QVERIFY(curve);
        window->collection->grab();
        const ZrNormDistData &shown = curve->normData()->curves[0];
        const double low = shown.lowBound;
        const double high = shown.highBound;
        QVERIFY(low < high);
        g.tool(ToolSelect);
        const QPoint at = g.toWidget(curve->points.at(handle)->position);
        g.drag(at, at + QPoint(by, 0));
        window->collection->grab();
        const double draggedLow = curve->normData()->curves[0].lowBound;
        const double draggedHigh = curve->normData()->curves[0].highBound;
        QVERIFY(handle == ZrFigNorm::lowHandle ? draggedLow < low : draggedHigh > high);
        action(*window, QStringLiteral("Undo"))->trigger();
        window->collection->grab();
        QCOMPARE(curve->normData()->curves[0].lowBound, low);
        QCOMPARE(curve->normData()->curves[0].highBound, high);
        action(*window, QStringLiteral("Redo"))->trigger();
        window->collection->grab();
        QCOMPARE(curve->normData()->curves[0].lowBound, draggedLow);
        QCOMPARE(curve->normData()->curves[0].highBound, draggedHigh);
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrTeacherWorkflows)
#include "tst_zrteacherworkflows.moc"
