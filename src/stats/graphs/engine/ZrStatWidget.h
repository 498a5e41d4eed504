#pragma once

#include "ZrGraphicBase.h"
#include "ZrPlaneRegions.h"
#include "ZrPointOfInterest.h"
#include "ZrSDataTableHost.h"
#include "ZrVector.h"

#include <memory>

class ZrAnnotation;
class ZrSUiManager;
class ZrStatData3;
class ZrStatGraphBase;

/// The editor widget of one statistics graph: holds a statistics document,
/// creates the graph object for the type of its first complete data set,
/// paints it, keeps the hit regions of the last paint and hands mouse
/// input to its ZrSUiManager. The data table attached to its document
/// edits through it (ZrSDataTableHost).
class ZrStatWidget : public ZrGraphicBase, public ZrSDataTableHost
{
    Q_OBJECT

public:
    /// The statistics figure builds its widget with both flags false.
    ZrStatWidget(bool withUndoList, bool ownsDocument);
    ~ZrStatWidget() override;

    /// Adopts the document unless the widget owns its own.
    void setStatData(ZrStatData3 *statData);
    ZrStatData3 *statData() const { return document; }
    ZrSUiManager *uiManager() const { return manager.get(); }
    ZrStatGraphBase *graphObject() const { return graph.get(); }

    /// The graph factory and paint.
    void drawGraph(QPainter *painter, QRect rect);
    /// The graph's value at a pixel; (0, 0) without a graph object.
    ZrVector pixelToValue(QPointF pixel) const;
    ZrPointOfInterest mapPointOfInterest(const ZrPointOfInterest &poi) const;
    /// Fills the annotation with a point on the plane at the pixel, snapped
    /// to the grid, when the plotted ranges hold it; always true.
    bool planePointAnnotation(ZrAnnotation &out, QPoint pixel);

    void render(QPainter *painter, QColor background, int x, int y, int w, int h) override;
    void drawPage(QPainter *painter, QRect page) override { drawGraph(painter, page); }
    void selectAll() override { }

    ZrStatData3 *hostDocument() override { return document; }
    ZrUndoList *hostUndoList() override { return undoList(); }
    void markHostModified() override { setModified(true); }

    ZrPlaneRegions regions;
    /// The type the current graph object was made for.
    int graphType = 0;
    /// One-shot: the next paint lays out and fills the regions, no data.
    bool layoutOnly = false;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// The regions and layout are those of the widget's own paint: after a
    /// paint elsewhere (the figure on the page) the widget repaints first.
    void ensureOwnLayout();
    /// After a manager operation: modified, repainted, caches dropped.
    void afterEdit(QMouseEvent *event);

    std::unique_ptr<ZrStatGraphBase> graph;
    ZrStatData3 *document = nullptr;
    std::unique_ptr<ZrStatData3> ownedDocument;
    std::unique_ptr<ZrSUiManager> manager;
    bool inOwnPaint = false;
    bool lastDrawOwn = false;
};
