// Follows the received-character ring in "PSK31-DATA" as a host does: remembers the last
// position seen and, whenever "POS" moves, collects the slots written since then.
#pragma once

#include <cstdint>
#include <vector>

#include "common/exchange_file.h"

namespace tolmira::host {

class RingFollower {
public:
    explicit RingFollower(ExchangeFile& exchange) : exchange_(exchange) {}

    // Starts following from the position the file holds now, ignoring what is already there.
    void SkipExisting();
    // Character codes that arrived since the last call, oldest first. More than 49 characters
    // between two calls overrun the ring: only the newest 49 can be recovered. A slot that reads as
    // missing (the file caught while a module rewrites it) ends the look; the next goes on from it.
    // So does a slot up to "POS" that still reads "0": no stored code is 0, so its character is
    // not visible yet. Only when it still reads "0" after kPatienceLooks looks is it given up;
    // when "POS" then lies behind it, the module was restarted and the look goes on from slot 1.
    std::vector<int32_t> Poll();

    static constexpr int kPatienceLooks = 3;

private:
    ExchangeFile& exchange_;
    int lastPos_ = 0;
    int zeroLooks_ = 0;  // looks that found the next slot still at "0"
};

}  // namespace tolmira::host
