#include "ZrEditDataRoundRect.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithRadius = 2;
constexpr qint16 firstLegacyVersionWithRadius = 1;
} // namespace

void ZrEditDataRoundRect::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << radius;
}

bool ZrEditDataRoundRect::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstVersionWithRadius)
        return true;
    qint32 read = 0;
    stream >> read;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    radius = read;
    return true;
}

bool ZrEditDataRoundRect::readLegacyRadius(QDataStream &stream)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstLegacyVersionWithRadius)
        return true;
    qint32 read = 0;
    readLegacyInt32(stream, read);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    radius = read;
    return true;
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
    const ZrSettingsGroup settings;
    radius = settings.value(QStringLiteral("RoundRect/Radius"), defaultRadius).toInt();
}
