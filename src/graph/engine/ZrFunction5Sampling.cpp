/*
 * Turns the compiled pieces of a function into runs of samples, with one sweep per kind of
 * function. The sweeps read whichever program currentProgram points to, so those that need several
 * expressions switch that pointer and set it back afterwards. Explicit and polar runs store
 * (parameter, value) and are converted to plane points later, while the other sweeps written out
 * here store plane points at once. Explicit runs are then refined by walking the gaps between
 * samples in finer steps, to place range edges and jumps more closely.
 */
#include "ZrFunction5.h"

#include "ZrNumberText.h"
#include "ZrPlane5.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
/// Samples of an explicit sweep before the one past the end.
constexpr int explicitSampleLimit = 500;
/// Steps of the polar and parametric sweeps.
constexpr int polarSteps = 1599;
constexpr int parametricSteps = 1600;
/// Points of a complex-root circle and of each half of a solution curve.
constexpr int rootLimit = 1600;
constexpr int solutionCurveLimit = 1600;
/// Columns and rows of a slope field.
constexpr int slopeFieldLimit = 200;
/// Steps of an edge or jump walk (a hundredth of a gap each).
constexpr int walkSteps = 100;

/// Modes of chaining vectors.
enum VectorMode { ChainStart, ChainAdd, ChainSubtract };

ZrSample sampleAt(double x, double y)
{
    ZrSample sample;
    sample.point = ZrVector(x, y);
    return sample;
}
} // namespace

bool ZrFunction5::planeHasAxes() const
{
    return plane && plane->xAxis && plane->yAxis;
}

// The result depends on currentProgram as well as on x, which is how sampleParametric and
// sampleComplexRoots read several expressions through this one call.
double ZrFunction5::curveValue(double x) const
{
    return evaluate(x, zrNotGivenValue).y;
}

// Rebuilds every run from nothing. The old results are dropped before the axis test, so a function
// without usable axes ends up with no samples instead of outdated ones.
void ZrFunction5::resample()
{
    pointsOfInterest.clear();
    sampleLists.clear();
    // This pointed into the lists just cleared and would dangle.
    currentSamples = nullptr;
    // Pieces that produce no run must not keep an index into the old lists; convertSampleRuns
    // takes -1 to mean there is nothing to convert.
    for (ZrExecArray &piece : piecePrograms)
        piece.sampleListIndex = -1;
    if (!planeHasAxes())
        return;
    findAuxiliaryPointsOfInterest();
    if (piecePrograms.isEmpty()) {
        sample();
    } else {
        for (int i = 0; i < piecePrograms.size(); ++i) {
            currentPiece = i;
            currentProgram = &piecePrograms.at(i);
            sample();
        }
        selectPiece(0, true);
    }
    classifyAsymptoteCandidates();
}

void ZrFunction5::sample()
{
    if (!valid || !currentProgram || !planeHasAxes())
        return;
    // An empty program skips the sweeps that evaluate it. The vector kinds go ahead without code
    // because they read the component texts instead.
    const bool hasCode = !currentProgram->isEmpty();
    switch (components.kind()) {
    case KindExplicitY:
        if (hasCode) {
            sampleExplicitY();
            refineSamples();
        }
        break;
    case KindExplicitX:
        if (hasCode) {
            sampleExplicitX();
            refineSamples();
        }
        break;
    case KindPolar:
    case KindPolarInverse:
        if (hasCode) {
            samplePolar();
            refineSamples();
        }
        break;
    case KindParametric:
        if (hasCode)
            sampleParametric();
        break;
    case KindVectors:
        sampleVectors(false);
        break;
    case KindPolarVectors:
        sampleVectors(true);
        break;
    case KindImplicit:
        if (hasCode) {
            const ZrAxis5 &xAxis = *plane->xAxis;
            const ZrAxis5 &yAxis = *plane->yAxis;
            sampleImplicit(std::max(plane->xMin(), domain.start),
                std::min(xAxis.rangeMax, domain.end), yAxis.rangeMin, yAxis.rangeMax);
        }
        break;
    case KindComplex:
    case KindComplexPolar:
        if (hasCode)
            sampleComplexRoots();
        break;
    case KindSlopeField:
        if (hasCode)
            sampleSlopeField();
        break;
    default:
        break;
    }
}

// Evaluates a typed text as a constant at x = 0 and returns zrMissingValue when it is empty or
// cannot be put into postfix order.
double ZrFunction5::textValue(const QString &typed)
{
    // Read as the compiler reads function texts; the usage flags stay those
    // of the function's own text.
    const bool used[]
        = {usesConstants, usesA, usesB, usesC, usesD, usesM, usesAngleFunctions, usesSgn};
    ZrExecArray program;
    tokenize(evaluationText(typed, false), program);
    bool *flags[]
        = {&usesConstants, &usesA, &usesB, &usesC, &usesD, &usesM, &usesAngleFunctions, &usesSgn};
    // The two arrays are paired by position, so a flag added to one has to be added at the same
    // place in the other.
    for (size_t i = 0; i < std::size(used); ++i)
        *flags[i] = used[i];
    if (program.isEmpty() || !toPostfix(program, false))
        return zrMissingValue;
    return evaluateProgram(
        program, 0.0, zrNotGivenValue, 1.0 / unitsPerRadian(), options.constants);
}

// Replaces step by the size of the typed point step and moves start to the nearest multiple of it.
// Zero, missing or non-finite steps become 1, which keeps the division below defined.
void ZrFunction5::snapToPointStep(double &start, double &step)
{
    step = std::fabs(textValue(options.pointStepText));
    if (step == 0.0 || step == zrMissingValue || step == zrNotGivenValue || !std::isfinite(step))
        step = 1.0;
    // With start -2.3 and step 0.5 the quotient -4.6 rounds to -5, giving -2.5. The result can
    // therefore lie before the domain; sampleExplicit marks such a sample as outside.
    start = roundToDecimals(start / step, 0) * step;
}

// Fills in the parameters of an explicit sweep and leaves the values at 0 for sampleExplicit. On a
// log axis the steps are even in the exponent and low and high are not used, so the domain is
// applied only when the samples are marked.
void ZrFunction5::fillSamplePositions(ZrSampleList &list, double low, double high, bool horizontal)
{
    const ZrAxis5 &axis = horizontal ? *plane->xAxis : *plane->yAxis;
    double start = 0.0;
    double end = 0.0;
    bool negativeSide = false;
    if (axis.isLog) {
        start = axis.posInnerExp;
        end = axis.posOuterExp;
        negativeSide = axis.negOuterExp != axis.posInnerExp;
    } else {
        start = std::max(axis.rangeMin, low);
        end = std::min(axis.rangeMax, high);
    }
    // A log axis with a negative side splits the steps, 250 for each sign.
    const int steps = negativeSide ? explicitSampleLimit / 2 : explicitSampleLimit;
    double step = (end - start) / steps;
    if (options.plotAsPoints)
        snapToPointStep(start, step);

    std::vector<ZrSample> &samples = list.samples;
    samples.clear();
    auto room = [&samples]() { return samples.size() <= size_t(explicitSampleLimit); };
    if (negativeSide) {
        const double negativeStep = (axis.negInnerExp - axis.negOuterExp) / steps;
        // The exponent falls from the outer to the inner end, so the positions rise towards 0:
        // exponents 2 down to -2 run from -100 to -0.01. The positive side then continues in
        // rising order.
        for (double c = axis.negOuterExp; c >= axis.negInnerExp && room();) {
            samples.push_back(sampleAt(-std::pow(10.0, c), 0.0));
            c += negativeStep;
            if (std::fabs(c) <= 1e-8)
                c += step / 10;
        }
    }
    double e = start;
    while (e <= end && room()) {
        samples.push_back(sampleAt(axis.isLog ? std::pow(10.0, e) : e, 0.0));
        e += step;
        // 0 itself is never sampled: poles sit there.
        if (std::fabs(e) <= 1e-8 && !options.plotAsPoints)
            e += step / 10;
    }
    // Adds the position where the loop stopped, normally the first beyond the end. From -10 to 10
    // the step is 0.04; the nudge at 0 shifts later positions to 0.004, 0.044 and so on up to
    // 9.964, and 10.004 is added here. An interval wholly off the axis gets this one sample alone.
    if (e != end)
        samples.push_back(sampleAt(axis.isLog ? std::pow(10.0, e) : e, 0.0));
}

void ZrFunction5::sampleExplicitY()
{
    sampleExplicit(true);
}

void ZrFunction5::sampleExplicitX()
{
    sampleExplicit(false);
}

// Evaluates the positions and records slope and visibility for y = f(x) and x = f(y) alike. The
// stored pair stays (parameter, value); x and y are local plane coordinates for the tests.
void ZrFunction5::sampleExplicit(bool horizontal)
{
    ZrSampleList &list = startSampleList();
    fillSamplePositions(list, domain.start, domain.end, horizontal);
    const double xLow = plane->xMin(), xHigh = plane->xAxis->rangeMax;
    const double yLow = plane->yAxis->rangeMin, yHigh = plane->yAxis->rangeMax;
    std::vector<ZrSample> &samples = list.samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        ZrSample &s = samples[i];
        // (parameter, value): (x, y) for y = f(x), (y, x) for x = f(y).
        const double parameter = s.point.x;
        const double value = curveValue(parameter);
        s.point.y = value;
        s.valueAtPoint = true;
        const double x = horizontal ? parameter : value;
        const double y = horizontal ? value : parameter;
        if (i == 0) {
            // The first sample has no predecessor; it takes over the second one's slope after the
            // loop, and keeps 0 if it is alone.
            s.slope = 0.0;
        } else {
            // The plane slope dy/dx.
            const ZrVector before = samples[i - 1].point;
            // For x = f(y) the earlier point is stored as (y, x), hence the crossed members. With
            // x = y², the samples (1, 1) and (2, 4) give (2 - 1) / (4 - 1) = 1/3.
            s.slope
                = horizontal ? (y - before.y) / (x - before.x) : (y - before.x) / (x - before.y);
        }
        s.valid = true;
        s.outside = s.jump = false;
        // The parameter is tested as well as the plane, because the sweep may start before the
        // domain after snapping and runs past its end.
        if (y > yHigh || y < yLow || x < xLow || x > xHigh || parameter < domain.start
            || parameter > domain.end) {
            s.outside = true;
            s.valid = false;
        }
    }
    if (samples.size() >= 2)
        samples[0].slope = samples[1].slope;
}

// Sweeps the parameter evenly over the domain, whichever of angle and radius it is. Samples keep
// (parameter, value); the Cartesian position is worked out just to test it against the plane.
void ZrFunction5::samplePolar()
{
    ZrSampleList &list = startSampleList();
    const double u = 1.0 / unitsPerRadian();
    double start = domain.start;
    double step = (domain.end - domain.start) / polarSteps;
    double count = polarSteps;
    if (options.plotAsPoints) {
        snapToPointStep(start, step);
        // A typed step never asks for more points than the curve has.
        count = std::floor((domain.end - start) / step + 1);
        if (!std::isfinite(count))
            return;
        // The lower bound of -4 makes the total below at least 0, so a reversed interval gives an
        // empty run rather than a huge size.
        count = std::clamp(count, -4.0, double(polarSteps));
    }
    // The extra samples carry the sweep past the domain's end: 1599 steps give 1603 samples, the
    // last of them three steps beyond it.
    const int total = int(count) + 4;
    const bool inverse = components.xDependent;
    list.samples.resize(size_t(total));
    for (int i = 0; i < total; ++i) {
        ZrSample &s = list.samples[size_t(i)];
        const double p = start + i * step;
        const double value = curveValue(p);
        s.point = ZrVector(p, value);
        s.valueAtPoint = true;
        s.parameter = p;
        s.valid = true;
        const double x = inverse ? p * std::cos(value * u) : value * std::cos(p * u);
        const double y = inverse ? p * std::sin(value * u) : value * std::sin(p * u);
        if (!plane->containsValue(x, y)) {
            s.outside = true;
            s.valid = false;
        }
    }
}

// Samples x(t) and y(t) in two passes over the same parameters, since each pass needs its own
// program. The points are plane coordinates from the start, so convertSamples skips them.
void ZrFunction5::sampleParametric()
{
    // resample calls this for each piece, but one run takes in both expressions, so a piece that
    // does not lead adds none.
    if (!currentProgram->lead)
        return;
    ZrSampleList &list = startSampleList();
    double start = domain.start;
    double step = (domain.end - domain.start) / parametricSteps;
    double count = parametricSteps;
    if (options.plotAsPoints) {
        snapToPointStep(start, step);
        count = std::floor((domain.end - start) / step);
        if (!std::isfinite(count))
            return;
        count = std::clamp(count, -4.0, double(parametricSteps));
    }
    const int total = int(count) + 4;
    list.samples.reserve(size_t(std::max(total, 0)));
    for (int i = 0; i < total; ++i) {
        ZrSample s;
        s.parameter = i * step + start;
        s.point = ZrVector(curveValue(s.parameter), 0.0);
        list.samples.push_back(s);
    }
    // The second piece supplies y. Visibility has to wait for this pass because it needs both
    // coordinates, and the first program is put back at the end for the code that follows.
    const ZrExecArray *first = currentProgram;
    currentProgram = piecePrograms.size() > 1 ? &piecePrograms.at(1) : nullptr;
    // A point off the plane breaks the curve there, as for the other kinds:
    // the plotter joins only points on the plane that follow each other.
    for (ZrSample &s : list.samples) {
        s.point.y = curveValue(s.parameter);
        s.valid = plane->containsValue(s.point.x, s.point.y);
        s.outside = !s.valid;
    }
    currentProgram = first;
}

// Builds the points of a vector expression by carrying a running position, a pending operator and
// a scale from component to component. A group of (1, 2), then +, then a vector (3, 4) yields (1,
// 2) and the tip (4, 6).
void ZrFunction5::sampleVectors(bool polar)
{
    ZrSampleList &list = startSampleList();
    const double k = 1.0 / unitsPerRadian();
    int mode = ChainStart;
    double scale = 1.0;
    ZrVector previous;
    // The loop walks a copy, so a change to components.items during the calls below could not
    // invalidate it.
    const std::vector<ZrFunctionComponent> parts = components.items;
    for (const ZrFunctionComponent &component : parts) {
        const int type = component.type();
        if (type == ComponentOperator) {
            scale = 1.0;
            if (component.text() == u"+")
                mode = ChainAdd;
            else if (component.text() == u"-")
                mode = ChainSubtract;
        } else if (type == ComponentRelation) {
            // A scalar in front of a vector.
            ZrExecArray scalar;
            tokenize(component.text(), scalar);
            toPostfix(scalar, false);
            auto valueOf = [this](const ZrExec &instruction) {
                ZrExecArray one;
                one.append(instruction.opcode, instruction.operand);
                return evaluateProgram(one, 0.0, zrNotGivenValue, 1.0, options.constants);
            };
            auto isNumber = [](int opcode) {
                return opcode == OpLiteral || (opcode >= OpConstA && opcode <= OpConstM);
            };
            const int first = scalar.opcodeAt(0);
            if (isNumber(first)) {
                // A leading number also discards a pending operator, so the next vector starts
                // afresh. The scale holds until an operator resets it to 1 or another number
                // replaces it.
                scale = valueOf(scalar.code.front());
                mode = ChainStart;
            } else if (first == OpAdd) {
                mode = ChainAdd;
            } else if (first == OpSubtract) {
                mode = ChainSubtract;
            }
            if (isNumber(scalar.opcodeAt(1)))
                scale = valueOf(scalar.code[1]);
        } else if (type == ComponentAngleVector || type == ComponentGroup) {
            ZrDomain pair;
            parseDomain(pair, component.text(), false);
            // The pair is parsed as a domain: start and end are x and y, or length and angle for
            // the polar kind. The scale multiplies only the length there, never the angle.
            const ZrVector q = polar ? ZrVector(scale * pair.start * std::cos(pair.end * k),
                                   scale * pair.start * std::sin(pair.end * k))
                                     : ZrVector(scale * pair.start, scale * pair.end);
            ZrSample s;
            if (type == ComponentAngleVector) {
                if (mode == ChainAdd)
                    previous = previous + q;
                else if (mode == ChainSubtract)
                    previous = previous - q;
                else
                    previous = q;
                mode = ChainStart;
                s.marker = VectorTip;
            } else {
                // A group sets the position outright instead of adding to it; after a plus it is
                // marked as the sum.
                previous = q;
                if (mode == ChainAdd) {
                    s.marker = VectorSum;
                    mode = ChainStart;
                }
            }
            s.point = previous;
            list.samples.push_back(s);
        }
    }
}

// Plots the solutions of (z - (p + qi))^n = a + bi. The leading program gives n and pieces 1 to 4
// give a, b, p and q; they are read at 0 as constants.
void ZrFunction5::sampleComplexRoots()
{
    if (!currentProgram->lead)
        return;
    ZrSampleList &list = startSampleList();
    const double n = curveValue(0.0);
    double parts[4] = {};
    for (int piece = 1; piece <= 4; ++piece) {
        currentProgram = piece < piecePrograms.size() ? &piecePrograms.at(piece) : nullptr;
        parts[piece - 1] = curveValue(0.0);
    }
    const double a = parts[0], b = parts[1], p = parts[2], q = parts[3];
    // For n = 1 the single solution is the sum itself, without a detour through roots and angles.
    if (std::fabs(n - 1.0) <= 1e-8) {
        list.samples.push_back(sampleAt(a + p, b + q));
    } else if (std::isfinite(n)) {
        // The roots share one radius, the n-th root of the magnitude. For n = 3, a = 8 and b = 0
        // it is 2, with angles 0, 2.094 and 4.189, so the roots are 2 and -1 ± 1.732i before the
        // shift by p and q.
        const double rho = std::pow(std::sqrt(a * a + b * b), 1.0 / n);
        const double phi = std::fabs(a) <= 1e-8 && std::fabs(b) <= 1e-8 ? 1000.0 : std::atan2(b, a);
        // An n of 0 or less yields no points, and a fraction rounds up: 2.5 gives k = 0, 1 and 2.
        for (int k = 0; k < n && k < rootLimit; ++k) {
            const double theta = k * (6.283185307 / n) + phi / n;
            list.samples.push_back(sampleAt(rho * std::cos(theta) + p, rho * std::sin(theta) + q));
        }
    }
    currentProgram = piecePrograms.isEmpty() ? nullptr : &piecePrograms.at(0);
}

// Evaluates the slope on a grid spaced at half the major divisions. With both axes from -10 to 10
// and a major value of 2, the step is 1 and the grid has 21 by 21 samples.
void ZrFunction5::sampleSlopeField()
{
    if (!currentProgram->lead)
        return;
    ZrSampleList &list = startSampleList();
    const ZrAxis5 &xAxis = *plane->xAxis;
    const ZrAxis5 &yAxis = *plane->yAxis;
    const double xLow = parseFractionText(xAxis.minText, true);
    const double xHigh = parseFractionText(xAxis.maxText, true);
    const double yLow = parseFractionText(yAxis.minText, true);
    const double yHigh = parseFractionText(yAxis.maxText, true);
    double xStep = xAxis.majorValue / 2;
    double yStep = yAxis.majorValue / 2;
    // Unreadable ranges or steps that never advance sample nothing; at
    // most slopeFieldLimit columns and rows.
    for (double v : {xLow, xHigh, yLow, yHigh})
        if (v == zrMissingValue || !std::isfinite(v))
            return;
    if (!(xStep > 0.0) || !(yStep > 0.0) || !std::isfinite(xStep) || !std::isfinite(yStep)
        || yHigh < yLow)
        return;
    // Widens the steps when the range would need more than the limit: 0 to 1000 with a major value
    // of 2 would step by 1, and is raised to 5.
    xStep = std::max(xStep, (xHigh - xLow) / slopeFieldLimit);
    yStep = std::max(yStep, (yHigh - yLow) / slopeFieldLimit);
    currentProgram = piecePrograms.isEmpty() ? currentProgram : &piecePrograms.at(0);
    for (int row = 0; row <= slopeFieldLimit; ++row) {
        const double y = yLow + row * yStep;
        if (y > yHigh)
            break;
        for (int column = 0; column <= slopeFieldLimit; ++column) {
            const double x = xLow + column * xStep;
            if (x > xHigh)
                break;
            ZrSample s = sampleAt(x, y);
            s.slope = evaluate(x, y).y;
            list.samples.push_back(s);
        }
    }
}

// Follows the slope field from (x0, y0) in both directions with Euler steps and stores the result
// as one run. The first step each way uses the slope at (*px, *py); both pointers must be valid
// and are only read.
void ZrFunction5::traceSolutionCurve(double x0, double y0, double *px, double *py)
{
    if (components.kind() != KindSlopeField || !planeHasAxes())
        return;
    ZrSampleList &list = startSampleList();
    // A fiftieth of a major division: with a major value of 1, h is 0.02.
    const double h = (plane->xAxis->majorValue / 10) / 5;
    auto slopeAt = [this](double x, double y) { return evaluate(x, y).y; };
    // Tells whether the walk may go on after a slope change. From 8 to 9 it may, since 1 is less
    // than 9; from -8 to 9 the change of 17 is too large and 9 is not below 6, so it ends, as
    // where a curve turns vertical. A NaN slope fails both tests too.
    auto smooth = [](double before, double after) {
        return std::fabs(before - after) < std::fabs(after) || std::fabs(after) < 6;
    };

    std::vector<ZrVector> backward {ZrVector(x0, y0)};
    double s = slopeAt(*px, *py);
    double x = x0, y = y0;
    for (bool going = true;
         going && plane->containsValue(x, y) && backward.size() < size_t(solutionCurveLimit);) {
        x -= h;
        y -= s * h;
        backward.emplace_back(x, y);
        const double next = slopeAt(x, y);
        going = smooth(s, next);
        s = next;
    }
    // The backward half was gathered from the start outwards; reversing it makes the run go from
    // left to right. It already holds the start point, so the forward half begins one step after
    // it.
    for (auto it = backward.rbegin(); it != backward.rend(); ++it)
        list.samples.push_back(sampleAt(it->x, it->y));

    s = slopeAt(*px, *py);
    x = x0;
    y = y0;
    for (bool going = true; going && plane->containsValue(x, y)
         && list.samples.size() <= size_t(solutionCurveLimit - 1);) {
        x += h;
        y += s * h;
        list.samples.push_back(sampleAt(x, y));
        const double next = slopeAt(x, y);
        going = smooth(s, next);
        s = next;
    }

    const ZrAxis5 &xAxis = *plane->xAxis;
    const ZrAxis5 &yAxis = *plane->yAxis;
    // Each walk adds a point before testing it, so a half can end just off the plane. Such points
    // stay in the run, marked as outside.
    for (ZrSample &sample : list.samples) {
        sample.valid = true;
        const double sx = sample.point.x, sy = sample.point.y;
        if (sy < yAxis.rangeMin || sy > yAxis.rangeMax || sx < xAxis.rangeMin || sx > xAxis.rangeMax
            || sx < domain.start || sx > domain.end) {
            sample.outside = true;
            sample.valid = false;
        }
    }
    list.endArrows = 0;
}

// Edges go first because they move points that refineJumps then measures from. Both work on
// (parameter, value) and so must run before convertSamples.
void ZrFunction5::refineSamples()
{
    if (!currentSamples || currentSamples->samples.empty())
        return;
    refineRangeEdges();
    refineJumps();
}

// Moves samples next to a range limit closer to where the curve crosses it. The limits bound the
// value, so they come from the y axis for y = f(x) and from the x axis for x = f(y). Polar runs
// pass through just to have stepTolerance set.
void ZrFunction5::refineRangeEdges()
{
    if (options.plotAsPoints)
        return;
    std::vector<ZrSample> &samples = currentSamples->samples;
    const bool inverse = components.isValidWithFlag8();
    const bool polar = components.isValidWithFlag9();
    double low = 0.0, high = 0.0;
    if (!polar && !inverse) {
        low = plane->yAxis->rangeMin;
        high = plane->yAxis->rangeMax;
    } else if (!polar) {
        low = plane->xMin();
        high = plane->xAxis->rangeMax;
    }
    for (size_t i = 1; i < samples.size() && !polar; ++i) {
        ZrSample &before = samples[i - 1];
        ZrSample &after = samples[i];
        // Only a gap with one visible end holds an edge, and the walk needs a rising parameter to
        // make progress.
        if (before.valid == after.valid || !(after.point.x > before.point.x))
            continue;
        const double step = (after.point.x - before.point.x) / walkSteps;
        // Matches the walk's finer step while the curve is evaluated; the sample spacing replaces
        // it after the loop.
        stepTolerance = step;
        // Bounded: far from 0 a step may not advance the coordinate.
        double c = before.point.x;
        for (int k = 0; k <= walkSteps && c < after.point.x; ++k, c += step) {
            const double value = curveValue(c);
            // Leaving the range, the visible sample moves to the last step still inside. For y =
            // x² with a limit of 10 and samples at 3.12 and 3.20, the step is 0.0008; 3.1624 is
            // the first position above 10, so the sample moves to 3.1616 with value 9.9957.
            // Entering, the later sample moves to the first step inside.
            if (!after.valid && (value < low || value > high)) {
                before.point = ZrVector(c - step, curveValue(c - step));
                before.valueAtPoint = true;
                break;
            }
            if (after.valid && value >= low && value <= high) {
                after.point = ZrVector(c, value);
                after.valueAtPoint = true;
                break;
            }
        }
    }
    if (samples.size() >= 3)
        stepTolerance = samples[2].point.x - samples[1].point.x;
    else if (samples.size() == 2)
        stepTolerance = samples[1].point.x - samples[0].point.x;
    else
        stepTolerance = 0.0;
}

// Finds breaks in explicit curves from slopes already stored, then walks the suspect gap to place
// both sides of the break.
void ZrFunction5::refineJumps()
{
    const int kind = components.kind();
    if (kind != KindExplicitY && kind != KindExplicitX)
        return;
    std::vector<ZrSample> &samples = currentSamples->samples;
    for (size_t k = 1; k + 1 < samples.size(); ++k) {
        ZrSample &before = samples[k - 1];
        ZrSample &here = samples[k];
        // After a point off the plane or without a value (the curve enters
        // at a range edge, say where its tangent is vertical) the slope
        // into this sample is no slope of the curve, and no jump is there.
        if (!here.valid || here.outside || !before.valid)
            continue;
        // The tolerance scales with the segment's own slope. For a step of height 1 across a gap
        // of 0.04 the slope is 25 and the tolerance 0.25; flat neighbours agree within it, while
        // the segment itself stands out.
        const double t = std::fabs(here.slope) / 100;
        if (!(std::fabs(samples[k + 1].slope - before.slope) <= t
                && std::fabs(here.slope - before.slope) > t))
            continue;
        // One steep segment between two that agree: find the step.
        const double o = (here.point.x - before.point.x) / walkSteps;
        double m = before.point.x;
        double w = before.point.y;
        bool found = false;
        for (int step = 0; step <= walkSteps && m < here.point.x; ++step) {
            const double v = curveValue(m);
            // A change of at most 0.01 counts as continuous and the walk moves on; the first
            // larger one is the break, with w as the value before it and v as the value after.
            if (std::fabs(w - v) <= 0.01) {
                w = v;
                m += o;
                continue;
            }
            // w is the value at the step before m, which m - o need not be.
            before.point = ZrVector(m - o, w);
            before.valueAtPoint = false;
            here.point = ZrVector(m, v);
            here.valueAtPoint = true;
            found = true;
            break;
        }
        // Every walk step changes the value by little: the segment is steep,
        // not broken.
        if (!found)
            continue;
        // The sample stays valid although it is marked outside, which sets a jump apart from a
        // point off the plane, where valid is cleared.
        here.jump = here.outside = true;
    }
}
