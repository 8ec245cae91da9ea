#include "tools/modem/rtty_commands.h"

#include <cmath>
#include <cstdio>

#include "modems/audio/wav_file.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/command_line.h"
#include "tools/modem/modem_tool.h"
#include "tools/modem/recording_blocks.h"
#include "tools/modem/rtty_bench.h"
#include "tools/modem/rtty_signal.h"
#include "tools/modem/text_file.h"

namespace tolmira::modem {

const char kRttyUsage[] =
    "  tolmira-modem rtty encode --mark HZ --space HZ [--baud 45.45|50|75] [--stop 1|1.5|2] [--channel NAME]\n"
    "      [--ppm N] [--static PER_MINUTE] [--snr DB [--seed N]] [--clip DB]\n"
    "      [--keying afsk|afsk-switched|afsk-jumps|afsk-random|fsk-shaped] [--sender-baud BD] IN.txt OUT.wav\n"
    "  tolmira-modem rtty decode --mark HZ --space HZ [--baud 45.45|50|75] [--stop 1|1.5|2] [--squelch 0-99] "
    "[--no-afc] [--no-unshift] IN.wav\n"
    "  tolmira-modem rtty bench [--quick]\n";

namespace {

int RttyUsage(const std::string& problem, std::ostream& err) {
    if (!problem.empty()) err << "tolmira-modem rtty: " << problem << "\n";
    err << "usage:\n" << kRttyUsage;
    return kExitUsage;
}

// The settings every sub-command shares; problems go into line.error.
rtty::Settings LinkSettings(CommandLine& line) {
    rtty::Settings settings;
    if (!line.Has("mark") || !line.Has("space")) {
        line.error = "--mark and --space are needed";
        return settings;
    }
    settings.markHz = line.Number("mark", settings.markHz, 100.0, 3900.0);
    settings.spaceHz = line.Number("space", settings.spaceHz, 100.0, 3900.0);
    settings.baud = line.Number("baud", settings.baud, 20.0, 300.0);
    settings.stopBits = line.Number("stop", settings.stopBits, 1.0, 2.0);
    if (const double shiftHz = std::fabs(settings.markHz - settings.spaceHz);
        line.error.empty() && (shiftHz < rtty::kMinShiftHz || shiftHz > rtty::kMaxShiftHz)) {
        char text[160];
        std::snprintf(text, sizeof text, "--mark and --space are %g Hz apart; the shift must be %d to %d Hz", shiftHz,
                      rtty::kMinShiftHz, rtty::kMaxShiftHz);
        line.error = text;
    }
    if (line.error.empty() && settings.stopBits != 1.0 && settings.stopBits != 1.5 && settings.stopBits != 2.0) {
        line.error = "--stop must be 1, 1.5 or 2";
    }
    return settings;
}

int Encode(const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> valueOptions = {"mark", "space", "baud", "stop", "keying", "sender-baud"};
    valueOptions.insert(valueOptions.end(), ChannelOptionNames().begin(), ChannelOptionNames().end());
    CommandLine line = ParseCommandLine(args, valueOptions, {});
    const rtty::Settings settings = LinkSettings(line);
    const auto channel = ReadChannelOptions(line);
    Sender sender;
    if (line.Has("keying")) {
        const std::optional<Keying> keying = KeyingFromName(line.options["keying"]);
        if (keying) {
            sender.keying = *keying;
        } else if (line.error.empty()) {
            line.error = "--keying must be afsk, afsk-switched, afsk-jumps, afsk-random or fsk-shaped";
        }
    }
    // The sender's own speed, apart from the --baud a receiver is set to.
    sender.baud = line.Number("sender-baud", settings.baud, 20.0, 300.0);
    if (channel) sender.seed = channel->seed;
    if (line.error.empty() && line.positional.size() != 2) line.error = "expected IN.txt and OUT.wav";
    if (!line.error.empty()) return RttyUsage(line.error, err);

    std::string text;
    if (const std::string unread = ReadTextFile(line.positional[0], text); !unread.empty()) {
        err << "tolmira-modem rtty: " << unread << "\n";
        return kExitFailure;
    }
    const std::vector<int16_t> audio = PutOnAir(KeyRtty(settings, sender, text), rtty::kSampleRateHz, *channel);
    const std::string problem = audio::WriteWavMono16(line.positional[1], audio, rtty::kSampleRateHz);
    if (!problem.empty()) {
        err << "tolmira-modem rtty: " << problem << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

int Decode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line = ParseCommandLine(args, {"mark", "space", "baud", "stop", "squelch"}, {"no-afc", "no-unshift"});
    rtty::Settings settings = LinkSettings(line);
    settings.squelch = static_cast<int>(line.Integer("squelch", settings.squelch, 0, 99));
    settings.afc = !line.Has("no-afc");
    settings.unshiftOnSpace = !line.Has("no-unshift");
    if (line.error.empty() && line.positional.size() != 1) line.error = "expected IN.wav";
    if (!line.error.empty()) return RttyUsage(line.error, err);

    rtty::Receiver receiver(settings);
    const std::string problem = DecodeRecording(line.positional[0], rtty::kSampleRateHz, receiver, out);
    if (!problem.empty()) {
        err << "tolmira-modem rtty: " << problem << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunRtty(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return RttyUsage("", err);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "encode") return Encode(rest, err);
    if (args[0] == "decode") return Decode(rest, out, err);
    if (args[0] == "bench") {
        CommandLine line = ParseCommandLine(rest, {}, {"quick"});
        if (line.error.empty() && !line.positional.empty()) line.error = "bench takes no files";
        if (!line.error.empty()) return RttyUsage(line.error, err);
        RunRttyBench(line.Has("quick"), out);
        return kExitOk;
    }
    return RttyUsage("unknown sub-command \"" + args[0] + "\"", err);
}

}  // namespace tolmira::modem
