// Reads a function graph's style record from the input in the generation
// the first byte picks (5, 4 or 3) and paints the figure into a small image
// in the normal and image render modes, as a drawing loader would meet a
// damaged file.
#include "ZrConstantSet.h"
#include "ZrEditDataFunction.h"
#include "ZrFigGraph.h"
#include "ZrFuzzFigureFrame.h"
#include "ZrFuzzSettings.h"
#include "ZrGlobals.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

namespace {
ZrFigGraph *figure = nullptr;
ZrEditDataFunction *freshRecord = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    keepSettingsApart("fuzz_graphfigure");
    figure = new ZrFigGraph;
    figure->setConstantSet(new ZrConstantSet);
    placeFrame(*figure);
    freshRecord = new ZrEditDataFunction;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int version = pickedGeneration(data[0]);
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    ZrEditDataFunction &record = *figure->graphRecord();
    record.assignFrom(*freshRecord);
    documentFormatVersion = version;
    if (version == 5)
        record.readV5(stream);
    else if (version == 4)
        record.readV4(stream);
    else
        record.readV3(stream);
    documentFormatVersion = 5;
    figure->refresh();
    paintInBothModes(*figure);
    return 0;
}
