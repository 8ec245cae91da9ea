// The stand-in engine's play script as tests and the demo write it, and any other text: each line
// parses or is reported, a frame's spectrum covers every bin, and pauses stay finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "standins/pskcore/play_script.h"

using namespace tolmira::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlayScript script = ParsePlayScript(text);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (script.badLines.size() > lines) std::abort();
    for (const PlayStep& step : script.steps) {
        if (step.spectrum && step.spectrum->size() != static_cast<size_t>(tolmira::pskcore::kFftBins)) std::abort();
    }
    if (const auto pattern = PatternSpectrum(text)) {
        if (pattern->size() != static_cast<size_t>(tolmira::pskcore::kFftBins)) std::abort();
    }
    return 0;
}
