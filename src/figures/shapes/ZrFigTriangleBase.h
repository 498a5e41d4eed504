#pragma once

#include "ZrEditDataTriangle.h"
#include "ZrFigure.h"
#include "ZrGRTriangle.h"

/// Base of the triangle figures (type codes 30 to 35): vertices A, B, C
/// are control points 0, 1 and 2; the kernel's solver measures them.
/// Special triangles keep C on a constraint through `enforceShape`.
class ZrFigTriangleBase : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigTriangleBase();
    ZrFigTriangleBase &operator=(const ZrFigTriangleBase &other);

    /// The filled triangle (odd-even), then each edge's mid arrow.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// The whole record, edges included, through `assignFrom`.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The edge dialog for the last edge near pressPos; nothing when no
    /// edge is near. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// Edges 0 (A->B), 1 (B->C), 2 (C->A) between the mapped points; only
    /// edge `part` unless it is -1.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Part 0: 1-by-1 squares at the page positions united; 1: at the
    /// stored positions; otherwise empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The first click puts all three vertices there; the third is kept on
    /// the constraint (and never attached).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the third click, which re-solves.
    bool nextCreationStep() override;
    /// Re-solves from the three sides when `remeasure` is set; otherwise
    /// only the vertices move. Then the special points.
    void recompute() override;
    /// The missing point: no vertex is opposite another.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// Nothing: no triangle shows extra text.
    virtual QString extraText();
    /// "$area", "$aalt", ... "$sc" for 0 to 10.
    static QString variableName(int index);
    /// Moves C onto the family's constraint; false (nothing) here.
    virtual bool enforceShape();
    /// The last edge (0, 1, 2) within the hit tolerance of pos; -1 none.
    int edgeAt(ZrVector pos);
    ZrFigTriangleBase &assign(const ZrFigTriangleBase &other);

    ZrEditDataTriangle *triangleData() const
    {
        return static_cast<ZrEditDataTriangle *>(style.get());
    }

    ZrGRTriangle triangle;

protected:
    /// Sets the type code; the constructor sets everything else.
    explicit ZrFigTriangleBase(int code);
    /// Stores c (a page position) as vertex C, through the frame's per
    /// mille when there is one; a position that is not finite is refused.
    void storeVertexC(ZrVector c);
};
