// Reads arbitrary bytes as a number line's or a normal-distribution
// figure's style record in each document format generation, then paints
// the figure in a 300 x 200 frame and asks it for a snap candidate, the
// point of an attachment target and (the normal curves) handle drags.
//
// Input: byte 0 picks the figure (bit 0) and the generation (the rest,
// modulo 3: 5, 4, 3); byte 1 is the length of a text block at the end of
// the input, whose lines are the number line's interval texts; the bytes
// between are the record's stream.
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrEditDataNorm.h"
#include "ZrEditDataNumberLine.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrGlobals.h"
#include "ZrInstrumentFigures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
template<typename Record> bool readRecord(Record &record, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    return record.read(stream);
}

void placeFrame(ZrFigure *figure)
{
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(300, 0), ZrVector(300, 200), ZrVector(0, 200)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->points.updatePositions();
    figure->recompute();
}

void paintAndAsk(ZrFigure *figure, double value, double pointerX)
{
    QImage image(320, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
    }
    std::vector<GADAttractedPoint> candidates;
    figure->attractPoint(ZrVector(pointerX, 100), &candidates, 1);
    ZrAttachmentTarget target;
    target.parameter = value;
    figure->pointForTarget(target);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit, where the
    // application's destructor would leave fontconfig's caches unreferenced.
    new QGuiApplication(*argc, *argv);
    registerInstrumentFigures();
    // Fonts and glyph caches are loaded once and kept by Qt: load them here
    // by painting both figures once.
    for (const int code : {int(ToolNumberLine), int(ToolNormalCurve)}) {
        GADFactory registry;
        ZrFigure *figure = registry.create(code, 0);
        placeFrame(figure);
        if (auto *line = qobject_cast<ZrFigNumberLine *>(figure)) {
            line->numberLineData()->intervalTexts[0] = QStringLiteral("-1<x<=4");
            line->numberLineData()->useCircles = false;
        }
        paintAndAsk(figure, 0, 0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const bool normal = (data[0] & 1) != 0;
    const int generations[] = {5, 4, 3};
    const int version = generations[(data[0] >> 1) % 3];
    const size_t textLength = std::min<size_t>(data[1], size - 2);
    const QByteArray record(reinterpret_cast<const char *>(data + 2), int(size - 2 - textLength));
    const QList<QByteArray> texts
        = QByteArray(reinterpret_cast<const char *>(data + size - textLength), int(textLength))
              .split('\n');
    double value = 0;
    if (record.size() >= 8)
        std::memcpy(&value, record.constData(), sizeof value);
    const double pointerX = data[1] * 1.5;

    documentFormatVersion = version;
    GADFactory registry;
    if (normal) {
        ZrEditDataNorm read;
        readRecord(read, record);
        documentFormatVersion = 5;
        auto *figure = static_cast<ZrFigNorm *>(registry.create(ToolNormalCurve, 0));
        placeFrame(figure);
        figure->assignStyleRecord(figure->style.get(), &read);
        paintAndAsk(figure, value, pointerX);
        GADAttractedPoint at(ZrVector(pointerX, 0));
        figure->dragControlPoint(ZrFigNorm::lowHandle, at, at.position, true, false);
        figure->dragControlPoint(ZrFigNorm::highHandle, at, at.position, true, false);
        paintAndAsk(figure, value, pointerX);
    } else {
        ZrEditDataNumberLine read;
        readRecord(read, record);
        documentFormatVersion = 5;
        for (int i = 0; i < ZrEditDataNumberLine::intervalCount && i < texts.size(); ++i)
            read.intervalTexts[size_t(i)] = QString::fromLatin1(texts[i]);
        auto *figure = static_cast<ZrFigNumberLine *>(registry.create(ToolNumberLine, 0));
        placeFrame(figure);
        figure->assignStyleRecord(figure->style.get(), &read);
        paintAndAsk(figure, value, pointerX);
        // The same record upright.
        figure->points.editPoint(1)->position = ZrVector(50, 0);
        figure->points.editPoint(2)->position = ZrVector(50, 200);
        figure->points.updatePositions();
        figure->recompute();
        paintAndAsk(figure, value, pointerX);
    }
    documentFormatVersion = 5;
    return 0;
}
