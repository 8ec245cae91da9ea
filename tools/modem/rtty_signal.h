// RTTY signals for the tool and the benchmark: a text keyed by one of the kinds of sender found on
// the air, put on the air with noise padding before and after, and decoded again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modems/rtty/rtty_modem.h"

namespace tolmira::modem {

// How a sender makes its tones from the keying (start bit space, five data bits first bit first,
// stop bits mark; ITA2 as modems/rtty/ita2.h).
enum class Keying {
    Afsk,          // phase-continuous AFSK: one oscillator whose frequency is switched (sound-card programs)
    AfskSwitched,  // two free-running oscillators, one switched to the output: the phase jumps at each change of tone
    AfskJumps,     // every bit's tone starts afresh at phase zero: the phase jumps at every bit
    AfskRandom,    // the phase jumps to a random value at every bit: no phase relation at all, the worst case
    FskShaped,     // FSK: the transmitter's frequency follows the keying through a Gaussian low-pass (BT 0.8)
};

// The names the tool takes and prints: afsk, afsk-switched, afsk-jumps, afsk-random, fsk-shaped.
const char* KeyingName(Keying keying);
std::optional<Keying> KeyingFromName(std::string_view name);
inline constexpr Keying kAllKeyings[] = {Keying::Afsk, Keying::AfskSwitched, Keying::AfskJumps, Keying::AfskRandom,
                                         Keying::FskShaped};

struct Sender {
    Keying keying = Keying::Afsk;
    double baud = 0.0;       // the sender's keying speed; 0 for the settings' speed
    uint64_t seed = 1;       // the random phases of AfskSwitched and AfskRandom
};

// The clean keyed signal, full scale 1.0, five idle LTRS before the text and three after it
// included, with the transmitter's 4 ms ramps at key-up and key-down. The first form is the
// transmitter's own output (phase-continuous AFSK at the settings' speed); the second the given
// sender, whose Keying::Afsk at the set speed gives the same samples.
std::vector<float> KeyRtty(const rtty::Settings& settings, const std::string& text);
std::vector<float> KeyRtty(const rtty::Settings& settings, const Sender& sender, const std::string& text);

// padSeconds of silence before and after, white noise over all at snrDb (counted on the clean
// signal alone), scaled so that the peaks stay well inside 16 bits. Something else on the band (a
// neighbour, from the first sample of the padding on) may be added before the noise.
std::vector<int16_t> OnAir(const std::vector<float>& clean, double snrDb, uint64_t seed, double padSeconds,
                           const std::vector<float>& neighbour = {});

// The clean signal with silence around it, at the transmitter's level.
std::vector<int16_t> Padded(const std::vector<float>& clean, double padSeconds);

// Another station of the same shift and speed as `settings`, its mark tone at markHz, keying text
// at the given mean power: a neighbour for OnAir.
std::vector<float> NeighbourStation(const rtty::Settings& settings, double markHz, const std::string& text,
                                    double power);

// Runs a receiver over the samples in blocks as a sound card delivers them.
std::string DecodeRtty(const rtty::Settings& settings, const std::vector<int16_t>& samples);

}  // namespace tolmira::modem
