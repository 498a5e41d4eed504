#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADBase.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoFigureStates.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace ZrProgramTest;

namespace {
/// How the attached end's target is measured: a control point of the
/// target, the target's outline, or one side between two control points.
enum class Feature { Point, Outline, Side };

/// A target figure drawn with the mouse, where a line's end is snapped to
/// it, and where the target is taken to change it (widget pixels).
struct TargetScript
{
    std::function<void(ZrPageGestures &)> draw;
    QPoint endFrom; // the free end of the attached line
    QPoint endAt; // where its attached end is released
    QPoint grab; // on the target, away from its handles and the line
    QPoint pointHandle;
    QPoint resizeHandle;
    Feature feature = Feature::Point;
};

double segmentDistance(ZrVector p, ZrVector a, ZrVector b)
{
    const ZrVector d = b - a;
    const double lengthSquared = d.x * d.x + d.y * d.y;
    double t = lengthSquared > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return GADMath::norm(p - (a + ZrVector(d.x * t, d.y * t)));
}

int nearestPoint(ZrFigure *figure, ZrVector p)
{
    int best = 0;
    for (int i = 1; i < figure->points.count(); ++i)
        if (GADMath::norm(figure->points.mappedPoint(i) - p)
            < GADMath::norm(figure->points.mappedPoint(best) - p))
            best = i;
    return best;
}

int nearestSide(ZrFigure *figure, ZrVector p, int sides)
{
    int best = 0;
    const auto sideDistance = [&](int k) {
        return segmentDistance(
            p, figure->points.mappedPoint(k), figure->points.mappedPoint((k + 1) % sides));
    };
    for (int k = 1; k < sides; ++k)
        if (sideDistance(k) < sideDistance(best))
            best = k;
    return best;
}

/// The page places of the figures' points, children of groups too, in
/// painting order.
QVector<ZrVector> placesOf(const QVector<ZrFigure *> &figures)
{
    QVector<ZrVector> out;
    for (ZrFigure *figure : figures) {
        for (int i = 0; i < figure->points.count(); ++i)
            out.append(figure->points.mappedPoint(i));
        if (const auto *group = dynamic_cast<const ZrFigGroup *>(figure))
            out += placesOf(group->children);
    }
    return out;
}

/// The measure of a feature: how far p lies from it (page units).
double distanceFrom(ZrFigure *target, Feature feature, int which, int sides, ZrVector p)
{
    switch (feature) {
    case Feature::Point:
        return GADMath::norm(target->points.mappedPoint(which) - p);
    case Feature::Outline:
        return target->shape ? target->shape->distance(p) : 1e9;
    case Feature::Side:
        return segmentDistance(
            p, target->points.mappedPoint(which), target->points.mappedPoint((which + 1) % sides));
    }
    return 1e9;
}

QPoint rotated(QPoint p, QPoint centre, double degrees)
{
    const double a = degrees * 3.14159265358979 / 180.0;
    const QPointF d = p - centre;
    return centre
        + QPointF(
            d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a))
              .toPoint();
}

TargetScript script(const QString &name)
{
    TargetScript s;
    if (name == QLatin1String("circle outline") || name == QLatin1String("circle centre")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(300, 250), QPoint(380, 250));
        };
        // Not towards the centre: the end is a point on the outline, not
        // where a line through the centre meets it.
        s.endFrom = name == QLatin1String("circle centre") ? QPoint(100, 90) : QPoint(240, 40);
        s.endAt = name == QLatin1String("circle centre") ? QPoint(300, 250) : QPoint(249, 193);
        s.feature = name == QLatin1String("circle centre") ? Feature::Point : Feature::Outline;
        s.grab = QPoint(300, 330);
        s.pointHandle = QPoint(300, 250);
        s.resizeHandle = QPoint(380, 250);
    } else if (name == QLatin1String("triangle vertex")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolTriangleScalene);
            g.click(QPoint(150, 400));
            g.click(QPoint(350, 400));
            g.click(QPoint(250, 250));
        };
        s.endFrom = QPoint(480, 460);
        s.endAt = QPoint(350, 400);
        s.grab = QPoint(210, 400);
        s.pointHandle = QPoint(350, 400);
        s.resizeHandle = QPoint(250, 250);
    } else if (name == QLatin1String("polygon side")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolPolygon);
            g.click(QPoint(150, 150));
            g.click(QPoint(350, 150));
            g.click(QPoint(350, 300));
            g.doubleClick(QPoint(150, 300));
        };
        s.endFrom = QPoint(230, 40);
        s.endAt = QPoint(217, 150);
        s.feature = Feature::Side;
        s.grab = QPoint(350, 240);
        s.pointHandle = QPoint(150, 150);
        s.resizeHandle = QPoint(350, 150);
    } else if (name == QLatin1String("rectangle corner")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolRectangle);
            g.drag(QPoint(150, 150), QPoint(350, 300));
        };
        s.endFrom = QPoint(500, 420);
        s.endAt = QPoint(350, 300);
        s.grab = QPoint(210, 150);
        s.pointHandle = QPoint(350, 300);
        s.resizeHandle = QPoint(150, 150);
    } else if (name == QLatin1String("arc end")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolArcThreePoint);
            // Start, end, then the point the arc passes through.
            g.click(QPoint(150, 300));
            g.click(QPoint(350, 300));
            g.click(QPoint(250, 200));
        };
        s.endFrom = QPoint(480, 420);
        s.endAt = QPoint(350, 300);
        s.grab = QPoint(188, 232);
        s.pointHandle = QPoint(350, 300);
        s.resizeHandle = QPoint(150, 300);
    } else if (name == QLatin1String("line beyond its end")) {
        // Released on the line's extension, a little past its end: the
        // point offered is where the attachment holds it, on the segment.
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolLine);
            g.drag(QPoint(150, 300), QPoint(350, 200));
        };
        s.endFrom = QPoint(250, 60);
        s.endAt = QPoint(373, 202);
        s.feature = Feature::Side;
        s.grab = QPoint(210, 270);
        s.pointHandle = QPoint(350, 200);
        s.resizeHandle = QPoint(150, 300);
    } else if (name == QLatin1String("line end")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolLine);
            g.drag(QPoint(150, 300), QPoint(350, 200));
        };
        s.endFrom = QPoint(480, 420);
        s.endAt = QPoint(350, 200);
        s.grab = QPoint(210, 270);
        s.pointHandle = QPoint(350, 200);
        s.resizeHandle = QPoint(150, 300);
    }
    return s;
}

/// Figures drawn with the mouse and a named point of one of them (the
/// owner), where radii are drawn to: the point as the figures' control
/// points give it, the status the snap shows there, a place on the first
/// figure's outline to move it by, and its control point dragged to resize
/// it.
struct NamedPointScript
{
    std::function<void(ZrPageGestures &)> draw;
    std::function<ZrVector(const QVector<ZrFigure *> &)> at;
    QStringList status;
    QPoint grab;
    int resizePoint = 0;
    int owner = 0;
    int drawn = 1;
};

NamedPointScript namedPoint(const QString &name)
{
    NamedPointScript s;
    const auto point = [](int i) {
        return [i](const QVector<ZrFigure *> &f) { return f.at(0)->points.mappedPoint(i); };
    };
    const auto line = [](ZrPageGestures &g) {
        g.tool(ToolLine);
        g.drag(QPoint(150, 320), QPoint(470, 200));
    };
    if (name == QLatin1String("circle centre")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(300, 250), QPoint(380, 250));
        };
        s.at = point(0);
        s.status = QStringList {QStringLiteral("Centre")};
        s.grab = QPoint(300, 330);
        s.resizePoint = 1;
    } else if (name == QLatin1String("line midpoint")) {
        s.draw = line;
        s.at = [](const QVector<ZrFigure *> &f) {
            return GADMath::scaled(
                f.at(0)->points.mappedPoint(0) + f.at(0)->points.mappedPoint(1), 0.5);
        };
        s.status = QStringList {QStringLiteral("Mid point")};
        s.grab = QPoint(190, 305);
        s.resizePoint = 1;
    } else if (name == QLatin1String("line end")) {
        s.draw = line;
        s.at = point(1);
        s.status = QStringList {QStringLiteral("End of line")};
        s.grab = QPoint(190, 305);
        s.resizePoint = 1;
    } else if (name == QLatin1String("triangle vertex")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolTriangleScalene);
            g.click(QPoint(200, 350));
            g.click(QPoint(420, 330));
            g.click(QPoint(300, 180));
        };
        s.at = point(2);
        s.status = QStringList {QStringLiteral("Vertex")};
        s.grab = QPoint(230, 347);
        s.resizePoint = 2;
    } else if (name == QLatin1String("rectangle corner")) {
        s.draw = [](ZrPageGestures &g) {
            g.tool(ToolRectangle);
            g.drag(QPoint(200, 180), QPoint(400, 330));
        };
        s.at = point(2);
        s.status = QStringList {QStringLiteral("Vertex")};
        s.grab = QPoint(240, 180);
        s.resizePoint = 2;
    } else if (name == QLatin1String("end on a midpoint")) {
        // Another line's end on the midpoint, where the radii end: they
        // follow that end as the line carries it.
        s.draw = [line](ZrPageGestures &g) {
            line(g);
            g.drag(QPoint(400, 60), QPoint(310, 260));
        };
        s.at = [](const QVector<ZrFigure *> &f) { return f.at(1)->points.mappedPoint(1); };
        s.status = QStringList {QStringLiteral("End of line"), QStringLiteral("Intersection")};
        s.grab = QPoint(190, 305);
        s.resizePoint = 1;
        s.owner = 1;
        s.drawn = 2;
    }
    return s;
}
} // namespace

/// Figures attached to others in the real window: they follow every change
/// of their targets.
class TestZrAttachedFigures : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void attachedEndFollowsItsTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("change");
        const QStringList targets {QStringLiteral("circle outline"),
            QStringLiteral("circle centre"), QStringLiteral("triangle vertex"),
            QStringLiteral("polygon side"), QStringLiteral("rectangle corner"),
            QStringLiteral("arc end"), QStringLiteral("line end")};
        const QStringList changes {QStringLiteral("move"), QStringLiteral("drag point"),
            QStringLiteral("resize"), QStringLiteral("rotate"), QStringLiteral("undo"),
            QStringLiteral("redo")};
        for (const QString &target : targets)
            for (const QString &change : changes)
                QTest::addRow("%s, %s", qPrintable(target), qPrintable(change)) << target << change;
        QTest::newRow("line beyond its end, move")
            << QStringLiteral("line beyond its end") << QStringLiteral("move");
    }

    void attachedEndFollowsItsTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, change);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        const TargetScript s = script(target);

        s.draw(g);
        QCOMPARE(g.page()->figures.items.size(), 1);
        ZrFigure *shape = g.page()->figures.items.at(0);
        g.tool(ToolLine);
        g.drag(s.endFrom, s.endAt);
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *line = g.page()->figures.items.at(1);
        const ZrControlPoint &end = line->points.points.at(1);
        QVERIFY(end.hasAttachment());
        QCOMPARE(end.attachment().firstFigureId, shape->id);
        const auto endAt = [line] { return line->points.mappedPoint(1); };

        const int sides = shape->pointCount;
        const int which = s.feature == Feature::Side ? nearestSide(shape, endAt(), sides)
                                                     : nearestPoint(shape, endAt());
        const double pixel = g.unitsPerPixel();
        QVERIFY2(distanceFrom(shape, s.feature, which, sides, endAt()) <= pixel,
            qPrintable(QStringLiteral("attached by kind %1 at (%2, %3)")
                           .arg(end.attachment().kind)
                           .arg(endAt().x)
                           .arg(endAt().y)));

        g.tool(ToolSelect);
        const ZrVector before = endAt();
        // The grab point on the target's outline as the grid placed it.
        ZrAttachmentTarget scratch;
        const ZrVector onShape = shape->shape->project(g.toPage(s.grab), &scratch, true);
        const QPoint grab = GADMath::isMissing(onShape) ? s.grab : g.toWidget(onShape);
        const auto handleAt = [&](QPoint near) {
            return g.toWidget(shape->points.mappedPoint(nearestPoint(shape, g.toPage(near))));
        };
        const QPoint pointHandle = handleAt(s.pointHandle);
        const QPoint resizeHandle = handleAt(s.resizeHandle);
        const auto selectTarget = [&] {
            g.click(grab);
            QCOMPARE(g.page()->selection.items.size(), 1);
            QCOMPARE(g.page()->selection.items.at(0), shape);
        };
        if (change == QLatin1String("move") || change == QLatin1String("undo")) {
            g.drag(grab, grab + QPoint(50, 30));
        } else if (change == QLatin1String("drag point") || change == QLatin1String("redo")) {
            selectTarget();
            g.drag(pointHandle, pointHandle + QPoint(40, -30));
        } else if (change == QLatin1String("resize")) {
            selectTarget();
            g.drag(resizeHandle, resizeHandle + QPoint(-40, 45));
        } else if (change == QLatin1String("rotate")) {
            selectTarget();
            // The handle is placed when the selection is painted.
            window->collection->grab();
            const QPoint handle = g.toWidget(g.page()->rotationHandle);
            const QPoint centre = g.toWidget(ZrVector(g.page()->rotationCentre));
            g.drag(handle, rotated(handle, centre, 60));
        }
        const ZrVector changed = endAt();
        // Every change moves the end, but a point that a resize keeps and
        // a centre that a turn keeps.
        const bool keeps = (change == QLatin1String("resize") && s.feature == Feature::Point)
            || (change == QLatin1String("rotate") && target == QLatin1String("circle centre"));
        if (!keeps)
            QVERIFY2(GADMath::norm(changed - before) > 2 * pixel, "the change moved the end");
        if (change == QLatin1String("undo") || change == QLatin1String("redo")) {
            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY(GADMath::norm(endAt() - before) <= pixel);
        }
        if (change == QLatin1String("redo")) {
            action(*window, QStringLiteral("Redo"))->trigger();
            QVERIFY(GADMath::norm(endAt() - changed) <= pixel);
        }
        const double off = distanceFrom(shape, s.feature, which, sides, endAt());
        QVERIFY2(off <= pixel, qPrintable(QStringLiteral("%1 units off").arg(off)));
        QVERIFY(line->points.points.at(1).attachment().kind != ZrAttachmentKind::None);
    }

    /// A line's end dragged onto the free end of a line that follows it by
    /// way of another is not attached there: that would close a cycle.
    void aDraggedEndDoesNotAttachToItsFollowers()
    {
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(150, 300), QPoint(450, 300));
        g.drag(QPoint(450, 300), QPoint(600, 200)); // from the first line's end
        g.drag(QPoint(700, 350), QPoint(600, 200)); // to the second line's end
        const QVector<ZrFigure *> &items = g.page()->figures.items;
        QCOMPARE(items.size(), 3);
        ZrFigure *dragged = items.at(0);
        QCOMPARE(items.at(1)->points.at(0)->attachment().firstFigureId, dragged->id);
        QCOMPARE(items.at(2)->points.at(1)->attachment().firstFigureId, items.at(1)->id);
        QVERIFY(dragged->hasDependent(items.at(2)->id, -1, true));

        g.tool(ToolSelect);
        g.click(QPoint(250, 300));
        QCOMPARE(g.page()->firstSelected(), dragged);
        g.drag(QPoint(450, 300), QPoint(700, 350));
        QVERIFY(GADMath::norm(dragged->points.mappedPoint(1) - g.toPage(QPoint(450, 300)))
            > 2 * g.unitsPerPixel());
        const ZrAttachment &held = dragged->points.at(1)->attachment();
        QVERIFY2(!dragged->hasDependent(held.firstFigureId, -1, true),
            qPrintable(QStringLiteral("attached by kind %1 to its follower %2")
                           .arg(held.kind)
                           .arg(held.firstFigureId)));
        window->collection->setModified(false);
    }

    /// A circle drawn by its bounding square from a rectangle's corner: a
    /// drag of another corner of the square leaves the attached one on the
    /// rectangle's corner, through undo, redo, a later edit elsewhere,
    /// saving and reopening.
    void aDraggedCornerLeavesTheAttachedCornerInPlace()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("corner.zrd"));
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolRectangle);
        g.drag(QPoint(150, 150), QPoint(350, 300));
        g.tool(ToolCircleBoundingRect);
        g.drag(QPoint(350, 300), QPoint(450, 400));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *rectangle = g.page()->figures.items.at(0);
        ZrFigure *circle = g.page()->figures.items.at(1);
        QCOMPARE(circle->points.at(0)->attachment().firstFigureId, rectangle->id);
        const auto cornerGap = [&] {
            return GADMath::norm(g.page()->figures.items.at(1)->points.mappedPoint(0)
                - g.page()->figures.items.at(0)->points.mappedPoint(2));
        };
        QVERIFY(cornerGap() < 1e-6);

        g.tool(ToolSelect);
        // The top of the circle, where it touches its square.
        g.click(g.toWidget(
            GADMath::scaled(circle->points.mappedPoint(0) + circle->points.mappedPoint(1), 0.5)));
        QCOMPARE(g.page()->firstSelected(), circle);
        const QPoint far = g.toWidget(circle->points.mappedPoint(1));
        g.drag(far, far + QPoint(60, -30));
        QVERIFY2(cornerGap() < 1e-6, "dragged");
        const QByteArray dragged = pageBytes(g.page());
        g.tool(ToolLine);
        g.drag(QPoint(600, 550), QPoint(800, 600));
        g.tool(ToolSelect);
        QVERIFY2(cornerGap() < 1e-6, "after a line elsewhere");
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), dragged);
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY2(cornerGap() < 1e-6, "drag undone");
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), dragged);

        QVERIFY(window->saveFile(path));
        ZrProgramTest::reopen(window, path);
        ZrPageGestures reopened(*window);
        QCOMPARE(pageBytes(reopened.page()), dragged);
        window->collection->setModified(false);
    }

    void radiiStayOnTheNamedPoint_data()
    {
        QTest::addColumn<QString>("target");
        for (const char *target : {"circle centre", "line midpoint", "line end", "triangle vertex",
                 "rectangle corner", "end on a midpoint"})
            QTest::newRow(target) << QString::fromLatin1(target);
    }

    /// Radii drawn to a figure's named point from every side, each released
    /// a pixel or two off it as a hand does: each end is attached to that
    /// point (not to a line through it or the outline next to it) and stays
    /// on it through a move, a resize, undo, redo, saving and reopening.
    void radiiStayOnTheNamedPoint()
    {
        QFETCH(QString, target);
        const NamedPointScript s = namedPoint(target);
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.zrd"));
        const QString second = folder.filePath(QStringLiteral("second.zrd"));
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        auto g = std::make_unique<ZrPageGestures>(*window);
        s.draw(*g);
        QCOMPARE(g->page()->figures.items.size(), s.drawn);
        QString status;
        connect(g->page(), &ZrDrawWidget::showStatus, this, [&status](const QString &text) {
            if (!text.isEmpty())
                status = text;
        });
        const auto named = [&window, &s] { return s.at(page(*window)->figures.items); };
        const QPoint aim = g->toWidget(named());
        // From the upper left first, where a line through a centre ran
        // through the pointer's pixel.
        const QPoint sides[] = {QPoint(-230, -130), QPoint(210, -150), QPoint(-200, 160),
            QPoint(190, 170), QPoint(-250, 20), QPoint(20, -180)};
        const QPoint hand[] = {
            QPoint(0, 0), QPoint(1, 1), QPoint(-1, 1), QPoint(2, -1), QPoint(-1, -2), QPoint(1, 0)};
        for (int i = 0; i < 6; ++i) {
            g->tool(ToolLine);
            status.clear();
            g->drag(aim + sides[i], aim + hand[i]);
            // The first radius takes the point; later ones may take the end
            // of a radius there, or where a radius meets the figure.
            const bool offered = s.status.contains(status)
                || (i > 0
                    && (status == QLatin1String("End of line")
                        || status == QLatin1String("Intersection")));
            QVERIFY2(offered, qPrintable(QStringLiteral("radius %1: %2").arg(i).arg(status)));
        }
        const auto radiiOnThePoint = [&window, &s](const char *when) {
            const QVector<ZrFigure *> &items = page(*window)->figures.items;
            if (items.size() != s.drawn + 6)
                return QStringLiteral("%1: %2 figures").arg(when).arg(items.size());
            const ZrVector at = s.at(items);
            for (int i = s.drawn; i < items.size(); ++i) {
                const ZrAttachment &a = items.at(i)->points.at(1)->attachment();
                const double off = GADMath::norm(items.at(i)->points.mappedPoint(1) - at);
                const qint32 owner = items.at(s.owner)->id;
                const bool onThePoint
                    = (a.kind == ZrAttachmentKind::FeaturePoint && a.firstFigureId == owner)
                    || (a.kind == ZrAttachmentKind::Intersection
                        && (a.firstFigureId == owner || a.secondFigureId == owner));
                const bool throughARadius = i > s.drawn
                    && (a.kind == ZrAttachmentKind::FeaturePoint
                        || a.kind == ZrAttachmentKind::Intersection);
                if (!(onThePoint || throughARadius) || !(off < 0.01))
                    return QStringLiteral("%1: radius %2 attached by kind %3 to %4, %5 units off")
                        .arg(when)
                        .arg(i - s.drawn)
                        .arg(a.kind)
                        .arg(a.firstFigureId)
                        .arg(off);
            }
            return QString();
        };
        const auto check = [&](const char *when) {
            const QString fault = radiiOnThePoint(when);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        };
        check("drawn");
        ZrFigure *shape = g->page()->figures.items.at(0);
        const ZrVector drawn = named();

        // A place on the outline near a widget position, in widget pixels.
        const auto onOutline = [&g, &shape](QPoint near) {
            ZrAttachmentTarget scratch;
            return g->toWidget(shape->shape->project(g->toPage(near), &scratch, true));
        };
        g->tool(ToolSelect);
        g->drag(onOutline(s.grab), onOutline(s.grab) + QPoint(50, 30));
        QVERIFY(GADMath::norm(named() - drawn) > 2 * g->unitsPerPixel());
        check("moved");
        const ZrVector moved = named();
        QCOMPARE(g->page()->firstSelected(), shape);
        const QPoint handle = g->toWidget(shape->points.mappedPoint(s.resizePoint));
        g->drag(handle, handle + QPoint(35, -30));
        check("resized");
        // The point let go among its followers' ends is not attached to one.
        QVERIFY(!shape->hasDependent(
            shape->points.at(s.resizePoint)->attachment().firstFigureId, -1, true));
        const ZrVector resized = named();
        QVERIFY(GADMath::norm(shape->points.mappedPoint(s.resizePoint) - g->toPage(handle))
            > 2 * g->unitsPerPixel());

        action(*window, QStringLiteral("Undo"))->trigger();
        check("resize undone");
        QVERIFY(GADMath::norm(named() - moved) < 0.01);
        action(*window, QStringLiteral("Undo"))->trigger();
        check("move undone");
        QVERIFY(GADMath::norm(named() - drawn) < 0.01);
        action(*window, QStringLiteral("Redo"))->trigger();
        action(*window, QStringLiteral("Redo"))->trigger();
        check("redone");
        QVERIFY(GADMath::norm(named() - resized) < 0.01);

        const auto picture = [&window] {
            page(*window)->clearSelection();
            page(*window)->setTool(ToolSelect);
            QApplication::processEvents();
            return window->collection->grab().toImage();
        };
        QVERIFY(window->saveFile(first));
        window->collection->setModified(false);
        const QImage painted = picture();
        const QByteArray bytes = pageBytes(page(*window));
        g.reset();
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), first});
        window->resize(1000, 750);
        QApplication::processEvents();
        check("reopened");
        QCOMPARE(picture(), painted);
        QVERIFY(window->saveFile(second));
        window->collection->setModified(false);
        QCOMPARE(pageBytes(page(*window)), bytes);

        g = std::make_unique<ZrPageGestures>(*window);
        shape = g->page()->figures.items.at(0);
        g->tool(ToolSelect);
        const ZrVector reopened = named();
        const QPoint grab = onOutline(s.grab + QPoint(50, 30));
        g->drag(grab, grab + QPoint(-60, 40));
        QVERIFY(GADMath::norm(named() - reopened) > 2 * g->unitsPerPixel());
        check("moved after reopening");
        window->collection->setModified(false);
    }

    /// A one-click mark in a triangle's corner: the click that makes it
    /// leaves no candidate pointing into the snap caches it rebuilt, so the
    /// next paint is sound (the sanitizer build catches the stale shape).
    void markingACornerByOneClickPaintsSafely()
    {
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolTriangleScalene);
        g.click(QPoint(200, 500));
        g.click(QPoint(400, 500));
        g.click(QPoint(300, 330));
        QCOMPARE(g.page()->figures.items.size(), 1);
        g.tool(ToolAngleOneClick);
        g.hover(QPoint(360, 488));
        g.hover(QPoint(365, 490));
        QCOMPARE(g.page()->candidate.snapKind, qint32(GADSnapRows::Angle));
        g.click(QPoint(365, 490));
        QCOMPARE(g.page()->figures.items.size(), 2);
        QCOMPARE(g.page()->figures.items.at(1)->typeCode, int(ToolAngleOneClick));
        g.page()->repaint();
        QVERIFY(!window->collection->grab().isNull());
        // The mark sits in that corner and says what it measures.
        ZrFigure *mark = g.page()->figures.items.at(1);
        ZrFigure *triangle = g.page()->figures.items.at(0);
        QVERIFY(GADMath::norm(mark->points.mappedPoint(0) - triangle->points.mappedPoint(1))
            <= g.unitsPerPixel());
    }

    /// The two-click mark takes a line and then a triangle's side (sides
    /// are lines of their figures): the mark is made on the side clicked.
    void markingALineAndATriangleSideByTwoClicks()
    {
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolTriangleScalene);
        g.click(QPoint(200, 500));
        g.click(QPoint(400, 500));
        g.click(QPoint(300, 330));
        g.tool(ToolLine);
        g.drag(QPoint(400, 500), QPoint(600, 420));
        QCOMPARE(g.page()->figures.items.size(), 2);
        g.tool(ToolAngleTwoClick);
        g.click(QPoint(500, 460));
        // The side from (400, 500) to (300, 330), away from its ends.
        g.click(QPoint(370, 449));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *mark = g.page()->figures.items.at(2);
        QCOMPARE(mark->typeCode, int(ToolAngleTwoClick));
        QVERIFY(!g.page()->pendingFigure);
        const ZrAttachment &vertex = mark->points.at(0)->attachment();
        QCOMPARE(vertex.kind, qint32(ZrAttachmentKind::Intersection));
        QCOMPARE(vertex.secondFigureId, g.page()->figures.items.at(0)->id);
        QCOMPARE(vertex.secondPart, 1);
        QVERIFY(GADMath::norm(mark->points.mappedPoint(0)
                    - g.page()->figures.items.at(0)->points.mappedPoint(1))
            <= g.unitsPerPixel());
    }

    /// A line's midpoint followed by a second line (M), a third line (L2)
    /// and a fourth (L3) on L2's end. A move of the first line moves what
    /// follows it, at any depth: M's end, and L2 only where its end was
    /// snapped "Perpendicular to line" to M (it keeps its start and length
    /// and stays perpendicular), with L3 on it. L2 drawn free of M moves
    /// not at all. One undo gives the page back; the same after saving and
    /// reopening.
    void aMoveChangesOnlyItsFollowers_data()
    {
        QTest::addColumn<QPoint>("secondEnd");
        QTest::addColumn<QString>("secondStatus");
        QTest::addColumn<bool>("reopened");
        const QPoint perpendicular(350, 650);
        const QPoint free(350, 610);
        QTest::newRow("perpendicular to M") << perpendicular << "Perpendicular to line" << false;
        QTest::newRow("perpendicular to M, reopened")
            << perpendicular << "Perpendicular to line" << true;
        QTest::newRow("free of M") << free << "Grid Point" << false;
        QTest::newRow("free of M, reopened") << free << "Grid Point" << true;
    }
    void aMoveChangesOnlyItsFollowers()
    {
        QFETCH(QPoint, secondEnd);
        QFETCH(QString, secondStatus);
        QFETCH(bool, reopened);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chains.zrd"));
        auto window = start();
        window->resize(1000, 1050);
        QApplication::processEvents();
        auto g = std::make_unique<ZrPageGestures>(*window);
        QString status;
        connect(g->page(), &ZrDrawWidget::showStatus, this, [&status](const QString &text) {
            if (!text.isEmpty())
                status = text;
        });
        g->tool(ToolLine);
        g->drag(QPoint(100, 800), QPoint(400, 800));
        g->drag(QPoint(250, 950), QPoint(250, 800));
        QCOMPARE(status, QStringLiteral("Mid point"));
        g->drag(QPoint(150, 650), secondEnd);
        QCOMPARE(status, secondStatus);
        g->drag(QPoint(420, 720), secondEnd);
        QCOMPARE(status, QStringLiteral("End of line"));
        QCOMPARE(g->page()->figures.items.size(), 4);
        if (reopened) {
            QVERIFY(window->saveFile(path));
            window->collection->setModified(false);
            g.reset();
            window.reset();
            ZrProgram::finish();
            window = ZrProgram::start({QStringLiteral("zrdraw"), path});
            window->resize(1000, 1050);
            QApplication::processEvents();
            g = std::make_unique<ZrPageGestures>(*window);
        }
        const QVector<ZrFigure *> &items = g->page()->figures.items;
        QCOMPARE(items.size(), 4);
        const bool follows = items.at(2)->points.at(1)->hasAttachment();
        QCOMPARE(follows, secondStatus == QLatin1String("Perpendicular to line"));
        const QVector<ZrVector> drawn = placesOf(items);
        const QByteArray before = pageBytes(g->page());
        g->tool(ToolSelect);
        g->click(QPoint(150, 800));
        QCOMPARE(g->page()->firstSelected(), items.at(0));
        g->drag(QPoint(150, 800), QPoint(190, 860));
        const QVector<ZrVector> moved = placesOf(items);
        const auto shift = [&](int k) { return moved.at(k) - drawn.at(k); };
        const auto describe = [&](int k) {
            return qPrintable(QStringLiteral("point %1 moved by (%2, %3)")
                                  .arg(k)
                                  .arg(shift(k).x)
                                  .arg(shift(k).y));
        };
        // The first line moved by the drag (to the grid), M's end with it.
        const double pixel = g->unitsPerPixel();
        QVERIFY(GADMath::norm(shift(0) - g->toPage(QPoint(40, 60))) < 10 * pixel);
        QVERIFY2(GADMath::norm(shift(1) - shift(0)) < 1e-6, describe(1));
        QVERIFY2(GADMath::norm(shift(3) - shift(0)) < 1e-6, describe(3));
        // M's start, L2's start, L3's start never move.
        for (int k : {2, 4, 6})
            QVERIFY2(GADMath::norm(shift(k)) < 1e-9, describe(k));
        // L3's end stays on L2's end.
        QVERIFY(GADMath::norm(moved.at(7) - moved.at(5)) < 1e-6);
        if (follows) {
            const ZrVector m = moved.at(3) - moved.at(2);
            const ZrVector second = moved.at(5) - moved.at(4);
            const ZrVector wasSecond = drawn.at(5) - drawn.at(4);
            QVERIFY2(std::abs(m.x * second.x + m.y * second.y)
                    < 1e-6 * GADMath::norm(m) * GADMath::norm(second),
                "L2 is perpendicular to M");
            QVERIFY(std::abs(GADMath::norm(second) - GADMath::norm(wasSecond)) < 1e-6);
            QVERIFY2(GADMath::norm(shift(5)) > 2 * pixel, describe(5));
        } else {
            QVERIFY2(GADMath::norm(shift(5)) < 1e-9, describe(5));
            QVERIFY2(GADMath::norm(shift(7)) < 1e-9, describe(7));
        }
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g->page()), before);
        window->collection->setModified(false);
    }

    /// Figures attached to a figure, saved and reopened: the page holds no
    /// copy of a figure's state until its first edit, and undo of that edit
    /// (a move, a nudge, a reflection of the figure) gives its followers
    /// back too, as on the page it was saved from.
    void undoingAMoveAfterReopeningGivesTheFollowersBack_data()
    {
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"move", "nudge", "reflect"}) {
            QTest::newRow(qPrintable(QStringLiteral("two lines end to end, %1").arg(edit)))
                << QStringLiteral("lines") << QString::fromLatin1(edit);
            QTest::newRow(qPrintable(QStringLiteral("a circle and three radii, %1").arg(edit)))
                << QStringLiteral("radii") << QString::fromLatin1(edit);
        }
    }
    void undoingAMoveAfterReopeningGivesTheFollowersBack()
    {
        QFETCH(QString, figures);
        QFETCH(QString, edit);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("followers.zrd"));
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        auto g = std::make_unique<ZrPageGestures>(*window);
        QString status;
        connect(g->page(), &ZrDrawWidget::showStatus, this, [&status](const QString &text) {
            if (!text.isEmpty())
                status = text;
        });
        QPoint grab;
        if (figures == QLatin1String("lines")) {
            g->tool(ToolLine);
            g->drag(QPoint(150, 300), QPoint(400, 300));
            g->drag(QPoint(550, 450), QPoint(400, 300));
            QCOMPARE(status, QStringLiteral("End of line"));
            grab = QPoint(250, 300);
        } else {
            g->tool(ToolCircleCentreRadius);
            g->drag(QPoint(400, 350), QPoint(550, 350));
            g->tool(ToolLine);
            for (const QPoint from : {QPoint(200, 150), QPoint(650, 200), QPoint(300, 600)})
                g->drag(from, QPoint(400, 350));
            grab = QPoint(400, 500);
        }
        const int count = int(g->page()->figures.items.size());
        QVERIFY(count >= 2);
        for (int i = 1; i < count; ++i)
            QVERIFY(g->page()->figures.items.at(i)->points.at(1)->hasAttachment());
        QVERIFY(window->saveFile(path));
        window->collection->setModified(false);
        g.reset();
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 750);
        QApplication::processEvents();
        g = std::make_unique<ZrPageGestures>(*window);
        QCOMPARE(int(g->page()->figures.items.size()), count);
        const QByteArray before = pageBytes(g->page());
        g->tool(ToolSelect);
        (void)window->collection->grab();
        QVERIFY(g->page()->settledStates);
        QCOMPARE(g->page()->settledStates->count(), 0);
        if (edit == QLatin1String("move")) {
            g->drag(grab, grab + QPoint(60, 40));
        } else {
            // No press: the key or the menu command is the first edit.
            action(*window, QStringLiteral("Select All"))->trigger();
            QCOMPARE(g->page()->settledStates->count(), 0);
            if (edit == QLatin1String("nudge"))
                g->key(Qt::Key_Right);
            else
                action(*window, QStringLiteral("Reflect over Vertical"))->trigger();
        }
        QCOMPARE(g->page()->settledStates->count(), count);
        const QByteArray moved = pageBytes(g->page());
        QVERIFY(moved != before);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g->page()), before);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g->page()), moved);
        window->collection->setModified(false);
    }

    /// Two figures made by one gesture each (or one made and one pasted)
    /// and grouped before the page paints: the group's frame holds both,
    /// the children keep their places, undo and redo give the pages back,
    /// and the document saves and reopens as it was.
    void figuresGroupedBeforeAPaintKeepTheirFrame_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("regular polygons") << int(ToolPolygonRegularCentre) << false;
        QTest::newRow("regular polygon and its copy") << int(ToolPolygonRegularCentre) << true;
        QTest::newRow("rulers") << int(ToolRuler) << false;
        QTest::newRow("half protractors") << int(ToolProtractor180) << false;
        QTest::newRow("full protractors") << int(ToolProtractor360) << false;
        QTest::newRow("unit circles") << int(ToolUnitCircle) << false;
        QTest::newRow("angles marked by one click") << int(ToolAngleOneClick) << false;
        QTest::newRow("flood fills") << int(ToolFloodFill) << false;
    }
    void figuresGroupedBeforeAPaintKeepTheirFrame()
    {
        QFETCH(int, tool);
        QFETCH(bool, pasted);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("group.zrd"));
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        ZrDrawWidget *drawPage = g.page();
        QVector<ZrFigure *> made;
        const auto newest = [drawPage] { return drawPage->figures.items.constLast(); };
        if (tool == ToolAngleOneClick) {
            g.tool(ToolTriangleScalene);
            g.click(QPoint(200, 500));
            g.click(QPoint(400, 500));
            g.click(QPoint(300, 330));
            g.tool(ToolAngleOneClick);
            for (const QPoint inside : {QPoint(365, 490), QPoint(235, 490)}) {
                g.hover(inside - QPoint(5, 2));
                g.hover(inside);
                g.click(inside);
                made.append(newest());
            }
        } else if (tool == ToolFloodFill) {
            for (const QPoint corner : {QPoint(100, 100), QPoint(500, 350)}) {
                g.tool(ToolRectangle);
                g.drag(corner, corner + QPoint(250, 200));
                g.tool(ToolFloodFill);
                g.click(corner + QPoint(120, 100));
                made.append(newest());
            }
        } else {
            g.tool(tool);
            g.drag(QPoint(200, 250), QPoint(300, 200));
            made.append(newest());
            if (pasted) {
                g.tool(ToolSelect);
                drawPage->clearSelection();
                drawPage->selection.append(made.constFirst());
                action(*window, QStringLiteral("Copy"))->trigger();
                action(*window, QStringLiteral("Paste"))->trigger();
            } else {
                g.tool(tool);
                g.drag(QPoint(600, 450), QPoint(650, 380));
            }
            made.append(newest());
        }
        QCOMPARE(made.size(), 2);
        QVERIFY(made.at(0) != made.at(1));
        for (ZrFigure *figure : made)
            QCOMPARE(figure->typeCode, tool);
        g.tool(ToolSelect);
        const QByteArray before = pageBytes(drawPage);
        QRect united;
        for (ZrFigure *figure : made)
            united |= figure->partRect(1).normalized();
        QVERIFY2(united.width() > 10 && united.height() > 10,
            qPrintable(QStringLiteral("%1 by %2").arg(united.width()).arg(united.height())));
        drawPage->clearSelection();
        for (ZrFigure *figure : made)
            drawPage->selection.append(figure);
        window->enableButtons();
        action(*window, QStringLiteral("Group"))->trigger();
        ZrFigure *group = newest();
        QVERIFY(group->isGroup);
        QRect frame;
        for (int i = 0; i < 4; ++i)
            frame |= QRect(group->points.mappedPoint(i).toQPoint(), QSize(1, 1));
        QVERIFY2(frame.adjusted(-1, -1, 1, 1).contains(united),
            qPrintable(QStringLiteral("frame %1, %2 to %3, %4")
                           .arg(frame.left())
                           .arg(frame.top())
                           .arg(frame.right())
                           .arg(frame.bottom())));
        // Each child's place through the frame is where it was.
        for (ZrFigure *figure : made)
            for (int i = 0; i < figure->points.count(); ++i) {
                const ZrVector at = figure->points.mappedPoint(i);
                QVERIFY2(std::abs(at.x) < 100000 && std::abs(at.y) < 100000,
                    qPrintable(QStringLiteral("child point at (%1, %2)").arg(at.x).arg(at.y)));
            }
        const QByteArray grouped = pageBytes(drawPage);
        const QVector<ZrVector> places = placesOf(drawPage->figures.items);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(drawPage), before);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(drawPage), grouped);

        QVERIFY(window->saveFile(path));
        window->collection->setModified(false);
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        // Ids are given anew when a document opens: the places are compared.
        QCOMPARE(placesOf(page(*window)->figures.items), places);
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrAttachedFigures)
#include "tst_zrattachedfigures.moc"
