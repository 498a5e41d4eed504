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

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
/// The equation profile the label and equation texts are shown with.
constexpr int displayProfile = 5;

QPoint truncatedPoint(ZrVector v)
{
    return QPoint(truncatedToInt(v.x), truncatedToInt(v.y));
}
} // namespace

ZrTangentLine::ZrTangentLine() = default;

ZrTangentLine::ZrTangentLine(const ZrOptionDerivative &options)
    : pen(options.pen), kind(options.style)
{ }

ZrTangentLine::ZrTangentLine(const ZrTangentLine &other) : ZrGraphOverlay()
{
    *this = other;
}

ZrTangentLine &ZrTangentLine::operator=(const ZrTangentLine &other)
{
    if (&other == this)
        return *this;
    functionIndex = other.functionIndex;
    label = other.label;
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
    return *this;
}

bool ZrTangentLine::isProperSecant() const
{
    return kind == Secant && secondPoint.x != point.x;
}

void ZrTangentLine::recalculate(ZrGraphWidget *graph, ZrConstantSet *constants)
{
    valid = false;
    defined = false;
    hasSegment = false;
    if (!graph || functionIndex < 0 || size_t(functionIndex) >= graph->functions.size()) {
        function = nullptr;
        return;
    }
    function = &graph->functions[size_t(functionIndex)];

    const double x0 = parseLocaleNumber(atText, constants);
    const double y0 = function->evaluate(x0, zrNotGivenValue).y;
    point = ZrVector(x0, y0);
    atDisplay = constants ? formatPlainNumber(x0) : atText;
    const QString text = function->textWithConstants(constants);
    auto tangentLabel = [&] {
        return text + QStringLiteral("   @(x =") + atDisplay + QStringLiteral(") = ")
            + formatPlainNumber(slope);
    };
    if (kind == Secant) {
        const double x1 = x0 + parseLocaleNumber(deltaText, constants);
        const double y1 = function->evaluate(x1, zrNotGivenValue).y;
        secondPoint = ZrVector(x1, y1);
        const double run = x1 - x0;
        slope = run == 0 ? function->tangentSlopeAt(x0) : (y1 - y0) / run;
        defined = run == 0 || ZrFunction5::isValue(y1);
        deltaDisplay = constants ? formatPlainNumber(run) : deltaText;
        if (run != 0)
            label = QStringLiteral("(tri)/(trix) ") + text + QStringLiteral("   @(x =") + atDisplay
                + QStringLiteral("  trix =") + deltaDisplay + QStringLiteral(") = ")
                + formatPlainNumber(slope);
        else
            label = tangentLabel();
    } else {
        slope = function->tangentSlopeAt(x0);
        label = tangentLabel();
        defined = true;
    }
    intercept = y0 - slope * x0;
    equation = QStringLiteral("y = ") + formatPlainNumber(slope) + QStringLiteral("x")
        + (intercept >= 0 ? QStringLiteral("+ ") : QStringLiteral(" "))
        + formatPlainNumber(intercept);
    valid = true;
    // A function without a value there (a refused text, a point outside
    // its domain) has no tangent to draw.
    defined = defined && function->valid && ZrFunction5::isValue(x0) && ZrFunction5::isValue(y0);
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
    ZrVector candidates[4] = {{xMin, slope * xMin + intercept}, {xMax, slope * xMax + intercept}};
    int candidateCount = 2;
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
    if (preview) {
        QColor colour(150, 0, 0, linePen.pen.color().alpha());
        setPenProperties(linePen, Qt::DashLine, 0.5, colour, -1);
    }
    double factor = 1.0;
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
    fill.setAlpha(std::clamp(truncatedToInt(3.0 * factor), 0, 255));
    mark.brush = QBrush(fill, Qt::SolidPattern);
    const double size = 3.0 * factor * scale;
    markerPixel = plane->valueToPixel(point);
    mark.paint(painter, markerPixel, ZrPointMark1::Circle, size);
    if (isProperSecant())
        mark.paint(painter, plane->valueToPixel(secondPoint), ZrPointMark1::Circle, size);
}

bool ZrTangentLine::hitTest(ZrMouseRec *pointer, ZrPlane5 *plane)
{
    if (!pointer || !plane || !defined)
        return false;
    const ZrVector foot = footOnLine(pointer->value, slope, intercept);
    const QPoint footPixel = truncatedPoint(plane->valueToPixel(foot));
    const double dx = double(pointer->pos.x()) - double(footPixel.x());
    const double dy = double(pointer->pos.y()) - double(footPixel.y());
    if (!(std::hypot(dx, dy) < hitTolerance))
        return false;
    pointer->globalPos = QPoint(0, 0);
    pointer->pos = footPixel;
    pointer->value = foot;
    return true;
}

bool ZrTangentLine::selectInRect(QRect rect)
{
    selected = defined && rect.contains(truncatedPoint(markerPixel));
    return selected;
}

void ZrTangentLine::dragTo(ZrMouseRec, ZrMouseRec current, double)
{
    point.x = current.value.x;
    atText = formatPlainNumber(point.x);
}

void ZrTangentLine::moveBy(double dx, double, double)
{
    if (kind == Secant && !isShiftDown() && !isControlDown())
        secondPoint.x += dx;
    else
        point.x += dx;
    atText = formatPlainNumber(point.x);
    deltaText = formatPlainNumber(secondPoint.x - point.x);
}

bool ZrTangentLine::usesConstant(const QString &name) const
{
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

ZrVector ZrTangentLine::pointOnOverlay(double x, double)
{
    return ZrVector(x, slope * x + intercept);
}

void ZrTangentLine::snapToLine(ZrVector &p) const
{
    p = footOnLine(p, slope, intercept);
}

// The list.

ZrTangentLine *ZrDerivativeList::line(int index) const
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return static_cast<ZrTangentLine *>(items[index]);
}

QString ZrDerivativeList::labelText(int index, ZrConstantSet *constants) const
{
    const ZrTangentLine *item = line(index);
    if (!item)
        return QString();
    const QString text
        = ZrEquationEngine::substituteConstants(item->label, constants, displayProfile);
    return item->isProperSecant() ? text : QStringLiteral("d/dx ") + text;
}

QString ZrDerivativeList::equationText(int index, ZrConstantSet *constants) const
{
    const ZrTangentLine *item = line(index);
    if (!item)
        return QString();
    return ZrEquationEngine::substituteConstants(item->equation, constants, displayProfile);
}

void ZrDerivativeList::snapToLine(ZrVector &p, int index) const
{
    if (const ZrTangentLine *item = line(index))
        item->snapToLine(p);
}
