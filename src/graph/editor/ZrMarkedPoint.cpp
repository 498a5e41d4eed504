// The marked point: placing on its function, painting, editing.
#include "ZrMarkedPoint.h"

#include "ZrFunction5.h"
#include "ZrGraphWidget.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"
#include "ZrPointMark1.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {
/// The alpha of a mark's fill.
constexpr int fillAlpha = 220;
/// Steps that refine the parameter between a sample's neighbours.
constexpr int refineSteps = 40;

// Squared distance orders points just as the distance does, so comparisons here skip the square
// root. Any limit it is tested against must be squared too.
double distanceSquared(ZrVector a, ZrVector b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
} // namespace

ZrMarkedPoint::ZrMarkedPoint(const ZrOptionMarkedPoint &look) : options(look)
{ }

ZrMarkedPoint &ZrMarkedPoint::operator=(const ZrMarkedPoint &other)
{
    return copyFrom(other);
}

// Copies what the mark shows and its last placement, but leaves needsPlacing as it was; assignFrom
// copies that flag as well. The function pointer is borrowed from the array the other point was
// placed in, so it must not be used once that array has gone or moved. The next place() looks it
// up again from functionIndex.
ZrMarkedPoint &ZrMarkedPoint::copyFrom(const ZrMarkedPoint &other)
{
    if (&other == this)
        return *this;
    xText = other.xText;
    yText = other.yText;
    functionIndex = other.functionIndex;
    pieceIndex = other.pieceIndex;
    function = other.function;
    // The options are copied member by member, so anything else held in them keeps this object's
    // own value.
    options.style = other.options.style;
    options.size = other.options.size;
    options.colour = other.options.colour;
    options.showConstruction = other.options.showConstruction;
    parameter = other.parameter;
    onPlottedPoints = other.onPlottedPoints;
    selected = other.selected;
    pixel = other.pixel;
    value = other.value;
    valid = other.valid;
    defined = other.defined;
    return *this;
}

void ZrMarkedPoint::assignFrom(const ZrMarkedPoint &other)
{
    copyFrom(other);
    needsPlacing = other.needsPlacing;
}

QString ZrMarkedPoint::labelText() const
{
    // The comma is swapped before the numbers go in, so a decimal comma inside a number is never
    // touched. With ";" as list separator, the point 1, 2 reads "( 1 ; 2 )".
    return QStringLiteral("( %1 , %2 )")
        .replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator)
        .arg(formatPlainNumber(value.x, 8), formatPlainNumber(value.y, 8));
}

// Paints from the pixel and value that the last place() stored, so a change to the texts shows
// only after recalculation.
void ZrMarkedPoint::draw(
    QPainter *painter, ZrPlane5 *plane, ZrConstantSet *, double, bool, bool faint)
{
    if (!valid || !defined || faint || !painter)
        return;
    ZrPen pen;
    setPenProperties(pen, Qt::SolidLine, 0.25, options.colour, -1);
    if (selected)
        pen.setWidthPt(4.0);
    ZrPointMark1 mark;
    mark.pen = pen;
    QColor fill = options.colour;
    fill.setAlpha(fillAlpha);
    mark.brush = QBrush(fill, Qt::SolidPattern);
    painter->save();
    mark.paint(painter, pixel, options.style, options.size);
    if (options.showConstruction && plane) {
        setPenProperties(pen, Qt::DashLine, 0.5, options.colour, -1);
        painter->setPen(pen.pen);
        // The construction lines run from the point to both axes: for the value (3, 2) they end at
        // (0, 2) and (3, 0).
        const ZrVector p = plane->valueToPixel(value.x, value.y);
        const ZrVector a = plane->valueToPixel(0, value.y);
        const ZrVector b = plane->valueToPixel(value.x, 0);
        const auto line = [painter, p](ZrVector to) {
            painter->drawLine(truncatedToInt(p.x), truncatedToInt(p.y), truncatedToInt(to.x),
                truncatedToInt(to.y));
        };
        line(a);
        line(b);
    }
    painter->restore();
}

// Without a graph the point is still placed from its texts, but with no function and a default
// pixel.
void ZrMarkedPoint::recalculate(ZrGraphWidget *graph, ZrConstantSet *)
{
    if (!graph) {
        place(nullptr, 0, nullptr);
        return;
    }
    // The smaller of the two counts keeps the index inside the array and limits the point to the
    // user's functions.
    const int count = std::min(int(graph->functions.size()), graph->userFunctionCount());
    place(graph->functions.data(), count, &graph->plane);
}

// Turns the typed texts into value, pixel and the defined flag. The texts themselves stay as
// typed, even where snapping moves the value. An index outside the array leaves a free point with
// no function.
void ZrMarkedPoint::place(ZrFunction5 *functions, int count, const ZrPlane5 *plane)
{
    value = ZrVector(parseFractionText(xText, true), parseFractionText(yText, true));
    function = functions && functionIndex >= 0 && functionIndex < count ? &functions[functionIndex]
                                                                        : nullptr;
    bool inDomain = true;
    if (function) {
        const int kind = function->components.kind();
        // The flag is cleared only once a function is found, so a point that has none yet is still
        // placed later. After that the stored parameter is kept, and recalculation does not search
        // the curve again.
        if (needsPlacing) {
            needsPlacing = false;
            onPlottedPoints = kind == KindSlopeField;
            if (kind == KindPolar || kind == KindPolarInverse || kind == KindParametric)
                parameter = nearestParameter(*function);
        }
        if (onPlottedPoints) {
            double px = value.x;
            double py = value.y;
            function->traceSolutionCurve(value.x, value.y, &px, &py);
        } else {
            function->snapToPiece(value, parameter, pieceIndex);
            // Outside a typed domain the function has no point.
            inDomain = kind != KindExplicitY || function->inDomain(value.x);
        }
    }
    // Tested after snapping, since that can change value. The valid flag only says that placing
    // has run; defined says whether there is a point to draw or hit.
    defined = ZrFunction5::isValue(value.x) && ZrFunction5::isValue(value.y)
        && (!function || function->valid) && inDomain;
    pixel = plane ? plane->valueToPixel(value) : ZrVector();
    valid = true;
}

// Finds the parameter whose curve point lies closest to value: first the best sample, then a finer
// search around it. The old parameter is returned when the piece does not exist or no sample gives
// a usable distance.
double ZrMarkedPoint::nearestParameter(ZrFunction5 &curve) const
{
    if (pieceIndex < 0 || size_t(pieceIndex) >= curve.sampleLists.size())
        return parameter;
    const auto pointAt = [&](double t) {
        // Snapping writes into its argument, so it works on a copy and value stays the fixed
        // target.
        ZrVector at = value;
        curve.snapToPiece(at, t, pieceIndex);
        return at;
    };
    // The lists change when the piece is selected: copy the parameters.
    std::vector<double> parameters;
    for (const ZrSample &sample : curve.sampleLists[size_t(pieceIndex)].samples) {
        if (sample.valid)
            parameters.push_back(sample.parameter);
    }
    double best = std::numeric_limits<double>::infinity();
    size_t nearest = parameters.size();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const double d = distanceSquared(pointAt(parameters[i]), value);
        // A NaN distance fails this test and is skipped; on a tie the earlier sample wins.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest == parameters.size())
        return parameter;
    // Between the neighbours of the nearest sample (a ternary search).
    double low = parameters[nearest > 0 ? nearest - 1 : nearest];
    // At either end of the list the sample itself serves as the missing neighbour.
    double high = parameters[nearest + 1 < parameters.size() ? nearest + 1 : nearest];
    // Each step keeps two thirds of the interval, so 40 steps shrink it to about a ten-millionth
    // of its width.
    for (int step = 0; step < refineSteps; ++step) {
        const double a = low + (high - low) / 3;
        const double b = high - (high - low) / 3;
        if (distanceSquared(pointAt(a), value) < distanceSquared(pointAt(b), value))
            high = b;
        else
            low = a;
    }
    const double refined = (low + high) / 2;
    // The distance may have several dips between the neighbours, so the refined parameter is used
    // only if it is no worse than the best sample.
    return distanceSquared(pointAt(refined), value) <= best ? refined : parameters[nearest];
}

bool ZrMarkedPoint::hitTest(ZrMouseRec *pointer, ZrPlane5 *)
{
    if (!pointer || !defined)
        return false;
    return distanceSquared(ZrVector(pointer->pos.x(), pointer->pos.y()), pixel)
        < hitDistanceSquared;
}

// Sets the selection afresh, so a point outside the rectangle or undefined is deselected.
bool ZrMarkedPoint::selectInRect(QRect rect)
{
    selected = defined && rect.contains(truncatedToInt(pixel.x), truncatedToInt(pixel.y));
    return selected;
}

void ZrMarkedPoint::dragTo(ZrMouseRec, ZrMouseRec current, double)
{
    xText = formatPlainNumber(current.value.x, -1);
    yText = formatPlainNumber(current.value.y, -1);
}

// Rewrites both texts as plain numbers: "2" moved by 3 becomes "5". Value and pixel follow at the
// next place(), and dt shifts the parameter for points held by it.
void ZrMarkedPoint::moveBy(double dx, double dy, double dt)
{
    xText = formatPlainNumber(parseFractionText(xText, true) + dx, -1);
    yText = formatPlainNumber(parseFractionText(yText, true) + dy, -1);
    parameter += dt;
}

bool ZrMarkedPoint::usesConstant(const QString &name) const
{
    // An empty name asks whether any of the five letters below occurs. It needs its own branch
    // because every string contains the empty one.
    if (!name.isEmpty())
        return xText.contains(name) || yText.contains(name);
    for (const QString *text : {&xText, &yText}) {
        for (const char *letter : {"a", "b", "c", "d", "m"}) {
            if (text->contains(QLatin1String(letter)))
                return true;
        }
    }
    return false;
}

void ZrMarkedPointList::recalculateAll(ZrGraphWidget *graph, ZrConstantSet *constants)
{
    ZrGraphOverlayList::recalculateAll(graph, constants);
    // Cleared after the base class has recalculated; moving or dragging an item sets it again.
    moved = false;
}

void ZrMarkedPointList::moveItemBy(int index, double dx, double dy, double extra)
{
    ZrGraphOverlayList::moveItemBy(index, dx, dy, extra);
    moved = true;
}

void ZrMarkedPointList::dragItem(int index, ZrMouseRec press, ZrMouseRec current, double extra)
{
    ZrGraphOverlayList::dragItem(index, press, current, extra);
    moved = true;
}

// An index out of range leaves out unchanged, so the caller must give it a value first.
void ZrMarkedPointList::pixelAt(int index, ZrVector &out) const
{
    if (index >= 0 && index < count())
        out = item(index)->pixel;
}
