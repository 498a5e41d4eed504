#include "ZrLegacyArchive.h"
#include "ZrOverlayOptions.h"
#include "ZrPen.h"
#include "ZrRecordRead.h"
#include "ZrTangentLine.h"

#include <QIODevice>

#include <memory>

namespace {
const QString lineTag = QStringLiteral("ZrDerivativeFunction");
const QString listTag = QStringLiteral("ZrDerivativeList");
const QString optionTag = QStringLiteral("ZrOptionDerivative");
constexpr quint8 lineVersion = 3;
constexpr quint8 plainPenVersion = 2;
constexpr qint8 listVersion = 2;
constexpr quint8 optionVersion = 3;
/// The least a line block can take: its tag and version.
constexpr qint64 minLineBytes = 4 + 2 * 20 + 1;
/// The least an older-archive line block can take: its tag and version.
constexpr qint64 minLegacyLineBytes = 1 + 20 + 2;

QString endTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

/// A count of blocks of at least minBytes each that the bytes left can
/// hold; an unknown length accepts any count that is not negative.
bool countFits(QDataStream &stream, qint32 count, qint64 minBytes)
{
    if (count < 0)
        return false;
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return true;
    const qint64 left = device->size() - device->pos();
    return qint64(count) <= left / minBytes;
}

/// Reads a tag; a different one marks the stream damaged.
bool readTag(QDataStream &stream, const QString &expected)
{
    QString tag;
    stream >> tag;
    if (!ZrRecordRead::isOk(stream))
        return false;
    if (tag != expected) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    return true;
}

bool readLegacyHead(QDataStream &stream, const QString &expected)
{
    if (!ZrRecordRead::isOk(stream) || legacyString(stream) != expected)
        return false;
    return ZrRecordRead::isOk(stream) && legacyInt16(stream) > 0 && ZrRecordRead::isOk(stream);
}

bool readLegacyEnd(QDataStream &stream, const QString &tag)
{
    return legacyString(stream) == endTag(tag) && ZrRecordRead::isOk(stream);
}

/// A pen of the block version: version 2 stores a plain QPen (its width
/// rounded to a quarter point at 96 dpi, at most the widest pen).
void readPen(QDataStream &stream, quint8 version, ZrPen &pen)
{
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
    line = read;
    line.segmentStart = read.segmentStart;
    line.segmentEnd = read.segmentEnd;
    line.valid = false;
    line.selected = false;
}
} // namespace

void ZrTangentLine::write(QDataStream &stream) const
{
    stream << lineTag << lineVersion << point.x << point.y << secondPoint.x << secondPoint.y
           << segmentStart.x << segmentStart.y << segmentEnd.x << segmentEnd.y
           << qint32(functionIndex) << slope << intercept << label << equation << atText
           << deltaText << pen << qint32(kind) << endTag(lineTag);
}

void ZrTangentLine::read(QDataStream &stream)
{
    if (!readTag(stream, lineTag))
        return;
    quint8 version = 0;
    stream >> version;
    if (!ZrRecordRead::isOk(stream))
        return;
    if (version != lineVersion && version != plainPenVersion) {
        ZrRecordRead::markDamaged(stream);
        return;
    }
    ZrTangentLine scratch(*this);
    qint32 index = 0, storedKind = 0;
    stream >> scratch.point.x >> scratch.point.y >> scratch.secondPoint.x >> scratch.secondPoint.y
        >> scratch.segmentStart.x >> scratch.segmentStart.y >> scratch.segmentEnd.x
        >> scratch.segmentEnd.y >> index >> scratch.slope >> scratch.intercept >> scratch.label
        >> scratch.equation >> scratch.atText >> scratch.deltaText;
    readPen(stream, version, scratch.pen);
    stream >> storedKind;
    QString end;
    stream >> end;
    if (!ZrRecordRead::isOk(stream))
        return;
    scratch.functionIndex = index;
    scratch.kind = storedKind;
    takeStored(*this, scratch);
}

bool ZrTangentLine::readLegacy(QDataStream &stream, bool older)
{
    if (!readLegacyHead(stream, lineTag))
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
        scratch.secondPoint = scratch.point;
        scratch.kind = Tangent;
    } else {
        scratch.deltaText = legacyString(stream);
        readLegacyPenStyleGdiplus(stream, scratch.pen);
        scratch.kind = legacyInt32(stream);
    }
    const bool ended = readLegacyEnd(stream, lineTag);
    if (!ZrRecordRead::isOk(stream))
        return false;
    takeStored(*this, scratch);
    return ended;
}

void ZrDerivativeList::write(QDataStream &stream) const
{
    stream << listTag << listVersion << qint32(items.size());
    for (const ZrGraphOverlay *item : items)
        static_cast<const ZrTangentLine *>(item)->write(stream);
    stream << endTag(listTag);
}

void ZrDerivativeList::read(QDataStream &stream)
{
    if (!readTag(stream, listTag))
        return;
    qint8 version = 0;
    stream >> version;
    if (!ZrRecordRead::isOk(stream))
        return;
    if (version < listVersion) {
        ZrRecordRead::markDamaged(stream);
        return;
    }
    qint32 count = 0;
    stream >> count;
    if (!ZrRecordRead::isOk(stream))
        return;
    if (!countFits(stream, count, minLineBytes)) {
        ZrRecordRead::markDamaged(stream);
        return;
    }
    retireLive();
    for (qint32 i = 0; i < count && ZrRecordRead::isOk(stream); ++i) {
        auto item = std::make_unique<ZrTangentLine>();
        item->read(stream);
        if (ZrRecordRead::isOk(stream))
            items.append(item.release());
    }
    QString end;
    stream >> end;
}

bool ZrDerivativeList::readLegacy(QDataStream &stream, bool older)
{
    if (!readLegacyHead(stream, listTag))
        return false;
    const qint32 count = legacyInt32(stream);
    if (!ZrRecordRead::isOk(stream))
        return false;
    if (!countFits(stream, count, minLegacyLineBytes)) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    retireLive();
    for (qint32 i = 0; i < count; ++i) {
        auto item = std::make_unique<ZrTangentLine>();
        if (!item->readLegacy(stream, older))
            return false;
        items.append(item.release());
    }
    return readLegacyEnd(stream, listTag);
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
    if (!readTag(stream, optionTag))
        return stream;
    quint8 version = 0;
    stream >> version;
    if (!ZrRecordRead::isOk(stream))
        return stream;
    if (version != optionVersion && version != plainPenVersion) {
        ZrRecordRead::markDamaged(stream);
        return stream;
    }
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionDerivative &scratch) {
        readPen(stream, version, scratch.pen);
        qint32 style = 0;
        QString end;
        stream >> style >> end;
        scratch.style = style;
    });
    return stream;
}

bool ZrOptionDerivative::readLegacy(QDataStream &stream, bool older)
{
    if (!readLegacyHead(stream, optionTag))
        return false;
    ZrOptionDerivative scratch(*this);
    if (older) {
        readLegacyPenStyleGdi(stream, scratch.pen);
    } else {
        readLegacyPenStyleGdiplus(stream, scratch.pen);
        scratch.style = legacyInt32(stream);
    }
    const bool ended = readLegacyEnd(stream, optionTag);
    if (!ZrRecordRead::isOk(stream))
        return false;
    *this = scratch;
    return ended;
}
