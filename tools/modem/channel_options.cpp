/*
 * Reads the channel options from a parsed command line and applies them to a clean signal.
 * ReadChannelOptions leaves the first error in line.error and then returns nothing. PutOnAir
 * applies, in order, the path, the clock shift, a second of padding on each side, static, noise
 * and clipping, then scales the result to 16-bit samples.
 */
#include "tools/modem/channel_options.h"

#include <algorithm>
#include <cmath>

#include "modems/audio/noise_channel.h"

namespace tolmira::modem {

namespace {

// Static crashes start this far above the signal's mean power.
constexpr double kStaticOverSignalDb = 20.0;

}  // namespace

const std::vector<std::string>& ChannelOptionNames() {
    static const std::vector<std::string> names = {"channel", "ppm", "static", "snr", "seed", "clip"};
    return names;
}

std::optional<ChannelOptions> ReadChannelOptions(CommandLine& line) {
    ChannelOptions options;
    if (line.Has("channel")) {
        options.path = audio::FindPathProfile(line.options["channel"]);
        // An unknown name is reported only if no earlier error is set, and the message lists every
        // known profile.
        if (!options.path && line.error.empty()) {
            std::string known;
            for (const audio::PathProfile& p : audio::PathProfiles()) known += (known.empty() ? "" : ", ") + std::string(p.name);
            line.error = "--channel " + line.options["channel"] + ": expected one of " + known;
        }
    }
    options.ppm = line.Number("ppm", 0.0, -10000.0, 10000.0);
    options.staticPerMinute = line.Number("static", 0.0, 0.0, 600.0);
    if (line.Has("snr")) options.snrDb = line.Number("snr", 0.0, -40.0, 60.0);
    if (line.Has("clip")) options.clipDb = line.Number("clip", 0.0, -20.0, 40.0);
    options.seed = static_cast<uint64_t>(line.Integer("seed", 1, 0, 1LL << 62));
    // A seed given without --snr is an error; without --seed every draw uses 1.
    if (line.error.empty() && line.Has("seed") && !options.snrDb) line.error = "--seed needs --snr";
    if (!line.error.empty()) return std::nullopt;
    return options;
}

std::vector<int16_t> PutOnAir(const std::vector<float>& clean, int rateHz, const ChannelOptions& options) {
    // With no option set, the samples stay at gain 1.0, with rateHz / 4 samples of silence (2000
    // at 8000 Hz) around them.
    if (!options.AnyOnAir()) return audio::ToPcm16(audio::WithSilence(clean, static_cast<size_t>(rateHz / 4)), 1.0f);

    // The SNR counts on the mean power the sender put out; the path keeps it on average.
    const double signalPower = audio::MeanPower(clean);
    // The path, the static and the noise use seed + 1, seed + 2 and seed, so their three random
    // draws differ for one seed.
    std::vector<float> signal = options.path ? audio::ThroughPath(clean, rateHz, *options.path, options.seed + 1) : clean;
    if (options.ppm != 0.0) signal = audio::ShiftClock(signal, options.ppm);
    std::vector<float> air = audio::WithSilence(signal, static_cast<size_t>(rateHz));
    audio::AddStatic(air, rateHz, signalPower * std::pow(10.0, kStaticOverSignalDb / 10.0), options.staticPerMinute,
                     options.seed + 2);
    if (options.snrDb) audio::AddNoise(air, signalPower, *options.snrDb, rateHz, options.seed);
    // The 1e-12 floor keeps rms above zero for all-silent audio, so the 0.2 / rms gain below stays
    // finite.
    const double rms = std::sqrt(std::max(audio::MeanPower(air), 1e-12));
    // The level is clipDb above the RMS of signal and noise together: 6 dB gives about 2.0 times
    // rms, and -6 dB about 0.5 times.
    if (options.clipDb) audio::Clip(air, rms * std::pow(10.0, *options.clipDb / 20.0));
    // Signal and noise together at about -14 dB of full scale: no clipping even at 0 dB SNR.
    return audio::ToPcm16(air, static_cast<float>(0.2 / rms));
}

}  // namespace tolmira::modem
