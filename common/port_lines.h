// Which of a COM port's lines key a transmitter.
#pragma once

namespace tolmira {

struct PortLines {
    bool rts = false;
    bool dtr = false;
    bool operator==(const PortLines&) const = default;
};

}  // namespace tolmira
