// The receiver. Each tone has a filter matched to one bit; their outputs at every sample are kept
// for the last half second. A character is framed by its start bit: after the previous character's
// stop bit the receiver looks for a mark-to-space edge followed by a mark stop bit, then places the
// frame where all its bit boundaries fit best. The five data bits are decided together, as the one
// of the 32 codes that is most likely given the bits' soft values and how likely each code is in
// the current case. What was decided teaches the threshold correction and the fine AFC; a coarse
// search over the band finds a signal that is off the set tones. A squelch on the characters'
// quality keeps noise from printing; it holds the last few good characters until it opens, so the
// first words of a transmission are not lost.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "afc_search.h"
#include "character_prior.h"
#include "ita2.h"
#include "rtty_modem.h"
#include "tone_filter.h"
#include "tone_statistics.h"

namespace tolmira::rtty {
namespace {

constexpr int kHistory = 4096;  // samples of filter output kept; a power of two
constexpr size_t kHeldChars = 8;
constexpr double kQualityWeight = 0.25;   // of the newest character in the squelch's average
constexpr double kSquelchHysteresisDb = 1.5;
constexpr double kHoldMarginDb = 3.0;     // a held character may be this far below the threshold
constexpr double kFineAfcGain = 0.3;
constexpr double kCoarseJumpHz = 5.0;

// The squelch setting 0..99 as a threshold on the characters' tone-to-noise ratio, in dB.
double SquelchThresholdDb(int setting) { return 2.0 + 0.08 * setting; }

}  // namespace

struct Receiver::State {
    Settings settings;
    ToneFilter markFilter, spaceFilter;
    ToneStatistics statistics;
    bool statisticsFresh = true;
    AfcSearch search;
    Ita2Decoder decoder{true};

    int bitLength = 176;       // samples summed by the matched filters
    double bitSamples = 176.0; // exact samples per bit
    std::vector<std::complex<float>> markOut, spaceOut;  // filter outputs by sample index
    int64_t now = 0;           // index of the next sample
    double meanPower = 0.0;

    bool waiting = false;      // a start edge was seen at `fire`; waiting for the frame to arrive
    int64_t scan = 0;          // next candidate start
    int64_t earliest = 0;      // no start before this (the previous stop bit)
    int64_t fire = 0;

    double offsetHz = 0.0;     // AFC correction of both tones

    double qualityDb = 0.0;
    bool open = false;
    std::string held;
    size_t heldChars = 0;

    int64_t Position(int64_t start, int bit) const {
        return start + std::llround((bit + 1) * bitSamples) - 1;
    }
    double MarkPower(int64_t i) const { return std::norm(markOut[static_cast<size_t>(i & (kHistory - 1))]); }
    double SpacePower(int64_t i) const { return std::norm(spaceOut[static_cast<size_t>(i & (kHistory - 1))]); }
    double Llr(int64_t i) const { return statistics.Llr(MarkPower(i), SpacePower(i)); }

    void Retune() {
        markFilter.Retune(settings.markHz + offsetHz);
        spaceFilter.Retune(settings.spaceHz + offsetHz);
    }

    void Reset() {
        bitSamples = kSampleRateHz / settings.baud;
        bitLength = static_cast<int>(std::lround(bitSamples));
        offsetHz = 0.0;
        markFilter.Configure(settings.markHz, bitLength, kSampleRateHz);
        spaceFilter.Configure(settings.spaceHz, bitLength, kSampleRateHz);
        search.Configure(settings.markHz, settings.spaceHz, settings.afcRangeHz, kSampleRateHz);
        decoder = Ita2Decoder(settings.unshiftOnSpace);
        std::fill(markOut.begin(), markOut.end(), std::complex<float>{});
        std::fill(spaceOut.begin(), spaceOut.end(), std::complex<float>{});
        statisticsFresh = true;
        waiting = false;
        earliest = scan = now + bitLength + 1;
        qualityDb = 0.0;
        open = false;
        held.clear();
        heldChars = 0;
    }

    // How well a frame starting at `start` fits: mark before the start bit, space in it, mark in
    // the stop bit, and every data bit clearly one or the other.
    double FrameFit(int64_t start) const {
        double fit = Llr(Position(start, -1)) - Llr(Position(start, 0)) + Llr(Position(start, 6));
        for (int bit = 1; bit <= 5; ++bit) fit += std::abs(Llr(Position(start, bit)));
        return fit;
    }

    bool LooksLikeStart(int64_t start) const {
        return Llr(Position(start, -1)) > 0.0 && Llr(Position(start, 0)) < 0.0 && Llr(Position(start, 6)) > 0.0;
    }

    void Step(std::string& decoded) {
        for (;;) {
            if (!waiting) {
                if (Position(scan, 6) >= now) return;
                if (LooksLikeStart(scan)) {
                    fire = scan;
                    waiting = true;
                } else {
                    ++scan;
                }
                continue;
            }
            const int64_t last = fire + bitLength / 2;
            if (Position(last, 6) >= now) return;
            int64_t best = std::max(earliest, fire - bitLength / 4);
            double bestFit = FrameFit(best);
            for (int64_t start = best + 1; start <= last; ++start) {
                const double fit = FrameFit(start);
                if (fit > bestFit) {
                    bestFit = fit;
                    best = start;
                }
            }
            Decide(best, decoded);
            earliest = scan = best + std::llround((5.25 + settings.stopBits) * bitSamples);
            waiting = false;
        }
    }

    void Decide(int64_t start, std::string& decoded) {
        if (statisticsFresh) {
            statistics.Reset(meanPower);
            statisticsFresh = false;
        }
        double llr[7];
        for (int bit = 0; bit < 7; ++bit) llr[bit] = Llr(Position(start, bit));
        const auto& prior = CharacterLogPrior(decoder.Case());
        int code = 0;
        double bestScore = -1e300;
        for (int candidate = 0; candidate < 32; ++candidate) {
            double score = prior[static_cast<size_t>(candidate)];
            for (int bit = 0; bit < 5; ++bit) score += ((candidate >> bit) & 1) ? 0.5 * llr[bit + 1] : -0.5 * llr[bit + 1];
            if (score > bestScore) {
                bestScore = score;
                code = candidate;
            }
        }

        bool mark[7];
        mark[0] = false;
        mark[6] = true;
        for (int bit = 0; bit < 5; ++bit) mark[bit + 1] = ((code >> bit) & 1) != 0;
        double on = 0.0, off = 0.0;
        std::complex<double> turn;
        for (int bit = 0; bit < 7; ++bit) {
            const int64_t i = Position(start, bit);
            const double m = MarkPower(i), s = SpacePower(i);
            on += mark[bit] ? m : s;
            off += mark[bit] ? s : m;
            statistics.Learn(m, s, mark[bit]);
            if (bit > 0 && mark[bit] == mark[bit - 1]) {
                const auto& out = mark[bit] ? markOut : spaceOut;
                const int64_t j = Position(start, bit - 1);
                turn += std::complex<double>(out[static_cast<size_t>(i & (kHistory - 1))]) *
                        std::conj(std::complex<double>(out[static_cast<size_t>(j & (kHistory - 1))]));
            }
        }
        const double charDb = 10.0 * std::log10(std::max(on, 1e-30) / std::max(off, 1e-30));
        qualityDb += kQualityWeight * (charDb - qualityDb);
        const double threshold = SquelchThresholdDb(settings.squelch);
        if (settings.squelch <= 0 || qualityDb >= threshold) {
            open = true;
        } else if (qualityDb < threshold - kSquelchHysteresisDb) {
            open = false;
        }

        if (settings.afc && open && std::abs(turn) > 0.0) {
            const double errorHz = std::arg(turn) * kSampleRateHz / (2.0 * std::numbers::pi * bitSamples);
            offsetHz = std::clamp(offsetHz + kFineAfcGain * errorHz, -settings.afcRangeHz, settings.afcRangeHz);
            Retune();
        }

        std::string text;
        decoder.Decode(static_cast<uint8_t>(code), text);
        if (open) {
            decoded += held;
            decoded += text;
            held.clear();
            heldChars = 0;
        } else if (charDb >= threshold - kHoldMarginDb) {
            held += text;
            if (++heldChars > kHeldChars) {
                held.erase(0, 1);
                --heldChars;
            }
        } else {
            held.clear();
            heldChars = 0;
        }
    }

    void Push(int16_t sample, std::string& decoded) {
        const double x = sample / 32768.0;
        const std::complex<double> m = markFilter.Push(x), s = spaceFilter.Push(x);
        const size_t slot = static_cast<size_t>(now & (kHistory - 1));
        markOut[slot] = std::complex<float>(m);
        spaceOut[slot] = std::complex<float>(s);
        meanPower += (0.5 * (std::norm(m) + std::norm(s)) - meanPower) / 2000.0;
        ++now;
        if (settings.afc && search.Push(x)) {
            double found = 0.0;
            if (search.BestOffset(found) && std::abs(found - offsetHz) > kCoarseJumpHz) {
                offsetHz = found;
                Retune();
            }
        }
        Step(decoded);
    }
};

Receiver::Receiver(const Settings& settings) : state_(new State) {
    state_->markOut.resize(kHistory);
    state_->spaceOut.resize(kHistory);
    Configure(settings);
}

Receiver::~Receiver() { delete state_; }

void Receiver::Configure(const Settings& settings) {
    state_->settings = settings;
    state_->Reset();
}

void Receiver::Process(const int16_t* samples, size_t count, std::string& decoded) {
    for (size_t i = 0; i < count; ++i) state_->Push(samples[i], decoded);
}

double Receiver::MarkHz() const { return state_->settings.markHz + state_->offsetHz; }
double Receiver::SpaceHz() const { return state_->settings.spaceHz + state_->offsetHz; }

int Receiver::Level() const {
    return std::clamp(static_cast<int>(std::lround(state_->statistics.BitSnrDb() * 100.0 / 30.0)), 0, 100);
}

bool Receiver::SquelchOpen() const { return state_->open; }

}  // namespace tolmira::rtty
