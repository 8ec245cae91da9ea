/*
 * Checks StartOptionFrom and MmttyCommandLine. A stored option survives only as one of five exact
 * lowercase strings. Uppercase, a missing dash, trailing spaces or extra words all fall back to
 * -s. The handle follows -h in uppercase hex with no leading zeros, up to 0xFFFFFFFF.
 */
#include "rtty_module/start_option.h"

#include <gtest/gtest.h>

namespace tolmira::mirevan {
namespace {

TEST(MirevanStartOption, OnlyTheFiveExactOptionsSurvive) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {{"-s", "-s"}, {"-t", "-t"}, {"-u", "-u"}, {"-r", "-r"}, {"-m", "-m"},
                          {"-S", "-s"}, {"-T", "-s"}, {"s", "-s"},  {"t", "-s"},  {"-x", "-s"},
                          {"", "-s"},   {"-t ", "-s"}, {"-tt", "-s"}, {"-", "-s"},  {"-t -h1", "-s"}};
    for (const Case& c : cases) EXPECT_EQ(StartOptionFrom(c.stored), c.expected) << '"' << c.stored << '"';
}

TEST(MirevanStartOption, CommandLineGivesTheHandleInUpperCaseHexWithoutZerosInFront) {
    EXPECT_EQ(MmttyCommandLine("-s", 0x2F04A), "mmtty -s -h2F04A");
    EXPECT_EQ(MmttyCommandLine("-t", 0xA5), "mmtty -t -hA5");
    EXPECT_EQ(MmttyCommandLine("-m", 0x1), "mmtty -m -h1");
    EXPECT_EQ(MmttyCommandLine("-r", 0x00010010), "mmtty -r -h10010");
    EXPECT_EQ(MmttyCommandLine("-u", 0xFFFFFFFFu), "mmtty -u -hFFFFFFFF");
}

}  // namespace
}  // namespace tolmira::mirevan
