/*
 * Makes a long random session on one page, undoes it to the start, redoes it to the end and
 * compares snapshots. A snapshot is a hash keyed by figure pointer, so undo and redo must bring
 * back the very same objects and not just equal ones. The comparison returns text, which lets a
 * failure name the figure and point that differ. The undo list is cleared before the first
 * snapshot, so that undoing everything ends there.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrRandomPageEdits.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QHash>
#include <QTest>

#include <cmath>

namespace {
constexpr int commandCount = 1000;
constexpr int startingFigures = 20;
// Per coordinate, for the rounding that moving or turning a figure and reversing it may leave.
constexpr double positionTolerance = 1e-6;

/// What one figure is, for comparing before and after: every control
/// point's position and attachment, the counts and the group state.
struct FigureState
{
    int typeCode = 0;
    int pointCount = 0;
    int groupDepth = 0;
    // Runs in step with attachments: the same index means the same control point.
    QVector<ZrVector> positions;
    QVector<ZrAttachment> attachments;
};

using PageState = QHash<ZrFigure *, FigureState>;

PageState stateOf(ZrDrawWidget &page)
{
    PageState state;
    for (ZrFigure *figure : std::as_const(page.figures.items)) {
        FigureState &one = state[figure];
        one.typeCode = figure->typeCode;
        one.pointCount = figure->pointCount;
        one.groupDepth = figure->groupDepth;
        // Goes by the stored points, not by pointCount, which is compared separately.
        for (int i = 0; i < figure->points.count(); ++i) {
            one.positions.append(figure->points.at(i)->position);
            one.attachments.append(figure->points.at(i)->attachment());
        }
    }
    return state;
}

// The dependent figure and point are not compared; the place in the snapshot already tells which
// point holds the attachment.
bool sameAttachment(const ZrAttachment &a, const ZrAttachment &b)
{
    return a.kind == b.kind && a.firstFigureId == b.firstFigureId
        && a.secondFigureId == b.secondFigureId && a.thirdFigureId == b.thirdFigureId
        && a.firstPart == b.firstPart && a.secondPart == b.secondPart && a.thirdPart == b.thirdPart
        && a.selector == b.selector;
}

/// Empty when equal, else what differs first.
QString difference(const PageState &expected, const PageState &actual)
{
    // With equal sizes, finding each expected figure below proves that there are no extra ones.
    if (expected.size() != actual.size())
        return QStringLiteral("%1 live figures, expected %2")
            .arg(actual.size())
            .arg(expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            return QStringLiteral("figure %1 is not live").arg(it.key()->id);
        const FigureState &want = it.value();
        const FigureState &have = actual.value(it.key());
        const QString name = QStringLiteral("figure %1").arg(it.key()->id);
        // The position counts are compared here, so the loop can index both lists with one i.
        if (want.typeCode != have.typeCode || want.pointCount != have.pointCount
            || want.groupDepth != have.groupDepth || want.positions.size() != have.positions.size())
            return name + QStringLiteral(": counts or codes differ");
        for (int i = 0; i < want.positions.size(); ++i) {
            const ZrVector d = want.positions.at(i) - have.positions.at(i);
            if (std::abs(d.x) > positionTolerance || std::abs(d.y) > positionTolerance)
                return name
                    + QStringLiteral(": point %1 at (%2, %3), expected (%4, %5)")
                          .arg(i)
                          .arg(have.positions.at(i).x, 0, 'g', 12)
                          .arg(have.positions.at(i).y, 0, 'g', 12)
                          .arg(want.positions.at(i).x, 0, 'g', 12)
                          .arg(want.positions.at(i).y, 0, 'g', 12);
            if (!sameAttachment(want.attachments.at(i), have.attachments.at(i)))
                return name + QStringLiteral(": attachment of point %1").arg(i);
        }
    }
    return QString();
}

} // namespace

/// A long random session on one page: undoing every command gives back the
/// first state figure by figure, and redoing them all the last.
class TestZrDrawSoak : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerShapeFigures();
        gadLevel = 0; // every point goes where the pointer puts it (no attachments)
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void undoingEverythingGivesBackTheFirstState()
    {
        ZrDrawWidget page;
        page.grid.visible = false;
        // A fixed seed, so a failure comes back on the next run.
        ZrRandomPageEdits soak(page, 20261217);
        soak.keptFigures = startingFigures / 2;
        for (int i = 0; i < startingFigures; ++i)
            soak.run(ZrRandomPageEdits::Create);
        page.undoList()->clearUndo();
        const PageState first = stateOf(page);

        for (int i = 0; i < commandCount; ++i)
            soak.run(soak.randomEdit());
        const PageState last = stateOf(page);
        // Kept because undoing brings currentGroup down to 0, and the redo loop needs the old
        // count.
        const int groups = page.undoList()->currentGroup();
        // An edit may do nothing; more than 500 groups from 1000 edits shows that the session was
        // a real one.
        QVERIFY(groups > commandCount / 2);

        while (page.undoList()->currentGroup() > 0)
            page.undo();
        QCOMPARE(difference(first, stateOf(page)), QString());
        for (int i = 0; i < groups; ++i)
            page.redo();
        // Redoing as many groups as were undone must use up the redo side exactly.
        QCOMPARE(page.undoList()->redoDepth(), 0);
        QCOMPARE(difference(last, stateOf(page)), QString());
    }
};

ZR_TEST_MAIN(TestZrDrawSoak)
#include "tst_zrdrawsoak.moc"
