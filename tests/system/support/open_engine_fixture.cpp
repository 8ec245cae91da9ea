#include "tests/system/support/open_engine_fixture.h"

#include "common/pskcore_protocol.h"
#include "modems/audio/wav_file.h"
#include "psk_module/faralon_ids.h"

namespace tolmira::testing {

OpenEngineFaralonTest::OpenEngineFaralonTest() {
    module_.Add(TOLMIRA_PSKCORE_OPEN_DLL, pskcore::kLibraryName);
}

void OpenEngineFaralonTest::WriteEngineSettings(const std::vector<std::string>& lines) {
    std::string text = "[Audio]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    module_.WriteText("PSKCore.ini", text);
}

void OpenEngineFaralonTest::WriteWav(const std::string& name, const std::vector<int16_t>& samples) {
    ASSERT_EQ(audio::WriteWavMono16(module_.PathOf(name), samples, 8000), "");
}

host::ModuleProcess& OpenEngineFaralonTest::StartWithEngine() {
    host::ModuleProcess& process = Start();
    EXPECT_TRUE(host::WaitUntil(
        [&] { return Ready() == "1" && host::ControlText(panel_, psk::id::kTXFrequenz) != "0"; }, kTimeoutMs))
        << "the engine was not started and configured";
    follower_.SkipExisting();
    return process;
}

}  // namespace tolmira::testing
