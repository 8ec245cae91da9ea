// Where a modem's transmitter stands in a transmission, the same for every mode, so that the
// engines around the modems follow one lifecycle: Sending from Start, Finishing from Stop or Abort
// while it sends what is left (or ramps down), Idle once it has given its last sample.
#pragma once

namespace tolmira::audio {

enum class TransmitPhase { Idle, Sending, Finishing };

}  // namespace tolmira::audio
