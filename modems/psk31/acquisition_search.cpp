#include "modems/psk31/acquisition_search.h"

#include <algorithm>
#include <cmath>

namespace tolmira::psk31 {

namespace {

constexpr int kHop = 64;
constexpr double kBinHz = kBasebandRateHz / 256;
constexpr int kSignalHalfWidthBins = 8;  // +-15.6 Hz, where most of a signal's power lies
constexpr int kBandBins = 16;            // +-31 Hz, the main lobe, what is taken of it for the line
constexpr int kRefineBins = 3;           // how far (in plain bins) the line may lie from the peak
constexpr double kLockRatio = 14.0;      // line power over the mean floor beside it
constexpr int kLineGapBins = 3;          // the line's own spread, left out of the floor
constexpr int kFloorReachBins = 12;      // short of the reversals' sidelines 31.25 Hz away

}  // namespace

AcquisitionSearch::AcquisitionSearch() {
    for (int i = 0; i < kSize; ++i) window_[i] = static_cast<float>(audio::RaisedCosine(static_cast<double>(i) / kSize));
}

void AcquisitionSearch::Forget() {
    linePower_.fill(0.0f);
    plainPower_.fill(0.0f);
    filled_ = 0;
    looks_ = 0;
}

std::optional<double> AcquisitionSearch::Push(Complex baseband, double lowHz, double highHz, int power) {
    ring_[pos_] = baseband;
    pos_ = (pos_ + 1) % kSize;
    filled_ = std::min(filled_ + 1, kSize);
    if (++sinceLook_ < kHop || filled_ < kSize) return std::nullopt;
    sinceLook_ = 0;
    return Look(lowHz, highHz, power);
}

std::optional<double> AcquisitionSearch::Look(double lowHz, double highHz, int power) {
    for (int i = 0; i < kSize; ++i) plainWork_[i] = ring_[(pos_ + i) % kSize] * window_[i];
    fft_.Forward(plainWork_.data());
    const float weight = looks_ == 0 ? 1.0f : 0.5f;
    for (int k = 0; k < kSize; ++k) plainPower_[k] += weight * (std::norm(plainWork_[k]) - plainPower_[k]);

    // The strongest local peak of the plain spectrum over a signal's width, within range.
    const int low = static_cast<int>(std::ceil(lowHz / kBinHz));
    const int high = static_cast<int>(std::floor(highHz / kBinHz));
    auto width = [&](int k) {
        float sum = 0.0f;
        for (int j = -kSignalHalfWidthBins; j <= kSignalHalfWidthBins; ++j) sum += At(plainPower_, k + j);
        return sum;
    };
    int coarse = 0;
    float coarsePower = -1.0f;
    for (int k = low; k <= high; ++k) {
        const float here = width(k);
        if (here > coarsePower && here >= width(k - 1) && here >= width(k + 1)) {
            coarse = k;
            coarsePower = here;
        }
    }
    if (coarsePower < 0.0f) return std::nullopt;

    // That signal alone, raised to the power: a strong neighbour left in would add its products
    // with the signal, which spread over the line.
    lineWork_.fill(Complex{0.0f, 0.0f});
    for (int j = -kBandBins; j <= kBandBins; ++j) {
        const int k = ((coarse + j) % kSize + kSize) % kSize;
        lineWork_[k] = std::conj(plainWork_[k]);
    }
    fft_.Forward(lineWork_.data());  // the conjugate of the band's waveform (times kSize)
    for (Complex& v : lineWork_) {
        const Complex x = std::conj(v);
        Complex p = x * x;
        if (power == 4) p *= p;
        v = p;
    }
    fft_.Forward(lineWork_.data());
    for (int k = 0; k < kSize; ++k) linePower_[k] += weight * (std::norm(lineWork_[k]) - linePower_[k]);

    // The line near power times the coarse offset.
    int best = power * coarse;
    for (int k = power * (coarse - kRefineBins); k <= power * (coarse + kRefineBins); ++k) {
        if (At(linePower_, k) > At(linePower_, best)) best = k;
    }
    const float peak = At(linePower_, best);
    // Against the floor around the line: a strong signal nearby raises the floor of the whole
    // squared spectrum, but not in a way that makes a line.
    double floor = 0.0;
    int floorBins = 0;
    for (int j = kLineGapBins; j <= kFloorReachBins; ++j) {
        floor += At(linePower_, best - j) + At(linePower_, best + j);
        floorBins += 2;
    }
    if (peak < kLockRatio * floor / floorBins) return std::nullopt;
    const float below = At(linePower_, best - 1);
    const float above = At(linePower_, best + 1);
    const float curve = below - 2.0f * peak + above;
    const double fraction = curve < 0.0f ? std::clamp(0.5 * (below - above) / curve, -0.5, 0.5) : 0.0;
    return (best + fraction) * kBinHz / power;
}

}  // namespace tolmira::psk31
