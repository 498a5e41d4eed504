// Reads arbitrary bytes as a drawing document (the current block or an
// older single-page file), with the test figures registered, as the file
// reader would; what was read must write again.
#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

namespace {
ZrFakeInteraction *silent = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: destroying it in the exit handlers, after parts of
    // Qt's own state are gone, crashes.
    new QApplication(*argc, *argv);
    // The refusal of the oldest files is a warning box: answered silently.
    silent = new ZrFakeInteraction;
    ZrInteraction::setInstance(silent);
    registerTestFigures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    documentFormatVersion = 5;
    currentFormatReading = true;
    {
        ZrDrawCollection document;
        if (ZrDrawCollection::read(stream, &document)) {
            QByteArray out;
            QDataStream writer(&out, QIODevice::WriteOnly);
            writer.setVersion(QDataStream::Qt_4_8);
            ZrDrawCollection::write(writer, &document);
        }
        // The pages belong to the caller.
        const QVector<ZrGraphicBase *> pages = document.graphics();
        qDeleteAll(pages);
    }
    gFigureRegistry.clear();
    silent->reset();
    documentFormatVersion = 5;
    return 0;
}
