/*
 * Tracks the transmit phase (Idle, Sending, Finishing) and tells the caller when to key or release
 * the PTT. Tick must run regularly: it ends a finished transmission and enforces limitMs_, counted
 * from keying.
 */
#include "engines/mmtty/tx_control.h"

namespace tolmira::mmtty {

using Phase = audio::TransmitPhase;

PttAction TxControl::Start(uint32_t nowMs) {
    if (!allowed_) return PttAction::None;
    // A start while on air only returns to Sending and keeps keyedMs_, so the time limit still
    // counts from the first keying.
    if (phase_ != Phase::Idle) {
        phase_ = Phase::Sending;
        return PttAction::None;
    }
    phase_ = Phase::Sending;
    keyedMs_ = nowMs;
    return PttAction::Key;
}

PttAction TxControl::Stop() {
    // Stop never releases the PTT directly; Tick does that once the modem and playback are done.
    if (phase_ == Phase::Sending) phase_ = Phase::Finishing;
    return PttAction::None;
}

PttAction TxControl::Abort() {
    if (phase_ == Phase::Idle) return PttAction::None;
    phase_ = Phase::Idle;
    return PttAction::Release;
}

PttAction TxControl::Tick(uint32_t nowMs, bool modemActive, bool playing) {
    if (phase_ == Phase::Idle) return PttAction::None;
    // Unsigned difference: right across the wrap of the millisecond counter.
    if (nowMs - keyedMs_ >= limitMs_) return Abort();
    // Both the modem and the playback must be idle, so the tail of the transmission is not cut
    // off.
    if (phase_ == Phase::Finishing && !modemActive && !playing) return Abort();
    return PttAction::None;
}

}  // namespace tolmira::mmtty
