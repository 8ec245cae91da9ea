// Plays a play script (play_script.h), or runs a live band (live_band.h), to the window the
// stand-in engine was started with, on a thread of its own, by PostMessage as the real engine
// notifies. Frames hand their spectra to fnGetFFTData in the order they were posted.
//
// The thread holds its own reference to the DLL and leaves through FreeLibraryAndExitThread, so
// the library cannot be unloaded under it and DllMain never has to wait for it (waiting there,
// under the loader lock, would deadlock with the thread's own exit).
#pragma once

#include <windows.h>

#include <memory>

#include "standins/pskcore/live_band.h"
#include "standins/pskcore/play_script.h"

namespace tolmira::standin {

// Stops any earlier player, then plays the script to `window` unless it is empty.
void StartPlayer(HWND window, PlayScript script);
// Stops any earlier player, then runs `band` to `window`, one frame every kLiveFrameMs, tuned
// where the engine was last tuned (1500 Hz, range 50, before any tuning).
void StartLiveBand(HWND window, LiveBand band);
// fnSetRXFrequency: remembered for the next live band, and retunes the one running.
void TuneLiveBand(int32_t hz, int32_t searchRangeHz);
// fnStartTX (true), fnStopTX / fnAbortTX (false), for the live band running; nothing otherwise.
void TransmitLiveBand(bool transmitting);
// Stops the player and waits for its thread; spectra not yet fetched are dropped.
void StopPlayer();
// From DllMain: asks the player to stop, without waiting.
void SignalPlayerStop();
// The spectrum of the oldest posted frame not yet fetched; null when there is none.
std::shared_ptr<const Spectrum> TakeFrameSpectrum();

}  // namespace tolmira::standin
