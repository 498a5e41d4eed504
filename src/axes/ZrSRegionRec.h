#pragma once

#include <QMetaType>
#include <QRectF>

/// A hit region of a statistics graph, added by the graph components while
/// they paint and looked up under the mouse through ZrPlaneRegions.
struct ZrSRegionRec
{
    /// Kinds: a rectangle, or above 0 a pie sector whose radius in pixels is
    /// the kind; 0 (and other values) is never hit.
    enum Kind : qint32 { KindRectangle = -1, KindNever = 0 };

    /// A rectangle's area, or a sector's centre (x, y) and its two bounding
    /// angles in degrees, counterclockwise on the screen from the positive x
    /// direction within (-270, 90], in either order (width, height).
    QRectF rect;
    qint32 dataSet = 0;
    qint32 row = 0;
    qint32 kind = KindRectangle;
};

Q_DECLARE_METATYPE(ZrSRegionRec)
