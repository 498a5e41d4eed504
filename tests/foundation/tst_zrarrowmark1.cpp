/*
 * Paints line-end marks on a recording device and compares the recorded primitives and the
 * returned rectangle with expected values. paintedWith() is the shared route: it paints the mark
 * from blueMark(), describes the records as text and keeps the raw records beside it. The style
 * table draws at the end of a horizontal line, while other tests turn the line, pass coincident,
 * missing or NaN points, or leave out the painter.
 */
#include "ZrArrowMark1.h"
#include "ZrNumeric.h"
#include "ZrPaintDescription.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>

#include <limits>

/// Line-end symbols: what each style draws where, the pen and brush, and
/// the rectangle returned.
class TestZrArrowMark1 : public QObject
{
    Q_OBJECT

    static ZrArrowMark1 blueMark()
    {
        // The dotted pen, flat cap and patterned brush differ from what penAndBrushAreSolid()
        // expects, so that test shows paint() replacing them while keeping the colours and the
        // width.
        ZrArrowMark1 mark;
        mark.pen.pen.setColor(Qt::red);
        mark.pen.pen.setStyle(Qt::DotLine);
        mark.pen.pen.setCapStyle(Qt::FlatCap);
        mark.pen.setWidthPt(3.0);
        mark.brush = QBrush(Qt::blue, Qt::Dense4Pattern);
        return mark;
    }

    // Keeps the raw records next to the text, for properties the text leaves out, such as pen
    // style, cap and width.
    struct Painted
    {
        QString drawn;
        QRect bounds;
        QVector<ZrPaintRecord> records;
    };

    static Painted paintedWith(ZrVector point, ZrVector from, int style, int size, bool advance)
    {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        Painted result;
        result.bounds = blueMark().paint(&painter, point, from, style, size, advance);
        // Painting is ended before the records are read. They are copied into the result because
        // the device is local to this function.
        painter.end();
        result.drawn = describePaintRecords(device);
        result.records = device.records();
        return result;
    }

private slots:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QString>("drawn");
        // The line comes from the left to P = (100, 100); size 10, so the
        // advance v is (5, 0). A head at x: wings at x - 10, 5 either side.
        auto open = [](int x) {
            // Both strokes pass through the tip: wing to tip, then tip to the other wing. For x =
            // 100 that is 90,105 to 100,100 to 90,95.
            return QString("Line %1,105 %2,100; Line %2,100 %1,95").arg(x - 10).arg(x);
        };
        auto filled = [](int x) {
            return QString("Polygon %1,105 %2,100 %1,95 #0000ff").arg(x - 10).arg(x);
        };
        // The fourth point pulls the back edge in to half the head's length, x - 5.
        auto notched = [](int x) {
            return QString("Polygon %1,105 %2,100 %1,95 %3,100 #0000ff")
                .arg(x - 10)
                .arg(x)
                .arg(x - 5);
        };
        auto bar = [](double x) { return QString("Line %1,105 %1,95").arg(x); };
        auto slash
            = [](double x) { return QString("Line %1,95 %2,105").arg(x - 2.5).arg(x + 2.5); };
        // A pie of radius 10 centred on the tip. The ray through a wing point, 10 back and 5
        // aside, meets that radius about 4.47 aside, so the box is near 8.95 high and not 10.
        const QString sector = "Path 90,95.52 10x8.95 #0000ff";
        QTest::newRow("0 none") << 0 << false << "";
        QTest::newRow("1 open head") << 1 << false << open(100);
        QTest::newRow("1 advanced") << 1 << true << open(105);
        QTest::newRow("2 filled head") << 2 << false << filled(100);
        QTest::newRow("3 notched head") << 3 << false << notched(100);
        QTest::newRow("4 sector head") << 4 << false << sector;
        QTest::newRow("5 bar") << 5 << false << bar(100);
        // A bar on its own stays at the line's end, whereas the bar of style 18 moves to 105
        // together with its head.
        QTest::newRow("5 bar ignores advance") << 5 << true << bar(100);
        // The size is the radius here, so the circle is 20 across.
        QTest::newRow("6 disc") << 6 << false << "Ellipse 90,90 20x20 #0000ff";
        QTest::newRow("7 white circle") << 7 << false << "Ellipse 90,90 20x20 #ffffff";
        QTest::newRow("8 open circle") << 8 << false << "Ellipse 90,90 20x20 none";
        // The text is in painting order, so the rear head, 5 behind the tip, has to be drawn
        // first.
        QTest::newRow("9 double open head") << 9 << false << open(95) + "; " + open(100);
        QTest::newRow("10 slash") << 10 << false << slash(100);
        QTest::newRow("11 two slashes") << 11 << false << slash(98) + "; " + slash(102);
        QTest::newRow("12 three slashes")
            << 12 << false << slash(96) + "; " + slash(100) + "; " + slash(104);
        QTest::newRow("13 double filled head") << 13 << false << filled(95) + "; " + filled(100);
        QTest::newRow("14 double notched head") << 14 << false << notched(95) + "; " + notched(100);
        // The first head points backwards, with its tip at 85 and its wings at 95. The second
        // points forwards with its tip at 110 and its wings at 100, which leaves a gap of 5 around
        // the line's end.
        QTest::newRow("15 open heads apart")
            << 15 << false << "Line 95,105 85,100; Line 85,100 95,95; " + open(110);
        QTest::newRow("16 filled heads apart")
            << 16 << false << "Polygon 95,105 85,100 95,95 #0000ff; " + filled(110);
        QTest::newRow("17 notched heads apart")
            << 17 << false << "Polygon 95,105 85,100 95,95 90,100 #0000ff; " + notched(110);
        QTest::newRow("18 head and bar") << 18 << false << open(100) + "; " + bar(100);
        QTest::newRow("18 advanced") << 18 << true << open(105) + "; " + bar(105);
        QTest::newRow("19 two bars") << 19 << false << bar(98.75) + "; " + bar(101.25);
        // The middle bar is drawn first, then the ones 2.5 to either side.
        QTest::newRow("20 three bars")
            << 20 << false << bar(100) + "; " + bar(97.5) + "; " + bar(102.5);
        // The heads are a full length apart: the tip of the rear one, at 90, touches the back edge
        // of the front one.
        QTest::newRow("21 filled heads") << 21 << false << filled(90) + "; " + filled(100);
        // Style numbers outside 1 to 21 draw nothing, but styles() still expects a rectangle for
        // them.
        QTest::newRow("22 none") << 22 << false << "";
        QTest::newRow("-1 none") << -1 << true << "";
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(bool, advance);
        QFETCH(QString, drawn);
        const Painted painted
            = paintedWith(ZrVector(100, 100), ZrVector(0, 100), style, 10, advance);
        QCOMPARE(painted.drawn, drawn);
        // The rectangle depends on the tip and the size, not on what is drawn. It shifts with
        // advance even for style 5, whose bar stays at 100.
        const QPoint t = advance ? QPoint(105, 100) : QPoint(100, 100);
        QCOMPARE(painted.bounds.topLeft(), t - QPoint(10, 10));
        // QRect corners are inclusive, so 90 to 110 makes a rectangle 21 pixels wide.
        QCOMPARE(painted.bounds.bottomRight(), t + QPoint(10, 10));
    }

    // 11 / 2 is 5 in whole pixels, so the tip lands on 105. The rectangle still uses the full
    // size: 105 - 11 = 94 and 100 - 11 = 89.
    void advanceHalvesTheSizeInWholePixels()
    {
        // Size 11 still moves the tip by 5.
        const Painted painted = paintedWith(ZrVector(100, 100), ZrVector(0, 100), 1, 11, true);
        QCOMPARE(painted.records.size(), 2);
        QCOMPARE(painted.records.at(0).points.at(1), QPointF(105, 100));
        QCOMPARE(painted.bounds.topLeft(), QPoint(94, 89));
    }

    void followsTheLineDirection()
    {
        // A line coming up the screen: the head opens downwards from the tip.
        const Painted painted = paintedWith(ZrVector(50, 50), ZrVector(50, 150), 2, 10, false);
        // The wings lie 10 back along the line, at y = 60, and 5 to either side of x = 50.
        QCOMPARE(painted.drawn, QString("Polygon 55,60 50,50 45,60 #0000ff"));
        // The sector opens downwards too: centred on the tip, below it.
        const QRectF pie = paintedWith(ZrVector(50, 50), ZrVector(50, 150), 4, 10, false)
                               .records.at(0)
                               .path.boundingRect();
        QCOMPARE(pie.top(), 50.0);
        QVERIFY(qAbs(pie.bottom() - 60.0) < 0.01);
        // Twice 10 x sin(atan(0.5)) is 8.94, the same opening as in the style table, now measured
        // across.
        QVERIFY(qAbs(pie.width() - 8.94) < 0.02);
    }

    void coincidentPointsCollapse()
    {
        // With no direction the head's three points meet at P; the sector
        // has no direction to open in and is left out.
        QCOMPARE(paintedWith(ZrVector(40, 40), ZrVector(40, 40), 1, 10, true).drawn,
            QString("Line 40,40 40,40; Line 40,40 40,40"));
        // No direction also means no advance, so the tip of the open head above stays at 40
        // although advance is set.
        QCOMPARE(paintedWith(ZrVector(40, 40), ZrVector(40, 40), 4, 10, true).drawn, QString());
    }

    void penAndBrushAreSolid()
    {
        // Style 13 paints two filled heads, so the loop covers more than one record.
        const Painted painted = paintedWith(ZrVector(100, 100), ZrVector(0, 100), 13, 10, false);
        QVERIFY(!painted.records.isEmpty());
        for (const ZrPaintRecord &r : painted.records) {
            QCOMPARE(r.pen.color(), QColor(Qt::red));
            QCOMPARE(r.pen.style(), Qt::SolidLine);
            QCOMPARE(r.pen.capStyle(), Qt::RoundCap);
            QCOMPARE(r.pen.widthF(), 4.0); // 3 pt at 96 dpi, unchanged
            QCOMPARE(r.brush.style(), Qt::SolidPattern);
        }
    }

    // The rectangle is worked out without a painter, advance included: the tip moves to 105, and
    // 10 to either side gives 95 to 115.
    void nullPainterStillReturnsTheRectangle()
    {
        const QRect bounds
            = blueMark().paint(nullptr, ZrVector(100, 100), ZrVector(0, 100), 1, 10, true);
        QCOMPARE(bounds.topLeft(), QPoint(95, 90));
        QCOMPARE(bounds.bottomRight(), QPoint(115, 110));
    }

    void missingPointsStayDefined()
    {
        // The missing-point sentinel lies beyond int: the rectangle is
        // clamped instead of overflowing, and painting does not fail.
        const ZrVector missing(zrMissingValue, zrMissingValue);
        const Painted painted = paintedWith(missing, ZrVector(0, 0), 4, 10, true);
        QCOMPARE(painted.bounds.right(), std::numeric_limits<int>::max());
        // A NaN edge becomes 0 after the size is taken off; turning the coordinate into 0 first
        // would have given -10.
        QCOMPARE(paintedWith(ZrVector(qQNaN(), 5), ZrVector(0, 0), 1, 10, false).bounds.left(), 0);
    }

    // The second argument becomes the colour's alpha, replacing the opaque default of the colour
    // passed in.
    void setFillColorMakesASolidBrush()
    {
        ZrArrowMark1 mark;
        mark.setFillColor(QColor(10, 20, 30), 128);
        QCOMPARE(mark.brush.style(), Qt::SolidPattern);
        QCOMPARE(mark.brush.color(), QColor(10, 20, 30, 128));
        ZrPen pen;
        pen.setWidthPt(2.0);
        mark.setPen(pen);
        QCOMPARE(mark.pen.widthPt, 2.0);
    }
};

ZR_TEST_MAIN(TestZrArrowMark1)
#include "tst_zrarrowmark1.moc"
