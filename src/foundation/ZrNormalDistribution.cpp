#include "ZrNormalDistribution.h"

#include <cmath>

namespace {
/// 1/sqrt(2 pi) as the algorithm writes it.
constexpr double densityFactor = 0.398942280385;
/// Where the series for small |z| gives way to the continued fraction.
constexpr double seriesLimit = 1.28;
/// Beyond this the far tail is taken as 0.
constexpr double tailLimit = 12.7;
} // namespace

ZrNormalTails normalTailProbabilities(double z)
{
    ZrNormalTails result;
    const double a = std::fabs(z);
    double q = 0;
    if (a <= tailLimit) {
        const double y = z * z / 2;
        result.density = densityFactor * std::exp(-y);
        if (a <= seriesLimit) {
            q = 0.5
                - a
                    * (0.398942280444
                        - 0.399903438504 * y
                            / (y + 5.75885480458
                                - 29.8213557808
                                    / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        } else {
            q = result.density
                / (a - 3.8052e-8
                    + 1.00000615302
                        / (a + 3.98064794e-4
                            + 1.98615381364
                                / (a - 0.151679116635
                                    + 5.29330324926
                                        / (a + 4.8385912808
                                            - 15.1508972451
                                                / (a + 0.742380924027
                                                    + 30.789933034 / (a + 3.99019417011))))));
        }
    }
    // q is the tail beyond |z|. The distribution is symmetric: the lower
    // tail of a negative z is the upper tail of -z, taken as it is rather
    // than as 1 - (1 - q), which loses it below about 1e-5.
    if (z >= 0) {
        result.upper = q;
        result.lower = 1 - q;
    } else {
        result.lower = q;
        result.upper = 1 - q;
    }
    return result;
}

double normalUpperTail(double z)
{
    return normalTailProbabilities(z).upper;
}

double normP(double z)
{
    return normalTailProbabilities(z).lower;
}

double normPdf(double z)
{
    return normalTailProbabilities(z).density;
}
