// PSK31 receiver and transmitter at 8000 samples per second, 16-bit mono: BPSK31 and QPSK31 (upper
// and lower sideband, rate 1/2 K=5 convolutional code) over varicode. Both objects take and give
// blocks of any size, allocate nothing per block and keep all state inside, so two receivers run
// side by side and one sample at a time gives the same text as a whole file.
#pragma once

#include "modems/audio/modem_rate.h"
#include "modems/audio/transmit_phase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolmira::psk31 {

inline constexpr int kSampleRateHz = audio::kModemRateHz;
inline constexpr double kBaud = 31.25;

// BPSK31, or QPSK31 on the upper or the lower sideband.
enum class Mode { Bpsk, QpskUpper, QpskLower };

// How the receiver listens and the transmitter sends (frequency and mode). Faralon's defaults.
struct Settings {
    double frequencyHz = 1000.0;
    double searchHz = 25.0;    // acquires the strongest PSK31 signal within +-searchHz of frequencyHz
    double afcLimitHz = 50.0;  // the AFC follows the signal at most this far from frequencyHz
    int squelch = 50;          // 0 prints everything; 99 needs a very clean signal
    Mode mode = Mode::Bpsk;
};

class Receiver {
public:
    explicit Receiver(const Settings& settings = Settings{});
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // A new frequency, search range or mode starts a new search; the AFC limit and the squelch
    // apply to the signal being received.
    void Configure(const Settings& settings);
    // Looks for a signal afresh around the set frequency, as when the operator tunes to it again.
    void StartSearch();

    // Decodes samples; each decoded character's code is appended to decoded.
    void Process(const int16_t* samples, size_t count, std::string& decoded);

    double FrequencyHz() const;  // the receive frequency after acquisition and AFC
    int Level() const;           // signal level on the display's 0..100 scale
    int Quality() const;         // the phase quality the squelch judges, 0..99
    bool SquelchOpen() const;    // printing: a signal is there and not in a dip

private:
    struct State;
    State* state_;
};

class Transmitter {
public:
    using Phase = audio::TransmitPhase;

    explicit Transmitter(const Settings& settings = Settings{});
    ~Transmitter();
    Transmitter(const Transmitter&) = delete;
    Transmitter& operator=(const Transmitter&) = delete;

    // The carrier moves to settings.frequencyHz at once; settings.mode is the next transmission's
    // (a transmission keeps the mode it started in). The receiver's other settings do not apply.
    void Configure(const Settings& settings);
    // Sent in Morse after the closing carrier of each transmission stopped from now on; empty:
    // none. A transmission already finishing keeps the identification it was stopped with.
    void SetCwId(std::string_view text);

    void Queue(uint8_t code);
    void Queue(std::string_view text);
    void ClearQueue();

    // Starts sending: idle reversals until text is queued.
    void Start();
    // Sends what is queued, a second of unmodulated carrier (the postamble), then the
    // identification; then Idle.
    void Stop();
    // Stops at once (the output ramps down within a few milliseconds so the transmitter does not click).
    void Abort();

    // Fills out with up to count samples and returns how many it wrote; fewer than count only when
    // the transmission ended (Phase Idle). Writes nothing while Idle.
    size_t Render(int16_t* out, size_t count);

    Phase CurrentPhase() const;

private:
    struct State;
    State* state_;
};

}  // namespace tolmira::psk31
