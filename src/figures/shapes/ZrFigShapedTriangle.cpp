/*
 * Holds the third vertex of the special triangles to a rule worked out from the first two.
 * enforceShape, which the base class calls on placing and dragging, reads the page positions, asks
 * the virtual constrainedApex for the permitted point and hands it to storeVertexC. The subclasses
 * differ mainly in that function: a projection onto a line or circle, or a choice between two
 * circle crossings. A and B are not altered here, so C gives way whichever vertex was moved.
 */
#include "ZrFigShapedTriangle.h"

#include "GADCircle.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int apexIndex = 2;

// Goes half the way from a to b: (0, 0) and (4, 2) give (2, 1).
ZrVector halfway(ZrVector a, ZrVector b)
{
    return a + GADMath::scaled(b - a, 0.5);
}
} // namespace

ZrFigShapedTriangle::ZrFigShapedTriangle(int code) : ZrFigTriangleBase(code)
{
    // The base constructor has already sized the list to three points, so index 2 exists.
    points.at(apexIndex)->highlighted = true;
}

ZrFigShapedTriangle &ZrFigShapedTriangle::operator=(const ZrFigShapedTriangle &other)
{
    ZrFigure::operator=(other);
    return *this;
}

// Without an override C stays where it is, yet enforceShape still stores it and answers true.
ZrVector ZrFigShapedTriangle::constrainedApex(ZrVector, ZrVector, ZrVector c) const
{
    return c;
}

bool ZrFigShapedTriangle::enforceShape()
{
    // The answer tells the base class whether C was rewritten; on true it detaches the point it
    // has just moved.
    if (points.count() <= apexIndex)
        return false;
    // On page positions, so that a grouped triangle keeps its shape on the
    // page whatever the group's frame; converted to per mille once.
    storeVertexC(constrainedApex(
        points.mappedPoint(0), points.mappedPoint(1), points.mappedPoint(apexIndex)));
    return true;
}

// ---- Isosceles on its base

ZrFigTriangleIso::ZrFigTriangleIso() : ZrFigShapedTriangle(ToolTriangleIsoscelesBase)
{ }

ZrFigTriangleIso &ZrFigTriangleIso::operator=(const ZrFigTriangleIso &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleIso &ZrFigTriangleIso::assign(const ZrFigTriangleIso &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleIso::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleIso>>(this);
}

QString ZrFigTriangleIso::statusTemplate()
{
    return tr("Isosceles Triangle");
}

ZrVector ZrFigTriangleIso::constrainedApex(ZrVector a, ZrVector b, ZrVector c) const
{
    // With A (0, 0) and B (4, 0) the bisector is x = 2, so C at (3, 5) goes to (2, 5) and keeps
    // its height over AB.
    const GADLine bisector = GADLine(a, b).perpendicularThrough(halfway(a, b));
    return bisector.project(c, nullptr, false);
}

// ---- Isosceles on its side

ZrFigTriangleIso2::ZrFigTriangleIso2() : ZrFigShapedTriangle(ToolTriangleIsoscelesSide)
{ }

ZrFigTriangleIso2 &ZrFigTriangleIso2::operator=(const ZrFigTriangleIso2 &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleIso2 &ZrFigTriangleIso2::assign(const ZrFigTriangleIso2 &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleIso2::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleIso2>>(this);
}

QString ZrFigTriangleIso2::statusTemplate()
{
    return tr("Isosceles Triangle");
}

bool ZrFigTriangleIso2::enforceShape()
{
    if (points.count() > apexIndex)
        points.at(apexIndex)->highlighted = true;
    return ZrFigShapedTriangle::enforceShape();
}

ZrVector ZrFigTriangleIso2::constrainedApex(ZrVector a, ZrVector b, ZrVector c) const
{
    // A (0, 0) and B (3, 4) give radius 5, so C at (10, 0) is pulled in to (5, 0).
    const double r = GADMath::norm(b - a);
    // When A and B coincide the circle has no extent, and C joins them.
    if (r == 0.0)
        return a;
    return GADCircle(a, r).project(c, nullptr, false);
}

// ---- Equilateral

ZrFigTriangleEqui::ZrFigTriangleEqui() : ZrFigShapedTriangle(ToolTriangleEquilateral)
{ }

ZrFigTriangleEqui &ZrFigTriangleEqui::operator=(const ZrFigTriangleEqui &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleEqui &ZrFigTriangleEqui::assign(const ZrFigTriangleEqui &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleEqui::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleEqui>>(this);
}

QString ZrFigTriangleEqui::statusTemplate()
{
    return tr("Equilateral Triangle");
}

ZrVector ZrFigTriangleEqui::constrainedApex(ZrVector a, ZrVector b, ZrVector c) const
{
    const double r = GADMath::norm(b - a);
    // Two circles of radius 0 about one point do not meet in two points.
    if (r == 0.0)
        return a;
    // Both circles have radius |AB|, so a crossing is equally far from A and B. A (0, 0) and B (2,
    // 0) cross near (1, 1.73) and (1, -1.73).
    const GADCircle aroundA(a, r);
    const GADCircle aroundB(b, r);
    const ZrVector first = aroundA.circleIntersection1(aroundB, false, false);
    const ZrVector second = aroundA.circleIntersection2(aroundB, false, false);
    // The comparison is strict, so a C equally far from both crossings takes the second one.
    return GADMath::norm(c - second) > GADMath::norm(c - first) ? first : second;
}

// ---- Right angle at B

ZrFigTriangleRight::ZrFigTriangleRight() : ZrFigShapedTriangle(ToolTriangleRightBase)
{ }

ZrFigTriangleRight &ZrFigTriangleRight::operator=(const ZrFigTriangleRight &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleRight &ZrFigTriangleRight::assign(const ZrFigTriangleRight &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleRight::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleRight>>(this);
}

QString ZrFigTriangleRight::statusTemplate()
{
    return tr("Right Triangle");
}

ZrVector ZrFigTriangleRight::constrainedApex(ZrVector a, ZrVector b, ZrVector c) const
{
    // For A (0, 0) and B (4, 0) the line is x = 4, and C at (7, 3) goes to (4, 3).
    const GADLine perpendicular = GADLine(a, b).perpendicularThrough(b);
    return perpendicular.project(c, nullptr, false);
}

// ---- Right angle at C

ZrFigTriangleRight2::ZrFigTriangleRight2() : ZrFigShapedTriangle(ToolTriangleRightHypotenuse)
{ }

ZrFigTriangleRight2 &ZrFigTriangleRight2::operator=(const ZrFigTriangleRight2 &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTriangleRight2 &ZrFigTriangleRight2::assign(const ZrFigTriangleRight2 &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigTriangleRight2::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTriangleRight2>>(this);
}

QString ZrFigTriangleRight2::statusTemplate()
{
    return tr("Right Triangle");
}

ZrVector ZrFigTriangleRight2::constrainedApex(ZrVector a, ZrVector b, ZrVector c) const
{
    const double r = GADMath::norm(b - a) / 2;
    if (r == 0.0)
        return a;
    // By Thales' theorem a point on the circle with diameter AB sees AB at a right angle. A (0, 0)
    // and B (6, 0) give centre (3, 0) and radius 3, so C at (3, 8) goes to (3, 3).
    return GADCircle(halfway(a, b), r).project(c, nullptr, false);
}
