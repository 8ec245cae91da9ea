/*
 * Calls into a library that is loaded at run time and whose routines are found by name when first
 * needed. Routine loads the library on demand, keeps the load error for messages, and caches each
 * address it finds in routines_. Call turns a found address into a stdcall pointer built from its
 * own argument types, and gives 0 without calling anything when the library or routine is absent.
 * StartSoundCard checks first, so a refused start can say whether the library or only one routine
 * is missing. The library stays loaded until the object is destroyed.
 */
#include "psk_module/win32/pskcore_binding.h"

#include <utility>

#include "common/number_text.h"
#include "common/pskcore_protocol.h"
#include "common/win32/wide_text.h"

namespace tolmira::psk {

PskCore::PskCore(std::string libraryPath) : libraryPath_(std::move(libraryPath)) {}

PskCore::~PskCore() {
    if (library_) FreeLibrary(library_);
}

FARPROC PskCore::Routine(const char* name) {
    // A failed load leaves library_ null, so each later call tries loading again; after a success
    // the library is never reloaded.
    if (!library_) {
        // The library's own dependencies are looked for beside it, not in Faralon's working folder.
        library_ = LoadLibraryExW(WidePath(libraryPath_).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        // Reset to 0 on success, so StartSoundCard reports the error of the latest attempt only.
        loadError_ = library_ ? 0 : GetLastError();
        if (!library_) return nullptr;
    }
    auto found = routines_.find(name);
    if (found != routines_.end()) return found->second;
    FARPROC routine = GetProcAddress(library_, name);
    // Only found routines are cached; a missing name goes to GetProcAddress again on every call.
    if (routine) routines_.emplace(name, routine);
    return routine;
}

template <typename... Args>
int32_t PskCore::Call(const char* name, Args... args) {
    using Routine_t = int32_t(__stdcall*)(Args...);
    FARPROC routine = Routine(name);
    if (!routine) return 0;
    return reinterpret_cast<Routine_t>(reinterpret_cast<void*>(routine))(args...);
}

EngineStart PskCore::StartSoundCard(HWND messageWindow, int32_t card, int32_t flag) {
    constexpr const char* kName = pskcore::kStartSoundCard;
    EngineStart start;
    // Routine both loads and looks up, so afterwards a null library_ means the library itself
    // failed to load, and a non-null one means only this routine is missing.
    if (!Routine(kName)) {
        start.missing = library_ ? "routine " + std::string(kName) + " in " + libraryPath_
                                 : libraryPath_ + " (error " + PlainDecimal(loadError_) + ")";
        return start;
    }
    // The routine takes the message window's handle as a 32-bit integer.
    int32_t window = static_cast<int32_t>(reinterpret_cast<intptr_t>(messageWindow));
    start.result = Call(kName, window, card, flag);
    return start;
}

void PskCore::StopSoundCard() { Call(pskcore::kStopSoundCard); }
void PskCore::SetRXFrequency(int32_t frequencyHz, int32_t searchRangeHz, int32_t flag) {
    Call(pskcore::kSetRXFrequency, frequencyHz, searchRangeHz, flag);
}
void PskCore::SetRXPSKMode(int32_t mode, int32_t flag) { Call(pskcore::kSetRXPSKMode, mode, flag); }
void PskCore::SetFFTMode(int32_t a, int32_t b, int32_t c) { Call(pskcore::kSetFFTMode, a, b, c); }
void PskCore::GetFFTData(int32_t* bins, int32_t firstBin, int32_t lastBin) {
    Call(pskcore::kGetFFTData, bins, firstBin, lastBin);
}
void PskCore::SetAFCLimit(int32_t limitHz, int32_t flag) { Call(pskcore::kSetAFCLimit, limitHz, flag); }
void PskCore::SetSquelchThreshold(int32_t threshold, int32_t a, int32_t b) {
    Call(pskcore::kSetSquelchThreshold, threshold, a, b);
}
void PskCore::SetTXFrequency(int32_t frequencyHz) { Call(pskcore::kSetTXFrequency, frequencyHz); }
void PskCore::SetCWIDString(const std::string& text) { Call(pskcore::kSetCWIDString, text.c_str()); }
void PskCore::SetComPort(int32_t port, int32_t pttMode) { Call(pskcore::kSetComPort, port, pttMode); }
void PskCore::StartTX(int32_t value) { Call(pskcore::kStartTX, value); }
void PskCore::StopTX() { Call(pskcore::kStopTX); }
void PskCore::AbortTX() { Call(pskcore::kAbortTX); }
void PskCore::ClearTXBuffer() { Call(pskcore::kClearTXBuffer); }
void PskCore::SendTXCharacter(int32_t code, int32_t flag) { Call(pskcore::kSendTXCharacter, code, flag); }
void PskCore::SendTXString(const std::string& text) { Call(pskcore::kSendTXString, text.c_str()); }
int32_t PskCore::GetDLLVersion() { return Call(pskcore::kGetDLLVersion); }

}  // namespace tolmira::psk
