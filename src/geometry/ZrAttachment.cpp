#include "ZrAttachment.h"

#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

#include <QDataStream>

namespace {
// The eleven integers in their stream order.
template<typename Attachment, typename Visit> void eachInteger(Attachment &a, Visit visit)
{
    for (auto *field : {&a.kind, &a.firstFigureId, &a.secondFigureId, &a.thirdFigureId,
             &a.firstPart, &a.secondPart, &a.thirdPart, &a.dependentFigureId, &a.dependentPoint,
             &a.selector, &a.spare})
        visit(*field);
}
} // namespace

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
    eachInteger(*this, [&](qint32 &value) { stream >> value; });
    target.readV5(stream);
    stream >> mode;
    return true;
}

bool ZrAttachment::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    eachInteger(*this, [&](qint32 &value) { readLegacyInt32(stream, value); });
    target.readV4(stream);
    readLegacyInt32(stream, mode);
    return true;
}

bool ZrAttachment::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    eachInteger(*this, [&](qint32 &value) { readLegacyInt32(stream, value); });
    target.readV3(stream);
    readLegacyInt32(stream, mode);
    return true;
}
