// The squelch on decoded characters. Each character brings its tone-to-noise ratio (the power of the
// tones its bits chose over the power of the tones they did not); the squelch opens when the recent
// average passes the threshold of the setting and closes, with some hysteresis, when it falls, or at
// once after two characters that are plainly noise, so that a transmission's end does not trail
// garbage. While closed it holds the last few characters that were good on their own, and lets them
// through when it opens, so the first words of a transmission are not lost.
#pragma once

#include <string>
#include <string_view>

namespace tolmira::rtty {

class CharacterSquelch {
public:
    // setting 0 prints everything; 1..99 ask for a cleaner signal the higher they are.
    void Configure(int setting);
    void Reset();
    // Takes one decoded character (its text may be empty) and appends what may be printed.
    void Admit(double charDb, std::string_view text, std::string& printed);
    bool Open() const { return open_; }

private:
    int setting_ = 50;
    double thresholdDb_ = 6.0;
    double averageDb_ = 0.0;
    bool open_ = false;
    int noiseRun_ = 0;
    std::string held_;
};

}  // namespace tolmira::rtty
