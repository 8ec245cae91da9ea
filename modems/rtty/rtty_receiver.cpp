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
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "modems/rtty/afc_search.h"
#include "modems/rtty/carrier_notch.h"
#include "modems/rtty/character_decision.h"
#include "modems/rtty/character_prior.h"
#include "modems/rtty/character_squelch.h"
#include "modems/rtty/ita2.h"
#include "modems/rtty/rtty_modem.h"
#include "modems/rtty/tone_filter.h"
#include "modems/rtty/tone_statistics.h"

namespace tolmira::rtty {
namespace {

constexpr int kHistory = 4096;  // samples of filter output kept; a power of two
constexpr double kFineAfcGain = 0.05;
constexpr double kFineAfcFastGain = 0.25;
constexpr double kFineAfcFastHz = 3.0;
constexpr double kFineAfcFastDb = 15.0;
constexpr double kDriftStepHz = 0.5;
constexpr int kAcquiringCharacters = 8;
constexpr double kLeadAverageWeight = 0.2;
constexpr double kLeadCapDb = 20.0;
constexpr double kMisframedDb = 4.0;
constexpr int kCoastCharacters = CharacterSquelch::kNoiseRunToClose;  // as long as a fade may last
constexpr double kPathEvidenceWeight = 0.1;
constexpr double kPathLogWeightFloor = -10.0;  // no model is ever quite ruled out
constexpr PathModels kPathEvidenceAtStart = {0.0, -5.0, -5.0, -5.0, -5.0};
constexpr double kLearnVetoNats = 3.0;
constexpr double kCoarseJumpHz = 12.0;
constexpr double kTimingGain = 0.15;
constexpr double kRateGain = 0.005;
constexpr double kJumpMargin = 0.5;
constexpr double kRateLimit = 0.02;
constexpr int kFollowedAtStart = 3;  // the set rate counts as that many starts
constexpr double kRateShare = 1.0;  // how far the sender's character rate may be from the set one
constexpr double kEdgeAverageWeight = 0.1;
constexpr double kCoherenceWeight = 0.05;
constexpr double kCoherentAbove = 0.4;
constexpr int kFramingBinsPerBit = 4;
constexpr double kFramingWeight = 0.5;
constexpr double kFramingClearNats = 60.0;
constexpr int kFramingCharacters = 3;
constexpr uint8_t kFramingRecent = (1u << kFramingCharacters) - 1;
constexpr int kFramingLost = 2;
constexpr double kChannelBauds = 1.5;  // the channel filter's cutoff: the matched filter's main lobe and a half

int64_t Round(double x) { return static_cast<int64_t>(std::llround(x)); }

double Decibels(double on, double off) { return 10.0 * std::log10(std::max(on, 1e-30) / std::max(off, 1e-30)); }

}  // namespace

struct Receiver::State {
    Settings settings;
    ToneFilter markFilter, spaceFilter;
    ToneFilter markHalfFilter, spaceHalfFilter;  // over the latest half bit, for the AFC within a bit
    CarrierNotch notch;
    ToneStatistics statistics;
    bool statisticsFresh = true;
    AfcSearch search;
    Ita2Decoder decoder{true};

    int bitLength = 176;       // samples summed by the matched filters
    double bitSamples = 176.0; // exact samples per bit
    std::vector<std::complex<float>> markOut, spaceOut;  // filter outputs by sample index
    std::vector<std::complex<float>> markHalfOut, spaceHalfOut;
    int halfLength = 88;
    int64_t now = 0;           // index of the next sample
    double meanPower = 0.0;

    bool waiting = false;      // a start edge was seen at `fire`; waiting for the frame to arrive
    int64_t scan = 0;          // next candidate start
    int64_t earliest = 0;      // no start before this (the previous stop bit)
    int64_t fire = 0;
    bool tracking = false;
    int coasted = 0;                // characters decided where due, without an edge of their own
    double predictedStart = 0.0;
    double characterSamples = 0.0;  // the sender's character period as followed
    double edgeAverage = 0.0;       // how clear start edges have been lately
    int followed = 0;               // starts followed since the timing was last taken up afresh
    PathModels pathEvidence{};      // each path model's log-likelihood per character, averaged
    struct Phase {
        double fit = 0.0;   // how clear its frames' edges have been, averaged
        uint8_t edges = 0;  // whether its frames had their edges, one bit per character, latest lowest
    };
    std::vector<Phase> framing;     // every phase of the character, a few samples apart

    double offsetHz = 0.0;     // AFC correction of both tones
    double leadAverage = kLeadCapDb;  // how clear the start edges of the decided frames have been
    int openCharacters = 0;         // characters decided since the squelch opened
    double lastLargeErrorHz = 0.0;  // the AFC's last reading, when it was large
    double phaseCoherence = 1.0;  // how well a tone's phase holds from one of its bits to the next, 0..1
    std::complex<double> toneTurn[2];  // each tone's phase turn from one of its bits to the next, as seen lately

    CharacterSquelch squelch;

    // The sender's bit period as followed (a sender's clock may be a per cent or so off).
    double SenderBitSamples() const { return characterSamples / (6.0 + settings.stopBits); }

    int64_t Position(int64_t start, int bit) const {
        return start + Round((bit + 1) * SenderBitSamples()) - 1;
    }
    double MarkPower(int64_t i) const { return std::norm(markOut[static_cast<size_t>(i & (kHistory - 1))]); }
    double SpacePower(int64_t i) const { return std::norm(spaceOut[static_cast<size_t>(i & (kHistory - 1))]); }
    double Llr(int64_t i) const { return statistics.Llr(MarkPower(i), SpacePower(i)); }

    void Retune() {
        markFilter.Retune(settings.markHz + offsetHz);
        spaceFilter.Retune(settings.spaceHz + offsetHz);
        markHalfFilter.Retune(settings.markHz + offsetHz);
        spaceHalfFilter.Retune(settings.spaceHz + offsetHz);
        notch.SetTones(settings.markHz + offsetHz, settings.spaceHz + offsetHz);
    }

    void Reset() {
        bitSamples = kSampleRateHz / settings.baud;
        bitLength = static_cast<int>(std::lround(bitSamples));
        offsetHz = 0.0;
        const double channelHz = kChannelBauds * settings.baud;
        markFilter.Configure(settings.markHz, bitLength, kSampleRateHz, channelHz);
        spaceFilter.Configure(settings.spaceHz, bitLength, kSampleRateHz, channelHz);
        halfLength = std::max(1, bitLength / 2);
        markHalfFilter.Configure(settings.markHz, halfLength, kSampleRateHz, channelHz);
        spaceHalfFilter.Configure(settings.spaceHz, halfLength, kSampleRateHz, channelHz);
        notch.Configure(settings.baud, kSampleRateHz);
        notch.SetTones(settings.markHz, settings.spaceHz);
        phaseCoherence = 1.0;
        toneTurn[0] = toneTurn[1] = {1.0, 0.0};
        search.Configure(settings.markHz, settings.spaceHz, settings.afcRangeHz, kSampleRateHz);
        decoder = Ita2Decoder(settings.unshiftOnSpace);
        std::fill(markOut.begin(), markOut.end(), std::complex<float>{});
        std::fill(spaceOut.begin(), spaceOut.end(), std::complex<float>{});
        std::fill(markHalfOut.begin(), markHalfOut.end(), std::complex<float>{});
        std::fill(spaceHalfOut.begin(), spaceHalfOut.end(), std::complex<float>{});
        statisticsFresh = true;
        waiting = false;
        tracking = false;
        coasted = 0;
        characterSamples = (6.0 + settings.stopBits) * bitSamples;
        followed = kFollowedAtStart;
        leadAverage = kLeadCapDb;
        pathEvidence = kPathEvidenceAtStart;
        framing.assign(static_cast<size_t>(std::lround((6.0 + settings.stopBits) * kFramingBinsPerBit)), Phase{});
        earliest = scan = now + bitLength + 1;
        squelch.Configure(settings.squelch);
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
                    coasted = 0;
                } else if (tracking && squelch.SignalPresent() && coasted < kCoastCharacters &&
                           scan > Round(predictedStart) + bitLength / 2) {
                    // No edge where the next character was due: in a fade or deep in the noise. A
                    // sender keying without pause still sent one there; decide it where it is due.
                    fire = Round(predictedStart);
                    waiting = true;
                    ++coasted;
                } else {
                    ++scan;
                    // Levels learnt from the noise may hide every start edge of a far stronger
                    // signal: two characters without one while no signal is there, and they start
                    // again from the band as it is.
                    if (!squelch.SignalPresent() && scan - earliest > Round(2.0 * characterSamples)) {
                        statistics.Reset(meanPower);
                        earliest = scan;
                    }
                }
                continue;
            }
            int64_t last = fire + bitLength;
            if (tracking) last = std::max(last, Round(predictedStart));
            if (Position(last, 6) >= now) return;
            int64_t best = std::max(earliest, fire - bitLength / 2);
            double bestFit = FrameFit(best);
            for (int64_t start = best + 1; start <= last; ++start) {
                const double fit = FrameFit(start);
                if (fit > bestFit) {
                    bestFit = fit;
                    best = start;
                }
            }
            const int64_t start = FollowTiming(best);
            Decide(start, decoded);
            // A character decided where it was due and found clear is the signal itself (one tone
            // faded away hides the start edges, not the characters): coasting may go on.
            if (squelch.Clear()) coasted = 0;
            earliest = scan = FramingMoved(start) ? Round(predictedStart - 0.75 * bitSamples)
                                                  : start + Round((5.25 + settings.stopBits) * bitSamples);
            waiting = false;
        }
    }

    // How clearly a frame starting at `start` is one on its own edges: mark before the start bit,
    // space in it, mark in the stop bit.
    double FrameEdgesFit(int64_t start) const {
        return Llr(Position(start, -1)) - Llr(Position(start, 0)) + Llr(Position(start, 6));
    }

    // Input lost for a moment (a sound card overrun) moves every later frame by the samples lost: the
    // frames as followed then begin inside characters, and a sender keying without pause gives no
    // idle to find the start bits again by. Every phase of the character is therefore watched: where
    // its frames had their edges (mark, space, and mark in the stop bit) on each of the last few
    // characters, and how clearly on average. When the followed phase has mostly lost its edges and
    // another has had them every time, clearly, the timing moves there at once: the next character is
    // due one character after `start`, less or more by that phase's offset. Noise gives some phase
    // its edges a few times in a row now and then, but not while the followed one keeps its own.
    bool FramingMoved(int64_t start) {
        if (!squelch.SignalPresent()) return false;
        const size_t bins = framing.size();
        const double binSamples = characterSamples / static_cast<double>(bins);
        size_t best = 0;
        for (size_t bin = 0; bin < bins; ++bin) {
            // The phase as a frame within the last character, so that all its samples are at hand.
            const int64_t at = bin == 0 ? start : start - Round(static_cast<double>(bins - bin) * binSamples);
            if (now - Position(at, -1) >= kHistory) continue;
            Phase& phase = framing[bin];
            phase.fit += kFramingWeight * (FrameEdgesFit(at) - phase.fit);
            phase.edges = static_cast<uint8_t>(((phase.edges << 1) | (LooksLikeStart(at) ? 1 : 0)) & kFramingRecent);
            if (phase.edges == kFramingRecent && (best == 0 || phase.fit > framing[best].fit)) best = bin;
        }
        const int lostByFollowed = kFramingCharacters - std::popcount(framing[0].edges);
        if (best == 0 || lostByFollowed < kFramingLost || framing[best].fit < kFramingClearNats ||
            framing[best].fit <= framing[0].fit) {
            return false;
        }
        std::rotate(framing.begin(), framing.begin() + static_cast<std::ptrdiff_t>(best), framing.end());
        followed = kFollowedAtStart;
        // Offsets beyond half a character are the other way round: an earlier start.
        double offset = static_cast<double>(best) * binSamples;
        if (offset > 0.5 * characterSamples) offset -= characterSamples;
        predictedStart = static_cast<double>(start) + characterSamples + offset;
        return true;
    }

    // The path models' weights: how well each has explained the recent characters, normalised.
    PathModels PathLogWeights() const {
        const double high = *std::max_element(pathEvidence.begin(), pathEvidence.end());
        double sum = 0.0;
        for (double e : pathEvidence) sum += std::exp(e - high);
        PathModels weights;
        for (size_t m = 0; m < weights.size(); ++m) {
            weights[m] = std::max(pathEvidence[m] - high - std::log(sum), kPathLogWeightFloor);
        }
        return weights;
    }

    // The start edge alone: mark before the start bit, space in it.
    double EdgeFit(int64_t start) const { return Llr(Position(start, -1)) - Llr(Position(start, 0)); }

    // One character's edges place its start to within a tenth of a bit or so at low SNR; a sender
    // keying without pause places each start one character after the last. Starts near the
    // predicted one are therefore smoothed along with the sender's character rate. A start far from
    // the predicted one is believed only when its edge is clearly better than the predicted one's
    // (after a pause, or from a sender with other stop bits): noise misplaces a frame now and then,
    // and following it would lose the characters around it.
    int64_t FollowTiming(int64_t measured) {
        const double nominal = (6.0 + settings.stopBits) * bitSamples;
        double start = static_cast<double>(measured);
        // Until the squelch opens there is nothing to follow yet: each frame stands alone (the
        // sender's rate as followed so far is kept for when it opens again).
        if (tracking && squelch.Fading()) {
            start = predictedStart;
        } else if (tracking && squelch.SignalPresent()) {
            const double error = start - predictedStart;
            const int64_t predicted = Round(predictedStart);
            if (std::abs(error) <= bitSamples / 3.0) {
                // A line through the starts so far while they are few (the gains of least squares
                // after n starts), then steady smoothing.
                const double n = static_cast<double>(followed++);
                const double timingGain = std::max(kTimingGain, 2.0 * (2.0 * n + 1.0) / ((n + 1.0) * (n + 2.0)));
                const double rateGain = std::max(kRateGain, 6.0 * kRateShare / ((n + 1.0) * (n + 2.0)));
                start = predictedStart + timingGain * error;
                characterSamples = std::clamp(characterSamples + rateGain * error, (1.0 - kRateLimit) * nominal,
                                              (1.0 + kRateLimit) * nominal);
            } else if (EdgeFit(measured) - EdgeFit(predicted) < kJumpMargin * edgeAverage) {
                start = predictedStart;
            } else {
                followed = kFollowedAtStart;
            }
        }
        tracking = true;
        predictedStart = start + characterSamples;
        const int64_t chosen = Round(start);
        edgeAverage += kEdgeAverageWeight * (EdgeFit(chosen) - edgeAverage);
        return chosen;
    }

    void Decide(int64_t start, std::string& decoded) {
        if (statisticsFresh) {
            statistics.Reset(meanPower);
            statisticsFresh = false;
        }
        FrameOutputs frame;
        for (int bit = -1; bit < 7; ++bit) {
            const size_t i = static_cast<size_t>(Position(start, bit) & (kHistory - 1));
            frame.mark[static_cast<size_t>(bit + 1)] = markOut[i];
            frame.space[static_cast<size_t>(bit + 1)] = spaceOut[i];
        }
        const double driftStepRad = 2.0 * std::numbers::pi * kDriftStepHz / kSampleRateHz * SenderBitSamples();
        auto steps = SenderPhaseSteps(settings.markHz + offsetHz, settings.spaceHz + offsetHz, SenderBitSamples(),
                                      kSampleRateHz);
        // A sender that starts every bit afresh turns each tone by an amount of its own each bit, as
        // learnt from the recent characters.
        PhaseSteps& restarted = steps[kPhaseRestarted];
        // Its stop bits are one element: longer than a bit, they end at another phase.
        restarted.leadAligned = settings.stopBits == 1.0;
        for (int t = 0; t < 2; ++t) {
            const double size = std::abs(toneTurn[t]);
            const std::complex<double> step = size > 0.0 ? std::conj(toneTurn[t]) / size : std::complex<double>(1.0, 0.0);
            (t == 0 ? restarted.markOwn : restarted.spaceOwn) = step;
            (t == 0 ? restarted.markOther : restarted.spaceOther) = step;
        }
        const CharacterDecision decision = DecideCharacter(frame, statistics, CharacterLogPrior(decoder.Case()),
                                                           PathLogWeights(), steps, driftStepRad);
        const int code = decision.code;
        bool mark[7];
        mark[0] = false;
        mark[6] = true;
        for (int bit = 0; bit < 5; ++bit) mark[bit + 1] = ((code >> bit) & 1) != 0;
        double on = 0.0, off = 0.0, expectedOn = 0.0;
        // The bit before the start bit and the start bit: a frame that begins in the noise just
        // before a signal has these poor however good its data bits are.
        const double leadOn = MarkPower(Position(start, -1)) + SpacePower(Position(start, 0));
        const double leadOff = SpacePower(Position(start, -1)) + MarkPower(Position(start, 0));
        std::complex<double> turn, within, toneSum[2];
        double turnCos = 0.0, turnWeight = 0.0;
        // The tones' levels are learnt quickly until the squelch has been open for a while.
        const bool acquiring = !squelch.SignalPresent() || openCharacters < kAcquiringCharacters;
        openCharacters = squelch.SignalPresent() ? openCharacters + 1 : 0;
        for (int bit = 0; bit < 7; ++bit) {
            const int64_t i = Position(start, bit);
            const double m = MarkPower(i), s = SpacePower(i);
            on += mark[bit] ? m : s;
            off += mark[bit] ? s : m;
            expectedOn += statistics.KeyedPower(mark[bit] ? 0 : 1);
            if (bit > 0 && mark[bit] == mark[bit - 1]) {
                const auto& out = mark[bit] ? markOut : spaceOut;
                const int64_t j = Position(start, bit - 1);
                // Weighed by the tone's worth, so that a faded tone's noise does not steer the AFC.
                const std::complex<double> pair = statistics.Weight(mark[bit] ? 0 : 1) *
                        std::complex<double>(out[static_cast<size_t>(i & (kHistory - 1))]) *
                        std::conj(std::complex<double>(out[static_cast<size_t>(j & (kHistory - 1))]));
                turn += pair;
                toneSum[mark[bit] ? 0 : 1] += pair;
                turnCos += pair.real();
                turnWeight += std::abs(pair);
            }
            // Within a bit that has its own tone on either side (no change of tone blurs it, and a
            // sender whose phase jumps at every bit keeps it within the bit): its second half
            // against its first.
            const bool prior = bit == 0 ? true : mark[bit - 1];  // the bit before the start bit is mark
            if (bit < 6 && prior == mark[bit] && mark[bit + 1] == mark[bit]) {
                const auto& half = mark[bit] ? markHalfOut : spaceHalfOut;
                const int64_t second = Position(start, bit);
                const int64_t first = second - halfLength;
                within += statistics.Weight(mark[bit] ? 0 : 1) *
                          std::complex<double>(half[static_cast<size_t>(second & (kHistory - 1))]) *
                          std::conj(std::complex<double>(half[static_cast<size_t>(first & (kHistory - 1))]));
            }
        }
        CharacterQuality quality;
        quality.charDb = Decibels(on, off);
        quality.leadDb = Decibels(leadOn, leadOff);
        quality.levelDb = Decibels(on, expectedOn);
        quality.idle = code == kCodeLetters;
        // Framed on a data bit's edge instead of the start bit's, a frame's data bits still look
        // clear but its start edge mostly does not: the timing is then taken up afresh.
        leadAverage += kLeadAverageWeight * (std::min(quality.leadDb, kLeadCapDb) - leadAverage);
        if (tracking && leadAverage < kMisframedDb) {
            tracking = false;
            followed = kFollowedAtStart;
            leadAverage = kLeadCapDb;
        }
        std::string text;
        decoder.Decode(static_cast<uint8_t>(code), text);
        squelch.Admit(quality, text, decoded);
        // The tones' levels follow the signal into a fade and out of it (threshold tracking); the
        // other loops coast through it: a character too poor to tell a signal by says nothing about
        // the path, the sender's phases or the tuning.
        for (int bit = 0; bit < 7; ++bit) {
            const int64_t i = Position(start, bit);
            const double m = MarkPower(i), s = SpacePower(i);
            // A bit that plainly contradicts its character's decision (a misframed character as a
            // signal begins) would teach the wrong tone's noise; it is left out.
            const double llr = statistics.Llr(m, s);
            if ((mark[bit] ? llr : -llr) > -kLearnVetoNats) statistics.Learn(m, s, mark[bit], acquiring);
        }
        const bool clear = squelch.SignalPresent() && !squelch.Fading();

        // Noise says nothing about the path: the models are judged on a signal only, and start again
        // from steady phases (the usual case on the air) each time the squelch closes.
        if (clear) {
            for (size_t m = 0; m < pathEvidence.size(); ++m) {
                pathEvidence[m] += kPathEvidenceWeight * (decision.models[m] - pathEvidence[m]);
            }
        } else if (!squelch.SignalPresent()) {
            pathEvidence = kPathEvidenceAtStart;
        }

        // A sender whose phase jumps at every bit turns a tone's phase at random from one bit to the
        // next: the AFC then measures within bits, at a quarter of the precision.
        if (clear && turnWeight > 0.0) {
            phaseCoherence += kCoherenceWeight * (turnCos / turnWeight - phaseCoherence);
            for (int t = 0; t < 2; ++t) toneTurn[t] += kCoherenceWeight * (toneSum[t] - toneTurn[t]);
        }
        const bool acrossBits = phaseCoherence > kCoherentAbove;
        const std::complex<double> measured = acrossBits ? turn : within;
        const double lagSamples = acrossBits ? SenderBitSamples() : halfLength;
        if (settings.afc && clear && std::abs(measured) > 0.0) {
            const double errorHz = std::arg(measured) * kSampleRateHz / (2.0 * std::numbers::pi * lagSamples);
            // Large errors on a clear signal (after a coarse jump) are closed quickly; the last hertz,
            // and anything on a weak signal, whose error readings scatter, slowly.
            // One misdecided character reads a large error now and then: quickly only on two in a row.
            const bool large = std::abs(errorHz) > kFineAfcFastHz && quality.charDb > kFineAfcFastDb;
            const bool fast = large && lastLargeErrorHz * errorHz > 0.0;
            lastLargeErrorHz = large ? errorHz : 0.0;
            const double gain = fast ? kFineAfcFastGain : kFineAfcGain;
            offsetHz = std::clamp(offsetHz + gain * errorHz, -settings.afcRangeHz, settings.afcRangeHz);
            Retune();
        }

    }

    void Push(int16_t sample, std::string& decoded) {
        const double x = notch.Push(sample / 32768.0);
        const std::complex<double> m = markFilter.Push(x), s = spaceFilter.Push(x);
        const size_t slot = static_cast<size_t>(now & (kHistory - 1));
        markOut[slot] = std::complex<float>(m);
        spaceOut[slot] = std::complex<float>(s);
        markHalfOut[slot] = std::complex<float>(markHalfFilter.Push(x));
        spaceHalfOut[slot] = std::complex<float>(spaceHalfFilter.Push(x));
        meanPower += (0.5 * (std::norm(m) + std::norm(s)) - meanPower) / 2000.0;
        ++now;
        search.Avoid(notch.Active(), notch.CarrierHz());
        if (settings.afc && search.Push(x)) {
            double found = 0.0;
            if (!squelch.SignalPresent() && search.BestOffset(found) && std::abs(found - offsetHz) > kCoarseJumpHz) {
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
    state_->markHalfOut.resize(kHistory);
    state_->spaceHalfOut.resize(kHistory);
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

bool Receiver::SquelchOpen() const { return state_->squelch.Open(); }

}  // namespace tolmira::rtty
