/*
 * Checks the snap candidates of ellipses and arcs, and the crossings found by searching along
 * them, against positions worked out by hand. Helpers build the figures and the expected
 * candidates, and crossingMismatch() compares a result with the known crossings in both directions
 * while accepting repeated finds. The expected weights and labels are read from gSnapKinds, which
 * therefore has to be filled first. The global gadLevel decides whether the limits on the shape
 * count apply, so it is set again before each test.
 */
#include "GADArc.h"
#include "GADBezierCurve.h"
#include "GADCandidateCheck.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "ZrAOptionArray.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// Tolerance of the numeric searches in these tests (page units).
const double searchTolerance = 0.01;
// The distance from centre to focus for semi-axes 100 and 50: sqrt(100² - 50²) = 86.60. The same
// number is the height at which two circles of radius 100 with centres 100 apart cross, which the
// test of two arcs uses.
const double focus = std::sqrt(7500.0);

// The centre keeps its default, which tests that set no centre take to be the origin.
GADEllipse ellipse(double a, double b, ZrVector direction = ZrVector(1, 0))
{
    GADEllipse e;
    e.semiAxisA = a;
    e.semiAxisB = b;
    e.axisDirection = direction;
    return e;
}

// Page y grows downwards, so the sine is negated: angle pi / 2 gives (0, -radius), the top of the
// circle on screen.
ZrVector onCircle(double radius, double angle)
{
    return ZrVector(radius * std::cos(angle), -radius * std::sin(angle));
}

// Equal semi-axes make the ellipse of the arc a circle. The angles are derived from the centre and
// the three points, so updateAngles() has to come after all of these are set.
GADArc circularArc(ZrVector centre, double radius, double start, double middle, double stop,
    int closure = GADArc::OpenArc)
{
    GADArc arc;
    arc.centre = centre;
    arc.semiAxisA = arc.semiAxisB = radius;
    arc.startPoint = centre + onCircle(radius, start);
    arc.middlePoint = centre + onCircle(radius, middle);
    arc.stopPoint = centre + onCircle(radius, stop);
    arc.closure = closure;
    arc.updateAngles();
    return arc;
}

// The kind and the table row are separate because several rows can share one kind: the centre,
// axis ends and foci of an ellipse are all kind 24 but take weight and label from rows 24, 25 and
// 26.
ExpectedCandidate expected(int snapKind, int row, ZrVector position)
{
    ExpectedCandidate e;
    e.snapKind = snapKind;
    e.weight = gSnapKinds[row].weight;
    e.label = gSnapKinds[row].name;
    e.position = position;
    e.attachmentKind = 8;
    return e;
}

// Every expected crossing is found, and every candidate is an
// "Intersection" at one of them.
QString crossingMismatch(
    const std::vector<GADAttractedPoint> &found, const QVector<ZrVector> &crossings)
{
    auto near = [](ZrVector a, ZrVector b) { return distanceBetween(a, b) <= searchTolerance; };
    for (const GADAttractedPoint &c : found) {
        if (c.label != "Intersection" || c.weight != 300 || c.snapKind != 0)
            return "not an intersection candidate";
        // Repeated candidates pass, since a crossing on the boundary between two search steps can
        // be found from both sides. Tests that care about the number compare the size themselves.
        if (std::none_of(crossings.begin(), crossings.end(),
                [&](ZrVector x) { return near(c.position, x); }))
            return QString("stray (%1, %2)").arg(c.position.x).arg(c.position.y);
    }
    for (const ZrVector &x : crossings) {
        if (std::none_of(found.begin(), found.end(),
                [&](const GADAttractedPoint &c) { return near(c.position, x); }))
            return QString("missed (%1, %2)").arg(x.x).arg(x.y);
    }
    // An empty string means a match; otherwise the text names the first difference and is shown by
    // QVERIFY2.
    return QString();
}
} // namespace

/// Snap candidates of ellipses and arcs and the numeric intersection
/// searches.
class TestGADSnapEllipse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { gSnapKinds.fill(); }
    // Qt Test calls this before every test function and data row, so the level 3 set in
    // intersectionLimit() does not reach the tests after it.
    void init() { gadLevel = 2; }

    void ellipsePoints_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<ZrVector>("focus");
        QTest::newRow("wide") << 100.0 << 50.0 << ZrVector(focus, 0);
        // Here b is the longer semi-axis, so the foci lie along it, at (0, ±86.60) from the
        // centre.
        QTest::newRow("tall: foci on the other axis") << 50.0 << 100.0 << ZrVector(0, focus);
        QTest::newRow("round: foci at the centre") << 70.0 << 70.0 << ZrVector(0, 0);
    }
    void ellipsePoints()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        // This local vector hides the constant of the same name; it is the offset from the centre
        // to one focus.
        QFETCH(ZrVector, focus);
        GADEllipse e = ellipse(a, b);
        e.centre = ZrVector(1000, 2000);
        const ZrVector c = e.centre;
        std::vector<GADAttractedPoint> out;
        // 1000000 is the last shape count at which the candidates are still offered; one more
        // gives none.
        e.addSnapPoints(&out, 1000000);
        // There are seven entries even for the round ellipse, where both foci coincide with the
        // centre.
        const QVector<ExpectedCandidate> list = {expected(24, 24, c),
            expected(24, 25, c + ZrVector(0, b)), expected(24, 25, c + ZrVector(0, -b)),
            expected(24, 25, c + ZrVector(-a, 0)), expected(24, 25, c + ZrVector(a, 0)),
            expected(24, 26, c + focus), expected(24, 26, c - focus)};
        ZR_COMPARE_CANDIDATES(out, list, 1e-9);

        // Past every limit nothing is offered.
        out.clear();
        e.addSnapPoints(&out, 1000001);
        QVERIFY(out.empty());
    }

    void arcPoints_data()
    {
        QTest::addColumn<int>("closure");
        QTest::addColumn<bool>("chordMiddle");
        QTest::newRow("open") << int(GADArc::OpenArc) << false;
        QTest::newRow("sector") << int(GADArc::Sector) << false;
        QTest::newRow("segment") << int(GADArc::Segment) << true;
    }
    void arcPoints()
    {
        QFETCH(int, closure);
        QFETCH(bool, chordMiddle);
        // The arc runs from (10, 0) to (0, -10), a quarter circle in the upper right on screen.
        GADArc arc = circularArc(ZrVector(0, 0), 10, 0, M_PI / 4, M_PI / 2, closure);
        std::vector<GADAttractedPoint> out;
        arc.addSnapPoints(&out, 0);
        QVector<ExpectedCandidate> list
            = {expected(27, 27, ZrVector(0, 0)), expected(27, 28, ZrVector(10, 0)),
                expected(27, 28, ZrVector(0, -10)), expected(27, 29, onCircle(10, M_PI / 4))};
        // Only a segment is closed by its chord and offers the middle of it: halfway between (10,
        // 0) and (0, -10) is (5, -5).
        if (chordMiddle)
            list.append(expected(27, 30, ZrVector(5, -5)));
        ZR_COMPARE_CANDIDATES(out, list, 1e-8);
    }

    void arcMiddleThroughPi()
    {
        // From 135 to -135 degrees through 180: the middle lies at 180.
        GADArc arc = circularArc(ZrVector(0, 0), 10, 3 * M_PI / 4, M_PI, -3 * M_PI / 4);
        // The range passes 180 degrees, where the angle changes sign. The plain mean of 135 and
        // -135 would be 0 and put the middle at (10, 0), on the opposite side from the arc.
        QVERIFY(!arc.direct);
        std::vector<GADAttractedPoint> out;
        arc.addSnapPoints(&out, 0);
        QCOMPARE(out.size(), size_t(4));
        // The middle of the arc is the fourth candidate, after the centre and the two ends.
        QVERIFY(distanceBetween(out[3].position, ZrVector(-10, 0)) < 1e-7);
    }

    void ellipseAndLine_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::newRow("along A") << 0.0;
        QTest::newRow("30") << 30.0;
        QTest::newRow("vertical") << 90.0;
        QTest::newRow("137") << 137.0;
        QTest::newRow("just before the end of the parameter range") << -1.8;
    }
    void ellipseAndLine()
    {
        QFETCH(double, degrees);
        GADEllipse e = ellipse(100, 50, ZrVector(3, -1));
        e.centre = ZrVector(400, 300);
        const ZrVector d = onCircle(1, degrees * M_PI / 180);
        // polarRadius() gives the distance from the centre to the outline in direction d, so the
        // two crossings lie at the centre plus and minus d times this reach. The line extends 200
        // to each side, beyond the longest semi-axis of 100, so both crossings fall inside the
        // segment.
        const double reach = e.polarRadius(d);
        const GADLine line(
            e.centre - ZrVector(d.x * 200, d.y * 200), e.centre + ZrVector(d.x * 200, d.y * 200));
        std::vector<GADAttractedPoint> out;
        GADLine crossing(line);
        // 60 is the highest shape count at which crossings are still offered at level 2;
        // intersectionLimit() shows that 61 gives none.
        e.addIntersections(&crossing, &out, 60);
        const QString m = crossingMismatch(out,
            {e.centre + ZrVector(d.x * reach, d.y * reach),
                e.centre - ZrVector(d.x * reach, d.y * reach)});
        QVERIFY2(m.isEmpty(), qPrintable(m));
        // The line's own generator calls the same search.
        std::vector<GADAttractedPoint> fromLine;
        GADLine(line).addIntersections(&e, &fromLine, 60);
        QCOMPARE(fromLine.size(), out.size());
    }

    void intersectionLimit()
    {
        GADEllipse e = ellipse(100, 50);
        GADLine line(ZrVector(-200, 0), ZrVector(200, 0));
        std::vector<GADAttractedPoint> out;
        // One result vector collects three calls, so the single check for emptiness covers plain
        // and extended crossings of the ellipse and those of the arc.
        e.addIntersections(&line, &out, 61);
        e.addExtendedIntersections(&line, &out, 61);
        GADArc arc = circularArc(ZrVector(0, 0), 100, 0, 1, 2);
        arc.addIntersections(&line, &out, 61);
        QVERIFY(out.empty());
        // The axis points follow their own, far higher limit and are still offered at 61.
        e.addSnapPoints(&out, 61);
        QCOMPARE(out.size(), size_t(7));
        // Unlimited drawing lifts the limit.
        gadLevel = 3;
        out.clear();
        e.addIntersections(&line, &out, 61);
        // Both crossings lie on chord boundaries: each found twice.
        QCOMPARE(out.size(), size_t(4));
    }

    void ellipseAndCircle()
    {
        GADEllipse e = ellipse(100, 50);
        GADCircle circle(ZrVector(0, 0), 75);
        std::vector<GADAttractedPoint> out;
        e.addIntersections(&circle, &out, 0);
        // From x² + 4y² = 10000 and x² + y² = 5625 follows 3y² = 4375, so y² = 1458.33 and x² =
        // 12500 / 3. The crossings are near (±64.5, ±38.2).
        const double x = std::sqrt(12500.0 / 3);
        const double y = std::sqrt(5625 - 12500.0 / 3);
        const QString m = crossingMismatch(out, {{x, y}, {-x, y}, {-x, -y}, {x, -y}});
        QVERIFY2(m.isEmpty(), qPrintable(m));
    }

    void ellipseAndEllipse()
    {
        GADEllipse wide = ellipse(100, 50);
        GADEllipse tall = ellipse(50, 100);
        std::vector<GADAttractedPoint> out;
        wide.addIntersections(&tall, &out, 0);
        // By symmetry the crossings have |x| = |y|. Then x² / 10000 + x² / 2500 = 1 gives x² =
        // 2000, so each coordinate is about 44.72 in size.
        const double s = std::sqrt(2000.0);
        const QString m = crossingMismatch(out, {{s, s}, {-s, s}, {-s, -s}, {s, -s}});
        QVERIFY2(m.isEmpty(), qPrintable(m));
    }

    void ellipseAndCurve()
    {
        GADEllipse e = ellipse(100, 50);
        GADBezierCurve curve;
        // setSegment() takes the start, the end and then the two controls. All four have y = 10,
        // so the curve is a straight piece with a known answer.
        curve.setSegment(
            ZrVector(-150, 10), ZrVector(150, 10), ZrVector(-50, 10), ZrVector(50, 10));
        std::vector<GADAttractedPoint> out;
        e.addIntersections(&curve, &out, 0);
        // The ellipse at height 10 has x = 100 * sqrt(1 - 10² / 50²), about 97.98.
        const double x = 100 * std::sqrt(1 - 100.0 / 2500);
        const QString m = crossingMismatch(out, {{x, 10}, {-x, 10}});
        QVERIFY2(m.isEmpty(), qPrintable(m));
        // The curve's generator hands the search to the ellipse.
        std::vector<GADAttractedPoint> fromCurve;
        curve.addIntersections(&e, &fromCurve, 0);
        QCOMPARE(fromCurve.size(), out.size());
    }

    void keptSearchPointsFollowTheShape()
    {
        // An ellipse keeps the points its searches walk; once it moves or
        // turns, it meets others as a new ellipse in its place does.
        GADEllipse moving = ellipse(100, 50, ZrVector(3, -1));
        GADLine line(ZrVector(-300, 20), ZrVector(600, 70));
        GADBezierCurve curve;
        curve.setSegment(
            ZrVector(-150, 10), ZrVector(450, 40), ZrVector(-50, 90), ZrVector(50, -60));
        std::vector<GADAttractedPoint> before;
        // This first search makes the ellipse store its points for the old position. Without it
        // nothing stale could be left to detect after the move.
        moving.addIntersections(&line, &before, 0);
        QVERIFY(!before.empty());
        // The first pass changes the centre and keeps the direction; the second keeps the centre
        // and changes the direction. Stored points that are renewed for one of these changes only
        // would fail in the other pass.
        for (const ZrVector &direction : {ZrVector(3, -1), ZrVector(1, 2)}) {
            moving.centre = ZrVector(200, 30);
            moving.axisDirection = direction;
            GADEllipse fresh = ellipse(100, 50, direction);
            fresh.centre = moving.centre;
            // The line and the curve are both tried, so that more than one kind of search has to
            // notice the change.
            for (GADBase *other : {static_cast<GADBase *>(&line), static_cast<GADBase *>(&curve)}) {
                std::vector<GADAttractedPoint> kept;
                std::vector<GADAttractedPoint> expected;
                moving.addIntersections(other, &kept, 0);
                fresh.addIntersections(other, &expected, 0);
                // Comparing the sizes first keeps expected[i] in range in the loop below.
                // Candidates are compared in order, as equal ellipses should be searched in the
                // same steps.
                QCOMPARE(kept.size(), expected.size());
                for (size_t i = 0; i < kept.size(); ++i)
                    QCOMPARE(kept[i].position, expected[i].position);
            }
        }
    }

    void arcAndLine_data()
    {
        QTest::addColumn<ZrVector>("from");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<QVector<ZrVector>>("crossings");
        // The upper half on screen of the circle of radius 100.
        QTest::newRow("across the range") << ZrVector(-200, -60) << ZrVector(200, -60)
                                          << QVector<ZrVector> {{80, -60}, {-80, -60}};
        // At y = 60 the line meets the circle at (±80, 60), on the lower half that does not belong
        // to the arc.
        QTest::newRow("only outside the range")
            << ZrVector(-200, 60) << ZrVector(200, 60) << QVector<ZrVector> {};
        // The line passes through the centre and meets the circle at the top and the bottom; only
        // the top, (0, -100), is on the arc.
        QTest::newRow("one end inside")
            << ZrVector(0, -200) << ZrVector(0, 200) << QVector<ZrVector> {{0, -100}};
    }
    void arcAndLine()
    {
        QFETCH(ZrVector, from);
        QFETCH(ZrVector, to);
        QFETCH(QVector<ZrVector>, crossings);
        GADArc arc = circularArc(ZrVector(0, 0), 100, 0, M_PI / 2, M_PI);
        GADLine line(from, to);
        std::vector<GADAttractedPoint> out;
        arc.addIntersections(&line, &out, 0);
        // Each crossing is expected exactly once here. For the search below the count is left open
        // and only the positions are checked.
        QCOMPARE(int(out.size()), crossings.size());
        const QString m = crossingMismatch(out, crossings);
        QVERIFY2(m.isEmpty(), qPrintable(m));

        // Searched along the arc's own range through the ellipse searches.
        out.clear();
        arc.addLineIntersections(line, &out);
        const QString searched = crossingMismatch(out, crossings);
        QVERIFY2(searched.isEmpty(), qPrintable(searched));
    }

    void arcAndCircle()
    {
        GADArc arc = circularArc(ZrVector(0, 0), 100, 0, M_PI / 2, M_PI);
        GADCircle above(ZrVector(0, -100), 100);
        GADCircle below(ZrVector(0, 100), 100);
        // Circles of radius 100 with centres 100 apart meet halfway between the centres, at
        // sqrt(100² - 50²) = 86.60 to each side. For the circle above this is at y = -50, on the
        // arc; for the one below it is at y = 50, outside it.
        const double x = std::sqrt(7500.0);
        std::vector<GADAttractedPoint> out;
        arc.addIntersections(&above, &out, 0);
        QString m = crossingMismatch(out, {{x, -50}, {-x, -50}});
        QVERIFY2(m.isEmpty(), qPrintable(m));
        out.clear();
        arc.addIntersections(&below, &out, 0);
        QVERIFY(out.empty());
    }

    void arcAndArcUseWholeEllipses()
    {
        // Two quarter arcs facing away from each other: their circles cross
        // at (0, +-86.6), outside both ranges.
        GADArc left = circularArc(ZrVector(-50, 0), 100, M_PI * 0.75, M_PI, -M_PI * 0.75);
        // The left arc stays at x below -120 and the right one at x above 120, so the arcs
        // themselves do not touch.
        GADArc right = circularArc(ZrVector(50, 0), 100, -M_PI / 4, 0, M_PI / 4);
        std::vector<GADAttractedPoint> out;
        left.addIntersections(&right, &out, 0);
        // Against a line or a circle an arc keeps only the crossings within its range, but between
        // two arcs the range is not applied and both crossings of the full circles are offered.
        const QString m = crossingMismatch(out, {{0, focus}, {0, -focus}});
        QVERIFY2(m.isEmpty(), qPrintable(m));
    }

    void degenerateEllipses()
    {
        // With both semi-axes 0 the ellipse is a point. The line runs through that point, yet no
        // crossing is offered.
        GADEllipse flat = ellipse(0, 0);
        GADLine line(ZrVector(-10, 0), ZrVector(10, 0));
        GADCircle circle(ZrVector(0, 0), 5);
        std::vector<GADAttractedPoint> out;
        flat.addIntersections(&line, &out, 0);
        flat.addIntersections(&circle, &out, 0);
        QVERIFY(out.empty());
        const double nan = std::nan("");
        GADEllipse broken = ellipse(nan, 50);
        broken.addIntersections(&line, &out, 0);
        broken.addIntersections(&circle, &out, 0);
        // A semi-axis that is not a number may give candidates or none. What counts is that no NaN
        // or infinite position reaches the list.
        for (const GADAttractedPoint &c : out)
            QVERIFY(std::isfinite(c.position.x) && std::isfinite(c.position.y));
    }
};

ZR_TEST_MAIN(TestGADSnapEllipse)
#include "tst_gadsnapellipse.moc"
