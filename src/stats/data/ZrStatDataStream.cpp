// The statistics document's stream forms: the current block and the readers
// of the two older generations.
#include "ZrStatData3.h"

#include "ZrLegacyArchive.h"
#include "ZrNumberText.h"
#include "ZrStatStreamCheck.h"

#include <QDataStream>

#include <algorithm>
#include <array>

namespace {
// The tag read with the options decides how the columns are read. These three are matched
// directly; any other tag goes to the oldest reader, which checks it against its own list.
const QString currentTag = QStringLiteral("ZrS3");
const QString version2Tag = QStringLiteral("ZrS2a");
const QString version2TagWithoutRows = QStringLiteral("ZrS2");
/// Version-2 and oldest blocks set these while their columns are read.
constexpr int olderBlockFormatVersion = 2;
constexpr int oldestBlockFormatVersion = 1;
/// Legacy column records end at this row.
constexpr qint32 legacyEndRow = -1;
/// Oldest data sets that may be converted from group columns.
constexpr int convertedDataSets = 6;

// The match is exact. A tag outside the list makes readLegacy return before it clears the column
// or reads a byte.
bool isOldestColumnTag(const QString &tag)
{
    static const std::array<QString, 7> tags = {QStringLiteral("ZrS"), QStringLiteral("1.0.0.1"),
        QStringLiteral("1.0.0.2"), QStringLiteral("1.0.0.3"), QStringLiteral("1.0.0.7"),
        QStringLiteral("1.0.0.8"), QStringLiteral("1.0.0.9")};
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isRow(qint32 row)
{
    return row >= 0 && row < zrStatRowCount;
}

/// Title, formula, chosen kind, index and name of a legacy column record.
void readLegacyColumnHeader(QDataStream &stream, ZrStatColumn3 &column)
{
    // The order of the reads is the record's layout; swapping two would shift everything after
    // them.
    readLegacyString(stream, column.titleText);
    readLegacyString(stream, column.formula);
    // Numbers are read into 32-bit variables first, so the stored width does not depend on the
    // members' types.
    qint32 chosenKind = 0;
    readLegacyInt32(stream, chosenKind);
    column.chosenKind = keptChosenKind(chosenKind);
    qint32 index = 0;
    readLegacyInt32(stream, index);
    column.index = index;
    readLegacyString(stream, column.name);
}

void readCurrentColumns(QDataStream &stream, ZrStatData3 &document, int count)
{
    // Stops at the first stream error, so the columns after the damaged one keep their former
    // content.
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        stream >> document.columns[i];
}
} // namespace

// Values and frequencies are not written: the reader derives values from the texts, and
// pairFrequencyCells restores those of paired columns. The field order must match the reader
// below.
QDataStream &operator<<(QDataStream &stream, const ZrStatCellList &cells)
{
    stream << quint32(cells.size());
    for (const ZrStatCell &cell : cells)
        stream << cell.text << cell.stateByte << cell.row;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrStatCellList &cells)
{
    cells.clear();
    quint32 count = 0;
    stream >> count;
    // One below the first valid row, so that row 0 passes the order test. Rows 0, 3, 3 fail at the
    // second 3.
    qint32 previousRow = -1;
    // No room is reserved from the stored count: each cell takes bytes.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        ZrStatCell cell;
        stream >> cell.text >> cell.stateByte >> cell.row;
        if (stream.status() != QDataStream::Ok)
            break;
        // Rows out of range or out of order would break the sorted list.
        if (!isRow(cell.row) || cell.row <= previousRow) {
            stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        previousRow = cell.row;
        // The stream holds no number, so the value is worked out from the text here.
        cell.setFromText(cell.text);
        cells.append(cell);
        // Data that ends right after a whole cell stops the loop with the status still Ok and
        // keeps the cells read so far.
        if (stream.atEnd())
            break;
    }
    return stream;
}

// The detected kind and the pairing are not stored; refreshKinds finds them again after reading.
// The casts fix both integers at 32 bits.
QDataStream &operator<<(QDataStream &stream, const ZrStatColumn3 &column)
{
    stream << column.titleText << column.formula << qint32(column.chosenKind)
           << qint32(column.index) << column.name << column.cells;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrStatColumn3 &column)
{
    // Tested before clear(), so after an earlier error the column keeps its content instead of
    // being emptied.
    if (stream.status() != QDataStream::Ok)
        return stream;
    column.clear();
    qint32 chosenKind = 0;
    qint32 index = 0;
    stream >> column.titleText >> column.formula >> chosenKind >> index >> column.name;
    column.chosenKind = keptChosenKind(chosenKind);
    column.index = index;
    // After a broken header the next bytes cannot be taken for a cell count.
    if (stream.status() == QDataStream::Ok)
        stream >> column.cells;
    column.invalidateStatistics();
    return stream;
}

// Each record is a row, a text and a state, and a row of -1 closes the list: 0 "5" 0, 2 "7" 0, -1
// fills rows 0 and 2. A row out of range ends the loop as well.
bool ZrStatColumn3::readVersion2(QDataStream &stream)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    clear();
    readLegacyColumnHeader(stream, *this);
    qint32 row = 0;
    readLegacyInt32(stream, row);
    while (row != legacyEndRow && isRow(row) && stream.status() == QDataStream::Ok) {
        QString text;
        readLegacyString(stream, text);
        qint32 state = 0;
        readLegacyInt32(stream, state);
        // Tested before anything is stored, so a record cut off halfway leaves no cell behind.
        if (stream.status() != QDataStream::Ok)
            break;
        setText(row, text);
        setState(row, state);
        // Fetches the next record's row, or the end mark, for the loop condition.
        readLegacyInt32(stream, row);
    }
    invalidateStatistics();
    return stream.status() == QDataStream::Ok;
}

// The result tells that the tag was known and the stream good at the start, not that all cells
// arrived; callers test the stream's status afterwards.
bool ZrStatColumn3::readLegacy(QDataStream &stream, const QString &tag)
{
    if (!isOldestColumnTag(tag) || stream.status() != QDataStream::Ok)
        return false;
    clear();
    readLegacyColumnHeader(stream, *this);
    qint32 row = 0;
    readLegacyInt32(stream, row);
    while (row != legacyEndRow && isRow(row) && stream.status() == QDataStream::Ok) {
        double value = 0;
        qint32 frequency = 0;
        QString stored;
        readLegacyDouble(stream, value);
        readLegacyInt32(stream, frequency);
        readLegacyString(stream, stored);
        if (stream.status() != QDataStream::Ok)
            break;
        // In a group column a value of 10 with the stored text "20" becomes the text "10-20",
        // which setFromText then parses as a whole.
        ZrStatCell cell;
        // A group column keeps the lower limit as a number, the upper as text.
        cell.text = chosenKind == StatKindGroup
            ? formatPlainNumber(value) + QLatin1Char('-') + stored
            : stored;
        cell.setFromText(cell.text);
        // The oldest records keep a missing value as the mark.
        if (cell.text.isEmpty() && value != 0 && value != zrMissingValue) {
            // A number stored without text gets its text from the number. A value of 0 without
            // text does not come here, so that cell stays empty.
            cell.text = formatPlainNumber(value);
            cell.setFromText(cell.text);
        }
        cell.row = row;
        // Set after the last setFromText call, so that the stored frequency is the one that
        // remains.
        cell.frequency = frequency;
        // Through cellFor: repeated or unsorted rows keep the list sorted.
        cellFor(row, true) = cell;
        readLegacyInt32(stream, row);
    }
    invalidateStatistics();
    return true;
}

// The options go first because they carry the format tag, which the reader needs before it can
// interpret the columns.
QDataStream &operator<<(QDataStream &stream, const ZrStatData3 &document)
{
    stream << document.options;
    for (const ZrStatColumn3 &column : document.columns)
        stream << column;
    return stream;
}

// If the options cannot be read, the columns stay untouched. Otherwise the tag selects one of
// three column layouts, and errors while reading columns show in the stream's status.
QDataStream &operator>>(QDataStream &stream, ZrStatData3 &document)
{
    if (stream.status() != QDataStream::Ok)
        return stream;
    stream >> document.options;
    if (stream.status() != QDataStream::Ok)
        return stream;
    const QString tag = document.options.formatTag;
    if (tag == currentTag) {
        readCurrentColumns(stream, document, zrStatColumnCount);
        // Kinds come first, since pairing looks up each column's kind and pairedKind.
        document.refreshKinds();
        document.pairFrequencyCells();
    } else if (tag == version2Tag || tag == version2TagWithoutRows) {
        const ZrFormatScope scope;
        documentFormatVersion = olderBlockFormatVersion;
        currentFormatReading = false;
        // "ZrS2" blocks have no row-number column; it keeps its rows.
        readCurrentColumns(
            stream, document, tag == version2Tag ? zrStatColumnCount : zrStatLetterColumns);
        document.refreshKinds();
        document.pairFrequencyCells();
    } else {
        const ZrFormatScope scope;
        documentFormatVersion = oldestBlockFormatVersion;
        currentFormatReading = false;
        for (ZrStatColumn3 &column : document.columns) {
            if (stream.status() != QDataStream::Ok)
                break;
            column.readLegacy(stream, tag);
        }
        // Conversion moves data sets and rewrites cells, so it runs only when the stream is still
        // good after the columns.
        if (stream.status() == QDataStream::Ok)
            document.convertOldDataSets();
    }
    // Reached once the options are read, even if a column failed; the flag alone does not prove a
    // complete document.
    document.options.loaded = true;
    return stream;
}

bool ZrStatData3::readVersion2(QDataStream &stream)
{
    QString tag;
    if (!options.readVersion2(stream, tag))
        return false;
    // Any tag other than these two gives a count of 0, so no column is read.
    const int count = tag == version2Tag ? zrStatColumnCount
        : tag == version2TagWithoutRows  ? zrStatLetterColumns
                                         : 0;
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        columns[i].readVersion2(stream);
    if (tag == version2TagWithoutRows && stream.status() == QDataStream::Ok) {
        refreshKinds();
        pairFrequencyCells();
    }
    return stream.status() == QDataStream::Ok;
}

// Takes the tag from the options and hands it to each column. Unlike the oldest branch of
// operator>>, it leaves the data sets on their columns and pairs by the detected kinds.
bool ZrStatData3::readOldFormat(QDataStream &stream)
{
    QString tag;
    if (!options.readLegacy(stream, tag))
        return false;
    for (ZrStatColumn3 &column : columns) {
        if (stream.status() != QDataStream::Ok)
            break;
        column.readLegacy(stream, tag);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    refreshKinds();
    pairFrequencyCells();
    return true;
}

// Say a data set uses group column A, with "10-20" in a row where B holds "4". The data set moves
// to B, whose cell then takes its value from "10-20" and its frequency from "4".
void ZrStatData3::convertOldDataSets()
{
    for (int d = 0; d < convertedDataSets; ++d) {
        ZrOptionDataSet &dataSet = options.dataSets[d];
        const int groupIndex = dataSet.column1;
        // A group column Z would make the row-number column its frequencies.
        if (groupIndex < 0 || groupIndex + 1 >= zrStatLetterColumns)
            continue;
        ZrStatColumn3 &group = columns[groupIndex];
        if (group.kind() != StatKindGroup)
            continue;
        const int frequencyIndex = groupIndex + 1;
        dataSet.column1 = frequencyIndex;
        ZrStatColumn3 &frequencies = columns[frequencyIndex];
        // Chosen explicitly, so the column's role does not rest on detection from its content.
        frequencies.setChosenKind(StatKindFrequency);
        frequencies.kind();
        frequencies.pairedKind = StatKindGroup;
        for (int row = 0; row < zrStatRowCount; ++row) {
            // Saved first, because setValueText changes the cell that holds the frequency.
            const QString formerText = frequencies.cell(row).text;
            frequencies.setValueText(row, group.cell(row).text);
            frequencies.setCellFrequencyText(row, formerText);
        }
        frequencies.invalidateStatistics();
    }
}
