/*
 * Implements five constrained quadrilaterals on a shared base that draws, measures and stores
 * them. What sets them apart is mainly `enforceShape`: it reads vertices with `vertex`, derives
 * one or two of them from the rest and writes the result back with `storeVertex`. The
 * parallelogram, the rhombus and both kites hide the handle of the vertex they derive, while the
 * trapezium keeps all four and only limits where D may go. Kite 2 and the trapezium also replace
 * `nextCreationStep`, because their clicks do not follow the base's A, B, C sequence.
 */
#include "ZrFigQuadrilaterals.h"

#include "GADCircle.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int vertexA = 0;
constexpr int vertexB = 1;
constexpr int vertexC = 2;
constexpr int vertexD = 3;
// The kites and the trapezium draw side 2 (D->C) the other way.
constexpr int reversedSide = 2;
// Kite 2 and the trapezium complete when the step reaches this.
constexpr int lastStep = 4;
const QColor constrainedColour(255, 200, 0);

// The mirror image of p in the line through a and c; p itself when a = c.
ZrVector mirrored(ZrVector p, ZrVector a, ZrVector c)
{
    // Projects p onto the line and steps the same distance past the foot. With a = (0,0), c =
    // (4,0) and p = (1,2), the factor is 4 / 16 = 0.25, the foot (1,0) and the result (1,-2).
    const ZrVector axis = c - a;
    const double length2 = GADMath::dot(axis, axis);
    // Coinciding ends give no line to mirror in, and the division below would be by zero.
    if (length2 == 0.0)
        return p;
    // The factor is not limited to 0..1, so the foot may lie on the line beyond a or c.
    const ZrVector foot = a + GADMath::scaled(axis, GADMath::dot(p - a, axis) / length2);
    return foot + (foot - p);
}

void hideHandle(ZrControlPointArray &points, int index)
{
    points.at(index)->handleVisible = false;
}

void reverseSide(ZrEditDataQuadrilateral *record)
{
    if (record)
        record->edges[size_t(reversedSide)].reverseDirection = true;
}
} // namespace

// ---- Parallelogram

ZrFigParallelogram::ZrFigParallelogram()
    : ZrFigQuadrilateralBase(ToolParallelogram, QStringLiteral("Parallelogram"))
{
    labelVariables = QStringLiteral("$area,$perimeter,$anglea,$angleb,$sidea,$sideb");
    // `enforceShape` overwrites D, so a drag of its handle would have no lasting effect.
    hideHandle(points, vertexD);
}

ZrFigParallelogram &ZrFigParallelogram::operator=(const ZrFigParallelogram &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigParallelogram &ZrFigParallelogram::assign(const ZrFigParallelogram &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigParallelogram::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigParallelogram>>(this);
}

QString ZrFigParallelogram::statusTemplate()
{
    return tr("Parallelogram - $sidea$u by $sideb$u - $anglea");
}

QString ZrFigParallelogram::labelTemplate()
{
    return tr("Sides $sidea$u by $sideb$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su");
}

void ZrFigParallelogram::enforceShape()
{
    // The side B->C is repeated from A. With A = (0,0), B = (4,0) and C = (5,3), the step is (1,3)
    // and D becomes (1,3).
    storeVertex(vertexD, vertex(vertexA) + (vertex(vertexC) - vertex(vertexB)));
}

// ---- Rhombus

ZrFigRhombus::ZrFigRhombus() : ZrFigQuadrilateralBase(ToolRhombus, QStringLiteral("Rhombus"))
{
    labelVariables = QStringLiteral("$area,$perimeter,$anglea,$angleb,$side");
    hideHandle(points, vertexD);
}

ZrFigRhombus &ZrFigRhombus::operator=(const ZrFigRhombus &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRhombus &ZrFigRhombus::assign(const ZrFigRhombus &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigRhombus::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRhombus>>(this);
}

QString ZrFigRhombus::statusTemplate()
{
    return tr("Rhombus - $side - $anglea");
}

QString ZrFigRhombus::labelTemplate()
{
    return tr("Sides $side$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su");
}

// Dragging C turns the side BC without changing its length, since the radius comes from A and B
// alone; moving A or B can resize all four sides.
void ZrFigRhombus::enforceShape()
{
    const ZrVector a = vertex(vertexA);
    const ZrVector b = vertex(vertexB);
    const ZrVector c = GADCircle(b, GADMath::norm(b - a)).project(vertex(vertexC), nullptr, false);
    storeVertex(vertexC, c);
    // D must be built from the projected c, not from the position C had on entry, or the sides
    // would differ. With A = (0,0), B = (5,0) and C on the circle at (5,5), D becomes (0,5).
    storeVertex(vertexD, a + (c - b));
}

// ---- Kite from its axis

ZrFigKite::ZrFigKite() : ZrFigQuadrilateralBase(ToolKite1, QStringLiteral("Kite"))
{
    labelVariables = QStringLiteral("$area,$perimeter,$anglea,$angleb,$sidea,$sideb");
    hideHandle(points, vertexD);
    reverseSide(quadData());
}

ZrFigKite &ZrFigKite::operator=(const ZrFigKite &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigKite &ZrFigKite::assign(const ZrFigKite &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigKite::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigKite>>(this);
}

QString ZrFigKite::statusTemplate()
{
    return tr("Kite");
}

QString ZrFigKite::labelTemplate()
{
    return tr("Perimeter = $perimeter$u\nArea = $area$su");
}

void ZrFigKite::enforceShape()
{
    // A and C span the axis, so moving either one moves D as well. A vertex B lying on the axis is
    // its own mirror image, and D then falls on B.
    storeVertex(vertexD, mirrored(vertex(vertexB), vertex(vertexA), vertex(vertexC)));
}

// ---- Kite from its axis and far vertex

ZrFigKite2::ZrFigKite2() : ZrFigQuadrilateralBase(ToolKite2, QStringLiteral("Kite"))
{
    labelVariables = QStringLiteral("$area,$perimeter,$anglea,$angleb,$sidea,$sideb");
    // Here B is the derived vertex, so its handle is the hidden one and D stays draggable.
    hideHandle(points, vertexB);
    reverseSide(quadData());
}

ZrFigKite2 &ZrFigKite2::operator=(const ZrFigKite2 &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigKite2 &ZrFigKite2::assign(const ZrFigKite2 &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigKite2::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigKite2>>(this);
}

// The step doubles as the index of the vertex being placed: 0 goes to 2, then 3, then 4, so three
// clicks finish the figure although the count ends at four.
bool ZrFigKite2::nextCreationStep()
{
    // B follows from the rule and is never clicked.
    creationStep = creationStep == vertexA ? vertexC : creationStep + 1;
    if (creationStep < lastStep)
        return false;
    // Brings the polygon up to date before completion is reported.
    recompute();
    return true;
}

QString ZrFigKite2::statusTemplate()
{
    return tr("Kite");
}

QString ZrFigKite2::labelTemplate()
{
    return tr("Perimeter = $perimeter$u\nArea = $area$su");
}

void ZrFigKite2::enforceShape()
{
    storeVertex(vertexB, mirrored(vertex(vertexD), vertex(vertexA), vertex(vertexC)));
}

// ---- Trapezium

ZrFigTrapezium::ZrFigTrapezium()
    : ZrFigQuadrilateralBase(ToolTrapezium, QStringLiteral("Trapezium"))
{
    labelVariables = QStringLiteral("$area,$perimeter");
    points.at(vertexD)->highlighted = true;
    reverseSide(quadData());
}

ZrFigTrapezium &ZrFigTrapezium::operator=(const ZrFigTrapezium &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigTrapezium &ZrFigTrapezium::assign(const ZrFigTrapezium &other)
{
    copyFrom(&other);
    return *this;
}

// Decides by index, so the colour of D does not depend on any flag stored with the point.
QColor ZrFigTrapezium::controlPointColor(int index)
{
    if (index == vertexD)
        return constrainedColour;
    return ZrFigQuadrilateralBase::controlPointColor(index);
}

std::unique_ptr<ZrUndoRec> ZrFigTrapezium::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigTrapezium>>(this);
}

// All four vertices are clicked: the steps 1, 2 and 3 answer false, and reaching 4 completes the
// figure.
bool ZrFigTrapezium::nextCreationStep()
{
    ++creationStep;
    if (creationStep < lastStep)
        return false;
    recompute();
    return true;
}

QString ZrFigTrapezium::statusTemplate()
{
    return tr("Trapezium");
}

QString ZrFigTrapezium::labelTemplate()
{
    return tr("Perimeter = $perimeter$u\nArea = $area$su");
}

void ZrFigTrapezium::enforceShape()
{
    const ZrVector c = vertex(vertexC);
    const ZrVector direction = vertex(vertexA) - vertex(vertexB);
    const double length2 = GADMath::dot(direction, direction);
    // With A = B there is no direction to keep parallel to.
    if (length2 == 0.0)
        return;
    const ZrVector d = vertex(vertexD);
    // Keeps only the part of C->D that runs along AB. With A = (0,0), B = (4,0), C = (3,2) and D =
    // (1,5), the direction is (-4,0), the factor 8 / 16 = 0.5 and D becomes (1,2). A factor of 1
    // gives a parallelogram; a negative one puts D on the other side of C.
    storeVertex(vertexD, c + GADMath::scaled(direction, GADMath::dot(d - c, direction) / length2));
}
