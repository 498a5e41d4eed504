#include "../drawing/canvas/ZrRandomPageEdits.h"

#include "GADMath.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigNorm.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrProgram.h"
#include "ZrProgramTestSupport.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDialog>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
using ZrProgramTest::recordBytes;

QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    return QStringLiteral("%1 bytes, expected %2; first difference at %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at);
}

/// The page's bytes and each live figure's record in painting order, to
/// say which figure differs.
struct PageImage
{
    explicit PageImage(ZrDrawWidget &page) : bytes(ZrProgramTest::pageBytes(&page))
    {
        for (ZrFigure *figure : std::as_const(page.figures.items)) {
            codes.append(figure->typeCode);
            records.append(recordBytes(figure));
        }
    }
    QByteArray bytes;
    QList<int> codes;
    QList<QByteArray> records;
};

/// Empty when the page is as the image holds it, else where it differs.
QString difference(const PageImage &expected, ZrDrawWidget &page)
{
    const PageImage actual(page);
    if (expected.bytes == actual.bytes)
        return QString();
    if (expected.codes != actual.codes)
        return QStringLiteral("other figures");
    for (qsizetype i = 0; i < expected.records.size(); ++i)
        if (expected.records.at(i) != actual.records.at(i))
            return QStringLiteral("figure %1 (code %2): %3")
                .arg(i)
                .arg(actual.codes.at(i))
                .arg(firstDifference(expected.records.at(i), actual.records.at(i)));
    return firstDifference(expected.bytes, actual.bytes);
}

/// A figure of the code as the page makes one from the mouse: placed click
/// by click until it says it is complete, then added with its undo group.
ZrFigure *makeFigure(ZrDrawWidget &page, int code, ZrVector origin)
{
    page.setTool(code);
    ZrFigure *figure = page.createFigure(code);
    if (!figure)
        return nullptr;
    figure->setScale(page.scale());
    const ZrVector steps[]
        = {ZrVector(0, 0), ZrVector(4000, 3000), ZrVector(4000, 0), ZrVector(0, 3000)};
    bool complete = false;
    for (int i = 0; i < 4 && !complete; ++i) {
        GADAttractedPoint at(origin + steps[i]);
        figure->placeControlPoint(&at);
        complete = figure->nextCreationStep();
    }
    figure->recompute();
    page.pendingFigure = figure;
    bool accepted = false;
    page.finishCreation(&accepted, QPoint());
    page.setTool(ToolSelect);
    return accepted ? figure : nullptr;
}

/// The page painted as its window paints it.
void paint(ZrDrawWidget &page)
{
    (void)page.grab(QRect(0, 0, 300, 300));
}

/// Empty when the page's last edit changed it, painting leaves it alone,
/// and its undo and redo give back the page before and after it, painted
/// or not; else the first difference.
QString undoAndRedoDifference(const PageImage &before, ZrDrawWidget &page)
{
    const PageImage after(page);
    if (after.bytes == before.bytes)
        return QStringLiteral("the edit changed nothing");
    const auto step = [&](const char *name, const PageImage &expected) {
        const QString d = difference(expected, page);
        return d.isEmpty() ? d : QLatin1String(name) + QStringLiteral(": ") + d;
    };
    paint(page);
    QString d = step("painted", after);
    if (d.isEmpty()) {
        page.undo();
        d = step("undo", before);
    }
    if (d.isEmpty()) {
        paint(page);
        d = step("undo, painted", before);
    }
    if (d.isEmpty()) {
        page.redo();
        d = step("redo", after);
    }
    if (d.isEmpty()) {
        paint(page);
        d = step("redo, painted", after);
    }
    return d;
}

/// The families whose records hold what their painting lays out.
const int newFamilies[]
    = {ToolFunctionGraph, ToolStatGraph, ToolNormalCurve, ToolNumberLine, ToolMarkedPoint};

/// A document of one page at zoom 1 and scale 1, holding one figure of each
/// of the newer families and `shapes` ordinary shapes, painted, with nothing
/// to undo.
struct Fixture
{
    explicit Fixture(quint32 seed, int shapes = 6) : session(page, seed)
    {
        document.addGraphic(&page);
        page.grid.visible = false;
        page.resize(300, 300);
        int slot = 0;
        for (int code : newFamilies) {
            made.append(
                makeFigure(page, code, ZrVector(2000 + 5000 * slot, 3000 + 4000 * (slot % 2))));
            ++slot;
        }
        for (int i = 0; i < shapes; ++i)
            session.run(ZrRandomPageEdits::Create);
        session.keptFigures = int(page.figures.items.size());
        page.undoList()->clearUndo();
        paint(page);
    }
    ZrFigure *figure(int code) const
    {
        for (ZrFigure *figure : made)
            if (figure && figure->typeCode == code)
                return figure;
        return nullptr;
    }

    ZrDrawCollection document;
    ZrDrawWidget page {&document};
    ZrRandomPageEdits session;
    QVector<ZrFigure *> made;
};
} // namespace

/// The function graph, statistics figure, normal curves, number line and
/// marked point lay out what they store when they change, not when they
/// are painted: painting leaves the page's bytes alone, and every undo and
/// redo gives the page back exactly, painted or not.
class TestZrDrawUndoNewFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZrProgram::registerAll(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        ZrFakeInteraction::active().reset();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        ZrDrawingTestState::reset();
    }

    void everyFamilyIsOnThePage()
    {
        Fixture f(1);
        for (int code : newFamilies)
            QVERIFY2(f.figure(code), qPrintable(QString::number(code)));
    }

    /// The reproductions: a figure moved and the move undone, on a painted
    /// page.
    void undoingAMoveGivesThePaintedPageBack_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<QPoint>("by");
        QTest::newRow("number line, normal curves as painted")
            << int(ToolNumberLine) << QPoint(1000, 700);
        QTest::newRow("normal curves") << int(ToolNormalCurve) << QPoint(-1500, 400);
        QTest::newRow("function graph, its layout rectangle")
            << int(ToolFunctionGraph) << QPoint(1000, 0);
        QTest::newRow("statistics figure") << int(ToolStatGraph) << QPoint(0, 900);
        QTest::newRow("marked point") << int(ToolMarkedPoint) << QPoint(600, 600);
    }
    void undoingAMoveGivesThePaintedPageBack()
    {
        QFETCH(int, moved);
        QFETCH(QPoint, by);
        Fixture f(7);
        ZrDrawWidget &page = f.page;
        ZrFigure *figure = f.figure(moved);
        QVERIFY(figure);
        const PageImage before(page);
        page.clearSelection();
        page.selection.append(figure);
        const QRect frame = figure->boundingRect();
        ZrPageGestures(page).drag(frame.center(), frame.center() + by);
        page.clearSelection();
        QCOMPARE(undoAndRedoDifference(before, page), QString());
    }

    /// The normal curves' high handle dragged past the frame's right edge,
    /// the frame widened, the handle dragged again and the drag undone: the
    /// bound comes back with the handle's place.
    void undoingABoundHandleDragAfterTheFrameGrew()
    {
        Fixture f(7);
        ZrDrawWidget &page = f.page;
        ZrFigure *curves = f.figure(ToolNormalCurve);
        QVERIFY(curves);
        ZrPageGestures gestures(page);
        const auto drag = [&](int index, QPoint by) {
            page.clearSelection();
            page.selection.append(curves);
            const QPoint from = curves->points.at(index)->position.toQPoint();
            gestures.drag(from, from + by);
            page.clearSelection();
        };
        // The corner below the handles' edge, on the right.
        int corner = 0;
        const double edge = curves->points.at(1)->position.y;
        for (int i = 0; i < 4; ++i) {
            const ZrVector p = curves->points.at(i)->position;
            const ZrVector best = curves->points.at(corner)->position;
            if (p.y != edge && (best.y == edge || p.x > best.x))
                corner = i;
        }
        drag(corner, QPoint(-2000, 0));
        drag(ZrFigNorm::highHandle, QPoint(3000, 0));
        const ZrNormDistData &first = static_cast<ZrFigNorm *>(curves)->normData()->curves[0];
        QVERIFY(first.highBound > 4);
        drag(corner, QPoint(5000, 0));
        paint(page);
        const PageImage before(page);
        drag(ZrFigNorm::highHandle, QPoint(-2500, 0));
        QCOMPARE(undoAndRedoDifference(before, page), QString());
    }

    /// The normal curves' high bound handle dragged onto a line's end, and
    /// the line moved: the handle follows and its bound with it; the move's
    /// undo gives both back.
    void undoingAMoveOfTheLineABoundHandleFollows()
    {
        Fixture f(7, 0);
        ZrDrawWidget &page = f.page;
        auto *curves = static_cast<ZrFigNorm *>(f.figure(ToolNormalCurve));
        QVERIFY(curves);
        ZrPageGestures gestures(page);
        const QPoint handle = curves->points.at(ZrFigNorm::highHandle)->position.toQPoint();
        const QPoint lineEnd = handle + QPoint(600, -1500);
        page.setTool(ToolLine);
        gestures.drag(lineEnd, lineEnd + QPoint(2500, -1000));
        page.setTool(ToolSelect);
        ZrFigure *line = page.figures.items.constLast();
        page.selection.append(curves);
        gestures.drag(handle, lineEnd);
        page.clearSelection();
        QCOMPARE(curves->points.at(ZrFigNorm::highHandle)->attachment().firstFigureId, line->id);
        paint(page);
        const PageImage before(page);
        const double bound = curves->normData()->curves[0].highBound;
        page.selection.append(line);
        const QPoint middle = (lineEnd + lineEnd + QPoint(2500, -1000)) / 2;
        gestures.drag(middle, middle + QPoint(700, 0));
        page.clearSelection();
        QVERIFY(curves->normData()->curves[0].highBound != bound);
        QCOMPARE(undoAndRedoDifference(before, page), QString());
        page.undo();
        QCOMPARE(curves->normData()->curves[0].highBound, bound);
    }

    /// A bound typed in the dialog that no place of its handle gives back
    /// (more decimals, past the axis) comes back exactly when a drag of its
    /// handle is undone.
    void undoingAHandleDragGivesATypedBoundBack_data()
    {
        QTest::addColumn<double>("typed");
        QTest::newRow("two decimals") << 1.96;
        QTest::newRow("past the axis") << 7.3;
    }
    void undoingAHandleDragGivesATypedBoundBack()
    {
        QFETCH(double, typed);
        Fixture f(7);
        ZrDrawWidget &page = f.page;
        auto *curves = static_cast<ZrFigNorm *>(f.figure(ToolNormalCurve));
        QVERIFY(curves);
        // As the dialog's OK records it.
        ZrUndoList *list = page.undoList();
        list->beginGroup();
        QVERIFY(list->push(curves->newUndoEdit().release()));
        list->endGroup();
        curves->normData()->curves[0].highBound = typed;
        curves->recompute();
        page.recordFigureStates();
        paint(page);
        const PageImage before(page);
        page.selection.append(curves);
        const QPoint from = curves->points.at(ZrFigNorm::highHandle)->position.toQPoint();
        ZrPageGestures(page).drag(from, from + QPoint(-700, 0));
        page.clearSelection();
        QVERIFY(curves->normData()->curves[0].highBound != typed);
        QCOMPARE(undoAndRedoDifference(before, page), QString());
        page.undo();
        QCOMPARE(curves->normData()->curves[0].highBound, typed);
    }

    /// The normal curves grouped with the number line, the group moved (and
    /// dissolved): the bound handles stay where the bounds place them on the
    /// page, and a style edit of the curves, or of their group, is laid out
    /// when it is made, so painting changes nothing.
    void groupedNormalCurvesKeepTheirHandles_data()
    {
        QTest::addColumn<bool>("ungrouped");
        QTest::newRow("in the group") << false;
        QTest::newRow("group dissolved") << true;
    }
    void groupedNormalCurvesKeepTheirHandles()
    {
        QFETCH(bool, ungrouped);
        Fixture f(7);
        ZrDrawWidget &page = f.page;
        auto *curves = static_cast<ZrFigNorm *>(f.figure(ToolNormalCurve));
        ZrFigure *other = f.figure(ToolNumberLine);
        QVERIFY(curves && other);
        const ZrVector low = curves->points.mappedPoint(ZrFigNorm::lowHandle);
        const ZrVector high = curves->points.mappedPoint(ZrFigNorm::highHandle);
        page.clearSelection();
        page.selection.append(curves);
        page.selection.append(other);
        page.group();
        ZrFigure *group = page.firstSelected();
        QVERIFY(group && group->isGroup);
        // The move lays the curves out again inside the group's frame.
        const QPoint by(700, 400);
        const QPoint from = curves->boundingRect().center();
        const ZrVector corner = group->points.mappedPoint(0);
        ZrPageGestures(page).drag(from, from + by);
        // The move snaps.
        const ZrVector moved = group->points.mappedPoint(0) - corner;
        QVERIFY(moved.x != 0);
        if (ungrouped) {
            page.clearSelection();
            page.selection.append(group);
            page.unGroup();
        }
        page.clearSelection();
        paint(page);
        // Where the move takes them, within a unit: the frame's corners come
        // back from per mille.
        const ZrVector lowNow = curves->points.mappedPoint(ZrFigNorm::lowHandle) - moved;
        const ZrVector highNow = curves->points.mappedPoint(ZrFigNorm::highHandle) - moved;
        QVERIFY2(std::abs(lowNow.x - low.x) <= 1 && std::abs(highNow.x - high.x) <= 1,
            qPrintable(QStringLiteral("%1, %2 for %3, %4")
                           .arg(lowNow.x)
                           .arg(highNow.x)
                           .arg(low.x)
                           .arg(high.x)));
        QVERIFY(std::abs(lowNow.y - low.y) <= 1 && std::abs(highNow.y - high.y) <= 1);
        const PageImage before(page);
        page.selection.append(ungrouped ? static_cast<ZrFigure *>(curves) : group);
        gCurrentLineThickness = QStringLiteral("2.5pt");
        page.applyLineThickness();
        page.clearSelection();
        QCOMPARE(undoAndRedoDifference(before, page), QString());
    }

    /// A rectangle drawn with its corners on the statistics figure's plane
    /// follows the figure's moves when they are made; painting solves
    /// nothing again.
    void pointsOnTheStatisticsFigureFollowItsMoves()
    {
        Fixture f(11);
        ZrDrawWidget &page = f.page;
        ZrFigure *graph = f.figure(ToolStatGraph);
        QVERIFY(graph);
        page.setTool(ToolRectangle);
        ZrPageGestures(page).drag(QPoint(7800, 7600), QPoint(10200, 9400));
        page.setTool(ToolSelect);
        ZrFigure *rectangle = page.figures.items.constLast();
        QCOMPARE(rectangle->typeCode, int(ToolRectangle));
        int attached = 0;
        for (int i = 0; i < rectangle->points.count(); ++i)
            attached += rectangle->points.at(i)->attachment().firstFigureId == graph->id ? 1 : 0;
        QVERIFY(attached > 0);
        paint(page);
        for (const QPoint by : {QPoint(900, 300), QPoint(-400, 800), QPoint(1200, -700)}) {
            const PageImage before(page);
            page.clearSelection();
            page.selection.append(graph);
            const QPoint from = graph->boundingRect().topLeft() + QPoint(300, 300);
            ZrPageGestures(page).drag(from, from + by);
            page.clearSelection();
            QCOMPARE(undoAndRedoDifference(before, page), QString());
        }
    }

    /// A rectangle with a corner on the number line or the statistics graph
    /// and the next corner dragged onto a line's end: where the two differ
    /// the line, solved after, wins. A move of the figure under the corner,
    /// undone: the paint does not solve the corner onto it again.
    void undoingAMoveUnderAnOutvotedCorner_data()
    {
        QTest::addColumn<int>("under");
        QTest::newRow("number line") << int(ToolNumberLine);
        QTest::newRow("statistics figure") << int(ToolStatGraph);
    }
    void undoingAMoveUnderAnOutvotedCorner()
    {
        QFETCH(int, under);
        Fixture f(7, 0);
        ZrDrawWidget &page = f.page;
        ZrFigure *figure = f.figure(under);
        QVERIFY(figure);
        ZrPageGestures gestures(page);
        // A point the figure offers near its frame's centre.
        std::vector<GADAttractedPoint> offered;
        figure->attractPoint(ZrVector(figure->boundingRect().center()), &offered, 1);
        QVERIFY(!offered.empty());
        const QPoint onFigure = offered.front().position.toQPoint();
        page.setTool(ToolRectangle);
        gestures.drag(onFigure, QPoint(26000, 20000));
        page.setTool(ToolLine);
        const QPoint lineEnd(24000, 14000);
        gestures.drag(lineEnd, QPoint(27000, 25000));
        page.setTool(ToolSelect);
        ZrFigure *rectangle = page.figures.items.at(page.figures.items.size() - 2);
        QCOMPARE(rectangle->typeCode, int(ToolRectangle));
        QCOMPARE(rectangle->points.at(0)->attachment().firstFigureId, figure->id);
        // The corner next to the attached one, sharing its height.
        const ZrVector first = rectangle->points.mappedPoint(0);
        int next = 1;
        while (next < 4 && std::abs(rectangle->points.mappedPoint(next).y - first.y) > 1)
            ++next;
        QVERIFY(next < 4);
        page.selection.append(rectangle);
        gestures.drag(rectangle->points.mappedPoint(next).toQPoint(), lineEnd);
        page.clearSelection();
        QVERIFY(rectangle->points.at(next)->hasAttachment());
        QVERIFY(std::abs(rectangle->points.mappedPoint(0).y - first.y) > 100);
        paint(page);
        const PageImage before(page);
        page.selection.append(figure);
        const QRect frame = figure->boundingRect();
        gestures.drag(frame.topLeft() + QPoint(200, 200), frame.topLeft() + QPoint(1400, 900));
        page.clearSelection();
        QCOMPARE(undoAndRedoDifference(before, page), QString());
    }

    /// An arrow key on a graph the click just selected moves the figure;
    /// on a graph selected before, it pans the axes. Either is one undo
    /// step, and its undo gives the page back.
    void anArrowKeyOnAGraphIsOneUndoStep_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::newRow("selected by the click: the figure moves") << 1;
        QTest::newRow("selected before: the axes pan") << 2;
    }
    void anArrowKeyOnAGraphIsOneUndoStep()
    {
        QFETCH(int, clicks);
        Fixture f(7);
        ZrDrawWidget &page = f.page;
        ZrFigure *graph = f.figure(ToolFunctionGraph);
        QVERIFY(graph);
        ZrPageGestures gestures(page);
        page.clearSelection();
        const QPoint inside = graph->boundingRect().topLeft() + QPoint(300, 300);
        for (int i = 0; i < clicks; ++i)
            gestures.click(inside);
        QCOMPARE(page.firstSelected(), graph);
        const ZrVector corner = graph->points.mappedPoint(0);
        const PageImage before(page);
        const int groups = page.undoList()->currentGroup();
        gestures.key(Qt::Key_Right);
        QCOMPARE(page.undoList()->currentGroup(), groups + 1);
        const bool moved = graph->points.mappedPoint(0) != corner;
        QCOMPARE(moved, clicks == 1);
        page.clearSelection();
        QCOMPARE(undoAndRedoDifference(before, page), QString());
    }

    /// In the window, as a user meets it: the page painted, a number line
    /// dragged beside the normal curves and a graph, Undo.
    void undoInTheWindowGivesThePaintedPageBack()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        for (int i = 0; i < 5; ++i)
            fake.dialogAnswers << [](QDialog *) { return int(QDialog::Accepted); };
        {
            auto window = ZrProgramTest::start();
            window->resize(1000, 750);
            QApplication::processEvents();
            ZrProgramTest::draw(*window, QStringLiteral("Normal Distribution Curves"),
                QPoint(100, 100), QPoint(400, 300));
            ZrProgramTest::draw(
                *window, QStringLiteral("Number Line"), QPoint(450, 100), QPoint(800, 160));
            ZrProgramTest::draw(
                *window, QStringLiteral("Function Graph"), QPoint(100, 350), QPoint(400, 600));
            ZrProgramTest::action(*window, QStringLiteral("Select"))->trigger();
            ZrDrawWidget *drawPage = ZrProgramTest::page(*window);
            QCOMPARE(drawPage->figures.items.size(), 3);
            (void)window->collection->grab();
            const QByteArray before = ZrProgramTest::pageBytes(drawPage);
            ZrProgramTest::drag(*window, QPoint(625, 130), QPoint(700, 260));
            (void)window->collection->grab();
            const QByteArray moved = ZrProgramTest::pageBytes(drawPage);
            QVERIFY(moved != before);
            ZrProgramTest::action(*window, QStringLiteral("Undo"))->trigger();
            QCOMPARE(ZrProgramTest::pageBytes(drawPage), before);
            (void)window->collection->grab();
            QCOMPARE(ZrProgramTest::pageBytes(drawPage), before);
            ZrProgramTest::action(*window, QStringLiteral("Redo"))->trigger();
            (void)window->collection->grab();
            QCOMPARE(ZrProgramTest::pageBytes(drawPage), moved);
        }
        ZrProgram::finish();
    }

    /// In the window: a rectangle from a point of the number line's axis,
    /// its next corner dragged onto a line's end, the number line dragged
    /// and the drag undone; the page painted, saved and reopened, and the
    /// same again. Each paint leaves the page as the undo or the file gave
    /// it.
    void undoInTheWindowLeavesAnOutvotedCornerAlone()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        for (int i = 0; i < 2; ++i)
            fake.dialogAnswers << [](QDialog *) { return int(QDialog::Accepted); };
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("outvoted.zrd"));
        auto window = ZrProgramTest::start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrProgramTest::draw(
            *window, QStringLiteral("Number Line"), QPoint(100, 100), QPoint(400, 200));
        ZrDrawWidget *drawPage = ZrProgramTest::page(*window);
        QCOMPARE(drawPage->figures.items.size(), 1);
        ZrFigure *numberLine = drawPage->figures.items.at(0);
        const double unit = drawPage->scale() / drawPage->zoom();
        const auto toWidget
            = [unit](ZrVector p) { return QPointF(p.x / unit, p.y / unit).toPoint(); };
        std::vector<GADAttractedPoint> offered;
        numberLine->attractPoint(ZrVector(numberLine->boundingRect().center()), &offered, 1);
        QVERIFY(!offered.empty());
        ZrProgramTest::draw(*window, QStringLiteral("Rectangle"),
            toWidget(offered.front().position), QPoint(500, 450));
        const QPoint lineEnd(600, 300);
        ZrProgramTest::draw(*window, QStringLiteral("Line"), lineEnd, QPoint(750, 500));
        ZrProgramTest::action(*window, QStringLiteral("Select"))->trigger();
        QCOMPARE(drawPage->figures.items.size(), 3);
        ZrFigure *rectangle = drawPage->figures.items.at(1);
        QCOMPARE(rectangle->points.at(0)->attachment().firstFigureId, numberLine->id);
        const ZrVector first = rectangle->points.mappedPoint(0);
        int next = 1;
        while (next < 4 && std::abs(rectangle->points.mappedPoint(next).y - first.y) > 1)
            ++next;
        QVERIFY(next < 4);
        // Selected by a click on its far side, then the corner dragged.
        const ZrVector far = rectangle->points.mappedPoint(2);
        const ZrVector side = GADMath::scaled(rectangle->points.mappedPoint(next) + far, 0.5);
        QTest::mouseClick(window->collection, Qt::LeftButton, {}, toWidget(side));
        QCOMPARE(drawPage->firstSelected(), rectangle);
        ZrProgramTest::drag(*window, toWidget(rectangle->points.mappedPoint(next)), lineEnd);
        QVERIFY(rectangle->points.at(next)->hasAttachment());
        QVERIFY(std::abs(rectangle->points.mappedPoint(0).y - first.y) > 100);
        // Empty when the undo of a drag of the number line, painted or
        // not, gives the page back; else where it differs.
        const auto moveAndUndo = [&]() -> QString {
            ZrDrawWidget *now = ZrProgramTest::page(*window);
            (void)window->collection->grab();
            const PageImage before(*now);
            ZrFigure *under = now->figures.items.at(0);
            const QPoint grab = toWidget(ZrVector(under->boundingRect().topLeft())) + QPoint(8, 8);
            now->clearSelection();
            ZrProgramTest::drag(*window, grab, grab + QPoint(60, 40));
            if (difference(before, *now).isEmpty())
                return QStringLiteral("the drag moved nothing");
            ZrProgramTest::action(*window, QStringLiteral("Undo"))->trigger();
            if (const QString d = difference(before, *now); !d.isEmpty())
                return QStringLiteral("undo: ") + d;
            (void)window->collection->grab();
            const QString d = difference(before, *now);
            return d.isEmpty() ? d : QStringLiteral("undo, painted: ") + d;
        };
        QCOMPARE(moveAndUndo(), QString());
        const PageImage saved(*drawPage);
        QVERIFY(window->saveFile(path));
        window->collection->setModified(false);
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        QCOMPARE(difference(saved, *ZrProgramTest::page(*window)), QString());
        window->resize(1000, 750);
        QApplication::processEvents();
        (void)window->collection->grab();
        QCOMPARE(difference(saved, *ZrProgramTest::page(*window)), QString());
        QCOMPARE(moveAndUndo(), QString());
        window->collection->setModified(false);
        window.reset();
        ZrProgram::finish();
    }

    /// In the window: the normal curves and a number line grouped, the
    /// group dragged and ungrouped. The bound handles stay on the curves'
    /// frame; painting, undo and saving and reopening keep the page.
    void groupedNormalCurvesInTheWindow()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("grouped.zrd"));
        for (int i = 0; i < 4; ++i)
            ZrFakeInteraction::active().dialogAnswers
                << [](QDialog *) { return int(QDialog::Accepted); };
        auto window = ZrProgramTest::start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrProgramTest::draw(*window, QStringLiteral("Normal Distribution Curves"), QPoint(100, 100),
            QPoint(400, 300));
        ZrProgramTest::draw(
            *window, QStringLiteral("Number Line"), QPoint(450, 100), QPoint(800, 160));
        ZrProgramTest::action(*window, QStringLiteral("Select"))->trigger();
        ZrDrawWidget *drawPage = ZrProgramTest::page(*window);
        QCOMPARE(drawPage->figures.items.size(), 2);
        (void)window->collection->grab();
        const QByteArray drawn = ZrProgramTest::pageBytes(drawPage);
        // A band around both.
        ZrProgramTest::drag(*window, QPoint(60, 60), QPoint(850, 350));
        QCOMPARE(drawPage->selectionCount(), 2);
        ZrProgramTest::action(*window, QStringLiteral("Group"))->trigger();
        ZrProgramTest::drag(*window, QPoint(250, 200), QPoint(330, 260));
        ZrProgramTest::action(*window, QStringLiteral("Ungroup"))->trigger();
        (void)window->collection->grab();
        QCOMPARE(drawPage->figures.items.size(), 2);
        ZrFigure *curves = nullptr;
        for (ZrFigure *figure : std::as_const(drawPage->figures.items))
            if (figure->typeCode == ToolNormalCurve)
                curves = figure;
        QVERIFY(curves);
        double left = curves->points.mappedPoint(0).x;
        double right = left;
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, curves->points.mappedPoint(i).x);
            right = std::max(right, curves->points.mappedPoint(i).x);
        }
        for (const int handle : {ZrFigNorm::lowHandle, ZrFigNorm::highHandle}) {
            const double x = curves->points.mappedPoint(handle).x;
            QVERIFY2(x > left && x < right,
                qPrintable(QStringLiteral("%1 outside %2..%3").arg(x).arg(left).arg(right)));
        }
        const QByteArray ungrouped = ZrProgramTest::pageBytes(drawPage);
        (void)window->collection->grab();
        QCOMPARE(ZrProgramTest::pageBytes(drawPage), ungrouped);
        for (int i = 0; i < 3; ++i)
            ZrProgramTest::action(*window, QStringLiteral("Undo"))->trigger();
        (void)window->collection->grab();
        QCOMPARE(ZrProgramTest::pageBytes(drawPage), drawn);
        for (int i = 0; i < 3; ++i)
            ZrProgramTest::action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(ZrProgramTest::pageBytes(drawPage), ungrouped);
        QVERIFY(window->saveFile(path));
        ZrProgramTest::reopen(window, path);
        (void)window->collection->grab();
        QCOMPARE(ZrProgramTest::pageBytes(ZrProgramTest::page(*window)), ungrouped);
        window->collection->setModified(false);
        window.reset();
        ZrProgram::finish();
    }

    void randomEditsUndoAndRedoExactly_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("edits");
        QTest::addColumn<bool>("mixed");
        for (const quint32 seed : {4u, 20261224u, 65537u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 120 << false;
        // Single undo and redo steps anywhere in the history.
        for (const quint32 seed : {5u, 31u, 2718281u})
            QTest::newRow(qPrintable(QStringLiteral("single steps, seed %1").arg(seed)))
                << seed << 150 << true;
        // The long walk, outside CI: ZR_LONG_WALK=1.
        if (qEnvironmentVariableIsSet("ZR_LONG_WALK"))
            for (quint32 seed = 1; seed <= 31; ++seed) {
                QTest::newRow(qPrintable(QStringLiteral("long %1").arg(seed)))
                    << seed << 300 << false;
                QTest::newRow(qPrintable(QStringLiteral("long single steps %1").arg(seed)))
                    << seed << 300 << true;
            }
    }
    void randomEditsUndoAndRedoExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(int, edits);
        QFETCH(bool, mixed);
        const QString failure = firstFailure(seed, edits, mixed);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    /// Empty when the page, painted and not, is where its history says.
    static QString paintedDifference(const PageImage &expected, ZrDrawWidget &page)
    {
        if (const QString d = difference(expected, page); !d.isEmpty())
            return d;
        paint(page);
        const QString d = difference(expected, page);
        return d.isEmpty() ? d : QStringLiteral("painted: ") + d;
    }

    /// Every kind of edit from a seed. Each is undone and redone at once,
    /// or (mixed) single undo and redo steps come anywhere in the history;
    /// the walk ends by undoing everything and redoing it. Empty when
    /// painting never changed the page and every undo and redo gave it back
    /// exactly, else the first difference.
    static QString firstFailure(quint32 seed, int edits, bool mixed)
    {
        Fixture f(seed);
        ZrDrawWidget &page = f.page;
        ZrUndoList *list = page.undoList();
        QRandomGenerator order(seed ^ 0x5a5a5a5au);
        // history.at(k) is the page after k edits of the undo stack; at is
        // where the page stands.
        QVector<PageImage> history {PageImage(page)};
        QStringList names {QString()};
        qsizetype at = 0;
        int recorded = 0;
        const auto undoOne = [&](const QString &where) {
            page.undo();
            --at;
            const QString d = paintedDifference(history.at(at), page);
            return d.isEmpty() ? d : where + QStringLiteral("undo: ") + d;
        };
        const auto redoOne = [&](const QString &where) {
            page.redo();
            ++at;
            const QString d = paintedDifference(history.at(at), page);
            return d.isEmpty() ? d : where + QStringLiteral("redo: ") + d;
        };
        for (int i = 0; i < edits; ++i) {
            const quint32 choice = order.bounded(10u);
            if (mixed && choice < 2 && at > 0) {
                const QString where = QStringLiteral("step %1, undoing edit %2 (%3) ")
                                          .arg(i)
                                          .arg(at)
                                          .arg(names.at(at));
                if (const QString d = undoOne(where); !d.isEmpty())
                    return d;
                continue;
            }
            if (mixed && choice < 3 && at + 1 < history.size()) {
                const QString where = QStringLiteral("step %1, redoing edit %2 (%3) ")
                                          .arg(i)
                                          .arg(at + 1)
                                          .arg(names.at(at + 1));
                if (const QString d = redoOne(where); !d.isEmpty())
                    return d;
                continue;
            }
            const ZrRandomPageEdits::Edit edit = f.session.randomEdit();
            const QString where = QStringLiteral("step %1, edit %2 (%3) ")
                                      .arg(i)
                                      .arg(at + 1)
                                      .arg(ZrRandomPageEdits::name(edit));
            const int groups = list->currentGroup();
            f.session.run(edit);
            const PageImage now(page);
            paint(page);
            if (const QString d = difference(now, page); !d.isEmpty())
                return where + QStringLiteral("painted: ") + d;
            if (list->currentGroup() == groups)
                continue;
            if (list->currentGroup() != groups + 1)
                return where + QStringLiteral("more than one undo step");
            ++recorded;
            history.erase(history.begin() + at + 1, history.end());
            names.erase(names.begin() + at + 1, names.end());
            history.append(now);
            names.append(ZrRandomPageEdits::name(edit));
            ++at;
            if (mixed)
                continue;
            if (const QString d = undoOne(where); !d.isEmpty())
                return d;
            if (const QString d = redoOne(where); !d.isEmpty())
                return d;
        }
        if (recorded <= edits / 4)
            return QStringLiteral("only %1 edits recorded").arg(recorded);
        while (at > 0)
            if (const QString d
                = undoOne(QStringLiteral("undoing all, edit %1 (%2) ").arg(at).arg(names.at(at)));
                !d.isEmpty())
                return d;
        while (at + 1 < history.size())
            if (const QString d = redoOne(
                    QStringLiteral("redoing all, edit %1 (%2) ").arg(at + 1).arg(names.at(at + 1)));
                !d.isEmpty())
                return d;
        return QString();
    }
};

ZR_TEST_MAIN(TestZrDrawUndoNewFigures)
#include "tst_zrdrawundonewfigures.moc"
