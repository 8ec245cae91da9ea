#include "tools/modem/psk31_signals.h"

#include <algorithm>

namespace tolmira::modem {

std::vector<float> Psk31Signal(std::string_view text, double frequencyHz, psk31::Mode mode, double driftHzPerS) {
    psk31::Settings settings{.frequencyHz = frequencyHz, .mode = mode};
    psk31::Transmitter transmitter(settings);
    transmitter.Queue(text);
    transmitter.Start();
    transmitter.Stop();
    std::vector<float> out;
    // Short blocks, so that a drifting carrier moves smoothly.
    int16_t block[80];
    for (;;) {
        settings.frequencyHz = frequencyHz + driftHzPerS * static_cast<double>(out.size()) / psk31::kSampleRateHz;
        transmitter.Configure(settings);
        const size_t n = transmitter.Render(block, std::size(block));
        for (size_t i = 0; i < n; ++i) out.push_back(block[i] / 32768.0f);
        if (n < std::size(block)) break;
    }
    return out;
}

std::string DecodeAll(psk31::Receiver& receiver, const std::vector<int16_t>& samples, size_t blockSize) {
    std::string decoded;
    for (size_t at = 0; at < samples.size(); at += blockSize) {
        receiver.Process(samples.data() + at, std::min(blockSize, samples.size() - at), decoded);
    }
    return decoded;
}

std::string DecodeSpan(psk31::Receiver& receiver, const std::vector<int16_t>& samples, size_t fromSample,
                       size_t toSample, size_t latencySamples) {
    constexpr size_t kBlock = psk31::kSampleRateHz / 100;
    std::string kept, block;
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        block.clear();
        receiver.Process(samples.data() + at, std::min(kBlock, samples.size() - at), block);
        if (at >= fromSample && at <= toSample + latencySamples) kept += block;
    }
    return kept;
}

}  // namespace tolmira::modem
