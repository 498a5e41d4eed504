// Feeds arbitrary bytes to the annotation list readers of every generation
// and to the style-record readers of text boxes and annotation figures, as
// the document reader of a damaged file would. What reads cleanly must
// write again.
#include "ZrAnnotationList.h"
#include "ZrEditDataAnnotatedPoint.h"
#include "ZrEditDataAnnotation.h"
#include "ZrEditDataText.h"
#include "ZrGlobals.h"

#include <QApplication>
#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// The application stays to the end: figures' fonts need it.
QApplication *application = nullptr;

template<typename Record> void readRecord(QDataStream &stream, int generation)
{
    Record record;
    documentFormatVersion = generation;
    const bool read = record.read(stream);
    documentFormatVersion = 5;
    if (read && stream.status() == QDataStream::Ok) {
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        record.write(out);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is the stream.
    const int reader = data[0] % 12;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    switch (reader) {
    case 0: {
        ZrAnnotationList list;
        list.append(new ZrAnnotation);
        stream >> list;
        if (stream.status() == QDataStream::Ok) {
            QByteArray written;
            QDataStream out(&written, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            out << list;
        }
        break;
    }
    case 1: {
        ZrAnnotationList list;
        documentFormatVersion = 4;
        list.readLegacy(stream);
        documentFormatVersion = 5;
        break;
    }
    case 2: {
        ZrAnnotationList list;
        documentFormatVersion = 3;
        list.readGAnnotationList(stream);
        documentFormatVersion = 5;
        break;
    }
    case 3:
    case 4:
    case 5:
        readRecord<ZrEditDataText>(stream, 5 - (reader - 3));
        break;
    case 6:
    case 7:
    case 8:
        readRecord<ZrEditDataAnnotation>(stream, 5 - (reader - 6));
        break;
    default:
        readRecord<ZrEditDataAnnotatedPoint>(stream, 5 - (reader - 9));
        break;
    }
    return 0;
}
