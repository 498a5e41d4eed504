/*
 * Decides what a rich-text document gets for the resources its HTML names. loadResource hands each
 * request to the static safeResource, which decodes data: URLs in memory, reads compiled-in
 * resources through QFile and passes other names to refused. Images are decoded here, so bytes
 * that are no image also end as the blank pixel.
 */
#include "ZrSafeTextDocument.h"

#include <QFile>
#include <QImage>

ZrSafeTextDocument::ZrSafeTextDocument(QObject *parent) : QTextDocument(parent)
{ }

namespace {

/// What a refused or undecodable image becomes: Qt's image handler would
/// otherwise read the named file itself when the resource is empty.
QVariant refused(int type)
{
    if (type != QTextDocument::ImageResource)
        return QVariant();
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace

QVariant ZrSafeTextDocument::safeResource(int type, const QUrl &name)
{
    QByteArray bytes;
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        // data:[<type>][;base64],<bytes>
        const QString path = name.path(QUrl::FullyEncoded);
        // Only the first comma separates header and bytes: "data:text/css,a,b" has the payload
        // "a,b".
        const qsizetype comma = path.indexOf(QLatin1Char(','));
        if (comma < 0)
            return refused(type);
        const QByteArray payload = path.mid(comma + 1).toLatin1();
        // Percent escapes are undone before base64, since a "+" may arrive as "%2B".
        if (path.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
            bytes = QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload));
        else
            bytes = QByteArray::fromPercentEncoding(payload);
    } else {
        // QFile finds compiled-in resources under a leading ":", so qrc:/a.png becomes :/a.png.
        QString resource;
        if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
            resource = QLatin1Char(':') + name.path();
        else if (name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/")))
            resource = name.path();
        else
            return refused(type);
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            return refused(type);
        bytes = file.readAll();
    }
    if (type == QTextDocument::ImageResource) {
        QImage image;
        if (!image.loadFromData(bytes))
            return refused(type);
        return image;
    }
    return bytes;
}

QVariant ZrSafeTextDocument::loadResource(int type, const QUrl &name)
{
    return safeResource(type, name);
}
