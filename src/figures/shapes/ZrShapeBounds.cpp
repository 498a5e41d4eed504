/*
 * Unites one unit square per control point, so that even a single point gives a rectangle that is
 * not empty.
 */
#include "ZrShapeBounds.h"

QRect ZrShapeBounds::controlPointsRect(ZrControlPointArray &points, int part)
{
    if (part != 0 && part != 1)
        return QRect();
    QRect united;
    for (int i = 0; i < points.count(); ++i) {
        const ZrVector p = part == 0 ? ZrVector(points.point(i)) : points.at(i)->position;
        const QRect unit(p.toQPoint(), QSize(1, 1));
        united = i == 0 ? unit : united.united(unit);
    }
    return united;
}
