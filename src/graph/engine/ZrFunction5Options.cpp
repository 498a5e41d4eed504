/*
 * Passes the saving and loading of options on to the options object; only readLegacyData3 reads
 * fields itself, in their stored order.
 */
#include "ZrFunction5.h"

#include "ZrLegacyArchive.h"

#include <QDataStream>

void ZrFunction5::writeOptions(QDataStream &stream) const
{
    options.write(stream);
}

void ZrFunction5::readOptions(QDataStream &stream)
{
    options.read(stream);
}

bool ZrFunction5::readLegacyOptions(QDataStream &stream)
{
    return options.readLegacyV4(stream);
}

bool ZrFunction5::readLegacyData3(QDataStream &stream)
{
    qint16 version = 0;
    readLegacyInt16(stream, version);
    // Only the version has been consumed here, and the options are still unchanged.
    if (version < 3)
        return false;
    readLegacyString(stream, options.text);
    // Unused values are read to move the stream on to the next field.
    QString unusedText;
    readLegacyString(stream, unusedText);
    options.readLegacyV3(stream);
    readLegacyBool8(stream, options.showFirstDerivative);
    readLegacyBool8(stream, options.showSecondDerivative);
    bool unusedFlag = false;
    readLegacyBool8(stream, unusedFlag);
    qint32 unusedNumber = 0;
    readLegacyInt32(stream, unusedNumber);
    readLegacyBool8(stream, unusedFlag);
    return true;
}
