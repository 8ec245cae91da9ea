#include "tests/system/support/rtty_audio.h"

#include "modems/audio/noise_channel.h"
#include "modems/rtty/rtty_modem.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/rtty_signal.h"

namespace tolmira::testing {

std::vector<int16_t> RttyAudio(const std::string& text, double snrDb, uint64_t seed) {
    const std::vector<float> keyed = modem::KeyRtty(rtty::Settings{}, text);
    return audio::ToPcm16(audio::WithSilenceAndNoise(keyed, rtty::kSampleRateHz / 2, audio::MeanPower(keyed), snrDb,
                                                     rtty::kSampleRateHz, seed),
                          1.0f);
}

bool Copied(const std::string& heard, const std::string& sent) {
    return modem::EditErrors(sent, heard) <= sent.size() / kCopyErrorDivisor;
}

}  // namespace tolmira::testing
