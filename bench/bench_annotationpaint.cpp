#include "ZrAEEquationString.h"
#include "ZrAETextString.h"
#include "ZrAnnotation.h"
#include "ZrAutoMaths.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

// Annotations are painted on every page repaint: with unchanged text the
// rich text's short cut must make a repaint cost next to what painting the
// same runs, box and anchor line directly costs (target: within 1.5x).
// Automatic detection runs over whole texts: equationRanges must grow
// linearly with the number of words (5,000 words within 12x of 500).

namespace {

QString twoLineHtml()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat equation;
    equation.setFontUnderline(true);
    cursor.insertText(QStringLiteral("slope "), plain);
    cursor.insertText(QStringLiteral("m=2x+1"), equation);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("area "), plain);
    cursor.insertText(QStringLiteral("A=x^2/2"), equation);
    return document.toHtml();
}

ZrAnnotation benchAnnotation()
{
    ZrAnnotation annotation;
    annotation.text = twoLineHtml();
    annotation.equationMode = EquationModeText;
    annotation.setPlacement(ZrVector(), QPointF(100, 100), ZrOptionsAnnotation::AnchorLine, 1.0);
    annotation.labelPosition = ZrVector(60, 40);
    annotation.setVisible(true);
    return annotation;
}

void BM_AnnotationRepaint(benchmark::State &state)
{
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ZrAnnotation annotation = benchAnnotation();
    annotation.paint(&painter, 1.0);
    for (auto _ : state)
        annotation.paint(&painter, 1.0);
}
BENCHMARK(BM_AnnotationRepaint);

// The peer: the same runs through their engines and drawText, the box and
// the anchor line, without the rich text's input test and layout pass.
void BM_DirectRuns(benchmark::State &state)
{
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ZrAnnotation annotation = benchAnnotation();
    annotation.paint(&painter, 1.0);
    const QRectF box = annotation.boxRect;
    const QLineF line(annotation.anchorLineStart.toQPointF(), annotation.anchorLineEnd.toQPointF());
    for (auto _ : state) {
        painter.fillRect(box, annotation.options.rectBrush);
        painter.setPen(annotation.options.rectPen.pen);
        painter.drawRect(box);
        painter.setPen(annotation.options.anchorPen.pen);
        painter.drawLine(line);
        double y = box.top() + 7;
        for (const auto &paragraph : annotation.richText.paragraphs) {
            double x = box.left() + 7;
            y += paragraph->size.height;
            const double baseline = y - paragraph->size.descent;
            for (const auto &run : paragraph->runs) {
                if (auto *equation = dynamic_cast<ZrAEEquationString *>(run.get())) {
                    equation->engine.paint(&painter, int(x), int(baseline), equation->options);
                    x += equation->size.width;
                } else {
                    run->paint(&painter, x, baseline);
                }
            }
        }
    }
}
BENCHMARK(BM_DirectRuns);

void BM_EquationRanges(benchmark::State &state)
{
    const QStringList words = {QStringLiteral("the"), QStringLiteral("area"), QStringLiteral("is"),
        QStringLiteral("2x+3"), QStringLiteral("units"), QStringLiteral("when"),
        QStringLiteral("sin(x)"), QStringLiteral("=")};
    QStringList text;
    for (int i = 0; i < state.range(0); ++i)
        text.append(words.at(i % words.size()));
    const QString input = text.join(QLatin1Char(' '));
    ZrAutoMaths maths;
    for (auto _ : state)
        benchmark::DoNotOptimize(maths.equationRanges(input));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EquationRanges)->Arg(50)->Arg(500)->Arg(5000)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
