#pragma once

#include "ZrFigure.h"

#include <QImage>
#include <QPainter>

#include <cstdint>

/// Sets a framed figure's four corners to a 300 by 220 frame and lays it out.
inline void placeFrame(ZrFigure &figure)
{
    const ZrVector corners[]
        = {ZrVector(10, 10), ZrVector(310, 10), ZrVector(310, 230), ZrVector(10, 230)};
    for (int i = 0; i < 4; ++i)
        figure.points.editPoint(i)->position = corners[i];
    figure.needsUpdate = true;
    figure.recompute();
}

/// The format generation (5, 4 or 3) an input's first byte picks.
inline int pickedGeneration(uint8_t first)
{
    const int generations[] = {5, 4, 3};
    return generations[first % 3];
}

/// Paints the figure on a white 320 by 240 image in render modes 0 and 3,
/// then leaves it in mode 0.
inline void paintInBothModes(ZrFigure &figure)
{
    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int mode : {0, 3}) {
        figure.setRenderMode(mode);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }
    figure.setRenderMode(0);
}
