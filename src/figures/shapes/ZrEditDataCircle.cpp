/*
 * Handles the centre mark's two fields on top of the base record, which is read, written and
 * copied first. The two older generations share readLegacyMark(), where the block's version
 * decides between renumbering the style and scaling the size. The constructor and loadDefaults()
 * fall back on the same dot of size 100.
 */
#include "ZrEditDataCircle.h"

#include "ZrLegacyArchive.h"
#include "ZrPointMark1.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 3;
constexpr qint32 defaultSize = 100;
// The first generation stored the sizes a third of today's.
constexpr qint32 legacySizeFactor = 3;
} // namespace

ZrEditDataCircle::ZrEditDataCircle() : centreStyle(ZrPointMark1::Dot), centreSize(defaultSize)
{ }

void ZrEditDataCircle::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written, not the member `version`.
    stream << currentVersion << centreStyle << centreSize;
}

bool ZrEditDataCircle::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataCircle &read, qint16) { stream >> read.centreStyle >> read.centreSize; });
}

bool ZrEditDataCircle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyMark(stream);
}

bool ZrEditDataCircle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyMark(stream);
}

bool ZrEditDataCircle::readLegacyMark(QDataStream &stream)
{
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataCircle &read, qint16 stored) {
            read.centreStyle = legacyInt32(stream);
            // Version 1 stores no size, so this value stands; the later versions replace it below.
            read.centreSize = defaultSize;
            // The tests are chained with else: two separate ones would turn a cross into a diamond
            // and straight back.
            if (stored == 1) {
                // The first version numbered the cross and the diamond the
                // other way round.
                if (read.centreStyle == ZrPointMark1::Cross)
                    read.centreStyle = ZrPointMark1::Diamond;
                else if (read.centreStyle == ZrPointMark1::Diamond)
                    read.centreStyle = ZrPointMark1::Cross;
            } else {
                // Widened before the multiplication so that a damaged size cannot overflow; 34
                // gives 102.
                read.centreSize = qint32(qint64(legacyInt32(stream)) * legacySizeFactor);
            }
        });
}

void ZrEditDataCircle::assignFrom(const ZrEditDataCircle &other)
{
    assign(other);
    centreStyle = other.centreStyle;
    centreSize = other.centreSize;
}

void ZrEditDataCircle::loadDefaults(const QString &group)
{
    const ZrSettingsGroup settings(group);
    centreStyle = settings.value(QStringLiteral("Centre"), int(ZrPointMark1::Dot)).toInt();
    centreSize = settings.value(QStringLiteral("Size"), int(defaultSize)).toInt();
}
