/*
 * Tests how mouse input on a graph widget turns into selection, dragging and edit requests.
 * MouseFixture draws a small column graph, swaps in regions at known places and writes the
 * manager's signals and the calls on the data table into one log, so a test can check their order
 * across both. Mouse positions are given in graph points and scaled by the zoom of 1.5 on the way
 * to the widget, and the manager scales them back. The last test leaves the fixture aside and lets
 * a real table change the data.
 */
#include "ZrPen.h"
#include "ZrSDataTable.h"
#include "ZrSUiManager.h"
#include "ZrStatGraphBase.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatTableLink.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
/// A data table that logs what the document asks of it.
class RecordingTable : public ZrStatTableLink
{
public:
    // Holds a reference to the log, not a copy, so the log must outlive the table.
    explicit RecordingTable(QStringList &log) : log(log) { }
    bool isCellSelected(int, int) const override { return false; }
    void clearSelection() override { log << QStringLiteral("clear"); }
    void selectCell(int row, int column) override
    {
        log << QStringLiteral("select %1,%2").arg(row).arg(column);
    }
    void scrollToCell(int, int) override { }
    QStringList &log;
};

// Builds a region as painting would record it. What rect and kind mean depends on the graph: for a
// pie they carry angles and a radius, see sectors().
ZrSRegionRec region(QRectF rect, int dataSet, int row, int kind)
{
    ZrSRegionRec rec;
    rec.rect = rect;
    rec.dataSet = dataSet;
    rec.row = row;
    rec.kind = kind;
    return rec;
}

/// The widget position (zoom 1.5) of a graph point.
QPoint at(double x, double y)
{
    // Cut to whole pixels, so a point may come back one lower: 55 becomes 82 in the widget, which
    // reads as 54 in the graph. Test points should therefore keep clear of region edges.
    return QPoint(int(x * 1.5), int(y * 1.5));
}

// A move has no button of its own, so the event carries NoButton and names the held buttons
// separately. sendEvent delivers it at once, and the log is complete on return.
void moveTo(QWidget &widget, QPoint position, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(position), widget.mapToGlobal(QPointF(position)),
        Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

/// A widget whose document draws a column graph of A (values 5 and 2) and
/// whose signals and table requests go into one log.
struct MouseFixture
{
    explicit MouseFixture(bool withUndoList = true) : widget(withUndoList, true), table(log)
    {
        ZrStatDocument d;
        d.allTypes(StatGraphUnused);
        d.values(0, {5, 2});
        d.dataSet(0, StatGraphColumn, 0);
        d.fixPlane(0, 2, 0, 10);
        *widget.statData() = d.doc;
        widget.statData()->setDataTable(&table);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // Draws before the regions are replaced below, since painting fills them itself. It also
        // gives the widget the graph object that later converts pixels to values.
        widget.drawGraph(&painter, QRect(0, 0, 400, 300));
        // Hand-filled regions: a bar and one that only a band reaches.
        widget.regions.regions = {region(QRectF(10, 10, 20, 20), 0, 1, ZrSRegionRec::KindRectangle),
            region(QRectF(50, 50, 10, 10), 0, 0, ZrSRegionRec::KindNever)};
        ZrSUiManager *m = widget.uiManager();
        QObject::connect(m, &ZrSUiManager::startSelect, [this] { log << QStringLiteral("start"); });
        QObject::connect(m, &ZrSUiManager::drawSelect, [this] { log << QStringLiteral("draw"); });
        QObject::connect(
            m, &ZrSUiManager::releaseData, [this] { log << QStringLiteral("release"); });
        QObject::connect(m, &ZrSUiManager::grabData, [this](const ZrSRegionRec &r) {
            log << QStringLiteral("grab %1/%2").arg(r.dataSet).arg(r.row);
        });
        QObject::connect(
            m, &ZrSUiManager::moveData, [this](const ZrSRegionRec &r, const ZrPoint &p) {
                // The numbers go through QString::arg with its default precision; dragARegion
                // formats its expected text in the same way, so the two can be compared as
                // strings.
                log << QStringLiteral("move %1 (%2, %3)").arg(r.row).arg(p.x).arg(p.y);
            });
    }
    // Members are destroyed in reverse order, the table before the widget. Without this the
    // widget's document would still point at a destroyed table.
    ~MouseFixture() { widget.statData()->setDataTable(nullptr); }
    QString take()
    {
        const QString text = log.join(QLatin1Char(' '));
        log.clear();
        return text;
    }

    // Declared first, so it is built before the table binds to it and destroyed after the widget,
    // whose signal handlers write to it.
    QStringList log;
    ZrStatWidget widget;
    RecordingTable table;
};
} // namespace

class TestZrSUiManager : public QObject
{
    Q_OBJECT

private slots:
    void dragARegion()
    {
        MouseFixture f;
        QTest::mousePress(&f.widget, Qt::LeftButton, {}, at(20, 20));
        // The region belongs to row 1 of data set 0, so the table is asked for row 1, column 0.
        // Selecting comes before grabbing, and the document counts as modified from the press on,
        // before any move.
        QCOMPARE(f.take(), QStringLiteral("clear start select 1,0 grab 0/1"));
        QVERIFY(f.widget.uiManager()->dragging);
        QVERIFY(f.widget.isModified());

        moveTo(f.widget, at(40, 30));
        // The point lies outside the region, which ends at 30: the grabbed region keeps following
        // the mouse wherever it goes.
        const ZrVector value = f.widget.graphObject()->pixelToValue(QPointF(40, 30));
        QCOMPARE(f.take(), QStringLiteral("move 1 (%1, %2)").arg(value.x).arg(value.y));
        QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at(40, 30));
        QCOMPARE(f.take(), QStringLiteral("release"));
        QVERIFY(!f.widget.uiManager()->dragging);
        // The hit list stays until the next press.
        QCOMPARE(int(f.widget.uiManager()->hits.size()), 1);
    }

    void rubberBand()
    {
        MouseFixture f;
        // A press on the region of kind 0 starts a band: no click reaches it.
        QTest::mousePress(&f.widget, Qt::LeftButton, {}, at(55, 55));
        QCOMPARE(f.take(), QStringLiteral("clear start"));
        QVERIFY(f.widget.uiManager()->selecting);
        QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at(55, 55));
        // A band that was never moved selects nothing, even though it began on a region.
        QCOMPARE(f.take(), QStringLiteral("release"));

        QTest::mousePress(&f.widget, Qt::LeftButton, {}, at(70, 70));
        moveTo(f.widget, at(4, 4));
        // The selection keeps the corners as dragged, from press to pointer, so its width and
        // height are negative here. band() returns them in order, which is what a hit test needs.
        QCOMPARE(f.widget.uiManager()->selection, QRect(QPoint(70, 70), QPoint(4, 4)));
        QCOMPARE(f.widget.uiManager()->band(), QRect(QPoint(4, 4), QPoint(70, 70)));
        QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at(4, 4));
        // The band takes in both regions, including the kind that a click doesn't reach, and the
        // cells are selected in the order of the region list.
        QCOMPARE(f.take(), QStringLiteral("clear start draw select 1,0 select 0,0 release"));
        QCOMPARE(int(f.widget.uiManager()->hits.size()), 2);
    }

    void withoutUndoListNoGesture()
    {
        MouseFixture f(false);
        QTest::mousePress(&f.widget, Qt::LeftButton, {}, at(20, 20));
        QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at(20, 20));
        QTest::mouseDClick(&f.widget, Qt::LeftButton, {}, at(20, 20));
        // Without an undo list nothing may happen at all, not even clearing the selection.
        QCOMPARE(f.take(), QString());
        QVERIFY(!f.widget.uiManager()->pressed);
        QVERIFY(!f.widget.isModified());
    }

    void zoomedPosition()
    {
        MouseFixture f;
        QCOMPARE(f.widget.zoom(), 1.5);
        QTest::mousePress(&f.widget, Qt::LeftButton, {}, QPoint(151, 100));
        // 151 / 1.5 is 100.67 and 100 / 1.5 is 66.67; both are cut, not rounded. The cut goes
        // toward zero, so -1.4, which scales to -0.93, becomes 0 on the next line.
        QCOMPARE(f.widget.uiManager()->pressPoint, QPoint(100, 66));
        QCOMPARE(f.widget.uiManager()->graphPoint(QPointF(-1.4, 2.9)), QPoint(0, 1));
    }

    void editAtPart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("expected");
        for (int part = 0; part <= 17; ++part) {
            QString expected = QStringLiteral("plane %1").arg(part);
            // These parts open the title editor, part 16 answers with nothing, and the others ask
            // for the plane with their own number.
            if (part == 0 || part == 8 || part == 9 || part == 13 || part == 14)
                expected = QStringLiteral("title %1").arg(part);
            else if (part == 16)
                expected.clear();
            QTest::newRow(qPrintable(QString::number(part))) << part << expected;
        }
    }
    void editAtPart()
    {
        QFETCH(int, part);
        QFETCH(QString, expected);
        MouseFixture f;
        // Removes the data regions so that only the parts can be hit. Their rectangles are 10 wide
        // and 20 apart, and each click goes near the middle of one.
        f.widget.regions.regions.clear();
        for (int i = 0; i < ZrPlaneRegions::PartCount; ++i)
            f.widget.regions.parts[i] = QRect(i * 20, 0, 10, 10);
        QStringList edits;
        ZrSUiManager *m = f.widget.uiManager();
        connect(m, &ZrSUiManager::editTitle,
            [&](int p) { edits << QStringLiteral("title %1").arg(p); });
        connect(m, &ZrSUiManager::editPlane,
            [&](int p) { edits << QStringLiteral("plane %1").arg(p); });
        // No row expects this signal; it is logged so that an unwanted data set request makes the
        // comparison fail.
        connect(m, &ZrSUiManager::editDataset,
            [&](int d) { edits << QStringLiteral("set %1").arg(d); });
        // Numbers from PartCount on have no rectangle, so they are tested with a click on empty
        // space, well below the row of parts.
        const QPoint point = part < ZrPlaneRegions::PartCount ? at(part * 20 + 5, 5) : at(200, 200);
        QTest::mouseDClick(&f.widget, Qt::LeftButton, {}, point);
        QCOMPARE(edits.join(QLatin1Char(' ')), expected);
        // A right click asks the same.
        edits.clear();
        QTest::mouseClick(&f.widget, Qt::RightButton, {}, point);
        QCOMPARE(edits.join(QLatin1Char(' ')), expected);
    }

    void editAtRegion()
    {
        MouseFixture f;
        QSignalSpy dataSets(f.widget.uiManager(), &ZrSUiManager::editDataset);
        QTest::mouseClick(&f.widget, Qt::RightButton, {}, at(20, 20));
        QCOMPARE(dataSets.size(), 1);
        QCOMPARE(dataSets.first().first().toInt(), 0);
    }

    void sectors_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("row");
        // Half past ten points up and left, half past four down and right.
        QTest::newRow("half past ten") << 135.0 << 1;
        QTest::newRow("half past four") << -45.0 << 0;
        QTest::newRow("centre") << -1.0 << -1;
    }
    void sectors()
    {
        QFETCH(double, angle);
        QFETCH(int, row);
        MouseFixture f;
        ZrStatData3 &doc = *f.widget.statData();
        doc.options.dataSets[0].graphType = StatGraphPie;
        QVERIFY(doc.isSectorGraph());
        const double radius = 100;
        // For a pie, x and y are the centre, width and height stand for start and end angle, and
        // kind is the radius. Row 0 runs clockwise from 90 to -180 and row 1 on to -270, which
        // closes the circle. The angle 135 is the same as -225 and so falls in row 1.
        f.widget.regions.regions = {region(QRectF(200, 200, 90, -180), 0, 0, int(radius)),
            region(QRectF(200, 200, -180, -270), 0, 1, int(radius))};
        QSignalSpy points(f.widget.uiManager(), &ZrSUiManager::editPoint);
        // The row expecting -1 clicks exactly on the centre, its angle being just a marker; the
        // others click halfway out. Below, the sine is subtracted because pixel y grows downward.
        const double r = angle < 0 && row < 0 ? 0 : radius / 2;
        const double t = angle * 3.14159265358979 / 180;
        QTest::mouseClick(
            &f.widget, Qt::RightButton, {}, at(200 + r * std::cos(t), 200 - r * std::sin(t)));
        if (row < 0) {
            QCOMPARE(points.size(), 0);
            return;
        }
        QCOMPARE(points.size(), 1);
        QCOMPARE(points.first().first().toInt(), row);
    }

    void selectionLook()
    {
        MouseFixture f;
        QTest::mousePress(&f.widget, Qt::LeftButton, {}, at(100, 100));
        moveTo(f.widget, at(80, 120));
        ZrRecordingPaintDevice device;
        {
            // The inner block ends the painter before the records are read.
            QPainter painter(&device);
            f.widget.uiManager()->paintSelection(&painter);
        }
        const QVector<ZrPaintRecord> rects = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 1);
        // Dragged left and down from (100, 100), so x has to be swapped and y not.
        QCOMPARE(rects.first().rect, QRectF(QRect(QPoint(80, 100), QPoint(100, 120))));
        ZrPen pen(QColor(0, 128, 0, 128));
        pen.setWidthPt(1);
        QCOMPARE(rects.first().pen.color(), QColor(0, 128, 0, 128));
        QCOMPARE(rects.first().pen.widthF(), pen.pen.widthF());
        QCOMPARE(rects.first().brush.color(), QColor(100, 255, 100, 50));
        QCOMPARE(rects.first().brush.style(), Qt::SolidPattern);
        QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at(80, 120));
        device.clear();
        {
            QPainter painter(&device);
            f.widget.uiManager()->paintSelection(&painter);
        }
        // Once the button is released, the band is gone and nothing is painted.
        QVERIFY(device.records().isEmpty());
    }

    /// The widget as its own window, wired to a data table as the editor
    /// wires them: dragging a column changes the cell.
    void draggingAColumnChangesTheData()
    {
        ZrStatWidget widget(true, true);
        ZrStatDocument d;
        d.allTypes(StatGraphUnused);
        d.values(0, {5, 2});
        d.dataSet(0, StatGraphColumn, 0);
        d.fixPlane(0, 2, 0, 10);
        *widget.statData() = d.doc;
        ZrSDataTable table;
        table.setStatWidget(&widget);
        ZrSUiManager *m = widget.uiManager();
        connect(m, &ZrSUiManager::grabData, &table, &ZrSDataTable::beginModifyData);
        connect(m, &ZrSUiManager::moveData, &table, &ZrSDataTable::modifyData);
        connect(m, &ZrSUiManager::releaseData, &table, &ZrSDataTable::endModifyData);
        // At zoom 1.5 this is a graph of 400 by 300.
        widget.resize(600, 450);
        widget.show();
        // Regions and graph object come from the first paint, so the window has to be exposed
        // before either is used.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(int(widget.regions.regions.size()), 2);
        // A copy, since the repaint at the end refills the list and the old height is still needed
        // there.
        const ZrSRegionRec first = widget.regions.regions.front();
        QCOMPARE(first.row, 0);

        const QPoint press = (first.rect.center() * widget.zoom()).toPoint();
        QTest::mousePress(&widget, Qt::LeftButton, {}, press);
        const ZrStatGraphBase *graph = widget.graphObject();
        const ZrVector target = graph->valueToPixel(ZrVector(0.5, 8));
        const QPoint drop = (target.toQPointF() * widget.zoom()).toPoint();
        moveTo(widget, drop);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, drop);
        // The drop point was rounded to whole widget pixels and is cut again to graph points, so
        // it no longer stands for exactly 8. The expected value is read back from that pixel and
        // rounded to one decimal, as the cell will hold it.
        const ZrVector dropped = graph->pixelToValue(QPointF(m->graphPoint(QPointF(drop))));
        const double expected = std::round(dropped.y * 10) / 10;
        // Makes sure that the drop landed near the target; otherwise the checks below could agree
        // on a wrong value.
        QVERIFY(std::abs(expected - 8) < 0.2);
        QCOMPARE(widget.statData()->columns[0].cell(0).value, expected);
        QCOMPARE(table.item(0, 0)->text(), QString::number(expected));
        QCOMPARE(widget.statData()->columns[0].cell(1).value, 2.0);
        // The next paint draws the new height.
        widget.repaint();
        QVERIFY(widget.regions.regions.front().rect.height() > first.rect.height());
        // The table is declared after the widget and so destroyed first; the link between them is
        // cut before that.
        table.setStatWidget(nullptr);
    }
};

ZR_TEST_MAIN(TestZrSUiManager)
#include "tst_zrsuimanager.moc"
