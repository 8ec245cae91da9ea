// Mirevan's identities: window titles and classes, control and timer numbers and its
// exchange-file keys. The messages it exchanges with the host and with the RTTY program mmtty
// are not its own: host_protocol.h and mmtty_protocol.h hold them for every side.
// Plain C++ so that the platform-free logic and its tests share them with the Win32 layer.
#pragma once

#include <cstdint>

namespace tolmira::mirevan {

// A window handle carried as a number (0: none), so the logic needs no platform headers.
using WindowHandle = std::uintptr_t;

// Windows. The main window gets its version appended at start-up.
inline constexpr char kMainTitle[] = "Mirevan for Tolmira";
inline constexpr char kVersionSuffix[] = " V1.0";
inline constexpr char kMainClass[] = "MirevanMain";
inline constexpr char kCommandClass[] = "MirevanCommand";
inline constexpr char kDummyClass[] = "MirevanDummy";
inline constexpr char kEndeCaption[] = "Ende";
inline constexpr int kDummy1Id = 101;
inline constexpr int kEndeId = 102;

// Timers of the main window.
inline constexpr unsigned kTimer1Id = 1;  // "SOUNDCARD" watchdog
inline constexpr unsigned kTimer2Id = 2;  // RTTY-program watchdog
inline constexpr unsigned kTimer1Ms = 10000;
inline constexpr unsigned kTimer2Ms = 3000;

// Start-up pauses around the launch of the RTTY program.
inline constexpr unsigned kPauseMs = 500;

// How long the RTTY program has to obey its exit command before Mirevan ends it, and the exit
// code it then gets.
inline constexpr unsigned kMmttyExitGraceMs = 3000;
inline constexpr unsigned kMmttyEndedExitCode = 1;

// Keys of section "RTTY-DATA" that only Mirevan writes ("SOUNDCARD" and "STARTOPTION" are in
// exchange_file.h, the host reads or writes them too).
inline constexpr char kDefaultStartOption[] = "-s";
inline constexpr char kTxmReqHandle[] = "TXM_REQHANDLE";
inline constexpr char kTxmPttEvent[] = "TXM_PTTEVENT";
inline constexpr char kTxmWidth[] = "TXM_WIDTH";
inline constexpr char kTxmBaud[] = "TXM_BAUD";
inline constexpr char kTxmMark[] = "TXM_MARK";
inline constexpr char kTxmSpace[] = "TXM_SPACE";
inline constexpr char kTxmSwitch[] = "TXM_SWITCH";
inline constexpr char kTxmView[] = "TXM_VIEW";
inline constexpr char kTxmLevel[] = "TXM_LEVEL";
inline constexpr char kTxmReso[] = "TXM_RESO";
inline constexpr char kTxmThread[] = "TXM_THREAD";

}  // namespace tolmira::mirevan
