/*
 * Checks the integer polygons that outline the regions of the two diagrams, in thousandths of the
 * frame. The generators are run through one helper and then tested for their size and end points,
 * for edges that touch, for mirror symmetry and for covering the plane without gaps or overlaps.
 * The geometry helpers use whole numbers, so their decisions about sides and touching are exact.
 */
#include "ZrVennOutlines.h"

#include "ZrTestApp.h"

#include <QPolygon>
#include <QTest>
#include <QVector>

#include <cmath>

using namespace ZrVennOutlines;

namespace {
using Generator = int (*)(QPoint *);

QPolygon outline(Generator generator)
{
    // The array is sized for the largest outline; only the first count entries are valid and
    // copied.
    QPoint points[vennOutlineCapacity];
    const int count = generator(points);
    return QPolygon(QVector<QPoint>(points, points + count));
}

/// The outline without repeated consecutive points (nor a last point equal
/// to the first).
QPolygon withoutRepeats(const QPolygon &polygon)
{
    QPolygon kept;
    for (const QPoint &p : polygon)
        if (kept.isEmpty() || kept.last() != p)
            kept << p;
    // Several copies of the first point may stand at the end, hence a loop: A, A, B, C, A becomes
    // A, B, C. The size check keeps a polygon of one point from vanishing.
    while (kept.size() > 1 && kept.last() == kept.first())
        kept.removeLast();
    return kept;
}

// The sign tells on which side of the line from o to a the point b lies. For o (0, 0) and a (10,
// 0), b (0, 10) gives 100 and b (0, -10) gives -100; 0 means that all three are in line.
qint64 cross(QPoint o, QPoint a, QPoint b)
{
    return qint64(a.x() - o.x()) * (b.y() - o.y()) - qint64(a.y() - o.y()) * (b.x() - o.x());
}

// Tests only the bounding box, so the answer holds just for a point already known to be in line
// with a and b.
bool onSegment(QPoint p, QPoint a, QPoint b)
{
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x())
        && std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

bool segmentsMeet(QPoint a, QPoint b, QPoint c, QPoint d)
{
    const qint64 d1 = cross(c, d, a), d2 = cross(c, d, b);
    const qint64 d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing: each segment has its ends strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // The remaining contacts, in which an end lies on the other segment; this also covers
    // overlapping segments on one line.
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d))
        || (d3 == 0 && onSegment(c, a, b)) || (d4 == 0 && onSegment(d, a, b));
}

/// No two edges that are not neighbours touch.
bool isSimple(const QPolygon &polygon)
{
    const int n = int(polygon.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and would always count as touching; the first and
            // the last edge are neighbours through the closing point. Repeated points must be gone
            // before, since an edge of length zero would make the edges on either side of it
            // touch.
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            if (segmentsMeet(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

// A region may consist of several polygons, as the outside does with its top and bottom halves.
struct Region
{
    QVector<Generator> parts;
};

/// True when p lies inside one of the region's polygons.
bool contains(const Region &region, QPoint p)
{
    for (Generator generator : region.parts)
        if (outline(generator).containsPoint(p, Qt::OddEvenFill))
            return true;
    return false;
}

// Measures to the circle's line, not to its centre: with a radius of 250, a point 240 from the
// centre is 10 away.
double distanceToCircle(QPoint p, QPoint centre)
{
    return std::fabs(std::hypot(p.x() - centre.x(), p.y() - centre.y()) - vennRadius);
}
} // namespace

// Needed for test columns of these types, which travel through QVariant.
Q_DECLARE_METATYPE(Generator)
Q_DECLARE_METATYPE(Region)

/// The fourteen region outlines of the two- and three-set diagrams.
class TestZrVennOutlines : public QObject
{
    Q_OBJECT

private slots:
    // The counts include repeated points. Some outlines return to their first point, while others,
    // such as "3 A", stop one step before it and leave the last edge to the polygon's closing.
    void outlines_data()
    {
        QTest::addColumn<Generator>("generator");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("last");
        QTest::newRow("2 A") << Generator(venn2OutlineA) << 204 << QPoint(100, 500)
                             << QPoint(100, 500);
        QTest::newRow("2 B") << Generator(venn2OutlineB) << 204 << QPoint(500, 700)
                             << QPoint(500, 700);
        QTest::newRow("2 AB") << Generator(venn2OutlineAB) << 84 << QPoint(500, 700)
                              << QPoint(500, 700);
        QTest::newRow("2 outside top")
            << Generator(venn2OutlineOutsideTop) << 167 << QPoint(100, 500) << QPoint(100, 500);
        QTest::newRow("2 outside bottom")
            << Generator(venn2OutlineOutsideBottom) << 167 << QPoint(100, 500) << QPoint(100, 500);
        QTest::newRow("3 A") << Generator(venn3OutlineA) << 165 << QPoint(100, 370)
                             << QPoint(102, 402);
        QTest::newRow("3 B") << Generator(venn3OutlineB) << 165 << QPoint(900, 370)
                             << QPoint(898, 402);
        QTest::newRow("3 C") << Generator(venn3OutlineC) << 203 << QPoint(500, 570)
                             << QPoint(497, 572);
        QTest::newRow("3 AB") << Generator(venn3OutlineAB) << 83 << QPoint(500, 170)
                              << QPoint(497, 172);
        QTest::newRow("3 BC") << Generator(venn3OutlineBC) << 101 << QPoint(598, 400)
                              << QPoint(595, 420);
        QTest::newRow("3 AC") << Generator(venn3OutlineAC) << 101 << QPoint(252, 598)
                              << QPoint(255, 601);
        QTest::newRow("3 ABC") << Generator(venn3OutlineABC) << 80 << QPoint(402, 400)
                               << QPoint(405, 420);
        QTest::newRow("3 outside top")
            << Generator(venn3OutlineOutsideTop) << 167 << QPoint(100, 370) << QPoint(100, 370);
        QTest::newRow("3 outside bottom")
            << Generator(venn3OutlineOutsideBottom) << 171 << QPoint(100, 370) << QPoint(100, 370);
    }
    void outlines()
    {
        QFETCH(Generator, generator);
        QFETCH(int, count);
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        const QPolygon polygon = outline(generator);
        QCOMPARE(int(polygon.size()), count);
        QCOMPARE(polygon.first(), first);
        QCOMPARE(polygon.last(), last);
        for (const QPoint &p : polygon) {
            QVERIFY2(p.x() >= 0 && p.x() <= 1000 && p.y() >= 0 && p.y() <= 1000,
                qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
        }
        // The closing point and other repeats are removed first, because isSimple would take them
        // for touching edges.
        QVERIFY(isSimple(withoutRepeats(polygon)));
    }

    void theRegionOfAOnlyBeginsOnTheLowerArc()
    {
        const QPolygon a = outline(venn2OutlineA);
        // The growing y means that the walk starts downwards. The circles meet at (500, 700),
        // which is 150 across and 200 down from A's centre (350, 500), hence 250 away.
        QCOMPARE(a.mid(0, 3), QPolygon({QPoint(100, 500), QPoint(105, 550), QPoint(110, 570)}));
        QCOMPARE(a.at(80), QPoint(500, 700)); // where the circles meet
    }

    void theOnlyRegionsOfTwoSetsAreMirrorImages()
    {
        QPolygon mirrored;
        // Reflects in the line x = 500, so (100, 500) becomes (900, 500). This also reverses the
        // direction of the walk.
        for (const QPoint &p : outline(venn2OutlineA))
            mirrored << QPoint(1000 - p.x(), p.y());
        const QPolygon b = outline(venn2OutlineB);
        // The same closed path, walked from another start and the other way.
        QPolygon reversed(mirrored.rbegin(), mirrored.rend());
        const QPolygon x = withoutRepeats(b), y = withoutRepeats(reversed);
        QCOMPARE(x.size(), y.size());
        // Finds where B's first point occurs in the mirrored path; -1 would mean that it isn't
        // there at all.
        const int start = int(y.indexOf(x.first()));
        QVERIFY(start >= 0);
        // The index wraps around, so the comparison covers the whole closed path from any start.
        for (int i = 0; i < x.size(); ++i)
            QCOMPARE(x.at(i), y.at((start + i) % y.size()));
    }

    void everyPointLiesInExactlyOneRegion_data()
    {
        QTest::addColumn<QVector<Region>>("regions");
        QTest::addColumn<QVector<QPoint>>("centres");
        QTest::addColumn<QRect>("universe");
        QTest::newRow("two sets") << QVector<Region> {{{venn2OutlineA}}, {{venn2OutlineB}},
            {{venn2OutlineAB}}, {{venn2OutlineOutsideTop, venn2OutlineOutsideBottom}}}
                                  << QVector<QPoint> {QPoint(350, 500), QPoint(650, 500)}
                                  << QRect(QPoint(0, 150), QPoint(1000, 850));
        QTest::newRow("three sets")
            << QVector<Region> {{{venn3OutlineA}}, {{venn3OutlineB}}, {{venn3OutlineC}},
                   {{venn3OutlineAB}}, {{venn3OutlineBC}}, {{venn3OutlineAC}}, {{venn3OutlineABC}},
                   {{venn3OutlineOutsideTop, venn3OutlineOutsideBottom}}}
            << QVector<QPoint> {QPoint(350, 370), QPoint(650, 370), QPoint(500, 630)}
            << QRect(QPoint(0, 0), QPoint(1000, 1000));
    }
    void everyPointLiesInExactlyOneRegion()
    {
        QFETCH(QVector<Region>, regions);
        QFETCH(QVector<QPoint>, centres);
        QFETCH(QRect, universe);
        // The polygons only approximate the arcs with whole-number points, so close to a circle a
        // point may fall on either side.
        constexpr double clearance = 4.0;
        // Samples a grid with a step of 9, starting 3 inside the edge: 153, 162, 171 and so on for
        // two sets.
        for (int y = universe.top() + 3; y < universe.bottom(); y += 9) {
            for (int x = universe.left() + 3; x < universe.right(); x += 9) {
                const QPoint p(x, y);
                bool nearCircle = false;
                for (const QPoint &centre : centres)
                    nearCircle = nearCircle || distanceToCircle(p, centre) <= clearance;
                // The outside polygons meet along the line through the centres.
                if (nearCircle || y == centres.first().y())
                    continue;
                int inside = 0;
                // A region counts once even if both of its polygons contain the point, so an
                // overlap within the outside is not noticed here.
                for (const Region &region : regions)
                    inside += contains(region, p) ? 1 : 0;
                // Zero would be a gap between the regions, and two or more an overlap.
                QVERIFY2(inside == 1,
                    qPrintable(QStringLiteral("(%1, %2) in %3 regions").arg(x).arg(y).arg(inside)));
            }
        }
    }
};

ZR_TEST_MAIN(TestZrVennOutlines)
#include "tst_zrvennoutlines.moc"
