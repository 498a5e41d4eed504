#pragma once

#include "GADFactory.h"

#include <QImage>
#include <QString>
#include <QVector>

class QDataStream;
class QIODevice;
class ZrFigure;

/// One gallery file ("*.gal"): a title, a description and an ordered list
/// of gallery figures (type code 65) with a description and a 100 x 100
/// thumbnail each. The title is read for listing, the items on first use;
/// every edit writes the whole file again. Factory galleries are never
/// written. The gallery owns the items it reads, in a registry of its own
/// that a new read frees; a figure appended to `figures` by another stays
/// its maker's.
class ZrGallery
{
public:
    ZrGallery();
    virtual ~ZrGallery();
    ZrGallery(const ZrGallery &) = delete;
    ZrGallery &operator=(const ZrGallery &) = delete;

    /// Reads items, descriptions and thumbnails from the file, once until
    /// `loaded` is cleared. A file that cannot be opened leaves the
    /// gallery unloaded; any opened file leaves it loaded. A file there
    /// that is not read whole clears `readWhole`.
    virtual void read();
    /// Writes the whole file through a temporary file, so that a failed
    /// write leaves the old file whole. A factory gallery is not written
    /// (true). False, with `writeError` set, when the file cannot be
    /// written; the gallery in memory stays as it is. Refused
    /// (`writeRefused`) when the file was not read whole, or when the
    /// bytes would not read back with every item: no item is dropped.
    virtual bool write();
    /// Sets path and factory, then reads the title from the file's header.
    virtual void readHeader(const QString &galleryPath, bool isFactory);

    /// Items, descriptions and thumbnails from an opened device (the
    /// file's whole content). Sets the program-wide format generation of
    /// the form read. Damaged content ends the read; the items read before
    /// stay, and `readWhole` is cleared.
    void readFrom(QIODevice *device);
    /// The whole gallery in the current form.
    void writeTo(QDataStream &stream) const;

    /// The title, the header read first when it has not been.
    QString galleryTitle();
    /// A copy of the thumbnails, the gallery read first.
    QVector<QImage> galleryThumbnails();
    /// Item i, the gallery read first; the caller checks the range.
    ZrFigure *figure(int i);
    int count() const { return int(figures.size()); }
    /// Description i, the gallery read first; empty when the file holds
    /// none for that item.
    QString figureDescription(int i);
    /// Replaces description i in memory (not written), the gallery read
    /// first; missing descriptions become empty ones.
    void setFigureDescription(int i, const QString &text);
    /// Appends the figure with an empty description and writes the file;
    /// written, the gallery is read again from it. A null figure changes
    /// nothing (true). False when the file could not be written: the
    /// gallery then keeps a copy of its own; when the write was refused it
    /// stays as it was. The figure stays the caller's.
    bool addFigure(ZrFigure *figure);
    /// Removes item i (below the count) and writes the file.
    bool removeFigure(int i);
    /// Swaps items i - 1 and i (1 <= i < count) and writes the file.
    bool moveFigureUp(int i);
    /// Swaps items i and i + 1 (0 <= i < count - 1) and writes the file.
    bool moveFigureDown(int i);

    QVector<ZrFigure *> figures;
    QString title;
    QString path;
    bool factory = false;
    bool loaded = false;
    bool headerRead = false;
    QString description;
    QVector<QString> descriptions;
    QVector<QImage> thumbnails;
    /// Why the last write failed; empty after a successful one.
    QString writeError;
    /// The last write was refused for what it would have lost or could
    /// not keep, not for the device.
    bool writeRefused = false;
    /// The last read took in everything the file holds (true for no file).
    bool readWhole = true;
    /// Owns the items read from the file.
    GADFactory registry;

private:
    void ensureRead();
    /// Whether a gallery's reader takes back every item from the bytes.
    bool readsBack(const QByteArray &bytes) const;
    /// A gallery not read whole is not written (`writeError` says why).
    bool refusesWrite();
    /// Descriptions padded with empty texts up to the item count.
    void padDescriptions();
    /// Writes and, written, clears `loaded`.
    bool writeAndReload();
    void appendItem(ZrFigure *item);

    /// Off for a read-back, which needs no pictures.
    bool makesThumbnails = true;
};
