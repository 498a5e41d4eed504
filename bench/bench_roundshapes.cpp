// Rounded rectangles, ellipses and regular polygons on the page's hot
// paths: painting through the figure base beside QPainter's own rounded
// rectangles and ellipses of the same shapes and pens, and one drag step of
// a regular polygon's vertex at 100 and 1,000 sides.
//
// Targets: BM_RoundShapeFigurePaint within 3x of BM_QPainterSameRoundShapes
// and linear in the number of figures; BM_RegPolyDragStep at 1,000 sides
// within 12x of 100 sides.
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrFigEllipse.h"
#include "ZrFigRegPoly.h"
#include "ZrFigRoundRect.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;

ZrVector placeOf(int i)
{
    return ZrVector(1500.0 + (i * 7919) % 26000, 1500.0 + (i * 104729) % 26000);
}

// The frame of figure i: 1200 to 2400 wide, 800 to 1400 high.
QRectF frameOf(int i)
{
    const ZrVector a = placeOf(i);
    return QRectF(a.x, a.y, 1200.0 + (i % 7) * 200, 800.0 + (i % 4) * 200);
}

void setFrame(ZrFigure *figure, const QRectF &r)
{
    const ZrVector corners[] = {ZrVector(r.topLeft()), ZrVector(r.topRight()),
        ZrVector(r.bottomRight()), ZrVector(r.bottomLeft())};
    for (int k = 0; k < 4; ++k)
        figure->points.editPoint(k)->position = corners[k];
}

struct RoundShapes
{
    explicit RoundShapes(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *rounded = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
            setFrame(rounded, frameOf(i));
            rounded->roundData()->radius = 300 + (i % 5) * 50;
            rounded->points.editPoint(ZrFigRoundRect::handleIndex)->position
                = ZrVector(frameOf(i).topLeft()) + ZrVector(rounded->roundData()->radius, 0);
            figures.push_back(rounded);
            ZrFigure *ellipse = registry.create(ToolEllipseBoundingRect, 0);
            setFrame(ellipse, frameOf(i + count));
            static_cast<ZrFigEllipseBase *>(ellipse)->circleData()->centreStyle = 0;
            figures.push_back(ellipse);
        }
        for (ZrFigure *figure : figures) {
            figure->style->brush = QBrush(QColor(100, 150, 250, 128));
            figure->setScale(pageScale);
        }
    }
    GADFactory registry; ///< owns the figures
    std::vector<ZrFigure *> figures;
};

void BM_RoundShapeFigurePaint(benchmark::State &state)
{
    RoundShapes bench(int(state.range(0)));
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoundShapeFigurePaint)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

// The same frames as QPainter's rounded rectangles and ellipses, in drawing
// units, with the figures' pens and brushes.
void BM_QPainterSameRoundShapes(benchmark::State &state)
{
    const int count = int(state.range(0));
    RoundShapes bench(count);
    struct Shape
    {
        QPen pen;
        QBrush brush;
        QRectF rect;
        double radius = 0.0; ///< 0 for an ellipse
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 2; ++k) {
            ZrFigure *figure = bench.figures[size_t(2 * i + k)];
            const QRectF r = frameOf(k == 0 ? i : i + count);
            Shape shape;
            shape.pen = figure->drawingPen().pen;
            shape.brush = figure->style->brush;
            shape.rect = QRectF(r.topLeft() / pageScale, r.size() / pageScale);
            if (k == 0)
                shape.radius
                    = static_cast<ZrFigRoundRect *>(figure)->roundData()->radius / pageScale;
            shapes.push_back(shape);
        }
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Shape &shape : shapes) {
            painter.setPen(shape.pen);
            painter.setBrush(shape.brush);
            if (shape.radius > 0.0)
                painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            else
                painter.drawEllipse(shape.rect);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterSameRoundShapes)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

// One drag step of the regular polygon's vertex point: the drag, the
// rebuilt shape and a repaint.
void BM_RegPolyDragStep(benchmark::State &state)
{
    GADFactory registry;
    auto *polygon = static_cast<ZrFigRegPolyCR *>(registry.create(ToolPolygonRegularCentre, 0));
    polygon->regPolyData()->sides = int(state.range(0));
    polygon->regPolyData()->resizeEdges(int(state.range(0)));
    polygon->points.editPoint(0)->position = ZrVector(15000, 15000);
    polygon->points.editPoint(1)->position = ZrVector(20000, 15000);
    polygon->setScale(pageScale);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    int step = 0;
    for (auto _ : state) {
        GADAttractedPoint candidate;
        candidate.position = ZrVector(20000, 15000.0 + (step++ % 100) * 20);
        polygon->dragControlPoint(1, candidate, candidate.position, true, false);
        polygon->recompute();
        polygon->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegPolyDragStep)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_roundshapes", startShapeBenchmarks);
}
