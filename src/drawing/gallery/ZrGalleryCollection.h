#pragma once

#include <QImage>
#include <QString>
#include <QVector>

class GADFactory;
class ZrConstantSet;
class ZrFigure;
class ZrGallery;

/// The document's galleries: the factory galleries of the program's folder
/// first, then the user's own, each listed by its title and read on first
/// use; a current gallery and item; new user galleries; and the figure the
/// gallery-use tool places.
class ZrGalleryCollection
{
public:
    ZrGalleryCollection();
    virtual ~ZrGalleryCollection();
    ZrGalleryCollection(const ZrGalleryCollection &) = delete;
    ZrGalleryCollection &operator=(const ZrGalleryCollection &) = delete;

    /// Both folders, each given a trailing "/" unless it ends in "/" or "\".
    void setFolders(const QString &factory, const QString &user);
    /// Sets the folders; unless loaded, lists the "*.gal" files of both
    /// (by name, ignoring case) and reads their titles.
    void load(const QString &factory, const QString &user);
    /// Deletes every gallery; currents and counts stay.
    void clear();

    int count() const { return int(galleries.size()); }
    /// A factory gallery's title, "User - " and the title for a user
    /// gallery; empty out of range.
    QString galleryName(int i);
    int currentGalleryIndex() const { return currentGallery; }
    int currentFigureIndex() const { return currentFigure; }
    /// Item 0 current, or none when the gallery holds no items in memory.
    void setCurrentGallery(int i);
    void setCurrent(int g, int f);
    QString currentGalleryTitle() const;
    QString currentGalleryDescription() const;
    QString currentFigureDescription();
    void setCurrentGalleryDescription(const QString &text);
    void setCurrentFigureDescription(const QString &text);
    void setGalleryTitle(int i, const QString &text);
    /// Writes the current user gallery; false when that failed.
    bool saveCurrentGallery();
    QVector<QImage> currentThumbnails();
    bool deleteCurrentFigure();
    bool moveCurrentFigureUp();
    bool moveCurrentFigureDown();
    /// A new user gallery of that title, written at once and appended
    /// (`lastCreated`). Its file is the title without separators and
    /// control characters, in a name no existing file has (" (2)" ...).
    /// An empty title, "." or "..", or a failed write creates nothing:
    /// false, `lastCreated` -1 and `lastError` set.
    bool createGallery(const QString &title);
    /// Adds the figure to gallery i (0 <= i < count), scanning first when
    /// not loaded; false when the gallery could not be written.
    bool addFigureToGallery(ZrFigure *figure, int i);
    /// A new gallery figure of the registry (the page's that places it)
    /// holding item f of gallery g with the constants; empty when there is
    /// no such item.
    ZrFigure *createFigure(int g, int f, ZrConstantSet *constants, GADFactory &registry);
    ZrFigure *createCurrentFigure(ZrConstantSet *constants, GADFactory &registry);

    /// The file name (without folder and suffix) a title gives: the title
    /// without "/", "\" and control characters; empty when nothing usable
    /// is left or the result is "." or "..".
    static QString fileNameForTitle(const QString &title);

    QVector<ZrGallery *> galleries; ///< owned
    int currentFigure = -1;
    int currentGallery = -1;
    bool loaded = false;
    QString factoryFolder;
    QString userFolder;
    int userCount = 0;
    int factoryCount = 0;
    int lastCreated = -1;
    /// Why the last creation or write failed.
    QString lastError;

private:
    ZrGallery *currentGalleryObject() const;
    bool currentFigureInRange() const;
};
