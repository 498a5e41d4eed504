#pragma once

/// The standard normal distribution at one point.
struct ZrNormalTails
{
    /// P(Z <= z).
    double lower = 0;
    /// P(Z > z).
    double upper = 0;
    /// The density phi(z).
    double density = 0;
};

/// Both tails and the density by algorithm AS 66: the two series switch at
/// |z| = 1.28, and beyond |z| = 12.7 the far tail and the density are 0.
/// The far tail (the lower one for z < 0) is computed directly, the near
/// one as 1 minus it.
ZrNormalTails normalTailProbabilities(double z);
/// P(Z > z).
double normalUpperTail(double z);
/// P(Z <= z).
double normP(double z);
/// phi(z).
double normPdf(double z);
