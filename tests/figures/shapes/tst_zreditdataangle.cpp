/*
 * Checks how an angle mark's style record is written, read back, given defaults and assigned.
 * Expected data is built by hand: baseHex() gives the base part in hex for current blocks (format
 * 5), while legacyBlock() and legacyFields() give raw little-endian bytes for formats 3 and 4.
 * filled() and verifyFilled() form a pair, one setting the values that the other expects. The
 * tests share QSettings and the drawing state, which init() resets, so each test stores the keys
 * it relies on itself.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataAngle.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
// The qualified call picks the base class's write although the object is an angle record. The
// result serves as the prefix of an expected block, which leaves just the version and the angle
// fields to spell out.
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataAngle plain;
        plain.ZrEditData::write(s);
    });
}

// The older generations' base record ("1pt", unlocked, a solid brush),
// then the family's version.
QByteArray legacyBlock(qint16 version)
{
    // The explicit length keeps the trailing zero byte, which a plain C string would drop. The
    // 16-bit version comes last, so fields can be appended directly and the block has the same
    // size whatever the version.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(1) + legacyString("1pt") + char(0)
        + le16(version);
    return bytes;
}

// Version 2's fields: style, point type, text mode, text, arc radius, two
// flags, a log font, decimals, the two lines and the sector.
QByteArray legacyFields(qint32 style, qint32 arcRadius)
{
    // The sector fills the last four bytes, so a block cut by one byte fails in that field, after
    // the others have been read.
    return le32(style) + le32(4) + le32(1) + legacyString("a`") + le32(arcRadius)
        + QByteArray("\x01\x00", 2) + QByteArray(72, '\0') + le16(2) + le32(7) + le32(8) + le32(1)
        + le32(2) + le32(-3);
}

// Keep the values in step with verifyFilled() and with the hex in writesAndReadsItsBlock().
// Neighbours such as firstLine 3 and secondLine 4 differ so that a swap shows, and the negative
// sector checks that the sign survives.
ZrEditDataAngle filled()
{
    ZrEditDataAngle record;
    record.markStyle = 4;
    record.pointType = 5;
    record.textMode = EquationModeEquation;
    record.labelText = "b";
    record.arcRadius = 600;
    record.autoPerp = true;
    record.angled = true;
    record.font = QFont("Serif", 14);
    record.fontColor = Qt::blue;
    record.decimalPlaces = 2;
    record.firstLine = 3;
    record.secondLine = 4;
    record.firstShape = 1;
    record.secondShape = 2;
    record.sector = -2;
    record.angleUnit = 1;
    record.labelRadius = 780;
    record.arcArrows = 3;
    record.markSize = 9;
    return record;
}

// A failing QCOMPARE returns from this helper alone: the test is marked as failed, but the calling
// slot runs on.
void verifyFilled(const ZrEditDataAngle &read)
{
    QCOMPARE(read.markStyle, 4);
    QCOMPARE(read.pointType, 5);
    QCOMPARE(read.textMode, EquationModeEquation);
    QCOMPARE(read.labelText, QString("b"));
    QCOMPARE(read.arcRadius, 600);
    QVERIFY(read.autoPerp && read.angled);
    QCOMPARE(read.font.family(), QString("Serif"));
    QCOMPARE(read.font.pointSize(), 14);
    QCOMPARE(read.fontColor, QColor(Qt::blue));
    QCOMPARE(read.decimalPlaces, qint16(2));
    QCOMPARE(read.firstLine, 3);
    QCOMPARE(read.secondLine, 4);
    QCOMPARE(read.firstShape, 1);
    QCOMPARE(read.secondShape, 2);
    QCOMPARE(read.sector, -2);
    QCOMPARE(read.angleUnit, 1);
    QCOMPARE(read.labelRadius, 780);
    QCOMPARE(read.arcArrows, 3);
    QCOMPARE(read.markSize, 9);
}
} // namespace

/// The angle mark's style record: its stream block, the older generations,
/// the defaults from the settings and the assignment.
class TestZrEditDataAngle : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. Without it a stored key such as Angle/Style would
    // carry over and upset the built-in defaults expected later.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void writesAndReadsItsBlock()
    {
        const ZrEditDataAngle record = filled();
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        const QByteArray font = writtenHex([&](QDataStream &s) { s << record.font; });
        const QByteArray colour = writtenHex([&](QDataStream &s) { s << record.fontColor; });
        // Numbers are big-endian: version 6, then for example arc radius 600 as 258, label radius
        // 780 as 30c and sector -2 as fffffffe. The text is its length in bytes, 2, followed by
        // one UTF-16 unit. Font and colour have Qt's own encoding, so they are streamed separately
        // above instead of being spelled out.
        QCOMPARE(written,
            baseHex() + "0006" + "00000004" + "00000005" + "00000001" + "00000002" + "0062"
                + "00000258" + "01" + "01" + font + colour + "0002" + "00000003" + "00000004"
                + "00000001" + "00000002" + "fffffffe" + "00000001" + "0000030c" + "00000003"
                + "00000009");
        ZrEditDataAngle read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // Two hex digits make one byte, hence the half: the reader has to stop exactly at the end
        // of the block.
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        verifyFilled(read);
    }

    // A format 5 block whose family version is 5, below the current 6, ends right after the
    // version. The reader must then succeed, take nothing more and leave the record as
    // loadDefaults() made it; style 3 is stored because the built-in default is 6.
    void olderCurrentBlockKeepsTheSettings()
    {
        QSettings().setValue("Angle/Style", 3);
        ZrEditDataAngle read;
        read.loadDefaults();
        const QByteArray bytes = QByteArray::fromHex(baseHex() + "0005");
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.markStyle, 3);
        QCOMPARE(read.labelText, QString("x`"));
    }

    // Blocks without a label radius get one and a half times the arc radius, rounded down: 301
    // gives 451 and 100 gives 150. They also end with 0 arc arrows, although loadDefaults() alone
    // gives 1. Of the styles used here, 2 keeps the fill and 4 removes it.
    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("labelRadius");
        QTest::addColumn<int>("arcArrows");
        QTest::addColumn<int>("markSize");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("unit");
        QTest::newRow("format 4 v2")
            << 4 << legacyBlock(2) + legacyFields(4, 301) << 451 << 0 << 5 << false << 0;
        QTest::newRow("format 4 v2, filled sector")
            << 4 << legacyBlock(2) + legacyFields(2, 301) << 451 << 0 << 5 << true << 0;
        QTest::newRow("format 3 v3")
            << 3 << legacyBlock(3) + legacyFields(4, 100) + le32(2) << 150 << 0 << 5 << false << 2;
        // Version 5 appends the unit 1, the label radius 333, the arc arrows 2 and the mark size
        // 100. The stored label radius is used instead of the derived 150.
        const QByteArray v5
            = legacyBlock(5) + legacyFields(4, 100) + le32(1) + le32(333) + le32(2) + le32(100);
        // The same bytes give different mark sizes by format: 100 becomes 5 in format 4 and stays
        // 100 in format 3.
        QTest::newRow("format 4 v5, size divided") << 4 << v5 << 333 << 2 << 5 << false << 1;
        QTest::newRow("format 3 v5, size kept") << 3 << v5 << 333 << 2 << 100 << false << 1;
        // Version 1 has no angle fields, so there is no style to remove the fill.
        QTest::newRow("format 4 v1") << 4 << legacyBlock(1) << 0 << 0 << 5 << true << 0;
    }

    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(int, labelRadius);
        QFETCH(int, arcArrows);
        QFETCH(int, markSize);
        QFETCH(bool, fill);
        QFETCH(int, unit);
        ZrEditDataAngle read;
        read.loadDefaults();
        // The record starts with a visible brush and the block holds a solid one too, so a row
        // expecting no fill passes only if the reader clears the brush itself.
        read.brush = QBrush(Qt::red);
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.labelRadius, labelRadius);
        QCOMPARE(read.arcArrows, arcArrows);
        QCOMPARE(read.markSize, markSize);
        QCOMPARE(read.brush.style() != Qt::NoBrush, fill);
        QCOMPARE(read.angleUnit, unit);
        // A longer block than the bare one carries angle fields. The version 1 row is skipped here
        // because it has no values to compare.
        if (bytes.size() > legacyBlock(1).size()) {
            QCOMPARE(read.labelText, QString("a`"));
            QCOMPARE(read.sector, -3);
            QCOMPARE(read.secondLine, 8);
            QCOMPARE(read.decimalPlaces, qint16(2));
        }
    }

    // The cut falls in the last field, when the earlier ones have already been read. The record
    // must still show its constructed values, style 0 and first line -1, so a reader may store its
    // results only once the whole block has proved readable.
    void damagedBlocksChangeNothing()
    {
        const ZrEditDataAngle record = filled();
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditDataAngle cut;
        QVERIFY(!readBytes(written.left(written.size() - 2), 5, [&](QDataStream &s) {
            return cut.readV5(s);
        }).ok);
        QCOMPARE(cut.markStyle, 0);
        QCOMPARE(cut.firstLine, -1);
        const QByteArray legacy = legacyBlock(2) + legacyFields(4, 301);
        QVERIFY(!readBytes(legacy.left(legacy.size() - 1), 4, [&](QDataStream &s) {
            return cut.readV4(s);
        }).ok);
        // The arc radius 301 comes well before the missing byte and still must not reach the
        // record.
        QCOMPARE(cut.arcRadius, 0);
    }

    // Decimal places beyond the dialog's one digit damage the block and
    // give new marks the family's 0.
    void boundsDecimalPlaces()
    {
        // The values lie just outside 0 to 9 on either side, plus the largest 16-bit one. Writing
        // does not check the range; reading and loading the defaults do.
        for (const qint16 places : {qint16(-1), qint16(10), qint16(SHRT_MAX)}) {
            ZrEditDataAngle record = filled();
            record.decimalPlaces = places;
            const QByteArray written
                = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
            ZrEditDataAngle read;
            QVERIFY(!readBytes(written, 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
            QCOMPARE(read.markStyle, 0);
            QSettings().setValue("Angle/DecimalPlaces", places);
            ZrEditDataAngle made;
            made.loadDefaults();
            QCOMPARE(made.decimalPlaces, qint16(0));
        }
        // 9 is the largest value accepted, which pins the upper limit together with the rejected
        // 10.
        ZrEditDataAngle nine = filled();
        nine.decimalPlaces = 9;
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { nine.write(s); }));
        ZrEditDataAngle read;
        QVERIFY(readBytes(written, 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QCOMPARE(read.decimalPlaces, qint16(9));
    }

    void readsItsDefaultsAndAssigns()
    {
        ZrEditDataAngle record;
        record.loadDefaults();
        QCOMPARE(record.markStyle, 6);
        QCOMPARE(record.pointType, 3);
        QCOMPARE(record.textMode, EquationModeAuto);
        QVERIFY(record.autoPerp);
        QVERIFY(!record.angled);
        QCOMPARE(record.labelText, QString("x`"));
        QCOMPARE(record.font.family(), QString("Times New Roman"));
        QCOMPARE(record.font.pointSize(), 12);
        QCOMPARE(record.fontColor, QColor(Qt::black));
        QCOMPARE(record.arcArrows, 1);
        QCOMPARE(record.markSize, 5);
        QSettings settings;
        settings.setValue("Angle/Font", QFont("Serif", 9));
        settings.setValue("Angle/FontColor", QColor(Qt::green));
        settings.setValue("Angle/DecimalPlaces", 3);
        // The unit is read from the Measurement group, not from Angle like the other keys.
        settings.setValue("Measurement/Angle", 2);
        record.loadDefaults();
        QCOMPARE(record.font.pointSize(), 9);
        QCOMPARE(record.fontColor, QColor(Qt::green));
        QCOMPARE(record.decimalPlaces, qint16(3));
        QCOMPARE(record.angleUnit, 2);

        // Assignment takes the style and the base's width text but leaves the lock and
        // oldFirstIndex as they are in the target. The arc and circle records differ here: their
        // assignFrom() copies the lock.
        ZrEditDataAngle source = filled();
        source.locked = true;
        source.oldFirstIndex = 11;
        source.widthText = "2pt";
        ZrEditDataAngle copy;
        copy.assignFrom(source);
        verifyFilled(copy);
        QCOMPARE(copy.widthText, QString("2pt"));
        QVERIFY(!copy.locked);
        QCOMPARE(copy.oldFirstIndex, 0);
    }
};

// The moc include has to follow the class, because Q_OBJECT is used in a source file and the
// generated code needs the full declaration.
ZR_TEST_MAIN(TestZrEditDataAngle)
#include "tst_zreditdataangle.moc"
