#pragma once
// A seeded generator whose sequence is the same on every platform: only the raw 32-bit output
// of the Mersenne twister is used, never the library's distributions.
#include <cstdint>
#include <random>

namespace art {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_engine(seed) {}

    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }
    // Uniform in [0, 1).
    double unit() { return next() / 4294967296.0; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Symmetric noise in [-1, 1).
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::mt19937 m_engine;
};

}  // namespace art
