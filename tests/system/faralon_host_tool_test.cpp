// The tolmira-host command line drives Faralon by command name and by number alike.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"
#include "tools/host/host_commands.h"

namespace tolmira::testing {
namespace {

// Fixture on top of FaralonTest that starts the tolmira-host executable as a child process and
// waits for it, so each test checks the tool's exit code and then what Faralon did.
class HostToolTest : public FaralonTest {
protected:
    // Runs tolmira-host with these arguments and gives its exit code.
    DWORD RunHostTool(const std::string& arguments) {
        std::string exe = BuildPath(TOLMIRA_HOST_EXE);
        // The executable path is quoted inside the command line because CreateProcessA takes the
        // program's first argument from that text, and a path with spaces would otherwise split.
        // data() gives the writable buffer that CreateProcessA requires.
        std::string commandLine = "\"" + exe + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                            nullptr, &startup, &info)) {
            // 999 marks a tool that could not be started. It differs from the codes 0 and 2 that
            // the tests expect.
            return 999;
        }
        // The wait is bounded by kTimeoutMs. If the tool is still running after that,
        // GetExitCodeProcess reports STILL_ACTIVE rather than 0 or 2.
        WaitForSingleObject(info.hProcess, kTimeoutMs);
        // This 999 remains only if GetExitCodeProcess itself fails.
        DWORD code = 999;
        GetExitCodeProcess(info.hProcess, &code);
        // Both handles that CreateProcessA returned are closed here. Closing them does not end the
        // child process.
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return code;
    }
    // The module process id in decimal, which every command below takes as its first argument.
    std::string Pid() { return std::to_string(module_.Process().Pid()); }
};

TEST_F(HostToolTest, PostsCommandsByNameAndByNumber) {
    StartRunning();
    // The tool accepts the name as "RxMode" here and as "rxmode" in the tests below. In the
    // expected log, 2030 stands for the same command and 2027 for sendchar.
    EXPECT_EQ(RunHostTool("post " + Pid() + " RxMode 4"), 0u);
    EXPECT_EQ(RunHostTool("post " + Pid() + " 2030 5"), 0u);
    EXPECT_EQ(RunHostTool("post " + Pid() + " sendchar 66"), 0u);
    EXPECT_EQ(RunHostTool("post " + Pid() + " 2027 67"), 0u);
    // The posts are asynchronous, so the test waits for the last one to reach the engine before
    // reading the whole log.
    ASSERT_TRUE(engine_.WaitForCall("fnSendTXCharacter 67 0", kTimeoutMs));
    // Only the calls logged after the start-up "fnSetComPort 1 0" count. The four posts must
    // arrive in the order they were posted, and character codes 66 and 67 must pass through
    // unchanged.
    EXPECT_EQ(engine_.CallsAfter("fnSetComPort 1 0"),
              (std::vector<std::string>{"fnSetRXPSKMode 4 0", "fnSetRXPSKMode 5 0", "fnSendTXCharacter 66 0",
                                        "fnSendTXCharacter 67 0"}));

    EXPECT_EQ(RunHostTool("post " + Pid() + " window 4"), 0u);
    EXPECT_TRUE(host::WaitUntil([&] { return !IsWindowVisible(panel_); }, kTimeoutMs));
    // 2050 is the number form of the window command. Value 1 must make the panel both visible and
    // topmost.
    EXPECT_EQ(RunHostTool("post " + Pid() + " 2050 1"), 0u);
    EXPECT_TRUE(host::WaitUntil([&] { return host::Inspect(panel_).visible && host::Inspect(panel_).topmost; },
                                kTimeoutMs));

    // An unknown command name makes the tool exit with a nonzero code.
    EXPECT_NE(RunHostTool("post " + Pid() + " nonsense"), 0u);
    // After "window 3", "wait" must return 0 and the module process must have exited.
    EXPECT_EQ(RunHostTool("post " + Pid() + " window 3"), 0u);
    EXPECT_EQ(RunHostTool("wait " + Pid() + " 10"), 0u);
    EXPECT_FALSE(module_.Process().Running());
}

// Each bad argument gets the usage exit code and changes nothing; a leading zero is decimal.
TEST_F(HostToolTest, BadArgumentsAreRefusedAndChangeNothing) {
    StartRunning();
    const std::string folder = module_.Folder();
    // The exchange file is read now so that the test can later check that no refused "set" wrote
    // to it.
    const std::string before = module_.ReadText("TOLMIRA.INI");
    // The cases are: a pid that is not a number, a value that is not a number, trailing junk "4x",
    // an extra argument, a zero pid, a value with an embedded CR LF followed by a second key, a
    // key containing '=', and a negative follow count.
    for (const std::string& arguments : std::vector<std::string>{
             "post abc rxmode 4", "post " + Pid() + " rxmode abc", "post " + Pid() + " rxmode 4x",
          "post " + Pid() + " rxmode 4 0x", "wait abc 1", "wait 0 1", "wait " + Pid() + " soon",
          "set \"" + folder + "\" PSK31-SOUNDCARD READY \"0\r\nREADY=1\"",
          "set \"" + folder + "\" PSK31-SOUNDCARD \"READY=1\" 0", "follow \"" + folder + "\" -1"}) {
        // Streaming the arguments names the case that failed.
        EXPECT_EQ(RunHostTool(arguments), 2u) << arguments;
    }
    EXPECT_EQ(module_.ReadText("TOLMIRA.INI"), before);
    EXPECT_TRUE(module_.Process().Running());

    // "010" must reach the engine as 10, so a leading zero is read as decimal and not as octal.
    EXPECT_EQ(RunHostTool("post " + Pid() + " rxmode 010"), 0u);
    ASSERT_TRUE(engine_.WaitForCall("fnSetRXPSKMode 10 0", kTimeoutMs));
    // This is the only call after the start-up marker, which shows that none of the refused posts
    // reached the engine.
    EXPECT_EQ(engine_.CallsAfter("fnSetComPort 1 0"), std::vector<std::string>{"fnSetRXPSKMode 10 0"});
}

// Every name of the table reaches Faralon as its number: the engine commands show in the log.
TEST_F(HostToolTest, EveryEngineCommandNameReachesTheEngine) {
    StartRunning();
    // Every name is posted with value 70. That is the character code 'F', which is why sendstring
    // shows up in the log as "F".
    for (const char* name : {"starttx", "stoptx", "sendstring", "sendchar", "rxmode", "rxfrequency", "aborttx",
                             "cleartx", "txtracksrx", "stopsoundcard", "startsoundcard"}) {
        EXPECT_EQ(RunHostTool("post " + Pid() + " " + name + " 70"), 0u) << name;
    }
    // The test waits for the second "fnSetComPort 1 0" in the log (count 2) before reading the
    // calls.
    ASSERT_TRUE(engine_.WaitForCall("fnSetComPort 1 0", kTimeoutMs, 2));
    // txtracksrx has no entry between fnClearTXBuffer and fnStopSoundCard, so it leaves no engine
    // call in this list.
    std::vector<std::string> expected = {
        "fnStartTX 70", "fnStopTX", "fnSendTXString \"F\"", "fnSendTXCharacter 70 0", "fnSetRXPSKMode 70 0",
        "fnSetRXFrequency 70 25 0", "fnAbortTX", "fnClearTXBuffer", "fnStopSoundCard",
    };
    std::vector<std::string> calls = engine_.CallsAfter("fnSetComPort 1 0");
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    // Only the prefix of fnStartSoundCard is checked. rfind with position 0 succeeds only at the
    // start of the string, and the call's arguments are not fixed here.
    EXPECT_EQ(calls[expected.size()].rfind("fnStartSoundCard ", 0), 0u);
}

// click and capture, as the demo uses them: a click at a pixel of the display tunes there (before
// the first frame the display counts in pixels), and the panel is saved as it shows.
TEST_F(HostToolTest, ClicksAControlAtAPixelAndSavesAWindowsPicture) {
    engine_.SetPlayScript("STATUS 0\n");
    StartRunning();
    // The panel is kept above other windows, because click works at a pixel of the panel and
    // capture saves the panel as it shows.
    Post(host::kWindowCommand, host::kWindowTopmost);
    // The test clicks only once the status bar reads "RX Mode", so the panel has handled the play
    // script first.
    ASSERT_TRUE(host::WaitUntil(
        [&] { return host::WindowText(host::Control(panel_, psk::id::kStatusBar)) == "RX Mode"; }, kTimeoutMs));
    // The quoted title has spaces on both sides so that it fits between the pid and the next
    // argument.
    const std::string panel = std::string(" \"") + psk::kPanelTitle + "\" ";

    // The arguments are the control id of the display, then pixel x 100 and y 10 inside it.
    EXPECT_EQ(RunHostTool("click " + Pid() + panel + std::to_string(psk::id::kScope) + " 100 10"), 0u);
    EXPECT_TRUE(engine_.WaitForCall("fnSetRXFrequency 391 50 0", kTimeoutMs));
    // Control 999 with no coordinates must make the tool exit with a nonzero code.
    EXPECT_NE(RunHostTool("click " + Pid() + panel + "999"), 0u);

    EXPECT_EQ(RunHostTool("capture " + Pid() + panel + "\"" + module_.PathOf("panel.bmp") + "\""), 0u);
    const std::string bmp = module_.ReadText("panel.bmp");
    // 54 bytes is the 14-byte BITMAPFILEHEADER plus the 40-byte BITMAPINFOHEADER, so a smaller
    // file holds no pixels.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    RECT client{};
    GetClientRect(panel_, &client);
    int32_t width = 0;
    // biWidth sits at byte 18: 14 bytes of file header plus the 4-byte biSize.
    std::memcpy(&width, bmp.data() + 18, sizeof width);
    // The client rect's left is 0, so right is the client width that the capture must match.
    EXPECT_EQ(width, client.right);
}

}  // namespace
}  // namespace tolmira::testing
