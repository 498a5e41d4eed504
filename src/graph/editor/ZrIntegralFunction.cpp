// The integral overlay's model, its editing and painting, and the list's
// label texts.
#include "ZrIntegralFunction.h"

#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEnvironment.h"
#include "ZrEquationEngine.h"
#include "ZrFunction5.h"
#include "ZrGraphWidget.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOverlayOptions.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
/// Index of the slider constant d in a constant set.
constexpr int constantD = 3;
/// Equation options profile of the constant substitution.
constexpr int substitutionProfile = 5;
} // namespace

// Members not listed here take the header's initial values, so a new integral runs from -1 to 1
// and has no second function.
ZrIntegralFunction::ZrIntegralFunction(const ZrOptionIntegral &look)
    : showAreaIfDifferent(look.showArea),
      pen(look.pen),
      brush(look.brush),
      renderType(look.renderType),
      divisionsText(look.divisions)
{ }

ZrIntegralFunction &ZrIntegralFunction::operator=(const ZrIntegralFunction &other)
{
    return copyFrom(other);
}

// The function pointers are copied as they are and still refer to the source's functions until a
// recalculate rebinds them. As valid is not copied, the target's own flag goes on deciding whether
// the copied polygons are drawn.
ZrIntegralFunction &ZrIntegralFunction::copyFrom(const ZrIntegralFunction &other)
{
    if (&other == this)
        return *this;
    reserved = other.reserved;
    twoFunctions = other.twoFunctions;
    lowerText = other.lowerText;
    upperText = other.upperText;
    functionIndex = other.functionIndex;
    secondFunctionIndex = other.secondFunctionIndex;
    firstFunction = other.firstFunction;
    secondFunction = other.secondFunction;
    integralValue = other.integralValue;
    areaValue = other.areaValue;
    integralError = other.integralError;
    areaError = other.areaError;
    undefinedValue = other.undefinedValue;
    refusal = other.refusal;
    yAxisMode = other.yAxisMode;
    selected = other.selected;
    areaDiffers = other.areaDiffers;
    pen = other.pen;
    brush = other.brush;
    showAreaIfDifferent = other.showAreaIfDifferent;
    renderType = other.renderType;
    divisionsText = other.divisionsText;
    polygons = other.polygons;
    return *this;
}

void ZrIntegralFunction::recalculate(ZrGraphWidget *graph, ZrConstantSet *constants)
{
    // Without a graph, compute still runs, with no functions to bind, so that the integral does
    // not keep results from an earlier graph's functions.
    if (!graph) {
        compute(nullptr, 0, nullptr, constants);
        return;
    }
    // The boundary functions of an inequality are not the user's.
    const int count = std::min(int(graph->functions.size()), graph->userFunctionCount());
    compute(graph->functions.data(), count, &graph->plane, constants);
}

void ZrIntegralFunction::draw(
    QPainter *painter, ZrPlane5 *, ZrConstantSet *, double, bool preview, bool faint)
{
    // The polygons are already in pixels, so the plane, the constants and the scale go unused.
    // When both flags are set, preview wins over faint.
    if (!valid || !painter)
        return;
    painter->save();
    if (preview) {
        ZrPen dashed;
        dashed.pen.setStyle(Qt::DashLine);
        dashed.pen.setColor(QColor(150, 150, 150, 255));
        dashed.setWidthPt(1.0);
        painter->setPen(dashed.pen);
        painter->setBrush(QBrush(QColor(100, 150, 150, 150), Qt::BDiagPattern));
    } else if (faint) {
        ZrPen thin;
        thin.pen.setStyle(Qt::SolidLine);
        thin.pen.setColor(QColor(QStringLiteral("snow")));
        thin.setWidthPt(0.1);
        painter->setPen(thin.pen);
        painter->setBrush(Qt::NoBrush);
    } else {
        // Works on a copy, so the 4 pt outline of a selected integral never reaches the stored
        // pen.
        ZrPen outline = pen;
        if (selected)
            outline.setWidthPt(4.0);
        painter->setPen(outline.pen);
        painter->setBrush(brush);
    }
    for (const QVector<QPointF> &polygon : std::as_const(polygons)) {
        if (!polygon.isEmpty())
            painter->drawPolygon(polygon.constData(), int(polygon.size()), Qt::OddEvenFill);
    }
    painter->restore();
}

QString ZrIntegralFunction::refusalFor(const ZrFunction5 &function)
{
    switch (function.components.kind()) {
    case KindNone:
    case KindOther:
    case KindExplicitY:
        return QString();
    case KindParametric:
        return QCoreApplication::translate(
            "ZrIntegralFunction", "No integral: a parametric curve is not y = f(x).");
    case KindPolar:
    case KindPolarInverse:
        return QCoreApplication::translate(
            "ZrIntegralFunction", "No integral: a polar curve is not y = f(x).");
    default:
        return QCoreApplication::translate(
            "ZrIntegralFunction", "No integral: the relation is not y = f(x).");
    }
}

// Narrower than an empty refusalFor: KindNone and KindOther give no reason there, yet they carry
// no integral either.
bool ZrIntegralFunction::carriesIntegral(const ZrFunction5 &function)
{
    return function.components.kind() == KindExplicitY;
}

int ZrIntegralFunction::heldPlaces(double value, double error, int most)
{
    // Goes from most places down and stops at the first count where both ends of the error
    // interval read alike. For 2.34567 with error 0.0004 the ends are 2.34527 and 2.34607: they
    // differ at 4 and 3 places and agree at 2. With error 0 the result is most. A value of 5e15
    // with error 1000 differs even in the units but passes the relative test below the loop and
    // gives 0.
    for (int places = most; places >= 0; --places)
        if (formatPlainNumber(value - error, places) == formatPlainNumber(value + error, places))
            return places;
    // Past the units only the double's own rounding.
    return error <= 1e-12 * std::abs(value) ? 0 : -1;
}

bool ZrIntegralFunction::hitTest(ZrMouseRec *pointer, ZrPlane5 *)
{
    if (!firstFunction || !pointer)
        return false;
    const double px = pointer->pos.x();
    const double py = pointer->pos.y();
    bool inside = false;
    for (const QVector<QPointF> &polygon : std::as_const(polygons)) {
        const qsizetype n = polygon.size();
        for (qsizetype k = 0; k < n; ++k) {
            const QPointF a = polygon[k];
            // The modulo joins the last point to the first, so the polygons need not repeat their
            // starting point.
            const QPointF b = polygon[(k + 1) % n];
            // One end of each edge is excluded: a corner exactly at the pointer's height counts
            // once where the outline passes through it, and twice or not at all where it turns
            // back. Horizontal edges match neither case, so the division below is never by zero.
            if ((py > a.y() && py <= b.y()) || (py > b.y() && py <= a.y())) {
                // Counts the crossings to the left of the pointer. The edge from (0,0) to (10,10)
                // crosses height 4 at x = 4, so a pointer at (8,4) toggles the state.
                if (px > a.x() + (b.x() - a.x()) * (py - a.y()) / (b.y() - a.y()))
                    inside = !inside;
            }
        }
    }
    return inside;
}

bool ZrIntegralFunction::selectInRect(QRect within)
{
    bool inside = true;
    for (const QVector<QPointF> &polygon : std::as_const(polygons)) {
        for (const QPointF &point : polygon) {
            // Coordinates lose their fraction before the test. One point outside settles the
            // answer, and the second check of inside is there to leave the outer loop as well.
            if (!within.contains(truncatedToInt(point.x()), truncatedToInt(point.y()))) {
                inside = false;
                break;
            }
        }
        if (!inside)
            break;
    }
    // Written in both cases, so a rectangle that misses the integral also deselects it.
    selected = inside;
    return inside;
}

// recalculate reads the bounds from the texts, so a moved value has to be written back or the next
// run would restore the old bound. A bound typed as an expression becomes a plain number here.
void ZrIntegralFunction::boundTextsFromValues()
{
    lowerText = formatPlainNumber(lowerValue, -1);
    upperText = formatPlainNumber(upperValue, -1);
}

void ZrIntegralFunction::dragTo(ZrMouseRec, ZrMouseRec current, double)
{
    const double x = current.value.x;
    // With bounds 1 and 5, a pointer at 2.5 is 1.5 from the lower and 2.5 from the upper, so the
    // lower one moves; at 3 the tie goes to the upper. The choice is made anew at each call, and
    // nothing keeps the lower bound below the upper.
    if (std::abs(x - upperValue) <= std::abs(x - lowerValue))
        upperValue = x;
    else
        lowerValue = x;
    boundTextsFromValues();
}

void ZrIntegralFunction::moveBy(double dx, double, double)
{
    if (isShiftDown() || isControlDown())
        lowerValue += dx;
    else
        upperValue += dx;
    boundTextsFromValues();
}

// Polygons, texts and look stay. Clearing valid stops draw, and clearing firstFunction stops
// hitTest.
void ZrIntegralFunction::detach()
{
    functionIndex = -1;
    secondFunctionIndex = -1;
    firstFunction = secondFunction = nullptr;
    twoFunctions = false;
    yAxisMode = false;
    valid = false;
}

bool ZrIntegralFunction::usesConstant(const QString &name) const
{
    const auto holds = [this](const QString &part) {
        // A plain substring match: "a" is also found in "tan(1)", so use may be reported where
        // there is none. The bound functions' own formulas are not looked at.
        return lowerText.contains(part) || upperText.contains(part) || divisionsText.contains(part);
    };
    if (!name.isEmpty())
        return holds(name);
    return holdsSliderLetter(lowerText) || holdsSliderLetter(upperText)
        || holdsSliderLetter(divisionsText);
}

bool ZrIntegralFunction::holdsSliderLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
        [](QChar c) { return c == u'a' || c == u'b' || c == u'c' || c == u'd' || c == u'm'; });
}

QString ZrIntegralList::valueWord(int index) const
{
    // The index is not checked here; callers test it first. A refusal takes precedence over
    // "Undefined".
    const ZrIntegralFunction *integral = item(index);
    if (!integral->refusal.isEmpty())
        return integral->refusal;
    if (integral->undefinedValue)
        return QCoreApplication::translate("ZrIntegralList", "Undefined");
    return QString();
}

QString ZrIntegralList::areaText(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    if (const QString word = valueWord(index); !word.isEmpty())
        return labelWord(word);
    const ZrIntegralFunction *integral = item(index);
    const int places = ZrIntegralFunction::heldPlaces(integral->areaValue, integral->areaError, 4);
    // An area whose units are not certain is shown as "Undefined", whereas integralText raises the
    // same -1 to 0 and shows whole units.
    if (places < 0)
        return labelWord(QCoreApplication::translate("ZrIntegralList", "Undefined"));
    return formatPlainNumber(integral->areaValue, places);
}

QString ZrIntegralList::integralText(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    if (const QString word = valueWord(index); !word.isEmpty())
        return labelWord(word);
    const ZrIntegralFunction *integral = item(index);
    return formatPlainNumber(integral->integralValue,
        std::max(0,
            ZrIntegralFunction::heldPlaces(integral->integralValue, integral->integralError, 6)));
}

bool ZrIntegralList::showsArea(int index) const
{
    if (index < 0 || index >= count())
        return false;
    const ZrIntegralFunction *integral = item(index);
    return integral->areaDiffers && integral->showAreaIfDifferent;
}

QString ZrIntegralList::formulaText(int index, ZrConstantSet *constants) const
{
    if (index < 0 || index >= count())
        return QString();
    // The substitution replaces a letter only once its constant is marked;
    // d starts unmarked so that the "dx" stays.
    if (constants && constants->constant(constantD))
        constants->constant(constantD)->setReserved(false);
    // The method is const, but the item is not: an empty label is filled here and kept from then
    // on. This happens before the test for a bound function, so unbound integrals get their labels
    // too.
    ZrIntegralFunction *integral = item(index);
    if (integral->lowerLabel.isEmpty())
        integral->lowerLabel = integral->lowerText;
    if (integral->upperLabel.isEmpty())
        integral->upperLabel = integral->upperText;
    if (!integral->firstFunction)
        return QString();
    const int type = integral->renderType;
    // Not substituted: the substitution would read its "m" as a constant.
    if (type >= IntegralTrapezium && type <= IntegralRight)
        return labelWord(QCoreApplication::translate("ZrIntegralList", "Sum"));
    const QString head = QStringLiteral("int(") + integral->lowerLabel
        + ZrLocaleSeparators().listSeparator + integral->upperLabel + QStringLiteral(") ")
        + integral->firstFunction->labelFormula(constants);
    // Both the flag and the pointer are needed; a missing second function gives the single form.
    // Since the sums have returned above, the empty result for a pair is reached only by a render
    // type outside the enum.
    const bool pair = integral->twoFunctions && integral->secondFunction;
    QString text;
    if (pair && type == IntegralExact)
        text = head + QStringLiteral(" - [") + integral->secondFunction->labelFormula(constants)
            + QStringLiteral("]  dx");
    else if (pair)
        return QString();
    else
        text = head + QStringLiteral("  dx");
    return ZrEquationEngine::substituteConstants(text, constants, substitutionProfile);
}
