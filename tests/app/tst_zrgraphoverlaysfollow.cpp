#include "ZrGraphLessonWindow.h"

#include "ZrConstantController.h"
#include "ZrConstantRangeWidget.h"
#include "ZrConstantSet.h"
#include "ZrConstantWidget.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoList.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
/// What a graph move is made by.
enum Gesture { ArrowKeys, FrameDrag, HandleResize, CopyPaste };

/// Where every overlay of the graph lies, relative to its frame: a table's
/// anchor as a fraction of the frame, a marked point's and a tangent's
/// value and pixel offset from the frame's corner.
struct OverlayPlaces
{
    QRect frame;
    QVector<QPointF> tableShares;
    QVector<QPoint> tableOffsets;
    QVector<ZrVector> pointValues;
    QVector<QPointF> pointOffsets;
    QVector<ZrVector> tangentPoints;
};

OverlayPlaces placesOf(ZrFigGraph *figure)
{
    figure->ensureLaidOut();
    OverlayPlaces places;
    places.frame = figure->paintRect();
    const QRect f = places.frame;
    ZrGraphWidget &g = figure->graph();
    for (int i = 0; i < g.tables.count(); ++i) {
        const QPoint at = g.tables.item(i)->position;
        places.tableOffsets << at - f.topLeft();
        places.tableShares << QPointF(
            double(at.x() - f.left()) / f.width(), double(at.y() - f.top()) / f.height());
    }
    for (int i = 0; i < g.markedPoints.count(); ++i) {
        const ZrMarkedPoint *p = g.markedPoints.item(i);
        places.pointValues << p->value;
        places.pointOffsets << QPointF(p->pixel.x - f.left(), p->pixel.y - f.top());
    }
    for (int i = 0; i < g.tangentLines.count(); ++i)
        places.tangentPoints << g.tangentLines.item(i)->point;
    return places;
}

/// The graph's part of the window's picture, the frame's rectangle at the
/// widget's pixels.
QImage graphPicture(GraphWindow &w, ZrFigGraph *figure)
{
    const QImage shown = w.window->collection->grab().toImage();
    const QRect f = figure->paintRect();
    const double s = figure->figureScale();
    const QRect widget(w.g.toWidget(ZrVector(f.left() * s, f.top() * s)),
        w.g.toWidget(ZrVector(f.right() * s, f.bottom() * s)));
    return shown.copy(widget);
}

/// The page's graphs, in page order.
QVector<ZrFigGraph *> graphsOf(ZrDraw5 &window)
{
    QVector<ZrFigGraph *> graphs;
    for (ZrFigure *figure : page(window)->figures.items)
        if (auto *graph = dynamic_cast<ZrFigGraph *>(figure))
            graphs << graph;
    return graphs;
}
} // namespace

/// A graph's tables of values, marked points and tangents are part of it:
/// moved with the arrow keys or a drag of its frame, resized by a handle, or
/// copied and pasted, each keeps its place on the graph's plane (a table its
/// share of the frame), the undo and redo walk back and forth exactly, and a
/// save reopened in a fresh program draws the same and saves the same bytes.
class TestZrGraphOverlaysFollow : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void overlaysKeepTheirPlaceOnThePlane_data();
    void overlaysKeepTheirPlaceOnThePlane();
    void aFamilyLeavesWithItsConstant();
};

void TestZrGraphOverlaysFollow::overlaysKeepTheirPlaceOnThePlane_data()
{
    QTest::addColumn<int>("gesture");
    QTest::addColumn<quint32>("seed");
    const char *names[] = {"arrow keys", "frame drag", "resize handle", "copy and paste"};
    for (int gesture = ArrowKeys; gesture <= CopyPaste; ++gesture)
        for (quint32 seed = 1; seed <= 3; ++seed)
            QTest::addRow("%s, case %u", names[gesture], seed) << gesture << seed;
}

void TestZrGraphOverlaysFollow::overlaysKeepTheirPlaceOnThePlane()
{
    QFETCH(int, gesture);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed * 7919u + quint32(gesture));
    // Places on the plane, in whole values so the tools hit the curves.
    const auto pick = [&random](int low, int high) { return double(random.bounded(low, high)); };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moved.zrd"));
    QByteArray savedPage;
    QImage shownGraph;
    OverlayPlaces moved;
    {
        GraphWindow w(
            {QStringLiteral("y=x^2/4"), QStringLiteral("y=2x+1"), QStringLiteral("y>x-3")});
        // A marked point and a tangent line low on the plane, then two
        // tables above them (a table is hit before the curves under it).
        w.use(w.bar->markedPoint);
        const double mx = pick(-2, 1);
        w.g.click(w.at(mx, 2 * mx + 1));
        w.use(w.bar->tangentLine);
        const double tx = pick(0, 2) == 0 ? -2 : 2;
        w.g.click(w.at(tx, tx * tx / 4));
        w.use(w.bar->table);
        const double left = pick(-5, -3);
        w.g.click(w.at(left, left * left / 4));
        w.use(w.bar->table);
        const double right = pick(5, 7);
        w.g.click(w.at(right, right * right / 4));
        QCOMPARE(w.graph().markedPoints.count(), 1);
        QCOMPARE(w.graph().tangentLines.count(), 1);
        QCOMPARE(w.graph().tables.count(), 2);
        // Off the graph: nothing of it stays selected.
        w.g.tool(ToolSelect);
        w.g.click(QPoint(900, 700));
        ZrDrawWidget *drawPage = page(*w.window);
        (void)w.window->collection->grab();
        const OverlayPlaces before = placesOf(w.figure);
        const QImage pictureBefore = graphPicture(w, w.figure);
        const QByteArray bytesBefore = pageBytes(drawPage);
        const int groups = w.groups();
        // A press on the graph's empty plane that moves moves the figure; a
        // click selects it.
        const QPoint empty = w.at(8, -8);
        if (gesture != FrameDrag)
            w.g.click(empty);

        ZrFigGraph *result = w.figure;
        if (gesture == ArrowKeys) {
            const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            const int count = random.bounded(1, 6);
            for (int i = 0; i < count; ++i)
                w.g.key(keys[random.bounded(4)]);
        } else if (gesture == FrameDrag) {
            w.g.drag(empty, empty + QPoint(random.bounded(-80, 81), random.bounded(-60, 61)));
        } else if (gesture == HandleResize) {
            // The bottom right corner's handle.
            const double s = w.figure->figureScale();
            const QRect f = before.frame;
            const QPoint handle
                = w.g.toWidget(ZrVector((f.left() + f.width()) * s, (f.top() + f.height()) * s));
            w.g.drag(handle, handle + QPoint(random.bounded(-150, 151), random.bounded(-120, 121)));
        } else {
            action(*w.window, QStringLiteral("Copy"))->trigger();
            action(*w.window, QStringLiteral("Paste"))->trigger();
            const QVector<ZrFigGraph *> graphs = graphsOf(*w.window);
            QCOMPARE(graphs.size(), 2);
            result = graphs.last();
        }
        // Pictures are compared without the selection's handles.
        w.g.click(QPoint(900, 700));
        (void)w.window->collection->grab();
        QVERIFY(w.groups() > groups);
        moved = placesOf(result);
        QVERIFY(moved.frame != before.frame);
        QCOMPARE(moved.tangentPoints, before.tangentPoints);
        QCOMPARE(moved.pointValues, before.pointValues);
        if (gesture == HandleResize) {
            // A table keeps its share of the frame, to the pixel.
            for (int i = 0; i < 2; ++i) {
                QVERIFY2(std::abs(moved.tableShares[i].x() - before.tableShares[i].x())
                        <= 0.5 / moved.frame.width() + 1e-12,
                    qPrintable(QString::number(moved.tableShares[i].x())));
                QVERIFY2(std::abs(moved.tableShares[i].y() - before.tableShares[i].y())
                        <= 0.5 / moved.frame.height() + 1e-12,
                    qPrintable(QString::number(moved.tableShares[i].y())));
            }
        } else {
            QCOMPARE(moved.frame.size(), before.frame.size());
            QCOMPARE(moved.tableOffsets, before.tableOffsets);
            QCOMPARE(moved.pointOffsets, before.pointOffsets);
            // The graph's picture moved whole: overlays, labels and curves
            // (a copy lies over its original: its picture is compared once
            // reopened).
            if (gesture != CopyPaste)
                QCOMPARE(graphPicture(w, result), pictureBefore);
        }
        if (gesture == CopyPaste) {
            // The original stays as it was.
            QCOMPARE(placesOf(w.figure).tableOffsets, before.tableOffsets);
            QCOMPARE(placesOf(w.figure).frame, before.frame);
        }
        // Undo walks back to the bytes before, redo to those after, exactly.
        const QByteArray bytesAfter = pageBytes(drawPage);
        const int steps = w.groups() - groups;
        for (int i = 0; i < steps; ++i)
            w.undo();
        (void)w.window->collection->grab();
        QCOMPARE(pageBytes(drawPage), bytesBefore);
        for (int i = 0; i < steps; ++i)
            w.redo();
        (void)w.window->collection->grab();
        QCOMPARE(pageBytes(drawPage), bytesAfter);
        result = graphsOf(*w.window).last();
        QCOMPARE(placesOf(result).tableOffsets, moved.tableOffsets);

        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        savedPage = pageBytes(drawPage);
        shownGraph = graphPicture(w, result);
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    (void)window->collection->grab();
    QCOMPARE(pageBytes(page(*window)), savedPage);
    ZrFigGraph *reopened = graphsOf(*window).last();
    QCOMPARE(placesOf(reopened).tableOffsets, moved.tableOffsets);
    ZrPageGestures g(*window);
    const QImage shown = window->collection->grab().toImage();
    const QRect f = reopened->paintRect();
    const double s = reopened->figureScale();
    QCOMPARE(shown.copy(QRect(g.toWidget(ZrVector(f.left() * s, f.top() * s)),
                 g.toWidget(ZrVector(f.right() * s, f.bottom() * s)))),
        shownGraph);
    const QString again = dir.filePath(QStringLiteral("again.zrd"));
    ZrFakeInteraction::active().fileAnswers << again;
    action(*window, QStringLiteral("Zr Draw File"))->trigger();
    QCOMPARE(pageBytes(page(*window)), savedPage);
    // Reopened, every graph still takes its tables along.
    QVector<QVector<QPoint>> offsets;
    for (ZrFigGraph *graph : graphsOf(*window))
        offsets << placesOf(graph).tableOffsets;
    g.tool(ToolSelect);
    // One graph is selected by a click on it, the copy and its original
    // together.
    if (offsets.size() == 1)
        g.click(pixelOf(g, reopened, ZrVector(8, -8)));
    else
        action(*window, QStringLiteral("Select All"))->trigger();
    g.key(Qt::Key_Right);
    g.key(Qt::Key_Down);
    QVERIFY(placesOf(reopened).frame != f);
    QCOMPARE(placesOf(reopened).tableOffsets, moved.tableOffsets);
    for (int i = 0; i < offsets.size(); ++i)
        QCOMPARE(placesOf(graphsOf(*window)[i]).tableOffsets, offsets[i]);
    window->collection->setModified(false);
}

/// A family of curves is drawn for the functions of its constant only: the
/// other curves keep their pens and dashes. When no function uses the
/// constant any longer, the family and its range line go; an undo brings
/// them back.
void TestZrGraphOverlaysFollow::aFamilyLeavesWithItsConstant()
{
    // Every member of the family lies above the plane, so the family
    // changes no pixel of it.
    GraphWindow w({QStringLiteral("y>x-3"), QStringLiteral("y=x^2/4"), QStringLiteral("y=m+1000")});
    // The page marks the constants its figures use at the next click.
    w.g.click(QPoint(400, 350));
    w.window->collection->repaint();
    auto *panel
        = dynamic_cast<ZrConstantController *>(w.window->drawCollection()->constantsPanel());
    QVERIFY(panel);
    ZrConstantSet *set = &page(*w.window)->constants;
    QVERIFY(panel->row(4)->isVisible());
    const QImage plain = graphPicture(w, w.figure);
    panel->row(4)->findChild<QPushButton *>(QStringLiteral("familyOfCurves"))->click();
    QCOMPARE(set->familyIndex, 4);
    QVERIFY(panel->range()
                ->findChild<QLabel *>(QStringLiteral("rangeInfo"))
                ->text()
                .startsWith(QStringLiteral("m [")));
    // The inequality's boundary stays dashed, the parabola as wide.
    QCOMPARE(graphPicture(w, w.figure), plain);

    // m leaves the graph; a stays on it.
    w.type({QStringLiteral("y>x-3"), QStringLiteral("y=x^2/4"), QStringLiteral("y=a+1000")});
    w.g.click(QPoint(400, 350));
    w.window->collection->repaint();
    QVERIFY(!panel->row(4)->isVisible());
    QVERIFY(panel->row(0)->isVisible());
    const QString line = panel->range()->findChild<QLabel *>(QStringLiteral("rangeInfo"))->text();
    QVERIFY2(!line.contains(QLatin1Char('m')), qPrintable(line));
    QCOMPARE(graphPicture(w, w.figure), plain);

    w.undo();
    w.g.click(QPoint(400, 350));
    w.window->collection->repaint();
    QVERIFY(panel->row(4)->isVisible());
    QCOMPARE(set->familyIndex, 4);
    QVERIFY(panel->range()
                ->findChild<QLabel *>(QStringLiteral("rangeInfo"))
                ->text()
                .startsWith(QStringLiteral("m [")));
}

ZR_TEST_MAIN(TestZrGraphOverlaysFollow)
#include "tst_zrgraphoverlaysfollow.moc"
