/*
 * Tests the special four-sided figures: parallelogram, rhombus, two kinds of kite and trapezium.
 * Most tests create a figure by tool code from a GADFactory, feed it page points through
 * clickThrough, and compare corners, variables, side marks or stored records with values worked
 * out by hand. The slots ending in _data supply the rows for the slot of the same name. Drawing
 * state, settings and the installed dialog opener are process-wide, so they are reset around the
 * tests. Stream tests write figures out and read them back through a second factory.
 */
#include "GADFactory.h"
#include "GADIntersection.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrFakeInteraction.h"
#include "ZrFigQuadrilaterals.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeClicks.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestPainting.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using Points = QVector<ZrVector>;

namespace {
// Creates a figure and clicks it into place. The cast is unchecked, so the code must belong to a
// class derived from ZrFigQuadrilateralBase. The answers to the clicks are dropped here;
// createsByItsRule checks them.
ZrFigQuadrilateralBase *drawn(GADFactory &registry, int code, const Points &clicks)
{
    auto *figure = static_cast<ZrFigQuadrilateralBase *>(registry.create(code, 0));
    clickThrough(figure, clicks);
    return figure;
}

// Collects the corners in the order A, B, C, D. mappedPoint gives page positions even when the
// points are stored as per mille of a group frame, and corners with a hidden handle are included.
Points vertices(ZrFigQuadrilateralBase *figure)
{
    Points out;
    for (int i = 0; i < 4; ++i)
        out.append(figure->points.mappedPoint(i));
    return out;
}

// Compares corner by corner, so the same shape starting at another corner does not match, nor do
// lists of different length. The tolerance absorbs the rounding left by projections and square
// roots, such as 2000 / M_SQRT2.
bool nearlyAll(const Points &a, const Points &b, double tolerance = 1e-6)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!nearlyAt(a[i], b[i], tolerance))
            return false;
    }
    return true;
}

// Stands in for the side dialog: it records which side was asked for and answers as if the user
// had accepted a change.
class FakeEdgeOpener : public ZrEdgeDialogOpener
{
public:
    bool editEdge(ZrFigure *, int side, ZrEdgeData *edge, VertexButton) override
    {
        sides.append(side);
        // A new side has midArrow 0, so a 5 found in the figure's record afterwards proves that
        // the edit arrived there.
        edge->midArrow = 5;
        return true;
    }
    QVector<int> sides;
};
} // namespace

/// The special quadrilaterals: each family's rule on creation, on drags and
/// inside a group, texts, side marks, the side dialog, snap sides, the
/// record's readers and copies.
class TestZrFigQuadrilateral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    // Runs before each data row as well as each test, so a unit or drawing state set by one row
    // cannot change the texts expected by the next.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // Tests install an opener that is a local variable. Resetting the global pointer here, which
    // also happens after a failed check, keeps a later test from calling a destroyed object.
    void cleanup() { ZrEdgeDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void createsByItsRule_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Points>("clicks");
        QTest::addColumn<Points>("expected");
        // The tool codes are cast to int because QTest wants the streamed type to match the
        // column's type exactly; a bare enum value would not. D follows as A + C - B: (0 + 1500 -
        // 1000, 0 + 800 - 0) = (500, 800).
        QTest::newRow("parallelogram")
            << int(ToolParallelogram) << Points {{0, 0}, {1000, 0}, {1500, 800}}
            << Points {{0, 0}, {1000, 0}, {1500, 800}, {500, 800}};
        // The circle is centred on B with radius AB = 1000. The click at (1000, 2000) lies
        // straight along y from B, so C keeps that direction and lands on (1000, 1000).
        QTest::newRow("rhombus pulls C onto the circle")
            << int(ToolRhombus) << Points {{0, 0}, {1000, 0}, {1000, 2000}}
            << Points {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        // D is B mirrored across the axis AC. The axis lies on y = 0 here, so only the sign of y
        // changes.
        QTest::newRow("kite") << int(ToolKite1) << Points {{0, 0}, {1000, 500}, {3000, 0}}
                              << Points {{0, 0}, {1000, 500}, {3000, 0}, {1000, -500}};
        // B projects onto AC at 0.4 of its length, which is (800, 400). Mirroring gives D = 2 *
        // (800, 400) - (1000, 0) = (600, 800).
        QTest::newRow("kite, oblique axis")
            << int(ToolKite1) << Points {{0, 0}, {1000, 0}, {2000, 1000}}
            << Points {{0, 0}, {1000, 0}, {2000, 1000}, {600, 800}};
        // With A = C the axis has no length and so no direction to mirror across; D is expected to
        // fall on B.
        QTest::newRow("kite, A = C") << int(ToolKite1) << Points {{0, 0}, {1000, 500}, {0, 0}}
                                     << Points {{0, 0}, {1000, 500}, {0, 0}, {1000, 500}};
        // B sits on the axis at A, so its mirror image is A itself.
        QTest::newRow("kite, A = B") << int(ToolKite1) << Points {{0, 0}, {0, 0}, {3000, 0}}
                                     << Points {{0, 0}, {0, 0}, {3000, 0}, {0, 0}};
        QTest::newRow("kite, B on AC")
            << int(ToolKite1) << Points {{0, 0}, {1000, 1000}, {3000, 3000}}
            << Points {{0, 0}, {1000, 1000}, {3000, 3000}, {1000, 1000}};
        // The second kite is clicked in the order A, C, D, and B is the computed corner. The
        // expected list is still in the order A, B, C, D.
        QTest::newRow("kite 2") << int(ToolKite2) << Points {{0, 0}, {3000, 0}, {1000, -500}}
                                << Points {{0, 0}, {1000, 500}, {3000, 0}, {1000, -500}};
        // The same degenerate axis as for the first kite, but here the computed B falls on the
        // clicked D.
        QTest::newRow("kite 2, A = C") << int(ToolKite2) << Points {{0, 0}, {0, 0}, {1000, -500}}
                                       << Points {{0, 0}, {1000, -500}, {0, 0}, {1000, -500}};
        // AB is horizontal, so the parallel through C is y = 1000. The last click is projected
        // onto it at right angles, from (200, 1300) to (200, 1000).
        QTest::newRow("trapezium")
            << int(ToolTrapezium) << Points {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1300}}
            << Points {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1000}};
    }

    void createsByItsRule()
    {
        QFETCH(int, code);
        QFETCH(Points, clicks);
        QFETCH(Points, expected);
        GADFactory registry;
        auto *figure = static_cast<ZrFigQuadrilateralBase *>(registry.create(code, 0));
        // clickThrough gives one answer per click, saying whether the figure is complete after it.
        const QVector<bool> answers = clickThrough(figure, clicks);
        // Complete at the last click only: three for most, four for the
        // trapezium.
        QVector<bool> complete(clicks.size(), false);
        complete.last() = true;
        QCOMPARE(answers, complete);
        QVERIFY(nearlyAll(vertices(figure), expected));
    }

    void dragsKeepTheRule_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Points>("clicks");
        QTest::addColumn<int>("index");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<Points>("expected");
        // D is derived, so a drag on it has no lasting effect: the rule puts it back at (500,
        // 800).
        QTest::newRow("parallelogram's D stays at A + C - B")
            << int(ToolParallelogram) << Points {{0, 0}, {1000, 0}, {1500, 800}} << 3
            << ZrVector(-700, 2200) << Points {{0, 0}, {1000, 0}, {1500, 800}, {500, 800}};
        QTest::newRow("parallelogram's C moves D")
            << int(ToolParallelogram) << Points {{0, 0}, {1000, 0}, {1500, 800}} << 2
            << ZrVector(1000, 1000) << Points {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        // B moves to (2000, 0) while C is still at (1000, 1000). C keeps its direction from B,
        // (-1, 1), but at the new side length 2000, so each component becomes 2000 / M_SQRT2,
        // about 1414.2. D is then A + C - B.
        QTest::newRow("rhombus's B changes the side and re-fits C")
            << int(ToolRhombus) << Points {{0, 0}, {1000, 0}, {1000, 1000}} << 1
            << ZrVector(2000, 0)
            << Points {{0, 0}, {2000, 0}, {2000 - 2000 / M_SQRT2, 2000 / M_SQRT2},
                   {-2000 / M_SQRT2, 2000 / M_SQRT2}};
        QTest::newRow("kite's D goes back")
            << int(ToolKite1) << Points {{0, 0}, {1000, 500}, {3000, 0}} << 3 << ZrVector(5, 5)
            << Points {{0, 0}, {1000, 500}, {3000, 0}, {1000, -500}};
        QTest::newRow("kite 2's B goes back")
            << int(ToolKite2) << Points {{0, 0}, {3000, 0}, {1000, -500}} << 1 << ZrVector(5, 5)
            << Points {{0, 0}, {1000, 500}, {3000, 0}, {1000, -500}};
        // Only the part of the drag along AB counts: x = 800 is taken over and y = 200 is replaced
        // by the parallel's 1000.
        QTest::newRow("trapezium's D slides on the parallel through C")
            << int(ToolTrapezium) << Points {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1300}} << 3
            << ZrVector(800, 200) << Points {{0, 0}, {2000, 0}, {1500, 1000}, {800, 1000}};
        // AB now runs along (1, 1). D starts from its constrained place (200, 1000), not from the
        // click at (200, 1300). D - C = (-1300, 0) projects to (-650, -650), which gives D = (850,
        // 350).
        QTest::newRow("trapezium's B turns the parallel")
            << int(ToolTrapezium) << Points {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1300}} << 1
            << ZrVector(1000, 1000) << Points {{0, 0}, {1000, 1000}, {1500, 1000}, {850, 350}};
    }

    void dragsKeepTheRule()
    {
        QFETCH(int, code);
        QFETCH(Points, clicks);
        QFETCH(int, index);
        QFETCH(ZrVector, to);
        QFETCH(Points, expected);
        GADFactory registry;
        ZrFigQuadrilateralBase *figure = drawn(registry, code, clicks);
        dragTo(figure, index, to);
        QVERIFY(nearlyAll(vertices(figure), expected));
        // The shape keeps its own vertices beside the control points. Both must follow the drag,
        // or drawing and hit tests would use different corners from the handles.
        QVERIFY(nearlyAll(figure->quadShape.vertices, expected));
    }

    // The points of a grouped figure are stored as per mille of the frame, but lengths and right
    // angles only hold on the page. The rule has to map to the page, compute there and map back.
    void rulesHoldOnThePageInsideAGroup()
    {
        GADFactory registry;
        auto *kite = static_cast<ZrFigQuadrilateralBase *>(registry.create(ToolKite1, 0));
        // A frame 2000 wide and 1000 high: per mille are not page ratios.
        const GADRectangle frame(
            ZrVector(1000, 1000), ZrVector(3000, 1000), ZrVector(3000, 2000), ZrVector(1000, 2000));
        kite->points.setFrame(frame);
        const Points page {{1000, 1000}, {2000, 1000}, {3000, 2000}};
        // Positions are written directly, which does not apply the rule. The drag of C to the
        // place it already has triggers it.
        for (int i = 0; i < 3; ++i)
            kite->points.editPoint(i)->position = frame.toPermille(page[i]);
        dragTo(kite, 2, frame.toPermille(page[2]));
        const ZrVector d = kite->points.mappedPoint(3);
        // On the page B projects onto AC at (1800, 1400), so D is (1600, 1800). Mirroring the per
        // mille values instead would give (0, 500), which is (1000, 1500) on the page.
        QVERIFY2(nearlyAt(d, ZrVector(1600, 1800), 1e-6), QTest::toString(d));
        // The property that makes it a kite: AD = AB, here the length of (600, 800), which is
        // 1000.
        QVERIFY(qAbs(GADMath::norm(d - page[0]) - GADMath::norm(page[1] - page[0])) < 1e-6);

        // A frame with a side of zero length stores 0 along it.
        auto *flat = static_cast<ZrFigQuadrilateralBase *>(registry.create(ToolParallelogram, 0));
        const GADRectangle line(
            ZrVector(0, 0), ZrVector(2000, 0), ZrVector(2000, 0), ZrVector(0, 0));
        // The frame has width 2000 but height 0, so turning a page position into per mille would
        // divide by zero in y. The stored y must be exactly 0, and x must stay finite.
        flat->points.setFrame(line);
        for (int i = 0; i < 3; ++i)
            flat->points.editPoint(i)->position = ZrVector(i * 300, 0);
        flat->enforceShape();
        const ZrVector stored = flat->points.at(3)->position;
        QVERIFY(std::isfinite(stored.x) && stored.y == 0.0);
    }

    // Lengths are page units shown in centimetres, 1000 units to 1 cm. The unit is not set here,
    // so the texts rely on the settings cleared in init().
    void answersVariables_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Points>("clicks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The two lists give the same square traversed in opposite directions. An angle computed
        // from signed directions alone could come out as 270 for one of them; both must show 90.
        const Points clockwise {{0, 0}, {1000, 0}, {1000, 1000}};
        const Points anticlockwise {{0, 0}, {0, 1000}, {1000, 1000}};
        const QString degrees = QString(QChar(0xB0));
        QTest::newRow("square, one way") << int(ToolParallelogram) << clockwise << "$anglea"
                                         << "90" + degrees;
        QTest::newRow("square, the other way")
            << int(ToolParallelogram) << anticlockwise << "$anglea"
            << "90" + degrees;
        QTest::newRow("angle sum")
            << int(ToolParallelogram) << Points {{0, 0}, {1000, 0}, {1500, 800}} << "$anglesum"
            << "360" + degrees;
        // The name is matched without regard to case. AB is (3000, 4000), so its length is 5000,
        // shown as 5.
        QTest::newRow("side a, capitals")
            << int(ToolParallelogram) << Points {{0, 0}, {3000, 4000}, {4000, 4000}} << "$SIDEA"
            << "5";
        QTest::newRow("side b") << int(ToolParallelogram)
                                << Points {{0, 0}, {3000, 4000}, {4000, 4000}} << "$sideb"
                                << "1";
        // The other orientation shows the supplement.
        QTest::newRow("angle b, supplement")
            << int(ToolParallelogram) << Points {{0, 0}, {1000, 0}, {2000, 1000}} << "$angleb"
            << "135" + degrees;
        QTest::newRow("angle a") << int(ToolParallelogram)
                                 << Points {{0, 0}, {1000, 0}, {2000, 1000}} << "$anglea"
                                 << "45" + degrees;
        // The parallel sides are 2000 and 1000 and the height is 1000: (2 + 1) / 2 * 1 = 1.5
        // square centimetres.
        QTest::newRow("area") << int(ToolTrapezium)
                              << Points {{0, 0}, {2000, 0}, {1500, 1000}, {500, 1000}} << "$area"
                              << "1.5";
        QTest::newRow("perimeter") << int(ToolRhombus) << clockwise << "$perimeter"
                                   << "4";
        QTest::newRow("rhombus side") << int(ToolRhombus) << clockwise << "$side"
                                      << "1";
        QTest::newRow("unit") << int(ToolKite1) << clockwise << "$u"
                              << "cm";
    }

    void answersVariables()
    {
        QFETCH(int, code);
        QFETCH(Points, clicks);
        QFETCH(QString, name);
        QFETCH(QString, value);
        GADFactory registry;
        QCOMPARE(drawn(registry, code, clicks)->variableValue(name), value);
    }

    void rhombusTitleShowsSideAndAngle()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *rhombus
            = drawn(registry, ToolRhombus, {{0, 0}, {1000, 0}, {1000, 1000}});
        QCOMPARE(rhombus->substituteTemplate(), QString("Rhombus - 1 - 90") + QChar(0xB0));
    }

    // Checks a newly created figure before any click, so these values come from construction and
    // not from the shape rule.
    void constructorsSetHandlesAndSides_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QString>("family");
        QTest::newRow("parallelogram") << int(ToolParallelogram) << 3 << false << "Parallelogram";
        QTest::newRow("rhombus") << int(ToolRhombus) << 3 << false << "Rhombus";
        QTest::newRow("kite") << int(ToolKite1) << 3 << true << "Kite";
        QTest::newRow("kite 2") << int(ToolKite2) << 1 << true << "Kite";
        // The value -1 matches no index, so all four handles of the trapezium are expected to be
        // visible: its D can be dragged, though only along the parallel.
        QTest::newRow("trapezium") << int(ToolTrapezium) << -1 << true << "Trapezium";
    }

    void constructorsSetHandlesAndSides()
    {
        QFETCH(int, code);
        QFETCH(int, hidden);
        QFETCH(bool, reversed);
        QFETCH(QString, family);
        GADFactory registry;
        auto *figure = static_cast<ZrFigQuadrilateralBase *>(registry.create(code, 0));
        QCOMPARE(figure->familyName, family);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(figure->points.at(i)->handleVisible, i != hidden);
        // Side 2 alone may start out reversed, and only in the kites and the trapezium. The other
        // sides must be false in every family.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(figure->quadData()->edges[size_t(k)].reverseDirection, reversed && k == 2);
    }

    // D was clicked at (200, 1300) and pulled to (200, 1000). Its handle has a colour of its own
    // to show that it does not move freely.
    void trapeziumShowsAConstrainedD()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *figure
            = drawn(registry, ToolTrapezium, {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1300}});
        const QColor orange(255, 200, 0);
        QCOMPARE(figure->controlPointColor(3), orange);
        QVERIFY(figure->controlPointColor(0) != orange);
        // Read back, the point keeps its colour.
        ZrFigureVector vector;
        vector.append(figure);
        // writtenHex returns hexadecimal text, so it is turned back into raw bytes before reading.
        // The 5 passed to readBytes below is the stream format.
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.at(0)->controlPointColor(3), orange);
        vector.clear();
        read.clear();
    }

    void drawsSideMarksInTheirDirection()
    {
        GADFactory registry;
        const Points trapezium {{0, 0}, {2000, 0}, {1500, 1000}, {200, 1300}};
        ZrFigQuadrilateralBase *reversed = drawn(registry, ToolTrapezium, trapezium);
        // A side with midArrow 0 draws no mark, so the recorded bounds are null. Later bounds
        // therefore belong to side 2 alone.
        QVERIFY(marksDrawn(*reversed).isNull());
        // Side 2 runs from D (200, 1000) to C (1500, 1000), reversed here.
        ZrEdgeData &bottom = reversed->quadData()->edges[2];
        bottom.midArrow = 2;
        bottom.midSize = 1;
        // The middle of side 2 is (850, 1000). Reversed, the arrow points left with its tip there
        // and its body to the right, hence left near 850 and right beyond 860.
        const QRectF backward = marksDrawn(*reversed);
        QVERIFY(backward.left() >= 849 && backward.right() > 860);
        QVERIFY(qAbs(backward.center().y() - 1000) < 1);
        bottom.reverseDirection = false;
        // The same tip, now pointing right, has its body on the left. The one-unit margins allow
        // for rounding at the tip.
        const QRectF forward = marksDrawn(*reversed);
        QVERIFY(forward.right() <= 851 && forward.left() < 840);
    }

    // D is (1000, 3000), so (500, 1500) is the middle of DA and (2500, 1500) the centre of the
    // figure. showProperties returns 0 in all the cases here, so beeps and the recorded sides tell
    // them apart.
    void opensTheEdgeDialogForTheSideClicked()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *figure
            = drawn(registry, ToolParallelogram, {{0, 0}, {4000, 0}, {5000, 3000}});
        QCOMPARE(figure->sideAt(ZrVector(2000, 0)), 0);
        QCOMPARE(figure->sideAt(ZrVector(3000, 3000)), 2);
        QCOMPARE(figure->sideAt(ZrVector(500, 1500)), 3);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        // Away from every side nothing opens.
        QCOMPARE(figure->showProperties(nullptr, QPoint(2500, 1500), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps);
        // Side 0 is hit but no opener is installed, so the figure beeps instead of opening a
        // dialog.
        QCOMPARE(figure->showProperties(nullptr, QPoint(2000, 0), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);

        FakeEdgeOpener opener;
        ZrEdgeDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(3000, 3000), QPoint()), 0);
        QCOMPARE(opener.sides, QVector<int>({2}));
        QCOMPARE(figure->quadData()->edges[2].midArrow, 5);
        // Side 0 was clicked earlier without an opener and must not have changed.
        QCOMPARE(figure->quadData()->edges[0].midArrow, 0);
    }

    void offersItsSidesForIntersections()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *figure
            = drawn(registry, ToolParallelogram, {{0, 0}, {1000, 0}, {1500, 800}});
        ZrIntersectionList all;
        // Part -1 asks for every side, while a number from 0 up asks for that side alone.
        figure->addShapeToList(&all, -1);
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.at(3).part, 3);
        const auto *last = static_cast<const GADLine *>(all.at(3).shape.get());
        // Side 3 is offered from A to D, not from D to A. Code that uses a position along the line
        // depends on this direction.
        QCOMPARE(last->p1, ZrVector(0, 0));
        QCOMPARE(last->p2, ZrVector(500, 800));
        ZrIntersectionList first;
        figure->addShapeToList(&first, 0);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.at(0).part, 0);
        const auto *side = static_cast<const GADLine *>(first.at(0).shape.get());
        QCOMPARE(side->p1, ZrVector(0, 0));
        QCOMPARE(side->p2, ZrVector(1000, 0));
        // The flag withdraws the figure from snapping altogether, even for a request for all
        // sides.
        figure->noSnapShape = true;
        ZrIntersectionList none;
        figure->addShapeToList(&none, -1);
        QCOMPARE(none.size(), 0);
    }

    void partRectCoversTheVertices()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *figure
            = drawn(registry, ToolParallelogram, {{0, 0}, {1000, 0}, {1500, 800}});
        QCOMPARE(figure->partRect(1), QRect(QPoint(0, 0), QPoint(1500, 800)));
        figure->setScale(2.0);
        // Page coordinates are divided by the scale, so the far corner (1500, 800) becomes (750,
        // 400).
        QCOMPARE(figure->partRect(0), QRect(QPoint(0, 0), QPoint(750, 400)));
        QVERIFY(figure->partRect(2).isEmpty());
    }

    void recordReadsAsTheRectanglesExceptFormat3()
    {
        ZrEditDataQuadrilateral record;
        record.edges[1].midArrow = 3;
        record.edges[3].reverseDirection = true;
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        const QByteArray rectangle = writtenHex([&](QDataStream &s) {
            ZrEditDataRect same;
            same.edges = record.edges;
            same.write(s);
        });
        // Equal bytes mean that the two records share one written layout. A change to either one's
        // write must keep them in step, or stored quadrilaterals become unreadable.
        QCOMPARE(written, rectangle);
        ZrEditDataQuadrilateral read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.edges[1].midArrow, 3);
        QVERIFY(read.edges[3].reverseDirection);

        // Format 3 stored no block: nothing is read, the defaults stay.
        ZrEditDataQuadrilateral old;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 3, [&](QDataStream &s) { return old.readV3(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(0));
        QCOMPARE(old.edges[1].midArrow, 0);
        // Although this reader takes no bytes, it must still refuse a stream of another format.
        // Accepting format 5 would leave the block unread and shift whatever follows it.
        QVERIFY(!readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return old.readV3(s);
        }).ok);
    }

    void undoAndCopiesKeepTheSides()
    {
        GADFactory registry;
        ZrFigQuadrilateralBase *figure
            = drawn(registry, ToolKite1, {{0, 0}, {1000, 500}, {3000, 0}});
        // The edit must be taken before the changes, since undo returns to the state at this
        // moment. Here that includes the reversed side 2 set by the kite's constructor.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->quadData()->edges[0].midArrow = 6;
        figure->quadData()->edges[2].reverseDirection = false;
        edit->undo();
        QCOMPARE(figure->quadData()->edges[0].midArrow, 0);
        QVERIFY(figure->quadData()->edges[2].reverseDirection);
        // Redo can only bring back the 6 if undo kept the state it replaced.
        edit->redo();
        QCOMPARE(figure->quadData()->edges[0].midArrow, 6);
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataQuadrilateral *>(copy.get())->edges[0].midArrow, 6);
    }

    void survivesTheFigureVector_data()
    {
        QTest::addColumn<int>("code");
        // The angled rectangle is included because it has a four-side record too. The test below
        // therefore uses ZrFigure and ZrFourSideRecord instead of the quadrilateral classes.
        for (const int code : {ToolRectangleAngled, ToolParallelogram, ToolRhombus, ToolKite1,
                 ToolKite2, ToolTrapezium})
            QTest::newRow(qPrintable(QString::number(code))) << code;
    }

    void survivesTheFigureVector()
    {
        QFETCH(int, code);
        GADFactory registry;
        ZrFigure *figure = registry.create(code, 0);
        // Four clicks are needed for the trapezium; the parallelogram, rhombus and kites are
        // complete at the third.
        clickThrough(figure, {{0, 0}, {1000, 0}, {1500, 800}, {300, 900}});
        auto *record = dynamic_cast<ZrFourSideRecord *>(figure->style.get());
        QVERIFY(record);
        record->edges[1].midArrow = 4;
        record->edges[1].midSize = 7;
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        ZrFigure *back = read.at(0);
        QCOMPARE(back->typeCode, code);
        // Comparing the meta objects checks the exact class, which the type code alone does not
        // prove.
        QCOMPARE(back->metaObject(), figure->metaObject());
        for (int i = 0; i < figure->pointCount; ++i)
            QCOMPARE(back->points.at(i)->position, figure->points.at(i)->position);
        auto *backRecord = dynamic_cast<ZrFourSideRecord *>(back->style.get());
        QVERIFY(backRecord);
        QCOMPARE(backRecord->edges[1].midArrow, 4);
        QCOMPARE(backRecord->edges[1].midSize, 7);
        // A record cut short of the class's points marks the stream damaged.
        ZrFigureVector cut;
        GADFactory third;
        QVERIFY(!readBytes(bytes.left(bytes.size() / 2), 5, [&](QDataStream &s) {
            return cut.readV5(s, third);
        }).ok);
        vector.clear();
        read.clear();
        cut.clear();
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it the
// meta-object code would be missing at link time.
ZR_TEST_MAIN(TestZrFigQuadrilateral)
#include "tst_zrfigquadrilateral.moc"
