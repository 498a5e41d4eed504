/*
 * Checks the background grid from its stored size to the lines that reach a painter. Sizes are
 * hundredths of a millimetre, so 500 is 5 mm, and are shown as text in the program's measurement
 * unit. buildLines fills a cache that is rebuilt when the grid is dirty or the zoom changes, and
 * draw hands the painter the part of those lines that is in view. Further tests cover snapping,
 * the binary block in a stream and the defaults from the settings. The unit is kept by ZrLength,
 * so it is reloaded after each change to the settings.
 */
#include "ZrGrid.h"
#include "ZrLength.h"

#include "ZrDrawingTestState.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {
// Goes through setSize so that the limit, the size text and the dirty flag follow; a size below
// 200 would be raised.
ZrGrid gridOf(int type, int size)
{
    ZrGrid grid;
    grid.type = type;
    grid.setSize(size);
    return grid;
}

// Whether the segment meets the closed rectangle: an end inside, or a
// crossing of a side.
bool meetsRect(const QLineF &line, const QRectF &r)
{
    // Covers segments that end inside or on the edge; the loop below finds those that pass through
    // with both ends outside.
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    const QLineF sides[4]
        = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    // A segment lying along one side is parallel to it and has no intersection there, but it still
    // meets the two adjoining sides.
    for (const QLineF &side : sides)
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Writing the setting alone has no effect on lengths, because ZrLength holds the unit until it is
// told to reload it.
void setMeasurementUnit(int unit)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Measurement/Length"), unit);
    ZrLength::reloadMeasurementUnit();
}
} // namespace

/// The background grid: snapping, size parsing, cached lines, the grid
/// block and the defaults of new pages.
class TestZrGrid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        // Must follow the clearing of the settings, otherwise the unit chosen by the previous test
        // would stay in force.
        ZrLength::reloadMeasurementUnit();
    }

    void snapsToTheNearestGridPoint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPointF>("expected");
        // With a spacing of 500, 740 is 1.48 spacings and rounds to 1, while 260 is 0.52 and also
        // rounds to 1, giving (500, 500).
        QTest::newRow("square") << 0 << true << QPoint(740, 260) << QPointF(500, 500);
        QTest::newRow("square below halves") << 0 << true << QPoint(749, 249) << QPointF(500, 0);
        // Halves round towards positive infinity: -750 is -1.5 spacings and becomes -1, and -1250
        // is -2.5 and becomes -2.
        QTest::newRow("square negative halves go up")
            << 0 << true << QPoint(-750, -1250) << QPointF(-500, -1000);
        // Isometric rows lie 250 apart. 260 is nearest to row 1, and odd rows are shifted by half
        // of 866.025, so x snaps to 433. Even rows start at 0, which is why 860 goes to 866 below.
        QTest::newRow("iso odd row") << 1 << true << QPoint(440, 260) << QPointF(433, 250);
        QTest::newRow("iso even row") << 1 << true << QPoint(860, 510) << QPointF(866, 500);
        // 760 is nearest to row 3, an odd one. Its second point lies at 433.01 + 866.03 = 1299.04,
        // and the result is rounded to a whole unit.
        QTest::newRow("iso odd row x rounded")
            << 1 << true << QPoint(1300, 760) << QPointF(1299, 750);
        QTest::newRow("iso negative") << 1 << true << QPoint(-440, -260) << QPointF(-433, -250);
        QTest::newRow("snap off") << 1 << false << QPoint(123, 457) << QPointF(123, 457);
        // An unknown type leaves the position unchanged, just as switching snapping off does.
        QTest::newRow("other type") << 2 << true << QPoint(123, 457) << QPointF(123, 457);
        QTest::newRow("negative type") << -1 << true << QPoint(-7, 9) << QPointF(-7, 9);
    }

    void snapsToTheNearestGridPoint()
    {
        QFETCH(int, type);
        QFETCH(bool, snap);
        QFETCH(QPoint, position);
        QFETCH(QPointF, expected);
        ZrGrid grid = gridOf(type, 500);
        grid.snap = snap;
        const ZrVector snapped = grid.snapToGrid(position);
        QCOMPARE(snapped.x, expected.x());
        QCOMPARE(snapped.y, expected.y());
    }

    void isometricSpacings()
    {
        const ZrGrid grid;
        // A newly constructed grid is isometric with a size of 500, unlike the square one that
        // readDefaults gives.
        QCOMPARE(grid.type, int(ZrGrid::Isometric));
        QCOMPARE(grid.halfSize, 250.0);
        // QCOMPARE allows doubles to differ only from about the twelfth digit. The spacing is
        // therefore pinned to these exact decimals, and 500 times a full-precision root of 3 would
        // not pass.
        QCOMPARE(grid.isoPair, 866.025403);
    }

    void parsesTheSizeText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("sizeText");
        // The grid starts at 700 ("7mm"); unreadable or oversized texts keep it.
        QTest::newRow("1mm clamps") << 1 << "1mm" << 200 << "2mm";
        QTest::newRow("5mm") << 1 << "5mm" << 500 << "5mm";
        QTest::newRow("no unit is mm") << 1 << "12" << 1200 << "12mm";
        // A suffix overrides the current unit when reading, but the text is still shown in the
        // current unit, so "2cm" becomes "20mm".
        QTest::newRow("cm suffix") << 1 << "2cm" << 2000 << "20mm";
        QTest::newRow("cm unit") << 2 << "0.5" << 500 << "0.5cm";
        QTest::newRow("negative clamps") << 1 << "-4mm" << 200 << "2mm";
        QTest::newRow("unreadable") << 1 << "abc" << 700 << "7mm";
        QTest::newRow("space before unit") << 1 << "5 mm" << 700 << "7mm";
        // 30000000 mm would be 3000000000 units, more than the 2147483647 that a 32-bit int can
        // hold.
        QTest::newRow("beyond 32 bits") << 1 << "30000000mm" << 700 << "7mm";
    }

    void parsesTheSizeText()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, sizeText);
        setMeasurementUnit(unit);
        ZrGrid grid;
        // The starting size is set in millimetres so that its text is "7mm" whatever unit the row
        // uses; the row's unit is restored before parsing.
        setMeasurementUnit(1);
        grid.setSize(700);
        setMeasurementUnit(unit);
        // Cleared so that the last check shows setSizeText setting it again, which it does even
        // for texts it rejects.
        grid.dirty = false;
        grid.setSizeText(text);
        QCOMPARE(grid.size, size);
        QCOMPARE(grid.sizeText, sizeText);
        QVERIFY(grid.dirty);
    }

    void setSizeClamps()
    {
        ZrGrid grid;
        grid.dirty = false;
        grid.setSize(150);
        QCOMPARE(grid.size, 200);
        // A fresh settings store gives the grid the unit every other length
        // shows.
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Centimetre));
        QCOMPARE(grid.sizeText, QStringLiteral("0.2cm"));
        QVERIFY(grid.dirty);
        // One unit above the minimum is kept as it is; sizes are not rounded to steps.
        grid.setSize(201);
        QCOMPARE(grid.size, 201);
    }

    void buildsLinesForZoomAndResolution_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("segments");
        // 30000 / (2.54 * 500 / 96) is 2267.7, so 2267 + 1 = 2268 lines run each way and 4536 in
        // total. Twice the resolution gives 4536 each way.
        QTest::newRow("square 96") << 0 << 1.0 << 96 << 4536;
        QTest::newRow("square zoom 2") << 0 << 2.0 << 96 << 4536;
        QTest::newRow("square 192") << 0 << 1.0 << 192 << 9072;
        QTest::newRow("square 72") << 0 << 1.0 << 72 << 3402;
        // Unlike the square counts, these grow with the zoom: 5910, 7285 and 10035 at 0.5, 1 and
        // 2, which is 2750 more for each whole step of zoom.
        QTest::newRow("iso 96") << 1 << 1.0 << 96 << 7285;
        QTest::newRow("iso zoom 2") << 1 << 2.0 << 96 << 10035;
        QTest::newRow("iso zoom half") << 1 << 0.5 << 96 << 5910;
        QTest::newRow("iso 192") << 1 << 1.0 << 192 << 10446;
        QTest::newRow("other type") << 3 << 1.0 << 96 << 0;
    }

    // The whole grid: every line of the square of 30000 units at the zoom.
    void buildsLinesForZoomAndResolution()
    {
        QFETCH(int, type);
        QFETCH(double, zoom);
        QFETCH(int, dpi);
        QFETCH(int, segments);
        ZrGrid grid = gridOf(type, 500);
        grid.buildLines(dpi, zoom);
        // The cache is a flat list of points in which each segment takes two neighbours, its start
        // and its end.
        QCOMPARE(grid.lines.size(), 2 * segments);
        if (segments == 0)
            return;
        // Vertical lines run the height of the square of 30000 units at this zoom.
        QCOMPARE(grid.lines.at(1).y(), 30000 * zoom);
        if (type == 0) {
            // The last vertical line: 2267 spacings of 500 units at 96 dpi.
            const double last = dpi == 96 ? 2267 * 500 * 96 / 2540.0 : -1;
            // Vertical lines fill the first half of the list. With 4536 segments the index is 2 *
            // 2268 - 2 = 4534, the start of the last vertical. At other resolutions the value is
            // -1 and nothing is compared.
            if (last > 0)
                QCOMPARE(grid.lines.at(2 * (segments / 2) - 2).x(), last);
        }
    }

    void drawsTheLinesThatCrossTheView_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QPointF>("scrolled"); ///< painter translation, device pixels
        QTest::addColumn<QRect>("clip"); ///< device pixels; empty: none
        for (int type : {0, 1}) {
            const QString kind = type == 0 ? QStringLiteral("square") : QStringLiteral("iso");
            for (double zoom : {0.25, 0.5, 1.0, 2.0, 4.0, 16.0}) {
                QTest::addRow("%s zoom %g", qPrintable(kind), zoom)
                    << type << zoom << 96 << QPointF() << QRect();
            }
            QTest::addRow("%s 192", qPrintable(kind)) << type << 1.0 << 192 << QPointF() << QRect();
            QTest::addRow("%s scrolled", qPrintable(kind))
                << type << 4.0 << 96 << QPointF(-2500, -1700) << QRect();
            QTest::addRow("%s clipped", qPrintable(kind))
                << type << 2.0 << 96 << QPointF(-300, -200) << QRect(100, 150, 300, 120);
            // The translation is far larger than the grid, so no line is in view and nothing may
            // be drawn.
            QTest::addRow("%s beyond the grid", qPrintable(kind))
                << type << 1.0 << 96 << QPointF(-5e6, 0) << QRect();
        }
    }

    // Drawing hands the painter exactly the lines of the whole grid whose
    // segments meet the device (and clip) within a pixel, as they are.
    void drawsTheLinesThatCrossTheView()
    {
        QFETCH(int, type);
        QFETCH(double, zoom);
        QFETCH(int, dpi);
        QFETCH(QPointF, scrolled);
        QFETCH(QRect, clip);
        ZrRecordingPaintDevice device(QSize(1000, 800), dpi);
        QPainter painter(&device);
        QTransform transform;
        transform.translate(scrolled.x(), scrolled.y());
        // Points are scaled first and then moved, so the scroll offset counts in device pixels at
        // any zoom.
        transform.scale(zoom, zoom);
        painter.setWorldTransform(transform);
        // Maps the device back to painter units: at zoom 4 and a scroll of (-2500, -1700) the view
        // runs from (625, 425) to (875, 625).
        QRectF shown = transform.inverted().mapRect(QRectF(0, 0, 1000, 800));
        if (!clip.isEmpty()) {
            // setClipRect takes painter units, so the clip is mapped back first. At zoom 2,
            // scrolled by (-300, -200), the clip from (100, 150) to (400, 270) becomes (200, 175)
            // to (350, 235).
            const QRectF clipped = transform.inverted().mapRect(QRectF(clip));
            painter.setClipRect(clipped);
            shown &= clipped;
        }
        ZrGrid grid = gridOf(type, 500);
        grid.draw(&painter, zoom);
        painter.end();

        // A separate grid supplies the uncut reference lines, so nothing that draw did to its own
        // cache can influence the expectation.
        ZrGrid whole = gridOf(type, 500);
        whole.buildLines(dpi, zoom);
        // One device pixel in painter units; at zoom 4 it is 0.25.
        const double pixel = 1.0 / zoom;
        const QRectF near = shown.adjusted(-pixel, -pixel, pixel, pixel);
        // Vertical and horizontal lines come cut to the view.
        QVector<QLineF> expected;
        for (int i = 0; i + 1 < whole.lines.size(); i += 2) {
            QLineF line(whole.lines.at(i), whole.lines.at(i + 1));
            if (!meetsRect(line, near))
                continue;
            // Slanted isometric lines match neither branch and are expected at full length.
            if (line.x1() == line.x2()) {
                line.setP1(QPointF(line.x1(), std::max(line.y1(), near.top())));
                line.setP2(QPointF(line.x2(), std::min(line.y2(), near.bottom())));
            } else if (line.y1() == line.y2()) {
                line.setP1(QPointF(std::max(line.x1(), near.left()), line.y1()));
                line.setP2(QPointF(std::min(line.x2(), near.right()), line.y2()));
            }
            expected << line;
        }
        QVector<QLineF> drawn;
        for (const ZrPaintRecord &record : device.recordsOf(ZrPaintRecord::Line))
            drawn << QLineF(record.points.at(0), record.points.at(1));
        QCOMPARE(drawn.size(), expected.size());
        // The comparison goes index by index, so draw must also keep the order in which buildLines
        // lists the lines.
        for (int i = 0; i < drawn.size(); ++i) {
            // A small tolerance is needed because the cut ends depend on a view rectangle computed
            // through an inverted transform.
            const bool same = QLineF(drawn.at(i).p1(), expected.at(i).p1()).length() < 1e-6
                && QLineF(drawn.at(i).p2(), expected.at(i).p2()).length() < 1e-6;
            QVERIFY2(same, qPrintable(QStringLiteral("line %1").arg(i)));
        }
        if (scrolled.x() < -1e6)
            QVERIFY(drawn.isEmpty());
        else
            QVERIFY(!drawn.isEmpty());
        if (!drawn.isEmpty()) {
            const ZrPaintRecord first = device.recordsOf(ZrPaintRecord::Line).first();
            QCOMPARE(first.pen.color(), QColor(0, 0, 255, 25));
            // The painter scales the pen as well, so a width of 1 / zoom comes out as one device
            // pixel.
            QCOMPARE(first.pen.widthF(), 1.0 / zoom);
        }
        // The resolution was never passed in; draw takes it from the paint device.
        QCOMPARE(grid.resolution, double(dpi));
    }

    void exposedRectIsTheWholeImage_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("zoom");
        for (double ratio : {1.0, 2.0})
            for (double zoom : {1.0, 3.0})
                QTest::addRow("ratio %g zoom %g", ratio, zoom) << ratio << zoom;
    }
    // An image counts its size in device pixels at any pixel ratio (the
    // window's widgets, in logical pixels, are the window tests' case).
    void exposedRectIsTheWholeImage()
    {
        QFETCH(double, ratio);
        QFETCH(double, zoom);
        // The image grows with the ratio, so its logical size stays 400 by 300. At ratio 2 and
        // zoom 3 the painter sees 133.3 by 100 units, with a margin of 1/6.
        QImage image(QSize(400, 300) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        const double pixel = 1.0 / (ratio * zoom);
        QCOMPARE(ZrGrid::exposedRect(&painter),
            QRectF(0, 0, 400 / zoom, 300 / zoom).adjusted(-pixel, -pixel, pixel, pixel));
    }

    void drawRestoresAntialiasingAndSkipsHiddenLines()
    {
        ZrGrid grid = gridOf(0, 500);
        grid.visible = false;
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing, false);
        grid.draw(&painter, 1.0);
        // The hint was off before the call and is on afterwards, even though the hidden grid drew
        // nothing.
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
        painter.end();
        QVERIFY(device.records().isEmpty());
        QVERIFY(grid.dirty); // hidden grids build nothing
    }

    void rebuildsOnlyWhenDirtyOrZoomed()
    {
        ZrGrid grid = gridOf(0, 500);
        grid.buildLines(96, 1.0);
        QVERIFY(!grid.dirty);
        const int first = grid.lines.size();
        grid.size = 1000; // without dirty the cache stays
        grid.buildLines(96, 1.0);
        QCOMPARE(grid.lines.size(), first);
        grid.setSize(1000);
        grid.buildLines(96, 1.0);
        // 30000 / (2.54 * 1000 / 96) is 1133.9, so there are 1134 lines each way; two directions
        // with two points per line give 4536 points.
        QCOMPARE(grid.lines.size(), 4 * (int(30000 / (2.54 * 1000 / 96)) + 1));
        grid.size = 50;
        grid.buildLines(96, 2.0); // a new zoom rebuilds and applies the floor
        // The floor in buildLines is 100, lower than the 200 of setSize, and it catches sizes
        // assigned straight to the field.
        QCOMPARE(grid.size, 100);
        QCOMPARE(grid.lastZoom, 2.0);
    }

    void writesTheGridBlock()
    {
        ZrGrid grid;
        grid.type = 0;
        grid.size = 650;
        grid.snap = false;
        grid.visible = true;
        grid.spareFlag = false;
        // The text does not match the size of 650 on purpose: the block must carry both fields as
        // they are.
        grid.sizeText = QStringLiteral("5mm");
        const QByteArray hex = writtenHex([&](QDataStream &s) { grid.write(s); });
        // Everything is big-endian: type, then size 0x28a = 650, three flag bytes with visible in
        // the middle, and the text as a byte length of 6 followed by three UTF-16 characters.
        QCOMPARE(hex,
            QByteArray("00000000"
                       "0000028a"
                       "00"
                       "01"
                       "00"
                       "00000006"
                       "0035006d006d"));
    }

    void readsTheGridBlock()
    {
        ZrGrid written;
        written.type = 0;
        written.size = 650;
        written.snap = false;
        written.visible = false;
        written.spareFlag = false;
        written.sizeText = QStringLiteral("6.50mm");
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { written.write(s); }));

        ZrGrid read;
        read.dirty = false;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.type, 0);
        QCOMPARE(read.size, 650);
        QVERIFY(!read.snap);
        QVERIFY(!read.visible);
        QVERIFY(!read.spareFlag);
        QCOMPARE(read.sizeText, QStringLiteral("6.50mm"));
        // Reading leaves the dirty flag as it was before the call.
        QVERIFY(!read.dirty);
        QCOMPARE(read.snapToGrid(QPoint(1000, 0)).x, 1000.0);
        read.snap = true;
        // 1000 is 1.54 spacings of 650 and rounds to 2, so 1300 shows that the size read is the
        // one used for snapping.
        QCOMPARE(read.snapToGrid(QPoint(1000, 0)).x, 1300.0);

        ZrGrid older;
        const ZrReadResult v4
            = readBytes(bytes, 4, [&](QDataStream &s) { return older.readV5(s); });
        // For stream version 4 the call returns false without consuming a byte, and the grid keeps
        // its defaults.
        QVERIFY(!v4.ok);
        QCOMPARE(v4.consumed, qint64(0));
        QCOMPARE(older.size, 500);
    }

    void damagedGridBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("damaged");
        // Completes a block with three set flags and the length 0xffffffff, which QDataStream uses
        // for a null string.
        const QByteArray flagsAndText = QByteArray::fromHex("010101ffffffff");
        QTest::newRow("size 0") << QByteArray::fromHex("0000000000000000") + flagsAndText << 100
                                << false;
        // 0xfffffc18 is -1000 as a signed 32-bit integer.
        QTest::newRow("negative size")
            << QByteArray::fromHex("00000000fffffc18") + flagsAndText << 100 << false;
        QTest::newRow("size 99") << QByteArray::fromHex("0000000000000063") + flagsAndText << 100
                                 << false;
        QTest::newRow("size 100") << QByteArray::fromHex("0000000000000064") + flagsAndText << 100
                                  << false;
        // The block stops after the first flag. Its size of 1000 is not taken over and the grid
        // keeps 500.
        QTest::newRow("truncated") << QByteArray::fromHex("00000000000003e801") << 500 << true;
    }

    void damagedGridBlocks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        QFETCH(bool, damaged);
        ZrGrid grid;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return grid.readV5(s); });
        QVERIFY(result.ok);
        // The return value stays true for a truncated block; the damage shows only in the stream's
        // status.
        QCOMPARE(result.status != QDataStream::Ok, damaged);
        QCOMPARE(grid.size, size);
        // No spacing below the floor reaches snapping.
        grid.type = ZrGrid::Square;
        // With a spacing of 100, 140 and 70 both round to 100. The truncated block leaves 500,
        // where both round to 0.
        QCOMPARE(grid.snapToGrid(QPoint(140, 70)).x, damaged ? 0.0 : 100.0);
        QCOMPARE(grid.snapToGrid(QPoint(140, 70)).y, damaged ? 0.0 : 100.0);
    }

    void readsTheDefaultsOfNewPages()
    {
        ZrGrid grid;
        grid.readDefaults();
        QCOMPARE(grid.size, 500);
        // Shown in the program's measurement unit, centimetres by default.
        QCOMPARE(grid.sizeText, QStringLiteral("0.5cm"));
        QCOMPARE(grid.type, int(ZrGrid::Square));
        QVERIFY(grid.visible);
        QCOMPARE(grid.color, QColor(Qt::blue));
        QCOMPARE(grid.alpha, 50);
        QVERIFY(grid.dirty);

        {
            // The inner scope destroys this object before readDefaults runs, and its destructor
            // writes out the pending values.
            QSettings settings;
            settings.beginGroup(QStringLiteral("BackgroundGrid"));
            // The size is stored as a length text and is parsed, so "1cm" becomes 1000 units.
            settings.setValue(QStringLiteral("Size"), QStringLiteral("1cm"));
            settings.setValue(QStringLiteral("Isometric"), true);
            settings.setValue(QStringLiteral("ShowGrid"), false);
            settings.setValue(QStringLiteral("Color"), QColor(10, 20, 30));
            settings.setValue(QStringLiteral("Alpha"), 99);
        }
        ZrGrid stored;
        stored.readDefaults();
        QCOMPARE(stored.size, 1000);
        QCOMPARE(stored.type, int(ZrGrid::Isometric));
        QVERIFY(!stored.visible);
        QCOMPARE(stored.color, QColor(10, 20, 30));
        QCOMPARE(stored.alpha, 99);
    }
};

ZR_TEST_MAIN(TestZrGrid)
#include "tst_zrgrid.moc"
