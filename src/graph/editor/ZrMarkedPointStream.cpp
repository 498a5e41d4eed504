// The stream blocks and older archive records of marked points and their
// list. Neither holds the parameter or the slope-field flag: a point read
// is flagged to find both again.
#include "ZrMarkedPoint.h"

#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrRecordRead.h"

using namespace ZrOverlayStream;

namespace {
// These tags are part of the file format, for the stream blocks and the older records alike;
// changing one makes existing data unreadable.
const QString pointTag = QStringLiteral("ZrMarkedPoint");
const QString listTag = QStringLiteral("ZrMarkedPointList");
constexpr int pointVersion = 2;
constexpr int listVersion = 2;
} // namespace

// Order and widths must match read: both texts, the function index as 32 bits, the piece index,
// the look, then the end tag. Value and pixel are left out because recalculate derives them.
void ZrMarkedPoint::write(QDataStream &stream) const
{
    stream << pointTag << quint8(pointVersion) << xText << yText << qint32(functionIndex)
           << pieceIndex << options << endTag(pointTag);
}

void ZrMarkedPoint::read(QDataStream &stream)
{
    int version = 0;
    if (!readHeader(stream, pointTag, pointVersion, 255, version))
        return;
    // The lambda must set fields on r, not on this, since r is the record being filled; that
    // includes the placing flag.
    ZrRecordRead::intoCopy(stream, *this, [&](ZrMarkedPoint &r) {
        qint32 index = 0;
        // The end tag is read to move the stream past it and is not compared, unlike in
        // readLegacy.
        QString end;
        stream >> r.xText >> r.yText >> index >> r.pieceIndex >> r.options >> end;
        r.functionIndex = index;
        r.needsPlacing = true;
    });
}

bool ZrMarkedPoint::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, pointTag, version))
        return false;
    bool endTagMatches = false;
    // The left side of the && runs first, so the lambda has set endTagMatches before it is tested;
    // if the lambda never runs, it stays false.
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrMarkedPoint &r) {
        r.xText = legacyString(stream);
        r.yText = legacyString(stream);
        r.functionIndex = legacyInt32(stream);
        r.pieceIndex = legacyInt32(stream);
        // The older record holds the selection, which the stream block does not.
        r.selected = legacyBool8(stream);
        r.options.readLegacy(stream);
        r.needsPlacing = true;
        endTagMatches = readLegacyEndTag(stream, pointTag);
    }) && endTagMatches;
}

// A list of 3 points is its tag, version 2, the count 3, three complete point blocks with their
// own tags and versions, and the list's end tag. The moved flag is not stored.
void ZrMarkedPointList::write(QDataStream &stream) const
{
    stream << listTag << qint8(listVersion) << qint32(count());
    for (int i = 0; i < count(); ++i)
        item(i)->write(stream);
    stream << endTag(listTag);
}

void ZrMarkedPointList::read(QDataStream &stream)
{
    int version = 0;
    qint32 n = 0;
    if (!readListHeader(stream, listTag, listVersion, version)
        || !readCount(stream, smallestBlock(pointTag), n))
        return;
    readLive(
        stream, n, [&](ZrMarkedPoint &point) { point.read(stream); },
        [&] {
            // Consumes the list's end tag and accepts whatever text it holds; the older reader
            // below returns whether it matched.
            QString end;
            stream >> end;
            return true;
        });
}

bool ZrMarkedPointList::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    qint32 n = 0;
    if (!readLegacyHeader(stream, listTag, version)
        || !readLegacyCount(stream, smallestLegacyRecord(pointTag), n))
        return false;
    return readLive(
        stream, n, [&](ZrMarkedPoint &point) { point.readLegacy(stream); },
        [&] { return readLegacyEndTag(stream, listTag); });
}

QDataStream &operator<<(QDataStream &stream, const ZrMarkedPoint &point)
{
    point.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrMarkedPoint &point)
{
    point.read(stream);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrMarkedPointList &list)
{
    list.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrMarkedPointList &list)
{
    list.read(stream);
    return stream;
}
