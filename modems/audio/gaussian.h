// Gaussian random numbers for the simulated channels and bands.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace tolmira::audio {

// Box-Muller over a 64-bit Mersenne twister: unlike std::normal_distribution, the same seed gives
// the same numbers with every standard library, so a figure reproduces on Windows and natively.
class Gaussian {
public:
    explicit Gaussian(uint64_t seed) : engine_(seed) {}

    // Zero mean, unit variance.
    double Next() {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        double u1 = 0.0;
        do u1 = Uniform(); while (u1 <= 0.0);
        const double u2 = Uniform();
        const double radius = std::sqrt(-2.0 * std::log(u1));
        spare_ = radius * std::sin(2.0 * std::numbers::pi * u2);
        haveSpare_ = true;
        return radius * std::cos(2.0 * std::numbers::pi * u2);
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

}  // namespace tolmira::audio
