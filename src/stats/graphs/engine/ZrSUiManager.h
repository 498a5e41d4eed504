#pragma once

#include "ZrSRegionRec.h"
#include "ZrUndoList.h"
#include "ZrVector.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include <vector>

class QPainter;
class ZrStatData3;
class ZrStatTableLink;
class ZrStatWidget;

/// Mouse editing of a statistics graph: a press on a hit region drags its
/// data (the receiver of moveData writes the cells), a press elsewhere
/// draws a rubber band that selects the regions inside it, and a double or
/// right click asks for the editor of what lies under it. Everything is
/// reported through signals; positions are graph coordinates (widget pixels
/// divided by the zoom, truncated).
class ZrSUiManager : public QObject
{
    Q_OBJECT

public:
    explicit ZrSUiManager(ZrStatWidget *widget);

    /// What the last paint of the widget used.
    void refresh(ZrStatData3 *statData, ZrStatTableLink *table, ZrUndoList *list);

    // Each answers true.
    bool mousePress(QPointF widgetPosition);
    bool mouseMove(QPointF widgetPosition);
    bool mouseRelease(QPointF widgetPosition);
    bool editAt(QPointF widgetPosition);
    /// The rubber band while one is drawn.
    void paintSelection(QPainter *painter) const;

    /// The rubber band from the press point to the current point, both
    /// included, whatever the direction.
    QRect band() const;
    /// The widget position in graph coordinates.
    QPoint graphPoint(QPointF widgetPosition) const;

    ZrStatData3 *document = nullptr;
    ZrStatWidget *widget = nullptr;
    ZrStatTableLink *dataTable = nullptr;
    /// The page's list; not owned, null once gone.
    QPointer<ZrUndoList> undoList;
    bool pressed = false;
    bool dragging = false;
    bool moved = false;
    bool selecting = false;
    std::vector<ZrSRegionRec> hits;
    QRect selection;
    QPoint pressPoint;
    QPoint currentPoint;

signals:
    void editPlane(int part);
    void editTitle(int part);
    void editDataset(int dataSet);
    void editPoint(int row);
    void grabData(const ZrSRegionRec &region);
    void moveData(const ZrSRegionRec &region, const ZrPoint &point);
    void releaseData();
    void startSelect();
    void drawSelect();
};
