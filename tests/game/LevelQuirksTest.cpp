// The level-number rules the robots ask for (game/levels/LevelQuirks.h): only levels 75 and 109.
#include <gtest/gtest.h>

#include "game/levels/LevelQuirks.h"

// Calls the rule functions directly with plain numbers, so no scene or clock is needed, and pairs
// each hit with near misses in level and cell.
TEST(LevelQuirks, OnlyLevel75HoldsALandingAndOnlyAtTheFootOfItsShaft) {
    auto hold = levelQuirks::landingHold(75, 30, 20);
    ASSERT_TRUE(hold.has_value());
    EXPECT_EQ(hold->m, 30);
    EXPECT_EQ(hold->n, 20);
    EXPECT_FLOAT_EQ(hold->seconds, 0.5f);
    EXPECT_FALSE(levelQuirks::landingHold(75, 30, 19));
    EXPECT_FALSE(levelQuirks::landingHold(75, 29, 20));
    for (int level : {1, 74, 76, 109, 150}) EXPECT_FALSE(levelQuirks::landingHold(level, 30, 20)) << level;
}

TEST(LevelQuirks, Levels75And109BringTheirRobotsBackInTheRightShaft) {
    // Sweeps 0 to 151, so a rule that spread to a neighbour such as 74 or 110 would fail.
    for (int level = 0; level <= 151; ++level)
        EXPECT_EQ(levelQuirks::respawnsInRightShaft(level), level == 75 || level == 109) << level;
}
