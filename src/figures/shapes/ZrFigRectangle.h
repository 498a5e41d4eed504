#pragma once

#include "ZrEdgeDialogOpener.h"
#include "ZrEditDataRect.h"
#include "ZrFigRectBase.h"

/// The rectangle of tool 13: a filled frame whose sides may carry marks at
/// their midpoints.
class ZrFigRectangle : public ZrFigRectBase
{
    Q_OBJECT

public:
    ZrFigRectangle();
    ZrFigRectangle &operator=(const ZrFigRectangle &other);

    /// The corners' polygon with the brush and no pen.
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    /// The outline, then each side's mark at its midpoint.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The edge dialog for the last side near pressPos; nothing when no side
    /// is near.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// Side lines 1 (A->B) to 4 (D->A); only side `part` unless it is -1.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than the class has mark the
    /// stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigRectangle &assign(const ZrFigRectangle &other);
    /// The last side (0 A->B, 1 B->C, 2 C->D, 3 D->A) within the hit
    /// tolerance of pos; -1 for none.
    int sideAt(ZrVector pos);

    ZrEditDataRect *rectData() const { return static_cast<ZrEditDataRect *>(style.get()); }
};
