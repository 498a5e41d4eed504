#include "ZrFigRectangle.h"

#include "ZrShapeRecord.h"

#include "GADIntersection.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrUndoEdit.h"

#include <QPainter>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
constexpr double markScale = 50.0;
// The corners each side runs between: A->B, B->C, D->C, A->D.
constexpr int sideCorners[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};

ZrLength lengthInSettingsUnit()
{
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    return length;
}

QPolygonF cornerPolygon(ZrControlPointArray &points)
{
    QPolygonF polygon;
    for (int i = 0; i < cornerCount && i < points.count(); ++i)
        polygon << points.point(i);
    return polygon;
}
} // namespace

ZrFigRectangle::ZrFigRectangle()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolRectangle;
    familyName = QStringLiteral("Rectangle");
    labelVariables = QStringLiteral("$height,$width,$perimeter,$area");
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
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(cornerPolygon(points), Qt::OddEvenFill);
}

void ZrFigRectangle::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < cornerCount)
        return;
    const QPolygonF corners = cornerPolygon(points);
    painter->setPen(pen.pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(corners, Qt::OddEvenFill);
    ZrArrowMark1 marks;
    marks.setPen(pen);
    marks.setFillColor(pen.pen.color(), 255);
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    const double factor = markScale / points.scale;
    const ZrEditDataRect *record = rectData();
    if (!record)
        return;
    for (int k = 0; k < cornerCount; ++k) {
        const ZrEdgeData &edge = record->edges[size_t(k)];
        ZrVector start = points.point(sideCorners[k][0]);
        ZrVector end = points.point(sideCorners[k][1]);
        if (edge.reverseDirection)
            std::swap(start, end);
        const ZrVector mid(start.x + (end.x - start.x) / 2, start.y + (end.y - start.y) / 2);
        // The mark at the midpoint points from start to end.
        marks.paint(
            painter, mid, start, edge.midArrow, truncatedToInt(edge.midSize * factor), false);
    }
}

std::unique_ptr<ZrUndoRec> ZrFigRectangle::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrFigRectangle>>(this);
}

QString ZrFigRectangle::variableValue(const QString &name)
{
    const QString key = name.toLower();
    ZrLength length = lengthInSettingsUnit();
    const ZrVector a = points.mappedPoint(0);
    const double height = GADMath::norm(points.mappedPoint(3) - a);
    const double width = GADMath::norm(points.mappedPoint(1) - a);
    if (key == QLatin1String("$height"))
        return length.textFor(height, false);
    if (key == QLatin1String("$width"))
        return length.textFor(width, false);
    if (key == QLatin1String("$perimeter"))
        return length.textFor(2 * width + 2 * height, false);
    if (key == QLatin1String("$area")) {
        const double unitValue = length.parseValue(QStringLiteral("1"));
        return length.textFor(width * height / unitValue, false);
    }
    return unitSuffix(name);
}

void ZrFigRectangle::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataRect *>(to);
    const auto *source = dynamic_cast<const ZrEditDataRect *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigRectangle::newEditData()
{
    auto record = std::make_unique<ZrEditDataRect>();
    if (rectData())
        record->assignFrom(*rectData());
    return record;
}

int ZrFigRectangle::sideAt(ZrVector pos)
{
    recompute();
    const GADLine *sides[]
        = {&frameShape.edge1, &frameShape.edge2, &frameShape.edge3, &frameShape.edge4};
    int found = -1;
    for (int k = 0; k < cornerCount; ++k) {
        if (sides[k]->isNear(pos, gHitTolerance))
            found = k;
    }
    return found;
}

int ZrFigRectangle::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    const int side = sideAt(ZrVector(pressPos));
    if (side < 0 || !rectData())
        return 0;
    ZrEdgeDialogOpener *opener = ZrEdgeDialogOpener::installed();
    if (!opener)
        return ZrFigRectBase::showProperties(undoList, pressPos, pressGlobalPos);
    ZrEdgeData edited = rectData()->edges[size_t(side)];
    if (opener->editEdge(this, side, &edited, ZrEdgeDialogOpener::NoVertexButton))
        rectData()->edges[size_t(side)] = edited;
    return 0;
}

void ZrFigRectangle::addShapeToList(ZrIntersectionList *list, int part)
{
    if (noSnapShape || !list || points.count() < cornerCount)
        return;
    for (int number = 1; number <= cornerCount; ++number) {
        if (part != -1 && part != number)
            continue;
        GADIntersection record;
        record.shape = std::make_unique<GADLine>(
            points.mappedPoint(number - 1), points.mappedPoint(number % cornerCount));
        record.figureId = id;
        record.figure = this;
        record.part = number;
        list->append(std::move(record));
    }
}

QString ZrFigRectangle::statusTemplate()
{
    return tr("Rectangle - $width$u by $height$u");
}

QString ZrFigRectangle::labelTemplate()
{
    return tr("Height = $height$u\nWidth = $width$u\nPerimeter = $perimeter$u\nArea = $area$su");
}

bool ZrFigRectangle::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigRectangle::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigRectangle::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
