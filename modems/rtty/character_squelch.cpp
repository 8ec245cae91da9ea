#include "modems/rtty/character_squelch.h"

#include <algorithm>

namespace tolmira::rtty {
namespace {

constexpr double kAverageWeight = 0.1;   // of the newest character
constexpr double kHysteresisDb = 1.5;
constexpr double kPrintMarginDb = 3.0;   // an open squelch prints characters down to this far below
constexpr double kHoldMarginDb = -2.0;   // a closed one starts holding at characters this far above only
constexpr double kNoiseMarginDb = 4.0;   // characters this far below count as plain noise
constexpr double kDropoutDb = -6.0;
constexpr double kDropoutMarginDb = 1.0;
constexpr size_t kHeldChars = 16;  // more than a weak signal's opening takes

double ThresholdDb(int setting) { return 3.0 + 0.1 * setting; }

}  // namespace

void CharacterSquelch::Configure(int setting) {
    setting_ = std::clamp(setting, 0, 99);
    // Noise alone averages about 5 dB (frames are placed and decided to fit it as well as it
    // allows), a signal at -10 dB SNR (45 baud) about 9 dB, at -8 dB about 11 dB.
    // Squelch 0 prints everything; it still tells, as the default setting does, whether a signal is there.
    thresholdDb_ = ThresholdDb(setting_ == 0 ? 50 : setting_);
    Reset();
}

void CharacterSquelch::Reset() {
    averageDb_ = 0.0;
    open_ = false;
    noiseRun_ = 0;
    holding_ = false;
    held_.clear();
    faded_.clear();
}

void CharacterSquelch::Admit(const CharacterQuality& quality, std::string_view text, std::string& printed) {
    const bool dropout = quality.levelDb < kDropoutDb;
    const double charDb = quality.charDb;
    // A character far weaker than the signal has been is noise when it is not clearly good either: a
    // sender that stops leaves characters of noise, a slow fade characters still clear.
    const bool noise = charDb < thresholdDb_ - kNoiseMarginDb || (dropout && charDb < thresholdDb_ + kDropoutMarginDb);
    noiseRun_ = noise ? noiseRun_ + 1 : 0;
    if (setting_ == 0) {
        printed += text;
        Follow(quality, noise, text, unprinted_);
        unprinted_.clear();
        return;
    }
    Follow(quality, noise, text, printed);
}

void CharacterSquelch::Follow(const CharacterQuality& quality, bool noise, std::string_view text, std::string& printed) {
    const bool dropout = quality.levelDb < kDropoutDb;
    const double charDb = quality.charDb;
    // A fade takes the signal down for a few characters at a time; a sender that stops takes it down
    // for good. What comes in while the signal is down is kept until the signal is back (it is the
    // best guess of the faded characters) or dropped when the run has lasted too long for a fade.
    if (open_ && noise) {
        if (noiseRun_ >= kNoiseRunToClose) {
            open_ = false;
            averageDb_ = std::min(averageDb_, thresholdDb_ - kHysteresisDb);
            faded_.clear();
        } else {
            faded_ += text;
        }
        return;
    }
    if (open_) {
        printed += faded_;
        faded_.clear();
        printed += text;
        averageDb_ += kAverageWeight * (charDb - averageDb_);
        return;
    }
    averageDb_ += kAverageWeight * (charDb - averageDb_);
    if (averageDb_ >= thresholdDb_) open_ = true;

    if (open_) {
        printed += held_;
        held_.clear();
        holding_ = false;
        if (!dropout && charDb >= thresholdDb_ - kPrintMarginDb) printed += text;
    } else if (holding_ ? !noise && charDb >= thresholdDb_ - kPrintMarginDb
                        : charDb >= thresholdDb_ - kHoldMarginDb && quality.leadDb >= thresholdDb_ - kHoldMarginDb) {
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
