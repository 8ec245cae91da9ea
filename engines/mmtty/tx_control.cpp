#include "engines/mmtty/tx_control.h"

namespace tolmira::mmtty {

PttAction TxControl::Start(uint32_t nowMs) {
    if (!allowed_) return PttAction::None;
    if (phase_ != TxPhase::Receiving) {
        phase_ = TxPhase::Sending;
        return PttAction::None;
    }
    phase_ = TxPhase::Sending;
    keyedMs_ = nowMs;
    return PttAction::Key;
}

PttAction TxControl::Stop() {
    if (phase_ == TxPhase::Sending) phase_ = TxPhase::Finishing;
    return PttAction::None;
}

PttAction TxControl::Abort() {
    if (phase_ == TxPhase::Receiving) return PttAction::None;
    phase_ = TxPhase::Receiving;
    return PttAction::Release;
}

PttAction TxControl::Tick(uint32_t nowMs, bool modemActive, bool playing) {
    if (phase_ == TxPhase::Receiving) return PttAction::None;
    // Unsigned difference: right across the wrap of the millisecond counter.
    if (nowMs - keyedMs_ >= limitMs_) return Abort();
    if (phase_ == TxPhase::Finishing && !modemActive && !playing) return Abort();
    return PttAction::None;
}

}  // namespace tolmira::mmtty
