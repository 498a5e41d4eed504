/*
 * Checks the way from a tree's design text to its lines. parseDescription() turns the text into
 * branch counts per level, levelCount() and lineCount() measure them, and build() lays out a
 * branch line and a vertex line per branch, deepest level first. Coordinates are per mille of the
 * tree's frame, so x and y run from 0 to 1000. The layout table compares lines as text made by
 * describe(), and the tests that read decimal labels set the C locale first.
 */
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"
#include "ZrTreeLayout.h"

#include <QApplication>
#include <QTest>

#include <limits>

using ZrTreeLayout::Counts;

// Lets QTest carry Counts as a column type in addColumn() and QFETCH().
Q_DECLARE_METATYPE(Counts)

namespace {
// Levels not listed stay 0, which is also how parsed counts end, so the two compare equal. The
// list must not be longer than Counts, as the copy has no bound of its own.
Counts counts(std::initializer_list<qint32> values)
{
    Counts result {};
    std::copy(values.begin(), values.end(), result.begin());
    return result;
}

// Two fixed decimals make values such as 166.666... comparable as text, and trimmed() removes the
// space left over when a line has no label.
QString describe(const ZrTreeLayout::Line &line)
{
    return QStringLiteral("%1 %2-%3 %4")
        .arg(line.vertex ? QStringLiteral("v") : QStringLiteral("b"))
        .arg(QString::number(line.start.x, 'f', 2) + QLatin1Char(',')
            + QString::number(line.start.y, 'f', 2))
        .arg(QString::number(line.end.x, 'f', 2) + QLatin1Char(',')
            + QString::number(line.end.y, 'f', 2))
        .arg(line.text)
        .trimmed();
}
} // namespace

/// The tree's design text and the lines it lays out.
class TestZrTreeLayout : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheDescription_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Counts>("expected");
        QTest::newRow("commas") << "2,3,3" << counts({2, 3, 3});
        QTest::newRow("any separators") << " 2, 3 ; 4x" << counts({2, 3, 4});
        // The parser keeps the zero and the 3 behind it; it is levelCount() that stops at the zero
        // and gives 1.
        QTest::newRow("zero ends the design") << "2,0,3" << counts({2, 0, 3});
        // Without a usable first number the design falls back to a single branch instead of an
        // empty tree. Text without digits and a leading 0 end up the same way.
        QTest::newRow("empty") << "" << counts({1});
        QTest::newRow("no digits") << "a;b" << counts({1});
        QTest::newRow("first number 0") << "0,3" << counts({1});
        QTest::newRow("leading zeros") << "007" << counts({7});
        // The number is capped, not wrapped to 2, and the one after it is still read.
        QTest::newRow("beyond 32 bits saturates")
            << "4294967298,2" << counts({std::numeric_limits<qint32>::max(), 2});
        QString thirty;
        for (int i = 1; i <= 30; ++i)
            thirty += QString::number(i % 9 + 1) + QLatin1Char(',');
        // The text starts at i = 1 and this array at i = 0, hence the shift by one; both begin
        // with 2. The 30th number, 4, has no level left and is dropped.
        Counts first29 {};
        for (int i = 0; i < ZrTreeLayout::maxLevels; ++i)
            first29[size_t(i)] = (i + 1) % 9 + 1;
        QTest::newRow("past 29 numbers") << thirty << first29;
    }

    void parsesTheDescription()
    {
        QFETCH(QString, text);
        QFETCH(Counts, expected);
        QCOMPARE(ZrTreeLayout::parseDescription(text), expected);
    }

    void countsLinesWithoutOverflow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("levels");
        QTest::addColumn<qint64>("lines");
        QTest::newRow("2,3,3") << "2,3,3" << 3 << qint64(2 * (2 + 6 + 18));
        // Counting stops at the zero, so this is 2 x 2 lines and the 3 adds nothing.
        QTest::newRow("one level") << "2,0,3" << 1 << qint64(4);
        QTest::newRow("just past the bound") << "100,101" << 2 << qint64(2 * (100 + 10100));
        // 9 to the power 29 is about 4.7e27, far beyond 64 bits, so the count stays at the largest
        // qint64.
        QTest::newRow("29 levels of 9")
            << QString("9,").repeated(29) << 29 << std::numeric_limits<qint64>::max();
        QTest::newRow("huge counts")
            << "2147483647,2147483647,2147483647" << 3 << std::numeric_limits<qint64>::max();
    }

    void countsLinesWithoutOverflow()
    {
        QFETCH(QString, text);
        QFETCH(int, levels);
        QFETCH(qint64, lines);
        const Counts parsed = ZrTreeLayout::parseDescription(text);
        QCOMPARE(ZrTreeLayout::levelCount(parsed), levels);
        QCOMPARE(ZrTreeLayout::lineCount(parsed), lines);
        // Past the bound build() returns no lines at all, not a shortened tree. A saturated count
        // lies past the bound too, so it is refused the same way.
        if (lines > ZrTreeLayout::maxLines)
            QVERIFY(ZrTreeLayout::build(parsed, 0, {}).isEmpty());
    }

    void theBoundIsInclusive()
    {
        // 2 x (100 + 9900) = 20000 lines build; one branch more does not.
        QCOMPARE(ZrTreeLayout::build(counts({100, 99}), 0, {}).size(), 20000);
        // The extra first-level branch brings 99 children along: 2 x (101 + 9999) = 20200.
        QVERIFY(ZrTreeLayout::build(counts({101, 99}), 0, {}).isEmpty());
    }

    void laysOutTheLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("space");
        QTest::addColumn<bool>("fractions");
        QTest::addColumn<QStringList>("expected");
        // The fallback design has one level across the full width. A space of 0.2 leaves the last
        // fifth to the vertex line, so the branch ends at 1000 - 200 = 800.
        QTest::newRow("no digits")
            << "" << 0.2 << false
            << QStringList {"b 0.00,500.00-800.00,500.00 1", "v 800.00,500.00-1000.00,500.00 1"};
        // Three slots of 333.33 put the branch ends at the slot centres: 166.67, 500 and 833.33.
        // With no space the vertex lines shrink to points, yet they are still built and labelled.
        QTest::newRow("3") << "3" << 0.0 << false
                           << QStringList {"b 0.00,500.00-1000.00,166.67 0.33",
                                  "v 1000.00,166.67-1000.00,166.67 0.33",
                                  "b 0.00,500.00-1000.00,500.00 0.33",
                                  "v 1000.00,500.00-1000.00,500.00 0.33",
                                  "b 0.00,500.00-1000.00,833.33 0.33",
                                  "v 1000.00,833.33-1000.00,833.33 0.33"};
        // The last level first; level 0 spans 0..500 (1000 / 2), level 1
        // 500..1000; the vertex of level 1 carries 1/(2 x 2).
        QTest::newRow("2,2 fractions")
            << "2,2" << 0.5 << true
            << QStringList {"b 500.00,250.00-750.00,125.00 1/2",
                   "v 750.00,125.00-1000.00,125.00 1/4", "b 500.00,250.00-750.00,375.00 1/2",
                   "v 750.00,375.00-1000.00,375.00 1/4", "b 500.00,750.00-750.00,625.00 1/2",
                   "v 750.00,625.00-1000.00,625.00 1/4", "b 500.00,750.00-750.00,875.00 1/2",
                   "v 750.00,875.00-1000.00,875.00 1/4", "b 0.00,500.00-250.00,250.00 1/2",
                   "v 250.00,250.00-500.00,250.00 1/2", "b 0.00,500.00-250.00,750.00 1/2",
                   "v 250.00,750.00-500.00,750.00 1/2"};
    }

    void laysOutTheLines()
    {
        QFETCH(QString, text);
        QFETCH(double, space);
        QFETCH(bool, fractions);
        QFETCH(QStringList, expected);
        // The expected labels use a dot as decimal mark; under another locale 0.33 could come out
        // as 0,33.
        ZrLocaleScope locale(QLocale::c());
        const QVector<ZrTreeLayout::Line> lines = ZrTreeLayout::build(
            ZrTreeLayout::parseDescription(text), space, {true, true, fractions});
        QStringList actual;
        for (const ZrTreeLayout::Line &line : lines)
            actual << describe(line);
        QCOMPARE(actual, expected);
    }

    void spansTheLevelsOf233()
    {
        ZrLocaleScope locale(QLocale::c());
        const Counts design = ZrTreeLayout::parseDescription("2,3,3");
        // 1000 / 3 in whole numbers is 333, so the levels span 0..333, 333..666 and 666..1000. The
        // last one takes the remainder and is 334 wide.
        const QVector<ZrTreeLayout::Line> lines
            = ZrTreeLayout::build(design, 0.25, {true, true, false});
        QCOMPARE(lines.size(), 52);
        // Branch lines start at each level's left edge; the vertex lines
        // end at its right edge (the last level at 1000).
        QCOMPARE(lines.first().start.x, 666.0);
        QCOMPARE(lines.at(1).end.x, 1000.0);
        // The vertex line takes the last quarter of its level, so it starts at 666 + 250.5 =
        // 916.5.
        QCOMPARE(lines.at(1).start.x, 666.0 + 334 * 0.75);
        const ZrTreeLayout::Line &secondLevel = lines.at(36); // after 18 x 2 lines of level 2
        QCOMPARE(secondLevel.start.x, 333.0);
        QCOMPARE(secondLevel.text, QStringLiteral("0.33"));
        QCOMPARE(lines.at(37).end.x, 666.0);
        // 1/2 x 1/3 = 0.1667, rounded to two decimals.
        QCOMPARE(lines.at(37).text, QStringLiteral("0.17"));
        QCOMPARE(lines.last().end.x, 333.0);
        // The last line is the vertex line of level 0's second branch. Its 1/2 is written 0.5,
        // without a trailing zero.
        QCOMPARE(lines.last().text, QStringLiteral("0.5"));

        const QVector<ZrTreeLayout::Line> asFractions
            = ZrTreeLayout::build(design, 0.25, {true, true, true});
        QCOMPARE(asFractions.at(36).text, QStringLiteral("1/3"));
        QCOMPARE(asFractions.at(37).text, QStringLiteral("1/6"));

        // The fraction flag picks the number format; with both kinds of probability switched off
        // it adds no label.
        for (const ZrTreeLayout::Line &line :
            ZrTreeLayout::build(design, 0.25, {false, false, true}))
            QVERIFY(line.text.isEmpty());
    }
};

ZR_TEST_MAIN(TestZrTreeLayout)
#include "tst_zrtreelayout.moc"
