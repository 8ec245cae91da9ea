#include "key_line.h"

#include <gtest/gtest.h>

namespace tolmira::pskcore {
namespace {

TEST(PskcoreKeyLine, EachKeyingModeKeysItsLines) {
    struct Case {
        int32_t mode;
        PortLines lines;
    };
    const Case cases[] = {
        {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {3, {true, true}},
        {4, {false, false}}, {-1, {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyLinesForMode(c.mode), c.lines) << c.mode;
}

}  // namespace
}  // namespace tolmira::pskcore
