// Reads arbitrary bytes as a drawing document (the current block or an
// older single-page file), with the figure families registered, as the file
// reader would; what was read must write again. Bytes that begin with the
// file header are read as a whole file: header, document block and the
// window geometry, which is checked as the window checks it. The first
// figures of each page read are painted, as opening shows them. The heap
// may grow by a small multiple of the input only.
#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrInputMemoryLimit.h"
#include "ZrInstrumentFigures.h"
#include "ZrTestFigure.h"
#include "ZrWindowGeometry.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
ZrFakeInteraction *silent = nullptr;
// Pictures decode up to this many megabytes: what a picture holds is the
// document's real content, which the heap limit allows for.
constexpr int pictureLimitMegabytes = 16;
constexpr size_t fixedHeapBytes = 48u << 20;
constexpr size_t heapBytesPerInputByte = 64;
// Figures painted per page: enough for the seeds' pages, few enough that a
// page of thousands of small records stays quick.
constexpr int paintedFigures = 64;

/// Paints the page's first figures on a small image, a page of 3000 x 2200
/// units in view.
void paintFigures(ZrDrawWidget *page)
{
    QImage image(300, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    const QVector<ZrFigure *> figures = page->figures.items;
    for (int i = 0; i < figures.size() && i < paintedFigures; ++i)
        figures.at(i)->paint(&painter, false, nullptr);
}

// The file header: a zero marker, then the major, minor and patch versions,
// the connection kind and the connected file.
void readFileHeader(QDataStream &stream)
{
    qint32 marker = -1;
    quint8 major = 0, minor = 0, patch = 0, target = 0;
    QString connected;
    stream >> marker >> major >> minor >> patch >> target >> connected;
    gFileMajorVersion = major;
    gFileMinorVersion = minor;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: destroying it in the exit handlers, after parts of
    // Qt's own state are gone, crashes.
    new QApplication(*argc, *argv);
    QImageReader::setAllocationLimit(pictureLimitMegabytes);
    // The refusal of the oldest files is a warning box: answered silently.
    silent = new ZrFakeInteraction;
    ZrInteraction::setInstance(silent);
    registerTestFigures();
    // The real families, as a document holds them (they take the test
    // classes' codes over).
    registerInstrumentFigures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ZrInputMemoryLimit heapLimit(size, fixedHeapBytes, heapBytesPerInputByte);
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    documentFormatVersion = 5;
    currentFormatReading = true;
    const bool wholeFile = bytes.startsWith(QByteArray(4, '\0'));
    if (wholeFile)
        readFileHeader(stream);
    {
        ZrDrawCollection document;
        if (ZrDrawCollection::read(stream, &document)) {
            for (ZrGraphicBase *graphic : document.graphics()) {
                if (auto *page = dynamic_cast<ZrDrawWidget *>(graphic))
                    paintFigures(page);
            }
            QByteArray out;
            QDataStream writer(&out, QIODevice::WriteOnly);
            writer.setVersion(QDataStream::Qt_4_8);
            ZrDrawCollection::write(writer, &document);
        }
        if (wholeFile) {
            QByteArray geometry;
            stream >> geometry;
            (void)ZrWindowGeometry::checked(geometry);
        }
        // The pages belong to the caller.
        const QVector<ZrGraphicBase *> pages = document.graphics();
        qDeleteAll(pages);
    }
    gFigureRegistry.clear();
    silent->reset();
    documentFormatVersion = 5;
    gFileMajorVersion = 5;
    gFileMinorVersion = 9;
    return 0;
}
