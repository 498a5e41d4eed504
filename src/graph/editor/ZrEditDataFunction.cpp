/*
 * Copies and streams a graph's style record in a fixed order: base data, format word, graph block.
 * The readers keep that order and stop at the first part that fails; they differ in the base
 * reader, the way the word is read and the graph block reader.
 */
#include "ZrEditDataFunction.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"

#include <QDataStream>

ZrEditDataFunction::ZrEditDataFunction() : graph(nullptr, false, false, 1.0)
{ }

void ZrEditDataFunction::assignFrom(const ZrEditDataFunction &other)
{
    if (&other == this)
        return;
    // Copying a style neither locks nor unlocks this record.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    graph.copyFrom(other.graph);
}

void ZrEditDataFunction::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << formatWord;
    writeGraph(stream, graph);
}

bool ZrEditDataFunction::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 word = 0;
    if (!ZrRecordRead::readVersion(stream, ZrRecordRead::StreamOrder, word))
        return false;
    // Keeps the word as read; write() puts out formatWord whatever version holds.
    version = word;
    if (word >= formatWord)
        readGraph(stream, graph);
    return ZrRecordRead::isOk(stream);
}

bool ZrEditDataFunction::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readOlderGraph(stream, readFuncGraph4);
}

bool ZrEditDataFunction::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readOlderGraph(stream, readGraphData3);
}

bool ZrEditDataFunction::readOlderGraph(
    QDataStream &stream, bool (*readBlock)(ZrGraphWidget &, QDataStream &))
{
    qint16 word = 0;
    readLegacyInt16(stream, word);
    if (!ZrRecordRead::isOk(stream))
        return false;
    version = word;
    // A failed block marks the stream, which makes the check below return false.
    if (word >= 1 && !readBlock(graph, stream))
        ZrRecordRead::markDamaged(stream);
    return ZrRecordRead::isOk(stream);
}
