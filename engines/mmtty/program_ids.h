// The open RTTY program's identities a person or a test finds it by: its window's title and
// child controls, and its timers. Its class and the registered message are Mirevan's
// (common/mmtty_protocol.h).
#pragma once

namespace tolmira::mmtty {

inline constexpr char kWindowTitle[] = "mmtty - open RTTY";
inline constexpr char kTuningClass[] = "MmttyTuning";

// Child controls of the main window, top to bottom.
inline constexpr int kStatusId = 101;  // one line: tones, speed, AFC, audio, PTT
inline constexpr int kTuningId = 102;  // the band with mark and space markers; a click tunes the mark
inline constexpr int kTextId = 103;    // the received text

inline constexpr unsigned kHostWatchTimer = 1;  // the notified window still there?
inline constexpr unsigned kHostWatchMs = 1000;
inline constexpr unsigned kPaceTimer = 2;       // file and simulated audio, reports, display
inline constexpr unsigned kPaceMs = 100;

}  // namespace tolmira::mmtty
