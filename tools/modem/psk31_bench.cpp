/*
 * Runs the PSK31 receiver's benchmark sections, each of which keys a PSK31 signal from the shared
 * English bench text, puts it on air (silent pads and seeded noise, a fading path, a neighbour, or
 * the channel_options.h chain), decodes it with a fresh psk31::Receiver and prints character error
 * rates as BenchTable rows. Every section takes its point count and run length from one Scale, so
 * --quick shrinks them all the same way. Seeds are derived from each row's SNR, offset or case, so
 * a row comes out the same on every run. RunPsk31Bench calls the sections in a fixed order; none
 * of them depends on another's state.
 */
#include "tools/modem/psk31_bench.h"

#include "modems/audio/display_fft.h"
#include "modems/audio/hf_channel.h"
#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"
#include "tools/modem/bench_table.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/psk31_signals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolmira::modem {

namespace {

using psk31::kSampleRateHz;
using psk31::Mode;

// The frequency the signal is keyed on and the receiver tuned to, except where a section offsets
// or drifts it.
constexpr double kCentreHz = 1500.0;
constexpr double kPadSeconds = 3.0;
// Three seconds of silence before and after the signal, in samples; Cer skips the same span at
// each end by default.
constexpr size_t kPadSamples = static_cast<size_t>(kPadSeconds * kSampleRateHz);
// The receiver's defaults (Faralon's, and the tool's).
constexpr psk31::Settings kDefaults{};
// Taken from a value-initialised Settings so that Tuned and the printed headings use the
// receiver's own defaults.
constexpr double kSearchHz = kDefaults.searchHz;
constexpr double kAfcHz = kDefaults.afcLimitHz;
constexpr int kSquelch = kDefaults.squelch;
// The theoretical 1 % points for this varicode text (modem notes).
constexpr double kCoherentOnePercentDb = -13.0;
// Printed only, beside the measured points in the Sensitivity heading.
constexpr double kDifferentialOnePercentDb = -11.9;

// The receiver at the defaults, tuned to hz, with the squelch and mode given.
psk31::Settings Tuned(double hz, int squelch = kSquelch, Mode mode = Mode::Bpsk) {
    // The brace list runs frequency, search width, AFC limit, squelch, mode, the same order Decode
    // in psk31_commands.cpp uses.
    return {hz, kSearchHz, kAfcHz, squelch, mode};
}

// How much each table measures: the full run the notes quote, and --quick for development.
struct Scale {
    // The text is cut to this many characters by BenchText.
    size_t chars;       // per point of the white-noise curves
    size_t pathChars;   // per point of the other tables
    int snrStepDb;      // of the white-noise curves
    // SNR step of the Clock table, in dB.
    double clockStepDb;
    // Length of the drifting signal, turned into a text length at about 5.1 characters a second.
    double driftSeconds;
    // Minutes of pure noise FalseText feeds the receiver.
    int noiseMinutes;
    // How many times Cost replays its one-minute recording.
    int costMinutes;
};
// The full scale gives 11 white-noise points per curve; quick's 2 dB step gives 6.
constexpr Scale kFullScale{2000, 1000, 1, 0.5, 60.0, 10, 60};
constexpr Scale kQuickScale{400, 400, 2, 1.0, 30.0, 1, 5};

// The signal with silent pads and noise at snrDb on power, the clean keyed signal's.
std::vector<int16_t> OnAir(const std::vector<float>& signal, double power, double snrDb, uint64_t seed) {
    // The keyed signal peaks at 0.5; at the lowest SNR the noise stays well inside 16 bits.
    return audio::ToPcm16(audio::WithSilenceAndNoise(signal, kPadSamples, power, snrDb, kSampleRateHz, seed), 0.5f);
}

// Text printed in the pads, away from the signal, is not counted (the decoder's delay is allowed
// after the end).
double Cer(const std::string& sent, const std::vector<int16_t>& audio, const psk31::Settings& settings,
           double padSeconds = kPadSeconds) {
    // A fresh receiver per call, so no tuning or AFC state carries over from another score.
    psk31::Receiver receiver(settings);
    // Must match the pad the audio was built with: 3 s for OnAir, 1 s for PutOnAir.
    const size_t pad = static_cast<size_t>(padSeconds * kSampleRateHz);
    // Only samples from the end of the leading pad to the start of the trailing one are decoded;
    // the audio must hold at least two pads or the unsigned subtraction wraps.
    return CharacterErrorRate(sent, DecodeSpan(receiver, audio, pad, audio.size() - pad, kSampleRateHz));
}

// The signal as the receiver's sound card takes it in (channel_options.h, a second of the band
// before and after), scored at the defaults and with the squelch at 0.
struct Scores {
    // CER with the receiver at its defaults.
    double defaults;
    // CER on the same audio with the squelch at 0.
    double open;
};

Scores OnAirScores(const std::string& sent, const std::vector<float>& signal, const ChannelOptions& options) {
    const std::vector<int16_t> audio = PutOnAir(signal, kSampleRateHz, options);
    // Both scores come from one audio buffer, so they differ only by the squelch; the pad is 1 s
    // because PutOnAir adds one second at each end.
    return {Cer(sent, audio, Tuned(kCentreHz), 1.0), Cer(sent, audio, Tuned(kCentreHz, 0), 1.0)};
}

// The SNR at which the curve crosses 1 %, interpolated in log CER; NaN if it does not.
double OnePercentPoint(const std::vector<double>& snrs, const std::vector<double>& cers) {
    // Walks down from the highest SNR, so the crossing returned is the highest one where the CER
    // falls to 1 % or below; snrs and cers must have the same, non-zero length.
    for (size_t i = snrs.size() - 1; i > 0; --i) {
        if (cers[i] <= 0.01 && cers[i - 1] > 0.01) {
            // The floor of 1e-6 keeps a zero CER at log -6 instead of minus infinity.
            const double a = std::log10(std::max(cers[i - 1], 1e-6)), b = std::log10(std::max(cers[i], 1e-6));
            // Linear in log10 CER, solved for -2. Example: 5 % at -13 dB and 0.2 % at -12 dB give
            // a = -1.301, b = -2.699, so -13 + 1 × 0.699 / 1.398 = -12.5 dB.
            return snrs[i - 1] + (snrs[i] - snrs[i - 1]) * (a - (-2.0)) / (a - b);
        }
    }
    // A curve that never crosses 1 % prints as nan.
    return std::nan("");
}

// BPSK31 white-noise sweep from -16 to -6 dB, scored at the defaults and with the squelch open,
// then both curves' 1 % points.
void Sensitivity(const Scale& scale, std::ostream& out) {
    const std::string text = BenchText(scale.chars);
    const std::vector<float> signal = Psk31Signal(text, kCentreHz, Mode::Bpsk);
    // Measured once on the clean signal so that every SNR point is set against the same power.
    const double power = audio::MeanPower(signal);
    out << "Sensitivity: BPSK31 at " << kCentreHz << " Hz, " << text.size()
        << " characters of English per point, white Gaussian noise, SNR in 3000 Hz.\n"
        << Format("Theoretical 1 %% CER: coherent with differential decoding %.1f dB, differential detection %.1f dB.\n",
                  kCoherentOnePercentDb, kDifferentialOnePercentDb);
    BenchTable table(out, {"SNR dB", "seed", "CER defaults", "CER squelch 0"});
    std::vector<double> snrs, withDefaults, open;
    for (int snr = -16; snr <= -6; snr += scale.snrStepDb) {
        // The +100 keeps the value positive before the unsigned cast; -12 dB gives seed 1088.
        const uint64_t seed = 1000 + static_cast<uint64_t>(snr + 100);
        const std::vector<int16_t> audio = OnAir(signal, power, snr, seed);
        snrs.push_back(snr);
        // Both scores decode the same noisy audio, so the curves differ only by the squelch.
        withDefaults.push_back(Cer(text, audio, Tuned(kCentreHz)));
        open.push_back(Cer(text, audio, Tuned(kCentreHz, 0)));
        table.Row({Format("%d", snr), Format("%llu", static_cast<unsigned long long>(seed)),
                   Format("%.2f %%", 100.0 * withDefaults.back()), Format("%.2f %%", 100.0 * open.back())});
    }
    out << "\n"
        << Format("1 %% CER reached at: defaults %.1f dB, squelch 0 %.1f dB\n", OnePercentPoint(snrs, withDefaults),
                  OnePercentPoint(snrs, open));
    // The goal's own point, measured rather than interpolated.
    constexpr double kGoalDb = -12.5;
    // A point off the integer grid, so it gets a seed of its own.
    constexpr uint64_t kGoalSeed = 1125;
    out << Format("At %.1f dB (seed %llu): defaults %.2f %% CER\n\n", kGoalDb, static_cast<unsigned long long>(kGoalSeed),
                  100.0 * Cer(text, OnAir(signal, power, kGoalDb, kGoalSeed), Tuned(kCentreHz)));
}

// QPSK31 through the same noise, beside BPSK31 sent with the same text and noise: the upper
// sideband at every point, the lower one (its mirror) near the 1 % point.
void QpskSensitivity(const Scale& scale, std::ostream& out) {
    // All three signals carry the same text, so their CERs compare directly.
    const std::string text = BenchText(scale.chars);
    const std::vector<float> bpsk = Psk31Signal(text, kCentreHz, Mode::Bpsk);
    const std::vector<float> upper = Psk31Signal(text, kCentreHz, Mode::QpskUpper);
    const std::vector<float> lower = Psk31Signal(text, kCentreHz, Mode::QpskLower);
    out << "Sensitivity: QPSK31 at " << kCentreHz << " Hz beside BPSK31, " << text.size()
        << " characters of English per point, white Gaussian noise, SNR in 3000 Hz.\n"
        << "Ideal receivers' 1 % CER (modem notes): QPSK31 coherent over code state and carrier quarter -17.3 dB, "
           "BPSK31 coherent with differential decoding -13.1 dB.\n";
    BenchTable table(out, {"SNR dB", "seed", "QPSK upper defaults", "squelch 0", "QPSK lower defaults", "squelch 0",
                           "BPSK defaults"});
    std::vector<double> snrs, upperDefaults, upperOpen, bpskDefaults;
    // Quick's 2 dB step gives -19, -17, -15, -13 and -11.
    for (int snr = -19; snr <= -11; snr += scale.snrStepDb) {
        // -15 dB gives seed 3085; every signal at a point gets the same seed.
        const uint64_t seed = 3000 + static_cast<uint64_t>(snr + 100);
        // Each signal is set to the SNR against its own clean mean power before decoding in the
        // given mode.
        const auto cer = [&](const std::vector<float>& signal, int squelch, Mode mode) {
            return Cer(text, OnAir(signal, audio::MeanPower(signal), snr, seed), Tuned(kCentreHz, squelch, mode));
        };
        snrs.push_back(snr);
        // Only the upper sideband and BPSK feed the 1 % points; the lower sideband is printed but
        // not interpolated.
        upperDefaults.push_back(cer(upper, kSquelch, Mode::QpskUpper));
        upperOpen.push_back(cer(upper, 0, Mode::QpskUpper));
        bpskDefaults.push_back(cer(bpsk, kSquelch, Mode::Bpsk));
        table.Cell(Format("%d", snr));
        table.Cell(Format("%llu", static_cast<unsigned long long>(seed)));
        table.Cell(Format("%.2f %%", 100.0 * upperDefaults.back()));
        table.Cell(Format("%.2f %%", 100.0 * upperOpen.back()));
        // The lower sideband is decoded only between -17 and -14 dB, saving four decodes at every
        // other point, which print "-".
        const bool nearOnePercent = snr >= -17 && snr <= -14;
        table.Cell(nearOnePercent ? Format("%.2f %%", 100.0 * cer(lower, kSquelch, Mode::QpskLower)) : "-");
        table.Cell(nearOnePercent ? Format("%.2f %%", 100.0 * cer(lower, 0, Mode::QpskLower)) : "-");
        table.Cell(Format("%.2f %%", 100.0 * bpskDefaults.back()));
    }
    const double qpskPoint = OnePercentPoint(snrs, upperDefaults);
    const double bpskPoint = OnePercentPoint(snrs, bpskDefaults);
    // The last figure is positive when QPSK31 reaches 1 % at a lower SNR than BPSK31.
    out << "\n"
        << Format("1 %% CER reached at: QPSK31 defaults %.1f dB, squelch 0 %.1f dB; BPSK31 defaults %.1f dB; QPSK31 "
                  "ahead by %.1f dB\n\n",
                  qpskPoint, OnePercentPoint(snrs, upperOpen), bpskPoint, bpskPoint - qpskPoint);
}

// QPSK31 over the CCIR paths, the same faded, noisy signal at the defaults and with the squelch
// open.
void QpskPaths(const Scale& scale, std::ostream& out) {
    const std::string text = BenchText(scale.pathChars);
    const std::vector<float> signal = Psk31Signal(text, kCentreHz, Mode::QpskUpper);
    const double power = audio::MeanPower(signal);
    std::vector<audio::PathProfile> paths;
    // FindPathProfile's result is dereferenced unchecked, so each of the three names must be a
    // known profile.
    for (const char* name : {"good", "moderate", "poor"}) paths.push_back(*audio::FindPathProfile(name));
    out << Format("Fading paths: QPSK31 (upper sideband), %zu characters per point, mean SNR in 3000 Hz; CER at the "
                  "defaults / with the squelch at 0.\n",
                  text.size());
    std::vector<std::string> columns = {"SNR dB", "seed"};
    for (const audio::PathProfile& path : paths) {
        // The name is printed by its length and data, so it need not end in a null.
        columns.push_back(Format("%.*s %.1f Hz %.1f ms", static_cast<int>(path.name.size()), path.name.data(),
                                 path.spreadHz, path.delayMs));
    }
    BenchTable table(out, columns);
    for (const int snr : {-6, -3, -1, 0, 3, 6, 10, 15, 20}) {
        // The same seed formula as Paths, so the QPSK and BPSK tables fade with the same seed at
        // each SNR.
        const uint64_t seed = 2000 + static_cast<uint64_t>(snr + 100);
        table.Cell(Format("%d", snr));
        table.Cell(Format("%llu", static_cast<unsigned long long>(seed)));
        for (const audio::PathProfile& path : paths) {
            // The fading takes the seed and the noise takes seed + 500, two separate streams;
            // power is the unfaded signal's, so the SNR is a mean over the fades.
            const std::vector<int16_t> audio =
                OnAir(audio::ThroughPath(signal, kSampleRateHz, path, seed), power, snr, seed + 500);
            // Each cell holds both scores for one path, defaults first and squelch 0 second.
            table.Cell(Format("%.2f %% / %.2f %%", 100.0 * Cer(text, audio, Tuned(kCentreHz, kSquelch, Mode::QpskUpper)),
                              100.0 * Cer(text, audio, Tuned(kCentreHz, 0, Mode::QpskUpper))));
        }
    }
    out << "\n";
}

// Each path at mean SNRs from -6 to +20 dB: the same faded, noisy signal at the defaults and with
// the squelch open.
void Paths(const Scale& scale, std::ostream& out) {
    // Unlike QpskPaths, this runs every profile PathProfiles lists, one table each.
    const std::string text = BenchText(scale.pathChars);
    const std::vector<float> signal = Psk31Signal(text, kCentreHz, Mode::Bpsk);
    const double power = audio::MeanPower(signal);
    out << Format("Fading paths: BPSK31, %zu characters per point, mean SNR in 3000 Hz; defaults (squelch %d, search "
                  "%.0f Hz, AFC %.0f Hz) and squelch 0.\n\n",
                  text.size(), kSquelch, kSearchHz, kAfcHz);
    for (const audio::PathProfile& path : audio::PathProfiles()) {
        out << Format("%.*s (spread %.1f Hz, delay %.1f ms)\n", static_cast<int>(path.name.size()), path.name.data(),
                      path.spreadHz, path.delayMs);
        BenchTable table(out, {"SNR dB", "seed", "CER defaults", "CER squelch 0"});
        // The same SNR list and seed formula as QpskPaths.
        for (const int snr : {-6, -3, -1, 0, 3, 6, 10, 15, 20}) {
            const uint64_t seed = 2000 + static_cast<uint64_t>(snr + 100);
            const std::vector<int16_t> audio =
                OnAir(audio::ThroughPath(signal, kSampleRateHz, path, seed), power, snr, seed + 500);
            table.Row({Format("%d", snr), Format("%llu", static_cast<unsigned long long>(seed)),
                       Format("%.2f %%", 100.0 * Cer(text, audio, Tuned(kCentreHz))),
                       Format("%.2f %%", 100.0 * Cer(text, audio, Tuned(kCentreHz, 0)))});
        }
        out << "\n";
    }
}

// Feeds audio in 20 ms blocks; notes when (s) the first character came and where the receiver
// was tuned then.
struct FirstCharacter {
    // Seconds from the start of the audio; -1 until a character has been decoded.
    double atS = -1.0;
    // The receiver's FrequencyHz at that moment.
    double hz = 0.0;
};

FirstCharacter FirstCharacterOf(psk31::Receiver& receiver, const std::vector<int16_t>& audio, std::string& decoded) {
    // One fiftieth of the sample rate is 20 ms.
    constexpr size_t kBlock = kSampleRateHz / 50;
    FirstCharacter first;
    for (size_t at = 0; at < audio.size(); at += kBlock) {
        // The last block can be short, hence the min.
        receiver.Process(audio.data() + at, std::min(kBlock, audio.size() - at), decoded);
        // The time is the end of the block in which text first appeared, so it is good to 20 ms;
        // feeding continues, so decoded ends with the whole text.
        if (first.atS < 0.0 && !decoded.empty()) first = {static_cast<double>(at + kBlock) / kSampleRateHz, receiver.FrequencyHz()};
    }
    return first;
}

void Acquisition(std::ostream& out) {
    const std::string text = "CQ CQ de DL1ABC DL1ABC pse k";
    // The transmitter's preamble of reversals comes first; the text starts after it.
    const double preambleS = 64.0 / psk31::kBaud;
    out << Format("Acquisition: \"%s\" at -6 dB, receiver set to %.0f Hz with the defaults; times from the start of the "
                  "signal (the text starts after the %.2f s preamble).\n",
                  text.c_str(), kCentreHz, preambleS);
    BenchTable table(out, {"offset Hz", "seed", "tuned to Hz then", "first character s", "after text start s", "CER"});
    // The receiver's search width decides which of these offsets it finds.
    for (const double offset : {20.0, -20.0, 10.0, 24.0}) {
        // An offset of -20 Hz gives seed 3080.
        const uint64_t seed = 3000 + static_cast<uint64_t>(offset + 100);
        const std::vector<float> signal = Psk31Signal(text, kCentreHz + offset, Mode::Bpsk);
        const std::vector<int16_t> audio = OnAir(signal, audio::MeanPower(signal), -6.0, seed);
        psk31::Receiver receiver(Tuned(kCentreHz));
        std::string decoded;
        const FirstCharacter first = FirstCharacterOf(receiver, audio, decoded);
        // The leading 3 s pad is taken off, so times count from the start of the signal.
        const double firstS = first.atS - kPadSeconds;
        table.Row({Format("%.0f", offset), Format("%llu", static_cast<unsigned long long>(seed)), Format("%.2f", first.hz),
                   Format("%.2f", firstS), Format("%.2f", firstS - preambleS),
                   Format("%.1f %%", 100.0 * CharacterErrorRate(text, decoded))});
    }
    out << "\n";
}

void Drift(const Scale& scale, std::ostream& out) {
    const double seconds = scale.driftSeconds;
    const std::string whole = BenchText(2000);
    // About 5 characters a second of this English.
    const std::string text = whole.substr(0, static_cast<size_t>(seconds * 5.1));
    out << Format("Drift: 1 Hz per second at -6 dB, starting 20 Hz below the set %.0f Hz, defaults.\n", kCentreHz);
    BenchTable table(out, {"seconds", "seed", "start Hz", "end Hz", "receiver ends at Hz", "characters sent",
                           "lost or wrong", "CER"});
    const uint64_t seed = 4000;
    const std::vector<float> signal = Psk31Signal(text, kCentreHz - 20.0, Mode::Bpsk, 1.0);
    // The end frequency assumes the signal rises 1 Hz for each second of its length, the rate the
    // heading prints.
    const double endHz = kCentreHz - 20.0 + static_cast<double>(signal.size()) / kSampleRateHz;
    const std::vector<int16_t> audio = OnAir(signal, audio::MeanPower(signal), -6.0, seed);
    psk31::Receiver receiver(Tuned(kCentreHz));
    // The whole audio is decoded, pads included, and the receiver's final frequency shows how far
    // the AFC followed.
    const std::string decoded = DecodeAll(receiver, audio);
    const double cer = CharacterErrorRate(text, decoded);
    table.Row({Format("%.1f", static_cast<double>(signal.size()) / kSampleRateHz),
               Format("%llu", static_cast<unsigned long long>(seed)), Format("%.1f", kCentreHz - 20.0),
               Format("%.1f", endHz), Format("%.2f", receiver.FrequencyHz()), Format("%zu", text.size()),
               Format("%.0f", cer * text.size()), Format("%.2f %%", 100.0 * cer)});
    out << "\n";
}

// A weak signal beside a strong neighbour: another PSK31 station, or a steady carrier.
void Neighbours(const Scale& scale, std::ostream& out) {
    const std::string weakText = BenchText(scale.pathChars);
    // The strong station's text begins halfway into a text twice as long, so the two stations send
    // different words.
    const std::string strongText = BenchText(2 * weakText.size()).substr(weakText.size() / 2);
    out << Format("Neighbours: the signal at %.0f Hz and -6 dB (%zu characters), a neighbour 20 dB stronger 60 Hz above.\n",
                  kCentreHz, weakText.size());
    BenchTable table(out, {"neighbour", "tuned to", "seed", "receiver then at Hz", "CER defaults", "CER squelch 0"});
    const std::vector<float> weak = Psk31Signal(weakText, kCentreHz, Mode::Bpsk);
    const std::vector<float> strong = Psk31Signal(strongText, kCentreHz + 60.0, Mode::Bpsk);
    const double weakPower = audio::MeanPower(weak);
    const uint64_t seed = 5000;
    for (const bool carrier : {false, true}) {
        std::vector<float> mix = weak;
        if (carrier) {
            // A carrier at 100 times the weak signal's power is the 20 dB of the heading.
            audio::AddCarrier(mix, kSampleRateHz, kCentreHz + 60.0, 100.0 * weakPower);
        } else {
            // The mix is stretched to the longer of the two signals before the neighbour is added.
            mix.resize(std::max(mix.size(), strong.size()), 0.0f);
            // Ten times the amplitude is 20 dB more power.
            for (size_t i = 0; i < strong.size(); ++i) mix[i] += 10.0f * strong[i];
        }
        const std::vector<int16_t> audio =
            audio::ToPcm16(audio::WithSilenceAndNoise(mix, kPadSamples, weakPower, -6.0, kSampleRateHz, seed), 0.05f);
        // With the carrier only the weak signal is scored; with a PSK31 neighbour the strong
        // station is decoded too, with the receiver tuned 60 Hz up.
        const auto rows = carrier ? std::vector{std::pair{kCentreHz, weakText}}
                                  : std::vector{std::pair{kCentreHz, weakText}, std::pair{kCentreHz + 60.0, strongText}};
        for (const auto& [hz, text] : rows) {
            psk31::Receiver receiver(Tuned(hz));
            std::string decoded;
            // This pass is used only for the frequency the receiver settled on; the CER columns
            // come from two fresh receivers inside Cer.
            const FirstCharacter first = FirstCharacterOf(receiver, audio, decoded);
            table.Row({carrier ? "carrier" : "PSK31", Format("%.0f Hz", hz),
                       Format("%llu", static_cast<unsigned long long>(seed)), Format("%.2f", first.hz),
                       Format("%.2f %%", 100.0 * Cer(text, audio, Tuned(hz))),
                       Format("%.2f %%", 100.0 * Cer(text, audio, Tuned(hz, 0)))});
        }
    }
    out << "\n";
}

// The white-noise curve near its 1 % point with the receiver's clock 300 ppm slow and fast: tones
// and keying both scale.
void Clock(const Scale& scale, std::ostream& out) {
    const std::string text = BenchText(scale.chars);
    const std::vector<float> signal = Psk31Signal(text, kCentreHz, Mode::Bpsk);
    // The order here fixes which of cers[0..2] belongs to which table column.
    constexpr double kPpms[] = {0.0, 300.0, -300.0};
    out << Format("Clock: BPSK31, %zu characters per point, white noise, defaults; the receiver's sound card 0, +300 "
                  "and -300 ppm off the sender's.\n",
                  text.size());
    BenchTable table(out, {"SNR dB", "seed", "CER 0 ppm", "CER +300 ppm", "CER -300 ppm"});
    std::vector<double> snrs;
    std::vector<double> cers[3];
    // The full 0.5 dB step gives 8 points from -14 to -10.5 dB; quick's 1 dB step gives 4.
    for (double snr = -14.0; snr <= -10.5; snr += scale.clockStepDb) {
        // Rounded tenths of a dB keep half-dB points distinct: -12.5 dB gives seed 8075.
        const uint64_t seed = 8000 + static_cast<uint64_t>(std::lround(10.0 * (snr + 20.0)));
        snrs.push_back(snr);
        for (size_t i = 0; i < std::size(kPpms); ++i) {
            ChannelOptions options;
            options.ppm = kPpms[i];
            options.snrDb = snr;
            options.seed = seed;
            // The clock offset, the noise and the seed all go through the channel chain; the 1 s
            // pad matches PutOnAir's.
            cers[i].push_back(Cer(text, PutOnAir(signal, kSampleRateHz, options), Tuned(kCentreHz), 1.0));
        }
        table.Row({Format("%.1f", snr), Format("%llu", static_cast<unsigned long long>(seed)),
                   Format("%.2f %%", 100.0 * cers[0].back()), Format("%.2f %%", 100.0 * cers[1].back()),
                   Format("%.2f %%", 100.0 * cers[2].back())});
    }
    // Each difference is positive when the clock offset costs SNR at the 1 % point.
    const double still = OnePercentPoint(snrs, cers[0]);
    out << "\n"
        << Format("1 %% CER reached at: 0 ppm %.2f dB, +300 ppm %.2f dB (%+.2f dB), -300 ppm %.2f dB (%+.2f dB)\n\n",
                  still, OnePercentPoint(snrs, cers[1]), OnePercentPoint(snrs, cers[1]) - still,
                  OnePercentPoint(snrs, cers[2]), OnePercentPoint(snrs, cers[2]) - still);
}

// Static crashes 20 dB over the signal, and an input overdriven so that it clips, on white noise.
void StaticAndClipping(const Scale& scale, std::ostream& out) {
    const std::string text = BenchText(scale.pathChars);
    const std::vector<float> signal = Psk31Signal(text, kCentreHz, Mode::Bpsk);
    out << Format("Static and clipping: BPSK31, %zu characters per point, white noise; static crashes 20 dB over the "
                  "signal; clipping that far above the RMS of signal and noise.\n",
                  text.size());
    BenchTable table(out, {"SNR dB", "seed", "static a minute", "clip dB", "CER defaults", "CER squelch 0"});
    struct Case {
        double snrDb;
        double perMinute;
        std::optional<double> clipDb;
    };
    // The first three cases add static alone; the last four have no static and clip at the given
    // dB above the RMS of signal and noise.
    constexpr Case kCases[] = {{-6.0, 6.0, std::nullopt},  {-6.0, 30.0, std::nullopt}, {10.0, 30.0, std::nullopt},
                               {-6.0, 0.0, 3.0},           {-6.0, 0.0, 0.0},           {10.0, 0.0, 0.0},
                               {10.0, 0.0, -6.0}};
    for (const Case& c : kCases) {
        // Cases at the same SNR share a seed: -6 dB gives 9094, 10 dB gives 9110.
        const uint64_t seed = 9000 + static_cast<uint64_t>(c.snrDb + 100);
        ChannelOptions options;
        options.staticPerMinute = c.perMinute;
        options.snrDb = c.snrDb;
        options.clipDb = c.clipDb;
        options.seed = seed;
        // OnAirScores builds the audio once and scores it at the defaults and with the squelch at
        // 0.
        const Scores scores = OnAirScores(text, signal, options);
        table.Row({Format("%.0f", c.snrDb), Format("%llu", static_cast<unsigned long long>(seed)),
                   Format("%.0f", c.perMinute), c.clipDb ? Format("%.0f", *c.clipDb) : "-",
                   Format("%.2f %%", 100.0 * scores.defaults), Format("%.2f %%", 100.0 * scores.open)});
    }
    out << "\n";
}

void FalseText(const Scale& scale, std::ostream& out) {
    const int minutes = scale.noiseMinutes;
    out << Format("No false text: %d minutes of white noise alone, receiver at %.0f Hz, search %.0f Hz, AFC %.0f Hz.\n",
                  minutes, kCentreHz, kSearchHz, kAfcHz);
    BenchTable table(out, {"mode", "squelch", "seed", "characters printed"});
    // A buffer of zeros of the chosen length, then seeded noise added, with no signal at all.
    std::vector<float> noise(static_cast<size_t>(minutes) * 60 * kSampleRateHz, 0.0f);
    const uint64_t seed = 6000;
    audio::AddNoise(noise, 1.0, 0.0, kSampleRateHz, seed);
    const std::vector<int16_t> audio = audio::ToPcm16(noise, 0.02f);
    // Both modes are tried with the default squelch and with it open; the same noise audio serves
    // all four rows.
    for (const auto& [mode, name] : {std::pair{Mode::Bpsk, "BPSK"}, std::pair{Mode::QpskUpper, "QPSK"}}) {
        for (const int squelch : {kSquelch, 0}) {
            psk31::Receiver receiver(Tuned(kCentreHz, squelch, mode));
            const std::string decoded = DecodeAll(receiver, audio);
            // Any character counted here was printed from noise alone.
            table.Row({name, Format("%d", squelch), Format("%llu", static_cast<unsigned long long>(seed)),
                       Format("%zu", decoded.size())});
        }
    }
    out << "\n";
}

void Cost(const Scale& scale, Mode mode, std::ostream& out) {
    const int minutes = scale.costMinutes;
    // One minute of a weak signal in noise, played over and over.
    const std::string text = BenchText(300).substr(0, 260);
    std::vector<float> minute = Psk31Signal(text, kCentreHz, mode);
    // Padded with silence, or cut, to exactly one minute.
    minute.resize(60 * kSampleRateHz, 0.0f);
    audio::AddNoise(minute, 0.01, -10.0, kSampleRateHz, 7000);
    // Converted once, outside the timed loop, so only receiving and the spectrum are timed.
    const std::vector<int16_t> audio = audio::ToPcm16(minute, 0.5f);

    psk31::Receiver receiver(Tuned(kCentreHz, kSquelch, mode));
    audio::Spectrum spectrum;
    std::vector<int32_t> bins(audio::Spectrum::kBins);
    std::string decoded;
    // An eighth of the sample rate is 125 ms.
    constexpr size_t kBlock = kSampleRateHz / 8;  // the display reads the spectrum 8 times a second
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int m = 0; m < minutes; ++m) {
        for (size_t at = 0; at < audio.size(); at += kBlock) {
            // One receiver runs across every replay, so its state carries from one minute into the
            // next.
            receiver.Process(audio.data() + at, kBlock, decoded);
            // The spectrum is fed the same block and read in full after each one, as the display
            // would.
            spectrum.Push(audio.data() + at, kBlock);
            spectrum.Read(bins.data(), 0, audio::Spectrum::kBins - 1);
        }
    }
    // std::clock counts CPU time of the process; steady_clock gives the wall time beside it.
    const double cpuS = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double audioHours = minutes / 60.0;
    out << "Cost: one " << (mode == Mode::Bpsk ? "BPSK31" : "QPSK31")
        << " receive channel with its spectrum (read 8 times a second), single thread.\n";
    // Share of one core is CPU seconds over audio seconds: 1.8 s of CPU for 60 minutes of audio is
    // 0.05 %.
    BenchTable(out, {"audio minutes", "CPU s", "wall s", "CPU s per audio hour", "audio hours per CPU s",
                     "share of one core"})
        .Row({Format("%d", minutes), Format("%.2f", cpuS), Format("%.2f", wallS), Format("%.2f", cpuS / audioHours),
              Format("%.1f", audioHours / cpuS), Format("%.3f %%", 100.0 * cpuS / (audioHours * 3600.0))});
    out << "\n";
}

}  // namespace

void RunPsk31Bench(bool quick, std::ostream& out) {
    // The quick scale prints a warning in the title, since its figures are not the reference ones.
    const Scale& scale = quick ? kQuickScale : kFullScale;
    out << "tolmira-modem psk31 bench" << (quick ? " --quick (short runs; not the reference figures)" : "") << "\n\n";
    // Each section writes its heading and table in turn to the same stream.
    Sensitivity(scale, out);
    QpskSensitivity(scale, out);
    Paths(scale, out);
    QpskPaths(scale, out);
    Acquisition(out);
    Drift(scale, out);
    Neighbours(scale, out);
    Clock(scale, out);
    StaticAndClipping(scale, out);
    FalseText(scale, out);
    // The cost is measured once per mode, BPSK31 and then QPSK31.
    Cost(scale, Mode::Bpsk, out);
    Cost(scale, Mode::QpskUpper, out);
}

}  // namespace tolmira::modem
