/*
 * Saves and loads the base style record followed by a format word and the statistics document.
 * Each reader runs the base reader of its generation, fetches the word that generation's way and
 * hands readDocument a lambda that decodes the document.
 */
#include "ZrEditDataStat.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"

#include <QDataStream>

ZrEditDataStat::ZrEditDataStat() = default;

void ZrEditDataStat::assignFrom(const ZrEditDataStat &other)
{
    // The flag is put back after the base assign, so it survives whatever that call copies.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    document = other.document;
}

void ZrEditDataStat::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << formatWord << document;
}

template<typename ReadDocument>
bool ZrEditDataStat::readDocument(QDataStream &stream, qint16 word, ReadDocument readInto)
{
    if (!ZrRecordRead::isOk(stream))
        return false;
    // With a word of 0 or less nothing more is read, and that counts as success.
    if (word < 1)
        return true;
    // Read whole into a scratch document: damage keeps the one held.
    ZrStatData3 scratch;
    readInto(scratch);
    if (!ZrRecordRead::isOk(stream))
        return false;
    document = scratch;
    return true;
}

bool ZrEditDataStat::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 word = 0;
    if (!ZrRecordRead::readVersion(stream, ZrRecordRead::StreamOrder, word))
        return false;
    return readDocument(stream, word, [&](ZrStatData3 &read) { stream >> read; });
}

bool ZrEditDataStat::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 word = 0;
    readLegacyInt16(stream, word);
    return readDocument(stream, word, [&](ZrStatData3 &read) {
        // This reader reports failure by its return value; marking the stream makes readDocument's
        // second check drop the scratch.
        if (!read.readVersion2(stream))
            ZrRecordRead::markDamaged(stream);
    });
}

bool ZrEditDataStat::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    qint16 word = 0;
    readLegacyInt16(stream, word);
    return readDocument(stream, word, [&](ZrStatData3 &read) {
        if (!read.readOldFormat(stream))
            ZrRecordRead::markDamaged(stream);
    });
}
