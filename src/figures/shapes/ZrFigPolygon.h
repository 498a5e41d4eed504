#pragma once

#include "GADPolygon.h"
#include "ZrEditDataPolygon.h"
#include "ZrFigure.h"

#include <QPointF>
#include <QVector>

/// The polygon (tool 36) of up to 1000 vertices: vertex i is control point
/// i for i below `pointCount`; the array keeps one entry more, the vertex
/// that followed the pointer while the polygon was drawn. Each side may
/// carry a mid arrow. A right click on it edits the nearest side's record,
/// from where a vertex is added on that side or the clicked one deleted.
class ZrFigPolygon : public ZrFigure
{
    Q_OBJECT

public:
    /// The most vertices a polygon takes.
    static constexpr int maxVertices = 1000;

    ZrFigPolygon();
    ZrFigPolygon &operator=(const ZrFigPolygon &other);

    /// The cached page points as one odd-even polygon (at most 1000), then
    /// each side's mid arrow; the cache is refilled only after a change.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The point at parameter start along side edge, truncated, at
    /// points[*count]; the count stops at 9999 and nothing is stored at the
    /// capacity. A side the polygon lacks stores nothing.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    QString variableValue(const QString &name) override;
    /// The whole record, sides included, through `assignFrom`.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// Finds the clicked vertex, the nearest side and the insertion point,
    /// then edits that side's record. Without a nearest side nothing opens.
    /// Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// A plain shape of the polygon's kind.
    std::unique_ptr<GADBase> newGadShape() override;
    /// The sides between the mapped vertices (only side `part` unless it is
    /// -1); nothing from 20 vertices on.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Part 0: 1-by-1 squares at the page positions united; 1: at the
    /// stored positions; otherwise empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The vertex of the creation step at the candidate.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// A new floating vertex after the placed one (none at the cap); never
    /// complete: the page ends the polygon.
    bool nextCreationStep() override;
    /// The shape's vertices from the mapped points, then its measurements.
    void recompute() override;
    /// The missing point: no vertex is opposite another.
    ZrVector pagePoint(int index) override;
    int shapeCount() override;
    /// Refreshes the dirty points and the page-point cache, then moves the
    /// cache by minus rect's top-left (and turns y over when its bottom is
    /// not 0).
    void fitToRect(const QRect &rect) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The figure record, the side records padded to the vertices.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// Nothing: no polygon shows extra text.
    virtual QString extraText();
    /// "$area", "$centroid", "$perimeter", "$anglesum", "$s1" ... "$s9".
    static QString variableName(int index);
    ZrFigPolygon &assign(const ZrFigPolygon &other);

    ZrEditDataPolygon *polygonData() const { return static_cast<ZrEditDataPolygon *>(style.get()); }

    /// The vertices' page positions for painting; `draw` refills it after
    /// the control points change.
    QVector<QPointF> pagePoints;
    GADPolygon polygon;
    /// Remembered by the last right click: the vertex under it (-1 none),
    /// the nearest side (-1 none) and the foot on that side.
    int clickedVertex = -1;
    int nearestEdge = -1;
    ZrVector insertionPoint;

public slots:
    /// Inserts a vertex at the insertion point after the nearest side's
    /// first vertex; nothing without a nearest side or at 1000 vertices.
    void addPoint();
    /// Removes the clicked vertex and its side record while the array
    /// holds more than two entries; the caller recomputes.
    void deleteVertex();

private:
    /// The figure record read by read, then the side records padded to
    /// the vertex count.
    template<typename Read> bool readPadded(QDataStream &stream, Read read);
};
