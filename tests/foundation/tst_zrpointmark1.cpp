/*
 * Checks ZrPointMark1::paint() by recording its painter calls and comparing their textual
 * description with expected strings. greenMark() supplies a mark whose pen style, pen width and
 * brush style must all be overridden by paint(), and paintedWith() runs one paint into a fresh
 * recording device. An empty string thus means that nothing was drawn, which is how the tests for
 * refused positions and sizes express their result.
 */
#include "ZrPaintDescription.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>

/// Point marks: what each style draws, with which pen and brush.
class TestZrPointMark1 : public QObject
{
    Q_OBJECT

    static ZrPointMark1 greenMark()
    {
        // Dashed, 3 pt and NoBrush all differ from what paint() should use, so a setting that
        // leaks through shows up in the recorded pen or brush.
        ZrPointMark1 mark;
        mark.pen.pen.setColor(Qt::red);
        mark.pen.pen.setStyle(Qt::DashLine);
        mark.pen.setWidthPt(3.0);
        // The brush's own style is ignored: the mark always fills solid.
        mark.brush = QBrush(Qt::green, Qt::NoBrush);
        return mark;
    }

    static QString paintedWith(const ZrPointMark1 &mark, ZrVector position, int style, double size)
    {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        mark.paint(&painter, position, style, size);
        // Ends painting before the records are read.
        painter.end();
        return describePaintRecords(device);
    }

private slots:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("drawn");
        // At (10, 10) with size 5: the unit is 1.
        const QString dot = "Ellipse 8,8 4x4 #00ff00";
        // Truncation makes the arms uneven: 4 long to the left and top, 3 to the right and bottom.
        // The cross is even, 3 each way.
        const QString plus = "Line 10,10 6,10; Line 10,10 10,6; Line 10,10 13,10; Line 10,10 10,13";
        const QString cross = "Line 10,10 7,7; Line 10,10 13,7; Line 10,10 13,13; Line 10,10 7,13";
        QTest::newRow("0 none") << 0 << "";
        QTest::newRow("1 plus, ends truncated") << 1 << plus;
        QTest::newRow("2 dot") << 2 << dot;
        QTest::newRow("3 circle") << 3 << "Ellipse 6,6 8x8 #00ff00";
        QTest::newRow("4 cross") << 4 << cross;
        QTest::newRow("5 square") << 5 << "Rect 8,8 4x4 #00ff00";
        QTest::newRow("6 diamond") << 6 << "Polygon 7,10 10,7 13,10 10,13 #00ff00";
        QTest::newRow("7 dot") << 7 << dot;
        // The combined style must draw the plus first, since the records are compared in order.
        QTest::newRow("8 plus and cross") << 8 << plus + "; " + cross;
        QTest::newRow("9 white circle") << 9 << "Ellipse 6,6 8x8 #ffffff";
        QTest::newRow("10 ring") << 10 << "Ellipse 6,6 8x8 transparent";
        QTest::newRow("11 unknown is a dot") << 11 << dot;
        QTest::newRow("12 unknown is a dot") << 12 << dot;
        QTest::newRow("-1 unknown is a dot") << -1 << dot;
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(QString, drawn);
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), style, 5), drawn);
    }

    void penIsSolidThinAndBrushSolid()
    {
        // Looks at the records themselves, because the described text of a line shows neither pen
        // nor brush.
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        const ZrPointMark1 mark = greenMark();
        mark.paint(&painter, ZrVector(10, 10), 4, 5);
        painter.end();
        for (const ZrPaintRecord &r : device.records()) {
            QCOMPARE(r.pen.color(), QColor(Qt::red));
            QCOMPARE(r.pen.style(), Qt::SolidLine);
            QCOMPARE(r.pen.widthF(), 1.0); // 0.75 pt at 96 dpi
            QCOMPARE(r.brush.style(), Qt::SolidPattern);
            QCOMPARE(r.brush.color(), QColor(Qt::green));
        }
        // The mark itself is not changed by painting.
        QCOMPARE(mark.pen.pen.style(), Qt::DashLine);
        QCOMPARE(mark.brush.style(), Qt::NoBrush);
    }

    void positionsOutsideTheRangeDrawNothing_data()
    {
        // Both limits are exclusive, so exactly 0 and exactly 50000 are refused too.
        QTest::addColumn<ZrVector>("position");
        QTest::newRow("x 0") << ZrVector(0, 10);
        QTest::newRow("y 0") << ZrVector(10, 0);
        QTest::newRow("x 50000") << ZrVector(50000, 10);
        QTest::newRow("y 50000") << ZrVector(10, 50000);
        QTest::newRow("negative") << ZrVector(-5, 10);
        // Comparisons with NaN are false. A check that rejects x <= 0 or x >= 50000 would let it
        // through, whereas one that demands 0 < x < 50000 stops it.
        QTest::newRow("not a number") << ZrVector(qQNaN(), 10);
    }

    void positionsOutsideTheRangeDrawNothing()
    {
        QFETCH(ZrVector, position);
        // Tried with a circle and a square, because the square does not go through the ellipse's
        // guard.
        QCOMPARE(paintedWith(greenMark(), position, 3, 5), QString());
        QCOMPARE(paintedWith(greenMark(), position, 5, 5), QString());
    }

    void smallSizesDrawNoDotButSquares()
    {
        // trunc(2 * 2 / 5) is 0: the guarded ellipse refuses a zero radius.
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), 2, 2), QString());
        // 2 * 2.5 / 5 is exactly 1, the smallest radius that still draws a dot. The square is not
        // truncated: at size 2 its half side is 0.8, giving 9.2 and 1.6.
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), 2, 2.5), "Ellipse 9,9 2x2 #00ff00");
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), 5, 2), "Rect 9.2,9.2 1.6x1.6 #00ff00");
    }

    void absurdSizesStayDefined()
    {
        // Radii beyond int are clamped, then refused by the guarded ellipse.
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), 3, 1e300), QString());
        QCOMPARE(paintedWith(greenMark(), ZrVector(10, 10), 3, qQNaN()), QString());
    }

    // Passes if the call returns without crashing; there is no output to compare.
    void nullPainterIsIgnored() { greenMark().paint(nullptr, ZrVector(10, 10), 3, 5); }

    void setPenWithSolidBrushMakesAnOpaqueFill()
    {
        ZrPointMark1 mark;
        QCOMPARE(mark.size, -1.0);
        ZrPen pen;
        // The alpha of 40 must survive in the pen but become 255 in the brush.
        pen.pen.setColor(QColor(10, 20, 30, 40));
        mark.setPenWithSolidBrush(pen);
        QCOMPARE(mark.pen.pen.color(), QColor(10, 20, 30, 40));
        QCOMPARE(mark.brush.style(), Qt::SolidPattern);
        QCOMPARE(mark.brush.color(), QColor(10, 20, 30, 255));
    }
};

ZR_TEST_MAIN(TestZrPointMark1)
#include "tst_zrpointmark1.moc"
