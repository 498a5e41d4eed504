/*
 * Reads the same bytes twice, once with QDataStream's own operators and once through
 * ZrFieldReader, and compares the fields, the stream status and the device position. readFields is
 * a template, so both passes run the same sequence of reads. The rows cut the data short, mark the
 * stream as damaged halfway or switch the byte order, and the plain stream supplies the expected
 * answer for each.
 */
#include "ZrFieldReader.h"
#include "ZrTestApp.h"

#include <QBuffer>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {
/// One of each field kind, in a fixed order.
struct Fields
{
    qint8 tiny = 0;
    bool flag = false;
    qint16 small = 0;
    quint16 smallUnsigned = 0;
    qint32 whole = 0;
    quint32 wholeUnsigned = 0;
    qint64 wide = 0;
    double real = 0;
    quint8 last = 0;

    // Fields that were not read keep their zero defaults or whatever the stream stored on failure,
    // and those have to match too.
    bool operator==(const Fields &other) const
    {
        // Bitwise for the double: NaN and -0 count.
        return tiny == other.tiny && flag == other.flag && small == other.small
            && smallUnsigned == other.smallUnsigned && whole == other.whole
            && wholeUnsigned == other.wholeUnsigned && wide == other.wide
            && std::memcmp(&real, &other.real, sizeof real) == 0 && last == other.last;
    }
};

/// Reads the fields through source, marking the stream damaged after the
/// fourth when asked: later fields are read on regardless.
template<typename Source>
void readFields(Source &source, QDataStream &stream, Fields &f, bool failMidway)
{
    // These four fields take 1 + 1 + 2 + 2 = 6 bytes, so the failure below falls at offset 6.
    source >> f.tiny >> f.flag >> f.small >> f.smallUnsigned;
    if (failMidway)
        stream.setStatus(QDataStream::ReadCorruptData);
    source >> f.whole >> f.wholeUnsigned >> f.wide >> f.real >> f.last;
}

QByteArray written(QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(order);
    // The values sit where a wrong type would show: 65000 does not fit a signed 16-bit number, nor
    // 4000000000 a signed 32-bit one. The 7 is read back as a bool, so a byte other than 0 or 1 is
    // covered as well.
    stream << qint8(-5) << qint8(7) << qint16(-300) << quint16(65000) << qint32(-70000)
           << quint32(4000000000u) << qint64(-(qint64(1) << 40)) << -std::nan("") << quint8(200);
    // The tail lies beyond the 31 bytes of fields. A reader that left the device past its last
    // field would show in the position.
    return bytes + "tail";
}
} // namespace

/// The reader answers every field, the device position and the stream status
/// exactly as the stream's own operators do.
class TestZrFieldReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<bool>("failMidway");
        const QByteArray big = written(QDataStream::BigEndian);
        // With 31 bytes of fields and 4 of tail, the step stays at 1 and gives 36 rows, so the
        // data ends once at every byte of every field.
        for (int cut = 0; cut <= big.size(); cut += cut < 40 ? 1 : 4)
            QTest::addRow("cut at %d", cut) << big.left(cut) << false << false;
        QTest::newRow("failed midway") << big << false << true;
        // Twenty bytes end inside the 64-bit field, which runs from offset 14 to 22, so the stream
        // is already marked as damaged when the data runs out.
        QTest::newRow("short after failing") << big.left(20) << false << true;
        QTest::newRow("little-endian stream")
            << written(QDataStream::LittleEndian) << true << false;
    }
    void readsAsTheStream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, littleEndian);
        QFETCH(bool, failMidway);
        const auto open = [&](QBuffer &buffer, QDataStream &stream) {
            // The data goes in before opening, because QBuffer refuses setData while it is open.
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            stream.setDevice(&buffer);
            stream.setVersion(QDataStream::Qt_4_8);
            if (littleEndian)
                stream.setByteOrder(QDataStream::LittleEndian);
        };
        QBuffer plainBuffer;
        QDataStream plain;
        open(plainBuffer, plain);
        Fields expected;
        readFields(plain, plain, expected, failMidway);

        QBuffer buffer;
        QDataStream stream;
        open(buffer, stream);
        Fields read;
        {
            // The inner block ends the reader's life before the stream is examined, so whatever it
            // does to the position or status on destruction is included in the comparison.
            ZrFieldReader fields(stream);
            readFields(fields, stream, read, failMidway);
        }
        QVERIFY(read == expected);
        QCOMPARE(stream.status(), plain.status());
        QCOMPARE(buffer.pos(), plainBuffer.pos());
    }
};

ZR_TEST_MAIN(TestZrFieldReader)
#include "tst_zrfieldreader.moc"
