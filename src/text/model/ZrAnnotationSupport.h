#pragma once

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QString>

/// Helpers shared by the annotation's current and older stream readers.
namespace ZrAnnotationSupport {

/// Marks a damaged block; the first error of the stream is kept.
void markCorrupt(QDataStream &stream);
/// True when a stored count can be read: not negative and not more than the
/// bytes left on the device. Otherwise the stream is marked corrupt.
bool countFits(QDataStream &stream, qint64 count);

/// How formattedHtml reads its text.
enum TextSource { PlainSource, HtmlSource };

/// Text in a hidden rich-text document with the font's family, point size,
/// italic flag and weight (and the colour when valid) applied to all of it,
/// as the document's HTML. blockCount receives the line count.
QString formattedHtml(const QString &text, const QFont &font, const QColor &colour,
    TextSource source = PlainSource, int *blockCount = nullptr);

} // namespace ZrAnnotationSupport
