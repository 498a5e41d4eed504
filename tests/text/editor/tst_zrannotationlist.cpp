/*
 * Checks how a ZrAnnotationList appends, hit-tests, selects, deletes, copies, streams and edits
 * its annotations. Test annotations come from boxAt and go into the list as raw pointers, and
 * texts reduces a list to its label strings for comparison. For the stream tests, written
 * serialises a list, and the bytes are read back whole, cut short or with a patched count;
 * legacyBlock assembles the older layout by hand. Settings and the fake interaction are shared
 * between tests, so init resets both before each one. A test that opens the dialog has to queue
 * its answer in dialogAnswers before it calls editProperties.
 */
#include "ZrAnnotationList.h"

#include "ZrAnnotation3Properties.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextEdit>

namespace {

/// An annotation shown with its box at (x, y), 200 by 100, placed.
ZrAnnotation *boxAt(double x, double y, const QString &text = QStringLiteral("a"))
{
    // Allocated on the heap because the lists hold plain pointers. No test deletes an annotation
    // itself; that is left to the list it was put in.
    auto *annotation = new ZrAnnotation;
    annotation->setPlainText(text);
    annotation->boxRect = QRectF(x, y, 200, 100);
    annotation->placed = true;
    annotation->shown = true;
    return annotation;
}

QByteArray written(const ZrAnnotationList &list)
{
    // The stream version is fixed at Qt_4_8 here and in the readers below, because QDataStream
    // encodes some Qt types differently from version to version.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << list;
    return bytes;
}

QStringList texts(const ZrAnnotationList &list)
{
    QStringList out;
    for (const ZrAnnotation *annotation : list.items)
        out << annotation->text;
    return out;
}

/// The legacy list block around the given annotation bytes.
QByteArray legacyBlock(const QByteArray &tag, qint16 version, qint32 count, const QByteArray &body,
    const QByteArray &end)
{
    // Here the version takes two bytes, while the current block written by operator<< uses a
    // single qint8.
    return legacyString(tag) + le16(version) + le32(count) + body + legacyString(end);
}

} // namespace

class TestZrAnnotationList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void appendShowsAndPlaces()
    {
        ZrAnnotationList list;
        // An annotation that was not yet placed gets placed and shown by append, but its anchor
        // mark stays off. The one below arrives already placed, and there the mark is turned on.
        // In both cases append returns the index of the new item.
        auto *never = new ZrAnnotation;
        never->hasAnchor = true;
        QCOMPARE(list.append(never), 0);
        QVERIFY(!never->showAnchorMark);
        QVERIFY(never->placed);
        QVERIFY(never->shown);
        auto *placed = new ZrAnnotation;
        placed->hasAnchor = true;
        placed->placed = true;
        QCOMPARE(list.append(placed), 1);
        QVERIFY(placed->showAnchorMark);
    }

    void hitTestAndSelection()
    {
        ZrAnnotationList list;
        list.items << boxAt(0, 0) << boxAt(100, 50) << boxAt(1000, 1000);
        // The first box spans x 0 to 200 and y 0 to 100, the second x 100 to 300 and y 50 to 150,
        // so (150, 70) lies in both. The later item in the list wins.
        QCOMPARE(list.indexAt(QPoint(150, 70)), 1); // overlap: the one on top
        QCOMPARE(list.indexAt(QPoint(20, 20)), 0);
        QCOMPARE(list.indexAt(QPoint(5000, 5000)), -1);

        list.selectInRect(QRect(-10, -10, 400, 200)); // encloses the first two only
        QVERIFY(list.items[0]->selected);
        QVERIFY(list.items[1]->selected);
        QVERIFY(!list.items[2]->selected);
        // This rectangle ends near x = 90 while the first box runs to 200, and partial cover does
        // not select. Item 0 was selected by the call before, so the check also shows that
        // selectInRect replaces the old selection instead of adding to it.
        list.selectInRect(QRect(-10, -10, 100, 200)); // half of the first box
        QVERIFY(!list.items[0]->selected);
        list.selectAll();
        QVERIFY(list.items[2]->selected);
        list.clearSelection();
        QVERIFY(!list.items[1]->selected);
        // With three items, 7 and -1 are out of range and have to be ignored.
        list.setSelected(7, true);
        list.setSelected(-1, true);
        list.setSelected(2, true);
        QVERIFY(list.items[2]->selected);

        list.indexAt(QPoint(1050, 1050)); // records the drag origin
        const ZrVector origin = list.items[2]->labelPosition;
        // The label lands at the recorded origin plus the difference of the two points, (30, -20)
        // here, so the hit test that records the origin must come first.
        list.moveAnnotation(2, QPoint(0, 0), QPoint(30, -20));
        QCOMPARE(list.items[2]->labelPosition, origin + ZrVector(30, -20));
        // Index 5 names no item; the call must do nothing.
        list.moveAnnotation(5, QPoint(0, 0), QPoint(30, -20));
    }

    void deleteSelectedWithUndo()
    {
        ZrAnnotationList list;
        ZrUndoList undo;
        // An empty list returns false, unlike a list with items of which none is selected, which
        // returns true below.
        QVERIFY(!list.deleteSelected(&undo));
        list.items << boxAt(0, 0, "one") << boxAt(0, 0, "two") << boxAt(0, 0, "three")
                   << boxAt(0, 0, "four");
        QVERIFY(list.deleteSelected(&undo)); // nothing selected: true, no record
        QCOMPARE(list.items.size(), 4);
        // The pointers are kept because the indexes shift on deletion. Comparing them later shows
        // that undo brings back the same objects and not copies.
        ZrAnnotation *one = list.items[0];
        ZrAnnotation *four = list.items[3];
        ZrAnnotation *two = list.items[1];
        ZrAnnotation *three = list.items[2];
        two->selected = true;
        three->selected = true;
        // The group gathers what deleteSelected records, so a single undo pass covers both
        // removals.
        undo.beginGroup();
        QVERIFY(list.deleteSelected(&undo));
        undo.endGroup();
        QCOMPARE(list.items.size(), 2);
        // Deleted annotations move to the removed list instead of being freed, which is what lets
        // undo put the same pointers back.
        QCOMPARE(list.removed, (QVector<ZrAnnotation *> {two, three}));
        QCOMPARE(list.items, (QVector<ZrAnnotation *> {one, four}));
        ZrUndoRec *record = nullptr;
        undo.beginUndo();
        // nextUndo returns null once the group is used up. Order matters: with "two" taken out
        // first, "three" then sits at index 1. Inserting "three" at 1 and then "two" at 1 gives
        // one, two, three, four; the opposite order would swap the middle pair.
        while ((record = undo.nextUndo()))
            record->undo();
        undo.endUndo();
        // Each back at the place it had, newest record first.
        QCOMPARE(list.items, (QVector<ZrAnnotation *> {one, two, three, four}));
        QVERIFY(list.removed.isEmpty());
    }

    void currentBlockRoundTrip()
    {
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "first"));
        list.append(boxAt(0, 0, "second"));
        // A removed annotation must not reach the stream: the expected block below counts two
        // entries and ends right after the second.
        list.removed << boxAt(0, 0, "gone");
        const QByteArray bytes = written(list);

        QByteArray expected;
        {
            // The layout spelled out by hand: tag, one version byte, a 32-bit count, each item's
            // own record, closing tag.
            QDataStream out(&expected, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            out << QStringLiteral("ZrAnnotationList") << qint8(2) << qint32(2);
            list.items[0]->write(out);
            list.items[1]->write(out);
            out << QStringLiteral("/ZrAnnotationList/");
        }
        QCOMPARE(bytes.toHex(), expected.toHex());

        ZrAnnotationList back;
        // Reading swaps out the items but leaves the removed list alone. It must still hold just
        // this pointer afterwards, so the displaced "replaced" annotation may not turn up there
        // either.
        auto *kept = boxAt(0, 0, "removed before");
        back.removed << kept;
        back.append(boxAt(0, 0, "replaced"));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(texts(back), texts(list));
        QCOMPARE(back.removed, (QVector<ZrAnnotation *> {kept}));
    }

    void versionOneIsNotRead()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            out << QStringLiteral("ZrAnnotationList") << qint8(1) << qint32(0);
        }
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "kept"));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        in >> list;
        // The reader stops behind the version byte, leaving the four count bytes unread, and the
        // list keeps its item.
        QCOMPARE(in.device()->pos(), bytes.size() - 4);
        QCOMPARE(list.items.size(), 1);
    }

    void damagedBlocks_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::newRow("negative") << qint32(-1);
        QTest::newRow("huge") << qint32(0x7fffffff);
        // The source holds one annotation, so with a count of 3 the reader meets the closing tag
        // where a second entry should start.
        QTest::newRow("beyond the entries") << qint32(3);
    }

    void damagedBlocks()
    {
        QFETCH(qint32, count);
        ZrAnnotationList source;
        source.append(boxAt(0, 0, "one"));
        QByteArray bytes = written(source);
        // The count follows the tag (4 + 32 bytes) and the version byte.
        QByteArray countBytes;
        {
            QDataStream out(&countBytes, QIODevice::WriteOnly);
            out << count;
        }
        // Offset 4 + 32 + 1 = 37. The replacement is as long as the four bytes it overwrites, so
        // everything behind it stays in place.
        bytes.replace(4 + 2 * 16 + 1, 4, countBytes);
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "old"));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        in >> list;
        QVERIFY(in.status() != QDataStream::Ok);
    }

    void truncationAtEveryByte()
    {
        ZrAnnotationList source;
        source.append(boxAt(0, 0, "one"));
        source.append(boxAt(0, 0, "two"));
        const QByteArray bytes = written(source);
        // Each shorter prefix has to leave a failed status, even the one that lacks just the last
        // byte of the closing tag. Entries read before the cut may remain, hence the limit of two
        // and not zero.
        for (int cut = 0; cut < bytes.size(); ++cut) {
            ZrAnnotationList list;
            list.append(boxAt(0, 0, "old")); // displaced, freed with the list
            QDataStream in(bytes.left(cut));
            in.setVersion(QDataStream::Qt_4_8);
            in >> list;
            QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(cut)));
            QVERIFY(list.items.size() <= 2);
        }
    }

    void legacyBlocks_data()
    {
        QTest::addColumn<bool>("graph");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<qint16>("version");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("result");
        QTest::newRow("format 4") << false << QByteArray("ZrAnnotationList") << qint16(1)
                                  << QByteArray("/ZrAnnotationList/") << true;
        QTest::newRow("format 4, wrong end")
            << false << QByteArray("ZrAnnotationList") << qint16(1) << QByteArray("/x/") << false;
        QTest::newRow("format 4, version 0") << false << QByteArray("ZrAnnotationList") << qint16(0)
                                             << QByteArray("/ZrAnnotationList/") << false;
        QTest::newRow("format 4, wrong tag")
            << false << QByteArray("ZrGAnnotationList") << qint16(1)
            << QByteArray("/ZrGAnnotationList/") << false;
        QTest::newRow("graph record") << true << QByteArray("ZrGAnnotationList") << qint16(1)
                                      << QByteArray("/ZrGAnnotationList/") << true;
    }

    void legacyBlocks()
    {
        QFETCH(bool, graph);
        QFETCH(QByteArray, tag);
        QFETCH(qint16, version);
        QFETCH(QByteArray, end);
        QFETCH(bool, result);
        // The reader runs under format 3 for the graph record and format 4 for the others; the
        // scope object lives until the test ends.
        ZrFormatVersionScope generation(graph ? 3 : 4);
        const QByteArray bytes = legacyBlock(tag, version, 0, QByteArray(), end);
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "old"));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        const bool read = graph ? list.readGAnnotationList(in) : list.readLegacy(in);
        QCOMPARE(read, result);
        // The old item is dropped as soon as tag and version are accepted. The wrong-end row
        // therefore returns false and still leaves an empty list, while version 0 and the wrong
        // tag keep "old".
        QCOMPARE(list.items.isEmpty(),
            version >= 1 && tag == (graph ? "ZrGAnnotationList" : "ZrAnnotationList"));
    }

    void legacyDamagedCounts_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::newRow("negative") << qint32(-5);
        QTest::newRow("huge") << qint32(1000000);
    }

    void legacyDamagedCounts()
    {
        QFETCH(qint32, count);
        ZrFormatVersionScope generation(4);
        // Nothing but the closing string follows the count, so neither -5 nor 1000000 entries can
        // be satisfied, and the reader must also mark the stream as failed.
        const QByteArray bytes
            = legacyBlock("ZrAnnotationList", 1, count, QByteArray(), "/ZrAnnotationList/");
        ZrAnnotationList list;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(!list.readLegacy(in));
        QVERIFY(in.status() != QDataStream::Ok);
    }

    void copyFromKeepsOldAnnotationsOwned()
    {
        ZrAnnotationList source;
        source.append(boxAt(0, 0, "a"));
        source.removed << boxAt(0, 0, "r");
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "old"));
        list.removed << boxAt(0, 0, "old removed");
        list.copyFrom(source);
        QCOMPARE(texts(list), texts(source));
        QCOMPARE(list.removed.size(), 1);
        // The removed annotations are copied as new objects; sharing the pointer would leave two
        // lists owning it.
        QVERIFY(list.removed[0] != source.removed[0]);
        // The sanitizer build reports the old ones if the list does not free them.
    }

    void optionsOnlyChangesShow()
    {
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "x*y"));
        ZrAnnotation *live = list.items[0];
        QImage image(400, 400, QImage::Format_ARGB32);
        auto paint = [&] {
            QPainter painter(&image);
            list.paint(&painter, 1.0);
        };
        // The first paint builds the rich text, so the counter read in the loop starts from a
        // settled state.
        paint();
        // The label text stays "x*y" throughout. An accepted dialog must cause exactly one rebuild
        // at the next paint and none at the one after, and the second round shows that this works
        // repeatedly.
        for (int round = 1; round <= 2; ++round) {
            const int before = live->richText.buildCount;
            ZrFakeInteraction::active().dialogAnswers
                << [](QDialog *) { return int(QDialog::Accepted); };
            list.editProperties(0, nullptr);
            paint();
            QCOMPARE(live->richText.buildCount, before + 1);
            paint();
            QCOMPARE(live->richText.buildCount, before + 1);
        }
    }

    void editProperties_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("setAsDefault");
        QTest::newRow("accepted") << int(QDialog::Accepted) << false;
        QTest::newRow("cancelled") << int(QDialog::Rejected) << false;
        // Storing the defaults is independent of how the dialog ends: the defaults change although
        // the annotation does not.
        QTest::newRow("set as default, then cancel") << int(QDialog::Rejected) << true;
    }

    void editProperties()
    {
        QFETCH(int, answer);
        QFETCH(bool, setAsDefault);
        ZrAnnotationList list;
        list.append(boxAt(0, 0, "text"));
        ZrAnnotation *live = list.items[0];
        // Starting at 2 for the annotation and 1 for the defaults, with 5 chosen in the dialog,
        // each outcome can be told apart.
        live->options.decimalPlaces = 2;
        const bool marker = live->options.equationOptions.RefreshToggle;
        ZrOptionsAnnotation defaults;
        defaults.decimalPlaces = 1;
        ZrFakeInteraction::active().dialogAnswers << [answer, setAsDefault](QDialog *dialog) {
            // Any other dialog is rejected, so the checks on the accepted row would then fail.
            auto *properties = qobject_cast<ZrAnnotation3Properties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            properties->ui->decimalPoints->setCurrentIndex(5);
            if (setAsDefault)
                properties->setAsDefault();
            if (answer == QDialog::Accepted)
                properties->accept(); // what OK does
            return answer;
        };
        list.editProperties(0, &defaults);
        QCOMPARE(ZrFakeInteraction::active().dialogRequests,
            QStringList {QStringLiteral("Annotation Properties")});
        const bool accepted = answer == QDialog::Accepted;
        // The edit works on the annotation in place; the list must not swap in another object.
        QCOMPARE(list.items[0], live);
        QCOMPARE(live->options.decimalPlaces, accepted ? 5 : 2);
        // Accepting flips the toggle relative to its former value, so the check compares with the
        // saved marker and not with a fixed true or false.
        QCOMPARE(live->options.equationOptions.RefreshToggle, accepted ? !marker : marker);
        QCOMPARE(defaults.decimalPlaces, setAsDefault ? 5 : 1);
        QCOMPARE(ZrFakeInteraction::active().beeps, setAsDefault ? 1 : 0);
    }
};

ZR_TEST_MAIN(TestZrAnnotationList)
#include "tst_zrannotationlist.moc"
