#include "ring_follower.h"

#include <string>

#include "received_ring.h"

namespace tolmira::host {

void RingFollower::SkipExisting() {
    int pos = exchange_.ReadIniInt(ini::kPskData, ini::kPos, 0);
    lastPos_ = pos >= 1 && pos <= ReceivedRing::kSlots ? pos : 0;
}

std::vector<int32_t> RingFollower::Poll() {
    std::vector<int32_t> codes;
    int pos = exchange_.ReadIniInt(ini::kPskData, ini::kPos, 0);
    if (pos < 1 || pos > ReceivedRing::kSlots || pos == lastPos_) return codes;
    int slot = lastPos_;
    do {
        const int previous = slot;
        slot = slot % ReceivedRing::kSlots + 1;
        int32_t code = exchange_.ReadIniInt(ini::kPskData, std::to_string(slot), 0);
        if (code == 0 && slot != retrySlot_) {
            // Every slot up to "POS" holds a character; reading none means the file was caught
            // while the module rewrote it. Look again next time, once.
            retrySlot_ = slot;
            lastPos_ = previous;
            return codes;
        }
        if (code != 0) codes.push_back(code);
    } while (slot != pos);
    retrySlot_ = 0;
    lastPos_ = pos;
    return codes;
}

}  // namespace tolmira::host
