/*
 * Turns a registered message's code (wParam) and argument (lParam) into a RemoteCommand, and
 * applies the settings kinds to a ProgramSettings. DecodeCommand checks each argument only against
 * its own range. ApplySetting then checks the resulting mark, shift and reverse together against
 * the band. A caller decodes first and applies second, and any refused command leaves the settings
 * exactly as they were.
 */
#include "engines/mmtty/remote_command.h"

#include "common/mmtty_protocol.h"

namespace tolmira::mmtty {

namespace {

bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

std::optional<RemoteCommand> DecodeCommand(uint32_t wParam, int32_t lParam) {
    // Every accepted code keeps lParam as its value, even codes such as Start that carry nothing.
    auto with = [&](CommandKind kind, bool valid) -> std::optional<RemoteCommand> {
        if (!valid) return std::nullopt;
        return RemoteCommand{kind, lParam};
    };
    switch (wParam) {
        // A greeting carries Mirevan's window, so a zero argument names no window and is refused.
        case kGreeting: return with(CommandKind::Greeting, lParam != 0);
        case kStart: return with(CommandKind::Start, true);
        case kExit: return with(CommandKind::Exit, true);
        case kCmdSendChar: return with(CommandKind::SendChar, Within(lParam, 1, 255));
        // Global atoms that hold strings lie in 0xC000..0xFFFF.
        case kCmdSendText: return with(CommandKind::SendText, Within(lParam, 0xC000, 0xFFFF));
        case kCmdTxStart: return with(CommandKind::TxStart, true);
        case kCmdTxStop: return with(CommandKind::TxStop, true);
        case kCmdTxAbort: return with(CommandKind::TxAbort, true);
        case kCmdSetMark: return with(CommandKind::SetMark, Within(lParam, kMinToneHz, kMaxToneHz));
        case kCmdAfc: return with(CommandKind::Afc, Within(lParam, 0, 1));
        case kCmdReverse: return with(CommandKind::Reverse, Within(lParam, 0, 1));
        case kCmdSetShift: return with(CommandKind::SetShift, Within(lParam, kMinShiftHz, kMaxShiftHz));
        case kCmdSetBaud: return with(CommandKind::SetBaud, Within(lParam, kMinCentiBaud, kMaxCentiBaud));
        case kCmdSquelch: return with(CommandKind::Squelch, Within(lParam, 0, 99));
        default: return std::nullopt;
    }
}

bool ApplySetting(ProgramSettings& settings, const RemoteCommand& command) {
    // Works on a copy so that a refusal at the band check leaves settings untouched. A shift valid
    // on its own can still be refused because of the current mark.
    ProgramSettings changed = settings;
    switch (command.kind) {
        case CommandKind::SetMark: changed.markHz = command.value; break;
        case CommandKind::Afc: changed.afc = command.value != 0; break;
        case CommandKind::Reverse: changed.reverse = command.value != 0; break;
        case CommandKind::SetShift: changed.shiftHz = command.value; break;
        case CommandKind::SetBaud: changed.centiBaud = command.value; break;
        case CommandKind::Squelch: changed.squelch = command.value; break;
        default: return false;
    }
    // The equality test makes a command that restates the current value return false, so the
    // caller has nothing to redo.
    if (!TonesFit(changed.markHz, changed.shiftHz, changed.reverse) || changed == settings) return false;
    settings = changed;
    return true;
}

}  // namespace tolmira::mmtty
