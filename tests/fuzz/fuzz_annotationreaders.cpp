// Feeds arbitrary bytes to the annotation readers of every generation, as
// the document reader of a damaged file would. A block that reads without
// error must write and read back.
#include "ZrAnnotation.h"
#include "ZrGlobals.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is the stream.
    const int reader = data[0] % 4;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    ZrAnnotation annotation;
    switch (reader) {
    case 0:
        documentFormatVersion = 5;
        annotation.readV5(stream);
        break;
    case 1:
        documentFormatVersion = 4;
        annotation.readV4(stream);
        break;
    case 2:
        documentFormatVersion = 3;
        annotation.readTipInfoV3(stream);
        break;
    default:
        documentFormatVersion = 3;
        annotation.readGraphAnnotationV3(stream);
        break;
    }
    documentFormatVersion = 5;
    if (stream.status() != QDataStream::Ok)
        return 0;

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        annotation.write(out);
    }
    QDataStream in(written);
    in.setVersion(QDataStream::Qt_4_8);
    ZrAnnotation back;
    back.readV5(in);
    if (in.status() != QDataStream::Ok || back.text != annotation.text
        || back.parameters != annotation.parameters)
        std::abort();
    return 0;
}
