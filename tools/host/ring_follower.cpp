#include "tools/host/ring_follower.h"

#include <limits>
#include <string>

#include "common/received_ring.h"

namespace tolmira::host {

void RingFollower::SkipExisting() {
    int pos = exchange_.ReadIniInt(ini::kPskData, ini::kPos, 0);
    lastPos_ = pos >= 1 && pos <= ReceivedRing::kSlots ? pos : 0;
}

std::vector<int32_t> RingFollower::Poll() {
    constexpr int32_t kMissing = std::numeric_limits<int32_t>::min();
    std::vector<int32_t> codes;
    int pos = exchange_.ReadIniInt(ini::kPskData, ini::kPos, 0);
    if (pos < 1 || pos > ReceivedRing::kSlots) return codes;
    while (lastPos_ != pos) {
        int slot = lastPos_ % ReceivedRing::kSlots + 1;
        int32_t code = exchange_.ReadIniInt(ini::kPskData, std::to_string(slot), kMissing);
        // A module rewrites the whole file for every write, so a read at that moment can find it
        // cut short: the slot is there at a later look, which goes on from here.
        // The lowest number is also a code Mirevan admits: only a second look with another
        // fallback tells a slot that holds it from a missing one.
        if (code == kMissing && exchange_.ReadIniInt(ini::kPskData, std::to_string(slot), 0) != kMissing) break;
        if (code == 0 && ++zeroLooks_ < kPatienceLooks) break;
        zeroLooks_ = 0;
        // A module that wraps writes every slot up to slot 50 first; an end marker that stays
        // right after the last slot seen while "POS" lies behind it is the one an earlier run
        // left there: the module has started afresh, from slot 1.
        if (code == 0 && pos <= lastPos_) {
            lastPos_ = 0;
            continue;
        }
        if (code != 0) codes.push_back(code);
        lastPos_ = slot;
    }
    return codes;
}

}  // namespace tolmira::host
