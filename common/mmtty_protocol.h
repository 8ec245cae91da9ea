// The exchange between Mirevan and an RTTY program in mmtty's place: the program's name and
// window class, the registered message, the codes Mirevan posts and the notifications the program
// sends. Mirevan, the stand-in, the open RTTY program and the host tool all take them from here.
//
// Every message travels under the number the platform returns for the registered name "MMTTY";
// wParam carries the code, lParam its argument.
#pragma once

#include <cstdint>

namespace tolmira::mmtty {

// Started as "mmtty <option> -h<window handle in upper-case hex>", found by the platform's search.
inline constexpr char kProgram[] = "mmtty";
inline constexpr char kMessageName[] = "MMTTY";
inline constexpr char kWindowClass[] = "TMmttyWd";

// Codes Mirevan posts to the program.
inline constexpr uint32_t kGreeting = 0;  // lParam: the handle of Mirevan's message window
inline constexpr uint32_t kStart = 1;
inline constexpr uint32_t kExit = 2;

// Notification codes the program sends to Mirevan's message window.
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

// Commands of the open RTTY program (engines/mmtty), which a host relays through Mirevan's 2027:
// wParam the code, lParam its argument. Values out of range are ignored.
inline constexpr uint32_t kCmdSendChar = 3;   // lParam: a character code, queued for sending
inline constexpr uint32_t kCmdSendText = 4;   // lParam: a global atom whose name is the text; deleted
inline constexpr uint32_t kCmdTxStart = 5;    // key the transmitter and send letters idle and the queue
inline constexpr uint32_t kCmdTxStop = 6;     // send the rest of the queue and idle, then release
inline constexpr uint32_t kCmdTxAbort = 7;    // release at once; the queue is dropped
inline constexpr uint32_t kCmdSetMark = 8;    // lParam: the mark tone in Hz; space follows at the shift
inline constexpr uint32_t kCmdAfc = 9;        // lParam: 0 off, 1 on
inline constexpr uint32_t kCmdReverse = 10;   // lParam: 0 mark below space, 1 mark above space
inline constexpr uint32_t kCmdSetShift = 11;  // lParam: the shift in Hz
inline constexpr uint32_t kCmdSetBaud = 12;   // lParam: the speed in hundredths of a baud (4545, 5000, 7500)
inline constexpr uint32_t kCmdSquelch = 13;   // lParam: 0 prints everything .. 99 needs a clean signal

}  // namespace tolmira::mmtty
