#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
/// The kinds a singular place is listed as.
bool isSingularKind(int type)
{
    return type == PoiVerticalAsymptote || type == PoiHole || type == PoiDomainStart
        || type == PoiDomainEnd;
}

/// The kinds that need a value of the function at their place.
bool needsValue(int type)
{
    return type == PoiZero || type == PoiMaximum || type == PoiMinimum || type == PoiInflection
        || type == PoiStationaryInflection;
}

/// v rounded to 6 decimals, as the labels show it ("0" for -0).
QString sixPlaces(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return QString::number(r == 0.0 ? 0.0 : r, 'f', 6);
}

/// The listed singular points as "type@(x,y)" to 6 decimals, sorted; an
/// asymptote's y is not shown.
QStringList singularListed(const ZrFunction5 &function)
{
    QStringList points;
    for (const ZrPointOfInterest &p : function.pointsOfInterest)
        if (isSingularKind(p.type))
            points << QStringLiteral("%1@(%2,%3)")
                          .arg(p.type)
                          .arg(sixPlaces(p.point.x),
                              p.type == PoiVerticalAsymptote ? QStringLiteral("-")
                                                             : sixPlaces(p.point.y));
    points.sort();
    return points;
}

/// A number as the text of a function reads it back.
QString number(double v)
{
    return QString::number(v, 'g', 17);
}

/// "(x-a)" with the sign written out.
QString shifted(double a)
{
    return a >= 0 ? QStringLiteral("(x-%1)").arg(number(a))
                  : QStringLiteral("(x+%1)").arg(number(-a));
}

/// What a generated function's closed form says about its singular
/// places on a plane.
struct Oracle
{
    QString text;
    std::vector<double> asymptotes;
    /// Holes and open or closed ends: x, the limit (or value) and the kind.
    struct Point
    {
        double x;
        double y;
        int type;
    };
    std::vector<Point> points;
    /// Places where the function has no value.
    std::vector<double> noValue;
    /// Zeros at the ends of the values (sqrt of a polynomial).
    std::vector<double> zeros;
};

/// Within the x's rounding of the place (far inside the 6 places shown).
bool samePlace(double x, double oracle)
{
    return std::fabs(x - oracle) <= 1e-9 * std::max(1.0, std::fabs(oracle));
}

/// Every listed singular point is where the oracle puts it (x to its
/// rounding, y to the places shown), every one the oracle has inside the
/// plane is listed, no point shows a value that is none, and nothing needing
/// a value lies at a place without one. Empty when all holds.
QString compareWithOracle(const ZrFunction5 &function, const Oracle &oracle, double range)
{
    const auto inside = [range](double x) { return std::fabs(x) <= 0.97 * range; };
    QStringList faults;
    for (const ZrPointOfInterest &p : function.pointsOfInterest) {
        if (p.type == PoiRejected)
            continue;
        const QString at
            = QStringLiteral("%1@(%2,%3)").arg(p.type).arg(number(p.point.x), number(p.point.y));
        if (!ZrFunction5::isValue(p.point.x) || !ZrFunction5::isValue(p.point.y)) {
            faults << QStringLiteral("no value shown: ") + at;
            continue;
        }
        if (needsValue(p.type)) {
            for (double x : oracle.noValue)
                if (std::fabs(p.point.x - x) <= 1e-6 * std::max(1.0, std::fabs(x)))
                    faults << QStringLiteral("at a place without a value: ") + at;
            continue;
        }
        if (p.type == PoiVerticalAsymptote) {
            if (std::none_of(oracle.asymptotes.begin(), oracle.asymptotes.end(),
                    [&p](double x) { return samePlace(p.point.x, x); }))
                faults << QStringLiteral("no asymptote there: ") + at;
            continue;
        }
        if (!isSingularKind(p.type))
            continue;
        // Typed domain ends are not generated: every end is the function's.
        const auto match = std::find_if(oracle.points.begin(), oracle.points.end(),
            [&p](const Oracle::Point &o) { return o.type == p.type && samePlace(p.point.x, o.x); });
        if (match == oracle.points.end()) {
            faults << QStringLiteral("not the oracle's: ") + at;
            continue;
        }
        const int places = p.valuePlaces >= 0 ? std::min(6, int(p.valuePlaces)) : 6;
        const double shownError = 0.5 * std::pow(10.0, -places);
        if (!(std::fabs(p.point.y - match->y)
                    <= std::min(shownError, 1e-7 * std::max(1.0, std::fabs(match->y)))
                || (places < 6 && std::fabs(p.point.y - match->y) <= shownError)))
            faults << QStringLiteral("y is not %1: ").arg(number(match->y)) + at;
    }
    const auto listed = [&function](int type, double x) {
        return std::any_of(function.pointsOfInterest.begin(), function.pointsOfInterest.end(),
            [type, x](
                const ZrPointOfInterest &p) { return p.type == type && samePlace(p.point.x, x); });
    };
    for (double x : oracle.asymptotes)
        if (inside(x) && !listed(PoiVerticalAsymptote, x))
            faults << QStringLiteral("asymptote missing at ") + number(x);
    for (const Oracle::Point &o : oracle.points)
        if (inside(o.x) && !listed(o.type, o.x))
            faults << QStringLiteral("%1 missing at (%2, %3)")
                          .arg(o.type)
                          .arg(number(o.x), number(o.y));
    for (double x : oracle.zeros)
        if (inside(x) && !listed(PoiZero, x))
            faults << QStringLiteral("zero missing at ") + number(x);
    return faults.join(QStringLiteral("; "));
}

/// The generated families on a plane of x and y from -range to range.
class Families
{
public:
    Families(double range, int angleSystem, unsigned seed)
        : range(range), halfTurn(angleSystem == AngleSystemDegrees ? 180.0 : M_PI), rng(seed)
    { }

    /// A place on a grid of sixteenths of the range, well inside it.
    double place()
    {
        std::uniform_int_distribution<int> step(-13, 13);
        return step(rng) * range / 16;
    }
    /// Distinct places.
    std::vector<double> places(int count)
    {
        std::vector<double> chosen;
        while (int(chosen.size()) < count) {
            const double x = place();
            if (std::find(chosen.begin(), chosen.end(), x) == chosen.end())
                chosen.push_back(x);
        }
        return chosen;
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

    Oracle next(int family)
    {
        Oracle o;
        switch (family) {
        case 0: {
            // (x-h)(x-r)/((x-h)(x-p)^m): a hole at h, a pole at p.
            const std::vector<double> v = places(3);
            const double h = v[0], r = v[1], p = v[2];
            const int m = 1 + pick(2);
            o.text
                = QStringLiteral("y=%1%2/(%1%3^%4)").arg(shifted(h), shifted(r), shifted(p)).arg(m);
            o.points.push_back({h, (h - r) / std::pow(h - p, m), PoiHole});
            o.asymptotes = {p};
            o.noValue = {h, p};
            break;
        }
        case 1: {
            // (x-h)/((x-h)(x-p)(x-q)): a hole and two poles.
            const std::vector<double> v = places(3);
            const double h = v[0], p = v[1], q = v[2];
            o.text = QStringLiteral("y=%1/(%1%2%3)").arg(shifted(h), shifted(p), shifted(q));
            o.points.push_back({h, 1 / ((h - p) * (h - q)), PoiHole});
            o.asymptotes = {p, q};
            o.noValue = {h, p, q};
            break;
        }
        case 2: {
            // Tangents, secants and cotangents of s poles per range, times
            // or over polynomials.
            const double s = std::array<double, 4> {0.7, 1.3, 2.9, 4.1}[size_t(pick(4))];
            const double q = s * halfTurn / range;
            const double a = place() + range / 37;
            const int form = pick(4);
            const QString angle = QStringLiteral("(%1x)").arg(number(q));
            if (form == 0)
                o.text = QStringLiteral("y=%1tan%2").arg(shifted(a), angle);
            else if (form == 1)
                o.text = QStringLiteral("y=tan%1/(x^2+%2)").arg(angle, number(std::fabs(a) + 1));
            else if (form == 2)
                o.text = QStringLiteral("y=sec%1%2").arg(angle, shifted(a));
            else
                o.text = QStringLiteral("y=cot%1+%2").arg(angle, number(std::fabs(a)));
            const double offset = form == 3 ? 0.0 : 0.5;
            for (int k = -10; k <= 10; ++k) {
                const double x = (k + offset) * halfTurn / q;
                if (std::fabs(x) <= 1.1 * range) {
                    o.asymptotes.push_back(x);
                    o.noValue.push_back(x);
                }
            }
            break;
        }
        case 3: {
            // Logarithms of functions with crossing and touching zeros.
            const std::vector<double> v = places(2);
            const double a = std::min(v[0], v[1]), b = std::max(v[0], v[1]);
            const int form = pick(4);
            if (form == 0) {
                o.text = QStringLiteral("y=ln(%1%2)").arg(shifted(a), shifted(b));
                o.asymptotes = {a, b};
            } else if (form == 1) {
                o.text = QStringLiteral("y=ln(%1^2)").arg(shifted(a));
                o.asymptotes = {a};
            } else if (form == 2) {
                o.text = QStringLiteral("y=2ln(%1-x)+1").arg(number(b));
                o.asymptotes = {b};
            } else {
                // 1 + sin(qx) touches 0 where qx = -1/2 turn + whole turns.
                const double s = std::array<double, 3> {0.6, 1.7, 3.3}[size_t(pick(3))];
                const double q = s * halfTurn / range;
                o.text = QStringLiteral("y=ln(1+sin(%1x))").arg(number(q));
                for (int k = -10; k <= 10; ++k) {
                    const double x = (2 * k - 0.5) * halfTurn / q;
                    if (std::fabs(x) <= 1.1 * range)
                        o.asymptotes.push_back(x);
                }
            }
            o.noValue = o.asymptotes;
            break;
        }
        case 4: {
            // Even roots of polynomials.
            const std::vector<double> v = places(2);
            const double a = std::min(v[0], v[1]), b = std::max(v[0], v[1]);
            const double c = place();
            const int form = pick(4);
            if (form == 0) {
                o.text = QStringLiteral("y=sqrt(%1(%2-x))").arg(shifted(a), number(b));
                o.zeros = {a, b};
            } else if (form == 1) {
                o.text = QStringLiteral("y=1/sqrt(%1)").arg(shifted(a));
                o.asymptotes = {a};
                o.noValue = {a};
            } else if (form == 2 && c != 0) {
                o.text = QStringLiteral("y=sqrt(%1)%2%3")
                             .arg(shifted(a), c < 0 ? "-" : "+", number(std::fabs(c)));
                o.points.push_back({a, c, PoiDomainStart});
            } else {
                const double e = std::max(std::fabs(a), range / 16);
                o.text = QStringLiteral("y=x/sqrt(x^2-%1)").arg(number(e * e));
                o.asymptotes = {-e, e};
                o.noValue = {-e, e};
            }
            break;
        }
        case 5: {
            // x^k ln x and x/ln x, shifted: an open end with the limit 0.
            const double a = place();
            const int k = 1 + pick(3);
            if (pick(2) == 0) {
                o.text = QStringLiteral("y=%1^%2*ln(%1)").arg(shifted(a)).arg(k);
            } else {
                o.text = QStringLiteral("y=%1/ln(%1)").arg(shifted(a));
                o.asymptotes = {a + 1};
                o.noValue = {a + 1};
            }
            o.points.push_back({a, 0.0, PoiDomainStart});
            o.noValue.push_back(a);
            break;
        }
        case 6: {
            // e^(1/x), e^(-1/x): an asymptote; e^(-1/x^2): a hole at 0.
            const double a = place();
            const int form = pick(3);
            if (form == 0) {
                o.text = QStringLiteral("y=e^(1/%1)").arg(shifted(a));
                o.asymptotes = {a};
            } else if (form == 1) {
                o.text = QStringLiteral("y=e^(-1/%1)").arg(shifted(a));
                o.asymptotes = {a};
            } else {
                o.text = QStringLiteral("y=3e^(-1/%1^2)").arg(shifted(a));
                o.points.push_back({a, 0.0, PoiHole});
            }
            o.noValue = {a};
            break;
        }
        default: {
            // Exponentials and powers that pass the engine's value range on
            // the plane: no end, no asymptote.
            const int form = pick(3);
            const double q = 12 / (range * (0.3 + 0.1 * pick(6)));
            if (form == 0)
                o.text = QStringLiteral("y=10^(%1x)").arg(number(q));
            else if (form == 1)
                o.text = QStringLiteral("y=-e^(%1x)+1").arg(number(q * std::log(10.0)));
            else
                o.text = QStringLiteral("y=(%1x)^%2").arg(number(4 / range)).arg(20 + 2 * pick(10));
            break;
        }
        }
        return o;
    }

    double range;
    double halfTurn;
    std::mt19937 rng;
};
} // namespace

/// Asymptotes, holes and ends of y = f(x) from its own singular places.
class TestZrSingularPoints : public QObject
{
    Q_OBJECT

private slots:
    // Places by hand: multiples of pi, the roots of the factors; limits
    // sin(x)/x -> 1, (1-cos x)/x^2 -> 1/2, x^3-3x -> -2 at 1, x^2 ln x -> 0
    // and 1/ln x -> 0 at 0+.
    void issueRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("points");
        const QString hole = QString::number(PoiHole), start = QString::number(PoiDomainStart),
                      pole = QString::number(PoiVerticalAsymptote);
        QTest::newRow("sin x/x + 1") << "y=sin(x)/x+1"
                                     << "10" << QStringList {hole + "@(0.000000,2.000000)"};
        QTest::newRow("a cubic with a hole")
            << "y=(x^3-3x)(x-1)/(x-1)"
            << "10" << QStringList {hole + "@(1.000000,-2.000000)"};
        for (const char *range : {"10", "5"})
            QTest::addRow("(1-cos x)/x^2 on %s", range)
                << "y=(1-cos(x))/x^2" << range << QStringList {hole + "@(0.000000,0.500000)"};
        QTest::newRow("x^2 ln x") << "y=x^2*ln(x)"
                                  << "10" << QStringList {start + "@(0.000000,0.000000)"};
        for (const char *range : {"3", "10", "20"})
            QTest::addRow("1/ln x on %s", range)
                << "y=1/ln(x)" << range
                << QStringList {start + "@(0.000000,0.000000)", pole + "@(1.000000,-)"};
        QTest::newRow("10^x") << "y=10^x"
                              << "15" << QStringList {};
        QTest::newRow("ln x/x") << "y=ln(x)/x"
                                << "10" << QStringList {pole + "@(0.000000,-)"};
        QStringList tangent;
        for (const char *x :
            {"-7.853982", "-4.712389", "-1.570796", "1.570796", "4.712389", "7.853982"})
            tangent << pole + "@(" + x + ",-)";
        QTest::newRow("tan x/(x^2+1)") << "y=tan(x)/(x^2+1)"
                                       << "10" << tangent;
        QTest::newRow("ln(1+sin x)") << "y=ln(1+sin(x))"
                                     << "10"
                                     << QStringList {pole + "@(-1.570796,-)",
                                            pole + "@(-7.853982,-)", pole + "@(4.712389,-)"};
        for (const char *range : {"3", "5", "10", "20"})
            QTest::addRow("e^(1/x) on %s", range)
                << "y=e^(1/x)" << range << QStringList {pole + "@(0.000000,-)"};
    }
    void issueRows()
    {
        QFETCH(QString, text);
        QFETCH(QString, range);
        QFETCH(QStringList, points);
        ZrEnginePlane grid(QLatin1Char('-') + range, range, QLatin1Char('-') + range, range);
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        points.sort();
        QCOMPARE(singularListed(function), points);
        // Nothing that needs a value lies at one of them, and no point shows
        // a value that is none.
        for (const ZrPointOfInterest &p : function.pointsOfInterest) {
            if (p.type == PoiRejected)
                continue;
            QVERIFY(ZrFunction5::isValue(p.point.x) && ZrFunction5::isValue(p.point.y));
            if (!needsValue(p.type))
                continue;
            for (const ZrPointOfInterest &q : function.pointsOfInterest)
                if (isSingularKind(q.type))
                    QVERIFY2(std::fabs(p.point.x - q.point.x) > 1e-3,
                        qPrintable(QStringLiteral("%1 at %2").arg(p.type).arg(p.point.x)));
        }
    }

    // The rule over generated families, each against its closed form,
    // on three plane sizes in both angle units.
    void generatedFamilies()
    {
        constexpr int familyCount = 8;
        constexpr int perPlane = 360;
        int checked = 0;
        QStringList faults;
        for (const double range : {3.0, 10.0, 40.0}) {
            for (const int unit : {int(AngleSystemRadians), int(AngleSystemDegrees)}) {
                const QString r = number(range);
                ZrEnginePlane grid(QLatin1Char('-') + r, r, QLatin1Char('-') + r, r, unit);
                Families families(range, unit, unsigned(range * 10 + unit));
                for (int i = 0; i < perPlane; ++i) {
                    const Oracle oracle = families.next(i % familyCount);
                    ZrFunction5 function;
                    function.options.showVerticalAsymptotes = true;
                    grid.compiled(function, oracle.text)->recalculate();
                    if (!function.valid) {
                        faults << oracle.text + QStringLiteral(": does not read");
                        continue;
                    }
                    ++checked;
                    const QString fault = compareWithOracle(function, oracle, range);
                    if (!fault.isEmpty())
                        faults << QStringLiteral("%1 on %2 (%3): %4")
                                      .arg(oracle.text, r,
                                          unit == AngleSystemDegrees ? "degrees" : "radians",
                                          fault);
                }
            }
        }
        QVERIFY(checked >= 2000);
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2: ").arg(faults.size()).arg(checked)
                + faults.mid(0, 40).join(QStringLiteral("\n"))));
    }
};

ZR_TEST_MAIN(TestZrSingularPoints)
#include "tst_zrsingularpoints.moc"
