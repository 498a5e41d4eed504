#include "ZrTextBoxEdit.h"

#include "ZrSafeTextDocument.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/// Marks the rich text of a copy or drag out of this editor, whose
/// underlines are equation marks.
const QString ownMarksFormat = QStringLiteral("application/x-zrdraw-equation-marks");

} // namespace

ZrTextBoxEdit::ZrTextBoxEdit(QWidget *parent) : QTextEdit(parent)
{
    setDocument(new ZrSafeTextDocument(this));
}

void ZrTextBoxEdit::insertKeptText(QTextCursor &cursor, const QTextDocument &from,
    std::optional<bool> equationMark, const QTextCharFormat &base)
{
    bool first = true;
    // Every block in order, those inside tables and lists included: each is
    // a line of the box.
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next()) {
        if (!first) {
            // Only the alignment: a list's or table cell's format names
            // objects of the pasted document.
            QTextBlockFormat paragraph;
            paragraph.setAlignment(block.blockFormat().alignment());
            cursor.insertBlock(paragraph);
        }
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = base;
            format.merge(fragment.charFormat());
            if (!fragment.isValid() || fragment.charFormat().isImageFormat())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (format.isAnchor())
                format.clearForeground();
            // A sub- or superscript stays one, never equation text.
            const auto align = format.verticalAlignment();
            const bool script = align == QTextCharFormat::AlignSubScript
                || align == QTextCharFormat::AlignSuperScript;
            if (equationMark)
                format.setFontUnderline(*equationMark && !script);
            format.setObjectType(QTextFormat::NoObject);
            format.setAnchor(false);
            format.clearProperty(QTextFormat::AnchorHref);
            format.clearProperty(QTextFormat::AnchorName);
            format.clearProperty(QTextFormat::ObjectIndex);
            // A line break inside a paragraph is no line on the page: it
            // becomes a paragraph of its own.
            const QStringList lines = text.split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    cursor.insertBlock();
                if (!lines.at(i).isEmpty())
                    cursor.insertText(lines.at(i), format);
            }
        }
    }
}

QMimeData *ZrTextBoxEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    if (data)
        data->setData(ownMarksFormat, QByteArray());
    return data;
}

bool ZrTextBoxEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // A clipboard without owner gives data of no format at all, which the
    // base class's paste cannot read.
    return source && !source->formats().isEmpty() && !isReadOnly()
        && QTextEdit::canInsertFromMimeData(source);
}

/// The format typing would give at the cursor: that of the text before it,
/// taken before the selection goes, so that in an empty box, whose one
/// selected space holds the box's font and kind, it is the box's.
QTextCharFormat ZrTextBoxEdit::typingFormat(const QTextCursor &cursor)
{
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(QTextFormat::ObjectType);
    return format;
}

void ZrTextBoxEdit::insertFromMimeData(const QMimeData *source)
{
    // A paste or drop of nothing, or of data no box takes (a picture
    // alone, files), leaves the text as it is.
    if (!canInsertFromMimeData(source))
        return;
    if (!(acceptRichText() && source->hasHtml()) && source->hasText()) {
        // Plain text is typed in.
        QString text = source->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextCursor cursor = textCursor();
        const QTextCharFormat format = typingFormat(cursor);
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertText(text, format);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (!acceptRichText() || !source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Read into a scratch document of the same resource policy, so that no
    // picture of the paste is fetched from a file or the network.
    ZrSafeTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    pasted.setHtml(source->html());
    QTextCursor cursor = textCursor();
    // What the paste does not set it takes from typing here: the font, and
    // for text from elsewhere the mark.
    QTextCharFormat typed = typingFormat(cursor);
    std::optional<bool> mark;
    if (!source->hasFormat(ownMarksFormat)) {
        mark = typed.fontUnderline();
    } else {
        // A copy from here keeps its own marks, the unmarked runs too.
        typed.clearProperty(QTextFormat::TextUnderlineStyle);
        typed.clearProperty(QTextFormat::FontUnderline);
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertKeptText(cursor, pasted, mark, typed);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
