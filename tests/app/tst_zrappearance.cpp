#include "ZrProgramTestSupport.h"

#include "ZrTestApp.h"
#include "ZrZoomCombo.h"

#include <QTest>

using namespace ZrProgramTest;

/// What the window shows at the scale factor the test runs at (CTest runs
/// it at 1 and at 2): the grid over the whole page.
class TestZrAppearance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZrProgram::finish(); }

    void theGridCoversTheWholePage_data()
    {
        QTest::addColumn<QString>("zoom");
        for (const char *zoom : {"50%", "100%", "200%"})
            QTest::newRow(zoom) << QString::fromLatin1(zoom);
    }
    void theGridCoversTheWholePage()
    {
        QFETCH(QString, zoom);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->zoomCombo->setCurrentIndex(window->zoomCombo->findText(zoom));
        QVERIFY(page(*window)->grid.visible);
        QWidget *shown = window->collection;
        const QImage image = shown->grab().toImage();
        const double ratio = image.devicePixelRatio();
        // Grid lines (blue, faint) near each corner of the page.
        const int side = 60;
        const auto gridded = [&](QPoint corner) {
            const QRect area(corner, QSize(side, side));
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
                    if (c.blue() > c.red() + 4)
                        return true;
                }
            return false;
        };
        const int right = shown->width() - side;
        const int bottom = shown->height() - side;
        QVERIFY(gridded(QPoint(0, 0)));
        QVERIFY(gridded(QPoint(right, 0)));
        QVERIFY(gridded(QPoint(0, bottom)));
        QVERIFY(gridded(QPoint(right, bottom)));
    }
};

ZR_TEST_MAIN(TestZrAppearance)
#include "tst_zrappearance.moc"
