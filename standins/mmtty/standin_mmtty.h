// The stand-in for the RTTY program mmtty: what tests (and people trying Mirevan by hand) use
// to steer it and to read what it saw. It honours only mmtty's side of Mirevan's exchange:
// started as "mmtty <option> -h<hex>", registers "MMTTY", owns a window of class "TMmttyWd",
// announces itself with 0x8000 and exits on wParam 2.
//
// Control channel:
//  - At start it reads kMmttyControlFile beside its exe, section kMmttyControlSection:
//      WINDOWDELAYMS  create the window (and announce) only after this many ms (default 0,
//                     at most kMaxWindowDelayMs; a negative value counts as 0), so it can
//                     appear after Mirevan has looked for it;
//      IGNOREEXIT     1: record the exit command but go on running, as a hung program does
//                     (default 0);
//      ANNOUNCE       0: never send 0x8000 (default 1);
//      LIVE           1: live mode (default 0), for demonstrations and for trying Mirevan by
//                     hand: once Mirevan has greeted it (message 0), it "receives" a few amateur
//                     RTTY exchanges and sends them as 0x8003 characters, with reports of width,
//                     speed, tones and a changing level (live_reception.h has the lines and the
//                     values); the control messages below work as well;
//      CHARSPERSECOND the live mode's pace (default 6, about 45.45 baud; 1..1000).
//  - While it runs, a test posts these messages to either of its windows:
//      kControlNotify        post "MMTTY" with wParam = code, lParam = value to Mirevan's window
//      kControlNotifyOther   the same under kOtherMessage, a number that is not "MMTTY"
//      kControlSecondWindow  open a second "TMmttyWd" window and announce that one
//      kControlVanish        end at once, saying nothing (as a crash would)
//
// Record: it appends lines to kRecordFile beside its exe, each written and closed at once:
//      pid <decimal>
//      commandline <the command line exactly as received>
//      show <wShowWindow of its start-up info, -1 when none was given>
//      window <1|2> <handle, decimal>
//      message <1|2> <wParam, decimal> <lParam, signed decimal>   every "MMTTY" message, in order
//      live <characters per second>   when the live mode starts
// On wParam 2 it lingers kLingerMs before it exits, so that an exit command that Mirevan sends
// twice on its way out is recorded twice.
#pragma once

#include <windows.h>

namespace tolmira::standin {

inline constexpr char kMmttyControlFile[] = "mmtty-standin.ini";
inline constexpr char kMmttyControlSection[] = "STANDIN";
inline constexpr char kWindowDelayKey[] = "WINDOWDELAYMS";
inline constexpr char kAnnounceKey[] = "ANNOUNCE";
inline constexpr char kIgnoreExitKey[] = "IGNOREEXIT";
inline constexpr int kMaxWindowDelayMs = 600000;
inline constexpr char kMmttyLiveKey[] = "LIVE";
inline constexpr char kCharsPerSecondKey[] = "CHARSPERSECOND";
inline constexpr char kRecordFile[] = "mmtty-standin.log";

inline constexpr UINT kControlNotify = WM_APP + 1;
inline constexpr UINT kControlNotifyOther = WM_APP + 2;
inline constexpr UINT kControlSecondWindow = WM_APP + 3;
inline constexpr UINT kControlVanish = WM_APP + 4;
inline constexpr UINT kOtherMessage = WM_APP + 16;

inline constexpr UINT kLingerMs = 500;

}  // namespace tolmira::standin
