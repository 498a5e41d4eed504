/*
 * Checks how ZrFunction5 finds, refines and hit-tests points of interest, and which samples,
 * slopes and visible range recalculate() leaves behind. A typical test builds a ZrEnginePlane,
 * compiles a text into a function, recalculates it and then reads pointsOfInterest or sampleLists,
 * so options, constants and extra pieces have to be set before the recalculation. The expected
 * values are worked out by hand, taken from a reference table, or computed from closed formulas
 * written in the test. Several tests repeat a curve on different planes and demand the same points
 * each time.
 */
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {
// Stricter than ==, as 0.0 and -0.0 differ, but a NaN equals a NaN with the same bits, so a slope
// that is NaN can still match.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The points not rejected, as "type@(x,y)" rounded to 2 decimals, sorted.
QStringList offered(const ZrFunction5 &function)
{
    QStringList points;
    for (const ZrPointOfInterest &p : function.pointsOfInterest) {
        if (p.type == PoiRejected)
            continue;
        // Rounding -0.001 gives -0, which would print with its sign. The comparison with 0.0 holds
        // for both zeros and puts a plain 0 in its place.
        auto rounded = [](double v) {
            const double r = std::round(v * 100) / 100;
            return QString::number(r == 0.0 ? 0.0 : r);
        };
        points
            << QStringLiteral("%1@(%2,%3)").arg(p.type).arg(rounded(p.point.x), rounded(p.point.y));
    }
    // Sorted as text: 11@ comes before 1@, because the digit 1 sorts before the @ sign. A list
    // that a test compares without sorting it first has to be written in that order.
    points.sort();
    return points;
}

/// The listed points of the given types, as "type@(x,y)" with x and y
/// rounded to 6 decimals (the places a zero's or end's label shows).
QStringList listedOfTypes(const ZrFunction5 &function, const QList<int> &types)
{
    QStringList points;
    for (const ZrPointOfInterest &p : function.pointsOfInterest) {
        if (!types.contains(p.type))
            continue;
        // Rounds before formatting, so that -1e-7 becomes a plain zero and prints as 0.000000
        // rather than -0.000000.
        auto rounded = [](double v) {
            const double r = std::round(v * 1e6) / 1e6;
            return QString::number(r == 0.0 ? 0.0 : r, 'f', 6);
        };
        points
            << QStringLiteral("%1@(%2,%3)").arg(p.type).arg(rounded(p.point.x), rounded(p.point.y));
    }
    points.sort();
    return points;
}
} // namespace

/// Points of interest by kind, their refinement and hit test, and the
/// recalculation pipeline around them.
class TestZrFunctionPoints : public QObject
{
    Q_OBJECT

private slots:
    // Where the natural domain ends at a finite x, the end is bisected on
    // having a value: a zero where the value settles at 0, an end point
    // where it settles elsewhere, an asymptote where it runs off; the same
    // on every plane. Ends by hand: 4-x^2 = 0, x^2-4 = 0, |x/3| = 1 with
    // asin(+-1) = +-pi/2 = +-1.570796 (6 places), x-2 = 0.
    void naturalDomainEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("points");
        // The type numbers as text, so that a row reads like the strings listedOfTypes() builds. A
        // vertical asymptote is expected with y = 0, having no height of its own.
        const QString zero = QString::number(PoiZero), start = QString::number(PoiDomainStart),
                      end = QString::number(PoiDomainEnd),
                      pole = QString::number(PoiVerticalAsymptote);
        QTest::newRow("half circle")
            << "y=sqrt(4-x^2)"
            << QStringList {zero + "@(-2.000000,0.000000)", zero + "@(2.000000,0.000000)"};
        QTest::newRow("outside a circle")
            << "y=sqrt(x^2-4)"
            << QStringList {zero + "@(-2.000000,0.000000)", zero + "@(2.000000,0.000000)"};
        QTest::newRow("root from 0") << "y=sqrt(x)" << QStringList {zero + "@(0.000000,0.000000)"};
        QTest::newRow("root of a third")
            << "y=sqrt(x-1/3)" << QStringList {zero + "@(0.333333,0.000000)"};
        // The ends are those of the half circle, but the height there is 0 + 5, so they count as a
        // start and an end, and no zero is left.
        QTest::newRow("raised half circle")
            << "y=sqrt(4-x^2)+5"
            << QStringList {start + "@(-2.000000,5.000000)", end + "@(2.000000,5.000000)"};
        QTest::newRow("arcsine") << "y=asin(x/3)"
                                 << QStringList {start + "@(-3.000000,-1.570796)",
                                        end + "@(3.000000,1.570796)",
                                        zero + "@(0.000000,0.000000)"};
        QTest::newRow("logarithm runs off")
            << "y=ln(x-2)"
            << QStringList {zero + "@(3.000000,0.000000)", pole + "@(2.000000,0.000000)"};
        // The numerator is -2 or 2 at the ends while the root falls to 0, so the value runs off.
        // There is no zero at x = 0, because x^2-4 is negative there and the curve has no value.
        QTest::newRow("pole at the ends")
            << "y=x/sqrt(x^2-4)"
            << QStringList {pole + "@(-2.000000,0.000000)", pole + "@(2.000000,0.000000)"};
        // The typed start -1 lies where the root has no value, so the curve begins at its natural
        // end 0, listed once, as a zero. The typed end 5 is a true end with the height sqrt(5) =
        // 2.236068.
        QTest::newRow("typed end kept once")
            << "y=sqrt(x);[-1,5]"
            << QStringList {zero + "@(0.000000,0.000000)", end + "@(5.000000,2.236068)"};
        QTest::newRow("hole is no end") << "y=sin(x)/x" << QStringList {};
    }
    void naturalDomainEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, points);
        points.sort();
        const QList<int> types {PoiZero, PoiDomainStart, PoiDomainEnd, PoiVerticalAsymptote};
        // Every expected x lies inside all five ranges, whose tightest bounds are -3.3 and 5. A
        // new row has to keep to that, or its list would change from plane to plane.
        const QList<QStringList> planes {
            {"-10", "10"}, {"-5", "5"}, {"-3.3", "7.1"}, {"-7.3", "6.1"}, {"-20", "20"}};
        for (const QStringList &range : planes) {
            ZrEnginePlane grid(range[0], range[1], QStringLiteral("-10"), QStringLiteral("10"));
            ZrFunction5 function;
            function.options.showVerticalAsymptotes = true;
            grid.compiled(function, text)->recalculate();
            QStringList found = listedOfTypes(function, types);
            // sin(x)/x has true zeros at the other multiples of pi, and how many show depends on
            // the plane. The filter therefore keeps domain starts (19), domain ends (20) and
            // vertical asymptotes (26), none of which the hole at 0 may produce.
            if (text == QLatin1String("y=sin(x)/x"))
                found = found.filter(QRegularExpression(QStringLiteral("^(19|20|26)@")));
            QVERIFY2(found == points,
                qPrintable(range.join(QLatin1Char(' ')) + ": " + found.join(QLatin1Char(' '))));
        }
    }

    // No zero, extreme or inflection at an arbitrary point of a constant
    // stretch or of a jump: a flat extreme is listed at its ends where the
    // curve is continuous there; the same on every plane. By hand:
    // |x-2|+|x+1| = 3 on [-1, 2] and 1-2x, 2x-1 outside; floor is constant
    // between integers; x^3-3x: f' = 3x^2-3, f'' = 6x.
    void stepsAndFlats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("points");
        const QString zero = QString::number(PoiZero), maximum = QString::number(PoiMaximum),
                      minimum = QString::number(PoiMinimum),
                      inflection = QString::number(PoiInflection);
        QTest::newRow("floor") << "y=gint(x)" << QStringList {};
        // On [0, 1) the value is x itself, and just left of 0 it is near -1. The curve jumps, but
        // it lands on 0 and has that value there, so the zero counts.
        QTest::newRow("floor plus x")
            << "y=gint(x)+x" << QStringList {zero + "@(0.000000,0.000000)"};
        // On [0, 2) the value is x, on [-2, 0) it is x - 3 and stays below 0, on [2, 4) it is x +
        // 3 and stays above. The jumps across 0 add no zeros of their own.
        QTest::newRow("steps of three")
            << "y=gint(x/2)*3+x" << QStringList {zero + "@(0.000000,0.000000)"};
        // The value is 1 on [-1, 0), 0 on [0, 1) and 1 again on [1, 2). The lowest stretch has a
        // jump at both ends, so neither a minimum nor a zero is listed.
        QTest::newRow("floor of a bump") << "y=abs(gint(x))" << QStringList {};
        QTest::newRow("flat minimum")
            << "y=abs(x-2)+abs(x+1)"
            << QStringList {minimum + "@(-1.000000,3.000000)", minimum + "@(2.000000,3.000000)"};
        // The top has the height 5 - 3 = 2. Outside it, 5 - (2x-1) = 0 gives x = 3 and 5 - (1-2x)
        // = 0 gives x = -2.
        QTest::newRow("flat maximum")
            << "y=-abs(x-2)-abs(x+1)+5"
            << QStringList {maximum + "@(-1.000000,2.000000)", maximum + "@(2.000000,2.000000)",
                   zero + "@(-2.000000,0.000000)", zero + "@(3.000000,0.000000)"};
        // A smooth curve as a counter-check: whatever keeps false points off steps and flats must
        // not cost a true one. The zeros are 0 and +-sqrt(3), the extremes -1 + 3 = 2 and 1 - 3 =
        // -2.
        QTest::newRow("cubic control")
            << "y=x^3-3x"
            << QStringList {zero + "@(-1.732051,0.000000)", zero + "@(0.000000,0.000000)",
                   zero + "@(1.732051,0.000000)", maximum + "@(-1.000000,2.000000)",
                   minimum + "@(1.000000,-2.000000)", inflection + "@(0.000000,0.000000)"};
    }
    void stepsAndFlats()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, points);
        points.sort();
        // Stationary inflections and turning candidates are asked for too, so one left over on a
        // flat stretch fails the row.
        const QList<int> types {PoiZero, PoiMaximum, PoiMinimum, PoiInflection,
            PoiStationaryInflection, PoiTurningCandidate};
        const QList<QStringList> planes {
            {"-10", "10"}, {"-5", "5"}, {"-3.3", "7.1"}, {"-7.3", "6.1"}, {"-20", "20"}};
        for (const QStringList &range : planes) {
            ZrEnginePlane grid(range[0], range[1], QStringLiteral("-10"), QStringLiteral("10"));
            ZrFunction5 function;
            grid.compiled(function, text)->recalculate();
            const QStringList found = listedOfTypes(function, types);
            QVERIFY2(found == points,
                qPrintable(range.join(QLatin1Char(' ')) + ": " + found.join(QLatin1Char(' '))));
        }
    }

    // Every coordinate right to the places its label shows (4 for an
    // inflection, 6 for an extreme), on every plane, and no point at a hole.
    // By hand: x^5-x-1 has f'' = 20x^3, so (0, -1); sin(x)/x has no value at
    // 0; tan(2x)+1 bends at multiples of 90 degrees, through y = 1. mpmath
    // at 30 digits: e^(-x^2) bends at +-1/sqrt(2) = +-0.70710678,
    // y = e^(-1/2) = 0.60653066; sin(2x)+cos(x) has 2cos(2x) = sin(x) at
    // x = -2.13862570, y = 0.36900873; e^(-x)sin(3x) bends where
    // tan(3x) = -3/4, x = (k pi - atan(3/4))/3, values to 1e5.
    void pointsToTheirPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("angles");
        // Each "xMin xMax"; the points listed within [low, high].
        QTest::addColumn<QStringList>("planes");
        // A wider plane shows more of a periodic curve, so points outside this window are passed
        // over. The window must hold the same points on each plane of its row.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QStringList>("points");
        // The expected points that use these planes run from x = -2.138626 to 0.7071, so they fit
        // into the narrowest range, -2.5 to 1.
        const QStringList planes {"-5 5", "-3 3", "-2.5 1", "-10 10"};
        const int radians = AngleSystemRadians;
        QTest::newRow("flat curvature")
            << "y=x^5-x-1" << int(PoiInflection) << 4 << radians << planes << -2.5 << 2.5
            << QStringList {"(0.0000,-1.0000)"};
        QTest::newRow("bell") << "y=e^(-x^2)" << int(PoiInflection) << 4 << radians << planes
                              << -2.5 << 2.5 << QStringList {"(-0.7071,0.6065)", "(0.7071,0.6065)"};
        QTest::newRow("hole is no maximum") << "y=sin(x)/x" << int(PoiMaximum) << 6 << radians
                                            << planes << -2.5 << 2.5 << QStringList {};
        QTest::newRow("maximum beside a surd")
            << "y=sin(2x)+cos(x)" << int(PoiMaximum) << 6 << radians << planes << -2.5 << 2.5
            << QStringList {"(-2.138626,0.369009)", "(0.634867,1.760173)"};
        // tan(2x) repeats every 90 degrees and bends the other way where it passes through 0. The
        // window from -100 to 100 holds -90, 0 and 90, which all three planes show.
        QTest::newRow("flat curvature in degrees")
            << "y=tan(2x)+1" << int(PoiInflection) << 4 << int(AngleSystemDegrees)
            << QStringList {"-360 360", "-200 170", "-120 120"} << -100.0 << 100.0
            << QStringList {"(-90.0000,1.0000)", "(0.0000,1.0000)", "(90.0000,1.0000)"};
        // Neighbours are pi/3 = 1.0472 apart, and the value changes by the factor -e^(-pi/3) =
        // -0.3509 from one to the next: -26256.0117 turns into about 9213. One row thus asks for
        // four places at very different heights.
        QTest::newRow("damped sine")
            << "y=e^(-x)*sin(3x)" << int(PoiInflection) << 4 << radians
            << QStringList {"-20 20", "-12 6"} << -11.0 << 4.5
            << QStringList {"(-10.6865,-26256.0117)", "(-9.6393,9213.7546)", "(-8.5921,-3233.2890)",
                   "(-7.5449,1134.6251)", "(-6.4977,-398.1624)", "(-5.4505,139.7231)",
                   "(-4.4033,-49.0316)", "(-3.3561,17.2062)", "(-2.3089,-6.0380)",
                   "(-1.2617,2.1188)", "(-0.2145,-0.7435)", "(0.8327,0.2609)", "(1.8799,-0.0916)",
                   "(2.9271,0.0321)", "(3.9743,-0.0113)"};
    }
    void pointsToTheirPlaces()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(int, places);
        QFETCH(int, angles);
        QFETCH(QStringList, planes);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QStringList, points);
        points.sort();
        for (const QString &plane : planes) {
            const QStringList range = plane.split(QLatin1Char(' '));
            ZrEnginePlane grid(
                range[0], range[1], QStringLiteral("-5"), QStringLiteral("5"), angles);
            ZrFunction5 function;
            grid.compiled(function, text)->recalculate();
            QStringList found;
            for (const ZrPointOfInterest &p : function.pointsOfInterest) {
                if (p.type != type || p.point.x < low || p.point.x > high)
                    continue;
                // Formats first and cleans up afterwards: with four places -0.00001 prints as
                // -0.0000, which reads back as zero, so the sign is cut off. A value such as
                // -0.0113 keeps its sign.
                auto shown = [places](double v) {
                    const QString t = QString::number(v, 'f', places);
                    return t.startsWith(QLatin1Char('-')) && t.toDouble() == 0.0 ? t.mid(1) : t;
                };
                found << QStringLiteral("(%1,%2)").arg(shown(p.point.x), shown(p.point.y));
            }
            found.sort();
            QVERIFY2(found == points, qPrintable(plane + ": " + found.join(QLatin1Char(' '))));
        }
    }

    // Where the values are too large for 4 places of y to be right, the
    // point says how many are: every digit shown agrees with the reference
    // on every plane, and places are dropped only where the values are
    // large. mpmath at 40 digits: e^(-x)sin(3x) bends at
    // x = (k pi - atan(3/4))/3, k = -19 to 4.
    void placesOfLargeValues()
    {
        // Pairs of x and y, ascending in x. The table ends at x = 3.9743, which is why inflections
        // beyond 4 are passed over below.
        const double reference[][2] = {{-19.064056291136521, -114173601.4030869},
            {-18.016858739939923, 40065778.189236007}, {-16.969661188743325, -14059875.156619683},
            {-15.922463637546728, 4933888.67891351}, {-14.87526608635013, -1731399.2638440737},
            {-13.828068535153532, 607582.29581700505}, {-12.780870983956934, -213212.66209311967},
            {-11.733673432760337, 74820.546269713247}, {-10.686475881563739, -26256.011669951148},
            {-9.6392783303671412, 9213.7545524933652}, {-8.5920807791705434, -3233.2889709501779},
            {-7.5448832279739457, 1134.6251422379193}, {-6.4976856767773479, -398.16243613390775},
            {-5.4504881255807502, 139.72308531379728}, {-4.4032905743841524, -49.031598156690406},
            {-3.3560930231875547, 17.206158970795128}, {-2.308895471990957, -6.0379819883125124},
            {-1.2616979207943592, 2.1188474750853453}, {-0.21450036959776146, -0.74354554739741231},
            {0.83269718159883628, 0.26092486012106596}, {1.879894732795434, -0.091563701601738321},
            {2.9270922839920318, 0.032131516510623571},
            {3.9742898351886295, -0.011275585578257952}};
        for (const char *range : {"-20 20", "-19.5 -3", "-13 4.5"}) {
            const QStringList ends = QString::fromLatin1(range).split(QLatin1Char(' '));
            ZrEnginePlane grid(ends[0], ends[1], QStringLiteral("-10"), QStringLiteral("10"));
            ZrFunction5 function;
            grid.compiled(function, QStringLiteral("y=e^(-x)*sin(3x)"))->recalculate();
            int compared = 0;
            for (const ZrPointOfInterest &p : function.pointsOfInterest) {
                if (p.type != PoiInflection || p.point.x > 4)
                    continue;
                // Picks the row nearest in x. The rows are about 1.047 apart, so a small error
                // cannot lead to the wrong one, and the comparison of x that follows exposes a
                // point that belongs to none.
                const auto *row = std::min_element(std::begin(reference), std::end(reference),
                    [&p](const double *a, const double *b) {
                        return std::fabs(a[0] - p.point.x) < std::fabs(b[0] - p.point.x);
                    });
                // A negative valuePlaces sets no limit, so the usual 4 places apply; otherwise the
                // smaller number counts. With 2 places, the first row's y would be compared as
                // -114173601.40.
                const int places = p.valuePlaces < 0 ? 4 : std::min(4, int(p.valuePlaces));
                const QString where = QStringLiteral("%1 at %2").arg(range).arg(p.point.x);
                // x has to be right to four places whatever valuePlaces says; the limit concerns y
                // alone.
                QCOMPARE(QString::number(p.point.x, 'f', 4), QString::number((*row)[0], 'f', 4));
                QVERIFY2(QString::number(p.point.y, 'f', places)
                        == QString::number((*row)[1], 'f', places),
                    qPrintable(where));
                // All four places below 1000.
                QVERIFY2(std::fabs(p.point.y) > 1e3 || places == 4, qPrintable(where));
                ++compared;
            }
            // A list with hardly any inflections would slip through the loop. The table has at
            // least 16 rows inside each of the three ranges, so 8 is a modest demand.
            QVERIFY2(compared >= 8, range);
        }
    }

    // Zeros and extremes of trigonometric functions in every angle unit are
    // their exact multiples, on the plane's edges too: each zero agrees with
    // the reference to 1e-12 (relative), beyond every place a label shows
    // and within its exact form's check, each extreme to the 6 places its
    // label shows. By hand: sin is 0 at multiples of a half turn (180
    // degrees, 200 grads, pi = 3.141592653589793), tan(x/2) at multiples of
    // a full turn, 2sin(x-60)+1 where x-60 is -30 or 210 (mod 360); cos(3x)
    // is 1 at multiples of 120 and -1 halfway between, 1/cos(x) is 1 at
    // multiples of 360 and -1 at 180 more.
    void pointsInAngleUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angles");
        // The plane runs from -edge to edge. At 360 the outermost zeros of the first row lie
        // exactly on the plane's edges and must be listed; at 350 they drop out.
        QTest::addColumn<double>("edge");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<double>>("points");
        const int degrees = AngleSystemDegrees, zero = PoiZero, maximum = PoiMaximum,
                  minimum = PoiMinimum;
        QTest::newRow("sine in degrees")
            << "y=sin(x)" << degrees << 360.0 << zero << QList<double> {-360, -180, 0, 180, 360};
        QTest::newRow("tangent of x/2 in degrees")
            << "y=tan(x/2)" << degrees << 360.0 << zero << QList<double> {-360, 0, 360};
        // sin(x-60) = -1/2 gives x = -30 + 60 = 30 and x = 210 + 60 = 270; one turn back, these
        // are -330 and -90.
        QTest::newRow("shifted sine in degrees")
            << "y=2sin(x-60)+1" << degrees << 360.0 << zero << QList<double> {-330, -90, 30, 270};
        QTest::newRow("sine in grads") << "y=sin(x)" << int(AngleSystemGrads) << 400.0 << zero
                                       << QList<double> {-400, -200, 0, 200, 400};
        QTest::newRow("edges inside the turns")
            << "y=sin(x)" << degrees << 350.0 << zero << QList<double> {-180, 0, 180};
        const double pi = 3.141592653589793;
        // 3 pi = 9.42 fits inside 10 and 4 pi = 12.57 does not, which leaves seven zeros.
        QTest::newRow("sine in radians")
            << "y=sin(x)" << int(AngleSystemRadians) << 10.0 << zero
            << QList<double> {-3 * pi, -2 * pi, -pi, 0, pi, 2 * pi, 3 * pi};
        QTest::newRow("maxima of cos(3x) in degrees")
            << "y=cos(3x)" << degrees << 360.0 << maximum
            << QList<double> {-360, -240, -120, 0, 120, 240, 360};
        QTest::newRow("minima of cos(3x) in degrees")
            << "y=cos(3x)" << degrees << 360.0 << minimum
            << QList<double> {-300, -180, -60, 60, 180, 300};
        // The secant's minima have the height 1 and its maxima, in the next row, the height -1.
        // The minima lie above the maxima, so the kind must come from the curve around the point
        // and not from comparing heights.
        QTest::newRow("minima of a secant in degrees")
            << "y=1/cos(x)" << degrees << 360.0 << minimum << QList<double> {-360, 0, 360};
        QTest::newRow("maxima of a secant in degrees")
            << "y=1/cos(x)" << degrees << 360.0 << maximum << QList<double> {-180, 180};
        QTest::newRow("maxima inside the edges") << "y=cos(3x)" << degrees << 350.0 << maximum
                                                 << QList<double> {-240, -120, 0, 120, 240};
    }
    void pointsInAngleUnits()
    {
        QFETCH(QString, text);
        QFETCH(int, angles);
        QFETCH(double, edge);
        QFETCH(int, type);
        QFETCH(QList<double>, points);
        ZrEnginePlane grid(QString::number(-edge), QString::number(edge), QStringLiteral("-4"),
            QStringLiteral("4"), angles);
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        QList<double> found;
        for (const ZrPointOfInterest &p : function.pointsOfInterest)
            if (p.type == type)
                found << p.point.x;
        // The order of the list is not relied on. Sorting pairs found and expected points by
        // index, so the expected lists have to be written in ascending order.
        std::sort(found.begin(), found.end());
        QString listed;
        // 17 significant digits identify a double exactly, so the message also shows errors close
        // to the tolerance.
        for (const double x : found)
            listed += QString::number(x, 'g', 17) + QLatin1Char(' ');
        QVERIFY2(found.size() == points.size(), qPrintable(listed));
        for (int i = 0; i < points.size(); ++i) {
            // For zeros the tolerance grows with the size: 1e-12 up to 1 and 3.6e-10 at 360. An
            // extreme gets 5e-7, half a unit of the sixth place.
            const double tolerance
                = type == PoiZero ? 1e-12 * std::max(1.0, std::fabs(points[i])) : 5e-7;
            QVERIFY2(std::fabs(found[i] - points[i]) < tolerance, qPrintable(listed));
        }
    }

    // The rule over a family: polynomials with chosen roots and
    // multiplicities, rational functions with chosen poles, shifted and
    // scaled sines in both angle units and a tangent in degrees. Each is
    // compared with a dense scan of its own formula here: every zero, extreme
    // and asymptote listed satisfies its definition there, and every sign
    // change, discrete extreme and pole the scan finds is listed.
    void pointsAgreeWithADenseScan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angles");
        // The formula: 0 a polynomial of (root, power) pairs, 1 rational,
        // 2 a sine, 3 the tangent of x/2, 4 a logarithm of a distance.
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<double>>("parameters");
        QTest::addColumn<QList<double>>("poles");
        // Powers are taken from the front, one per root, so a set of two roots uses the first two
        // of each triple. These pairs differ from one another, which matters because the text is
        // also the row's name.
        const QList<QList<double>> rootSets {{-3, 1}, {-2, 0.5, 3}, {-1.5, 2.5}};
        const QList<QList<int>> multiplicities {
            {1, 1, 1}, {1, 2, 1}, {2, 1, 2}, {3, 1, 1}, {1, 3, 2}};
        for (const QList<double> &roots : rootSets) {
            for (const QList<int> &powers : multiplicities) {
                QString text = QStringLiteral("y=0.05");
                QList<double> parameters;
                for (int i = 0; i < roots.size(); ++i) {
                    // The inner brackets keep the sign of a negative root apart from the minus:
                    // root -3 with power 2 adds *(x-(-3))^2. Root and power are stored side by
                    // side, as the formula in the test reads them.
                    text += QStringLiteral("*(x-(%1))^%2").arg(roots[i]).arg(powers[i]);
                    parameters << roots[i] << powers[i];
                }
                QTest::newRow(qPrintable(text))
                    << text << int(AngleSystemRadians) << 0 << parameters << QList<double> {};
            }
        }
        // (x-a)/((x-p)(x-q)) + k, parameters a, p, q, k.
        for (const QList<double> &r : QList<QList<double>> {
                 {1, -2, 3, 0}, {0.5, -4, -1, 0.25}, {-3, 2, 2, 0}, {2, -1, 4, -0.5}}) {
            const QString text = QStringLiteral("y=(x-(%1))/((x-(%2))*(x-(%3)))+(%4)")
                                     .arg(r[0])
                                     .arg(r[1])
                                     .arg(r[2])
                                     .arg(r[3]);
            // Both poles are handed over, even when they coincide: in the row with p = q = 2 the
            // denominator (x-2)^2 touches 0 without changing its sign.
            QTest::newRow(qPrintable(text))
                << text << int(AngleSystemRadians) << 1 << r << QList<double> {r[1], r[2]};
        }
        // a sin(b x + c) + d, parameters a, b, c, d.
        for (const int angles : {int(AngleSystemRadians), int(AngleSystemDegrees)}) {
            // The phase is given in the unit of the row. The formula in the test converts it
            // together with x.
            const double shift = angles == AngleSystemRadians ? 0.5 : 30;
            for (const QList<double> &r : QList<QList<double>> {{1, 1, 0, 0}, {2, 3, -shift, 1},
                     {1.5, 2, shift, 0.5}, {2, 0.5, shift, -1}, {1, 3, 0, 1}}) {
                const QString text = QStringLiteral("y=%1sin(%2x+(%3))+(%4)")
                                         .arg(r[0])
                                         .arg(r[1])
                                         .arg(r[2])
                                         .arg(r[3]);
                QTest::newRow(qPrintable(text + (angles == AngleSystemRadians ? "" : " deg")))
                    << text << angles << 2 << r << QList<double> {};
            }
        }
        // The next poles, at +-540, lie outside the plane from -360 to 360.
        QTest::newRow("tangent of x/2 in degrees") << "y=tan(x/2)" << int(AngleSystemDegrees) << 3
                                                   << QList<double> {} << QList<double> {-180, 180};
        // a ln|x - p| + b, parameters a, p, b: a pole without a sign change.
        for (const QList<double> &r :
            QList<QList<double>> {{1, 0, 0}, {2, 2, -1}, {-1.5, -3, 0.5}, {0.5, 1.5, 2}}) {
            // Near p both sides run to the same infinity: down where a is positive, up in the row
            // with a = -1.5.
            const QString text
                = QStringLiteral("y=%1ln(abs(x-(%2)))+(%3)").arg(r[0]).arg(r[1]).arg(r[2]);
            QTest::newRow(qPrintable(text))
                << text << int(AngleSystemRadians) << 4 << r << QList<double> {r[1]};
        }
    }
    void pointsAgreeWithADenseScan()
    {
        QFETCH(QString, text);
        QFETCH(int, angles);
        QFETCH(int, family);
        QFETCH(QList<double>, parameters);
        QFETCH(QList<double>, poles);
        const bool degrees = angles == AngleSystemDegrees;
        // std::sin and std::tan want radians, while x is in the unit of the row.
        const double unit = degrees ? M_PI / 180 : 1.0;
        // The formula of the text, written here.
        const auto f = [&parameters, family, unit](double x) {
            if (family == 1)
                return (x - parameters[0]) / ((x - parameters[1]) * (x - parameters[2]))
                    + parameters[3];
            if (family == 2)
                return parameters[0] * std::sin((parameters[1] * x + parameters[2]) * unit)
                    + parameters[3];
            if (family == 3)
                return std::tan(x / 2 * unit);
            if (family == 4)
                return parameters[0] * std::log(std::fabs(x - parameters[1])) + parameters[2];
            // Family 0: the product starts at the leading factor and takes in one root with its
            // power per turn. The powers are whole numbers, so std::pow has a result for a
            // negative base too.
            double y = 0.05;
            for (int i = 0; i + 1 < parameters.size(); i += 2)
                y *= std::pow(x - parameters[i], parameters[i + 1]);
            return y;
        };
        const double low = degrees ? -360 : -10, high = -low;
        ZrEnginePlane grid(QString::number(low), QString::number(high), QStringLiteral("-5"),
            QStringLiteral("5"), angles);
        ZrFunction5 function;
        function.options.showVerticalAsymptotes = true;
        grid.compiled(function, text)->recalculate();
        QList<double> zeros, extremes, inflections, asymptotes;
        // Maxima and minima share a list, as do both kinds of inflection, because the scan asks
        // for them without telling the kinds apart. Other types are skipped before the range
        // check.
        for (const ZrPointOfInterest &p : function.pointsOfInterest) {
            const double x = p.point.x;
            if (p.type == PoiZero)
                zeros << x;
            else if (p.type == PoiMaximum || p.type == PoiMinimum)
                extremes << x;
            else if (p.type == PoiInflection || p.type == PoiStationaryInflection)
                inflections << x;
            else if (p.type == PoiVerticalAsymptote)
                asymptotes << x;
            else
                continue;
            QVERIFY2(x >= low && x <= high, qPrintable(QString::number(x)));
        }
        constexpr int steps = 40000;
        // 20 / 40000 = 0.0005 in radians and 720 / 40000 = 0.018 in degrees. The distances below
        // are multiples of it: a listed point may be 2 steps off, and 3 steps around a pole are
        // left out of the scan.
        const double step = (high - low) / steps;
        const auto nearPole = [&poles, step](double x) {
            return std::any_of(poles.begin(), poles.end(),
                [x, step](double pole) { return std::fabs(x - pole) <= 3 * step; });
        };
        const auto listedNear = [step](const QList<double> &listed, double x) {
            return std::any_of(listed.begin(), listed.end(),
                [x, step](double at) { return std::fabs(at - x) <= 2 * step; });
        };
        const QString where = QStringLiteral(" at %1");
        // The curvature of the formula, by differences a scan step wide.
        const auto bent = [&f, step](double x) {
            // The second difference; for x^2 it gives 2 at any x. It reads the formula one step to
            // either side, and callers have to allow for that reach.
            return (f(x + step) - 2 * f(x) + f(x - step)) / (step * step);
        };
        // Listed points satisfy their definitions, and none is at a pole.
        for (const QList<double> *listed : {&zeros, &extremes, &inflections})
            for (const double x : *listed)
                QVERIFY2(!nearPole(x), qPrintable("at a pole" + where.arg(x, 0, 'g', 17)));
        // Taken two steps away, the differences cover one to three steps on each side and leave
        // out the inflection itself, where the curvature is near 0 and its sign would be down to
        // rounding.
        for (const double x : inflections)
            QVERIFY2((bent(x - 2 * step) < 0) != (bent(x + 2 * step) < 0),
                qPrintable("inflection" + where.arg(x, 0, 'g', 17)));
        // The bound is on the height of the curve. At a root of power 3 the curve is flat, so this
        // holds x less tightly there than at a simple root.
        for (const double x : zeros)
            QVERIFY2(std::fabs(f(x)) <= 1e-7, qPrintable(where.arg(x, 0, 'g', 17)));
        for (const ZrPointOfInterest &p : function.pointsOfInterest) {
            if (p.type != PoiMaximum && p.type != PoiMinimum)
                continue;
            // Flipping the sign for a minimum lets one comparison serve both kinds: the point must
            // not be lower than its neighbours a tenth of a step away. So close to a flat top the
            // heights differ by very little, and the allowance of 1e-9, scaled with y, takes up
            // the rounding.
            const double sign = p.type == PoiMaximum ? 1 : -1, y = f(p.point.x);
            for (const double d : {step / 10, -step / 10})
                QVERIFY2(sign * (y - f(p.point.x + d)) >= -1e-9 * std::max(1.0, std::fabs(y)),
                    qPrintable(where.arg(p.point.x, 0, 'g', 17)));
        }
        // The tolerance is relative to the pole: 1e-9 near 0, 1.8e-7 at 180.
        for (const double x : asymptotes)
            QVERIFY2(std::any_of(poles.begin(), poles.end(),
                         [x](double pole) {
                             return std::fabs(x - pole) <= 1e-9 * std::max(1.0, std::fabs(pole));
                         }),
                qPrintable(where.arg(x, 0, 'g', 17)));
        // Every point of the scan is listed: sign changes away from poles,
        // roots of even multiplicity, discrete extremes, the curvature's
        // sign changes inside the plane and the poles.
        for (int i = 1; i < steps; ++i) {
            // Three neighbouring scan points, of which x1 is the one judged. It stays strictly
            // inside the plane, and x2 reaches the upper edge in the last turn.
            const double x0 = low + (i - 1) * step, x1 = x0 + step, x2 = x1 + step;
            const double y0 = f(x0), y1 = f(x1), y2 = f(x2);
            if (nearPole(x1))
                continue;
            // A root of even power touches 0 without a change of sign and is caught here only if
            // the scan hits it exactly. The look-up of the given roots after the loop covers the
            // others.
            if ((y0 < 0) != (y1 < 0) || y1 == 0)
                QVERIFY2(listedNear(zeros, x1), qPrintable("zero" + where.arg(x1)));
            // Strict on the left but not on the right: if the two highest samples are equal, as in
            // 1, 2, 2, the first one counts and the second does not, and the extreme is asked for
            // once.
            if ((y1 > y0 && y1 >= y2) || (y1 < y0 && y1 <= y2))
                QVERIFY2(listedNear(extremes, x1), qPrintable("extreme" + where.arg(x1)));
            // bent(x2) reads one step beyond x2. The limit on i keeps that step inside the plane,
            // and the pole test keeps x2 more than 3 steps from a pole.
            if (!nearPole(x2) && i + 2 < steps && (bent(x1) < 0) != (bent(x2) < 0))
                QVERIFY2(listedNear(inflections, x1), qPrintable("inflection" + where.arg(x1)));
        }
        if (family == 0)
            for (int i = 0; i + 1 < parameters.size(); i += 2)
                QVERIFY2(listedNear(zeros, parameters[i]),
                    qPrintable("root" + where.arg(parameters[i])));
        for (const double pole : poles)
            QVERIFY2(listedNear(asymptotes, pole), qPrintable("pole" + where.arg(pole)));
    }

    void pointsOfInterest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asymptotes");
        QTest::addColumn<QString>("yMin");
        QTest::addColumn<QStringList>("points");
        // One place can carry several types: the vertex (0, -1) is listed as the value at x = 0
        // (1) and as the minimum (7), beside the two zeros (2).
        QTest::newRow("parabola") << "y=x^2-1" << false << "-10"
                                  << QStringList {"1@(0,-1)", "2@(-1,0)", "2@(1,0)", "7@(0,-1)"};
        QTest::newRow("maximum") << "y=4-x^2" << false << "-10"
                                 << QStringList {"1@(0,4)", "2@(-2,0)", "2@(2,0)", "6@(0,4)"};
        // The first and second derivative are both 0 at the origin, so it is no extreme; type 4
        // stands beside the zero and the value at 0.
        QTest::newRow("cubic") << "y=x^3" << false << "-10"
                               << QStringList {"1@(0,0)", "2@(0,0)", "4@(0,0)"};
        // The slope 2 - 1/x^2 is 0 at x = +-0.71, where y = 1 +- 2.83, so the maximum lies below
        // the minimum. The asymptote y = 2x+1 (28) is listed at its own height 1 over x = 0, where
        // the curve itself has no value.
        QTest::newRow("oblique asymptote")
            << "y=2x+1+1/x" << true << "-10"
            << QStringList {"26@(0,0)", "28@(0,1)", "6@(-0.71,-1.83)", "7@(0.71,3.83)"};
        QTest::newRow("straight line has none")
            << "y=2x+1" << true << "-10" << QStringList {"1@(0,1)", "2@(-0.5,0)"};
        // 1/x + 3 = 0 gives x = -1/3. In the next row the plane starts at y = 5, so the asymptote
        // at y = 3 drops out, while the zero stays listed although it lies below the plane too.
        QTest::newRow("horizontal asymptote inside")
            << "y=1/x+3" << true << "-10" << QStringList {"26@(0,0)", "2@(-0.33,0)", "27@(0,3)"};
        // The vertical asymptote is listed on every plane that shows its x.
        QTest::newRow("horizontal asymptote outside")
            << "y=1/x+3" << true << "5" << QStringList {"26@(0,0)", "2@(-0.33,0)"};
        QTest::newRow("domain ends")
            << "y=x;[-2,3]" << false << "-10"
            << QStringList {"1@(0,0)", "19@(-2,-2)", "2@(0,0)", "20@(3,3)"};
        QTest::newRow("domain hole")
            << "y=x;x\u22602" << false << "-10" << QStringList {"16@(2,2)", "1@(0,0)", "2@(0,0)"};
        // The formula has no value at x = 1. The hole's height 2 is what (x^2-1)/(x-1) = x+1 tends
        // to, and the numerator's other zero, -1, remains a zero of the curve.
        QTest::newRow("removable hole") << "y=(x^2-1)/(x-1)" << false << "-10"
                                        << QStringList {"16@(1,2)", "1@(0,1)", "2@(-1,0)"};
    }
    void pointsOfInterest()
    {
        QFETCH(QString, text);
        QFETCH(bool, asymptotes);
        QFETCH(QString, yMin);
        ZrEnginePlane grid(QStringLiteral("-10"), QStringLiteral("10"), yMin);
        ZrFunction5 function;
        // This switch covers oblique asymptotes as well: the row y=2x+1+1/x sets no other and
        // expects one.
        function.options.showHorizontalAsymptotes = asymptotes;
        grid.compiled(function, text)->recalculate();
        QFETCH(QStringList, points);
        points.sort();
        QCOMPARE(offered(function), points);
        const ZrPointOfInterest *oblique = nullptr;
        for (const ZrPointOfInterest &p : function.pointsOfInterest)
            if (p.type == PoiObliqueAsymptote)
                oblique = &p;
        // For an oblique asymptote, parameter holds the slope, which is 2 in the one row that has
        // such a point; the other rows skip this check.
        if (oblique)
            QVERIFY(std::fabs(oblique->parameter - 2) < 0.01);
    }

    void sharedRunIsSearchedOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("points");
        // z^3 = 8 as the algebra bridge gives it: only the lead part samples.
        QTest::newRow("complex roots")
            << "z^3=8" << QStringList {"22@(-1,-1.73)", "22@(-1,1.73)", "22@(2,0)"};
        QTest::newRow("parametric pair") << "x=t-1;y=t^2-4" << QStringList();
    }
    void sharedRunIsSearchedOnce()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, points);
        ZrEnginePlane grid;
        ZrFunction5 function;
        // The text z^3=8 is not compiled as it stands. It picks the branch that puts the parts of
        // that equation into a function compiled from y=x.
        if (text.startsWith(QLatin1Char('z'))) {
            grid.compiled(function, QStringLiteral("y=x"));
            setComplexParts(function, {3, 8, 0, 0, 0});
        } else {
            grid.compiled(function, text);
        }
        function.recalculate();
        const QStringList found = offered(function);
        QVERIFY(!found.isEmpty());
        // A set drops repeats, so equal sizes mean that no point is listed twice, as it would be
        // if two parts searched the same run.
        QCOMPARE(QSet<QString>(found.begin(), found.end()).size(), found.size());
        // The parametric row names no points and is only held to a list that is not empty and has
        // no repeats.
        if (!points.isEmpty())
            QCOMPARE(found, points);
    }

    // y = 1/x: the zero candidate at the pole runs away and is rejected;
    // the denominator's sign change becomes a vertical asymptote.
    void poleIsAnAsymptoteNotAZero()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=1/x"))->recalculate();
        int rejected = 0, asymptotes = 0, zeros = 0;
        for (const ZrPointOfInterest &p : function.pointsOfInterest) {
            // Rejected candidates stay in the list under a type of their own, so code that reads
            // the list has to pass over them. Each comparison adds 0 or 1.
            rejected += p.type == PoiRejected;
            zeros += p.type == PoiZero;
            asymptotes += p.type == PoiVerticalAsymptote && std::fabs(p.point.x) < 1e-6;
        }
        QVERIFY(rejected >= 1);
        QCOMPARE(zeros, 0);
        QCOMPARE(asymptotes, 1);
    }

    void verticalAsymptotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<int>("angles");
        QTest::addColumn<QList<double>>("expected");
        const QStringList wide {"-10", "10", "-10", "10"};
        const QStringList low {"-10", "10", "-4", "4"};
        const QStringList turns {"-360", "360", "-4", "4"};
        const QStringList tall {"-360", "360", "-10", "10"};
        const int radians = AngleSystemRadians, degrees = AngleSystemDegrees;
        // Where 1/f is 0 and |f| grows without bound on a side: solved by
        // hand (poles of tan at odd multiples of 90 degrees).
        const QList<double> none;
        // This row and the four after it have no pole. The waves stay within 3, and y=50x is steep
        // but finite: it crosses the plane's height of 8 within 0.16 in x and still must not pass
        // for an asymptote.
        QTest::newRow("shifted sine") << "y=2sin(3x-pi/6)+1" << low << radians << none;
        QTest::newRow("sine of 3x") << "y=2sin(3x)+1" << low << radians << none;
        QTest::newRow("sine") << "y=sin(x)" << low << radians << none;
        QTest::newRow("cosine of 5x") << "y=3cos(5x)" << low << radians << none;
        QTest::newRow("steep line") << "y=50x" << low << radians << none;
        QTest::newRow("reciprocal") << "y=1/x" << wide << radians << QList<double> {0};
        // The values rise on both sides of 0, and 1/f = x^2 does not change its sign either, so
        // there is no change of sign to bracket this pole with.
        QTest::newRow("reciprocal square") << "y=1/x^2" << wide << radians << QList<double> {0};
        QTest::newRow("two poles")
            << "y=1/(x-2)+1/(x+3)" << wide << radians << QList<double> {-3, 2};
        QTest::newRow("square pole off 0") << "y=1/(x-1)^2" << wide << radians << QList<double> {1};
        // Poles without a sign change, where the values fall as slowly as a
        // logarithm's: ln|x| = 2 ln|x|/2 = -(-ln|x|) and 1/|x| at 0.
        QTest::newRow("logarithm of abs") << "y=ln(abs(x))" << wide << radians << QList<double> {0};
        QTest::newRow("logarithm of a square")
            << "y=ln(x^2)" << wide << radians << QList<double> {0};
        QTest::newRow("negated logarithm")
            << "y=-ln(abs(x))" << wide << radians << QList<double> {0};
        QTest::newRow("common logarithm")
            << "y=log(abs(x))" << wide << radians << QList<double> {0};
        QTest::newRow("logarithm on a sample")
            << "y=ln(abs(x-2))" << wide << radians << QList<double> {2};
        QTest::newRow("logarithm and a line")
            << "y=ln(abs(x))+x" << wide << radians << QList<double> {0};
        QTest::newRow("reciprocal of abs") << "y=1/abs(x)" << wide << radians << QList<double> {0};
        // The slope grows without bound at 0 but the value tends to 0, so a steep approach alone
        // makes no asymptote. In the next row the logarithm does run off, yet the factor x pulls
        // the product to 0.
        QTest::newRow("root of abs is bounded") << "y=sqrt(abs(x))" << wide << radians << none;
        QTest::newRow("x ln|x| is bounded") << "y=x*ln(abs(x))" << wide << radians << none;
        QTest::newRow("tangent in degrees")
            << "y=tan(x)" << turns << degrees << QList<double> {-270, -90, 90, 270};
        QTest::newRow("tangent in degrees, tall")
            << "y=tan(x)" << tall << degrees << QList<double> {-270, -90, 90, 270};
        // 2.5 pi = 7.85 lies inside 10 and 3.5 pi = 10.996 outside, which leaves six poles.
        QTest::newRow("tangent in radians") << "y=tan(x)" << low << radians
                                            << QList<double> {-2.5 * M_PI, -1.5 * M_PI, -0.5 * M_PI,
                                                   0.5 * M_PI, 1.5 * M_PI, 2.5 * M_PI};
    }
    void verticalAsymptotes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ranges);
        QFETCH(int, angles);
        QFETCH(QList<double>, expected);
        ZrEnginePlane grid(ranges[0], ranges[1], ranges[2], ranges[3], angles);
        ZrFunction5 function;
        function.options.showVerticalAsymptotes = true;
        grid.compiled(function, text)->recalculate();
        QList<double> found;
        for (const ZrPointOfInterest &p : function.pointsOfInterest)
            if (p.type == PoiVerticalAsymptote)
                found.append(p.point.x);
        // No extreme at a pole.
        for (const ZrPointOfInterest &p : function.pointsOfInterest)
            if (p.type == PoiMaximum || p.type == PoiMinimum)
                for (const double pole : expected)
                    QVERIFY2(std::fabs(p.point.x - pole) > 1e-3,
                        qPrintable(QString("extreme at %1").arg(p.point.x, 0, 'g', 17)));
        std::sort(found.begin(), found.end());
        // A failing QVERIFY2 returns from the test, so the loop below can use i for both lists.
        QVERIFY2(found.size() == expected.size(),
            qPrintable(QString("%1 asymptotes").arg(found.size())));
        for (int i = 0; i < found.size(); ++i)
            QVERIFY2(
                std::fabs(found[i] - expected[i]) <= 1e-6 * std::max(1.0, std::fabs(expected[i])),
                qPrintable(QString::number(found[i], 'g', 17)));
    }

    void listIsCapped()
    {
        ZrEnginePlane grid;
        // A small step makes the field's grid fine enough to exceed the cap. The plane has to be
        // laid out again after the change and before the field is recalculated.
        grid.options.xAxis.major = grid.options.yAxis.major = QStringLiteral("0.2");
        grid.layout();
        ZrFunction5 field;
        grid.compiled(field, QStringLiteral("y'=x*y"))->recalculate();
        QVERIFY(field.sampleLists.front().samples.size() > 2000);
        // The list stops at 2000 although there are more samples. The last index, 1999, and the
        // slope of entry 5 show that entries follow the order of the samples and that the surplus
        // is cut off at the end.
        QCOMPARE(int(field.pointsOfInterest.size()), 2000);
        QCOMPARE(int(field.pointsOfInterest.back().index), 1999);
        QCOMPARE(field.pointsOfInterest[5].type, int(PoiSlopeFieldPoint));
        QCOMPARE(field.pointsOfInterest[5].parameter, field.sampleLists.front().samples[5].slope);
    }

    void hitTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("hit");
        // The limit lies between 3 and 4 pixels; the rows come in pairs on either side of it.
        QTest::newRow("3 pixels from a minimum")
            << "y=x^2-1" << int(PoiMinimum) << 3.0 << 0.0 << true;
        QTest::newRow("4 pixels from a minimum")
            << "y=x^2-1" << int(PoiMinimum) << 0.0 << 4.0 << false;
        // For an asymptote the distance across the line decides, so 300 pixels along it change
        // nothing.
        QTest::newRow("vertical asymptote, far along it")
            << "y=1/x" << int(PoiVerticalAsymptote) << 3.0 << 300.0 << true;
        QTest::newRow("vertical asymptote, 4 across")
            << "y=1/x" << int(PoiVerticalAsymptote) << -4.0 << 0.0 << false;
        QTest::newRow("horizontal asymptote, far along it")
            << "y=1/x+3" << int(PoiHorizontalAsymptote) << 300.0 << 3.0 << true;
        QTest::newRow("horizontal asymptote, 4 across")
            << "y=1/x+3" << int(PoiHorizontalAsymptote) << 300.0 << 4.0 << false;
    }
    void hitTest()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(double, dx);
        QFETCH(double, dy);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showHorizontalAsymptotes = true;
        grid.compiled(function, text)->recalculate();
        // The last point of the type would win, but in these rows the wanted type occurs once. The
        // pointer stays valid because the list is not changed before its use.
        const ZrPointOfInterest *target = nullptr;
        for (const ZrPointOfInterest &p : function.pointsOfInterest)
            if (p.type == type)
                target = &p;
        QVERIFY(target);
        QVector<ZrPointOfInterest> near;
        // The last argument is the caller's index for the function. It comes back as functionIndex
        // in the points found, and the check below asks for it too.
        function.pointsOfInterestNear(target->pixel + QPointF(dx, dy), near, 4);
        const bool found = std::any_of(near.begin(), near.end(),
            [type](const ZrPointOfInterest &p) { return p.type == type && p.functionIndex == 4; });
        QTEST(found, "hit");
    }

    void obliqueAsymptoteHitAcrossTheLine()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showHorizontalAsymptotes = true;
        grid.compiled(function, QStringLiteral("y=2x+1+1/x"))->recalculate();
        // A pixel step across the line y = 2x + 1.
        const ZrVector on = grid.plane.valueToPixel(4, 9);
        const ZrVector along = grid.plane.valueToPixel(5, 11) - on;
        const double length = std::hypot(along.x, along.y);
        const ZrVector across(-along.y / length, along.x / length);
        for (double distance : {3.0, 4.0}) {
            QVector<ZrPointOfInterest> near;
            function.pointsOfInterestNear(
                (on + ZrVector(across.x * distance, across.y * distance)).toQPointF(), near, 0);
            const bool hit = std::any_of(near.begin(), near.end(),
                [](const ZrPointOfInterest &p) { return p.type == PoiObliqueAsymptote; });
            // True for 3 pixels and false for 4, the same limit as for the other points.
            QCOMPARE(hit, distance < 3.5);
        }
    }

    void visibleRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("visibleStart");
        QTest::addColumn<double>("visibleEnd");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("lowEnd");
        QTest::addColumn<int>("highEnd");
        // A side without a limit has its end at 100000 and kind 1, the arrow, while the visible
        // part is cut to the plane.
        QTest::newRow("unbounded") << "y=x" << -10.0 << 10.0 << 100000.0 << 1 << 1;
        QTest::newRow("start inside keeps its mark")
            << "y=x;[3,20]" << 3.0 << 10.0 << 20.0 << 6 << 1;
        // The start -20 lies left of the plane, so the visible part begins at -10 and the closed
        // end becomes kind 1. The open end at 5 is inside and keeps kind 7, where a closed one has
        // 6.
        QTest::newRow("start outside turns to an arrow")
            << "y=x/10;[-20,5)" << -10.0 << 5.0 << 5.0 << 1 << 7;
        // x = 4 is inside the plane but 4^2 = 16 is above it, so the end has no place for its
        // mark: its kind becomes 1, while visibleEnd stays at 4.
        QTest::newRow("value off the plane") << "y=x^2;[-1,4]" << -1.0 << 4.0 << 4.0 << 6 << 1;
        // Equal bounds leave no width, so the end moves up by 0.01, in the domain itself and not
        // just in the visible part.
        QTest::newRow("empty domain widened") << "y=x;[2,2]" << 2.0 << 2.01 << 2.01 << 6 << 6;
        // The domain of a polar curve is an angle, so the plane's x range from -10 to 10 does not
        // cut it and 20 stays.
        QTest::newRow("polar keeps its domain") << "r=2;[0,20]" << 0.0 << 20.0 << 20.0 << 0 << 0;
    }
    void visibleRange()
    {
        QFETCH(QString, text);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        QTEST(function.visibleStart, "visibleStart");
        QTEST(function.visibleEnd, "visibleEnd");
        QTEST(function.domain.end, "end");
        QTEST(function.domain.lowEndKind, "lowEnd");
        QTEST(function.domain.highEndKind, "highEnd");
    }

    void inverseTurningPointIsSwapped()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("x=y^2-1"))->recalculate();
        // The search runs over y and finds the vertex at y = 0 with the value -1. The list has it
        // the plane's way round, as (-1, 0). The points at x = 0 follow from y^2 - 1 = 0.
        QCOMPARE(offered(function), QStringList({"11@(-1,0)", "1@(0,-1)", "1@(0,1)", "9@(-1,0)"}));
        // The samples are plane points too, and piece 0 is selected.
        QCOMPARE(function.currentPiece, 0);
        // currentSamples is a pointer into sampleLists, so it has to be set again whenever that
        // container is rebuilt.
        QCOMPARE(function.currentSamples, &function.sampleLists.front());
        for (const ZrSample &s : function.sampleLists.front().samples)
            QVERIFY(std::fabs(s.point.x - (s.point.y * s.point.y - 1)) < 1e-9);
    }

    // Without a run of its own, a piece converts nothing: the previous
    // piece's run stays converted once.
    void pieceWithoutRunConvertsNothing()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("x=y^2"));
        // An empty program stands for a second piece that yields no samples. It has to be added
        // after compiling and before the recalculation that is to meet it.
        function.piecePrograms.append(ZrExecArray());
        function.recalculate();
        QCOMPARE(function.sampleLists.size(), size_t(1));
        // If the run were swapped a second time, a sample (4, 2) would be back at (2, 4), where 2
        // - 16 is far from 0.
        for (const ZrSample &s : function.sampleLists.front().samples)
            QVERIFY(std::fabs(s.point.x - s.point.y * s.point.y) < 1e-9);
    }

    // Every sample's slope (and second derivative when shown) is the
    // difference quotient of the program that searched its run at the
    // sample's point, bit for bit, also where the search starts from the
    // sweep's value: a walk that moves a point off its value (the jump
    // rows) and a piece searched on another piece's run must not.
    void sampleDerivativesAreTheDifferencesAtTheirPoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("second");
        // The piece whose program searches every run; -1: the run's own.
        QTest::addColumn<int>("searcher");
        // 0 leaves the pieces as compiled, 1 adds an empty program after them and -1 puts one in
        // front.
        QTest::addColumn<int>("emptyPiece");
        QTest::newRow("sine") << "y=2sin(x)+1" << false << -1 << 0;
        QTest::newRow("sine, second derivative") << "y=2sin(x)+1" << true << -1 << 0;
        QTest::newRow("range edges") << "y=x^3-3x" << true << -1 << 0;
        QTest::newRow("jumps") << "y=gint(x/2)*3+x" << false << -1 << 0;
        QTest::newRow("jumps, second derivative") << "y=gint(x/2)*3+x" << true << -1 << 0;
        QTest::newRow("poles") << "y=(x^2+1)/(x-3)" << false << -1 << 0;
        // Beyond x = +-3 there is no value, so a difference taken at the ends lacks a neighbour on
        // one side.
        QTest::newRow("no value beside") << "y=\u00B1sqrt(9-x^2)" << true << -1 << 0;
        QTest::newRow("inverse") << "x=\u00B1sqrt(y+4)" << true << -1 << 0;
        QTest::newRow("polar") << "r=3sin(2\u03B8)" << true << -1 << 0;
        QTest::newRow("constants") << "y=a*x^2+b" << true << -1 << 0;
        QTest::newRow("empty piece after") << "y=x^2/4-2" << true << -1 << 1;
        // The empty program becomes piece 0, and the searcher column names it: the slopes of the
        // run that the piece behind it produced are compared with what piece 0 gives.
        QTest::newRow("empty piece first") << "y=x^2/4-2" << true << 0 << -1;
    }
    void sampleDerivativesAreTheDifferencesAtTheirPoints()
    {
        QFETCH(QString, text);
        QFETCH(bool, second);
        QFETCH(int, searcher);
        QFETCH(int, emptyPiece);
        ZrConstantSet constants;
        // These serve the row y=a*x^2+b, which becomes 1.5x^2 - 2. The set is declared before the
        // function and so outlives it, which keeps the pointer in the options valid.
        constants.constantForLetter(QLatin1Char('a'))->setValue(1.5);
        constants.constantForLetter(QLatin1Char('b'))->setValue(-2.0);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.constants = &constants;
        function.options.showSecondDerivative = second;
        grid.compiled(function, text);
        if (emptyPiece > 0)
            function.piecePrograms.append(ZrExecArray());
        else if (emptyPiece < 0)
            function.piecePrograms.prepend(ZrExecArray());
        function.recalculate();
        const int kind = function.components.kind();
        QVERIFY(!function.sampleLists.empty());
        for (const ZrSampleList &run : function.sampleLists) {
            // derivativeAt() works on the selected piece, so the piece is chosen before the
            // samples of its run are compared.
            function.selectPiece(searcher >= 0 ? searcher : run.piece, false);
            for (const ZrSample &s : run.samples) {
                // The recalculation has converted the points to the plane.
                const double at = kind == KindExplicitX ? s.point.y
                    : kind == KindPolar                 ? s.parameter
                                                        : s.point.x;
                QVERIFY2(
                    sameBits(s.slope, function.derivativeAt(at)), qPrintable(QString::number(at)));
                if (second)
                    QVERIFY2(sameBits(s.secondDerivative, function.secondDerivativeAt(at)),
                        qPrintable(QString::number(at)));
            }
        }
    }

    // The rule for parametric curves over a family: Lissajous curves
    // x = sin(a t), y = sin(b t) and shifted circles and ellipses
    // x = r cos(t) + h, y = s sin(t) + k, in radians and degrees. Every
    // listed point lies on the curve (its distance from the closed form,
    // least over a dense scan of t refined by golden-section search); a
    // zero has y = 0, a value at 0 has x = 0, a maximum or minimum is where
    // dy/dt = 0 with the sign of d2y/dt2 its kind says, a turning point is
    // where dx/dt = 0; and every t of one turn where dx/dt or dy/dt of the
    // closed form is 0 is listed.
    void parametricPointsLieOnTheCurve_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angles");
        // x = p0 sin(p1 t) + p2 cos(p3 t) + p4, y = p5 sin(p6 t) + p7 cos(p8 t) + p9.
        QTest::addColumn<QVector<double>>("form");
        // Three values of a and four of b give 12 Lissajous curves; with 5 circles and ellipses
        // and both angle units that makes 34 rows.
        QList<QPair<QString, QVector<double>>> curves;
        for (const int a : {1, 2, 3})
            for (const int b : {1, 2, 3, 4})
                curves.append({QStringLiteral("x=sin(%1t);y=sin(%2t)").arg(a).arg(b),
                    {1, double(a), 0, 0, 0, 1, double(b), 0, 0, 0}});
        for (const auto &[r, s, h, k] : QList<std::array<double, 4>> {
                 {3, 3, 0, 0}, {3, 2, 0, 0}, {2, 3, 1, 0}, {1.5, 2.5, -1, 2}, {4, 1, 0.5, -0.5}}) {
            // The replacement tidies a negative shift: h = -1 gives 1.5cos(t)+-1 at first and
            // 1.5cos(t)-1 afterwards.
            const QString text = QStringLiteral("x=%1cos(t)+%2;y=%3sin(t)+%4")
                                     .arg(r)
                                     .arg(h)
                                     .arg(s)
                                     .arg(k)
                                     .replace(QLatin1String("+-"), QLatin1String("-"));
            // x uses the cosine slots and y the sine slots. The amplitudes left over are 0, so the
            // frequencies beside them have no effect.
            curves.append({text, {0, 0, r, 1, h, s, 1, 0, 0, k}});
        }
        // The form is the same for both units. Degrees change which t belongs to a point but not
        // the points themselves, so the checks compare points and not t.
        for (const auto &[text, form] : std::as_const(curves))
            for (const int angles : {int(AngleSystemRadians), int(AngleSystemDegrees)})
                QTest::newRow(qPrintable(text + (angles == AngleSystemRadians ? "" : " deg")))
                    << text << angles << form;
    }
    void parametricPointsLieOnTheCurve()
    {
        QFETCH(QString, text);
        QFETCH(int, angles);
        QFETCH(QVector<double>, form);
        // The closed form in radians; order 0 the coordinate, 1 and 2 its
        // derivatives.
        const auto coordinate = [&form](int at, double t, int order) {
            // The argument at is the offset of a coordinate in the form, 0 for x and 5 for y. From
            // there come two pairs of amplitude and frequency and then the shift, which drops out
            // of the derivatives.
            const double a = form[at], p = form[at + 1], b = form[at + 2], q = form[at + 3];
            switch (order) {
            case 0:
                return a * std::sin(p * t) + b * std::cos(q * t) + form[at + 4];
            case 1:
                return a * p * std::cos(p * t) - b * q * std::sin(q * t);
            default:
                return -a * p * p * std::sin(p * t) - b * q * q * std::cos(q * t);
            }
        };
        const auto distanceSquared = [&](double t, ZrVector p) {
            const double dx = coordinate(0, t, 0) - p.x, dy = coordinate(5, t, 0) - p.y;
            return dx * dx + dy * dy;
        };
        const double turn = 2 * M_PI;
        const int scan = 20000;
        // The parameters of the curve's points nearest p (more than one where
        // the curve crosses itself there).
        const auto nearest = [&](ZrVector p) {
            QList<double> found;
            // A scan point no farther from p than both its neighbours starts a search, so each
            // pass of the curve near p gets its own. At i = 0, t - h is negative, which the
            // periodic form allows.
            for (int i = 0; i < scan; ++i) {
                const double t = turn * i / scan, h = turn / scan;
                const double here = distanceSquared(t, p);
                if (here > distanceSquared(t - h, p) || here > distanceSquared(t + h, p))
                    continue;
                // Golden-section search: the inner points sit 0.381966 of the width from either
                // end, and the end beside the farther one is cut off. Each turn keeps 0.618 of the
                // interval, so 100 turns take it down to the resolution of a double.
                double a = t - h, b = t + h;
                for (int step = 0; step < 100; ++step) {
                    const double c1 = a + (b - a) * 0.381966, c2 = b - (b - a) * 0.381966;
                    (distanceSquared(c1, p) <= distanceSquared(c2, p) ? b : a)
                        = distanceSquared(c1, p) <= distanceSquared(c2, p) ? c2 : c1;
                }
                // A squared distance below 1e-16 means that the curve passes within 1e-8 of p.
                // Larger minima belong to other parts of the curve.
                if (distanceSquared(a, p) < 1e-16)
                    found << a;
            }
            return found;
        };
        // The plane must hold each curve whole, or some turnings could not be listed. The largest
        // reach is 4 + 0.5 = 4.5 in x and 2.5 + 2 = 4.5 in y.
        ZrEnginePlane grid(QStringLiteral("-6"), QStringLiteral("6"), QStringLiteral("-6"),
            QStringLiteral("6"), angles);
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        QVERIFY(function.valid);
        const auto describe = [](const ZrPointOfInterest &p) {
            return QStringLiteral("kind %1 at (%2, %3)")
                .arg(p.type)
                .arg(p.point.x, 0, 'g', 17)
                .arg(p.point.y, 0, 'g', 17);
        };
        const QList<int> kinds {PoiZero, PoiValueAtZero, PoiMaximum, PoiMinimum, PoiTurningPoint,
            PoiDomainStart, PoiDomainEnd};
        int listed = 0;
        for (const ZrPointOfInterest &p : function.pointsOfInterest) {
            if (p.type == PoiRejected)
                continue;
            QVERIFY2(kinds.contains(p.type), qPrintable(describe(p)));
            ++listed;
            const QList<double> at = nearest(p.point);
            QVERIFY2(!at.isEmpty(), qPrintable(describe(p) + " is off the curve"));
            // The coordinate that defines the kind has to be exactly 0; one that is merely small
            // from rounding fails.
            if (p.type == PoiZero)
                QVERIFY2(p.point.y == 0, qPrintable(describe(p)));
            if (p.type == PoiValueAtZero)
                QVERIFY2(p.point.x == 0, qPrintable(describe(p)));
            if (p.type != PoiMaximum && p.type != PoiMinimum && p.type != PoiTurningPoint)
                continue;
            // The coordinate that turns: x for a turning point, y for a maximum or minimum.
            const int of = p.type == PoiTurningPoint ? 0 : 5;
            bool turns = false;
            // Where the curve crosses itself, several t lead to the same point, as t = 0 and pi do
            // at the origin of x=sin(1t);y=sin(2t). It is enough that one of them turns the right
            // way.
            for (const double t : at) {
                const bool flat = std::fabs(coordinate(of, t, 1)) < 1e-6;
                const double bend = coordinate(of, t, 2);
                turns = turns
                    || (flat
                        && (p.type == PoiTurningPoint
                            || (p.type == PoiMaximum ? bend < 0 : bend > 0)));
            }
            QVERIFY2(turns, qPrintable(describe(p) + " is no turning of its kind"));
        }
        QVERIFY(listed > 0);
        // Every turning of one turn is listed: the closed form's derivative
        // changes sign between scan points, refined by bisection. The
        // turning coordinate is exact to rounding; the other moves with the
        // search's step in t.
        for (const int of : {0, 5}) {
            for (int i = 0; i < scan; ++i) {
                double low = turn * i / scan, high = turn * (i + 1) / scan;
                if ((coordinate(of, low, 1) > 0) == (coordinate(of, high, 1) > 0))
                    continue;
                // low keeps the sign it had at the start and high the other one, so the turning
                // stays between them while the interval is halved.
                for (int step = 0; step < 100; ++step) {
                    const double middle = (low + high) / 2;
                    ((coordinate(of, middle, 1) > 0) == (coordinate(of, low, 1) > 0) ? low : high)
                        = middle;
                }
                const ZrVector expected(coordinate(0, low, 0), coordinate(5, low, 0));
                const double bend = coordinate(of, low, 2);
                // The second derivative tells the kinds apart: y = sin(t) has -1 at its top, a
                // maximum. Turnings of x form one kind, whichever way they bend.
                const int type = of == 0 ? int(PoiTurningPoint)
                    : bend < 0           ? int(PoiMaximum)
                                         : int(PoiMinimum);
                bool found = false;
                // Near a turning, an error of 1e-7 in t moves the turning coordinate by about
                // 1e-14 but the other one by about 1e-7, so they get different tolerances.
                for (const ZrPointOfInterest &p : function.pointsOfInterest)
                    found = found
                        || (p.type == type
                            && std::fabs(p.point.x - expected.x) < (of == 0 ? 1e-12 : 1e-6)
                            && std::fabs(p.point.y - expected.y) < (of == 5 ? 1e-12 : 1e-6));
                QVERIFY2(found,
                    qPrintable(QStringLiteral("no kind %1 at (%2, %3), t = %4")
                                   .arg(type)
                                   .arg(expected.x, 0, 'g', 17)
                                   .arg(expected.y, 0, 'g', 17)
                                   .arg(low)));
            }
        }
    }

    void invalidFunctionKeepsItsRange()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x;[0,1];[2,3]"));
        // The text gives an invalid function. The 7 and the three entries are planted so that both
        // effects of recalculate() show: the points are emptied, while the visible start is left
        // as it was.
        function.visibleStart = 7;
        function.pointsOfInterest.resize(3);
        function.recalculate();
        QCOMPARE(function.visibleStart, 7.0);
        QVERIFY(function.pointsOfInterest.empty());
        QVERIFY(function.sampleLists.empty());
    }
};

// The generated .moc has to follow the class, since Q_OBJECT stands in this .cpp file.
ZR_TEST_MAIN(TestZrFunctionPoints)
#include "tst_zrfunctionpoints.moc"
