#pragma once

#include <QTextEdit>

class QTextCursor;
class QTextDocument;

/// The text area of in-place text editing. A paste or drop of rich text
/// keeps what a text box keeps (paragraphs of styled text, one line each):
/// pictures are dropped, and tables, lists and links leave their text as
/// plain paragraphs, so the editor shows what the page will draw.
class ZrTextBoxEdit : public QTextEdit
{
public:
    explicit ZrTextBoxEdit(QWidget *parent = nullptr);

    /// The blocks of from inserted at the cursor as plain paragraphs of
    /// their text runs, without pictures, objects, links or frames.
    static void insertKeptText(QTextCursor &cursor, const QTextDocument &from);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
