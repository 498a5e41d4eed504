/*
 * Checks how a collection of figure galleries is scanned from a factory and a user folder,
 * browsed, edited and given new galleries. The tests write .gal files into a temporary folder
 * through ZrGallery, load them into a ZrGalleryCollection, and compare its fields or the files on
 * disk. Loading takes only the titles; the items of a gallery are read later, so tests that select
 * or edit an item first call currentThumbnails. Settings and shared drawing state are reset around
 * each test, and the test figures are registered again before it.
 */
#include "ZrGalleryCollection.h"

#include "GADFactory.h"
#include "ZrConstantSet.h"
#include "ZrDrawingTestState.h"
#include "ZrFigGallery.h"
#include "ZrGallery.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestGroup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds a group with a single line as its one child, so a figure placed from it can be recognised
// by a child count of 1.
ZrFigure *galleryItem()
{
    return makeTestGroup({makeTestLine(ZrVector(0, 0), ZrVector(1000, 500))},
        QRectF(0, 0, 1000, 1000), ToolGalleryUse);
}

// Writes a gallery of the title with n items at path.
void writeGallery(const QString &path, const QString &title, int n)
{
    // Callers pass paths in folders that do not exist yet, so write() has to create the folder for
    // the check below to hold.
    ZrGallery gallery;
    gallery.path = path;
    gallery.title = title;
    for (int i = 0; i < n; ++i)
        gallery.figures.append(galleryItem());
    // A failing QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(gallery.write());
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check for
// content before they compare.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

/// The document's galleries: the scan of both folders, the current gallery
/// and item, names, new user galleries and the placed figure.
class TestZrGalleryCollection : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too. The registration follows the reset so that the registry is
    // filled when createCurrentFigure looks up figure types.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    // A trailing backslash already counts as a separator and gets no slash after it; only the bare
    // path grows by one character.
    void foldersGetOneTrailingSeparator_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bare") << "/g/f"
                              << "/g/f/";
        QTest::newRow("slash") << "/g/f/"
                               << "/g/f/";
        QTest::newRow("backslash") << "C:\\g\\"
                                   << "C:\\g\\";
    }

    void foldersGetOneTrailingSeparator()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        ZrGalleryCollection collection;
        collection.setFolders(given, given);
        QCOMPARE(collection.factoryFolder, stored);
        QCOMPARE(collection.userFolder, stored);
    }

    void scansFactoryThenUserGalleriesByName()
    {
        QTemporaryDir dir;
        const QString factory = dir.filePath(QStringLiteral("factory"));
        const QString user = dir.filePath(QStringLiteral("user"));
        // File names and titles sort in opposite ways here: A.gal holds "Triangles" and b.gal
        // holds "Bees", so the order checked below can only come from the file names.
        writeGallery(factory + QStringLiteral("/b.gal"), QStringLiteral("Bees"), 1);
        writeGallery(factory + QStringLiteral("/A.gal"), QStringLiteral("Triangles"), 0);
        writeGallery(user + QStringLiteral("/c.gal"), QStringLiteral("Circles"), 2);
        // A file without the .gal suffix in a scanned folder must not be counted.
        QFile other(user + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        ZrGalleryCollection collection;
        collection.load(factory, user);
        QCOMPARE(collection.count(), 3);
        QCOMPARE(collection.factoryCount, 2);
        QCOMPARE(collection.userCount, 1);
        QCOMPARE(collection.currentGalleryIndex(), 0);
        // Right after loading the item index is 0, even though "Triangles" was written without
        // items.
        QCOMPARE(collection.currentFigureIndex(), 0);
        QCOMPARE(collection.galleryName(0), QStringLiteral("Triangles"));
        QCOMPARE(collection.galleryName(1), QStringLiteral("Bees"));
        // User galleries carry a "User - " prefix in their displayed name, factory galleries do
        // not, and an index past the end gives an empty string.
        QCOMPARE(collection.galleryName(2), QStringLiteral("User - Circles"));
        QCOMPARE(collection.galleryName(3), QString());
        QVERIFY(collection.galleries.at(0)->factory);
        QVERIFY(!collection.galleries.at(2)->factory);
        // Only the titles were read.
        QVERIFY(!collection.galleries.at(2)->loaded);

        // Not read yet: no current item. Read with items: item 0.
        collection.setCurrentGallery(2);
        QCOMPARE(collection.currentFigureIndex(), -1);
        // Asking for the thumbnails is what reads the gallery, so selecting the same gallery again
        // afterwards finds its items and picks item 0.
        QCOMPARE(collection.currentThumbnails().size(), 2);
        collection.setCurrentGallery(2);
        QCOMPARE(collection.currentFigureIndex(), 0);
        collection.setCurrent(2, 1);
        QCOMPARE(collection.currentFigureIndex(), 1);
        // Valid items are 0 and 1, so index 2 is ignored and the selection stays at 1.
        collection.setCurrent(2, 2);
        QCOMPARE(collection.currentFigureIndex(), 1);

        ZrConstantSet constants;
        ZrFigure *placed = collection.createCurrentFigure(&constants, gFigureRegistry);
        QCOMPARE(placed->typeCode, int(ToolGalleryUse));
        QCOMPARE(static_cast<ZrFigGallery *>(placed)->children.size(), 1);
        QCOMPARE(placed->constantSet.data(), &constants);

        // Deleting the last item steps back, to -1 once empty.
        QVERIFY(collection.deleteCurrentFigure());
        QCOMPARE(collection.currentFigureIndex(), 0);
        QVERIFY(collection.deleteCurrentFigure());
        QCOMPARE(collection.currentFigureIndex(), -1);
        collection.setCurrentGallery(2);
        QCOMPARE(collection.currentThumbnails().size(), 0);

        // Loaded: a second load only refreshes the folders.
        collection.load(dir.filePath(QStringLiteral("x")), user);
        QCOMPARE(collection.count(), 3);
        // The new factory folder need not exist; it is stored with its separator while the three
        // galleries already found stay.
        QCOMPARE(collection.factoryFolder, dir.filePath(QStringLiteral("x/")));
    }

    void anEmptyCollectionPlacesAnEmptyGalleryFigure()
    {
        QTemporaryDir dir;
        ZrGalleryCollection collection;
        collection.load(
            dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("none")));
        // Missing folders are no error: the collection counts as loaded with no galleries, and
        // both indexes are -1.
        QVERIFY(collection.loaded);
        QCOMPARE(collection.count(), 0);
        QCOMPARE(collection.currentGalleryIndex(), -1);
        QCOMPARE(collection.currentFigureIndex(), -1);
        QCOMPARE(collection.currentGalleryTitle(), QString());
        QCOMPARE(collection.currentFigureDescription(), QString());
        // Without a current item the result is still a gallery figure, only without children, and
        // a null constant set is accepted.
        ZrFigure *placed = collection.createCurrentFigure(nullptr, gFigureRegistry);
        QVERIFY(placed);
        QCOMPARE(placed->typeCode, int(ToolGalleryUse));
        QVERIFY(static_cast<ZrFigGallery *>(placed)->children.isEmpty());
    }

    // Separators and control characters are dropped first, then a rest that is blank, "." or ".."
    // becomes empty. So "../x" keeps its dots as "..x", while ".." has no usable name.
    void titlesAsFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Triangles"
                               << "Triangles";
        QTest::newRow("parent folder") << "../x"
                                       << "..x";
        QTest::newRow("separators") << "a/b\\c"
                                    << "abc";
        QTest::newRow("control characters") << "a\tb\nc"
                                            << "abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "  "
                               << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("separators only") << "//"
                                         << "";
    }

    void titlesAsFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(ZrGalleryCollection::fileNameForTitle(title), name);
    }

    void newGalleriesNeverOverwriteAFile()
    {
        QTemporaryDir dir;
        // Neither "deep" nor "user" exists yet, so creating the first gallery depends on both
        // levels being made.
        const QString user = dir.filePath(QStringLiteral("deep/user"));
        ZrGalleryCollection collection;
        collection.load(dir.filePath(QStringLiteral("factory")), user);
        QVERIFY(collection.createGallery(QStringLiteral("Triangles")));
        QCOMPARE(collection.lastCreated, 0);
        QVERIFY(collection.addFigureToGallery(galleryItem(), 0));
        const QString first = user + QStringLiteral("/Triangles.gal");
        // The bytes are kept before the title is used again; comparing them later shows that the
        // first file was left alone.
        const QByteArray kept = fileBytes(first);
        QVERIFY(!kept.isEmpty());

        QVERIFY(collection.createGallery(QStringLiteral("Triangles")));
        // Without its slash this title also yields "Triangles". That name and "Triangles (2)" are
        // taken, so the file becomes "Triangles (3).gal", while the displayed title keeps the
        // slash.
        QVERIFY(collection.createGallery(QStringLiteral("Tri/angles")));
        QCOMPARE(collection.lastCreated, 2);
        QCOMPARE(collection.galleries.at(1)->path, user + QStringLiteral("/Triangles (2).gal"));
        QCOMPARE(collection.galleries.at(2)->path, user + QStringLiteral("/Triangles (3).gal"));
        QCOMPARE(collection.galleryName(2), QStringLiteral("User - Tri/angles"));
        QCOMPARE(collection.userCount, 3);
        QCOMPARE(fileBytes(first), kept);
        // Not made current.
        QCOMPARE(collection.currentGalleryIndex(), -1);

        // A title without a usable file name fails before anything is added: lastCreated falls
        // back to -1, the count stays 3 and lastError is filled.
        QVERIFY(!collection.createGallery(QStringLiteral("..")));
        QCOMPARE(collection.lastCreated, -1);
        QCOMPARE(collection.count(), 3);
        QVERIFY(!collection.lastError.isEmpty());
        // Index -1 is accepted and reports success, yet the folder still holds just the three
        // files made above.
        QVERIFY(collection.addFigureToGallery(galleryItem(), collection.lastCreated));
        QCOMPARE(QDir(user).entryList(QDir::Files).size(), 3);
    }

    void currentEditsFollowTheCurrentItem()
    {
        QTemporaryDir dir;
        const QString user = dir.filePath(QStringLiteral("user"));
        writeGallery(user + QStringLiteral("/g.gal"), QStringLiteral("G"), 3);
        ZrGalleryCollection collection;
        collection.load(dir.filePath(QStringLiteral("factory")), user);
        // Reads the gallery first; before that there would be no item for setCurrent to select.
        // With no factory gallery the user gallery has index 0.
        collection.currentThumbnails();
        collection.setCurrent(0, 0);
        collection.setCurrentFigureDescription(QStringLiteral("zero"));
        collection.setCurrentGalleryDescription(QStringLiteral("about"));
        // The selection moves with the item from 0 to 1, so the description read next is still
        // "zero".
        QVERIFY(collection.moveCurrentFigureDown());
        QCOMPARE(collection.currentFigureIndex(), 1);
        QCOMPARE(collection.currentFigureDescription(), QStringLiteral("zero"));
        QCOMPARE(collection.currentGalleryDescription(), QStringLiteral("about"));
        QVERIFY(collection.moveCurrentFigureUp());
        QCOMPARE(collection.currentFigureIndex(), 0);
        // Moving the first item up still returns true and leaves it in place.
        QVERIFY(collection.moveCurrentFigureUp());
        QCOMPARE(collection.currentFigureIndex(), 0);
        collection.setGalleryTitle(0, QStringLiteral("Renamed"));
        QVERIFY(collection.saveCurrentGallery());
        // A second gallery object reads the file, so the values compared come from disk and not
        // from the collection's memory.
        ZrGallery again;
        again.readHeader(user + QStringLiteral("/g.gal"), false);
        QCOMPARE(again.title, QStringLiteral("Renamed"));
        QCOMPARE(again.figureDescription(0), QStringLiteral("zero"));
    }
};

ZR_TEST_MAIN(TestZrGalleryCollection)
#include "tst_zrgallerycollection.moc"
