// The graph's point annotations: the object under the mouse as an
// annotation, links followed after a recalculation, points on the plane.
#include "ZrAnnotationList.h"
#include "ZrGraphWidget.h"
#include "ZrImageUtilities.h"
#include "ZrNumberText.h"
#include "ZrUtilities.h"

#include <algorithm>
#include <cmath>

namespace {
/// Squared pixel distance of a hit.
constexpr double hitDistanceSquared = 10.0;
/// Kind of a link matched by kind alone.
constexpr int kindOnlyLink = 27;
/// The tint of a function's colour that fills its annotations.
constexpr double tintLevel = 0.9;

// Left squared to spare the root. Tested strictly against hitDistanceSquared, it gives a hit
// radius of about 3.16 pixels: an offset of (3, 0) is 9 and hits, (3, 1) is 10 and misses.
double squaredDistance(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

void setPens(ZrAnnotation &out, const QColor &colour)
{
    out.options.rectPen.pen.setColor(colour);
    out.options.anchorPen.pen.setColor(colour);
}

void setBrushColour(ZrAnnotation &out, const QColor &colour)
{
    out.options.rectBrush.setColor(colour);
}

/// A pixel that the plane could place (not the missing point).
bool placeable(const ZrVector &pixel)
{
    return std::isfinite(pixel.x) && std::isfinite(pixel.y) && pixel.x != zrMissingValue
        && pixel.y != zrMissingValue;
}
} // namespace

// Turns down -1, the index of points without a function, as well as an index past the end of the
// list, so a stored link index can be passed in as it is.
bool ZrGraphWidget::hasFunction(int index) const
{
    return index >= 0 && size_t(index) < functions.size();
}

// Returns the first crossing in list order within the hit radius, which need not be the nearest.
// It compares the pixel stored in each record, so those pixels must fit the present view of the
// plane. Type 0 means no hit.
ZrPointOfInterest ZrGraphWidget::intersectionNear(QPoint pixel) const
{
    for (const ZrPointOfInterest &crossing : intersections) {
        if (squaredDistance(crossing.pixel, QPointF(pixel)) < hitDistanceSquared)
            return crossing;
    }
    ZrPointOfInterest none;
    none.type = 0;
    return none;
}

// Asks the functions in list order and stops at the first whose locate accepts the pixel, so where
// two curves overlap the lower index wins. On a miss only type is written; createPointAnnotation
// recognises a miss by functionIndex being -1, which the record must therefore have from its
// construction.
ZrPointOfInterest ZrGraphWidget::functionPointAt(QPoint pixel)
{
    ZrPointOfInterest result;
    result.type = 0;
    for (size_t i = 0; i < functions.size(); ++i) {
        ZrFunction5 &function = functions[i];
        if (!function.valid || function.isBoundary)
            continue;
        double point[2] = {0.0, 0.0};
        QPointF at;
        int listIndex = -1;
        double parameter = 0.0;
        if (!function.locate(QPointF(pixel), point, &at, &listIndex, &parameter))
            continue;
        result.point = ZrVector(point[0], point[1]);
        result.pixel = at;
        result.functionIndex = qint16(i);
        // The index is stored in 16 bits. Clamping makes a large one stop at 32767; a bare cast of
        // 40000 would wrap to -25536 and look like no index.
        result.index = qint16(std::clamp(listIndex, -1, int(INT16_MAX)));
        result.parameter = parameter;
        result.type = function.hitFirstDerivative ? PoiFirstDerivative
            : function.hitSecondDerivative        ? PoiSecondDerivative
                                                  : PoiFunctionPoint;
        return result;
    }
    return result;
}

// The point of the record is the mouse position on the plane, not a place on the integral's
// outline. Its index is the position in integrals, by which the formula and area texts are fetched
// later. The caller's x and y must belong to the same mouse position as pixel.
ZrPointOfInterest ZrGraphWidget::integralAt(QPoint pixel, double x, double y)
{
    ZrPointOfInterest result;
    result.type = 0;
    ZrMouseRec pointer;
    pointer.pos = pixel;
    pointer.value = ZrVector(x, y);
    const int index = integrals.hitTestAll(&pointer, &plane);
    if (index < 0)
        return result;
    const ZrIntegralFunction &integral = *integrals.item(index);
    result.type = PoiIntegral;
    result.functionIndex = qint16(std::clamp(integral.functionIndex, -1, int(INT16_MAX)));
    result.secondFunctionIndex
        = qint16(std::clamp(integral.secondFunctionIndex, -1, int(INT16_MAX)));
    result.index = qint16(std::min(index, int(INT16_MAX)));
    result.point = ZrVector(x, y);
    result.pixel = plane.valueToPixel(x, y).toQPointF();
    return result;
}

// Unlike integralAt, a hit yields the stored value of the marked point and the pixel worked out
// from it, so the anchor sits on the point even when the mouse is slightly off.
ZrPointOfInterest ZrGraphWidget::markedPointAt(QPoint pixel)
{
    ZrPointOfInterest result;
    result.type = 0;
    ZrMouseRec pointer;
    pointer.pos = pixel;
    pointer.value = plane.pixelToValue(QPointF(pixel), false);
    const int index = markedPoints.hitTestAll(&pointer, &plane);
    if (index < 0)
        return result;
    const ZrMarkedPoint &point = *markedPoints.item(index);
    result.type = PoiMarkedPoint;
    result.functionIndex = qint16(std::clamp(point.functionIndex, -1, int(INT16_MAX)));
    result.index = qint16(std::min(index, int(INT16_MAX)));
    result.point = point.value;
    result.pixel = plane.valueToPixel(point.value).toQPointF();
    return result;
}

// Fills the member nearbyPoints and leaves it filled: createPointAnnotation reads it right after a
// true result, and front() is valid only then.
bool ZrGraphWidget::pointsOfInterestAt(QPoint pixel)
{
    nearbyPoints.clear();
    for (size_t i = 0; i < functions.size(); ++i) {
        const ZrFunction5 &function = functions[i];
        if (function.valid && !function.isBoundary)
            function.pointsOfInterestNear(QPointF(pixel), nearbyPoints, short(i));
    }
    // The stable sort keeps points that byKind ranks equal in the order of their functions, so the
    // front entry, which gives the annotation its colour and link, does not vary between equal
    // calls.
    std::stable_sort(nearbyPoints.begin(), nearbyPoints.end(), ZrPointOfInterest::byKind);
    return !nearbyPoints.isEmpty();
}

QColor ZrGraphWidget::functionColour(int index) const
{
    if (!hasFunction(index))
        return QColor(Qt::black);
    return functions[size_t(index)].options.pen.pen.color();
}

QString ZrGraphWidget::pointLabel(const ZrPointOfInterest &point) const
{
    return point.labelText(&options.poi, plane.angleSystem(), options.findExactValues);
}

// Takes the first hit in a fixed order: marked point, crossing, point of interest, integral,
// tangent line, plain curve. The curve comes last because crossings and special points lie on
// curves too and would otherwise be hidden by it. When nothing is hit the result is false, and out
// has only its fn property and owner tag changed.
bool ZrGraphWidget::createPointAnnotation(ZrAnnotation &out, QPoint pixel, ZrVector planePoint)
{
    const ZrPointOfInterest crossing = intersectionNear(pixel);
    const ZrPointOfInterest onFunction = functionPointAt(pixel);
    const ZrPointOfInterest integral = integralAt(pixel, planePoint.x, planePoint.y);
    ZrMouseRec pointer;
    pointer.pos = pixel;
    pointer.value = planePoint;
    const ZrPointOfInterest line = tangentLinePointOfInterest(&pointer, planePoint.x, planePoint.y);
    const ZrPointOfInterest marked = markedPointAt(pixel);

    setPropertyStringNumber(out.poiLink, QStringLiteral("fn"), -1);
    out.ownerTag = QStringLiteral("ZrG4");

    // Captures out by reference, so moveWithPoint is read when a branch calls this, after that
    // branch's reset, and not at this line.
    const auto place = [&out](const ZrPointOfInterest &point, int anchorType) {
        out.setAnchorPlacement(point.point, point.pixel, anchorType, out.options.moveWithPoint);
    };

    if (marked.type == PoiMarkedPoint) {
        out.reset(true);
        const ZrMarkedPoint &item = *markedPoints.item(marked.index);
        setPens(out, item.options.colour);
        out.poiLink = marked.encode();
        out.setPlainText(QStringLiteral("$point"));
        out.addParameter(QStringLiteral("$point"), item.labelText());
        out.linkType = PoiMarkedPoint;
        out.linkFunction = marked.functionIndex;
        const QPointF truncated(std::trunc(marked.pixel.x()), std::trunc(marked.pixel.y()));
        out.setAnchorPlacement(
            marked.point, truncated, ZrOptionsAnnotation::AnchorGapLine, out.options.moveWithPoint);
    } else if (crossing.type == PoiIntersection) {
        out.reset(true);
        out.setPlainText(
            crossing.kindName(&options.poi, false) + QLatin1Char('\n') + QStringLiteral("$point"));
        // $point in the text is a placeholder whose value is held as a parameter of the same name.
        // That lets refreshPointParameters renew the number later without rebuilding the text.
        out.addParameter(QStringLiteral("$point"), pointLabel(crossing));
        setPens(out, QColor(50, 50, 0, 255));
        out.linkType = PoiIntersection;
        out.linkFunction = crossing.functionIndex;
        place(crossing, ZrOptionsAnnotation::AnchorGapCircle);
        out.poiLink = crossing.encode();
        setBrushColour(out, QColor(255, 255, 255, 255));
    } else if (pointsOfInterestAt(pixel)) {
        // This refers into nearbyPoints, so pointsOfInterestAt must not run again before the
        // branch has finished with it.
        const ZrPointOfInterest &first = nearbyPoints.front();
        out.reset(true);
        const QColor colour = functionColour(first.functionIndex);
        setPens(out, colour);
        setBrushColour(out, tintColor(colour, tintLevel));
        out.poiLink = first.encode();
        QString text;
        int anchorType = ZrOptionsAnnotation::AnchorGapCircle;
        if (first.type == PoiSlopeFieldPoint) {
            text = QStringLiteral("= $slope");
            out.addParameter(QStringLiteral("$slope"), formatPlainNumber(first.parameter, -1));
            anchorType = ZrOptionsAnnotation::AnchorGapLine;
        } else {
            // Every kind at the place the label shows; a point beside it
            // under the pointer is another place.
            for (const ZrPointOfInterest &point : std::as_const(nearbyPoints)) {
                if (!point.sharesPlaceWith(first, &options.poi))
                    continue;
                // A name is added once however many points of that kind share the place. Two
                // different kinds give three lines: the first name, the second name and $point,
                // whose label comes from the front entry alone.
                const QString name = point.kindName(&options.poi, false);
                if (!text.contains(name))
                    text += name + QLatin1Char('\n');
            }
            text += QStringLiteral("$point");
        }
        out.addParameter(QStringLiteral("$point"), pointLabel(first));
        out.setPlainText(text);
        out.linkType = first.type;
        out.linkFunction = first.functionIndex;
        // Has to follow the encode above, since that assignment replaces the whole link the
        // property is stored in.
        setPropertyStringNumber(out.poiLink, QStringLiteral("fn"), first.functionIndex);
        place(first, anchorType);
    } else if (integral.type == PoiIntegral) {
        out.reset(true);
        QString text = QStringLiteral("$equation = $integral");
        out.addParameter(
            QStringLiteral("$equation"), integrals.formulaText(integral.index, constantSet));
        out.addParameter(QStringLiteral("$integral"), integrals.integralText(integral.index));
        if (integrals.showsArea(integral.index)) {
            text += QLatin1Char('\n') + tr("Area") + QStringLiteral(" = $area");
            out.addParameter(QStringLiteral("$area"), integrals.areaText(integral.index));
        }
        out.setPlainText(text);
        out.poiLink = integral.encode();
        out.linkType = PoiIntegral;
        out.linkFunction = integral.functionIndex;
        place(integral, ZrOptionsAnnotation::AnchorLineWhenSelected);
        // For an unknown index functionColour answers black, and the fill would become a tint of
        // black. Without a function the brush is left as it is after the reset.
        if (hasFunction(integral.functionIndex))
            setBrushColour(out, tintColor(functionColour(integral.functionIndex), tintLevel));
    } else if (line.type == PoiTangentLine) {
        out.reset(true);
        out.setPlainText(QStringLiteral("$equation\n\n$tangentline"));
        out.addParameter(
            QStringLiteral("$equation"), tangentLines.labelText(line.index, constantSet));
        out.addParameter(
            QStringLiteral("$tangentline"), tangentLines.equationText(line.index, constantSet));
        out.poiLink = line.encode();
        out.linkType = PoiTangentLine;
        out.linkFunction = line.functionIndex;
        place(line, ZrOptionsAnnotation::AnchorLineWhenSelected);
        if (hasFunction(line.functionIndex))
            setBrushColour(out, tintColor(functionColour(line.functionIndex), tintLevel));
    } else if (onFunction.functionIndex != -1) {
        createFunctionPointAnnotation(out, onFunction);
    } else {
        return false;
    }
    out.setVisible(true);
    return true;
}

void ZrGraphWidget::createFunctionPointAnnotation(ZrAnnotation &out, const ZrPointOfInterest &point)
{
    out.reset(true);
    out.linkFunction = point.functionIndex;
    out.linkType = PoiFunctionPoint;
    QString text;
    if (point.type == PoiFirstDerivative) {
        text = tr("1st Derivative of") + QLatin1Char('\n');
        out.linkType = PoiFirstDerivative;
    } else if (point.type == PoiSecondDerivative) {
        text = tr("2nd Derivative of") + QLatin1Char('\n');
        out.linkType = PoiSecondDerivative;
    }
    text += QStringLiteral("$f1");
    out.setPlainText(text);
    const QString formula = hasFunction(point.functionIndex)
        ? functions[size_t(point.functionIndex)].labelFormula(constantSet)
        : QString();
    out.addParameter(QStringLiteral("$f1"), formula);
    const QColor colour = functionColour(point.functionIndex);
    setPens(out, colour);
    setBrushColour(out, tintColor(colour, tintLevel));
    // The link is encoded from a copy that carries the same type as linkType.
    // refreshPointAnnotations skips an annotation whose resolved type differs from linkType, so
    // the two must agree for it to follow its curve.
    ZrPointOfInterest linked = point;
    linked.type = out.linkType;
    out.poiLink = linked.encode();
    out.setAnchorPlacement(
        point.point, point.pixel, ZrOptionsAnnotation::AnchorGapLine, out.options.moveWithPoint);
    out.setVisible(true);
}

// For callers that need no verdict. A functionIndex of -1 in the result does not by itself prove a
// lost link, because a marked point can carry -1 too.
ZrPointOfInterest ZrGraphWidget::resolvePoint(const ZrPointOfInterest &link)
{
    return resolvePoint(link, nullptr);
}

// Finds what a stored link stands for in the present lists. The flag starts as true and turns
// false only at the end, so each return before that counts as a match. A lost link comes back with
// its old plane position, a pixel for the present view and functionIndex -1.
ZrPointOfInterest ZrGraphWidget::resolvePoint(const ZrPointOfInterest &link, bool *matched)
{
    if (matched)
        *matched = true;
    const auto withPixel = [this](ZrPointOfInterest point) {
        point.pixel = plane.valueToPixel(point.point).toQPointF();
        return point;
    };
    if (link.secondFunctionIndex >= 0) {
        const ZrPointOfInterest *found = nullptr;
        for (const ZrPointOfInterest &crossing : std::as_const(intersections)) {
            if (crossing.functionIndex != link.functionIndex)
                continue;
            // The first try goes by position, tighter in x than in y, since a small shift in x
            // moves y further on a steep curve: at slope 8, 0.001 in x is 0.008 in y.
            if (std::fabs(crossing.point.x - link.point.x) < 0.001
                && std::fabs(crossing.point.y - link.point.y) < 0.01) {
                found = &crossing;
                break;
            }
        }
        if (!found) {
            // No crossing lies near the old place, as when a changed constant moved it from x =
            // 2.0 to 2.4. The entry with the same first function and list index is taken instead.
            for (const ZrPointOfInterest &crossing : std::as_const(intersections)) {
                if (crossing.functionIndex == link.functionIndex && crossing.index == link.index) {
                    found = &crossing;
                    break;
                }
            }
        }
        // The chosen crossing must also have the same second function, or the link counts as lost.
        // It is returned with its stored pixel, not one worked out anew.
        if (found && found->secondFunctionIndex == link.secondFunctionIndex)
            return *found;
    } else {
        const bool hasOwnFunction = hasFunction(link.functionIndex);
        switch (link.type) {
        case PoiMarkedPoint:
            // The index is what identifies a marked point; its value is read afresh, so the
            // annotation follows a point that was moved.
            if (link.index >= 0 && link.index < markedPoints.count()) {
                ZrPointOfInterest point = link;
                point.point = markedPoints.item(link.index)->value;
                return withPixel(point);
            }
            break;
        case PoiFunctionPoint:
        case PoiFirstDerivative:
        case PoiSecondDerivative:
            if (hasOwnFunction) {
                ZrPointOfInterest point = link;
                // Goes into nearestSample as the old position and is read back afterwards as the
                // new one. The last argument picks the curve: 0 the function, 1 and 2 its
                // derivatives.
                double xy[2] = {link.point.x, link.point.y};
                const int which = link.type == PoiFunctionPoint ? 0
                    : link.type == PoiFirstDerivative           ? 1
                                                                : 2;
                functions[size_t(link.functionIndex)].nearestSample(xy, link.index, which);
                point.point = ZrVector(xy[0], xy[1]);
                return withPixel(point);
            }
            break;
        case PoiTangentLine:
            if (link.index >= 0 && link.index < tangentLines.count()) {
                ZrPointOfInterest point = link;
                tangentLines.snapToLine(point.point, link.index);
                return withPixel(point);
            }
            break;
        case PoiIntegral:
            return withPixel(link);
        default:
            if (hasOwnFunction) {
                const std::vector<ZrPointOfInterest> &own
                    = functions[size_t(link.functionIndex)].pointsOfInterest;
                // Searches from the back, so the last matching entry wins. An entry matches by its
                // two indices, by type and position, or for kindOnlyLink by type alone. The index
                // test ignores the type: a link to entry 3 matches even if that entry is now of
                // another kind, and refreshPointAnnotations then turns it down by comparing types.
                for (auto it = own.rbegin(); it != own.rend(); ++it) {
                    const bool sameEntry = it->index == link.index
                        && it->secondFunctionIndex == link.secondFunctionIndex;
                    const bool samePoint = it->type == link.type
                        && std::fabs(it->point.x - link.point.x) <= 1e-8
                        && std::fabs(it->point.y - link.point.y) <= 1e-8;
                    const bool sameKind = link.type == kindOnlyLink && it->type == link.type;
                    if (sameEntry || samePoint || sameKind) {
                        ZrPointOfInterest point = *it;
                        point.functionIndex = link.functionIndex;
                        return withPixel(point);
                    }
                }
            }
            break;
        }
    }
    if (matched)
        *matched = false;
    ZrPointOfInterest lost = withPixel(link);
    lost.functionIndex = -1;
    return lost;
}

// Renews parameter values only; the text with its placeholders stays. The point should come from
// resolvePoint, because its index is used directly to fetch texts from tangentLines and integrals.
void ZrGraphWidget::refreshPointParameters(ZrAnnotation *annotation, const ZrPointOfInterest &point)
{
    annotation->setParameter(QStringLiteral("$point"), pointLabel(point));
    if (hasFunction(point.functionIndex))
        annotation->setParameter(QStringLiteral("$f1"),
            functions[size_t(point.functionIndex)].labelFormula(constantSet));
    if (hasFunction(point.secondFunctionIndex))
        annotation->setParameter(QStringLiteral("$f2"),
            functions[size_t(point.secondFunctionIndex)].labelFormula(constantSet));
    switch (point.type) {
    case PoiTangentLine:
        annotation->setParameter(
            QStringLiteral("$equation"), tangentLines.labelText(point.index, constantSet));
        annotation->setParameter(
            QStringLiteral("$tangentline"), tangentLines.equationText(point.index, constantSet));
        break;
    case PoiIntegral:
        annotation->setParameter(
            QStringLiteral("$equation"), integrals.formulaText(point.index, constantSet));
        annotation->setParameter(QStringLiteral("$integral"), integrals.integralText(point.index));
        annotation->setParameter(QStringLiteral("$area"), integrals.areaText(point.index));
        break;
    case PoiSlopeFieldPoint:
        annotation->setParameter(QStringLiteral("$slope"), formatPlainNumber(point.parameter, -1));
        break;
    default:
        break;
    }
}

// Moves anchored annotations to where their links now lead and renews their numbers. resolvePoint
// reads the stored crossings, points of interest and samples, so those have to be up to date
// before this runs.
void ZrGraphWidget::refreshPointAnnotations()
{
    if (!annotations)
        return;
    for (ZrAnnotation *annotation : std::as_const(annotations->items)) {
        if (!annotation->hasAnchor)
            continue;
        ZrPointOfInterest link;
        link.decode(annotation->poiString());
        if (link.type == INT_MAX || link.point.x == zrMissingValue
            || link.point.y == zrMissingValue)
            continue;
        // An index of -1 is let through: a marked point without a function is still found by its
        // own index.
        if (link.functionIndex != -1 && !hasFunction(link.functionIndex)) {
            // Its function is gone: it stays where it is and follows no
            // function that takes the index later.
            setPropertyStringNumber(annotation->poiLink, QStringLiteral("fn"), -1);
            annotation->linkFunction = -1;
            continue;
        }
        bool matched = false;
        // A point made by annotatePointOnPlane has no function and no case of its own in
        // resolvePoint, so it comes back unmatched.
        const ZrPointOfInterest point = resolvePoint(link, &matched);
        // A link that matches nothing leaves the annotation where it is.
        if (!matched || point.type != annotation->linkType
            || !placeable(ZrVector(point.pixel.x(), point.pixel.y())))
            continue;
        annotation->setPlacement(point.point, point.pixel, annotation->options.anchorType, 1.0);
        refreshPointParameters(annotation, point);
    }
}

// Returns true whether or not an annotation was written. With a null annotation or a mouse
// position off the plane nothing is changed.
bool ZrGraphWidget::annotatePointOnPlane(ZrAnnotation *annotation, ZrMouseRec pointer)
{
    ZrVector v = plane.pixelToValue(QPointF(pointer.pos), false);
    if (!annotation || !plane.containsValue(v.x, v.y))
        return true;
    // The range test above uses the mouse position, the annotation the snapped one. The pixel is
    // derived from the snapped value as well, so the anchor stands on the grid place and not under
    // the mouse.
    v = plane.snapToGrid(v.x, v.y, 1);
    ZrPointOfInterest point;
    point.type = PoiPlottedPoint;
    point.point = v;
    point.functionIndex = -1;
    // Has to be negative: resolvePoint takes a link with a second function index of 0 or more for
    // a crossing.
    point.secondFunctionIndex = -1;
    point.index = -1;
    const QPointF pixel = plane.valueToPixel(v).toQPointF();
    point.pixel = pixel;
    annotation->reset(true);
    annotation->poiLink = point.encode();
    annotation->addParameter(QStringLiteral("$point"), pointLabel(point));
    annotation->setPlainText(tr("Point on Plane") + QStringLiteral(" $point"));
    annotation->linkType = PoiPlottedPoint;
    annotation->linkFunction = -1;
    annotation->setAnchorPlacement(v, pixel, ZrOptionsAnnotation::AnchorLineWhenSelected, true);
    return true;
}
