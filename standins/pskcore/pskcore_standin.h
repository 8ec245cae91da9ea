// The stand-in PSK31 engine PSKCore.dll: file names and keys that tests and the demo share
// with it. The stand-in exports every routine Faralon calls, with the same arguments, and:
//
// - Call log "PSKCore.log" beside the DLL: one line per call, in call order, appended and
//   closed at once so a reader sees every call the moment it returns. A line is the routine's
//   name, then its arguments separated by one blank: integers in plain decimal, texts in double
//   quotes with '"', '\' and bytes outside 32..126 written as \xNN. The array address of
//   fnGetFFTData is not logged, only its first and last bin. The window handle given to
//   fnStartSoundCard is its first argument, so a test can post notifications 2024..2028 to it.
//
// - Control file "PSKCore.ini" beside the DLL, section [Control], read at every call:
//     START   result of fnStartSoundCard (default 0: running)
//     VERSION result of fnGetDLLVersion (default 116)
//     FFT     comma-separated magnitudes; fnGetFFTData gives bin k the value at k modulo their
//             count (default: every bin 0)
//             A frame posted by the play script overrides this for the fetch it causes.
//     LIVE    1: run a live band (live_band.h) instead of the play script: a few PSK31
//             stations, noise and drift, ten frames a second with matching spectra, the text
//             of the station the receiver is tuned to, "RX Mode"/"TX Mode" as fnStartTX and
//             fnStopTX/fnAbortTX switch. For the demo and for trying Faralon by hand; the
//             tests use the play script (default 0).
//     LIVECHARS  characters a second the live stations send (default 40, at most 1000)
//   Further keys can be added to this section without changing the log.
//
// - Play script "PSKCore.play" beside the DLL, read at every fnStartSoundCard that returns 0:
//   the notifications it lists (receive frequency and level with a spectrum, characters, status
//   codes) are posted to the window given to fnStartSoundCard, at the pace the script sets, until
//   the script ends or fnStopSoundCard is called. The language is in play_script.h. Each line
//   that does not parse adds "playScriptLineSkipped N" (its line number) to the call log.
#pragma once

namespace tolmira::standin {

inline constexpr char kCallLogFile[] = "PSKCore.log";
inline constexpr char kEngineControlFile[] = "PSKCore.ini";
inline constexpr char kEngineControlSection[] = "Control";
inline constexpr char kStartResultKey[] = "START";
inline constexpr char kVersionKey[] = "VERSION";
inline constexpr char kFftPatternKey[] = "FFT";
inline constexpr char kEngineLiveKey[] = "LIVE";
inline constexpr char kLiveCharsKey[] = "LIVECHARS";
inline constexpr char kPlayScriptFile[] = "PSKCore.play";
inline constexpr int kDefaultVersion = 116;

}  // namespace tolmira::standin
