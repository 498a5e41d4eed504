#pragma once

#include <QTextEdit>
#include <QTextFormat>

#include <optional>

class QTextCursor;
class QTextDocument;

/// The text area of in-place text editing. A paste or drop of rich text
/// keeps what a text box keeps (paragraphs of styled text, one line each):
/// pictures are dropped, and tables, lists and links leave their text as
/// plain paragraphs, so the editor shows what the page will draw.
/// Underline marks equation text here: rich text from elsewhere brings no
/// underline and no link style in, and takes the mark of the place it is
/// put; text copied from this editor keeps its marks. A paste takes what it
/// does not set (the font, in an empty box the box's kind) from the format
/// typing would give; a paste of nothing, or of data without text, changes
/// nothing.
class ZrTextBoxEdit : public QTextEdit
{
public:
    explicit ZrTextBoxEdit(QWidget *parent = nullptr);

    /// The blocks of from inserted at the cursor as plain paragraphs of
    /// their text runs, without pictures, objects, links or frames; what a
    /// run's format does not set it takes from base. Given a mark, every run
    /// is marked as equation text by it (underlined or not), whatever its
    /// own underline.
    static void insertKeptText(QTextCursor &cursor, const QTextDocument &from,
        std::optional<bool> equationMark, const QTextCharFormat &base = QTextCharFormat());

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    static QTextCharFormat typingFormat(const QTextCursor &cursor);
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
