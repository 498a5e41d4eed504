// Reads arbitrary bytes as a gallery file (the current or the older form),
// with the test figures registered; what was read must write again.
#include "GADFactory.h"
#include "ZrGallery.h"
#include "ZrGlobals.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: destroying it in the exit handlers, after parts of
    // Qt's own state are gone, crashes.
    new QApplication(*argc, *argv);
    registerTestFigures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        ZrGallery gallery;
        gallery.readFrom(&buffer);
        if (gallery.thumbnails.size() != gallery.figures.size())
            __builtin_trap();
        QByteArray out;
        QDataStream writer(&out, QIODevice::WriteOnly);
        writer.setVersion(QDataStream::Qt_4_8);
        gallery.writeTo(writer);
    }
    gFigureRegistry.clear();
    documentFormatVersion = zrFormatV5;
    currentFormatReading = true;
    return 0;
}
