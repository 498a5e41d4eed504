/*
 * Checks the drawing helpers by three routes. Plain values such as scaled sizes, pens and fonts
 * are compared directly; ellipses, text and unsplit polygons are painted on a recording device and
 * read back as records; strip filling and kept text measures are painted into images and compared
 * with the plain way of drawing. Where records are read back, the painter has a scope of its own
 * and ends first. The data functions supply the rows for the test of the same name.
 */
#include "ZrGlobals.h"
#include "ZrPaintUtilities.h"
#include "ZrPen.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

class TestZrPaintUtilities : public QObject
{
    Q_OBJECT

private slots:
    // Scaling multiplies by dpi / 96 and drops the fraction: at 144, 55 becomes 82.5 and then 82;
    // at 120 it becomes 68.75 and then 68, where rounding would give 69.
    void dpiScaling_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("square");
        QTest::newRow("96") << 96 << QSize(55, 19) << QSize(24, 24);
        QTest::newRow("144 truncates") << 144 << QSize(82, 28) << QSize(36, 36);
        QTest::newRow("120") << 120 << QSize(68, 23) << QSize(30, 30);
    }
    void dpiScaling()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QSize, square);
        // The resolution is a global. It is put back before the comparisons, because a failing
        // QCOMPARE returns at once and would leave it changed for later tests.
        const int saved = deviceDpi;
        deviceDpi = dpi;
        const QSize scaled = dpiScaledSize(55, 19);
        const QSize scaledSquare = dpiScaledSquare(24);
        deviceDpi = saved;
        QCOMPARE(scaled, size);
        QCOMPARE(scaledSquare, square);
    }

    void pensFontsAndRects()
    {
        QPen qpen(QColor(10, 20, 30, 255));
        setPenAlpha(qpen, 77);
        QCOMPARE(qpen.color(), QColor(10, 20, 30, 77));

        ZrPen pen;
        // The last argument replaces the colour's alpha, so 200 becomes 40. The width of 0.5 pt
        // becomes 0.5 / 72 * 96, about 0.67 pixels.
        setPenProperties(pen, Qt::DashLine, 0.5, QColor(1, 2, 3, 200), 40);
        QCOMPARE(pen.pen.style(), Qt::DashLine);
        QCOMPARE(pen.widthPt, 0.5);
        QCOMPARE(pen.widthText, QString("0.5pt"));
        QCOMPARE(pen.pen.widthF(), 0.5 / 72 * 96);
        QCOMPARE(pen.pen.color(), QColor(1, 2, 3, 40));
        setPenProperties(pen, Qt::SolidLine, 4, QColor(1, 2, 3, 200), -1);
        QCOMPARE(pen.pen.color(), QColor(1, 2, 3, 200)); // alpha -1 keeps the colour's

        const QFont font = defaultFont();
        QCOMPARE(font.family(), QString("Times New Roman"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(!font.italic());
        QVERIFY(!font.bold());

        QRect rect(10, 20, 30, 40);
        // Each side moves out by 5, so the position drops by 5 and the size grows by 10.
        inflateRect(rect, 5);
        QCOMPARE(rect, QRect(5, 15, 40, 50));
    }

    // A position may run from 0 to 1000000 and a size up to 1000000, with the limits included; a
    // size of 0 draws nothing. One value past its limit is enough to refuse the ellipse.
    void safeEllipses_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("ordinary") << QRect(0, 0, 10, 10) << true;
        QTest::newRow("at the limits") << QRect(1000000, 1000000, 1000000, 1000000) << true;
        QTest::newRow("negative x") << QRect(-1, 0, 10, 10) << false;
        QTest::newRow("far away") << QRect(1000001, 0, 10, 10) << false;
        QTest::newRow("zero width") << QRect(0, 0, 0, 10) << false;
        QTest::newRow("huge height") << QRect(0, 0, 10, 1000001) << false;
    }
    void safeEllipses()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, drawn);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            safeDrawEllipse(&painter, rect.x(), rect.y(), rect.width(), rect.height());
        }
        QCOMPARE(device.recordsOf(ZrPaintRecord::Ellipse).size(), drawn ? 1 : 0);
    }

    // A stacked band: a jagged base and a jagged top over many columns,
    // spilling past both sides of the image.
    static QPolygonF jaggedBand(int columns)
    {
        // The base runs left to right and the top comes back right to left, so the points form one
        // ring. The remainders give an uneven but repeatable outline. With 400 columns there are
        // 800 points, and x runs from -7.3 to about 339.8, past an image 300 wide.
        QPolygonF band;
        for (int i = 0; i < columns; ++i)
            band << QPointF(-7.3 + i * 0.87, 150 - (i * 37 % 11) * 3.1);
        for (int i = columns - 1; i >= 0; --i)
            band << QPointF(-7.3 + i * 0.87, 120 - (i * 53 % 17) * 4.7);
        return band;
    }

    void stripsMatchOnePolygon_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<int>("rule");
        QTest::newRow("identity, odd-even") << QTransform() << int(Qt::OddEvenFill);
        QTest::newRow("identity, winding") << QTransform() << int(Qt::WindingFill);
        QTest::newRow("zoomed and moved")
            << QTransform(1.7, 0, 0, 1.3, -40.25, 3.5) << int(Qt::OddEvenFill);
        // The mirror sends x = -7.3 to about 389.6 and x = 339.8 to about -44.3, so the order of
        // the points along x is reversed on the device.
        QTest::newRow("mirrored") << QTransform(-1.25, 0, 0, 1, 380.5, 0) << int(Qt::OddEvenFill);
    }
    void stripsMatchOnePolygon()
    {
        QFETCH(QTransform, transform);
        QFETCH(int, rule);
        const QPolygonF band = jaggedBand(400);
        const auto paint = [&](bool strips) {
            QImage image(300, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(transform);
            painter.setPen(Qt::NoPen);
            // Because the brush is translucent, a pixel filled by two strips comes out too dark;
            // an opaque brush would hide such an overlap.
            painter.setBrush(QColor(200, 40, 40, 140));
            if (strips)
                fillPolygonInStrips(
                    &painter, band.constData(), int(band.size()), Qt::FillRule(rule));
            else
                painter.drawPolygon(band, Qt::FillRule(rule));
            return image;
        };
        const QImage one = paint(false);
        const QImage split = paint(true);
        // Counts the pixels that the single polygon changed. Without the check at the end, two
        // blank images would match and pass.
        int painted = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y);
                const QRgb b = split.pixel(x, y);
                painted += a != qRgb(255, 255, 255);
                // Seams at the cuts differ by rounding of the coverage only.
                QVERIFY2(std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4
                        && std::abs(qBlue(a) - qBlue(b)) <= 4,
                    qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
        QVERIFY(painted > 5000);
    }

    void stripsOnlyOnRasterDevices()
    {
        // Recording devices and small polygons receive the polygon unchanged.
        const QPolygonF band = jaggedBand(400);
        // Each column gives two points, so this band has at least two points fewer than
        // stripMinimumPoints.
        const QPolygonF small = jaggedBand(stripMinimumPoints / 2 - 1);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            fillPolygonInStrips(&painter, band.constData(), int(band.size()));
            fillPolygonInStrips(&painter, small.constData(), int(small.size()));
        }
        const auto polygons = device.recordsOf(ZrPaintRecord::Polygon);
        // One record for each call, with the same points in the same order, shows that nothing was
        // cut.
        QCOMPARE(polygons.size(), 2);
        QCOMPARE(polygons.at(0).points, band);
        QCOMPARE(polygons.at(1).points, small);
    }

    void safeCentredEllipses()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            // The recorded box starts at the centre less the radii, 50 - 10 and 60 - 5, and is
            // twice the radii in size.
            safeDrawEllipseCentred(&painter, QPointF(50, 60), 10, 5);
            // NaN makes ordered comparisons false, so a check that only looked for values beyond a
            // limit would let it through.
            safeDrawEllipseCentred(&painter, QPointF(nan, 60), 10, 5);
            safeDrawEllipseCentred(&painter, QPointF(50, -0.5), 10, 5);
            safeDrawEllipseCentred(&painter, QPointF(50, 60), 0, 5);
            safeDrawEllipseCentred(&painter, QPointF(50, 60), 10, 1000001);
        }
        const auto ellipses = device.recordsOf(ZrPaintRecord::Ellipse);
        QCOMPARE(ellipses.size(), 1);
        QCOMPARE(ellipses.at(0).rect, QRectF(40, 55, 20, 10));
    }

    void rotatedText_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<double>("angle");
        // Expected top-left of the text box relative to the anchor, in
        // multiples of the text's width and height (x), or with the baseline
        // at the anchor (y = NaN).
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        const double baseline = std::numeric_limits<double>::quiet_NaN();
        // Without flags the text is centred on the anchor both ways, so a single alignment flag
        // changes one axis and leaves the other centred.
        QTest::newRow("centred") << 0 << 0.0 << -0.5 << -0.5;
        QTest::newRow("left") << int(Qt::AlignLeft) << 0.0 << 0.0 << -0.5;
        QTest::newRow("right") << int(Qt::AlignRight) << 0.0 << -1.0 << -0.5;
        QTest::newRow("top") << int(Qt::AlignTop) << 0.0 << -0.5 << 0.0;
        QTest::newRow("bottom") << int(Qt::AlignBottom) << 0.0 << -0.5 << -1.0;
        QTest::newRow("bottom wins over top")
            << int(Qt::AlignTop | Qt::AlignBottom) << 0.0 << -0.5 << -1.0;
        QTest::newRow("baseline") << rotatedTextBaseline << 0.0 << -0.5 << baseline;
        QTest::newRow("baseline over bottom")
            << (rotatedTextBaseline | int(Qt::AlignBottom) | int(Qt::AlignLeft)) << 30.0 << 0.0
            << baseline;
        // The box keeps its place relative to the anchor at 90 degrees, since the turn is in the
        // recorded transform and not in the position.
        QTest::newRow("left, turned") << int(Qt::AlignLeft) << 90.0 << 0.0 << -0.5;
    }
    void rotatedText()
    {
        QFETCH(int, flags);
        QFETCH(double, angle);
        QFETCH(double, left);
        QFETCH(double, top);
        ZrRecordingPaintDevice device;
        QSizeF size;
        QFont font("DejaVu Sans", 20);
        {
            QPainter painter(&device);
            painter.setFont(font);
            size = drawRotatedText(&painter, 200, 100, flags, "Angle", angle);
            QCOMPARE(painter.transform(), QTransform()); // restored
        }
        // Metrics depend on the device's resolution, so they are taken for the device that was
        // drawn on.
        const QFontMetrics metrics(font, &device);
        QCOMPARE(size, QSizeF(metrics.size(0, "Angle")));
        const auto texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 1);
        const ZrPaintRecord &text = texts.at(0);
        QCOMPARE(text.text, QString("Angle"));
        // The recorded position is on the baseline, so the expected top of the box is moved down
        // by the ascent. For top alignment that gives just the ascent, for bottom alignment the
        // ascent less the height. NaN puts the baseline at the anchor, y = 0.
        const double baselineY = std::isnan(top) ? 0.0 : top * size.height() + metrics.ascent();
        // Layout places glyphs by fractional metrics, the box by whole pixels.
        QVERIFY2(std::fabs(text.position.x() - left * size.width()) <= 1,
            qPrintable(QString::number(text.position.x())));
        QVERIFY2(std::fabs(text.position.y() - baselineY) <= 1,
            qPrintable(QString::number(text.position.y())));
        // The translation comes first, so the text turns about the anchor at 200, 100 and not
        // about the device's origin.
        const QTransform expected = QTransform().translate(200, 100).rotate(angle);
        QCOMPARE(text.transform, expected);
    }

    void keptMeasureDrawsTheSame_data()
    {
        QTest::addColumn<int>("flags");
        QTest::newRow("centred") << 0;
        QTest::newRow("baseline, left") << (rotatedTextBaseline | int(Qt::AlignLeft));
    }
    void keptMeasureDrawsTheSame()
    {
        QFETCH(int, flags);
        // Both routes draw the same three texts over each other, with a kept measure or without
        // one. The returned size is that of "B", so a measure that held on to "Angle" would show
        // in the size as well as in the pixels.
        const auto paint = [flags](QImage &image, ZrTextMeasure *measure) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(QFont("DejaVu Sans", 17));
            QSizeF size;
            for (const char *text : {"Angle", "Angle", "B"}) { // the second from the kept measure
                size = measure ? drawRotatedText(&painter, 80, 50, flags, text, 20, *measure)
                               : drawRotatedText(&painter, 80, 50, flags, text, 20);
            }
            return size;
        };
        QImage measured(200, 100, QImage::Format_ARGB32_Premultiplied);
        QImage unmeasured = measured;
        ZrTextMeasure measure;
        const QSizeF size = paint(measured, &measure);
        QCOMPARE(size, paint(unmeasured, nullptr));
        QCOMPARE(measured, unmeasured);
    }

    // The measure is first filled for "Angle" in plain 12 point. The rows after "unchanged" each
    // alter the text, the font or the resolution, and a measure that overlooked this would keep
    // the old size.
    void measureSeesTextFontAndResolution_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("dpi");
        const QFont font("DejaVu Sans", 12);
        QFont bold = font;
        bold.setBold(true);
        QFont larger = font;
        larger.setPointSize(30);
        QTest::newRow("unchanged") << "Angle" << font << 96;
        QTest::newRow("other text") << "Angles" << font << 96;
        QTest::newRow("bold") << "Angle" << bold << 96;
        QTest::newRow("larger") << "Angle" << larger << 96;
        QTest::newRow("other family") << "Angle" << QFont("DejaVu Serif", 12) << 96;
        QTest::newRow("printer resolution") << "Angle" << font << 600;
    }
    void measureSeesTextFontAndResolution()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(int, dpi);
        ZrTextMeasure measure;
        {
            // This device and its painter are gone before the second update, so the measure cannot
            // rely on either still being there.
            ZrRecordingPaintDevice screen;
            QPainter painter(&screen);
            painter.setFont(QFont("DejaVu Sans", 12));
            measure.update(&painter, QStringLiteral("Angle"));
        }
        ZrRecordingPaintDevice device(QSize(1000, 1000), dpi);
        QPainter painter(&device);
        painter.setFont(font);
        measure.update(&painter, text);
        // The expected values come from metrics built afresh for the second device, with nothing
        // kept.
        const QFontMetrics metrics(font, &device);
        QCOMPARE(measure.size, QSizeF(metrics.size(0, text)));
        QCOMPARE(measure.descent, metrics.descent());
    }
};

ZR_TEST_MAIN(TestZrPaintUtilities)
#include "tst_zrpaintutilities.moc"
