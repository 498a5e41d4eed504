#include "ZrPlane5.h"
#include "ZrPointMark1.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStringList>

#include <chrono>
#include <string>

// A graph lays its plane out and paints it on every repaint. Peer: one frame
// at 60 Hz (16.7 ms). Targets (release build, median of repetitions):
// - layoutRect, paintUnderlay and paintAxes of a full plane on a 1200 x 800
//   ARGB32 image take under a quarter of a frame (4.2 ms), aim 2 ms; the same
//   for a polar grid, square dots, logarithmic axes, a 24-label axis and
//   equal units. The "frame" counter is the share of a frame taken.
// - Side by side: the same drawing played back from a QPicture
//   (BM_PicturePlayback), which is what the raster engine costs without the
//   plane's own work; "frame" there has the same meaning. On a loaded machine
//   Qt's raster engine hands long vertical runs to its thread pool, which
//   dominates both.
// - At the loop bounds (typed minor step 1e-9 under lines, dots and a polar
//   grid; 2^31 stored rays) a repaint stays under 100 ms.

namespace {
constexpr double frameSeconds = 1.0 / 60.0;

enum Case {
    FullPlane,
    PolarGrid,
    SquareDots,
    LogAxes,
    LabelAxis,
    EqualUnits,
    BoundLines,
    BoundSquareDots,
    BoundPolar,
    BoundPolarDots,
    CaseCount
};

const char *caseName(int c)
{
    static const char *names[CaseCount] = {"full plane", "polar grid", "square dots",
        "logarithmic axes", "24 labels", "equal units", "bound: lines", "bound: square dots",
        "bound: polar lines and rays", "bound: polar dots"};
    return names[c];
}

ZrOptionPlane5 optionsFor(int c)
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.xAxis.notateEndEqn = true;
    options.xAxis.notateEnd = QStringLiteral("x_1");
    options.yAxis.notateEndEqn = true;
    options.yAxis.notateEnd = QStringLiteral("f(x)");
    options.xAxis.notateMid = QStringLiteral("time in seconds");
    options.yAxis.notateMid = QStringLiteral("distance");
    options.showOriginStyle = ZrOptionPlane5::OriginCircle;
    ZrOptionGrid &grid = options.grid;
    grid.showGrid = true;
    grid.polarRays = 12;
    grid.minorDot = ZrPointMark1::Circle;
    grid.majorDot = ZrPointMark1::Square;
    grid.minorDotSize = 3;
    grid.majorDotSize = 5;
    const auto typed = [](ZrOptionAxes2 &axis, const char *major, const char *minor) {
        axis.autoMajor = false;
        axis.autoMinor = false;
        axis.major = QString::fromLatin1(major);
        axis.minor = QString::fromLatin1(minor);
    };
    switch (c) {
    case PolarGrid:
    case BoundPolar:
        grid.usePolarGrid = true;
        break;
    case SquareDots:
    case BoundSquareDots:
        grid.showGridDots = true;
        break;
    case BoundPolarDots:
        grid.usePolarGrid = true;
        grid.showGridDots = true;
        break;
    case LogAxes:
        options.xAxis.logScale = true;
        options.yAxis.logScale = true;
        options.xAxis.min = QStringLiteral("0");
        options.xAxis.max = QStringLiteral("100000");
        options.yAxis.min = QStringLiteral("-1000");
        options.yAxis.max = QStringLiteral("1000");
        break;
    case LabelAxis: {
        QStringList labels;
        for (int i = 0; i < 24; ++i)
            labels.append(QStringLiteral("Group %1").arg(i + 1));
        options.xAxis.setLabels(labels);
        options.yAxis.min = QStringLiteral("0");
        break;
    }
    case EqualUnits:
        options.scaleRestriction = ZrOptionPlane5::ScaleEqual;
        break;
    default:
        break;
    }
    if (c >= BoundLines) {
        typed(options.xAxis, "1", "0.000000001");
        typed(options.yAxis, "1", "0.000000001");
    }
    if (c == BoundPolar || c == BoundPolarDots)
        grid.polarRays = 2147483647;
    return options;
}

const QRect frameRect(0, 0, 1200, 800);

void repaint(ZrPlane5 &plane, QPainter &painter, ZrPlaneRegions &regions)
{
    plane.layoutRect(frameRect, &painter, &regions);
    plane.paintUnderlay(&painter);
    plane.paintAxes(&painter, false, false);
}

/// A case's plane laid out on a white 96 dpi image, as on screen.
struct LaidOutPlane
{
    QImage image {frameRect.size(), QImage::Format_ARGB32};
    QPainter painter;
    ZrPlane5 plane;
    ZrPlaneRegions regions;

    explicit LaidOutPlane(int c)
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        painter.begin(&image);
        plane.layoutWithOptions(frameRect, optionsFor(c), &painter, &regions);
    }
};

template<typename Work> void timeFrames(benchmark::State &state, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame"] = seconds / double(state.iterations()) / frameSeconds;
    state.SetLabel(caseName(int(state.range(0))));
}

void BM_PlaneRepaint(benchmark::State &state)
{
    LaidOutPlane target(int(state.range(0)));
    timeFrames(state, [&] { repaint(target.plane, target.painter, target.regions); });
}
BENCHMARK(BM_PlaneRepaint)
    ->DenseRange(0, CaseCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PicturePlayback(benchmark::State &state)
{
    LaidOutPlane target(int(state.range(0)));
    QPicture picture;
    {
        QPainter recorder(&picture);
        repaint(target.plane, recorder, target.regions);
    }
    timeFrames(state, [&] { target.painter.drawPicture(0, 0, picture); });
}
BENCHMARK(BM_PicturePlayback)
    ->DenseRange(0, CaseCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
