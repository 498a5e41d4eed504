/*
 * Checks annotation figures from creation to undo. The direct tests place three points through
 * created(), then move, paint or stream the figure and compare its five stored points and its
 * annotation data. Painting matters beyond its picture: it measures the text that the box is
 * fitted to and rebuilds the rich text. The last two tests drive a whole page, where editor,
 * toolbar, selection and undo list work on the same figure. The figure registry must be filled
 * before the first figure is made, and settings and fake dialog answers are cleared before each
 * test.
 */
#include "ZrFigAnnotation.h"

#include "../../drawing/canvas/ZrPageGestures.h"
#include "GADFactory.h"
#include "ZrAnnotationMiniToolbar.h"
#include "ZrColorButton.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigText.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTextEditor.h"
#include "ZrTextFigures.h"
#include "ZrUndoRec.h"

#include <QDialog>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

namespace {

// The cast yields null if the registry hands back another figure type, which newFigure() checks
// before the other tests rely on it.
ZrFigAnnotation *newAnnotation()
{
    return dynamic_cast<ZrFigAnnotation *>(gFigureRegistry.create(FigureAnnotation, 0));
}

/// Anchor at a, first corner at b, opposite corner at c.
ZrFigAnnotation *created(ZrVector a, ZrVector b, ZrVector c)
{
    ZrFigAnnotation *figure = newAnnotation();
    // Each point is placed first and the step advanced after it, so the next point lands on the
    // next control point. Three rounds leave creationStep at 4.
    for (ZrVector p : {a, b, c}) {
        GADAttractedPoint at(p);
        figure->placeControlPoint(&at);
        figure->nextCreationStep();
    }
    return figure;
}

// Painting is done for its side effects on the figure: it measures the text and builds the rich
// text when needed. Tests call this twice where the second paint must use what the first one
// measured.
void paintOnce(ZrFigure *figure)
{
    ZrRecordingPaintDevice device(QSize(6000, 6000));
    QPainter painter(&device);
    figure->paint(&painter, false, nullptr);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one. A slot
// ending in _data supplies the rows for the test of the same name.
class TestZrFigAnnotation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTextFigures(); }
    // newFigure() stores an anchor type in the settings; without the clearing here it would carry
    // over into figures made by later tests.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void newFigure()
    {
        {
            // The setting has to be stored before the figure is created, because a new annotation
            // takes its default anchor type from there.
            QSettings settings;
            settings.setValue(QStringLiteral("Annotation/AnchorType"), 5);
        }
        ZrFigAnnotation *figure = newAnnotation();
        QVERIFY(figure);
        QCOMPARE(figure->typeCode, int(FigureAnnotation));
        // All five points exist from the start: point 0 is the anchor, points 1 to 4 are the
        // corners of the box. A targetId of -1 means that no figure is attached.
        QCOMPARE(figure->points.count(), 5);
        QCOMPARE(figure->editData()->targetId, -1);
        QVERIFY(figure->annotation().text.isEmpty());
        QVERIFY(!figure->annotation().shown);
        QCOMPARE(figure->annotation().options.anchorType, 5);
        QVERIFY(!figure->canTransform());
    }

    void creationAndBoxFitting()
    {
        ZrFigAnnotation *figure
            = created(ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 2000));
        QCOMPARE(figure->creationStep, 4);
        // The two missing corners are derived from the given ones: point 2 takes x 3000 from the
        // opposite corner and y 1000 from the first, point 4 takes x 1000 and y 2000.
        QCOMPARE(storedPoints(figure),
            (QVector<ZrVector> {ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 1000),
                ZrVector(3000, 2000), ZrVector(1000, 2000)}));
        // The label position is the first corner relative to the anchor: 1000 - 100 = 900 in both
        // directions.
        QCOMPARE(figure->annotation().labelPosition, ZrVector(900, 900));
        QVERIFY(figure->annotation().placed);
        // Page points are numbered differently from stored points: page point 0 is the bottom left
        // corner, stored as point 4, and the anchor comes last.
        QCOMPARE(figure->pagePoint(0), ZrVector(1000, 2000));
        QCOMPARE(figure->pagePoint(4), ZrVector(100, 100));

        figure->setText(
            QStringLiteral("<p>Hello</p>"), QStringLiteral("Hello"), EquationModeText, true);
        paintOnce(figure);
        paintOnce(figure); // the box fits the size measured by the paint before
        const ZrAnnotation &shown = figure->annotation();
        QVERIFY(shown.textSize.width > 0);
        const ZrVector p1 = figure->points.at(1)->position;
        // The fitted box replaces the drawn 2000 by 1000 one. Point 1 stays as the fixed corner,
        // and the margin is added once to the text size, not once for each side.
        QCOMPARE(
            figure->points.at(2)->position, p1 + ZrVector(shown.margin + shown.textSize.width, 0));
        QCOMPARE(
            figure->points.at(4)->position, p1 + ZrVector(0, shown.margin + shown.textSize.height));
    }

    // Anchor and box move separately: translating shifts the corners only, dragging point 0 shifts
    // the anchor only, and rotating changes nothing. The points are captured again before a step
    // that must leave them alone, since earlier steps have moved them.
    void moves()
    {
        ZrFigAnnotation *figure
            = created(ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 2000));
        QVector<ZrVector> before = storedPoints(figure);
        QVERIFY(figure->translate(ZrVector(5, 5)));
        QCOMPARE(figure->points.at(0)->position, before[0]);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(figure->points.at(i)->position, before[i] + ZrVector(5, 5));

        before = storedPoints(figure);
        // Point 3 is a box corner, and dragging it must leave all five points where they are.
        figure->dragControlPoint(
            3, GADAttractedPoint(ZrVector(9000, 9000)), ZrVector(9000, 9000), true, false);
        QCOMPARE(storedPoints(figure), before);
        figure->dragControlPoint(
            0, GADAttractedPoint(ZrVector(50, 60)), ZrVector(50, 60), true, false);
        QCOMPARE(figure->points.at(0)->position, ZrVector(50, 60));
        QCOMPARE(figure->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::Keep));
        // The label position follows the anchor. Corner 1 is at (1005, 1005) after the
        // translation, so the anchor at (50, 60) gives (955, 945).
        QCOMPARE(
            figure->annotation().labelPosition, figure->points.at(1)->position - ZrVector(50, 60));

        before = storedPoints(figure);
        figure->rotate(90, ZrVector(0, 0), 1, false);
        QCOMPARE(storedPoints(figure), before);
        // A locked figure refuses the move and reports it by returning false.
        figure->style->locked = true;
        QVERIFY(!figure->translate(ZrVector(5, 5)));
    }

    void hitTest_data()
    {
        QTest::addColumn<int>("anchorType");
        QTest::addColumn<bool>("onSegment");
        QTest::newRow("anchor line") << 2 << true;
        QTest::newRow("no anchor") << 8 << false;
    }

    void hitTest()
    {
        QFETCH(int, anchorType);
        QFETCH(bool, onSegment);
        ZrFigAnnotation *figure
            = created(ZrVector(0, 0), ZrVector(1000, 1000), ZrVector(3000, 2000));
        figure->annotation().options.anchorType = anchorType;
        // The point (500, 500) lies halfway between the anchor and the first corner, outside the
        // box that starts at 1000. It can only be hit through the anchor line, so the result
        // depends on the anchor type.
        QCOMPARE(figure->distanceTest(ZrVector(500, 500), 10), onSegment);
        // The centre of the box is hit with either anchor type.
        QVERIFY(figure->distanceTest(ZrVector(2000, 1500), 10));
    }

    void legacyCornerOrder()
    {
        ZrFigAnnotation *figure
            = created(ZrVector(0, 0), ZrVector(1000, 1000), ZrVector(3000, 2000));
        const QVector<ZrVector> before = storedPoints(figure);
        figure->editData()->legacyCornerOrder = true;
        figure->recompute();
        // The corners are reversed, so 1 swaps with 4 and 2 with 3, while the anchor keeps index
        // 0. Point 1 thus becomes the former (1000, 2000).
        QCOMPARE(storedPoints(figure),
            (QVector<ZrVector> {before[0], before[4], before[3], before[2], before[1]}));
        // recompute() clears the flag once the corners are reordered. If it stayed set, the second
        // recompute() would swap them back.
        QVERIFY(!figure->editData()->legacyCornerOrder);
        figure->recompute();
        QCOMPARE(storedPoints(figure)[1], before[4]);
    }

    void attachmentFillsParameters()
    {
        ZrFigure *target = gFigureRegistry.create(ToolText, 0);
        ZrFigAnnotation *figure
            = created(ZrVector(0, 0), ZrVector(1000, 1000), ZrVector(3000, 2000));
        // The parameter starts without a value, so whatever is read from it later was filled in by
        // applyAttachmentTarget().
        figure->annotation().addParameter(QStringLiteral("$u"), QString());
        figure->editData()->targetId = target->id;
        ZrAttachment attachment;
        attachment.kind = ZrAttachmentKind::Keep;
        attachment.firstFigureId = target->id;
        figure->points.setAttachment(0, attachment);
        ZrAttachmentTarget where;
        where.parameter = 0.25;
        where.text = QStringLiteral("t");
        figure->applyAttachmentTarget(where);
        QCOMPARE(figure->points.at(0)->attachment().target.parameter, 0.25);
        QCOMPARE(figure->points.at(0)->attachment().target.text, QStringLiteral("t"));
        // Besides storing the target, the call gives the "$u" parameter its unit suffix, which
        // needs targetId to name an existing figure.
        QCOMPARE(figure->annotation().parameterValue(QStringLiteral("$u")),
            ZrFigure::unitSuffix(QStringLiteral("$u")));

        // Without a figure of targetId only the target is stored.
        figure->editData()->targetId = 999;
        where.parameter = 0.5;
        figure->applyAttachmentTarget(where);
        QCOMPARE(figure->points.at(0)->attachment().target.parameter, 0.5);
    }

    void recordBytes()
    {
        ZrEditDataAnnotation record;
        record.targetId = 7;
        QByteArray base;
        QByteArray annotationBytes;
        {
            QDataStream out(&base, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            // The qualified call writes the base part alone. After it come a 16-bit 4, the
            // targetId, the annotation and last the note.
            record.ZrEditData::write(out);
            out << qint16(4) << qint32(7);
        }
        {
            QDataStream out(&annotationBytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            record.annotation.write(out);
        }
        // QDataStream writes a null QString as the length ffffffff and an empty one as length 0,
        // so the two notes differ in their four bytes.
        QByteArray nullNote = QByteArray::fromHex("ffffffff");
        QCOMPARE(QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); })),
            base + annotationBytes + nullNote);
        record.note = QStringLiteral("");
        QCOMPARE(QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); })),
            base + annotationBytes + QByteArray(4, '\0'));

        record.note = QStringLiteral("n");
        record.annotation.text = QStringLiteral("<p>x</p>");
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            record.write(out);
        }
        ZrEditDataAnnotation back;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(back.read(in));
        QCOMPARE(back.targetId, 7);
        QCOMPARE(back.note, QStringLiteral("n"));
        QCOMPARE(back.annotation.text, QStringLiteral("<p>x</p>"));
        // A record in the current layout must not ask for the corners to be reordered.
        QVERIFY(!back.legacyCornerOrder);
    }

    void outlineSurvivesSaving()
    {
        // A box drawn here keeps its outline when the document is read
        // back; only blocks of the older layout lose theirs.
        ZrFigAnnotation *figure
            = created(ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 2000));
        figure->annotation().options.rectPen.setWidthPt(1.5);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            figure->editData()->write(out);
        }
        // Only the edit data goes through the stream, so a fresh annotation is enough to receive
        // it.
        ZrFigAnnotation *reopened = newAnnotation();
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(reopened->editData()->read(in));
        QCOMPARE(reopened->annotation().options.rectPen.widthPt, 1.5);
    }

    void optionsChangesRebuildOnce()
    {
        ZrTextEditor editor;
        ZrFigAnnotation *figure
            = created(ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 2000));
        figure->setText(QStringLiteral("<p>x*y</p>"), QString(), EquationModeAuto, true);
        figure->beginEdit(&editor, nullptr, nullptr);
        // This first paint builds the rich text, so the counts below start from a settled state.
        paintOnce(figure);
        // The second round shows that a later options change is noticed too, not just the first
        // one after the edit began.
        for (int round = 1; round <= 2; ++round) {
            const int before = figure->annotation().richText.buildCount;
            ZrFakeInteraction::active().dialogAnswers
                << [](QDialog *) { return int(QDialog::Accepted); };
            editor.editOptions();
            paintOnce(figure);
            // The accepted dialog costs exactly one build at the next paint, and the paint after
            // that reuses the result.
            QCOMPARE(figure->annotation().richText.buildCount, before + 1);
            paintOnce(figure);
            QCOMPARE(figure->annotation().richText.buildCount, before + 1);
        }
        figure->endEdit(nullptr);
    }

    void wholeEditIsOneRecordThroughThePage()
    {
        ZrDrawCollection document;
        auto *editor = new ZrTextEditor;
        auto *toolbar = new ZrAnnotationMiniToolbar;
        document.textEditor = editor;
        document.annotationToolbar = toolbar;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrFigAnnotation *figure
            = created(ZrVector(100, 100), ZrVector(1000, 1000), ZrVector(3000, 2000));
        page.addFigure(figure);
        page.selection.append(figure);
        ZrPageGestures gestures(page);
        page.editFigureProperties();
        QVERIFY(page.textEditing);
        QVERIFY(figure->editor == editor);
        // The toolbar points at the figure's own annotation rather than a copy, so its changes
        // reach the figure at once.
        QCOMPARE(toolbar->annotation.get(), &figure->annotation());

        editor->ui->textEdit->insertPlainText(QStringLiteral("note"));
        QVERIFY(figure->annotation().text.contains(QStringLiteral("note")));
        toolbar->ui->penColor_2->setColor(Qt::red);
        // The signal is emitted by hand, after the colour is set, to stand for the user's choice
        // in the button.
        emit toolbar->ui->penColor_2->colorChange();
        QCOMPARE(figure->annotation().options.rectPen.pen.color(), QColor(Qt::red));

        // The click is far outside the box, which ends the edit.
        gestures.click(QPoint(20000, 20000));
        QVERIFY(!page.textEditing);
        QVERIFY(!figure->editor);
        QVERIFY(!figure->toolbar);
        // Unbound with the edit: the toolbar left on screen writes nowhere.
        QVERIFY(!toolbar->annotation);
        // One undo takes back both the typed text and the pen colour, and one redo returns both,
        // so the edit is a single step.
        page.undo();
        QVERIFY(!figure->annotation().text.contains(QStringLiteral("note")));
        QVERIFY(figure->annotation().options.rectPen.pen.color() != QColor(Qt::red));
        page.redo();
        QVERIFY(figure->annotation().text.contains(QStringLiteral("note")));
        QCOMPARE(figure->annotation().options.rectPen.pen.color(), QColor(Qt::red));
    }

    void addAnnotationAttachesToTheSelectedFigure()
    {
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrFigure *target = gFigureRegistry.create(ToolTextFilled, 0);
        for (int i = 0; i < 4; ++i)
            target->points.editPoint(i)->position = QVector<ZrVector> {
                ZrVector(0, 0), ZrVector(2000, 0), ZrVector(2000, 1000), ZrVector(0, 1000)}[i];
        // The corners were written directly into the points, so the figure is marked as changed
        // before it is recomputed.
        target->needsUpdate = true;
        target->recompute();
        page.addFigure(target);
        page.selection.append(target);
        ZrAnnotation given;
        given.setPlainText(QStringLiteral("label"));
        given.boxRect = QRectF(3000, 3000, 500, 200);
        // The anchor lies inside the selected 2000 by 1000 target, while the box starts at (3000,
        // 3000), well clear of it.
        given.anchorPoint = QPointF(100, 100);
        page.pressPos = QPoint(100, 100);
        page.addAnnotation(given);
        // The new annotation takes over the selection from the target and sits after it in the
        // page's figure list.
        auto *figure = dynamic_cast<ZrFigAnnotation *>(page.firstSelected());
        QVERIFY(figure);
        QCOMPARE(page.figures.indexOf(figure), 1);
        QCOMPARE(figure->editData()->targetId, target->id);
        QCOMPARE(figure->points.at(1)->position, ZrVector(3000, 3000));
        QCOMPARE(figure->annotation().text, given.text);
    }
};

// The test class with Q_OBJECT is defined in this source file, so its moc output has to be
// included here as well.
ZR_TEST_MAIN(TestZrFigAnnotation)
#include "tst_zrfigannotation.moc"
