// Mirevan staged with the stand-in mmtty in one fresh folder, driven as the host drives it,
// with the stand-in's record read back: what command line it got and every "MMTTY" message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/system/support/staged_module.h"

namespace tolmira::testing {

// One "MMTTY" message as the stand-in received it, on its first or second window.
struct MmttyPost {
    int window;
    uint32_t wParam;
    int32_t lParam;
    bool operator==(const MmttyPost&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MmttyPost& post);

class MirevanStage {
public:
    // Stages Mirevan.exe, and the stand-in unless told not to.
    explicit MirevanStage(bool withStandIn = true);

    StagedModule& Stage() { return stage_; }
    ExchangeFile& Exchange() { return stage_.Exchange(); }

    // Start-time behaviour of the stand-in (written before Mirevan starts it).
    void DelayStandInWindow(int ms);
    void SilenceStandIn();
    // The stand-in records the exit command but goes on running, as a hung program does.
    void HangStandInAtExit();
    // The stand-in's live mode: lines of text and reports at this pace once Mirevan greets it.
    void MakeStandInLive(int charsPerSecond);

    // Starts Mirevan and waits until start-up is over (its windows exist, mmtty was launched).
    void Start();
    HWND CommandWindow() const { return command_; }
    HWND MainWindow() const { return main_; }
    HWND Dummy1() const;
    int32_t Dummy1Number() const { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(Dummy1())); }

    // A message to "DummyForm", as the host posts it.
    void PostHost(UINT message, WPARAM wParam, LPARAM lParam = 0);
    // A control message to the stand-in's first window (standin_mmtty.h).
    void TellStandIn(UINT control, WPARAM wParam = 0, LPARAM lParam = 0);

    // The stand-in's record; empty values until it has started.
    std::string StandInCommandLine() const { return RecordValue("commandline"); }
    std::string StandInRecordValue(const std::string& tag) const { return RecordValue(tag); }
    std::vector<MmttyPost> MmttyPosts() const;
    bool WaitForMmttyPosts(size_t count, DWORD timeoutMs) const;

    std::string Rtty(const char* key) { return Exchange().ReadIniString(ini::kRttyData, key, "(missing)"); }
    bool WaitForRtty(const char* key, const std::string& value, DWORD timeoutMs);

    // "SOUNDCARD" = "0", as a host ends Mirevan while it is busy. Mirevan rewrites the whole file
    // for every character and report it stores and profile files are not locked, so a write that
    // lands inside one of Mirevan's is lost; it is written again until it reads back after any
    // write of Mirevan's that was under way (a few tries; Mirevan itself writes "1" only once).
    void WriteSoundcardOff();
    // Waits until Mirevan has ended and nothing runs from the folder any more.
    bool WaitForAllEnded(DWORD timeoutMs);
    bool MirevanRunning() { return stage_.Process().Running(); }

private:
    std::string RecordValue(const std::string& tag) const;
    std::vector<std::string> RecordLines() const;

    StagedModule stage_;
    HWND command_ = nullptr;
    HWND main_ = nullptr;
};

}  // namespace tolmira::testing
