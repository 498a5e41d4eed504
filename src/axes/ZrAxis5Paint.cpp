// Painting of a laid-out axis: the line with its break mark, ticks, scale
// numbers, arrow heads and notations, and its share of the plane's grid.
#include "ZrAxis5.h"

#include "ZrArrowMark1.h"
#include "ZrAxisGeometry.h"
#include "ZrAxisSteps.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrUtilities.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ZrAxisGeometry;

namespace {
/// Every grid loop stops after this many lines (typed steps can ask for
/// millions).
constexpr int gridLineLimit = 2000;
/// A linear scale's grid keeps lines this close beyond its bounds.
constexpr double gridBoundWidening = 1e-6;
/// A minor tick is also a major one when its value is this close to a
/// multiple of the major step.
constexpr double majorTickTolerance = 1e-9;
constexpr double ghostPenWidth = 0.25;
/// The grave accent marks degrees in number texts; notations show the sign.
const QChar degreeMark(0x60);
const QChar degreeSign(0xB0);

void drawSegment(QPainter *painter, ZrVector from, ZrVector to)
{
    painter->drawLine(from.toQPointF(), to.toQPointF());
}

// Either walk can be handed an index beyond the ends of the decade list; index 0 is 10^-7 and the
// last accepted one, 17, is 10^10.
bool inDecadeList(int index)
{
    return index >= 0 && index <= ZrAxisSteps::lastDecade;
}

ZrPen colourPen(const QColor &colour)
{
    return ZrPen(colour);
}

/// The number of the tick i steps from zero: exact for an exact step ("pi/6"
/// reads "pi/2" at 3), else the value to the step's own places, six at least,
/// so that ticks a small step apart read apart.
QString tickText(const QString &step, qint64 i)
{
    QString text = step;
    if (classifyNumberText(step) != DecimalNumberText) {
        multiplyNumberText(text, truncatedToInt(double(i)));
        return text;
    }
    int places = 0;
    int digits = 0;
    bool afterPoint = false;
    for (QChar c : step) {
        if (c == u'/')
            break;
        if (c == u'.' || c == u',') {
            afterPoint = true;
        } else if (afterPoint && c >= u'0' && c <= u'9') {
            ++digits;
            // Only a non-zero digit moves places, so trailing zeros do not lengthen the numbers:
            // "0.00000020" has 8 digits after the point but gives 7 places, and "0.50" gives 1,
            // which the minimum of 6 then replaces.
            if (c != u'0')
                places = digits;
        }
    }
    return formatPlainNumber(parseLocaleNumber(step, nullptr) * double(i), std::max(6, places));
}
} // namespace

// Compares positions along the axis, not values, so widening is counted in axis fraction. The low
// bound is tested only when the range reaches below zero, the high bound only when it reaches
// above. A broken axis passes every value, so callers must bound their loops themselves.
bool ZrAxis5::inRange(double v, double widening) const
{
    const double fraction = valueToFraction(v);
    if (fraction < gridLowFraction - widening && !broken && rangeMin < 0)
        return false;
    if (fraction > gridHighFraction + widening && !broken && rangeMax > 0)
        return false;
    return true;
}

// Sets up both ways of drawing text: the painter gets the unscaled font, while scaleOptions, which
// goes to the scale engine with every number, gets the font put through scaledAxisFont with
// sizeScale. It has to run before the first number is set.
void ZrAxis5::prepareScaleText(QPainter *painter)
{
    painter->setFont(options.scaleFont);
    scaleOptions.Font = scaledAxisFont(options.scaleFont, options.sizeScale);
    scaleOptions.FontColor = options.scaleColor;
    scaleOptions.WipeBackground = options.blankUnderScale;
    painter->setPen(colourPen(options.scaleColor).pen);
}

QString ZrAxis5::displayedNumber(const QString &text) const
{
    ZrNumberText number;
    number.text = text;
    number.asTime = options.showAsTime;
    number.use24Hour = options.use24HourTime;
    number.showSeconds = options.showSeconds;
    return number.displayText();
}

// The order matters: breakStyle must be set before paintBreak() and the two tick vectors before
// any drawTick(). A ghost gets just the line and its break mark in a thin snow pen, without ticks,
// numbers, arrow heads or notations. noNumbers drops the numbers and the notations but keeps ticks
// and arrow heads.
void ZrAxis5::paint(QPainter *painter, bool noNumbers, bool ghost)
{
    // 1: sizes, tick vectors and pens.
    breakStyle = options.breakType;
    const int pip = truncatedToInt(options.axisPipSize * options.sizeScale);
    const int gap = truncatedToInt(options.scaleGap * options.sizeScale);
    // A one-sided tick style leaves the vector of the other side at zero, so drawTick() needs no
    // case for it: its segment then starts or ends on the axis itself.
    m_tickScaleSide = options.tickStyle == ZrOptionAxes2::TicksAboveOrRight
        ? ZrVector()
        : scaledTo(tickNormal, pip);
    m_tickFarSide = options.tickStyle == ZrOptionAxes2::TicksBelowOrLeft
        ? ZrVector()
        : scaledTo(negated(tickNormal), pip);
    ZrPen linePen = options.axisPen;
    if (ghost) {
        linePen = ZrPen(QColor(QStringLiteral("snow")));
        linePen.setWidthPt(ghostPenWidth);
    }
    const ZrPen minorPen = options.minorTickPen;
    const ZrPen majorPen = options.majorTickPen;
    const ZrPen arrowPen = options.axisPen;

    // 2: the line and its break mark.
    painter->setPen(linePen.pen);
    if (options.showAxis) {
        paintBreak(painter, linePen);
        painter->setPen(linePen.pen);
        drawSegment(painter, valueStart, valueEnd);
    }

    // 3: the numbers' anchors.
    if (options.vertical) {
        scaleEngine.hAnchor = options.scaleSide ? AnchorLeft : AnchorRight;
        scaleEngine.vAnchor = AnchorVCentre;
    } else {
        scaleEngine.hAnchor = AnchorHCentre;
        scaleEngine.vAnchor = AnchorTop;
    }

    // 4-5.
    if (!isLog)
        paintLinearScale(painter, minorPen, majorPen, double(gap) + pip, noNumbers, ghost);
    else if (!ghost)
        paintLogScale(painter, minorPen, majorPen, double(gap) + pip, noNumbers);

    // 6: arrow heads, only on axes whose scale is widened for them.
    const bool arrows = options.showAxis && options.expandScaleForArrows && !ghost;
    ZrArrowMark1 arrow;
    arrow.setPen(arrowPen);
    arrow.setFillColor(arrowPen.pen.color(), 255);
    const int arrowSize = truncatedToInt(options.arrowSize * options.sizeScale);
    if (arrows && rangeMax > 0 && options.showPositiveArrow)
        arrow.paint(painter, valueEnd, valueStart, options.arrowType, arrowSize, false);
    if (arrows && rangeMin < 0 && options.showNegativeArrow)
        arrow.paint(painter, valueStart, valueEnd, options.arrowType, arrowSize, false);

    // 7.
    if (!noNumbers && !ghost)
        paintNotations(painter);
}

// Draws across the axis through a point on it, with share 1 for a major tick and 0.5 for a minor
// one. The side vectors come from paint(), which must have set them first.
void ZrAxis5::drawTick(QPainter *painter, ZrVector at, double share)
{
    drawSegment(painter, at + times(m_tickScaleSide, share), at + times(m_tickFarSide, share));
}

// Draws the minor ticks first, then major ticks and numbers together. Each value is the index
// times the step rather than a running sum, so rounding errors do not add up along the scale.
// tickLimit caps the passes of each loop, however small the step.
void ZrAxis5::paintLinearScale(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen,
    double labelDistance, bool noNumbers, bool ghost)
{
    const double minorStep = parseFractionText(minorText, true);
    const double majorStep = parseFractionText(majorText, true);

    // Minor ticks, except where a major one stands.
    if (minorStep > 0 && options.showTicks && !ghost) {
        painter->setPen(minorPen.pen);
        // Rounds up to the first multiple inside the scale, then goes one step further out when
        // the scale starts below zero: scaleMin -1 with step 0.3 gives -3, then -4, and inRange()
        // decides about the tick at -1.2.
        qint64 i = truncatedToInt(std::ceil(scaleMin / minorStep));
        if (scaleMin < 0)
            --i;
        for (int count = 0; count < tickLimit; ++count, ++i) {
            const double v = double(i) * minorStep;
            if (!(v <= scaleMax))
                break;
            // With steps 1 and 5, the value 10 leaves remainder 0 and is left to the major loop,
            // while 7 leaves 2 and gets a tick of half length.
            if (inRange(v, 0) && std::abs(std::fmod(v, majorStep)) > majorTickTolerance)
                drawTick(painter, valueToPoint(v), 0.5);
        }
    }

    prepareScaleText(painter);
    if (!(majorStep > 0) || ghost)
        return;
    const qint64 first = truncatedToInt(std::ceil(scaleMin / majorStep));
    ZrVector labelOffset = tickNormal;
    // The numbers change sides when the two flags are equal: on a vertical axis with scaleSide set
    // and on a horizontal one without it.
    if (options.scaleSide == options.vertical)
        labelOffset = negated(labelOffset);
    labelOffset = scaledTo(labelOffset, labelDistance);
    qint64 i = first;
    for (int count = 0; count < tickLimit; ++count, ++i) {
        const double v = double(i) * majorStep;
        // The factor allows for rounding: 3 * 0.1 comes out slightly above 0.3 and would otherwise
        // end the loop before a last tick at scaleMax 0.3.
        if (!(v <= scaleMax * 1.000001))
            break;
        if (!inRange(v, 0))
            continue;
        const ZrVector at = valueToPoint(v);
        if (options.showTicks && (i != 0 || zeroInside)) {
            painter->setPen(majorPen.pen);
            drawTick(painter, at, 1);
        }
        if ((i != 0 || showZeroLabel) && options.showScale && !noNumbers) {
            // Negating the index, not editing the text, removes the sign: step "2" at i = -3 is
            // built from 3 and reads "6".
            const bool flipped = options.unsignedLabels && v < 0;
            QString shown = displayedNumber(tickText(majorText, flipped ? -i : i));
            if (stepKind == DegreeSteps)
                shown += degreeMark;
            scaleEngine.setText(shown, scaleOptions);
            int x = heldCoordinate(at.x + labelOffset.x);
            if (i == 0 && zeroLabelLeft)
                x -= scaleEngine.size(painter, scaleOptions).width;
            // The major tick may have left its own pen on the painter.
            painter->setPen(colourPen(options.scaleColor).pen);
            scaleEngine.paint(painter, x, heldCoordinate(at.y + labelOffset.y), scaleOptions);
        }
    }
}

// Calls visit for 1, 2, 3 and so on times each decade's power, up to the next decade or the limit.
// The decade number itself is included (k = 1), so callers also get positions where major marks
// stand. Positive values come first, then negative ones, each from the inner decade outwards; a
// negative inner index skips that side.
template<typename Visit> void ZrAxis5::forEachLogMinor(Visit visit) const
{
    const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
    const auto walk = [&](int inner, int outer, double limit, double sign) {
        if (inner < 0)
            return;
        for (int d = inner; d <= std::min(outer, ZrAxisSteps::lastDecade); ++d) {
            if (!inDecadeList(d))
                continue;
            const double power = decades.numbers[std::size_t(d)];
            // Past the last decade the list holds its end marker.
            const double next
                = d < ZrAxisSteps::lastDecade ? decades.numbers[std::size_t(d + 1)] : 10 * power;
            if (!(power > 0) || power > limit)
                continue;
            // For power 10 and limit 50 this visits 10, 20, 30, 40 and 50; with limit 500 it stops
            // at 90, because 100 belongs to the next decade.
            for (int k = 1; k * power < next && k * power <= limit; ++k)
                visit(sign * k * power);
        }
    };
    walk(posInnerDecade, posOuterDecade, scaleMax, 1);
    walk(negInnerDecade, negOuterDecade, std::abs(scaleMin), -1);
}

template<typename Visit> void ZrAxis5::forEachLogDecade(Visit visit) const
{
    const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
    const auto walk = [&](int inner, int outer, bool negative) {
        // The index runs one below the decade it visits: inner 7 and outer 9 give d = 6, 7 and 8,
        // thus decades 7, 8 and 9 with the numbers 1, 10 and 100.
        for (int d = inner > 0 ? inner - 1 : inner; d < outer; ++d) {
            if (!inDecadeList(d + 1))
                continue;
            const double number = decades.numbers[std::size_t(d + 1)];
            visit(negative ? -number : number, decades.texts.at(d + 1), negative);
        }
    };
    walk(posInnerDecade, posOuterDecade, false);
    walk(negInnerDecade, negOuterDecade, true);
}

void ZrAxis5::paintLogScale(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen,
    double labelDistance, bool noNumbers)
{
    if (options.showTicks) {
        painter->setPen(minorPen.pen);
        forEachLogMinor([&](double v) {
            if (inRange(v, 0))
                drawTick(painter, valueToPoint(v), 0.5);
        });
    }
    prepareScaleText(painter);
    const double zeroFraction = valueToFraction(0);
    ZrVector labelOffset = options.scaleSide ? normal : negated(normal);
    labelOffset = scaledTo(labelOffset, labelDistance);
    forEachLogDecade([&](double v, const QString &decadeText, bool negative) {
        if (!inRange(v, 0))
            return;
        const ZrVector at = valueToPoint(v);
        if (options.showTicks) {
            painter->setPen(majorPen.pen);
            drawTick(painter, at, 1);
        }
        // No number where the value 0 sits.
        if (!options.showScale || noNumbers || valueToFraction(v) == zeroFraction)
            return;
        // Decade texts carry no sign, so -100 is built from "-" and "100"; unsignedLabels leaves
        // the sign out.
        const QString text
            = negative && !options.unsignedLabels ? QLatin1Char('-') + decadeText : decadeText;
        scaleEngine.setText(displayedNumber(text), scaleOptions);
        painter->setPen(colourPen(options.scaleColor).pen);
        scaleEngine.paint(painter, heldCoordinate(at.x - labelOffset.x),
            heldCoordinate(at.y + labelOffset.y), scaleOptions);
    });
}

// Draws the mark from breakPoint over nine steps of breakWidth along the axis, in the reverse
// direction when the whole range is negative. t is half the tick at the start of the break and h
// half the height of the strokes. An unbroken axis returns before the pen is touched. breakStyle
// must already hold the chosen style.
void ZrAxis5::paintBreak(QPainter *painter, const ZrPen &pen)
{
    if (!broken)
        return;
    painter->setPen(pen.pen);
    const ZrVector b = breakPoint;
    ZrVector d = times(direction, options.breakWidth);
    if (rangeMax < 0)
        d = negated(d);
    const ZrVector t = times(tickNormal, truncatedToInt(options.axisPipSize * options.sizeScale));
    const ZrVector h = times(normal, truncatedToInt(options.breakHeight * options.sizeScale));
    const auto at = [&](double steps) { return b + times(d, steps); };
    const auto line = [&](ZrVector from, ZrVector to) { drawSegment(painter, from, to); };
    switch (breakStyle) {
    case 0: // one zigzag
        line(b - t, b + t);
        line(b, at(2));
        // The zigzag is centred on step 4: one step out to -h, two across to +h, one back to the
        // line at step 6.
        line(at(2), at(3) - h);
        line(at(3) - h, at(5) + h);
        line(at(5) + h, at(6));
        line(at(6), at(9));
        break;
    case 1: // the line interrupted by two parallel strokes
        line(b - t, b + t);
        line(b, at(3));
        line(at(2) + h, at(3));
        // Both strokes lean the same way and cross the axis at their middles, steps 3 and 5, which
        // is where the line stops and starts again.
        line(at(2) + h, at(4) - h);
        line(at(4) + h, at(6) - h);
        line(at(5), at(6) - h);
        line(at(5), at(9));
        break;
    case 2: // the plain line
        line(b, at(9));
        break;
    case 4: // a plain gap
        line(b - t, b + t);
        line(b, at(3));
        line(at(5), at(9));
        break;
    default: // 3: nothing
        break;
    }
}

// Both texts can go through the one notationEngine, so the end text has to be painted before the
// middle text replaces it. The degree marks are replaced in options itself, not in a copy, so the
// change outlasts the call.
void ZrAxis5::paintNotations(QPainter *painter)
{
    const int gap = truncatedToInt(options.standardGap * options.sizeScale);

    // 1-2: the end text, its degree marks shown as the sign.
    QString &endText = options.useAltNotation ? options.notateEndAlt : options.notateEnd;
    endText.replace(degreeMark, degreeSign);
    endNotationOptions.Font = options.notateEndFont;
    endNotationOptions.FontColor = options.notateEndColor;
    endNotationOptions.LowerCase = 0;
    midNotationOptions.LowerCase = 0;
    painter->setFont(options.notateEndFont);
    painter->setPen(colourPen(options.notateEndColor).pen);
    int height = 0;
    if (options.notateEndEqn) {
        notationEngine.setText(endText, endNotationOptions);
        height = notationEngine.size(painter, endNotationOptions).height;
    } else {
        height = QFontMetrics(options.notateEndFont, painter->device()).height();
    }

    // 3-4: beside the end of a positive scale, else before its start.
    const ZrVector side = options.vertical ? scaledTo(normal, endNotationSize.width() / 2.0)
                                           : scaledTo(normal, 0.25 * height);
    // With a gap of 4 and a text height of 20, the text sits 4 beyond the end of a horizontal axis
    // and 4 + 5 = 9 beyond that of a vertical one.
    const ZrVector along = scaledTo(direction, gap + (options.vertical ? 0.25 * height : 0));
    const ZrVector at = scaleMax > 0 ? valueEnd + along + side : valueStart - along;
    const int x = heldCoordinate(at.x);
    const int y = heldCoordinate(at.y);
    if (options.notateEndEqn)
        notationEngine.paint(painter, x, y, endNotationOptions);
    else
        painter->drawText(QPoint(x, y), endText);

    // 5-6: the middle text.
    options.notateMid.replace(degreeMark, degreeSign);
    painter->setFont(options.notateMidFont);
    painter->setPen(colourPen(options.notateMidColor).pen);
    midNotationOptions.Font = options.notateMidFont;
    midNotationOptions.FontColor = options.notateMidColor;
    notationEngine.setText(options.notateMid, midNotationOptions);
    const int midHeight = notationEngine.size(painter, midNotationOptions).height;
    if (midNotationSize.height() <= 0)
        return;
    ZrVector middle = times(valueEnd - valueStart, 0.5);
    // Extends the half-way vector by half the text height: on an axis 200 long, a text 20 high is
    // placed 110 from the start instead of 100.
    if (options.vertical && options.notateMidEqn)
        middle.setLength(std::hypot(middle.x, middle.y) + 0.5 * midHeight);
    const ZrVector offset = scaledTo(normal, midNotationOffset);
    middle = options.notateSide ? middle + offset : middle - offset;
    if (options.notateMidEqn) {
        notationEngine.paint(painter, heldCoordinate(valueStart.x + middle.x),
            heldCoordinate(valueStart.y + middle.y), midNotationOptions);
        return;
    }
    if (options.vertical) {
        // The turn is about the rectangle's centre, after which its height runs along the text.
        // For a rectangle 20 wide and 100 high, the text starts at x = -50 with its baseline at y
        // = 4. Saving and restoring keeps the turn out of later drawing.
        painter->save();
        painter->translate(QRectF(midNotationRect).center());
        painter->rotate(-90);
        painter->drawText(QPoint(truncatedToInt(-0.5 * midNotationRect.height()),
                              truncatedToInt(0.2 * midNotationRect.width())),
            options.notateMid);
        painter->restore();
    } else {
        painter->drawText(midNotationRect, Qt::AlignHCenter | Qt::AlignTop, options.notateMid);
    }
}

// from and to are offsets added to each value's point on the axis, giving the two ends of its grid
// line. A log scale takes its values from the decade walks and returns early; a linear one counts
// step indices.
void ZrAxis5::paintGrid(
    QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen, ZrVector from, ZrVector to)
{
    // The option texts, not the chosen steps, switch the lines on.
    const double typedMajor = parseFractionText(options.major, true);
    const double typedMinor = parseFractionText(options.minor, true);
    const auto gridLine = [&](double v, const ZrPen &pen) {
        const ZrVector at = valueToPoint(v);
        painter->setPen(pen.pen);
        drawSegment(painter, at + from, at + to);
    };

    if (isLog) {
        if (typedMinor != 0)
            forEachLogMinor([&](double v) {
                if (inRange(v, 0))
                    gridLine(v, minorPen);
            });
        // Runs after the minor lines, which also fall on the decades, so the major pen ends up on
        // top. showZero alone brings in the positive decades even when the major option reads 0.
        forEachLogDecade([&](double v, const QString &, bool negative) {
            const bool shown = negative ? typedMajor != 0 : typedMajor != 0 || options.showZero;
            if (shown && inRange(v, 0))
                gridLine(v, majorPen);
        });
        return;
    }

    const double minorStep = parseLocaleNumber(minorText, nullptr);
    const double majorStep = parseLocaleNumber(majorText, nullptr);
    // Minor steps per major one: steps 1 and 0.2 give 5, so indices divisible by 5 are left to the
    // major loop. A ratio that rounds to 0 becomes 1, which avoids a remainder by zero and leaves
    // out the minor lines.
    int perMajor = roundHalfUp(majorStep / minorStep);
    if (perMajor == 0)
        perMajor = 1;
    if (minorStep > 0) {
        int count = 0;
        for (qint64 i = firstMinorIndex; i <= lastMinorIndex && count < gridLineLimit;
             ++i, ++count) {
            const double v = double(i) * minorStep;
            if (!inRange(v, gridBoundWidening) || i % perMajor == 0)
                continue;
            if (i != 0 && typedMinor != 0)
                gridLine(v, minorPen);
        }
    }
    if (majorStep > 0) {
        qint64 i = truncatedToInt(std::ceil(scaleMin / majorStep));
        for (int count = 0; count < gridLineLimit && double(i) * majorStep <= scaleMax;
             ++count, ++i) {
            const double v = double(i) * majorStep;
            // The widening keeps a line whose position misses the bound by rounding alone.
            if (inRange(v, gridBoundWidening))
                gridLine(v, majorPen);
        }
    }
}
