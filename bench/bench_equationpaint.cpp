/*
 * Times a fixed set of equation labels on their way to a shared image, in cases that peel off one
 * stage after another. parseLayoutPaint asks for a rebuild on every pass, layoutPaint only marks
 * the existing token trees dirty, and paintOnly repaints engines that nothing has touched.
 * plainDrawText first paints the labels into a TextCatcher, then replays the recorded glyphs with
 * no engine involved. Each case paints the whole label set once per iteration and counts labels as
 * items, so the rates compare directly.
 */
#include "ZrEToken.h"
#include "ZrEquationEngine.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Every label, axis and table header paints its equation on each repaint.
// The engine's parse, layout and paint are timed against plain drawText of
// the same glyphs in the same fonts at the same places: their ratio is the
// engine's overhead.

namespace {

// Read with fromLatin1(), so the entries must stay within Latin-1. The doubled backslash is C++
// escaping: the engine receives a\1.
const char *const labels[] = {"x^2+y^2=r^2", "y=2x+3", "f(x)=sin x", "A", "(3, 4)", "1/2",
    "sqrt(x+1)", "a\\1", "12.5", "theta=30`", "x=(-b+-sr(b^2-4ac))/2a", "int(0,1) x dx"};

// One drawTextItem() call. The values are copied because the QTextItem is valid only during the
// callback.
struct Glyphs
{
    QString text;
    QFont font;
    QPointF position;
};

// A paint device that keeps the text the engine draws, to replay it.
class TextCatcher : public QPaintDevice
{
public:
    class Engine : public QPaintEngine
    {
    public:
        // Must return true, or QPainter::begin() fails and nothing is recorded.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // p is the baseline origin, which is also what drawText(QPointF, ...) expects, so the
            // replay needs no offset.
            glyphs.push_back({item.text(), item.font(), p});
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        Type type() const override { return User; }
        std::vector<Glyphs> glyphs;
    };
    QPaintEngine *paintEngine() const override { return &engine; }
    // Point-sized fonts are scaled by the device's DPI, so 96 sets the recorded glyph sizes: a 12
    // pt font becomes 12 * 96 / 72 = 16 pixels high.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric carries the ratio multiplied by the scale, so that fractions fit in an
            // int. For a ratio of 1 it is the scale itself.
            return int(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }
    // Mutable because paintEngine() is const yet must hand out a non-const pointer. The device
    // owns the engine, so the glyphs outlive the painter that recorded them.
    mutable Engine engine;
};

// Built on first use and shared. An image takes one active painter at a time, which holds because
// each case's painter ends with its function.
QImage &canvas()
{
    static QImage image(1000, 200, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void parseLayoutPaint(benchmark::State &state)
{
    QPainter painter(&canvas());
    const ZrEOptions options(ProfileStandard);
    std::vector<std::unique_ptr<ZrEquationEngine>> engines;
    for (size_t i = 0; i < std::size(labels); ++i)
        engines.push_back(std::make_unique<ZrEquationEngine>());
    for (auto _ : state) {
        // Restarts on every pass and runs in step with the engines, one per label, so it stays
        // within the array.
        int i = 0;
        for (auto &engine : engines) {
            // Text and options repeat from pass to pass, so the flag is raised again before each
            // setText().
            engine->forceRebuild = true;
            engine->setText(QString::fromLatin1(labels[i++]), options);
            engine->paint(&painter, 10, 100, options);
        }
    }
    // With 12 labels, 3 iterations count as 36 items.
    state.SetItemsProcessed(state.iterations() * std::size(labels));
}
BENCHMARK(parseLayoutPaint);

// Marks the list, its tokens and, by recursion, their child lists down to the leaves, so no nested
// level keeps a clean flag.
void markDirty(ZrETokenList &list)
{
    list.dirty = true;
    for (ZrEToken *token : list.tokens) {
        token->dirty = true;
        for (ZrETokenList &child : token->children)
            markDirty(child);
    }
}

void layoutPaint(benchmark::State &state)
{
    QPainter painter(&canvas());
    const ZrEOptions options(ProfileStandard);
    std::vector<std::unique_ptr<ZrEquationEngine>> engines;
    for (const char *label : labels) {
        engines.push_back(std::make_unique<ZrEquationEngine>());
        engines.back()->setText(QString::fromLatin1(label), options);
    }
    for (auto _ : state) {
        for (auto &engine : engines) {
            // This walk is inside the timed loop, so its small cost counts towards the layout
            // figure.
            markDirty(engine->root);
            engine->paint(&painter, 10, 100, options);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(labels));
}
BENCHMARK(layoutPaint);

void paintOnly(benchmark::State &state)
{
    QPainter painter(&canvas());
    const ZrEOptions options(ProfileStandard);
    std::vector<std::unique_ptr<ZrEquationEngine>> engines;
    for (const char *label : labels) {
        engines.push_back(std::make_unique<ZrEquationEngine>());
        engines.back()->setText(QString::fromLatin1(label), options);
    }
    // Work that only a first paint needs is spread over all iterations here.
    for (auto _ : state)
        for (auto &engine : engines)
            engine->paint(&painter, 10, 100, options);
    state.SetItemsProcessed(state.iterations() * std::size(labels));
}
BENCHMARK(paintOnly);

void plainDrawText(benchmark::State &state)
{
    TextCatcher catcher;
    {
        // The inner block ends this painter before the glyphs are read.
        QPainter recording(&catcher);
        const ZrEOptions options(ProfileStandard);
        for (const char *label : labels) {
            ZrEquationEngine engine;
            engine.setText(QString::fromLatin1(label), options);
            engine.paint(&recording, 10, 100, options);
        }
    }
    const std::vector<Glyphs> glyphs = catcher.engine.glyphs;
    QPainter painter(&canvas());
    for (auto _ : state)
        for (const Glyphs &g : glyphs) {
            // Set for every run of glyphs, so font switching is part of the baseline.
            painter.setFont(g.font);
            painter.drawText(g.position, g.text);
        }
    state.SetItemsProcessed(state.iterations() * std::size(labels));
}
BENCHMARK(plainDrawText);

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform chosen by the caller. It must come before the QGuiApplication constructor,
    // which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
