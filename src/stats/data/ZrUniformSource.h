#pragma once

/// A source of uniform numbers u in [0, 1] for the model-based generators.
class ZrUniformSource
{
public:
    virtual ~ZrUniformSource() = default;
    virtual double next() = 0;
};

/// The C standard's portable 15-bit generator: s = s * 1103515245 + 12345,
/// result (s / 65536) mod 32768. next() divides by 32767, so u reaches 1.
class ZrPortableRandom : public ZrUniformSource
{
public:
    static constexpr int maximum = 32767;

    /// Seeded with the seconds since midnight.
    ZrPortableRandom();
    explicit ZrPortableRandom(unsigned seed) : state(seed) { }

    void seed(unsigned value) { state = value; }
    /// 0 .. 32767.
    int nextInt()
    {
        state = state * 1103515245u + 12345u;
        return int((state / 65536u) % 32768u);
    }
    double next() override { return nextInt() / double(maximum); }

private:
    unsigned state = 1;
};

/// Seconds since midnight, local time.
int zrSecondsSinceMidnight();
