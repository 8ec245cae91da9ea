// Mirevan's identities: window titles and classes, control and timer numbers, the messages it
// exchanges with the host and with the RTTY program mmtty, and its exchange-file keys.
// Plain C++ so that the platform-free logic and its tests share them with the Win32 layer.
#pragma once

#include <cstdint>

namespace tolmira::mirevan {

// A window handle carried as a number (0: none), so the logic needs no platform headers.
using WindowHandle = std::uintptr_t;

// Windows. The main window gets its version appended at start-up.
inline constexpr char kMainTitle[] = "Mirevan for Tolmira";
inline constexpr char kVersionSuffix[] = " V1.0";
inline constexpr char kCommandTitle[] = "DummyForm";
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

// The RTTY program: named without directory or extension, found by the platform's search.
inline constexpr char kMmttyProgram[] = "mmtty";
inline constexpr char kMmttyMessageName[] = "MMTTY";
inline constexpr char kMmttyClass[] = "TMmttyWd";

// Codes Mirevan posts to the RTTY program in wParam of the registered message.
inline constexpr uint32_t kMmttyGreeting = 0;  // lParam: Dummy1's handle
inline constexpr uint32_t kMmttyStart = 1;
inline constexpr uint32_t kMmttyExit = 2;

// Notification codes the RTTY program sends in wParam of the registered message.
inline constexpr uint32_t kNoteAnnounce = 0x8000;  // lParam: its window handle
inline constexpr uint32_t kNoteReqHandle = 0x8001;
inline constexpr uint32_t kNoteIgnored = 0x8002;
inline constexpr uint32_t kNoteChar = 0x8003;  // lParam: the received character's code
inline constexpr uint32_t kNotePttEvent = 0x8004;
inline constexpr uint32_t kNoteWidth = 0x8005;
inline constexpr uint32_t kNoteBaud = 0x8006;
inline constexpr uint32_t kNoteMark = 0x8007;
inline constexpr uint32_t kNoteSpace = 0x8008;
inline constexpr uint32_t kNoteSwitch = 0x8009;
inline constexpr uint32_t kNoteView = 0x800A;
inline constexpr uint32_t kNoteLevel = 0x800B;
inline constexpr uint32_t kNoteReso = 0x800C;
inline constexpr uint32_t kNoteThread = 0x800D;

// The host's message that is relayed to the RTTY program, and the wParam that ends Mirevan.
inline constexpr uint32_t kHostRelayMessage = 2027;
inline constexpr uintptr_t kHostCloseParam = 2;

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
