// Reads an equation options block from arbitrary bytes (the current or the
// older form, as a document reader would), then parses the rest of the bytes
// as an equation with the options read and exports, lays out or paints it.
// The first byte chooses the block form, the starting profile and the work.
#include "ZrEquationEngine.h"
#include "ZrGlobals.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit, where the
    // application's destructor would leave fontconfig's caches unreferenced.
    new QGuiApplication(*argc, *argv);
    // Fonts and glyph caches are loaded once and kept by Qt: load them here,
    // so that the leak check of the first inputs does not count them.
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int profile = 0; profile < 7; ++profile) {
        const ZrEOptions options(profile);
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("sqrt(x^2+1)/(a_1-b) & 3pi/4 sum int lim"), options);
        engine.size(&painter, options);
        engine.paint(&painter, 2, 16, options);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const quint8 plan = data[0];
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data + 1), int(size - 1));
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    currentFormatReading = plan & 1;
    ZrEOptions options((plan >> 1) % 7);
    stream >> options;
    // The equation is what the block left over.
    const QByteArray rest = buffer.readAll().left(512);
    const QString text = QString::fromUtf8(rest);

    ZrEquationEngine engine;
    engine.setText(text, options);
    switch (plan >> 4) {
    case 0:
        engine.toLaTeX();
        engine.toStarMath();
        break;
    case 1:
        engine.toMathML();
        engine.rewriteForEvaluation(true);
        break;
    case 2:
    case 3: {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        engine.size(&painter, options);
        break;
    }
    default: {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        engine.size(&painter, options);
        engine.paint(&painter, 2, 16, options);
        break;
    }
    }
    return 0;
}
