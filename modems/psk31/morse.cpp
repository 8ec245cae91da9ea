/*
 * Turns text into key-down and key-up stretches in dot units; gaps between elements, letters and
 * words merge so that only the longest gap at each point stays.
 */
#include "modems/psk31/morse.h"

#include <cctype>
#include <utility>

namespace tolmira::psk31 {

namespace {

// Case-insensitive; null for characters the table lacks, which MorseOf skips.
const char* PatternOf(char c) {
    static const std::pair<char, const char*> kTable[] = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},    {'E', "."},      {'F', "..-."},
        {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
        {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
        {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
        {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."},  {'8', "---.."},  {'9', "----."},
        {'/', "-..-."}, {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"}, {'-', "-....-"}, {'=', "-...-"},
    };
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [letter, pattern] : kTable) {
        if (letter == upper) return pattern;
    }
    return nullptr;
}

}  // namespace

std::vector<MorseElement> MorseOf(std::string_view text) {
    std::vector<MorseElement> out;
    // Appends a gap, or widens a gap already last; nothing before the first element, so the keying
    // never starts key-up.
    auto gap = [&](int units) {
        if (out.empty()) return;
        if (!out.back().keyDown) {
            if (out.back().units < units) out.back().units = units;
        } else {
            out.push_back({false, units});
        }
    };
    for (char c : text) {
        if (c == ' ') {
            gap(7);
            continue;
        }
        const char* pattern = PatternOf(c);
        if (pattern == nullptr) continue;
        // For "E T", the blank leaves a 7-unit gap and this 3 keeps it at 7.
        gap(3);
        for (const char* p = pattern; *p != '\0'; ++p) {
            if (p != pattern) gap(1);
            out.push_back({true, *p == '.' ? 1 : 3});
        }
    }
    // A trailing gap, as from blanks at the end, is dropped so the list ends key-down.
    if (!out.empty() && !out.back().keyDown) out.pop_back();
    return out;
}

}  // namespace tolmira::psk31
