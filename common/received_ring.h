// The ring of received characters through which both modules hand received text to the host:
// 50 slots "1".."50" in section "PSK31-DATA", "POS" naming the newest, "0" in the slot after it.
//
// Each stored character costs exactly three writes, in the order character, "POS", end marker,
// so a host that reads between two writes sees at worst the new "POS" before its end marker.
#pragma once

#include <cstdint>

#include "common/exchange_file.h"

namespace tolmira {

enum class CharFilter {
    Faralon,  // PSK31: 8, 10, 13, 27 and 32..254
    Mirevan,  // RTTY: everything but 0, 8 and 27
};

bool AdmitsChar(CharFilter filter, int32_t code);

class ReceivedRing {
public:
    static constexpr int kSlots = 50;

    ReceivedRing(ExchangeFile& exchange, CharFilter filter);

    void StoreReceivedChar(int32_t code);
    // The start-up reset: the next character lands in slot 1 whatever "POS" holds.
    void Reset() { ringPos_ = 0; }
    int RingPos() const { return ringPos_; }

private:
    ExchangeFile& exchange_;
    CharFilter filter_;
    int ringPos_ = 0;  // slot written last, 0 before the first character
};

}  // namespace tolmira
