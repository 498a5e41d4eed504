#pragma once

#include "ZrEditDataNumberLine.h"
#include "ZrFigRectBase.h"
#include "ZrNumberLineInterval.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <array>

class ZrFigNumberLine;

/// The number line's property dialog, installed by the property dialogs'
/// library: loads the dialog from the figure, runs it and applies it when
/// accepted; answers whether it was accepted. Without one,
/// `showProperties` beeps and answers 0.
class ZrNumberLineDialogOpener
{
public:
    virtual ~ZrNumberLineDialogOpener() = default;
    virtual bool editNumberLine(ZrFigNumberLine *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrNumberLineDialogOpener *opener);
    static ZrNumberLineDialogOpener *installed();
};

/// The number line of tool 59: up to three inequalities drawn as thick
/// lines along one axis of a coordinate plane laid out in the figure's
/// upright frame, ending in arrows, circles or brackets. The line runs
/// along the frame's longer side.
class ZrFigNumberLine : public ZrFigNoRotateRectBase
{
    Q_OBJECT

public:
    /// Four corners, type code 59, the plane options of "ZrG Axes" and a
    /// record read from "NumberLine".
    ZrFigNumberLine();
    ZrFigNumberLine &operator=(const ZrFigNumberLine &other);

    /// The intervals (render mode 0 only), then the axis over them. Points
    /// attached to the line follow when the layout changed, but for the
    /// first paint after `settleLayout`.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The page point of the value in the target's parameter on the axis;
    /// the missing point when the plane cannot place it.
    ZrVector pointForTarget(const ZrAttachmentTarget &target) override;
    /// "$f1" to "$f3": the interval texts as typed; others the unit texts.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The installed opener's dialog; answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The axis point at the largest multiple of the minor step not above
    /// the pointer's value, attached to this figure; none when the step is
    /// not a positive number.
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    /// The frame base's shapes, with a flat filled frame made one unit high
    /// or wide.
    void recompute() override;
    /// Lays the current frame and record out; the next paint solves nothing.
    void settleLayout() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than four mark the stream
    /// damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigNumberLine &assign(const ZrFigNumberLine &other);
    /// "$f1", "$f2", "$f3" for 0 to 2; empty otherwise.
    static QString variableName(int index);

    /// Copies the record into `planeOptions` for the current orientation.
    void syncAxisOptions();
    /// Orientation, axis options and the plane's layout in the frame with
    /// the painter; true when the mapping changed.
    bool layOut(QPainter *painter);
    /// The drawing point of value v at offset d across the line (1 at the
    /// frame's upper or right side).
    ZrVector valueToPage(double v, double d) const;
    /// The frame in drawing units, normalised.
    QRect frameRect();

    ZrEditDataNumberLine *numberLineData() const
    {
        return static_cast<ZrEditDataNumberLine *>(style.get());
    }

    ZrPlane5 plane;
    ZrOptionPlane5 planeOptions;
    std::array<ZrNumberLineInterval, ZrEditDataNumberLine::intervalCount> intervals;
    bool horizontal = true;
    /// "NumberLine" settings, not stored in documents.
    int arrowSize = 10;
    int circleSize = 5;
    /// The resolution of the last painting's device, for layouts made
    /// outside a paint.
    int deviceDpi = 96;

private:
    /// The current axis range.
    double axisMin() const;
    double axisMax() const;
    /// The layout of the current frame on a scratch image at deviceDpi.
    void layOutOffscreen();
    void drawIntervalLines(QPainter *painter);
    void drawIntervalEnds(QPainter *painter);

    /// Where the last layout put values 0 and 1 and its range.
    std::array<double, 6> laidOutMapping {};
    /// The attached points are settled for the next paint's layout.
    bool settledForPaint = false;
    /// The decimal point `intervals` were read with.
    QChar parsedDecimalPoint;
};
