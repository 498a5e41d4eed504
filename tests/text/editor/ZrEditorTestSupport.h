#pragma once

#include "ZrEquationMode.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

/// Records the editor's needUpdate calls as a bound figure's slot sees them.
struct ZrUpdateRecorder
{
    template<typename Editor> void bind(Editor *editor)
    {
        connection = QObject::connect(editor, &Editor::needUpdate,
            [this](QString newHtml, QString newPlainText, ZrEquationMode newMode, bool newRefresh) {
                ++calls;
                html = newHtml;
                plainText = newPlainText;
                mode = newMode;
                refresh = newRefresh;
            });
    }
    void unbind() { QObject::disconnect(connection); }

    int calls = 0;
    QString html;
    QString plainText;
    ZrEquationMode mode = EquationModeText;
    bool refresh = false;
    QMetaObject::Connection connection;
};

namespace ZrEditorTest {
/// Selects characters [from, to) of the text area.
inline void select(QTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

/// Puts the caret at a position with nothing selected.
inline void caretAt(QTextEdit *edit, int position)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

/// The character format of the character after position.
inline QTextCharFormat formatAt(QTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
} // namespace ZrEditorTest
