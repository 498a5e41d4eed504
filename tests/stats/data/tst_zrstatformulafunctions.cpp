/*
 * Runs statistics formulas on small tables and checks both the cells they write and the state they
 * leave in the evaluator. A table is built from a short text, one formula is evaluated into a
 * column, and the result is read back, mostly as cell texts joined by bars. The data-driven test
 * covers formulas with a fixed answer; the separate tests cover random output, whole-table
 * sorting, groups to the left and a second output column. A slow, literal table sort serves as the
 * reference for the evaluator's own sort. Evaluator fields such as rowLimit describe the latest
 * run, so they are read before the next formula is run.
 */
#include "ZrStatFormulaFixture.h"
#include "ZrTestApp.h"

#include <QRandomGenerator>

#include <cmath>
#include <tuple>

namespace {
// Zero-based index of column C, where nearly all the formulas here are placed. Column D, at
// columnC + 1, then receives the companion output such as counts, while A and B are free for
// input.
constexpr int columnC = 2;

/// The table sort done literally: after every exchange the order of the
/// sort column (numbers, empty values, masked cells, each by value and row,
/// equal numbers by falling row when descending) is rebuilt; row 0 is
/// evaluated twice, as the data table does.
void literalSort(ZrStatData3 &document, int sortColumn, bool descending)
{
    // A reference, not a copy: the exchanges below also move the cells of this column, and the
    // order must be taken from the moved cells.
    ZrStatColumn3 &source = document.columns[sortColumn];
    // Returns the row numbers in sorted order as the column stands at the moment of the call. Rows
    // without a stored cell do not appear, so the list can be shorter than the column.
    const auto order = [&source, descending] {
        std::vector<std::tuple<int, double, int>> keys;
        for (const ZrStatCell &cell : std::as_const(source.cells)) {
            // The category is compared before the value, so numbers come first, then empty cells,
            // then masked ones. The value of the last two is replaced by 0.0, which leaves the row
            // to decide among them.
            const int category = cell.isMasked() ? 2 : cell.isEmpty() ? 1 : 0;
            // Descending sorts read the numbers from the back of the list, so equal numbers get
            // negated rows to come out in rising row order. For 10, 20, 20, 5 the keys end with
            // (20, -2), (20, -1), and reading from the back gives row 1 before row 2.
            const int tieRow = descending && category == 0 ? -cell.row : cell.row;
            keys.emplace_back(category, category == 0 ? cell.value : 0.0, tieRow);
        }
        std::sort(keys.begin(), keys.end());
        // Strips the keys down to row numbers; abs undoes the negation used for ties, and row 0 is
        // unaffected by it.
        std::vector<int> rows;
        for (const auto &key : keys)
            rows.push_back(std::abs(std::get<2>(key)));
        return rows;
    };
    // Counts the plain numbers. They fill the first n places of the order, and a descending sort
    // reverses just that part. An exchange moves cells without changing them, so n stays valid for
    // the whole loop.
    int n = 0;
    for (const ZrStatCell &cell : std::as_const(source.cells))
        n += !cell.isEmpty() && !cell.isMasked() ? 1 : 0;
    const int rows = source.rowCount();
    // Starts with an extra 0, so the steps for three rows are 0, 0, 1, 2. When the sort column
    // moves with the table, the second step finds the right row already in place. If its kind
    // keeps it still, the second step undoes the first exchange.
    std::vector<int> steps = {0};
    for (int r = 0; r < rows; ++r)
        steps.push_back(r);
    for (int r : steps) {
        // Must be rebuilt in each step, because the previous exchange changed which row holds
        // which value. With an order taken once before the loop, later exchanges would fetch rows
        // that have since moved.
        const std::vector<int> sorted = order();
        // Staying at r means no exchange. That is the outcome for rows past the end of the order
        // and, when descending, for the rows after the numbers.
        int other = r;
        if (!descending && r < int(sorted.size()))
            other = sorted[size_t(r)];
        // Place n - 1 holds the largest number. With 10, 20, 20, 5 and n = 4, step 0 takes
        // sorted[3], which is row 1, and the column becomes 20, 10, 20, 5; step 1 then takes row 2
        // and gives 20, 20, 10, 5.
        if (descending && r < n)
            other = sorted[size_t(n - 1 - r)];
        if (other == r)
            continue;
        // Exchanges the two rows across the letter columns, so that the values of a row stay
        // together. Group and frequency columns keep their rows.
        for (int i = 0; i < zrStatLetterColumns; ++i) {
            ZrStatColumn3 &target = document.columns[i];
            if (target.kind() == StatKindGroup || target.kind() == StatKindFrequency)
                continue;
            // The exchange renumbers cells instead of swapping values. If just one of the two rows
            // has a cell, that cell moves and the gap moves the other way. The else matters: a
            // cell just moved to the other row must not be moved back.
            for (ZrStatCell &cell : target.cells) {
                if (cell.row == r)
                    cell.row = other;
                else if (cell.row == other)
                    cell.row = r;
            }
            // Renumbering leaves the list out of row order, so it is put back in order before the
            // column is used again.
            std::stable_sort(target.cells.begin(), target.cells.end(),
                [](const ZrStatCell &x, const ZrStatCell &y) { return x.row < y.row; });
            // The cells were edited directly, so the column has to be told that statistics worked
            // out earlier no longer apply.
            target.invalidateStatistics();
        }
    }
}

// Joins the first four columns, A to D, into one string, so two documents can be compared and
// printed at once. Only the given number of rows is looked at.
QString documentTexts(const ZrStatData3 &document, int rows)
{
    QStringList columns;
    for (int i = 0; i < 4; ++i)
        columns.append(columnTexts(document.columns[i], rows));
    return columns.join(QLatin1Char(' '));
}
} // namespace

// Qt Test runs the private slots and calls fillsColumns once for each row that fillsColumns_data
// adds. The slots build their own documents and evaluators, so no state passes from one to
// another.
class TestZrStatFormulaFunctions : public QObject
{
    Q_OBJECT

private slots:
    /// Formula in column C of the document: its rows, the companion
    /// column D and the row limit.
    void fillsColumns_data()
    {
        // Documents are written as a column letter, a colon and comma-separated cells, with a
        // space between columns; an exclamation mark masks a cell. Expected texts hold one cell
        // between bars, so "2|5|" means three rows with the last one blank.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<int>("rowLimit");
        QTest::newRow("inc") << "inc(1,2,4)"
                             << ""
                             << "1|3|5|7"
                             << "" << 4;
        QTest::newRow("triangular") << "triangular(4)"
                                    << ""
                                    << "1|3|6|10"
                                    << "" << 4;
        // Three starting terms, then each term is the sum of the three before it: 1 + 1 + 2 = 4, 1
        // + 2 + 4 = 7, 2 + 4 + 7 = 13. The last argument is the number of terms.
        QTest::newRow("tribonacci") << "tribonacci(1,1,2,6)"
                                    << ""
                                    << "1|1|2|4|7|13"
                                    << "" << 6;
        // The distinct values go to the formula column and their counts to the companion: 2 occurs
        // twice, 5 once. The third row is checked to be blank in both.
        QTest::newRow("freqtable") << "freqtable(A)"
                                   << "A:2,2,5"
                                   << "2|5|"
                                   << "2|1|" << 3;
        // Equal values share the best rank and the next rank is skipped: both 20s are 1, so 10 is
        // 3 and 5 is 4. Counted from the smallest, in the next case, 5 is 1, 10 is 2 and both 20s
        // are 3.
        QTest::newRow("rank descending") << "rank(A)"
                                         << "A:10,20,20,5"
                                         << "3|1|1|4"
                                         << "" << 4;
        QTest::newRow("rank ascending") << "ranka(A)"
                                        << "A:10,20,20,5"
                                        << "2|3|3|1"
                                        << "" << 4;
        // Equal values have a standard deviation of 0, so there is no score to show and the rows
        // stay blank instead of holding the result of a division by zero.
        QTest::newRow("zscore of equal values") << "zscore(A)"
                                                << "A:4,4,4"
                                                << "||"
                                                << "" << 10000;
        // Pins the divisor: with mean 2 the population deviation is 1, giving -1 and 1. The sample
        // deviation, the square root of 2, would give about -0.71 and 0.71.
        QTest::newRow("zscore") << "zscore(A)"
                                << "A:1,3"
                                << "-1|1"
                                << "" << 10000;
        QTest::newRow("deviation") << "deviation(A)"
                                   << "A:1,3"
                                   << "-1|1"
                                   << "" << 10000;
        // Scores -1 and 1 moved to mean 50 and deviation 10: 50 - 10 = 40 and 50 + 10 = 60.
        QTest::newRow("standardise") << "standardise(A,50,10)"
                                     << "A:1,3"
                                     << "40|60"
                                     << "" << 10000;
        // The argument has to be a column itself. A computed expression such as A+1 leaves the
        // rows blank, although A alone gives scores.
        QTest::newRow("computed column argument") << "zscore(A+1)"
                                                  << "A:1,3"
                                                  << "|"
                                                  << "" << 10000;
        // The digits are computed row by row. In row 0, -B is -2, so 1234.5 is rounded to
        // hundreds; in row 1 it is 0 and 77 stays as it is.
        QTest::newRow("round to hundreds") << "round(A,-B)"
                                           << "A:1234.5,77 B:2,0"
                                           << "1200|77"
                                           << "" << 10000;
        // Four values evenly spread over 0 to 100 would stand at 0, 33.3, 66.7 and 100. The
        // expected 34 and 67 show that fractions go up to the next whole number, not to the
        // nearest.
        QTest::newRow("percentile") << "percentile(A)"
                                    << "A:1,2,3,4"
                                    << "0|34|67|100"
                                    << "" << 10000;
        // Follows the whole-number percentiles, divided by ten: 34 becomes 3.4, where an unrounded
        // third would show as 3.3.
        QTest::newRow("decile") << "decile(A)"
                                << "A:1,2,3,4"
                                << "0|3.4|6.7|10"
                                << "" << 10000;
        // On the usual nine-step scale percentile 34 lies between 23 and 40, which is step 4, and
        // 67 lies between 60 and 77, which is step 6. The ends give 1 and 9.
        QTest::newRow("stanine") << "stanine(A)"
                                 << "A:1,2,3,4"
                                 << "1|4|6|9"
                                 << "" << 10000;
        // The average stands at the middle of its window, so the first and last rows have none.
        // The row limit falls by half the period, rounded down: 3 takes 1 off 10000, and 4 in the
        // next case takes off 2.
        QTest::newRow("moving average odd") << "mpa(A,3)"
                                            << "A:1,2,3,4,5"
                                            << "|2|3|4|"
                                            << "" << 9999;
        // An even window has no middle row, so two neighbouring averages are averaged again. 1, 2,
        // 3, 4 gives 2.5 and 2, 3, 4, 6 gives 3.75, hence 3.125; with 3, 4, 6, 6 at 4.75 the next
        // row is 4.25.
        QTest::newRow("moving average even") << "mpa(A,4)"
                                             << "A:1,2,3,4,6,6"
                                             << "||3.125|4.25||"
                                             << "" << 9998;
        // Rows 2 to 4 each have the masked third cell in their window and the end rows have no
        // full window, so nothing is left to show. A masked value is not skipped over or counted
        // as 0.
        QTest::newRow("moving average masked cell") << "mpa(A,3)"
                                                    << "A:1,2,!3,4,5"
                                                    << "||||"
                                                    << "" << 9999;
        QTest::newRow("sorted entries") << "sortcol(A)"
                                        << "A:3,1,2"
                                        << "1|2|3"
                                        << "" << 10000;
        QTest::newRow("sorted entries descending") << "sortcold(A)"
                                                   << "A:3,1,2"
                                                   << "3|2|1"
                                                   << "" << 10000;
        // A cell such as 3*30 is the value 3 with frequency 30. The frequencies must follow their
        // values into the companion column, so 1, 2, 3 come with 10, 20, 30.
        QTest::newRow("sorted entries carry frequencies") << "sortcol(A)"
                                                          << "A:3*30,1*10,2*20 B:30,10,20"
                                                          << "1|2|3"
                                                          << "10|20|30" << 10000;
        QTest::newRow("cumulative table") << "cumfreqtable(A)"
                                          << "A:2,2,5"
                                          << "2|5|"
                                          << "2|1|" << 3;
        // Groups are centred on 0, 50 and 100. A value on a boundary belongs to the upper group:
        // 25 is counted with 50, and 75 with 100, giving 1, 2, 2. The row limit is one more than
        // the number of groups, here 3 + 1.
        QTest::newRow("groups by number") << "groupn(A,5)"
                                          << "A:0,25,50,75,100"
                                          << "-25-25|25-75|75-125||"
                                          << "1|2|2||" << 4;
        QTest::newRow("groups by width") << "group(A,5)"
                                         << "A:0,5,10"
                                         << "-2.5-2.5|2.5-7.5|7.5-12.5"
                                         << "1|1|1" << 4;
        // The automatic width is 5 here. Groups centred on 0, 5 and so on up to 30 make seven,
        // which with the one extra row gives the limit 8.
        QTest::newRow("groups of the automatic width") << "group(A)"
                                                       << "A:0,30"
                                                       << "-2.5-2.5|2.5-7.5|"
                                                       << "1|0|0" << 8;
        // A width of 0 forms no groups, so the limit is down to the one extra row and both columns
        // are blank.
        QTest::newRow("group width not positive") << "group(A,0)"
                                                  << "A:0,30"
                                                  << "|"
                                                  << "|" << 1;
        // The groups already typed in column C must survive the run, since they are the input as
        // well as the formula column. 5 falls in 0-10, 15 and 12 in 10-20, and the counts go to
        // column D.
        QTest::newRow("existing groups in the formula column") << "groupe(A)"
                                                               << "A:5,15,12 C:0-10,10-20"
                                                               << "0-10|10-20|"
                                                               << "1|2|" << 3;
        QTest::newRow("no group column") << "groupe(A)"
                                         << "A:5,15,12"
                                         << "||"
                                         << "||" << 1;
        // The @ sign stands for the row numbers 1, 2, 3. B fits y = 1 + 2x exactly, so the
        // predictions repeat the data.
        QTest::newRow("regression on row numbers") << "predicty(@,B)"
                                                   << "B:3,5,7"
                                                   << "3|5|7"
                                                   << "" << 10000;
        // The line graph's smoothing: A = 1, 3, 2 against the row numbers
        // 1, 2, 3 fits y = 1 + x / 2.
        QTest::newRow("regression in brackets") << "(predicty(@,A,0))"
                                                << "A:1,3,2"
                                                << "1.5|2|2.5"
                                                << "" << 10000;
        // B is exactly twice A, so the residuals are 0. The same data in the next case lets
        // predictx turn 2, 4, 6 back into 1, 2, 3.
        QTest::newRow("regression residuals") << "residualy(A,B,0)"
                                              << "A:1,2,3 B:2,4,6"
                                              << "0|0|0"
                                              << "" << 10000;
        QTest::newRow("regression inverse") << "predictx(A,B,0)"
                                            << "A:1,2,3 B:2,4,6"
                                            << "1|2|3"
                                            << "" << 10000;
        // A new document's first data set has no columns.
        QTest::newRow("regression without default columns") << "predicty()"
                                                            << "A:1,2,3 B:2,4,6"
                                                            << "||"
                                                            << "" << 10000;
        // The arguments must be columns. Plain numbers are refused with a blank result rather than
        // read as column numbers.
        QTest::newRow("regression of numbers") << "predicty(1,2)"
                                               << "A:1"
                                               << ""
                                               << "" << 10000;
        // With the other parameters at 0 just the start of 10 and the slope of 2 are left, so the
        // series is free of chance and can be compared exactly. The last argument is the number of
        // rows.
        QTest::newRow("time series without noise") << "tsdgen(4,10,2,0,0,0,0,0,5)"
                                                   << ""
                                                   << "10|12|14|16|18"
                                                   << "" << 5;
        QTest::newRow("time series cycle outside") << "tsdgen(0,10,2,0,0,0,0,0,3)"
                                                   << ""
                                                   << "||"
                                                   << "" << 3;
        QTest::newRow("time series of zeros") << "tsdgen(4,0,0,0,0,0,0,0,3)"
                                              << ""
                                              << "||"
                                              << "" << 3;
        // The requested count is held to 10000 rows. The two expected texts make the test read
        // just the first two rows, which is enough to show that the column was still filled.
        QTest::newRow("fault: rows limited") << "inc(1,1,1000000000)"
                                             << ""
                                             << "1|2"
                                             << "" << 10000;
        // Counts this large would keep a loop over single trials running practically for ever. The
        // rows stay blank instead, while the row limit still follows the requested count. The next
        // two cases check the same for other distributions.
        QTest::newRow("fault: trials beyond the loop limit")
            << "randbinomial(1000000000000000,0.5,3)"
            << ""
            << "||"
            << "" << 3;
        QTest::newRow("fault: Poisson mean beyond the loop limit") << "randpoisson(1000000,2)"
                                                                   << ""
                                                                   << "|"
                                                                   << "" << 2;
        QTest::newRow("fault: degrees of freedom beyond the loop limit")
            << "randchisquared(20000,2)"
            << ""
            << "|"
            << "" << 2;
        QTest::newRow("fault: Poisson mean 0") << "randpoisson(0,3)"
                                               << ""
                                               << "0|0|0"
                                               << "" << 3;
        // With probability 1 each trial succeeds, so four successes take exactly four trials. That
        // makes a random function comparable with a fixed text.
        QTest::newRow("fault: negative binomial p 1") << "randnegbinomial(4,1,3)"
                                                      << ""
                                                      << "4|4|4"
                                                      << "" << 3;
        QTest::newRow("negative binomial r below 4") << "randnegbinomial(3,0.5,10)"
                                                     << ""
                                                     << "||"
                                                     << "" << 10;
        // With probability 0 a success never comes, so there is no number of trials to return and
        // the rows are blank. With probability 1, in the next case, the first trial succeeds and
        // the result is 1.
        QTest::newRow("geometric p 0") << "randgeometric(0,2)"
                                       << ""
                                       << "|"
                                       << "" << 2;
        QTest::newRow("geometric p 1") << "randgeometric(1,2)"
                                       << ""
                                       << "1|1"
                                       << "" << 2;
        // Half the period is far more than 10000, and the limit has to stop at 0 rather than go
        // negative or overflow.
        QTest::newRow("fault: huge moving average period") << "mpa(A,1000000000000)"
                                                           << "A:1,2"
                                                           << ""
                                                           << "" << 0;
        QTest::newRow("fault: huge rounding digits") << "round(A,1000000000000)"
                                                     << "A:1.5"
                                                     << ""
                                                     << "" << 10000;
        QTest::newRow("fault: huge cycle") << "tsdgen(1000000000000,10,2,0,0,0,0,0,3)"
                                           << ""
                                           << "||"
                                           << "" << 3;
        QTest::newRow("fault: huge second column") << "bidatagen(1000000000000,0,10,1,1,0,0,1,3)"
                                                   << ""
                                                   << "||"
                                                   << "" << 3;
        // The group width does not go below 0.0001 here, however many groups are asked for. The
        // range 0 to 1 would still need more than 10000 groups, so the row limit stays at 10000.
        QTest::newRow("fault: huge group count") << "groupn(A,1000000000000)"
                                                 << "A:0,1"
                                                 << "-0.00005-0.00005|0.00005-0.00015"
                                                 << "1|0" << 10000;
        QTest::newRow("count below 0") << "rand(-5)"
                                       << ""
                                       << ""
                                       << "" << 0;
    }
    void fillsColumns()
    {
        QFETCH(QString, formula);
        QFETCH(QString, document);
        QFETCH(QString, texts);
        QFETCH(QString, companion);
        QFETCH(int, rowLimit);
        auto statData = makeStatDocument(document);
        // A column's kind cannot be written in the document text, so it is set here. The text B:30
        // occurs only in the case with frequencies; a new case containing it would have its column
        // B turned into frequencies as well.
        if (document.contains(QLatin1String("B:30")))
            statData->columns[1].setChosenKind(StatKindFrequency);
        // Without the group kind the ranges in column C would not count as existing groups. The
        // case with no group column has no C in its document and so skips this.
        if (formula.startsWith(QLatin1String("groupe")) && document.contains(QLatin1String("C:")))
            statData->columns[columnC].setChosenKind(StatKindGroup);
        ZrStatEvaluate evaluator;
        runFormulaColumn(evaluator, *statData, columnC, formula,
            statData->columns[columnC].chosenKind == StatKindGroup);
        QCOMPARE(evaluator.rowLimit, rowLimit);
        // One more row than there are bars: "1|3|5|7" is four rows and "|" is two blank ones. An
        // empty text gives 0, which is raised to 1 below so that at least the first row is checked
        // to be blank.
        const int rows = int(texts.count(QLatin1Char('|'))) + (texts.isEmpty() ? 0 : 1);
        QCOMPARE(columnTexts(statData->columns[columnC], std::max(rows, 1)),
            texts.isEmpty() ? QString() : texts);
        // Column D is compared if the case expects something there, or for the table formulas,
        // which write there by design. In the remaining cases an empty companion text means
        // unchecked, not blank.
        if (!companion.isEmpty() || formula.contains(QLatin1String("table")))
            QCOMPARE(columnTexts(statData->columns[columnC + 1], std::max(rows, 1)), companion);
    }

    void randomColumns()
    {
        auto document = makeStatDocument(QString());
        ZrStatEvaluate evaluator;
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("rand(20)"));
        QCOMPARE(evaluator.rowLimit, 20);
        const ZrStatColumn3 &uniform = document->columns[columnC];
        QCOMPARE(uniform.rowCount(), 20);
        // Both ends are excluded, so 0 and 1 themselves must not be drawn.
        for (const ZrStatCell &cell : uniform.cells)
            QVERIFY(cell.value > 0 && cell.value < 1);

        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("randnormal(50,10,5)"));
        QCOMPARE(document->columns[columnC].rowCount(), 5);
        // Normal values are delivered with two decimals: rounding them to hundredths again must
        // change nothing.
        for (const ZrStatCell &cell : document->columns[columnC].cells)
            QCOMPARE(std::round(cell.value * 100) / 100, cell.value);

        // The bounds are given in falling order on purpose; the values must still lie between 1
        // and 10.
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("randbetween(10,1,200)"));
        for (const ZrStatCell &cell : document->columns[columnC].cells)
            QVERIFY(cell.value >= 1 && cell.value <= 10);

        // Bounds beyond the int range are truncated to it.
        runFormulaColumn(
            evaluator, *document, columnC, QStringLiteral("randbetween(5,1000000000000000,50)"));
        for (const ZrStatCell &cell : document->columns[columnC].cells)
            QVERIFY(cell.value >= 5 && cell.value <= 2147483647.0);

        // Two dice with six sides and four unused ones, so the sums run from 2 to 12.
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("diceroll(6,6,0,0,0,0,50)"));
        for (const ZrStatCell &cell : document->columns[columnC].cells)
            QVERIFY(cell.value >= 2 && cell.value <= 12);

        // Planted seeds give the same column again.
        evaluator.randomGenerator().plantSeeds(7);
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("randexponential(2,30)"));
        const QString first = columnTexts(document->columns[columnC], 30);
        // The first run has used up numbers from the generator, so the seed must be planted again
        // directly before the second run to start from the same state.
        evaluator.randomGenerator().plantSeeds(7);
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("randexponential(2,30)"));
        QCOMPARE(columnTexts(document->columns[columnC], 30), first);
    }

    void fibonacciStopsShowingLargeTerms()
    {
        auto document = makeStatDocument(QString());
        ZrStatEvaluate evaluator;
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("fibonacci(1,1,50)"));
        const ZrStatColumn3 &terms = document->columns[columnC];
        // Rows count from 0, so row 43 is the 44th term. The next one, 1134903170, is no longer
        // shown, and the column ends at 44 rows although 50 were requested.
        QCOMPARE(terms.cell(43).value, 701408733.0);
        QVERIFY(terms.cell(44).isEmpty());
        QVERIFY(terms.cell(49).isEmpty());
        QCOMPARE(terms.rowCount(), 44);
    }

    void sortMovesTheTable()
    {
        auto document = makeStatDocument(QStringLiteral("A:3,1,,2 B:c,a,x,b"));
        ZrStatEvaluate evaluator;
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("sort(A)"));
        // Sorting exchanges rows of the existing table instead of filling a new column, so the
        // evaluator must not ask for the target to be cleared beforehand.
        QVERIFY(!evaluator.clearTargetFirst);
        QCOMPARE(evaluator.rowLimit, 4);
        QCOMPARE(columnTexts(document->columns[0], 4), QStringLiteral("1|2|3|"));
        // Column B moves along with A: x belongs to the empty cell and therefore goes last.
        QCOMPARE(columnTexts(document->columns[1], 4), QStringLiteral("a|b|c|x"));

        // Works on the table as the first sort left it. Falling order reverses just the three
        // numbers, so the empty cell and its x remain at the end.
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("sortd(A)"));
        QCOMPARE(columnTexts(document->columns[0], 4), QStringLiteral("3|2|1|"));
        QCOMPARE(columnTexts(document->columns[1], 4), QStringLiteral("c|b|a|x"));
    }

    void sortMatchesTheLiteralRebuild()
    {
        // A fixed seed gives the same 80 tables in each run, so a mismatch can be reproduced.
        QRandomGenerator random(20261217);
        for (int round = 0; round < 80; ++round) {
            const bool descending = round % 2 == 1;
            // Gives 2 to 31 rows. With only five different numbers, most of the larger tables are
            // full of ties.
            const int rows = 2 + int(random.bounded(30));
            QStringList a;
            QStringList b;
            for (int row = 0; row < rows; ++row) {
                const quint32 pick = random.bounded(10);
                // Ties, gaps and masked cells.
                a.append(pick == 0  ? QString()
                        : pick == 1 ? QStringLiteral("!%1").arg(random.bounded(4))
                                    : QString::number(random.bounded(5)));
                // The label names the original row, which makes the order of equal numbers
                // visible. Column A alone would look the same however ties were settled.
                b.append(QStringLiteral("r%1").arg(row));
            }
            const QString columns = QStringLiteral("A:%1 B:%2")
                                        .arg(a.join(QLatin1Char(',')), b.join(QLatin1Char(',')));
            // Two separate documents from one text, because both sorts change the table they work
            // on.
            auto incremental = makeStatDocument(columns);
            auto literal = makeStatDocument(columns);
            ZrStatEvaluate evaluator;
            runFormulaColumn(evaluator, *incremental, columnC,
                descending ? QStringLiteral("sortd(A)") : QStringLiteral("sort(A)"));
            literalSort(*literal, 0, descending);
            // The message carries the input, the direction and both results, since the random
            // table would otherwise be unknown after a mismatch.
            QVERIFY2(documentTexts(*incremental, rows) == documentTexts(*literal, rows),
                qPrintable(columns
                    + (descending ? QStringLiteral(" descending ") : QStringLiteral(" ascending "))
                    + documentTexts(*incremental, rows) + QStringLiteral(" literal ")
                    + documentTexts(*literal, rows)));
        }
    }

    void existingGroupsToTheLeft()
    {
        auto document = makeStatDocument(QStringLiteral("A:5,15,12 B:0-10,10-20"));
        document->columns[1].setChosenKind(StatKindGroup);
        ZrStatEvaluate evaluator;
        // The formula stands in column D, with its groups in B and an empty column between. Here
        // the counts go into the formula column itself and the group column stays untouched; with
        // groups in the formula column they go to its right.
        runFormulaColumn(evaluator, *document, 3, QStringLiteral("groupe(A)"));
        QCOMPARE(columnTexts(document->columns[3], 3), QStringLiteral("1|2|"));
        QCOMPARE(columnTexts(document->columns[1], 3), QStringLiteral("0-10|10-20|"));
    }

    void bivariateData()
    {
        auto document = makeStatDocument(QString());
        ZrStatEvaluate evaluator;
        // Replaces the source of random numbers with a seeded one, which makes the draws
        // repeatable. The evaluator is given its address, so it has to exist as long as formulas
        // are run.
        ZrPortableRandom fixed(3);
        evaluator.setUniformSource(&fixed);
        runFormulaColumn(
            evaluator, *document, columnC, QStringLiteral("bidatagen(1,0,10,1,1,0,0,1,8)"));
        // The first argument, 1, is the zero-based index of the second output column, B. The
        // evaluator reports it so that the caller knows which other column was written.
        QCOMPARE(evaluator.secondOutputColumn, 1);
        QCOMPARE(evaluator.rowLimit, 8);
        for (int row = 0; row < 8; ++row) {
            const double x = document->columns[columnC].cell(row).value;
            QVERIFY(x >= 0 && x <= 11);
            // With no noise the second value is exactly 1 + x, so the pair can be checked although
            // x is random.
            QCOMPARE(document->columns[1].cell(row).value, 1 + x);
        }
        runFormulaColumn(
            evaluator, *document, columnC, QStringLiteral("bidatagen(30,0,10,1,1,0,0,1,8)"));
        // Column 30 is not accepted. The same evaluator is used on purpose: the index 1 from the
        // run before must be replaced by -1, and the earlier values in column C must be gone.
        QCOMPARE(evaluator.secondOutputColumn, -1);
        QVERIFY(document->columns[columnC].cells.isEmpty());
    }

    void seasonalAdjustment()
    {
        // Period 4 pattern +1, -1, +2, -2 on a level of 10.
        auto document = makeStatDocument(QStringLiteral("A:11,9,12,8,11,9,12,8,11,9,12,8"));
        ZrStatEvaluate evaluator;
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("seasonalise(A,4)"));
        // The pattern sums to 0, so any four neighbouring values average 10 and removing the
        // season leaves the level in each row, including the first and last, which have no full
        // window around them.
        QCOMPARE(columnTexts(document->columns[columnC], 12),
            QStringLiteral("10|10|10|10|10|10|10|10|10|10|10|10"));
        // A period of 0 gives no season to work out. The result is an empty column, not the tens
        // left by the run before.
        runFormulaColumn(evaluator, *document, columnC, QStringLiteral("seasonalise(A,0)"));
        QVERIFY(document->columns[columnC].cells.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code is included
// after it, where the class is already known.
ZR_TEST_MAIN(TestZrStatFormulaFunctions)
#include "tst_zrstatformulafunctions.moc"
