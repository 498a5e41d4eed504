/*
 * Turns a grid record, an upright frame and two spacings into families of lines, dots and circles
 * ready for painting. build picks one lattice function by the record's coord, and that function
 * appends to the shared out vector. Loop bounds are worked out as doubles and checked against
 * maxPrimitives before they are narrowed to int, so a tiny spacing can neither overflow a counter
 * nor flood memory. Finished families pass through keep, which drops empty ones. Minor families go
 * out before major ones, so that major lines end up painted on top.
 */
#include "ZrGridDotLattice.h"

#include "ZrEditDataGridDot.h"
#include "ZrNumeric.h"

#include <cmath>
#include <utility>

namespace ZrGridDotLattice {
namespace {
constexpr double halfRootThree = 0.866025403;
constexpr double degreesPerRadian = 57.29577951;
constexpr double insideMargin = 0.0001;
// Factor 1 is the decade line itself, which the major lines supply, and factor 10 is the next
// decade, so 2 to 9 leaves 8 lines per decade.
constexpr int firstLogFactor = 2;
constexpr int lastLogFactor = 9;
constexpr double logFactorsPerDecade = lastLogFactor - firstLogFactor + 1;

// Infinity and NaN both fail here, so a bound that passes can be converted to int. A negative
// count passes, and the loops then do not run.
bool fits(double count)
{
    return std::isfinite(count) && count <= maxPrimitives;
}

QLine pageLine(double x0, double y0, double x1, double y1)
{
    return QLine(truncatedToInt(x0), truncatedToInt(y0), truncatedToInt(x1), truncatedToInt(y1));
}

/// Inside the frame with a margin of 0.0001 of each side; nothing is
/// inside a flat frame.
bool inside(const Frame &frame, double x, double y)
{
    const double width = frame.right - frame.left;
    const double height = frame.bottom - frame.top;
    if (width == 0 || height == 0)
        return false;
    // Position as a fraction of each side, 0 to 1. The margin keeps lattice points that lie on an
    // edge but come out slightly past it through rounding.
    const double a = (x - frame.left) / width;
    const double b = (y - frame.top) / height;
    return a >= -insideMargin && a <= 1 + insideMargin && b >= -insideMargin
        && b <= 1 + insideMargin;
}

Family linesOf(PenKind pen)
{
    Family family;
    family.kind = Kind::Lines;
    family.pen = pen;
    return family;
}

Family dotsOf(double size)
{
    Family family;
    family.kind = Kind::Dots;
    family.dotSize = size;
    return family;
}

/// Families with nothing to paint are dropped.
void keep(std::vector<Family> &out, Family &&family)
{
    if (!family.lines.isEmpty() || !family.dots.empty() || !family.radii.empty())
        out.push_back(std::move(family));
}

/// Lines across the frame at x = left + offset(i) (vertical) or y = bottom -
/// offset(i) (horizontal), for the spacing's runs; with a logarithmic axis
/// the decades of the major spacing and their factors 2..9.
void axisLines(std::vector<Family> &out, const Frame &frame, bool vertical, bool logarithmic,
    double spacing, PenKind pen)
{
    const double extent = vertical ? frame.right - frame.left : frame.bottom - frame.top;
    if (!(spacing > 0))
        return;
    const double runs = loopRuns(extent / spacing);
    // A logarithmic axis makes up to eight lines per run, so the limit is tested on that larger
    // number.
    if (!fits(logarithmic ? runs * logFactorsPerDecade : runs))
        return;
    Family family = linesOf(pen);
    auto addAt = [&](double offset) {
        if (vertical) {
            const double x = frame.left + offset;
            // Only the logarithmic factors can overshoot. With an extent of 250 and a spacing of
            // 100 there are 3 runs; the last decade starts at 200, puts factors 2 and 3 at 230.1
            // and 247.7, and loses factor 4 at 260.2.
            if (!logarithmic || x <= frame.right)
                family.lines.append(pageLine(x, frame.top, x, frame.bottom));
        } else {
            const double y = frame.bottom - offset;
            if (!logarithmic || y >= frame.top)
                family.lines.append(pageLine(frame.left, y, frame.right, y));
        }
    };
    const int n = int(runs);
    for (int i = 0; i < n; ++i) {
        if (!logarithmic) {
            addAt(i * spacing);
            continue;
        }
        for (int k = firstLogFactor; k <= lastLogFactor; ++k)
            addAt((i + std::log10(double(k))) * spacing);
    }
    keep(out, std::move(family));
}

// Dots sit on the major spacing alone and ignore the minor spacing and the logarithmic flags.
// Lines come in four families, one for each pen.
void cartesian(std::vector<Family> &out, const ZrEditDataGridDot &record, const Frame &frame,
    double major, double minor)
{
    if (record.style == ZrEditDataGridDot::Dots) {
        if (!(major > 0))
            return;
        const double columns = loopRuns((frame.right - frame.left) / major);
        const double rows = loopRuns((frame.bottom - frame.top) / major);
        if (!fits(columns * rows))
            return;
        Family dots = dotsOf(record.pointSize);
        for (int i = 0; i < int(columns); ++i) {
            for (int j = 0; j < int(rows); ++j)
                dots.dots.emplace_back(frame.left + i * major, frame.bottom - j * major);
        }
        keep(out, std::move(dots));
        return;
    }
    // Lines across x are vertical and take the Y pens; lines across y are horizontal and take the
    // X pens. A logarithmic axis subdivides the major spacing, so its minor spacing is not used.
    axisLines(out, frame, true, record.xLog, record.xLog ? major : minor, PenKind::YMinor);
    axisLines(out, frame, false, record.yLog, record.yLog ? major : minor, PenKind::XMinor);
    axisLines(out, frame, true, false, major, PenKind::YMajor);
    axisLines(out, frame, false, false, major, PenKind::XMajor);
}

/// Triangular lattice with vertical lines: P(i, j) = (left + i 2h + (h for
/// odd j), bottom - j s).
void isometric(
    std::vector<Family> &out, const ZrEditDataGridDot &record, const Frame &frame, double major)
{
    if (!(major > 0))
        return;
    // For M = 100, s is 50 and h is 86.6, so the step (h, s) has length 100 and the triangles have
    // equal sides.
    const double s = major / 2;
    const double h = halfRootThree * major;
    const double columns = loopRuns((frame.right - frame.left) / (2 * h));
    const double rows = loopRuns(std::floor((frame.bottom - frame.top) / s));
    const bool dots = record.style == ZrEditDataGridDot::Dots;
    // Up to three lines start at a lattice point, against one dot, hence the factor.
    if (!fits(columns * rows * (dots ? 1 : 3)))
        return;
    Family family = dots ? dotsOf(record.pointSize) : linesOf(PenKind::XMajor);
    for (int i = 0; i < int(columns); ++i) {
        for (int j = 0; j < int(rows); ++j) {
            const double x = frame.left + i * 2 * h + (j % 2 != 0 ? h : 0);
            const double y = frame.bottom - j * s;
            if (dots) {
                // Odd rows are shifted right by h, so their last column can pass the edge: with a
                // width of 200 and M = 100, i = 1 gives 173.2 + 86.6 = 259.8, which is dropped.
                if (x <= frame.right)
                    family.dots.emplace_back(x, y);
                continue;
            }
            if (!inside(frame, x, y))
                continue;
            // Lower left, straight down and lower right neighbours. Looking only downwards makes
            // each side once, from its upper end; a side is left out unless both ends are inside.
            const ZrVector ends[] = {{x - h, y + s}, {x, y + 2 * s}, {x + h, y + s}};
            for (const ZrVector &end : ends) {
                if (inside(frame, end.x, end.y))
                    family.lines.append(pageLine(x, y, end.x, end.y));
            }
        }
    }
    keep(out, std::move(family));
}

/// Turns v by the angle (radians) `turns` times, calling add after each turn.
template<typename Add> void turnAround(ZrVector &v, double angle, int turns, Add add)
{
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    for (int t = 0; t < turns; ++t) {
        // The turn comes before the call, so the starting direction itself is not added first; a
        // full circle reaches it again near the end.
        v.rotate(c, sn);
        add(v);
    }
}

/// floor(360 / angle) + 1 turns of a positive angle.
double turnsOf(double degrees)
{
    return loopRuns(360.0 / degrees);
}

void polarRingDots(std::vector<Family> &out, ZrVector centre, double radius, double major,
    double degrees, double size)
{
    // Written as negated comparisons so that NaN also returns. A radius smaller than the major
    // spacing has no ring.
    if (!(major > 0) || !(degrees > 0) || !(radius / major >= 1))
        return;
    const double rings = std::floor(radius / major);
    const double turns = turnsOf(degrees);
    if (!fits(rings * turns))
        return;
    Family family = dotsOf(size);
    ZrVector v(1, 0);
    for (int k = 1; k <= int(rings); ++k) {
        v.setLength(k * major);
        // v is changed in place and carries its direction into the next ring. At 30 degrees there
        // are 13 turns: the 12th completes the circle and the 13th lands on the first dot again.
        turnAround(v, degrees / degreesPerRadian, int(turns),
            [&](ZrVector turned) { family.dots.push_back(centre + turned); });
    }
    keep(out, std::move(family));
}

void polarRays(std::vector<Family> &out, ZrVector centre, double inner, double outer,
    double degrees, PenKind pen)
{
    if (!(degrees > 0))
        return;
    const double turns = turnsOf(degrees);
    if (!fits(turns))
        return;
    Family family = linesOf(pen);
    // Both ends turn together by the same step, so each ray stays radial. With inner = 0 the rays
    // start at the centre.
    ZrVector in(inner, 0);
    ZrVector through(outer, 0);
    const double angle = degrees / degreesPerRadian;
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    for (int t = 0; t < int(turns); ++t) {
        in.rotate(c, sn);
        through.rotate(c, sn);
        const ZrVector a = centre + in;
        const ZrVector b = centre + through;
        family.lines.append(pageLine(a.x, a.y, b.x, b.y));
    }
    keep(out, std::move(family));
}

void polarCircles(std::vector<Family> &out, ZrVector centre, double first, double last,
    double spacing, PenKind pen)
{
    // The negated test also rejects NaN. When last is below first the count is not positive, the
    // loop does not run and keep drops the family.
    const double count = last - first + 1;
    if (!std::isfinite(first) || !(count <= maxPrimitives))
        return;
    Family family;
    family.kind = Kind::Circles;
    family.pen = pen;
    family.centre = centre;
    // The counter stays a double, so the multiples need no narrowing; only the resulting radius is
    // truncated to a whole page unit.
    for (double k = first; k <= last; ++k)
        family.radii.push_back(truncatedToInt(k * spacing));
    keep(out, std::move(family));
}

// Circles take the X pens and rays the Y pens. The dots style uses the major spacing for its rings
// and both angles along them, but not the minor spacing.
void polar(std::vector<Family> &out, const ZrEditDataGridDot &record, const Frame &frame,
    double major, double minor)
{
    // Half the shorter side, so the outermost circle still fits the frame.
    const double radius
        = std::min(std::abs(frame.right - frame.left), std::abs(frame.bottom - frame.top)) / 2;
    const ZrVector centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    if (record.style == ZrEditDataGridDot::Dots) {
        Family middle = dotsOf(record.pointSize);
        middle.dots.push_back(centre);
        keep(out, std::move(middle));
        // Third-size dots at the minor angle go first, then full-size dots at the major angle on
        // the same rings cover them where they coincide.
        polarRingDots(out, centre, radius, major, record.minorAngle, record.pointSize * 0.3333);
        polarRingDots(out, centre, radius, major, record.majorAngle, record.pointSize);
        return;
    }
    // Minor circles begin at about the first major ring, leaving the middle open. With major 100,
    // minor 25 and radius 260 the multiples run from 4 to 10, giving radii 100 to 250.
    if (minor > 0)
        polarCircles(out, centre, std::trunc(major / minor), std::floor(radius / minor), minor,
            PenKind::XMinor);
    // Minor rays also start at the first major ring, where they would otherwise crowd together at
    // the centre; the inner end is capped at the radius.
    polarRays(
        out, centre, radius > major ? major : radius, radius, record.minorAngle, PenKind::YMinor);
    if (major > 0 && radius / major >= 1)
        polarCircles(out, centre, 1, std::floor(radius / major), major, PenKind::XMajor);
    polarRays(out, centre, 0, radius, record.majorAngle, PenKind::YMajor);
}

/// The honeycomb on the isometric lattice: hexagons of side M with two
/// vertical sides; rows with i mod 3 = 2 hold the centres.
void hexagonal(std::vector<Family> &out, const Frame &frame, double major)
{
    // No record is passed in, so this lattice gives lines whatever the record's style.
    if (!(major > 0))
        return;
    const double s = major / 2;
    const double h = halfRootThree * major;
    const double columns = std::trunc((frame.right - frame.left) / (2 * h));
    const double rows = std::floor((frame.bottom - frame.top) / s);
    // A point starts at most two lines, hence the factor 2. The first test turns away a negative
    // or NaN column count.
    if (!(columns >= 0) || !fits((columns + 1) * (rows + 1) * 2))
        return;
    Family family = linesOf(PenKind::XMajor);
    const int cols = int(columns);
    const int lastRow = int(rows);
    for (int u = 0; u <= cols; ++u) {
        for (int i = 0; i <= lastRow; ++i) {
            const double x = frame.left + u * 2 * h + (i % 2 != 0 ? h : 0);
            const double y = frame.bottom - i * s;
            if (!inside(frame, x, y))
                continue;
            // Rows 0 and 1 of each three are joined by slanted sides, and row 1 reaches row 3 by a
            // vertical one. The tests on u and i drop a slant at the top left corner that would
            // end in a vertex with no other line.
            if (i % 3 == 0 && inside(frame, x - h, y - s) && (u > 0 || i < lastRow - 1))
                family.lines.append(pageLine(x, y, x - h, y - s));
            // Two half-steps up is one full side M, passing over the row of centres.
            if (i % 3 == 1 && inside(frame, x, y - 2 * s))
                family.lines.append(pageLine(x, y, x, y - 2 * s));
            // At the bottom left point u = 0, i = 0 the up-left neighbour is outside, so this
            // slant would hang loose and is skipped; the last column is treated likewise near the
            // top.
            if (i % 3 == 0 && inside(frame, x + h, y - s) && (u > 0 || i > 0)
                && (u < cols || i < lastRow - 1))
                family.lines.append(pageLine(x, y, x + h, y - s));
        }
    }
    keep(out, std::move(family));
}

/// Triangular lattice with horizontal lines: P(U, r) = (left + U t, bottom -
/// r 2h - (h for odd U)), t = M / 2.
void isometricAlternative(
    std::vector<Family> &out, const ZrEditDataGridDot &record, const Frame &frame, double major)
{
    if (!(major > 0))
        return;
    // The isometric layout with its axes exchanged: for M = 100 columns are 50 apart, and odd
    // columns are raised by 86.6.
    const double t = major / 2;
    const double h = halfRootThree * major;
    const double rows = loopRuns((frame.bottom - frame.top) / (2 * h));
    const double columns = loopRuns(std::floor((frame.right - frame.left) / t));
    const bool dots = record.style == ZrEditDataGridDot::Dots;
    if (!fits(columns * rows * (dots ? 1 : 3)))
        return;
    Family family = dots ? dotsOf(record.pointSize) : linesOf(PenKind::XMajor);
    for (int r = 0; r < int(rows); ++r) {
        for (int u = 0; u < int(columns); ++u) {
            const double x = frame.left + u * t;
            const double y = frame.bottom - r * 2 * h - (u % 2 != 0 ? h : 0);
            if (dots) {
                // Raised odd columns can pass the top in the last row, as odd rows pass the right
                // edge in isometric.
                if (y >= frame.top)
                    family.dots.emplace_back(x, y);
                continue;
            }
            if (!inside(frame, x, y))
                continue;
            // Upper left, right and upper right neighbours. Each side is thus made once, from its
            // lower or left end; x + major is two columns on, a point of the same height.
            const ZrVector ends[] = {{x - t, y - h}, {x + major, y}, {x + t, y - h}};
            for (const ZrVector &end : ends) {
                if (inside(frame, end.x, end.y))
                    family.lines.append(pageLine(x, y, end.x, end.y));
            }
        }
    }
    keep(out, std::move(family));
}
} // namespace

double loopRuns(double x)
{
    // Infinity makes the caller's fits test fail, so a bad ratio leaves the family out instead of
    // reaching an int conversion.
    if (!std::isfinite(x))
        return INFINITY;
    return x < 0 ? 0 : std::floor(x) + 1;
}

Frame orderedFrame(const ZrVector (&corners)[4])
{
    ZrVector c[4] = {corners[0], corners[1], corners[2], corners[3]};
    // Corners run round the frame, so a flip swaps two pairs. From (100,80), (0,80), (0,0),
    // (100,0) the first swap gives (100,0), (0,0), (0,80), (100,80), and the second gives left 0,
    // right 100, top 0, bottom 80.
    if (c[3].y < c[0].y) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    if (c[1].x < c[0].x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    Frame frame;
    frame.left = c[0].x;
    frame.right = c[1].x;
    frame.top = c[0].y;
    frame.bottom = c[3].y;
    return frame;
}

std::vector<Family> build(
    const ZrEditDataGridDot &record, const Frame &frame, double major, double minor)
{
    std::vector<Family> out;
    // Only the Cartesian and polar lattices use the minor spacing; the other three are built from
    // the major one alone.
    switch (record.coord) {
    case ZrEditDataGridDot::Cartesian:
        cartesian(out, record, frame, major, minor);
        break;
    case ZrEditDataGridDot::Isometric:
        isometric(out, record, frame, major);
        break;
    case ZrEditDataGridDot::Polar:
        polar(out, record, frame, major, minor);
        break;
    case ZrEditDataGridDot::Hexagonal:
        hexagonal(out, frame, major);
        break;
    case ZrEditDataGridDot::IsometricAlternative:
        isometricAlternative(out, record, frame, major);
        break;
    default:
        break;
    }
    return out;
}
} // namespace ZrGridDotLattice
