/*
 * Moves the position of a point on a shape into and out of a document stream. Each reader checks
 * the format version, fills a local record and passes it to one commit step, which takes it whole
 * or not at all.
 */
#include "ZrAttachmentTarget.h"

#include "ZrFieldReader.h"
#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

#include <QDataStream>

#include <cmath>

bool ZrAttachmentTarget::take(QDataStream &stream, const ZrAttachmentTarget &read)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    // The solver places points from the parameters: NaN or infinity is damage.
    if (!std::isfinite(read.parameter) || !std::isfinite(read.parameter2)) {
        // The mark outlives this call, so an enclosing reader that ignores the result, as
        // ZrAttachment does, still rejects its whole record.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    *this = read;
    return true;
}

bool ZrAttachmentTarget::write(QDataStream &stream) const
{
    // The text goes last; the version 3 reader takes the same three leading fields and stops
    // before it.
    stream << parameter << parameter2 << part << text;
    return true;
}

bool ZrAttachmentTarget::readV5(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV5)
        return false;
    ZrAttachmentTarget read;
    {
        ZrFieldReader fields(stream);
        fields >> read.parameter >> read.parameter2 >> read.part;
    }
    stream >> read.text;
    return take(stream, read);
}

bool ZrAttachmentTarget::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    ZrAttachmentTarget read;
    readLegacyDouble(stream, read.parameter);
    readLegacyDouble(stream, read.parameter2);
    readLegacyInt32(stream, read.part);
    readLegacyString(stream, read.text);
    return take(stream, read);
}

bool ZrAttachmentTarget::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    ZrAttachmentTarget read(*this); // the text is not stored in this version
    readLegacyDouble(stream, read.parameter);
    readLegacyDouble(stream, read.parameter2);
    readLegacyInt32(stream, read.part);
    return take(stream, read);
}
