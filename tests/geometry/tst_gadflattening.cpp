/*
 * Checks that curves and arcs are cut into enough straight chords for a device, but not into many
 * more. The size rows give a radius and a scale; a test builds the shape, flattens it, brings the
 * points back to pixels and samples the true curve along each chord with the chordError helper.
 * The worst distance has to stay within GADFlattening::chordError, while fewestChords sets the
 * ceiling on the count. Arcs are also held against the fixed sampling of appendPolyline.
 */
#include "GADArc.h"
#include "GADBezierCurve.h"
#include "GADFlattening.h"
#include "GADMath.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <cmath>

namespace {
// Equal to 4 / 3 * (sqrt(2) - 1), the handle length per unit of radius with which a cubic curve
// closely follows a quarter circle.
constexpr double quarterTension = 0.5522847498;

// The largest distance of the curve from the chord a-b, sampled at
// parameters between ta and tb.
template<typename At> double chordError(QPointF a, QPointF b, double ta, double tb, At at)
{
    const QLineF chord(a, b);
    const double length = chord.length();
    double worst = 0.0;
    // The ends are left out, as they are taken to lie on the chord already.
    for (int k = 1; k < 16; ++k) {
        const QPointF p = at(ta + (tb - ta) * k / 16.0);
        // The cross product over the chord length gives the distance from the line; a chord of no
        // length has no line, so the distance to its point stands in.
        const double d = length > 0.0
            ? std::fabs((b.x() - a.x()) * (a.y() - p.y()) - (a.x() - p.x()) * (b.y() - a.y()))
                / length
            : QLineF(a, p).length();
        worst = std::max(worst, d);
    }
    return worst;
}

// The smallest number of equal chords of a circle of radius r (pixels)
// within the chord error.
int fewestChords(double r)
{
    // A chord spanning the angle 2 * h strays r * (1 - cos(h)) from the circle, so h = acos(1 - e
    // / r) and pi / h chords are needed. With e = 0.25 and r = 10 that is 3.1416 / 0.2241 = 14.02,
    // rounded up to 15.
    return int(std::ceil(M_PI / std::acos(1.0 - GADFlattening::chordError / r)));
}
} // namespace

/// Flattening for the device: chords within a quarter pixel of the curve
/// at every size, and not many more of them than that needs.
class TestGADFlattening : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<double>("radius"); ///< page units
        // Radius times scale is the size in pixels, from 0.76 for the dot over 28 for the first
        // row to 1417 for the printer.
        QTest::addColumn<double>("device"); ///< device pixels per unit
        QTest::newRow("small at zoom 1") << 750.0 << 96 / 2540.0;
        QTest::newRow("dot") << 20.0 << 96 / 2540.0;
        QTest::newRow("zoomed 8") << 750.0 << 8 * 96 / 2540.0;
        QTest::newRow("page-sized") << 12000.0 << 96 / 2540.0;
        QTest::newRow("printer") << 3000.0 << 1200 / 2540.0;
    }

    void circleCurveChordsStayClose_data() { sizes_data(); }
    void circleCurveChordsStayClose()
    {
        QFETCH(double, radius);
        QFETCH(double, device);
        GADBezierCurve curve;
        const ZrVector c(5000, 4000);
        curve.appendNode(c + ZrVector(radius, 0));
        curve.appendNode(c + ZrVector(0, radius));
        curve.appendNode(c - ZrVector(radius, 0));
        curve.appendNode(c - ZrVector(0, radius));
        curve.smoothControlPoints(true, quarterTension);
        const double scale = 0.5; // the figure's own division, then the device
        QVector<QPointF> points;
        QVERIFY(curve.flattenForDevice(scale, device / scale, points));
        const QVector<int> segments = curve.flatteningSegments();
        const int perSegment = int(points.size() - 1) / int(segments.size());
        // Shows that the division above left no remainder; the index s * perSegment + i below
        // relies on equal counts in the segments.
        QCOMPARE(int(points.size()), perSegment * int(segments.size()) + 1);
        QCOMPARE(points.last(), points.first());
        double worst = 0.0;
        for (int s = 0; s < segments.size(); ++s) {
            const GADBezierCurve::Segment segment = curve.segmentAt(segments.at(s));
            const auto at = [&](double t) {
                const ZrVector p = segment.at(t);
                return QPointF(p.x * device, p.y * device);
            };
            for (int i = 0; i < perSegment; ++i) {
                const int k = s * perSegment + i;
                // The points come multiplied by scale, so device / scale takes them to pixels and
                // the 0.5 cancels out.
                const QPointF a = points.at(k) * (device / scale);
                const QPointF b = points.at(k + 1) * (device / scale);
                worst = std::max(worst,
                    chordError(a, b, double(i) / perSegment, double(i + 1) / perSegment, at));
            }
        }
        QVERIFY2(worst <= GADFlattening::chordError, qPrintable(QString::number(worst)));
        // Not wasteful: within twice the fewest equal chords of the circle.
        QVERIFY(points.size() - 1 <= 2 * std::max(4, fewestChords(radius * device)));
    }

    void arcChordsStayClose_data() { sizes_data(); }
    void arcChordsStayClose()
    {
        QFETCH(double, radius);
        QFETCH(double, device);
        for (const bool direct : {true, false}) {
            GADArc arc;
            arc.semiAxisA = radius;
            arc.semiAxisB = radius * 0.6;
            arc.axisDirection = ZrVector(std::cos(0.3), std::sin(0.3));
            arc.startAngle = -2.5;
            arc.stopAngle = 1.0;
            arc.direct = direct;
            const double divisor = 2.0;
            QVector<QPointF> fine;
            arc.appendPolyline(fine, divisor, true);
            QVector<QPointF> points;
            arc.appendDevicePolyline(points, divisor, device * divisor);
            // The same ends, and the same way round as the fixed sampling.
            QCOMPARE(points.first(), fine.first());
            QCOMPARE(points.last(), fine.last());
            // Direct goes from -2.5 up to 1.0, a turn of 3.5; the other way covers the rest of the
            // circle, 3.5 - 2 pi = -2.78. The angles ta and tb below assume equal steps of this
            // turn.
            const double sweep = direct ? 3.5 : 3.5 - 2 * M_PI;
            const int n = int(points.size()) - 1;
            const auto at = [&](double theta) {
                const ZrVector p = arc.pointAtAngle(theta);
                return QPointF(p.x * device, p.y * device);
            };
            double worst = 0.0;
            for (int i = 0; i < n; ++i) {
                const double ta = arc.startAngle + sweep * i / n;
                const double tb = arc.startAngle + sweep * (i + 1) / n;
                const QPointF a = points.at(i) * (device * divisor);
                const QPointF b = points.at(i + 1) * (device * divisor);
                // Both ends on the curve, then the chord near it.
                QVERIFY(QLineF(a, at(ta)).length() < 1e-6 * radius);
                worst = std::max(worst, chordError(a, b, ta, tb, at));
            }
            QVERIFY2(worst <= GADFlattening::chordError, qPrintable(QString::number(worst)));
            QVERIFY(n <= 2 * std::max(2, fewestChords(radius * device)));
            QVERIFY(n <= int(fine.size()));
        }
    }

    void zeroTurnIsTheStopAlone()
    {
        GADArc arc;
        arc.semiAxisA = 100;
        arc.semiAxisB = 100;
        arc.startAngle = 0.5;
        arc.stopAngle = 0.5;
        arc.direct = true;
        QVector<QPointF> fine;
        arc.appendPolyline(fine, 1.0, true);
        QVector<QPointF> points;
        arc.appendDevicePolyline(points, 1.0, 1.0);
        // Compared with the fixed sampling rather than a literal point, so the two methods have to
        // treat a zero turn alike.
        QCOMPARE(points, fine);
    }

    void onlyRasterDevicesAreMeasured()
    {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter onImage(&image);
        onImage.scale(3, 3);
        QCOMPARE(GADFlattening::rasterScale(onImage), 3.0);
        onImage.end();
        QPicture picture;
        QPainter onPicture(&picture);
        QCOMPARE(GADFlattening::rasterScale(onPicture), 0.0);
        onPicture.end();
        // Input that is not a number gives 0 pieces, a huge value is held at maxPieces, and zero
        // still gets one piece.
        QCOMPARE(GADFlattening::pieces(std::nan(""), 1.0), 0);
        QCOMPARE(GADFlattening::pieces(1e300, 1.0), GADFlattening::maxPieces);
        QCOMPARE(GADFlattening::pieces(0.0, 1.0), 1);
    }
};

ZR_TEST_MAIN(TestGADFlattening)
#include "tst_gadflattening.moc"
