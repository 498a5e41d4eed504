/*
 * Stores the corner radius after the base record and a version number. The readers put the radius
 * through the same range test whichever generation it comes from, and both older forms share one
 * helper.
 */
#include "ZrEditDataRoundRect.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithRadius = 2;
// Version 1 means different things by generation: an older record of version 1 holds a radius, a
// current one does not.
constexpr qint16 firstLegacyVersionWithRadius = 1;
} // namespace

void ZrEditDataRoundRect::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << radius;
}

bool ZrEditDataRoundRect::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstVersionWithRadius, *this,
            [&](ZrEditDataRoundRect &read, qint16) {
                stream >> read.radius;
                // A false result here makes the whole read fail; the radius has to be read before
                // it can be tested.
                return radiusFits(read.radius);
            });
}

bool ZrEditDataRoundRect::readLegacyRadius(QDataStream &stream)
{
    return ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, firstLegacyVersionWithRadius,
        *this, [&](ZrEditDataRoundRect &read, qint16) {
            read.radius = legacyInt32(stream);
            return radiusFits(read.radius);
        });
}

bool ZrEditDataRoundRect::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyRadius(stream);
}

bool ZrEditDataRoundRect::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyRadius(stream);
}

void ZrEditDataRoundRect::assignFrom(const ZrEditDataRoundRect &other)
{
    assign(other);
    radius = other.radius;
}

void ZrEditDataRoundRect::loadDefaults()
{
    // The limits are symmetric, so a negative configured radius is accepted as well.
    radius = ZrSettingsGroup(QStringLiteral("RoundRect"))
                 .intValue(QStringLiteral("Radius"), defaultRadius, -largestRadius, largestRadius);
}
