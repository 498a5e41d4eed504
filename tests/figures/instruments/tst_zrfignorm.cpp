/*
 * Checks a normal-curve figure from its stored record to its painted picture. The figures come
 * from a factory, get their corner points set and are recomputed; drawing them into a recording
 * device then turns the picture into a list of paint calls that the tests can measure. The record
 * supplies the curves and the plane's option texts, and painting or recomputing writes the
 * automatic ranges back into those texts, so a test that edits the record does one of the two
 * before it reads ranges or handle places. The stream tests build byte blocks by hand and read
 * them back. Shared drawing state, settings and the installed dialog opener are reset before each
 * test.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigNorm.h"
#include "ZrFigureVector.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrNormalDistribution.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace ZrInstrumentTesting;

namespace {
// A normal figure on the frame from the origin, through the factory.
ZrFigNorm *normal(GADFactory &registry, double width = 2000, double height = 1000)
{
    // The cast is unchecked, so it relies on the factory knowing this tool. initTestCase()
    // registers the figures before a test can get here.
    auto *figure = static_cast<ZrFigNorm *>(registry.create(ToolNormalCurve, 0));
    // The corners run round the frame from the origin: 1 and 2 share the right edge, 2 and 3 the
    // far edge in y. Tests that change only the width therefore move corners 1 and 2.
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(width, 0), ZrVector(width, height), ZrVector(0, height)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    // The positions were written straight into the points, so the point list is updated first and
    // the layout is then recomputed from the new corners.
    figure->points.updatePositions();
    figure->recompute();
    return figure;
}

QVector<ZrPaintRecord> painted(ZrFigNorm &figure)
{
    ZrRecordingPaintDevice device(QSize(3000, 3000));
    {
        // The painter lives in a block of its own because its destructor ends painting on the
        // device. The records are read only after that.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }
    return device.records();
}

// Paint order is kept, which the two-tail checks depend on: the first polygon found is the left
// tail and the second the right.
QVector<ZrPaintRecord> ofKind(const QVector<ZrPaintRecord> &records, ZrPaintRecord::Kind kind)
{
    QVector<ZrPaintRecord> found;
    for (const ZrPaintRecord &r : records)
        if (r.kind == kind)
            found.append(r);
    return found;
}

// The plane x of the polygon's leftmost and rightmost points.
QPair<double, double> spanOf(const ZrFigNorm &figure, const QPolygonF &polygon)
{
    // Only the left and right edges matter, so it makes no difference how far the polygon reaches
    // up the curve. The conversion uses the plane's present layout, so the polygon must come from
    // the figure's latest paint.
    const QRectF box = polygon.boundingRect();
    return qMakePair(figure.plane.pixelToValue(QPointF(box.left(), 0), false).x,
        figure.plane.pixelToValue(QPointF(box.right(), 0), false).x);
}

// The tolerance is in plane units. On the default frame 2000 pixels cover at least the 8 units
// from -4 to 4, so 0.02 is at most about 5 pixels. A NaN makes the comparison false and so fails
// the check.
bool near(double a, double b, double tolerance = 0.02)
{
    return std::abs(a - b) <= tolerance;
}

QByteArray curveBytes(qint32 shading, double mean, bool plainPen)
{
    // Streams one curve in the record's field order: shading, low bound, high bound, mean,
    // deviation, population, visibility, brush, pen. Shading has to be a qint32 and the numbers
    // doubles, since the type decides how many bytes are written.
    return QByteArray::fromHex(writtenHex([&](QDataStream &s) {
        s << shading << -0.5 << 1.5 << mean << 2.0 << 3.0 << true << QBrush(Qt::red);
        // The pen is the one field whose form varies: a plain QPen, as version 4 blocks hold it,
        // or a ZrPen record.
        if (plainPen)
            s << QPen(QColor(Qt::blue), 3);
        else
            s << ZrPen(QColor(Qt::blue));
    }));
}

// A format-4 curve block of 904 bytes.
QByteArray legacyCurve(qint32 shading, double low, double high)
{
    // Eight lead bytes put the shading at offset 8. A reader that starts at the wrong place picks
    // up 0x11111111 instead of a shading from 0 to 2.
    QByteArray b(8, '\x11');
    // Four zero bytes after the shading bring the doubles to offset 16: low bound 16, high 24,
    // mean 32, deviation 40, population 48. The visibility flag is at 56, and seven zeros carry
    // the block on to 64.
    b += le32(shading) + le32(0) + leDouble(low) + leDouble(high) + leDouble(1) + leDouble(2)
        + leDouble(3) + char(1) + QByteArray(7, '\0');
    // Colour bytes are stored blue first, so 30 20 10 ff is read as red 0x10, green 0x20, blue
    // 0x30.
    b += le32(0) + QByteArray("\x30\x20\x10\xff", 4) + le32(0);
    // The pen starts at offset 76 with its style, where 1 is read as a dashed line. Its colour is
    // blue first too, and its width of 94 ends the fields at byte 96.
    b += le32(1) + QByteArray("\x03\x02\x01\xff", 4) + le32(0) + leDouble(94);
    // The filler is worked out from what was written, here 904 - 96 = 808 bytes, so the block
    // keeps its length if a field is added above.
    b += QByteArray(904 - b.size(), '\x22');
    return b;
}

class RecordingOpener : public ZrNormDistDialogOpener, public RecordedEdit<ZrFigNorm>
{
public:
    // record() notes the figure, which the dialog test reads back as opener.edited, and its result
    // is handed on as the dialog's answer.
    bool editNormDist(ZrFigNorm *figure) override { return record(figure); }
};
} // namespace

/// The normal-distribution curves: the curve height and ranges, the
/// record's stream forms, painting, the bound handles, labels and undo.
class TestZrFigNorm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The factory calls in normal() need these registrations.
    void initTestCase() { registerInstrumentFigures(); }
    // Qt Test calls this before each test function and each data row. Removing the opener matters
    // after a failed check: a failed QCOMPARE returns at once, and the opener a test installed is
    // a local that is gone by then.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrNormDistDialogOpener::install(nullptr);
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void curveHeightAndRanges()
    {
        QCOMPARE(normalCurveHeight(0, 0, 1, 1), normPdf(0));
        // The arguments are x, mean, deviation and population. Here z = (3 - 1) / 2 = 1, and the
        // density at 1 is multiplied by the population 5 and divided by the deviation 2, about
        // 0.605.
        QCOMPARE(normalCurveHeight(3, 1, 2, 5), 5 * normPdf(1) / 2);
        ZrEditDataNorm record;
        QCOMPARE(record.xRangeMin(), -4.0);
        QCOMPARE(record.xRangeMax(), 4.0);
        // The height limit lies just above the peak: 0.3989 for a deviation of 1 is covered by
        // 0.4. Halving the deviation doubles both, hence 0.8 further down.
        QCOMPARE(record.yRangeMax(), 0.4);
        record.curves[0].mean = 1;
        record.curves[0].standardDeviation = 0.5;
        // The range reaches four deviations either side of the mean: 1 - 4 x 0.5 = -1 and 1 + 4 x
        // 0.5 = 3.
        QCOMPARE(record.xRangeMin(), -1.0);
        QCOMPARE(record.xRangeMax(), 3.0);
        QCOMPARE(record.yRangeMax(), 0.8);
        // A deviation of 0 or NaN, or an infinite mean, takes no part.
        record.curves[1].showCurve = true;
        // NaN needs a case of its own, because a test such as "deviation <= 0" is false for it and
        // would let the curve through.
        for (double bad : {0.0, -1.0, qQNaN()}) {
            record.curves[1].standardDeviation = bad;
            QCOMPARE(record.xRangeMin(), -1.0);
            QCOMPARE(record.yRangeMax(), 0.8);
        }
        record.curves[1].standardDeviation = 1;
        // The deviation is valid again here, so the infinite mean alone has to keep the curve out.
        // If it counted, the maximum would become infinite.
        record.curves[1].mean = qInf();
        QCOMPARE(record.xRangeMax(), 3.0);
        for (ZrNormDistData &curve : record.curves)
            curve.showCurve = false;
        // With no curve shown the limits keep the values the search starts from, which are the
        // wrong way round: minimum 4, maximum -4. Callers have to cope with such a reversed range;
        // otherCurvesAndModes() paints one.
        QCOMPARE(record.xRangeMin(), 4.0);
        QCOMPARE(record.xRangeMax(), -4.0);
        QCOMPARE(record.yRangeMax(), -4.0);
    }

    void writesVersionFive()
    {
        ZrEditDataNorm record;
        record.curves[1].mean = 2.5;
        record.curves[2].shading = 2;
        record.planeOptions.setDefaults(ZrOptionPlane5::PlaneNormalCurve, QStringLiteral("Plane"));
        // The expected block is spelled out field by field instead of taken from the writer, so a
        // changed order or type shows up as a difference. Both parts are hex text, which is why
        // they can simply be joined.
        const QByteArray expected = baseHex<ZrEditDataNorm>() + writtenHex([&](QDataStream &s) {
            // The cast keeps the version at two bytes. A plain 5 would be streamed as a four-byte
            // int and shift everything after it.
            s << qint16(5);
            for (const ZrNormDistData &c : record.curves)
                s << c.shading << c.lowBound << c.highBound << c.mean << c.standardDeviation
                  << c.population << c.showCurve << c.brush << c.pen;
            ZrOptionPlane5::write(s, record.planeOptions);
        });
        QCOMPARE(writtenHex([&](QDataStream &s) { record.write(s); }), expected);

        ZrEditDataNorm back;
        QVERIFY(readsUpToMarker(back, QByteArray::fromHex(expected), 5));
        QCOMPARE(back.curves[1].mean, 2.5);
        QCOMPARE(back.curves[2].shading, 2);
        QCOMPARE(back.planeOptions.xAxis.max, QStringLiteral("4"));
        // The sample count is not among the streamed fields, so a record that has been read still
        // has it at 0.
        QCOMPARE(back.curves[0].sampleCount, 0);
    }

    void readsVersionFourWithPlainPens()
    {
        ZrOptionPlane5 plane;
        plane.setDefaults(ZrOptionPlane5::PlaneNormalCurve, QStringLiteral("Plane"));
        plane.yAxis.max = QStringLiteral("0.7");
        QByteArray bytes = QByteArray::fromHex(baseHex<ZrEditDataNorm>())
            + QByteArray::fromHex(writtenHex([](QDataStream &s) { s << qint16(4); }));
        // Means of 10, 11 and 12 with shadings of 0, 1 and 2 make the blocks distinct, so curves
        // read in the wrong order are noticed.
        for (int k = 0; k < 3; ++k)
            bytes += curveBytes(k, 10 + k, true);
        bytes += QByteArray::fromHex(
            writtenHex([&](QDataStream &s) { ZrOptionPlane5::write(s, plane); }));
        ZrEditDataNorm record;
        // The 5 is the stream format. The version inside the block is still 4, and it is this that
        // makes the reader expect plain pens.
        QVERIFY(readsUpToMarker(record, bytes, 5));
        QCOMPARE(record.curves[2].mean, 12.0);
        QCOMPARE(record.curves[1].shading, 1);
        // A QPen 3 wide at 96 dpi: 2.25pt.
        QCOMPARE(record.curves[0].pen.widthPt, 2.25);
        QCOMPARE(record.curves[0].pen.pen.color(), QColor(Qt::blue));
        QCOMPARE(record.planeOptions.yAxis.max, QStringLiteral("0.7"));
    }

    void readsFormatFourCurveBlocks()
    {
        // Each block takes 904 bytes whatever its fields take.
        const QByteArray curves
            = legacyCurve(2, -0.5, 1.5) + legacyCurve(0, -2, 2) + legacyCurve(1, -3, 3);
        ZrNormDistData read[3];
        // A known number follows the three blocks, 3 x 904 = 2712 bytes in. Reading it back intact
        // shows that each call stopped exactly at its block's end.
        const ZrReadResult result = readBytes(curves + le32(0x5A5A5A5A), 4, [&](QDataStream &s) {
            for (ZrNormDistData &curve : read)
                if (!ZrEditDataNorm::readLegacyCurve(s, curve))
                    return false;
            return legacyInt32(s) == 0x5A5A5A5A;
        });
        QVERIFY(result.ok);
        QCOMPARE(read[0].shading, 2);
        QCOMPARE(read[0].lowBound, -0.5);
        QCOMPARE(read[2].highBound, 3.0);
        QCOMPARE(read[1].population, 3.0);
        QVERIFY(read[1].showCurve);
        QCOMPARE(read[0].brush.color(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(read[0].pen.pen.color(), QColor(1, 2, 3));
        QCOMPARE(read[0].pen.pen.style(), Qt::DashLine);
        // A width of 94 forty-sevenths is 2pt, kept as points.
        QCOMPARE(read[0].pen.widthPt, 2.0);

        // A block the device cannot supply whole changes nothing.
        const QByteArray cut = legacyBase() + le16(3) + curves.left(1000);
        // The 1000 bytes kept hold the first block and 96 bytes of the second. Those 96 are all of
        // the second block's fields, with its filler missing, so having the fields is not enough:
        // the whole 904 bytes must be there.
        ZrEditDataNorm untouched;
        const ZrReadResult past
            = readBytes(cut, 4, [&](QDataStream &s) { return untouched.readV4(s); });
        QVERIFY(!past.ok);
        QCOMPARE(past.status, QDataStream::ReadPastEnd);
        // The first block was complete and held shading 2 and a low bound of -0.5. The record
        // still shows its defaults, so curves are taken over only once everything has been read.
        QCOMPARE(untouched.curves[0].shading, 1);
        QCOMPARE(untouched.curves[0].lowBound, -1.0);
        // Without the plane record after the blocks nothing is taken either.
        const QByteArray noPlane = legacyBase() + le16(3) + curves;
        const ZrReadResult planeless
            = readBytes(noPlane, 4, [&](QDataStream &s) { return untouched.readV4(s); });
        QVERIFY(!planeless.ok);
        QCOMPARE(untouched.curves[0].lowBound, -1.0);
    }

    void readsFormatThree_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("shaded");
        QTest::addColumn<int>("shading");
        QTest::newRow("v1 outside") << 1 << true << true << 2;
        // With shading off the result is 0 even though the outside flag is set. That flag only
        // chooses between 2 and 1 when shading is on.
        QTest::newRow("v1 not shaded") << 1 << true << false << 0;
        QTest::newRow("v2 between") << 2 << false << true << 1;
    }

    void readsFormatThree()
    {
        QFETCH(int, version);
        QFETCH(bool, outside);
        QFETCH(bool, shaded);
        QFETCH(int, shading);
        QByteArray bytes = legacyBase() + le16(qint16(version)) + char(outside) + char(1) + char(0)
            + char(shaded) + le32(7) + char(9);
        if (version == 2) {
            bytes += QByteArray("\x01\x00\x00\x01", 4);
            // Of the eight texts the first is the x axis maximum and the last the y axis minor
            // step. Checking these two catches a text skipped or read twice in between.
            for (const char *text : {"3", "-3", "0.6", "0", "1", "0.5", "0.1", "0.05"})
                bytes += legacyString(text);
            bytes += leDouble(-0.25) + leDouble(0.75);
            // The font block is 52 bytes: the name at 12, a colour's red byte at 44 and the size
            // at 48 in forty-sevenths of a point. Each replace swaps equal lengths, so the offsets
            // stay put, and the zeros after the name end it.
            QByteArray font(52, '\0');
            font.replace(12, 5, "Arial");
            font.replace(48, 4, le32(10 * 47));
            font[44] = char(200);
            bytes += font;
        }
        ZrEditDataNorm record;
        record.planeOptions.setDefaults(ZrOptionPlane5::PlaneNormalCurve, QStringLiteral("Plane"));
        // The grid is switched on beforehand so that finding it off after a version 1 read proves
        // the reader cleared it.
        record.planeOptions.grid.showGrid = true;
        QVERIFY(readsUpToMarker(record, bytes, 3));
        const ZrOptionPlane5 &p = record.planeOptions;
        QCOMPARE(record.curves[0].shading, shading);
        // A version 1 block stops after its flags. It has no texts, bounds or font to compare, so
        // its checks end here.
        if (version == 1) {
            QVERIFY(p.xAxis.showAxis);
            QVERIFY(!p.yAxis.showAxis);
            QVERIFY(!p.grid.showGrid);
            QVERIFY(!p.xAxis.showTicks && !p.yAxis.showScale);
            QCOMPARE(record.curves[0].brush.style(), Qt::NoBrush);
            return;
        }
        // The second pair of axis flags wins.
        QVERIFY(!p.xAxis.showAxis);
        QVERIFY(p.yAxis.showAxis);
        QVERIFY(p.xAxis.showScale);
        QCOMPARE(p.xAxis.max, QStringLiteral("3"));
        QCOMPARE(p.yAxis.minor, QStringLiteral("0.05"));
        QCOMPARE(record.curves[0].lowBound, -0.25);
        QCOMPARE(record.curves[0].highBound, 0.75);
        QCOMPARE(record.curves[0].brush.style(), Qt::SolidPattern);
        QCOMPARE(p.yAxis.scaleFont.family(), QStringLiteral("Arial"));
        QCOMPARE(p.xAxis.notateEndColor.red(), 200);
    }

    void damagedVersionsAndAssignment()
    {
        // The stream ends right after the version, yet the expected status is corrupt data, not a
        // read past the end. The version must therefore be refused before a further field is read.
        for (qint16 version : {qint16(0), qint16(-3)}) {
            const QByteArray bytes = QByteArray::fromHex(
                baseHex<ZrEditDataNorm>() + writtenHex([&](QDataStream &s) { s << version; }));
            ZrEditDataNorm record;
            const ZrReadResult result
                = readBytes(bytes, 5, [&](QDataStream &s) { return record.readV5(s); });
            QVERIFY(!result.ok);
            QCOMPARE(result.status, QDataStream::ReadCorruptData);
        }
        ZrEditDataNorm from;
        from.locked = true;
        from.version = 2;
        from.curves[2].mean = 7;
        from.curves[2].pen.pen.setColor(Qt::green);
        from.planeOptions.xAxis.max = QStringLiteral("9");
        ZrEditDataNorm to;
        to.assignFrom(from);
        // The lock and the version belong to the receiving record and stay as they were: unlocked
        // and 5, though the source was locked and at 2. The contents are copied.
        QVERIFY(!to.locked);
        QCOMPARE(to.version, qint16(5));
        QCOMPARE(to.curves[2].mean, 7.0);
        QCOMPARE(to.curves[2].pen.pen.color(), QColor(Qt::green));
        QCOMPARE(to.planeOptions.xAxis.max, QStringLiteral("9"));
    }

    void newFigurePaintsTheStandardCurve()
    {
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        QCOMPARE(figure->familyName, QStringLiteral("NormDist"));
        QVERIFY(figure->hasOwnGrid());
        QVERIFY(!figure->isGroup);
        QCOMPARE(figure->auxPointCount, 2);
        const QVector<ZrPaintRecord> records = painted(*figure);
        // The automatic ranges replace the preset texts (y up to 0.5).
        const ZrOptionPlane5 &options = figure->normData()->planeOptions;
        QCOMPARE(options.xAxis.min, QStringLiteral("-4"));
        QCOMPARE(options.xAxis.max, QStringLiteral("4"));
        QCOMPARE(options.yAxis.min, QStringLiteral("0"));
        QCOMPARE(options.yAxis.max, QStringLiteral("0.4"));
        // The plane may run past the range in the texts but must not cut it short, so this checks
        // limits instead of equality.
        QVERIFY(figure->plane.xAxis->rangeMin <= -4 && figure->plane.xAxis->rangeMax >= 4);
        const QVector<ZrPaintRecord> polygons = ofKind(records, ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), 1);
        const QPair<double, double> span = spanOf(*figure, polygons[0].points);
        QVERIFY(near(span.first, -1) && near(span.second, 1));
        QVERIFY(polygons[0].points.size() <= 105);
        QCOMPARE(ofKind(records, ZrPaintRecord::Polyline).size(), 1);
        // The area within one deviation is 0.8413 - 0.1587, which gives 0.6827 to four places.
        QCOMPARE(figure->labelText(), QStringLiteral("P(-1<z<1) = 0.6827"));
        // The handles lie on the bounds, at corner B's height.
        for (int i : {4, 5}) {
            const ZrVector handle = figure->points.at(i)->position;
            QCOMPARE(handle.y, 0.0);
            QVERIFY(near(
                figure->plane.pixelToValue(QPointF(handle.x, 0), false).x, i == 4 ? -1 : 1, 0.01));
            // The handles are points 4 and 5, after the four corners, but they have no page point
            // of their own.
            QVERIFY(GADMath::isMissing(figure->pagePoint(i)));
        }
        // Page point 0 is the frame's corner at (0, height), which is entry 3 of the points. The
        // two numberings must not be mixed.
        QCOMPARE(figure->pagePoint(0), ZrVector(0, 1000));
    }

    void labelsAndShading_data()
    {
        QTest::addColumn<int>("shading");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("polygons");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("deviation");
        QTest::newRow("outside") << 2 << -1.0 << 1.0 << 2 << "P(z<-1) = 0.1587\nP(z>1) = 0.1587"
                                 << 0.0 << 1.0;
        // The area up to 1.5 is 0.9332 and up to -0.5 is 0.3085, and their difference is 0.6247.
        QTest::newRow("between -0.5 and 1.5")
            << 1 << -0.5 << 1.5 << 1 << "P(-0.5<z<1.5) = 0.6247" << 0.0 << 1.0;
        QTest::newRow("outside -0.5 and 1.5")
            << 2 << -0.5 << 1.5 << 2 << "P(z<-0.5) = 0.3085\nP(z>1.5) = 0.0668" << 0.0 << 1.0;
        // Without shading the label still gives the two tails, the same text as for outside, while
        // no polygon is painted.
        QTest::newRow("no shading")
            << 0 << -1.0 << 1.0 << 0 << "P(z<-1) = 0.1587\nP(z>1) = 0.1587" << 0.0 << 1.0;
        // The probability is the shaded area's: the bounds are standardised
        // by the curve's mean and deviation.
        QTest::newRow("mean 50, deviation 10, between")
            << 1 << 30.0 << 60.0 << 1 << "P(30<z<60) = 0.8186" << 50.0 << 10.0;
        // Standardised, 30 becomes (30 - 50) / 10 = -2 and 60 becomes 1. The tails are 0.0228
        // below and 0.1587 above.
        QTest::newRow("mean 50, deviation 10, outside")
            << 2 << 30.0 << 60.0 << 2 << "P(z<30) = 0.0228\nP(z>60) = 0.1587" << 50.0 << 10.0;
        // The bounds standardise to (-3.5 + 3) / 0.5 = -1 and (-2 + 3) / 0.5 = 2, so the area is
        // 0.9772 - 0.1587 = 0.8186.
        QTest::newRow("mean -3, deviation 0.5")
            << 1 << -3.5 << -2.0 << 1 << "P(-3.5<z<-2) = 0.8186" << -3.0 << 0.5;
        // A deviation of 0 cannot be divided by, so the bounds are taken as scores directly and
        // the mean of 5 plays no part. The label survives, but no area is painted.
        QTest::newRow("deviation 0 reads standard scores")
            << 1 << -1.0 << 1.0 << 0 << "P(-1<z<1) = 0.6827" << 5.0 << 0.0;
    }

    void labelsAndShading()
    {
        QFETCH(int, shading);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, polygons);
        QFETCH(QString, label);
        QFETCH(double, mean);
        QFETCH(double, deviation);
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        ZrNormDistData &curve = figure->normData()->curves[0];
        curve.mean = mean;
        curve.standardDeviation = deviation;
        curve.shading = shading;
        curve.lowBound = low;
        curve.highBound = high;
        const QVector<ZrPaintRecord> shaded = ofKind(painted(*figure), ZrPaintRecord::Polygon);
        QCOMPARE(shaded.size(), polygons);
        // Each tail must end at its bound and run more than one unit outwards, which tells a real
        // tail from a sliver at the bound.
        if (polygons == 2) {
            QPair<double, double> left = spanOf(*figure, shaded[0].points);
            QPair<double, double> right = spanOf(*figure, shaded[1].points);
            QVERIFY(left.first < low - 1 && near(left.second, low));
            QVERIFY(near(right.first, high) && right.second > high + 1);
        }
        QCOMPARE(figure->labelText(), label);
    }

    void otherCurvesAndModes()
    {
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        ZrEditDataNorm *record = figure->normData();
        record->curves[0].mean = 10;
        record->curves[0].standardDeviation = 2;
        record->curves[0].lowBound = 8;
        record->curves[0].highBound = 12;
        QVector<ZrPaintRecord> polygons = ofKind(painted(*figure), ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), 1);
        QPair<double, double> span = spanOf(*figure, polygons[0].points);
        // The axis now covers 16 units instead of 8 on the same frame, so a pixel is worth twice
        // as much and the tolerance is wider.
        QVERIFY(near(span.first, 8, 0.05) && near(span.second, 12, 0.05));
        // Mean 10 and deviation 2 give 10 - 8 = 2 and 10 + 8 = 18.
        QCOMPARE(record->planeOptions.xAxis.min, QStringLiteral("2"));
        QCOMPARE(record->planeOptions.xAxis.max, QStringLiteral("18"));
        // The probability is the shaded area's: 8 and 12 are one deviation
        // either side of the mean.
        QCOMPARE(figure->variableValue(QStringLiteral("$BETWEEN")), QStringLiteral("0.6827"));

        // A second curve without a shape draws nothing; the first as before.
        record->curves[1].showCurve = true;
        record->curves[1].standardDeviation = 0;
        QVector<ZrPaintRecord> records = painted(*figure);
        QCOMPARE(ofKind(records, ZrPaintRecord::Polygon).size(), 1);
        QCOMPARE(ofKind(records, ZrPaintRecord::Polyline).size(), 1);
        QCOMPARE(record->planeOptions.xAxis.min, QStringLiteral("2"));

        for (ZrNormDistData &curve : record->curves)
            curve.showCurve = false;
        records = painted(*figure);
        QVERIFY(ofKind(records, ZrPaintRecord::Polygon).isEmpty());
        QVERIFY(ofKind(records, ZrPaintRecord::Polyline).isEmpty());
        // The axes are still drawn when there is no curve to show, even though the range texts
        // then hold the reversed 4 and -4.
        QVERIFY(!ofKind(records, ZrPaintRecord::Line).isEmpty());
        QCOMPARE(record->planeOptions.xAxis.min, QStringLiteral("4"));
        QCOMPARE(record->planeOptions.xAxis.max, QStringLiteral("-4"));

        figure->renderMode = 3;
        QVERIFY(painted(*figure).isEmpty());
    }

    void dragsTheBoundHandles()
    {
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        // The first paint lays the plane out, and toPixel below converts through whatever layout
        // the plane has when it is called.
        painted(*figure);
        const auto toPixel = [&](double v) { return figure->plane.valueToPixel(v, 0).x; };
        // Handle 4 past handle 5 stops there.
        figure->dragControlPoint(4, candidateAt(ZrVector(toPixel(3), 0)), ZrVector(), true, false);
        // The high bound is still 1, so the low handle asked to go to 3 is held at the other
        // handle's place and its bound becomes 1. The low bound cannot pass the high one.
        QCOMPARE(figure->points.at(4)->position.x, figure->points.at(5)->position.x);
        QCOMPARE(figure->normData()->curves[0].lowBound, 1.0);
        // A drag to 0.4567 sets 0.5.
        figure->dragControlPoint(
            4, candidateAt(ZrVector(toPixel(0.4567), 0)), ZrVector(), true, false);
        QCOMPARE(figure->normData()->curves[0].lowBound, 0.5);
        // Handle 5 stays inside the frame; it lies where its bound places it
        // at once, and painting leaves it there.
        figure->dragControlPoint(5, candidateAt(ZrVector(99999, 0)), ZrVector(), true, false);
        const double placed = figure->points.at(5)->position.x;
        QVERIFY(placed <= 2000.0);
        // boundHandleX() may have no answer. The stand-by value of -1 cannot equal a place inside
        // the frame, so an empty result fails the check.
        QCOMPARE(placed, figure->boundHandleX(5, 1.0).value_or(-1));
        const double high = figure->normData()->curves[0].highBound;
        // Painting must not feed the handle's place back into the bound, or the bound would drift
        // a little with each repaint.
        painted(*figure);
        QCOMPARE(figure->points.at(5)->position.x, placed);
        QCOMPARE(figure->normData()->curves[0].highBound, high);
        // The drag repeated from where the handle lies sets the same bound.
        figure->dragControlPoint(5, candidateAt(ZrVector(placed, 0)), ZrVector(), true, false);
        QCOMPARE(figure->normData()->curves[0].highBound, high);
        QVERIFY(
            near(figure->plane.pixelToValue(QPointF(figure->points.at(4)->position.x, 0), false).x,
                0.5, 0.01));
        // Bounds far outside the plane place nothing unbounded.
        figure->normData()->curves[0].lowBound = -1e300;
        figure->normData()->curves[0].highBound = 1e300;
        // Nothing is compared after this paint. The test is that drawing with such bounds comes to
        // an end.
        painted(*figure);
    }

    /// A handle dragged to the frame's edge, then the frame resized: the
    /// handle's place still gives its bound back, so that a drag replayed
    /// to it (an undo of the handle's next drag) restores the bound.
    void aHandleAtTheEdgeKeepsItsBoundWhenTheFrameChanges_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("width");
        // The targets of 99999 and -99999 lie far outside the 2000-wide frame, so the drag is
        // stopped at the edge. The last column is the width the frame is then given.
        QTest::newRow("high handle, frame widened") << ZrFigNorm::highHandle << 99999.0 << 6700.0;
        QTest::newRow("low handle, frame widened") << ZrFigNorm::lowHandle << -99999.0 << 6700.0;
        QTest::newRow("high handle, frame narrowed") << ZrFigNorm::highHandle << 99999.0 << 1200.0;
    }
    void aHandleAtTheEdgeKeepsItsBoundWhenTheFrameChanges()
    {
        QFETCH(int, handle);
        QFETCH(double, to);
        QFETCH(double, width);
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        // This refers to the figure's live record, so the bound read through it follows each drag.
        const ZrNormDistData &curve = figure->normData()->curves[0];
        const auto bound
            = [&] { return handle == ZrFigNorm::lowHandle ? curve.lowBound : curve.highBound; };
        figure->dragControlPoint(handle, candidateAt(ZrVector(to, 0)), ZrVector(), true, false);
        const double atEdge = bound();
        for (int corner : {1, 2})
            figure->points.editPoint(corner)->position.x = width;
        figure->points.updatePositions();
        figure->recompute();
        QCOMPARE(bound(), atEdge);
        // The place is read after the resize. It belongs to the same bound in the new layout, and
        // the replay below has to turn it back into exactly that bound.
        const double placed = figure->points.at(handle)->position.x;
        figure->dragControlPoint(handle, candidateAt(ZrVector(1000, 0)), ZrVector(), true, false);
        QVERIFY(bound() != atEdge);
        figure->dragControlPoint(
            handle, candidateAt(ZrVector(placed, 0)), ZrVector(), false, false);
        QCOMPARE(bound(), atEdge);
        QCOMPARE(figure->points.at(handle)->position.x, placed);
    }

    void stylesFollowTheFigure()
    {
        GADFactory registry;
        ZrFigNorm *figure = normal(registry);
        ZrEditDataNorm *record = figure->normData();
        record->curves[1].pen.pen.setColor(Qt::red);
        record->curves[2].brush.setColor(Qt::green);
        figure->setLineThickness(QStringLiteral("3pt"));
        figure->setLineColor(Qt::blue);
        figure->setFillColor(Qt::yellow);
        // Line and fill colours reach the first curve only, while the thickness goes to the second
        // curve too. The colours set above on curves 1 and 2 must survive.
        QCOMPARE(record->curves[0].pen.pen.color(), QColor(Qt::blue));
        QCOMPARE(record->curves[0].brush.color(), QColor(Qt::yellow));
        QCOMPARE(record->curves[1].pen.pen.color(), QColor(Qt::red));
        QCOMPARE(record->curves[2].brush.color(), QColor(Qt::green));
        QCOMPARE(record->curves[1].pen.widthPt, 3.0);
        // The brush turns solid even in the click-region pass, whose thin
        // pen the curves do not take.
        record->brush.setStyle(Qt::NoBrush);
        figure->renderMode = 3;
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
        QCOMPARE(record->brush.style(), Qt::SolidPattern);
        QCOMPARE(record->curves[0].pen.pen.color(), QColor(Qt::blue));
        QCOMPARE(record->curves[0].pen.widthPt, 3.0);
        // An empty fill chosen for the curves is solid at once: the paint
        // after it writes nothing.
        figure->setFillStyle(Qt::NoBrush);
        QCOMPARE(record->brush.style(), Qt::SolidPattern);
        QCOMPARE(record->curves[0].brush.style(), Qt::SolidPattern);
    }

    void flatFramesPaintAlike()
    {
        GADFactory registry;
        const auto picture = [](ZrFigNorm &f) {
            QImage image(1000, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(50, 150);
            f.paint(&painter, false, nullptr);
            return image;
        };
        // Both figures end on the same flat frame of 900 by 0, but one is made there and the other
        // first painted with all corners in one point. Equal pictures show that the degenerate
        // first paint left no trace.
        ZrFigNorm *fresh = normal(registry, 900, 0);
        const QImage first = picture(*fresh);
        ZrFigNorm *grown = normal(registry, 0, 0);
        picture(*grown);
        for (int i = 1; i < 4; ++i)
            grown->points.editPoint(i)->position = fresh->points.at(i)->position;
        grown->points.updatePositions();
        grown->recompute();
        QCOMPARE(picture(*grown), first);
        QCOMPARE(picture(*fresh), first);
    }

    /// A move of the frame lays the plane out once, in recompute: the
    /// repaint finds the layout in place and paints what a figure made at
    /// the new place paints. A repaint of nothing changed lays nothing out;
    /// an edit of the record lays out again.
    void aMoveLaysThePlaneOutOnce()
    {
        GADFactory registry;
        // At the resolution recompute lays out at.
        const auto picture = [](ZrFigNorm &f) {
            QImage image(1200, 600, QImage::Format_ARGB32_Premultiplied);
            // An inch is 0.0254 m, so dots per inch divided by that gives dots per metre; 96 would
            // give 3780. At another resolution the paint could not use the layout recompute made,
            // and the counts below would not hold.
            const int dotsPerMetre = qRound(deviceDpi / 0.0254);
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(50, 50);
            f.paint(&painter, false, nullptr);
            return image;
        };
        ZrFigNorm *figure = normal(registry);
        picture(*figure);
        for (int step = 0; step < 3; ++step) {
            // The count is taken before the move, so the difference covers the move and the paint
            // together. The second paint must add nothing to it.
            const int layouts = figure->layoutCount();
            QVERIFY(figure->translate(ZrVector(100, 50)));
            const QImage moved = picture(*figure);
            QCOMPARE(figure->layoutCount() - layouts, 1);
            QCOMPARE(picture(*figure), moved);
            QCOMPARE(figure->layoutCount() - layouts, 1);
        }
        // Three moves by (100, 50) add up to the single move by (300, 150) given to the fresh
        // figure, so both pictures must agree to the pixel.
        ZrFigNorm *fresh = normal(registry);
        fresh->translate(ZrVector(300, 150));
        QCOMPARE(picture(*figure), picture(*fresh));
        const int layouts = figure->layoutCount();
        figure->normData()->curves[0].mean = 0.5;
        figure->recompute();
        QCOMPARE(figure->layoutCount() - layouts, 1);
        QVERIFY(picture(*figure) != picture(*fresh));
    }

    void undoRoundTripAndTheDialogSeam()
    {
        GADFactory registry;
        ZrFigNorm *figure = normal(registry, 900, 700);
        ZrEditDataNorm *record = figure->normData();
        // The undo record is made before the edits. undo() brings back the state it was made from,
        // and redo() the edited state, which the test did not hand over separately.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        record->curves[0].mean = 3;
        record->curves[2].showCurve = true;
        edit->undo();
        QCOMPARE(record->curves[0].mean, 0.0);
        QVERIFY(!record->curves[2].showCurve);
        edit->redo();
        QCOMPARE(record->curves[0].mean, 3.0);

        // Written before its first paint, read back: the same picture.
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // The figures are read into a registry of their own, apart from the ones that were
        // written.
        GADFactory readRegistry;
        ZrFigureVector read;
        QVERIFY(
            readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, readRegistry); }).ok);
        auto *back = qobject_cast<ZrFigNorm *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->normData()->curves[0].mean, 3.0);
        QVERIFY(back->normData()->curves[2].showCurve);
        // Four corners and the two bound handles come back.
        QCOMPARE(back->points.count(), 6);
        // The same picture.
        const auto picture = [](ZrFigNorm &f) {
            QImage image(2100, 1100, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            f.paint(&painter, false, nullptr);
            return image;
        };
        const QImage first = picture(*figure);
        const QImage before = picture(*figure);
        QCOMPARE(before, first);
        QCOMPARE(picture(*back), before);
        // A paint at another frame first leaves nothing behind.
        ZrFigNorm *other = normal(registry, 10, 0);
        picture(*other);
        for (int i = 1; i < 4; ++i)
            other->points.editPoint(i)->position = figure->points.at(i)->position;
        other->points.updatePositions();
        other->recompute();
        // The frame alone does not make the figures equal; the style record with the curves has to
        // be copied as well.
        other->assignStyleRecord(other->style.get(), figure->style.get());
        QCOMPARE(picture(*other), before);
        vector.clear();
        read.clear();

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        // Without an opener the call returns 0 and beeps once. The beep count is compared with its
        // value just before, because the fake interaction is shared.
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
        RecordingOpener opener;
        ZrNormDistDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 1);
        QCOMPARE(opener.edited, figure);
        // The opener is a local object and has to be uninstalled before it goes out of scope.
        ZrNormDistDialogOpener::install(nullptr);
    }
};

// The test class is declared in a .cpp file, so its moc output is included below to supply the
// meta-object that Qt Test finds the slots through.
ZR_TEST_MAIN(TestZrFigNorm)
#include "tst_zrfignorm.moc"
