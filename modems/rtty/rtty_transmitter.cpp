// The transmitter: phase-continuous AFSK keyed by start bit, five data bits and the stop bits, with
// idle LTRS before and after the text so that a receiver can find the signal and its timing, and
// short raised-cosine ramps at key-up and key-down so that the transmitter does not click.
#include <cmath>
#include <deque>
#include <numbers>

#include "modems/rtty/ita2.h"
#include "modems/rtty/rtty_modem.h"

namespace tolmira::rtty {
namespace {

constexpr int kIdleBefore = 5;   // LTRS sent before the first character of text
constexpr int kIdleAfter = 3;    // LTRS sent after the last one
constexpr int kRampSamples = 32; // 4 ms
constexpr double kAmplitude = 16000.0;

enum class Stage { Off, Leading, Running, Closing, RampingDown };

}  // namespace

struct Transmitter::State {
    Settings settings;
    Ita2Encoder encoder{true};
    std::deque<char> text;
    std::vector<uint8_t> pendingCodes;  // a shift and its character, or one code
    size_t pendingNext = 0;

    Stage stage = Stage::Off;
    bool stopRequested = false;
    int idleLeft = 0;
    uint8_t code = kCodeLetters;  // the character on the line
    double charSamples = 0.0;     // samples of the character on the line sent so far
    double phaseRad = 0.0;
    int ramp = 0;                 // 0..kRampSamples

    double BitSamples() const { return kSampleRateHz / settings.baud; }
    double CharLength() const { return (6.0 + settings.stopBits) * BitSamples(); }

    bool MarkAt(double samplesIntoChar) const {
        const int bit = static_cast<int>(samplesIntoChar / BitSamples());
        if (bit == 0) return false;        // start bit: space
        if (bit >= 6) return true;         // stop bits: mark
        return ((code >> (bit - 1)) & 1) != 0;
    }

    // The code for the next character period, or false when the transmission is over.
    bool NextCode() {
        if (stage == Stage::Leading) {
            if (--idleLeft > 0) {
                code = kCodeLetters;
                return true;
            }
            stage = Stage::Running;
        }
        if (stage == Stage::Running) {
            while (pendingNext >= pendingCodes.size() && !text.empty()) {
                pendingCodes.clear();
                pendingNext = 0;
                encoder.Encode(text.front(), pendingCodes);
                text.pop_front();
            }
            if (pendingNext < pendingCodes.size()) {
                code = pendingCodes[pendingNext++];
                return true;
            }
            if (!stopRequested) {
                code = kCodeLetters;
                return true;
            }
            stage = Stage::Closing;
            idleLeft = kIdleAfter;
        }
        if (stage == Stage::Closing && idleLeft-- > 0) {
            code = kCodeLetters;
            return true;
        }
        return false;
    }
};

Transmitter::Transmitter(const Settings& settings) : state_(new State) { Configure(settings); }

Transmitter::~Transmitter() { delete state_; }

void Transmitter::Configure(const Settings& settings) {
    state_->settings = settings;
    state_->encoder.SetUnshiftOnSpace(settings.unshiftOnSpace);
}

void Transmitter::Queue(std::string_view text) {
    state_->text.insert(state_->text.end(), text.begin(), text.end());
}

void Transmitter::ClearQueue() {
    state_->text.clear();
    if (state_->pendingNext < state_->pendingCodes.size()) state_->encoder.ForgetCase();
    state_->pendingCodes.clear();
    state_->pendingNext = 0;
}

void Transmitter::Start() {
    State& s = *state_;
    s.stopRequested = false;
    if (s.stage != Stage::Off && s.stage != Stage::RampingDown) return;
    s.stage = Stage::Leading;
    s.idleLeft = kIdleBefore + 1;  // NextCode counts this one down at once
    s.encoder.ResetToLetters();
    s.NextCode();
    s.charSamples = 0.0;
    s.ramp = 0;
}

void Transmitter::Stop() {
    if (state_->stage != Stage::Off) state_->stopRequested = true;
}

void Transmitter::Abort() {
    ClearQueue();
    if (state_->stage != Stage::Off) state_->stage = Stage::RampingDown;
}

Transmitter::Phase Transmitter::CurrentPhase() const {
    switch (state_->stage) {
        case Stage::Off: return Phase::Idle;
        case Stage::Leading:
        case Stage::Running: return state_->stopRequested ? Phase::Finishing : Phase::Sending;
        case Stage::Closing:
        case Stage::RampingDown: return Phase::Finishing;
    }
    return Phase::Idle;
}

size_t Transmitter::Render(int16_t* out, size_t count) {
    State& s = *state_;
    size_t written = 0;
    while (written < count && s.stage != Stage::Off) {
        if (s.stage == Stage::RampingDown) {
            if (s.ramp == 0) {
                s.stage = Stage::Off;
                break;
            }
            --s.ramp;
        } else {
            if (s.charSamples >= s.CharLength()) {
                s.charSamples -= s.CharLength();
                if (!s.NextCode()) {
                    // Key down on the stop bit's mark tone.
                    s.stage = Stage::RampingDown;
                    s.code = kCodeLetters;
                    s.charSamples = s.CharLength() - 1.0;
                    continue;
                }
            }
            if (s.ramp < kRampSamples) ++s.ramp;
        }
        const bool mark = s.stage == Stage::RampingDown || s.MarkAt(s.charSamples);
        const double toneHz = mark ? s.settings.markHz : s.settings.spaceHz;
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * s.ramp / kRampSamples);
        out[written++] = static_cast<int16_t>(std::lround(kAmplitude * gain * std::sin(s.phaseRad)));
        s.phaseRad += 2.0 * std::numbers::pi * toneHz / kSampleRateHz;
        if (s.phaseRad > 2.0 * std::numbers::pi) s.phaseRad -= 2.0 * std::numbers::pi;
        if (s.stage != Stage::RampingDown) s.charSamples += 1.0;
    }
    return written;
}

}  // namespace tolmira::rtty
