// One running engine between the library's routines and its audio: the receiver, the spectrum
// and the transmitter of the modem core, the settings the routines give them, the notifications
// they cause and the keying of the transmitter. Platform-free; the library's worker thread feeds
// it audio (Receive, Transmit) while the caller's window thread calls the routines, so every
// member takes one lock and holds it only for the work on one block.
//
// Notifications: 0 ("RX Mode") at Begin; 2024 with the receive frequency and level once every
// frame of audio, receiving or transmitting; 2025 for each decoded character; 2026 with 1 when a
// transmission starts, 3 while it finishes what is queued and the CW identification, 0 when the
// last of it has been played (TransmissionPlayed) or it was aborted and the output cut.
//
// Locks: the demodulation of a block is the one long piece of work, so it runs under a lock of
// its own that only the worker and Begin take; the routines' settings reach the receiver through
// lock_ and are applied before the next block. A routine therefore never waits for more than a
// spectrum update or a block of transmit audio.
//
// Keying: on when the worker takes the first block of a transmission's audio (Transmit), so that
// a worker held up in a hung sound device never keys; off once the last sample has been played,
// when the worker cut the output (an abort, a device that failed) and at End. Never left on while
// idle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engines/keying/key_line.h"
#include "engines/keying/transmit_control.h"
#include "engines/pump/pumped_station.h"
#include "modems/audio/display_fft.h"
#include "modems/psk31/psk31_modem.h"

namespace tolmira::pskcore {

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Notify(uint32_t message, int32_t wParam, int32_t lParam) = 0;
};

// 2024 eight times a second of audio.
inline constexpr size_t kFrameSamples = 1000;
inline constexpr int kMaxSpectrumAveraging = 50;
// The widest search range. The receiver looks for a signal in a baseband 500 Hz wide around its
// frequency; a wider range would only have it search the images of that band, bin by bin, and
// lock onto one far from any station (an unbounded range took seconds a block under the lock).
inline constexpr int32_t kMaxSearchRangeHz = 200;

class Session final : public PumpedStation {
public:
    Session(Notifier& notifier, KeyLine& keyLine);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A fresh receiver and transmitter with the settings given so far, and "RX Mode". One frame
    // notification every frameSamples of audio (a source faster than real time passes more, so
    // that the window still gets a few frames a second).
    void Begin(size_t frameSamples = kFrameSamples);
    // Transmission cut, line released, the queue emptied; nothing more is notified.
    void End();

    // The search range is brought into 0..kMaxSearchRangeHz.
    void SetReceiveFrequency(int32_t hz, int32_t searchRangeHz);
    // fnSetRXPSKMode: 0 BPSK31, 1 QPSK31 upper sideband, 2 QPSK31 lower; the transmitter follows.
    // Other numbers leave the mode as it was.
    void SetMode(int32_t mode);
    void SetAfcLimit(int32_t hz);
    void SetSquelch(int32_t threshold);
    // fnSetFFTMode(averaging, scaleTop, reserved): averaging over that many frames (1: none, up to
    // kMaxSpectrumAveraging); the bins scaled to 0..scaleTop (1..100; other values: 100).
    void SetSpectrumMode(int32_t averaging, int32_t scaleTop);
    void ReadSpectrum(int32_t* bins, int32_t first, int32_t last);

    void SetTransmitFrequency(int32_t hz);
    void SetCwId(std::string text);
    void Queue(uint8_t code);
    void Queue(std::string_view text);
    void ClearQueue();
    void StartTransmit();
    void StopTransmit();
    void AbortTransmit();

    // Received audio. Dropped while transmitting: the receiver hears the own transmitter then.
    void Receive(const int16_t* samples, size_t count) override;
    // Transmit audio for the output: up to count samples, fewer when the transmission has just
    // ended (then nothing more until the next StartTransmit); 0 when there is nothing to send.
    size_t Transmit(int16_t* out, size_t count) override;
    // Whether the output is wanted: from StartTransmit until the transmission has been played
    // or cut off.
    bool OnAir() const override;
    // Whether Transmit has given the last sample of the transmission and the output is playing
    // out what it holds.
    bool AwaitingPlayout() const override;
    // After AbortTransmit: true once, so the worker cuts what the output still holds.
    bool TakeAbort();
    // The output has played the last sample: unkey and report "RX Mode". Nothing when a new
    // transmission has started meanwhile.
    void TransmissionPlayed();
    // The output was cut (abort) or could not be opened: transmission dropped, unkeyed, and status
    // (0 after an abort, the sound card's error otherwise) reported.
    void CutOff(int32_t status);

private:
    // What the routines have set for the receiver, and which of it the receiver has not taken yet.
    struct ReceiverSettings {
        psk31::Settings values{.frequencyHz = 1500.0};  // the receiver's defaults at Faralon's centre
        bool tuneChanged = false;
        bool afcChanged = false;
        bool squelchChanged = false;
        bool modeChanged = false;
        void MarkAll(bool changed) { tuneChanged = afcChanged = squelchChanged = modeChanged = changed; }
    };
    static void Apply(psk31::Receiver& receiver, const ReceiverSettings& settings);

    void FreshTransmitter();
    // The transmit frequency, and the mode the receiver was set to.
    psk31::Settings TransmitSettings() const;
    void CountFrame(size_t samples, int32_t level);
    void Notify(uint32_t message, int32_t wParam, int32_t lParam);

    Notifier& notifier_;
    mutable std::mutex lock_;
    bool running_ = false;

    // Taken before lock_ when both are held.
    std::mutex receiverLock_;
    std::unique_ptr<psk31::Receiver> receiver_;  // under receiverLock_
    std::string decoded_;                        // under receiverLock_

    std::unique_ptr<psk31::Transmitter> transmitter_;
    audio::Spectrum spectrum_;
    ReceiverSettings receiverSettings_;
    double heardHz_ = 1500;  // the receiver's frequency after its last block
    int32_t transmitHz_ = 1500;
    int32_t scaleTop_ = 100;
    std::string cwId_;

    TransmitControl tx_;  // no time limit: the host stops what it starts
    bool abortPending_ = false;
    size_t frameSamples_ = kFrameSamples;
    size_t samplesSinceFrame_ = 0;
};

}  // namespace tolmira::pskcore
