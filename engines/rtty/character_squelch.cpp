#include "character_squelch.h"

#include <algorithm>

namespace tolmira::rtty {
namespace {

constexpr double kAverageWeight = 0.1;   // of the newest character
constexpr double kHysteresisDb = 1.5;
constexpr double kPrintMarginDb = 3.0;   // an open squelch prints characters down to this far below
constexpr double kHoldMarginDb = -2.0;   // a closed one holds characters this far above only
constexpr double kNoiseMarginDb = 4.0;   // characters this far below count as plain noise
constexpr int kNoiseRunToClose = 2;
constexpr double kDropoutDb = -6.0;
constexpr size_t kHeldChars = 8;

}  // namespace

void CharacterSquelch::Configure(int setting) {
    setting_ = std::clamp(setting, 0, 99);
    // Noise alone averages about 5 dB (frames are placed and decided to fit it as well as it
    // allows), a signal at -10 dB SNR (45 baud) about 9 dB, at -8 dB about 11 dB.
    thresholdDb_ = 3.0 + 0.1 * setting_;
    Reset();
}

void CharacterSquelch::Reset() {
    averageDb_ = 0.0;
    open_ = setting_ == 0;
    noiseRun_ = 0;
    holding_ = false;
    held_.clear();
}

void CharacterSquelch::Admit(const CharacterQuality& quality, std::string_view text, std::string& printed) {
    if (setting_ == 0) {
        printed += text;
        return;
    }
    const bool dropout = quality.levelDb < kDropoutDb;
    const double charDb = quality.charDb;
    averageDb_ += kAverageWeight * (charDb - averageDb_);
    noiseRun_ = dropout || charDb < thresholdDb_ - kNoiseMarginDb ? noiseRun_ + 1 : 0;
    if (noiseRun_ >= kNoiseRunToClose) {
        open_ = false;
        averageDb_ = std::min(averageDb_, thresholdDb_ - kHysteresisDb);
    } else if (averageDb_ >= thresholdDb_) {
        open_ = true;
    } else if (averageDb_ < thresholdDb_ - kHysteresisDb) {
        open_ = false;
    }

    if (open_) {
        printed += held_;
        held_.clear();
        holding_ = false;
        if (!dropout && charDb >= thresholdDb_ - kPrintMarginDb) printed += text;
    } else if (charDb >= thresholdDb_ - kHoldMarginDb && (holding_ || quality.leadDb >= thresholdDb_ - kHoldMarginDb)) {
        holding_ = true;
        if (quality.idle) held_.clear();
        held_ += text;
        if (held_.size() > kHeldChars) held_.erase(0, held_.size() - kHeldChars);
    } else {
        holding_ = false;
        held_.clear();
    }
}

}  // namespace tolmira::rtty
