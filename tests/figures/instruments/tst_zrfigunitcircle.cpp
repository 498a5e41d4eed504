/*
 * Exercises the unit circle figure, whose angle can be changed by keys, drags, typed text and
 * streams and must then agree with the rim point, the stored text and the drawn arc. Most tests
 * start with placeAt(), change the angle in one way and compare the field, the points and the
 * texts from variableValue(). Typed text takes two calls in order: setAngleFromText() reads it
 * into the angle, and applyAngle() brings the figure in line. What is drawn is judged by counting
 * recorded lines by colour and arc points by number.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigUnitCircle.h"
#include "ZrFigureVector.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrLegacyBytes.h"
#include "ZrLocaleScope.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrProcessorClock.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cmath>

using namespace ZrInstrumentTesting;

namespace {
// Pi divided by 180; multiplying by it turns degrees into the radians that the angle field holds.
constexpr double degree = 0.017453292519943295;
const QString deg = QString(QChar(0x00B0));

// A unit circle about (5000, 5000) of radius r at an angle in degrees.
void placeAt(ZrFigUnitCircle &circle, double degrees, double r = 2000)
{
    circle.points.editPoint(0)->position = ZrVector(5000, 5000);
    // y grows downwards on the page, so the sine is subtracted: 30 degrees at radius 2000 puts the
    // point at about (6732, 4000).
    circle.points.editPoint(1)->position
        = ZrVector(5000 + r * std::cos(degrees * degree), 5000 - r * std::sin(degrees * degree));
    circle.creationStep = 2;
    // The angle is set as well as the point because a point alone cannot tell 40 degrees from 400.
    // The text is updated last, since it is derived from the angle.
    circle.angle = degrees * degree;
    circle.applyAngle();
    circle.updateAngleText();
}

// The tolerance applies to each axis separately, so the accepted region is a square, not a circle.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Takes back one step the way a caller of the list has to: nextUndo() is called between
// beginUndo() and endUndo() until it returns null. The records are run but not deleted here.
void undoOnce(ZrUndoList &list)
{
    list.beginUndo();
    while (ZrUndoRec *record = list.nextUndo())
        record->undo();
    list.endUndo();
}

// Lines drawn with a pen of the colour.
int linesOf(const QVector<ZrPaintRecord> &records, const QColor &colour)
{
    int count = 0;
    // The assignment binds last, so the whole condition is added as 0 or 1.
    for (const ZrPaintRecord &record : records)
        count += record.kind == ZrPaintRecord::Line && record.pen.color() == colour;
    return count;
}

// The points of the angle arc, the last polyline drawn (after the circle).
int polylinePoints(const QVector<ZrPaintRecord> &records)
{
    // Each polyline overwrites the count, which leaves that of the last one, or 0 if none was
    // drawn.
    int points = 0;
    for (const ZrPaintRecord &record : records) {
        if (record.kind == ZrPaintRecord::Polyline)
            points = int(record.points.size());
    }
    return points;
}
} // namespace

/// The unit circle: the angle from keys, drags, texts and streams; its
/// undo; its constructions and texts; the refusal of absurd angles.
class TestZrFigUnitCircle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void keysTurnTheAngleAndUndoGivesItBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("degrees");
        // The test starts at 30 degrees, so the rows show the steps: the arrow keys turn by 1, the
        // page keys by 10, and Home goes to 0 from anywhere.
        QTest::newRow("Home") << int(Qt::Key_Home) << 0.0;
        QTest::newRow("Up") << int(Qt::Key_Up) << 31.0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 29.0;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 40.0;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 20.0;
    }

    void keysTurnTheAngleAndUndoGivesItBack()
    {
        QFETCH(int, key);
        QFETCH(double, degrees);
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        const ZrVector before = circle.points.at(1)->position;
        ZrUndoList list;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QVERIFY(circle.graphKeyEvent(&event, &list, nullptr));
        QVERIFY(std::fabs(circle.angle - degrees * degree) < 1e-12);
        QCOMPARE(circle.unitCircleData()->angleText, formatPlainNumber(degrees));
        QCOMPARE(circle.variableValue("$angle"), formatPlainNumber(degrees) + deg);
        QVERIFY(near(circle.points.at(1)->position,
            ZrVector(5000 + 2000 * std::cos(degrees * degree),
                5000 - 2000 * std::sin(degrees * degree))));
        // One undo must restore everything the key changed: the angle, the rim point, the stored
        // text and the text shown.
        undoOnce(list);
        QVERIFY(std::fabs(circle.angle - 30 * degree) < 1e-12);
        QVERIFY(near(circle.points.at(1)->position, before));
        QCOMPARE(circle.unitCircleData()->angleText, QStringLiteral("30"));
        QCOMPARE(circle.variableValue("$angle"), "30" + deg);
    }

    void otherKeysAreNotHandled()
    {
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        ZrUndoList list;
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QVERIFY(!circle.graphKeyEvent(&event, &list, nullptr));
        // A key that is refused must not leave an empty step on the undo list either.
        QCOMPARE(list.currentGroup(), 0);
        QVERIFY(circle.isGraphLike());
    }

    void undoOfAPropertyEditRestoresTheArc()
    {
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        // The arc has one point per degree plus its starting point, so 30 degrees give 31 points
        // and the 90 degrees set below give 91.
        QCOMPARE(polylinePoints(drawn(circle)), 31);
        // As the page does around the dialog: the snapshot, then the edit.
        std::unique_ptr<ZrUndoRec> snapshot = circle.newUndoEdit();
        // Text with pi also switches the angle mode, so the undo has to bring back the mode along
        // with the angle; the last check covers that.
        circle.unitCircleData()->angleText = QStringLiteral("pi/2");
        QVERIFY(circle.setAngleFromText());
        circle.applyAngle();
        QCOMPARE(polylinePoints(drawn(circle)), 91);
        snapshot->undo();
        QCOMPARE(polylinePoints(drawn(circle)), 31);
        QCOMPARE(circle.variableValue("$angle"), "30" + deg);
        QCOMPARE(circle.unitCircleData()->angleMode, qint32(ZrEditDataUnitCircle::Degrees));
    }

    void streamsKeepTheAngle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("radians");
        // The backtick marks the number as degrees in typed text.
        QTest::newRow("30") << "30`" << 30 * degree;
        QTest::newRow("400, beyond a turn") << "400`" << 400 * degree;
        QTest::newRow("pi/4") << "pi/4" << zrPi / 4;
    }

    void streamsKeepTheAngle()
    {
        QFETCH(QString, text);
        QFETCH(double, radians);
        GADFactory registry;
        auto *circle = qobject_cast<ZrFigUnitCircle *>(registry.create(61, 0));
        placeAt(*circle, 0);
        circle->unitCircleData()->angleText = text;
        QVERIFY(circle->setAngleFromText());
        circle->applyAngle();
        ZrFigureVector vector;
        vector.append(circle);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A second registry creates the figures that are read, so the result cannot share anything
        // with the original circle.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        auto *back = qobject_cast<ZrFigUnitCircle *>(read.at(0));
        QVERIFY(back);
        // For 400 degrees this fails if the reader rebuilds the angle from the points, because the
        // rim point lies where 40 degrees would put it.
        QVERIFY(std::fabs(back->angle - radians) < 1e-9);
        QVERIFY(near(back->points.at(1)->position, circle->points.at(1)->position));
        QCOMPARE(back->variableValue("$angle"), circle->variableValue("$angle"));
        QCOMPARE(polylinePoints(drawn(*back)), polylinePoints(drawn(*circle)));
        // A copy (paste) keeps it too.
        ZrFigUnitCircle copy;
        copy.copyFrom(circle);
        QVERIFY(std::fabs(copy.angle - radians) < 1e-9);
        vector.clear();
        read.clear();
    }

    void anUnreadableStoredTextTakesThePoints()
    {
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        // The text is replaced without calling setAngleFromText(), which would refuse it, so it
        // reaches the stream as it is. The reader then has only the points to go by and must also
        // form a new text from them.
        circle.unitCircleData()->angleText = QStringLiteral("?");
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { circle.save(s); }));
        ZrFigUnitCircle back;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return back.readV5(s); }).ok);
        QVERIFY(std::fabs(back.angle - 30 * degree) < 1e-6);
        QCOMPARE(back.variableValue("$angle"), "30" + deg);
    }

    void constructionsAndTexts_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts");
        // A segment is expected only where its function is defined and not zero. At 0 degrees the
        // sine and tangent are 0 and the cotangent is undefined, shown as ***, so just the cosine
        // line is drawn.
        QTest::addColumn<QVector<int>>("segments");
        // $angle, $radians, $sin, $cos, $tan, $cot; then the sine, cosine,
        // tangent and cotangent segments drawn.
        QTest::newRow("0") << 0.0 << "C" << QStringList {"0" + deg, "0", "0", "1", "0", "***"}
                           << QVector<int> {0, 1, 0, 0};
        // Values have up to six decimals without trailing zeros: the tangent 0.5773503 rounds to
        // 0.577350 and is shown as 0.57735.
        QTest::newRow("30") << 30.0 << "C"
                            << QStringList {"30" + deg, "pi/6", "0.5", "0.866025", "0.57735",
                                   "1.732051"}
                            << QVector<int> {1, 1, 1, 1};
        QTest::newRow("30, comma locale")
            << 30.0 << "de_DE"
            << QStringList {"30" + deg, "pi/6", "0,5", "0,866025", "0,57735", "1,732051"}
            << QVector<int> {1, 1, 1, 1};
        // Here the cosine and cotangent are 0 and the tangent is undefined, which leaves the sine
        // line alone.
        QTest::newRow("90") << 90.0 << "C" << QStringList {"90" + deg, "pi/2", "1", "0", "***", "0"}
                            << QVector<int> {1, 0, 0, 0};
        QTest::newRow("180") << 180.0 << "C"
                             << QStringList {"180" + deg, "pi", "0", "-1", "0", "***"}
                             << QVector<int> {0, 1, 0, 0};
        QTest::newRow("270") << 270.0 << "de_DE"
                             << QStringList {"270" + deg, "3pi/2", "-1", "0", "***", "0"}
                             << QVector<int> {1, 0, 0, 0};
    }

    void constructionsAndTexts()
    {
        QFETCH(double, degrees);
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QVector<int>, segments);
        // The scope is opened before the circle exists and lasts to the end of the test, so every
        // text is formed in the row's locale.
        ZrLocaleScope scope {QLocale(locale)};
        ZrFigUnitCircle circle;
        ZrEditDataUnitCircle *record = circle.unitCircleData();
        record->showCot = true;
        // linesOf() tells the segments apart by pen colour alone, so the cotangent gets one that
        // can be searched for.
        record->cotPen.pen.setColor(Qt::magenta);
        placeAt(circle, degrees);
        const QStringList names = {"$angle", "$radians", "$sin", "$cos", "$tan", "$cot"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(circle.variableValue(names[i]), texts[i]);
        const QVector<ZrPaintRecord> records = drawn(circle);
        const QVector<int> counted = {linesOf(records, record->sinPen.pen.color()),
            linesOf(records, record->cosPen.pen.color()),
            linesOf(records, record->tanPen.pen.color()), linesOf(records, Qt::magenta)};
        QCOMPARE(counted, segments);
    }

    void typedAnglesSetTheAngleOrNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("radians");
        QTest::addColumn<qint32>("mode");
        QTest::newRow("degrees") << "45`" << true << zrPi / 4 << qint32(0);
        QTest::newRow("pi") << "pi/4" << true << zrPi / 4 << qint32(1);
        // A refused text must leave the 30 degrees from placeAt() and their mode, so those are the
        // expected values in the rows marked false.
        QTest::newRow("unreadable") << "abc" << false << 30 * degree << qint32(0);
        QTest::newRow("empty") << "" << false << 30 * degree << qint32(0);
        QTest::newRow("billions of turns") << "1000000000000`" << false << 30 * degree << qint32(0);
        // The limit of a hundred turns is 36000 degrees: 36001 is just beyond it, and -35999 below
        // shows that it holds for the size of the angle, not its sign.
        QTest::newRow("beyond a hundred turns") << "36001`" << false << 30 * degree << qint32(0);
        QTest::newRow("within a hundred turns")
            << "-35999`" << true << -35999 * degree << qint32(0);
    }

    void typedAnglesSetTheAngleOrNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, radians);
        QFETCH(qint32, mode);
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        circle.unitCircleData()->angleText = text;
        // The refused texts are drawn and timed too: at one arc point per degree, the row with
        // 1000000000000 degrees would need a million million points if the angle got through.
        const ZrProcessorClock clock;
        QCOMPARE(circle.setAngleFromText(), read);
        circle.applyAngle();
        drawn(circle);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(std::fabs(circle.angle - radians) < 1e-6);
        QCOMPARE(circle.unitCircleData()->angleMode, mode);
        // After a refusal the text goes back to the angle in force, so the record never keeps a
        // text that disagrees with it.
        if (!read)
            QCOMPARE(circle.unitCircleData()->angleText, QStringLiteral("30"));
    }

    void nearAnAxisTheTangentMarksStop()
    {
        ZrFigUnitCircle circle;
        circle.unitCircleData()->showCot = true;
        // The tangent of 89.99 degrees is about 5730, so at radius 5000 the segment would reach
        // some 28.6 million units up. Marks along all of it would be far too many.
        placeAt(circle, 89.99, 5000);
        const ZrProcessorClock clock;
        const QVector<ZrPaintRecord> records = drawn(circle);
        QVERIFY(clock.elapsed() < 2000);
        // Marks across the vertical tangent at x = 10000, above and below.
        int above = 0, below = 0;
        for (const ZrPaintRecord &record : records) {
            // Only horizontal lines can be marks across a vertical tangent.
            if (record.kind != ZrPaintRecord::Line || record.points[0].y() != record.points[1].y())
                continue;
            const double mid = (record.points[0].x() + record.points[1].x()) / 2;
            // A mark is centred on the tangent to within 0.5 and reaches at least 2 units to
            // either side; other horizontal lines, such as those centred elsewhere, are passed
            // over.
            if (std::fabs(mid - 10000) > 0.5 || std::fabs(record.points[0].x() - mid) < 2)
                continue;
            (record.points[0].y() < 5000 ? above : below) += 1;
        }
        // The side towards the distant end stops before a hundredth mark, while the other side has
        // its fixed ten. Smaller y counts as above.
        QVERIFY(above <= 99);
        QVERIFY(above >= 90);
        QCOMPARE(below, 10);
    }

    void dragsKeepTheCircle()
    {
        ZrFigUnitCircle circle;
        placeAt(circle, 30);
        // The target lies straight above the centre but 5000 away. The drag takes only its
        // direction, so the point stops at radius 2000, at (5000, 3000).
        circle.dragControlPoint(1, candidateAt({5000, 0}), {5000, 0}, true, false);
        QVERIFY(near(circle.points.at(1)->position, ZrVector(5000, 3000)));
        QVERIFY(std::fabs(circle.angle - 90 * degree) < 1e-9);
        QCOMPARE(circle.variableValue("$angle"), "90" + deg);
        // Moving the centre leaves the rim point at (5000, 3000). Seen from (3000, 3000) it lies
        // straight to the right, hence an angle of 0.
        circle.dragControlPoint(0, candidateAt({3000, 3000}), {3000, 3000}, true, false);
        QCOMPARE(circle.points.at(0)->position, ZrVector(3000, 3000));
        QVERIFY(std::fabs(circle.angle) < 1e-9);
    }

    void creationRoundsToAWholeDegree()
    {
        GADFactory registry;
        auto *circle = qobject_cast<ZrFigUnitCircle *>(registry.create(61, 0));
        // The second click has a slope of 580 / 1000, about 30.1 degrees. Without rounding to 30
        // the radians could not be given as pi/6.
        for (const ZrVector &click : {ZrVector(0, 0), ZrVector(1000, -580)}) {
            GADAttractedPoint candidate = candidateAt(click);
            circle->placeControlPoint(&candidate);
            circle->nextCreationStep();
        }
        QCOMPARE(circle->unitCircleData()->angleText, QStringLiteral("30"));
        QCOMPARE(circle->variableValue("$radians"), QStringLiteral("pi/6"));
    }

    void readsTheOlderRecord()
    {
        ZrLegacyBytes fields;
        // A version 1 block holds six flags, the arc type and six pens, but no angle text.
        fields.i16(1).flag(false).flag(true).flag(false).flag(true).flag(false).flag(true).i32(2);
        // Pen i gets red 10 * i and a width of i points, so each can be recognised after reading.
        // Pen 3 alone has style 1, which must come back as a dashed line.
        for (int i = 0; i < 6; ++i)
            fields.i32(i == 3 ? 1 : 0).colour(10 * i, 0, 0).text(QString::number(i) + "pt");
        ZrEditDataUnitCircle record;
        QVERIFY(readsUpToMarker(record, legacyBase() + fields.bytes, 4));
        QVERIFY(!record.showScale);
        QVERIFY(record.showAxes);
        QVERIFY(record.showCot);
        QCOMPARE(record.arcType, 2);
        // The first stored pen is not among these five, so entry i matches stored pen i + 1:
        // sinPen has red 10 and width 1, linePen red 50 and width 5.
        const QList<ZrPen> pens
            = {record.sinPen, record.cosPen, record.tanPen, record.cotPen, record.linePen};
        for (int i = 0; i < pens.size(); ++i) {
            QCOMPARE(pens[i].pen.color(), QColor(10 * (i + 1), 0, 0));
            QCOMPARE(pens[i].widthPt, double(i + 1));
        }
        QCOMPARE(record.tanPen.pen.style(), Qt::DashLine);
    }

    void writesItsRecord()
    {
        ZrEditDataUnitCircle record;
        record.angleText = QStringLiteral("pi/3");
        record.angleMode = 1;
        record.arcArrow = false;
        // Version 4 carries the angle text, its mode, the arrow flag and the arc pen after the
        // five pens. Their order and integer widths are part of the stored format.
        const QByteArray fields = writtenHex([&](QDataStream &s) {
            s << qint16(4) << true << true << true << true << true << false << qint32(1)
              << record.sinPen << record.cosPen << record.tanPen << record.cotPen << record.linePen
              << QStringLiteral("pi/3") << qint32(1) << false << record.arcPen;
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        QCOMPARE(written, baseHex<ZrEditDataUnitCircle>() + fields);
        ZrEditDataUnitCircle read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.angleText, QStringLiteral("pi/3"));
        QCOMPARE(read.angleMode, 1);
        QVERIFY(!read.arcArrow);
        // The test leaves this pen alone, so 1.5 is the default width, which must survive the
        // round trip.
        QCOMPARE(read.linePen.widthPt, 1.5);
    }

    void showPropertiesOnlyBeepsWithoutADialog()
    {
        ZrFigUnitCircle circle;
        // Only the increase is checked, as the counter is not reset here.
        const int beeps = ZrFakeInteraction::active().beeps;
        QCOMPARE(circle.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
    }
};

ZR_TEST_MAIN(TestZrFigUnitCircle)
#include "tst_zrfigunitcircle.moc"
