/*
 * Implements a figure made of a single seed point that paints by filling pixels of a shared image
 * instead of drawing shapes. Placing the point stores its position and recomputes the figure; a
 * later draw in the fill mode turns that position into a pixel and floods fillImage from there
 * with the brush. The marker is painted separately from draw. The snapping overrides add nothing
 * to the caller's lists, and several of them empty the figure's own record lists.
 */
#include "ZrFigClickRegion.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

namespace {
constexpr int floodFillRenderMode = 3;
constexpr int markerAlpha = 150;
constexpr int lightGrey = 128;
} // namespace

ZrFigClickRegion::ZrFigClickRegion()
{
    pointCount = 1;
    points.resize(1);
    style = std::make_unique<ZrEditData>();
    shape = &seed;
    typeCode = ToolFloodFill;
}

ZrFigClickRegion &ZrFigClickRegion::operator=(const ZrFigClickRegion &other)
{
    copyBaseFrom(&other);
    return *this;
}

void ZrFigClickRegion::copyBaseFrom(const ZrFigure *other)
{
    ZrFigure::copyFrom(other);
}

void ZrFigClickRegion::draw(QPainter *, const ZrPen &, const QBrush &brush, void *)
{
    // The guard comes first because fillImage is used only in mode 3; in other modes draw leaves
    // both the painter and the image untouched.
    if (renderMode != floodFillRenderMode || points.count() < 1)
        return;
    const QPointF at = points.point(0);
    floodFillImage(fillImage, truncatedToInt(at.x()), truncatedToInt(at.y()), brush.color(),
        int(brush.style()));
}

std::unique_ptr<ZrUndoRec> ZrFigClickRegion::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigClickRegion>>(this);
}

std::unique_ptr<GADBase> ZrFigClickRegion::newGadShape()
{
    return seed.clone();
}

QRect ZrFigClickRegion::partRect(int part)
{
    // The seed's square: a group of fills has a frame.
    if ((part != 0 && part != 1) || points.count() < 1)
        return QRect();
    const ZrVector at = part == 0 ? ZrVector(points.point(0)) : points.mappedPoint(0);
    if (GADMath::isMissing(at))
        return QRect();
    return QRect(GADMath::truncatedPoint(at), QSize(1, 1));
}

bool ZrFigClickRegion::distanceTest(ZrVector pos, double)
{
    return controlPointAt(pos) == 0;
}

void ZrFigClickRegion::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    // The base step has already run here; a null candidate or a negative creationStep then means
    // there is no point to write.
    if (!candidate || creationStep < 0)
        return;
    points.editPoint(creationStep)->position = candidate->position;
    recompute();
}

ZrVector ZrFigClickRegion::pagePoint(int)
{
    return GADMath::missingPoint();
}

void ZrFigClickRegion::drawSeedMarker(QPainter *painter, double zoom)
{
    if (!showControlPoints || !style)
        return;
    const QColor fill = style->brush.color();
    // A plain average decides the contrast: (200, 100, 60) gives 120, which is not above 128, so a
    // solid fill of that colour gets the white marker.
    const int grey = (fill.red() + fill.green() + fill.blue()) / 3;
    const bool dark = grey <= lightGrey && style->brush.style() == Qt::SolidPattern;
    ZrPen marker(dark ? QColor(255, 255, 255, markerAlpha) : QColor(0, 0, 0, markerAlpha));
    // Pen width and arm length are both divided by zoom, so a painter scaled by zoom shows a cross
    // of constant size.
    marker.setWidthPt(1.0 / zoom);
    painter->setPen(marker.pen);
    const double s = controlPointSize / zoom;
    for (int i = 0; i < qMin(points.count(), pointCount - auxPointCount); ++i) {
        if (!points.at(i)->handleVisible)
            continue;
        const QPointF p = points.point(i);
        painter->drawLine(QPointF(p.x() - s, p.y() - s), QPointF(p.x() + s, p.y() + s));
        painter->drawLine(QPointF(p.x() + s, p.y() - s), QPointF(p.x() - s, p.y() + s));
    }
}

void ZrFigClickRegion::attractPoint(ZrVector, std::vector<GADAttractedPoint> *, int)
{ }

void ZrFigClickRegion::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(characteristicPoints);
}

void ZrFigClickRegion::collectIntersections(ZrFigure *, ZrIntersectionList *, int)
{
    intersections.clear();
}

void ZrFigClickRegion::collectRelatedPoints(
    ZrVector, std::vector<GADAttractedPoint> *, ZrFigure *, int)
{
    emptyCandidates(relatedPoints);
}

void ZrFigClickRegion::collectConstructionPoints(ZrFigure *, std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(constructionPoints);
}
