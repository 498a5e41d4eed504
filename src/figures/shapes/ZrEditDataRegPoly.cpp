#include "ZrEditDataRegPoly.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithSides = 2;
// The older generations' fixed table of sides.
constexpr int legacyEdgeCount = 30;
// qint32, qint32, quint8.
constexpr qint64 edgeRecordBytes = 9;
} // namespace

int ZrEditDataRegPoly::boundedSides(qint64 stored)
{
    if (stored < minSides)
        return defaultSides;
    return int(std::min<qint64>(stored, maxSides));
}

void ZrEditDataRegPoly::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << sides << qint32(edges.size());
    for (const ZrEdgeData &record : edges)
        record.write(stream);
}

bool ZrEditDataRegPoly::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstVersionWithSides)
        return true;
    qint32 storedSides = 0;
    qint32 count = 0;
    stream >> storedSides >> count;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (count < 0) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    if (!ZrStreamChecks::countFits(stream, count, edgeRecordBytes))
        return false;
    QVector<ZrEdgeData> read(count, ZrEdgeRecords::defaultEdge());
    if (!ZrEdgeRecords::read(stream, read.data(), count))
        return false;
    sides = boundedSides(storedSides);
    edges = read;
    return true;
}

bool ZrEditDataRegPoly::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream, false);
}

bool ZrEditDataRegPoly::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream, true);
}

bool ZrEditDataRegPoly::readLegacy(QDataStream &stream, bool lastFirst)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < 1)
        return true;
    qint32 storedSides = 0;
    readLegacyInt32(stream, storedSides);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    QVector<ZrEdgeData> read(legacyEdgeCount, ZrEdgeRecords::defaultEdge());
    if (!ZrEdgeRecords::read(stream, read.data(), legacyEdgeCount))
        return false;
    if (lastFirst)
        std::reverse(read.begin(), read.end());
    sides = boundedSides(storedSides);
    edges = read;
    return true;
}

void ZrEditDataRegPoly::assignFrom(const ZrEditDataRegPoly &other)
{
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    edges = other.edges;
    sides = other.sides;
}

void ZrEditDataRegPoly::loadDefaults()
{
    const ZrSettingsGroup settings;
    const QVariant stored = settings.value(QStringLiteral("RegPoly/Sides"), defaultSides);
    sides = boundedSides(stored.toInt());
    resizeEdges(sides);
}

void ZrEditDataRegPoly::resizeEdges(int count)
{
    edges.resize(std::max(0, count), ZrEdgeRecords::defaultEdge());
}

ZrEdgeData ZrEditDataRegPoly::edge(int i) const
{
    return i >= 0 && i < edges.size() ? edges.at(i) : ZrEdgeRecords::defaultEdge();
}

bool ZrEditDataRegPoly::applyDialog(int index, const ZrEdgeData &record, const QString &sidesText)
{
    const double typed = parseLocaleNumber(sidesText, nullptr);
    if (!std::isfinite(typed) || typed == zrMissingValue || typed < minSides || typed > maxSides)
        return false;
    if (index >= 0) {
        resizeEdges(std::max(int(edges.size()), index + 1));
        edges[index] = record;
    }
    sides = truncatedToInt(typed);
    resizeEdges(sides);
    return true;
}
