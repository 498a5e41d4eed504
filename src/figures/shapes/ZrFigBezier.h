#pragma once

#include "ZrFigSmoothLine.h"

/// One cubic Bezier segment, tool 40: control point 0 the start, 1 the end,
/// 2 the start's handle, 3 the end's. Painted and styled as the smooth line,
/// with the defaults of the settings group "Bezier".
class ZrFigBezier : public ZrFigSmoothLine
{
    Q_OBJECT

public:
    ZrFigBezier();
    ZrFigBezier &operator=(const ZrFigBezier &other);

    /// Under construction the handle lines, then the curve.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The handles, then the handle lines.
    void drawControlPoints(QPainter *painter, double zoom) override;
    /// Step 0 places every point, step 1 makes a straight segment, step 2
    /// puts the end handle at the chord's middle.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the fourth click, the step left at 3.
    bool nextCreationStep() override;
    void recompute() override;
    /// Fewer than four control points mark the stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigBezier &assign(const ZrFigBezier &other);

private:
    void drawHandleLines(QPainter *painter);
};
