// Which of the program's reports Mirevan is due: width (the shift, Hz), speed (hundredths of a
// baud), mark and space (Hz, after AFC), signal level (0..100) and the PTT (1 keyed, 0 released),
// each sent when it differs from what was last sent. The level moves with every block of audio,
// so it goes out at most every kLevelEveryMs and only when it moved by kLevelStep or more; a
// report Mirevan turns into a write of the exchange file, which must not run all the time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tolmira::mmtty {

struct Report {
    uint32_t code;  // a notification of common/mmtty_protocol.h
    int32_t value;
    bool operator==(const Report&) const = default;
};

struct StationValues {
    int32_t shiftHz = 0;
    int32_t centiBaud = 0;
    int32_t markHz = 0;
    int32_t spaceHz = 0;
    int32_t level = 0;
    int32_t ptt = 0;
};

class ReportTracker {
public:
    static constexpr uint32_t kLevelEveryMs = 500;
    static constexpr int32_t kLevelStep = 3;

    // Reports that differ from the last ones sent (all of them the first time).
    std::vector<Report> Due(const StationValues& now, uint32_t nowMs);
    // Every report, as after a greeting: the receiver starts afresh.
    std::vector<Report> All(const StationValues& now, uint32_t nowMs);

private:
    std::optional<StationValues> sent_;
    uint32_t levelSentMs_ = 0;
};

}  // namespace tolmira::mmtty
