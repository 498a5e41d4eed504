/*
 * Measures writing a ZrFigureVector to memory and reading it back, next to loops that push
 * comparable values through bare stream operators. Page builds the figures and their bytes once,
 * so writeFigures and readFigures start from finished data. streamValues() and readValues() are a
 * matched pair: the stream does not describe its fields, so a change of order or type in one must
 * be made in the other. Every stream goes through prepared(), and both readers set
 * documentFormatVersion before reading.
 */
#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

// Document load and save: a page's figure vector written and read back
// (with the page reader's registerFigure of every figure), timed against
// streaming the same values with the same QDataStream operators through a
// QBuffer without figures. Targets: linear (10,000 figures within 12x of
// 1,000); writing within 2x and reading within 5x of the plain streams.

namespace {
constexpr int benchCode = 1;

// Two points and a base style record: the smallest complete figure.
class BenchFigure : public ZrFigure
{
public:
    BenchFigure()
    {
        // The count and the size of the point array are set together and must agree.
        pointCount = 2;
        points.resize(2);
        style = std::make_unique<ZrEditData>();
    }
};

void registerBenchFigure()
{
    GADFactory::Entry entry;
    entry.construct = [] { return std::make_unique<BenchFigure>(); };
    entry.storedCode = benchCode;
    GADFactory::registerType(benchCode, entry);
}

// Fills in only the kind, the target figure and the parameter; the other fields keep their
// defaults.
ZrAttachment attachmentTo(int figureId)
{
    ZrAttachment a;
    a.kind = 1;
    a.firstFigureId = figureId;
    a.target.parameter = 0.5;
    return a;
}

// Gives each figure its own values: figure 3 gets points (3, 6) and (9, 12) and attachments to ids
// 3 and 4. The ids are stored as plain numbers, so the last figure may name one that was never
// created.
void fillVector(GADFactory &registry, ZrFigureVector &vector, int count)
{
    for (int i = 0; i < count; ++i) {
        ZrFigure *figure = registry.create(benchCode, 0);
        figure->points.editPoint(0)->position = ZrVector(i, 2 * i);
        figure->points.editPoint(1)->position = ZrVector(3 * i, 4 * i);
        figure->points.setAttachment(0, attachmentTo(i));
        figure->points.setAttachment(1, attachmentTo(i + 1));
        vector.append(figure);
    }
}

// Pins the encoding, because types such as QBrush are laid out differently between stream versions
// and writer and reader must agree. Returns the same stream so that it can wrap an argument.
QDataStream &prepared(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    return stream;
}

struct Page
{
    // Declared before the vector, so it is destroyed after it: the vector holds raw pointers to
    // figures this factory created.
    GADFactory registry;
    ZrFigureVector vector;
    QByteArray bytes;

    explicit Page(int count)
    {
        fillVector(registry, vector, count);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        vector.write(prepared(stream));
    }
};

void writeFigures(benchmark::State &state)
{
    const Page page(int(state.range(0)));
    QByteArray bytes;
    for (auto _ : state) {
        // Also releases the storage, so growing the array again is timed. writeValues does the
        // same, which keeps the comparison even.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        page.vector.write(prepared(stream));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeFigures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void readFigures(benchmark::State &state)
{
    const Page page(int(state.range(0)));
    documentFormatVersion = 5;
    for (auto _ : state) {
        // Each iteration reads into a new factory. Building it and tearing it down are kept out of
        // the measured time.
        state.PauseTiming();
        auto registry = std::make_unique<GADFactory>(int(state.range(0)));
        state.ResumeTiming();
        QBuffer buffer;
        // Shares the page's bytes instead of copying them. It has to come before open(), as an
        // open buffer ignores new data.
        buffer.setData(page.bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        ZrFigureVector read;
        if (!read.readV5(prepared(stream), *registry))
            state.SkipWithError("read failed");
        // Registration follows once the whole vector has been read, and is timed as part of
        // loading.
        for (ZrFigure *figure : read.items)
            registry->registerFigure(figure);
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readFigures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same values through the same operators, figure by figure.
void streamValues(QDataStream &stream, int count)
{
    // Built once outside the loop, so the loop measures streaming and not the construction of
    // records.
    const ZrEditData record;
    const ZrAttachment a = attachmentTo(1);
    stream << QStringLiteral("ZrFigureVector") << qint8(1) << qint32(count);
    for (int i = 0; i < count; ++i) {
        // The casts fix the width of each field on the stream: 4 + 1 + 4 + 4 = 13 bytes for this
        // line.
        stream << qint32(benchCode) << quint8(1) << quint32(2) << qint32(2);
        for (int p = 0; p < 2; ++p) {
            // Two doubles and two one-byte bools make 18 bytes per point, before the attachment.
            stream << double(i) << double(p) << true << false;
            a.write(stream);
        }
        // Eight doubles, 64 bytes, which the reader consumes with a loop of the same length.
        for (int c = 0; c < 8; ++c)
            stream << 0.0;
        stream << qint32(0) << qint32(benchCode) << quint8(0) << quint32(i);
        stream << qint16(1234) << qint16(1) << record.pen << record.brush << record.widthText
               << record.locked;
    }
    stream << QStringLiteral("/ZrFigureVector/");
}

void writeValues(benchmark::State &state)
{
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        streamValues(prepared(stream), int(state.range(0)));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void readValues(benchmark::State &state)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        // Writes the input once, untimed. The inner block closes the buffer before the bytes are
        // read.
        streamValues(prepared(stream), int(state.range(0)));
    }
    documentFormatVersion = 5;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        // Has to precede the first read, or the values would be decoded with the default stream
        // version.
        prepared(stream);
        QString tag;
        qint8 version = 0;
        qint32 count = 0;
        stream >> tag >> version >> count;
        for (qint32 i = 0; i < count; ++i) {
            qint32 code = 0;
            quint8 recordVersion = 0;
            quint32 pointCount = 0;
            qint32 arrayCount = 0;
            // arrayCount drives the loop below; pointCount is read only to move the stream past
            // it.
            stream >> code >> recordVersion >> pointCount >> arrayCount;
            for (qint32 p = 0; p < arrayCount; ++p) {
                double x = 0;
                double y = 0;
                bool handle = false;
                bool free = false;
                // A new object for every point, so that default construction counts in this
                // baseline too.
                ZrAttachment a;
                stream >> x >> y >> handle >> free;
                a.readV5(stream);
                benchmark::DoNotOptimize(x + y);
            }
            double corner = 0;
            // Each value overwrites the last, as only the cost of reading matters.
            for (int c = 0; c < 8; ++c)
                stream >> corner;
            qint32 aux = 0;
            qint32 type = 0;
            quint8 depth = 0;
            quint32 id = 0;
            qint16 magic = 0;
            qint16 layout = 0;
            // The types from here on must match what streamValues() wrote, since a wrong width
            // would shift every later field.
            ZrPen pen;
            QBrush brush;
            QString width;
            bool locked = false;
            stream >> aux >> type >> depth >> id >> magic >> layout >> pen >> brush >> width
                >> locked;
            benchmark::DoNotOptimize(id);
        }
        // Consumes the closing tag, so that the whole stream is read in each iteration.
        stream >> tag;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerBenchFigure();
    // These globals are set before any case runs, and so before the first style record is
    // constructed.
    gCurrentLineStyle = int(Qt::SolidLine);
    gCurrentLineThickness = QStringLiteral("1pt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
