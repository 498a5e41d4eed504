/*
 * Supplies figures with a fixed number of points, and an arc that answers from its mapped points,
 * then enters them in the factory's type table under the codes that group stretching uses. The
 * table is shared by the whole program, so registering and unregistering affect later creations.
 */
#include "ZrTestShapes.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrUndoEdit.h"

ZrTestPolyFigure::ZrTestPolyFigure(int count)
{
    pointCount = count;
    points.resize(count);
    labelVariables.clear();
}

std::unique_ptr<ZrUndoRec> ZrTestPolyFigure::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrTestPolyFigure>>(this);
}

ZrTestPolyFigure &ZrTestPolyFigure::operator=(const ZrTestPolyFigure &other)
{
    ZrTestFigure::operator=(other);
    return *this;
}

ZrTestArc::ZrTestArc() : ZrTestPolyFigure(3)
{
    familyName = QStringLiteral("Arc");
}

std::unique_ptr<ZrUndoRec> ZrTestArc::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrTestArc>>(this);
}

ZrTestArc &ZrTestArc::operator=(const ZrTestArc &other)
{
    ZrTestPolyFigure::operator=(other);
    return *this;
}

ZrVector ZrTestArc::arcCentre() const
{
    return points.mappedPoint(0);
}

double ZrTestArc::arcFirstRadius() const
{
    return GADMath::norm(points.mappedPoint(1) - points.mappedPoint(0));
}

// The two radii are measured independently: with the centre at (0, 0), ends at (3, 4) and (6, 8)
// give 5 and 10.
double ZrTestArc::arcSecondRadius() const
{
    return GADMath::norm(points.mappedPoint(2) - points.mappedPoint(0));
}

ZrVector ZrTestArc::arcDefiningPoint(int index) const
{
    return points.mappedPoint(index);
}

namespace {
void registerPoly(int code, int count)
{
    GADFactory::Entry entry;
    // The count is copied into the lambda, which outlives this call.
    entry.construct = [count] { return std::make_unique<ZrTestPolyFigure>(count); };
    entry.storedCode = code;
    GADFactory::registerType(code, entry);
}
} // namespace

void registerTestShapeFigures()
{
    registerTestFigures();
    registerPoly(30, 3);
    registerPoly(31, 3);
    registerPoly(43, 4);
    registerPoly(46, 7);
    GADFactory::Entry arc;
    arc.construct = [] { return std::make_unique<ZrTestArc>(); };
    arc.storedCode = 44;
    GADFactory::registerType(44, arc);
}

void unregisterStretchReplacements()
{
    // An entry is cleared by registering a default one over it; codes 31 and 44 keep theirs.
    for (int code : {30, 43, 46})
        GADFactory::registerType(code, GADFactory::Entry());
}
