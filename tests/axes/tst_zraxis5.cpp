/*
 * Checks the numeric side of an axis: how a typed minimum and maximum turn into a range, a scale
 * and step texts, and how values then map to pixels and back. The scale and mapping tests place
 * the axis by hand, build options from two texts and a flag string, call computeScale and then
 * read the axis's public fields. The order matters, because the mapping calls work from the range
 * that computeScale leaves in the axis and from the points set before it. The orientation and unit
 * length tests set the fields directly instead, with no scale computed first. Painters appear only
 * as an argument of the unit length functions, and nothing is drawn.
 */
#include "ZrAxis5.h"
#include "ZrAxisSteps.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
/// Axis options with the factory defaults and the flags of a table row:
/// "autoMin", "autoMax", "noBreak", "noExpand", "cues", "log", "minor0".
ZrOptionAxes2 axisOptions(const QString &min, const QString &max, const QString &flags = {})
{
    // The defaults go in first so that the lines below override them. A flag counts only when it
    // matches a whole comma-separated item, and unknown items are ignored without an error, so a
    // misspelt flag quietly tests the default case.
    ZrOptionAxes2 options;
    options.setDefaults(QStringLiteral("Plane-x"));
    options.min = min;
    options.max = max;
    const QStringList set = flags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    options.autoMin = set.contains("autoMin");
    options.autoMax = set.contains("autoMax");
    // The two "no" flags are inverted: an empty flag string leaves both breaking and widening on.
    // Rows that expect the typed ends back unchanged therefore need "noExpand".
    options.allowBreakScale = !set.contains("noBreak");
    options.expandScaleForArrows = !set.contains("noExpand");
    options.detectAngleCues = set.contains("cues");
    options.logScale = set.contains("log");
    if (set.contains("minor0")) {
        options.autoMinor = false;
        options.minor = "0";
    }
    // A typed minor step far smaller than the ranges it is used with. If a row names both minor
    // flags, this one wins because it runs last.
    if (set.contains("tinyMinor")) {
        options.autoMinor = false;
        options.minor = "0.0000001";
    }
    return options;
}

/// A horizontal axis from (0, 100) to (200, 100) whose value span runs
/// from x = 10 to x = 190.
void placeHorizontally(ZrAxis5 &axis)
{
    axis.lineStart = ZrVector(0, 100);
    axis.lineEnd = ZrVector(200, 100);
    // The span stops 10 pixels short of the line at both ends, so a test can tell the two apart: x
    // = 5 lies on the line but before the span. The span is 180 pixels long, which the
    // extrapolation check further down relies on.
    axis.valueStart = ZrVector(10, 100);
    axis.valueEnd = ZrVector(190, 100);
}
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot it is named after. The test body then runs once per row and builds a new axis each
// time, so no row depends on the one before it.
class TestZrAxis5 : public QObject
{
    Q_OBJECT

private slots:
    void stepLists()
    {
        const ZrAxisStepList &decimal = ZrAxisSteps::decimalSteps();
        // endIndex is the index of the last entry, not the number of entries: texts.at(61) is
        // still read below. The list holds three steps per decade, so 1 stands ten decades after
        // 0.0000000001, at index 30, and 10000000000 another ten decades on, at index 60.
        QCOMPARE(decimal.endIndex(), 61);
        QCOMPARE(decimal.texts.at(0), QString("0.0000000001"));
        QCOMPARE(decimal.texts.at(2), QString("0.0000000005"));
        QCOMPARE(decimal.numbers.at(30), 1.0);
        QCOMPARE(decimal.texts.at(60), QString("10000000000"));
        QCOMPARE(decimal.texts.at(61), QLatin1Char('1') + QString(43, QLatin1Char('0')));
        // The last entry's number and text differ on purpose in what is expected here: the text is
        // a 1 with 43 zeros, the number 1e19. The loop below must therefore stop before endIndex,
        // since that entry would fail the comparison.
        QCOMPARE(decimal.numbers.at(61), 1e19);
        // The scale takes a listed step's number in place of reading its text.
        for (const ZrAxisStepList *list :
            {&decimal, &ZrAxisSteps::degreeSteps(), &ZrAxisSteps::radianSteps()})
            for (int i = 0; i < list->endIndex(); ++i)
                QVERIFY(
                    list->numbers.at(std::size_t(i)) == parseFractionText(list->texts.at(i), true));
        const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
        QCOMPARE(decades.endIndex(), 18);
        QCOMPARE(decades.texts.at(0), QString("0.0000001"));
        // One entry per decade: from 0.0000001 at index 0 to 10000000000 at index 17, so an index
        // is the power of ten plus 7. The decade indexes expected in the logarithmic tests are
        // read the same way.
        QCOMPARE(decades.numbers.at(ZrAxisSteps::decadeOfOne), 1.0);
        QCOMPARE(decades.texts.at(17), QString("10000000000"));
        QCOMPARE(ZrAxisSteps::radianSteps().texts.at(8), QString("4pi"));
        QCOMPARE(ZrAxisSteps::degreeSteps().numbers.at(8), 720.0);
        QCOMPARE(ZrAxisSteps::degreeSteps().texts.at(9).size(), 42);
    }

    void scale_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("stepKind");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        // range min, range max, scale min, scale max
        QTest::addColumn<QList<double>>("ends");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("zeroInside");
        // The step kinds are copied into int constants because the stepKind column is declared as
        // int, and a table cell must have exactly the type of its column.
        const int radian = ZrAxis5::RadianSteps;
        const int degree = ZrAxis5::DegreeSteps;
        const int decimal = ZrAxis5::DecimalSteps;
        // With both ends at 0 the scale still needs a length, so it is expected to reach 1.1. The
        // range is then widened by a sixteenth of its length: 1.1 * 1.0625 = 1.16875.
        QTest::newRow("0..0") << "0"
                              << "0"
                              << "" << decimal << "0.2"
                              << "0.05" << QList<double> {0, 1.16875, 0, 1.1} << false << false;
        QTest::newRow("0..16, the tie goes up")
            << "0"
            << "16"
            << "" << decimal << "5"
            << "1" << QList<double> {0, 17, 0, 16} << false << false;
        // The automatic maximum moves up to the next minor step, 9.3 to 9.5, and only then is the
        // range widened: 9.5 * 1.0625 = 10.09375. The scale's end stays at 9.5.
        QTest::newRow("0..9.3 automatic maximum")
            << "0"
            << "9.3"
            << "autoMax" << decimal << "2"
            << "0.5" << QList<double> {0, 10.09375, 0, 9.5} << false << false;
        // A broken scale starts at the typed 5 instead of 0, so the widening is a sixteenth of 5:
        // 10 + 0.3125. The last column is true although 0 lies outside 5..10, as in the other
        // broken rows.
        QTest::newRow("5..10 typed: broken")
            << "5"
            << "10"
            << "" << decimal << "1"
            << "0.2" << QList<double> {5, 10.3125, 5, 10} << true << true;
        // With breaks forbidden the range is pulled down to 0. The length doubles, which gives
        // coarser steps, 2 and 0.5 in place of 1 and 0.2, and a wider margin, 10 / 16 = 0.625.
        QTest::newRow("5..10 without breaks")
            << "5"
            << "10"
            << "noBreak" << decimal << "2"
            << "0.5" << QList<double> {0, 10.625, 0, 10} << false << false;
        QTest::newRow("5..10 automatic minimum: broken")
            << "5"
            << "10"
            << "autoMin" << decimal << "1"
            << "0.2" << QList<double> {5, 10.3125, 5, 10} << true << true;
        // Together with the row above this holds both outcomes for an automatic minimum: 5..10
        // keeps its start and is broken, while 3..10 is extended down to 0 and is not.
        QTest::newRow("3..10 automatic minimum: not broken")
            << "3"
            << "10"
            << "autoMin" << decimal << "2"
            << "0.5" << QList<double> {0, 10.625, 0, 10} << false << false;
        // The mirror image of 5..10: the widening goes to the end farther from zero, so the
        // minimum becomes -10.3125 and the maximum stays at -5.
        QTest::newRow("-10..-5 broken at the end")
            << "-10"
            << "-5"
            << "" << decimal << "1"
            << "0.2" << QList<double> {-10.3125, -5, -10, -5} << true << true;
        QTest::newRow("radians") << "0"
                                 << "2pi"
                                 << "noExpand" << radian << "pi/3"
                                 << "pi/6" << QList<double> {0, 2 * zrPi, 0, 2 * zrPi} << false
                                 << false;
        // The backtick after the number is enough to select degree steps, without the "cues" flag.
        // A plain 360 needs that flag, as the next two rows show.
        QTest::newRow("degree mark") << "0"
                                     << "360`"
                                     << "noExpand" << degree << "60"
                                     << "30" << QList<double> {0, 360, 0, 360} << false << false;
        QTest::newRow("360 without cues")
            << "0"
            << "360"
            << "noExpand" << decimal << "50"
            << "10" << QList<double> {0, 360, 0, 360} << false << false;
        QTest::newRow("360 with cues") << "0"
                                       << "360"
                                       << "noExpand,cues" << degree << "60"
                                       << "30" << QList<double> {0, 360, 0, 360} << false << false;
        QTest::newRow("270 is a cue, 300 is not")
            << "0"
            << "300"
            << "noExpand,cues" << decimal << "50"
            << "10" << QList<double> {0, 300, 0, 300} << false << false;
        QTest::newRow("typed minor 0 takes the major")
            << "-10"
            << "10"
            << "noExpand,minor0" << decimal << "5"
            << "5" << QList<double> {-10, 10, -10, 10} << false << true;
        // Equal ends are separated by moving the maximum up, here to -19, and the widening of 1 /
        // 16 goes to the minimum. The distance depends on the value: -11 moves by 1, but -10 only
        // by 0.1, which also makes its steps ten times finer.
        QTest::newRow("equal ends -20")
            << "-20"
            << "-20"
            << "" << decimal << "0.2"
            << "0.05" << QList<double> {-20.0625, -19, -20, -19} << true << true;
        QTest::newRow("equal ends -11")
            << "-11"
            << "-11"
            << "noExpand" << decimal << "0.2"
            << "0.05" << QList<double> {-11, -10, -11, -10} << true << true;
        QTest::newRow("equal ends -10")
            << "-10"
            << "-10"
            << "noExpand" << decimal << "0.02"
            << "0.005" << QList<double> {-10, -9.9, -10, -9.9} << true << true;
        // At a step of 0.0000001 this range would hold 2e19 minor steps, more than a 64-bit
        // integer can count. The typed minor text must survive, and the ends must not drift
        // although both are automatic.
        QTest::newRow("tiny typed step over a wide range")
            << "-1000000000000"
            << "1000000000000"
            << "noExpand,tinyMinor,autoMin,autoMax" << decimal << "200000000"
            << "0.0000001" << QList<double> {-1e12, 1e12, -1e12, 1e12} << false << true;
    }
    void scale()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, flags);
        QFETCH(int, stepKind);
        QFETCH(QString, major);
        QFETCH(QString, minor);
        QFETCH(QList<double>, ends);
        QFETCH(bool, broken);
        QFETCH(bool, zeroInside);
        ZrAxis5 axis;
        placeHorizontally(axis);
        const ZrOptionAxes2 options = axisOptions(min, max, flags);
        // computeScale returns the same answer it stores in zeroInside, so both are checked
        // against one column. The call comes first because the fields compared below are its
        // results.
        QCOMPARE(axis.computeScale(&options), zeroInside);
        QCOMPARE(axis.stepKind, stepKind);
        QCOMPARE(axis.majorText, major);
        QCOMPARE(axis.minorText, minor);
        const QList<double> actual {axis.rangeMin, axis.rangeMax, axis.scaleMin, axis.scaleMax};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(actual[i], ends[i]);
        QCOMPARE(axis.broken, broken);
        QCOMPARE(axis.zeroInside, zeroInside);
        // The step texts and step values are separate fields, so this makes sure they agree. The
        // text may be a fraction such as "pi/3", which the parser has to understand.
        QCOMPARE(axis.majorValue, parseLocaleNumber(major, nullptr));
        QCOMPARE(axis.minorValue, parseLocaleNumber(minor, nullptr));
        // The break sits at the end of the drawn line nearer to zero: the start for 5..10, and the
        // end for -10..-5, whose rangeMax is -5. It is compared with the line's ends, x = 0 or
        // 200, not with those of the value span.
        if (broken)
            QCOMPARE(axis.breakPoint, axis.rangeMax > 0 ? axis.lineStart : axis.lineEnd);
    }

    void unreadableAndExtremeRanges_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("flags");
        // Texts that are not numbers, alone or paired with a readable end, combined with step
        // settings that could lead to a division by zero or a huge step count.
        QTest::newRow("sentinel range") << "abc"
                                        << ""
                                        << "autoMin,autoMax";
        QTest::newRow("sentinel maximum") << "-5"
                                          << "x"
                                          << "autoMax,tinyMinor";
        QTest::newRow("typed step 0") << "-1000000000000"
                                      << "1000000000000"
                                      << "minor0,autoMin,autoMax";
        QTest::newRow("typed step 0, sentinel range") << "a"
                                                      << "b"
                                                      << "minor0,autoMin,autoMax";
        QTest::newRow("logarithmic sentinel") << "0"
                                              << "abc"
                                              << "log";
        // These two ranges leave the decade list: 1e-12..1e-9 lies wholly below its first entry,
        // 0.0000001, and the next row reaches far beyond 10000000000 on both sides of zero.
        QTest::newRow("logarithmic tiny") << "1e-12"
                                          << "1e-9"
                                          << "log";
        QTest::newRow("logarithmic huge") << "-1e15"
                                          << "1e18"
                                          << "log";
    }
    void unreadableAndExtremeRanges()
    {
        // Nothing here may be undefined (the sanitizers watch), and the
        // decades stay within the list or mark none.
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, flags);
        ZrAxis5 axis;
        placeHorizontally(axis);
        ZrOptionAxes2 options = axisOptions(min, max, flags);
        // A minor step of 0 alone would be replaced by the major step, as the scale table shows.
        // Typing 0 for the major step as well takes that way out, so both steps are 0.
        if (flags.contains("minor0")) {
            options.autoMajor = false;
            options.major = "0";
        }
        axis.computeScale(&options);
        // The values themselves are not pinned here, only their order: the scale lies within the
        // range and has a length above zero, whatever the input was.
        QVERIFY(axis.rangeMin <= axis.scaleMin);
        QVERIFY(axis.scaleMin < axis.scaleMax);
        QVERIFY(axis.scaleMax <= axis.rangeMax);
        for (int decade :
            {axis.posOuterDecade, axis.posInnerDecade, axis.negOuterDecade, axis.negInnerDecade})
            QVERIFY(decade >= -4 && decade <= 18);
        const ZrVector point = axis.valueToPoint(zrMissingValue);
        QVERIFY(std::isfinite(point.x) && std::isfinite(point.y));
        // These two results are not compared. The calls are made so that the sanitizers see a
        // conversion of a huge negative value and of a value that is not a number.
        axis.valueToPoint(-zrMissingValue);
        axis.valueToFraction(NAN);
    }

    void logarithmicDecades_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("flags");
        // pos outer, pos inner, neg outer, neg inner
        QTest::addColumn<QList<int>>("decades");
        // pos inner, pos outer, neg inner, neg outer
        QTest::addColumn<QList<double>>("exponents");
        QTest::addColumn<double>("rangeMax");
        // Index 10 is the decade of 1000 and 6 that of 0.1, the inner end used when the range
        // starts at 0. Widening multiplies the maximum by 1.5, so the exponent grows to
        // log10(1500), about 3.18, while the outer decade stays at 1000. The -1 decades mark the
        // negative side as unused, and its two exponents are equal, so it has no length.
        QTest::newRow("0..1000 widened")
            << "0"
            << "1000"
            << "log" << QList<int> {10, 6, -1, -1} << QList<double> {-1, std::log10(1500.0), -1, -1}
            << 1500.0;
        // Both signs are in use, so each side starts at the decade of 1, index 7, and they meet
        // there. The outer decades are 1000 at index 10 and 100 at index 9.
        QTest::newRow("-100..1000 share an inner decade")
            << "-100"
            << "1000"
            << "log,noExpand" << QList<int> {10, 7, 9, 7} << QList<double> {0, 3, 0, 2} << 1000.0;
        // The inner end goes down to a whole decade, from 5 to 1, while the outer exponent follows
        // the exact maximum: log10(2000) is about 3.3, though the outer decade marked is still
        // 1000.
        QTest::newRow("5..2000") << "5"
                                 << "2000"
                                 << "log,noExpand" << QList<int> {10, 7, -1, -1}
                                 << QList<double> {0, std::log10(2000.0), 0, 0} << 2000.0;
        QTest::newRow("-1000..-10")
            << "-1000"
            << "-10"
            << "log,noExpand" << QList<int> {-1, -1, 10, 8} << QList<double> {0, 0, 1, 3} << -10.0;
        QTest::newRow("-1000..0") << "-1000"
                                  << "0"
                                  << "log,noExpand" << QList<int> {-1, -1, 10, 6}
                                  << QList<double> {0, 0, -1, 3} << 0.0;
    }
    void logarithmicDecades()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, flags);
        QFETCH(QList<int>, decades);
        QFETCH(QList<double>, exponents);
        QFETCH(double, rangeMax);
        ZrAxis5 axis;
        placeHorizontally(axis);
        const ZrOptionAxes2 options = axisOptions(min, max, flags);
        axis.computeScale(&options);
        QVERIFY(axis.isLog);
        QVERIFY(!axis.broken);
        // The two lists run in different orders, as the column comments say: outer before inner
        // for the decades, inner before outer for the exponents. Keep the braces below in step
        // with the table when adding a row.
        QCOMPARE(QList<int>({axis.posOuterDecade, axis.posInnerDecade, axis.negOuterDecade,
                     axis.negInnerDecade}),
            decades);
        QCOMPARE(
            QList<double>({axis.posInnerExp, axis.posOuterExp, axis.negInnerExp, axis.negOuterExp}),
            exponents);
        QCOMPARE(axis.rangeMax, rangeMax);
    }

    void valueToFraction_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        const QString log = "log,noExpand";
        // The range 0..1000 covers the exponents -1 to 3, four decades, so a fraction is
        // (log10(value) + 1) / 4: 1 gives 0.25 and 10 gives 0.5. Zero, negative values and values
        // below 0.1 all land on 0, and those above 1000 on 1.
        QTest::newRow("log 1") << "0"
                               << "1000" << log << 1.0 << 0.25;
        QTest::newRow("log 10") << "0"
                                << "1000" << log << 10.0 << 0.5;
        QTest::newRow("log 1000") << "0"
                                  << "1000" << log << 1000.0 << 1.0;
        QTest::newRow("log 0") << "0"
                               << "1000" << log << 0.0 << 0.0;
        QTest::newRow("log 0.01, below the inner decade") << "0"
                                                          << "1000" << log << 0.01 << 0.0;
        QTest::newRow("log 5000, above") << "0"
                                         << "1000" << log << 5000.0 << 1.0;
        QTest::newRow("log -3") << "0"
                                << "1000" << log << -3.0 << 0.0;
        // NAN is a float constant, so it is cast to fit the double column. The result is the
        // missing value and not a clamped 0 or 1, which keeps such a value apart from a real end
        // of the axis.
        QTest::newRow("log nan") << "0"
                                 << "1000" << log << double(NAN) << zrMissingValue;
        // For -100..1000 the negative side has two decades and the positive side three, so zero
        // sits at 2 / 5 = 0.4. Everything between -1 and 1 falls on that point, 10 lies one decade
        // further at 3 / 5, and -10 one decade back at 1 / 5.
        QTest::newRow("shared 0") << "-100"
                                  << "1000" << log << 0.0 << 0.4;
        QTest::newRow("shared 0.5") << "-100"
                                    << "1000" << log << 0.5 << 0.4;
        QTest::newRow("shared -0.5") << "-100"
                                     << "1000" << log << -0.5 << 0.4;
        QTest::newRow("shared 10") << "-100"
                                   << "1000" << log << 10.0 << 0.6;
        QTest::newRow("shared -10") << "-100"
                                    << "1000" << log << -10.0 << 0.2;
        QTest::newRow("shared -100") << "-100"
                                     << "1000" << log << -100.0 << 0.0;
        QTest::newRow("shared -5000") << "-100"
                                      << "1000" << log << -5000.0 << 0.0;
        // The linear rule is (value - min) / (max - min), here 15 / 20 = 0.75, held between 0 and
        // 1.
        QTest::newRow("linear inside") << "-10"
                                       << "10"
                                       << "noExpand" << 5.0 << 0.75;
        QTest::newRow("linear below") << "-10"
                                      << "10"
                                      << "noExpand" << -50.0 << 0.0;
        QTest::newRow("linear above") << "-10"
                                      << "10"
                                      << "noExpand" << 50.0 << 1.0;
        QTest::newRow("linear nan") << "-10"
                                    << "10"
                                    << "noExpand" << double(NAN) << zrMissingValue;
    }
    void valueToFraction()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, flags);
        QFETCH(double, value);
        QFETCH(double, fraction);
        ZrAxis5 axis;
        placeHorizontally(axis);
        const ZrOptionAxes2 options = axisOptions(min, max, flags);
        axis.computeScale(&options);
        QCOMPARE(axis.valueToFraction(value), fraction);
    }

    void valueToPointAndBack_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::newRow("linear") << "";
        QTest::newRow("logarithmic") << "log";
    }
    void valueToPointAndBack()
    {
        QFETCH(QString, flags);
        ZrAxis5 axis;
        placeHorizontally(axis);
        // Widening stays on here, so the range is longer than -100..1000. The checks therefore use
        // axis.rangeMin and axis.rangeMax and not the typed ends.
        const ZrOptionAxes2 options = axisOptions("-100", "1000", flags);
        axis.computeScale(&options);
        // Beyond the span: the ends of the drawn line, not of the span.
        QCOMPARE(axis.valueToPoint(1e6), axis.lineEnd);
        QCOMPARE(axis.valueToPoint(-1e6), axis.lineStart);
        QCOMPARE(axis.valueToPoint(NAN), ZrAxis5::missingPoint());
        QCOMPARE(axis.valueToPoint(axis.rangeMax), axis.valueEnd);
        // Each value has a magnitude above 1, because smaller ones share the point of zero on a
        // logarithmic axis with both signs and could not be read back. The pixel's y is 37 instead
        // of 100 to show that a horizontal axis looks at x alone.
        for (double value : {-80.0, -3.0, 2.5, 40.0, 999.0}) {
            const ZrVector point = axis.valueToPoint(value);
            QCOMPARE(point.y, 100.0);
            QCOMPARE(axis.valueAtPixel(QPointF(point.x, 37)), value);
        }
        if (flags == "log") {
            // The pixels 5 and 195 are on the drawn line but outside the span of 10 to 190. A
            // logarithmic axis answers -1 there, which is also a value within this range, so a
            // caller cannot tell the two apart by the number alone.
            QCOMPARE(axis.valueAtPixel(QPointF(5, 100)), -1.0);
            QCOMPARE(axis.valueAtPixel(QPointF(195, 100)), -1.0);
            QCOMPARE(axis.valueAtPixel(axis.valueToPoint(0).toQPointF()), 0.0);
        } else {
            // Extrapolated past the span.
            QCOMPARE(axis.valueAtPixel(QPointF(190 + 180, 0)),
                axis.rangeMax + (axis.rangeMax - axis.rangeMin));
        }
    }

    void valueAtPixelOfAVerticalAxis()
    {
        ZrAxis5 axis;
        axis.lineStart = axis.valueStart = ZrVector(50, 300);
        axis.lineEnd = axis.valueEnd = ZrVector(50, 100);
        ZrOptionAxes2 options = axisOptions("0", "10", "noExpand");
        // Only the type is set; computeScale is expected to bring options.vertical up to date by
        // itself. Screen y grows downwards, so 0 is at y = 300 and 10 at y = 100: y = 200 is
        // halfway and reads 5, and 2.5 lies at 300 - 0.25 * 200 = 250.
        options.axisType = ZrOptionAxes2::AxisVertical;
        axis.computeScale(&options);
        QVERIFY(axis.options.vertical);
        QCOMPARE(axis.valueAtPixel(QPointF(-400, 200)), 5.0);
        QCOMPARE(axis.valueToPoint(2.5), ZrVector(50, 250));
    }

    void orientationByType_data()
    {
        QTest::addColumn<int>("axisType");
        // vertical, notateSide, scaleSide, startAlign, midAlign, endAlign, runsBackward
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("1") << 1 << QList<int> {0, 1, 1, 0x21, 0x24, 0x22, 0};
        QTest::newRow("2") << 2 << QList<int> {1, 0, 0, 0x44, 0x24, 0x24, 1};
        QTest::newRow("3") << 3 << QList<int> {1, 0, 0, 0x42, 0x24, 0x22, 1};
        QTest::newRow("4") << 4 << QList<int> {1, 1, 1, 0x41, 0x24, 0x21, 0};
        // The last two types still set the direction and the sides but leave the three alignments
        // alone, so the 7, 8 and 9 put in by the test come back.
        QTest::newRow("5 keeps the alignments") << 5 << QList<int> {0, 1, 1, 7, 8, 9, 0};
        QTest::newRow("6") << 6 << QList<int> {0, 1, 1, 7, 8, 9, 0};
    }
    void orientationByType()
    {
        QFETCH(int, axisType);
        QFETCH(QList<int>, results);
        ZrAxis5 axis;
        // The starting values are chosen to differ from what the table expects, so a field that
        // updateOrientation fails to write shows up. No end points are set, because for these
        // types the type alone decides.
        axis.options.vertical = true;
        axis.options.startAlign = 7;
        axis.options.midAlign = 8;
        axis.options.endAlign = 9;
        axis.options.runsBackward = true;
        axis.options.axisType = axisType;
        axis.updateOrientation();
        const ZrOptionAxes2 &o = axis.options;
        QCOMPARE(QList<int>({o.vertical, o.notateSide, o.scaleSide, o.startAlign, o.midAlign,
                     o.endAlign, o.runsBackward}),
            results);
    }

    void orientationFromEndPoints_data()
    {
        QTest::addColumn<ZrVector>("end"); // the start is (100, 100)
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("right") << ZrVector(300, 150) << QList<int> {0, 1, 1, 0x21, 0x24, 0x22, 0};
        // Left gives the same alignments as right with start and end exchanged, and sets
        // runsBackward. Down and up are paired in the same way.
        QTest::newRow("left") << ZrVector(0, 120) << QList<int> {0, 1, 1, 0x22, 0x24, 0x21, 1};
        QTest::newRow("down") << ZrVector(90, 400) << QList<int> {1, 0, 0, 0x42, 0x24, 0x22, 0};
        QTest::newRow("up") << ZrVector(100, 0) << QList<int> {1, 0, 0, 0x22, 0x24, 0x42, 1};
        // The offsets from the start are 50.7 and -50.8. They differ by only a fraction of a pixel
        // and count as equal, so neither direction wins and the values set by the test stay.
        QTest::newRow("diagonal changes nothing")
            << ZrVector(150.7, 49.2) << QList<int> {1, 1, 0, 7, 8, 9, 1};
        QTest::newRow("missing point")
            << ZrVector(zrMissingValue, 100) << QList<int> {0, 1, 1, 0x21, 0x24, 0x22, 0};
    }
    void orientationFromEndPoints()
    {
        QFETCH(ZrVector, end);
        QFETCH(QList<int>, results);
        ZrAxis5 axis;
        axis.options.vertical = true;
        axis.options.notateSide = true;
        axis.options.startAlign = 7;
        axis.options.midAlign = 8;
        axis.options.endAlign = 9;
        axis.options.runsBackward = true;
        axis.lineStart = ZrVector(100, 100);
        axis.lineEnd = end;
        axis.updateOrientation();
        const ZrOptionAxes2 &o = axis.options;
        QCOMPARE(QList<int>({o.vertical, o.notateSide, o.scaleSide, o.startAlign, o.midAlign,
                     o.endAlign, o.runsBackward}),
            results);
    }

    void fitUnitLength_data()
    {
        // The axis runs 960 px (10 inches at 96 dpi) from x = 0: one unit of
        // a range of 20 is 1270 hundredths of a millimetre.
        QTest::addColumn<QList<double>>("range"); // min, max (scale the same)
        QTest::addColumn<double>("target");
        QTest::addColumn<QList<double>>("fitted"); // range min, range max
        QTest::addColumn<QList<double>>("span"); // value start x, value end x
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("zeroShift");
        // The ratio c is the present unit length over the target: 1270 / 2540 = 0.5. Below 1 the
        // pixels stay and the range shrinks to c times its length, around 0 if 0 is inside,
        // otherwise from the end nearer to zero: 2..22 becomes 2..12.
        QTest::newRow("c < 1 about 0") << QList<double> {-10, 10} << 2540.0 << QList<double> {-5, 5}
                                       << QList<double> {0, 960} << 99 << 0;
        QTest::newRow("c < 1 about the low end")
            << QList<double> {2, 22} << 2540.0 << QList<double> {2, 12} << QList<double> {0, 960}
            << 99 << 0;
        QTest::newRow("c < 1 about the high end")
            << QList<double> {-22, -2} << 2540.0 << QList<double> {-12, -2}
            << QList<double> {0, 960} << 99 << 0;
        // With c = 1270 / 635 = 2 the range stays and the span shrinks to 960 / 2 = 480 pixels
        // around its middle. Zero is a quarter of the way along, so it moves from x = 240 to 240 +
        // 120 = 360, a shift of 120.
        QTest::newRow("c > 1 about the middle")
            << QList<double> {-5, 15} << 635.0 << QList<double> {-5, 15} << QList<double> {240, 720}
            << 99 << 120;
        // A range on one side of zero reports the movement of its end nearer to zero in both
        // outputs: the start goes from 0 to 240, and in the next row the end goes from 960 to 720,
        // hence -240.
        QTest::newRow("c > 1, positive scale")
            << QList<double> {5, 25} << 635.0 << QList<double> {5, 25} << QList<double> {240, 720}
            << 240 << 240;
        QTest::newRow("c > 1, negative scale")
            << QList<double> {-25, -5} << 635.0 << QList<double> {-25, -5}
            << QList<double> {240, 720} << -240 << -240;
        // A target that is zero, negative or not a number leaves the range and the span as they
        // are.
        QTest::newRow("target 0") << QList<double> {-10, 10} << 0.0 << QList<double> {-10, 10}
                                  << QList<double> {0, 960} << 99 << 0;
        QTest::newRow("target nan") << QList<double> {-10, 10} << double(NAN)
                                    << QList<double> {-10, 10} << QList<double> {0, 960} << 99 << 0;
        QTest::newRow("target negative")
            << QList<double> {-10, 10} << -5.0 << QList<double> {-10, 10} << QList<double> {0, 960}
            << 99 << 0;
    }
    void fitUnitLength()
    {
        QFETCH(QList<double>, range);
        QFETCH(double, target);
        QFETCH(QList<double>, fitted);
        QFETCH(QList<double>, span);
        QFETCH(int, shift);
        QFETCH(int, zeroShift);
        QImage image(10, 10, QImage::Format_RGB32);
        // 3780 dots per metre is 96 dpi, so the 960 pixels below measure 10 inches, or 25400
        // hundredths of a millimetre. Unit lengths depend on this resolution.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        ZrAxis5 axis;
        axis.options.axisType = ZrOptionAxes2::AxisHorizontal;
        axis.options.autoMajor = true;
        axis.options.autoMinor = true;
        axis.updateOrientation();
        axis.lineStart = axis.valueStart = ZrVector(0, 50);
        axis.lineEnd = axis.valueEnd = ZrVector(960, 50);
        axis.rangeMin = axis.scaleMin = range[0];
        axis.rangeMax = axis.scaleMax = range[1];
        axis.gridLowOffset = ZrVector(-400, 0);
        axis.majorText = "bogus";
        QCOMPARE(axis.unitLength(&painter), 25400.0 / 20);
        // 99 shows whether an output was written: rows expecting a shift of 99 mean that the
        // function leaves it alone. The zero shift is written in each row, as 0 when nothing
        // moves.
        int shiftOut = 99;
        int zeroShiftOut = 99;
        axis.fitUnitLength(&painter, target, false, shiftOut, zeroShiftOut);
        QCOMPARE(QList<double>({axis.rangeMin, axis.rangeMax}), fitted);
        QCOMPARE(QList<double>({axis.scaleMin, axis.scaleMax}), fitted);
        QCOMPARE(QList<double>({axis.valueStart.x, axis.valueEnd.x}), span);
        QCOMPARE(shiftOut, shift);
        QCOMPARE(zeroShiftOut, zeroShift);
        // Only rows with c > 1 move the span's start away from 0. There the grid offset, a
        // distance in pixels, has to shrink with the span, from -400 to -200.
        const bool pixelsRescaled = span[0] != 0;
        QCOMPARE(axis.gridLowOffset.x, pixelsRescaled ? -200.0 : -400.0);
        // The steps are chosen again in every case.
        QVERIFY(axis.majorText != "bogus");
    }

    void copyFromKeepsLayoutResultsAndRect()
    {
        ZrAxis5 source;
        placeHorizontally(source);
        const ZrOptionAxes2 options = axisOptions("0", "2pi", "autoMax");
        source.computeScale(&options);
        // The two axes get different rectangles and a different vertical flag, so the checks below
        // can tell a copied field from a kept one. Of the options, max is taken over while
        // vertical stays the target's own.
        source.midNotationRect = QRect(1, 2, 3, 4);
        source.scaleOptions.FontColor = QColor(1, 2, 3);
        ZrAxis5 target;
        target.midNotationRect = QRect(5, 6, 7, 8);
        target.options.vertical = true;
        target.copyFrom(source);
        QCOMPARE(target.majorText, source.majorText);
        QCOMPARE(target.rangeMax, source.rangeMax);
        QCOMPARE(target.valueEnd, source.valueEnd);
        QCOMPARE(target.options.max, QString("2pi"));
        QCOMPARE(target.midNotationRect, QRect(5, 6, 7, 8));
        QVERIFY(target.options.vertical);
        QCOMPARE(target.scaleOptions.FontColor, QColor(1, 2, 3));
        // The copy refits like the original (it knows the listed minor step).
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        int shift = 0;
        int zeroShift = 0;
        // A target length of 0 changes neither range nor span, so the call only chooses the steps
        // again. Equal minor texts afterwards show that what this choice depends on was copied
        // too.
        target.fitUnitLength(&painter, 0, false, shift, zeroShift);
        source.fitUnitLength(&painter, 0, false, shift, zeroShift);
        QCOMPARE(target.minorText, source.minorText);
    }
};

// The test class is defined in a source file and uses Q_OBJECT, so the generated moc code has to
// be included after the class.
ZR_TEST_MAIN(TestZrAxis5)
#include "tst_zraxis5.moc"
