/*
 * Checks one style record along each way its fields can be filled: construction, the "GridDot"
 * settings group, assignFrom and binary blocks of several layouts. The block tests build bytes
 * from helpers that mirror the stream order, run a reader over them, then compare both the fields
 * and the number of bytes consumed. fillRecord and filledFieldsHex describe the same values and
 * have to be changed together. Settings outlive a single record, so init clears them before each
 * test, and a test that wants a stored value writes it before calling loadDefaults.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataGridDot.h"
#include "ZrLegacyArchive.h"
#include "ZrLegacyBytes.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
// Stores one value under the "GridDot/" prefix, so the key has to match the spelling loadDefaults
// looks up.
void setGridDot(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(QStringLiteral("GridDot/") + key, value);
    // Writes the pending change out at once instead of leaving it to the destructor or the event
    // loop.
    settings.sync();
}

// A failing QCOMPARE returns from this helper only. The failure is recorded, but the calling test
// carries on with its next statement.
void comparePen(const ZrPen &pen, const QColor &colour, double widthPt, Qt::PenStyle penStyle)
{
    QCOMPARE(pen.pen.color(), colour);
    QCOMPARE(pen.widthPt, widthPt);
    QCOMPARE(pen.pen.style(), penStyle);
}

// Gives the record values that differ from its defaults, except yLog, which stays false. No base
// field such as widthText or brush is touched, because baseHex serialises a plain record and the
// expected bytes would no longer match.
void fillRecord(ZrEditDataGridDot &record)
{
    record.style = ZrEditDataGridDot::Dots;
    record.coord = ZrEditDataGridDot::Polar;
    record.xLog = true;
    record.majorSize = QStringLiteral("5mm");
    record.minorSize = QStringLiteral("1cm");
    record.majorAngle = 30;
    record.minorAngle = 7.5;
    record.pointType = 4;
    record.pointSize = 9;
    record.xGridMajorPen.pen.setColor(Qt::red);
    record.yGridMinorPen.setWidthPt(2.0);
}

// Uses the ZrPen stream operator, the form that follows the fields in a version 4 block.
QByteArray penHex(const ZrPen &pen)
{
    return writtenHex([&](QDataStream &s) { s << pen; });
}

// The argument type picks QPen's own stream operator here, which gives the pen form of a version 3
// block.
QByteArray plainPenHex(const QPen &pen)
{
    return writtenHex([&](QDataStream &s) { s << pen; });
}

// The qualified call writes the base part alone, without the grid's version and fields. A default
// record supplies the values, so the result fits only records whose base fields are unchanged.
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) { ZrEditDataGridDot().ZrEditData::write(s); });
}

// The fields of fillRecord before the pens, from `style` on.
const QByteArray filledFieldsHex = QByteArray("00000000") + "00000002" + "01" + "00" + "00000006"
    + "0035006d006d" + "00000006" + "00310063006d" + "403e000000000000" + "401e000000000000"
    + "00000004" + "00000009";

// The older generations' base record ("1pt", unlocked).
QByteArray legacyBase(qint16 version)
{
    // The explicit length keeps the trailing zero byte, which a plain string constructor would
    // take as the terminator.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt") + char(0)
        + le16(version);
    // The version comes last because it belongs to the derived record and directly follows the
    // base. The tests pass 2 for sizes stored as text and 1 for sizes stored as numbers.
    return bytes;
}

// Adds nothing to its base. The tests chain its field calls in stream order and take the result
// from `bytes`.
struct GridLegacy : ZrLegacyBytesOf<GridLegacy>
{
};

// Holds the same values as fillRecord up to the pens, with the two sizes left to the caller. The
// pens follow as x major, x minor, y major, y minor: the first is 1.5 wide and dashed, the last
// 0.25 wide with a green of 200, so a reader that mixes up the order is noticed.
QByteArray legacyTextFields(const QString &major, const QString &minor)
{
    GridLegacy b;
    b.i32(0).i32(2).flag(true).flag(false).text(major).text(minor).real(30).real(7.5);
    b.i32(4).i32(9).pen(1.5, true).pen(0.5).pen(2).pen(0.25, false, 200);
    return b.bytes;
}
} // namespace

/// The grid paper's style record: defaults, the "GridDot" settings and the
/// own-class assignment.
class TestZrEditDataGridDot : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so values stored by one run
    // cannot reach the next.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // Runs once, after the last test.
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void startsWithTheBuiltInDefaults()
    {
        ZrEditDataGridDot record;
        record.loadDefaults(); // no settings: the same values
        QCOMPARE(record.style, qint32(ZrEditDataGridDot::Grid));
        QCOMPARE(record.coord, qint32(ZrEditDataGridDot::Cartesian));
        QVERIFY(!record.xLog);
        QVERIFY(!record.yLog);
        QCOMPARE(record.majorSize, QStringLiteral("20mm"));
        QCOMPARE(record.minorSize, QStringLiteral("2mm"));
        QCOMPARE(record.majorAngle, 45.0);
        QCOMPARE(record.minorAngle, 10.0);
        QCOMPARE(record.pointType, 2);
        QCOMPARE(record.pointSize, 3);
        QCOMPARE(record.widthText, QStringLiteral("1pt"));
        for (const ZrPen *pen : {&record.xGridMajorPen, &record.yGridMajorPen})
            comparePen(*pen, QColor(100, 100, 255), 0.75, Qt::SolidLine);
        for (const ZrPen *pen : {&record.xGridMinorPen, &record.yGridMinorPen})
            comparePen(*pen, QColor(200, 200, 255), 0.25, Qt::SolidLine);
        QCOMPARE(record.xGridMajorPen.widthText, QStringLiteral("0.75pt"));
    }

    // The same angle may sit in the settings as an integer, a text or a double. The rows with 7.5
    // and 0.5 would fail if the value were read through an integer.
    void readsTheAnglesAsDoubles_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("angle");
        QTest::newRow("whole number") << QVariant(30) << 30.0;
        QTest::newRow("whole text") << QVariant(QStringLiteral("15")) << 15.0;
        QTest::newRow("fraction text") << QVariant(QStringLiteral("7.5")) << 7.5;
        QTest::newRow("double") << QVariant(0.5) << 0.5;
    }

    void readsTheAnglesAsDoubles()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, angle);
        setGridDot(QStringLiteral("MajorAngle"), stored);
        setGridDot(QStringLiteral("MinorAngle"), stored);
        ZrEditDataGridDot record;
        record.loadDefaults();
        QCOMPARE(record.majorAngle, angle);
        QCOMPARE(record.minorAngle, angle);
    }

    // Nearly all values set here differ from the built-in ones, so falling back to defaults cannot
    // pass as a successful read. yLog and the x major pen stay untouched to show that unchanged
    // fields survive the round trip too.
    void savedDefaultsReadBack()
    {
        ZrEditDataGridDot saved;
        saved.style = ZrEditDataGridDot::Dots;
        saved.coord = ZrEditDataGridDot::Polar;
        saved.xLog = true;
        saved.majorSize = QStringLiteral("1cm");
        // A size without a unit has to come back as plain "3"; no "mm" is added on this path.
        saved.minorSize = QStringLiteral("3");
        saved.majorAngle = 22.5;
        saved.minorAngle = 0.5;
        saved.pointType = 5;
        saved.pointSize = 12;
        saved.yGridMinorPen.pen.setColor(Qt::red);
        saved.yGridMinorPen.pen.setStyle(Qt::DashLine);
        saved.yGridMinorPen.setWidthPt(1.5);
        saved.saveDefaults();

        // The INI file holds the keys with their exact spelling.
        QSettings settings;
        settings.beginGroup(QStringLiteral("GridDot"));
        // Fourteen matches style, coord, two log flags, two sizes, two angles, two point fields
        // and four pens. Saving one more key in this group changes the count.
        QCOMPARE(settings.childKeys().size(), 14);
        QVERIFY(settings.contains(QStringLiteral("xGridMajorPen")));
        QVERIFY(settings.contains(QStringLiteral("MinorAngle")));

        ZrEditDataGridDot read;
        read.loadDefaults();
        QCOMPARE(read.style, saved.style);
        QCOMPARE(read.coord, saved.coord);
        QVERIFY(read.xLog);
        QVERIFY(!read.yLog);
        QCOMPARE(read.majorSize, saved.majorSize);
        QCOMPARE(read.minorSize, saved.minorSize);
        QCOMPARE(read.majorAngle, 22.5);
        QCOMPARE(read.minorAngle, 0.5);
        QCOMPARE(read.pointType, 5);
        QCOMPARE(read.pointSize, 12);
        comparePen(read.yGridMinorPen, Qt::red, 1.5, Qt::DashLine);
        QCOMPARE(read.yGridMinorPen.widthText, QStringLiteral("1.5pt"));
        comparePen(read.xGridMajorPen, QColor(100, 100, 255), 0.75, Qt::SolidLine);
    }

    void aPenSettingThatIsNoPenGivesTheDefault()
    {
        setGridDot(QStringLiteral("xGridMinorPen"), QStringLiteral("thick"));
        ZrEditDataGridDot record;
        // Moves the width away from the default first, so the check proves that loadDefaults
        // replaces the pen and does not merely leave it alone.
        record.xGridMinorPen.setWidthPt(4.0);
        record.loadDefaults();
        comparePen(record.xGridMinorPen, QColor(200, 200, 255), 0.25, Qt::SolidLine);
    }

    void assignFromCopiesEverythingButLocked()
    {
        ZrEditDataGridDot source;
        source.locked = true;
        source.widthText = QStringLiteral("3pt");
        source.brush = QBrush(Qt::green);
        // The version is not taken over either: the source says 9, yet the target is expected to
        // stay at 4, the number write puts after the base block.
        source.version = 9;
        source.style = ZrEditDataGridDot::Dots;
        source.coord = ZrEditDataGridDot::Hexagonal;
        source.xLog = true;
        source.yLog = true;
        source.majorSize = QStringLiteral("5mm");
        source.minorSize = QStringLiteral("1mm");
        source.majorAngle = 30;
        source.minorAngle = 7.5;
        source.pointType = 4;
        source.pointSize = 9;
        source.xGridMajorPen.pen.setColor(Qt::black);
        source.xGridMinorPen.pen.setColor(Qt::gray);
        source.yGridMajorPen.pen.setColor(Qt::darkRed);
        source.yGridMinorPen.pen.setColor(Qt::cyan);

        ZrEditDataGridDot target;
        target.assignFrom(source);
        QVERIFY(!target.locked);
        QCOMPARE(target.version, qint16(4));
        QCOMPARE(target.widthText, QStringLiteral("3pt"));
        QCOMPARE(target.brush.color(), QColor(Qt::green));
        QCOMPARE(target.style, source.style);
        QCOMPARE(target.coord, source.coord);
        QVERIFY(target.xLog && target.yLog);
        QCOMPARE(target.majorSize, source.majorSize);
        QCOMPARE(target.minorSize, source.minorSize);
        QCOMPARE(target.majorAngle, 30.0);
        QCOMPARE(target.minorAngle, 7.5);
        QCOMPARE(target.pointType, 4);
        QCOMPARE(target.pointSize, 9);
        QCOMPARE(target.xGridMajorPen.pen.color(), QColor(Qt::black));
        QCOMPARE(target.xGridMinorPen.pen.color(), QColor(Qt::gray));
        QCOMPARE(target.yGridMajorPen.pen.color(), QColor(Qt::darkRed));
        QCOMPARE(target.yGridMinorPen.pen.color(), QColor(Qt::cyan));

        // The opposite case is needed as well. Copying the flag would fail the first check, and
        // always clearing it would fail this one.
        source.locked = false;
        target.locked = true;
        target.assignFrom(source);
        QVERIFY(target.locked);
    }

    void writesItsBlockAndReadsItBack()
    {
        ZrEditDataGridDot record;
        fillRecord(record);
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // The block is the base part, a 16-bit version 4, the fields from style on, then the pens
        // with x before y and major before minor.
        QCOMPARE(written,
            baseHex() + "0004" + filledFieldsHex + penHex(record.xGridMajorPen)
                + penHex(record.xGridMinorPen) + penHex(record.yGridMajorPen)
                + penHex(record.yGridMinorPen));
        ZrEditDataGridDot read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // Two hex digits stand for one byte, so half the text length is the size of the block, and
        // the reader has to use it up exactly.
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        QCOMPARE(read.style, qint32(ZrEditDataGridDot::Dots));
        QCOMPARE(read.coord, qint32(ZrEditDataGridDot::Polar));
        QVERIFY(read.xLog && !read.yLog);
        QCOMPARE(read.majorSize, QStringLiteral("5mm"));
        QCOMPARE(read.minorSize, QStringLiteral("1cm"));
        QCOMPARE(read.minorAngle, 7.5);
        QCOMPARE(read.pointSize, 9);
        QCOMPARE(read.xGridMajorPen.pen.color(), QColor(Qt::red));
        QCOMPARE(read.yGridMinorPen.widthPt, 2.0);
    }

    // Version 3 has the same fields as version 4 but stores the pens as plain QPen values, so the
    // width in points has to be worked out from pixels.
    void readsTheVersionWithPlainPens()
    {
        ZrEditDataGridDot record;
        fillRecord(record);
        QPen plain(QColor(1, 2, 3));
        plain.setWidthF(1.3 / 72 * 96); // 1.3pt: a quarter point up, 1.25pt
        const QByteArray bytes = QByteArray::fromHex(baseHex() + "0003" + filledFieldsHex
            + plainPenHex(plain) + plainPenHex(plain) + plainPenHex(plain) + plainPenHex(plain));
        ZrEditDataGridDot read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.coord, qint32(ZrEditDataGridDot::Polar));
        QCOMPARE(read.yGridMajorPen.pen.color(), QColor(1, 2, 3));
        // 1.3 / 72 * 96 is about 1.733 pixels, or 1.3pt. The reader has to settle on 1.25, a
        // multiple of 0.25, and not keep 1.3.
        QCOMPARE(read.yGridMajorPen.widthPt, 1.25);
    }

    void unknownOrDamagedBlocksKeepTheFields()
    {
        // One record goes through all three reads, so its defaults have to survive each of them.
        ZrEditDataGridDot read;
        const QByteArray other = QByteArray::fromHex(baseHex() + "0007" + filledFieldsHex);
        // An unknown version 7 counts as a successful read, but the Polar value in the bytes is
        // not taken over.
        QVERIFY(readBytes(other, 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QCOMPARE(read.coord, qint32(ZrEditDataGridDot::Cartesian));

        ZrEditDataGridDot record;
        fillRecord(record);
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        // Three bytes are cut from the end, so the sizes and angles are still complete when the
        // read fails. That majorSize stays "20mm" and not "5mm" shows that fields are not kept
        // from a partly read block.
        QVERIFY(!readBytes(written.left(written.size() - 3), 5, [&](QDataStream &s) {
            return read.readV5(s);
        }).ok);
        QCOMPARE(read.majorSize, QStringLiteral("20mm"));
        const QByteArray legacy = legacyBase(2) + legacyTextFields("5", "1");
        // The older layout keeps the same rule when just its last byte is missing.
        QVERIFY(!readBytes(legacy.left(legacy.size() - 1), 4, [&](QDataStream &s) {
            return read.readV4(s);
        }).ok);
        QCOMPARE(read.majorSize, QStringLiteral("20mm"));
        QCOMPARE(read.coord, qint32(ZrEditDataGridDot::Cartesian));
    }

    // In format 4 a size that is only a number gains "mm", and a decimal comma counts as part of
    // the number: "1,5" becomes "1,5mm". A text with a unit stays as it is, including the space in
    // "2 mm". Format 3 leaves bare numbers unchanged.
    void readsTheOlderTextLayout_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        QTest::addColumn<QString>("expectedMajor");
        QTest::addColumn<QString>("expectedMinor");
        QTest::newRow("format 4, bare numbers") << 4 << "5"
                                                << "1,5"
                                                << "5mm"
                                                << "1,5mm";
        QTest::newRow("format 4, with units") << 4 << "5cm"
                                              << "2 mm"
                                              << "5cm"
                                              << "2 mm";
        QTest::newRow("format 3, bare numbers") << 3 << "5"
                                                << "1.5"
                                                << "5"
                                                << "1.5";
    }

    // The bytes are alike for both formats apart from the two size texts, so the format number
    // handed to read decides whether a unit is added.
    void readsTheOlderTextLayout()
    {
        QFETCH(int, format);
        QFETCH(QString, major);
        QFETCH(QString, minor);
        const QByteArray bytes = legacyBase(2) + legacyTextFields(major, minor);
        ZrEditDataGridDot read;
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QTEST(read.majorSize, "expectedMajor");
        QTEST(read.minorSize, "expectedMinor");
        QCOMPARE(read.coord, qint32(ZrEditDataGridDot::Polar));
        QVERIFY(read.xLog && !read.yLog);
        QCOMPARE(read.majorAngle, 30.0);
        QCOMPARE(read.minorAngle, 7.5);
        QCOMPARE(read.pointType, 4);
        QCOMPARE(read.pointSize, 9);
        QCOMPARE(read.xGridMajorPen.widthPt, 1.5);
        QCOMPARE(read.xGridMajorPen.pen.style(), Qt::DashLine);
        QCOMPARE(read.yGridMinorPen.pen.color(), QColor(0, 200, 0));
    }

    // Version 1 stores the sizes as numbers, which become texts with a unit: 1.25 turns into
    // "1.25mm". All four colours come first and the four command numbers after them, so each pen
    // is put together from two places in the stream.
    void readsTheMillimetreLayout()
    {
        GridLegacy b;
        b.i32(1).i32(4).flag(false).flag(true).real(5).real(1.25).real(60).real(15).i32(6);
        b.colour(10, 0, 0).colour(0, 20, 0).colour(0, 0, 30).colour(40, 40, 40);
        b.i32(32801).i32(0).i32(32800).i32(12345);
        const QByteArray bytes = legacyBase(1) + b.bytes;
        ZrEditDataGridDot read;
        // Differs from the default of 3, so the later check shows that the reader neither fills
        // nor resets this field.
        read.pointSize = 7;
        const ZrReadResult result
            = readBytes(bytes, 4, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.style, 1);
        QCOMPARE(read.coord, 4);
        QVERIFY(!read.xLog && read.yLog);
        QCOMPARE(read.majorSize, QStringLiteral("5mm"));
        QCOMPARE(read.minorSize, QStringLiteral("1.25mm"));
        QCOMPARE(read.majorAngle, 60.0);
        QCOMPARE(read.pointType, 6);
        QCOMPARE(read.pointSize, 7); // not in this layout
        // The order matches the order of the colours and commands in the bytes, so index i means
        // the same pen in all three arrays.
        const ZrPen *pens[]
            = {&read.xGridMajorPen, &read.xGridMinorPen, &read.yGridMajorPen, &read.yGridMinorPen};
        const qint32 commands[] = {32801, 0, 32800, 12345};
        const QColor colours[]
            = {QColor(10, 0, 0), QColor(0, 20, 0), QColor(0, 0, 30), QColor(40, 40, 40)};
        for (int i = 0; i < 4; ++i) {
            // The expected style comes from the shared conversion function, so this checks that
            // the reader agrees with it and not which style a given command yields. Pen widths are
            // not compared.
            const QPen expected = penFromLegacyCommand(commands[i], colours[i]);
            QCOMPARE(pens[i]->pen.color(), colours[i]);
            QCOMPARE(pens[i]->pen.style(), expected.style());
        }
    }
};

// The moc include that follows has to stay, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
ZR_TEST_MAIN(TestZrEditDataGridDot)
#include "tst_zreditdatagriddot.moc"
