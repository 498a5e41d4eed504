/*
 * Checks the three parts of the triangular axes: layout() fits an equilateral triangle into a
 * rectangle, valueToPixel() maps three shares to a point in it, and paint() draws grid, numbers,
 * names and arrows. layout() has to run before paint(), because it sets the side and corner that
 * the mapping and the drawing use; the mapping test sets these two by hand instead. The paint test
 * reads the records by index, so a change in the drawing order has to be followed here.
 */
#include "ZrArrowMark1.h"
#include "ZrAxis5.h"
#include "ZrOptionPlane5.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTriAxes2.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
// Three different colours, so that a record can be assigned to the grid and arrows, the numbers or
// the names by its pen.
const QColor gridColour(Qt::darkGreen);
const QColor numberColour(Qt::red);
const QColor nameColour(Qt::blue);

ZrOptionPlane5 triOptions()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneStatistics, QStringLiteral("Tri"));
    // The two fonts differ in family and size, so a margin measured with the wrong one leads to
    // another triangle than the test computes.
    options.xAxis.scaleFont = QFont(QStringLiteral("DejaVu Serif"), 10);
    options.xAxis.notateMidFont = QFont(QStringLiteral("DejaVu Sans"), 14);
    options.xAxis.scaleColor = numberColour;
    options.xAxis.notateMidColor = nameColour;
    options.triGraphGridPen = ZrPen(gridColour);
    options.triGraphA = QStringLiteral("Sand");
    options.triGraphB = QStringLiteral("Silt");
    options.triGraphC = QStringLiteral("Clay");
    return options;
}

QPointF drawnCentre(const ZrPaintRecord &text)
{
    const QFontMetricsF metrics(text.font);
    // The metrics give the box relative to the start of the baseline, so it is moved to the text's
    // position first and then mapped through the transform, which matters for the turned names.
    const QRectF box = metrics.boundingRect(text.text).translated(text.position);
    return text.transform.map(box.center());
}

double distance(QPointF p, ZrVector v)
{
    return std::hypot(p.x() - v.x, p.y() - v.y);
}

double turnDegrees(const QTransform &t)
{
    // In a pure rotation m11 is the cosine and m12 the sine. The result is brought into 0 to 360,
    // so -60 becomes 300; positive angles turn clockwise on the screen, where y grows downward.
    const double degrees = std::atan2(t.m12(), t.m11()) * 180 / M_PI;
    return std::fmod(degrees + 360, 360);
}
} // namespace

class TestZrTriAxes2 : public QObject
{
    Q_OBJECT

private slots:
    void layoutCentresTheTriangle();
    void valueToPixel_data();
    void valueToPixel();
    void paintDrawsGridNumbersNamesAndArrows();
};

void TestZrTriAxes2::layoutCentresTheTriangle()
{
    const ZrOptionPlane5 options = triOptions();
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    // Measured for the recording device, as its resolution affects the pixel size of a font given
    // in points.
    const QSize n = QFontMetrics(options.xAxis.scaleFont, &device).size(0, "100");
    const QSize g = QFontMetrics(options.xAxis.notateMidFont, &device).size(0, "Hg");

    ZrTriAxes2 axes;
    QCOMPARE(axes.layout(QRect(QPoint(0, 0), QPoint(399, 299)), &options, &painter), 0);
    QCOMPARE(axes.labelB, QStringLiteral("Silt"));
    const int top = n.height();
    // Each product is cut to an int on its own, and cutting the sum could differ by a pixel:
    // heights 15 and 21 give 22 + 31 = 53, but 54 when added first.
    const int bottom = 299 - int(n.height() * 1.5) - int(g.height() * 1.5);
    const int left = 2 * n.width(), right = 399 - 2 * n.width();
    // An equilateral triangle is 0.866 times as high as its side, so a free height of 200 allows a
    // side of int(200 / 0.866) = 230. The smaller of this and the free width wins. The + 1 is
    // there because both edges belong to the area.
    const int side = int(std::min((bottom - top + 1) / 0.866025403, double(right - left + 1)));
    QCOMPARE(axes.side, side);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Half a side left of the centre and half the height below it. The side is halved as an int
    // first, so 231 counts as 115.
    QCOMPARE(axes.baseCorner, QPoint(cx - side / 2, int(cy + (side / 2) * 0.866025403)));
    // The triangle lies within the shrunk rectangle, give or take the two
    // pixels that truncating the centre and the half side lose.
    QVERIFY(axes.baseCorner.x() >= left && axes.baseCorner.x() + side <= right + 1);
    QVERIFY(axes.baseCorner.y() <= bottom && axes.baseCorner.y() - side * 0.866 > top - 2);
}

void TestZrTriAxes2::valueToPixel_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("x"); // in sides from baseCorner
    QTest::addColumn<double>("up"); // in sides above baseCorner
    const double h = 0.866025403;
    QTest::newRow("apex") << 100.0 << 0.0 << 0.0 << 0.5 << h;
    QTest::newRow("lower right") << 0.0 << 100.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("base corner") << 0.0 << 0.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("centroid") << 1.0 << 1.0 << 1.0 << 0.5 << h / 3;
    // Across it is b + a / 2 = 0.3 + 0.1 = 0.4 sides, and up it is a = 0.2 of the height. The next
    // row has the same shares as fractions, so only the proportions matter.
    QTest::newRow("percentages") << 20.0 << 30.0 << 50.0 << 0.4 << 0.2 * h;
    QTest::newRow("fractions") << 0.2 << 0.3 << 0.5 << 0.4 << 0.2 * h;
    // Without a sum there are no shares to form. NaN in the expected columns marks a row that must
    // give the missing point.
    QTest::newRow("zero sum") << 0.0 << 0.0 << 0.0 << qQNaN() << qQNaN();
    // The values are not zero but their sum is, so testing each value for zero would not be
    // enough.
    QTest::newRow("cancelling") << 50.0 << -50.0 << 0.0 << qQNaN() << qQNaN();
    QTest::newRow("infinite") << qInf() << 1.0 << 1.0 << qQNaN() << qQNaN();
    QTest::newRow("nan") << qQNaN() << 1.0 << 1.0 << qQNaN() << qQNaN();
}

void TestZrTriAxes2::valueToPixel()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, x);
    QFETCH(double, up);
    ZrTriAxes2 axes;
    axes.side = 300;
    axes.baseCorner = QPoint(49, 268);
    const ZrVector p = axes.valueToPixel(a, b, c);
    // Handled first, because a tolerance check against NaN is false for any result.
    if (std::isnan(x)) {
        QCOMPARE(p, ZrAxis5::missingPoint());
        return;
    }
    QVERIFY2(std::abs(p.x - (49 + x * 300)) < 1e-6, qPrintable(QString::number(p.x)));
    // Up is subtracted because pixel y grows downward: the apex lies at 268 - 0.866 * 300 = 8.2.
    QVERIFY2(std::abs(p.y - (268 - up * 300)) < 1e-6, qPrintable(QString::number(p.y)));
}

void TestZrTriAxes2::paintDrawsGridNumbersNamesAndArrows()
{
    const ZrOptionPlane5 options = triOptions();
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    ZrTriAxes2 axes;
    axes.layout(QRect(0, 0, 400, 300), &options, &painter);
    axes.paint(&painter);
    const QVector<ZrPaintRecord> records = device.records();

    // Grid: the first 33 records are the lines, eleven per family, the
    // first three being the sides.
    QVERIFY(records.size() > 33);
    // Only proportions count, so a single 1 names a corner just as 100 would.
    const ZrVector apex = axes.valueToPixel(1, 0, 0);
    const ZrVector right = axes.valueToPixel(0, 1, 0);
    const ZrVector base = axes.valueToPixel(0, 0, 1);
    for (int i = 0; i < 33; ++i) {
        QCOMPARE(records[i].kind, ZrPaintRecord::Line);
        QCOMPARE(records[i].pen.color(), gridColour);
    }
    // Compares the ends in their order, so a line drawn the other way round fails.
    const auto sameLine = [](const ZrPaintRecord &r, ZrVector p, ZrVector q) {
        return distance(r.points[0], p) < 1e-6 && distance(r.points[1], q) < 1e-6;
    };
    QVERIFY(sameLine(records[0], base, right)); // a = 0: the base
    QVERIFY(sameLine(records[1], right, apex)); // c = 0
    QVERIFY(sameLine(records[2], base, apex)); // b = 0
    // Index 3 * 10 + 0 is the a line of the last tenth, shrunk to a point at the apex.
    QVERIFY(sameLine(records[30], apex, apex)); // s = 100: a corner

    // Numbers: per tenth the a, b and c texts, in the number colour, each
    // next to the corner the scale reads 0 or 100 at.
    const QVector<ZrPaintRecord> texts = device.recordsOf(ZrPaintRecord::Text);
    QCOMPARE(texts.size(), 33 + 3);
    // Names the corner closest to the middle of the text, since the numbers stand beside the
    // triangle and not exactly on its corners.
    const auto nearest = [&](const ZrPaintRecord &text) {
        const QPointF c = drawnCentre(text);
        const double dA = distance(c, apex), dB = distance(c, right), dC = distance(c, base);
        return dA < dB && dA < dC ? 'a' : dB < dC ? 'b' : 'c';
    };
    for (int v = 0; v <= 10; ++v) {
        for (int k = 0; k < 3; ++k) {
            // Three texts per tenth in the order a, b, c: the number 50 of b is at 3 * 5 + 1 = 16.
            const ZrPaintRecord &text = texts[3 * v + k];
            QCOMPARE(text.text, QString::number(10 * v));
            QCOMPARE(text.pen.color(), numberColour);
            QCOMPARE(text.font.family(), options.xAxis.scaleFont.family());
        }
    }
    QCOMPARE(nearest(texts[0]), 'c'); // a = 0 at the lower-left corner
    QCOMPARE(nearest(texts[30]), 'a'); // a = 100 at the apex
    QCOMPARE(nearest(texts[1]), 'a'); // b = 0 at the apex
    QCOMPARE(nearest(texts[31]), 'b');
    QCOMPARE(nearest(texts[2]), 'b'); // c = 0 at the lower right
    QCOMPARE(nearest(texts[32]), 'c');
    // The a numbers stand left of their side, the b numbers right of it,
    // the c numbers below the base.
    QVERIFY(drawnCentre(texts[15]).x() < axes.valueToPixel(50, 0, 50).x);
    QVERIFY(drawnCentre(texts[16]).x() > axes.valueToPixel(50, 50, 0).x);
    QVERIFY(drawnCentre(texts[17]).y() > base.y);

    // Names, turned along their sides, outside the triangle.
    const struct
    {
        const char *text;
        // Clockwise, as turnDegrees() gives it: 300 climbs to the right along the left side, and
        // 60 falls to the right along the right side.
        double degrees;
    } names[] = {{"Sand", 300}, {"Silt", 60}, {"Clay", 0}};
    for (int k = 0; k < 3; ++k) {
        const ZrPaintRecord &name = texts[33 + k];
        QCOMPARE(name.text, QString::fromLatin1(names[k].text));
        QCOMPARE(name.pen.color(), nameColour);
        QVERIFY2(std::abs(turnDegrees(name.transform) - names[k].degrees) < 1e-6,
            qPrintable(QString::number(turnDegrees(name.transform))));
    }
    // Each name has to stand further out than the number 50 on the same side, so that the two do
    // not share a place.
    QVERIFY(drawnCentre(texts[33]).x() < drawnCentre(texts[15]).x());
    QVERIFY(drawnCentre(texts[34]).x() > drawnCentre(texts[16]).x());
    QVERIFY(drawnCentre(texts[35]).y() > drawnCentre(texts[17]).y());

    // Arrows: after the names, three times a line and the head a notched
    // head of size 10 draws there.
    int at = 0;
    // The last of the three names. The loop has no bound of its own; it ends because the checks
    // above have already found this text.
    while (records[at].kind != ZrPaintRecord::Text || records[at].text != "Clay")
        ++at;
    ++at;
    ZrRecordingPaintDevice single;
    QVector<ZrPaintRecord> head;
    QVector<QLineF> shafts;
    for (int k = 0; k < 3; ++k) {
        const ZrPaintRecord &shaft = records[at];
        QCOMPARE(shaft.kind, ZrPaintRecord::Line);
        QCOMPARE(shaft.pen.color(), gridColour);
        shafts.append(QLineF(shaft.points[0], shaft.points[1]));
        // Leaves only the current arrow's head in the recorder.
        single.clear();
        {
            // Lives in a block of its own, so that painting has ended before the records are read
            // and before the next round opens a painter on the same device, which takes only one
            // at a time.
            QPainter headPainter(&single);
            ZrArrowMark1 mark;
            mark.setPen(options.triGraphGridPen);
            mark.setFillColor(gridColour, 255);
            // The shaft's end goes first and its start second, the reverse of the order in the
            // record.
            mark.paint(&headPainter, shaft.points[1], shaft.points[0], ZrArrowMark1::NotchedHead,
                10, false);
        }
        head = single.records();
        QVERIFY(!head.isEmpty());
        for (int j = 0; j < head.size(); ++j) {
            const ZrPaintRecord &drawn = records[at + 1 + j];
            QCOMPARE(drawn.kind, head[j].kind);
            QCOMPARE(drawn.points, head[j].points);
            QCOMPARE(drawn.path, head[j].path);
        }
        // One record for the shaft plus those of its head, which leads to the next shaft.
        at += 1 + head.size();
    }
    // Nothing may be drawn after the third arrow.
    QCOMPARE(at, records.size());
    // a grows upward left of its side, b toward the lower right, c toward
    // the lower left under the base.
    QVERIFY(shafts[0].dy() < 0 && shafts[0].x1() < axes.valueToPixel(35, 0, 65).x);
    QVERIFY(shafts[1].dy() > 0 && shafts[1].dx() > 0);
    QVERIFY(shafts[2].dx() < 0 && shafts[2].y1() > base.y);
}

ZR_TEST_MAIN(TestZrTriAxes2)
#include "tst_zrtriaxes2.moc"
