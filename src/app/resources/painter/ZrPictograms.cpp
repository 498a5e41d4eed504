/*
 * Paints a picture chosen by its name. paint() wraps the caller's painter in a Sketch and tries
 * the name against a table of painter functions, then a table of characters, then two patterns for
 * numbered names. The painter functions work through shared helpers for figures that recur, and
 * pen, brush and transform live in the one painter, so each step of a picture starts with what the
 * step before it left. Later strokes cover earlier ones, which makes the order of the calls part
 * of the drawing.
 */
#include "ZrPictograms.h"

#include "ZrSketch.h"

#include <QHash>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

// Every pictogram by its picture's name (the file name without ".png"),
// drawn on the 24-unit square: the figure or operation the action makes.

using namespace ZrSketch;

namespace {

using Draw = void (*)(Sketch &);

QPointF pt(double x, double y)
{
    return {x, y};
}

// --- Lines -----------------------------------------------------------------

void segment(Sketch &s, QPointF a, QPointF b)
{
    // Stays in force after the call, so a caller that wants another colour or width sets its pen
    // again.
    s.pen(ink, 1.8);
    s.line(a, b);
}

void toolLine(Sketch &s)
{
    segment(s, pt(4, 19), pt(20, 5));
    s.dot(pt(4, 19));
    s.dot(pt(20, 5));
}

void toolLineMidPoint(Sketch &s)
{
    segment(s, pt(3, 20), pt(21, 4));
    // The exact middle of the segment: (3 + 21) / 2 is 12 and (20 + 4) / 2 is 12. It has to move
    // with the end points.
    s.dot(pt(12, 12), red, 2.2);
    s.dot(pt(3, 20));
}

void toolLineThreePoint(Sketch &s)
{
    segment(s, pt(3, 20), pt(21, 4));
    s.dot(pt(3, 20));
    // Lies on the line: 6 of the 18 units across, so a third of the 16 units up, which is 20 -
    // 5.3.
    s.dot(pt(9, 14.7));
    s.pen(red, 1.8);
    // These two points have (21, 4), the end of the line, halfway between them.
    s.tick(pt(17, 7.5), pt(25, 0.5));
    s.arrowHead(pt(3, 20), pt(21, 4), ink, 4.5);
}

void toolLineXY(Sketch &s)
{
    // The dashed legs come first, so the solid line drawn next covers them where they meet at its
    // ends.
    s.pen(red, 1.3, Qt::DashLine);
    s.polyline({pt(4, 19), pt(20, 19), pt(20, 5)});
    segment(s, pt(4, 19), pt(20, 5));
    s.dot(pt(4, 19));
}

void toolLineRTH(Sketch &s)
{
    s.dashed(pt(4, 19), pt(22, 19));
    segment(s, pt(4, 19), pt(18, 4));
    s.pen(red, 1.6);
    // The arc must stop at the line, which rises 15 over a run of 14; atan(15 / 14) is about 47
    // degrees.
    s.arc(pt(4, 19), 8, 8, 0, 47);
    s.dot(pt(4, 19));
}

void toolLineFromDefault(Sketch &s)
{
    s.pen(ink, 0.8);
    s.line(3, 4, 11, 4);
    s.pen(ink, 1.5);
    s.line(3, 7.5, 11, 7.5);
    s.pen(ink, 2.4);
    s.line(3, 11.5, 11, 11.5);
    // The width of the thickest of the three samples above, so the long line matches it.
    s.pen(blue, 2.4);
    s.line(5, 21, 21, 9);
    s.dot(pt(5, 21), ink);
    s.dot(pt(21, 9), ink);
}

void toolRuler(Sketch &s)
{
    s.p.save();
    // With the origin moved to the centre the ruler can be drawn level, from -11 to 11, and still
    // turn about its middle. Negative angles turn counterclockwise in Qt. The save and restore
    // keep the turn from reaching later drawing.
    s.p.translate(12, 12);
    s.p.rotate(-30);
    s.pen(ink, 1.2);
    s.rect(-11, -4, 22, 8, QColor(0xfc, 0xe9, 0x4f));
    // Nine marks from -8.8 to 8.8, inside the ruler's ends. Even i gives a long mark and odd i a
    // short one; the test compares with 0 because -3 % 2 is -1 in C++, not 1.
    for (int i = -4; i <= 4; ++i)
        s.line(i * 2.2, -4, i * 2.2, i % 2 == 0 ? -0.5 : -2);
    s.p.restore();
}

// --- Circles and arcs ------------------------------------------------------

const QPointF middle(12, 12);

void toolCircleCentreRadius(Sketch &s)
{
    s.circle(middle, 9);
    s.pen(ink, 1.4);
    // The line's end and the dot below use the same radius and angle, so they meet; change both
    // together.
    s.line(middle, onCircle(middle, 9, 40));
    s.dot(middle);
    s.dot(onCircle(middle, 9, 40), red, 2);
}

void toolCircleDiameter(Sketch &s)
{
    s.circle(middle, 9);
    s.pen(ink, 1.4);
    // 220 is 40 + 180, so the two points lie opposite each other and the line passes through the
    // centre.
    s.line(onCircle(middle, 9, 220), onCircle(middle, 9, 40));
    s.dot(onCircle(middle, 9, 220), red, 2);
    s.dot(onCircle(middle, 9, 40), red, 2);
}

void toolCircleThreePoint(Sketch &s)
{
    s.circle(middle, 9);
    // 120 degrees apart, which spreads the three points evenly.
    for (double a : {110.0, 230.0, 350.0})
        s.dot(onCircle(middle, 9, a), red, 2);
}

void toolCircleBoundingRect(Sketch &s)
{
    s.pen(red, 1.2, Qt::DashLine);
    s.rect(2.5, 2.5, 19, 19, Qt::transparent);
    s.pen(ink);
    // Half of the rectangle's side of 19, so the circle touches the frame on all four sides: 12 -
    // 9.5 is its left edge at 2.5.
    s.circle(middle, 9.5);
}

void toolCircleCompass(Sketch &s)
{
    s.pen(grey, 1.2);
    s.circle(pt(10, 15), 7.5, Qt::transparent);
    // The first point is the centre of the circle and the second lies on it, 7.5 to the right; the
    // third is above their middle, at (10 + 17.5) / 2. toolArcCompass() uses the same three
    // points.
    s.compass(pt(10, 15), pt(17.5, 15), pt(13.75, 3.5));
}

void toolArcThreePoint(Sketch &s)
{
    const QPointF c(12, 17);
    s.pen(ink, 1.8);
    // Starts at 10 degrees and spans 160, so it ends at 170; the dots mark both ends and the top
    // at 90.
    s.arc(c, 9.5, 9.5, 10, 160);
    for (double a : {10.0, 90.0, 170.0})
        s.dot(onCircle(c, 9.5, a), red, 2);
}

void toolArcCentre(Sketch &s)
{
    const QPointF c(8, 17);
    // The dashed radii lie at 0 and 80 degrees, the limits of the arc below. Angles grow
    // counterclockwise from the right, as they do in Qt's own arcs.
    s.dashed(c, onCircle(c, 13, 0));
    s.dashed(c, onCircle(c, 13, 80));
    s.pen(ink, 1.8);
    s.arc(c, 13, 13, 0, 80);
    s.dot(c);
    s.dot(onCircle(c, 13, 0), red, 2);
    s.dot(onCircle(c, 13, 80), red, 2);
}

void toolArcElliptical(Sketch &s)
{
    s.pen(grey, 1.0, Qt::DashLine);
    // The fourth and fifth arguments are start and span, so this is the lower half; the upper half
    // follows in ink. They join at (2, 12) and (22, 12), 10 either side of the centre.
    s.arc(middle, 10, 6, 180, 180);
    s.pen(ink, 1.8);
    s.arc(middle, 10, 6, 0, 180);
    s.dot(pt(2, 12), red, 2);
    s.dot(pt(22, 12), red, 2);
}

void toolArcCompass(Sketch &s)
{
    s.pen(ink, 1.6);
    // Runs from -70 to 30 degrees and so passes 0, where the point (17.5, 15) given to the compass
    // lies.
    s.arc(pt(10, 15), 7.5, 7.5, -70, 100);
    s.compass(pt(10, 15), pt(17.5, 15), pt(13.75, 3.5));
}

// --- Quadrilaterals --------------------------------------------------------

void toolRectangle(Sketch &s)
{
    s.rect(3, 6, 18, 12);
}

void toolRectangleAngled(Sketch &s)
{
    // The same scheme as in toolRuler(): draw level about the origin, turn by -30 degrees, put the
    // painter back.
    s.p.save();
    s.p.translate(12, 12);
    s.p.rotate(-30);
    s.rect(-9, -5, 18, 10);
    s.p.restore();
}

void toolParallelogram(Sketch &s)
{
    // The top edge is the bottom edge moved 5 to the right: 2 becomes 7 and 17 becomes 22, both 15
    // long.
    s.shape({pt(2, 18), pt(7, 6), pt(22, 6), pt(17, 18)});
}

void toolRhombus(Sketch &s)
{
    const QPointF a(3, 18), b(8, 7), c(19, 7), d(14, 18);
    s.shape({a, b, c, d});
    s.pen(ink, 1.0);
    for (auto [from, to] : {std::pair {a, b}, {b, c}, {c, d}, {d, a}})
        s.tick(from, to);
}

// Mirror-symmetric about x = 12, with the side corners 6.5 away from it, so the upper two sides
// are equal and so are the lower two. Named because the outline and the marked sides must use the
// same corners.
const QPointF kiteTop(12, 2), kiteRight(18.5, 8.5), kiteBottom(12, 22), kiteLeft(5.5, 8.5);

void kite(Sketch &s)
{
    s.shape({kiteTop, kiteRight, kiteBottom, kiteLeft});
}

void toolKite1(Sketch &s)
{
    kite(s);
    // One short and one long side, about 9.2 and 15 units; symmetry gives the other two.
    s.given(kiteTop, kiteRight);
    s.given(kiteRight, kiteBottom);
}

void toolKite2(Sketch &s)
{
    kite(s);
    s.given(kiteTop, kiteLeft);
    s.pen(red, 1.4, Qt::DashLine);
    // The axis of symmetry. It passes the kite's ends at 2 and 22 by 1.5 so that it shows outside
    // the figure.
    s.line(12, 0.5, 12, 23.5);
}

void toolTrapezium(Sketch &s)
{
    // The edges at y = 6 and y = 18 are the only parallel pair: the left side leans by 5 and the
    // right one by 6.
    s.shape({pt(2, 18), pt(7, 6), pt(16, 6), pt(22, 18)});
}

void toolRectangleRounded(Sketch &s)
{
    // Goes straight to the painter, so the brush has to be set by hand; the pen is the ink one
    // that paint() sets before each picture.
    s.p.setBrush(tint);
    s.p.drawRoundedRect(QRectF(3, 6, 18, 12), 4, 4);
}

void toolPicture(Sketch &s)
{
    s.pen(ink, 1.3);
    s.rect(2, 4, 20, 16, paper);
    // The hills get no outline; the frame has its own already, as it is drawn by now.
    s.p.setPen(Qt::NoPen);
    s.shape({pt(3, 19), pt(9, 11), pt(13, 16), pt(16, 13), pt(21, 19)}, green);
    s.dot(pt(17, 8.5), orange, 2.2);
}

// --- Text ------------------------------------------------------------------

void textBox(Sketch &s)
{
    // The background of the three text tools. It has to come first, since its filled rectangle
    // would cover letters drawn before it.
    s.pen(grey, 1.1, Qt::DashLine);
    s.rect(1.5, 4, 21, 16, paper);
}

void toolAutoMaths(Sketch &s)
{
    textBox(s);
    // After the colour come three flags, serif, italic and bold, in the order in which glyph()
    // passes them on. So this is a bold upright A without serifs beside an italic serif x.
    s.text(QRectF(2, 5, 10, 14), QStringLiteral("A"), 13, ink, false, false, true);
    s.text(QRectF(12, 5, 10, 14), QStringLiteral("x"), 14, blue, true, true);
}

void toolText(Sketch &s)
{
    textBox(s);
    s.text(QRectF(2, 5, 20, 14), QStringLiteral("Ab"), 13, ink, false, false, true);
}

void toolEquation(Sketch &s)
{
    textBox(s);
    s.text(QRectF(3, 7, 12, 12), QStringLiteral("x"), 14, blue, true, true);
    s.text(QRectF(14, 5, 7, 8), QStringLiteral("2"), 8, blue, true);
}

void toolMarkedPoint(Sketch &s)
{
    s.pen(red, 2.2);
    // The two strokes cross at (9, 15), the marked point; the letter sits above and to the right,
    // clear of it.
    s.line(5, 11, 13, 19);
    s.line(5, 19, 13, 11);
    s.text(QRectF(13, 2, 10, 11), QStringLiteral("A"), 11, ink, true, true);
}

// --- Triangles and polygons ------------------------------------------------

void toolTriangleScalene(Sketch &s)
{
    s.shape({pt(2, 20), pt(22, 20), pt(8, 4)});
}

// The apex stands over the middle of the base, (3 + 21) / 2 = 12, which is what makes the two
// sides equal.
const QPointF isoLeft(3, 20), isoRight(21, 20), isoApex(12, 3);

void isosceles(Sketch &s)
{
    s.shape({isoLeft, isoRight, isoApex});
    // A thinner pen for the marks on the equal sides than for the outline.
    s.pen(ink, 1.0);
    s.tick(isoLeft, isoApex);
    s.tick(isoRight, isoApex);
}

void toolTriangleIsoscelesBase(Sketch &s)
{
    isosceles(s);
    s.given(isoLeft, isoRight);
}

void toolTriangleIsoscelesSide(Sketch &s)
{
    isosceles(s);
    s.given(isoLeft, isoApex);
}

void toolTriangleEquilateral(Sketch &s)
{
    // The height of an equilateral triangle is its side times half the root of 3: 18 gives 15.6,
    // so the apex is at about y = 3.9.
    const QPointF a(3, 19.5), b(21, 19.5), c(12, 19.5 - 18 * std::sqrt(3.0) / 2);
    s.shape({a, b, c});
    s.pen(ink, 1.0);
    s.tick(a, b);
    s.tick(b, c);
    s.tick(c, a);
}

// The corner shares its y with one point and its x with the other, so the angle between them is
// exactly 90 degrees.
const QPointF rightCorner(4, 20), rightEnd(21, 20), rightTop(4, 4);

void rightTriangle(Sketch &s)
{
    s.shape({rightCorner, rightEnd, rightTop});
    // Takes the corner of the right angle first and then the ends of its two sides.
    s.rightAngle(rightCorner, rightEnd, rightTop);
}

void toolTriangleRightBase(Sketch &s)
{
    rightTriangle(s);
    s.given(rightCorner, rightEnd);
}

void toolTriangleRightHypotenuse(Sketch &s)
{
    rightTriangle(s);
    s.given(rightEnd, rightTop);
}

void toolPolygon(Sketch &s)
{
    s.shape({pt(2, 13), pt(8, 3), pt(19, 5), pt(22, 16), pt(11, 21)});
}

void toolPolygonRegularCentre(Sketch &s)
{
    s.shape(regular(middle, 10, 6, 0));
    s.pen(red, 1.6);
    // The last argument of regular() above is 0 as well, so this radius ends on a corner of the
    // hexagon and not on a side.
    s.line(middle, onCircle(middle, 10, 0));
    s.dot(middle, red, 1.8);
}

void toolPolygonRegularSide(Sketch &s)
{
    s.shape(regular(middle, 10, 6, 0));
    // The corners are 60 degrees apart and one is at 0, so 240 and 300 are neighbours; the side
    // between them is the level one at the bottom.
    s.given(onCircle(middle, 10, 240), onCircle(middle, 10, 300));
}

// --- Curves and ellipses ---------------------------------------------------

void toolSmoothedCurve(Sketch &s)
{
    // Two cubic pieces joined at (12, 12). Their control points (9, 5) and (15, 19) lie opposite
    // each other, both 3 across and 7 down from one to the next, which keeps the joint free of a
    // kink.
    QPainterPath path(pt(2, 18));
    path.cubicTo(pt(5, 6), pt(9, 5), pt(12, 12));
    path.cubicTo(pt(15, 19), pt(19, 18), pt(22, 6));
    s.pen(ink, 1.8);
    // drawPath() also fills open paths, so a brush left from before would colour the area under
    // the curve.
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(path);
    for (QPointF at : {pt(2, 18), pt(7.5, 7.5), pt(12, 12), pt(17.5, 17), pt(22, 6)})
        s.dot(at, blue, 1.5);
}

void toolBezierCurve(Sketch &s)
{
    const QPointF a(2, 20), b(22, 20), ca(5, 3), cb(19, 3);
    // The handles join each end to its control point; drawn before the curve so that the curve and
    // the end dots lie on top.
    s.dashed(a, ca, blue);
    s.dashed(b, cb, blue);
    QPainterPath path(a);
    path.cubicTo(ca, cb, b);
    s.pen(ink, 1.8);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(path);
    s.pen(blue, 1.0);
    // Half of 3.2 is taken off each way, which centres the square on the control point.
    s.rect(ca.x() - 1.6, ca.y() - 1.6, 3.2, 3.2, paper);
    s.rect(cb.x() - 1.6, cb.y() - 1.6, 3.2, 3.2, paper);
    s.dot(a, ink);
    s.dot(b, ink);
}

void toolEllipseAxis(Sketch &s)
{
    s.ellipse(middle, 10, 6);
    // The long axis: 10 either side of the centre at x = 12.
    s.given(pt(2, 12), pt(22, 12));
}

void toolEllipseFoci(Sketch &s)
{
    s.ellipse(middle, 10, 6);
    // The foci are sqrt(10 * 10 - 6 * 6) = 8 from the centre, hence x = 4 and x = 20. Other half
    // axes need other foci.
    s.dot(pt(4, 12), red, 1.9);
    s.dot(pt(20, 12), red, 1.9);
}

void toolEllipseBoundingRect(Sketch &s)
{
    s.pen(red, 1.2, Qt::DashLine);
    s.rect(1.5, 5.5, 21, 13, Qt::transparent);
    s.pen(ink);
    // Half of the frame's 21 by 13, about the same centre, so the ellipse touches each side of it.
    s.ellipse(middle, 10.5, 6.5);
}

// --- Angles and instruments ------------------------------------------------

const QPointF vertex(3, 20);

void angleRays(Sketch &s)
{
    s.pen(ink, 1.7);
    s.line(vertex, pt(22, 20));
    s.line(vertex, onCircle(vertex, 21, 55));
    s.pen(red, 1.6);
    // Spans the same 55 degrees at which the slanted ray is drawn; both numbers have to change
    // together.
    s.arc(vertex, 8, 8, 0, 55);
}

void toolAngleOneClick(Sketch &s)
{
    angleRays(s);
    // About half of 55 degrees and 5 from the vertex, so the dot lies within the arc of radius 8.
    s.dot(onCircle(vertex, 5, 27), blue, 2);
}

void toolAngleTwoClick(Sketch &s)
{
    angleRays(s);
    // One dot on each ray, both 14 from the vertex: 3 + 14 = 17 on the level one, radius 14 on the
    // slanted one.
    s.dot(pt(17, 20), blue, 2);
    s.dot(onCircle(vertex, 14, 55), blue, 2);
}

// Marks from the rim towards the centre, with both limits included: 0 to 180 in steps of 30 gives
// seven. Multiples of 90 get 3.5 units and the rest 2. The angle is cut to an int for that test,
// so steps should be whole degrees.
void protractorTicks(Sketch &s, QPointF c, double r, double from, double to, double step)
{
    s.pen(ink, 0.9);
    // The 0.01 keeps the last mark when the sum of the steps comes out a little above the limit.
    for (double a = from; a <= to + 0.01; a += step)
        s.line(onCircle(c, r, a), onCircle(c, r - (int(a) % 90 == 0 ? 3.5 : 2), a));
}

void toolProtractor180(Sketch &s)
{
    const QPointF c(12, 18);
    QPainterPath half;
    half.moveTo(1.5, 18);
    // The arc begins at 180 degrees, the point the path is already at, and sweeps clockwise over
    // the top to the right end; a positive sweep would run through the bottom half. Its square has
    // the centre (12, 18) and radius 10.5, as the ticks below.
    half.arcTo(QRectF(1.5, 7.5, 21, 21), 180, -180);
    half.closeSubpath();
    s.pen(ink, 1.3);
    s.p.setBrush(QColor(0xfc, 0xe9, 0x4f, 0x90));
    s.p.drawPath(half);
    protractorTicks(s, c, 10.5, 0, 180, 30);
    s.dot(c, red, 1.3);
}

void toolProtractor360(Sketch &s)
{
    s.pen(ink, 1.3);
    s.circle(middle, 10.5, QColor(0xfc, 0xe9, 0x4f, 0x90));
    // Stops at 330, since 360 would draw the mark at 0 a second time; that leaves twelve marks.
    protractorTicks(s, middle, 10.5, 0, 330, 30);
    s.pen(red, 1.0);
    s.line(10, 12, 14, 12);
    s.line(12, 10, 12, 14);
}

void toolBearings(Sketch &s)
{
    const QPointF c(9, 14);
    s.arrow(pt(9, 22), pt(9, 2));
    s.text(QRectF(13, 1, 8, 8), QStringLiteral("N"), 8, ink, false, false, true);
    s.pen(red, 1.8);
    s.line(c, onCircle(c, 13, -20));
    s.pen(red, 1.2);
    // From the line at -20 degrees to -20 + 110 = 90, where the north arrow points. Read clockwise
    // from north, the line thus has a bearing of 110.
    s.arc(c, 6, 6, -20, 110);
}

void toolFloodFill(Sketch &s)
{
    s.p.save();
    // The bucket is drawn upright about its own origin and tilted by the painter. The drop comes
    // after the restore and so uses the untilted square.
    s.p.translate(10, 12);
    s.p.rotate(-35);
    s.pen(ink, 1.4);
    s.shape({pt(-6, -5), pt(6, -5), pt(5, 7), pt(-5, 7)}, paper);
    s.p.setBrush(blue);
    // Centred on the top edge of the bucket, with half its width of 12 as the half axis, so the
    // ellipse reads as the paint at the rim.
    s.p.drawEllipse(QPointF(0, -5), 6, 2);
    s.p.restore();
    s.p.setPen(Qt::NoPen);
    QPainterPath drop(pt(20, 12));
    drop.cubicTo(pt(21.5, 15), pt(23, 17), pt(20, 20));
    drop.cubicTo(pt(17, 17), pt(18.5, 15), pt(20, 12));
    s.p.setBrush(blue);
    s.p.drawPath(drop);
}

// --- Graphs and diagrams ---------------------------------------------------

void axes(Sketch &s, double x = 5, double y = 19)
{
    // The axes cross at (x, y). The default puts the origin at the lower left and leaves room for
    // a graph; callers with another origin pass it. The pen stays grey afterwards, so each caller
    // sets its own before drawing data.
    s.pen(grey, 1.1);
    s.line(1.5, y, 22.5, y);
    s.line(x, 22.5, x, 1.5);
}

void toolFunctionGraph(Sketch &s)
{
    axes(s, 6, 15);
    QPainterPath curve(pt(1.5, 22));
    curve.cubicTo(pt(8, 2), pt(14, 26), pt(22.5, 3));
    s.pen(blue, 1.9);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(curve);
}

void toolStatGraph(Sketch &s)
{
    s.pen(ink, 1.0);
    const double heights[] = {8, 14, 18, 11};
    // Four bars, 4 wide at steps of 5, from 3 to 22. The y axis points down, so a bar of height 8
    // starts at 21 - 8 = 13 to stand on the base line at 21.
    for (int i = 0; i < 4; ++i)
        s.rect(3 + i * 5, 21 - heights[i], 4, heights[i], i % 2 ? blue : tint);
    s.pen(ink, 1.4);
    s.line(1.5, 21, 22.5, 21);
}

void toolNormalCurve(Sketch &s)
{
    QPainterPath bell(pt(1.5, 20));
    // A normal curve with centre 12 and spread 4, turned upright by subtracting from the base at
    // 20: its peak is at y = 5 and at x = 8 it is at about 10.9. Steps of 0.5 are exact in binary,
    // so the loop reaches 22.5 without a tolerance.
    for (double x = 1.5; x <= 22.5; x += 0.5)
        bell.lineTo(x, 20 - 15 * std::exp(-std::pow((x - 12) / 4.0, 2) / 2));
    // A copy is closed along the base and filled without a pen, then the open curve is stroked.
    // Stroking the closed path would draw the blue line along the base and the ends too.
    QPainterPath area = bell;
    area.lineTo(22.5, 20);
    area.closeSubpath();
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(tint);
    s.p.drawPath(area);
    s.pen(blue, 1.8);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(bell);
    s.pen(ink, 1.3);
    s.line(1.5, 20, 22.5, 20);
}

void toolVenn2(Sketch &s)
{
    s.pen(ink, 1.4);
    // The fourth colour value is the opacity; the circles are see-through so that the overlap
    // shows both colours. The centres are 7 apart and the radii 6.5.
    s.circle(pt(8.5, 12), 6.5, QColor(0x34, 0x65, 0xa4, 0x50));
    s.circle(pt(15.5, 12), 6.5, QColor(0xcc, 0x00, 0x00, 0x40));
}

void toolVenn3(Sketch &s)
{
    s.pen(ink, 1.3);
    s.circle(pt(8.5, 9), 5.8, QColor(0x34, 0x65, 0xa4, 0x50));
    s.circle(pt(15.5, 9), 5.8, QColor(0xcc, 0x00, 0x00, 0x40));
    s.circle(pt(12, 15.5), 5.8, QColor(0x4e, 0x9a, 0x06, 0x50));
}

void toolNumberLine(Sketch &s)
{
    s.pen(ink, 1.5);
    s.line(3, 14, 21, 14);
    s.arrowHead(pt(12, 14), pt(23, 14));
    s.arrowHead(pt(12, 14), pt(1, 14));
    s.pen(ink, 1.1);
    // Marks at 5, 9.67, 14.34 and 19.01; the limit of 19.1 lets the fourth one in. The red dot
    // below sits on the third.
    for (double x = 5; x <= 19.1; x += 4.67)
        s.line(x, 11, x, 17);
    s.dot(pt(14.3, 14), red, 2);
}

void toolGridPapers(Sketch &s)
{
    s.pen(ink, 1.3);
    s.rect(2.5, 2.5, 19, 19, paper);
    s.pen(blue, 0.8);
    // Divides the sheet of 19 into five cells of 3.8, with lines at 6.3, 10.1, 13.9 and 17.7. The
    // limit stays below 21.5, where the frame already has a line.
    for (double v = 2.5 + 19 / 5.0; v < 21.4; v += 19 / 5.0) {
        s.line(v, 2.5, v, 21.5);
        s.line(2.5, v, 21.5, v);
    }
}

void toolUnitCircle(Sketch &s)
{
    axes(s, 12, 12);
    s.pen(ink, 1.5);
    s.circle(middle, 8.5, Qt::transparent);
    const QPointF at = onCircle(middle, 8.5, 40);
    s.pen(red, 1.6);
    s.line(middle, at);
    // Drops from the point on the circle to the level axis at y = 12, giving the right triangle
    // with the radius.
    s.dashed(at, pt(at.x(), 12), blue);
    s.dot(at, red, 1.8);
}

void toolTreeDiagram(Sketch &s)
{
    s.pen(ink, 1.3);
    const QPointF root(3, 12), up(11, 6.5), down(11, 17.5);
    s.line(root, up);
    s.line(root, down);
    for (QPointF leaf : {pt(20, 3), pt(20, 9.5)})
        s.line(up, leaf);
    for (QPointF leaf : {pt(20, 14.5), pt(20, 21)})
        s.line(down, leaf);
    // Drawn after the branches so that the dots cover the line ends. The leaves repeat the
    // coordinates used above and have to be changed in both places.
    for (QPointF at : {root, up, down, pt(20, 3), pt(20, 9.5), pt(20, 14.5), pt(20, 21)})
        s.dot(at, blue, 1.7);
}

void toolClock(Sketch &s)
{
    s.pen(ink, 1.5);
    s.circle(middle, 10, paper);
    s.pen(ink, 1.0);
    // h counts hours and each hour is 30 degrees, so steps of 3 give marks at 0, 90, 180 and 270.
    for (int h = 0; h < 12; h += 3)
        s.line(onCircle(middle, 10, h * 30), onCircle(middle, 8, h * 30));
    s.pen(ink, 1.8);
    // Angles run counterclockwise from the right: twelve is at 90, so 150 points to ten. The long
    // red hand at 60 points to one.
    s.line(middle, onCircle(middle, 5, 150));
    s.pen(red, 1.3);
    s.line(middle, onCircle(middle, 8, 60));
}

// A small framed picture of a triangle. The triangle is given in fractions of the side, so it fits
// any size: with side 9 its base runs from x + 1.35 to x + 7.65.
void thumbnail(Sketch &s, double x, double y, double side, const QColor &frame = ink)
{
    // The frame colour also decides the width: any colour but ink gives a thicker frame, which
    // makes the chosen thumbnail in toolGallerySelect() stand out.
    s.pen(frame, frame == ink ? 1.0 : 1.8);
    s.rect(x, y, side, side, paper);
    s.p.setPen(Qt::NoPen);
    s.shape({pt(x + side * 0.15, y + side * 0.85), pt(x + side * 0.85, y + side * 0.85),
                pt(x + side * 0.5, y + side * 0.2)},
        blue);
}

void toolGallerySelect(Sketch &s)
{
    thumbnail(s, 2, 2, 9);
    thumbnail(s, 13, 2, 9, red);
    thumbnail(s, 2, 13, 9);
    thumbnail(s, 13, 13, 9);
}

void toolGalleryUse(Sketch &s)
{
    thumbnail(s, 4, 1, 9);
    // Overlaps the first thumbnail and, being drawn later, hides most of it, so the two look like
    // a pile.
    thumbnail(s, 2, 3, 9);
    s.arrow(pt(9, 13), pt(15, 19), red);
    s.pen(ink, 1.5);
    s.shape({pt(13, 22.5), pt(23, 22.5), pt(18, 13)});
}

void toolSelect(Sketch &s)
{
    s.pen(ink, 1.3);
    s.shape({pt(6, 2.5), pt(6, 19.5), pt(10, 15.5), pt(13, 22), pt(16, 20.8), pt(13, 14.5),
                pt(18.5, 14.5)},
        paper);
}

// --- The drawing commands --------------------------------------------------

void gadLine(Sketch &s)
{
    // The line y = 20 - x / 2. GAD2() and GAD3() mark points worked out from it, so moving it
    // means working those out again.
    s.pen(ink, 1.6);
    s.line(2, 19, 22, 9);
}

void GAD0(Sketch &s)
{
    s.pen(ink, 1.7);
    QPainterPath free(pt(3, 18));
    free.cubicTo(pt(8, 5), pt(13, 22), pt(20, 6));
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(free);
    s.dot(pt(20, 6), ink, 1.8);
}

void GAD1(Sketch &s)
{
    // Sixteen dots at 3, 9, 15 and 21 both ways. The line drawn below starts at (3, 21) and ends
    // at (15, 9), both dots of this grid.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            s.dot(pt(3 + column * 6, 3 + row * 6), grey, 1.1);
    s.pen(ink, 1.7);
    s.line(3, 21, 15, 9);
    s.pen(red, 1.4);
    s.circle(pt(15, 9), 2.6, Qt::transparent);
}

void GAD2(Sketch &s)
{
    s.pen(ink, 1.5);
    s.circle(pt(10, 10), 7, Qt::transparent);
    // Putting y = 20 - x / 2 into the circle about (10, 10) with radius 7 gives x = 16.8 and x =
    // 7.2. The first, at y = 11.6, is the point ringed below.
    gadLine(s);
    s.pen(red, 1.5);
    // The snapped point: where the line leaves the circle.
    s.circle(pt(16.8, 11.6), 2.4, Qt::transparent);
}

void GAD3(Sketch &s)
{
    s.pen(ink, 1.5);
    s.circle(pt(10, 10), 7, Qt::transparent);
    gadLine(s);
    s.pen(ink, 1.5);
    s.line(15, 2, 15, 22);
    s.pen(red, 1.5);
    // All the crossings of the three figures: the line and the circle at x = 16.8 and 7.2, the
    // upright at x = 15 with the circle at 10 - 4.9 and 10 + 4.9, and with the line at 20 - 7.5 =
    // 12.5.
    for (QPointF at : {pt(16.8, 11.6), pt(7.2, 16.4), pt(15, 5.1), pt(15, 14.9), pt(15, 12.5)})
        s.circle(at, 1.8, Qt::transparent);
}

void autoPoints(Sketch &s)
{
    s.pen(ink, 1.4);
    s.shape({pt(3, 20), pt(21, 20), pt(9, 5)}, Qt::transparent);
    for (QPointF at : {pt(3, 20), pt(21, 20), pt(9, 5)})
        s.dot(at, red, 2.3);
}

void formatPainter(Sketch &s)
{
    s.pen(ink, 1.2);
    s.rect(3, 3, 15, 6, QColor(0xfc, 0xe9, 0x4f));
    s.polyline({pt(18, 6), pt(21, 6), pt(21, 12), pt(12, 12), pt(12, 15)});
    s.rect(10.5, 15, 3, 7, ink);
}

void gridShow(Sketch &s)
{
    s.pen(blue, 1.1);
    // Lines at 2, 7, 12, 17 and 22, five each way; the extra 0.1 in the limit is there for the
    // last.
    for (double v = 2; v <= 22.1; v += 5) {
        s.line(v, 2, v, 22);
        s.line(2, v, 22, v);
    }
}

void gridIsometric(Sketch &s)
{
    s.p.save();
    // The sloping lines start well above and below the square to reach its corners, so they are
    // cut off here. The restore at the end lifts the clip.
    s.p.setClipRect(QRectF(2, 2, 20, 20));
    s.pen(blue, 1.0);
    // Vertical lines d apart; the lines at 30 degrees meet them every h.
    const double d = 6, h = d * 2 / std::sqrt(3.0), rise = 20 * std::tan(M_PI / 6);
    for (double x = 3; x <= 22; x += d)
        s.line(x, 2, x, 22);
    // A sloping line climbs or falls about 11.5 on its way across. Starting 4 h, about 28 units,
    // outside the square at both ends leaves no corner without lines.
    for (double y = 2 - 4 * h; y <= 22 + 4 * h; y += h) {
        s.line(2, y, 22, y + rise);
        s.line(2, y, 22, y - rise);
    }
    s.p.restore();
}

// A dashed frame with a handle on each corner. Its inside is transparent, so it can go on after
// the figures without hiding them.
void selectionFrame(Sketch &s, double x, double y, double w, double h)
{
    s.pen(blue, 1.0, Qt::DashLine);
    s.rect(x, y, w, h, Qt::transparent);
    // Each handle is a square of 2.6 centred on its corner. The pen is set again because the
    // frame's dashed one would carry over.
    for (QPointF at : {pt(x, y), pt(x + w, y), pt(x, y + h), pt(x + w, y + h)}) {
        s.pen(blue, 0.9);
        s.rect(at.x() - 1.3, at.y() - 1.3, 2.6, 2.6, paper);
    }
}

void group(Sketch &s)
{
    s.pen(ink, 1.3);
    s.circle(pt(8.5, 9), 4.5);
    s.rect(11, 11, 8, 8);
    // One frame round both figures stands for a group; ungroup() draws a frame for each.
    selectionFrame(s, 2.5, 2.5, 19, 19);
}

void ungroup(Sketch &s)
{
    s.pen(ink, 1.3);
    s.circle(pt(7, 7), 3.6);
    s.rect(13.5, 13.5, 7, 7);
    selectionFrame(s, 2.2, 2.2, 9.6, 9.6);
    selectionFrame(s, 12.2, 12.2, 9.6, 9.6);
}

// Draws the squares in list order, so a later one covers the earlier and the last is in front. The
// flag fills the chosen square blue: layoutFront() lists it last and layoutBack() first.
void stacked(Sketch &s, std::initializer_list<std::pair<QPointF, bool>> squares)
{
    for (const auto &[at, chosen] : squares) {
        s.pen(ink, 1.2);
        s.rect(at.x(), at.y(), 10, 10, chosen ? blue : pale);
    }
}

void layoutFront(Sketch &s)
{
    stacked(s, {{pt(2, 2), false}, {pt(7, 7), false}, {pt(12, 12), true}});
}

void layoutBack(Sketch &s)
{
    stacked(s, {{pt(2, 2), true}, {pt(7, 7), false}, {pt(12, 12), false}});
}

void layoutForward(Sketch &s)
{
    stacked(s, {{pt(2, 9), false}, {pt(8, 13), true}});
    s.arrow(pt(17, 10), pt(17, 1), green);
}

void layoutBackward(Sketch &s)
{
    stacked(s, {{pt(2, 9), true}, {pt(8, 13), false}});
    s.arrow(pt(17, 1), pt(17, 10), red);
}

void lockFigures(Sketch &s)
{
    s.pen(ink, 2);
    s.p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, so this is the upper half of the ellipse. It
    // ends at y = 9, where the two short lines carry the shackle down to the body at 11.
    s.p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    s.line(7, 9, 7, 11);
    s.line(17, 9, 17, 11);
    s.pen(ink, 1.2);
    s.rect(4.5, 11, 15, 11, QColor(0xed, 0xd4, 0x00));
    s.dot(pt(12, 16), ink, 1.6);
}

// Draws the axis from a to b, the triangle, and its image under the reflection as a dashed
// outline. Axis and transform arrive separately and must describe the same mirror line.
void mirrored(Sketch &s, QTransform reflection, QPointF a, QPointF b)
{
    s.pen(red, 1.4, Qt::DashLine);
    s.line(a, b);
    const QPolygonF triangle({pt(4, 4), pt(10, 4), pt(4, 9)});
    s.pen(ink, 1.3);
    s.shape(triangle, blue);
    s.pen(ink, 1.1, Qt::DashLine);
    s.shape(reflection.map(triangle), Qt::transparent);
}

void reflectVertical(Sketch &s)
{
    // The transform maps x to 24 - x and leaves y alone, so (10, 4) goes to (14, 4) and points at
    // x = 12 stay where they are.
    mirrored(s, QTransform(-1, 0, 0, 1, 24, 0), pt(12, 1), pt(12, 23));
}

void reflectHorizontal(Sketch &s)
{
    // Maps y to 24 - y: (4, 9) goes to (4, 15), and the level line y = 12 is fixed.
    mirrored(s, QTransform(1, 0, 0, -1, 0, 24), pt(1, 12), pt(23, 12));
}

void reflectObliqueUp(Sketch &s)
{
    // y = x runs up to the right: the picture's anti-diagonal.
    s.pen(red, 1.4, Qt::DashLine);
    s.line(1, 23, 23, 1);
    const QPolygonF triangle({pt(3, 3), pt(10, 3), pt(3, 10)});
    s.pen(ink, 1.3);
    s.shape(triangle, blue);
    s.pen(ink, 1.1, Qt::DashLine);
    // Maps (x, y) to (24 - y, 24 - x): (10, 3) becomes (21, 14). Points with x + y = 24 stay put,
    // and those are the points of the red line.
    s.shape(QTransform(0, -1, -1, 0, 24, 24).map(triangle), Qt::transparent);
}

void reflectObliqueDown(Sketch &s)
{
    s.pen(red, 1.4, Qt::DashLine);
    s.line(1, 1, 23, 23);
    const QPolygonF triangle({pt(21, 3), pt(14, 3), pt(21, 10)});
    s.pen(ink, 1.3);
    s.shape(triangle, blue);
    s.pen(ink, 1.1, Qt::DashLine);
    // Swaps x and y, so (14, 3) becomes (3, 14) and the diagonal from (1, 1) to (23, 23) is the
    // mirror line.
    s.shape(QTransform(0, 1, 1, 0, 0, 0).map(triangle), Qt::transparent);
}

// One link of a chain, centred on a point. It is drawn level about the origin and turned by the
// painter, whose state is put back afterwards.
void link(Sketch &s, QPointF at, double angle, const QColor &colour)
{
    s.p.save();
    s.p.translate(at);
    s.p.rotate(angle);
    s.pen(colour, 2.2);
    s.p.setBrush(Qt::NoBrush);
    // The corner radius is half the height of 5.6, which rounds the ends to half circles.
    s.p.drawRoundedRect(QRectF(-5.5, -2.8, 11, 5.6), 2.8, 2.8);
    s.p.restore();
}

void removeLinks(Sketch &s)
{
    link(s, pt(7, 16), -45, ink);
    link(s, pt(17, 8), -45, ink);
    s.pen(red, 1.6);
    s.line(10, 9, 8, 6);
    s.line(14, 15, 16, 18);
}

void blueLink(Sketch &s)
{
    // The centres are 9.9 apart, less than the link's length of 11, so the two overlap like a
    // closed chain; removeLinks() moves them to 12.8 apart.
    link(s, pt(8.5, 15.5), -45, blue);
    link(s, pt(15.5, 8.5), -45, blue);
}

void whiteBoard(Sketch &s)
{
    s.pen(ink, 1.4);
    s.line(7, 17, 4, 23);
    s.line(17, 17, 20, 23);
    s.rect(2, 3, 20, 14, paper);
    s.pen(blue, 1.6);
    QPainterPath scribble(pt(5, 13));
    scribble.cubicTo(pt(8, 5), pt(11, 15), pt(18, 7));
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(scribble);
}

// --- Main toolbar, office connections, graph toolbar -----------------------

void plusSign(Sketch &s, QPointF at, const QColor &colour = green)
{
    s.pen(colour, 2.4);
    s.line(at - pt(3.5, 0), at + pt(3.5, 0));
    s.line(at - pt(0, 3.5), at + pt(0, 3.5));
}

void ToolbarNewPage(Sketch &s)
{
    s.page(3, 2, 14, 19);
    s.pen(blue, 1.2);
    s.shape({pt(5.5, 16), pt(12.5, 16), pt(9, 10)});
    plusSign(s, pt(18.5, 18.5));
}

void ToolbarNewCopyPage(Sketch &s)
{
    s.page(2, 1, 12, 16, pale);
    // The second page goes over the pale one, 4 units further right and down, so only an edge of
    // the first still shows.
    s.page(6, 5, 12, 16);
    s.pen(blue, 1.2);
    s.shape({pt(8, 18), pt(14, 18), pt(11, 12)});
    plusSign(s, pt(19, 19));
}

// A page with a coloured label, shared by the pictures for the office programs, which differ only
// in letter and colour.
void letterPage(Sketch &s, const QString &letter, const QColor &colour)
{
    s.page(4, 1.5, 16, 21);
    s.pen(colour, 1.0);
    // Starts 2 units left of the page so that the label overhangs it. The letter gets the same
    // rectangle and so stays with the label when that moves.
    s.rect(2, 7, 13, 11, colour);
    s.text(QRectF(2, 7, 13, 11), letter, 10, paper, false, false, true);
}

void wordWin(Sketch &s)
{
    letterPage(s, QStringLiteral("W"), QColor(0x2b, 0x57, 0x9a));
}

void powerpointWin(Sketch &s)
{
    letterPage(s, QStringLiteral("P"), QColor(0xc4, 0x3e, 0x1c));
}

void oneNoteWin(Sketch &s)
{
    letterPage(s, QStringLiteral("N"), QColor(0x80, 0x39, 0x7b));
}

void pagesMac(Sketch &s)
{
    letterPage(s, QStringLiteral("Pg"), orange);
}

void keynoteMac(Sketch &s)
{
    letterPage(s, QStringLiteral("K"), QColor(0x1d, 0x8f, 0xe1));
}

void libreOffice(Sketch &s)
{
    letterPage(s, QStringLiteral("LO"), QColor(0x18, 0xa3, 0x03));
}

void mathML(Sketch &s)
{
    s.page(3, 1.5, 18, 21);
    s.text(QRectF(4, 7, 16, 12), QStringLiteral("<m>"), 9, QColor(0xa4, 0x00, 0x00), false, false,
        true);
}

void latex(Sketch &s)
{
    s.page(3, 1.5, 18, 21);
    s.text(QRectF(4, 7, 16, 12), QStringLiteral("TeX"), 9, ink, true, false, true);
}

void GreenTick(Sketch &s)
{
    s.pen(green, 3.6);
    s.polyline({pt(3, 13), pt(9, 19), pt(21, 5)});
}

void RedCross(Sketch &s)
{
    s.pen(red, 3.6);
    s.line(5, 5, 19, 19);
    s.line(19, 5, 5, 19);
}

// --- Film strip ------------------------------------------------------------

void FilmStripLeft(Sketch &s)
{
    s.p.setPen(Qt::NoPen);
    s.shape({pt(16, 4), pt(16, 20), pt(6, 12)}, ink);
}

void FilmStripRight(Sketch &s)
{
    s.p.setPen(Qt::NoPen);
    // The triangle of FilmStripLeft() mirrored about x = 12: 16 becomes 8 and 6 becomes 18.
    s.shape({pt(8, 4), pt(8, 20), pt(18, 12)}, ink);
}

// --- Menus without a picture of their own ----------------------------------

void merge(Sketch &s)
{
    s.page(1, 1, 10, 13, pale);
    s.page(13, 10, 10, 13);
    s.arrow(pt(8, 16), pt(14.5, 16), green);
}

// A page with a wide band for a short word; callers pass three letters, set at 6.5 in a band of
// 17. The word is read as Latin-1, so other characters would not survive.
void formatPage(Sketch &s, const char *format, const QColor &colour)
{
    s.page(3, 1.5, 18, 21);
    s.pen(colour, 1.0);
    s.rect(1, 10, 17, 8, colour);
    s.text(QRectF(1, 10, 17, 8), QLatin1String(format), 6.5, paper, false, false, true);
}

void saveAsSvg(Sketch &s)
{
    formatPage(s, "SVG", orange);
}

void saveAsBmp(Sketch &s)
{
    formatPage(s, "BMP", purple);
}

void saveAsJpg(Sketch &s)
{
    formatPage(s, "JPG", green);
}

void saveAsPng(Sketch &s)
{
    formatPage(s, "PNG", blue);
}

void whatsNew(Sketch &s)
{
    formatPage(s, "NEW", red);
}

void saveAsTif(Sketch &s)
{
    formatPage(s, "TIF", QColor(0x8f, 0x59, 0x02));
}

void breakConnection(Sketch &s)
{
    // The same positions as in removeLinks(), in blue; the red stroke comes last so that it
    // crosses both links.
    link(s, pt(7, 16), -45, blue);
    link(s, pt(17, 8), -45, blue);
    s.pen(red, 2.4);
    s.line(4, 4, 20, 20);
}

void integrateWord(Sketch &s)
{
    // Takes the finished picture of wordWin() and sets the plus over its lower right corner, so a
    // change there shows up here too.
    wordWin(s);
    plusSign(s, pt(19, 19));
}

void convertOle(Sketch &s)
{
    s.page(1, 1, 11, 14);
    s.pen(QColor(0x2b, 0x57, 0x9a), 1.0);
    s.rect(1, 5, 8, 6, QColor(0x2b, 0x57, 0x9a));
    s.arrow(pt(10, 14), pt(15, 18), green);
    thumbnail(s, 14, 13, 9);
}

void saveToGallery(Sketch &s)
{
    s.pen(ink, 1.5);
    s.shape({pt(2, 13), pt(10, 13), pt(6, 5)});
    s.arrow(pt(9, 10), pt(14, 13), green);
    // The three thumbnails step down and to the left, each covering part of the one before.
    thumbnail(s, 15, 5, 8);
    thumbnail(s, 13, 8, 8);
    thumbnail(s, 11, 12, 9);
}

void grid(Sketch &s)
{
    gridShow(s);
    s.pen(ink, 1.0);
    // Filled, so it hides the grid lines beneath; it has to follow gridShow(). The three dots
    // suggest a dialog box.
    s.rect(12, 14, 11, 9, paper);
    for (double x : {14.5, 17.5, 20.5})
        s.dot(pt(x, 18.5), ink, 1.0);
}

// Takes a number besides the sketch and so cannot stand in the table of painters; paint() calls it
// when the name ends in a digit.
void recentFile(Sketch &s, int number)
{
    s.page(3, 1.5, 18, 21);
    s.text(QRectF(4, 8, 14, 12), QString::number(number), 11, blue, false, false, true);
}

// --- Text editor ----------------------------------------------------------

void glyph(Sketch &s, const QString &text, double height = 17, bool serif = false,
    bool italic = false, bool bold = false)
{
    // One box for the whole square, less a margin of 1. Both the font buttons and the table of
    // characters are drawn through here, so a change moves them all.
    s.text(QRectF(1, 1, 22, 22), text, height, ink, serif, italic, bold);
}

// Sets an x low in the square and hands over to the mark with a blue pen ready. The mark is a
// plain function pointer, so a lambda passed here cannot capture anything.
void letterWithMark(Sketch &s, void (*mark)(Sketch &))
{
    s.text(QRectF(4, 9, 16, 14), QStringLiteral("x"), 17, ink, true, true);
    s.pen(blue, 1.5);
    mark(s);
}

void power(Sketch &s)
{
    s.text(QRectF(1, 8, 14, 15), QStringLiteral("x"), 17, ink, true, true);
    // An empty dashed box shows the place to be filled in. subscript() has the same box, 12 units
    // lower.
    s.pen(blue, 1.1, Qt::DashLine);
    s.rect(15, 2, 7, 8, Qt::transparent);
}

void subscript(Sketch &s)
{
    s.text(QRectF(1, 2, 14, 15), QStringLiteral("x"), 17, ink, true, true);
    s.pen(blue, 1.1, Qt::DashLine);
    s.rect(15, 14, 7, 8, Qt::transparent);
}

void rootSign(Sketch &s)
{
    s.pen(ink, 1.6);
    s.polyline({pt(2, 14), pt(5, 13), pt(8, 21), pt(13, 3), pt(22, 3)});
    s.pen(blue, 1.0, Qt::DashLine);
    // The place for the content, kept under the bar of the root, which runs at y = 3 from 13 to
    // 22.
    s.rect(13, 6, 8, 13, Qt::transparent);
}

void squareRoot(Sketch &s)
{
    rootSign(s);
}

void root(Sketch &s)
{
    rootSign(s);
    s.text(QRectF(1, 3, 7, 8), QStringLiteral("n"), 8, blue, true, true);
}

void box(Sketch &s)
{
    s.pen(ink, 1.4);
    s.rect(3, 4, 18, 16, Qt::transparent);
    s.text(QRectF(5, 5, 14, 14), QStringLiteral("x"), 15, ink, true, true);
}

void lineOver(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) { k.line(6, 5, 18, 5); });
}

void arcOver(Sketch &s)
{
    // From 20 to 160 degrees, so even about the top at 90, which lies at y = 8 - 4.
    letterWithMark(s, [](Sketch &k) { k.arc(pt(12, 8), 7, 4, 20, 140); });
}

void dotOver(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) { k.dot(pt(12, 4.5), blue, 1.9); });
}

void doubleDotOver(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) {
        k.dot(pt(8.5, 4.5), blue, 1.9);
        k.dot(pt(15.5, 4.5), blue, 1.9);
    });
}

void hatOver(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) { k.polyline({pt(7, 7), pt(12, 2.5), pt(17, 7)}); });
}

void vectorLeft(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) {
        // The shaft stops at 8 and leaves the stretch to the tip at 3 to the arrow head. The first
        // point given to the head only sets its direction.
        k.line(8, 5, 20, 5);
        k.arrowHead(pt(20, 5), pt(3, 5), blue, 4.5);
    });
}

void vectorRight(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) {
        k.line(4, 5, 16, 5);
        k.arrowHead(pt(3, 5), pt(21, 5), blue, 4.5);
    });
}

void vectorBoth(Sketch &s)
{
    letterWithMark(s, [](Sketch &k) {
        k.line(7, 5, 17, 5);
        k.arrowHead(pt(20, 5), pt(3, 5), blue, 4.5);
        k.arrowHead(pt(3, 5), pt(21, 5), blue, 4.5);
    });
}

// A large sign on the left with the upper limit b and the lower limit a to its right. The integral
// asks for a serif sign, the sum and the product do not.
void withLimits(Sketch &s, const QString &sign, bool serif)
{
    s.text(QRectF(1, 1, 15, 22), sign, 19, ink, serif);
    s.text(QRectF(15, 1, 8, 8), QStringLiteral("b"), 8, blue, true, true);
    s.text(QRectF(15, 15, 8, 8), QStringLiteral("a"), 8, blue, true, true);
}

void integral(Sketch &s)
{
    withLimits(s, QStringLiteral("\u222B"), true);
}

void summation(Sketch &s)
{
    withLimits(s, QStringLiteral("\u03A3"), false);
}

void product(Sketch &s)
{
    withLimits(s, QStringLiteral("\u220F"), false);
}

void bounds(Sketch &s)
{
    s.text(QRectF(1, 2, 15, 20), QStringLiteral("[ ]"), 17, ink);
    s.text(QRectF(15, 1, 8, 8), QStringLiteral("b"), 8, blue, true, true);
    s.text(QRectF(15, 15, 8, 8), QStringLiteral("a"), 8, blue, true, true);
}

void combination(Sketch &s)
{
    // n stands high before the letter and r low after it; permutation() keeps the same three boxes
    // and changes only the letter.
    s.text(QRectF(1, 1, 8, 9), QStringLiteral("n"), 9, blue, true, true);
    s.text(QRectF(5, 3, 14, 18), QStringLiteral("C"), 17, ink, true);
    s.text(QRectF(16, 14, 8, 9), QStringLiteral("r"), 9, blue, true, true);
}

void permutation(Sketch &s)
{
    s.text(QRectF(1, 1, 8, 9), QStringLiteral("n"), 9, blue, true, true);
    s.text(QRectF(5, 3, 14, 18), QStringLiteral("P"), 17, ink, true);
    s.text(QRectF(16, 14, 8, 9), QStringLiteral("r"), 9, blue, true, true);
}

void dxAt(Sketch &s)
{
    s.text(QRectF(1, 1, 15, 10), QStringLiteral("d"), 10, ink, true, true);
    s.pen(ink, 1.2);
    s.line(2, 12, 15, 12);
    s.text(QRectF(1, 13, 15, 10), QStringLiteral("dx"), 10, ink, true, true);
    s.pen(blue, 1.5);
    // The upright line with a small a at its foot is the usual sign for a derivative taken at the
    // value a.
    s.line(18, 2, 18, 22);
    s.text(QRectF(19, 15, 5, 8), QStringLiteral("a"), 7, blue, true, true);
}

void limit(Sketch &s)
{
    s.text(QRectF(1, 2, 22, 12), QStringLiteral("lim"), 12, ink, true);
    s.text(QRectF(1, 15, 22, 8), QStringLiteral("x\u2192a"), 7, blue, true, true);
}

void matrix(Sketch &s)
{
    s.pen(ink, 1.5);
    // Each bracket is one open line whose short ends point inwards. toolsGrid() shows this same
    // picture.
    s.polyline({pt(5, 2), pt(2, 2), pt(2, 22), pt(5, 22)});
    s.polyline({pt(19, 2), pt(22, 2), pt(22, 22), pt(19, 22)});
    for (double x : {8.0, 16.0})
        for (double y : {7.0, 17.0})
            s.dot(pt(x, y), blue, 2.0);
}

void vectorColumn(Sketch &s)
{
    s.pen(ink, 1.5);
    // The bracket is part of an ellipse: from 110 over 140 degrees to 250, even about 180, the
    // left side. The other runs from -70 to 70, even about 0, the right side.
    s.arc(pt(8, 12), 4, 10, 110, 140);
    s.arc(pt(16, 12), 4, 10, -70, 140);
    s.dot(pt(12, 7), blue, 2.0);
    s.dot(pt(12, 17), blue, 2.0);
}

void piecewiseDefined(Sketch &s)
{
    s.text(QRectF(1, 1, 7, 22), QStringLiteral("{"), 20, ink);
    s.pen(blue, 1.6);
    s.line(10, 7, 21, 7);
    s.line(10, 17, 21, 17);
}

void scientificNotation(Sketch &s)
{
    s.text(QRectF(1, 7, 17, 14), QStringLiteral("\u00D710"), 11, ink);
    s.text(QRectF(17, 2, 6, 8), QStringLiteral("n"), 8, blue, true, true);
}

void shortDivision(Sketch &s)
{
    s.pen(ink, 1.6);
    s.p.setBrush(Qt::NoBrush);
    // From -80 to 80 degrees, so it bulges to the right and reads as the closing bracket before
    // the number; the bar starts at its right edge, 3 + 3 = 6.
    s.arc(pt(3, 14), 3, 8, -80, 160);
    s.line(6, 6, 22, 6);
    s.text(QRectF(8, 8, 14, 13), QStringLiteral("12"), 11, blue);
}

void fontBold(Sketch &s)
{
    glyph(s, QStringLiteral("B"), 18, false, false, true);
}

void fontItalic(Sketch &s)
{
    glyph(s, QStringLiteral("I"), 18, true, true, false);
}

void fontStrikeOut(Sketch &s)
{
    glyph(s, QStringLiteral("S"), 18);
    s.pen(red, 1.8);
    s.line(3, 12, 21, 12);
}

void fontIncrease(Sketch &s)
{
    s.text(QRectF(1, 4, 15, 19), QStringLiteral("A"), 18, ink);
    s.p.setPen(Qt::NoPen);
    // Points up, with its tip at y = 3 over a base at 9; fontDecrease() turns the triangle over
    // and pairs it with a smaller A.
    s.shape({pt(15.5, 9), pt(23, 9), pt(19.25, 3)}, green);
}

void fontDecrease(Sketch &s)
{
    s.text(QRectF(1, 8, 13, 15), QStringLiteral("A"), 12, ink);
    s.p.setPen(Qt::NoPen);
    s.shape({pt(15.5, 3), pt(23, 3), pt(19.25, 9)}, red);
}

void fontEquation(Sketch &s)
{
    s.text(QRectF(1, 3, 22, 18), QStringLiteral("x="), 15, blue, true, true);
}

// Four lines of text between the margins 3 and 21. A negative alignment is left, zero is centred
// and a positive one is right.
void justify(Sketch &s, int alignment)
{
    s.pen(ink, 1.8);
    const double lengths[] = {18, 12, 18, 10};
    for (int i = 0; i < 4; ++i) {
        const double length = lengths[i];
        // For a line of length 12 this gives 3, 12 - 6 = 6 or 21 - 12 = 9. The lines of 18 fill
        // the width and start at 3 in each case.
        const double x = alignment < 0 ? 3 : alignment > 0 ? 21 - length : 12 - length / 2;
        s.line(x, 5 + i * 4.7, x + length, 5 + i * 4.7);
    }
}

void justifyLeft(Sketch &s)
{
    justify(s, -1);
}

void justifyCentre(Sketch &s)
{
    justify(s, 0);
}

void justifyRight(Sketch &s)
{
    justify(s, 1);
}

void toolSymbols(Sketch &s)
{
    glyph(s, QStringLiteral("\u2264"), 18);
}

void toolsGreek(Sketch &s)
{
    glyph(s, QStringLiteral("\u03B1"), 20, true, true);
}

void toolsUCGreek(Sketch &s)
{
    glyph(s, QStringLiteral("\u03A9"), 18, true);
}

void toolsTools(Sketch &s)
{
    squareRoot(s);
}

void toolsWizards(Sketch &s)
{
    s.text(QRectF(1, 1, 13, 22), QStringLiteral("\u222B"), 20, ink, true);
    s.text(QRectF(11, 4, 12, 16), QStringLiteral("dx"), 10, blue, true, true);
}

void toolsDegree(Sketch &s)
{
    s.text(QRectF(1, 2, 22, 20), QStringLiteral("45\u00B0"), 12, ink);
}

void toolsGrid(Sketch &s)
{
    matrix(s);
}

void toolsNumber(Sketch &s)
{
    s.text(QRectF(1, 3, 22, 18), QStringLiteral("(n)"), 15, ink);
}

void optionsEquation(Sketch &s)
{
    // A gear: the options.
    s.p.save();
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(grey);
    // Eight teeth, each the same rectangle turned about the middle by another 45 degrees. The save
    // and restore inside the loop keep the turns from adding up, since each pass sets the full
    // angle.
    for (int i = 0; i < 8; ++i) {
        s.p.save();
        s.p.translate(middle);
        s.p.rotate(i * 45);
        s.p.drawRect(QRectF(-2, -10.5, 4, 5));
        s.p.restore();
    }
    // The disc of 7.5 covers the inner ends of the teeth, which start 5.5 from the middle, and
    // joins them into one wheel. The paper circle then leaves a ring.
    s.p.drawEllipse(middle, 7.5, 7.5);
    s.p.restore();
    s.circle(middle, 4.5, paper);
    s.text(QRectF(8, 8, 8, 8), QStringLiteral("x"), 9, blue, true, true);
}

void detectColumnVectors(Sketch &s)
{
    s.pen(ink, 1.4);
    s.arc(pt(7, 12), 3, 9, 110, 140);
    s.arc(pt(17, 12), 3, 9, -70, 140);
    s.text(QRectF(6, 3, 12, 8), QStringLiteral("a"), 9, blue, true, true);
    s.text(QRectF(6, 13, 12, 8), QStringLiteral("b"), 9, blue, true, true);
}

void tri(Sketch &s)
{
    s.pen(ink, 1.8);
    s.shape({pt(3, 19), pt(21, 19), pt(12, 4)}, Qt::transparent);
}

// --- Equation option pages and the interview: samples of each style ------

void sample(Sketch &s, const QRectF &box, const QString &text, double height,
    const QColor &colour = ink, bool italic = false, bool bold = false)
{
    // Serif is fixed here; callers choose only colour, italic and bold.
    s.text(box, text, height, colour, true, italic, bold);
}

/// n and r around C: n raised or lowered, before or after.
void combinationStyle(Sketch &s, bool nBefore, bool nRaised)
{
    sample(s, QRectF(6, 4, 12, 16), QStringLiteral("C"), 15);
    // nRaised counts only for an n before the C, where it picks y = 2 or y = 14. After the C, n is
    // at the top in either case, because r has the lower place there.
    const QRectF n = nBefore ? QRectF(1, nRaised ? 2 : 14, 6, 8) : QRectF(17, 2, 6, 8);
    sample(s, n, QStringLiteral("n"), 8, blue, true);
    sample(s, QRectF(17, 14, 6, 8), QStringLiteral("r"), 8, blue, true);
}

void ZrEComb1(Sketch &s)
{
    combinationStyle(s, true, true);
}

void ZrEComb2(Sketch &s)
{
    combinationStyle(s, false, true);
}

void ZrEComb3(Sketch &s)
{
    combinationStyle(s, true, false);
}

void integralBeside(Sketch &s)
{
    // Limits to the right of the sign. ZrEIntegral1() and integralStyle1() both come here, so the
    // two names show one picture.
    sample(s, QRectF(2, 1, 10, 22), QStringLiteral("\u222B"), 20);
    sample(s, QRectF(11, 1, 6, 7), QStringLiteral("b"), 7, blue, true);
    sample(s, QRectF(10, 16, 6, 7), QStringLiteral("a"), 7, blue, true);
    sample(s, QRectF(15, 7, 9, 10), QStringLiteral("x"), 9, ink, true);
}

void integralAboveBelow(Sketch &s)
{
    // A shorter sign than in integralBeside(), 13 against 20, which makes room for a limit above
    // and one below it.
    sample(s, QRectF(3, 5, 10, 14), QStringLiteral("\u222B"), 13);
    sample(s, QRectF(5, 0, 6, 6), QStringLiteral("b"), 6, blue, true);
    sample(s, QRectF(5, 18, 6, 6), QStringLiteral("a"), 6, blue, true);
    sample(s, QRectF(13, 7, 9, 10), QStringLiteral("x"), 9, ink, true);
}

void ZrEIntegral1(Sketch &s)
{
    integralBeside(s);
}

void ZrEIntegral2(Sketch &s)
{
    integralAboveBelow(s);
}

void twoNumbers(Sketch &s, const QString &between, double height)
{
    sample(s, QRectF(1, 5, 8, 14), QStringLiteral("2"), 12);
    sample(s, QRectF(15, 5, 8, 14), QStringLiteral("4"), 12);
    sample(s, QRectF(9, 8, 6, 7), between, height, blue);
}

void ZrEDecimal1(Sketch &s)
{
    sample(s, QRectF(1, 5, 9, 14), QStringLiteral("2"), 12);
    sample(s, QRectF(14, 5, 9, 14), QStringLiteral("3"), 12);
    s.dot(pt(12, 16.6), blue, 1.4);
}

void ZrEDecimal2(Sketch &s)
{
    sample(s, QRectF(1, 5, 9, 14), QStringLiteral("2"), 12);
    sample(s, QRectF(14, 5, 9, 14), QStringLiteral("3"), 12);
    s.dot(pt(12, 12), blue, 1.4);
}

void multiplyCross(Sketch &s)
{
    twoNumbers(s, QStringLiteral("\u00D7"), 9);
}

void multiplyDot(Sketch &s)
{
    sample(s, QRectF(1, 5, 8, 14), QStringLiteral("2"), 12);
    sample(s, QRectF(15, 5, 8, 14), QStringLiteral("4"), 12);
    // The dot is drawn as a figure at mid-height instead of being taken from a font, so
    // twoNumbers() is not used here.
    s.dot(pt(12, 12), blue, 1.3);
}

void multiplyStar(Sketch &s)
{
    twoNumbers(s, QStringLiteral("*"), 16);
}

void ZrEMultiply1(Sketch &s)
{
    multiplyCross(s);
}

void ZrEMultiply2(Sketch &s)
{
    multiplyDot(s);
}

void ZrEMultiply3(Sketch &s)
{
    multiplyStar(s);
}

/// -2: a hyphen, a long minus or a raised short minus before the digit.
void negativeStyle(Sketch &s, double length, double y)
{
    sample(s, QRectF(11, 4, 11, 16), QStringLiteral("2"), 14);
    s.pen(blue, 1.8);
    // The right end is fixed at 10, just before the digit, and the length grows to the left: 3.5
    // gives 6.5 to 10, and 8 gives 2 to 10. A y of 6 in place of 12 raises the sign.
    s.line(10 - length, y, 10, y);
}

void ZrENegative1(Sketch &s)
{
    negativeStyle(s, 3.5, 12.5);
}

void ZrENegative2(Sketch &s)
{
    negativeStyle(s, 8, 12);
}

void ZrENegative3(Sketch &s)
{
    negativeStyle(s, 3.5, 6);
}

void vectorLetter(Sketch &s, bool bold)
{
    // One flag settles both styles: the letter is either bold and upright or light and italic.
    sample(s, QRectF(5, 5, 14, 13), QStringLiteral("r"), 15, ink, !bold, bold);
}

void ZrEVector1(Sketch &s)
{
    vectorLetter(s, true);
}

void ZrEVector2(Sketch &s)
{
    vectorLetter(s, false);
    s.pen(blue, 1.5);
    s.line(7, 21, 17, 21);
}

void tildeBelow(Sketch &s)
{
    QPainterPath tilde(pt(6, 21.5));
    // The two halves join at (12, 20.5). The control points (11, 18) and (13, 23) lie opposite
    // each other about it, which makes the wave run smoothly through.
    tilde.cubicTo(pt(9, 18), pt(11, 18), pt(12, 20.5));
    tilde.cubicTo(pt(13, 23), pt(15, 23), pt(18, 19.5));
    s.pen(blue, 1.5);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(tilde);
}

void ZrEVector3(Sketch &s)
{
    vectorLetter(s, false);
    tildeBelow(s);
}

// An arrow to the right at y = 3, above a letter or a pair of letters. The shaft ends 2 units
// before the tip so that it does not show beyond the point of the head.
void arrowAbove(Sketch &s, double from, double to)
{
    s.pen(blue, 1.5);
    s.line(from, 3, to - 2, 3);
    s.arrowHead(pt(from, 3), pt(to, 3), blue, 4);
}

void ZrEVector4(Sketch &s)
{
    vectorLetter(s, false);
    arrowAbove(s, 6, 18);
}

void CPStyle1(Sketch &s)
{
    // The numbers do not run in parallel: CPStyle1, 2 and 3 show ZrEComb2, 3 and 1. Keep that in
    // mind when changing either set.
    ZrEComb2(s);
}

void CPStyle2(Sketch &s)
{
    ZrEComb3(s);
}

void CPStyle3(Sketch &s)
{
    ZrEComb1(s);
}

void pointNames(Sketch &s)
{
    // The same pair of letters under each of the DC pictures, which differ only in what is drawn
    // above it.
    sample(s, QRectF(2, 8, 20, 14), QStringLiteral("AB"), 13, ink, true);
}

void DCNone(Sketch &s)
{
    pointNames(s);
}

void DCLineSegment(Sketch &s)
{
    pointNames(s);
    s.pen(blue, 1.5);
    s.line(4, 5, 20, 5);
}

void DCLine(Sketch &s)
{
    pointNames(s);
    s.pen(blue, 1.5);
    // The shaft from 6 to 18 stops 3 short of both tips, at 3 and 21; each head takes its
    // direction from the middle.
    s.line(6, 5, 18, 5);
    s.arrowHead(pt(12, 5), pt(21, 5), blue, 4);
    s.arrowHead(pt(12, 5), pt(3, 5), blue, 4);
}

void DCVector(Sketch &s)
{
    pointNames(s);
    arrowAbove(s, 4, 21);
}

void caseLetter(Sketch &s, bool bold)
{
    // Bold and italic exclude each other, as in vectorLetter(), so LCBold() gets an upright
    // letter.
    sample(s, QRectF(5, 6, 14, 13), QStringLiteral("a"), 15, ink, !bold, bold);
}

void LCArrow(Sketch &s)
{
    caseLetter(s, false);
    arrowAbove(s, 6, 18);
}

void LCBold(Sketch &s)
{
    caseLetter(s, true);
}

void LCLineBelow(Sketch &s)
{
    caseLetter(s, false);
    s.pen(blue, 1.5);
    s.line(7, 21, 17, 21);
}

void LCTildeBelow(Sketch &s)
{
    caseLetter(s, false);
    tildeBelow(s);
}

void integralStyle1(Sketch &s)
{
    integralBeside(s);
}

void integralStyle2(Sketch &s)
{
    integralAboveBelow(s);
}

void matrixOptions(Sketch &s)
{
    s.pen(ink, 1.3);
    s.polyline({pt(4, 2), pt(2, 2), pt(2, 22), pt(4, 22)});
    s.polyline({pt(20, 2), pt(22, 2), pt(22, 22), pt(20, 22)});
    // The four entries are centred 5.5 either side of 12; taking off half of the 5 by 6 box turns
    // each centre into a corner. The gap between them holds the red cross.
    for (double x : {6.5, 17.5})
        for (double y : {6.5, 17.5})
            sample(s, QRectF(x - 2.5, y - 3, 5, 6), QStringLiteral("1"), 6);
    s.pen(red, 0.9);
    s.line(9.5, 12, 14.5, 12);
    s.line(12, 9.5, 12, 14.5);
    sample(s, QRectF(9.5, 2.5, 5, 5), QStringLiteral("a"), 5, red, true);
    sample(s, QRectF(14.5, 9.5, 5, 5), QStringLiteral("b"), 5, red, true);
}

void mult1(Sketch &s)
{
    multiplyCross(s);
}

void mult2(Sketch &s)
{
    multiplyDot(s);
}

void mult3(Sketch &s)
{
    multiplyStar(s);
}

void negStyle1(Sketch &s)
{
    ZrENegative1(s);
}

void negStyle2(Sketch &s)
{
    ZrENegative2(s);
}

void negStyle3(Sketch &s)
{
    ZrENegative3(s);
}

// --- Normal curve dialog, graph aspect, statistics -------------------------

void bellRegion(Sketch &s, bool middleShaded, bool tailsShaded)
{
    // The same curve as in toolNormalCurve(), centre 12, spread 4 and peak at y = 5, as a function
    // so that the shaded parts and the outline agree.
    const auto height
        = [](double x) { return 20 - 15 * std::exp(-std::pow((x - 12) / 4.0, 2) / 2); };
    // Fills the part between the curve and the base from one x to another. The path goes up from
    // the base, along the curve in steps of 0.25 and back down, so the sides of the region are
    // upright.
    const auto area = [&](double from, double to) {
        QPainterPath region(pt(from, 20));
        for (double x = from; x <= to + 0.01; x += 0.25)
            region.lineTo(x, height(x));
        region.lineTo(to, 20);
        region.closeSubpath();
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(QColor(0x34, 0x65, 0xa4, 0x90));
        s.p.drawPath(region);
    };
    // 8 and 16 are one spread of 4 either side of the centre. The tails begin at the same two
    // values, so the middle and the tails together make up the whole area.
    if (middleShaded)
        area(8, 16);
    if (tailsShaded) {
        area(1.5, 8);
        area(16, 22.5);
    }
    // The outline follows the shading, so the half-transparent fill does not tint it.
    QPainterPath bell(pt(1.5, height(1.5)));
    for (double x = 1.5; x <= 22.5; x += 0.5)
        bell.lineTo(x, height(x));
    s.pen(ink, 1.6);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(bell);
    s.pen(ink, 1.2);
    s.line(1.5, 20, 22.5, 20);
}

void normalShade(Sketch &s)
{
    bellRegion(s, true, false);
}

void normalNoShade(Sketch &s)
{
    bellRegion(s, false, false);
}

void normalInverseShade(Sketch &s)
{
    bellRegion(s, false, true);
}

void bivariate(Sketch &s)
{
    axes(s);
    for (QPointF at : {pt(7, 16), pt(9, 14.5), pt(11, 15), pt(12.5, 11), pt(15, 10), pt(17, 7.5),
             pt(19.5, 6), pt(14, 12.5)})
        s.dot(at, blue, 1.4);
}

void chance(Sketch &s)
{
    s.pen(ink, 1.3);
    s.p.setBrush(paper);
    s.p.drawRoundedRect(QRectF(3, 3, 18, 18), 3.5, 3.5);
    for (QPointF at : {pt(7.5, 7.5), pt(12, 12), pt(16.5, 16.5), pt(16.5, 7.5), pt(7.5, 16.5)})
        s.dot(at, ink, 1.6);
}

void highlighter(Sketch &s)
{
    s.p.setPen(Qt::NoPen);
    s.rect(2, 16, 14, 5, QColor(0xfc, 0xe9, 0x4f));
    s.p.save();
    // The pen is drawn lying along the x axis from its tip at -6 to 11 and then turned by -45
    // degrees, which puts the tip at the lower left, by the yellow stroke.
    s.p.translate(13, 14);
    s.p.rotate(-45);
    s.pen(ink, 1.1);
    s.rect(-2, -3, 13, 6, QColor(0xed, 0xd4, 0x00));
    s.shape({pt(-2, -3), pt(-6, -1.5), pt(-6, 1.5), pt(-2, 3)}, ink);
    s.p.restore();
}

void mask(Sketch &s)
{
    s.pen(ink, 1.0);
    for (int row = 0; row < 3; ++row)
        s.rect(3, 3 + row * 6, 18, 6, row == 1 ? pale : paper);
    s.pen(grey, 1.6);
    s.line(5, 12, 19, 12);
}

void pdf(Sketch &s)
{
    s.pen(ink, 1.0);
    const double heights[] = {3, 8, 14, 16, 11, 6, 2};
    // Seven bars of 2.9 set edge to edge, from 2 to 22.3, so there are no gaps as there are in
    // toolStatGraph().
    for (int i = 0; i < 7; ++i)
        s.rect(2 + i * 2.9, 21 - heights[i], 2.9, heights[i], tint);
    s.pen(ink, 1.3);
    s.line(1.5, 21, 22.5, 21);
}

void recalculate(Sketch &s)
{
    s.pen(green, 2.2);
    // Two arcs of 150 degrees, half a turn apart, from 30 to 180 and from 210 to 360, with gaps of
    // 30 between them.
    s.arc(middle, 8, 8, 30, 150);
    s.arc(middle, 8, 8, 210, 150);
    // A head has its tip at the second point: from 170 to 190 it lies across the arc's end at 180
    // and points on in the direction of the turn. The other is half a turn on, with 350 and 10.
    s.arrowHead(onCircle(middle, 8, 170), onCircle(middle, 8, 190), green, 5);
    s.arrowHead(onCircle(middle, 8, 350), onCircle(middle, 8, 10), green, 5);
}

void time(Sketch &s)
{
    axes(s);
    s.pen(blue, 1.6);
    s.polyline({pt(5, 15), pt(8, 11), pt(11, 13), pt(14, 8), pt(17, 10), pt(21, 4)});
}

void filldown(Sketch &s)
{
    s.pen(ink, 1.0);
    s.rect(4, 2, 16, 6, tint);
    s.rect(4, 8, 16, 6, paper);
    s.rect(4, 14, 16, 6, paper);
    // Starts in the middle of the tinted cell, (4 + 16 / 2, 2 + 6 / 2), and runs down over the
    // cells below; drawn last so that their fill does not hide it.
    s.arrow(pt(12, 5), pt(12, 22), blue);
}

// Statistics graph types.

void baseline(Sketch &s, bool vertical = false)
{
    s.pen(ink, 1.3);
    if (vertical)
        s.line(3, 2, 3, 22);
    else
        s.line(2, 21, 22, 21);
}

// Shares a width of 20 among the columns. Four heights give 5 each, and a gap of 1.6 leaves a bar
// of 3.4 that starts at 2.8. A gap of 0 makes the columns touch, as the histograms need.
void columns(Sketch &s, std::initializer_list<double> heights, double gap, bool stacked)
{
    s.pen(ink, 0.9);
    const double width = 20.0 / heights.size();
    int i = 0;
    for (double h : heights) {
        const double x = 2 + i * width + gap / 2;
        s.rect(x, 21 - h, width - gap, h, i % 2 ? blue : tint);
        // The second part covers the upper 40 percent of the column: of a height of 10, the top 4.
        // The total height stays as given.
        if (stacked)
            s.rect(x, 21 - h, width - gap, h * 0.4, QColor(0xcc, 0x00, 0x00, 0x90));
        ++i;
    }
    baseline(s);
}

void bars(Sketch &s, std::initializer_list<double> lengths, bool stacked)
{
    s.pen(ink, 0.9);
    int i = 0;
    for (double w : lengths) {
        // Bars are 3.6 thick at steps of 4.8, so four of them end at 3 + 14.4 + 3.6 = 21; a fifth
        // would run off the square.
        const double y = 3 + i * 4.8;
        s.rect(3, y, w, 3.6, i % 2 ? blue : tint);
        if (stacked)
            s.rect(3 + w * 0.6, y, w * 0.4, 3.6, QColor(0xcc, 0x00, 0x00, 0x90));
        ++i;
    }
    baseline(s, true);
}

void graphbar(Sketch &s)
{
    bars(s, {12, 18, 8, 15}, false);
}

void graphbarstacked(Sketch &s)
{
    bars(s, {12, 18, 8, 15}, true);
}

void graphcolumn(Sketch &s)
{
    columns(s, {9, 16, 12, 6}, 1.6, false);
}

void graphcolumnstacked(Sketch &s)
{
    columns(s, {9, 16, 12, 6}, 1.6, true);
}

void graphDividedBar(Sketch &s)
{
    s.pen(ink, 1.0);
    // The parts add up to 20 and so fill the bar from 2 to 22; each one starts where the one
    // before ended.
    const double parts[] = {7, 5, 4, 4};
    const QColor colours[] = {tint, blue, QColor(0xcc, 0x00, 0x00, 0x90), green};
    double x = 2;
    for (int i = 0; i < 4; ++i) {
        s.rect(x, 8, parts[i], 8, colours[i]);
        x += parts[i];
    }
}

void graphhisto(Sketch &s)
{
    columns(s, {5, 11, 17, 12, 6}, 0, false);
}

void graphhistostacked(Sketch &s)
{
    columns(s, {5, 11, 17, 12, 6}, 0, true);
}

void graphback2backhisto(Sketch &s)
{
    s.pen(ink, 0.9);
    const double lengths[] = {4, 7, 9, 6, 3};
    const double others[] = {3, 8, 7, 8, 4};
    for (int i = 0; i < 5; ++i) {
        const double y = 2 + i * 4;
        // This side grows to the left, so its x is the middle line less the length. Five rows of 4
        // run from 2 to 22.
        s.rect(12 - lengths[i], y, lengths[i], 4, tint);
        s.rect(12, y, others[i], 4, blue);
    }
    s.pen(ink, 1.3);
    s.line(12, 1, 12, 23);
}

void graphcumhisto(Sketch &s)
{
    // Running totals, so each height is above the one before it.
    columns(s, {3, 7, 12, 16, 18}, 0, false);
}

void graphcumhistostacked(Sketch &s)
{
    columns(s, {3, 7, 12, 16, 18}, 0, true);
}

void frequencyPolygon(Sketch &s, std::initializer_list<QPointF> points, const QColor &colour)
{
    s.pen(colour, 1.5);
    s.polyline(points);
    for (QPointF at : points)
        s.dot(at, colour, 1.3);
}

void graphfreqpoly(Sketch &s)
{
    baseline(s);
    frequencyPolygon(
        s, {pt(2, 21), pt(6, 15), pt(10, 7), pt(14, 10), pt(18, 16), pt(22, 21)}, blue);
}

void graphfreqpolystacked(Sketch &s)
{
    baseline(s);
    frequencyPolygon(
        s, {pt(2, 21), pt(6, 17), pt(10, 12), pt(14, 14), pt(18, 18), pt(22, 21)}, blue);
    frequencyPolygon(s, {pt(2, 21), pt(6, 11), pt(10, 4), pt(14, 7), pt(18, 13), pt(22, 21)}, red);
}

void graphcf(Sketch &s)
{
    // The axes cross at (3, 21), which is also the first point of the curve below.
    axes(s, 3, 21);
    frequencyPolygon(
        s, {pt(3, 21), pt(7, 19), pt(11, 13), pt(15, 6), pt(19, 3.5), pt(22, 3)}, blue);
}

void boxPlot(Sketch &s)
{
    s.pen(ink, 1.3);
    s.line(2, 12, 7, 12);
    s.line(17, 12, 22, 12);
    s.line(2, 9, 2, 15);
    s.line(22, 9, 22, 15);
    s.rect(7, 7, 10, 10, tint);
    s.pen(red, 1.6);
    s.line(11, 7, 11, 17);
}

void graphboxwhisker(Sketch &s)
{
    boxPlot(s);
}

void graphboxwhiskervertical(Sketch &s)
{
    s.p.save();
    // Turns the whole picture about its middle: move the origin there, turn, move it back. At -90
    // degrees the left end of the level plot, (2, 12), comes to the bottom at (12, 22).
    s.p.translate(12, 12);
    s.p.rotate(-90);
    s.p.translate(-12, -12);
    boxPlot(s);
    s.p.restore();
}

void graphdot(Sketch &s)
{
    baseline(s);
    const int counts[] = {1, 3, 4, 2, 1};
    // Each column stacks upwards from 18.5 in steps of 4; the tallest, with four dots, reaches
    // 6.5.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < counts[i]; ++j)
            s.dot(pt(4 + i * 4, 18.5 - j * 4), blue, 1.6);
}

void graphline(Sketch &s)
{
    axes(s);
    s.pen(blue, 1.7);
    s.polyline({pt(5, 15), pt(9, 9), pt(13, 12), pt(17, 5), pt(21, 8)});
}

void graphlinkhorizontal(Sketch &s)
{
    s.pen(grey, 1.0);
    for (double y : {5.0, 10.0, 15.0, 20.0})
        s.line(2, y, 22, y);
    const double left[] = {5, 8, 4, 10}, right[] = {15, 18, 12, 20};
    for (int i = 0; i < 4; ++i) {
        // The rows fall on the grey guide lines drawn above, at 5, 10, 15 and 20.
        const double y = 5 + i * 5;
        s.pen(ink, 1.4);
        s.line(left[i], y, right[i], y);
        s.dot(pt(left[i], y), blue, 1.6);
        s.dot(pt(right[i], y), red, 1.6);
    }
}

void graphlinkvertical(Sketch &s)
{
    s.p.save();
    s.p.translate(12, 12);
    // The same turn as in graphboxwhiskervertical(), so the blue left ends come out at the bottom
    // and the red ones at the top.
    s.p.rotate(-90);
    s.p.translate(-12, -12);
    graphlinkhorizontal(s);
    s.p.restore();
}

void graphpie(Sketch &s)
{
    const QRectF disc(2, 2, 20, 20);
    // The angles add up to 360, which closes the pie without a gap or an overlap.
    const double spans[] = {130, 90, 80, 60};
    const QColor colours[] = {tint, blue, QColor(0xcc, 0x00, 0x00, 0x90), green};
    double from = 90;
    s.pen(ink, 1.0);
    for (int i = 0; i < 4; ++i) {
        s.p.setBrush(colours[i]);
        // drawPie() wants sixteenths of a degree. The first slice starts at the top and the others
        // follow counterclockwise.
        s.p.drawPie(disc, int(from * 16), int(spans[i] * 16));
        from += spans[i];
    }
}

void graphresidual(Sketch &s)
{
    s.pen(ink, 1.3);
    s.line(2, 12, 22, 12);
    const double residuals[] = {-4, 3, -2, 6, -5, 2, 4, -3};
    for (int i = 0; i < 8; ++i) {
        // Subtracted because y points down: a residual of 6 lies above the line, at y = 6. Eight
        // points at steps of 2.4 run from 3.5 to 20.3.
        const QPointF at(3.5 + i * 2.4, 12 - residuals[i]);
        s.pen(grey, 0.9);
        s.line(at, pt(at.x(), 12));
        s.dot(at, blue, 1.3);
    }
}

void graphscatter(Sketch &s)
{
    axes(s);
    for (QPointF at : {pt(7, 10), pt(9, 16), pt(11, 7), pt(13, 13), pt(15, 5), pt(17, 11),
             pt(19.5, 15), pt(20, 6)})
        s.dot(at, blue, 1.5);
}

void graphstemleaf(Sketch &s)
{
    s.pen(ink, 1.3);
    s.line(8, 2, 8, 22);
    // Each row holds a stem and its leaves, so the first one stands for 12 and 15.
    const char *const rows[][2] = {{"1", "2 5"}, {"2", "0 3 8"}, {"3", "1 4"}};
    for (int i = 0; i < 3; ++i) {
        sample(s, QRectF(1, 2 + i * 7, 6, 6), QLatin1String(rows[i][0]), 6);
        s.text(QRectF(9, 2 + i * 7, 14, 6), QLatin1String(rows[i][1]), 6, blue, true);
    }
}

void graphtriangle(Sketch &s)
{
    const QPointF a(2, 21), b(22, 21), c(12, 21 - 20 * std::sqrt(3.0) / 2);
    s.pen(ink, 1.3);
    s.shape({a, b, c}, paper);
    s.pen(grey, 0.7);
    // For each t, three lines, one parallel to each side of the triangle, at one third and at two
    // thirds. The coordinates follow from the corners, so the net fits if those move.
    for (double t : {1 / 3.0, 2 / 3.0}) {
        s.line(a + (c - a) * t, b + (c - b) * t);
        s.line(a + (b - a) * t, a + (c - a) * t);
        s.line(b + (a - b) * t, b + (c - b) * t);
    }
    for (QPointF at : {pt(10, 15), pt(13, 17), pt(12, 12)})
        s.dot(at, blue, 1.4);
}

// --- The application icon --------------------------------------------------

void ZrDraw5(Sketch &s)
{
    s.pen(QColor(0x20, 0x4a, 0x87), 1.0);
    s.p.setBrush(QColor(0xf3, 0xf7, 0xfc));
    s.p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
    s.pen(QColor(0xb8, 0xcc, 0xe4), 0.6);
    // Lines at 5, 9, 13, 17 and 21, inside the rounded frame that runs from 1 to 23. The triangle
    // drawn over them is partly transparent and lets them show.
    for (double v = 5; v < 22; v += 4) {
        s.line(v, 2, v, 22);
        s.line(2, v, 22, v);
    }
    s.pen(ink, 1.2);
    s.shape({pt(3.5, 19.5), pt(15, 19.5), pt(3.5, 8)}, QColor(0x72, 0x9f, 0xcf, 0xb0));
    // Repeats the corners of the triangle above, the right angle first; the two calls have to
    // agree.
    s.rightAngle(pt(3.5, 19.5), pt(15, 19.5), pt(3.5, 8), 2.5);
    s.pen(red, 1.5);
    s.circle(pt(15, 9), 5.5, Qt::transparent);
    s.dot(pt(15, 9), red, 1.1);
    s.pen(green, 1.5);
    QPainterPath curve(pt(3, 5));
    curve.cubicTo(pt(9, 26), pt(14, 14), pt(21.5, 14));
    s.p.setBrush(Qt::NoBrush);
    s.p.drawPath(curve);
}

// Ties a picture's name to the function that draws it; paint() turns the table of these into a
// hash.
struct Named
{
    const char *name;
    Draw draw;
};

// Makes the picture's name from the function's own, so renaming a painter also renames its picture
// and has to be matched in the list of files. A picture whose name differs from its function, such
// as BlueLink, has its entry written out.
#define ZR_PICTURE(name)                                                                           \
    {                                                                                              \
#name, &name                                                                               \
    }

// A painter can be reached by name only through its entry here. Order does not matter but names
// must differ, as a later entry would replace an earlier one in the hash. Painters win over an
// equal name in the table of characters.
const Named pictograms[] = {
    ZR_PICTURE(toolSelect),
    ZR_PICTURE(toolLine),
    ZR_PICTURE(toolLineMidPoint),
    ZR_PICTURE(toolLineThreePoint),
    ZR_PICTURE(toolLineXY),
    ZR_PICTURE(toolLineRTH),
    ZR_PICTURE(toolLineFromDefault),
    ZR_PICTURE(toolRuler),
    ZR_PICTURE(toolCircleCentreRadius),
    ZR_PICTURE(toolCircleDiameter),
    ZR_PICTURE(toolCircleThreePoint),
    ZR_PICTURE(toolCircleBoundingRect),
    ZR_PICTURE(toolCircleCompass),
    ZR_PICTURE(toolRectangle),
    ZR_PICTURE(toolRectangleAngled),
    ZR_PICTURE(toolParallelogram),
    ZR_PICTURE(toolRhombus),
    ZR_PICTURE(toolKite1),
    ZR_PICTURE(toolKite2),
    ZR_PICTURE(toolTrapezium),
    ZR_PICTURE(toolRectangleRounded),
    ZR_PICTURE(toolPicture),
    ZR_PICTURE(toolAutoMaths),
    ZR_PICTURE(toolText),
    ZR_PICTURE(toolEquation),
    ZR_PICTURE(toolMarkedPoint),
    ZR_PICTURE(toolTriangleScalene),
    ZR_PICTURE(toolTriangleIsoscelesBase),
    ZR_PICTURE(toolTriangleIsoscelesSide),
    ZR_PICTURE(toolTriangleEquilateral),
    ZR_PICTURE(toolTriangleRightBase),
    ZR_PICTURE(toolTriangleRightHypotenuse),
    ZR_PICTURE(toolPolygon),
    ZR_PICTURE(toolPolygonRegularCentre),
    ZR_PICTURE(toolPolygonRegularSide),
    ZR_PICTURE(toolSmoothedCurve),
    ZR_PICTURE(toolBezierCurve),
    ZR_PICTURE(toolEllipseAxis),
    ZR_PICTURE(toolEllipseFoci),
    ZR_PICTURE(toolEllipseBoundingRect),
    ZR_PICTURE(toolArcThreePoint),
    ZR_PICTURE(toolArcCentre),
    ZR_PICTURE(toolArcElliptical),
    ZR_PICTURE(toolArcCompass),
    ZR_PICTURE(toolAngleOneClick),
    ZR_PICTURE(toolAngleTwoClick),
    ZR_PICTURE(toolProtractor180),
    ZR_PICTURE(toolProtractor360),
    ZR_PICTURE(toolBearings),
    ZR_PICTURE(toolFloodFill),
    ZR_PICTURE(toolFunctionGraph),
    ZR_PICTURE(toolStatGraph),
    ZR_PICTURE(toolNormalCurve),
    ZR_PICTURE(toolVenn2),
    ZR_PICTURE(toolVenn3),
    ZR_PICTURE(toolNumberLine),
    ZR_PICTURE(toolGridPapers),
    ZR_PICTURE(toolUnitCircle),
    ZR_PICTURE(toolTreeDiagram),
    ZR_PICTURE(toolClock),
    ZR_PICTURE(toolGallerySelect),
    ZR_PICTURE(toolGalleryUse),
    ZR_PICTURE(GAD0),
    ZR_PICTURE(GAD1),
    ZR_PICTURE(GAD2),
    ZR_PICTURE(GAD3),
    ZR_PICTURE(autoPoints),
    ZR_PICTURE(formatPainter),
    ZR_PICTURE(gridShow),
    ZR_PICTURE(gridIsometric),
    ZR_PICTURE(group),
    ZR_PICTURE(ungroup),
    ZR_PICTURE(layoutBack),
    ZR_PICTURE(layoutBackward),
    ZR_PICTURE(layoutForward),
    ZR_PICTURE(layoutFront),
    ZR_PICTURE(lockFigures),
    ZR_PICTURE(reflectHorizontal),
    ZR_PICTURE(reflectVertical),
    ZR_PICTURE(reflectObliqueUp),
    ZR_PICTURE(reflectObliqueDown),
    ZR_PICTURE(removeLinks),
    ZR_PICTURE(whiteBoard),
    ZR_PICTURE(ToolbarNewPage),
    ZR_PICTURE(ToolbarNewCopyPage),
    ZR_PICTURE(wordWin),
    ZR_PICTURE(powerpointWin),
    ZR_PICTURE(oneNoteWin),
    ZR_PICTURE(pagesMac),
    ZR_PICTURE(keynoteMac),
    ZR_PICTURE(libreOffice),
    ZR_PICTURE(mathML),
    ZR_PICTURE(latex),
    ZR_PICTURE(GreenTick),
    ZR_PICTURE(RedCross),
    {"BlueLink", &blueLink},
    ZR_PICTURE(FilmStripLeft),
    ZR_PICTURE(FilmStripRight),
    ZR_PICTURE(merge),
    ZR_PICTURE(saveAsSvg),
    ZR_PICTURE(saveAsBmp),
    ZR_PICTURE(saveAsJpg),
    ZR_PICTURE(saveAsPng),
    ZR_PICTURE(saveAsTif),
    ZR_PICTURE(whatsNew),
    ZR_PICTURE(breakConnection),
    ZR_PICTURE(integrateWord),
    ZR_PICTURE(convertOle),
    ZR_PICTURE(saveToGallery),
    ZR_PICTURE(grid),
    ZR_PICTURE(power),
    ZR_PICTURE(subscript),
    ZR_PICTURE(root),
    ZR_PICTURE(squareRoot),
    ZR_PICTURE(box),
    ZR_PICTURE(lineOver),
    ZR_PICTURE(arcOver),
    ZR_PICTURE(dotOver),
    ZR_PICTURE(doubleDotOver),
    ZR_PICTURE(hatOver),
    ZR_PICTURE(vectorLeft),
    ZR_PICTURE(vectorRight),
    ZR_PICTURE(vectorBoth),
    ZR_PICTURE(bounds),
    ZR_PICTURE(combination),
    ZR_PICTURE(permutation),
    ZR_PICTURE(dxAt),
    ZR_PICTURE(integral),
    ZR_PICTURE(limit),
    ZR_PICTURE(matrix),
    ZR_PICTURE(piecewiseDefined),
    ZR_PICTURE(product),
    ZR_PICTURE(summation),
    ZR_PICTURE(scientificNotation),
    ZR_PICTURE(shortDivision),
    {"vectorColumn", &vectorColumn},
    ZR_PICTURE(fontBold),
    ZR_PICTURE(fontItalic),
    ZR_PICTURE(fontStrikeOut),
    ZR_PICTURE(fontIncrease),
    ZR_PICTURE(fontDecrease),
    ZR_PICTURE(fontEquation),
    ZR_PICTURE(justifyLeft),
    ZR_PICTURE(justifyCentre),
    ZR_PICTURE(justifyRight),
    ZR_PICTURE(toolSymbols),
    ZR_PICTURE(toolsGreek),
    ZR_PICTURE(toolsUCGreek),
    ZR_PICTURE(toolsTools),
    ZR_PICTURE(toolsWizards),
    ZR_PICTURE(toolsDegree),
    ZR_PICTURE(toolsGrid),
    ZR_PICTURE(toolsNumber),
    ZR_PICTURE(optionsEquation),
    ZR_PICTURE(detectColumnVectors),
    ZR_PICTURE(tri),
    ZR_PICTURE(ZrEComb1),
    ZR_PICTURE(ZrEComb2),
    ZR_PICTURE(ZrEComb3),
    ZR_PICTURE(ZrEIntegral1),
    ZR_PICTURE(ZrEIntegral2),
    ZR_PICTURE(ZrEDecimal1),
    ZR_PICTURE(ZrEDecimal2),
    ZR_PICTURE(ZrEMultiply1),
    ZR_PICTURE(ZrEMultiply2),
    ZR_PICTURE(ZrEMultiply3),
    ZR_PICTURE(ZrENegative1),
    ZR_PICTURE(ZrENegative2),
    ZR_PICTURE(ZrENegative3),
    ZR_PICTURE(ZrEVector1),
    ZR_PICTURE(ZrEVector2),
    ZR_PICTURE(ZrEVector3),
    ZR_PICTURE(ZrEVector4),
    ZR_PICTURE(CPStyle1),
    ZR_PICTURE(CPStyle2),
    ZR_PICTURE(CPStyle3),
    ZR_PICTURE(DCNone),
    ZR_PICTURE(DCLineSegment),
    ZR_PICTURE(DCLine),
    ZR_PICTURE(DCVector),
    ZR_PICTURE(LCArrow),
    ZR_PICTURE(LCBold),
    ZR_PICTURE(LCLineBelow),
    ZR_PICTURE(LCTildeBelow),
    ZR_PICTURE(integralStyle1),
    ZR_PICTURE(integralStyle2),
    ZR_PICTURE(matrixOptions),
    ZR_PICTURE(mult1),
    ZR_PICTURE(mult2),
    ZR_PICTURE(mult3),
    ZR_PICTURE(negStyle1),
    ZR_PICTURE(negStyle2),
    ZR_PICTURE(negStyle3),
    ZR_PICTURE(normalShade),
    ZR_PICTURE(normalNoShade),
    ZR_PICTURE(normalInverseShade),
    ZR_PICTURE(bivariate),
    ZR_PICTURE(chance),
    ZR_PICTURE(highlighter),
    ZR_PICTURE(mask),
    ZR_PICTURE(pdf),
    ZR_PICTURE(recalculate),
    ZR_PICTURE(time),
    ZR_PICTURE(filldown),
    ZR_PICTURE(graphbar),
    ZR_PICTURE(graphbarstacked),
    ZR_PICTURE(graphcolumn),
    ZR_PICTURE(graphcolumnstacked),
    ZR_PICTURE(graphDividedBar),
    ZR_PICTURE(graphhisto),
    ZR_PICTURE(graphhistostacked),
    ZR_PICTURE(graphback2backhisto),
    ZR_PICTURE(graphcumhisto),
    ZR_PICTURE(graphcumhistostacked),
    ZR_PICTURE(graphfreqpoly),
    ZR_PICTURE(graphfreqpolystacked),
    ZR_PICTURE(graphcf),
    ZR_PICTURE(graphboxwhisker),
    ZR_PICTURE(graphboxwhiskervertical),
    ZR_PICTURE(graphdot),
    ZR_PICTURE(graphline),
    ZR_PICTURE(graphlinkhorizontal),
    ZR_PICTURE(graphlinkvertical),
    ZR_PICTURE(graphpie),
    ZR_PICTURE(graphresidual),
    ZR_PICTURE(graphscatter),
    ZR_PICTURE(graphstemleaf),
    ZR_PICTURE(graphtriangle),
    ZR_PICTURE(ZrDraw5),
};

#undef ZR_PICTURE

/// The symbols, Greek letters and equation numbers: the character they insert.
struct Glyph
{
    const char *name;
    const char *text; // UTF-8
    // Passed on to glyph() together with italic; the table leaves bold out, so these are never
    // bold.
    bool serif;
    bool italic;
};

// Searched from the top for an equal name. The names are case-sensitive, which keeps "pi" and
// "UCPI" or "and" and "logicAnd" apart without further rules.
const Glyph glyphs[] = {
    {"CC", "\u2102", false, false},
    {"NN", "\u2115", false, false},
    {"QQ", "\u211A", false, false},
    {"RR", "\u211D", false, false},
    {"ZZ", "\u2124", false, false},
    {"and", "\u2229", false, false},
    {"or", "\u222A", false, false},
    {"ang", "\u2220", false, false},
    {"arrow", "\u2192", false, false},
    {"au", "\u00C5", true, false},
    {"congruent", "\u2245", false, false},
    {"divide", "\u00F7", false, false},
    {"dp", "a\u00B7b", true, true},
    {"element", "\u2208", false, false},
    {"es", "\u2205", false, false},
    {"fa", "\u2200", false, false},
    {"greaterThanEqual", "\u2265", false, false},
    {"lessThanEqual", "\u2264", false, false},
    {"implies", "\u21D2", false, false},
    {"infinity", "\u221E", false, false},
    {"logicAnd", "\u2227", false, false},
    {"logicOr", "\u2228", false, false},
    {"logicNot", "\u00AC", false, false},
    {"logicNor", "\u22BD", false, false},
    {"logicIff", "\u21D4", false, false},
    {"logicImplies", "\u2283", false, false},
    {"logicQed", "\u220E", false, false},
    {"minusPlus", "\u2213", false, false},
    {"plusMinus", "\u00B1", false, false},
    {"nabla", "\u2207", false, false},
    {"notElement", "\u2209", false, false},
    {"notEqual", "\u2260", false, false},
    {"notSubset", "\u2284", false, false},
    {"subset", "\u2286", false, false},
    {"properSubset", "\u2282", false, false},
    {"pd", "\u2202", true, true},
    {"perp", "\u22A5", false, false},
    {"prop", "\u221D", false, false},
    {"similar", "\u2248", false, false},
    {"te", "\u2203", false, false},
    {"tf", "\u2234", false, false},
    {"threeLine", "\u2261", false, false},
    {"al", "\u03B1", true, true},
    {"be", "\u03B2", true, true},
    {"ga", "\u03B3", true, true},
    {"de", "\u03B4", true, true},
    {"ep", "\u03B5", true, true},
    {"ze", "\u03B6", true, true},
    {"et", "\u03B7", true, true},
    {"th", "\u03B8", true, true},
    {"io", "\u03B9", true, true},
    {"ka", "\u03BA", true, true},
    {"la", "\u03BB", true, true},
    {"mu", "\u03BC", true, true},
    {"nu", "\u03BD", true, true},
    {"xi", "\u03BE", true, true},
    {"pi", "\u03C0", true, true},
    {"rh", "\u03C1", true, true},
    {"si", "\u03C3", true, true},
    {"ta", "\u03C4", true, true},
    {"up", "\u03C5", true, true},
    {"ph", "\u03C6", true, true},
    {"ch", "\u03C7", true, true},
    {"ps", "\u03C8", true, true},
    {"om", "\u03C9", true, true},
    {"UCGA", "\u0393", true, false},
    {"UCDE", "\u0394", true, false},
    {"UCTH", "\u0398", true, false},
    {"UCLA", "\u039B", true, false},
    {"UCXI", "\u039E", true, false},
    {"UCPI", "\u03A0", true, false},
    {"UCSI", "\u03A3", true, false},
    {"UCUP", "\u03A5", true, false},
    {"UCPH", "\u03A6", true, false},
    {"UCPS", "\u03A8", true, false},
    {"UCOM", "\u03A9", true, false},
};

} // namespace

bool ZrPictograms::paint(QPainter &painter, const QString &name)
{
    // Built from the table on the first call and kept for the later ones, since paint() runs at
    // least once for each picture and size that is drawn.
    static const QHash<QString, Draw> byName = [] {
        QHash<QString, Draw> table;
        for (const Named &entry : pictograms)
            table.insert(QLatin1String(entry.name), entry.draw);
        return table;
    }();
    Sketch sketch(painter);
    // The starting pen for painters that draw a shape at once without choosing one, such as
    // toolPolygon().
    sketch.pen(ink);
    // An unknown name gives a default-constructed value, which is a null pointer for this type, so
    // the lookup and the test are one step.
    if (const Draw draw = byName.value(name)) {
        draw(sketch);
        return true;
    }
    for (const Glyph &entry : glyphs) {
        if (name == QLatin1String(entry.name)) {
            const QString text = QString::fromUtf8(entry.text);
            glyph(sketch, text, text.size() > 1 ? 13 : 18, entry.serif, entry.italic);
            return true;
        }
    }
    // Both patterns take exactly one digit and are anchored at both ends: recentFile9 matches,
    // recentFile10 does not.
    static const QRegularExpression recent(QStringLiteral("^recentFile(\\d)$"));
    static const QRegularExpression equation(QStringLiteral("^e(\\d)$"));
    if (const QRegularExpressionMatch match = recent.match(name); match.hasMatch()) {
        recentFile(sketch, match.captured(1).toInt());
        return true;
    }
    if (const QRegularExpressionMatch match = equation.match(name); match.hasMatch()) {
        // Puts the digit in brackets, so e3 is drawn as (3).
        sketch.text(
            QRectF(1, 3, 22, 18), QLatin1Char('(') + match.captured(1) + QLatin1Char(')'), 15, ink);
        return true;
    }
    // Nothing has been drawn in this case; pictogram() answers it with a null image, and the build
    // tool then stops with a message.
    return false;
}
