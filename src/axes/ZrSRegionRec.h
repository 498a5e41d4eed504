#pragma once

#include <QRectF>

/// One hit region of a statistics graph. Kind -1 is a rectangle covering
/// rect; a kind above 0 is a pie sector of that radius in pixels whose rect
/// holds the centre (x, y) and the two bounding angles in degrees (width,
/// height); other kinds are never hit.
struct ZrSRegionRec
{
    QRectF rect;
    qint32 dataSet = 0;
    qint32 row = 0;
    qint32 kind = -1;
};
