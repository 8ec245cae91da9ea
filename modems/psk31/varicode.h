// The PSK31 varicode: each byte as a run of bits that starts and ends with 1 and never holds "00",
// so that two zero bits mark the gap between characters. Bytes 0 to 127 (ASCII) have the codes of
// the published table; bytes 128 to 255 have the extended codes in use on the air: the code words
// the ASCII table leaves free, shortest first and, within one length, in rising binary order
// (128 is 1110111101, 143 is 10101010101, 255 is 101101011011). The bytes pass as bytes: which
// characters they stand for is the host's code page (docs/psk31-modem.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolmira::psk31 {

// The code of byte c as '0'/'1' text, most significant (first sent) bit first.
std::string_view VaricodeOf(uint8_t c);

// Collects received bits and gives back a character whenever a "00" gap ends one. Bits that do
// not form a known code (noise, a lost bit) give nothing.
class VaricodeDecoder {
public:
    std::optional<uint8_t> Push(int bit);
    void Reset();
    // True between characters, when no bits of the next one have come yet.
    bool BetweenCharacters() const { return length_ == 0; }

private:
    uint32_t bits_ = 0;   // the current character's bits so far, first bit highest
    int length_ = 0;      // how many
    bool lastZero_ = true;
    bool overflow_ = false;
};

}  // namespace tolmira::psk31
