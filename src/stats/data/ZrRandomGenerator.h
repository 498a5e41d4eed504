#pragma once

/// Multi-stream Lehmer generator (multiplier 48271, modulus 2^31 - 1) with
/// variate generators for the formula language's random functions.
class ZrRandomGenerator
{
public:
    static constexpr int streamCount = 256;
    static constexpr int modulus = 2147483647;
    static constexpr int multiplier = 48271;
    /// Derives each stream's seed from the previous stream's.
    static constexpr int jumpMultiplier = 22925;

    /// Stream 0; the streams planted from the first value of a portable
    /// 15-bit generator seeded with the seconds since midnight.
    ZrRandomGenerator();

    /// Uniform in (0, 1): the next seed of the current stream over the modulus.
    double random();
    /// x > 0: x mod M; x < 0 or a result of 0: the clock (1 at midnight).
    void putSeed(int x);
    /// Seeds stream 0 from x and derives streams 1 to 255.
    void plantSeeds(int x);
    int seed(int streamIndex) const { return seeds[streamIndex]; }
    int stream() const { return current; }

    int bernoulli(double p);
    int binomial(int n, double p);
    /// a + floor((b - a + 1) U), the width formed in 64 bits.
    int equilikely(int a, int b);
    /// Failures before the first success when a trial fails with probability
    /// p (0 <= p < 1; any other p gives 0 after its draw).
    int geometric(double p);
    int pascal(int n, double p);
    /// -1 when m <= 0.
    int poisson(double m);
    double exponential(double m);
    double normal(double m, double s);
    double lognormal(double a, double b);
    double chisquare(int n);
    double student(int n);
    /// Successes in n draws without replacement from b items, a of them successes.
    int hypergeometric(int n, int a, int b);
    /// The sum of equilikely(1, f) over the dice with at least 2 faces; a
    /// double, since six dice of up to INT_MAX faces overflow an int.
    double diceSum(int f1, int f2, int f3, int f4, int f5, int f6);

private:
    int seeds[streamCount] = {};
    int current = 0;
};
