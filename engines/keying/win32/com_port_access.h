// The platform's COM ports for the engines' keying line: a port is opened for its RTS and DTR
// lines alone (both dropped at once, since opening a port may raise them). A port that cannot be
// opened keys nothing: the engine still runs and sends audio.
#pragma once

#include "engines/keying/key_line.h"

namespace tolmira {

class ComPortAccess final : public PortAccess {
public:
    intptr_t Open(int32_t port) override;
    void SetLines(intptr_t handle, PortLines lines, bool raised) override;
    void Close(intptr_t handle) override;
};

}  // namespace tolmira
