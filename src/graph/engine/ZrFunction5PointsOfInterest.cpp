#include "ZrFunction5.h"

#include "ZrPlane5.h"

#include <QVector>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {
/// Points a function's list holds; later ones are dropped.
constexpr size_t pointLimit = 2000;
/// Points one hit test collects.
constexpr int nearLimit = 200;
/// Squared pixel distance of a hit.
constexpr double hitRadiusSquared = 10.0;
/// Values above this count as running off to a pole.
constexpr double poleValue = 10000.0;
/// The difference step of the slopes the search and refinements use.
constexpr double slopeStep = 1e-10;

bool isSentinel(double value)
{
    return value == zrMissingValue || value == zrNotGivenValue;
}

/// Narrows [low, high], at whose ends value has the opposite signs of
/// lowValue and highValue, to neighbouring doubles or to an x where it is 0,
/// as ZrFunction5::bisect does; the ends' values are left in lowValue and
/// highValue, and false is returned where a probe has no value. Each step
/// is false position, the value of an end kept twice in a row halved
/// (Illinois), and a halving of the bracket follows any two steps that did
/// not halve it: smooth values take a few steps, others at most about
/// three times bisection's. A width above 0 stops it once the bracket is
/// that narrow.
template<typename Value>
bool narrowSignChange(const Value &value, double &low, double &high, double &lowValue,
    double &highValue, double width = 0.0)
{
    if (lowValue == 0) {
        high = low;
        highValue = 0;
        return true;
    }
    if (highValue == 0) {
        low = high;
        lowValue = 0;
        return true;
    }
    const bool lowPositive = lowValue > 0;
    // The ends' values false position weighs, halved by Illinois.
    double lowWeight = lowValue, highWeight = highValue;
    // -1 the low end was kept by the last step, 1 the high end.
    int kept = 0;
    double reference = high - low;
    int sinceReference = 0;
    bool halve = false;
    for (int step = 0; step < 400; ++step) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high || high - low <= width)
            return true;
        double m = middle;
        if (!halve) {
            // The weights have opposite signs: within the bracket but for
            // rounding.
            const double secant = low + (high - low) * (lowWeight / (lowWeight - highWeight));
            // A step into the last bits of an end moves it by those bits
            // only: a few bits further inside, the sign decides at once.
            const double least = 4 * DBL_EPSILON * std::fabs(secant) + DBL_MIN;
            m = secant - low < least ? low + least : high - secant < least ? high - least : secant;
            if (!(m > low && m < high))
                m = middle;
        }
        const double at = value(m);
        if (!ZrFunction5::isValue(at))
            return false;
        if (at == 0) {
            low = high = m;
            lowValue = highValue = 0;
            return true;
        }
        // Larger than at both ends: no root's values but a pole's, which
        // halving approaches fastest.
        const bool poleLike = std::fabs(at) > std::max(std::fabs(lowValue), std::fabs(highValue));
        if ((at > 0) == lowPositive) {
            low = m;
            lowValue = lowWeight = at;
            if (kept == 1)
                highWeight /= 2;
            kept = 1;
        } else {
            high = m;
            highValue = highWeight = at;
            if (kept == -1)
                lowWeight /= 2;
            kept = -1;
        }
        if (halve) {
            halve = poleLike;
            reference = high - low;
            sinceReference = 0;
        } else if (poleLike || ++sinceReference == 2) {
            halve = poleLike || high - low > reference / 2;
            reference = high - low;
            sinceReference = 0;
        }
    }
    return true;
}

} // namespace

int ZrFunction5::addPointOfInterest(ZrVector point, int type, int sampleIndex)
{
    if (pointsOfInterest.size() >= pointLimit)
        return -1;
    ZrPointOfInterest found;
    found.point = point;
    found.type = type;
    found.sampleIndex = qint16(sampleIndex);
    found.index = qint16(pointsOfInterest.size());
    pointsOfInterest.push_back(found);
    return int(pointsOfInterest.size()) - 1;
}

void ZrFunction5::setDifferenceSteps()
{
    const double h = stepTolerance != 0.0 ? stepTolerance / 1000 : 1e-6;
    derivStep = h;
    derivStepTwice = 2 * h;
    derivStepSquared = h * h;
}

void ZrFunction5::findPointsOfInterest()
{
    if (!valid)
        return;
    const size_t firstNew = pointsOfInterest.size();
    const int kind = components.kind();
    auto addEverySample = [this](int type, bool withSlope) {
        if (!currentSamples)
            return;
        const std::vector<ZrSample> &samples = currentSamples->samples;
        for (size_t i = 0; i < samples.size(); ++i) {
            const int at = addPointOfInterest(samples[i].point, type, int(i));
            if (at >= 0 && withSlope)
                pointsOfInterest[size_t(at)].parameter = samples[i].slope;
        }
    };
    switch (kind) {
    case KindExplicitY:
    case KindExplicitX:
    case KindPolar:
    case KindPolarInverse:
    case KindParametric:
        searchCurve();
        break;
    case KindVectors:
        addEverySample(PoiPlottedPoint, false);
        break;
    case KindPolarVectors:
        addEverySample(PoiPolarVectorPoint, false);
        break;
    case KindComplex:
        addEverySample(PoiComplexPoint, false);
        break;
    case KindComplexPolar:
        addEverySample(PoiComplexPolarPoint, false);
        break;
    case KindSlopeField:
        addEverySample(PoiSlopeFieldPoint, true);
        break;
    default:
        break;
    }
    for (size_t i = firstNew; i < pointsOfInterest.size(); ++i) {
        if (pointsOfInterest[i].exact)
            continue;
        switch (pointsOfInterest[i].type) {
        case PoiZero:
            refineZero(int(i), 0.0);
            break;
        case PoiTurningCandidate:
            refineTurningPoint(int(i), 0.0);
            break;
        case PoiInflection:
            refineInflection(int(i), 0.0);
            break;
        default:
            break;
        }
    }
}

void ZrFunction5::findPointsOfInterestOfAllPieces()
{
    // A piece without a run of its own keeps the run selected before it;
    // pieces that share one run are searched once, so each point is listed
    // once.
    std::vector<const ZrSampleList *> searched;
    for (int i = 0; i < piecePrograms.size(); ++i) {
        selectPiece(i, true);
        if (currentSamples
            && std::find(searched.begin(), searched.end(), currentSamples) != searched.end())
            continue;
        searched.push_back(currentSamples);
        findPointsOfInterest();
    }
    selectPiece(0, true);
}

void ZrFunction5::setSampleDerivatives(ZrSample &s, bool ownRun) const
{
    const double x = s.point.x;
    if (s.valueAtPoint && ownRun) {
        s.slope = derivativeAt(x, s.point.y);
        if (options.showSecondDerivative)
            s.secondDerivative = secondDerivativeAt(x, s.point.y);
        return;
    }
    s.slope = derivativeAt(x);
    if (options.showSecondDerivative)
        s.secondDerivative = secondDerivativeAt(x);
}

void ZrFunction5::searchCurve()
{
    setDifferenceSteps();
    if (components.kind() == KindParametric) {
        searchParametricCurve();
        return;
    }
    if (!options.plotAsPoints) {
        const double atZero = valueInDomain(0.0);
        addPointOfInterest(
            ZrVector(0.0, atZero), isSentinel(atZero) ? PoiRejected : PoiValueAtZero, -1);
    }
    // An end without a value is none; a place there is classified with the
    // others (placeSingularPoints).
    auto addEnd = [this](double at, int type) {
        const double value = curveValue(at);
        addPointOfInterest(ZrVector(at, value), isValue(value) ? type : PoiRejected, -1);
    };
    auto bounded = [](int kind) { return kind == DomainEndClosed || kind == DomainEndOpen; };
    if (bounded(domain.lowEndKind))
        addEnd(domain.start, PoiDomainStart);
    if (bounded(domain.highEndKind))
        addEnd(domain.end, PoiDomainEnd);
    if (!currentSamples)
        return;
    std::vector<ZrSample> &samples = currentSamples->samples;
    if (options.plotAsPoints) {
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i].valid)
                addPointOfInterest(samples[i].point, PoiPlottedPoint, int(i));
        return;
    }
    if (samples.empty())
        return;
    if (components.kind() == KindExplicitY || components.kind() == KindExplicitX) {
        const size_t firstSearch = pointsOfInterest.size();
        searchExplicitCurve();
        placeSingularPoints(firstSearch);
        if (components.kind() == KindExplicitY)
            findAsymptotesAtInfinity();
        return;
    }
    const bool ownRun = currentSamples->piece == currentPiece;
    bool valueSign = samples.front().point.y >= 0;
    bool slopeSign = true;
    bool changeSign = true;
    double previousSlope = 1.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        ZrSample &s = samples[i];
        if ((s.point.y >= 0) != valueSign) {
            valueSign = !valueSign;
            addPointOfInterest(s.point, PoiZero, int(i));
        }
        setSampleDerivatives(s, ownRun);
        if ((s.slope >= 0) != slopeSign) {
            slopeSign = !slopeSign;
            if (i >= 3)
                addPointOfInterest(s.point, PoiTurningCandidate, int(i));
        }
        const double change = s.slope - previousSlope;
        if ((change >= 0) != changeSign && std::fabs(change) > 0.01) {
            changeSign = !changeSign;
            if (i >= 3)
                addPointOfInterest(s.point, PoiInflection, int(i));
        }
        previousSlope = s.slope;
    }
}

void ZrFunction5::searchParametricCurve()
{
    // Each point is found in t between the samples that bracket it and
    // listed where the curve is at that t: a crossing of an axis (y = 0 a
    // zero, x = 0 the value at x = 0) by bisection, a turning in y (a
    // maximum or minimum) or in x (a turning point) by golden-section search
    // on that coordinate.
    const auto coordinate = [this](double t, bool ofY) {
        const ZrVector p = parametricPoint(t);
        return ofY ? p.y : p.x;
    };
    const auto inRun = [this](double t) { return t >= domain.start && t <= domain.end; };
    // Each point keeps its t, at which the tools attach to it.
    const auto add = [this](ZrVector point, int type, double t) {
        for (const ZrPointOfInterest &p : pointsOfInterest)
            if (p.type == type
                && std::fabs(p.point.x - point.x) <= 1e-9 * std::max(1.0, std::fabs(point.x))
                && std::fabs(p.point.y - point.y) <= 1e-9 * std::max(1.0, std::fabs(point.y)))
                return;
        const int at = addPointOfInterest(point, type, -1);
        if (at >= 0) {
            pointsOfInterest[size_t(at)].exact = 1;
            pointsOfInterest[size_t(at)].parameter = t;
        }
    };
    const auto addEnd = [this, &add](double t, int type) {
        const ZrVector p = parametricPoint(t);
        if (isValue(p.x) && isValue(p.y))
            add(p, type, t);
    };
    auto bounded = [](int kind) { return kind == DomainEndClosed || kind == DomainEndOpen; };
    if (bounded(domain.lowEndKind))
        addEnd(domain.start, PoiDomainStart);
    if (bounded(domain.highEndKind))
        addEnd(domain.end, PoiDomainEnd);
    if (!currentSamples)
        return;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    if (options.plotAsPoints) {
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i].valid)
                addPointOfInterest(samples[i].point, PoiPlottedPoint, int(i));
        return;
    }
    const size_t n = samples.size();
    for (const bool ofY : {true, false}) {
        const auto at
            = [&samples, ofY](size_t i) { return ofY ? samples[i].point.y : samples[i].point.x; };
        const auto hasValue = [&](size_t i) {
            return isValue(samples[i].point.x) && isValue(samples[i].point.y)
                && inRun(samples[i].parameter);
        };
        const auto addCrossing = [&](double t) {
            ZrVector p = parametricPoint(t);
            if (!isValue(p.x) || !isValue(p.y))
                return;
            (ofY ? p.y : p.x) = 0.0;
            add(p, ofY ? PoiZero : PoiValueAtZero, t);
        };
        for (size_t i = 0; i < n; ++i) {
            if (!hasValue(i))
                continue;
            const double c = at(i);
            if (c == 0) {
                addCrossing(samples[i].parameter);
                continue;
            }
            if (i == 0 || !hasValue(i - 1) || at(i - 1) == 0 || (at(i - 1) > 0) == (c > 0))
                continue;
            double low = samples[i - 1].parameter, high = samples[i].parameter;
            const bool lowPositive = at(i - 1) > 0;
            for (int step = 0; step < 200; ++step) {
                const double middle = low + (high - low) / 2;
                if (!(middle > low && middle < high))
                    break;
                const double v = coordinate(middle, ofY);
                if (!isValue(v))
                    break;
                ((v > 0) == lowPositive ? low : high) = middle;
            }
            const double lowValue = coordinate(low, ofY), highValue = coordinate(high, ofY);
            const double t = std::fabs(lowValue) <= std::fabs(highValue) ? low : high;
            // A jump changes the sign too, with no small value there.
            const double scale = std::max({1.0, std::fabs(at(i - 1)), std::fabs(c)});
            if (std::min(std::fabs(lowValue), std::fabs(highValue)) <= 1e-9 * scale)
                addCrossing(t);
        }
        for (size_t i = 1; i + 1 < n; ++i) {
            if (!hasValue(i - 1) || !hasValue(i) || !hasValue(i + 1))
                continue;
            const double before = at(i - 1), here = at(i), after = at(i + 1);
            const bool highest = here > before && here >= after;
            const bool lowest = here < before && here <= after;
            if (!highest && !lowest)
                continue;
            // Golden-section search for the extreme of the coordinate.
            const double sign = highest ? -1.0 : 1.0;
            const auto cost = [&](double t) { return sign * coordinate(t, ofY); };
            const double ratio = (std::sqrt(5.0) - 1) / 2;
            double a = samples[i - 1].parameter, b = samples[i + 1].parameter;
            double c1 = b - ratio * (b - a), c2 = a + ratio * (b - a);
            double f1 = cost(c1), f2 = cost(c2);
            for (int step = 0; step < 200 && c1 < c2; ++step) {
                if (f1 <= f2) {
                    b = c2;
                    c2 = c1;
                    f2 = f1;
                    c1 = b - ratio * (b - a);
                    f1 = cost(c1);
                } else {
                    a = c1;
                    c1 = c2;
                    f1 = f2;
                    c2 = a + ratio * (b - a);
                    f2 = cost(c2);
                }
            }
            double t = f1 <= f2 ? c1 : c2;
            // Where the coordinate's exact slope changes sign in the bracket,
            // bisected to the last bits: the other coordinate is then exact
            // to its rounding too (golden section holds t to about 1e-8).
            const auto slope = [&](double u) {
                currentProgram = &piecePrograms.at(ofY ? 1 : 0);
                const ZrJet jet = jetAt(u);
                currentProgram = &piecePrograms.at(0);
                return isValue(jet.value) ? jet.first : std::numeric_limits<double>::quiet_NaN();
            };
            double low = samples[i - 1].parameter, high = samples[i + 1].parameter;
            const double lowSlope = piecePrograms.size() > 1 ? slope(low) : 0.0;
            const double highSlope = piecePrograms.size() > 1 ? slope(high) : 0.0;
            if (std::isfinite(lowSlope) && std::isfinite(highSlope) && lowSlope != 0
                && highSlope != 0 && (lowSlope > 0) != (highSlope > 0)) {
                while (true) {
                    const double middle = low + (high - low) / 2;
                    if (!(middle > low && middle < high))
                        break;
                    const double m = slope(middle);
                    if (!std::isfinite(m))
                        break;
                    if (m == 0) {
                        low = high = middle;
                        break;
                    }
                    ((m > 0) == (lowSlope > 0) ? low : high) = middle;
                }
                t = std::abs(slope(low)) <= std::abs(slope(high)) ? low : high;
            }
            if (!inRun(t))
                continue;
            const ZrVector p = parametricPoint(t);
            if (!isValue(p.x) || !isValue(p.y))
                continue;
            add(p, ofY ? (highest ? PoiMaximum : PoiMinimum) : PoiTurningPoint, t);
        }
    }
}

void ZrFunction5::searchExplicitCurve()
{
    // Candidates come from the sample values themselves (a sign change, a
    // discrete extreme, a change in the chords' slopes), so that noise in
    // difference quotients makes none; each is refined by bisection inside
    // its bracket of samples down to the last bit and kept only where the
    // function has a value in its domain there.
    std::vector<ZrSample> &samples = currentSamples->samples;
    const auto f = [this](double x) { return valueInDomain(x); };
    const bool ownRun = currentSamples->piece == currentPiece;
    const size_t n = samples.size();
    const auto hasValue = [&samples](size_t i) { return isValue(samples[i].point.y); };
    // f at sample i, taken from the sweep where it left that value there.
    const auto sampleValue = [&](size_t i) {
        const ZrSample &s = samples[i];
        return s.valueAtPoint && ownRun && inDomain(s.point.x) ? s.point.y : f(s.point.x);
    };
    const auto known = [this](int type, double x) {
        for (const ZrPointOfInterest &p : pointsOfInterest)
            if (p.type == type && std::fabs(p.point.x - x) <= 1e-9 * std::max(1.0, std::fabs(x)))
                return true;
        return false;
    };
    // Refined here: the refinements after the search pass them by.
    const auto add = [this](ZrVector point, int type, int sampleIndex) {
        if (!inDomain(point.x))
            return;
        const int at = addPointOfInterest(point, type, sampleIndex);
        if (at >= 0)
            pointsOfInterest[size_t(at)].exact = 1;
    };
    const auto addZero = [&](double x, int sampleIndex) {
        if (!known(PoiZero, x))
            add(ZrVector(x, 0.0), PoiZero, sampleIndex);
    };

    // Zeros: a sign change between neighbouring values, or a value of 0.
    for (size_t i = 0; i < n; ++i) {
        if (!hasValue(i))
            continue;
        const double y = samples[i].point.y;
        if (y == 0) {
            // A stretch of zeros has no zero of its own (gint(x) on [0, 1)).
            const bool stretch = (i > 0 && hasValue(i - 1) && samples[i - 1].point.y == 0)
                || (i + 1 < n && hasValue(i + 1) && samples[i + 1].point.y == 0);
            if (!stretch)
                addZero(samples[i].point.x, int(i));
            continue;
        }
        if (i == 0 || !hasValue(i - 1) || samples[i - 1].point.y == 0
            || (samples[i - 1].point.y > 0) == (y > 0))
            continue;
        double low = samples[i - 1].point.x, high = samples[i].point.x;
        double fl = sampleValue(i - 1), fh = sampleValue(i);
        if (signOf(fl) * signOf(fh) != -1)
            continue;
        if (!narrowSignChange(f, low, high, fl, fh))
            continue; // across a point without a value (a pole)
        const double x = std::fabs(fl) <= std::fabs(fh) ? low : high;
        // A pole or a jump changes the sign too, with no small value there.
        const double scale
            = std::max({1.0, std::fabs(samples[i - 1].point.y), std::fabs(samples[i].point.y)});
        if (isValue(fl) && isValue(fh) && std::min(std::fabs(fl), std::fabs(fh)) <= 1e-9 * scale)
            addZero(x, int(i));
    }

    // A zero on a run's end: the end sample's value can be the rounding of
    // 0 with either sign (sin x in degrees at -360), so the sign beyond it
    // decides; a zero found there is kept where it is on the run.
    for (const bool first : {true, false}) {
        if (n < 2)
            break;
        const size_t end = first ? 0 : n - 1;
        const double endValue = sampleValue(end);
        if (!isValue(endValue) || endValue == 0)
            continue;
        const double x = samples[end].point.x;
        const double beyond = x - (samples[first ? 1 : n - 2].point.x - x);
        const double beyondValue = f(beyond);
        double low = first ? beyond : x, high = first ? x : beyond;
        double fl = first ? beyondValue : endValue, fh = first ? endValue : beyondValue;
        if (signOf(fl) * signOf(fh) != -1 || !narrowSignChange(f, low, high, fl, fh))
            continue;
        const double zero = std::fabs(fl) <= std::fabs(fh) ? low : high;
        const double scale = std::max({1.0, std::fabs(endValue), std::fabs(beyondValue)});
        if ((first ? zero >= x : zero <= x)
            && std::min(std::fabs(fl), std::fabs(fh)) <= 1e-9 * scale)
            addZero(zero, int(end));
    }

    // Ends of the natural domain inside the run: where the value stops or
    // starts between neighbouring samples. An end where the value settles
    // is a zero when it settles at 0 and an end point otherwise; one where
    // the value runs off is left to the asymptotes.
    for (size_t i = 1; i < n; ++i) {
        if (hasValue(i - 1) == hasValue(i))
            continue;
        const bool start = hasValue(i);
        const double inside = samples[start ? i : i - 1].point.x;
        const double end = naturalDomainEnd(inside, samples[start ? i - 1 : i].point.x);
        double limit = 0.0;
        bool atZero = false;
        const int endType = start ? PoiDomainStart : PoiDomainEnd;
        if (std::isnan(end)) {
            // A single sample without a value: a pole on it where |f| grows
            // without bound (ln|x-2| at 2).
            const size_t missing = start ? i - 1 : i;
            const double spacing = samples[i].point.x - samples[i - 1].point.x;
            const double x = samples[missing].point.x;
            if (options.showVerticalAsymptotes && isNewVerticalAsymptote(x, spacing)
                && isUnboundedAt(x, spacing)) {
                const int at = addPointOfInterest(ZrVector(x, 0.0), PoiVerticalAsymptote, -1);
                if (at >= 0)
                    pointsOfInterest[size_t(at)].exact = 1;
            }
            continue;
        }
        if (known(PoiDomainStart, end) || known(PoiDomainEnd, end))
            continue;
        // Approached from a sample's spacing away: the sample next to the
        // end can lie on the end's last bits.
        const double spacing = samples[i].point.x - samples[i - 1].point.x;
        const double inward = start ? spacing : -spacing;
        if (!settlesAtEnd(end, inward, limit, atZero)) {
            // A pole at the end of the values, off the plane from the first
            // sample on (1/sqrt(x) at 0).
            // Values on both sides of a short gap: a pole inside it.
            const double pole = oddPoleNear(end);
            if (options.showVerticalAsymptotes && isUnboundedAt(end, spacing)
                && isNewVerticalAsymptote(pole, std::fabs(spacing))) {
                const int at = addPointOfInterest(ZrVector(pole, 0.0), PoiVerticalAsymptote, -1);
                if (at >= 0)
                    pointsOfInterest[size_t(at)].exact = 1;
            }
            continue;
        }
        if (atZero)
            addZero(end, int(i));
        else
            add(ZrVector(end, limit), endType, int(i));
    }

    // Extremes and inflections are the sign changes of the exact slope and
    // curvature (jets of the program at the samples). Between two samples
    // the curvature's sign change is located first; on each side of it the
    // slope is monotone, so its sign change there is the one extreme, and
    // on each side of that the value's sign change the one zero: a close
    // pair of zeros or extremes between two samples is found as samples
    // are. A hole (sin(x)/x at 0) is no extreme, a pole no inflection.
    const auto atHole = [this](double x) {
        for (const ZrPointOfInterest &p : pointsOfInterest)
            if (p.type == PoiHole && std::fabs(p.point.x - x) <= 1e-4 * std::max(1.0, std::fabs(x)))
                return true;
        return false;
    };
    const auto jetOf = [this](double x) {
        return inDomain(x) ? jetAt(x) : ZrJet {zrMissingValue, NAN, NAN};
    };
    const auto slopeOf = [&jetOf](double x) { return jetOf(x).first; };
    const auto curvatureOf = [&jetOf](double x) { return jetOf(x).second; };
    const auto zeroBetween = [&](double low, double high, double fl, double fh, int sampleIndex) {
        if (signOf(fl) * signOf(fh) != -1 || !narrowSignChange(f, low, high, fl, fh))
            return;
        // A jump changes the sign too, with no small value there.
        const double scale = std::max({1.0, std::fabs(fl), std::fabs(fh)});
        if (isValue(fl) && isValue(fh) && std::min(std::fabs(fl), std::fabs(fh)) <= 1e-9 * scale)
            addZero(std::fabs(fl) <= std::fabs(fh) ? low : high, sampleIndex);
    };
    // Where the values run beyond their samples as no smooth point between
    // them does, a pole: true where |f| grows without bound there or there
    // is no value. A pole where the slope changes sign is marked (ln|x|,
    // 1/x^2: one without a sign change of f, which the asymptotes' search
    // passes by).
    const auto poleBetween
        = [&](double x, double y, double fLow, double fHigh, double spacing, bool mark) {
              const double spread
                  = std::max({std::fabs(fLow), std::fabs(fHigh), std::fabs(fHigh - fLow)});
              if (isValue(y) && std::fabs(y) <= 4 * spread + 1)
                  return false;
              const double closest = 1e-12 * std::max(1.0, std::fabs(x));
              if (!isUnboundedAt(x, spacing, closest))
                  return !isValue(y);
              if (mark && options.showVerticalAsymptotes && isNewVerticalAsymptote(x, spacing)) {
                  const int at = addPointOfInterest(ZrVector(x, 0.0), PoiVerticalAsymptote, -1);
                  if (at >= 0)
                      pointsOfInterest[size_t(at)].exact = 1;
              }
              return true;
          };
    const auto addExtreme = [&](double x, const ZrJet &at, bool rising, double fLow, double fHigh,
                                double spacing, int sampleIndex) {
        const double y = at.value;
        if (poleBetween(x, y, fLow, fHigh, spacing, true) || !isValue(y) || atHole(x))
            return;
        const int type = rising ? PoiMinimum : PoiMaximum;
        if (known(type, x))
            return;
        add(ZrVector(x, y), type, sampleIndex);
        const double scale = std::max({std::fabs(fLow), std::fabs(fHigh)});
        if (std::fabs(y) <= 1e-12 * scale || y == 0)
            addZero(x, sampleIndex);
    };
    // Stationary: the slope is 0 against the function's own change over a
    // sample spacing, not below a fixed threshold (e^(-x)sin(3x) far out).
    const auto addInflection = [&](double x, const ZrJet &at, double fLow, double fHigh,
                                   double spacing, int sampleIndex) {
        const double y = at.value;
        // A vertical tangent (x^(1/3) at 0) has no finite slope. The run's
        // ends are no inflections (sin x in degrees at +-360 on that plane).
        const bool atEnd = x <= std::max(samples.front().point.x, visibleStart)
            || x >= std::min(samples.back().point.x, visibleEnd);
        if (!isValue(y) || atEnd || poleBetween(x, y, fLow, fHigh, spacing, false))
            return;
        // A jump keeps its height as the step shrinks.
        const double jumpStep = 1e-7 * std::max(1.0, std::fabs(x));
        const auto across = [&f, x](double step) { return std::fabs(f(x + step) - f(x - step)); };
        const double wide = across(jumpStep);
        if (!(wide <= 1e-3 * std::max(1.0, std::fabs(y)) || across(jumpStep / 1000) < wide / 2))
            return;
        const double change = std::fabs(fHigh - fLow) + std::fabs(at.first) * spacing;
        // Flat on both sides too: a corner's slope of 0 (|x^2-2x-3| at -1)
        // is none.
        const double near = 1e-9 * std::max(1.0, std::fabs(x));
        const auto flatAt = [&](double t) {
            const double d = slopeOf(t);
            return std::fabs(d) * spacing <= 1e-9 * std::max(change, DBL_MIN) || d == 0;
        };
        const bool stationary = flatAt(x) && flatAt(x - near) && flatAt(x + near);
        const int type = stationary ? PoiStationaryInflection : PoiInflection;
        if (!known(PoiInflection, x) && !known(PoiStationaryInflection, x))
            add(ZrVector(x, y), type, sampleIndex);
    };
    // The samples' slopes (and second derivatives) are their jets'.
    std::vector<ZrJet> jets(n);
    for (size_t i = 0; i < n; ++i) {
        ZrSample &s = samples[i];
        const ZrJet jet = jetAt(s.point.x);
        s.slope = std::isfinite(jet.first) ? jet.first : zrMissingValue;
        if (options.showSecondDerivative)
            s.secondDerivative = std::isfinite(jet.second) ? jet.second : zrMissingValue;
        jets[i] = inDomain(s.point.x) ? jet : ZrJet {zrMissingValue, NAN, NAN};
    }
    // Signs of the slope and the curvature, 0 within the rounding of the
    // values they change over a spacing s (the slope of (x^2-1)/(x-1) is 1
    // and its curvature 0 but for rounding); 2 where there is none.
    const auto slopeSign = [](const ZrJet &j, double s) {
        if (!isValue(j.value) || !std::isfinite(j.first))
            return 2;
        const double rounding = 64 * DBL_EPSILON * std::fabs(j.value);
        return std::fabs(j.first) * s <= rounding ? 0 : j.first > 0 ? 1 : -1;
    };
    const auto curvatureSign = [](const ZrJet &j, double s) {
        if (!isValue(j.value) || !std::isfinite(j.first) || !std::isfinite(j.second))
            return 2;
        const double rounding = 64 * DBL_EPSILON * (std::fabs(j.value) + std::fabs(j.first) * s);
        return std::fabs(j.second) * s * s <= rounding ? 0 : j.second > 0 ? 1 : -1;
    };
    // Where a derivative changes sign across a point without a value, that
    // point to its last bits (the sign alone decides, however large).
    const auto poleAcross = [](const auto &derivative, double low, double high) {
        const auto sign = [&derivative](double t) {
            const double d = derivative(t);
            return !std::isfinite(d) ? 2 : d > 0 ? 1 : d < 0 ? -1 : 0;
        };
        bisect(sign, low, high);
        return low + (high - low) / 2;
    };
    const auto hasJet = [&jets](size_t i) {
        return isValue(jets[i].value) && std::isfinite(jets[i].first)
            && std::isfinite(jets[i].second);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!hasJet(i) || !hasJet(i + 1))
            continue;
        const double a = samples[i].point.x, b = samples[i + 1].point.x;
        const double fa = jets[i].value, fb = jets[i + 1].value;
        const double spacing = b - a;
        // The pieces [a, c], [c, b] about the curvature's sign change c.
        double cuts[3] = {a, b, b};
        ZrJet cutJets[3] = {jets[i], jets[i + 1], jets[i + 1]};
        int cutCount = 2;
        double low = a, high = b, cl = jets[i].second, ch = jets[i + 1].second;
        if (curvatureSign(jets[i], spacing) * curvatureSign(jets[i + 1], spacing) == -1) {
            if (!narrowSignChange(curvatureOf, low, high, cl, ch)) {
                // The curvature runs off: a vertical tangent where f has a
                // value there (x^(1/3) at 0), else a pole or a gap.
                const double c = poleAcross(curvatureOf, a, b);
                addInflection(c, jetOf(c), fa, fb, spacing, int(i + 1));
                continue;
            }
            const double c = std::fabs(cl) <= std::fabs(ch) ? low : high;
            const ZrJet at = jetOf(c);
            addInflection(c, at, fa, fb, spacing, int(i + 1));
            if (at.value == 0)
                addZero(c, int(i + 1));
            cuts[1] = c;
            cutJets[1] = at;
            cutCount = 3;
        }
        for (int k = 0; k + 1 < cutCount; ++k) {
            const double p = cuts[k], q = cuts[k + 1];
            const ZrJet &jp = cutJets[k], &jq = cutJets[k + 1];
            double sl = jp.first, sh = jq.first, lo = p, hi = q;
            if (slopeSign(jp, spacing) * slopeSign(jq, spacing) != -1) {
                zeroBetween(p, q, jp.value, jq.value, int(i + 1));
                continue;
            }
            const bool rising = sl < 0;
            if (!narrowSignChange(slopeOf, lo, hi, sl, sh)) {
                poleBetween(
                    oddPoleNear(poleAcross(slopeOf, p, q)), zrMissingValue, fa, fb, spacing, true);
                continue;
            }
            const double e = std::fabs(sl) <= std::fabs(sh) ? lo : hi;
            const ZrJet at = jetOf(e);
            addExtreme(e, at, rising, fa, fb, spacing, int(i + 1));
            if (isValue(at.value)) {
                zeroBetween(p, e, jp.value, at.value, int(i + 1));
                zeroBetween(e, q, at.value, jq.value, int(i + 1));
            }
        }
    }
    // A slope or curvature within its rounding on a stretch of samples
    // between opposite signs (about a flat inflection of (x-h)^9): its sign
    // change is narrowed between the stretch's neighbours.
    for (const bool second : {false, true}) {
        size_t last = n;
        int lastSign = 0;
        // A stretch of more than one sample where it is 0 exactly is flat
        // (the flat extremes below) or straight (it bends nowhere).
        bool exactlyFlat = true;
        int stretch = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (!hasJet(i) || !hasJet(i + 1)) {
                last = n;
                continue;
            }
            const double spacing = samples[i + 1].point.x - samples[i].point.x;
            const int sign = second ? curvatureSign(jets[i], spacing) : slopeSign(jets[i], spacing);
            if (sign == 0) {
                exactlyFlat = exactlyFlat && (second ? jets[i].second : jets[i].first) == 0;
                ++stretch;
                continue;
            }
            const bool flatStretch = exactlyFlat && stretch > 1;
            exactlyFlat = true;
            stretch = 0;
            if (last < n && i > last + 1 && sign == -lastSign && !flatStretch) {
                const double fLow = jets[last].value, fHigh = jets[i].value;
                double low = samples[last].point.x, high = samples[i].point.x;
                double vl = second ? jets[last].second : jets[last].first;
                double vh = second ? jets[i].second : jets[i].first;
                const bool narrowed = second ? narrowSignChange(curvatureOf, low, high, vl, vh)
                                             : narrowSignChange(slopeOf, low, high, vl, vh);
                if (narrowed) {
                    const double x = std::fabs(vl) <= std::fabs(vh) ? low : high;
                    if (second)
                        addInflection(x, jetOf(x), fLow, fHigh, spacing, int(i));
                    else
                        addExtreme(x, jetOf(x), lastSign < 0, fLow, fHigh, spacing, int(i));
                }
            }
            last = i;
            lastSign = sign;
        }
    }

    // A flat extreme: a run of equal samples above or below both
    // neighbours, shown by its ends where the curve is continuous there (the
    // corners of abs(x-2)+abs(x+1)), never inside.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (!hasValue(i - 1) || !hasValue(i) || !hasValue(i + 1))
            continue;
        const double before = samples[i - 1].point.y, y = samples[i].point.y;
        if (y == before || samples[i + 1].point.y != y)
            continue;
        size_t next = i + 1;
        while (next + 1 < n && hasValue(next) && samples[next].point.y == y)
            ++next;
        if (!hasValue(next))
            continue;
        const double after = samples[next].point.y;
        if (!((y < before && y < after) || (y > before && y > after)))
            continue;
        const auto flat = [&f, y](double x) {
            const double v = f(x);
            return isValue(v) && std::fabs(v - y) <= 8 * DBL_EPSILON * std::max(1.0, std::fabs(y));
        };
        if (!flat(samples[i].point.x + (samples[i + 1].point.x - samples[i].point.x) / 2)) {
            i = next - 1;
            continue;
        }
        const int type = y < before ? PoiMinimum : PoiMaximum;
        for (const bool left : {true, false}) {
            double in = samples[left ? i : next - 1].point.x;
            double out = samples[left ? i - 1 : next].point.x;
            for (int step = 0; step < 200; ++step) {
                const double m = in + (out - in) / 2;
                if (m == in || m == out)
                    break;
                (flat(m) ? in : out) = m;
            }
            const double v = f(out);
            if (isValue(v) && std::fabs(v - y) <= 1e-9 * std::max(1.0, std::fabs(y))
                && !known(type, in))
                add(ZrVector(in, y), type, int(i));
        }
        i = next - 1;
    }
    if (n >= 2) {
        // An extreme on a run's end sample itself (cos(3x) in degrees at
        // -360 and 360): the slope there is within its rounding and has
        // opposite signs a spacing beyond and at the neighbour.
        for (const bool first : {true, false}) {
            const size_t end = first ? 0 : n - 1, inside = first ? 1 : n - 2;
            const double x = samples[end].point.x, y = sampleValue(end);
            if (!hasJet(inside) || !hasJet(end))
                continue;
            const double spacing = std::fabs(samples[inside].point.x - x);
            const double change = std::fabs(jets[inside].value - y);
            if (!(std::fabs(jets[end].first) * spacing <= 1e-9 * std::max(change, DBL_MIN)))
                continue;
            const double beyond = slopeOf(x - (samples[inside].point.x - x));
            const double within = jets[inside].first;
            const double before = first ? beyond : within, after = first ? within : beyond;
            if (signOf(before) * signOf(after) != -1)
                continue;
            const int type = before > 0 ? PoiMaximum : PoiMinimum;
            if (!known(type, x)) {
                add(ZrVector(x, y), type, int(end));
                if (std::fabs(y) <= 1e-9 * std::max(1.0, std::fabs(sampleValue(inside))))
                    addZero(x, int(end));
            }
        }
    }
}

double ZrFunction5::naturalDomainEnd(double inside, double outside) const
{
    const auto has = [this](double x) { return isValue(curveValue(x)); };
    // Down to neighbouring doubles, an end at 0 included (a thousand
    // halvings of the exponent).
    double in = inside, out = outside;
    for (int step = 0; step < 2200; ++step) {
        const double m = in + (out - in) / 2;
        if (m == in || m == out)
            break;
        (has(m) ? in : out) = m;
    }
    const double beyond = in + (outside - in) / 2;
    if (has(beyond))
        return std::nan("");
    return in;
}

bool ZrFunction5::settlesAtEnd(double end, double inward, double &limit, bool &atZero) const
{
    // Halving the distance to the end down to its last bit: a value that
    // settles moves by little over the last ten halvings; a logarithm's
    // moves by ten halvings' worth of growth.
    std::vector<double> approach;
    for (int k = 0; k <= 1100; ++k) {
        const double at = end + std::ldexp(inward, -k);
        if (at == end)
            break;
        const double v = curveValue(at);
        if (!isValue(v))
            return false;
        approach.push_back(v);
    }
    limit = curveValue(end);
    if (approach.empty() || !isValue(limit))
        return false;
    const double scale = std::max(1.0, std::fabs(approach.front()));
    constexpr size_t lastHalvings = 10;
    const double before = approach[approach.size() - std::min(approach.size(), lastHalvings)];
    if (std::fabs(before - limit) > 1e-3 * scale)
        return false;
    // Still shrinking by a factor over the last halvings: its limit is 0;
    // not where the values reach the smallest doubles, an open end at 0
    // (x ln x has no value there).
    atZero = limit == 0 || (4 * std::fabs(limit) <= std::fabs(before) && std::fabs(end) >= DBL_MIN);
    return true;
}

bool ZrFunction5::isUnboundedAt(double x, double scale, double closest) const
{
    constexpr double growth = 1e6;
    constexpr int halvings = 200;
    double values[halvings];
    for (const double side : {-1.0, 1.0}) {
        const double start = curveValue(x + side * scale);
        const double reference = isValue(start) ? std::max(1.0, std::fabs(start)) : 1.0;
        double largest = 0.0;
        int count = 0;
        // Halved from scale, as exact as ldexp while it is a normal double.
        double distance = scale;
        for (int k = 1; k <= halvings; ++k) {
            distance /= 2;
            const double at = x + side * distance;
            if (at == x || distance < closest)
                break;
            const double v = curveValue(at);
            if (!isValue(v)) {
                // Past the values the engine holds, after values that grew.
                if (largest >= 1e3 * reference)
                    return true;
                break;
            }
            largest = std::max(largest, std::fabs(v));
            if (largest >= growth * reference)
                return true;
            values[count++] = v;
            // Standing still over the last halvings, far inside the start:
            // a bounded side (a step's), as no pole's values do.
            constexpr int still = 8;
            if (k >= 16 && count > still
                && std::fabs(v - values[count - 1 - still]) <= 64 * DBL_EPSILON * std::fabs(v))
                break;
        }
        // Moving one way by a like step at every halving to the last bits,
        // as a logarithm does (ln|x| at 0); a value that settles moves by
        // less and less.
        if (count < 24)
            continue;
        const double way = values[count - 1] > values[count - 2] ? 1.0 : -1.0;
        bool oneWay = true;
        for (int k = 1; k < count && oneWay; ++k)
            oneWay = way * (values[k] - values[k - 1]) >= 0;
        const int third = count / 3;
        const double early = way * (values[third] - values[0]);
        const double late = way * (values[count - 1] - values[count - 1 - third]);
        if (oneWay && late > 0 && late >= early / 2)
            return true;
    }
    return false;
}

void ZrFunction5::findAsymptotesAtInfinity()
{
    if (!options.showHorizontalAsymptotes)
        return;
    const double yLow = plane->yAxis->rangeMin;
    const double yHigh = plane->yAxis->rangeMax;
    auto visible = [yLow, yHigh](double v) { return v > yLow && v < yHigh; };
    const bool lowOpen = domain.lowEndKind == DomainEndUnbounded;
    const bool highOpen = domain.highEndKind == DomainEndUnbounded;
    const double far = 100000.0, near = 95000.0;
    const double left = curveValue(-far), right = curveValue(far);
    bool found = false;
    if (lowOpen && highOpen && std::fabs(left - right) < 0.005
        && std::fabs(derivativeAt(-far)) <= 1e-8 && std::fabs(derivativeAt(far)) <= 1e-8
        && visible(left)) {
        addPointOfInterest(ZrVector(0.0, (right + left) / 2), PoiHorizontalAsymptote, -1);
        found = true;
    }
    if (!found && lowOpen && std::fabs(left - curveValue(-near)) < 0.005
        && std::fabs(derivativeAt(-far)) <= 1e-8 && visible(left)) {
        addPointOfInterest(ZrVector(0.0, left), PoiHorizontalAsymptote, -1);
        found = true;
    }
    if (!found && highOpen && std::fabs(right - curveValue(near)) < 0.005
        && std::fabs(derivativeAt(far)) <= 1e-8 && visible(right))
        addPointOfInterest(ZrVector(0.0, right), PoiHorizontalAsymptote, -1);
    if (!lowOpen || !highOpen)
        return;
    // Oblique: the same slope at both ends and along the chord, other than
    // at 0 (a straight line is not its own asymptote).
    const double slopeLeft = derivativeAt(-500.0);
    const double slopeRight = derivativeAt(500.0);
    const double chord = (curveValue(500.0) - curveValue(-500.0)) / 1000;
    if (std::fabs(slopeRight - slopeLeft) <= 0.01 && std::fabs(slopeLeft - chord) <= 0.01
        && std::fabs(slopeLeft) > 0.01 && std::fabs(slopeLeft - derivativeAt(0.0)) > 0.01) {
        const double intercept = (curveValue(500.0) + curveValue(-500.0)) / 2;
        if (visible(intercept)) {
            const int i = addPointOfInterest(ZrVector(0.0, intercept), PoiObliqueAsymptote, -1);
            if (i >= 0)
                pointsOfInterest[size_t(i)].parameter = slopeLeft;
        }
    }
}

void ZrFunction5::findAuxiliaryPointsOfInterest()
{
    currentPiece = -1;
    currentProgram = &program3;
    currentSamples = nullptr;
    sample();
    const ZrFunctionComponents &c = components;
    const bool usualKind = c.recognised && !c.unsupported && (c.explicitForm || c.polar)
        && !c.complex && !c.vectors && !c.parametricX && !c.parametricY;
    if (valid && usualKind && !program3.isEmpty() && currentSamples
        && !currentSamples->samples.empty()) {
        const size_t firstNew = pointsOfInterest.size();
        const std::vector<ZrSample> &samples = currentSamples->samples;
        bool sign = samples.front().point.y >= 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if ((samples[i].point.y >= 0) != sign) {
                sign = !sign;
                addPointOfInterest(samples[i].point, PoiAsymptoteCandidate, int(i));
            }
        }
        for (size_t i = firstNew; i < pointsOfInterest.size(); ++i)
            refineZero(int(i), 0.0);
    }
    if (c.kind() == KindExplicitY && domain.hasPoint) {
        selectPiece(0, true);
        const double x = domain.pointX;
        addPointOfInterest(ZrVector(x, curveValue(x)), PoiHole, -1);
    }
    sampleLists.clear();
    for (ZrExecArray &piece : piecePrograms)
        piece.sampleListIndex = -1;
    currentSamples = nullptr;
    currentProgram = nullptr;
    currentPiece = -1;
}

void ZrFunction5::classifyAsymptoteCandidates()
{
    for (ZrPointOfInterest &candidate : pointsOfInterest) {
        if (candidate.type != PoiAsymptoteCandidate)
            continue;
        // Those of y = f(x) come from its own singular places.
        if (components.kind() == KindExplicitY) {
            candidate.type = PoiRejected;
            continue;
        }
        const double x = candidate.point.x;
        const double a = curveValue(x - 0.00001);
        const double b = curveValue(x + 0.00001);
        // A sign change of 1/f is a pole only where |f| grows without
        // bound; a jump is none.
        if (isUnboundedAt(x, 0.001)) {
            candidate.type = PoiVerticalAsymptote;
            // The zero of 1/f is found to 1e-8 only.
            candidate.point.x = oddPoleNear(x);
        } else if (std::fabs(a - b) > 0.01 * std::max({1.0, std::fabs(a), std::fabs(b)})) {
            candidate.type = PoiRejected;
        } else {
            candidate.type = PoiHole;
            candidate.point.y = (a + b) / 2;
        }
    }
}

double ZrFunction5::oddPoleNear(double x) const
{
    const double reach = 1e-4 * std::max(1.0, std::fabs(x));
    double low = x - reach, high = x + reach;
    const int lowSign = signOf(curveValue(low)), highSign = signOf(curveValue(high));
    if (lowSign == 2 || highSign == 2 || lowSign * highSign != -1)
        return x;
    // Where the engine holds no value on the pole's last bits, the middle of
    // the values' ends.
    const auto sign = [this](double at) { return signOf(curveValue(at)); };
    if (ZrFunction5::bisect(sign, low, high))
        return low + (high - low) / 2;
    const double gap = low + (high - low) / 2;
    const double before = naturalDomainEnd(x - reach, gap),
                 after = naturalDomainEnd(x + reach, gap);
    return std::isnan(before) || std::isnan(after) ? x : before + (after - before) / 2;
}

bool ZrFunction5::isNewVerticalAsymptote(double x, double tolerance) const
{
    for (const ZrPointOfInterest &known : pointsOfInterest)
        if (known.type == PoiVerticalAsymptote && std::fabs(known.point.x - x) <= tolerance)
            return false;
    return true;
}

void ZrFunction5::refineZero(int index, double target)
{
    ZrPointOfInterest &found = pointsOfInterest[size_t(index)];
    const double x0 = found.point.x;
    const double y0 = curveValue(x0);
    double s = (y0 - curveValue(x0 - slopeStep)) / slopeStep;
    if (s == 0.0)
        s = 0.001;
    double x1 = x0 - 0.1;
    if (y0 < poleValue) {
        const double t = y0 > target ? std::fabs(s) : y0 < target ? -std::fabs(s) : s;
        x1 = x0 + (target - found.point.y) * 3 / t;
    }
    const double h = curveValue(x1);
    double x = x0;
    if (y0 < poleValue && h < poleValue) {
        for (int step = 0; step < 30 && std::fabs(target - curveValue(x)) > 1e-8; ++step)
            x -= curveValue(x) / derivativeAt(x);
    } else {
        double u = (x0 - x1) / 2;
        if (y0 > poleValue) {
            x = x1;
            for (int step = 0; step < 100; ++step) {
                if (curveValue(x + u) < poleValue)
                    x += u;
                else
                    u /= 2;
            }
        } else if (h > poleValue) {
            x = x0;
            for (int step = 0; step < 100; ++step) {
                if (curveValue(x - u) < poleValue)
                    x -= u;
                else
                    u /= 2;
            }
        } else {
            x = y0 < poleValue ? x1 : x0;
        }
    }
    const double value = curveValue(x);
    found.point = ZrVector(x, value);
    const double width = planeHasAxes() ? plane->xAxis->rangeMax - plane->xMin() : 0.0;
    if (!(std::fabs(target - value) < 1e-8) || std::fabs(x0 - x) > 0.005 * width)
        found.type = PoiRejected;
}

void ZrFunction5::refineTurningPoint(int index, double target)
{
    ZrPointOfInterest &found = pointsOfInterest[size_t(index)];
    const double x0 = found.point.x;
    double q = secondDerivativeAt(x0);
    if (q == 0.0)
        q = 0.001;
    const double s0 = derivativeAt(x0);
    if ((s0 > target && q < 0) || (s0 < target && q > 0))
        q = -q;
    const double v = x0 + (target - s0) * 4 / q;
    found.point.x = v;
    double r = x0, p = v;
    if (derivativeAt(p) > derivativeAt(r))
        std::swap(r, p);
    if (derivativeAt(r) * derivativeAt(p) < 0) {
        double x = r;
        double last = derivativeAt(x);
        for (int step = 0; step < 50 && std::fabs(last - target) > 0.0001; ++step) {
            x -= last / secondDerivativeAt(x);
            last = derivativeAt(x);
        }
        const double curvature = secondDerivativeAt(v);
        if (curvature > 0)
            found.type = PoiMinimum;
        else if (curvature < 0)
            found.type = PoiMaximum;
        found.point = ZrVector(x, curveValue(x));
        if (!(std::fabs(last - target) < 0.0001))
            found.type = PoiRejected;
    } else {
        refineInflection(index, 0.0);
        pointsOfInterest[size_t(index)].type = PoiStationaryInflection;
    }
}

void ZrFunction5::refineInflection(int index, double target)
{
    ZrPointOfInterest &found = pointsOfInterest[size_t(index)];
    const double x0 = found.point.x;
    const double g0 = secondDerivativeAt(x0);
    double c = (secondDerivativeAt(x0 + 0.001) - g0) / 0.001;
    if (c == 0.0)
        c = (secondDerivativeAt(x0 + 0.01) - g0) / 0.01;
    if (c == 0.0) {
        found.type = PoiRejected;
        return;
    }
    const double s = (target - g0) * 4 / c;
    const double across = secondDerivativeAt(x0 - s);
    const bool otherSide = g0 > target ? across < target : across > target;
    double upper = x0;
    double lower = otherSide ? x0 - s : x0 + s;
    if (secondDerivativeAt(lower) > secondDerivativeAt(upper))
        std::swap(upper, lower);
    double m = x0;
    for (int step = 0; step < 30; ++step) {
        m = (upper + lower) / 2;
        if (secondDerivativeAt(m) > target)
            upper = m;
        else
            lower = m;
    }
    found.point = ZrVector(m, curveValue(m));
    if (!(std::fabs(target - secondDerivativeAt(m)) < 0.01))
        found.type = PoiRejected;
    if (std::fabs(derivativeAt(m)) <= 0.0001)
        found.type = PoiStationaryInflection;
}

void ZrFunction5::pointsOfInterestNear(
    QPointF pixel, QVector<ZrPointOfInterest> &out, short functionIndex) const
{
    if (pointsOfInterest.size() >= pointLimit || !planeHasAxes())
        return;
    for (const ZrPointOfInterest &candidate : pointsOfInterest) {
        if (candidate.type == PoiRejected)
            continue;
        double squared = 0.0;
        if (candidate.type == PoiVerticalAsymptote) {
            const double dx = pixel.x() - candidate.pixel.x();
            squared = dx * dx;
        } else if (candidate.type == PoiHorizontalAsymptote) {
            const double dy = pixel.y() - candidate.pixel.y();
            squared = dy * dy;
        } else if (candidate.type == PoiObliqueAsymptote) {
            const ZrVector value = plane->pixelToValue(pixel, false);
            const ZrVector foot = footOnLine(value, candidate.parameter, candidate.point.y);
            const ZrVector footPixel = plane->valueToPixel(foot);
            const double dx = pixel.x() - footPixel.x, dy = pixel.y() - footPixel.y;
            squared = dx * dx + dy * dy;
        } else {
            const double dx = pixel.x() - candidate.pixel.x();
            const double dy = pixel.y() - candidate.pixel.y();
            squared = dx * dx + dy * dy;
        }
        if (squared < hitRadiusSquared && out.size() < nearLimit) {
            ZrPointOfInterest copy = candidate;
            copy.functionIndex = functionIndex;
            out.append(copy);
        }
    }
}
