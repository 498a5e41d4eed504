/*
 * Drives the circle figures, codes 8 to 12, through creation, drags, attachments, texts, painting,
 * sampling, undo and streaming. A test asks a registry for a figure by its code, feeds it clicks
 * through the helpers below, then compares the control points with the circle derived from them.
 * Painting is checked from records captured by a recording device, not from pixels. Application
 * settings and drawing state are shared between tests, so they are reset before a test runs, and a
 * test that needs a setting writes it before the code that reads it.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigCircle.h"
#include "ZrFigCircle3C.h"
#include "ZrFigCircleCR.h"
#include "ZrFigCircleCompass.h"
#include "ZrFigCircleD.h"
#include "ZrFigLine.h"
#include "ZrFigureVector.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestGroup.h"
#include "ZrTestShapes.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

// Lets the data tables hold lists of points: QTest::addColumn and QFETCH need the element type
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(QVector<ZrVector>)

namespace {
// Clicks as the page gives them: place, then ask for the next step.
// Answers whether the last click completed the figure.
bool click(ZrFigure *figure, const QVector<ZrVector> &clicks)
{
    // An empty click list therefore answers false, and a figure that completes early but gets more
    // clicks reports the answer of the last one.
    bool complete = false;
    for (const ZrVector &at : clicks) {
        GADAttractedPoint candidate;
        // Only the position is set, so the click carries the default attachment and ties the point
        // to no other figure.
        candidate.position = at;
        figure->placeControlPoint(&candidate);
        complete = figure->nextCreationStep();
    }
    return complete;
}

// Makes a figure and gives it the clicks, ignoring whether they completed it; a short list thus
// leaves the figure under construction, which the preview test relies on. The cast is unchecked,
// so the code must be one of the circle codes.
ZrFigCircleBase *made(GADFactory &registry, int code, const QVector<ZrVector> &clicks)
{
    auto *figure = static_cast<ZrFigCircleBase *>(registry.create(code, 0));
    click(figure, clicks);
    return figure;
}

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Compares per axis, not by distance. A NaN coordinate makes the comparison false, so a failed
// computation cannot pass as near.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Wraps a place as a drag or click candidate. Callers that test attachments fill in the attachment
// afterwards, starting from the point's present position so that attaching begins without a move.
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// Paints with the figure's own pen and a red brush and returns what reached the device, in drawing
// order. The red brush lets a test recognise the fill record.
QVector<ZrPaintRecord> drawn(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The inner scope ends the painter before the records are read and before the device goes
        // away.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}

// A figure of another family that carries a circle record (an ellipse).
class RecordCarrier : public ZrTestFigure
{
public:
    RecordCarrier()
    {
        // The type code says ellipse while the style is a circle record, so code that looks only
        // at the record's type would take this for a circle.
        typeCode = 43;
        style = std::make_unique<ZrEditDataCircle>();
    }
};
} // namespace

/// The five circle figures: creation, the circumcircle, drags, the compass,
/// texts, painting, style copies, arc samples, bounds and streams.
class TestZrFigCircle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    // QTest runs this before each test function and again for each data row, so a unit or a centre
    // mark default written by one row cannot reach the next.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The dialog test installs an opener that lives on its own stack. Removing it here also covers
    // a check that fails and returns early, which would otherwise leave a dangling pointer
    // installed.
    void cleanup() { ZrCircleDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // The clicks and the resulting control points are separate columns because they can differ:
    // the square takes two clicks but has four corners.
    void createsFromClicks_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<ZrVector>>("clicks");
        QTest::addColumn<QVector<ZrVector>>("controlPoints");
        QTest::addColumn<ZrVector>("centre");
        QTest::addColumn<double>("radius");
        // The extents are 300 and 100, so the side is 100. The signs of the drag are kept, which
        // puts the opposite corner at (100, -100) and the centre half a side in, at (50, -50).
        QTest::newRow("square, the smaller extent")
            << 11 << QVector<ZrVector> {{0, 0}, {300, -100}}
            << QVector<ZrVector> {{0, 0}, {100, 0}, {100, -100}, {0, -100}} << ZrVector(50, -50)
            << 50.0;
        QTest::newRow("square, equal extents")
            << 11 << QVector<ZrVector> {{0, 0}, {-200, 200}}
            << QVector<ZrVector> {{0, 0}, {-200, 0}, {-200, 200}, {0, 200}} << ZrVector(-100, 100)
            << 100.0;
        QTest::newRow("three points")
            << 10 << QVector<ZrVector> {{0, 0}, {200, 0}, {100, 100}}
            << QVector<ZrVector> {{0, 0}, {200, 0}, {100, 100}} << ZrVector(100, 0) << 100.0;
        // Points on one line have no circumcircle, so the circle is computed with the third point
        // shifted by (200, 220) while the stored point stays where it was clicked. Here (200, 0)
        // counts as (400, 220): the centre (50, 382.727) is 385.979 from it and from the first two
        // points.
        QTest::newRow("three collinear points, P2 kept")
            << 10 << QVector<ZrVector> {{0, 0}, {100, 0}, {200, 0}}
            << QVector<ZrVector> {{0, 0}, {100, 0}, {200, 0}} << ZrVector(50, 382.727) << 385.979;
        // The bisector formulas divide 0 by 0 here; Cramer's rule does not.
        QTest::newRow("collinear, third point 200 left of the first")
            << 10 << QVector<ZrVector> {{200, 0}, {100, 0}, {0, 0}}
            << QVector<ZrVector> {{200, 0}, {100, 0}, {0, 0}} << ZrVector(150, 110)
            << std::hypot(50.0, 110.0);
        // Shifting the third point by (200, 220) would leave it on the same line here. The
        // expected circle passes instead through (620, 240), which is the third point moved by
        // (220, -200), at right angles to that offset. Its radius squared is 430² + 190² = 221000.
        QTest::newRow("collinear along the offset")
            << 10 << QVector<ZrVector> {{0, 0}, {200, 220}, {400, 440}}
            << QVector<ZrVector> {{0, 0}, {200, 220}, {400, 440}} << ZrVector(430, -190)
            << std::sqrt(221000.0);
        // Two equal points leave the circle undetermined, so it collapses to radius 0 at the
        // shared point rather than yielding NaN.
        QTest::newRow("first two points together")
            << 10 << QVector<ZrVector> {{100, 100}, {100, 100}, {300, 50}}
            << QVector<ZrVector> {{100, 100}, {100, 100}, {300, 50}} << ZrVector(100, 100) << 0.0;
        QTest::newRow("centre and point")
            << 8 << QVector<ZrVector> {{1000, 1000}, {1000, 1500}}
            << QVector<ZrVector> {{1000, 1000}, {1000, 1500}} << ZrVector(1000, 1000) << 500.0;
        QTest::newRow("diameter") << 9 << QVector<ZrVector> {{0, 0}, {400, 0}}
                                  << QVector<ZrVector> {{0, 0}, {400, 0}} << ZrVector(200, 0)
                                  << 200.0;
        // Both ends coincide, so the midpoint is the point itself and the radius is 0.
        QTest::newRow("diameter of one point")
            << 9 << QVector<ZrVector> {{70, 80}, {70, 80}} << QVector<ZrVector> {{70, 80}, {70, 80}}
            << ZrVector(70, 80) << 0.0;
    }

    void createsFromClicks()
    {
        QFETCH(int, code);
        QFETCH(QVector<ZrVector>, clicks);
        QFETCH(QVector<ZrVector>, controlPoints);
        QFETCH(ZrVector, centre);
        QFETCH(double, radius);
        GADFactory registry;
        auto *figure = static_cast<ZrFigCircleBase *>(registry.create(code, 0));
        // Clicks go in one by one so that completion is checked after each: the figure must ask
        // for more until the last click and finish exactly there.
        for (int i = 0; i < clicks.size(); ++i) {
            const bool complete = click(figure, {clicks[i]});
            QCOMPARE(complete, i == clicks.size() - 1);
        }
        QCOMPARE(figure->points.count(), controlPoints.size());
        for (int i = 0; i < controlPoints.size(); ++i) {
            QVERIFY2(near(figure->points.at(i)->position, controlPoints[i]),
                qPrintable(QString::number(i)));
            QVERIFY(finite(figure->points.at(i)->position));
        }
        QVERIFY(near(figure->circleShape.centre, centre));
        QVERIFY(std::fabs(figure->circleShape.radius - radius) < 1e-3);
        QVERIFY(finite(figure->circleShape.centre) && std::isfinite(figure->circleShape.radius));
        // The texts are computed from the circle, so a NaN that slipped into it would show up in
        // them as the word nan.
        for (const QString name : {"$centre", "$radius", "$area"})
            QVERIFY(!figure->variableValue(name).contains("nan"));
    }

    void previewsTheThirdPoint()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 10, {{0, 0}, {100, 0}});
        // With two clicks the third point is proposed at the apex of an equilateral triangle: half
        // way along at x = 50 and 100 · √3 / 2 = 86.6025 to the negative y side.
        QVERIFY(near(figure->points.at(2)->position, ZrVector(50, -86.6025)));
        // Under construction it already passes through both clicks.
        QVERIFY(std::fabs(figure->circleShape.distance(ZrVector(100, 0))) < 1e-6);
        // One click: every point at the click, a circle of radius 0.
        ZrFigCircleBase *single = made(registry, 10, {{300, 300}});
        QVERIFY(near(single->circleShape.centre, ZrVector(300, 300)));
        QCOMPARE(single->circleShape.radius, 0.0);
    }

    void dragsKeepTheirRules()
    {
        GADFactory registry;
        ZrFigCircleBase *square = made(registry, 11, {{0, 0}, {400, 400}});
        // The pointer asks for 800 by 600, which is no square. The checks fix the rules and leave
        // the exact side open: corner 0 stays, both extents agree, corners 1 and 3 follow corner
        // 2, and the radius is half the side.
        square->dragControlPoint(2, at(ZrVector(800, 600)), ZrVector(800, 600), true, false);
        QVERIFY(near(square->points.at(0)->position, ZrVector(0, 0)));
        const ZrVector c2 = square->points.at(2)->position;
        QCOMPARE(c2.x, c2.y);
        QVERIFY(c2.x > 400);
        QVERIFY(near(square->points.at(1)->position, ZrVector(c2.x, 0)));
        QVERIFY(near(square->points.at(3)->position, ZrVector(0, c2.y)));
        QVERIFY(std::fabs(square->circleShape.radius - c2.x / 2) < 1e-6);

        ZrFigCircleBase *centred = made(registry, 8, {{0, 0}, {100, 0}});
        centred->dragControlPoint(1, at(ZrVector(0, 300)), ZrVector(0, 300), true, false);
        QCOMPARE(centred->circleShape.radius, 300.0);
        // A locked figure ignores the drag, so the radius stays 300 although the pointer is 900
        // away from the centre.
        centred->style->locked = true;
        centred->dragControlPoint(1, at(ZrVector(0, 900)), ZrVector(0, 900), true, false);
        QCOMPARE(centred->circleShape.radius, 300.0);

        ZrFigCircleBase *three = made(registry, 10, {{0, 0}, {200, 0}, {100, 100}});
        // The new place is also 100 from (100, 0), mirrored across the first two points, so the
        // centre must come out unchanged while the third point moves.
        three->dragControlPoint(2, at(ZrVector(100, -100)), ZrVector(100, -100), true, false);
        QVERIFY(near(three->circleShape.centre, ZrVector(100, 0)));
        QVERIFY(near(three->points.at(2)->position, ZrVector(100, -100)));
    }

    // The compass works in two modes. With setsCompassRadius false one click completes it, using
    // the stored radius; with it true a second click measures the radius.
    void compassTakesOrMeasuresItsRadius()
    {
        GADFactory registry;
        auto *opened = static_cast<ZrFigCircleCompass *>(registry.create(12, 0));
        QCOMPARE(opened->radius, 5000);
        QVERIFY(!opened->setsCompassRadius);
        opened->radius = 3000;
        QVERIFY(click(opened, {{2000, 2000}}));
        // With no second click, the point on the circle is put to the right of the centre at the
        // stored radius: 2000 + 3000 = 5000.
        QVERIFY(near(opened->points.at(1)->position, ZrVector(5000, 2000)));
        QCOMPARE(opened->circleShape.radius, 3000.0);

        auto *measuring = static_cast<ZrFigCircleCompass *>(registry.create(12, 0));
        measuring->setsCompassRadius = true;
        QVERIFY(!click(measuring, {{0, 0}}));
        QVERIFY(click(measuring, {{0, 1234.9}}));
        // The opening is a whole number and is cut, not rounded: 1234.9 gives 1234. The control
        // point keeps the exact place, so the drawn circle may differ from the opening by a
        // fraction.
        QCOMPARE(measuring->radius, 1234);
        QVERIFY(near(measuring->points.at(1)->position, ZrVector(0, 1234.9)));

        // Drags move the point; the radius stays as measured.
        measuring->dragControlPoint(1, at(ZrVector(0, 2000)), ZrVector(0, 2000), true, false);
        QCOMPARE(measuring->circleShape.radius, 2000.0);
        QCOMPARE(measuring->radius, 1234);
        // An opening taken with a click away from the first: along the
        // pointer at the opening.
        auto *pointed = static_cast<ZrFigCircleCompass *>(registry.create(12, 0));
        // The first click is taken while measuring, and the mode is switched before the second
        // place is given. That place then supplies the direction alone: from (0, 0) towards (0,
        // 2000), at length 500, gives (0, 500).
        pointed->setsCompassRadius = true;
        click(pointed, {{0, 0}});
        pointed->setsCompassRadius = false;
        pointed->radius = 500;
        GADAttractedPoint far = at(ZrVector(0, 2000));
        pointed->placeControlPoint(&far);
        QVERIFY(near(pointed->points.at(1)->position, ZrVector(0, 500)));
    }

    // Follows the opening through the page: the first compass figure made after the tool is chosen
    // measures, adding it to the page stores its opening, and the next figure starts with that
    // opening and needs a single click.
    void compassTakesThePagesOpening()
    {
        ZrDrawWidget page;
        page.setTool(12);
        auto *measuring = qobject_cast<ZrFigCircleCompass *>(page.createFigure(12));
        QVERIFY(measuring);
        QVERIFY(measuring->setsCompassRadius);
        QVERIFY(!click(measuring, {{0, 0}}));
        QVERIFY(click(measuring, {{0, 1234.9}}));
        // The page learns the opening at this step, so the figure must be complete, with its
        // radius measured, before it is added.
        page.addFigure(measuring);
        QCOMPARE(page.compassOpening, 1234);
        auto *next = qobject_cast<ZrFigCircleCompass *>(page.createFigure(12));
        QVERIFY(!next->setsCompassRadius);
        QCOMPARE(next->radius, 1234);
        QVERIFY(click(next, {{2000, 2000}}));
        // The stored whole opening is used, not the measured 1234.9: 2000 + 1234 = 3234.
        QVERIFY(near(next->points.at(1)->position, ZrVector(3234, 2000)));
    }

    void stretchedGroupsMakeEllipses()
    {
        registerTestShapeFigures();
        registerShapeFigures();
        // The diameter ends give centre (2000, 2000) and radius 1000, so the circle's box runs
        // from 1000 to 3000 inside a group that is 4000 wide and high.
        ZrFigCircleBase *circle = made(gFigureRegistry, 9, {{1000, 2000}, {3000, 2000}});
        circle->style->pen.pen.setColor(Qt::red);
        ZrFigure *other = gFigureRegistry.create(1, 0);
        other->points.editPoint(1)->position = ZrVector(4000, 4000);
        ZrFigGroup *group = makeTestGroup({circle, other}, QRectF(0, 0, 4000, 4000));
        setKeyboardModifiers(Qt::NoModifier);
        // Corner 2 moves from (4000, 4000) to (8000, 4000), which doubles the width and keeps the
        // height. A circle cannot follow an uneven stretch, so the group has to replace it with an
        // ellipse.
        GADAttractedPoint corner = at(ZrVector(8000, 4000));
        group->dragControlPoint(2, corner, corner.position, true, false);
        // The child is fetched again from the group after the drag, because the stretch puts a
        // figure of another type in the circle's place; the earlier pointer must not be used for
        // the checks.
        ZrFigure *now = group->children.at(0);
        QCOMPARE(now->typeCode, 43);
        // The box of radius 1000 about (2000, 2000): 250 to 750 per mille.
        QVERIFY(near(now->points.at(0)->position, ZrVector(250, 250)));
        QVERIFY(near(now->points.at(2)->position, ZrVector(750, 750)));
        // The replacement takes over the style of the circle, seen here by the red pen.
        QCOMPARE(now->style->pen.pen.color(), QColor(Qt::red));
        registerShapeFigures();
    }

    // Found by random page edits: a corner held perpendicular to a line was
    // re-placed as the other end of a line whenever corner 0 was solved,
    // and the square doubled with every solve (2e6 units in 14 edits).
    void aCornerHeldPerpendicularKeepsItsSquare()
    {
        GADFactory &registry = gFigureRegistry;
        ZrFigure *l = registry.create(ToolLine, 0);
        click(l, {ZrVector(0, 0), ZrVector(5000, 1000)});
        ZrFigure *m = registry.create(ToolLine, 0);
        click(m, {ZrVector(0, 5000), ZrVector(6000, 5000)});
        ZrFigCircleBase *c
            = made(registry, ToolCircleBoundingRect, {ZrVector(1000, 1000), ZrVector(3000, 3000)});
        GADAttractedPoint perpendicular = at(c->points.at(1)->position);
        // Corner 1 starts at (3000, 1000) and is held perpendicular to the sloping line, while
        // corner 0 is then held on the horizontal one. Both ties pull on the same square, so
        // solving one must not undo its shape.
        perpendicular.attachment.kind = ZrAttachmentKind::Perpendicular;
        perpendicular.attachment.firstFigureId = l->id;
        c->attachControlPoint(1, perpendicular, true, false);
        GADAttractedPoint on = at(c->points.at(0)->position);
        on.attachment.kind = ZrAttachmentKind::OnFigure;
        on.attachment.firstFigureId = m->id;
        // The parameter runs along the line: 0.3 of its 6000 length puts corner 0 at x = 1800, y =
        // 5000.
        on.attachment.target.parameter = 0.3;
        c->attachControlPoint(0, on, true, false);
        // Registering comes after both attachments are in place, so that solving from either line
        // finds the corner tied to it.
        c->registerAttachments(&registry);

        for (int i = 1; i <= 14; ++i) {
            m->translate(ZrVector(10, 0));
            // The line's shape is brought up to date before its attachments are solved, since the
            // corner is placed from that shape.
            m->recompute();
            m->solveAttachments(0);
            // This line has not moved, but it is solved too, so that the held corner 1 gets its
            // turn after corner 0 has been re-placed in each round.
            l->solveAttachments(0);
            QVERIFY(near(c->points.at(0)->position, ZrVector(1800 + 10 * i, 5000)));
            const ZrVector side1 = c->points.at(1)->position - c->points.at(0)->position;
            const ZrVector side3 = c->points.at(3)->position - c->points.at(0)->position;
            // The square began with side 2000, so a longer side means it has grown. Side 1 must
            // stay horizontal, side 3 vertical, and their lengths must be exactly equal.
            QVERIFY2(std::abs(side1.x) < 2000 && std::abs(side1.y) < 1e-6
                    && std::abs(side3.y) == std::abs(side1.x) && std::abs(side3.x) < 1e-6,
                qPrintable(QStringLiteral("solve %1: sides (%2, %3) (%4, %5)")
                               .arg(i)
                               .arg(side1.x)
                               .arg(side1.y)
                               .arg(side3.x)
                               .arg(side3.y)));
        }
    }

    // The same with a corner held perpendicular onto a line: the solver
    // built its place from the other end, which for a box is the adjacent
    // corner that moves with it, and the square chased itself off the page.
    void aCornerHeldPerpendicularOntoALineStaysOnIt()
    {
        GADFactory &registry = gFigureRegistry;
        ZrFigure *l = registry.create(ToolLine, 0);
        click(l, {ZrVector(0, 8000), ZrVector(10000, 6000)});
        ZrFigCircleBase *c
            = made(registry, ToolCircleBoundingRect, {ZrVector(1000, 1000), ZrVector(3000, 3000)});
        GADAttractedPoint onto = at(c->points.at(2)->position);
        onto.attachment.kind = ZrAttachmentKind::PerpendicularOnto;
        onto.attachment.firstFigureId = l->id;
        onto.attachment.secondFigureId = l->id;
        c->attachControlPoint(2, onto, true, false);
        c->registerAttachments(&registry);
        // The corner starts at (3000, 3000), thousands of units from the line. This first solve
        // brings it over, so the loop below measures small steps and not that jump.
        l->solveAttachments(0);
        for (int i = 1; i <= 14; ++i) {
            const ZrVector was = c->points.at(2)->position;
            l->translate(ZrVector(10, 0));
            l->recompute();
            l->solveAttachments(0);
            const ZrVector now = c->points.at(2)->position;
            const double off = l->shape->distance(now);
            // A line shifted by 10 cannot reasonably carry the corner further than 10. With this
            // slope the line itself moves about 2 across its own direction, so a corner that runs
            // away breaks the bound at once.
            QVERIFY2(off < 1e-6 && GADMath::norm(now - was) < 10,
                qPrintable(QStringLiteral("solve %1: (%2, %3), %4 off the line")
                               .arg(i)
                               .arg(now.x)
                               .arg(now.y)
                               .arg(off)));
        }
    }

    // For figures of two points, pagePoint answers with the other point: index 1 gives point 0,
    // and index 0 gives point 1. For the square, index 0 gives the adjacent corner 3, at (0, 50),
    // not the diagonal one. Three points have no single counterpart, so the x coordinate is the
    // missing value.
    void pagePointsAreOpposite()
    {
        GADFactory registry;
        QVERIFY(near(made(registry, 8, {{10, 20}, {30, 40}})->pagePoint(1), ZrVector(10, 20)));
        QVERIFY(near(made(registry, 9, {{10, 20}, {30, 40}})->pagePoint(0), ZrVector(30, 40)));
        QVERIFY(near(made(registry, 11, {{0, 0}, {50, 50}})->pagePoint(0), ZrVector(0, 50)));
        QCOMPARE(made(registry, 10, {{0, 0}, {1, 0}, {0, 1}})->pagePoint(1).x, zrMissingValue);
    }

    void answersTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The rows share a circle of radius 1000 about (1500, 2000), and 1000 units are one
        // centimetre. The diameter of 2 cm is 2 / 2.54 = 0.787 inch, and the area is π = 3.142
        // square centimetres or 314.16 square millimetres.
        QTest::newRow("centre cm") << "C" << 2 << "$centre"
                                   << "(1.5,2)";
        // With a decimal comma the coordinates are separated by a semicolon, as a comma could not
        // be told from the decimal sign. The capitals show that names are matched without regard
        // to case.
        QTest::newRow("centre cm, decimal comma") << "de_DE" << 2 << "$CENTRE"
                                                  << "(1,5;2)";
        QTest::newRow("radius cm") << "C" << 2 << "$radius"
                                   << "1";
        QTest::newRow("radius mm, capitals") << "C" << 1 << "$RADIUS"
                                             << "10";
        QTest::newRow("diameter inch") << "C" << 4 << "$diameter"
                                       << "0.787";
        QTest::newRow("circumference cm") << "C" << 2 << "$circumference"
                                          << "6.283";
        QTest::newRow("area cm") << "C" << 2 << "$area"
                                 << "3.142";
        QTest::newRow("area mm") << "C" << 1 << "$area"
                                 << "314.16";
        QTest::newRow("area cm, decimal comma") << "de_DE" << 2 << "$area"
                                                << "3,142";
        QTest::newRow("square unit") << "C" << 2 << "$su" << QString("cm") + QChar(0xB2);
        // A name that circles do not know gives an empty text, not an error.
        QTest::newRow("unknown") << "C" << 2 << "$length"
                                 << "";
    }

    void answersTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(QString, text);
        ZrLocaleScope scope {QLocale(locale)};
        QSettings().setValue("Measurement/Length", unit);
        // The unit must be reloaded after the setting is written; writing the setting alone does
        // not reach the length texts.
        ZrLength::reloadMeasurementUnit();
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 8, {{1500, 2000}, {2500, 2000}});
        QCOMPARE(figure->variableValue(name), text);
    }

    // No unit is written here and the settings are cleared before the test, so the texts show the
    // default: a radius of 1000 units reads as 1.
    void textsWithoutTheUnitSettingAreCentimetres()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 9, {{0, 0}, {2000, 0}});
        QCOMPARE(figure->variableValue("$radius"), QString("1"));
        QCOMPARE(figure->substituteTemplate(), QString("Circle - Centre (1,0) Diameter = 2cm"));
        QCOMPARE(ZrFigCircleBase::variableName(4), QString("$area"));
        // Index 4 is the last name; one past it gives an empty string, which can end a loop over
        // the names.
        QCOMPARE(ZrFigCircleBase::variableName(5), QString());
    }

    void paintsOutlineAndCentreMark()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 8, {{1000, 1000}, {1500, 1000}});
        // Style 5 draws a square mark, whose width is four fifths of the size: 270 · 4 / 5 = 216.
        figure->circleData()->centreStyle = 5;
        figure->circleData()->centreSize = 270;
        QVector<ZrPaintRecord> records = drawn(*figure);
        QCOMPARE(records.size(), 3);
        // Fill (no pen), stroke (no brush), then the square mark.
        QCOMPARE(records[0].kind, ZrPaintRecord::Polygon);
        QCOMPARE(records[0].pen.style(), Qt::NoPen);
        QCOMPARE(records[0].brush.color(), QColor(Qt::red));
        QCOMPARE(records[1].kind, ZrPaintRecord::Polyline);
        QCOMPARE(records[1].brush.style(), Qt::NoBrush);
        const QRectF outline = records[1].points.boundingRect();
        // The outline is a polyline approximating the circle, so its bounds may miss the exact 500
        // and 1500 slightly.
        QVERIFY(std::fabs(outline.left() - 500) < 2 && std::fabs(outline.right() - 1500) < 2);
        QVERIFY(std::fabs(outline.top() - 500) < 2 && std::fabs(outline.bottom() - 1500) < 2);
        QCOMPARE(records[2].kind, ZrPaintRecord::Rect);
        QCOMPARE(records[2].rect.center(), QPointF(1000, 1000));
        const double markWidth = records[2].rect.width();
        QVERIFY(std::fabs(markWidth - 270 * 4 / 5.0) < 1e-6);

        // At half scale everything is drawn twice as large.
        figure->setScale(0.5);
        records = drawn(*figure);
        QVERIFY(std::fabs(records[1].points.boundingRect().right() - 3000) < 4);
        QCOMPARE(records[2].rect.center(), QPointF(2000, 2000));
        QVERIFY(std::fabs(records[2].rect.width() - 2 * markWidth) < 1e-6);
        // A thumbnail shrinks the mark by 27 whatever the scale.
        figure->updateTransform(true);
        records = drawn(*figure);
        QVERIFY(std::fabs(records[2].rect.width() - markWidth / 27) < 1e-6);

        // The fill pass only fills.
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->drawFill(&painter, figure->drawingPen(), QBrush(Qt::blue));
        }
        QCOMPARE(device.records().size(), 1);
        QCOMPARE(device.records()[0].brush.color(), QColor(Qt::blue));
        // A scale below 0.05 is reset on the next paint.
        figure->points.scale = 0.01;
        drawn(*figure);
        QCOMPARE(figure->points.scale, 1.0);
    }

    void squareOutlinePassesTheSideMidpoints()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 11, {{0, 0}, {400, 400}});
        // Style 0 draws no centre mark, which leaves two records, the fill and the outline.
        figure->circleData()->centreStyle = 0;
        const QVector<ZrPaintRecord> records = drawn(*figure);
        QCOMPARE(records.size(), 2);
        const QPolygonF outline = records[1].points;
        for (const QPointF &mid : {QPointF(200, 0), QPointF(400, 200), QPointF(200, 400)}) {
            bool passes = false;
            // The outline must have a vertex within one unit of each tested midpoint; a segment
            // merely passing close by is not enough.
            for (const QPointF &p : outline)
                passes = passes || QLineF(p, mid).length() < 1;
            QVERIFY(passes);
        }
    }

    // The expected style tells whether the centre mark came along. 8 is the value put into the
    // source, 2 is the default the target keeps. A line has no mark to give, and the ellipse's
    // mark is not taken although its record has the same type.
    void copiesStyles_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("style");
        QTest::newRow("from a line") << 1 << 2;
        QTest::newRow("from a circle") << 9 << 8;
        QTest::newRow("from another family's circle record") << 43 << 2;
    }

    void copiesStyles()
    {
        QFETCH(int, source);
        QFETCH(int, style);
        GADFactory registry;
        ZrFigCircleBase *target = made(registry, 8, {{0, 0}, {10, 0}});
        RecordCarrier carrier;
        ZrFigure *from = source == 43 ? &carrier : registry.create(source, 0);
        from->style->pen.pen.setColor(Qt::green);
        // The line's style is not a circle record, so the cast gives null and the mark is left out
        // for that row.
        if (auto *record = dynamic_cast<ZrEditDataCircle *>(from->style.get())) {
            record->centreStyle = 8;
            record->centreSize = 30;
        }
        target->copyStyleFrom(from);
        QCOMPARE(target->style->pen.pen.color(), QColor(Qt::green));
        QCOMPARE(target->circleData()->centreStyle, style);
    }

    void samplesArcs()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 8, {{1000, 1000}, {1500, 1000}});
        QPoint samples[2000];
        int count = 5;
        // An arc of practically no length adds nothing. The count is both input and output:
        // samples are appended behind those already there, so it must stay at 5.
        figure->samplePoint(samples, 0.3, 0.3 + 1e-9, true, 0, &count, 2000);
        QCOMPARE(count, 5);
        auto pointAt = [&](double t) {
            ZrAttachmentTarget target;
            target.parameter = t;
            return figure->circleShape.pointAt(target);
        };
        // Both directions must begin at parameter 0.1 and end at 0.4; the flag changes the way
        // round, not the order of the ends. Samples are whole numbers, hence the tolerances of 2
        // and 3 units.
        for (const bool forward : {true, false}) {
            count = 0;
            figure->samplePoint(samples, 0.1, 0.4, forward, 0, &count, 2000);
            QVERIFY(count > 2);
            QVERIFY(near(ZrVector(samples[0]), pointAt(0.1), 2));
            QVERIFY(near(ZrVector(samples[count - 1]), pointAt(0.4), 2));
            for (int i = 0; i < count; ++i)
                QVERIFY(std::fabs(figure->circleShape.distance(ZrVector(samples[i])) < 3));
        }
        // The capacity bounds the count.
        count = 0;
        // The same arc gives more than two samples with ample room. With room for 4 the sampling
        // stops there, so nothing is written past the capacity.
        figure->samplePoint(samples, 0.1, 0.4, true, 0, &count, 4);
        QCOMPARE(count, 4);
    }

    void boundsItsSquare()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 8, {{1000, 1000}, {1500, 1000}});
        // Part 2 has no rectangle for a circle; part 1 is the box in page units and part 0 the box
        // at the current scale.
        QCOMPARE(figure->partRect(2), QRect());
        const QRect page = figure->partRect(1);
        QCOMPARE(page.left(), 500);
        QCOMPARE(page.top(), 500);
        // QRect::right() is left + width - 1 for historical reasons, so a box from 500 to 1500 may
        // report 1499.
        QVERIFY(page.right() >= 1499 && page.right() <= 1500);
        figure->setScale(0.5);
        // At half scale the left edge is drawn at 500 / 0.5 = 1000.
        QVERIFY(figure->partRect(0).left() == 1000);
        figure->points.scale = 0.01;
        // Asking for the rectangle resets a scale that is too small, just as painting does, and
        // the answer already uses scale 1.
        QCOMPARE(figure->partRect(0).left(), 500);
        QCOMPARE(figure->points.scale, 1.0);
        // Hits are measured to the outline: (1000, 1490) is 10 away from it, within 20, while the
        // centre is 500 away and misses although it lies inside.
        QVERIFY(figure->distanceTest(ZrVector(1000, 1490), 20));
        QVERIFY(!figure->distanceTest(ZrVector(1000, 1000), 20));
        auto *shape = dynamic_cast<GADCircle *>(figure->newGadShape().release());
        QVERIFY(shape);
        QCOMPARE(shape->radius, 500.0);
        delete shape;
    }

    void opensTheCentreMarkDialog()
    {
        // Stands in for the dialog: it notes the settings group it is given and edits the record
        // at once, as a user would by confirming.
        class Opener : public ZrCircleDialogOpener
        {
        public:
            void editCentreMark(ZrFigure *, ZrEditDataCircle *record, const QString &group) override
            {
                groups.append(group);
                record->centreStyle = 9;
            }
            QStringList groups;
        } opener;
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 8, {{0, 0}, {10, 0}});
        // The beep counter is shared and may already have counted, so the test compares with its
        // value before the call.
        const int beeps = ZrFakeInteraction::active().beeps;
        // With no opener installed the request ends in one beep and changes nothing; the return
        // value is 0 in both cases.
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
        ZrCircleDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(opener.groups, QStringList({"Circle"}));
        // The opener receives the figure's own record, so its edit is visible without a further
        // step.
        QCOMPARE(figure->circleData()->centreStyle, 9);
    }

    void undoAndCopiesKeepTheMark()
    {
        GADFactory registry;
        ZrFigCircleBase *figure = made(registry, 9, {{0, 0}, {10, 0}});
        // The edit has to be taken before the changes, because it holds the state that undo
        // returns to.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        figure->circleData()->centreStyle = 7;
        figure->points.editPoint(1)->position = ZrVector(50, 0);
        // Undo brings back both the default mark 2 and the old point. Redo must then find the
        // changed state again, so undo has to keep it when it swaps the old one in.
        edit->undo();
        QCOMPARE(figure->circleData()->centreStyle, 2);
        QCOMPARE(figure->points.at(1)->position, ZrVector(10, 0));
        edit->redo();
        QCOMPARE(figure->circleData()->centreStyle, 7);
        // A fresh edit record is a copy of the current style data, including the circle's own
        // fields.
        std::unique_ptr<ZrEditData> record = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataCircle *>(record.get())->centreStyle, 7);
    }

    void newCirclesReadTheirDefaults()
    {
        // The defaults are read when a figure is created, so they must be written before the loop
        // calls create.
        QSettings().setValue("Circle/Centre", 4);
        QSettings().setValue("Circle/Size", 60);
        GADFactory registry;
        for (const int code : {8, 9, 10, 11, 12}) {
            auto *figure = static_cast<ZrFigCircleBase *>(registry.create(code, 0));
            QCOMPARE(figure->typeCode, code);
            QCOMPARE(figure->circleData()->centreStyle, 4);
            QCOMPARE(figure->circleData()->centreSize, 60);
            QCOMPARE(figure->familyName, QString("Circle"));
            QVERIFY(figure->isCircle());
        }
    }

    void refusesRecordsShortOfPoints_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("line") << 1;
        QTest::newRow("square circle") << 11;
        QTest::newRow("three-point circle") << 10;
    }

    void refusesRecordsShortOfPoints()
    {
        QFETCH(int, code);
        GADFactory registry;
        ZrFigure *figure = registry.create(code, 0);
        // The point list and the stored count are cut together, so the written record is
        // consistent in itself and is refused because its type needs more than one point.
        figure->points.resize(1);
        figure->pointCount = 1;
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        vector.clear();
        GADFactory other;
        ZrFigureVector read;
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); });
        // Too few points must stop the read with a corrupt data status and leave no half-read
        // figure in the vector; accepting it would let later code index points that do not exist.
        QVERIFY(!result.ok);
        QCOMPARE(result.status, QDataStream::ReadCorruptData);
        QCOMPARE(read.items.size(), 0);
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        const QVector<int> codes = {8, 9, 10, 11, 12};
        for (const int code : codes) {
            // The same three clicks serve all five codes, though some complete earlier. Where the
            // points end up does not matter, since the figures read back are compared with the
            // ones written.
            ZrFigCircleBase *figure = made(registry, code, {{100, 200}, {400, 600}, {0, 900}});
            // Style, size and colour are derived from the code, so they differ between figures and
            // a mix-up between records would show.
            figure->circleData()->centreStyle = code;
            figure->circleData()->centreSize = 10 * code;
            figure->style->pen.pen.setColor(QColor(code, 0, 0));
            vector.append(figure);
        }
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // Reading uses a second registry, so the figures read back cannot be the ones that were
        // written.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            auto *before = static_cast<ZrFigCircleBase *>(vector.at(i));
            auto *back = dynamic_cast<ZrFigCircleBase *>(read.at(i));
            QVERIFY(back);
            // The class name is compared as well, because the cast to the common base would accept
            // any of the circle classes.
            QCOMPARE(back->metaObject()->className(), before->metaObject()->className());
            QCOMPARE(back->typeCode, codes[i]);
            QCOMPARE(back->points.count(), before->points.count());
            for (int k = 0; k < back->points.count(); ++k)
                QCOMPARE(back->points.at(k)->position, before->points.at(k)->position);
            QCOMPARE(back->circleData()->centreStyle, codes[i]);
            QCOMPARE(back->circleData()->centreSize, 10 * codes[i]);
            QCOMPARE(back->style->pen.pen.color(), QColor(codes[i], 0, 0));
            // The circle is derived from the control points, so it is computed again before the
            // centres are compared.
            back->recompute();
            QVERIFY(near(back->circleShape.centre, before->circleShape.centre));
        }
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigCircle)
#include "tst_zrfigcircle.moc"
