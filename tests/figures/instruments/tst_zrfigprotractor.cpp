/*
 * Runs Qt Test cases on two protractor figures, each fixed by a centre point and a zero-mark
 * point. The drawing tests place both points, recompute the figure, capture what it paints as
 * records and turn those records into ratios of the radius and angles from the zero direction.
 * Expectations are therefore written once and hold for a turned or swapped protractor. The other
 * tests feed byte blocks in several formats to the full circle's record and follow its sense
 * through settings, copying, undo and creation by clicks. They count on a sense of 1 when no
 * setting is stored, so settings are cleared before every test.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrFigProtractor.h"
#include "ZrFigProtractor360.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrLegacyBytes.h"
#include "ZrNumeric.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace ZrInstrumentTesting;

namespace {
// Where a scale text stands: its ratio of the radius and its angle in
// degrees from the zero mark towards u (d turned a quarter turn), 0 to 360.
struct MarkPlace
{
    QString text;
    double ratio;
    double degrees;
};

// The radius must not be zero, because each distance is divided by it.
QVector<MarkPlace> markPlaces(ZrFigure &figure)
{
    const ZrVector c = figure.points.at(0)->position;
    const ZrVector d = figure.points.at(1)->position - c;
    const double r = std::hypot(d.x, d.y);
    // With y growing downwards, this is d turned a quarter turn anticlockwise on screen: d =
    // (4000, 0) gives u = (0, -4000), which points up.
    const ZrVector u(d.y, -d.x);
    QVector<MarkPlace> places;
    for (const ZrPaintRecord &record : drawn(figure)) {
        if (record.kind != ZrPaintRecord::Text)
            continue;
        // Each text is located by where its transform sends the origin, so its offset and rotation
        // are already included.
        const QPointF anchor = record.transform.map(QPointF(0, 0));
        const ZrVector v = ZrVector(anchor) - c;
        // Both arguments carry the same factor, the length of v times r, and atan2 depends only on
        // their proportion, so nothing has to be normalised.
        double degrees = std::atan2(v.x * u.x + v.y * u.y, v.x * d.x + v.y * d.y) * 180 / zrPi;
        // The limit is -0.5 and not 0 so that a text at the zero mark that comes out as -0.01
        // still rounds to 0 instead of becoming 359.99. A result of -180 turns into 180.
        if (degrees < -0.5)
            degrees += 360;
        places.append({record.text, std::hypot(v.x, v.y) / r, degrees});
    }
    return places;
}

// The lines drawn from the outer edge inwards, by their start ratio.
QMap<int, int> ticksByStart(ZrFigure &figure)
{
    const ZrVector c = figure.points.at(0)->position;
    const ZrVector d = figure.points.at(1)->position - c;
    const double r = std::hypot(d.x, d.y);
    QMap<int, int> counts;
    for (const ZrPaintRecord &record : drawn(figure)) {
        if (record.kind != ZrPaintRecord::Line)
            continue;
        // Only the second end is tested against the rim, so a mark must be drawn from its inner
        // end outwards to be counted. Other lines, such as ones ending inside the circle, drop out
        // here.
        const double outer = std::hypot(record.points[1].x() - c.x, record.points[1].y() - c.y);
        if (std::fabs(outer - r) > 0.01)
            continue;
        const double inner = std::hypot(record.points[0].x() - c.x, record.points[0].y() - c.y);
        // The key is the inner end in whole hundredths of the radius: with r = 4000, a mark
        // starting 3640 from the centre counts under 91.
        ++counts[qRound(100 * inner / r)];
    }
    return counts;
}

// Puts a figure straight into its finished two-point state without simulated clicks. The update
// flag is set before recompute() so that the new positions are taken up.
template<typename Figure> void placeProtractor(Figure &figure, ZrVector c, ZrVector p)
{
    figure.points.editPoint(0)->position = c;
    figure.points.editPoint(1)->position = p;
    figure.creationStep = 2;
    figure.needsUpdate = true;
    figure.recompute();
}

// Stands in for the line dialogs and opens nothing. Only property requests are counted; an end
// point edit is just refused.
class CountingLineOpener : public ZrLineDialogOpener
{
public:
    int showLineProperties(ZrFigLine *, ZrUndoList *) override
    {
        ++calls;
        return 0;
    }
    bool editEndPoint(const QString &, const QString &, QString *, QString *) override
    {
        return false;
    }
    int calls = 0;
};

// Builds a full-circle block: the base record's bytes, then the version word, then the sense word,
// in the order that record.write() is expected to produce.
QByteArray protractorBlock(qint16 version, qint16 sense)
{
    return QByteArray::fromHex(baseHex<ZrEditDataProtractor360>())
        + QByteArray::fromHex(writtenHex([&](QDataStream &s) { s << version << sense; }));
}
} // namespace

/// The half-circle and full-circle protractors: their scales and numbers,
/// the full circle's record, copies and undo, and the property dialogs.
class TestZrFigProtractor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    // Runs before each data row as well, so a sense stored by one test cannot change the starting
    // value in another.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // Tests install an opener that lives on their own stack. Uninstalling it here also covers a
    // test that returns early on a failed check.
    void cleanup() { ZrLineDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void halfCircleRingsCountFromTheZeroMark_data()
    {
        QTest::addColumn<ZrVector>("centre");
        QTest::addColumn<ZrVector>("zero");
        QTest::newRow("standing up") << ZrVector(5000, 5000) << ZrVector(9000, 5000);
        QTest::newRow("points swapped: upside down")
            << ZrVector(9000, 5000) << ZrVector(5000, 5000);
        QTest::newRow("turned") << ZrVector(5000, 5000) << ZrVector(7000, 8000);
    }

    // Two rings run in opposite directions: a text at 30 degrees reads 30 on the inner ring and
    // 150 on the outer one. With 18 texts on each ring and the single 90, the total is 37.
    void halfCircleRingsCountFromTheZeroMark()
    {
        QFETCH(ZrVector, centre);
        QFETCH(ZrVector, zero);
        ZrFigProtractor figure;
        placeProtractor(figure, centre, zero);
        const QVector<MarkPlace> places = markPlaces(figure);
        QCOMPARE(places.size(), 37);
        int inner = 0, outer = 0;
        for (const MarkPlace &place : places) {
            const int k = qRound(place.degrees);
            QVERIFY2(std::fabs(place.degrees - k) < 0.2, qPrintable(place.text));
            QVERIFY(k >= 0 && k <= 180);
            if (std::fabs(place.ratio - 0.675) < 0.002) {
                QCOMPARE(place.text, QString::number(k));
                ++inner;
            } else if (std::fabs(place.ratio - 0.82) < 0.002) {
                QCOMPARE(place.text, QString::number(180 - k));
                ++outer;
            } else {
                // The single 90, at the broken arc's gap.
                QCOMPARE(place.text, QStringLiteral("90"));
                QCOMPARE(k, 90);
                QVERIFY(std::fabs(place.ratio - 0.72) < 0.002);
            }
        }
        QCOMPARE(inner, 18);
        QCOMPARE(outer, 18);
    }

    // One mark per degree from 0 to 180 makes 181. That range holds 37 multiples of five, which
    // matches 36 marks of one length plus the single longest one, and leaves 144 short marks.
    void halfCircleHas181Marks()
    {
        ZrFigProtractor figure;
        placeProtractor(figure, ZrVector(5000, 5000), ZrVector(9000, 5000));
        const QMap<int, int> ticks = ticksByStart(figure);
        QCOMPARE(ticks.value(91), 36);
        QCOMPARE(ticks.value(95), 144);
        QCOMPARE(ticks.value(84), 1);
        QCOMPARE(ticks.value(91) + ticks.value(95) + ticks.value(84), 181);
    }

    void fullCircleNumbersFollowItsSense_data()
    {
        QTest::addColumn<qint16>("antiClockwise");
        QTest::addColumn<bool>("swapped");
        QTest::newRow("anticlockwise") << qint16(1) << false;
        QTest::newRow("clockwise") << qint16(0) << false;
        QTest::newRow("anticlockwise, points swapped") << qint16(1) << true;
        QTest::newRow("clockwise, points swapped") << qint16(0) << true;
    }

    void fullCircleNumbersFollowItsSense()
    {
        QFETCH(qint16, antiClockwise);
        QFETCH(bool, swapped);
        ZrFigProtractor360 figure;
        figure.protractorData()->antiClockwise = antiClockwise;
        const ZrVector a(5000, 5000), b(9000, 5000);
        placeProtractor(figure, swapped ? b : a, swapped ? a : b);
        QMap<int, QString> outerRing, innerRing;
        for (const MarkPlace &place : markPlaces(figure)) {
            // The remainder folds a rounded 360 back to 0. The tolerance check below uses the
            // unfolded value, since comparing 359.9 with 0 would fail.
            int k = qRound(place.degrees) % 360;
            QVERIFY(std::fabs(place.degrees - qRound(place.degrees)) < 0.2);
            // Mirrors the angle for the clockwise sense, so both senses share the expectations
            // below: a text at 330 degrees is filed under 30, and 0 stays 0.
            if (antiClockwise == 0)
                k = (360 - k) % 360;
            if (std::fabs(place.ratio - 0.82) < 0.002)
                outerRing[k] = place.text;
            else if (std::fabs(place.ratio - 0.72) < 0.002)
                innerRing[k] = place.text;
            else
                QFAIL(qPrintable(place.text));
        }
        QCOMPARE(outerRing.size(), 36);
        for (auto i = outerRing.cbegin(); i != outerRing.cend(); ++i)
            QCOMPARE(i.value(), QString::number(i.key()));
        // The inner ring leaves the first quarter empty. In steps of ten, 100 to 350 makes 26
        // entries. The samples show the numbers falling to 0 at 180, standing at 90 at 270 and
        // falling again to 10 at 350.
        QCOMPARE(innerRing.size(), 26);
        QVERIFY(!innerRing.contains(90));
        QCOMPARE(innerRing.value(100), QStringLiteral("80"));
        QCOMPARE(innerRing.value(180), QStringLiteral("0"));
        QCOMPARE(innerRing.value(270), QStringLiteral("90"));
        QCOMPARE(innerRing.value(350), QStringLiteral("10"));
    }

    // The lengths split 360 degrees into 36 multiples of ten, 36 remaining multiples of five and
    // 288 others.
    void fullCircleHas360Marks()
    {
        ZrFigProtractor360 figure;
        placeProtractor(figure, ZrVector(5000, 5000), ZrVector(9000, 5000));
        const QMap<int, int> ticks = ticksByStart(figure);
        QCOMPARE(ticks.value(91), 36);
        QCOMPARE(ticks.value(94), 36);
        QCOMPARE(ticks.value(96), 288);
    }

    void aProtractorOfRadiusZeroDrawsNoText()
    {
        // The pattern matches any non-empty message, so a single Qt warning during recompute or
        // painting fails the test. It has to be set before the figures are placed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        ZrFigProtractor half;
        placeProtractor(half, ZrVector(5000, 5000), ZrVector(5000, 5000));
        ZrFigProtractor360 full;
        placeProtractor(full, ZrVector(5000, 5000), ZrVector(5000, 5000));
        for (ZrFigure *figure : {static_cast<ZrFigure *>(&half), static_cast<ZrFigure *>(&full)}) {
            for (const ZrPaintRecord &record : drawn(*figure))
                QVERIFY(record.kind != ZrPaintRecord::Text);
        }
    }

    void writesItsRecord()
    {
        ZrEditDataProtractor360 record;
        record.antiClockwise = 0;
        QCOMPARE(writtenHex([&](QDataStream &s) { record.write(s); }),
            baseHex<ZrEditDataProtractor360>() + "0004" + "0000");
    }

    // The word after the version depends on the format: version 3 has none in format 5 but has one
    // in format 4. The version 2 row stores 1 and expects 0, which differs from both the stored
    // word and the record's starting value, so neither can pass by accident.
    void readsItsBlocks_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint16>("antiClockwise");
        QTest::newRow("version 4") << 5 << protractorBlock(4, 0) << qint16(0);
        // Version 3 holds no sense: the settings' value stays.
        QTest::newRow("version 3")
            << 5
            << QByteArray::fromHex(baseHex<ZrEditDataProtractor360>()) + QByteArray::fromHex("0003")
            << qint16(1);
        QTest::newRow("older, version 3") << 4 << legacyBase() + le16(3) + le16(0) << qint16(0);
        QTest::newRow("older, version 2: a word that is not the sense")
            << 4 << legacyBase() + le16(2) + le16(1) << qint16(0);
        QTest::newRow("oldest, version 1") << 3 << legacyBase() + le16(1) + le16(0) << qint16(0);
    }

    void readsItsBlocks()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(qint16, antiClockwise);
        ZrEditDataProtractor360 record;
        // Confirms the starting sense of 1; without it, the rows expecting 0 would not show that
        // reading changed anything.
        QCOMPARE(record.antiClockwise, qint16(1));
        QVERIFY(readsUpToMarker(record, bytes, format));
        QCOMPARE(record.antiClockwise, antiClockwise);
    }

    void readsItsSetting()
    {
        // The setting must be stored before the figure is constructed, because the sense is
        // checked with no further call. A stored false becomes 0.
        QSettings().setValue("Protractor360/AntiClockWise", false);
        ZrFigProtractor360 figure;
        QCOMPARE(figure.protractorData()->antiClockwise, qint16(0));
    }

    void copiesAndUndoKeepTheSense()
    {
        ZrEditDataProtractor360 source;
        source.antiClockwise = 0;
        source.locked = true;
        ZrEditDataProtractor360 target;
        target.assignFrom(source);
        QCOMPARE(target.antiClockwise, qint16(0));
        // The lock is not carried over by assignFrom(), although the sense is.
        QVERIFY(!target.locked);

        GADFactory registry;
        auto *figure = qobject_cast<ZrFigProtractor360 *>(registry.create(51, 0));
        QVERIFY(figure);
        QCOMPARE(figure->style->brush.style(), Qt::NoBrush);
        placeProtractor(*figure, ZrVector(0, 0), ZrVector(1000, 0));
        // The snapshot is taken before the sense changes. Its undo() must also keep the newer
        // value 0, because redo() has no other source to bring it back from.
        std::unique_ptr<ZrUndoRec> snapshot = figure->newUndoEdit();
        figure->protractorData()->antiClockwise = 0;
        snapshot->undo();
        QCOMPARE(figure->protractorData()->antiClockwise, qint16(1));
        snapshot->redo();
        QCOMPARE(figure->protractorData()->antiClockwise, qint16(0));
        const std::unique_ptr<ZrEditData> copy = figure->newEditData();
        auto *copied = dynamic_cast<ZrEditDataProtractor360 *>(copy.get());
        QVERIFY(copied);
        QCOMPARE(copied->antiClockwise, qint16(0));
    }

    // Creates the figure through clicks, each one placing a point and then advancing the step. The
    // general style and the line record must be separate objects, and copying the style of a plain
    // line, which has no sense, must leave the protractor's own value at 1.
    void theLineRecordStaysWithTheLinePart()
    {
        GADFactory registry;
        auto *figure = qobject_cast<ZrFigProtractor360 *>(registry.create(51, 0));
        for (const ZrVector &click : {ZrVector(5000, 0), ZrVector(1000, 0)}) {
            GADAttractedPoint candidate = candidateAt(click);
            figure->placeControlPoint(&candidate);
            figure->nextCreationStep();
        }
        QCOMPARE(figure->lineData()->labelSide, -1);
        QVERIFY(figure->style.get() != figure->lineData());
        QCOMPARE(figure->protractorData()->antiClockwise, qint16(1));
        ZrFigLine line;
        line.lineData()->startArrow = 5;
        figure->copyStyleFrom(&line);
        QCOMPARE(figure->protractorData()->antiClockwise, qint16(1));
    }

    void theHalfCircleOnlyBeeps()
    {
        CountingLineOpener opener;
        ZrLineDialogOpener::install(&opener);
        GADFactory registry;
        ZrFigure *figure = registry.create(50, 0);
        QCOMPARE(figure->style->brush.style(), Qt::NoBrush);
        // The beep counter is compared with its value just before the call, so earlier beeps do
        // not matter.
        const int beeps = ZrFakeInteraction::active().beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
        QCOMPARE(opener.calls, 0);
    }

    // Both the caller's list and the figure's own list of characteristic points must stay empty,
    // even for a fully placed protractor.
    void offersNoSnapPoints()
    {
        ZrFigProtractor figure;
        placeProtractor(figure, ZrVector(0, 0), ZrVector(1000, 0));
        std::vector<GADAttractedPoint> candidates;
        figure.collectCharacteristicPoints(&candidates, 3);
        QVERIFY(candidates.empty());
        QVERIFY(figure.characteristicPoints.empty());
    }
};

// The test class is declared in a source file, so its generated moc code has to be included after
// the class definition.
ZR_TEST_MAIN(TestZrFigProtractor)
#include "tst_zrfigprotractor.moc"
