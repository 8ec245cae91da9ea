/*
 * Turns play-script text into a flat list of steps. ParsePlayScript splits the text at newlines
 * and feeds each line to a Parser, which collects notify, pause and loop steps and records the
 * numbers of the lines it rejects. A line's first word picks the instruction, and every further
 * word must be a decimal integer, except for TEXT, whose rest is taken as bytes, and SPECTRUM,
 * whose single word goes to PatternSpectrum. The parser keeps a working spectrum that SPECTRUM and
 * PEAK edit. FRAME steps get an immutable copy of it that is rebuilt only after an edit, so
 * consecutive frames share one allocation.
 */
#include "standins/pskcore/play_script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace tolmira::standin {
namespace {

// Splits at runs of blanks and tabs, so leading, trailing and repeated separators never yield an
// empty word: "  A  1 " gives "A" and "1".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // find_first_of returns npos for the last word, and min clamps that to the line's end.
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Accepts only a whole decimal int32. from_chars rejects an empty word, a leading '+' and
// out-of-range values, and the stop check rejects trailing characters such as "12x".
std::optional<int32_t> Number(std::string_view word) {
    int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Builds the steps line by line; the spectrum of the following frames is shared by every frame
// until a SPECTRUM or PEAK line changes it.
class Parser {
public:
    bool Line(std::string_view line) {
        // Drops a carriage return, so a file with CRLF line ends parses the same as one with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        // Words never yields an empty word, so front() is valid here; a comment line is one whose
        // first word starts with '#'.
        if (words.empty() || words[0].front() == '#') return true;
        const std::string_view keyword = words[0];
        if (keyword == "TEXT") return Text(line);
        std::vector<int32_t> numbers;
        // Any other keyword with a non-numeric word fails here, before the keyword is matched, so
        // such a line adds no step.
        if (keyword != "SPECTRUM") {
            for (size_t k = 1; k < words.size(); ++k) {
                const std::optional<int32_t> value = Number(words[k]);
                if (!value) return false;
                numbers.push_back(*value);
            }
        }
        // Each branch also checks its argument count. A known keyword with the wrong count, or a
        // negative duration, falls to the final else and is rejected without adding a step.
        if (keyword == "INTERVAL" && numbers.size() == 1 && numbers[0] >= 0) {
            intervalMs_ = static_cast<uint32_t>(numbers[0]);
        } else if (keyword == "WAIT" && numbers.size() == 1 && numbers[0] >= 0) {
            Pause(static_cast<uint32_t>(numbers[0]));
        } else if (keyword == "SPECTRUM" && words.size() == 2) {
            // A list containing blanks splits into several words and is rejected, because exactly
            // two words are required.
            return Pattern(words[1]);
        } else if (keyword == "PEAK" && (numbers.size() == 2 || numbers.size() == 3)) {
            Peak(numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0);
        } else if (keyword == "FRAME" && numbers.size() == 2) {
            // The frame carries the spectrum as it stands at this line; later SPECTRUM or PEAK
            // lines do not alter steps already made.
            Notify(pskcore::kReceiveFrequency, numbers[0], numbers[1], Shared());
        } else if (keyword == "CHARS" && !numbers.empty()) {
            for (int32_t code : numbers) Notify(pskcore::kReceivedChar, code, 0);
        } else if (keyword == "STATUS" && numbers.size() == 1) {
            Notify(pskcore::kStatus, numbers[0], 0);
        } else if (keyword == "LOOP" && numbers.empty()) {
            PlayStep step;
            step.kind = PlayStep::Kind::Loop;
            steps_.push_back(step);
        } else {
            return false;
        }
        return true;
    }

    // Moves the steps out and leaves the parser's list empty, so it is meant to be called once,
    // after the last line.
    std::vector<PlayStep> Steps() { return std::move(steps_); }

private:
    bool Text(std::string_view line) {
        // The keyword is the first non-blank word, so the first occurrence of "TEXT" is the
        // keyword itself, and start is the index just past it.
        const size_t start = line.find("TEXT") + 4;
        // A bare "TEXT" is rejected. "TEXT " is accepted and sends nothing.
        if (start >= line.size()) return false;
        // Exactly one character after the keyword is skipped, whatever it is, so "TEXT  hi" sends
        // a blank, then h and i. The cast keeps bytes 128..255 positive.
        for (char c : line.substr(start + 1)) Notify(pskcore::kReceivedChar, static_cast<unsigned char>(c), 0);
        return true;
    }

    bool Pattern(std::string_view list) {
        std::optional<Spectrum> spectrum = PatternSpectrum(list);
        if (!spectrum) return false;
        current_ = std::move(*spectrum);
        // Dropping the cached copy makes the next FRAME take a copy of the new spectrum.
        shared_.reset();
        return true;
    }

    void Peak(int32_t bin, int32_t value, int32_t half) {
        // Widened to 64 bits so that bin ± half cannot overflow, then clamped to 0..kFftBins-1.
        // Example: bin 2, half 5 sets bins 0..7. A range lying wholly outside leaves first above
        // last, and nothing is set.
        const int64_t first = std::max<int64_t>(int64_t{bin} - half, 0);
        const int64_t last = std::min<int64_t>(int64_t{bin} + half, pskcore::kFftBins - 1);
        for (int64_t k = first; k <= last; ++k) current_[static_cast<size_t>(k)] = value;
        shared_.reset();
    }

    // Copies current_ once and reuses that copy for every FRAME until Pattern or Peak resets it.
    std::shared_ptr<const Spectrum> Shared() {
        if (!shared_) shared_ = std::make_shared<const Spectrum>(current_);
        return shared_;
    }

    void Notify(uint32_t message, int32_t wParam, int32_t lParam, std::shared_ptr<const Spectrum> spectrum = {}) {
        PlayStep step;
        step.message = message;
        step.wParam = wParam;
        step.lParam = lParam;
        step.spectrum = std::move(spectrum);
        steps_.push_back(std::move(step));
        // Every notification, including each CHARS code and each TEXT byte, gets its own pause
        // step while an interval is set.
        if (intervalMs_ > 0) Pause(intervalMs_);
    }

    void Pause(uint32_t ms) {
        PlayStep step;
        step.kind = PlayStep::Kind::Pause;
        step.pauseMs = ms;
        steps_.push_back(step);
    }

    std::vector<PlayStep> steps_;
    uint32_t intervalMs_ = 0;
    Spectrum current_ = Spectrum(pskcore::kFftBins, 0);
    std::shared_ptr<const Spectrum> shared_;
};

}  // namespace

std::optional<Spectrum> PatternSpectrum(std::string_view commaSeparated) {
    std::vector<int32_t> values;
    size_t at = 0;
    // The loop runs while at equals the size too, so the item after the last comma is read.
    // Example: "1," yields an empty second item and fails, and an empty text fails at once.
    while (at <= commaSeparated.size()) {
        const size_t end = std::min(commaSeparated.find(',', at), commaSeparated.size());
        std::string_view item = commaSeparated.substr(at, end - at);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        const std::optional<int32_t> value = Number(item);
        // Any empty item, as in "1,,2", returns nothing.
        if (!value) return std::nullopt;
        values.push_back(*value);
        at = end + 1;
    }
    Spectrum spectrum(pskcore::kFftBins);
    // values cannot be empty here, so the modulo is defined. Example: "1,2,3" gives bins
    // 1,2,3,1,2,3 and so on.
    for (size_t k = 0; k < spectrum.size(); ++k) spectrum[k] = values[k % values.size()];
    return spectrum;
}

PlayScript ParsePlayScript(std::string_view text) {
    Parser parser;
    PlayScript script;
    int lineNumber = 0;
    size_t at = 0;
    // A final newline ends the loop without counting an extra line; empty lines in the middle
    // still count toward the line numbers.
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        ++lineNumber;
        if (!parser.Line(text.substr(at, end - at))) script.badLines.push_back(lineNumber);
        at = end + 1;
    }
    script.steps = parser.Steps();
    return script;
}

}  // namespace tolmira::standin
