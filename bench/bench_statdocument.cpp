/*
 * Writes and reads a filled ZrStatData3 through QDataStream and compares the time with a bare
 * stream of the same cell fields. Each benchmark alternates the two within one iteration, so that
 * a slow moment of the machine tends to touch both, and sums them apart; the quotient of the sums
 * is the "ratio" counter. The time the library itself reports spans both halves, so it does not
 * measure the document alone.
 */
#include "ZrStatData3.h"

#include <QBuffer>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// Statistics documents are written and read with every drawing that holds a
// statistics figure. A document of 26 full columns (10,000 typed values
// each) is written to and read from a QBuffer, side by side with streaming
// the same texts, state bytes and rows through the same QDataStream
// operators without the document. Targets: writing within 2x and reading
// (which also reads each text as a number) within 6x of the plain stream.

namespace {

using Clock = std::chrono::steady_clock;

// The field widths decide how many bytes readPlain takes per cell, so they must match what
// writePlain streams.
struct PlainCell
{
    QString text;
    quint8 state = 0;
    qint32 row = 0;
};

void fillDocument(ZrStatData3 &document)
{
    for (int column = 0; column < 26; ++column) {
        // Row 1 of column 2 gets (37 + 2) % 1000 + 0.25 = 39.25; the texts repeat after 1000 rows.
        for (int row = 0; row < zrStatRowCount; ++row)
            document.columns[column].setText(
                row, QString::number((row * 37 + column) % 1000 + 0.25));
    }
}

QByteArray writeDocument(const ZrStatData3 &document)
{
    // The buffer writes into this array through a pointer, so the array is declared first and
    // outlives buffer and stream.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << document;
    return bytes;
}

QByteArray writePlain(const ZrStatData3 &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    for (const ZrStatColumn3 &column : document.columns) {
        // The count goes ahead of the cells, since readPlain has no other way to tell where a
        // column ends.
        stream << quint32(column.cells.size());
        for (const ZrStatCell &cell : column.cells)
            stream << cell.text << cell.stateByte << cell.row;
    }
    return bytes;
}

void readPlain(const QByteArray &bytes, std::vector<std::vector<PlainCell>> &columns)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    // Emptying the columns first keeps cells of the previous iteration from piling up.
    columns.assign(zrStatColumnCount, {});
    for (std::vector<PlainCell> &cells : columns) {
        quint32 count = 0;
        stream >> count;
        // A short read changes the status and ends the loop, whatever count claims.
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            PlainCell cell;
            stream >> cell.text >> cell.state >> cell.row;
            cells.push_back(cell);
        }
    }
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DocumentWrite(benchmark::State &state)
{
    ZrStatData3 document;
    fillDocument(document);
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(writeDocument(document));
        ours += secondsSince(start);
        start = Clock::now();
        benchmark::DoNotOptimize(writePlain(document));
        plain += secondsSince(start);
    }
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

void BM_DocumentRead(benchmark::State &state)
{
    ZrStatData3 source;
    fillDocument(source);
    const QByteArray documentBytes = writeDocument(source);
    const QByteArray plainBytes = writePlain(source);
    std::vector<std::vector<PlainCell>> plainColumns;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        // Built before the clock starts, so constructing the document is not counted; setting up
        // the stream is, as in readPlain.
        ZrStatData3 document;
        Clock::time_point start = Clock::now();
        QDataStream stream(documentBytes);
        stream.setVersion(QDataStream::Qt_4_8);
        stream >> document;
        ours += secondsSince(start);
        if (stream.status() != QDataStream::Ok
            || document.columns[25].cells.size() != zrStatRowCount)
            state.SkipWithError("the document did not read back whole");
        start = Clock::now();
        readPlain(plainBytes, plainColumns);
        plain += secondsSince(start);
        benchmark::DoNotOptimize(plainColumns.data());
    }
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

} // namespace

BENCHMARK(BM_DocumentWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
