#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADBase.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

using namespace ZrProgramTest;

namespace {
constexpr double pi = 3.14159265358979323846;

// The lesson's figures in painting order.
enum LessonFigure { Circle = 0, Diameter = 1, LineAC = 2, LineBC = 3, Mark = 4 };

/// The angle in a semicircle, as the fixture holds it: where C stands on
/// the circle and whether B-C and the mark still hold at C.
struct Lesson
{
    explicit Lesson(ZrPageGestures &g) : g(g) { }

    ZrFigure *figure(int which) const { return g.page()->figures.items.at(which); }
    ZrVector centre() const { return figure(Circle)->points.mappedPoint(0); }
    double radius() const
    {
        return GADMath::norm(figure(Circle)->points.mappedPoint(1) - centre());
    }
    /// The point of the circle at degrees anticlockwise from B, on screen.
    ZrVector onCircle(double degrees) const
    {
        const double a = degrees * pi / 180.0;
        return centre() + ZrVector(radius() * std::cos(a), -radius() * std::sin(a));
    }
    ZrVector c() const { return figure(LineAC)->points.mappedPoint(1); }
    double degreesOfC() const
    {
        const ZrVector d = c() - centre();
        return std::atan2(-d.y, d.x) * 180.0 / pi;
    }
    /// What is wrong with the drawing, or nothing: B-C's end at C, C on the
    /// circle, the mark at C and between the two lines.
    QString fault() const
    {
        const double unit = g.unitsPerPixel();
        const ZrVector bcEnd = figure(LineBC)->points.mappedPoint(1);
        if (GADMath::norm(bcEnd - c()) > 1e-6 * radius())
            return QStringLiteral("B-C ends at (%1, %2), C is at (%3, %4)")
                .arg(bcEnd.x)
                .arg(bcEnd.y)
                .arg(c().x)
                .arg(c().y);
        if (std::fabs(GADMath::norm(c() - centre()) - radius()) > unit)
            return QStringLiteral("C is off the circle");
        if (figure(LineBC)->points.at(1)->attachment().kind != ZrAttachmentKind::Intersection)
            return QStringLiteral("B-C's end is no longer attached");
        if (g.page()->figures.items.size() != 5 || figure(Mark)->typeCode != 48)
            return QStringLiteral("the mark is gone");
        const ZrVector vertex = figure(Mark)->points.mappedPoint(0);
        if (GADMath::norm(vertex - c()) > 1e-6 * radius())
            return QStringLiteral("the mark is at (%1, %2)").arg(vertex.x).arg(vertex.y);
        const ZrVector toA = figure(LineAC)->points.mappedPoint(0) - c();
        const ZrVector toB = figure(LineBC)->points.mappedPoint(0) - c();
        const double cosine = GADMath::dot(toA, toB) / (GADMath::norm(toA) * GADMath::norm(toB));
        if (std::fabs(cosine) > 1e-9)
            return QStringLiteral("the angle at C has cosine %1").arg(cosine);
        return QString();
    }

    /// Selects A-C by its body and drags C along the circle through the
    /// given angles, one move each, releasing at the last.
    void dragC(const QList<double> &through)
    {
        // Near A the line runs close to the circle: clicks at one place,
        // each after Escape, pick the figures there in turn.
        const ZrVector a = figure(LineAC)->points.mappedPoint(0);
        const QPoint body = g.toWidget(GADMath::scaled(a + c(), 0.5));
        for (int click = 0; click < 4; ++click) {
            g.click(body);
            if (g.page()->selection.items.contains(figure(LineAC)))
                break;
            g.key(Qt::Key_Escape);
        }
        QCOMPARE(g.page()->selection.items.size(), 1);
        QCOMPARE(g.page()->selection.items.at(0), figure(LineAC));
        const QPoint from = g.toWidget(c());
        g.hover(from + QPoint(1, 1));
        g.hover(from);
        g.press(from);
        for (double degrees : through)
            g.dragTo(g.toWidget(onCircle(degrees)));
        g.release(g.toWidget(onCircle(through.last())));
    }

    ZrPageGestures &g;
};

/// The angles a drag from `from` to `to` passes, one move each.
QList<double> path(double from, double to, int moves)
{
    QList<double> out;
    for (int i = 1; i <= moves; ++i)
        out << from + (to - from) * i / moves;
    return out;
}

/// Where two circles meet (none, or two points).
std::vector<ZrVector> circlesMeet(ZrVector c1, double r1, ZrVector c2, double r2)
{
    const ZrVector d = c2 - c1;
    const double between = GADMath::norm(d);
    if (between == 0 || between > r1 + r2 || between < std::fabs(r1 - r2))
        return {};
    const double along = (between * between + r1 * r1 - r2 * r2) / (2 * between);
    const double half = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const ZrVector u(d.x / between, d.y / between);
    const ZrVector foot = c1 + ZrVector(u.x * along, u.y * along);
    return {foot + ZrVector(-u.y * half, u.x * half), foot - ZrVector(-u.y * half, u.x * half)};
}

/// The crossing reached from `held` as the second circle's centre goes
/// from `from` to `to` in small steps.
ZrVector followedCrossing(
    ZrVector c1, double r1, ZrVector from, ZrVector to, double r2, ZrVector held)
{
    ZrVector at = held;
    const int steps = 4000;
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        const std::vector<ZrVector> now = circlesMeet(
            c1, r1, ZrVector(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), r2);
        if (now.empty())
            return GADMath::missingPoint();
        at = GADMath::norm(now[0] - at) <= GADMath::norm(now[1] - at) ? now[0] : now[1];
    }
    return at;
}
/// Where a circle meets an ellipse: the changes of side of the ellipse
/// along the circle, each bisected.
std::vector<ZrVector> circleMeetsEllipse(ZrVector centre, double radius, const GADEllipse &e)
{
    const ZrVector a = GADMath::withLength(e.axisDirection, e.semiAxisA);
    const ZrVector b = GADMath::withLength(ZrVector(a.y, -a.x), e.semiAxisB);
    const auto side = [&](double t) {
        const ZrVector d = centre + ZrVector(radius * std::cos(t), radius * std::sin(t)) - e.centre;
        const double u = GADMath::dot(d, a) / GADMath::dot(a, a);
        const double v = GADMath::dot(d, b) / GADMath::dot(b, b);
        return u * u + v * v - 1;
    };
    std::vector<ZrVector> out;
    const int samples = 1440;
    const double step = 2 * pi / samples;
    for (int i = 0; i < samples; ++i) {
        double low = i * step;
        double high = low + step;
        const bool inside = side(low) < 0;
        if (inside == (side(high) < 0))
            continue;
        for (int k = 0; k < 50; ++k) {
            const double middle = (low + high) / 2;
            ((side(middle) < 0) == inside ? low : high) = middle;
        }
        out.push_back(centre + ZrVector(radius * std::cos(low), radius * std::sin(low)));
    }
    return out;
}

/// The crossing reached from `held` as the circle's centre goes from
/// `from` to `to` in small steps; missing where the crossings are not two
/// on the way.
ZrVector followedOnEllipse(
    const GADEllipse &e, ZrVector from, ZrVector to, double radius, ZrVector held)
{
    ZrVector at = held;
    const int steps = 1000;
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        const std::vector<ZrVector> now = circleMeetsEllipse(
            ZrVector(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), radius, e);
        if (now.size() != 2)
            return GADMath::missingPoint();
        at = GADMath::norm(now[0] - at) <= GADMath::norm(now[1] - at) ? now[0] : now[1];
    }
    return at;
}

/// The figure whose point 1 is held at a crossing, on the page or in a
/// group on it.
ZrFigure *heldAtACrossing(ZrDrawWidget *page)
{
    std::vector<ZrFigure *> figures(page->figures.items.begin(), page->figures.items.end());
    for (size_t i = 0; i < figures.size(); ++i) {
        if (auto *group = dynamic_cast<ZrFigGroup *>(figures[i]))
            figures.insert(figures.end(), group->children.begin(), group->children.end());
        else if (figures[i]->points.count() > 1
            && figures[i]->points.at(1)->attachment().kind == ZrAttachmentKind::Intersection)
            return figures[i];
    }
    return nullptr;
}

template<typename Shape> ZrFigure *figureShaped(ZrDrawWidget *page)
{
    for (ZrFigure *figure : std::as_const(page->figures.items)) {
        if (dynamic_cast<const Shape *>(figure->shape))
            return figure;
    }
    return nullptr;
}
} // namespace

/// Ends attached at a crossing keep that crossing in the real window,
/// however far one drag goes.
class TestZrCrossingEnds : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void theAngleInASemicircleFollowsC_data()
    {
        QTest::addColumn<QList<double>>("drags");
        QTest::addColumn<QList<int>>("moves");
        // Each drag goes from where C stands to the angle given, in so many
        // moves of the pointer.
        QTest::newRow("120, one move") << QList<double> {120} << QList<int> {1};
        QTest::newRow("150, one move") << QList<double> {150} << QList<int> {1};
        QTest::newRow("120, many moves") << QList<double> {120} << QList<int> {30};
        QTest::newRow("150, many moves") << QList<double> {150} << QList<int> {45};
        QTest::newRow("120 and back, one move each")
            << QList<double> {120, 60} << QList<int> {1, 1};
        QTest::newRow("120 in one move, back in many")
            << QList<double> {120, 60} << QList<int> {1, 20};
        QTest::newRow("below the diameter, one move") << QList<double> {-60} << QList<int> {1};
        QTest::newRow("past A to 240, one move") << QList<double> {240} << QList<int> {1};
        QTest::newRow("past A to 240, many moves") << QList<double> {240} << QList<int> {60};
        QTest::newRow("past A to -60 the long way, many moves")
            << QList<double> {300} << QList<int> {80};
        QTest::newRow("past A to 240 in two drags")
            << QList<double> {120, 240} << QList<int> {1, 1};
        QTest::newRow("past A to 240 in two drags, the second stopping on A")
            << QList<double> {120, 240} << QList<int> {1, 40};
        QTest::newRow("past A and back, one move each")
            << QList<double> {240, 60} << QList<int> {1, 1};
    }

    void theAngleInASemicircleFollowsC()
    {
        QFETCH(QList<double>, drags);
        QFETCH(QList<int>, moves);
        QTemporaryDir folder;
        const QString path = QFINDTESTDATA(QStringLiteral("data/lessons/semicircle-before.zrd"));
        QVERIFY(!path.isEmpty());
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        Lesson lesson(g);
        QCOMPARE(g.page()->figures.items.size(), 5);
        QCOMPARE(lesson.fault(), QString());
        const QByteArray before = pageBytes(g.page());
        const double start = lesson.degreesOfC();
        QVERIFY(std::fabs(start - 60) < 1);

        g.tool(ToolSelect);
        double at = start;
        for (int i = 0; i < drags.size(); ++i) {
            const double to = drags.at(i);
            lesson.dragC(::path(at, to, moves.at(i)));
            QVERIFY2(std::fabs(std::remainder(lesson.degreesOfC() - to, 360.0)) < 1,
                qPrintable(QStringLiteral("C at %1 degrees").arg(lesson.degreesOfC())));
            QCOMPARE(lesson.fault(), QString());
            at = to;
        }
        window->collection->grab();
        QCOMPARE(lesson.fault(), QString());
        const QByteArray dragged = pageBytes(g.page());

        // Undo gives the page back; redo the drag; both survive a reopen.
        for (int i = 0; i < drags.size(); ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), before);
        for (int i = 0; i < drags.size(); ++i)
            action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), dragged);
        const QString saved = folder.filePath(QStringLiteral("semicircle.zrd"));
        QVERIFY(window->saveFile(saved));
        reopen(window, saved);
        ZrPageGestures reopened(*window);
        Lesson again(reopened);
        QCOMPARE(pageBytes(reopened.page()), dragged);
        QCOMPARE(again.fault(), QString());
        // Back to where it began in one move, after the reopen too (where
        // A-C is long enough to be picked apart from the circle).
        if (std::fabs(again.degreesOfC()) < 125) {
            reopened.tool(ToolSelect);
            again.dragC({start});
            QCOMPARE(again.fault(), QString());
        }
    }

    /// A line's end snapped where two circles meet, and one circle moved
    /// far by its outline: the end follows the crossing it was on, which
    /// here ends farther from where it was than the other crossing.
    void anEndWhereTwoCirclesMeetFollowsAFarMove_data()
    {
        QTest::addColumn<int>("moves");
        QTest::newRow("one move") << 1;
        QTest::newRow("many moves") << 40;
    }

    void anEndWhereTwoCirclesMeetFollowsAFarMove()
    {
        QFETCH(int, moves);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(300, 300), QPoint(400, 300));
        g.drag(QPoint(450, 300), QPoint(530, 360));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *first = g.page()->figures.items.at(0);
        ZrFigure *second = g.page()->figures.items.at(1);
        const auto centre = [](ZrFigure *f) { return f->points.mappedPoint(0); };
        const auto radius = [](ZrFigure *f) {
            return GADMath::norm(f->points.mappedPoint(1) - f->points.mappedPoint(0));
        };
        // The line comes to the upper crossing from above, away from both
        // centres.
        const std::vector<ZrVector> atStart
            = circlesMeet(centre(first), radius(first), centre(second), radius(second));
        QCOMPARE(int(atStart.size()), 2);
        const ZrVector upper = atStart[0].y < atStart[1].y ? atStart[0] : atStart[1];
        const ZrVector outward = GADMath::withLength(
            upper - GADMath::scaled(centre(first) + centre(second), 0.5), 150 * g.unitsPerPixel());
        g.tool(ToolLine);
        g.drag(g.toWidget(upper + outward), g.toWidget(upper));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *line = g.page()->figures.items.at(2);
        QCOMPARE(line->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        // The circle moved is free.
        QCOMPARE(second->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        QCOMPARE(second->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::None));
        const ZrVector held = line->points.mappedPoint(1);
        const ZrVector from = centre(second);

        g.tool(ToolSelect);
        ZrAttachmentTarget scratch;
        const QPoint grab
            = g.toWidget(second->shape->project(g.toPage(QPoint(450, 400)), &scratch, true));
        const QPoint to = grab + QPoint(-150, -150);
        g.hover(grab + QPoint(1, 1));
        g.hover(grab);
        g.press(grab);
        for (int i = 1; i <= moves; ++i)
            g.dragTo(grab + (to - grab) * i / moves);
        g.release(to);
        QVERIFY(GADMath::norm(centre(second) - from) > 100 * g.unitsPerPixel());

        const ZrVector expected = followedCrossing(
            centre(first), radius(first), from, centre(second), radius(second), held);
        QVERIFY(!GADMath::isMissing(expected));
        const std::vector<ZrVector> now
            = circlesMeet(centre(first), radius(first), centre(second), radius(second));
        const ZrVector other
            = GADMath::norm(now[0] - expected) > GADMath::norm(now[1] - expected) ? now[0] : now[1];
        QVERIFY2(GADMath::norm(other - held) < GADMath::norm(expected - held),
            "the crossing followed is the farther one");
        const ZrVector end = line->points.mappedPoint(1);
        QVERIFY2(GADMath::norm(end - expected) < 1e-6 * radius(first),
            qPrintable(QStringLiteral("(%1, %2), followed to (%3, %4)")
                           .arg(end.x)
                           .arg(end.y)
                           .arg(expected.x)
                           .arg(expected.y)));
        QCOMPARE(line->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        // Undo gives the end back where it was.
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - held) < 1e-6 * radius(first));
    }

    /// A line's end snapped where a circle meets an ellipse near its end,
    /// and the circle moved far along the ellipse to its top: the end
    /// follows its crossing, which ends farther from where it was than the
    /// other. The same for an end in a group, after the document is
    /// reopened.
    void anEndWhereACircleMeetsAnEllipseFollowsAFarMove_data()
    {
        QTest::addColumn<bool>("ellipseFirst");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<int>("moves");
        QTest::newRow("ellipse drawn first, one move") << true << false << false << 1;
        QTest::newRow("ellipse drawn first, many moves") << true << false << false << 40;
        QTest::newRow("circle drawn first, one move") << false << false << false << 1;
        QTest::newRow("reopened, one move") << true << false << true << 1;
        QTest::newRow("the line in a group, reopened, one move") << true << true << true << 1;
    }

    void anEndWhereACircleMeetsAnEllipseFollowsAFarMove()
    {
        QFETCH(bool, ellipseFirst);
        QFETCH(bool, grouped);
        QFETCH(bool, reopened);
        QFETCH(int, moves);
        QTemporaryDir folder;
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        for (int i = 0; i < 2; ++i) {
            if ((i == 0) == ellipseFirst) {
                g.tool(ToolEllipseBoundingRect);
                g.drag(QPoint(200, 200), QPoint(600, 400));
            } else {
                g.tool(ToolCircleCentreRadius);
                g.drag(QPoint(640, 280), QPoint(710, 280));
            }
        }
        QCOMPARE(g.page()->figures.items.size(), 2);
        // Of the page shown now (a reopen makes a new window).
        const auto ellipseShape = [&] {
            return *static_cast<const GADEllipse *>(figureShaped<GADEllipse>(page(*window))->shape);
        };
        const auto circleShape = [&] {
            return *static_cast<const GADCircle *>(figureShaped<GADCircle>(page(*window))->shape);
        };
        QVERIFY(figureShaped<GADEllipse>(g.page()) && figureShaped<GADCircle>(g.page()));
        const std::vector<ZrVector> atStart
            = circleMeetsEllipse(circleShape().centre, circleShape().radius, ellipseShape());
        QCOMPARE(int(atStart.size()), 2);
        const ZrVector upper = atStart[0].y < atStart[1].y ? atStart[0] : atStart[1];
        const ZrVector outward
            = GADMath::withLength(upper - ellipseShape().centre, 150 * g.unitsPerPixel());
        g.tool(ToolLine);
        g.drag(g.toWidget(upper + outward), g.toWidget(upper));
        QCOMPARE(g.page()->figures.items.size(), 3);
        QVERIFY(heldAtACrossing(g.page()));
        const ZrVector held = heldAtACrossing(g.page())->points.mappedPoint(1);
        QVERIFY(GADMath::norm(held - upper) < g.unitsPerPixel());
        if (grouped) {
            // With a short line apart from the rest: the end is a group's
            // child.
            g.drag(QPoint(100, 600), QPoint(160, 640));
            QCOMPARE(g.page()->figures.items.size(), 4);
            g.tool(ToolSelect);
            g.page()->clearSelection();
            g.page()->selection.append(g.page()->figures.items.at(2));
            g.page()->selection.append(g.page()->figures.items.at(3));
            window->enableButtons();
            action(*window, QStringLiteral("Group"))->trigger();
            QCOMPARE(g.page()->figures.items.size(), 3);
        }
        if (reopened) {
            const QString saved = folder.filePath(QStringLiteral("drawn.zrd"));
            QVERIFY(window->saveFile(saved));
            reopen(window, saved);
        }
        ZrPageGestures moving(*window);
        ZrFigure *circle = figureShaped<GADCircle>(moving.page());
        QVERIFY(heldAtACrossing(moving.page()));
        QCOMPARE(circle->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::None));
        const QByteArray before = pageBytes(moving.page());
        const ZrVector from = circleShape().centre;
        const double radius = circleShape().radius;

        // By the circle's outline away from the ellipse and the handles, to
        // the ellipse's top in one move or in many.
        moving.tool(ToolSelect);
        const ZrVector rim(radius / 2, radius * std::sqrt(3.0) / 2);
        const QPoint grab = moving.toWidget(from + rim);
        const QPoint to = grab + QPoint(-200, -100);
        moving.hover(grab + QPoint(1, 1));
        moving.hover(grab);
        moving.press(grab);
        for (int i = 1; i <= moves; ++i)
            moving.dragTo(grab + (to - grab) * i / moves);
        moving.release(to);
        QVERIFY(GADMath::norm(circleShape().centre - from) > 100 * moving.unitsPerPixel());

        const ZrVector expected
            = followedOnEllipse(ellipseShape(), from, circleShape().centre, radius, held);
        QVERIFY(!GADMath::isMissing(expected));
        const std::vector<ZrVector> now
            = circleMeetsEllipse(circleShape().centre, radius, ellipseShape());
        QCOMPARE(int(now.size()), 2);
        const ZrVector other
            = GADMath::norm(now[0] - expected) > GADMath::norm(now[1] - expected) ? now[0] : now[1];
        QVERIFY2(GADMath::norm(other - held) < GADMath::norm(expected - held),
            "the crossing followed is the farther one");
        ZrFigure *line = heldAtACrossing(moving.page());
        QVERIFY(line);
        const ZrVector end = line->points.mappedPoint(1);
        QVERIFY2(GADMath::norm(end - expected) < 0.01 * moving.unitsPerPixel(),
            qPrintable(QStringLiteral("(%1, %2), followed to (%3, %4)")
                           .arg(end.x)
                           .arg(end.y)
                           .arg(expected.x)
                           .arg(expected.y)));
        const QByteArray dragged = pageBytes(moving.page());

        // Undo and redo give the page's bytes back; so does a reopen, after
        // which the end follows its crossing back in one move.
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(moving.page()), before);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(moving.page()), dragged);
        const QString saved = folder.filePath(QStringLiteral("dragged.zrd"));
        QVERIFY(window->saveFile(saved));
        reopen(window, saved);
        ZrPageGestures again(*window);
        QCOMPARE(pageBytes(again.page()), dragged);
        again.tool(ToolSelect);
        const QPoint back = again.toWidget(circleShape().centre + rim);
        again.hover(back + QPoint(1, 1));
        again.hover(back);
        again.press(back);
        again.dragTo(grab);
        again.release(grab);
        const ZrVector returned = heldAtACrossing(again.page())->points.mappedPoint(1);
        QVERIFY2(GADMath::norm(returned - held) < 0.01 * again.unitsPerPixel(),
            qPrintable(QStringLiteral("(%1, %2), held at (%3, %4)")
                           .arg(returned.x)
                           .arg(returned.y)
                           .arg(held.x)
                           .arg(held.y)));
    }
    /// The angle in a semicircle drawn by hand on an ellipse: C dragged
    /// along the ellipse past A, in one move or in many that stop on A, then
    /// back: B-C still ends at C, attached. Undo and redo give the page's
    /// bytes back, and so does a reopen.
    void anEndOnAnEllipseFollowsCPastA_data()
    {
        QTest::addColumn<int>("moves");
        QTest::newRow("one move") << 1;
        QTest::newRow("many moves, one on A") << 40;
        QTest::newRow("many moves") << 37;
    }

    void anEndOnAnEllipseFollowsCPastA()
    {
        QFETCH(int, moves);
        QTemporaryDir folder;
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolEllipseBoundingRect);
        g.drag(QPoint(200, 200), QPoint(600, 400));
        QCOMPARE(g.page()->figures.items.size(), 1);
        ZrFigure *oval = g.page()->figures.items.at(0);
        const auto ellipse = [&] { return *static_cast<const GADEllipse *>(oval->shape); };
        // The point of the ellipse at degrees from the end of the axis
        // through B, anticlockwise on screen.
        const auto onEllipse = [&](double degrees) {
            const GADEllipse e = ellipse();
            const ZrVector a = GADMath::withLength(e.axisDirection, e.semiAxisA);
            const ZrVector b = GADMath::withLength(ZrVector(a.y, -a.x), e.semiAxisB);
            const double t = degrees * pi / 180.0;
            return e.centre + GADMath::scaled(a, std::cos(t)) + GADMath::scaled(b, std::sin(t));
        };
        const double bDegrees = onEllipse(0).x > onEllipse(180).x ? 0 : 180;
        const auto fromB = [&](double degrees) { return onEllipse(bDegrees + degrees); };
        const ZrVector a = fromB(180);
        g.tool(ToolLine);
        g.drag(g.toWidget(a), g.toWidget(fromB(60)));
        g.drag(g.toWidget(fromB(0)), g.toWidget(fromB(60)));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *lineAC = g.page()->figures.items.at(1);
        ZrFigure *lineBC = g.page()->figures.items.at(2);
        const auto c = [&] { return lineAC->points.mappedPoint(1); };
        const double unit = g.unitsPerPixel();
        const auto fault = [&]() -> QString {
            const ZrVector end = lineBC->points.mappedPoint(1);
            if (GADMath::norm(end - c()) > 0.01 * unit)
                return QStringLiteral("B-C ends at (%1, %2), C is at (%3, %4)")
                    .arg(end.x)
                    .arg(end.y)
                    .arg(c().x)
                    .arg(c().y);
            if (lineBC->points.at(1)->attachment().kind != ZrAttachmentKind::Intersection)
                return QStringLiteral("B-C's end is no longer attached");
            return QString();
        };
        // A at the axis's end, C on the ellipse.
        QCOMPARE(lineAC->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::FeaturePoint));
        QCOMPARE(lineAC->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::OnFigure));
        QCOMPARE(fault(), QString());
        const QByteArray before = pageBytes(g.page());

        // Past A to 240 degrees, then back to 60 in one move.
        g.tool(ToolSelect);
        const auto dragC = [&](ZrPageGestures &on, const QList<double> &through) {
            on.click(on.toWidget(GADMath::scaled(a + c(), 0.5)));
            QCOMPARE(on.page()->selection.items.size(), 1);
            QCOMPARE(on.page()->selection.items.at(0), lineAC);
            const QPoint from = on.toWidget(c());
            on.hover(from + QPoint(1, 1));
            on.hover(from);
            on.press(from);
            for (double degrees : through)
                on.dragTo(on.toWidget(fromB(degrees)));
            on.release(on.toWidget(fromB(through.last())));
        };
        dragC(g, ::path(60, 240, moves));
        QVERIFY(GADMath::norm(c() - fromB(240)) < 2 * g.unitsPerPixel());
        QCOMPARE(fault(), QString());
        const QByteArray dragged = pageBytes(g.page());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), before);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), dragged);
        const QString saved = folder.filePath(QStringLiteral("ellipse.zrd"));
        QVERIFY(window->saveFile(saved));
        reopen(window, saved);
        ZrPageGestures again(*window);
        QCOMPARE(pageBytes(again.page()), dragged);
        oval = again.page()->figures.items.at(0);
        lineAC = again.page()->figures.items.at(1);
        lineBC = again.page()->figures.items.at(2);
        again.tool(ToolSelect);
        dragC(again, ::path(240, 60, moves));
        QVERIFY(GADMath::norm(c() - fromB(60)) < 2 * again.unitsPerPixel());
        QCOMPARE(fault(), QString());
    }

    /// A line ending where two circles meet; the second circle grown by its
    /// handle until it holds the first, then shrunk back (in one drag or
    /// two): the end waits, attached, while they do not meet, and is back
    /// on its crossing after. Nothing is said.
    void anEndComesBackWhenItsCirclesMeetAgain_data()
    {
        QTest::addColumn<bool>("oneDrag");
        QTest::addColumn<int>("moves");
        QTest::newRow("two drags, one move each") << false << 1;
        QTest::newRow("two drags, many moves") << false << 30;
        QTest::newRow("one drag there and back") << true << 30;
    }

    void anEndComesBackWhenItsCirclesMeetAgain()
    {
        QFETCH(bool, oneDrag);
        QFETCH(int, moves);
        QTemporaryDir folder;
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(300, 300), QPoint(400, 300));
        g.drag(QPoint(450, 300), QPoint(450, 380));
        QCOMPARE(g.page()->figures.items.size(), 2);
        ZrFigure *first = g.page()->figures.items.at(0);
        ZrFigure *second = g.page()->figures.items.at(1);
        const auto centre = [](ZrFigure *f) { return f->points.mappedPoint(0); };
        const auto radius = [](ZrFigure *f) {
            return GADMath::norm(f->points.mappedPoint(1) - f->points.mappedPoint(0));
        };
        const std::vector<ZrVector> atStart
            = circlesMeet(centre(first), radius(first), centre(second), radius(second));
        QCOMPARE(int(atStart.size()), 2);
        const ZrVector upper = atStart[0].y < atStart[1].y ? atStart[0] : atStart[1];
        g.tool(ToolLine);
        g.drag(g.toWidget(upper + ZrVector(0, -150 * g.unitsPerPixel())), g.toWidget(upper));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *line = g.page()->figures.items.at(2);
        QCOMPARE(line->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        const ZrVector held = line->points.mappedPoint(1);
        QVERIFY(GADMath::norm(held - upper) < g.unitsPerPixel());
        const QByteArray before = pageBytes(g.page());
        const double drawnRadius = radius(second);

        // The handle on the second circle's outline, from 80 pixels out to
        // 300 (the first lies within 250) and back.
        g.tool(ToolSelect);
        g.click(g.toWidget(second->points.mappedPoint(0)) + QPoint(57, 57));
        QCOMPARE(g.page()->selection.items.size(), 1);
        QCOMPARE(g.page()->selection.items.at(0), second);
        const QPoint handle = g.toWidget(second->points.mappedPoint(1));
        const QPoint far = handle + QPoint(0, 220);
        const auto waits = [&] {
            QVERIFY(
                circlesMeet(centre(first), radius(first), centre(second), radius(second)).empty());
            QCOMPARE(line->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        };
        g.hover(handle + QPoint(1, 1));
        g.hover(handle);
        g.press(handle);
        for (int i = 1; i <= moves; ++i)
            g.dragTo(handle + (far - handle) * i / moves);
        if (!oneDrag) {
            g.release(far);
            waits();
            g.hover(far + QPoint(1, 1));
            g.hover(far);
            g.press(far);
        } else {
            waits();
        }
        for (int i = 1; i <= moves; ++i)
            g.dragTo(far + (handle - far) * i / moves);
        g.release(handle);
        QVERIFY(std::fabs(radius(second) - drawnRadius) < g.unitsPerPixel());
        QCOMPARE(line->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        QVERIFY2(GADMath::norm(line->points.mappedPoint(1) - held) < 0.01 * g.unitsPerPixel(),
            qPrintable(QStringLiteral("(%1, %2), held at (%3, %4)")
                           .arg(line->points.mappedPoint(1).x)
                           .arg(line->points.mappedPoint(1).y)
                           .arg(held.x)
                           .arg(held.y)));
        QVERIFY(ZrShellTest::noModalDialog());

        // Undo and redo the steps (a drag that ends where it began records
        // none and leaves the page as it was); save and reopen keep the
        // bytes.
        const QByteArray grown = pageBytes(g.page());
        const int steps = oneDrag ? 0 : 2;
        if (oneDrag)
            QCOMPARE(grown, before);
        for (int i = 0; i < steps; ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), before);
        for (int i = 0; i < steps; ++i)
            action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), grown);
        const QString saved = folder.filePath(QStringLiteral("circles.zrd"));
        QVERIFY(window->saveFile(saved));
        reopen(window, saved);
        QCOMPARE(pageBytes(page(*window)), grown);
    }
};

ZR_TEST_MAIN(TestZrCrossingEnds)
#include "tst_zrcrossingends.moc"
