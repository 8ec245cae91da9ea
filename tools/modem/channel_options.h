// What the path between the stations and the receiving station's input do to a signal, as both
// encode commands take them: "--channel NAME" (a preset path of hf_channel.h), "--ppm N" (the
// receiver's sound-card clock against the sender's), "--static N" (crashes a minute), "--snr DB"
// with "--seed N" (white noise, SNR in 3000 Hz on the mean power) and "--clip DB" (the input
// overdriven: clipped that far above the RMS of signal and noise).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modems/audio/hf_channel.h"
#include "tools/modem/command_line.h"

namespace tolmira::modem {

struct ChannelOptions {
    const audio::PathProfile* path = nullptr;
    double ppm = 0.0;
    double staticPerMinute = 0.0;
    std::optional<double> snrDb;
    std::optional<double> clipDb;
    uint64_t seed = 1;  // of every random draw: the path, the static and the noise

    bool AnyOnAir() const { return path || ppm != 0.0 || staticPerMinute > 0.0 || snrDb || clipDb; }
};

// The option names to hand ParseCommandLine as taking values.
const std::vector<std::string>& ChannelOptionNames();

// Reads them; on a bad value sets line.error and returns nothing.
std::optional<ChannelOptions> ReadChannelOptions(CommandLine& line);

// The clean signal (full scale 1.0) as the receiver's sound card takes it in: through the path and
// the clock difference, with a second of the band before and after, static, noise and clipping, and
// scaled so that signal and noise sit well inside 16 bits. Without any of these: the clean signal
// at its own level with a quarter second of silence each side.
std::vector<int16_t> PutOnAir(const std::vector<float>& clean, int rateHz, const ChannelOptions& options);

}  // namespace tolmira::modem
