#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <optional>
#include <random>

namespace {
ZrTestFigure *line(ZrVector a, ZrVector b)
{
    return makeTestLine(a, b);
}

ZrTestCircle *circle(ZrVector centre, double radius)
{
    auto *figure = static_cast<ZrTestCircle *>(gFigureRegistry.create(8, 0));
    figure->place(centre, radius);
    return figure;
}

// Ties point index of d to first (and second) by kind, as the page links
// a placed point.
ZrAttachment &attach(ZrFigure *d, int index, int kind, ZrFigure *first, ZrFigure *second = nullptr,
    int selector = -1)
{
    ZrAttachment a;
    a.kind = kind;
    a.firstFigureId = first->id;
    a.secondFigureId = second ? second->id : -1;
    a.dependentFigureId = d->id;
    a.dependentPoint = index;
    a.selector = selector;
    d->points.setAttachment(index, a);
    ZrAttachment &own = *d->points.at(index)->attachmentRecord;
    first->addDependent(own, 1);
    if (second)
        second->addDependent(own, 2);
    return own;
}

ZrVector pointOf(ZrFigure *figure, int index)
{
    return figure->points.at(index)->position;
}

bool near(ZrVector a, ZrVector b)
{
    return GADMath::norm(a - b) < 1e-6;
}

// ---- An oracle for crossings, written apart from the kernel.

/// A line through p and q, or a circle of centre p through q.
struct Curve
{
    bool round = false;
    ZrVector p;
    ZrVector q;
};

Curve blend(const Curve &from, const Curve &to, double t)
{
    const auto mix = [t](ZrVector a, ZrVector b) {
        return ZrVector(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    return Curve {from.round, mix(from.p, to.p), mix(from.q, to.q)};
}

/// Where the (infinite) lines and circles meet; empty when they do not.
std::vector<ZrVector> crossingsOf(const Curve &a, const Curve &b)
{
    std::vector<ZrVector> out;
    if (a.round && b.round) {
        const double r1 = GADMath::norm(a.q - a.p);
        const double r2 = GADMath::norm(b.q - b.p);
        const ZrVector d = b.p - a.p;
        const double between = GADMath::norm(d);
        if (between == 0 || between > r1 + r2 || between < std::fabs(r1 - r2))
            return out;
        const double along = (between * between + r1 * r1 - r2 * r2) / (2 * between);
        const double half = std::sqrt(std::max(0.0, r1 * r1 - along * along));
        const ZrVector u(d.x / between, d.y / between);
        const ZrVector foot = a.p + ZrVector(u.x * along, u.y * along);
        out.push_back(foot + ZrVector(-u.y * half, u.x * half));
        out.push_back(foot - ZrVector(-u.y * half, u.x * half));
        return out;
    }
    if (a.round || b.round) {
        const Curve &line = a.round ? b : a;
        const Curve &circle = a.round ? a : b;
        const ZrVector d = line.q - line.p;
        const ZrVector f = line.p - circle.p;
        const double r = GADMath::norm(circle.q - circle.p);
        const double qa = GADMath::dot(d, d);
        const double qb = 2 * GADMath::dot(f, d);
        const double qc = GADMath::dot(f, f) - r * r;
        const double disc = qb * qb - 4 * qa * qc;
        if (disc < 0)
            return out;
        for (const double sign : {-1.0, 1.0}) {
            const double s = (-qb + sign * std::sqrt(disc)) / (2 * qa);
            out.push_back(line.p + ZrVector(d.x * s, d.y * s));
        }
        return out;
    }
    const ZrVector d1 = a.q - a.p;
    const ZrVector d2 = b.q - b.p;
    const double denominator = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(denominator) < 1e-3 * GADMath::norm(d1) * GADMath::norm(d2))
        return out;
    const ZrVector w = b.p - a.p;
    const double s = (w.x * d2.y - w.y * d2.x) / denominator;
    out.push_back(a.p + ZrVector(d1.x * s, d1.y * s));
    return out;
}

/// The crossing reached by following `start` in small steps while `moving`
/// goes from `from` to `to`; none when the crossings vanish or come too
/// close to tell apart on the way.
std::optional<ZrVector> followed(
    const Curve &fixed, const Curve &from, const Curve &to, ZrVector start, double apart)
{
    ZrVector at = start;
    const int steps = 4000;
    for (int k = 1; k <= steps; ++k) {
        const std::vector<ZrVector> now = crossingsOf(fixed, blend(from, to, double(k) / steps));
        if (now.empty())
            return std::nullopt;
        if (now.size() == 2 && GADMath::norm(now[0] - now[1]) < apart)
            return std::nullopt;
        at = GADMath::norm(now[0] - at) <= GADMath::norm(now.back() - at) ? now[0] : now.back();
    }
    return at;
}

/// Numbers in [0, 1) from a fixed seed, the same under every standard
/// library.
class Draws
{
public:
    explicit Draws(quint32 seed) : engine(seed) { }
    double next() { return double(engine()) / 4294967296.0; }
    double in(double low, double high) { return low + (high - low) * next(); }
    ZrVector point(double extent) { return ZrVector(in(-extent, extent), in(-extent, extent)); }

private:
    std::mt19937 engine;
};

void placeCurve(ZrFigure *figure, const Curve &curve)
{
    if (auto *round = dynamic_cast<ZrTestCircle *>(figure))
        round->place(curve.p, GADMath::norm(curve.q - curve.p));
    else
        static_cast<ZrTestFigure *>(figure)->place(curve.p, curve.q);
}

ZrFigure *figureFor(const Curve &curve)
{
    if (curve.round)
        return circle(curve.p, GADMath::norm(curve.q - curve.p));
    return line(curve.p, curve.q);
}
} // namespace

/// The attachment solver over test lines and circles.
class TestZrAttachmentSolver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void onFigure()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(250, 0));
        attach(d, 1, ZrAttachmentKind::OnFigure, f).target.parameter = 0.25;
        f->dependents.last().target.parameter = 0.25;
        f->place(ZrVector(0, 100), ZrVector(1000, 100));
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(250, 100));
        QCOMPARE(d->line.p2, ZrVector(250, 100));
    }

    void onARotatedCircle()
    {
        ZrTestCircle *f = circle(ZrVector(0, 0), 100);
        ZrTestFigure *d = line(ZrVector(500, 500), ZrVector(0, 100));
        attach(d, 1, ZrAttachmentKind::OnFigure, f);
        f->dependents.last().target.parameter = 0.25;
        f->rotationAngle = 90;
        f->solveAttachments(0);
        ZrAttachmentTarget start;
        QVERIFY(near(pointOf(d, 1), f->circle.pointAt(start)));
        QCOMPARE(d->points.at(1)->attachment().target.parameter, 0.0);
    }

    void directionKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("perpendicular") << int(ZrAttachmentKind::Perpendicular);
        QTest::newRow("parallel") << int(ZrAttachmentKind::Parallel);
    }

    void directionKinds()
    {
        // The dependent line pivots on its other end and keeps its length.
        QFETCH(int, kind);
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        const bool perpendicular = kind == ZrAttachmentKind::Perpendicular;
        ZrTestFigure *d = perpendicular ? line(ZrVector(500, 200), ZrVector(500, 500))
                                        : line(ZrVector(500, 200), ZrVector(800, 200));
        attach(d, 1, kind, f);
        f->place(ZrVector(0, 0), ZrVector(0, 1000));
        f->solveAttachments(0);
        const ZrVector n = pointOf(d, 1);
        QVERIFY(std::abs(GADMath::norm(n - ZrVector(500, 200)) - 300) < 1e-6);
        if (perpendicular)
            QVERIFY(std::abs(n.y - 200) < 1e-6);
        else
            QVERIFY(std::abs(n.x - 500) < 1e-6);
    }

    void otherKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::addColumn<ZrVector>("expected");
        // Reference line A: y = 0 from 0 to 1000; B: the diagonal; circle
        // at the origin, radius 100; the dependent line from (0, 500) to
        // (300, 500) with its point 1 attached.
        QTest::newRow("equal length")
            << int(ZrAttachmentKind::EqualLength) << -1 << ZrVector(1000, 500);
        QTest::newRow("perpendicular onto")
            << int(ZrAttachmentKind::PerpendicularOnto) << -1 << ZrVector(500, 0);
        QTest::newRow("parallel onto")
            << int(ZrAttachmentKind::ParallelOnto) << -1 << ZrVector(-500, 0);
        QTest::newRow("keep") << int(ZrAttachmentKind::Keep) << -1 << ZrVector(300, 500);
        QTest::newRow("common tangent, selector 0")
            << int(ZrAttachmentKind::CommonTangentPoint) << 0 << ZrVector(300, 500);
    }

    void otherKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        QFETCH(ZrVector, expected);
        ZrTestFigure *a = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = line(ZrVector(0, 0), ZrVector(1000, 1000));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(300, 500));
        attach(d, 1, kind, a, kind == ZrAttachmentKind::EqualLength ? nullptr : b, selector)
            .secondPart
            = 0;
        const int before = d->recomputeCount;
        a->solveAttachments(0);
        QVERIFY2(near(pointOf(d, 1), expected),
            qPrintable(QString("%1 %2").arg(pointOf(d, 1).x).arg(pointOf(d, 1).y)));
        QCOMPARE(d->recomputeCount, before + 1);
    }

    void circleKinds()
    {
        ZrTestCircle *f = circle(ZrVector(0, 0), 100);
        ZrTestFigure *radial = line(ZrVector(500, 0), ZrVector(500, 300));
        ZrTestFigure *touching = line(ZrVector(300, 0), ZrVector(0, 90));
        attach(radial, 1, ZrAttachmentKind::Radial, f);
        attach(touching, 1, ZrAttachmentKind::TangentPoint, f, nullptr, 1);
        f->solveAttachments(0);
        const ZrVector n = pointOf(radial, 1);
        QVERIFY(std::abs(n.y) < 1e-6 && std::abs(GADMath::norm(n - ZrVector(500, 0)) - 300) < 1e-6);
        QVERIFY(near(pointOf(touching, 1), f->circle.tangentPoint1(ZrVector(300, 0))));
    }

    // Found by random page edits at level 2: the common tangents of a
    // circle inside another have no touching points; the solver wrote NaN
    // into the line (and into the line's other end, held radially from it),
    // and the document saved with it no longer opened.
    void constructionsWithoutAPointLeaveThePoint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::newRow("inner common tangent of nested circles")
            << int(ZrAttachmentKind::CommonTangentPoint) << 3;
        QTest::newRow("outer common tangent of nested circles")
            << int(ZrAttachmentKind::CommonTangentPoint) << 1;
    }
    void constructionsWithoutAPointLeaveThePoint()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        ZrTestCircle *outer = circle(ZrVector(0, 0), 1000);
        ZrTestCircle *inner = circle(ZrVector(100, 0), 200);
        ZrTestFigure *d = line(ZrVector(0, 0), ZrVector(300, 400));
        attach(d, 1, kind, outer, inner, selector);
        outer->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(300, 400));
        QCOMPARE(pointOf(d, 0), ZrVector(0, 0));
    }

    void featurePoint()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(1000, 0));
        attach(d, 1, ZrAttachmentKind::FeaturePoint, f, nullptr, 1);
        f->place(ZrVector(0, 0), ZrVector(800, 300));
        f->refreshCharacteristicPoints();
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(800, 300));
        // A selector past the list leaves the point.
        d->points.at(1)->attachmentRecord->selector = 99;
        f->dependents.last().selector = 99;
        f->place(ZrVector(0, 0), ZrVector(100, 100));
        f->refreshCharacteristicPoints();
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(800, 300));
    }

    void intersectionFollowsAndFrees()
    {
        ZrTestFigure *a = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = line(ZrVector(500, -500), ZrVector(500, 500));
        ZrTestFigure *d = line(ZrVector(0, 800), ZrVector(500, 0));
        attach(d, 1, ZrAttachmentKind::Intersection, a, b);
        b->place(ZrVector(600, -500), ZrVector(600, 500));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(b->dependents.size(), 1);
        // Parallel lines: the point is freed where it is and its entry goes.
        b->place(ZrVector(0, 300), ZrVector(1000, 300));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(d->points.at(1)->attachment().kind, 0);
        QVERIFY(b->dependents.isEmpty());
    }

    /// A point held at a crossing keeps that crossing however far its
    /// figures go in one change: the end of one change equals the end of
    /// the same change made in many small steps, and both equal the crossing
    /// followed continuously by the oracle.
    void aCrossingIsFollowedHoweverFarOneStepGoes_data()
    {
        QTest::addColumn<bool>("firstRound");
        QTest::addColumn<bool>("secondRound");
        QTest::addColumn<bool>("secondMoves");
        QTest::newRow("line and line") << false << false << true;
        QTest::newRow("line and circle, the circle moves") << false << true << true;
        QTest::newRow("line and circle, the line moves") << false << true << false;
        QTest::newRow("circle and line, the circle moves") << true << false << false;
        QTest::newRow("circle and circle") << true << true << true;
    }

    void aCrossingIsFollowedHoweverFarOneStepGoes()
    {
        QFETCH(bool, firstRound);
        QFETCH(bool, secondRound);
        QFETCH(bool, secondMoves);
        Draws draws(firstRound * 4 + secondRound * 2 + secondMoves + 7919);
        const double extent = 3000;
        int tried = 0;
        int followedCases = 0;
        int farFromNearest = 0;
        while (followedCases < 300 && ++tried < 10000) {
            const auto drawCurve = [&](bool round) {
                Curve curve {round, draws.point(extent), ZrVector()};
                curve.q = round ? curve.p + ZrVector(draws.in(300, 2500), 0) : draws.point(extent);
                return curve;
            };
            const Curve first = drawCurve(firstRound);
            const Curve second = drawCurve(secondRound);
            Curve moved = secondMoves ? second : first;
            // A move, a turn or a resize, each by much of the figure's size.
            const ZrVector shift = draws.point(extent);
            moved.p = moved.p + shift;
            moved.q = moved.round ? moved.p + ZrVector(draws.in(300, 2500), 0)
                                  : moved.q + shift + draws.point(extent / 2);
            const Curve &fixed = secondMoves ? first : second;
            const Curve &start = secondMoves ? second : first;
            const std::vector<ZrVector> atStart = crossingsOf(fixed, start);
            if (atStart.empty())
                continue;
            const ZrVector held = atStart[size_t(draws.next() * double(atStart.size()))];
            const std::optional<ZrVector> end = followed(fixed, start, moved, held, 20);
            if (!end || GADMath::norm(*end) > 1e6)
                continue;
            ++followedCases;
            const std::vector<ZrVector> atEnd = crossingsOf(fixed, moved);
            if (atEnd.size() == 2) {
                const bool heldNearFirst
                    = GADMath::norm(atEnd[0] - held) <= GADMath::norm(atEnd[1] - held);
                const bool endNearFirst
                    = GADMath::norm(atEnd[0] - *end) <= GADMath::norm(atEnd[1] - *end);
                if (heldNearFirst != endNearFirst)
                    ++farFromNearest;
            }

            for (const int steps : {1, 64}) {
                ZrDrawingTestState::reset();
                gSnapKinds.fill();
                ZrFigure *f1 = figureFor(first);
                ZrFigure *f2 = figureFor(second);
                ZrTestFigure *d = line(held + ZrVector(-400, 700), held);
                attach(d, 1, ZrAttachmentKind::Intersection, f1, f2);
                // At rest, as the page is when it rebuilds.
                d->noteHeldCrossings();
                ZrFigure *moving = secondMoves ? f2 : f1;
                for (int k = 1; k <= steps; ++k) {
                    placeCurve(moving, blend(start, moved, double(k) / steps));
                    moving->solveAttachments(0);
                }
                const ZrVector reached = pointOf(d, 1);
                QVERIFY2(GADMath::norm(reached - *end) < 1e-6 * (1 + GADMath::norm(*end)),
                    qPrintable(QStringLiteral("case %1 in %2 steps: (%3, %4), followed to (%5, %6)")
                                   .arg(tried)
                                   .arg(steps)
                                   .arg(reached.x, 0, 'g', 17)
                                   .arg(reached.y, 0, 'g', 17)
                                   .arg(end->x, 0, 'g', 17)
                                   .arg(end->y, 0, 'g', 17)));
            }
        }
        QCOMPARE(followedCases, 300);
        // The family holds steps where the crossing nearest the old place
        // is the other one (none for two lines, which meet once).
        if (firstRound || secondRound)
            QVERIFY2(farFromNearest >= 10, qPrintable(QString::number(farFromNearest)));
    }

    void freedEntriesGoWithoutSkipping()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        QVector<ZrTestFigure *> ds;
        for (int i = 0; i < 3; ++i) {
            ds.append(line(ZrVector(i, 900), ZrVector(0, 0)));
            attach(ds.last(), 1, ZrAttachmentKind::OnFigure, f);
        }
        ds.first()->points.at(1)->attachmentRecord->kind = 0;
        f->place(ZrVector(0, 50), ZrVector(1000, 50));
        f->solveAttachments(0);
        QCOMPARE(f->dependents.size(), 2);
        QCOMPARE(pointOf(ds.at(1), 1), ZrVector(0, 50));
        QCOMPARE(pointOf(ds.at(2), 1), ZrVector(0, 50));
    }

    void entriesFromFilesAreChecked()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 900), ZrVector(5, 5));
        ZrAttachment &own = attach(d, 1, ZrAttachmentKind::OnFigure, f);
        f->dependents.last().dependentPoint = 5;
        ZrAttachment unknown = own;
        unknown.kind = 40;
        f->dependents.append(unknown);
        f->solveAttachments(0);
        QCOMPARE(d->points.count(), 2);
        QCOMPARE(pointOf(d, 1), ZrVector(5, 5));
        QCOMPARE(f->dependents.size(), 2);
    }

    void chainOfTwelve()
    {
        QVector<ZrTestFigure *> chain;
        for (int i = 0; i < 12; ++i) {
            chain.append(line(ZrVector(0, 100 * i), ZrVector(1000, 100 * i)));
            if (i > 0)
                attach(chain.at(i), 0, ZrAttachmentKind::OnFigure, chain.at(i - 1));
        }
        chain.first()->place(ZrVector(7, 0), ZrVector(1000, 0));
        chain.first()->solveAttachments(0);
        for (int i = 1; i < 12; ++i)
            QCOMPARE(pointOf(chain.at(i), 0).x, i <= 10 ? 7.0 : 0.0);
    }

    void attachRefusals()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *g = line(ZrVector(0, 100), ZrVector(1000, 100));
        // g already depends on f: attaching f to g would close a cycle.
        attach(g, 0, ZrAttachmentKind::OnFigure, f);
        GADAttractedPoint onG(ZrVector(0, 100));
        onG.attachment.kind = ZrAttachmentKind::OnFigure;
        onG.attachment.firstFigureId = g->id;
        f->attachControlPoint(1, onG, true, false);
        QVERIFY(!f->points.at(1)->hasAttachment());
        // The same direction constraint at both ends is refused.
        ZrTestFigure *h = line(ZrVector(0, 200), ZrVector(0, 500));
        attach(h, 0, ZrAttachmentKind::Perpendicular, f);
        GADAttractedPoint perpendicular(ZrVector(0, 500));
        perpendicular.attachment.kind = ZrAttachmentKind::Perpendicular;
        perpendicular.attachment.firstFigureId = f->id;
        h->attachControlPoint(1, perpendicular, true, false);
        QVERIFY(!h->points.at(1)->hasAttachment());
        // Otherwise it is stored with the point's identity.
        GADAttractedPoint onF(ZrVector(10, 0));
        onF.attachment.kind = ZrAttachmentKind::OnFigure;
        onF.attachment.firstFigureId = f->id;
        h->attachControlPoint(1, onF, true, false);
        QCOMPARE(h->points.at(1)->attachment().dependentFigureId, h->id);
        QCOMPARE(h->points.at(1)->attachment().dependentPoint, 1);
        ZrTestFigure *skipped = line(ZrVector(), ZrVector());
        skipped->attachControlPoint(1, onF, true, true);
        QVERIFY(!skipped->points.at(1)->hasAttachment());
    }
};

ZR_TEST_MAIN(TestZrAttachmentSolver)
#include "tst_zrattachmentsolver.moc"
