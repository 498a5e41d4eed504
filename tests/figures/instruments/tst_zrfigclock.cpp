#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataClock.h"
#include "ZrFakeInteraction.h"
#include "ZrFigClock.h"
#include "ZrFigureVector.h"
#include "ZrLegacyBytes.h"
#include "ZrPaperFigures.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QSet>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
/// A clock made by the factory on the square (0, 0) to (side, side).
ZrFigClock *clock(GADFactory &registry, double side)
{
    auto *figure = static_cast<ZrFigClock *>(registry.create(ToolClock, 0));
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(side, 0), ZrVector(side, side), ZrVector(0, side)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->points.updatePositions();
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

QVector<ZrPaintRecord> painted(ZrFigClock &figure)
{
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::white), nullptr);
    }
    return device.records();
}

/// Line records of the ticks: every line but the hands' (all lines when
/// the hands are off).
QVector<QLineF> linesOf(const QVector<ZrPaintRecord> &records)
{
    QVector<QLineF> lines;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Line)
            lines << QLineF(r.points.at(0), r.points.at(1));
    return lines;
}

/// Direction of a hand's tip from the centre, in clock hours (0 to 12).
double clockHours(QPointF tip, QPointF centre)
{
    const double angle = std::atan2(tip.x() - centre.x(), -(tip.y() - centre.y()));
    double hours = angle / (2 * M_PI) * 12;
    return hours < 0 ? hours + 12 : hours;
}

struct OldBytes : ZrLegacyBytesOf<OldBytes>
{
};

QByteArray legacyBase()
{
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0)
        + legacyString("1pt") + char(0);
}
} // namespace

/// The clock face: reading the time, hands, ticks and numerals, the square
/// frame, the record's stream forms, copies and undo.
class TestZrFigClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShapeFigures();
        registerPaperFigures();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void readsTheTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::newRow("12:00 up") << "12:00" << 0 << 0 << 0;
        QTest::newRow("0:00 up") << "0:00" << 0 << 0 << 0;
        QTest::newRow("1230") << "1230" << 0 << 30 << 0;
        QTest::newRow("930") << "930" << 9 << 30 << 0;
        QTest::newRow("9 is 9:09") << "9" << 9 << 9 << 0;
        QTest::newRow("45") << "45" << 0 << 45 << 0;
        QTest::newRow("3h45") << "3h45" << 3 << 45 << 0;
        QTest::newRow("7:5:125") << "7:5:125" << 7 << 7 << 5;
        QTest::newRow("3h45m10") << "3h45m10" << 3 << 45 << 10;
        QTest::newRow("75") << "75" << 1 << 15 << 0;
        QTest::newRow("23:59") << "23:59" << 11 << 59 << 0;
        QTest::newRow("10:61") << "10:61" << 11 << 1 << 0;
        QTest::newRow("11:59:61") << "11:59:61" << 0 << 0 << 1;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("no digits") << "noon" << 0 << 0 << 0;
        // Beyond the int range each field saturates; INT_MAX minutes carry
        // 35791394 hours.
        QTest::newRow("huge") << "99999999999:99999999999" << int((2147483647LL + 35791394) % 12)
                              << int(2147483647LL % 60) << 0;
    }

    void readsTheTime()
    {
        QFETCH(QString, text);
        ZrFigClock figure;
        QElapsedTimer timer;
        timer.start();
        figure.parseTime(text);
        QVERIFY(timer.elapsed() < 100);
        QTEST(figure.hours, "hours");
        QTEST(figure.minutes, "minutes");
        QTEST(figure.seconds, "seconds");
    }

    void pointsItsHands_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("hourHand");
        QTest::addColumn<double>("minuteHand");
        QTest::addColumn<double>("secondHand");
        QTest::newRow("12:00") << "12:00" << 0.0 << 0.0 << 0.0;
        QTest::newRow("3:00") << "3:00" << 3.0 << 0.0 << 0.0;
        // The seconds enter the hour hand twice: 30 s add 1/1440 turn.
        QTest::newRow("3:45:30") << "3:45:30" << 3.0 + 45.5 / 60 + 30.0 / 3600 << 45.5 / 5 << 6.0;
    }

    void pointsItsHands()
    {
        QFETCH(QString, time);
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 10000);
        figure->clockData()->time = time;
        figure->clockData()->showSecondHand = true;
        figure->clockData()->secondWidthRatio = 0.05;
        QVector<ZrPaintRecord> hands;
        for (const ZrPaintRecord &r : painted(*figure))
            if (r.kind == ZrPaintRecord::Polygon && r.points.size() == 4)
                hands << r; // the face's fill has many points
        QCOMPARE(hands.size(), 3);
        const QPointF centre(5000, 5000);
        QFETCH(double, hourHand);
        QFETCH(double, minuteHand);
        QFETCH(double, secondHand);
        const double wanted[] = {hourHand, minuteHand, secondHand};
        const double lengths[] = {0.6, 0.85, 0.9};
        for (int i = 0; i < 3; ++i) {
            const QPointF tip = hands[i].points.at(1);
            double got = clockHours(tip, centre);
            if (wanted[i] == 0 && got > 11.99)
                got -= 12;
            QVERIFY2(std::abs(got - wanted[i]) < 1e-6,
                qPrintable(QStringLiteral("hand %1 at %2").arg(i).arg(got)));
            QVERIFY(std::abs(QLineF(centre, tip).length() - 5000 * lengths[i]) < 1e-6);
        }
    }

    void smallFaceDrawsTheSecondHandAsALine()
    {
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 100); // radius 50: 0.01 * 50 < 1
        figure->clockData()->showSecondHand = true;
        ZrEditDataClock *d = figure->clockData();
        d->showMinutes = d->showHours = d->showCardinalHours = false;
        const QVector<ZrPaintRecord> records = painted(*figure);
        const QVector<QLineF> lines = linesOf(records);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.front().p1(), QPointF(50, 50));
        QVERIFY(std::abs(lines.front().length() - 45) < 1e-6);
    }

    void drawsTicksAndNumerals_data()
    {
        QTest::addColumn<bool>("minutes");
        QTest::addColumn<bool>("hours");
        QTest::addColumn<bool>("cardinal");
        QTest::addColumn<int>("renderMode");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("numerals");
        QTest::newRow("all") << true << true << true << 0 << 60 << "12|6|3|9|1|7|2|8|4|10|5|11";
        QTest::newRow("minutes only")
            << true << false << false << 0 << 48 << "12|6|3|9|1|7|2|8|4|10|5|11";
        QTest::newRow("hours only")
            << false << true << false << 0 << 8 << "12|6|3|9|1|7|2|8|4|10|5|11";
        QTest::newRow("cardinal only")
            << false << false << true << 0 << 4 << "12|6|3|9|1|7|2|8|4|10|5|11";
        QTest::newRow("flood-fill image") << true << true << true << 3 << 60 << "";
    }

    void drawsTicksAndNumerals()
    {
        QFETCH(bool, minutes);
        QFETCH(bool, hours);
        QFETCH(bool, cardinal);
        QFETCH(int, renderMode);
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 10000);
        ZrEditDataClock *d = figure->clockData();
        d->showMinutes = minutes;
        d->showHours = hours;
        d->showCardinalHours = cardinal;
        figure->renderMode = renderMode;
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->draw(&painter, figure->drawingPen(), QBrush(Qt::white), nullptr);
        }
        const QVector<QLineF> lines = linesOf(device.records());
        QTEST(int(lines.size()), "ticks");
        // Never two ticks at one position; each along a radius.
        QSet<QString> directions;
        for (const QLineF &line : lines) {
            const double angle = std::atan2(line.p1().y() - 5000, line.p1().x() - 5000);
            directions.insert(QString::number(qRound(angle * 1000)));
        }
        QCOMPARE(directions.size(), lines.size());
        QTEST(device.textDrawn(), "numerals");
        // The face, the hands and the centre dot in every mode.
        QVERIFY(!device.recordsOf(ZrPaintRecord::Polyline).isEmpty());
        QCOMPARE(device.recordsOf(ZrPaintRecord::Polygon).size(), 1 + 2);
    }

    void keepsItsFrameSquare()
    {
        GADFactory registry;
        auto *figure = static_cast<ZrFigClock *>(registry.create(ToolClock, 0));
        GADAttractedPoint first(ZrVector(1000, 1000));
        figure->placeControlPoint(&first);
        QVERIFY(!figure->nextCreationStep());
        GADAttractedPoint second(ZrVector(4000, -2000));
        figure->placeControlPoint(&second);
        QVERIFY(figure->nextCreationStep());
        QCOMPARE(figure->points.at(2)->position, ZrVector(4000, -2000));
        QCOMPARE(figure->points.at(3)->position, ZrVector(1000, -2000));
        QCOMPARE(figure->faceCircle.radius, 1500.0);
        QCOMPARE(figure->faceCircle.centre, ZrVector(2500, -500));

        GADAttractedPoint drag(ZrVector(7000, -2500));
        figure->dragControlPoint(2, drag, drag.position, true, false);
        const ZrVector a = figure->points.at(0)->position;
        const ZrVector c = figure->points.at(2)->position;
        QVERIFY(std::abs(std::abs(c.x - a.x) - std::abs(c.y - a.y)) < 1e-6);
        QVERIFY(std::abs(figure->faceCircle.radius
                    - GADMath::norm(figure->points.mappedPoint(3) - a) / 2)
            < 1e-6);
        QCOMPARE(figure->pagePoint(0), figure->points.mappedPoint(3));
    }

    void writesItsRecordExactly()
    {
        ZrEditDataClock record;
        record.time = QStringLiteral("3:45");
        record.showSecondHand = true;
        record.minuteTickWidth = 1.5;
        const QByteArray base
            = writtenHex([](QDataStream &s) { ZrEditDataClock().ZrEditData::write(s); });
        const QByteArray tail
            = writtenHex([&](QDataStream &s) { s << record.font << record.fontColor; });
        QCOMPARE(writtenHex([&](QDataStream &s) { record.write(s); }),
            base + "0002" + "000000080033003a00340035" + "01010101010101" + "3fe3333333333333"
                + "3feb333333333333" + "3feccccccccccccd" + "3fa999999999999a" + "3fa999999999999a"
                + "3f847ae147ae147b" + "3fe999999999999a" + "3fefae147ae147ae" + "3feb333333333333"
                + "3fee666666666666" + "3fec28f5c28f5c29" + "3fee666666666666" + "3fed70a3d70a3d71"
                + "4008000000000000" + "4000000000000000" + "3ff8000000000000" + tail);
        ZrEditDataClock back;
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return back.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(back.time, QStringLiteral("3:45"));
        QVERIFY(back.showSecondHand);
        QCOMPARE(back.minuteTickWidth, 1.5);
        QVERIFY(!readBytes(bytes.left(bytes.size() - 4), 5, [&](QDataStream &s) {
            return back.readV5(s);
        }).ok);
    }

    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("format 4") << 4;
        QTest::newRow("format 3") << 3;
    }

    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        OldBytes b;
        b.bytes = legacyBase();
        b.i16(1).text("10:10");
        for (int i = 0; i < 7; ++i)
            b.i32(i % 2 == 0 ? 1 : 0);
        for (int i = 0; i < 16; ++i)
            b.real(0.5 + i);
        b.font("Arial", 20, false, 50);
        ZrEditDataClock read;
        const ZrReadResult result
            = readBytes(b.bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(b.bytes.size()));
        QCOMPARE(read.time, QStringLiteral("10:10"));
        QVERIFY(read.showMinutes && !read.showHours && read.showCardinalHours && read.showHands);
        QCOMPARE(read.hourHandRatio, 0.5);
        QCOMPARE(read.minuteTickWidth, 15.5);
        QCOMPARE(read.font.family(), QStringLiteral("Arial"));
        QCOMPARE(read.fontColor, QColor(50, 0, 0));

        OldBytes none;
        none.bytes = legacyBase();
        none.i16(0);
        ZrEditDataClock kept;
        kept.time = QStringLiteral("kept");
        QVERIFY(readBytes(none.bytes, format, [&](QDataStream &s) { return kept.read(s); }).ok);
        QCOMPARE(kept.time, QStringLiteral("kept"));
    }

    void copiesAndUndoKeepTheWholeRecord()
    {
        QSettings().setValue(QStringLiteral("Clock/HourHandRatio"), 0.5);
        GADFactory registry;
        ZrFigClock *figure = clock(registry, 10000);
        QCOMPARE(figure->clockData()->time, QStringLiteral("12:00"));
        QCOMPARE(figure->clockData()->hourHandRatio, 0.5);
        QCOMPARE(figure->variableValue(QStringLiteral("$TIME")), QStringLiteral("12:00"));
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->clockData()->time = QStringLiteral("4:20");
        figure->clockData()->showHands = false;
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        auto *typed = dynamic_cast<ZrEditDataClock *>(copy.get());
        QVERIFY(typed);
        QCOMPARE(typed->time, QStringLiteral("4:20"));
        QVERIFY(!typed->showHands);
        edit->undo();
        QCOMPARE(figure->clockData()->time, QStringLiteral("12:00"));
        QVERIFY(figure->clockData()->showHands);
        edit->redo();
        QCOMPARE(figure->clockData()->time, QStringLiteral("4:20"));

        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        auto *back = qobject_cast<ZrFigClock *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->clockData()->time, QStringLiteral("4:20"));
        back->recompute();
        QCOMPARE(back->faceCircle.radius, 5000.0);
        vector.clear();
        read.clear();

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
        QCOMPARE(figure->statusTemplate(), QStringLiteral("Clock"));
        QCOMPARE(figure->labelTemplate(), QStringLiteral("$time"));
    }
};

ZR_TEST_MAIN(TestZrFigClock)
#include "tst_zrfigclock.moc"
