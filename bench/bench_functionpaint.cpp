#include "ZrAlgebraBridge.h"
#include "ZrBenchGraphPlane.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrPlotMark.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// Every repaint of a graph paints its functions, and every tick of a
// slider repaints a family. The peer is the 16.7 ms frame at 60 Hz, on a
// plane laid out 1,000 x 1,000 pixels into an ARGB32 image: paintPieces of
// each typical function, with its marks painted, stays under a quarter
// frame (4.2 ms; "ms" and "frame", the share of one frame); a family of 11
// members of y = a*x^2 + x, each resampled, converted and painted, within
// one frame.

namespace {
using Clock = std::chrono::steady_clock;
constexpr double frameMs = 1000.0 / 60;

const char *const typical[] = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)",
    "x=\u00B1sqrt(y+4)", "r=3sin(2\u03B8)", "x=3cos(t);y=2sin(t)", "y'=x-y"};

std::unique_ptr<ZrFunction5> compiledOn(const char *text, ZrConstantSet *constants = nullptr)
{
    ZrAlgebraBridge::instance().setProgram(QString());
    auto function = std::make_unique<ZrFunction5>(&sharedGraphPlane().plane);
    function->options.constants = constants;
    function->options.text = QString::fromUtf8(text);
    function->compile();
    function->recalculate();
    return function;
}

void reportFrames(benchmark::State &state, Clock::time_point start)
{
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count()
        / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frame"] = ms / frameMs;
}

void paintMarks(QPainter &painter, const QVector<ZrPlotMark> &marks)
{
    for (const ZrPlotMark &mark : marks)
        mark.paint(&painter, 1.0);
}

void paintOne(benchmark::State &state, const char *text)
{
    auto function = compiledOn(text);
    if (!function->valid) {
        state.SkipWithError("the function did not compile");
        return;
    }
    QPainter &painter = sharedGraphPlane().painter;
    QVector<ZrPlotMark> marks;
    const auto start = Clock::now();
    for (auto _ : state) {
        marks.clear();
        function->paintPieces(&painter, &marks, 255, function->options.pen.widthPt, 1.0);
        paintMarks(painter, marks);
    }
    reportFrames(state, start);
}

void paintFamily(benchmark::State &state)
{
    ZrConstantSet constants;
    constants.familyIndex = 0;
    constants.steps = 5;
    ZrConstant *a = constants.constant(0);
    a->setCentre(1.0);
    a->setValue(1.0);
    a->setDelta(1.0);
    auto function = compiledOn("y=a*x^2+x", &constants);
    QPainter &painter = sharedGraphPlane().painter;
    QVector<ZrPlotMark> marks;
    const auto start = Clock::now();
    for (auto _ : state) {
        marks.clear();
        function->paintFamily(&painter, &marks, constants.fadeRatio, constants.graded, 1.0);
        paintMarks(painter, marks);
    }
    reportFrames(state, start);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const char *text : typical)
        benchmark::RegisterBenchmark(
            (std::string("BM_PaintPieces/") + text).c_str(), paintOne, text)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PaintFamily/11 members", paintFamily)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
