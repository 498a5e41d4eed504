/*
 * Saves and loads tangent lines, the list that holds them and their drawing options as tagged,
 * versioned blocks, and also loads two layouts of a legacy archive. Writers put out tag, version,
 * fields and end tag, and the readers must take the fields in exactly that order. The line readers
 * fill a scratch copy and hand it over once the stream has held up, so a damaged stream leaves the
 * line as it was.
 */
#include "ZrLegacyArchive.h"
#include "ZrOverlayOptions.h"
#include "ZrOverlayStream.h"
#include "ZrPen.h"
#include "ZrRecordRead.h"
#include "ZrTangentLine.h"

using namespace ZrOverlayStream;

namespace {
const QString lineTag = QStringLiteral("ZrDerivativeFunction");
const QString listTag = QStringLiteral("ZrDerivativeList");
const QString optionTag = QStringLiteral("ZrOptionDerivative");
constexpr quint8 lineVersion = 3;
// Line and option blocks share this number: both readers pass it to readHeader ahead of the
// current version, and readPen compares with it to choose the pen layout.
constexpr quint8 plainPenVersion = 2;
constexpr qint8 listVersion = 2;
constexpr quint8 optionVersion = 3;

/// A pen of the block version: version 2 stores a plain QPen (its width
/// rounded to a quarter point at 96 dpi, at most the widest pen). Line pens
/// are plain, as function pens are: a gradient or texture brush, or a code
/// that is not Qt's, marks the stream damaged.
void readPen(QDataStream &stream, quint8 version, ZrPen &pen)
{
    if (!qtPenFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes))
        return;
    if (version != plainPenVersion) {
        stream >> pen;
        return;
    }
    QPen plain;
    if (!readQtPen(stream, plain))
        return;
    pen = plain;
    // Within the widths the current block reads back.
    pen.setClampedWidthPt(pen.widthPt);
}

/// The stored fields of a line that was read, onto the line.
void takeStored(ZrTangentLine &line, const ZrTangentLine &read)
{
    // The segment ends are assigned by name too, so they arrive whether or not the class's own
    // assignment carries them.
    line = read;
    line.segmentStart = read.segmentStart;
    line.segmentEnd = read.segmentEnd;
    // Neither flag is stored, and the scratch copy still holds the target's old ones, so both are
    // reset after a load.
    line.valid = false;
    line.selected = false;
}
} // namespace

void ZrTangentLine::write(QDataStream &stream) const
{
    // Index and kind go out as qint32 to fix their width in the stream. The pen sits between
    // deltaText and kind; a field moved or added here needs the same change in read() and a new
    // version.
    stream << lineTag << lineVersion << point.x << point.y << secondPoint.x << secondPoint.y
           << segmentStart.x << segmentStart.y << segmentEnd.x << segmentEnd.y
           << qint32(functionIndex) << slope << intercept << label << equation << atText
           << deltaText << pen << qint32(kind) << endTag(lineTag);
}

void ZrTangentLine::read(QDataStream &stream)
{
    int version = 0;
    if (!readHeader(stream, lineTag, plainPenVersion, lineVersion, version))
        return;
    ZrTangentLine scratch(*this);
    qint32 index = 0, storedKind = 0;
    stream >> scratch.point.x >> scratch.point.y >> scratch.secondPoint.x >> scratch.secondPoint.y
        >> scratch.segmentStart.x >> scratch.segmentStart.y >> scratch.segmentEnd.x
        >> scratch.segmentEnd.y >> index >> scratch.slope >> scratch.intercept >> scratch.label
        >> scratch.equation >> scratch.atText >> scratch.deltaText;
    readPen(stream, quint8(version), scratch.pen);
    stream >> storedKind;
    QString end;
    stream >> end;
    // One check covers all the reads above, since QDataStream keeps its first error until it is
    // reset.
    if (!ZrRecordRead::isOk(stream))
        return;
    scratch.functionIndex = index;
    scratch.kind = storedKind;
    takeStored(*this, scratch);
}

// The result tells whether the end tag was found, not whether the line changed: with the stream
// intact, the fields are taken over even when false is returned for the tag.
bool ZrTangentLine::readLegacy(QDataStream &stream, bool older)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, lineTag, version))
        return false;
    ZrTangentLine scratch(*this);
    scratch.point.readLegacy(stream);
    if (!older)
        scratch.secondPoint.readLegacy(stream);
    scratch.segmentStart.readLegacy(stream);
    scratch.segmentEnd.readLegacy(stream);
    scratch.functionIndex = legacyInt32(stream);
    scratch.slope = legacyDouble(stream);
    scratch.intercept = legacyDouble(stream);
    scratch.label = legacyString(stream);
    scratch.equation = legacyString(stream);
    scratch.atText = legacyString(stream);
    if (older) {
        readLegacyPenStyleGdi(stream, scratch.pen);
        // The older layout has no second point and no kind, so the line becomes a tangent whose
        // two points coincide.
        scratch.secondPoint = scratch.point;
        scratch.kind = Tangent;
    } else {
        scratch.deltaText = legacyString(stream);
        readLegacyPenStyleGdiplus(stream, scratch.pen);
        scratch.kind = legacyInt32(stream);
    }
    const bool ended = readLegacyEndTag(stream, lineTag);
    if (!ZrRecordRead::isOk(stream))
        return false;
    takeStored(*this, scratch);
    return ended;
}

void ZrDerivativeList::write(QDataStream &stream) const
{
    stream << listTag << listVersion << qint32(items.size());
    // static_cast does not check the type, so the list must hold nothing but ZrTangentLine
    // objects.
    for (const ZrGraphOverlay *item : items)
        static_cast<const ZrTangentLine *>(item)->write(stream);
    stream << endTag(listTag);
}

void ZrDerivativeList::read(QDataStream &stream)
{
    int version = 0;
    qint32 count = 0;
    if (!readListHeader(stream, listTag, listVersion, version)
        || !readCount(stream, smallestBlock(lineTag), count))
        return;
    // The second callback takes the end tag off the stream; a failed read there shows in the
    // stream's status, not in the return value.
    readLive(
        stream, count, [&](ZrTangentLine &line) { line.read(stream); },
        [&] {
            QString end;
            stream >> end;
            return true;
        });
}

bool ZrDerivativeList::readLegacy(QDataStream &stream, bool older)
{
    qint16 version = 0;
    qint32 count = 0;
    if (!readLegacyHeader(stream, listTag, version)
        || !readLegacyCount(stream, smallestLegacyRecord(lineTag), count))
        return false;
    bool linesEnded = true;
    // readLegacy() stands first in the && so that it runs for each line. With linesEnded first,
    // one missing end tag would skip the later calls and leave their bytes unread.
    const bool read = readLive(
        stream, count,
        [&](ZrTangentLine &line) { linesEnded = line.readLegacy(stream, older) && linesEnded; },
        [&] { return readLegacyEndTag(stream, listTag); });
    return read && linesEnded;
}

QDataStream &operator<<(QDataStream &stream, const ZrDerivativeList &list)
{
    list.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrDerivativeList &list)
{
    list.read(stream);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionDerivative &options)
{
    stream << optionTag << optionVersion << options.pen << qint32(options.style)
           << endTag(optionTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionDerivative &options)
{
    int version = 0;
    if (!readHeader(stream, optionTag, plainPenVersion, optionVersion, version))
        return stream;
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionDerivative &scratch) {
        readPen(stream, quint8(version), scratch.pen);
        qint32 style = 0;
        QString end;
        stream >> style >> end;
        scratch.style = style;
    });
    return stream;
}

bool ZrOptionDerivative::readLegacy(QDataStream &stream, bool older)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, optionTag, version))
        return false;
    // The older layout stores only a pen, so this copy supplies the present style for it.
    ZrOptionDerivative scratch(*this);
    if (older) {
        readLegacyPenStyleGdi(stream, scratch.pen);
    } else {
        readLegacyPenStyleGdiplus(stream, scratch.pen);
        scratch.style = legacyInt32(stream);
    }
    const bool ended = readLegacyEndTag(stream, optionTag);
    if (!ZrRecordRead::isOk(stream))
        return false;
    *this = scratch;
    return ended;
}
