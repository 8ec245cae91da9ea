// The open RTTY program's settings file, "mmtty-open.ini" beside mmtty.exe, written by hand or by
// an installer; the program only reads it, at start. Every value has a default and a range; a
// missing, non-numeric or out-of-range value gives the default (docs/host-integration.md lists
// them all).
//
//   [RTTY]   MARK=2125  SHIFT=170  BAUD=4545 (hundredths)  STOPBITS=1.5  REVERSE=0  AFC=1
//            SQUELCH=50  UNSHIFTONSPACE=1
//   [AUDIO]  SOUNDIN=-1  SOUNDOUT=-1 (device numbers, -1 the system's choice)
//            WAVFILE=  (for -r; relative to the program's folder unless absolute)
//            BANDSNR=10 (dB in 3000 Hz)  BANDFADING=moderate (none, moderate, poor, flutter)
//   [PTT]    PORT=0 (COM port number, 0 none)  LINES=BOTH (RTS, DTR, BOTH)  TIMEOUT=600 (s)
#pragma once

#include <string>

#include "common/profile_store.h"
#include "modems/rtty/rtty_modem.h"

namespace tolmira::mmtty {

inline constexpr char kSettingsFile[] = "mmtty-open.ini";

enum class PttLines { Rts, Dtr, Both };
enum class BandFading { None, Moderate, Poor, Flutter };

struct ProgramSettings {
    int markHz = 2125;
    int shiftHz = 170;
    int centiBaud = 4545;
    double stopBits = 1.5;
    bool reverse = false;  // mark above space
    bool afc = true;
    int squelch = 50;
    bool unshiftOnSpace = true;

    int soundIn = -1;
    int soundOut = -1;
    std::string wavFile;  // as written; resolved against the program's folder when relative
    int bandSnrDb = 10;
    BandFading bandFading = BandFading::Moderate;

    int pttPort = 0;
    PttLines pttLines = PttLines::Both;
    int txTimeoutS = 600;

    bool operator==(const ProgramSettings&) const = default;
};

// Ranges the settings and the host's commands share.
inline constexpr int kMinToneHz = 300;
inline constexpr int kMaxToneHz = 3500;
inline constexpr int kMinShiftHz = rtty::kMinShiftHz;
inline constexpr int kMaxShiftHz = rtty::kMaxShiftHz;
inline constexpr int kMinCentiBaud = 2000;
inline constexpr int kMaxCentiBaud = 30000;

ProgramSettings ReadProgramSettings(ProfileStore& store, const std::string& path);

// For the status line: why the settings file at path is there but cannot be read, so that the
// program runs on the defaults; empty when it can be read or there is none (the defaults are then
// what the user asked for).
std::string SettingsFileProblem(const std::string& path);

// The tones as the modem takes them: space is the shift above mark, or below it when reversed.
rtty::Settings ModemSettings(const ProgramSettings& settings);

// True when a mark tone and shift keep both tones within the band.
bool TonesFit(int markHz, int shiftHz, bool reverse);

}  // namespace tolmira::mmtty
