/*
 * Builds small graphs of attached figures through GADFactory and times solveAttachments() from
 * their root, then times painting one bitmap figure against a direct drawImage(). The line and
 * circle classes turn their mapped control points into a geometry object that the base class
 * reaches through shape. place() positions a figure and attachOnFigure() links two of them,
 * recording the attachment on both sides. main() registers the types before any case runs, because
 * every scene creates its figures by code.
 */
#include "GADCircle.h"
#include "GADFactory.h"
#include "GADLine.h"
#include "ZrAOptionArray.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrFigBitmap.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

// What runs on every drag step and every repaint: one solve of the
// attachments that depend on a moved figure, and the repaint of an
// unchanged picture. Targets: a fan of N lines on one circle solves
// linearly (1,000 within 12x of 100); along a chain the cost grows linearly
// with its length up to the depth limit (10 within 12x of 1); repainting a
// 2,000 x 1,500 picture within 1.5x of one QPainter::drawImage of an image
// of the rectangle's size.

namespace {
constexpr int lineCode = 1;
constexpr int circleCode = 8;

// shape points at the object's own line member, so it stays valid exactly as long as the figure
// does.
class BenchLine : public ZrFigure
{
public:
    BenchLine()
    {
        pointCount = 2;
        points.resize(2);
        style = std::make_unique<ZrEditData>();
        shape = &line;
    }
    ZrVector pagePoint(int index) override
    {
        // Answers with the point that oppositeControlPoint() pairs with the index, not with the
        // point at the index itself.
        return points.mappedPoint(oppositeControlPoint(index));
    }
    // Rebuilds the line from the current point positions, so it has to run after they change.
    // Clearing needsUpdate marks the geometry as current.
    void recompute() override
    {
        line = GADLine(points.mappedPoint(0), points.mappedPoint(1));
        line.update();
        needsUpdate = false;
    }
    GADLine line;
};

class BenchCircle : public ZrFigure
{
public:
    BenchCircle()
    {
        pointCount = 2;
        points.resize(2);
        style = std::make_unique<ZrEditData>();
        shape = &circle;
    }
    bool isCircle() const override { return true; }
    void recompute() override
    {
        const ZrVector c = points.mappedPoint(0);
        // The second point lies on the circumference. For the hub in solveFan, (12000, 10000) -
        // (10000, 10000) = (2000, 0), a radius of 2000.
        const ZrVector r = points.mappedPoint(1) - c;
        circle = GADCircle(c, std::sqrt(r.x * r.x + r.y * r.y));
        needsUpdate = false;
    }
    GADCircle circle;
};

// Registration is static, so the separate GADFactory objects that the cases create later all know
// these codes.
void registerBenchFigures()
{
    registerDrawingFigures();
    GADFactory::Entry line;
    line.construct = [] { return std::make_unique<BenchLine>(); };
    line.storedCode = lineCode;
    GADFactory::registerType(lineCode, line);
    GADFactory::Entry circle;
    circle.construct = [] { return std::make_unique<BenchCircle>(); };
    circle.storedCode = circleCode;
    GADFactory::registerType(circleCode, circle);
}

// Recomputes at once, so that the geometry already matches the points when another figure is
// attached or a solve starts.
void place(ZrFigure *figure, ZrVector a, ZrVector b)
{
    figure->points.editPoint(0)->position = a;
    figure->points.editPoint(1)->position = b;
    figure->needsUpdate = true;
    figure->recompute();
}

void attachOnFigure(ZrFigure *dependent, int index, ZrFigure *on, double parameter)
{
    ZrAttachment a;
    a.kind = ZrAttachmentKind::OnFigure;
    a.firstFigureId = on->id;
    a.dependentFigureId = dependent->id;
    a.dependentPoint = index;
    a.target.parameter = parameter;
    // Must come before addDependent(), which takes the record now stored in the point rather than
    // the local one.
    dependent->points.setAttachment(index, a);
    on->addDependent(*dependent->points.at(index)->attachmentRecord, 1);
}

void solveFan(benchmark::State &state)
{
    GADFactory registry;
    ZrFigure *hub = registry.create(circleCode, 0);
    place(hub, ZrVector(10000, 10000), ZrVector(12000, 10000));
    for (int i = 0; i < state.range(0); ++i) {
        ZrFigure *spoke = registry.create(lineCode, 0);
        place(spoke, ZrVector(20000, i), ZrVector(0, 0));
        // Spreads the attachments evenly from 0 to just below 1: with 100 spokes, spoke 25 gets
        // 0.25. Only point 1 is attached; point 0 stays where place() put it.
        attachOnFigure(spoke, 1, hub, double(i) / double(state.range(0)));
    }
    for (auto _ : state)
        hub->solveAttachments(0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(solveFan)->Arg(100)->Arg(1000);

// Every line hangs by its point 0 on the line before it. Arg(10) makes 11 lines but 10 links, and
// the links are what is counted as items.
void solveChain(benchmark::State &state)
{
    GADFactory registry;
    ZrFigure *first = registry.create(lineCode, 0);
    place(first, ZrVector(0, 0), ZrVector(10000, 0));
    ZrFigure *previous = first;
    for (int i = 0; i < state.range(0); ++i) {
        ZrFigure *next = registry.create(lineCode, 0);
        place(next, ZrVector(0, 100 * (i + 1)), ZrVector(10000, 100 * (i + 1)));
        attachOnFigure(next, 0, previous, 0.5);
        previous = next;
    }
    for (auto _ : state)
        first->solveAttachments(0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(solveChain)->Arg(1)->Arg(10);

struct PictureScene
{
    QImage target {800, 600, QImage::Format_ARGB32_Premultiplied};
    QImage picture {2000, 1500, QImage::Format_RGB32};
    QRect area {10, 10, 640, 480};
    GADFactory registry;
    ZrFigBitmap *figure = nullptr;

    PictureScene()
    {
        picture.fill(qRgb(40, 120, 200));
        target.fill(Qt::white);
        // The cast is unchecked: ToolPicture must be registered to construct a ZrFigBitmap.
        figure = static_cast<ZrFigBitmap *>(registry.create(ToolPicture, 0));
        // The corners of area, clockwise from the top left: 10 + 640 = 650 and 10 + 480 = 490.
        // Change both together, or the two repaint cases cover different pixels.
        const ZrVector corners[] = {{10, 10}, {650, 10}, {650, 490}, {10, 490}};
        for (int i = 0; i < 4; ++i)
            figure->points.editPoint(i)->position = corners[i];
        figure->bitmapData()->image = picture;
        figure->bitmapData()->hasImage = true;
    }
};

void repaintPicture(benchmark::State &state)
{
    PictureScene scene;
    for (auto _ : state) {
        // Created inside the loop here and in drawImagePeer, so both pay for starting and ending a
        // painter.
        QPainter painter(&scene.target);
        scene.figure->paint(&painter, false, nullptr);
    }
}
BENCHMARK(repaintPicture);

void drawImagePeer(benchmark::State &state)
{
    PictureScene scene;
    // Scaled before timing, so the peer only copies 640 x 480 pixels and never resamples the full
    // picture.
    const QImage sized = scene.picture.scaled(scene.area.size());
    for (auto _ : state) {
        QPainter painter(&scene.target);
        painter.drawImage(scene.area, sized);
    }
}
BENCHMARK(drawImagePeer);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerBenchFigures();
    gSnapKinds.fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Emptied while the application object still exists, since that is destroyed when main()
    // returns.
    gFigureRegistry.clear();
    return 0;
}
