// Reads a statistics graph's style record from the input in the generation
// the first byte picks, runs the formula refresh a loaded figure runs, and
// paints the figure into a small image, as a drawing loader would meet a
// damaged file.
#include "ZrEditDataStat.h"
#include "ZrFigStat.h"
#include "ZrFuzzFigureFrame.h"
#include "ZrFuzzSettings.h"
#include "ZrGlobals.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
ZrFigStat *figure = nullptr;
ZrEditDataStat *freshRecord = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    keepSettingsApart("fuzz_statfigure");
    figure = new ZrFigStat;
    placeFrame(*figure);
    freshRecord = new ZrEditDataStat;
    QImage image(320, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    figure->draw(&painter, figure->drawingPen(), QBrush(), nullptr);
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

    ZrEditDataStat &record = *figure->statData();
    record.assignFrom(*freshRecord);
    documentFormatVersion = version;
    const bool ok = version == 5 ? record.readV5(stream)
        : version == 4           ? record.readV4(stream)
                                 : record.readV3(stream);
    documentFormatVersion = 5;
    if (ok && stream.status() == QDataStream::Ok)
        figure->refreshFormulas();
    paintInBothModes(*figure);
    return 0;
}
