// The construction hints of the winning snap candidate (`paintHint`): the
// extended lines, right-angle marks, bisector discs, angle arcs and circles
// that explain where a point will land, by snap kind.

#include "GADAttractedPoint.h"

#include "GADArcPainting.h"
#include "GADCircle.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADSnapFigure.h"
#include "GADSnapRows.h"
#include "ZrGlobals.h"
#include "ZrPaintUtilities.h"
#include "ZrPen.h"

#include <QPainter>

#include <cmath>

using namespace GADMath;
using namespace GADSnapRows;

namespace {
/// Side of a right-angle mark, in drawing units.
constexpr double rightAngleSide = 10.0;

// Holds the borrowed painter, the pens and the divisor for one hint. Its drawing methods take page
// coordinates, divide them themselves and set the pen they need, so they can be called in any
// order. The painter must not be null; paintHint checks that before it creates one.
class HintPainter
{
public:
    HintPainter(QPainter *painter, double divisor, double scale)
        : painter(painter),
          divisor(divisor),
          workingPen(workingLineColor),
          darkPen(darkWorkingLineColor),
          workingBrush(workingLineColor, Qt::SolidPattern)
    {
        // Dividing by scale keeps the line width on the device the same when the painter is
        // scaled.
        workingPen.setWidthPt(1.0 / scale);
        darkPen.setWidthPt(1.0 / scale);
    }

    /// Page point to painter coordinates.
    ZrVector toDrawing(ZrVector p) const { return ZrVector(p.x / divisor, p.y / divisor); }

    /// Paints the figure highlighted (render mode 2) and gives it back the
    /// mode it had.
    void highlight(ZrFigure *figure) const
    {
        // A null result means there is nothing to highlight, so the cases below need no test of
        // their own before calling this.
        GADSnapFigure *snapFigure = GADSnapFigure::of(figure);
        if (!snapFigure)
            return;
        // The mode belongs to the figure, not to this hint, so it has to be put back or the figure
        // would stay highlighted in later paintings. save and restore do the same for the
        // painter's state.
        const int mode = snapFigure->currentRenderMode();
        snapFigure->setRenderMode(GADSnapFigure::HighlightRender);
        painter->save();
        snapFigure->paint(painter, 0, 0);
        painter->restore();
        snapFigure->setRenderMode(mode);
    }

    void segment(ZrVector from, ZrVector to) const
    {
        painter->setPen(workingPen.pen);
        painter->drawLine(toDrawing(from).toQPointF(), toDrawing(to).toQPointF());
    }

    void line(const GADLine &line) const { segment(line.p1, line.p2); }

    /// The line stretched 60000 units either side of its first end point.
    GADLine extension(const GADLine &line) const { return line.parallelThrough(line.p1); }

    /// Two sides of 10 drawing units closing the right angle at the page
    /// point q between the directions a and b.
    void rightAngle(ZrVector q, ZrVector a, ZrVector b) const
    {
        // The corner is converted before the sides are added, so the mark keeps its size whatever
        // divisor is. With q drawn at (100, 100), a along +x and b along +y, the lines run from
        // (110, 100) and (100, 110) to (110, 110); the other two sides lie along the directions
        // being marked.
        const ZrVector at = toDrawing(q);
        const ZrVector u = withLength(a, rightAngleSide);
        const ZrVector v = withLength(b, rightAngleSide);
        painter->setPen(workingPen.pen);
        painter->drawLine((at + u).toQPointF(), (at + u + v).toQPointF());
        painter->drawLine((at + v).toQPointF(), (at + u + v).toQPointF());
    }

    void disc(ZrVector centre, double radius) const
    {
        painter->setPen(workingPen.pen);
        painter->setBrush(workingBrush);
        const int r = truncated(radius / divisor);
        safeDrawEllipseCentred(painter, toDrawing(centre).toQPointF(), r, r);
    }

    void circleOutline(const GADCircle &circle) const
    {
        painter->setPen(workingPen.pen);
        // A brush left on the painter would fill the circle.
        painter->setBrush(Qt::NoBrush);
        const ZrVector c = toDrawing(circle.centre);
        const double r = circle.radius / divisor;
        safeDrawEllipse(painter, truncated(c.x - r), truncated(c.y - r), truncated(2.0 * r),
            truncated(2.0 * r));
    }

    void darkArc(ZrVector centre, ZrVector start, ZrVector stop, ZrVector middle) const
    {
        // paintArc picks its number of samples from the radius it is given, so converting the
        // points first makes the count follow the drawn size.
        paintArc(painter, darkPen, toDrawing(centre), toDrawing(start), toDrawing(stop),
            toDrawing(middle));
    }

    QPainter *painter;
    double divisor;
    ZrPen workingPen;
    ZrPen darkPen;
    QBrush workingBrush;
};

GADBase *mainShapeOf(ZrFigure *figure)
{
    GADSnapFigure *snapFigure = GADSnapFigure::of(figure);
    return snapFigure ? snapFigure->mainShape() : nullptr;
}

/// The figure's part with that shape index when it is a line.
GADLine *linePart(ZrFigure *figure, int index)
{
    // Null stands for a figure without a main shape as well as for a part that is not a line, so
    // callers test just the pointer.
    GADBase *shape = mainShapeOf(figure);
    return shape ? dynamic_cast<GADLine *>(shape->subShape(index)) : nullptr;
}

GADLine *mainLine(ZrFigure *figure)
{
    return dynamic_cast<GADLine *>(mainShapeOf(figure));
}

GADCircle *mainCircle(ZrFigure *figure)
{
    return dynamic_cast<GADCircle *>(mainShapeOf(figure));
}

// These kinds get the marker alone. A kind that is neither here nor in the switch of paintHint
// draws nothing, since that switch returns by default.
bool isMarkerOnly(int kind)
{
    switch (kind) {
    case EndOfLine:
    case MidPoint:
    case Quarter:
    case Third:
    case PointOnFigure:
    case GridPointOnFigure:
    case GridPointOnConstruction:
    case PointOnConstruction:
    case RectangleVertex:
    case RectangleMidPoint:
    case PolygonVertex:
    case PolygonMidPoint:
    case Point:
    case EndOfAxis:
    case EndOfArc:
    case MidPointOfArc:
    case MidPointOfChord:
    case AngleMark:
    case PaperPoint:
    case Centroid:
    case Circumcentre:
    case Incentre:
    case Orthocentre:
        return true;
    default:
        return false;
    }
}
} // namespace

void GADAttractedPoint::paintHint(QPainter *painter, double divisor, double scale)
{
    if (!painter || snapKind < EndOfLine || snapKind >= RowCount
        || snapKind == FigureOnConstruction)
        return;
    if (isMarkerOnly(snapKind)) {
        paintMarker(painter, divisor, scale);
        return;
    }
    const HintPainter hint(painter, divisor, scale);
    const ZrVector p = position;
    const bool hasFigure = GADSnapFigure::of(figure) != nullptr;
    const bool hasFigure2 = GADSnapFigure::of(figure2) != nullptr;
    const bool hasFigure3 = GADSnapFigure::of(figure3) != nullptr;

    // Cases that break go on to the marker at the end, drawn last so that it lies over the lines;
    // cases that return leave it out.
    switch (snapKind) {
    case Parallel: {
        if (const GADLine *line = linePart(figure, attachment.firstPart)) {
            hint.line(hint.extension(*line));
            hint.highlight(figure);
        }
        if (const GADLine *other = mainLine(figure3))
            hint.line(hint.extension(*other));
        break;
    }
    case Perpendicular: {
        const GADLine *line = linePart(figure, attachment.firstPart);
        GADLine lineExtension;
        if (line) {
            lineExtension = hint.extension(*line);
            hint.line(lineExtension);
        }
        if (const GADLine *other = mainLine(figure3)) {
            const GADLine otherExtension = hint.extension(*other);
            hint.line(otherExtension);
            if (line) {
                // The mark needs both lines and a crossing. Its directions are taken to the ends
                // of the extensions, as an end point of the line itself may be the crossing and
                // give no direction.
                const ZrVector crossing = lineExtension.lineIntersection(*other);
                if (!isMissing(crossing))
                    hint.rightAngle(
                        crossing, lineExtension.p1 - crossing, otherExtension.p1 - crossing);
            }
        }
        hint.highlight(figure);
        break;
    }
    case Intersection:
    case Centre: // centres and focus
    case EllipseCentre:
    case Focus:
    case CentreOfCurvature:
        hint.highlight(figure);
        if (snapKind == Intersection)
            hint.highlight(figure2);
        break;
    case AngleBisector: {
        hint.highlight(figure);
        hint.highlight(figure2);
        const GADLine *first = linePart(figure, attachment.firstPart);
        const GADLine *second = linePart(figure2, attachment.secondPart);
        if (first && second) {
            const ZrVector crossing = first->lineIntersection(*second);
            // Each disc sits halfway between a point 1000 page units out on the bisector and one
            // equally far out on a line, so the two discs mark equal angles. For lines along the
            // axes through (0, 0) and p on the diagonal, towards is (707, 707), one along is
            // (1000, 0) and its disc lies at about (854, 354).
            const ZrVector towards = crossing + withLength(p - crossing, 1000.0);
            for (const GADLine *line : {first, second}) {
                ZrAttachmentTarget scratch;
                // The foot only shows which way the line runs from the crossing on p's side; its
                // distance is replaced by 1000.
                const ZrVector foot = line->project(towards, &scratch, false);
                const ZrVector along = crossing + withLength(foot - crossing, 1000.0);
                hint.disc(towards + scaled(along - towards, 0.5), 100.0);
            }
        }
        break;
    }
    case Tangent: {
        const GADLine *construction = dynamic_cast<const GADLine *>(shape1);
        // Without a shape1, p itself is treated as the point of contact: the radius is drawn to p
        // and the right angle sits there.
        if (!shape1 && hasFigure) {
            hint.highlight(figure);
            if (const GADCircle *circle = mainCircle(figure)) {
                hint.segment(circle->centre, p);
                if (const GADLine *other = mainLine(figure3))
                    hint.rightAngle(p, other->p1 - p, circle->centre - p);
            }
            hint.highlight(figure);
        } else if (construction && hasFigure) {
            hint.highlight(figure);
            hint.line(*construction);
            if (const GADCircle *circle = mainCircle(figure)) {
                // With a construction line the contact point has to be found. Of the two points
                // where tangents from p touch the circle, the one on the extended shape of figure3
                // is taken, t1 being tried first.
                const ZrVector t1 = circle->tangentPoint1(p);
                const ZrVector t2 = circle->tangentPoint2(p);
                ZrVector touching = circle->centre;
                if (hasFigure3) {
                    const GADBase *other = mainShapeOf(figure3);
                    const GADLine *otherLine = dynamic_cast<const GADLine *>(other);
                    if (other && other->isOnExtended(t1))
                        touching = t1;
                    else if (other && other->isOnExtended(t2))
                        touching = t2;
                    else if (otherLine)
                        touching = otherLine->p1;
                }
                hint.segment(circle->centre, touching);
                hint.rightAngle(touching, construction->p1 - touching, circle->centre - touching);
            }
        } else {
            hint.highlight(figure);
        }
        break;
    }
    case LineThroughCentre: {
        const GADLine *construction = dynamic_cast<const GADLine *>(shape1);
        if (!hasFigure || !construction)
            return;
        hint.highlight(figure);
        hint.line(*construction);
        break;
    }
    case TangentToBothCircles: {
        if (!hasFigure || !hasFigure2)
            return;
        const GADCircle *first = mainCircle(figure);
        const GADCircle *second = mainCircle(figure2);
        if (first && second) {
            // p is taken as the contact point on the first circle, so the tangent is the
            // perpendicular to the radius there. The second circle offers two contact points for
            // tangents from p; t1 is used when it lies on this line, otherwise the other one is
            // taken without a test.
            const GADLine tangent = GADLine(first->centre, p).perpendicularThrough(p);
            const ZrVector t1 = second->tangentPoint1(p);
            const ZrVector touching = tangent.isOnExtended(t1) ? t1 : second->tangentPoint2(p);
            hint.segment(first->centre, p);
            hint.segment(second->centre, touching);
            hint.line(tangent);
            const ZrVector along = tangent.p2 - tangent.p1;
            hint.rightAngle(p, first->centre - p, along);
            // The reversed direction makes the two marks open opposite ways along the tangent.
            hint.rightAngle(touching, second->centre - touching, scaled(along, -1.0));
        }
        hint.highlight(figure);
        hint.highlight(figure2);
        break;
    }
    case Angle: { // the arc only, no marker
        const double parameter = attachment.target.parameter;
        const int sector = attachment.spare;
        // The negated comparison refuses a NaN parameter too.
        if (!(parameter < 2000.0) || sector == 0)
            return;
        hint.highlight(figure);
        hint.highlight(figure2);
        const GADLine *first = dynamic_cast<const GADLine *>(shape1);
        const GADLine *second = dynamic_cast<const GADLine *>(shape2);
        if (!first || !second)
            return;
        // 200 page units per started 200 of the parameter, halves rounded up.
        const double steps = std::floor(std::max(parameter, 200.0) / 200.0 + 0.5);
        // A parameter of 450 gives a radius of 400, 500 gives 600, and anything below 200 gives
        // 200.
        const double radius = 200.0 * steps;
        const int turn = sector < 0 ? -sector : sector;
        // The absolute value of sector picks the arms: 1 takes p1 of both lines, 2 takes p1 and
        // p2, 3 takes p2 of both, and 4 takes p2 and p1.
        const ZrVector towardsFirst = turn <= 2 ? first->p1 : first->p2;
        const ZrVector towardsSecond = (turn == 1 || turn == 4) ? second->p1 : second->p2;
        const ZrVector u = withLength(towardsFirst - p, radius);
        const ZrVector v = withLength(towardsSecond - p, radius);
        // The middle point selects the arc. With u = (200, 0) and v = (0, 200) it is about (141,
        // 141) and the arc spans a quarter turn; a negative sector flips it to (-141, -141) and
        // the arc takes the other three quarters.
        ZrVector w = withLength(u + v, radius);
        if (sector < 0)
            w = scaled(w, -1.0);
        hint.darkArc(p, p + u, p + v, p + w);
        return;
    }
    case EqualLength: {
        hint.highlight(figure);
        if (const GADCircle *circle = dynamic_cast<const GADCircle *>(shape1))
            hint.circleOutline(*circle);
        break;
    }
    default:
        return;
    }
    paintMarker(painter, divisor, scale);
}
