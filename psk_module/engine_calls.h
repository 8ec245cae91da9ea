// The engine routines that Faralon's platform-free logic calls. The Win32 layer implements it
// over its binding of PSKCore.dll; unit tests implement it with a recorder. Arguments are the
// engine's own, in its order; results other than the version are not used.
#pragma once

#include <cstdint>

namespace tolmira::psk {

class EngineCalls {
public:
    virtual ~EngineCalls() = default;

    // fnSetRXFrequency(receive frequency Hz, search range Hz, 0)
    virtual void SetRXFrequency(int32_t frequencyHz, int32_t searchRangeHz, int32_t flag) = 0;
    // fnSetAFCLimit(limit Hz, 0)
    virtual void SetAFCLimit(int32_t limitHz, int32_t flag) = 0;
    // fnSetSquelchThreshold(threshold, 1, 0)
    virtual void SetSquelchThreshold(int32_t threshold, int32_t a, int32_t b) = 0;
    // fnSetComPort(COM port number, keying mode)
    virtual void SetComPort(int32_t port, int32_t pttMode) = 0;
    // fnGetDLLVersion(): the version times 100
    virtual int32_t GetDLLVersion() = 0;
};

}  // namespace tolmira::psk
