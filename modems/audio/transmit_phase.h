// Where a modem's transmitter is in its one lifecycle, the same for every mode: Start begins
// Sending; Stop lets it send what is queued and close (Finishing), Abort ramps it down at once;
// Idle again once Render has given the last sample.
#pragma once

namespace tolmira::audio {

enum class TransmitPhase { Idle, Sending, Finishing };

}  // namespace tolmira::audio
