/*
 * Implements a rectangle whose four control points are its corners, so nothing has to be derived
 * before painting. Painting reads the page positions, while measurements and intersection lines
 * use the mapped ones. Placement, dragging and `recompute` are inherited; this class adds the side
 * record, its marks and dialog, and the reading of stored figures.
 */
#include "ZrFigRectangle.h"

#include "ZrShapeRecord.h"
#include "ZrSideMarks.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
constexpr double markScale = 50.0;

// Reads four points unconditionally, so callers check the count first.
ZrFourSides::Corners pageCorners(ZrControlPointArray &points)
{
    ZrFourSides::Corners corners;
    for (int i = 0; i < cornerCount; ++i)
        corners[size_t(i)] = ZrVector(points.point(i));
    return corners;
}
} // namespace

ZrFigRectangle::ZrFigRectangle()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolRectangle;
    familyName = QStringLiteral("Rectangle");
    labelVariables = QStringLiteral("$height,$width,$perimeter,$area");
    // `rectData` casts `style` unchecked and relies on this type.
    style = std::make_unique<ZrEditDataRect>();
}

ZrFigRectangle &ZrFigRectangle::operator=(const ZrFigRectangle &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRectangle &ZrFigRectangle::assign(const ZrFigRectangle &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigRectangle::drawFill(QPainter *painter, const ZrPen &, const QBrush &brush)
{
    if (!painter || points.count() < cornerCount)
        return;
    ZrFourSides::paintFill(painter, brush, pageCorners(points));
}

void ZrFigRectangle::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < cornerCount || !rectData())
        return;
    // Guards the division of the mark size: at the limit 0.05 it is already 50 / 0.05 = 1000.
    // Positions are updated before the corners are read, so the outline matches the new scale.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    ZrFourSides::paintOutline(
        painter, pen, pageCorners(points), rectData()->edges, markScale / points.scale);
}

std::unique_ptr<ZrUndoRec> ZrFigRectangle::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRectangle>>(this);
}

QString ZrFigRectangle::variableValue(const QString &name)
{
    // Both sides are measured from corner 0 to its neighbours 1 and 3. Corners (0,0), (4,0),
    // (4,3), (0,3) give 4 and 3, and a turned rectangle gives the same lengths.
    const ZrVector a = points.mappedPoint(0);
    return ZrFourSides::rectangleValue(
        name, GADMath::norm(points.mappedPoint(1) - a), GADMath::norm(points.mappedPoint(3) - a));
}

void ZrFigRectangle::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataRect>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigRectangle::newEditData()
{
    return ZrShapeRecord::wholeCopy(rectData());
}

int ZrFigRectangle::sideAt(ZrVector pos)
{
    // Refreshes the frame so that the hit test does not use outdated corners.
    recompute();
    return ZrFourSides::frameSideAt(frameShape, pos);
}

int ZrFigRectangle::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    if (!rectData())
        return 0;
    return ZrFourSides::editSide(
        *this, sideAt(ZrVector(pressPos)), rectData()->edges, undoList, pressPos, pressGlobalPos);
}

void ZrFigRectangle::addShapeToList(ZrIntersectionList *list, int part)
{
    if (points.count() < cornerCount)
        return;
    ZrVector c[4];
    mappedCorners(c);
    // The last pair closes the outline from D back to A. Numbering starts at 1, whereas `sideAt`
    // counts from 0.
    ZrFourSides::appendSideLines(
        this, list, part, {{{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}}}, 1);
}

QString ZrFigRectangle::statusTemplate()
{
    return tr("Rectangle - $width$u by $height$u");
}

QString ZrFigRectangle::labelTemplate()
{
    return tr("Height = $height$u\nWidth = $width$u\nPerimeter = $perimeter$u\nArea = $area$su");
}

// The three readers pass the figure itself to shared helpers, one for each stream version.
bool ZrFigRectangle::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigRectangle::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigRectangle::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
