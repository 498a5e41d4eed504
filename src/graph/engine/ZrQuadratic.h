#pragma once

/// The parabola y = a x^2 + b x + c through three points (Simpson arcs).
struct ZrQuadratic
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    double valueAt(double x) const { return x * (a * x) + x * b + c; }
    /// The parabola through the three points; all 0 when there is none
    /// (two equal x).
    void fitThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3);
};
