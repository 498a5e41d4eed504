#pragma once

#include "ZrAxis5.h"

#include <QStringList>

/// The axis of text labels (statistics categories): label k owns the slot
/// between the values k and k + 1 and is written at k + 0.5. It keeps the
/// base's mapping and notations; the texts are set level, slanted or
/// upright by the room one slot has.
class ZrLabelAxis2 : public ZrAxis5
{
public:
    /// How a horizontal axis sets its texts; vertical axes keep them level.
    enum Arrangement { LabelsLevel = 0, LabelsSlanted = 1, LabelsUpright = 2 };

    ZrLabelAxis2() = default;
    ~ZrLabelAxis2() override;

    /// The largest width and the largest height of the labels in the
    /// painter's current font; (0, 0) without labels.
    QSize maxLabelSize(QPainter *painter) const;

    int layout(ZrVector start, ZrVector end, QPainter *painter, const ZrOptionAxes2 *newOptions,
        ZrPlaneRegions *regions) override;
    /// Lay a scratch label axis out over length pixels (90 when below 1).
    int measureVertical(QPainter *painter, const ZrOptionAxes2 *newOptions, int length) override;
    int measureHorizontal(QPainter *painter, const ZrOptionAxes2 *newOptions, int length) override;
    void paintGrid(QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen, ZrVector from,
        ZrVector to) override;
    /// noNumbers is not used; ghost leaves out ticks and texts.
    void paint(QPainter *painter, bool noNumbers, bool ghost) override;

    /// The labels, taken from the options at each layout.
    QStringList labelList;
    qint32 labelArrangement = LabelsLevel;

private:
    /// The room the texts take across the axis by arrangement.
    int labelDepth() const;
    /// The side of the line the texts lie on: below a horizontal axis, left
    /// of a vertical one (right with scaleSide).
    ZrVector textSide() const;
};
