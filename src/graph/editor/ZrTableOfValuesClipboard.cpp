// A table of values on the clipboard: HTML (with the clipboard header for
// the vertical styles) and tab-separated text, both from the headings and
// entries of the last recalculation.
#include "ZrTableOfValues.h"

#include "ZrNumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// The text is escaped, so a heading such as a<b stays text and cannot open a tag. An empty text
// still gives a cell, which keeps the columns in line.
void cell(QString &html, const QString &text)
{
    html += QLatin1String("<td>");
    html += text.toHtmlEscaped();
    html += QLatin1String("</td>");
}

/// One line of tab-separated texts without trailing tabs.
void textLine(QString &text, const QStringList &items)
{
    // A tab goes after each item and the surplus at the end is stripped. The items "3" and "" give
    // the line "3", while "" and "5" keep the leading tab, so the 5 stays in the second column.
    QString line;
    for (const QString &item : items) {
        line += item;
        line += QLatin1Char('\t');
    }
    stripTrailingChar(line, QLatin1Char('\t'));
    text += line;
    text += QLatin1String("\r\n");
}

void fillOffset(QString &html, const char *placeholder, qsizetype value)
{
    // The number is padded with zeros to the 8 characters it replaces, so 97 is written as
    // 00000097. The placeholder has to be present in html, and its first occurrence is the one
    // replaced.
    html.replace(html.indexOf(QLatin1String(placeholder)), 8,
        QStringLiteral("%1").arg(qlonglong(value), 8, 10, QLatin1Char('0')));
}
} // namespace

void ZrTableOfValues::horizontalHtml(QString &html) const
{
    const bool three = !entries3.isEmpty();
    html += QLatin1String("<table>");
    // n comes from entries1 for each row, so all rows get the same number of cells: a shorter list
    // is filled up with empty cells and a longer one is cut.
    const auto row = [&html](const QString &heading, const QStringList &entries, qsizetype n) {
        html += QLatin1String("<tr>");
        cell(html, heading);
        for (qsizetype i = 0; i < n; ++i)
            cell(html, i < entries.size() ? entries[i] : QString());
        html += QLatin1String("</tr>");
    };
    const qsizetype n = entries1.size();
    row(heading1, entries1, n);
    row(heading2, entries2, n);
    if (three)
        row(heading3, entries3, n);
    html += QLatin1String("</table>");
}

void ZrTableOfValues::horizontalText(QString &text) const
{
    textLine(text, QStringList {heading1} + entries1);
    textLine(text, QStringList {heading2} + entries2);
    if (!entries3.isEmpty())
        textLine(text, QStringList {heading3} + entries3);
}

void ZrTableOfValues::verticalText(QString &text) const
{
    const bool three = !entries3.isEmpty();
    QStringList headings {heading1, heading2};
    if (three)
        headings.append(heading3);
    textLine(text, headings);
    // The inputs in entries1 set the number of lines; a value missing from a shorter list becomes
    // an empty text instead of an index past its end.
    for (qsizetype i = 0; i < entries1.size(); ++i) {
        QStringList items {entries1[i], i < entries2.size() ? entries2[i] : QString()};
        if (three)
            items.append(i < entries3.size() ? entries3[i] : QString());
        textLine(text, items);
    }
}

void ZrTableOfValues::verticalHtml(QString &html) const
{
    const bool three = !entries3.isEmpty();
    // The header has to come first, so it is prepended, while the table is appended at the end.
    // With html empty on entry, <html> starts at 97 and the start marker at 111.
    html.prepend(QLatin1String("Version:0.9\r\n"
                               "StartHTML:xxxx0000\r\n"
                               "EndHTML:xxxx0001\r\n"
                               "StartFragment:xxxx0002\r\n"
                               "EndFragment:xxxx0003\r\n"
                               "<html><body>\r\n"
                               "<!--StartFragment -->\r\n"));
    html += QLatin1String("<table><tr>");
    cell(html, heading1);
    cell(html, heading2);
    if (three)
        cell(html, heading3);
    html += QLatin1String("</tr>");
    for (qsizetype i = 0; i < entries1.size(); ++i) {
        html += QLatin1String("<tr>");
        cell(html, entries1[i]);
        cell(html, i < entries2.size() ? entries2[i] : QString());
        if (three)
            cell(html, i < entries3.size() ? entries3[i] : QString());
        html += QLatin1String("</tr>");
    }
    html += QLatin1String("</table>\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
    // Every placeholder and every number has 8 characters: no replacement
    // moves a position found before it.
    fillOffset(html, "xxxx0000", html.indexOf(QLatin1String("<html>")));
    // The size is the end offset because the closing tags are already appended; text added after
    // this point would not be counted. The searches for the tags and markers cannot stop inside a
    // cell, since escaping leaves no < there.
    fillOffset(html, "xxxx0001", html.size());
    fillOffset(html, "xxxx0002", html.indexOf(QLatin1String("<!--StartFrag")));
    fillOffset(html, "xxxx0003", html.indexOf(QLatin1String("<!--EndFrag")));
}

void ZrTableOfValues::copyToClipboard() const
{
    QString html;
    QString text;
    if (isVerticalStyle(options.style)) {
        verticalHtml(html);
        verticalText(text);
        // Qt adds each platform's own header to text/html.
        html = html.mid(html.indexOf(QLatin1String("<html>")));
    } else if (isHorizontalStyle(options.style)) {
        horizontalHtml(html);
        horizontalText(text);
    }
    // The clipboard takes ownership of data in setMimeData. Without a clipboard nobody else owns
    // it, hence the delete in the other branch.
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data, QClipboard::Clipboard);
    else
        delete data;
}
