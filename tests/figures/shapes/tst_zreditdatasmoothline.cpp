/*
 * Checks the curve style record by writing it, reading it back and feeding it hand-built blocks of
 * formats 3 and 4. An old block does not say which of two layouts follows its version, so the
 * caller sets the record's smoothing flag first: smoothed curves have real fields, freehand ones
 * just bytes to skip. Damaged skip counts must end in a stream error. The last test covers loading
 * from a named settings group and copying.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataSmoothLine.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
// The qualified call writes just the inherited part of a curve record, so base values set by the
// curve's own constructor are included in the expected prefix.
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataSmoothLine plain;
        plain.ZrEditData::write(s);
    });
}

// The older generations' base record ("1pt", unlocked, a solid brush),
// then the family's version.
QByteArray legacyBlock(qint16 version)
{
    // The second le32 is the brush style, 1 for Qt::SolidPattern. The old blocks need a visible
    // brush so that a test can tell whether reading keeps it or drops it.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(1) + legacyString("1pt") + char(0)
        + le16(version);
    return bytes;
}

// A smoothed curve's fields: arrows 11, 12, 13, sizes, mid position 0.25,
// spacing 700, the closed byte, line type 2, spacing 250.
QByteArray smoothedFields(char closed)
{
    // Three arrows of four bytes come first, then three sizes of one byte, in the order start,
    // stop, mid. The three arrows and the three sizes each differ, so a mix-up would show.
    return le32(11) + le32(12) + le32(13) + QByteArray("\x08\x09\x0a", 3) + leDouble(0.25)
        + le32(700) + QByteArray(1, closed) + le32(2) + le32(250);
}
} // namespace

/// The curves' style record: its stream block, the older generations by
/// layout, the damaged skip count and the settings.
class TestZrEditDataSmoothLine : public QObject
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
        ZrEditDataSmoothLine record;
        record.startArrow = 1;
        record.stopArrow = 2;
        record.midArrow = 3;
        record.startSize = 4;
        record.stopSize = 5;
        record.midSize = 6;
        record.midPos = 0.25;
        record.minSpacing = 700;
        record.closed = true;
        record.lineType = ZrEditDataSmoothLine::TripleLine;
        record.lineSpacing = 30;
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // The curve record has no group flags: its fields follow the version in a fixed order,
        // including those at zero. 700 is 2bc, TripleLine is 2 and 30 is 1e.
        QCOMPARE(written,
            baseHex() + "0003" + "00000001" + "00000002" + "00000003" + "040506"
                + "3fd0000000000000" + "000002bc" + "01" + "00000002" + "0000001e");
        ZrEditDataSmoothLine read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // written is hex text, so the block is half as long in bytes.
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        QCOMPARE(read.midArrow, 3);
        QCOMPARE(int(read.midSize), 6);
        QCOMPARE(read.minSpacing, 700);
        QVERIFY(read.closed);
        QCOMPARE(read.lineType, 2);
        QCOMPARE(read.lineSpacing, 30);
        // Version 2 ends the block.
        ZrEditDataSmoothLine older;
        const QByteArray v2 = QByteArray::fromHex(baseHex() + "0002");
        QVERIFY(readBytes(v2, 5, [&](QDataStream &s) { return older.readV5(s); }).ok);
        // Nothing follows the version here, so the spacing keeps its starting value of 1000.
        QCOMPARE(older.minSpacing, 1000);
    }

    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("smoothing");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stopArrow");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<bool>("fill");
        for (const int format : {4, 3}) {
            const QByteArray tag = format == 4 ? "format 4, " : "format 3, ";
            // In version 2 a four-byte count says how many bytes to skip, 5 here. Version 1 has no
            // count and a fixed 255 bytes.
            QTest::newRow(tag + "freehand v2 skips its count")
                << format << false << legacyBlock(2) + le32(5) + QByteArray(5, 'z') << 0 << 10
                << true;
            QTest::newRow(tag + "freehand v1 skips 255")
                << format << false << legacyBlock(1) + QByteArray(255, 'z') << 0 << 10 << true;
            QTest::newRow(tag + "smoothed v2")
                << format << true << legacyBlock(2) + smoothedFields(1) << 12 << 10 << true;
            // The same fields under version 1: the stored stop arrow 12 comes out as 12 - 10 = 2,
            // while version 2 keeps 12.
            QTest::newRow(tag + "smoothed v1 arrows from 10")
                << format << true << legacyBlock(1) + smoothedFields(1) << 2 << 10 << true;
            // An open smoothed curve loses its fill in format 4 but keeps it in format 3. This is
            // the one row whose result depends on the format.
            QTest::newRow(tag + "smoothed open")
                << format << true << legacyBlock(2) + smoothedFields(0) << 12 << 10
                << (format == 3);
        }
    }

    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        QFETCH(bool, smoothing);
        QFETCH(QByteArray, bytes);
        QFETCH(int, stopArrow);
        QFETCH(int, lineSpacing);
        QFETCH(bool, fill);
        ZrEditDataSmoothLine read;
        // Has to be set before the read, since it selects the layout expected after the version.
        read.smoothing = smoothing;
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.stopArrow, stopArrow);
        QCOMPARE(read.brush.style() != Qt::NoBrush, fill);
        if (smoothing) {
            // The sizes are taken as stored, unlike the old blocks of straight lines, where they
            // are halved.
            QCOMPARE(int(read.stopSize), 9);
            QCOMPARE(read.midPos, 0.25);
            QCOMPARE(read.minSpacing, 700);
            QCOMPARE(read.lineType, 2);
            // The stored spacing of 250 is not taken as it is; the record ends up with 10.
            QCOMPARE(read.lineSpacing, lineSpacing);
        } else {
            QCOMPARE(read.minSpacing, 1000);
        }
    }

    void damagedSkipCountsStopTheRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A count of -4 must be refused before it is used as a length.
        QTest::newRow("negative") << legacyBlock(2) + le32(-4) + QByteArray(8, 'z');
        // One more than the 8 bytes that are left.
        QTest::newRow("past the end") << legacyBlock(2) + le32(9) + QByteArray(8, 'z');
        QTest::newRow("first version cut short") << legacyBlock(1) + QByteArray(100, 'z');
    }

    void damagedSkipCountsStopTheRead()
    {
        QFETCH(QByteArray, bytes);
        ZrEditDataSmoothLine read;
        const ZrReadResult result
            = readBytes(bytes, 4, [&](QDataStream &s) { return read.readV4(s); });
        QVERIFY(!result.ok);
        // Running out of bytes while skipping must be reported as corrupt data too, not as
        // ReadPastEnd.
        QCOMPARE(result.status, QDataStream::ReadCorruptData);
    }

    void readsItsDefaultsAndCopies()
    {
        QSettings settings;
        const QStringList keys = {"Mid_Size", "Start_Size", "Stop_Size", "Mid_Pos", "Mid", "Start",
            "Stop", "VLen", "Closed", "LineType", "Width"};
        // The values pair up with the keys above by position, so both lists must keep the same
        // order and length.
        const QVariantList values = {6, 4, 5, 0.75, 3, 1, 2, 400, true, 1, 20};
        for (int i = 0; i < keys.size(); ++i)
            settings.setValue("Bezier/" + keys[i], values[i]);
        ZrEditDataSmoothLine record;
        // Nothing is stored under this group, so the record keeps its starting values although the
        // Bezier group is filled. The argument alone picks the group.
        record.loadDefaults("Smoothline");
        QCOMPARE(record.minSpacing, 1000);
        QVERIFY(!record.closed);
        record.loadDefaults("Bezier");
        QCOMPARE(int(record.midSize), 6);
        QCOMPARE(record.midPos, 0.75);
        QCOMPARE(record.startArrow, 1);
        QCOMPARE(record.minSpacing, 400);
        QVERIFY(record.closed);
        QCOMPARE(record.lineType, 1);
        QCOMPARE(record.lineSpacing, 20);

        record.smoothing = true;
        record.locked = true;
        ZrEditDataSmoothLine copy;
        copy.assignFrom(record);
        QVERIFY(copy.smoothing);
        // Unlike the straight line's record, this one copies the lock as well.
        QVERIFY(copy.locked);
        QCOMPARE(copy.lineSpacing, 20);
        QCOMPARE(copy.stopArrow, 2);
    }
};

ZR_TEST_MAIN(TestZrEditDataSmoothLine)
#include "tst_zreditdatasmoothline.moc"
