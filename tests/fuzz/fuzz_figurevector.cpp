// Reads arbitrary bytes as a page's figure vector in each document format
// generation, with the test figures, the shape figures and the instruments
// registered, as a
// reader of a damaged document would.
#include "GADFactory.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrInstrumentFigures.h"
#include "ZrTestFigure.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the normal curves lay their plane out as they are
    // read, and the font database stays reachable at exit, where the
    // application's destructor would leave the font caches unreferenced.
    new QGuiApplication(*argc, *argv);
    registerTestFigures();
    // The shape families take codes 1 to 3 and 8 over from the test classes.
    registerInstrumentFigures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the generation; the rest is the stream.
    const int generations[] = {5, 4, 3};
    const int version = generations[data[0] % 3];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    documentFormatVersion = version;
    GADFactory registry;
    ZrFigureVector vector;
    const bool ok = version == 5 ? vector.readV5(stream, registry)
        : version == 4           ? vector.readV4(stream, registry)
                                 : vector.readV3(stream, registry);
    // What was read must write again and copy whole.
    if (ok) {
        QByteArray out;
        QDataStream writer(&out, QIODevice::WriteOnly);
        writer.setVersion(QDataStream::Qt_4_8);
        vector.write(writer);
        ZrFigureVector copy;
        copy.copyFrom(vector, registry);
    }
    documentFormatVersion = 5;
    return 0;
}
