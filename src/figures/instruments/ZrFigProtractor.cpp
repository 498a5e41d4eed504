/*
 * Draws a half-circle protractor from two points, the centre and the end of the base line at 0
 * degrees. The draw method does all the work: it first lays out the outer arc, the upright radius
 * and the frame, and paints only when it has a painter. This lets partRect call it without one to
 * bring the frame up to date. The hit test reads the arc and radius left by that layout.
 */
#include "ZrFigProtractor.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrInstrumentGeometry.h"
#include "ZrNumberText.h"
#include "ZrUndoFigEdit.h"

#include <QFont>
#include <QPainter>

using namespace ZrInstrumentGeometry;

namespace {
// Radii as fractions of the outer radius r.
constexpr double baseDepth = 0.06;
constexpr double hubArc = 0.18;
constexpr double innerArc = 0.64;
constexpr double innerScaleLineEnd = 0.66;
constexpr double innerNumberRadius = 0.675;
constexpr double innerTickInnerEnd = 0.76;
constexpr double brokenArc = 0.78;
constexpr double innerTickOuterEnd = 0.80;
constexpr double outerNumberRadius = 0.82;
constexpr double longTickStart = 0.91;
constexpr double shortTickStart = 0.95;
constexpr double rightAngleEnd = 0.72;
constexpr double rightAngleTickStart = 0.84;
// Point sizes of the numbers and of the single 90.
constexpr double numberSize = 0.05;
constexpr double rightAngleNumberSize = 0.08;
// The frame follows the outer arc through this many points.
constexpr int framePoints = 20;
// Five degrees, the half gap of the broken arc about 90.
constexpr double fiveDegreeCosine = 0.996194698;
// Passed to turned with a minus sign, the sine turns from the 0 degree side towards 180, and with
// a plus sign back again.
constexpr double fiveDegreeSine = 0.087155742;
const QString numberFamily = QStringLiteral("Arial");
} // namespace

ZrFigProtractor::ZrFigProtractor()
{
    typeCode = ToolProtractor180;
}

ZrFigProtractor &ZrFigProtractor::operator=(const ZrFigProtractor &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigProtractor &ZrFigProtractor::assign(const ZrFigProtractor &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigProtractor::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigProtractor>>(this);
}

int ZrFigProtractor::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
}

void ZrFigProtractor::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    // The caller's list is left alone and only the figure's own is handed on, so no characteristic
    // points are added here.
    emptyCandidates(characteristicPoints);
}

QRect ZrFigProtractor::partRect(int part)
{
    // Without a painter, drawing lays the frame out from the points as they
    // are: the rectangle is right before the first paint too.
    draw(nullptr, ZrPen(), QBrush(), nullptr);
    return frameRect(frame, part, checkedScale(*this));
}

bool ZrFigProtractor::distanceTest(ZrVector pos, double tolerance)
{
    // Only these outlines count as hits; the body's area, the inner arcs and the ticks do not.
    return segment.isNear(pos, tolerance) || rightAngleRadius.isNear(pos, tolerance)
        || outerArc.isNear(pos, tolerance);
}

QString ZrFigProtractor::statusTemplate()
{
    return tr("Protractor");
}

QString ZrFigProtractor::labelTemplate()
{
    return tr("");
}

void ZrFigProtractor::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    recompute();
    const ZrVector c = points.point(0);
    const ZrVector p = points.point(1);
    const ZrVector d = p - c;
    const double r = GADMath::norm(d);
    // The side the protractor stands on; |u| = r.
    const ZrVector u(d.y, -d.x);
    // With y running down the page, centre (0, 0) and point 1 at (100, 0) give u = (0, -100), e =
    // (-100, 0) and t = (0, -100). The vector down is then (0, 6), the strip below the base line.
    // Swapping the two points' sides turns the protractor over.
    const ZrVector e = c - d;
    const ZrVector t = c + u;
    const ZrVector down = scaled(u, -baseDepth);

    outerArc.centre = c;
    outerArc.semiAxisA = r;
    outerArc.semiAxisB = r;
    outerArc.axisDirection = ZrVector(1, 0);
    outerArc.startPoint = e;
    outerArc.stopPoint = p;
    outerArc.middlePoint = t;
    outerArc.updateAngles();
    rightAngleRadius.set(c, t);
    rightAngleRadius.update();
    // The four corners cover only the strip under the base line, so the frame is then stretched
    // over points on the arc. The arc's start is already a corner, hence the loop begins at 1.
    frame.setCorners(e + down, e, p, p + down);
    for (int i = 1; i <= framePoints; ++i)
        frame.extendToInclude(outerArc.pointAtFraction(double(i) / framePoints, 1.0));
    if (!painter)
        return;

    // The outline runs from the lower left corner over the arc to the lower right one, and
    // drawPolygon closes it along the bottom.
    QVector<QPointF> body {(e + down).toQPointF()};
    outerArc.appendPolyline(body, 1.0, false);
    body.append((p + down).toQPointF());
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    painter->drawPolygon(body.constData(), int(body.size()), Qt::OddEvenFill);

    // Directions passed here have length r, so a ratio is a fraction of the outer radius measured
    // from the centre.
    const auto at = [&](ZrVector direction, double ratio) {
        return (c + scaled(direction, ratio)).toQPointF();
    };
    for (const double ratio : {hubArc, innerArc})
        painter->drawPolyline(
            arcPoints(c, c - scaled(d, ratio), c + scaled(d, ratio), c + scaled(u, ratio)));
    // This arc is drawn in two pieces that stop at 95 and 85 degrees, leaving a gap of ten degrees
    // about the 90 mark. The points at 100 and 80 lie on the pieces and fix the way each one
    // bends.
    const ZrVector brokenTop = scaled(u, brokenArc);
    const ZrVector at95 = turned(brokenTop, fiveDegreeCosine, -fiveDegreeSine);
    const ZrVector at100 = turned(at95, fiveDegreeCosine, -fiveDegreeSine);
    const ZrVector at85 = turned(brokenTop, fiveDegreeCosine, fiveDegreeSine);
    const ZrVector at80 = turned(at85, fiveDegreeCosine, fiveDegreeSine);
    painter->drawPolyline(arcPoints(c, c - scaled(d, brokenArc), c + at95, c + at100));
    painter->drawPolyline(arcPoints(c, c + scaled(d, brokenArc), c + at85, c + at80));

    QFont numberFont;
    QFont rightAngleFont;
    // Number sizes follow the radius: r = 200 gives 10, and 16 for the single 90. When a font
    // cannot be sized, its numbers are left out and the ticks are still drawn.
    const bool numbers = sizedFont(numberFont, numberFamily, numberSize * r);
    const bool rightAngleNumber = sizedFont(rightAngleFont, numberFamily, rightAngleNumberSize * r);
    ZrVector dk = d;
    for (int k = 0; k <= 180; ++k) {
        const auto line
            = [&](double from, double to) { painter->drawLine(at(dk, from), at(dk, to)); };
        const double angle = markTextAngle(dk);
        const auto ringNumbers = [&] {
            if (!numbers)
                return;
            painter->setFont(numberFont);
            // The two rings count in opposite directions. At k = 30 the inner number is 30 and the
            // outer one 150.
            drawMarkNumber(painter, c + scaled(dk, innerNumberRadius), formatPlainNumber(k), angle);
            drawMarkNumber(
                painter, c + scaled(dk, outerNumberRadius), formatPlainNumber(180 - k), angle);
        };
        // The order of the tests matters, since 0, 90 and 180 are also multiples of ten and would
        // otherwise get the ordinary ten-degree mark.
        if (k == 0 || k == 180) {
            line(longTickStart, 1.0);
            line(0.0, innerScaleLineEnd);
            line(innerTickInnerEnd, innerTickOuterEnd);
            ringNumbers();
        } else if (k == 90) {
            line(rightAngleTickStart, 1.0);
            line(0.0, rightAngleEnd);
            if (rightAngleNumber) {
                painter->setFont(rightAngleFont);
                drawMarkNumber(painter, c + scaled(dk, rightAngleEnd), QStringLiteral("90"), angle);
            }
        } else if (k % 10 == 0) {
            line(longTickStart, 1.0);
            // Ten-degree lines start at the hub arc, while those at 0, 90 and 180 run from the
            // centre itself.
            line(hubArc, innerScaleLineEnd);
            line(innerTickInnerEnd, innerTickOuterEnd);
            ringNumbers();
        } else if (k % 5 == 0) {
            line(longTickStart, 1.0);
        } else {
            line(shortTickStart, 1.0);
        }
        // The direction starts at point 1 and turns by one degree after each mark, so it is u at k
        // = 90 and points opposite to point 1 at k = 180. Each branch must therefore reach this
        // line.
        dk = turned(dk, degreeCosine, -degreeSine);
    }
}
