#include "ZrAnnotationSupport.h"

#include <QByteArray>
#include <QIODevice>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>

namespace {

/// The gradient stop count of a QBrush record at stream version 12 fits in
/// the bytes left; other brushes always fit.
bool brushStopsFit(QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device || stream.version() != QDataStream::Qt_4_8)
        return true;
    constexpr qint64 styleAndColour = 1 + 11;
    constexpr qint64 gradientHeader = 4 * 4; // type, spread, coordinates, interpolation
    constexpr qint64 stopBytes = 8 + 11;
    const qint64 available = device->bytesAvailable();
    const QByteArray head = device->peek(styleAndColour + gradientHeader + 4);
    if (head.isEmpty())
        return false;
    const int style = quint8(head.at(0));
    if (style != Qt::LinearGradientPattern && style != Qt::RadialGradientPattern
        && style != Qt::ConicalGradientPattern)
        return true;
    if (head.size() < styleAndColour + gradientHeader + 4)
        return false;
    const uchar *count
        = reinterpret_cast<const uchar *>(head.constData() + styleAndColour + gradientHeader);
    const quint32 stops = stream.byteOrder() == QDataStream::BigEndian
        ? qFromBigEndian<quint32>(count)
        : qFromLittleEndian<quint32>(count);
    return stops <= quint64(available - head.size()) / stopBytes;
}

} // namespace

namespace ZrAnnotationSupport {

bool readQtBrush(QDataStream &stream, QBrush &brush)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!brushStopsFit(stream)) {
        markCorrupt(stream);
        return false;
    }
    QBrush read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    brush = read;
    return true;
}

void markCorrupt(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

bool countFits(QDataStream &stream, qint64 count)
{
    const QIODevice *device = stream.device();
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
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontItalic(font.italic());
    format.setFontWeight(font.weight());
    if (colour.isValid())
        format.setForeground(colour);
    cursor.mergeCharFormat(format);
    if (blockCount)
        *blockCount = document.blockCount();
    return document.toHtml();
}

} // namespace ZrAnnotationSupport
