/*
 * Checks what lines, points, angle marks and circles offer while a figure is being drawn: snap
 * candidates, crossings with other figures, and construction records such as perpendiculars,
 * tangents and bisectors. Candidates go into a vector of attracted points, whereas construction
 * records go into a ZrIntersectionList and carry a helper shape of their own. Expected weights and
 * labels come from gSnapKinds, which is filled once before the tests. The results also depend on
 * the globals gadLevel and selectTolerance, which init() sets, and on the shape count passed in,
 * because many candidates are dropped on a crowded page.
 */
#include "GADAngle.h"
#include "GADArc.h"
#include "GADBezierCurve.h"
#include "GADCandidateCheck.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADPoint.h"
#include "ZrAOptionArray.h"
#include "ZrGlobals.h"
#include "ZrIntersectionList.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// Both coordinates of a crossing take this value when two extended lines are parallel.
const double missing = zrMissingValue;

// Here k is both the snap kind and the table row. Attachment kind, label offset, selector and
// target parameter keep their defaults until a test sets them.
ExpectedCandidate row(int k, ZrVector position)
{
    ExpectedCandidate e;
    e.snapKind = k;
    e.weight = gSnapKinds[k].weight;
    e.label = gSnapKinds[k].name;
    e.position = position;
    return e;
}

// An "Intersection" candidate: the snap kind is left to the caller.
ExpectedCandidate crossing(ZrVector position)
{
    // Row 9 supplies the weight and the label of a crossing; its kind is then replaced by 0.
    ExpectedCandidate e = row(9, position);
    e.snapKind = 0;
    return e;
}

// The seven candidates of the line (0, 0) to (300, 400).
QVector<ExpectedCandidate> lineCandidates(bool all)
{
    // The offset points along the line and is 353.5 long, which is 0.707 * 500: (0.6 * 353.5, 0.8
    // * 353.5) = (212.1, 282.8). 500 is both the length of this line and the select tolerance set
    // in init().
    const ZrVector h(212.1, 282.8);
    QVector<ExpectedCandidate> list;
    ExpectedCandidate e = row(2, ZrVector(0, 0));
    e.attachmentKind = 8;
    // The label of the first end is pushed backwards, away from the line; those of the other
    // candidates are pushed towards the second end.
    e.labelOffset = ZrVector(-h.x, -h.y);
    list << e;
    e.position = ZrVector(300, 400);
    e.labelOffset = h;
    list << e;
    ExpectedCandidate mid = row(3, ZrVector(150, 200));
    mid.attachmentKind = 8;
    mid.labelOffset = h;
    list << mid;
    if (!all)
        return list;
    ExpectedCandidate third = row(5, ZrVector(100, 400.0 / 3));
    // Thirds and quarters are attached by their parameter along the line with kind 1, while the
    // ends and the middle use kind 8.
    third.attachmentKind = 1;
    third.labelOffset = h;
    third.targetParameter = 1.0 / 3;
    list << third;
    third.position = ZrVector(200, 800.0 / 3);
    third.targetParameter = 2.0 / 3;
    list << third;
    // The copy keeps the weight of row 5 together with the label offset and attachment kind of the
    // thirds. Only kind, label, position and parameter are replaced.
    ExpectedCandidate quarter = third;
    quarter.snapKind = 4;
    quarter.label = "Quarter";
    quarter.position = ZrVector(75, 100);
    quarter.targetParameter = 0.25;
    list << quarter;
    quarter.position = ZrVector(225, 300);
    quarter.targetParameter = 0.75;
    list << quarter;
    return list;
}

// Returns null when the record holds another shape, such as the circle of an equal length. The
// record still owns the shape, so the pointer must not be used after the record is gone.
const GADLine *lineOf(const GADIntersection &record)
{
    return dynamic_cast<const GADLine *>(record.shape.get());
}
} // namespace

/// Snap candidates and construction records of lines, points, angle marks
/// and circles.
class TestGADSnapGenerators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { gSnapKinds.fill(); }
    // Runs before every test function and data row. The tolerance of 500 matters for the expected
    // values: points closer than that to a line or circle get no perpendicular foot or tangent
    // points.
    void init()
    {
        gadLevel = 2;
        selectTolerance = 500;
    }

    void lineSnapPoints_data()
    {
        QTest::addColumn<int>("shapeCount");
        QTest::addColumn<bool>("all");
        QTest::newRow("empty page") << 0 << true;
        // The number passed is one less than the number in the row name. Thirds and quarters are
        // still offered at 100 and are gone at 101.
        QTest::newRow("101 snap shapes: thirds and quarters still") << 100 << true;
        QTest::newRow("102 snap shapes: ends and middle only") << 101 << false;
    }
    void lineSnapPoints()
    {
        QFETCH(int, shapeCount);
        QFETCH(bool, all);
        GADLine line(ZrVector(0, 0), ZrVector(300, 400));
        std::vector<GADAttractedPoint> out;
        line.addSnapPoints(&out, shapeCount);
        ZR_COMPARE_CANDIDATES(out, lineCandidates(all), 1e-9);
    }

    void lineMeetsLine()
    {
        GADLine first(ZrVector(0, 0), ZrVector(200, 200));
        GADLine second(ZrVector(0, 200), ZrVector(200, 0));
        std::vector<GADAttractedPoint> out;
        first.addIntersections(&second, &out, 60);
        // The two lines are the diagonals of a square of side 200 and cross in its middle.
        ExpectedCandidate e = crossing(ZrVector(100, 100));
        e.labelOffset = ZrVector(500, 0);
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {e}, 1e-9);

        // Parallel segments meet nowhere; as lines at the missing point.
        GADLine parallel(ZrVector(0, 50), ZrVector(200, 250));
        out.clear();
        first.addIntersections(&parallel, &out, 60);
        QVERIFY(out.empty());
        // The extended search does not drop parallel lines: it adds one candidate whose position
        // is the missing point. Code that reads such candidates has to expect that value.
        first.addExtendedIntersections(&parallel, &out, 60);
        ZR_COMPARE_CANDIDATES(
            out, QVector<ExpectedCandidate> {crossing(ZrVector(missing, missing))}, 0);

        // Segments that stop short: only the extended lines meet.
        GADLine shortOne(ZrVector(0, 200), ZrVector(50, 150));
        out.clear();
        first.addIntersections(&shortOne, &out, 60);
        QVERIFY(out.empty());
        // The short line stops at (50, 150). Continued in its direction it reaches the first line
        // at (100, 100).
        first.addExtendedIntersections(&shortOne, &out, 60);
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {crossing(ZrVector(100, 100))}, 1e-9);

        out.clear();
        // Plain and extended crossings share the limit: 60 is accepted and 61 is not.
        first.addIntersections(&second, &out, 61);
        first.addExtendedIntersections(&second, &out, 61);
        QVERIFY(out.empty());
    }

    void lineMeetsCircle_data()
    {
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("count");
        QTest::newRow("through") << ZrVector(300, 0) << false << 2;
        // The line ends at the centre, so it crosses the circle at (-100, 0) only. Extended, it
        // also reaches (100, 0).
        QTest::newRow("ending inside") << ZrVector(0, 0) << false << 1;
        QTest::newRow("ending inside, extended") << ZrVector(0, 0) << true << 2;
    }
    void lineMeetsCircle()
    {
        QFETCH(ZrVector, to);
        QFETCH(bool, extended);
        QFETCH(int, count);
        GADLine line(ZrVector(-300, 0), to);
        GADCircle circle(ZrVector(0, 0), 100);
        // The second pass swaps the roles, so the circle's generator has to give the same
        // crossings as the line's.
        for (int direction = 0; direction < 2; ++direction) {
            std::vector<GADAttractedPoint> out;
            // The cast gives both branches of the conditional the common type GADBase, without
            // which a line and a circle could not be mixed.
            GADBase &self = direction == 0 ? static_cast<GADBase &>(line) : circle;
            GADBase *other = direction == 0 ? static_cast<GADBase *>(&circle) : &line;
            if (extended)
                self.addExtendedIntersections(other, &out, 0);
            else
                self.addIntersections(other, &out, 0);
            QCOMPARE(int(out.size()), count);
            for (const GADAttractedPoint &c : out) {
                // The order of the two crossings is left open, so each candidate may match either
                // one.
                QVERIFY(candidateMismatch(c, crossing(ZrVector(-100, 0)), 1e-9).isEmpty()
                    || candidateMismatch(c, crossing(ZrVector(100, 0)), 1e-9).isEmpty());
            }
        }
    }

    void lineMeetsCurvesAndArcs()
    {
        GADLine line(ZrVector(-200, 30), ZrVector(200, 30));
        GADBezierCurve curve;
        // Start, end and controls all lie on x = 0, so the curve is a straight upright piece that
        // crosses the line at (0, 30).
        curve.setSegment(ZrVector(0, 0), ZrVector(0, 100), ZrVector(0, 30), ZrVector(0, 60));
        std::vector<GADAttractedPoint> out;
        line.addIntersections(&curve, &out, 0);
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {crossing(ZrVector(0, 30))}, 1e-9);

        // The lower half of the circle of radius 50 on screen; the line
        // crosses its ellipse only above, outside the range, yet is offered.
        GADArc arc;
        arc.semiAxisA = arc.semiAxisB = 50;
        // The middle point (0, 50) selects the half with positive y, which is the lower one on
        // screen. updateAngles() has to follow once the three points are set.
        arc.startPoint = ZrVector(50, 0);
        arc.middlePoint = ZrVector(0, 50);
        arc.stopPoint = ZrVector(-50, 0);
        arc.updateAngles();
        GADLine above(ZrVector(-200, -30), ZrVector(200, -30));
        out.clear();
        above.addIntersections(&arc, &out, 0);
        // At y = -30 the circle has x = ±sqrt(50² - 30²) = ±40. The number may exceed two because
        // the search can find the same crossing twice.
        QVERIFY(out.size() >= 2);
        for (const GADAttractedPoint &c : out)
            QVERIFY(std::fabs(std::fabs(c.position.x) - 40) < 0.01
                && std::fabs(c.position.y + 30) < 0.01);
        // The arc's own generator keeps only crossings on the arc.
        out.clear();
        // The result depends on which figure is asked: the line offers crossings with the whole
        // ellipse, while the arc drops those outside its range.
        arc.addIntersections(&above, &out, 0);
        QVERIFY(out.empty());
    }

    void perpendicularFoot_data()
    {
        QTest::addColumn<ZrVector>("point");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<int>("shapeCount");
        QTest::addColumn<bool>("offered");
        // The point is 1000 from the line, beyond the tolerance of 500, and 40 is the last shape
        // count that is accepted.
        QTest::newRow("far from the line") << ZrVector(300, 1000) << 1 << 40 << true;
        QTest::newRow("within the select tolerance") << ZrVector(300, 400) << 1 << 0 << false;
        // The third argument is the kind of the figure being drawn. A foot is offered for kind 1,
        // a line, but not for kind 2, a circle.
        QTest::newRow("the new figure is a circle") << ZrVector(300, 1000) << 2 << 0 << false;
        QTest::newRow("crowded page") << ZrVector(300, 1000) << 1 << 41 << false;
    }
    void perpendicularFoot()
    {
        QFETCH(ZrVector, point);
        QFETCH(int, otherKind);
        QFETCH(int, shapeCount);
        QFETCH(bool, offered);
        GADLine line(ZrVector(0, 0), ZrVector(1000, 0));
        std::vector<GADAttractedPoint> out;
        line.addConstructionsWith(&point, &out, otherKind, shapeCount);
        QVector<ExpectedCandidate> list;
        if (offered) {
            ExpectedCandidate e = row(7, ZrVector(point.x, 0));
            // The parameter is the share of the line's length: for x = 300 on a line of 1000 it is
            // 0.3.
            e.targetParameter = point.x / 1000;
            list << e;
        }
        ZR_COMPARE_CANDIDATES(out, list, 1e-9);
    }

    void lineConstructionRecords_data()
    {
        QTest::addColumn<ZrVector>("point");
        QTest::addColumn<int>("shapeCount");
        QTest::addColumn<QVector<int>>("kinds");
        // The point is only 2 from the line: |300 * 70 - 400 * 50| / 500 = 2. Unlike the
        // perpendicular foot, these records are therefore not held back by the select tolerance.
        QTest::newRow("a point off the line") << ZrVector(50, 70) << 40 << QVector<int> {7, 6};
        QTest::newRow("on an end") << ZrVector(300, 400) << 40 << QVector<int> {7, 6, 34};
        // The record for an equal length has a much higher limit than the other two and remains
        // when they are dropped.
        QTest::newRow("on an end of a crowded page")
            << ZrVector(0, 0) << 1000000 << QVector<int> {34};
    }
    void lineConstructionRecords()
    {
        QFETCH(ZrVector, point);
        QFETCH(int, shapeCount);
        QFETCH(QVector<int>, kinds);
        GADLine line(ZrVector(0, 0), ZrVector(300, 400));
        // The record stores the id of the line it was made from in its part member, so a distinct
        // id is set here.
        line.id = 3;
        ZrIntersectionList list;
        line.addConstructionsFromPoint(&point, &list, nullptr, shapeCount);
        QCOMPARE(list.size(), kinds.size());
        // The list keeps a count member besides size(), and the two must agree.
        QCOMPARE(list.count, kinds.size());
        for (int i = 0; i < list.size(); ++i) {
            const GADIntersection &record = list.at(i);
            QCOMPARE(record.constructionKind, kinds[i]);
            QCOMPARE(record.part, 3);
            QCOMPARE(record.attachment.selector, -1);
            if (kinds[i] == 34) {
                QCOMPARE(record.label, QString("Equal length"));
                QCOMPARE(record.value, 170.0);
                // The helper circle is centred on the touched end and its radius is the line's
                // length, 500, so a new line from there that ends on the circle is equally long.
                const auto *circle = dynamic_cast<const GADCircle *>(record.shape.get());
                QVERIFY(circle);
                QCOMPARE(circle->centre, point);
                QCOMPARE(circle->radius, 500.0);
                QCOMPARE(circle->id, -1);
                // This kind has a fixed label and value rather than those of a table row, so the
                // checks below do not apply to it.
                continue;
            }
            QCOMPARE(record.label, gSnapKinds[kinds[i]].name);
            QCOMPARE(record.value, double(gSnapKinds[kinds[i]].weight));
            const GADLine *shape = lineOf(record);
            QVERIFY(shape);
            // The point has to lie on the extended line, not necessarily between the two ends of
            // the helper shape.
            QVERIFY(shape->isOnExtended(point));
            // Perpendicular, then parallel.
            const double along = (shape->p2 - shape->p1).cosAngleTo(line.p2 - line.p1);
            // The cosine is 0 for the perpendicular and 1 or -1 for the parallel. The absolute
            // value leaves the direction of the helper line open.
            QVERIFY(std::fabs(std::fabs(along) - (kinds[i] == 7 ? 0 : 1)) < 1e-9);
        }
    }

    void bisectorRecords_data()
    {
        QTest::addColumn<ZrVector>("from");
        QTest::addColumn<int>("shapeCount");
        QTest::addColumn<int>("count");
        QTest::newRow("crossing") << ZrVector(0, 200) << 20 << 2;
        // 20 is the last accepted count; 21 gives no bisectors.
        QTest::newRow("22 snap shapes") << ZrVector(0, 200) << 21 << 0;
        // Extended, these lines would meet at (350, 350), beyond the end of the first one at (200,
        // 200). Bisectors need a crossing within both segments.
        QTest::newRow("segments that do not meet") << ZrVector(500, 200) << 0 << 0;
    }
    void bisectorRecords()
    {
        QFETCH(ZrVector, from);
        QFETCH(int, shapeCount);
        QFETCH(int, count);
        GADLine first(ZrVector(0, 0), ZrVector(200, 200));
        GADLine second(from, from + ZrVector(200, -200));
        ZrIntersectionList list;
        first.addBisectors(&second, &list, shapeCount);
        QCOMPARE(list.size(), count);
        for (int i = 0; i < count; ++i) {
            // Bisectors carry a fixed value, no label and kind 0, so they cannot be looked up in
            // the snap table.
            QCOMPARE(list.at(i).value, 130.0);
            QCOMPARE(list.at(i).constructionKind, 0);
            QVERIFY(list.at(i).label.isEmpty());
        }
        if (count == 2) {
            // Along (1, 0) and then (0, 1) through the crossing (100, 100).
            QCOMPARE(lineOf(list.at(0))->p1, ZrVector(-59900, 100));
            // Each bisector starts 60000 before the crossing, which gives 100 - 60000 = -59900, so
            // it spans far more than the two segments.
            QCOMPARE(lineOf(list.at(1))->p1, ZrVector(100, -59900));
        }
        GADCircle circle(ZrVector(0, 0), 10);
        // A circle has no bisector with a line, so the call adds nothing and the list, which was
        // not cleared, keeps its size.
        first.addBisectors(&circle, &list, 0);
        QCOMPARE(list.size(), count);
    }

    void pointsAndAngleMarks()
    {
        GADPoint point(ZrVector(40, 50));
        std::vector<GADAttractedPoint> out;
        // A point is still offered at a shape count of 1000000.
        point.addSnapPoints(&out, 1000000);
        ExpectedCandidate e = row(23, ZrVector(40, 50));
        e.attachmentKind = 8;
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {e}, 0);

        GADLine through(ZrVector(0, 50), ZrVector(100, 50));
        GADLine beside(ZrVector(0, 60), ZrVector(100, 60));
        out.clear();
        point.addIntersections(&through, &out, 60);
        // The second line passes 10 from the point, well within the select tolerance, and yet
        // gives no crossing. Together with the refused call at 61, one candidate remains from the
        // three calls.
        point.addIntersections(&beside, &out, 60);
        point.addIntersections(&through, &out, 61);
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {crossing(ZrVector(40, 50))}, 0);

        GADAngle angle;
        // Four points are stored, but only the first three are offered as candidates.
        angle.points = {ZrVector(1, 2), ZrVector(3, 4), ZrVector(5, 6), ZrVector(7, 8)};
        out.clear();
        angle.addSnapPoints(&out, 0);
        QVector<ExpectedCandidate> marks;
        for (ZrVector p : {ZrVector(1, 2), ZrVector(3, 4), ZrVector(5, 6)}) {
            ExpectedCandidate mark = row(31, p);
            mark.attachmentKind = 8;
            marks << mark;
        }
        ZR_COMPARE_CANDIDATES(out, marks, 0);
    }

    void circleCentreAndCrossings()
    {
        GADCircle circle(ZrVector(0, 0), 100);
        std::vector<GADAttractedPoint> out;
        circle.addSnapPoints(&out, 0);
        ExpectedCandidate centre = row(15, ZrVector(0, 0));
        centre.attachmentKind = 8;
        ZR_COMPARE_CANDIDATES(out, QVector<ExpectedCandidate> {centre}, 0);

        // Two circles of radius 100, centres 100 apart.
        GADCircle other(ZrVector(100, 0), 100);
        out.clear();
        circle.addIntersections(&other, &out, 0);
        QCOMPARE(out.size(), size_t(2));
        // The circles meet halfway between their centres, at x = 50 and a height of sqrt(100² -
        // 50²) = 86.60.
        const double h = std::sqrt(7500.0);
        QVERIFY(distanceBetween(out[0].position, ZrVector(50, h)) < 1e-9
            || distanceBetween(out[0].position, ZrVector(50, -h)) < 1e-9);
        // The crossings are about 173.2 apart. A distance above 100 shows that they are two
        // different points and not one found twice, whichever comes first.
        QVERIFY(distanceBetween(out[0].position, out[1].position) > 100);
        // Apart: nothing.
        GADCircle far(ZrVector(500, 0), 100);
        out.clear();
        circle.addIntersections(&far, &out, 0);
        circle.addExtendedIntersections(&far, &out, 0);
        QVERIFY(out.empty());

        // A curve through the centre crosses at (+-100, 0), on the nodes of
        // the circle's stand-in.
        GADBezierCurve curve;
        curve.setSegment(ZrVector(-200, 0), ZrVector(200, 0), ZrVector(-70, 0), ZrVector(70, 0));
        circle.addIntersections(&curve, &out, 0);
        QCOMPARE(out.size(), size_t(2));
        for (const GADAttractedPoint &c : out)
            QVERIFY(
                std::fabs(std::fabs(c.position.x) - 100) < 1e-6 && std::fabs(c.position.y) < 1e-6);

        // Ellipses only without extension.
        GADEllipse ellipse;
        ellipse.semiAxisA = 150;
        ellipse.semiAxisB = 50;
        ellipse.axisDirection = ZrVector(1, 0);
        out.clear();
        // The extended search skips ellipses, so the crossings found by the plain search are
        // absent here.
        circle.addExtendedIntersections(&ellipse, &out, 0);
        QVERIFY(out.empty());
        circle.addIntersections(&ellipse, &out, 0);
        // The outlines cross four times, as the circle's radius of 100 lies between the semi-axes
        // 150 and 50. Repeated finds are allowed, but each candidate has to lie on both outlines.
        QVERIFY(out.size() >= 4);
        for (const GADAttractedPoint &c : out)
            QVERIFY(circle.distance(c.position) < 0.01 && ellipse.distance(c.position) < 0.01);
    }

    void circleExtendedLineKeepsMisses()
    {
        GADCircle circle(ZrVector(0, 0), 100);
        GADLine line(ZrVector(-300, 500), ZrVector(300, 500));
        std::vector<GADAttractedPoint> out;
        circle.addIntersections(&line, &out, 0);
        QVERIFY(out.empty());
        // The line passes 400 outside the circle. The plain search drops it, but the extended one
        // still adds two candidates, so their number does not tell whether the line meets the
        // circle.
        circle.addExtendedIntersections(&line, &out, 0);
        QCOMPARE(out.size(), size_t(2));
    }

    void tangentPoints_data()
    {
        QTest::addColumn<ZrVector>("point");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<int>("count");
        QTest::newRow("outside") << ZrVector(2000, 0) << 1 << 2;
        // The point is 900 from the outline, well beyond the tolerance, so it is its place inside
        // the circle that rules out tangents.
        QTest::newRow("inside") << ZrVector(100, 0) << 1 << 0;
        // At x = 1300 the point is outside, but only 300 from the circle and so within the
        // tolerance of 500.
        QTest::newRow("near the circle") << ZrVector(1300, 0) << 1 << 0;
        QTest::newRow("for a circle being drawn") << ZrVector(2000, 0) << 2 << 0;
    }
    void tangentPoints()
    {
        QFETCH(ZrVector, point);
        QFETCH(int, otherKind);
        QFETCH(int, count);
        GADCircle circle(ZrVector(0, 0), 1000);
        std::vector<GADAttractedPoint> out;
        circle.addConstructionsWith(&point, &out, otherKind, 40);
        QVector<ExpectedCandidate> list;
        if (count == 2) {
            ExpectedCandidate e = row(16, circle.tangentPoint1(point));
            // The attachment stores which of the two tangents is meant: selector 1 for
            // tangentPoint1() and 2 for tangentPoint2().
            e.attachmentKind = 10;
            e.selector = 1;
            list << e;
            e.position = circle.tangentPoint2(point);
            e.selector = 2;
            list << e;
        }
        ZR_COMPARE_CANDIDATES(out, list, 1e-9);
        // The touching points have x = r² / d = 1000² / 2000 = 500, where d is the distance of the
        // point from the centre.
        for (const GADAttractedPoint &c : out)
            QVERIFY(std::fabs(c.position.x - 500) < 1e-9);
        out.clear();
        circle.addConstructionsWith(&point, &out, otherKind, 41);
        QVERIFY(out.empty());
    }

    void circleConstructionRecords_data()
    {
        QTest::addColumn<ZrVector>("point");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<QVector<int>>("kinds");
        QTest::addColumn<QVector<int>>("selectors");
        // Kind 16 is a tangent, with the selector telling the two apart, and kind 17 is the line
        // through the centre, which has no selector and holds -1.
        QTest::newRow("outside, drawing a line")
            << ZrVector(2000, 0) << 1 << QVector<int> {16, 16, 17} << QVector<int> {1, 2, -1};
        // On the circle the two tangents become one, marked by selector 0, and the line through
        // the centre is left out.
        QTest::newRow("on the circle")
            << ZrVector(0, 1000) << 1 << QVector<int> {16} << QVector<int> {0};
        QTest::newRow("outside, drawing a circle")
            << ZrVector(2000, 0) << 2 << QVector<int> {17} << QVector<int> {-1};
        // A point at the centre gives no direction for a line through the centre, so no record is
        // made.
        QTest::newRow("at the centre") << ZrVector(0, 0) << 2 << QVector<int> {} << QVector<int> {};
    }
    void circleConstructionRecords()
    {
        QFETCH(ZrVector, point);
        QFETCH(int, otherKind);
        QFETCH(QVector<int>, kinds);
        QFETCH(QVector<int>, selectors);
        GADCircle circle(ZrVector(0, 0), 1000);
        circle.id = 2;
        GADLine line;
        GADCircle drawn;
        // The figure being drawn decides which records appear: tangents are made for a line and
        // not for a circle.
        GADBase *other = otherKind == 1 ? static_cast<GADBase *>(&line) : &drawn;
        ZrIntersectionList list;
        circle.addConstructionsFromPoint(&point, &list, other, 0);
        QCOMPARE(list.size(), kinds.size());
        for (int i = 0; i < list.size(); ++i) {
            const GADIntersection &record = list.at(i);
            QCOMPARE(record.constructionKind, kinds[i]);
            QCOMPARE(record.attachment.selector, selectors[i]);
            QCOMPARE(record.part, 2);
            QCOMPARE(record.label, gSnapKinds[kinds[i]].name);
            QCOMPARE(record.value, double(gSnapKinds[kinds[i]].weight));
            const GADLine *shape = lineOf(record);
            QVERIFY(shape);
            if (kinds[i] == 17) {
                QCOMPARE(shape->p1, circle.centre);
                QCOMPARE(shape->p2, point);
            } else {
                // A tangent: through the point, one circle radius from the centre.
                QVERIFY(shape->isOnExtended(point));
                // A line is a tangent exactly when its distance from the centre equals the radius,
                // so this holds for both tangents without naming their touching points.
                QVERIFY(std::fabs(shape->distance(circle.centre) - 1000) < 1e-6);
            }
        }
        // The list is emptied first because the next call adds to it; at a shape count of 41 it
        // has to stay empty.
        list.clear();
        circle.addConstructionsFromPoint(&point, &list, other, 41);
        QCOMPARE(list.size(), 0);
    }
};

ZR_TEST_MAIN(TestGADSnapGenerators)
#include "tst_gadsnapgenerators.moc"
