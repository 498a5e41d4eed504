#pragma once

#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <QImage>
#include <QPainter>

/// The function engine benchmarks' plane: the graph defaults in radians,
/// laid out 1,000 x 1,000 pixels on an ARGB32 image its painter draws on.
/// One per program (sharedGraphPlane), made at first use.
struct ZrBenchGraphPlane
{
    QImage image {1000, 1000, QImage::Format_ARGB32};
    QPainter painter {&image};
    ZrPlane5 plane;
    ZrBenchGraphPlane()
    {
        ZrOptionPlane5 options;
        options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
        options.angleSystem = AngleSystemRadians;
        plane.layoutWithOptions(QRect(0, 0, 1000, 1000), options, &painter, nullptr);
    }
};

inline ZrBenchGraphPlane &sharedGraphPlane()
{
    static ZrBenchGraphPlane plane;
    return plane;
}
