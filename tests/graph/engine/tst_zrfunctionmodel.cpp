/*
 * Tests that a ZrFunction5 keeps its pointers and defaults consistent. currentProgram and
 * currentSamples point into the function's own piecePrograms and sampleLists, so copying,
 * assigning or selecting a piece has to set them anew. The first tests build functions by hand
 * with makeFunction and destroy the source before looking at the copy. The later ones compile
 * texts on a plane and check the table and trace defaults, which depend on the kind of function,
 * the axis settings and, for plotted points, on whether samples exist.
 */
#include "ZrEnginePlane.h"
#include "ZrFunction5.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>
#include <limits>
#include <memory>

namespace {
/// A function with `pieceCount` pieces x+1, x+2 …; with `runs`, each piece
/// sampled into one run of two samples.
std::unique_ptr<ZrFunction5> makeFunction(int pieceCount, bool runs)
{
    auto function = std::make_unique<ZrFunction5>();
    for (int piece = 0; piece < pieceCount; ++piece) {
        ZrExecArray program;
        // Piece 0 computes x+1, piece 1 x+2 and so on, so one evaluation tells which piece is
        // current. The tokens have to be put into postfix order before they can be evaluated.
        function->tokenize(QStringLiteral("X+%1").arg(piece + 1), program);
        ZrFunction5::toPostfix(program, false);
        function->piecePrograms.append(program);
    }
    // Runs are added after all pieces exist, because selectPiece keeps a pointer into
    // piecePrograms that a later append could leave dangling.
    if (runs) {
        for (int piece = 0; piece < pieceCount; ++piece) {
            function->selectPiece(piece, true);
            ZrSampleList &run = function->startSampleList();
            for (int i = 0; i < 2; ++i) {
                ZrSample sample;
                // Lies on the piece's own line x + piece + 1: the second sample of piece 0 is (1,
                // 2), that of piece 1 is (1, 3).
                sample.point = ZrVector(i, piece + 1 + i);
                sample.valid = true;
                run.samples.push_back(sample);
            }
        }
    }
    // Leaves piece 1 current where there is one, so that a copy going back to piece 0 can be told
    // from one that keeps the selection.
    function->selectPiece(pieceCount > 1 ? 1 : 0, true);
    function->valid = pieceCount > 0;
    // These flags are set so that copies() can see them carried over to the target.
    function->usesAngleFunctions = true;
    function->usesSgn = true;
    function->usesB = true;
    function->modulusExpanded = true;
    return function;
}

// A null pointer passes, since it leads nowhere. Other pointers must lie in the half-open range of
// the function's own elements, so one just past the end is rejected.
bool pointsInto(const ZrFunction5 &function)
{
    const bool programOwn = !function.currentProgram
        || (function.currentProgram >= function.piecePrograms.constData()
            && function.currentProgram
                < function.piecePrograms.constData() + function.piecePrograms.size());
    const bool samplesOwn = !function.currentSamples
        || (function.currentSamples >= function.sampleLists.data()
            && function.currentSamples < function.sampleLists.data() + function.sampleLists.size());
    return programOwn && samplesOwn;
}
} // namespace

/// Copy, assignment and piece selection of a function: every pointer leads
/// into the function's own containers.
class TestZrFunctionModel : public QObject
{
    Q_OBJECT

private slots:
    void copies_data()
    {
        QTest::addColumn<int>("pieceCount");
        QTest::addColumn<bool>("runs");
        QTest::newRow("three sampled pieces") << 3 << true;
        QTest::newRow("three unsampled pieces") << 3 << false;
        QTest::newRow("no pieces") << 0 << false;
    }
    void copies()
    {
        QFETCH(int, pieceCount);
        QFETCH(bool, runs);
        auto source = makeFunction(pieceCount, runs);
        auto copied = std::make_unique<ZrFunction5>(*source);
        // The target of the assignment starts with two sampled pieces of its own, so old pointers
        // and runs have to be replaced and not merely filled in.
        auto assigned = makeFunction(2, true);
        *assigned = *source;
        // The source is destroyed before the checks, so the targets have to manage with their own
        // storage.
        source.reset();
        for (ZrFunction5 *target : {copied.get(), assigned.get()}) {
            QVERIFY(pointsInto(*target));
            // The source had piece 1 selected where it had several; copies start at the first
            // piece. The evaluation below confirms it: x+1 at 2 is 3, where piece 1 would give 4.
            QCOMPARE(target->currentPiece, 0);
            QCOMPARE(target->piecePrograms.size(), pieceCount);
            QCOMPARE(target->currentProgram != nullptr, pieceCount > 0);
            QCOMPARE(target->currentSamples != nullptr, runs);
            QVERIFY(target->usesAngleFunctions && target->usesSgn && target->usesB
                && target->modulusExpanded);
            QCOMPARE(target->valid, pieceCount > 0);
            if (pieceCount > 0)
                QCOMPARE(target->evaluate(2, 0).y, 3.0);
            if (runs) {
                // Second sample of the first run, 1 + 1 = 2; the run of piece 1 would give 3 here.
                QCOMPARE(target->currentSamples->samples.at(1).point.y, 2.0);
                QCOMPARE(target->sampleLists.size(), std::size_t(pieceCount));
            }
        }
    }

    // A sampled target assigned an unsampled source used to keep its
    // pointer into its own replaced runs.
    void assignUnsampledOverSampled()
    {
        auto target = makeFunction(3, true);
        QVERIFY(target->currentSamples);
        auto source = makeFunction(2, false);
        target->assign(*source);
        source.reset();
        QVERIFY(target->sampleLists.empty());
        QCOMPARE(target->currentSamples, nullptr);
        // The first piece gives 1 + 1 = 2. After selecting piece 1 the result is 3, and asking for
        // samples still yields none, as the source had no runs.
        QCOMPARE(target->evaluate(1, 0).y, 2.0);
        target->selectPiece(1, true);
        QCOMPARE(target->evaluate(1, 0).y, 3.0);
        QCOMPARE(target->currentSamples, nullptr);
    }

    void selfAssignmentKeepsEverything()
    {
        auto function = makeFunction(3, true);
        // An assignment that emptied its containers before reading the source would lose all
        // pieces and runs here.
        ZrFunction5 &same = *function;
        *function = same;
        QCOMPARE(function->piecePrograms.size(), 3);
        QCOMPARE(function->sampleLists.size(), std::size_t(3));
        QVERIFY(pointsInto(*function));
    }

    void selectPiece_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withSamples");
        QTest::addColumn<bool>("hasProgram");
        QTest::addColumn<int>("samplesOfPiece");
        // In the last column -2 means that no samples are expected. makeFunction leaves piece 1
        // current, so the rows that keep the samples expect those of piece 1 even when the program
        // changes.
        QTest::newRow("none, with samples") << -1 << true << false << -2;
        QTest::newRow("past the end, with samples") << 3 << true << false << -2;
        QTest::newRow("none, samples kept") << -1 << false << false << 1;
        QTest::newRow("last, with samples") << 2 << true << true << 2;
        QTest::newRow("first, samples kept") << 0 << false << true << 1;
    }
    void selectPiece()
    {
        QFETCH(int, index);
        QFETCH(bool, withSamples);
        QFETCH(bool, hasProgram);
        QFETCH(int, samplesOfPiece);
        auto function = makeFunction(3, true);
        QCOMPARE(function->currentSamples, &function->sampleLists.at(1));
        function->selectPiece(index, withSamples);
        // The index is stored as given, even -1 or 3 with three pieces, so currentProgram and not
        // currentPiece tells whether a piece is selected.
        QCOMPARE(function->currentPiece, index);
        QCOMPARE(function->currentProgram != nullptr, hasProgram);
        if (hasProgram)
            QCOMPARE(function->currentProgram, &function->piecePrograms.at(index));
        if (samplesOfPiece < 0)
            QCOMPARE(function->currentSamples, nullptr);
        else
            QCOMPARE(
                function->currentSamples, &function->sampleLists.at(std::size_t(samplesOfPiece)));
    }

    void startSampleListRecordsTheRun()
    {
        auto function = makeFunction(2, false);
        function->selectPiece(1, true);
        function->startSampleList();
        ZrSampleList &second = function->startSampleList();
        QCOMPARE(second.piece, 1);
        QCOMPARE(second.endArrows, 1);
        QCOMPARE(function->currentSamples, &function->sampleLists.at(1));
        // Piece 1 was given two runs, and its index names the later one. Piece 0 has none and
        // stays at -1.
        QCOMPARE(function->piecePrograms.at(1).sampleListIndex, 1);
        QCOMPARE(function->piecePrograms.at(0).sampleListIndex, -1);
    }

    void tagIsNeitherCopiedNorObservable()
    {
        ZrFunction5 function;
        function.setTag(7);
        QCOMPARE(function.options.tag.value, 7);
        const ZrFunction5 copy(function);
        // The tag lives inside options but is left out when they are copied: the source holds 7
        // and the copy shows -1.
        QCOMPARE(copy.options.tag.value, -1);
        QCOMPARE(copy.valid, false);
        QCOMPARE(copy.relation, int(OpEquals));
    }

    void tableAndTraceDefaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stepText");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("step");
        // The range -10 to 10 in steps of 1 gives 20 steps and 21 rows, both ends included. The
        // inverse function takes the y range, -8 to 8, and so gets 17.
        QTest::newRow("y of x") << "y=x^2"
                                << "1"
                                << "-10" << 21 << 0.0;
        QTest::newRow("x of y") << "x=y^2"
                                << "1"
                                << "-8" << 17 << 0.0;
        // Steps of pi/6 from 0 reach a full turn after 12, which makes 13 rows.
        QTest::newRow("polar") << "r=2\u03B8"
                               << "pi/6"
                               << "0" << 13 << 0.087266462;
        QTest::newRow("polar inverse") << "\u03B8=r"
                                       << "1"
                                       << "0" << 13 << 0.1;
        // The range in the text takes the place of the axis range: 10 / 0.5 + 1 = 21 rows.
        QTest::newRow("parametric") << "x=t;y=t^2;[0,10]"
                                    << "0.5"
                                    << "0" << 21 << 0.1;
        QTest::newRow("slope field") << "y'=x"
                                     << "0"
                                     << "0" << 13 << 0.0;
    }
    void tableAndTraceDefaults()
    {
        QFETCH(QString, text);
        QFETCH(double, step);
        ZrEnginePlane grid(
            QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-8"), QStringLiteral("8"));
        ZrFunction5 function;
        grid.compiled(function, text);
        QTEST(function.defaultStepText(), "stepText");
        QTEST(function.defaultStartText(), "startText");
        QTEST(function.defaultRowCount(), "rows");
        // The tolerance is tight enough to pin the digits of the polar step: pi/36 = 0.0872664626
        // would miss 0.087266462 by about 6e-10.
        QVERIFY(std::fabs(function.defaultStep() - step) < 1e-12);
    }

    void plottedPointDefaults()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.plotAsPoints = true;
        function.options.pointStepText = QStringLiteral("0.5");
        grid.compiled(function, QStringLiteral("y=x;[-2,3]"));
        // No run yet.
        QCOMPARE(function.defaultRowCount(), 13);
        QCOMPARE(function.defaultStartText(), QStringLiteral("0"));
        function.recalculate();
        QCOMPARE(function.defaultStepText(), QStringLiteral("0.5"));
        QCOMPARE(function.defaultStartText(), QStringLiteral("-2"));
        // The range from -2 to 3 in steps of 0.5 gives 5 / 0.5 = 10, without the extra row for the
        // end that the axis ranges get.
        QCOMPARE(function.defaultRowCount(), 10);
        QCOMPARE(function.currentSamples, &function.sampleLists.front());
    }

    // A step of 0 or one too small for an int count never overflows.
    void rowCountOfHostileSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("rows");
        QTest::newRow("zero") << "0" << 13;
        QTest::newRow("unreadable") << "abc" << 13;
        // With a step of 1e-13, a range wider than about 0.0002 already exceeds the largest int.
        // The count has to be limited before the conversion, because converting a double that does
        // not fit into an int is undefined.
        QTest::newRow("tiny") << "0.0000000000001" << std::numeric_limits<int>::max();
    }
    void rowCountOfHostileSteps()
    {
        QFETCH(QString, step);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x"));
        // The step is changed after compiling and without a recalculation, so the row count has to
        // read the plane's option at the time of the call.
        grid.plane.options.xAxis.major = step;
        QTEST(function.defaultRowCount(), "rows");
    }
};

ZR_TEST_MAIN(TestZrFunctionModel)
#include "tst_zrfunctionmodel.moc"
