#pragma once

#include "GADPolygon.h"
#include "ZrEditDataQuadrilateral.h"
#include "ZrFigure.h"

/// Base of the special quadrilaterals (type codes 15 to 19): control points
/// 0 to 3 are the vertices A, B, C, D along the outline. Each family keeps
/// its shape through `enforceShape`, which runs after every placement from
/// the third click on and after every drag, so the rule wins over the
/// dragged position.
class ZrFigQuadrilateralBase : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigQuadrilateralBase();
    ZrFigQuadrilateralBase &operator=(const ZrFigQuadrilateralBase &other);

    /// The vertices' polygon with the brush and no pen.
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    /// The outline, then each side's mark at its midpoint.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// The whole record, sides included.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The edge dialog for the last side near pressPos; nothing when no side
    /// is near. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// Side lines 0 (A->B), 1 (B->C), 2 (C->D), 3 (A->D); only side `part`
    /// unless it is -1.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Part 0: the outline's bounds in page units; 1: at scale 1; otherwise
    /// empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The vertex to the candidate, then the family's rule.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Three clicks A, B, C; the first puts every vertex there and the rule
    /// runs from the third on.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the third click.
    bool nextCreationStep() override;
    /// The polygon and its measurements from the mapped vertices.
    void recompute() override;
    /// The missing point: no vertex is opposite another.
    ZrVector pagePoint(int index) override;
    /// Fewer control points than the class has mark the stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigQuadrilateralBase &assign(const ZrFigQuadrilateralBase &other);
    /// Moves the derived vertices onto the family's rule; nothing here.
    virtual void enforceShape();
    /// The last side (0 A->B, 1 B->C, 2 C->D, 3 D->A) within the hit
    /// tolerance of pos; -1 for none.
    int sideAt(ZrVector pos);

    ZrEditDataQuadrilateral *quadData() const
    {
        return static_cast<ZrEditDataQuadrilateral *>(style.get());
    }

    GADPolygon quadShape;

protected:
    /// Sets the type code and family; the rest as the default constructor.
    ZrFigQuadrilateralBase(int code, const QString &family);
    /// The mapped vertex.
    ZrVector vertex(int index) const;
    /// Stores a page position as vertex index (through the frame's per
    /// mille in a group).
    void storeVertex(int index, ZrVector p);
};
