// The number line and the normal curves are panels that lay their plane out
// and paint it at every paint. Side by side in one run, on a 96 dpi image,
// each figure on a 160 x 40 mm frame (every case on ARGB32 and on the
// premultiplied format the program paints on):
// - a number line with three intervals, painted through the figure base,
//   within 1.5x of laying out and painting the same plane with the same
//   options alone ("ratio" of BM_NumberLinePaint);
// - a normal figure with three shaded curves, the same way (BM_NormalPaint);
// - a move of the normal figure's frame with its repaint within 1.15x of a
//   repaint that lays the figure out again ("ratio" of BM_NormalMove: one
//   layout a move);
// - one drag step of a bound handle with the figure's repaint under a
//   quarter of the 16.7 ms frame at 60 Hz ("frame" of BM_NormalHandleDrag
//   at most 0.25); "main_thread_frame" is the painting thread's share
//   alone, without Qt's raster thread pool.
// Process processor time, as the machine is shared and loaded.
#include "GADFactory.h"
#include "GADRectangle.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrInstrumentFigures.h"
#include "ZrProcessClock.h"
#include "ZrThreadClock.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr double frameMs = 1000.0 / 60.0;
// The frame's corner and size in stored units (hundredths of a millimetre).
constexpr double frameLeft = 1000;
constexpr double frameTop = 1000;
constexpr double frameWidth = 16000;
constexpr double frameHeight = 4000;

template<typename Figure> Figure *placed(GADFactory &registry, int tool)
{
    auto *figure = static_cast<Figure *>(registry.create(tool, 0));
    const ZrVector corners[]
        = {ZrVector(frameLeft, frameTop), ZrVector(frameLeft + frameWidth, frameTop),
            ZrVector(frameLeft + frameWidth, frameTop + frameHeight),
            ZrVector(frameLeft, frameTop + frameHeight)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->points.updatePositions();
    figure->needsUpdate = true;
    figure->recompute();
    figure->setScale(pageScale);
    return figure;
}

/// A white image of the frame with a margin, 96 dpi.
QImage pageImage(QImage::Format format)
{
    QImage image(700, 250, format);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// Times ours and the peer alternately; "ratio" ours over the peer's.
template<typename Ours, typename Peer>
void sideBySide(benchmark::State &state, Ours ours, Peer peer)
{
    double oursMs = 0;
    double peerMs = 0;
    for (auto _ : state) {
        double start = processMs();
        ours();
        oursMs += processMs() - start;
        start = processMs();
        peer();
        peerMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["plane_ms"] = peerMs / n;
    state.counters["ratio"] = peerMs > 0 ? oursMs / peerMs : 0;
}

void BM_NumberLinePaint(benchmark::State &state, QImage::Format format)
{
    GADFactory registry;
    auto *figure = placed<ZrFigNumberLine>(registry, ToolNumberLine);
    ZrEditDataNumberLine *record = figure->numberLineData();
    record->intervalTexts[0] = QStringLiteral("x>2");
    record->intervalTexts[1] = QStringLiteral("-1<x<=4");
    record->intervalTexts[2] = QStringLiteral("x!=3");
    record->offsetLines = true;
    QImage image = pageImage(format);
    {
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
    }
    // The plane alone: the options and frame the figure's last paint used.
    const ZrOptionPlane5 options = figure->planeOptions;
    const QRect frame = figure->frameRect();
    ZrPlane5 plane;
    sideBySide(
        state,
        [&] {
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        },
        [&] {
            QPainter painter(&image);
            ZrPlaneRegions regions;
            plane.layoutWithOptions(frame, options, &painter, &regions);
            plane.paintBackground(&painter);
            plane.paintAxes(&painter, false, false);
        });
}
BENCHMARK_CAPTURE(BM_NumberLinePaint, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NumberLinePaint, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMicrosecond);

/// A normal figure with three shown curves, each shaded.
ZrFigNorm *threeCurves(GADFactory &registry)
{
    auto *figure = placed<ZrFigNorm>(registry, ToolNormalCurve);
    ZrEditDataNorm *record = figure->normData();
    const struct
    {
        qint32 shading;
        double low, high, mean, deviation;
    } curves[] = {{ZrNormDistData::BetweenBounds, -1, 1, 0, 1},
        {ZrNormDistData::OutsideBounds, 0.5, 1.5, 1, 0.5},
        {ZrNormDistData::BetweenBounds, -3, -1, -1, 1.5}};
    for (int i = 0; i < 3; ++i) {
        ZrNormDistData &curve = record->curves[i];
        curve.showCurve = true;
        curve.shading = curves[i].shading;
        curve.lowBound = curves[i].low;
        curve.highBound = curves[i].high;
        curve.mean = curves[i].mean;
        curve.standardDeviation = curves[i].deviation;
    }
    return figure;
}

void BM_NormalPaint(benchmark::State &state, QImage::Format format)
{
    GADFactory registry;
    ZrFigNorm *figure = threeCurves(registry);
    QImage image = pageImage(format);
    {
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
    }
    const ZrEditDataNorm *record = figure->normData();
    ZrOptionPlane5 options = record->planeOptions;
    options.setAutoRanges(record->xRangeMin(), record->xRangeMax(), 0, record->yRangeMax());
    const GADRectangle corners(ZrVector(figure->points.point(0)), ZrVector(figure->points.point(1)),
        ZrVector(figure->points.point(2)), ZrVector(figure->points.point(3)));
    const QRect frame = corners.boundingRect(1);
    ZrPlane5 plane;
    sideBySide(
        state,
        [&] {
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        },
        [&] {
            QPainter painter(&image);
            plane.layout(frame, options, &painter);
            plane.paintUnderlay(&painter);
            plane.paintAxes(&painter, false, false);
        });
}
BENCHMARK_CAPTURE(BM_NormalPaint, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NormalPaint, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMicrosecond);

/// A move of the normal figure's frame with its repaint, beside the
/// repaint of an unmoved figure whose layout is made again: "ratio" is the
/// move over that repaint (one layout each).
void BM_NormalMove(benchmark::State &state, QImage::Format format)
{
    GADFactory registry;
    ZrFigNorm *figure = threeCurves(registry);
    ZrFigNorm *still = threeCurves(registry);
    QImage image = pageImage(format);
    double step = 10;
    sideBySide(
        state,
        [&] {
            figure->translate(ZrVector(step, 0));
            step = -step;
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        },
        [&] {
            // A new value each time: the figure lays out again.
            still->normData()->curves[0].mean = step > 0 ? 0.0 : 0.001;
            QPainter painter(&image);
            still->paint(&painter, false, nullptr);
        });
}
BENCHMARK_CAPTURE(BM_NormalMove, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NormalMove, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMicrosecond);

void BM_NormalHandleDrag(benchmark::State &state, QImage::Format format)
{
    GADFactory registry;
    ZrFigNorm *figure = threeCurves(registry);
    QImage image = pageImage(format);
    {
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
    }
    // The low handle swept back and forth across the left half of the
    // frame, one pixel a step.
    const double left = figure->points.at(0)->position.x;
    const double span = figure->points.at(ZrFigNorm::highHandle)->position.x - left;
    int step = 0;
    double ms = 0;
    double threadSeconds = 0;
    for (auto _ : state) {
        const int k = step++ % 200;
        const double x = left + span * (k < 100 ? k : 200 - k) / 100.0;
        GADAttractedPoint candidate;
        candidate.position = ZrVector(x, figure->points.at(ZrFigNorm::lowHandle)->position.y);
        const double start = processMs();
        const double threadStart = ZrThreadClock::now();
        figure->dragControlPoint(ZrFigNorm::lowHandle, candidate, ZrVector(), true, false);
        {
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        }
        threadSeconds += ZrThreadClock::now() - threadStart;
        ms += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["step_ms"] = ms / n;
    state.counters["frame"] = ms / n / frameMs;
    state.counters["main_thread_frame"] = 1e3 * threadSeconds / n / frameMs;
}
BENCHMARK_CAPTURE(BM_NormalHandleDrag, ARGB32, QImage::Format_ARGB32)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NormalHandleDrag, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_planefigures", registerInstrumentFigures);
}
