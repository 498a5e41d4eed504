#include "ZrAERichText.h"
#include "ZrFigText.h"
#include "ZrTextEditor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

// One keystroke in a text box runs the whole in-place path: the editor's
// textChanged, needUpdate, the figure's updateData and a repaint of the box.
// Targets: within 2x of what the rich text alone costs for the same HTML
// when forced to rebuild (setHtml, measure, paint on a bare ZrAERichText),
// and linear in the text (2,000 words within 12x of 200).

namespace {

/// words plain words with 10 underlined equations spread among them.
QString boxHtml(int words)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat equation;
    equation.setFontUnderline(true);
    const int spacing = qMax(1, words / 10);
    for (int i = 0; i < words; ++i) {
        cursor.insertText(QStringLiteral("word "), plain);
        if (i % spacing == 0 && i / spacing < 10) {
            cursor.insertText(QStringLiteral("x^2+%1=y").arg(i), equation);
            cursor.insertText(QStringLiteral(" "), plain);
        }
        if (i % 20 == 19)
            cursor.insertBlock();
    }
    return document.toHtml();
}

void BM_KeystrokeInTextBox(benchmark::State &state)
{
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ZrTextEditor editor;
    ZrFigText box;
    for (int i = 0; i < 4; ++i)
        box.points.editPoint(i)->position
            = ZrVector(i == 1 || i == 2 ? 3000 : 0, i >= 2 ? 3000 : 0);
    box.needsUpdate = true;
    box.recompute();
    box.editData()->equationMode = EquationModeText;
    box.editData()->html = boxHtml(int(state.range(0)));
    box.beginEdit(&editor, nullptr, nullptr);
    box.paint(&painter, false, nullptr);
    QTextEdit *edit = editor.ui->textEdit;
    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    bool typed = false;
    for (auto _ : state) {
        // A key, then Backspace: the text stays the same size.
        if (typed)
            edit->textCursor().deletePreviousChar();
        else
            edit->insertPlainText(QStringLiteral("a"));
        typed = !typed;
        box.paint(&painter, false, nullptr);
    }
    box.endEdit(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KeystrokeInTextBox)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

/// A worksheet's words and equations, cut to the number of characters.
QString pastedText(int characters)
{
    QString text;
    while (text.size() < characters)
        text += QStringLiteral("Find y when y=3x^2-1 and x=%1. ").arg(text.size() % 97);
    text.truncate(characters);
    return text;
}

// A long text pasted into an automatic box and the box painted: its layout
// is built once, in time about linear in the text. Target: 100,000
// characters within 12x of 10,000 (the text's maths ranges once cost the
// whole paragraph each).
void BM_PasteIntoAutoBox(benchmark::State &state)
{
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ZrTextEditor editor;
    ZrFigText box;
    for (int i = 0; i < 4; ++i)
        box.points.editPoint(i)->position
            = ZrVector(i == 1 || i == 2 ? 3000 : 0, i >= 2 ? 3000 : 0);
    box.needsUpdate = true;
    box.recompute();
    box.editData()->equationMode = EquationModeAuto;
    box.beginEdit(&editor, nullptr, nullptr);
    QTextEdit *edit = editor.ui->textEdit;
    const QString text = pastedText(int(state.range(0)));
    for (auto _ : state) {
        edit->selectAll();
        edit->insertPlainText(text);
        box.paint(&painter, false, nullptr);
    }
    box.endEdit(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PasteIntoAutoBox)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A repaint of the pasted box, unchanged: nothing is laid out again, so it
// costs well below the paste (no target of its own beyond that).
void BM_RepaintPastedBox(benchmark::State &state)
{
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ZrTextEditor editor;
    ZrFigText box;
    for (int i = 0; i < 4; ++i)
        box.points.editPoint(i)->position
            = ZrVector(i == 1 || i == 2 ? 3000 : 0, i >= 2 ? 3000 : 0);
    box.needsUpdate = true;
    box.recompute();
    box.editData()->equationMode = EquationModeAuto;
    box.beginEdit(&editor, nullptr, nullptr);
    editor.ui->textEdit->insertPlainText(pastedText(int(state.range(0))));
    box.paint(&painter, false, nullptr);
    for (auto _ : state)
        box.paint(&painter, false, nullptr);
    box.endEdit(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintPastedBox)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The peer: the same HTML through a bare rich text, rebuilt every time.
void BM_ForcedRichText(benchmark::State &state)
{
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QString html = boxHtml(int(state.range(0)));
    ZrEOptions options;
    ZrAERichText rich;
    for (auto _ : state) {
        rich.setHtml(html, &options, false, true, false);
        benchmark::DoNotOptimize(rich.measure(&painter));
        rich.paint(&painter, 0, 0, ZrAERichText::AnchorTop | ZrAERichText::AnchorLeft, 0.0, false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ForcedRichText)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
