#pragma once

#include "ZrFigArcBase.h"

/// The arc of the ellipse inscribed in a frame, tool 46: control points 0
/// to 3 are the frame's corners (1 along the first semi-axis, 3 along the
/// second), 4 the start, 5 the end and 6 the middle point, on the ellipse.
class ZrFigArc4P : public ZrFigArcBase
{
    Q_OBJECT

public:
    ZrFigArc4P();
    ZrFigArc4P &operator=(const ZrFigArc4P &other);

    /// The construction look in render mode 1, else the base draw.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// Arc points go back onto the ellipse; a corner drag keeps the frame
    /// rectangular and carries the arc points with it.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Steps 0 (a corner), 2 (the opposite corner; Shift keeps a square),
    /// 4 (the start) and 5 (the end).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void setSpan(double startDegrees, double sweepDegrees) override;
    /// "$centre", "$start", "$stop", "$length", "$minoraxis", "$majoraxis",
    /// "$angle", "$eccentricity" for 0..7.
    static QString variableName(int index);

    ZrFigArc4P &assign(const ZrFigArc4P &other);

    /// The middle point has not yet been taken from the end point.
    bool firstMove = true;

private:
    /// Points 4, 5 and 6 projected onto the ellipse.
    void projectArcPoints();
};
