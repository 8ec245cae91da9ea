// Identities of Faralon: window titles and class names, control IDs of the panel and of the
// settings dialog. The host tool and the system tests find Faralon's windows and controls by
// these. The numbers of the host's commands and of the engine's notifications are not Faralon's
// own: host_protocol.h and pskcore_protocol.h hold them for every side of those exchanges.
#pragma once

namespace tolmira::psk {

inline constexpr char kPanelBaseTitle[] = "PSK31 for Tolmira";
inline constexpr char kVersionSuffix[] = " V1.1";
inline constexpr char kPanelTitle[] = "PSK31 for Tolmira V1.1";
inline constexpr char kSetupTitle[] = "PSK31 - Tolmira Setup";
inline constexpr char kMessageBoxTitle[] = "Faralon";
// A registered message the panel answers with the number of GDI objects the program holds.
inline constexpr char kGdiObjectsMessageName[] = "Faralon GDI objects";

// Exit code when the panel, its message window or the command window could not be made.
inline constexpr int kExitWindowNotCreated = 1;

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

// Controls of the settings dialog "PSK31 - Tolmira Setup". The options of a group are numbered
// in the order of their values: COM n is kCOM1 + n - 1.
namespace setup_id {
inline constexpr int kSearchRangeText = 201;
inline constexpr int kSR = 202;
inline constexpr int kSR_Hz = 203;
inline constexpr int kAFCText = 204;
inline constexpr int kAFC = 205;
inline constexpr int kAFC_Hz = 206;
inline constexpr int kSquelchText = 207;
inline constexpr int kSquelch = 208;
inline constexpr int kSQ_Hz = 209;
inline constexpr int kCenterFrequenzText = 210;
inline constexpr int kCF = 211;
inline constexpr int kCF_Hz = 212;
inline constexpr int kPTTModeText = 213;
inline constexpr int kPTTNone = 214;
inline constexpr int kPTTRTS = 215;
inline constexpr int kPTTDTR = 216;
inline constexpr int kPTTRTSDTR = 217;
inline constexpr int kCOMPortText = 218;
inline constexpr int kCOM1 = 219;  // to COM8 = 226
inline constexpr int kSoundcardText = 227;
inline constexpr int kSCAuto = 228;
inline constexpr int kSCNull = 229;
inline constexpr int kSCEins = 230;
inline constexpr int kSCZwei = 231;
inline constexpr int kLabel1 = 232;
inline constexpr int kDisplayText = 233;
inline constexpr int kWasserfallintensity = 234;
inline constexpr int kWasserfallAnzeige = 235;
inline constexpr int kStatusbalkenEinAus = 236;
inline constexpr int kDLLVersion = 237;
}  // namespace setup_id

}  // namespace tolmira::psk
