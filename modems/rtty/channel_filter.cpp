#include "modems/rtty/channel_filter.h"

#include <cmath>
#include <numbers>

namespace tolmira::rtty {
namespace {

// Added to the input, far below what a 16-bit sample can carry: when the band falls silent after a
// call the sections' state would otherwise decay into subnormal numbers, each of which costs a
// hundred times an ordinary operation (on the x87 unit of the 32-bit build, far more), and held the
// program up for seconds after every call.
constexpr double kSilenceFloor = 1e-20;

}  // namespace

void ChannelFilter::Configure(double cutoffHz, int rateHz) {
    if (cutoffHz <= 0.0) {
        sections_ = {};
        return;
    }
    // Butterworth poles in pairs, each pair a second-order section by the bilinear transform.
    const double w0 = 2.0 * std::numbers::pi * cutoffHz / rateHz;
    const double cosW0 = std::cos(w0);
    for (int k = 0; k < kSections; ++k) {
        const double q = 1.0 / (2.0 * std::cos(std::numbers::pi * (2 * k + 1) / (4.0 * kSections)));
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        Section& s = sections_[static_cast<size_t>(k)];
        s.b0 = s.b2 = (1.0 - cosW0) / 2.0 / a0;
        s.b1 = (1.0 - cosW0) / a0;
        s.a1 = -2.0 * cosW0 / a0;
        s.a2 = (1.0 - alpha) / a0;
        s.z1 = s.z2 = {};
    }
}

std::complex<double> ChannelFilter::Push(std::complex<double> x) {
    x += std::complex<double>(kSilenceFloor, kSilenceFloor);
    for (Section& s : sections_) {
        const std::complex<double> y = s.b0 * x + s.z1;
        s.z1 = s.b1 * x - s.a1 * y + s.z2;
        s.z2 = s.b2 * x - s.a2 * y;
        x = y;
    }
    return x;
}

}  // namespace tolmira::rtty
