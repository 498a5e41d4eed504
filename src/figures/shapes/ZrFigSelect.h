#pragma once

#include "ZrFigRectBase.h"

/// The select tool's rubber band: a frame painted translucent green,
/// whatever the page's current style.
class ZrFigSelect : public ZrFigRectBase
{
    Q_OBJECT

public:
    ZrFigSelect();
    ZrFigSelect &operator=(const ZrFigSelect &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrFigSelect &assign(const ZrFigSelect &other);
};
