/*
 * Checks text box figures: creation, reflection, painting, stored records of the current and two
 * older generations, and editing on a page. Direct tests build a box by press and release through
 * created(), while the record tests assemble the expected or legacy bytes by hand and run them
 * through the edit data. The page tests use simulated gestures, so that creation, typing, fitting
 * and undo run in their real order. The registry must be filled before any box is made, and each
 * test starts with cleared settings and fake dialog answers.
 */
#include "ZrFigText.h"

#include "../../drawing/canvas/ZrPageGestures.h"
#include "GADFactory.h"
#include "GADLine.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTextEditor.h"
#include "ZrTextFigures.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

// The various tool codes give the same figure class with different defaults, so one helper serves
// them all.
ZrFigText *newBox(int code = ToolText)
{
    return dynamic_cast<ZrFigText *>(gFigureRegistry.create(code, 0));
}

/// A box placed as the page places it: the press, then the release.
ZrFigText *created(QPoint press, QPoint release)
{
    ZrFigText *box = newBox();
    // The extra parentheses are needed: without them the line would declare a function named first
    // instead of a point.
    GADAttractedPoint first((ZrVector(press)));
    box->placeControlPoint(&first);
    box->nextCreationStep();
    GADAttractedPoint second((ZrVector(release)));
    box->placeControlPoint(&second);
    // The second step must report that the box is complete. If it does not, the caller gets null
    // and its QVERIFY fails.
    const bool complete = box->nextCreationStep();
    return complete ? box : nullptr;
}

/// The legacy style-record head (base record) of the older generations.
QByteArray legacyBase()
{
    // The explicit length 4 keeps the zero byte at the end of the first group, which a plain C
    // string would drop. The numbers are little-endian, unlike those of the current records.
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x04\x05\x06\x07", 4) + le32(2) + le32(0)
        + legacyString("1pt") + char(0);
}

/// An old font record: weight 400, face Arial, colour (1, 2, 3), size 0.
QByteArray legacyFontRecord()
{
    // The record has a fixed size of 52 bytes, and each replacement is as long as what it
    // replaces, so later offsets stay valid. The zeros left after the five letters of the face
    // name end it.
    QByteArray font(52, '\0');
    const QByteArray weight = le32(400);
    font.replace(4, 4, weight);
    font.replace(12, 5, QByteArray("Arial"));
    font[44] = 1;
    font[45] = 2;
    font[46] = 3;
    return font;
}

QByteArray be16(qint16 value)
{
    // QDataStream writes big-endian by default, so the expected bytes of current records are built
    // through the stream itself.
    return QByteArray::fromHex(writtenHex([value](QDataStream &out) { out << value; }));
}

QByteArray be32(qint32 value)
{
    return QByteArray::fromHex(writtenHex([value](QDataStream &out) { out << value; }));
}

// The bytes of default options, placed into expected records so that these tests do not depend on
// the inner layout of the options.
QByteArray optionsBlock()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << ZrEOptions();
    return bytes;
}

} // namespace

// The tests run independently of each other: cleanup() resets the shared drawing state, such as
// the current line and fill styles that codes() changes.
class TestZrFigText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTextFigures(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("framed");
        QTest::newRow("22 auto") << int(ToolAutoMaths) << int(EquationModeAuto) << false;
        QTest::newRow("23 text") << int(ToolText) << int(EquationModeText) << false;
        QTest::newRow("24 equation") << int(ToolEquation) << int(EquationModeEquation) << false;
        QTest::newRow("25 filled text") << int(ToolTextFilled) << int(EquationModeText) << true;
        QTest::newRow("26 filled equation")
            << int(ToolEquationFilled) << int(EquationModeEquation) << true;
    }

    void codes()
    {
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(bool, framed);
        // Both styles are set before the box is made, because a framed box takes them over at
        // creation. They differ from no pen and no brush, so a plain box that wrongly picked them
        // up would show.
        gCurrentLineStyle = Qt::DashLine;
        gCurrentFillStyle = Qt::SolidPattern;
        ZrFigText *box = newBox(code);
        QVERIFY(box);
        // Every code ends up as a ToolText figure; the tool survives only in the equation mode and
        // in the frame.
        QCOMPARE(box->typeCode, int(ToolText));
        QCOMPARE(box->editData()->equationMode, mode);
        QCOMPARE(box->editData()->margin, 5);
        QCOMPARE(box->familyName, QStringLiteral("Text"));
        QCOMPARE(box->snapLevelLimit, 1);
        QCOMPARE(box->style->pen.pen.style(), framed ? Qt::DashLine : Qt::NoPen);
        QCOMPARE(box->style->brush.style(), framed ? Qt::SolidPattern : Qt::NoBrush);
        QVERIFY(!box->isRotatable()); // no automatic marked points
        QVERIFY(box->canTransform());
    }

    void creation_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRect>("frame");
        // A click without a drag still gives a usable box: 100 by 100 from the clicked point, here
        // reaching to (600, 700).
        QTest::newRow("click") << QPoint(500, 600) << QPoint(500, 600) << QRect(500, 600, 100, 100);
        QTest::newRow("down right")
            << QPoint(100, 200) << QPoint(900, 700) << QRect(100, 200, 800, 500);
        // Whatever the direction of the drag, the corners are sorted, so the same four extremes
        // give the same frame.
        QTest::newRow("up left") << QPoint(900, 700) << QPoint(100, 200)
                                 << QRect(100, 200, 800, 500);
        QTest::newRow("up right") << QPoint(100, 700) << QPoint(900, 200)
                                  << QRect(100, 200, 800, 500);
        QTest::newRow("down left")
            << QPoint(900, 200) << QPoint(100, 700) << QRect(100, 200, 800, 500);
    }

    void creation()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QRect, frame);
        ZrFigText *box = created(press, release);
        QVERIFY(box);
        const double l = frame.x();
        const double t = frame.y();
        // The width is added to x because QRect::right() is one less than the edge: for 100 and
        // 800 it gives 899, not 900.
        const double r = l + frame.width();
        const double b = t + frame.height();
        // The corners are stored clockwise on screen from the top left, while page point 0 is the
        // bottom left.
        QCOMPARE(storedPoints(box),
            (QVector<ZrVector> {ZrVector(l, t), ZrVector(r, t), ZrVector(r, b), ZrVector(l, b)}));
        QCOMPARE(box->pagePoint(0), ZrVector(l, b));
        ZrVector anywhere(l, t);
        // Even exactly on a corner no control point is found, so this box offers none to grab.
        QCOMPARE(box->controlPointAt(anywhere), -1);
        // The middle of the box counts as a hit, and a point 50 units beyond its corner, with a
        // tolerance of 1, does not.
        QVERIFY(box->distanceTest(ZrVector((l + r) / 2, (t + b) / 2), 1.0));
        QVERIFY(!box->distanceTest(ZrVector(r + 50, b + 50), 1.0));
    }

    void reflection_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("horizontal line through the centre") << false;
        QTest::newRow("vertical line through the centre") << true;
    }

    void reflection()
    {
        QFETCH(bool, vertical);
        ZrFigText *box = created(QPoint(0, 0), QPoint(400, 200));
        const QVector<ZrVector> before = storedPoints(box);
        // Both mirror lines pass through the centre (200, 100), so the box covers the same area
        // afterwards and only the order of its points can change.
        const GADLine mirror = vertical ? GADLine(ZrVector(200, -100), ZrVector(200, 300))
                                        : GADLine(ZrVector(-100, 100), ZrVector(500, 100));
        box->reflect(mirror);
        if (!vertical) {
            // A mirror in the horizontal line leaves the points as they were, so the text is not
            // turned upside down.
            QCOMPARE(storedPoints(box), before);
        } else {
            // Turned by 180 degrees: point 0 at the bottom right.
            QCOMPARE(storedPoints(box),
                (QVector<ZrVector> {before[2], before[3], before[0], before[1]}));
        }
    }

    void paintingByRenderMode_data()
    {
        QTest::addColumn<int>("renderMode");
        QTest::newRow("normal") << 0;
        QTest::newRow("under construction") << 1;
        QTest::newRow("flood-fill image") << 3;
    }

    void paintingByRenderMode()
    {
        QFETCH(int, renderMode);
        ZrFigText *box = created(QPoint(100, 100), QPoint(2100, 1100));
        box->setText(
            QStringLiteral("<p>Hello</p>"), QStringLiteral("Hello"), EquationModeText, true);
        box->renderMode = renderMode;
        ZrRecordingPaintDevice device(QSize(3000, 3000));
        {
            // The painter is destroyed at the end of this block, so painting is finished before
            // the records are read.
            QPainter painter(&device);
            box->paint(&painter, false, nullptr);
        }
        const QVector<ZrPaintRecord> polygons = device.recordsOf(ZrPaintRecord::Polygon);
        // In the flood-fill image a text box must leave no trace at all, not even its frame.
        if (renderMode == 3) {
            QVERIFY(device.records().isEmpty());
            return;
        }
        QVERIFY(!polygons.isEmpty());
        if (renderMode == 1) {
            // A box under construction ends with a translucent green polygon and shows none of its
            // text.
            QCOMPARE(polygons.last().brush.color(), QColor(128, 255, 128, 80));
            QVERIFY(device.textDrawn().isEmpty());
            return;
        }
        QVERIFY(device.textDrawn().contains(QStringLiteral("Hello")));
        // Normal painting also updates the box: it stores the measured text size and sets editRect
        // to the frame, here 2000 by 1000 from (100, 100).
        QVERIFY(box->textSize.width > 0);
        QCOMPARE(box->editRect, QRect(100, 100, 2000, 1000));
    }

    void recordBytes()
    {
        ZrEditDataText record;
        // One string is null and the other empty, so a single record covers both forms: ffffffff
        // for the null html and a zero length for the empty plain text.
        record.html = QString();
        record.plainText = QStringLiteral("");
        record.equationMode = EquationModeAuto;
        record.margin = 5;
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            record.write(out);
        }
        QByteArray base;
        {
            QDataStream out(&base, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            record.ZrEditData::write(out);
        }
        // After the base part come a 16-bit 4, the two strings, the mode, the options and the
        // margin. The automatic mode is stored as 2.
        const QByteArray expected = base + be16(4) + QByteArray("\xff\xff\xff\xff", 4)
            + QByteArray(4, '\0') + be32(2) + optionsBlock() + be32(5);
        // The hex form is compared so that a failure prints readable bytes.
        QCOMPARE(bytes.toHex(), expected.toHex());

        ZrEditDataText back;
        // The html is filled beforehand, so a null value after reading proves that it was
        // overwritten.
        back.html = QStringLiteral("x");
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(back.read(in));
        QVERIFY(back.html.isNull());
        QVERIFY(!back.plainText.isNull() && back.plainText.isEmpty());
        QCOMPARE(back.equationMode, int(EquationModeAuto));
        QCOMPARE(back.margin, 5);
    }

    void truncatedRecordChangesNothing()
    {
        ZrEditDataText record;
        record.html = QStringLiteral("<p>a</p>");
        record.plainText = QStringLiteral("a");
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            record.write(out);
        }
        // The record is cut at every length short of the whole. The full length is left out, since
        // a complete record rightly replaces the text.
        for (int cut = 0; cut < bytes.size(); ++cut) {
            ZrEditDataText back;
            back.plainText = QStringLiteral("kept");
            QDataStream in(bytes.left(cut));
            in.setVersion(QDataStream::Qt_4_8);
            back.read(in);
            // The old text must survive wherever the data ends, so read() may not store a new
            // plainText before the rest of the record has arrived. The failure message gives the
            // cut position.
            QVERIFY2(back.plainText == QLatin1String("kept"), qPrintable(QString::number(cut)));
        }
    }

    void versionFourRecordKeepsEscapedBackslash()
    {
        // The reader chooses the old layout by the current format version, so this scope has to
        // stay open until the record is read.
        ZrFormatVersionScope generation(4);
        // In C++ source each backslash is doubled, so the data holds x, two backslashes and y,
        // which is RTF for a single backslash.
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi x\\\\y}");
        const QByteArray bytes = legacyBase() + le16(3) + le32(0) + legacyString(rtf)
            + legacyFontRecord() + le32(0) + char(0) + le32(0) + le32(0) + optionsBlock();
        ZrEditDataText record;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(record.read(in));
        // The status shows that the reader did not run past the end of the assembled record.
        QCOMPARE(in.status(), QDataStream::Ok);
        // The plain text keeps the RTF source unchanged, while the html holds the decoded text
        // with one backslash.
        QCOMPARE(record.plainText, QString::fromLatin1(rtf));
        QVERIFY2(record.html.contains(QStringLiteral("x\\y")), qPrintable(record.html));
        QVERIFY(!record.html.contains(QStringLiteral("x\\\\y")));
        QCOMPARE(record.equationMode, int(EquationModeAuto));
    }

    void versionThreeRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("text") << 0;
        QTest::newRow("equation") << 1;
    }

    void versionThreeRecord()
    {
        QFETCH(int, kind);
        ZrFormatVersionScope generation(3);
        // This layout carries plain text instead of RTF and has no options block at the end. The
        // string is a, one backslash, b.
        const QByteArray bytes = legacyBase() + le16(1) + le32(kind) + legacyString("a\\b")
            + legacyFontRecord() + le32(0) + char(0);
        ZrEditDataText record;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        QVERIFY(record.read(in));
        QCOMPARE(in.status(), QDataStream::Ok);
        // Reading doubles the backslash, so three characters become four.
        QCOMPARE(record.plainText, QStringLiteral("a\\\\b"));
        // The mode is text for both kinds. What was an equation is marked in the html instead, as
        // the run check below shows.
        QCOMPARE(record.equationMode, int(EquationModeText));
        // The face of the old font record ends up in the equation options, which are then used to
        // parse the html.
        QCOMPARE(record.equationOptions.Font.family(), QStringLiteral("Arial"));
        ZrAERichText rich;
        rich.setHtml(record.html, &record.equationOptions, false, true, false);
        QCOMPARE(rich.paragraphs.size(), size_t(1));
        const auto &runs = rich.paragraphs.front()->runs;
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs.front()->isEquation(), kind == 1);
        QCOMPARE(runs.front()->text(), QStringLiteral("a\\\\b"));
    }

    void editingThroughThePage()
    {
        ZrDrawCollection document;
        auto *editor = new ZrTextEditor;
        document.textEditor = editor;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        // The spies are attached before the drag, because finishing the box already opens the
        // editor.
        QSignalSpy shown(&document, &ZrDrawCollection::showTextEditor);
        QSignalSpy hidden(&document, &ZrDrawCollection::hideTextEditor);
        ZrPageGestures gestures(page);
        page.setTool(ToolEquation);
        gestures.drag(QPoint(1000, 1000), QPoint(5000, 3000));

        QVERIFY(page.textEditing);
        auto *box = dynamic_cast<ZrFigText *>(page.textEditFigure);
        QVERIFY(box);
        QCOMPARE(page.figures.indexOf(box), 0);
        QCOMPARE(shown.count(), 1);
        QVERIFY(box->editor == editor);
        // The equation box's text is underlined once, and the mode is 0 from now on.
        QCOMPARE(box->editData()->equationMode, int(EquationModeText));
        QVERIFY(!editor->ui->automaths->isChecked());

        editor->ui->textEdit->insertPlainText(QStringLiteral("x+1"));
        QCOMPARE(box->editData()->plainText, QStringLiteral("x+1"));
        // The page is drawn once while the edit is open, because painting measures the text and
        // the box is fitted to that size when the edit ends. The image is large enough to hold the
        // box up to (5000, 3000).
        QImage image(6000, 4000, QImage::Format_ARGB32);
        {
            QPainter painter(&image);
            page.drawFigures(&painter);
        }
        const ZrAESize measured = box->textSize;
        QVERIFY(measured.width > 0);

        // The group is noted after the box exists but before the edit ends, so an extra undo step
        // made by the ending would show.
        const int groupBefore = page.undoList()->currentGroup();
        gestures.click(QPoint(20000, 20000));
        QVERIFY(!page.textEditing);
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!box->editor);
        // The new box's typing is one step with its making.
        QCOMPARE(page.undoList()->currentGroup(), groupBefore);
        const ZrVector p0 = box->points.at(0)->position;
        QCOMPARE(p0, ZrVector(1000, 1000));
        // The top left corner stays and the opposite one moves in from (5000, 3000) to the
        // measured text size. Unlike the annotation box, no margin is added.
        QCOMPARE(box->points.at(2)->position, p0 + ZrVector(measured.width, measured.height));

        // A single undo removes the box together with its text, and redo returns it with both the
        // text and the fitted size.
        page.undo();
        QCOMPARE(page.figures.indexOf(box), -1);
        page.redo();
        QCOMPARE(page.figures.indexOf(box), 0);
        QCOMPARE(box->editData()->plainText, QStringLiteral("x+1"));
        QCOMPARE(box->points.at(2)->position, p0 + ZrVector(measured.width, measured.height));
    }

    void optionsChangesRebuildOnce()
    {
        ZrTextEditor editor;
        ZrFigText *box = created(QPoint(100, 100), QPoint(2100, 1100));
        box->setText(QStringLiteral("<p>x*y</p>"), QStringLiteral("x*y"), EquationModeAuto, true);
        box->beginEdit(&editor, nullptr, nullptr);
        // The text is built during painting, so the build count can only be judged after calling
        // this.
        auto paint = [box] {
            ZrRecordingPaintDevice device(QSize(3000, 3000));
            QPainter painter(&device);
            box->paint(&painter, false, nullptr);
        };
        paint();
        for (int round = 1; round <= 2; ++round) {
            // The count is taken anew in each round, so each accepted dialog must cause one build
            // of its own and the repeated paint none.
            const int before = box->richText.buildCount;
            ZrFakeInteraction::active().dialogAnswers
                << [](QDialog *) { return int(QDialog::Accepted); };
            editor.editOptions();
            paint();
            QCOMPARE(box->richText.buildCount, before + 1);
            paint();
            QCOMPARE(box->richText.buildCount, before + 1);
        }
        // The edit is closed while the local editor still exists, as the box refers to it until
        // then.
        box->endEdit(nullptr);
    }

    /// A new box ended empty leaves no step; a box emptied later goes in
    /// the same step as its edit, so one undo brings it back with its text.
    void emptiedBoxesLeaveNoEmptyStep()
    {
        ZrDrawCollection document;
        auto *editor = new ZrTextEditor;
        document.textEditor = editor;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrPageGestures gestures(page);
        page.setTool(ToolText);
        gestures.click(QPoint(1000, 1000));
        auto *box = dynamic_cast<ZrFigText *>(page.textEditFigure);
        QVERIFY(box);
        gestures.click(QPoint(20000, 20000));
        QVERIFY(box->isEmpty());
        QCOMPARE(page.figures.indexOf(box), -1);
        // The group number is still 0, so making and dropping the empty box left nothing to undo.
        QCOMPARE(page.undoList()->currentGroup(), 0);

        page.setTool(ToolText);
        gestures.click(QPoint(1000, 1000));
        box = dynamic_cast<ZrFigText *>(page.textEditFigure);
        QVERIFY(box);
        editor->ui->textEdit->insertPlainText(QStringLiteral("x"));
        gestures.click(QPoint(20000, 20000));
        // Making the box and typing the x count as one group.
        QCOMPARE(page.undoList()->currentGroup(), 1);
        page.beginTextBoxEdit(box, nullptr);
        editor->ui->textEdit->clear();
        // Ending the second edit with no text removes the box from the page, although it held text
        // before.
        QVERIFY(page.endTextBoxEdit());
        QCOMPARE(page.figures.indexOf(box), -1);
        // The first undo covers both the clearing and the removal, so the box returns with its x.
        // The second undo reaches the step that made it.
        page.undo();
        QCOMPARE(page.figures.indexOf(box), 0);
        QCOMPARE(box->editData()->plainText, QStringLiteral("x"));
        page.undo();
        QCOMPARE(page.figures.indexOf(box), -1); // the making
    }
};

// As the class is defined in this source file, its moc output is included after it.
ZR_TEST_MAIN(TestZrFigText)
#include "tst_zrfigtext.moc"
