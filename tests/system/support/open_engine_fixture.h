// Faralon staged with the open PSKCore.dll in place of the stand-in, the engine's own settings
// file beside it, and the host's view of what arrives: the ring of received characters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/system/support/faralon_fixture.h"
#include "tools/host/ring_follower.h"

namespace tolmira::testing {

class OpenEngineFaralonTest : public FaralonTest {
protected:
    OpenEngineFaralonTest();

    // The [Audio] section of the engine's settings file, one "KEY=value" a line.
    void WriteEngineSettings(const std::vector<std::string>& lines);
    void WriteWav(const std::string& name, const std::vector<int16_t>& samples);

    // Starts Faralon and waits until its engine runs (READY is 1) and is configured.
    host::ModuleProcess& StartWithEngine();
    // What arrives in the ring from now on, read as a host reads it (every 50 ms), until `until`
    // says it is enough or timeoutMs has passed.
    template <typename Enough>
    std::string Receive(Enough until, DWORD timeoutMs) {
        std::string text;
        for (DWORD start = GetTickCount(); !until(text) && GetTickCount() - start < timeoutMs; Sleep(50)) {
            for (int32_t code : follower_.Poll()) text += static_cast<char>(code);
        }
        return text;
    }

    host::RingFollower follower_{module_.Exchange()};
};

}  // namespace tolmira::testing
