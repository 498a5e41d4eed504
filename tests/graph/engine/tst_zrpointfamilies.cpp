#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
using Real = long double;

/// A number as the function language reads it: plain decimals, no
/// exponent, exact for the dyadic numbers the families use.
QString literal(double v)
{
    QString text = QString::number(v, 'f', 60);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return QStringLiteral("(%1)").arg(text);
}

/// One generated function: its text, its closed form with the first two
/// derivatives (in the plane's unit), and where the oracle looks.
struct Family
{
    QString text;
    std::function<Real(Real)> f, d1, d2;
    /// Points the closed form puts exactly (chosen roots, flat inflections);
    /// the dense scan finds the others.
    std::vector<Real> exactZeros, exactExtremes, exactInflections;
    /// Whether each inflection is stationary (f' = 0 there).
    bool stationaryInflections = false;
    /// Polynomials with real roots only: zeros, extremes and inflections
    /// are bracketed by Rolle's theorem, so close pairs are found whatever
    /// the scan's step.
    bool rolle = false;
};

/// The sign changes of g over the brackets between consecutive points,
/// bisected in long double.
std::vector<Real> signChanges(const std::function<Real(Real)> &g, std::vector<Real> cuts)
{
    std::vector<Real> found;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        Real a = cuts[i], b = cuts[i + 1];
        // An end on a zero of g (a multiple root as a cut) takes the sign
        // just inside.
        const Real inward = (b - a) * 1e-9L;
        const Real ga = g(a) != 0 ? g(a) : g(a + inward);
        const Real gb = g(b) != 0 ? g(b) : g(b - inward);
        if (!((ga < 0 && gb > 0) || (ga > 0 && gb < 0)))
            continue;
        for (int step = 0; step < 200; ++step) {
            const Real m = a + (b - a) / 2;
            if (m <= a || m >= b)
                break;
            const Real gm = g(m);
            if (gm == 0) {
                a = b = m;
                break;
            }
            ((gm < 0) == (ga < 0) ? a : b) = m;
        }
        found.push_back(a + (b - a) / 2);
    }
    return found;
}

/// Sign changes of g on a scan of the interval, plus zeros of g at the
/// given points where its sign changes across them.
std::vector<Real> scanned(
    const std::function<Real(Real)> &g, Real low, Real high, int steps, std::vector<Real> extra)
{
    std::vector<Real> cuts;
    for (int i = 0; i <= steps; ++i)
        cuts.push_back(low + (high - low) * i / steps);
    for (const Real x : extra)
        if (x > low && x < high)
            cuts.push_back(x);
    std::sort(cuts.begin(), cuts.end());
    // A cut on a zero of g: the zero is the cut itself where g changes
    // sign across it.
    std::vector<Real> found = signChanges(g, cuts);
    const Real h = (high - low) / steps / 4;
    for (const Real x : cuts)
        if (x > low && x < high && g(x) == 0 && (g(x - h) < 0) != (g(x + h) < 0))
            found.push_back(x);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                    [](Real a, Real b) { return std::fabs(a - b) <= 1e-15L * (1 + std::fabs(a)); }),
        found.end());
    return found;
}
} // namespace

/// The points of interest of y = f(x) over generated families, against an
/// oracle written here from each family's closed-form derivatives.
class TestZrPointFamilies : public QObject
{
    Q_OBJECT

private slots:
    void pointsFollowTheDerivatives_data();
    void pointsFollowTheDerivatives();
    void flatAndWideCases_data();
    void flatAndWideCases();
};

void TestZrPointFamilies::pointsFollowTheDerivatives_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("angles");
    QTest::addColumn<int>("seed");
    // 0 polynomials with chosen roots and multiplicities, 1 close root
    // pairs, 2 flat inflections, 3 polynomials times exponentials, 4 times
    // sines, 5 steps.
    const int counts[] = {90, 60, 48, 50, 50, 45};
    for (const double width : {10.0, 400.0, 1000.0})
        for (const int angles : {int(AngleSystemRadians), int(AngleSystemDegrees)})
            for (int family = 0; family < 6; ++family)
                for (int seed = 0; seed < counts[family]; ++seed)
                    QTest::addRow("family %d, width %g, %s, %d", family, width,
                        angles == AngleSystemRadians ? "radians" : "degrees", seed)
                        << family << width << angles << seed;
}

namespace {
/// Deterministic choices from a seed.
struct Choices
{
    unsigned state;
    int below(int n)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    }
};

/// c * prod (x - r)^m from roots and multiplicities.
Family polynomial(const std::vector<double> &roots, const std::vector<int> &powers, double half)
{
    // Scaled by a power of 2 to values of about 1 on the plane: within the
    // engine's value range.
    Real largest = 0;
    for (int i = 0; i <= 4000; ++i) {
        Real y = 1;
        const Real x = -half + 2 * half * i / 4000;
        for (size_t k = 0; k < roots.size(); ++k)
            y *= std::pow(x - Real(roots[k]), powers[k]);
        largest = std::max(largest, std::fabs(y));
    }
    const double c = std::ldexp(1.0, -int(std::ceil(std::log2(double(largest)))));
    Family fam;
    fam.text = QStringLiteral("y=") + literal(c);
    for (size_t i = 0; i < roots.size(); ++i)
        fam.text += QStringLiteral("*(x-%1)^%2").arg(literal(roots[i])).arg(powers[i]);
    // At a root r_i of multiplicity m the Taylor terms of the product:
    // f' = c P (m = 1), f'' = 2 c P (m = 2) or 2 c P S (m = 1), else 0,
    // with P the other factors at r_i and S their logarithmic derivative.
    const auto atRoot = [roots, powers, c](size_t i, int order) {
        Real product = c, sum = 0;
        for (size_t j = 0; j < roots.size(); ++j)
            if (j != i) {
                product *= std::pow(Real(roots[i]) - Real(roots[j]), powers[j]);
                sum += powers[j] / (Real(roots[i]) - Real(roots[j]));
            }
        if (order == 1)
            return powers[i] == 1 ? product : Real(0);
        return powers[i] == 2 ? 2 * product : powers[i] == 1 ? 2 * product * sum : Real(0);
    };
    // The value itself from the product (exact sign near every root).
    fam.f = [roots, powers, c](Real x) {
        Real y = c;
        for (size_t i = 0; i < roots.size(); ++i)
            y *= std::pow(x - Real(roots[i]), powers[i]);
        return y;
    };
    // f'/f = sum m/(x-r), (f'/f)' = -sum m/(x-r)^2: exact signs near the
    // roots, where the expanded coefficients cancel.
    fam.d1 = [roots, powers, f = fam.f, atRoot](Real x) {
        Real s = 0;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (x == Real(roots[i]))
                return atRoot(i, 1);
            s += powers[i] / (x - Real(roots[i]));
        }
        return f(x) * s;
    };
    // (f'/f)^2 + (f'/f)' as its sum over pairs of roots, which cancels
    // nothing: m_i m_j / ((x-r_i)(x-r_j)) over i != j plus
    // m_i (m_i - 1) / (x-r_i)^2.
    fam.d2 = [roots, powers, f = fam.f, atRoot](Real x) {
        std::vector<Real> q;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (x == Real(roots[i]))
                return atRoot(i, 2);
            q.push_back(1 / (x - Real(roots[i])));
        }
        Real sum = 0;
        for (size_t i = 0; i < q.size(); ++i) {
            sum += Real(powers[i]) * (powers[i] - 1) * q[i] * q[i];
            for (size_t j = 0; j < q.size(); ++j)
                if (j != i)
                    sum += Real(powers[i]) * powers[j] * q[i] * q[j];
        }
        return f(x) * sum;
    };
    fam.rolle = true;
    for (size_t i = 0; i < roots.size(); ++i) {
        fam.exactZeros.push_back(roots[i]);
        if (powers[i] % 2 == 0)
            fam.exactExtremes.push_back(roots[i]);
        else if (powers[i] >= 3)
            fam.exactInflections.push_back(roots[i]);
    }
    return fam;
}
} // namespace

void TestZrPointFamilies::pointsFollowTheDerivatives()
{
    QFETCH(int, family);
    QFETCH(double, width);
    QFETCH(int, angles);
    QFETCH(int, seed);
    Choices choose {unsigned(seed * 7919 + family * 104729 + int(width) * 31 + angles)};
    const double half = width;
    const double unit = angles == AngleSystemDegrees ? M_PI / 180 : 1.0;
    // A grid of exact numbers across the plane.
    const auto place = [&](int range) { return half * (choose.below(2 * range + 1) - range) / 64; };
    Family fam;
    switch (family) {
    case 0: {
        std::vector<double> roots;
        std::vector<int> powers;
        const int count = 1 + choose.below(4);
        while (int(roots.size()) < count) {
            const double r = place(56);
            if (std::find(roots.begin(), roots.end(), r) != roots.end())
                continue;
            roots.push_back(r);
            powers.push_back(1 + choose.below(3));
        }
        fam = polynomial(roots, powers, half);
        break;
    }
    case 1: {
        // Two roots 2^-k of the plane apart, beside one or two others.
        const double r = place(40);
        const double gap = half * std::ldexp(1.0, -(8 + choose.below(12)));
        std::vector<double> roots {r, r + gap};
        std::vector<int> powers {1, 1};
        for (int k = choose.below(3); k > 0; --k) {
            const double other = place(56);
            if (std::fabs(other - r) > 2 * gap + half / 64
                && std::find(roots.begin(), roots.end(), other) == roots.end()) {
                roots.push_back(other);
                powers.push_back(1 + choose.below(2));
            }
        }
        fam = polynomial(roots, powers, half);
        break;
    }
    case 2: {
        // a (x - h)^n + b x + k, n = 5, 7, 9: flat inflections.
        const int n = 5 + 2 * choose.below(3);
        const double h = place(40);
        const double a = std::ldexp(choose.below(2) ? 1.0 : -1.0, -n * int(std::log2(half)));
        const int kind = choose.below(3);
        const double b = kind == 0 ? 0.0 : std::ldexp(kind == 1 ? 1.0 : -1.0, -choose.below(8));
        const double k = place(8) / half;
        fam.text = QStringLiteral("y=%1*(x-%2)^%3+%4*x+%5")
                       .arg(literal(a), literal(h))
                       .arg(n)
                       .arg(literal(b), literal(k));
        fam.f = [=](Real x) { return a * std::pow(x - h, n) + b * x + k; };
        fam.d1 = [=](Real x) { return a * n * std::pow(x - h, n - 1) + b; };
        fam.d2 = [=](Real x) { return a * n * (n - 1) * std::pow(x - h, n - 2); };
        fam.exactInflections.push_back(h);
        fam.stationaryInflections = b == 0;
        break;
    }
    case 3: {
        // (x - r)(x - s) e^(c x), c scaled to the plane.
        const double r = place(40), s = place(40) + half / 128;
        const double c = (choose.below(2) ? 1.0 : -1.0) * (1 + choose.below(3)) * 4 / half;
        const double cw = c;
        fam.text
            = QStringLiteral("y=(x-%1)*(x-%2)*e^(%3*x)").arg(literal(r), literal(s), literal(cw));
        fam.f = [=](Real x) { return (x - r) * (x - s) * std::exp(cw * x); };
        fam.d1 = [=](Real x) {
            return ((x - r) + (x - s) + cw * (x - r) * (x - s)) * std::exp(cw * x);
        };
        fam.d2 = [=](Real x) {
            const Real p = (x - r) * (x - s), p1 = 2 * x - r - s;
            return (2 + 2 * cw * p1 + cw * cw * p) * std::exp(cw * x);
        };
        fam.exactZeros = {r, s};
        break;
    }
    case 4: {
        // (x - r) sin(w x) with a few periods on the plane, in its unit.
        const double r = place(40);
        const double periods = 1 + choose.below(4);
        // w in the plane's unit per x: periods full turns across the plane.
        const double w
            = std::ldexp(1.0, int(std::round(std::log2(periods * 2 * M_PI / unit / (2 * half)))));
        const Real k = Real(w) * unit;
        fam.text = QStringLiteral("y=(x-%1)*sin(%2*x)").arg(literal(r), literal(w));
        fam.f = [=](Real x) { return (x - r) * std::sin(k * x); };
        fam.d1 = [=](Real x) { return std::sin(k * x) + (x - r) * k * std::cos(k * x); };
        fam.d2
            = [=](Real x) { return 2 * k * std::cos(k * x) - (x - r) * k * k * std::sin(k * x); };
        fam.exactZeros = {r};
        break;
    }
    default: {
        // gint(a x + b) + c x: steps on a line, no extremes or inflections.
        const double a = std::ldexp(1.0, 2 - int(std::log2(half))) * (1 + choose.below(3));
        const double b = place(8) / half;
        const double c = (choose.below(2) ? 1.0 : -1.0) * a / (2 + choose.below(3));
        fam.text = QStringLiteral("y=gint(%1*x+%2)+%3*x").arg(literal(a), literal(b), literal(c));
        fam.f = [=](Real x) { return std::floor(a * x + b) + c * x; };
        fam.d1 = [=](Real) { return Real(c); };
        fam.d2 = [=](Real) { return Real(0); };
        break;
    }
    }

    // The oracle: zeros, extremes and inflections of the closed form.
    const Real low = -half, high = half;
    constexpr int steps = 20000;
    std::vector<Real> zeros, extremes, inflections;
    if (fam.rolle) {
        // Between consecutive distinct roots of f, f' changes sign once;
        // between those of f', f'' once (all roots real).
        std::vector<Real> cuts {low, high};
        cuts.insert(cuts.end(), fam.exactZeros.begin(), fam.exactZeros.end());
        std::sort(cuts.begin(), cuts.end());
        zeros = fam.exactZeros;
        extremes = signChanges(fam.d1, cuts);
        for (const Real x : fam.exactExtremes)
            extremes.push_back(x);
        std::vector<Real> cuts1 = cuts;
        cuts1.insert(cuts1.end(), extremes.begin(), extremes.end());
        std::sort(cuts1.begin(), cuts1.end());
        cuts1.erase(std::unique(cuts1.begin(), cuts1.end()), cuts1.end());
        inflections = signChanges(fam.d2, cuts1);
        // An inflection on a cut itself (an odd function about a root).
        const Real h = (high - low) * 1e-9L;
        for (const Real x : cuts1)
            if (x > low && x < high && fam.d2(x) == 0 && (fam.d2(x - h) < 0) != (fam.d2(x + h) < 0)
                && std::find(inflections.begin(), inflections.end(), x) == inflections.end())
                inflections.push_back(x);
        for (const Real x : fam.exactInflections)
            inflections.push_back(x);
    } else {
        // The chosen roots are zeros also where f keeps its sign across
        // them (a double root of the product).
        zeros = scanned(fam.f, low, high, steps, fam.exactZeros);
        for (const Real x : fam.exactZeros)
            if (std::none_of(zeros.begin(), zeros.end(), [x](Real z) { return z == x; }))
                zeros.push_back(x);
        extremes = scanned(fam.d1, low, high, steps, fam.exactExtremes);
        inflections = scanned(fam.d2, low, high, steps, fam.exactInflections);
        if (family == 5) {
            // A sign change of f across a jump is no zero.
            zeros.erase(std::remove_if(zeros.begin(), zeros.end(),
                            [&](Real x) { return std::fabs(fam.f(x)) > 1e-9L; }),
                zeros.end());
        }
    }
    const auto inside = [&](std::vector<Real> &points) {
        points.erase(std::remove_if(points.begin(), points.end(),
                         [&](Real x) { return x <= low || x >= high; }),
            points.end());
    };
    inside(zeros);
    inside(extremes);
    inside(inflections);

    // The plane holds the whole curve: y within 1.25 times its largest value.
    Real largest = 0;
    for (int i = 0; i <= steps; ++i)
        largest = std::max(largest, std::fabs(fam.f(low + (high - low) * i / steps)));
    for (const std::vector<Real> *points : {&zeros, &extremes, &inflections})
        for (const Real x : *points)
            largest = std::max(largest, std::fabs(fam.f(x)));
    const double yHalf
        = std::ldexp(1.0, int(std::ceil(std::log2(double(largest) * 1.25 + 1e-300))));
    ZrEnginePlane grid(QString::number(-half), QString::number(half),
        QString::number(-yHalf, 'f', 0 > std::log10(yHalf) ? 40 : 0),
        QString::number(yHalf, 'f', 0 > std::log10(yHalf) ? 40 : 0), angles);
    ZrFunction5 function;
    grid.compiled(function, fam.text)->recalculate();
    QVERIFY2(function.valid, qPrintable(fam.text));

    // Where the oracle's points are checked: a few sample spacings inside
    // the plane's edges.
    const Real margin = Real(width) / 100;
    const auto checked = [&](Real x) { return x > low + margin && x < high - margin; };
    const auto agrees = [](Real listed, Real expected) {
        return std::fabs(listed - expected) <= 1e-9L * std::max<Real>(1, std::fabs(expected));
    };
    const QString what = fam.text + QStringLiteral(" on +-%1: %2 at %3");
    const auto compare
        = [&](const QList<int> &types, const std::vector<Real> &expected, const char *name) {
              std::vector<const ZrPointOfInterest *> listed;
              for (const ZrPointOfInterest &p : function.pointsOfInterest)
                  if (types.contains(p.type))
                      listed.push_back(&p);
              for (const ZrPointOfInterest *p : listed) {
                  const Real x = p->point.x;
                  if (!checked(x))
                      continue;
                  const bool real = std::any_of(
                      expected.begin(), expected.end(), [&](Real e) { return agrees(x, e); });
                  QVERIFY2(real, qPrintable(what.arg(width).arg(name).arg(double(x), 0, 'g', 17)));
                  // Its value is the function's there, to the double's rounding
                  // of the plane's values.
                  QVERIFY2(std::fabs(p->point.y - fam.f(x)) <= 1e-12L * yHalf,
                      qPrintable(what.arg(width).arg(name).arg(double(x), 0, 'g', 17)));
              }
              for (const Real e : expected) {
                  if (!checked(e))
                      continue;
                  const bool found = std::any_of(listed.begin(), listed.end(),
                      [&](const auto *p) { return agrees(p->point.x, e); });
                  QVERIFY2(found,
                      qPrintable(what.arg(width)
                                     .arg(QStringLiteral("missing ") + name)
                                     .arg(double(e), 0, 'g', 17)));
              }
          };
    compare({PoiZero}, zeros, "zero");
    compare({PoiMaximum, PoiMinimum}, extremes, "extreme");
    compare({PoiInflection, PoiStationaryInflection}, inflections, "inflection");
    for (const ZrPointOfInterest &p : function.pointsOfInterest) {
        if (!checked(p.point.x))
            continue;
        const Real x = p.point.x;
        if (p.type == PoiMaximum || p.type == PoiMinimum) {
            // The curvature's sign, or the slope's across it, tells the kind.
            const Real h = Real(width) * 1e-7L;
            const bool maximum = fam.d1(x - h) > 0 && fam.d1(x + h) < 0;
            const bool minimum = fam.d1(x - h) < 0 && fam.d1(x + h) > 0;
            QVERIFY2(p.type == PoiMaximum ? maximum : minimum,
                qPrintable(what.arg(width).arg("kind of extreme").arg(double(x), 0, 'g', 17)));
        }
        if (p.type == PoiInflection || p.type == PoiStationaryInflection) {
            // Stationary exactly where the closed form's slope is 0 there.
            const bool stationary = fam.stationaryInflections
                || (fam.rolle
                    && std::find(fam.exactInflections.begin(), fam.exactInflections.end(), x)
                        != fam.exactInflections.end());
            QVERIFY2((p.type == PoiStationaryInflection) == stationary,
                qPrintable(what.arg(width).arg("kind of inflection").arg(double(x), 0, 'g', 17)));
        }
    }
}

Q_DECLARE_METATYPE(std::vector<std::vector<double>>)

// Flat inflections and extremes, steps and wide planes: each listed point
// of the kinds named is one of the expected (kind, x, y) to 1e-9, and
// each expected one is listed. References: by hand (x^7-2x+3 bends at 0,
// (x+2)^5-3x+1 at -2, |x^2-2x-3| at its corners -1 and 3, x^3-3x turns at
// -1 and 1 and is 0 at 0 and +-sqrt(3)); sin(2x)+cos(x) from mpmath 1.3
// (findroot of 2cos(2x)-sin(x) at 30 digits).
void TestZrPointFamilies::flatAndWideCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("half");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<std::vector<std::vector<double>>>("expected");
    const QList<int> bends {PoiInflection, PoiStationaryInflection};
    const QList<int> turns {PoiMaximum, PoiMinimum};
    const double root3 = 1.7320508075688773;
    QTest::newRow("x^7-2x+3 bends at 0, not flat")
        << "y=x^7-2x+3" << 10.0 << bends
        << std::vector<std::vector<double>> {{PoiInflection, 0, 3}};
    QTest::newRow("0.000001x^3 is flat at 0")
        << "y=0.000001x^3" << 10.0 << bends
        << std::vector<std::vector<double>> {{PoiStationaryInflection, 0, 0}};
    QTest::newRow("(x+2)^5-3x+1 bends at -2")
        << "y=(x+2)^5-3x+1" << 10.0 << bends
        << std::vector<std::vector<double>> {{PoiInflection, -2, 7}};
    QTest::newRow("sin(2x)+cos(x) turns to the double's precision")
        << "y=sin(2x)+cos(x)" << 3.0 << turns
        << std::vector<std::vector<double>> {{PoiMaximum, -2.1386256997235406, 0.3690087298281905},
               {PoiMaximum, 0.63486687113357065, 1.7601725930460869},
               {PoiMinimum, -1.0029669538662527, -0.3690087298281905},
               {PoiMinimum, 2.5067257824562226, -1.7601725930460869}};
    QTest::newRow("e^(-x)sin(3x) far out is not flat")
        << "y=e^(-x)*sin(3x)" << 25.0 << QList<int> {PoiStationaryInflection}
        << std::vector<std::vector<double>> {};
    QTest::newRow("corners of |x^2-2x-3| bend at 0")
        << "y=abs(x^2-2x-3)" << 10.0 << bends
        << std::vector<std::vector<double>> {{PoiInflection, -1, 0}, {PoiInflection, 3, 0}};
    QTest::newRow("gint(x)-x has no extremes")
        << "y=gint(x)-x" << 10.0 << turns << std::vector<std::vector<double>> {};
    for (const double half : {10.0, 400.0, 1000.0}) {
        QTest::addRow("x^3-3x on +-%g turns", half)
            << "y=x^3-3x" << half << turns
            << std::vector<std::vector<double>> {{PoiMaximum, -1, 2}, {PoiMinimum, 1, -2}};
        QTest::addRow("x^3-3x on +-%g crosses", half)
            << "y=x^3-3x" << half << QList<int> {PoiZero}
            << std::vector<std::vector<double>> {
                   {PoiZero, -root3, 0}, {PoiZero, 0, 0}, {PoiZero, root3, 0}};
    }
}

void TestZrPointFamilies::flatAndWideCases()
{
    QFETCH(QString, text);
    QFETCH(double, half);
    QFETCH(QList<int>, kinds);
    QFETCH(std::vector<std::vector<double>>, expected);
    ZrEnginePlane grid(QString::number(-half), QString::number(half));
    ZrFunction5 function;
    grid.compiled(function, text)->recalculate();
    const auto matches = [](const ZrPointOfInterest &p, const std::vector<double> &e) {
        return p.type == int(e[0])
            && std::fabs(p.point.x - e[1]) <= 1e-9 * std::max(1.0, std::fabs(e[1]))
            && std::fabs(p.point.y - e[2]) <= 1e-9 * std::max(1.0, std::fabs(e[2]));
    };
    for (const ZrPointOfInterest &p : function.pointsOfInterest) {
        if (!kinds.contains(p.type))
            continue;
        QVERIFY2(std::any_of(expected.begin(), expected.end(),
                     [&](const std::vector<double> &e) { return matches(p, e); }),
            qPrintable(QStringLiteral("%1 at (%2, %3)")
                           .arg(p.type)
                           .arg(p.point.x, 0, 'g', 17)
                           .arg(p.point.y, 0, 'g', 17)));
    }
    for (const std::vector<double> &e : expected)
        QVERIFY2(std::any_of(function.pointsOfInterest.begin(), function.pointsOfInterest.end(),
                     [&](const ZrPointOfInterest &p) { return matches(p, e); }),
            qPrintable(QStringLiteral("missing %1 at %2").arg(e[0]).arg(e[1], 0, 'g', 17)));
}

ZR_TEST_MAIN(TestZrPointFamilies)
#include "tst_zrpointfamilies.moc"
