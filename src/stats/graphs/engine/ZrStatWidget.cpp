/*
 * Hosts one statistics graph: it creates the graph object that fits the document, paints it and
 * passes mouse input to the manager. Painting fills the hit regions that the mouse handlers rely
 * on, so a handler that needs positions first makes sure the last paint was the widget's own. The
 * document is either owned or borrowed, and the graph and manager keep plain pointers to it.
 * Editing needs an undo list; without one, presses, releases and double clicks are accepted but
 * change nothing.
 */
#include "ZrStatWidget.h"

#include "ZrAnnotation.h"
#include "ZrNumeric.h"
#include "ZrSDataTable.h"
#include "ZrSUiManager.h"
#include "ZrStatData3.h"
#include "ZrStatGraphBase.h"
#include "ZrStatGraphTypes.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

ZrStatWidget::ZrStatWidget(bool withUndoList, bool ownsDocument)
{
    if (withUndoList)
        createUndoList();
    manager = std::make_unique<ZrSUiManager>(this);
    if (ownsDocument) {
        ownedDocument = std::make_unique<ZrStatData3>();
        document = ownedDocument.get();
    }
    setFitToWidget(true);
    // With this policy Qt delivers right clicks as ordinary mouse events, which the release
    // handler uses to ask for an editor.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    QPalette whitePalette = palette();
    whitePalette.setBrush(QPalette::Window, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(whitePalette);
    setAutoFillBackground(true);
}

ZrStatWidget::~ZrStatWidget()
{
    // The graph and manager hold unowned pointers to the document and the widget, so they go
    // first.
    graph.reset();
    manager.reset();
    // A table editing through this widget lets go before the document goes.
    if (document) {
        // This reads the document, so a borrowed one must still exist when the widget is
        // destroyed. A table already tied to another widget is left alone.
        auto *table = dynamic_cast<ZrSDataTable *>(document->dataTable());
        if (table && table->statWidget() == this)
            table->setStatWidget(nullptr);
    }
    ownedDocument.reset();
}

void ZrStatWidget::setStatData(ZrStatData3 *statData)
{
    // A widget with its own document ignores the argument and hands its own document to the graph
    // again.
    if (!ownedDocument)
        document = statData;
    if (graph)
        graph->setStatData(document);
}

void ZrStatWidget::drawGraph(QPainter *painter, QRect rect)
{
    if (!document)
        return;
    setPageRect(rect.normalized());
    document->options.plane.sizeScale = document->options.renderScale;
    const int type = document->options.firstCompleteDataSet().graphType;
    // The graph object is reused between paints and replaced only when the type changes. If the
    // type has no graph class, the pointer stays null and creation is tried again at the next
    // paint.
    if (type != graphType) {
        graph.reset();
        graphType = type;
    }
    if (!graph)
        graph = createStatGraph(type);
    if (graph) {
        graph->setStatData(document);
        graph->paintGraph(painter, rect, &regions, layoutOnly);
        // Records whose layout the regions now describe; ensureOwnLayout reads it.
        lastDrawOwn = inOwnPaint;
        // The manager gets its pointers after the graph is painted, and the rubber band is drawn
        // last so that it lies on top.
        manager->refresh(document, document->dataTable(), undoList());
        manager->paintSelection(painter);
    } else {
        painter->drawText(
            10, 50, QCoreApplication::translate("ZrStatWidget", "Graph Type Not Implemented"));
    }
    layoutOnly = false;
}

ZrVector ZrStatWidget::pixelToValue(QPointF pixel) const
{
    return graph ? graph->pixelToValue(pixel) : ZrVector(0, 0);
}

ZrPointOfInterest ZrStatWidget::mapPointOfInterest(const ZrPointOfInterest &poi) const
{
    return graph ? graph->mapPointOfInterest(poi) : poi;
}

bool ZrStatWidget::planePointAnnotation(ZrAnnotation &out, QPoint pixel)
{
    if (!graph)
        return true;
    const ZrVector value = graph->pixelToValue(QPointF(pixel));
    // Graphs without axes contain no value, so they leave the annotation untouched.
    if (!graph->containsValue(value))
        return true;
    const ZrVector snapped = graph->snapToGrid(value, 1);
    ZrPointOfInterest poi;
    poi.point = snapped;
    poi.type = PoiPlottedPoint;
    poi.functionIndex = -1;
    poi.secondFunctionIndex = -1;
    poi.sampleIndex = -1;
    // The pixel is computed anew from the snapped value, so the annotation sits on the grid point
    // and not where the click fell.
    poi.pixel = graph->valueToPixel(snapped).toQPointF();

    out.reset(true);
    out.poiLink = poi.encode();
    const int angleSystem = document ? document->options.plane.angleSystem : 0;
    // The text set below refers to this parameter by its name, $point.
    out.addParameter(QStringLiteral("$point"), poi.labelText(nullptr, angleSystem, false));
    out.setPlainText(
        QCoreApplication::translate("ZrStatWidget", "Point on Plane") + QStringLiteral(" $point"));
    out.linkType = PoiPlottedPoint;
    out.linkFunction = -1;
    out.setAnchorPlacement(snapped, poi.pixel, 0, out.options.moveWithPoint);
    return true;
}

void ZrStatWidget::render(QPainter *painter, QColor background, int x, int y, int w, int h)
{
    if (!painter)
        return;
    // Drawing the graph sets the page rectangle, so the widget's own is saved here and put back at
    // the end.
    const QRect savedPage = m_pageRect;
    // The rectangle is meant in untransformed coordinates; the painter's earlier transform is not
    // restored.
    painter->resetTransform();
    painter->setBrush(QBrush(background, Qt::SolidPattern));
    painter->setPen(QPen(background));
    painter->drawRect(x, y, w, h);
    painter->setRenderHint(QPainter::Antialiasing);
    if (QImage *image = renderImage(w, h))
        painter->drawImage(QRect(x, y, w, h), *image);
    m_pageRect = savedPage;
}

void ZrStatWidget::paintEvent(QPaintEvent *event)
{
    // The flag covers just the base class's painting, so a drawGraph call from elsewhere is
    // recorded as foreign.
    inOwnPaint = true;
    ZrGraphicBase::paintEvent(event);
    inOwnPaint = false;
}

void ZrStatWidget::ensureOwnLayout()
{
    // Unlike update, repaint paints at once, so the regions are current before the caller tests a
    // position.
    if (!lastDrawOwn)
        repaint();
}

void ZrStatWidget::afterEdit(QMouseEvent *event)
{
    event->accept();
    setModified(true);
    updateAll();
}

void ZrStatWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!undoList() || event->button() != Qt::LeftButton)
        return;
    ensureOwnLayout();
    if (manager->mousePress(event->position()))
        afterEdit(event);
}

void ZrStatWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Plain hovering needs no layout; a drag or rubber band does, because its positions are mapped
    // through the graph.
    if (manager->pressed)
        ensureOwnLayout();
    if (manager->mouseMove(event->position())) {
        event->accept();
        update();
        emit needUpdate();
    }
}

void ZrStatWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!undoList())
        return;
    // Other buttons leave this false, so they do not mark the graph as modified.
    bool answered = false;
    if (event->button() == Qt::RightButton) {
        ensureOwnLayout();
        answered = manager->editAt(event->position());
    } else if (event->button() == Qt::LeftButton) {
        ensureOwnLayout();
        answered = manager->mouseRelease(event->position());
    }
    if (answered)
        afterEdit(event);
}

void ZrStatWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (!undoList() || event->button() != Qt::LeftButton)
        return;
    // Qt sends another release after a double click. If no new press came between, the manager has
    // no drag or band by then and emits nothing.
    ensureOwnLayout();
    if (manager->editAt(event->position()))
        afterEdit(event);
}

void ZrStatWidget::keyPressEvent(QKeyEvent *event)
{
    // Accepting the key keeps it from being passed on to the parent widget.
    event->accept();
}
