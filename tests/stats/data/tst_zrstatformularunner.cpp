/*
 * Runs the formula runner against a table and checks which rows it evaluates, what it stores and
 * when it declines to run. The cases built on RunnerFixture use a fake evaluator that logs each
 * evaluation, so they can compare the log with the cells left in the document. The cases about
 * counts and whole-column formulas call the runner's static functions, which take a formula's text
 * and need no runner. The last case sets no fake, so a series formula goes through the runner's
 * own evaluation into the cells.
 */
#include "ZrFakeFormulaEvaluator.h"
#include "ZrLocaleScope.h"
#include "ZrStatFormulaRunner.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <vector>

namespace {
// Column 0 starts with 50 rows, 1000 to 1049. Values that high differ from what the test formulas
// store, so a case can tell a cleared, kept or untouched cell from a new one.
struct RunnerFixture
{
    RunnerFixture()
    {
        auto owned = std::make_unique<ZrFakeFormulaEvaluator>();
        // Taken before the move, because owned is null afterwards. The pointer does not own the
        // evaluator and is good only while the runner holds it.
        fake = owned.get();
        runner.setEvaluator(std::move(owned));
        for (int row = 0; row < 50; ++row)
            document.columns[0].setValue(row, 1000 + row);
    }
    ZrStatData3 document;
    ZrStatFormulaRunner runner;
    ZrFakeFormulaEvaluator *fake = nullptr;
};
} // namespace

class TestZrStatFormulaRunner : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each of its data rows, so no
    // case starts with settings left by another.
    void init() { ZrTestApp::clearSettings(); }

    void columnRunFollowsTheCallingOrder()
    {
        RunnerFixture f;
        const auto run = f.runner.runColumn(
            f.document, 0, QStringLiteral("fill(20,5)"), ZrStatFormulaRunner::RetryUnstored);
        QVERIFY(run.ran);
        QVERIFY(run.cleared);
        QCOMPARE(run.rowLimit, 20);
        // Row 0 is expected twice: once ahead of the pass, then again as the first of rows 0 to
        // 19. The log therefore has 21 entries for a limit of 20.
        QList<int> expected {0};
        for (int row = 0; row < 20; ++row)
            expected << row;
        QCOMPARE(f.fake->order, expected);
        // The 50 old values are gone, not left past the new row count.
        QCOMPARE(f.document.columns[0].rowCount(), 20);
        // fill(20,5) gives 5 + row, so row 19, the last one, holds 24.
        QCOMPARE(f.document.columns[0].cell(19).value, 24.0);
    }

    // The counterpart of the cleared run: keep(3,1) writes 1 + row into rows 0 to 2, and row 3
    // still holds its old 1003. The row count stays 50 because nothing was removed.
    void keptColumnKeepsRowsPastTheLimit()
    {
        RunnerFixture f;
        f.runner.runColumn(
            f.document, 0, QStringLiteral("keep(3,1)"), ZrStatFormulaRunner::StoreCounted);
        QCOMPARE(f.document.columns[0].cell(2).value, 3.0);
        QCOMPARE(f.document.columns[0].cell(3).value, 1003.0);
        QCOMPARE(f.document.columns[0].rowCount(), 50);
    }

    void storeRules_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("evaluationsOfRowOne");
        QTest::addColumn<int>("rowCount");
        // A row whose result is never stored is evaluated again until the bound of 10 is reached,
        // after which the run moves on and the column ends empty.
        QTest::newRow("unstored retried up to the bound")
            << "skip(3)" << int(ZrStatFormulaRunner::RetryUnstored) << 10 << 0;
        QTest::newRow("unstored once when counted")
            << "skip(3)" << int(ZrStatFormulaRunner::StoreCounted) << 1 << 0;
        // With RetryUnstored a result of frequency 0 counts as stored, so one evaluation per row
        // is enough and three rows remain. StoreCounted drops the same results, which leaves no
        // rows.
        QTest::newRow("frequency 0 stored")
            << "uncounted(3)" << int(ZrStatFormulaRunner::RetryUnstored) << 1 << 3;
        QTest::newRow("frequency 0 not counted")
            << "uncounted(3)" << int(ZrStatFormulaRunner::StoreCounted) << 1 << 0;
        QTest::newRow("limit past the grid")
            << "fill(20000,0)" << int(ZrStatFormulaRunner::StoreCounted) << 1 << 10000;
    }
    void storeRules()
    {
        QFETCH(QString, formula);
        QFETCH(int, rule);
        RunnerFixture f;
        f.runner.runColumn(
            f.document, 0, formula, static_cast<ZrStatFormulaRunner::StoreRule>(rule));
        // Row 1 is looked at rather than row 0, which gets an extra evaluation ahead of the pass
        // and would blur the count. value(1) yields 0 if the row was never evaluated.
        QTEST(f.fake->evaluations.value(1), "evaluationsOfRowOne");
        QTEST(f.document.columns[0].rowCount(), "rowCount");
    }

    void nothingRunsWithoutCode_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("column");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no code") << "foo(A)" << 0;
        QTest::newRow("no column") << "fill(3,1)" << -1;
        // Index 26 is past the columns a formula can fill, so it is turned down just as -1 is.
        QTest::newRow("row-number column") << "fill(3,1)" << 26;
    }
    void nothingRunsWithoutCode()
    {
        QFETCH(QString, formula);
        QFETCH(int, column);
        RunnerFixture f;
        QVERIFY(!f.runner.runColumn(f.document, column, formula, ZrStatFormulaRunner::RetryUnstored)
                     .ran);
        // Both entry points must decline before touching anything: the old 50 rows stay and the
        // fake's log is empty, so not even the evaluation ahead of a pass took place.
        QVERIFY(!f.runner.runRows(f.document, column, formula, 0, 5));
        QCOMPARE(f.document.columns[0].rowCount(), 50);
        QVERIFY(f.fake->order.isEmpty());
    }

    void rowRunsStayInTheGrid()
    {
        RunnerFixture f;
        // The last row is inclusive and both ends are clipped: -3..3 becomes 0..3, and 9997..10003
        // becomes 9997..9999. Unlike a column run, a row run has no extra evaluation of row 0.
        QVERIFY(f.runner.runRows(f.document, 0, QStringLiteral("keep(5,0)"), -3, 3));
        QCOMPARE(f.fake->order, QList<int>({0, 1, 2, 3}));
        f.fake->order.clear();
        QVERIFY(f.runner.runRows(f.document, 0, QStringLiteral("keep(5,0)"), 9997, 10003));
        QCOMPARE(f.fake->order, QList<int>({9997, 9998, 9999}));
    }

    void wholeColumnFormulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("whole");
        QTest::newRow("arithmetic") << "2*A+B" << false;
        QTest::newRow("round") << "round(A,2)" << false;
        QTest::newRow("random") << "rand(20)" << false;
        QTest::newRow("random normal") << "RANDNORMAL(50,10,50)" << false;
        QTest::newRow("sort") << "sort(A)" << true;
        // The function must be recognised behind an opening bracket, as here, and behind a leading
        // factor, as in 2inc(1,2,4) below.
        QTest::newRow("quick group") << "(group(B))" << true;
        QTest::newRow("groupn") << "groupn(B,5)" << true;
        QTest::newRow("zscore") << "zscore(A)" << true;
        QTest::newRow("moving average") << "MPA(A,4)" << true;
        QTest::newRow("sequence") << "2inc(1,2,4)" << true;
        QTest::newRow("fit") << "predicty(@,B)" << true;
    }
    void wholeColumnFormulas()
    {
        QFETCH(QString, formula);
        QTEST(ZrStatFormulaRunner::readsWholeColumn(formula), "whole");
    }

    /// The rows a count asks for, as the table would run row 0 of the
    /// formula, and the refusal of more than the table's 10000 rows.
    void rowsAskedByACount_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("rows");
        QTest::newRow("a series past the table") << "inc(1,1,20000)" << 20000.0;
        QTest::newRow("a draw") << "randnormal(50,10,100000)" << 100000.0;
        // A count may be an expression. It is worked out for row 0, where A is 1000, so A*20 asks
        // for 20000 rows.
        QTest::newRow("a count read from the table") << "inc(1,1,A*20)" << 20000.0;
        QTest::newRow("a generator writing a second column")
            << "bidatagen(1,0,10,1,1,0.1,0,0.9,10001)" << 10001.0;
        QTest::newRow("the whole table") << "rand(10000)" << 10000.0;
        QTest::newRow("a fraction past the last row, truncated")
            << "fibonacci(1,1,10000.9)" << 10000.0;
        QTest::newRow("an empty cell is no count") << "rand(C)" << 0.0;
        QTest::newRow("a negative count") << "rand(-5)" << 0.0;
        QTest::newRow("no count") << "sort(A)" << 0.0;
        QTest::newRow("no function") << "2*A" << 0.0;
    }
    void rowsAskedByACount()
    {
        QFETCH(QString, formula);
        QFETCH(double, rows);
        // Pins the locale so that counts such as 10000.9 are read with a decimal point on every
        // machine.
        ZrLocaleScope locale("C");
        RunnerFixture f;
        // A holds 1000, 1001, ... 1049.
        QCOMPARE(ZrStatFormulaRunner::rowsAsked(f.document, 3, formula), rows);
        // The document is as it was: nothing ran into it.
        QCOMPARE(f.document.columns[0].rowCount(), 50);
        for (int row = 0; row < 50; ++row)
            QCOMPARE(f.document.columns[0].cell(row).value, 1000.0 + row);
        QCOMPARE(f.document.columns[1].rowCount(), 0);
        QCOMPARE(f.document.columns[3].rowCount(), 0);
        // Working out the count must not go through the runner's evaluator either, so the fake's
        // log stays empty.
        QCOMPARE(f.fake->order, QList<int>());
        const QString refusal = ZrStatFormulaRunner::refusalOfRows(rows);
        if (rows > 10000)
            QCOMPARE(refusal,
                QStringLiteral("The table holds 10000 rows: %1 values would not fit. Ask for at "
                               "most 10000.")
                    .arg(qint64(rows)));
        else
            QVERIFY(refusal.isEmpty());
    }

    /// Counts k/4 of a family near 0 and near the table's rows, in a draw
    /// and in a series: a count is cut toward 0 to a whole number as the
    /// table runs it (the cut computed here in integers), and refused
    /// exactly when the cut leaves less than one row or more than 10000.
    void countsAreJudgedOnceCut()
    {
        ZrLocaleScope locale("C");
        ZrStatData3 document;
        document.columns[0].setValue(0, 7);
        std::vector<int> quarters;
        for (int k = -12; k <= 12; ++k)
            quarters.push_back(k);
        // The two ranges straddle the limits in quarter steps, -3 to 3 and 9998 to 10002. For
        // example 0.75 is cut to 0 and refused, 1.00 runs, 10000.75 is cut to 10000 and runs, and
        // 10001.00 is refused.
        for (int k = 4 * 9998; k <= 4 * 10002; ++k)
            quarters.push_back(k);
        for (const int k : quarters) {
            const int rows = k / 4; // toward 0
            const bool runs = rows >= 1 && rows <= 10000;
            const QString count = QString::number(k / 4.0, 'f', 2);
            // The third formula reads its count through the table. A is 7 in row 0, so count*A/7
            // gives the count back exactly, and all three formulas must be judged alike.
            for (const QString &formula :
                {QStringLiteral("rand(%1)").arg(count), QStringLiteral("inc(1,1,%1)").arg(count),
                    QStringLiteral("randbetween(1,6,%1*A/7)").arg(count)}) {
                const QString refusal = ZrStatFormulaRunner::refusalOfCount(document, 3, formula);
                QVERIFY2(refusal.isEmpty() == runs,
                    qPrintable(formula + QStringLiteral(": ") + refusal));
                if (runs)
                    QVERIFY2(ZrStatFormulaRunner::rowsAsked(document, 3, formula) == rows,
                        qPrintable(formula));
                else if (rows > 10000)
                    QCOMPARE(refusal, ZrStatFormulaRunner::refusalOfRows(rows));
                else
                    QVERIFY2(refusal.startsWith(formula + QStringLiteral(" asks for ")),
                        qPrintable(refusal));
            }
        }
        // Formulas that take no count are not judged.
        for (const char *formula : {"sort(A)", "2*A", "zscore(A)"})
            QVERIFY(ZrStatFormulaRunner::refusalOfCount(document, 3, QString::fromLatin1(formula))
                        .isEmpty());
    }

    /// A run holds the rows to the table, as a formula column read from a
    /// document or run again after an edit does.
    void aRunHoldsTheRowsToTheTable()
    {
        ZrStatData3 document;
        ZrStatFormulaRunner runner;
        const auto run = runner.runColumn(
            document, 0, QStringLiteral("inc(1,1,20000)"), ZrStatFormulaRunner::RetryUnstored);
        // The series asks for 20000 rows but the limit is cut to the table's 10000. Row 9999 then
        // holds 1 + 9999 = 10000, so the values are those of the longer series, simply ended
        // early.
        QCOMPARE(run.rowLimit, 10000);
        QCOMPARE(document.columns[0].rowCount(), 10000);
        QCOMPARE(document.columns[0].cell(9999).value, 10000.0);
    }
};

// The test class with Q_OBJECT is defined in this source file rather than a header, so the moc
// output has to be included here, after the class is complete.
ZR_TEST_MAIN(TestZrStatFormulaRunner)
#include "tst_zrstatformularunner.moc"
