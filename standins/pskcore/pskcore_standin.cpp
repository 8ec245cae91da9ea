// The stand-in PSK31 engine: records every call and answers as a test tells it to (see
// pskcore_standin.h). It processes no sound; the notifications it posts are those of a play
// script (play_script.h) beside it, or of a simulated band (live_band.h) when told to be live.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/pskcore_protocol.h"
#include "standins/pskcore/player.h"
#include "standins/pskcore/pskcore_standin.h"

using namespace tolmira;
using namespace tolmira::standin;

namespace {

// Set on process attach. Beside uses it, so paths resolve beside this DLL rather than beside the
// host executable.
HMODULE g_self = nullptr;

// Keeps everything up to and including the last backslash or slash, then appends the name. With no
// separator, npos + 1 wraps to 0 and the bare name results.
std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(g_self, path, sizeof path);
    std::string full(path, length);
    return full.substr(0, full.find_last_of("\\/") + 1) + name;
}

// Reads the file anew at each call, so a test can change a key between calls. A missing file or
// key gives the fallback.
int ControlInt(const char* key, int fallback) {
    const std::string control = Beside(kEngineControlFile);
    return static_cast<int>(GetPrivateProfileIntA(kEngineControlSection, key, fallback, control.c_str()));
}

// Example: the text a"b followed by a tab becomes "a\x22b\x09". A null pointer logs as "".
std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c > 126 || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Opens, appends and closes the file for each line. When the file cannot be opened, the line is
// dropped silently.
void Log(const std::string& name, const std::vector<std::string>& args = {}) {
    std::string line = name;
    for (const std::string& arg : args) line += " " + arg;
    line += "\r\n";
    if (FILE* file = std::fopen(Beside(kCallLogFile).c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}

std::string N(int32_t value) {
    return std::to_string(value);
}

// A missing file gives an empty text, which parses to no steps, so nothing is played.
std::string FileText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
        std::fclose(file);
    }
    return text;
}

// A script that does not parse says so in the call log, where a test looks anyway.
void PlayScriptBeside(HWND window) {
    PlayScript script = ParsePlayScript(FileText(Beside(kPlayScriptFile)));
    // Skipped lines are logged before the player starts, so they precede anything it posts.
    for (int line : script.badLines) Log("playScriptLineSkipped", {N(line)});
    StartPlayer(window, std::move(script));
}

// The FFT key's spectrum; every bin 0 without a usable key.
Spectrum FftPattern() {
    char text[4096] = {};
    const std::string control = Beside(kEngineControlFile);
    // A missing key reads "0", and a list that does not parse falls back too; both give every bin
    // 0.
    GetPrivateProfileStringA(kEngineControlSection, kFftPatternKey, "0", text, sizeof text, control.c_str());
    return PatternSpectrum(text).value_or(Spectrum(pskcore::kFftBins, 0));
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    // Only signals the player on detach and never waits for its thread.
    if (reason == DLL_PROCESS_DETACH) SignalPlayerStop();
    return TRUE;
}

int32_t __stdcall fnStartSoundCard(int32_t window, int32_t card, int32_t flag) {
    Log(pskcore::kStartSoundCard, {N(window), N(card), N(flag)});
    // A nonzero START value is returned at once and starts nothing; only 0 starts the live band or
    // the script.
    const int32_t result = ControlInt(kStartResultKey, 0);
    if (result != 0) return result;
    // The window handle arrives as a 32-bit integer and is widened through intptr_t back to a
    // handle.
    HWND target = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
    // Only LIVE exactly 1 chooses the live band; any other value plays the script.
    if (ControlInt(kEngineLiveKey, 0) == 1) {
        StartLiveBand(target, LiveBand(ExampleStations(), ControlInt(kLiveCharsKey, kDefaultLiveCharsPerSecond),
                                       GetTickCount()));
    } else {
        PlayScriptBeside(target);
    }
    return result;
}

int32_t __stdcall fnStopSoundCard() {
    Log(pskcore::kStopSoundCard);
    StopPlayer();
    return 0;
}
int32_t __stdcall fnSetRXFrequency(int32_t hz, int32_t range, int32_t flag) {
    Log(pskcore::kSetRXFrequency, {N(hz), N(range), N(flag)});
    // Retunes a running live band and remembers the tuning for a later one; range is passed as the
    // search range.
    TuneLiveBand(hz, range);
    return 0;
}
int32_t __stdcall fnSetRXPSKMode(int32_t mode, int32_t flag) { Log(pskcore::kSetRXPSKMode, {N(mode), N(flag)}); return 0; }
int32_t __stdcall fnSetFFTMode(int32_t a, int32_t b, int32_t c) { Log(pskcore::kSetFFTMode, {N(a), N(b), N(c)}); return 0; }

// Each call consumes the oldest posted frame spectrum not yet fetched, or falls back to the FFT
// key when none is queued.
int32_t __stdcall fnGetFFTData(int32_t* bins, int32_t first, int32_t last) {
    Log(pskcore::kGetFFTData, {N(first), N(last)});
    if (!bins) return 0;
    const std::shared_ptr<const Spectrum> frame = TakeFrameSpectrum();
    const Spectrum spectrum = frame ? *frame : FftPattern();
    // Only bins within both first..last and 0..kFftBins-1 are written. Example: first -5 and last
    // 3 write bins 0..3, and first above last writes nothing.
    for (int32_t k = first < 0 ? 0 : first; k <= last && k < pskcore::kFftBins; ++k) {
        bins[k] = spectrum[static_cast<size_t>(k)];
    }
    return 0;
}

int32_t __stdcall fnSetAFCLimit(int32_t hz, int32_t flag) { Log(pskcore::kSetAFCLimit, {N(hz), N(flag)}); return 0; }
int32_t __stdcall fnSetSquelchThreshold(int32_t level, int32_t a, int32_t b) {
    Log(pskcore::kSetSquelchThreshold, {N(level), N(a), N(b)});
    return 0;
}
int32_t __stdcall fnSetTXFrequency(int32_t hz) { Log(pskcore::kSetTXFrequency, {N(hz)}); return 0; }
int32_t __stdcall fnSetCWIDString(const char* text) { Log(pskcore::kSetCWIDString, {Quoted(text)}); return 0; }
int32_t __stdcall fnSetComPort(int32_t port, int32_t mode) { Log(pskcore::kSetComPort, {N(port), N(mode)}); return 0; }
int32_t __stdcall fnStartTX(int32_t value) {
    Log(pskcore::kStartTX, {N(value)});
    // Switches a running live band to transmit; without one, nothing happens.
    TransmitLiveBand(true);
    return 0;
}
int32_t __stdcall fnStopTX() {
    Log(pskcore::kStopTX);
    TransmitLiveBand(false);
    return 0;
}
int32_t __stdcall fnAbortTX() {
    Log(pskcore::kAbortTX);
    TransmitLiveBand(false);
    return 0;
}
int32_t __stdcall fnClearTXBuffer() { Log(pskcore::kClearTXBuffer); return 0; }
int32_t __stdcall fnSendTXCharacter(int32_t code, int32_t flag) {
    Log(pskcore::kSendTXCharacter, {N(code), N(flag)});
    return 0;
}
int32_t __stdcall fnSendTXString(const char* text) { Log(pskcore::kSendTXString, {Quoted(text)}); return 0; }
int32_t __stdcall fnGetDLLVersion() {
    Log(pskcore::kGetDLLVersion);
    return ControlInt(kVersionKey, kDefaultVersion);
}

}  // extern "C"
