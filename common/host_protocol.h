// The window messages a host posts to a module's command window "DummyForm". Faralon, Mirevan,
// the host tool and the tests take the numbers from here. They count from 2024, the platform's
// first private message number 1024 plus 1000.
#pragma once

#include <cstdint>

namespace tolmira::host {

inline constexpr char kCommandWindowTitle[] = "DummyForm";

// Faralon's commands.
inline constexpr uint32_t kStartTx = 2024;
inline constexpr uint32_t kStopTx = 2025;
inline constexpr uint32_t kSendString = 2026;
inline constexpr uint32_t kSendChar = 2027;
inline constexpr uint32_t kStopSoundcard = 2028;
inline constexpr uint32_t kStartSoundcard = 2029;
inline constexpr uint32_t kRxMode = 2030;
inline constexpr uint32_t kRxFrequency = 2031;
inline constexpr uint32_t kAbortTx = 2032;
inline constexpr uint32_t kClearTx = 2033;
inline constexpr uint32_t kTxTracksRx = 2034;
inline constexpr uint32_t kWindowCommand = 2050;
inline constexpr uint32_t kOpenSetup = 2051;

// Window commands carried in wParam of 2050.
inline constexpr uint32_t kWindowTopmost = 1;
inline constexpr uint32_t kWindowNotTopmost = 2;
inline constexpr uint32_t kWindowEnd = 3;
inline constexpr uint32_t kWindowHide = 4;
inline constexpr uint32_t kWindowKeep = 5;

// Mirevan: 2027 is relayed to the RTTY program; any message whose wParam is 2 ends Mirevan.
inline constexpr uint32_t kRelayToMmtty = 2027;
inline constexpr uintptr_t kCloseParam = 2;

}  // namespace tolmira::host
