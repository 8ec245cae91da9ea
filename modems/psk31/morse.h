// Morse for the CW identification at the end of a transmission: the keying as a list of on and
// off stretches in dot units.
#pragma once

#include <string_view>
#include <vector>

namespace tolmira::psk31 {

struct MorseElement {
    bool keyDown;
    int units;
};

// Letters, digits and / ? . , - = ; other characters are left out, blanks give a word gap.
std::vector<MorseElement> MorseOf(std::string_view text);

}  // namespace tolmira::psk31
