/*
 * Lays out the graph for a rectangle, brings its computed data up to date and paints it in layers,
 * on the page or scaled into a render target. Layout comes first, because it raises the change
 * flags that the recalculation tests and sets up the plane that the painting uses. drawPage and
 * render both run layoutGraph, recalculate and paintGraph in that order. paintGraph checks for
 * pending changes itself, so it also works without a separate recalculation. While curves are
 * drawn they collect plot marks, which are painted once the last curve is done.
 */
#include "ZrGraphWidget.h"

#include "ZrAnnotationList.h"
#include "ZrConstantSet.h"
#include "ZrG5UiInterface.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

// Fits the plane to rect and sets layoutChanged when it lays out, so that the next recalculation
// does not return early. An unchanged rectangle is laid out again only if something is flagged; a
// new one also updates the stored rectangle, the size in millimetres and the aspect.
void ZrGraphWidget::layoutGraph(QPainter *painter, int scale, bool withTables, QRect rect)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    deviceDpi = dpiX;
    rectWasChanged = false;
    // The plane leaves room for the tables along its edges; the graph
    // rectangle stays the one given.
    QRect area = rect;
    // reserveMargins shrinks only the working copy. Raising the flag here means that a layout with
    // tables passes the test below even when the rectangle is the same.
    if (withTables) {
        tables.reserveMargins(area);
        layoutChanged = true;
    }
    // The layout copies the record, scale included, into the plane.
    options.plane.sizeScale = scale;
    if (rect == m_pageRect) {
        if (functionsChanged || overlaysChanged || layoutChanged) {
            plane.layoutWithOptions(area, options.plane, painter, &regions);
            ++layoutCount;
            layoutChanged = true;
        }
        return;
    }
    // A height of 0 would divide by zero in the aspect below. The area was copied before this
    // correction, so it starts again from the new rectangle and has its margins reserved once
    // more.
    if (rect.height() < 1) {
        rect.setHeight(10);
        area = rect;
        if (withTables)
            tables.reserveMargins(area);
    }
    m_pageRect = rect;
    // Pixels become millimetres through the device's resolution: 960 pixels at 96 dpi give 960 *
    // 25.4 / 96 = 254.
    widthMm = truncatedToInt(rect.width() * 25.4 / std::max(dpiX, 1));
    heightMm = truncatedToInt(rect.height() * 25.4 / std::max(dpiY, 1));
    setAspect(double(rect.width() / rect.height()));
    plane.layoutWithOptions(area, options.plane, painter, &regions);
    ++layoutCount;
    rectWasChanged = true;
    layoutChanged = true;
}

// Passes the old and the new frame to the tables and does not store the new one; m_pageRect
// changes in layoutGraph. Without an earlier frame there is nothing to follow.
void ZrGraphWidget::followFrame(QRect frame)
{
    // The layout keeps a rectangle at least 1 high as it stores it.
    if (frame.height() < 1)
        frame.setHeight(10);
    if (m_pageRect.isEmpty() || frame == m_pageRect)
        return;
    tables.followFrame(m_pageRect, frame);
}

bool ZrGraphWidget::recalculate()
{
    prepareFunctions();
    return runRecalculation(constantSet, &axisFlagNeeded);
}

bool ZrGraphWidget::paintGraph(QPainter *painter, int scale, bool exporting)
{
    // The scale goes into the options record before the recalculation, and the scale argument is
    // put into the plane's own copy only for painting.
    options.plane.sizeScale = options.scaleFactor;
    // The axis flag of this graph's last recalculation, not another graph's.
    bool axisFlag = axisFlagNeeded;
    // The copy starts from the stored flag because runRecalculation leaves it untouched when
    // nothing has changed. The recalculation happens even without an active painter.
    const bool changed = runRecalculation(constantSet, &axisFlag);
    axisFlagNeeded = axisFlag;
    if (!painter || !painter->isActive())
        return changed;
    // Regions go down first, so that grid, overlays, axes and curves stay visible on top of the
    // shading.
    paintRegions(painter);
    plane.options.sizeScale = scale;
    plane.paintUnderlay(painter);
    // The overlay lists paint here: integrals, tangent lines, marked points.
    integrals.drawAll(painter, &plane, constantSet, scale, false);
    tangentLines.drawAll(painter, &plane, constantSet, scale, false);
    markedPoints.drawAll(painter, &plane, constantSet, scale, false);
    plane.paintAxes(painter, axisFlag, false);
    tables.drawAll(painter, &plane, constantSet, scale, false);
    plotMarks.clear();
    const int family = constantSet ? constantSet->familyIndex : -1;
    for (ZrFunction5 &function : functions) {
        if (function.isBoundary)
            continue;
        // The widget-wide switch turns the derivative on for this one paint. The function's own
        // setting is kept here and put back after drawing.
        const bool shown = function.options.showFirstDerivative;
        if (firstDerivativesShown)
            function.options.showFirstDerivative = true;
        // Only a function of the family's constant is drawn as a family;
        // every other keeps its one curve, pen and dashes.
        if (family >= 0 && family < ZrConstantSet::constantCount && constantSet->constant(family)
            && function.usesConstant(OpConstA + family))
            function.paintFamily(
                painter, &plotMarks, constantSet->fadeRatio, constantSet->graded, scale);
        else
            function.paintPieces(painter, &plotMarks, 255, function.options.pen.widthPt, scale);
        function.options.showFirstDerivative = shown;
    }
    // Painted after the loop, so that no later curve covers the marks of an earlier one.
    paintPlotMarks(painter, scale);
    ui->paintIntegralPreview(painter);
    ui->paintTangentPreview(painter);
    ui->paintRubberBand(painter);
    (void)exporting; // exports keep their scale numbers
    return changed;
}

void ZrGraphWidget::paintPlotMarks(QPainter *painter, double scale)
{
    // The option swaps two sets: when on, the join marks and the dotted lines are painted; when
    // off, neither is, and the remaining plot marks still are.
    if (options.joinDomainJumps) {
        for (const ZrPlotMark &mark : std::as_const(joinMarks))
            mark.paint(painter, scale);
    }
    for (const ZrPlotMark &mark : std::as_const(plotMarks)) {
        if (mark.kind == ZrPlotMark::DottedLine && !options.joinDomainJumps)
            continue;
        mark.paint(painter, scale);
    }
}

void ZrGraphWidget::paintRegions(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    for (const ZrRegionOutline &region : regionOutlines) {
        QBrush brush = options.frBrush;
        // A region of one function takes its brush pattern and pen colour, with the opacity of the
        // common brush. The feasible region has index -1 and keeps the common brush whole.
        if (region.functionIndex >= 0 && size_t(region.functionIndex) < functions.size()) {
            const ZrFunction5 &function = functions[size_t(region.functionIndex)];
            brush = function.options.shadeBrush;
            QColor colour = function.options.pen.pen.color();
            colour.setAlpha(options.frBrush.color().alpha());
            brush.setColor(colour);
        }
        painter->setBrush(brush);
        const size_t count = region.points.size();
        if (region.kind == ZrRegionOutline::Polygon) {
            if (count < 1 || count >= size_t(ZrRegionOutline::paintLimit))
                continue;
            QPolygonF polygon;
            polygon.reserve(qsizetype(count));
            // Polygon points are graph values and are converted here, whereas dots were stored as
            // pixels and are used directly.
            for (const ZrVector &point : region.points)
                polygon.append(plane.valueToPixel(point).toQPointF());
            painter->drawPolygon(polygon, Qt::OddEvenFill);
        } else {
            if (count >= size_t(ZrRegionOutline::paintLimit))
                continue;
            // Thinned grids get larger dots: a radius of 2.5 with stride 2 becomes 5, a square of
            // side 10 centred on the point. The side is at least 1 pixel.
            const double radius = regionDotRadius * std::max(1, region.dotStride);
            const int side = std::max(1, truncatedToInt(2 * radius));
            for (const ZrVector &dot : region.points) {
                painter->drawRect(
                    truncatedToInt(dot.x - radius), truncatedToInt(dot.y - radius), side, side);
            }
        }
    }
    painter->restore();
}

void ZrGraphWidget::drawPage(QPainter *painter, QRect rect)
{
    layoutGraph(painter, 1, layoutTables, rect);
    // This result decides whether the point annotations are refreshed. It has to be kept from
    // here, because paintGraph makes its own check after this one has dealt with the changes.
    const bool changed = recalculate();
    paintGraph(painter, 1, false);
    if (annotations && changed)
        refreshPointAnnotations();
    // The request to skip holds for one page only, so it is cleared even when there are no
    // annotations.
    const bool skipAnnotations = skipAnnotationsOnce;
    skipAnnotationsOnce = false;
    if (annotations && !skipAnnotations)
        annotations->paint(painter, 1.0);
    // The inverse factor offsets the view's scale: at scale 2 the pointer annotation is painted
    // with 0.5. A scale of 0 falls back to 1 and avoids the division.
    pointerAnnotation.paint(painter, scale() != 0.0 ? 1.0 / scale() : 1.0);
    // The page marks the constants any of its figures uses.
    if (constantsInUse() != 0)
        emit showConstants();
    else
        emit hideConstants();
    if (rectWasChanged)
        emit rectChanged();
}

// Fills the target with the background, then fits the graph into it, centred and with its
// proportions kept. A 400 by 200 graph in an 800 by 600 target gets s = min(2, 3) = 2, ox = 0 and
// oy = 100.
void ZrGraphWidget::render(QPainter *painter, QColor background, int x, int y, int w, int h)
{
    const QRect target(x, y, w, h);
    painter->resetTransform();
    painter->setBrush(background);
    painter->setPen(background);
    painter->drawRect(target);
    const QRect graph = m_pageRect;
    const bool drawable = graph.width() > 0 && graph.height() > 0;
    if (drawable) {
        const double s = std::min(double(w) / graph.width(), double(h) / graph.height());
        const int ox = truncatedToInt((w - graph.width() * s) * 0.5);
        const int oy = truncatedToInt((h - graph.height() * s) * 0.5);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(x + ox, y + oy);
        painter->scale(s, s);
        // The rectangle passed is the current page rectangle, so layoutGraph takes its unchanged
        // branch and the stored size and aspect stay as they are. The painter's transform does the
        // scaling.
        layoutGraph(painter, 1, layoutTables, graph);
        recalculate();
        paintGraph(painter, 1, true);
    }
    m_pageRect = graph;
    if (annotations)
        annotations->paint(painter, 1.0);
}
