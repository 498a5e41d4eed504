/*
 * Exercises the line base class through a minimal concrete figure, checking results on exact
 * coordinates. Segment supplies the two points, the style record and a recompute() that turns the
 * points into the line that hit tests and samples work on. The tests either click a line into
 * being with placeControlPoint() and nextCreationStep(), or put both ends down with place().
 * Drawing state shared between figures is reset before every test and once more after the last.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataLine.h"
#include "ZrFigLineBase.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// The smallest concrete line: two points, rebuilt into the segment.
class Segment : public ZrFigLineBase
{
public:
    // The base is used here without a factory, so the constructor itself provides the two points
    // and the style record that dragging later reads its lock from.
    Segment()
    {
        pointCount = 2;
        points.resize(2);
        style = std::make_unique<ZrEditDataLine>();
    }
    // Takes the mapped points, not the raw positions, and clears needsUpdate so that the segment
    // counts as current. A changed point has no effect on the segment until this has run.
    void recompute() override
    {
        segment = GADLine(points.mappedPoint(0), points.mappedPoint(1));
        needsUpdate = false;
    }
    // Writes the raw positions and rebuilds at once, so a test can query the line straight after
    // the call.
    void place(ZrVector a, ZrVector b)
    {
        points.editPoint(0)->position = a;
        points.editPoint(1)->position = b;
        recompute();
    }
};

GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(ZrVector(x, y));
}
} // namespace

/// The segment base: names, two-click creation, hit test, sampling, drags
/// and the undo snapshot.
class TestZrFigLineBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void namesTheVariables_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // Five names exist, so 4 is the last valid index; 5 and -1 lie just outside either end and
        // give an empty string.
        QTest::newRow("start") << 0 << "$start";
        QTest::newRow("mid") << 4 << "$mid";
        QTest::newRow("past the end") << 5 << QString();
        QTest::newRow("negative") << -1 << QString();
    }

    void namesTheVariables()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QCOMPARE(ZrFigLineBase::variableName(index), name);
        // A name the base can return must also appear in the comma-separated list a figure offers
        // for its labels.
        if (!name.isEmpty())
            QVERIFY(Segment().labelVariables.split(',').contains(name));
    }

    void createsInTwoClicks()
    {
        Segment line;
        GADAttractedPoint first = at(100, 200);
        line.placeControlPoint(&first);
        QCOMPARE(line.points.at(0)->position, ZrVector(100, 200));
        // The first click puts both ends on the same spot, which leaves a line of zero length
        // until the second click moves point 1 alone.
        QCOMPARE(line.points.at(1)->position, ZrVector(100, 200));
        QVERIFY(!line.nextCreationStep());
        GADAttractedPoint second = at(400, -50);
        line.placeControlPoint(&second);
        QCOMPARE(line.points.at(0)->position, ZrVector(100, 200));
        QCOMPARE(line.points.at(1)->position, ZrVector(400, -50));
        QVERIFY(line.nextCreationStep());
        // (250, 75) is the midpoint of (100, 200) and (400, -50), so a hit within 1.0 shows that
        // the segment was rebuilt after the click.
        QVERIFY(line.distanceTest(ZrVector(250, 75), 1.0));
    }

    void spansAndHitsTheSegment()
    {
        Segment line;
        line.place(ZrVector(300.7, 50), ZrVector(100, 250.9));
        // The fractions are cut off before the size is taken: 300.7 becomes 300 and 250.9 becomes
        // 250, which gives 200 by 200 from the corner (100, 50).
        QCOMPARE(line.partRect(0), QRect(100, 50, 200, 200));
        QVERIFY(line.distanceTest(ZrVector(200, 151), 5));
        QVERIFY(!line.distanceTest(ZrVector(200, 170), 5));
        // This point lies almost exactly on the extended line but about 42 units beyond the end at
        // (300.7, 50), so the hit test has to stop at the ends.
        QVERIFY(!line.distanceTest(ZrVector(330, 20), 5));

        // With both ends equal there is no direction to project on; the test falls back to the
        // distance from the single point, 3 within a reach of 4 and then 6 outside it.
        line.place(ZrVector(10, 10), ZrVector(10, 10));
        QCOMPARE(line.partRect(0).size(), QSize(0, 0));
        QVERIFY(line.distanceTest(ZrVector(13, 10), 4));
        QVERIFY(!line.distanceTest(ZrVector(16, 10), 4));
    }

    void samplesPoints()
    {
        Segment line;
        line.place(ZrVector(0, 0), ZrVector(3, -3));
        QPoint list[10000];
        int count = 0;
        line.samplePoint(list, 0.5, 0.5, true, 7, &count, 10000);
        QCOMPARE(count, 1);
        // Halfway is (1.5, -1.5), and both coordinates are cut towards zero. The index 7 makes no
        // difference for a line.
        QCOMPARE(list[0], QPoint(1, -1));

        // In the last slot the sample is written but the count stays at 9999, so the next sample
        // overwrites it instead of running past the array.
        count = 9999;
        line.samplePoint(list, 1.0, 1.0, true, 1, &count, 10000);
        QCOMPARE(count, 9999);
        QCOMPARE(list[9999], QPoint(3, -3));
        line.samplePoint(list, 0.0, 0.0, true, 1, &count, 10000);
        QCOMPARE(list[9999], QPoint(0, 0));

        // A count already equal to the limit leaves both the list and the count alone; the marker
        // at index 5 would show a stray write.
        count = 5;
        list[5] = QPoint(42, 42);
        line.samplePoint(list, 0.0, 0.0, true, 1, &count, 5);
        QCOMPARE(count, 5);
        QCOMPARE(list[5], QPoint(42, 42));
    }

    void dragsAnEndUnlessLocked()
    {
        Segment line;
        line.place(ZrVector(0, 0), ZrVector(100, 0));
        line.dragControlPoint(1, at(100, 100), ZrVector(100, 100), true, false);
        QCOMPARE(line.points.at(1)->position, ZrVector(100, 100));
        // (50, 50) lies on the line only after the drag, so this proves that dragging also
        // rebuilds the segment.
        QVERIFY(line.distanceTest(ZrVector(50, 50), 1));

        line.style->locked = true;
        line.dragControlPoint(0, at(-50, 0), ZrVector(-50, 0), true, false);
        QCOMPARE(line.points.at(0)->position, ZrVector(0, 0));
    }

    void undoExchangesTheState()
    {
        Segment line;
        line.place(ZrVector(0, 0), ZrVector(100, 0));
        // The edit holds the state from before the change. Undo swaps it with the line's current
        // state, which is how redo can bring back (6, 6).
        std::unique_ptr<ZrUndoRec> edit = line.newUndoEdit();
        line.place(ZrVector(5, 5), ZrVector(6, 6));
        edit->undo();
        QCOMPARE(line.points.at(1)->position, ZrVector(100, 0));
        edit->redo();
        QCOMPARE(line.points.at(1)->position, ZrVector(6, 6));
        QCOMPARE(line.newGadShape()->kind, qint32(GADBase::LineKind));
    }
};

ZR_TEST_MAIN(TestZrFigLineBase)
#include "tst_zrfiglinebase.moc"
