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

void ZrTextBoxEdit::insertKeptText(
    QTextCursor &cursor, const QTextDocument &from, std::optional<bool> equationMark)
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
            QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || format.isImageFormat())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (format.isAnchor())
                format.clearForeground();
            if (equationMark)
                format.setFontUnderline(*equationMark);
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

void ZrTextBoxEdit::insertFromMimeData(const QMimeData *source)
{
    // A paste or drop of nothing, or of data no box takes (a picture
    // alone, files), leaves the text as it is.
    if (!canInsertFromMimeData(source))
        return;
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
    // Text from elsewhere takes the mark that typing here would give.
    std::optional<bool> mark;
    if (!source->hasFormat(ownMarksFormat))
        mark = cursor.charFormat().fontUnderline();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertKeptText(cursor, pasted, mark);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
