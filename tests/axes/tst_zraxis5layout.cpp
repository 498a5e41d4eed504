/*
 * Checks where an axis puts its parts on the screen: the span left for values, the rectangles of
 * line, arrow, numbers and texts, and the thickness the axis asks for. Each test draws on a 96 dpi
 * image, measures the same texts in the same fonts, and works out the expected pixels from those
 * sizes, so no font metric is written into the tests. One call to layout computes the scale, fills
 * the axis's fields and, if given, the regions, and everything else is read after it. Further
 * tests feed in extreme sizes and make sure that measuring alone changes nothing.
 */
#include "ZrAxis5.h"
#include "ZrNumberText.h"
#include "ZrTestApp.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {
/// A painter on a 96 dpi image, as the plane's owners give one.
struct PaintTarget
{
    // The image is declared before the painter because members are destroyed in reverse order: the
    // painter must end before the image it paints on goes away.
    QImage image {600, 600, QImage::Format_ARGB32};
    QPainter painter;
    PaintTarget()
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        painter.begin(&image);
    }
};

ZrOptionAxes2 axisOptions(const QString &name, const QString &min, const QString &max)
{
    ZrOptionAxes2 options;
    // The name decides the default end notation: the tests expect "x" for Plane-x and "y" for
    // Plane-y. All three fonts are set here, since the expected sizes are measured with these same
    // fonts.
    options.setDefaults(name);
    options.min = min;
    options.max = max;
    options.notateMid = "time";
    options.scaleFont = QFont("DejaVu Serif", 12);
    options.notateEndFont = QFont("DejaVu Serif", 12);
    options.notateEndFont.setItalic(true);
    options.notateMidFont = QFont("DejaVu Serif", 12);
    return options;
}

QSize textSize(QPainter &painter, const QFont &font, const QString &text)
{
    // The painter's device is passed along because a point size becomes pixels through the
    // device's resolution. Screen metrics could give other sizes than the layout uses.
    return QFontMetrics(font, painter.device()).size(Qt::TextSingleLine, text);
}

/// The size of a scale number as the axis's scale engine measures it.
QSize numberSize(QPainter &painter, const QFont &font, const QString &text)
{
    ZrEquationEngine engine;
    ZrEOptions options(ProfileMinimal);
    options.Font = font;
    engine.setText(text, options);
    const ZrEBox box = engine.size(&painter, options);
    return QSize(box.width, box.height);
}
} // namespace

class TestZrAxis5Layout : public QObject
{
    Q_OBJECT

private slots:
    void horizontalAxis()
    {
        PaintTarget target;
        ZrAxis5 axis;
        ZrPlaneRegions regions;
        const ZrOptionAxes2 options = axisOptions("Plane-x", "-10", "10");
        const int thickness = axis.layout(
            ZrVector(20, 300), ZrVector(420, 300), &target.painter, &options, &regions);

        const QSize end = textSize(target.painter, options.notateEndFont, "x");
        const QSize mid = textSize(target.painter, options.notateMidFont, "time");
        QCOMPARE(axis.endNotationSize, end);
        QCOMPARE(axis.midNotationSize, mid);
        // The end notation's room (gap + width) is left at the far end.
        QCOMPARE(axis.valueStart, ZrVector(20, 300));
        QCOMPARE(axis.valueEnd, ZrVector(420 - 5 - end.width(), 300));
        // The scale's maximum, not the span widened to 12.5 for the arrows.
        const QSize label = numberSize(target.painter, options.scaleFont, "10");
        const QSize major = numberSize(target.painter, options.scaleFont, "5");
        QCOMPARE(axis.majorText, QString("5"));
        QCOMPARE(axis.scaleMax, 10.0);
        // Width and height are taken separately, so the box may combine the width of one text with
        // the height of the other.
        const QSize labels(
            std::max(label.width(), major.width()), std::max(label.height(), major.height()));
        QCOMPARE(axis.labelSize, labels);
        QCOMPARE(axis.maxLabelWidth, label.width());
        QCOMPARE(thickness, int(mid.height() + 5 + 1.3 * labels.height()));

        // The parts sit side by side from the far end: with a notation 8 pixels wide, the arrow
        // covers x = 392 to 412 and the notation 412 to 420. The line's region ends where the
        // arrow begins.
        const int arrowX = 420 - end.width() - 2 * 10;
        QCOMPARE(regions.parts[5], QRect(20, 295, arrowX - 20, 10));
        QCOMPARE(regions.parts[6], QRect(arrowX, 290, 20, 20));
        QCOMPARE(regions.parts[7], QRect(20, 305, arrowX - 20, labels.height() + 5));
        QCOMPARE(regions.parts[9],
            QRect(20 + int(420 - end.width() - 20.0), int(300 - 0.5 * end.height()), end.width(),
                end.height()));
        // The middle text is centred on the value span, not on the line. With the same 8 pixels
        // the span ends at 407, so the middle is int(213.5) = 213 and not 220. The conversions to
        // int must stay where they are, or the rectangles can be off by a pixel.
        const int middleX = int((axis.valueEnd.x - 20) * 0.5 + 20);
        QCOMPARE(regions.parts[8],
            QRect(int(middleX - 0.5 * mid.width()), labels.height() + 5 + 300, mid.width(),
                mid.height()));
        QCOMPARE(axis.midNotationOffset, labels.height() + 5);
        QCOMPARE(axis.midNotationRect, regions.parts[8]);
        // The vertical parts are not this axis's.
        QVERIFY(regions.parts[10].isNull() && regions.parts[14].isNull());
    }

    void verticalAxis()
    {
        PaintTarget target;
        ZrAxis5 axis;
        ZrPlaneRegions regions;
        ZrOptionAxes2 options = axisOptions("Plane-y", "0", "10");
        options.axisType = ZrOptionAxes2::AxisVertical;
        const int thickness
            = axis.layout(ZrVector(60, 400), ZrVector(60, 40), &target.painter, &options, &regions);
        QVERIFY(axis.options.vertical);
        const QSize end = textSize(target.painter, options.notateEndFont, "y");
        const QSize mid = textSize(target.painter, options.notateMidFont, "time");
        // On a vertical axis the room for the end notation is its height, not its width. The line
        // runs upwards from y = 400 to 40, so the room is added to the smaller y.
        QCOMPARE(axis.valueEnd, ZrVector(60, 40 + 5 + end.height()));
        const QSize label = numberSize(target.painter, options.scaleFont, "10");
        const QSize major = numberSize(target.painter, options.scaleFont, "2");
        const QSize labels(
            std::max(label.width(), major.width()), std::max(label.height(), major.height()));
        const int minWidth = numberSize(target.painter, options.scaleFont, "0").width();
        QCOMPARE(axis.minLabelWidth, minWidth);
        // Plain middle text is turned: its height lies across the axis.
        const int expected = std::max({labels.width(), minWidth, label.width()}) + 5 + mid.height();
        // The end notation is centred on the line, so half its width reaches to the side where the
        // numbers are. If that is more than numbers, gap and middle text need, it sets the
        // thickness.
        QCOMPARE(thickness, std::max(expected, end.width() / 2));

        // From the top come the notation, the arrow of 20 pixels and then the line: with a
        // notation 19 pixels high they start at y = 40, 59 and 79.
        const int arrowY = end.height() + 40 + 20;
        QCOMPARE(regions.parts[10], QRect(55, arrowY, 10, 400 - arrowY));
        QCOMPARE(regions.parts[11], QRect(50, arrowY - 20, 20, 20));
        QCOMPARE(regions.parts[12],
            QRect(60 - 10 - labels.width(), arrowY, labels.width() + 5, 400 - arrowY));
        QCOMPARE(regions.parts[14],
            QRect(60 - end.width() / 2, arrowY - 20 - end.height(), end.width(), end.height()));
        const int middleY = int((axis.valueEnd.y - 400) * 0.5 + 400);
        // Width and height of the text are exchanged because it is drawn turned, so its width runs
        // along the axis and is what gets centred on the span.
        QCOMPARE(regions.parts[13],
            QRect(60 - 5 - labels.width() - mid.height(), int(middleY - 0.5 * mid.width()),
                mid.height(), mid.width()));
        QCOMPARE(axis.midNotationOffset, 5 + labels.width());
    }

    void valueSpan_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<bool>("swapEnds");
        QTest::addColumn<double>("sizeScale");
        QTest::addColumn<bool>("broken");
        // The span's ends as offsets from the line's ends: in from the start,
        // in from the end, where room is the end notation's gap and width.
        QTest::addColumn<QString>("startShift"); // "0", "break", "room"
        QTest::addColumn<QString>("endShift");
        QTest::newRow("plain") << "-10"
                               << "10" << false << 1.0 << false << "0"
                               << "room";
        QTest::newRow("broken positive") << "5"
                                         << "10" << false << 1.0 << true << "break"
                                         << "room";
        // With no positive values the end notation's room moves to the start, the end away from
        // zero, and the break takes the other one. The row with maximum 0 shows the same move
        // without a break.
        QTest::newRow("broken negative") << "-10"
                                         << "-5" << false << 1.0 << true << "room"
                                         << "break";
        QTest::newRow("maximum 0") << "-10"
                                   << "0" << false << 1.0 << false << "room"
                                   << "0";
        QTest::newRow("swapped") << "-10"
                                 << "10" << true << 1.0 << false << "0"
                                 << "room";
        QTest::newRow("size scale 2, broken") << "5"
                                              << "10" << false << 2.0 << true << "break"
                                              << "room";
    }
    void valueSpan()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(bool, swapEnds);
        QFETCH(double, sizeScale);
        QFETCH(bool, broken);
        QFETCH(QString, startShift);
        QFETCH(QString, endShift);
        PaintTarget target;
        ZrAxis5 axis;
        ZrOptionAxes2 options = axisOptions("Plane-x", min, max);
        options.swapEnds = swapEnds;
        options.sizeScale = sizeScale;
        axis.layout(ZrVector(20, 300), ZrVector(420, 300), &target.painter, &options, nullptr);
        QCOMPARE(axis.broken, broken);
        const ZrVector first = swapEnds ? ZrVector(420, 300) : ZrVector(20, 300);
        const ZrVector second = swapEnds ? ZrVector(20, 300) : ZrVector(420, 300);
        QCOMPARE(axis.lineStart, first);
        QCOMPARE(axis.lineEnd, second);
        // A swapped axis runs right to left and says so.
        QCOMPARE(axis.options.runsBackward, swapEnds);
        QCOMPARE(axis.pipLength, int(5 * sizeScale));
        // The notation's font is scaled by 1 even in the row with sizeScale 2. There only the gap,
        // 5 to 10 pixels, and the break, 30 to 60 pixels, grow.
        const QFont scaled = scaledAxisFont(options.notateEndFont, 1);
        const double room = int(5 * sizeScale) + textSize(target.painter, scaled, "x").width();
        const double breakShift = 6 * 5 * sizeScale;
        const auto shiftOf = [&](const QString &kind) {
            return kind == "break" ? breakShift : kind == "room" ? room : 0.0;
        };
        // Shifts are measured inwards from the line's ends. A swapped axis starts at x = 420 and
        // runs left, so inwards from its start means a smaller x, and the sign turns both shifts
        // round.
        const double sign = swapEnds ? -1 : 1;
        QCOMPARE(axis.valueStart.x, first.x + sign * shiftOf(startShift));
        QCOMPARE(axis.valueEnd.x, second.x - sign * shiftOf(endShift));
        QCOMPARE(axis.valueStart.y, 300.0);
    }

    void wideEndNotationSetsTheThickness()
    {
        PaintTarget target;
        ZrAxis5 axis;
        ZrOptionAxes2 options = axisOptions("Plane-y", "0", "1");
        options.axisType = ZrOptionAxes2::AxisVertical;
        // Without a middle text, half of the long end notation is wider than the numbers and their
        // gap, so it alone decides the result. The null regions show that layout also runs when
        // only the thickness is wanted.
        options.notateMid.clear();
        options.notateEnd = "a very long name for the vertical axis";
        const int width
            = textSize(target.painter, options.notateEndFont, options.notateEnd).width();
        QCOMPARE(
            axis.layout(ZrVector(60, 400), ZrVector(60, 40), &target.painter, &options, nullptr),
            width / 2);
    }

    void gridExtent_data()
    {
        QTest::addColumn<bool>("largeGrid");
        QTest::addColumn<double>("high");
        // The minor step is 0.5, so the first grid ends at 9.5, the next step above 9.3. The large
        // grid covers the range widened by a sixteenth instead, 9.3 + 0.58125 = 9.88125.
        QTest::newRow("to the minor step above the maximum") << false << 9.5;
        QTest::newRow("over the widened span") << true << 9.3 + 9.3 * 0.0625;
    }
    void gridExtent()
    {
        QFETCH(bool, largeGrid);
        QFETCH(double, high);
        PaintTarget target;
        ZrAxis5 axis;
        ZrOptionAxes2 options = axisOptions("Plane-x", "0", "9.3");
        options.largeGrid = largeGrid;
        axis.layout(ZrVector(20, 300), ZrVector(420, 300), &target.painter, &options, nullptr);
        QCOMPARE(axis.minorText, QString("0.5"));
        // Grid offsets are distances from the point of value 0, not positions, so that point is
        // subtracted. The low offset is 0 because the scale starts there. gridHighFraction belongs
        // to 9.5 in both rows, even when the large grid reaches further.
        const ZrVector zero = axis.valueToPoint(0);
        QCOMPARE(axis.gridHighOffset.x, axis.valueToPoint(high).x - zero.x);
        QCOMPARE(axis.gridLowOffset.x, 0.0);
        QCOMPARE(axis.gridHighFraction, axis.valueToFraction(9.5));
    }

    void unboundedStoredSizes()
    {
        // A stream's sizes are not clamped: nothing may overflow (the
        // sanitizers watch) and painting still ends.
        PaintTarget target;
        ZrAxis5 axis;
        ZrPlaneRegions regions;
        // The range 5..10 gives a broken scale, so the break's sizes matter as well; the last
        // check confirms it.
        ZrOptionAxes2 options = axisOptions("Plane-x", "5", "10");
        options.arrowRatio = 1e9;
        options.arrowSize = INT_MAX;
        options.axisPipSize = INT_MAX;
        options.breakWidth = INT_MAX;
        // INT_MIN has no positive counterpart in an int, so merely negating it would overflow.
        // Multiplying INT_MAX by a size scale of 1e6 likewise goes far beyond an int.
        options.breakHeight = INT_MIN;
        options.standardGap = INT_MAX;
        options.scaleGap = INT_MAX;
        options.sizeScale = 1e6;
        // The same axis is laid out again as the other type, so the second pass also starts from
        // the huge results of the first. Painting and the grid follow each layout because they use
        // its fields.
        for (int type : {1, 2}) {
            options.axisType = type;
            axis.layout(ZrVector(20, 300), ZrVector(420, 300), &target.painter, &options, &regions);
            axis.paint(&target.painter, false, false);
            axis.paintGrid(&target.painter, ZrPen(), ZrPen(), ZrVector(0, -10), ZrVector(0, 10));
        }
        QVERIFY(axis.broken);
    }

    void measuringLeavesTheCallerAlone()
    {
        PaintTarget target;
        ZrAxis5 axis;
        ZrPlaneRegions regions;
        const ZrOptionAxes2 options = axisOptions("Plane-x", "-10", "10");
        const int thickness = axis.layout(
            ZrVector(20, 300), ZrVector(420, 300), &target.painter, &options, &regions);
        // A copy, not a reference: layout was given the address of regions, and the comparison
        // would prove nothing if both sides were the same object.
        const auto partsBefore = regions.parts;
        const ZrVector valueEnd = axis.valueEnd;
        // Measuring must return the same thickness as layout for the same options, yet leave the
        // axis's span and orientation untouched, even when the options measured are for a vertical
        // axis.
        QCOMPARE(axis.measureHorizontal(&target.painter, &options, 0), thickness);
        ZrOptionAxes2 vertical = options;
        vertical.axisType = ZrOptionAxes2::AxisVertical;
        QVERIFY(axis.measureVertical(&target.painter, &vertical, 0) > 0);
        QVERIFY(regions.parts == partsBefore);
        QCOMPARE(axis.valueEnd, valueEnd);
        QVERIFY(!axis.options.vertical);
    }
};

ZR_TEST_MAIN(TestZrAxis5Layout)
#include "tst_zraxis5layout.moc"
