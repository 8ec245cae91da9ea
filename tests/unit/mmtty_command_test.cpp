/*
 * Checks DecodeCommand and ApplySetting. DecodeCommand turns a wParam code and an lParam argument
 * into a RemoteCommand only when the code is known and the argument is in range, keeping lParam
 * unchanged as the value. ApplySetting changes ProgramSettings only for setting commands whose
 * result keeps both tones in the band, and returns whether anything changed.
 */
#include "engines/mmtty/remote_command.h"

#include <gtest/gtest.h>

#include "common/mmtty_protocol.h"

namespace tolmira::mmtty {
namespace {

// Each pair brackets a range. A Greeting needs a nonzero handle. SendChar rejects 0 and 256,
// SetMark rejects 299 and 3501, SetShift rejects 1001, SetBaud 45, Squelch 100, Reverse -1 and Afc
// 2. Code 14 and the notification code 0x8003 decode to nothing.
TEST(MmttyCommand, CodesAndArgumentsWithinRangeAreCommands) {
    struct Case {
        uint32_t wParam;
        int32_t lParam;
        std::optional<CommandKind> kind;
    };
    const Case cases[] = {
        {kGreeting, 0x2F04A, CommandKind::Greeting}, {kGreeting, 0, std::nullopt},
        {kStart, 0, CommandKind::Start},             {kExit, 9, CommandKind::Exit},
        {kCmdSendChar, 'A', CommandKind::SendChar},  {kCmdSendChar, 0, std::nullopt},
        {kCmdSendChar, 256, std::nullopt},           {kCmdSendText, 0xC001, CommandKind::SendText},
        {kCmdSendText, 0x1234, std::nullopt},        {kCmdTxStart, 0, CommandKind::TxStart},
        {kCmdTxStop, 0, CommandKind::TxStop},        {kCmdTxAbort, 0, CommandKind::TxAbort},
        {kCmdSetMark, 1275, CommandKind::SetMark},   {kCmdSetMark, 299, std::nullopt},
        {kCmdSetMark, 3501, std::nullopt},           {kCmdAfc, 1, CommandKind::Afc},
        {kCmdAfc, 2, std::nullopt},                  {kCmdReverse, 0, CommandKind::Reverse},
        {kCmdReverse, -1, std::nullopt},             {kCmdSetShift, 850, CommandKind::SetShift},
        {kCmdSetShift, 1001, std::nullopt},          {kCmdSetBaud, 7500, CommandKind::SetBaud},
        {kCmdSetBaud, 45, std::nullopt},             {kCmdSquelch, 99, CommandKind::Squelch},
        {kCmdSquelch, 100, std::nullopt},            {14, 0, std::nullopt},
        {0x8003, 'A', std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<RemoteCommand> command = DecodeCommand(c.wParam, c.lParam);
        // ASSERT_EQ leaves the whole test on a mismatch, so the checks below never dereference an
        // empty optional.
        ASSERT_EQ(command.has_value(), c.kind.has_value()) << c.wParam << " " << c.lParam;
        if (command) {
            EXPECT_EQ(command->kind, *c.kind) << c.wParam;
            EXPECT_EQ(command->value, c.lParam) << c.wParam;
        }
    }
}

// Each case starts from defaults: mark 2125, shift 170, not reversed. SetMark 2125 changes nothing
// because it is already set. SetMark 3400 is refused because space would reach 3570 Hz. SetShift
// 1000 is accepted, giving space 3125 Hz. From the defaults Afc 1 returns false, and TxStart is
// not a setting at all.
TEST(MmttyCommand, SettingsChangeOnlyWhenTheTonesStayInTheBand) {
    struct Case {
        CommandKind kind;
        int32_t value;
        bool changes;
        int markHz, shiftHz;
        bool reverse;
    };
    const Case cases[] = {
        {CommandKind::SetMark, 1500, true, 1500, 170, false},
        {CommandKind::SetMark, 2125, false, 2125, 170, false},
        {CommandKind::SetMark, 3400, false, 2125, 170, false},  // space would be 3570 Hz
        {CommandKind::SetShift, 850, true, 2125, 850, false},
        {CommandKind::SetShift, 1000, true, 2125, 1000, false},
        {CommandKind::Reverse, 1, true, 2125, 170, true},

        {CommandKind::Afc, 1, false, 2125, 170, false},
        {CommandKind::TxStart, 0, false, 2125, 170, false},
    };
    for (const Case& c : cases) {
        ProgramSettings settings;
        EXPECT_EQ(ApplySetting(settings, {c.kind, c.value}), c.changes) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_EQ(settings.markHz, c.markHz);
        EXPECT_EQ(settings.shiftHz, c.shiftHz);
        EXPECT_EQ(settings.reverse, c.reverse);
    }
    // One fresh settings object takes the remaining kinds, each call changing a different field;
    // Afc 0 returns true here.
    ProgramSettings settings;
    EXPECT_TRUE(ApplySetting(settings, {CommandKind::Afc, 0}));
    EXPECT_FALSE(settings.afc);
    EXPECT_TRUE(ApplySetting(settings, {CommandKind::SetBaud, 5000}));
    EXPECT_EQ(settings.centiBaud, 5000);
    EXPECT_TRUE(ApplySetting(settings, {CommandKind::Squelch, 10}));
    EXPECT_EQ(settings.squelch, 10);
}

}  // namespace
}  // namespace tolmira::mmtty
