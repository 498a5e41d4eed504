/*
 * Checks a triangle shape from its solver to its editing geometry. The solver is driven by a
 * table: solve_data() feeds rows to solve(), which copies the given measures into a fresh
 * triangle, solves it and compares message, pattern, flags and results. Measures share one layout
 * throughout: angles in slots 0 to 2, sides in 3 to 5, heights in 6 to 8, then area and perimeter,
 * each side facing the angle of the same letter. The remaining tests build small triangles by hand
 * and check placing, hit testing, snapping, copying and intersections, often setting a field to an
 * odd value first so that a write or a missing write shows.
 */
#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrGRTriangle.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

using Values = QVector<double>;

namespace {
// Dividing by this turns degrees into radians and multiplying turns them back, so sinD() and
// acosD() must use it in opposite ways.
constexpr double deg = zrShortDegreesPerRadian;
// NaN marks a slot to skip because 0 is a real expectation in some rows. It never equals itself,
// so solve() has to look for it with std::isnan.
const double unchecked = qQNaN();

double sinD(double a)
{
    return std::sin(a / deg);
}

double acosD(double c)
{
    return std::acos(c) * deg;
}

// Angles, sides, heights, area, perimeter; NaN where a row does not check.
Values values(std::initializer_list<double> list)
{
    // Both the given and the expected column use this helper. A short given row therefore reaches
    // the solver with NaN in its tail, and the pattern column expects 0 there: NaN must count as
    // not given, just like 0.
    Values result(list);
    result.resize(ZrGRTriangle::MeasureCount, unchecked);
    return result;
}

// Rows with this check only message, pattern and flags. It must stay below unchecked, as objects
// at namespace scope are initialised in order of definition.
const Values none = values({});

// These texts are compared in full, so spacing and spelling have to match what solve() returns
// letter for letter.
const char *const noTriangle = "Not a triangle.  No triangle fits your data.";
const char *const ambiguous = "Ambigous case.  Two triangles fit your data";
} // namespace

// addColumn and QFETCH carry Values through QVariant-style storage, which needs the type declared
// to Qt's metatype system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Values)

/// The triangle shape and its solver.
class TestZrGRTriangle : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots, so the global is filled even when a single
    // test is run on its own.
    void initTestCase() { gSnapKinds.fill(); }

    void newTriangle()
    {
        const ZrGRTriangle t;
        QCOMPARE(t.kind, 1);
        QCOMPARE(t.id, -1);
        // -1 means no edge, the same value distance() leaves behind when a point is out of reach.
        QCOMPARE(t.nearestEdge, -1);
        QVERIFY(!t.remeasure && !t.isSolved && !t.isAmbiguous);
        QCOMPARE(t.givenCount, 0);
        QVERIFY(t.pattern.isEmpty());
        QVERIFY(t.isNull());
        for (double v : t.given)
            QCOMPARE(v, 0.0);
    }

    void solve_data()
    {
        // QFETCH finds columns by these names, and each row must stream its values in this order.
        // The pattern has one digit per measure, grouped as angles, sides, heights, then area and
        // perimeter, with 1 for a given one.
        QTest::addColumn<Values>("given");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isSolved");
        QTest::addColumn<bool>("isAmbiguous");
        QTest::addColumn<Values>("expected");

        // Cosine rule for sides 3, 4, 5: cos A = (16 + 25 - 9) / 40 = 0.8, cos B = (9 + 25 - 16) /
        // 30 = 0.6 and cos C = 0, so C is the right angle. The heights follow from twice the area
        // over the side: 12 / 3, 12 / 4 and 12 / 5.
        const double a345 = acosD(0.8);
        const double b345 = acosD(0.6);
        const double c345 = acosD(0.0);
        QTest::newRow("three sides 3 4 5") << values({0, 0, 0, 3, 4, 5}) << "000-111-000-00"
                                           << "Unique triangle found (Three sides)" << true << false
                                           << values({a345, b345, c345, 3, 4, 5, 4, 3, 2.4, 6, 12});
        // 1 + 2 = 3 gives a flat figure: cos C = (1 + 4 - 9) / 4 = -1, so C is 180 degrees. The
        // angles are still stored although isSolved stays false.
        QTest::newRow("three sides 1 2 3")
            << values({0, 0, 0, 1, 2, 3}) << "000-111-000-00"
            << "Not a triangle.  The three sides you have given cannot be formed into a "
               "triangle."
            << false << false << values({0, 0, std::acos(-1.0) * deg, 1, 2, 3});
        // The third angle is 180 - 36.87 - 53.13 = 90, and the sine rule then gives b = 3 * 0.8 /
        // 0.6 = 4 and c = 3 / 0.6 = 5.
        QTest::newRow("two angles and side a")
            << values({36.86989764584402, 53.13010235415599, 0, 3}) << "110-100-000-00"
            << "Unique triangle found (Two angles and a side)" << true << false
            << values({36.86989764584402, 53.13010235415599, 90, 3, 4, 5, 4, 3, 2.4, 6, 12});
        QTest::newRow("two angles and side c") << values({0, 60, 60, 0, 0, 2}) << "011-001-000-00"
                                               << "Unique triangle found (Two angles and a side)"
                                               << true << false << values({60, 60, 60, 2, 2, 2});
        // The angles use up the whole 180 degrees and leave 0 for the third. The next row goes
        // past it, leaving 180 - 195 = -15.
        QTest::newRow("two angles of 180 and a side")
            << values({90, 90, 0, 3}) << "110-100-000-00" << noTriangle << false << false << none;
        QTest::newRow("two angles over 180 and a side")
            << values({0, 100, 95, 0, 3}) << "011-010-000-00" << noTriangle << false << false
            << none;
        // a is the square root of 16 + 9, since cos 90 = 0. Side b is 4 here, so B takes the
        // larger of the two acute 3-4-5 angles.
        QTest::newRow("two sides and included angle")
            << values({90, 0, 0, 0, 4, 3}) << "100-011-000-00"
            << "Unique triangle found (Two sides and included angle)" << true << false
            << values({90, b345, a345, 5, 4, 3, unchecked, unchecked, unchecked, 6, 12});
        // A straight angle would make a = 4 + 3 = 7, a flat figure. The refusal comes with solved
        // holding just the given numbers, and side a stays 0.
        QTest::newRow("included angle 180")
            << values({180, 0, 0, 0, 4, 3}) << "100-011-000-00" << noTriangle << false << false
            << values({180, 0, 0, 0, 4, 3});
        // The cosine rule alone would accept this: cos 200 is about -0.94, giving a plausible c of
        // about 6.9. The angle itself has to be checked.
        QTest::newRow("included angle 200") << values({0, 0, 200, 3, 4}) << "001-110-000-00"
                                            << noTriangle << false << false << none;
        // The sum is 190, which adds the second sentence to the message. The next row sums to 180
        // and gets the first sentence alone, as angles fix the shape but not the size.
        QTest::newRow("three angles 60 60 70")
            << values({60, 60, 70}) << "111-000-000-00"
            << "Three angles do not define a triangle. The angles also do not add to 180 "
               "degrees."
            << false << false << none;
        QTest::newRow("three angles 60 60 60")
            << values({60, 60, 60}) << "111-000-000-00"
            << "Three angles do not define a triangle." << false << false << none;
        // sin B = 4 * 0.5 / 3 = 0.667, so B is 41.8 or 138.2 degrees. Both leave room beside A =
        // 30, hence two triangles.
        QTest::newRow("ssa ambiguous")
            << values({30, 0, 0, 3, 4}) << "100-110-000-00" << ambiguous << false << true << none;
        // sin B = 4 * sin 30 / 5 = 0.4 gives B = 23.6. The other candidate, 156.4, would bring the
        // sum with A to 186.4, so only one triangle is left.
        const double b54 = std::asin(0.8 * sinD(30)) * deg;
        QTest::newRow("ssa unique")
            << values({30, 0, 0, 5, 4}) << "100-110-000-00"
            << "Unique triangle found (Unambiguous two sides and an angle)" << true << false
            << values({30, b54, 150 - b54, 5, 4, 5 * sinD(150 - b54) / sinD(30)});
        // The same triangle with the known angle at C instead of A, so the solver has to find the
        // matching pair of sides under other labels.
        QTest::newRow("ssa from side b")
            << values({0, 0, 30, 0, 4, 5}) << "001-011-000-00"
            << "Unique triangle found (Unambiguous two sides and an angle)" << true << false
            << values({150 - b54, b54, 30, 4 * sinD(150 - b54) / sinD(b54), 4, 5});
        // B could be 40 or 140, but 140 + 40 leaves nothing for C. Equal sides therefore count as
        // unique.
        QTest::newRow("ssa isosceles")
            << values({40, 0, 0, 4, 4}) << "100-110-000-00"
            << "Unique triangle found (Unambiguous two sides and an angle)" << true << false
            << values({40, 40, 100, 4, 4, 8 * sinD(50)});
        // sin B = 4 * 0.5 / 2 = 1 exactly, so both candidates for B fall together at 90 degrees
        // and the case is not ambiguous.
        QTest::newRow("ssa right angle")
            << values({30, 0, 0, 2, 4}) << "100-110-000-00"
            << "Unique triangle found (Unambiguous two sides and an angle)" << true << false
            << values({30, 90, 60, 2, 4, 2 * sinD(60) / sinD(30)});
        // sin B would be 4 * 0.5 / 1 = 2: side a is too short to reach the third side.
        QTest::newRow("ssa sine above 1")
            << values({30, 0, 0, 1, 4}) << "100-110-000-00" << noTriangle << false << false << none;
        // sin B is about 0.953, which is below 1, yet B = 72.3 already brings the sum to 192.3.
        // Testing the sine alone would let this through.
        QTest::newRow("ssa obtuse angle opposite the shorter side")
            << values({120, 0, 0, 1, 1.1}) << "100-110-000-00" << noTriangle << false << false
            << none;
        // sin B = 1 makes B = 90 as well, leaving 0 degrees for C.
        QTest::newRow("ssa right angle opposite an equal side")
            << values({90, 0, 0, 3, 3}) << "100-110-000-00" << noTriangle << false << false << none;
        QTest::newRow("ssa angle over 180") << values({200, 0, 0, 5, 4}) << "100-110-000-00"
                                            << noTriangle << false << false << none;
        // The third angle is 180 - 30 - 40 = 110. From area = a * a * sin B * sin C / (2 * sin A),
        // an area of 10 gives a as the root of 20 * sin A / (sin B * sin C), and b and c likewise.
        const double s110 = sinD(110);
        QTest::newRow("two angles and the area")
            << values({30, 40, 0, 0, 0, 0, 0, 0, 0, 10}) << "110-000-000-10"
            << "Unique triangle found (Two angles and the area)" << true << false
            << values({30, 40, 110, std::sqrt(20 * sinD(30) / (sinD(40) * s110)),
                   std::sqrt(20 * sinD(40) / (sinD(30) * s110)),
                   std::sqrt(20 * s110 / (sinD(30) * sinD(40))), unchecked, unchecked, unchecked,
                   10});
        QTest::newRow("two angles of 180 and the area")
            << values({100, 0, 80, 0, 0, 0, 0, 0, 0, 10}) << "101-000-000-10" << noTriangle << false
            << false << none;
        QTest::newRow("two sides and the area")
            << values({0, 0, 0, 3, 4, 0, 0, 0, 0, 6}) << "000-110-000-10" << ambiguous << false
            << true << none;
        // The missing side is 12 - 3 - 4 = 5, which turns this into the three sides case.
        QTest::newRow("two sides and the perimeter")
            << values({0, 0, 0, 3, 4, 0, 0, 0, 0, 0, 12}) << "000-110-000-01"
            << "Unique triangle found (Two sides and the perimeter)" << true << false
            << values({a345, b345, c345, 3, 4, 5, 4, 3, 2.4, 6, 12});
        // 7 - 4 - 3 = 0 for side a. After the refusal solved still holds the given values, with a
        // at 0.
        QTest::newRow("perimeter leaves a zero side")
            << values({0, 0, 0, 0, 4, 3, 0, 0, 0, 0, 7}) << "000-011-000-01" << noTriangle << false
            << false << values({0, 0, 0, 0, 4, 3, 0, 0, 0, 0, 7});
        QTest::newRow("perimeter leaves a negative side")
            << values({0, 0, 0, 3, 0, 4, 0, 0, 0, 0, 5}) << "000-101-000-01" << noTriangle << false
            << false << none;
        // The third side is 12 - 1 - 5 = 6, positive but equal to 1 + 5, so the figure is flat. A
        // sign check on the side is not enough.
        QTest::newRow("perimeter breaks the triangle inequality")
            << values({0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 12}) << "000-110-000-01" << noTriangle << false
            << false << none;
        QTest::newRow("too few") << values({30, 0, 0, 3}) << "100-100-000-00"
                                 << "Not enough information to define a triangle.  You "
                                    "require 3 pieces of information to define a triangle"
                                 << false << false << none;
        QTest::newRow("too many") << values({30, 60, 0, 3, 4}) << "110-110-000-00"
                                  << "Too much information.  Only three pieces needed." << false
                                  << false << none;
        // Three measures are given, so the count is accepted, but no solving method covers this
        // pattern. The last row is the same for an area with one side and one angle.
        QTest::newRow("a height and two sides")
            << values({0, 0, 0, 3, 4, 0, 2}) << "000-110-100-00"
            << "I am not able to solve that selection of three measurements" << false << false
            << none;
        QTest::newRow("an angle, a side and the area")
            << values({30, 0, 0, 3, 0, 0, 0, 0, 0, 6}) << "100-100-000-10"
            << "I am not able to solve that selection of three measurements" << false << false
            << none;
    }

    // QtTest runs this once for each row of solve_data(), each time with a new triangle.
    void solve()
    {
        QFETCH(Values, given);
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        QFETCH(bool, isSolved);
        QFETCH(bool, isAmbiguous);
        QFETCH(Values, expected);
        ZrGRTriangle t;
        // Set flags that solve must clear.
        t.isSolved = true;
        t.isAmbiguous = true;
        // values() makes a row exactly MeasureCount long, which keeps this copy within the fixed
        // array.
        std::copy(given.begin(), given.end(), t.given.begin());
        QCOMPARE(t.solve(), message);
        QCOMPARE(t.pattern, pattern);
        // The count has to agree with the pattern, whose dashes do not matter: "110-110-000-00"
        // means 4.
        QCOMPARE(t.givenCount, int(pattern.count('1')));
        QCOMPARE(t.isSolved, isSolved);
        QCOMPARE(t.isAmbiguous, isAmbiguous);
        for (int k = 0; k < ZrGRTriangle::MeasureCount; ++k) {
            if (std::isnan(expected[k]))
                continue;
            // Results pass through sines, cosines and roots, so they are compared within a
            // tolerance and not for equality.
            if (std::fabs(t.solved[k] - expected[k]) > 1e-6)
                QFAIL(qPrintable(QString("solved[%1] = %2, expected %3")
                                     .arg(k)
                                     .arg(t.solved[k], 0, 'g', 17)
                                     .arg(expected[k], 0, 'g', 17)));
        }
    }

    // In an ambiguous case solve() copies the given values into solved and leaves the other slots
    // as they were, so stale numbers can remain there. Callers must look at isSolved before using
    // them.
    void solvedValuesNotComputedStay()
    {
        ZrGRTriangle t;
        t.solved.fill(7.0);
        t.given[ZrGRTriangle::AngleA] = 30;
        t.given[ZrGRTriangle::SideA] = 3;
        t.given[ZrGRTriangle::SideB] = 4;
        t.solve();
        QVERIFY(t.isAmbiguous);
        QCOMPARE(t.solved[ZrGRTriangle::AngleB], 7.0);
        QCOMPARE(t.solved[ZrGRTriangle::SideA], 3.0);
    }

    // Each group of three moves one place left, so slot 0 takes the old slot 1 and slot 2 the old
    // slot 0. Area and perimeter belong to no label and stay, and V0 does not move.
    void rotateLabels()
    {
        ZrGRTriangle t;
        t.given = {30, 60, 90, 1, 2, 3, 4, 5, 6, 7, 8};
        t.solved = {31, 61, 91, 11, 12, 13, 14, 15, 16, 17, 18};
        t.vertices = {ZrVector(1, 1), ZrVector(2, 2), ZrVector(3, 3)};
        t.rotateLabels();
        const std::array<double, 11> given = {60, 90, 30, 2, 3, 1, 5, 6, 4, 7, 8};
        const std::array<double, 11> solved = {61, 91, 31, 12, 13, 11, 15, 16, 14, 17, 18};
        QCOMPARE(t.given, given);
        QCOMPARE(t.solved, solved);
        QCOMPARE(t.vertices[0], ZrVector(1, 1));
    }

    // Side c runs from V0 to V1, b from V0 to V2 and a from V1 to V2, so here a is the root of 400
    // * 400 + 300 * 300. One call measures, solves as three sides, finds the centres and clears
    // remeasure.
    void setVerticesMeasuresAndSolves()
    {
        ZrGRTriangle t;
        t.remeasure = true;
        t.setVertices(ZrVector(0, 0), ZrVector(400, 0), ZrVector(0, 300));
        QVERIFY(!t.remeasure);
        QCOMPARE(t.given[ZrGRTriangle::SideC], 400.0);
        QCOMPARE(t.given[ZrGRTriangle::SideB], 300.0);
        QCOMPARE(t.given[ZrGRTriangle::SideA], 500.0);
        QVERIFY(t.isSolved);
        QCOMPARE(t.pattern, QString("000-111-000-00"));
        QVERIFY(std::fabs(t.solved[ZrGRTriangle::AngleA] - 90.0) < 1e-6);
        QCOMPARE(t.centroid, ZrVector(400.0 / 3, 100));
        // Right angle at V0: circumcentre at the hypotenuse's midpoint,
        // orthocentre at the right-angled vertex.
        QCOMPARE(t.circumcentre, ZrVector(200, 150));
        QCOMPARE(t.orthocentre, ZrVector(0, 0));
        // Inradius (3 + 4 - 5) / 2 = 1 in hundreds.
        QCOMPARE(t.incentre, ZrVector(100, 100));
    }

    void placeSolved_data()
    {
        QTest::addColumn<ZrVector>("v1");
        QTest::addColumn<ZrVector>("expectedV1");
        // Solved 3-4-5 shape, A = 90: V2 along the old V0V2, V1 on the side of
        // the old V1.
        QTest::newRow("V1 below on screen") << ZrVector(0, 50) << ZrVector(1000, 400);
        QTest::newRow("V1 above on screen") << ZrVector(0, -50) << ZrVector(1000, -400);
    }

    // Only the direction from V0 to V2 and the side V1 lies on are taken from the old vertices;
    // lengths and angle come from solved. The old V0V2 is 10 long and becomes 300, with V0 moved
    // to the given point.
    void placeSolved()
    {
        QFETCH(ZrVector, v1);
        QFETCH(ZrVector, expectedV1);
        ZrGRTriangle t;
        t.vertices = {ZrVector(10, 10), v1 + ZrVector(10, 10), ZrVector(20, 10)};
        t.solved[ZrGRTriangle::AngleA] = 90;
        t.solved[ZrGRTriangle::SideB] = 300;
        t.solved[ZrGRTriangle::SideC] = 400;
        t.placeSolved(1000, 0);
        QCOMPARE(t.vertices[0], ZrVector(1000, 0));
        QCOMPARE(t.vertices[2], ZrVector(1300, 0));
        QVERIFY(distanceBetween(t.vertices[1], expectedV1) < 1e-6);
    }

    // With the vertices in one point there is no old direction to follow, so V2 goes along the
    // positive x axis. V1 then lies at 100 * cos 60 = 50 across and 100 * sin 60 up the screen.
    void placeSolvedCoincidentVertices()
    {
        ZrGRTriangle t;
        t.solved[ZrGRTriangle::AngleA] = 60;
        t.solved[ZrGRTriangle::SideB] = 100;
        t.solved[ZrGRTriangle::SideC] = 100;
        t.placeSolved(0, 0);
        QCOMPARE(t.vertices[2], ZrVector(100, 0));
        // Equal cosines: the candidate turned by -A.
        QVERIFY(distanceBetween(t.vertices[1], ZrVector(50, -100 * sinD(60))) < 1e-6);
    }

    // Edge 0 joins V0 and V1, edge 1 V1 and V2, edge 2 V2 and V0. distance() also records the
    // nearest edge, so the order of the calls matters to the checks here.
    void distanceAndProjection()
    {
        ZrGRTriangle t;
        t.vertices = {ZrVector(0, 0), ZrVector(1000, 0), ZrVector(0, 1000)};
        QCOMPARE(t.distance(ZrVector(500, 100)), 100.0);
        QCOMPARE(t.nearestEdge, 0);
        ZrAttachmentTarget target;
        // A value that is no edge number, so that the write by project() shows.
        target.part = 9;
        QCOMPARE(t.project(ZrVector(500, 100), &target, false), ZrVector(500, 0));
        QCOMPARE(target.part, 0);
        // The parameter is the fraction along the edge, 500 / 1000, from which pointAt() finds the
        // point again.
        QCOMPARE(target.parameter, 0.5);
        QCOMPARE(t.pointAt(target), ZrVector(500, 0));

        QCOMPARE(t.distance(ZrVector(-40, 700)), 40.0);
        QCOMPARE(t.nearestEdge, 2);
        QCOMPARE(t.project(ZrVector(-40, 700), &target, true), ZrVector(0, 700));
        QCOMPARE(target.part, 2);
        QCOMPARE(t.pointAt(target), ZrVector(0, 700));

        // Beyond the select tolerance of every edge.
        QCOMPARE(t.distance(ZrVector(5000, 5000)), 100000000.0);
        // The miss has to reset the edge; otherwise 2 would remain from the call before.
        QCOMPARE(t.nearestEdge, -1);
        // Then the edge whose segment lies nearest.
        QCOMPARE(t.project(ZrVector(1200, -300), &target, true), ZrVector(1200, 0));
        // Edges 0 and 1 are equally near, as both segments are closest at V1, and edge 0 is
        // expected. The point (1200, 0) lies beyond V1: the projection falls on the edge's line,
        // not just its segment.
        QCOMPARE(target.part, 0);

        // Edges are parts 0 to 2. For part 3 subShape() returns the triangle itself.
        target.part = 3;
        QCOMPARE(t.pointAt(target), ZrVector(0, 0));
        QCOMPARE(t.subShape(3), static_cast<GADBase *>(&t));
        auto *edge = static_cast<GADLine *>(t.subShape(1));
        QCOMPARE(edge->p1, ZrVector(1000, 0));
        QCOMPARE(edge->p2, ZrVector(0, 1000));
    }

    void snapPoints()
    {
        ZrGRTriangle t;
        t.setVertices(ZrVector(0, 0), ZrVector(600, 0), ZrVector(0, 600));
        // Deliberately not the true incentre, and set after setVertices(), which would overwrite
        // it. The snap point must come from the stored centre and not from a new calculation.
        t.incentre = ZrVector(11, 12);
        std::vector<GADAttractedPoint> out;
        t.addSnapPoints(&out, 0);
        struct Expected
        {
            int kind;
            const char *label;
            int weight;
            ZrVector position;
        };
        // Each vertex is followed by the midpoint of the edge that starts there, and the four
        // centres come last. The columns are kind, label, weight and position.
        const Expected expected[] = {{21, "Vertex", 302, ZrVector(0, 0)},
            {22, "Mid point", 295, ZrVector(300, 0)}, {21, "Vertex", 302, ZrVector(600, 0)},
            {22, "Mid point", 295, ZrVector(300, 300)}, {21, "Vertex", 302, ZrVector(0, 600)},
            {22, "Mid point", 295, ZrVector(0, 300)}, {35, "Centroid", 300, ZrVector(200, 200)},
            {36, "Circumcentre", 300, ZrVector(300, 300)}, {37, "Incentre", 300, ZrVector(11, 12)},
            {38, "Orthocentre", 300, ZrVector(0, 0)}};
        // A mismatch ends the test here, before the loop below indexes both arrays by the size of
        // out.
        QCOMPARE(out.size(), std::size(expected));
        // From the centroid (200, 200) through each vertex; the midpoints
        // keep their vertex's offset and the centres that of V2.
        const double h = GADMath::labelOffset / std::sqrt(2.0);
        // From the centroid to V1 is (400, -200), whose length is the root of 200000. Multiplying
        // by k scales that vector to the label offset.
        const double k = GADMath::labelOffset / std::sqrt(200000.0);
        const ZrVector offsets[] = {ZrVector(-h, -h), ZrVector(-h, -h), ZrVector(400 * k, -200 * k),
            ZrVector(400 * k, -200 * k), ZrVector(-200 * k, 400 * k), ZrVector(-200 * k, 400 * k),
            ZrVector(-200 * k, 400 * k), ZrVector(-200 * k, 400 * k), ZrVector(-200 * k, 400 * k),
            ZrVector(-200 * k, 400 * k)};
        for (size_t n = 0; n < out.size(); ++n) {
            const GADAttractedPoint &c = out[n];
            QCOMPARE(c.snapKind, expected[n].kind);
            QCOMPARE(c.label, QString(expected[n].label));
            QCOMPARE(c.weight, expected[n].weight);
            QCOMPARE(c.position, expected[n].position);
            QCOMPARE(c.attachment.kind, 8);
            QCOMPARE(c.labelOffset, offsets[n]);
        }

        // Crowded page at level 2: rows with the limit 1000000 stay.
        out.clear();
        t.addSnapPoints(&out, 999999);
        QCOMPARE(out.size(), std::size(expected));
        out.clear();
        // Just above the limit nothing is offered, neither vertices nor centres.
        t.addSnapPoints(&out, 1000001);
        QVERIFY(out.empty());
    }

    void copyAndClone()
    {
        ZrGRTriangle t;
        t.setVertices(ZrVector(0, 0), ZrVector(600, 0), ZrVector(0, 600));
        // Set after setVertices(), which clears it, so that the copy has a true value to take
        // over.
        t.remeasure = true;
        const std::unique_ptr<GADBase> copy = t.clone();
        const auto *c = static_cast<const ZrGRTriangle *>(copy.get());
        QCOMPARE(c->vertices, t.vertices);
        QCOMPARE(c->given, t.given);
        QCOMPARE(c->solved, t.solved);
        QVERIFY(c->remeasure);
        // Not the centres, flags, count or pattern.
        QCOMPARE(c->centroid, ZrVector(0, 0));
        QVERIFY(!c->isSolved);
        QCOMPARE(c->givenCount, 0);
        QVERIFY(c->pattern.isEmpty());
    }

    // The line y = 200 meets edge 1 at x = 800 and edge 2 at x = 0. addIntersections() leaves out
    // the parallel edge, while the extended form keeps an entry with a missing position for it, so
    // its users must test isMissing().
    void edgesGoToTheLineGenerators()
    {
        ZrGRTriangle t;
        t.vertices = {ZrVector(0, 0), ZrVector(1000, 0), ZrVector(0, 1000)};
        GADLine across(ZrVector(-100, 200), ZrVector(1100, 200));
        std::vector<GADAttractedPoint> out;
        t.addIntersections(&across, &out, 0);
        // Edge 1 (V1 to V2) then edge 2 (V2 to V0); edge 0 is parallel.
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out[0].position, ZrVector(800, 200));
        QCOMPARE(out[1].position, ZrVector(0, 200));
        QCOMPARE(out[1].label, QString("Intersection"));
        out.clear();
        t.addExtendedIntersections(&across, &out, 0);
        QCOMPARE(out.size(), size_t(3));
        QVERIFY(GADMath::isMissing(out[0].position));
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included below for
// its meta-object code to be compiled.
ZR_TEST_MAIN(TestZrGRTriangle)
#include "tst_zrgrtriangle.moc"
