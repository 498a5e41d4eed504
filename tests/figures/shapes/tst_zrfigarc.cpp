/*
 * Drives the arc figures through their public interface: the three-point, centre, elliptical and
 * compass arcs. The helpers play the pointer: placing a candidate point previews a step, and
 * nextCreationStep ends it, so a figure is built by the same sequence of calls in each test.
 * Finished arcs are then dragged, given new spans, painted into a recording device, asked for
 * texts, undone or streamed, and compared with values worked out by hand. The points are the
 * source of the geometry: after points or spans are changed directly, needsUpdate and recompute
 * must run before arcShape is read. Static sweep signs, settings and snap kinds outlive a single
 * arc, so init resets them before each test.
 */
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFigArc3P.h"
#include "ZrFigArc4P.h"
#include "ZrFigArcC2P.h"
#include "ZrFigCompass.h"
#include "ZrFigGroup.h"
#include "ZrFigLine.h"
#include "ZrFigureVector.h"
#include "ZrIntersectionList.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestGroup.h"
#include "ZrTestShapes.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

// QTest columns store their values by meta type, so the lists of clicks need one before addColumn
// and QFETCH can carry them.
Q_DECLARE_METATYPE(QVector<ZrVector>)

namespace {
// Fifteen significant digits are ample here, since the tightest tolerance on an angle is 1e-9 and
// compares two spans without using pi.
constexpr double pi = 3.14159265358979;

// Each click first places the pending point and then ends the creation step, in that order,
// because the step takes the point as it was last placed. The result is that of the last step, so
// true means the figure is complete. An empty list does nothing and gives false.
bool click(ZrFigure *figure, const QVector<ZrVector> &clicks)
{
    bool complete = false;
    for (const ZrVector &at : clicks) {
        GADAttractedPoint candidate;
        candidate.position = at;
        figure->placeControlPoint(&candidate);
        complete = figure->nextCreationStep();
    }
    return complete;
}

// The code must name a figure derived from T, because the cast result is used without a check. The
// clicks need not complete the figure: callers often pass the first two or three and go on with
// place and click to choose the side of the arc.
template<typename T = ZrFigArcBase>
T *made(GADFactory &registry, int code, const QVector<ZrVector> &clicks)
{
    auto *figure = dynamic_cast<T *>(registry.create(code, 0));
    click(figure, clicks);
    return figure;
}

// Moves the pending point without ending the step, as a pointer move between clicks does. The
// centre, elliptical and compass arcs need such moves to learn which way round they run.
void place(ZrFigure *figure, ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    figure->placeControlPoint(&candidate);
}

// A candidate with nothing but its position set; the other fields keep their defaults, so the
// point is not marked as attracted to another figure by this helper.
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// The target is passed twice, once as a candidate and once as the plain position, so both agree
// and the point is dragged without any snapping offset between them.
void drag(ZrFigure *figure, int index, ZrVector p)
{
    figure->dragControlPoint(index, at(p), p, true, false);
}

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Compares each axis on its own, so the accepted region is a square of side twice the tolerance,
// not a circle. A NaN coordinate makes the comparison false and so fails the check.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

double distance(ZrVector a, ZrVector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Looks at the inputs and the results together: control points, the drawn polyline and the
// computed shape. A division by zero in a degenerate arc would show up in at least one of these as
// NaN or infinity.
bool allFinite(ZrFigArcBase *arc)
{
    for (int i = 0; i < arc->points.count(); ++i)
        if (!finite(arc->points.at(i)->position))
            return false;
    // as_const keeps the range loop from detaching the shared list and copying its points.
    for (const QPointF &p : std::as_const(arc->fixedPolyline()))
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return finite(arc->arcShape.centre) && std::isfinite(arc->arcShape.semiAxisA)
        && std::isfinite(arc->arcShape.angleSpan());
}

// Draws with the figure's own pen and a red brush and gives back what reached the device, in
// painting order. Tests rely on that order: the arc's outline comes first, with marks and arrows
// after it.
QVector<ZrPaintRecord> drawn(ZrFigure &figure)
{
    // The inner scope ends the painter before the records are read, since a QPainter must finish
    // before its device is used further or destroyed.
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}

// The arc of the ellipse in the frame from the first to the second corner,
// from start to stop the way the pointer first moves (towards lead).
ZrFigArcBase *ellipticalArc(GADFactory &registry, ZrVector corner, ZrVector opposite,
    ZrVector start, ZrVector lead, ZrVector stop)
{
    // The third click fixes the start point. The lead is then only placed, not clicked, so the
    // figure sees a move away from the start and picks its direction before the stop point ends
    // the construction.
    auto *arc = made(registry, ToolArcElliptical, {corner, opposite, start});
    place(arc, lead);
    click(arc, {stop});
    return arc;
}

// An arc of radius 1000 about (5000, 5000) from angle 0 over a quarter turn,
// made by the clicks of its class.
ZrFigArcBase *quarterArc(GADFactory &registry, int code)
{
    const ZrVector c(5000, 5000);
    // The circle serves only to compute click positions; the figure under test never sees it. With
    // the axis along x, angle 0 is the point (6000, 5000).
    GADEllipse circle;
    circle.centre = c;
    circle.semiAxisA = circle.semiAxisB = 1000;
    circle.axisDirection = ZrVector(1, 0);
    const ZrVector start = circle.pointAtAngle(0);
    const ZrVector middle = circle.pointAtAngle(pi / 4);
    const ZrVector stop = circle.pointAtAngle(pi / 2);
    // The classes differ in the order of their clicks. The three-point arc takes start, stop and
    // then middle, which alone decides the side. The others have no click for the middle, so a
    // small first move of 0.01 radian, 10 units on this circle, has to show the direction.
    switch (code) {
    case ToolArcThreePoint:
        return made(registry, code, {start, stop, middle});
    case ToolArcElliptical:
        return ellipticalArc(registry, c - ZrVector(1000, 1000), c + ZrVector(1000, 1000), start,
            circle.pointAtAngle(0.01), stop);
    case ToolArcCompass: {
        auto *compass = dynamic_cast<ZrFigCompass *>(registry.create(code, 0));
        // The radius is set before the clicks, so the start point is held at 1000 units from the
        // centre and the compass matches the other three arcs.
        compass->radius = 1000;
        click(compass, {c, start});
        place(compass, circle.pointAtAngle(0.01));
        // A stop on the way at 45 degrees keeps the pointer on the rising side between the first
        // small move and the end at 90 degrees.
        place(compass, middle);
        click(compass, {stop});
        return compass;
    }
    default: {
        auto *arc = made(registry, code, {c, start});
        place(arc, circle.pointAtAngle(0.01));
        place(arc, middle);
        click(arc, {stop});
        return arc;
    }
    }
}
} // namespace

/// The arc figures: the circumcentre and centre constructions, the span
/// from the dialog, drags, the compass, painting, texts and streams.
class TestZrFigArc : public QObject
{
    Q_OBJECT

private slots:
    // Registers the figure classes once, so that the factories made in the tests can create them
    // by tool code.
    void initTestCase() { registerShapeFigures(); }
    // QTest calls this before each test row, so a row cannot inherit settings or a direction from
    // the one before it.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        // The sweep signs are static members shared by the arcs of a class. Left over from an
        // earlier construction, they would decide the side of the next arc before its pointer has
        // moved.
        ZrFigArcC2P::sweepSign = 0;
        ZrFigCompass::sweepSign = 0;
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // The clicks are start, stop and middle. A span of -1 marks a degenerate arc, for which only
    // the centre, the radius and finite values are checked.
    void threePointArcs_data()
    {
        QTest::addColumn<QVector<ZrVector>>("clicks");
        QTest::addColumn<ZrVector>("centre");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("span");
        QTest::newRow("half circle")
            << QVector<ZrVector> {{0, 0}, {200, 0}, {100, 100}} << ZrVector(100, 0) << 100.0 << pi;
        // The chord of the row above with the middle point on its other side. Centre and radius
        // stay the same and the span is again pi, so the row shows that the sign of the bulge does
        // not upset the construction.
        QTest::newRow("major arc")
            << QVector<ZrVector> {{0, 0}, {200, 0}, {100, -100}} << ZrVector(100, 0) << 100.0 << pi;
        // A vertical chord has no finite slope, so a centre found through slopes would divide by
        // zero here.
        QTest::newRow("first and second point above each other")
            << QVector<ZrVector> {{0, 0}, {0, 200}, {100, 100}} << ZrVector(0, 100) << 100.0 << pi;
        // The middle point is 100 / sqrt(2) on both axes, which puts it on the circle of radius
        // 100 at 45 degrees.
        QTest::newRow("quarter") << QVector<ZrVector> {{100, 0}, {0, 100}, {70.710678, 70.710678}}
                                 << ZrVector(0, 0) << 100.0 << pi / 2;
        // Three points on a line have no circumcentre, yet the arc must still be finite. The
        // expected centre lies on the perpendicular bisector of the first two points at x = 50,
        // and the radius is its distance to them: hypot(50, 382.727) = 385.979.
        QTest::newRow("three collinear points") << QVector<ZrVector> {{0, 0}, {100, 0}, {200, 0}}
                                                << ZrVector(50, 382.727) << 385.979 << -1.0;
        // Again a centre on the bisector of the first two points, now x = 150 and 110 off the
        // line, which gives a radius of about 120.8.
        QTest::newRow("collinear, third point 200 left of the first")
            << QVector<ZrVector> {{200, 0}, {100, 0}, {0, 0}} << ZrVector(150, 110)
            << std::hypot(50.0, 110.0) << -1.0;
        // Without a chord there is no bisector either; the arc shrinks to radius 0 at the common
        // point instead of dividing by the zero length.
        QTest::newRow("first two points together")
            << QVector<ZrVector> {{0, 0}, {0, 0}, {100, 0}} << ZrVector(0, 0) << 0.0 << -1.0;
        QTest::newRow("all together")
            << QVector<ZrVector> {{5, 5}, {5, 5}, {5, 5}} << ZrVector(5, 5) << 0.0 << -1.0;
    }

    // Builds the arc click by click instead of through made, so that the half-finished shapes are
    // checked too. These are degenerate by nature, because the later points have not been placed
    // yet.
    void threePointArcs()
    {
        QFETCH(QVector<ZrVector>, clicks);
        QFETCH(ZrVector, centre);
        QFETCH(double, radius);
        QFETCH(double, span);
        GADFactory registry;
        auto *arc = dynamic_cast<ZrFigArc3P *>(registry.create(ToolArcThreePoint, 0));
        // Every click and preview leaves a finite shape.
        for (int i = 0; i < clicks.size(); ++i) {
            place(arc, clicks[i]);
            QVERIFY(allFinite(arc));
            // Only the last click may report a complete figure; an earlier true would end the
            // construction with points still missing.
            QCOMPARE(arc->nextCreationStep(), i == clicks.size() - 1);
        }
        QVERIFY(near(arc->arcShape.centre, centre));
        QVERIFY(std::fabs(arc->arcShape.semiAxisA - radius) < 1e-3);
        QCOMPARE(arc->arcShape.semiAxisB, arc->arcShape.semiAxisA);
        // Start and stop must stay exactly where they were clicked, even when the centre had to be
        // made up for collinear or coincident points.
        QVERIFY(near(arc->arcShape.startPoint, clicks[0]));
        QVERIFY(near(arc->arcShape.stopPoint, clicks[1]));
        if (span >= 0)
            QVERIFY(std::fabs(arc->arcShape.angleSpan() - span) < 1e-6);
        // The texts divide and take roots of their own, so a finite shape alone does not prove
        // them free of NaN.
        for (const QString name : {"$centre", "$radius", "$length", "$sector", "$angle"})
            QVERIFY2(!arc->variableValue(name).contains("nan"), qPrintable(name));
    }

    // After the first click the second point starts on the first. Placing the second then sets the
    // third by itself: for a chord of 100 units it goes to the chord's midpoint, 30 units to one
    // side, so the preview is a curved arc and not three collinear points.
    void threePointArcPreviewsItsThirdPoint()
    {
        GADFactory registry;
        auto *arc = dynamic_cast<ZrFigArc3P *>(registry.create(ToolArcThreePoint, 0));
        click(arc, {{0, 0}});
        QVERIFY(near(arc->points.at(1)->position, ZrVector(0, 0)));
        place(arc, ZrVector(100, 0));
        QVERIFY(near(arc->points.at(2)->position, ZrVector(50, -30)));
    }

    // Follows the pointer through the end step of a centre arc. Point 0 is the centre, 1 the
    // start, 2 the end and 3 the middle, which records the side the arc runs on.
    void centreArcTakesItsSideFromTheSweep()
    {
        GADFactory registry;
        auto *arc = made<ZrFigArcC2P>(registry, ToolArcCentre, {{5000, 5000}, {6000, 5000.4}});
        // The second click is about 1000.00008 units from the centre, and the radius comes out as
        // the whole number 1000.
        QCOMPARE(arc->radius, 1000);
        const auto onCircle = [&](double angle) { return arc->arcShape.pointAtAngle(angle); };
        // On the start point the middle point is not taken yet.
        place(arc, arc->points.at(1)->position);
        // A pointer still on the start gives no direction, so firstMove stays set and waits for a
        // real move.
        QVERIFY(arc->firstMove);
        place(arc, onCircle(0.05));
        QVERIFY(!arc->firstMove);
        QVERIFY(near(arc->points.at(3)->position, onCircle(0.05)));
        // Within half a radian across the start: the arc flips to run the
        // way the pointer went.
        place(arc, onCircle(0.1));
        // The pointer goes from 0.1 to -0.1 radian, a short step across the start. The arc turns
        // round and spans 0.1; kept in its old sense it would run nearly the full circle, 2 pi -
        // 0.1. The middle moves halfway along the new arc, to -0.05.
        place(arc, onCircle(-0.1));
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - 0.1) < 1e-3);
        QVERIFY(near(arc->points.at(3)->position, onCircle(-0.05), 1.0));
        // The end point is held on the circle.
        place(arc, ZrVector(5000, 9000));
        QVERIFY(std::fabs(distance(arc->points.at(2)->position, {5000, 5000}) - 1000) < 1e-6);
    }

    // The counterpart of the flip in the test above: the pointer reaches -0.1 from 1.0 radian, too
    // far from the start to count as a step back across it. The arc therefore keeps its rising
    // sense and runs the long way, 2 pi - 0.1, through its old middle point at 0.05.
    void centreArcIgnoresAFarJump()
    {
        GADFactory registry;
        auto *arc = made<ZrFigArcC2P>(registry, ToolArcCentre, {{5000, 5000}, {6000, 5000}});
        const auto onCircle = [&](double angle) { return arc->arcShape.pointAtAngle(angle); };
        place(arc, onCircle(0.05));
        place(arc, onCircle(1.0));
        place(arc, onCircle(-0.1));
        QVERIFY(near(arc->points.at(3)->position, onCircle(0.05), 0.5));
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - (2 * pi - 0.1)) < 1e-3);
        QVERIFY(click(arc, {onCircle(-0.1)}));
    }

    // The codes are those of the four arc tools. Sweeps of 0, 360 and -360 degrees describe no
    // open arc, and a missing value describes nothing, so these rows expect the points to stay
    // put.
    void setsItsSpan_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<bool>("changes");
        for (const int code : {44, 45, 46, 47}) {
            const QByteArray tag = QByteArray::number(code) + ", ";
            for (const double sweep : {90.0, 180.0, 270.0, -90.0})
                QTest::newRow(tag + QByteArray::number(sweep)) << code << sweep << true;
            QTest::newRow(tag + "0") << code << 0.0 << false;
            QTest::newRow(tag + "360") << code << 360.0 << false;
            QTest::newRow(tag + "-360") << code << -360.0 << false;
            QTest::newRow(tag + "missing") << code << zrMissingValue << false;
        }
    }

    // Asks for a start of 30 degrees and the row's sweep, then checks the recomputed arc. The size
    // of the span must be that of the sweep whatever its sign, so -90 gives pi / 2 just as 90
    // does.
    void setsItsSpan()
    {
        QFETCH(int, code);
        QFETCH(double, sweep);
        QFETCH(bool, changes);
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, code);
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - pi / 2) < 0.02);
        // Copied before setSpan, because the rejected sweeps are judged by comparing each point
        // with its old position.
        QVector<ZrVector> before;
        for (int i = 0; i < arc->points.count(); ++i)
            before << arc->points.at(i)->position;
        arc->setSpan(30, sweep);
        // The points are moved by setSpan; arcShape is read directly below, so it has to be
        // brought up to date first.
        arc->needsUpdate = true;
        arc->recompute();
        QVERIFY(allFinite(arc));
        if (!changes) {
            for (int i = 0; i < arc->points.count(); ++i)
                QCOMPARE(arc->points.at(i)->position, before[i]);
            return;
        }
        const double expected = std::fabs(sweep) / 180 * pi;
        const double span = arc->arcShape.angleSpan();
        QVERIFY2(std::fabs(span - expected) < 1e-3, qPrintable(QString::number(span)));
        // The three-point arc is left out because it reaches a span by moving its middle point
        // over a fixed chord, so its start angle follows from the new circle and not from the 30
        // degrees asked for.
        if (code != ToolArcThreePoint)
            QVERIFY(std::fabs(arc->arcShape.startAngle - pi / 6) < 1e-6);
    }

    // The new span turns the way the arc turned, whichever side of the
    // -180/180 degree seam its ends lie (a negative sweep the other way).
    void setSpanKeepsTheSenseOfRotation_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("oldStart"); // degrees
        QTest::addColumn<double>("oldSweep"); // signed: + with rising angles
        QTest::addColumn<double>("newStart");
        QTest::addColumn<double>("newSweep");
        // The three-point arc is absent, since it does not place its ends by angle. Each of the
        // other codes gets twenty rows: one through 180 degrees, sixteen from the two loops, and
        // three chosen for the new span.
        for (const int code : {ToolArcCentre, ToolArcElliptical, ToolArcCompass}) {
            const QByteArray tag = QByteArray::number(code);
            QTest::addRow("%s: 90 through 180 to 270", tag.constData())
                << code << 90.0 << 180.0 << 30.0 << 60.0;
            for (const double start : {45.0, 135.0, -135.0, -45.0})
                for (const double sweep : {60.0, -60.0, 150.0, -150.0}) {
                    // The end is deliberately not wrapped: 135 + 60 = 195 lies past 180, so the
                    // arc crosses the seam and its end angle would read -165. Comparing the bare
                    // end angles would then suggest a falling arc.
                    const double end = start + sweep;
                    const char *seam = end > 180 || end < -180 ? "across the seam" : "within";
                    QTest::addRow("%s: from %g by %g, %s", tag.constData(), start, sweep, seam)
                        << code << start << sweep << 30.0 << 60.0;
                }
            QTest::addRow("%s: new arc across the seam", tag.constData())
                << code << 170.0 << 20.0 << 160.0 << 100.0;
            // The old arc falls, so the new one runs from -160 down by 100 to -260 degrees. Its
            // middle is -210, which is the same direction as 150.
            QTest::addRow("%s: falling arc, new one across the seam", tag.constData())
                << code << -170.0 << -20.0 << -160.0 << 100.0;
            // A rising old arc with a sweep of -60 runs from 30 down to -30 degrees, so the middle
            // is expected at 0.
            QTest::addRow("%s: negative sweep turns back", tag.constData())
                << code << 160.0 << 40.0 << 30.0 << -60.0;
        }
    }

    void setSpanKeepsTheSenseOfRotation()
    {
        QFETCH(int, code);
        QFETCH(double, oldStart);
        QFETCH(double, oldSweep);
        QFETCH(double, newStart);
        QFETCH(double, newSweep);
        const double radian = pi / 180;
        // Compares angles modulo a full turn, so that 270 and -90 degrees count as equal on either
        // side of the seam.
        auto sameAngle
            = [](double a, double b) { return std::fabs(std::remainder(a - b, 2 * pi)) < 1e-6; };
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, code);
        // Points 0 to 3 of the elliptical arc are the corners of its frame, so its arc points
        // start at 4. The other two classes have just the centre in front of them.
        const int first = code == ToolArcElliptical ? 4 : 1; // start, stop, middle
        const QVector<double> ends {oldStart, oldStart + oldSweep, oldStart + oldSweep / 2};
        // Writes the old arc straight into the points, in the order start, stop, middle. The
        // middle has to be set as well, because start and stop alone fit two arcs, one on each
        // side.
        for (int k = 0; k < 3; ++k)
            arc->points.editPoint(first + k)->position
                = arc->arcShape.pointAtAngle(ends[k] * radian);
        arc->needsUpdate = true;
        arc->recompute();
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - std::fabs(oldSweep) * radian) < 1e-6);
        // The span alone cannot tell a rising half turn from a falling one; the position of the
        // half-way point can.
        QVERIFY(sameAngle(arc->arcShape.angleAtFraction(0.5), ends[2] * radian));

        arc->setSpan(newStart, newSweep);
        arc->needsUpdate = true;
        arc->recompute();
        QVERIFY(allFinite(arc));
        const double span = arc->arcShape.angleSpan();
        QVERIFY2(std::fabs(span - std::fabs(newSweep) * radian) < 1e-6,
            qPrintable(QString::number(span / radian)));
        QVERIFY(sameAngle(arc->arcShape.startAngle, newStart * radian));
        // The new sweep is counted in the old sense of rotation. From 30 by 60 degrees, a rising
        // arc has its middle at 60 and a falling one at 0.
        const double middle = newStart + std::copysign(1.0, oldSweep) * newSweep / 2;
        QVERIFY2(sameAngle(arc->arcShape.angleAtFraction(0.5), middle * radian),
            qPrintable(QString::number(arc->arcShape.angleAtFraction(0.5) / radian)));
    }

    // startChange is added to the start angle the dialog showed, in degrees. A sweep of -1 stands
    // for the sweep as shown, and span is the result expected in radians.
    void appliesTheDialog_data()
    {
        QTest::addColumn<double>("startChange");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<double>("span");
        QTest::newRow("span as shown") << 0.0 << -1.0 << pi / 2;
        QTest::newRow("start within 1e-8") << 1e-9 << -1.0 << pi / 2;
        QTest::newRow("new sweep") << 0.0 << 180.0 << pi;
        QTest::newRow("new start only") << 10.0 << -1.0 << pi / 2;
        QTest::newRow("unreadable sweep") << 0.0 << zrMissingValue << pi / 2;
        // A missing start discards the new sweep of 180 too: the arc keeps its quarter turn, so
        // start and sweep are taken together or not at all.
        QTest::newRow("unreadable start") << zrMissingValue << 180.0 << pi / 2;
    }

    // Sends a full set of dialog values through applyDialog and checks the record, then the
    // geometry. There is no recompute call here, so applyDialog itself must leave arcShape
    // current.
    void appliesTheDialog()
    {
        QFETCH(double, startChange);
        QFETCH(double, sweep);
        QFETCH(double, span);
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcCentre);
        // The dialog values carry no centre size. This odd number would be lost if the record were
        // replaced as a whole instead of field by field.
        arc->arcData()->centreSize = 777;
        // degreeSpan gives the start in x and the sweep in y, the form in which the dialog shows
        // them.
        const ZrVector shown = arc->arcShape.degreeSpan();
        const double startBefore = arc->arcShape.startAngle;
        ZrArcDialogValues values;
        values.centreStyle = 3;
        values.startArrow = 1;
        values.stopArrow = 2;
        values.midArrow = 3;
        values.startSize = 20;
        values.stopSize = 30;
        values.midSize = 40;
        values.midSlider = 10;
        values.closeType = 1;
        values.startDegrees = startChange == zrMissingValue ? startChange : shown.x + startChange;
        values.sweepDegrees = sweep < 0 ? shown.y : sweep;
        arc->applyDialog(values);

        const ZrEditDataArc *record = arc->arcData();
        QCOMPARE(record->centreStyle, 3);
        QCOMPARE(record->startArrow, 1u);
        QCOMPARE(record->stopArrow, 2u);
        QCOMPARE(record->midArrow, 3u);
        QCOMPARE(int(record->startSize), 20);
        QCOMPARE(int(record->stopSize), 30);
        QCOMPARE(int(record->midSize), 40);
        // The slider position is scaled to a fraction of the arc: 10 becomes 0.2.
        QCOMPARE(record->midPos, 0.2);
        QCOMPARE(record->closeType, 1);
        QCOMPARE(record->centreSize, 777);
        QCOMPARE(arc->arcShape.closure, 1);
        QVERIFY(allFinite(arc));
        QVERIFY2(std::fabs(arc->arcShape.angleSpan() - span) < 1e-3,
            qPrintable(QString::number(arc->arcShape.angleSpan())));
        // The start may move only in the row that adds 10 degrees, about 0.1745 radian. The change
        // of 1e-9 and the missing value count as no move.
        const double startMoved = startChange == 10.0 ? 10.0 / 180 * pi : 0.0;
        QVERIFY(std::fabs(arc->arcShape.startAngle - startBefore - startMoved) < 1e-3);
    }

    // Installs an opener that just remembers the arc, so showProperties can be followed to its
    // target without a real dialog.
    void opensTheInstalledDialog()
    {
        struct Opener : ZrArcDialogOpener
        {
            void editArc(ZrFigArcBase *arc) override { opened = arc; }
            ZrFigArcBase *opened = nullptr;
        } opener;
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcElliptical);
        ZrArcDialogOpener::install(&opener);
        QCOMPARE(arc->showProperties(nullptr, QPoint(), QPoint()), 0);
        // The opener is a local object, so the installed pointer is taken back before its result
        // is checked and the test returns.
        ZrArcDialogOpener::install(nullptr);
        QCOMPARE(opener.opened, arc);
    }

    void threePointSpanNeedsAUsableStart_data()
    {
        QTest::addColumn<double>("start");
        QTest::newRow("missing") << zrMissingValue;
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinite") << HUGE_VAL;
    }

    // A start that is missing, NaN or infinite must leave the middle point alone, although the
    // three-point arc does not place its ends by that angle. A usable start then takes effect:
    // half the chord times tan(60 / 4 degrees) is 1000 * 0.2679492 = 267.9492.
    void threePointSpanNeedsAUsableStart()
    {
        QFETCH(double, start);
        GADFactory registry;
        ZrFigArcBase *arc = made(registry, ToolArcThreePoint, {{0, 0}, {2000, 0}, {1000, 300}});
        arc->setSpan(start, 60);
        QCOMPARE(arc->points.at(2)->position, ZrVector(1000, 300));
        arc->setSpan(0, 60);
        QVERIFY(near(arc->points.at(2)->position, ZrVector(1000, 267.9492)));
    }

    // The middle point lies off the chord by half its length times the tangent of a quarter of the
    // sweep. For 180 degrees that is 200 * tan(45) = 200, and for 270 degrees 200 * tan(67.5),
    // about 483.
    void threePointSpanFindsTheSagitta()
    {
        GADFactory registry;
        ZrFigArcBase *arc = made(registry, ToolArcThreePoint, {{0, 0}, {400, 0}, {200, 50}});
        arc->setSpan(0, 180);
        QVERIFY(near(arc->points.at(2)->position, ZrVector(200, 200)));
        arc->setSpan(0, 270);
        // Beyond the centre, on the same side.
        QVERIFY(arc->points.at(2)->position.y > 200);
    }

    // Only the centre and the start have been clicked, so there is no end and no sense of rotation
    // to keep. A positive sweep must still give a finite arc of that size.
    void degenerateCentreArcSpansForward()
    {
        GADFactory registry;
        auto *arc = made<ZrFigArcC2P>(registry, ToolArcCentre, {{0, 0}, {1000, 0}});
        arc->recompute();
        arc->setSpan(0, 90);
        arc->needsUpdate = true;
        arc->recompute();
        QVERIFY(allFinite(arc));
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - pi / 2) < 1e-6);
    }

    // Shows which points decide the radius. Moving the centre to x = 5500 leaves the start at
    // (6000, 5000), so the radius becomes 500 and end and middle move onto the new circle.
    void centreArcDragsKeepTheCircle()
    {
        GADFactory registry;
        auto *arc = static_cast<ZrFigArcC2P *>(quarterArc(registry, ToolArcCentre));
        const ZrVector start = arc->points.at(1)->position;
        drag(arc, 0, ZrVector(5500, 5000));
        QVERIFY(near(arc->points.at(1)->position, start));
        for (const int i : {2, 3})
            QVERIFY(std::fabs(distance(arc->points.at(i)->position, {5500, 5000}) - 500) < 1e-6);
        // Dragging the end sets the radius anew, here to 2000, and start and middle follow it
        // outwards.
        drag(arc, 2, ZrVector(5500, 7000));
        QVERIFY(std::fabs(distance(arc->points.at(1)->position, {5500, 5000}) - 2000) < 1e-6);
        QVERIFY(std::fabs(distance(arc->points.at(3)->position, {5500, 5000}) - 2000) < 1e-6);
        // The middle only chooses a place along the arc: pulled to 100 units from the centre, it
        // returns to radius 2000.
        drag(arc, 3, ZrVector(5500, 5100));
        QVERIFY(std::fabs(distance(arc->points.at(3)->position, {5500, 5000}) - 2000) < 1e-6);
        // A locked arc does not move.
        arc->style->locked = true;
        const ZrVector end = arc->points.at(2)->position;
        drag(arc, 2, ZrVector(0, 0));
        QCOMPARE(arc->points.at(2)->position, end);
    }

    void ellipticalArcCreation()
    {
        GADFactory registry;
        auto *arc = dynamic_cast<ZrFigArc4P *>(registry.create(ToolArcElliptical, 0));
        QVERIFY(!click(arc, {{0, 0}}));
        QCOMPARE(arc->creationStep, 2);
        QVERIFY(!click(arc, {{4000, 2000}}));
        // The two clicked corners are points 0 and 2. Points 1 and 3 are derived, each taking one
        // coordinate from either of them.
        QVERIFY(near(arc->points.at(1)->position, ZrVector(4000, 0)));
        QVERIFY(near(arc->points.at(3)->position, ZrVector(0, 2000)));
        QVERIFY(!click(arc, {{6000, 1000}}));
        // The click at (6000, 1000) lies outside the frame and is brought onto the ellipse. Start
        // and middle coincide until the pointer moves away.
        QVERIFY(near(arc->points.at(4)->position, ZrVector(4000, 1000)));
        QVERIFY(near(arc->points.at(6)->position, ZrVector(4000, 1000)));
        place(arc, ZrVector(4000, 1000));
        QVERIFY(arc->firstMove);
        // The move to y = 900 leads towards smaller y. With the later stop at (2000, 0) that makes
        // the short arc of a quarter turn, where the other direction would give three quarters.
        place(arc, ZrVector(6000, 900));
        QVERIFY(!arc->firstMove);
        const ZrVector middle = arc->points.at(6)->position;
        QVERIFY(arc->arcShape.distance(middle) < 1e-6);
        QVERIFY(click(arc, {{2000, -3000}}));
        QVERIFY(near(arc->points.at(5)->position, ZrVector(2000, 0)));
        // The last click sets the stop alone; the middle stays where the first move put it, since
        // it holds the direction.
        QVERIFY(near(arc->points.at(6)->position, middle));
        QCOMPARE(arc->arcShape.semiAxisA, 2000.0);
        QCOMPARE(arc->arcShape.semiAxisB, 1000.0);
        QVERIFY(std::fabs(arc->arcShape.angleSpan() - pi / 2) < 1e-6);

        // Shift keeps the frame square.
        auto *square = dynamic_cast<ZrFigArc4P *>(registry.create(ToolArcElliptical, 0));
        click(square, {{0, 0}});
        setKeyboardModifiers(Qt::ShiftModifier);
        // The pointer offset is -3000 by 1000. The shorter side wins and each axis keeps its sign,
        // which gives the corner (-1000, 1000).
        place(square, ZrVector(-3000, 1000));
        // The modifiers are global state, so they are cleared as soon as the move is made.
        setKeyboardModifiers(Qt::NoModifier);
        QVERIFY(near(square->points.at(2)->position, ZrVector(-1000, 1000)));
        QVERIFY(near(square->points.at(1)->position, ZrVector(-1000, 0)));
    }

    void ellipticalArcDrags()
    {
        GADFactory registry;
        auto *arc = static_cast<ZrFigArc4P *>(quarterArc(registry, ToolArcElliptical));
        // An arc point pulled off the ellipse goes back onto it.
        drag(arc, 6, ZrVector(7000, 3000));
        QVERIFY(arc->arcShape.distance(arc->points.at(6)->position) < 1e-6);
        // A corner drag keeps the frame and carries the arc points along.
        drag(arc, 2, ZrVector(8000, 6000));
        QVERIFY(near(arc->points.at(2)->position, ZrVector(8000, 6000)));
        QCOMPARE(arc->arcShape.semiAxisA, 2000.0);
        QCOMPARE(arc->arcShape.semiAxisB, 1000.0);
        for (const int i : {4, 5, 6})
            QVERIFY(arc->arcShape.distance(arc->points.at(i)->position) < 1e-6);
        // Flattened to a line and back: nothing divides by the zero side.
        drag(arc, 2, ZrVector(8000, 4000));
        QVERIFY(allFinite(arc));
        drag(arc, 2, ZrVector(8000, 6000));
        QVERIFY(allFinite(arc));
        QCOMPARE(arc->variableValue("$eccentricity").contains("nan"), false);
    }

    // The texts are in centimetres, 1000 units each. The tall frame has semi-axes of 500 across
    // and 1000 down.
    void ellipticalArcTexts_data()
    {
        QTest::addColumn<QVector<ZrVector>>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const QVector<ZrVector> tall = {{0, 0}, {1000, 2000}};
        const QVector<ZrVector> square = {{0, 0}, {2000, 2000}};
        // The name $majoraxis answers the horizontal semi-axis even where it is the shorter one,
        // so 500 units read as 0.5.
        QTest::newRow("major axis is a") << tall << "$majoraxis"
                                         << "0.5";
        QTest::newRow("minor axis is b") << tall << "$minoraxis"
                                         << "1";
        // sqrt(1 - (500 / 1000)^2) = 0.866025. Dividing by the horizontal axis instead would put a
        // negative number under the root.
        QTest::newRow("eccentricity from the larger") << tall << "$eccentricity"
                                                      << "0.866025";
        QTest::newRow("circle eccentricity") << square << "$eccentricity"
                                             << "0";
        // Both axes are zero, and the answer must be 0 and not the NaN of 0 / 0.
        QTest::newRow("point eccentricity") << QVector<ZrVector> {{0, 0}, {0, 0}} << "$eccentricity"
                                            << "0";
        // A quarter turn at radius 1000 is pi / 2 centimetres.
        QTest::newRow("circle length") << square << "$length"
                                       << "1.571";
        QTest::newRow("no radius") << square << "$radius"
                                   << "";
    }

    void ellipticalArcTexts()
    {
        QFETCH(QVector<ZrVector>, frame);
        QFETCH(QString, name);
        QFETCH(QString, text);
        GADFactory registry;
        const ZrVector c((frame[0].x + frame[1].x) / 2, (frame[0].y + frame[1].y) / 2);
        // The clicks lie 5000 units from the frame's centre, outside each frame in the table, and
        // are brought onto the ellipse. One set of offsets thus serves the frames of different
        // size, even the one shrunk to a point.
        ZrFigArcBase *arc = ellipticalArc(registry, frame[0], frame[1], c + ZrVector(5000, 0),
            c + ZrVector(5000, 10), c + ZrVector(0, 5000));
        QCOMPARE(arc->variableValue(name), text);
    }

    void ellipseLengthFollowsTheCurve()
    {
        GADFactory registry;
        ZrFigArcBase *arc = ellipticalArc(
            registry, {0, 0}, {4000, 2000}, {5000, 1000}, {5000, 1010}, {2000, 3000});
        // A quarter of an ellipse of semi-axes 2000 and 1000 is 2422 units
        // long; its circle would give 3142.
        QVERIFY(std::fabs(arc->variableValue("$length").toDouble() - 2.422) < 0.015);
    }

    // Creates its figures through a page and not a bare factory, because the page holds the
    // opening that passes from one compass arc to the next.
    void compassMeasuresOnceThenKeeps()
    {
        ZrDrawWidget page;
        page.setTool(ToolArcCompass);
        auto *measuring = qobject_cast<ZrFigCompass *>(page.createFigure(ToolArcCompass));
        QVERIFY(measuring);
        QVERIFY(measuring->setsCompassRadius);
        // The distance of 1234.9 is cut to the whole number 1234, not rounded.
        click(measuring, {{0, 0}, {0, 1234.9}});
        QVERIFY(click(measuring, {{1000, 1000}}));
        QCOMPARE(measuring->radius, 1234);
        // Adding the finished figure to the page hands over its radius, which the next compass arc
        // then starts with.
        page.addFigure(measuring);
        QCOMPARE(page.compassOpening, 1234);
        auto *next = qobject_cast<ZrFigCompass *>(page.createFigure(ToolArcCompass));
        QVERIFY(!next->setsCompassRadius);
        QCOMPARE(next->radius, 1234);
        // The second click is 7000 units from the centre but gives only a direction: the start
        // lands at 2000 + 1234 = 3234.
        click(next, {{2000, 2000}, {2000, 9000}});
        QVERIFY(near(next->points.at(1)->position, ZrVector(2000, 3234)));
        QVERIFY(click(next, {{5000, 2000}}));
        QVERIFY(near(next->points.at(2)->position, ZrVector(3234, 2000)));
    }

    // In a finished compass arc the start alone sets the radius. Dragging it to (7000, 5000) gives
    // 2000, and end and middle are moved onto the new circle.
    void compassLinksFollowTheStart()
    {
        GADFactory registry;
        auto *arc = static_cast<ZrFigCompass *>(quarterArc(registry, ToolArcCompass));
        drag(arc, 1, ZrVector(7000, 5000));
        QCOMPARE(arc->radius, 2000);
        for (const int i : {2, 3})
            QVERIFY(std::fabs(distance(arc->points.at(i)->position, {5000, 5000}) - 2000) < 1e-6);
        // The end and middle points return to the radius.
        drag(arc, 2, ZrVector(5000, 5100));
        QVERIFY(std::fabs(distance(arc->points.at(2)->position, {5000, 5000}) - 2000) < 1e-6);
        QCOMPARE(arc->radius, 2000);
        // As the attachment solver does it: the centre moved, then the link.
        arc->points.editPoint(0)->position = ZrVector(6000, 5000);
        // With the centre at 6000 and the start still at 7000, the link derives the new radius of
        // 1000 and pulls the middle onto it.
        arc->setCompassLink(0);
        QCOMPARE(arc->radius, 1000);
        QVERIFY(std::fabs(distance(arc->points.at(3)->position, {6000, 5000}) - 1000) < 1e-6);
    }

    // A kind of -1 means that no outline is expected. extraPoints is the number of points the
    // painted shape has beyond the arc's own polyline.
    void paintsByCloseType_data()
    {
        QTest::addColumn<int>("closeType");
        QTest::addColumn<ZrVector>("centre");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("extraPoints");
        QTest::newRow("open") << 0 << ZrVector(5000, 5000) << int(ZrPaintRecord::Polyline) << 0;
        QTest::newRow("sector") << 1 << ZrVector(5000, 5000) << int(ZrPaintRecord::Polygon) << 1;
        // A centre with x = 0 is not added to the polygon, so this sector is painted with the
        // arc's points alone.
        QTest::newRow("sector on the page edge")
            << 1 << ZrVector(0, 5000) << int(ZrPaintRecord::Polygon) << 0;
        QTest::newRow("segment") << 2 << ZrVector(5000, 5000) << int(ZrPaintRecord::Polygon) << 0;
        QTest::newRow("unknown closure") << 5 << ZrVector(5000, 5000) << -1 << 0;
    }

    void paintsByCloseType()
    {
        QFETCH(int, closeType);
        QFETCH(ZrVector, centre);
        QFETCH(int, kind);
        QFETCH(int, extraPoints);
        GADFactory registry;
        ZrFigArcBase *arc = made(registry, ToolArcCentre, {centre, centre + ZrVector(1000, 0)});
        click(arc, {centre + ZrVector(0, 1000)});
        arc->arcData()->closeType = closeType;
        // The arrow makes sure something is recorded even for the unknown closure, where the
        // outline itself is left out.
        arc->arcData()->stopArrow = 2;
        arc->needsUpdate = true;
        const QVector<ZrPaintRecord> records = drawn(*arc);
        const int pointsBefore = arc->fixedPolyline().size();
        QVERIFY(pointsBefore > 10);
        if (kind < 0) {
            QVERIFY(!records.isEmpty());
            // The outline is recognised by its length: the arrow's shapes have fewer points than
            // the arc's polyline.
            for (const ZrPaintRecord &r : records)
                QVERIFY(r.points.size() < pointsBefore);
        } else {
            QCOMPARE(int(records[0].kind), kind);
            QCOMPARE(records[0].points.size(), pointsBefore + extraPoints);
            if (extraPoints)
                QCOMPARE(records[0].points.last(), QPointF(centre.x, centre.y));
            // The arrow at the end follows.
            QVERIFY(records.size() > 1);
        }
        // Painting a sector adds the centre to the painted points only. If it went into the stored
        // polyline, the list would grow with each repaint.
        drawn(*arc);
        QCOMPARE(arc->fixedPolyline().size(), pointsBefore);
    }

    // Counts the records as decorations are switched on: the bare arc gives one, and the centre
    // mark adds a rectangle about (5000, 5000).
    void marksAndArrowsByRenderMode()
    {
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcThreePoint);
        QCOMPARE(drawn(*arc).size(), 1);
        arc->arcData()->centreStyle = 5;
        arc->arcData()->centreSize = 100;
        const QVector<ZrPaintRecord> marked = drawn(*arc);
        QCOMPARE(marked.size(), 2);
        QCOMPARE(marked[1].kind, ZrPaintRecord::Rect);
        QCOMPARE(marked[1].rect.center(), QPointF(5000, 5000));
        arc->arcData()->startArrow = 2;
        arc->arcData()->midArrow = 2;
        const int withArrows = drawn(*arc).size();
        QVERIFY(withArrows > 2);
        // No arrows in the flood-fill image or under construction.
        for (const int mode : {1, 3}) {
            // Two records are the arc and its centre mark, so these modes drop the arrows but keep
            // the mark.
            arc->renderMode = mode;
            QCOMPARE(drawn(*arc).size(), 2);
        }
        arc->renderMode = 0;
        // No centre mark from x 30000 on.
        arc->translate(ZrVector(30000, 0));
        arc->needsUpdate = true;
        QCOMPARE(drawn(*arc).size(), withArrows - 1);
    }

    void drawsTheConstruction()
    {
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcCentre);
        arc->renderMode = 1;
        const QVector<ZrPaintRecord> records = drawn(*arc);
        // The light circle (fill, stroke), the dark arc, two markers.
        QVERIFY(records.size() >= 4);
        // The markers are painted last so that they lie on top of the circle and the arc; the very
        // last one is filled with the colour for attracted points.
        QCOMPARE(records.last().kind, ZrPaintRecord::Ellipse);
        QCOMPARE(records[records.size() - 2].kind, ZrPaintRecord::Ellipse);
        QCOMPARE(records.last().brush.color(), attractedColor);
    }

    // The arc is a half circle of radius 500 about (1000, 0). Unit 2 is the centimetre of 1000
    // units and unit 1 the millimetre of 100, so the radius reads as 0.5 or 5.
    void answersTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("centre cm") << "C" << 2 << "$centre"
                                   << "(1,0)";
        // A decimal comma would be confused with a comma between the coordinates, so a semicolon
        // separates them. The capitals show that names are matched regardless of case.
        QTest::newRow("start cm, decimal comma") << "de_DE" << 2 << "$START"
                                                 << "(1,5;0)";
        QTest::newRow("radius mm") << "C" << 1 << "$radius"
                                   << "5";
        QTest::newRow("length cm") << "C" << 2 << "$length"
                                   << "1.571";
        // Half of pi * 0.5^2 is 0.393 square centimetres. Areas scale with the square of the unit,
        // so the same sector is 39.27 in millimetres.
        QTest::newRow("sector cm") << "C" << 2 << "$sector"
                                   << "0.393";
        QTest::newRow("sector mm") << "C" << 1 << "$sector"
                                   << "39.27";
        // For a half circle the chord passes through the centre, so the segment has the same area
        // as the sector.
        QTest::newRow("segment cm, decimal comma") << "de_DE" << 2 << "$segment"
                                                   << "0,393";
        QTest::newRow("angle") << "C" << 2 << "$angle" << QString("180") + QChar(0xB0);
        QTest::newRow("unit") << "C" << 2 << "$u"
                              << "cm";
        QTest::newRow("unknown") << "C" << 2 << "$diameter"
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
        // The unit is cached, so a changed setting has no effect on the texts until it is
        // reloaded.
        ZrLength::reloadMeasurementUnit();
        GADFactory registry;
        ZrFigArcBase *arc = made(registry, ToolArcThreePoint, {{1500, 0}, {500, 0}, {1000, 500}});
        QCOMPARE(arc->variableValue(name), text);
    }

    void copiesStyles()
    {
        GADFactory registry;
        ZrFigArcBase *source = quarterArc(registry, ToolArcThreePoint);
        source->arcData()->startArrow = 4;
        source->arcData()->midPos = 0.7;
        source->arcData()->closeType = 2;
        source->arcData()->centreStyle = 5;
        source->style->pen.pen.setColor(Qt::blue);
        ZrFigArcBase *target = quarterArc(registry, ToolArcElliptical);
        target->copyStyleFrom(source);
        QCOMPARE(target->arcData()->startArrow, 4u);
        QCOMPARE(target->arcData()->midPos, 0.7);
        QCOMPARE(target->arcData()->closeType, 2);
        // The centre mark is the exception: the source has style 5, but the target keeps its own
        // 0.
        QCOMPARE(target->arcData()->centreStyle, 0);
        QCOMPARE(target->style->pen.pen.color(), QColor(Qt::blue));
        // From a line only the base style.
        ZrFigure *line = registry.create(ToolLine, 0);
        line->style->pen.pen.setColor(Qt::green);
        // A line has no arc record to copy from. The pen changes to green while the arrow taken
        // from the first source stays.
        target->copyStyleFrom(line);
        QCOMPARE(target->arcData()->startArrow, 4u);
        QCOMPARE(target->style->pen.pen.color(), QColor(Qt::green));
    }

    // Samples a range given in fractions and checks each point against the circle. The tolerance
    // is one unit because the points are stored as integers.
    void samplesArcsOfItsCircle()
    {
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcCentre);
        QVector<QPoint> points(600);
        int count = 0;
        arc->samplePoint(points.data(), 0.0, 0.25, true, 0, &count, points.size());
        QCOMPARE(count, 501);
        for (int i = 0; i < count; ++i)
            QVERIFY(
                std::fabs(std::hypot(points[i].x() - 5000.0, points[i].y() - 5000.0) - 1000) < 1.0);
        // An empty range writes nothing and leaves the count at 0.
        int none = 0;
        arc->samplePoint(points.data(), 0.3, 0.3, true, 0, &none, points.size());
        QCOMPARE(none, 0);
        int capped = 0;
        // The last argument is the room in the buffer; sampling stops there instead of writing the
        // 501 points the range would give.
        arc->samplePoint(points.data(), 0.0, 0.25, true, 0, &capped, 100);
        QCOMPARE(capped, 100);
    }

    // An index of -1 asks for all the shapes. The open arc gives one, a sector three with its two
    // radii, and a segment two with its chord.
    void givesItsSnapShapes()
    {
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry, ToolArcThreePoint);
        ZrIntersectionList list;
        arc->addShapeToList(&list, -1);
        QCOMPARE(list.size(), 1);
        arc->arcData()->closeType = 1;
        ZrIntersectionList sector;
        arc->addShapeToList(&sector, -1);
        QCOMPARE(sector.size(), 3);
        ZrIntersectionList radius;
        // A part index picks out a single shape, here the third of the sector.
        arc->addShapeToList(&radius, 2);
        QCOMPARE(radius.size(), 1);
        arc->arcData()->closeType = 2;
        ZrIntersectionList segment;
        arc->addShapeToList(&segment, -1);
        QCOMPARE(segment.size(), 2);
        // The ellipse's arc as a curve.
        ZrFigArcBase *elliptical = made(registry, ToolArcElliptical, {{0, 0}, {4000, 2000}});
        click(elliptical, {{5000, 1000}, {2000, 3000}});
        ZrIntersectionList curve;
        elliptical->addShapeToList(&curve, 0);
        QCOMPARE(curve.size(), 1);
        QCOMPARE(curve.at(0).shape->kind, qint32(GADBase::BezierCurveKind));
        QCOMPARE(arc->pagePoint(0).x, zrMissingValue);
    }

    // The group is stretched to twice its width at the same height. A circle scaled unevenly
    // becomes an ellipse, which a three-point arc cannot hold, so the child is replaced by an
    // elliptical arc.
    void stretchedGroupsMakeEllipticalArcs()
    {
        registerTestShapeFigures();
        registerShapeFigures();
        ZrFigArcBase *arc
            = made(gFigureRegistry, ToolArcThreePoint, {{3000, 2000}, {1000, 2000}, {2000, 1000}});
        arc->arcData()->closeType = 1;
        ZrFigure *other = gFigureRegistry.create(ToolLine, 0);
        // The line reaches to (4000, 4000), so the contents of the group extend to the far corner
        // of its frame.
        other->points.editPoint(1)->position = ZrVector(4000, 4000);
        ZrFigGroup *group = makeTestGroup({arc, other}, QRectF(0, 0, 4000, 4000));
        setKeyboardModifiers(Qt::NoModifier);
        GADAttractedPoint corner = at(ZrVector(8000, 4000));
        group->dragControlPoint(2, corner, corner.position, true, false);
        // The arc is fetched from the group again, because the child is now another object of
        // another class. Its record has to be carried over, hence the check of the closure.
        auto *now = dynamic_cast<ZrFigArc4P *>(group->children.at(0));
        QVERIFY(now);
        QCOMPARE(now->arcData()->closeType, 1);
        // The box of radius 1000 about (2000, 2000) and the arc's start,
        // stop and middle, per mille of the group's frame.
        const QVector<int> indices = {0, 2, 4, 5, 6};
        // The circle's box runs from 1000 to 3000 in a frame of 4000, which is 250 to 750 per
        // mille. Being relative to the frame, these values do not show the doubled width.
        const QVector<ZrVector> expected
            = {{250, 250}, {750, 750}, {750, 500}, {250, 500}, {500, 250}};
        for (int k = 0; k < indices.size(); ++k)
            QVERIFY(near(now->points.at(indices[k])->position, expected[k]));
        registerShapeFigures();
    }

    // The edit is created before the changes and so holds the old state. Undo must bring back the
    // radius and the closure as well as the points, and redo must return to the state found when
    // undo was called.
    void undoKeepsTheWholeArc()
    {
        GADFactory registry;
        auto *arc = static_cast<ZrFigCompass *>(quarterArc(registry, ToolArcCompass));
        std::unique_ptr<ZrUndoRec> edit = arc->newUndoEdit();
        arc->arcData()->closeType = 2;
        drag(arc, 1, ZrVector(8000, 5000));
        QCOMPARE(arc->radius, 3000);
        edit->undo();
        QCOMPARE(arc->radius, 1000);
        QCOMPARE(arc->arcData()->closeType, 0);
        edit->redo();
        QCOMPARE(arc->radius, 3000);
        QCOMPARE(arc->arcData()->closeType, 2);
    }

    // Writes one arc of each class to a stream and reads them back through a second factory, which
    // must create the right class for each.
    void survivesTheFigureVector()
    {
        // Set before the arcs are made, since new arcs take their middle arrow size from the
        // settings.
        QSettings().setValue("Arc/Mid_Size", 30);
        GADFactory registry;
        ZrFigureVector vector;
        const QVector<int> codes = {44, 45, 46, 47};
        for (const int code : codes) {
            ZrFigArcBase *arc = quarterArc(registry, code);
            QCOMPARE(int(arc->arcData()->midSize), 30);
            // Gives the arcs differing contents, with closures 2, 0, 1 and 2 and the tool code as
            // arrow, so that mixed-up records would be noticed.
            arc->arcData()->closeType = code % 3;
            arc->arcData()->stopArrow = quint32(code);
            vector.append(arc);
        }
        // writtenHex returns the stream as hex text, which is turned back into bytes for reading.
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            auto *before = static_cast<ZrFigArcBase *>(vector.at(i));
            auto *back = dynamic_cast<ZrFigArcBase *>(read.at(i));
            QVERIFY(back);
            QCOMPARE(back->metaObject()->className(), before->metaObject()->className());
            QCOMPARE(back->points.count(), before->points.count());
            for (int k = 0; k < back->points.count(); ++k)
                QCOMPARE(back->points.at(k)->position, before->points.at(k)->position);
            QCOMPARE(back->arcData()->closeType, codes[i] % 3);
            QCOMPARE(back->arcData()->stopArrow, quint32(codes[i]));
            // The shape is derived from the points that were read, so it is recomputed before its
            // span is compared with the original.
            back->needsUpdate = true;
            back->recompute();
            QVERIFY(std::fabs(back->arcShape.angleSpan() - before->arcShape.angleSpan()) < 1e-9);
        }
        vector.clear();
        read.clear();
    }
};

// The test class has Q_OBJECT and is defined in a source file, so the moc output has to be
// included after it.
ZR_TEST_MAIN(TestZrFigArc)
#include "tst_zrfigarc.moc"
