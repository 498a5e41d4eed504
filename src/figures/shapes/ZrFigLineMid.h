#pragma once

#include "ZrFigLine.h"

/// A segment given by its midpoint P0 and one end P1 (tool 2).
class ZrFigLineMid : public ZrFigLine
{
    Q_OBJECT

public:
    ZrFigLineMid();
    ZrFigLineMid &operator=(const ZrFigLineMid &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// Refreshes the segment and halves its cached length, then updates the
    /// attached figures.
    void updateDependents(int depth) override;
    QRect partRect(int part) override;
    void recompute() override;
};
