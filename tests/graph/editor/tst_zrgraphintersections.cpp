/*
 * Draws small graphs through a fixture and compares the points found on them with worked values,
 * then checks how crossings are stored, limited, sorted and joined. Functions and options must be
 * set before draw(), which samples the curves and fills the lists. A crossing is kept once in the
 * graph's list and again as a copy in each function taking part, where it is tied to a sample of
 * that function. The sort test skips drawing and works on records built by hand.
 */
#include "ZrGraphFixture.h"
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// The open mark is set to 1 on purpose, so that the sort test can see it being cleared.
ZrPointOfInterest record(qint16 sample, double x, double y, qint16 first = 0, qint16 second = 1,
    qint16 boundaries = 0, bool equation = false)
{
    ZrPointOfInterest p;
    p.sampleIndex = sample;
    p.point = ZrVector(x, y);
    p.functionIndex = first;
    p.secondFunctionIndex = second;
    p.boundaryCount = boundaries;
    p.isEquation = equation;
    p.openMark = 1;
    return p;
}

QList<double> xs(const std::vector<ZrPointOfInterest> &records)
{
    QList<double> out;
    for (const ZrPointOfInterest &p : records)
        out << p.point.x;
    return out;
}
/// The graph's listed points of the kinds a teacher reads off (y
/// intercepts, zeros, extremes, inflections, crossings) as "kind label",
/// with the places the graph's options give, sorted.
QStringList pointsListed(const ZrGraphFixture &fixture)
{
    const ZrGraphWidget &graph = *fixture.graph;
    QStringList out;
    const auto listed = [&](const ZrPointOfInterest &p) {
        switch (p.type) {
        case PoiValueAtZero:
        case PoiZero:
        case PoiMaximum:
        case PoiMinimum:
        case PoiInflection:
        case PoiStationaryInflection:
        case PoiIntersection:
            out << QString::number(p.type) + QLatin1Char(' ')
                    + p.labelText(&graph.options.poi, graph.plane.angleSystem(),
                        graph.options.findExactValues);
            break;
        default:
            break;
        }
    };
    // Intercepts, zeros and extremes come from each function, but crossings only from the graph's
    // list; adding the functions' copies would list each crossing several times.
    for (const ZrFunction5 &f : graph.functions)
        for (const ZrPointOfInterest &p : f.pointsOfInterest)
            listed(p);
    for (const ZrPointOfInterest &p : graph.intersections)
        listed(p);
    // This is a text sort, so kind 12 falls between 1 and 2, and the expected lists must follow
    // that order. Equal entries from two functions both stay.
    out.sort();
    return out;
}
} // namespace

class TestZrGraphIntersections : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row, so stored settings can't alter the default places used
    // in the labels.
    void init() { ZrTestApp::clearSettings(); }

    void listedPoints_data()
    {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<QString>("xMin");
        QTest::addColumn<QString>("xMax");
        QTest::addColumn<QStringList>("points");
        // Kinds: 1 y intercept, 2 zero, 4 stationary inflection, 6 maximum,
        // 7 minimum, 8 crossing, 12 inflection; the places are the options'
        // defaults, exact forms where the graph finds them. Values from sympy
        // (solve on the derivatives) and mpmath (findroot: tan x = x).
        QTest::newRow("double root")
            << QStringList {"y=(x-1)^2"} << false << "-10"
            << "10" << QStringList {"1 ( 0 , 1 )", "2 ( 1 , 0 )", "7 ( 1 , 0 )"};
        // The cubic is x(x-3)^2 with derivative 3(x-1)(x-3), which gives the maximum at 1 and the
        // minimum at 3. The second derivative 6x-12 vanishes at 2, where y = 8-24+18 = 2.
        QTest::newRow("double root of a cubic")
            << QStringList {"y=x^3-6x^2+9x"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , 0 )", "12 ( 2 , 2 )", "2 ( 0 , 0 )", "2 ( 3 , 0 )",
                   "6 ( 1 , 4 )", "7 ( 3 , 0 )"};
        // The inflections solve x^2-4x+2 = 0, so x is 2 minus or plus the root of 2: 0.586 and
        // 3.414. The maximum is 4/e^2 = 0.5413.
        QTest::newRow("double root at an extreme")
            << QStringList {"y=x^2*e^(-x)"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , 0 )", "12 ( 0.586 , 0.191 )", "12 ( 3.414 , 0.384 )",
                   "2 ( 0 , 0 )", "6 ( 2 , 0.5413 )", "7 ( 0 , 0 )"};
        // The tangent is vertical at 0, where the second derivative doesn't exist, yet the bend
        // changes there and the inflection is expected.
        QTest::newRow("cube root")
            << QStringList {"y=x^(1/3)"} << false << "-10"
            << "10" << QStringList {"1 ( 0 , 0 )", "12 ( 0 , 0 )", "2 ( 0 , 0 )"};
        // x^2 = 2x-1 is (x-1)^2 = 0: the curves touch at 1 and their difference never changes
        // sign, but the contact counts as a crossing.
        QTest::newRow("touching line")
            << QStringList {"y=x^2", "y=2x-1"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , -1 )", "1 ( 0 , 0 )", "2 ( (1)/2 , 0 )", "2 ( 0 , 0 )",
                   "7 ( 0 , 0 )", "8 ( 1 , 1 )"};
        // The crossing at 0 is also where the root curve begins. Both functions pass through the
        // origin, so its intercept and zero appear twice.
        QTest::newRow("curve end") << QStringList {"y=sqrt(x)", "y=x/2"} << false << "-10"
                                   << "10"
                                   << QStringList {"1 ( 0 , 0 )", "1 ( 0 , 0 )", "2 ( 0 , 0 )",
                                          "2 ( 0 , 0 )", "8 ( 0 , 0 )", "8 ( 4 , 2 )"};
        // Besides 0, only the solutions near 4.49 and 7.73 and their negatives fit in the range.
        // The jumps of the tangent at its poles cross the line too, but must not be listed.
        QTest::newRow("tan x = x")
            << QStringList {"y=tan(x)", "y=x"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , 0 )", "1 ( 0 , 0 )", "12 ( -1pi , 0 )", "12 ( -2pi , 0 )",
                   "12 ( -3pi , 0 )", "12 ( 0 , 0 )", "12 ( 2pi , 0 )", "12 ( 3pi , 0 )",
                   "12 ( pi , 0 )", "2 ( -1pi , 0 )", "2 ( -2pi , 0 )", "2 ( -3pi , 0 )",
                   "2 ( 0 , 0 )", "2 ( 0 , 0 )", "2 ( 2pi , 0 )", "2 ( 3pi , 0 )", "2 ( pi , 0 )",
                   "8 ( -4.493409 , -4.493409 )", "8 ( -7.725252 , -7.725252 )", "8 ( 0 , 0 )",
                   "8 ( 4.493409 , 4.493409 )", "8 ( 7.725252 , 7.725252 )"};
        // The second derivative has the factor x(x^2-3), hence inflections at 0 and at both roots
        // of 3, with the exact forms written using sr().
        QTest::newRow("both sides") << QStringList {"y=x/(x^2+1)"} << false << "-10"
                                    << "10"
                                    << QStringList {"1 ( 0 , 0 )", "12 ( -1sr(3) , (-1sr(3))/4 )",
                                           "12 ( 0 , 0 )", "12 ( sr(3) , (sr(3))/4 )",
                                           "2 ( 0 , 0 )", "6 ( 1 , (1)/2 )", "7 ( -1 , (-1)/2 )"};
        // The slope jumps from -1 to 1 at x = 2 and is never zero, so the minimum has to be found
        // without a vanishing derivative.
        QTest::newRow("corner minimum")
            << QStringList {"y=abs(x-2)-1"} << false << "-10"
            << "10" << QStringList {"1 ( 0 , 1 )", "2 ( 1 , 0 )", "2 ( 3 , 0 )", "7 ( 2 , -1 )"};
        // The maximum lies 0.01 inside the right edge. The second zero, 10.99, is outside the
        // range and is not listed.
        QTest::newRow("extreme near the edge")
            << QStringList {"y=-(x-9.99)^2+1"} << false << "-10"
            << "10" << QStringList {"1 ( 0 , -98.8001 )", "2 ( 8.99 , 0 )", "6 ( 9.99 , 1 )"};
        QTest::newRow("exponential") << QStringList {"y=e^x-2"} << false << "-10"
                                     << "10" << QStringList {"1 ( 0 , -1 )", "2 ( 0.693147 , 0 )"};
        QTest::newRow("asymptotes of tan")
            << QStringList {"y=tan(x)"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , 0 )", "12 ( -1pi , 0 )", "12 ( -2pi , 0 )", "12 ( -3pi , 0 )",
                   "12 ( 0 , 0 )", "12 ( 2pi , 0 )", "12 ( 3pi , 0 )", "12 ( pi , 0 )",
                   "2 ( -1pi , 0 )", "2 ( -2pi , 0 )", "2 ( -3pi , 0 )", "2 ( 0 , 0 )",
                   "2 ( 2pi , 0 )", "2 ( 3pi , 0 )", "2 ( pi , 0 )"};
        // The logarithm is undefined at 0, so there is no y intercept. The minimum is at x = 1/e =
        // 0.3679.
        QTest::newRow("x ln x") << QStringList {"y=x*ln(x)"} << false << "-10"
                                << "10" << QStringList {"2 ( 1 , 0 )", "7 ( 0.3679 , -0.3679 )"};
        QTest::newRow("square pole") << QStringList {"y=1/x^2-4"} << false << "-10"
                                     << "10" << QStringList {"2 ( (-1)/2 , 0 )", "2 ( (1)/2 , 0 )"};
        // The zeros at -360 and 360, on the very edge of the range, are listed, but the
        // inflections there are not.
        QTest::newRow("sine in degrees")
            << QStringList {"y=sin(x)"} << true << "-360"
            << "360"
            << QStringList {"1 ( 0 , 0 )", "12 ( -180 , 0 )", "12 ( 0 , 0 )", "12 ( 180 , 0 )",
                   "2 ( -180 , 0 )", "2 ( -360 , 0 )", "2 ( 0 , 0 )", "2 ( 180 , 0 )",
                   "2 ( 360 , 0 )", "6 ( -270 , 1 )", "6 ( 90 , 1 )", "7 ( -90 , -1 )",
                   "7 ( 270 , -1 )"};
        // Zeros need sin(x-60) = -1/2, which gives 30 and 270 and the same less 360. The intercept
        // is 1-2sin(60) = -0.73205081.
        QTest::newRow("shifted sine in degrees")
            << QStringList {"y=2sin(x-60)+1"} << true << "-360"
            << "360"
            << QStringList {"1 ( 0 , -0.73205081 )", "12 ( -120 , 1 )", "12 ( -300 , 1 )",
                   "12 ( 240 , 1 )", "12 ( 60 , 1 )", "2 ( -330 , 0 )", "2 ( -90 , 0 )",
                   "2 ( 270 , 0 )", "2 ( 30 , 0 )", "6 ( -210 , 3 )", "6 ( 150 , 3 )",
                   "7 ( -30 , -1 )", "7 ( 330 , -1 )"};
        // The derivative (x-1)^2(4x+5) is zero at 1 without changing sign, so that point is kind 4
        // and not also 12. The minimum is at -5/4, and the ordinary inflection at -1/2 has y =
        // 1.5*(-27/8) = -81/16.
        QTest::newRow("triple root")
            << QStringList {"y=(x+2)(x-1)^3"} << false << "-10"
            << "10"
            << QStringList {"1 ( 0 , -2 )", "12 ( (-1)/2 , (-81)/16 )", "2 ( -2 , 0 )",
                   "2 ( 1 , 0 )", "4 ( 1 , 0 )", "7 ( (-5)/4 , -8.543 )"};
        QTest::newRow("parabola") << QStringList {"y=x^2-1"} << false << "-10"
                                  << "10"
                                  << QStringList {"1 ( 0 , -1 )", "2 ( -1 , 0 )", "2 ( 1 , 0 )",
                                         "7 ( 0 , -1 )"};
        // The piece meets neither axis and has no inner extreme, and its end points alone aren't
        // listed.
        QTest::newRow("restricted") << QStringList {"y=x^2;[2,4]"} << false << "-10"
                                    << "10" << QStringList();
        // The first piece includes x = 1, where both functions give 1, so its closed end counts as
        // a crossing.
        QTest::newRow("pieces at closed ends")
            << QStringList {"y=x;[0,1]", "y=2-x"} << false << "-10"
            << "10"
            << QStringList {
                   "1 ( 0 , 0 )", "1 ( 0 , 2 )", "2 ( 0 , 0 )", "2 ( 2 , 0 )", "8 ( 1 , 1 )"};
        // With both ends open the piece loses its crossing at 1 and also its intercept and zero at
        // 0.
        QTest::newRow("pieces at an open end")
            << QStringList {"y=x;(0,1)", "y=2-x"} << false << "-10"
            << "10" << QStringList {"1 ( 0 , 2 )", "2 ( 2 , 0 )"};
    }
    void listedPoints()
    {
        QFETCH(QStringList, functions);
        QFETCH(bool, degrees);
        QFETCH(QString, xMin);
        QFETCH(QString, xMax);
        QFETCH(QStringList, points);
        ZrGraphFixture fixture(functions, xMin, xMax);
        if (degrees) {
            // The option changes after the functions were added, so the whole graph is marked as
            // changed before the draw.
            fixture.graph->options.plane.angleSystem = AngleSystemDegrees;
            fixture.graph->SetAllChange();
        }
        fixture.draw();
        const QStringList found = pointsListed(fixture);
        // With this variable set, the found list is printed under the row's name even when the row
        // passes, which helps when writing expected values.
        if (qEnvironmentVariableIsSet("ZRPROBE"))
            qWarning().noquote() << QTest::currentDataTag() << found.join(QStringLiteral(" | "));
        QCOMPARE(found, points);
    }

    void twoLinesCrossOnce_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("explicit") << "y=2-x";
        QTest::newRow("x of y") << "x=2-y";
    }
    void twoLinesCrossOnce()
    {
        QFETCH(QString, second);
        ZrGraphFixture fixture({"y=x", second});
        fixture.draw();
        const ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.intersections.size(), 1);
        const ZrPointOfInterest &p = graph.intersections[0];
        QVERIFY(std::fabs(p.point.x - 1) < 1e-8 && std::fabs(p.point.y - 1) < 1e-8);
        QCOMPARE(p.type, int(PoiIntersection));
        QCOMPARE(p.functionIndex, 0);
        QCOMPARE(p.secondFunctionIndex, 1);
        // The graph's record belongs to no single function's samples, hence -1; the copies checked
        // below carry a real index.
        QCOMPARE(p.sampleIndex, -1);
        QCOMPARE(p.index, 0);
        QVERIFY(p.isEquation);
        QCOMPARE(p.boundaryCount, 0);
        QCOMPARE(p.pixel, graph.plane.valueToPixel(p.point).toQPointF());
        for (int holder : {0, 1}) {
            ZrFunction5 &f = fixture.function(holder);
            // The copies and the current samples belong to a piece, so piece 0 is selected before
            // either is read.
            f.selectPiece(0, true);
            QCOMPARE(f.intersections.size(), size_t(1));
            const ZrPointOfInterest &copy = f.intersections[0];
            QCOMPARE(int(copy.functionIndex), holder);
            // Each copy names its holder first and the partner second: the copy in function 1 has
            // 1 and 0.
            QCOMPARE(int(copy.secondFunctionIndex), 1 - holder);
            // The crossing lies on the holder's fine segment at its index.
            const std::vector<ZrSample> &run = f.currentSamples->samples;
            // The index marks the start of a segment, so the sample after it must exist as well.
            QVERIFY(copy.sampleIndex >= 0 && size_t(copy.sampleIndex) + 1 < run.size());
            const ZrVector a = run[size_t(copy.sampleIndex)].point;
            const ZrVector b = run[size_t(copy.sampleIndex) + 1].point;
            // The ends are ordered with min and max because a run may go downwards in x or y. The
            // small tolerance admits a crossing that falls exactly on a sample.
            QVERIFY(std::min(a.x, b.x) <= 1 + 1e-9 && std::max(a.x, b.x) >= 1 - 1e-9);
            QVERIFY(std::min(a.y, b.y) <= 1 + 1e-9 && std::max(a.y, b.y) >= 1 - 1e-9);
        }
    }

    void crossingAtASharedSampleIsStoredOnce()
    {
        // Both are sampled at x = 0, where they meet.
        ZrGraphFixture fixture({"y=x", "y=-x"});
        fixture.draw();
        // A shared sample ends one segment and starts the next on both curves, so the same point
        // could be found repeatedly; it must be stored once in each list.
        QCOMPARE(fixture.graph->intersections.size(), 1);
        QCOMPARE(fixture.function(0).intersections.size(), size_t(1));
    }

    void circleCrossesALineTwice_data()
    {
        QTest::addColumn<bool>("circleFirst");
        QTest::newRow("line first") << false;
        QTest::newRow("circle first") << true;
    }
    void circleCrossesALineTwice()
    {
        QFETCH(bool, circleFirst);
        const QString circle = QStringLiteral("x^2+y^2=4");
        const QString line = QStringLiteral("y=x");
        ZrGraphFixture fixture(
            circleFirst ? QStringList {circle, line} : QStringList {line, circle});
        fixture.draw();
        const ZrFunction5 &f = fixture.function(circleFirst ? 0 : 1);
        // The circle has two y values for one x, so it takes part through its expanded branches.
        QVERIFY(f.branchesExpanded);
        const QVector<ZrPointOfInterest> &found = fixture.graph->intersections;
        QCOMPARE(found.size(), 2);
        const double r = std::sqrt(2.0);
        // x^2+x^2 = 4 gives x as plus or minus the root of 2. The values are sorted because the
        // test doesn't depend on which is found first.
        QList<double> got {found[0].point.x, found[1].point.x};
        std::sort(got.begin(), got.end());
        QVERIFY(std::fabs(got[0] + r) < 1e-6 && std::fabs(got[1] - r) < 1e-6);
    }

    void shortRunsAreComparedSampleBySample()
    {
        // A point step of 1 gives 21 samples on -10..10.
        ZrGraphFixture fixture;
        ZrFunction5 &points = fixture.add(QStringLiteral("y=x^2-4"));
        points.options.plotAsPoints = true;
        points.options.pointStepText = QStringLiteral("1");
        fixture.add(QStringLiteral("y=0.5"));
        fixture.draw();
        fixture.function(0).selectPiece(0, true);
        // Makes sure the run really is short, as the case would otherwise not be tested.
        QVERIFY(fixture.function(0).currentSamples->samples.size() < 50);
        // x^2-4 = 0.5 at about 2.12 and -2.12. These lie between the samples at 2 and 3 and at -3
        // and -2, so crossings are found on the segments between plotted points.
        QCOMPARE(fixture.graph->intersections.size(), 2);
    }

    void atMostTwoHundredCrossings()
    {
        // Over 20 units the sine makes about 127 periods and meets each of the three lines twice
        // in each, roughly 760 crossings, far more than the limit.
        ZrGraphFixture fixture({"y=sin(40x)", "y=0.3", "y=-0.3", "y=0"});
        fixture.draw();
        QCOMPARE(fixture.graph->intersections.size(), ZrGraphWidget::maxIntersections);
    }

    // Only curves given as y of x, x of y or polar qualify; parametric, vector and complex entries
    // don't.
    void eligibility_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("eligible");
        QTest::newRow("explicit") << "y=x^2" << true;
        QTest::newRow("x of y") << "x=y^2" << true;
        QTest::newRow("polar") << "r=2" << true;
        QTest::newRow("parametric") << "x=t;y=t" << false;
        QTest::newRow("vectors") << "(1,2)+(3,4)" << false;
        QTest::newRow("complex") << "z=2+3i" << false;
    }
    void eligibility()
    {
        QFETCH(QString, text);
        QFETCH(bool, eligible);
        ZrGraphFixture fixture({text});
        fixture.draw();
        QCOMPARE(fixture.graph->isIntersectable(0), eligible);
    }

    void joinsMeetingEnds_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("joins");
        // The first piece ends at (1, 1) and the second starts at (1, 3). The same x joins them,
        // and a difference of 0.0000001 in the next row is already too much.
        QTest::newRow("meeting") << "y=3;[1,2]" << 1;
        QTest::newRow("apart") << "y=3;[1.0000001,2]" << 0;
    }
    void joinsMeetingEnds()
    {
        QFETCH(QString, second);
        QFETCH(int, joins);
        ZrGraphFixture fixture({"y=x;[0,1]", second});
        fixture.draw();
        const ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.joinMarks.size(), joins);
        if (joins) {
            const ZrPlotMark &mark = graph.joinMarks[0];
            QCOMPARE(mark.kind, int(ZrPlotMark::DottedLine));
            // The mark runs from the first function's end to the second one's start, vertically at
            // x = 1, and takes its size from function 0.
            QCOMPARE(mark.a, graph.plane.valueToPixel(1, 1).toQPointF());
            QCOMPARE(mark.b, graph.plane.valueToPixel(1, 3).toQPointF());
            QCOMPARE(mark.pen.pen.style(), Qt::DotLine);
            QCOMPARE(mark.pen.pen.color(), QColor(128, 128, 128));
            QCOMPARE(mark.size, fixture.function(0).options.endCircleSize);
        }
    }

    void unsampledFunctionsTakePartInNothing()
    {
        ZrGraphFixture fixture({"y=x", "y=2-x"});
        fixture.draw();
        fixture.function(1).resample();
        // Function 1 is left without samples. The search is then called directly, because another
        // draw could sample the function again.
        fixture.function(1).sampleLists.clear();
        fixture.function(1).selectPiece(0, true);
        fixture.graph->computeIntersections();
        QVERIFY(fixture.graph->intersections.isEmpty());

        // A plane without axes samples nothing.
        ZrGraphWidget bare(nullptr, false, false, 1.0);
        ZrFunction5 a, b;
        a.options.text = QStringLiteral("y=x");
        b.options.text = QStringLiteral("y=2-x");
        bare.functions = {a, b};
        bare.SetAllChange();
        // Having nothing to sample isn't a failure: the recalculation still returns true.
        QVERIFY(bare.recalculate());
        QVERIFY(bare.intersections.isEmpty());
    }

    void sortsOrderByTheirKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<double>>("order");
        // Without a key: by sample index, equations last, then x and y.
        QTest::newRow("by sample") << -1 << QList<double> {4, 1, 2, 2, 3, 0.5};
        // With key 2 the one-boundary records of 2 and 5 keep their index; for
        // another key only the two-boundary record does.
        QTest::newRow("for function 2") << 2 << QList<double> {4, 1, 2, 2, 3, 0.5};
        QTest::newRow("for function 7") << 7 << QList<double> {4, 0.5, 1, 2, 2, 3};
    }
    void sortsOrderByTheirKeys()
    {
        QFETCH(int, key);
        QFETCH(QList<double>, order);
        ZrFunction5 f;
        // The two records with index 10 share x = 2, so only y separates them. The equation record
        // has index 20 but must still come after index 30.
        f.intersections = {
            record(30, 3, 0, 2, 5, 1),
            record(10, 2, 1, 2, 5, 1),
            record(10, 2, -1, 2, 5, 1),
            record(5, 1, 0, 2, 5, 1),
            record(20, 0.5, 0, 2, 5, 0, true),
            record(1, 4, 0, 8, 9, 2),
        };
        if (key < 0) {
            f.sortIntersections();
            // The first two places go to indices 1 and 5, and the third to the index 10 record
            // with the smaller y.
            QCOMPARE(f.intersections[2].point.y, -1.0);
        } else {
            // The keyed sort returns the number of records, all 6 here. With key 7 only the record
            // of 8 and 9 keeps its index and leads; the others follow by x, so the equation's 0.5
            // is second instead of last.
            QCOMPARE(f.sortIntersectionsFor(key), 6);
        }
        QCOMPARE(xs(f.intersections), order);
        // Every record started with the mark at 1, so zeros show that both sorts reset it.
        for (const ZrPointOfInterest &p : f.intersections)
            QCOMPARE(p.openMark, quint8(0));
    }
};

ZR_TEST_MAIN(TestZrGraphIntersections)
#include "tst_zrgraphintersections.moc"
