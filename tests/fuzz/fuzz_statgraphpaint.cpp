// Reads a statistics document from the input, as a drawing loader would
// meet a damaged file, then paints it as every graph type into a small
// image, with and without the layout-only pass, and hit-tests the regions
// as a press, a rubber band and a double click would.
#include "ZrFuzzSettings.h"
#include "ZrSUiManager.h"
#include "ZrStatData3.h"
#include "ZrStatWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
ZrStatData3 *freshDocument = nullptr;
ZrStatWidget *widget = nullptr;
/// One past the last graph type tried (types outside 1..25 included).
constexpr int typeLimit = 27;
/// The height of the frame the graphs are painted in.
constexpr int paintedHeight = 100;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    keepSettingsApart("fuzz_statgraphpaint");
    freshDocument = new ZrStatData3;
    widget = new ZrStatWidget(true, true);
    widget->resize(320, 240);
    // Fonts and glyph caches are loaded once and kept by Qt.
    QImage image(320, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    widget->drawGraph(&painter, QRect(0, 0, 320, 240));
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

    ZrStatData3 &document = *widget->statData();
    document = *freshDocument;
    switch (reader) {
    case 0:
        stream >> document;
        break;
    case 1:
        document.readVersion2(stream);
        break;
    default:
        document.readOldFormat(stream);
        break;
    }

    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ZrSUiManager *manager = widget->uiManager();
    const ZrOptionDataSet &first = document.options.firstCompleteDataSet();
    const int storedType = first.graphType;
    for (int type = 0; type <= typeLimit; ++type) {
        // The stored types first, then the whole document as each type.
        if (type > 0)
            document.setAllGraphTypes(type == typeLimit ? storedType : type);
        widget->layoutOnly = true;
        widget->drawGraph(&painter, QRect(0, 0, 320, 240));
        // Bars under 96 pixels tall: Qt's raster engine hands taller span
        // lists to its thread pool, and thousands of bars (10,000 rows)
        // would spend the run in thread hand-offs rather than in this code.
        widget->drawGraph(&painter, QRect(0, 0, 320, paintedHeight));
        for (const QPointF p : {QPointF(10, 10), QPointF(240, 60), QPointF(479, 359)}) {
            manager->mousePress(p);
            manager->mouseMove(p + QPointF(30, 20));
            manager->mouseRelease(p + QPointF(30, 20));
            manager->editAt(p);
        }
        manager->mousePress(QPointF(0, 0));
        manager->mouseMove(QPointF(479, 359));
        manager->mouseRelease(QPointF(479, 359));
    }
    return 0;
}
