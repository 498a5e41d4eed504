/*
 * Tests a statistics graph figure from its stored bytes up to its behaviour on a drawing page.
 * Record tests write a figure or record, alter or cut the bytes and read them back; painting tests
 * compare recorded drawing calls or whole images; page tests edit through the properties dialog
 * and step through the page's undo list. The byte helpers for records and documents return hex
 * text, so an offset there is twice the byte offset, and fromHex() comes before any reading. The
 * page helper puts a framed, filled figure into a page and leaves it as the sole selection, which
 * the dialog and grouping tests build on. The registered figures, the fake interaction and the
 * quartile convention are shared by the whole process, so tests must leave them as they found
 * them.
 */
#include "ZrStatEditorFixture.h"

#include "GADFactory.h"
#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataStat.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGroup.h"
#include "ZrFigStat.h"
#include "ZrPointOfInterest.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSMainWidget.h"
#include "ZrStatCompatibility.h"
#include "ZrStatFigures.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTest>

namespace {
// Goes through the virtual write(), so a ZrEditDataStat passed as its base type still yields its
// full record, document included.
QByteArray recordBytes(const ZrEditData &record)
{
    return writtenHex([&](QDataStream &out) { record.write(out); });
}

// The qualified call switches virtual dispatch off, so the result holds just the part shared with
// other records. Its length tells the tests where the graph's own part begins.
QByteArray baseBytes(const ZrEditData &record)
{
    return writtenHex([&](QDataStream &out) { record.ZrEditData::write(out); });
}

// Serves as the equality test for documents: two documents count as the same when they stream to
// the same hex text.
QByteArray documentBytes(const ZrStatData3 &document)
{
    return writtenHex([&](QDataStream &out) { out << document; });
}

/// The base record of an older generation, hand-made: pen (1, 2, 3), brush
/// colour bytes 4 to 7, dash line, "1pt", unlocked.
QByteArray legacyBase()
{
    // The explicit length 4 keeps the zero byte that ends the first literal; built from the
    // pointer alone, the array would stop after three bytes. The le32() and le16() parts are
    // little-endian, unlike the big-endian words of version 5.
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x04\x05\x06\x07", 4) + le32(2) + le32(0)
        + legacyString("1pt") + char(0);
}

/// The record's reader of the generation over the bytes.
ZrReadResult readGeneration(ZrEditDataStat &record, const QByteArray &bytes, int version)
{
    // Versions other than 5 and 4 fall through to readV3(), so a new generation needs its own
    // branch here.
    return readBytes(bytes, version, [&](QDataStream &in) {
        return version == 5 ? record.readV5(in)
            : version == 4  ? record.readV4(in)
                            : record.readV3(in);
    });
}

/// Paints the figure on a recording device.
ZrRecordingPaintDevice *paintFigure(ZrFigStat &figure, ZrRecordingPaintDevice &device)
{
    // Drops the records of an earlier paint, so a device can be reused and its records still
    // describe one painting. Anything a caller needs from the earlier paint must be copied out
    // first.
    device.clear();
    QPainter painter(&device);
    figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    return &device;
}

// Builds the kind of target a point attached to the graph stores: the encoded text of a plotted
// point. The coordinates are values on the graph's plane, not positions on the page.
ZrAttachmentTarget planePoint(double x, double y)
{
    ZrPointOfInterest poi;
    poi.point = ZrVector(x, y);
    poi.type = PoiPlottedPoint;
    ZrAttachmentTarget target;
    target.text = poi.encode();
    return target;
}

// Compares the axes separately, so the tolerance spans a square rather than a circle. A NaN
// coordinate makes the comparison false, so such a point is near nothing.
bool near(ZrVector a, ZrVector b, double tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

/// A figure of the page's registry, framed and filled, selected alone.
ZrFigStat *addSelected(ZrDrawWidget &page)
{
    // The cast is unchecked and relies on the registry making a ZrFigStat for this type, which is
    // why the registration in init() has to come first.
    auto *figure = static_cast<ZrFigStat *>(page.createFigure(ToolStatGraph));
    placeFrame(*figure, 0, 0, 600, 400);
    fillHistogram(figure->document());
    figure->setRenderMode(0);
    page.addFigure(figure);
    // Adding a figure may leave other items selected; clearing first makes this figure the one
    // that the dialog and group calls act on. After several calls the last figure alone is
    // selected.
    page.clearSelection();
    page.selection.items.append(figure);
    return figure;
}

/// The figure painted on a white image.
QImage paintedImage(ZrFigStat &figure)
{
    // The size equals the frame that addSelected() places. The fill is needed because a new QImage
    // has undefined pixels, which would make comparisons of whole images random.
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    return image;
}

/// The ways a change reaches a statistics graph's columns.
enum GraphChange {
    TableEdit,
    UndoneEdit,
    RedoneEdit,
    SortedColumn,
    MaskedCell,
    FormulaInput,
    DraggedPoint,
    ReadDocument,
    QuartileConvention
};

// Returns raw bytes, not hex. The stream version is pinned so that the encoding does not shift
// with the default of the Qt in use.
QByteArray pageBytes(ZrDrawWidget &page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    ZrDrawWidget::write(out, &page);
    return bytes;
}
} // namespace

/// The statistics graph on a page: its record, painting, snapping,
/// attached points, the editor it opens and undo from the page.
class TestZrFigStat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStatisticsFigures(); }
    void init()
    {
        // The reset comes before the registrations, so that each test starts with the figures
        // registered anew whatever the previous test left behind.
        ZrDrawingTestState::reset();
        registerDrawingFigures();
        registerStatisticsFigures();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void styleRecordBytes()
    {
        ZrEditDataStat record;
        fillHistogram(record.document);
        const QByteArray hex = recordBytes(record);
        const QByteArray base = baseBytes(record);
        QVERIFY(base.startsWith("04d20001"));
        // The record is the base part, a 16-bit word 2 and then the document. In hex the word
        // takes four digits, so the document starts at base.size() + 4. Its first 24 digits are a
        // byte length of 8 and the four UTF-16 units of the tag.
        QCOMPARE(hex, base + "0002" + documentBytes(record.document));
        // The document opens with its options' tag "ZrS3".
        QCOMPARE(hex.mid(base.size() + 4, 24), QByteArray("00000008005a007200530033"));
        // ZR_WRITE_STAT_SEEDS=<folder> keeps the record as a fuzzing seed.
        const QString seeds = qEnvironmentVariable("ZR_WRITE_STAT_SEEDS");
        // An unset variable gives an empty string, so a normal run writes no files.
        if (!seeds.isEmpty()) {
            for (const auto &[name, content] : {std::pair {"histogram", hex}, {"base5", base}}) {
                QFile file(seeds + QLatin1Char('/') + QLatin1String(name));
                // An existing file is overwritten. If the folder is missing, the open fails and
                // QVERIFY ends the test there.
                QVERIFY(file.open(QIODevice::WriteOnly));
                // The content goes out as raw bytes behind one leading zero byte, not as the hex
                // text compared above.
                file.write(QByteArray(1, '\0') + QByteArray::fromHex(content));
            }
        }
    }

    void readsBackAtVersion5()
    {
        ZrEditDataStat source;
        fillHistogram(source.document);
        source.document.options.title = QStringLiteral("Heights");
        // A record stored with word 1 is written with word 2.
        QByteArray bytes = QByteArray::fromHex(recordBytes(source));
        // The base part's length in bytes is the offset of the word that follows it.
        const int word = int(QByteArray::fromHex(baseBytes(source)).size());
        // The word is big-endian, so its low byte is the second one: 00 02 becomes 00 01, and the
        // rest of the record stays as written.
        bytes[word + 1] = 1;
        ZrEditDataStat read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &in) { return read.readV5(in); });
        QVERIFY(result.ok);
        QCOMPARE(result.status, QDataStream::Ok);
        // Reading has to end exactly at the last byte, since a record in a longer stream is
        // followed by other data.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.document.options.title, QStringLiteral("Heights"));
        QCOMPARE(documentBytes(read.document), documentBytes(source.document));
        // recordBytes() gives hex, hence the doubled offset: a base of 40 bytes would put the word
        // at digits 80 to 83. It reads 2 again although the source held 1.
        QCOMPARE(recordBytes(read).mid(word * 2, 4), QByteArray("0002"));
    }

    void wordZeroKeepsTheDocument_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("5") << 5;
        QTest::newRow("4") << 4;
        QTest::newRow("3") << 3;
    }
    // A zero word after the base part means that no document follows. The reader must then
    // succeed, use up the bytes and leave the document it already holds alone.
    void wordZeroKeepsTheDocument()
    {
        QFETCH(int, version);
        ZrEditDataStat base;
        const QByteArray bytes
            = version == 5 ? QByteArray::fromHex(baseBytes(base) + "0000") : legacyBase() + le16(0);
        ZrEditDataStat read;
        // Four rows make the target differ from a fresh document, so a reader that reset it would
        // be noticed.
        fillHistogram(read.document, 4);
        const QByteArray before = documentBytes(read.document);
        const ZrReadResult result = readGeneration(read, bytes, version);
        QVERIFY(result.ok);
        QCOMPARE(result.status, QDataStream::Ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(documentBytes(read.document), before);
        // The colour comes from legacyBase(). The version 5 bytes are written from a default
        // record, which has no such pen to look for.
        if (version != 5)
            QCOMPARE(read.pen.pen.color(), QColor(1, 2, 3));
        // Another generation's reader refuses the record.
        const ZrReadResult other = readBytes(
            bytes, version == 5 ? 4 : 5, [&](QDataStream &in) { return read.readV5(in); });
        QVERIFY(!other.ok || version == 5);
    }

    void damageEndsNotOk_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("5") << 5;
        QTest::newRow("4") << 4;
        QTest::newRow("3") << 3;
    }
    // A failed read must leave the target's document whole, not half replaced, and must show the
    // failure both in its result and in the stream status.
    void damageEndsNotOk()
    {
        QFETCH(int, version);
        ZrEditDataStat source;
        fillHistogram(source.document);
        QByteArray bytes;
        if (version == 5) {
            bytes = QByteArray::fromHex(recordBytes(source));
            // Cuts the last third off the record, so the data ends early: of 900 bytes, 600
            // remain.
            bytes.chop(bytes.size() / 3);
        } else {
            // Word 1 announces a document, but a single byte follows it, so the older readers run
            // out of data as well.
            bytes = legacyBase() + le16(1) + char(5);
        }
        ZrEditDataStat read;
        // Three rows against the source's ten: a document taken over even in part would change the
        // bytes compared below.
        fillHistogram(read.document, 3);
        const QByteArray before = documentBytes(read.document);
        const ZrReadResult result = readGeneration(read, bytes, version);
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
        QCOMPARE(documentBytes(read.document), before);
    }

    // Column B gets just its formula and kind here, without being computed in the source, so the
    // values checked at the end must come from the reading figure.
    void formulaColumnsAreComputedAfterReading()
    {
        ZrFigStat source;
        placeFrame(source, 0, 0, 500, 300);
        fillHistogram(source.document(), 5);
        ZrStatColumn3 &b = source.document().columns[1];
        b.formula = QStringLiteral("A*2");
        b.setChosenKind(StatKindFormula);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            QVERIFY(source.save(out));
        }
        ZrFigStat read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &in) { return read.readV5(in); });
        QVERIFY(result.ok);
        // Row 4 of A holds 4 % 3 + 1 = 2, so B gives 4; row 0 holds 1 and gives 2.
        QCOMPARE(read.document().columns[1].cell(4).value, 4.0);
        QCOMPARE(read.document().columns[1].cell(0).value, 2.0);
        // The formula was worked out although no data table is attached to the document, that is,
        // without an open editor.
        QVERIFY(!read.document().dataTable());
    }

    void paintsByRenderMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("graph");
        QTest::addColumn<bool>("data");
        QTest::newRow("0 graph") << 0 << false << true << true;
        QTest::newRow("1 outline") << 1 << true << false << false;
        QTest::newRow("3 layout") << 3 << true << true << false;
        QTest::newRow("2 nothing") << 2 << false << false << false;
    }
    void paintsByRenderMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, outline);
        QFETCH(bool, graph);
        QFETCH(bool, data);
        // Both figures get the same frame, data and title, so their records can differ by the
        // render mode alone.
        const auto framedGraph = [](ZrFigStat &figure, int renderMode) {
            placeFrame(figure, 100, 50, 600, 400);
            fillHistogram(figure.document());
            figure.document().options.title = QStringLiteral("Marks");
            figure.setRenderMode(renderMode);
        };
        ZrRecordingPaintDevice device;
        ZrFigStat layout;
        framedGraph(layout, 3);
        // Keeps the count as a number, because the next paintFigure() clears the shared device.
        // Mode 3 draws the graph without its data and is the measure for the rows that expect
        // data.
        const int layoutRecords = int(paintFigure(layout, device)->records().size());
        ZrFigStat figure;
        framedGraph(figure, mode);
        paintFigure(figure, device);
        const QVector<ZrPaintRecord> polylines = device.recordsOf(ZrPaintRecord::Polyline);
        // The outline is recognised as a polyline of five points, four corners and the return to
        // the start, that begins at the frame's corner A.
        const bool framed
            = std::any_of(polylines.begin(), polylines.end(), [](const ZrPaintRecord &r) {
                  return r.points.size() == 5 && r.points[0] == QPointF(100, 50);
              });
        QCOMPARE(framed, outline);
        // The title text stands for the graph as a whole: it is drawn in modes 0 and 3 and absent
        // in modes 1 and 2.
        QCOMPARE(device.textDrawn().contains(QStringLiteral("Marks")), graph);
        // The data adds the bars to the title, axes and legend.
        if (data)
            QVERIFY(int(device.records().size()) > layoutRecords);
        if (!outline && !graph)
            QVERIFY(device.records().isEmpty());
    }

    // An attached point is kept as a plane value and turned into a position on demand. After
    // resizing, the position must differ while the value under it remains (2, 3).
    void attachedPointFollowsTheFrame()
    {
        ZrFigStat figure;
        placeFrame(figure, 0, 0, 600, 400);
        fillHistogram(figure.document());
        ZrRecordingPaintDevice device;
        paintFigure(figure, device);
        const ZrAttachmentTarget target = planePoint(2, 3);
        const ZrVector before = figure.pointForTarget(target);
        // Checks the mapping in both directions: the position found for the target has to lead
        // back to the plane value it was made from.
        QVERIFY(near(figure.statWidget()->pixelToValue(before.toQPointF()), ZrVector(2, 3), 1e-6));
        placeFrame(figure, 0, 0, 900, 700);
        paintFigure(figure, device);
        const ZrVector after = figure.pointForTarget(target);
        QVERIFY(!near(after, before, 1));
        QVERIFY(near(figure.statWidget()->pixelToValue(after.toQPointF()), ZrVector(2, 3), 1e-6));
    }

    void offersThePlanePointUnderThePosition()
    {
        ZrFigStat figure;
        figure.id = 7;
        placeFrame(figure, 0, 0, 600, 400);
        fillHistogram(figure.document());
        std::vector<GADAttractedPoint> candidates;
        // The frame is laid out as it is placed: points snap before a paint.
        figure.attractPoint(ZrVector(300, 200), &candidates, 0);
        QVERIFY(!candidates.empty());
        // The list is emptied between calls, so that the later count of one belongs to one call.
        candidates.clear();
        ZrRecordingPaintDevice device;
        paintFigure(figure, device);
        const ZrVector inside = figure.pointForTarget(planePoint(3, 1));
        // The position asked for lies one unit off in both directions, so the figure has to find
        // its point nearby rather than at an exact hit.
        figure.attractPoint(inside + ZrVector(1, 1), &candidates, 0);
        QCOMPARE(candidates.size(), std::size_t(1));
        const GADAttractedPoint &c = candidates.front();
        QCOMPARE(c.snapKind, int(GADSnapRows::PointOnFigure));
        QCOMPARE(c.weight, 400);
        QCOMPARE(c.figure, &figure);
        // The attachment names the figure by its id, the 7 set above, and not by its pointer.
        QCOMPARE(c.attachment.firstFigureId, 7);
        QCOMPARE(int(c.attachment.kind), int(ZrAttachmentKind::OnFigure));
        QCOMPARE(int(c.displayMode), int(GADAttractedPoint::ShowSecondPoint));
        QVERIFY(c.attachment.target.text.contains(QStringLiteral("POI4")));
        // The candidate describes one place three ways: its position, its encoded target and its
        // plane value in secondPoint. They must agree, or a point would jump once it is attached.
        QVERIFY(near(c.position, figure.pointForTarget(c.attachment.target), 1e-6));
        QVERIFY(
            near(figure.statWidget()->pixelToValue(c.position.toQPointF()), c.secondPoint, 1e-6));
        candidates.clear();
        figure.attractPoint(ZrVector(-5000, -5000), &candidates, 0);
        // 1e300 is finite but far beyond the range of int, where a plain conversion to a pixel
        // number would be undefined. Like the point far outside the frame, it must yield no
        // candidate.
        figure.attractPoint(ZrVector(1e300, 0), &candidates, 0);
        QVERIFY(candidates.empty());
    }

    // First asks the registry directly, then drags with the tool, so that both ways of making the
    // figure are seen to give the same type code.
    void theFactoryAndTheToolMakeIt()
    {
        GADFactory registry;
        ZrFigure *made = registry.create(ToolStatGraph, 0);
        QVERIFY(dynamic_cast<ZrFigStat *>(made));
        QCOMPARE(made->typeCode, int(ToolStatGraph));
        QVERIFY(made->hasOwnGrid());
        QCOMPARE(made->statusTemplate(), QStringLiteral("Statistical Graph"));

        ZrDrawWidget page;
        page.resize(600, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setTool(ToolStatGraph);
        // The drag goes from (40, 40) in five moves of (50, 40) to (290, 240), where the button is
        // released. It must leave one figure, not one for each move.
        QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(&page, QPoint(40 + 50 * step, 40 + 40 * step));
        QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, QPoint(290, 240));
        QCOMPARE(page.figures.items.size(), 1);
        QCOMPARE(page.figures.items.first()->typeCode, int(ToolStatGraph));
    }

    void propertiesOpenTheEditorWithoutWaiting()
    {
        ZrDrawWidget page;
        ZrFigStat *figure = addSelected(page);
        QVERIFY(!figure->propertiesDialog());
        // The call returns 0 while the dialog is still visible, so callers cannot take its return
        // as the end of the editing.
        QCOMPARE(figure->showProperties(page.undoList(), QPoint(), QPoint()), 0);
        ZrStatProperties *dialog = figure->propertiesDialog();
        QVERIFY(dialog && dialog->isVisible());
        // The figure's widget works on the page's undo list and the dialog shows that same widget.
        // This is what lets the page undo edits made inside the dialog.
        QCOMPARE(figure->statWidget()->undoList(), page.undoList());
        QCOMPARE(dialog->mainWidget()->statWidget(), figure->statWidget());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Statistics Graph Properties"));
        QCOMPARE(dialog->size(), QSize(800, 500));
        dialog->reject();
    }

    void undoFromThePageRestoresTheDocument()
    {
        ZrDrawWidget page;
        ZrFigStat *figure = addSelected(page);
        page.editFigureProperties();
        // These writes go straight to the document and past the table, so nothing records them
        // until the dialog closes.
        figure->document().options.title = QStringLiteral("Edited");
        figure->document().columns[0].setValue(0, 50);
        // Changes that recorded no step of their own are one step when the
        // editor closes.
        const int groups = page.undoList()->currentGroup();
        figure->propertiesDialog()->accept();
        QCOMPARE(page.undoList()->currentGroup(), groups + 1);
        page.undo();
        QCOMPARE(figure->document().options.title, QString());
        QCOMPARE(figure->document().columns[0].cell(0).value, 1.0);
        // Point 2 is the frame's corner C. Undo and redo of a document change must not move the
        // frame.
        QCOMPARE(figure->points.at(2)->position, ZrVector(600, 400));
        page.redo();
        QCOMPARE(figure->document().options.title, QStringLiteral("Edited"));
        QCOMPARE(figure->document().columns[0].cell(0).value, 50.0);
        QCOMPARE(figure->points.at(2)->position, ZrVector(600, 400));
        figure->propertiesDialog()->reject();
    }

    void aTableEditFollowsUndoFromThePage_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("dialog open") << false;
        QTest::newRow("dialog closed") << true;
    }
    // A cell edited in the table records its own step at once, so the page can undo it whether the
    // dialog is still open or was closed by reject().
    void aTableEditFollowsUndoFromThePage()
    {
        QFETCH(bool, closed);
        ZrDrawWidget page;
        ZrFigStat *figure = addSelected(page);
        page.editFigureProperties();
        // The table is still used after reject(): closing the dialog does not delete it, and its
        // cells have to follow undo even then.
        ZrSDataTable *table = figure->propertiesDialog()->mainWidget()->dataPane()->table();
        table->setCurrentCell(0, 0);
        table->item(0, 0)->setText(QStringLiteral("7"));
        QCOMPARE(figure->document().columns[0].cell(0).value, 7.0);
        // The page as stored after the edit. Undo must lead away from these bytes and redo back to
        // exactly the same ones.
        const QByteArray edited = pageBytes(page);
        if (closed)
            figure->propertiesDialog()->reject();
        page.undo();
        QCOMPARE(figure->document().columns[0].cell(0).value, 1.0);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
        QVERIFY(pageBytes(page) != edited);
        page.redo();
        QCOMPARE(figure->document().columns[0].cell(0).value, 7.0);
        QCOMPARE(pageBytes(page), edited);
        figure->propertiesDialog()->reject();
    }

    void aChangeReachesTheNextPaint_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("graphType");
        const QList<QPair<const char *, int>> changes
            = {{"table edit", TableEdit}, {"undone edit", UndoneEdit}, {"redone edit", RedoneEdit},
                {"sorted column", SortedColumn}, {"masked cell", MaskedCell},
                {"formula input", FormulaInput}, {"dragged point", DraggedPoint},
                {"read document", ReadDocument}, {"quartile convention", QuartileConvention}};
        // Each change is run for both graph types, because a box plot and a histogram draw from
        // different statistics of the same column; nine changes give 18 rows.
        for (const auto &change : changes) {
            QTest::addRow("box plot, %s", change.first)
                << change.second << int(StatGraphBoxWhisker);
            QTest::addRow("histogram, %s", change.first)
                << change.second << int(StatGraphHistogram);
        }
    }
    void aChangeReachesTheNextPaint()
    {
        // The columns keep their statistics between paints: after each
        // change the figure paints as a fresh copy of its document does.
        QFETCH(int, change);
        QFETCH(int, graphType);
        ZrDrawWidget page;
        ZrFigStat *figure = addSelected(page);
        ZrStatData3 &document = figure->document();
        // Replaces the fixture's ten rows by 15 unsorted values from 0 to 16; row 4 gives 16, row
        // 5 gives 25 % 17 = 8 and row 6 gives 36 % 17 = 2.
        for (int row = 0; row < 15; ++row)
            document.columns[0].setValue(row, row * row % 17);
        document.setAllGraphTypes(graphType);
        document.options.histogramWidth = 2;
        // Column B: twice column A.
        const int graphed = change == FormulaInput ? 1 : 0;
        document.options.dataSets[0].column1 = graphed;
        page.editFigureProperties();
        ZrSDataTable *table = figure->propertiesDialog()->mainWidget()->dataPane()->table();
        if (change == FormulaInput) {
            // As the formula dialog leaves a formula column.
            table->applyFormula(1, QStringLiteral("A*2"), true);
            document.columns[1].setChosenKind(StatKindFormula);
            document.columns[1].formula = QStringLiteral("A*2");
        }
        // Made first: a new figure reads the conventions from the settings.
        auto fresh = std::make_unique<ZrFigStat>();
        placeFrame(*fresh, 0, 0, 600, 400);
        fresh->setRenderMode(0);
        // The first paint also fills the statistics that a later change must make stale. The
        // second one shows that painting repeats exactly, without which the image comparisons
        // below would mean nothing.
        const QImage before = paintedImage(*figure);
        const QImage again = paintedImage(*figure);
        QCOMPARE(again, before);

        const auto edit = [table](int row, const QString &text) {
            table->setCurrentCell(row, 0);
            table->item(row, 0)->setText(text);
        };
        switch (change) {
        // Both rows change A in row 4 from 16 to 40. In the formula row the graph shows B, so the
        // change arrives only if B is computed again, from 32 to 80.
        case TableEdit:
        case FormulaInput:
            edit(4, QStringLiteral("40"));
            break;
        case UndoneEdit:
            // A second paint in between keeps the edited statistics.
            edit(4, QStringLiteral("40"));
            paintedImage(*figure);
            page.undo();
            edit(5, QStringLiteral("-7"));
            paintedImage(*figure);
            page.undo();
            break;
        // The paint between undo and redo lets the columns keep statistics for the old value,
        // which the redo then has to replace.
        case RedoneEdit:
            edit(4, QStringLiteral("40"));
            page.undo();
            paintedImage(*figure);
            page.redo();
            break;
        case SortedColumn:
            // Sorting reorders the rows: the box plot's hit regions, the
            // columns and the values of the rows change; the statistics not.
            edit(0, QStringLiteral("30"));
            paintedImage(*figure);
            table->applyFormula(0, QStringLiteral("(sort(A))"), false);
            break;
        case MaskedCell:
            table->selectRange(3, 0, 3, 0, 0, true);
            table->toggleMask();
            break;
        // The three calls belong together in this order and on the same region: begin, move, end,
        // here for row 2 of the first data set.
        case DraggedPoint: {
            ZrSRegionRec region;
            region.dataSet = 0;
            region.row = 2;
            table->beginModifyData(region);
            table->modifyData(region, ZrPoint(33.3, 33.3));
            table->endModifyData();
            break;
        }
        // Streams an altered copy over the live document. The object stays the same while its
        // content is replaced, so statistics kept from before must not survive the read.
        case ReadDocument: {
            ZrStatData3 other;
            other = document;
            other.columns[0].setValue(6, 50);
            QByteArray bytes = documentBytes(other);
            bytes = QByteArray::fromHex(bytes);
            QDataStream in(bytes);
            in.setVersion(QDataStream::Qt_4_8);
            in >> document;
            QCOMPARE(in.status(), QDataStream::Ok);
            break;
        }
        // The quartile convention is a global setting: no cell changes, yet the box plot's
        // statistics depend on it.
        default:
            gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesPercentile;
            break;
        }
        // Drops the selection made through the table, which the fresh figure does not have, before
        // the two are compared.
        table->clearSelection();
        const QImage after = paintedImage(*figure);
        // The copy is painted while the quartile convention is still switched, so both images
        // follow the same rule.
        fresh->document() = document;
        const QImage expected = paintedImage(*fresh);
        // Restored before the checks, because a failing QVERIFY returns from the function and
        // would hand the changed convention to later tests. The dialog is closed here for the same
        // reason.
        gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesExclusive;
        figure->propertiesDialog()->reject();
        QVERIFY(after == expected);
        // Two cases may paint as before: the undone edits end at the original values, and a
        // histogram does not depend on quartiles. The others must show a difference, or the test
        // would pass without any effect.
        if (change != UndoneEdit
            && !(change == QuartileConvention && graphType != StatGraphBoxWhisker))
            QVERIFY(after != before);
    }

    void deletedWhileItsDialogIsShown()
    {
        auto figure = std::make_unique<ZrFigStat>();
        placeFrame(*figure, 0, 0, 400, 300);
        fillHistogram(figure->document());
        ZrUndoList list;
        figure->showProperties(&list, QPoint(), QPoint());
        // QPointer turns null when its object is destroyed, so it shows that deleting the figure
        // takes the dialog along.
        QPointer<ZrStatProperties> dialog = figure->propertiesDialog();
        QVERIFY(dialog->isVisible());
        figure.reset();
        QVERIFY(dialog.isNull());
        // Delivers events still queued, so that one reaching into the deleted figure would show up
        // within this test.
        QApplication::processEvents();
    }

    void preferencesReachEveryStatisticsGraph()
    {
        ZrDrawWidget page;
        ZrFigStat *loose = addSelected(page);
        ZrFigStat *inGroup = addSelected(page);
        ZrFigStat *other = addSelected(page);
        // addSelected() left just the third figure selected. With the second one appended, the
        // group takes two figures and the page is left with two items: the group and the loose
        // figure.
        page.selection.items.append(inGroup);
        page.group();
        const bool grouped = std::any_of(page.figures.items.begin(), page.figures.items.end(),
            [](ZrFigure *f) { return dynamic_cast<ZrFigGroup *>(f) != nullptr; });
        QVERIFY(grouped);
        QCOMPARE(page.figures.items.size(), 2);
        ZrOptionStat3 preferences;
        preferences.plane.backgroundColor = QColor(10, 20, 30);
        preferences.plane.fillBackground = true;
        // The second and third figures now sit inside the group, so the page has to look into
        // groups and not just at its own items.
        page.applyStatisticsPreferences(preferences);
        QCOMPARE(loose->document().options.plane.backgroundColor, QColor(10, 20, 30));
        QCOMPARE(inGroup->document().options.plane.backgroundColor, QColor(10, 20, 30));
        QCOMPARE(other->document().options.plane.backgroundColor, QColor(10, 20, 30));
    }
};

ZR_TEST_MAIN(TestZrFigStat)
#include "tst_zrfigstat.moc"
