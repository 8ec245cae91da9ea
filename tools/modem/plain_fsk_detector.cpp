#include "tools/modem/plain_fsk_detector.h"

#include <cmath>

#include "modems/rtty/ita2.h"
#include "modems/rtty/tone_filter.h"

namespace tolmira::modem {

std::string PlainFskDecode(const rtty::Settings& settings, const std::vector<int16_t>& samples) {
    const double bitSamples = rtty::kSampleRateHz / settings.baud;
    const int length = static_cast<int>(std::lround(bitSamples));
    rtty::ToneFilter mark, space;
    mark.Configure(settings.markHz, length, rtty::kSampleRateHz);
    space.Configure(settings.spaceHz, length, rtty::kSampleRateHz);
    rtty::Ita2Decoder decoder(settings.unshiftOnSpace);

    std::string text;
    bool inCharacter = false;
    double previous = 0.0;
    double start = 0.0;    // the start bit's first sample
    int nextBit = 0;       // 0 = start bit, 1..5 data, 6 stop
    int code = 0;
    double resumeAt = 0.0; // no new start before the middle of the stop bit
    for (size_t n = 0; n < samples.size(); ++n) {
        const double x = samples[n] / 32768.0;
        const double d = std::abs(mark.Push(x)) - std::abs(space.Push(x));
        const double t = static_cast<double>(n);
        if (!inCharacter) {
            // The filter spans one bit: its output crosses zero half a bit into the start bit.
            if (t >= resumeAt && previous > 0.0 && d <= 0.0) {
                inCharacter = true;
                start = t - bitSamples / 2.0;
                nextBit = 0;
                code = 0;
            }
            previous = d;
            continue;
        }
        if (t < start + (nextBit + 1) * bitSamples - 1.0) continue;
        const bool isMark = d > 0.0;
        if (nextBit == 0 && isMark) {
            inCharacter = false;  // a glitch, not a start bit
        } else if (nextBit >= 1 && nextBit <= 5) {
            if (isMark) code |= 1 << (nextBit - 1);
        } else if (nextBit == 6) {
            decoder.Decode(static_cast<uint8_t>(code), text);
            inCharacter = false;
            resumeAt = start + 6.5 * bitSamples;
        }
        ++nextBit;
        previous = d;
    }
    return text;
}

}  // namespace tolmira::modem
