/*
 * Gathers neighbouring equation spans into one run and hands their joined text, with a text and a
 * style per span, to the run's own equation engine. setFromSpan starts the run and appendSpan
 * extends it, so a formula whose parts differ in font stays one equation. Measuring stores the
 * size that painting uses to advance x, so measure() has to come before paint().
 */
#include "ZrAEEquationString.h"

#include <QPainter>

#include <cmath>

ZrAEEquationString::ZrAEEquationString() : options(ProfileStandard)
{
    options.QuotedText = true;
    // Left end at x, baseline at y.
    engine.hAnchor = 1;
    engine.vAnchor = -1;
}

void ZrAEEquationString::setFromSpan(
    const QString &span, const ZrAEStyle &defaults, const ZrEOptions &runOptions)
{
    spanTexts.clear();
    spanStyles.clear();
    equationText.clear();
    QString withoutTabs = span;
    withoutTabs.replace(QLatin1Char('\t'), QChar(0x00BB));
    appendSpan(withoutTabs, defaults, runOptions);
}

void ZrAEEquationString::appendSpan(
    const QString &span, const ZrAEStyle &defaults, const ZrEOptions &runOptions)
{
    // Starting again from runOptions means that a font taken over from an earlier span does not
    // carry over to this one.
    options = runOptions;
    // Entities are decoded in the span's text only, so that a typed
    // "</span>" cannot end the element early.
    const ZrAEElement element = ZrAEHtml::extractElement(span, QStringLiteral("span"));
    font = defaults.font;
    color = defaults.color;
    if (options.useStandardFont)
        font.setFamilies(QStringList {options.Font.family()});
    if (options.useStandardFontSize && options.Font.pointSizeF() > 0)
        font.setPointSizeF(options.Font.pointSizeF());
    if (!element.found()) {
        const QString piece = ZrAEHtml::decodeEntities(ZrAEHtml::withoutTags(span));
        spanStyles.append(ZrERunStyle {font, color});
        spanTexts.append(piece);
        equationText += piece;
        return;
    }
    // The flags keep the span's CSS from replacing the standard font set above; its size is held
    // back only when both are set.
    const ZrAEStyle parsed = ZrAEHtml::parseSpanStyle(element.attributes, ZrAEStyle {font, color},
        options.useStandardFont, options.useStandardFontSize);
    spanStyles.append(ZrERunStyle {parsed.font, parsed.color});
    if (!options.useStandardFont)
        options.Font.setFamilies(QStringList {parsed.font.family()});
    if (!(options.useStandardFont && options.useStandardFontSize) && parsed.font.pointSizeF() > 0)
        options.Font.setPointSizeF(parsed.font.pointSizeF());
    // Tags go first: decoded earlier, "a &lt; b" would lose everything from its "<" on.
    const QString inner = ZrAEHtml::decodeEntities(ZrAEHtml::withoutTags(element.inner));
    spanTexts.append(inner);
    equationText += inner;
}

void ZrAEEquationString::prepare()
{
    engine.setTextWithContext(equationText, spanTexts, spanStyles, options);
}

ZrAESize ZrAEEquationString::measure(QPainter *painter)
{
    prepare();
    size = engine.size(painter, options);
    return size;
}

void ZrAEEquationString::paint(QPainter *painter, double &x, double baseline)
{
    prepare();
    engine.paint(painter, int(x), int(baseline), options);
    x += size.width;
}
