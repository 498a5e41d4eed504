#include "ZrFunction5.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <memory>

namespace {
/// A function with `pieceCount` pieces x+1, x+2 …; with `runs`, each piece
/// sampled into one run of two samples.
std::unique_ptr<ZrFunction5> makeFunction(int pieceCount, bool runs)
{
    auto function = std::make_unique<ZrFunction5>();
    for (int piece = 0; piece < pieceCount; ++piece) {
        ZrExecArray program;
        function->tokenize(QStringLiteral("X+%1").arg(piece + 1), program);
        ZrFunction5::toPostfix(program, false);
        function->piecePrograms.append(program);
    }
    if (runs) {
        for (int piece = 0; piece < pieceCount; ++piece) {
            function->selectPiece(piece, true);
            ZrSampleList &run = function->startSampleList();
            for (int i = 0; i < 2; ++i) {
                ZrSample sample;
                sample.point = ZrVector(i, piece + 1 + i);
                sample.valid = true;
                run.samples.push_back(sample);
            }
        }
    }
    function->selectPiece(pieceCount > 1 ? 1 : 0, true);
    function->valid = pieceCount > 0;
    function->usesAngleFunctions = true;
    function->usesSgn = true;
    function->usesB = true;
    function->modulusExpanded = true;
    return function;
}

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
        auto assigned = makeFunction(2, true);
        *assigned = *source;
        source.reset();
        for (ZrFunction5 *target : {copied.get(), assigned.get()}) {
            QVERIFY(pointsInto(*target));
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
        QCOMPARE(target->evaluate(1, 0).y, 2.0);
        target->selectPiece(1, true);
        QCOMPARE(target->evaluate(1, 0).y, 3.0);
        QCOMPARE(target->currentSamples, nullptr);
    }

    void selfAssignmentKeepsEverything()
    {
        auto function = makeFunction(3, true);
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
        QCOMPARE(function->piecePrograms.at(1).sampleListIndex, 1);
        QCOMPARE(function->piecePrograms.at(0).sampleListIndex, -1);
    }

    void tagIsNeitherCopiedNorObservable()
    {
        ZrFunction5 function;
        function.setTag(7);
        QCOMPARE(function.options.tag.value, 7);
        const ZrFunction5 copy(function);
        QCOMPARE(copy.options.tag.value, -1);
        QCOMPARE(copy.valid, false);
        QCOMPARE(copy.relation, int(OpEquals));
    }
};

ZR_TEST_MAIN(TestZrFunctionModel)
#include "tst_zrfunctionmodel.moc"
