#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrFigPolygon.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <cmath>

namespace {
constexpr int side = 600;
constexpr int mixedCodes[] = {ToolLine, ToolCircleCentreRadius, ToolArcThreePoint, ToolEllipseAxis,
    ToolPolygon, ToolSmoothedCurve, ToolCircleDiameter, ToolArcCentre};

// Figure i of a page of size figures spread over spread units.
ZrFigure *mixedFigure(int i, double size, double spread, bool filled)
{
    const int code = mixedCodes[i % std::size(mixedCodes)];
    ZrFigure *figure = gFigureRegistry.create(code, 0);
    const ZrVector centre(
        size + std::fmod(i * 7919.0, spread), size + std::fmod(i * 104729.0, spread));
    const ZrVector around[]
        = {ZrVector(-size, 0), ZrVector(0, 0.9 * size), ZrVector(size, 0.2 * size),
            ZrVector(0.3 * size, -size), ZrVector(-0.6 * size, -0.7 * size)};
    if (code == ToolPolygon) {
        auto *polygon = static_cast<ZrFigPolygon *>(figure);
        for (int k = 0; k < 5; ++k)
            polygon->points.editPoint(k)->position = centre + around[k];
        polygon->points.resize(6);
        polygon->pointCount = 5;
        polygon->polygonData()->padEdges(5);
    } else {
        for (int k = 0; k < figure->points.count(); ++k)
            figure->points.editPoint(k)->position = centre + around[k % 5];
    }
    if (filled && figure->style)
        figure->style->brush = QBrush(QColor(40, 160, 90, 150));
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

// The page painted straight onto an image (curves flattened for it), or
// recorded as a picture and replayed (the fixed flattening).
QImage painted(ZrDrawWidget &page, bool throughPicture)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (throughPicture) {
        QPicture picture;
        QPainter recorder(&picture);
        recorder.setRenderHint(QPainter::Antialiasing);
        page.drawPage(&recorder, page.pageRect());
        recorder.end();
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
    } else {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        page.drawPage(&painter, page.pageRect());
    }
    return image;
}
} // namespace

/// Curves painted on an image are flattened for their size there: the page
/// looks as with the fixed flattening, within antialiasing.
class TestZrPageFlattening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
    }
    void cleanup() { gFigureRegistry.clear(); }

    void mixedPageLooksTheSame_data()
    {
        QTest::addColumn<double>("size"); ///< half a figure's width, units
        QTest::addColumn<double>("scale"); ///< page units per pixel
        QTest::addColumn<bool>("filled");
        QTest::addColumn<double>("penWidth"); ///< points
        const double zoom1 = 2540.0 / 96;
        QTest::newRow("small, zoom 1") << 750.0 << zoom1 << false << 1.0;
        QTest::newRow("small, filled") << 750.0 << zoom1 << true << 1.0;
        QTest::newRow("tiny") << 60.0 << zoom1 << false << 0.5;
        // Beyond zoom 4 the fixed flattening itself strays from the curves.
        QTest::newRow("large, zoom 4") << 750.0 << zoom1 / 4 << true << 2.0;
        QTest::newRow("thick pens, zoom 2") << 750.0 << zoom1 / 2 << true << 4.0;
    }

    void mixedPageLooksTheSame()
    {
        QFETCH(double, size);
        QFETCH(double, scale);
        QFETCH(bool, filled);
        QFETCH(double, penWidth);
        ZrDrawWidget page;
        const double spread = std::max(side * scale - 2 * size, 1.0);
        for (int i = 0; i < 48; ++i) {
            ZrFigure *figure = mixedFigure(i, size, spread, filled);
            figure->style->pen.pen.setWidthF(penWidth);
            page.addFigure(figure);
        }
        page.grid.visible = false;
        page.setScale(scale);
        const QImage ours = painted(page, false);
        const QImage fixed = painted(page, true);
        QVERIFY(ours != QImage(side, side, QImage::Format_ARGB32_Premultiplied));
        // Antialiasing: with every chord within a quarter pixel of its curve
        // the ink of each small neighbourhood stays the same, though single
        // pixels of thin lines differ where the chords meet.
        const auto averaged = [](const QImage &image, int x, int y, int channel) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y + dy));
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = row[x + dx];
                    sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
                }
            }
            return sum / 9.0;
        };
        double worst = 0;
        qint64 changed = 0;
        qint64 inked = 0;
        for (int y = 1; y + 1 < side; ++y) {
            for (int x = 1; x + 1 < side; ++x) {
                double d = 0;
                for (int channel = 0; channel < 3; ++channel)
                    d = std::max(d,
                        std::fabs(averaged(ours, x, y, channel) - averaged(fixed, x, y, channel)));
                worst = std::max(worst, d);
                changed += d > 24 ? 1 : 0;
                inked += fixed.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QVERIFY2(worst <= 32, qPrintable(QString::number(worst)));
        QVERIFY2(
            changed * 100 <= inked, qPrintable(QStringLiteral("%1 of %2").arg(changed).arg(inked)));
    }
};

ZR_TEST_MAIN(TestZrPageFlattening)
#include "tst_zrpageflattening.moc"
