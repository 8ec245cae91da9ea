#include "tools/modem/rtty_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modems/audio/display_fft.h"
#include "modems/audio/hf_channel.h"
#include "modems/audio/noise_channel.h"
#include "modems/rtty/ita2.h"
#include "tools/modem/bench_table.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/plain_fsk_detector.h"
#include "tools/modem/rtty_signal.h"
#include "tools/modem/selective_fade.h"

namespace tolmira::modem {
namespace {

constexpr double kPadSeconds = 1.0;
constexpr double kNeighbourDb = 20.0;  // how far a neighbour stands above the signal

struct Scale {
    size_t chars;          // per point of the sensitivity curve
    size_t shortChars;     // per point of the other tables
    int noiseSeconds;
    int cpuSeconds;
    bool ccirOnly;         // the four CCIR paths only
    std::vector<int> pathSnrs;
};

// How much each table measures: the full run the notes quote, and --quick for a first look.
const Scale kFullScale{2000, 1000, 600, 120, false, {-6, -5, -4, -3, -2, -1, 0, 2, 4, 6, 8, 10, 12, 15, 20}};
const Scale kQuickScale{500, 300, 60, 20, true, {-3, 0, 10, 20}};

double Percent(size_t errors, size_t chars) { return chars == 0 ? 0.0 : 100.0 * errors / chars; }

// How many ITA2 codes the text takes, shifts included.
size_t CodeCount(const std::string& text) {
    rtty::Ita2Encoder encoder(true);
    std::vector<uint8_t> codes;
    for (char c : text) encoder.Encode(c, codes);
    return codes.size();
}

// Bit-by-bit non-coherent FSK: a bit is wrong with 0.5 exp(-Eb/2N0); a code with any of its five.
double TheoryCerPercent(double snrDb, double baud, double codesPerChar) {
    const double ebn0 = std::pow(10.0, (snrDb + 10.0 * std::log10(3000.0 / baud)) / 10.0);
    const double bitError = 0.5 * std::exp(-ebn0 / 2.0);
    return 100.0 * codesPerChar * (1.0 - std::pow(1.0 - bitError, 5.0));
}

double TheoryOnePercentPoint(double baud, double codesPerChar) {
    double low = -20.0, high = 10.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (TheoryCerPercent(mid, baud, codesPerChar) > 1.0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

rtty::Settings Squelched(rtty::Settings settings, int squelch) {
    settings.squelch = squelch;
    return settings;
}

void Sensitivity(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;  // 45.45 Bd, 170 Hz, 1.5 stop bits, squelch 50
    out << "Sensitivity: 45.45 Bd, 170 Hz shift (mark 2125, space 2295), 1.5 stop bits, white noise, SNR in 3 kHz\n";
    BenchTable table(out, {"SNR dB", "chars", "text seed", "noise seed", "CER squelch 50", "CER squelch 0",
                           "bit-by-bit theory"});
    double codesPerChar = 0.0;
    for (int snr = -12; snr <= 0; ++snr) {
        const uint64_t textSeed = 100 + static_cast<uint64_t>(snr + 12);
        const uint64_t noiseSeed = 200 + static_cast<uint64_t>(snr + 12);
        const std::string text = EnglishText(scale.chars, textSeed);
        codesPerChar = static_cast<double>(CodeCount(text)) / text.size();
        const auto air = OnAir(KeyRtty(settings, text), snr, noiseSeed, kPadSeconds);
        const size_t errors = EditErrors(text, DecodeRtty(settings, air));
        const size_t errorsOpen = EditErrors(text, DecodeRtty(Squelched(settings, 0), air));
        table.Row({Format("%d", snr), Format("%zu", text.size()),
                   Format("%llu", static_cast<unsigned long long>(textSeed)),
                   Format("%llu", static_cast<unsigned long long>(noiseSeed)),
                   Format("%.2f %%", Percent(errors, text.size())), Format("%.2f %%", Percent(errorsOpen, text.size())),
                   Format("%.2f %%", TheoryCerPercent(snr, settings.baud, codesPerChar))});
    }
    out << Format("Theoretical 1 %% point of bit-by-bit non-coherent FSK for this text (%.3f codes a character): "
                  "%.1f dB. Goal: at most 1 %% at -7 dB.\n\n",
                  codesPerChar, TheoryOnePercentPoint(settings.baud, codesPerChar));
}

void SelectiveFading(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    out << "Selective fading: one tone 20 dB down, the other untouched (goal: at most 1 % at -2 dB)\n";
    BenchTable table(out, {"tone down", "SNR dB", "chars", "seeds (text, noise)", "CER"});
    for (const bool markDown : {true, false}) {
        const double toneHz = markDown ? settings.markHz : settings.spaceHz;
        for (int snr : {-6, -4, -2, 0}) {
            const uint64_t textSeed = 300 + static_cast<uint64_t>(snr + 6);
            const uint64_t noiseSeed = 400 + static_cast<uint64_t>(snr + 6) + (markDown ? 0 : 50);
            const std::string text = EnglishText(scale.shortChars, textSeed);
            const auto faded = FadeOneTone(KeyRtty(settings, text), rtty::kSampleRateHz, toneHz,
                                           std::abs(settings.spaceHz - settings.markHz), -20.0);
            const auto air = OnAir(faded, snr, noiseSeed, kPadSeconds);
            const size_t errors = EditErrors(text, DecodeRtty(settings, air));
            table.Row({markDown ? "mark" : "space", Format("%d", snr), Format("%zu", text.size()),
                       Format("%llu, %llu", static_cast<unsigned long long>(textSeed),
                              static_cast<unsigned long long>(noiseSeed)),
                       Format("%.2f %%", Percent(errors, text.size()))});
        }
    }
    out << "\n";
}

// The signal through a channel preset, with white noise at snrDb on the sender's mean power.
std::vector<int16_t> ThroughChannel(const std::vector<float>& clean, const audio::PathProfile* path, double snrDb,
                                    uint64_t seed) {
    ChannelOptions options;
    options.path = path;
    options.snrDb = snrDb;
    options.seed = seed;
    return PutOnAir(clean, rtty::kSampleRateHz, options);
}

void Paths(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    out << "Fading paths (hf_channel.h presets), mean SNR in 3 kHz; the plain mark-minus-space envelope detector on the same signals\n";
    BenchTable table(out, {"path", "SNR dB", "chars", "seeds (text, channel)", "CER squelch 50", "CER squelch 0",
                           "CER plain detector"});
    int pathIndex = 0;
    for (const audio::PathProfile& path : audio::PathProfiles()) {
        if (scale.ccirOnly && pathIndex >= 4) break;
        for (int snr : scale.pathSnrs) {
            const uint64_t textSeed = 500 + static_cast<uint64_t>(snr + 6);
            // The channel's seed draws the path (seed + 1) and the noise (seed).
            const uint64_t channelSeed = 2000 + static_cast<uint64_t>(pathIndex * 100 + snr + 6);
            const std::string text = EnglishText(scale.shortChars, textSeed);
            const auto air = ThroughChannel(KeyRtty(settings, text), &path, snr, channelSeed);
            table.Row({std::string(path.name), Format("%d", snr), Format("%zu", text.size()),
                       Format("%llu, %llu", static_cast<unsigned long long>(textSeed),
                              static_cast<unsigned long long>(channelSeed)),
                       Format("%.2f %%", Percent(EditErrors(text, DecodeRtty(settings, air)), text.size())),
                       Format("%.2f %%", Percent(EditErrors(text, DecodeRtty(Squelched(settings, 0), air)), text.size())),
                       Format("%.2f %%", Percent(EditErrors(text, PlainFskDecode(settings, air)), text.size()))});
        }
        ++pathIndex;
    }
    out << "\n";
}

// Where the CER falls through 1 % for the last time, interpolated on the log of the CER between
// the SNRs measured on either side.
std::string OnePercentPoint(const std::vector<int>& snrs, const std::vector<double>& cer) {
    size_t above = snrs.size();
    for (size_t i = 0; i < snrs.size(); ++i) {
        if (cer[i] > 1.0) above = i;
    }
    if (above == snrs.size()) return Format("below %d dB", snrs.front());
    if (above + 1 == snrs.size()) return Format("above %d dB", snrs.back());
    const double high = std::log(cer[above]), low = std::log(std::max(cer[above + 1], 0.01));
    return Format("%.1f dB", snrs[above] + (snrs[above + 1] - snrs[above]) * high / (high - low));
}

void Senders(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    struct Case {
        std::string name;
        Sender sender;
        double receiverBaud;
        double ppm;
    };
    std::vector<Case> cases;
    for (Keying keying : kAllKeyings) cases.push_back({KeyingName(keying), Sender{keying, 0.0, 7}, settings.baud, 0.0});
    cases.push_back({"afsk sent at 45 Bd, 45.45 set", Sender{Keying::Afsk, 45.0, 7}, 45.45, 0.0});
    cases.push_back({"afsk sent at 45.45 Bd, 45 set", Sender{Keying::Afsk, 45.45, 7}, 45.0, 0.0});
    cases.push_back({"afsk, receiver's clock +300 ppm", Sender{}, settings.baud, 300.0});
    cases.push_back({"afsk, receiver's clock -300 ppm", Sender{}, settings.baud, -300.0});
    const std::vector<int> snrs = {-11, -10, -9, -8, -7, -6};
    out << "Senders and clocks: white noise, CER at squelch 50 / squelch 0 (goals: every sender 1 % at -8 dB or below, "
           "within 1 dB of afsk; 1 % off the set speed clean <= 0.1 % and 1 % at -7 dB or below; clocks move the 1 % "
           "point by 0.3 dB at most)\n";
    std::vector<std::string> columns = {"sender", "chars", "seeds (text, noise)", "clean"};
    for (int snr : snrs) columns.push_back(Format("%d dB", snr));
    columns.push_back("1 % point (squelch 50)");
    BenchTable table(out, columns);
    uint64_t caseIndex = 0;
    for (const Case& c : cases) {
        rtty::Settings receiver = settings;
        receiver.baud = c.receiverBaud;
        const uint64_t textSeed = 900 + caseIndex, noiseSeed = 3000 + caseIndex * 100;
        const std::string text = EnglishText(scale.shortChars, textSeed);
        const std::vector<float> clean = KeyRtty(receiver, c.sender, text);
        ChannelOptions clock;
        clock.ppm = c.ppm;
        const size_t cleanErrors = EditErrors(text, DecodeRtty(receiver, PutOnAir(clean, rtty::kSampleRateHz, clock)));
        table.Row({c.name, Format("%zu", text.size()),
                   Format("%llu, %llu..", static_cast<unsigned long long>(textSeed),
                          static_cast<unsigned long long>(noiseSeed)),
                   Format("%.2f %%", Percent(cleanErrors, text.size()))});
        std::vector<double> cer;
        for (int snr : snrs) {
            ChannelOptions options = clock;
            options.snrDb = snr;
            options.seed = noiseSeed + static_cast<uint64_t>(snr + 20);
            const auto air = PutOnAir(clean, rtty::kSampleRateHz, options);
            cer.push_back(Percent(EditErrors(text, DecodeRtty(receiver, air)), text.size()));
            table.Cell(Format("%.2f / %.2f", cer.back(),
                              Percent(EditErrors(text, DecodeRtty(Squelched(receiver, 0), air)), text.size())));
        }
        table.Cell(OnePercentPoint(snrs, cer));
        ++caseIndex;
    }
    out << "\n";
}

void Impairments(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    const double shiftHz = settings.spaceHz - settings.markHz;
    enum class Neighbour { None, Rtty, Carrier };
    struct Case {
        const char* name;
        Neighbour neighbour;
        double neighbourHz;  // a station's mark tone, or the carrier
        double staticPerMinute;
        std::optional<double> clipDb;
    };
    // New rows go at the end: a row's seeds follow from its place.
    const Case cases[] = {
        {"static crashes 20 dB over the signal, 30 a minute", Neighbour::None, 0.0, 30.0, {}},
        {"RTTY neighbour 20 dB up, its mark 100 Hz above our space", Neighbour::Rtty, settings.spaceHz + 100.0, 0.0, {}},
        {"RTTY neighbour 20 dB up, its space 100 Hz below our mark", Neighbour::Rtty,
         settings.markHz - 100.0 - shiftHz, 0.0, {}},
        {"carrier 20 dB up, 60 Hz above our space", Neighbour::Carrier, settings.spaceHz + 60.0, 0.0, {}},
        {"input clipped at the RMS of signal and noise", Neighbour::None, 0.0, 0.0, 0.0},
        {"input clipped 6 dB below the RMS", Neighbour::None, 0.0, 0.0, -6.0},
        {"carrier 20 dB up, 100 Hz below our mark", Neighbour::Carrier, settings.markHz - 100.0, 0.0, {}},
        {"carrier 20 dB up, 150 Hz above our space", Neighbour::Carrier, settings.spaceHz + 150.0, 0.0, {}},
        {"RTTY neighbour 20 dB up, its mark 60 Hz above our space", Neighbour::Rtty, settings.spaceHz + 60.0, 0.0, {}},
    };
    out << "Static, neighbours and clipping: white noise, CER at squelch 50 / squelch 0\n";
    BenchTable table(out, {"impairment", "chars", "seeds (text, noise)", "-6 dB", "0 dB", "+10 dB"});
    uint64_t kind = 0;
    for (const Case& c : cases) {
        const uint64_t textSeed = 1200 + kind, noiseSeed = 4000 + kind * 100;
        ++kind;
        const std::string text = EnglishText(scale.shortChars, textSeed);
        const std::vector<float> clean = KeyRtty(settings, text);
        const double power = audio::MeanPower(clean) * std::pow(10.0, kNeighbourDb / 10.0);
        std::vector<float> neighbour;
        if (c.neighbour == Neighbour::Rtty) {
            neighbour = NeighbourStation(settings, c.neighbourHz, EnglishText(scale.shortChars + 200, textSeed + 50),
                                         power);
        } else if (c.neighbour == Neighbour::Carrier) {
            neighbour.assign(clean.size() + 2 * static_cast<size_t>(kPadSeconds * rtty::kSampleRateHz), 0.0f);
            audio::AddCarrier(neighbour, rtty::kSampleRateHz, c.neighbourHz, power);
        }
        table.Row({c.name, Format("%zu", text.size()),
                   Format("%llu, %llu..", static_cast<unsigned long long>(textSeed),
                          static_cast<unsigned long long>(noiseSeed))});
        for (int snr : {-6, 0, 10}) {
            const uint64_t seed = noiseSeed + static_cast<uint64_t>(snr + 6);
            std::vector<int16_t> air;
            if (neighbour.empty()) {
                ChannelOptions options;
                options.snrDb = snr;
                options.seed = seed;
                options.staticPerMinute = c.staticPerMinute;
                options.clipDb = c.clipDb;
                air = PutOnAir(clean, rtty::kSampleRateHz, options);
            } else {
                air = OnAir(clean, snr, seed, kPadSeconds, neighbour);
            }
            table.Cell(Format("%.2f / %.2f", Percent(EditErrors(text, DecodeRtty(settings, air)), text.size()),
                              Percent(EditErrors(text, DecodeRtty(Squelched(settings, 0), air)), text.size())));
        }
    }
    out << "\n";
}

void Tuning(std::ostream& out) {
    const rtty::Settings settings;
    out << "Tuning: a sender off the set tones at 0 dB (goal: found and decoded within 2 s)\n";
    BenchTable table(out, {"offset Hz", "seeds (text, noise)", "AFC within 3 Hz after", "CER"});
    for (double offsetHz : {30.0, -30.0}) {
        const uint64_t textSeed = 800, noiseSeed = offsetHz > 0 ? 801 : 802;
        const std::string text = EnglishText(80, textSeed);
        rtty::Settings sender = settings;
        sender.markHz += offsetHz;
        sender.spaceHz += offsetHz;
        const auto clean = KeyRtty(sender, text);
        const double signalSeconds = static_cast<double>(clean.size()) / rtty::kSampleRateHz;
        const auto air = OnAir(clean, 0.0, noiseSeed, kPadSeconds);
        rtty::Receiver receiver(settings);
        std::string decoded;
        double lockedAt = -1.0;
        constexpr size_t kBlock = 80;  // 10 ms
        for (size_t i = 0; i < air.size(); i += kBlock) {
            receiver.Process(air.data() + i, std::min(kBlock, air.size() - i), decoded);
            // Found: near the sender from then on, as long as the sender sends.
            const double seconds = static_cast<double>(i + kBlock) / rtty::kSampleRateHz - kPadSeconds;
            if (seconds < 0.0 || seconds > signalSeconds) continue;
            if (std::abs(receiver.MarkHz() - sender.markHz) > 3.0) {
                lockedAt = -1.0;
            } else if (lockedAt < 0.0) {
                lockedAt = seconds;
            }
        }
        table.Row({Format("%+.0f", offsetHz),
                   Format("%llu, %llu", static_cast<unsigned long long>(textSeed),
                          static_cast<unsigned long long>(noiseSeed)),
                   lockedAt < 0.0 ? "never" : Format("%.2f s of signal", lockedAt),
                   Format("%.2f %%", Percent(EditErrors(text, decoded), text.size()))});
    }
    out << "\n";
}

void NoiseAlone(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    constexpr uint64_t kSeed = 1000;
    out << Format("Noise alone: %d s of white noise at the default squelch (goal: at most one character in 600 s)\n",
                  scale.noiseSeconds);
    rtty::Receiver receiver(settings);
    std::string decoded;
    // A minute at a time, each with its own seed, so that memory stays small.
    for (int minute = 0; minute * 60 < scale.noiseSeconds; ++minute) {
        const int seconds = std::min(60, scale.noiseSeconds - minute * 60);
        std::vector<float> noise(static_cast<size_t>(seconds) * rtty::kSampleRateHz, 0.0f);
        audio::AddNoise(noise, 1.0, 0.0, rtty::kSampleRateHz, kSeed + static_cast<uint64_t>(minute));
        const auto samples = audio::ToPcm16(noise, 0.2f);
        receiver.Process(samples.data(), samples.size(), decoded);
    }
    BenchTable(out, {"seconds", "seeds", "characters printed"})
        .Row({Format("%d", scale.noiseSeconds), Format("%llu..", static_cast<unsigned long long>(kSeed)),
              Format("%zu", decoded.size())});
    out << "\n";
}

void Cost(const Scale& scale, std::ostream& out) {
    const rtty::Settings settings;
    const size_t samples = static_cast<size_t>(scale.cpuSeconds) * rtty::kSampleRateHz;
    const std::string text = EnglishText(static_cast<size_t>(scale.cpuSeconds) * 7, 1100);
    auto busy = OnAir(KeyRtty(settings, text), -5.0, 1101, 0.0);
    busy.resize(samples, 0);
    // A sound card hears exact zeros when nothing plays: the filters' state decays towards zero.
    auto silent = OnAir(KeyRtty(settings, EnglishText(40, 1102)), 10.0, 1103, 0.0);
    silent.resize(samples, 0);
    out << "Cost: receiver and tuning display (2048-point spectrum, 10 frames a second) on one core\n";
    BenchTable table(out, {"band", "audio s", "CPU s", "share of one core in real time"});
    for (const auto& [name, air] : {std::pair{"RTTY at -5 dB throughout", &busy},
                                    std::pair{"a call at +10 dB, then silence", &silent}}) {
        rtty::Receiver receiver(settings);
        audio::Spectrum spectrum;
        std::vector<int32_t> bins(audio::Spectrum::kBins);
        std::string decoded;
        constexpr size_t kBlock = 800;  // 100 ms, one display frame each
        const std::clock_t begin = std::clock();
        for (size_t i = 0; i < air->size(); i += kBlock) {
            const size_t n = std::min(kBlock, air->size() - i);
            receiver.Process(air->data() + i, n, decoded);
            spectrum.Push(air->data() + i, n);
            spectrum.Read(bins.data(), 0, audio::Spectrum::kBins - 1);
        }
        const double cpuSeconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
        table.Row({name, Format("%d", scale.cpuSeconds), Format("%.3f", cpuSeconds),
                   Format("%.3f %%", 100.0 * cpuSeconds / scale.cpuSeconds)});
    }
    out << "\n";
}

}  // namespace

void RunRttyBench(bool quick, std::ostream& out) {
    const Scale& scale = quick ? kQuickScale : kFullScale;
    out << (quick ? "RTTY benchmark (quick: shorter texts, one minute of noise)\n\n" : "RTTY benchmark\n\n");
    Sensitivity(scale, out);
    out.flush();
    SelectiveFading(scale, out);
    out.flush();
    Paths(scale, out);
    out.flush();
    Senders(scale, out);
    out.flush();
    Impairments(scale, out);
    out.flush();
    Tuning(out);
    out.flush();
    NoiseAlone(scale, out);
    Cost(scale, out);
}

}  // namespace tolmira::modem
