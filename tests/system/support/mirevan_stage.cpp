#include "tests/system/support/mirevan_stage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/host_protocol.h"
#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"
#include "standins/mmtty/standin_mmtty.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {

namespace {

constexpr DWORD kStartMs = 10000;

}  // namespace

std::ostream& operator<<(std::ostream& out, const MmttyPost& post) {
    return out << "{window " << post.window << ", wParam " << post.wParam << ", lParam " << post.lParam << "}";
}

MirevanStage::MirevanStage(bool withStandIn) {
    stage_.Add(MIREVAN_EXE);
    if (withStandIn) stage_.Add(MMTTY_STANDIN_EXE);
}

void MirevanStage::DelayStandInWindow(int ms) {
    WritePrivateProfileStringA(standin::kMmttyControlSection, standin::kWindowDelayKey, std::to_string(ms).c_str(),
                               stage_.PathOf(standin::kMmttyControlFile).c_str());
}

void MirevanStage::SilenceStandIn() {
    WritePrivateProfileStringA(standin::kMmttyControlSection, standin::kAnnounceKey, "0",
                               stage_.PathOf(standin::kMmttyControlFile).c_str());
}

void MirevanStage::HangStandInAtExit() {
    WritePrivateProfileStringA(standin::kMmttyControlSection, standin::kIgnoreExitKey, "1",
                               stage_.PathOf(standin::kMmttyControlFile).c_str());
}

void MirevanStage::MakeStandInLive(int charsPerSecond) {
    std::string control = stage_.PathOf(standin::kMmttyControlFile);
    WritePrivateProfileStringA(standin::kMmttyControlSection, standin::kMmttyLiveKey, "1", control.c_str());
    WritePrivateProfileStringA(standin::kMmttyControlSection, standin::kCharsPerSecondKey,
                               std::to_string(charsPerSecond).c_str(), control.c_str());
}

void MirevanStage::Start() {
    host::ModuleProcess& process = stage_.Start("Mirevan.exe");
    command_ = process.WaitForWindow(host::kCommandWindowTitle, kStartMs);
    main_ = process.WaitForWindow("Mirevan for Tolmira V1.0", kStartMs);
    ASSERT_TRUE(command_) << "no DummyForm";
    ASSERT_TRUE(main_) << "no main window";
    // Mirevan takes sent messages only once it waits for messages, that is after its last
    // start-up step: the answer marks the end of start-up.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, kStartMs, &ignored)) << "start-up hangs";
}

HWND MirevanStage::Dummy1() const {
    return host::Control(main_, mirevan::kDummy1Id);
}

void MirevanStage::PostHost(UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(PostMessageA(command_, message, wParam, lParam));
}

void MirevanStage::TellStandIn(UINT control, WPARAM wParam, LPARAM lParam) {
    host::ModuleProcess standIn;
    ASSERT_TRUE(standIn.Attach(std::stoul(RecordValue("pid"))));
    HWND window = standIn.WaitForWindow(nullptr, kStartMs, mmtty::kWindowClass);
    ASSERT_TRUE(window) << "the stand-in has no window";
    ASSERT_TRUE(PostMessageA(window, control, wParam, lParam));
}

std::vector<std::string> MirevanStage::RecordLines() const {
    return stage_.ReadLines(standin::kRecordFile);
}

std::string MirevanStage::RecordValue(const std::string& tag) const {
    for (const std::string& line : RecordLines()) {
        if (line.rfind(tag + " ", 0) == 0) return line.substr(tag.size() + 1);
    }
    return "";
}

std::vector<MmttyPost> MirevanStage::MmttyPosts() const {
    std::vector<MmttyPost> posts;
    for (const std::string& line : RecordLines()) {
        std::istringstream words(line);
        std::string tag;
        MmttyPost post{};
        if (words >> tag && tag == "message" && words >> post.window >> post.wParam >> post.lParam) {
            posts.push_back(post);
        }
    }
    return posts;
}

bool MirevanStage::WaitForMmttyPosts(size_t count, DWORD timeoutMs) const {
    return host::WaitUntil([&] { return MmttyPosts().size() >= count; }, timeoutMs);
}

bool MirevanStage::WaitForRtty(const char* key, const std::string& value, DWORD timeoutMs) {
    return host::WaitUntil([&] { return Rtty(key) == value; }, timeoutMs);
}

void MirevanStage::WriteSoundcardOff() {
    // Far longer than one write of the file takes.
    constexpr DWORD kSettleMs = 300;
    for (int attempt = 0; attempt < 5; ++attempt) {
        Exchange().WriteIni(ini::kRttyData, ini::kSoundcard, "0");
        Sleep(kSettleMs);
        if (!MirevanRunning() || Rtty(ini::kSoundcard) == "0") return;
    }
}

bool MirevanStage::WaitForAllEnded(DWORD timeoutMs) {
    return host::WaitUntil([&] { return !stage_.Process().Running() && stage_.RunningPrograms().empty(); },
                           timeoutMs);
}

}  // namespace tolmira::testing
