// The stand-in mmtty's live reception: its built-in lines, its pace and its reports.
#include "standins/mmtty/live_reception.h"

#include <algorithm>
#include <array>

#include "common/mmtty_protocol.h"
#include "common/rtty_traffic.h"

namespace tolmira::standin {

namespace {


constexpr int32_t kShiftHz = 170;
constexpr int32_t kCentiBaud = 4545;
constexpr int32_t kMarkHz = 2125;
constexpr int32_t kSpaceHz = kMarkHz + kShiftHz;
// A slow fade, one step per line.
constexpr std::array<int32_t, 12> kLevels = {64, 71, 58, 80, 67, 49, 75, 62, 55, 83, 69, 44};

constexpr int32_t kCr = 13;
constexpr int32_t kLf = 10;

}  // namespace

LiveReception::LiveReception(int charsPerSecond)
    : charsPerSecond_(charsPerSecond < 1 ? kDefaultCharsPerSecond : std::min(charsPerSecond, kMaxCharsPerSecond)) {}

uint32_t LiveReception::TickMs() const {
    return std::max<uint32_t>(10, 1000 / charsPerSecond_);
}

std::vector<Notification> LiveReception::Start(uint32_t nowMs) {
    paceStartMs_ = nowMs;
    sentSincePaceStart_ = 0;
    return {{mmtty::kNoteWidth, kShiftHz},
            {mmtty::kNoteBaud, kCentiBaud},
            {mmtty::kNoteMark, kMarkHz},
            {mmtty::kNoteSpace, kSpaceHz},
            LevelReport()};
}

std::vector<Notification> LiveReception::Due(uint32_t nowMs) {
    // Unsigned difference: right across the wrap of the millisecond counter.
    uint64_t elapsedMs = static_cast<uint32_t>(nowMs - paceStartMs_);
    uint64_t dueSinceStart = elapsedMs * static_cast<uint64_t>(charsPerSecond_) / 1000;
    uint64_t count = dueSinceStart > sentSincePaceStart_ ? dueSinceStart - sentSincePaceStart_ : 0;
    const uint64_t maxBurst = std::max<uint64_t>(4, 3ull * charsPerSecond_ * TickMs() / 1000);
    if (count > maxBurst) {
        // Held up: hand on a little and count the pace afresh from now.
        count = maxBurst;
        paceStartMs_ = nowMs;
        sentSincePaceStart_ = 0;
    } else {
        sentSincePaceStart_ += count;
        // Whole seconds are done with: keeps the counters small over a long run.
        while (sentSincePaceStart_ >= static_cast<uint64_t>(charsPerSecond_)) {
            sentSincePaceStart_ -= charsPerSecond_;
            paceStartMs_ += 1000;
        }
    }
    std::vector<Notification> out;
    for (uint64_t i = 0; i < count; ++i) AppendNextChar(out);
    return out;
}

void LiveReception::AppendNextChar(std::vector<Notification>& out) {
    std::string_view line = RttyTraffic()[line_];
    int32_t code = column_ < line.size() ? static_cast<unsigned char>(line[column_])
                   : column_ == line.size() ? kCr
                                            : kLf;
    out.push_back({mmtty::kNoteChar, code});
    if (code != kLf) {
        ++column_;
        return;
    }
    column_ = 0;
    line_ = (line_ + 1) % RttyTraffic().size();
    out.push_back(LevelReport());
}

Notification LiveReception::LevelReport() {
    Notification report{mmtty::kNoteLevel, kLevels[level_]};
    level_ = (level_ + 1) % kLevels.size();
    return report;
}

}  // namespace tolmira::standin
