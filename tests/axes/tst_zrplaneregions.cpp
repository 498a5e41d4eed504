/*
 * Checks how a point finds a plane part or a data region, how a dragged rectangle selects regions,
 * and how clearing and uniting treat the stored rectangles. Rectangles and pie sectors share one
 * record type, and a sector packs its centre and angles into the rect field. The tests tell
 * regions apart by row, and a selection filled beforehand with a marker row shows whether a call
 * replaced it or left it alone.
 */
#include "ZrPlaneRegions.h"
#include "ZrTestApp.h"

namespace {
// Leaves kind at its default, with which hitTest() treats the region as a plain rectangle.
ZrSRegionRec rectangle(QRectF rect, int row)
{
    ZrSRegionRec region;
    region.rect = rect;
    region.row = row;
    return region;
}

/// A pie sector about (100, 100) of radius 50 between two angles.
ZrSRegionRec sector(double first, double second, int radius = 50)
{
    ZrSRegionRec region;
    // For a sector the rect is no area: x and y hold the centre, width the first angle and height
    // the second, in degrees. The radius goes into kind, and row keeps its default, which the
    // sector test expects to be 0.
    region.rect = QRectF(100, 100, first, second);
    region.kind = radius;
    return region;
}
} // namespace

class TestZrPlaneRegions : public QObject
{
    Q_OBJECT

private slots:
    void partAtTakesTheLowestIndex()
    {
        ZrPlaneRegions regions;
        regions.parts[ZrPlaneRegions::PartData] = QRect(0, 0, 100, 100);
        regions.parts[ZrPlaneRegions::PartHorizontalLine] = QRect(0, 45, 100, 10);
        QCOMPARE(regions.partAt(QPoint(50, 50)), int(ZrPlaneRegions::PartHorizontalLine));
        QCOMPARE(regions.partAt(QPoint(99, 99)), int(ZrPlaneRegions::PartData));
        // A QRect of width 100 from 0 ends at pixel 99, so x = 100 is outside. PartCount is the
        // answer for no part.
        QCOMPARE(regions.partAt(QPoint(100, 50)), int(ZrPlaneRegions::PartCount));
    }

    void hitTestSectors_data()
    {
        QTest::addColumn<ZrSRegionRec>("region");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        // The bounds may come in either order. Angles run counterclockwise from the right while
        // pixel y grows downward, so (120, 80), 20 right and 20 up, lies at 45 degrees.
        const ZrSRegionRec firstQuarter = sector(90, 0);
        QTest::newRow("first quarter, up-right") << firstQuarter << QPoint(120, 80) << true;
        QTest::newRow("first quarter, down-right") << firstQuarter << QPoint(120, 120) << false;
        QTest::newRow("beyond the radius") << firstQuarter << QPoint(140, 60) << false;
        // The offset (30, -40) has length 50, exactly the radius, and the edge counts as inside.
        // In the row above, (40, -40) has length 56.6.
        QTest::newRow("on the radius") << firstQuarter << QPoint(130, 60) << true;
        QTest::newRow("the centre") << firstQuarter << QPoint(100, 100) << false;
        QTest::newRow("(30, -60) down-right") << sector(30, -60) << QPoint(120, 110) << true;
        QTest::newRow("(-60, 30) down-right") << sector(-60, 30) << QPoint(120, 110) << true;
        // The point is 20 left and 20 up, at 135 degrees, and is compared as 135 - 360 = -225. A
        // sector there needs its bounds in the same form, or it misses as in the next row.
        QTest::newRow("135 degrees folds to -225") << sector(-270, -200) << QPoint(80, 80) << true;
        QTest::newRow("135 degrees is not in (90, 180)")
            << sector(90, 180) << QPoint(80, 80) << false;
        QTest::newRow("kind 0 is never hit") << sector(-270, 90, 0) << QPoint(101, 100) << false;
    }
    void hitTestSectors()
    {
        QFETCH(ZrSRegionRec, region);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        ZrPlaneRegions regions;
        regions.regions.push_back(region);
        // Row 9 is the marker: a miss must leave it in place, and a hit must replace it instead of
        // adding to it.
        std::vector<ZrSRegionRec> selection {rectangle(QRectF(1, 1, 1, 1), 9)};
        QCOMPARE(regions.hitTest(point, selection), hit);
        QCOMPARE(int(selection.size()), 1);
        QCOMPARE(selection.front().row, hit ? 0 : 9);
    }

    void hitTestTakesTheFirstRegion()
    {
        ZrPlaneRegions regions;
        regions.regions.push_back(rectangle(QRectF(0, 0, 10, 10), 1));
        regions.regions.push_back(rectangle(QRectF(5, 5, 10, 10), 2));
        std::vector<ZrSRegionRec> selection;
        QVERIFY(regions.hitTest(QPoint(7, 7), selection));
        QCOMPARE(selection.front().row, 1);
        // The point is the far corner of the second rectangle, 5 + 10 = 15, and still counts as
        // inside. The selection from the first hit is replaced.
        QVERIFY(regions.hitTest(QPoint(15, 15), selection));
        QCOMPARE(int(selection.size()), 1);
        QCOMPARE(selection.front().row, 2);
    }

    void selectInRect()
    {
        ZrPlaneRegions regions;
        regions.regions.push_back(rectangle(QRectF(10, 10, 5, 5), 1));
        regions.regions.push_back(rectangle(QRectF(50, 50, 5, 5), 2));
        regions.regions.push_back(rectangle(QRectF(20, 20, 5, 5), 3));
        std::vector<ZrSRegionRec> selection {rectangle(QRectF(), 7)};
        // Meets none of the regions, so the earlier selection stays as it is.
        regions.selectInRect(QRect(100, 100, 10, 10), selection);
        QCOMPARE(int(selection.size()), 1);
        QCOMPARE(selection.front().row, 7);
        // Drawn from the bottom right: normalized first.
        regions.selectInRect(QRect(QPoint(30, 30), QPoint(5, 5)), selection);
        // The rows come in stored order and replace row 7. Row 2 starts at 50, beyond the dragged
        // corner at 30.
        QCOMPARE(int(selection.size()), 2);
        QCOMPARE(selection[0].row, 1);
        QCOMPARE(selection[1].row, 3);
    }

    void clearKeepsTheRoom()
    {
        ZrPlaneRegions regions;
        // The room is there from construction, so regions up to that number are added without the
        // vector moving its elements.
        QVERIFY(regions.regions.capacity() >= ZrPlaneRegions::reservedRegions);
        regions.parts[3] = QRect(1, 2, 3, 4);
        regions.regions.push_back(rectangle(QRectF(0, 0, 1, 1), 1));
        regions.clear();
        QVERIFY(regions.regions.empty());
        QVERIFY(regions.parts[3].isNull());
        QVERIFY(regions.regions.capacity() >= ZrPlaneRegions::reservedRegions);
    }

    void unitePartsInto()
    {
        ZrPlaneRegions regions;
        regions.parts[2] = QRect(QPoint(30, 30), QPoint(20, 20)); // corners reversed
        regions.parts[9] = QRect(0, 50, 5, 5);
        QRect united(10, 10, 1, 1);
        // The rectangle passed in takes part and gives the top, 10. The part at (0, 50) gives the
        // left, 0, and the bottom, 50 + 5 - 1 = 54. Parts left null must not count, since the
        // point (0, 0) would pull the top up to 0.
        regions.unitePartsInto(united);
        // Qt 6 normalizes reversed corners one unit smaller (right 29).
        QCOMPARE(united, QRect(QPoint(0, 10), QPoint(29, 54)));
    }
};

ZR_TEST_MAIN(TestZrPlaneRegions)
#include "tst_zrplaneregions.moc"
