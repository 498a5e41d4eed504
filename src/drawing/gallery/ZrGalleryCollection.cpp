/*
 * Lists the galleries of two folders and keeps one current gallery and item as a pair of indices.
 * Loading reads only the headers; a gallery's items come in when something first asks that gallery
 * for them. Edits check the indices, go to the ZrGallery concerned, and on failure copy its
 * writeError to lastError. Figures for a page are fresh copies made in the caller's registry, so
 * they do not depend on the gallery's own items.
 */
#include "ZrGalleryCollection.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGallery.h"
#include "ZrGallery.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString gallerySuffix = QStringLiteral(".gal");
const QString userPrefix = QStringLiteral("User - ");

QString withSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QStringList galleryFiles(const QString &folder)
{
    // Gives bare names, so load puts the folder in front. The sort order decides the gallery
    // indices.
    return QDir(folder).entryList(
        {QStringLiteral("*.gal")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}
} // namespace

ZrGalleryCollection::ZrGalleryCollection() = default;

ZrGalleryCollection::~ZrGalleryCollection()
{
    clear();
}

void ZrGalleryCollection::setFolders(const QString &factory, const QString &user)
{
    factoryFolder = withSeparator(factory);
    userFolder = withSeparator(user);
}

void ZrGalleryCollection::load(const QString &factory, const QString &user)
{
    // Done even when already loaded: createGallery then uses the new user folder, while the list
    // keeps the galleries found before.
    setFolders(factory, user);
    if (loaded)
        return;
    clear();
    const QStringList factoryNames = galleryFiles(factoryFolder);
    const QStringList userNames = galleryFiles(userFolder);
    factoryCount = int(factoryNames.size());
    userCount = int(userNames.size());
    // Factory galleries go in first, so with 2 factory and 3 user files the user galleries have
    // indices 2 to 4.
    for (const QString &name : factoryNames) {
        auto *gallery = new ZrGallery;
        gallery->readHeader(factoryFolder + name, true);
        galleries.append(gallery);
    }
    for (const QString &name : userNames) {
        auto *gallery = new ZrGallery;
        gallery->readHeader(userFolder + name, false);
        galleries.append(gallery);
    }
    loaded = true;
    // Item 0 is chosen before any items are read; currentFigureInRange stays false until the
    // gallery has been read and holds one.
    if (!galleries.isEmpty()) {
        currentGallery = 0;
        currentFigure = 0;
    }
}

void ZrGalleryCollection::clear()
{
    // The loaded flag is not reset, so load does not scan again by itself. The kept indices are
    // checked against the count when used.
    qDeleteAll(galleries);
    galleries.clear();
}

QString ZrGalleryCollection::galleryName(int i)
{
    if (i < 0 || i >= count())
        return QString();
    ZrGallery *gallery = galleries.at(i);
    return gallery->factory ? gallery->galleryTitle() : userPrefix + gallery->galleryTitle();
}

void ZrGalleryCollection::setCurrentGallery(int i)
{
    if (i < 0 || i >= count())
        return;
    currentGallery = i;
    currentFigure = galleries.at(i)->figures.isEmpty() ? -1 : 0;
}

void ZrGalleryCollection::setCurrent(int g, int f)
{
    // The item count is the one in memory, so a gallery not yet read accepts no item and the
    // current pair stays.
    if (g < 0 || g >= count() || f < 0 || f >= galleries.at(g)->count())
        return;
    currentGallery = g;
    currentFigure = f;
}

ZrGallery *ZrGalleryCollection::currentGalleryObject() const
{
    return currentGallery >= 0 && currentGallery < count() ? galleries.at(currentGallery) : nullptr;
}

bool ZrGalleryCollection::currentFigureInRange() const
{
    ZrGallery *gallery = currentGalleryObject();
    // count() does not read the file. A call such as currentThumbnails has to come first for a
    // gallery that was only listed.
    return gallery && currentFigure >= 0 && currentFigure < gallery->count();
}

QString ZrGalleryCollection::currentGalleryTitle() const
{
    ZrGallery *gallery = currentGalleryObject();
    return gallery ? gallery->title : QString();
}

QString ZrGalleryCollection::currentGalleryDescription() const
{
    ZrGallery *gallery = currentGalleryObject();
    return gallery ? gallery->description : QString();
}

QString ZrGalleryCollection::currentFigureDescription()
{
    if (!currentFigureInRange())
        return QString();
    return currentGalleryObject()->figureDescription(currentFigure);
}

void ZrGalleryCollection::setCurrentGalleryDescription(const QString &text)
{
    // Changes memory only; saveCurrentGallery puts it in the file.
    if (ZrGallery *gallery = currentGalleryObject())
        gallery->description = text;
}

void ZrGalleryCollection::setCurrentFigureDescription(const QString &text)
{
    if (currentFigureInRange())
        currentGalleryObject()->setFigureDescription(currentFigure, text);
}

void ZrGalleryCollection::setGalleryTitle(int i, const QString &text)
{
    if (i >= 0 && i < count())
        galleries.at(i)->title = text;
}

bool ZrGalleryCollection::saveCurrentGallery()
{
    ZrGallery *gallery = currentGalleryObject();
    // Having nothing to write counts as success, so false always comes with a reason in lastError.
    if (!gallery || gallery->factory)
        return true;
    if (gallery->write())
        return true;
    lastError = gallery->writeError;
    return false;
}

QVector<QImage> ZrGalleryCollection::currentThumbnails()
{
    ZrGallery *gallery = currentGalleryObject();
    return gallery ? gallery->galleryThumbnails() : QVector<QImage>();
}

bool ZrGalleryCollection::deleteCurrentFigure()
{
    if (!currentFigureInRange())
        return true;
    ZrGallery *gallery = currentGalleryObject();
    const bool written = gallery->removeFigure(currentFigure);
    // Deleting the last item moves the choice back: of 3 items with 2 current, 1 becomes current.
    // Deleting a sole item gives -1, meaning none.
    if (currentFigure >= gallery->count())
        --currentFigure;
    if (!written)
        lastError = gallery->writeError;
    return written;
}

bool ZrGalleryCollection::moveCurrentFigureUp()
{
    ZrGallery *gallery = currentGalleryObject();
    // The first item cannot go higher; index 0 returns true without writing the file.
    if (!gallery || currentFigure <= 0 || currentFigure >= gallery->count())
        return true;
    const bool written = gallery->moveFigureUp(currentFigure);
    --currentFigure;
    if (!written)
        lastError = gallery->writeError;
    return written;
}

bool ZrGalleryCollection::moveCurrentFigureDown()
{
    ZrGallery *gallery = currentGalleryObject();
    // The last item cannot go lower: of 3 items, index 2 equals 3 - 1 and returns here.
    if (!gallery || currentFigure < 0 || currentFigure >= gallery->count() - 1)
        return true;
    const bool written = gallery->moveFigureDown(currentFigure);
    ++currentFigure;
    if (!written)
        lastError = gallery->writeError;
    return written;
}

QString ZrGalleryCollection::fileNameForTitle(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        // A separator would turn part of the title into a folder: "A/B" gives "AB".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            continue;
        name.append(c);
    }
    // Tested after the removal, so "/.." is refused as well. Trimming serves the test only; the
    // name returned keeps its outer spaces.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool ZrGalleryCollection::createGallery(const QString &title)
{
    lastCreated = -1;
    lastError.clear();
    const QString name = fileNameForTitle(title);
    if (name.isEmpty()) {
        lastError = QStringLiteral("The title cannot name a gallery file");
        return false;
    }
    QString path = userFolder + name + gallerySuffix;
    // If "Plans.gal" exists, "Plans (2).gal" is tried, then "Plans (3).gal". The number goes into
    // the literal before joining, so a "%1" in the title is left alone. The title itself stays
    // unnumbered.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = userFolder + name + QStringLiteral(" (%1)").arg(n) + gallerySuffix;
    auto *gallery = new ZrGallery;
    gallery->path = path;
    gallery->title = title;
    gallery->factory = false;
    // The gallery joins the list only once its file is written, so a failure has just this object
    // to delete.
    if (!gallery->write()) {
        lastError = gallery->writeError;
        delete gallery;
        return false;
    }
    galleries.append(gallery);
    ++userCount;
    lastCreated = count() - 1;
    return true;
}

bool ZrGalleryCollection::addFigureToGallery(ZrFigure *figure, int i)
{
    // Uses the folders stored earlier, so setFolders must have been called before the first add.
    if (!loaded)
        load(factoryFolder, userFolder);
    if (i < 0 || i >= count())
        return true;
    ZrGallery *gallery = galleries.at(i);
    if (gallery->addFigure(figure))
        return true;
    lastError = gallery->writeError;
    return false;
}

ZrFigure *ZrGalleryCollection::createFigure(
    int g, int f, ZrConstantSet *constants, GADFactory &registry)
{
    ZrFigure *item = nullptr;
    // The range is checked against the items in memory; a gallery not yet read gives no item, and
    // the new figure stays empty.
    if (g >= 0 && g < count() && f >= 0 && f < galleries.at(g)->count())
        item = galleries.at(g)->figure(f);
    ZrFigure *figure = registry.create(ToolGalleryUse, 0);
    if (!figure)
        return nullptr;
    auto *gallery = dynamic_cast<ZrFigGallery *>(figure);
    auto *source = dynamic_cast<ZrFigGallery *>(item);
    if (gallery && source)
        gallery->copyFromItem(source);
    // Set after the copy, so the caller's constants are the ones that hold whatever the copy
    // brought along.
    figure->setConstantSet(constants);
    return figure;
}

ZrFigure *ZrGalleryCollection::createCurrentFigure(ZrConstantSet *constants, GADFactory &registry)
{
    // With nothing current the indices are -1, which createFigure answers with an empty figure.
    return createFigure(currentGallery, currentFigure, constants, registry);
}
