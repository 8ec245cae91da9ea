// The transmitter's keying line (PTT): which lines of the COM port key the transmitter in each
// of fnSetComPort's modes, and the interface the engine keys through.
#pragma once

#include <cstdint>

#include "port_lines.h"

namespace tolmira::pskcore {

// 0 none, 1 RTS, 2 DTR, 3 both (the settings dialog's choices); anything else keys nothing.
PortLines KeyLinesForMode(int32_t mode);

class KeyLine {
public:
    virtual ~KeyLine() = default;
    // true: transmitter on; false: off. Called only when the state changes.
    virtual void Key(bool keyed) = 0;
};

}  // namespace tolmira::pskcore
