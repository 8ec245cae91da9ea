#include "engines/pskcore/wave_status.h"

#include <array>

#include "common/pskcore_protocol.h"

namespace tolmira::pskcore {
namespace {

struct WaveResult {
    uint32_t result;
    int32_t status;
};

// The platform's published MMRESULT values (mmsystem.h), kept as numbers so that this table
// builds and is tested without the platform's headers.
constexpr std::array<WaveResult, 25> kTable{{
    {0, kStatusReceive},                   // MMSYSERR_NOERROR
    {1, kStatusUnknown},                   // MMSYSERR_ERROR
    {2, kStatusBadDevice},                 // MMSYSERR_BADDEVICEID
    {3, kStatusDriverFailed},              // MMSYSERR_NOTENABLED
    {4, kStatusDeviceInUse},               // MMSYSERR_ALLOCATED
    {5, kStatusInvalidHandle},             // MMSYSERR_INVALHANDLE
    {6, kStatusNoDriver},                  // MMSYSERR_NODRIVER
    {7, kStatusMemory},                    // MMSYSERR_NOMEM
    {8, kStatusNotSupported},              // MMSYSERR_NOTSUPPORTED
    {9, kStatusBadErrorNumber},            // MMSYSERR_BADERRNUM
    {10, kStatusInvalidFlag},              // MMSYSERR_INVALFLAG
    {11, kStatusInvalidParameter},         // MMSYSERR_INVALPARAM
    {12, kStatusHandleBusy},               // MMSYSERR_HANDLEBUSY
    {13, kStatusInvalidParameter},         // MMSYSERR_INVALIDALIAS
    {14, kStatusRegistry},                 // MMSYSERR_BADDB
    {15, kStatusRegistry},                 // MMSYSERR_KEYNOTFOUND
    {16, kStatusRegistry},                 // MMSYSERR_READERROR
    {17, kStatusRegistry},                 // MMSYSERR_WRITEERROR
    {18, kStatusRegistry},                 // MMSYSERR_DELETEERROR
    {19, kStatusRegistry},                 // MMSYSERR_VALNOTFOUND
    {20, kStatusNoDriverCallback},         // MMSYSERR_NODRIVERCB
    {32, kStatusBadFormat},                // WAVERR_BADFORMAT
    {33, kStatusStillPlaying},             // WAVERR_STILLPLAYING
    {34, kStatusUnprepared},               // WAVERR_UNPREPARED
    {35, kStatusSynchronous},              // WAVERR_SYNC
}};

}  // namespace

int32_t StatusOfWaveResult(uint32_t result) {
    for (const WaveResult& entry : kTable) {
        if (entry.result == result) return entry.status;
    }
    return kStatusUnknown;
}

}  // namespace tolmira::pskcore
