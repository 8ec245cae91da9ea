/*
 * Checks ParseCommandLine, which splits arguments into positional files and named options and
 * reports problems as error text. Also checks its range-checked Number and Integer readers, and
 * RunModemTool, which passes the arguments after a mode name to that mode's function or prints
 * usage.
 */
#include "tools/modem/command_line.h"
#include "tools/modem/modem_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tolmira::modem {
namespace {

TEST(ModemCommandLine, SeparatesOptionsFromFiles) {
    struct Case { std::vector<std::string> args; std::vector<std::string> positional; std::string error; };
    const Case cases[] = {
        {{"--freq", "1500", "in.wav"}, {"in.wav"}, ""},
        {{"a.txt", "--quick", "b.wav"}, {"a.txt", "b.wav"}, ""},
        {{"--freq"}, {}, "option --freq needs a value"},
        {{"--fast", "x"}, {}, "unknown option --fast"},
        {{"-", "--"}, {"-", "--"}, ""},
        {{"--freq", "1500", "in.wav", "--freq", "1600"}, {}, "option --freq given twice"},
        {{"--quick", "--quick"}, {}, "option --quick given twice"},
    };
    for (const Case& c : cases) {
        // Option names are given without dashes: freq takes a value and quick is a flag. A lone -
        // or -- counts as a file, and repeating either option is an error.
        const CommandLine line = ParseCommandLine(c.args, {"freq"}, {"quick"});
        EXPECT_EQ(line.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(line.positional, c.positional);
        }
    }
}

TEST(ModemCommandLine, NumbersAreCheckedAgainstTheirRange) {
    struct Case { const char* text; double value; bool ok; };
    const Case cases[] = {{"1500", 1500.0, true}, {"-12.5", -12.5, true}, {"12x", 0.0, false},
                          {"", 0.0, false},       {"5000", 0.0, false},  {"nan", 0.0, false}};
    for (const Case& c : cases) {
        // 5000 lies above the maximum of 4000 and nan is not a number, so both are refused, like
        // 12x and the empty text.
        CommandLine line = ParseCommandLine({"--freq", c.text}, {"freq"}, {});
        const double value = line.Number("freq", 0.0, -100.0, 4000.0);
        EXPECT_EQ(line.error.empty(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    CommandLine line = ParseCommandLine({"--seed", "3.5"}, {"seed"}, {});
    // 3.5 is refused as a whole number, so the fallback 1 comes back together with the error.
    EXPECT_EQ(line.Integer("seed", 1, 0, 100), 1);
    EXPECT_NE(line.error.find("whole number"), std::string::npos);
    EXPECT_EQ(line.Number("absent", 7.0, 0.0, 10.0), 7.0);
}

// Echoes each argument it receives followed by ';' and returns 5, so the test sees both what the
// mode got and that its exit code passes through.
int EchoMode(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    for (const std::string& a : args) out << a << ";";
    return 5;
}

TEST(ModemTool, DispatchesByModeName) {
    const ModeEntry modes[] = {{"one", "  tolmira-modem one\n", EchoMode}, {"two", "  tolmira-modem two\n", EchoMode}};
    // --help after a mode name, even after a value option, prints only that mode's usage to out
    // with kExitOk. Before any mode, it prints every usage.
    struct Case { std::vector<std::string> args; int code; std::string out; std::string errPart; };
    const Case cases[] = {
        {{"two", "x", "--y"}, 5, "x;--y;", ""},
        {{}, kExitUsage, "", "tolmira-modem two"},
        {{"three"}, kExitUsage, "", "unknown mode \"three\""},
        {{"one", "--help"}, kExitOk, "usage:\n  tolmira-modem one\n", ""},
        {{"two", "decode", "--freq", "1", "--help"}, kExitOk, "usage:\n  tolmira-modem two\n", ""},
        {{"--help"}, kExitOk, "usage:\n  tolmira-modem one\n  tolmira-modem two\n", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunModemTool(c.args, modes, out, err), c.code);
        EXPECT_EQ(out.str(), c.out);
        // An empty errPart is found at position 0, so cases without one leave the error stream
        // unchecked.
        EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace tolmira::modem
