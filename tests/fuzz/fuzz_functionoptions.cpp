// Reads arbitrary bytes as a function options record in its current form
// and its three older forms, as a damaged document would hold them. A
// record read whole writes and reads back to the same bytes.
#include "ZrFunction5.h"
#include "ZrOptionFunction4.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Brushes with a texture carry a pixmap, which needs the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace {
QByteArray written(const ZrOptionFunction4 &record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    record.write(stream);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 reader = data[0] % 4;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int original = bytes.size();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    ZrFunction5 function;
    switch (reader) {
    case 0: {
        const QByteArray before = written(function.options);
        function.readOptions(stream);
        if (stream.status() != QDataStream::Ok) {
            if (written(function.options) != before)
                __builtin_trap(); // a failed read must keep the record
            break;
        }
        const QByteArray once = written(function.options);
        ZrOptionFunction4 again;
        QDataStream back(once);
        back.setVersion(QDataStream::Qt_4_8);
        again.read(back);
        if (back.status() != QDataStream::Ok || written(again) != once)
            __builtin_trap();
        break;
    }
    case 1:
        function.readLegacyOptions(stream);
        break;
    case 2:
        function.options.readLegacyV3(stream);
        break;
    default:
        function.readLegacyData3(stream);
        break;
    }
    if (bytes.size() != original)
        __builtin_trap();
    return 0;
}
