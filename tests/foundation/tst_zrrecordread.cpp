/*
 * Exercises the all-or-nothing record readers and the little-endian legacy value readers on
 * hand-written bytes. Fields are read into a copy, and the caller's record changes only if the
 * whole read succeeds, through assignFrom where the type has one and by plain assignment
 * otherwise. Besides the values, the tests check stream status and position, since a reader that
 * consumes too much or too little would shift whatever follows in the stream.
 */
#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrTestApp.h"

#include <QDataStream>

namespace {
/// A record whose `assignFrom` keeps `locked`, as the style records do.
struct Record
{
    qint32 first = 1;
    qint32 second = 2;
    bool locked = false;

    // Leaves `locked` out on purpose of the copied fields, so reading can never overwrite it.
    void assignFrom(const Record &other)
    {
        first = other.first;
        second = other.second;
    }
};

/// Version 2 holds both fields, version 1 the first only.
bool readRecord(QDataStream &stream, ZrRecordRead::VersionOrder order, Record &record)
{
    // The 1 is the lowest version that has fields: for version 0 the reader stops after the two
    // version bytes and still reports success.
    return ZrRecordRead::versioned(stream, order, 1, record, [&](Record &read, qint16 version) {
        stream >> read.first;
        // Without this condition a version 1 block would be read past its end. The field it lacks
        // keeps the value the record had before.
        if (version >= 2)
            stream >> read.second;
    });
}
} // namespace

class TestZrRecordRead : public QObject
{
    Q_OBJECT

private slots:
    void versioned_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("legacyOrder");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint32>("first");
        QTest::addColumn<qint32>("second");
        // The rows must supply exactly this type, hence the qint64(...) casts; a plain int would
        // be a type mismatch in Qt Test.
        QTest::addColumn<qint64>("position");
        const int ok = QDataStream::Ok;
        const int pastEnd = QDataStream::ReadPastEnd;
        QTest::newRow("whole block") << QByteArray::fromHex("00020000000700000008") << false << true
                                     << ok << 7 << 8 << qint64(10);
        QTest::newRow("older version, fewer fields")
            << QByteArray::fromHex("000100000007") << false << true << ok << 7 << 20 << qint64(6);
        QTest::newRow("version without fields reads no more")
            << QByteArray::fromHex("000000000007") << false << true << ok << 10 << 20 << qint64(2);
        // Only the version is byte-swapped: 01 00 means 1, while 00 00 00 07 is still read in the
        // stream's own order as 7. In stream order the same version bytes would give 256.
        QTest::newRow("legacy order")
            << QByteArray::fromHex("010000000007") << true << true << ok << 7 << 20 << qint64(6);
        // The first field arrives complete as 7, but the second has two of its four bytes. The
        // record must keep 10 and 20, although the stream has moved on to position 8.
        QTest::newRow("short block keeps the record")
            << QByteArray::fromHex("0002000000070000") << false << false << pastEnd << 10 << 20
            << qint64(8);
        QTest::newRow("no version")
            << QByteArray::fromHex("00") << false << false << pastEnd << 10 << 20 << qint64(1);
    }

    void versioned()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, legacyOrder);
        QFETCH(bool, answer);
        QFETCH(int, status);
        QFETCH(qint32, first);
        QFETCH(qint32, second);
        QFETCH(qint64, position);
        QDataStream stream(bytes);
        Record record;
        // Values other than the defaults 1 and 2 distinguish a record left alone from one that was
        // reset.
        record.first = 10;
        record.second = 20;
        record.locked = true;
        const auto order = legacyOrder ? ZrRecordRead::LegacyOrder : ZrRecordRead::StreamOrder;
        QCOMPARE(readRecord(stream, order, record), answer);
        QCOMPARE(int(stream.status()), status);
        QCOMPARE(record.first, first);
        QCOMPARE(record.second, second);
        // Must hold for successful and failed reads alike.
        QVERIFY(record.locked);
        QCOMPARE(stream.device()->pos(), position);
    }

    void damagedStreamReadsNothing()
    {
        QDataStream stream(QByteArray::fromHex("000200000007"));
        // The bytes themselves are readable; the earlier error alone must stop the read. Position
        // 0 shows that the lambda consumed nothing.
        stream.setStatus(QDataStream::ReadCorruptData);
        Record record;
        QVERIFY(
            !ZrRecordRead::intoCopy(stream, record, [&](Record &read) { stream >> read.first; }));
        QCOMPARE(record.first, 1);
        QCOMPARE(stream.device()->pos(), qint64(0));
    }

    void failingFieldsMarkTheStream()
    {
        QDataStream stream(QByteArray::fromHex("0000000700000008"));
        Record record;
        // A field reader may return bool to reject values that were read without a stream error.
        // Returning false sets ReadCorruptData, and the 7 already read into the copy is discarded.
        QVERIFY(!ZrRecordRead::intoCopy(stream, record, [&](Record &read) {
            stream >> read.first;
            return false;
        }));
        QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
        QCOMPARE(record.first, 1);
    }

    void recordWithoutAssignFromIsAssigned()
    {
        // Has no assignFrom, so the result has to reach it by ordinary assignment.
        struct Plain
        {
            qint32 value = 0;
        } plain;
        QDataStream stream(QByteArray::fromHex("00000005"));
        QVERIFY(ZrRecordRead::intoCopy(stream, plain, [&](Plain &read) { stream >> read.value; }));
        QCOMPARE(plain.value, 5);
    }

    void legacyValuesMatchTheirReaders()
    {
        // Two ints, a double, a colour, a string and a cut-off int: each value
        // reader reads what its out-parameter reader reads, zeros past the end.
        const QByteArray bytes = QByteArray::fromHex("0102"
                                                     "fe030405"
                                                     "000000000000f03f"
                                                     "0a0b0c0d"
                                                     "026162"
                                                     "01");
        // Two independent streams over the same bytes; both sets of calls must run in the same
        // order for the values to correspond.
        QDataStream values(bytes);
        QDataStream outs(bytes);
        // Starting at -1 reveals a reader that leaves its parameter untouched, above all for
        // `cut`, which must become 0.
        qint16 int16 = -1;
        qint32 int32 = -1;
        double real = -1;
        QColor colour;
        QString text;
        bool flag = false;
        qint32 cut = -1;
        readLegacyInt16(outs, int16);
        readLegacyInt32(outs, int32);
        readLegacyDouble(outs, real);
        readLegacyColorRef(outs, colour);
        readLegacyString(outs, text);
        // Takes the final byte, so the int read after it finds nothing left and yields 0.
        readLegacyBool8(outs, flag);
        readLegacyInt32(outs, cut);
        QCOMPARE(legacyInt16(values), int16);
        QCOMPARE(legacyInt32(values), int32);
        QCOMPARE(legacyDouble(values), real);
        QCOMPARE(legacyColorRef(values), colour);
        QCOMPARE(legacyString(values), text);
        QCOMPARE(legacyBool8(values), flag);
        QCOMPARE(legacyInt32(values), cut);
        // Fixed values as well, because two readers with the same mistake would still agree: 01 02
        // is 0x0201 in little-endian order, and 02 61 62 is a length byte followed by "ab".
        QCOMPARE(int16, qint16(0x0201));
        QCOMPARE(text, QStringLiteral("ab"));
        QCOMPARE(cut, 0);
        QCOMPARE(values.device()->pos(), outs.device()->pos());
        QCOMPARE(values.status(), outs.status());
    }
};

ZR_TEST_MAIN(TestZrRecordRead)
#include "tst_zrrecordread.moc"
