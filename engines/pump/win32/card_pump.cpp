#include "engines/pump/win32/card_pump.h"

namespace tolmira {

InputTurn PumpInput(WaveRecorder& input, PumpedStation& station) {
    InputTurn turn;
    turn.taken = input.TakeRecorded([&](const int16_t* samples, size_t count) { station.Receive(samples, count); },
                                    turn.overflowed);
    turn.step = input.Watch(station.OnAir());
    return turn;
}

OutputTurn PumpOutput(WavePlayer& output, PumpedStation& station) {
    if (!station.OnAir()) return OutputTurn::Idle;
    if (output.Stalled()) return OutputTurn::Stalled;
    if (!station.AwaitingPlayout()) {
        output.Refill([&](int16_t* out, size_t count) { return station.Transmit(out, count); });
    }
    return station.AwaitingPlayout() && output.AllPlayed() ? OutputTurn::PlayedOut : OutputTurn::Playing;
}

}  // namespace tolmira
