// The exchange between Faralon and a PSK31 engine library "PSKCore.dll": routine names,
// notification numbers and status codes. Faralon, the stand-in engine, the open engine and the
// host tool all take them from here, so the two sides cannot drift apart.
//
// Routines are exported under their undecorated names with the platform's standard calling
// convention for library routines; arguments are signed 32-bit integers by value unless noted,
// texts NUL-terminated ANSI.
#pragma once

#include <cstdint>

namespace tolmira::pskcore {

inline constexpr char kLibraryName[] = "PSKCore.dll";

// Routine names, as the library exports them.
inline constexpr char kStartSoundCard[] = "fnStartSoundCard";        // (window, card, 1) -> 0 or status
inline constexpr char kStopSoundCard[] = "fnStopSoundCard";          // ()
inline constexpr char kSetRXFrequency[] = "fnSetRXFrequency";        // (hz, search range hz, 0)
inline constexpr char kSetRXPSKMode[] = "fnSetRXPSKMode";            // (mode, 0)
inline constexpr char kSetFFTMode[] = "fnSetFFTMode";                // (1, 100, 1)
inline constexpr char kGetFFTData[] = "fnGetFFTData";                // (int32_t[1024] by reference, first, last)
inline constexpr char kSetAFCLimit[] = "fnSetAFCLimit";              // (limit hz, 0)
inline constexpr char kSetSquelchThreshold[] = "fnSetSquelchThreshold";  // (threshold, 1, 0)
inline constexpr char kSetTXFrequency[] = "fnSetTXFrequency";        // (hz)
inline constexpr char kSetCWIDString[] = "fnSetCWIDString";          // (text)
inline constexpr char kSetComPort[] = "fnSetComPort";                // (COM port number, keying mode)
inline constexpr char kStartTX[] = "fnStartTX";                      // (host's value)
inline constexpr char kStopTX[] = "fnStopTX";                        // ()
inline constexpr char kAbortTX[] = "fnAbortTX";                      // ()
inline constexpr char kClearTXBuffer[] = "fnClearTXBuffer";          // ()
inline constexpr char kSendTXCharacter[] = "fnSendTXCharacter";      // (code, 0)
inline constexpr char kSendTXString[] = "fnSendTXString";            // (text)
inline constexpr char kGetDLLVersion[] = "fnGetDLLVersion";          // () -> version * 100

// Notifications the engine posts to the window given to fnStartSoundCard. They count from 2024,
// the platform's first private message number 1024 plus 1000.
inline constexpr uint32_t kReceiveFrequency = 2024;  // wParam: receive frequency hz; lParam: level 0..100
inline constexpr uint32_t kReceivedChar = 2025;      // wParam: character code
inline constexpr uint32_t kStatus = 2026;            // wParam: status code below
inline constexpr uint32_t kUnused1 = 2027;
inline constexpr uint32_t kUnused2 = 2028;

// Status codes of notification 2026 and results of a refused fnStartSoundCard.
inline constexpr int32_t kStatusReceive = 0;
inline constexpr int32_t kStatusTransmit = 1;
inline constexpr int32_t kStatusCpuBusy = 2;
inline constexpr int32_t kStatusFinishing = 3;
inline constexpr int32_t kStatusMemory = 10;
inline constexpr int32_t kStatusReadNotOpen = 11;
inline constexpr int32_t kStatusInputOverflow = 12;
inline constexpr int32_t kStatusInputTimeout = 13;
inline constexpr int32_t kStatusWriteNotOpen = 14;
inline constexpr int32_t kStatusOutputUnderflow = 15;
inline constexpr int32_t kStatusOutputTimeout = 16;
inline constexpr int32_t kStatusBadFormat = 17;
inline constexpr int32_t kStatusStillPlaying = 18;
inline constexpr int32_t kStatusUnprepared = 19;
inline constexpr int32_t kStatusSynchronous = 20;
inline constexpr int32_t kStatusBadDevice = 21;
inline constexpr int32_t kStatusDriverFailed = 22;
inline constexpr int32_t kStatusDeviceInUse = 23;
inline constexpr int32_t kStatusInvalidHandle = 24;
inline constexpr int32_t kStatusNoDriver = 25;
inline constexpr int32_t kStatusNotSupported = 26;
inline constexpr int32_t kStatusBadErrorNumber = 27;
inline constexpr int32_t kStatusInvalidFlag = 28;
inline constexpr int32_t kStatusInvalidParameter = 29;
inline constexpr int32_t kStatusHandleBusy = 30;
inline constexpr int32_t kStatusNoDriverCallback = 31;
inline constexpr int32_t kStatusRegistry = 32;
inline constexpr int32_t kStatusUnknown = 33;

// fnSetRXPSKMode's modes.
inline constexpr int32_t kModeBpsk = 0;
inline constexpr int32_t kModeQpskUpper = 1;
inline constexpr int32_t kModeQpskLower = 2;

// fnSetComPort's keying modes.
inline constexpr int32_t kPttNone = 0;
inline constexpr int32_t kPttRts = 1;
inline constexpr int32_t kPttDtr = 2;
inline constexpr int32_t kPttRtsDtr = 3;

// The spectrum fnGetFFTData fills: 1024 bins, bin i at i * 8000 / 2048 Hz.
inline constexpr int kFftBins = 1024;
inline constexpr double kFftBinHz = 3.90625;

}  // namespace tolmira::pskcore
