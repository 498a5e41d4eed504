#pragma once

#include "ZrVector.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;
class ZrOptionPlane5;

/// The axes of a triangular graph: an equilateral triangle whose apex,
/// lower-right and lower-left corners stand for a, b and c at 100 %, with a
/// grid every tenth, percentage numbers along the sides, the three names and
/// arrows showing in which direction each proportion grows.
class ZrTriAxes2
{
public:
    ZrTriAxes2() = default;
    virtual ~ZrTriAxes2();
    ZrTriAxes2(const ZrTriAxes2 &) = default;
    ZrTriAxes2 &operator=(const ZrTriAxes2 &) = default;

    /// Fits the triangle into rect, leaving room for the numbers and names
    /// in the x axis's fonts of opts; always returns 0. The options are kept
    /// (not owned) until the next layout.
    int layout(QRect rect, const ZrOptionPlane5 *opts, QPainter *painter);
    /// The pixel of the triple; only the proportions count. A triple whose
    /// sum is 0 or not finite gives ZrAxis5::missingPoint().
    ZrVector valueToPixel(double a, double b, double c) const;
    /// Grid, numbers, names and arrows; nothing before a layout.
    void paint(QPainter *painter) const;

    const ZrOptionPlane5 *options = nullptr;
    QString labelA;
    QString labelB;
    QString labelC;
    qint32 side = 0;
    QPoint baseCorner;
    QRect frameRect;
};
