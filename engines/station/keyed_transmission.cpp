#include "engines/station/keyed_transmission.h"

namespace tolmira {

void KeyedTransmission::Start(uint32_t nowMs) {
    if (!rules_.allowed) return;
    if (phase_ == Phase::Receiving) {
        startMs_ = nowMs;
        if (rules_.keyAt == KeyingPoint::AtStart) Key(true);
    }
    phase_ = Phase::Sending;
}

void KeyedTransmission::Stop() {
    if (phase_ == Phase::Sending) phase_ = Phase::Finishing;
}

void KeyedTransmission::TakingBlock() {
    if (OnAir() && rules_.keyAt == KeyingPoint::AtFirstBlock) Key(true);
}

void KeyedTransmission::ModemDone() {
    if (phase_ == Phase::Finishing) phase_ = Phase::PlayingOut;
}

bool KeyedTransmission::PlayedOut() {
    return phase_ == Phase::PlayingOut && Release();
}

bool KeyedTransmission::TimeUp(uint32_t nowMs) {
    // Unsigned difference: right across the wrap of the millisecond counter.
    return OnAir() && rules_.limitMs > 0 && nowMs - startMs_ >= rules_.limitMs && Release();
}

bool KeyedTransmission::Release() {
    Key(false);
    if (phase_ == Phase::Receiving) return false;
    phase_ = Phase::Receiving;
    return true;
}

void KeyedTransmission::Key(bool keyed) {
    if (keyed_ == keyed) return;
    line_.Key(keyed);
    keyed_ = keyed;
}

}  // namespace tolmira
