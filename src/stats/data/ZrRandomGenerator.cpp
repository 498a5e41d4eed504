/*
 * Draws random numbers of several distributions from a multiplicative congruential generator with
 * a number of seed streams. Each distribution gets its randomness from random(), directly or
 * through another distribution method, and so advances the seed of the current stream. The
 * constructor seeds all streams through plantSeeds. A seed must never be 0, because every later
 * product would be 0 too.
 */
#include "ZrRandomGenerator.h"

#include "ZrNumeric.h"
#include "ZrUniformSource.h"

#include <QTime>

#include <cmath>

namespace {
/// x * factor mod M by Schrage's method, in 32-bit arithmetic.
int schrage(int x, int factor)
{
    // Splitting x by the quotient avoids forming the full product, which could overflow. With a
    // modulus of 17 and a factor of 3, quotient and remainder are 5 and 2; x = 7 gives 3 * 2 - 2 *
    // 1 = 4, which is 21 mod 17.
    const int quotient = ZrRandomGenerator::modulus / factor;
    const int remainder = ZrRandomGenerator::modulus % factor;
    const int t = factor * (x % quotient) - remainder * (x / quotient);
    return t > 0 ? t : t + ZrRandomGenerator::modulus;
}
} // namespace

int zrSecondsSinceMidnight()
{
    return QTime(0, 0).secsTo(QTime::currentTime());
}

ZrPortableRandom::ZrPortableRandom() : state(unsigned(zrSecondsSinceMidnight()))
{ }

ZrRandomGenerator::ZrRandomGenerator()
{
    ZrPortableRandom start;
    plantSeeds(start.nextInt());
}

double ZrRandomGenerator::random()
{
    seeds[current] = schrage(seeds[current], multiplier);
    return double(seeds[current]) / modulus;
}

void ZrRandomGenerator::putSeed(int x)
{
    int value = x > 0 ? x % modulus : zrSecondsSinceMidnight() % modulus;
    if (value == 0)
        value = zrSecondsSinceMidnight() % modulus;
    // Reached when the clock reads midnight as well.
    if (value == 0)
        value = 1;
    seeds[current] = value;
}

void ZrRandomGenerator::plantSeeds(int x)
{
    // putSeed writes to the current stream, so stream 0 is selected for the call and the caller's
    // choice restored afterwards.
    const int kept = current;
    current = 0;
    putSeed(x);
    current = kept;
    for (int i = 1; i < streamCount; ++i)
        seeds[i] = schrage(seeds[i - 1], jumpMultiplier);
}

int ZrRandomGenerator::bernoulli(double p)
{
    return random() < 1 - p ? 0 : 1;
}

int ZrRandomGenerator::binomial(int n, double p)
{
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += bernoulli(p);
    return sum;
}

int ZrRandomGenerator::equilikely(int a, int b)
{
    // Computed in 64 bits since b - a may exceed an int. For 1 to 6 a draw of 0.5 gives 1 + 3 = 4.
    const double width = double(qint64(b) - qint64(a) + 1);
    return int(qint64(a) + qint64(std::floor(width * random())));
}

int ZrRandomGenerator::geometric(double p)
{
    const double u = random();
    // ln 1 = 0 and the logarithm of a negative p have no count.
    if (!(p >= 0 && p < 1))
        return 0;
    return truncatedToInt(std::log(1 - u) / std::log(p));
}

int ZrRandomGenerator::pascal(int n, double p)
{
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += geometric(p);
    return sum;
}

int ZrRandomGenerator::poisson(double m)
{
    if (m <= 0)
        return -1;
    int count = 0;
    double t = 0;
    // Adds exponential steps of mean 1 until they reach m. The step that reaches it does not
    // count, hence count - 1.
    while (t < m) {
        t += -std::log(1 - random());
        ++count;
    }
    return count - 1;
}

double ZrRandomGenerator::exponential(double m)
{
    return -m * std::log(1 - random());
}

double ZrRandomGenerator::normal(double m, double s)
{
    // Odeh and Evans, AS 70.
    const double u = random();
    const double t = u < 0.5 ? std::sqrt(-2 * std::log(u)) : std::sqrt(-2 * std::log(1 - u));
    const double p = 0.322232431088
        + t * (1.0 + t * (0.342242088547 + t * (0.0204231210245 + t * 0.0000453642210148)));
    const double q = 0.099348462606
        + t * (0.588581570495 + t * (0.531103462366 + t * (0.10353775285 + t * 0.0038560700634)));
    const double z = u < 0.5 ? p / q - t : t - p / q;
    return m + s * z;
}

double ZrRandomGenerator::lognormal(double a, double b)
{
    return std::exp(a + b * normal(0, 1));
}

double ZrRandomGenerator::chisquare(int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double z = normal(0, 1);
        sum += z * z;
    }
    return sum;
}

double ZrRandomGenerator::student(int n)
{
    const double z = normal(0, 1);
    return z / std::sqrt(chisquare(n) / n);
}

int ZrRandomGenerator::hypergeometric(int n, int a, int b)
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (random() <= double(a) / b) {
            ++count;
            --a;
        }
        --b;
    }
    return count;
}

double ZrRandomGenerator::diceSum(int f1, int f2, int f3, int f4, int f5, int f6)
{
    double sum = 0;
    for (int faces : {f1, f2, f3, f4, f5, f6}) {
        // An argument below 2 stands for no die and uses no random number.
        if (faces >= 2)
            sum += equilikely(1, faces);
    }
    return sum;
}
