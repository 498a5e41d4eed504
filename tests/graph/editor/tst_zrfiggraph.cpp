#include "ZrFigGraph.h"

#include "../../drawing/canvas/ZrPageGestures.h"
#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGroup.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGlobals.h"
#include "ZrGraphFigures.h"
#include "ZrGraphLegacyBytes.h"
#include "ZrGraphProperties5.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTableOfValues.h"
#include "ZrTestApp.h"
#include "ZrUndoCreate.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

namespace {
/// Appends a user function with its slot's look to the graph, on -10..10
/// in both directions with unit steps.
ZrFunction5 &typeFunction(ZrGraphWidget &graph, const QString &text)
{
    ZrOptionPlane5 &plane = graph.options.plane;
    plane.xAxis.min = plane.yAxis.min = QStringLiteral("-10");
    plane.xAxis.max = plane.yAxis.max = QStringLiteral("10");
    for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
        axis->autoMajor = axis->autoMinor = false;
        axis->expandScaleForArrows = false;
        axis->major = QStringLiteral("1");
        axis->minor = QStringLiteral("0.5");
    }
    ZrFunction5 function(&graph.plane);
    const size_t slot = size_t(graph.userFunctionCount()) % graph.options.functions.size();
    function.options = graph.options.functions[slot];
    function.options.text = text;
    graph.removeBoundaryFunctions();
    graph.functions.push_back(function);
    graph.SetAllChange();
    return graph.functions.back();
}

/// The frame's corners A, B, C, D at (x, y) and size w x h.
void placeFrame(ZrFigure &figure, double x, double y, double w, double h)
{
    const ZrVector corners[]
        = {ZrVector(x, y), ZrVector(x + w, y), ZrVector(x + w, y + h), ZrVector(x, y + h)};
    for (int i = 0; i < 4; ++i)
        figure.points.editPoint(i)->position = corners[i];
    figure.creationStep = 3;
    figure.needsUpdate = true;
    figure.recompute();
}

/// A graph of the function on a 600 x 600 frame at (100, 100).
std::unique_ptr<ZrFigGraph> framedGraph(const QString &text = QStringLiteral("y=x"))
{
    auto figure = std::make_unique<ZrFigGraph>();
    placeFrame(*figure, 100, 100, 600, 600);
    if (!text.isEmpty())
        typeFunction(figure->graph(), text);
    figure->setRenderMode(0);
    return figure;
}

/// A graph of the function made by the page's registry on a 600 x 600
/// frame at (100, 100), added to the page.
ZrFigGraph *addGraph(ZrDrawWidget &page, const QString &text = QStringLiteral("y=x"))
{
    auto *figure = static_cast<ZrFigGraph *>(page.createFigure(ToolFunctionGraph));
    placeFrame(*figure, 100, 100, 600, 600);
    if (!text.isEmpty())
        typeFunction(figure->graph(), text);
    figure->setRenderMode(0);
    page.addFigure(figure);
    return figure;
}

void paintFigure(ZrFigGraph &figure, ZrRecordingPaintDevice &device)
{
    device.clear();
    QPainter painter(&device);
    figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
}

/// The polylines drawn in the colour.
int polylinesIn(const ZrRecordingPaintDevice &device, QColor colour)
{
    int count = 0;
    for (const ZrPaintRecord &record : device.records())
        if (record.kind == ZrPaintRecord::Polyline && record.pen.color() == colour)
            ++count;
    return count;
}

/// The function has a zero at x.
bool zeroNear(const ZrFunction5 &function, double x)
{
    for (const ZrPointOfInterest &poi : function.pointsOfInterest)
        if (poi.type == PoiZero && std::abs(poi.point.x - x) < 1e-6)
            return true;
    return false;
}

QStringList functionTexts(const ZrGraphWidget &graph)
{
    QStringList texts;
    for (const ZrFunction5 &function : graph.functions)
        texts << function.options.text;
    return texts;
}

QByteArray recordBytes(const ZrEditData &record)
{
    return writtenHex([&](QDataStream &out) { record.write(out); });
}

/// The base record of an older generation, hand-made: pen (1, 2, 3), brush
/// colour bytes 4 to 7, dash line, "1pt", unlocked.
QByteArray legacyBase()
{
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x04\x05\x06\x07", 4) + le32(2) + le32(0)
        + legacyString("1pt") + char(0);
}

/// The record's reader of the generation over the bytes.
ZrReadResult readGeneration(ZrEditDataFunction &record, const QByteArray &bytes, int version)
{
    return readBytes(bytes, version, [&](QDataStream &in) {
        return version == 5 ? record.readV5(in)
            : version == 4  ? record.readV4(in)
                            : record.readV3(in);
    });
}

/// A graph figure that records what reaches its release handler.
class ReleaseProbe : public ZrFigGraph
{
public:
    bool graphRelease(QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation,
        bool *pressFlag, double zoom) override
    {
        ++releases;
        releaseHadEvent = event != nullptr;
        return ZrFigGraph::graphRelease(event, undoList, tool, annotation, pressFlag, zoom);
    }
    int releases = 0;
    bool releaseHadEvent = false;
};
} // namespace

/// The function graph on a page: creation, frame, painting, copies and
/// snapshots, and the page's graph hooks.
class TestZrFigGraph : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerGraphFigures();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void toolDragMakesOneGraphInOneUndoGroup();
    void scaleBelowTheMinimumIsReset_data();
    void scaleBelowTheMinimumIsReset();
    void graphToolsHandled();
    void paintsByRenderMode_data();
    void paintsByRenderMode();
    void frameHitsAndHandles();
    void movesAndResizesMarkTheGraph();
    void copiesAndSnapshotsAreIndependent();
    void overlayUndoSurvivesAPageSnapshot();
    void clickWithAGraphToolPassesItsEvent();
    void graphDefaultsReachGraphsInGroups();
    void constantChangeRecalculatesBeforeAnyPaint();
    void pointOnARootFollowsTheEditedFunction();
    void labelFollowsItsPoint_data();
    void labelFollowsItsPoint();
    void rightClickReachesTheGraph_data();
    void rightClickReachesTheGraph();
    void styleRecordBytes();
    void styleRecordReadsEachGeneration_data();
    void styleRecordReadsEachGeneration();
};

void TestZrFigGraph::toolDragMakesOneGraphInOneUndoGroup()
{
    // The user's "ZrG" defaults reach a new graph.
    ZrOptionGraph4 defaults;
    defaults.frDivisions = 321;
    defaults.plane.xAxis.max = QStringLiteral("7");
    defaults.writeSettings(ZrOptionGraph4::defaultsPrefix);

    gadLevel = 0;
    ZrDrawCollection document;
    ZrDrawWidget page(&document);
    document.addGraphic(&page);
    ZrPageGestures gestures(page);
    page.setTool(ToolFunctionGraph);
    const int groups = page.undoList()->currentGroup();
    gestures.drag(QPoint(1000, 1000), QPoint(7000, 5000));
    QCOMPARE(page.figures.items.size(), 1);
    auto *figure = dynamic_cast<ZrFigGraph *>(page.figures.items.front());
    QVERIFY(figure);
    QCOMPARE(figure->typeCode, int(ToolFunctionGraph));
    QCOMPARE(page.undoList()->currentGroup(), groups + 1);
    QCOMPARE(figure->pointCount, 4);
    QCOMPARE(figure->paintRect(), QRect(1000, 1000, 6000, 4000));
    QCOMPARE(figure->constantSet.data(), &page.constants);
    QCOMPARE(figure->graph().constants(), &page.constants);
    QVERIFY(!figure->graph().layoutTables);
    QCOMPARE(figure->graph().options.frDivisions, 321);
    QCOMPARE(figure->graph().options.plane.xAxis.max, QStringLiteral("7"));
    QCOMPARE(figure->statusTemplate(), QStringLiteral("Function Graph"));
    QVERIFY(figure->labelTemplate().isEmpty());
    QVERIFY(figure->hasOwnGrid() && figure->isGraph() && figure->isGraphLike());
    // Its properties come from its own menus: no dialog and no beep.
    QCOMPARE(figure->showProperties(page.undoList(), QPoint(), QPoint()), 1);
    QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    QVERIFY(ZrFakeInteraction::active().dialogRequests.isEmpty());

    page.undo();
    QVERIFY(page.figures.items.isEmpty());
}

void TestZrFigGraph::scaleBelowTheMinimumIsReset_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("used");
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("below the minimum") << 0.04 << 1.0;
    QTest::newRow("negative") << -2.0 << 1.0;
    QTest::newRow("the minimum") << 0.05 << 0.05;
    QTest::newRow("half") << 0.5 << 0.5;
}

void TestZrFigGraph::scaleBelowTheMinimumIsReset()
{
    QFETCH(double, scale);
    QFETCH(double, used);
    auto figure = framedGraph();
    figure->points.scale = scale;
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    QCOMPARE(figure->points.scale, used);
    QCOMPARE(figure->graph().scale(), used);
}

void TestZrFigGraph::graphToolsHandled()
{
    ZrFigGraph figure;
    QList<bool> handled;
    for (int tool = -1; tool <= 7; ++tool)
        handled << figure.handlesGraphTool(tool);
    QCOMPARE(handled, (QList<bool> {false, true, true, false, true, true, true, true, false}));
}

void TestZrFigGraph::paintsByRenderMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("graph");
    QTest::newRow("normal") << 0 << false << true;
    QTest::newRow("under construction") << 1 << true << false;
    QTest::newRow("attracted") << 2 << false << false;
    QTest::newRow("into an image") << 3 << true << true;
}

void TestZrFigGraph::paintsByRenderMode()
{
    QFETCH(int, mode);
    QFETCH(bool, outline);
    QFETCH(bool, graph);
    auto figure = framedGraph();
    const QColor functionColour = figure->graph().functions.front().options.pen.pen.color();
    figure->renderMode = mode;
    ZrPen framePen;
    framePen.pen.setColor(QColor(1, 2, 3));
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure->draw(&painter, framePen, QBrush(), nullptr);
    }
    int frames = 0;
    for (const ZrPaintRecord &record : device.records()) {
        if (record.kind == ZrPaintRecord::Polyline && record.pen.color() == QColor(1, 2, 3)) {
            ++frames;
            QCOMPARE(record.points,
                QPolygonF({QPointF(100, 100), QPointF(700, 100), QPointF(700, 700),
                    QPointF(100, 700), QPointF(100, 100)}));
        }
    }
    QCOMPARE(frames, outline ? 1 : 0);
    QCOMPARE(polylinesIn(device, functionColour) > 0, graph);
    if (!graph)
        QCOMPARE(device.records().size(), frames);
    // A paint into an image leaves out the annotations only that once.
    QVERIFY(!figure->graph().skipAnnotationsOnce);
}

void TestZrFigGraph::frameHitsAndHandles()
{
    auto figure = framedGraph();
    QVERIFY(figure->distanceTest(ZrVector(400, 400), 10));
    QCOMPARE(figure->lastHit, 1);
    QVERIFY(!figure->distanceTest(ZrVector(900, 400), 10));
    QCOMPARE(figure->lastHit, 0);
    // A table painted over the graph answers before the frame.
    auto *table = new ZrTableOfValues;
    table->functionIndex = 0;
    table->position = QPoint(300, 300);
    QVERIFY(figure->graph().addTableOfValues(table) >= 0);
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    const QRect painted = table->rect;
    QVERIFY(!painted.isEmpty());
    QVERIFY(figure->distanceTest(ZrVector(painted.center()), 10));
    QCOMPARE(figure->lastHit, 2);
    QVERIFY(figure->distanceTest(ZrVector(400, 400), 10));
    QCOMPARE(figure->lastHit, 1);
    ZrVector away(400, 400);
    QCOMPARE(figure->controlPointAt(away), -2);
    ZrVector corner(701, 699);
    QCOMPARE(figure->controlPointAt(corner), 2);
}

void TestZrFigGraph::movesAndResizesMarkTheGraph()
{
    auto figure = framedGraph();
    ZrRecordingPaintDevice device;
    const auto settled = [&] {
        paintFigure(*figure, device);
        figure->graph().SetAllChange(false);
    };
    settled();
    // A move lays the graph out in the moved frame at once: its repaint
    // recalculates nothing.
    const int recalculations = figure->graph().recalculationCount;
    QVERIFY(figure->translate(ZrVector(50, 0)));
    QVERIFY(!figure->graph().needsRecalculation());
    QCOMPARE(figure->graph().pageRect(), QRect(150, 100, 600, 600));
    QCOMPARE(figure->graph().recalculationCount, recalculations + 1);
    paintFigure(*figure, device);
    QCOMPARE(figure->graph().pageRect(), QRect(150, 100, 600, 600));
    QCOMPARE(figure->graph().recalculationCount, recalculations + 1);
    settled();
    GADAttractedPoint to(ZrVector(950, 900));
    figure->dragControlPoint(2, to, to.position, true, false);
    QVERIFY(figure->graph().needsRecalculation());
    paintFigure(*figure, device);
    QCOMPARE(figure->graph().pageRect(), QRect(150, 100, 800, 800));
    settled();
    // Each paint passes the transform flag again: only a change marks.
    figure->updateTransform(false);
    QVERIFY(!figure->graph().needsRecalculation());
    figure->updateTransform(true);
    QVERIFY(figure->graph().needsRecalculation());
    figure->updateTransform(false);
}

void TestZrFigGraph::copiesAndSnapshotsAreIndependent()
{
    auto figure = framedGraph(QStringLiteral("y=x^2"));
    figure->style->locked = true;
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);

    // A record copy holds its own graph and its own locked flag.
    std::unique_ptr<ZrEditData> copied = figure->newEditData();
    auto *record = dynamic_cast<ZrEditDataFunction *>(copied.get());
    QVERIFY(record);
    QVERIFY(!record->locked);
    QCOMPARE(functionTexts(record->graph), QStringList {"y=x^2"});
    record->graph.functions.front().options.text = QStringLiteral("y=1");
    QCOMPARE(functionTexts(figure->graph()), QStringList {"y=x^2"});

    // A snapshot swaps whole graphs; the one it took outlives the edit.
    std::unique_ptr<ZrUndoRec> snapshot = figure->newUndoEdit();
    typeFunction(figure->graph(), QStringLiteral("y=2x"));
    figure->graph().functions.front().options.text = QStringLiteral("y=3");
    snapshot->undo();
    QCOMPARE(functionTexts(figure->graph()), QStringList {"y=x^2"});
    paintFigure(*figure, device);
    snapshot->redo();
    QCOMPARE(functionTexts(figure->graph()), (QStringList {"y=3", "y=2x"}));
    paintFigure(*figure, device);
    QVERIFY(figure->graph().functions.front().valid);
    snapshot.reset();
    paintFigure(*figure, device);
    QCOMPARE(functionTexts(figure->graph()), (QStringList {"y=3", "y=2x"}));
}

void TestZrFigGraph::overlayUndoSurvivesAPageSnapshot()
{
    // An integral made, then a page snapshot around an edit: undoing both
    // takes the integral away from the live list.
    ZrDrawWidget page;
    ZrFigGraph *figure = addGraph(page, QStringLiteral("y=x^2"));
    ZrGraphWidget &graph = figure->graph();
    ZrUndoList *list = page.undoList();

    auto *integral = new ZrIntegralFunction(graph.options.integral);
    integral->functionIndex = 0;
    QCOMPARE(graph.addIntegral(integral), 0);
    list->beginGroup();
    list->push(new ZrUndoCreate<ZrIntegralFunction, ZrIntegralList>(&graph.integrals, integral));
    list->endGroup();

    list->beginGroup();
    list->push(figure->newUndoEdit().release());
    list->endGroup();
    graph.integrals.item(0)->upperText = QStringLiteral("3");

    page.undo();
    QCOMPARE(graph.integrals.count(), 1);
    QCOMPARE(graph.integrals.item(0), integral);
    QCOMPARE(integral->upperText, QStringLiteral("1"));
    page.undo();
    QCOMPARE(graph.integrals.count(), 0);
    page.redo();
    QCOMPARE(graph.integrals.count(), 1);
    page.redo();
    QCOMPARE(graph.integrals.item(0)->upperText, QStringLiteral("3"));
}

void TestZrFigGraph::clickWithAGraphToolPassesItsEvent()
{
    gadLevel = 0;
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<ReleaseProbe>(); };
    entry.storedCode = ToolFunctionGraph;
    GADFactory::registerType(ToolFunctionGraph, entry);
    ZrDrawWidget page;
    auto *probe = dynamic_cast<ReleaseProbe *>(page.createFigure(ToolFunctionGraph));
    QVERIFY(probe);
    placeFrame(*probe, 1000, 1000, 4000, 3000);
    probe->setRenderMode(0);
    page.addFigure(probe);
    page.clearSelection();
    page.selection.items.append(probe);
    page.graphZoom();
    ZrPageGestures gestures(page);
    gestures.click(QPoint(3000, 2500));
    QCOMPARE(probe->releases, 1);
    QVERIFY(probe->releaseHadEvent);
    // The graph answers a null event with false.
    bool pressFlag = false;
    QVERIFY(!probe->ZrFigGraph::graphRelease(
        nullptr, page.undoList(), 3, &page.hoverAnnotation, &pressFlag, 1.0));
}

void TestZrFigGraph::graphDefaultsReachGraphsInGroups()
{
    ZrDrawWidget page;
    ZrFigGraph *loose = addGraph(page);
    ZrFigGraph *grouped = addGraph(page);
    page.clearSelection();
    page.selection.items.append(grouped);
    page.group();
    QCOMPARE(page.figures.items.size(), 2);

    ZrOptionGraph4 preferences;
    preferences.findExactValues = !loose->graph().options.findExactValues;
    preferences.joinDomainJumps = !loose->graph().options.joinDomainJumps;
    preferences.plane.keyZoomRatio = 1.75;
    // Fields the preferences do not edit stay.
    preferences.frOnly = !loose->graph().options.frOnly;
    preferences.plane.xAxis.max = QStringLiteral("99");
    page.applyGraphDefaults(preferences);
    for (ZrFigGraph *figure : {loose, grouped}) {
        const ZrOptionGraph4 &options = figure->graph().options;
        QCOMPARE(options.findExactValues, preferences.findExactValues);
        QCOMPARE(options.joinDomainJumps, preferences.joinDomainJumps);
        QCOMPARE(options.plane.keyZoomRatio, 1.75);
        QVERIFY(options.frOnly != preferences.frOnly);
        QCOMPARE(options.plane.xAxis.max, QStringLiteral("10"));
        QVERIFY(figure->graph().needsRecalculation());
    }
}

void TestZrFigGraph::constantChangeRecalculatesBeforeAnyPaint()
{
    // The constants panel edits a; the graph follows before the repaint.
    ZrDrawCollection document;
    ZrDrawWidget page(&document);
    document.addGraphic(&page);
    page.isCurrentPage = true;
    ZrFigGraph *figure = addGraph(page, QString());
    ZrFunction5 &function = typeFunction(figure->graph(), QStringLiteral("y=a*x-3"));
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    QVERIFY(zeroNear(function, 3.0));
    page.constants.constant(0)->setValue(3);
    figure->graph().SetAllChange(false);
    page.constantChanged();
    QVERIFY(!figure->graph().needsRecalculation());
    // Recalculated without a paint: the zero moved from x = 3 to x = 1.
    QVERIFY(zeroNear(figure->graph().functions.front(), 1.0));
    QVERIFY(!zeroNear(figure->graph().functions.front(), 3.0));
}

void TestZrFigGraph::pointOnARootFollowsTheEditedFunction()
{
    ZrDrawCollection document;
    ZrDrawWidget page(&document);
    document.addGraphic(&page);
    page.isCurrentPage = true;
    registerShapeFigures();
    ZrFigGraph *figure = addGraph(page, QStringLiteral("y=x-2"));
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    const auto pagePoint = [&](double x) {
        const ZrVector pixel = figure->graph().plane.valueToPixel(x, 0);
        const double scale = figure->figureScale();
        return ZrVector(pixel.x * scale, pixel.y * scale);
    };
    const ZrVector root = pagePoint(2);
    // A line drawn from the root starts on it, attached to the graph.
    page.setTool(ToolLine);
    ZrPageGestures gestures(page);
    gestures.drag(QPoint(qRound(root.x) + 2, qRound(root.y) + 2), QPoint(900, 900));
    QCOMPARE(page.figures.items.size(), 2);
    ZrFigure *line = page.figures.items.last();
    QVERIFY(line->points.at(0)->hasAttachment());
    QVERIFY(distanceBetween(line->points.at(0)->position, root) < 1e-6);

    // The graph's properties change the function and the x range: the root
    // moves to x = 4 and the line's end with it, in one undo group.
    ZrFakeInteraction::active().reset();
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        auto *properties = static_cast<ZrGraphProperties5 *>(dialog);
        properties->quickEntryPage->functionEntry->setPlainText(QStringLiteral("y=x-4"));
        properties->quickEntryPage->xMax->setText(QStringLiteral("20"));
        properties->accept();
        return properties->result();
    };
    page.setTool(ToolSelect);
    page.clearSelection();
    page.selection.items.append(figure);
    const int groups = page.undoList()->currentGroup();
    page.graphEdit();
    QCOMPARE(ZrFakeInteraction::active().dialogRequests, QStringList {"Graph Properties"});
    QCOMPARE(page.undoList()->currentGroup(), groups + 1);
    // Solved before any paint, on the new x range.
    const ZrVector moved = line->points.at(0)->position;
    paintFigure(*figure, device);
    QVERIFY(distanceBetween(moved, pagePoint(4)) < 1e-6);
    page.undo();
    QCOMPARE(figure->graph().functions.front().options.text, QStringLiteral("y=x-2"));
    QVERIFY(distanceBetween(line->points.at(0)->position, root) < 1e-6);

    // Read back and moved before any paint, the graph carries the line's end.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        QVERIFY(ZrDrawWidget::write(out, &page));
    }
    ZrDrawCollection readDocument;
    ZrDrawWidget read(&readDocument);
    readDocument.addGraphic(&read);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    QVERIFY(ZrDrawWidget::read(in, &read));
    QCOMPARE(read.figures.items.size(), 2);
    auto *readGraph = dynamic_cast<ZrFigGraph *>(read.figures.items.first());
    QVERIFY(readGraph);
    ZrFigure *readLine = read.figures.items.last();
    QVERIFY(readGraph->translate(ZrVector(60, 0)));
    readGraph->solveAttachments(0);
    QVERIFY(distanceBetween(readLine->points.at(0)->position, root + ZrVector(60, 0)) < 1e-6);
}

void TestZrFigGraph::labelFollowsItsPoint_data()
{
    QTest::addColumn<bool>("sameKind");
    QTest::newRow("the point it names") << true;
    QTest::newRow("a point of another kind") << false;
}

void TestZrFigGraph::labelFollowsItsPoint()
{
    QFETCH(bool, sameKind);

    auto figure = framedGraph(QStringLiteral("y=x-2"));
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    const ZrVector root = figure->graph().plane.valueToPixel(2, 0);
    ZrAnnotation label;
    QVERIFY(figure->createAnnotation(&label, QPoint(qRound(root.x), qRound(root.y))));
    QCOMPARE(label.parameterValue("$point"), QStringLiteral("( 2 , 0 )"));
    if (!sameKind)
        label.linkType += 1;

    // Edited and not yet painted: the label reads the moved root.
    ZrFunction5 &function = figure->graph().functions.front();
    function.options.text = QStringLiteral("y=x-4");
    figure->graph().SetAllChange();
    figure->evaluateVariables(&label);
    QCOMPARE(label.parameterValue("$point"), sameKind ? "( 4 , 0 )" : "( 2 , 0 )");
}

void TestZrFigGraph::rightClickReachesTheGraph_data()
{
    QTest::addColumn<bool>("zoomTool");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("dialogs");
    QTest::addColumn<int>("menus");
    QTest::addColumn<QString>("range");

    // The plane at (-5, 5), away from y = x; the curve at (-5, -5).
    const QPoint plane(250, 250);
    const QPoint curve(250, 550);
    QTest::newRow("select tool: graph properties")
        << false << plane << "Graph Properties" << 0 << "-10,10";
    QTest::newRow("zoom tool: zoomed out") << true << plane << "" << 0 << "-20,20";
    QTest::newRow("shown point: function menu") << true << curve << "" << 1 << "-10,10";
}

void TestZrFigGraph::rightClickReachesTheGraph()
{
    QFETCH(bool, zoomTool);
    QFETCH(QPoint, at);
    QFETCH(QString, dialogs);
    QFETCH(int, menus);
    QFETCH(QString, range);

    ZrDrawCollection document;
    ZrDrawWidget page(&document);
    document.addGraphic(&page);
    page.isCurrentPage = true;
    ZrFigGraph *figure = addGraph(page);
    ZrRecordingPaintDevice device;
    paintFigure(*figure, device);
    page.clearSelection();
    page.selection.items.append(figure);
    if (zoomTool)
        page.graphZoom();
    else
        page.graphSelect();
    ZrPageGestures gestures(page);
    gestures.move(at);
    gestures.rightClick(at);
    QCOMPARE(ZrFakeInteraction::active().dialogRequests.join(','), dialogs);
    QCOMPARE(ZrFakeInteraction::active().menuRequests.size(), menus);
    const ZrOptionAxes2 &x = figure->graph().options.plane.xAxis;
    QCOMPARE(x.min + ',' + x.max, range);
}

void TestZrFigGraph::styleRecordBytes()
{
    ZrEditDataFunction record;
    typeFunction(record.graph, QStringLiteral("y=x^2"));
    const QByteArray hex = recordBytes(record);
    const QByteArray base = writtenHex([&](QDataStream &out) { record.ZrEditData::write(out); });
    QVERIFY(base.startsWith("04d20001"));
    const QByteArray graph = writtenHex([&](QDataStream &out) { writeGraph(out, record.graph); });
    QCOMPARE(hex, base + "0002" + graph);
    // The graph block opens with its tag, "ZrGraphWidget"; the page's
    // constants are not in it.
    QVERIFY(graph.startsWith("0000001a005a0072004700720061007000680057"));
    ZrConstantSet pageConstants;
    record.graph.setConstantSet(&pageConstants);
    QCOMPARE(recordBytes(record), hex);
}

void TestZrFigGraph::styleRecordReadsEachGeneration_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("functions");
    ZrEditDataFunction written;
    typeFunction(written.graph, QStringLiteral("y=3x"));
    const QByteArray current = QByteArray::fromHex(recordBytes(written));
    const QByteArray base = QByteArray::fromHex(
        writtenHex([&](QDataStream &out) { written.ZrEditData::write(out); }));
    const QStringList kept {"y=5"};
    QTest::newRow("5") << 5 << current << QStringList {"y=3x"};
    QByteArray word1 = base + QByteArray::fromHex("0001");
    QTest::newRow("5, word 1: no graph") << 5 << word1 << kept;
    ZrGraphLegacyBytes format4;
    format4.text("ZrFuncGraph4").i16(4).flag(false).i32(1).function4("y=x-1").options4(4);
    format4.lines(false).emptyList("ZrIntegralList").emptyList("ZrMarkedPointList");
    format4.emptyList("ZrTableOfValuesList");
    format4.text("/ZrFuncGraph4/");
    QTest::newRow("4") << 4 << legacyBase() + le16(1) + format4.bytes << QStringList {"y=x-1"};
    QTest::newRow("4, word 0: no graph") << 4 << legacyBase() + le16(0) << kept;
    ZrGraphLegacyBytes format3;
    format3.text("ZrGraphData3").i16(4).flag(false).options3().data3("y=2-x");
    for (int i = 1; i < 10; ++i)
        format3.data3(QString());
    format3.lines(true).emptyList("ZrIntegralList").text("/ZrGraphData3/");
    QStringList ten {"y=2-x"};
    for (int i = 1; i < 10; ++i)
        ten << QString();
    QTest::newRow("3") << 3 << legacyBase() + le16(1) + format3.bytes << ten;
    QTest::newRow("3, word 0: no graph") << 3 << legacyBase() + le16(0) << kept;
}

void TestZrFigGraph::styleRecordReadsEachGeneration()
{
    QFETCH(int, version);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, functions);
    ZrEditDataFunction read;
    typeFunction(read.graph, QStringLiteral("y=5"));
    const ZrReadResult result = readGeneration(read, bytes, version);
    QVERIFY(result.ok);
    QCOMPARE(result.status, QDataStream::Ok);
    QCOMPARE(result.consumed, qint64(bytes.size()));
    QCOMPARE(functionTexts(read.graph), functions);
    // ZR_WRITE_GRAPH_FIGURE_SEEDS=<folder> keeps the row as a fuzzing seed
    // (the first byte picks the generation).
    const QString seeds = qEnvironmentVariable("ZR_WRITE_GRAPH_FIGURE_SEEDS");
    if (!seeds.isEmpty()) {
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        QFile file(seeds + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, char(version == 5 ? 0 : version == 4 ? 1 : 2)) + bytes);
    }
    // The current generation's reader refuses an older record.
    ZrEditDataFunction other;
    if (version != 5)
        QVERIFY(!readBytes(bytes, 5, [&](QDataStream &in) { return other.readV5(in); }).ok);
    // Cut short, the record reads as damaged.
    ZrEditDataFunction truncated;
    const ZrReadResult cut = readGeneration(truncated, bytes.left(bytes.size() - 3), version);
    QVERIFY(!cut.ok);
    QVERIFY(cut.status != QDataStream::Ok);
}

ZR_TEST_MAIN(TestZrFigGraph)
#include "tst_zrfiggraph.moc"
