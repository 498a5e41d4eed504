/*
 * Compiles short formulas against a test plane and checks the sample lists that the function holds
 * afterwards. The usual path is compiled(), then recalculate(), then firstRun() to read the first
 * list; one case stops at resample() to see the values before they are converted to plane points,
 * and another traces a solution curve instead. Expected counts, end points and markers are exact
 * where the sampling is regular and bounded where refinement may add points. The tests share one
 * algebra bridge, whose program some of them clear, so its state has to be restored between them.
 */
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrEnginePlane.h"
#include "ZrProcessorClock.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>

namespace {
// Hands out a reference into the function's own list, so it must not be kept across a call that
// rebuilds sampleLists. The static empty vector gives the reference something lasting to bind to
// when there is no list, which lets callers test for emptiness without a separate check.
const std::vector<ZrSample> &firstRun(const ZrFunction5 &function)
{
    static const std::vector<ZrSample> none;
    return function.sampleLists.empty() ? none : function.sampleLists.front().samples;
}
} // namespace

/// Sampling by function kind on laid-out planes, the refinements, the
/// implicit tracer and the bounds on hostile plane and text values.
class TestZrFunctionSampling : public QObject
{
    Q_OBJECT

    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();

private slots:
    // Qt Test runs this before each test function and data row. The bridge is a shared instance
    // and the implicit tests leave it with an empty program, so without this the outcome would
    // depend on the order of the tests.
    void init() { bridge.setProgram(ZrAlgebraBridge::systemProgram()); }

    void withoutAPlaneNothingIsSampled()
    {
        ZrFunction5 function;
        function.options.text = QStringLiteral("y=x");
        function.compile();
        // Two stale lists are planted first, so an empty result shows that resample() cleared them
        // and not merely that nothing was added.
        function.sampleLists.resize(2);
        function.resample();
        QVERIFY(function.sampleLists.empty());
        // currentSamples points into sampleLists, so it has to be reset together with the lists or
        // it would dangle.
        QVERIFY(function.currentSamples == nullptr);
        // Second case: a plane is attached but was never laid out, which must give the same empty
        // result as no plane.
        ZrPlane5 notLaidOut;
        function.plane = &notLaidOut;
        function.recalculate();
        QVERIFY(function.sampleLists.empty());
    }

    void explicitSweep()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=1/x"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        // About 500 steps over the 20 units from -10 to 10 are 0.04 each, so a single step past
        // the end lands near 10.04, inside the 10.05 limit below.
        QVERIFY(samples.size() >= 500 && samples.size() <= 502);
        QCOMPARE(samples.front().point.x, -10.0);
        // One step past the end of the range; 0 itself is never sampled.
        QVERIFY(samples.back().point.x > 10.0 && samples.back().point.x < 10.05);
        // 1/x is finite and on the plane near 10.04, so this sample is invalid because of where it
        // lies, not because of its value.
        QVERIFY(!samples.back().valid);
        // An exact comparison is enough: only x = 0 itself would divide by zero, and samples close
        // to it on either side are allowed.
        for (const ZrSample &s : samples)
            QVERIFY(s.point.x != 0.0);
        QCOMPARE(function.currentSamples, &function.sampleLists.front());
    }

    void rangeEdgesAreRefined()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x^2"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        // x^2 reaches the plane's top, 10, at x = 3.1623. With plain steps of 0.04 from -10 the
        // nearest sample is 3.16, about 0.0023 away, so the 0.001 tolerance is met only if extra
        // samples are placed at the edge.
        const double edge = std::sqrt(10.0);
        bool entering = false, leaving = false;
        for (const ZrSample &s : samples) {
            // Only valid samples count, so the curve itself must be drawn up to the edge; an
            // invalid neighbour just beyond it does not satisfy the test.
            if (!s.valid)
                continue;
            entering = entering || std::fabs(s.point.x + edge) < 0.001;
            leaving = leaving || std::fabs(s.point.x - edge) < 0.001;
        }
        QVERIFY(entering);
        QVERIFY(leaving);
    }

    void jumpsAreStraddled()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=gint(x)"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        int jumps = 0;
        // Starts at 1 because a jump is judged against the sample before it.
        for (size_t k = 1; k < samples.size(); ++k) {
            if (!samples[k].jump)
                continue;
            ++jumps;
            QVERIFY(samples[k].outside);
            const ZrSample &left = samples[k - 1];
            // The pair must enclose exactly one integer: for the step at 3, the left floor is 2
            // and the right floor is 3. The next checks require the two to be less than 0.001
            // apart in x and exactly 1 apart in y.
            QCOMPARE(std::floor(samples[k].point.x), std::floor(left.point.x) + 1);
            QVERIFY(samples[k].point.x - left.point.x < 0.001);
            QCOMPARE(samples[k].point.y, left.point.y + 1);
        }
        // The integers -9 to 9 lie strictly inside the range, which makes 19 steps. It is a lower
        // bound because a step at the border may be reported as well.
        QVERIFY(jumps >= 19);
    }

    void plottedAsPoints_data()
    {
        // Both rows describe the same step, since the test sets a to 6; the second shows that the
        // step text is evaluated with the function's constants.
        QTest::addColumn<QString>("step");
        QTest::newRow("typed") << "pi/6";
        QTest::newRow("with a constant") << "pi/a";
    }
    void plottedAsPoints()
    {
        QFETCH(QString, step);
        // Declared before the function, which keeps a pointer to it, so that it is destroyed after
        // the function.
        ZrConstantSet constants;
        constants.constantForLetter(QLatin1Char('a'))->setValue(6.0);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.constants = &constants;
        function.options.plotAsPoints = true;
        function.options.pointStepText = step;
        grid.compiled(function, QStringLiteral("y=x"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        const double sixth = M_PI / 6;
        // Samples sit on multiples of the step, not at the plane's edge: 19 * pi/6 = 9.95 is still
        // inside 10, while 20 * pi/6 = 10.47 is not.
        QCOMPARE(samples.front().point.x, -19 * sixth);
        // Dividing by the step must give a whole number for each sample, so no refinement point
        // may slip in between the plotted ones.
        for (const ZrSample &s : samples)
            QVERIFY(std::fabs(s.point.x / sixth - std::round(s.point.x / sixth)) < 1e-9);
        QCOMPARE(samples.back().point.x > 10.0, true);
    }

    void inverseAndPolarSamples()
    {
        ZrEnginePlane grid;
        ZrFunction5 inverse;
        grid.compiled(inverse, QStringLiteral("x=y^2-1"));
        // resample() alone leaves the raw pairs; recalculate() would already have swapped them
        // into plane coordinates.
        inverse.resample();
        // (parameter, value) before the recalculation converts it.
        const ZrSample &first = firstRun(inverse).front();
        // The parameter is y here: at y = -10 the value is (-10)^2 - 1 = 99, far beyond the
        // plane's 10, hence the invalid flag.
        QCOMPARE(first.point.x, -10.0);
        QCOMPARE(first.point.y, 99.0);
        QVERIFY(!first.valid);

        ZrFunction5 circle;
        grid.compiled(circle, QStringLiteral("r=2"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(circle);
        // Index 1599 holds the end of the turn and three more samples follow it. The end is the
        // rounded 6.2832, not 2 pi, which the 1e-9 tolerance tells apart.
        QCOMPARE(int(samples.size()), 1603);
        QCOMPARE(samples[0].parameter, 0.0);
        QVERIFY(std::fabs(samples[1599].parameter - 6.2832) < 1e-9);
        // Converted to the plane: r = 2 at the sample's angle.
        const ZrSample &quarter = samples[400];
        QVERIFY(std::fabs(quarter.point.x - 2 * std::cos(quarter.parameter)) < 1e-12);
        QVERIFY(std::fabs(quarter.point.y - 2 * std::sin(quarter.parameter)) < 1e-12);

        ZrFunction5 spiral;
        // With theta equal to r, one number is both radius and angle, so a sample with parameter p
        // must land at x = p * cos(p).
        grid.compiled(spiral, QStringLiteral("\u03B8=r"))->recalculate();
        const ZrSample &s = firstRun(spiral)[800];
        // theta = f(r): stored (r, theta), converted with the angle.
        QVERIFY(std::fabs(s.point.x - s.parameter * std::cos(s.parameter)) < 1e-12);
    }

    void parametricReachesPastTheDomain()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("x=t/2;y=t^2/40"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        // Indexes 0 to 1600 cover t from 0 to 20, and three samples follow past the end. Index 800
        // is therefore t = 10, where x = 10/2 = 5 and y = 100/40 = 2.5.
        QCOMPARE(int(samples.size()), 1604);
        QCOMPARE(samples[1600].parameter, 20.0);
        QVERIFY(samples[1603].parameter > 20.0);
        QCOMPARE(samples[800].point.x, 5.0);
        QCOMPARE(samples[800].point.y, 2.5);
        QVERIFY(samples[800].valid);
        // Piece 1 is sampled with piece 0, into piece 0's run.
        QCOMPARE(function.sampleLists.size(), size_t(1));
    }

    void vectors_data()
    {
        // Each expected point is written as x,y:marker. The last column is the pair left in the
        // function's domain, which is the last pair as typed, before any sum or factor is applied.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("lastPair");
        QTest::newRow("points joined") << "(1,2)+(3,4)"
                                       << "1,2:0 3,4:1"
                                       << "3,4";
        // The second point is the running sum, 1+3 and 2+4, while the domain keeps the plain 3,4.
        QTest::newRow("vectors added") << "<1,2>+<3,4>"
                                       << "1,2:4 4,6:4"
                                       << "3,4";
        // The factor 2 shows in the point but not in the remembered pair.
        QTest::newRow("scaled") << "2<1,2>"
                                << "2,4:4"
                                << "1,2";
        QTest::newRow("polar") << "p(2,0)"
                               << "2,0:0"
                               << "2,0";
    }
    void vectors()
    {
        QFETCH(QString, text);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        // Joining the samples into one string checks count, order, coordinates and markers in a
        // single comparison, and a failure prints the whole list.
        QStringList points;
        for (const ZrSample &s : firstRun(function))
            points << QStringLiteral("%1,%2:%3").arg(s.point.x).arg(s.point.y).arg(s.marker);
        QTEST(points.join(QLatin1Char(' ')), "points");
        QTEST(QStringLiteral("%1,%2").arg(function.domain.start).arg(function.domain.end),
            "lastPair");
    }

    void complexRoots()
    {
        if (ZrAlgebraBridge::systemProgram().isEmpty())
            QSKIP("the algebra program is not installed");
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("z^3=8"))->recalculate();
        const std::vector<ZrSample> &roots = firstRun(function);
        // The three cube roots of 8 lie on a circle of radius 2, and the real root 2 has to come
        // first.
        QCOMPARE(int(roots.size()), 3);
        QVERIFY(roots[0].point.equals(ZrVector(2, 0)));
        for (const ZrSample &s : roots)
            QVERIFY(std::fabs(std::hypot(s.point.x, s.point.y) - 2) < 1e-9);
    }

    void slopeFieldAndSolutionCurve()
    {
        ZrEnginePlane grid;
        ZrFunction5 field;
        grid.compiled(field, QStringLiteral("y'=x"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(field);
        // Half the major step from -10 to 10 both ways.
        QCOMPARE(int(samples.size()), 41 * 41);
        // With 41 samples to a line, index 42 is the second sample of the second line, one half
        // step in from the corner both ways: -10 + 0.5 = -9.5. The slope of y'=x is x itself.
        QCOMPARE(samples[42].point, ZrVector(-9.5, -9.5));
        QCOMPARE(samples[42].slope, -9.5);

        ZrFunction5 pole;
        grid.compiled(pole, QStringLiteral("y'=1/(x-0.51)"));
        double x = 0, y = 0;
        // No recalculate() comes first: the trace adds its own list at the back and makes it the
        // current one.
        pole.traceSolutionCurve(0, 0, &x, &y);
        const ZrSampleList &curve = pole.sampleLists.back();
        QCOMPARE(pole.currentSamples, &curve);
        QCOMPARE(curve.endArrows, 0);
        // The start point once, between the backward and forward halves;
        // the forward half stops where the slope turns across the pole.
        double right = -100;
        int starts = 0;
        for (const ZrSample &s : curve.samples) {
            // Finds how far right the curve gets, wherever that point is stored, while the next
            // line counts exact copies of the start. Both halves begin there, so a plain join
            // would hold it twice.
            right = std::max(right, s.point.x);
            starts += s.point == ZrVector(0, 0);
        }
        QCOMPARE(starts, 1);
        QVERIFY(right > 0.5 && right < 0.54);
        // The backward half is stored from its far end, so the list begins beyond the left border
        // and runs towards the start point.
        QVERIFY(curve.samples.front().point.x < -10);
    }

    void logarithmicAxis()
    {
        ZrEnginePlane grid(QStringLiteral("0.1"), QStringLiteral("1000"));
        grid.options.xAxis.logScale = true;
        // The constructor took the range before the log option was set, so the plane has to be
        // laid out again for the option to reach the axis.
        grid.layout();
        QVERIFY(grid.plane.xAxis->isLog);
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x"))->recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        QVERIFY(samples.size() > 400);
        // A log axis starts at a power of ten given by its inner exponent, and no sample may reach
        // 0 or below, where the axis has no position.
        QCOMPARE(samples.front().point.x, std::pow(10.0, grid.plane.xAxis->posInnerExp));
        for (const ZrSample &s : samples)
            QVERIFY(s.point.x > 0);
    }

    // Implicit relations are compiled without the algebra program, so they
    // stay implicit.
    void implicitCircleIsOneClosedStroke()
    {
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("x^2+y^2=4"));
        // Confirms the premise: had the relation been solved for y, the checks below would be
        // testing another sampler.
        QCOMPARE(function.components.kind(), int(KindImplicit));
        function.recalculate();
        QVERIFY(function.implicitGrid == nullptr);
        const std::vector<ZrSample> &samples = firstRun(function);
        QVERIFY(samples.size() > 50);
        QCOMPARE(samples.front().marker, quint16(257));
        // The first stroke runs around and ends on its own first point.
        size_t end = 1;
        while (end < samples.size() && samples[end].marker != 257)
            ++end;
        QVERIFY(end > 50);
        QVERIFY(samples[end - 1].point.equals(samples.front().point));
        for (size_t i = 0; i < end; ++i) {
            QVERIFY(std::fabs(std::hypot(samples[i].point.x, samples[i].point.y) - 2) < 0.01);
            if (i > 0)
                QCOMPARE(samples[i].marker, quint16(1));
        }
    }

    void implicitStrokesStartAtTheBorder()
    {
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        // The line crosses the border at (-9.95, 10) and (10, -9.95). Either end may come first,
        // so the check below accepts all four sides.
        grid.compiled(function, QStringLiteral("x+y=0.05"));
        QCOMPARE(function.components.kind(), int(KindImplicit));
        function.recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        QVERIFY(!samples.empty());
        const ZrVector start = samples.front().point;
        QCOMPARE(samples.front().marker, quint16(257));
        QVERIFY(std::fabs(start.y + 10) < 1e-9 || std::fabs(start.x + 10) < 1e-9
            || std::fabs(start.x - 10) < 1e-9 || std::fabs(start.y - 10) < 1e-9);
        for (const ZrSample &s : samples)
            QVERIFY(std::fabs(s.point.x + s.point.y - 0.05) < 0.01);
    }

    void implicitPoleGivesNoCrossing()
    {
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        // 1/x - y changes sign across x = 0 without ever being zero there, which must not be taken
        // for a crossing. True points have |x| of at least 0.1 while |y| stays within 10, so 0.05
        // leaves room for interpolation error.
        grid.compiled(function, QStringLiteral("1/x=y"));
        QCOMPARE(function.components.kind(), int(KindImplicit));
        function.recalculate();
        const std::vector<ZrSample> &samples = firstRun(function);
        QVERIFY(!samples.empty());
        for (const ZrSample &s : samples) {
            QVERIFY(std::fabs(s.point.x) > 0.05);
            QVERIFY(std::fabs(s.point.x * s.point.y - 1) < 0.1);
        }
    }

    void hostileValuesStayBounded_data()
    {
        // The last column is an upper limit, so 0 means no samples at all. A major step of 1e-9
        // would ask for some 4e10 field positions along one axis; the limit is 201 each way. The
        // polar and parametric rows with tiny steps may not exceed the counts of an ordinary run.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pointStep");
        QTest::addColumn<double>("major");
        QTest::addColumn<QString>("minText");
        QTest::addColumn<int>("maxSamples");
        QTest::newRow("slope field, step 0") << "y'=x"
                                             << "" << 0.0 << "-10" << 0;
        QTest::newRow("slope field, negative step") << "y'=x"
                                                    << "" << -1.0 << "-10" << 0;
        QTest::newRow("slope field, tiny step") << "y'=x"
                                                << "" << 1e-9 << "-10" << 201 * 201;
        QTest::newRow("slope field, unreadable range") << "y'=x"
                                                       << "" << 1.0 << "abc" << 0;
        QTest::newRow("polar, tiny point step") << "r=2"
                                                << "1e-9" << 1.0 << "-10" << 1603;
        QTest::newRow("parametric, tiny point step") << "x=t;y=t"
                                                     << "0.000000001" << 1.0 << "-10" << 1604;
        QTest::newRow("parametric, unreadable point step") << "x=t;y=t"
                                                           << "1/0" << 1.0 << "-10" << 24;
    }
    void hostileValuesStayBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, pointStep);
        QFETCH(double, major);
        QFETCH(QString, minText);
        QFETCH(int, maxSamples);
        ZrEnginePlane grid;
        ZrFunction5 function;
        // An empty step text in the table means that plotting as points stays off.
        function.options.plotAsPoints = !pointStep.isEmpty();
        function.options.pointStepText = pointStep;
        grid.compiled(function, text);
        // Written straight into the axes with no layout() afterwards, so the sampler itself meets
        // these values.
        grid.plane.xAxis->majorValue = grid.plane.yAxis->majorValue = major;
        grid.plane.xAxis->minText = minText;
        const ZrProcessorClock clock;
        function.recalculate();
        // The time limit catches a loop that runs on for long yet keeps few samples, which the
        // count alone would miss.
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(int(firstRun(function).size()) <= maxSamples);
    }

    void hugeRootCountIsBounded()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        // Compiling a plain formula only prepares the function and its plane; its parts are then
        // replaced by those of the complex equation.
        grid.compiled(function, QStringLiteral("y=x"));
        // z^1000000000 = 1 as the bridge would compile it.
        setComplexParts(function, {1e9, 1.0, 0.0, 0.0, 0.0});
        function.recalculate();
        QCOMPARE(int(firstRun(function).size()), 1600);
        // Changes the compiled operand in place, without recompiling. Infinity cannot be turned
        // into a number of roots, so the result must be empty, not capped.
        function.piecePrograms[0].code[0].operand = qInf();
        function.recalculate();
        QVERIFY(firstRun(function).empty());
    }

    void planeFarFromZero()
    {
        // Near 1e17 neighbouring doubles are 16 apart, so narrowing a jump stops making progress
        // at that width and must still end. The steps come every 1000 units, about 100 of them
        // across the plane.
        ZrEnginePlane grid(
            QStringLiteral("100000000000000000"), QStringLiteral("100000000000100000"));
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=gint(x/1000)-100000000000000"));
        const ZrProcessorClock clock;
        function.recalculate();
        QVERIFY(clock.elapsed() < 2000);
        // The same upper limit as for the plain sweep near zero.
        QVERIFY(firstRun(function).size() <= 502);
    }
};

ZR_TEST_MAIN(TestZrFunctionSampling)
#include "tst_zrfunctionsampling.moc"
