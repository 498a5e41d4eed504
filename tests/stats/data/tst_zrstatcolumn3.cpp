/*
 * Runs the column statistics class against known answers: texts become cells, cells are sorted and
 * summed, and the results are read either as numbers or as display texts. Most tests build a
 * column with makeColumn, call calculate or statisticValues, and compare with a table of expected
 * figures. Others hold the results against exact rationals, against a second sort, or against a
 * twin column that forgets its statistics before calculating. The quartile and percentile
 * conventions are global settings that the calculations read, so init puts them back before every
 * run and a test sets its own before it calculates.
 */
#include "ZrProcessorClock.h"
#include "ZrStatColumn3.h"
#include "ZrStatCompatibility.h"
#include "ZrTestApp.h"

#include <QDataStream>
#include <QPair>
#include <QRandomGenerator>

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {
/// A column holding the texts at rows 0, 1, ...; a text "x*f" has frequency f,
/// a leading "!" masks the cell.
ZrStatColumn3 *makeColumn(const QStringList &texts)
{
    // The caller owns the returned column; the tests put it in a unique_ptr at once. The row
    // number advances for every text, so an empty text leaves a gap in the rows instead of
    // shifting the later ones.
    auto *column = new ZrStatColumn3;
    for (int row = 0; row < texts.size(); ++row) {
        QString text = texts.at(row);
        // The mask sign comes off before the split, so the two notations combine: "!4*2" is a
        // masked 4 of frequency 2.
        const bool masked = text.startsWith(QLatin1Char('!'));
        if (masked)
            text.remove(0, 1);
        // A text without a star gives one part, and the cell then keeps the frequency it got when
        // its text was set.
        const QStringList parts = text.split(QLatin1Char('*'));
        column->setText(row, parts.at(0));
        if (parts.size() > 1)
            column->cellFor(row, true).frequency = parts.at(1).toDouble();
        // A masked cell still holds its number and frequency, so a calculation has to leave it out
        // by its state and cannot rely on a missing value.
        if (masked)
            column->setState(row, StatStateMasked);
    }
    return column;
}

using Rational = boost::multiprecision::cpp_rational;
using Integer = boost::multiprecision::cpp_int;

// The result is exact for both signs of k: 3 gives 1000 and -3 gives the fraction 1/1000, with no
// rounding as a double power would have. The loop takes |k| multiplications.
Rational powerOfTen(int k)
{
    Integer p = 1;
    for (int i = 0; i < std::abs(k); ++i)
        p *= 10;
    // The division yields an expression object in this library, so both branches are wrapped to
    // give the conditional one common type.
    return k >= 0 ? Rational(p) : Rational(Rational(1) / p);
}

/// A shown number ("-2e-9", "579.00408163") read exactly.
Rational readShown(const QString &text)
{
    // The decimal point is removed and made up for in the exponent, so only whole numbers are
    // parsed. "-2.5e-9" has the mantissa "-2.5" with one decimal and the exponent -9; it becomes
    // -25 times 10^(-9 - 1), which is exactly -2.5e-9.
    const qsizetype mark = text.indexOf(u'e');
    QString mantissa = mark < 0 ? text : text.left(mark);
    const int exponent = mark < 0 ? 0 : text.mid(mark + 1).toInt();
    const qsizetype point = mantissa.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    mantissa.remove(u'.');
    const bool negative = mantissa.startsWith(u'-');
    // "0.00000001" arrives here as "000000001" and is cut to "1". For a text of zeros the search
    // finds nothing, and the minimum with size - 1 then keeps the last "0", so that there is still
    // a digit to parse.
    std::string digits = mantissa.mid(negative ? 1 : 0).toStdString();
    // Without leading zeros, which would read as octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const Rational whole = negative ? Rational(-Integer(digits)) : Rational(Integer(digits));
    return whole * powerOfTen(exponent - decimals);
}

/// The power of ten of |v|'s first digit.
int leadingPower(const Rational &v)
{
    // The value must not be zero: no power of ten is small enough then, and the first loop would
    // not end. shownRight answers for zero before it gets here.
    const Rational magnitude = abs(v);
    // The difference of the digit counts is the wanted power or one more than it. 579 starts at 3
    // - 1 = 2 and stays there; 1/4 starts at 1 - 1 = 0, and since 1 > 1/4 the loop takes it down
    // to -1.
    int power = int(numerator(magnitude).str().size()) - int(denominator(magnitude).str().size());
    while (powerOfTen(power) > magnitude)
        --power;
    while (powerOfTen(power + 1) <= magnitude)
        ++power;
    return power;
}

/// The unit of the last place a statistic of the exact value shows: eight
/// decimals but no more than 14 significant digits; where eight decimals
/// show none, six significant digits, fewer below the normal doubles.
Rational shownUnit(const Rational &exact)
{
    // With 579.004 the power is 2 and 13 - 2 = 11 is cut to eight decimals. With 32854249.779 the
    // power is 7, which leaves six decimals, 14 digits in all. From 10^13 on no decimals are left
    // and the unit is 1.
    const int power = leadingPower(exact);
    const int decimals = std::clamp(13 - power, 0, 8);
    // Twice the value reaching the unit means that it rounds to at least one unit. 6e-9 doubled is
    // 1.2e-8, so it is shown as 0.00000001; 2e-9 doubled is only 4e-9 and would be shown as 0, so
    // it goes on to significant digits.
    if (abs(exact) * 2 >= powerOfTen(-decimals))
        return powerOfTen(-decimals);
    int digits = 6;
    const double magnitude = abs(exact).convert_to<double>();
    // Below the normal doubles the spacing stays fixed while the values shrink, so fewer digits
    // can be held. 1e-320 is about 2024 steps of the smallest double; the logarithm 3.3 rounds
    // down to three digits instead of six.
    if (magnitude < std::numeric_limits<double>::min()) {
        const double steps = magnitude / std::numeric_limits<double>::denorm_min();
        digits = std::min(digits, int(std::floor(std::log10(steps))));
    }
    // For 2e-9 with six digits this is 10^(-9 - 6 + 1) = 10^-14, the place of the last digit in
    // 2.00000e-9.
    return powerOfTen(power - digits + 1);
}

/// Whether the shown text is the exact value to its places: within half
/// the last place's unit, and for ties the few last bits of a double.
bool shownRight(const QString &text, const Rational &exact)
{
    // Zero has no leading digit to measure a unit from, so it is settled by its text alone, and a
    // form such as "0.00" is refused.
    if (exact == 0)
        return text == QLatin1String("0");
    const Rational off = abs(readShown(text) - exact);
    // 2^-50 of the value is about 9e-16 of it, a few units in the last place of a double. It lets
    // a value through whose double falls just on the other side of a rounding tie.
    const Rational bits = abs(exact) * Rational(1, Integer(1) << 50);
    return off <= shownUnit(exact) / 2 + bits;
}

// Both ends are included, so 1 to 7 gives seven texts; a start above the end gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts.append(QString::number(i));
    return texts;
}

// The tolerance is absolute and suits results of ordinary size only. A NaN on either side makes
// the comparison false, so an undefined result does not pass for a number.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-7;
}

/// Every result a calculation writes, the sorted order, the flags of what
/// is current and the list it left, as exact texts.
QStringList calculatedState(const ZrStatColumn3 &column, const ZrStatCellList &list)
{
    const ZrStatColumnResults &r = column;
    // Flags and counts are turned into doubles so that they can share one list with the results. A
    // result that the calculation writes but that is missing from this list could go stale without
    // a test noticing.
    QList<double> numbers = {double(r.usedCellCount), double(r.firstValueIndex),
        double(r.lastValueIndex), double(r.valueSpan), double(r.noPositiveFrequency),
        double(r.classGaps), double(r.classOverlaps), double(r.unequalClassWidths),
        double(r.valueCellCount), r.lowerThirdMedian, r.upperThirdMedian, r.maximum, r.minimum,
        r.geometricMean, r.product, r.mean, r.median, r.sampleSD, r.populationSD, r.variance,
        r.range, r.meanAbsDeviation, r.iqr, r.sum, r.sumOfSquares, r.lowerQuartile, r.upperQuartile,
        double(r.n), double(r.modeCount), r.mode1, r.mode2, double(column.sortedValid),
        double(column.frequencyTableValid)};
    numbers.append(QList<double>(std::begin(r.percentiles), std::end(r.percentiles)));
    numbers.append(QList<double>(std::begin(r.stanineBounds), std::end(r.stanineBounds)));
    // Both the order and the value each rank leads to are taken: an order that stayed the same
    // over changed cells still shows up as a difference.
    for (int i = 0; i < column.sortedCount(); ++i) {
        numbers.append(column.sortedOrder[size_t(i)]);
        numbers.append(column.valueAtRank(i));
    }
    // Seventeen significant digits tell any two different finite doubles apart. As texts, two
    // undefined results are equal too, where a comparison of NaN with NaN as numbers would fail.
    QStringList texts;
    for (double x : numbers)
        texts.append(QString::number(x, 'g', 17));
    // The list is part of what a calculation leaves, so it is compared down to the whole state
    // byte. The text is filled in last, since a percent sign with a digit in it would otherwise be
    // taken for a place marker by a later arg call.
    for (const ZrStatCell &cell : list)
        texts.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(cell.value, 0, 'g', 17)
                         .arg(cell.upper, 0, 'g', 17)
                         .arg(cell.frequency, 0, 'g', 17)
                         .arg(cell.stateByte)
                         .arg(cell.row)
                         .arg(cell.text));
    return texts;
}

/// The ways a column's cells or the settings its statistics read change.
enum ColumnChange {
    ChangeValue,
    ChangeText,
    ChangeInterval,
    ChangeFrequency,
    ChangeMask,
    ChangeHighlight,
    ChangeStateReference,
    ChangeCellRecord,
    ChangeAppendedNumber,
    ChangeRenumbered,
    ChangeDirectWrite,
    ChangeAssignment,
    ChangeStream,
    ChangeChosenKind,
    ChangePairedKind,
    ChangeQuartiles,
    ChangePercentiles,
    // This one is handled by the default branch of applyChange, so a new enumerator without a case
    // of its own would clear the column.
    ChangeClear
};

// The rows and numbers fit the nine cells that keptStatisticsSeeEachChange sets up, rows 0 to 8.
// Every change must alter something that calculatedState reports, because the test also demands
// that the state differs from the first one.
void applyChange(ZrStatColumn3 &column, int change)
{
    switch (change) {
    case ChangeValue:
        // Row 2 held 3; 40 lies above all the other values there, so the maximum moves as well as
        // the sums.
        column.setValue(2, 40);
        break;
    case ChangeText:
        column.setText(2, QStringLiteral("41"));
        break;
    case ChangeInterval:
        // Row 7 held the interval 10-12; with both limits at 2 it has no width any more.
        column.setInterval(7, 2, 2);
        break;
    case ChangeFrequency:
        // The frequency is written through the returned reference after cellFor has ended, so no
        // method of the column runs once the new number is in place.
        column.cellFor(2, true).frequency = 3;
        break;
    case ChangeMask:
        column.setState(5, StatStateMasked);
        break;
    case ChangeHighlight:
        column.setState(1, StatStateHighlighted);
        break;
    case ChangeStateReference:
        // The same holds here: the state arrives through a reference, after the call that handed
        // it out.
        column.stateRef(5) = StatStateMasked;
        break;
    case ChangeCellRecord: {
        // The record is a copy, so the edits reach the column only through setCellRecord.
        // updateText brings the text in line with the new number; otherwise the cell would say 3
        // and hold -8.
        ZrStatCell record = column.cell(2);
        record.value = record.upper = -8;
        record.updateText();
        column.setCellRecord(2, record);
        break;
    }
    case ChangeAppendedNumber:
        column.appendNumber(9, 50, 2);
        break;
    case ChangeRenumbered:
        // Row 5 moves to row 4, ahead of the value of row 6.
        column.cells.removeAt(4);
        // The removal takes out the value 5 at list position 4, so the cell now standing there is
        // the one of row 5, which holds 6.
        column.renumberCell(4);
        break;
    case ChangeDirectWrite:
        // No method of the column is involved at all: the number changes inside the list, while
        // the upper limit and the text still say 1.
        column.cells[0].value = -3;
        break;
    case ChangeAssignment: {
        // The source has six cells and was never calculated, so nothing the target worked out for
        // its own nine cells may survive the assignment.
        std::unique_ptr<ZrStatColumn3> other(makeColumn(numbers(11, 16)));
        other->setChosenKind(StatKindData);
        column = *other;
        break;
    }
    case ChangeStream: {
        std::unique_ptr<ZrStatColumn3> other(makeColumn(numbers(21, 27)));
        other->setChosenKind(StatKindData);
        // The inner block ends the writing stream before the bytes are read back into the column.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << *other;
        }
        QDataStream in(bytes);
        in >> column;
        break;
    }
    case ChangeChosenKind:
        // Paired with a group column (as set up): the cells become classes.
        column.setChosenKind(StatKindFrequency);
        break;
    case ChangePairedKind:
        // The paired kind is a plain field, so this write is not announced to the column either.
        column.pairedKind = StatKindGroup;
        break;
    case ChangeQuartiles:
        // The convention lies outside the column, whose cells and fields stay as they are; results
        // kept in the column have to be checked against this setting too.
        gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesPercentile;
        break;
    case ChangePercentiles:
        gStatCompatibility.calcPercentile = ZrStatCompatibility::PercentilesDiscrete;
        break;
    default:
        column.clear();
        break;
    }
}
} // namespace

// Each function ending in _data fills the table for the test of the same name, which then runs
// once per row. The class is declared in a source file with Q_OBJECT, which is why the generated
// moc text is included at the end.
class TestZrStatColumn3 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every row of its table.
    // Without it, a row that chose another convention would change the quartiles of the rows and
    // tests after it.
    void init()
    {
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
    }

    void valueFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("interval");
        // This is the text that updateText writes back from the numbers: "1/4" returns as 0.25,
        // the padding of " -7 " is gone, and a word, which has no number, comes back empty.
        QTest::addColumn<QString>("updated");
        // The codes in this column are 1 for a number, 2 for a word, 3 for an interval and -1 for
        // a cell without text.
        QTest::addColumn<int>("classified");
        QTest::newRow("interval") << "10-20" << 10.0 << 20.0 << true << "10-20" << 3;
        QTest::newRow("negative") << "-5" << -5.0 << -5.0 << false << "-5" << 1;
        // The three dashes have different roles: the first is the sign of the lower limit, the
        // second separates the limits and the third is the sign of the upper one.
        QTest::newRow("negative interval") << "-5--2" << -5.0 << -2.0 << true << "-5--2" << 3;
        QTest::newRow("padded") << " -7 " << -7.0 << -7.0 << false << "-7" << 1;
        QTest::newRow("fraction") << "1/4" << 0.25 << 0.25 << false << "0.25" << 1;
        QTest::newRow("word") << "red" << zrStatEmptyValue << zrStatEmptyValue << false << "" << 2;
        // A dash alone makes no interval: neither side is a number, so the text counts as a word
        // and both limits stay at the empty value.
        QTest::newRow("word interval")
            << "a-b" << zrStatEmptyValue << zrStatEmptyValue << false << "" << 2;
        QTest::newRow("empty") << "" << zrStatEmptyValue << zrStatEmptyValue << false << "" << -1;
    }
    void valueFromText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(double, upper);
        ZrStatCell cell;
        cell.text = text;
        cell.setFromText(text);
        QCOMPARE(cell.value, value);
        QCOMPARE(cell.upper, upper);
        QCOMPARE(cell.frequency, 1.0);
        QTEST(cell.isInterval(), "interval");
        QTEST(cell.classify(), "classified");
        // This must come after classify, because it rewrites the text from the numbers: "red"
        // would already be empty and would no longer be classified as a word.
        cell.updateText();
        QTEST(cell.text, "updated");
    }

    void classifyChangedNumber()
    {
        // classify compares the text with the number. The text says 5 and the number is 6, which
        // gives a class of its own rather than that of an ordinary number.
        ZrStatCell cell;
        cell.text = QStringLiteral("5");
        cell.value = cell.upper = 6;
        QCOMPARE(cell.classify(), int(StatClassChangedNumber));
    }

    void assignKeepsFlag()
    {
        // assign takes the number, the text and the state from the source but leaves the flag bit
        // of the target set. Constructing a copy, as at the end, takes over the state byte of the
        // source.
        ZrStatValue target;
        target.stateByte = ZrStatValue::flagMask | StatStateNormal;
        ZrStatValue source;
        source.setFromText(QStringLiteral("4"));
        source.text = QStringLiteral("4");
        source.stateByte = StatStateMasked;
        target.assign(source);
        QCOMPARE(target.value, 4.0);
        QCOMPARE(target.text, QStringLiteral("4"));
        QCOMPARE(int(target.stateByte), int(ZrStatValue::flagMask | StatStateMasked));
        ZrStatValue copy = source;
        QCOMPARE(int(copy.stateByte), int(StatStateMasked));
    }

    void frequencyText()
    {
        ZrStatValue value;
        value.setFrequencyText(QStringLiteral("3"));
        QCOMPARE(value.frequency, 3.0);
        // A text that is no number sets the frequency to 0; it neither keeps the 3 from before nor
        // falls back to 1.
        value.setFrequencyText(QStringLiteral("x"));
        QCOMPARE(value.frequency, 0.0);
        // A masked value ignores the text: 3 is offered and the 0 stays.
        value.setState(StatStateMasked);
        value.setFrequencyText(QStringLiteral("3"));
        QCOMPARE(value.frequency, 0.0);
        // With the flag bit set beside the mask the same call is accepted, so the two bits have to
        // be looked at together.
        value.stateByte |= ZrStatValue::flagMask;
        value.setFrequencyText(QStringLiteral("3"));
        QCOMPARE(value.frequency, 3.0);
    }

    void cellForKeepsRowsSorted()
    {
        ZrStatColumn3 column;
        // With false as the second argument the caller still gets a cell that carries the asked
        // row, but the list stays empty.
        QCOMPARE(column.cellFor(5, false).row, 5);
        QVERIFY(column.cellList().isEmpty());
        // Six calls in mixed order, with row 2 asked for twice, must leave five cells in ascending
        // row order.
        for (int row : {7, 2, 9, 2, 0, 5})
            column.cellFor(row, true).text = QString::number(row);
        QList<int> rows;
        for (const ZrStatCell &cell : column.cellList())
            rows.append(cell.row);
        QCOMPARE(rows, QList<int>({0, 2, 5, 7, 9}));
        // The count is the last used row plus one, 9 + 1, and not the number of cells, which is
        // five.
        QCOMPARE(column.rowCount(), 10);
        QCOMPARE(column.cell(5).text, QStringLiteral("5"));
        // Reading a row that has no cell gives -1 as its row, unlike cellFor with false, which
        // returns the row it was asked for.
        QCOMPARE(column.cell(6).row, -1);
        QCOMPARE(column.cell(6).value, zrStatEmptyValue);
        // The argument is a position in the list: position 1 holds row 2. Position 8 lies past the
        // five cells and comes back unchanged.
        QCOMPARE(column.rowAt(1), 2);
        QCOMPARE(column.rowAt(8), 8);
    }

    void settersCreateOnlyWhatChanges()
    {
        // Writing an empty value to a row without a cell must not create one, or rows would fill
        // up with cells that hold nothing.
        ZrStatColumn3 column;
        column.setCell(3, ZrStatValue());
        column.setValue(3, zrStatEmptyValue);
        column.setText(3, QString());
        QVERIFY(column.cellList().isEmpty());
        column.setValue(3, 2.5);
        QCOMPARE(column.cell(3).text, QStringLiteral("2.5"));
        column.setInterval(4, 1, 2);
        QCOMPARE(column.cell(4).text, QStringLiteral("1-2"));
        // setState replaces the state and leaves the flag bit standing, just as assign does.
        column.cellFor(3, true).stateByte |= ZrStatValue::flagMask;
        column.setState(3, StatStateMasked);
        QCOMPARE(int(column.cell(3).stateByte), int(ZrStatValue::flagMask | StatStateMasked));
        // This setter reads the numbers from the text but does not store the text, so the cell
        // holds 7 while it still says 1-2.
        column.setValueText(4, QStringLiteral("7"));
        QCOMPARE(column.cell(4).value, 7.0);
        QCOMPARE(column.cell(4).text, QStringLiteral("1-2"));
    }

    void detectKind_data()
    {
        // The counts say how many cells of each sort are put in, and the kind is what must come
        // out: 1 for numbers, 2 for labels, 3 for intervals. A tie or an empty column gives 1.
        QTest::addColumn<int>("intervals");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("kind");
        QTest::newRow("intervals outnumber") << 20 << 10 << 5 << 3;
        QTest::newRow("no majority") << 10 << 10 << 10 << 1;
        QTest::newRow("labels outnumber") << 0 << 5 << 10 << 2;
        QTest::newRow("empty") << 0 << 0 << 0 << 1;
    }
    void detectKind()
    {
        QFETCH(int, intervals);
        QFETCH(int, numbers);
        QFETCH(int, labels);
        ZrStatColumn3 column;
        // The counted cells reach row 34 at most. The 30 labels from row 50 on would change the
        // outcome if they were read: the first table row would have 35 labels against 20
        // intervals, and the empty one would hold nothing but labels.
        int row = 0;
        for (int i = 0; i < intervals; ++i)
            column.setText(row++, QStringLiteral("10-20"));
        for (int i = 0; i < numbers; ++i)
            column.setText(row++, QStringLiteral("4"));
        for (int i = 0; i < labels; ++i)
            column.setText(row++, QStringLiteral("red"));
        // Rows from 50 on are not looked at.
        for (int i = 0; i < 30; ++i)
            column.setText(50 + i, QStringLiteral("red"));
        QTEST(column.kind(), "kind");
        // Asking for the kind is what runs the detection, and it must leave the mark cleared so
        // that the next call need not repeat it.
        QVERIFY(!column.kindDirty);
    }

    void detectKindReportsChange()
    {
        ZrStatColumn3 column;
        column.setKind(StatKindFrequency);
        // With no cells the detection ends at Data and reports no change.
        QVERIFY(!column.detectKind());
        QCOMPARE(column.kindValue, int(StatKindData));
        // The first label changes the kind, which is reported once; the second detection finds the
        // same kind and returns false.
        column.setText(0, QStringLiteral("red"));
        QVERIFY(column.detectKind());
        QVERIFY(!column.detectKind());
        // A choice by the user outranks detection: the column still holds the label, yet the
        // chosen kind comes back. The mark is set again because the answer has to be worked out
        // anew.
        column.setChosenKind(StatKindFormula);
        QVERIFY(column.kindDirty);
        QCOMPARE(column.kind(), int(StatKindFormula));
    }

    void cycleChosenKind_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("cycle");
        QTest::newRow("A") << 0 << QList<int>({1, 2, 3, 4, 5, 0});
        // The column with index 1 goes from 4 straight back to 0, so its six steps already show
        // the 1 again, while the columns beside it stop at 5 in between.
        QTest::newRow("B skips frequency") << 1 << QList<int>({1, 2, 3, 4, 0, 1});
        QTest::newRow("C") << 2 << QList<int>({1, 2, 3, 4, 5, 0});
    }
    void cycleChosenKind()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, cycle);
        ZrStatColumn3 column;
        column.index = index;
        QList<int> seen;
        for (int i = 0; i < cycle.size(); ++i) {
            column.cycleChosenKind();
            seen.append(column.chosenKind);
        }
        QCOMPARE(seen, cycle);
    }

    void titles()
    {
        ZrStatColumn3 column;
        column.index = 2;
        // The argument asks for the column letter: without a text the letter stands alone, and
        // with one it follows after a dash.
        QCOMPARE(column.title(true), QStringLiteral("C"));
        column.titleText = QStringLiteral("Height");
        QCOMPARE(column.title(false), QStringLiteral("Height"));
        QCOMPARE(column.title(true), QStringLiteral("Height - C"));
        // Index 26 is the first one past Z, so there is no letter to show and the title is empty.
        column.index = 26;
        column.titleText.clear();
        QCOMPARE(column.title(true), QString());
        column.index = 400;
        QCOMPARE(column.title(false), QString());
    }

    void copySharesCells()
    {
        ZrStatColumn3 original;
        for (int row = 0; row < 100; ++row)
            original.setValue(row, row);
        original.titleText = QStringLiteral("T");
        original.setChosenKind(StatKindLabel);
        ZrStatColumn3 copy;
        copy = original;
        QCOMPARE(copy.titleText, QStringLiteral("T"));
        QCOMPARE(copy.chosenKind, int(StatKindLabel));
        // The assignment shares one block of cells between both columns instead of copying a
        // hundred of them.
        QVERIFY(copy.cellList().isSharedWith(original.cellList()));
        // The first write separates the two lists; after it row 3 is 42 in the copy and still 3 in
        // the original.
        copy.setValue(3, 42);
        QVERIFY(!copy.cellList().isSharedWith(original.cellList()));
        QCOMPARE(original.cell(3).value, 3.0);
        QCOMPARE(copy.cell(3).value, 42.0);
    }

    void clearKeepsNames()
    {
        std::unique_ptr<ZrStatColumn3> column(makeColumn(numbers(1, 5)));
        ZrStatCellList list;
        column->name = QStringLiteral("B");
        column->setChosenKind(StatKindData);
        // The calculation comes first so that clear has results to reset; otherwise the zeros
        // checked below would prove nothing.
        column->calculate(list);
        QCOMPARE(column->n, 5);
        column->clear();
        QCOMPARE(column->n, 0);
        QCOMPARE(column->mean, 0.0);
        // The chosen kind falls back to automatic and has to be detected again, while the name of
        // the column outlives its cells.
        QCOMPARE(column->chosenKind, int(StatKindAuto));
        QVERIFY(column->kindDirty);
        QVERIFY(column->cellList().isEmpty());
        QCOMPARE(column->name, QStringLiteral("B"));
    }

    void statistics_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("quartileConvention");
        QTest::addColumn<int>("percentileConvention");
        // The frequency stands for repeated values. "5*3" with "9" is 5, 5, 5, 9: the mean is 24 /
        // 4 = 6, the variance (3 + 9) / 4 = 3, and the halves 5, 5 and 5, 9 give the quartiles 5
        // and 7.
        QTest::addColumn<QList<double>>("expected");
        // n, mean, population SD, median, lower quartile, upper quartile,
        // minimum, maximum, mode count, mode 1, mode 2.
        QTest::newRow("frequency counts three times")
            << QStringList({"5*3", "9"}) << 0 << 0
            << QList<double>({4, 6, std::sqrt(3.0), 5, 5, 7, 5, 9, 1, 5, 0});
        // The 0 is left out everywhere, also from the minimum. Of 1, 2, 3 the middle value belongs
        // to neither half, which leaves 1 and 3 as quartiles.
        QTest::newRow("masked cell changes nothing")
            << QStringList({"!0", "1", "2", "3"}) << 0 << 0
            << QList<double>({3, 2, std::sqrt(2.0 / 3), 2, 1, 3, 1, 3, 0, 0, 0});
        // The exclusive convention drops the median 4 from both halves: 1, 2, 3 and 5, 6, 7 have
        // the medians 2 and 6.
        QTest::newRow("1..7 exclusive")
            << numbers(1, 7) << 0 << 0 << QList<double>({7, 4, 2, 4, 2, 6, 1, 7, 0, 0, 0});
        // The inclusive convention counts the median in both halves: 1 to 4 and 4 to 7 have the
        // medians 2.5 and 5.5.
        QTest::newRow("1..7 inclusive")
            << numbers(1, 7) << 1 << 0 << QList<double>({7, 4, 2, 4, 2.5, 5.5, 1, 7, 0, 0, 0});
        // Here the quartiles are percentiles. P25 lies at position 5 * 0.25 = 1.25 past the first
        // value, so it is 2.25, and P75 at 3.75, so it is 4.75.
        QTest::newRow("1..6 percentile quartiles")
            << numbers(1, 6) << 2 << 0
            << QList<double>({6, 3.5, std::sqrt(35.0 / 12), 3.5, 2.25, 4.75, 1, 6, 0, 0, 0});
        // An even number of values splits without a middle one: 1, 2, 3 and 4, 5, 6 give 2 and 5.
        QTest::newRow("1..6 exclusive") << numbers(1,
            6) << 0 << 0 << QList<double>({6, 3.5, std::sqrt(35.0 / 12), 3.5, 2, 5, 1, 6, 0, 0, 0});
        // The discrete rule averages when the position is whole: 4 * 0.25 = 1 takes the mean of
        // the first and second value, 1.5, and 4 * 0.75 = 3 that of the third and fourth, 3.5.
        QTest::newRow("1..4 discrete percentile quartiles") << numbers(1,
            4) << 2 << 1 << QList<double>({4, 2.5, std::sqrt(1.25), 2.5, 1.5, 3.5, 1, 4, 0, 0, 0});
        QTest::newRow("one mode") << QStringList({"1", "2", "2",
            "3"}) << 0 << 0 << QList<double>({4, 2, std::sqrt(0.5), 2, 1.5, 2.5, 1, 3, 1, 2, 0});
        // Two values tied for the highest count are both reported, in ascending order. The halves
        // around the middle 2 are 1, 1 and 2, 3.
        QTest::newRow("two modes")
            << QStringList({"1", "1", "2", "2", "3"}) << 0 << 0
            << QList<double>({5, 1.8, std::sqrt(0.56), 2, 1, 2.5, 1, 3, 2, 1, 2});
        // With three values tied the mode count drops to 0 and both mode fields stay 0, so a
        // reader has to look at the count before the fields.
        QTest::newRow("three tied")
            << QStringList({"1", "1", "2", "2", "3", "3"}) << 0 << 0
            << QList<double>({6, 2, std::sqrt(2.0 / 3), 2, 1, 3, 1, 3, 0, 0, 0});
        // A single repeated value is a mode, whereas values that occur only once each give none.
        QTest::newRow("equal values")
            << QStringList({"0.1", "0.1", "0.1"}) << 0 << 0
            << QList<double>({3, 0.1, 0, 0.1, 0.1, 0.1, 0.1, 0.1, 1, 0.1, 0});
        // One value: every quantile is that value.
        QTest::newRow("labels and empties") << QStringList({"red", "", "4", "blue"}) << 0 << 0
                                            << QList<double>({1, 4, 0, 4, 4, 4, 4, 4, 0, 0, 0});
        // With nothing to count the results are 0, not NaN.
        QTest::newRow("only masked") << QStringList({"!3", "!4"}) << 0 << 0
                                     << QList<double>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    void statistics()
    {
        QFETCH(QStringList, cells);
        QFETCH(QList<double>, expected);
        QFETCH(int, quartileConvention);
        QFETCH(int, percentileConvention);
        // The conventions have to be in place before the calculation reads them.
        gStatCompatibility.calcQuartile = quartileConvention;
        gStatCompatibility.calcPercentile = percentileConvention;
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        ZrStatCellList list;
        column->calculate(list);
        // The items stand in the same order as in the expected lists, since they are matched by
        // position alone.
        const QList<double> got = {double(column->n), column->mean, column->populationSD,
            column->median, column->lowerQuartile, column->upperQuartile, column->minimum,
            column->maximum, double(column->modeCount), column->mode1, column->mode2};
        // The results carry rounding and are compared by distance; the message names the item
        // because all of them share one loop.
        for (int i = 0; i < got.size(); ++i) {
            if (!near(got.at(i), expected.at(i)))
                QFAIL(qPrintable(QStringLiteral("item %1: %2, expected %3")
                                     .arg(i)
                                     .arg(got.at(i), 0, 'g', 12)
                                     .arg(expected.at(i), 0, 'g', 12)));
        }
    }

    /// The statistics table's texts where the running product left the
    /// double range, where a statistic is undefined, and for one value.
    /// References: python3, the geometric mean by decimal at 50 digits as
    /// exp(sum(ln x) / n); statistics.stdev, statistics.median of the halves
    /// without the median, statistics.quantiles(n=10, method="inclusive");
    /// grouped data by its class midpoints. "*" is not compared.
    void statisticTexts_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("grouped");
        // Geometric mean, sample SD, median, lower and upper quartile, IQR, D1.
        QTest::addColumn<QStringList>("expected");
        const QString na = QStringLiteral("Not Available");
        // Fifty factors of at least 200 give more than 1e115. The halves hold 25 values each, with
        // 212 and 237 in their middle. D1 lies at 49 * 0.1 = 4.9 past the first value, so it is
        // 204.9.
        QTest::newRow("200..249, product past 1e100")
            << numbers(200, 249) << false
            << QStringList({"224.0349398", "14.57737974", "224.5", "212", "237", "25", "204.9"});
        // A zero has no logarithm, so the geometric mean is undefined while the rest is not. D1
        // lies a fifth of the way from 0 to 4, at 0.8.
        QTest::newRow("a zero") << QStringList({"0", "4", "9"}) << false
                                << QStringList({na, "4.50924975", "4", "0", "9", "9", "0.8"});
        // Sorted, the values are -8, -2, 4, so the quartiles are the outer two, and D1 lies a
        // fifth of the way from -8 to -2, at -6.8.
        QTest::newRow("negative values") << QStringList({"-2", "4", "-8"}) << false
                                         << QStringList({na, "6", "-2", "-8", "4", "12", "-6.8"});
        QTest::newRow("control 2, 8") << QStringList(
            {"2", "8"}) << false << QStringList({"4", "4.24264069", "5", "2", "8", "6", "2.6"});
        // The sample SD divides by n - 1, which is 0 here, and so it is undefined; the quartiles
        // are the value itself and their difference is 0.
        QTest::newRow("one value")
            << QStringList({"7"}) << false << QStringList({"7", na, "7", "7", "7", "0", "7"});
        // The frequency raises n to 3, so the divisor is 2 and the sample SD is a true 0 instead
        // of undefined.
        QTest::newRow("one value three times")
            << QStringList({"7*3"}) << false << QStringList({"7", "0", "7", "7", "7", "0", "7"});
        // The class counts as its midpoint 1001 forty times over, a product of about 1e120.
        QTest::newRow("grouped, product past 1e100") << QStringList(
            {"1000-1002*40"}) << true << QStringList({"1001", "0", "*", "*", "*", "*", "*"});
        QTest::newRow("grouped, a zero midpoint")
            << QStringList({"-5-5*2", "5-15*2"}) << true
            << QStringList({na, "5.77350269", "*", "*", "*", "*", "*"});
        // The midpoints are 5 once and 15 three times. The geometric mean is the fourth root of 5
        // * 3375 = 16875, and the squares about the mean 12.5 add up to 75, which divided by 3
        // gives the SD 5.
        QTest::newRow("grouped control")
            << QStringList({"0-10*1", "10-20*3"}) << true
            << QStringList({"11.39753528", "5", "*", "*", "*", "*", "*"});
    }
    void statisticTexts()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, grouped);
        QFETCH(QStringList, expected);
        gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesExclusive;
        gStatCompatibility.calcPercentile = ZrStatCompatibility::PercentilesInterpolated;
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        if (grouped) {
            column->setChosenKind(StatKindFrequency);
            column->pairedKind = StatKindGroup;
        }
        // Whatever was kept is dropped, so the texts below come from a calculation made under the
        // kinds chosen above.
        column->invalidateStatistics();
        QStringList names = column->statisticNames(ZrStatColumn3::FullList);
        // The names start with a heading that has no value beside it. Without it the index of a
        // name is also the index of its value; the other tests that look up labels rely on the
        // same step.
        names.removeFirst();
        const QStringList values = column->statisticValues(ZrStatColumn3::FullList);
        // An unknown label gives "?" instead of an index of -1, so a renamed label shows up as a
        // plain mismatch.
        const auto text = [&](const char *label) {
            const qsizetype i = names.indexOf(QString::fromUtf8(label));
            return i < 0 ? QStringLiteral("?") : values.at(i);
        };
        const QStringList got = {text("\"Geometric Mean\""), text("\"Sample SD\"   s\\x"),
            text("\"Median\""), text("\"Lower Quartile\"   Q\\1"),
            text("\"Upper Quartile\"   Q\\3"), text("\"IQR\"   Q\\3 - Q\\1"), text("D\\1")};
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (expected.at(i) != QLatin1String("*"))
                QCOMPARE(got.at(i), expected.at(i));
        }
    }

    void percentiles_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("percentileConvention");
        QTest::addColumn<int>("rank");
        QTest::addColumn<double>("value");
        QTest::newRow("interpolated P25") << numbers(1, 5) << 0 << 25 << 2.0;
        // Interpolation puts P10 of five values at 4 * 0.1 = 0.4 past the first, which is 1.4; P25
        // lands on a whole position, the second value.
        QTest::newRow("interpolated P10") << numbers(1, 5) << 0 << 10 << 1.4;
        // 4 * 0.5 = 2 is whole, so the second and third value are averaged to 2.5.
        QTest::newRow("discrete P50 whole position") << numbers(1, 4) << 1 << 50 << 2.5;
        // 4 * 0.3 = 1.2 is not whole, so the next value up is taken, the second one.
        QTest::newRow("discrete P30") << numbers(1, 4) << 1 << 30 << 2.0;
        QTest::newRow("discrete P0") << numbers(1, 4) << 1 << 0 << 1.0;
        // The last position is whole as well but has no value after it to average with, so the
        // largest value stands.
        QTest::newRow("discrete P100") << numbers(1, 4) << 1 << 100 << 4.0;
    }
    void percentiles()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, rank);
        QFETCH(int, percentileConvention);
        QFETCH(double, value);
        gStatCompatibility.calcPercentile = percentileConvention;
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        ZrStatCellList list;
        column->calculate(list);
        // The array is indexed by the rank itself, from 0 to 100, without an offset.
        QVERIFY(near(column->percentiles[rank], value));
    }

    void momentsAndLimits()
    {
        ZrStatCellList list;
        std::unique_ptr<ZrStatColumn3> single(makeColumn({"7"}));
        single->calculate(list);
        QCOMPARE(single->median, 7.0);
        // With one value n - 1 is 0 and the sample SD is NaN, while the median and the quartiles
        // are still defined.
        QVERIFY(std::isnan(single->sampleSD));
        QCOMPARE(single->lowerQuartile, 7.0);

        ZrStatColumn3 large;
        for (int row = 0; row < 4; ++row) {
            large.setValue(row, 1e30);
            large.cellFor(row, true).frequency = 1;
        }
        large.calculate(list);
        // A sum of logarithms: the product would pass 1e100.
        QVERIFY(std::fabs(large.geometricMean / 1e30 - 1) < 1e-13);

        std::unique_ptr<ZrStatColumn3> negative(makeColumn({"-2", "3", "4"}));
        negative->calculate(list);
        QVERIFY(std::isnan(negative->geometricMean));

        // The mean is 2.5. The absolute deviations 1.5, 0.5, 0.5, 1.5 average to 1, and their
        // squares add up to 5, which the sample SD divides by 3.
        std::unique_ptr<ZrStatColumn3> sums(makeColumn({"1", "2", "3", "4"}));
        sums->calculate(list);
        QCOMPARE(sums->sum, 10.0);
        QCOMPARE(sums->sumOfSquares, 30.0);
        QCOMPARE(sums->meanAbsDeviation, 1.0);
        QVERIFY(near(sums->sampleSD, std::sqrt(5.0 / 3)));
        QCOMPARE(sums->range, 3.0);
    }

    void spreadOfLargeValues_data()
    {
        // The offset makes cancellation visible: the square of 1e9 is 1e18, where neighbouring
        // doubles are 128 apart, so a variance below 1 would be lost in the difference of two such
        // sums.
        QTest::addColumn<double>("offset");
        // The shape picks the data: 0 for four repeating quarter steps, 1 for random fractions, 2
        // for random fractions with weights and masks, 3 for one constant value.
        QTest::addColumn<int>("shape");
        QTest::newRow("1e9, quarter steps") << 1e9 << 0;
        QTest::newRow("1e6, quarter steps") << 1e6 << 0;
        QTest::newRow("1e9, uniform") << 1e9 << 1;
        QTest::newRow("1e6, uniform") << 1e6 << 1;
        QTest::newRow("1e9, weighted and masked") << 1e9 << 2;
        QTest::newRow("equal values") << 1e9 + 0.1 << 3;
    }
    void spreadOfLargeValues()
    {
        // The spread is measured against the offset's deviations, taken
        // exactly (x - offset is exact within one binade), two-pass.
        QFETCH(double, offset);
        QFETCH(int, shape);
        // The seed is fixed, so every run works on the same values and a failure can be repeated.
        QRandomGenerator random(17);
        ZrStatColumn3 column;
        std::vector<double> deviations;
        std::vector<double> weights;
        const int count = 100000;
        for (int row = 0; row < count; ++row) {
            ZrStatCell cell;
            double x = offset;
            if (shape == 0)
                x = offset + 0.25 * (row % 4);
            else if (shape != 3)
                x = offset + random.generateDouble();
            cell.value = cell.upper = x;
            cell.text = QString::number(x, 'g', 17);
            cell.frequency = shape == 2 ? 1 + row % 3 : 1;
            cell.row = row;
            // One row in a thousand gets a masked value far from the rest. If one of them were
            // counted, the variance would be off by many orders of magnitude; the reference leaves
            // them out as well.
            if (shape == 2 && row % 1000 == 7) {
                cell.value = cell.upper = 5e9;
                cell.setState(StatStateMasked);
            } else {
                deviations.push_back(x - offset);
                weights.push_back(cell.frequency);
            }
            // The cells go straight into the list without any setter, so the loop itself has to
            // supply the ascending row order.
            column.cells.append(cell);
        }
        // The first pass finds the centre of the deviations, the second sums the squares about it.
        // Both work with numbers between 0 and 1, so hardly anything cancels.
        double total = 0;
        double weight = 0;
        for (size_t i = 0; i < deviations.size(); ++i) {
            total += weights[i] * deviations[i];
            weight += weights[i];
        }
        const double centre = total / weight;
        double squares = 0;
        for (size_t i = 0; i < deviations.size(); ++i)
            squares += weights[i] * (deviations[i] - centre) * (deviations[i] - centre);
        const double variance = squares / weight;
        column.calculateBasic();
        // n is the total of the frequencies and not the number of cells.
        QCOMPARE(column.n, int(weight));
        // Equal values must give an exact 0, with no rounding left over. The relative comparison
        // below would divide by 0 here, hence the early return.
        if (shape == 3) {
            QCOMPARE(column.variance, 0.0);
            QCOMPARE(column.populationSD, 0.0);
            QCOMPARE(column.sampleSD, 0.0);
            return;
        }
        // This tests the reference itself: 0, 0.25, 0.5, 0.75 in equal numbers have the mean
        // 0.375, and the squares 0.140625 and 0.015625 average to 0.078125.
        if (shape == 0)
            QCOMPARE(variance, 0.078125);
        const auto relative = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
        QVERIFY2(relative(column.variance, variance) < 1e-10,
            qPrintable(QString::number(column.variance, 'g', 17)));
        QVERIFY(relative(column.populationSD, std::sqrt(variance)) < 1e-10);
        // The sample SD follows from the population variance times weight / (weight - 1), with the
        // frequencies counted as separate values.
        QVERIFY(relative(column.sampleSD, std::sqrt(variance * weight / (weight - 1))) < 1e-10);
        QVERIFY(relative(column.mean, offset + centre) < 1e-12);
    }

    /// Values beyond the missing-value mark beside a text cell, and values
    /// whose squares leave the double range: Min and Max are the data's,
    /// the spread is computed scaled, and what the double cannot hold (the
    /// variance near its limit) is undefined, never 0.
    /// References: python3 fractions and math.sqrt (sqrt(2/3)·1e154 =
    /// 8.16496580927726e153; the variance 2/3·1e308).
    void extremeValues_data()
    {
        QTest::addColumn<QStringList>("cells");
        // Label, then the value; NaN for "Not Available".
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("expected");
        const double na = std::numeric_limits<double>::quiet_NaN();
        const QStringList extremes = {"n", "\"Min\"   x\\Min", "\"Max\"   x\\Max"};
        // The text cell holds the missing-value mark as its number. It has to be left out as text;
        // if size alone decided, the mark would lie among the data and could turn up as their
        // minimum or maximum.
        QTest::newRow("a text beside values above 1000000000001.2") << QStringList {
            "5", "abc", "2000000000000", "7"} << extremes << QList<double> {3, 5, 2e12};
        QTest::newRow("NA before values above the mark")
            << QStringList {"NA", "1.2e12", "3.4e12", "5.6e12"}
            << (extremes + QStringList {"\"Median\""}) << QList<double> {3, 1.2e12, 5.6e12, 3.4e12};
        // Numbers typed in that happen to equal a mark are data like any other: of the five cells
        // only "abc" is left out, so n is 4.
        QTest::newRow("values equal to the program's marks")
            << QStringList {"1000000000001.2", "abc", "1000000000001.5", "3", "4"} << extremes
            << QList<double> {4, 3, 1000000000001.5};
        QTest::newRow("control: a text beside small values")
            << QStringList {"5", "abc", "20", "7"} << extremes << QList<double> {3, 5, 20};
        // These labels cover what is lost first at the edge of the range. The values near the
        // limit add up to 4.2e308, past the largest double, although their mean 1.4e308 fits.
        const QStringList spread = {"\"Mean\"   x_", "\"Population SD\"   si\\x",
            "\"Sample SD\"   s\\x", "\"Variance\"   si2"};
        // The square of 3e154 is 9e308 and overflows, yet the variance, 6.67e307, can be held, so
        // it must be shown and not given up.
        QTest::newRow("1e154, 2e154, 3e154")
            << QStringList {"1e154", "2e154", "3e154"} << spread
            << QList<double> {2e154, 8.16496580927726e153, 1e154, 6.666666666666667e307};
        // sqrt(0.26/3)·1e308; the variance is beyond the double range.
        QTest::newRow("near the double's limit")
            << QStringList {"1e308", "1.5e308", "1.7e308"} << (spread + QStringList {"\"Median\""})
            << QList<double> {1.4e308, 2.9439202887759488e307, 3.605551275463989e307, na, 1.5e308};
        QTest::newRow("control: 1e150 apart")
            << QStringList {"1e150", "2e150", "3e150"} << spread
            << QList<double> {2e150, 8.16496580927726e149, 1e150, 6.666666666666667e299};
    }
    void extremeValues()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, expected);
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        QStringList names = column->statisticNames(ZrStatColumn3::FullList);
        names.removeFirst();
        const QStringList values = column->statisticValues(ZrStatColumn3::FullList);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const qsizetype at = names.indexOf(labels.at(i));
            QVERIFY2(at >= 0, qPrintable(labels.at(i)));
            const QString shown = values.at(at);
            const QString where = labels.at(i) + QStringLiteral(": ") + shown;
            // An undefined statistic is matched by its text, since it cannot be read as a number.
            if (std::isnan(expected.at(i))) {
                QCOMPARE(shown, QStringLiteral("Not Available"));
                continue;
            }
            bool read = false;
            const double value = shown.toDouble(&read);
            QVERIFY2(read, qPrintable(where));
            // The tolerance is relative because the expected figures run from 3 to about 1e308.
            QVERIFY2(std::fabs(value - expected.at(i)) <= 1e-14 * std::fabs(expected.at(i)),
                qPrintable(where));
        }
        // Tiny values keep their spread too (their squares are subnormal).
        std::unique_ptr<ZrStatColumn3> tiny(makeColumn({"1e-160", "2e-160", "3e-160"}));
        tiny->calculateBasic();
        QVERIFY2(std::fabs(tiny->populationSD - 8.16496580927726e-161) <= 1e-14 * 8.2e-161,
            qPrintable(QString::number(tiny->populationSD, 'g', 17)));
    }

    /// Statistics show their digits: significant digits where eight
    /// decimals show none, compensated sums of decimal data, and "Not
    /// Available" where a result leaves the double's range.
    /// References: python3 fractions (exact sums and moments of the decimal
    /// data), math.sqrt; R's LakeHuron (98 levels, 1875..1972).
    void statisticsShowTheirDigits_data()
    {
        // Each row lists labels and, in the same order, the texts that must stand beside them.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("expected");
        const QString mean = QStringLiteral("\"Mean\"   x_");
        const QString populationSd = QStringLiteral("\"Population SD\"   si\\x");
        const QString sampleSd = QStringLiteral("\"Sample SD\"   s\\x");
        const QString variance = QStringLiteral("\"Variance\"   si2");
        const QString sum = QStringLiteral("\"Sum\"   SIx");
        const QString squares = QStringLiteral("\"Sum of Squares\"   SIx2");
        const QString minimum = QStringLiteral("\"Min\"   x\\Min");
        // The sum 6e-9 still rounds to one unit at eight decimals and is shown that way. The mean
        // 2e-9 would be shown as 0 and so gets significant digits. The squares 1 + 4 + 9 make
        // 1.4e-17.
        QTest::newRow("1e-9, 2e-9, 3e-9")
            << QStringList {"1e-9", "2e-9", "3e-9"}
            << QStringList {mean, populationSd, sampleSd, variance, sum, squares, minimum}
            << QStringList {
                   "2e-9", "8.16497e-10", "1e-9", "6.66667e-19", "0.00000001", "1.4e-17", "1e-9"};
        // The values and their SD fit into the subnormal doubles, but the squares, near 1e-620, do
        // not. Those are reported as not available, since a 0 would claim that there is no spread.
        QTest::newRow("subnormal values")
            << QStringList {"1e-310", "2e-310", "3e-310"}
            << QStringList {mean, populationSd, minimum, variance, squares}
            << QStringList {"2e-310", "8.16497e-311", "1e-310", "Not Available", "Not Available"};
        // 5e-324 is a single step of the smallest double. Such a number does not hold even one
        // decimal digit, so none is shown.
        QTest::newRow("below a digit of the subnormals")
            << QStringList {"5e-324", "5e-324"} << QStringList {mean, minimum}
            << QStringList {"Not Available", "Not Available"};
        // The sum of squares shows the limit of 14 digits at work: eight digits before the point
        // leave six decimals, and trailing zeros are dropped.
        QTest::newRow("LakeHuron")
            << QStringLiteral(
                   "580.38 581.86 580.97 580.80 579.79 580.39 580.42 580.82 581.40 581.32 581.44 "
                   "581.68 581.17 580.53 580.01 579.91 579.14 579.16 579.55 579.67 578.44 578.24 "
                   "579.10 579.09 579.35 578.82 579.32 579.01 579.00 579.80 579.83 579.72 579.89 "
                   "580.01 579.37 578.69 578.19 578.67 579.55 578.92 578.09 579.37 580.13 580.14 "
                   "579.51 579.24 578.66 578.86 578.05 577.79 576.75 576.75 577.82 578.64 580.58 "
                   "579.48 577.38 576.90 576.94 576.24 576.84 576.85 576.90 577.79 578.18 577.51 "
                   "577.23 578.42 579.61 579.05 579.26 579.22 579.38 579.10 577.95 578.12 579.75 "
                   "580.85 580.41 579.96 579.61 578.76 578.18 577.21 577.13 579.10 578.25 577.91 "
                   "576.89 575.96 576.80 577.68 578.38 578.52 579.74 579.31 579.89 579.96")
                   .split(QLatin1Char(' '))
            << QStringList {squares, sum, mean, variance, populationSd, sampleSd}
            << QStringList {"32854249.779", "56742.4", "579.00408163", "1.72017722", "1.31155527",
                   "1.31829853"};
        QTest::newRow("control: 1, 2, 3, 4")
            << QStringList {"1", "2", "3", "4"} << QStringList {mean, variance, sum, squares}
            << QStringList {"2.5", "1.25", "10", "30"};
    }
    void statisticsShowTheirDigits()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, expected);
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        QStringList names = column->statisticNames(ZrStatColumn3::FullList);
        names.removeFirst();
        const QStringList values = column->statisticValues(ZrStatColumn3::FullList);
        QStringList shown;
        for (const QString &label : std::as_const(labels)) {
            const qsizetype at = names.indexOf(label);
            shown << (at < 0 ? QStringLiteral("?") : values.at(at));
        }
        // The whole lists are compared at once, and a label that was not found stands in them as
        // "?".
        QCOMPARE(shown, expected);
    }

    /// Generated columns of decimal data (tenths to thousandths, up to
    /// 10^4) and of small values (k·10^-e, e from 9 to 300): the sum, the
    /// sum of squares, the mean and the variance are shown right to every
    /// place against the exact values of the decimals, computed here in
    /// rationals; the population SD is bracketed by its square.
    void statisticsAgainstExactSums()
    {
        // The sequence of this engine is laid down by the C++ standard, and pick takes a plain
        // remainder, so the same columns arise with every standard library.
        std::mt19937 engine(2705);
        // Both ends are included: the span hi - lo + 1 must be positive and fit an int, as the
        // largest one here, 20000001, does.
        const auto pick = [&](int lo, int hi) { return lo + int(engine() % quint32(hi - lo + 1)); };
        for (int trial = 0; trial < 120; ++trial) {
            // Every third trial uses small values, so 40 of the 120 columns test the short
            // exponent form and 80 the plain decimals.
            const bool small = trial % 3 == 2;
            const int count = pick(2, small ? 20 : 400);
            const int places = pick(1, 3);
            const int exponent = pick(9, 300);
            QStringList texts;
            std::vector<Rational> exact;
            for (int i = 0; i < count; ++i) {
                if (small) {
                    const int k = pick(1, 999);
                    texts << QStringLiteral("%1e-%2").arg(k).arg(exponent);
                    exact.push_back(Rational(k) * powerOfTen(-exponent));
                } else {
                    const int k = pick(-10000000, 10000000);
                    const int scale = places == 1 ? 10 : places == 2 ? 100 : 1000;
                    // The sign is written apart because the whole part can lose it: -5 with two
                    // places has the whole part 0 and must still read "-0.05". The padding keeps
                    // the zero after the point, without which it would read 0.5.
                    texts << QStringLiteral("%1%2.%3")
                                 .arg(k < 0 ? "-" : "")
                                 .arg(std::abs(k) / scale)
                                 .arg(std::abs(k) % scale, places, 10, QLatin1Char('0'));
                    // The exact value is built from the same integer as the text and never passes
                    // through a double, so it is the decimal number itself.
                    exact.push_back(Rational(k) * powerOfTen(-places));
                }
            }
            std::unique_ptr<ZrStatColumn3> column(makeColumn(texts));
            QStringList names = column->statisticNames(ZrStatColumn3::FullList);
            names.removeFirst();
            const QStringList values = column->statisticValues(ZrStatColumn3::FullList);
            const auto shown = [&](const char *label) {
                return values.at(names.indexOf(QString::fromUtf8(label)));
            };
            Rational sum = 0;
            Rational squares = 0;
            for (const Rational &value : exact) {
                sum += value;
                squares += value * value;
            }
            const Rational mean = sum / count;
            // The difference of two large terms is harmless here, since rationals do not round.
            const Rational variance = squares / count - mean * mean;
            // A failed check returns from this lambda only, not from the test; that is why the
            // test asks afterwards whether anything has failed.
            const auto check = [&](const char *label, const Rational &value) {
                const QString text = shown(label);
                // Past the double's range (no digit held) the statistic is undefined.
                const Rational tenSteps(10, Integer(1) << 1074);
                if (value != 0 && abs(value) < tenSteps) {
                    QVERIFY2(text == QLatin1String("Not Available"), qPrintable(text));
                    return;
                }
                QVERIFY2(shownRight(text, value),
                    qPrintable(QStringLiteral("trial %1 %2: %3, exact %4")
                                   .arg(trial)
                                   .arg(QString::fromUtf8(label), text)
                                   .arg(value.convert_to<double>(), 0, 'g', 17)));
            };
            check("\"Sum\"   SIx", sum);
            check("\"Mean\"   x_", mean);
            check("\"Variance\"   si2", variance);
            check("\"Sum of Squares\"   SIx2", squares);
            // Without this the loop would go on after a failure and report the following trials as
            // well.
            if (QTest::currentTestFailed())
                return;
            // The square root of the variance is in general not rational, so there is no exact SD
            // to compare with. The shown text is squared instead and held against the variance.
            const QString sd = shown("\"Population SD\"   si\\x");
            if (variance > 0 && sd != QLatin1String("Not Available")) {
                // The shown SD within its last place (and the last bits of
                // a double): (sd ± unit/2)² brackets the variance.
                const Rational value = readShown(sd);
                // Half the last place is the rounding of the text and the second term the rounding
                // of the double. For an SD shown as 1.5 the unit is 1e-8, so the bounds lie about
                // 5e-9 to each side.
                const Rational half
                    = shownUnit(value) / 2 + abs(value) * Rational(1, Integer(1) << 50);
                QVERIFY2((value - half) * (value - half) <= variance
                        && variance <= (value + half) * (value + half),
                    qPrintable(QStringLiteral("trial %1 SD %2").arg(trial).arg(sd)));
            }
        }
    }

    void spreadOfOrdinaryValuesKeepsItsResults()
    {
        // The one-pass form and the deviations agree where nothing cancels.
        QRandomGenerator random(5);
        for (int round = 0; round < 20; ++round) {
            ZrStatColumn3 column;
            const int count = 1 + int(random.bounded(2000));
            for (int row = 0; row < count; ++row) {
                ZrStatCell cell;
                // The values run from -500 to 1500, so the mean is not large against the spread
                // and the plain formula keeps its digits.
                cell.value = cell.upper = random.bounded(2000.0) - 500.0;
                cell.text = QString::number(cell.value);
                // The upper bound is excluded, so the frequencies are 1 to 5.
                cell.frequency = double(random.bounded(1, 6));
                if (random.bounded(10) == 0)
                    cell.setState(StatStateMasked);
                cell.row = row;
                column.cells.append(cell);
            }
            column.calculateBasic();
            // A short column can have every cell masked; n is then 0 and the mean below would
            // divide by it.
            if (column.n < 1)
                continue;
            const double mean = column.sum / column.n;
            // Rounding can push the difference slightly below 0 when the values hardly differ,
            // which a variance cannot be.
            const double onePass = std::max(0.0, column.sumOfSquares / column.n - mean * mean);
            QVERIFY2(std::fabs(column.variance - onePass) <= 1e-12 * onePass,
                qPrintable(QStringLiteral("%1 %2").arg(column.variance).arg(onePass)));
        }
    }

    void frequencyTables()
    {
        std::unique_ptr<ZrStatColumn3> column(makeColumn({"3", "1", "1.05", "3", "", "!1"}));
        // Row 3 is the second of the two 3s. One highlighted cell is enough to mark their common
        // entry in the table.
        column->setState(3, StatStateHighlighted);
        ZrStatCellList table;
        // With a step of 0.1 the values 1 and 1.05 fall into one entry, listed as 1 with frequency
        // 2. The masked 1 and the empty cell are not counted.
        QCOMPARE(column->frequencyTable(0.1, table), 2);
        QCOMPARE(table.at(0).value, 1.0);
        QCOMPARE(table.at(0).frequency, 2.0);
        QCOMPARE(table.at(1).value, 3.0);
        QCOMPARE(table.at(1).state(), int(StatStateHighlighted));
        // A step of 0 keeps 1 and 1.05 apart, which makes three entries, and the last one holds
        // the running total of all four counted cells.
        column->cumulativeFrequencies(0, table);
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.at(2).frequency, 4.0);
    }

    void grouped_data()
    {
        QTest::addColumn<QStringList>("classes");
        // The frequencies are given apart from the class texts and are written to the cells of the
        // same rows.
        QTest::addColumn<QList<double>>("frequencies");
        QTest::addColumn<QList<double>>("expected");
        // mean, median, lower quartile, upper quartile, minimum, maximum,
        // gaps, overlaps, unequal widths.
        QTest::newRow("two equal classes")
            << QStringList({"0-10", "10-20"}) << QList<double>({2, 2})
            << QList<double>({10, 10, 5, 15, 0, 20, 0, 0, 0});
        // The figures are those of values spread evenly inside each class, at the middle of equal
        // parts: 5, then 11.67, 15, 18.33. Their median is 13.33 and their halves give 8.33 and
        // 16.67. The mean uses the midpoints: (5 + 3 * 15) / 4 = 12.5.
        QTest::newRow("weighted classes")
            << QStringList({"0-10", "10-20"}) << QList<double>({1, 3})
            << QList<double>({12.5, 13.33333333, 8.33333333, 16.66666667, 0, 20, 0, 0, 0});
        // The space between 10 and 20 raises the gap flag only. Classes that merely touch, as in
        // the rows above, count neither as a gap nor as an overlap.
        QTest::newRow("gap") << QStringList({"0-10", "20-30"}) << QList<double>({1, 1})
                             << QList<double>({15, 15, 5, 25, 0, 30, 1, 0, 0});
        QTest::newRow("unequal widths") << QStringList({"0-10", "10-30"}) << QList<double>({1, 1})
                                        << QList<double>({12.5, 12.5, 5, 20, 0, 30, 0, 0, 1});
    }
    void grouped()
    {
        QFETCH(QStringList, classes);
        QFETCH(QList<double>, frequencies);
        QFETCH(QList<double>, expected);
        ZrStatColumn3 column;
        column.setChosenKind(StatKindFrequency);
        // The paired kind has to be Group as well, or the cells would not be taken as classes with
        // limits.
        column.pairedKind = StatKindGroup;
        for (int row = 0; row < classes.size(); ++row) {
            column.setValueText(row, classes.at(row));
            column.cellFor(row, true).frequency = frequencies.at(row);
        }
        ZrStatCellList list;
        column.calculate(list);
        // The order is that of the expected list; minimum and maximum are the outer class limits,
        // not midpoints.
        const QList<double> got = {column.mean, column.median, column.lowerQuartile,
            column.upperQuartile, column.minimum, column.maximum, double(column.classGaps),
            double(column.classOverlaps), double(column.unequalClassWidths)};
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(std::fabs(got.at(i) - expected.at(i)) < 1e-6,
                qPrintable(QStringLiteral("item %1: %2").arg(i).arg(got.at(i))));
    }

    void groupedValueTexts_data()
    {
        QTest::addColumn<QList<double>>("frequencies");
        QTest::addColumn<QString>("upperClass");
        // mean, median, sum, sum of squares, population SD, D1, D10, P25, P50.
        QTest::addColumn<QStringList>("expected");
        // Spread inside their classes the values are 5, 11.67, 15, 18.33. D1 lies 0.3 of the way
        // from the first to the second, at 7, P25 lies 0.75 of that way, at 10, and D10 is the
        // last one.
        QTest::newRow("equal widths")
            << QList<double>({1, 3}) << "10-20"
            << QStringList({"12.5", "13.33333333", "50", "700", "4.33012702", "7", "18.33333333",
                   "10", "13.33333333"});
        // The spread values are 2.5, 7.5, 15, 25: the median is 11.25 and D1 is 2.5 + 0.3 * 5 = 4.
        // The SD comes from the midpoints, 850 / 4 - 12.5 * 12.5 = 56.25, whose root is 7.5.
        QTest::newRow("unequal widths")
            << QList<double>({2, 2}) << "10-30"
            << QStringList({"12.5", "11.25", "50", "850", "7.5", "4", "25", "6.25", "11.25"});
    }
    void groupedValueTexts()
    {
        // The value texts run the percentiles after the calculation: they
        // must stay those of the grouped data, not of the lower limits.
        QFETCH(QList<double>, frequencies);
        QFETCH(QString, upperClass);
        QFETCH(QStringList, expected);
        ZrStatColumn3 column;
        column.setChosenKind(StatKindFrequency);
        column.pairedKind = StatKindGroup;
        const QStringList classes = {QStringLiteral("0-10"), upperClass};
        for (int row = 0; row < classes.size(); ++row) {
            column.setValueText(row, classes.at(row));
            column.cellFor(row, true).frequency = frequencies.at(row);
        }
        column.invalidateStatistics();
        const QStringList values = column.statisticValues(ZrStatColumn3::FullList);
        // Values are taken by position: the deciles D1 to D10 are items 20 to 29, and percentile k
        // stands at item 40 + k.
        const QStringList got = {values.at(2), values.at(3), values.at(17), values.at(18),
            values.at(7), values.at(20), values.at(29), values.at(40 + 25), values.at(40 + 50)};
        QCOMPARE(got, expected);
        // The two summaries differ in this place: the short one gives the mean as item 2, the
        // other one the median.
        QCOMPARE(column.statisticValues(ZrStatColumn3::ShortSummary).at(2), expected.at(0));
        QCOMPARE(column.statisticValues(ZrStatColumn3::MedianSummary).at(2), expected.at(1));
        ZrStatCellList list;
        QCOMPARE(column.cachedMean(list), expected.at(0).toDouble());
    }

    void groupedHugeFrequencySpreadsFewPoints()
    {
        ZrStatColumn3 column;
        column.setChosenKind(StatKindFrequency);
        column.pairedKind = StatKindGroup;
        column.setValueText(0, QStringLiteral("0-10"));
        // The two classes stand for 2e12 values together. One point for each would exhaust memory
        // and time, so the calculation has to make do with far fewer, which the time limit below
        // checks.
        column.cellFor(0, true).frequency = 1e12;
        column.setValueText(1, QStringLiteral("10-20"));
        column.cellFor(1, true).frequency = 1e12;
        ZrStatCellList list;
        const ZrProcessorClock timer;
        column.calculate(list);
        QVERIFY(timer.elapsed() < 5000);
        // The total saturates n; the results stay finite and inside the classes.
        QCOMPARE(column.n, INT_MAX);
        // These comparisons are also false for NaN, so they catch an undefined result as well as
        // one outside the classes.
        QVERIFY(column.median >= 0 && column.median <= 20);
        QVERIFY(column.upperQuartile >= column.lowerQuartile);
    }

    void sortedOrderEqualsInsertion()
    {
        QRandomGenerator random(29);
        // The pool mixes ties, a negative number, intervals, a word, an empty text and a number
        // above the missing-value mark, so every rule of the order comes into play.
        const QStringList pool
            = {"1", "2", "2", "3", "-1", "10-20", "5-7", "red", "", "0.5", "2000000000000"};
        for (int round = 0; round < 200; ++round) {
            ZrStatColumn3 column;
            const int size = int(random.bounded(1, 40));
            for (int row = 0; row < size; ++row) {
                column.setText(row, pool.at(int(random.bounded(pool.size()))));
                // The reference also creates the cell for an empty text, which setText alone would
                // not do, so empty cells take part in the sorting.
                ZrStatCell &cell = column.cellFor(row, true);
                if (random.bounded(6) == 0)
                    cell.setState(StatStateMasked);
                // Clearing only the text leaves the number behind, so text and number disagree
                // about whether the cell is empty.
                if (random.bounded(8) == 0)
                    cell.text.clear();
                // The frequencies are 0, 1 or 2, so cells that count for nothing are sorted along
                // with the others.
                cell.frequency = double(random.bounded(3));
            }
            if (round % 3 == 0) {
                column.setChosenKind(StatKindFrequency);
                column.pairedKind = StatKindGroup;
            }
            column.calculateBasic();
            // The count from calculateBasic is raised to at least 1, so a round in which no cell
            // is used still sends both sorts over the same cells.
            column.usedCellCount = std::max(column.usedCellCount, 1);
            column.buildSortedList();
            // The order is copied because the second sort writes its result to the same field. The
            // insertion sort serves as the reference for the faster one.
            const std::vector<int> fast = column.sortedOrder;
            column.buildSortedListByInsertion();
            QCOMPARE(fast, column.sortedOrder);
        }
    }

    void largeSortedOrderEqualsInsertion_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("data") << false;
        QTest::newRow("grouped") << true;
    }
    void largeSortedOrderEqualsInsertion()
    {
        // Long columns take the radix path: ties, signed zeros, negatives,
        // tiny and huge magnitudes, empty and masked cells.
        QFETCH(bool, grouped);
        // 0.0 and -0.0 are equal as numbers but differ in their bits, so a sort by bit patterns
        // must still treat them as a tie. The tiny and huge magnitudes exercise the exponent bits.
        const QList<double> pool = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e-300, -1e-300, 1e12, -1e300,
            -std::numeric_limits<double>::infinity(), 1000.0, zrStatEmptyValue};
        QRandomGenerator random(7);
        ZrStatColumn3 column;
        for (int row = 0; row < 3000; ++row) {
            // About a third of the 3000 values come from the short pool, which gives long runs of
            // ties; the others are nearly all different.
            const double x = random.bounded(3) == 0 ? pool.at(int(random.bounded(pool.size())))
                                                    : random.bounded(2000.0) - 1000.0;
            ZrStatCell cell;
            cell.value = cell.upper = x;
            // A cell with the empty value gets no text either, so it is an empty cell and not a
            // number equal to the mark.
            if (x != zrStatEmptyValue)
                cell.text = QString::number(x);
            cell.frequency = 1 + double(random.bounded(2));
            if (random.bounded(20) == 0)
                cell.setState(StatStateMasked);
            cell.row = row;
            column.cells.append(cell);
        }
        if (grouped) {
            column.setChosenKind(StatKindFrequency);
            column.pairedKind = StatKindGroup;
        }
        column.calculateBasic();
        column.buildSortedList();
        const std::vector<int> fast = column.sortedOrder;
        column.buildSortedListByInsertion();
        QCOMPARE(fast, column.sortedOrder);
    }

    void keptStatisticsSeeEachChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("withMode");
        const QList<QPair<const char *, int>> changes = {{"value", ChangeValue},
            {"text", ChangeText}, {"interval", ChangeInterval}, {"frequency", ChangeFrequency},
            {"mask", ChangeMask}, {"highlight", ChangeHighlight},
            {"state reference", ChangeStateReference}, {"cell record", ChangeCellRecord},
            {"appended number", ChangeAppendedNumber}, {"renumbered", ChangeRenumbered},
            {"direct write", ChangeDirectWrite}, {"assignment", ChangeAssignment},
            {"stream", ChangeStream}, {"chosen kind", ChangeChosenKind},
            {"paired kind", ChangePairedKind}, {"quartile convention", ChangeQuartiles},
            {"percentile convention", ChangePercentiles}, {"clear", ChangeClear}};
        // Each change gets two rows, one per form of calculation, because the form without the
        // mode leaves different things behind in the results and in the list.
        for (const auto &change : changes) {
            QTest::addRow("%s", change.first) << change.second << true;
            QTest::addRow("%s, without the mode", change.first) << change.second << false;
        }
    }
    void keptStatisticsSeeEachChange()
    {
        // A repeated calculation restores what the last one left while the
        // cells and settings are as they were; each change is seen, and the
        // results then equal those of a column that took the same steps but
        // forgot its statistics before calculating again.
        QFETCH(int, change);
        QFETCH(bool, withMode);
        // Both forms go through this one call, so the column and its reference cannot end up with
        // different ones.
        const auto calculate = [withMode](ZrStatColumn3 &target, ZrStatCellList &list) {
            if (withMode)
                target.calculate(list);
            else
                target.calculateWithoutMode(list);
        };
        const auto makeCalculated = [&](ZrStatCellList &list) {
            std::unique_ptr<ZrStatColumn3> column(
                makeColumn({"1", "2", "3", "3", "5", "6", "7", "10-12", "9"}));
            column->pairedKind = StatKindGroup;
            // For this change the column must start as frequencies whose partner is no group;
            // otherwise switching the partner to Group would change nothing.
            if (change == ChangePairedKind) {
                column->setChosenKind(StatKindFrequency);
                column->pairedKind = StatKindData;
            }
            calculate(*column, list);
            return column;
        };
        ZrStatCellList list;
        std::unique_ptr<ZrStatColumn3> column = makeCalculated(list);
        const QStringList first = calculatedState(*column, list);
        // The second calculation gets an empty list, so restoring the kept results has to fill the
        // list too and not only the fields.
        ZrStatCellList again;
        calculate(*column, again);
        QCOMPARE(calculatedState(*column, again), first);

        ZrStatCellList referenceList;
        // The reference is built before the change is applied, because some changes alter the
        // global conventions and its first calculation must run under the old ones.
        std::unique_ptr<ZrStatColumn3> reference = makeCalculated(referenceList);
        applyChange(*column, change);
        // The same list again: without the mode pass it keeps its entries
        // when there are no quartiles to compute.
        calculate(*column, again);
        const QStringList seen = calculatedState(*column, again);
        // This guards the test itself: a change without visible effect would let stale results
        // pass as correct.
        QVERIFY(seen != first);
        // The change to the column may have moved the conventions; they go back so that the
        // reference takes the step from the same start.
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
        applyChange(*reference, change);
        // The reference is told to forget, so its results come from a full calculation and do not
        // depend on the change having been noticed.
        reference->invalidateStatistics();
        calculate(*reference, referenceList);
        QCOMPARE(seen, calculatedState(*reference, referenceList));
    }

    void keptStatisticsMatchFreshOnes()
    {
        // Two columns take the same steps; one forgets its statistics before
        // every calculation. Between the calculations: cell writes through
        // every setter and the list, kinds, conventions and the partial
        // calculations that write the results themselves.
        QRandomGenerator random(41);
        const QStringList pool
            = {"1", "2", "2", "3", "-1", "10-20", "5-7", "20-30", "red", "", "0.5", "7", "0"};
        const int kinds[] = {StatKindAuto, StatKindData, StatKindFrequency, StatKindGroup};
        for (int round = 0; round < 150; ++round) {
            ZrStatColumn3 kept;
            ZrStatColumn3 fresh;
            ZrStatCellList keptList;
            ZrStatCellList freshList;
            ZrStatCellList scratch;
            for (int step = 0; step < 30; ++step) {
                // All random numbers of a step are drawn before the inner loop, so both columns
                // take exactly the same step.
                const int row = int(random.bounded(12));
                const QString text = pool.at(int(random.bounded(pool.size())));
                // The values 12 and 13 change nothing, and 11 clears only on every tenth step, so
                // many calculations meet an unchanged column and can use the kept results.
                const int what = int(random.bounded(14));
                const double number = double(random.bounded(7)) - 1;
                for (ZrStatColumn3 *column : {&kept, &fresh}) {
                    switch (what) {
                    case 0:
                    case 1:
                        column->setText(row, text);
                        break;
                    case 2:
                        column->setValue(row, number);
                        break;
                    case 3:
                        column->cellFor(row, true).frequency = number + 1;
                        break;
                    case 4:
                        column->setState(row,
                            number < 1       ? StatStateMasked
                                : number < 3 ? StatStateHighlighted
                                             : StatStateNormal);
                        break;
                    case 5:
                        column->setChosenKind(kinds[row % 4]);
                        column->pairedKind = number < 2 ? StatKindGroup : StatKindData;
                        break;
                    case 6:
                        gStatCompatibility.calcQuartile = row % 3;
                        gStatCompatibility.calcPercentile = row % 2;
                        break;
                    case 7:
                        // The check keeps the remainder below from dividing by zero when the
                        // column has no cells.
                        if (!column->cells.isEmpty())
                            column->cells[row % column->cells.size()].upper += 1;
                        break;
                    case 8:
                        // This step and the next two overwrite some of the results on their own.
                        // What they leave must not be taken for the outcome of a full calculation.
                        column->calculateBasic();
                        break;
                    case 9:
                        column->calculatePercentiles(scratch);
                        break;
                    case 10:
                        column->frequencyTable(0.5, scratch);
                        break;
                    case 11:
                        if (step % 10 == 0)
                            column->clear();
                        break;
                    default:
                        break;
                    }
                }
                // This is the only difference between the two columns, so any disagreement comes
                // from results that were kept.
                fresh.invalidateStatistics();
                // The parity of the step decides the form, so full calculations and those without
                // the mode alternate irregularly and one may follow results kept by the other.
                if (what % 2 == 0) {
                    kept.calculate(keptList);
                    fresh.calculate(freshList);
                } else {
                    kept.calculateWithoutMode(keptList);
                    fresh.calculateWithoutMode(freshList);
                }
                const QStringList expected = calculatedState(fresh, freshList);
                // A failure names the round and the step, which the fixed seed makes repeatable.
                if (calculatedState(kept, keptList) != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1, step %2").arg(round).arg(step)));
            }
        }
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
    }

    void sortedValueLookups()
    {
        std::unique_ptr<ZrStatColumn3> column(makeColumn({"3", "!0", "1", "2*2"}));
        column->setChosenKind(StatKindData);
        ZrStatCellList list;
        column->calculate(list);
        // The count is that of the cells, masked one included: the frequency 2 does not list its
        // value twice.
        QCOMPARE(column->sortedCount(), 4);
        // The masked 0 comes last although it is the smallest number; masked cells stand behind
        // the counted ones.
        const QList<double> expected = {1, 2, 3, 0};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(column->sortedValue(i).value, expected.at(i));
        QCOMPARE(column->sortedValue(1).frequency, 2.0);
        QVERIFY(column->sortedValue(1).text == QStringLiteral("2"));
        // A rank below 0 or past the end gives an empty value, so callers may ask without checking
        // the range first.
        QVERIFY(column->sortedValue(-1).isEmpty());
        QVERIFY(column->sortedValue(4).isEmpty());
        // Cells dropped behind the column's back leave no dangling lookup.
        column->cells.clear();
        QVERIFY(column->sortedValue(0).isEmpty());
    }

    void labelTexts()
    {
        std::unique_ptr<ZrStatColumn3> column(makeColumn({"a", "", "c", ""}));
        QStringList list;
        column->appendLabelTexts(list, 1);
        // By list position: the empty texts made no cells.
        QCOMPARE(list, QStringList({"a", "c"}));
        list.clear();
        // The number is a least length: with 1 both labels were appended all the same, and with 4
        // the list is filled up with empty texts.
        column->appendLabelTexts(list, 4);
        QCOMPARE(list, QStringList({"a", "c", "", ""}));
        // A column chosen to be data has no labels, and then nothing is appended, not even the
        // filling.
        column->setChosenKind(StatKindData);
        list.clear();
        column->appendLabelTexts(list, 5);
        QVERIFY(list.isEmpty());
    }

    void statisticLists()
    {
        ZrStatColumn3 column;
        const QStringList names = column.statisticNames(ZrStatColumn3::FullList);
        // These are the heading and 141 statistics, one more than there are values. The positions
        // checked below are therefore one higher than those of the matching values.
        QCOMPARE(names.size(), 142);
        QCOMPARE(names.at(0), QStringLiteral("ZrStatColumn"));
        QCOMPARE(names.at(3), QStringLiteral("\"Mean\"   x_"));
        QCOMPARE(names.at(10), QStringLiteral("\"IQR\"   Q\\3 - Q\\1"));
        QCOMPARE(names.at(21), QStringLiteral("D\\1"));
        QCOMPARE(names.at(32), QStringLiteral("S\\1"));
        QCOMPARE(names.last(), QStringLiteral("P\\100"));
        QCOMPARE(column.statisticNames(ZrStatColumn3::ShortSummary).size(), 8);
        QCOMPARE(column.statisticNames(ZrStatColumn3::MedianSummary).size(), 11);

        std::unique_ptr<ZrStatColumn3> data(makeColumn(numbers(1, 100)));
        data->titleText = QStringLiteral("Scores");
        const QStringList values = data->statisticValues(ZrStatColumn3::FullList);
        QCOMPARE(values.size(), 141);
        QCOMPARE(values.at(0), QStringLiteral("100"));
        // The full list leaves this item empty although the column has a title; the short summary
        // shows the title there.
        QCOMPARE(values.at(1), QString());
        QCOMPARE(values.at(2), QStringLiteral("50.5"));
        QCOMPARE(values.at(11), QStringLiteral("No mode"));
        // The bounds between these classes are interpolated percentiles: P4 of 1 to 100 lies at 99
        // * 0.04 = 3.96 past the first value, so it is 4.96, and P11 is 11.89. The outermost
        // bounds are the minimum and the maximum.
        QCOMPARE(values.at(31), QStringLiteral("1 <= x < 4.96"));
        QCOMPARE(values.at(32), QStringLiteral("4.96 <= x < 11.89"));
        QCOMPARE(values.at(39), QStringLiteral("96.04 <= x < 100"));
        QCOMPARE(values.last(), QStringLiteral("100"));
        // Reading the texts leaves the statistics marked as dirty, so a caller cannot take a
        // cleared mark as the sign that they were read.
        QVERIFY(data->statsDirty);
        QCOMPARE(
            data->statisticValues(ZrStatColumn3::ShortSummary).at(1), QStringLiteral("Scores"));
        QCOMPARE(data->statisticValues(ZrStatColumn3::MedianSummary).size(), 11);
    }

    void valueTexts_data()
    {
        QTest::addColumn<QStringList>("cells");
        // The item is a position in the full value list: 11 is the mode and 12 the geometric mean.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        // Two modes share one item, joined by an ampersand.
        QTest::newRow("two modes") << QStringList({"1", "1", "2", "2", "3"}) << 11 << "1 & 2";
        QTest::newRow("one mode") << QStringList({"1", "2", "2"}) << 11 << "2";
        QTest::newRow("no mode") << QStringList({"1", "2", "3"}) << 11 << "No mode";
        QTest::newRow("geometric mean negative")
            << QStringList({"-2", "3", "4"}) << 12 << "Not Available";
        // The root of 2 * 8 = 16 is 4, shown without decimals because trailing zeros are dropped.
        QTest::newRow("geometric mean") << QStringList({"2", "8"}) << 12 << "4";
    }
    void valueTexts()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, item);
        std::unique_ptr<ZrStatColumn3> column(makeColumn(cells));
        QTEST(column->statisticValues(ZrStatColumn3::FullList).at(item), "text");
    }
};

ZR_TEST_MAIN(TestZrStatColumn3)
#include "tst_zrstatcolumn3.moc"
