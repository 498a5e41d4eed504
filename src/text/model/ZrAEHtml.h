#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

/// The defaults a paragraph hands to its runs.
struct ZrAEStyle
{
    QFont font;
    QColor color;
};

/// One element found by plain text search.
struct ZrAEElement
{
    QString element; ///< start tag to end tag
    QString inner; ///< between the tags
    QString attributes; ///< the start tag after the name and one separator, up to ">"
    bool found() const { return !element.isEmpty(); }
};

/// Plain text search over the HTML the rich-text document writes: no
/// general HTML parser.
namespace ZrAEHtml {

/// The first element of the tag at or after from; an element without its
/// end tag extends to the end.
ZrAEElement extractElement(const QString &html, const QString &tag, int from = 0);
/// The elements of the tag and the stretches around them, in order; pieces
/// that are empty or begin with a newline are dropped.
QStringList splitElements(const QString &html, const QString &tag);
/// The text after the first key at or after from, up to the next ";";
/// empty when either is missing.
QString styleValue(const QString &style, const QString &key, int from = 0);
ZrAEStyle parseSpanStyle(
    const QString &style, const ZrAEStyle &defaults, bool keepFamily, bool keepSize);
/// Family, size, bold and italic of the body; the colour is black.
ZrAEStyle parseBodyStyle(const QString &style);
/// The text with every tag ("<img ... />", "<a ...>", "</td>") removed:
/// elements the runs do not keep (pictures, links, tables pasted from the
/// clipboard) leave their text and no markup. The document writes a "<" of
/// the text as "&lt;", so only markup starts with one.
QString withoutTags(const QString &html);
/// "&quot;", "&gt;", "&lt;" and then "&amp;" decoded.
QString decodeEntities(QString text);
/// A number for CSS: fixed notation with up to 6 decimals and a decimal
/// point whatever the locale (a comma would lose the value when read).
QString cssNumber(double value);
/// Every "font-size:" size in points divided by zoom.
QString unzoomFontSizes(QString html, double zoom);

} // namespace ZrAEHtml
