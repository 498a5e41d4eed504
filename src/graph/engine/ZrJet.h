#pragma once

#include <cmath>
#include <limits>

/// A value of y = f(x) with its first and second derivatives in x, as the
/// jet evaluation of a program gives them. A failed evaluation has the
/// value zrMissingValue and no derivatives (NaN).
struct ZrJet
{
    double value = 0.0;
    double first = 0.0;
    double second = 0.0;

    /// A constant: no change with x.
    static ZrJet constant(double v) { return {v, 0.0, 0.0}; }
    /// x itself.
    static ZrJet variable(double x) { return {x, 1.0, 0.0}; }
};

// The evaluator's own operators (ZrFunction5Evaluate.cpp), so that a jet's
// value is the value evaluation gives, bit for bit, and fails where it fails.

/// OpMultiply .. OpPower on a (below) and b (top).
double zrOperatorValue(int opcode, double a, double b, bool &failed);
/// A one-value opcode on v; radiansPerUnit converts the angles.
double zrUnaryValue(int opcode, double v, double radiansPerUnit, bool &failed);
