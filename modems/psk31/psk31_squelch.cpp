#include "modems/psk31/psk31_squelch.h"

#include <algorithm>
#include <cmath>

namespace tolmira::psk31 {

namespace {

constexpr float kQualityAverage = 1.0f / 32.0f;
constexpr float kRecentAverage = 1.0f / 8.0f;
constexpr int kMinimumSymbols = 16;
constexpr int kHysteresis = 5;
// The detector's agreement over the last few symbols: below this, the symbols are printed no more;
// at this or above, again.
constexpr float kWeakAgreement = 0.2f;
constexpr float kStrongAgreement = 0.35f;
// The same over about a second: below this, the signal has faded away.
constexpr float kFadedAgreement = 0.2f;
constexpr float kCleanQuality = 0.45f;  // the loop's own agreement when it holds a signal
constexpr float kOpenPowerAverage = 1.0f / 64.0f;
constexpr float kWeakPowerShare = 0.35f;
constexpr float kStrongPowerShare = 0.5f;
// QPSK's agreement is the cosine of four times the phase error, BPSK's of twice: with the same
// signal it reads much lower (for a small Gaussian error, its fourth power of BPSK's). Its root
// puts it near BPSK's scale, so one squelch setting means about the same signal in both modes; on
// noise alone both average zero and the root still leaves the threshold well clear of it.
constexpr float kQpskQualityRoot = 0.5f;

}  // namespace

void Squelch::Configure(int threshold, Mode mode) {
    threshold_ = std::clamp(threshold, 0, 99);
    mode_ = mode;
}

void Squelch::Restart() {
    quality_ = 0.0f;
    recentQuality_ = 0.0f;
    recentAgreement_ = 0.0f;
    symbols_ = 0;
    fadedSymbols_ = 0;
}

void Squelch::Update(const SymbolQuality& symbol) {
    // A plain mean until there are enough symbols for the running average, so that a clean
    // signal opens the squelch within a few symbols of the loop locking.
    ++symbols_;
    quality_ += std::max(kQualityAverage, 1.0f / static_cast<float>(symbols_)) * (symbol.detectorAgreement - quality_);
    recentQuality_ += kRecentAverage * (symbol.agreement - recentQuality_);
    recentAgreement_ += kRecentAverage * (symbol.detectorAgreement - recentAgreement_);
    recentPower_ += kRecentAverage * (symbol.power - recentPower_);
    const bool weak = Weak();
    const bool faded = mode_ == Mode::Bpsk ? quality_ < kFadedAgreement : weak;
    fadedSymbols_ = faded ? fadedSymbols_ + 1 : 0;

    const int q = Quality();
    if (threshold_ <= 0) {
        present_ = open_ = true;
    } else if (symbols_ < kMinimumSymbols && !present_) {
        open_ = false;
    } else if (present_) {
        if (Held()) {
            open_ = open_ ? !weak : Strong();
        } else {
            present_ = open_ = q >= threshold_ - kHysteresis && !weak;
        }
        if (open_) openPower_ += kOpenPowerAverage * (symbol.power - openPower_);
    } else {
        present_ = open_ = q >= threshold_;
        openPower_ = symbol.levelPower;
    }
}

bool Squelch::Weak() const {
    if (mode_ == Mode::Bpsk) return recentAgreement_ < kWeakAgreement;
    return recentPower_ < kWeakPowerShare * openPower_;
}

bool Squelch::Strong() const {
    if (mode_ == Mode::Bpsk) return recentAgreement_ >= kStrongAgreement;
    return recentPower_ >= kStrongPowerShare * openPower_;
}

bool Squelch::Clean() const { return recentQuality_ >= kCleanQuality; }

int Squelch::Quality() const {
    const float onScale = mode_ == Mode::Bpsk ? quality_ : std::pow(std::max(quality_, 0.0f), kQpskQualityRoot);
    return std::clamp(static_cast<int>(onScale * 100.0f), 0, 99);
}

}  // namespace tolmira::psk31
