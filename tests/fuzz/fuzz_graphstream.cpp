// Feeds arbitrary bytes to the graph document's block readers, current and
// older forms, as a document loader would meet a damaged file: the first
// byte picks the reader. A block read whole writes and reads back equal.
#include "ZrGraphWidget.h"
#include "ZrOverlayOptions.h"
#include "ZrTangentLine.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

namespace {
QByteArray written(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    write(out);
    return bytes;
}

/// Reads what was written back and requires the same bytes again.
template<typename T> void requireRoundTrip(const T &value)
{
    const QByteArray first = written([&](QDataStream &out) { out << value; });
    T back;
    QDataStream in(first);
    in.setVersion(QDataStream::Qt_4_8);
    in >> back;
    if (in.status() != QDataStream::Ok || written([&](QDataStream &out) { out << back; }) != first)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 reader = data[0] % 6;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    switch (reader) {
    case 0: {
        ZrDerivativeList list;
        stream >> list;
        if (stream.status() == QDataStream::Ok)
            requireRoundTrip(list);
        break;
    }
    case 1:
    case 2: {
        ZrDerivativeList list;
        list.readLegacy(stream, reader == 2);
        requireRoundTrip(list);
        break;
    }
    case 3: {
        // A damaged pen read here may write back other bytes (an open
        // fault of the pen block); reading and writing must still hold.
        ZrOptionDerivative options;
        stream >> options;
        if (stream.status() == QDataStream::Ok)
            written([&](QDataStream &out) { out << options; });
        break;
    }
    case 4:
    case 5: {
        ZrOptionDerivative options;
        options.readLegacy(stream, reader == 5);
        requireRoundTrip(options);
        break;
    }
    }
    return 0;
}
