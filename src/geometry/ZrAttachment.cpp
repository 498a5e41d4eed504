/*
 * Ties a point to the figures that constrain it: stored figure ids become pointers through caches
 * in the record, and the record itself travels to and from a document stream. The writer and the
 * three readers walk the integers through one shared visitor, so their order cannot differ between
 * formats. A reader works on a scratch copy and commits it after its last field, which leaves the
 * record untouched when the stream fails midway.
 */
#include "ZrAttachment.h"

#include "GADFigureLookup.h"
#include "GADSnapFigure.h"
#include "ZrFieldReader.h"
#include "ZrGlobals.h"
#include "ZrIntersectionList.h"
#include "ZrLegacyArchive.h"

#include <QDataStream>

namespace {
// The eleven integers in their stream order.
template<typename Attachment, typename Visit> void eachInteger(Attachment &a, Visit visit)
{
    // This order is the stored layout: moving or inserting a field here changes the writer and the
    // three readers together, and documents already saved would no longer match.
    for (auto *field : {&a.kind, &a.firstFigureId, &a.secondFigureId, &a.thirdFigureId,
             &a.firstPart, &a.secondPart, &a.thirdPart, &a.dependentFigureId, &a.dependentPoint,
             &a.selector, &a.spare})
        visit(*field);
}

ZrFigure *cachedFigure(qint32 id, ZrFigure *&cache, const GADFigureLookup &registry)
{
    if (id == -1)
        return nullptr;
    // An id the registry does not hold leaves the cache null, so the lookup is tried again on the
    // next call.
    if (!cache)
        cache = registry.figureAt(id);
    return cache;
}

GADBase *onlyShape(ZrFigure *figure, int part, ZrIntersectionList &list)
{
    list.clear();
    if (GADSnapFigure *snap = GADSnapFigure::of(figure))
        snap->addShapeToList(&list, part);
    // No shape and several shapes both give null. The pointer is borrowed from the list entry,
    // which is why the caller supplies a list that outlives this call.
    return list.size() == 1 ? list.at(0).shape.get() : nullptr;
}
} // namespace

bool ZrAttachment::take(const QDataStream &stream, const ZrAttachment &read)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = read;
    return true;
}

GADBase *ZrAttachment::firstShape(const GADFigureLookup &registry)
{
    static ZrIntersectionList list;
    return onlyShape(firstFigure(registry), firstPart, list);
}

GADBase *ZrAttachment::secondShape(const GADFigureLookup &registry)
{
    // A list separate from the one in firstShape, so that a caller can hold both shapes at the
    // same time.
    static ZrIntersectionList list;
    return onlyShape(secondFigure(registry), secondPart, list);
}

ZrFigure *ZrAttachment::firstFigure(const GADFigureLookup &registry)
{
    return cachedFigure(firstFigureId, firstFigureCache, registry);
}

ZrFigure *ZrAttachment::secondFigure(const GADFigureLookup &registry)
{
    return cachedFigure(secondFigureId, secondFigureCache, registry);
}

ZrFigure *ZrAttachment::thirdFigure(const GADFigureLookup &registry)
{
    return cachedFigure(thirdFigureId, thirdFigureCache, registry);
}

ZrFigure *ZrAttachment::dependentFigure(const GADFigureLookup &registry)
{
    return cachedFigure(dependentFigureId, dependentFigureCache, registry);
}

bool ZrAttachment::write(QDataStream &stream) const
{
    eachInteger(*this, [&](const qint32 &value) { stream << value; });
    target.write(stream);
    stream << mode;
    return true;
}

bool ZrAttachment::readV5(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV5)
        return false;
    ZrAttachment read(*this);
    {
        ZrFieldReader fields(stream);
        eachInteger(read, [&](qint32 &value) { fields >> value; });
    }
    // The result can be ignored because a failed target leaves its error in the stream status,
    // which take checks at the end.
    read.target.readV5(stream);
    stream >> read.mode;
    return take(stream, read);
}

bool ZrAttachment::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    ZrAttachment read(*this);
    eachInteger(read, [&](qint32 &value) { readLegacyInt32(stream, value); });
    read.target.readV4(stream);
    readLegacyInt32(stream, read.mode);
    return take(stream, read);
}

bool ZrAttachment::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    ZrAttachment read(*this);
    eachInteger(read, [&](qint32 &value) { readLegacyInt32(stream, value); });
    read.target.readV3(stream);
    readLegacyInt32(stream, read.mode);
    return take(stream, read);
}
