/*
 * Checks the path from a page's selection to a gallery file on disk and back to a current gallery
 * item. Tests that need a document build a Fixture, draw lines on its page and, where a dialog is
 * expected, append a scripted answer to ZrFakeInteraction before calling the page. Results are
 * read from the returned item, from the user folder and from the fake's beeps, messages and dialog
 * titles. The fake is shared by the whole process, so init resets it before each test.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGallery.h"
#include "ZrGallery.h"
#include "ZrGalleryAddTo.h"
#include "ZrGalleryCollection.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
// The tolerance is absolute and applies to each axis. A NaN coordinate makes its comparison false,
// so a broken position fails the check.
bool near(ZrVector a, ZrVector b)
{
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

ZrFigure *addLine(ZrDrawWidget &page, ZrVector a, ZrVector b, bool select = true)
{
    // The same pointer goes into figures and, unless select is false, straight into the selection,
    // with no click or pick involved.
    ZrFigure *line = ZrTestPageLine::from(a, b);
    page.figures.append(line);
    if (select)
        page.selection.append(line);
    return line;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so callers compare contents without an
    // error path.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::function<int(QDialog *)> createAnswer(const QString &title)
{
    // The title is captured by value because the answer runs later, when the dialog is opened. The
    // text is set before Accepted is returned, so it is in place when the caller reads the dialog.
    // The dialog needs a QLineEdit child with the object name lineEdit.
    return [title](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(title);
        return int(QDialog::Accepted);
    };
}

int rejectAnswer(QDialog *)
{
    return QDialog::Rejected;
}

/// A document with one page whose galleries live in a temporary folder.
struct Fixture
{
    explicit Fixture(const QString &user = QString())
    {
        document.addGraphic(&page);
        collection()->loaded = false;
        // Without a user argument both gallery folders lie inside dir. A test passes its own path
        // when the user folder must be impossible to create.
        collection()->load(dir.filePath(QStringLiteral("factory")),
            user.isEmpty() ? dir.filePath(QStringLiteral("user")) : user);
    }
    ZrGalleryCollection *collection() { return document.galleries.get(); }
    // The name is appended without a separator, so userFolder has to end with one.
    QString userFile(const QString &name) { return collection()->userFolder + name; }

    // The member order matters: page is initialised with the address of document, so document must
    // exist first. Destruction runs in reverse, so the page goes before its document and the
    // temporary folder goes last.
    QTemporaryDir dir;
    ZrDrawCollection document;
    ZrDrawWidget page {&document};
};
} // namespace

/// Saving the selection to a gallery and choosing the gallery item.
class TestZrDrawWidgetGalleries : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
        // Tests compare beeps and messages with absolute numbers, which counts left over from an
        // earlier test would upset.
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void theItemHoldsPerMilleCopiesAttachedAmongThemselves()
    {
        Fixture f;
        // The frame's right and bottom edges lie one unit inside the largest coordinates, hence
        // 301 for an edge at 300. With a frame 200 wide and 100 high, b's start (200, 250) becomes
        // (200 - 100) * 1000 / 200 = 500 and (250 - 200) * 1000 / 100 = 500.
        ZrFigure *a = addLine(f.page, ZrVector(100, 200), ZrVector(301, 301));
        ZrFigure *b = addLine(f.page, ZrVector(200, 250), ZrVector(300, 300));
        ZrAttachment onA;
        onA.kind = ZrAttachmentKind::OnFigure;
        onA.firstFigureId = a->id;
        onA.dependentFigureId = b->id;
        onA.dependentPoint = 0;
        // Only b's side of the link is set, and a->dependents stays empty. The entry expected in
        // copyA->dependents therefore has to be derived from the attachment while the item is
        // built, as there is none to copy from a.
        b->points.setAttachment(0, onA);
        // Taken after the attachment is set, so the later comparison covers only what building the
        // item does.
        const ZrVector before = b->points.at(0)->position;

        auto *item = static_cast<ZrFigGallery *>(f.page.selectionAsGalleryItem(gFigureRegistry));
        QVERIFY(item);
        QCOMPARE(item->typeCode, int(ToolGalleryUse));
        QVERIFY(near(item->points.at(0)->position, ZrVector(100, 200)));
        QVERIFY(near(item->points.at(1)->position, ZrVector(300, 200)));
        QVERIFY(near(item->points.at(2)->position, ZrVector(300, 300)));
        QVERIFY(near(item->points.at(3)->position, ZrVector(100, 300)));
        // The aspect is height divided by width: 100 / 200.
        QCOMPARE(item->aspect, 0.5);
        QCOMPARE(item->children.size(), 2);
        ZrFigure *copyA = item->children.at(0);
        ZrFigure *copyB = item->children.at(1);
        QVERIFY(near(copyA->points.at(0)->position, ZrVector(0, 0)));
        QVERIFY(near(copyB->points.at(0)->position, ZrVector(500, 500)));
        QVERIFY(near(copyB->points.at(1)->position, ZrVector(1000, 1000)));
        QCOMPARE(copyA->groupDepth, 1);
        // The link must name the copy's id; with a's id it would lead to a figure outside the
        // item.
        QCOMPARE(copyB->points.at(0)->attachment().firstFigureId, copyA->id);
        QCOMPARE(copyA->dependents.size(), 1);
        QCOMPARE(copyA->dependents.at(0).dependentFigureId, copyB->id);
        // The originals are untouched.
        QCOMPARE(b->points.at(0)->attachment().firstFigureId, a->id);
        QVERIFY(near(b->points.at(0)->position, before));
        QCOMPARE(a->dependents.size(), 0);
    }

    // The item's frame was the selection clipped to the page: empty above
    // it, and the copies' per-mille places ran a thousandfold away.
    void anItemAboveThePageKeepsItsOwnFrame()
    {
        Fixture f;
        // The frame runs from (1000, -7000) to (3000, -3000), 2000 wide and 4000 high. The line's
        // end lies one unit beyond it, giving 2001 * 1000 / 2000 = 1000.5 and 4001 * 1000 / 4000 =
        // 1000.25.
        addLine(f.page, ZrVector(1000, -7000), ZrVector(3001, -2999));
        auto *item = static_cast<ZrFigGallery *>(f.page.selectionAsGalleryItem(gFigureRegistry));
        QVERIFY(item);
        QVERIFY(near(item->points.at(0)->position, ZrVector(1000, -7000)));
        QVERIFY(near(item->points.at(2)->position, ZrVector(3000, -3000)));
        QCOMPARE(item->aspect, 2.0);
        QVERIFY(near(item->children.at(0)->points.at(0)->position, ZrVector(0, 0)));
        QVERIFY(near(item->children.at(0)->points.at(1)->position, ZrVector(1000.5, 1000.25)));
    }

    void aFlatSelectionDividesByOne()
    {
        Fixture f;
        // Both ends share y = 200, so the selection has no height. Dividing by a zero extent would
        // give NaN or infinity in the children's places.
        addLine(f.page, ZrVector(100, 200), ZrVector(501, 200));
        auto *item = static_cast<ZrFigGallery *>(f.page.selectionAsGalleryItem(gFigureRegistry));
        QVERIFY(std::isfinite(item->aspect));
        for (const ZrControlPoint &p : item->children.at(0)->points.points)
            QVERIFY(std::isfinite(p.position.x) && std::isfinite(p.position.y));
    }

    void withoutAUserGalleryOneIsCreated()
    {
        Fixture f;
        // Neither line is selected: saving with an empty selection has to select the whole page
        // first.
        addLine(f.page, ZrVector(100, 200), ZrVector(301, 301), false);
        addLine(f.page, ZrVector(0, 0), ZrVector(50, 50), false);
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers.append(createAnswer(QStringLiteral("Shapes")));
        f.page.saveToGallery();
        QCOMPARE(fake.dialogRequests, QStringList {"Create New Gallery"});
        // A beep marks a successful save; a failed or cancelled one gives none.
        QCOMPARE(fake.beeps, 1);
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(f.page.selection.items.size(), 2); // everything was selected

        // A separate gallery reads the file back, so the checks see what reached the disk and not
        // the collection's state in memory.
        ZrGallery written;
        written.readHeader(f.userFile(QStringLiteral("Shapes.gal")), false);
        QCOMPARE(written.title, QStringLiteral("Shapes"));
        QVERIFY(written.figure(0));
        QCOMPARE(written.count(), 1);
        // The two lines are saved as one gallery figure with two children, not as two figures.
        QCOMPARE(static_cast<ZrFigGallery *>(written.figure(0))->children.size(), 2);
    }

    void anAcceptedAddToAddsToTheChosenGallery()
    {
        Fixture f;
        QVERIFY(f.collection()->createGallery(QStringLiteral("Mine")));
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 1000));
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers.append([](QDialog *dialog) {
            // The cast gives null for another kind of dialog. That rejects it, as does a
            // preselected gallery other than the first, and the beep check below then fails.
            auto *addTo = qobject_cast<ZrGalleryAddTo *>(dialog);
            return addTo && addTo->chosenGallery() == 0 ? int(QDialog::Accepted)
                                                        : int(QDialog::Rejected);
        });
        f.page.saveToGallery();
        QCOMPARE(fake.dialogRequests, QStringList {"Select Gallery to Add To"});
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(f.collection()->galleries.at(0)->count(), 1);
    }

    void cancelledDialogsWriteNothing()
    {
        {
            Fixture f;
            addLine(f.page, ZrVector(0, 0), ZrVector(1000, 1000));
            ZrFakeInteraction::active().dialogAnswers.append(rejectAnswer);
            f.page.saveToGallery();
            // The folder itself must not appear either: neither loading nor a cancelled save may
            // create it.
            QVERIFY(!QDir(f.collection()->userFolder).exists());
        }
        {
            Fixture f;
            QVERIFY(f.collection()->createGallery(QStringLiteral("Mine")));
            // Taken after the gallery is created, so a rewrite with different content during the
            // cancelled save would show.
            const QByteArray kept = fileBytes(f.userFile(QStringLiteral("Mine.gal")));
            addLine(f.page, ZrVector(0, 0), ZrVector(1000, 1000));
            ZrFakeInteraction::active().dialogAnswers.append(rejectAnswer);
            f.page.saveToGallery();
            QCOMPARE(fileBytes(f.userFile(QStringLiteral("Mine.gal"))), kept);
        }
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    }

    void aFailedWriteWarnsAndDoesNotBeep()
    {
        QTemporaryDir blockerDir;
        const QString blocker = blockerDir.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The user folder is placed below a regular file, where no directory can be created, so
        // writing the new gallery must fail.
        Fixture f(blocker + QStringLiteral("/user"));
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 1000));
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers.append(createAnswer(QStringLiteral("Shapes")));
        f.page.saveToGallery();
        QCOMPARE(fake.beeps, 0);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Zr Draw"));
        // The gallery that could not be written must not stay in the collection.
        QCOMPARE(f.collection()->count(), 0);
    }

    void gallerySelectAnswersWhetherAnItemIsCurrent()
    {
        // This page has no document and so no gallery collection to ask.
        ZrDrawWidget alone;
        QVERIFY(!alone.gallerySelect());

        Fixture f;
        QVERIFY(!f.page.gallerySelect());
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 1000));
        ZrFakeInteraction::active().dialogAnswers.append(createAnswer(QStringLiteral("G")));
        f.page.saveToGallery();
        ZrFakeInteraction::active().dialogAnswers.append(rejectAnswer);
        // The answer is true although the dialog is rejected: the result tells whether an item is
        // current, which the save above brought about, and not whether the user accepted.
        QVERIFY(f.page.gallerySelect());
        // The list also holds the title from the earlier save, so only the last entry is compared.
        QCOMPARE(ZrFakeInteraction::active().dialogRequests.last(),
            QStringLiteral("Select Gallery Figure"));
        QCOMPARE(f.collection()->currentFigureIndex(), 0);
    }
};

ZR_TEST_MAIN(TestZrDrawWidgetGalleries)
#include "tst_zrdrawwidgetgalleries.moc"
