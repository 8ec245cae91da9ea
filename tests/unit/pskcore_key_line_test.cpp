/*
 * Checks which serial lines each keying mode raises, and how PortKeyLine opens, keys, moves and
 * closes ports through a PortAccess. FakePorts records the raised lines of every open port and
 * counts closes. Each case keys COM3 on RTS, changes the port or mode while still keyed, unkeys,
 * and then inspects what stayed open. Release closes the port whatever the keying, and a later
 * Configure opens it again unkeyed.
 */
#include "engines/keying/key_line.h"

#include <gtest/gtest.h>

#include <map>

#include "common/pskcore_protocol.h"

namespace tolmira::pskcore {
namespace {

TEST(PskcoreKeyLine, EachKeyingModeKeysItsLines) {
    struct Case {
        int32_t mode;
        PortLines lines;
    };
    // Modes 1, 2 and 3 select RTS, DTR and both. Mode 0, the out-of-range 4 and a negative mode
    // raise nothing.
    const Case cases[] = {
        {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {3, {true, true}},
        {4, {false, false}}, {-1, {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyLinesForMode(c.mode), c.lines) << c.mode;
}

// Ports as the platform would open them: each open port's raised lines, and what was done.
class FakePorts final : public PortAccess {
public:
    // Open fails with kNone for the broken port and for a port that is already open, so a
    // PortKeyLine that opened the same port twice would show up as a failed open. The handle it
    // returns is the port number itself.
    intptr_t Open(int32_t port) override {
        if (port == kBrokenPort || open.count(port)) return kNone;
        open[port] = {};
        return port;
    }
    void SetLines(intptr_t handle, PortLines lines, bool raised) override {
        // map::at throws for a handle that is not open, so raising lines on a closed port fails
        // the test loudly instead of creating an entry.
        PortLines& now = open.at(static_cast<int32_t>(handle));
        if (lines.rts) now.rts = raised;
        if (lines.dtr) now.dtr = raised;
    }
    void Close(intptr_t handle) override {
        open.erase(static_cast<int32_t>(handle));
        ++closes;
    }
    static constexpr int32_t kBrokenPort = 9;
    std::map<int32_t, PortLines> open;  // port: its raised lines
    int closes = 0;
};

// Faralon's settings dialog names the port again on every OK, also during a transmission.
TEST(PskcorePortKeyLine, ThePortNamedDuringATransmissionCarriesTheKeyingAtOnce) {
    struct Case {
        const char* what;
        int32_t port, mode;
        std::map<int32_t, PortLines> open;  // after the change, still keyed
        int closes;
    };
    // Staying on COM3 changes lines in place, with no close. A new port closes COM3 once and
    // carries the keying over at once. No keying, or a port that will not open, leaves nothing
    // open after COM3 is closed.
    const Case cases[] = {
        {"the same port and lines", 3, kPttRts, {{3, {true, false}}}, 0},
        {"other lines of the same port", 3, kPttDtr, {{3, {false, true}}}, 0},
        {"both lines of the same port", 3, kPttRtsDtr, {{3, {true, true}}}, 0},
        {"another port", 4, kPttRts, {{4, {true, false}}}, 1},
        {"another port and lines", 5, kPttRtsDtr, {{5, {true, true}}}, 1},
        {"no keying", 3, kPttNone, {}, 1},
        {"a port that cannot be opened", FakePorts::kBrokenPort, kPttRts, {}, 1},
    };
    for (const Case& c : cases) {
        FakePorts ports;
        PortKeyLine line(ports);
        line.Configure(3, kPttRts);
        line.Key(true);
        line.Configure(c.port, c.mode);
        EXPECT_EQ(ports.open, c.open) << c.what;
        EXPECT_EQ(ports.closes, c.closes) << c.what;
        line.Key(false);
        // Once unkeyed, every port still open must have both lines down, whichever lines the
        // change raised.
        for (const auto& [port, lines] : ports.open) EXPECT_EQ(lines, PortLines{}) << c.what << " COM" << port;
    }
}

TEST(PskcorePortKeyLine, AnUnkeyedLineStaysDownThroughAChangeAndReleaseClosesThePort) {
    FakePorts ports;
    PortKeyLine line(ports);
    line.Configure(3, kPttRts);
    line.Configure(4, kPttDtr);
    // The move to COM4 happens unkeyed: COM3 is closed and COM4 opens with no line raised.
    EXPECT_EQ(ports.open, (std::map<int32_t, PortLines>{{4, {}}}));
    line.Key(true);
    line.Release();
    EXPECT_TRUE(ports.open.empty());
    // Release closes the port even though the line was keyed just before.
    EXPECT_FALSE(line.PortOpen());
    // After a release the same port opens again, unkeyed.
    line.Configure(4, kPttDtr);
    EXPECT_EQ(ports.open, (std::map<int32_t, PortLines>{{4, {}}}));
}

}  // namespace
}  // namespace tolmira::pskcore
