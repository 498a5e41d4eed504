#pragma once

#include <QTextEdit>

#include <optional>

class QTextCursor;
class QTextDocument;

/// The text area of in-place text editing. A paste or drop of rich text
/// keeps what a text box keeps (paragraphs of styled text, one line each):
/// pictures are dropped, and tables, lists and links leave their text as
/// plain paragraphs, so the editor shows what the page will draw.
/// Underline marks equation text here: rich text from elsewhere brings no
/// underline and no link style in, and takes the mark of the place it is
/// put; text copied from this editor keeps its marks. A paste of nothing,
/// or of data without text, changes nothing.
class ZrTextBoxEdit : public QTextEdit
{
public:
    explicit ZrTextBoxEdit(QWidget *parent = nullptr);

    /// The blocks of from inserted at the cursor as plain paragraphs of
    /// their text runs, without pictures, objects, links or frames. Given
    /// a mark, every run is marked as equation text by it (underlined or
    /// not), whatever its own underline.
    static void insertKeptText(
        QTextCursor &cursor, const QTextDocument &from, std::optional<bool> equationMark);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
