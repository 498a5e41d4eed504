#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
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
};

ZR_TEST_MAIN(TestZrTeacherWorkflows)
#include "tst_zrteacherworkflows.moc"
