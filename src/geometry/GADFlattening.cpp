/*
 * Decides how many chords a curve needs when painted: `rasterScale` gives the device scale, from
 * which callers can form the bound that `pieces` turns into a count.
 */
#include "GADFlattening.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

double GADFlattening::rasterScale(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return 0.0;
    const QTransform &t = painter.deviceTransform();
    const double scale = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    return std::isfinite(scale) && scale > 0.0 ? scale : 0.0;
}

int GADFlattening::pieces(double bound, double span)
{
    if (!std::isfinite(bound) || !std::isfinite(span))
        return 0;
    // A bound of 200 over span 1 gives sqrt(200 / 2) = 10 pieces.
    const double n = std::ceil(std::fabs(span) * std::sqrt(std::fabs(bound) / (8.0 * chordError)));
    return int(std::clamp(n, 1.0, double(maxPieces)));
}
