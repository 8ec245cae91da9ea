#include "engines/keying/transmit_control.h"

namespace tolmira {

void TransmitControl::Configure(bool allowed, uint32_t limitMs) {
    allowed_ = allowed;
    limitMs_ = limitMs;
}

bool TransmitControl::Start(uint32_t nowMs) {
    if (!allowed_ || phase_ == Phase::Sending) return false;
    if (phase_ == Phase::Idle) startMs_ = nowMs;
    phase_ = Phase::Sending;
    return true;
}

void TransmitControl::Given(size_t written, size_t asked) {
    if (phase_ != Phase::Sending) return;
    if (!keyed_) {
        line_.Key(true);
        keyed_ = true;
    }
    if (written < asked) phase_ = Phase::PlayingOut;
}

bool TransmitControl::PlayedOut() {
    return phase_ == Phase::PlayingOut && Release();
}

bool TransmitControl::TimeUp(uint32_t nowMs) {
    // Unsigned difference: right across the wrap of the millisecond counter.
    return phase_ != Phase::Idle && limitMs_ != 0 && nowMs - startMs_ >= limitMs_ && Release();
}

bool TransmitControl::Release() {
    if (phase_ == Phase::Idle) return false;
    phase_ = Phase::Idle;
    if (keyed_) {
        line_.Key(false);
        keyed_ = false;
    }
    return true;
}

}  // namespace tolmira
