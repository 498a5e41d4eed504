/*
 * Keeps one gallery file and its items in step: reads two file forms, writes only the newer, and
 * edits the item list in memory before writing the whole file again. Figures, descriptions and
 * thumbnails are parallel lists joined by index. A written edit clears loaded, and the next access
 * through ensureRead reads the file afresh and frees the old figures. A read that misses something
 * clears readWhole, and refusesWrite then stops an add, remove or move of a user gallery before it
 * changes anything.
 */
#include "ZrGallery.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGallery.h"
#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"
#include "ZrReadingContext.h"
#include "ZrSaveFile.h"
#include "ZrStreamChecks.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString currentMagic = QStringLiteral("ZrD5");
const QString legacyMagic = QStringLiteral("ZrD4");
constexpr qint16 currentVersion = 3;
constexpr qint16 legacyMinimumVersion = 2;
// The smallest stored QString (its length) and figure record.
constexpr qint64 minStringBytes = 4;
// Bounds a damaged count before the loop starts: with 10 bytes left, a count of 11 is refused.
constexpr qint64 minRecordBytes = 1;
// The 32-bit number ahead of each legacy item takes four bytes by itself, so 40 bytes left admit
// at most 10 items.
constexpr qint64 minLegacyItemBytes = 4;

void setUpStream(QDataStream &stream)
{
    // The stream version fixes how Qt types are encoded. Readers and writer share this setup, and
    // changing it could make existing galleries unreadable.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Reads a figure record of the generation being read into a new gallery
// figure; null when the registry makes none or the record is damaged.
ZrFigure *readItem(QDataStream &stream, GADFactory &registry)
{
    ZrFigure *item = registry.create(ToolGalleryUse, 0);
    if (!item)
        return nullptr;
    // The format generation set by readFrom decides which reader starts. Once one of them marks
    // damage, the later ones find an unhealthy stream and decline.
    if (item->readV5(stream) || item->readV4(stream) || item->readV3(stream)) {
        // Marks among the children find their lines.
        item->isValid();
        return item;
    }
    // All readers may decline without an error. The mark is what ends the item loops in readFrom,
    // which look at the stream's status.
    if (ZrStreamChecks::isOk(stream))
        ZrStreamChecks::markDamaged(stream);
    // The rejected figure is not deleted here, because the registry that made it owns it.
    return nullptr;
}
} // namespace

ZrGallery::ZrGallery() = default;

ZrGallery::~ZrGallery() = default;

void ZrGallery::readHeader(const QString &galleryPath, bool isFactory)
{
    factory = isFactory;
    path = galleryPath;
    QFile file(path);
    // Path and factory are already set, but headerRead stays false, so galleryTitle tries the file
    // again next time.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    setUpStream(stream);
    QString magic;
    stream >> magic;
    if (stream.status() == QDataStream::Ok && magic == currentMagic) {
        qint16 version = 0;
        QString stored;
        stream >> version >> stored;
        if (stream.status() == QDataStream::Ok)
            title = stored;
    } else {
        // The first attempt moved the device and may have left an error, which QDataStream keeps
        // until it is reset. Both are undone before the bytes are tried as the legacy form.
        stream.resetStatus();
        file.seek(0);
        readLegacyString(stream, magic);
        if (magic == legacyMagic) {
            qint16 version = 0;
            QString stored;
            readLegacyInt16(stream, version);
            readLegacyString(stream, stored);
            if (stream.status() == QDataStream::Ok)
                title = stored;
        }
    }
    // Set even when neither magic matched, so an unrecognised file is not opened again for each
    // title request.
    headerRead = true;
}

void ZrGallery::read()
{
    if (path.isEmpty() || loaded)
        return;
    // The list is emptied before the registry frees the figures, so it holds no dangling pointers.
    figures.clear();
    registry.releaseAll();
    descriptions.clear();
    thumbnails.clear();
    QFile file(path);
    // A file there that cannot be read holds what a write would lose.
    readWhole = !file.exists();
    // Loaded stays false, so the next access tries again. A missing file leaves readWhole true and
    // may be created by a write; one that exists but cannot be opened blocks writing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    readFrom(&file);
}

void ZrGallery::appendItem(ZrFigure *item)
{
    figures.append(item);
    // Any other kind of figure, or a read-back, gets a null image, which keeps the thumbnails at
    // the same indices as the figures.
    auto *gallery = makesThumbnails ? dynamic_cast<ZrFigGallery *>(item) : nullptr;
    thumbnails.append(gallery ? gallery->thumbnail() : QImage());
}

void ZrGallery::readFrom(QIODevice *device)
{
    // Nothing there is nothing to lose; anything else must be read to its
    // end.
    readWhole = device->atEnd();
    QDataStream stream(device);
    setUpStream(stream);
    QString magic;
    stream >> magic;
    if (stream.status() == QDataStream::Ok && magic == currentMagic) {
        // Program-wide state the item readers depend on, so it must be set before the first
        // readItem.
        documentFormatVersion = zrFormatV5;
        currentFormatReading = true;
        qint16 version = 0;
        stream >> version;
        // A lower version under this magic reads no items and leaves readWhole false, so the file
        // is not written over.
        if (stream.status() == QDataStream::Ok && version >= currentVersion) {
            qint32 n = 0;
            stream >> title >> n;
            if (ZrStreamChecks::isOk(stream)
                && ZrStreamChecks::countFits(stream, n, minRecordBytes)) {
                for (qint32 i = 0; i < n && ZrStreamChecks::isOk(stream); ++i)
                    if (ZrFigure *item = readItem(stream, registry))
                        appendItem(item);
            }
            if (ZrStreamChecks::isOk(stream))
                stream >> description;
            quint32 m = 0;
            if (ZrStreamChecks::isOk(stream))
                stream >> m;
            // Qt's QVector<QString> form, read string by string so that a
            // damaged count is refused before anything is reserved.
            if (ZrStreamChecks::isOk(stream)
                && ZrStreamChecks::countFits(stream, qint64(m), minStringBytes)) {
                // Strings gather in a local list, so damage halfway through leaves descriptions
                // empty rather than partly filled.
                QVector<QString> read;
                for (quint32 i = 0; i < m && ZrStreamChecks::isOk(stream); ++i) {
                    QString text;
                    stream >> text;
                    if (ZrStreamChecks::isOk(stream))
                        read.append(text);
                }
                if (ZrStreamChecks::isOk(stream))
                    descriptions = read;
            }
            // A healthy stream alone is not enough: when the registry makes no figure, readItem
            // skips the item without an error. A stored count of 5 with 4 figures kept is not
            // whole.
            readWhole = ZrStreamChecks::isOk(stream) && figures.size() == n;
        }
    } else {
        stream.resetStatus();
        device->seek(0);
        readLegacyString(stream, magic);
        if (magic == legacyMagic) {
            documentFormatVersion = zrFormatV4;
            currentFormatReading = false;
            qint16 version = 0;
            readLegacyInt16(stream, version);
            if (version >= legacyMinimumVersion) {
                qint32 n = 0;
                readLegacyString(stream, title);
                readLegacyInt32(stream, n);
                if (ZrStreamChecks::countFits(stream, n, minLegacyItemBytes)) {
                    for (qint32 i = 0; i < n && ZrStreamChecks::isOk(stream); ++i) {
                        // Each legacy item is preceded by a number that is not used but must be
                        // consumed to reach the record.
                        qint32 ignored = 0;
                        readLegacyInt32(stream, ignored);
                        if (ZrFigure *item = readItem(stream, registry))
                            appendItem(item);
                    }
                    if (ZrStreamChecks::isOk(stream)) {
                        qint16 ignored = 0;
                        readLegacyString(stream, description);
                        readLegacyInt16(stream, ignored);
                    }
                    // A legacy file may end before all descriptions are there, and that is no
                    // damage: 5 items with 2 descriptions still count as read whole, and the other
                    // three read as empty.
                    for (qint32 i = 0; i < n && ZrStreamChecks::isOk(stream) && !stream.atEnd();
                         ++i) {
                        QString text;
                        readLegacyString(stream, text);
                        descriptions.append(text);
                    }
                    readWhole = ZrStreamChecks::isOk(stream) && figures.size() == n;
                }
            }
        }
    }
    // Set after damage too, so ensureRead does not repeat a failing read; readWhole carries the
    // outcome.
    loaded = true;
    headerRead = true;
}

void ZrGallery::writeTo(QDataStream &stream) const
{
    // The order of fields here must match the current-form branch of readFrom.
    stream << currentMagic << currentVersion << title << qint32(figures.size());
    for (ZrFigure *item : figures)
        item->save(stream);
    // The count is that of the figures, not of the descriptions, and value() supplies an empty
    // text where one is missing: 3 figures with 1 description write 3 strings.
    stream << description << quint32(figures.size());
    for (qsizetype i = 0; i < figures.size(); ++i)
        stream << descriptions.value(i);
}

bool ZrGallery::readsBack(const QByteArray &bytes) const
{
    // Read as the gallery would be read, leaving the reading state and
    // the gallery as they were.
    const ZrReadingContext context;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    // The trial items belong to the scratch gallery's own registry, so this gallery's figures are
    // not involved.
    ZrGallery scratch;
    scratch.makesThumbnails = false;
    scratch.readFrom(&buffer);
    return scratch.readWhole && scratch.figures.size() == figures.size();
}

bool ZrGallery::refusesWrite()
{
    if (factory || readWhole)
        return false;
    writeError = QStringLiteral(
        "The gallery file holds an item that cannot be read, so the gallery is not written "
        "again; the file on disk was kept");
    writeRefused = true;
    return true;
}

bool ZrGallery::write()
{
    // Cleared first, so that addFigure sees only this call's refusal when it chooses between
    // undoing and keeping a copy.
    writeError.clear();
    writeRefused = false;
    // Counts as written without touching the disk; writeAndReload then clears loaded, and the next
    // read brings back the file's own content.
    if (factory)
        return true;
    if (refusesWrite())
        return false;
    if (path.isEmpty()) {
        writeError = QStringLiteral("The gallery has no file");
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        writeError = QStringLiteral("The folder cannot be created");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        writeError = file.errorString();
        return false;
    }
    // Streamed in memory first, so that a failed write names the device's
    // cause (a full disk) and leaves the old file whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    setUpStream(stream);
    writeTo(stream);
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        writeError = QStringLiteral("The gallery could not be written");
        return false;
    }
    // Must precede the commit, while the old file can still be kept by cancelling.
    if (!readsBack(bytes)) {
        file.cancelWriting();
        writeError = QStringLiteral(
            "An item holds what a gallery cannot keep, so it could not be read back; the file "
            "on disk was kept");
        writeRefused = true;
        return false;
    }
    return commitSaveFileBytes(file, bytes, &writeError);
}

void ZrGallery::ensureRead()
{
    if (!loaded)
        read();
}

QString ZrGallery::galleryTitle()
{
    if (!headerRead)
        readHeader(path, factory);
    return title;
}

QVector<QImage> ZrGallery::galleryThumbnails()
{
    ensureRead();
    return thumbnails;
}

ZrFigure *ZrGallery::figure(int i)
{
    ensureRead();
    return figures.value(i, nullptr);
}

QString ZrGallery::figureDescription(int i)
{
    ensureRead();
    return descriptions.value(i);
}

void ZrGallery::padDescriptions()
{
    // Callers index or swap descriptions by item number, which needs an entry for every figure.
    while (descriptions.size() < figures.size())
        descriptions.append(QString());
}

void ZrGallery::setFigureDescription(int i, const QString &text)
{
    ensureRead();
    if (i < 0 || i >= figures.size())
        return;
    padDescriptions();
    descriptions[i] = text;
}

bool ZrGallery::writeAndReload()
{
    if (!write())
        return false;
    // Only the flag changes here. The figures stay until the next read frees them, so a pointer
    // got from figure() must not be held across a written edit.
    loaded = false;
    return true;
}

bool ZrGallery::addFigure(ZrFigure *figure)
{
    ensureRead();
    if (!figure)
        return true;
    if (refusesWrite())
        return false;
    // Padding first puts the new description at the new figure's index: with 3 figures and 1
    // description, the list grows to 3 and the new text lands at index 3.
    padDescriptions();
    // Thumbnails are made when the file is read again, just below.
    figures.append(figure);
    thumbnails.append(QImage());
    descriptions.append(QString());
    if (!writeAndReload()) {
        // Refused: the gallery stays as it was.
        if (writeRefused) {
            figures.removeLast();
            thumbnails.removeLast();
            descriptions.removeLast();
            return false;
        }
        // Not written: the item stays in memory as a copy of the gallery's.
        ZrFigure *copy = registry.create(figure->typeCode, 0);
        auto *item = dynamic_cast<ZrFigGallery *>(copy);
        auto *source = dynamic_cast<const ZrFigGallery *>(figure);
        if (item && source)
            item->copyFromItem(source);
        else if (copy)
            copy->copyFrom(figure);
        figures.last() = copy;
        if (!copy) {
            figures.removeLast();
            thumbnails.removeLast();
            descriptions.removeLast();
        }
        return false;
    }
    // Reading at once replaces the caller's pointer in the list with a figure the registry owns.
    read();
    return true;
}

bool ZrGallery::removeFigure(int i)
{
    ensureRead();
    if (i < 0 || i >= figures.size())
        return true;
    if (refusesWrite())
        return false;
    // Only the pointer leaves the list; the registry keeps the figure until a new read. If writing
    // then fails, the item stays removed in memory.
    figures.removeAt(i);
    if (i < descriptions.size())
        descriptions.removeAt(i);
    if (i < thumbnails.size())
        thumbnails.removeAt(i);
    return writeAndReload();
}

bool ZrGallery::moveFigureUp(int i)
{
    // The file is not read here, so a gallery never read has no figures and any index returns with
    // nothing done.
    if (i < 1 || i >= figures.size())
        return true;
    if (refusesWrite())
        return false;
    padDescriptions();
    figures.swapItemsAt(i - 1, i);
    descriptions.swapItemsAt(i - 1, i);
    return writeAndReload();
}

bool ZrGallery::moveFigureDown(int i)
{
    // The size is signed, so an empty list gives -1 and index 0 is turned away too.
    if (i < 0 || i >= figures.size() - 1)
        return true;
    if (refusesWrite())
        return false;
    padDescriptions();
    figures.swapItemsAt(i, i + 1);
    descriptions.swapItemsAt(i, i + 1);
    return writeAndReload();
}
