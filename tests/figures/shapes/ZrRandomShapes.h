#pragma once

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigPolygon.h"
#include "ZrFigTriangleBase.h"

#include <QRandomGenerator>

namespace ZrRandomShapes {
/// A registered figure of the type code with random points within 1,500
/// units of a centre somewhere in a square of `spread` units: polygons of
/// 3 to 7 vertices, smoothed curves of 4 to 15 points.
inline ZrFigure *figure(QRandomGenerator &random, int code, double spread)
{
    ZrFigure *made = gFigureRegistry.create(code, 0);
    const double centreX = 1000 + random.bounded(spread);
    const double centreY = 1000 + random.bounded(spread);
    const ZrVector centre(centreX, centreY);
    const auto near = [&] {
        const double dx = random.bounded(3000.0) - 1500;
        const double dy = random.bounded(3000.0) - 1500;
        return centre + ZrVector(dx, dy);
    };
    if (code == ToolPolygon) {
        auto *polygon = static_cast<ZrFigPolygon *>(made);
        const int vertices = 3 + int(random.bounded(5));
        for (int k = 0; k < vertices; ++k)
            polygon->points.editPoint(k)->position = near();
        polygon->points.resize(vertices + 1);
        polygon->pointCount = vertices;
        polygon->polygonData()->padEdges(vertices);
    } else if (code == ToolSmoothedCurve) {
        const int count = 4 + int(random.bounded(12));
        made->points.resize(count);
        made->pointCount = count;
        for (int k = 0; k < count; ++k)
            made->points.editPoint(k)->position = near();
    } else {
        for (int k = 0; k < made->points.count(); ++k)
            made->points.editPoint(k)->position = near();
        if (code == ToolTriangleScalene)
            static_cast<ZrFigTriangleBase *>(made)->triangle.remeasure = true;
    }
    made->needsUpdate = true;
    made->recompute();
    return made;
}
} // namespace ZrRandomShapes
