// A keying line that records every change it is told of, for the tests of what keys a transmitter.
#pragma once

#include <vector>

#include "engines/keying/key_line.h"

namespace tolmira::testing {

class RecordingKeyLine final : public KeyLine {
public:
    void Key(bool keyed) override { changes.push_back(keyed); }
    bool Keyed() const { return !changes.empty() && changes.back(); }
    std::vector<bool> changes;
};

}  // namespace tolmira::testing
