/*
 * Checks stored counts before a reader loops over them, and uses a temporary QTextDocument to turn
 * text into HTML set in one font.
 */
#include "ZrAnnotationSupport.h"

#include <QByteArray>
#include <QIODevice>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace ZrAnnotationSupport {

void markCorrupt(QDataStream &stream)
{
    // QDataStream ignores this call unless its status is still Ok.
    stream.setStatus(QDataStream::ReadCorruptData);
}

bool countFits(QDataStream &stream, qint64 count)
{
    const QIODevice *device = stream.device();
    // Zero passes even at the end of the data, but no count passes without a device.
    if (count < 0 || !device || count > device->bytesAvailable()) {
        markCorrupt(stream);
        return false;
    }
    return true;
}

QString formattedHtml(const QString &text, const QFont &font, const QColor &colour,
    TextSource source, int *blockCount)
{
    QTextDocument document;
    if (source == HtmlSource)
        document.setHtml(text);
    else
        document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    // One family only: the rich text reads the family up to its last quote.
    format.setFontFamilies(QStringList {font.family()});
    // A font sized in pixels reports -1 here; the document's own size then stays.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontItalic(font.italic());
    format.setFontWeight(font.weight());
    if (colour.isValid())
        format.setForeground(colour);
    // Merging changes only the properties set above, so HTML input keeps others, such as
    // underlining.
    cursor.mergeCharFormat(format);
    if (blockCount)
        *blockCount = document.blockCount();
    return document.toHtml();
}

} // namespace ZrAnnotationSupport
