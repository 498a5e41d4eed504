/*
 * Drives a drawing document through direct calls, emitted signals and synthetic wheel events, and
 * checks what reaches its pages and what the document sends back out. The style tests are driven
 * by a table: a row pairs a function that sets a global and calls a slot with one that reads the
 * result back from a figure, and a single test body runs the pair with and without a selection.
 * The remaining tests build a document on the stack and check sizes, scroll positions or signals
 * counted with QSignalSpy. Settings and drawing state are shared by the whole process, so they are
 * put back before each test.
 */
#include "ZrDrawCollection.h"

#include "GADFactory.h"
#include "ZrConstantPanel.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {
ZrTestFigure *testLine()
{
    auto *figure = new ZrTestFigure;
    gFigureRegistry.registerFigure(figure);
    figure->place(ZrVector(0, 0), ZrVector(100, 0));
    return figure;
}

/// A panel whose only part is its constantChanged() signal.
class TestPanel : public ZrConstantPanel
{
public:
    void setConstantSet(ZrConstantSet *) override { }
    void arrangeRows() override { }
};

using Apply = std::function<void(ZrDrawCollection &)>;
using Read = std::function<QString(ZrFigure *)>;

// Sends one wheel event with delta as the vertical angle; 120 is one notch of an ordinary wheel,
// and a positive value turns away from the user. sendEvent() delivers synchronously, so the event
// can live on the stack and the caller can check the effect as soon as this returns.
void sendWheel(QWidget *target, QPointF at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
} // namespace

// QTest can only store column types that are known to the meta-type system, and the macro has to
// stand at global scope, hence its place after the namespace.
Q_DECLARE_METATYPE(Apply)
Q_DECLARE_METATYPE(Read)

/// The drawing document: the six style slots, page marking, relays, zoom,
/// scale and the wheel.
class TestZrDrawCollection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Several tests check that nothing was written to the settings, which only means something
        // if they start out empty.
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void styleSlots_data()
    {
        // "changed" is the text that read() must give after the slot has run, "keys" are the
        // sorted names stored under "Current" when nothing is selected, and "stale" is the
        // expected state of the page's figureImageStale flag.
        QTest::addColumn<Apply>("apply");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("stale");
        // The Read lambdas capture this by value, because the rows are run after this function has
        // returned.
        const auto colourName = [](const QColor &c) { return c.name(QColor::HexArgb); };
        // The slots take no argument and get the new value from a global, so a row must set its
        // global before it calls the slot.
        QTest::newRow("line colour") << Apply([](ZrDrawCollection &d) {
            gCurrentLineColor = QColor(1, 2, 3);
            d.lineColorChanged();
        }) << Read([=](ZrFigure *f) { return colourName(f->style->pen.pen.color()); })
                                     << QColor(1, 2, 3).name(QColor::HexArgb)
                                     << QStringList {"LineColor"} << false;
        QTest::newRow("line style") << Apply([](ZrDrawCollection &d) {
            gCurrentLineStyle = int(Qt::DotLine);
            d.lineStyleChanged();
        }) << Read([](ZrFigure *f) { return QString::number(int(f->style->pen.pen.style())); })
                                    << QString::number(int(Qt::DotLine))
                                    << QStringList {"LineStyle"} << false;
        QTest::newRow("line thickness") << Apply([](ZrDrawCollection &d) {
            gCurrentLineThickness = QStringLiteral("3pt");
            d.lineThicknessChanged();
        }) << Read([](ZrFigure *f) { return f->style->widthText; })
                                        << QStringLiteral("3pt") << QStringList {"LineThickness"}
                                        << false;
        QTest::newRow("fill style") << Apply([](ZrDrawCollection &d) {
            gCurrentFillStyle = int(Qt::CrossPattern);
            d.fillStyleChanged();
        }) << Read([](ZrFigure *f) { return QString::number(int(f->style->brush.style())); })
                                    << QString::number(int(Qt::CrossPattern))
                                    << QStringList {"FillStyle"} << true;
        // The name has the form #AARRGGBB, so mid(3) drops "#AA" and compares the colour alone:
        // "#ff040506" becomes "040506". Alpha has its own row below.
        QTest::newRow("fill colour") << Apply([](ZrDrawCollection &d) {
            gCurrentFillColor = QColor(4, 5, 6);
            d.fillColorChanged();
        }) << Read([=](ZrFigure *f) { return colourName(f->style->brush.color()).mid(3); })
                                     << QColor(4, 5, 6).name(QColor::HexArgb).mid(3)
                                     << QStringList {"FillColor", "LineStyle"} << true;
        // Only the alpha of 77 is compared here. Unlike the other two fill rows, this one expects
        // the figure image not to be marked stale.
        QTest::newRow("fill transparency") << Apply([](ZrDrawCollection &d) {
            gCurrentFillColor = QColor(4, 5, 6, 77);
            d.fillTransparencyChanged();
        }) << Read([](ZrFigure *f) { return QString::number(f->style->brush.color().alpha()); })
                                           << QStringLiteral("77") << QStringList {"FillColor"}
                                           << false;
    }

    void styleSlots()
    {
        QFETCH(Apply, apply);
        QFETCH(Read, read);
        QFETCH(QString, changed);
        QFETCH(QStringList, keys);
        QFETCH(bool, stale);

        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrTestFigure *a = testLine();
        ZrTestFigure *b = testLine();
        page.addFigure(a);
        page.addFigure(b);
        const QString before = read(a);
        page.selection.append(a);
        page.selection.append(b);
        // The group number shows how many undo steps exist: one slot call on two selected figures
        // must add exactly one, so that a single undo() restores both.
        const int group = page.undoList()->currentGroup();
        // Cleared by hand, since adding the figures may have set it and only the effect of the
        // slot is of interest.
        page.figureImageStale = false;
        apply(document);
        QCOMPARE(read(a), changed);
        QCOMPARE(read(b), changed);
        QCOMPARE(page.figureImageStale, stale);
        QCOMPARE(page.undoList()->currentGroup(), group + 1);
        page.undo();
        QCOMPARE(read(a), before);
        QCOMPARE(read(b), before);
        // With a selection the slot changes the figures and must leave the stored defaults alone.
        QVERIFY(QSettings().childKeys().isEmpty() && QSettings().childGroups().isEmpty());

        // Nothing selected: the value becomes the stored default.
        page.selection.clear();
        apply(document);
        QSettings settings;
        settings.beginGroup(QStringLiteral("Current"));
        QStringList written = settings.childKeys();
        written.sort();
        QCOMPARE(written, keys);
        // undo() went back to the starting group, and storing a default must not open a new one.
        QCOMPARE(page.undoList()->currentGroup(), group);
    }

    void styleSlotsWithoutCurrentPageDoNothing()
    {
        // A document without pages has no current page, so the slot must neither fail nor store a
        // default.
        ZrDrawCollection document;
        document.lineColorChanged();
        QVERIFY(QSettings().childGroups().isEmpty());
    }

    void marksTheCurrentPage()
    {
        ZrDrawCollection document;
        // Pages are declared after the document they are built with, so they are destroyed before
        // it.
        ZrDrawWidget first(&document);
        ZrDrawWidget second(&document);
        document.addGraphic(&first);
        document.addGraphic(&second);
        QVERIFY(!second.isCurrentPage); // adding does not mark
        QSignalSpy selection(&document, &ZrGraphicCollection::updateSelection);
        document.setCurrent(0);
        QVERIFY(first.isCurrentPage);
        QVERIFY(!second.isCurrentPage);
        // With two pages, 7 is past the end and the index stays at 0. By then updateSelection has
        // been emitted twice over the two setCurrent() calls.
        document.setCurrent(7);
        QCOMPARE(document.currentIndex(), 0);
        QCOMPARE(selection.count(), 2);
        // Here the page is chosen by pointer instead of index, and the mark must move from one
        // page to the other.
        document.changeSelection(&second);
        QVERIFY(!first.isCurrentPage);
        QVERIFY(second.isCurrentPage);
    }

    void relaysEachPageSignalOnce()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        // An extra request to connect the page. If it doubled a relay, the counts of 1 below would
        // become 2.
        document.connectPage(&page);
        QSignalSpy tools(&document, &ZrDrawCollection::toolChanged);
        QSignalSpy transient(&document, &ZrDrawCollection::transientPropertiesChanged);
        QSignalSpy selection(&document, &ZrDrawCollection::selectionChanged);
        QSignalSpy cursor(&document, &ZrDrawCollection::changeCursor);
        page.setTool(ToolLine);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().at(0).value<ZrDrawTool>(), ToolLine);
        QCOMPARE(transient.count(), 1);
        QCOMPARE(selection.count(), 1); // the tool change cleared the selection
        emit page.changeCursor(3);
        QCOMPARE(cursor.count(), 1);
        QCOMPARE(cursor.first().at(0).toInt(), 3);
    }

    void theConstantsPanelRepaintsTheCurrentPage()
    {
        ZrDrawCollection document;
        ZrDrawWidget before(&document);
        document.addGraphic(&before);
        document.setConstantsPanel(std::make_unique<TestPanel>());
        ZrDrawWidget after(&document); // connected by its construction
        document.addGraphic(&after);
        // A panel installed anew reaches both pages, each once.
        document.setConstantsPanel(nullptr);
        document.setConstantsPanel(std::make_unique<TestPanel>());
        // Another repeated request, this time for the panel; a second connection would make
        // repaintAfter count 2 for one constantChanged().
        document.connectConstantsPanel(&after);
        QSignalSpy repaintBefore(&before, &ZrGraphicBase::needUpdate);
        QSignalSpy repaintAfter(&after, &ZrGraphicBase::needUpdate);
        document.setCurrent(1);
        emit document.constantsPanel()->constantChanged();
        QCOMPARE(repaintBefore.count(), 0); // not the current page
        QCOMPARE(repaintAfter.count(), 1);
        document.setCurrent(0);
        emit document.constantsPanel()->constantChanged();
        QCOMPARE(repaintBefore.count(), 1);
        QCOMPARE(repaintAfter.count(), 1);
    }

    void everyPaintShowsOrHidesTheGraphEditor()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrTestFigure *figure = testLine();
        page.figures.append(figure);
        QSignalSpy shown(&document, &ZrDrawCollection::showGraphEditor);
        QSignalSpy hidden(&document, &ZrDrawCollection::hideGraphEditor);
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        // The painter lives only inside the lambda, so it has finished with the image before the
        // next paint opens another one on it.
        const auto paint = [&] {
            QPainter painter(&image);
            page.drawPage(&painter, image.rect());
        };
        paint();
        page.selection.append(figure);
        paint(); // one figure, not a graph
        figure->typeCode = ToolFunctionGraph;
        paint();
        paint();
        page.selection.append(testLine()); // two figures
        paint();
        // Five paints give one signal each: hidden for no selection, hidden for a plain figure,
        // shown twice for the selected graph, and hidden for two figures. The repeated paint of
        // the graph counts again, so the signal follows every paint and not just a change.
        QCOMPARE(shown.count(), 2);
        QCOMPARE(hidden.count(), 3);
    }

    void zoomAndScaleSizes()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        document.setScale(10.0);
        QCOMPARE(page.scale(), 10.0);
        // The page is 30000 units wide and high; at 10 units per pixel that makes 3000 pixels, and
        // zoom 2 doubles the widget to 6000.
        QCOMPARE(page.pageRect(), QRect(0, 0, 3000, 3000));
        document.setZoom(2.0);
        QCOMPARE(page.zoom(), 2.0);
        QCOMPARE(document.size(), QSize(6000, 6000));
        QCOMPARE(page.size(), QSize(6000, 6000));
        // While unitScale is set, the scale passed in is ignored: 7 is given, the page gets 1 and
        // its rectangle grows to the full 30000.
        document.unitScale = true;
        document.setScale(7.0);
        QCOMPARE(page.scale(), 1.0);
        QCOMPARE(page.pageRect(), QRect(0, 0, 30000, 30000));

        document.setZoom(1.25);
        document.updateTransientZoom();
        QCOMPARE(gCurrentZoom, 1.25);
        QCOMPARE(QSettings().value(QStringLiteral("Current/Zoom")).toDouble(), 1.25);
    }

    void wheelScrollsByTheLogOfTheRange()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        sendWheel(&document, QPointF(10, 10), 120, Qt::NoModifier); // no scroll area: nothing

        QScrollArea area;
        area.setWidget(&document);
        document.scrollArea = &area;
        // Range and value are set by hand so that the expected positions do not depend on the
        // layout.
        area.verticalScrollBar()->setRange(0, 1000);
        area.verticalScrollBar()->setValue(500);
        sendWheel(&document, QPointF(10, 10), -120, Qt::NoModifier);
        // The step is 276, which is 40 times the natural logarithm of the range 1000 (about 276.3)
        // cut to a whole number. Turning the wheel back takes the same step and returns to 500.
        QCOMPARE(area.verticalScrollBar()->value(), 776);
        sendWheel(&document, QPointF(10, 10), 120, Qt::NoModifier);
        QCOMPARE(area.verticalScrollBar()->value(), 500);
        // A scroll area owns its widget and would delete the document, which lives on the stack,
        // so it is taken back first.
        area.takeWidget();
    }

    void ctrlWheelZoomsAroundThePagePoint()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        document.setScale(10.0);
        document.setZoom(1.0);
        QScrollArea area;
        area.resize(300, 300);
        area.setWidget(&document);
        document.scrollArea = &area;
        // Stands in for the owner of the zoom setting. The connection is direct, so the document
        // already has its new size when emitting incZoom returns to the wheel handler.
        connect(&document, &ZrDrawCollection::incZoom, &document, [&] { document.setZoom(2.0); });
        QSignalSpy zoomIn(&document, &ZrDrawCollection::incZoom);
        QSignalSpy zoomOut(&document, &ZrDrawCollection::decZoom);
        // Showing the area gives the viewport its size and the scroll bars their ranges, which the
        // check below needs.
        area.show();
        // The pointer at widget (1500, 1200): page point (15000, 12000); at
        // zoom 2 it lies at widget (3000, 2400), which must come into view.
        sendWheel(&document, QPointF(1500, 1200), 120, Qt::ControlModifier);
        QCOMPARE(zoomIn.count(), 1);
        QCOMPARE(zoomOut.count(), 0);
        QCOMPARE(document.size(), QSize(6000, 6000));
        // The scroll bar values are the document coordinates of the viewport's top left corner, so
        // this is the part of the document in view. The test asks only that the point lies inside
        // it, not at an exact place.
        const QRect visible(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value(),
            area.viewport()->width(), area.viewport()->height());
        QVERIFY2(visible.contains(QPoint(3000, 2400)),
            qPrintable(QStringLiteral("%1,%2").arg(visible.x()).arg(visible.y())));
        area.takeWidget();
    }
};

ZR_TEST_MAIN(TestZrDrawCollection)
#include "tst_zrdrawcollection.moc"
