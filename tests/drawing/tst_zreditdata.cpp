/*
 * Pins down how a style record takes its defaults, copies itself and goes through a binary stream,
 * and does the same for the stream forms of the smaller edge record. Expected bytes are either
 * written out by hand or built with Qt's own operators, then read back with a stated format
 * version while counting the bytes consumed. Reads of damaged input must fail and leave the record
 * as it was. New records copy the global current style, so that style is reset before each test.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditData.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// The record that the start-up current style gives, as written.
QByteArray defaultRecordHex()
{
    // The constructor copies the current style, so the reset has to come before the record is
    // made.
    ZrDrawingTestState::reset();
    const ZrEditData record;
    return writtenHex([&](QDataStream &s) { record.write(s); });
}

// An older-generation record; brush colour (10, 20, 30, 40).
QByteArray legacyRecord(int version, qint32 penCode, qint32 brushCode)
{
    // The explicit length 4 is needed because the literal holds a zero byte, where a plain C
    // string would end.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    // Version 4 stores the brush colour as blue, green, red, alpha: 0x1e, 0x14, 0x0a, 0x28 are 30,
    // 20, 10, 40. The other form starts with red and has 0 in the fourth byte.
    bytes += version == 4 ? QByteArray("\x1e\x14\x0a\x28", 4) : QByteArray("\x0a\x14\x1e\x00", 4);
    // After the two colours come the pen and brush codes as little-endian 32-bit numbers, the
    // width text and one byte for the locked flag.
    return bytes + le32(penCode) + le32(brushCode) + legacyString("2pt") + char(1);
}
} // namespace

/// The base style record and the per-edge record: defaults, assignment and
/// the stream forms of all three generations.
class TestZrEditData : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void takesTheCurrentStyle()
    {
        gCurrentLineColor = QColor(1, 2, 3);
        gCurrentLineStyle = int(Qt::DashLine);
        gCurrentLineThickness = QStringLiteral("3pt");
        gCurrentFillStyle = int(Qt::CrossPattern);
        gCurrentFillColor = QColor(4, 5, 6, 7);
        // The record takes the globals at construction; later changes to them reach it only
        // through resetToDefaults().
        ZrEditData record;
        QCOMPARE(record.pen.pen.color(), QColor(1, 2, 3));
        QCOMPARE(record.pen.pen.style(), Qt::DashLine);
        QCOMPARE(record.widthText, QStringLiteral("3pt"));
        QCOMPARE(record.brush.style(), Qt::CrossPattern);
        QCOMPARE(record.brush.color(), QColor(4, 5, 6, 7));
        QVERIFY(!record.locked);
        record.locked = true;
        gCurrentLineColor = QColor(9, 9, 9);
        // A reset fetches the current style again but leaves the locked flag alone, so a locked
        // record stays locked.
        record.resetToDefaults();
        QVERIFY(record.locked);
        QCOMPARE(record.pen.pen.color(), QColor(9, 9, 9));
    }

    void writesTheBaseRecord()
    {
        // Magic 1234, layout 1, the pen (QPen, width in points, width
        // text), the brush, the width text and the locked flag. Pen and
        // brush bytes are Qt's own stream forms.
        const ZrEditData record;
        const QByteArray pen = writtenHex([&](QDataStream &s) { s << record.pen.pen; });
        const QByteArray brush
            = writtenHex([&](QDataStream &s) { s << QBrush(QColor("gray"), Qt::NoBrush); });
        // A QString in stream form: the length of 6 bytes, then the UTF-16 characters 1, p and t.
        const QByteArray text = "00000006003100700074";
        // The hex 04d2 is 1234, and 3ff0000000000000 is the big-endian double 1.0. The width text
        // appears twice because the pen and the record both keep one.
        QCOMPARE(defaultRecordHex(),
            "04d2"
            "0001"
                + pen + "3ff0000000000000" + text + brush + text + "00");
    }

    void readsWhatItWrites()
    {
        ZrEditData record;
        record.pen.pen.setColor(QColor(10, 20, 30));
        record.pen.pen.setStyle(Qt::DotLine);
        // Setting the text also sets the width in points, which is why widthPt is expected to be
        // 2.0 after reading.
        record.pen.setWidthText(QStringLiteral("2pt"));
        record.brush = QBrush(QColor(1, 2, 3, 4), Qt::Dense3Pattern);
        record.widthText = QStringLiteral("2pt");
        record.locked = true;
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditData read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // The whole record must be consumed, or whatever follows it in a stream would be read from
        // the wrong place.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.pen.pen.color(), QColor(10, 20, 30));
        QCOMPARE(read.pen.pen.style(), Qt::DotLine);
        QCOMPARE(read.pen.widthPt, 2.0);
        QCOMPARE(read.brush, record.brush);
        QCOMPARE(read.widthText, QStringLiteral("2pt"));
        QVERIFY(read.locked);
    }

    void readsTheLayoutWithoutMagic()
    {
        // An older writer put a plain QPen first; its width of 1.5 pixels
        // becomes 1.125 points, rounded up to 1.25.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Qt's pen and brush forms depend on the stream version, so it is set before anything is
        // written.
        out.setVersion(QDataStream::Qt_4_8);
        // The first 16 bits of this pen hold style, cap and join, here 0x0052, which differs from
        // the magic 0x04d2.
        out << QPen(QBrush(QColor(5, 6, 7)), 1.5, Qt::DashLine) << QBrush(Qt::red)
            << QStringLiteral("4pt") << true;
        ZrEditData read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.pen.pen.color(), QColor(5, 6, 7));
        QCOMPARE(read.pen.pen.style(), Qt::DashLine);
        // The numbers imply 0.75 points per pixel: 1.5 * 0.75 = 1.125.
        QCOMPARE(read.pen.widthPt, 1.25);
        QCOMPARE(read.brush.color(), QColor(Qt::red));
        QCOMPARE(read.widthText, QStringLiteral("4pt"));
        QVERIFY(read.locked);
    }

    // An unknown layout number counts as success, unlike a damaged record: the four bytes of magic
    // and layout are consumed and the fields keep their values.
    void unknownLayoutKeepsTheRecord()
    {
        ZrEditData read;
        read.widthText = QStringLiteral("kept");
        const ZrReadResult result = readBytes(
            QByteArray::fromHex("04d20002"), 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(4));
        QCOMPARE(read.widthText, QStringLiteral("kept"));
    }

    void damagedRecordsChangeNothing()
    {
        const QByteArray bytes = QByteArray::fromHex(defaultRecordHex());
        // Tries each proper prefix of a valid record, from no bytes at all to one byte short. The
        // full length is left out because it would succeed.
        for (int length = 0; length < bytes.size(); ++length) {
            ZrEditData read;
            // The marker differs from the text in the bytes, so a field assigned before the
            // failure was noticed would show up.
            read.widthText = QStringLiteral("kept");
            const ZrReadResult result
                = readBytes(bytes.left(length), 5, [&](QDataStream &s) { return read.readV5(s); });
            QVERIFY2(!result.ok, qPrintable(QString::number(length)));
            QVERIFY(result.status != QDataStream::Ok);
            QCOMPARE(read.widthText, QStringLiteral("kept"));
        }
    }

    void qtPenAndBrushFormsAreCheckedAhead_data()
    {
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<QBrush>("brush");
        // The three gradient types have different geometry in the stream, so each one gets its own
        // row, as pen brush and as fill brush.
        QLinearGradient linear(0, 0, 10, 10);
        linear.setColorAt(0.5, Qt::red);
        QRadialGradient radial(1, 2, 3);
        radial.setStops({{0.0, Qt::red}, {1.0, Qt::blue}});
        QConicalGradient conical(1, 2, 30);
        conical.setColorAt(0, Qt::green);
        QPen dashed(Qt::blue);
        // Setting a pattern turns the pen style into Qt::CustomDashLine, and the dash lengths
        // follow in the stream.
        dashed.setDashPattern({1, 2, 3, 4});
        QTest::newRow("solid") << QPen(Qt::red) << QBrush(Qt::red);
        QTest::newRow("dashes") << dashed << QBrush(Qt::Dense4Pattern);
        QTest::newRow("linear") << QPen(QBrush(linear), 2) << QBrush(linear);
        QTest::newRow("radial") << QPen(QBrush(radial), 2) << QBrush(radial);
        QTest::newRow("conical") << QPen(QBrush(conical), 2) << QBrush(conical);
    }

    void qtPenAndBrushFormsAreCheckedAhead()
    {
        // The look ahead accepts every form Qt writes.
        QFETCH(QPen, pen);
        QFETCH(QBrush, brush);
        ZrEditData record;
        record.pen.pen = pen;
        record.brush = brush;
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditData read;
        // Calls readV5() directly, so a form that the check ahead wrongly refuses shows up here as
        // a failed read.
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QCOMPARE(read.pen.pen, pen);
        QCOMPARE(read.brush, brush);
    }

    // Overwrites the dash count of a valid record with a huge number. The read must end as corrupt
    // data and leave the record untouched.
    void hugeDashCountIsDamage()
    {
        ZrEditData record;
        QPen dashed;
        dashed.setDashPattern({5, 5});
        record.pen.pen = dashed;
        QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        // Magic, layout, pen head, solid brush, miter limit, then the count.
        const int countAt = 4 + 11 + 1 + 11 + 72 + 8;
        // Checks the offset first: if Qt's layout were different, the patch would hit another
        // field and the test would prove something else.
        QCOMPARE(bytes.mid(countAt, 4), QByteArray::fromHex("00000002"));
        // Claims 2147483647 dashes, about 16 GiB of doubles, where only two follow.
        bytes.replace(countAt, 4, QByteArray::fromHex("7fffffff"));
        ZrEditData read;
        read.widthText = QStringLiteral("kept");
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(!result.ok);
        // The status must be the one for corrupt data, not the one for reading past the end.
        QCOMPARE(result.status, QDataStream::ReadCorruptData);
        QCOMPARE(read.widthText, QStringLiteral("kept"));
    }

    void readsLegacyRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("penCode");
        QTest::addColumn<int>("brushCode");
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<int>("brushStyle");
        QTest::addColumn<QColor>("brushColour");
        const QColor argb(10, 20, 30, 40);
        const QColor colorRef(10, 20, 30);
        // Pen and brush codes are tried in pairs, one of each per row. Pen codes 5, 7 and -1 fall
        // back to a solid line and brush code 8 to a solid pattern, so codes without a style of
        // their own are still accepted.
        const struct
        {
            int pen;
            Qt::PenStyle penStyle;
            int brush;
            Qt::BrushStyle brushStyle;
        } codes[] = {{0, Qt::SolidLine, 0, Qt::NoBrush}, {1, Qt::DotLine, 1, Qt::SolidPattern},
            {2, Qt::DashLine, 2, Qt::FDiagPattern}, {3, Qt::DashDotLine, 3, Qt::BDiagPattern},
            {4, Qt::DashDotDotLine, 4, Qt::HorPattern}, {5, Qt::SolidLine, 5, Qt::VerPattern},
            {7, Qt::SolidLine, 6, Qt::CrossPattern}, {12, Qt::NoPen, 7, Qt::DiagCrossPattern},
            {-1, Qt::SolidLine, 8, Qt::SolidPattern}};
        // Nine code pairs in two versions give 18 rows. Only version 4 carries alpha, here 40; the
        // version 3 colour is expected to be opaque although its fourth byte is 0.
        for (int version : {4, 3}) {
            for (const auto &c : codes) {
                QTest::addRow("v%d pen %d brush %d", version, c.pen, c.brush)
                    << version << c.pen << c.brush << int(c.penStyle) << int(c.brushStyle)
                    << (version == 4 ? argb : colorRef);
            }
        }
    }

    void readsLegacyRecords()
    {
        QFETCH(int, version);
        QFETCH(int, penCode);
        QFETCH(int, brushCode);
        QFETCH(int, penStyle);
        QFETCH(int, brushStyle);
        QFETCH(QColor, brushColour);
        const QByteArray bytes = legacyRecord(version, penCode, brushCode);
        ZrEditData read;
        // Uses read(), the same entry point as for version 5 records; the version handed to
        // readBytes() selects the old form.
        const ZrReadResult result
            = readBytes(bytes, version, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(int(read.pen.pen.style()), penStyle);
        QCOMPARE(read.pen.pen.color(), QColor(1, 2, 3));
        QCOMPARE(int(read.brush.style()), brushStyle);
        QCOMPARE(read.brush.color(), brushColour);
        QCOMPARE(read.widthText, QStringLiteral("2pt"));
        QVERIFY(read.locked);
    }

    void assignCopiesTheBaseFields()
    {
        ZrEditData from;
        from.pen.setWidthPt(3.0);
        from.pen.pen.setColor(Qt::green);
        from.brush = QBrush(Qt::blue);
        from.widthText = QStringLiteral("3pt");
        from.locked = true;
        ZrEditData to;
        // The resolution belongs to the target: assign() copies the width in points and its text
        // but must leave this 300 in place.
        to.pen.dpi = 300;
        to.assign(from);
        QCOMPARE(to.pen.pen.color(), QColor(Qt::green));
        QCOMPARE(to.pen.widthPt, 3.0);
        QCOMPARE(to.pen.widthText, from.pen.widthText);
        QCOMPARE(to.pen.dpi, 300.0);
        QCOMPARE(to.brush, from.brush);
        QCOMPARE(to.widthText, QStringLiteral("3pt"));
        QVERIFY(to.locked);
    }

    void edgeRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("midSize");
        // Version 5 numbers are big-endian, and the size 7 is taken as it stands.
        QTest::newRow("v5") << 5 << QByteArray::fromHex("000000030000000701") << 7;
        // The older forms are little-endian and their size is halved as an integer: 7 / 2 gives 3.
        QTest::newRow("v4 halves") << 4 << le32(3) + le32(7) + char(1) << 3;
        // Halving -7 must give -3, as C++ division does; rounding down, or an arithmetic shift,
        // would give -4.
        QTest::newRow("v3 truncates to zero") << 3 << le32(3) + le32(-7) + char(1) << -3;
    }

    void edgeRecords()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(int, midSize);
        ZrEdgeData edge;
        // The readers are tried from newest to oldest. One that does not match the version has to
        // return false and leave the stream where it was, or the next one would start in the wrong
        // place and the count of 9 bytes (4 + 4 + 1) would be off.
        const ZrReadResult result = readBytes(bytes, version,
            [&](QDataStream &s) { return edge.readV5(s) || edge.readV4(s) || edge.readV3(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(9));
        QCOMPARE(edge.midArrow, 3);
        QCOMPARE(edge.midSize, midSize);
        QVERIFY(edge.reverseDirection);
        // Only version 5 bytes can be compared with the output of write(): the older sizes were
        // halved on reading, and 7 cannot be regained from 3.
        if (version == 5)
            QCOMPARE(
                QByteArray::fromHex(writtenHex([&](QDataStream &s) { edge.write(s); })), bytes);
    }
};

ZR_TEST_MAIN(TestZrEditData)
#include "tst_zreditdata.moc"
