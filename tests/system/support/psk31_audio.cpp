#include "tests/system/support/psk31_audio.h"

#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"
#include "tools/modem/psk31_signals.h"

namespace tolmira::testing {

std::vector<int16_t> Psk31Audio(const std::string& text, double hz, double snrDb, uint64_t seed) {
    std::vector<float> signal = modem::Psk31Signal(text, hz, psk31::Mode::Bpsk);
    // Well below full scale, so the noise added does not clip.
    for (float& sample : signal) sample *= 0.3f;
    return audio::ToPcm16(audio::WithSilenceAndNoise(signal, psk31::kSampleRateHz, audio::MeanPower(signal), snrDb,
                                                     psk31::kSampleRateHz, seed),
                          32767.0f);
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

}  // namespace tolmira::testing
