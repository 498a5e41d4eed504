#pragma once

#include "ZrFigLine.h"

/// A segment from P0 in the direction of P1, ending at P2, which always
/// lies on the line through P0 and P1 (tool 3).
class ZrFigLineRay : public ZrFigLine
{
    Q_OBJECT

public:
    ZrFigLineRay();
    ZrFigLineRay &operator=(const ZrFigLineRay &other);

    /// Point 2 is orange.
    QColor controlPointColor(int index) override;
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    QRect partRect(int part) override;
    /// P0 or P1 turns the ray and keeps its length, on the side nearer the
    /// old end; P2 slides along the line.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Three clicks.
    bool nextCreationStep() override;
    void recompute() override;
    ZrVector pagePoint(int index) override;
};
