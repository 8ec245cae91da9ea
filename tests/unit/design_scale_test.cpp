/*
 * Checks ScaleFromDesign: a length designed at 96 dpi is scaled to the screen's dpi with halves
 * rounded away from zero, and kept as is when dpi is zero or negative.
 */
#include "psk_module/design_scale.h"

#include <gtest/gtest.h>

namespace tolmira::psk {
namespace {

TEST(DesignScale, DesignedPixelsFollowTheScreenDensity) {
    struct Case { int32_t designed, dpi, expected; };
    const Case cases[] = {
        {374, 96, 374}, {374, 144, 561}, {327, 120, 409},  // 408.75
        {15, 120, 19},                                      // 18.75
        {17, 144, 26},                                      // 25.5 rounds away from zero
        {0, 192, 0},    {-14, 144, -21}, {25, 0, 25},      {25, -96, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFromDesign(c.designed, c.dpi), c.expected) << c.designed << " at " << c.dpi << " dpi";
    }
}

}  // namespace
}  // namespace tolmira::psk
