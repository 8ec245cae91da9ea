/*
 * Tests three measures of decoded against sent text: EditDistance counts single-character
 * insertions, deletions and changes between the whole texts, EditErrors counts them only within
 * the received stretch that best matches, and CharacterErrorRate divides those errors by the sent
 * length, giving 1 for an empty sent text against any received text.
 */
#include "tools/modem/edit_distance.h"

#include <gtest/gtest.h>

#include <string>

namespace tolmira::modem {
namespace {

TEST(EditDistance, CountsInsertionsDropsAndChangesOverTheWholeText) {
    struct Case { std::string sent; std::string received; size_t distance; };
    // kitten to sitting: k to s, e to i and an added g, 3 edits.
    const Case cases[] = {
        {"", "", 0},         {"CQ", "", 2},           {"", "CQ", 2},        {"CQ DE", "CQ DE", 0},
        {"CQ DE", "CQ XE", 1}, {"CQ DE", "CQDE", 1},  {"CQ DE", "CQ  DE", 1}, {"CQ DE", "xxCQ DEyy", 4},
        {"kitten", "sitting", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(EditDistance(c.sent, c.received), c.distance) << c.sent << " / " << c.received;
}

// Text decoded from the noise before and after a transmission costs nothing; inside it, every
// edit counts as in the whole-text distance.
TEST(EditErrors, CountsOnlyInsideTheBestMatchingStretch) {
    struct Case { std::string sent; std::string received; size_t errors; };
    // In "a sitting b" the stretch "sittin" costs only k to s and e to i, 2; "CQ" against "CQ DE"
    // still needs 3 inserts.
    const Case cases[] = {
        {"", "noise", 0},      {"CQ", "", 2},            {"CQ DE", "CQ DE", 0}, {"CQ DE", "xxCQ DEyy", 0},
        {"CQ DE", "xxCQ XEyy", 1}, {"CQ DE", "e tCQDE", 1}, {"CQ DE", "CQ", 3},   {"kitten", "a sitting b", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(EditErrors(c.sent, c.received), c.errors) << c.sent << " / " << c.received;
}

TEST(CharacterErrorRate, IsTheErrorsOverTheSentLength) {
    struct Case { std::string sent; std::string received; double rate; };
    // ..CQ XE.. has one change inside its best stretch, and 1 over 5 sent characters is 0.2.
    const Case cases[] = {{"", "", 0.0}, {"", "x", 1.0}, {"CQ DE", "CQ DE", 0.0}, {"CQ DE", "..CQ XE..", 0.2},
                          {"ABCD", "", 1.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CharacterErrorRate(c.sent, c.received), c.rate) << c.sent;
}

}  // namespace
}  // namespace tolmira::modem
