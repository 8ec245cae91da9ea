// The squelch on decoded characters. Each character brings its tone-to-noise ratio (the power of the
// tones its bits chose over the power of the tones they did not); the squelch opens when the recent
// average passes the threshold of the setting and closes, with some hysteresis, when it falls, or at
// once after two characters that are plainly noise, so that a transmission's end does not trail
// garbage. While closed it holds the last few characters that were clearly good on their own (noise
// alone rarely makes one), and lets them through when it opens, so the first words of a
// transmission are not lost. A held run starts only with a character that is good from its first
// bit, not with a frame begun in the noise just before the signal.
#pragma once

#include <string>
#include <string_view>

namespace tolmira::rtty {

class CharacterSquelch {
public:
    // setting 0 prints everything; 1..99 ask for a cleaner signal the higher they are.
    void Configure(int setting);
    void Reset();
    // Takes one decoded character (its text may be empty) with its tone-to-noise ratio over the
    // whole frame and over its first two bits (the one before the start bit and the start bit),
    // and appends what may be printed.
    void Admit(double charDb, double leadDb, std::string_view text, std::string& printed);
    bool Open() const { return open_; }

private:
    int setting_ = 50;
    double thresholdDb_ = 6.0;
    double averageDb_ = 0.0;
    bool open_ = false;
    int noiseRun_ = 0;
    bool holding_ = false;  // a run of good characters is being held
    std::string held_;
};

}  // namespace tolmira::rtty
