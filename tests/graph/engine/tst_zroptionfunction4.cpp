/*
 * Checks how a function options record gets its defaults, passes through settings and is streamed
 * in its current and older layouts. Test bytes come from the record's own write, from a
 * hand-filled QDataStream, or from LegacyBytes for the little-endian archive, and are read back by
 * the record itself or by the ZrFunction5 that holds one. Whole records are compared through the
 * text made by describe, which also shows whether a refused read left the record as it was. Writer
 * and reader both set the Qt 4.8 stream format, because pens and brushes are laid out differently
 * in other stream versions.
 */
#include "ZrFunction5.h"
#include "ZrOptionFunction4.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QSettings>
#include <QtEndian>

namespace {
// Streams one record into a fresh array, so tests can compare its bytes, cut them short or patch
// them at known offsets.
QByteArray written(const ZrOptionFunction4 &record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Must match the version set on the reading streams: it fixes how QPen, QBrush and QColor are
    // encoded, whichever Qt runs the test.
    stream.setVersion(QDataStream::Qt_4_8);
    record.write(stream);
    return bytes;
}

/// Everything a record streams, as one comparable text.
QString describe(const ZrOptionFunction4 &r)
{
    // Width and width text are both listed, as a pen stores them separately and either could
    // change alone.
    auto pen = [](const ZrPen &p) {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(p.pen.color().name(QColor::HexArgb))
            .arg(int(p.pen.style()))
            .arg(p.widthPt)
            .arg(p.widthText);
    };
    // A field added to the stream has to be added here as well. Otherwise the round trip and the
    // tests for refused reads would not notice a change in it.
    return QStringList {r.text, r.rightHandSide, QString::number(r.visible),
        QString::number(r.showFirstDerivative), QString::number(r.showSecondDerivative),
        QString::number(r.plotAsPoints), QString::number(r.showGuideLines), r.pointStepText,
        QString::number(r.showVerticalAsymptotes), QString::number(r.showHorizontalAsymptotes),
        QString::number(r.showArrows), QString::number(r.showLowEnd),
        QString::number(r.showHighEnd), r.shadeBrush.color().name(QColor::HexArgb),
        QString::number(int(r.shadeBrush.style())), pen(r.firstDerivPen), pen(r.secondDerivPen),
        QString::number(r.endCircleSize), QString::number(r.vectorArrowSize),
        QString::number(r.outOfRangeArrowSize), QString::number(r.pointDiscontinuitySize),
        QString::number(r.pointStyle), QString::number(r.pointSize), pen(r.pen)}
        .join(QLatin1Char('|'));
}

/// Little-endian bytes of the older archive format.
struct LegacyBytes
{
    // Grows in call order. Each method returns the object itself, so a chain of calls reads in the
    // same order as the archive's fields.
    QByteArray bytes;
    // Writes one length byte and then the characters without a terminator: "y=x" becomes 03 79 3d
    // 78. The single length byte limits a text to 255 bytes.
    LegacyBytes &string(const char *text)
    {
        bytes.append(char(qstrlen(text)));
        bytes.append(text);
        return *this;
    }
    // Low byte first on every host, so 3 becomes 03 00.
    LegacyBytes &int16(qint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        // The explicit length is needed because the raw bytes may hold zeros, where an append of a
        // plain C string would stop.
        bytes.append(raw, 2);
        return *this;
    }
    // Negative values go out in two's complement, low byte first: -45 becomes d3 ff ff ff.
    LegacyBytes &int32(qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
        return *this;
    }
    LegacyBytes &flag(bool value)
    {
        bytes.append(char(value ? 1 : 0));
        return *this;
    }
    LegacyBytes &zeros(int count)
    {
        bytes.append(QByteArray(count, 0));
        return *this;
    }
    /// Style int32, then blue, green, red, alpha.
    LegacyBytes &brush(int style, QColor colour)
    {
        int32(style);
        // Blue comes first, so QColor(9, 8, 7, 60) is stored as 07 08 09 3c after the style.
        bytes.append(char(colour.blue())).append(char(colour.green()));
        bytes.append(char(colour.red())).append(char(colour.alpha()));
        return *this;
    }
};

// The caller owns the returned stream. The stream points to the buffer and the buffer to the
// bytes, without copying them, so both must outlive it. Callers declare the stream last, and it is
// therefore destroyed first.
QDataStream *openStream(QBuffer &buffer, QByteArray &bytes)
{
    // Has to come before open, since setBuffer does nothing on an open QBuffer.
    buffer.setBuffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto *stream = new QDataStream(&buffer);
    stream->setVersion(QDataStream::Qt_4_8);
    return stream;
}
} // namespace

/// The function options record: defaults, settings, stream and old records.
class TestZrOptionFunction4 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so settings stored by one row cannot reach the next.
    void init() { ZrTestApp::clearSettings(); }

    void defaultsPerSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QColor>("colour");
        const QColor palette[]
            = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 255}, {127, 127, 127}, {0, 255, 0},
                {127, 0, 0}, {0, 127, 0}, {165, 203, 247}, {195, 195, 195}};
        for (int n = 0; n < 10; ++n)
            QTest::addRow("slot %d", n) << n << palette[n];
        QTest::newRow("below clamps") << -1 << palette[0];
        QTest::newRow("above clamps") << 12 << palette[9];
    }
    // The slot picks the colour shared by all three pens and the shade, and slots outside 0 to 9
    // use the nearest end: -1 gives blue like slot 0, and 12 gives light grey like slot 9. The
    // text has to survive the reset.
    void defaultsPerSlot()
    {
        QFETCH(int, slot);
        QFETCH(QColor, colour);
        ZrOptionFunction4 record;
        record.text = "y=x";
        // Differs from the default of 5, so the later check shows that setDefaults really
        // overwrites it.
        record.pointSize = 40;
        record.setDefaults(slot);
        QCOMPARE(record.text, QString("y=x"));
        QCOMPARE(record.pen.pen.color(), colour);
        QCOMPARE(record.pen.pen.style(), Qt::SolidLine);
        QCOMPARE(record.firstDerivPen.pen.style(), Qt::DashLine);
        QCOMPARE(record.secondDerivPen.pen.style(), Qt::DotLine);
        for (const ZrPen *pen : {&record.pen, &record.firstDerivPen, &record.secondDerivPen}) {
            QCOMPARE(pen->widthPt, 1.25);
            QCOMPARE(pen->pen.color(), colour);
        }
        QColor shade = colour;
        // The shade is the slot's colour made translucent: slot 2 gives (255, 0, 255) with alpha
        // 60, while the pens stay opaque.
        shade.setAlpha(60);
        QCOMPARE(record.shadeBrush.color(), shade);
        QCOMPARE(record.shadeBrush.style(), Qt::SolidPattern);
        QCOMPARE(record.pointSize, 5);
        QCOMPARE(record.vectorArrowSize, 10);
        QCOMPARE(record.pointDiscontinuitySize, 3);
        QCOMPARE(record.pointStepText, QString("1"));
        QVERIFY(record.visible && record.showArrows && !record.showHorizontalAsymptotes);
        QVERIFY(!record.constants);
    }

    // Most rows store a value outside its field's range and expect the nearest limit: PointStyle 0
    // becomes 1 and 12 becomes 8, PointSize 80 becomes 50. The last row is in range and has to
    // come through unchanged.
    void settingsRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("style low") << "PointStyle" << QVariant(0) << "pointStyle" << 1;
        QTest::newRow("style high") << "PointStyle" << QVariant(12) << "pointStyle" << 8;
        QTest::newRow("size high") << "PointSize" << QVariant(80) << "pointSize" << 50;
        QTest::newRow("end circle low") << "EndCircleSize" << QVariant(-4) << "endCircleSize" << 0;
        QTest::newRow("vector arrow high")
            << "VectorArrowSize" << QVariant(400) << "vectorArrowSize" << 100;
        QTest::newRow("arrow kept")
            << "OutOfRangeArrowSize" << QVariant(7) << "outOfRangeArrowSize" << 7;
    }
    void settingsRead()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(int, value);
        {
            QSettings settings;
            // The group name joins the prefix and the slot number with a hyphen, so
            // readSettings("ZrG-Functions", 3) looks in "ZrG-Functions-3".
            settings.setValue("ZrG-Functions-3/" + key, stored);
        }
        ZrOptionFunction4 record;
        record.readSettings("ZrG-Functions", 3);
        // Lets a data row name its field as text. QMap::value returns 0 for an unknown name, so a
        // field used in a new row must be listed here too.
        const QMap<QString, int> fields {{"pointStyle", record.pointStyle},
            {"pointSize", record.pointSize}, {"endCircleSize", record.endCircleSize},
            {"vectorArrowSize", record.vectorArrowSize},
            {"outOfRangeArrowSize", record.outOfRangeArrowSize}};
        QCOMPARE(fields.value(field), value);
    }

    // Missing keys do not all act alike. Sizes, point style and asymptote flags take fixed
    // fallbacks, whatever the record held before, while the curve pen keeps its value. The
    // fallbacks differ from setDefaults: the vector arrow size goes from 10 to 5 and the
    // discontinuity size from 3 to 5.
    void emptySettingsGroup()
    {
        ZrOptionFunction4 record;
        record.setDefaults(4);
        record.showVerticalAsymptotes = false;
        record.showHorizontalAsymptotes = true;
        const ZrPen pen = record.pen;
        record.readSettings("ZrG-Functions", 0);
        QCOMPARE(record.endCircleSize, 5);
        QCOMPARE(record.vectorArrowSize, 5);
        QCOMPARE(record.outOfRangeArrowSize, 5);
        QCOMPARE(record.pointDiscontinuitySize, 5);
        QCOMPARE(record.pointStyle, 3);
        QCOMPARE(record.pointSize, 5);
        QVERIFY(record.showVerticalAsymptotes && !record.showHorizontalAsymptotes);
        QCOMPARE(record.pen.pen, pen.pen);
        QCOMPARE(record.pen.widthText, pen.widthText);
    }

    void settingsRoundTrip()
    {
        ZrOptionFunction4 record;
        record.setDefaults(2);
        record.pointStyle = 7;
        record.showLowEnd = false;
        // 2 pixels at 96 dpi read back as 1.5 pt.
        QPen wide(QColor(1, 2, 3), 2.0);
        // Assigning a plain QPen converts its pixel width to points: 2 * 72 / 96 = 1.5.
        record.firstDerivPen = wide;
        record.writeSettings("ZrG-Functions", 2);
        {
            QSettings settings;
            QCOMPARE(settings.value("ZrG-Functions-2/PointStyle").toInt(), 7);
        }
        ZrOptionFunction4 back;
        back.readSettings("ZrG-Functions", 2);
        QCOMPARE(back.pointStyle, 7);
        QVERIFY(!back.showLowEnd);
        QCOMPARE(back.pen.pen.color(), QColor(255, 0, 255));
        QCOMPARE(back.firstDerivPen.widthPt, 1.5);
        QCOMPARE(back.firstDerivPen.pen.color(), QColor(1, 2, 3));
        // 10 comes from setDefaults. A missing key would have read as 5, so this shows that the
        // size was written.
        QCOMPARE(back.vectorArrowSize, 10);
    }

    // Pins the exact byte layout of a default record. The round trip alone would still pass if
    // read and write changed together, but records already stored would then no longer load.
    void defaultRecordBytes()
    {
        ZrOptionFunction4 record;
        QByteArray expected;
        {
            QDataStream s(&expected, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_8);
            ZrPen pen(QColor(0, 0, 255));
            pen.setWidthText("1.25pt");
            // Copied after the width is set, so the derivative pens differ from the curve pen only
            // in style.
            ZrPen dashed = pen, dotted = pen;
            dashed.pen.setStyle(Qt::DashLine);
            dotted.pen.setStyle(Qt::DotLine);
            // The tag ends in 3 although the class name ends in 4, and it has to stay so for
            // stored records. In version 9 each pen is followed by its width in points and its
            // width text.
            s << QString("ZrOptionFunction3") << quint8(9) << QString() << QString() << true
              << false << true << true << true << QBrush(QColor(0, 0, 255, 60)) << pen.pen << 1.25
              << QString("1.25pt") << qint32(5) << qint32(3) << qint32(3) << qint32(5) << dashed.pen
              << 1.25 << QString("1.25pt") << dotted.pen << 1.25 << QString("1.25pt") << true
              << false << false << false << QString("1") << false << qint32(10) << qint32(10)
              << QString("/ZrOptionFunction3/");
        }
        QCOMPARE(written(record).toHex(), expected.toHex());
        // QDataStream writes a string as a big-endian byte count and UTF-16 characters: the tag's
        // 17 characters take 34 bytes, hex 22, followed by "ZrO".
        QVERIFY(written(record).startsWith(QByteArray::fromHex("00000022005a0072004f")));
    }

    // Gives the fields values away from their defaults, so a field that is skipped or swapped with
    // another shows up in the comparison.
    void recordRoundTrip()
    {
        ZrOptionFunction4 record;
        record.setDefaults(6);
        record.text = "y=x^2";
        record.rightHandSide = "x^2";
        record.plotAsPoints = record.showGuideLines = record.showFirstDerivative = true;
        record.visible = false;
        record.pointStepText = "a/2";
        record.endCircleSize = 11;
        record.vectorArrowSize = 12;
        record.outOfRangeArrowSize = 13;
        record.pointDiscontinuitySize = 14;
        record.pointStyle = 6;
        record.pointSize = 9;
        record.shadeBrush = QBrush(QColor(1, 2, 3, 4), Qt::Dense4Pattern);
        // Beyond the limit of 25 pt: it comes back as 25, so the source is set to 25 as well
        // before the two are compared.
        record.secondDerivPen.setWidthPt(30.0);
        QByteArray bytes = written(record);
        ZrOptionFunction4 back;
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        back.read(stream);
        QCOMPARE(stream.status(), QDataStream::Ok);
        QVERIFY(stream.atEnd());
        QCOMPARE(back.secondDerivPen.widthPt, 25.0);
        record.secondDerivPen.setWidthPt(25.0);
        QCOMPARE(describe(back), describe(record));
    }

    // Version 8 stores bare pens with no width or text after them, so the point widths come from
    // the pixel widths: 2 gives 1.5 and 4 gives 3. The closing tag's text is not compared, as
    // "/anything/" is accepted.
    void version8PlainPens()
    {
        QByteArray bytes;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_8);
            s << QString("ZrOptionFunction3") << quint8(8) << QString("y=x") << QString("x")
              << false << true << false << true << false << QBrush(Qt::red)
              << QPen(QColor(10, 20, 30), 2.0) << qint32(7) << qint32(4) << qint32(2) << qint32(6)
              << QPen(Qt::green, 40.0) << QPen(Qt::blue, 4.0) << true << true << false << true
              << QString("2") << true << qint32(8) << qint32(9) << QString("/anything/");
        }
        ZrOptionFunction4 record;
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        record.read(stream);
        QCOMPARE(stream.status(), QDataStream::Ok);
        QCOMPARE(record.text, QString("y=x"));
        QCOMPARE(record.pen.pen.color(), QColor(10, 20, 30));
        QCOMPARE(record.pen.widthPt, 1.5);
        QCOMPARE(record.firstDerivPen.widthPt, 25.0); // 30 pt, kept within 25
        QCOMPARE(record.secondDerivPen.widthPt, 3.0);
        QCOMPARE(record.endCircleSize, 7);
        QCOMPARE(record.pointSize, 6);
        QCOMPARE(record.pointStepText, QString("2"));
        QVERIFY(record.showGuideLines && record.plotAsPoints && !record.showSecondDerivative);
        QCOMPARE(record.outOfRangeArrowSize, 9);
    }

    void damagedRecordsKeepTheRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("consumed");
        QByteArray wrongTag, version7;
        {
            QDataStream s(&wrongTag, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_8);
            // As long as the right tag, so the expected position shows that the tag was read whole
            // and the version byte after it was not.
            s << QString("ZrOptionFunction4") << quint8(9) << QString("y=x");
        }
        {
            QDataStream s(&version7, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_8);
            s << QString("ZrOptionFunction3") << quint8(7) << QString("y=x");
        }
        // A length of 4 bytes and 17 characters of 2 bytes make 38. The version 7 row stops at 39,
        // just after the version byte, and leaves the text unread.
        QTest::newRow("wrong tag") << wrongTag << qint64(4 + 2 * 17);
        QTest::newRow("version 7") << version7 << qint64(4 + 2 * 17 + 1);
    }
    void damagedRecordsKeepTheRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, consumed);
        ZrOptionFunction4 record;
        record.text = "kept";
        const QString before = describe(record);
        // A QBuffer is used instead of the bytes directly, because its position tells how far the
        // reader went.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(QDataStream::Qt_4_8);
        record.read(stream);
        QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
        QCOMPARE(buffer.pos(), consumed);
        QCOMPARE(describe(record), before);
    }

    void damagedCountsAreRefused_data()
    {
        // Offsets in a record with null texts: the shade brush starts at
        // byte 52 and a plain one takes 84 bytes (style, colour, transform),
        // so the curve pen starts at 136. A gradient's stops count is 28
        // bytes into its brush, a pen's dash count 103 bytes into the pen.
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("offset");
        // Byte 52 adds up as 38 for the tag, 1 for the version, 4 for each null text and 5 flags.
        // Within a pen, 103 is 2 for style, 1 for cosmetic, 8 for width, 84 for the brush and 8
        // for the miter limit.
        QTest::newRow("dash count") << 0 << 136 + 103;
        QTest::newRow("gradient stops") << 1 << 52 + 28;
        // Offset -1 means that nothing is patched: a gradient brush on the curve pen is refused
        // even with its counts intact.
        QTest::newRow("gradient pen") << 2 << -1;
    }
    void damagedCountsAreRefused()
    {
        QFETCH(int, what);
        QFETCH(int, offset);
        ZrOptionFunction4 source;
        if (what == 1)
            source.shadeBrush = QBrush(QLinearGradient(0, 0, 1, 1));
        if (what == 2)
            source.pen.pen.setBrush(QBrush(QLinearGradient(0, 0, 1, 1)));
        QByteArray bytes = written(source);
        if (offset >= 0) {
            // Confirms that the offset still lands on the count before it is overwritten. A
            // gradient without stops of its own reports 2, and a solid pen has 0 dashes.
            QCOMPARE(
                bytes.mid(offset, 4), QByteArray::fromHex(what == 1 ? "00000002" : "00000000"));
            // Claims 1,073,741,824 elements, far more than the bytes that follow, so the reader
            // has to refuse the count itself.
            bytes.replace(offset, 4, QByteArray::fromHex("40000000"));
        }
        ZrOptionFunction4 record;
        record.text = "kept";
        const QString before = describe(record);
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        record.read(stream);
        QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
        QCOMPARE(describe(record), before);
    }

    // Every proper prefix must fail, even one that lacks only the last byte of the closing tag.
    // One record is reused for all lengths, so a change left by any failed read would show.
    void truncationAtEveryByte()
    {
        ZrOptionFunction4 source;
        source.setDefaults(5);
        source.text = "y=2x";
        const QByteArray bytes = written(source);
        ZrOptionFunction4 record;
        record.text = "kept";
        const QString before = describe(record);
        for (int length = 0; length < bytes.size(); ++length) {
            QDataStream stream(bytes.left(length));
            stream.setVersion(QDataStream::Qt_4_8);
            record.read(stream);
            QVERIFY2(stream.status() != QDataStream::Ok, qPrintable(QString::number(length)));
            QCOMPARE(describe(record), before);
        }
    }

    // Each row lists the labels that version must produce. Later versions add fields after the
    // older ones: point style and size from 4, visibility, derivatives, points and step from 5,
    // guide lines from 6 and arrow sizes from 7.
    void legacyV4_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected"); // changed fields
        QTest::newRow("1") << 1 << "text ends5 pd2";
        QTest::newRow("3") << 3 << "text ends5 pd2";
        QTest::newRow("4") << 4 << "text ends5 pd2 style6 size5";
        QTest::newRow("5") << 5 << "text ends5 pd2 style6 size5 points step";
        QTest::newRow("6") << 6 << "text ends5 pd2 style6 size5 points step guides";
        QTest::newRow("7") << 7 << "text ends5 pd2 style6 size5 points step guides arrows";
    }
    void legacyV4()
    {
        QFETCH(int, version);
        QFETCH(QString, expected);
        LegacyBytes b;
        b.string("ZrOptionFunction3").int16(qint16(version));
        b.string("y=x").string("x").flag(false).flag(true).flag(false).flag(true).flag(false);
        // The expected sizes match division by 20 with the fraction dropped: 100 gives 5, and -45
        // gives -2. The negative result is kept and not raised to 0.
        b.brush(1, QColor(9, 8, 7, 60)).zeros(16).int32(100).int32(-45);
        if (version >= 4)
            b.int32(6).int32(27).zeros(32);
        if (version >= 5)
            b.flag(false).flag(true).flag(true).flag(true).string("0.5");
        if (version >= 6)
            b.flag(true);
        // By the same rule 219 gives 10 and -21 gives -1.
        if (version >= 7)
            b.int32(219).int32(-21);
        b.string("/ZrOptionFunction3/");

        ZrFunction5 function;
        ZrOptionFunction4 &r = function.options;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(openStream(buffer, b.bytes));
        QVERIFY(function.readLegacyOptions(*stream));
        QVERIFY(stream->atEnd());
        // Gathers one label per group of fields that holds its archived values. The joined text
        // must equal the row's exactly, so a group that is missing, or present in a version too
        // old for it, fails.
        QStringList changed;
        if (r.text == "y=x" && r.rightHandSide == "x" && !r.showVerticalAsymptotes
            && r.showHorizontalAsymptotes && !r.showArrows && r.showLowEnd && !r.showHighEnd
            && r.shadeBrush.color() == QColor(9, 8, 7, 60))
            changed << "text";
        if (r.endCircleSize == 5)
            changed << "ends5";
        if (r.pointDiscontinuitySize == -2)
            changed << "pd2";
        if (r.pointStyle == 6)
            changed << "style6";
        // A fresh record already holds 5, so the version test keeps this label out of the rows
        // that store no point size.
        if (r.pointSize == 5 && version >= 4)
            changed << "size5";
        if (!r.visible && r.showFirstDerivative && r.plotAsPoints)
            changed << "points";
        if (r.pointStepText == "0.5")
            changed << "step";
        if (r.showGuideLines)
            changed << "guides";
        if (r.vectorArrowSize == 10 && r.outOfRangeArrowSize == -1)
            changed << "arrows";
        QCOMPARE(changed.join(' '), expected);
    }

    void legacyV4WrongTags()
    {
        LegacyBytes wrong;
        wrong.string("ZrOptionFunction4").int16(1);
        ZrOptionFunction4 record;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(openStream(buffer, wrong.bytes));
        QVERIFY(!record.readLegacyV4(*stream));
        // One length byte and 17 characters: reading stops before the version.
        QCOMPARE(buffer.pos(), qint64(18));

        LegacyBytes badEnd;
        // The closing tag lacks its 3. It is consumed in full before the record is refused, which
        // leaves the stream at its end.
        badEnd.string("ZrOptionFunction3").int16(0).string("/ZrOptionFunction/");
        QBuffer buffer2;
        std::unique_ptr<QDataStream> stream2(openStream(buffer2, badEnd.bytes));
        QVERIFY(!record.readLegacyV4(*stream2));
        QVERIFY(stream2->atEnd());
    }

    void legacyV3_data()
    {
        QTest::addColumn<bool>("lastInt");
        QTest::newRow("whole") << true;
        QTest::newRow("last integer missing") << false;
    }
    // In this layout the flags follow the version directly, without the two texts legacyV4 has.
    // Tag and version 3 can be the same in both, so the caller has to choose the right reader.
    void legacyV3()
    {
        QFETCH(bool, lastInt);
        LegacyBytes b;
        b.string("ZrOptionFunction3").int16(3);
        b.flag(true).flag(true).flag(false).flag(false).flag(true);
        b.zeros(4).int32(1).int32(2).zeros(20).int32(140).int32(60);
        // Without this integer the closing tag comes four bytes earlier, and the reader must still
        // end exactly after it with an Ok status.
        if (lastInt)
            b.int32(99);
        b.string("/ZrOptionFunction3/");
        ZrOptionFunction4 record;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(openStream(buffer, b.bytes));
        QVERIFY(record.readLegacyV3(*stream));
        QCOMPARE(stream->status(), QDataStream::Ok);
        QVERIFY(stream->atEnd());
        QVERIFY(record.showHorizontalAsymptotes && !record.showArrows && !record.showLowEnd);
        // 140 / 20 = 7, and 60 / 20 = 3 for the discontinuity size.
        QCOMPARE(record.endCircleSize, 7);
        QCOMPARE(record.pointDiscontinuitySize, 3);
    }

    void legacyData3_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("read");
        QTest::newRow("2") << 2 << false;
        QTest::newRow("3") << 3 << true;
    }
    void legacyData3()
    {
        QFETCH(int, version);
        QFETCH(bool, read);
        LegacyBytes b;
        b.int16(qint16(version)).string("y=x^2").string("dropped");
        // An embedded options record in the legacyV3 layout with all five flags off. The
        // derivative flags checked later can therefore only come from the bytes after it.
        b.string("ZrOptionFunction3").int16(3).zeros(5).zeros(4).int32(0).int32(0).zeros(20);
        b.int32(100).int32(60).int32(0).string("/ZrOptionFunction3/");
        b.flag(true).flag(true).flag(true).int32(5).flag(true);
        ZrFunction5 function;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(openStream(buffer, b.bytes));
        QCOMPARE(function.readLegacyData3(*stream), read);
        if (read) {
            QVERIFY(stream->atEnd());
            QCOMPARE(function.options.text, QString("y=x^2"));
            QVERIFY(function.options.showFirstDerivative);
            QVERIFY(function.options.showSecondDerivative);
            QCOMPARE(function.options.endCircleSize, 5);
        } else {
            // Version 2 is refused right after its two bytes, before the text can reach the
            // options.
            QCOMPARE(buffer.pos(), qint64(2));
            QVERIFY(function.options.text.isEmpty());
        }
    }

    void functionStreamsItsOptions()
    {
        ZrFunction5 source;
        source.options.text = "r=2q";
        source.options.setDefaults(3);
        QByteArray bytes;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_8);
            source.writeOptions(s);
        }
        // The function adds nothing around its options, so these bytes can be read by either
        // class.
        QCOMPARE(bytes, written(source.options));
        ZrFunction5 target;
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_4_8);
        target.readOptions(s);
        QCOMPARE(describe(target.options), describe(source.options));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc source included after the class,
// which is why an include ends the file.
ZR_TEST_MAIN(TestZrOptionFunction4)
#include "tst_zroptionfunction4.moc"
