#pragma once

#include "GADLine.h"
#include "ZrCompassFigure.h"
#include "ZrFigure.h"
#include "ZrMarkedPointFigure.h"

#include <QString>

/// A figure placed click by click: each placement puts the point of the
/// current creation step at the candidate (the first also puts every later
/// point there); it is complete once `steps` points are placed. Its shape
/// is the line through its first two points; its hit test answers along
/// the polyline of its points. `accepts` answers `postAddDialog`.
class ZrTestStepFigure : public ZrFigure
{
    Q_OBJECT

public:
    explicit ZrTestStepFigure(int steps = 2);

    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void recompute() override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    QRect partRect(int) override { return boundingRect(); }
    bool postAddDialog(QPoint) override { return accepts; }
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrTestStepFigure &operator=(const ZrTestStepFigure &other);

    int steps;
    bool accepts = true;
    GADLine line;
};

/// A polygon: one more point with every step, never complete by itself.
class ZrTestPolygon : public ZrTestStepFigure
{
    Q_OBJECT

public:
    ZrTestPolygon() : ZrTestStepFigure(1) { }
    bool nextCreationStep() override;
};

/// A compass circle: point 0 the centre, point 1 on the rim. The rim
/// follows the compass rule of its opening.
class ZrTestCompass : public ZrTestStepFigure, public ZrCompassFigure
{
    Q_OBJECT

public:
    ZrTestCompass() : ZrTestStepFigure(2) { }
    void placeControlPoint(GADAttractedPoint *candidate) override;
};

/// A marked point: point 0 the point, point 1 its label; its label text
/// and display are plain fields.
class ZrTestMarkedPoint : public ZrTestStepFigure, public ZrMarkedPointFigure
{
    Q_OBJECT

public:
    ZrTestMarkedPoint() : ZrTestStepFigure(2) { }
    QString labelText() const override { return label; }
    void setLabelText(const QString &text) override { label = text; }
    bool labelFontUnderlined() const override { return underlined; }
    int labelMode() const override { return mode; }

    QString label;
    bool underlined = false;
    int mode = 0;
};

/// A triangle (code 30) whose vertices are its characteristic points.
class ZrTestTriangle : public ZrTestStepFigure
{
    Q_OBJECT

public:
    ZrTestTriangle() : ZrTestStepFigure(3) { }
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
};

/// Registers, after the line and shape figures: 12 and 47 (`ZrTestCompass`), 27
/// (`ZrTestMarkedPoint`), 30 (`ZrTestTriangle`), 36 (`ZrTestPolygon`), and
/// `ZrTestStepFigure`s of two points for 28 (freehand), 48 (angle by one
/// click) and of three points for 10 (circle by three points).
void registerTestPlacementFigures();
