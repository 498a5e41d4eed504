#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADCrossings.h"
#include "GADEllipse.h"
#include "GADFactory.h"
#include "GADLine.h"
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
#include <utility>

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

/// A line through p and q; a circle of centre p through q; an ellipse of
/// centre p with one semi-axis from p to q and the other `across` long; or
/// a cubic Bezier segment from p to q with controls c1 and c2.
struct Curve
{
    enum Kind { Line, Circle, Ellipse, Bezier };
    Kind kind = Line;
    ZrVector p;
    ZrVector q;
    double across = 0;
    ZrVector c1 {};
    ZrVector c2 {};

    ZrVector bezierAt(double t) const
    {
        const double u = 1 - t;
        return GADMath::scaled(p, u * u * u) + GADMath::scaled(c1, 3 * u * u * t)
            + GADMath::scaled(c2, 3 * u * t * t) + GADMath::scaled(q, t * t * t);
    }
};

Curve blend(const Curve &from, const Curve &to, double t)
{
    const auto mix = [t](ZrVector a, ZrVector b) {
        return ZrVector(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    return Curve {from.kind, mix(from.p, to.p), mix(from.q, to.q),
        from.across + (to.across - from.across) * t, mix(from.c1, to.c1), mix(from.c2, to.c2)};
}

/// Where the (infinite) lines and circles meet; empty when they do not.
std::vector<ZrVector> linesAndCirclesMeet(const Curve &a, const Curve &b)
{
    std::vector<ZrVector> out;
    if (a.kind == Curve::Circle && b.kind == Curve::Circle) {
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
    if (a.kind == Curve::Circle || b.kind == Curve::Circle) {
        const Curve &line = a.kind == Curve::Circle ? b : a;
        const Curve &circle = a.kind == Curve::Circle ? a : b;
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

/// A circle or ellipse as its centre and two conjugate semi-axis vectors.
struct Oval
{
    ZrVector centre;
    ZrVector a;
    ZrVector b;

    ZrVector at(double theta) const
    {
        return centre + GADMath::scaled(a, std::cos(theta)) + GADMath::scaled(b, std::sin(theta));
    }
    /// 1 on the oval, less inside, more outside.
    double level(ZrVector x) const
    {
        const ZrVector d = x - centre;
        const double u = GADMath::dot(d, a) / GADMath::dot(a, a);
        const double v = GADMath::dot(d, b) / GADMath::dot(b, b);
        return u * u + v * v;
    }
};

Oval ovalOf(const Curve &curve)
{
    const ZrVector a = curve.q - curve.p;
    const double across = curve.kind == Curve::Circle ? GADMath::norm(a) : curve.across;
    return {curve.p, a, GADMath::withLength(ZrVector(a.y, -a.x), across)};
}

/// Where a line meets an oval: the roots of a quadratic along the line,
/// those between its two points only (the kernel searches an ellipse along
/// the segment, extended or not); none when one lies within `margin` of an
/// end, where the two could not be told apart.
std::optional<std::vector<ZrVector>> lineMeetsOval(
    const Curve &line, const Oval &oval, double margin)
{
    std::vector<ZrVector> out;
    const ZrVector d = line.q - line.p;
    const ZrVector f = line.p - oval.centre;
    const double aa = GADMath::dot(oval.a, oval.a);
    const double bb = GADMath::dot(oval.b, oval.b);
    const double u0 = GADMath::dot(f, oval.a) / aa;
    const double u1 = GADMath::dot(d, oval.a) / aa;
    const double v0 = GADMath::dot(f, oval.b) / bb;
    const double v1 = GADMath::dot(d, oval.b) / bb;
    const double qa = u1 * u1 + v1 * v1;
    const double qb = 2 * (u0 * u1 + v0 * v1);
    const double qc = u0 * u0 + v0 * v0 - 1;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0)
        return out;
    const double room = margin / GADMath::norm(d);
    for (const double sign : {-1.0, 1.0}) {
        const double s = (-qb + sign * std::sqrt(disc)) / (2 * qa);
        if (std::fabs(s) < room || std::fabs(s - 1) < room)
            return std::nullopt;
        if (s > 0 && s < 1)
            out.push_back(line.p + ZrVector(d.x * s, d.y * s));
    }
    return out;
}

/// Where two ovals meet, by a scan of the first's parameter for changes of
/// sign of the second's level, each bisected; none when the scan meets a
/// place where the two nearly touch (two crossings it could not tell apart).
std::optional<std::vector<ZrVector>> ovalsMeet(const Oval &first, const Oval &second)
{
    constexpr int samples = 240;
    constexpr double nearlyTouching = 0.05;
    const double step = 2 * 3.14159265358979323846 / samples;
    const auto f = [&](double theta) { return second.level(first.at(theta)) - 1; };
    std::vector<double> values(samples + 1);
    for (int i = 0; i < samples; ++i)
        values[size_t(i)] = f(i * step);
    values[samples] = values[0];
    std::vector<ZrVector> out;
    for (int i = 0; i < samples; ++i) {
        const double here = values[size_t(i)];
        const double next = values[size_t(i + 1)];
        const double before = values[size_t((i + samples - 1) % samples)];
        if ((here < 0) != (next < 0)) {
            double low = i * step;
            double high = low + step;
            for (int k = 0; k < 45; ++k) {
                const double middle = (low + high) / 2;
                ((f(middle) < 0) == (here < 0) ? low : high) = middle;
            }
            out.push_back(first.at((low + high) / 2));
        } else if (std::fabs(here) < nearlyTouching && std::fabs(here) <= std::fabs(before)
            && std::fabs(here) <= std::fabs(next) && (before < 0) == (here < 0)) {
            return std::nullopt;
        }
    }
    return out;
}

/// Where a line's segment meets a curve: the changes of side of the line
/// along the curve, each bisected; none when a crossing lies within
/// `margin` of the segment's ends or next to the curve's, or where the
/// two nearly touch.
std::optional<std::vector<ZrVector>> lineMeetsCurve(
    const Curve &line, const Curve &curve, double margin)
{
    constexpr int samples = 800;
    constexpr double nearlyTouching = 1.0;
    const ZrVector d = line.q - line.p;
    const double length = GADMath::norm(d);
    const auto side = [&](double t) {
        const ZrVector w = curve.bezierAt(t) - line.p;
        return (d.x * w.y - d.y * w.x) / length;
    };
    std::vector<double> values(samples + 1);
    for (int i = 0; i <= samples; ++i)
        values[size_t(i)] = side(double(i) / samples);
    std::vector<ZrVector> out;
    for (int i = 0; i < samples; ++i) {
        const double here = values[size_t(i)];
        const double next = values[size_t(i + 1)];
        if ((here < 0) != (next < 0)) {
            double low = double(i) / samples;
            double high = double(i + 1) / samples;
            for (int k = 0; k < 50; ++k) {
                const double middle = (low + high) / 2;
                ((side(middle) < 0) == (here < 0) ? low : high) = middle;
            }
            const ZrVector x = curve.bezierAt(low);
            const double s = GADMath::dot(x - line.p, d) / (length * length);
            if (low < 0.005 || low > 0.995 || std::fabs(s) * length < margin
                || std::fabs(s - 1) * length < margin)
                return std::nullopt;
            if (s > 0 && s < 1)
                out.push_back(x);
        } else if (i > 0 && std::fabs(here) < nearlyTouching
            && std::fabs(here) <= std::fabs(values[size_t(i - 1)])
            && std::fabs(here) <= std::fabs(next) && (values[size_t(i - 1)] < 0) == (here < 0)) {
            return std::nullopt;
        }
    }
    return out;
}

/// Page units within which the oracle cannot tell two crossings apart, or
/// a crossing from a segment's end.
constexpr double ovalsApart = 60;

std::optional<std::vector<ZrVector>> crossingsOf(const Curve &a, const Curve &b)
{
    if (a.kind == Curve::Bezier)
        return lineMeetsCurve(b, a, ovalsApart);
    if (b.kind == Curve::Bezier)
        return lineMeetsCurve(a, b, ovalsApart);
    if (a.kind != Curve::Ellipse && b.kind != Curve::Ellipse)
        return linesAndCirclesMeet(a, b);
    if (a.kind == Curve::Line)
        return lineMeetsOval(a, ovalOf(b), ovalsApart);
    if (b.kind == Curve::Line)
        return lineMeetsOval(b, ovalOf(a), ovalsApart);
    return ovalsMeet(ovalOf(a), ovalOf(b));
}

ZrVector nearestOf(const std::vector<ZrVector> &points, ZrVector to)
{
    ZrVector best = points.front();
    for (ZrVector p : points) {
        if (GADMath::norm(p - to) < GADMath::norm(best - to))
            best = p;
    }
    return best;
}

/// The angle of x about an ellipse's centre, anticlockwise on screen from
/// the axis from p to q, in [0, 2pi).
double angleOnEllipse(const Curve &ellipse, ZrVector x)
{
    const ZrVector a = ellipse.q - ellipse.p;
    const ZrVector d = x - ellipse.p;
    const double angle = std::atan2(a.y * d.x - a.x * d.y, GADMath::dot(a, d));
    return angle < 0 ? angle + 2 * 3.14159265358979323846 : angle;
}

/// The crossing reached by following `start` in small steps while `moving`
/// goes from `from` to `to` (the second of the pair where `secondMoves`);
/// none when crossings come or go, or come too close to tell apart on the
/// way. `passedAxisEnd` tells whether, among four crossings, one passed the
/// end of the A axis of the first ellipse of the pair: there the order of
/// the crossings on one side changes, so the end held need not follow.
std::optional<ZrVector> followed(const Curve &fixed, const Curve &from, const Curve &to,
    bool secondMoves, ZrVector start, double apart, int steps, bool *passedAxisEnd)
{
    ZrVector at = start;
    const auto pairAt = [&](double t) {
        const Curve moving = blend(from, to, t);
        return secondMoves ? std::make_pair(fixed, moving) : std::make_pair(moving, fixed);
    };
    std::pair<Curve, Curve> before = pairAt(0);
    std::optional<std::vector<ZrVector>> was = crossingsOf(before.first, before.second);
    const std::pair<Curve, Curve> last = pairAt(1);
    const std::optional<std::vector<ZrVector>> atLast = crossingsOf(last.first, last.second);
    if (!was || was->empty() || !atLast || atLast->size() != was->size())
        return std::nullopt;
    for (int k = 1; k <= steps; ++k) {
        const std::pair<Curve, Curve> now = pairAt(double(k) / steps);
        const std::optional<std::vector<ZrVector>> is = crossingsOf(now.first, now.second);
        if (!is || is->size() != was->size())
            return std::nullopt;
        for (size_t i = 0; i < is->size(); ++i) {
            for (size_t j = i + 1; j < is->size(); ++j) {
                if (GADMath::norm((*is)[i] - (*is)[j]) < apart)
                    return std::nullopt;
            }
        }
        const Curve *reference = now.first.kind == Curve::Ellipse ? &now.first
            : now.second.kind == Curve::Ellipse                   ? &now.second
                                                                  : nullptr;
        const Curve *referenceBefore = now.first.kind == Curve::Ellipse ? &before.first
            : now.second.kind == Curve::Ellipse                         ? &before.second
                                                                        : nullptr;
        if (reference && is->size() == 4) {
            for (ZrVector p : *was) {
                const double turn = angleOnEllipse(*reference, nearestOf(*is, p))
                    - angleOnEllipse(*referenceBefore, p);
                if (std::fabs(turn) > 3.14159265358979323846)
                    *passedAxisEnd = true;
            }
        }
        at = nearestOf(*is, at);
        before = now;
        was = is;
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
    /// x drawn first, then y, under every compiler.
    ZrVector point(double extent)
    {
        const double x = in(-extent, extent);
        return ZrVector(x, in(-extent, extent));
    }

private:
    std::mt19937 engine;
};

/// An ellipse figure: point 0 the centre, 1 the end of its A axis, 2 the
/// end of its B axis.
class TestEllipse : public ZrFigure
{
public:
    TestEllipse()
    {
        pointCount = 3;
        points.resize(3);
        familyName = QStringLiteral("Ellipse");
        style = std::make_unique<ZrEditData>();
        shape = &ellipse;
    }
    void recompute() override
    {
        if (!needsUpdate || points.count() < 3)
            return;
        ellipse.centre = points.mappedPoint(0);
        ellipse.axisDirection = points.mappedPoint(1) - ellipse.centre;
        ellipse.semiAxisA = GADMath::norm(ellipse.axisDirection);
        ellipse.semiAxisB = GADMath::norm(points.mappedPoint(2) - ellipse.centre);
        ellipse.update();
        needsUpdate = false;
    }
    std::unique_ptr<GADBase> newGadShape() override { return ellipse.clone(); }
    void place(const Curve &curve)
    {
        const Oval oval = ovalOf(curve);
        points.editPoint(0)->position = oval.centre;
        points.editPoint(1)->position = oval.centre + oval.a;
        points.editPoint(2)->position = oval.centre + oval.b;
        needsUpdate = true;
        recompute();
    }

    GADEllipse ellipse;
};

/// A curve figure: points 0 and 3 its ends, 1 and 2 its controls.
class TestCurve : public ZrFigure
{
public:
    TestCurve()
    {
        pointCount = 4;
        points.resize(4);
        familyName = QStringLiteral("Curve");
        style = std::make_unique<ZrEditData>();
        shape = &curve;
    }
    void recompute() override
    {
        if (!needsUpdate || points.count() < 4)
            return;
        curve.setSegment(points.mappedPoint(0), points.mappedPoint(3), points.mappedPoint(1),
            points.mappedPoint(2));
        curve.update();
        needsUpdate = false;
    }
    std::unique_ptr<GADBase> newGadShape() override { return curve.clone(); }
    void place(const Curve &at)
    {
        points.editPoint(0)->position = at.p;
        points.editPoint(1)->position = at.c1;
        points.editPoint(2)->position = at.c2;
        points.editPoint(3)->position = at.q;
        needsUpdate = true;
        recompute();
    }

    GADBezierCurve curve;
};

std::unique_ptr<GADBase> shapeFor(const Curve &curve)
{
    if (curve.kind == Curve::Bezier) {
        auto shape = std::make_unique<GADBezierCurve>();
        shape->setSegment(curve.p, curve.q, curve.c1, curve.c2);
        shape->update();
        return shape;
    }
    if (curve.kind == Curve::Line)
        return std::make_unique<GADLine>(curve.p, curve.q);
    if (curve.kind == Curve::Circle)
        return std::make_unique<GADCircle>(curve.p, GADMath::norm(curve.q - curve.p));
    auto ellipse = std::make_unique<GADEllipse>();
    const Oval oval = ovalOf(curve);
    ellipse->centre = oval.centre;
    ellipse->axisDirection = oval.a;
    ellipse->semiAxisA = GADMath::norm(oval.a);
    ellipse->semiAxisB = GADMath::norm(oval.b);
    ellipse->update();
    return ellipse;
}

/// Whether the kernel's searches find the oracle's crossings, each within
/// `within`, at each of the places the figure moved passes.
bool searchFindsEveryCrossing(const Curve &first, const Curve &second, const Curve &moved,
    bool secondMoves, int moves, double within)
{
    for (int k = 0; k <= moves; ++k) {
        const Curve now = blend(secondMoves ? second : first, moved, double(k) / moves);
        const Curve &a = secondMoves ? first : now;
        const Curve &b = secondMoves ? now : second;
        const std::optional<std::vector<ZrVector>> expected = crossingsOf(a, b);
        const std::vector<ZrVector> found
            = GADCrossings::of(shapeFor(a).get(), shapeFor(b).get(), 2).points;
        if (!expected || found.size() != expected->size())
            return false;
        for (ZrVector p : found) {
            if (GADMath::norm(nearestOf(*expected, p) - p) > within)
                return false;
        }
    }
    return true;
}

void placeCurve(ZrFigure *figure, const Curve &curve)
{
    if (auto *oval = dynamic_cast<TestEllipse *>(figure))
        oval->place(curve);
    else if (auto *bezier = dynamic_cast<TestCurve *>(figure))
        bezier->place(curve);
    else if (auto *round = dynamic_cast<ZrTestCircle *>(figure))
        round->place(curve.p, GADMath::norm(curve.q - curve.p));
    else
        static_cast<ZrTestFigure *>(figure)->place(curve.p, curve.q);
}

ZrFigure *figureFor(const Curve &curve)
{
    if (curve.kind == Curve::Bezier) {
        auto *figure = new TestCurve;
        gFigureRegistry.registerFigure(figure);
        figure->place(curve);
        return figure;
    }
    if (curve.kind == Curve::Ellipse) {
        auto *figure = new TestEllipse;
        gFigureRegistry.registerFigure(figure);
        figure->place(curve);
        return figure;
    }
    if (curve.kind == Curve::Circle)
        return circle(curve.p, GADMath::norm(curve.q - curve.p));
    return line(curve.p, curve.q);
}

/// Where the whole line through a line curve's two points meets an oval:
/// the roots of a quadratic along it.
std::vector<ZrVector> wholeLineMeetsOval(const Curve &line, const Oval &oval)
{
    const ZrVector d = line.q - line.p;
    const ZrVector f = line.p - oval.centre;
    const double aa = GADMath::dot(oval.a, oval.a);
    const double bb = GADMath::dot(oval.b, oval.b);
    const double u0 = GADMath::dot(f, oval.a) / aa;
    const double u1 = GADMath::dot(d, oval.a) / aa;
    const double v0 = GADMath::dot(f, oval.b) / bb;
    const double v1 = GADMath::dot(d, oval.b) / bb;
    const double qa = u1 * u1 + v1 * v1;
    const double qb = 2 * (u0 * u1 + v0 * v1);
    const double disc = qb * qb - 4 * qa * (u0 * u0 + v0 * v0 - 1);
    if (!(qa > 0) || disc < 0)
        return {};
    std::vector<ZrVector> out;
    for (const double sign : {-1.0, 1.0}) {
        const double s = (-qb + sign * std::sqrt(disc)) / (2 * qa);
        out.push_back(line.p + GADMath::scaled(d, s));
    }
    return out;
}

/// The crossing reached from `held` by following, in small steps over the
/// given states of a pair, the crossing whose place the last two steps
/// foretell: of two crossings that meet and part (a moving end passing the
/// fixed one) it keeps the one that goes on as it came. None where the
/// pair stops meeting on the way.
std::optional<ZrVector> followedThroughMeetings(
    const std::vector<std::vector<ZrVector>> &states, ZrVector held)
{
    ZrVector at = held;
    ZrVector before = held;
    for (const std::vector<ZrVector> &now : states) {
        if (now.empty())
            return std::nullopt;
        const ZrVector foretold = at + (at - before);
        before = at;
        at = nearestOf(now, foretold);
    }
    return at;
}

/// An oval of a circle or ellipse curve as the point at parameter theta.
ZrVector onCurve(const Curve &curve, double theta)
{
    return ovalOf(curve).at(theta);
}

/// The offset along the unit normal n that carries a line through `at`
/// to touch the oval (on the side n points to).
double offsetToTouch(const Oval &oval, ZrVector at, ZrVector n)
{
    const double reach = std::sqrt(GADMath::dot(n, oval.a) * GADMath::dot(n, oval.a)
        + GADMath::dot(n, oval.b) * GADMath::dot(n, oval.b));
    return reach - GADMath::dot(at - oval.centre, n);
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

    void intersectionFollowsAndWaits()
    {
        ZrTestFigure *a = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = line(ZrVector(500, -500), ZrVector(500, 500));
        ZrTestFigure *d = line(ZrVector(0, 800), ZrVector(500, 0));
        attach(d, 1, ZrAttachmentKind::Intersection, a, b);
        b->place(ZrVector(600, -500), ZrVector(600, 500));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(b->dependents.size(), 1);
        // Parallel lines: the point stays where it is, still attached, and
        // goes to the crossing again when the lines meet again.
        b->place(ZrVector(0, 300), ZrVector(1000, 300));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(d->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
        QCOMPARE(b->dependents.size(), 1);
        b->place(ZrVector(200, -500), ZrVector(200, 500));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(200, 0));
    }

    /// A point held at a crossing keeps that crossing however far its
    /// figures go in one change: the end of one change equals the end of
    /// the same change made in many small steps, and both equal the crossing
    /// followed continuously by the oracle. Among four crossings of an
    /// ellipse, the changes where one passes the end of its A axis are left
    /// out (there the order of the crossings on one side changes); they are
    /// few.
    void aCrossingIsFollowedHoweverFarOneStepGoes_data()
    {
        QTest::addColumn<int>("firstKind");
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<bool>("secondMoves");
        QTest::addColumn<bool>("aboutOneCentre");
        const int line = Curve::Line;
        const int circle = Curve::Circle;
        const int ellipse = Curve::Ellipse;
        const int bezier = Curve::Bezier;
        QTest::newRow("line and line") << line << line << true << false;
        QTest::newRow("line and circle, the circle moves") << line << circle << true << false;
        QTest::newRow("line and circle, the line moves") << line << circle << false << false;
        QTest::newRow("circle and line, the circle moves") << circle << line << false << false;
        QTest::newRow("circle and circle") << circle << circle << true << false;
        QTest::newRow("line and ellipse, the ellipse moves") << line << ellipse << true << false;
        QTest::newRow("ellipse and line, the line moves") << ellipse << line << true << false;
        QTest::newRow("ellipse and circle, the circle moves") << ellipse << circle << true << false;
        QTest::newRow("ellipse and circle, the ellipse moves")
            << ellipse << circle << false << false;
        QTest::newRow("circle and ellipse, the ellipse moves")
            << circle << ellipse << true << false;
        QTest::newRow("ellipse and ellipse") << ellipse << ellipse << true << false;
        QTest::newRow("line and curve, the curve moves") << line << bezier << true << false;
        QTest::newRow("curve and line, the curve moves") << bezier << line << false << false;
        QTest::newRow("ellipse and circle about one centre, the circle moves")
            << ellipse << circle << true << true;
        QTest::newRow("ellipse and circle about one centre, the ellipse moves")
            << ellipse << circle << false << true;
        QTest::newRow("ellipses about one centre") << ellipse << ellipse << true << true;
        QTest::newRow("ellipses about one centre, the first moves")
            << ellipse << ellipse << false << true;
    }

    void aCrossingIsFollowedHoweverFarOneStepGoes()
    {
        QFETCH(int, firstKind);
        QFETCH(int, secondKind);
        QFETCH(bool, secondMoves);
        QFETCH(bool, aboutOneCentre);
        // Ellipses and curves are met by numeric searches, and by the
        // oracle's scans.
        const bool withEllipse = firstKind >= Curve::Ellipse || secondKind >= Curve::Ellipse;
        const bool withCurve = firstKind == Curve::Bezier || secondKind == Curve::Bezier;
        // The first rows' seeds as before the ellipses came.
        const bool firstRound = firstKind == Curve::Circle;
        const bool secondRound = secondKind == Curve::Circle;
        Draws draws(firstRound * 4 + secondRound * 2 + secondMoves + 7919
            + (withEllipse ? 100 * firstKind + 10 * secondKind + 1000 * aboutOneCentre : 0));
        const double extent = 3000;
        // The scans are dearer: fewer, larger steps, crossings kept farther
        // apart.
        const int steps = withEllipse ? 400 : 4000;
        const double apart = withEllipse ? ovalsApart : 20;
        int tried = 0;
        int followedCases = 0;
        int farFromNearest = 0;
        int passingAxisEnd = 0;
        int missedBySearch = 0;
        int fourCrossings = 0;
        const int manyMoves = 64;
        while (followedCases < 300 && ++tried < 10000) {
            const auto drawCurve = [&](int kind) {
                Curve curve {Curve::Kind(kind), draws.point(extent), ZrVector()};
                if (kind == Curve::Circle) {
                    curve.q = curve.p + ZrVector(draws.in(300, 2500), 0);
                } else if (kind == Curve::Line) {
                    curve.q = draws.point(extent);
                } else if (kind == Curve::Bezier) {
                    curve.q = draws.point(extent);
                    curve.c1 = draws.point(extent);
                    curve.c2 = draws.point(extent);
                } else {
                    const double length = draws.in(300, 2500);
                    const double angle = draws.in(0, 6.283185307179586);
                    curve.q
                        = curve.p + ZrVector(length * std::cos(angle), length * std::sin(angle));
                    curve.across = draws.in(200, 2000);
                }
                return curve;
            };
            const auto turned = [](ZrVector v, double turn, double scale) {
                return GADMath::scaled(ZrVector(v.x * std::cos(turn) + v.y * std::sin(turn),
                                           v.y * std::cos(turn) - v.x * std::sin(turn)),
                    scale);
            };
            Curve first = drawCurve(firstKind);
            Curve second = drawCurve(secondKind);
            // A curve whose controls zigzag across the line, which it then
            // meets up to three times.
            if (withCurve) {
                Curve &curve = first.kind == Curve::Bezier ? first : second;
                const Curve &line = first.kind == Curve::Bezier ? second : first;
                const ZrVector along = line.q - line.p;
                const ZrVector normal = GADMath::unit(ZrVector(-along.y, along.x));
                const auto across = [&](double s, double side) {
                    return line.p + GADMath::scaled(along, s)
                        + GADMath::scaled(normal, side * draws.in(200, 1500));
                };
                curve.p = across(0.35, 1);
                curve.c1 = across(0.45, -1);
                curve.c2 = across(0.55, 1);
                curve.q = across(0.65, -1);
            }
            // About one centre: the second a circle between the ellipse's
            // semi-axes, or the ellipse turned, so that they meet four times.
            const double low = std::min(GADMath::norm(first.q - first.p), first.across);
            const double high = std::max(GADMath::norm(first.q - first.p), first.across);
            if (aboutOneCentre) {
                second.p = first.p + draws.point(high / 10);
                if (second.kind == Curve::Circle) {
                    second.q = second.p + ZrVector(draws.in(low, high), 0);
                } else {
                    const double turn = draws.in(0.3, 2.8);
                    second.q = second.p + turned(first.q - first.p, turn, draws.in(0.85, 1.15));
                    second.across = first.across * draws.in(0.85, 1.15);
                }
            }
            Curve moved = secondMoves ? second : first;
            // A move, a turn or a resize, each by much of the figure's size
            // (about one centre, by less; a line and a curve, mostly along
            // the line).
            const ZrVector lineAlong = (first.kind == Curve::Line ? first : second).q
                - (first.kind == Curve::Line ? first : second).p;
            ZrVector shift;
            if (aboutOneCentre) {
                shift = draws.point(high / 3);
            } else if (withCurve) {
                const double along = draws.in(-0.25, 0.25);
                shift = GADMath::scaled(lineAlong, along)
                    + GADMath::withLength(ZrVector(-lineAlong.y, lineAlong.x), draws.in(-200, 200));
            } else {
                shift = draws.point(extent);
            }
            const ZrVector axis = moved.q - moved.p;
            moved.p = moved.p + shift;
            if (moved.kind == Curve::Circle) {
                moved.q = moved.p
                    + ZrVector(aboutOneCentre ? draws.in(low, high) : draws.in(300, 2500), 0);
            } else if (moved.kind == Curve::Line) {
                moved.q = moved.q + shift + draws.point(withCurve ? extent / 10 : extent / 2);
            } else if (moved.kind == Curve::Bezier) {
                // Mostly carried: reshaped much, a curve seldom keeps its
                // crossings.
                moved.q = moved.q + shift + draws.point(extent / 10);
                moved.c1 = moved.c1 + shift + draws.point(extent / 10);
                moved.c2 = moved.c2 + shift + draws.point(extent / 10);
            } else {
                const double turn = draws.in(-2, 2);
                const double scale = aboutOneCentre ? draws.in(0.85, 1.15) : draws.in(0.5, 2);
                moved.q = moved.p + turned(axis, turn, scale);
                moved.across
                    = aboutOneCentre ? moved.across * draws.in(0.85, 1.15) : draws.in(200, 2000);
            }
            const Curve &fixed = secondMoves ? first : second;
            const Curve &start = secondMoves ? second : first;
            const std::optional<std::vector<ZrVector>> atStart = crossingsOf(first, second);
            // A curve met once leaves nothing to choose.
            if (!atStart || atStart->size() < (withCurve ? 2u : 1u))
                continue;
            const ZrVector held = (*atStart)[size_t(draws.next() * double(atStart->size()))];
            bool passedAxisEnd = false;
            const std::optional<ZrVector> end
                = followed(fixed, start, moved, secondMoves, held, apart, steps, &passedAxisEnd);
            if (!end || GADMath::norm(*end) > 1e6)
                continue;
            if (passedAxisEnd) {
                ++passingAxisEnd;
                continue;
            }
            // The numeric searches of ellipses may miss a crossing, or stop
            // far from it (long, thin ellipses): such changes are left out.
            if (withEllipse
                && !searchFindsEveryCrossing(
                    first, second, moved, secondMoves, manyMoves, apart / 4)) {
                ++missedBySearch;
                continue;
            }
            ++followedCases;
            if (atStart->size() == 4)
                ++fourCrossings;
            const std::optional<std::vector<ZrVector>> atEnd
                = secondMoves ? crossingsOf(first, moved) : crossingsOf(moved, second);
            if (atEnd && atEnd->size() >= 2
                && GADMath::norm(nearestOf(*atEnd, held) - *end) > apart)
                ++farFromNearest;

            for (const int moves : {1, manyMoves}) {
                ZrDrawingTestState::reset();
                gSnapKinds.fill();
                ZrFigure *f1 = figureFor(first);
                ZrFigure *f2 = figureFor(second);
                ZrTestFigure *d = line(held + ZrVector(-400, 700), held);
                attach(d, 1, ZrAttachmentKind::Intersection, f1, f2);
                // At rest, as the page is when it rebuilds.
                d->noteHeldCrossings();
                ZrFigure *moving = secondMoves ? f2 : f1;
                for (int k = 1; k <= moves; ++k) {
                    placeCurve(moving, blend(start, moved, double(k) / moves));
                    moving->solveAttachments(0);
                }
                const ZrVector reached = pointOf(d, 1);
                // The kernel's ellipse searches stop short of the last
                // digits: the crossing reached is told by the room between
                // crossings.
                const double within = withEllipse ? apart / 4 : 1e-6 * (1 + GADMath::norm(*end));
                QVERIFY2(GADMath::norm(reached - *end) < within,
                    qPrintable(QStringLiteral("case %1 in %2 moves: (%3, %4), followed to (%5, %6)")
                                   .arg(tried)
                                   .arg(moves)
                                   .arg(reached.x, 0, 'g', 17)
                                   .arg(reached.y, 0, 'g', 17)
                                   .arg(end->x, 0, 'g', 17)
                                   .arg(end->y, 0, 'g', 17)));
            }
        }
        QCOMPARE(followedCases, 300);
        // The family holds steps where the crossing nearest the old place
        // is another one (none for two lines, which meet once).
        if (firstKind != Curve::Line || secondKind != Curve::Line)
            QVERIFY2(farFromNearest >= 10, qPrintable(QString::number(farFromNearest)));
        // About one centre most changes keep four crossings, which the
        // order tells apart by the axis; few are left out.
        if (aboutOneCentre)
            QVERIFY2(fourCrossings >= 200, qPrintable(QString::number(fourCrossings)));
        QVERIFY2(passingAxisEnd <= followedCases / 4, qPrintable(QString::number(passingAxisEnd)));
        QVERIFY2(missedBySearch <= followedCases / 4, qPrintable(QString::number(missedBySearch)));
    }

    /// A line whose moving end goes along a circle or ellipse past its
    /// fixed end there, the line's two crossings with it: the end held at
    /// either keeps it (the moving one goes on with the moving end), in one
    /// move, in many that pass the fixed end, and in many that stop on it
    /// for an instant, against a small-step oracle that follows the
    /// crossing that goes on as it came.
    void anEndKeepsItsCrossingWhereAMovingEndPassesTheFixedOne_data()
    {
        QTest::addColumn<int>("curveKind");
        QTest::newRow("line and circle") << int(Curve::Circle);
        QTest::newRow("line and ellipse") << int(Curve::Ellipse);
    }

    void anEndKeepsItsCrossingWhereAMovingEndPassesTheFixedOne()
    {
        QFETCH(int, curveKind);
        Draws draws(5153 + 10 * curveKind);
        const double extent = 3000;
        const bool ellipse = curveKind == Curve::Ellipse;
        // The kernel's ellipse searches stop short of the last digits.
        const double within = ellipse ? 15 : 1e-6;
        int tried = 0;
        int cases = 0;
        int heldMoving = 0;
        while (cases < 200 && ++tried < 2000) {
            Curve round {Curve::Kind(curveKind), draws.point(extent), ZrVector()};
            const double length = draws.in(600, 2500);
            const double angle = draws.in(0, 6.283185307179586);
            round.q = round.p + ZrVector(length * std::cos(angle), length * std::sin(angle));
            round.across = ellipse ? draws.in(0.5, 1.0) * length : 0;
            const double fixedAt = draws.in(0, 6.283185307179586);
            const double side = draws.next() < 0.5 ? -1 : 1;
            const double from = fixedAt + side * draws.in(0.4, 2.5);
            const double to = fixedAt - side * draws.in(0.4, 2.5);
            const ZrVector a = onCurve(round, fixedAt);
            const auto chord = [&](double theta) {
                return Curve {Curve::Line, a, onCurve(round, theta)};
            };
            const bool holdMoving = draws.next() < 0.5;
            const ZrVector held = holdMoving ? chord(from).q : a;
            // The oracle's states: the moving end in fine steps.
            std::vector<std::vector<ZrVector>> states;
            const int fine = 4000;
            for (int k = 1; k <= fine; ++k) {
                const Curve now = chord(from + (to - from) * k / fine);
                states.push_back(ellipse ? wholeLineMeetsOval(now, ovalOf(round))
                                         : linesAndCirclesMeet(now, round));
            }
            const std::optional<ZrVector> expected = followedThroughMeetings(states, held);
            QVERIFY(expected);
            QVERIFY(GADMath::norm(*expected - (holdMoving ? chord(to).q : a)) < 1e-6 * extent);
            ++cases;
            heldMoving += holdMoving;
            // One move; many in even steps; many that stop on the fixed end.
            const int stopAt = 1 + int(draws.next() * 30);
            const std::vector<std::vector<double>> paths {{to},
                [&] {
                    std::vector<double> out;
                    for (int k = 1; k <= 41; ++k)
                        out.push_back(from + (to - from) * k / 41);
                    return out;
                }(),
                [&] {
                    std::vector<double> out;
                    for (int k = 1; k <= stopAt; ++k)
                        out.push_back(from + (fixedAt - from) * k / stopAt);
                    for (int k = 1; k <= 20; ++k)
                        out.push_back(fixedAt + (to - fixedAt) * k / 20);
                    return out;
                }()};
            for (size_t path = 0; path < paths.size(); ++path) {
                ZrDrawingTestState::reset();
                gSnapKinds.fill();
                ZrFigure *moving = figureFor(chord(from));
                ZrFigure *fixed = figureFor(round);
                ZrTestFigure *d = line(held + ZrVector(-400, 700), held);
                attach(d, 1, ZrAttachmentKind::Intersection, moving, fixed);
                d->noteHeldCrossings();
                for (double theta : paths[path]) {
                    placeCurve(moving, chord(theta));
                    moving->solveAttachments(0);
                }
                const ZrVector reached = pointOf(d, 1);
                QVERIFY2(GADMath::norm(reached - *expected) < within * (ellipse ? 1 : extent),
                    qPrintable(QStringLiteral("case %1, path %2: (%3, %4), followed to (%5, %6)")
                                   .arg(tried)
                                   .arg(path)
                                   .arg(reached.x, 0, 'g', 17)
                                   .arg(reached.y, 0, 'g', 17)
                                   .arg(expected->x, 0, 'g', 17)
                                   .arg(expected->y, 0, 'g', 17)));
                QCOMPARE(
                    d->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
            }
        }
        QCOMPARE(cases, 200);
        QVERIFY(heldMoving > 50 && heldMoving < 150);
    }

    /// Two figures that stop meeting across a tangency and meet again: the
    /// end stays where it was, attached, while they do not meet; brought
    /// back, it is on the crossing it held, and a far change after follows
    /// that crossing as the small-step oracle does. In one move each way,
    /// and in many that stop on the tangency.
    void anEndWaitsWhileItsFiguresDoNotMeet_data()
    {
        QTest::addColumn<int>("firstKind");
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<bool>("grows");
        const int line = Curve::Line;
        const int circle = Curve::Circle;
        const int ellipse = Curve::Ellipse;
        QTest::newRow("line and circle, the line leaves") << line << circle << false;
        QTest::newRow("circle and circle, the second leaves") << circle << circle << false;
        QTest::newRow("circle and circle, the second grows round the first")
            << circle << circle << true;
        QTest::newRow("line and ellipse, the line leaves") << line << ellipse << false;
    }

    void anEndWaitsWhileItsFiguresDoNotMeet()
    {
        QFETCH(int, firstKind);
        QFETCH(int, secondKind);
        QFETCH(bool, grows);
        Draws draws(6007 + 100 * firstKind + 10 * secondKind + grows);
        const double extent = 3000;
        const bool withEllipse = secondKind == Curve::Ellipse;
        const double apart = withEllipse ? ovalsApart : 20;
        const double within = withEllipse ? apart / 4 : 1e-6;
        // The line moves (the first); of two circles the second.
        const bool secondMoves = firstKind == Curve::Circle;
        int tried = 0;
        int cases = 0;
        while (cases < 150 && ++tried < 20000) {
            const auto drawCurve = [&](int kind) {
                Curve curve {Curve::Kind(kind), draws.point(extent), ZrVector()};
                if (kind == Curve::Circle) {
                    curve.q = curve.p + ZrVector(draws.in(300, 2500), 0);
                } else if (kind == Curve::Line) {
                    curve.q = draws.point(extent);
                } else {
                    const double length = draws.in(300, 2500);
                    const double angle = draws.in(0, 6.283185307179586);
                    curve.q
                        = curve.p + ZrVector(length * std::cos(angle), length * std::sin(angle));
                    curve.across = draws.in(200, 2000);
                }
                return curve;
            };
            const Curve first = drawCurve(firstKind);
            const Curve second = drawCurve(secondKind);
            const Curve &start = secondMoves ? second : first;
            const Curve &fixed = secondMoves ? first : second;
            const std::optional<std::vector<ZrVector>> atStart = crossingsOf(first, second);
            if (!atStart || atStart->size() != 2
                || GADMath::norm((*atStart)[0] - (*atStart)[1]) < 4 * apart)
                continue;
            // The tangency, and a place past it where they do not meet.
            Curve touching = start;
            Curve away = start;
            if (grows) {
                const double between = GADMath::norm(second.p - first.p);
                const double r1 = GADMath::norm(first.q - first.p);
                touching.q = touching.p + ZrVector(between + r1, 0);
                away.q = away.p + ZrVector(between + r1 + draws.in(50, 1500), 0);
            } else if (secondMoves) {
                const ZrVector out = GADMath::unit(second.p - first.p);
                const double r1 = GADMath::norm(first.q - first.p);
                const double r2 = GADMath::norm(second.q - second.p);
                const ZrVector shift
                    = GADMath::scaled(out, r1 + r2 - GADMath::norm(second.p - first.p));
                touching.p = touching.p + shift;
                touching.q = touching.q + shift;
                const ZrVector further = GADMath::scaled(out, draws.in(50, 1500));
                away.p = touching.p + further;
                away.q = touching.q + further;
            } else {
                const ZrVector along = GADMath::unit(first.q - first.p);
                const ZrVector n = draws.next() < 0.5 ? ZrVector(-along.y, along.x)
                                                      : ZrVector(along.y, -along.x);
                const ZrVector shift
                    = GADMath::scaled(n, offsetToTouch(ovalOf(second), first.p, n));
                touching.p = touching.p + shift;
                touching.q = touching.q + shift;
                const ZrVector further = GADMath::scaled(n, draws.in(50, 1500));
                away.p = touching.p + further;
                away.q = touching.q + further;
            }
            const auto pairOf = [&](const Curve &moving) {
                return secondMoves ? crossingsOf(first, moving) : crossingsOf(moving, second);
            };
            {
                const std::optional<std::vector<ZrVector>> gone = pairOf(away);
                if (!gone || !gone->empty())
                    continue;
            }
            // A far change after the return, which the oracle follows.
            Curve moved = start;
            const ZrVector shift = draws.point(extent / 3);
            moved.p = moved.p + shift;
            if (moved.kind == Curve::Circle)
                moved.q = moved.p + ZrVector(draws.in(300, 2500), 0);
            else
                moved.q = moved.q + shift + draws.point(extent / 6);
            const ZrVector held = (*atStart)[size_t(draws.next() * 2.0)];
            bool passedAxisEnd = false;
            const std::optional<ZrVector> end = followed(fixed, start, moved, secondMoves, held,
                apart, withEllipse ? 400 : 4000, &passedAxisEnd);
            if (!end || GADMath::norm(*end) > 1e6)
                continue;
            if (withEllipse
                && !searchFindsEveryCrossing(first, second, moved, secondMoves, 16, apart / 4))
                continue;
            ++cases;
            // To the tangency, past it, back to it and to the start: in
            // one move each way, or in many that stop on the tangency.
            for (const int moves : {1, 12}) {
                // Each state, and whether it lies past the tangency.
                std::vector<std::pair<Curve, bool>> path;
                const auto go
                    = [&](const Curve &from, const Curve &to, bool pastFirst, bool pastLast) {
                          for (int k = 1; k <= moves; ++k)
                              path.emplace_back(blend(from, to, double(k) / moves),
                                  k < moves ? pastFirst : pastLast);
                      };
                if (moves == 1) {
                    go(start, away, true, true);
                    go(away, start, false, false);
                } else {
                    go(start, touching, false, false);
                    go(touching, away, true, true);
                    go(away, touching, true, false);
                    go(touching, start, false, false);
                }
                ZrDrawingTestState::reset();
                gSnapKinds.fill();
                ZrFigure *f1 = figureFor(first);
                ZrFigure *f2 = figureFor(second);
                ZrTestFigure *d = line(held + ZrVector(-400, 700), held);
                attach(d, 1, ZrAttachmentKind::Intersection, f1, f2);
                d->noteHeldCrossings();
                ZrFigure *moving = secondMoves ? f2 : f1;
                ZrVector lastMet = held;
                for (const auto &[now, past] : path) {
                    placeCurve(moving, now);
                    moving->solveAttachments(0);
                    // Past the tangency the end waits where they last met.
                    if (past)
                        QVERIFY2(pointOf(d, 1) == lastMet,
                            qPrintable(QStringLiteral("case %1 in %2 moves: (%3, %4), was (%5, %6)")
                                           .arg(tried)
                                           .arg(moves)
                                           .arg(pointOf(d, 1).x, 0, 'g', 17)
                                           .arg(pointOf(d, 1).y, 0, 'g', 17)
                                           .arg(lastMet.x, 0, 'g', 17)
                                           .arg(lastMet.y, 0, 'g', 17)));
                    lastMet = pointOf(d, 1);
                    QCOMPARE(
                        d->points.at(1)->attachment().kind, qint32(ZrAttachmentKind::Intersection));
                }
                const QString where = QStringLiteral("case %1 in %2 moves").arg(tried).arg(moves);
                QVERIFY2(GADMath::norm(pointOf(d, 1) - held) < within * (withEllipse ? 1 : extent),
                    qPrintable(where
                        + QStringLiteral(": back at (%1, %2), held (%3, %4)")
                              .arg(pointOf(d, 1).x, 0, 'g', 17)
                              .arg(pointOf(d, 1).y, 0, 'g', 17)
                              .arg(held.x, 0, 'g', 17)
                              .arg(held.y, 0, 'g', 17)));
                placeCurve(moving, moved);
                moving->solveAttachments(0);
                QVERIFY2(GADMath::norm(pointOf(d, 1) - *end) < within * (withEllipse ? 1 : extent),
                    qPrintable(where
                        + QStringLiteral(": (%1, %2), followed to (%3, %4)")
                              .arg(pointOf(d, 1).x, 0, 'g', 17)
                              .arg(pointOf(d, 1).y, 0, 'g', 17)
                              .arg(end->x, 0, 'g', 17)
                              .arg(end->y, 0, 'g', 17)));
            }
        }
        QCOMPARE(cases, 150);
    }

    /// A line from P through a circle's centre, ended where it meets
    /// another circle, keeps that crossing however far the other circle
    /// goes in one move: the same as in many moves and as the oracle's.
    void aLineThroughACentreKeepsItsCrossing()
    {
        Draws draws(4241);
        const double extent = 3000;
        int tried = 0;
        int followedCases = 0;
        int farFromNearest = 0;
        while (followedCases < 300 && ++tried < 10000) {
            const ZrVector centre = draws.point(extent);
            const ZrVector p = draws.point(extent);
            const Curve radial {Curve::Line, centre, p};
            const Curve onto {Curve::Circle, draws.point(extent), ZrVector()};
            Curve start = onto;
            start.q = start.p + ZrVector(draws.in(300, 2500), 0);
            Curve moved = start;
            moved.p = moved.p + draws.point(extent);
            moved.q = moved.p + ZrVector(draws.in(300, 2500), 0);
            const std::optional<std::vector<ZrVector>> atStart = crossingsOf(radial, start);
            if (!atStart || atStart->empty())
                continue;
            const ZrVector held = (*atStart)[size_t(draws.next() * double(atStart->size()))];
            bool passedAxisEnd = false;
            const std::optional<ZrVector> end
                = followed(radial, start, moved, true, held, 20, 4000, &passedAxisEnd);
            if (!end || GADMath::norm(*end) > 1e6)
                continue;
            ++followedCases;
            if (GADMath::norm(nearestOf(*crossingsOf(radial, moved), held) - *end) > 20)
                ++farFromNearest;
            for (const int moves : {1, 64}) {
                ZrDrawingTestState::reset();
                gSnapKinds.fill();
                ZrTestCircle *round = circle(centre, 100);
                ZrFigure *other = figureFor(start);
                ZrTestFigure *d = line(p, held);
                attach(d, 1, ZrAttachmentKind::RadialOnto, round, other);
                d->noteHeldCrossings();
                for (int k = 1; k <= moves; ++k) {
                    placeCurve(other, blend(start, moved, double(k) / moves));
                    other->solveAttachments(0);
                }
                QCOMPARE(pointOf(d, 0), p);
                const ZrVector reached = pointOf(d, 1);
                QVERIFY2(GADMath::norm(reached - *end) < 1e-6 * (1 + GADMath::norm(*end)),
                    qPrintable(QStringLiteral("case %1 in %2 moves: (%3, %4), followed to (%5, %6)")
                                   .arg(tried)
                                   .arg(moves)
                                   .arg(reached.x, 0, 'g', 17)
                                   .arg(reached.y, 0, 'g', 17)
                                   .arg(end->x, 0, 'g', 17)
                                   .arg(end->y, 0, 'g', 17)));
            }
        }
        QCOMPARE(followedCases, 300);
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
