#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrPageGestures.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {
constexpr int commandCount = 1000;
constexpr int startingFigures = 20;
constexpr double positionTolerance = 1e-6;

/// What one figure is, for comparing before and after: every control
/// point's position and attachment, the counts and the group state.
struct FigureState
{
    int typeCode = 0;
    int pointCount = 0;
    int groupDepth = 0;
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
        for (int i = 0; i < figure->points.count(); ++i) {
            one.positions.append(figure->points.at(i)->position);
            one.attachments.append(figure->points.at(i)->attachment());
        }
    }
    return state;
}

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

/// Random commands on one page, each through the page's own handling.
class Soak
{
public:
    enum Command {
        Create,
        Move,
        Nudge,
        DragPoint,
        Rotate,
        Delete,
        Group,
        Ungroup,
        Arrange,
        Reflect,
        CommandKinds
    };

    explicit Soak(ZrDrawWidget &page) : page(page), gestures(page) { }

    void run(Command command)
    {
        switch (command) {
        case Create:
            page.setTool(ToolLine);
            gestures.drag(randomPoint(), randomPoint());
            page.setTool(ToolSelect);
            break;
        case Move: {
            ZrFigure *figure = selectRandom(1).value(0);
            if (!figure)
                break;
            const ZrVector a = figure->points.at(0)->position;
            const ZrVector b = figure->points.at(1)->position;
            const QPoint middle = ZrVector((a.x + b.x) / 2, (a.y + b.y) / 2).toQPoint();
            gestures.drag(middle, middle + randomOffset());
            break;
        }
        case Nudge: {
            selectRandom(1 + int(random.bounded(3)));
            const int keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
            const Qt::KeyboardModifiers modifiers[]
                = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
            gestures.key(keys[random.bounded(4)], modifiers[random.bounded(3)]);
            break;
        }
        case DragPoint: {
            ZrFigure *figure = selectRandom(1).value(0);
            if (!figure)
                break;
            const QPoint from = figure->points.at(int(random.bounded(2)))->position.toQPoint();
            gestures.drag(from, from + randomOffset());
            break;
        }
        case Rotate:
            if (selectRandom(2 + int(random.bounded(2))).isEmpty())
                break;
            page.rotationCentre = randomPoint();
            page.beginRotation();
            page.rotateSelectionTo(ZrVector(randomPoint()), random.bounded(2) == 1);
            page.endRotation();
            break;
        case Delete:
            if (page.figures.items.size() > startingFigures / 2) {
                selectRandom(1 + int(random.bounded(2)));
                gestures.key(Qt::Key_Delete);
            }
            break;
        case Group:
            if (!selectRandom(2 + int(random.bounded(2))).isEmpty())
                page.group();
            break;
        case Ungroup: {
            QVector<ZrFigure *> groups;
            for (ZrFigure *figure : std::as_const(page.figures.items))
                if (figure->isGroup)
                    groups.append(figure);
            if (groups.isEmpty())
                break;
            page.clearSelection();
            page.selection.append(groups.at(int(random.bounded(int(groups.size())))));
            page.unGroup();
            break;
        }
        case Arrange: {
            void (ZrDrawWidget::*const commands[])()
                = {&ZrDrawWidget::layoutBack, &ZrDrawWidget::layoutFront,
                    &ZrDrawWidget::layoutBackward, &ZrDrawWidget::layoutForward};
            if (!selectRandom(1 + int(random.bounded(2))).isEmpty())
                (page.*commands[random.bounded(4)])();
            break;
        }
        case Reflect: {
            void (ZrDrawWidget::*const commands[])()
                = {&ZrDrawWidget::reflectVertical, &ZrDrawWidget::reflectHorizontal,
                    &ZrDrawWidget::reflectObliqueUp, &ZrDrawWidget::reflectObliqueDown};
            if (!selectRandom(1 + int(random.bounded(2))).isEmpty())
                (page.*commands[random.bounded(4)])();
            break;
        }
        default:
            break;
        }
        page.clearSelection();
    }

    Command randomCommand() { return Command(random.bounded(int(CommandKinds))); }

    QPoint randomPoint()
    {
        return QPoint(2000 + int(random.bounded(26000)), 2000 + int(random.bounded(26000)));
    }

private:
    // Far enough from the press to be a drag, not a click.
    QPoint randomOffset()
    {
        const int dx = 200 + int(random.bounded(3000));
        const int dy = int(random.bounded(6000)) - 3000;
        return QPoint(random.bounded(2) ? dx : -dx, dy);
    }

    QVector<ZrFigure *> selectRandom(int count)
    {
        page.clearSelection();
        const QVector<ZrFigure *> live = page.figures.items;
        if (live.size() < count)
            return {};
        while (page.selection.items.size() < count) {
            ZrFigure *figure = live.at(int(random.bounded(int(live.size()))));
            if (page.selection.indexOf(figure) < 0)
                page.selection.append(figure);
        }
        return page.selection.items;
    }

    ZrDrawWidget &page;
    ZrPageGestures gestures;
    QRandomGenerator random {20261217};
};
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
        Soak soak(page);
        for (int i = 0; i < startingFigures; ++i)
            soak.run(Soak::Create);
        page.undoList()->clearUndo();
        const PageState first = stateOf(page);

        for (int i = 0; i < commandCount; ++i)
            soak.run(soak.randomCommand());
        const PageState last = stateOf(page);
        const int groups = page.undoList()->currentGroup();
        QVERIFY(groups > commandCount / 2);

        while (page.undoList()->currentGroup() > 0)
            page.undo();
        QCOMPARE(difference(first, stateOf(page)), QString());
        for (int i = 0; i < groups; ++i)
            page.redo();
        QCOMPARE(page.undoList()->redoDepth(), 0);
        QCOMPARE(difference(last, stateOf(page)), QString());
    }
};

ZR_TEST_MAIN(TestZrDrawSoak)
#include "tst_zrdrawsoak.moc"
