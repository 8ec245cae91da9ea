// The stand-in engine's live band: a few PSK31 stations on a noisy band, simulated in time so
// that the stand-in PSKCore.dll can feed Faralon as a real engine on a real band would. The DLL's
// worker thread advances the band every frame and posts what Advance returns: status changes
// (2026), the receive frequency with a level (2024) whose spectrum fnGetFFTData then answers,
// and the characters (2025) of the station the receiver is locked to.
//
// Model: each station sends its text over and over at the same pace (characters per second),
// whether or not anyone listens, and drifts slowly around its frequency (a sine of a few Hz over
// a minute or so). Tuning (fnSetRXFrequency) locks the receiver to the nearest station within the
// search range and then follows its drift, as the engine's AFC would; with no station in range it
// stays where it was told and receives nothing. While transmitting nothing is received.
//
// Platform-free: no windows.h, no clock. Time only moves through Advance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/pskcore/play_script.h"

namespace tolmira::standin {

// The engine's bins: 8000 Hz sampling, 2048-point FFT.
inline constexpr double kLiveBinHz = 8000.0 / 2048.0;
// A PSK31 signal is about 31 Hz wide: its peak covers this many bins either side of its centre.
inline constexpr int kLivePeakHalfBins = 4;
// Frames a second the DLL's worker posts.
inline constexpr uint32_t kLiveFrameMs = 100;
inline constexpr int32_t kDefaultLiveCharsPerSecond = 40;
// Faster than any station sends; a frame then holds at most a hundred characters.
inline constexpr int32_t kMaxLiveCharsPerSecond = 1000;

struct LiveStation {
    double hz = 0;              // centre frequency at time 0
    int32_t strength = 0;       // peak magnitude on the display's axis of 0..100
    double driftHz = 0;         // amplitude of the slow drift around hz
    double driftPeriodS = 60;   // period of that drift in seconds
    std::string text;           // sent over and over
};

// Four stations across the band with plausible PSK31 traffic (example call signs).
std::vector<LiveStation> ExampleStations();

// What the engine reports for one step of time, in the order the worker posts it.
struct LiveFrame {
    std::vector<int32_t> statuses;    // 2026 codes: 0 "RX Mode", 1 "TX Mode"
    int32_t receiveHz = 0;            // 2024 wParam
    int32_t level = 0;                // 2024 lParam, 0..100
    Spectrum spectrum;                // pskcore::kFftBins magnitudes, what fnGetFFTData answers for that frame
    std::vector<int32_t> characters;  // 2025 codes, in order
};

class LiveBand {
public:
    // charactersPerSecond below 1 counts as 1, above kMaxLiveCharsPerSecond as that. The seed
    // makes the noise repeatable.
    LiveBand(std::vector<LiveStation> stations, int32_t charactersPerSecond, uint32_t seed = 1);

    // fnSetRXFrequency(hz, searchRangeHz): lock to the nearest station within the range (a
    // negative range counts as 0), or to none and stay at hz.
    void Tune(int32_t hz, int32_t searchRangeHz);
    // fnStartTX, fnStopTX / fnAbortTX: "TX Mode" until stopped; each change is reported once.
    void StartTransmit();
    void StopTransmit();

    // Moves time on by ms and returns what the engine reports for it. The first frame after
    // construction starts with status 0 ("RX Mode").
    LiveFrame Advance(uint32_t ms);

    std::optional<size_t> LockedStation() const { return locked_; }
    // Where station i is now, drift included.
    double StationHz(size_t i) const;
    const std::vector<LiveStation>& Stations() const { return stations_; }

private:
    uint32_t Random();
    Spectrum SynthesiseSpectrum();
    std::vector<int32_t> ReceivedCharacters(double previousCount);

    std::vector<LiveStation> stations_;
    double charactersPerSecond_;
    uint32_t random_;
    uint64_t elapsedMs_ = 0;
    double tunedHz_ = 0;
    std::optional<size_t> locked_;
    bool transmitting_ = false;
    std::vector<int32_t> pendingStatuses_{0};
};

}  // namespace tolmira::standin
