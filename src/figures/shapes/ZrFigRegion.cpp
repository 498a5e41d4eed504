/*
 * Sets up a figure that holds outline points but takes no part in geometry. Its main shape is the
 * plain outline, the inherited polygon gets no vertices here, and the snap and hit overrides find
 * nothing. Record handling and addShapeToList go straight to ZrFigure, past ZrFigPolygon.
 */
#include "ZrFigRegion.h"

#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int outlineEntries = 1000;
} // namespace

ZrFigRegion::ZrFigRegion() : outline(GADBase::PolygonKind)
{
    shape = &outline;
    points.resize(outlineEntries);
    typeCode = FigureRegion;
}

ZrFigRegion &ZrFigRegion::operator=(const ZrFigRegion &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRegion &ZrFigRegion::assign(const ZrFigRegion &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigRegion::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRegion>>(this);
}

void ZrFigRegion::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigRegion::newEditData()
{
    return ZrFigure::newEditData();
}

// The caller's list stays untouched; the figure's own candidates are emptied.
void ZrFigRegion::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(characteristicPoints);
}

void ZrFigRegion::collectIntersections(ZrFigure *, ZrIntersectionList *, int)
{
    intersections.clear();
}

void ZrFigRegion::collectConstructionPoints(ZrFigure *, std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(constructionPoints);
}

void ZrFigRegion::addShapeToList(ZrIntersectionList *list, int part)
{
    ZrFigure::addShapeToList(list, part);
}

bool ZrFigRegion::distanceTest(ZrVector, double)
{
    return false;
}

// Clears the flag without calling the inherited recompute, which keeps the polygon empty.
void ZrFigRegion::recompute()
{
    needsUpdate = false;
}
