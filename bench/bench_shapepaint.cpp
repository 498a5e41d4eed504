// Circles, triangles and polygons on the page's hot paths: painting through
// the figure base beside QPainter drawing the same ellipses, polygons and
// arrow heads; repainting an unchanged 1,000-vertex polygon beside one
// drawPolygon of its points; and snapping while a line is drawn over pages
// of these figures.
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrBenchMain.h"
#include "ZrDrawWidget.h"
#include "ZrFigCircleBase.h"
#include "ZrFigLine.h"
#include "ZrFigPolygon.h"
#include "ZrFigTriangleBase.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;
constexpr int arrowStyle = 2;
// In drawing units: the peer's heads use it without dividing by pageScale.
constexpr int arrowSize = 10;

// Scatters figures the same way on every run, with x and y from 1500 to 27499. Both multipliers
// share no factor with 26000, so places repeat only after 26000 indices; index 1 gives (9419,
// 2229). The index must stay below 20506, or the second product overflows int. Callers add 5000,
// 9000 or 13000 so that the kinds of figure do not share places.
ZrVector placeOf(int i)
{
    return ZrVector(1500.0 + (i * 7919) % 26000, 1500.0 + (i * 104729) % 26000);
}

// Point 0 is the centre and point 1 lies on the rim straight to its right, which gives radii of
// 600 to 1200 in steps of 100; i = 8 gives 700.
ZrFigCircleBase *newCircle(GADFactory &registry, int i)
{
    auto *circle = static_cast<ZrFigCircleBase *>(registry.create(8, 0));
    circle->points.editPoint(0)->position = placeOf(i);
    circle->points.editPoint(1)->position = placeOf(i) + ZrVector(600 + (i % 7) * 100, 0);
    circle->recompute();
    return circle;
}

ZrFigTriangleBase *newTriangle(GADFactory &registry, int i)
{
    auto *triangle = static_cast<ZrFigTriangleBase *>(registry.create(30, 0));
    const ZrVector a = placeOf(i + 5000);
    const ZrVector corners[] = {a, a + ZrVector(1200, 100), a + ZrVector(300, 900)};
    for (int k = 0; k < 3; ++k)
        triangle->points.editPoint(k)->position = corners[k];
    // The corners were written directly, so the triangle is told to measure itself again before
    // recompute().
    triangle->triangle.remeasure = true;
    triangle->recompute();
    for (ZrEdgeData &edge : triangle->triangleData()->edges) {
        edge.midArrow = arrowStyle;
        edge.midSize = arrowSize;
    }
    return triangle;
}

// Builds a star-like outline by alternating radii of 800 and 500 around the centre. With 6
// vertices the step is 60 degrees: vertex 0 lies at (800, 0) from the centre and vertex 1 at about
// (250, 433).
ZrFigPolygon *newPolygon(GADFactory &registry, int i, int vertices)
{
    auto *polygon = static_cast<ZrFigPolygon *>(registry.create(36, 0));
    const ZrVector centre = placeOf(i + 9000);
    for (int k = 0; k < vertices; ++k) {
        const double angle = 6.283185307 * k / vertices;
        const double radius = k % 2 ? 500 : 800;
        polygon->points.editPoint(k)->position
            = centre + ZrVector(radius * std::cos(angle), radius * std::sin(angle));
    }
    // The point list, pointCount and the edge records have to agree before recompute(). The list
    // holds one entry more than there are vertices: 7 for a hexagon, whose pointCount is 6.
    polygon->points.resize(vertices + 1);
    polygon->pointCount = vertices;
    polygon->polygonData()->padEdges(vertices);
    polygon->recompute();
    return polygon;
}

// Holds a circle and a triangle for each count, alternating, so an argument of 100 paints 200
// figures. The pointers are valid only as long as the registry beside them.
struct BenchShapes
{
    explicit BenchShapes(int count)
    {
        for (int i = 0; i < count; ++i) {
            figures.push_back(newCircle(registry, i));
            figures.push_back(newTriangle(registry, i));
        }
        for (ZrFigure *figure : figures)
            figure->setScale(pageScale);
    }
    GADFactory registry; ///< owns the figures
    std::vector<ZrFigure *> figures;
};

void BM_ShapeFigurePaint(benchmark::State &state)
{
    BenchShapes bench(int(state.range(0)));
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is made anew in each pass, here and in the peer, so both times include
        // starting and ending it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShapeFigurePaint)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

// The same circles as ellipses with their centre dots, the triangles as
// polygons and their arrows as filled heads, in drawing units.
void BM_QPainterSameShapes(benchmark::State &state)
{
    // The peer reads its geometry, pens and brushes from an identical set of figures before timing
    // starts, so its loop holds nothing but QPainter calls.
    BenchShapes bench(int(state.range(0)));
    struct Shape
    {
        QPen pen;
        QBrush brush;
        QRectF ellipse;
        QRectF dot;
        QPolygonF triangle;
        std::vector<QPolygonF> heads;
    };
    std::vector<Shape> shapes;
    for (ZrFigure *figure : bench.figures) {
        Shape shape;
        shape.pen = figure->drawingPen().pen;
        shape.brush = figure->style->brush;
        if (auto *circle = dynamic_cast<ZrFigCircleBase *>(figure)) {
            const QPointF c = circle->points.point(0);
            // point() already gives drawing units but the radius is stored unscaled, so it is
            // divided here: 600 becomes about 22.7.
            const double r = circle->circleShape.radius / pageScale;
            shape.ellipse = QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
            const double dot = circle->circleData()->centreSize / pageScale / 5;
            shape.dot = QRectF(c.x() - dot, c.y() - dot, 2 * dot, 2 * dot);
        } else {
            for (int k = 0; k < 3; ++k)
                shape.triangle << figure->points.point(k);
            for (int k = 0; k < 3; ++k) {
                // The head's tip is the edge's middle and its base lies arrowSize back towards a,
                // so it points to b. The base is as wide as the head is long. For a = (0, 0) and b
                // = (40, 0) the tip is (20, 0) and the base corners are (10, -5) and (10, 5). An
                // edge must not have zero length, as its half length is a divisor.
                const QPointF a = shape.triangle[k];
                const QPointF b = shape.triangle[(k + 1) % 3];
                const QPointF mid = (a + b) / 2;
                const QLineF along(mid, a);
                const QLineF back = QLineF(mid, along.pointAt(arrowSize / along.length()));
                const QPointF side(-back.dy() / 2, back.dx() / 2);
                shape.heads.push_back(QPolygonF({mid, back.p2() + side, back.p2() - side}));
            }
        }
        shapes.push_back(shape);
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Shape &shape : shapes) {
            painter.setPen(shape.pen);
            painter.setBrush(shape.brush);
            // Only circles leave the triangle empty, so this tells the two kinds apart without a
            // separate tag.
            if (shape.triangle.isEmpty()) {
                painter.drawEllipse(shape.ellipse);
                painter.setBrush(shape.pen.color());
                painter.drawEllipse(shape.dot);
                continue;
            }
            painter.drawPolygon(shape.triangle, Qt::OddEvenFill);
            // Heads are filled with the pen's colour; the next shape sets its own brush again.
            painter.setBrush(shape.pen.color());
            for (const QPolygonF &head : shape.heads)
                painter.drawPolygon(head);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterSameShapes)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

constexpr int bigPolygon = 1000;

void BM_PolygonRepaintUnchanged(benchmark::State &state)
{
    GADFactory registry;
    ZrFigPolygon *polygon = newPolygon(registry, 0, bigPolygon);
    polygon->setScale(pageScale);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    // One painter serves all passes, so the loop times the figure's paint alone, with nothing
    // changed between passes.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state)
        polygon->paint(&painter, false, nullptr);
}
BENCHMARK(BM_PolygonRepaintUnchanged);

void BM_QPainterPolygonOfItsPoints(benchmark::State &state)
{
    GADFactory registry;
    ZrFigPolygon *polygon = newPolygon(registry, 0, bigPolygon);
    polygon->setScale(pageScale);
    QPolygonF points;
    for (int k = 0; k < bigPolygon; ++k)
        points << polygon->points.point(k);
    const QPen pen = polygon->drawingPen().pen;
    const QBrush brush = polygon->style->brush;
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen and brush are set in each pass, so their cost is part of the peer's time.
    for (auto _ : state) {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawPolygon(points, Qt::OddEvenFill);
    }
}
BENCHMARK(BM_QPainterPolygonOfItsPoints);

// A page of circles, triangles and polygons, a third of each.
struct BenchPage
{
    explicit BenchPage(int count)
    {
        // The level is a global, so it is set here before the caches are built, whatever an
        // earlier benchmark left in it.
        gadLevel = 2;
        for (int i = 0; i < count; ++i) {
            ZrFigure *figure = nullptr;
            if (i % 3 == 0)
                figure = newCircle(gFigureRegistry, i);
            else if (i % 3 == 1)
                figure = newTriangle(gFigureRegistry, i);
            else
                figure = newPolygon(gFigureRegistry, i, 6);
            page.addFigure(figure);
        }
        page.setTool(1);
        // Built once, after the last figure is added, so the timed snaps do not pay for it.
        page.rebuildSnapCaches();
    }
    // The figures belong to the global registry and would otherwise stay there for the next
    // benchmark. Two of these pages must not live at once, as the first to go would clear the
    // other's figures.
    ~BenchPage() { gFigureRegistry.clear(); }
    ZrDrawWidget page;
};

// Moves the mouse by (37, 53) a call and wraps each coordinate on its own, so successive snaps ask
// at different places. Move 540 has x = 22980 and move 541 is back at 3017.
ZrVector mouseAt(int move)
{
    return ZrVector(3000.0 + (move * 37) % 20000, 4000.0 + (move * 53) % 20000);
}

void BM_PageSnapOverShapes(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    // The line being drawn is passed to snap() but not added to the page. It too comes from the
    // global registry, so the page's destructor clears it.
    auto *drawn = static_cast<ZrFigLine *>(gFigureRegistry.create(1, 0));
    drawn->points.editPoint(0)->position = ZrVector(5000, 5000);
    drawn->points.editPoint(1)->position = ZrVector(6000, 6000);
    drawn->recompute();
    int move = 0;
    GADAttractedPoint best;
    for (auto _ : state) {
        bench.page.snap(&best, mouseAt(move++), 2, drawn, 1, 1);
        benchmark::DoNotOptimize(best.position);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageSnapOverShapes)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// Level 3 offers intersections however crowded the page: one snap-cache
// rebuild of a page of circles, triangles, polygons and lines searches the
// pairs, skipping those whose boxes lie apart (argument 1) or not (0).
// Target: 200 figures within one 16.7 ms frame with the skip.
void BM_PageLevel3Rebuild(benchmark::State &state)
{
    const int count = int(state.range(0));
    ZrDrawWidget page;
    for (int i = 0; i < count; ++i) {
        ZrFigure *figure = nullptr;
        switch (i % 4) {
        case 0:
            figure = newCircle(gFigureRegistry, i);
            break;
        case 1:
            figure = newTriangle(gFigureRegistry, i);
            break;
        case 2:
            figure = newPolygon(gFigureRegistry, i, 6);
            break;
        default: {
            auto *line = static_cast<ZrFigLine *>(gFigureRegistry.create(1, 0));
            line->points.editPoint(0)->position = placeOf(i + 13000);
            line->points.editPoint(1)->position = placeOf(i + 13000) + ZrVector(2500, 900);
            line->recompute();
            figure = line;
            break;
        }
        }
        // Appended straight to the list; the caches are left to the timed rebuild.
        page.figures.append(figure);
    }
    // The level and the skip flag outlive this function, so both are put back after the loop.
    gadLevel = 3;
    ZrDrawWidget::skipDistantPairs = state.range(1) != 0;
    for (auto _ : state) {
        page.rebuildSnapCaches();
        benchmark::DoNotOptimize(page.pairCandidates.data());
    }
    // The size left by the last rebuild, not a sum over the iterations.
    state.counters["pairs"] = double(page.pairCandidates.size());
    ZrDrawWidget::skipDistantPairs = true;
    gadLevel = 2;
    gFigureRegistry.clear();
}
// Arguments are the number of figures and the skip flag. 200 figures make 19900 pairs and 60 make
// 1770, so the first two runs show what the skip saves and the third how the cost grows.
BENCHMARK(BM_PageLevel3Rebuild)
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_shapepaint", startShapeBenchmarks);
}
