// The stream blocks and older archive records of integrals and their list.
#include "ZrIntegralFunction.h"

#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrRecordRead.h"

using namespace ZrOverlayStream;

namespace {
// These texts open and close the blocks that write produces, and the legacy readers look for the
// same ones, so changing either makes stored data unreadable.
const QString integralTag = QStringLiteral("ZrIntegralFunction");
const QString listTag = QStringLiteral("ZrIntegralList");
/// Version 2 holds a plain QPen.
constexpr int plainPenVersion = 2;
// Written as a quint8, so it must stay within 0 to 255. read takes each accepted version other
// than plainPenVersion as the current layout; a new number therefore needs its own branch there
// for version 3.
constexpr int integralVersion = 3;
constexpr int listVersion = 2;

} // namespace

// The two labels are assigned separately, after copyFrom, so that they match other's whatever
// copyFrom does with them.
void ZrIntegralFunction::assignFrom(const ZrIntegralFunction &other)
{
    copyFrom(other);
    lowerLabel = other.lowerLabel;
    upperLabel = other.upperLabel;
}

void ZrIntegralFunction::write(QDataStream &stream) const
{
    // The order and the types are the format: read extracts the same sequence. Only functionIndex
    // is cast to a fixed width; the other fields go out as their declared types, so changing a
    // member's type changes the block.
    stream << integralTag << quint8(integralVersion) << reserved << twoFunctions << lowerText
           << upperText << qint32(functionIndex) << secondFunctionIndex << integralValue
           << areaValue << yAxisMode << areaDiffers << pen << brush << showAreaIfDifferent
           << divisionsText << renderType << lowerLabel << upperLabel << endTag(integralTag);
}

void ZrIntegralFunction::read(QDataStream &stream)
{
    int version = 0;
    // A refused header returns before any member is touched.
    if (!readHeader(stream, integralTag, plainPenVersion, integralVersion, version))
        return;
    ZrRecordRead::intoCopy(stream, *this, [&](ZrIntegralFunction &r) {
        // The extraction needs a qint32 to match the width written; the index is then assigned
        // from it.
        qint32 first = 0;
        stream >> r.reserved >> r.twoFunctions >> r.lowerText >> r.upperText >> first
            >> r.secondFunctionIndex >> r.integralValue >> r.areaValue >> r.yAxisMode
            >> r.areaDiffers;
        r.functionIndex = first;
        if (!ZrRecordRead::isOk(stream))
            return false;
        // The versions differ only in the pen: a version 2 block goes through a plain QPen that is
        // then assigned, a version 3 block through the pen's own operator. The fields before and
        // after it are the same.
        if (version == plainPenVersion) {
            QPen plain;
            if (!readQtPen(stream, plain))
                return false;
            r.pen = plain;
        } else {
            stream >> r.pen;
        }
        if (!ZrRecordRead::isOk(stream) || !readQtBrush(stream, r.brush))
            return false;
        // The closing tag has to be consumed here, or the next item of a list would start reading
        // at it.
        QString end;
        stream >> r.showAreaIfDifferent >> r.divisionsText >> r.renderType >> r.lowerLabel
            >> r.upperLabel >> end;
        return true;
    });
}

bool ZrIntegralFunction::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, integralTag, version))
        return false;
    // Kept outside the lambda, which returns nothing: the tag's result joins the return value only
    // after intoCopy has finished.
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrIntegralFunction &r) {
        // Each call advances the stream, so these statements must keep the record's order.
        r.reserved = legacyInt32(stream);
        r.twoFunctions = legacyBool8(stream);
        r.lowerText = legacyString(stream);
        r.upperText = legacyString(stream);
        r.functionIndex = legacyInt32(stream);
        r.secondFunctionIndex = legacyInt32(stream);
        r.integralValue = legacyDouble(stream);
        r.areaValue = legacyDouble(stream);
        r.yAxisMode = legacyBool8(stream);
        r.areaDiffers = legacyBool8(stream);
        readLegacyPenStyleGdiplus(stream, r.pen);
        readLegacyBrush(stream, r.brush);
        r.showAreaIfDifferent = legacyBool8(stream);
        r.divisionsText = legacyString(stream);
        r.renderType = legacyInt32(stream);
        r.lowerLabel = legacyString(stream);
        r.upperLabel = legacyString(stream);
        endTagMatches = readLegacyEndTag(stream, integralTag);
    }) && endTagMatches;
}

bool ZrIntegralFunction::readLegacyOld(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, integralTag, version))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrIntegralFunction &r) {
        // The oldest record holds no pen, sum or labels.
        const ZrIntegralFunction defaults;
        // Fields absent from the record are set explicitly, so that they do not depend on what the
        // integral held before.
        r.pen = defaults.pen;
        r.divisionsText = defaults.divisionsText;
        r.renderType = defaults.renderType;
        r.lowerLabel.clear();
        r.upperLabel.clear();
        r.reserved = legacyInt32(stream);
        r.twoFunctions = legacyBool8(stream);
        r.lowerText = legacyString(stream);
        r.upperText = legacyString(stream);
        r.functionIndex = legacyInt32(stream);
        r.secondFunctionIndex = legacyInt32(stream);
        // Two strings and, further down, a flag have no member here; they are read and dropped to
        // keep the following fields aligned.
        legacyString(stream);
        legacyString(stream);
        r.integralValue = legacyDouble(stream);
        r.areaValue = legacyDouble(stream);
        r.yAxisMode = legacyBool8(stream);
        legacyBool8(stream);
        r.areaDiffers = legacyBool8(stream);
        // The record stores only a colour, so the fill is always solid.
        r.brush = QBrush(legacyColorRef(stream), Qt::SolidPattern);
        r.showAreaIfDifferent = legacyBool8(stream);
        endTagMatches = readLegacyEndTag(stream, integralTag);
    }) && endTagMatches;
}

void ZrIntegralList::write(QDataStream &stream) const
{
    // The count must equal the number of item blocks that follow; each block carries its own tag
    // and version.
    stream << listTag << qint8(listVersion) << qint32(count());
    for (int i = 0; i < count(); ++i)
        item(i)->write(stream);
    stream << endTag(listTag);
}

void ZrIntegralList::read(QDataStream &stream)
{
    int version = 0;
    qint32 n = 0;
    // The count is read only once the header is accepted; if either fails, the list is left alone.
    if (!readListHeader(stream, listTag, listVersion, version)
        || !readCount(stream, smallestBlock(integralTag), n))
        return;
    readLive(
        stream, n, [&](ZrIntegralFunction &item) { item.read(stream); },
        [&] {
            QString end;
            stream >> end;
            return true;
        });
}

namespace {
// Both legacy list forms share this header, count and end tag; only the item records differ.
bool readLegacyList(QDataStream &stream, ZrIntegralList &list, bool oldest)
{
    qint16 version = 0;
    qint32 n = 0;
    if (!readLegacyHeader(stream, listTag, version)
        || !readLegacyCount(stream, smallestLegacyRecord(integralTag), n))
        return false;
    return list.readLive(
        stream, n,
        [&](ZrIntegralFunction &item) {
            // The version read from the header does not decide the layout, so the caller must know
            // which one it has and pick readLegacy or readLegacyOld.
            if (oldest)
                item.readLegacyOld(stream);
            else
                item.readLegacy(stream);
        },
        [&] { return readLegacyEndTag(stream, listTag); });
}
} // namespace

bool ZrIntegralList::readLegacy(QDataStream &stream)
{
    return readLegacyList(stream, *this, false);
}

bool ZrIntegralList::readLegacyOld(QDataStream &stream)
{
    return readLegacyList(stream, *this, true);
}

QDataStream &operator<<(QDataStream &stream, const ZrIntegralFunction &integral)
{
    integral.write(stream);
    return stream;
}

// read returns nothing, so a caller can learn of a failure only from the stream's status.
QDataStream &operator>>(QDataStream &stream, ZrIntegralFunction &integral)
{
    integral.read(stream);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrIntegralList &list)
{
    list.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrIntegralList &list)
{
    list.read(stream);
    return stream;
}
