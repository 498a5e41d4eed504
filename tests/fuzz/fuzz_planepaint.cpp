// Lays out and paints a plane whose options and label texts come from the
// input, as a damaged document would give them: a rectangle or a
// parallelogram on a small image, the underlay and the axes, then the hit
// queries of a few points.
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
/// Flags of the input's first byte.
enum Flag : quint8 {
    Parallelogram = 0x01,
    XLabels = 0x02,
    YLabels = 0x04,
    SupplementaryLabels = 0x08,
    Ghost = 0x10,
    AltNotation = 0x20,
    NoNumbers = 0x40
};
constexpr int maxLabels = 300;

QStringList readLabels(QDataStream &stream)
{
    QStringList labels;
    while (labels.size() < maxLabels && stream.status() == QDataStream::Ok && !stream.atEnd()) {
        QString label;
        stream >> label;
        if (stream.status() != QDataStream::Ok)
            break;
        labels.append(label);
    }
    return labels;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit, where the
    // application's destructor would leave fontconfig's caches unreferenced.
    new QGuiApplication(*argc, *argv);
    // Fonts and glyph caches are loaded once and kept by Qt: load them here,
    // so that the leak check of the first inputs does not count them.
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.xAxis.notateEndEqn = true;
    options.yAxis.notateMid = QStringLiteral("height");
    QImage image(320, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    ZrPlane5 plane;
    plane.layoutWithOptions(QRect(0, 0, 320, 240), options, &painter, nullptr);
    plane.paintAxes(&painter, true, false);
    plane.paintAxes(&painter, false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 flags = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    ZrOptionPlane5::read(stream, options);
    const QStringList labels = readLabels(stream);
    if (flags & XLabels)
        options.xAxis.labels = labels;
    if (flags & YLabels)
        options.yAxis.labels = labels;
    if (flags & SupplementaryLabels)
        options.sAxis.labels = labels;

    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ZrPlane5 plane;
    ZrPlaneRegions regions;
    if (flags & Parallelogram)
        plane.layoutParallelogram(ZrVector(20, 220), ZrVector(280, -15), ZrVector(40, -200),
            &painter, &options, &regions);
    else
        plane.layoutWithOptions(QRect(0, 0, 320, 240), options, &painter, &regions);
    plane.ghostAxes = (flags & Ghost) != 0;
    plane.paintUnderlay(&painter);
    plane.paintAxes(&painter, (flags & AltNotation) != 0, (flags & NoNumbers) != 0);

    // A sector and a rectangle region, as a statistics graph adds them.
    ZrSRegionRec sector;
    sector.rect = QRectF(160, 120, 90, -30);
    sector.kind = 50;
    regions.regions.push_back(sector);
    ZrSRegionRec bar;
    bar.rect = QRectF(10, 10, 40, 100);
    regions.regions.push_back(bar);
    std::vector<ZrSRegionRec> selection;
    for (const QPoint p : {QPoint(0, 0), QPoint(160, 120), QPoint(200, 100), QPoint(319, 239)}) {
        regions.partAt(p);
        regions.hitTest(p, selection);
        plane.pixelToValue(p, true);
    }
    regions.selectInRect(QRect(0, 0, 320, 240), selection);
    return 0;
}
