/*
 * Checks a clock face drawn inside a square: how its time text is read, where the hands, ticks and
 * numerals are painted, and how its style record is stored and restored. Most painting tests build
 * a face with clock(), change the record through clockData() and then draw into a recording device
 * whose lines, polygons and texts are examined. The record is written in its present form and also
 * read from two older formats, and a block that breaks off must leave the record's values alone.
 * Figure types have to be registered before a factory can create the clock, and settings are
 * cleared before each test because new figures read their defaults from them.
 */
#include "GADFactory.h"
#include "ZrClockFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigClock.h"
#include "ZrFigureVector.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoEdit.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
// A clock on the square from the origin with the given side.
ZrFigClock *clock(GADFactory &registry, double side)
{
    auto *figure = static_cast<ZrFigClock *>(registry.create(63, 0));
    // The corners run clockwise on screen from the top left, with y growing downwards. Corners 0
    // and 2 are therefore opposite, and these are the two that creation places.
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(side, 0), ZrVector(side, side), ZrVector(0, side)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    // The corners were written directly, so the face circle is worked out from them here. A side
    // of 2000 gives the centre (1000, 1000) and the radius 1000.
    figure->recompute();
    return figure;
}

// The device is larger than the biggest face used, 2000 units. The painter ends with the inner
// block, before the records are fetched.
QVector<ZrPaintRecord> drawn(ZrFigClock &figure)
{
    ZrRecordingPaintDevice device(QSize(3000, 3000));
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::white), nullptr);
    }
    return device.records();
}

// The tips of the hands (polygons c - 3X + P, t, t, c - 3X - P), in order.
QVector<QPointF> handTips(const QVector<ZrPaintRecord> &records)
{
    // A hand is recognised by its repeated tip, points 1 and 2 of the polygon. A hand painted as a
    // plain line is not found here, which the narrow hand test relies on.
    QVector<QPointF> tips;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Polygon && r.points.size() >= 4 && r.points[1] == r.points[2])
            tips.append(r.points[1]);
    return tips;
}

// Keeps the painting order, so a comparison checks the sequence of the numerals as well as their
// presence.
QString drawnText(const QVector<ZrPaintRecord> &records)
{
    QStringList texts;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Text)
            texts.append(r.text);
    return texts.join(QLatin1Char('|'));
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

// The older generations' base record: colours, style codes, "1pt", unlocked.
QByteArray legacyBase()
{
    // The lengths are given because the first literal contains a zero byte, where a plain
    // conversion from a C string would stop.
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0)
        + legacyString("1pt") + char(0);
}

// A 52-byte older font record: face, COLORREF colour and size x 47.
QByteArray legacyFontRecord(const QByteArray &face, QColor colour, int points)
{
    // Zero filling ends the face name and leaves the unset bytes at zero. The name starts at byte
    // 12 and the colour at 44, so a face may take up to 31 bytes and still keep its closing zero.
    QByteArray bytes(52, '\0');
    bytes.replace(4, 4, le32(400));
    bytes.replace(12, face.size(), face);
    bytes[44] = char(colour.red());
    bytes[45] = char(colour.green());
    bytes[46] = char(colour.blue());
    // 14 points are stored as 14 x 47 = 658 and must read back as 14.
    bytes.replace(48, 4, le32(points * 47));
    return bytes;
}
} // namespace

/// The clock face and its style record: the time text, painting of ticks,
/// numerals and hands, the square frame, the record's stream forms, the
/// "Clock" defaults and undo.
class TestZrFigClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShapeFigures();
        registerClockFigures();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Hours end up on a dial of 12, so 12:00 becomes 0 and 23:59 becomes 11:59. Seconds carry into
    // minutes first and minutes into hours after that.
    void parsesTheTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::newRow("noon is up") << "12:00" << 0 << 0 << 0;
        QTest::newRow("midnight") << "0:00" << 0 << 0 << 0;
        // Without a separator the last two digits are the minutes, and one or two digits before
        // them are the hours.
        QTest::newRow("four digits") << "1230" << 0 << 30 << 0;
        QTest::newRow("three digits") << "930" << 9 << 30 << 0;
        // A lone digit is used for both fields, so "9" means 9:09, but two digits are minutes
        // only.
        QTest::newRow("one digit in both") << "9" << 9 << 9 << 0;
        QTest::newRow("two digits are minutes") << "45" << 0 << 45 << 0;
        QTest::newRow("any separator") << "3h45" << 3 << 45 << 0;
        // 125 seconds are 2 minutes and 5 seconds, and the 2 minutes raise 5 to 7.
        QTest::newRow("seconds carry") << "7:5:125" << 7 << 7 << 5;
        QTest::newRow("three fields") << "3h45m10" << 3 << 45 << 10;
        QTest::newRow("minutes carry") << "75" << 1 << 15 << 0;
        QTest::newRow("afternoon") << "23:59" << 11 << 59 << 0;
        QTest::newRow("past the hour") << "10:61" << 11 << 1 << 0;
        // 61 seconds leave 1 and carry a minute. That makes 60 minutes, which leave 0 and carry an
        // hour, and 12 hours wrap to 0.
        QTest::newRow("carry round the dial") << "11:59:61" << 0 << 0 << 1;
        QTest::newRow("12:75") << "12:75" << 1 << 15 << 0;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("no digits") << "abc" << 0 << 0 << 0;
        // Fields past the int range are clamped, then carried by division.
        QTest::newRow("huge") << "99999999999:99999999999" << 9 << 7 << 0;
    }

    void parsesTheTime()
    {
        QFETCH(QString, text);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        ZrFigClock figure;
        // In the huge row both fields are clamped to 2147483647. As minutes this is 35791394 hours
        // and 7 minutes, and the two hour counts leave 7 and 2 when divided by 12, which gives
        // 9:07. Adding them unreduced would not fit in an int.
        figure.parseTime(text);
        QCOMPARE(figure.hours, hours);
        QCOMPARE(figure.minutes, minutes);
        QCOMPARE(figure.seconds, seconds);
    }

    // The tips lie straight above the centre at noon, so their y is 1000 less the length of the
    // hand.
    void pointsTheHands_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QPointF>("hourTip");
        QTest::addColumn<QPointF>("minuteTip");
        QTest::addColumn<QPointF>("secondTip");
        // Centre (1000, 1000), radius 1000: hands 600, 850 and 900 long.
        QTest::newRow("noon") << "12:00" << QPointF(1000, 400) << QPointF(1000, 150)
                              << QPointF(1000, 100);
        QTest::newRow("midnight") << "0:00" << QPointF(1000, 400) << QPointF(1000, 150)
                                  << QPointF(1000, 100);
        QTest::newRow("three") << "3:00" << QPointF(1600, 1000) << QPointF(1000, 150)
                               << QPointF(1000, 100);
        // The minute hand is 30 seconds past 9; the seconds turn the hour hand
        // twice, through the minutes and again by 1/43200 turn each.
        const double minuteTurn = 2 * M_PI * (45.5 / 60);
        // In degrees this is 90 for three hours, 22.75 for 45.5 minutes and another 0.25 for the
        // seconds, 113 in all. The minute hand stands at 45.5 x 6 = 273.
        const double hourTurn = 2 * M_PI * ((3 + 45.5 / 60) / 12 + 30.0 / 43200);
        QTest::newRow("second hand at six")
            << "3:45:30"
            << QPointF(1000 + 600 * std::sin(hourTurn), 1000 - 600 * std::cos(hourTurn))
            << QPointF(1000 + 850 * std::sin(minuteTurn), 1000 - 850 * std::cos(minuteTurn))
            << QPointF(1000, 1900);
    }

    void pointsTheHands()
    {
        QFETCH(QString, time);
        QFETCH(QPointF, hourTip);
        QFETCH(QPointF, minuteTip);
        QFETCH(QPointF, secondTip);
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        // The time is changed after the last recompute, so drawing has to take it from the record
        // itself.
        figure->clockData()->time = time;
        // The second hand is off by default, and without it only two tips would be found.
        figure->clockData()->showSecondHand = true;
        const QVector<QPointF> tips = handTips(drawn(*figure));
        QCOMPARE(tips.size(), 3);
        QVERIFY(near(tips[0], hourTip));
        QVERIFY(near(tips[1], minuteTip));
        QVERIFY(near(tips[2], secondTip));
    }

    void drawsEveryTickOnceAndTheNumerals()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        // With the hands off, every recorded line is a tick, even if a hand were thin enough to be
        // painted as a line.
        figure->clockData()->showHands = false;
        QVector<ZrPaintRecord> records = drawn(*figure);
        QVector<QLineF> ticks;
        QVector<double> widths;
        for (const ZrPaintRecord &r : records)
            if (r.kind == ZrPaintRecord::Line) {
                ticks.append(QLineF(r.points[0], r.points[1]));
                widths.append(r.pen.widthF());
            }
        // Each family leaves out the places of the next: 60 - 12 = 48 minute ticks, 12 - 4 = 8
        // hour ticks and the 4 cardinal ones. The first hour tick is therefore at index 48 and the
        // first cardinal at 56.
        QCOMPARE(ticks.size(), 48 + 8 + 4);
        // In order minutes, hours, cardinals, each family in its own width.
        QCOMPARE(widths[0] * 2, widths[48]);
        QCOMPARE(widths[0] * 3, widths[56]);
        // The first cardinal tick is at six o'clock, straight below the centre, and reaches from
        // 850 to 990 units out. The next is at nine.
        QVERIFY(near(ticks[56].p1(), QPointF(1000, 1850)));
        QVERIFY(near(ticks[56].p2(), QPointF(1000, 1990)));
        QVERIFY(near(ticks[57].p2(), QPointF(10, 1000)));
        // Never two ticks in one direction.
        QVector<int> directions;
        // Ticks are 6 degrees apart, so rounding to whole degrees cannot merge neighbours. atan2
        // gives -180 to 180, and adding 360 before the remainder makes -90 into 270 and brings
        // -180 and 180 together.
        for (const QLineF &tick : ticks) {
            const int degrees
                = qRound(std::atan2(tick.p2().y() - 1000, tick.p2().x() - 1000) * 180 / M_PI);
            QVERIFY(!directions.contains((degrees + 360) % 360));
            directions.append((degrees + 360) % 360);
        }
        // Numerals are painted in opposite pairs, the four cardinal ones first and then the other
        // eight.
        QCOMPARE(drawnText(records), QString("12|6|3|9|1|7|2|8|4|10|5|11"));

        figure->clockData()->showCardinalNumbers = false;
        QCOMPARE(drawnText(drawn(*figure)), QString("1|7|2|8|4|10|5|11"));
        // With minute and cardinal ticks off, only the 8 plain hour ticks remain. The face has to
        // be drawn again, since the earlier records show the old picture.
        figure->clockData()->showMinutes = false;
        figure->clockData()->showCardinalHours = false;
        records = drawn(*figure);
        QCOMPARE(std::count_if(records.begin(), records.end(),
                     [](const ZrPaintRecord &r) { return r.kind == ZrPaintRecord::Line; }),
            8);
    }

    void rendersWithoutNumeralsInModeThree()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        // Render mode 3 drops the numerals although their switches are still on, while all 60
        // ticks and both default hands are painted as usual.
        figure->setRenderMode(3);
        const QVector<ZrPaintRecord> records = drawn(*figure);
        QVERIFY(drawnText(records).isEmpty());
        QCOMPARE(handTips(records).size(), 2);
        QCOMPARE(std::count_if(records.begin(), records.end(),
                     [](const ZrPaintRecord &r) { return r.kind == ZrPaintRecord::Line; }),
            60);
    }

    void drawsANarrowHandAsALine()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 150);
        ZrEditDataClock &record = *figure->clockData();
        // The ticks are switched off so that they cannot be taken for the hand that is painted as
        // a line.
        record.showMinutes = record.showHours = record.showCardinalHours = false;
        record.showSecondHand = true;
        const QVector<ZrPaintRecord> records = drawn(*figure);
        // Radius 75: width units 3, 3 and 0.
        QCOMPARE(handTips(records).size(), 2);
        // The second hand has no width left at this size, so it becomes a line from the centre.
        // Its length is 0.9 x 75 = 67.5, which puts the tip at 75 - 67.5 = 7.5.
        bool secondHand = false;
        for (const ZrPaintRecord &r : records)
            secondHand = secondHand
                || (r.kind == ZrPaintRecord::Line && near(r.points[0], QPointF(75, 75))
                    && near(r.points[1], QPointF(75, 7.5)));
        QVERIFY(secondHand);
    }

    void keepsItsFrameSquare()
    {
        GADFactory registry;
        auto *figure = static_cast<ZrFigClock *>(registry.create(63, 0));
        GADAttractedPoint first(ZrVector(100, 100));
        figure->placeControlPoint(&first);
        QVERIFY(!figure->nextCreationStep());
        // The second click is 400 to the right and 1000 up. The side becomes 400 and the upward
        // direction is kept, so corner 2 lands at (500, -300) and not under the click.
        GADAttractedPoint second(ZrVector(500, -900));
        figure->placeControlPoint(&second);
        QVERIFY(figure->nextCreationStep());
        QCOMPARE(figure->points.at(2)->position, ZrVector(500, -300));
        QCOMPARE(figure->points.at(1)->position, ZrVector(500, 100));
        QCOMPARE(figure->faceCircle.centre, ZrVector(300, -100));
        QCOMPARE(figure->faceCircle.radius, 200.0);

        // Corner 0 must stay fixed during the drag. The sides from it to corners 1 and 3 must come
        // out equal, and the circle's diameter must match them.
        const GADAttractedPoint drag(ZrVector(1500, -700));
        figure->dragControlPoint(2, drag, drag.position, false, false);
        const ZrVector a = figure->points.at(0)->position;
        const ZrVector b = figure->points.at(1)->position;
        const ZrVector d = figure->points.at(3)->position;
        QCOMPARE(a, ZrVector(100, 100));
        QVERIFY(
            std::abs(std::hypot(b.x - a.x, b.y - a.y) - std::hypot(d.x - a.x, d.y - a.y)) < 1e-9);
        QVERIFY(std::abs(figure->faceCircle.radius * 2 - std::hypot(d.x - a.x, d.y - a.y)) < 1e-9);
        QCOMPARE(figure->pagePoint(0), figure->points.mappedPoint(3));
    }

    void samplesArcsOfTheFace()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        QPoint sampled[200];
        int count = 0;
        // The span is too short to give a point, so the count has to stay 0 and the array stays
        // unused.
        figure->samplePoint(sampled, 1.0, 1.0 + 1e-9, true, 0, &count, 200);
        QCOMPARE(count, 0);
        // The last argument is the size of the array, which limits how many points may be written.
        // The check below allows 2 units because the points are rounded to whole coordinates.
        figure->samplePoint(sampled, 0.0, 1.5, true, 0, &count, 200);
        QVERIFY(count > 2);
        for (int i = 0; i < count; ++i)
            QVERIFY(std::abs(std::hypot(sampled[i].x() - 1000, sampled[i].y() - 1000) - 1000) < 2);
    }

    void readsItsDefaultsFromClock()
    {
        QSettings settings;
        settings.setValue("Clock/HourHandRatio", 0.5);
        settings.setValue("Clock/ShowSecondHand", true);
        settings.setValue("Clock/MinuteTickWidth", 4);
        settings.setValue("Clock/FontColor", QColor(Qt::red));
        // The figure reads the settings while it is built, so they must be in place by now. The
        // tick width was stored as an integer and still reads as 4.0.
        ZrFigClock figure;
        const ZrEditDataClock &record = *figure.clockData();
        QCOMPARE(record.time, QString("12:00"));
        QCOMPARE(record.hourHandRatio, 0.5);
        QVERIFY(record.showSecondHand);
        QCOMPARE(record.minuteTickWidth, 4.0);
        QCOMPARE(record.fontColor, QColor(Qt::red));
        QCOMPARE(record.minuteHandRatio, 0.85);
        QCOMPARE(record.font.family(), QString("Times New Roman"));

        ZrEditDataClock changed;
        // Copying the loaded record first keeps the hour hand ratio of 0.5 through saveDefaults,
        // which stores the whole style and not only the two changed values.
        changed.assignFrom(record);
        changed.internalHours = 0.7;
        changed.showHands = false;
        changed.saveDefaults();
        ZrFigClock next;
        QCOMPARE(next.clockData()->internalHours, 0.7);
        QVERIFY(!next.clockData()->showHands);
        QCOMPARE(next.clockData()->hourHandRatio, 0.5);
        // The time is content and not style, so it is not saved and a new clock starts at 12:00
        // again.
        QVERIFY(!QSettings().contains("Clock/Time"));
    }

    void writesAndReadsItsRecord()
    {
        ZrEditDataClock record;
        record.time = QStringLiteral("3:45");
        record.showHours = false;
        record.showSecondHand = true;
        // Each of the 16 fields gets its own value, from 0.25 to 4, so two swapped fields would
        // show. These values are exact in binary and can be compared byte for byte.
        for (size_t i = 0; i < ZrEditDataClock::ratioFields.size(); ++i)
            record.*ZrEditDataClock::ratioFields[i] = 0.25 * double(i + 1);
        record.font = QFont(QStringLiteral("Arial"), 9);
        record.fontColor = QColor(10, 20, 30);
        // The qualified call writes only the base part, which the clock's own fields follow.
        const QByteArray base = writtenHex([&](QDataStream &s) {
            ZrEditDataClock plain;
            plain.ZrEditData::write(s);
        });
        const QByteArray tail
            = writtenHex([&](QDataStream &s) { s << record.font << record.fontColor; });
        // hourHandRatio 0.25 ... minuteTickWidth 4.
        QByteArray ratios;
        for (int i = 1; i <= 16; ++i)
            ratios += writtenHex([&](QDataStream &s) { s << 0.25 * i; });
        // Eight bytes make 16 hex digits. The check shows that the ratios are written as
        // big-endian doubles.
        QCOMPARE(ratios.left(16), QByteArray("3fd0000000000000"));
        // After version 2 comes the time as a byte count of 8 and four UTF-16 characters. The
        // seven switches then take one byte each, and the only 00 is showHours.
        QCOMPARE(writtenHex([&](QDataStream &s) { record.write(s); }),
            base + "0002" + "000000080033003a00340035" + "01000101010101" + ratios + tail);

        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditDataClock read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // The whole block must be used up, because whatever is stored behind it is read from this
        // position.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.time, record.time);
        QVERIFY(!read.showHours && read.showSecondHand && read.showMinutes);
        QCOMPARE(read.minuteTickWidth, 4.0);
        QCOMPARE(read.font.family(), QString("Arial"));
        QCOMPARE(read.fontColor, record.fontColor);

        // Version 1 holds no fields; a cut block keeps them.
        ZrEditDataClock early;
        QVERIFY(readBytes(QByteArray::fromHex(base + "0001"), 5, [&](QDataStream &s) {
            return early.readV5(s);
        }).ok);
        QCOMPARE(early.hourHandRatio, 0.6);
        // The time stands early in the block and is still complete here, yet it must not reach the
        // record when a later field fails. A bare record has an empty time, and only a figure
        // starts with 12:00.
        ZrEditDataClock cut;
        QVERIFY(!readBytes(bytes.left(bytes.size() - 20), 5, [&](QDataStream &s) {
            return cut.readV5(s);
        }).ok);
        QVERIFY(cut.time.isEmpty());
        QCOMPARE(cut.hourHandRatio, 0.6);
        // The bytes are complete, but the version 5 reader has to refuse them on a stream of
        // format 4.
        QVERIFY(!readBytes(bytes, 4, [&](QDataStream &s) { return cut.readV5(s); }).ok);
    }

    void readsOlderBlocks()
    {
        QByteArray fields = legacyString("10:61");
        // The older form stores the switches as 32-bit integers. Indexes 0 and 5 are set, which
        // are the minute ticks and the second hand.
        for (int k = 0; k < 7; ++k)
            fields += le32(k == 0 || k == 5 ? 1 : 0);
        // The values run from 0.5 for the hour hand ratio to 8 for the minute tick width, the last
        // of the 16.
        for (int k = 1; k <= 16; ++k)
            fields += leDouble(0.5 * k);
        fields += legacyFontRecord("Arial", QColor(10, 20, 30), 14);
        const QByteArray legacy = legacyBase() + le16(1) + fields;
        // Formats 4 and 3 share this layout, so read() must give the same record for both.
        for (const int format : {4, 3}) {
            ZrEditDataClock old;
            const ZrReadResult result
                = readBytes(legacy, format, [&](QDataStream &s) { return old.read(s); });
            QVERIFY(result.ok);
            QCOMPARE(result.consumed, qint64(legacy.size()));
            QCOMPARE(old.time, QString("10:61"));
            QVERIFY(old.showMinutes && !old.showHours && old.showSecondHand && !old.showHands);
            QCOMPARE(old.hourHandRatio, 0.5);
            QCOMPARE(old.minuteTickWidth, 8.0);
            QCOMPARE(old.font.family(), QString("Arial"));
            QCOMPARE(old.font.pointSizeF(), 14.0);
            QCOMPARE(old.fontColor, QColor(10, 20, 30));
        }
        ZrEditDataClock versionZero;
        // Version 0 holds no clock fields, so the block counts as read and the defaults stay.
        QVERIFY(readBytes(legacyBase() + le16(0), 4, [&](QDataStream &s) {
            return versionZero.readV4(s);
        }).ok);
        QCOMPARE(versionZero.hourHandRatio, 0.6);
        ZrEditDataClock cut;
        // 60 bytes are the font record of 52 and the last double of 8, so the block ends after the
        // fifteenth ratio. Nothing read before that may be kept.
        QVERIFY(!readBytes(legacy.left(legacy.size() - 60), 4, [&](QDataStream &s) {
            return cut.readV4(s);
        }).ok);
        QVERIFY(cut.time.isEmpty());
    }

    void undoRestoresTheTimeAndFlags()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        // The edit must be made before the changes, because it holds the state that undo brings
        // back.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        QVERIFY(dynamic_cast<ZrUndoEdit<ZrFigClock> *>(edit.get()));
        figure->clockData()->time = QStringLiteral("4:20");
        figure->clockData()->showHands = false;
        figure->clockData()->numbersRatio = 0.7;
        edit->undo();
        QCOMPARE(figure->clockData()->time, QString("12:00"));
        QVERIFY(figure->clockData()->showHands);
        QCOMPARE(figure->clockData()->numbersRatio, 0.8);
        // The changed values came after the edit was made, so it must have taken them over during
        // undo to have them for redo.
        edit->redo();
        QCOMPARE(figure->clockData()->time, QString("4:20"));
        QVERIFY(!figure->clockData()->showHands);

        // The new record is a full copy of the present style, including the ratio of 0.7 that redo
        // has just put back.
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        auto *whole = dynamic_cast<ZrEditDataClock *>(copy.get());
        QVERIFY(whole);
        QCOMPARE(whole->time, QString("4:20"));
        QCOMPARE(whole->numbersRatio, 0.7);
        // Variable names are found whatever their case: the list gives "$time" and the lookup
        // accepts "$TIME".
        QCOMPARE(figure->variableValue("$TIME"), QString("4:20"));
        QCOMPARE(ZrFigClock::variableName(0), QString("$time"));
    }

    void beepsWithoutItsDialog()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Only the increase counts, as the shared counter may already hold beeps from before.
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 2000);
        figure->clockData()->time = QStringLiteral("7:15:30");
        figure->clockData()->showOtherNumbers = false;
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // Reading uses a factory of its own, so the clock that comes back is a new figure and not
        // the one that was written.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 1);
        auto *back = qobject_cast<ZrFigClock *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->points.at(2)->position, ZrVector(2000, 2000));
        QCOMPARE(back->clockData()->time, QString("7:15:30"));
        QVERIFY(!back->clockData()->showOtherNumbers);
        // Works out the circle from the corners that were read: a side of 2000 gives the radius
        // 1000.
        back->recompute();
        QCOMPARE(back->faceCircle.radius, 1000.0);
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigClock)
#include "tst_zrfigclock.moc"
