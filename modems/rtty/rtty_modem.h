// RTTY receiver and transmitter at 8000 samples per second: ITA2 with the US figures table, start
// bit, five data bits and 1, 1.5 or 2 stop bits, AFSK with the mark tone above or below the space
// tone. Blocks of any size; nothing allocated per block; all state inside the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "modems/audio/transmit_phase.h"

namespace tolmira::rtty {

inline constexpr int kSampleRateHz = 8000;
// The shifts in use lie between 23 Hz (narrow amateur RTTY) and 850 Hz (commercial and weather
// stations); a little room on each side, none for shifts no receiver could tell apart.
inline constexpr int kMinShiftHz = 20;
inline constexpr int kMaxShiftHz = 1000;

struct Settings {
    double markHz = 2125.0;
    double spaceHz = 2295.0;   // may lie below markHz
    double baud = 45.45;       // 45.45, 50, 75
    double stopBits = 1.5;     // 1, 1.5, 2
    bool unshiftOnSpace = true;
    bool afc = true;
    double afcRangeHz = 50.0;  // how far from the set tones the AFC finds and follows a signal
    int squelch = 50;          // 0 prints everything; 99 needs a very clean signal
};

class Receiver {
public:
    explicit Receiver(const Settings& settings = Settings{});
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    void Configure(const Settings& settings);
    void Process(const int16_t* samples, size_t count, std::string& decoded);

    double MarkHz() const;   // after AFC
    double SpaceHz() const;  // after AFC
    int Level() const;       // 0..100
    bool SquelchOpen() const;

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

    void Configure(const Settings& settings);
    void Queue(std::string_view text);
    void ClearQueue();
    void Start();   // idle (letters) until text is queued
    void Stop();    // sends what is queued, closing idle, then ends
    void Abort();   // ends at once, ramping down without a click
    size_t Render(int16_t* out, size_t count);  // as the PSK31 transmitter
    Phase CurrentPhase() const;

private:
    struct State;
    State* state_;
};

}  // namespace tolmira::rtty
