/*
 * Checks the binary form of drawing documents: documents are written to byte arrays, or such
 * arrays are assembled or damaged by hand, and then read into another document. Expected bytes are
 * joined as hex text from tags, version bytes and the output of the page's own parts, so a change
 * of order or an added field shows up at once. Reading is judged by its return value, by the pages
 * and figures it leaves behind and, for older files, by the messages recorded by the fake
 * interaction. File versions and the figure registry are globals that reading depends on, so
 * init() resets the state before each test.
 */
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrLegacyRecords.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestPageLine.h"

#include <QApplication>
#include <QTest>

namespace {
// A QString is streamed as a four-byte length in bytes followed by UTF-16 text, so "B" becomes
// 000000020042. The result is hex text, which lets callers join it with literals such as "01".
QByteArray hexOf(const QString &text)
{
    return writtenHex([&](QDataStream &s) { s << text; });
}

QByteArray documentBytes(ZrDrawCollection &document)
{
    return QByteArray::fromHex(
        writtenHex([&](QDataStream &s) { ZrDrawCollection::write(s, &document); }));
}

// The stream version decides how Qt types are encoded, so it is fixed here instead of following
// the default of the Qt in use.
bool readDocument(const QByteArray &bytes, ZrDrawCollection &document)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    return ZrDrawCollection::read(stream, &document);
}

/// A document that deletes its pages, as the main window does.
class Document : public ZrDrawCollection
{
public:
    // Runs before the base destructor, so the pages are deleted while the collection is still
    // whole.
    ~Document() override { deletePages(); }
    void deletePages()
    {
        // The copy keeps the pointers while the document's own list is emptied first; page
        // destructors then find no deleted page in it.
        const QVector<ZrGraphicBase *> pages = graphics();
        m_graphics.clear();
        qDeleteAll(pages);
    }
    // The index must be in range, as QVector::at() requires. A graphic of another class gives
    // null.
    ZrDrawWidget *page(int i) const { return qobject_cast<ZrDrawWidget *>(graphics().at(i)); }
    ZrDrawWidget *addPage()
    {
        auto *made = new ZrDrawWidget(this);
        addGraphic(made);
        return made;
    }
};

// Builds a line whose first point, index 0, is attached to target. The record names both figures
// by id and not by pointer, so target must already have its id when this is called.
ZrTestPageLine *attachedTo(ZrFigure *target, ZrVector a, ZrVector b, int kind)
{
    ZrTestPageLine *line = ZrTestPageLine::from(a, b);
    ZrAttachment record;
    record.kind = kind;
    record.firstFigureId = target->id;
    record.dependentFigureId = line->id;
    record.dependentPoint = 0;
    line->points.setAttachment(0, record);
    return line;
}

// A one-page document whose page holds one line.
QByteArray onePageDocument()
{
    Document document;
    document.addPage()->figures.append(ZrTestPageLine::from(ZrVector(1, 2), ZrVector(3, 4)));
    return documentBytes(document);
}

// Five constants in the two older forms.
QByteArray constantsV4()
{
    QByteArray bytes;
    for (int i = 0; i < 5; ++i)
        bytes += leDouble(-7) + leDouble(-8) + leDouble(0.5 + i) + leDouble(10 + i);
    return bytes;
}

// Five equal records of five entries each follow one another. The byte 03 before "abc" matches its
// three characters, and no terminating zero is appended.
QByteArray constantsV3()
{
    QByteArray record = QByteArray::fromHex("070000000100");
    for (int i = 0; i < 5; ++i)
        record += QByteArray::fromHex("03") + "abc" + leDouble(42) + QByteArray::fromHex("01");
    return record.repeated(5);
}

// Older files count y from the other edge of the 30000 unit page: the stored y of 29000 must be
// read as 30000 - 29000 = 1000, while x stays at 100.
const QVector<ZrVector> legacyPoints = {ZrVector(100, 29000), ZrVector(300, 28000)};
} // namespace

/// The document and page blocks: exact bytes, round trips, the older
/// single-page files and damaged streams.
class TestZrDrawStream : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        // Clears the recorded messages, which the tests of older files count.
        ZrFakeInteraction::active().reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void emptyDocumentBytes()
    {
        Document document;
        const QByteArray bytes = documentBytes(document);
        // The tags have 16 and 18 characters, so they take 4 + 32 = 36 and 4 + 36 = 40 bytes. With
        // one version byte, the page count and the current index, that makes 36 + 1 + 4 + 4 + 40 =
        // 85.
        QCOMPARE(bytes.size(), 85);
        QCOMPARE(bytes.toHex(),
            hexOf("ZrDrawCollection") + "01" + "00000000" + "ffffffff"
                + hexOf("/ZrDrawCollection/"));
        // The target starts with a page to show that a successful read replaces the content and
        // does not add to it. The index ffffffff is -1, meaning no current page.
        Document read;
        read.addPage();
        QVERIFY(readDocument(bytes, read));
        QCOMPARE(read.count(), 0);
        QCOMPARE(read.currentIndex(), -1);
    }

    void onePageBytes()
    {
        Document document;
        ZrDrawWidget *page = document.addPage();
        ZrTestPageLine *line = ZrTestPageLine::from(ZrVector(1, 2), ZrVector(3, 4));
        page->figures.append(line);
        page->lastPointName = QStringLiteral("B");
        // After the name comes one byte that tells whether a thumbnail follows. It is 00 here
        // because no image of the page has been rendered.
        const QByteArray pageHex = hexOf("ZrDrawWidget") + "06"
            + writtenHex([&](QDataStream &s) { page->grid.write(s); })
            + writtenHex([&](QDataStream &s) { page->figures.write(s); })
            + writtenHex([&](QDataStream &s) { page->constants.write(s); }) + hexOf("B") + "00"
            + hexOf("/ZrDrawWidget/");
        // The stored index is 0 although setCurrent() was not called: the first page added becomes
        // the current one.
        QCOMPARE(documentBytes(document).toHex(),
            hexOf("ZrDrawCollection") + "01" + "00000001" + pageHex + "00000000"
                + hexOf("/ZrDrawCollection/"));
    }

    void roundTripRemapsAttachments()
    {
        Document document;
        ZrDrawWidget *first = document.addPage();
        // The second line starts at (500, 0), halfway along the first one, so its attachment to
        // that figure also fits the geometry.
        ZrTestPageLine *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestPageLine *b
            = attachedTo(a, ZrVector(500, 0), ZrVector(500, 1000), ZrAttachmentKind::OnFigure);
        first->figures.append(a);
        first->figures.append(b);
        first->lastPointName = QStringLiteral("C");
        first->grid.size = 700;
        // Caches a thumbnail for the first page only; the second page is left without one for the
        // check at the end.
        first->renderImage(40, 30);
        ZrDrawWidget *second = document.addPage();
        second->figures.append(ZrTestPageLine::from(ZrVector(5, 5), ZrVector(6, 6)));
        document.setCurrent(0);
        const QByteArray bytes = documentBytes(document);

        Document read;
        QVERIFY(readDocument(bytes, read));
        QCOMPARE(read.count(), 2);
        QCOMPARE(read.currentIndex(), 0);
        QVERIFY(read.page(0)->isCurrentPage);
        ZrDrawWidget *page = read.page(0);
        QCOMPARE(page->figures.items.size(), 2);
        ZrFigure *readA = page->figures.items.at(0);
        ZrFigure *readB = page->figures.items.at(1);
        QVERIFY(readA != a && readB != b);
        // The page owns what was read into it.
        QCOMPARE(page->figureRegistry.figureAt(readA->id), readA);
        // Figures get their ids in the page they are read into, so the attachment is compared with
        // the ids of the figures just read and not with those of the originals.
        QCOMPARE(readB->points.at(0)->attachment().firstFigureId, readA->id);
        QCOMPARE(readB->points.at(0)->attachment().dependentFigureId, readB->id);
        QCOMPARE(readA->dependents.size(), 1);
        QCOMPARE(readA->dependents.at(0).dependentFigureId, readB->id);
        QCOMPARE(readA->constantSet.data(), &page->constants);
        QCOMPARE(page->lastPointName, QStringLiteral("C"));
        QCOMPARE(page->grid.size, 700);
        // The thumbnail comes back where one was cached, and only there.
        const QImage *thumbnail = page->renderImage(1, 1);
        QVERIFY(thumbnail);
        // QImage's comparison also compares the pixel format, which may differ after storing, so
        // both sides are converted to the same one.
        QCOMPARE(thumbnail->convertToFormat(QImage::Format_ARGB32_Premultiplied),
            first->renderImage(1, 1)->convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(read.page(1)->figures.items.size(), 1);
        // Writes the page that was read once more and looks at the byte just before the closing
        // tag, which is the thumbnail flag. Reading must not have made a thumbnail for a page that
        // had none.
        const QByteArray secondPage = QByteArray::fromHex(
            writtenHex([&](QDataStream &s) { ZrDrawWidget::write(s, read.page(1)); }));
        const int closingSize = int(QByteArray::fromHex(hexOf("/ZrDrawWidget/")).size());
        QCOMPARE(int(secondPage.at(secondPage.size() - closingSize - 1)), 0);
    }

    void circleAttachmentsOfOlderFiles_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("targetCode");
        QTest::addColumn<int>("expectedKind");
        // Only the combination of a circle and a minor version below 9 loses the attachment;
        // either a newer file or a line as target keeps it.
        QTest::newRow("5.8, circle") << 8 << 8 << int(ZrAttachmentKind::None);
        QTest::newRow("5.9, circle") << 9 << 8 << int(ZrAttachmentKind::OnFigure);
        QTest::newRow("5.8, line") << 8 << 1 << int(ZrAttachmentKind::OnFigure);
    }

    void circleAttachmentsOfOlderFiles()
    {
        QFETCH(int, minor);
        QFETCH(int, targetCode);
        QFETCH(int, expectedKind);
        Document document;
        ZrDrawWidget *page = document.addPage();
        ZrFigure *target = gFigureRegistry.create(targetCode, 0);
        page->figures.append(target);
        page->figures.append(
            attachedTo(target, ZrVector(0, 0), ZrVector(10, 10), ZrAttachmentKind::OnFigure));
        const QByteArray bytes = documentBytes(document);
        // The globals are set after writing and before reading, because it is the reader that goes
        // by them. The bytes are of the same form for all rows.
        gFileMajorVersion = 5;
        gFileMinorVersion = minor;
        Document read;
        QVERIFY(readDocument(bytes, read));
        ZrFigure *readTarget = read.page(0)->figures.items.at(0);
        const ZrAttachment a = read.page(0)->figures.items.at(1)->points.at(0)->attachment();
        QCOMPARE(a.kind, expectedKind);
        // The dependent is registered whatever its kind.
        QCOMPARE(readTarget->dependents.size(), 1);
    }

    void readsVersion5Pages()
    {
        Document document;
        ZrDrawWidget *page = document.addPage();
        page->figures.append(ZrTestPageLine::from(ZrVector(1, 2), ZrVector(3, 4)));
        page->lastPointName = QStringLiteral("K");
        // A page of version 05 ends with the name and has no thumbnail flag, so the reader must go
        // straight on to the closing tag.
        QByteArray pageBytes = QByteArray::fromHex(hexOf("ZrDrawWidget") + "05"
            + writtenHex([&](QDataStream &s) { page->grid.write(s); })
            + writtenHex([&](QDataStream &s) { page->figures.write(s); })
            + writtenHex([&](QDataStream &s) { page->constants.write(s); }) + hexOf("K")
            + hexOf("/ZrDrawWidget/"));
        const QByteArray bytes = QByteArray::fromHex(hexOf("ZrDrawCollection") + "01" + "00000001")
            + pageBytes + QByteArray::fromHex("00000000" + hexOf("/ZrDrawCollection/"));
        Document read;
        QVERIFY(readDocument(bytes, read));
        QCOMPARE(read.page(0)->lastPointName, QStringLiteral("K"));
        QCOMPARE(read.page(0)->figures.items.size(), 1);
    }

    void currentIndexRulings_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        // The document has two pages, so 0, 1 and -1 are valid. Any other stored index is not an
        // error; the current page then stays the last one read, index 1.
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("none") << -1 << -1;
        QTest::newRow("past the end keeps the last") << 2 << 1;
        QTest::newRow("below -1 keeps the last") << -5 << 1;
    }

    void currentIndexRulings()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        Document document;
        document.addPage();
        document.addPage();
        QByteArray bytes = documentBytes(document);
        // The index is the four bytes before the closing tag of 40 bytes, so it starts 44 bytes
        // from the end.
        const int indexAt
            = bytes.size() - int(QByteArray::fromHex(hexOf("/ZrDrawCollection/")).size()) - 4;
        // ReadWrite keeps the existing bytes, so only the four at the index are overwritten, in
        // the same big-endian order as the rest.
        QDataStream patch(&bytes, QIODevice::ReadWrite);
        patch.device()->seek(indexAt);
        patch << qint32(stored);
        Document read;
        QVERIFY(readDocument(bytes, read));
        QCOMPARE(read.currentIndex(), expected);
    }

    void readsOlderSinglePageFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("figureCount");
        QTest::addColumn<QString>("pointName");
        // The length is given because the bytes contain a zero, at which the text would otherwise
        // end. The tag of an older file is thus found behind other bytes, and the last two rows
        // show that it may also stand at the very start.
        const QByteArray header = QByteArray("\x05\x00junk", 6);
        QTest::newRow("ZrD4") << header + legacyString("ZrD4") + le16(2) + legacyString("7mm")
                + char(0) + legacyString("ZrFigureVector") + le16(1) + le32(1) + le32(32747)
                + legacyFigureRecord(4, 0, legacyPoints) + legacyString("/ZrFigureVector/")
                + constantsV4() + legacyString("Q")
                              << 4 << 1 << "Q";
        QTest::newRow("ZrD3") << header + legacyString("ZrD3") + le16(1) + legacyString("7mm")
                + char(0) + le16(1) + le16(-1) + le16(1) + le16(6) + "CZrFig"
                + legacyFigureRecord(3, 12345, legacyPoints) + constantsV3()
                              << 3 << 1 << "";
        // These two rows stop right after the version number, and reading still succeeds with a
        // single empty page.
        QTest::newRow("ZrD3, version 0") << legacyString("ZrD3") + le16(0) << 3 << 0 << "";
        QTest::newRow("ZrD4, version 1") << legacyString("ZrD4") + le16(1) << 4 << 0 << "";
    }

    void readsOlderSinglePageFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, generation);
        QFETCH(int, figureCount);
        QFETCH(QString, pointName);
        Document read;
        QVERIFY(readDocument(bytes, read));
        QCOMPARE(documentFormatVersion, generation);
        QVERIFY(!currentFormatReading);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.currentIndex(), 0);
        ZrDrawWidget *page = read.page(0);
        QCOMPARE(page->figures.items.size(), figureCount);
        QCOMPARE(page->lastPointName, pointName);
        // The rows without figures contain no grid either, so there is nothing to compare for
        // them.
        if (figureCount > 0) {
            QCOMPARE(page->grid.type, int(ZrGrid::Square));
            // The stored text "7mm" becomes 700, at 100 units to the millimetre.
            QCOMPARE(page->grid.size, 700);
            QCOMPARE(page->figures.items.at(0)->points.at(0)->position, ZrVector(100, 1000));
            QCOMPARE(page->figureRegistry.figureAt(page->figures.items.at(0)->id),
                page->figures.items.at(0));
        }
        QVERIFY(ZrFakeInteraction::active().messages.isEmpty());
    }

    void refusesZrD2Files()
    {
        Document read;
        // A recognised but unsupported format fails like a damaged one, but with exactly one
        // message to explain it, and the document stays without pages.
        QVERIFY(!readDocument(QByteArray("\x01\x02") + legacyString("ZrD2") + le16(1), read));
        QCOMPARE(read.count(), 0);
        const auto &messages = ZrFakeInteraction::active().messages;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(messages.at(0).title, QStringLiteral("Load Error"));
        QCOMPARE(messages.at(0).text,
            QStringLiteral("Zr Draw 5 cannot load Zr Draw 2 files.\n"
                           "Load this image into Zr Draw 3 or Zr Draw 4 and save it.\n"
                           "This will convert the file and allow Zr Draw 5 to load it"));
    }

    void damagedDocumentsAnswerFalse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = onePageDocument();
        // The opening tag takes 36 bytes and the version one, so the page count is at 37 to 40 and
        // the first page's tag begins at 41.
        const int countAt = int(QByteArray::fromHex(hexOf("ZrDrawCollection")).size()) + 1;
        // 7fffffff is 2147483647 pages. Reading has to fail when the data runs out and cannot rely
        // on the count being plausible.
        QByteArray huge = good;
        huge.replace(countAt, 4, QByteArray::fromHex("7fffffff"));
        QTest::newRow("huge page count") << huge;
        QByteArray negative = good;
        negative.replace(countAt, 4, QByteArray::fromHex("ffffffff"));
        QTest::newRow("negative page count") << negative;
        QByteArray wrongTag = good;
        // Skips the page count, the four length bytes of the tag and its first two characters, so
        // the third character is damaged while the length stays right.
        wrongTag[countAt + 4 + 8] = 'X';
        QTest::newRow("wrong page tag") << wrongTag;
        QTest::newRow("no known tag") << QByteArray("not a drawing at all");
        QTest::newRow("empty") << QByteArray();
        QByteArray versionZero = good;
        versionZero[countAt - 1] = 0;
        QTest::newRow("document version 0") << versionZero;
        // Thumbnails are film strip pictures: a larger one is refused before
        // it is decoded.
        Document large;
        ZrDrawWidget *page = large.addPage();
        page->figures.append(ZrTestPageLine::from(ZrVector(0, 0), ZrVector(20000, 20000)));
        // Rendering at 1500 caches the large image, and the request for 1 by 1 gets that same
        // image back, which confirms that the thumbnail to be written is wider than 1024.
        QVERIFY(page->renderImage(1500, 1500) && page->renderImage(1, 1)->width() > 1024);
        QTest::newRow("thumbnail past the film strip's size") << documentBytes(large);
    }

    void damagedDocumentsAnswerFalse()
    {
        QFETCH(QByteArray, bytes);
        Document read;
        // A failed read must leave the document as it was, so the page present before must be the
        // only one afterwards, and the same object.
        ZrDrawWidget *kept = read.addPage();
        QVERIFY(!readDocument(bytes, read));
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.page(0), kept);
    }

    void truncatedDocumentsAnswerFalse()
    {
        const QByteArray good = onePageDocument();
        // The length stays below the full size, so the complete document is never among the cases.
        // On failure the message gives the length at which reading wrongly succeeded.
        for (int length = 0; length < good.size(); length += 10) {
            Document read;
            QVERIFY2(!readDocument(good.left(length), read), qPrintable(QString::number(length)));
            QCOMPARE(read.count(), 0);
            // Figures registered by a partial read must not carry over into the next round.
            gFigureRegistry.clear();
        }
    }
};

ZR_TEST_MAIN(TestZrDrawStream)
#include "tst_zrdrawstream.moc"
