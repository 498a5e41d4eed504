/*
 * Paints, finds, edits and measures the sides of straight-edged figures that keep one edge record
 * per side. `ZrSideMarkPainter` sets an arrow at the middle of a side, and the outline painter
 * uses it after drawing the polygon. A side's index ties the functions together: `lastNearSide`
 * finds it, `editSide` changes the record under it and `paintOutline` draws that record between
 * the corners in `sideCorners`. Callers must therefore pass their sides in that same order.
 */
#include "ZrSideMarks.h"

#include "GADIntersection.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrNumeric.h"

#include <QPainter>
#include <QPolygonF>

namespace {
// The corners each side record runs between: A->B, B->C, D->C, A->D.
constexpr int sideCorners[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};

QPolygonF polygonOf(const ZrFourSides::Corners &corners)
{
    QPolygonF polygon;
    for (const ZrVector &corner : corners)
        polygon << corner.toQPointF();
    return polygon;
}
} // namespace

ZrSideMarkPainter::ZrSideMarkPainter(QPainter *painter, const ZrPen &pen)
    : painter(painter), pen(pen)
{ }

void ZrSideMarkPainter::paint(
    ZrVector start, ZrVector end, const ZrEdgeData &edge, double sizeFactor)
{
    if (!painter || edge.midArrow == ZrArrowMark1::NoSymbol)
        return;
    // Pen and fill colour are set once, at the first mark that is really drawn, and serve the
    // later sides painted with this object.
    if (!prepared) {
        marks.setPen(pen);
        marks.setFillColor(pen.pen.color(), 255);
        prepared = true;
    }
    // The mark stays in the middle either way; the swap changes which end is passed to
    // `marks.paint` with it.
    if (edge.reverseDirection)
        std::swap(start, end);
    const ZrVector mid = start + GADMath::scaled(end - start, 0.5);
    marks.paint(
        painter, mid, start, edge.midArrow, truncatedToInt(edge.midSize * sizeFactor), false);
}

void ZrSideMarkPainter::paintClosed(QPainter *painter, const ZrPen &pen, const QPointF *vertices,
    int n, const ZrEdgeData *edges, int edgeCount)
{
    if (!vertices || !edges)
        return;
    ZrSideMarkPainter marks(painter, pen);
    // The smaller count wins, so neither array is read past its end, and with n = 0 the modulus
    // below is never reached.
    const int sides = qMin(n, edgeCount);
    // The modulus closes the polygon: three vertices with three edges give the sides 0-1, 1-2 and
    // 2-0.
    for (int i = 0; i < sides; ++i)
        marks.paint(ZrVector(vertices[i]), ZrVector(vertices[(i + 1) % n]), edges[i]);
}

namespace ZrFourSides {
void paintFill(QPainter *painter, const QBrush &brush, const Corners &corners)
{
    if (!painter)
        return;
    // The painter's pen and brush stay changed after the call.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(polygonOf(corners), Qt::OddEvenFill);
}

void paintOutline(QPainter *painter, const ZrPen &pen, const Corners &corners, const Edges &edges,
    double sizeFactor)
{
    if (!painter)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(Qt::NoBrush);
    // Drawn without a brush, so the inside stays as it was. `paintFill` belongs before this call,
    // or its fill would cover the inner part of the outline.
    painter->drawPolygon(polygonOf(corners), Qt::OddEvenFill);
    ZrSideMarkPainter marks(painter, pen);
    // Side 2 runs D->C and side 3 A->D, not around the outline as in `paintClosed`, so facing
    // sides of a parallelogram run the same way and equal records give matching marks.
    for (size_t k = 0; k < edges.size(); ++k)
        marks.paint(corners[size_t(sideCorners[k][0])], corners[size_t(sideCorners[k][1])],
            edges[k], sizeFactor);
}

int lastNearSide(const std::array<const GADBase *, 4> &sides, ZrVector pos)
{
    int found = -1;
    for (size_t k = 0; k < sides.size(); ++k) {
        // The search goes on after a hit, so near the corner shared by sides 0 and 1 the answer is
        // 1. Null entries are skipped.
        if (sides[k] && sides[k]->isNear(pos, gHitTolerance))
            found = int(k);
    }
    return found;
}

int frameSideAt(const GADRectangle &frame, ZrVector pos)
{
    return lastNearSide({&frame.edge1, &frame.edge2, &frame.edge3, &frame.edge4}, pos);
}

int editSide(ZrFigure &figure, int side, Edges &edges, ZrUndoList *undoList, QPoint pressPos,
    QPoint pressGlobalPos)
{
    if (side < 0 || side >= int(edges.size()))
        return 0;
    ZrEdgeDialogOpener *opener = ZrEdgeDialogOpener::installed();
    if (!opener)
        return figure.ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // The dialog works on a copy, so the record stays untouched unless `editEdge` answers true.
    ZrEdgeData edited = edges[size_t(side)];
    if (opener->editEdge(&figure, side, &edited, ZrEdgeDialogOpener::NoVertexButton))
        edges[size_t(side)] = edited;
    return 0;
}

void appendSideLines(ZrFigure *figure, ZrIntersectionList *list, int part,
    const std::array<std::array<ZrVector, 2>, 4> &ends, int firstNumber)
{
    if (!figure || figure->noSnapShape || !list)
        return;
    for (size_t k = 0; k < ends.size(); ++k) {
        // With `firstNumber` 4 the sides are numbered 4 to 7, and `part` 5 adds only the second of
        // them.
        const int number = firstNumber + int(k);
        if (part != -1 && part != number)
            continue;
        GADIntersection record;
        record.shape = std::make_unique<GADLine>(ends[k][0], ends[k][1]);
        record.figureId = figure->id;
        record.figure = figure;
        record.part = number;
        // Moved, because the record is the sole owner of its line.
        list->append(std::move(record));
    }
}

QString rectangleValue(const QString &name, double width, double height)
{
    const QString key = name.toLower();
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    if (key == QLatin1String("$height"))
        return length.textFor(height, false);
    if (key == QLatin1String("$width"))
        return length.textFor(width, false);
    if (key == QLatin1String("$perimeter"))
        return length.textFor(2 * width + 2 * height, false);
    if (key == QLatin1String("$area")) {
        // An area is divided by the length of one unit so that it can be written as a length: if
        // one unit is 10, a rectangle of 20 by 30 gives 600 / 10 = 60, the length of 6 units.
        const double unitValue = length.parseValue(QStringLiteral("1"));
        return length.textFor(width * height / unitValue, false);
    }
    // Other names are passed on as given, not in lower case.
    return ZrFigure::unitSuffix(name);
}
} // namespace ZrFourSides
