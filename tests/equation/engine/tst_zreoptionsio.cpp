/*
 * Checks that equation options survive being stored, both as a stream block and as a settings
 * group. The builders currentBlock and legacyBlock lay out blocks by hand, field by field, so the
 * readers are measured against fixed bytes and not just against what operator<< writes. The global
 * currentFormatReading decides which generation of block is accepted; init sets it to true and
 * empties the settings before each test, and tests of the older generation switch it off first.
 * Current blocks are written and read with stream version Qt_4_8, since Qt's encoding of fonts and
 * pens depends on that setting.
 */
#include "ZrEOptions.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>

#include <cstring>
#include <limits>

namespace {

const QString group = QStringLiteral("Default Equation Options");

QByteArray blockOf(const ZrEOptions &options)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_4_8);
    s << options;
    return bytes;
}

/// A block of the current generation, version by version, with values
/// that differ from every profile's.
QByteArray currentBlock(int version, const QString &endTag = QStringLiteral("/ZrEOptions/"))
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_4_8);
    // The tag is a 4-byte length plus 10 UTF-16 characters, 24 bytes in all, which puts the
    // version byte at offset 24. currentBlockRefusals overwrites that byte.
    s << QStringLiteral("ZrEOptions") << quint8(version);
    // LowerCase 2, DisplayVect 1, DoubleCaps 3, TabWidth 40 and VerticalSpacing 1200. A profile-0
    // record starts with 1, 3, 1, 80 and 1000, so a field that is not read shows up.
    s << qint32(2) << qint32(1) << qint32(3) << qint32(40) << qint32(1200);
    s << true << false;
    for (int i = 0; i < 6; ++i)
        s << true;
    // Only index 2 is true, so a reader that is one byte off would set a neighbouring letter
    // instead.
    for (int i = 0; i < 26; ++i)
        s << (i == 2);
    s << QFont(QStringLiteral("Arial"), 9);
    for (int i = 0; i < 4; ++i)
        s << true;
    s << 0.5;
    // FractionGap, SqrtGap, SqrtThickness1, SqrtThickness2, MultiplyStyle, FracLevelMax and
    // PowerLevelMax. The seven values all differ, so two swapped fields cannot pass.
    s << qint32(1) << qint32(7) << qint32(31) << qint32(91) << qint32(2) << qint32(5) << qint32(3);
    s << 0.4 << 0.45 << qint32(6);
    // Up to version 6 the block holds a bare QPen; from 7 on a width in points and its text
    // follow. Both forms must give 3pt, since 4 units at 96 dpi are 4 * 72 / 96.
    if (version <= 6)
        s << QPen(Qt::red, 4);
    else
        s << QPen(Qt::red, 4) << 3.0 << QStringLiteral("3pt");
    s << qint32(1);
    for (int i = 0; i < 8; ++i)
        s << false;
    s << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C") << QStringLiteral("D");
    for (Qt::GlobalColor c : {Qt::darkRed, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::red})
        s << QColor(c);
    s << QStringLiteral("cm") << QStringLiteral("zz%x%");
    s << false << false;
    s << qint32(2) << qint32(700) << qint32(800) << qint32(0);
    // The 7 is BoxGap. Blocks of versions 5 and 6 are still expected to give 5, so the stored
    // value counts only from version 7 on.
    s << true << qint32(7);
    s << qint32(1) << true << qint32(1) << true << false << qint32(1);
    // These two flags and the seven codes below sit just ahead of the end tag. In an older block
    // the tag comes sooner, so a reader has to go by the version number to know what follows.
    if (version >= 6)
        s << true << true;
    if (version >= 8)
        for (int i = 1; i <= 7; ++i)
            s << QString::number(i);
    s << endTag;
    return bytes;
}

/// Little-endian primitives of the older archive generation.
struct LegacyBytes
{
    QByteArray bytes;

    void raw(const void *data, int n) { bytes.append(static_cast<const char *>(data), n); }
    void int16(qint16 v)
    {
        for (int i = 0; i < 2; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    }
    // Low byte first: 1200, or 0x4B0, becomes B0 04 00 00. Shifting makes the result independent
    // of the host's byte order.
    void int32(qint32 v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    }
    void boolean(bool v) { bytes.append(char(v ? 1 : 0)); }
    void real(double v)
    {
        // A double cannot be shifted, so its 8 bytes are copied into an integer of the same size;
        // a numeric conversion would lose the fraction.
        quint64 u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.append(char((u >> (8 * i)) & 0xFF));
    }
    void string(const char *text)
    {
        // One length byte and no terminator, so "ZrEOptions" takes 11 bytes. The text must be
        // short enough for its length to fit that one byte.
        bytes.append(char(std::strlen(text)));
        bytes.append(text);
    }
    void colorRef(int r, int g, int b)
    {
        bytes.append(char(r));
        bytes.append(char(g));
        bytes.append(char(b));
        bytes.append(char(0));
    }
};

QByteArray legacyBlock(int version)
{
    LegacyBytes b;
    b.string("ZrEOptions");
    // The version takes 16 bits here, at offsets 11 and 12, and not one byte as in the current
    // form.
    b.int16(qint16(version));
    for (qint32 v : {2, 2, 3, 40, 1200})
        b.int32(v);
    b.boolean(true);
    b.boolean(false);
    for (int i = 0; i < 6; ++i)
        b.boolean(true);
    for (int i = 0; i < 26; ++i)
        b.boolean(i == 2);
    // The font takes a fixed 52 bytes. Only 44 to 46 are filled, and legacyBlocks expects them
    // back as the red, green and blue of FontColor, a field that the current block does not carry.
    QByteArray font(52, '\0');
    font[44] = char(0x10);
    font[45] = char(0x20);
    font[46] = char(0x30);
    b.bytes.append(font);
    for (int i = 0; i < 4; ++i)
        b.boolean(true);
    b.real(0.5);
    for (qint32 v : {1, 7, 31, 91, 1, 3, 3})
        b.int32(v);
    b.real(0.4);
    b.real(0.45);
    b.int32(6);
    // These 20 bytes stand where the current block has its pen, between VectorArrowSize and
    // IntegralStyle.
    b.bytes.append(QByteArray(20, '\0'));
    b.int32(1);
    for (int i = 0; i < 8; ++i)
        b.boolean(false);
    for (const char *name : {"A", "B", "C", "D"})
        b.string(name);
    for (int i = 0; i < 6; ++i)
        b.colorRef(255, 0, 0);
    b.string("cm");
    b.string("zz%x%");
    b.boolean(false);
    b.boolean(false);
    for (qint32 v : {2, 700, 800, 2})
        b.int32(v);
    b.boolean(true);
    // From here on the layout grows with the version: a version 1 block goes straight to the end
    // tag, and version 5 adds nothing to version 4. Each group must stay in this order, because
    // the older fields keep their places.
    if (version >= 2) {
        b.int32(7);
        b.int32(1);
        b.boolean(true);
        b.int32(1);
        b.boolean(true);
    }
    if (version >= 3)
        b.boolean(false);
    if (version >= 4)
        b.int32(1);
    if (version >= 6) {
        b.boolean(true);
        b.boolean(true);
    }
    b.string("/ZrEOptions/");
    return b.bytes;
}

/// The fields every block form above carries, as read into a profile-0
/// record.
void verifyBlockFields(const ZrEOptions &o)
{
    // Only values that both builders write alike belong here; MultiplyStyle, for instance, is 2 in
    // one and 1 in the other. A failed QCOMPARE returns from this helper alone, so the calling
    // test runs on.
    QCOMPARE(o.LowerCase, 2);
    QCOMPARE(o.TabWidth, 40);
    QCOMPARE(o.VerticalSpacing, 1200);
    QVERIFY(o.RaiseDecimal);
    QVERIFY(!o.DetectColumnVectors);
    QVERIFY(o.GreekBold);
    QVERIFY(o.Letters[2] && !o.Letters[0]);
    QVERIFY(o.UseUpsilonVariant);
    QCOMPARE(o.PowerRaise, 0.5);
    QCOMPARE(o.SqrtGap, 7);
    QCOMPARE(o.PowerLevelMax, 3);
    QCOMPARE(o.PowerLevelRatio, 0.45);
    QCOMPARE(o.VectorArrowSize, 6);
    QCOMPARE(o.IntegralStyle, 1);
    QVERIFY(!o.UnitsBold);
    QCOMPARE(o.VectorFont, QStringLiteral("D"));
    QCOMPARE(o.VectorColor, QColor(Qt::red));
    QCOMPARE(o.MacroList, QStringLiteral("zz%x%"));
    QCOMPARE(o.MatrixHorizontalSpacing, 800);
    QVERIFY(o.UseWordFont);
}

QString hex(const QByteArray &bytes)
{
    // Expected strings have to use capitals and single spaces, as in "00 5A". A failed comparison
    // then prints readable bytes.
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

} // namespace

/// The settings group "Default Equation Options" and the "ZrEOptions"
/// stream block of the equation options.
class TestZrEOptionsIO : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. Settings and flag outlive a single
    // test, so leftovers would change what the next one loads or which blocks it accepts.
    void init()
    {
        ZrTestApp::clearSettings();
        currentFormatReading = true;
    }
    // Runs after a failed test too, so a test that stops while the flag is off does not leave it
    // that way.
    void cleanup() { currentFormatReading = true; }

    void blockStartAndEndBytes()
    {
        const QByteArray bytes = blockOf(ZrEOptions(0));
        // Tag, version 8, LowerCase 1, DisplayVect 3, DoubleCaps 1, TabWidth 80,
        // VerticalSpacing 1000, RaiseDecimal, DetectColumnVectors, the six font
        // modifiers (variables italic) and the 26 letters.
        const QString start
            = QStringLiteral(
                  "00 00 00 14 00 5A 00 72 00 45 00 4F 00 70 00 74 00 69 00 6F 00 6E 00 73 08 "
                  "00 00 00 01 00 00 00 03 00 00 00 01 00 00 00 50 00 00 03 E8 00 01 00 00 01 00 "
                  "00 00")
            + QString(" 00").repeated(26);
        // 24 bytes of tag, 1 of version, 20 for five ints, 8 flags and 26 letters make 79 bytes.
        QCOMPARE(hex(bytes.left(24 + 1 + 20 + 8 + 26)), start);
        // useStandardFont, useStandardFontSize, seven null logic codes, end tag.
        const QString end = QStringLiteral("00 00") + QString(" FF FF FF FF").repeated(7)
            + QStringLiteral(" 00 00 00 18 00 2F 00 5A 00 72 00 45 00 4F 00 70 00 74 00 69 00 6F "
                             "00 6E 00 73 00 2F");
        // 2 flags, 7 * 4 bytes of null strings, then an end tag of 4 length bytes and 12
        // characters at 2 bytes each.
        QCOMPARE(hex(bytes.right(2 + 28 + 28)), end);

        // Loaded codes are written as strings (logicIff "8801" before logicNor);
        // an empty code stays empty, not null.
        ZrEOptions loaded(0);
        // init has emptied the group, so load fills in its default codes here.
        loaded.load(group);
        loaded.logicNor = QStringLiteral("");
        QVERIFY(hex(blockOf(loaded))
                    .endsWith(QStringLiteral(
                        "00 00 00 08 00 38 00 38 00 30 00 31 00 00 00 00 00 00 00 18 00 2F 00 5A "
                        "00 72 00 45 00 4F 00 70 00 74 00 69 00 6F 00 6E 00 73 00 2F")));
    }

    void blockRoundTrip()
    {
        ZrEOptions written(0);
        written.LowerCase = 2;
        written.Letters[25] = true;
        written.Font = QFont(QStringLiteral("Arial"), 15);
        written.BoxGap = 7;
        written.MacroList = QStringLiteral("ab%cd%");
        written.logicAnd = QStringLiteral("8743");
        written.FontColor = Qt::green;
        written.ThickVinculum = false;
        const QByteArray bytes = blockOf(written);
        // Profile 4 gives the reading record other values than the written one. UseWingdings is 0
        // there and 1 in profile 0, so the match below shows that it came from the block.
        ZrEOptions read(4);
        QDataStream r(bytes);
        r.setVersion(QDataStream::Qt_4_8);
        QVERIFY(read.readCurrent(r));
        QVERIFY(r.atEnd());
        QCOMPARE(read.LowerCase, 2);
        QVERIFY(read.Letters[25]);
        QCOMPARE(read.Font, written.Font);
        QCOMPARE(read.BoxGap, 7);
        QCOMPARE(read.MacroList, written.MacroList);
        QCOMPARE(read.logicAnd, written.logicAnd);
        // logicOr was not set before writing. Null must not turn into an empty string on the way,
        // since the two are written as different bytes.
        QVERIFY(read.logicOr.isNull());
        QCOMPARE(read.GeneralPen.widthPt, written.GeneralPen.widthPt);
        QCOMPARE(read.UseWingdings, written.UseWingdings);
        // Not in the block: the reading record keeps its own.
        QCOMPARE(read.FontColor, QColor(Qt::black));
        QVERIFY(read.ThickVinculum);
        QCOMPARE(read.Profile, 4);
    }

    void currentBlockVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("boxGap");
        QTest::addColumn<bool>("standardFont");
        // logicAnd, logicOr, logicImplies, logicNot, logicQed, logicIff, logicNor:
        // the block's order, which is not the declaration order.
        QTest::addColumn<QString>("logicCodes");
        // The rows mark where the layout changes: the font flags count from version 6, BoxGap from
        // 7 and the logic codes from 8. The last row shows that a higher version number is not
        // refused.
        QTest::newRow("5") << 5 << 5 << false << ",,,,,,";
        QTest::newRow("6") << 6 << 5 << true << ",,,,,,";
        QTest::newRow("7") << 7 << 7 << true << ",,,,,,";
        QTest::newRow("8") << 8 << 7 << true << "1,2,3,4,5,6,7";
        QTest::newRow("9 reads like 8") << 9 << 7 << true << "1,2,3,4,5,6,7";
    }
    void currentBlockVersions()
    {
        QFETCH(int, version);
        const QByteArray bytes = currentBlock(version);
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_4_8);
        ZrEOptions o(0);
        s >> o;
        // Being at the end shows that the reader took exactly the fields of this version, end tag
        // included; a field too few would leave bytes over.
        QVERIFY(s.atEnd());
        verifyBlockFields(o);
        QTEST(o.BoxGap, "boxGap");
        QTEST(o.useStandardFont, "standardFont");
        QTEST(QStringList({o.logicAnd, o.logicOr, o.logicImplies, o.logicNot, o.logicQed,
                              o.logicIff, o.logicNor})
                  .join(QLatin1Char(',')),
            "logicCodes");
        QCOMPARE(o.ArrowHeadStyle, 1);
        QCOMPARE(o.GeneralPen.pen.color(), QColor(Qt::red));
        // A plain 4-unit QPen is 3pt at 96 dpi, as the ZrPen form says.
        QCOMPARE(o.GeneralPen.widthPt, 3.0);
    }

    void blockWrittenInTheOrderItIsRead()
    {
        // A hand-made version-8 block, read and written again, comes back
        // byte for byte: the writer keeps the field order of the block.
        const QByteArray bytes = currentBlock(8);
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_4_8);
        ZrEOptions o(0);
        QVERIFY(o.readCurrent(s));
        QCOMPARE(hex(blockOf(o)), hex(bytes));
        // Neighbours of one type hold different values in the block.
        QCOMPARE(o.DisplayVect, 1);
        QCOMPARE(o.DoubleCaps, 3);
        QCOMPARE(o.FractionGap, 1);
        QCOMPARE(o.SqrtThickness1, 31);
        QCOMPARE(o.SqrtThickness2, 91);
        QCOMPARE(o.MultiplyStyle, 2);
        QCOMPARE(o.FracLevelMax, 5);
        QCOMPARE(o.FracLevelRatio, 0.4);
        QCOMPARE(o.GreekColor, QColor(Qt::darkRed));
        QCOMPARE(o.UnitColor, QColor(Qt::cyan));
        QCOMPARE(o.UnitsFont, QStringLiteral("A"));
        QCOMPARE(o.UnitsList, QStringLiteral("cm"));
        QCOMPARE(o.NegativeNumberStyle, 2);
        QCOMPARE(o.MatrixVerticalSpacing, 700);
        QCOMPARE(o.MatrixAlign, 0);
        QCOMPARE(o.PermCombStyle, 1);
        QVERIFY(o.WipeBackground && !o.AlignEquals);
    }

    void currentBlockRefusals()
    {
        ZrEOptions o(0);
        const ZrEOptions untouched(0);
        QByteArray wrongTag;
        {
            QDataStream w(&wrongTag, QIODevice::WriteOnly);
            w.setVersion(QDataStream::Qt_4_8);
            // One letter short of the tag that currentBlock writes.
            w << QStringLiteral("ZrEOption") << quint8(8);
        }
        QDataStream r1(wrongTag);
        r1.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!o.readCurrent(r1));

        QByteArray old = currentBlock(8);
        // 4 is below 5, the lowest version read in currentBlockVersions. The refusal comes before
        // LowerCase is stored, so the record keeps its 1 and does not take the block's 2.
        old[24] = char(4); // the version byte after the 24-byte tag
        QDataStream r2(old);
        r2.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!o.readCurrent(r2));
        QCOMPARE(o.LowerCase, untouched.LowerCase);

        // Only the last slash is missing, so the failure comes at the very end, with fields
        // already in the record. A false result therefore does not promise an unchanged record; a
        // caller that needs the old values has to keep a copy.
        const QByteArray badEnd = currentBlock(8, QStringLiteral("/ZrEOptions"));
        QDataStream r3(badEnd);
        r3.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!o.readCurrent(r3));
        QCOMPARE(o.LowerCase, 2); // read before the end tag failed

        // A short block keeps the fields the stream no longer reaches.
        ZrEOptions shortRead(0);
        // Tag, version, ints and flags take 53 bytes, so 60 bytes end after the seventh letter.
        // The font and MatrixAlign lie beyond the cut.
        const QByteArray cut = currentBlock(8).left(60);
        QDataStream r4(cut);
        r4.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!shortRead.readCurrent(r4));
        QCOMPARE(r4.status(), QDataStream::ReadPastEnd);
        QCOMPARE(shortRead.LowerCase, untouched.LowerCase); // read before the cut
        QCOMPARE(shortRead.Font, untouched.Font);
        QCOMPARE(shortRead.MatrixAlign, untouched.MatrixAlign);

        // Each reader only reads its own generation.
        QDataStream r5(currentBlock(8));
        // With the flag off, readCurrent has to give up before it takes a single byte, as position
        // 0 shows, so that readLegacy can still be tried on the same stream.
        currentFormatReading = false;
        QVERIFY(!o.readCurrent(r5));
        QCOMPARE(r5.device()->pos(), 0);
    }

    void legacyBlocks_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("permComb");
        QTest::addColumn<bool>("alignEquals");
        QTest::addColumn<int>("arrowHead");
        QTest::addColumn<bool>("standardFont");
        // The columns follow the growth of legacyBlock: PermCombStyle is stored from version 2,
        // AlignEquals from 3, ArrowHeadStyle from 4 and the font flag from 6. Where a block lacks
        // the field, the row gives the fallback, such as 2 for PermCombStyle in version 1, while
        // later blocks hold 1.
        QTest::newRow("1") << 1 << 2 << false << 0 << false;
        QTest::newRow("3") << 3 << 1 << false << 0 << false;
        QTest::newRow("6") << 6 << 1 << false << 1 << true;
    }
    void legacyBlocks()
    {
        QFETCH(int, version);
        currentFormatReading = false;
        const QByteArray bytes = legacyBlock(version);
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_4_8);
        ZrEOptions o(0);
        // The refused call must leave the stream at its start, or the legacy reader after it would
        // miss the tag.
        QVERIFY(!o.readCurrent(s));
        QVERIFY(o.readLegacy(s));
        QVERIFY(s.atEnd());
        verifyBlockFields(o);
        QCOMPARE(o.FontColor, QColor(0x10, 0x20, 0x30));
        QCOMPARE(o.BoxGap, 5);
        QTEST(o.PermCombStyle, "permComb");
        QTEST(o.AlignEquals, "alignEquals");
        QTEST(o.ArrowHeadStyle, "arrowHead");
        QTEST(o.useStandardFont, "standardFont");

        // The same bytes through operator>> with the flag set read nothing.
        currentFormatReading = true;
        ZrEOptions other(0);
        QDataStream t(bytes);
        t.setVersion(QDataStream::Qt_4_8);
        t >> other;
        // Taken as a current block, the first bytes 0A 5A 72 45 are a big-endian string length and
        // no tag. The record keeps its own 80 and does not get the block's 40.
        QCOMPARE(other.TabWidth, 80);
    }

    void streamValuesAreClamped_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("current") << false;
        QTest::newRow("legacy") << true;
    }
    void streamValuesAreClamped()
    {
        QFETCH(bool, legacy);
        QByteArray bytes;
        if (legacy) {
            // PowerRaise at 123 and FractionGap at 131 (tag 11, version 2,
            // five ints, 34 flags, the 52-byte font, four flags).
            bytes = legacyBlock(6);
            const double ratio = qQNaN();
            const qint32 gap = 1851878767;
            // Each replacement is as long as what it replaces, so the fields after it keep their
            // offsets.
            bytes.replace(123, 8, reinterpret_cast<const char *>(&ratio), 8); // little-endian host
            bytes.replace(131, 4, reinterpret_cast<const char *>(&gap), 4);
        } else {
            // The values leave their ranges in different ways: too large, below zero, infinite and
            // not a number.
            ZrEOptions hostile(0);
            hostile.FractionGap = 1851878767;
            hostile.FracLevelRatio = -8.56e29;
            hostile.PowerLevelRatio = qInf();
            hostile.PowerRaise = qQNaN();
            hostile.TabWidth = -5;
            hostile.MatrixVerticalSpacing = std::numeric_limits<int>::max();
            bytes = blockOf(hostile);
        }
        // Has to match the kind of block just built; with the other setting the block would be
        // refused and the checks would see the record's own values.
        currentFormatReading = !legacy;
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_4_8);
        ZrEOptions o(0);
        s >> o;
        QVERIFY(s.atEnd());
        QCOMPARE(o.FractionGap, 5);
        // Infinity can be ordered and ends at the upper limit of 1.0, but NaN compares false with
        // both limits. A range check alone would let it through, so it needs a case of its own.
        QCOMPARE(o.PowerRaise, 0.6); // not a number: the load default
        if (!legacy) {
            QCOMPARE(o.FracLevelRatio, 0.0);
            QCOMPARE(o.PowerLevelRatio, 1.0);
            QCOMPARE(o.TabWidth, 0);
            QCOMPARE(o.MatrixVerticalSpacing, 1000);
        }
    }

    void legacyVersionZeroIsRefused()
    {
        currentFormatReading = false;
        QByteArray bytes = legacyBlock(1);
        bytes[11] = 0; // the 16-bit version after the 11-byte tag
        bytes[12] = 0;
        QDataStream s(bytes);
        ZrEOptions o(0);
        QVERIFY(!o.readLegacy(s));
        // Version 1 is the lowest one read. The block holds a TabWidth of 40, so 80 shows that the
        // refusal came before the fields.
        QCOMPARE(o.TabWidth, 80);
    }

    void settingsRoundTrip()
    {
        ZrEOptions saved(0);
        saved.FractionGap = 4;
        saved.MultiplyStyle = 2;
        saved.Letters[3] = true;
        saved.UnitsList = QStringLiteral("m,s");
        saved.Font = QFont(QStringLiteral("Arial"), 14);
        saved.VectorColor = Qt::blue;
        saved.logicQed = QStringLiteral("9633");
        // 1.1 / 0.25 is 4.4, which rounds to 4 quarters, hence the 1.0 expected after loading.
        saved.GeneralPen.setWidthPt(1.1);
        saved.save(group);
        {
            QSettings settings;
            settings.beginGroup(group);
            // The full list makes the test fail when a key is renamed, dropped or added. FontColor
            // and ThickVinculum are among the keys, although the stream block leaves both out.
            QStringList keys = QStringLiteral(
                "PowerRaise FractionGap SqrtGap BoxGap SqrtThickness1 SqrtThickness2 "
                "MultiplyStyle FracLevelMax PowerLevelMax FracLevelRatio PowerLevelRatio "
                "VectorArrowSize GeneralPen IntegralStyle PermCombStyle UnitsBold UnitsItalic "
                "QuoteBold QuoteItalic UnitsFont QuoteFont FunctionFont VectorFont GreekColor "
                "VariableColor FunctionColor UnitColor QuoteColor VectorColor redTicks "
                "ShrinkNonAlgebraicFractions ExpandSubtract NegativeNumberStyle "
                "MatrixVerticalSpacing MatrixHorizontalSpacing MatrixAlign UseWordFont "
                "useStandardFont useStandardFontSize FunctionsItalic FunctionsBold "
                "VariablesItalic VariablesBold GreekItalic GreekBold UsePhiVariant "
                "UseSigmaVariant UseThetaVariant UseUpsilonVariant UsePiVariant Font FontColor "
                "TabWidth VerticalSpacing LowerCase DisplayVect DoubleCaps DetectColumnVectors "
                "UnitsList MacroList RaiseDecimal UseZodevevovEntry ThickVinculum "
                "UseIndicatedVectors UseAutomaticVectors UseWingdings WipeBackground "
                "VerticalAlignStyle AlignEquals UseOneFont ArrowHeadStyle logicAnd logicOr "
                "logicImplies logicIff logicNot logicQed logicNor")
                                   .split(QLatin1Char(' '));
            // 26 letter keys join the 78 names above, which gives the 104 checked below.
            for (char letter = 'A'; letter <= 'Z'; ++letter)
                keys << QStringLiteral("Letters_") + QLatin1Char(letter);
            // Both lists are sorted because childKeys need not return the keys in the order of the
            // list above.
            keys.sort();
            QStringList stored = settings.childKeys();
            stored.sort();
            QCOMPARE(stored.size(), 104);
            QCOMPARE(stored, keys);
        }
        // Again a profile with other values, so that a match must come from the settings:
        // LowerCase is 0 in profile 4 and 1 in profile 0.
        ZrEOptions loaded(4);
        loaded.load(group);
        QCOMPARE(loaded.FractionGap, 4);
        QCOMPARE(loaded.MultiplyStyle, 2);
        QVERIFY(loaded.Letters[3]);
        QCOMPARE(loaded.UnitsList, saved.UnitsList);
        QCOMPARE(loaded.MacroList, saved.MacroList);
        QCOMPARE(loaded.LowerCase, saved.LowerCase);
        QCOMPARE(loaded.Font, saved.Font);
        QCOMPARE(loaded.VectorColor, QColor(Qt::blue));
        QCOMPARE(loaded.logicQed, saved.logicQed);
        QCOMPARE(loaded.UnitsBold, saved.UnitsBold);
        QCOMPARE(loaded.AlignEquals, saved.AlignEquals);
        // The profiles' matrix row gap survives a save and a load.
        QCOMPARE(loaded.MatrixVerticalSpacing, 500);
        // The pen comes back at 96 dpi, rounded to a quarter point.
        QCOMPARE(loaded.GeneralPen.widthPt, 1.0);
        // Unstored fields stay the loading record's own.
        QVERIFY(loaded.MinimalSyntax);
        // Profile is not among the stored keys, so a loaded record does not tell which profile its
        // settings came from.
        QCOMPARE(loaded.Profile, 4);
    }

    void settingsClamps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");
        // Each row but the last stores a number beyond one end of a range and expects that end
        // back. The last stores text, which reads as 0, the way QVariant::toInt treats text that
        // is no number.
        QTest::newRow("tab width") << "TabWidth" << QVariant(120) << QVariant(80);
        QTest::newRow("power raise") << "PowerRaise" << QVariant(-1.0) << QVariant(0.0);
        QTest::newRow("level ratio") << "FracLevelRatio" << QVariant(3.5) << QVariant(1.0);
        QTest::newRow("fraction gap") << "FractionGap" << QVariant(-4) << QVariant(0);
        QTest::newRow("vertical spacing") << "VerticalSpacing" << QVariant(9000) << QVariant(5000);
        QTest::newRow("matrix rows") << "MatrixVerticalSpacing" << QVariant(1500) << QVariant(1000);
        QTest::newRow("double caps (current)") << "DoubleCaps" << QVariant(7) << QVariant(3);
        QTest::newRow("unreadable int") << "SqrtGap" << QVariant("many") << QVariant(0);
    }
    void settingsClamps()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        {
            // The inner block ends this object, which writes out pending changes, before load
            // reads the group.
            QSettings settings;
            settings.beginGroup(group);
            settings.setValue(key, stored);
        }
        ZrEOptions o(0);
        o.load(group);
        // A key without a branch here falls through to SqrtGap, so a new row in the table also
        // needs a new branch.
        const QVariant actual = key == "TabWidth" ? QVariant(o.TabWidth)
            : key == "PowerRaise"                 ? QVariant(o.PowerRaise)
            : key == "FracLevelRatio"             ? QVariant(o.FracLevelRatio)
            : key == "FractionGap"                ? QVariant(o.FractionGap)
            : key == "VerticalSpacing"            ? QVariant(o.VerticalSpacing)
            : key == "MatrixVerticalSpacing"      ? QVariant(o.MatrixVerticalSpacing)
            : key == "DoubleCaps"                 ? QVariant(o.DoubleCaps)
                                                  : QVariant(o.SqrtGap);
        QCOMPARE(actual, loaded);
    }

    void loadFromEmptyGroup()
    {
        ZrEOptions o(0);
        o.LowerCase = 2;
        o.UnitsList = QStringLiteral("kg");
        o.MacroList = QString();
        o.load(group);
        // Missing keys are handled in two ways. This field and the ones down to VariablesItalic
        // take a fixed load default, even where the profile differs: FractionGap is 0 after
        // setDefaults but 3 after load.
        QCOMPARE(o.MatrixVerticalSpacing, 500);
        QCOMPARE(o.MatrixHorizontalSpacing, 500);
        QCOMPARE(o.FractionGap, 3);
        QVERIFY(!o.UnitsBold);
        QVERIFY(o.VariablesItalic);
        // LowerCase, UnitsList and MacroList keep what the record held before, which is why the
        // test sets them to values of its own first. A null string stays null and does not become
        // empty.
        QCOMPARE(o.LowerCase, 2);
        QCOMPARE(o.UnitsList, QStringLiteral("kg"));
        QVERIFY(o.MacroList.isNull());
        QCOMPARE(o.logicAnd, QStringLiteral("8226"));
        QCOMPARE(o.logicNor, QStringLiteral("8711"));
        QCOMPARE(o.Font, QFont(QStringLiteral("Times New Roman"), 12));
        // 0.75pt is one unit at 96 dpi, 72 / 96.
        QCOMPARE(o.GeneralPen.widthPt, 0.75);
    }
};

ZR_TEST_MAIN(TestZrEOptionsIO)
#include "tst_zreoptionsio.moc"
