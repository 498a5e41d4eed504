#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrAngle.h"
#include "ZrDrawTool.h"
#include "ZrEditDataAngle.h"
#include "ZrFigAngleMark.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace ZrProgramTest;

namespace {
constexpr double pi = 3.14159265358979323846;
// The mark's measure with its arc (the mark style of the dialog's list).
constexpr qint32 measureAndArc = 6;

/// The tangent lesson as a teacher draws it: a circle, a radius from the
/// centre to P on the circle, a line from P tangent to the circle,
/// and a mark measuring the angle between them.
struct TangentLesson
{
    explicit TangentLesson(ZrPageGestures &g) : g(g) { }

    ZrFigure *figure(int i) const { return g.page()->figures.items.at(i); }
    ZrFigure *circle() const { return figure(0); }
    ZrFigure *radius() const { return figure(1); }
    ZrFigure *tangent() const { return figure(2); }
    ZrFigAngleMark *mark() const { return dynamic_cast<ZrFigAngleMark *>(figure(3)); }

    ZrVector centre() const { return circle()->points.mappedPoint(0); }
    double size() const { return GADMath::norm(circle()->points.mappedPoint(1) - centre()); }
    /// The widget point of the circle at degrees anticlockwise from the
    /// right.
    QPoint onCircle(double degrees) const
    {
        const double a = degrees * pi / 180.0;
        return g.toWidget(centre() + ZrVector(size() * std::cos(a), -size() * std::sin(a)));
    }
    ZrVector p() const { return radius()->points.mappedPoint(1); }

    void draw()
    {
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(400, 350), QPoint(520, 350));
        g.tool(ToolLine);
        g.drag(QPoint(400, 350), onCircle(60));
        // From P along the tangent: the end snaps tangent to the circle.
        const QPoint from = onCircle(60);
        const double a = 60 * pi / 180.0;
        const QPoint along(
            int(std::lround(150 * std::sin(a))), int(std::lround(150 * std::cos(a))));
        g.drag(from, from + along);
        // The mark by one click inside the angle at P, towards the centre.
        g.tool(ToolAngleOneClick);
        const QPoint inside = from + QPoint(8, 22);
        g.hover(inside);
        g.click(inside + QPoint(1, 0));
        g.tool(ToolSelect);
    }

    /// What the drawing shows wrongly, or nothing: the tangent's start where
    /// the radius meets the circle (at P), the tangent at right angles to
    /// the radius there, and the mark reading 90 degrees.
    QString fault() const
    {
        if (g.page()->figures.items.size() != 4 || !mark())
            return QStringLiteral("the figures are not the lesson's");
        const ZrVector start = tangent()->points.mappedPoint(0);
        const ZrVector toStart = start - centre();
        const ZrVector toP = p() - centre();
        if (std::fabs(GADMath::norm(toStart) - size()) > 1e-6 * size()
            || std::fabs(toStart.x * toP.y - toStart.y * toP.x)
                > 1e-9 * GADMath::norm(toStart) * GADMath::norm(toP)
            || GADMath::dot(toStart, toP) < 0)
            return QStringLiteral("the tangent starts at (%1, %2), P is at (%3, %4)")
                .arg(start.x)
                .arg(start.y)
                .arg(p().x)
                .arg(p().y);
        const ZrVector along = tangent()->points.mappedPoint(1) - start;
        const double cosine
            = GADMath::dot(along, toStart) / (GADMath::norm(along) * GADMath::norm(toStart));
        if (std::fabs(cosine) > 1e-9)
            return QStringLiteral("the angle at P has cosine %1").arg(cosine);
        // P snapped inside the circle (to a grid point): the radius stops
        // short of the tangent, and the mark is not drawn.
        const bool meets = GADMath::norm(toP) >= size() * (1 - 1e-9);
        if (mark()->placed != meets)
            return QStringLiteral("the mark is %1drawn, P %2 from the circle")
                .arg(meets ? QStringLiteral("not ") : QString())
                .arg(GADMath::norm(toP) - size());
        const ZrEditDataAngle *record = mark()->angleData();
        const QString shown
            = angleToText(mark()->angleSize, record->angleUnit, record->decimalPlaces);
        if (meets && shown != angleToText(pi / 2, record->angleUnit, record->decimalPlaces))
            return QStringLiteral("the mark reads %1").arg(shown);
        return QString();
    }

    ZrPageGestures &g;
};

/// A line AB and a line from B at right angles to it (its end held
/// "Perpendicular"), B dragged by AB's end.
struct PerpendicularAtB
{
    explicit PerpendicularAtB(ZrPageGestures &g) : g(g) { }

    ZrFigure *base() const { return g.page()->figures.items.at(0); }
    ZrFigure *upright() const { return g.page()->figures.items.at(1); }
    ZrVector a() const { return base()->points.mappedPoint(0); }
    ZrVector b() const { return base()->points.mappedPoint(1); }

    void draw()
    {
        g.tool(ToolLine);
        g.drag(QPoint(200, 500), QPoint(450, 420));
        // From B at right angles to AB.
        g.drag(QPoint(450, 420), QPoint(496, 563));
        g.tool(ToolSelect);
    }

    QString fault() const
    {
        if (g.page()->figures.items.size() != 2)
            return QStringLiteral("the figures are not the drawing's");
        const ZrVector start = upright()->points.mappedPoint(0);
        if (GADMath::norm(start - b()) > 1e-6 * GADMath::norm(b() - a()))
            return QStringLiteral("the upright starts at (%1, %2), B is at (%3, %4)")
                .arg(start.x)
                .arg(start.y)
                .arg(b().x)
                .arg(b().y);
        const ZrVector along = upright()->points.mappedPoint(1) - start;
        const ZrVector ab = b() - a();
        const double cosine = GADMath::dot(along, ab) / (GADMath::norm(along) * GADMath::norm(ab));
        if (std::fabs(cosine) > 1e-9)
            return QStringLiteral("the angle at B has cosine %1").arg(cosine);
        return QString();
    }

    ZrPageGestures &g;
};

/// Angles from 60 degrees, `moves` random steps of half a degree to nine
/// either way: below a fast move of the pointer, which snaps P to the grid
/// rather than to the circle.
QList<double> generatedAngles(quint32 seed, int moves)
{
    QRandomGenerator random(seed);
    QList<double> out;
    double at = 60;
    for (int i = 0; i < moves; ++i) {
        double step = 0;
        while (std::fabs(step) < 0.5)
            step = random.bounded(18.0) - 9.0;
        at += step;
        out << at;
    }
    return out;
}

/// Widget points from B, `moves` random steps of up to 60 pixels either
/// way, kept within the window and away from A.
QList<QPoint> generatedPlaces(quint32 seed, int moves)
{
    QRandomGenerator random(seed);
    QList<QPoint> out;
    QPoint at(450, 420);
    while (out.size() < moves) {
        const QPoint next = at + QPoint(random.bounded(-60, 61), random.bounded(-60, 61));
        if (next == at || next.x() < 320 || next.x() > 800 || next.y() < 150 || next.y() > 650)
            continue;
        at = next;
        out << at;
    }
    return out;
}
} // namespace

/// Each frame of a drag shows the figures solved for that pointer
/// position: the followers do not wait for the next move or the release.
class TestZrDragFrames : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// P dragged round the circle by the radius's end through the angles,
    /// one move each, the frame painted after each and again with the
    /// pointer at rest: at each step the tangent is at right angles to the
    /// radius and the mark reads 90 to its digits.
    void theTangentFollowsPAtEveryStep_data()
    {
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<int>("decimals");
        const auto even = [](double to, int moves) {
            QList<double> out;
            for (int i = 1; i <= moves; ++i)
                out << 60 + (to - 60) * i / moves;
            return out;
        };
        QTest::newRow("to 150, 30 moves") << even(150, 30) << 0;
        QTest::newRow("to -100, 80 moves, two decimals") << even(-100, 80) << 2;
        QTest::newRow("to 75, 5 moves, five decimals") << even(75, 5) << 5;
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("generated, seed %u", seed) << generatedAngles(seed, 40) << int(seed);
    }

    void theTangentFollowsPAtEveryStep()
    {
        QFETCH(QList<double>, angles);
        QFETCH(int, decimals);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        TangentLesson lesson(g);
        lesson.draw();
        QCOMPARE(g.page()->figures.items.size(), 4);
        QVERIFY(lesson.mark());
        QCOMPARE(lesson.radius()->points.at(1)->attachment().kind, int(ZrAttachmentKind::OnFigure));
        QCOMPARE(
            lesson.tangent()->points.at(0)->attachment().kind, int(ZrAttachmentKind::Intersection));
        QCOMPARE(lesson.tangent()->points.at(1)->attachment().kind, int(ZrAttachmentKind::Tangent));
        // The mark shows its measure, as the dialog sets it.
        lesson.mark()->angleData()->markStyle = measureAndArc;
        lesson.mark()->angleData()->autoPerp = false;
        lesson.mark()->angleData()->decimalPlaces = qint16(decimals);
        lesson.mark()->recompute();
        QCOMPARE(lesson.fault(), QString());

        // The radius chosen by a click on its middle, then P dragged.
        g.click(g.toWidget(GADMath::scaled(lesson.centre() + lesson.p(), 0.5)));
        QCOMPARE(g.page()->selection.items.size(), 1);
        QCOMPARE(g.page()->selection.items.at(0), lesson.radius());
        const QPoint from = lesson.onCircle(60);
        g.hover(from + QPoint(1, 1));
        g.hover(from);
        g.press(from);
        for (int i = 0; i < angles.size(); ++i) {
            g.dragTo(lesson.onCircle(angles.at(i)));
            window->collection->grab();
            QVERIFY2(lesson.fault().isEmpty(),
                qPrintable(QStringLiteral("move %1 (%2 degrees): %3")
                               .arg(i + 1)
                               .arg(angles.at(i))
                               .arg(lesson.fault())));
            window->collection->grab();
            QVERIFY2(lesson.fault().isEmpty(),
                qPrintable(
                    QStringLiteral("at rest after move %1: %2").arg(i + 1).arg(lesson.fault())));
        }
        g.release(lesson.onCircle(angles.last()));
        QCOMPARE(lesson.fault(), QString());
        const ZrVector d = lesson.p() - lesson.centre();
        const double reached
            = std::remainder(std::atan2(-d.y, d.x) * 180 / pi - angles.last(), 360);
        QVERIFY2(std::fabs(reached) < 2, qPrintable(QString::number(reached)));
        window->collection->setModified(false);
    }

    /// B dragged by AB's end over generated paths: the line held at right
    /// angles to AB starts at B and stays at right angles at every step.
    void aPerpendicularFollowsBAtEveryStep_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void aPerpendicularFollowsBAtEveryStep()
    {
        QFETCH(quint32, seed);
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        PerpendicularAtB drawing(g);
        drawing.draw();
        QCOMPARE(g.page()->figures.items.size(), 2);
        QCOMPARE(drawing.upright()->points.at(1)->attachment().kind,
            int(ZrAttachmentKind::Perpendicular));
        QCOMPARE(drawing.fault(), QString());

        g.click(g.toWidget(GADMath::scaled(drawing.a() + drawing.b(), 0.5)));
        QCOMPARE(g.page()->selection.items.size(), 1);
        QCOMPARE(g.page()->selection.items.at(0), drawing.base());
        const QPoint from = g.toWidget(drawing.b());
        g.hover(from + QPoint(1, 1));
        g.hover(from);
        g.press(from);
        const QList<QPoint> places = generatedPlaces(seed, 30);
        for (int i = 0; i < places.size(); ++i) {
            g.dragTo(places.at(i));
            window->collection->grab();
            QVERIFY2(drawing.fault().isEmpty(),
                qPrintable(QStringLiteral("move %1: %2").arg(i + 1).arg(drawing.fault())));
        }
        g.release(places.last());
        QCOMPARE(drawing.fault(), QString());
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrDragFrames)
#include "tst_zrdragframes.moc"
