/*
 * Drives a bearing figure made of an origin, a target and a north point, and checks the angle,
 * texts, drawing and stored record that follow from them. The tests set the three points through
 * place(), then turn the figure with setBearing, parseBearing or dragControlPoint and read the
 * result back from the points or from the texts. Two tests put figures on a page, where a dragged
 * north arm reaches the page's other bearings through the newNorth signal. Painting is checked
 * through a recording device, so it must finish before its records are read. Drawing state and
 * settings are reset before each test, because a new figure takes its defaults from the settings.
 */
#include "GADFactory.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBearing.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrLegacyBytes.h"
#include "ZrNumeric.h"
#include "ZrProcessorClock.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
// Radians in one degree, pi / 180, so degrees times this value can go to std::sin and std::cos.
constexpr double degree = 0.017453292519943295;

// Fills in only the position and leaves the rest of the candidate at its defaults. The drag calls
// take this candidate and a plain point, and the tests give both the same coordinates.
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// Origin, target and north point placed directly.
void place(ZrFigBearing &bearing, ZrVector origin, ZrVector target, ZrVector north)
{
    bearing.points.editPoint(ZrFigBearing::Origin)->position = origin;
    bearing.points.editPoint(ZrFigBearing::Target)->position = target;
    bearing.points.editPoint(ZrFigBearing::NorthPoint)->position = north;
    // Writing the points directly skips the creation steps, so the step is set to 2, the number of
    // placements a bearing needs. The update flag must be up before recompute() so that the
    // derived values follow the new points.
    bearing.creationStep = 2;
    bearing.needsUpdate = true;
    bearing.recompute();
}

// A bearing at the origin with north straight up and a target arm of 500.
void placeUpright(ZrFigBearing &bearing)
{
    // The y axis grows downwards, so a negative y lies above the origin and counts as north.
    place(bearing, ZrVector(0, 0), ZrVector(0, -500), ZrVector(0, -1000));
}

// Where an upright bearing's target of length 500 lies at a bearing.
ZrVector targetAt(double degrees)
{
    // Bearings run clockwise from straight up: 90 gives (500, 0) and 180 gives (0, 500), both
    // within rounding.
    return ZrVector(500 * std::sin(degrees * degree), -500 * std::cos(degrees * degree));
}

// Compares each axis on its own, limits included. The default tolerance absorbs the rounding that
// sines and cosines leave on arms some hundreds of units long.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Returns a copy, so a position saved before a call still holds the old value after the figure has
// moved.
ZrVector position(const ZrFigure &figure, int index)
{
    return figure.points.at(index)->position;
}

QString textsDrawn(ZrFigBearing &bearing)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block destroys the painter, which ends painting, before the device is asked
        // for its texts.
        QPainter painter(&device);
        bearing.draw(&painter, bearing.drawingPen(), QBrush(), nullptr);
    }
    return device.textDrawn();
}
} // namespace

/// The bearing: its texts, the bearing text parser, drags, the page's shared
/// north, painting and the older record.
class TestZrFigBearing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    void init()
    {
        // Without this, a setting stored by one test would become a default of the figures built
        // in the next.
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // The rows near 78 and 168 straddle limits between compass points, which are 22.5 degrees
    // apart and change halfway. ENE lies at 67.5 and E at 90, so the change comes at 78.75: 78
    // still reads ENE and 79 reads E. In the same way 168.75 parts SSE from S.
    void textsFollowTheBearing_data()
    {
        QTest::addColumn<double>("bearing");
        QTest::addColumn<QString>("trueText");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("compass");
        const QString deg = QString(QChar(0x00B0));
        QTest::newRow("due north") << 0.0 << "360" + deg << "N"
                                   << "N";
        // Exactly zero reads 360, but a small angle above it rounds to 000. The quadrant text
        // drops its number when that rounds to zero and leaves the bare letter.
        QTest::newRow("a quarter east") << 0.25 << "000" + deg << "N"
                                        << "N";
        QTest::newRow("5") << 5.0 << "005" + deg << "N 05" + deg + "E"
                           << "N";
        QTest::newRow("78") << 78.0 << "078" + deg << "N 78" + deg + "E"
                            << "ENE";
        QTest::newRow("79") << 79.0 << "079" + deg << "N 79" + deg + "E"
                            << "E";
        QTest::newRow("90") << 90.0 << "090" + deg << "E"
                            << "E";
        // Past east the quadrant text counts back from south: 180 - 95 = 85. West of south it
        // counts up, 200 - 180 = 20, and in the last quarter back from north, 360 - 355 = 5.
        QTest::newRow("95") << 95.0 << "095" + deg << "S 85" + deg + "E"
                            << "E";
        QTest::newRow("168") << 168.0 << "168" + deg << "S 12" + deg + "E"
                             << "SSE";
        QTest::newRow("169") << 169.0 << "169" + deg << "S 11" + deg + "E"
                             << "S";
        QTest::newRow("180") << 180.0 << "180" + deg << "S"
                             << "S";
        QTest::newRow("200") << 200.0 << "200" + deg << "S 20" + deg + "W"
                             << "SSW";
        QTest::newRow("270") << 270.0 << "270" + deg << "W"
                             << "W";
        QTest::newRow("355") << 355.0 << "355" + deg << "N 05" + deg + "W"
                             << "N";
    }

    void textsFollowTheBearing()
    {
        QFETCH(double, bearing);
        QFETCH(QString, trueText);
        QFETCH(QString, relative);
        QFETCH(QString, compass);
        ZrFigBearing figure;
        placeUpright(figure);
        QVERIFY(figure.setBearing(bearing));
        QCOMPARE(figure.variableValue("$TRUE"), trueText);
        QCOMPARE(figure.variableValue("$relative"), relative);
        QCOMPARE(figure.variableValue("$compass"), compass);
        // A name the figure has no text for gives an empty string, unlike a bad bearing style,
        // which gives "Error".
        QCOMPARE(figure.variableValue("$u"), QString());
    }

    void measuresFromTheNorthArm()
    {
        ZrFigBearing figure;
        // The arms differ in length, about 1414 and 1000, so the 135 degrees must come from their
        // directions alone. The target lies right and down, halfway between east and south.
        place(figure, ZrVector(0, 0), ZrVector(1000, 1000), ZrVector(0, -1000));
        const QString deg = QString(QChar(0x00B0));
        QCOMPARE(figure.bearingAngle(), 135.0);
        QCOMPARE(figure.trueBearingText(), "135" + deg);
        QCOMPARE(figure.quadrantText(), "S 45" + deg + "E");
        QCOMPARE(figure.compassPointText(), QStringLiteral("SE"));
        const QStringList byStyle = {"135" + deg, "S 45" + deg + "E", "SE", "Error"};
        // Styles 0, 1 and 2 choose the true, quadrant and compass point texts. 7 stands for a
        // value outside that range, as a damaged record might hold.
        const QList<qint32> styles = {0, 1, 2, 7};
        for (int i = 0; i < styles.size(); ++i) {
            // bearingData() gives the live record, so the new style shows in the next text without
            // a recompute.
            figure.bearingData()->bearingStyle = styles[i];
            QCOMPARE(figure.variableValue("$bearing"), byStyle[i]);
        }
    }

    // In rows that are not understood the bearing column is only a filler, since the test then
    // expects the target to stay where it was.
    void parsesBearingTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("understood");
        QTest::addColumn<double>("bearing");
        QTest::newRow("45") << "45" << true << 45.0;
        QTest::newRow("045") << "045" << true << 45.0;
        QTest::newRow("45o") << "45o" << true << 45.0;
        // Spaces are dropped before reading, so the two digits join to 45. A trailing "o" or grave
        // accent passes as a degree mark, while the degree sign itself is refused further down.
        QTest::newRow("4 5") << "4 5" << true << 45.0;
        QTest::newRow("grave accent") << "45`" << true << 45.0;
        QTest::newRow("NNE") << "NNE" << true << 22.5;
        QTest::newRow("N45E") << "N45E" << true << 45.0;
        // The first letter gives the starting direction and the second the way to turn: S30W is
        // 180 + 30 = 210, E20N is 90 - 20 = 70 and W20S is 270 - 20 = 250.
        QTest::newRow("S30W") << "S30W" << true << 210.0;
        QTest::newRow("E20N") << "E20N" << true << 70.0;
        // Both letters may also stand before the number: from E, 10 degrees towards S, is 100.
        QTest::newRow("ES10") << "ES10" << true << 100.0;
        QTest::newRow("W20S") << "W20S" << true << 250.0;
        QTest::newRow("lower case") << "n45e" << false << 0.0;
        QTest::newRow("degree sign") << QString("045") + QChar(0x00B0) << false << 0.0;
        // This has the form of the figure's own quadrant text, so what the figure prints is not
        // accepted as input here.
        QTest::newRow("spaced quadrant") << QString("N 45") + QChar(0x00B0) + "E" << false << 0.0;
        QTest::newRow("past a quadrant") << "N95E" << false << 0.0;
        QTest::newRow("no number") << "EN" << false << 0.0;
        QTest::newRow("unknown point") << "NEE" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("only spaces") << "  " << false << 0.0;
        // A number of degrees reads whole, from 0 to 360, never wrapped.
        QTest::newRow("decimal") << "12.5" << true << 12.5;
        QTest::newRow("360") << "360" << true << 360.0;
        // The parser is stricter than setBearing, which accepts 725 or -90 and reduces them to one
        // turn.
        QTest::newRow("past a turn") << "400" << false << 0.0;
        QTest::newRow("negative") << "-90" << false << 0.0;
        QTest::newRow("words") << "abc" << false << 0.0;
    }

    void parsesBearingTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, understood);
        QFETCH(double, bearing);
        ZrFigBearing figure;
        placeUpright(figure);
        // Starting from 10 rather than 0 lets the test tell a refused text, which leaves the
        // target alone, from one wrongly read as zero.
        figure.setBearing(10);
        const ZrVector before = position(figure, ZrFigBearing::Target);
        QCOMPARE(figure.parseBearing(text), understood);
        const ZrVector expected = understood ? targetAt(bearing) : before;
        QVERIFY(near(position(figure, ZrFigBearing::Target), expected));
    }

    // Positive whole turns reduce to 360 and negative ones to 0. The test compares target
    // positions, where 0 and 360 coincide, so these rows do not tell the two apart.
    void setBearingReducesOnce_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("reduced");
        QTest::newRow("-360") << -360.0 << 0.0;
        QTest::newRow("-90") << -90.0 << 270.0;
        QTest::newRow("360") << 360.0 << 360.0;
        QTest::newRow("720") << 720.0 << 360.0;
        QTest::newRow("725") << 725.0 << 5.0;
        // 360 goes into 1e12 2777777777 times, which makes 999999999720 and leaves 280.
        QTest::newRow("1e12") << 1e12 << 280.0;
        QTest::newRow("a long digit text's value") << 1e300 << std::fmod(1e300, 360.0);
    }

    void setBearingReducesOnce()
    {
        QFETCH(double, degrees);
        QFETCH(double, reduced);
        ZrFigBearing figure;
        placeUpright(figure);
        const ZrProcessorClock clock;
        QVERIFY(figure.setBearing(degrees));
        // Guards against reducing by repeated subtraction. At 1e300 taking away 360 does not
        // change the double at all, so such a loop would not end.
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(near(position(figure, ZrFigBearing::Target), targetAt(reduced)));
    }

    void setBearingRefusesValuesThatAreNotFinite()
    {
        ZrFigBearing figure;
        placeUpright(figure);
        // The last value is not finite whatever the missing value is, because dividing by zero
        // gives an infinity or a NaN.
        for (const double value : {qQNaN(), qInf(), -qInf(), zrMissingValue / 0.0}) {
            QVERIFY(!figure.setBearing(value));
            // A refused value must leave the target exactly as placed, so the comparison has no
            // tolerance.
            QCOMPARE(position(figure, ZrFigBearing::Target), ZrVector(0, -500));
        }
    }

    void dragsKeepTheArms()
    {
        ZrFigBearing figure;
        place(figure, ZrVector(100, 100), ZrVector(600, 100), ZrVector(100, -900));
        QSignalSpy spy(&figure, &ZrFigBearing::newNorth);
        // Moving the origin by (100, 200) carries the north point along, from (100, -900) to (200,
        // -700), so the arm stays (0, -1000). The target keeps its place, which means the bearing
        // itself may change.
        figure.dragControlPoint(ZrFigBearing::Origin, at({200, 300}), {200, 300}, true, false);
        QCOMPARE(position(figure, ZrFigBearing::Origin), ZrVector(200, 300));
        QCOMPARE(position(figure, ZrFigBearing::Target), ZrVector(600, 100));
        QCOMPARE(position(figure, ZrFigBearing::NorthPoint), ZrVector(200, -700));
        figure.dragControlPoint(ZrFigBearing::Target, at({900, 900}), {900, 900}, true, false);
        QCOMPARE(position(figure, ZrFigBearing::Origin), ZrVector(200, 300));
        QCOMPARE(position(figure, ZrFigBearing::NorthPoint), ZrVector(200, -700));
        // Neither drag so far turned the north arm, so the signal must not have been sent yet.
        QCOMPARE(spy.count(), 0);
        figure.dragControlPoint(ZrFigBearing::NorthPoint, at({700, 300}), {700, 300}, true, false);
        QCOMPARE(position(figure, ZrFigBearing::NorthPoint), ZrVector(700, 300));
        QCOMPARE(spy.count(), 1);
        // The signal carries the arm and not the point: (700, 300) less the origin (200, 300) is
        // (500, 0).
        QCOMPARE(spy.at(0).at(0).value<ZrVector>(), ZrVector(500, 0));
    }

    void createsWithNorthStraightUp()
    {
        GADFactory registry;
        auto *figure = qobject_cast<ZrFigBearing *>(registry.create(52, 0));
        QVERIFY(figure);
        GADAttractedPoint first = at({1000, 2000});
        // The first placement sets the origin and also puts north 1000 units above it, at y = 2000
        // - 1000. The step then returns false because the target is still to come.
        figure->placeControlPoint(&first);
        QVERIFY(!figure->nextCreationStep());
        QCOMPARE(position(*figure, ZrFigBearing::NorthPoint), ZrVector(1000, 1000));
        GADAttractedPoint second = at({1500, 2000});
        figure->placeControlPoint(&second);
        QVERIFY(figure->nextCreationStep());
        QCOMPARE(position(*figure, ZrFigBearing::Target), ZrVector(1500, 2000));
        QCOMPARE(figure->bearingAngle(), 90.0);
    }

    void aDraggedNorthTurnsEveryBearingOfThePage()
    {
        ZrDrawWidget page;
        ZrDrawWidget otherPage;
        QList<ZrFigBearing *> bearings;
        // Different lengths show that a shared north passes on its direction only and each arm
        // keeps its own length.
        const QList<double> lengths = {1000, 400, 2500};
        for (int i = 0; i < 3; ++i) {
            auto *bearing = qobject_cast<ZrFigBearing *>(page.createFigure(52));
            QVERIFY(bearing);
            const ZrVector origin(3000.0 * i, 5000);
            place(*bearing, origin, origin + ZrVector(300, 0), origin + ZrVector(0, -lengths[i]));
            page.addFigure(bearing);
            bearings.append(bearing);
        }
        auto *elsewhere = qobject_cast<ZrFigBearing *>(otherPage.createFigure(52));
        place(*elsewhere, {0, 0}, {300, 0}, {0, -1000});
        otherPage.addFigure(elsewhere);

        // The first origin is (0, 5000), so its arm becomes (1000, 0) and north now points right.
        bearings[0]->dragControlPoint(
            ZrFigBearing::NorthPoint, at({1000, 5000}), {1000, 5000}, true, false);
        for (int i = 0; i < 3; ++i) {
            const ZrVector arm = position(*bearings[i], ZrFigBearing::NorthPoint)
                - position(*bearings[i], ZrFigBearing::Origin);
            QVERIFY2(near(arm, ZrVector(lengths[i], 0)), qPrintable(QString::number(i)));
            // The targets already lay to the right, so they are now in line with north, which
            // reads as 360 and not 0.
            QCOMPARE(bearings[i]->bearingAngle(), 360.0);
        }
        QCOMPARE(position(*elsewhere, ZrFigBearing::NorthPoint), ZrVector(0, -1000));
        // Once the turn has been handed round, no north may be left waiting on the page.
        QCOMPARE(page.pendingNorth, ZrVector());

        // A zero north changes nothing.
        page.updateNorth(ZrVector());
        // The second origin is at x = 3000 and its arm is 400 long, which gives 3400. A zero arm
        // has no direction to turn to, so this position must stay.
        QVERIFY(near(position(*bearings[1], ZrFigBearing::NorthPoint), ZrVector(3400, 5000)));
    }

    void aReadPageKeepsItsNorthWiring()
    {
        ZrDrawWidget page;
        for (int i = 0; i < 2; ++i) {
            ZrFigure *bearing = page.createFigure(52);
            place(*static_cast<ZrFigBearing *>(bearing), {1000.0 * i, 0}, {1000.0 * i + 300, 0},
                {1000.0 * i, -500});
            page.addFigure(bearing);
        }
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Writer and reader must set the same stream version, since the encoding of Qt's own
            // types depends on it.
            out.setVersion(QDataStream::Qt_4_8);
            QVERIFY(ZrDrawWidget::write(out, &page));
        }
        ZrDrawWidget read;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(ZrDrawWidget::read(in, &read));
        QCOMPARE(read.figures.items.size(), 2);
        auto *first = qobject_cast<ZrFigBearing *>(read.figures.items.at(0));
        auto *second = qobject_cast<ZrFigBearing *>(read.figures.items.at(1));
        QVERIFY(first && second);
        first->dragControlPoint(ZrFigBearing::NorthPoint, at({-800, 0}), {-800, 0}, true, false);
        // Reading has to connect the new figures to the page again. The first arm is dragged to
        // the left, so the second, 500 long from x = 1000, must end at x = 500.
        QVERIFY(near(position(*second, ZrFigBearing::NorthPoint), ZrVector(500, 0)));
    }

    void paintsWhatItsSwitchesShow_data()
    {
        QTest::addColumn<bool>("showCross");
        QTest::addColumn<bool>("showEsw");
        QTest::addColumn<QString>("letters");
        // The texts are listed in the order they are painted. N appears in all three rows, so it
        // depends on neither switch, while the other letters need both.
        QTest::newRow("cross and letters") << true << true << "N|S|W|E";
        QTest::newRow("no letters") << true << false << "N";
        QTest::newRow("no cross: no letters either") << false << true << "N";
    }

    void paintsWhatItsSwitchesShow()
    {
        QFETCH(bool, showCross);
        QFETCH(bool, showEsw);
        QFETCH(QString, letters);
        ZrFigBearing figure;
        place(figure, ZrVector(5000, 5000), ZrVector(6000, 5000), ZrVector(5000, 4000));
        figure.bearingData()->showCross = showCross;
        figure.bearingData()->showEsw = showEsw;
        QCOMPARE(textsDrawn(figure), letters);
    }

    void drawsNoArcAlongTheNorthArm()
    {
        ZrFigBearing figure;
        // Target and north lie in the same direction, so there is no angle for an arc to span.
        // With the cross and the line switched off, a recorded polyline can only come from the
        // arc.
        place(figure, ZrVector(5000, 5000), ZrVector(5000, 4500), ZrVector(5000, 4000));
        figure.bearingData()->showCross = false;
        figure.bearingData()->showLine = false;
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
        }
        QCOMPARE(device.recordsOf(ZrPaintRecord::Polyline).size(), 0);
        figure.setBearing(90);
        // The device keeps its records from one painting to the next, so it is emptied before the
        // second one.
        device.clear();
        {
            QPainter painter(&device);
            figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
        }
        QVERIFY(device.recordsOf(ZrPaintRecord::Polyline).size() >= 1);
    }

    void readsTheOlderRecord()
    {
        ZrLegacyBytes fields;
        // The older layout holds its switches as 32-bit integers, in the order north, letters,
        // cross, line and arc, with the cross ratio between the last three. Both arrow sizes are
        // stored in a finer unit: 205 reads back as 10 and 100 as 5.
        fields.i16(1).i32(5).i32(205).raw(qint32(0)).raw(qint32(1)).raw(qint32(0)).real(0.5);
        fields.raw(qint32(0)).raw(qint32(1)).real(0.25).i32(100).i32(4).i32(2);
        fields.font("Arial", 10, false, 200);
        ZrEditDataBearing record;
        QVERIFY(ZrInstrumentTesting::readsUpToMarker(
            record, ZrInstrumentTesting::legacyBase() + fields.bytes, 4));
        QCOMPARE(record.arrowType, 5);
        QCOMPARE(record.arrowSize, 10);
        QVERIFY(!record.showNorth);
        QVERIFY(record.showEsw);
        QVERIFY(!record.showCross);
        QCOMPARE(record.crossRatio, 0.5);
        QVERIFY(!record.showLine);
        QVERIFY(record.showArc);
        QCOMPARE(record.arcArrowRatio, 0.25);
        QCOMPARE(record.arcArrowSize, 5);
        QCOMPARE(record.arcArrowType, 4);
        QCOMPARE(record.bearingStyle, 2);
        QCOMPARE(record.font.family(), QStringLiteral("Arial"));
        QCOMPARE(record.fontColor.red(), 200);
    }

    void writesItsBlock()
    {
        ZrEditDataBearing record;
        record.arrowType = 7;
        record.crossRatio = 0.5;
        record.showArc = false;
        record.bearingStyle = 1;
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // The expected bytes are built field by field after version 2, so a change in the order or
        // width of a field shows up here. Values the test did not set, such as 10 and 0.4, are the
        // record's defaults.
        const QByteArray fields = writtenHex([&](QDataStream &s) {
            s << qint16(2) << qint32(7) << qint32(10) << true << true << true << 0.5 << true
              << false << 0.4 << qint32(5) << qint32(2) << qint32(1) << record.font
              << record.fontColor;
        });
        QCOMPARE(written, ZrInstrumentTesting::baseHex<ZrEditDataBearing>() + fields);
        ZrEditDataBearing read;
        read.locked = true;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.arrowType, 7);
        QVERIFY(!read.showArc);
        QCOMPARE(read.bearingStyle, 1);
        // An older current block keeps the record's values.
        ZrEditDataBearing older;
        older.arrowSize = 33;
        // A version 1 block ends after its version number. Reading it succeeds and must not reset
        // the arrow size to a default.
        const QByteArray version1 = ZrInstrumentTesting::baseHex<ZrEditDataBearing>() + "0001";
        QVERIFY(readBytes(QByteArray::fromHex(version1), 5, [&](QDataStream &s) {
            return older.read(s);
        }).ok);
        QCOMPARE(older.arrowSize, 33);
    }

    void copiesKeepTheTargetsLock()
    {
        ZrEditDataBearing source;
        source.arcArrowType = 9;
        source.locked = true;
        source.fontColor = Qt::red;
        ZrEditDataBearing target;
        // The lock belongs to the receiving record, so the copy takes the style and the colour but
        // not the source's lock.
        target.assignFrom(source);
        QCOMPARE(target.arcArrowType, 9);
        QCOMPARE(target.fontColor, QColor(Qt::red));
        QVERIFY(!target.locked);
    }

    void readsItsDefaults()
    {
        QSettings settings;
        settings.setValue("Bearing/ShowESW", false);
        settings.setValue("Bearing/ArrowSize", 14);
        settings.setValue("Bearing/CrossRatio", 0.5);
        // The settings must be stored before the figure is built, as it reads them then. The arc
        // ratio has no setting here and falls back to 0.4.
        ZrFigBearing figure;
        QVERIFY(!figure.bearingData()->showEsw);
        QCOMPARE(figure.bearingData()->arrowSize, 14);
        QCOMPARE(figure.bearingData()->crossRatio, 0.5);
        QCOMPARE(figure.bearingData()->arcArrowRatio, 0.4);
    }

    void showPropertiesOnlyBeepsWithoutADialog()
    {
        ZrFigBearing figure;
        placeUpright(figure);
        // The counter is shared and may already hold beeps, so only its increase is checked.
        const int beeps = ZrFakeInteraction::active().beeps;
        QCOMPARE(figure.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
    }
};

ZR_TEST_MAIN(TestZrFigBearing)
#include "tst_zrfigbearing.moc"
