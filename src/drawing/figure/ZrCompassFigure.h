#pragma once

#include "ZrFigure.h"

#include <QtGlobal>

/// What the page needs of a compass figure (the compass circle, type code
/// 12, and the compass arc, 47): the opening it is drawn with. While
/// `setsCompassRadius` is set, each placement of the moving point makes
/// `radius` the distance from the centre, truncated; while it is clear, the
/// moving point goes `radius` from the centre in the pointer's direction.
class ZrCompassFigure
{
public:
    virtual ~ZrCompassFigure() = default;

    /// The figure's compass side, or null for any other figure.
    static ZrCompassFigure *of(ZrFigure *figure) { return dynamic_cast<ZrCompassFigure *>(figure); }

    /// Page units.
    qint32 radius = 5000;
    bool setsCompassRadius = false;
};
