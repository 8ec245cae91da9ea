// Selective fading held still: one tone of an FSK pair 20 dB (or any gain) down while the other is
// untouched, as when a notch or the ionosphere takes out one tone. Applied over the whole signal in
// the frequency domain: the gain holds within half the shift of the faded tone and turns to 1 over
// 40 Hz around that edge.
#pragma once

#include <vector>

namespace tolmira::modem {

std::vector<float> FadeOneTone(const std::vector<float>& samples, int rateHz, double toneHz, double shiftHz,
                               double gainDb);

}  // namespace tolmira::modem
