/*
 * Drives the gallery selection dialog, its thumbnail grid and the dialog for choosing a target
 * gallery without showing a window. Most tests start from a Galleries fixture with one factory and
 * one user gallery on disk, hand its collection to a dialog, and call the dialog's slots or set
 * its widgets directly. Message boxes and nested dialogs are answered by ZrFakeInteraction, whose
 * answers must be queued before the call that asks. Results are checked in the widgets, in the
 * collection, and in the file as read back by a separate ZrGallery.
 */
#include "ZrGalleryAddTo.h"
#include "ZrGalleryDisplayWidget.h"
#include "ZrGallerySelectDlg.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrGallery.h"
#include "ZrGalleryCollection.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes n items, each a group of one line; write() has to create the folder, since the fixture's
// subfolders do not exist beforehand.
void writeGallery(const QString &path, const QString &title, int n)
{
    ZrGallery gallery;
    gallery.path = path;
    gallery.title = title;
    for (int i = 0; i < n; ++i)
        gallery.figures.append(makeTestGroup({makeTestLine(ZrVector(0, 0), ZrVector(1000, 500))},
            QRectF(0, 0, 1000, 1000), ToolGalleryUse));
    QVERIFY(gallery.write());
}

/// A factory gallery "Factory" (one item) and a user gallery "Mine"
/// (two items), scanned.
struct Galleries
{
    // Factory galleries come first in the collection, so "Factory" has index 0 and "Mine" index 1
    // throughout the tests.
    Galleries()
    {
        writeGallery(dir.filePath(QStringLiteral("factory/f.gal")), QStringLiteral("Factory"), 1);
        writeGallery(dir.filePath(QStringLiteral("user/m.gal")), QStringLiteral("Mine"), 2);
        collection.load(
            dir.filePath(QStringLiteral("factory")), dir.filePath(QStringLiteral("user")));
    }
    QString userFile() const { return dir.filePath(QStringLiteral("user/m.gal")); }
    // Declared before the collection and therefore destroyed after it, so the files outlive the
    // object that refers to them.
    QTemporaryDir dir;
    ZrGalleryCollection collection;
};

// Asks isHidden rather than isVisible: the dialog itself is never shown, so isVisible would be
// false for each child whatever the dialog had set.
bool editorsShown(ZrGallerySelectDlg &dialog)
{
    return !dialog.galleryTitleEdit->isHidden() && !dialog.galleryTitleLabel->isHidden()
        && !dialog.moveUpButton->isHidden() && !dialog.moveDownButton->isHidden()
        && !dialog.deleteFigureButton->isHidden();
}

// Not the negation of editorsShown. Each helper needs the five widgets to agree, so a
// half-switched dialog fails both.
bool editorsHidden(ZrGallerySelectDlg &dialog)
{
    return dialog.galleryTitleEdit->isHidden() && dialog.galleryTitleLabel->isHidden()
        && dialog.moveUpButton->isHidden() && dialog.moveDownButton->isHidden()
        && dialog.deleteFigureButton->isHidden();
}
} // namespace

/// The gallery selection dialog, its thumbnail grid, and the add-to and
/// create dialogs, run through the dialog seam.
class TestZrGalleryDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The fake is shared between tests; resetting it drops queued answers and recorded messages
    // that would otherwise be counted in the next test.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    // Three columns are used, so the index is row * 3 + column: row 1, column 2 gives 5. The gap
    // after a column counts for the next one. A point in row 3 gives 9 although the last item is
    // 6, so whoever receives the signal has to check the range.
    void theGridSizesItselfAndNamesTheItemUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("index");
        QTest::newRow("first cell") << QPoint(10, 10) << 0;
        QTest::newRow("row 1, column 2") << QPoint(215, 120) << 5;
        QTest::newRow("in the gap after column 0") << QPoint(105, 10) << 1;
        QTest::newRow("beyond the last item") << QPoint(10, 400) << 9;
    }

    void theGridSizesItselfAndNamesTheItemUnderThePointer()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, index);
        ZrGalleryDisplayWidget display;
        display.thumbnails = QVector<QImage>(7, QImage(100, 100, QImage::Format_RGB32));
        // The thumbnails are assigned straight to the field, so the size must be updated by hand.
        // Seven items in three columns need three rows, hence 330 both ways.
        display.updateMinimumSize();
        QCOMPARE(display.minimumHeight(), 330);
        QCOMPARE(display.minimumWidth(), 330);
        QSignalSpy clicks(&display, &ZrGalleryDisplayWidget::click);
        QSignalSpy doubles(&display, &ZrGalleryDisplayWidget::doubleClick);
        display.resize(400, 400);
        QTest::mousePress(&display, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(&display, Qt::LeftButton, Qt::NoModifier, pos);
        // The first click belongs to the single press, the last double click to the second event;
        // both must name the same cell.
        QCOMPARE(clicks.first().at(0).toInt(), index);
        QCOMPARE(doubles.last().at(0).toInt(), index);
    }

    void editorsFollowTheKindOfGallery()
    {
        Galleries g;
        ZrGallerySelectDlg dialog;
        dialog.setCollection(&g.collection);
        QCOMPARE(dialog.galleryTitle->count(), 2);
        QCOMPARE(dialog.galleryTitle->itemText(0), QStringLiteral("Factory"));
        QCOMPARE(dialog.galleryTitle->itemText(1), QStringLiteral("User - Mine"));

        dialog.galleryTitle->setCurrentIndex(0);
        // A factory gallery can be looked at but not edited. Adding a gallery stays possible, as
        // that creates a new user gallery.
        QVERIFY(dialog.galleryDescription->isReadOnly());
        QVERIFY(dialog.figureDescription->isReadOnly());
        QVERIFY(editorsHidden(dialog));
        QVERIFY(!dialog.addGalleryButton->isHidden());

        // Changing the combo box is enough to change the collection's current gallery, through the
        // dialog's own connection.
        dialog.galleryTitle->setCurrentIndex(1);
        QCOMPARE(g.collection.currentGalleryIndex(), 1);
        // Not read before it was shown: no current item until one is clicked.
        QCOMPARE(g.collection.currentFigureIndex(), -1);
        dialog.changeFigure(1);
        QCOMPARE(g.collection.currentFigureIndex(), 1);
        QVERIFY(!dialog.galleryDescription->isReadOnly());
        QVERIFY(editorsShown(dialog));
        // The editor holds the bare title, without the "User - " prefix that the list shows.
        QCOMPARE(dialog.galleryTitleEdit->text(), QStringLiteral("Mine"));
        QCOMPARE(dialog.display->thumbnails.size(), 2);

        QTemporaryDir empty;
        ZrGalleryCollection none;
        none.load(empty.filePath(QStringLiteral("f")), empty.filePath(QStringLiteral("u")));
        ZrGallerySelectDlg nothing;
        nothing.setCollection(&none);
        // -1 is the index a combo box reports when it has no entry, so the dialog must accept it
        // and stay read-only.
        nothing.changeGallery(-1);
        QCOMPARE(nothing.galleryTitle->count(), 0);
        QVERIFY(nothing.galleryDescription->isReadOnly());
        QVERIFY(nothing.figureDescription->isReadOnly());
        QVERIFY(editorsHidden(nothing));
    }

    void editsAreWrittenBeforeAnotherItemIsShown()
    {
        Galleries g;
        ZrGallerySelectDlg dialog;
        dialog.setCollection(&g.collection);
        dialog.galleryTitle->setCurrentIndex(1);
        dialog.changeFigure(0);
        dialog.figureDescription->setPlainText(QStringLiteral("a square"));
        dialog.galleryDescription->setPlainText(QStringLiteral("my shapes"));
        QVERIFY(dialog.needSave);
        // The pending texts have to be stored before the selection moves; in the other order "a
        // square" would end up on item 1.
        dialog.changeFigure(1);
        // Showing item 1 replaces the text in the editor, which makes it emit textChanged, but
        // that must not count as an edit by the user.
        QVERIFY(!dialog.needSave);
        QCOMPARE(g.collection.currentFigureIndex(), 1);
        QCOMPARE(dialog.figureDescription->toPlainText(), QString());
        ZrGallery written;
        written.readHeader(g.userFile(), false);
        QCOMPARE(written.figureDescription(0), QStringLiteral("a square"));
        QCOMPARE(written.description, QStringLiteral("my shapes"));
    }

    // The column "left" is what remains of the two items in "Mine".
    void deletingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("cancelled") << int(QMessageBox::Cancel) << 2;
        QTest::newRow("confirmed") << int(QMessageBox::Ok) << 1;
    }

    void deletingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        Galleries g;
        ZrGallerySelectDlg dialog;
        dialog.setCollection(&g.collection);
        dialog.galleryTitle->setCurrentIndex(1);
        dialog.changeFigure(0);
        auto &fake = ZrFakeInteraction::active();
        // Queued first, because deleteFigure asks for the answer while it runs.
        fake.answers.append(QMessageBox::StandardButton(answer));
        dialog.deleteFigure();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Delete Figure"));
        QCOMPARE(fake.messages.at(0).text, QStringLiteral("Confirm Figure Deletion"));
        QCOMPARE(fake.messages.at(0).buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // A confirmed deletion reaches the file without a separate save, and a cancelled one
        // leaves file and grid at two items.
        ZrGallery written;
        written.readHeader(g.userFile(), false);
        QCOMPARE(written.galleryThumbnails().size(), left);
        QCOMPARE(dialog.display->thumbnails.size(), left);
    }

    void addGalleryCreatesAndListsIt()
    {
        Galleries g;
        ZrGallerySelectDlg dialog;
        dialog.setCollection(&g.collection);
        ZrFakeInteraction::active().dialogAnswers.append([](QDialog *create) {
            // The input field is found by its object name; if the widget were renamed, findChild
            // would return null here.
            create->findChild<QLineEdit *>(QStringLiteral("lineEdit"))
                ->setText(QStringLiteral("New"));
            return int(QDialog::Accepted);
        });
        dialog.addGallery();
        QCOMPARE(ZrFakeInteraction::active().dialogRequests, QStringList {"Create New Gallery"});
        QCOMPARE(g.collection.count(), 3);
        QCOMPARE(dialog.galleryTitle->count(), 3);
        QVERIFY(QFile::exists(g.dir.filePath(QStringLiteral("user/New.gal"))));
    }

    void addToListsOnlyUserGalleries()
    {
        Galleries g;
        // The new gallery is appended to the collection as index 2, after "Mine" at index 1.
        QVERIFY(g.collection.createGallery(QStringLiteral("Another")));
        g.collection.setCurrentGallery(0);
        ZrGalleryAddTo dialog;
        dialog.setCollection(&g.collection);
        QCOMPARE(dialog.galleries->count(), 2);
        QCOMPARE(dialog.galleries->itemText(0), QStringLiteral("User - Another"));
        // The list shows "Another" before "Mine", so rows and collection indexes differ. Row 0
        // carries index 2 as its item data, and chosenGallery must return that and not the row.
        QCOMPARE(dialog.galleries->itemData(0).toInt(), 2);
        QCOMPARE(dialog.galleries->itemText(1), QStringLiteral("User - Mine"));
        dialog.galleries->setCurrentIndex(0);
        QCOMPARE(dialog.chosenGallery(), 2);
        // Choosing a target leaves the collection's current gallery as it was.
        QCOMPARE(g.collection.currentGalleryIndex(), 0);
    }
};

ZR_TEST_MAIN(TestZrGalleryDialogs)
#include "tst_zrgallerydialogs.moc"
