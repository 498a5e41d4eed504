/*
 * Drives the polygon and region figures from creation through editing, streaming, painting and
 * measuring. Most tests build their figure with drawnPolygon(), which replays the clicks on a
 * factory-made figure and then drops the floating vertex. The property dialog is replaced by
 * VertexOpener, which presses the offered vertex button from inside the dialog call, so the vertex
 * list changes while a side is being edited. Side records are kept apart from the vertices, and
 * many checks make sure that the two lists stay in step when vertices are added, deleted or read
 * back. Codes 36 and 66 select the polygon and the region.
 */
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrFakeInteraction.h"
#include "ZrFigPolygon.h"
#include "ZrFigRegion.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrLocaleScope.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

Q_DECLARE_METATYPE(QVector<ZrVector>)

namespace {
// Clicks the vertices, then ends the polygon as the page does on a right
// release: the floating vertex leaves the count.
ZrFigPolygon *drawnPolygon(GADFactory &registry, const QVector<ZrVector> &vertices, int code = 36)
{
    // The cast holds for code 66 too, because the region derives from the polygon.
    auto *figure = static_cast<ZrFigPolygon *>(registry.create(code, 0));
    for (const ZrVector &p : vertices) {
        GADAttractedPoint candidate;
        candidate.position = p;
        figure->placeControlPoint(&candidate);
        figure->nextCreationStep();
    }
    // After n clicks the count is n + 1, as the last entry still follows the pointer. Lowering the
    // count and the step leaves the n clicked vertices; the spare entry stays in points, so four
    // clicks give pointCount 4 but five points. The count was changed directly, hence the
    // recompute() that brings the geometry in line.
    --figure->pointCount;
    --figure->creationStep;
    figure->recompute();
    return figure;
}

QVector<ZrPaintRecord> drawn(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block ends the painter before the records are read, so painting on the device
        // has finished by then.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}

// Presses the dialog's vertex button when it shows one, then accepts with
// an arrow on the side.
class VertexOpener : public ZrEdgeDialogOpener
{
public:
    // The button acts before the arrow is set, as it would in an open dialog. The arrow therefore
    // has to reach the edited side even though addPoint() or deleteVertex() has just changed the
    // list of sides.
    bool editEdge(ZrFigure *figure, int side, ZrEdgeData *edge, VertexButton button) override
    {
        sides.append(side);
        buttons.append(button);
        auto *polygon = qobject_cast<ZrFigPolygon *>(figure);
        if (pressButton && button == AddVertexButton)
            polygon->addPoint();
        else if (pressButton && button == DeleteVertexButton)
            polygon->deleteVertex();
        edge->midArrow = 4;
        return true;
    }
    bool pressButton = true;
    // One entry per dialog call, in order; an empty list shows that no dialog was opened.
    QVector<int> sides;
    QVector<VertexButton> buttons;
};

// Stops at pointCount and not at the length of points, which may hold the spare floating entry.
QVector<ZrVector> vertexPositions(ZrFigPolygon *figure)
{
    QVector<ZrVector> out;
    for (int i = 0; i < figure->pointCount; ++i)
        out.append(figure->points.at(i)->position);
    return out;
}

// Side i runs from vertex i to vertex i + 1 and side 3 closes the ring from (0, 4000) to (0, 0).
// The area is 4000 * 4000 = 16000000.
const QVector<ZrVector> square = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
} // namespace

/// The polygon and the region: creation and its cap, the vertex edits, the
/// side records' streams, painting, measurements, samples and snapping.
class TestZrFigPolygon : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, as they create their figures by code through a GADFactory.
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The openers live on the stack of the test that installs them, so none may stay installed for
    // the next test. QtTest calls this even when a failed check has ended a test early.
    void cleanup() { ZrEdgeDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void createsClickByClick()
    {
        GADFactory registry;
        auto *figure = static_cast<ZrFigPolygon *>(registry.create(36, 0));
        // A fresh figure already has five entries in points while pointCount is 0, so the two
        // numbers must not be taken for each other. The first click cuts the list to the clicked
        // vertex and the floating one.
        QCOMPARE(figure->points.count(), 5);
        QCOMPARE(figure->pointCount, 0);
        GADAttractedPoint first;
        first.position = ZrVector(10, 20);
        figure->placeControlPoint(&first);
        QVERIFY(!figure->nextCreationStep());
        // The floating vertex follows at the last click.
        QCOMPARE(figure->pointCount, 2);
        QCOMPARE(figure->points.count(), 2);
        QCOMPARE(figure->points.at(1)->position, ZrVector(10, 20));
        QVERIFY(figure->polygonData()->edges.size() >= 2);

        ZrFigPolygon *ended = drawnPolygon(registry, square);
        QCOMPARE(ended->pointCount, 4);
        QCOMPARE(ended->points.count(), 5);
        QCOMPARE(vertexPositions(ended), square);
        QCOMPARE(ended->polygon.area, 16000000.0);
        QVERIFY(ended->polygonData()->edges.size() >= 4);
    }

    // Vertex indices end at 999. Click 998 fixes vertex 998 and brings in the floating vertex 999;
    // clicks 999 to 1002 then just move that one, which ends at (1002, 0).
    void stopsAtAThousandVertices()
    {
        GADFactory registry;
        auto *figure = static_cast<ZrFigPolygon *>(registry.create(36, 0));
        for (int i = 0; i < 1003; ++i) {
            GADAttractedPoint candidate;
            candidate.position = ZrVector(i, i % 2 ? 100 : 0);
            figure->placeControlPoint(&candidate);
            figure->nextCreationStep();
        }
        QCOMPARE(figure->creationStep, 999);
        QCOMPARE(figure->pointCount, 1000);
        QCOMPARE(figure->points.count(), 1000);
        // Clicks at the cap move the last vertex.
        QCOMPARE(figure->points.at(999)->position, ZrVector(1002, 0));
        QCOMPARE(figure->points.at(998)->position, ZrVector(998, 0));
        QCOMPARE(figure->polygonData()->edges.size(), 1000);
        // Nothing is added at the cap.
        figure->nearestEdge = 3;
        figure->insertionPoint = ZrVector(5, 5);
        figure->addPoint();
        QCOMPARE(figure->pointCount, 1000);
    }

    void addsAVertexOnTheNearestSide()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, square);
        VertexOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        // Near the right side, away from its vertices.
        QCOMPARE(figure->showProperties(nullptr, QPoint(4100, 1500), QPoint()), 0);
        QCOMPARE(opener.sides, QVector<int>({1}));
        QCOMPARE(opener.buttons.first(), ZrEdgeDialogOpener::AddVertexButton);
        QCOMPARE(figure->pointCount, 5);
        QCOMPARE(vertexPositions(figure),
            QVector<ZrVector>({{0, 0}, {4000, 0}, {4000, 1500}, {4000, 4000}, {0, 4000}}));
        QCOMPARE(figure->points.count(), 6);
        // The edited side keeps its new arrow; the new side is a default one.
        QCOMPARE(figure->polygonData()->edges.at(1).midArrow, 4);
        QCOMPARE(figure->polygonData()->edges.at(2).midArrow, 0);
        QCOMPARE(figure->polygonData()->edges.at(2).midSize, 10);
        QCOMPARE(figure->polygon.vertices.size(), 5);
    }

    void deletesTheClickedVertex()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, square);
        // Distinct arrows on sides 2 and 3 make it visible which record leaves with the vertex.
        figure->polygonData()->edges[2].midArrow = 9;
        figure->polygonData()->edges[3].midArrow = 8;
        VertexOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        // About 14 units from vertex 2 at (4000, 4000), which is close enough for the dialog to
        // offer deletion instead of insertion.
        figure->showProperties(nullptr, QPoint(4010, 3990), QPoint());
        QCOMPARE(opener.buttons.first(), ZrEdgeDialogOpener::DeleteVertexButton);
        QCOMPARE(figure->pointCount, 3);
        QCOMPARE(figure->points.count(), 4);
        QCOMPARE(vertexPositions(figure), QVector<ZrVector>({{0, 0}, {4000, 0}, {0, 4000}}));
        // The record of side 2 with arrow 9 goes with vertex 2, and the 8 of side 3 moves down
        // into its place.
        QCOMPARE(figure->polygonData()->edges.at(2).midArrow, 8);
        QCOMPARE(figure->polygon.vertices.size(), 3);

        // Two entries or fewer: nothing is deleted.
        auto *tiny = static_cast<ZrFigPolygon *>(registry.create(36, 0));
        // The state is set up directly, since clicking could not leave a chosen vertex on so short
        // a list without the dialog.
        tiny->points.resize(2);
        tiny->pointCount = 1;
        tiny->clickedVertex = 0;
        tiny->deleteVertex();
        QCOMPARE(tiny->pointCount, 1);
    }

    // Three cases have no side to edit: a click far from the figure, a polygon of one vertex and a
    // region. The return value is 0 after an opened dialog as well, so the empty list of sides is
    // what tells them apart.
    void opensNothingWithoutANearestSide()
    {
        GADFactory registry;
        VertexOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The counter belongs to a shared fake, so the checks compare with its starting value.
        const int beeps = fake.beeps;
        ZrFigPolygon *figure = drawnPolygon(registry, square);
        QCOMPARE(figure->showProperties(nullptr, QPoint(90000, 90000), QPoint()), 0);
        ZrFigPolygon *single = drawnPolygon(registry, {{100, 100}});
        QCOMPARE(single->pointCount, 1);
        QCOMPARE(single->showProperties(nullptr, QPoint(100, 100), QPoint()), 0);
        ZrFigPolygon *region = drawnPolygon(registry, square, 66);
        QCOMPARE(region->showProperties(nullptr, QPoint(2000, 0), QPoint()), 0);
        QVERIFY(opener.sides.isEmpty());
        QCOMPARE(fake.beeps, beeps);
        QCOMPARE(single->pointCount, 1);
        QCOMPARE(region->pointCount, 4);
        // The button was never pressed: a stale side adds nothing either.
        single->addPoint();
        QCOMPARE(single->pointCount, 1);
        // Without an opener a side beeps.
        ZrEdgeDialogOpener::install(nullptr);
        figure->showProperties(nullptr, QPoint(2000, 10), QPoint());
        QCOMPARE(fake.beeps, beeps + 1);
    }

    void writesAndReadsItsRecord()
    {
        ZrEditDataPolygon record;
        record.edges = {ZrEdgeData(), ZrEdgeData()};
        record.edges[1].midArrow = 3;
        record.edges[1].midSize = 7;
        record.edges[1].reverseDirection = true;
        // The qualified call writes the base part alone, which gives the expected prefix without
        // spelling out its bytes.
        const QByteArray base = writtenHex([](QDataStream &s) {
            ZrEditDataPolygon plain;
            plain.ZrEditData::write(s);
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // After the base part come a 16-bit 0002, a 32-bit count and nine bytes per side: arrow,
        // size and one byte for the direction. The second side reads 00000003, 00000007, 01. A
        // bare ZrEdgeData has size 0, unlike the size of 10 that a polygon gives its default
        // sides.
        QCOMPARE(written, base + "0002" + "00000002" + "000000000000000000" + "000000030000000701");
        ZrEditDataPolygon read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.edges.size(), 2);
        QCOMPARE(read.edges[1].midSize, 7);
        QVERIFY(read.edges[1].reverseDirection);

        // The older generations: exactly 40 records, sizes halved.
        QByteArray legacy("\x01\x02\x03\x00", 4);
        legacy += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt")
            + char(0) + le16(1);
        // No count precedes these records. Side k stores arrow k % 5 and size 2 * k, so side 39 is
        // written with 78 and read as 39, and side 38 has arrow 3.
        for (int k = 0; k < 40; ++k)
            legacy += le32(k % 5) + le32(2 * k) + char(0);
        for (const int format : {4, 3}) {
            ZrEditDataPolygon old;
            const ZrReadResult result
                = readBytes(legacy, format, [&](QDataStream &s) { return old.read(s); });
            QVERIFY(result.ok);
            // The reader must stop right behind the fortieth record, or whatever follows in a
            // document would be read from the wrong place.
            QCOMPARE(result.consumed, qint64(legacy.size()));
            QCOMPARE(old.edges.size(), 40);
            QCOMPARE(old.edges[39].midSize, 39);
            QCOMPARE(old.edges[38].midArrow, 3);
        }
    }

    void damagedCountsEndTheRead_data()
    {
        QTest::addColumn<QByteArray>("tail");
        // As a signed 32-bit number this count is -1.
        QTest::newRow("negative") << QByteArray("0002ffffffff");
        // The count promises three records, but just one of nine bytes follows.
        QTest::newRow("beyond the bytes left") << QByteArray("000200000003"
                                                             "000000010000000100");
        // The largest signed 32-bit count, 2147483647, with no record behind it.
        QTest::newRow("huge") << QByteArray("00027fffffff");
        // One record is promised and five of its nine bytes are there.
        QTest::newRow("cut in a record") << QByteArray("000200000001"
                                                       "0000000100");
    }

    void damagedCountsEndTheRead()
    {
        QFETCH(QByteArray, tail);
        const QByteArray base = writtenHex([](QDataStream &s) {
            ZrEditDataPolygon plain;
            plain.ZrEditData::write(s);
        });
        ZrEditDataPolygon read;
        // One side is present beforehand, so the size check at the end shows that a damaged count
        // does not resize the list.
        read.edges = {ZrEdgeData()};
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(base + tail), 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(!result.ok);
        // The failure has to show in the stream status too, so that a caller reading on from the
        // same stream can notice it.
        QVERIFY(result.status != QDataStream::Ok);
        QCOMPARE(read.edges.size(), 1);
    }

    void paintsAtMostItsRecordsAndPoints()
    {
        GADFactory registry;
        QVector<ZrVector> many;
        for (int i = 0; i < 50; ++i)
            many.append(ZrVector(100 * i, i % 2 ? 500 : 0));
        ZrFigPolygon *figure = drawnPolygon(registry, many);
        // As a format-4 polygon of 50 vertices: 40 records, sizes halved.
        ZrEditDataPolygon &record = *figure->polygonData();
        // Ten vertices are left without a side record. Painting has to stop its arrows at the end
        // of the records while the outline still takes 50 points.
        record.edges.resize(40);
        for (ZrEdgeData &edge : record.edges) {
            edge.midArrow = 2;
            edge.midSize = 5;
        }
        QVector<ZrPaintRecord> records = drawn(*figure);
        QCOMPARE(records.first().kind, ZrPaintRecord::Polygon);
        QCOMPARE(records.first().points.size(), 50);
        QVERIFY(records.size() > 1);
        const QRectF lastArrow = records.last().points.boundingRect();
        // The last arrow is on side 39, between vertices 39 and 40.
        QVERIFY(lastArrow.center().x() > 3800 && lastArrow.center().x() < 4000);

        // A document may give more than 1000 vertices; 1000 are drawn.
        auto *huge = static_cast<ZrFigPolygon *>(registry.create(36, 0));
        // editPoint() extends the list past its first five entries. Setting the points and the
        // count directly goes round the cap that clicks obey, as a read document can.
        for (int i = 0; i < 1200; ++i)
            huge->points.editPoint(i)->position = ZrVector(i, i % 2);
        huge->pointCount = 1200;
        records = drawn(*huge);
        QCOMPARE(records.first().points.size(), 1000);
    }

    void readsPadTheRecordsToTheVertices()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, square);
        // Two records for four vertices: after the round trip the missing two are filled in with
        // default sides of size 10, and the arrow on side 1 is kept.
        figure->polygonData()->edges.resize(2);
        figure->polygonData()->edges[1].midArrow = 6;
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        auto *back = qobject_cast<ZrFigPolygon *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->metaObject()->className(), "ZrFigPolygon");
        QCOMPARE(vertexPositions(back), square);
        QCOMPARE(back->polygonData()->edges.size(), 4);
        QCOMPARE(back->polygonData()->edges[1].midArrow, 6);
        QCOMPARE(back->polygonData()->edges[3].midSize, 10);
        // The area is checked after a rebuild from the points that were read.
        back->recompute();
        QCOMPARE(back->polygon.area, 16000000.0);
        vector.clear();
        read.clear();
    }

    void answersTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Lengths are given in centimetres at 1000 units each, so the centre (1500, 2250) becomes
        // (1.5,2.25).
        QTest::newRow("centroid") << "C"
                                  << "$centroid"
                                  << "(1.5,2.25)";
        // With a decimal comma the separator changes to a semicolon, as (1,5,2,25) would be
        // ambiguous. The capitals show that names match in either case.
        QTest::newRow("centroid, decimal comma") << "de_DE"
                                                 << "$CENTROID"
                                                 << "(1,5;2,25)";
        QTest::newRow("area") << "C"
                              << "$area"
                              << "13.5";
        QTest::newRow("perimeter") << "C"
                                   << "$perimeter"
                                   << "15";
        // For n vertices the sum is (n - 2) * 180, here 360, followed by the degree sign.
        QTest::newRow("angle sum") << "C"
                                   << "$anglesum" << QString("360") + QChar(0xB0);
        // Side names count from 1, so $s1 is side 0 and $s4 the closing side; $s5 has no side and
        // answers 0.
        QTest::newRow("first side") << "C"
                                    << "$s1"
                                    << "3";
        QTest::newRow("closing side") << "C"
                                      << "$s4"
                                      << "4.5";
        QTest::newRow("missing side") << "C"
                                      << "$s5"
                                      << "0";
        QTest::newRow("unit") << "C"
                              << "$u"
                              << "cm";
    }

    void answersTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The braces matter: with parentheses this line would declare a function and the locale
        // would never be set.
        ZrLocaleScope scope {QLocale(locale)};
        GADFactory registry;
        // A 3 by 4.5 cm rectangle from (0, 0).
        ZrFigPolygon *figure = drawnPolygon(registry, {{0, 0}, {3000, 0}, {3000, 4500}, {0, 4500}});
        QCOMPARE(figure->variableValue(name), text);
    }

    void samplesAlongItsSides()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, {{0, 0}, {100, 0}, {100, 100}});
        QPoint samples[4];
        int count = 0;
        figure->samplePoint(samples, 0.25, 0, true, 2, &count, 4);
        // The closing side runs from the last vertex back to vertex 0.
        QCOMPARE(count, 1);
        // Side 2 runs from (100, 100) to (0, 0), so a quarter of the way is (75, 75).
        QCOMPARE(samples[0], QPoint(75, 75));
        // Indices 3 and -1 lie just outside the three sides and add no sample.
        figure->samplePoint(samples, 0.5, 0, true, 3, &count, 4);
        figure->samplePoint(samples, 0.5, 0, true, -1, &count, 4);
        QCOMPARE(count, 1);
        // As with the line, the last slot is written without raising the count.
        count = 9999;
        std::vector<QPoint> buffer(10000);
        figure->samplePoint(buffer.data(), 0.5, 0, true, 0, &count, 10000);
        QCOMPARE(count, 9999);
        QCOMPARE(buffer[9999], QPoint(50, 0));
    }

    void fitsItsCacheToARectangle()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, {{100, 200}, {300, 200}, {300, 500}});
        // The height is bottom minus top, 400 - 200 = 200, and not QRect::height(), which counts
        // both edges and gives 201. Vertex 2 shifts to (200, 300) and turns over to 200 - 300 =
        // -100.
        figure->fitToRect(QRect(QPoint(100, 200), QPoint(300, 400)));
        // Moved by minus the top-left, then y turned over in the height 200.
        QCOMPARE(figure->pagePoints.at(0), QPointF(0, 200));
        QCOMPARE(figure->pagePoints.at(2), QPointF(200, -100));
        // Built from a size of 10, the rectangle has its bottom at 209, so the height used is 9
        // and vertex 1 lands on (200, 9).
        figure->fitToRect(QRect(QPoint(100, 200), QSize(10, 10)));
        QCOMPARE(figure->pagePoints.at(1), QPointF(200, 9));
    }

    void offersItsSidesBelowTwentyVertices()
    {
        GADFactory registry;
        // 19 and 20 sit on either side of the limit: at 20 vertices the polygon adds no sides to
        // the list.
        for (const int n : {19, 20}) {
            QVector<ZrVector> ring;
            for (int i = 0; i < n; ++i)
                ring.append(ZrVector(1000 * std::cos(i * 0.3), 1000 * std::sin(i * 0.3)));
            ZrFigPolygon *figure = drawnPolygon(registry, ring);
            ZrIntersectionList sides;
            // Side -1 asks for the whole outline; an index from 0 asks for that one side, and 18
            // is the closing one here.
            figure->addShapeToList(&sides, -1);
            QCOMPARE(sides.size(), n == 19 ? 19 : 0);
            if (n == 19) {
                ZrIntersectionList closing;
                figure->addShapeToList(&closing, 18);
                QCOMPARE(closing.size(), 1);
                const auto *line = static_cast<const GADLine *>(closing.at(0).shape.get());
                QCOMPARE(line->p1, ring[18]);
                QCOMPARE(line->p2, ring[0]);
            }
        }
    }

    void undoAndCopiesKeepTheSides()
    {
        GADFactory registry;
        ZrFigPolygon *figure = drawnPolygon(registry, square);
        // The snapshot has to carry the side records as well as the points, or undo would leave
        // the arrow at 5.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->polygonData()->edges[3].midArrow = 5;
        edit->undo();
        QCOMPARE(figure->polygonData()->edges[3].midArrow, 0);
        edit->redo();
        QCOMPARE(figure->polygonData()->edges[3].midArrow, 5);
        std::unique_ptr<ZrEditData> record = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataPolygon *>(record.get())->edges[3].midArrow, 5);
    }

    void regionHasNoGeometry()
    {
        // Filling the snap kinds first makes the empty candidate list a property of the region,
        // not of kinds that are switched off.
        gSnapKinds.fill();
        GADFactory registry;
        ZrFigPolygon *region = drawnPolygon(registry, square, 66);
        QCOMPARE(region->typeCode, 66);
        QVERIFY(qobject_cast<ZrFigRegion *>(region));
        // A corner, the middle of a side and the centre all miss, even with a reach of 500.
        for (const ZrVector &p : {ZrVector(0, 0), ZrVector(2000, 0), ZrVector(2000, 2000)})
            QVERIFY(!region->distanceTest(p, 500));
        std::vector<GADAttractedPoint> candidates;
        region->collectCharacteristicPoints(&candidates, 3);
        QVERIFY(candidates.empty());
        // The region keeps its four points for painting, but no geometry is built from them, so
        // its measurements answer zero.
        QVERIFY(region->polygon.vertices.isEmpty());
        QCOMPARE(region->variableValue("$area"), QString("0"));
        QCOMPARE(region->variableValue("$centroid"), QString("(0,0)"));
        QPoint sample[1];
        int count = 0;
        region->samplePoint(sample, 0.5, 0, true, 0, &count, 1);
        QCOMPARE(count, 0);
        // It paints as a filled polygon.
        const QVector<ZrPaintRecord> records = drawn(*region);
        // A single record means that no arrows are painted on the sides.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].points.size(), 4);
        QCOMPARE(records[0].brush.color(), QColor(Qt::red));
        // Its new record is a plain one.
        region->style->widthText = "3pt";
        std::unique_ptr<ZrEditData> record = region->newEditData();
        // The record has no sides, yet it still takes over the base settings such as the width
        // text.
        QVERIFY(!dynamic_cast<ZrEditDataPolygon *>(record.get()));
        QCOMPARE(record->widthText, QString("3pt"));
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        ZrFigPolygon *polygon = drawnPolygon(registry, square);
        polygon->polygonData()->edges[2].midArrow = 11;
        ZrFigPolygon *region = drawnPolygon(registry, {{5, 5}, {50, 5}, {5, 50}}, 66);
        region->style->pen.pen.setColor(Qt::blue);
        vector.append(polygon);
        vector.append(region);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A second factory creates the figures on reading, so nothing can come from the one that
        // drew them.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 2);
        // The class names confirm that each code gave back its own class. A mismatch ends the test
        // here, before the static casts below rely on the types.
        QCOMPARE(read.at(0)->metaObject()->className(), "ZrFigPolygon");
        QCOMPARE(read.at(1)->metaObject()->className(), "ZrFigRegion");
        auto *backPolygon = static_cast<ZrFigPolygon *>(read.at(0));
        auto *backRegion = static_cast<ZrFigPolygon *>(read.at(1));
        QCOMPARE(backPolygon->polygonData()->edges[2].midArrow, 11);
        QCOMPARE(vertexPositions(backRegion), QVector<ZrVector>({{5, 5}, {50, 5}, {5, 50}}));
        QCOMPARE(backRegion->style->pen.pen.color(), QColor(Qt::blue));
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigPolygon)
#include "tst_zrfigpolygon.moc"
