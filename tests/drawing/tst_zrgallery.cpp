/*
 * Runs galleries against real files in temporary folders and against damaged bytes in memory.
 * Reading has two steps: the header gives the title, and the items come in on the first use that
 * needs them. An edit inside the valid range writes the whole file and clears the loaded flag, so
 * the next use reads the items back from disk. A gallery that could not be read whole refuses to
 * write, which protects the items it did not see. The tests compare file bytes before and after to
 * tell a refused write from one that happened.
 */
#include "ZrGallery.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFigGallery.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestGroup.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
ZrFigure *galleryItem(double size = 1000)
{
    // One line inside a square box with sides of the given size. For 500 the line runs from (0, 0)
    // to (500, 250), and the box lets later checks recognise an item by its size.
    return makeTestGroup({makeTestLine(ZrVector(0, 0), ZrVector(size, size / 2))},
        QRectF(0, 0, size, size), ToolGalleryUse);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so tests that must
    // tell them apart use QFile::exists().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // In a helper QVERIFY returns only from the helper: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QDataStream &currentStream(QDataStream &stream)
{
    // The stream version fixes how Qt types are laid out, so it has to be set before the first
    // value goes in. Returning the stream lets callers do both in one expression.
    stream.setVersion(QDataStream::Qt_4_8);
    return stream;
}

// A current-form gallery of the items with the given descriptions.
QByteArray galleryBytes(const QVector<ZrFigure *> &items, const QStringList &texts)
{
    // The number of texts is written separately from the number of items, so a caller can build a
    // file with fewer descriptions than items.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    currentStream(stream) << QStringLiteral("ZrD5") << qint16(3) << QStringLiteral("Shapes")
                          << qint32(items.size());
    for (ZrFigure *item : items)
        item->save(stream);
    stream << QStringLiteral("All shapes") << quint32(texts.size());
    for (const QString &text : texts)
        stream << text;
    return bytes;
}

// A legacy string: a one-byte length and Latin-1 characters.
QByteArray legacyString(const QByteArray &text)
{
    // The length has to fit in one byte, so this works for texts of up to 255 bytes.
    return char(text.size()) + text;
}

// A gallery item around groups nested `levels` deep.
ZrFigure *nestedItem(int levels)
{
    ZrFigure *inner = makeTestLine(ZrVector(0, 0), ZrVector(1000, 500));
    for (int i = 0; i < levels; ++i)
        inner = makeTestGroup({inner}, QRectF(0, 0, 1000, 1000));
    // The outer group counts as a level too: nestedItem(n) is n + 1 deep, so passing
    // deepestNesting goes one past the limit and deepestNesting - 1 just meets it.
    return makeTestGroup({inner}, QRectF(0, 0, 1000, 1000), ToolGalleryUse);
}

using Edit = std::function<void(ZrGallery &)>;
} // namespace
// Lets QTest keep an Edit in a data column. It stands outside the unnamed namespace because it
// specialises a Qt template.
Q_DECLARE_METATYPE(Edit)

/// Gallery files: the bytes written, lazy reading, edits that write, the
/// older form, and damaged or unwritable files.
class TestZrGallery : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void anEmptyGalleryIsWrittenExactly()
    {
        QTemporaryDir dir;
        ZrGallery gallery;
        // Neither folder exists yet, so write() has to create the path as well as the file.
        gallery.path = dir.filePath(QStringLiteral("a/b/empty.gal"));
        gallery.title = QStringLiteral("Empty");
        gallery.description = QStringLiteral("Nothing yet");
        QVERIFY(gallery.write());
        QByteArray expected;
        QDataStream stream(&expected, QIODevice::WriteOnly);
        currentStream(stream) << QStringLiteral("ZrD5") << qint16(3) << QStringLiteral("Empty")
                              << qint32(0) << QStringLiteral("Nothing yet") << quint32(0);
        QCOMPARE(fileBytes(gallery.path), expected);
    }

    void addedItemsAreWrittenAndReadOncePerLoad()
    {
        QTemporaryDir dir;
        ZrGallery gallery;
        gallery.path = dir.filePath(QStringLiteral("shapes.gal"));
        gallery.title = QStringLiteral("Shapes");
        ZrFigure *item = galleryItem();
        QVERIFY(gallery.addFigure(item));
        QVERIFY(gallery.addFigure(galleryItem(500)));
        QCOMPARE(gallery.count(), 2);
        QVERIFY(gallery.figure(0) != item); // read again from the file
        QCOMPARE(gallery.figureDescription(1), QString());
        QCOMPARE(gallery.galleryThumbnails().size(), 2);
        QCOMPARE(gallery.galleryThumbnails().at(0).size(), QSize(100, 100));

        ZrGallery listed;
        // Reads only the header: the title is known now, while the items wait for figure(1) below.
        listed.readHeader(gallery.path, false);
        QVERIFY(listed.headerRead);
        QVERIFY(!listed.loaded);
        QCOMPARE(listed.title, QStringLiteral("Shapes"));
        // This call brings the items in, so it has to come before count(), which does not load
        // anything by itself.
        QVERIFY(listed.figure(1));
        QCOMPARE(listed.count(), 2);
        QCOMPARE(listed.figure(1)->typeCode, int(ToolGalleryUse));
        QCOMPARE(static_cast<ZrFigGallery *>(listed.figure(1))->children.size(), 1);
        // The file holds the items where they were chosen, the first one
        // also after the second add wrote it again (with its thumbnail made).
        QCOMPARE(listed.figure(0)->points.mappedPoint(2), ZrVector(1000, 1000));
        QCOMPARE(listed.figure(1)->points.mappedPoint(2), ZrVector(500, 500));
        // Loaded: a second use does not read the file again.
        QVERIFY(QFile::remove(gallery.path));
        QCOMPARE(listed.galleryThumbnails().size(), 2);
        QCOMPARE(listed.count(), 2);
    }

    void editsWithinRangeWrite_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QStringList>("order");
        // The order expected when an edit is refused. Index 0 cannot go up, 2 cannot go down, and
        // 3 and -1 lie outside the three items.
        const QStringList same = {"first", "second", "third"};
        QTest::newRow("first up") << Edit([](ZrGallery &g) { g.moveFigureUp(0); }) << false << same;
        QTest::newRow("last down")
            << Edit([](ZrGallery &g) { g.moveFigureDown(2); }) << false << same;
        QTest::newRow("up past the end")
            << Edit([](ZrGallery &g) { g.moveFigureUp(3); }) << false << same;
        QTest::newRow("down below 0")
            << Edit([](ZrGallery &g) { g.moveFigureDown(-1); }) << false << same;
        QTest::newRow("remove past the end")
            << Edit([](ZrGallery &g) { g.removeFigure(3); }) << false << same;
        QTest::newRow("remove below 0")
            << Edit([](ZrGallery &g) { g.removeFigure(-1); }) << false << same;
        QTest::newRow("second up") << Edit([](ZrGallery &g) { g.moveFigureUp(1); }) << true
                                   << QStringList {"second", "first", "third"};
        QTest::newRow("second down") << Edit([](ZrGallery &g) { g.moveFigureDown(1); }) << true
                                     << QStringList {"first", "third", "second"};
        QTest::newRow("remove first") << Edit([](ZrGallery &g) { g.removeFigure(0); }) << true
                                      << QStringList {"second", "third"};
    }

    void editsWithinRangeWrite()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, writes);
        QFETCH(QStringList, order);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.gal"));
        writeBytes(path,
            galleryBytes(
                {galleryItem(), galleryItem(), galleryItem()}, {"first", "second", "third"}));
        ZrGallery gallery;
        gallery.readHeader(path, false);
        // The items must be in memory before the file is removed, as the edit has nothing left to
        // load them from.
        gallery.read();
        // With the file gone, its existence after the edit shows whether the edit wrote.
        QVERIFY(QFile::remove(path));
        edit(gallery);
        QCOMPARE(QFile::exists(path), writes);
        // A write clears loaded, so the descriptions gathered below come from the new file; after
        // a refused edit they come from memory.
        QCOMPARE(gallery.loaded, !writes);
        QStringList texts;
        for (int i = 0; i < gallery.count(); ++i)
            texts << gallery.figureDescription(i);
        QCOMPARE(texts, order);
    }

    void fewerDescriptionsThanItemsReadAsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.gal"));
        writeBytes(path, galleryBytes({galleryItem(), galleryItem()}, {"only"}));
        ZrGallery gallery;
        gallery.path = path;
        QCOMPARE(gallery.figureDescription(1), QString());
        QCOMPARE(gallery.figureDescription(0), QStringLiteral("only"));
        // Item 1 has no stored text, so setting one has to extend the list to reach its index.
        gallery.setFigureDescription(1, QStringLiteral("added"));
        QCOMPARE(gallery.figureDescription(1), QStringLiteral("added"));
        // The description must travel with its item, otherwise the texts would end up on the wrong
        // figures.
        QVERIFY(gallery.moveFigureUp(1));
        QCOMPARE(gallery.figureDescription(0), QStringLiteral("added"));
        QCOMPARE(gallery.figureDescription(1), QStringLiteral("only"));
        QVERIFY(gallery.removeFigure(1));
        QCOMPARE(gallery.count(), 1);
    }

    void aFailedWriteKeepsTheItemsAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        writeBytes(blocker, "not a folder");
        ZrGallery gallery;
        // Uses an ordinary file as if it were a folder, so the gallery file cannot be created
        // there.
        gallery.path = blocker + QStringLiteral("/g.gal");
        ZrFigure *item = galleryItem();
        QVERIFY(!gallery.addFigure(item));
        QVERIFY(!gallery.writeError.isEmpty());
        // A write that fails on disk keeps the new item in memory, unlike a refused one, which
        // leaves the count as it was.
        QCOMPARE(gallery.count(), 1);
        // A copy of the gallery's own: the item stays the caller's.
        QVERIFY(gallery.figures.at(0) != item);
        QVERIFY(gallery.registry.holds(gallery.figures.at(0)));
        auto *kept = dynamic_cast<ZrFigGallery *>(gallery.figures.at(0));
        QVERIFY(kept);
        QCOMPARE(kept->children.size(), static_cast<ZrFigGallery *>(item)->children.size());
        // The copy has the same children count and the same unmapped point, so the item is copied
        // in full and not just its outer group.
        QCOMPARE(kept->points.point(2), item->points.point(2));
        QCOMPARE(fileBytes(blocker), QByteArray("not a folder"));

        // A factory gallery is edited in memory only, and never written.
        ZrGallery factory;
        factory.path = dir.filePath(QStringLiteral("factory.gal"));
        factory.factory = true;
        // Reports success although nothing is written, so callers need no special case for factory
        // galleries.
        QVERIFY(factory.write());
        QVERIFY(!QFile::exists(factory.path));
    }

    /// A file there that was not read whole is never written again: an
    /// add, a removal or a move is refused with a cause, and the file and
    /// the gallery in memory stay as they were.
    void aGalleryNotReadWholeIsNotWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        const QByteArray whole = galleryBytes({galleryItem(), galleryItem()}, {"a", "b"});
        // The part after the items takes 40 bytes: 24 for "All shapes", 4 for the number of texts
        // and 6 for each one-letter text. Cutting 50 therefore removes the last 10 bytes of the
        // second item and leaves one whole.
        QTest::newRow("cut in its second item") << whole.left(whole.size() - 50) << 1;
        // Reading stops at the item that is too deep, so the sound third item is not reached
        // either and only one is counted.
        QTest::newRow("an item past the nesting limit") << galleryBytes(
            {galleryItem(), nestedItem(ZrFigGroup::deepestNesting), galleryItem()}, {"a", "b", "c"})
                                                        << 1;
        // A well-formed string, eight bytes for four letters, but not the expected mark, so the
        // refusal rests on the content and not on a read error.
        QTest::newRow("another program's file")
            << QByteArray("\x00\x00\x00\x08\x00Z\x00X\x00Y\x00Z", 12) << 0;
        QByteArray older;
        QDataStream stream(&older, QIODevice::WriteOnly);
        // Form number 2, where galleryBytes() writes 3; the rest is a valid empty start.
        currentStream(stream) << QStringLiteral("ZrD5") << qint16(2) << QStringLiteral("T")
                              << qint32(0);
        QTest::newRow("a form older than the reader") << older << 0;
    }
    void aGalleryNotReadWholeIsNotWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.gal"));
        writeBytes(path, bytes);
        ZrGallery gallery;
        gallery.readHeader(path, false);
        QCOMPARE(gallery.count(), 0);
        // figure(0) stands first so that it always runs: it triggers the load that count() and
        // readWhole below depend on, even in rows where no item is expected.
        QVERIFY(gallery.figure(0) || items == 0);
        QCOMPARE(gallery.count(), items);
        QVERIFY(!gallery.readWhole);
        ZrFigure *added = galleryItem();
        QVERIFY(!gallery.addFigure(added));
        QVERIFY(gallery.writeRefused);
        QVERIFY(gallery.writeError.contains(QStringLiteral("the file on disk was kept")));
        QCOMPARE(gallery.count(), items);
        QVERIFY(!gallery.figures.contains(added));
        QVERIFY(!gallery.write());
        // Without items a removal would be out of range, and its failure would say nothing about
        // the protection of the file.
        if (items > 0)
            QVERIFY(!gallery.removeFigure(0));
        QCOMPARE(gallery.count(), items);
        QCOMPARE(fileBytes(path), bytes);
    }

    /// What the gallery reader would not take back is not written: the
    /// file keeps every item it had, and the next add still goes in.
    void anItemThatWouldNotReadBackIsRefused()
    {
        QTemporaryDir dir;
        ZrGallery gallery;
        gallery.path = dir.filePath(QStringLiteral("g.gal"));
        gallery.title = QStringLiteral("Deep");
        QVERIFY(gallery.addFigure(galleryItem()));
        // The bytes with one item, kept to show that the refused add left the file exactly alike.
        const QByteArray one = fileBytes(gallery.path);
        QVERIFY(!gallery.addFigure(nestedItem(ZrFigGroup::deepestNesting)));
        QVERIFY(gallery.writeRefused);
        QVERIFY(gallery.writeError.contains(QStringLiteral("the file on disk was kept")));
        // The refused item is taken out of memory again, so gallery and file still agree and the
        // next add can write.
        QCOMPARE(gallery.count(), 1);
        QCOMPARE(fileBytes(gallery.path), one);
        // As deep as a gallery item holds.
        QVERIFY(gallery.addFigure(nestedItem(ZrFigGroup::deepestNesting - 1)));
        QCOMPARE(gallery.count(), 2);
        ZrGallery read;
        read.readHeader(gallery.path, false);
        QVERIFY(read.figure(1));
        QCOMPARE(read.count(), 2);
        QVERIFY(read.readWhole);
        QCOMPARE(ZrFigGroup::nestingOf(read.figure(1)), ZrFigGroup::deepestNesting);
    }

    void olderGalleriesAndOtherMagics()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.gal"));
        // Strings here have a one-byte length, and the number 2 after the mark is stored low byte
        // first. The four zero bytes stand for no items.
        QByteArray bytes = legacyString("ZrD4") + QByteArray("\x02\x00", 2) + legacyString("Old")
            + QByteArray(4, '\0') + legacyString("Older shapes") + QByteArray(2, '\0');
        writeBytes(path, bytes);
        // Both globals are set to the current form first, so the checks after read() show that
        // reading the older file switched them over.
        documentFormatVersion = zrFormatV5;
        currentFormatReading = true;
        ZrGallery old;
        old.readHeader(path, true);
        QCOMPARE(old.title, QStringLiteral("Old"));
        old.read();
        QVERIFY(old.loaded);
        QCOMPARE(old.count(), 0);
        QCOMPARE(old.description, QStringLiteral("Older shapes"));
        QCOMPARE(documentFormatVersion, int(zrFormatV4));
        QVERIFY(!currentFormatReading);

        writeBytes(path, QByteArray("\x00\x00\x00\x08\x00Z\x00X\x00Y\x00Z", 12));
        ZrGallery other;
        other.title = QStringLiteral("kept");
        other.readHeader(path, false);
        other.read();
        // Counts as loaded although nothing was taken from it, so a foreign file is not tried
        // again at each use. The title set beforehand also stays.
        QVERIFY(other.loaded);
        QCOMPARE(other.count(), 0);
        QCOMPARE(other.title, QStringLiteral("kept"));
    }

    void damagedFilesEndWithoutACrash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        const QByteArray whole = galleryBytes({galleryItem(), galleryItem()}, {"a", "b"});
        // The cuts fall inside the 12-byte mark, inside the title, further in, halfway, and inside
        // the length of the last text. How many items survive depends on the cut, so -1 leaves the
        // exact count unchecked.
        for (int cut : {6, 20, 60, int(whole.size()) / 2, int(whole.size()) - 3})
            QTest::addRow("cut at %d", cut) << whole.left(cut) << -1;
        QByteArray hugeCount;
        QDataStream stream(&hugeCount, QIODevice::WriteOnly);
        // Announces 2147483647 items with nothing behind the count, so the reader must not reserve
        // memory or loop on that number alone.
        currentStream(stream) << QStringLiteral("ZrD5") << qint16(3) << QStringLiteral("T")
                              << qint32(0x7fffffff);
        QTest::newRow("item count past the bytes") << hugeCount << 0;
        QByteArray negative;
        QDataStream negativeStream(&negative, QIODevice::WriteOnly);
        currentStream(negativeStream)
            << QStringLiteral("ZrD5") << qint16(3) << QStringLiteral("T") << qint32(-5);
        QTest::newRow("negative item count") << negative << 0;
        QByteArray texts = galleryBytes({}, {});
        // With no texts the last four bytes are their count; they are replaced by 0x7fffffff to
        // announce texts that are not there.
        texts.chop(4);
        texts += QByteArray("\x7f\xff\xff\xff", 4);
        QTest::newRow("description count past the bytes") << texts << 0;
    }

    void damagedFilesEndWithoutACrash()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        // The buffer works on this very array without copying it, so the array has to stay
        // unchanged while the gallery reads.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ZrGallery gallery;
        gallery.readFrom(&buffer);
        QVERIFY(gallery.loaded);
        if (items >= 0)
            QCOMPARE(gallery.count(), items);
        QVERIFY(gallery.count() <= 2);
        // Thumbnails and figures are matched by index, so both lists must have the same length
        // even when reading ends early.
        QCOMPARE(gallery.thumbnails.size(), gallery.figures.size());
        QVERIFY(gallery.descriptions.size() <= 2);
    }
};

ZR_TEST_MAIN(TestZrGallery)
#include "tst_zrgallery.moc"
