/*
 * Runs the tree diagram figure without real windows: a scripted opener answers the design and
 * ungroup dialogs, and the tests check the child lines, beeps and undo state that follow. A test
 * fills in the answer, installs the opener through OpenerScope, takes a tree from newTree() and
 * calls postAddDialog() or showProperties() on it. The order matters, since the figure reaches its
 * opener through the installed global and the registry must know the tree tool before a tree can
 * be created. Beeps are counted by a shared fake interaction, which init() resets along with the
 * drawing state.
 */
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrFigTreeDiagram.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTreeDialogOpener.h"
#include "ZrTreeFigures.h"

#include <QApplication>
#include <QTest>

namespace {
/// Answers the dialogs from a script and counts the runs.
class ScriptedTreeOpener : public ZrTreeDialogOpener
{
public:
    // An empty optional plays a design window that was closed. The run is counted before the
    // answer goes back, so rejected designs count as well.
    std::optional<ZrTreeDesign> designTree(ZrFigTreeDiagram *) override
    {
        ++designRuns;
        return design;
    }
    bool askUngroup(ZrFigTreeDiagram *) override { return ungroup; }

    std::optional<ZrTreeDesign> design;
    bool ungroup = false;
    int designRuns = 0;
};

/// Installs the opener for one test.
struct OpenerScope
{
    // The opener is passed as a raw pointer, so it has to outlive the scope. Declared before the
    // scope, as in the tests, it is uninstalled before it is destroyed, even when a failed check
    // returns early.
    explicit OpenerScope(ZrTreeDialogOpener *opener) { ZrTreeDialogOpener::install(opener); }
    ~OpenerScope() { ZrTreeDialogOpener::install(nullptr); }
};

// Needs registerTreeFigures() to have run. The corners are set clockwise from the top left, and
// recompute() comes after all four so that it works on the finished frame.
ZrFigTreeDiagram *newTree()
{
    auto *tree = dynamic_cast<ZrFigTreeDiagram *>(gFigureRegistry.create(ToolTreeDiagram, 0));
    // A frame twice as wide as high: per mille x 1000 is page x 2000.
    const ZrVector corners[] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
    for (int i = 0; i < 4; ++i)
        tree->points.editPoint(i)->position = corners[i];
    tree->recompute();
    return tree;
}

ZrTreeDesign design(const QString &description)
{
    ZrTreeDesign result;
    result.description = description;
    // Counted in tenths: 3 becomes a space of 0.3 on the figure.
    result.spaceValue = 3;
    result.startArrow = 4;
    result.startArrowSize = 12;
    result.midArrow = 5;
    result.midArrowSize = 300; // more than a line's size field holds
    result.endArrow = 2;
    result.endArrowSize = 14;
    result.branchProbabilities = true;
    result.vertexProbabilities = true;
    result.fractions = true;
    result.font = QFont(QStringLiteral("Serif"), 17);
    result.color = Qt::darkGreen;
    return result;
}

// Gives null for an index past the end or a child that is not a line, so check the result before
// use.
ZrFigLine *child(ZrFigTreeDiagram *tree, int index)
{
    return dynamic_cast<ZrFigLine *>(tree->children.value(index));
}
} // namespace

/// The tree diagram figure: designing through its opener, the lines it
/// builds, the line bound and its properties command.
class TestZrFigTreeDiagram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTreeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Relies on no opener being installed, which holds because OpenerScope puts null back after
    // the other tests. The two refused calls together make one beep.
    void withoutAnOpenerTheToolCreatesNothing()
    {
        ZrFigTreeDiagram *tree = newTree();
        QCOMPARE(tree->typeCode, int(ToolTreeDiagram));
        QVERIFY(!tree->postAddDialog(QPoint()));
        QVERIFY(tree->children.isEmpty());
        QCOMPARE(tree->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    }

    void anAcceptedDesignBuildsItsLines()
    {
        // Set before the design runs, because the branch lines take their pen colour from here;
        // the design's own colour goes to the branch labels.
        gCurrentLineColor = Qt::blue;
        ScriptedTreeOpener opener;
        opener.design = design(QStringLiteral("2,3,3"));
        OpenerScope scope(&opener);
        ZrFigTreeDiagram *tree = newTree();
        QVERIFY(tree->postAddDialog(QPoint()));
        QCOMPARE(tree->space, 0.3);
        // Two lines per branch, the branch itself and its vertex line: 2 x (2 + 6 + 18) = 52.
        QCOMPARE(tree->children.size(), 52);

        // Level 1's first branch and its vertex line.
        ZrFigLine *branch = child(tree, 36);
        // The deepest level comes first. Its 18 branches fill indexes 0 to 35, so level 1 starts
        // at 36, with the vertex line right after its branch.
        ZrFigLine *vertex = child(tree, 37);
        QVERIFY(branch && vertex);
        for (ZrFigLine *line : {branch, vertex}) {
            QCOMPARE(line->typeCode, int(ToolLine));
            QCOMPARE(line->groupDepth, quint8(1));
            QCOMPARE(line->lineData()->font, QFont(QStringLiteral("Serif"), 17));
            QCOMPARE(line->lineData()->textVertical, 0.0);
            QVERIFY(line->lineData()->clearBackground);
            QCOMPARE(line->lineData()->textMode, 2);
        }
        const ZrEditDataLine *data = branch->lineData();
        // Level 1 splits three ways, hence 1/3. The vertex label below multiplies along the path
        // instead: 1/2 x 1/3 = 1/6.
        QCOMPARE(data->labelText, QStringLiteral("1/3"));
        QCOMPARE(data->startArrow, 4);
        QCOMPARE(data->midArrow, 5);
        QCOMPARE(data->stopArrow, 2);
        QCOMPARE(int(data->startSize), 12);
        // The 300 is capped at 255; cut down to a byte it would have become 44.
        QCOMPARE(int(data->midSize), 255);
        QCOMPARE(int(data->stopSize), 14);
        QCOMPARE(data->fontColor, QColor(Qt::darkGreen));
        QCOMPARE(data->textHorizontal, 0.75);
        QCOMPARE(data->pen.pen.color(), QColor(Qt::blue));

        // The vertex line serves to carry its label: the pen is fully transparent, there is no end
        // arrow, and the text sits at the middle.
        const ZrEditDataLine *hidden = vertex->lineData();
        QCOMPARE(hidden->labelText, QStringLiteral("1/6"));
        QCOMPARE(hidden->pen.pen.color().alpha(), 0);
        QCOMPARE(hidden->textHorizontal, 0.5);
        QCOMPARE(hidden->stopArrow, 0);
        QVERIFY(hidden->fontColor != QColor(Qt::darkGreen));

        // The lines follow the tree's frame: level 1 starts at per mille
        // 333 of a frame 2000 wide.
        QCOMPARE(branch->points.mappedPoint(0).x, 666.0);
        // The branch leaves the upper of level 0's two vertices, at the middle of 0..500 per
        // mille. The frame is 1000 high, so 250 stays 250.
        QCOMPARE(branch->points.mappedPoint(0).y, 250.0);
    }

    /// A closed design window cancels the creation; a second accepted
    /// design appends.
    void aRejectedDesignCancelsAndASecondRunAppends()
    {
        ScriptedTreeOpener opener;
        OpenerScope scope(&opener);
        ZrFigTreeDiagram *tree = newTree();
        QVERIFY(!tree->postAddDialog(QPoint()));
        QVERIFY(tree->children.isEmpty());

        opener.design = design(QStringLiteral("3"));
        QVERIFY(tree->postAddDialog(QPoint()));
        QCOMPARE(tree->children.size(), 6);
        // A later rejection leaves the existing lines alone: still 6, and the next design adds 2 x
        // 2 to make 10.
        opener.design.reset();
        QVERIFY(!tree->postAddDialog(QPoint()));
        QCOMPARE(tree->children.size(), 6);
        opener.design = design(QStringLiteral("2"));
        QVERIFY(tree->postAddDialog(QPoint()));
        QCOMPARE(tree->children.size(), 10);
        // Two accepted and two rejected runs. Closing the window is a normal answer, so it makes
        // no beep.
        QCOMPARE(opener.designRuns, 4);
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    }

    void aDesignPastTheLineBoundBuildsNothingAndBeeps_data()
    {
        QTest::addColumn<QString>("description");
        // 2 x (101 + 9999) = 20200 lines, just over the bound of 20000.
        QTest::newRow("just past") << "101,99";
        QTest::newRow("six levels of 9") << "9,9,9,9,9,9";
        // This is 2^32 + 2; wrapped to 32 bits it would pass as 2 and build 4 lines.
        QTest::newRow("beyond 32 bits") << "4294967298";
    }

    void aDesignPastTheLineBoundBuildsNothingAndBeeps()
    {
        QFETCH(QString, description);
        ScriptedTreeOpener opener;
        opener.design = design(description);
        OpenerScope scope(&opener);
        ZrFigTreeDiagram *tree = newTree();
        // Taken after newTree(), so the tree itself is already counted and a higher number
        // afterwards would mean leftover lines.
        const int registered = gFigureRegistry.size();
        QVERIFY(!tree->postAddDialog(QPoint()));
        QVERIFY(tree->children.isEmpty());
        QCOMPARE(gFigureRegistry.size(), registered);
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    }

    // The scripted answer starts as no, which gives 0 without a beep. A yes is passed on as
    // ungroupAnswer for the caller to act on.
    void propertiesAskWhetherToUngroup()
    {
        ScriptedTreeOpener opener;
        OpenerScope scope(&opener);
        ZrFigTreeDiagram *tree = newTree();
        QCOMPARE(tree->showProperties(nullptr, QPoint(), QPoint()), 0);
        opener.ungroup = true;
        QCOMPARE(
            tree->showProperties(nullptr, QPoint(), QPoint()), ZrFigTreeDiagram::ungroupAnswer);
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    }

    void theSnapshotCopiesTheBaseStateOnly()
    {
        ScriptedTreeOpener opener;
        opener.design = design(QStringLiteral("2"));
        OpenerScope scope(&opener);
        ZrFigTreeDiagram *tree = newTree();
        QVERIFY(tree->postAddDialog(QPoint()));
        // Taken before the move, so undo brings corner 0 back from x = 10 to 0. The 2 x 2 child
        // lines stay in place through the undo.
        std::unique_ptr<ZrUndoRec> snapshot = tree->newUndoEdit();
        QVERIFY(tree->translate(ZrVector(10, 0)));
        snapshot->undo();
        QCOMPARE(tree->points.at(0)->position.x, 0.0);
        QCOMPARE(tree->children.size(), 4);
    }
};

ZR_TEST_MAIN(TestZrFigTreeDiagram)
#include "tst_zrfigtreediagram.moc"
