/*
 * Writes a page's live figures as one tagged block and reads such blocks back in three format
 * generations, each reader refusing documents of another generation. For each entry a reader gets
 * the type code, has the factory make a figure for it and lets that figure read its own record.
 * The new figures gather in a local list, which replaces the live one only after the whole block
 * has been read, so a failed read leaves the old figures in place. Copies for the live and the
 * removed list come from the factory too.
 */
#include "ZrFigureVector.h"

#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>
#include <QIODevice>

namespace {
const QString vectorTag = QStringLiteral("ZrFigureVector");
constexpr qint8 blockVersion = 1;
// The smallest entry of each generation: its type code and a record
// version that says "nothing further" (or a class tag and that version).
constexpr qint64 smallestEntryV5 = 5;
constexpr qint64 smallestEntryV4 = 6;
constexpr qint64 smallestEntryV3 = 4;
// The oldest generation's class tags.
constexpr quint16 newClassTag = 0xFFFF;
constexpr quint16 classNameFollows = 256;

bool readRecord(ZrFigure *figure, QDataStream &stream)
{
    // Each of the three checks the document's generation before it reads, so at most one consumes
    // bytes and the others return false at once.
    return figure->readV5(stream) || figure->readV4(stream) || figure->readV3(stream);
}

// Reads an archive class tag: after 0xFFFF a class version and, below 256,
// a class name that is skipped. first: the 0xFFFF came with the count.
void skipClassTag(QDataStream &stream, bool first)
{
    quint16 tag = newClassTag;
    if (!first) {
        qint16 value = 0;
        readLegacyInt16(stream, value);
        tag = quint16(value);
    }
    // Any other value is the whole tag: the record follows directly, so nothing more may be read
    // here.
    if (tag != newClassTag)
        return;
    qint16 classVersion = 0;
    readLegacyInt16(stream, classVersion);
    // Compared unsigned, so a stored -1 counts as 65535 and no name follows. With class version 1
    // and name length 8, the two length bytes and the eight name bytes are passed over.
    if (quint16(classVersion) < classNameFollows) {
        qint16 nameLength = 0;
        readLegacyInt16(stream, nameLength);
        skipLegacyBytes(stream, quint16(nameLength));
    }
}
} // namespace

bool ZrFigureVector::write(QDataStream &stream, std::vector<EntrySpan> *spans) const
{
    stream << vectorTag << blockVersion << qint32(items.size());
    QIODevice *device = spans ? stream.device() : nullptr;
    for (ZrFigure *figure : items) {
        const qint64 start = device ? device->pos() : 0;
        // The code goes ahead of the record, although the record holds one too, because the reader
        // must pick the class before it can read the record. The start position is taken earlier,
        // so a span covers both.
        stream << qint32(figure->typeCode);
        figure->save(stream);
        if (device)
            spans->push_back({figure, start, device->pos()});
    }
    stream << QStringLiteral("/%1/").arg(vectorTag);
    return true;
}

bool ZrFigureVector::readV5(QDataStream &stream, GADFactory &factory)
{
    if (!ZrStreamChecks::canRead(stream, 5))
        return false;
    QString tag;
    qint8 version = 0;
    stream >> tag;
    if (tag != vectorTag) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    stream >> version;
    if (version < blockVersion) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    qint32 count = 0;
    stream >> count;
    // An entry takes at least 5 bytes, so with 400 bytes left in the device a count of 81 is
    // refused before a single figure is made.
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, smallestEntryV5))
        return false;
    QVector<ZrFigure *> read;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        ZrFigure *figure = readEntryV5(stream, factory);
        if (!figure)
            break;
        read.append(figure);
    }
    QString endTag;
    // Reading the end tag leaves the stream just past the block; a block cut short here fails the
    // check below before items is touched.
    stream >> endTag;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    items = std::move(read);
    return true;
}

ZrFigure *ZrFigureVector::readEntryV5(QDataStream &stream, GADFactory &factory)
{
    quint32 code = 0;
    stream >> code;
    ZrFigure *figure = ZrStreamChecks::isOk(stream) ? factory.create(int(code), 0) : nullptr;
    // A record of a class the factory does not know cannot be skipped.
    if (!figure) {
        ZrStreamChecks::markDamaged(stream);
        return nullptr;
    }
    if (!readRecord(figure, stream))
        return nullptr;
    figure->needsUpdate = true;
    return figure;
}

bool ZrFigureVector::readV4(QDataStream &stream, GADFactory &factory)
{
    if (!ZrStreamChecks::canRead(stream, 4))
        return false;
    QString tag;
    readLegacyString(stream, tag);
    if (tag != vectorTag)
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version <= 0)
        return false;
    qint32 count = 0;
    readLegacyInt32(stream, count);
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, smallestEntryV4))
        return false;
    QVector<ZrFigure *> read;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        qint32 old = 0;
        readLegacyInt32(stream, old);
        // The factory is asked with a current code, so the old one is translated first: 32703
        // becomes 11. The record's own type field is skipped in this generation.
        ZrFigure *figure
            = ZrStreamChecks::isOk(stream) ? factory.create(oldTypeCode(old), 0) : nullptr;
        if (!figure) {
            ZrStreamChecks::markDamaged(stream);
            break;
        }
        if (!readRecord(figure, stream))
            break;
        figure->needsUpdate = true;
        figure->recompute();
        read.append(figure);
    }
    QString endTag;
    readLegacyString(stream, endTag);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    items = std::move(read);
    return true;
}

bool ZrFigureVector::readV3(QDataStream &stream, GADFactory &factory)
{
    if (!ZrStreamChecks::canRead(stream, 3))
        return false;
    QVector<ZrFigure *> read;
    if (!readV3Figures(stream, factory, read))
        return false;
    for (ZrFigure *figure : std::as_const(read))
        figure->recompute();
    items = std::move(read);
    return true;
}

bool ZrFigureVector::readV3Figures(QDataStream &stream, GADFactory &factory,
    QVector<ZrFigure *> &read, const std::function<bool(ZrFigure *)> &admit)
{
    read.clear();
    qint16 storedCount = 0;
    readLegacyInt16(stream, storedCount);
    // The 16 bits are taken as unsigned, so a stored -2 means 65534 figures and not a negative
    // count.
    const qint32 count = quint16(storedCount);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (count == 0)
        return true;
    qint16 firstTag = 0;
    readLegacyInt16(stream, firstTag);
    // No class has been introduced yet, so the first element has to open with a full class tag.
    // Its marker is consumed here, which is why skipClassTag must not read it again for index 0.
    if (quint16(firstTag) != newClassTag)
        ZrStreamChecks::markDamaged(stream);
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, smallestEntryV3))
        return false;
    // The probe reads each base record to learn the class before the
    // figure of that class reads the record again.
    ZrFigure probe;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        skipClassTag(stream, i == 0);
        // Taken after the class tag, so the seek below brings the final figure to the byte where
        // the probe began. The device must be able to seek.
        const qint64 recordStart = stream.device()->pos();
        if (!probe.readV3(stream))
            break;
        const int code = oldTypeCode(probe.typeCode);
        ZrFigure *figure = factory.create(code, 0);
        if (!figure) {
            ZrStreamChecks::markDamaged(stream);
            break;
        }
        stream.device()->seek(recordStart);
        if ((admit && !admit(figure)) || !figure->readV3(stream))
            break;
        figure->needsUpdate = true;
        // readV3 has just stored the old code in typeCode. The translated one must replace it,
        // because write and copyInto use typeCode as a current code; for 32797 that is 40.
        figure->typeCode = code;
        read.append(figure);
    }
    // Only the stream status decides the result, so an admit that answers false must also mark the
    // stream, or the shortened list would pass as complete.
    return ZrStreamChecks::isOk(stream);
}

void ZrFigureVector::copyFrom(const ZrFigureVector &source, GADFactory &factory)
{
    // copyInto clears its target first, so copying a vector onto itself would empty it.
    if (&source == this)
        return;
    copyInto(items, source.items, factory, false);
    copyInto(removed, source.removed, factory, true);
}

void ZrFigureVector::moveToRemoved(ZrFigure *figure)
{
    ZrObjectVector<ZrFigure>::moveToRemoved(figure);
    if (figure)
        figure->removedFromPage = true;
}

void ZrFigureVector::restoreRemoved(ZrFigure *figure)
{
    ZrObjectVector<ZrFigure>::restoreRemoved(figure);
    if (figure)
        figure->removedFromPage = false;
}

void ZrFigureVector::restoreRemovedAt(ZrFigure *figure, int index)
{
    ZrObjectVector<ZrFigure>::restoreRemovedAt(figure, index);
    if (figure)
        figure->removedFromPage = false;
}

void ZrFigureVector::copyInto(
    QVector<ZrFigure *> &to, const QVector<ZrFigure *> &from, GADFactory &factory, bool removedList)
{
    to.clear();
    for (const ZrFigure *original : from) {
        ZrFigure *copy = factory.create(original->typeCode, 0);
        if (!copy)
            continue;
        copy->copyFrom(original);
        copy->copySource = original;
        copy->needsUpdate = true;
        // Set from the list being filled, so the flag does not depend on what copyFrom brought
        // over.
        copy->removedFromPage = removedList;
        to.append(copy);
    }
}

void ZrFigureVector::setConstantSet(ZrConstantSet *constants)
{
    for (ZrFigure *figure : items)
        figure->setConstantSet(constants);
    // Removed figures are included because the restore methods here do not hand out constants when
    // a figure comes back.
    for (ZrFigure *figure : removed)
        figure->setConstantSet(constants);
}

int ZrFigureVector::oldTypeCode(int old)
{
    // Built once, at the first call. Old codes can share a current one, as 32799 and 32802 both
    // give 43, so the mapping cannot be reversed.
    static const QHash<int, int> table = {{32700, 67}, {32703, 11}, {32705, 13}, {32733, 8},
        {32734, 10}, {32735, 9}, {32747, 2}, {32790, 69}, {32791, 53}, {32793, 39}, {32796, 36},
        {32797, 40}, {32798, 20}, {32799, 43}, {32800, 41}, {32801, 42}, {32802, 43}, {32803, 45},
        {32805, 44}, {32806, 46}, {32807, 48}, {32808, 23}, {32810, 54}, {32811, 55}, {32812, 56},
        {32813, 57}, {32814, 58}, {32816, 59}, {32831, 65}, {32839, 60}, {32901, 66}, {32927, 7},
        {32931, 50}, {32932, 51}, {32933, 48}, {32937, 21}, {32940, 47}, {32941, 30}, {32942, 12},
        {32970, 68}, {32993, 37}, {32995, 38}, {32998, 61}, {33000, 62}, {33001, 28}, {33011, 3},
        {33023, 27}, {33057, 14}, {34005, 31}, {34006, 32}, {34007, 33}, {34008, 34}, {34009, 35},
        {34010, 15}, {34011, 16}, {34012, 17}, {34013, 18}, {34014, 19}, {34206, 52}, {34207, 63}};
    return table.value(old, 1);
}
