/*
 * Builds constant sets, drives them through their public calls and compares the outcome with
 * literal bytes, values and text. The stream tests go through written(), which turns a set into
 * bytes, so two sets can be compared by comparing their streams. Reading also depends on the
 * program-wide documentFormatVersion: read, readV4 and readV3 answer under versions 5, 4 and 3,
 * and FormatVersionScope switches between them. The animation tests call animateTimer() by hand
 * instead of waiting for the timer, so the number of ticks is exact and no event loop is needed.
 */
#include "ZrConstantSet.h"
#include "ZrGlobals.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QSignalSpy>
#include <QtEndian>

#include <limits>

namespace {
// The stream version is fixed because it decides how QDataStream lays out strings and doubles. A
// reader of these bytes has to set the same version.
QByteArray written(const ZrConstantSet &set)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    set.write(stream);
    return bytes;
}

/// Restores the program-wide format version after a test changes it.
struct FormatVersionScope
{
    // The destructor puts back 5 whatever the value was before, so these scopes do not nest: after
    // an inner one ends, the rest of the outer one would run under version 5.
    explicit FormatVersionScope(int version) { documentFormatVersion = version; }
    ~FormatVersionScope() { documentFormatVersion = 5; }
};

/// Little-endian bytes of a double, as the older archive format stores it.
QByteArray legacyDouble(double value)
{
    // The array needs its eight bytes before the call, since qToLittleEndian writes through a bare
    // pointer and cannot grow it.
    QByteArray bytes(8, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// QString as Qt 4.8 streams it: byte length, then UTF-16 big-endian.
const char constantTagHex[] = "00000014005a00720043006f006e007300740061006e0074";
} // namespace

/// The slider constants: defaults, copy, letter look-up and stream form.
class TestZrConstantSet : public QObject
{
    Q_OBJECT

private slots:
    void newSetDefaults()
    {
        ZrConstantSet set;
        const char *names[] = {"a", "b", "c", "d", "m"};
        for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
            const ZrConstant *c = set.constant(i);
            QVERIFY(c);
            QCOMPARE(c->name(), QString(names[i]));
            QCOMPARE(c->value(), 1.0);
            QCOMPARE(c->delta(), 1.0);
            QCOMPARE(c->centre(), 1.0);
            QVERIFY(c->isReserved());
            QVERIFY(!c->isVisible());
            QCOMPARE(c->owner(), &set);
        }
        // Indexes outside 0 to 4 give a null pointer, so callers can test the result instead of
        // checking the index first.
        QVERIFY(!set.constant(5));
        QVERIFY(!set.constant(-1));
        QCOMPARE(set.step, 0);
        QVERIFY(!set.descending);
        QVERIFY(!set.animating);
        QCOMPARE(set.fadeRatio, 0.5);
        QCOMPARE(set.speed, 4);
        QCOMPARE(set.steps, 5);
        QVERIFY(set.reversing);
        QVERIFY(set.graded);
        QCOMPARE(set.familyIndex, -1);
        QCOMPARE(set.animatedIndex, -1);
        // The range runs steps times delta to each side of the centre: 1 - 5 * 1 = -4 and 1 + 5 *
        // 1 = 6.
        QCOMPARE(set.constant(0)->rangeMin(), -4.0);
        QCOMPARE(set.constant(0)->rangeMax(), 6.0);
        // The number of steps belongs to the set, so a constant that stands alone has nothing to
        // compute its range from and answers 0.
        QCOMPARE(ZrConstant("a").rangeMax(), 0.0); // no owner
    }

    void letterLookUp_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<int>("index");
        QTest::newRow("a") << QChar('a') << 0;
        QTest::newRow("b") << QChar('b') << 1;
        QTest::newRow("c") << QChar('c') << 2;
        QTest::newRow("d") << QChar('d') << 3;
        QTest::newRow("m") << QChar('m') << 4;
        // Letters outside the five names give -1, and the look-up is case-sensitive: 'a' is 0 but
        // 'A' is -1.
        QTest::newRow("e") << QChar('e') << -1;
        QTest::newRow("upper A") << QChar('A') << -1;
        QTest::newRow("zero") << QChar() << -1;
    }
    void letterLookUp()
    {
        QFETCH(QChar, letter);
        QFETCH(int, index);
        ZrConstantSet set;
        QCOMPARE(ZrConstantSet::indexOfLetter(letter), index);
        // For an index of -1 both sides are null, so this line also checks that an unknown letter
        // yields no constant.
        QCOMPARE(set.constantForLetter(letter), set.constant(index));
    }

    void copyFromKeepsCentreAndName()
    {
        // The source is declared first and so outlives the target, whose constant will name the
        // source as its owner after the copy.
        ZrConstantSet source;
        ZrConstant *from = source.constant(1);
        from->setValue(2.5);
        from->setDelta(0.25);
        from->setCentre(7);
        from->setReserved(false);
        from->setVisible(true);
        ZrConstantSet target;
        ZrConstant *to = target.constant(0);
        // The call returns the constant it was made on, not its argument.
        QCOMPARE(&to->copyFrom(*from), to);
        QCOMPARE(to->value(), 2.5);
        QCOMPARE(to->delta(), 0.25);
        QVERIFY(!to->isReserved());
        QVERIFY(to->isVisible());
        // The owner is copied along with the values: the constant still sits in target but now
        // reports source. Code that copies between sets and relies on owner() has to allow for
        // this.
        QCOMPARE(to->owner(), &source);
        QCOMPARE(to->centre(), 1.0);
        QCOMPARE(to->name(), QString("a"));
    }

    void constantStreamBytes()
    {
        ZrConstant constant("m");
        constant.setDelta(0.5);
        constant.setValue(2.5);
        constant.setCentre(-1);
        constant.setReserved(false);
        constant.setVisible(true);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        stream << constant;
        // After the tag come delta, value and centre, then the reserved and visible flags and last
        // the name. Thus 3fe0... is the delta 0.5, 4004... the value 2.5 and bff0... the centre
        // -1, although the value was set after the delta. The name m takes a length of 2 bytes and
        // then 006d.
        QCOMPARE(bytes.toHex(),
            QByteArray(constantTagHex)
                + "3fe0000000000000"
                  "4004000000000000"
                  "bff0000000000000"
                  "00"
                  "01"
                  "00000002006d");
    }

    void setStreamBytes()
    {
        ZrConstantSet set;
        // Except for animatedIndex, the fields here differ from their defaults, so a field that
        // was skipped or written in the wrong place would show in the bytes.
        set.step = -3;
        set.descending = true;
        set.fadeRatio = 0.75;
        set.speed = 8;
        set.steps = 30;
        set.reversing = false;
        set.graded = false;
        set.familyIndex = 2;
        set.animatedIndex = -1;
        // The set has its own tag: 0x1a is 26 bytes, which is 13 UTF-16 characters.
        QByteArray expected = "0000001a005a00720043006f006e007300740061006e0074005300650074";
        // The five constants follow in index order, each with its own tag, and here still with
        // their default values, so only the letter changes.
        for (const char *letterHex : {"0061", "0062", "0063", "0064", "006d"}) {
            expected += QByteArray(constantTagHex)
                + "3ff0000000000000"
                  "3ff0000000000000"
                  "3ff0000000000000"
                  "01"
                  "00"
                  "00000002"
                + letterHex;
        }
        // The set's own fields close the stream: step -3, descending, fade ratio 0.75, speed 8,
        // steps 30, reversing, graded, family 2 and animated index -1. The animating flag has no
        // place among them.
        expected += "fffffffd"
                    "01"
                    "3fe8000000000000"
                    "00000008"
                    "0000001e"
                    "00"
                    "00"
                    "00000002"
                    "ffffffff";
        QCOMPARE(written(set).toHex(), expected);
    }

    void roundTrip()
    {
        ZrConstantSet set;
        set.constant(3)->setValue(-0.125);
        set.constant(3)->setCentre(2);
        set.constant(3)->setVisible(true);
        set.constant(4)->setReserved(false);
        set.speed = 1;
        set.familyIndex = 4;
        set.animatedIndex = 3;
        const QByteArray bytes = written(set);
        ZrConstantSet copy;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(copy.read(in));
        // Reading has to use up exactly what writing produced; bytes left over would be taken for
        // the start of whatever follows the set in a larger stream.
        QVERIFY(in.atEnd());
        // Writing the copy again compares every streamed field at once, including those not
        // checked one by one below.
        QCOMPARE(written(copy), bytes);
        QCOMPARE(copy.constant(3)->value(), -0.125);
        // Unlike copyFrom, reading leaves each constant owned by the set that holds it.
        QCOMPARE(copy.constant(3)->owner(), &copy);
        QVERIFY(!copy.animating); // reading never starts an animation
    }

    void readRefusesOtherFormats()
    {
        ZrConstantSet set;
        set.constant(0)->setValue(9);
        // The bytes are written before the scope below takes effect, so they are a well-formed
        // version 5 stream and the refusal can only come from the version number.
        const QByteArray bytes = written(set);
        FormatVersionScope format(4);
        ZrConstantSet target;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!target.read(in));
        // The refusal comes before a byte is taken, so a caller can go on to try another reader at
        // the same position.
        QCOMPARE(in.device()->pos(), 0);
        QCOMPARE(target.constant(0)->value(), 1.0);
    }

    void readsFormat4Constants()
    {
        QByteArray bytes;
        // An older record is four little-endian doubles, 32 bytes. The first two, -7 and -8, are
        // skipped; the third is the delta and the fourth the value. The constant at index 4
        // therefore gets delta 4.5 and value 14.
        for (int i = 0; i < ZrConstantSet::constantCount; ++i)
            bytes += legacyDouble(-7) + legacyDouble(-8) + legacyDouble(0.5 + i)
                + legacyDouble(10 + i);
        FormatVersionScope format(4);
        ZrConstantSet set;
        set.speed = 6;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        // The two readers for other versions must fail without moving the stream, or readV4 would
        // start in the middle of a record.
        QVERIFY(!set.read(in));
        QVERIFY(!set.readV3(in));
        QVERIFY(set.readV4(in));
        QVERIFY(in.atEnd());
        for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
            QCOMPARE(set.constant(i)->delta(), 0.5 + i);
            QCOMPARE(set.constant(i)->value(), 10.0 + i);
            // The older record feeds neither the centre nor the reserved flag, so both keep what
            // the new set gave them.
            QCOMPARE(set.constant(i)->centre(), 1.0);
            QVERIFY(set.constant(i)->isReserved());
        }
        // This form holds the constants alone, so the speed set before reading is still there.
        QCOMPARE(set.speed, 6);
        // A short record reads nothing.
        ZrConstant constant;
        // Three doubles make 24 of the 32 bytes. The record is refused as a whole: the delta keeps
        // its default and the position goes no further than 0.
        QDataStream shortIn(legacyDouble(1) + legacyDouble(2) + legacyDouble(3));
        shortIn >> constant;
        QCOMPARE(constant.delta(), 1.0);
        QCOMPARE(shortIn.device()->pos(), 0);
    }

    void format3ConstantsAreReadAndDropped()
    {
        QByteArray record = QByteArray::fromHex("07000000"
                                                "01"
                                                "00");
        // One record is 6 bytes followed by five entries of 13 bytes: 1 + 3 + 8 + 1. That makes 71
        // bytes for each constant and 355 for the set, which readV3 has to step over exactly to
        // reach the end.
        for (int i = 0; i < 5; ++i)
            record
                += QByteArray::fromHex("03") + "abc" + legacyDouble(42) + QByteArray::fromHex("01");
        QByteArray bytes;
        for (int i = 0; i < ZrConstantSet::constantCount; ++i)
            bytes += record;
        FormatVersionScope format(3);
        ZrConstantSet set;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!set.readV4(in));
        QVERIFY(set.readV3(in));
        QVERIFY(in.atEnd());
        // The 42 in the records must not reach the set. Success here means only that the stream
        // was moved past the old data.
        QCOMPARE(set.constant(4)->value(), 1.0);
        QCOMPARE(set.constant(4)->delta(), 1.0);
        QCOMPARE(set.constant(4)->name(), QString("m"));
    }

    void shortStreamChangesNothing_data()
    {
        QTest::addColumn<int>("cut"); // bytes cut from the end
        // Cutting 2 bytes leaves half of animatedIndex, the last field, so everything else has
        // been read by the time the failure shows.
        QTest::newRow("last field") << 2;
        // A full stream has 30 + 5 * 56 + 31 = 341 bytes. Cutting 200 leaves 141, one byte short
        // of the end of the second constant at 142, so the first constant has already been read
        // whole.
        QTest::newRow("inside constants") << 200;
    }
    void shortStreamChangesNothing()
    {
        QFETCH(int, cut);
        ZrConstantSet source;
        // Values of 10 to 14 and a speed of 7 differ from the defaults of 1 and 4, so a partly
        // applied read would change the target's bytes.
        for (int i = 0; i < ZrConstantSet::constantCount; ++i)
            source.constant(i)->setValue(10 + i);
        source.speed = 7;
        QByteArray bytes = written(source);
        bytes.chop(cut);
        ZrConstantSet target;
        const QByteArray before = written(target);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!target.read(in));
        QCOMPARE(written(target), before);
    }

    void animationTicks_data()
    {
        QTest::addColumn<bool>("reversing");
        QTest::addColumn<QVector<double>>("values");
        // The value is the centre plus step times delta, so with 5 steps it climbs from 1 to 6.
        // Reversing turns there and comes down by one a tick to -4, then turns again; neither end
        // is shown twice.
        QTest::newRow("reversing")
            << true << QVector<double> {2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2};
        // Without reversing, the tick after 6 jumps straight to -4 and the climb begins again.
        QTest::newRow("one way") << false
                                 << QVector<double> {
                                        2, 3, 4, 5, 6, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, -4};
    }
    void animationTicks()
    {
        QFETCH(bool, reversing);
        QFETCH(QVector<double>, values);
        ZrConstantSet set;
        set.reversing = reversing;
        set.startAnimation(1);
        // The spy is attached after the start, so it counts the signals of the ticks and nothing
        // that starting might send.
        QSignalSpy ticks(&set, &ZrConstantSet::animateTick);
        QVector<double> seen;
        for (int i = 0; i < values.size(); ++i) {
            set.animateTimer();
            seen << set.constant(1)->value();
        }
        QCOMPARE(seen, values);
        QCOMPARE(ticks.count(), values.size());
        QCOMPARE(ticks.first().first().toInt(), 1);
        // Only the animated constant moves; its neighbour stays at its centre.
        QCOMPARE(set.constant(0)->value(), 1.0);
    }

    void animationWithoutAConstantStops()
    {
        ZrConstantSet set;
        // Starting does not check the index. The first tick finds that there is no constant 7,
        // stops the timer and sends no signal.
        set.startAnimation(7);
        QVERIFY(set.animating && set.animationTimer().isActive());
        QSignalSpy ticks(&set, &ZrConstantSet::animateTick);
        set.animateTimer();
        QVERIFY(!set.animating);
        QVERIFY(!set.animationTimer().isActive());
        QCOMPARE(ticks.count(), 0);
    }

    void animationStepsAtTheIntLimits()
    {
        ZrConstantSet set;
        set.startAnimation(0);
        set.reversing = false;
        // The limits are set by hand after the start, so whatever starting does to these fields is
        // out of the way. From one below the largest int, and from the largest int itself, the
        // next step is the smallest int.
        set.steps = std::numeric_limits<qint32>::max();
        set.step = std::numeric_limits<qint32>::max() - 1;
        set.animateTimer();
        QCOMPARE(set.step, std::numeric_limits<qint32>::min());
        set.step = std::numeric_limits<qint32>::max();
        set.animateTimer();
        QCOMPARE(set.step, std::numeric_limits<qint32>::min());
        set.steps = std::numeric_limits<qint32>::min();
        set.step = std::numeric_limits<qint32>::min();
        // Going down from the smallest int with the smallest int as the step count, the step stays
        // where it is.
        set.descending = true;
        set.animateTimer();
        QCOMPARE(set.step, std::numeric_limits<qint32>::min());
    }

    void animationStates_data()
    {
        // Operations: "s<i>" startAnimation, "a<i>" toggleAnimation, "f<i>"
        // toggleFamily, "t" one tick. Result: animated, family, running and
        // the values of a and b.
        QTest::addColumn<QString>("operations");
        QTest::addColumn<int>("animated");
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("start") << "a0 t t" << 0 << -1 << true << 3.0 << 1.0;
        // Stopping puts the value back to the centre: a had reached 2 after one tick and ends at
        // 1.
        QTest::newRow("same index stops") << "a0 t a0" << -1 << -1 << false << 1.0 << 1.0;
        // Moving to another constant first returns the old one to its centre, so a is 1 again
        // while b has taken its single step to 2.
        QTest::newRow("other index moves") << "a0 t a1 t" << 1 << -1 << true << 1.0 << 2.0;
        // Unlike the toggle, startAnimation with the running index starts over and keeps the timer
        // going.
        QTest::newRow("start again") << "s0 t s0" << 0 << -1 << true << 1.0 << 1.0;
        // Toggling to an index without a constant stops the animation at once, whereas
        // startAnimation(7) would run until the next tick.
        QTest::newRow("index 7 stops") << "a0 t a7" << -1 << -1 << false << 1.0 << 1.0;
        QTest::newRow("index -1 stops") << "a1 t a-1" << -1 << -1 << false << 1.0 << 1.0;
        QTest::newRow("family") << "f2" << -1 << 2 << false << 1.0 << 1.0;
        QTest::newRow("family twice") << "f2 f2" << -1 << -1 << false << 1.0 << 1.0;
        QTest::newRow("family 7") << "f2 f7" << -1 << -1 << false << 1.0 << 1.0;
        // Family and animation exclude each other: choosing either one resets the other's index to
        // -1, as this row and the next show.
        QTest::newRow("family stops animation") << "a0 t f3" << -1 << 3 << false << 1.0 << 1.0;
        QTest::newRow("animation clears family") << "f3 a1" << 1 << -1 << true << 1.0 << 1.0;
    }
    void animationStates()
    {
        QFETCH(QString, operations);
        QFETCH(int, animated);
        QFETCH(int, family);
        QFETCH(bool, running);
        QFETCH(double, a);
        QFETCH(double, b);
        ZrConstantSet set;
        for (const QString &op : operations.split(' ')) {
            // The number follows the letter and may be negative, as in "a-1". For "t" there is no
            // number, so the conversion gives 0, which the tick does not use.
            const int index = op.mid(1).toInt();
            if (op.startsWith('s'))
                set.startAnimation(index);
            else if (op.startsWith('a'))
                set.toggleAnimation(index);
            else if (op.startsWith('f'))
                set.toggleFamily(index);
            else
                set.animateTimer();
        }
        QCOMPARE(set.animatedIndex, animated);
        QCOMPARE(set.familyIndex, family);
        QCOMPARE(set.animating, running);
        QCOMPARE(set.animationTimer().isActive(), running);
        QCOMPARE(set.constant(0)->value(), a);
        QCOMPARE(set.constant(1)->value(), b);
    }

    void speed()
    {
        ZrConstantSet set;
        QCOMPARE(ZrConstantSet::intervalForSpeed(1), 750);
        QCOMPARE(ZrConstantSet::intervalForSpeed(8), 25);
        // Speeds outside 1 to 8 fall back to 250 ms, so a speed from a damaged document still
        // gives a usable interval.
        QCOMPARE(ZrConstantSet::intervalForSpeed(0), 250);
        QCOMPARE(ZrConstantSet::intervalForSpeed(9), 250);
        set.setSpeed(2);
        QCOMPARE(set.speed, 2);
        // Setting the speed of a resting set only stores it; the interval of 500 ms for speed 2 is
        // seen once the animation starts.
        QVERIFY(!set.animationTimer().isActive());
        set.startAnimation(0);
        QCOMPARE(set.animationTimer().interval(), 500);
        set.setSpeed(7);
        // While the timer runs, a new speed changes its interval and leaves it running.
        QVERIFY(set.animationTimer().isActive());
        QCOMPARE(set.animationTimer().interval(), 50);
    }

    void readingNeverStartsTheTimer()
    {
        ZrConstantSet source;
        source.animatedIndex = 2;
        // The flag is raised by hand, without startAnimation, to show that it does not travel
        // through the stream.
        source.animating = true;
        const QByteArray bytes = written(source);
        ZrConstantSet set;
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        QVERIFY(set.read(stream));
        QCOMPARE(set.animatedIndex, 2);
        QVERIFY(!set.animating);
        QVERIFY(!set.animationTimer().isActive());
        // The toggle compares animatedIndex and ignores whether the timer runs. After loading, the
        // first toggle of the stored index therefore clears it instead of starting the animation.
        set.toggleAnimation(2);
        QCOMPARE(set.animatedIndex, -1);
        QVERIFY(!set.animationTimer().isActive());
    }

    void rangeText()
    {
        ZrConstantSet set;
        QCOMPARE(set.rangeText(), QString("No Constant Selected"));
        set.familyIndex = 0;
        QCOMPARE(set.rangeText(), QString("a [-4 , 6 ] "));
        // The animated constant takes precedence over the family one. With centre 0, delta 0.5 and
        // 5 steps, its range is -2.5 to 2.5.
        set.animatedIndex = 4;
        set.constant(4)->setDelta(0.5);
        set.constant(4)->setCentre(0);
        QCOMPARE(set.rangeText(), QString("m [-2.5 , 2.5 ] "));
        {
            // The numbers follow the current locale, here with a decimal comma, while the comma
            // between the two limits stays as it is.
            ZrLocaleScope scope("de_DE");
            QCOMPARE(set.rangeText(), QString("m [-2,5 , 2,5 ] "));
        }
        // An index read from a damaged document counts as none.
        set.animatedIndex = 7;
        // With the animated index out of range, the text falls back to the family index, which
        // still points at a.
        QCOMPARE(set.rangeText(), QString("a [-4 , 6 ] "));
        set.familyIndex = -5;
        QCOMPARE(set.rangeText(), QString("No Constant Selected"));
    }
};

ZR_TEST_MAIN(TestZrConstantSet)
#include "tst_zrconstantset.moc"
