// Faralon's calls into the PSK31 engine library PSKCore.dll.
//
// The library is loaded from the folder of Faralon's own executable by its full path, never
// through the search path, and each routine is looked up by its undecorated name the first
// time it is called. Routines are stdcall and take 32-bit integers (or an ANSI text).
//
// A missing library or routine never stops Faralon: an engine start then counts as refused
// and says what is missing; every other call does nothing and gives 0. A library that was
// missing is looked for again at the next call, so copying it in and asking for an engine
// start (host command 2029) brings the engine up without restarting Faralon.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "psk_module/engine_calls.h"

namespace tolmira::psk {

struct EngineStart {
    int32_t result = 0;    // the engine's answer: 0 running, anything else refused
    std::string missing;   // what could not be found; the start is refused when not empty
    bool Refused() const { return result != 0 || !missing.empty(); }
};

// Also the engine of the platform-free logic (EngineCalls), so the settings rules call it directly.
class PskCore final : public EngineCalls {
public:
    explicit PskCore(std::string libraryPath);
    ~PskCore() override;
    PskCore(const PskCore&) = delete;
    PskCore& operator=(const PskCore&) = delete;

    EngineStart StartSoundCard(HWND messageWindow, int32_t card, int32_t flag);
    void StopSoundCard();
    void SetRXFrequency(int32_t frequencyHz, int32_t searchRangeHz, int32_t flag) override;
    void SetRXPSKMode(int32_t mode, int32_t flag);
    void SetFFTMode(int32_t a, int32_t b, int32_t c);
    // bins: 1024 elements; the engine writes elements firstBin..lastBin.
    void GetFFTData(int32_t* bins, int32_t firstBin, int32_t lastBin);
    void SetAFCLimit(int32_t limitHz, int32_t flag) override;
    void SetSquelchThreshold(int32_t threshold, int32_t a, int32_t b) override;
    void SetTXFrequency(int32_t frequencyHz);
    void SetCWIDString(const std::string& text);
    void SetComPort(int32_t port, int32_t pttMode) override;
    void StartTX(int32_t value);
    void StopTX();
    void AbortTX();
    void ClearTXBuffer();
    void SendTXCharacter(int32_t code, int32_t flag);
    void SendTXString(const std::string& text);
    int32_t GetDLLVersion() override;  // version times 100; 0 without the library

private:
    FARPROC Routine(const char* name);
    template <typename... Args>
    int32_t Call(const char* name, Args... args);

    std::string libraryPath_;
    HMODULE library_ = nullptr;
    DWORD loadError_ = 0;
    std::map<std::string, FARPROC> routines_;
};

}  // namespace tolmira::psk
