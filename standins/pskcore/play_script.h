// The stand-in engine's play script: a stream of notifications that the stand-in PSKCore.dll
// posts to the window it was started with, as the real engine does while it receives. Tests and
// the demo write it as "PSKCore.play" beside the DLL; fnStartSoundCard starts playing it on a
// thread of its own, fnStopSoundCard stops it.
//
// One instruction per line, words separated by blanks; blank lines and lines starting with '#'
// are skipped. Numbers are decimal integers.
//
//   INTERVAL ms            pause after every following notification (0 at the start: no pause)
//   WAIT ms                pause once
//   SPECTRUM v,v,...       spectrum of the following frames: bin k gets the value at k modulo
//                          their count (all bins 0 at the start)
//   PEAK bin value [half]  bins bin-half .. bin+half of that spectrum get value (half 0 if left out)
//   FRAME hz level         notification 2024 (receive frequency, signal level); the next
//                          fnGetFFTData answers with the spectrum as it stood at this line
//   CHARS code code ...    one notification 2025 per code, in order
//   TEXT rest of line      one notification 2025 per byte of the rest of the line (after one blank)
//   STATUS code            notification 2026
//   LOOP                   play again from the first line, until the engine is stopped
//
// A line that does not parse is skipped; its number is reported in badLines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/pskcore_protocol.h"
#include "standins/pskcore/pskcore_standin.h"

namespace tolmira::standin {

// A looping script pauses at least this long per pass, so that it cannot flood the window.
inline constexpr uint32_t kMinimumLoopPauseMs = 10;

using Spectrum = std::vector<int32_t>;  // pskcore::kFftBins magnitudes, element k for bin k

// "v,v,...": bin k gets the value at k modulo their count. Nothing when the text is not such a
// list of decimal integers.
std::optional<Spectrum> PatternSpectrum(std::string_view commaSeparated);

struct PlayStep {
    enum class Kind { Notify, Pause, Loop };
    Kind kind = Kind::Notify;
    uint32_t message = 0;                     // Notify
    int32_t wParam = 0, lParam = 0;           // Notify
    std::shared_ptr<const Spectrum> spectrum;  // Notify of a frame: what fnGetFFTData answers
    uint32_t pauseMs = 0;                     // Pause
};

struct PlayScript {
    std::vector<PlayStep> steps;
    std::vector<int> badLines;  // 1-based numbers of the lines that were skipped
};

PlayScript ParsePlayScript(std::string_view text);

}  // namespace tolmira::standin
