// A slider dragged in the line dialog repaints its preview at every value:
// one step (value set, the dialog rendered with its preview) against the
// 16.7 ms frame of a drag, and the preview's own paint (a temporary line,
// the values copied, its points placed, drawn, destroyed) against raw
// QPainter drawing the same segment, arrow and label. The angle-mark
// dialog repaints with its ten style icons drawn anew from fresh marks
// (against the same frame; the icons alone below 4 ms); the ruler, clock
// and bearing previews each against drawing a figure built once with the
// same record on the same image (within 3x, below 2 ms). The three-set
// Venn preview (a registry of its own, the diagram and its children built,
// drawn and freed) against drawing a diagram built once at the same size
// (within 4x, below 4 ms); the tree preview of "9,9,9,9" (7,380 branches,
// one line reused) against QPainter and ZrArrowMark1 drawing the same
// segments and heads (within 3x), and of "2,3,3" against the 16.7 ms
// frame.
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrAngleMarkProperties.h"
#include "ZrArrowHeadGroup.h"
#include "ZrArrowMark1.h"
#include "ZrBearingsProperties.h"
#include "ZrClockProperties.h"
#include "ZrDrawTool.h"
#include "ZrFigBearing.h"
#include "ZrFigClock.h"
#include "ZrFigLine.h"
#include "ZrFigRuler.h"
#include "ZrFigVenn.h"
#include "ZrFigureProperties.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineProperties.h"
#include "ZrRulerProperties.h"
#include "ZrShapeFigures.h"
#include "ZrTreeDialogs.h"
#include "ZrTreeLayout.h"
#include "ZrVennProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSlider>
#include <QtMath>

#include <benchmark/benchmark.h>

namespace {
// Holds a line dialog at 464 by 566 and an image made from that size, so the resize must come
// before the image is created. Both line-dialog benchmarks set it up before their loops, which
// keeps construction out of the timing.
struct Dialog
{
    Dialog()
    {
        dialog.resize(464, 566);
        // An end arrow and a label are chosen so that the preview has the same three parts to draw
        // as BM_QPainterSameLine: segment, arrow and text.
        dialog.arrows.endArrow->setCurrentIndex(2);
        dialog.text->setText(QStringLiteral("a = 3 cm"));
        // Polishing the style now keeps that one-off work out of the first timed render.
        dialog.ensurePolished();
        image = QImage(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    }
    ZrLineProperties dialog;
    QImage image;
};

void BM_LineDialogSliderStep(benchmark::State &state)
{
    Dialog d;
    int step = 0;
    for (auto _ : state) {
        // The values passed run 0 to 50 and then wrap to 0, so each differs from the one before; a
        // slider given the value it already has signals no change.
        d.dialog.arrows.position->setValue(step++ % 51);
        d.dialog.render(&d.image);
        // constBits reads the pixels without detaching the image, where bits could make a copy
        // inside the timed loop.
        benchmark::DoNotOptimize(d.image.constBits());
    }
}
BENCHMARK(BM_LineDialogSliderStep)->Unit(benchmark::kMillisecond);

void BM_LinePreviewPaint(benchmark::State &state)
{
    Dialog d;
    const QRect strip(0, 0, 464, 90);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is made and ended in each iteration here and in the peer, so its cost falls
        // on both sides of the comparison.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        d.dialog.paintPreview(&painter, strip);
    }
}
BENCHMARK(BM_LinePreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_QPainterSameLine(benchmark::State &state)
{
    const QRect strip(0, 0, 464, 90);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    // The coordinates come from the 464 by 90 strip: the line runs from a tenth (46.4) to nine
    // tenths (417.6) of the width at mid-height 45, and the arrow's tip sits on the line's end.
    // Change the strip and these must be worked out again.
    const QPolygonF arrow({QPointF(417.6, 45), QPointF(407, 40), QPointF(407, 50)});
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.33));
        painter.drawLine(QPointF(46.4, 45), QPointF(417.6, 45));
        // A new painter has no brush, so without this the arrow would be an outline and cost less
        // than a filled head.
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
        painter.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        painter.drawText(QPointF(210, 38), QStringLiteral("a = 3 cm"));
    }
}
BENCHMARK(BM_QPainterSameLine)->Unit(benchmark::kMicrosecond);
/// Each step types another label, so all ten icons are drawn anew.
void BM_AngleMarkDialogRepaint(benchmark::State &state)
{
    ZrAngleMarkProperties dialog;
    dialog.resize(505, 355);
    dialog.ensurePolished();
    QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        dialog.text->setText(QString::number(step++));
        dialog.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AngleMarkDialogRepaint)->Unit(benchmark::kMillisecond);

// Calls refreshIcons directly and renders no dialog, so set against BM_AngleMarkDialogRepaint it
// shows how much of a repaint the icons take. The text change is timed in both.
void BM_AngleMarkIcons(benchmark::State &state)
{
    ZrAngleMarkProperties dialog;
    int step = 0;
    for (auto _ : state) {
        dialog.text->setText(QString::number(step++));
        benchmark::DoNotOptimize(dialog.refreshIcons());
    }
}
BENCHMARK(BM_AngleMarkIcons)->Unit(benchmark::kMillisecond);

// Shared by the ruler and bearing previews and their peers, and it sizes the image in paintLoop.
// The clock benchmarks paint into a 160 by 160 square at its left, which fits because the height
// is 160.
const QRect instrumentArea(0, 0, 380, 160);

// Times one call of run per iteration on a fresh antialiased painter, which ends at the closing
// brace before the next one opens on the same image. What the callers build beforehand stays
// untimed, so a preview and its peer differ just in the callable they pass.
template<typename Run> void paintLoop(benchmark::State &state, Run run)
{
    QImage image(instrumentArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        run(painter);
    }
}

/// Units per pixel of the benchmarks' images (96 dpi).
double imageScale()
{
    // One pixel is enough: the image has the same format and default resolution as the larger
    // ones. The peers need the scale before their loops, when no painter is open yet.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    return ZrFigureProperties::pageUnitsPerPixel(&painter);
}

void BM_RulerPreviewPaint(benchmark::State &state)
{
    // Declared before the dialog, which is handed its address, so the figure is destroyed after
    // the dialog.
    ZrFigRuler ruler;
    ZrRulerProperties dialog;
    dialog.loadFigure(&ruler);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, instrumentArea); });
}
BENCHMARK(BM_RulerPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_RulerFigurePeer(benchmark::State &state)
{
    ZrFigRuler ruler;
    ZrRulerProperties dialog;
    dialog.loadFigure(&ruler);
    // A second figure takes the record out of the dialog through storeInto and is then placed in
    // the area, all before the loop. The timed part is drawing alone, while the preview benchmark
    // pays for whatever paintPreview does besides.
    ZrFigRuler built;
    dialog.storeInto(*built.rulerData());
    ZrRulerProperties::placePreview(built, instrumentArea, imageScale());
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_RulerFigurePeer)->Unit(benchmark::kMicrosecond);

void BM_ClockPreviewPaint(benchmark::State &state)
{
    ZrFigClock clock;
    ZrClockProperties dialog;
    dialog.loadFigure(&clock);
    const QRect square(0, 0, 160, 160);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, square); });
}
BENCHMARK(BM_ClockPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_ClockFigurePeer(benchmark::State &state)
{
    ZrFigClock clock;
    ZrClockProperties dialog;
    dialog.loadFigure(&clock);
    ZrFigClock built;
    dialog.storeInto(*built.clockData());
    // The rectangle must equal the square in BM_ClockPreviewPaint, or the two would draw clocks of
    // different sizes.
    ZrClockProperties::placePreview(built, QRect(0, 0, 160, 160));
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_ClockFigurePeer)->Unit(benchmark::kMicrosecond);

void BM_BearingPreviewPaint(benchmark::State &state)
{
    ZrFigBearing bearing;
    ZrBearingsProperties dialog;
    dialog.loadFigure(&bearing);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, instrumentArea); });
}
BENCHMARK(BM_BearingPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_BearingFigurePeer(benchmark::State &state)
{
    ZrFigBearing bearing;
    ZrBearingsProperties dialog;
    dialog.loadFigure(&bearing);
    ZrFigBearing built;
    dialog.storeInto(*built.bearingData());
    ZrBearingsProperties::placePreview(built, instrumentArea, imageScale());
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_BearingFigurePeer)->Unit(benchmark::kMicrosecond);
const QRect vennArea(0, 0, 391, 391);

/// Every region of the three-set diagram shaded.
void shadeAll(ZrVennProperties &dialog)
{
    // Both Venn benchmarks call this, so the preview and its peer start from the same dialog
    // values.
    for (QCheckBox *box : dialog.flags)
        box->setChecked(true);
}

void BM_VennPreviewPaint(benchmark::State &state)
{
    ZrVenn3Properties dialog;
    shadeAll(dialog);
    QImage image(vennArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        dialog.paintPreview(&painter, vennArea);
    }
}
BENCHMARK(BM_VennPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_VennDiagramPeer(benchmark::State &state)
{
    ZrVenn3Properties dialog;
    shadeAll(dialog);
    GADFactory registry;
    // The cast is not checked at run time, so the tool code must name a figure derived from
    // ZrFigVennBase. main registers the shape figures before the benchmarks run.
    auto *venn = static_cast<ZrFigVennBase *>(registry.create(ToolVenn3, 0));
    // The corners come from the dialog's own helper for the same area, so the diagram built here
    // matches the preview in size.
    const QVector<QPointF> corners
        = ZrVennProperties::previewCorners(ZrVennProperties::threeSets(), vennArea);
    for (int k = 0; k < 4; ++k)
        venn->points.editPoint(k)->position = ZrVector(corners[k].x(), corners[k].y());
    venn->points.updatePositions();
    // The positions were written straight into the points, so the flag is raised by hand before
    // recompute is asked to rebuild the shape.
    venn->needsUpdate = true;
    venn->recompute();
    dialog.storeInto(*venn->vennData());
    // Blanks each text with a single space. This follows storeInto, so nothing stored from the
    // dialog can overwrite it.
    for (int k = 0; k < venn->vennData()->textCount(); ++k)
        *venn->vennData()->textAt(k) = QStringLiteral(" ");
    QImage image(vennArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        venn->draw(&painter, venn->drawingPen(), venn->style->brush, nullptr);
    }
}
BENCHMARK(BM_VennDiagramPeer)->Unit(benchmark::kMicrosecond);

const QRect treeArea(0, 0, 700, 250);

/// A design dialog with the text, an end head and a middle mark.
struct TreeDialog
{
    explicit TreeDialog(const QString &text)
    {
        dialog.description->setText(text);
        // findData looks entries up by their stored value, not by their place in the list. The
        // values 2 and 5 are the ones BM_TreeSegmentsPeer passes to marks.paint and must stay
        // equal to them; a value not found gives -1, which leaves the combo with no selection.
        dialog.endArrow->setCurrentIndex(dialog.endArrow->findData(2));
        dialog.midArrow->setCurrentIndex(dialog.midArrow->findData(5));
    }
    ZrTreePostAdd dialog;
};

void treePreview(benchmark::State &state, const QString &text)
{
    TreeDialog tree(text);
    QImage image(treeArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        tree.dialog.paintPreview(&painter, treeArea);
    }
}

void BM_TreePreviewPaint(benchmark::State &state)
{
    treePreview(state, QStringLiteral("9,9,9,9"));
}
BENCHMARK(BM_TreePreviewPaint)->Unit(benchmark::kMillisecond);

void BM_TreePreviewSmall(benchmark::State &state)
{
    // Gives 2 + 6 + 18 = 26 branches.
    treePreview(state, QStringLiteral("2,3,3"));
}
BENCHMARK(BM_TreePreviewSmall)->Unit(benchmark::kMillisecond);

/// The same branches of "9,9,9,9" drawn straight: a line, its middle mark
/// and its end head each.
void BM_TreeSegmentsPeer(benchmark::State &state)
{
    const ZrTreeLayout::Counts counts = ZrTreePostAdd::previewCounts(QStringLiteral("9,9,9,9"));
    const int levels = ZrTreeLayout::levelCount(counts);
    // A branch covers the first 0.7 of its column, and the rest stays free: in a column from 0 to
    // 175 it ends at 122.5.
    const double fraction = 1 - 0.3;
    QVector<QLineF> segments;
    const int columnWidth = treeArea.width() / levels;
    for (int n = levels - 1; n >= 0; --n) {
        const qint64 nodes = ZrTreeLayout::nodeCount(counts, n);
        // Whole-number division drops the remainder: 9 nodes in a height of 250 get 27 each, and 7
        // are left over at the bottom. A level with more nodes than the height gets a band of 0.
        const qint64 band = treeArea.height() / nodes;
        const double x0 = n * columnWidth;
        // The last column ends at right(), which for a QRect is left + width - 1, so 699 here and
        // not 700.
        const double x1 = n + 1 == levels ? treeArea.right() : (n + 1) * columnWidth;
        for (qint64 j = 0; j < nodes; ++j) {
            const double y0 = double(j * band);
            // Splits the band evenly among the node's branches. Each runs from the band's middle
            // to the middle of its own slice: at the root, 250 / 9 is about 27.8, so the first
            // goes from y 125 to about 13.9.
            const double t = double(band) / counts[size_t(n)];
            for (int i = 0; i < counts[size_t(n)]; ++i)
                segments.append(
                    QLineF(x0, y0 + band / 2.0, x0 + (x1 - x0) * fraction, y0 + (i + 0.5) * t));
        }
    }
    ZrFigLine line;
    line.loadDefaults(true);
    ZrPen pen = line.drawingPen();
    ZrArrowMark1 marks;
    marks.setPen(pen);
    marks.setFillColor(pen.pen.color(), 255);
    QImage image(treeArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const QLineF &segment : segments) {
            // Set again for each segment, because marks.paint works on the same painter and the
            // line should not depend on the pen it leaves.
            painter.setPen(pen.pen);
            painter.drawLine(segment);
            const ZrVector from(segment.x1(), segment.y1());
            const ZrVector to(segment.x2(), segment.y2());
            marks.paint(
                &painter, ZrVector((from.x + to.x) / 2, (from.y + to.y) / 2), from, 5, 10, false);
            marks.paint(&painter, to, from, 2, 10, false);
        }
    }
    state.counters["segments"] = double(segments.size());
}
BENCHMARK(BM_TreeSegmentsPeer)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // The platform is read when QApplication is constructed, so this must come first. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A QSettings constructed without arguments takes its names and format from these calls, so
    // they come before the benchmarks make their dialogs.
    QCoreApplication::setOrganizationName(QStringLiteral("ZrBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_dialogpreview"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerShapeFigures();
    registerInstrumentFigures();
    gSnapKinds.fill();
    // QApplication has already removed the options it knows from argv, so the benchmark library
    // parses what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
