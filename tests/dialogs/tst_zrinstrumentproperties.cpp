/*
 * Exercises the property dialogs of four drawing instruments and the previews of three of them.
 * The value tests write a record directly, load it into a dialog, change widgets where the row
 * asks for it, apply, and read the same record again, which shows how sliders and text fields
 * round, clamp or reject a value. The preview tests paint into a recording device and compare the
 * recorded shapes with pixel positions worked out from the area. The figure types and dialog
 * openers are registered once at the start, while drawing state, settings and fake interaction are
 * reset before each row.
 */
#include "GADMath.h"
#include "ZrBearingsProperties.h"
#include "ZrClockProperties.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBearing.h"
#include "ZrFigClock.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRuler.h"
#include "ZrInstrumentFigures.h"
#include "ZrNumeric.h"
#include "ZrProtractorProperties.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrRulerProperties.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {
/// The exact clockwise angle from north to the bearing's end, in degrees.
double exactBearing(const ZrFigBearing &bearing)
{
    const ZrVector origin = bearing.points.mappedPoint(ZrFigBearing::Origin);
    // Both arms are taken relative to the origin, so the place of the figure on the page does not
    // affect the angle.
    const ZrVector north = bearing.points.mappedPoint(ZrFigBearing::NorthPoint) - origin;
    const ZrVector target = bearing.points.mappedPoint(ZrFigBearing::Target) - origin;
    // Converted from radians and not rounded, so callers compare it with a tolerance.
    return target.angleTo(north) * zrShortDegreesPerRadian;
}

/// A bearing at (5000, 5000), north straight up, turned to degrees.
void placeBearing(ZrFigBearing &bearing, double degrees)
{
    // y grows downwards: with the origin at 5000, the north point at 4000 and the target at 3000
    // both lie straight above it. The bearing therefore starts at 0 before setBearing() turns it.
    bearing.points.editPoint(ZrFigBearing::Origin)->position = ZrVector(5000, 5000);
    bearing.points.editPoint(ZrFigBearing::NorthPoint)->position = ZrVector(5000, 4000);
    bearing.points.editPoint(ZrFigBearing::Target)->position = ZrVector(5000, 3000);
    bearing.points.updatePositions();
    // QVERIFY returns from this helper alone, so after a failure the calling test goes on with an
    // unturned bearing.
    QVERIFY(bearing.setBearing(degrees));
}
} // namespace

/// The dialogs of the protractor, the ruler, the clock and the bearing.
class TestZrInstrumentProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void protractorDirection_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("chooseClockwise");
        QTest::addColumn<int>("applied");
        // A stored 1 means anti-clockwise and 0 means clockwise.
        QTest::newRow("anticlockwise kept") << 1 << false << 1;
        QTest::newRow("clockwise kept") << 0 << false << 0;
        QTest::newRow("clockwise chosen") << 1 << true << 0;
    }
    void protractorDirection()
    {
        QFETCH(int, stored);
        QFETCH(bool, chooseClockwise);
        QFETCH(int, applied);
        ZrFigProtractor360 protractor;
        protractor.protractorData()->antiClockwise = qint16(stored);
        ZrProtractorProperties dialog;
        dialog.loadFigure(&protractor);
        QCOMPARE(dialog.antiClockwise->isChecked(), stored == 1);
        QCOMPARE(dialog.antiClockwise->text(), QStringLiteral("Anti-clockwise"));
        if (chooseClockwise)
            dialog.clockwise->setChecked(true);
        dialog.applyToFigure(&protractor);
        // QCOMPARE needs the same type on both sides, so the 16 bit field is widened to int.
        QCOMPARE(int(protractor.protractorData()->antiClockwise), applied);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    /// Sliders in steps of 150 and 25, clamped to 0 to 20.
    void rulerSizes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("heightShown");
        QTest::addColumn<int>("marginShown");
        QTest::addColumn<double>("widthStored");
        QTest::addColumn<int>("marginStored");
        QTest::newRow("15 mm, 5 mm") << 1500.0 << 125 << 10 << 5 << 1500.0 << 125;
        // 1600 / 150 is 10.67, shown as 10 and stored as 10 * 150 = 1500; 130 / 25 is 5.2, shown
        // as 5 and stored as 125. Applying without touching a slider can thus change a value that
        // lies between two steps.
        QTest::newRow("16 mm rounds down") << 1600.0 << 130 << 10 << 5 << 1500.0 << 125;
        // 4000 / 150 is about 26 and 600 / 25 is 24. Both stop at 20, which gives 3000 and 500.
        QTest::newRow("beyond the sliders") << 4000.0 << 600 << 20 << 20 << 3000.0 << 500;
    }
    void rulerSizes()
    {
        QFETCH(double, width);
        QFETCH(int, margin);
        ZrFigRuler ruler;
        ruler.rulerData()->rulerWidth = width;
        ruler.rulerData()->margin = margin;
        ZrRulerProperties dialog;
        dialog.loadFigure(&ruler);
        // QTEST compares with the data column of that name and needs the column's exact type,
        // hence the int() around the stored margin below.
        QTEST(dialog.height->value(), "heightShown");
        QTEST(dialog.margin->value(), "marginShown");
        dialog.applyToFigure(&ruler);
        QTEST(ruler.rulerData()->rulerWidth, "widthStored");
        QTEST(int(ruler.rulerData()->margin), "marginStored");
    }

    void rulerStartAndFactor_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<double>("scaleFactor");
        QTest::newRow("2.7") << QStringLiteral("2.7") << QStringLiteral("0.5") << 2 << 0.5;
        // The start is cut towards zero, so -2.7 gives -2 and not -3. The factor keeps its
        // fraction and may be typed as one: 3/2 gives 1.5.
        QTest::newRow("-2.7") << QStringLiteral("-2.7") << QStringLiteral("3/2") << -2 << 1.5;
        QTest::newRow("unreadable") << QStringLiteral("abc") << QStringLiteral("abc") << 7 << 2.0;
        QTest::newRow("empty") << QString() << QString() << 7 << 2.0;
        // 3000000000 is above the largest 32 bit int, 2147483647, so the stored start of 7 stays.
        QTest::newRow("beyond int")
            << QStringLiteral("3000000000") << QStringLiteral("2") << 7 << 2.0;
    }
    void rulerStartAndFactor()
    {
        QFETCH(QString, start);
        QFETCH(QString, factor);
        ZrFigRuler ruler;
        // 7 and 2.0 are what the unreadable and empty rows expect back, as text that gives no
        // number leaves the record alone.
        ruler.rulerData()->startAt = 7;
        ruler.rulerData()->scaleFactor = 2.0;
        ZrRulerProperties dialog;
        dialog.loadFigure(&ruler);
        QCOMPARE(dialog.startScale->text(), QStringLiteral("7"));
        dialog.startScale->setText(start);
        dialog.scaleFactor->setText(factor);
        dialog.applyToFigure(&ruler);
        QTEST(int(ruler.rulerData()->startAt), "startAt");
        QTEST(ruler.rulerData()->scaleFactor, "scaleFactor");
    }

    /// The preview's body hangs from the area's top edge with "Scale at
    /// Top", else it stands on its bottom edge.
    void rulerPreviewBaseline_data()
    {
        QTest::addColumn<bool>("atTop");
        QTest::newRow("bottom") << false;
        QTest::newRow("top") << true;
    }
    void rulerPreviewBaseline()
    {
        QFETCH(bool, atTop);
        ZrFigRuler ruler;
        ZrRulerProperties dialog;
        dialog.loadFigure(&ruler);
        dialog.scaleAtTop->setChecked(atTop);
        dialog.offset->setValue(0);
        ZrRecordingPaintDevice device;
        const QRect area(20, 300, 400, 90);
        {
            // The inner block destroys the painter, which ends the painting before the records are
            // read.
            QPainter painter(&device);
            dialog.paintPreview(&painter, area);
        }
        const QVector<ZrPaintRecord> bodies = device.recordsOf(ZrPaintRecord::Polygon);
        QVERIFY(!bodies.isEmpty());
        // The points were recorded in the painter's own coordinates, so the recorded transform is
        // needed to get device pixels. The first polygon is taken to be the body.
        const QRectF body = bodies.first().transform.map(bodies.first().points).boundingRect();
        // The middle 80 % of the width.
        QVERIFY(std::fabs(body.left() - (60 - ruler.rulerData()->margin / 26.4583)) < 2);
        // QRect::bottom() is the last row inside, 300 + 90 - 1 = 389, while QRectF::bottom() is
        // top plus height. The tolerance of 1.5 covers that difference of one.
        if (atTop)
            QVERIFY2(
                std::fabs(body.top() - area.top()) < 1.5, qPrintable(QString::number(body.top())));
        else
            QVERIFY2(std::fabs(body.bottom() - area.bottom()) < 1.5,
                qPrintable(QString::number(body.bottom())));
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void clockRatios_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("applied");
        // The sliders hold whole percents from 60 to 100. 0.855 shows as 85 and comes back as
        // 0.85, while 0.5 and 1.2 are moved to the nearest end.
        QTest::newRow("0.855") << 0.855 << 85 << 0.85;
        QTest::newRow("below") << 0.5 << 60 << 0.6;
        QTest::newRow("above") << 1.2 << 100 << 1.0;
    }
    void clockRatios()
    {
        QFETCH(double, stored);
        QFETCH(int, shown);
        QFETCH(double, applied);
        ZrFigClock clock;
        // The pointer is used again after applying, so the dialog has to change this record in
        // place and not replace it.
        ZrEditDataClock *record = clock.clockData();
        record->numbersRatio = stored;
        record->internalMinutes = stored;
        record->time = QStringLiteral("3:15");
        ZrClockProperties dialog;
        dialog.loadFigure(&clock);
        // Both ratios were given the same stored value, so sliders 6 and 4 must show the same
        // number.
        QCOMPARE(dialog.ratioSliders[6]->value(), shown);
        QCOMPARE(dialog.ratioSliders[4]->value(), shown);
        QCOMPARE(dialog.time->text(), QStringLiteral("3:15"));
        // The time is kept as typed, without being checked as a time.
        dialog.time->setText(QStringLiteral("not a time"));
        dialog.applyToFigure(&clock);
        QCOMPARE(record->numbersRatio, applied);
        QCOMPARE(record->internalMinutes, applied);
        QCOMPARE(record->time, QStringLiteral("not a time"));
    }

    void clockPreviewCorners()
    {
        ZrFigClock clock;
        const QRect area(10, 20, 160, 160);
        ZrClockProperties::placePreview(clock, area);
        // The corners run from bottom right through bottom left and top left to top right. QRect's
        // right and bottom are the last pixels inside: 10 + 160 - 1 = 169 and 20 + 160 - 1 = 179.
        const QVector<ZrVector> expected {{169, 179}, {10, 179}, {10, 20}, {169, 20}};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(clock.points.mappedPoint(k), expected[k]);
        ZrClockProperties dialog;
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            dialog.paintPreview(&painter, area);
        }
        QVERIFY(!device.records().isEmpty());
    }

    /// The field shows the bearing rounded: an untouched OK keeps the exact
    /// bearing; a typed one turns it; an unreadable one leaves it.
    void bearingText_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("applied");
        QTest::newRow("compass, untouched") << 2 << 50.0 << QString() << 50.0;
        // If an untouched field were read back, the rounding would lose the 0.4 degrees, far more
        // than the tolerance of 1e-6 allows.
        QTest::newRow("true, untouched") << 0 << 50.4 << QString() << 50.4;
        QTest::newRow("relative, untouched") << 1 << 50.4 << QString() << 50.4;
        // N45E is 45 degrees from north towards east, a bearing of 45.
        QTest::newRow("N45E") << 2 << 50.0 << QStringLiteral("N45E") << 45.0;
        QTest::newRow("120") << 0 << 50.0 << QStringLiteral("120") << 120.0;
        QTest::newRow("xyz") << 0 << 50.0 << QStringLiteral("xyz") << 50.0;
    }
    void bearingText()
    {
        QFETCH(int, style);
        QFETCH(double, degrees);
        QFETCH(QString, typed);
        QFETCH(double, applied);
        ZrFigBearing bearing;
        placeBearing(bearing, degrees);
        // The style is set before loading because the text shown in the field depends on it.
        bearing.bearingData()->bearingStyle = style;
        ZrBearingsProperties dialog;
        dialog.loadFigure(&bearing);
        QCOMPARE(dialog.bearingString->text(), bearing.bearingText());
        // An empty column stands for a user who leaves the field alone, not for one who clears it.
        if (!typed.isEmpty())
            dialog.bearingString->setText(typed);
        // Shows that the other settings are applied even when the bearing text is untouched or
        // unreadable.
        dialog.showArc->setChecked(false);
        dialog.applyToFigure(&bearing);
        QVERIFY2(std::fabs(exactBearing(bearing) - applied) < 1e-6,
            qPrintable(QString::number(exactBearing(bearing))));
        QVERIFY(!bearing.bearingData()->showArc);
    }

    void bearingPreviewPoints()
    {
        ZrFigBearing bearing;
        // The odd sizes put the middle on half pixels: 10 + 121 / 2 = 70.5 and 20 + 81 / 2 = 60.5.
        // The integer QRect::center() would give 70 and 60. The last pixels inside are 130 and
        // 100.
        const QRect area(10, 20, 121, 81);
        // Figure units per pixel, 2540 units to 96 pixels. The expected points are pixel positions
        // times this factor.
        const double s = 2540.0 / 96;
        ZrBearingsProperties::placePreview(bearing, area, s);
        const auto at = [&](int point) { return bearing.points.at(point)->position; };
        QCOMPARE(at(ZrFigBearing::Origin), ZrVector(70.5 * s, 60.5 * s));
        QCOMPARE(at(ZrFigBearing::NorthPoint), ZrVector(70.5 * s, 20 * s));
        QCOMPARE(at(ZrFigBearing::Target), ZrVector(130 * s, 100 * s));
        // The typed text does not turn the preview: its bearing line runs
        // to the corner.
        ZrFigBearing shown;
        // Neither the loaded 10 degrees nor the typed N matches the line to the corner, so a
        // preview that followed either of them would fail.
        placeBearing(shown, 10);
        ZrBearingsProperties dialog;
        dialog.loadFigure(&shown);
        dialog.bearingString->setText(QStringLiteral("N"));
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            dialog.paintPreview(&painter, area);
        }
        const QVector<ZrPaintRecord> lines = device.recordsOf(ZrPaintRecord::Line);
        // Guards the two indexed reads below, which rely on the drawing order: the bearing line
        // first, then the north line. Their ends are in pixels, without the factor s.
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[0].points.first(), QPointF(70.5, 60.5));
        QCOMPARE(lines[0].points.last(), QPointF(130, 100));
        QCOMPARE(lines[1].points.last(), QPointF(70.5, 20));
    }
};

ZR_TEST_MAIN(TestZrInstrumentProperties)
#include "tst_zrinstrumentproperties.moc"
