/*
 * Exercises the ruler figure by drawing it and inspecting the recorded paint operations, and by
 * passing its record through streams, settings, undo and copies. The drawing tests fill in the
 * record, set the two end points with placeRuler(), which recomputes the geometry, and then either
 * reduce the recorded paint to a Scale or look at it directly. A function ending in _data supplies
 * the rows that the test of the same name fetches. Drawing state and settings outlive a single
 * test, so both are put back before each one.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrEFonts.h"
#include "ZrFakeInteraction.h"
#include "ZrFigRuler.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrLegacyBytes.h"
#include "ZrLength.h"
#include "ZrProcessorClock.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace ZrInstrumentTesting;

namespace {
// Writes both end points directly instead of simulating clicks. The creation step is therefore set
// to 2 by hand, and needsUpdate is raised before recompute() so that the geometry follows the new
// points.
void placeRuler(ZrFigRuler &ruler, ZrVector start, ZrVector end)
{
    ruler.points.editPoint(0)->position = start;
    ruler.points.editPoint(1)->position = end;
    ruler.creationStep = 2;
    ruler.needsUpdate = true;
    ruler.recompute();
}

// What the scale drew: the ticks by length in tick units (index 1 to 4),
// the numbers in order and for each whether it follows its tick ('T') or
// precedes it ('L').
struct Scale
{
    // Five entries let a length from 1 to 4 serve as the index; entry 0 stays 0, which is why the
    // expected lists begin with 0.
    QVector<int> ticksByLength = QVector<int>(5, 0);
    QStringList numbers;
    QString placement;
};

Scale scaleOf(ZrFigRuler &ruler)
{
    ZrRecordingPaintDevice device;
    const QFont font = ZrEFonts::deviceFont(ruler.rulerData()->font);
    const double unit = QFontMetricsF(font, &device).size(0, QStringLiteral("0")).height() / 2.8;
    Scale scale;
    for (const ZrPaintRecord &record : drawn(ruler)) {
        if (record.kind == ZrPaintRecord::Line) {
            const QPointF d = record.points[1] - record.points[0];
            const int length = qRound(std::hypot(d.x(), d.y()) / unit);
            if (length >= 1 && length <= 4)
                ++scale.ticksByLength[length];
        } else if (record.kind == ZrPaintRecord::Text) {
            scale.numbers.append(record.text);
            // Comparing with 0 works because the position is relative to the tick, not the page:
            // the rulers measured here begin at x = 1000.
            scale.placement += record.position.x() < 0 ? QLatin1Char('L') : QLatin1Char('T');
        }
    }
    return scale;
}
} // namespace

/// The ruler: its scales, numbers and their placement, the refusals of
/// absurd scales, its record's streams and copies.
class TestZrFigRuler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    // Runs before every data row too. A new ruler takes defaults from the settings, so keys left
    // by one test would alter the records of the next.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void drawsItsScale_data()
    {
        QTest::addColumn<int>("scaleType");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<QVector<int>>("ticks");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("placement");
        // One centimetre is 1000 units, so this length has 101 ticks: 11 at whole centimetres, 10
        // at halves and 80 at the other millimetres. The first number stands whole after its tick,
        // 6 to 9 stand before theirs, and from 10 on the digits are split around the tick, so 10
        // appears as 1 (L) and 0 (T).
        QTest::newRow("centimetres from 5")
            << 2 << 10000.0 << 5 << false << true << QVector<int> {0, 80, 10, 0, 11}
            << "5|6|7|8|9|1|0|1|1|1|2|1|3|1|4|1|5"
            << "TLLLLLTLTLTLTLTLT";
        QTest::newRow("centimetres, body below")
            << 2 << 10000.0 << 5 << false << false << QVector<int> {0, 80, 10, 0, 11}
            << "5|6|7|8|9|1|0|1|1|1|2|1|3|1|4|1|5"
            << "TLLLLLTLTLTLTLTLT";
        QTest::newRow("millimetres")
            << 1 << 3000.0 << 0 << false << true << QVector<int> {0, 24, 3, 0, 4} << "0|1|0|2|0|3|0"
            << "TLTLTLT";
        // 2540 units are one inch, or 72 points; a tick every 4 points makes 72 / 4 + 1 = 19.
        QTest::newRow("points: 19 ticks, 72 split")
            << 3 << 2540.0 << 0 << false << true << QVector<int> {0, 12, 5, 0, 2} << "0|7|2"
            << "TLT";
        // Two inches in steps of 1/32 give 2 * 32 + 1 = 65 ticks: 3 at whole inches, 2 at halves,
        // 28 at the remaining sixteenths and 32 between those.
        QTest::newRow("inches: 65 ticks")
            << 4 << 5080.0 << 0 << false << true << QVector<int> {0, 32, 28, 2, 3} << "0|1|2"
            << "TLL";
        // -25 divided by 10 truncates to -2 and the remainder is shown without its sign, giving -2
        // and 5; rounding down would give -3.
        QTest::newRow("negative numbers split towards zero")
            << 2 << 1000.0 << -26 << false << true << QVector<int> {0, 8, 1, 0, 2} << "-26|-2|5"
            << "TLT";
        QTest::newRow("1000 draws only its tick")
            << 2 << 1000.0 << 999 << false << true << QVector<int> {0, 8, 1, 0, 2} << "999"
            << "T";
        // Reversal moves the exception from the first number to the last: 3 follows its tick while
        // 0, 1 and 2 precede theirs.
        QTest::newRow("reversed") << 2 << 3000.0 << 0 << true << true
                                  << QVector<int> {0, 24, 3, 0, 4} << "0|1|2|3"
                                  << "LLLT";
        QTest::newRow("reversed, split") << 2 << 3000.0 << 10 << true << true
                                         << QVector<int> {0, 24, 3, 0, 4} << "1|0|1|1|1|2|13"
                                         << "LTLTLTT";
    }

    void drawsItsScale()
    {
        QFETCH(int, scaleType);
        QFETCH(double, length);
        QFETCH(int, startAt);
        QFETCH(bool, reverse);
        QFETCH(bool, atTop);
        QFETCH(QVector<int>, ticks);
        QFETCH(QString, numbers);
        QFETCH(QString, placement);
        ZrFigRuler ruler;
        ZrEditDataRuler *record = ruler.rulerData();
        record->scaleType = scaleType;
        record->startAt = startAt;
        record->reverseScale = reverse;
        record->scaleAtTop = atTop;
        placeRuler(ruler, ZrVector(1000, 5000), ZrVector(1000 + length, 5000));
        const Scale scale = scaleOf(ruler);
        QCOMPARE(scale.ticksByLength, ticks);
        QCOMPARE(scale.numbers.join(QLatin1Char('|')), numbers);
        QCOMPARE(scale.placement, placement);
    }

    void absurdScalesDrawNoTicks_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("length");
        QTest::addColumn<qint32>("margin");
        // Two margins of 500 use up the whole length of 1000.
        QTest::newRow("margins as long as the ruler") << 1.0 << 1000.0 << 500;
        QTest::newRow("factor 0") << 0.0 << 10000.0 << 200;
        QTest::newRow("negative factor") << -1.0 << 10000.0 << 200;
        QTest::newRow("factor 1e-12") << 1e-12 << 10000.0 << 200;
        // At one tick for every 100 units this length would ask for about 1e13 ticks.
        QTest::newRow("length 1e15") << 1.0 << 1e15 << 200;
    }

    void absurdScalesDrawNoTicks()
    {
        QFETCH(double, factor);
        QFETCH(double, length);
        QFETCH(qint32, margin);
        ZrFigRuler ruler;
        ruler.rulerData()->scaleFactor = factor;
        ruler.rulerData()->margin = margin;
        placeRuler(ruler, ZrVector(0, 5000), ZrVector(length, 5000));
        // The clock covers only the drawing, where a loop over the ticks would run. The single
        // polygon expected afterwards is the body, which must appear even when the scale is
        // refused.
        const ZrProcessorClock clock;
        const QVector<ZrPaintRecord> records = drawn(ruler);
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().kind, ZrPaintRecord::Polygon);
    }

    void aLargeFontWidensTheHitArea()
    {
        ZrFigRuler ruler;
        ruler.rulerData()->rulerWidth = 100;
        ruler.rulerData()->font.setPointSize(72);
        placeRuler(ruler, ZrVector(1000, 5000), ZrVector(11000, 5000));
        drawn(ruler);
        const QRect hit = ruler.partRect(0);
        // The ruler is only 100 units wide, so a higher rectangle must come from the 72 point
        // text.
        QVERIFY(hit.height() > 100);
        // The body lies below the segment (the scale along its top), 100 to
        // 200 units from it; the hit area reaches two text heights.
        QVERIFY(ruler.distanceTest(ZrVector(5000, 5250), 0));
        QVERIFY(!ruler.distanceTest(ZrVector(5000, 4900), 0));
    }

    void writesItsRecord()
    {
        ZrEditDataRuler record;
        record.scaleType = 4;
        record.startAt = -3;
        record.offset = 250;
        // The expected bytes are spelled out in stream order, version number first. The casts
        // matter because QDataStream chooses the width from the argument's type: a qint16 takes
        // two bytes, a plain int four.
        const QByteArray fields = writtenHex([&](QDataStream &s) {
            s << qint16(2) << record.font << record.fontColor << 1500.0 << 100.0 << qint32(10)
              << qint32(1000000) << qint32(5) << 10.0 << qint32(200) << true << 1.0 << false
              << qint32(-3) << true << qint32(4) << 250.0;
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        QCOMPARE(written, baseHex<ZrEditDataRuler>() + fields);
        ZrEditDataRuler read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.scaleType, 4);
        QCOMPARE(read.startAt, -3);
        QCOMPARE(read.offset, 250.0);
    }

    void readsOlderBlocks_data()
    {
        QTest::addColumn<qint16>("version");
        QTest::addColumn<double>("offset");
        // The stored block ends before the offset, so the record keeps the 100 it was constructed
        // with.
        QTest::newRow("version 1: no offset") << qint16(1) << 100.0;
        QTest::newRow("version 2") << qint16(2) << 333.0;
    }

    void readsOlderBlocks()
    {
        QFETCH(qint16, version);
        QFETCH(double, offset);
        ZrLegacyBytes fields;
        // The values differ from those of a new record, for example a width of 900 against 1500
        // and a margin of 150 against 200, so a field that is skipped or misplaced shows up.
        fields.i16(version).font("Arial", 10, false, 7).real(900).real(100).i32(10).i32(1000000);
        fields.i32(5).real(1).i32(150).flag(false).real(2).flag(true).i32(4).flag(false).i32(1);
        if (version >= 2)
            fields.real(333);
        ZrEditDataRuler record;
        QVERIFY(readsUpToMarker(record, legacyBase() + fields.bytes, 4));
        QCOMPARE(record.font.family(), QStringLiteral("Arial"));
        QCOMPARE(record.fontColor.red(), 7);
        QCOMPARE(record.rulerWidth, 900.0);
        QCOMPARE(record.margin, 150);
        QVERIFY(!record.showScale);
        QCOMPARE(record.scaleFactor, 2.0);
        QVERIFY(record.reverseScale);
        QCOMPARE(record.startAt, 4);
        QVERIFY(!record.scaleAtTop);
        QCOMPARE(record.scaleType, 1);
        QCOMPARE(record.offset, offset);
    }

    void readsItsSettings()
    {
        QSettings settings;
        // The text must end up as 2. QString::toInt() would reject it and give 0, and qRound()
        // would give 3, so it has to be read as a fraction and truncated.
        settings.setValue("Ruler/StartAt", "2.5");
        settings.setValue("Ruler/ScaleType", 3);
        settings.setValue("Ruler/ScaleAtTop", false);
        ZrFigRuler ruler;
        QCOMPARE(ruler.rulerData()->startAt, 2);
        QCOMPARE(ruler.rulerData()->scaleType, 3);
        QVERIFY(!ruler.rulerData()->scaleAtTop);
        QCOMPARE(ruler.rulerData()->scaleFactor, 1.0);
    }

    void copiesAndUndoKeepTheWholeRecord()
    {
        ZrEditDataRuler source;
        source.fontColor = Qt::red;
        source.startAt = 9;
        source.locked = true;
        ZrEditDataRuler target;
        target.assignFrom(source);
        QCOMPARE(target.fontColor, QColor(Qt::red));
        QCOMPARE(target.startAt, 9);
        // The lock is the exception among the copied values: assignFrom() does not carry it over.
        QVERIFY(!target.locked);

        GADFactory registry;
        auto *ruler = qobject_cast<ZrFigRuler *>(registry.create(7, 0));
        QVERIFY(ruler);
        QCOMPARE(ruler->style->brush.style(), Qt::NoBrush);
        placeRuler(*ruler, ZrVector(0, 0), ZrVector(5000, 0));
        // The snapshot must precede the edits. The record is fetched anew after undo(), so the
        // checks do not rely on undo() keeping the same object.
        std::unique_ptr<ZrUndoRec> snapshot = ruler->newUndoEdit();
        ruler->rulerData()->reverseScale = true;
        ruler->rulerData()->scaleType = 1;
        snapshot->undo();
        QVERIFY(!ruler->rulerData()->reverseScale);
        QCOMPARE(ruler->rulerData()->scaleType, 2);
        // The result is held by a base pointer, so only the cast shows that it is a full ruler
        // record and not a base one without the ruler's fields.
        const std::unique_ptr<ZrEditData> copy = ruler->newEditData();
        QVERIFY(dynamic_cast<ZrEditDataRuler *>(copy.get()));

        ZrFigRuler other;
        other.rulerData()->font.setPointSize(30);
        ruler->copyStyleFrom(&other);
        QCOMPARE(ruler->rulerData()->font.pointSize(), 30);
    }

    void measuresWithTwoDecimals()
    {
        QSettings().setValue("Measurement/Length", 1);
        ZrLength::reloadMeasurementUnit();
        ZrFigRuler ruler;
        // Zero places are requested to show that the ruler does not follow them: 1234.6 units are
        // 12.346 mm and still come out as 12.35.
        ruler.lineData()->decimalPlaces = 0;
        placeRuler(ruler, ZrVector(0, 0), ZrVector(1234.6, 0));
        QCOMPARE(ruler.variableValue("$LENGTH"), QStringLiteral("12.35"));
        QCOMPARE(ruler.substituteTemplate(), QStringLiteral("Ruler - Length = 12.35mm"));
    }

    void showPropertiesOnlyBeepsWithoutADialog()
    {
        ZrFigRuler ruler;
        // The counter may already have run up, so only the difference is checked.
        const int beeps = ZrFakeInteraction::active().beeps;
        QCOMPARE(ruler.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
    }
};

ZR_TEST_MAIN(TestZrFigRuler)
#include "tst_zrfigruler.moc"
