/*
 * Checks free functions that name, compare, crop, fill, pad and recolour images, using small
 * images built in memory. The larger tests are table-driven: a _data() slot supplies rows that the
 * slot of the same name fetches. Cropping, filling and padding change the image handed to them, so
 * a test builds a fresh one and inspects it after the call. The colour from imageMarkerRgb()
 * recurs with two roles: flood fill leaves it between the hatch lines, and padding looks for it to
 * find the row it measures from.
 */
#include "ZrImageUtilities.h"
#include "ZrTestApp.h"

#include <QPalette>

#include <cstdlib>

namespace {
QImage filledImage(int w, int h, QColor colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

/// Rows of the image as text: '#' colour, 'm' marker, '.' anything else.
QStringList picture(const QImage &image, QRgb colour)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // pixel() includes the alpha byte, so a colour made with qRgb() matches only fully
            // opaque pixels.
            const QRgb p = image.pixel(x, y);
            row += p == colour ? '#' : p == imageMarkerRgb() ? 'm' : '.';
        }
        rows << row;
    }
    return rows;
}
} // namespace

class TestZrImageUtilities : public QObject
{
    Q_OBJECT

private slots:
    void formatDescriptions_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("filter");
        QTest::newRow("png") << "png"
                             << "Portable Network Graphics (*.png)";
        // The case of the suffix does not matter, and the pattern comes out in lower case.
        QTest::newRow("upper JPEG") << "JPEG"
                                    << "Joint Photographic Experts Group File (*.jpeg)";
        QTest::newRow("tif") << "Tif"
                             << "Tagged Image File Format (*.tif)";
        QTest::newRow("svg") << "svg"
                             << "Scalable Vector Graphics (*.svg)";
        // An unknown suffix has no description, but the space before the bracket remains.
        QTest::newRow("unknown") << "webp"
                                 << " (*.webp)";
    }
    void formatDescriptions()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, filter);
        QCOMPARE(imageFileFilter(suffix), filter);
    }

    void fingerprintAndDifference()
    {
        QImage image = filledImage(200, 50, Qt::red);
        scaleToFingerprint(image);
        // The aspect ratio is dropped: 200 by 50 becomes 30 by 30.
        QCOMPARE(image.size(), QSize(30, 30));
        QCOMPARE(QColor(image.pixel(15, 15)), QColor(Qt::red));

        QImage a = filledImage(2, 1, QColor(10, 10, 10, 10));
        QImage b = filledImage(2, 1, QColor(13, 10, 10, 10));
        // One channel differs by 3 in each of the two pixels.
        QCOMPARE(imageDifference(a, b, 1000), 18u);
        // Squared differences are summed, 3 * 3 = 9 for each pixel. The first 9 already passes the
        // limit of 5, so the second pixel is not added; a result at or above the limit is not the
        // full difference.
        QCOMPARE(imageDifference(a, b, 5), 9u); // stops once the limit is reached
        QCOMPARE(imageDifference(a, a, 1000), 0u);
        // A null image has no pixels to compare, and the result lies far above the limit passed
        // in.
        QCOMPARE(imageDifference(a, QImage(), 1000), 1316134912u);
    }

    void cropToContent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("content");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QRect>("kept");
        // The kept area is the box around the content, widened by the margin. A QRect made from
        // two points includes both, so 45 to 55 is 11 pixels wide.
        QTest::newRow("one pixel with margin") << QSize(100, 100) << QList<QPoint> {{50, 40}} << 5
                                               << QRect(QPoint(45, 35), QPoint(55, 45));
        // The content spans 1 to 18 across and 2 to 8 down. Widened by 3 it would run from -2 to
        // 21 and from -1 to 11, so it is cut to the whole image.
        QTest::newRow("margin clipped at the edges")
            << QSize(20, 10) << QList<QPoint> {{1, 8}, {18, 2}} << 3 << QRect(0, 0, 20, 10);
        QTest::newRow("no margin") << QSize(10, 10) << QList<QPoint> {{2, 3}, {6, 4}} << 0
                                   << QRect(QPoint(2, 3), QPoint(6, 4));
        // Sizes beyond 16 bits must not wrap.
        QTest::newRow("wide image") << QSize(40000, 2) << QList<QPoint> {{39990, 1}} << 2
                                    << QRect(QPoint(39988, 0), QPoint(39992, 1));
    }
    void cropToContent()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, content);
        QFETCH(int, margin);
        QFETCH(QRect, kept);
        QImage image = filledImage(size.width(), size.height(), Qt::white);
        // The second background counts as background too.
        image.setPixel(0, size.height() - 1, qRgba(0, 0, 0, 0));
        for (const QPoint &p : content)
            image.setPixel(p, qRgb(0, 0, 0));
        // Were the transparent corner pixel taken for content, the result would reach to x = 0 and
        // the bottom row.
        const QRect result
            = cropImageToContent(image, margin, qRgb(255, 255, 255), qRgba(0, 0, 0, 0));
        QCOMPARE(result, kept);
        QCOMPARE(image.size(), kept.size());
        // The returned rectangle uses the coordinates of the uncropped image, so its corner is
        // subtracted: (50, 40) - (45, 35) finds the pixel at (5, 5).
        const QPoint first = content.first() - kept.topLeft();
        QCOMPARE(image.pixel(first), qRgb(0, 0, 0));
    }

    void cropWithoutContentOrPixels()
    {
        // Without content there is nothing to keep, and the image itself becomes null along with
        // the rectangle.
        QImage blank = filledImage(8, 8, Qt::white);
        QCOMPARE(cropImageToContent(blank, 2, qRgb(255, 255, 255), imageMarkerRgb()), QRect());
        QVERIFY(blank.isNull());

        QImage none;
        QCOMPARE(cropImageToContent(none, 2, qRgb(255, 255, 255), imageMarkerRgb()), QRect());
        QVERIFY(none.isNull());
    }

    void floodFillHatches_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("onHatch");
        QTest::addColumn<QPoint>("offHatch");
        // A solid fill has no gaps; the negative point switches the off-hatch check off.
        QTest::newRow("solid") << int(Qt::SolidPattern) << QPoint(5, 5) << QPoint(-1, -1);
        // Lines repeat every 8 pixels, counted from the image's corner and not from the start
        // pixel: x = 8 is on a line, x = 7 is not.
        QTest::newRow("vertical") << int(Qt::VerPattern) << QPoint(8, 3) << QPoint(7, 8);
        QTest::newRow("cross") << int(Qt::CrossPattern) << QPoint(5, 8) << QPoint(5, 7);
        // On this hatch x + y is a multiple of 8: 5 + 11 = 16 is on a line, 5 + 5 = 10 is not.
        QTest::newRow("backward diagonal")
            << int(Qt::BDiagPattern) << QPoint(5, 11) << QPoint(5, 5);
        // Here y - x decides: 10 - 2 = 8 is on a line, 11 - 2 = 9 is not.
        QTest::newRow("forward diagonal")
            << int(Qt::FDiagPattern) << QPoint(2, 10) << QPoint(2, 11);
        // Either diagonal will do: 1 + 7 = 8 is on a line, while (1, 2) has sum 3 and difference
        // 1.
        QTest::newRow("diagonal cross")
            << int(Qt::DiagCrossPattern) << QPoint(1, 7) << QPoint(1, 2);
    }
    void floodFillHatches()
    {
        QFETCH(int, style);
        QFETCH(QPoint, onHatch);
        QFETCH(QPoint, offHatch);
        QImage image = filledImage(16, 16, Qt::white);
        floodFillImage(&image, 3, 3, Qt::blue, style);
        // The start pixel takes the colour even where no line passes, as with the vertical hatch
        // at x = 3.
        QCOMPARE(image.pixel(3, 3), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(onHatch), qRgb(0, 0, 255));
        // Filled pixels between the lines end up in the marker colour, not in their old white.
        if (offHatch.x() >= 0)
            QCOMPARE(image.pixel(offHatch), imageMarkerRgb());
    }

    void floodFillHorizontalHatch()
    {
        QImage image = filledImage(16, 16, Qt::white);
        // The alpha of 40 is not kept: the lines are expected in opaque blue.
        floodFillImage(&image, 3, 3, QColor(0, 0, 255, 40), Qt::HorPattern);
        const QStringList rows = picture(image, qRgb(0, 0, 255));
        const QString full(16, '#');
        const QString gap(16, 'm');
        for (int y = 0; y < 16; ++y) {
            if (y == 0 || y == 8)
                QCOMPARE(rows.at(y), full);
            else if (y == 3)
                QCOMPARE(rows.at(y), "mmm#" + QString(12, 'm')); // the start pixel
            else
                QCOMPARE(rows.at(y), gap);
        }
    }

    void floodFillSixteenBitImageFinishes()
    {
        // 16-bit pixels cannot hold the marker colour; the fill must still end.
        QImage image = filledImage(16, 16, Qt::white, QImage::Format_RGB16);
        floodFillImage(&image, 3, 3, Qt::blue, Qt::HorPattern);
        QCOMPARE(image.pixel(3, 0), qRgb(0, 0, 255));
        // Reading the marker back exactly means that the image no longer has its 16-bit format
        // after the call.
        QCOMPARE(image.pixel(3, 5), imageMarkerRgb());
    }

    void floodFillRegionAndRefusals()
    {
        // A wall of black keeps the fill on its side.
        QImage image = filledImage(6, 3, Qt::white, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            image.setPixel(3, y, qRgb(0, 0, 0));
        floodFillImage(&image, 0, 1, Qt::red, Qt::SolidPattern);
        // The wall and the untouched white beyond it both print as dots.
        QCOMPARE(picture(image, qRgb(255, 0, 0)), (QStringList {"###...", "###...", "###..."}));

        // A fill that starts on the marker colour leaves that pixel as it was.
        QImage marked = filledImage(4, 4, QColor(imageMarkerRgb()));
        floodFillImage(&marked, 1, 1, Qt::red, Qt::SolidPattern);
        QCOMPARE(marked.pixel(1, 1), imageMarkerRgb());

        QImage same = filledImage(4, 4, Qt::red);
        floodFillImage(&same, 1, 1, Qt::red, Qt::HorPattern);
        QCOMPARE(same.pixel(1, 1), qRgb(255, 0, 0));

        // A null image is accepted and ignored; style 1 is Qt::SolidPattern.
        floodFillImage(nullptr, 0, 0, Qt::red, 1);
        QImage small = filledImage(2, 2, Qt::white);
        floodFillImage(&small, 5, 5, Qt::red, 1); // outside: nothing
        QCOMPARE(small.pixel(1, 1), qRgb(255, 255, 255));
    }

    void padBelowBaseline_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("markerRow");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<int>("depth");
        // A unit is dpi / 72 rows. White rows are added until the rows from the marker down, its
        // own included, make whole units, and the depth is their number, negated: 21 - 10 = 11
        // rows grow to 12, and 12 / 2 gives -6.
        QTest::newRow("grows one row") << 21 << 10 << 144 << 22 << -6;
        QTest::newRow("already whole") << 20 << 10 << 144 << 20 << -5;
        // 50 / 72 is below 1 and counts as 1, so 9 - 4 = 5 rows give -5.
        QTest::newRow("unit at least 1") << 9 << 4 << 50 << 9 << -5;
        QTest::newRow("no marker: row 1") << 10 << -1 << 216 << 10 << -3;
        // 10 - 3 = 7 rows need two more to make three units of 3.
        QTest::newRow("grows two rows") << 10 << 3 << 216 << 12 << -3;
    }
    void padBelowBaseline()
    {
        QFETCH(int, height);
        QFETCH(int, markerRow);
        QFETCH(int, dpi);
        QFETCH(int, newHeight);
        QFETCH(int, depth);
        QImage image = filledImage(5, height, Qt::black);
        if (markerRow >= 0)
            image.setPixel(2, markerRow, imageMarkerRgb());
        QCOMPARE(padImageBelowBaseline(image, dpi), depth);
        QCOMPARE(image.height(), newHeight);
        // The old last row keeps its black; the added rows below it are white.
        QCOMPARE(image.pixel(0, height - 1), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(4, newHeight - 1),
            newHeight > height ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }

    void tint_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("level");
        QTest::addColumn<QColor>("tint");
        // The level sets the weakest channel, 0.5 * 255 = 127.5 cut to 127, while the strongest
        // goes to 255.
        QTest::newRow("red half") << QColor(255, 0, 0) << 0.5 << QColor(255, 127, 127);
        // Levels above 1 or below 0 act as 0.9: 229.5 is cut to 229.
        QTest::newRow("level out of range") << QColor(255, 0, 0) << 1.5 << QColor(255, 229, 229);
        QTest::newRow("negative level") << QColor(0, 0, 255) << -1.0 << QColor(229, 229, 255);
        // Grey has no hue to keep, so its own 90 is dropped and the level alone counts: 0.2 * 255
        // = 51.
        QTest::newRow("grey") << QColor(90, 90, 90) << 0.2 << QColor(51, 51, 51);
        QTest::newRow("green, zero level") << QColor(0, 128, 0) << 0.0 << QColor(0, 255, 0);
        // Hue keeps its place between the channels: orange stays orange.
        QTest::newRow("orange") << QColor(255, 128, 0) << 0.0 << QColor(255, 128, 0);
        // The middle channel is placed in proportion: 127.5 + 128 / 255 * 127.5 = 191.5, cut to
        // 191.
        QTest::newRow("violet") << QColor(128, 0, 255) << 0.5 << QColor(191, 127, 255);
        QTest::newRow("cyan-ish") << QColor(0, 255, 128) << 0.5 << QColor(127, 255, 191);
    }
    void tint()
    {
        QFETCH(QColor, colour);
        QFETCH(double, level);
        QFETCH(QColor, tint);
        QCOMPARE(tintColor(colour, level), tint);
    }

    void darkPaletteColours_data()
    {
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        // The rows fit a lightness of 1 - 0.85 l: black gives 1, white gives 0.15 and not full
        // black, and 0.4 gives 0.66.
        QTest::newRow("black ink") << QColor(0, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("half-clear ink") << QColor(0, 0, 0, 128) << QColor(255, 255, 255, 128);
        QTest::newRow("white paper") << QColor(255, 255, 255) << QColor::fromHslF(0, 0, 0.15f);
        QTest::newRow("red") << QColor::fromHslF(0, 1, 0.4f) << QColor::fromHslF(0, 1, 0.66f);
    }
    // Lightness turns over, hue, saturation and opacity stay; a premultiplied
    // picture comes out as its straight colours say.
    void darkPaletteColours()
    {
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        for (const QImage::Format format :
            {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage picture(2, 1, format);
            picture.fill(Qt::transparent);
            picture.setPixelColor(0, 0, light);
            // Differs from the default of 1, so a ratio lost on the way would show.
            picture.setDevicePixelRatio(2);
            const QImage shown = forDarkPalette(picture);
            QCOMPARE(shown.devicePixelRatio(), 2.0);
            const QColor got = shown.pixelColor(0, 0);
            // A premultiplied image stores rounded channels at alpha 128, so the straight colour
            // comes back only approximately.
            QVERIFY2(std::abs(got.red() - dark.red()) <= 2
                    && std::abs(got.green() - dark.green()) <= 2
                    && std::abs(got.blue() - dark.blue()) <= 2
                    && std::abs(got.alpha() - dark.alpha()) <= 1,
                qPrintable(got.name(QColor::HexArgb)));
            QCOMPARE(qAlpha(shown.pixel(1, 0)), 0);
        }
    }

    void darkPalettesAreTold()
    {
        QPalette palette;
        // Both roles are set in each half, so the palette of the system running the test does not
        // decide the outcome.
        palette.setColor(QPalette::Window, QColor(239, 239, 239));
        palette.setColor(QPalette::WindowText, Qt::black);
        QVERIFY(!isDarkPalette(palette));
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::WindowText, QColor(238, 238, 236));
        QVERIFY(isDarkPalette(palette));
    }
};

ZR_TEST_MAIN(TestZrImageUtilities)
#include "tst_zrimageutilities.moc"
