/*
 * Maps five-bit codes to characters and back through one table per case. Find locates a
 * character's code and case. The encoder adds a shift code only when that case differs from the
 * one the far end is in. The decoder follows LTRS, FIGS and the unshift on space as codes arrive.
 */
#include "modems/rtty/ita2.h"

#include <array>

namespace tolmira::rtty {
namespace {

// Index = code. Zero marks codes that print nothing in that case.
constexpr std::array<char, 32> kLetters = {
    0,   'E', '\n', 'A', ' ', 'S', 'I', 'U', '\r', 'D', 'R', 'J', 'N', 'F', 'C', 'K',
    'T', 'Z', 'L',  'W', 'H', 'Y', 'P', 'Q', 'O',  'B', 'G', 0,   'M', 'X', 'V', 0};
constexpr std::array<char, 32> kFigures = {
    0,   '3', '\n', '-', ' ', '\a', '8', '7', '\r', '$', '4', '\'', ',', '!', ':', '(',
    '5', '"', ')',  '2', '#', '6',  '0', '1', '9',  '?', '&', 0,    '.', '/', ';', 0};

struct Placement {
    uint8_t code = 0;
    bool found = false;
    bool inFigures = false;
    bool inBoth = false;
};

// Letters are searched first; a character at the same code in both tables, such as the space or a
// line end, is marked inBoth and never needs a shift.
Placement Find(char c) {
    Placement p;
    for (uint8_t code = 0; code < 32; ++code) {
        if (kLetters[code] == c && c != 0) {
            p = {code, true, false, kFigures[code] == c};
            return p;
        }
    }
    for (uint8_t code = 0; code < 32; ++code) {
        if (kFigures[code] == c && c != 0) return {code, true, true, false};
    }
    return p;
}

}  // namespace

char Ita2Character(uint8_t code, Ita2Case textCase) {
    if (code >= 32) return 0;
    return textCase == Ita2Case::Letters ? kLetters[code] : kFigures[code];
}

void Ita2Encoder::Encode(char c, std::vector<uint8_t>& codes) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const Placement p = Find(c);
    if (!p.found) return;
    if (!p.inBoth) {
        const Ita2Case wanted = p.inFigures ? Ita2Case::Figures : Ita2Case::Letters;
        // For example, 'A' then '1' sent from letters gives code 3, then FIGS, then 23.
        if (wanted != case_ || !caseKnown_) {
            codes.push_back(wanted == Ita2Case::Figures ? kCodeFigures : kCodeLetters);
            case_ = wanted;
            caseKnown_ = true;
        }
    }
    codes.push_back(p.code);
    if (p.code == kCodeSpace && unshiftOnSpace_) case_ = Ita2Case::Letters;
}

void Ita2Decoder::Decode(uint8_t code, std::string& text) {
    // Only the low five bits count; shift codes change the case and print nothing.
    code &= 0x1F;
    if (code == kCodeLetters) {
        case_ = Ita2Case::Letters;
        return;
    }
    if (code == kCodeFigures) {
        case_ = Ita2Case::Figures;
        return;
    }
    const char c = Ita2Character(code, case_);
    if (c != 0) text.push_back(c);
    if (code == kCodeSpace && unshiftOnSpace_) case_ = Ita2Case::Letters;
}

}  // namespace tolmira::rtty
