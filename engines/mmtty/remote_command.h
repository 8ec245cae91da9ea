// What the host and Mirevan tell the program under the registered message: the code in wParam
// and its argument in lParam (common/mmtty_protocol.h), checked once here. A code this program
// does not know, or an argument out of its range, is no command at all and is ignored.
#pragma once

#include <cstdint>
#include <optional>

#include "engines/mmtty/program_settings.h"

namespace tolmira::mmtty {

enum class CommandKind {
    Greeting,  // value: Mirevan's message window
    Start,
    Exit,
    SendChar,  // value: the character
    SendText,  // value: the global atom holding the text
    TxStart,
    TxStop,
    TxAbort,
    SetMark,   // value: Hz
    Afc,       // value: 0 or 1
    Reverse,   // value: 0 or 1
    SetShift,  // value: Hz
    SetBaud,   // value: hundredths of a baud
    Squelch,   // value: 0..99
};

struct RemoteCommand {
    CommandKind kind;
    int32_t value = 0;
    bool operator==(const RemoteCommand&) const = default;
};

std::optional<RemoteCommand> DecodeCommand(uint32_t wParam, int32_t lParam);

// Applies a settings command (mark, AFC, reverse, shift, speed, squelch). False when the command
// is of another kind, would put a tone outside the band, or changes nothing.
bool ApplySetting(ProgramSettings& settings, const RemoteCommand& command);

}  // namespace tolmira::mmtty
