// The input dispatch wired into the game scene: keys reach the runner through the real program,
// and the first fire press of a level only ends its opening pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;

// Level 1 of the fixture: the runner at column 10 of row 20 on a floor of bricks (row 21).
GameRun play(const std::string& script) {
    GameRun r;
    r.result = runHeadless(r.dir,
                           {"--scene", "003_Game", "--levels", kData + "/control/control_levels.xml", "--set",
                            "onAI=False", "--set", "numLevel=1"},
                           script);
    return r;
}

engine::Json runner(const engine::Json& dump) { return stateOf(dump, "runnerObject"); }

}  // namespace

TEST(ControlHarness, FirePressAtTheOpeningPauseEndsItWithoutABurn) {
    auto r = play(
        "at 1.2 dump waiting.json\n"
        "at 1.3 key down space\n"
        "at 1.34 key up space\n"
        "at 1.6 dump started.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto waiting = r.dump("waiting.json");
    ASSERT_TRUE(waiting.isObject()) << r.result.output;
    EXPECT_TRUE(waiting["balance"]["setPause"].asBool());
    EXPECT_TRUE(waiting["balance"]["pauseStart"].asBool());

    auto started = r.dump("started.json");
    EXPECT_FALSE(started["balance"]["setPause"].asBool());
    EXPECT_FALSE(started["balance"]["pauseStart"].asBool());
    EXPECT_FALSE(started["balance"]["pressFireButtonDown"].asBool());
    // No brick of the floor was burnt on either side of him.
    for (int m = 8; m <= 12; ++m) EXPECT_EQ(gridCell(started, m, 21), 1) << m;
    EXPECT_EQ(runner(started)["m"].asInt(), 10);
}

TEST(ControlHarness, KeysSteerTheRunnerAndReleaseStopsHim) {
    // "a" ends the opening pause and walks left; "d" later walks right; without a key he stands.
    auto r = play(
        "at 1.3 key down a\n"
        "at 1.8 key up a\n"
        "at 1.9 dump left.json\n"
        "at 2.4 dump still.json\n"
        "at 2.5 key down right\n"
        "at 3.5 key up right\n"
        "at 3.6 dump right.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto left = runner(r.dump("left.json"));
    auto still = runner(r.dump("still.json"));
    auto right = runner(r.dump("right.json"));
    ASSERT_TRUE(left.isObject()) << r.result.output;
    EXPECT_LT(left["m"].asInt(), 10);
    EXPECT_EQ(still["m"].asInt(), left["m"].asInt());
    EXPECT_GT(right["m"].asInt(), left["m"].asInt());
}
