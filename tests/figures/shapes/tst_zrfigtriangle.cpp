/*
 * Checks the triangle figures of codes 30 to 35: where the rule behind a code puts the third
 * vertex, and what follows from the solved triangle in texts, edge picking, dialogs and painting.
 * Most tests build a figure through three place and step pairs, after which the rule has been
 * applied and the sides and angles are solved. Edges are numbered 0 for A to B, 1 for B to C and 2
 * for C to A, and the per-edge arrow data uses the same indexes. The later tests follow that data
 * through streams, undo, copies and a stretched group.
 */
#include "GADCircle.h"
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawingTestState.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigShapedTriangle.h"
#include "ZrFigTriangle.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestGroup.h"
#include "ZrTestPainting.h"
#include "ZrTestShapes.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
// The code must be one of the triangle codes, because the static_cast checks nothing. The third
// vertex of the returned figure can differ from c, as the last step leaves it where the rule puts
// it.
ZrFigTriangleBase *clicked(GADFactory &registry, int code, ZrVector a, ZrVector b, ZrVector c)
{
    auto *figure = static_cast<ZrFigTriangleBase *>(registry.create(code, 0));
    for (const ZrVector &p : {a, b, c}) {
        GADAttractedPoint candidate;
        candidate.position = p;
        figure->placeControlPoint(&candidate);
        figure->nextCreationStep();
    }
    return figure;
}

// Compares the axes separately, so the tolerance describes a square around b and not a circle.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

class EdgeOpener : public ZrEdgeDialogOpener
{
public:
    // Returns true as an accepted dialog would and leaves a 7 in the edge it was handed, so a test
    // can tell whether the edit reached the right edge of the figure.
    bool editEdge(ZrFigure *, int side, ZrEdgeData *edge, VertexButton button) override
    {
        sides.append(side);
        buttons.append(button);
        edge->midArrow = 7;
        return true;
    }
    QVector<int> sides;
    QVector<VertexButton> buttons;
};

class TriangleOpener : public ZrTriangleDialogOpener
{
public:
    // Notes the picked edge, which is -1 when the click was on none.
    void editTriangle(ZrFigTriangle *, int edge) override { edges.append(edge); }
    QVector<int> edges;
};
} // namespace

/// The triangle figures: the special rules, texts, the edge pick and the
/// dialogs, painting, the style record's streams and copies.
class TestZrFigTriangle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanup()
    {
        // The openers are locals of the test that installs them. Removing them here, which also
        // happens after a failed test, keeps later tests from calling objects that no longer
        // exist.
        ZrEdgeDialogOpener::install(nullptr);
        ZrTriangleDialogOpener::install(nullptr);
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void rulesPlaceTheApex_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<ZrVector>("a");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("c");
        QTest::addColumn<ZrVector>("apex");
        const ZrVector a(0, 0);
        const ZrVector b(400, 0);
        // Height of an equilateral triangle with side 400, about 346.4.
        const double h = 200 * std::sqrt(3.0);
        QTest::newRow("free") << 30 << a << b << ZrVector(123, 45) << ZrVector(123, 45);
        // The apex keeps its height of 300 over the base but moves sideways to the middle of it,
        // from x = 100 to x = 200.
        QTest::newRow("isosceles on the base")
            << 31 << a << b << ZrVector(100, 300) << ZrVector(200, 300);
        QTest::newRow("isosceles, flat on the base")
            << 31 << a << b << ZrVector(100, 0) << ZrVector(200, 0);
        // A is the apex of the two equal sides, so C keeps its direction from A and takes the
        // length of AB: 500 is cut to 300.
        QTest::newRow("isosceles on a side")
            << 32 << a << ZrVector(300, 0) << ZrVector(0, 500) << ZrVector(0, 300);
        // With A and B equal the side has no length. The apex must fall on the common point and
        // not become an undefined number.
        QTest::newRow("isosceles on a side, A = B")
            << 32 << ZrVector(50, 50) << ZrVector(50, 50) << ZrVector(500, 500) << ZrVector(50, 50);
        // The clicked point just chooses the side of the base. Page y grows downwards, so y = -90
        // is above and gives -h.
        QTest::newRow("equilateral above")
            << 33 << a << b << ZrVector(150, -90) << ZrVector(200, -h);
        QTest::newRow("equilateral below") << 33 << a << b << ZrVector(250, 90) << ZrVector(200, h);
        QTest::newRow("equilateral, A = B")
            << 33 << ZrVector(70, 30) << ZrVector(70, 30) << ZrVector(300, 300) << ZrVector(70, 30);
        // C is moved onto the line through B at right angles to AB, which keeps its distance of
        // 300 from the base.
        QTest::newRow("right at B") << 34 << a << b << ZrVector(500, 300) << ZrVector(400, 300);
        // A right angle at C means that C lies on the circle over AB, here with centre (200, 0)
        // and radius 200, so (200, 500) is pulled in to (200, 200).
        QTest::newRow("right at C") << 35 << a << b << ZrVector(200, 500) << ZrVector(200, 200);
        QTest::newRow("right at C, A = B")
            << 35 << ZrVector(9, 9) << ZrVector(9, 9) << ZrVector(100, 0) << ZrVector(9, 9);
    }

    void rulesPlaceTheApex()
    {
        QFETCH(int, code);
        QFETCH(ZrVector, a);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, c);
        QFETCH(ZrVector, apex);
        GADFactory registry;
        ZrFigTriangleBase *figure = clicked(registry, code, a, b, c);
        QCOMPARE(figure->typeCode, code);
        QVERIFY(near(figure->points.at(2)->position, apex));
        // Dragging C only slides it along the rule; dragging it back gives
        // the same apex.
        figure->dragControlPoint(2, at(c), c, true, false);
        QVERIFY(near(figure->points.at(2)->position, apex));
        // The vertex is marked as highlighted where a rule governs it; the free triangle of code
        // 30 has none.
        QCOMPARE(figure->points.at(2)->highlighted, code != 30);
    }

    void equilateralTieTakesTheSecondIntersection()
    {
        // C lies on the base itself, equally far from both possible apexes at (200, 346.4) and
        // (200, -346.4). The tie has to be settled the same way each time, or the triangle could
        // flip, so the expected point comes from the second intersection of the two circles.
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 33, ZrVector(0, 0), ZrVector(400, 0), ZrVector(100, 0));
        const GADCircle aroundA(ZrVector(0, 0), 400);
        const GADCircle aroundB(ZrVector(400, 0), 400);
        QVERIFY(near(
            figure->points.at(2)->position, aroundA.circleIntersection2(aroundB, false, false)));
    }

    void draggingABaseVertexMovesTheApex()
    {
        GADFactory registry;
        // Doubling the base moves its middle from x = 200 to x = 400, and the apex follows at its
        // old height of 300. The drag also solves the triangle again, so side c becomes 800.
        ZrFigTriangleBase *figure
            = clicked(registry, 31, ZrVector(0, 0), ZrVector(400, 0), ZrVector(200, 300));
        figure->dragControlPoint(1, at(ZrVector(800, 0)), ZrVector(800, 0), true, false);
        QVERIFY(near(figure->points.at(2)->position, ZrVector(400, 300)));
        QVERIFY(std::fabs(figure->triangle.solved[ZrGRTriangle::SideC] - 800) < 1e-6);
    }

    void rulesHoldOnThePageInsideAFrame_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("isosceles on the base") << 31;
        QTest::newRow("isosceles on a side") << 32;
        QTest::newRow("equilateral") << 33;
        QTest::newRow("right at B") << 34;
        QTest::newRow("right at C") << 35;
    }

    void rulesHoldOnThePageInsideAFrame()
    {
        QFETCH(int, code);
        GADFactory registry;
        auto *figure = static_cast<ZrFigTriangleBase *>(registry.create(code, 0));
        // A frame twice as wide as high: per mille differs on the two axes.
        figure->points.frame = GADRectangle(
            ZrVector(1000, 1000), ZrVector(5000, 1000), ZrVector(5000, 3000), ZrVector(1000, 3000));
        // One stored unit is 4 page units across and 2 down: (100, 500) is (1400, 2000) on the
        // page. A rule applied to the stored numbers would give sides that are not equal, or
        // angles that are not right, once mapped.
        const ZrVector stored[] = {ZrVector(100, 500), ZrVector(400, 600), ZrVector(300, 100)};
        for (int i = 0; i < 3; ++i)
            figure->points.editPoint(i)->position = stored[i];
        QVERIFY(figure->enforceShape());
        // The lengths are measured between mapped points, since the rule has to hold for what is
        // seen on the page.
        const ZrVector a = figure->points.mappedPoint(0);
        const ZrVector b = figure->points.mappedPoint(1);
        const ZrVector c = figure->points.mappedPoint(2);
        const double ab = GADMath::norm(b - a);
        const double ac = GADMath::norm(c - a);
        const double bc = GADMath::norm(c - b);
        switch (code) {
        case 31:
            QVERIFY(std::fabs(ac - bc) < 1e-6);
            break;
        case 32:
            QVERIFY(std::fabs(ac - ab) < 1e-6);
            break;
        case 33:
            QVERIFY(std::fabs(ac - ab) < 1e-6 && std::fabs(bc - ab) < 1e-6);
            break;
        case 34:
            // The hypotenuse is AC for a right angle at B and AB for one at C. Squared lengths
            // here are in the millions, so the tolerance is wider than for the plain lengths.
            QVERIFY(std::fabs(ac * ac - ab * ab - bc * bc) < 1e-3);
            break;
        default:
            QVERIFY(std::fabs(ab * ab - ac * ac - bc * bc) < 1e-3);
        }
    }

    void creationStartsAtOnePoint()
    {
        GADFactory registry;
        auto *figure = static_cast<ZrFigTriangleBase *>(registry.create(30, 0));
        GADAttractedPoint first = at(ZrVector(10, 20));
        figure->placeControlPoint(&first);
        QVERIFY(!figure->nextCreationStep());
        // The first step puts the three vertices on the first click, so that no vertex is left at
        // an unrelated place while the triangle is being drawn.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(figure->points.at(i)->position, ZrVector(10, 20));
        GADAttractedPoint second = at(ZrVector(90, 20));
        figure->placeControlPoint(&second);
        QVERIFY(!figure->nextCreationStep());
        // Moving on to the third vertex does not change it yet: it waits at the first click until
        // the pointer is placed again.
        QCOMPARE(figure->points.at(2)->position, ZrVector(10, 20));
        GADAttractedPoint third = at(ZrVector(10, 80));
        figure->placeControlPoint(&third);
        QVERIFY(figure->nextCreationStep());
        // The legs from A are 80 and 60 long, so side a, opposite A, is exactly 100.
        QCOMPARE(figure->triangle.solved[ZrGRTriangle::SideA], 100.0);
    }

    void answersTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The triangle has legs of 3000 and 4000 units meeting at A. With 1000 units to the
        // centimetre this is 3, 4 and 5 cm for the sides c, b and a.
        QTest::newRow("side a") << "C" << 2 << "$sa"
                                << "5";
        // Names are matched without regard to case; the angle rows below also mix capitals and
        // small letters.
        QTest::newRow("side c, capitals") << "C" << 2 << "$SC"
                                          << "3";
        QTest::newRow("side b mm") << "C" << 1 << "$sb"
                                   << "40";
        // The altitude from A is the product of the legs over the hypotenuse: 3 * 4 / 5 = 2.4.
        QTest::newRow("altitude from A") << "C" << 2 << "$aalt"
                                         << "2.4";
        QTest::newRow("altitude from A, decimal comma") << "de_DE" << 2 << "$aalt"
                                                        << "2,4";
        QTest::newRow("perimeter") << "C" << 2 << "$perimeter"
                                   << "12";
        QTest::newRow("right angle") << "C" << 2 << "$A" << QString("90") + QChar(0xB0);
        // The angle at B is the arc tangent of 4 / 3, which is 53.13 degrees after rounding to two
        // decimals.
        QTest::newRow("angle B") << "C" << 2 << "$b" << QString("53.13") + QChar(0xB0);
        QTest::newRow("angle B, decimal comma")
            << "de_DE" << 2 << "$b" << QString("53,13") + QChar(0xB0);
        QTest::newRow("area cm") << "C" << 2 << "$area"
                                 << "6";
        // An area converts with the square of the length factor: 6 square centimetres are 600
        // square millimetres, not 60.
        QTest::newRow("area mm") << "C" << 1 << "$area"
                                 << "600";
        QTest::newRow("square unit") << "C" << 2 << "$su" << QString("cm") + QChar(0xB2);
        // A name that is not known gives an empty text.
        QTest::newRow("unknown") << "C" << 2 << "$mid"
                                 << "";
    }

    void answersTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Set before the figure is asked for its texts, because the decimal sign of the expected
        // values follows the locale.
        ZrLocaleScope scope {QLocale(locale)};
        QSettings().setValue("Measurement/Length", unit);
        // Changing the setting is followed by an explicit reload, so that the unit of the current
        // row is in force before a length is formatted.
        ZrLength::reloadMeasurementUnit();
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 30, ZrVector(0, 0), ZrVector(3000, 0), ZrVector(0, 4000));
        QCOMPARE(figure->variableValue(name), text);
    }

    void sidesRoundToTwoDecimalsAndKeepTheLastSolve()
    {
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 30, ZrVector(0, 0), ZrVector(1234, 0), ZrVector(0, 1000));
        // 1234 units are 1.234 cm, shown with two decimals.
        QCOMPARE(figure->variableValue("$sc"), QString("1.23"));
        // Moved by another figure: the vertices follow, the labels keep
        // the last solve until the next solving event.
        figure->points.editPoint(1)->position = ZrVector(2000, 0);
        // A recompute copies the new vertex positions into the triangle but leaves the solved
        // sides alone. The drag below is what solves it again, giving 3 cm for 3000 units.
        figure->recompute();
        QCOMPARE(figure->triangle.vertices[1], ZrVector(2000, 0));
        QCOMPARE(figure->variableValue("$sc"), QString("1.23"));
        figure->dragControlPoint(1, at(ZrVector(3000, 0)), ZrVector(3000, 0), true, false);
        QCOMPARE(figure->variableValue("$sc"), QString("3"));
        QCOMPARE(figure->substituteTemplate(), QString("Triangle"));
    }

    void picksTheLastNearEdge()
    {
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 30, ZrVector(0, 0), ZrVector(4000, 0), ZrVector(0, 4000));
        QCOMPARE(figure->edgeAt(ZrVector(2000, gHitTolerance - 1)), 0);
        // The middle of the slanted edge from B to C.
        QCOMPARE(figure->edgeAt(ZrVector(2000, 2000)), 1);
        // Vertex A belongs to edges 0 and 2. The last edge that is near enough wins, hence 2.
        QCOMPARE(figure->edgeAt(ZrVector(0, 0)), 2);
        // Inside the triangle, about 707 units from the slanted edge and 1500 from the two others,
        // so no edge is picked.
        QCOMPARE(figure->edgeAt(ZrVector(1500, 1500)), -1);
        QCOMPARE(figure->edgeAt(ZrVector(2000, gHitTolerance + 10)), -1);
    }

    void opensTheDialogs()
    {
        GADFactory registry;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrFigTriangleBase *free
            = clicked(registry, 30, ZrVector(0, 0), ZrVector(4000, 0), ZrVector(0, 4000));
        ZrFigTriangleBase *special
            = clicked(registry, 34, ZrVector(0, 0), ZrVector(4000, 0), ZrVector(4000, 4000));
        // Without openers: the free triangle beeps anywhere; a special one
        // only on an edge.
        int beeps = fake.beeps;
        QCOMPARE(free->showProperties(nullptr, QPoint(1500, 1500), QPoint()), 0);
        QCOMPARE(fake.beeps, ++beeps);
        // (3000, 1500) lies inside the right-angled triangle and at least 1000 units from its
        // nearest edge, so nothing is picked and no beep may come.
        QCOMPARE(special->showProperties(nullptr, QPoint(3000, 1500), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps);
        QCOMPARE(special->showProperties(nullptr, QPoint(2000, 0), QPoint()), 0);
        QCOMPARE(fake.beeps, ++beeps);

        TriangleOpener triangleOpener;
        EdgeOpener edgeOpener;
        ZrTriangleDialogOpener::install(&triangleOpener);
        ZrEdgeDialogOpener::install(&edgeOpener);
        free->showProperties(nullptr, QPoint(1500, 1500), QPoint());
        free->showProperties(nullptr, QPoint(2000, 2000), QPoint());
        // The free triangle opens its dialog wherever the click was and passes the edge along: -1
        // for the inside, 1 for the middle of B to C.
        QCOMPARE(triangleOpener.edges, QVector<int>({-1, 1}));
        special->showProperties(nullptr, QPoint(3000, 1500), QPoint());
        QVERIFY(edgeOpener.sides.isEmpty());
        special->showProperties(nullptr, QPoint(4000, 2000), QPoint());
        QCOMPARE(edgeOpener.sides, QVector<int>({1}));
        QCOMPARE(edgeOpener.buttons.first(), ZrEdgeDialogOpener::NoVertexButton);
        // The 7 written by the opener must arrive in the figure's own record, and in the picked
        // edge alone.
        QCOMPARE(special->triangleData()->edges[1].midArrow, 7);
        QCOMPARE(special->triangleData()->edges[0].midArrow, 0);
    }

    void drawsTheTriangleAndEdgeArrows()
    {
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 30, ZrVector(0, 0), ZrVector(400, 0), ZrVector(0, 300));
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->draw(&painter, figure->drawingPen(), QBrush(Qt::red), nullptr);
        }
        // Without arrows a triangle is a single polygon, with the corners in the order A, B, C.
        QCOMPARE(device.records().size(), 1);
        const ZrPaintRecord &outline = device.records()[0];
        QCOMPARE(outline.kind, ZrPaintRecord::Polygon);
        QCOMPARE(outline.points, QPolygonF({QPointF(0, 0), QPointF(400, 0), QPointF(0, 300)}));
        QCOMPARE(outline.brush.color(), QColor(Qt::red));

        ZrEdgeData &first = figure->triangleData()->edges[0];
        first.midArrow = 2;
        first.midSize = 20;
        // A->B runs right: the head's tip is at the midpoint (200, 0).
        const QRectF forward = marksDrawn(*figure);
        // The head points right, so it ends at x = 200, with a margin of one unit, and its body
        // reaches back to the left beyond 190.
        QVERIFY(forward.right() <= 201 && forward.left() < 190);
        first.reverseDirection = true;
        const QRectF backward = marksDrawn(*figure);
        // Reversing turns the head about its tip: the tip stays at the middle of the edge and the
        // body now lies to the right of it.
        QVERIFY(backward.left() >= 199 && backward.right() > 210);
        // Edge 2 runs C->A, upwards along x = 0.
        first.midArrow = 0;
        figure->triangleData()->edges[2].midArrow = 2;
        figure->triangleData()->edges[2].midSize = 20;
        const QRectF closing = marksDrawn(*figure);
        // Edge 2 runs from (0, 300) to (0, 0) with its middle at y = 150. The tip is there and the
        // body hangs below it, past 160.
        QVERIFY(closing.top() >= 149 && closing.bottom() > 160);
        QVERIFY(std::fabs(closing.center().x()) < 1);
    }

    void writesAndReadsItsRecord()
    {
        ZrEditDataTriangle record;
        record.edges[1].midArrow = 3;
        record.edges[1].midSize = 7;
        record.edges[2].reverseDirection = true;
        // Writes the base part of an unchanged record by itself. The expected bytes can then be
        // put together without spelling out the base format here.
        const QByteArray base = writtenHex([](QDataStream &s) {
            ZrEditDataTriangle plain;
            plain.ZrEditData::write(s);
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // After the base come a two-byte number 2 and nine bytes for each edge: four for the
        // arrow, four for its size, one for the direction. Edge 0 has the defaults of arrow 0 and
        // size 10, edge 1 has 3 and 7, and edge 2 differs from the defaults in its last byte.
        QCOMPARE(written,
            base + "0002" + "000000000000000a00" + "000000030000000700" + "000000000000000a01");
        ZrEditDataTriangle read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.edges[1].midArrow, 3);
        QCOMPARE(read.edges[1].midSize, 7);
        QVERIFY(read.edges[2].reverseDirection);

        ZrEditDataTriangle first;
        // A record numbered 1 ends right after that number. Reading it must succeed without
        // looking for edge data, and the edges keep their defaults.
        QVERIFY(readBytes(QByteArray::fromHex(base + "0001"), 5, [&](QDataStream &s) {
            return first.readV5(s);
        }).ok);
        QCOMPARE(first.edges[1].midSize, 10);
        QCOMPARE(first.edges[1].midArrow, 0);

        QByteArray legacyBase("\x01\x02\x03\x00", 4);
        legacyBase += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt")
            + char(0);
        // The older layout is little-endian: after the number, the edges get the arrows 1, 2 and
        // 3, size 30, and a direction flag that is set on the first edge.
        QByteArray legacy = legacyBase + le16(1);
        for (int k = 0; k < 3; ++k)
            legacy += le32(k + 1) + le32(30) + char(k == 0);
        ZrEditDataTriangle old;
        const ZrReadResult four = readBytes(legacy, 4, [&](QDataStream &s) { return old.read(s); });
        QVERIFY(four.ok);
        QCOMPARE(four.consumed, qint64(legacy.size()));
        QCOMPARE(old.edges[2].midArrow, 3);
        // Sizes from format 4 are halved on reading, so the stored 30 becomes 15.
        QCOMPARE(old.edges[2].midSize, 15);
        QVERIFY(old.edges[0].reverseDirection);
        // Format 3 stores the base record only.
        ZrEditDataTriangle oldest;
        const ZrReadResult three
            = readBytes(legacy, 3, [&](QDataStream &s) { return oldest.read(s); });
        QVERIFY(three.ok);
        // The edge data is still in the buffer, so the count of consumed bytes shows that the
        // reader stopped at the end of the base record.
        QCOMPARE(three.consumed, qint64(legacyBase.size()));
        QCOMPARE(oldest.edges[2].midArrow, 0);

        ZrEditDataTriangle cut;
        // Three bytes are missing from the third edge, while the first is complete in the stream.
        // It must still show its defaults afterwards: a record that fails part way leaves the
        // edges untouched.
        QVERIFY(!readBytes(legacy.left(legacy.size() - 3), 4, [&](QDataStream &s) {
            return cut.readV4(s);
        }).ok);
        QCOMPARE(cut.edges[0].midSize, 10);
        QVERIFY(!cut.edges[0].reverseDirection);
    }

    void undoAndCopiesKeepTheEdges()
    {
        GADFactory registry;
        ZrFigTriangleBase *figure
            = clicked(registry, 33, ZrVector(0, 0), ZrVector(400, 0), ZrVector(200, 300));
        figure->style->locked = false;
        // Taken before the change, so it holds the old edges. The new value is never handed to it;
        // undo must keep the current state for redo to bring the 6 back.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->triangleData()->edges[1].midArrow = 6;
        edit->undo();
        QCOMPARE(figure->triangleData()->edges[1].midArrow, 0);
        edit->redo();
        QCOMPARE(figure->triangleData()->edges[1].midArrow, 6);

        std::unique_ptr<ZrEditData> record = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataTriangle *>(record.get())->edges[1].midArrow, 6);

        ZrFigureVector page;
        page.append(figure);
        ZrFigureVector pasted;
        pasted.copyFrom(page, registry);
        QCOMPARE(pasted.items.size(), 1);
        // The copy has to be of the same class as the original, not merely some triangle with the
        // same points.
        auto *copy = qobject_cast<ZrFigTriangleEqui *>(pasted.at(0));
        QVERIFY(copy);
        QCOMPARE(copy->triangleData()->edges[1].midArrow, 6);
        page.clear();
        pasted.clear();
    }

    void stretchedGroupsKeepTheEdges()
    {
        // Made with the global registry, as is the second figure, unlike the other tests, which
        // use a registry of their own.
        ZrFigTriangleBase *triangle = clicked(
            gFigureRegistry, 31, ZrVector(1000, 3000), ZrVector(3000, 3000), ZrVector(2000, 1000));
        triangle->triangleData()->edges[2].midArrow = 5;
        triangle->triangleData()->edges[2].reverseDirection = true;
        ZrFigure *other = gFigureRegistry.create(1, 0);
        other->points.editPoint(1)->position = ZrVector(4000, 4000);
        ZrFigGroup *group = makeTestGroup({triangle, other}, QRectF(0, 0, 4000, 4000));
        // Fixes the key state, so the drag below does not depend on keys held during the run.
        setKeyboardModifiers(Qt::NoModifier);
        // Pulls the corner from (4000, 4000) to (8000, 4000): the width doubles and the height
        // stays, an uneven stretch that an isosceles triangle does not survive in general.
        GADAttractedPoint corner = at(ZrVector(8000, 4000));
        group->dragControlPoint(2, corner, corner.position, true, false);
        // The child is fetched from the group again and not through the earlier pointer. It was
        // created with code 31, yet a ZrFigTriangle is expected in its place, with the edge data
        // carried over.
        auto *now = qobject_cast<ZrFigTriangle *>(group->children.at(0));
        QVERIFY(now);
        QCOMPARE(now->triangleData()->edges[2].midArrow, 5);
        QVERIFY(now->triangleData()->edges[2].reverseDirection);
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        const QVector<int> codes = {30, 31, 32, 33, 34, 35};
        for (const int code : codes) {
            ZrFigTriangleBase *figure = clicked(
                registry, code, ZrVector(100, 100), ZrVector(900, 200), ZrVector(300, 700));
            // The remainder spreads the arrows over the edges: 30 and 33 use edge 0, 31 and 34
            // edge 1, 32 and 35 edge 2. Using the code as the value makes a mix-up between figures
            // visible.
            figure->triangleData()->edges[size_t(code % 3)].midArrow = code;
            figure->triangleData()->edges[0].midSize = code + 1;
            vector.append(figure);
        }
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            auto *before = static_cast<ZrFigTriangleBase *>(vector.at(i));
            auto *back = dynamic_cast<ZrFigTriangleBase *>(read.at(i));
            QVERIFY(back);
            // The class must be restored from the stored code. QCOMPARE compares the two names as
            // strings, not as pointers.
            QCOMPARE(back->metaObject()->className(), before->metaObject()->className());
            QCOMPARE(back->typeCode, codes[i]);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(back->points.at(k)->position, before->points.at(k)->position);
            QCOMPARE(back->triangleData()->edges[size_t(codes[i] % 3)].midArrow, codes[i]);
            QCOMPARE(back->triangleData()->edges[0].midSize, codes[i] + 1);
        }
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigTriangle)
#include "tst_zrfigtriangle.moc"
