/*
 * Turns one HTML paragraph into a row of text and equation runs, then measures and paints them on
 * a shared baseline. The calls go build, measure, paint: painting relies on the paragraph size and
 * the run sizes that measuring stored. Runs belong to the paragraph, while the caller's
 * equationLines only points at their engines.
 */
#include "ZrAEParagraph.h"

#include "ZrAEEquationString.h"
#include "ZrAETextString.h"
#include "ZrEAlignment.h"

#include <algorithm>

// equationLines receives bare pointers into the runs, so they must not be used once this paragraph
// is rebuilt or destroyed.
void ZrAEParagraph::build(const QString &html, const ZrAEStyle &defaults,
    ZrEAlignLines &equationLines, const ZrEOptions &options)
{
    runs.clear();
    const ZrAEElement paragraph = ZrAEHtml::extractElement(html, QStringLiteral("p"));
    alignment = AlignLeft;
    if (paragraph.attributes.contains(QLatin1String("align=\"right\"")))
        alignment = AlignRight;
    if (paragraph.attributes.contains(QLatin1String("align=\"center\"")))
        alignment = AlignCentre;

    const QStringList pieces = ZrAEHtml::splitElements(paragraph.inner, QStringLiteral("span"));
    std::unique_ptr<ZrAEEquationString> equation;
    const auto closeEquation = [&]() {
        if (!equation)
            return;
        equationLines.engines.append(&equation->engine);
        // The move hands over the object without relocating it, so the engine pointer stays valid,
        // and it leaves equation null for the next formula.
        runs.push_back(std::move(equation));
    };
    for (const QString &piece : pieces) {
        // Each piece is first read as a text run, which decides its kind; for an equation that run
        // is discarded. Text, equation, equation, text thus gives three runs.
        auto textRun = std::make_unique<ZrAETextString>();
        textRun->setFromSpan(piece, defaults, options);
        if (textRun->isEquation()) {
            if (!equation) {
                equation = std::make_unique<ZrAEEquationString>();
                equation->setFromSpan(piece, defaults, options);
            } else {
                equation->appendSpan(piece, defaults, options);
            }
            continue;
        }
        closeEquation();
        runs.push_back(std::move(textRun));
    }
    closeEquation();
    if (pieces.isEmpty()) {
        // An empty paragraph keeps the height of a line.
        auto space = std::make_unique<ZrAETextString>();
        space->setFromSpan(QStringLiteral(" "), defaults, options);
        runs.push_back(std::move(space));
    }
}

ZrAESize ZrAEParagraph::measure(QPainter *painter)
{
    size = ZrAESize();
    // The runs share a baseline: the line reaches the highest top and the
    // lowest bottom among them.
    int ascent = 0;
    for (const auto &run : runs) {
        const ZrAESize runSize = run->measure(painter);
        size.width += runSize.width;
        ascent = std::max(ascent, runSize.height - runSize.descent);
        size.descent = std::max(size.descent, runSize.descent);
    }
    // Heights 20 and 30 with descents 5 and 4 give ascents 15 and 26, so the line needs 26 + 5 =
    // 31, more than the tallest run.
    size.height = ascent + size.descent;
    return size;
}

void ZrAEParagraph::paint(QPainter *painter, double &x, double &y, double availableWidth)
{
    if (alignment == AlignRight)
        x += availableWidth - size.width;
    else if (alignment == AlignCentre)
        x += (availableWidth - size.width) / 2;
    // y is the bottom edge of the line. The runs move the caller's x, which ends up behind the
    // last one.
    const double baseline = y - size.descent;
    for (const auto &run : runs)
        run->paint(painter, x, baseline);
}
