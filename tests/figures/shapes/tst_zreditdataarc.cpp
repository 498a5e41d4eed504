/*
 * Checks the arc style record in its current stream form, in formats 3 and 4, and when loaded from
 * settings or copied. Nearly every path ends in the same set of values: fillRecord() sets them
 * directly, legacyFields() holds them in the older units, and the settings test stores them under
 * their keys. verifyFilled() can therefore judge all three, and a value changed in one place has
 * to change in the others.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataArc.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataArc plain;
        plain.ZrEditData::write(s);
    });
}

// The older generations' base record ("1pt", unlocked), then the family's
// version.
QByteArray legacyBlock(qint16 version)
{
    // The length is given because the bytes end in a zero. With the version last, legacyFields()
    // can follow directly.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt") + char(0)
        + le16(version);
    return bytes;
}

// Stored in the older units, chosen to convert into fillRecord()'s values: centre size 40 times 3
// is 120, and the arrow sizes 20, 30 and 41 halve to 10, 15 and 20. The odd 41 shows that halving
// rounds down.
QByteArray legacyFields()
{
    return le32(5) + le32(40) + le32(1) + le32(2) + le32(3) + QByteArray("\x14\x1e\x29", 3)
        + leDouble(0.25) + le32(2);
}

// Fills a record passed in, so a test can also overwrite one it goes on to read into. The start,
// stop and mid values all differ, which exposes mixed-up arrows.
void fillRecord(ZrEditDataArc &record)
{
    record.centreStyle = 5;
    record.centreSize = 120;
    record.startArrow = 1;
    record.stopArrow = 2;
    record.midArrow = 3;
    record.startSize = 10;
    record.stopSize = 15;
    record.midSize = 20;
    record.midPos = 0.25;
    record.closeType = 2;
}

// The arrow sizes take one byte each in the stream; the casts give QCOMPARE two operands of the
// same type.
void verifyFilled(const ZrEditDataArc &read, qint32 centreSize)
{
    QCOMPARE(read.centreStyle, 5);
    QCOMPARE(read.centreSize, centreSize);
    QCOMPARE(read.startArrow, 1u);
    QCOMPARE(read.stopArrow, 2u);
    QCOMPARE(read.midArrow, 3u);
    QCOMPARE(int(read.startSize), 10);
    QCOMPARE(int(read.stopSize), 15);
    QCOMPARE(int(read.midSize), 20);
    QCOMPARE(read.midPos, 0.25);
    QCOMPARE(read.closeType, 2);
}
} // namespace

/// The arc style record: its stream forms, the older generations and the
/// defaults from the settings.
class TestZrEditDataArc : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void writesAndReadsItsBlock()
    {
        ZrEditDataArc record;
        fillRecord(record);
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // Version 3, then big-endian fields: 78 is the centre size 120, 0a0f14 packs the three
        // arrow sizes as single bytes, and 3fd0000000000000 is the double 0.25.
        QCOMPARE(written,
            baseHex() + "0003" + "00000005" + "00000078" + "00000001" + "00000002" + "00000003"
                + "0a0f14" + "3fd0000000000000" + "00000002");
        ZrEditDataArc read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        verifyFilled(read, 120);
    }

    // In format 5 a version 2 block stops after the version, while version 2 in formats 3 and 4
    // does carry arc fields. The same number thus means different contents, and here the record
    // must keep what it held.
    void olderCurrentBlockKeepsTheFields()
    {
        ZrEditDataArc read;
        fillRecord(read);
        const QByteArray bytes = QByteArray::fromHex(baseHex() + "0002");
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        verifyFilled(read, 120);
    }

    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("version");
        QTest::newRow("format 4, version 2") << 4 << 2;
        QTest::newRow("format 3, version 2") << 3 << 2;
        QTest::newRow("format 4, version 1") << 4 << 1;
        QTest::newRow("format 3, version 1") << 3 << 1;
    }

    // Close type 1 is stored first so that both outcomes can be told apart: version 2 replaces it
    // with 2 from the block, version 1 leaves it.
    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        QFETCH(int, version);
        QSettings().setValue("Arc/Close_Type", 1);
        ZrEditDataArc read;
        read.loadDefaults();
        const QByteArray bytes
            = legacyBlock(qint16(version)) + (version >= 2 ? legacyFields() : "");
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        if (version >= 2) {
            // The centre size tripled, the arrow sizes halved.
            verifyFilled(read, 120);
        } else {
            // Conversion applies only to values read from the block. The defaults stay 100 and 10
            // and do not become 300 and 5.
            QCOMPARE(read.closeType, 1);
            QCOMPARE(read.centreSize, 100);
            QCOMPARE(int(read.midSize), 10);
        }
    }

    // Each cut hits the close type, the last field. Nothing read before it may reach the record,
    // so the second check finds the centre size still 100 and not the converted 120.
    void damagedBlocksChangeNothing()
    {
        ZrEditDataArc record;
        fillRecord(record);
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditDataArc cut;
        QVERIFY(!readBytes(written.left(written.size() - 2), 5, [&](QDataStream &s) {
            return cut.readV5(s);
        }).ok);
        QCOMPARE(cut.closeType, 0);
        QCOMPARE(cut.centreStyle, 0);
        const QByteArray legacy = legacyBlock(2) + legacyFields();
        QVERIFY(!readBytes(legacy.left(legacy.size() - 1), 4, [&](QDataStream &s) {
            return cut.readV4(s);
        }).ok);
        QCOMPARE(cut.centreSize, 100);
        QCOMPARE(cut.midPos, 0.5);
    }

    void readsItsDefaultsAndCopies()
    {
        ZrEditDataArc record;
        record.loadDefaults();
        QCOMPARE(record.centreStyle, 0);
        QCOMPARE(record.centreSize, 100);
        QCOMPARE(int(record.startSize), 10);
        QCOMPARE(record.midPos, 0.5);
        QSettings settings;
        // Keys and values are paired by position, so both lists must keep the same order and
        // length. Sizes are stored in current units: 120 is taken as it is, without the tripling
        // used for older blocks.
        const QStringList keys = {"Centre", "Size", "Mid_Size", "Start_Size", "Stop_Size",
            "Mid_Pos", "Mid", "Start", "Stop", "Close_Type"};
        const QVariantList values = {5, 120, 20, 10, 15, 0.25, 3, 1, 2, 2};
        for (int i = 0; i < keys.size(); ++i)
            settings.setValue("Arc/" + keys[i], values[i]);
        // Keys are case-sensitive: a wrong spelling is no default.
        settings.setValue("Arc/close_type", 1);
        record.loadDefaults();
        verifyFilled(record, 120);

        ZrEditDataArc copy;
        // The lock is copied along with the style, unlike in the angle record's assignment.
        record.locked = true;
        record.widthText = "2pt";
        copy.assignFrom(record);
        verifyFilled(copy, 120);
        QCOMPARE(copy.widthText, QString("2pt"));
        QVERIFY(copy.locked);
    }
};

ZR_TEST_MAIN(TestZrEditDataArc)
#include "tst_zreditdataarc.moc"
