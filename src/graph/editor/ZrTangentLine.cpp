/*
 * Turns a place on a graph function, kept as text, into a tangent or secant: slope, equation,
 * label and a segment clipped to the plane. recalculate() does this work, and draw(), hitTest()
 * and the list's text methods read the fields it leaves behind. dragTo() and moveBy() only change
 * the place, so a recalculation has to follow before slope, label and segment fit it again. Pixel
 * positions are of two kinds: the segment is fixed by the recalculation, the marker by each draw.
 * The list methods at the end find a line by index and prepare its texts for the equation syntax.
 */
#include "ZrTangentLine.h"

#include "ZrConstantSet.h"
#include "ZrEnvironment.h"
#include "ZrEquationEngine.h"
#include "ZrFunction5.h"
#include "ZrGraphWidget.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOverlayOptions.h"
#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"
#include "ZrPointMark1.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
/// The equation profile the label and equation texts are shown with.
constexpr int displayProfile = 5;

// Hit test and rectangle selection both go through this, so they compare in whole pixels.
QPoint truncatedPoint(ZrVector v)
{
    return QPoint(truncatedToInt(v.x), truncatedToInt(v.y));
}

/// The value to the most places (at most six, or six significant digits
/// where six places would show none) that its error leaves right: both
/// ends of three errors either side show the same digits.
QString shownNumber(double value, double error)
{
    // Values below half a millionth would read as zero at six places. For 1.23456e-7 the
    // logarithm's floor is -7, so 5 + 7 = 12 places are allowed, which reaches the sixth
    // significant digit.
    int mostPlaces = 6;
    if (value != 0 && std::fabs(value) < 0.5e-6)
        mostPlaces = 5 - int(std::floor(std::log10(std::fabs(value))));
    const double spread = 3 * error;
    // Tries the longest form first. 1.232 with an error of 0.0005 has the ends 1.2305 and 1.2335,
    // which differ at three places and agree at two, so 1.23 is shown. With an error of 0 both
    // ends are equal and the first pass returns.
    for (int places = mostPlaces; places > 0; --places) {
        if (formatPlainNumber(value - spread, places) == formatPlainNumber(value + spread, places))
            return formatPlainNumber(value, places);
    }
    return formatPlainNumber(value, 0);
}
} // namespace

ZrTangentLine::ZrTangentLine() = default;

// Fields not taken from the options keep their defaults, such as a deltaText of "1".
ZrTangentLine::ZrTangentLine(const ZrOptionDerivative &options)
    : pen(options.pen), kind(options.style)
{ }

ZrTangentLine::ZrTangentLine(const ZrTangentLine &other) : ZrGraphOverlay()
{
    *this = other;
}

// The fields are copied by hand, those of the base class included, so a new stored field has to be
// added here too. The function pointer is shared with the other line, and a pending pointer
// placement is carried over.
ZrTangentLine &ZrTangentLine::operator=(const ZrTangentLine &other)
{
    if (&other == this)
        return *this;
    functionIndex = other.functionIndex;
    label = other.label;
    shownLabel = other.shownLabel;
    function = other.function;
    point = other.point;
    secondPoint = other.secondPoint;
    atText = other.atText;
    deltaText = other.deltaText;
    equation = other.equation;
    pen = other.pen;
    selected = other.selected;
    slope = other.slope;
    intercept = other.intercept;
    kind = other.kind;
    placeAtPointer = other.placeAtPointer;
    pointerValue = other.pointerValue;
    return *this;
}

QString ZrTangentLine::variableOf(const ZrFunction5 &function)
{
    // The component kind matters only for curves traced by a parameter.
    if (!function.tracedByParameter())
        return QStringLiteral("x");
    switch (function.components.kind()) {
    case KindPolar:
        return QStringLiteral("\u03B8");
    case KindPolarInverse:
        return QStringLiteral("r");
    default:
        return QStringLiteral("t");
    }
}

// The comparison is exact. With a delta of 0 both x values are equal, so the line gets the "d/dx"
// prefix and a single marker, like a tangent.
bool ZrTangentLine::isProperSecant() const
{
    return kind == Secant && secondPoint.x != point.x;
}

void ZrTangentLine::recalculate(ZrGraphWidget *graph, ZrConstantSet *constants)
{
    // Cleared before any early return, so a line whose function index no longer fits is neither
    // drawn nor hit.
    valid = false;
    defined = false;
    hasSegment = false;
    if (!graph || functionIndex < 0 || size_t(functionIndex) >= graph->functions.size()) {
        function = nullptr;
        return;
    }
    // This points into the graph's own function list, hence the fresh lookup by index on each
    // recalculation.
    function = &graph->functions[size_t(functionIndex)];

    // A parametric or polar curve is taken at its parameter: the points are
    // the curve's there, the slope its dy/dx.
    const bool traced = function->tracedByParameter();
    onParameter = traced;
    // The pointer position becomes text first, because atText is what the rest of the method works
    // from. If no parameter has a value near the pointer, the old text stays.
    if (placeAtPointer && traced) {
        const double t = function->nearestParameter(pointerValue);
        if (ZrFunction5::isValue(t))
            atText = formatPlainNumber(t);
    }
    // The request holds for one recalculation; later ones go by atText.
    placeAtPointer = false;
    parameter = parseLocaleNumber(atText, constants);
    // On a traced curve point.x is a result of the parameter, not the parameter itself.
    point = traced ? function->curvePointAt(parameter)
                   : ZrVector(parameter, function->valueInDomain(parameter));
    const double x0 = point.x, y0 = point.y;
    vertical = false;
    // With constants at hand the label shows the evaluated number, otherwise the text as entered.
    atDisplay = constants ? formatPlainNumber(parameter) : atText;
    const QString text = function->textWithConstants(constants);
    const QString undefinedText = QCoreApplication::translate("ZrTangentLine", "Undefined");
    const QString variable = variableOf(*function);
    QString slopeText;
    // Reads slopeText when called, so the slope has to be taken first.
    auto tangentLabel = [&] {
        return text + QStringLiteral("   @(") + variable + QStringLiteral(" =") + atDisplay
            + QStringLiteral(") = ") + slopeText;
    };
    // How far the slope may be off; the shown places follow from it.
    double slopeError = 0.0;
    bool hasTangent = true;
    const auto takeTangent = [&] {
        const ZrSlope tangent
            = traced ? function->curveTangentAt(parameter).slope : function->tangentAt(x0);
        // A vertical or missing tangent leaves slope 0, so no unusable number gets into the
        // intercept.
        slope = tangent.kind == ZrSlope::Finite ? tangent.value : 0.0;
        slopeError = tangent.error;
        vertical = tangent.kind == ZrSlope::Vertical;
        hasTangent = tangent.kind != ZrSlope::None;
        slopeText
            = tangent.kind == ZrSlope::Finite ? shownNumber(slope, slopeError) : undefinedText;
    };
    if (kind == Secant) {
        const double step = parseLocaleNumber(deltaText, constants);
        secondParameter = parameter + step;
        secondPoint = traced ? function->curvePointAt(secondParameter)
                             : ZrVector(secondParameter, function->valueInDomain(secondParameter));
        // Taken from the two parameters instead of the step: at 1e16 a step of 0.5 is lost in
        // rounding, the run is 0, and the tangent is taken instead of dividing by zero.
        const double run = secondParameter - parameter;
        if (run == 0) {
            takeTangent();
        } else if (traced && secondPoint.x == x0) {
            // Two points of a curve above each other: the vertical line
            // through them, none where they are one point.
            vertical = secondPoint.y != y0;
            hasTangent = vertical;
            slope = 0.0;
            slopeText = undefinedText;
        } else {
            // The divisor is not 0 here: on an ordinary function it equals the run, and traced
            // points with equal x went to the branch above. slopeError stays 0 for a secant.
            slope = (secondPoint.y - y0) / (secondPoint.x - x0);
            slopeText = formatPlainNumber(slope);
        }
        // With a run of 0 the second point plays no part. Otherwise it needs a value in both
        // coordinates.
        defined = run == 0
            || (ZrFunction5::isValue(secondPoint.x) && ZrFunction5::isValue(secondPoint.y));
        deltaDisplay = constants ? formatPlainNumber(run) : deltaText;
        if (run != 0)
            label = QStringLiteral("(tri)/(trix) ") + text + QStringLiteral("   @(") + variable
                + QStringLiteral(" =") + atDisplay + QStringLiteral("  tri") + variable
                + QStringLiteral(" =") + deltaDisplay + QStringLiteral(") = ") + slopeText;
        else
            label = tangentLabel();
    } else {
        takeTangent();
        label = tangentLabel();
        defined = true;
    }
    // Only the function's text is exchanged; label itself keeps the plain wording beside
    // shownLabel.
    const int formulaAt = label.indexOf(text);
    shownLabel = formulaAt < 0 ? label
                               : label.left(formulaAt) + function->labelFormula(constants)
            + label.mid(formulaAt + text.size());
    // For x squared at 1 with a delta of 2, the points (1, 1) and (3, 9) give slope 4 and
    // intercept 1 - 4 * 1 = -3.
    intercept = vertical ? 0.0 : y0 - slope * x0;
    // The sign comes from the number shown: an intercept of -1e-17 reads
    // "+ 0".
    const QString interceptText = shownNumber(intercept, slopeError * std::fabs(x0));
    // Vertical has to be tested first, since slope and intercept are just placeholders of 0 then.
    if (vertical)
        equation = QStringLiteral("x = ") + formatPlainNumber(x0);
    else if (!hasTangent)
        equation = QCoreApplication::translate("ZrTangentLine", "No tangent");
    else
        equation = QStringLiteral("y = ") + slopeText + QStringLiteral("x")
            + (interceptText.startsWith(u'-') ? QStringLiteral(" ") : QStringLiteral("+ "))
            + interceptText;
    // Set even where no tangent exists, as label and equation are then filled in and say so;
    // drawing also asks for defined.
    valid = true;
    // A function without a value there (a refused text, a point outside
    // its domain) or without a derivative has no tangent to draw.
    defined = defined && hasTangent && function->valid && ZrFunction5::isValue(x0)
        && ZrFunction5::isValue(y0) && ZrFunction5::isValue(parameter);
    if (defined)
        clipToPlane(graph->plane);
}

void ZrTangentLine::clipToPlane(ZrPlane5 &plane)
{
    hasSegment = false;
    if (!plane.xAxis || !plane.yAxis)
        return;
    const double xMin = plane.xAxis->rangeMin, xMax = plane.xAxis->rangeMax;
    const double yMin = plane.yAxis->rangeMin, yMax = plane.yAxis->rangeMax;
    if (vertical) {
        // Both ends must be inside, which comes down to point.x lying in the visible x range.
        if (!plane.containsValue(point.x, yMin) || !plane.containsValue(point.x, yMax))
            return;
        segmentStart = plane.valueToPixel(ZrVector(point.x, yMin));
        segmentEnd = plane.valueToPixel(ZrVector(point.x, yMax));
        hasSegment = true;
        return;
    }
    // The line is cut with the left and right borders, then with the top and bottom. In a plane
    // from -10 to 10 both ways, y = 2x + 1 leaves at the sides with -19 and 21, so the cuts at x =
    // 4.5 and x = -5.5 are kept.
    ZrVector candidates[4] = {{xMin, slope * xMin + intercept}, {xMax, slope * xMax + intercept}};
    int candidateCount = 2;
    // A horizontal line has no cut with the top or bottom, and the division would be by zero.
    if (slope != 0) {
        candidates[2] = ZrVector((yMax - intercept) / slope, yMax);
        candidates[3] = ZrVector((yMin - intercept) / slope, yMin);
        candidateCount = 4;
    }
    ZrVector kept[2];
    int keptCount = 0;
    for (int i = 0; i < candidateCount && keptCount < 2; ++i) {
        if (plane.containsValue(candidates[i].x, candidates[i].y))
            kept[keptCount++] = candidates[i];
    }
    if (keptCount < 2)
        return;
    // Stored in pixels, so a change of the plane's range or size calls for a new recalculation.
    segmentStart = plane.valueToPixel(kept[0]);
    segmentEnd = plane.valueToPixel(kept[1]);
    hasSegment = true;
}

void ZrTangentLine::draw(
    QPainter *painter, ZrPlane5 *plane, ZrConstantSet *, double scale, bool preview, bool /*faint*/)
{
    if (!valid || !defined || !painter || !plane)
        return;
    ZrPen linePen = pen;
    // The preview replaces the colour but keeps the pen's own transparency.
    if (preview) {
        QColor colour(150, 0, 0, linePen.pen.color().alpha());
        setPenProperties(linePen, Qt::DashLine, 0.5, colour, -1);
    }
    double factor = 1.0;
    // Selection doubles the width with a floor of 2: 0.5 becomes 2, 1.5 becomes 3. The same number
    // enlarges the markers.
    if (selected) {
        const double width = std::max(2.0, 2.0 * linePen.widthPt);
        linePen.setWidthPt(width);
        factor = width;
    }
    if (hasSegment) {
        painter->setPen(linePen.pen);
        painter->drawLine(
            QPointF(segmentStart.x, segmentStart.y), QPointF(segmentEnd.x, segmentEnd.y));
    }
    const QColor colour = linePen.pen.color();
    ZrPointMark1 mark;
    setPenProperties(mark.pen, Qt::SolidLine, 0.25, colour, -1);
    QColor fill = colour;
    // Out of 255 this is almost clear: 3 unselected, 6 at a selected width of 2. The clamp keeps
    // wide pens within the range QColor accepts.
    fill.setAlpha(std::clamp(truncatedToInt(3.0 * factor), 0, 255));
    mark.brush = QBrush(fill, Qt::SolidPattern);
    const double size = 3.0 * factor * scale;
    // Kept even when the point is outside the plane, because selectInRect() tests this pixel.
    markerPixel = plane->valueToPixel(point);
    // A point above or beside the plane has no marker there.
    if (plane->containsValue(point.x, point.y))
        mark.paint(painter, markerPixel, ZrPointMark1::Circle, size);
    if (isProperSecant() && plane->containsValue(secondPoint.x, secondPoint.y))
        mark.paint(painter, plane->valueToPixel(secondPoint), ZrPointMark1::Circle, size);
}

bool ZrTangentLine::hitTest(ZrMouseRec *pointer, ZrPlane5 *plane)
{
    if (!pointer || !plane || !defined)
        return false;
    // The nearest point is found in graph values, but the distance to it is then measured in
    // pixels.
    const ZrVector foot = vertical ? ZrVector(point.x, pointer->value.y)
                                   : footOnLine(pointer->value, slope, intercept);
    const QPoint footPixel = truncatedPoint(plane->valueToPixel(foot));
    const double dx = double(pointer->pos.x()) - double(footPixel.x());
    const double dy = double(pointer->pos.y()) - double(footPixel.y());
    // With whole-pixel offsets, 3 by 1 (about 3.1623, just under the limit) still hits, while 3 by
    // 2 (about 3.61) misses. The pointer is left unchanged on a miss.
    if (!(std::hypot(dx, dy) < hitTolerance))
        return false;
    pointer->globalPos = QPoint(0, 0);
    pointer->pos = footPixel;
    pointer->value = foot;
    return true;
}

bool ZrTangentLine::selectInRect(QRect rect)
{
    // Goes by the touching point's marker as last drawn, not by the line crossing the rectangle. A
    // miss also clears an earlier selection.
    selected = defined && rect.contains(truncatedPoint(markerPixel));
    return selected;
}

void ZrTangentLine::dragTo(ZrMouseRec, ZrMouseRec current, double)
{
    // Finding the nearest parameter is left to recalculate(), which has the function looked up
    // afresh.
    if (onParameter) {
        placeAtPointer = true;
        pointerValue = current.value;
        return;
    }
    // deltaText is untouched, so a secant's second point follows at the same distance.
    point.x = current.value.x;
    atText = formatPlainNumber(point.x);
}

void ZrTangentLine::moveBy(double dx, double, double)
{
    // A parametric or polar curve's points move by their parameter.
    double &first = onParameter ? parameter : point.x;
    double &second = onParameter ? secondParameter : secondPoint.x;
    // For a secant from x = 1 to 3 and dx = 0.5, the plain move gives a second point at 3.5 and a
    // delta of 2.5. With Shift or Control the first goes to 1.5, the second stays, and the delta
    // is 1.5.
    if (kind == Secant && !isShiftDown() && !isControlDown())
        second += dx;
    else
        first += dx;
    // Both texts become plain numbers, so a constant named in them no longer steers the line.
    atText = formatPlainNumber(first);
    deltaText = formatPlainNumber(second - first);
}

bool ZrTangentLine::usesConstant(const QString &name) const
{
    // An empty name asks whether any of the letters below occurs. Both tests look for plain
    // substrings, so the a in "tan" counts as well.
    if (!name.isEmpty())
        return atText.contains(name) || deltaText.contains(name);
    for (const QString &text : {atText, deltaText}) {
        for (QChar letter : {u'a', u'b', u'c', u'd', u'm'}) {
            if (text.contains(letter))
                return true;
        }
    }
    return false;
}

ZrVector ZrTangentLine::pointOnOverlay(double x, double y)
{
    // Keeps the given x, or y on a vertical line, unlike snapToLine(), which goes along the
    // perpendicular.
    return vertical ? ZrVector(point.x, y) : ZrVector(x, slope * x + intercept);
}

void ZrTangentLine::snapToLine(ZrVector &p) const
{
    p = vertical ? ZrVector(point.x, p.y) : footOnLine(p, slope, intercept);
}

// The list.

ZrTangentLine *ZrDerivativeList::line(int index) const
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return static_cast<ZrTangentLine *>(items[index]);
}

namespace {
/// text with a closing word the program wrote quoted, so that the
/// equation syntax shows it as a word (no constant, no d of a derivative
/// read in it); the stored text keeps the bare word.
QString withWordQuoted(const QString &text, const QString &word)
{
    // Matching the ") = " before the word leaves the same word elsewhere in the label alone.
    if (!text.endsWith(QStringLiteral(") = ") + word))
        return text;
    return text.left(text.size() - word.size()) + labelWord(word);
}
} // namespace

QString ZrDerivativeList::labelText(int index, ZrConstantSet *constants) const
{
    const ZrTangentLine *item = line(index);
    if (!item)
        return QString();
    const QString undefinedText = QCoreApplication::translate("ZrTangentLine", "Undefined");
    // The word is quoted before the constants are put in, as its letters could otherwise be
    // replaced. Until a recalculation has built shownLabel, label is used.
    const QString text = ZrEquationEngine::substituteConstants(
        withWordQuoted(item->shownLabel.isEmpty() ? item->label : item->shownLabel, undefinedText),
        constants, displayProfile);
    // The prefix is added after the substitution, so its d is not taken for a constant.
    return item->isProperSecant() ? text : QStringLiteral("d/dx ") + text;
}

QString ZrDerivativeList::equationText(int index, ZrConstantSet *constants) const
{
    const ZrTangentLine *item = line(index);
    if (!item)
        return QString();
    const QString noTangent = QCoreApplication::translate("ZrTangentLine", "No tangent");
    // The text must be translated from the same context and source as in recalculate(), or the
    // comparison fails and the words are read as a formula.
    const QString equation = item->equation == noTangent ? labelWord(noTangent) : item->equation;
    return ZrEquationEngine::substituteConstants(equation, constants, displayProfile);
}

void ZrDerivativeList::snapToLine(ZrVector &p, int index) const
{
    if (const ZrTangentLine *item = line(index))
        item->snapToLine(p);
}
