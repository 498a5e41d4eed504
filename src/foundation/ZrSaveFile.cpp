#include "ZrSaveFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>

bool writeWholly(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 taken = file.write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            return false;
        written += taken;
    }
    return true;
}

QString writeFailureText(const QFileDevice &file)
{
    // A device error without a text reads "Unknown error", which says nothing.
    const QString reported = file.errorString();
    if (file.error() == QFileDevice::NoError || reported.isEmpty()
        || reported == QCoreApplication::translate("QIODevice", "Unknown error"))
        return QCoreApplication::translate("ZrSaveFile", "the data could not be written");
    return reported;
}

bool commitSaveFileBytes(QSaveFile &file, const QByteArray &bytes, QString *failure)
{
    if (writeWholly(file, bytes))
        return commitSaveFile(file, failure);
    if (failure)
        *failure = writeFailureText(file);
    file.cancelWriting();
    return false;
}

bool commitSaveFile(QSaveFile &file, QString *failure)
{
    // A flush that writes part of the buffer reports no cause: what is left
    // is offered again while the device takes some of it, until it is
    // written or refused with the device's cause.
    for (qint64 left = file.bytesToWrite(); left > 0;) {
        file.flush();
        const qint64 now = file.bytesToWrite();
        if (now >= left)
            break;
        left = now;
    }
    if (file.bytesToWrite() == 0 && file.error() == QFileDevice::NoError && file.flush()) {
        if (file.commit())
            return true;
        if (failure)
            *failure = writeFailureText(file);
        return false;
    }
    // Cancelling replaces the error text: the cause is taken first.
    if (failure)
        *failure = writeFailureText(file);
    file.cancelWriting();
    return false;
}
