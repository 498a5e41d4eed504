/*
 * Drives the real drawing window with mouse gestures, keys and menu actions, then measures the
 * figures on the page. Gestures are given in widget pixels and distances are checked in page
 * units, with ZrPageGestures converting between them. A test starts a window, fixes its size,
 * draws figures that it then finds by drawing order, changes one and checks what is attached to
 * it. Undo and redo must bring back earlier positions, so the number of actions triggered has to
 * match the steps made. Tests end by clearing the modified mark, and cleanup finishes the program.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADBase.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFigAnnotation.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace ZrProgramTest;

namespace {
// Zero for directions that are square to each other. Divided by the length of one vector it is the
// reach of the other along it, which is how the checks below turn it into page units.
double dot(ZrVector a, ZrVector b)
{
    return a.x * b.x + a.y * b.y;
}

/// The sine of the angle between two directions.
double crossSine(ZrVector a, ZrVector b)
{
    // Neither vector may have zero length. The sign depends on the order of the two, so the
    // callers take the absolute value. For (400, -100) and (320, -79) the result is 400 / (412.3 *
    // 329.6), about 0.003.
    return (a.x * b.y - a.y * b.x) / (GADMath::norm(a) * GADMath::norm(b));
}

// Runs from point 0 to point 1 and keeps its length, which angleOff needs to turn an angle into a
// distance.
ZrVector direction(ZrFigure *line)
{
    return line->points.mappedPoint(1) - line->points.mappedPoint(0);
}

/// A point of the figure's outline near a widget position, in widget pixels.
QPoint onOutline(ZrPageGestures &g, ZrFigure *figure, QPoint near)
{
    // project wants a target to fill in, but here only the point it returns is used. The point is
    // then rounded to whole pixels, so it can lie a fraction of a pixel off the outline.
    ZrAttachmentTarget scratch;
    return g.toWidget(figure->shape->project(g.toPage(near), &scratch, true));
}

/// The widget pixels that differ from an empty page's.
QRect paintedBox(ZrDraw5 &window, const QImage &blank)
{
    // The empty page must have been grabbed at the same window size, because its pixels are read
    // at this image's coordinates.
    const QImage image = window.collection->grab().toImage();
    // A null rectangle united with a pixel's rectangle gives that rectangle, so the first
    // differing pixel needs no special case. If nothing differs the box stays empty, which a
    // caller can test for.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != blank.pixel(x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

/// A construction drawn with the mouse: the figure it is built on (the
/// parent, figure 0) and the figure that follows it (the last), with the
/// relation that must hold between them, as a distance in page units.
struct Construction
{
    // Must run on an empty page, so that the parent becomes figure 0. Other figures may come
    // between, as the second line does in the intersection case, but the follower has to be drawn
    // last.
    std::function<void(ZrPageGestures &)> draw;
    qint32 kind; // the follower's attachment at point 1
    // Zero when the relation holds exactly. It is worked out afresh from the current points at
    // every call, so the same function serves after each change of the parent.
    std::function<double(ZrFigure *parent, ZrFigure *follower)> off;
};

// Picks the gestures, the expected attachment and the measure for one row of the test table. The
// name has to match one of the branches: there is no default, and calling an empty std::function
// throws.
Construction construction(const QString &name)
{
    Construction c;
    // The draw functions capture this by copy, since they run after construction has returned and
    // a reference to the local would dangle.
    const auto line = [](ZrPageGestures &g, QPoint from, QPoint to) {
        g.tool(ToolLine);
        g.drag(from, to);
    };
    // Perpendicular and parallel lines keep their length; their sine or
    // cosine against the parent, scaled by it, is the distance off.
    const auto angleOff = [](bool perpendicular) {
        // For the perpendicular case the cosine times the follower's length is how far the
        // follower leans along the parent. Left where the mouse is released, the follower would
        // run (2, -110) against (400, 0) and be 2 pixels off, twenty times the tenth of a pixel
        // the test allows. So the check passes only if the end was really snapped.
        return [perpendicular](ZrFigure *parent, ZrFigure *follower) {
            const ZrVector a = direction(parent);
            const ZrVector b = direction(follower);
            const double along = perpendicular ? dot(a, b) / (GADMath::norm(a) * GADMath::norm(b))
                                               : crossSine(a, b);
            return std::fabs(along) * GADMath::norm(b);
        };
    };
    if (name == QLatin1String("perpendicular")) {
        c.draw = [line](ZrPageGestures &g) {
            line(g, QPoint(100, 300), QPoint(500, 300));
            line(g, QPoint(300, 500), QPoint(302, 390));
        };
        c.kind = ZrAttachmentKind::Perpendicular;
        c.off = angleOff(true);
    } else if (name == QLatin1String("parallel")) {
        c.draw = [line](ZrPageGestures &g) {
            line(g, QPoint(100, 300), QPoint(500, 200));
            // The parent rises 100 pixels over 400, so a parallel line rises 80 over 320 and would
            // end at (420, 420). The mouse is released one pixel below that, which without a snap
            // would leave the line about a pixel off.
            line(g, QPoint(100, 500), QPoint(420, 421));
        };
        c.kind = ZrAttachmentKind::Parallel;
        c.off = angleOff(false);
    } else if (name == QLatin1String("midpoint")) {
        c.draw = [line](ZrPageGestures &g) {
            line(g, QPoint(100, 300), QPoint(500, 200));
            // The middle of the parent is (300, 250); the release is one pixel to the right of it
            // and one below, so the end has to be pulled onto it.
            line(g, QPoint(300, 500), QPoint(301, 251));
        };
        c.kind = ZrAttachmentKind::FeaturePoint;
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            const ZrVector a = parent->points.mappedPoint(0);
            const ZrVector b = parent->points.mappedPoint(1);
            return GADMath::norm(
                follower->points.mappedPoint(1) - ZrVector((a.x + b.x) / 2, (a.y + b.y) / 2));
        };
    } else if (name == QLatin1String("tangent")) {
        c.draw = [line](ZrPageGestures &g) {
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(300, 300), QPoint(400, 300));
            // The line from (600, 300) touches the circle near (333, 394). The release at (317,
            // 402) lies a little outside the circle, and the unsnapped line would pass 101.7
            // pixels from the centre instead of 100.
            line(g, QPoint(600, 300), QPoint(317, 402));
        };
        c.kind = ZrAttachmentKind::Tangent;
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            const ZrVector centre = parent->points.mappedPoint(0);
            const double radius = GADMath::norm(parent->points.mappedPoint(1) - centre);
            const ZrVector from = follower->points.mappedPoint(0);
            const ZrVector along = direction(follower);
            // The distance from the centre to the follower's line, taken as endless: the sine of
            // the angle at the follower's start times the distance from there to the centre. A
            // tangent has this equal to the radius, wherever along the line the follower ends.
            const double reach
                = std::fabs(crossSine(centre - from, along)) * GADMath::norm(centre - from);
            return std::fabs(reach - radius);
        };
    } else if (name == QLatin1String("on a circle")) {
        c.draw = [line](ZrPageGestures &g) {
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(300, 300), QPoint(400, 300));
            // The point (370, 230) is 99 pixels from the centre of a circle of radius 100, so it
            // is first put onto the outline. The circle has to be drawn by then, as it is looked
            // up on the page.
            line(
                g, QPoint(600, 100), onOutline(g, g.page()->figures.items.at(0), QPoint(370, 230)));
        };
        c.kind = ZrAttachmentKind::OnFigure;
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            return std::fabs(parent->shape->distance(follower->points.mappedPoint(1)));
        };
    } else if (name == QLatin1String("on an arc")) {
        c.draw = [line](ZrPageGestures &g) {
            g.tool(ToolArcThreePoint);
            g.click(QPoint(150, 300));
            g.click(QPoint(350, 300));
            // The three clicks all lie 100 pixels from (250, 300), and the aim (180, 229) used
            // below is 99.7 pixels from it, between the first click and this one. The follower
            // therefore ends on the drawn part of the arc and clear of its three points.
            g.click(QPoint(250, 200));
            line(
                g, QPoint(480, 100), onOutline(g, g.page()->figures.items.at(0), QPoint(180, 229)));
        };
        c.kind = ZrAttachmentKind::OnFigure;
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            return std::fabs(parent->shape->distance(follower->points.mappedPoint(1)));
        };
    } else if (name == QLatin1String("circumcentre")) {
        c.draw = [line](ZrPageGestures &g) {
            g.tool(ToolTriangleScalene);
            g.click(QPoint(200, 500));
            g.click(QPoint(400, 500));
            g.click(QPoint(260, 330));
            // The circumcentre of (5500, 13000), (10500, 13000), (7000, 8500).
            line(g, QPoint(600, 100), g.toWidget(ZrVector(8000, 11333.3)));
        };
        c.kind = ZrAttachmentKind::FeaturePoint;
        // A circumcentre is equally far from the three vertices, so the error is the larger
        // difference from the first distance. For the vertices named above and (8000, 11333.3) the
        // three distances come to about 3004.6 units.
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            const ZrVector e = follower->points.mappedPoint(1);
            const double r0 = GADMath::norm(parent->points.mappedPoint(0) - e);
            return std::max(std::fabs(GADMath::norm(parent->points.mappedPoint(1) - e) - r0),
                std::fabs(GADMath::norm(parent->points.mappedPoint(2) - e) - r0));
        };
    } else if (name == QLatin1String("intersection")) {
        // Ended a pixel above the crossing of two lines: on the pixel nearest
        // it the pointer lies on the first line, where "Point on figure"
        // scores higher.
        c.draw = [line](ZrPageGestures &g) {
            line(g, QPoint(100, 300), QPoint(500, 200));
            line(g, QPoint(100, 100), QPoint(500, 400));
            const ZrVector a = g.page()->figures.items.at(0)->points.mappedPoint(0);
            const ZrVector u = direction(g.page()->figures.items.at(0));
            const ZrVector b = g.page()->figures.items.at(1)->points.mappedPoint(0);
            const ZrVector v = direction(g.page()->figures.items.at(1));
            // Solves a + t * u = b + s * v for t by taking the cross product of both sides with v,
            // which removes s. With the drawn pixels this is 80000 / 160000 = 0.5, giving (300,
            // 250). The divisor is zero for parallel lines, which these are not.
            const double t = ((b.x - a.x) * v.y - (b.y - a.y) * v.x) / (u.x * v.y - u.y * v.x);
            line(g, QPoint(250, 650),
                g.toWidget(ZrVector(a.x + t * u.x, a.y + t * u.y)) + QPoint(0, -1));
        };
        c.kind = ZrAttachmentKind::Intersection;
        c.off = [](ZrFigure *parent, ZrFigure *follower) {
            const ZrVector e = follower->points.mappedPoint(1);
            // The attachment names its second figure by id, so the figure is looked up through the
            // parent's factory. If there is none, 1e9 makes the check fail instead of following a
            // null pointer.
            const ZrFigure *other = parent->factory->figureAt(
                follower->points.points.at(1).attachment().secondFigureId);
            return std::max(std::fabs(parent->shape->distance(e)),
                other ? std::fabs(other->shape->distance(e)) : 1e9);
        };
    } else if (name == QLatin1String("through a point on a line")) {
        // Started on the line and ended square to it: both ends follow.
        c.draw = [line](ZrPageGestures &g) {
            line(g, QPoint(100, 300), QPoint(500, 200));
            const QPoint from = onOutline(g, g.page()->figures.items.at(0), QPoint(260, 260));
            // The step (-25, -100) is square to the parent's (400, -100): -25 * 400 + 100 * 100 =
            // 0. The start was put on the outline before, so both ends have something to attach
            // to.
            line(g, from, from + QPoint(-25, -100));
        };
        c.kind = ZrAttachmentKind::Perpendicular;
        c.off = [angleOff](ZrFigure *parent, ZrFigure *follower) {
            // The larger of the two errors is returned, so the follower must stay square to the
            // parent and also keep its start on it.
            return std::max(angleOff(true)(parent, follower),
                std::fabs(parent->shape->distance(follower->points.mappedPoint(0))));
        };
    }
    return c;
}
} // namespace

/// Geometry constructions in the real window, as a teacher builds them:
/// figures snapped to others with the mouse, then the others changed.
class TestZrConstructionWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        // Qt Test calls cleanup after each row, also after a failed one, so the program is
        // finished before the next test starts it again.
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// A construction snapped with the mouse holds while its parent's point
    /// is dragged, the parent is moved, nudged with the arrow keys,
    /// reflected and turned, and through undo and redo of each.
    void aConstructionFollowsItsParent_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"perpendicular", "parallel", "midpoint", "tangent", "on a circle",
                 "on an arc", "circumcentre", "through a point on a line", "intersection"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aConstructionFollowsItsParent()
    {
        QFETCH(QString, name);
        auto window = start();
        // The gestures are fixed widget positions, so the size is set and its events are handled
        // before anything is drawn.
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        const Construction c = construction(name);
        c.draw(g);
        QVERIFY(g.page()->figures.items.size() >= 2);
        ZrFigure *parent = g.page()->figures.items.at(0);
        // The last figure, not figure 1, because the intersection case has a second line in
        // between. Both pointers are used through all the undo and redo steps below, which take
        // back changes to the figures but not their drawing.
        ZrFigure *follower = g.page()->figures.items.last();
        // Checked before any distance, since a line could lie in nearly the right place without
        // being attached.
        QCOMPARE(follower->points.points.at(1).attachment().kind, c.kind);
        const double pixel = g.unitsPerPixel();
        // Both the distance and the kind are checked: an end that lost its attachment could still
        // be in the right place until the next change of the parent.
        const auto holds = [&](const char *when) {
            const double off = c.off(parent, follower);
            QVERIFY2(off <= pixel / 10,
                qPrintable(QStringLiteral("%1 units off after %2").arg(off).arg(when)));
            QVERIFY2(follower->points.points.at(1).attachment().kind == c.kind, when);
        };
        holds("drawing");
        g.tool(ToolSelect);
        // The click on the empty page drops the old selection, so the parent is selected anew
        // whatever came before. A quarter along keeps the click away from the middle, where the
        // midpoint follower ends. For a circle the quarter point lies inside, and onOutline moves
        // it to the edge. The clicked position is returned so that a drag can start from it.
        const auto select = [&] {
            g.click(QPoint(980, 730));
            // A quarter along from point 0 to point 1, onto the outline.
            const ZrVector a = parent->points.mappedPoint(0);
            const ZrVector b = parent->points.mappedPoint(1);
            const QPoint grab = onOutline(
                g, parent, g.toWidget(ZrVector(a.x * 0.75 + b.x * 0.25, a.y * 0.75 + b.y * 0.25)));
            g.click(grab);
            return grab;
        };
        const auto selected = [&] {
            return g.page()->selectionCount() == 1 && g.page()->firstSelected() == parent;
        };
        // The follower's end as drawn. Each section below has to leave the page in this state,
        // because undoRedo compares with this one position after its first Undo.
        const ZrVector start = follower->points.mappedPoint(1);
        // Must be called straight after a single undoable change, with the changed page still
        // showing. It undoes, redoes and undoes again, so it checks both states and leaves the
        // page as drawn for the next section.
        const auto undoRedo = [&](const char *when) {
            const ZrVector changed = follower->points.mappedPoint(1);
            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY2(GADMath::norm(follower->points.mappedPoint(1) - start) < 1, when);
            holds(when);
            action(*window, QStringLiteral("Redo"))->trigger();
            QVERIFY2(GADMath::norm(follower->points.mappedPoint(1) - changed) < 1, when);
            holds(when);
            action(*window, QStringLiteral("Undo"))->trigger();
        };

        select();
        QVERIFY(selected());
        // Dragging point 1 of the selected parent changes its shape: a line gets another direction
        // and length, a circle another radius.
        const QPoint end = g.toWidget(parent->points.mappedPoint(1));
        g.drag(end, end + QPoint(30, -50));
        holds("a point drag");
        // Without this a drag that missed its point would pass, since the relation holds just as
        // well when nothing has moved.
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - start) > pixel);
        undoRedo("a point drag");

        const QPoint grab = select();
        QVERIFY(selected());
        // Started on the outline away from the parent's points, so this drag moves the whole
        // figure and does not reshape it.
        g.drag(grab, grab + QPoint(-40, 20));
        holds("a move");
        undoRedo("a move");

        select();
        QVERIFY(selected());
        g.key(Qt::Key_Right);
        holds("a nudge");
        // The two key presses are two undo steps, so two Undos follow and undoRedo, which takes
        // back one, is not used here.
        g.key(Qt::Key_Down);
        holds("a second nudge");
        action(*window, QStringLiteral("Undo"))->trigger();
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - start) < 1);

        for (const char *command : {"Reflect over Vertical", "Reflect over y = x"}) {
            select();
            QVERIFY(selected());
            action(*window, QString::fromLatin1(command))->trigger();
            holds(command);
            undoRedo(command);
        }

        select();
        QVERIFY(selected());
        // The grab paints the window with the parent selected before the handle and the centre are
        // read, so the positions belong to what is now on the page.
        window->collection->grab();
        const QPoint handle = g.toWidget(g.page()->rotationHandle);
        const QPoint centre = g.toWidget(ZrVector(g.page()->rotationCentre));
        // Swapping x and y of the offset keeps its length, so the handle is moved round the centre
        // at the same distance. An offset of (0, -100) becomes (-100, 0), a quarter turn.
        g.drag(handle, centre + (handle - centre).transposed());
        holds("a turn");
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - start) > pixel);
        undoRedo("a turn");
        window->collection->setModified(false);
    }

    /// A reflection mirrors a figure in a line through the middle of its
    /// selection: a figure that is its own mirror image stays where it is
    /// painted (the regular polygons and the full-circle protractor were
    /// sent off the page, their extent at the figure's scale mistaken for
    /// page units; a regular polygon on a side was rebuilt on the far side
    /// of its mirrored side).
    void aReflectedFigureStaysInPlace_data()
    {
        QTest::addColumn<int>("tool");
        // Zero means the figure is drawn with one drag. Otherwise it is the number of points to
        // click, the last of them with a double click.
        QTest::addColumn<int>("clicks");
        QTest::newRow("regular polygon by centre") << int(ToolPolygonRegularCentre) << 0;
        QTest::newRow("regular polygon by side") << int(ToolPolygonRegularSide) << 0;
        QTest::newRow("full-circle protractor") << int(ToolProtractor360) << 0;
        QTest::newRow("circle") << int(ToolCircleCentreRadius) << 0;
        QTest::newRow("rectangle") << int(ToolRectangle) << 0;
        QTest::newRow("ellipse") << int(ToolEllipseBoundingRect) << 0;
        QTest::newRow("triangle") << int(ToolTriangleScalene) << 3;
        QTest::newRow("arc") << int(ToolArcThreePoint) << 3;
        QTest::newRow("kite") << int(ToolKite1) << 3;
        QTest::newRow("polygon") << int(ToolPolygon) << 4;
    }
    void aReflectedFigureStaysInPlace()
    {
        QFETCH(int, tool);
        QFETCH(int, clicks);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        // Grabbed after the resize and before anything is drawn, so that later differences come
        // from the figure alone.
        const QImage blank = window->collection->grab().toImage();
        g.tool(tool);
        // A row may ask for at most as many clicks as there are points here, which is four.
        const QPoint at[]
            = {QPoint(300, 400), QPoint(450, 400), QPoint(380, 280), QPoint(320, 300)};
        if (clicks == 0) {
            g.drag(QPoint(300, 300), QPoint(450, 400));
        } else {
            for (int i = 0; i < clicks - 1; ++i)
                g.click(at[i]);
            // The double click gives the last point and also ends a polygon, which could otherwise
            // take more. With 3 clicks the points are (300, 400), (450, 400) and, double-clicked,
            // (380, 280).
            g.doubleClick(at[clicks - 1]);
        }
        // Makes sure that the gesture finished the figure and that the double click did not begin
        // another.
        QCOMPARE(g.page()->figures.items.size(), 1);
        g.tool(ToolSelect);
        const QRect before = paintedBox(*window, blank);
        QVERIFY(!before.isEmpty());
        for (const char *command : {"Reflect over Vertical", "Reflect over Horizontal",
                 "Reflect over y = x", "Reflect over y = -x"}) {
            g.page()->selectAll();
            action(*window, QString::fromLatin1(command))->trigger();
            // Drops the selection, so that marks painted for it do not widen the measured box.
            g.click(QPoint(980, 730));
            const QRect after = paintedBox(*window, blank);
            // The centres are compared and not the boxes, because a reflection over a diagonal
            // swaps width and height: a box of 150 x 100 becomes 100 x 150 about the same centre.
            // Four pixels leave room for rounding and for the edges of painted lines.
            QVERIFY2((after.center() - before.center()).manhattanLength() <= 4,
                qPrintable(QStringLiteral("%1: painted at (%2, %3) %4 x %5")
                               .arg(QString::fromLatin1(command))
                               .arg(after.x())
                               .arg(after.y())
                               .arg(after.width())
                               .arg(after.height())));
            // Each command starts from the figure as drawn; without the Undo the next one would
            // reflect an already reflected figure.
            action(*window, QStringLiteral("Undo"))->trigger();
        }
        window->collection->setModified(false);
    }

    /// A figure kept in a square (the circle by its bounding square, the
    /// clock) drawn from a line's end stays a square on that end as the end
    /// is dragged about: the solver's drag kept the square about its
    /// opposite corner and then put the corner on the end, so the square
    /// bent a little more at every change. It is resized as a drag of that
    /// corner resizes it, then moved onto the end.
    void aSquareFigureOnALineEndStaysSquare_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("circle by its square") << int(ToolCircleBoundingRect);
        QTest::newRow("clock") << int(ToolClock);
    }
    void aSquareFigureOnALineEndStaysSquare()
    {
        QFETCH(int, tool);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 300), QPoint(300, 200));
        g.tool(tool);
        // Starts exactly where the line ends, so that corner 0 is attached to the end. The drag is
        // 60 by 100 pixels, not square, which leaves it to the tool to make the sides equal.
        g.drag(QPoint(300, 200), QPoint(360, 300));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *line = g.page()->figures.items.at(0);
        ZrFigure *square = g.page()->figures.items.at(1);
        QCOMPARE(
            square->points.points.at(0).attachment().kind, qint32(ZrAttachmentKind::FeaturePoint));
        const auto corner = [square](int i) { return square->points.mappedPoint(i); };
        const double side = GADMath::norm(corner(1) - corner(0));
        // Guards the checks that follow, since a figure shrunk to a point would pass them whatever
        // its shape.
        QVERIFY(side > 20 * g.unitsPerPixel());
        // Corners 1 and 3 are the neighbours of corner 0. Equal sides a and b, square to each
        // other, with corner 2 at corner 1 plus b, leave nothing but a square. The last check ties
        // corner 0 to the line's end.
        const auto isSquare = [&](const char *when) {
            const ZrVector a = corner(1) - corner(0);
            const ZrVector b = corner(3) - corner(0);
            const double length = GADMath::norm(a);
            QVERIFY2(length > 10 * g.unitsPerPixel(), when);
            QVERIFY2(std::fabs(GADMath::norm(b) - length) < 1, when);
            // The dot product divided by the length is how far one side leans along the other, so
            // this allows less than one page unit of lean, whatever the size of the square.
            QVERIFY2(std::fabs(dot(a, b)) < length, when);
            QVERIFY2(GADMath::norm(corner(2) - corner(1) - b) < 1, when);
            QVERIFY2(GADMath::norm(corner(0) - line->points.mappedPoint(1)) < 1, when);
        };
        g.tool(ToolSelect);
        g.click(QPoint(980, 730));
        // The line passes through (160, 270), three tenths of the way along, well away from the
        // end where the square sits. The click therefore selects the line.
        const QPoint onLine = onOutline(g, line, QPoint(160, 270));
        g.click(onLine);
        QCOMPARE(g.page()->firstSelected(), line);
        // The drags add up and are not undone in between, so a small bend from each would grow.
        // Together they take the end by (-45, -30) pixels. The end is read again before each drag
        // because the last one moved it.
        for (const QPoint by :
            {QPoint(-40, -20), QPoint(-10, -35), QPoint(30, 10), QPoint(-25, 15)}) {
            const QPoint end = g.toWidget(line->points.mappedPoint(1));
            g.drag(end, end + by);
            isSquare("a drag of the line's end");
            // A failed QVERIFY2 inside a lambda returns from the lambda alone, so the test has to
            // ask here whether to go on.
            if (QTest::currentTestFailed())
                return;
        }
        // One Undo for each of the four drags; one more would start to take back the drawing
        // itself.
        for (int i = 0; i < 4; ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        isSquare("undoing the drags");
        // Being square again is not enough: the side must also have its drawn length.
        QVERIFY(std::fabs(GADMath::norm(corner(1) - corner(0)) - side) < 1);
        window->collection->setModified(false);
    }

    /// A special triangle drawn from a line's end keeps that vertex on the
    /// end and its shape as the line changes: the solver's move of the
    /// vertex cleared its attachment as a drag by the mouse does, so the
    /// first solve (already the one that adds the triangle) let it go.
    void aSpecialTriangleOnALineEndFollowsIt_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("isosceles on its base") << int(ToolTriangleIsoscelesBase);
        QTest::newRow("isosceles on a side") << int(ToolTriangleIsoscelesSide);
        QTest::newRow("equilateral") << int(ToolTriangleEquilateral);
        QTest::newRow("right angle at the second vertex") << int(ToolTriangleRightBase);
        QTest::newRow("right angle at the apex") << int(ToolTriangleRightHypotenuse);
    }
    void aSpecialTriangleOnALineEndFollowsIt()
    {
        QFETCH(int, tool);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 300), QPoint(300, 200));
        g.tool(tool);
        // The first click is on the line's end, which attaches vertex 0. The other two are on the
        // bare page and do not form any of the special shapes, so the tool has to place the
        // vertices itself.
        for (const QPoint at : {QPoint(300, 200), QPoint(420, 300), QPoint(340, 360)})
            g.click(at);
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *line = g.page()->figures.items.at(0);
        ZrFigure *triangle = g.page()->figures.items.at(1);
        const auto vertex = [triangle](int i) { return triangle->points.mappedPoint(i); };
        const auto side = [&](int i, int j) { return GADMath::norm(vertex(j) - vertex(i)); };
        // How far the triangle is from its shape, in page units.
        const auto off = [&]() -> double {
            // The shape is measured by vertex number. An isosceles triangle on its base has its
            // apex at vertex 2; one on a side has it at vertex 0, the attached vertex. For the
            // right angles the dot product of the two sides that meet there is divided by side
            // 0-1, which turns it from square units into a length. The default is the right angle
            // at vertex 2.
            switch (tool) {
            case ToolTriangleIsoscelesBase:
                return std::fabs(side(2, 0) - side(2, 1));
            case ToolTriangleIsoscelesSide:
                return std::fabs(side(0, 2) - side(0, 1));
            case ToolTriangleEquilateral:
                // Two differences are enough, for if sides 0-1, 1-2 and 2-0 are equal in turn then
                // all three are.
                return std::max(
                    std::fabs(side(0, 1) - side(1, 2)), std::fabs(side(1, 2) - side(2, 0)));
            case ToolTriangleRightBase:
                return std::fabs(dot(vertex(0) - vertex(1), vertex(2) - vertex(1))) / side(0, 1);
            default:
                return std::fabs(dot(vertex(0) - vertex(2), vertex(1) - vertex(2))) / side(0, 1);
            }
        };
        // Checks the attachment first, then the place and the shape. A triangle that let go of the
        // line would still touch its end until the line is dragged.
        const auto holds = [&](const char *when) {
            QVERIFY2(
                triangle->points.points.at(0).attachment().kind == ZrAttachmentKind::FeaturePoint,
                when);
            QVERIFY2(GADMath::norm(vertex(0) - line->points.mappedPoint(1)) < 1, when);
            QVERIFY2(off() < 1,
                qPrintable(QStringLiteral("%1 units off after %2").arg(off()).arg(when)));
        };
        // Checked before any drag, because adding the triangle already solves the attachments
        // once.
        holds("drawing");
        if (QTest::currentTestFailed())
            return;
        const ZrVector drawn = vertex(0);
        g.tool(ToolSelect);
        g.click(QPoint(980, 730));
        g.click(onOutline(g, line, QPoint(160, 270)));
        QCOMPARE(g.page()->firstSelected(), line);
        for (const QPoint by :
            {QPoint(-40, -20), QPoint(-10, -35), QPoint(30, 10), QPoint(-25, 15)}) {
            const QPoint end = g.toWidget(line->points.mappedPoint(1));
            g.drag(end, end + by);
            holds("a drag of the line's end");
            if (QTest::currentTestFailed())
                return;
        }
        // Shows that the drags really carried the vertex along; otherwise a line that never
        // changed would satisfy all the checks above.
        QVERIFY(GADMath::norm(vertex(0) - drawn) > g.unitsPerPixel());
        for (int i = 0; i < 4; ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        holds("undoing the drags");
        QVERIFY(GADMath::norm(vertex(0) - drawn) < 1);
        window->collection->setModified(false);
    }

    /// A figure's measurement label, added to the page from the label shown
    /// over the selected figure, stays on the figure and shows the new value
    /// when a point of the figure is dragged; undo brings the old one back.
    void aMeasuringLabelFollowsItsFigure_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("measure");
        QTest::newRow("line") << int(ToolLine) << QStringLiteral("Angle = ");
        QTest::newRow("circle") << int(ToolCircleCentreRadius) << QStringLiteral("Area = ");
        QTest::newRow("triangle") << int(ToolTriangleScalene) << QStringLiteral("Area = ");
    }
    void aMeasuringLabelFollowsItsFigure()
    {
        QFETCH(int, code);
        QFETCH(QString, measure);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(code);
        // The triangle takes three clicks. In every row (500, 300) becomes a point of the figure
        // that can be dragged later: the line's end, the circle's radius point or the triangle's
        // second vertex.
        if (code == ToolTriangleScalene) {
            g.click(QPoint(200, 300));
            g.click(QPoint(500, 300));
            g.click(QPoint(300, 150));
        } else {
            g.drag(QPoint(200, 300), QPoint(500, 300));
        }
        ZrFigure *figure = g.page()->figures.items.at(0);
        // A spot on the outline. The circle has its centre at (200, 300) and radius 300, so (350,
        // 300) would be inside it, while for the line and the triangle it is the middle of the
        // first side.
        const QPoint on = code == ToolCircleCentreRadius ? QPoint(500, 300) : QPoint(350, 300);
        g.tool(ToolSelect);
        g.click(on);
        // The label shown over a figure needs a mouse move after the selecting click, so the
        // pointer goes one pixel further.
        g.hover(on + QPoint(1, 0));
        QVERIFY(g.page()->hoverAnnotation.shown);
        // Sets the label to be added before addAnnotation is called, in place of choosing it from
        // a menu.
        g.page()->menuAnnotation = g.page()->hoverAnnotation;
        g.page()->addAnnotation();
        QCOMPARE(g.page()->figures.items.size(), 2);
        auto *label = dynamic_cast<ZrFigAnnotation *>(g.page()->figures.items.at(1));
        QVERIFY(label);
        // Grabs first so that the page has been painted in its present state. The parameters are
        // filled in on a local copy of the text, which leaves the label's own text with its
        // parameters for the next call.
        const auto shown = [&] {
            window->collection->grab();
            QString text = label->annotation().text;
            label->annotation().substituteParameters(text);
            return text;
        };
        const auto onFigure = [&](const char *when) {
            const double off = std::fabs(figure->shape->distance(label->points.mappedPoint(0)));
            QVERIFY2(
                off < 1, qPrintable(QStringLiteral("%1 units off after %2").arg(off).arg(when)));
        };
        const QString before = shown();
        QVERIFY2(before.contains(measure), qPrintable(before));
        onFigure("adding");
        g.click(QPoint(980, 730));
        g.click(on);
        // Changes the measured value in every row. The line turns by about 11 degrees, the
        // circle's radius grows from 300 to about 408 pixels, and the triangle's area goes from
        // 22500 to about 34000 square pixels.
        g.drag(QPoint(500, 300), QPoint(600, 380));
        const QString after = shown();
        // The kind of measure must stay while the value changes, so the text is compared with the
        // earlier one as well as searched for its prefix.
        QVERIFY2(after.contains(measure) && after != before, qPrintable(after));
        onFigure("a point drag");
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(shown(), before);
        onFigure("undo");
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(shown(), after);
        onFigure("redo");
        window->collection->setModified(false);
    }

    /// A line's end on a figure, dragged along it to another place, stays
    /// at that place when the figure moves, is nudged or changes.
    void anEndSlidAlongItsParentStaysThere_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("circle") << int(ToolCircleCentreRadius);
        QTest::newRow("line") << int(ToolLine);
    }
    void anEndSlidAlongItsParentStaysThere()
    {
        QFETCH(int, code);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(code);
        if (code == ToolLine)
            g.drag(QPoint(100, 300), QPoint(500, 200));
        else
            g.drag(QPoint(300, 300), QPoint(400, 300));
        ZrFigure *parent = g.page()->figures.items.at(0);
        g.tool(ToolLine);
        // The same aim serves both rows: (370, 230) is about a pixel from the circle's edge and
        // two to three from the line, and onOutline takes up the rest.
        g.drag(QPoint(600, 100), onOutline(g, parent, QPoint(370, 230)));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *follower = g.page()->figures.items.at(1);
        QCOMPARE(follower->points.points.at(1).attachment().kind, ZrAttachmentKind::OnFigure);
        g.tool(ToolSelect);
        g.click(QPoint(980, 730));
        const ZrVector a = follower->points.mappedPoint(0);
        const ZrVector b = follower->points.mappedPoint(1);
        // Four tenths of the way from point 0 to point 1, so that the click selects the line
        // without touching either end.
        g.click(g.toWidget(ZrVector(a.x * 0.6 + b.x * 0.4, a.y * 0.6 + b.y * 0.4)));
        QCOMPARE(g.page()->firstSelected(), follower);
        const QPoint end = g.toWidget(b);
        // The new place is projected onto the parent, so the end slides along it and does not
        // leave it. For the circle it goes to about (300, 200), some 76 pixels away; on the line
        // it goes some 58 pixels.
        g.drag(end, onOutline(g, parent, end + QPoint(-70, -40)));
        QCOMPARE(follower->points.points.at(1).attachment().kind, ZrAttachmentKind::OnFigure);
        const ZrVector slid = follower->points.mappedPoint(1);
        // Below the distance of either slide, but far more than rounding could give, so it proves
        // that the end went to another place.
        QVERIFY(GADMath::norm(slid - b) > 40 * g.unitsPerPixel());

        g.click(QPoint(980, 730));
        // The point halfway between points 0 and 1 is already on a line. For a circle it lies
        // inside, and the projection takes it to the edge.
        const QPoint grab = onOutline(g, parent,
            g.toWidget(GADMath::scaled(
                parent->points.mappedPoint(0) + parent->points.mappedPoint(1), 0.5)));
        g.click(grab);
        QCOMPARE(g.page()->firstSelected(), parent);
        const ZrVector before = parent->points.mappedPoint(0);
        g.key(Qt::Key_Right);
        // The step of a nudge is measured on the parent and not assumed. A nudge shifts the whole
        // parent, so the attached end must shift by exactly the same vector.
        const ZrVector moved = parent->points.mappedPoint(0) - before;
        QVERIFY(GADMath::norm(moved) > 0);
        const double off = GADMath::norm(follower->points.mappedPoint(1) - (slid + moved));
        QVERIFY2(off < 1, qPrintable(QStringLiteral("%1 units from the slid place").arg(off)));
        // The first Undo takes back the nudge and the second the slide. The Redos then repeat them
        // in the order they were made, and the end is compared with the recorded place after each
        // one.
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - slid) < 1);
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - b) < 1);
        action(*window, QStringLiteral("Redo"))->trigger();
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - slid) < 1);
        action(*window, QStringLiteral("Redo"))->trigger();
        QVERIFY(GADMath::norm(follower->points.mappedPoint(1) - (slid + moved)) < 1);
        window->collection->setModified(false);
    }

    /// A line's end dragged from one circle onto another follows the second
    /// one, also once the first is deleted.
    void anEndMovedOntoAnotherFigureFollowsIt()
    {
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(300, 300), QPoint(400, 300));
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(700, 500), QPoint(800, 500));
        ZrFigure *first = g.page()->figures.items.at(0);
        ZrFigure *second = g.page()->figures.items.at(1);
        g.tool(ToolLine);
        // The third figure, attached to the first circle although the second is already on the
        // page.
        g.drag(QPoint(600, 100), onOutline(g, first, QPoint(370, 230)));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *line = g.page()->figures.items.at(2);
        g.tool(ToolSelect);
        g.click(QPoint(980, 730));
        const ZrVector a = line->points.mappedPoint(0);
        const ZrVector b = line->points.mappedPoint(1);
        g.click(g.toWidget(ZrVector(a.x * 0.6 + b.x * 0.4, a.y * 0.6 + b.y * 0.4)));
        QCOMPARE(g.page()->firstSelected(), line);
        // The aim (700, 605) is 5 pixels below the second circle and is projected to its lowest
        // point. The drag starts at the line's end, which sits on the first circle.
        g.drag(g.toWidget(b), onOutline(g, second, QPoint(700, 605)));
        const ZrAttachment moved = line->points.points.at(1).attachment();
        QCOMPARE(moved.kind, ZrAttachmentKind::OnFigure);
        // An attachment holds the id of its figure, so the ids are compared; the kind would be the
        // same on either circle.
        QCOMPARE(moved.firstFigureId, second->id);

        g.click(QPoint(980, 730));
        // The leftmost point of the first circle, away from where the line was attached, so that
        // the circle and not the line is selected and deleted.
        g.click(onOutline(g, first, QPoint(200, 300)));
        QCOMPARE(g.page()->firstSelected(), first);
        g.key(Qt::Key_Delete);
        QCOMPARE(line->points.points.at(1).attachment().firstFigureId, second->id);
        g.click(QPoint(980, 730));
        g.click(onOutline(g, second, QPoint(850, 500)));
        QCOMPARE(g.page()->firstSelected(), second);
        // Taken after the deletion, so that nudged measures the key press alone. It also shows
        // that the end still follows when the circle it came from is gone.
        const ZrVector end = line->points.mappedPoint(1);
        g.key(Qt::Key_Down);
        const ZrVector nudged = line->points.mappedPoint(1) - end;
        // y grows downwards on the page, so Key_Down must give a positive step. The end also has
        // to lie on the second circle after it.
        QVERIFY2(
            nudged.y > 0 && std::fabs(second->shape->distance(line->points.mappedPoint(1))) < 1,
            qPrintable(QStringLiteral("moved by %1, %2").arg(nudged.x).arg(nudged.y)));
        // Takes back the nudge, the deletion and the drag of the end, in that order, which puts
        // the end back on the first circle.
        for (int i = 0; i < 3; ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - b) < 1);
        QCOMPARE(line->points.points.at(1).attachment().firstFigureId, first->id);
        for (int i = 0; i < 3; ++i)
            action(*window, QStringLiteral("Redo"))->trigger();
        // The end after the nudge was end + nudged, so the three Redos must arrive there again.
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - (end + nudged)) < 1);
        QCOMPARE(line->points.points.at(1).attachment().firstFigureId, second->id);
        window->collection->setModified(false);
    }

    /// A page of constructions saved, read by a fresh program and saved
    /// again: the same page bytes, the same pixels, and every follower still
    /// attached and following its parent.
    void aConstructionPageSavesAndReopens()
    {
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.zrd"));
        const QString second = folder.filePath(QStringLiteral("second.zrd"));
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        {
            // The gestures object refers to this window, so it lives in a block of its own and is
            // gone before the window is replaced below.
            ZrPageGestures g(*window);
            const auto line = [&](QPoint from, QPoint to) {
                g.tool(ToolLine);
                g.drag(from, to);
            };
            // The drawing order fixes the numbers used after reopening: this line is figure 0, its
            // perpendicular 1, the parallel 2, the circle 3, its tangent 4, the triangle 5, the
            // circle by its square 6 and the polygon 7. The triangle starts at this line's end and
            // figure 6 at its start.
            line(QPoint(100, 300), QPoint(500, 300));
            line(QPoint(300, 500), QPoint(302, 390)); // perpendicular
            line(QPoint(100, 500), QPoint(300, 500)); // parallel
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(650, 250), QPoint(730, 250));
            line(QPoint(900, 250), QPoint(671, 331)); // tangent
            g.tool(ToolTriangleEquilateral);
            for (const QPoint at : {QPoint(500, 300), QPoint(600, 380), QPoint(520, 420)})
                g.click(at);
            g.tool(ToolCircleBoundingRect);
            g.drag(QPoint(100, 300), QPoint(160, 380));
            g.tool(ToolPolygonRegularSide);
            g.drag(QPoint(650, 500), QPoint(750, 520));
        }
        // Lists each attached point as figure number and point number, because pointers cannot be
        // compared between two runs of the program. The window variable is captured by reference,
        // so after it is assigned again the same lambda reads the new page.
        const auto attached = [&window] {
            QList<QPair<int, int>> found;
            const QVector<ZrFigure *> &items = page(*window)->figures.items;
            for (int f = 0; f < items.size(); ++f)
                for (int i = 0; i < items.at(f)->points.count(); ++i)
                    if (items.at(f)->points.points.at(i).attachment().kind
                        != ZrAttachmentKind::None)
                        found.append({f, i});
            return found;
        };
        // Selection and tool are put in the same state before each grab, so that the two pictures
        // can differ only in what is drawn.
        const auto picture = [&window] {
            page(*window)->clearSelection();
            page(*window)->setTool(ToolSelect);
            QApplication::processEvents();
            return window->collection->grab().toImage();
        };
        const QList<QPair<int, int>> links = attached();
        // Makes the later comparison of the links mean something, since two empty lists would be
        // equal too.
        QVERIFY(links.size() >= 6);
        QVERIFY(window->saveFile(first));
        window->collection->setModified(false);
        const QImage drawn = picture();
        const QByteArray bytes = pageBytes(page(*window));

        // The old window is released first and its program finished before a new one starts. The
        // page must then come from the file, which is given as an argument after the program name.
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), first});
        // The same size as before, or the pictures could not be equal.
        window->resize(1000, 750);
        QApplication::processEvents();
        QCOMPARE(attached(), links);
        QCOMPARE(picture(), drawn);
        QCOMPARE(pageBytes(page(*window)), bytes);
        QVERIFY(window->saveFile(second));
        window->collection->setModified(false);
        // The bytes are read from the page after the save, which shows that saving did not change
        // it.
        QCOMPARE(pageBytes(page(*window)), bytes);

        // The first line turned about its start: its followers follow.
        ZrPageGestures g(*window);
        // Looked up afresh in the new window, since the figures of the first program went with it.
        ZrFigure *parent = page(*window)->figures.items.at(0);
        ZrFigure *perpendicular = page(*window)->figures.items.at(1);
        ZrFigure *triangle = page(*window)->figures.items.at(5);
        ZrFigure *square = page(*window)->figures.items.at(6);
        g.tool(ToolSelect);
        g.click(onOutline(g, parent, QPoint(250, 300)));
        QCOMPARE(g.page()->firstSelected(), parent);
        const QPoint end = g.toWidget(parent->points.mappedPoint(1));
        g.drag(end, end + QPoint(-20, -80));
        // The line was level, so its sine against (1, 0) was 0. The drag leaves it about (380,
        // -80), a sine of about 0.2, which shows that it really turned.
        QVERIFY(std::fabs(crossSine(direction(parent), ZrVector(1, 0))) > 0.1);
        // The dot product over both lengths is the cosine of the angle, so the two lines must be
        // square to within a millionth.
        QVERIFY(std::fabs(dot(direction(parent), direction(perpendicular)))
            < 1e-6 * GADMath::norm(direction(parent)) * GADMath::norm(direction(perpendicular)));
        QVERIFY(GADMath::norm(triangle->points.mappedPoint(0) - parent->points.mappedPoint(1)) < 1);
        // The drag moved the line's end, so the triangle had to follow, while this figure sits on
        // the start and has to stay there.
        QVERIFY(GADMath::norm(square->points.mappedPoint(0) - parent->points.mappedPoint(0)) < 1);
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrConstructionWorkflows)
#include "tst_zrconstructionworkflows.moc"
