// What a refusal of the platform's wave audio routines means on the engine's status table, so
// that Faralon's box names the fault (a card that is not there, a format it cannot do, a card
// another program holds) instead of a bare number.
#pragma once

#include <cstdint>

namespace tolmira::pskcore {

// result: an MMRESULT of waveInOpen, waveOutOpen and their kin (0 is success). Returns the
// status code of fnStartSoundCard and notification 2026 that fits; 0 for success; "Unknown
// Error" for anything the table has no place for.
int32_t StatusOfWaveResult(uint32_t result);

}  // namespace tolmira::pskcore
