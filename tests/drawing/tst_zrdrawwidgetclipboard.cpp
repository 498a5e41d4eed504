/*
 * Checks how figures and pictures travel through copy, cut and paste. Each test builds a Fixture,
 * a document with one page; copy() fills the document's own figure clipboard, and paste() has to
 * choose between those figures and a picture on the system clipboard. A foreign picture becomes a
 * bitmap figure and empties the figure clipboard, while a picture the document knows as its own,
 * by its pixels or by a token, still pastes the figures. The system clipboard is shared by all
 * tests, so it is emptied before and after each one.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrDrawingTestState.h"
#include "ZrFigBitmap.h"
#include "ZrFigGallery.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace {
// States that the given point of the dependent figure lies on the target. The link is made of ids,
// not pointers, so copies with new ids need it rewritten.
ZrAttachment onFigure(ZrFigure *target, ZrFigure *dependent, int point)
{
    ZrAttachment record;
    record.kind = ZrAttachmentKind::OnFigure;
    record.firstFigureId = target->id;
    record.dependentFigureId = dependent->id;
    record.dependentPoint = point;
    return record;
}

// Puts the line straight into the page without an undo step, so an undo after a paste reverts just
// the paste. With select false the line stays out of the next copy.
ZrFigure *addLine(ZrDrawWidget &page, ZrVector a, ZrVector b, bool select = true)
{
    ZrFigure *line = ZrTestPageLine::from(a, b);
    page.figures.append(line);
    if (select)
        page.selection.append(line);
    return line;
}

QImage filledImage(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// PNG stores straight alpha, so a premultiplied image is converted when it is saved and may come
// back in another format. Comparing it with the source therefore takes more than a look at the raw
// bytes.
QImage afterPngRoundTrip(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QImage::fromData(bytes, "PNG");
}

/// A document with one page, the system clipboard emptied.
struct Fixture
{
    Fixture()
    {
        QGuiApplication::clipboard()->clear();
        document.addGraphic(&page);
    }
    // The document is declared before the page that takes its address: members are built in this
    // order and destroyed in reverse, so the page goes first while its document still exists.
    ZrDrawCollection document;
    ZrDrawWidget page {&document};
};
} // namespace

/// Copy, cut and paste of figures through the document's clipboard, and
/// pictures pasted from the system clipboard.
class TestZrDrawWidgetClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        ZrDrawingTestState::reset();
    }

    // Of the two attachments, b on a lies wholly inside the selection and must be carried over to
    // the new ids. The one of c points to a figure that is not selected and has to be dropped.
    void pastedCopiesKeepOnlyTheAttachmentsAmongThemselves()
    {
        Fixture f;
        ZrFigure *a = addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
        ZrFigure *b = addLine(f.page, ZrVector(500, 0), ZrVector(500, 1000));
        ZrFigure *outside = addLine(f.page, ZrVector(0, 2000), ZrVector(1000, 2000), false);
        ZrFigure *c = addLine(f.page, ZrVector(500, 2000), ZrVector(500, 3000));
        b->points.setAttachment(0, onFigure(a, b, 0));
        c->points.setAttachment(0, onFigure(outside, c, 0));

        f.page.copy();
        QCOMPARE(f.document.clipboard.items.size(), 3);
        // Reverse selection order, and the copies' attachments among themselves.
        ZrFigure *copyA = f.document.clipboard.items.at(2);
        // The clipboard's own copies are already linked to one another; the record names the
        // copied a, not the figure on the page.
        QCOMPARE(
            f.document.clipboard.items.at(1)->points.at(0)->attachment().firstFigureId, copyA->id);

        // The page held four figures and gains the three copies, which makes seven. The copies
        // become the selection and, although the clipboard is reversed, stand in the original
        // order a, b, c.
        f.page.paste();
        QCOMPARE(f.page.selection.items.size(), 3);
        QCOMPARE(f.page.figures.items.size(), 7);
        ZrFigure *pastedA = f.page.selection.items.at(0);
        ZrFigure *pastedB = f.page.selection.items.at(1);
        ZrFigure *pastedC = f.page.selection.items.at(2);
        QVERIFY(pastedA != a && pastedB != b && pastedC != c);
        QCOMPARE(pastedB->points.at(0)->attachment().firstFigureId, pastedA->id);
        QCOMPARE(pastedA->dependents.size(), 1);
        QCOMPARE(pastedA->dependents.at(0).dependentFigureId, pastedB->id);
        // setAttachment() on b gave a no dependent entry, and the paste must not give it one
        // either: the pasted b belongs to the pasted a.
        QCOMPARE(a->dependents.size(), 0);
        // The copy of c, attached to a figure left behind, is free.
        QCOMPARE(pastedC->points.at(0)->attachment().firstFigureId, -1);
        QCOMPARE(outside->dependents.size(), 0);
        // A pasted figure uses the constants of the page it lands on.
        QCOMPARE(pastedA->constantSet.data(), &f.page.constants);
    }

    void successivePastesCascadeByOneGridStep()
    {
        Fixture f;
        // Each paste lies one grid step from the one before, in both directions. The start point
        // (100, 200) gives (800, 900) and then (1500, 1600).
        f.page.grid.size = 700;
        addLine(f.page, ZrVector(100, 200), ZrVector(1000, 200));
        f.page.copy();
        f.page.paste();
        QCOMPARE(f.page.selection.items.size(), 1);
        const ZrVector first = f.page.selection.items.at(0)->points.at(0)->position;
        f.page.paste();
        QCOMPARE(f.page.selection.items.size(), 1);
        const ZrVector second = f.page.selection.items.at(0)->points.at(0)->position;
        QCOMPARE(first.x, 800.0);
        QCOMPARE(first.y, 900.0);
        QCOMPARE(second.x, 1500.0);
        QCOMPARE(second.y, 1600.0);
        QCOMPARE(f.page.figures.items.size(), 3);
    }

    // Both pasted lines form one undo step: the count goes from 4 back to 2 and returns to 4 with
    // redo.
    void oneUndoRemovesAWholePaste()
    {
        Fixture f;
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
        addLine(f.page, ZrVector(0, 500), ZrVector(1000, 500));
        f.page.copy();
        f.page.paste();
        QCOMPARE(f.page.figures.items.size(), 4);
        f.page.undo();
        QCOMPARE(f.page.figures.items.size(), 2);
        f.page.redo();
        QCOMPARE(f.page.figures.items.size(), 4);
    }

    void cutCopiesAndDeletes()
    {
        Fixture f;
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
        f.page.cut();
        // Cutting empties the page, but the clipboard keeps its figure, so the paste below can
        // bring it back.
        QCOMPARE(f.document.clipboard.items.size(), 1);
        QVERIFY(f.page.figures.items.isEmpty());
        f.page.paste();
        QCOMPARE(f.page.figures.items.size(), 1);
    }

    // A new type code alone would not do: the copy must also be an object of the group class and
    // not of the gallery class. Its children are copied too, so later edits to the copy do not
    // reach the figure on the page.
    void aGalleryFigureIsCopiedAsAGroup()
    {
        Fixture f;
        auto *gallery = static_cast<ZrFigGallery *>(gFigureRegistry.create(ToolGalleryUse, 0));
        gallery->children.append(ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 1000)));
        f.page.figures.append(gallery);
        f.page.selection.append(gallery);
        f.page.copy();
        // The figure on the page stays a gallery figure.
        QCOMPARE(gallery->typeCode, int(ToolGalleryUse));
        QCOMPARE(f.document.clipboard.items.size(), 1);
        ZrFigure *copy = f.document.clipboard.items.at(0);
        QCOMPARE(copy->typeCode, int(FigureGroup));
        QVERIFY(!dynamic_cast<ZrFigGallery *>(copy));
        auto *group = dynamic_cast<ZrFigGroup *>(copy);
        QVERIFY(group);
        QCOMPARE(group->children.size(), 1);
        QVERIFY(group->children.at(0) != gallery->children.at(0));
    }

    void aForeignPictureBecomesAPictureFigure_data()
    {
        QTest::addColumn<bool>("copyFirst");
        QTest::addColumn<double>("scale");
        QTest::newRow("empty figure clipboard") << false << 1.0;
        QTest::newRow("figures copied, newer picture") << true << 2.5;
    }

    void aForeignPictureBecomesAPictureFigure()
    {
        QFETCH(bool, copyFirst);
        QFETCH(double, scale);
        Fixture f;
        f.page.setScale(scale);
        if (copyFirst) {
            addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
            f.page.copy();
        }
        const int before = int(f.page.figures.items.size());
        // Set after the figures were copied, so the picture is the newer content and must win over
        // them. Pasting it empties the figure clipboard.
        QGuiApplication::clipboard()->setImage(filledImage(40, 30, Qt::blue));
        f.page.paste();
        QVERIFY(f.document.clipboard.items.isEmpty());
        QCOMPARE(int(f.page.figures.items.size()), before + 1);
        auto *picture = dynamic_cast<ZrFigBitmap *>(f.page.figures.items.last());
        QVERIFY(picture);
        QVERIFY(picture->bitmapData()->hasImage);
        QCOMPARE(picture->bitmapData()->image.size(), QSize(40, 30));
        QCOMPARE(picture->points.at(0)->position.x, 1000.0);
        QCOMPARE(picture->points.at(0)->position.y, 1000.0);
        // The picture starts at (1000, 1000) and each pixel takes scale() units. At a scale of
        // 2.5, 40 by 30 pixels cover 100 by 75 units, which puts the opposite corner at (1100,
        // 1075).
        QCOMPARE(picture->points.at(2)->position.x, 1000.0 + 40 * f.page.scale());
        QCOMPARE(picture->points.at(2)->position.y, 1000.0 + 30 * f.page.scale());
        QVERIFY(f.page.lastCreated == nullptr);
        f.page.undo();
        QCOMPARE(int(f.page.figures.items.size()), before);
    }

    // The rows go from easy to hard: the same image, an image saved and loaded again, and one
    // whose pixels differ so that just the token can identify it.
    void theProgramsOwnPictureStillPastesFigures_data()
    {
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("picture as copied") << false << false;
        QTest::newRow("after a PNG round trip") << true << false;
        QTest::newRow("token beside another form") << true << true;
    }

    void theProgramsOwnPictureStillPastesFigures()
    {
        QFETCH(bool, roundTrip);
        QFETCH(bool, withToken);
        Fixture f;
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
        f.page.copy();
        QImage own = filledImage(8, 8, QColor(10, 20, 30, 128));
        const QByteArray token = ZrGraphicCollection::newPictureToken();
        // Tells the document which picture and which token stand for its copied figures; paste()
        // compares the system clipboard with these.
        f.document.setCopiedImage(own, token);
        auto *data = new QMimeData;
        QImage onClipboard = roundTrip ? afterPngRoundTrip(own) : own;
        if (withToken) {
            // One changed pixel makes the picture differ from the copied one. The image shares its
            // data until it is written to, so this does not alter the document's copy.
            onClipboard.setPixel(0, 0, qRgb(1, 2, 3));
            data->setData(ZrGraphicCollection::pictureTokenFormat(), token);
        }
        data->setImageData(onClipboard);
        // The clipboard takes ownership of the mime data, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        f.page.paste();
        // The original line and its copy; no bitmap figure was made, and the figure clipboard is
        // kept for further pastes.
        QCOMPARE(f.page.figures.items.size(), 2);
        QVERIFY(!dynamic_cast<ZrFigBitmap *>(f.page.figures.items.last()));
        QCOMPARE(f.document.clipboard.items.size(), 1);
    }

    // An empty selection is copied like any other and replaces the earlier figure with nothing, so
    // the paste that follows adds no figure.
    void copyWithNothingSelectedEmptiesTheClipboard()
    {
        Fixture f;
        addLine(f.page, ZrVector(0, 0), ZrVector(1000, 0));
        f.page.copy();
        QCOMPARE(f.document.clipboard.items.size(), 1);
        f.page.clearSelection();
        f.page.copy();
        QVERIFY(f.document.clipboard.items.isEmpty());
        f.page.paste();
        QCOMPARE(f.page.figures.items.size(), 1);
    }
};

ZR_TEST_MAIN(TestZrDrawWidgetClipboard)
#include "tst_zrdrawwidgetclipboard.moc"
