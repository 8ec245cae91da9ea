// The open engine's own settings file "PSKCore.ini" beside the library: where its audio comes
// from when it is not the sound card Faralon names. Faralon never reads or writes this file; a
// user (or a test, or the demo) edits it.
//
//   [Audio]
//   SOURCE=card     card (the default): the sound card given to fnStartSoundCard
//                   file: decode the WAV file INPUT, at SPEED times real time
//                   band: a simulated band of PSK31 stations with noise, fading and drift
//   INPUT=rx.wav    any PCM WAV (8 to 48 kHz, mono or stereo, 8 or 16 bit); a name without a
//                   folder lies beside the library
//   OUTPUT=tx.wav   file and band sources: each transmission is written there as it ends, 8000 Hz
//                   16-bit mono (the file holds the latest transmission); empty: not kept
//   SPEED=1         file and band sources: times real time, 1 to 20
//   LOOP=0          file source: 1 starts the file again at its end; 0 goes on with silence
#pragma once

#include <cstdint>
#include <string>

#include "common/profile_store.h"

namespace tolmira::pskcore {

inline constexpr char kSettingsFile[] = "PSKCore.ini";
inline constexpr char kAudioSection[] = "Audio";
inline constexpr char kSourceKey[] = "SOURCE";
inline constexpr char kInputKey[] = "INPUT";
inline constexpr char kOutputKey[] = "OUTPUT";
inline constexpr char kSpeedKey[] = "SPEED";
inline constexpr char kLoopKey[] = "LOOP";

inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 20;

enum class AudioSource { Card, File, Band, Unknown };

struct EngineOptions {
    AudioSource source = AudioSource::Card;
    std::string sourceText;  // SOURCE as written, for a source this library does not know
    std::string inputPath;   // full path; empty when not given
    std::string outputPath;  // full path; empty when transmissions are not kept
    int speed = kMinSpeed;
    bool loop = false;
};

// Reads the settings file in folder (no trailing separator). Names are matched without regard
// to letter case; a speed outside 1..20 is brought to the nearer end.
EngineOptions ReadEngineOptions(ProfileStore& store, const std::string& folder);

}  // namespace tolmira::pskcore
