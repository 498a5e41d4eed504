// Feeds arbitrary bytes to the graph document's block readers, current and
// older forms, as a document loader would meet a damaged file: the first
// byte picks the reader (the tangent-line blocks, the graph options, or a
// whole graph, as a drawing figure holds it or with an annotation list and a
// constant set of its own). A block read whole writes and reads back equal;
// a graph from an older block writes a current block that does.
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"
#include "ZrOptionGraph4.h"
#include "ZrOverlayOptions.h"
#include "ZrTangentLine.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {
enum Reader : quint8 {
    LineList,
    LegacyLineList,
    OlderLineList,
    DerivativeLook,
    LegacyDerivativeLook,
    OlderDerivativeLook,
    FigureGraph,
    StandaloneGraph,
    Format4Graph,
    Format4GraphWithAnnotations,
    Format3Graph,
    Format3GraphWithAnnotations,
    GraphOptions,
    LegacyGraphOptions,
    OlderGraphOptions,
    ReaderCount
};

ZrConstantSet *sharedConstants = nullptr;

QByteArray written(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    write(out);
    return bytes;
}

/// Reads what was written back and requires the same bytes again.
template<typename T> void requireRoundTrip(const T &value)
{
    const QByteArray first = written([&](QDataStream &out) { out << value; });
    T back;
    QDataStream in(first);
    in.setVersion(QDataStream::Qt_4_8);
    in >> back;
    if (in.status() != QDataStream::Ok || written([&](QDataStream &out) { out << back; }) != first)
        std::abort();
}

/// A graph as a drawing figure holds it, or one with a list and a set of
/// its own.
std::unique_ptr<ZrGraphWidget> makeGraph(bool ownsAll, bool annotations)
{
    return std::make_unique<ZrGraphWidget>(
        ownsAll ? nullptr : sharedConstants, false, annotations, 1.0);
}

void requireGraphRoundTrip(const ZrGraphWidget &graph)
{
    const QByteArray first = written([&](QDataStream &out) { writeGraph(out, graph); });
    auto back = makeGraph(graph.ownsConstantSet, graph.annotations != nullptr);
    QDataStream in(first);
    in.setVersion(QDataStream::Qt_4_8);
    readGraph(in, *back);
    if (in.status() != QDataStream::Ok
        || written([&](QDataStream &out) { writeGraph(out, *back); }) != first)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    sharedConstants = new ZrConstantSet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    const quint8 reader = data[0] % ReaderCount;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    switch (reader) {
    case LineList: {
        ZrDerivativeList list;
        stream >> list;
        if (stream.status() == QDataStream::Ok)
            requireRoundTrip(list);
        break;
    }
    case LegacyLineList:
    case OlderLineList: {
        ZrDerivativeList list;
        list.readLegacy(stream, reader == OlderLineList);
        requireRoundTrip(list);
        break;
    }
    case DerivativeLook: {
        ZrOptionDerivative options;
        stream >> options;
        if (stream.status() == QDataStream::Ok)
            requireRoundTrip(options);
        break;
    }
    case LegacyDerivativeLook:
    case OlderDerivativeLook: {
        ZrOptionDerivative options;
        options.readLegacy(stream, reader == OlderDerivativeLook);
        requireRoundTrip(options);
        break;
    }
    case FigureGraph:
    case StandaloneGraph: {
        auto graph = makeGraph(reader == StandaloneGraph, reader == StandaloneGraph);
        readGraph(stream, *graph);
        if (stream.status() == QDataStream::Ok)
            requireGraphRoundTrip(*graph);
        break;
    }
    case Format4Graph:
    case Format4GraphWithAnnotations:
    case Format3Graph:
    case Format3GraphWithAnnotations: {
        const bool annotations
            = reader == Format4GraphWithAnnotations || reader == Format3GraphWithAnnotations;
        auto graph = makeGraph(false, annotations);
        const bool read = reader <= Format4GraphWithAnnotations ? readFuncGraph4(*graph, stream)
                                                                : readGraphData3(*graph, stream);
        if (read)
            requireGraphRoundTrip(*graph);
        break;
    }
    case GraphOptions: {
        ZrOptionGraph4 options;
        stream >> options;
        if (stream.status() == QDataStream::Ok)
            requireRoundTrip(options);
        break;
    }
    case LegacyGraphOptions:
    case OlderGraphOptions: {
        ZrOptionGraph4 options;
        if (reader == LegacyGraphOptions)
            options.readLegacyGraph4(stream);
        else
            options.readLegacyGraph3(stream);
        requireRoundTrip(options);
        break;
    }
    }
    return 0;
}
