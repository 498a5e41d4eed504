/*
 * Times writing and reading a graph's document block, with a hand-written stream of the same
 * values timed beside it. A Scene fills one graph, which both writers stream; for reading, both
 * byte blocks are made up front and each goes to its own reader. writePlain and PlainReader::read
 * are a pair that must stay in step field by field, since the bytes do not describe themselves.
 * The graph's side runs in the benchmark's own loop and the peer's in a plain loop after it, so
 * each result is an average per round.
 */
#include "ZrBenchGraphWidget.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrProcessClock.h"
#include "ZrTableOfValues.h"
#include "ZrTangentLine.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>

#include <benchmark/benchmark.h>

// The graph's document block, written and read back without a
// recalculation: ten functions, tangent lines (100 or 1,000) and 20
// integrals, marked points and tables of values. Peers, each run beside its case: the same
// values streamed through a QBuffer with the same QDataStream operators
// without the graph (the plane and the slot looks by their own blocks on
// both sides, which are not the graph's): writing within 2x ("ratio" of the
// write cases at most 2), reading within 5x; 1,000 lines within 12x of 100
// (the "ms" of the 1,000-line cases over the 100-line ones). Process CPU
// time: the machine is shared.

namespace {
// Scene names each entry by index and spreads its items with i % 10, so a change in the number of
// strings has to be carried there too.
const char *const typical[] = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=x^2/4-2",
    "y=abs(x)-3", "y=cos(x)", "y=sqrt(x+5)", "y=0.1x^3", "y=exp(-x^2)", "y=-x+2"};
constexpr int otherItems = 20;

struct Scene
{
    // lines sets only the number of tangent lines; the other items stay at otherItems, so going
    // from 100 to 1,000 shows the growth of the tangent lines alone.
    explicit Scene(int lines)
        : bench({typical[0], typical[1], typical[2], typical[3], typical[4], typical[5], typical[6],
            typical[7], typical[8], typical[9]})
    {
        ZrGraphWidget &graph = bench.graph;
        for (int i = 0; i < lines; ++i) {
            auto *line = new ZrTangentLine;
            line->functionIndex = i % 10;
            line->kind = i % 2;
            line->atText = QString::number(i % 7);
            line->deltaText = QStringLiteral("0.5");
            line->label = QStringLiteral("y=x^3-3x   @(x =1) = 0");
            line->equation = QStringLiteral("y = 0x -2");
            graph.addTangentLine(line);
        }
        for (int i = 0; i < otherItems; ++i) {
            auto *integral = new ZrIntegralFunction;
            integral->functionIndex = i % 10;
            integral->lowerText = QStringLiteral("0");
            integral->upperText = QString::number(i + 1);
            integral->divisionsText = QStringLiteral("10");
            graph.addIntegral(integral);
            auto *point = new ZrMarkedPoint;
            point->functionIndex = i % 10;
            point->xText = QString::number(i);
            graph.addMarkedPoint(point);
            auto *table = new ZrTableOfValues;
            table->functionIndex = i % 10;
            table->automatic = false;
            graph.addTableOfValues(table);
        }
    }

    ZrBenchGraphWidget bench;
};

QDataStream &prepared(QDataStream &stream)
{
    // The version fixes how Qt encodes its own types, such as QPen and QBrush. Every stream here
    // goes through this function; one that did not could disagree with the others on the layout of
    // those values.
    stream.setVersion(QDataStream::Qt_4_8);
    return stream;
}

// The peer: the block's values with Qt's operators into and out of plain
// fields (reused records, no checks, no copies).

void writePen(QDataStream &out, const ZrPen &pen)
{
    out << pen.pen << pen.widthPt << pen.widthText;
}
void readPen(QDataStream &in, ZrPen &pen)
{
    in >> pen.pen >> pen.widthPt >> pen.widthText;
}

// Serves both directions: with a QDataStream it writes the fields, with a Reading the same <<
// reads them. The pen argument is a callable that writes or reads one ZrPen. With a single list of
// fields, a field added here cannot get out of order between writer and reader.
template<typename Stream, typename Function, typename Pen>
void functionFields(Stream &s, Function &o, Pen pen)
{
    s << o.text << o.rightHandSide << o.showVerticalAsymptotes << o.showHorizontalAsymptotes
      << o.showArrows << o.showLowEnd << o.showHighEnd << o.shadeBrush;
    pen(o.pen);
    s << o.endCircleSize << o.pointDiscontinuitySize << o.pointStyle << o.pointSize;
    pen(o.firstDerivPen);
    pen(o.secondDerivPen);
    s << o.visible << o.showFirstDerivative << o.showSecondDerivative << o.plotAsPoints
      << o.pointStepText << o.showGuideLines << o.vectorArrowSize << o.outOfRangeArrowSize;
}

// Works as functionFields does, for the graph's own table look and again for the look held by each
// table of values.
template<typename Stream, typename Look, typename Pen>
void tableLookFields(Stream &s, Look &o, Pen pen)
{
    s << o.font << o.headingFont << o.gutter << o.marginTop << o.marginBottom << o.marginLeft
      << o.marginRight << o.headingX << o.headingY << o.headingR << o.headingT << o.headingTheta
      << o.style << o.backgroundBrush;
    pen(o.pen);
    s << o.setColorFromFunction << o.decimalPlaces;
}

/// A writer that is a reader: << on it reads.
struct Reading
{
    QDataStream &in;
    // Takes the field by reference so that the value lands in the caller's record, and returns the
    // Reading so that the next << in the chain reads as well.
    template<typename T> Reading &operator<<(T &value)
    {
        in >> value;
        return *this;
    }
};

// Takes up the tags and version around a block. They are read only to move the stream past them;
// nothing compares them with an expected value.
struct Framing
{
    QString tag;
    quint8 version = 0;
    QString end;
};

void writePlain(QDataStream &out, const ZrGraphWidget &graph)
{
    const QString tag = QStringLiteral("tag");
    auto pen = [&](const ZrPen &p) { writePen(out, p); };
    // The casts set the width on the stream: one byte for the version and four for the count,
    // which is what the reader's quint8 and qint32 take back.
    out << tag << quint8(5) << graph.firstDerivativesShown << qint32(graph.functions.size());
    for (const ZrFunction5 &function : graph.functions) {
        out << tag << quint8(9);
        functionFields(out, function.options, pen);
        out << tag;
    }
    const ZrOptionGraph4 &o = graph.options;
    out << tag << quint8(6);
    ZrOptionPlane5::write(out, o.plane);
    for (const ZrOptionFunction4 &slot : o.functions)
        slot.write(out);
    out << tag << quint8(3);
    pen(o.derivative.pen);
    out << o.derivative.style << tag;
    out << tag << quint8(2) << o.integral.brush << o.integral.showArea << o.integral.renderType
        << o.integral.divisions << tag;
    out << tag << quint8(3) << o.markedPoint.style << o.markedPoint.size << o.markedPoint.colour
        << o.markedPoint.showConstruction << tag << tag << quint8(4);
    tableLookFields(out, o.tableOfValues, pen);
    out << tag;
    out << o.frOnly << o.frAgree << o.frBrush << o.frDivisions << o.frSolid
        << o.replacePlusMinusOnDisplay << o.rightClickOnAxes << tag << quint8(2);
    // The reader's places array has twelve entries to match; another count here would shift
    // everything after it.
    for (int i = 0; i < 12; ++i)
        out << qint32(4);
    out << tag << o.dpArea << o.joinDomainJumps << o.findExactValues << tag;

    out << tag << qint8(2) << qint32(graph.tangentLines.count());
    for (int i = 0; i < graph.tangentLines.count(); ++i) {
        const ZrTangentLine &l = *graph.tangentLines.item(i);
        out << tag << quint8(3) << l.point.x << l.point.y << l.secondPoint.x << l.secondPoint.y
            << l.segmentStart.x << l.segmentStart.y << l.segmentEnd.x << l.segmentEnd.y
            << qint32(l.functionIndex) << l.slope << l.intercept << l.label << l.equation
            << l.atText << l.deltaText;
        pen(l.pen);
        out << qint32(l.kind) << tag;
    }
    // The first tag closes the list of tangent lines and the second opens the list of integrals,
    // which is why the reader takes an end and then a framing.
    out << tag << tag << qint8(2) << qint32(graph.integrals.count());
    for (int i = 0; i < graph.integrals.count(); ++i) {
        const ZrIntegralFunction &r = *graph.integrals.item(i);
        out << tag << quint8(3) << r.reserved << r.twoFunctions << r.lowerText << r.upperText
            << qint32(r.functionIndex) << r.secondFunctionIndex << r.integralValue << r.areaValue
            << r.yAxisMode << r.areaDiffers;
        pen(r.pen);
        out << r.brush << r.showAreaIfDifferent << r.divisionsText << r.renderType << r.lowerLabel
            << r.upperLabel << tag;
    }
    out << tag << tag << qint8(2) << qint32(graph.markedPoints.count());
    for (int i = 0; i < graph.markedPoints.count(); ++i) {
        const ZrMarkedPoint &p = *graph.markedPoints.item(i);
        // The options form a block of their own inside the point, so two tags end the record: the
        // inner block's and then the point's.
        out << tag << quint8(2) << p.xText << p.yText << qint32(p.functionIndex) << p.pieceIndex
            << tag << quint8(3) << p.options.style << p.options.size << p.options.colour
            << p.options.showConstruction << tag << tag;
    }
    out << tag << tag << qint8(2) << qint32(graph.tables.count());
    for (int i = 0; i < graph.tables.count(); ++i) {
        const ZrTableOfValues &t = *graph.tables.item(i);
        out << tag << quint8(3) << qint32(t.functionIndex) << t.startText << t.stepText
            << t.rowCount << t.automatic << tag << quint8(4);
        tableLookFields(out, t.options, pen);
        out << tag << t.storedPoint << t.position << tag;
    }
    out << tag << graph.windowRect << QRect(0, 0, 100, 100) << tag;
}

/// Reads writePlain's bytes into reused records.
struct PlainReader
{
    // Each >> must take as many bytes as the matching << in writePlain. Reading a qint32 as a
    // bool, say, would leave three bytes behind and spoil every later field.
    void read(QDataStream &in)
    {
        Reading r {in};
        auto pen = [&](ZrPen &p) { readPen(in, p); };
        // List headers carry their version as qint8 and the other blocks as quint8. Both take one
        // byte, so signedVersion changes only the type it is read with.
        auto framing = [&](bool signedVersion = false) {
            in >> f.tag;
            if (signedVersion) {
                qint8 v;
                in >> v;
            } else {
                in >> f.version;
            }
        };
        bool shown;
        qint32 n;
        framing();
        in >> shown >> n;
        for (qint32 i = 0; i < n; ++i) {
            framing();
            functionFields(r, function, pen);
            in >> f.end;
        }
        framing();
        ZrOptionPlane5::read(in, plane);
        // No count precedes the slot looks on the stream, so slotLooks has to be as long as the
        // list of slots writePlain goes through.
        for (ZrOptionFunction4 &slot : slotLooks)
            slot.read(in);
        framing();
        pen(derivative.pen);
        in >> derivative.style >> f.end;
        framing();
        in >> integral.brush >> integral.showArea >> integral.renderType >> integral.divisions
            >> f.end;
        framing();
        in >> marked.style >> marked.size >> marked.colour >> marked.showConstruction >> f.end;
        framing();
        tableLookFields(r, tableLook, pen);
        in >> f.end;
        in >> frOnly >> frAgree >> frBrush >> frDivisions >> frSolid >> replace >> rightClick;
        framing();
        for (qint32 &place : places)
            in >> place;
        in >> f.end >> dpArea >> joins >> exact >> f.end;

        framing(true);
        in >> n;
        for (qint32 i = 0; i < n; ++i) {
            ZrTangentLine &l = line;
            // writePlain casts these two to qint32, so they are read at that width, into locals
            // and not into the record.
            qint32 index, kind;
            framing();
            in >> l.point.x >> l.point.y >> l.secondPoint.x >> l.secondPoint.y >> l.segmentStart.x
                >> l.segmentStart.y >> l.segmentEnd.x >> l.segmentEnd.y >> index >> l.slope
                >> l.intercept >> l.label >> l.equation >> l.atText >> l.deltaText;
            pen(l.pen);
            in >> kind >> f.end;
        }
        in >> f.end;
        framing(true);
        in >> n;
        for (qint32 i = 0; i < n; ++i) {
            ZrIntegralFunction &x = integralItem;
            qint32 first;
            framing();
            in >> x.reserved >> x.twoFunctions >> x.lowerText >> x.upperText >> first
                >> x.secondFunctionIndex >> x.integralValue >> x.areaValue >> x.yAxisMode
                >> x.areaDiffers;
            pen(x.pen);
            in >> x.brush >> x.showAreaIfDifferent >> x.divisionsText >> x.renderType
                >> x.lowerLabel >> x.upperLabel >> f.end;
        }
        in >> f.end;
        framing(true);
        in >> n;
        for (qint32 i = 0; i < n; ++i) {
            ZrMarkedPoint &p = point;
            qint32 index;
            framing();
            in >> p.xText >> p.yText >> index >> p.pieceIndex;
            framing();
            in >> p.options.style >> p.options.size >> p.options.colour
                >> p.options.showConstruction >> f.end >> f.end;
        }
        in >> f.end;
        framing(true);
        in >> n;
        for (qint32 i = 0; i < n; ++i) {
            ZrTableOfValues &t = table;
            qint32 index;
            framing();
            in >> index >> t.startText >> t.stepText >> t.rowCount >> t.automatic;
            framing();
            tableLookFields(r, t.options, pen);
            in >> f.end >> t.storedPoint >> t.position >> f.end;
        }
        QRect window, page;
        in >> f.end >> window >> page >> f.end;
    }

    Framing f;
    ZrOptionFunction4 function;
    ZrOptionPlane5 plane;
    std::array<ZrOptionFunction4, 10> slotLooks;
    ZrOptionDerivative derivative;
    ZrOptionIntegral integral;
    ZrOptionMarkedPoint marked;
    ZrOptionTableOfValues tableLook;
    bool frOnly, frAgree, frSolid, replace, rightClick, joins, exact;
    QBrush frBrush;
    qint32 frDivisions, dpArea;
    std::array<qint32, 12> places;
    ZrTangentLine line;
    ZrIntegralFunction integralItem;
    ZrMarkedPoint point;
    ZrTableOfValues table;
};

// Gives the average process time of one write in milliseconds: 500 ms over 250 iterations gives 2.
// The clock is read outside the loop, so its own cost is not added to each round. A state's loop
// can run only once, so call this once per benchmark run.
template<typename Write> double writeMs(benchmark::State &state, Write &&write)
{
    QByteArray bytes;
    // 1 << 20 is 1,048,576 bytes; reserving them keeps reallocation out of the timing while the
    // block stays below that size.
    bytes.reserve(1 << 20);
    const double start = processMs();
    for (auto _ : state) {
        // A new QBuffer starts at position 0, so each round overwrites the bytes of the one before
        // instead of adding to them.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        write(prepared(out));
        benchmark::DoNotOptimize(bytes.data());
    }
    return (processMs() - start) / double(state.iterations());
}

template<typename Read> double readMs(benchmark::State &state, const QByteArray &bytes, Read &&read)
{
    const double start = processMs();
    for (auto _ : state) {
        QBuffer buffer;
        // QByteArray is implicitly shared, so no bytes are copied here, and the new buffer makes
        // each round read from the start.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        read(prepared(in));
        // QDataStream keeps its first error until it is reset, so one check after the read is
        // enough.
        if (in.status() != QDataStream::Ok)
            state.SkipWithError("damaged");
    }
    return (processMs() - start) / double(state.iterations());
}

QByteArray bytesOf(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    write(prepared(out));
    return bytes;
}

void writeGraphBlock(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    const ZrGraphWidget &graph = scene.bench.graph;
    const double ms = writeMs(state, [&](QDataStream &out) { writeGraph(out, graph); });
    // The peer, side by side.
    double plain = 0;
    {
        QByteArray bytes;
        bytes.reserve(1 << 20);
        // The peer cannot use the state's loop a second time, so it repeats the same number of
        // rounds here, after the benchmark's own timer has stopped. The minimum of 1 keeps the
        // division by rounds defined.
        const int rounds = int(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double start = processMs();
        for (int i = 0; i < rounds; ++i) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            writePlain(prepared(out), graph);
        }
        plain = (processMs() - start) / rounds;
    }
    state.counters["ms"] = ms;
    state.counters["peerMs"] = plain;
    state.counters["ratio"] = ms / plain;
}

void readGraphBlock(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    const ZrGraphWidget &graph = scene.bench.graph;
    const QByteArray block = bytesOf([&](QDataStream &out) { writeGraph(out, graph); });
    // PlainReader can parse only writePlain's layout, so it gets its own bytes and not the graph's
    // block.
    const QByteArray plainBlock = bytesOf([&](QDataStream &out) { writePlain(out, graph); });
    // target is given the address of constants, so constants is declared first and therefore
    // destroyed last.
    ZrConstantSet constants;
    ZrGraphWidget target(&constants, false, false, 1.0);
    const double ms = readMs(state, block, [&](QDataStream &in) { readGraph(in, target); });
    PlainReader reader;
    double plain = 0;
    {
        const int rounds = int(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double start = processMs();
        for (int i = 0; i < rounds; ++i) {
            QBuffer buffer;
            buffer.setData(plainBlock);
            buffer.open(QIODevice::ReadOnly);
            QDataStream in(&buffer);
            reader.read(prepared(in));
            // atEnd catches what the status cannot: a reader that takes fewer bytes than were
            // written still ends with Ok.
            if (in.status() != QDataStream::Ok || !in.atEnd())
                state.SkipWithError("peer misread");
        }
        plain = (processMs() - start) / rounds;
    }
    state.counters["ms"] = ms;
    state.counters["peerMs"] = plain;
    state.counters["ratio"] = ms / plain;
    // Counted in target after the last read, so it shows what readGraph left there however many
    // reads went before.
    state.counters["lines"] = double(target.tangentLines.count());
}
} // namespace

// The argument reaches Scene through state.range(0) as the number of tangent lines.
BENCHMARK(writeGraphBlock)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(readGraphBlock)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the QApplication is built, so this has to come first;
    // offscreen needs no display. The benchmarks create widgets, so they must run while app
    // exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
