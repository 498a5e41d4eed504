/*
 * Fits a parabola to three points by eliminating c, then b.
 */
#include "ZrQuadratic.h"

void ZrQuadratic::fitThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3)
{
    a = b = c = 0.0;
    const double d = x2 - x1;
    const double g = x2 * x2 - x1 * x1;
    // Algebraically (x2 - x1)(x3 - x1)(x3 - x2), so two equal x make it 0.
    const double m = d * (x3 * x3 - x1 * x1) - g * (x3 - x1);
    if (m == 0.0 || d == 0.0)
        return;
    a = (d * (y3 - y1) - (x3 - x1) * (y2 - y1)) / m;
    b = ((y2 - y1) - g * a) / d;
    c = y1 - x1 * (x1 * a) - x1 * b;
}
