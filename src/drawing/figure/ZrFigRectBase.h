#pragma once

#include "GADFilledRect.h"
#include "GADRectangle.h"
#include "ZrFigure.h"

/// Base of the figures laid out in a frame: control points 0 to 3 are the
/// corners A, B, C, D in order around it. The frame is created in two
/// clicks and stays a rectangle of its orientation under corner drags.
/// Subclasses set the points, type code, family and style record.
class ZrFigRectBase : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigRectBase();
    ZrFigRectBase &operator=(const ZrFigRectBase &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The point at parameter start on edge 1 (A->B) to 4 (D->A), truncated,
    /// at points[*count]; the count stops at 9999. Other edges store nothing.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// Part 0: the frame's bounds at the figure's scale; 1: at scale 1.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Moves corner index to the candidate keeping the opposite corner and
    /// the orientation (with Shift, unless the solver moves it, also the
    /// side ratio).
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 puts every corner at the candidate; step 2 spans the frame
    /// from A (a square with Shift).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Step 0 -> 2 (false), step 2 -> 3 (true); complete otherwise.
    bool nextCreationStep() override;
    /// The mapped corners into `frameShape`, as they are.
    void recompute() override;
    int shapeCount() override;

    ZrFigRectBase &assign(const ZrFigRectBase &other);
    /// The frame of four corners as they are: sides, axes and edges A->B,
    /// B->C, C->D, D->A (the kernel's `setCorners` would square it).
    static void setFrameExactly(GADRectangle &frame, const ZrVector (&corners)[4]);

    GADRectangle frameShape;

protected:
    /// The mapped corners.
    void mappedCorners(ZrVector (&corners)[4]) const;
    /// Sets the pen and draws the closed outline through the four corners
    /// (the points as they stand).
    void drawFrameOutline(QPainter *painter, const QPen &pen);
};

/// Base of square-framed figures (the clock face).
class ZrFigSquareBase : public ZrFigRectBase
{
    Q_OBJECT

public:
    ZrFigSquareBase &operator=(const ZrFigSquareBase &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrFigSquareBase &assign(const ZrFigSquareBase &other);
};

/// Base of axis-aligned panels: the filled frame is the main shape,
/// rotating only moves the figure, and the points get no automatic marks.
class ZrFigNoRotateRectBase : public ZrFigRectBase
{
    Q_OBJECT

public:
    ZrFigNoRotateRectBase();
    ZrFigNoRotateRectBase &operator=(const ZrFigNoRotateRectBase &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// Moves the figure as its centre turns about centre; no turn.
    void rotate(double angle, ZrVector centre, double step, bool snap) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Both `filledFrame` and `frameShape` from the mapped corners.
    void recompute() override;
    /// Stored corner 3 - index.
    ZrVector pagePoint(int index) override;
    bool canTransform() override;
    /// Not rotatable: no automatic point marks.
    bool isRotatable() const override;

    ZrFigNoRotateRectBase &assign(const ZrFigNoRotateRectBase &other);
    /// The stored frame grown by half the pen width on every side, at scale 1.
    QRect paddedFrameRect();

    GADFilledRect filledFrame;
};
