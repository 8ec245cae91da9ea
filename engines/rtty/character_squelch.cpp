#include "character_squelch.h"

#include <algorithm>

namespace tolmira::rtty {
namespace {

constexpr double kAverageWeight = 0.25;  // of the newest character
constexpr double kHysteresisDb = 1.5;
constexpr double kPrintMarginDb = 2.0;   // an open squelch prints characters down to this far below
constexpr double kHoldMarginDb = 1.0;    // a closed one holds characters down to this far below
constexpr double kNoiseMarginDb = 3.0;   // characters this far below count as plain noise
constexpr int kNoiseRunToClose = 2;
constexpr size_t kHeldChars = 8;

}  // namespace

void CharacterSquelch::Configure(int setting) {
    setting_ = std::clamp(setting, 0, 99);
    // Noise alone averages about 2 dB and a signal at -12 dB SNR (45 baud) about 7 dB.
    thresholdDb_ = 2.0 + 0.08 * setting_;
    Reset();
}

void CharacterSquelch::Reset() {
    averageDb_ = 0.0;
    open_ = setting_ == 0;
    noiseRun_ = 0;
    held_.clear();
}

void CharacterSquelch::Admit(double charDb, std::string_view text, std::string& printed) {
    if (setting_ == 0) {
        printed += text;
        return;
    }
    averageDb_ += kAverageWeight * (charDb - averageDb_);
    noiseRun_ = charDb < thresholdDb_ - kNoiseMarginDb ? noiseRun_ + 1 : 0;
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
        if (charDb >= thresholdDb_ - kPrintMarginDb) printed += text;
    } else if (charDb >= thresholdDb_ - kHoldMarginDb) {
        held_ += text;
        if (held_.size() > kHeldChars) held_.erase(0, held_.size() - kHeldChars);
    } else {
        held_.clear();
    }
}

}  // namespace tolmira::rtty
