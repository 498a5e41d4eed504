/*
 * Checks a rectangle drawn at any angle, whose state is three points: A and B span the first side,
 * and T sets how far the opposite side lies from it. The creation test clicks its figure into
 * being; the others build theirs with angled(), where recompute() derives the four corners in
 * frameShape from the points. Results are compared with corners, texts, lines and sides worked out
 * by hand. Settings, drawing state and the installed dialog opener outlive a single test, so
 * init() and cleanup() put them back around each one.
 */
#include "GADFactory.h"
#include "GADIntersection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigRectAngled.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeClicks.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestPainting.h"

#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {
// Skips the clicks and writes the three points straight into the figure. recompute() comes last
// because the corners in frameShape derive from all three. T need not be a corner: its distance
// from line A-B, and the side it lies on, are what count.
ZrFigRectAngled *angled(GADFactory &registry, ZrVector a, ZrVector b, ZrVector t)
{
    auto *figure = static_cast<ZrFigRectAngled *>(registry.create(ToolRectangleAngled, 0));
    figure->points.editPoint(0)->position = a;
    figure->points.editPoint(1)->position = b;
    figure->points.editPoint(2)->position = t;
    figure->recompute();
    return figure;
}

// Gives a derived corner by number: 2 is C, next to B, and 3 is D, next to A. The index must be 0
// to 3, the bounds of the local array.
ZrVector corner(ZrFigRectAngled *figure, int i)
{
    const GADRectangle &f = figure->frameShape;
    const ZrVector corners[] = {f.corner0, f.corner1, f.corner2, f.corner3};
    return corners[i];
}

// The working lines drawn with the handles.
QVector<QLineF> workingLines(ZrFigRectAngled &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block ends the painter before the records are read, since QPainter finishes
        // its work in the destructor.
        QPainter painter(&device);
        figure.drawControlPoints(&painter, 1.0);
    }
    QVector<QLineF> lines;
    for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Line)) {
        // Pen colour tells the working line apart from lines that belong to the handles.
        if (r.pen.color() == workingLineColor)
            lines.append(QLineF(r.points.at(0), r.points.at(1)));
    }
    return lines;
}

// Stands in for the side dialog. It notes the side it was opened for and answers as if the user
// had chosen arrow 5 and accepted, so a test can see both that the right side was asked for and
// that the change reaches the figure's record.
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

/// The angled rectangle: three-click creation (Shift for a square), drags
/// of A, B and T, the working line, texts, the side dialog and the record's
/// copies.
class TestZrFigRectAngled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The opener is a local object of one test, so a pointer left installed would dangle. The
    // reset sits here because a failing QCOMPARE leaves the test early, and Qt Test still runs
    // cleanup().
    void cleanup() { ZrEdgeDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // A is (0, 0) and B is (1000, 0) in all rows; the third click differs. Without Shift, T stays
    // where it was clicked, and C and D take over just its distance from A-B: T at (1500, 400)
    // gives C (1000, 400) and D (0, 400).
    void createsInThreeClicks_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<ZrVector>("third");
        QTest::addColumn<ZrVector>("t");
        QTest::addColumn<ZrVector>("c");
        QTest::addColumn<ZrVector>("d");
        QTest::newRow("T beyond C") << false << ZrVector(1500, 400) << ZrVector(1500, 400)
                                    << ZrVector(1000, 400) << ZrVector(0, 400);
        QTest::newRow("T on the other side") << false << ZrVector(300, -200) << ZrVector(300, -200)
                                             << ZrVector(1000, -200) << ZrVector(0, -200);
        QTest::newRow("T on AB: no width")
            << false << ZrVector(500, 0) << ZrVector(500, 0) << ZrVector(1000, 0) << ZrVector(0, 0);
        // With Shift the depth comes from the first side, not from the pointer. A-B is 1000 long,
        // so a click 1100 below it still gives a depth of 1000, and T is moved onto C at (1000,
        // 1000).
        QTest::newRow("square below") << true << ZrVector(900, 1100) << ZrVector(1000, 1000)
                                      << ZrVector(1000, 1000) << ZrVector(0, 1000);
        QTest::newRow("square above") << true << ZrVector(900, -1100) << ZrVector(1000, -1000)
                                      << ZrVector(1000, -1000) << ZrVector(0, -1000);
        // A pointer on A-B itself does not tell which side the square should take. The rule is
        // then fixed: it goes towards negative y, with T and C at B minus (0, 1000).
        QTest::newRow("square, P on AB takes B - m")
            << true << ZrVector(500, 0) << ZrVector(1000, -1000) << ZrVector(1000, -1000)
            << ZrVector(0, -1000);
    }

    void createsInThreeClicks()
    {
        QFETCH(bool, shift);
        QFETCH(ZrVector, third);
        QFETCH(ZrVector, t);
        QFETCH(ZrVector, c);
        QFETCH(ZrVector, d);
        GADFactory registry;
        auto *figure = static_cast<ZrFigRectAngled *>(registry.create(ToolRectangleAngled, 0));
        // Each click answers whether the figure is finished, so the first two must say false.
        QCOMPARE(clickThrough(figure, {ZrVector(0, 0), ZrVector(1000, 0)}),
            QVector<bool>({false, false}));
        // The third point follows the pointer before the click.
        QCOMPARE(figure->points.at(2)->position, ZrVector(1000, 0));
        // Shift counts for the third click alone: the first two are made before this object
        // exists, and it lasts until the test ends.
        ZrModifierScope modifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(clickThrough(figure, {third}), QVector<bool>({true}));
        QCOMPARE(figure->points.at(0)->position, ZrVector(0, 0));
        QCOMPARE(figure->points.at(1)->position, ZrVector(1000, 0));
        QCOMPARE(figure->points.at(2)->position, t);
        // C and D come out of a calculation, so they are compared with a tolerance, unlike the
        // three placed points above.
        QVERIFY(nearlyAt(corner(figure, 2), c));
        QVERIFY(nearlyAt(corner(figure, 3), d));
    }

    // T halfway along A-B is at distance 0 from it, and the texts must answer a plain 0 for this
    // flat shape.
    void flatRectangleMeasuresNothing()
    {
        GADFactory registry;
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(1000, 0), ZrVector(500, 0));
        QCOMPARE(figure->variableValue("$height"), QString("0"));
        QCOMPARE(figure->variableValue("$area"), QString("0"));
    }

    // The corners follow from the moved point and the two that stay. With B at (0, 1000) the first
    // side runs along x = 0, T at (1500, 400) is 1500 away from it, and so C is (1500, 1000) and D
    // is (1500, 0).
    void dragsKeepTheOtherPoints_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<ZrVector>("c");
        QTest::addColumn<ZrVector>("d");
        // From A (0, 0), B (1000, 0), T (1500, 400).
        QTest::newRow("B turns the side")
            << 1 << ZrVector(0, 1000) << ZrVector(1500, 1000) << ZrVector(1500, 0);
        // A stays on the line y = 0, so T's distance of 400 and corner C do not change; D alone
        // follows A to x = -1000.
        QTest::newRow("A stretches it")
            << 0 << ZrVector(-1000, 0) << ZrVector(1000, 400) << ZrVector(-1000, 400);
        QTest::newRow("T flips the side")
            << 2 << ZrVector(500, -300) << ZrVector(1000, -300) << ZrVector(0, -300);
    }

    void dragsKeepTheOtherPoints()
    {
        QFETCH(int, index);
        QFETCH(ZrVector, to);
        QFETCH(ZrVector, c);
        QFETCH(ZrVector, d);
        GADFactory registry;
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1500, 400));
        // A drag may change its own point and no other; T in particular is not pulled along when A
        // or B moves.
        const ZrVector before[] = {ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1500, 400)};
        dragTo(figure, index, to);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(figure->points.at(i)->position, i == index ? to : before[i]);
        QVERIFY(nearlyAt(corner(figure, 2), c));
        QVERIFY(nearlyAt(corner(figure, 3), d));
    }

    // The working line joins T to the nearer end of side C-D and is drawn while T lies outside
    // that side. A default QLineF stands for no line: T at (600, 400) is between D (0, 400) and C
    // (1000, 400), and T at C would give a line without length.
    void drawsTheWorkingLineFromT_data()
    {
        QTest::addColumn<ZrVector>("t");
        QTest::addColumn<QLineF>("line");
        QTest::newRow("beyond C") << ZrVector(1500, 400) << QLineF(1500, 400, 1000, 400);
        QTest::newRow("beyond D") << ZrVector(-300, 400) << QLineF(-300, 400, 0, 400);
        QTest::newRow("on C-D") << ZrVector(600, 400) << QLineF();
        QTest::newRow("at C") << ZrVector(1000, 400) << QLineF();
    }

    void drawsTheWorkingLineFromT()
    {
        QFETCH(ZrVector, t);
        QFETCH(QLineF, line);
        GADFactory registry;
        ZrFigRectAngled *figure = angled(registry, ZrVector(0, 0), ZrVector(1000, 0), t);
        const QVector<QLineF> lines = workingLines(*figure);
        if (line.isNull())
            QVERIFY(lines.isEmpty());
        else
            QCOMPARE(lines, QVector<QLineF>({line}));
    }

    // 1000 units make one centimetre. The side (3000, 4000) is 5000 long, and T lies (3000 x -1500
    // - 4000 x 2000) / 5000 = -2500 across it, which gives a height of 2.5 without the sign. The
    // perimeter is 2 x (5 + 2.5) = 15 and the area 5 x 2.5 = 12.5.
    void answersVariables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("width") << "$width"
                               << "5";
        QTest::newRow("height, capitals") << "$HEIGHT"
                                          << "2.5";
        QTest::newRow("perimeter") << "$perimeter"
                                   << "15";
        QTest::newRow("area") << "$area"
                              << "12.5";
    }

    void answersVariables()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        GADFactory registry;
        // A 5 cm side along (3, 4), 2.5 cm across it.
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(3000, 4000), ZrVector(2000, -1500));
        QCOMPARE(figure->variableValue(name), value);
    }

    // These points put C at (0, 6000) and D on T itself, (-3000, 3000). The clicks go to the
    // middles of sides, so (1500, 4500) is halfway from B to C. The centre (0, 3000) is far from
    // all four sides, which sideAt() answers with -1.
    void opensTheEdgeDialogForTheSideClicked()
    {
        GADFactory registry;
        // A diamond: sides A->B, B->C, C->D, D->A on the diagonals.
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(3000, 3000), ZrVector(-3000, 3000));
        QCOMPARE(figure->sideAt(ZrVector(1500, 1500)), 0);
        QCOMPARE(figure->sideAt(ZrVector(1500, 4500)), 1);
        QCOMPARE(figure->sideAt(ZrVector(-1500, 1500)), 3);
        QCOMPARE(figure->sideAt(ZrVector(0, 3000)), -1);

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The fake interaction is shared, so beeps are measured against the count taken here, not
        // against zero.
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(0, 3000), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps);
        // With no opener installed a click on a side beeps once. The click on the centre before it
        // stays silent, because there is no side to edit.
        QCOMPARE(figure->showProperties(nullptr, QPoint(1500, 1500), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);

        FakeEdgeOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        figure->showProperties(nullptr, QPoint(1500, 4500), QPoint());
        QCOMPARE(opener.sides, QVector<int>({1}));
        QCOMPARE(figure->rectData()->edges[1].midArrow, 5);
    }

    // The index -1 asks for all four sides. A single side is counted from one here: 3 is the side
    // from C to D, which the edges array holds at index 2.
    void offersTheCornersSidesForIntersections()
    {
        GADFactory registry;
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1500, 400));
        ZrIntersectionList all;
        figure->addShapeToList(&all, -1);
        QCOMPARE(all.size(), 4);
        ZrIntersectionList one;
        figure->addShapeToList(&one, 3);
        QCOMPARE(one.size(), 1);
        const auto *side = static_cast<const GADLine *>(one.at(0).shape.get());
        QCOMPARE(side->p1, ZrVector(1000, 400));
        QCOMPARE(side->p2, ZrVector(0, 400));
    }

    void drawsSideMarksOnTheTurnedSides()
    {
        GADFactory registry;
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(0, 1000), ZrVector(-400, 500));
        // Default side records draw no marks, so whatever appears below belongs to the side
        // changed next.
        QVERIFY(marksDrawn(*figure).isNull());
        // Side 2 runs D -> C, here downwards at x = -400.
        figure->rectData()->edges[2].midArrow = 2;
        figure->rectData()->edges[2].midSize = 1;
        const QRectF mark = marksDrawn(*figure);
        QVERIFY(!mark.isNull());
        QVERIFY(qAbs(mark.center().x() + 400) < 1);
        // The arrow's tip sits at the middle of the side, y = 500, and its body reaches back
        // towards D at y = 0. An arrow pointing the other way would extend below 501 and fail
        // here.
        QVERIFY(mark.bottom() <= 501 && mark.top() < 490);
    }

    void copiesKeepTheSides()
    {
        GADFactory registry;
        ZrFigRectAngled *figure
            = angled(registry, ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1500, 400));
        // The edit is taken before the change and holds the old record. redo() later brings back
        // arrow 6, so the edit must have picked up the changed record by the time undo() replaced
        // it.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->rectData()->edges[2].midArrow = 6;
        figure->rectData()->edges[3].reverseDirection = true;
        edit->undo();
        QCOMPARE(figure->rectData()->edges[2].midArrow, 0);
        QVERIFY(!figure->rectData()->edges[3].reverseDirection);
        edit->redo();
        QCOMPARE(figure->rectData()->edges[2].midArrow, 6);
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataRect *>(copy.get())->edges[2].midArrow, 6);

        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A second registry makes sure the figure is rebuilt from the bytes and not found among
        // the existing ones.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        auto *back = qobject_cast<ZrFigRectAngled *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->points.at(2)->position, ZrVector(1500, 400));
        QCOMPARE(back->rectData()->edges[2].midArrow, 6);
        vector.clear();
        read.clear();
    }
};

// The include below brings in the moc output, which a Q_OBJECT class declared in a .cpp file needs
// in the same file.
ZR_TEST_MAIN(TestZrFigRectAngled)
#include "tst_zrfigrectangled.moc"
