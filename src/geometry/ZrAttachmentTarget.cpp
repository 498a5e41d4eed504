#include "ZrAttachmentTarget.h"

#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

#include <QDataStream>

bool ZrAttachmentTarget::write(QDataStream &stream) const
{
    stream << parameter << parameter2 << part << text;
    return true;
}

bool ZrAttachmentTarget::readV5(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV5)
        return false;
    stream >> parameter >> parameter2 >> part >> text;
    return true;
}

bool ZrAttachmentTarget::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    readLegacyDouble(stream, parameter);
    readLegacyDouble(stream, parameter2);
    readLegacyInt32(stream, part);
    readLegacyString(stream, text);
    return true;
}

bool ZrAttachmentTarget::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    readLegacyDouble(stream, parameter);
    readLegacyDouble(stream, parameter2);
    readLegacyInt32(stream, part);
    return true;
}
