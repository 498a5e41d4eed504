// The stream blocks and older archive records of tables of values, their
// look and their list. Entries and headings are not stored: the next
// recalculation rebuilds them.
#include "ZrTableOfValues.h"

#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrRecordRead.h"

using namespace ZrOverlayStream;

namespace {
// Each tag opens its block and, through endTag, closes it. The texts are part of the file format,
// so changing one changes what is written and what the readers look for.
const QString lookTag = QStringLiteral("ZrOptionTableOfValues");
const QString tableTag = QStringLiteral("ZrTableOfValues");
const QString listTag = QStringLiteral("ZrTableOfValuesList");
constexpr int lookVersion = 4;
/// The oldest look block read: it holds a plain QPen.
constexpr int plainPenLookVersion = 3;
// This is both the version written and the lower bound handed to readHeader, so raising it also
// stops the older blocks from being accepted unless the reader gets a bound of its own, as the
// look has.
constexpr int tableVersion = 3;
constexpr int listVersion = 2;
/// The older archive stores the margins twenty times over.
constexpr int legacyMarginFactor = 20;
/// And a table's position in units of 1/22 pixel, y upwards.
constexpr int legacyPositionFactor = 22;
} // namespace

// The order and widths here are the format: the reader below takes the fields in the same
// sequence, and the qint32 casts fix the size of the whole numbers. A change to either side needs
// the same change on the other and a new version.
QDataStream &operator<<(QDataStream &stream, const ZrOptionTableOfValues &o)
{
    stream << lookTag << quint8(lookVersion) << o.font << o.headingFont << qint32(o.gutter)
           << qint32(o.marginTop) << qint32(o.marginBottom) << qint32(o.marginLeft)
           << qint32(o.marginRight) << o.headingX << o.headingY << o.headingR << o.headingT
           << o.headingTheta << qint32(o.style) << o.backgroundBrush << o.pen
           << o.setColorFromFunction << qint32(o.decimalPlaces) << endTag(lookTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionTableOfValues &options)
{
    int version = 0;
    if (!readHeader(stream, lookTag, plainPenLookVersion, 255, version))
        return stream;
    // The fields go into the record r that intoCopy supplies, not straight into options. Returning
    // false reports a brush or pen that could not be read.
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionTableOfValues &r) {
        qint32 gutter = 0;
        qint32 margins[4] = {};
        qint32 style = 0;
        qint32 decimals = 0;
        QString end;
        stream >> r.font >> r.headingFont >> gutter >> margins[0] >> margins[1] >> margins[2]
            >> margins[3] >> r.headingX >> r.headingY >> r.headingR >> r.headingT >> r.headingTheta
            >> style;
        if (!readQtBrush(stream, r.backgroundBrush))
            return false;
        // Version 3 holds a bare QPen at this place, later versions the look's own pen type. Both
        // branches must use up exactly their own form, or the fields after the pen are read from
        // the wrong position.
        if (version == plainPenLookVersion) {
            QPen pen;
            if (!readQtPen(stream, pen))
                return false;
            r.pen = pen;
        } else {
            stream >> r.pen;
        }
        // The end tag is taken off the stream so that the next read starts at whatever follows
        // this block.
        stream >> r.setColorFromFunction >> decimals >> end;
        r.gutter = gutter;
        r.marginTop = margins[0];
        r.marginBottom = margins[1];
        r.marginLeft = margins[2];
        r.marginRight = margins[3];
        r.style = style;
        r.decimalPlaces = decimals;
        return true;
    });
    return stream;
}

bool ZrOptionTableOfValues::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, lookTag, version))
        return false;
    // This starts as false, so a read that never reaches the end tag returns false. The lambda
    // returns nothing to intoCopy; a tag that differs shows in the result of this method alone.
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionTableOfValues &r) {
        readLegacyFont(stream, r.font, r.fontColour);
        readLegacyFont(stream, r.headingFont, r.headingColour);
        r.gutter = legacyInt32(stream);
        // Whole-number division drops the remainder: a stored 100 gives a margin of 5, and so does
        // 110. The gutter above is stored unscaled.
        r.marginTop = legacyInt32(stream) / legacyMarginFactor;
        r.marginBottom = legacyInt32(stream) / legacyMarginFactor;
        r.marginLeft = legacyInt32(stream) / legacyMarginFactor;
        r.marginRight = legacyInt32(stream) / legacyMarginFactor;
        r.headingX = legacyString(stream);
        r.headingY = legacyString(stream);
        r.headingR = legacyString(stream);
        r.headingT = legacyString(stream);
        r.headingTheta = legacyString(stream);
        r.style = legacyInt32(stream);
        readLegacyBrush(stream, r.backgroundBrush);
        readLegacyPenStyleGdiplus(stream, r.pen);
        r.setColorFromFunction = legacyBool8(stream);
        // Version 1 records have no such field. Reading it regardless would swallow the start of
        // the end tag; r keeps the decimal places it already had.
        if (version >= 2)
            r.decimalPlaces = legacyInt32(stream);
        endTagMatches = readLegacyEndTag(stream, lookTag);
    }) && endTagMatches;
}

void ZrTableOfValues::write(QDataStream &stream) const
{
    stream << tableTag << quint8(tableVersion) << qint32(functionIndex) << startText << stepText
           << rowCount << automatic << options << storedPoint << position << endTag(tableTag);
}

void ZrTableOfValues::read(QDataStream &stream)
{
    int version = 0;
    if (!readHeader(stream, tableTag, tableVersion, 255, version))
        return;
    ZrRecordRead::intoCopy(stream, *this, [&](ZrTableOfValues &r) {
        qint32 index = 0;
        QString end;
        // The row count is taken as stored, with no limit here; fillEntries is where maxEntries
        // caps the rows.
        stream >> index >> r.startText >> r.stepText >> r.rowCount >> r.automatic >> r.options
            >> r.storedPoint >> r.position >> end;
        r.functionIndex = index;
    });
}

bool ZrTableOfValues::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, tableTag, version))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrTableOfValues &r) {
        r.functionIndex = legacyInt32(stream);
        r.startText = legacyString(stream);
        r.stepText = legacyString(stream);
        r.rowCount = legacyInt32(stream);
        r.automatic = legacyBool8(stream);
        r.options.readLegacy(stream);
        r.storedPoint.x = legacyDouble(stream);
        r.storedPoint.y = legacyDouble(stream);
        const qint32 x = legacyInt32(stream);
        const qint32 y = legacyInt32(stream);
        // The negative divisor turns the upward y into the downward y of the screen: a stored
        // (2200, -1100) becomes (100, 50). Remainders are cut towards zero, so an x of 30 gives 1.
        r.position = QPoint(x / legacyPositionFactor, y / -legacyPositionFactor);
        // The record carries no entries or headings, so the table is marked as not valid.
        r.valid = false;
        // From version 2 on, one more number stands before the end tag. It is not kept, but it
        // must be read for the tag to be found in its place.
        if (version >= 2)
            legacyInt32(stream);
        endTagMatches = readLegacyEndTag(stream, tableTag);
    }) && endTagMatches;
}

void ZrTableOfValuesList::write(QDataStream &stream) const
{
    // The count comes before the tables, and each table then writes a complete block with its own
    // tag, version and end tag. The table format can therefore change without a new list version.
    stream << listTag << qint8(listVersion) << qint32(count());
    for (int i = 0; i < count(); ++i)
        item(i)->write(stream);
    stream << endTag(listTag);
}

void ZrTableOfValuesList::read(QDataStream &stream)
{
    int version = 0;
    qint32 n = 0;
    // readCount is also given the least size a table's block can have. A header or count that is
    // refused ends the read before readLive is called.
    if (!readListHeader(stream, listTag, listVersion, version)
        || !readCount(stream, smallestBlock(tableTag), n))
        return;
    // The first lambda reads one table, the second the list's end tag that follows the last one.
    readLive(
        stream, n, [&](ZrTableOfValues &table) { table.read(stream); },
        [&] {
            QString end;
            stream >> end;
            return true;
        });
}

bool ZrTableOfValuesList::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    qint32 n = 0;
    if (!readLegacyHeader(stream, listTag, version)
        || !readLegacyCount(stream, smallestLegacyRecord(tableTag), n))
        return false;
    // What each table's own readLegacy returns is not passed on; the second lambda reports whether
    // the list's end tag matched.
    return readLive(
        stream, n, [&](ZrTableOfValues &table) { table.readLegacy(stream); },
        [&] { return readLegacyEndTag(stream, listTag); });
}

// The operators add nothing to the format. They forward to write and read, so those two stay the
// single place where the layout is defined.
QDataStream &operator<<(QDataStream &stream, const ZrTableOfValues &table)
{
    table.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrTableOfValues &table)
{
    table.read(stream);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrTableOfValuesList &list)
{
    list.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrTableOfValuesList &list)
{
    list.read(stream);
    return stream;
}
