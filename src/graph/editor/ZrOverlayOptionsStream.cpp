// The stream blocks and older archive records of the overlay look records.
#include "ZrOverlayOptions.h"

#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrRecordRead.h"

#include <array>

using namespace ZrOverlayStream;

namespace {
// Each tag both opens and closes its block. Integrals use one tag for the current block and
// another for the older archive, while marked points and points of interest share theirs, so
// changing a shared tag affects both formats.
const QString integralTag = QStringLiteral("integral");
const QString integralLegacyTag = QStringLiteral("ZrOptionIntegral");
const QString markedPointTag = QStringLiteral("ZrOptionMarkedPoint");
const QString poiTag = QStringLiteral("ZrOptionPOI");

// These versions are written as quint8 and so have to fit in 0 to 255. Raise one when the layout
// of its block changes.
constexpr int integralVersion = 2;
constexpr int markedPointVersion = 3;
constexpr int poiVersion = 2;
/// The older archive stores a marked point's size five times over.
constexpr int legacySizeFactor = 5;

/// The twelve places in stream order.
template<typename Options> auto poiFields(Options &o)
{
    // The order is part of the file format, as the values carry no keys: swapping two entries
    // would swap their meaning in existing documents. Being a template, the list yields pointers
    // to const int for writing and to int for reading.
    return std::array {&o.dpYIntercept, &o.dpXIntercept, &o.dpHorizontalInflection, &o.dpLocalMax,
        &o.dpLocalMin, &o.dpIntersection, &o.dpVerticalInflection, &o.dpPointOfInflection,
        &o.dpPolarTurn, &o.dpPointDiscontinuity, &o.dpHorizontalAsymptote, &o.dpVerticalAsymptote};
}

/// The twelve values of an older record, each after a name when named.
bool readLegacyPoi(QDataStream &stream, ZrOptionPOI &options, bool named)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, poiTag, version))
        return false;
    // The flag lives outside the lambda so that the return expression can use it. The && evaluates
    // intoCopy first, so the flag is set by the time it is tested, and both a completed read and a
    // matching end tag are needed for true.
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, options, [&](ZrOptionPOI &read) {
        for (int *field : poiFields(read)) {
            // The name is read only to move past it; position alone decides which field a value
            // goes to.
            if (named)
                legacyString(stream);
            *field = legacyInt32(stream);
        }
        endTagMatches = readLegacyEndTag(stream, poiTag);
    }) && endTagMatches;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const ZrOptionIntegral &options)
{
    // The sequence must mirror the reader below. The casts fix the sizes in the stream whatever
    // the width of int.
    stream << integralTag << quint8(integralVersion) << options.brush << options.showArea
           << qint32(options.renderType) << options.divisions << endTag(integralTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionIntegral &options)
{
    int version = 0;
    if (!readHeader(stream, integralTag, integralVersion, 255, version))
        return stream;
    // Fields are filled in a separate record, so a block that breaks off halfway cannot leave the
    // caller's options half changed.
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionIntegral &read) {
        qint32 renderType = 0;
        QString end;
        // A refused brush ends the read at once with false, before the remaining fields are taken
        // from the stream.
        if (!readQtBrush(stream, read.brush))
            return false;
        // The end tag is read to move the stream past the block; its text is not compared here,
        // unlike in the older archive readers.
        stream >> read.showArea >> renderType >> read.divisions >> end;
        read.renderType = renderType;
        return true;
    });
    return stream;
}

bool ZrOptionIntegral::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, integralLegacyTag, version))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionIntegral &read) {
        // The order of these calls is the layout of the older record; each one advances the stream
        // for the next.
        readLegacyBrush(stream, read.brush);
        read.showArea = legacyBool8(stream);
        read.renderType = legacyInt32(stream);
        read.divisions = legacyString(stream);
        endTagMatches = readLegacyEndTag(stream, integralLegacyTag);
    }) && endTagMatches;
}

bool ZrOptionIntegral::readLegacyOld(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, integralLegacyTag, version))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionIntegral &read) {
        // This record holds neither a render type nor divisions, so the lambda leaves those two
        // fields alone, as it does the pen.
        readLegacySolidBrush(stream, read.brush);
        read.showArea = legacyBool8(stream);
        endTagMatches = readLegacyEndTag(stream, integralLegacyTag);
    }) && endTagMatches;
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionMarkedPoint &options)
{
    stream << markedPointTag << quint8(markedPointVersion) << qint32(options.style)
           << qint32(options.size) << options.colour << options.showConstruction
           << endTag(markedPointTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionMarkedPoint &options)
{
    int version = 0;
    if (!readHeader(stream, markedPointTag, markedPointVersion, 255, version))
        return stream;
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionMarkedPoint &read) {
        qint32 style = 0;
        qint32 size = 0;
        QString end;
        // Style and size come before the colour in the block, so they are held in locals and
        // assigned once the colour has been accepted.
        stream >> style >> size;
        if (!readQtColor(stream, read.colour))
            return false;
        stream >> read.showConstruction >> end;
        read.style = style;
        read.size = size;
        return true;
    });
    return stream;
}

bool ZrOptionMarkedPoint::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, markedPointTag, version))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionMarkedPoint &read) {
        read.style = legacyInt32(stream);
        // Integer division undoes the factor and drops any remainder: a stored 30 gives 6, and so
        // does 32.
        read.size = legacyInt32(stream) / legacySizeFactor;
        read.colour = legacyColorRef(stream);
        // Records below version 2 have no such byte. Reading it anyway would shift the stream and
        // spoil the end tag check that follows.
        if (version >= 2)
            read.showConstruction = legacyBool8(stream);
        endTagMatches = readLegacyEndTag(stream, markedPointTag);
    }) && endTagMatches;
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionPOI &options)
{
    stream << poiTag << quint8(poiVersion);
    // No count or names are written, so the reader relies on the same twelve entries in the same
    // order.
    for (const int *field : poiFields(options))
        stream << qint32(*field);
    stream << endTag(poiTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionPOI &options)
{
    int version = 0;
    if (!readHeader(stream, poiTag, poiVersion, 255, version))
        return stream;
    ZrRecordRead::intoCopy(stream, options, [&](ZrOptionPOI &read) {
        // Each value passes through a qint32 to match the width that was written, then goes to the
        // field at the same position in the list.
        for (int *field : poiFields(read)) {
            qint32 value = 0;
            stream >> value;
            *field = value;
        }
        QString end;
        stream >> end;
    });
    return stream;
}

bool ZrOptionPOI::readLegacy(QDataStream &stream)
{
    return readLegacyPoi(stream, *this, false);
}

bool ZrOptionPOI::readLegacyNamed(QDataStream &stream)
{
    return readLegacyPoi(stream, *this, true);
}
