/*
 * Converts between bytes and varicode bit strings. Both directions read one Tables object, built
 * on first use: each byte's code as text, and the byte of each code indexed by the code's bits
 * under a leading 1 marker. VaricodeOf reads the text, while VaricodeDecoder gathers received bits
 * into the same marker-keyed number and looks the byte up once a double zero ends the character.
 */
#include "modems/psk31/varicode.h"

#include <array>
#include <string>

namespace tolmira::psk31 {

namespace {

// Indexed by byte value: entry c is the code of byte c for bytes 0 to 127.
constexpr std::array<std::string_view, 128> kCodes = {
    "1010101011", "1011011011", "1011101101", "1101110111", "1011101011", "1101011111", "1011101111",
    "1011111101", "1011111111", "11101111",   "11101",      "1101101111", "1011011101", "11111",
    "1101110101", "1110101011", "1011110111", "1011110101", "1110101101", "1110101111", "1101011011",
    "1101101011", "1101101101", "1101010111", "1101111011", "1101111101", "1110110111", "1101010101",
    "1101011101", "1110111011", "1011111011", "1101111111", "1",          "111111111",  "101011111",
    "111110101",  "111011011",  "1011010101", "1010111011", "101111111",  "11111011",   "11110111",
    "101101111",  "111011111",  "1110101",    "110101",     "1010111",    "110101111",  "10110111",
    "10111101",   "11101101",   "11111111",   "101110111",  "101011011",  "101101011",  "110101101",
    "110101011",  "110110111",  "11110101",   "110111101",  "111101101",  "1010101",    "111010111",
    "1010101111", "1010111101", "1111101",    "11101011",   "10101101",   "10110101",   "1110111",
    "11011011",   "11111101",   "101010101",  "1111111",    "111111101",  "101111101",  "11010111",
    "10111011",   "11011101",   "10101011",   "11010101",   "111011101",  "10101111",   "1101111",
    "1101101",    "101010111",  "110110101",  "101011101",  "101110101",  "101111011",  "1010101101",
    "111110111",  "111101111",  "111111011",  "1010111111", "101101101",  "1011011111", "1011",
    "1011111",    "101111",     "101101",     "11",         "111101",     "1011011",    "101011",
    "1101",       "111101011",  "10111111",   "11011",      "111011",     "1111",       "111",
    "111111",     "110111111",  "10101",      "10111",      "101",        "110111",     "1111011",
    "1101011",    "11011111",   "1011101",    "111010101",  "1010110111", "110111011",  "1010110101",
    "1011010111", "1110110101",
};

// The extended codes for bytes 128 to 255 reach 12 bits.
constexpr int kLongestCode = 12;

// The code's bits as a number with a leading 1 marker: unique for every length and value.
uint32_t KeyOf(std::string_view code) {
    // For example, "101" gives 1, then 11, 110 and 1101, which is 13. Without the marker, "1" and
    // "01" would both give 1.
    uint32_t key = 1;
    for (char b : code) key = (key << 1) | (b == '1' ? 1u : 0u);
    return key;
}

bool IsCodeWord(std::string_view bits) {
    // Needs a non-empty string. The extension loop only passes lengths of 1 or more.
    return bits.front() == '1' && bits.back() == '1' && bits.find("00") == std::string_view::npos;
}

// Every byte's code, and the byte of every code for decoding.
struct Tables {
    std::array<std::string, 256> code;
    // A 12-bit code with its marker is below 2^13, so every key fits. The value -1 marks a key
    // with no byte.
    std::array<int16_t, 1 << (kLongestCode + 1)> character{};
    Tables() {
        character.fill(-1);
        for (size_t c = 0; c < kCodes.size(); ++c) {
            code[c] = kCodes[c];
            character[KeyOf(kCodes[c])] = static_cast<int16_t>(c);
        }
        // The extension: free code words, shortest first, each length in rising binary order.
        size_t next = kCodes.size();
        for (int length = 1; length <= kLongestCode && next < code.size(); ++length) {
            // Starting at 1 << (length - 1) makes each candidate's first bit 1. Both loops stop
            // once all 256 bytes have a code.
            for (uint32_t value = 1u << (length - 1); value < (1u << length) && next < code.size(); ++value) {
                std::string bits;
                for (int i = length - 1; i >= 0; --i) bits.push_back(((value >> i) & 1u) != 0 ? '1' : '0');
                // A candidate that is already an ASCII code, or an extension code given out
                // earlier, is passed over.
                if (!IsCodeWord(bits) || character[KeyOf(bits)] >= 0) continue;
                character[KeyOf(bits)] = static_cast<int16_t>(next);
                code[next++] = std::move(bits);
            }
        }
    }
};

// A function-local static, so the tables are built once, on the first call from either direction.
const Tables& Table() {
    static const Tables tables;
    return tables;
}

}  // namespace

std::string_view VaricodeOf(uint8_t c) { return Table().code[c]; }

std::optional<uint8_t> VaricodeDecoder::Push(int bit) {
    if (bit != 0) {
        // More than kLongestCode ones cannot be any code. The character is marked overflowed and
        // is dropped at the gap.
        if (length_ < kLongestCode) {
            bits_ = (bits_ << 1) | 1u;
            ++length_;
        } else {
            overflow_ = true;
        }
        lastZero_ = false;
        return std::nullopt;
    }
    // Right after Reset, lastZero_ is already true. Zeros in an idle gap therefore each land here
    // with length_ 0, and each returns nothing.
    if (lastZero_) {
        // The second zero of a gap: the character is complete (a lone trailing zero was stored).
        std::optional<uint8_t> result;
        if (length_ > 1 && !overflow_) {
            // The shift drops the stored trailing zero, and the marker goes above the remaining
            // length_ - 1 bits. For example, "101" then a zero gives bits_ 1010 and length_ 4, so
            // the key is 8 | 5 = 13, as KeyOf gives.
            const uint32_t key = ((1u << (length_ - 1)) | (bits_ >> 1));
            const int16_t c = Table().character[key];
            if (c >= 0) result = static_cast<uint8_t>(c);
        }
        Reset();
        return result;
    }
    lastZero_ = true;
    // Room for the longest code and its first trailing zero.
    if (length_ < kLongestCode + 1) {
        bits_ <<= 1;
        ++length_;
    } else {
        overflow_ = true;
    }
    return std::nullopt;
}

// Setting lastZero_ true makes zeros that come before any 1 complete empty characters instead of
// being stored.
void VaricodeDecoder::Reset() {
    bits_ = 0;
    length_ = 0;
    lastZero_ = true;
    overflow_ = false;
}

}  // namespace tolmira::psk31
