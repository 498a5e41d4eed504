/*
 * Pins the contents of the snap-kind table and the limit each row yields at the different drawing
 * levels. Rows are found by position, the snap kind being the index, so the cases compare both
 * order and values. Tables are built locally and filled by hand, which leaves the global one as it
 * was at start-up. The drawing level is a global that changes the limits, so the case that sets it
 * also puts it back.
 */
#include "ZrAOptionArray.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

/// The snap-kind table and its limits at each drawing level.
class TestZrAOptionArray : public QObject
{
    Q_OBJECT

private slots:
    // Constructing a table adds no rows; that takes a call to fill(). A default row already has
    // the limit 20, not 0.
    void emptyUntilFilled()
    {
        QCOMPARE(gSnapKinds.size(), 0);
        QVERIFY(!gSnapKinds.parent());
        ZrAOptionArray table;
        QCOMPARE(table.size(), 0);
        const ZrAOption row;
        QCOMPARE(row.name, QString());
        QCOMPARE(row.weight, 0);
        QCOMPARE(row.limit, 20);
    }

    void wholeTable()
    {
        struct Row
        {
            const char *name;
            int weight;
            int limit;
        };
        // The index is the snap kind, so a row inserted in the middle would shift the meaning of
        // all that follow. Repeated names such as "Mid point" at 3, 20 and 22 are separate kinds,
        // and the trailing space in row 13 is part of the text.
        const Row expected[39] = {{"", 0, 20}, {"Grid Point", 100, 1000000},
            {"End of line", 300, 1000000}, {"Mid point", 295, 1000000}, {"Quarter", 230, 100},
            {"Third", 230, 100}, {"Parallel to line", 130, 40}, {"Perpendicular to line", 170, 40},
            {"Point on figure", 40, 1000000}, {"Intersection", 300, 60},
            {"Angle Bisector", 130, 20}, {"Grid point on figure", 260, 1000000},
            {"Intersection of figure and", 285, 30}, {"Grid point on ", 260, 30}, {"", 250, 30},
            {"Centre", 370, 1000000}, {"Tangent", 290, 40}, {"Line through centre", 210, 40},
            {"Tangent to both circles", 310, 40}, {"Vertex", 302, 1000000},
            {"Mid point", 295, 1000000}, {"Vertex", 302, 1000000}, {"Mid point", 295, 1000000},
            {"Point", 370, 1000000}, {"Centre", 370, 1000000}, {"End of axis", 310, 1000000},
            {"Focus", 310, 1000000}, {"Centre of curvature", 370, 1000000},
            {"End of arc", 300, 1000000}, {"Mid point of arc", 300, 1000000},
            {"Mid point of chord", 300, 1000000}, {"Angle mark", 370, 1000000},
            {"Angle", 300, 1000000}, {"Point on graph paper / dot paper", 370, 1000000},
            {"", 0, 20}, {"Centroid", 300, 1000000}, {"Circumcentre", 300, 1000000},
            {"Incentre", 300, 1000000}, {"Orthocentre", 300, 1000000}};
        ZrAOptionArray table;
        table.fill();
        // Filling again (every new page) leaves the same 39 rows.
        table.fill();
        // Checked first because a failure returns here, before the loop indexes rows that may not
        // exist.
        QCOMPARE(table.size(), 39);
        for (int k = 0; k < 39; ++k) {
            QCOMPARE(table[k].name, QString::fromLatin1(expected[k].name));
            QCOMPARE(table[k].weight, expected[k].weight);
            QCOMPARE(table[k].limit, expected[k].limit);
        }
    }

    // Up to level 2 a row's own limit applies; at level 3 even the small ones become 1000000.
    void effectiveLimits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("bisector");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("endOfLine");
        for (int level = 0; level <= 2; ++level)
            QTest::addRow("level %d", level) << level << 20 << 100 << 1000000;
        QTest::newRow("level 3") << 3 << 1000000 << 1000000 << 1000000;
    }

    void effectiveLimits()
    {
        QFETCH(int, level);
        QFETCH(int, bisector);
        QFETCH(int, quarter);
        QFETCH(int, endOfLine);
        const int saved = gadLevel;
        gadLevel = level;
        ZrAOptionArray table;
        table.fill();
        QCOMPARE(table[10].effectiveLimit(), bisector);
        QCOMPARE(table[4].effectiveLimit(), quarter);
        QCOMPARE(table[2].effectiveLimit(), endOfLine);
        // 21 snap shapes (shapeCount 20) still offer bisectors, 22 do not.
        QCOMPARE(20 <= table[10].effectiveLimit(), true);
        // At levels 0 to 2 the test is 21 <= 20 and fails; at level 3 it is 21 <= 1000000 and
        // holds.
        QCOMPARE(21 <= table[10].effectiveLimit(), level >= 3);
        gadLevel = saved;
    }
};

ZR_TEST_MAIN(TestZrAOptionArray)
#include "tst_zraoptionarray.moc"
