// ITA2 (the five-unit teleprinter code) with the US figures case, as amateur RTTY uses it. A code's
// bit 0 is the first data bit on the line. Letters and figures share the codes; the LTRS and FIGS
// codes switch between the two cases, and a receiver may fall back to letters on every space
// ("unshift on space") so that a lost LTRS spoils at most one word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::rtty {

inline constexpr uint8_t kCodeNull = 0x00;
inline constexpr uint8_t kCodeSpace = 0x04;
inline constexpr uint8_t kCodeFigures = 0x1B;
inline constexpr uint8_t kCodeLetters = 0x1F;

enum class Ita2Case { Letters, Figures };

// The character a code prints in the given case; 0 for the case shifts and the blank (NULL).
// Line feed, carriage return and the bell come out as '\n', '\r' and '\a'.
char Ita2Character(uint8_t code, Ita2Case textCase);

// Turns text into codes. Lower case is sent as upper case; characters the code cannot carry are
// left out. A shift is inserted before a character of the other case; when the far end unshifts on
// space, a space sent in figures leaves both ends in letters, so the next figure gets FIGS again.
class Ita2Encoder {
public:
    explicit Ita2Encoder(bool unshiftOnSpace) : unshiftOnSpace_(unshiftOnSpace) {}
    void SetUnshiftOnSpace(bool on) { unshiftOnSpace_ = on; }
    // Both ends start in letters after idle LTRS.
    void ResetToLetters() { case_ = Ita2Case::Letters; caseKnown_ = true; }
    // After codes were dropped unsent the far end's case is unknown: the next character gets its shift.
    void ForgetCase() { caseKnown_ = false; }
    // Appends the codes for c (none, one, or a shift and one).
    void Encode(char c, std::vector<uint8_t>& codes);

private:
    bool unshiftOnSpace_;
    Ita2Case case_ = Ita2Case::Letters;
    bool caseKnown_ = true;
};

// Turns received codes into text, following the shifts.
class Ita2Decoder {
public:
    explicit Ita2Decoder(bool unshiftOnSpace) : unshiftOnSpace_(unshiftOnSpace) {}
    void SetUnshiftOnSpace(bool on) { unshiftOnSpace_ = on; }
    Ita2Case Case() const { return case_; }
    // Appends what code prints (nothing for shifts and NULL).
    void Decode(uint8_t code, std::string& text);

private:
    bool unshiftOnSpace_;
    Ita2Case case_ = Ita2Case::Letters;
};

}  // namespace tolmira::rtty
