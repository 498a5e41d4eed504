#include "ZrStreamChecks.h"

#include "ZrGlobals.h"

#include <QIODevice>

bool ZrStreamChecks::canRead(const QDataStream &stream, int formatVersion)
{
    return documentFormatVersion == formatVersion && isOk(stream);
}

bool ZrStreamChecks::isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

void ZrStreamChecks::markDamaged(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

qint64 ZrStreamChecks::bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return device->bytesAvailable();
}

bool ZrStreamChecks::countFits(QDataStream &stream, qint64 count, qint64 minBytes)
{
    const qint64 left = bytesLeft(stream);
    if (count >= 0 && (left < 0 || count <= left / qMax<qint64>(minBytes, 1)))
        return true;
    markDamaged(stream);
    return false;
}
