#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

/// A rich-text document for HTML that comes from documents and the
/// clipboard: its resources (images, style sheets) come only from the
/// program's own ":/" resources and from "data:" URLs, never from files or
/// the network.
class ZrSafeTextDocument : public QTextDocument
{
public:
    explicit ZrSafeTextDocument(QObject *parent = nullptr);

    /// The resource policy: a ":/" or "qrc:" resource or a "data:" URL;
    /// for anything else a blank 1 x 1 image (an image) or nothing.
    static QVariant safeResource(int type, const QUrl &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
