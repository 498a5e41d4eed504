/*
 * Checks what an axis draws by painting it on a device that records lines and texts. PaintedAxis
 * holds the device, painter, axis and options together; a test sets the options, has the axis laid
 * out and painted, then reads the records back. Ticks are told apart by length, 10 for major and 5
 * for minor, and their places are compared with points worked out from the axis itself. Texts come
 * back as one string joined by bars, with the axis notation x last. Layout has to run before
 * painting, and the device is cleared so that only the step under test is counted.
 */
#include "ZrAxis5.h"
#include "ZrAxisTicks.h"
#include "ZrNumberText.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QPainter>

#include <cmath>

namespace {
/// A horizontal axis from (20, 300) to (420, 300) laid out and painted on a
/// recording device; its ticks point down on the scale side.
struct PaintedAxis
{
    // Declared before the painter, which is built on its address: members are destroyed in reverse
    // order, so the painter ends while its device still exists.
    ZrRecordingPaintDevice device;
    QPainter painter {&device};
    ZrAxis5 axis;
    ZrOptionAxes2 options;

    // The limits are typed text, so a test can pass forms such as pi or 90` besides plain
    // decimals.
    PaintedAxis(const QString &min, const QString &max)
    {
        options.setDefaults(QStringLiteral("Plane-x"));
        options.axisType = ZrOptionAxes2::AxisHorizontal;
        options.min = min;
        options.max = max;
    }
    void typedSteps(const QString &major, const QString &minor)
    {
        options.autoMajor = false;
        options.autoMinor = false;
        options.major = major;
        options.minor = minor;
    }
    // Clears the device after layout, so that only what axis.paint() draws is left in the record.
    // Each call lays the axis out afresh from the options, so tests that set a value directly on
    // the axis call axis.paint() themselves.
    void paint(bool noNumbers = false, bool ghost = false)
    {
        axis.layout(ZrVector(20, 300), ZrVector(420, 300), &painter, &options, nullptr);
        device.clear();
        axis.paint(&painter, noNumbers, ghost);
    }
    QList<double> ticksOfLength(double length) const
    {
        return ZrAxisTicks::ticksOfLength(device, length);
    }
    QList<double> pointsOf(const QList<double> &values) const
    {
        return ZrAxisTicks::pointsOf(axis, values);
    }
};
} // namespace

// QTest runs each private slot as a test; a slot with a _data partner runs once for each row the
// partner adds. A failed check returns from the slot at once, so checks inside a loop stop at the
// first bad item.
class TestZrAxis5Paint : public QObject
{
    Q_OBJECT

private slots:
    void linearTicksAndNumbers_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<bool>("showZeroLabel");
        QTest::addColumn<QList<double>>("majors");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("-10..10") << "-10" << false << QList<double> {-10, -5, 0, 5, 10}
                                 << QString("\u201310|\u20135|5|10|x");
        QTest::newRow("-10..10 with zero") << "-10" << true << QList<double> {-10, -5, 0, 5, 10}
                                           << QString("\u201310|\u20135|0|5|10|x");
        // Zero is an end of the scale: no tick there.
        QTest::newRow("0..10") << "0" << false << QList<double> {5, 10} << "5|10|x";
    }
    void linearTicksAndNumbers()
    {
        QFETCH(QString, min);
        QFETCH(bool, showZeroLabel);
        QFETCH(QList<double>, majors);
        QFETCH(QString, numbers);
        PaintedAxis painted(min, "10");
        painted.typedSteps("5", "1");
        // Layout and paint are called separately here because showZeroLabel belongs to the axis,
        // not to the options, and is set between the two.
        painted.axis.layout(
            ZrVector(20, 300), ZrVector(420, 300), &painted.painter, &painted.options, nullptr);
        painted.device.clear();
        painted.axis.showZeroLabel = showZeroLabel;
        painted.axis.paint(&painted.painter, false, false);
        QCOMPARE(painted.ticksOfLength(10), painted.pointsOf(majors));
        QList<double> minors;
        // Minor ticks stand at the whole numbers that no major tick takes: 1 to 4 and 6 to 9 for
        // 0..10, sixteen values for -10..10.
        for (int v = min.toInt(); v <= 10; ++v)
            if (v % 5 != 0)
                minors.append(v);
        QCOMPARE(painted.ticksOfLength(5), painted.pointsOf(minors));
        QCOMPARE(painted.device.textDrawn(), numbers);
    }

    void exactAndAngularNumbers_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("major");
        QTest::addColumn<bool>("unsignedLabels");
        QTest::addColumn<QString>("numbers");
        // A fraction of pi is reduced and its parts are drawn as separate texts: the second step,
        // 2pi/6, gives π and 3, and the fourth, 4pi/6, gives 2, π and 3.
        QTest::newRow("radian steps") << "pi"
                                      << "pi/6" << false << "π|6|π|3|π|2|2|π|3|5|π|6|π|x";
        QTest::newRow("degree steps")
            << "90`"
            << "30" << false << QString("30|\u00b0|60|\u00b0|90|\u00b0|x");
        QTest::newRow("unsigned labels") << "10"
                                         << "5" << true << "10|5|5|10|x";
    }
    void exactAndAngularNumbers()
    {
        QFETCH(QString, max);
        QFETCH(QString, major);
        QFETCH(bool, unsignedLabels);
        QFETCH(QString, numbers);
        // The unsigned row needs negative values to show that their sign is dropped, so it starts
        // at -10: the ticks -10, -5, 5 and 10 read 10, 5, 5 and 10.
        PaintedAxis painted(unsignedLabels ? "-10" : "0", max);
        painted.typedSteps(major, major);
        painted.options.unsignedLabels = unsignedLabels;
        painted.paint();
        QCOMPARE(painted.device.textDrawn(), numbers);
    }

    void smallStepsNameTheirTicks_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("1e-6 by 5e-7")
            << "0.000001"
            << "0.0000005" << QString("\u20130.000001|\u20130.0000005|0.0000005|0.000001|x");
        QTest::newRow("1e-9 by 5e-10")
            << "0.000000001"
            << "0.0000000005"
            << QString("\u20130.000000001|\u20130.0000000005|0.0000000005|0.000000001|x");
        QTest::newRow("unsigned 1e-6")
            << "0.000001"
            << "0.0000005" << QString("0.000001|0.0000005|0.0000005|0.000001|x");
    }
    void smallStepsNameTheirTicks()
    {
        QFETCH(QString, max);
        QFETCH(QString, major);
        PaintedAxis painted(QLatin1Char('-') + max, max);
        painted.typedSteps(major, major);
        // The row's name decides the option, so renaming a row can change what it tests.
        painted.options.unsignedLabels = QByteArray(QTest::currentDataTag()).startsWith("unsigned");
        painted.paint();
        QTEST(painted.device.textDrawn(), "numbers");
    }

    // Every number on a symmetric plane of automatic steps, from 10^-12 to
    // 10^3, reads the value of the major tick it stands at: the numbers,
    // read back, fall on the major ticks other than zero, one each.
    void numbersReadTheirTicks()
    {
        // Sixteen powers of ten times five leading digits give 80 planes, for example -0.007 to
        // 0.007 for mantissa 7 and exponent -3.
        for (int exponent = -12; exponent <= 3; ++exponent)
            for (int mantissa : {1, 2, 3, 5, 7}) {
                const double maximum = mantissa * std::pow(10.0, exponent);
                const QString max = formatPlainNumber(maximum, 20);
                PaintedAxis painted(QLatin1Char('-') + max, max);
                painted.paint();
                QStringList numbers = painted.device.textDrawn().split(QLatin1Char('|'));
                QCOMPARE(numbers.takeLast(), QStringLiteral("x"));
                QList<double> ticks = painted.ticksOfLength(10);
                const double zero = painted.axis.valueToPoint(0).x;
                ticks.removeIf([zero](double x) { return std::abs(x - zero) < 1e-6; });
                // The sizes must agree before the loop, which uses one index for both lists and
                // relies on numbers and ticks running in the same order.
                QVERIFY2(numbers.size() == ticks.size(), qPrintable(max));
                for (int k = 0; k < numbers.size(); ++k) {
                    QString number = numbers.at(k);
                    number.replace(QChar(0x2013), QLatin1Char('-'));
                    bool read = false;
                    const double value = number.toDouble(&read);
                    QVERIFY2(read, qPrintable(number));
                    QVERIFY2(std::abs(painted.axis.valueToPoint(value).x - ticks.at(k)) < 1e-6,
                        qPrintable(max + QStringLiteral(": ") + numbers.join(QLatin1Char(' '))));
                }
            }
    }

    void tickStyles_data()
    {
        QTest::addColumn<int>("tickStyle");
        QTest::addColumn<double>("scaleSide");
        QTest::addColumn<double>("farSide");
        // The axis lies at y 300 and y grows downwards, so 305 is 5 units to the scale side and
        // 295 is 5 to the far side. Style 0 spans both, a length of 10. A row value must have
        // exactly its column's type, hence 305.0 and not 305.
        QTest::newRow("across") << 0 << 305.0 << 295.0;
        QTest::newRow("scale side") << 1 << 305.0 << 300.0;
        QTest::newRow("far side") << 2 << 300.0 << 295.0;
    }
    void tickStyles()
    {
        QFETCH(int, tickStyle);
        QFETCH(double, scaleSide);
        QFETCH(double, farSide);
        PaintedAxis painted("0", "10");
        painted.typedSteps("5", "5");
        painted.options.tickStyle = tickStyle;
        painted.paint(true);
        const double at5 = painted.axis.valueToPoint(5).x;
        // Without this flag the loop would pass unnoticed if no vertical line stood at value 5.
        bool found = false;
        for (const ZrPaintRecord &r : painted.device.recordsOf(ZrPaintRecord::Line))
            if (r.points.at(0).x() == at5 && r.points.at(1).x() == at5) {
                QCOMPARE(r.points.at(0).y(), scaleSide);
                QCOMPARE(r.points.at(1).y(), farSide);
                found = true;
            }
        QVERIFY(found);
    }

    void ghostDrawsOnlyTheLineAndBreak()
    {
        PaintedAxis painted("5", "10");
        painted.paint(false, true);
        QVERIFY(painted.axis.broken);
        QVERIFY(painted.device.textDrawn().isEmpty());
        const auto lines = painted.device.recordsOf(ZrPaintRecord::Line);
        // The exact count also rules out ticks and arrow heads, which would be recorded as lines
        // too.
        QCOMPARE(lines.size(), 7 + 1); // the break mark of style 1 and the line
        for (const ZrPaintRecord &r : lines) {
            QCOMPARE(r.pen.color(), QColor("snow"));
            // A pen of 0.25 point at 96 dots an inch is a third of a pixel wide.
            QCOMPARE(r.pen.widthF(), 0.25 / 72 * 96);
        }
    }

    void breakStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("segments");
        QTest::newRow("zigzag") << 0 << 6;
        QTest::newRow("parallel strokes") << 1 << 7;
        QTest::newRow("plain line") << 2 << 1;
        QTest::newRow("nothing") << 3 << 0;
        QTest::newRow("gap") << 4 << 3;
    }
    void breakStyles()
    {
        QFETCH(int, style);
        QFETCH(int, segments);
        // One range lies above 0 and the other below it, which puts the break at opposite ends of
        // the axis.
        for (const QString &range : {QStringLiteral("5,10"), QStringLiteral("-10,-5")}) {
            PaintedAxis painted(range.section(',', 0, 0), range.section(',', 1, 1));
            painted.options.breakType = style;
            painted.paint();
            painted.device.clear();
            // paintBreak is given only a painter and a pen, so the break style must have reached
            // the axis with the options in the paint() call above. Clearing the device in between
            // leaves the mark alone in the record.
            painted.axis.paintBreak(&painted.painter, painted.options.axisPen);
            const auto lines = painted.device.recordsOf(ZrPaintRecord::Line);
            QCOMPARE(int(lines.size()), segments);
            // Style 3 draws nothing, and last() must not be called on an empty list.
            if (segments == 0)
                continue;
            // Every mark starts at the break point and reaches 9 break widths
            // into the axis.
            const ZrVector b = painted.axis.breakPoint;
            // At the axis start, x 20, inwards is to the right; at the other end it is to the
            // left. 45 is 9 times a break width of 5.
            const double inwards = b.x == 20 ? 45 : -45;
            QCOMPARE(lines.last().points.at(1), QPointF(b.x + inwards, 300));
        }
    }

    void arrowsAndNotations_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<int>("arrowLines");
        QTest::addColumn<bool>("notationPastTheEnd");
        QTest::newRow("both arrows") << "-10"
                                     << "10" << true << 4 << true;
        QTest::newRow("no widening, no arrows") << "-10"
                                                << "10" << false << 0 << true;
        QTest::newRow("maximum 0: notation before the start") << "-10"
                                                              << "0" << true << 2 << false;
    }
    void arrowsAndNotations()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(bool, expand);
        QFETCH(int, arrowLines);
        QFETCH(bool, notationPastTheEnd);
        PaintedAxis painted(min, max);
        painted.options.expandScaleForArrows = expand;
        painted.options.showTicks = false;
        painted.paint();
        const ZrAxis5 &axis = painted.axis;
        // An arrow head is two slanted strokes, so 4 means both heads and 2 means one. The axis
        // line is horizontal and drops out; both ranges reach 0, so no break strokes join the
        // count.
        int slanted = 0;
        for (const ZrPaintRecord &r : painted.device.recordsOf(ZrPaintRecord::Line))
            if (r.points.at(0).y() != r.points.at(1).y()
                && r.points.at(0).x() != r.points.at(1).x())
                ++slanted;
        QCOMPARE(slanted, arrowLines);
        const auto texts = painted.device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.last().text, QString("x"));
        if (notationPastTheEnd)
            QVERIFY(texts.last().position.x() > axis.valueEnd.x);
        else
            QVERIFY(texts.last().position.x() < axis.valueStart.x);
    }

    void logarithmicDecades()
    {
        PaintedAxis painted("0", "1000");
        painted.options.logScale = true;
        painted.paint();
        // No number at 0.1, where the value 0 sits.
        QCOMPARE(painted.device.textDrawn(), QString("1|10|100|1000|x"));
        // Unlike on the linear scale, the major positions also carry short ticks: 0.1, 1, 10, 100
        // and 1000 are counted in both lists.
        const QList<double> majors = painted.ticksOfLength(10);
        QCOMPARE(majors, painted.pointsOf({0.1, 1, 10, 100, 1000}));
        // Nine minor ticks a decade (0.1 .. 0.9, 1 .. 9, 10 .. 90, 100 .. 900, 1000).
        QCOMPARE(painted.ticksOfLength(5).size(), 9 * 4 + 1);
    }

    void loopsAreBounded()
    {
        PaintedAxis painted("-10", "10");
        // At 0.0001 the range of 20 holds 200000 minor steps. The ticks end near -9.98, long
        // before the next major position at -5.
        painted.typedSteps("5", "0.0001");
        painted.paint(true);
        // 200 positions from -10.0001: the first lies below the scale, the
        // second is the major tick at -10.
        QCOMPARE(painted.ticksOfLength(5).size(), 198);

        // About 2 * 10^10 major steps would fit here, yet the ticks stop at exactly 200. The grid
        // is held only to a ceiling of 4000 lines, not to an exact count.
        painted.typedSteps("0.000000001", "0.000000001");
        painted.paint(true);
        QCOMPARE(painted.ticksOfLength(10).size(), 200);
        painted.device.clear();
        painted.axis.paintGrid(
            &painted.painter, ZrPen(), ZrPen(), ZrVector(0, -100), ZrVector(0, 100));
        QVERIFY(painted.device.recordsOf(ZrPaintRecord::Line).size() <= 2 * 2000);

        // A scale maximum far beyond the last decade (as ranges set from
        // data can put it) adds no ticks past that decade's nine.
        PaintedAxis logarithmic("1", "10000000000");
        logarithmic.options.logScale = true;
        logarithmic.paint();
        const int ticks = int(logarithmic.ticksOfLength(5).size());
        // Set on the axis after layout and painted directly, since the helper's paint() would lay
        // the axis out again from options that still say 10^10.
        logarithmic.axis.scaleMax = 1e243;
        logarithmic.device.clear();
        logarithmic.axis.paint(&logarithmic.painter, true, false);
        QCOMPARE(int(logarithmic.ticksOfLength(5).size()), ticks);
    }

    void gridLines()
    {
        // The automatic steps here are 2 and 0.5. The next major value, 10, lies past the maximum
        // and gets no line, while the minor lines run on to 9.5.
        PaintedAxis painted("0", "9.3");
        painted.paint();
        QCOMPARE(painted.axis.majorText, QString("2"));
        painted.device.clear();
        const ZrPen minorPen {QColor(Qt::red)};
        const ZrPen majorPen {QColor(Qt::blue)};
        // The two vectors are offsets from the axis line at y 300, so each grid line runs from 200
        // to 350. The pen colour is what tells minor lines from major ones in the record.
        painted.axis.paintGrid(
            &painted.painter, minorPen, majorPen, ZrVector(0, -100), ZrVector(0, 50));
        QList<double> minors;
        QList<double> majors;
        for (const ZrPaintRecord &r : painted.device.recordsOf(ZrPaintRecord::Line)) {
            QCOMPARE(r.points.at(0).y(), 200.0);
            QCOMPARE(r.points.at(1).y(), 350.0);
            (r.pen.color() == QColor(Qt::red) ? minors : majors).append(r.points.at(0).x());
        }
        QCOMPARE(majors, painted.pointsOf({0, 2, 4, 6, 8}));
        // Minor lines up to the minor step above the maximum, none at 0.
        QList<double> minorValues;
        // Every fourth half step is a multiple of 2 and has a major line already, so 4, 8, 12 and
        // 16 are skipped, which leaves 15 lines.
        for (int i = 1; i <= 19; ++i)
            if (i % 4 != 0)
                minorValues.append(i * 0.5);
        QCOMPARE(minors, painted.pointsOf(minorValues));
    }
};

ZR_TEST_MAIN(TestZrAxis5Paint)
#include "tst_zraxis5paint.moc"
