/*
 * Turns one span of editor HTML into a text run in a single font and colour, gives its size, draws
 * it and exports it as LaTeX, MathML or Office maths markup. setFromSpan fills the text, font,
 * colour and script that the other methods read. measure and paint both go through drawnFont and
 * baselineShift, so they agree on size and position. measure has to run before paint, which
 * advances x by the width stored there.
 */
#include "ZrAETextString.h"

#include "ZrEFonts.h"
#include "ZrEMathML.h"
#include "ZrEOmml.h"
#include "ZrNumberText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

/// Wide enough for any run; drawing is not meant to be clipped by it.
constexpr double drawWidth = 10000;
constexpr double drawHeight = 100;

} // namespace

void ZrAETextString::setFromSpan(
    const QString &span, const ZrAEStyle &defaults, const ZrEOptions &options)
{
    const ZrAEElement element = ZrAEHtml::extractElement(span, QStringLiteral("span"));
    tabWidth = options.TabWidth;
    if (!element.found()) {
        font = defaults.font;
        color = defaults.color;
        runText = span;
    } else {
        const ZrAEStyle style
            = ZrAEHtml::parseSpanStyle(element.attributes, defaults, false, false);
        font = style.font;
        color = style.color;
        runText = element.inner;
        const QString align
            = ZrAEHtml::styleValue(element.attributes, QStringLiteral("vertical-align:")).trimmed();
        if (align == QLatin1String("sub"))
            script = Subscript;
        else if (align == QLatin1String("super"))
            script = Superscript;
    }
    // Tags go before the entities are decoded: an escaped "&lt;" then stays as a visible "<",
    // where the other order could take it for the start of a tag.
    runText = ZrAEHtml::decodeEntities(ZrAEHtml::withoutTags(runText));
}

QFont ZrAETextString::drawnFont() const
{
    QFont drawn = font;
    // A font sized in pixels reports a point size of -1 and is left as it is; a 12 pt script is
    // drawn at 8 pt.
    if (script != Normal && font.pointSizeF() > 0)
        drawn.setPointSizeF(font.pointSizeF() * 2 / 3);
    return ZrEFonts::deviceFont(drawn);
}

double ZrAETextString::baselineShift(const QFontMetricsF &metrics) const
{
    // The metrics are those of the already reduced font. An ascent of 9 and a descent of 3 make
    // 12: a subscript moves down by 2, a superscript up by 6.
    const double height = metrics.ascent() + metrics.descent();
    if (script == Subscript)
        return height / 6;
    if (script == Superscript)
        return -height / 2;
    return 0;
}

ZrAESize ZrAETextString::measure(QPainter *painter)
{
    const QFont deviceFont = drawnFont();
    painter->setFont(deviceFont);
    const QFontMetricsF metrics(deviceFont, painter->device());
    const QSizeF extent = metrics.size(Qt::TextExpandTabs, runText, tabWidth);
    const double shift = baselineShift(metrics);
    size = ZrAESize();
    size.width = int(extent.width());
    // A shift either way makes the run taller, but only a downward one deepens the descent. From
    // an extent height of 12 and a descent of 3, a subscript shift of 2 gives 14 and 5, a
    // superscript shift of -6 gives 18 and 3.
    size.height = int(extent.height() + std::fabs(shift));
    size.descent = int(metrics.descent() + std::max(shift, 0.0));
    return size;
}

void ZrAETextString::paint(QPainter *painter, double &x, double baseline)
{
    const QFont deviceFont = drawnFont();
    painter->setFont(deviceFont);
    painter->setPen(color);
    const QFontMetricsF metrics(deviceFont, painter->device());
    QTextOption option;
    option.setTabStopDistance(tabWidth);
    // drawText clips to the rectangle when the text does not fit: make it at
    // least the font's height (the text is top-aligned, so nothing moves).
    const double height = std::max(drawHeight, std::ceil(metrics.height()) + 1);
    const double runBaseline = baseline + baselineShift(metrics);
    // Top-aligned text has its first baseline one ascent below the rectangle's top, hence the
    // subtraction.
    painter->drawText(
        QRectF(x, runBaseline - metrics.ascent(), drawWidth, height), runText, option);
    x += size.width;
}

QString ZrAETextString::toLaTeX() const
{
    QString escaped;
    escaped.reserve(runText.size());
    // One pass over the characters, so the backslashes and braces an escape puts in are not
    // escaped again: "a_b" becomes "\text{a\_b}".
    for (const QChar c : runText) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\textbackslash{}");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            escaped += QLatin1Char('\\') + c;
            break;
        case '^':
            escaped += QLatin1String("\\^{}");
            break;
        case '~':
            escaped += QLatin1String("\\~{}");
            break;
        default:
            escaped += c;
        }
    }
    return QStringLiteral("\\text{") + escaped + QLatin1Char('}');
}

QString ZrAETextString::toMathML() const
{
    QString shown = runText;
    // MathML trims white space at the end of a text element; as a no-break space the last one
    // survives before the next run.
    if (shown.endsWith(QLatin1Char(' ')))
        shown[shown.size() - 1] = QChar(QChar::Nbsp);
    return QStringLiteral("<mml:mtext>") + mathMLEscaped(shown) + QStringLiteral("</mml:mtext>");
}

QString ZrAETextString::toOMML(double scale) const
{
    // Escaping comes first, or the "&" of the reference put in below would be escaped too.
    QString shown = ommlEscaped(runText);
    // The no-break space as a character reference: the fragment stays XML.
    shown.replace(QLatin1String("  "), QLatin1String(" &#160;"));
    QString out;
    if (font.bold())
        out += QLatin1String("<b>");
    if (font.italic())
        out += QLatin1String("<i>");
    out += QStringLiteral("<span style='font-size:")
        + formatPlainNumber(font.pointSizeF() / scale, -1)
        + QStringLiteral("pt;line-height:107%;font-family:\"") + ommlEscaped(font.family())
        + QStringLiteral("\";");
    if (color != QColor(Qt::black))
        out += QStringLiteral("color:") + color.name() + QLatin1Char(';');
    out += QStringLiteral("'><m:r><m:t>") + shown + QStringLiteral("</m:t></m:r></span>");
    if (font.italic())
        out += QLatin1String("</i>");
    if (font.bold())
        out += QLatin1String("</b>");
    return out;
}
