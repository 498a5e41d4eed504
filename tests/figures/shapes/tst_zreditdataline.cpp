/*
 * Round-trips a line style record through its stream block and compares the bytes and the fields.
 * The expected bytes are put together by hand: a base record, a version, a set of group flags,
 * then just the groups whose flag is set. Format 5 blocks are built as hex text and turned into
 * bytes late, while the blocks of formats 3 and 4 are built from raw little-endian pieces. Line
 * defaults come from QSettings, which outlives a test function, so settings must be stored before
 * a record loads them and cleared before the next test.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataLine.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
// The result is hex text, two characters for a byte. Callers can join pieces with plain string
// literals, but must pass the whole through QByteArray::fromHex before reading it.
QByteArray hexOf(const std::function<void(QDataStream &)> &write)
{
    return writtenHex(write);
}

// Serves as the expected prefix of a format 5 block. It matches a line record's output as long as
// the record's inherited fields still have the values of a default-built ZrEditData.
QByteArray baseRecordHex()
{
    const ZrEditData base;
    return hexOf([&](QDataStream &s) { base.write(s); });
}

// The same font goes into the records and into the expected bytes, so both sides pass through
// QFont's own stream operator and no test has to spell out its layout.
QFont labelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    return font;
}

// A record with every field away from its default.
ZrEditDataLine fullRecord()
{
    ZrEditDataLine record;
    record.setFigureDefaults();
    record.startArrow = 3;
    record.startSize = 12;
    record.stopArrow = 5;
    record.stopSize = 14;
    record.midArrow = 7;
    record.midSize = 16;
    // 0.25 is a power of two, so its eight bytes are exactly 3fd0000000000000, the text that
    // writesOnlyThePresentGroups_data expects.
    record.midPos = 0.25;
    record.textHorizontal = 0.75;
    record.labelText = QStringLiteral("a");
    record.font = labelFont();
    record.fontColor = QColor(1, 2, 3);
    record.textVertical = -1.5;
    record.textMode = 1;
    record.clearBackground = true;
    record.showMeasurement = true;
    record.withUnits = true;
    record.decimalPlaces = 4;
    record.labelSide = -1;
    record.angled = false;
    return record;
}

// The label group of fullRecord as written, with the label text given.
QByteArray labelGroupHex(const QString &text, bool measurement, bool angled)
{
    return hexOf([&](QDataStream &s) {
        // The order here is the order of the block. The qint32 casts fix the integers at four
        // bytes each, and the bools take one byte each.
        s << 0.75 << text << labelFont() << QColor(1, 2, 3) << -1.5 << qint32(1) << true
          << measurement << true << qint32(4) << qint32(-1) << angled;
    });
}

// A format-5 block of the given version after the base record.
QByteArray block(qint16 version, qint16 flags, const QByteArray &groupsHex)
{
    // Version and flags take two bytes each. Flag 1 is the start arrow, 2 the stop arrow, 4 the
    // mid arrow and 8 the label. The joining happens while the parts are still hex, so groupsHex
    // must be hex text too.
    return QByteArray::fromHex(
        baseRecordHex() + hexOf([&](QDataStream &s) { s << version << flags; }) + groupsHex);
}

// The start-up state of a line made with the full defaults, under settings
// that give it a stop arrow and a label.
ZrEditDataLine codeSixLine()
{
    // The settings have to be stored before loadDefaults(true) reads them. They stay in place
    // after the return, so a later loadDefaults in the same test sees them as well.
    QSettings settings;
    settings.setValue(QStringLiteral("Line/Stop"), 2);
    settings.setValue(QStringLiteral("Line/Info"), QStringLiteral("label"));
    settings.setValue(QStringLiteral("Line/ShowMeasurement"), true);
    settings.setValue(QStringLiteral("Line/Start"), 4);
    ZrEditDataLine record;
    record.setFigureDefaults();
    record.loadDefaults(true);
    return record;
}

// An older-generation base record.
QByteArray legacyBase()
{
    // The explicit length is needed because the literal ends in a zero byte. Without it the
    // constructor would stop there and give three bytes, moving the rest of the record by one.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4);
    return bytes + le32(0) + le32(0) + legacyString("1pt") + char(0);
}

// A 52-byte old font record in colour (9, 8, 7).
QByteArray legacyFontBytes()
{
    // Both replace calls put in as many bytes as they take out, 5 for the name and 4 for the size,
    // so the record stays 52 bytes long. The zero fill also ends the name.
    QByteArray bytes(52, '\0');
    bytes.replace(12, 5, "Arial");
    bytes[44] = 9;
    bytes[45] = 8;
    bytes[46] = 7;
    bytes.replace(48, 4, le32(47 * 12));
    return bytes;
}
} // namespace

/// The line style record: defaults, assignment and its stream block in the
/// three document generations.
class TestZrEditDataLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so a setting stored by
    // one row, such as ZrD4ArrowConvert, does not reach the next.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void writesOnlyThePresentGroups_data()
    {
        // The bits in fields belong to the test and are not the flags of the stream. Label text
        // (8) and measurement (16) share the one label group, so 31 gives the flags 000f and not
        // 001f.
        QTest::addColumn<int>("fields");
        QTest::addColumn<QByteArray>("groups");
        // Arrow code 3 as a four-byte big-endian number, then size 12 as the single byte 0c. The
        // mid group adds the position as a double.
        const QByteArray start = "000000030c";
        const QByteArray stop = "000000050e";
        const QByteArray mid = "0000000710"
                               "3fd0000000000000";
        QTest::newRow("nothing") << 0 << QByteArray("0000");
        QTest::newRow("start") << 1 << "0001" + start;
        QTest::newRow("stop") << 2 << "0002" + stop;
        QTest::newRow("mid") << 4 << "0004" + mid;
        QTest::newRow("label text") << 8 << "0008" + labelGroupHex("a", false, false);
        // A measurement without text still writes the label group. QDataStream writes a null
        // QString as ffffffff and an empty one as 00000000, so the record's unset label text has
        // to be null to match these bytes.
        QTest::newRow("measurement") << 16 << "0008" + labelGroupHex(QString(), true, false);
        QTest::newRow("all") << 31 << "000f" + start + stop + mid + labelGroupHex("a", true, false);
    }

    void writesOnlyThePresentGroups()
    {
        QFETCH(int, fields);
        QFETCH(QByteArray, groups);
        const ZrEditDataLine full = fullRecord();
        ZrEditDataLine record;
        record.setFigureDefaults();
        // The sizes, the font and the other details are set in each row, even where their group is
        // absent. A row therefore fails if one of them is enough to make the writer emit a group;
        // the arrow codes, the text and the measurement flag decide that.
        record.font = labelFont();
        record.fontColor = full.fontColor;
        record.textHorizontal = full.textHorizontal;
        record.textVertical = full.textVertical;
        record.textMode = full.textMode;
        record.clearBackground = full.clearBackground;
        record.withUnits = full.withUnits;
        record.decimalPlaces = full.decimalPlaces;
        record.labelSide = full.labelSide;
        record.angled = false;
        record.midPos = full.midPos;
        record.startSize = full.startSize;
        record.stopSize = full.stopSize;
        record.midSize = full.midSize;
        if (fields & 1)
            record.startArrow = full.startArrow;
        if (fields & 2)
            record.stopArrow = full.stopArrow;
        if (fields & 4)
            record.midArrow = full.midArrow;
        if (fields & 8)
            record.labelText = full.labelText;
        if (fields & 16)
            record.showMeasurement = true;
        const QByteArray written = hexOf([&](QDataStream &s) { record.write(s); });
        // 0003 is the block version that write puts after the base record. The flags and the
        // groups of the row follow it.
        QCOMPARE(written, baseRecordHex() + "0003" + groups);
    }

    void readsBackEveryField()
    {
        const ZrEditDataLine source = fullRecord();
        const QByteArray bytes
            = QByteArray::fromHex(hexOf([&](QDataStream &s) { source.write(s); }));
        ZrEditDataLine read;
        read.setFigureDefaults();
        // Goes through read, which has to choose the reader from the stream's format, 5 here.
        // Other tests call readV5, readV4 or readV3 directly.
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // The reader has to stop exactly at the end of the block. Taking a byte more or less would
        // put whatever follows in a document out of step.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.startArrow, 3);
        // QCOMPARE wants both sides of the same type, hence the cast for the one-byte sizes.
        QCOMPARE(read.startSize, quint8(12));
        QCOMPARE(read.stopArrow, 5);
        QCOMPARE(read.stopSize, quint8(14));
        QCOMPARE(read.midArrow, 7);
        QCOMPARE(read.midSize, quint8(16));
        QCOMPARE(read.midPos, 0.25);
        QCOMPARE(read.textHorizontal, 0.75);
        QCOMPARE(read.labelText, QStringLiteral("a"));
        QCOMPARE(read.font.family(), QStringLiteral("Arial"));
        QCOMPARE(read.fontColor, QColor(1, 2, 3));
        QCOMPARE(read.textVertical, -1.5);
        QCOMPARE(read.textMode, 1);
        QVERIFY(read.clearBackground);
        QVERIFY(read.showMeasurement);
        QVERIFY(read.withUnits);
        QCOMPARE(read.decimalPlaces, 4);
        QCOMPARE(read.labelSide, -1);
        QVERIFY(!read.angled);
    }

    void absentGroupsLeaveNoArrowOrLabel()
    {
        // A line saved without arrows or label, read into a line made with
        // defaults that have both: nothing of the defaults comes back.
        ZrEditDataLine plain;
        plain.setFigureDefaults();
        const QByteArray bytes
            = QByteArray::fromHex(hexOf([&](QDataStream &s) { plain.write(s); }));
        ZrEditDataLine read = codeSixLine();
        // Makes sure the defaults really gave an arrow and a label. Without this the zeros checked
        // below would prove nothing.
        QCOMPARE(read.stopArrow, 2);
        QCOMPARE(read.labelText, QStringLiteral("label"));
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QCOMPARE(read.startArrow, 0);
        QCOMPARE(read.stopArrow, 0);
        QCOMPARE(read.midArrow, 0);
        QVERIFY(read.labelText.isEmpty());
        QVERIFY(!read.showMeasurement);
    }

    void readsOlderBlockVersions()
    {
        // Version 2: no angled flag. Version 1: a placement code for the
        // offset, and arrows stored 10 higher (only those present).
        const QByteArray v2 = hexOf([&](QDataStream &s) {
            // The fields run in the order of labelGroupHex up to the label side, where version 2
            // ends.
            s << 0.75 << QStringLiteral("b") << labelFont() << QColor(1, 2, 3) << 0.25 << qint32(0)
              << true << false << true << qint32(3) << qint32(-1);
        });
        ZrEditDataLine read;
        read.setFigureDefaults();
        QVERIFY(readBytes(block(2, 8, v2), 5, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QCOMPARE(read.labelText, QStringLiteral("b"));
        QCOMPARE(read.textVertical, 0.25);
        QCOMPARE(read.labelSide, -1);
        // The block holds no value for this flag, yet the label comes out angled, while a new line
        // from loadDefaults is not (see loadsDefaults).
        QVERIFY(read.angled);

        for (const qint32 placement : {8, 3}) {
            const QByteArray v1 = hexOf([&](QDataStream &s) {
                // Arrow 12 comes back as 12 - 10 = 2 and its size 20 unchanged. The flags 2 | 8
                // leave the start and mid arrows out, and these must stay 0 and not become -10.
                s << qint32(12) << quint8(20) << 0.75 << QStringLiteral("c") << labelFont()
                  << QColor(1, 2, 3) << placement << qint32(1);
            });
            ZrEditDataLine old;
            old.setFigureDefaults();
            // Neither of the expected offsets, so the check below shows that the placement code
            // really replaced the value.
            old.textVertical = 7.0;
            const ZrReadResult result
                = readBytes(block(1, 2 | 8, v1), 5, [&](QDataStream &s) { return old.readV5(s); });
            QVERIFY(result.ok);
            QCOMPARE(old.stopArrow, 2);
            QCOMPARE(old.stopSize, quint8(20));
            QCOMPARE(old.startArrow, 0);
            QCOMPARE(old.midArrow, 0);
            // Placement 8 gives -0.5 and placement 3 gives 0.5.
            QCOMPARE(old.textVertical, placement == 8 ? -0.5 : 0.5);
            QCOMPARE(old.textMode, 1);
            QCOMPARE(old.labelText, QStringLiteral("c"));
        }
    }

    void readsNothingPastAnEmptyVersion()
    {
        ZrEditDataLine read = codeSixLine();
        // Version 0, then two bytes that would be the start arrow flag if the reader went on.
        const QByteArray bytes = QByteArray::fromHex(baseRecordHex() + "0000" + "0001");
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size() - 2));
        // Version 0 leaves the record as it was. That differs from a version 3 block with empty
        // flags, which clears the arrows and the label (see absentGroupsLeaveNoArrowOrLabel).
        QCOMPARE(read.stopArrow, 2);
        QCOMPARE(read.labelText, QStringLiteral("label"));
    }

    void refusesOtherGenerationsAndDamage()
    {
        const ZrEditDataLine source = fullRecord();
        const QByteArray bytes
            = QByteArray::fromHex(hexOf([&](QDataStream &s) { source.write(s); }));
        ZrEditDataLine read;
        read.setFigureDefaults();
        // Each reader checks the format of the stream first: readV5 refuses format 4, and readV4
        // refuses format 5, although the bytes themselves are intact.
        QVERIFY(!readBytes(bytes, 4, [&](QDataStream &s) { return read.readV5(s); }).ok);
        QVERIFY(!readBytes(bytes, 5, [&](QDataStream &s) { return read.readV4(s); }).ok);
        // The block ends with four bytes of decimal places, four of label side and one of the
        // angled flag. Cutting six bytes ends it inside the decimal places.
        const ZrReadResult cut = readBytes(
            bytes.left(bytes.size() - 6), 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(!cut.ok);
        // The arrow groups and the text lie before the cut, yet none of them may show in the
        // record. The reader must keep its values apart until the whole block has been read.
        QCOMPARE(read.startArrow, 0);
        QVERIFY(read.labelText.isEmpty());
    }

    void readsLegacyBlocks_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QVariant>("convert");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("vertical");
        // The stored size 20 comes out as 20 / 2 times the setting: 10 without one, 30 for 3.0.
        // The offset moves half a unit away from zero and changes sign: 0.3 becomes -(0.3 + 0.5) =
        // -0.8 and -0.3 becomes 0.8.
        QTest::newRow("4 plain") << 4 << QVariant() << 0.3 << 10 << -0.8;
        QTest::newRow("3 plain") << 3 << QVariant() << -0.3 << 10 << 0.8;
        QTest::newRow("4 converted") << 4 << QVariant(3.0) << 0.3 << 30 << -0.8;
        // 20 / 2 * 30 = 300 does not fit the one-byte size, which keeps 300 - 256 = 44.
        QTest::newRow("3 beyond a byte") << 3 << QVariant(30.0) << 0.3 << (300 & 0xFF) << -0.8;
    }

    void readsLegacyBlocks()
    {
        QFETCH(int, format);
        QFETCH(QVariant, convert);
        QFETCH(double, offset);
        QFETCH(int, size);
        QFETCH(double, vertical);
        // An invalid QVariant stands for a missing setting, so nothing is stored for the plain
        // rows.
        if (convert.isValid())
            QSettings().setValue(QStringLiteral("ZrD4ArrowConvert"), convert);
        // Version 2 stores arrow codes as they are, so 4 stays 4. The flags 1 | 8 leave out the
        // stop and mid arrows.
        const QByteArray bytes = legacyBase() + le16(2) + le16(1 | 8) + le32(4) + char(20)
            + leDouble(0.6) + legacyString("d") + legacyFontBytes() + leDouble(offset) + le32(1)
            + char(1) + char(1) + char(0) + le32(3) + le32(-1);
        // Starts with stop arrow 2 and a label text, so the checks below also show that an absent
        // stop group clears the arrow and that the stored text replaces the old one.
        ZrEditDataLine read = codeSixLine();
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.startArrow, 4);
        QCOMPARE(int(read.startSize), size);
        QCOMPARE(read.stopArrow, 0);
        QCOMPARE(read.textHorizontal, 0.6);
        QCOMPARE(read.labelText, QStringLiteral("d"));
        QCOMPARE(read.fontColor, QColor(9, 8, 7));
        QCOMPARE(read.textVertical, vertical);
        QCOMPARE(read.textMode, 1);
        QVERIFY(read.clearBackground);
        QVERIFY(read.showMeasurement);
        QVERIFY(!read.withUnits);
        QCOMPARE(read.decimalPlaces, 3);
        QCOMPARE(read.labelSide, -1);
    }

    void readsLegacyVersionOne()
    {
        // Version 1 again stores arrows 10 higher, so 15 is arrow 5, and size 8 is halved to 4.
        // The label group ends after the placement code and the text mode.
        const QByteArray bytes = legacyBase() + le16(1) + le16(4 | 8) + le32(15) + char(8)
            + leDouble(0.4) + leDouble(0.6) + legacyString("e") + legacyFontBytes() + le32(8)
            + le32(0);
        ZrEditDataLine read;
        read.setFigureDefaults();
        QVERIFY(readBytes(bytes, 3, [&](QDataStream &s) { return read.readV3(s); }).ok);
        QCOMPARE(read.midArrow, 5);
        QCOMPARE(read.midSize, quint8(4));
        QCOMPARE(read.midPos, 0.4);
        QCOMPARE(read.startArrow, 0);
        QCOMPARE(read.stopArrow, 0);
        QCOMPARE(read.textVertical, -0.5);
        QCOMPARE(read.textMode, 0);

        // The lowest stored code wraps instead of overflowing.
        const QByteArray lowest = legacyBase() + le16(1) + le16(1) + le32(INT_MIN) + char(8);
        ZrEditDataLine damaged;
        QVERIFY(readBytes(lowest, 3, [&](QDataStream &s) { return damaged.readV3(s); }).ok);
        // INT_MIN - 10 wraps round to INT_MAX - 9. Signed overflow is undefined in C++, so the
        // reader has to subtract in unsigned arithmetic.
        QCOMPARE(damaged.startArrow, INT_MAX - 9);
    }

    void loadsDefaults()
    {
        ZrEditDataLine record;
        record.setFigureDefaults();
        // The settings are empty here, so the values below are the built-in defaults.
        record.loadDefaults(true);
        QCOMPARE(record.stopArrow, 2);
        QCOMPARE(record.startArrow, 0);
        QVERIFY(!record.angled);
        QCOMPARE(record.font, QFont(QStringLiteral("Times New Roman"), 12));
        QCOMPARE(record.fontColor, QColor(Qt::black));

        QSettings settings;
        settings.beginGroup(QStringLiteral("Line"));
        // The size is held in one byte, so 300 is cut to 44 and not limited to 255.
        settings.setValue(QStringLiteral("Mid_Size"), 300);
        settings.setValue(QStringLiteral("TextVertical"), -2.0);
        settings.setValue(QStringLiteral("Angled"), true);
        settings.setValue(QStringLiteral("Stop"), 7);
        settings.setValue(QStringLiteral("Info"), QStringLiteral("x"));
        settings.endGroup();
        ZrEditDataLine partial;
        partial.setFigureDefaults();
        partial.labelText = QStringLiteral("kept");
        // With false the sizes, the offset and the angled flag are loaded, but the stop arrow and
        // the label text are left alone, though both have settings. The call with true below takes
        // those too.
        partial.loadDefaults(false);
        QCOMPARE(partial.midSize, quint8(300 & 0xFF));
        QCOMPARE(partial.textVertical, -2.0);
        QVERIFY(partial.angled);
        QCOMPARE(partial.stopArrow, 0);
        QCOMPARE(partial.labelText, QStringLiteral("kept"));
        partial.loadDefaults(true);
        QCOMPARE(partial.stopArrow, 7);
        QCOMPARE(partial.labelText, QStringLiteral("x"));
    }

    // Decimal places within the dialog's one digit read, in the document
    // and in the defaults; others (INT_MAX aborted the number formatting)
    // damage the block and leave the record, or give the default.
    void boundsDecimalPlaces_data()
    {
        QTest::addColumn<qint32>("places");
        QTest::addColumn<bool>("fits");
        // The accepted range is 0 to 9. The rows sit on both sides of each limit and at the ends
        // of the type.
        QTest::newRow("none") << 0 << true;
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
        QTest::newRow("negative") << -1 << false;
        QTest::newRow("int max") << INT_MAX << false;
        QTest::newRow("int min") << INT_MIN << false;
    }
    void boundsDecimalPlaces()
    {
        QFETCH(qint32, places);
        QFETCH(bool, fits);
        ZrEditDataLine source = fullRecord();
        // The writer does not check the number, so a damaged block can be made with write itself.
        // The limit is applied on reading.
        source.decimalPlaces = places;
        const QByteArray bytes
            = QByteArray::fromHex(hexOf([&](QDataStream &s) { source.write(s); }));
        ZrEditDataLine read;
        read.setFigureDefaults();
        QCOMPARE(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); }).ok, fits);
        // A refused block leaves the 2 of setFigureDefaults in place, and the label text too,
        // although the text comes before the bad number in the stream.
        QCOMPARE(read.decimalPlaces, fits ? places : 2);
        QCOMPARE(read.labelText, fits ? QStringLiteral("a") : QString());

        const QByteArray legacy = legacyBase() + le16(2) + le16(8) + leDouble(0.6)
            + legacyString("d") + legacyFontBytes() + leDouble(0.3) + le32(1) + char(1) + char(1)
            + char(0) + le32(places) + le32(-1);
        ZrEditDataLine old;
        old.setFigureDefaults();
        QCOMPARE(readBytes(legacy, 4, [&](QDataStream &s) { return old.readV4(s); }).ok, fits);
        QCOMPARE(old.decimalPlaces, fits ? places : 2);

        // A setting outside the range is not an error as it is in a document: loadDefaults goes on
        // and takes 2.
        QSettings().setValue(QStringLiteral("Line/DecimalPlaces"), places);
        ZrEditDataLine made;
        made.setFigureDefaults();
        made.loadDefaults(true);
        QCOMPARE(made.decimalPlaces, fits ? places : 2);
    }

    void assignmentLeavesLocked()
    {
        // A lambda called on the spot lets the source be const and still have two inherited fields
        // changed.
        const ZrEditDataLine source = [] {
            ZrEditDataLine r = fullRecord();
            r.locked = true;
            r.widthText = QStringLiteral("3pt");
            return r;
        }();
        ZrEditDataLine target;
        target.assignFrom(source);
        // assignFrom copies the inherited width text along with the line's own fields, but a
        // locked source must not lock the target.
        QVERIFY(!target.locked);
        QCOMPARE(target.widthText, QStringLiteral("3pt"));
        QCOMPARE(target.midArrow, 7);
        QCOMPARE(target.labelSide, -1);
        QCOMPARE(target.font, labelFont());
    }
};

// moc's output is included below this, after the class, because a class with Q_OBJECT is declared
// in a .cpp file.
ZR_TEST_MAIN(TestZrEditDataLine)
#include "tst_zreditdataline.moc"
