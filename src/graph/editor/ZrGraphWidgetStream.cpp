// The graph's block in a drawing document and the graph blocks of the two
// older file formats.
#include "ZrGraphWidget.h"

#include "ZrAnnotationList.h"
#include "ZrConstantSet.h"
#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrRecordRead.h"

using namespace ZrOverlayStream;

namespace {
const QString graphTag = QStringLiteral("ZrGraphWidget");
const QString format4Tag = QStringLiteral("ZrFuncGraph4");
const QString format3Tag = QStringLiteral("ZrGraphData3");
// Serves only to size the smallest function record when a stored count is checked; the tag itself
// is neither written nor compared here.
const QString functionTag = QStringLiteral("ZrOptionFunction3");
constexpr quint8 graphVersion = 5;
/// The older blocks are read from this version on.
constexpr qint16 firstLegacyVersion = 4;
/// A format-3 graph holds every slot.
constexpr int format3Functions = 10;

/// The functions written: without the four boundaries at the end.
size_t storedFunctionCount(const ZrGraphWidget &graph)
{
    const size_t n = graph.functions.size();
    const size_t boundaries = ZrGraphWidget::boundaryCount;
    // The strict comparison keeps n - boundaries at 1 or more, so the unsigned subtraction cannot
    // wrap and the index is valid. Fourteen functions with a boundary at index 10 give 10; a list
    // of exactly four is written whole.
    if (n > boundaries && graph.functions[n - boundaries].isBoundary)
        return n - boundaries;
    return n;
}

/// Reads count functions with read(function), each on the graph's plane
/// with its constants; they replace the graph's functions only when the
/// stream stayed healthy.
template<typename Read>
void readFunctions(QDataStream &stream, ZrGraphWidget &graph, qint32 count, Read &&read)
{
    // count must not be negative, as the cast to size_t would turn it into a huge reservation. A
    // count of 0 replaces the graph's functions with an empty list. The final move drops the old
    // functions, so pointers kept to them, such as an integral's firstFunction, are stale until
    // the next recalculate.
    std::vector<ZrFunction5> functions;
    functions.reserve(size_t(count));
    for (qint32 i = 0; i < count && ZrRecordRead::isOk(stream); ++i) {
        ZrFunction5 function(&graph.plane);
        function.options.constants = graph.constants();
        read(function);
        functions.push_back(function);
    }
    if (ZrRecordRead::isOk(stream))
        graph.functions = std::move(functions);
}
} // namespace

// The order of the fields is the format, and readGraph has to follow it step by step. Annotations
// and the constant set carry no presence mark, so the reading graph must agree with the written
// one on having them, or the fields after them are read from the wrong place.
QDataStream &writeGraph(QDataStream &stream, const ZrGraphWidget &graph)
{
    const size_t n = storedFunctionCount(graph);
    stream << graphTag << graphVersion << graph.firstDerivativesShown << qint32(n);
    for (size_t i = 0; i < n; ++i)
        graph.functions[i].writeOptions(stream);
    stream << graph.options << graph.tangentLines << graph.integrals << graph.markedPoints
           << graph.tables;
    if (graph.annotations)
        stream << *graph.annotations;
    stream << graph.windowRect << graph.m_pageRect;
    if (graph.ownsConstantSet)
        graph.constants()->write(stream);
    stream << endTag(graphTag);
    return stream;
}

QDataStream &readGraph(QDataStream &stream, ZrGraphWidget &graph)
{
    int version = 0;
    qint32 count = 0;
    if (readHeader(stream, graphTag, graphVersion, 255, version)) {
        bool derivativesShown = false;
        stream >> derivativesShown;
        if (readCount(stream, smallestBlock(functionTag), count)) {
            readFunctions(stream, graph, count, [&](ZrFunction5 &f) { f.readOptions(stream); });
            stream >> graph.options >> graph.tangentLines >> graph.integrals >> graph.markedPoints
                >> graph.tables;
            if (graph.annotations)
                stream >> *graph.annotations;
            QRect window, page;
            stream >> window >> page;
            // The flag and both rectangles wait in locals until here, so a broken stream leaves
            // the graph's own values in place.
            if (ZrRecordRead::isOk(stream)) {
                graph.firstDerivativesShown = derivativesShown;
                graph.windowRect = window;
                graph.m_pageRect = page;
            }
            if (graph.ownsConstantSet && ZrRecordRead::isOk(stream)) {
                ZrConstantSet &set = *graph.constants();
                if (!set.read(stream) && !set.readV4(stream))
                    set.readV3(stream);
            }
            QString end; // read, not compared
            stream >> end;
        }
    }
    // Also runs after a refused header or count. The functions point at graph.plane, so that same
    // object takes the new options instead of being replaced.
    graph.plane.setOptions(graph.options.plane);
    graph.SetAllChange();
    return stream;
}

bool readFuncGraph4(ZrGraphWidget &graph, QDataStream &stream)
{
    qint16 version = 0;
    // The early returns leave the graph untouched. A failure further down also returns false, but
    // options and overlays may have been read into the graph by then.
    if (!readLegacyHeader(stream, format4Tag, version) || version < firstLegacyVersion)
        return false;
    const bool derivativesShown = legacyBool8(stream);
    qint32 count = 0;
    if (!readLegacyCount(stream, smallestLegacyRecord(functionTag), count))
        return false;
    readFunctions(stream, graph, count, [&](ZrFunction5 &f) { f.readLegacyOptions(stream); });
    graph.options.readLegacyGraph4(stream);
    graph.tangentLines.readLegacy(stream, false);
    graph.integrals.readLegacy(stream);
    graph.markedPoints.readLegacy(stream);
    graph.tables.readLegacy(stream);
    legacyString(stream); // the end tag, not compared
    // Here the annotations follow the end tag, while writeGraph puts them before the rectangles
    // and its end tag.
    if (graph.annotations)
        graph.annotations->readLegacy(stream);
    if (ZrRecordRead::isOk(stream))
        graph.firstDerivativesShown = derivativesShown;
    graph.SetAllChange();
    return ZrRecordRead::isOk(stream);
}

// This format has no function count, and its options come before the functions, not after them as
// in format 4. Marked points and tables are not read, so the graph keeps those it had.
bool readGraphData3(ZrGraphWidget &graph, QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, format3Tag, version) || version < firstLegacyVersion)
        return false;
    const bool derivativesShown = legacyBool8(stream);
    graph.options.readLegacyGraph3(stream);
    readFunctions(
        stream, graph, format3Functions, [&](ZrFunction5 &f) { f.readLegacyData3(stream); });
    graph.tangentLines.readLegacy(stream, true);
    graph.integrals.readLegacyOld(stream);
    legacyString(stream); // the end tag, not compared
    if (graph.annotations)
        graph.annotations->readGAnnotationList(stream);
    if (ZrRecordRead::isOk(stream))
        graph.firstDerivativesShown = derivativesShown;
    graph.SetAllChange();
    return ZrRecordRead::isOk(stream);
}
