#pragma once

#include "ZrFigEllipseBase.h"

/// The ellipse in its bounding rectangle (tool 43): control points 0 to 3
/// are the rectangle's corners in order around it.
class ZrFigEllipse4C : public ZrFigEllipseBase
{
    Q_OBJECT

public:
    ZrFigEllipse4C();
    ZrFigEllipse4C &operator=(const ZrFigEllipse4C &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Moves the corner keeping the opposite one and the orientation.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 puts every corner at the click; step 2 spans an axis-aligned
    /// rectangle from corner 0 to the click.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Step 0 -> 2 (false), 2 -> 3 (true); complete otherwise.
    bool nextCreationStep() override;
    void recompute() override;
    /// Control point 3 - index, mapped.
    ZrVector pagePoint(int index) override;

    ZrFigEllipse4C &assign(const ZrFigEllipse4C &other);
};

/// The ellipse from the ends of one axis and a point on it (tool 41).
class ZrFigEllipseAP : public ZrFigEllipseBase
{
    Q_OBJECT

public:
    ZrFigEllipseAP();
    ZrFigEllipseAP &operator=(const ZrFigEllipseAP &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    /// The missing point.
    ZrVector pagePoint(int index) override;

    ZrFigEllipseAP &assign(const ZrFigEllipseAP &other);
};

/// The ellipse from its foci and a point on it (tool 42).
class ZrFigEllipseFP : public ZrFigEllipseBase
{
    Q_OBJECT

public:
    ZrFigEllipseFP();
    ZrFigEllipseFP &operator=(const ZrFigEllipseFP &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    /// The missing point.
    ZrVector pagePoint(int index) override;

    ZrFigEllipseFP &assign(const ZrFigEllipseFP &other);
};
