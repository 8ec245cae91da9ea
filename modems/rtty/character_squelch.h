// The squelch on decoded characters. Each character brings its tone-to-noise ratio (the power of the
// tones its bits chose over the power of the tones they did not); the squelch opens when the recent
// average passes the threshold of the setting and closes, with some hysteresis, when it falls, or at
// once after two characters that are plainly noise, so that a transmission's end does not trail
// garbage; a character far weaker than the signal has been (the sender has stopped) counts as
// noise whatever its ratio. While closed it holds a run of characters and lets it through when it
// opens, so the first words of a transmission are not lost, also from a weak signal whose average
// takes a dozen characters to pass the threshold. A held run starts only with a character that is
// clearly good on its own from its first bit (noise alone rarely makes one; a frame begun in the
// noise just before the signal does not), goes on through characters an open squelch would print
// and ends at any other; what was held before an idle LTRS (decided while the receiver was
// still settling on the signal) is let go.
#pragma once

#include <string>
#include <string_view>

namespace tolmira::rtty {

struct CharacterQuality {
    double charDb = 0.0;   // tones chosen over tones not chosen, the whole frame
    double leadDb = 0.0;   // the same over the bit before the start bit and the start bit
    double levelDb = 0.0;  // the tones chosen against their power as learnt from the signal
    bool idle = false;     // LTRS, which senders key before their text
};

class CharacterSquelch {
public:
    // setting 0 prints everything; 1..99 ask for a cleaner signal the higher they are.
    void Configure(int setting);
    void Reset();
    // Takes one decoded character (its text may be empty) and appends what may be printed.
    void Admit(const CharacterQuality& quality, std::string_view text, std::string& printed);
    bool Open() const { return setting_ == 0 || open_; }
    // Whether a signal is there, as the default setting judges it (at squelch 0 as well).
    bool SignalPresent() const { return open_; }
    // Open, but the latest character was too poor to tell a signal by: in a fade, or the sender gone.
    // The receiver's loops coast meanwhile.
    bool Fading() const { return open_ && noiseRun_ > 0 && noiseRun_ < kNoiseRunToClose; }
    // About a second of characters too poor to tell a signal by: longer than the fades of a fading
    // path, so the signal is gone.
    static constexpr int kNoiseRunToClose = 6;
    // The latest character was clear enough to tell a signal by.
    bool Clear() const { return noiseRun_ == 0; }

private:
    int setting_ = 50;
    double thresholdDb_ = 6.0;
    double averageDb_ = 0.0;
    bool open_ = false;
    int noiseRun_ = 0;
    bool holding_ = false;  // a run of good characters is being held
    std::string held_;
    std::string faded_;     // what came in while an open squelch's signal was down
    std::string unprinted_; // scratch: what squelch 0 would not have printed

    // Opens, holds and closes on the characters; appends what may be printed.
    void Follow(const CharacterQuality& quality, bool noise, std::string_view text, std::string& printed);
};

}  // namespace tolmira::rtty
