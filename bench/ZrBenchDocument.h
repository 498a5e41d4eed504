#pragma once

// Drawing documents for the load and save benchmarks: pages of lines, each
// line's start attached to the line before it.
#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <memory>

namespace ZrBenchDocument {
constexpr int lineCode = 1;

/// A document that deletes its pages, as the main window does.
class Document : public ZrDrawCollection
{
public:
    ~Document() override { qDeleteAll(graphics()); }
};

inline void fillPage(ZrDrawWidget *page, int lines)
{
    ZrFigure *previous = nullptr;
    for (int i = 0; i < lines; ++i) {
        ZrFigure *line = gFigureRegistry.create(lineCode, 0);
        line->points.editPoint(0)->position = ZrVector(i, 10);
        line->points.editPoint(1)->position = ZrVector(i, 2000);
        if (previous) {
            ZrAttachment a;
            a.kind = ZrAttachmentKind::OnFigure;
            a.firstFigureId = previous->id;
            a.dependentFigureId = line->id;
            a.dependentPoint = 0;
            a.target.parameter = 0.5;
            line->points.setAttachment(0, a);
        }
        page->figures.append(line);
        previous = line;
    }
}

inline std::unique_ptr<Document> makeDocument(int pages, int linesPerPage)
{
    auto document = std::make_unique<Document>();
    for (int p = 0; p < pages; ++p) {
        auto *page = new ZrDrawWidget(document.get());
        document->addGraphic(page);
        fillPage(page, linesPerPage);
    }
    return document;
}

/// The document block of the document, as the file holds it.
inline QByteArray written(ZrDrawCollection *document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrDrawCollection::write(stream, document);
    return bytes;
}

/// Reads a document block as the file holds it, in the current format.
inline bool readInto(const QByteArray &bytes, ZrDrawCollection *document)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    documentFormatVersion = zrCurrentFormat;
    currentFormatReading = true;
    return ZrDrawCollection::read(stream, document);
}

/// Times reading the block into a fresh document per iteration; freeing it
/// (and, with clearRegistry, the figures made apart) is not timed.
inline void timeReads(benchmark::State &state, const QByteArray &bytes, bool clearRegistry)
{
    for (auto _ : state) {
        auto document = std::make_unique<Document>();
        if (!readInto(bytes, document.get()))
            state.SkipWithError("read failed");
        state.PauseTiming();
        document.reset();
        if (clearRegistry)
            gFigureRegistry.clear();
        state.ResumeTiming();
    }
}
} // namespace ZrBenchDocument
