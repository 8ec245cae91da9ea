// Identities of Faralon: window titles and class names, control IDs of the panel, the message
// numbers of the host's commands and of the engine's notifications. The host tool and the
// system tests find Faralon's windows and controls by these.
#pragma once

#include <cstdint>

namespace tolmira::psk {

inline constexpr char kPanelBaseTitle[] = "PSK31 for Tolmira";
inline constexpr char kVersionSuffix[] = " V1.1";
inline constexpr char kPanelTitle[] = "PSK31 for Tolmira V1.1";
inline constexpr char kCommandWindowTitle[] = "DummyForm";
inline constexpr char kSetupTitle[] = "PSK31 - Tolmira Setup";
inline constexpr char kMessageBoxTitle[] = "Faralon";
inline constexpr char kEngineLibrary[] = "PSKCore.dll";

inline constexpr char kPanelClass[] = "FaralonPanel";
inline constexpr char kCommandClass[] = "FaralonCommand";
inline constexpr char kPictureClass[] = "FaralonPicture";
inline constexpr char kScopeClass[] = "FaralonScope";
inline constexpr char kSetupClass[] = "FaralonSetup";

// Controls of the panel frmMain.
namespace id {
inline constexpr int kStatusBar = 101;
inline constexpr int kSignalstaerke = 102;
inline constexpr int kFWeite = 103;
inline constexpr int kScope1 = 104;
inline constexpr int kWaterfall = 105;
inline constexpr int kEnde = 106;
inline constexpr int kSetup = 107;
inline constexpr int kRXistTX = 108;
inline constexpr int kDummy1 = 109;
inline constexpr int kScope = 110;
inline constexpr int kRXFrequenzText = 111;
inline constexpr int kTXFrequenzText = 112;
inline constexpr int kTXFrequenzText1 = 113;
inline constexpr int kTXFrequenz = 114;
inline constexpr int kRXFrequenzText1 = 115;
inline constexpr int kRXFrequenz = 116;
inline constexpr int kEndFrequenz = 117;
inline constexpr int kStartfrequenz = 118;
}  // namespace id

// The panel's 300 ms timer SonstigesAnpassen: the transmit frequency follows the receive
// frequency while the host has asked for it.
inline constexpr unsigned kSonstigesAnpassenTimer = 1;
inline constexpr unsigned kSonstigesAnpassenIntervalMs = 300;

// Window messages count from 2024: the platform's first private number 1024 plus 1000.
inline constexpr uint32_t kMessageBase = 2024;

// The host's commands to the command window "DummyForm".
namespace host_msg {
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
}  // namespace host_msg

// The engine's notifications to the message window Dummy1.
namespace engine_msg {
inline constexpr uint32_t kReceiveFrequency = 2024;
inline constexpr uint32_t kReceivedChar = 2025;
inline constexpr uint32_t kStatus = 2026;
inline constexpr uint32_t kUnused1 = 2027;
inline constexpr uint32_t kUnused2 = 2028;
}  // namespace engine_msg

}  // namespace tolmira::psk
