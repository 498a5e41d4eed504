#pragma once

#include "ZrEditDataRect.h"
#include "ZrFigRectBase.h"
#include "ZrSideMarks.h"

/// The rectangle of tool 14 at any angle: control points A and B end its
/// first side, T sets the other side (T lies on the line through C and D).
/// The corners A, B, C = B + n, D = A + n follow from the three points.
class ZrFigRectAngled : public ZrFigRectBase
{
    Q_OBJECT

public:
    ZrFigRectAngled();
    ZrFigRectAngled &operator=(const ZrFigRectAngled &other);

    /// The corners' polygon with the brush and no pen.
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    /// The outline, then each side's mark at its midpoint.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// The whole record, sides included.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The handles, then a working line from T to the nearer of C and D
    /// while T lies beyond the side C-D.
    void drawControlPoints(QPainter *painter, double zoom) override;
    /// The edge dialog for the last side near pressPos; nothing when no side
    /// is near. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// Side lines 1 (A->B) to 4 (D->A); only side `part` unless it is -1.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// A, B or T to the candidate; the corners follow.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// A, then B, then T (with Shift: T makes a square on the side AB).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the third click.
    bool nextCreationStep() override;
    /// The frame shape takes the corners from the mapped A, B and T.
    void recompute() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// Fewer control points than the class has mark the stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigRectAngled &assign(const ZrFigRectAngled &other);
    /// The last side (0 A->B, 1 B->C, 2 C->D, 3 D->A) within the hit
    /// tolerance of pos; -1 for none.
    int sideAt(ZrVector pos);
    /// The corners A, B, C, D of the rectangle on side a-b reaching to t.
    static ZrFourSides::Corners cornersFor(ZrVector a, ZrVector b, ZrVector t);

    ZrEditDataRect *rectData() const { return static_cast<ZrEditDataRect *>(style.get()); }

private:
    ZrFourSides::Corners pageCorners();
};
