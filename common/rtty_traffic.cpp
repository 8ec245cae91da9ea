#include "common/rtty_traffic.h"

#include <array>

namespace tolmira {

namespace {

using namespace std::string_view_literals;

// Upper case, figures and the few signs the five-bit RTTY code carries; nothing else goes out.
constexpr std::array kLines = {
    "RYRYRYRYRYRYRYRYRYRY"sv,
    "CQ CQ CQ DE W1DEMO W1DEMO W1DEMO"sv,
    "CQ CQ CQ DE W1DEMO W1DEMO W1DEMO PSE K"sv,
    "W1DEMO W1DEMO DE K9TEST K9TEST K9TEST KN"sv,
    "K9TEST DE W1DEMO GM OM TNX FER THE CALL"sv,
    "UR RST 599 599 NAME JIM JIM QTH BOSTON BOSTON"sv,
    "HW CPY? K9TEST DE W1DEMO KN"sv,
    "W1DEMO DE K9TEST R R FB JIM TNX FER RPT"sv,
    "UR RST 579 579 NAME ANN ANN QTH OHIO OHIO"sv,
    "RIG 100 W ANT DIPOLE WX SUNNY 22 C"sv,
    "73 ES GL W1DEMO DE K9TEST SK"sv,
    "CQ TEST N0FAKE N0FAKE TEST"sv,
    "N0FAKE DE K9TEST K9TEST"sv,
    "K9TEST 599 05 05 N0FAKE"sv,
    "TU 599 04 04 K9TEST"sv,
    "TU N0FAKE TEST"sv,
};

}  // namespace

std::span<const std::string_view> RttyTraffic() {
    return kLines;
}

}  // namespace tolmira
