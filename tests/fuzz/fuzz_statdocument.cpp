// Feeds arbitrary bytes to the statistics document's readers of the three
// generations, as a drawing loader would meet a damaged file, then computes
// the statistics of what was read.
#include "ZrFuzzSettings.h"
#include "ZrStatData3.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
ZrStatData3 *freshDocument = nullptr;
ZrStatData3 *document = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // New documents read their defaults once, from a store of their own.
    keepSettingsApart("fuzz_statdocument");
    freshDocument = new ZrStatData3;
    document = new ZrStatData3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 reader = data[0] % 3;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    *document = *freshDocument;
    switch (reader) {
    case 0:
        stream >> *document;
        break;
    case 1:
        document->readVersion2(stream);
        break;
    default:
        document->readOldFormat(stream);
        break;
    }
    ZrStatCellList list;
    for (ZrStatColumn3 &column : document->columns) {
        column.calculate(list);
        column.calculatePercentiles(list);
    }
    for (int i = 0; i < zrStatDataSetCount; ++i)
        document->dataSetTitle(i);
    return 0;
}
