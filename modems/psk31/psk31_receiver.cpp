// The receiver, put together from its blocks: the band is mixed down and decimated
// (downconverter.h), filtered by the pulse's matched filter (matched_filter.h) and sampled at each
// symbol's instant (symbol_timing.h); the carrier loop (carrier_loop.h) turns each symbol onto the
// axes and steers the mixer within the AFC limit; the detectors (bpsk_detector.h, qpsk_detector.h)
// decide the bits, the squelch (psk31_squelch.h) judges whether they print, and the character gate
// (character_gate.h) turns them into text. The acquisition search (acquisition_search.h) finds a
// signal in the search range and retunes the mixer to it; once the loop holds a signal, the
// search waits while it fades and takes over again only when it has been lost.
#include "modems/psk31/acquisition_search.h"
#include "modems/psk31/bpsk_detector.h"
#include "modems/psk31/carrier_loop.h"
#include "modems/psk31/character_gate.h"
#include "modems/psk31/downconverter.h"
#include "modems/psk31/matched_filter.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/psk31/psk31_squelch.h"
#include "modems/psk31/qpsk_detector.h"
#include "modems/psk31/symbol_timing.h"

#include <algorithm>
#include <cmath>

namespace tolmira::psk31 {

namespace {

constexpr double kFineRetuneHz = 0.4;    // closer than this the carrier loop pulls in at once
constexpr double kNearRetuneHz = 3.0;    // once locked, the loop follows a signal this close
constexpr float kLostQuality = 0.25f;    // below this the signal may be gone
constexpr int kLostSymbols = 3 * 31;     // for this long
constexpr float kLevelAverage = 1.0f / 16.0f;
constexpr int kBackSymbols = 32;        // open again after a dip for this long: the signal is back

}  // namespace

struct Receiver::State {
    Settings settings;

    Downconverter downconverter;
    AcquisitionSearch search;
    MatchedFilter matched;
    SymbolTiming timing;
    CarrierLoop loop;
    BpskDetector bpsk;
    QpskDetector qpsk;
    Squelch squelch;
    CharacterGate gate;
    std::string faded;  // decoded while a held signal was in a dip: printed if it comes back
    bool dipped = false;  // the signal is not back yet from a dip
    int backSymbols = 0;  // printing again after a dip, for so many symbols

    bool tracking = false;      // a signal was found and the mixer sits on it
    bool locked = false;        // the loop has held it cleanly since the last retune
    int lowQualitySymbols = 0;  // in a row
    double lockedOffsetHz = 0.0;
    float levelPower = 0.0f;
    bool qpskHolds = false;     // the QPSK detector reads a signal at the mixer

    void ApplyModes() {
        squelch.Configure(settings.squelch, settings.mode);
        qpsk.Configure(settings.mode == Mode::QpskLower);
    }

    void ResetDetection() {
        bpsk.Reset();
        qpsk.Reset();
        qpskHolds = false;
        gate.Reset();
        faded.clear();
        dipped = false;
        backSymbols = 0;
        RestartQuality();
    }

    void RestartQuality() {
        locked = false;
        timing.Restart();
        squelch.Restart();
    }

    void StartSearch() {
        tracking = false;
        loop.ForgetDrift();
        lowQualitySymbols = 0;
        lockedOffsetHz = 0.0;
        downconverter.Tune(settings.frequencyHz);
        search.Forget();
    }

    // The mixer may stray from the set frequency by the AFC limit, or as far as acquisition took it.
    void MoveMixer(double hz) {
        const double reach = std::max(settings.afcLimitHz, std::abs(lockedOffsetHz));
        downconverter.Tune(std::clamp(hz, settings.frequencyHz - reach, settings.frequencyHz + reach));
    }

    void OnFound(double offsetHz) {
        // While the loop has not locked, a better estimate retunes it; once locked, it follows,
        // and a fade is coasted through: while a signal the loop held is weak, the search waits.
        const bool fading = locked && squelch.Dipping();
        const double nearHz = locked ? kNearRetuneHz : kFineRetuneHz;
        // A QPSK signal copied well is kept even where the search has not found it itself: its
        // fourth-power line is weak, and a look at the noise beside it may point elsewhere.
        const bool held = tracking || qpskHolds;
        if (held && (std::abs(offsetHz) < nearHz || squelch.Average() >= kLostQuality || fading)) return;
        // A new signal: the loop has to lock to it before the squelch may open, and a clean one
        // should open it within a few symbols.
        RestartQuality();
        const double target = std::clamp(downconverter.Hz() + offsetHz, settings.frequencyHz - settings.searchHz,
                                          settings.frequencyHz + settings.searchHz);
        tracking = true;
        lowQualitySymbols = 0;
        lockedOffsetHz = target - settings.frequencyHz;
        downconverter.Tune(target);
        search.Forget();
    }

    // After the squelch has judged a symbol: a signal of low quality for seconds has been lost,
    // unless it is a BPSK signal being held through a fade.
    void FollowLock() {
        if (squelch.Clean()) locked = true;
        if (tracking && squelch.Average() < kLostQuality) {
            if (++lowQualitySymbols > kLostSymbols && !squelch.Held()) StartSearch();
        } else {
            lowQualitySymbols = 0;
        }
    }

    void OnBaseband(Complex z, std::string& decoded) {
        const double low = settings.frequencyHz - settings.searchHz - downconverter.Hz();
        const double high = settings.frequencyHz + settings.searchHz - downconverter.Hz();
        if (const auto found = search.Push(z, low, high, settings.mode == Mode::Bpsk ? 2 : 4)) OnFound(*found);
        if (settings.mode != Mode::Bpsk) qpsk.Hear(z);
        Complex symbol;
        if (timing.Push(matched.Push(z), symbol)) OnSymbol(symbol, decoded);
    }

    void OnSymbol(Complex raw, std::string& decoded) {
        const Complex r = loop.Derotate(raw);
        const float power = std::norm(r);
        levelPower += kLevelAverage * (power - levelPower);
        if (settings.mode == Mode::Bpsk) {
            const BpskDecision d = bpsk.Push(r);
            // Where the changes decide, the loop does not follow the path's turns, and the drift
            // it would learn from them is the fading's, not the sender's: left to grow, it carries
            // the mixer hertz away from a signal that is still there.
            if (!d.loopFollows && squelch.Open()) loop.ForgetDrift();
            MoveMixer(downconverter.Hz() + loop.Steer(d.phaseError));
            squelch.Update({d.coherentAgreement, d.detectorAgreement, power, levelPower});
            FollowLock();
            if (d.bit) Print(*d.bit, BpskDetector::kDelaySymbols, decoded);
            return;
        }
        const QpskDecision d = qpsk.Push(r);
        qpskHolds = d.holds;
        MoveMixer(downconverter.Hz() + (d.strong ? loop.Steer(d.phaseError) : loop.SteerNarrow(d.phaseError)));
        squelch.Update({d.agreement, d.agreement, d.power, d.power});
        FollowLock();
        if (d.bit) Print(*d.bit, QpskTrellis::kDepth, decoded);
        if (d.moveHz != 0.0) MoveMixer(downconverter.Hz() + d.moveHz);
    }

    // In a dip of a held signal the characters are the best guess of what was sent; they wait for
    // the signal to come back, and go if it has ended instead. Noise after a signal's end now and
    // then agrees well enough for a few symbols to open the squelch again: the signal counts as
    // back, and what waited is printed, only once the squelch has stayed open for a second.
    void Print(int bit, int pipelineSymbols, std::string& decoded) {
        const auto c = gate.Push(bit, squelch.Present(), pipelineSymbols);
        if (!squelch.Open()) {
            backSymbols = 0;
            dipped = squelch.Present();
            if (!dipped) {
                faded.clear();
            } else if (c) {
                faded.push_back(static_cast<char>(*c));
            }
            return;
        }
        if (dipped && ++backSymbols < kBackSymbols) {
            if (c) faded.push_back(static_cast<char>(*c));
            return;
        }
        dipped = false;
        decoded += faded;
        faded.clear();
        if (c) decoded.push_back(static_cast<char>(*c));
    }
};

Receiver::Receiver(const Settings& settings) : state_(new State) {
    state_->settings = settings;
    state_->settings.searchHz = std::max(0.0, settings.searchHz);
    state_->settings.afcLimitHz = std::max(0.0, settings.afcLimitHz);
    state_->ApplyModes();
    state_->StartSearch();
}

Receiver::~Receiver() { delete state_; }

void Receiver::Configure(const Settings& settings) {
    State& s = *state_;
    const Settings old = s.settings;
    s.settings = settings;
    s.settings.searchHz = std::max(0.0, settings.searchHz);
    s.settings.afcLimitHz = std::max(0.0, settings.afcLimitHz);
    s.ApplyModes();
    if (s.settings.mode != old.mode) s.ResetDetection();
    if (s.settings.mode != old.mode || s.settings.frequencyHz != old.frequencyHz || s.settings.searchHz != old.searchHz) {
        s.StartSearch();
    } else {
        s.MoveMixer(s.downconverter.Hz());
    }
}

void Receiver::StartSearch() { state_->StartSearch(); }

void Receiver::Process(const int16_t* samples, size_t count, std::string& decoded) {
    State& s = *state_;
    Complex z;
    for (size_t n = 0; n < count; ++n) {
        if (s.downconverter.Push(samples[n], z)) s.OnBaseband(z, decoded);
    }
}

double Receiver::FrequencyHz() const { return state_->downconverter.Hz(); }

int Receiver::Level() const {
    // A carrier of amplitude a (full scale 1) leaves a/2 after mixing; the display's scale is the
    // spectrum's: 80 dB from 0 to 100.
    const double amplitude = 2.0 * std::sqrt(state_->levelPower);
    const double db = 20.0 * std::log10(amplitude + 1e-12);
    return static_cast<int>(std::lround(std::clamp((db + 80.0) * 1.25, 0.0, 100.0)));
}

int Receiver::Quality() const { return state_->squelch.Quality(); }

bool Receiver::SquelchOpen() const { return state_->squelch.Open(); }

}  // namespace tolmira::psk31
