// The figure record in its three document format generations.

#include "ZrFigure.h"

#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr quint8 recordVersion = 1;
// Two doubles and two flags: a point's smallest stored size.
constexpr qint64 smallestPointBytes = 18;

// A record whose counts its handle and picking loops index by must hold:
// at least pointCount points, and 0 <= auxPointCount <= pointCount.
bool countsConsistent(QDataStream &stream, const ZrFigure &figure)
{
    if (figure.points.count() >= figure.pointCount && figure.auxPointCount >= 0
        && figure.auxPointCount <= figure.pointCount)
        return true;
    ZrStreamChecks::markDamaged(stream);
    return false;
}
} // namespace

bool ZrFigure::save(QDataStream &stream)
{
    stream << recordVersion << quint32(pointCount);
    points.write(stream);
    stream << qint32(auxPointCount) << qint32(typeCode) << groupDepth << quint32(id);
    if (style)
        style->write(stream);
    return true;
}

bool ZrFigure::readV5(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 5))
        return false;
    quint8 version = 0;
    stream >> version;
    if (version == 0)
        return ZrStreamChecks::isOk(stream);
    quint32 storedPointCount = 0;
    stream >> storedPointCount;
    if (!ZrStreamChecks::isOk(stream)
        || !ZrStreamChecks::countFits(stream, qint32(storedPointCount), smallestPointBytes))
        return false;
    pointCount = qint32(storedPointCount);
    if (!points.readV5(stream))
        return false;
    qint32 storedAux = 0;
    qint32 storedType = 0;
    quint32 storedId = 0;
    stream >> storedAux >> storedType >> groupDepth >> storedId;
    auxPointCount = storedAux;
    typeCode = storedType;
    id = qint32(storedId);
    if (style && !style->readV5(stream))
        return false;
    needsUpdate = true;
    return ZrStreamChecks::isOk(stream) && countsConsistent(stream, *this);
}

bool ZrFigure::readV4(QDataStream &stream)
{
    return readLegacyRecord(stream, 4);
}

bool ZrFigure::readV3(QDataStream &stream)
{
    return readLegacyRecord(stream, 3);
}

bool ZrFigure::readLegacyRecord(QDataStream &stream, int formatVersion)
{
    if (!ZrStreamChecks::canRead(stream, formatVersion))
        return false;
    const bool v4 = formatVersion == 4;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    // Version 4 ends at 0 or below, version 3 at 0 only.
    if (version == 0 || (v4 && version < 0))
        return ZrStreamChecks::isOk(stream);
    qint32 storedPointCount = 0;
    if (v4) {
        readLegacyInt32(stream, storedPointCount);
    } else {
        quint8 byteCount = 0;
        readLegacyByte(stream, byteCount);
        storedPointCount = byteCount;
    }
    if (!ZrStreamChecks::isOk(stream)
        || !ZrStreamChecks::countFits(stream, storedPointCount, smallestPointBytes))
        return false;
    pointCount = storedPointCount;
    points.resize(pointCount + 1);
    if (!(v4 ? points.readV4(stream) : points.readV3(stream)))
        return false;
    qint32 storedType = 0;
    quint8 storedDepth = 0;
    readLegacyInt32(stream, auxPointCount);
    readLegacyInt32(stream, storedType);
    readLegacyByte(stream, storedDepth);
    readLegacyInt32(stream, id);
    groupDepth = storedDepth;
    // Version 4's list reader has chosen the class by the block's code and
    // skips this one; version 3 keeps the old code for its list reader to
    // translate.
    if (!v4)
        typeCode = storedType;
    if (style && !style->read(stream))
        return false;
    needsUpdate = true;
    return ZrStreamChecks::isOk(stream) && countsConsistent(stream, *this);
}
