/*
 * Takes the document's HTML apart by searching for fixed strings and reads fonts and colours out
 * of its CSS text. extractElement and splitElements cut out elements, whose attribute text the
 * style parsers turn into a ZrAEStyle; withoutTags followed by decodeEntities makes plain text of
 * what is inside. A style property that is not found yields empty text, which leaves the default
 * in place. No state is kept between calls.
 */
#include "ZrAEHtml.h"

#include "ZrNumberText.h"

namespace {

/// The text between key and the next stop after it; empty when either is
/// missing.
QString textBetween(const QString &text, const QString &key, const QString &stop)
{
    const int start = text.indexOf(key);
    if (start < 0)
        return QString();
    const int valueStart = start + key.size();
    const int end = text.indexOf(stop, valueStart);
    if (end < 0)
        return QString();
    return text.mid(valueStart, end - valueStart);
}

/// A size in points above 0, or 0 when the text is not one.
double pointSize(const QString &text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    // Zero stands for "no usable size", so callers test for more than 0 before they set a point
    // size.
    return ok && size > 0 ? size : 0.0;
}

} // namespace

namespace ZrAEHtml {

// The first end tag after the start tag closes the element, so elements of the same tag are
// expected not to nest.
ZrAEElement extractElement(const QString &html, const QString &tag, int from)
{
    ZrAEElement result;
    const int start = html.indexOf(QLatin1Char('<') + tag, from);
    if (start < 0)
        return result;
    // For <p align="right"> at 0, nameEnd is 2 and close is 16, which leaves the 13 characters
    // align="right" as attributes.
    const int nameEnd = start + 1 + int(tag.size());
    const int close = html.indexOf(QLatin1Char('>'), nameEnd);
    // With no ">" the rest counts as attributes and inner stays empty, yet found() is true.
    if (close < 0) {
        result.element = html.mid(start);
        result.attributes = html.mid(nameEnd + 1);
        return result;
    }
    // For a bare <p> both positions are equal and the length would be -1, which mid() reads as "up
    // to the end".
    if (close > nameEnd)
        result.attributes = html.mid(nameEnd + 1, close - nameEnd - 1);
    const QString endTag = QStringLiteral("</") + tag + QLatin1Char('>');
    const int end = html.indexOf(endTag, close + 1);
    if (end < 0) {
        result.element = html.mid(start);
        result.inner = html.mid(close + 1);
    } else {
        result.element = html.mid(start, end + int(endTag.size()) - start);
        result.inner = html.mid(close + 1, end - close - 1);
    }
    return result;
}

// For a<span x>b</span>c the pieces are a, <span x>b</span> and c.
QStringList splitElements(const QString &html, const QString &tag)
{
    QStringList pieces;
    const auto appendPiece = [&pieces](const QString &piece) {
        if (!piece.isEmpty() && !piece.startsWith(QLatin1Char('\n')))
            pieces.append(piece);
    };
    // The trailing space limits matches to start tags with attributes; a bare <span> stays within
    // the surrounding stretch.
    const QString startTag = QLatin1Char('<') + tag + QLatin1Char(' ');
    const QString endTag = QStringLiteral("</") + tag + QLatin1Char('>');
    int position = 0;
    while (position < html.size()) {
        const int start = html.indexOf(startTag, position);
        if (start < 0)
            break;
        appendPiece(html.mid(position, start - position));
        const int end = html.indexOf(endTag, start);
        // An element without an end tag swallows the rest and is the last piece.
        if (end < 0) {
            appendPiece(html.mid(start));
            return pieces;
        }
        position = end + int(endTag.size());
        appendPiece(html.mid(start, position - start));
    }
    appendPiece(html.mid(position));
    return pieces;
}

QString styleValue(const QString &style, const QString &key, int from)
{
    const int start = style.indexOf(key, from);
    if (start < 0)
        return QString();
    const int valueStart = start + int(key.size());
    const int end = style.indexOf(QLatin1Char(';'), valueStart);
    if (end < 0)
        return QString();
    return style.mid(valueStart, end - valueStart);
}

// Starts from the defaults and overrides what the style names, except strike-out and underline,
// which are set on every call.
ZrAEStyle parseSpanStyle(
    const QString &style, const ZrAEStyle &defaults, bool keepFamily, bool keepSize)
{
    ZrAEStyle result = defaults;
    // The key takes in the opening quote but the value runs up to ";", so 'Arial' arrives as
    // Arial' and loses its last character. chop() leaves an empty value empty.
    QString family = styleValue(style, QStringLiteral("font-family:'"));
    family.chop(1);
    if (!family.isEmpty() && !keepFamily)
        result.font.setFamilies(QStringList {family});

    QString size = styleValue(style, QStringLiteral("font-size:"));
    size.remove(QStringLiteral("pt"));
    // A size gives way to the default only when family and size are both to be kept.
    if (!size.isEmpty() && !(keepFamily && keepSize)) {
        const double points = pointSize(size);
        if (points > 0)
            result.font.setPointSizeF(points);
    }

    const QString weight = styleValue(style, QStringLiteral("font-weight:"));
    // Weights are compared as numbers: 600 and 700 give bold, 400 and 500 do not.
    if (!weight.isEmpty())
        result.font.setBold(weight.trimmed().toInt() > 500);
    const QString fontStyle = styleValue(style, QStringLiteral("font-style:"));
    if (!fontStyle.isEmpty())
        result.font.setItalic(fontStyle == QLatin1String("italic"));

    // Without a condition, so a span that lacks the decoration also clears one inherited from the
    // defaults.
    result.font.setStrikeOut(style.contains(QLatin1String("line-through")));
    result.font.setUnderline(style.contains(QLatin1String("underline")));

    // The first "color:" counts, also the end of "background-color:".
    const QString colour = styleValue(style, QStringLiteral("color:"));
    if (!colour.isEmpty())
        result.color = QColor(colour.trimmed());
    return result;
}

// Unlike parseSpanStyle it has no defaults to start from, so properties that are missing keep
// those of a fresh QFont. The closing quote and "pt" serve as stops here, so nothing needs
// trimming off the values.
ZrAEStyle parseBodyStyle(const QString &style)
{
    ZrAEStyle result;
    const QString family = textBetween(style, QStringLiteral("font-family:'"), QStringLiteral("'"));
    if (!family.isEmpty())
        result.font.setFamilies(QStringList {family});
    const double size
        = pointSize(textBetween(style, QStringLiteral("font-size:"), QStringLiteral("pt")));
    if (size > 0)
        result.font.setPointSizeF(size);
    const QString weight = textBetween(style, QStringLiteral("font-weight:"), QStringLiteral(";"));
    if (!weight.isEmpty())
        result.font.setBold(weight.trimmed().toInt() > 500);
    const QString fontStyle
        = textBetween(style, QStringLiteral("font-style:"), QStringLiteral(";"));
    if (!fontStyle.isEmpty())
        result.font.setItalic(fontStyle == QLatin1String("italic"));
    result.color = QColor(Qt::black);
    return result;
}

QString withoutTags(const QString &html)
{
    if (!html.contains(QLatin1Char('<')))
        return html;
    QString text;
    // Removing tags can only shorten the text, so one allocation is enough.
    text.reserve(html.size());
    qsizetype position = 0;
    while (position < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), position);
        if (open < 0) {
            text += QStringView(html).mid(position);
            break;
        }
        text += QStringView(html).mid(position, open - position);
        const qsizetype close = html.indexOf(QLatin1Char('>'), open + 1);
        // An unclosed tag runs to the end.
        if (close < 0)
            break;
        position = close + 1;
    }
    return text;
}

QString decodeEntities(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    // "&amp;" comes last so that nothing is decoded twice: "&amp;lt;" ends as the typed "&lt;",
    // not as "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// 12.5 is first written as "12.500000" and trimmed to "12.5"; 100 passes through "100." to "100".
// The decimal point stops the loop before it can reach zeros of the whole part.
QString cssNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and would otherwise end as
    // "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// At zoom 2, "font-size:24pt;" becomes "font-size:12pt;". A zoom of 0 or less changes nothing.
QString unzoomFontSizes(QString html, double zoom)
{
    static const QString key = QStringLiteral("font-size:");
    static const QString unit = QStringLiteral("pt;");
    int position = html.indexOf(key);
    while (position >= 0) {
        if (position > 0) {
            const int valueStart = position + int(key.size());
            const int end = html.indexOf(unit, valueStart);
            // Only a number before "pt;" is replaced: anything else would cut
            // the HTML up to some later size.
            const QString value = end < 0 ? QString() : html.mid(valueStart, end - valueStart);
            const double size = value.isEmpty() ? zrMissingValue : parseFractionText(value, true);
            if (size != zrMissingValue && zoom > 0)
                html.replace(valueStart, value.size(), cssNumber(size / zoom));
        }
        // The replacement lies behind the key just found, so position still points at that key and
        // going on one character later cannot change the same size twice.
        position = html.indexOf(key, position + 1);
    }
    return html;
}

} // namespace ZrAEHtml
