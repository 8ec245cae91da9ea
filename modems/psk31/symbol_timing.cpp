/*
 * Picks each symbol's sample from the matched filter's output. Push keeps a ring of recent samples
 * and correlates the squared envelope with a symbol-rate phasor to find where the peaks fall. It
 * interpolates linearly at the fractional instant and nudges the next instant toward the measured
 * peak. Restart only clears the symbol count, so the next 64 symbols track twice as fast.
 */
#include "modems/psk31/symbol_timing.h"

#include <cmath>
#include <numbers>

namespace tolmira::psk31 {

namespace {

constexpr float kLineAverage = 1.0f / (32.0f * kBasebandPerSymbol);
constexpr double kGain = 0.1;
constexpr int kFastSymbols = 64;

// Folds an error into [-period/2, period/2): with period 8, an error of 7 becomes -1, so the
// instant moves the shorter way.
float Wrap(float value, float period) {
    value = std::fmod(value, period);
    if (value < -period / 2) value += period;
    if (value >= period / 2) value -= period;
    return value;
}

}  // namespace

SymbolTiming::SymbolTiming() {
    for (int i = 0; i < kBasebandPerSymbol; ++i) {
        lineReference_[i] = std::polar(1.0f, -2.0f * std::numbers::pi_v<float> * i / kBasebandPerSymbol);
    }
}

bool SymbolTiming::Push(Complex filtered, Complex& symbol) {
    ++index_;
    history_[index_ % kHistory] = filtered;
    const float fast = symbols_ < kFastSymbols ? 2.0f : 1.0f;
    line_ += fast * kLineAverage * (std::norm(filtered) * lineReference_[index_ % kBasebandPerSymbol] - line_);

    // Waits until the newest sample reaches the instant rounded up, so both samples around it are
    // in history.
    if (static_cast<double>(index_) < std::ceil(nextSymbolAt_)) return false;
    const long long before = static_cast<long long>(std::floor(nextSymbolAt_));
    const float fraction = static_cast<float>(nextSymbolAt_ - static_cast<double>(before));
    symbol = history_[before % kHistory] * (1.0f - fraction) + history_[(before + 1) % kHistory] * fraction;

    // The envelope peaks where the symbol-rate line's phase points.
    const float peakAt = -std::arg(line_) * kBasebandPerSymbol / (2.0f * std::numbers::pi_v<float>);
    const float error = Wrap(peakAt - static_cast<float>(std::fmod(nextSymbolAt_, kBasebandPerSymbol)), kBasebandPerSymbol);
    // A zero line, where nothing has been heard yet, leaves the step at exactly one symbol period.
    nextSymbolAt_ += kBasebandPerSymbol + fast * kGain * (std::abs(line_) > 0.0f ? error : 0.0f);
    ++symbols_;
    return true;
}

}  // namespace tolmira::psk31
