/*
 * Checks the undo records of a graph by running them through the graph's own undo list. A record
 * is built and pushed in its own group before the change is made, so it holds the old state, and
 * undo has to keep the state it replaces for the redo. The table-driven test runs several kinds of
 * edit through the same cycle, while the others cover creation and deletion, function flags found
 * by index, and an options edit that leaves some fields alone.
 */
#include "ZrGraphFixture.h"
#include "ZrGraphUndo.h"
#include "ZrTangentLine.h"
#include "ZrTestApp.h"
#include "ZrUndoCreate.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {
/// One recorded edit of a graph: the record is built, then the change made.
struct Edit
{
    // Called before change, while the graph still has the state that undo must restore.
    std::function<ZrUndoRec *(ZrGraphFixture &)> record;
    std::function<void(ZrGraphFixture &)> change;
    /// A text of the state that the edit changes.
    std::function<QString(ZrGraphFixture &)> state;
};

// Looks the line up again at each call, so the edits hold no pointer of their own to it.
ZrTangentLine *firstLine(ZrGraphFixture &f)
{
    return f.graph->tangentLines.line(0);
}

/// Runs the record's group through the graph's own undo and redo.
void record(ZrGraphFixture &f, ZrUndoRec *rec)
{
    // The group is closed before the caller makes its change. That works because the record picks
    // up the new state only when it is undone.
    f.graph->undoList()->beginGroup();
    QVERIFY(f.graph->undoList()->push(rec));
    f.graph->undoList()->endGroup();
}
} // namespace

// QTest needs this to carry an Edit in a data column, and it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Edit)

class TestZrGraphUndo : public QObject
{
    Q_OBJECT

private slots:
    void editsAlternate_data();
    void editsAlternate();
    void creationAndDeletionMove();
    void flagFollowsReplacedVector();
    void flagOutsideTheVector();
    void optionsEditKeepsOverlayLooks();
};

void TestZrGraphUndo::editsAlternate_data()
{
    QTest::addColumn<Edit>("edit");

    QTest::newRow("tangent line") << Edit {
        [](ZrGraphFixture &f) { return new ZrUndoEdit<ZrTangentLine>(firstLine(f)); },
        [](ZrGraphFixture &f) {
            // Changes a text and a number, so the state goes to 31, the text 3 followed by the
            // kind 1.
            firstLine(f)->atText = "3";
            firstLine(f)->kind = 1;
        },
        [](ZrGraphFixture &f) {
            return firstLine(f)->atText + QString::number(firstLine(f)->kind);
        }};
    QTest::newRow("functions") << Edit {[](ZrGraphFixture &f) {
                                            // The record is given the vector and not an element,
                                            // since adding a function may move the elements in
                                            // memory.
                                            return new ZrUndoEdit<std::vector<ZrFunction5>>(
                                                &f.graph->functions);
                                        },
        [](ZrGraphFixture &f) {
            // Changes one function and adds another, so that undo has to restore both the contents
            // and the length.
            f.function(0).options.text = "y=2x";
            f.add("y=3");
        },
        [](ZrGraphFixture &f) {
            QString out;
            for (const ZrFunction5 &function : f.graph->functions)
                out += function.options.text + ";";
            return out;
        }};
    QTest::newRow("graph options") << Edit {
        [](ZrGraphFixture &f) { return new ZrUndoEdit<ZrOptionGraph4>(&f.graph->options); },
        [](ZrGraphFixture &f) {
            // One field of the options and one nested in the plane's axis, to show that the record
            // covers both depths.
            f.graph->options.frAgree = !f.graph->options.frAgree;
            f.graph->options.plane.xAxis.max = "7";
        },
        [](ZrGraphFixture &f) {
            return QString::number(f.graph->options.frAgree) + f.graph->options.plane.xAxis.max;
        }};
    QTest::newRow("function flag") << Edit {
        [](ZrGraphFixture &f) {
            // Names the function by graph, index and member, not by the address of its flag.
            return new ZrUndoFunctionFlag(f.graph.get(), 0, &ZrOptionFunction4::showGuideLines);
        },
        [](ZrGraphFixture &f) { f.function(0).options.showGuideLines = true; },
        [](ZrGraphFixture &f) { return QString::number(f.function(0).options.showGuideLines); }};
}

void TestZrGraphUndo::editsAlternate()
{
    QFETCH(Edit, edit);
    ZrGraphFixture f({"y=x^2"});
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    line->atText = "1";
    f.graph->addTangentLine(line);
    const QString before = edit.state(f);
    record(f, edit.record(f));
    edit.change(f);
    const QString after = edit.state(f);
    // Without a visible change the comparisons below would pass even if undo did nothing.
    QVERIFY(before != after);
    f.graph->undo();
    QCOMPARE(edit.state(f), before);
    f.graph->redo();
    QCOMPARE(edit.state(f), after);
    // A second undo after the redo shows that the two states can be exchanged more than once.
    f.graph->undo();
    QCOMPARE(edit.state(f), before);
    // The graph recalculates after an undo and the line is still drawn.
    QVERIFY(f.graph->needsRecalculation());
    f.draw();
    QVERIFY(firstLine(f)->valid);
}

void TestZrGraphUndo::creationAndDeletionMove()
{
    ZrGraphFixture f({"y=x^2"});
    ZrDerivativeList &lines = f.graph->tangentLines;
    ZrTangentLine *made[3];
    for (ZrTangentLine *&line : made) {
        line = new ZrTangentLine;
        line->functionIndex = 0;
        // The record is made while the line is not yet in the list, and each line gets a group of
        // its own.
        record(f, new ZrUndoCreate<ZrTangentLine, ZrDerivativeList>(&lines, line));
        f.graph->addTangentLine(line);
    }
    // Undoing the last creation keeps the line for redo; the redo appends.
    f.graph->undo();
    QCOMPARE(lines.count(), 2);
    // An undone creation moves the line to the removed list and does not delete it, so that the
    // redo can put back the same object.
    QCOMPARE(lines.removed.size(), 1);
    QCOMPARE(lines.removed[0], made[2]);
    f.graph->redo();
    QCOMPARE(lines.line(2), made[2]);
    // A deleted line undone comes back last.
    made[0]->selected = true;
    // The deletion records into whatever group is open, so the caller has to open one.
    f.graph->undoList()->beginGroup();
    QVERIFY(f.graph->deleteSelectedOverlays());
    f.graph->undoList()->endGroup();
    QCOMPARE(lines.line(0), made[1]);
    f.graph->undo();
    QCOMPARE(lines.count(), 3);
    // The order goes from 0, 1, 2 to 1, 2 and, after the undo, to 1, 2, 0.
    QCOMPARE(lines.line(2), made[0]);
    f.graph->redo();
    QCOMPARE(lines.count(), 2);
}

void TestZrGraphUndo::flagFollowsReplacedVector()
{
    // A flag toggled, the vector replaced by an undone properties edit made
    // before it, then the flag undone: the live function changes, and no
    // freed element is written (ASan).
    ZrGraphFixture f({"y=x", "y=x^2", "y=3"});
    ZrUndoList *undo = f.graph->undoList();
    undo->beginGroup();
    // Holds three functions with y=x^2 at index 1, as they are before the two changes below.
    undo->push(new ZrUndoEdit<std::vector<ZrFunction5>>(&f.graph->functions));
    undo->endGroup();
    f.function(1).options.text = "y=x^3";
    f.add("y=4");
    undo->beginGroup();
    undo->push(new ZrUndoFunctionFlag(f.graph.get(), 1, &ZrOptionFunction4::plotAsPoints));
    undo->endGroup();
    f.function(1).options.plotAsPoints = true;
    f.graph->undo();
    QVERIFY(!f.function(1).options.plotAsPoints);
    f.graph->undo();
    QCOMPARE(f.graph->functions.size(), size_t(3));
    QCOMPARE(f.function(1).options.text, QString("y=x^2"));
    // The first redo replaces the vector and the second sets the flag in it, so the flag's record
    // has to find function 1 afresh.
    f.graph->redo();
    f.graph->redo();
    QCOMPARE(f.function(1).options.text, QString("y=x^3"));
    QVERIFY(f.function(1).options.plotAsPoints);
    QVERIFY(!f.function(0).options.plotAsPoints);
}

void TestZrGraphUndo::flagOutsideTheVector()
{
    ZrGraphFixture f({"y=x", "y=x^2", "y=3"});
    // Index 7 with three functions: undo and redo must leave the graph as it is. The records in
    // this test stay on the stack and are called directly, without the undo list.
    ZrUndoFunctionFlag record(f.graph.get(), 7, &ZrOptionFunction4::visible);
    record.undo();
    record.redo();
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.function(i).options.visible);
    // The function leaves the vector after the record was made.
    ZrUndoFunctionFlag last(f.graph.get(), 2, &ZrOptionFunction4::visible);
    // Index 2 was valid when the record was made, so the range has to be checked at the undo and
    // not only at construction.
    f.graph->functions.pop_back();
    last.undo();
    QCOMPARE(f.graph->functions.size(), size_t(2));
    ZrUndoFunctionFlag orphan(nullptr, 0, &ZrOptionFunction4::visible);
    orphan.undo();
}

void TestZrGraphUndo::optionsEditKeepsOverlayLooks()
{
    ZrGraphFixture f;
    record(f, new ZrUndoEdit<ZrOptionGraph4>(&f.graph->options));
    // Changed after the record was made, just like frSolid below, yet the undo must bring back
    // only frSolid and leave the overlay's style at its new value.
    f.graph->options.derivative.style = ZrOptionDerivative::Secant;
    f.graph->options.frSolid = !f.graph->options.frSolid;
    const bool solid = f.graph->options.frSolid;
    f.graph->undo();
    QCOMPARE(f.graph->options.frSolid, !solid);
    QCOMPARE(f.graph->options.derivative.style, int(ZrOptionDerivative::Secant));
}

ZR_TEST_MAIN(TestZrGraphUndo)
#include "tst_zrgraphundo.moc"
