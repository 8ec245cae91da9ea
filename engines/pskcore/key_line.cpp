#include "key_line.h"

#include "pskcore_protocol.h"

namespace tolmira::pskcore {

PortLines KeyLinesForMode(int32_t mode) {
    switch (mode) {
        case kPttRts: return {true, false};
        case kPttDtr: return {false, true};
        case kPttRtsDtr: return {true, true};
        default: return {};
    }
}

}  // namespace tolmira::pskcore
