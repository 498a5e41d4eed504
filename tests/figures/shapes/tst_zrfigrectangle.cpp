/*
 * Tests the rectangle figure and its style record. A helper sets the four corners directly, and
 * the tests then check texts, side marks, side picking, intersection lines and undo on it. The
 * record is compared with exact bytes in the current format and read from two older ones. One test
 * ties a corner to a line and solves the attachment while Shift is held. Settings, drawing state
 * and the dialog opener are global and are reset around the tests.
 */
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigRectangle.h"
#include "ZrFigureVector.h"
#include "ZrLength.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestPainting.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {
// A x-by-y rectangle from the origin, corners A, B, C, D.
ZrFigRectangle *rectangle(GADFactory &registry, double x, double y)
{
    // The cast is unchecked, so this code must keep creating a ZrFigRectangle.
    auto *figure = static_cast<ZrFigRectangle *>(registry.create(13, 0));
    const ZrVector corners[] = {ZrVector(0, 0), ZrVector(x, 0), ZrVector(x, y), ZrVector(0, y)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    // The corners were written straight into the points, past the usual click handling, so the
    // geometry derived from them has to be refreshed before use.
    figure->recompute();
    return figure;
}

// Records the side asked for and changes its arrow to 5, a value that a new side does not have, so
// that tests can see the edit reach the figure.
class FakeEdgeOpener : public ZrEdgeDialogOpener
{
public:
    bool editEdge(ZrFigure *, int side, ZrEdgeData *edge, VertexButton) override
    {
        sides.append(side);
        edge->midArrow = 5;
        return true;
    }
    QVector<int> sides;
};
} // namespace

/// The rectangle and its style record: variables, side marks, the side
/// pick, snap sides, the record's stream forms and undo.
class TestZrFigRectangle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The opener installed by a test is a local variable, so the global pointer must be cleared
    // before another test can use it.
    void cleanup() { ZrEdgeDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // The rectangle is 4250 by 3000 units. Unit 2 shows 4.25 by 3 cm, with perimeter 2 * 7.25 =
    // 14.5 and area 12.75; unit 1 shows 42.5 by 30 mm, with area 1275.
    void answersVariables_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("width cm") << 2 << "$width"
                                  << "4.25";
        QTest::newRow("height cm, capitals") << 2 << "$HEIGHT"
                                             << "3";
        QTest::newRow("perimeter cm") << 2 << "$perimeter"
                                      << "14.5";
        QTest::newRow("area cm") << 2 << "$area"
                                 << "12.75";
        QTest::newRow("width mm") << 1 << "$width"
                                  << "42.5";
        QTest::newRow("area mm") << 1 << "$area"
                                 << "1275";
        QTest::newRow("square unit") << 1 << "$su" << QString("mm") + QChar(0xB2);
        QTest::newRow("unknown") << 1 << "$length"
                                 << "";
    }

    void answersVariables()
    {
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QSettings().setValue("Measurement/Length", unit);
        // The setting must be written first, because the reload takes the unit from it.
        ZrLength::reloadMeasurementUnit();
        GADFactory registry;
        QCOMPARE(rectangle(registry, 4250, 3000)->variableValue(name), value);
    }

    void drawsSideMarksInTheirDirection()
    {
        GADFactory registry;
        ZrFigRectangle *figure = rectangle(registry, 400, 200);
        QVERIFY(marksDrawn(*figure).isNull());
        ZrEdgeData &top = figure->rectData()->edges[0];
        top.midArrow = 2;
        top.midSize = 1;
        // A->B runs right: the head's tip is at (200, 0), its body behind.
        const QRectF forward = marksDrawn(*figure);
        QVERIFY(!forward.isNull());
        QVERIFY(forward.right() <= 201 && forward.left() < 190);
        QVERIFY(qAbs(forward.center().y()) < 1);
        // The tip stays at the middle of the side, (200, 0), and the body moves to its right.
        top.reverseDirection = true;
        const QRectF backward = marksDrawn(*figure);
        QVERIFY(backward.left() >= 199 && backward.right() > 210);
        // Side 2 runs D->C, the same way as A->B.
        top.midArrow = 0;
        figure->rectData()->edges[2].midArrow = 2;
        figure->rectData()->edges[2].midSize = 1;
        const QRectF bottom = marksDrawn(*figure);
        QVERIFY(bottom.right() <= 201 && bottom.left() < 190);
        QVERIFY(qAbs(bottom.center().y() - 200) < 1);
        // Sizes grow as the scale shrinks.
        figure->setScale(0.5);
        // Asks for clear growth at half the scale without fixing the exact size of the mark.
        QVERIFY(marksDrawn(*figure).width() > bottom.width() * 1.5);
    }

    void opensTheEdgeDialogForTheLastNearSide()
    {
        GADFactory registry;
        ZrFigRectangle *figure = rectangle(registry, 4000, 2000);
        // Corner B lies on sides 0 and 1, and corner D on sides 2 and 3. Where two sides are near,
        // the higher index wins; the centre is near none and gives -1.
        QCOMPARE(figure->sideAt(ZrVector(4000, 0)), 1);
        QCOMPARE(figure->sideAt(ZrVector(0, 2000)), 3);
        QCOMPARE(figure->sideAt(ZrVector(2000, 1000)), -1);

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(2000, 1000), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps);
        // One unit off side 0 still counts as a hit. No opener is installed yet, so the result is
        // a beep.
        QCOMPARE(figure->showProperties(nullptr, QPoint(2000, 1), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);

        FakeEdgeOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        figure->showProperties(nullptr, QPoint(4000, 0), QPoint());
        QCOMPARE(opener.sides, QVector<int>({1}));
        QCOMPARE(figure->rectData()->edges[1].midArrow, 5);
        QCOMPARE(figure->rectData()->edges[0].midArrow, 0);
    }

    void offersItsSidesForIntersections()
    {
        GADFactory registry;
        ZrFigRectangle *figure = rectangle(registry, 400, 200);
        ZrIntersectionList all;
        figure->addShapeToList(&all, -1);
        QCOMPARE(all.size(), 4);
        ZrIntersectionList one;
        figure->addShapeToList(&one, 3);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.at(0).part, 3);
        const auto *side = static_cast<const GADLine *>(one.at(0).shape.get());
        // Part 3 here runs from C to D, the bottom side. The style record holds that same side at
        // index 2, so part numbers and edge indexes are not interchangeable.
        QCOMPARE(side->p1, ZrVector(400, 200));
        QCOMPARE(side->p2, ZrVector(0, 200));
        figure->noSnapShape = true;
        ZrIntersectionList none;
        figure->addShapeToList(&none, -1);
        QCOMPARE(none.size(), 0);
    }

    void writesAndReadsItsRecord()
    {
        ZrEditDataRect record;
        record.edges[1].midArrow = 3;
        record.edges[1].midSize = 7;
        record.edges[3].reverseDirection = true;
        // The qualified call skips the override and writes the base class's part alone, which
        // gives the prefix expected before the sides.
        const QByteArray base = writtenHex([&](QDataStream &s) {
            ZrEditDataRect plain;
            plain.ZrEditData::write(s);
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // Each side takes nine bytes: arrow and size as big-endian 32-bit numbers, then one byte
        // for the direction. Side 1 with arrow 3 and size 7 is 00000003 00000007 00, and an
        // untouched side has size 10, or 0000000a.
        QCOMPARE(written,
            base + "0002" + "000000000000000a00" + "000000030000000700" + "000000000000000a00"
                + "000000000000000a01");

        ZrEditDataRect read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.edges[1].midArrow, 3);
        QCOMPARE(read.edges[1].midSize, 7);
        QVERIFY(read.edges[3].reverseDirection);

        ZrEditDataRect empty;
        // With 0000 in place of 0002 no sides follow. The read still succeeds and the sides keep
        // their defaults, such as size 10.
        QVERIFY(readBytes(QByteArray::fromHex(base + "0000"), 5, [&](QDataStream &s) {
            return empty.readV5(s);
        }).ok);
        QCOMPARE(empty.edges[1].midSize, 10);

        // Older generations: little-endian, sizes stored doubled.
        QByteArray legacy("\x01\x02\x03\x00", 4);
        legacy += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt")
            + char(0) + le16(1);
        // Side k gets arrow k and a stored size of 20, which must be read as 10. Only side 2 is
        // reversed.
        for (int k = 0; k < 4; ++k)
            legacy += le32(k) + le32(20) + char(k == 2);
        for (const int format : {4, 3}) {
            ZrEditDataRect old;
            const ZrReadResult result
                = readBytes(legacy, format, [&](QDataStream &s) { return old.read(s); });
            QVERIFY(result.ok);
            // The same bytes serve both older formats, and the reader must take them to the end; a
            // byte left over would shift what follows in a document.
            QCOMPARE(result.consumed, qint64(legacy.size()));
            QCOMPARE(old.edges[3].midArrow, 3);
            QCOMPARE(old.edges[3].midSize, 10);
            QVERIFY(old.edges[2].reverseDirection);
        }
        ZrEditDataRect cut;
        // Cutting four bytes ends the data inside the last side, which takes nine. The read must
        // report failure, yet side 0 still has a usable size.
        QVERIFY(!readBytes(legacy.left(legacy.size() - 4), 4, [&](QDataStream &s) {
            return cut.readV4(s);
        }).ok);
        QCOMPARE(cut.edges[0].midSize, 10);
    }

    // The edit holds the state from before the change. Undo must in turn keep the state it
    // replaces, or redo could not bring back the 6.
    void undoRestoresTheSides()
    {
        GADFactory registry;
        ZrFigRectangle *figure = rectangle(registry, 400, 200);
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->rectData()->edges[2].midArrow = 6;
        edit->undo();
        QCOMPARE(figure->rectData()->edges[2].midArrow, 0);
        edit->redo();
        QCOMPARE(figure->rectData()->edges[2].midArrow, 6);
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataRect *>(copy.get())->edges[2].midArrow, 6);
    }

    // Found by random page edits: a corner on a line, solved while Shift
    // was held (a nudge by the fine step), kept the side ratio instead of
    // reaching the line; the solver then put it on the line and the frame
    // bent, further with every solve, until a document held 3e8.
    void theSolverMovesACornerAsHeldKeysDoNot()
    {
        // Uses the global registry instead of a local one; the attachment refers to the line by
        // its id.
        GADFactory &registry = gFigureRegistry;
        ZrFigRectangle *box = rectangle(registry, 5627, -5934);
        ZrFigure *line = registry.create(ToolLine, 0);
        for (const ZrVector &at : {ZrVector(0, 0), ZrVector(20000, 0)}) {
            GADAttractedPoint click;
            click.position = at;
            line->placeControlPoint(&click);
            line->nextCreationStep();
        }
        GADAttractedPoint on;
        on.position = ZrVector(5627, 0);
        on.attachment.kind = ZrAttachmentKind::OnFigure;
        on.attachment.firstFigureId = line->id;
        // Places the point along the line as a fraction of its length: 5627 / 20000 puts it at
        // (5627, 0), where corner B already is.
        on.attachment.target.parameter = 5627.0 / 20000;
        box->attachControlPoint(1, on, true, false);
        box->registerAttachments(&registry);
        // Changes the entry registered with the line, not the local attachment. At 0.9 of 20000
        // the corner has to move to (18000, 0).
        line->dependents.last().target.parameter = 0.9;

        setKeyboardModifiers(Qt::ShiftModifier);
        line->solveAttachments(0);
        // Released before the checks, because a failing QCOMPARE leaves the function at once and
        // Shift would stay held for later tests.
        setKeyboardModifiers(Qt::NoModifier);
        // B moves along x and takes C with it, while A and D stay. Keeping the side ratio would
        // instead have stretched the height from 5934 to about 18982.
        const QVector<ZrVector> corners {
            ZrVector(0, 0), ZrVector(18000, 0), ZrVector(18000, -5934), ZrVector(0, -5934)};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box->points.at(i)->position, corners.at(i));
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigRectangle *figure = rectangle(registry, 400, 200);
        QCOMPARE(figure->style->brush.style(), Qt::NoBrush);
        figure->rectData()->edges[0].midArrow = 4;
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A separate factory creates the figures that are read, so the checks below look at new
        // objects and not at the original.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 1);
        // Gives null if the stream produced another class, which the next check catches before the
        // pointer is used.
        auto *back = qobject_cast<ZrFigRectangle *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->points.at(2)->position, ZrVector(400, 200));
        QCOMPARE(back->rectData()->edges[0].midArrow, 4);
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigRectangle)
#include "tst_zrfigrectangle.moc"
