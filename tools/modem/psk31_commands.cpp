/*
 * Handles the psk31 sub-commands of the tool. encode reads a text file, keys it as a PSK31 signal,
 * puts it through the channel options and writes a mono 16-bit WAV; decode builds a Receiver from
 * the options and prints what it decodes from a recording; bench runs the benchmark tables. Option
 * errors print the usage and return kExitUsage, while file errors print a message and return
 * kExitFailure.
 */
#include "tools/modem/psk31_commands.h"

#include "modems/audio/wav_file.h"
#include "modems/psk31/psk31_modem.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/command_line.h"
#include "tools/modem/modem_tool.h"
#include "tools/modem/psk31_bench.h"
#include "tools/modem/psk31_signals.h"
#include "tools/modem/recording_blocks.h"
#include "tools/modem/text_file.h"

#include <optional>

namespace tolmira::modem {

// Printed after any usage problem; the tool's top-level usage can list it too.
const char kPsk31Usage[] =
    "  tolmira-modem psk31 encode --freq HZ [--mode bpsk|qpsku|qpskl] [--channel NAME] [--ppm N]\n"
    "      [--static PER_MINUTE] [--snr DB [--seed N]] [--clip DB] IN.txt OUT.wav\n"
    "  tolmira-modem psk31 decode --freq HZ [--search HZ] [--afc HZ] [--mode bpsk|qpsku|qpskl] [--squelch N] "
    "IN.wav\n"
    "  tolmira-modem psk31 bench [--quick]\n";

namespace {

// The receiver's defaults, which are Faralon's.
constexpr psk31::Settings kDefaults{};

// A blank problem prints the usage alone, as for a bare "psk31".
int Psk31Usage(const std::string& problem, std::ostream& err) {
    if (!problem.empty()) err << "tolmira-modem psk31: " << problem << "\n";
    err << "usage:\n" << kPsk31Usage;
    return kExitUsage;
}

// Names are matched exactly, so "BPSK" is rejected.
std::optional<psk31::Mode> ModeNamed(const std::string& name) {
    if (name == "bpsk") return psk31::Mode::Bpsk;
    if (name == "qpsku") return psk31::Mode::QpskUpper;
    if (name == "qpskl") return psk31::Mode::QpskLower;
    return std::nullopt;
}

// The options both encode and decode share: the frequency and the mode.
struct Common {
    double frequencyHz = 0.0;
    psk31::Mode mode = psk31::Mode::Bpsk;
};

// A missing --freq is reported here; range errors from Number land in line.error and are caught
// below, after the mode has been read.
std::optional<Common> ReadCommon(CommandLine& line, std::string& problem) {
    Common common;
    if (!line.Has("freq")) {
        problem = "--freq HZ is required";
        return std::nullopt;
    }
    // Given 100 and 3900 as its bounds.
    common.frequencyHz = line.Number("freq", 0.0, 100.0, 3900.0);
    if (line.Has("mode")) {
        // Any other mode name stops here with the name quoted back.
        const auto mode = ModeNamed(line.options["mode"]);
        if (!mode) {
            problem = "--mode " + line.options["mode"] + ": expected bpsk, qpsku or qpskl";
            return std::nullopt;
        }
        common.mode = *mode;
    }
    if (!line.error.empty()) {
        problem = line.error;
        return std::nullopt;
    }
    return common;
}

int Encode(const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> valueOptions = {"freq", "mode"};
    // The channel options are accepted as value options too, so the parser does not reject them
    // before ReadChannelOptions reads them.
    valueOptions.insert(valueOptions.end(), ChannelOptionNames().begin(), ChannelOptionNames().end());
    CommandLine line = ParseCommandLine(args, valueOptions, {});
    if (!line.error.empty()) return Psk31Usage(line.error, err);
    std::string problem;
    const auto common = ReadCommon(line, problem);
    if (!common) return Psk31Usage(problem, err);
    const auto channel = ReadChannelOptions(line);
    // ReadChannelOptions reports its problem through line.error.
    if (!channel) return Psk31Usage(line.error, err);
    if (line.positional.size() != 2) return Psk31Usage("encode needs IN.txt and OUT.wav", err);

    std::string text;
    // ReadTextFile returns an empty string on success and a message otherwise.
    if (const std::string unread = ReadTextFile(line.positional[0], text); !unread.empty()) {
        err << "tolmira-modem psk31: " << unread << "\n";
        return kExitFailure;
    }
    const std::vector<float> signal = Psk31Signal(text, common->frequencyHz, common->mode);
    const std::string written =
        audio::WriteWavMono16(line.positional[1], PutOnAir(signal, psk31::kSampleRateHz, *channel), psk31::kSampleRateHz);
    if (!written.empty()) {
        err << "tolmira-modem psk31: " << written << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

int Decode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line = ParseCommandLine(args, {"freq", "search", "afc", "mode", "squelch"}, {});
    if (!line.error.empty()) return Psk31Usage(line.error, err);
    std::string problem;
    const auto common = ReadCommon(line, problem);
    if (!common) return Psk31Usage(problem, err);
    const double searchHz = line.Number("search", kDefaults.searchHz, 0.0, 200.0);
    const double afcHz = line.Number("afc", kDefaults.afcLimitHz, 0.0, 1000.0);
    // Read as long long and bounded to 0..99, so the cast to int below cannot overflow.
    const long long squelch = line.Integer("squelch", kDefaults.squelch, 0, 99);
    if (!line.error.empty()) return Psk31Usage(line.error, err);
    if (line.positional.size() != 1) return Psk31Usage("decode needs one IN.wav", err);

    // Settings in the same order as Tuned builds them in the bench.
    psk31::Receiver receiver({common->frequencyHz, searchHz, afcHz, static_cast<int>(squelch), common->mode});
    const std::string unread = DecodeRecording(line.positional[0], psk31::kSampleRateHz, receiver, out);
    if (!unread.empty()) {
        err << "tolmira-modem psk31: " << unread << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunPsk31(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Psk31Usage("", err);
    // The sub-command word is dropped, so each handler parses only its own options and files.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "encode") return Encode(rest, err);
    if (args[0] == "decode") return Decode(rest, out, err);
    if (args[0] == "bench") {
        // bench takes no valued options, only the --quick flag.
        CommandLine line = ParseCommandLine(rest, {}, {"quick"});
        if (!line.error.empty()) return Psk31Usage(line.error, err);
        if (!line.positional.empty()) return Psk31Usage("bench takes no files", err);
        RunPsk31Bench(line.Has("quick"), out);
        return kExitOk;
    }
    // Any other first word is named back in the usage message.
    return Psk31Usage("unknown sub-command \"" + args[0] + "\"", err);
}

}  // namespace tolmira::modem
