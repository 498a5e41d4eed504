/*
 * Checks the circle style record, whose own data is just a centre mark's style and size. The tests
 * follow these two values through the current block, through formats 3 and 4, where style codes or
 * sizes need converting, and through the settings and a copy. A new record has style 2 and size
 * 100, so tests that must tell kept or read values from untouched ones start from other numbers.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataCircle.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
// Streams the base part through the qualified call, so expected blocks need to add only the
// version and the mark.
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataCircle plain;
        plain.ZrEditData::write(s);
    });
}

// The older generations' base record ("1pt", unlocked), then the family's
// version.
QByteArray legacyBlock(qint16 version)
{
    // Counted length, since the literal ends in a zero byte. A version without fields is complete
    // as returned; for the others the caller appends the mark.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt") + char(0)
        + le16(version);
    return bytes;
}
} // namespace

/// The circle style record: its stream forms, the older generations'
/// mark conversions and the defaults from the settings.
class TestZrEditDataCircle : public QObject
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
        ZrEditDataCircle record;
        record.centreStyle = 6;
        record.centreSize = 250;
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // Version 3, style 6 and size 250, which is fa in hex, all big-endian.
        QCOMPARE(written, baseHex() + "0003" + "00000006" + "000000fa");
        ZrEditDataCircle read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        QCOMPARE(read.centreStyle, 6);
        QCOMPARE(read.centreSize, 250);
    }

    // Neither version carries a mark in format 5, in contrast to formats 3 and 4, where version 1
    // adds a style and version 2 a style and a size.
    void olderCurrentBlocksKeepTheMark_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("version 1") << QByteArray("0001");
        QTest::newRow("version 2") << QByteArray("0002");
    }

    void olderCurrentBlocksKeepTheMark()
    {
        QFETCH(QByteArray, version);
        ZrEditDataCircle read;
        // Both numbers differ from a new record's 2 and 100, so a reader that resets the mark
        // instead of leaving it alone is caught.
        read.centreStyle = 9;
        read.centreSize = 70;
        const QByteArray bytes = QByteArray::fromHex(baseHex() + version);
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.centreStyle, 9);
        QCOMPARE(read.centreSize, 70);
    }

    // Version 1 holds a style alone, in an older numbering: 4 becomes 6, 6 becomes 4 and 5 stays,
    // while the size remains 100. Version 2 already uses the current codes, so its 4 stays 4, but
    // its size is tripled from 40 to 120. Version 0 ends after the version and leaves both
    // defaults.
    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        // Both formats run through the same rows because their circle blocks convert alike; the
        // tag keeps the row names distinct.
        for (const int format : {4, 3}) {
            const QByteArray tag = format == 4 ? "format 4" : "format 3";
            QTest::newRow(tag + " v1 cross") << format << legacyBlock(1) + le32(4) << 6 << 100;
            QTest::newRow(tag + " v1 diamond") << format << legacyBlock(1) + le32(6) << 4 << 100;
            QTest::newRow(tag + " v1 square") << format << legacyBlock(1) + le32(5) << 5 << 100;
            QTest::newRow(tag + " v2 size tripled")
                << format << legacyBlock(2) + le32(4) + le32(40) << 4 << 120;
            QTest::newRow(tag + " v0 nothing more") << format << legacyBlock(0) << 2 << 100;
        }
    }

    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(int, style);
        QFETCH(int, size);
        ZrEditDataCircle read;
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // Every byte must be used up, which shows that the reader picked the right set of fields
        // for the version.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.centreStyle, style);
        QCOMPARE(read.centreSize, size);
    }

    // Both blocks lose the end of the size, after the style was read in full. Style 3 from the
    // first and style 4 from the second must not show up; the record keeps 2 and 100.
    void damagedBlocksChangeNothing()
    {
        ZrEditDataCircle record;
        record.centreStyle = 3;
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditDataCircle cut;
        const ZrReadResult current = readBytes(
            written.left(written.size() - 2), 5, [&](QDataStream &s) { return cut.readV5(s); });
        QVERIFY(!current.ok);
        // Besides returning failure, the reader has to leave the stream in an error state, so code
        // that looks only at the status notices the damage as well.
        QVERIFY(current.status != QDataStream::Ok);
        QCOMPARE(cut.centreStyle, 2);
        const QByteArray legacy = legacyBlock(2) + le32(4) + le32(40);
        const ZrReadResult older = readBytes(
            legacy.left(legacy.size() - 1), 4, [&](QDataStream &s) { return cut.readV4(s); });
        QVERIFY(!older.ok);
        QCOMPARE(cut.centreStyle, 2);
        QCOMPARE(cut.centreSize, 100);
    }

    void readsItsDefaultsAndCopies()
    {
        ZrEditDataCircle record;
        // The argument names the settings group, so the keys read are Circle/Centre and
        // Circle/Size. The angle and arc records take no such argument.
        record.loadDefaults("Circle");
        QCOMPARE(record.centreStyle, 2);
        QCOMPARE(record.centreSize, 100);
        QSettings().setValue("Circle/Centre", 5);
        QSettings().setValue("Circle/Size", 160);
        // Loading again on a used record must replace both values, not just fill in missing ones.
        record.loadDefaults("Circle");
        QCOMPARE(record.centreStyle, 5);
        QCOMPARE(record.centreSize, 160);

        ZrEditDataCircle copy;
        // The lock and the width text belong to the base part; checking them in the copy shows
        // that assignFrom() covers more than the mark.
        record.locked = true;
        record.widthText = "2pt";
        copy.assignFrom(record);
        QCOMPARE(copy.centreStyle, 5);
        QCOMPARE(copy.centreSize, 160);
        QCOMPARE(copy.widthText, QString("2pt"));
        QVERIFY(copy.locked);
    }
};

ZR_TEST_MAIN(TestZrEditDataCircle)
#include "tst_zreditdatacircle.moc"
