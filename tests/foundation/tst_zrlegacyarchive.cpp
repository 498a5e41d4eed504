/*
 * Feeds hand-built byte sequences to the readers of an old little-endian binary format and checks
 * what comes back: string lengths, strings, numbers, colours, points, pens, brushes and fonts,
 * then skipping, rewinding and finding a tagged record. The helpers in the unnamed namespace build
 * the bytes, a QDataStream is opened over them, and a reader fills an output variable that is
 * compared with the expected value. Several tests put records back to back or check the stream
 * position, so a reader that takes one byte too many or too few fails as surely as one that
 * decodes wrongly. The font test also shares the stored setting ZrD4TextConvert with the reader
 * and has to remove it when done.
 */
#include "ZrLegacyArchive.h"
#include "ZrTestApp.h"

#include <QBuffer>
#include <QSettings>

#include <cstring>

namespace {
// fromHex skips characters that are not hex digits, so a typing slip in a test row gives fewer
// bytes instead of an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

/// A short legacy string: one length byte and the characters.
QByteArray legacyString(const QByteArray &text)
{
    // The size is cut to one byte, so the text must stay below 255 bytes: a first byte of ff
    // announces a wider length, as the rows of stringLength_data show.
    return char(text.size()) + text;
}

// Lowest byte first, whatever the host's order. The cast to unsigned keeps the shift well defined
// for negative values: -3 becomes fd ff ff ff.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((quint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// Copies the bit pattern into an integer and emits it lowest byte first, so the result does not
// depend on the host. -1.5 is 0xBFF8000000000000 and gives six zero bytes, then f8 bf.
QByteArray doubleBytes(double value)
{
    quint64 raw;
    std::memcpy(&raw, &value, sizeof raw);
    QByteArray bytes;
    for (int i = 0; i < 8; ++i)
        bytes += char((raw >> (8 * i)) & 0xFF);
    return bytes;
}

// A fixed field of 32 bytes, filled up with zeros: "Arial" is followed by 27 of them. The name may
// not be longer than 32 bytes, or the records built from it lose their size.
QByteArray faceName(const char *name)
{
    QByteArray bytes(name);
    bytes.append(32 - bytes.size(), '\0');
    return bytes;
}
} // namespace

// Qt Test runs a slot once for each row added by the function of the same name with _data at its
// end; QFETCH picks the row's columns by name and type, so both must match the addColumn calls.
class TestZrLegacyArchive : public QObject
{
    Q_OBJECT

private slots:
    // A length grows in steps: one byte, after ff a 16-bit number, after ffff a 32-bit one, after
    // ffffffff a 64-bit one. The position column counts all bytes used, so the 64-bit row ends at
    // 1 + 2 + 4 + 8 = 15.
    void stringLength_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint64>("length");
        QTest::addColumn<qint64>("position");
        QTest::newRow("one byte") << hex("05") << quint64(5) << qint64(1);
        QTest::newRow("16-bit") << hex("ff3412") << quint64(0x1234) << qint64(3);
        // After ff the 16-bit number 0xfffe is no length but a marker: reading starts again with a
        // one-byte length. Hence three marker bytes and 05 give length 5 at position 4.
        QTest::newRow("marker restarts") << hex("fffeff05") << quint64(5) << qint64(4);
        QTest::newRow("marker then 16-bit") << hex("fffeffff3412") << quint64(0x1234) << qint64(6);
        QTest::newRow("32-bit") << hex("ffffff78563412") << quint64(0x12345678) << qint64(7);
        QTest::newRow("64-bit") << hex("ffffffffffffff0100000000000080")
                                << quint64(0x8000000000000001) << qint64(15);
        // Bytes missing at the end count as zero: only the low byte 34 arrives, so the length is
        // 0x0034 and the stream stands at its end.
        QTest::newRow("short 16-bit") << hex("ff34") << quint64(0x34) << qint64(2);
        QTest::newRow("empty stream") << QByteArray() << quint64(0) << qint64(0);
    }
    void stringLength()
    {
        QFETCH(QByteArray, bytes);
        QDataStream stream(bytes);
        QFETCH(quint64, length);
        QFETCH(qint64, position);
        // Starts at a value no row expects, so a reader that leaves its output untouched on an
        // empty stream is noticed.
        quint64 read = 99;
        readLegacyStringLength(stream, read);
        QCOMPARE(read, length);
        QCOMPARE(legacyStreamPos(stream), position);
    }

    // Each byte after the length becomes one character with the same code: e9 turns into U+00E9. A
    // zero byte is a character like the others and does not end the string.
    void string_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin-1") << hex("0341e943") << QString::fromUtf8("A\u00e9C");
        QTest::newRow("empty") << hex("00") << QString();
        QTest::newRow("16-bit length") << hex("ff0300") + "xyz" << QString("xyz");
        // The length promises five characters and two arrive; those two are kept rather than
        // thrown away.
        QTest::newRow("short read keeps what came") << hex("054142") << QString("AB");
        QTest::newRow("zero bytes are characters") << hex("026100") << QString("a") + QChar(0);
    }
    void string()
    {
        QFETCH(QByteArray, bytes);
        QDataStream stream(bytes);
        QFETCH(QString, text);
        // Old content must be replaced in all rows, also by the empty string.
        QString read = "old";
        readLegacyString(stream, read);
        QCOMPARE(read, text);
    }

    // The length bytes 10 27 are 0x2710, that is 10000. A string this long comes back empty, yet
    // its bytes are passed over, so the string after it is still read from the right place.
    void longStringIsSkipped()
    {
        QByteArray bytes = hex("ff1027") + QByteArray(10000, 'q') + legacyString("Z");
        QDataStream stream(bytes);
        QString text = "old";
        readLegacyString(stream, text);
        QVERIFY(text.isEmpty());
        // Three length bytes and 10000 characters: the reader has to stop exactly at the length
        // byte of "Z".
        QCOMPARE(legacyStreamPos(stream), qint64(3 + 10000));
        readLegacyString(stream, text);
        QCOMPARE(text, QString("Z"));
    }

    // The length bytes lead to the 64-bit form with a number far beyond the few bytes that are
    // left. The skip must end at the end of the data, with an empty string as the result.
    void corruptLengthStopsAtEnd()
    {
        // A writable buffer would grow if the skip were a plain seek.
        QByteArray bytes = hex("ffffffffffffffffffffffffff7f") + "abc";
        // Taken before reading, because the QBuffer works directly on this array and a write past
        // the end would change its size.
        const int size = bytes.size();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        QDataStream stream(&buffer);
        QString text = "old";
        readLegacyString(stream, text);
        QVERIFY(text.isEmpty());
        QCOMPARE(bytes.size(), size);
        QCOMPARE(legacyStreamPos(stream), qint64(size));
    }

    // The archive is little-endian by definition, so the stream's own byte order must not matter.
    // QDataStream is big-endian unless told otherwise; both settings have to give the same
    // numbers.
    void integersIgnoreStreamByteOrder_data()
    {
        QTest::addColumn<int>("byteOrder");
        QTest::newRow("big-endian stream") << int(QDataStream::BigEndian);
        QTest::newRow("little-endian stream") << int(QDataStream::LittleEndian);
    }
    void integersIgnoreStreamByteOrder()
    {
        // In order: 0x12345678, the 16-bit -2, the 32-bit -1, the double -1.5 and the byte 42,
        // together 19 bytes. The reads below must follow this order.
        const QByteArray bytes
            = hex("78563412") + hex("feff") + hex("ffffffff") + doubleBytes(-1.5) + hex("2a");
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        QFETCH(int, byteOrder);
        stream.setByteOrder(QDataStream::ByteOrder(byteOrder));
        qint32 int32 = 0;
        readLegacyInt32(stream, int32);
        QCOMPARE(int32, qint32(0x12345678));
        qint16 int16 = 0;
        readLegacyInt16(stream, int16);
        QCOMPARE(int16, qint16(-2));
        // The variable still holds 0x12345678, so getting -1 shows that all four bytes were
        // replaced.
        readLegacyInt32(stream, int32);
        QCOMPARE(int32, qint32(-1));
        double number = 0;
        readLegacyDouble(stream, number);
        QCOMPARE(number, -1.5);
        quint8 byte = 0;
        readLegacyByte(stream, byte);
        QCOMPARE(byte, quint8(42));
        QCOMPARE(stream.status(), QDataStream::Ok);
    }

    // The one-byte form is true for a value other than zero, such as 2. The four-byte form looks
    // at its lowest byte alone: 00 01 00 00 is the number 256 and still false.
    void booleans_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("value");
        QTest::newRow("bool8 zero") << hex("00") << false << false;
        QTest::newRow("bool8 two") << hex("02") << false << true;
        QTest::newRow("bool32 low byte") << hex("01000000") << true << true;
        QTest::newRow("bool32 high bytes ignored") << hex("00010000") << true << false;
        QTest::newRow("bool32 short") << hex("00") << true << false;
    }
    void booleans()
    {
        QFETCH(QByteArray, bytes);
        QDataStream stream(bytes);
        QFETCH(bool, wide);
        QFETCH(bool, value);
        // Begins with the opposite of the expected value, so a reader that writes nothing fails in
        // each row.
        bool read = !value;
        if (wide)
            readLegacyBool32(stream, read);
        else
            readLegacyBool8(stream, read);
        QCOMPARE(read, value);
    }

    // Integers keep the bytes that arrived and take zero for the rest: 78 56 gives 0x00005678, not
    // the earlier -7. The stream's status still reports that its end was passed.
    void shortReadsLeaveZeros()
    {
        QByteArray bytes = hex("7856");
        QDataStream stream(bytes);
        qint32 int32 = -7;
        readLegacyInt32(stream, int32);
        QCOMPARE(int32, qint32(0x5678));
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);

        // A double needs all eight bytes.
        QByteArray half = doubleBytes(2.0).left(7);
        QDataStream doubleStream(half);
        // Begins at 5 to show that a double cut short is set to 0.0 and does not keep its old
        // value.
        double number = 5;
        readLegacyDouble(doubleStream, number);
        QCOMPARE(number, 0.0);

        // Only left and top are present. The missing right and bottom are read as 0 and, being
        // exclusive edges, are lowered by one, which gives the corner (-1, -1).
        QByteArray rectBytes = int32Bytes(10) + int32Bytes(20);
        QDataStream rectStream(rectBytes);
        QRect rect;
        readLegacyRect(rectStream, rect);
        QCOMPARE(rect, QRect(QPoint(10, 20), QPoint(-1, -1)));
    }

    // The two colour forms order their bytes differently. The first is red, green, blue; the pen
    // and font tests give it a fourth byte of 00 and still expect an opaque colour. The second is
    // blue, green, red, alpha, so 10 20 30 40 has red 0x30 and alpha 0x40.
    void colours()
    {
        QByteArray bytes = hex("102030ff") + hex("10203040");
        QDataStream stream(bytes);
        QColor colour;
        readLegacyColorRef(stream, colour);
        QCOMPARE(colour, QColor(0x10, 0x20, 0x30, 255));
        readLegacyArgbColor(stream, colour);
        QCOMPARE(colour, QColor(0x30, 0x20, 0x10, 0x40));
    }

    // A rectangle is stored as left, top, right and bottom, with right and bottom just outside it.
    // From 10, 20, 110, 70 comes a width of 110 - 10 = 100 and a height of 70 - 20 = 50.
    void pointAndRect()
    {
        QByteArray bytes = int32Bytes(-3) + int32Bytes(7) + int32Bytes(10) + int32Bytes(20)
            + int32Bytes(110) + int32Bytes(70);
        QDataStream stream(bytes);
        QPoint point;
        readLegacyPoint(stream, point);
        QCOMPARE(point, QPoint(-3, 7));
        QRect rect;
        readLegacyRect(stream, rect);
        QCOMPARE(rect, QRect(10, 20, 100, 50));
    }

    // The GDI record has four bytes to skip, the style, a red-green-blue colour and the width: 20
    // bytes. The GDI+ record has no leading bytes and stores the colour with alpha: 16 bytes.
    // Widths are divided by 47 in the first (94 gives 2) and by 35.2777... in the second
    // (352.777... gives 10).
    void pens_data()
    {
        QTest::addColumn<bool>("gdiplus");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("width");
        const QByteArray skip = hex("deadbeef");
        QTest::newRow("gdi dot") << false
                                 << skip + int32Bytes(0x10002) + hex("ff000000") + doubleBytes(94)
                                 << int(Qt::DotLine) << QColor(255, 0, 0) << 2.0;
        QTest::newRow("gdi dash-dot-dot")
            << false << skip + int32Bytes(0x10004) + hex("00ff0000") + doubleBytes(47)
            << int(Qt::DashDotDotLine) << QColor(0, 255, 0) << 1.0;
        // The dotted GDI styles carry the bit 0x10000. The same number without it, 2 here, falls
        // back to a solid line.
        QTest::newRow("gdi plain style number is solid")
            << false << skip + int32Bytes(2) + hex("0000ff00") + doubleBytes(0)
            << int(Qt::SolidLine) << QColor(0, 0, 255) << 0.0;
        QTest::newRow("gdi+ dash-dot")
            << true << int32Bytes(3) + hex("10203040") + doubleBytes(352.7777777777777)
            << int(Qt::DashDotLine) << QColor(0x30, 0x20, 0x10, 0x40) << 10.0;
        // 0x10001 belongs to neither dash style tested for this form, so the pen is solid. The
        // colour bytes 00 00 00 ff are opaque black.
        QTest::newRow("gdi+ other is solid")
            << true << int32Bytes(0x10001) + hex("000000ff") + doubleBytes(35.27777777777777)
            << int(Qt::SolidLine) << QColor(0, 0, 0) << 1.0;
    }
    void pens()
    {
        QFETCH(QByteArray, bytes);
        QDataStream stream(bytes);
        QFETCH(bool, gdiplus);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        QFETCH(double, width);
        QPen pen;
        if (gdiplus)
            readLegacyPenGdiplus(stream, pen);
        else
            readLegacyPenGdi(stream, pen);
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.color(), colour);
        QCOMPARE(pen.widthF(), width);
        // The real check of the record size: with a wrong number of skipped bytes the stream would
        // not end exactly here.
        QVERIFY(stream.atEnd());
    }

    // A brush is a code and a colour with alpha. Code 54 means no filling but still keeps the
    // colour; 0 gives a solid one. The solid brush has no code, and the filler bytes before and
    // after its colour must be used up for the final atEnd to hold.
    void brushes()
    {
        QByteArray bytes = int32Bytes(54) + hex("10203040") + int32Bytes(0) + hex("000000ff")
            + hex("0102030405060708") + hex("ff000080") + hex("01020304");
        QDataStream stream(bytes);
        QBrush brush;
        readLegacyBrush(stream, brush);
        QCOMPARE(brush.style(), Qt::NoBrush);
        QCOMPARE(brush.color(), QColor(0x30, 0x20, 0x10, 0x40));
        readLegacyBrush(stream, brush);
        QCOMPARE(brush.style(), Qt::SolidPattern);
        readLegacySolidBrush(stream, brush);
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QColor(0, 0, 0xff, 0x80));
        QVERIFY(stream.atEnd());
    }

    // The 52 bytes are 4 skipped, 4 for the weight, 4 for the flags, 32 for the name, 4 for the
    // colour and 4 for the size. Weight 700 is bold, and a size of 470 divided by 47 makes 10
    // points.
    void font()
    {
        // Flags: italic 1, underline 0xff (negative: off), strike-out 1.
        const QByteArray record = hex("00000000") + int32Bytes(700) + hex("01ff0100")
            + faceName("Arial") + hex("10203000") + int32Bytes(470);
        QCOMPARE(record.size(), 52);
        QFont font;
        QColor colour;
        {
            // The inner block ends this stream, so that the name can be used again below for a
            // second pass over the same record.
            QDataStream stream(record);
            readLegacyFont(stream, font, colour);
            QVERIFY(stream.atEnd());
        }
        QCOMPARE(colour, QColor(0x10, 0x20, 0x30));
        QCOMPARE(font.family(), QString("Arial"));
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QVERIFY(font.strikeOut());
        QCOMPARE(font.pointSizeF(), 10.0);

        // The conversion factor is read at every call.
        QSettings().setValue("ZrD4TextConvert", 2.0);
        // The same record now gives 20 points, as the 10 points from its size are multiplied by
        // the stored factor 2.
        QDataStream stream(record);
        readLegacyFont(stream, font, colour);
        QCOMPARE(font.pointSizeF(), 20.0);

        // A factor that is not a positive number gives 1; others stay in 0.1 .. 10.
        const std::pair<QVariant, double> factors[]
            = {{0.0, 10}, {-3.0, 10}, {"nan", 10}, {"inf", 10}, {"x", 10}, {1e9, 100}, {1e-9, 1}};
        // The factor 1e9 is held at 10 and makes 10 points into 100; 1e-9 is held at 0.1 and makes
        // them 1. The other entries leave the 10 points as they are.
        for (const auto &[stored, size] : factors) {
            QSettings().setValue("ZrD4TextConvert", stored);
            QDataStream again(record);
            readLegacyFont(again, font, colour);
            QCOMPARE(font.pointSizeF(), size);
        }
        // Stored settings outlive the test function, so the factor must go before another test
        // reads a font.
        QSettings().remove("ZrD4TextConvert");
    }

    // The 72 bytes are 20 to skip, 4 for the weight, 3 flags, 5 to skip, 32 for the name, 4 for
    // the colour and 4 for the size. The first 20 are filled with 07 to show that their content
    // has no effect. The flags are again italic, underline and strike-out.
    void logFont()
    {
        const QByteArray record = QByteArray(20, '\x07') + int32Bytes(400) + hex("000100")
            + hex("0000000000") + faceName("Courier New") + hex("ff000000") + int32Bytes(500);
        QCOMPARE(record.size(), 72);
        QDataStream stream(record);
        QFont font;
        QColor colour;
        readLegacyLogFont(stream, font, colour);
        QVERIFY(stream.atEnd());
        QCOMPARE(colour, QColor(255, 0, 0));
        QCOMPARE(font.family(), QString("Courier New"));
        QVERIFY(!font.bold());
        QVERIFY(!font.italic());
        QVERIFY(font.underline());
        QCOMPARE(font.pointSizeF(), 10.0); // 500 / 47 truncated
    }

    // One command number stands for both line style and width. The numbers in use run from 32800
    // to 32811; in these rows the width is 0.25 up to 32805 and then grows to 4.0 at 32811. A
    // number outside gives a solid pen of width 0.
    void penFromCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("width");
        QTest::newRow("32800 dot") << 32800 << int(Qt::DotLine) << 0.25;
        QTest::newRow("32801 solid") << 32801 << int(Qt::SolidLine) << 0.25;
        QTest::newRow("32803 dash-dot") << 32803 << int(Qt::DashDotLine) << 0.25;
        QTest::newRow("32805 dot") << 32805 << int(Qt::DotLine) << 0.25;
        QTest::newRow("32806 dot") << 32806 << int(Qt::DotLine) << 0.5;
        QTest::newRow("32809 dot") << 32809 << int(Qt::DotLine) << 2.0;
        QTest::newRow("32811 dot") << 32811 << int(Qt::DotLine) << 4.0;
        QTest::newRow("outside: default pen") << 12 << int(Qt::SolidLine) << 0.0;
        QTest::newRow("just past the range") << 32812 << int(Qt::SolidLine) << 0.0;
    }
    void penFromCommand()
    {
        QFETCH(int, command);
        QFETCH(int, style);
        QFETCH(double, width);
        const QPen pen = penFromLegacyCommand(command, Qt::red);
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.widthF(), width);
        // The colour comes from the caller, not from the command, and is kept even by the default
        // pen for numbers out of range.
        QCOMPARE(pen.color(), QColor(Qt::red));
    }

    // The same codes without a stream. Style 3 is dash-dot as in the GDI+ record, but the width 94
    // is divided by 47 as in the GDI one, which gives 2.0. Of the brush codes, 54 means no filling
    // and 53 a solid one.
    void penAndBrushFromCodes()
    {
        QPen pen = penFromLegacyStyle(3, ZrLegacyPenRecord {Qt::blue, 94});
        QCOMPARE(pen.style(), Qt::DashDotLine);
        QCOMPARE(pen.widthF(), 2.0);
        QCOMPARE(pen.color(), QColor(Qt::blue));
        QCOMPARE(
            penFromLegacyStyle(0x10001, ZrLegacyPenRecord {Qt::blue, 47}).style(), Qt::SolidLine);
        QCOMPARE(brushFromLegacyCode(54, Qt::green).style(), Qt::NoBrush);
        const QBrush solid = brushFromLegacyCode(53, Qt::green);
        QCOMPARE(solid.style(), Qt::SolidPattern);
        QCOMPARE(solid.color(), QColor(Qt::green));
    }

    // A skip of 10000 bytes or more is ignored although the stream holds 20000; 9999 is the
    // largest step tested that moves. This limit does not hold inside readLegacyString, which
    // passes over 10000 characters.
    void positioning()
    {
        QByteArray bytes(20000, 'x');
        QDataStream stream(bytes);
        skipLegacyBytes(stream, 10000);
        QCOMPARE(legacyStreamPos(stream), qint64(0));
        skipLegacyBytes(stream, 4);
        QCOMPARE(legacyStreamPos(stream), qint64(4));
        rewindLegacyStream(stream, 3);
        QCOMPARE(legacyStreamPos(stream), qint64(1));
        skipLegacyBytes(stream, 3);
        // The position is 4 here, so going back by 10 has to stop at 0 rather than fail or become
        // negative.
        rewindLegacyStream(stream, 10);
        QCOMPARE(legacyStreamPos(stream), qint64(0));
        skipLegacyBytes(stream, 9999);
        QCOMPARE(legacyStreamPos(stream), qint64(9999));
    }

    void seekRecord_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<qint64>("position");
        // "Fig" opens at 2 and 6, closes at 10, opens again at 16.
        QTest::newRow("first") << true << qint64(2);
        QTest::newRow("innermost open") << false << qint64(6);
    }
    // Searches for a tag and leaves the stream at the tag's length byte, not behind it, so the
    // caller can read the tag again as an ordinary string. With the last argument true the first
    // occurrence is taken, otherwise the last one before the closing "/Fig/"; the later one at 16
    // does not count.
    void seekRecord()
    {
        const QByteArray bytes = hex("0000") + legacyString("Fig") + legacyString("Fig")
            + legacyString("/Fig/") + legacyString("Fig");
        QDataStream stream(bytes);
        QFETCH(bool, first);
        QFETCH(qint64, position);
        QVERIFY(seekLegacyRecord(stream, "Fig", first));
        QCOMPARE(legacyStreamPos(stream), position);
        QString tag;
        readLegacyString(stream, tag);
        QCOMPARE(tag, QString("Fig"));
    }

    void seekRecordAcrossNestingAndMissing()
    {
        // Without a closing marker the last occurrence is taken.
        const QByteArray open = legacyString("Ab") + legacyString("Ab") + legacyString("Ab");
        // Each "Ab" takes three bytes, so the occurrences lie at 0, 3 and 6, and the last one is
        // expected.
        QDataStream stream(open);
        QVERIFY(seekLegacyRecord(stream, "Ab", false));
        QCOMPARE(legacyStreamPos(stream), qint64(6));

        // A search without a match reports false; where the stream stands afterwards is not
        // checked.
        QDataStream missing(open);
        QVERIFY(!seekLegacyRecord(missing, "Cd", true));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated .moc included after the class, or
// the program does not link.
ZR_TEST_MAIN(TestZrLegacyArchive)
#include "tst_zrlegacyarchive.moc"
