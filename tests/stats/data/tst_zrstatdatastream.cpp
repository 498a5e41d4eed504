/*
 * Checks how a statistics document is written to and read from binary streams, from the current
 * ZrS3 block back to the oldest ZrS records. Builder functions lay the blocks out field by field,
 * apart from the document's own writer, so a wrong order or width on either side shows up. The
 * stream operator reads blocks of the current format, while readVersion2 and readOldFormat take
 * the two older little-endian layouts. Most reading tests also check that two global format
 * variables come back as they were, since the readers share them. Damaged and shortened blocks
 * must end in a stream error, and the sample blocks can be saved as fuzz seeds.
 */
#include "ZrGlobals.h"
#include "ZrLegacyBytes.h"
#include "ZrProcessorClock.h"
#include "ZrStatCompatibility.h"
#include "ZrStatData3.h"
#include "ZrTestApp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {
using Writer = std::function<void(QDataStream &)>;

// The stream version is fixed because it decides how fonts, pens and brushes are encoded;
// readBytes uses the same one.
QByteArray bytesOf(const Writer &write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    write(stream);
    return bytes;
}

/// Runs the reader over the bytes; answers the stream status.
QDataStream::Status readBytes(
    const QByteArray &bytes, const std::function<void(QDataStream &)> &read, qint64 *used = nullptr)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened, since an open QBuffer ignores setData.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    read(stream);
    // QDataStream does not read ahead, so the position of the buffer is exactly how far the reader
    // got. Tests compare it with the block size to find fields skipped or read twice.
    if (used)
        *used = buffer.pos();
    return stream.status();
}

/// The current data set block as the format lays it out.
void writeDataSetBlock(QDataStream &out, const ZrOptionDataSet &d)
{
    // An incomplete data set ends after its version and flag, five bytes in all, so its other
    // fields are lost on writing.
    out << qint32(3) << d.isComplete();
    if (!d.isComplete())
        return;
    // The casts fix the width of these fields at four bytes, whatever type the members have. The
    // number of item styles comes last, directly before the styles it counts.
    out << qint32(d.graphType) << qint32(d.column1) << qint32(d.column2) << qint32(d.column3)
        << qint32(d.pointType) << qint32(d.pointSize) << d.penValue << d.brushValue << d.autoBrush
        << qint32(d.colourMode) << d.highlightLineColor << d.highlightBrushColor << d.highlightFill
        << qint32(d.highlightSize) << qint32(d.transparency) << d.ignoreData
        << qint32(d.regressionModel) << qint32(d.smoothingType) << d.showLine << d.showPoints
        << d.fillGaps << qint32(d.cycleLen) << d.showLines << d.showResiduals << d.spare1
        << d.spare2 << d.spareFlag << qint32(d.itemStyles.size());
    for (const ZrItemStyle &style : d.itemStyles)
        out << style.pen << style.brush << style.transparency << style.item;
}

/// The current options block of the given version, with its gated fields.
void writeOptionsBlock(QDataStream &out, const ZrOptionStat3 &o, qint32 version,
    const QString &classTag = "ZrOptionStat3", const QString &endTag = "/ZrOptionStat3/")
{
    // The two tags are parameters so that a test can write a block whose opening or closing name
    // is wrong.
    out << QString("ZrS3") << classTag << version;
    // A version of 0 leaves the header and the end tag with nothing between them.
    if (version > 0) {
        out << o.title << o.titleIsEquation << o.titleFont << o.ancillaryFont << o.showLegend
            << o.legendFont << o.lineUsesLabels << o.barDeleteGap << o.barWidthRatio
            << qint32(o.pieSectorShow) << qint32(o.pieDisplayType) << o.pieAngledText
            << qint32(o.boxPlotStatType) << o.boxShowOutliers << o.boxDifferentiateOutliers
            << o.boxShowConfidenceIntervalNZ << qint32(o.cfShowFreq) << o.cfShowDots
            << o.scatterJoinDots << o.residualsJoinDots << qint32(o.histogramNumberGroups)
            << o.histogramWidth << qint32(o.histogramShowFreq) << o.stemLeafSortData
            << o.stemLeafSortSecondary << o.stemLeafRoundLeaf << o.stemLeafAllowSplit
            << o.stemLeafHigh << o.stemLeafLow << qint32(o.stemLeafNumStems) << o.stemLeafReverse
            << o.freqPolyShowEnds << qint32(o.pictoOrientate) << qint32(o.reserved1)
            << qint32(o.reserved2);
        ZrOptionPlane5::write(out, o.plane);
        // Versions 1 and 2 hold six data sets, later ones 24. The version alone tells a reader how
        // many follow; no count is stored.
        for (int i = 0; i < (version > 2 ? 24 : 6); ++i)
            writeDataSetBlock(out, o.dataSets[i]);
        for (bool flag : o.columnFlags)
            out << flag;
    }
    // Fields added later stand behind the older ones, each with its own gate. Version 3 therefore
    // has stemLeafSpaces but neither cfShowArrow nor the two histogram fields.
    if (version > 1)
        out << o.stemLeafSpaces;
    if (version > 3)
        out << o.cfShowArrow;
    if (version > 5)
        out << o.histogramAutoStartGroups << o.histogramStartGroups;
    // The end tag closes each version. A reader that takes one gated field too many or too few
    // does not find it here.
    out << endTag;
}

/// A current column record with the given cells (text, state byte, row).
void writeColumnRecord(QDataStream &out, const ZrStatColumn3 &column)
{
    // Only what was typed is stored. Values and frequencies are missing from the record and have
    // to be worked out again from the texts and the pairing. The cell count is unsigned, unlike
    // the other integers here.
    out << column.titleText << column.formula << qint32(column.chosenKind) << qint32(column.index)
        << column.name << quint32(column.cellList().size());
    for (const ZrStatCell &cell : column.cellList())
        out << cell.text << cell.stateByte << cell.row;
}

/// A document with a complete and an incomplete data set, item styles and
/// two columns with cells.
void fillSample(ZrStatData3 &document)
{
    ZrOptionStat3 &o = document.options;
    o.title = "Results";
    o.titleFont.setBold(true);
    o.barWidthRatio = 0.3;
    o.stemLeafHigh = "Hi";
    o.reserved1 = 5;
    o.columnFlags[3] = true;
    o.stemLeafSpaces = true;
    o.cfShowArrow = false;
    o.histogramAutoStartGroups = false;
    o.histogramStartGroups = 7.5;
    ZrOptionDataSet &first = o.dataSets[0];
    // One column completes this data set, so all its fields are written.
    first.column1 = 2;
    first.pointSize = 9;
    first.spare1 = 2.25;
    // The item style made by this call becomes the first in the list, whose pen is changed next.
    first.setItemBrush(3, QBrush(Qt::green));
    first.itemStyles[0].pen.setWidthPt(1.5);
    // A scatter graph needs two columns and gets one, so this data set is incomplete. Its point
    // size of 11 is never written, and the round trip finds the default 5 instead.
    o.dataSets[1].graphType = StatGraphScatter;
    o.dataSets[1].column1 = 3;
    o.dataSets[1].pointSize = 11;
    ZrStatColumn3 &c = document.columns[2];
    c.titleText = "Heights";
    c.formula = "A+1";
    c.setChosenKind(StatKindGroup);
    // Rows 0, 4 and 9 leave gaps, so the row numbers themselves must be stored. The cells also
    // cover a class, a negative number and a plain text.
    c.setText(0, "10-20");
    c.setText(4, "-5");
    c.setState(4, StatStateMasked);
    // The flag is added with an or, so the masked state set one line earlier stays in the same
    // byte.
    c.cellFor(4, true).stateByte |= ZrStatValue::flagMask;
    c.setText(9, "red");
    document.columns[3].setText(1, "7");
    // This frequency is set in memory only and does not survive the stream; the round trip reads
    // 0.
    document.columns[3].cellFor(1, true).frequency = 4;
}

/// Little-endian records: the shared builder plus the records of the
/// statistics blocks.
struct StatLegacy : ZrLegacyBytesOf<StatLegacy>
{
    // The content is zero, but the length counts: later fields are found by their position alone.
    StatLegacy &gdiplusPen()
    {
        bytes.append(QByteArray(16, '\0'));
        return *this;
    }
    // Eight bytes, against sixteen in solidBrush. Swapping the two would shift whatever follows.
    StatLegacy &brush()
    {
        i32(0);
        bytes.append(QByteArray(4, '\0'));
        return *this;
    }
    StatLegacy &solidBrush()
    {
        bytes.append(QByteArray(16, '\0'));
        return *this;
    }
    // The bytes run blue, green, red, then a full alpha: argb(4, 5, 6) is stored as 6, 5, 4, 255
    // and is read back as QColor(4, 5, 6).
    StatLegacy &argb(int r, int g, int b)
    {
        raw(quint8(b)).raw(quint8(g)).raw(quint8(r)).raw(quint8(255));
        return *this;
    }
    /// The 72-byte LOGFONT record: face at 32, colour at 64, size at 68.
    StatLegacy &logFont(const char *face, int points, int red = 0)
    {
        QByteArray record(72, '\0');
        // The terminating zero is not copied; the zero-filled record supplies it, provided the
        // name is shorter than the 32 bytes before the colour.
        std::memcpy(record.data() + 32, face, std::strlen(face));
        record[64] = char(red);
        qToLittleEndian(qint32(points * 47), record.data() + 68);
        bytes.append(record);
        return *this;
    }
    /// The fields of a data set record after its graph type (parts B to D).
    StatLegacy &dataSetFields(int type, int column1, int column2, int pointSize, bool gdi)
    {
        // The third column is unset in each record built here.
        i32(type).i32(column1).i32(column2).i32(-1).i32(4).i32(pointSize);
        // The two record forms differ in their pen and brush records, and below also in the width
        // of some flags.
        if (gdi)
            pen(1.0).solidBrush();
        else
            gdiplusPen().brush();
        // In the order of writeDataSetBlock: the brush flag and colour mode, two highlight
        // colours, the fill flag, the sizes 8 and 99 for highlight and transparency, then the flag
        // to ignore data.
        flag(false).i32(2).argb(1, 2, 3).argb(4, 5, 6).flag(true).i32(8).i32(99).flag(true);
        i32(3).i32(2);
        // The GDI form stores these flags as four-byte integers. Those written with flag directly
        // have the same width in both forms.
        const auto boolean = [this, gdi](bool v) {
            if (gdi)
                raw(qint32(v ? 1 : 0));
            else
                flag(v);
        };
        // Line off, points on, gaps not filled; after the cycle length of 6, the two flags for
        // lines and residuals. version2Blocks checks the first two and the 6.
        boolean(false);
        boolean(true);
        boolean(false);
        i32(6);
        boolean(false);
        boolean(true);
        return real(1.5).real(2.5).flag(false);
    }
    // The brush forms are the other way round than in dataSetFields: here a GDI record takes the
    // short brush and the other one the solid brush. Items are numbered from 1.
    StatLegacy &items(int count, bool gdi)
    {
        for (int i = 0; i < count; ++i) {
            pen(0.5);
            if (gdi)
                brush();
            else
                solidBrush();
            i32(100).i32(i + 1);
        }
        return *this;
    }
    /// Version-2 data set records of versions 1, 2 and 3.
    StatLegacy &dataSetV1(int type, int column1)
    {
        // Version 1 has no completeness flag, so its fields follow the version at once. Two 16-bit
        // values stand before the items, where versions 2 and 3 use one 32-bit count.
        i32(1).dataSetFields(type, column1, -1, 25, false);
        return i16(1).i16(0).items(1, false);
    }
    StatLegacy &dataSetV2(int type, int column1, int column2)
    {
        // The flag after the version marks the record as complete. The fields are in the GDI form.
        i32(2).flag(true).dataSetFields(type, column1, column2, 25, true);
        return i32(1).items(1, true);
    }
    StatLegacy &dataSetV3(int type, int column1)
    {
        // Two complete parts follow each other, each with its own flag and a count of no items.
        // The first names column 40, which no document has, so a reader that keeps the first part
        // is found out.
        i32(3).flag(true).dataSetFields(type, 40, -1, 30, false).i32(0);
        flag(true).dataSetFields(type, column1, -1, 30, true);
        return i32(0);
    }
    StatLegacy &legacyColumnHeader(const QString &title, int chosenKind, int index)
    {
        // The formula is left empty, and the name follows from the index: 2 gives C.
        text(title).text("").i32(chosenKind).i32(index).text(QString(QChar('A' + index)));
        return *this;
    }
};

/// A version-2 ("ZrS2a" or "ZrS2") block: options, then the columns.
QByteArray version2Block(const QString &tag, qint32 version, bool withColumns = true)
{
    // The order is the same as in writeOptionsBlock, but the values have the older encodings. Many
    // values differ from each other, such as 70 and -70 for the reserved fields, so that a mix-up
    // shows.
    StatLegacy b;
    b.text(tag).i32(version);
    b.text("Old title").flag(true).font("Arial", 14, false).font("Courier", 10, false);
    b.flag(true).font("Times", 9, false).flag(false).flag(true).real(0.25);
    b.i32(1).i32(1).flag(true).i32(1).flag(false).flag(false).flag(true).i32(2).flag(true);
    b.flag(true).flag(false).i32(8).real(2.5).i32(1).flag(true).flag(false).flag(false);
    b.flag(true).text("U").text("D").i32(9).flag(true).flag(false).i32(1).i32(70).i32(-70);
    b.plane4(3);
    // One block carries all three record versions, since each data set states its own. They fill
    // the first three places, so the loop below starts at 3.
    b.dataSetV1(StatGraphDot, 0).dataSetV2(StatGraphScatter, 1, 2).dataSetV3(StatGraphLine, 4);
    // A single zero stands for each remaining data set. As in the current format, there are 24 in
    // all above version 2 and six otherwise.
    for (int i = 3; i < (version > 2 ? 24 : 6); ++i)
        b.i32(0);
    for (int i = 0; i < 26; ++i)
        b.flag(i == 5);
    // These gated fields come after the column flags. The versions built by the tests, 2 and 4,
    // have one of them or both.
    if (version > 1)
        b.flag(true);
    if (version > 3)
        b.flag(false);
    if (!withColumns)
        return b.bytes;
    // A ZrS2a block includes the row column as its 27th; a ZrS2 block stops at Z.
    const int columns = tag == "ZrS2a" ? 27 : 26;
    for (int i = 0; i < columns; ++i) {
        b.legacyColumnHeader(i == 1 ? "Ages" : "", 0, i);
        // B has two cells, each a row, a text and a state: 12 in row 0 with state 1, the class 0-5
        // in row 3 with state 3. A row of 10000 ends its list and -1 ends the others, so both
        // endings are covered.
        if (i == 1)
            b.i32(0).text("12").i32(1).i32(3).text("0-5").i32(3).i32(10000);
        else
            b.i32(-1);
    }
    return b.bytes;
}

/// The oldest block ("ZrS", version 3) with old graph code W and the ten
/// column indices r0..r9 = 0..9.
QByteArray oldestOptionsBlock(int code)
{
    // No field carries a name or a length of its own, so the runs of zero bytes must have exactly
    // these sizes for a reader to find what follows.
    StatLegacy b;
    b.text("ZrS").i32(3).text("Oldest").text("x name").text("y name").text("").text("");
    b.i32(0).flag(false);
    // How these ten indices form data sets depends on the code written next: in pairs they fill
    // five scatter sets, in threes they fill three triangles with the last index left over.
    for (int i = 0; i < 10; ++i)
        b.i32(i);
    b.i32(code).logFont("Arial", 20).logFont("Times", 11).logFont("Courier", 9);
    b.logFont("Arial", 8, 200).flag(true).flag(true).flag(true).flag(false).i32(0).i32(1);
    b.bytes.append(QByteArray(480, '\0'));
    b.flag(false).flag(false);
    // Each colour has its own red part, so a data set shows which one it took: data set 2 must
    // have a pen with red 20.
    for (int i = 0; i < 10; ++i)
        b.colour(10 * i, 0, 0);
    b.flag(false).flag(false).bytes.append(QByteArray(3, '\0'));
    for (int i = 0; i < 10; ++i)
        b.i32(1);
    b.flag(false).flag(false).i32(32801).i32(32802).i32(32806).i32(32807);
    b.colour(1, 0, 0).colour(2, 0, 0).colour(3, 0, 0).colour(4, 0, 0);
    // The 14 arrives as the number of histogram groups. Further down, 13 is the number of stems
    // and 77 and -77 are stored for the reserved fields.
    b.i32(14).flag(false).flag(true).bytes.append(QByteArray(2, '\0'));
    b.i32(6).flag(true).flag(false).bytes.append(QByteArray(2, '\0'));
    for (int i = 0; i < 20; ++i)
        b.i32(2);
    b.i32(2).flag(false).flag(true).bytes.append(QByteArray(2, '\0'));
    // Point types 5 to 9, one for each of the five scatter pairs.
    for (int i = 0; i < 5; ++i)
        b.i32(i + 5);
    b.i32(0).i32(0).i32(3).i32(0).i32(0).flag(false).bytes.append(QByteArray(3, '\0'));
    b.flag(false).flag(false).flag(false).bytes.append(QByteArray(1, '\0'));
    for (int i = 0; i < 5; ++i)
        b.i32(7);
    b.i32(0).i32(1).i32(2).i32(77).i32(-77).flag(false).i32(0).i32(0);
    for (int i = 0; i < 5; ++i)
        b.flag(false);
    b.flag(true).flag(true).flag(true).text("HH").text("LL").i32(13).flag(false);
    // The blue goes to the grid pen of the triangle graph and the three texts to its corners; the
    // test looks for Q as the second.
    b.colour(0, 0, 255).i32(32803).text("P").text("Q").text("R").flag(true).flag(true);
    b.axes2(3, true);
    return b.bytes;
}

/// Oldest column records: A holds 1, 2 (frequency 3); C is a group column
/// with the class 10-20 at row 0; D holds the text "4" at row 0.
QByteArray oldestColumns()
{
    StatLegacy b;
    for (int i = 0; i < 27; ++i) {
        const int chosen = i == 2 ? StatKindGroup : StatKindAuto;
        b.legacyColumnHeader("", chosen, i);
        // A cell is a row, a number, a frequency and a text, and a row of -1 ends the list. In A
        // the second cell has no text, so 2 has to come from its number. In the group column C the
        // number is the lower bound and the text the upper one, 10 and 20.
        if (i == 0)
            b.i32(0).real(1).i32(1).text("1").i32(3).real(2).i32(3).text("").i32(-1);
        else if (i == 2)
            b.i32(0).real(10).i32(1).text("20").i32(-1);
        else if (i == 3)
            b.i32(0).real(0).i32(1).text("4").i32(-1);
        else
            b.i32(-1);
    }
    return b.bytes;
}

// Create one before reading and ask it afterwards. The constructor sets both globals to the values
// of the current format, so a reader that switches them for an older block and leaves early is
// noticed.
struct GlobalsCheck
{
    GlobalsCheck()
    {
        documentFormatVersion = zrFormatV5;
        currentFormatReading = true;
    }
    bool unchanged() const { return documentFormatVersion == zrFormatV5 && currentFormatReading; }
};
} // namespace

// Each test builds its bytes, reads them into a new document and compares fields, mostly with the
// stream status and the number of bytes used.
class TestZrStatDataStream : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
        // Reading depends on these two globals, so each test starts with the values of the current
        // format, whatever the previous one left.
        documentFormatVersion = zrFormatV5;
        currentFormatReading = true;
    }

    // Compares the document's writer with the layout spelled out in the helpers. The other tests
    // that build blocks with these helpers rely on the two being equal.
    void currentBlockBytes()
    {
        ZrStatData3 document;
        fillSample(document);
        const QByteArray expected = bytesOf([&](QDataStream &out) {
            writeOptionsBlock(out, document.options, 6);
            // The columns include the row column, which is stored like the others, with all its
            // cells.
            for (const ZrStatColumn3 &column : document.columns)
                writeColumnRecord(out, column);
        });
        const QByteArray written = bytesOf([&](QDataStream &out) { out << document; });
        // Hexadecimal text makes the differing bytes readable when the comparison fails.
        QCOMPARE(written.toHex(), expected.toHex());
        QCOMPARE(document.options.formatTag, QStringLiteral("ZrS3"));
        // The incomplete data set is its version and a false flag only.
        const QByteArray incomplete
            = bytesOf([&](QDataStream &out) { out << document.options.dataSets[1]; });
        QCOMPARE(incomplete.toHex(), QByteArray("0000000300"));
    }

    // The sample is written and read by the document's own operators, so this shows that the two
    // agree; currentBlockBytes is what fixes the layout.
    void roundTrip()
    {
        ZrStatData3 document;
        fillSample(document);
        const QByteArray bytes = bytesOf([&](QDataStream &out) { out << document; });
        ZrStatData3 read;
        const GlobalsCheck globals;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);
        QVERIFY(globals.unchanged());
        // This is set by reading; the options say with it that they came from a stream.
        QVERIFY(read.options.loaded);
        QCOMPARE(read.options.formatTag, QStringLiteral("ZrS3"));
        QCOMPARE(read.options.title, QStringLiteral("Results"));
        QVERIFY(read.options.titleFont.bold());
        QCOMPARE(read.options.barWidthRatio, 0.3);
        QVERIFY(read.options.columnFlags[3]);
        QCOMPARE(read.options.histogramStartGroups, 7.5);
        QVERIFY(!read.options.cfShowArrow);
        const ZrOptionDataSet &first = read.options.dataSets[0];
        QCOMPARE(first.column1, 2);
        QCOMPARE(first.pointSize, 9);
        QCOMPARE(first.spare1, 2.25);
        QCOMPARE(first.itemStyles.size(), 1);
        QCOMPARE(first.itemStyles.at(0).pen.widthPt, 1.5);
        QCOMPARE(first.itemStyles.at(0).brush.color(), QColor(Qt::green));
        // An incomplete data set keeps what the new document had.
        QCOMPARE(read.options.dataSets[1].pointSize, 5);
        const ZrStatColumn3 &c = read.columns[2];
        QCOMPARE(c.titleText, QStringLiteral("Heights"));
        QCOMPARE(c.formula, QStringLiteral("A+1"));
        QCOMPARE(c.chosenKind, int(StatKindGroup));
        QCOMPARE(c.cellList().size(), 3);
        QVERIFY(c.cell(0).isInterval());
        QCOMPARE(c.cell(0).upper, 20.0);
        // State and flag share one byte, and both parts must come back.
        QCOMPARE(int(c.cell(4).stateByte), int(ZrStatValue::flagMask | StatStateMasked));
        QCOMPARE(c.cell(9).text, QStringLiteral("red"));
        // D pairs with the group column C, which has no class in row 1: the
        // cell keeps its own number with no frequency, as the table pairs it.
        QCOMPARE(read.columns[3].cell(1).value, 7.0);
        QCOMPARE(read.columns[3].cell(1).frequency, 0.0);
        // The row column went through the stream cell by cell and still has its 10000 cells,
        // neither doubled nor lost.
        QCOMPARE(read.columns[26].cellList().size(), 10000);
    }

    /// A frequency column's cells carry the values of the column they pair
    /// with and their typed numbers as frequencies; streams keep only the
    /// texts, so a document read back pairs them again.
    void frequencyColumnsPairAgainWhenRead()
    {
        ZrStatData3 document;
        // A grouped table in A and B; data in D with two frequency columns.
        const QStringList classes = {"0-10", "10-30", "30-40"};
        document.columns[0].setChosenKind(StatKindGroup);
        document.columns[1].setChosenKind(StatKindFrequency);
        // The last count is not a number: the cell keeps the text x and gets a frequency of 0, so
        // the total for the table is 5 + 8 = 13.
        const QStringList counts = {"5", "8", "x"};
        for (int row = 0; row < 3; ++row) {
            document.columns[0].setText(row, classes.at(row));
            // In memory the class is given along with the count, as in an edited table. Only the
            // count is a text of the cell, so only it reaches the stream.
            document.columns[1].setValueText(row, classes.at(row));
            document.columns[1].setCellFrequencyText(row, counts.at(row));
        }
        // E and F both count the values in D. F has to step over E to find them, and it has a
        // count in row 0 alone.
        document.columns[4].setChosenKind(StatKindFrequency);
        document.columns[5].setChosenKind(StatKindFrequency);
        const QStringList values = {"2", "4"};
        const QStringList first = {"7", "1"};
        for (int row = 0; row < 2; ++row) {
            document.columns[3].setText(row, values.at(row));
            document.columns[4].setValueText(row, values.at(row));
            document.columns[4].setCellFrequencyText(row, first.at(row));
        }
        document.columns[5].setValueText(0, values.at(0));
        document.columns[5].setCellFrequencyText(0, QStringLiteral("3"));
        document.refreshKinds();
        const QByteArray bytes = bytesOf([&](QDataStream &out) { out << document; });
        ZrStatData3 read;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);

        struct Expected
        {
            // A single number has the same lower and upper value, as in 2, 2; a class has its two
            // bounds.
            int column, row;
            double value, upper, frequency;
        };
        // The third class keeps its bounds 30 and 40 although its count is no number. The last
        // entry is F, which takes the value 2 from D and not the 7 counted in E.
        const Expected cells[] = {{1, 0, 0, 10, 5}, {1, 1, 10, 30, 8}, {1, 2, 30, 40, 0},
            {4, 0, 2, 2, 7}, {4, 1, 4, 4, 1}, {5, 0, 2, 2, 3}};
        for (const Expected &e : cells) {
            const ZrStatCell cell = read.columns[e.column].cell(e.row);
            const QString where = QStringLiteral("column %1 row %2").arg(e.column).arg(e.row);
            QVERIFY2(cell.value == e.value && cell.upper == e.upper, qPrintable(where));
            QVERIFY2(cell.frequency == e.frequency, qPrintable(where));
            QCOMPARE(cell.text, document.columns[e.column].cell(e.row).text);
        }
        QCOMPARE(read.columns[1].pairedKind, int(StatKindGroup));
        QCOMPARE(read.columns[5].pairedKind, int(StatKindData));
        // The grouped statistics come from the classes and their counts.
        QCOMPARE(read.columns[1].statisticValues(ZrStatColumn3::FullList).value(0),
            QStringLiteral("13"));
        // Writing the read document gives the same bytes, so the values filled in by pairing have
        // not changed the stored texts.
        QCOMPARE(bytesOf([&](QDataStream &out) { out << read; }), bytes);
    }

    // Each version is tested with a block that really lacks the later fields. Version 9 has the
    // same fields as 6, since no gate lies higher.
    void versionGates_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("6") << 6;
        QTest::newRow("9 reads like 6") << 9;
    }
    void versionGates()
    {
        QFETCH(int, version);
        ZrStatData3 source;
        fillSample(source);
        // Data set 10 lies behind the first six, so it is present in the stream only from version
        // 3 on.
        source.options.dataSets[10].column1 = 7;
        const QByteArray bytes
            = bytesOf([&](QDataStream &out) { writeOptionsBlock(out, source.options, version); });
        ZrOptionStat3 read;
        read.setDefaults();
        // The sample stores false here. Finding true afterwards therefore proves that the field
        // was not read, as it must be below version 4.
        read.cfShowArrow = true;
        qint64 used = 0;
        QCOMPARE(readBytes(
                     bytes, [&](QDataStream &in) { in >> read; }, &used),
            QDataStream::Ok);
        // The reader must stop exactly at the end of the block. A wrong gate would leave bytes
        // over or run into the end tag.
        QCOMPARE(used, qint64(bytes.size()));
        QCOMPARE(read.title, QStringLiteral("Results"));
        QCOMPARE(read.dataSets[0].column1, 2);
        // For version 3, the column of data set 10 and the stem setting are read, while the arrow
        // flag and the histogram start keep what the options had before.
        QCOMPARE(read.dataSets[10].column1, version >= 3 ? 7 : -1);
        QCOMPARE(read.stemLeafSpaces, version >= 3);
        QCOMPARE(read.cfShowArrow, version < 4);
        QCOMPARE(read.histogramStartGroups, version >= 6 ? 7.5 : 0.0);
        QCOMPARE(read.histogramAutoStartGroups, version < 6);
    }

    // The tags differ in whether the row column is stored, the versions in the number of data sets
    // and in the gated fields.
    void version2Blocks_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("version");
        QTest::newRow("ZrS2a") << "ZrS2a" << 4;
        QTest::newRow("ZrS2") << "ZrS2" << 4;
        QTest::newRow("ZrS2a version 2") << "ZrS2a" << 2;
    }
    void version2Blocks()
    {
        QFETCH(QString, tag);
        QFETCH(int, version);
        const QByteArray bytes = version2Block(tag, version);
        ZrStatData3 read;
        // As in versionGates, true is the opposite of what the block stores, so it shows whether
        // the gated field was read.
        read.options.cfShowArrow = true;
        qint64 used = 0;
        bool result = false;
        const GlobalsCheck globals;
        QCOMPARE(readBytes(
                     bytes, [&](QDataStream &in) { result = read.readVersion2(in); }, &used),
            QDataStream::Ok);
        // The reader reports success by its answer as well as by the stream status, and both are
        // checked.
        QVERIFY(result);
        QVERIFY(globals.unchanged());
        QCOMPARE(used, qint64(bytes.size()));
        const ZrOptionStat3 &o = read.options;
        QCOMPARE(o.title, QStringLiteral("Old title"));
        QCOMPARE(o.titleFont.family(), QStringLiteral("Arial"));
        QCOMPARE(o.barWidthRatio, 0.25);
        QCOMPARE(o.stemLeafHigh, QStringLiteral("U"));
        QCOMPARE(o.reserved2, -70);
        QCOMPARE(o.plane.triGraphC, QStringLiteral("R"));
        QVERIFY(o.columnFlags[5]);
        QCOMPARE(o.stemLeafSpaces, version > 1);
        QCOMPARE(o.cfShowArrow, version <= 3);
        // Record version 1: as stored, with one item style.
        QCOMPARE(o.dataSets[0].graphType, int(StatGraphDot));
        QCOMPARE(o.dataSets[0].column1, 0);
        QCOMPARE(o.dataSets[0].pointSize, 25);
        QCOMPARE(o.dataSets[0].itemStyles.size(), 1);
        QCOMPARE(o.dataSets[0].highlightBrushColor, QColor(4, 5, 6));
        // Record version 2: a fifth of the stored point size.
        QCOMPARE(o.dataSets[1].column2, 2);
        // The stored 25 becomes 5 here, while the version 1 record above keeps 25. The version 3
        // record turns 30 into 6 in the same way.
        QCOMPARE(o.dataSets[1].pointSize, 5);
        QVERIFY(o.dataSets[1].showPoints);
        QVERIFY(!o.dataSets[1].showLine);
        QCOMPARE(o.dataSets[1].cycleLen, 6);
        QCOMPARE(o.dataSets[1].itemStyles.size(), 1);
        // Record version 3: the GDI part follows and wins; column 40 of the
        // first part never stays.
        QCOMPARE(o.dataSets[2].graphType, int(StatGraphLine));
        QCOMPARE(o.dataSets[2].column1, 4);
        QCOMPARE(o.dataSets[2].pointSize, 6);
        const ZrStatColumn3 &b = read.columns[1];
        QCOMPARE(b.titleText, QStringLiteral("Ages"));
        QCOMPARE(b.cell(0).value, 12.0);
        QCOMPARE(b.cell(0).state(), int(StatStateNormal));
        QVERIFY(b.cell(3).isInterval());
        QCOMPARE(b.cell(3).state(), int(StatStateMasked));
        QCOMPARE(b.cellList().size(), 2);
        // The row column of the ZrS2a block was stored without cells and comes back empty. A ZrS2
        // block does not mention it, so the document keeps the numbering it was made with.
        QCOMPARE(read.columns[26].cellList().size(), tag == "ZrS2a" ? 0 : 10000);
    }

    void olderTagsInCurrentReader()
    {
        // A format-5 "ZrS2" block: the tag, then 26 current column records.
        ZrStatData3 source;
        source.columns[4].setText(2, "8");
        // Under this tag the current reader expects no options at all, and the column records have
        // the current layout, not the little-endian one that version2Block builds.
        const QByteArray bytes = bytesOf([&](QDataStream &out) {
            out << QString("ZrS2");
            for (int i = 0; i < 26; ++i)
                writeColumnRecord(out, source.columns[i]);
        });
        ZrStatData3 read;
        const GlobalsCheck globals;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);
        QVERIFY(globals.unchanged());
        QCOMPARE(read.options.formatTag, QStringLiteral("ZrS2"));
        QCOMPARE(read.columns[4].cell(2).value, 8.0);
        // The row column is not in the block and keeps its numbering.
        QCOMPARE(read.columns[26].cellList().size(), 10000);
        QVERIFY(read.options.loaded);
    }

    void oldestBlocks_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("W = 5, scatter pairs") << 5;
        QTest::newRow("W = 15, triangles") << 15;
    }
    void oldestBlocks()
    {
        QFETCH(int, code);
        // The options and the columns are one run of bytes with no mark between them, so the
        // columns can be found only if the options were read to the last byte.
        const QByteArray bytes = oldestOptionsBlock(code) + oldestColumns();
        ZrStatData3 read;
        bool result = false;
        qint64 used = 0;
        const GlobalsCheck globals;
        QCOMPARE(readBytes(
                     bytes, [&](QDataStream &in) { result = read.readOldFormat(in); }, &used),
            QDataStream::Ok);
        QVERIFY(result);
        QVERIFY(globals.unchanged());
        QCOMPARE(used, qint64(bytes.size()));
        const ZrOptionStat3 &o = read.options;
        QCOMPARE(o.title, QStringLiteral("Oldest"));
        QCOMPARE(o.titleFont.family(), QStringLiteral("Arial"));
        QCOMPARE(o.dataSets[2].penValue.pen.color(), QColor(20, 0, 0));
        QCOMPARE(o.histogramNumberGroups, 14);
        QCOMPARE(o.reserved1, 77);
        QCOMPARE(o.stemLeafLow, QStringLiteral("LL"));
        QCOMPARE(o.stemLeafNumStems, 13);
        QVERIFY(o.stemLeafSortSecondary);
        QCOMPARE(o.plane.triGraphB, QStringLiteral("Q"));
        QCOMPARE(o.plane.triGraphGridPen.pen.color(), QColor(0, 0, 255));
        QVERIFY(o.barDeleteGap);
        // Code 5 turns the indices 0 to 9 into the pairs 0 and 1, 2 and 3, up to 8 and 9. The data
        // set after the fifth pair keeps the default graph type.
        if (code == 5) {
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(o.dataSets[i].graphType, int(StatGraphScatter));
                QCOMPARE(o.dataSets[i].column1, 2 * i);
                QCOMPARE(o.dataSets[i].column2, 2 * i + 1);
                QCOMPARE(o.dataSets[i].pointType, i + 5);
                QCOMPARE(o.dataSets[i].regressionModel, 2);
                QVERIFY(!o.dataSets[i].showLines);
                QVERIFY(o.dataSets[i].showResiduals);
            }
            QCOMPARE(o.dataSets[5].graphType, int(StatGraphHistogramStacked));
        } else {
            // Code 15 takes the indices in threes: 0 to 2, 3 to 5 and 6 to 8. One index is left,
            // too few for another triangle, so data set 3 has no column.
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(o.dataSets[i].graphType, int(StatGraphTriangle));
                QCOMPARE(o.dataSets[i].column1, 3 * i);
                QCOMPARE(o.dataSets[i].column3, 3 * i + 2);
            }
            QCOMPARE(o.dataSets[3].column1, -1);
        }
        const ZrStatColumn3 &a = read.columns[0];
        // The text was stored empty and is made from the number 2; the frequency of 3 comes from
        // the record.
        QCOMPARE(a.cell(3).text, QStringLiteral("2"));
        QCOMPARE(a.cell(3).frequency, 3.0);
        // The class text is put together from the stored lower bound 10 and the text 20.
        QCOMPARE(read.columns[2].cell(0).text, QStringLiteral("10-20"));
        QCOMPARE(read.columns[2].kind(), int(StatKindGroup));
    }

    void formatFiveOldestBlockConverts()
    {
        // The current reader also accepts old tags. Here the tag is followed directly by the
        // oldest column records, with no options between.
        const QByteArray bytes
            = bytesOf([](QDataStream &out) { out << QString("1.0.0.9"); }) + oldestColumns();
        ZrStatData3 read;
        // The block brings no options, so this title must still be there after reading.
        read.options.title = "kept";
        read.options.dataSets[0].column1 = 2;
        const GlobalsCheck globals;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);
        QVERIFY(globals.unchanged());
        QCOMPARE(read.options.title, QStringLiteral("kept"));
        QCOMPARE(read.options.formatTag, QStringLiteral("1.0.0.9"));
        // The group column C is followed by D, which is turned into its frequency column. The data
        // set that named C is moved on to D, so 2 becomes 3.
        QCOMPARE(read.options.dataSets[0].column1, 3);
        const ZrStatColumn3 &d = read.columns[3];
        QCOMPARE(d.chosenKind, int(StatKindFrequency));
        QCOMPARE(d.kindValue, int(StatKindFrequency));
        QCOMPARE(d.pairedKind, int(StatKindGroup));
        // D now carries the class of C, 10 to 20, and its own text 4 has become the frequency of
        // that class.
        QCOMPARE(d.cell(0).value, 10.0);
        QCOMPARE(d.cell(0).upper, 20.0);
        QCOMPARE(d.cell(0).text, QStringLiteral("4"));
        QCOMPARE(d.cell(0).frequency, 4.0);
    }

    // Z has no letter column to its right that could hold its frequencies. The conversion must
    // leave it alone, since the next index is the row column, and must not move the data set on to
    // it.
    void groupColumnZStaysAsRead()
    {
        StatLegacy b;
        for (int i = 0; i < 27; ++i) {
            b.legacyColumnHeader("", i == 25 ? StatKindGroup : 0, i);
            if (i == 25)
                b.i32(0).real(10).i32(1).text("20").i32(-1);
            else
                b.i32(-1);
        }
        const QByteArray bytes = bytesOf([](QDataStream &out) { out << QString("ZrS"); }) + b.bytes;
        ZrStatData3 read;
        read.options.dataSets[0].column1 = 25;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);
        QCOMPARE(read.options.dataSets[0].column1, 25);
        QCOMPARE(read.columns[26].chosenKind, int(StatKindAuto));
        QCOMPARE(read.columns[25].chosenKind, int(StatKindGroup));
    }

    // Row 5 is stored twice with row 2 between. The cells must end up in row order with one cell
    // for each row, and the later 6 replaces the earlier 5.
    void oldestColumnKeepsRowsSorted()
    {
        StatLegacy b;
        b.legacyColumnHeader("", 0, 0);
        b.i32(5).real(1).i32(1).text("5").i32(2).real(1).i32(1).text("2");
        b.i32(5).real(1).i32(1).text("6").i32(-1);
        ZrStatColumn3 column;
        QCOMPARE(readBytes(b.bytes, [&](QDataStream &in) { column.readLegacy(in, "ZrS"); }),
            QDataStream::Ok);
        QCOMPARE(column.cellList().size(), 2);
        QCOMPARE(column.cellList().at(0).row, 2);
        QCOMPARE(column.cell(5).text, QStringLiteral("6"));
        // With a tag it does not know, the reader answers false before it takes a byte, so the
        // position stays at 0.
        ZrStatColumn3 untouched;
        qint64 used = 0;
        readBytes(
            b.bytes, [&](QDataStream &in) { QVERIFY(!untouched.readLegacy(in, "X")); }, &used);
        QCOMPARE(used, 0);
    }

    /// The oldest records keep a missing value as the mark 1000000000001.2
    /// with no text: it reads as an empty cell, while a stored value with
    /// no text reads as its number.
    void oldestColumnKeepsTheMissingMark()
    {
        StatLegacy b;
        b.legacyColumnHeader("", 0, 0);
        b.i32(0).real(1000000000001.2).i32(1).text("").i32(1).real(2.5).i32(1).text("");
        b.i32(2).real(1000000000001.2).i32(1).text("1000000000001.2").i32(-1);
        ZrStatColumn3 column;
        QCOMPARE(readBytes(b.bytes, [&](QDataStream &in) { column.readLegacy(in, "ZrS"); }),
            QDataStream::Ok);
        // The empty text is checked as well: a missing text can be filled from the number, and the
        // mark must not turn up as text that way.
        QVERIFY(column.cell(0).isEmpty());
        QCOMPARE(column.cell(0).text, QString());
        QCOMPARE(column.cell(1).value, 2.5);
        // A text is read as typed.
        QCOMPARE(column.cell(2).value, 1000000000001.2);
    }

    // Numbers from a stream that later serve as an index or a choice have to be checked. Columns
    // outside the document become -1 and an unknown kind becomes 0.
    void indicesFromStreams()
    {
        ZrStatData3 source;
        // A valid first column keeps the data set complete; otherwise the two bad indices would
        // not be written at all.
        source.options.dataSets[0].column1 = 2;
        source.options.dataSets[0].column2 = 99;
        source.options.dataSets[0].column3 = -7;
        source.columns[1].chosenKind = 9;
        source.columns[1].index = 300;
        const QByteArray bytes = bytesOf([&](QDataStream &out) { out << source; });
        ZrStatData3 read;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> read; }), QDataStream::Ok);
        QCOMPARE(read.options.dataSets[0].column2, -1);
        QCOMPARE(read.options.dataSets[0].column3, -1);
        QCOMPARE(read.columns[1].chosenKind, 0);
        // The column index is kept as stored, even out of range. Asking for the title with it must
        // then give an empty text and not read past the columns.
        QCOMPARE(read.columns[1].index, 300);
        QCOMPARE(read.columns[1].title(true), QString());
    }

    void damagedBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        ZrStatData3 sample;
        fillSample(sample);
        // Builds a whole block whose tags and columns can be chosen, so that each row has one
        // thing wrong and the rest as usual. It refers to the sample, which lives until the rows
        // are built.
        const auto document = [&sample](const QString &classTag, const QString &endTag,
                                  const std::function<void(QDataStream &)> &columns) {
            return bytesOf([&](QDataStream &out) {
                writeOptionsBlock(out, sample.options, 6, classTag, endTag);
                columns(out);
            });
        };
        const auto plainColumns = [&sample](QDataStream &out) {
            for (const ZrStatColumn3 &column : sample.columns)
                writeColumnRecord(out, column);
        };
        QTest::newRow("class tag") << document("ZrOptionStat4", "/ZrOptionStat3/", plainColumns);
        QTest::newRow("end tag") << document("ZrOptionStat3", "/ZrOptionStat/", plainColumns);
        // The count is given apart from the rows, so it can promise more cells than follow. The
        // inner function copies both, because it runs after the outer one has returned.
        const auto cells = [](QList<qint32> rows, quint32 count) {
            return [rows, count](QDataStream &out) {
                out << QString() << QString() << qint32(0) << qint32(0) << QString("A") << count;
                for (qint32 row : rows)
                    out << QString("1") << quint8(1) << row;
            };
        };
        QTest::newRow("rows out of order")
            << document("ZrOptionStat3", "/ZrOptionStat3/", cells({4, 2}, 2));
        QTest::newRow("repeated row")
            << document("ZrOptionStat3", "/ZrOptionStat3/", cells({4, 4}, 2));
        QTest::newRow("huge row") << document(
            "ZrOptionStat3", "/ZrOptionStat3/", cells({2000000000}, 1));
        QTest::newRow("negative row")
            << document("ZrOptionStat3", "/ZrOptionStat3/", cells({-1}, 1));
        // The count claims 4294967280 cells while two follow. The reader must notice the end of
        // the data and not reserve or loop for that many.
        QTest::newRow("huge cell count")
            << document("ZrOptionStat3", "/ZrOptionStat3/", cells({1, 2}, 0xfffffff0u));
        QByteArray styles = bytesOf([&](QDataStream &out) {
            out << QString("ZrS3") << QString("ZrOptionStat3") << qint32(6);
        });
        QTest::newRow("truncated header") << styles;
        ZrOptionStat3 huge = sample.options;
        QByteArray items = bytesOf([&](QDataStream &out) { writeOptionsBlock(out, huge, 6); });
        // The item count of the first data set is the qint32 before its style.
        const QByteArray countBytes = bytesOf([](QDataStream &out) { out << qint32(1); });
        // The number 1 occurs in many places, so the search uses the count together with the pen
        // that follows it.
        const QByteArray pen
            = bytesOf([&](QDataStream &out) { out << huge.dataSets[0].itemStyles.at(0).pen; });
        const int at = items.indexOf(countBytes + pen);
        // If the pattern is not found, the function returns here and the row is not added, so no
        // block with the wrong bytes replaced is tested.
        QVERIFY(at > 0);
        // Four bytes replace four bytes, so the rest stays in place and only the count changes, to
        // 2147483632.
        items.replace(at, 4, bytesOf([](QDataStream &out) { out << qint32(0x7ffffff0); }));
        QTest::newRow("huge item count") << items;
    }
    void damagedBlocks()
    {
        QFETCH(QByteArray, bytes);
        ZrStatData3 read;
        const GlobalsCheck globals;
        const ZrProcessorClock timer;
        QVERIFY(readBytes(bytes, [&](QDataStream &in) { in >> read; }) != QDataStream::Ok);
        // An error status alone is not enough: a reader that works through a huge count before it
        // fails would be caught here.
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(globals.unchanged());
        // Whatever was read before the error must still be usable, with rows strictly rising in
        // each column. Bad order or a repeated row must not be left in a list.
        for (const ZrStatColumn3 &column : read.columns) {
            for (int i = 1; i < column.cellList().size(); ++i)
                QVERIFY(column.cellList().at(i - 1).row < column.cellList().at(i).row);
        }
    }

    void truncationAtEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The number chooses the reader: 0 for the stream operator, 1 for readVersion2 and 2 for
        // readOldFormat.
        QTest::addColumn<int>("reader");
        ZrStatData3 sample;
        fillSample(sample);
        // Each prefix of the block is read in turn, so the work grows with the square of its
        // length. This is why the block is put together by hand with a short last column.
        QByteArray current = bytesOf([&](QDataStream &out) {
            writeOptionsBlock(out, sample.options, 6);
            for (int i = 0; i < 26; ++i)
                writeColumnRecord(out, sample.columns[i]);
            // A short row-number column: the full one is 10000 cells.
            out << QString() << QString() << qint32(0) << qint32(26) << QString("Row") << quint32(2)
                << QString("1") << quint8(1) << qint32(0) << QString("2") << quint8(1) << qint32(1);
        });
        QTest::newRow("current") << current << 0;
        QTest::newRow("ZrS2a") << version2Block("ZrS2a", 4) << 1;
        QTest::newRow("oldest") << QByteArray(oldestOptionsBlock(5) + oldestColumns()) << 2;
        QTest::newRow("format-5 oldest") << QByteArray(
            bytesOf([](QDataStream &out) { out << QString("ZrS"); }) + oldestColumns())
                                         << 0;
    }
    void truncationAtEveryByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, reader);
        // One document takes all the prefixes, so what a failed read leaves behind must not
        // disturb the next one.
        auto read = std::make_unique<ZrStatData3>();
        const GlobalsCheck globals;
        // Starts with no bytes at all and stops one byte short of the whole block.
        for (int size = 0; size < bytes.size(); ++size) {
            const QByteArray part = bytes.left(size);
            qint64 used = 0;
            QDataStream::Status status = readBytes(
                part,
                [&](QDataStream &in) {
                    if (reader == 0)
                        in >> *read;
                    else if (reader == 1)
                        read->readVersion2(in);
                    else
                        read->readOldFormat(in);
                },
                &used);
            // The globals must also be restored when a read breaks off, wherever that happens.
            QVERIFY(globals.unchanged());
            // A current cell list that ends between cells keeps what it read.
            if (status == QDataStream::Ok && reader == 0 && size > bytes.size() - 40)
                continue;
            // Elsewhere a prefix that reads without an error means that missing data went
            // unnoticed. The message gives its length, so the place can be found.
            if (status == QDataStream::Ok)
                QFAIL(qPrintable(QStringLiteral("prefix of %1 bytes read as whole").arg(size)));
        }
        // After all the failed attempts the same document must still read the complete block.
        QCOMPARE(readBytes(bytes,
                     [&](QDataStream &in) {
                         if (reader == 0)
                             in >> *read;
                         else if (reader == 1)
                             read->readVersion2(in);
                         else
                             read->readOldFormat(in);
                     }),
            QDataStream::Ok);
    }

    // Writes files only when the variable names a folder; in an ordinary run the test is skipped.
    void writeSeeds()
    {
        const QString folder = qEnvironmentVariable("ZR_STAT_SEED_DIR");
        if (folder.isEmpty())
            QSKIP("ZR_STAT_SEED_DIR names the folder that receives the fuzz seeds");
        ZrStatData3 sample;
        fillSample(sample);
        // The row column is left out here, since its 10000 cells would make the seed very large.
        QByteArray current = bytesOf([&](QDataStream &out) {
            writeOptionsBlock(out, sample.options, 6);
            for (int i = 0; i < 26; ++i)
                writeColumnRecord(out, sample.columns[i]);
        });
        // The first byte of each seed has the same meaning as the reader number in the truncation
        // test: 0, 1 or 2. The block itself starts after it.
        const QList<QPair<QString, QByteArray>> seeds = {
            {"current", QByteArray(1, '\0') + current},
            {"zrs2a", QByteArray(1, '\1') + version2Block("ZrS2a", 4)},
            {"zrs2", QByteArray(1, '\1') + version2Block("ZrS2", 2)},
            {"oldest-w5", QByteArray(1, '\2') + oldestOptionsBlock(5) + oldestColumns()},
            {"oldest-w15", QByteArray(1, '\2') + oldestOptionsBlock(15) + oldestColumns()},
            {"format5-oldest", QByteArray(1, '\0') + bytesOf([](QDataStream &out) {
                 out << QString("1.0.0.9");
             }) + oldestColumns()},
        };
        // Missing parent folders are created as well; a seed already there is overwritten below.
        QDir().mkpath(folder);
        for (const auto &seed : seeds) {
            QFile file(folder + QLatin1Char('/') + seed.first);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(seed.second);
        }
    }
};

// As the test class is defined in this source file, its moc code has to be included here.
ZR_TEST_MAIN(TestZrStatDataStream)
#include "tst_zrstatdatastream.moc"
