/*
 * Turns an option record into a finished axis scale and converts between values, fractions of the
 * axis and pixels, for linear and logarithmic scales. computeScale must run first: it reads the
 * options, corrects the range, then settles steps, decades, rounded ends and exponents, each stage
 * using the members left by the one before. The conversions read that state; place decides where a
 * value falls, and valueToFraction and placedPoint only translate its verdict. fitUnitLength
 * changes the range or the drawn ends afterwards to reach a wanted unit length and picks the steps
 * anew.
 */
#include "ZrAxis5.h"

#include "ZrAxisGeometry.h"
#include "ZrAxisSteps.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
/// Magnitudes up to this count as zero on the scale.
constexpr double zeroMagnitude = 1e-8;
/// An eighth of the range, the step choice's measure, is capped here.
constexpr double largestStepMeasure = 1e8;
/// Below this a maximum has no positive decade.
constexpr double smallestDecadeValue = 1e-6;
/// Share of the scale added at each end for the arrow heads (linear), and
/// the factor on the extremes (logarithmic).
constexpr double arrowWidening = 0.0625;
constexpr double logArrowWidening = 1.5;
/// A typed near end breaks the scale; an automatic one only above this
/// share of the far end.
constexpr double autoBreakShare = 0.4;
// A range this many times nearer to its own values than to zero is never broken, which keeps out
// extremely narrow ranges.
constexpr double breakDistanceLimit = 1e9;

/// The largest decade index from 1 whose number does not exceed value
/// (0 for values below 1e-6); the end marker bounds the search.
int outerDecade(double value)
{
    if (value < smallestDecadeValue)
        return 0;
    const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
    int index = 1;
    // The bound keeps the end marker from being taken as a decade. For 250 the search stops at
    // 100, for exactly 100 also at 100.
    while (index + 1 < decades.endIndex() && decades.numbers[std::size_t(index + 1)] <= value)
        ++index;
    return index;
}

/// The first decade index from 1 whose number exceeds value (0 for values
/// below 1e-7); may reach the end marker's index.
int decadeAbove(double value)
{
    const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
    if (value < decades.numbers.front())
        return 0;
    int index = 1;
    // An equal number is passed over: 0.5 leads to the decade of 1, and exactly 1 leads to that of
    // 10.
    while (index < decades.endIndex() && !(decades.numbers[std::size_t(index)] > value))
        ++index;
    return index;
}

// Power of ten of a decade index, negative for indexes before that of 1.
double decadeExponent(int index)
{
    return index - ZrAxisSteps::decadeOfOne;
}

/// Coordinate of a point along a horizontal (x) or vertical (y) axis.
double &along(ZrVector &point, bool vertical)
{
    return vertical ? point.y : point.x;
}
} // namespace

ZrAxis5::ZrAxis5()
    : endNotationOptions(ProfileStandard),
      midNotationOptions(ProfileStandard),
      scaleOptions(ProfileMinimal)
{ }

ZrAxis5::~ZrAxis5() = default;

// Takes over everything but midNotationRect, which the base assignment overwrites and which is
// therefore saved and put back. A new member of this class outside the base state must be added
// here by hand.
ZrAxis5 &ZrAxis5::copyFrom(const ZrAxis5 &other)
{
    if (this == &other)
        return *this;
    const QRect keptRect = midNotationRect;
    static_cast<ZrAxis5State &>(*this) = other;
    midNotationRect = keptRect;
    m_listMinorNumber = other.m_listMinorNumber;
    m_degreeMark = other.m_degreeMark;
    m_roundedLow = other.m_roundedLow;
    m_roundedHigh = other.m_roundedHigh;
    endNotationOptions = other.endNotationOptions;
    midNotationOptions = other.midNotationOptions;
    scaleOptions = other.scaleOptions;
    return *this;
}

// Works on its own copy of the options, because the orientation step writes into them. newOptions
// must not be null. Returns the result of updateZeroInside.
bool ZrAxis5::computeScale(const ZrOptionAxes2 *newOptions)
{
    options = *newOptions;
    scaleFromOptions();
    correctRange();
    finishScale();
    return updateZeroInside();
}

void ZrAxis5::scaleFromOptions()
{
    // 2: the orientation.
    updateOrientation();

    // 3: pixel sizes.
    breakStyle = options.breakType;
    pipLength = truncatedToInt(options.axisPipSize * options.sizeScale);
    arrowLength = truncatedToInt(options.arrowSize * options.sizeScale);
    // A ratio is not a length, so sizeScale does not apply.
    arrowRatioWhole = truncatedToInt(options.arrowRatio);
    standardGapLength = truncatedToInt(options.standardGap * options.sizeScale);
    scaleGapLength = truncatedToInt(options.scaleGap * options.sizeScale);
    showZeroLabel = options.showZero;

    // 4: the texts; a grave accent in the maximum marks degrees.
    const QChar degreeMarkChar(0x60);
    maxText = options.max;
    minText = options.min;
    // Read before the mark is removed from the text. A mark in the minimum is dropped without
    // effect.
    m_degreeMark = maxText.contains(degreeMarkChar);
    maxText.remove(degreeMarkChar);
    minText.remove(degreeMarkChar);

    // 5: the parsed range.
    rangeMax = parseFractionText(maxText, true);
    rangeMin = parseFractionText(minText, true);
    // The range as typed, kept apart because rangeMin and rangeMax are later moved by zero,
    // rounding and arrow room.
    parsedMin = rangeMin;
    parsedMax = rangeMax;
    isLog = options.logScale;
}

void ZrAxis5::correctRange()
{
    // 6: an empty or reversed range gets a maximum above the minimum; from
    // -11 down (1.1 (m + 1) <= m) one unit above it.
    if (rangeMin > rangeMax)
        rangeMax = rangeMin;
    // Reached by reversed ranges too: 8 to 3 first becomes 8 to 8, then 8 to 9.9. From -20 the
    // product is -20.9, so the maximum becomes -19.
    if (rangeMin == rangeMax) {
        rangeMax = (rangeMax + 1) * 1.1;
        if (!(rangeMax > rangeMin))
            rangeMax = rangeMin + 1;
        parsedMax = rangeMax;
    }

    // 7: a range that keeps away from zero may be broken at its near end.
    broken = false;
    if (options.allowBreakScale && !isLog) {
        // With an automatic minimum, 50 to 100 is broken (0.5 is above 0.4) and 10 to 100 is not;
        // a typed minimum breaks both. breakPoint has a meaning only while broken is true.
        if (rangeMin > 0 && rangeMax > 0 && rangeMin / (rangeMax - rangeMin) < breakDistanceLimit) {
            breakPoint = lineStart;
            broken = !options.autoMin || rangeMin / rangeMax > autoBreakShare;
        } else if (rangeMin < 0 && rangeMax < 0
            && std::abs(rangeMax) / (rangeMax - rangeMin) < breakDistanceLimit) {
            // Below zero the maximum is the end nearer to zero, so the break moves to the end of
            // the line.
            breakPoint = lineEnd;
            broken = !options.autoMax || rangeMax / rangeMin > autoBreakShare;
        }
    }
}

// The order matters: steps are chosen from the range with zero included, the ends are rounded to
// those steps, arrow room is added to the rounded ends, and the exponents come from the result.
void ZrAxis5::finishScale()
{
    // 9: zero is forced into every linear scale that is not broken.
    logMin = rangeMin;
    // 3 to 10 becomes 0 to 10, and -10 to -3 becomes -10 to 0. logMin above keeps the low end from
    // before this step.
    if (!broken && !isLog) {
        if (rangeMin > 0)
            rangeMin = 0;
        else if (rangeMax < 0)
            rangeMax = 0;
    }

    // 10-11: steps and decades.
    chooseSteps(m_degreeMark);
    computeDecades();

    // 12: step values.
    minorValue = parseLocaleNumber(minorText, nullptr);
    majorValue = parseLocaleNumber(majorText, nullptr);
    scaleMin = rangeMin;
    scaleMax = rangeMax;

    // 13-14: automatic ends rounded outwards to the minor step. The rounded
    // ends come from the unbounded index, so a saturated index member never
    // pulls an end inwards; a step of 0 or no number rounds nothing.
    const double minorStep
        = std::isnan(m_listMinorNumber) ? parseFractionText(minorText, true) : m_listMinorNumber;
    const bool stepUsable = minorStep != 0 && std::isfinite(minorStep);
    // With a minor step of 0.5 a maximum of 9.3 gives 18.6, rounded up to index 19, and so a
    // rounded end of 9.5. The low end goes down in the same way.
    const double lowIndex = rangeMin == 0 || !stepUsable ? 0.0 : std::floor(rangeMin / minorStep);
    const double highIndex = rangeMax == 0 || !stepUsable ? 0.0 : std::ceil(rangeMax / minorStep);
    firstMinorIndex = truncatedToInt(lowIndex);
    lastMinorIndex = truncatedToInt(highIndex);
    m_roundedLow = isLog || rangeMin == 0 || !stepUsable ? rangeMin : lowIndex * minorStep;
    m_roundedHigh = isLog || rangeMax == 0 || !stepUsable ? rangeMax : highIndex * minorStep;
    // The scale and range ends are set together here; only the range ends are widened below, so
    // scaleMin and scaleMax keep the ends without arrow room.
    if (options.autoMax)
        scaleMax = rangeMax = m_roundedHigh;
    if (options.autoMin)
        scaleMin = rangeMin = m_roundedLow;

    // 15: room for the arrow heads.
    if (options.expandScaleForArrows) {
        if (isLog) {
            rangeMax *= logArrowWidening;
            // Only a negative low end moves outwards when multiplied; a positive one would move
            // inwards.
            if (logMin < 0)
                logMin *= logArrowWidening;
        } else {
            // A scale of 0 to 16 widens by 1 to 0 to 17. An end at zero stays, as no arrow room is
            // added there.
            const double widening = (scaleMax - scaleMin) * arrowWidening;
            if (rangeMin < 0)
                rangeMin -= widening;
            if (rangeMax > 0)
                rangeMax += widening;
        }
    }

    // 16.
    computeExponents();
}

bool ZrAxis5::updateZeroInside()
{
    // 18.
    zeroInside = std::abs(scaleMax) > zeroMagnitude && std::abs(scaleMin) > zeroMagnitude;
    return zeroInside;
}

// Finds the outermost and innermost decade of the positive and negative parts as list indexes; -1
// marks a part that does not exist. Runs before the arrow widening, so the indexes belong to the
// range without arrow room.
void ZrAxis5::computeDecades()
{
    // Only a negative minimum has a negative part.
    negOuterDecade = -1;
    negInnerDecade = -1;
    posOuterDecade = outerDecade(rangeMax);
    posInnerDecade = posOuterDecade - 3;
    if (logMin > 0) {
        // Gives the largest decade not above the minimum: 5 is searched as 0.5 and yields 1, 10 is
        // searched as 1 and yields 10.
        posInnerDecade = decadeAbove(logMin / 10);
    } else if (logMin == 0) {
        // Zero has no logarithm, so the scale shows four decades below the outer one: with a
        // maximum of 1000 down to 0.1.
        posInnerDecade = posOuterDecade - 4;
    } else if (logMin < 0) {
        negOuterDecade = outerDecade(-rangeMin);
        negInnerDecade = negOuterDecade - 3;
        if (rangeMax > 0) {
            // Both parts share one inner decade.
            const int shared = negInnerDecade <= posInnerDecade
                ? std::min(negOuterDecade - 1, posInnerDecade)
                : std::min(posOuterDecade - 1, negInnerDecade);
            posInnerDecade = shared;
            negInnerDecade = shared;
        } else if (rangeMax < 0) {
            negInnerDecade = decadeAbove(-rangeMax / 10);
            posOuterDecade = -1;
            posInnerDecade = -1;
        } else {
            negInnerDecade = negOuterDecade - 4;
            posOuterDecade = -1;
            posInnerDecade = -1;
        }
    }
}

// Sets the exponents that logLayout, place and valueAtPixel work with. The outer exponents of a
// maximum above zero and a minimum below zero stay fractional, so that the axis ends exactly at
// the widened value instead of at a full decade.
void ZrAxis5::computeExponents()
{
    if (rangeMax > 0)
        posOuterExp = std::log10(rangeMax);
    if (logMin > 0) {
        // Equal negative exponents give the negative part no length, which puts the zero point at
        // the start of the axis.
        posInnerExp = negInnerExp = negOuterExp = std::floor(std::log10(logMin));
    } else if (logMin < 0) {
        negOuterExp = std::log10(-logMin);
        negInnerExp = decadeExponent(negInnerDecade);
        if (rangeMax > 0) {
            posInnerExp = decadeExponent(posInnerDecade);
        } else {
            // Equal positive exponents give the positive part no length, which puts the zero point
            // at the end of the axis.
            posInnerExp = 0;
            posOuterExp = 0;
        }
    } else if (logMin == 0) {
        posInnerExp = negInnerExp = negOuterExp = std::floor(posOuterExp - 4);
    }
}

// Picks the kind of steps from the maximum's text, then major and minor steps from that list by
// the length of the range. Typed steps replace the automatic ones last. Besides the texts it sets
// m_listMinorNumber, which finishScale rounds with.
void ZrAxis5::chooseSteps(bool degreeMark)
{
    // The major step is to exceed an eighth of the range, so fewer than eight fit unless the cap
    // or the list's end intervenes: a range of 40 asks for a step above 5.
    double measure = (rangeMax - rangeMin) / 8;
    if (measure > largestStepMeasure)
        measure = largestStepMeasure;

    stepKind = DecimalSteps;
    if (maxText.contains(QLatin1String("pi")))
        stepKind = RadianSteps;
    else if (degreeMark
        || (options.detectAngleCues
            && ZrAxisSteps::angleCueList().contains(QLatin1Char(' ') + maxText + QLatin1Char(','))))
        stepKind = DegreeSteps;

    const ZrAxisStepList &steps = stepKind == RadianSteps ? ZrAxisSteps::radianSteps()
        : stepKind == DegreeSteps                         ? ZrAxisSteps::degreeSteps()
                                                          : ZrAxisSteps::decimalSteps();
    // The first step above the measure (a tie goes upwards); the end marker
    // stops the search, and a measure that is no number takes index 2.
    int index = 2;
    if (!std::isnan(measure))
        while (index < steps.endIndex() && !(steps.numbers[std::size_t(index)] > measure))
            ++index;
    majorText = steps.texts.at(index);
    minorText = steps.texts.at(index - 2);
    m_listMinorNumber = steps.numbers[std::size_t(index - 2)];

    if (!options.autoMajor)
        majorText = options.major;
    if (!options.autoMinor) {
        minorText = options.minor;
        m_listMinorNumber = NAN;
        // A minor step of 0 cannot divide the axis, so the major step takes its place. This must
        // follow the choice of a typed major step above.
        if (parseLocaleNumber(minorText, nullptr) == 0)
            minorText = majorText;
    }
}

// For an axis given by its end points the longer direction decides: (10, 10) to (110, 40) is
// horizontal and runs forward. Other types take their layout from the options. When both
// directions are equally long, neither branch runs and the options keep the layout they came with.
void ZrAxis5::updateOrientation()
{
    if (options.axisType != ZrOptionAxes2::AxisFromEndPoints) {
        options.applyAxisType();
        return;
    }
    const qint64 dx = truncatedToInt(lineEnd.x - lineStart.x);
    const qint64 dy = truncatedToInt(lineEnd.y - lineStart.y);
    const bool forward = std::abs(dx) > std::abs(dy) ? dx > 0 : dy > 0;
    if (std::abs(dx) > std::abs(dy)) {
        options.vertical = false;
        options.notateSide = true;
        options.scaleSide = true;
        options.midAlign = Qt::AlignHCenter | Qt::AlignTop;
        options.startAlign = forward ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop;
        options.endAlign = forward ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
        options.runsBackward = !forward;
    } else if (std::abs(dy) > std::abs(dx)) {
        options.vertical = true;
        options.notateSide = false;
        options.scaleSide = false;
        options.midAlign = Qt::AlignHCenter | Qt::AlignTop;
        options.startAlign
            = forward ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignRight | Qt::AlignTop;
        options.endAlign
            = forward ? Qt::AlignRight | Qt::AlignTop : Qt::AlignRight | Qt::AlignBottom;
        options.runsBackward = !forward;
    }
}

// Splits the axis between the negative and positive decades. Exponents of 2 and 3 outside with a
// shared inner 0 give 2 + 3 = 5 decades and the zero point at 0.4. On false there is nothing to
// divide by and zeroFraction is not set.
bool ZrAxis5::logLayout(double &zeroFraction, double &decades) const
{
    const double negativeDecades = negOuterExp - negInnerExp;
    decades = negativeDecades + (posOuterExp - posInnerExp);
    if (!(decades > 0) || !std::isfinite(decades))
        return false;
    zeroFraction = negativeDecades / decades;
    return true;
}

// Decides whether a value lies on the axis and, if so, at which fraction from its start. fraction
// counts only with Inside; with other results it may hold a leftover.
ZrAxis5::Placement ZrAxis5::place(double v, double &fraction) const
{
    if (std::isnan(v))
        return Unplaceable;
    if (!isLog) {
        return placeLinear<Placement>(
            v, [] { return BelowSpan; }, [] { return AboveSpan; }, [] { return Unplaceable; },
            [&fraction](double at) {
                fraction = at;
                return Inside;
            });
    }
    double zeroFraction = 0;
    double decades = 0;
    if (!logLayout(zeroFraction, decades))
        return Unplaceable;
    // Stays in force for values between zero and the inner decade, which all collapse onto the
    // zero point.
    fraction = zeroFraction;
    if (std::abs(v) <= zeroMagnitude)
        return Inside;
    if (v > 0) {
        const double exponent = std::log10(v);
        if (exponent > posOuterExp)
            return AboveSpan;
        // With the zero point at 0.4, 5 decades and an inner exponent of 0, the value 10 lands at
        // 0.4 + 1/5 = 0.6 and 0.5 stays at 0.4.
        if (exponent >= posInnerExp)
            fraction = zeroFraction + (exponent - posInnerExp) / decades;
        return Inside;
    }
    const double exponent = std::log10(-v);
    if (exponent > negOuterExp)
        return BelowSpan;
    // Mirrors the positive side: -10 on the same scale lands at 0.4 - 1/5 = 0.2.
    if (exponent >= negInnerExp)
        fraction = zeroFraction - (exponent - negInnerExp) / decades;
    return Inside;
}

// Values beyond an end are clamped to 0 or 1; a value with no place gives zrMissingValue, which
// callers must tell apart from a fraction.
double ZrAxis5::valueToFraction(double v) const
{
    double fraction = 0;
    switch (place(v, fraction)) {
    case Inside:
        return fraction;
    case BelowSpan:
        return 0;
    case AboveSpan:
        return 1;
    case Unplaceable:
        break;
    }
    return zrMissingValue;
}

// Values beyond the span land on the ends of the whole line, lineStart and lineEnd, not on
// valueStart and valueEnd.
ZrVector ZrAxis5::placedPoint(double v) const
{
    double fraction = 0;
    switch (place(v, fraction)) {
    case Inside:
        return pointAtFraction(fraction);
    case BelowSpan:
        return lineStart;
    case AboveSpan:
        return lineEnd;
    case Unplaceable:
        break;
    }
    return missingPoint();
}

// Inverse of place, using only the coordinate along the axis. A linear scale continues beyond its
// ends; a logarithmic one gives -1 outside them or when it has no layout.
double ZrAxis5::valueAtPixel(QPointF p) const
{
    const bool vertical = options.vertical;
    const double span = vertical ? valueEnd.y - valueStart.y : valueEnd.x - valueStart.x;
    // A span of no length shows its minimum everywhere.
    if (span == 0)
        return rangeMin;
    // The span keeps its sign, so t runs from 0 to 1 on axes drawn right to left or upwards as
    // well.
    const double t = ((vertical ? p.y() : p.x()) - (vertical ? valueStart.y : valueStart.x)) / span;
    if (!isLog)
        return rangeMin + t * (rangeMax - rangeMin);

    double zeroFraction = 0;
    double decades = 0;
    if (!(t >= 0 && t <= 1) || !logLayout(zeroFraction, decades))
        return -1;
    // With the zero point at 0.4, 5 decades and an inner exponent of 0, t = 0.6 gives 10 to the
    // power 1, which is 10.
    if (t > zeroFraction)
        return std::pow(10.0, posInnerExp + (t - zeroFraction) * decades);
    if (t < zeroFraction)
        return -std::pow(10.0, negInnerExp + (zeroFraction - t) * decades);
    return 0;
}

// Page units covered by one unit of the scale, over the range including arrow room. 960 pixels at
// 96 dpi are 10 inches; over a range of 20 that is half an inch per unit. Without a painter or
// device the result is 0.
double ZrAxis5::unitLength(QPainter *painter) const
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device)
        return 0;
    const double span = options.vertical
        ? zrPageUnitsPerInch / device->logicalDpiY() * std::abs(valueEnd.y - valueStart.y)
        : std::abs(valueEnd.x - valueStart.x) * (zrPageUnitsPerInch / device->logicalDpiX());
    return span / std::abs(rangeMax - rangeMin);
}

// Brings the unit length to target either by changing the range on an unchanged line or by
// shortening the line around its middle. The line is never lengthened: a unit that is too short
// shrinks the range even without adjustRange. zeroShift is always set, shift only when the line is
// shortened and zero lies outside the scale, so the caller must initialise shift.
void ZrAxis5::fitUnitLength(
    QPainter *painter, double target, bool adjustRange, int &shift, int &zeroShift)
{
    zeroShift = 0;
    const double ratio = unitLength(painter) / target;
    // A unit of no length, or a target that is not a length, changes only
    // the steps.
    const bool fits = std::isfinite(target) && target > 0 && std::isfinite(ratio) && ratio > 0;
    if (fits && (adjustRange || ratio < 1)) {
        if (rangeMin <= 0 && rangeMax >= 0) {
            // A unit twice as long as wanted gives ratio 2: 0 to 10 becomes 0 to 20 and each unit
            // halves, while zero keeps its place.
            rangeMin *= ratio;
            rangeMax *= ratio;
            scaleMin *= ratio;
            scaleMax *= ratio;
        } else if (rangeMin > 0) {
            // The low end stays.
            const double lowShift = ratio * rangeMin - rangeMin;
            rangeMax = ratio * rangeMax - lowShift;
            scaleMax = ratio * scaleMax - lowShift;
        } else {
            // The high end stays.
            const double highShift = ratio * rangeMax - rangeMax;
            rangeMin = ratio * rangeMin - highShift;
            scaleMin = ratio * scaleMin - highShift;
        }
    } else if (fits) {
        gridLowOffset /= ratio;
        gridHighOffset /= ratio;
        if (ratio > 1) {
            const bool vertical = options.vertical;
            // Must be read before the ends move, because zeroShift is measured against it.
            ZrVector oldZeroPoint = valueToPoint(0);
            const double oldZero = along(oldZeroPoint, vertical);
            const double oldStart = along(valueStart, vertical);
            const double oldEnd = along(valueEnd, vertical);
            const int middle = truncatedToInt((oldStart + oldEnd) / 2);
            const auto shrunk = [&](double old) {
                // Ends at 100 and 500 with ratio 2 have their middle at 300 and move to 200 and
                // 400. Truncation keeps the moved ends on whole pixels.
                return middle + truncatedToInt(truncatedToInt(old - middle) / ratio);
            };
            along(valueStart, vertical) = shrunk(oldStart);
            along(valueEnd, vertical) = shrunk(oldEnd);
            if (scaleMin <= 0 && scaleMax >= 0) {
                ZrVector newZero = valueToPoint(0);
                zeroShift = truncatedToInt(along(newZero, vertical) - truncatedToInt(oldZero));
            } else if (scaleMin > 0) {
                // Zero is not on this scale, so the movement of the end nearest to it stands for
                // both shifts.
                shift = zeroShift = truncatedToInt(along(valueStart, vertical) - oldStart);
            } else if (scaleMax < 0) {
                shift = zeroShift = truncatedToInt(along(valueEnd, vertical) - oldEnd);
            }
        }
    }
    // The range may have changed, so the steps are chosen again, here without regard to a degree
    // mark; the ends are not rounded to the new steps.
    chooseSteps(false);
}
