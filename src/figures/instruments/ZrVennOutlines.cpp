/*
 * Builds the closed outlines of the regions of two-set and three-set Venn diagrams as point lists,
 * in per mille of the frame. Each public function lists pieces, arc runs or fixed corners, in
 * order round its region, and writeOutline samples them into the caller's array and returns the
 * count. Reordering the pieces or reversing a run would make the outline cross itself.
 */
#include "ZrVennOutlines.h"

#include "ZrNumeric.h"

#include <cmath>
#include <initializer_list>

namespace ZrVennOutlines {
namespace {
constexpr int arcStep = 5;
constexpr double radiusSquared = double(vennRadius) * vennRadius;

/// One piece of an outline: a run along the upper or lower half of a
/// circle from x0 towards x1, or one fixed point (centre null).
struct Piece
{
    // Points at one of the file's constant centres, so the piece does not own it.
    const QPoint *centre = nullptr;
    bool upper = false;
    int x0 = 0;
    int x1 = 0;
    QPoint fixed;
};

Piece upper(const QPoint &centre, int x0, int x1)
{
    return {&centre, true, x0, x1, QPoint()};
}

Piece lower(const QPoint &centre, int x0, int x1)
{
    return {&centre, false, x0, x1, QPoint()};
}

Piece fixed(int x, int y)
{
    return {nullptr, false, 0, 0, QPoint(x, y)};
}

/// The y of the point at x on the circle's half (upper: nearer the top).
int arcY(const QPoint &centre, bool upperHalf, int x)
{
    const double dx = x - centre.x();
    // With radius 250, x = 500 on a circle centred at x = 350 gives dx = 150 and h = 200. fabs
    // keeps the root defined for an x beyond the circle.
    const double h = std::sqrt(std::fabs(radiusSquared - dx * dx));
    return roundHalfUp(upperHalf ? centre.y() - h : centre.y() + h);
}

// The array must have room for vennOutlineCapacity points; further points are dropped and not
// counted.
int writeOutline(QPoint *points, std::initializer_list<Piece> pieces)
{
    int count = 0;
    const auto append = [&](QPoint p) {
        if (count < vennOutlineCapacity)
            points[count++] = p;
    };
    for (const Piece &piece : pieces) {
        if (!piece.centre) {
            append(piece.fixed);
            continue;
        }
        // Towards x1, which is included only when a step reaches it.
        const int step = piece.x1 >= piece.x0 ? arcStep : -arcStep;
        // A run from 402 to 252 steps down by 5 and gives 31 points, both ends included.
        // Neighbouring pieces may repeat a shared corner.
        for (int x = piece.x0; step > 0 ? x <= piece.x1 : x >= piece.x1; x += step)
            append(QPoint(x, arcY(*piece.centre, piece.upper, x)));
    }
    return count;
}

// The two-set circles cross at (500, 300) and (500, 700). With three sets, A and B cross at (500,
// 170) and (500, 570), and C meets them near (252, 598), (598, 400), (402, 400) and (748, 598).
const QPoint a2(350, 500);
const QPoint b2(650, 500);
const QPoint a3(350, 370);
const QPoint b3(650, 370);
const QPoint c3(500, 630);
} // namespace

int venn2OutlineA(QPoint *points)
{
    // Along A's bottom to the lower crossing, back up B's left side through (400, 500), then over
    // A's top to the start.
    return writeOutline(points,
        {lower(a2, 100, 500), lower(b2, 500, 400), upper(b2, 400, 500), upper(a2, 500, 100)});
}

int venn2OutlineB(QPoint *points)
{
    return writeOutline(points,
        {lower(b2, 500, 900), upper(b2, 900, 500), upper(a2, 500, 600), lower(a2, 600, 500)});
}

int venn2OutlineAB(QPoint *points)
{
    return writeOutline(points,
        {lower(a2, 500, 600), upper(a2, 600, 500), upper(b2, 500, 400), lower(b2, 400, 500)});
}

int venn2OutlineOutsideTop(QPoint *points)
{
    // Over both circles, then back round the frame's upper part, whose edge is at y = 150. The cut
    // at the centres' height, y = 500, is shared with the bottom outline.
    return writeOutline(points,
        {upper(a2, 100, 500), upper(b2, 500, 900), fixed(1000, 500), fixed(1000, 150),
            fixed(0, 150), fixed(0, 500), fixed(100, 500)});
}

int venn2OutlineOutsideBottom(QPoint *points)
{
    return writeOutline(points,
        {lower(a2, 100, 500), lower(b2, 500, 900), fixed(1000, 500), fixed(1000, 850),
            fixed(0, 850), fixed(0, 500), fixed(100, 500)});
}

int venn3OutlineA(QPoint *points)
{
    // Runs begin or end at values such as 402 and 252 because the crossings with C do not fall on
    // the 5-step grid from 100.
    return writeOutline(points,
        {upper(a3, 100, 500), upper(b3, 500, 400), fixed(400, 370), upper(c3, 402, 252),
            lower(a3, 252, 102)});
}

int venn3OutlineB(QPoint *points)
{
    return writeOutline(points,
        {upper(b3, 900, 500), upper(a3, 500, 600), fixed(600, 370), upper(c3, 598, 748),
            lower(b3, 748, 898)});
}

int venn3OutlineC(QPoint *points)
{
    // The corner where B's lower arc meets C is (748, 598), on C's upper
    // half: C's lower half there would make the outline cross itself.
    return writeOutline(points,
        {lower(b3, 500, 745), fixed(748, arcY(c3, true, 748)), lower(c3, 750, 250), fixed(250, 630),
            lower(a3, 252, 497)});
}

int venn3OutlineAB(QPoint *points)
{
    // The fixed point is (402, 402), on B's lower half near its crossing with C; the next run
    // continues on B's upper half at (402, 338).
    return writeOutline(points,
        {upper(a3, 500, 600), fixed(600, 370), upper(c3, 598, 403),
            fixed(402, arcY(b3, false, 402)), upper(b3, 402, 497)});
}

int venn3OutlineBC(QPoint *points)
{
    return writeOutline(points, {upper(c3, 598, 748), lower(b3, 748, 503), lower(a3, 500, 595)});
}

int venn3OutlineAC(QPoint *points)
{
    return writeOutline(points, {upper(c3, 252, 402), lower(b3, 402, 497), lower(a3, 500, 255)});
}

int venn3OutlineABC(QPoint *points)
{
    return writeOutline(points, {upper(c3, 402, 597), lower(a3, 598, 503), lower(b3, 500, 405)});
}

int venn3OutlineOutsideTop(QPoint *points)
{
    return writeOutline(points,
        {upper(a3, 100, 500), upper(b3, 500, 900), fixed(1000, 370), fixed(1000, 0), fixed(0, 0),
            fixed(0, 370), fixed(100, 370)});
}

int venn3OutlineOutsideBottom(QPoint *points)
{
    // The point (252, 598) is on C's upper half, where A's lower arc meets it; the run along C's
    // lower half then starts at (250, 630).
    return writeOutline(points,
        {lower(a3, 100, 250), fixed(252, arcY(c3, true, 252)), lower(c3, 250, 750), fixed(750, 630),
            lower(b3, 748, 898), fixed(900, 370), fixed(1000, 370), fixed(1000, 1000),
            fixed(0, 1000), fixed(0, 370), fixed(100, 370)});
}
} // namespace ZrVennOutlines
