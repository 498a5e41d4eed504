// Feeds arbitrary bytes to the readers of the plane options, current and
// older forms, as a document loader would meet a damaged file, then builds
// the scales of the axes that such options describe.
#include "ZrAxis5.h"
#include "ZrNumeric.h"
#include "ZrOptionPlane5.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Texture brushes in pens read pixmaps, which need the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 reader = data[0] % 4;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    switch (reader) {
    case 0:
        ZrOptionPlane5::read(stream, options);
        break;
    case 1:
        options.readLegacyPlane4(stream);
        break;
    case 2:
        options.readLegacyAxes2(stream);
        break;
    default:
        options.readLegacyStatAxes2(stream);
        break;
    }

    ZrAxis5 xAxis;
    xAxis.lineStart = xAxis.valueStart = ZrVector(10, 300);
    xAxis.lineEnd = xAxis.valueEnd = ZrVector(400, 300);
    ZrAxis5 yAxis;
    yAxis.lineStart = yAxis.valueStart = ZrVector(20, 310);
    yAxis.lineEnd = yAxis.valueEnd = ZrVector(20, 5);
    xAxis.computeScale(&options.xAxis);
    yAxis.computeScale(&options.yAxis);
    for (double value : {0.0, -3.5, 1e-9, 1e300, zrMissingValue, -zrMissingValue}) {
        xAxis.valueToPoint(value);
        yAxis.valueToPoint(value);
        xAxis.valueToFraction(value);
    }
    xAxis.valueAtPixel(QPointF(200, 300));
    yAxis.valueAtPixel(QPointF(20, 100));

    return 0;
}
