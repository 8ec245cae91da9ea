/*
 * Decides which reports are due by comparing the station's values with a stored copy of those last
 * sent. The copy's level is held at the level actually sent, so small drifts add up until they
 * pass kLevelStep.
 */
#include "engines/mmtty/report_tracker.h"

#include <cstdlib>

#include "common/mmtty_protocol.h"

namespace tolmira::mmtty {

std::vector<Report> ReportTracker::All(const StationValues& now, uint32_t nowMs) {
    // Forgetting the last values makes Due take this as its first call, so every report goes out.
    sent_.reset();
    return Due(now, nowMs);
}

std::vector<Report> ReportTracker::Due(const StationValues& now, uint32_t nowMs) {
    std::vector<Report> due;
    const bool first = !sent_;
    // The member pointer lets one lambda compare any field of the stored copy.
    auto report = [&](uint32_t code, int32_t value, int32_t StationValues::*field) {
        if (first || (*sent_).*field != value) due.push_back({code, value});
    };
    report(kNoteWidth, now.shiftHz, &StationValues::shiftHz);
    report(kNoteBaud, now.centiBaud, &StationValues::centiBaud);
    report(kNoteMark, now.markHz, &StationValues::markHz);
    report(kNoteSpace, now.spaceHz, &StationValues::spaceHz);
    report(kNotePttEvent, now.ptt, &StationValues::ptt);
    // For example, sent 40, then 41 and 42 send nothing and keep 40. Then 43 differs by 3 and goes
    // out once 500 ms have passed since the last level.
    int32_t level = first ? now.level : sent_->level;
    // Unsigned difference: right across the wrap of the millisecond counter.
    if (first || (std::abs(now.level - sent_->level) >= kLevelStep && nowMs - levelSentMs_ >= kLevelEveryMs)) {
        due.push_back({kNoteLevel, now.level});
        level = now.level;
        levelSentMs_ = nowMs;
    }
    sent_ = now;
    sent_->level = level;
    return due;
}

}  // namespace tolmira::mmtty
