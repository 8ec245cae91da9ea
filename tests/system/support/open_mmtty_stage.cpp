#include "tests/system/support/open_mmtty_stage.h"

#include <gtest/gtest.h>

#include "common/exchange_file.h"
#include "common/mmtty_protocol.h"
#include "engines/mmtty/program_ids.h"
#include "engines/mmtty/program_settings.h"

namespace tolmira::testing {

namespace {

constexpr DWORD kStartMs = 10000;

}  // namespace

OpenMmttyStage::OpenMmttyStage() : mirevan_(false) {
    mirevan_.Stage().Add(MMTTY_OPEN_EXE);
}

void OpenMmttyStage::SetStartOption(const char* option) {
    mirevan_.Exchange().WriteIni(ini::kRttyData, ini::kStartOption, option);
}

void OpenMmttyStage::SetProgramSetting(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileStringA(section, key, value.c_str(), mirevan_.Stage().PathOf(mmtty::kSettingsFile).c_str());
}

void OpenMmttyStage::Start() {
    mirevan_.Start();
    ASSERT_TRUE(mirevan_.WaitForRtty(ini::kSoundcard, "1", kStartMs)) << "the program did not announce itself";
    program_ = FindWindowA(mmtty::kWindowClass, nullptr);
    ASSERT_TRUE(program_) << "no window of class " << mmtty::kWindowClass;
}

std::string OpenMmttyStage::StatusLine() const {
    return host::ControlText(program_, mmtty::kStatusId);
}

bool OpenMmttyStage::StatusShows(const char* words, DWORD timeoutMs) const {
    return host::WaitUntil([&] { return StatusLine().find(words) != std::string::npos; }, timeoutMs);
}

}  // namespace tolmira::testing
