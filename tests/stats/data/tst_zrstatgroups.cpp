/*
 * Checks how a data column sorts its values into classes: the choice of a class width, classes of
 * a given width, classes for a wanted number of groups, and classes supplied by the caller. Each
 * case builds a column from short texts with makeColumn(), has it fill a list of cells, and
 * compares that list as one string made by describe(). A marker in front of a text sets the cell's
 * state, which lets the cases cover masked and highlighted values without further set-up.
 */
#include "ZrStatColumn3.h"
#include "ZrTestApp.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
/// A data column of the texts at rows 0, 1, ...; "!x" masks, "^x" highlights.
std::unique_ptr<ZrStatColumn3> makeColumn(const QStringList &texts)
{
    auto column = std::make_unique<ZrStatColumn3>();
    column->setChosenKind(StatKindData);
    for (int row = 0; row < texts.size(); ++row) {
        QString text = texts.at(row);
        int state = StatStateNormal;
        if (text.startsWith(QLatin1Char('!')))
            state = StatStateMasked;
        else if (text.startsWith(QLatin1Char('^')))
            state = StatStateHighlighted;
        // The marker is cut off before the text is stored, so "!2" becomes a masked cell holding
        // 2. A text without a marker is stored whole.
        if (state != StatStateNormal)
            text.remove(0, 1);
        column->setText(row, text);
        column->setState(row, state);
    }
    return column;
}

// The texts of from, from + step and so on, with to included when a step lands on it. The step
// must be positive or the loop does not end.
QStringList range(int from, int to, int step = 1)
{
    QStringList texts;
    for (int i = from; i <= to; i += step)
        texts.append(QString::number(i));
    return texts;
}

/// "text:frequency" of each class.
QString describe(const ZrStatCellList &classes)
{
    QStringList parts;
    for (const ZrStatCell &entry : classes)
        parts.append(entry.text + QLatin1Char(':') + QString::number(entry.frequency));
    return parts.join(QLatin1Char(' '));
}
} // namespace

class TestZrStatGroups : public QObject
{
    Q_OBJECT

private slots:
    void automaticWidth_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("groups");
        QTest::addColumn<double>("width");
        // The plain quotient 100 / 12 is about 8.33 and the expected width is 10. Likewise 0.03 /
        // 10 = 0.003 becomes 0.005, so the width is a round number above the quotient.
        QTest::newRow("about twelve groups") << 0.0 << 100.0 << 12.0 << 10.0;
        QTest::newRow("small range") << 0.0 << 0.03 << 10.0 << 0.005;
        // Without a usable range the width falls back to 1, for equal limits as well as for NaN.
        // Zero groups instead gives the huge 9e99, so that no division by 0 reaches the caller.
        QTest::newRow("no range") << 5.0 << 5.0 << 10.0 << 1.0;
        QTest::newRow("no groups") << 0.0 << 10.0 << 0.0 << 9e99;
        QTest::newRow("not a number")
            << 0.0 << std::numeric_limits<double>::quiet_NaN() << 10.0 << 1.0;
    }
    void automaticWidth()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, groups);
        QFETCH(double, width);
        QCOMPARE(autoClassWidth(minimum, maximum, groups), width);
    }

    void classesOfAWidth_data()
    {
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("classes");
        // The automatic start centres the classes on multiples of the width. Here 0, 1, 2 fall in
        // the first class, 3 to 7 in the second and 8 to 10 in the third.
        QTest::newRow("automatic start")
            << range(0, 10) << 5.0 << true << 0.0 << "-2.5-2.5:3 2.5-7.5:5 7.5-12.5:3";
        // The value 5 belongs to 5-10 and not to 0-5: a class includes its lower limit and
        // excludes its upper one, except for the closed last class.
        QTest::newRow("given start") << range(3, 9) << 5.0 << false << 0.0 << "0-5:2 5-10:5";
        // A start of 4 would leave the value 3 outside, so it is not used and the limits are those
        // of the automatic start, here with an empty first class.
        QTest::newRow("start above the minimum")
            << range(3, 9) << 5.0 << false << 4.0 << "-2.5-2.5:0 2.5-7.5:5 7.5-12.5:2";
        QTest::newRow("masked values not counted")
            << QStringList {"1", "!2", "6"} << 5.0 << true << 0.0 << "-2.5-2.5:1 2.5-7.5:1";
        // A largest value on a limit ends the closed last class, whichever
        // way the limit's binary rounding falls (7 x 0.7 is 4.8999999999999995).
        QTest::newRow("width 0.7, largest value 4.9 on a limit")
            << QStringList {"0", "0.7", "1.4", "2.1", "2.8", "3.5", "4.2", "4.9"} << 0.7 << false
            << 0.0 << "0-0.7:1 0.7-1.4:1 1.4-2.1:1 2.1-2.8:1 2.8-3.5:1 3.5-4.2:1 4.2-4.9:2";
        QTest::newRow("control: width 0.2, largest value 5.2 on a limit")
            << QStringList {"4.8", "5", "5.2"} << 0.2 << false << 4.8 << "4.8-5:1 5-5.2:2";
    }
    void classesOfAWidth()
    {
        QFETCH(QStringList, data);
        QFETCH(double, width);
        QFETCH(bool, autoStart);
        QFETCH(double, start);
        QFETCH(QString, classes);
        auto column = makeColumn(data);
        ZrStatCellList out;
        column->groupedFrequencies(width, out, autoStart, start);
        QCOMPARE(describe(out), classes);
        // A class stands for many values, so it must carry row -1 and not the row of one of them.
        for (const ZrStatCell &entry : out)
            QCOMPARE(entry.row, -1);
    }

    void classesForGroups_data()
    {
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("classes");
        // The number of groups is a wish, not a promise: five groups over 0..100 give three
        // classes of width 50.
        QTest::newRow("five groups over 0..100")
            << range(0, 100, 25) << 5 << "-25-25:1 25-75:2 75-125:2";
        QTest::newRow("four groups over 3..17")
            << QStringList {"3", "10", "17"} << 4 << "2.5-7.5:1 7.5-12.5:1 12.5-17.5:1";
        QTest::newRow("start not below 0 for positive data")
            << QStringList {"0.2", "1.7"} << 2 << "0-2:2";
        QTest::newRow("largest value on a limit")
            << QStringList {"0", "1", "1.5"} << 3 << "-0.5-0.5:1 0.5-1.5:2";
        QTest::newRow("no groups") << QStringList {"1", "2"} << 0 << "";
    }
    void classesForGroups()
    {
        QFETCH(QStringList, data);
        QFETCH(int, groups);
        QFETCH(QString, classes);
        auto column = makeColumn(data);
        ZrStatCellList out;
        column->autoGroupedFrequencies(groups, out);
        QCOMPARE(describe(out), classes);
    }

    void highlightingMarksWidthClassesOnly()
    {
        auto column = makeColumn({"1", "^6", "7"});
        ZrStatCellList out;
        column->groupedFrequencies(5, out, true, 0);
        // The second class, 2.5-7.5, holds the highlighted 6 and takes over its state, although
        // the 7 beside it is normal. The same list is then refilled by the other method, which
        // must leave no highlighting behind.
        QCOMPARE(out.at(1).state(), int(StatStateHighlighted));
        QCOMPARE(out.at(0).state(), int(StatStateNormal));
        column->autoGroupedFrequencies(2, out);
        for (const ZrStatCell &entry : out)
            QCOMPARE(entry.state(), int(StatStateNormal));
    }

    void classCountIsCapped()
    {
        auto column = makeColumn({"0", "100"});
        ZrStatCellList out;
        // A range of 100 at width 0.0001 would need about a million classes. The list stops at
        // 10000, far short of 100, yet the value 100 must still be counted.
        column->groupedFrequencies(0.0001, out, true, 0);
        QCOMPARE(out.size(), 10000);
        // The last class takes the values beyond it.
        QCOMPARE(out.constLast().frequency, 1.0);
    }

    void givenClasses()
    {
        ZrStatCellList classes;
        for (const char *text : {"0-10", "10-20", ""}) {
            ZrStatCell entry;
            entry.setFromText(QString::fromLatin1(text));
            entry.updateText();
            classes.append(entry);
        }
        auto column = makeColumn({"5", "15", "25", "!7", "10"});
        ZrStatCellList out;
        column->frequenciesForClasses(classes, out);
        // 10 goes to the class that starts with it, the masked 7 is skipped, and 25 fits no class,
        // so it is counted in an "Other" entry added at the end.
        QCOMPARE(describe(out), QStringLiteral("0-10:1 10-20:2 :0 Other:1"));

        // Without an "Other" entry values outside every class are not counted.
        classes.removeLast();
        column->frequenciesForClasses(classes, out);
        QCOMPARE(describe(out), QStringLiteral("0-10:1 10-20:2"));

        auto inside = makeColumn({"5"});
        classes.append(ZrStatCell());
        inside->frequenciesForClasses(classes, out);
        // The place for "Other" is still added when nothing falls outside the classes, but it
        // stays without a label.
        QCOMPARE(out.size(), 4);
        QVERIFY(out.at(3).text.isEmpty());
    }
};

ZR_TEST_MAIN(TestZrStatGroups)
#include "tst_zrstatgroups.moc"
