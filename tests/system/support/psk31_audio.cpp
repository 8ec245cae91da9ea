#include "tests/system/support/psk31_audio.h"

#include <algorithm>

#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"

namespace tolmira::testing {

std::vector<int16_t> Psk31Audio(const std::string& text, double hz, double snrDb, uint64_t seed) {
    psk31::Transmitter transmitter;
    transmitter.SetFrequency(hz);
    transmitter.Start();
    transmitter.Queue(text);
    transmitter.Stop();
    std::vector<int16_t> keyed;
    int16_t block[1024];
    for (size_t got = 1; got > 0;) {
        got = transmitter.Render(block, std::size(block));
        keyed.insert(keyed.end(), block, block + got);
    }
    std::vector<float> signal(keyed.begin(), keyed.end());
    // Well below full scale, so the noise added does not clip.
    for (float& sample : signal) sample *= 0.3f / 32768.0f;
    const double power = audio::MeanPower(signal);
    std::vector<float> padded(psk31::kSampleRateHz, 0.0f);
    padded.insert(padded.end(), signal.begin(), signal.end());
    padded.insert(padded.end(), psk31::kSampleRateHz, 0.0f);
    audio::AddNoise(padded, power, snrDb, psk31::kSampleRateHz, seed);
    return audio::ToPcm16(padded, 32767.0f);
}

std::string DecodePsk31(const std::vector<int16_t>& samples, double hz) {
    psk31::Receiver receiver({hz, 25, 50, 50});
    std::string decoded;
    receiver.Process(samples.data(), samples.size(), decoded);
    // A second of silence lets the decoder give out what it still holds.
    const std::vector<int16_t> silence(psk31::kSampleRateHz, 0);
    receiver.Process(silence.data(), silence.size(), decoded);
    return decoded;
}

size_t EditDistance(const std::string& sent, const std::string& received) {
    std::vector<size_t> row(received.size() + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= sent.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= received.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (sent[i - 1] == received[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

}  // namespace tolmira::testing
