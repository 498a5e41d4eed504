/*
 * Exercises four-cornered frame figures through clicks, corner drags, hit tests, undo and
 * rotation. A small template gives either base class its four points and a style record, so no
 * factory is needed. The tests place or click the corners, act on the figure and read the corners
 * back from its point array. Creation and dragging also depend on the keyboard modifiers, which
 * are shared application state, so tests that press Shift have to release it again.
 */
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFigRectBase.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// Inherited members are reached through this-> because Base is a template parameter, and
// unqualified names would not be looked up in it.
template<typename Base> class Framed : public Base
{
public:
    Framed()
    {
        // The point count and the size of the point array must agree, so both are set here. The
        // style record is needed by the tests that set the lock or the line width.
        this->pointCount = 4;
        this->points.resize(4);
        this->style = std::make_unique<ZrEditData>();
    }
    // Corners are given in order around the frame, so a lies opposite c and b opposite d. The
    // recompute comes last because the shape is derived from the positions.
    void place(ZrVector a, ZrVector b, ZrVector c, ZrVector d)
    {
        const ZrVector at[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
            this->points.editPoint(i)->position = at[i];
        this->recompute();
    }
    ZrVector corner(int i) const { return this->points.at(i)->position; }
};
using Frame = Framed<ZrFigRectBase>;
using Panel = Framed<ZrFigNoRotateRectBase>;

GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(ZrVector(x, y));
}

double distance(ZrVector a, ZrVector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

/// The frame bases: two-click creation, corner drags, bounds, sampling and
/// the non-rotating panel.
class TestZrFigRectBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void createsFrames_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<ZrVector>("second");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("c");
        QTest::addColumn<ZrVector>("d");
        QTest::newRow("plain") << false << ZrVector(30, -10) << ZrVector(30, 0) << ZrVector(30, -10)
                               << ZrVector(0, -10);
        // With Shift the shorter side decides and the direction is kept: (30, -10) becomes the
        // square corner (10, -10).
        QTest::newRow("square") << true << ZrVector(30, -10) << ZrVector(10, 0) << ZrVector(10, -10)
                                << ZrVector(0, -10);
        QTest::newRow("square, equal sides")
            << true << ZrVector(-5, 5) << ZrVector(-5, 0) << ZrVector(-5, 5) << ZrVector(0, 5);
        // A second click on the first point still completes the frame, with all four corners in
        // one place.
        QTest::newRow("one point")
            << false << ZrVector(0, 0) << ZrVector(0, 0) << ZrVector(0, 0) << ZrVector(0, 0);
    }

    void createsFrames()
    {
        QFETCH(bool, shift);
        QFETCH(ZrVector, second);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, c);
        QFETCH(ZrVector, d);
        // Both cases set the modifiers explicitly, so a Shift row does not carry over into the
        // next row.
        setKeyboardModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
        Frame frame;
        GADAttractedPoint first = at(0, 0);
        frame.placeControlPoint(&first);
        // The first click moves the step to 2 and asks for more; the second moves it to 3 and
        // reports completion. Asking a finished frame again still answers true.
        QVERIFY(!frame.nextCreationStep());
        QCOMPARE(frame.creationStep, 2);
        GADAttractedPoint other(second);
        frame.placeControlPoint(&other);
        QVERIFY(frame.nextCreationStep());
        QCOMPARE(frame.creationStep, 3);
        QVERIFY(frame.nextCreationStep());
        QCOMPARE(frame.corner(0), ZrVector(0, 0));
        QCOMPARE(frame.corner(1), b);
        QCOMPARE(frame.corner(2), c);
        QCOMPARE(frame.corner(3), d);
        // The shape takes the corners as they are, whatever their turn.
        QCOMPARE(frame.frameShape.corner3, d);
        QCOMPARE(frame.frameShape.edge3.p2, d);
    }

    void dragsCornersKeepingTheFrame()
    {
        Frame frame;
        frame.place(ZrVector(0, 0), ZrVector(100, 0), ZrVector(100, -50), ZrVector(0, -50));
        // Corner 0, opposite the dragged one, stays fixed. Corner 1 takes the new x and corner 3
        // the new y, which keeps the sides upright.
        frame.dragControlPoint(2, at(200, -80), ZrVector(200, -80), true, false);
        QCOMPARE(frame.corner(0), ZrVector(0, 0));
        QCOMPARE(frame.corner(1), ZrVector(200, 0));
        QCOMPARE(frame.corner(2), ZrVector(200, -80));
        QCOMPARE(frame.corner(3), ZrVector(0, -80));

        setKeyboardModifiers(Qt::ShiftModifier);
        // The sides are 200 by 80 before this drag, a ratio of 2.5, while the pointer asks for 400
        // by 100, a ratio of 4. Shift keeps the old ratio, so the test checks proportions and not
        // an exact size.
        frame.dragControlPoint(2, at(400, -100), ZrVector(400, -100), true, false);
        QCOMPARE(frame.corner(0), ZrVector(0, 0));
        const double ratio = distance(frame.corner(1), frame.corner(0))
            / distance(frame.corner(3), frame.corner(0));
        QVERIFY(qAbs(ratio - 2.5) < 1e-9);
        QVERIFY(qAbs(frame.corner(1).y) < 1e-9 && qAbs(frame.corner(3).x) < 1e-9);
        setKeyboardModifiers(Qt::NoModifier);

        const ZrVector before = frame.corner(2);
        // With the last argument false, the drag counts as the user's and a locked style stops it.
        frame.style->locked = true;
        frame.dragControlPoint(2, at(10, -10), ZrVector(10, -10), true, false);
        QCOMPARE(frame.corner(2), before);
        // The solver moves what the user may not.
        frame.dragControlPoint(2, at(10, -10), ZrVector(10, -10), true, true);
        QCOMPARE(frame.corner(2), ZrVector(10, -10));
    }

    void answersBoundsAndSamples()
    {
        Frame frame;
        frame.place(ZrVector(0, 0), ZrVector(400, 0), ZrVector(400, 200), ZrVector(0, 200));
        QCOMPARE(frame.partRect(1).topLeft(), QPoint(0, 0));
        // QRect counts its last pixel as inside, so a width of 400 starting at 0 ends at 399.
        QVERIFY(frame.partRect(1).contains(QPoint(399, 199)));
        frame.setScale(2.0);
        // At scale 2 the 400 by 200 frame covers 200 by 100, so 199 is inside and 201 is not.
        QVERIFY(frame.partRect(0).contains(QPoint(199, 99)));
        QVERIFY(!frame.partRect(0).contains(QPoint(201, 99)));
        QVERIFY(frame.partRect(2).isEmpty());
        // Asking for part 0 brings a scale of 0.01 back to 1.0, and the samples below are taken at
        // that scale.
        frame.points.scale = 0.01;
        frame.partRect(0);
        QCOMPARE(frame.points.scale, 1.0);
        // The point lies 2 from the top edge and passes a tolerance of 3. The centre is 100 from
        // the nearest edge and fails, because the inside of a plain frame is no hit.
        QVERIFY(frame.distanceTest(ZrVector(200, 2), 3));
        QVERIFY(!frame.distanceTest(ZrVector(200, 100), 3));

        QPoint list[10000];
        int count = 0;
        // Part 2 is the edge from (400, 0) to (400, 200), so a quarter of the way along is (400,
        // 50).
        frame.samplePoint(list, 0.25, 0, true, 2, &count, 10000);
        QCOMPARE(count, 1);
        QCOMPARE(list[0], QPoint(400, 50));
        frame.samplePoint(list, 0.25, 0, true, 5, &count, 10000);
        QCOMPARE(count, 1);
        // Starting at the last slot of the list, the sample is written to index 9999 but the count
        // does not advance to 10000.
        count = 9999;
        frame.samplePoint(list, 0.5, 0, true, 4, &count, 10000);
        QCOMPARE(count, 9999);
        QCOMPARE(list[9999], QPoint(0, 100));
    }

    void undoExchangesTheCorners()
    {
        Frame frame;
        frame.place(ZrVector(0, 0), ZrVector(10, 0), ZrVector(10, 10), ZrVector(0, 10));
        std::unique_ptr<ZrUndoRec> edit = frame.newUndoEdit();
        frame.dragControlPoint(2, at(50, 50), ZrVector(50, 50), true, false);
        edit->undo();
        QCOMPARE(frame.corner(2), ZrVector(10, 10));
        edit->redo();
        QCOMPARE(frame.corner(2), ZrVector(50, 50));
    }

    void keepsPanelsUpright()
    {
        Panel panel;
        QCOMPARE(panel.snapLevelLimit, 1);
        QVERIFY(!panel.isRotatable());
        QVERIFY(!panel.canTransform());
        panel.place(ZrVector(0, 0), ZrVector(100, 0), ZrVector(100, 50), ZrVector(0, 50));
        // Point 0 on the page is the corner at (0, 50), not corner 0 of the point array.
        QCOMPARE(panel.pagePoint(0), ZrVector(0, 50));
        // Unlike the plain frame, a panel is hit anywhere inside, even with tolerance 0.
        QVERIFY(panel.distanceTest(ZrVector(50, 25), 0));
        QCOMPARE(panel.partRect(1).topLeft(), QPoint(0, 0));

        panel.rotate(90, ZrVector(-100, 0), 1, false);
        panel.recompute();
        // The centre (50, 25) turns to (-125, 150) (or its mirror); the
        // panel moves by the centre's offset without turning.
        const ZrVector a = panel.corner(0);
        QCOMPARE(panel.corner(1) - a, ZrVector(100, 0));
        QCOMPARE(panel.corner(3) - a, ZrVector(0, 50));
        const ZrVector centre(a.x + 50, a.y + 25);
        // Turning keeps the centre's distance from the pivot, hypot(150, 25), whichever way it
        // turns. The next check rules out a panel that never moved.
        QVERIFY(qAbs(distance(centre, ZrVector(-100, 0)) - std::hypot(150.0, 25.0)) < 1e-6);
        QVERIFY(distance(centre, ZrVector(50, 25)) > 100);

        panel.place(ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 500), ZrVector(0, 500));
        panel.style->widthText = QStringLiteral("2pt");
        const QRect padded = panel.paddedFrameRect();
        // A 2pt line is about 70.6 hundredths of a millimetre wide, so half of it, about 35,
        // extends beyond each side: from -35 to roughly 1035 and 535.
        QCOMPARE(padded.topLeft(), QPoint(-35, -35));
        QVERIFY(padded.contains(QPoint(1034, 534)));
        QVERIFY(!padded.contains(QPoint(1037, 537)));
    }
};

ZR_TEST_MAIN(TestZrFigRectBase)
#include "tst_zrfigrectbase.moc"
