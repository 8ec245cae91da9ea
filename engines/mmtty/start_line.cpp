/*
 * Parses the start command line. It splits the line into words that respect quotes and skips the
 * first word, the program's name. It then reads each "-h<hex>" window and each single-letter mode.
 * Later words override earlier ones: the last mode wins, and only the last problem is kept.
 */
#include "engines/mmtty/start_line.h"

#include <charconv>
#include <vector>

namespace tolmira::mmtty {

namespace {

// Words separated by blanks; a quoted word (the program's path) may hold blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        bool quoted = false;
        // A quote toggles the quoted state and stays in the word. An unclosed quote runs the word
        // to the end of the line.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"') quoted = !quoted;
            ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Built by appending: GCC 12 warns falsely about a literal + string concatenation here.
std::string Quoted(std::string_view word, std::string_view complaint) {
    std::string text(1, '"');
    text.append(word).append("\" ").append(complaint);
    return text;
}

bool ParseHandle(std::string_view hex, std::uintptr_t& handle) {
    // More hex digits than a uintptr_t holds are refused outright; on a 64-bit platform that limit
    // is 16 digits.
    if (hex.empty() || hex.size() > 2 * sizeof(std::uintptr_t)) return false;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), handle, 16);
    // The whole text must be hex and nonzero, since 0 means no host.
    return error == std::errc{} && end == hex.data() + hex.size() && handle != 0;
}

}  // namespace

StartMode ModeOf(char option) {
    switch (option) {
        case 'u': return {'u', AudioInput::SoundCard, true, true};
        case 'r': return {'r', AudioInput::WavFile, false, true};
        case 't': return {'t', AudioInput::SimulatedBand, false, true};
        case 'm': return {'m', AudioInput::SoundCard, false, false};
        // The default is the 's' mode, so ModeOf('s') reaches it through this branch.
        default: return {};
    }
}

StartLine ParseStartLine(std::string_view commandLine) {
    StartLine result;
    std::vector<std::string_view> words = Words(commandLine);
    for (size_t i = 1; i < words.size(); ++i) {
        std::string_view word = words[i];
        // A bad handle also clears a valid one given earlier in the line.
        if (word.size() >= 2 && (word.substr(0, 2) == "-h" || word.substr(0, 2) == "-H")) {
            if (!ParseHandle(word.substr(2), result.host)) {
                result.host = 0;
                result.problem = Quoted(word, "names no window");
            }
        } else if (word.size() == 2 && word[0] == '-' && ModeOf(word[1]).option == word[1]) {
            result.mode = ModeOf(word[1]);
        } else {
            result.problem = Quoted(word, "is not an option of this program");
        }
    }
    return result;
}

}  // namespace tolmira::mmtty
