#include "common/received_ring.h"

#include "common/number_text.h"

namespace tolmira {

bool AdmitsChar(CharFilter filter, int32_t code) {
    if (filter == CharFilter::Mirevan) return code != 0 && code != 8 && code != 27;
    return code == 8 || code == 10 || code == 13 || code == 27 || (code >= 32 && code < 255);
}

ReceivedRing::ReceivedRing(ExchangeFile& exchange, CharFilter filter)
    : exchange_(exchange), filter_(filter) {}

void ReceivedRing::StoreReceivedChar(int32_t code) {
    if (!AdmitsChar(filter_, code)) return;
    ringPos_ = ringPos_ + 1 > kSlots ? 1 : ringPos_ + 1;
    int next = ringPos_ < kSlots ? ringPos_ + 1 : 1;
    exchange_.WriteIni(ini::kPskData, PlainDecimal(ringPos_), PlainDecimal(code));
    exchange_.WriteIni(ini::kPskData, ini::kPos, PlainDecimal(ringPos_));
    exchange_.WriteIni(ini::kPskData, PlainDecimal(next), "0");
}

}  // namespace tolmira
