/*
 * Keeps a regular polygon's style: the base record, the number of sides and a list of side
 * records. Counts from a stream or the settings pass through one bounding function, whereas a
 * count typed in the dialog is refused when out of range. The number of sides and the list length
 * are stored separately and may differ after reading, which `edge` covers with default records.
 */
#include "ZrEditDataRegPoly.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithSides = 2;
// The older generations' fixed table of sides.
constexpr int legacyEdgeCount = 30;
} // namespace

int ZrEditDataRegPoly::boundedSides(qint64 stored)
{
    // A stored 1 gives 5 and 1500 gives 1000, while 2 and 1000 pass unchanged. The comparison is
    // made in 64 bits, before narrowing to int.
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
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstVersionWithSides, *this,
            [&](ZrEditDataRegPoly &read, qint16) {
                qint32 storedSides = 0;
                stream >> storedSides;
                // The bound applies to the number of sides alone; the list below is read by its
                // own count.
                read.sides = boundedSides(storedSides);
                return ZrEdgeRecords::readCounted(stream, read.edges);
            });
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
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataRegPoly &read, qint16) {
            read.sides = boundedSides(legacyInt32(stream));
            if (!ZrEdgeRecords::readTable(stream, read.edges, legacyEdgeCount))
                return false;
            // The whole table of 30 is reversed, not just the first `sides` entries, so entry 29
            // moves to index 0.
            if (lastFirst)
                std::reverse(read.edges.begin(), read.edges.end());
            return true;
        });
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
    // Text that is no number converts to 0, which the bound turns into 5.
    sides = boundedSides(stored.toInt());
    resizeEdges(sides);
}

void ZrEditDataRegPoly::resizeEdges(int count)
{
    // Records below the new size are kept; a negative count empties the list.
    edges.resize(std::max(0, count), ZrEdgeRecords::defaultEdge());
}

ZrEdgeData ZrEditDataRegPoly::edge(int i) const
{
    return i >= 0 && i < edges.size() ? edges.at(i) : ZrEdgeRecords::defaultEdge();
}

bool ZrEditDataRegPoly::applyDialog(int index, const ZrEdgeData &record, const QString &sidesText)
{
    const double typed = parseLocaleNumber(sidesText, nullptr);
    // This test precedes every change, so a refusal leaves the record as it was. The limits apply
    // before truncation: 2.5 passes and becomes 2, but 1000.4 is refused.
    if (!std::isfinite(typed) || typed == zrMissingValue || typed < minSides || typed > maxSides)
        return false;
    if (index >= 0) {
        // Growing first makes the index valid. The later resize may drop the record again: index 7
        // with 5 typed sides grows the list to 8, then cuts it to 5.
        resizeEdges(std::max(int(edges.size()), index + 1));
        edges[index] = record;
    }
    sides = truncatedToInt(typed);
    resizeEdges(sides);
    return true;
}
