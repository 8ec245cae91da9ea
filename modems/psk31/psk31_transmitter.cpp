// The transmitter: varicode bits (through the convolutional code for QPSK31) become phase changes;
// each symbol's carrier is shaped by a raised cosine spanning two symbol periods, so a reversal
// passes through zero amplitude and a steady phase keeps the full carrier.
#include "modems/audio/oscillator.h"
#include "modems/psk31/convolutional_code.h"
#include "modems/psk31/morse.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/psk31/psk31_symbols.h"
#include "modems/psk31/qpsk_trellis.h"
#include "modems/psk31/varicode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <deque>
#include <string>
#include <vector>

namespace tolmira::psk31 {

namespace {

constexpr double kPeak = 0.5 * 32767.0;  // 6 dB below full scale leaves room for the radio's ALC
constexpr int kPreambleSymbols = 64;     // two seconds of reversals for the receiver to lock
constexpr int kPostambleSymbols = 32;    // a second of unmodulated carrier: the receivers' squelch closes on it
constexpr int kCwDotSamples = kSampleRateHz * 60 / 1000;  // 20 words per minute
constexpr int kCwEdgeSamples = kSampleRateHz * 5 / 1000;   // keying edges without clicks
constexpr int kAbortSamples = kSampleRateHz * 4 / 1000;

enum class Stage { Off, Preamble, Text, Postamble, Tail, Cw, Ramp };

}  // namespace

struct Transmitter::State {
    double frequencyHz = 1000.0;
    Mode mode = Mode::Bpsk;      // of the transmission under way
    Mode nextMode = Mode::Bpsk;  // for the next start
    std::deque<uint8_t> queue;
    std::string cwId;      // of the transmission finishing
    std::string nextCwId;  // for the next stop
    bool stopRequested = false;

    Stage stage = Stage::Off;
    int stageCount = 0;      // symbols left in the preamble or postamble
    std::string_view bits;   // of the character being sent, with its gap
    std::string current;     // storage for bits
    ConvolutionalEncoder encoder;
    int phaseQuarters = 0;   // the carrier phase of the current symbol
    std::complex<double> previous{0.0, 0.0}, present{0.0, 0.0};
    int sampleInSymbol = 0;
    std::array<double, kSamplesPerSymbol> rise{};  // the raised cosine's first half

    std::vector<MorseElement> morse;
    size_t morseIndex = 0;
    int morseSamplesLeft = 0;
    double keyEnvelope = 0.0;  // 0..1 along the keying edge
    double rampGain = 1.0;

    audio::Oscillator carrier;

    Phase CurrentPhase() const {
        if (stage == Stage::Off) return Phase::Idle;
        return stopRequested ? Phase::Finishing : Phase::Sending;
    }

    int NextTextBit() {
        if (bits.empty()) {
            if (queue.empty()) return 0;  // idle: reversals while nothing is queued
            current = std::string(VaricodeOf(queue.front())) + "00";
            queue.pop_front();
            bits = current;
        }
        const int bit = bits.front() == '1' ? 1 : 0;
        bits.remove_prefix(1);
        return bit;
    }

    void Modulate(int bit) {
        if (mode == Mode::Bpsk) {
            if (bit == 0) phaseQuarters += 2;
        } else {
            const int turn = kQpskQuarterTurns[encoder.Push(bit)];
            phaseQuarters += mode == Mode::QpskUpper ? turn : 4 - turn;
        }
        phaseQuarters &= 3;
        present = QuarterTurn<double>(phaseQuarters);
    }

    // Chooses the next symbol.
    void NextSymbol() {
        previous = present;
        switch (stage) {
            case Stage::Preamble:
                Modulate(0);
                if (--stageCount == 0) stage = Stage::Text;
                return;
            case Stage::Text:
                if (stopRequested && bits.empty() && queue.empty()) {
                    stage = Stage::Postamble;
                    // QPSK's decoder gives each bit out a Viterbi depth late: the postamble
                    // outlasts that, so the last character is out before the carrier ends.
                    stageCount = kPostambleSymbols + (mode == Mode::Bpsk ? 0 : QpskTrellis::kDepth);
                    NextSymbol();
                    return;
                }
                Modulate(NextTextBit());
                return;
            case Stage::Postamble:
                // Logical ones: no phase change, on QPSK too once its register is full of them.
                Modulate(1);
                if (--stageCount == 0) stage = Stage::Tail;
                return;
            case Stage::Tail:
                present = 0.0;  // the last pulse fades out over one symbol
                stage = Stage::Cw;
                morse = MorseOf(cwId);
                morseIndex = 0;
                morseSamplesLeft = morse.empty() ? 0 : morse[0].units * kCwDotSamples;
                return;
            default:
                return;
        }
    }

    // The shaped symbols on the carrier's phasor for this sample.
    double PskSample(std::complex<double> phasor) {
        if (sampleInSymbol == 0) NextSymbol();
        const double w = rise[sampleInSymbol];
        const std::complex<double> envelope = previous * (1.0 - w) + present * w;
        sampleInSymbol = (sampleInSymbol + 1) % kSamplesPerSymbol;
        return (envelope * phasor).real();
    }

    // The CW identification, keyed with raised-cosine edges; NaN when it is over.
    double CwSample(std::complex<double> phasor) {
        while (morseSamplesLeft == 0 && morseIndex < morse.size()) {
            if (++morseIndex < morse.size()) morseSamplesLeft = morse[morseIndex].units * kCwDotSamples;
        }
        const bool down = morseIndex < morse.size() && morse[morseIndex].keyDown;
        if (morseIndex >= morse.size() && keyEnvelope <= 0.0) return std::nan("");
        keyEnvelope = std::clamp(keyEnvelope + (down ? 1.0 : -1.0) / kCwEdgeSamples, 0.0, 1.0);
        if (morseSamplesLeft > 0) --morseSamplesLeft;
        return audio::RaisedCosine(keyEnvelope / 2.0) * phasor.real();
    }

    void Finish() {
        stage = Stage::Off;
        stopRequested = false;
        bits = {};
        queue.clear();
        previous = present = 0.0;
        sampleInSymbol = 0;
        keyEnvelope = 0.0;
    }
};

Transmitter::Transmitter(const Settings& settings) : state_(new State) {
    for (int i = 0; i < kSamplesPerSymbol; ++i) {
        state_->rise[i] = audio::RaisedCosine(i / (2.0 * kSamplesPerSymbol));
    }
    Configure(settings);
}

Transmitter::~Transmitter() { delete state_; }

void Transmitter::Configure(const Settings& settings) {
    state_->frequencyHz = settings.frequencyHz;
    state_->nextMode = settings.mode;
}

void Transmitter::Queue(uint8_t code) {
    state_->queue.push_back(code);
}

void Transmitter::Queue(std::string_view text) {
    for (char c : text) Queue(static_cast<uint8_t>(c));
}

void Transmitter::ClearQueue() { state_->queue.clear(); }

void Transmitter::Start() {
    State& s = *state_;
    if (s.stage != Stage::Off) return;
    s.mode = s.nextMode;
    s.stage = Stage::Preamble;
    s.stageCount = kPreambleSymbols;
    s.stopRequested = false;
    s.encoder.Reset();
    s.phaseQuarters = 0;
    s.previous = s.present = 0.0;
    s.sampleInSymbol = 0;
    s.rampGain = 1.0;
}

void Transmitter::SetCwId(std::string_view text) {
    state_->nextCwId = std::string(text);
}

void Transmitter::Stop() {
    State& s = *state_;
    if (s.stage == Stage::Off || s.stopRequested) return;
    s.stopRequested = true;
    s.cwId = s.nextCwId;
}

void Transmitter::Abort() {
    State& s = *state_;
    if (s.stage == Stage::Off) return;
    s.queue.clear();
    s.stopRequested = true;
    s.stage = Stage::Ramp;
    s.rampGain = 1.0;
}

size_t Transmitter::Render(int16_t* out, size_t count) {
    State& s = *state_;
    s.carrier.Tune(s.frequencyHz, kSampleRateHz);
    size_t written = 0;
    while (written < count && s.stage != Stage::Off) {
        const std::complex<double> phasor = s.carrier.Next();
        double value = 0.0;
        if (s.stage == Stage::Ramp) {
            // Whatever was on the air fades within a few milliseconds.
            s.rampGain -= 1.0 / kAbortSamples;
            if (s.rampGain <= 0.0) {
                s.Finish();
                break;
            }
            const double w = s.rise[s.sampleInSymbol];
            const std::complex<double> envelope = s.previous * (1.0 - w) + s.present * w;
            value = s.rampGain * ((envelope * phasor).real() + s.keyEnvelope * phasor.real());
        } else if (s.stage == Stage::Cw) {
            value = s.CwSample(phasor);
        } else {
            value = s.PskSample(phasor);
        }
        if (std::isnan(value)) {
            s.Finish();
            break;
        }
        out[written++] = static_cast<int16_t>(std::lround(kPeak * value));
    }
    return written;
}

Transmitter::Phase Transmitter::CurrentPhase() const { return state_->CurrentPhase(); }

}  // namespace tolmira::psk31
