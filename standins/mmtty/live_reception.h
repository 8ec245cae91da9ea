// What the stand-in mmtty "receives" in its live mode: the RTTY traffic of rtty_traffic.h, handed on
// one character at a time at a set pace, with the modem's reports around them.
//
// The reports and the values chosen for them (mmtty's own meaning of these codes is not ours to
// know; these are plausible for a 45.45-baud, 170-Hz-shift amateur station):
//   0x8005 TXM_WIDTH  170   the shift in Hz
//   0x8006 TXM_BAUD   4545  the speed in hundredths of a baud (45.45 baud)
//   0x8007 TXM_MARK   2125  the mark tone in Hz
//   0x8008 TXM_SPACE  2295  the space tone in Hz
//   0x800B TXM_LEVEL  0..100, the signal level, new after every line as the band fades
// Width, speed and tones are reported once when reception starts, the level then and after every
// line end (CR LF). The lines repeat without end.
//
// Platform-free so that its order and pace are tested natively; the stand-in's window timer asks
// it every TickMs() what is due and posts that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tolmira::standin {

struct Notification {
    uint32_t code;  // wParam of the "MMTTY" message
    int32_t value;  // lParam
    bool operator==(const Notification&) const = default;
};

class LiveReception {
public:
    // 45.45 baud with 7.5 bit lengths per character (start, five data bits, one and a half stop).
    static constexpr int kDefaultCharsPerSecond = 6;
    static constexpr int kMaxCharsPerSecond = 1000;

    // A rate below 1 gives the default, one above the maximum the maximum.
    explicit LiveReception(int charsPerSecond);

    int CharsPerSecond() const { return charsPerSecond_; }
    // How often to ask for what is due: one character's time, but no faster than 10 ms.
    uint32_t TickMs() const;

    // Reception starts at nowMs (a millisecond counter that may wrap): the set-up reports.
    std::vector<Notification> Start(uint32_t nowMs);
    // The characters due by nowMs, each line end followed by a level report. A caller that was
    // held up gets at most a few ticks' worth and the pace goes on from there: a receiver never
    // delivers a backlog in one burst.
    std::vector<Notification> Due(uint32_t nowMs);

private:
    void AppendNextChar(std::vector<Notification>& out);
    Notification LevelReport();

    int charsPerSecond_;
    uint32_t paceStartMs_ = 0;  // the pace counts from here ...
    uint64_t sentSincePaceStart_ = 0;  // ... and this many characters have gone out since
    size_t line_ = 0;
    size_t column_ = 0;  // up to the line's length + 2 for CR LF
    size_t level_ = 0;
};

}  // namespace tolmira::standin
