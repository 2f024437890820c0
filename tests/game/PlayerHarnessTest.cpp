// The runner, his fire and the bricks in the game scene, through the real program and the fixture
// levels of tests/data/player (robots off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

// The directory arrives as a string macro set outside this source. The paths built from it add
// their own leading slash, so it should not end in one.
const std::string kData = BRICKFIRE_TEST_DATA;

// Each flag and its value are separate elements, so extra must hold whole pairs, such as {"--set",
// "numSkin=2"}. They go after the fixed arguments.
std::vector<std::string> gameArgs(int level, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--scene",    "003_Game",
                                     "--levels",   kData + "/player/runner_levels.xml",
                                     "--tutorial", kData + "/player/runner_tutorial.xml",
                                     "--set",      "onAI=False",
                                     "--set",      "numLevel=" + std::to_string(level)};
    for (auto& e : extra) args.push_back(e);
    return args;
}

// Runs the game scene with the script; every dump named in it is then read by name.
GameRun play(int level, const std::string& script, std::vector<std::string> extra = {}) {
    // The exit status is not checked here. Each test asserts it before reading a dump, so a failed
    // run stops with the program's own output instead of a row of misleading value mismatches.
    GameRun d;
    d.result = runHeadless(d.dir, gameArgs(level, std::move(extra)), script);
    return d;
}

engine::Json runnerState(const engine::Json& dump) { return stateOf(dump, "runnerObject"); }

// Returns the sound slot recorded in a dump, or -1 when no object carries one. An object named
// SoundManager is taken at its word; its state is not tested for the field first.
int lastSlot(const engine::Json& dump) {
    const engine::Json* o = findObject(dump, "SoundManager");
    if (!o) {
        // Without an object of that name, the first one whose state has a lastSlot field answers.
        for (const auto& obj : dump["objects"].items())
            if (obj["state"].has("lastSlot")) return obj["state"]["lastSlot"].asInt();
        return -1;
    }
    return (*o)["state"]["lastSlot"].asInt();
}

// Both keys are held from 1.3 to 5.0, so one script covers floor, ladder and chain. They are up
// before the chain dump, and the short press of down at 5.2 is what makes him let go.
TEST(PlayerHarness, RunsClimbsHangsLetsGoAndLandsOnTheCentreLine) {
    // Right and up held together: walking, the ladder entered sideways is climbed, its top left
    // sideways, then the chain.
    auto d = play(6,
                  "at 1.3 key down right\n"
                  "at 1.3 key down up\n"
                  "at 2.5 dump climbing.json\n"
                  "at 5.0 key up right\n"
                  "at 5.0 key up up\n"
                  "at 5.1 dump chain.json\n"
                  "at 5.2 key down down\n"
                  "at 5.3 key up down\n"
                  "at 7.0 dump landed.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto climbing = runnerState(d.dump("climbing.json"));
    EXPECT_TRUE(climbing["onLadder"].asBool());
    EXPECT_EQ(climbing["m"].asInt(), 4);
    // Rows count downwards from the top, so a value below 20 means he has already climbed out of
    // the bottom row.
    EXPECT_LT(climbing["n"].asInt(), 20);

    auto chain = runnerState(d.dump("chain.json"));
    EXPECT_TRUE(chain["onChain"].asBool());
    EXPECT_FALSE(chain["onFly"].asBool());
    EXPECT_EQ(chain["n"].asInt(), 13);
    EXPECT_GT(chain["m"].asInt(), 8);
    // An offset of 0.5 is the middle of the cell: he hangs on the row's centre line, not merely
    // somewhere inside row 13.
    EXPECT_DOUBLE_EQ(chain["dY"].asNumber(), 0.5);

    auto landedDump = d.dump("landed.json");
    auto landed = runnerState(landedDump);
    EXPECT_FALSE(landed["onFly"].asBool());
    EXPECT_FALSE(landed["onChain"].asBool());
    EXPECT_EQ(landed["n"].asInt(), 20);
    // No sideways key is held after 5.0, so the drop from row 13 to row 20 must keep the column he
    // hung in.
    EXPECT_EQ(landed["m"].asInt(), chain["m"].asInt());
    EXPECT_DOUBLE_EQ(landed["dY"].asNumber(), 0.5);
    const double sb = landedDump["balance"]["sizeBlock"].asNumber();
    const double shift = landedDump["balance"]["gridOffsetY"].asNumber();
    // Checks the world position itself, not just the offset within the cell. The top edge of row n
    // lies at (11 - n) * sb + shift and the centre half a cell lower; with sb 0.425 and shift
    // 0.325, row 20 gives -9.5 * 0.425 + 0.325 = -3.7125.
    EXPECT_NEAR(landed["y"].asNumber(), (11 - 20) * sb - sb / 2 + shift, 1e-5);
}

TEST(PlayerHarness, LastChestShowsTheExitAndTheLevelEndsOnlyInRowZero) {
    auto d = play(1,
                  "at 1.3 key down right\n"
                  "at 4.5 key up right\n"
                  "at 4.6 dump taken.json\n"
                  "at 4.7 key down up\n"
                  "at 9.5 dump top.json\n"
                  "at 9.6 key up up\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto taken = d.dump("taken.json");
    ASSERT_TRUE(taken.isObject()) << d.result.output;
    EXPECT_EQ(taken["balance"]["chestsLeft"].asInt(), 0);
    EXPECT_EQ(taken["balance"]["numScore"].asInt(), 250);
    EXPECT_EQ(findObject(taken, "chest"), nullptr);
    // Code 2 is a ladder. The exit fills column 11 from row 0 to row 20, the column he stands in,
    // so holding up from 4.7 is enough to climb out.
    for (int n = 0; n <= 20; ++n) EXPECT_EQ(gridCell(taken, 11, n), 2) << n;
    // The last chest plays its own sound with the chest sound, in the frame it is taken.
    double chestAt = -1, lastAt = -2;
    // The two times start at different values, -1 and -2, so the equality check below cannot pass
    // merely because both were left untouched.
    EXPECT_TRUE(played(taken, "skin2_chest", &chestAt));
    EXPECT_TRUE(played(taken, "skin2_lastchest", &lastAt));
    EXPECT_EQ(chestAt, lastAt);
    EXPECT_FALSE(played(taken, "skin2_won"));
    // Every chest taken, but he is in the bottom row: the level goes on.
    auto r = runnerState(taken);
    EXPECT_EQ(r["m"].asInt(), 11);
    EXPECT_EQ(r["n"].asInt(), 20);
    EXPECT_FALSE(taken["balance"]["offAnimation"].asBool());
    EXPECT_FALSE(taken["balance"]["setPause"].asBool());

    auto top = d.dump("top.json");
    auto t = runnerState(top);
    EXPECT_EQ(t["n"].asInt(), 0);
    // The offset grows downwards from the cell's top edge, so at most 0.5 means he has reached or
    // passed the centre line of row 0.
    EXPECT_LE(t["dY"].asNumber(), 0.5);
    // The same two flags were false in the bottom row with no chest left, so it is the climb that
    // turns them on.
    EXPECT_TRUE(top["balance"]["offAnimation"].asBool());
    EXPECT_TRUE(top["balance"]["setPause"].asBool());
    EXPECT_TRUE(played(top, "skin2_won"));
}

TEST(PlayerHarness, ARefusedBurnPlaysSlotEightAndABurnSlotThree) {
    // Skin 2 plays slot k as its own slot k + 20.
    auto d = play(2,
                  "at 1.3 key down right\n"
                  "at 1.34 key up right\n"
                  "at 1.6 key down x\n"
                  "at 1.64 key up x\n"
                  "at 1.8 dump refused.json\n"
                  "at 2.0 key down z\n"
                  "at 2.04 key up z\n"
                  "at 2.2 dump burnt.json\n",
                  {"--set", "numSkin=2"});
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto refused = d.dump("refused.json");
    // Slot 8 shifted by skin 2 is 8 + 20 = 28; the burn further down gives 3 + 20 = 23 in the same
    // way.
    EXPECT_EQ(lastSlot(refused), 28);
    // The cell to his right is concrete, code 3, which the fire leaves as it is. The brick on his
    // left is still 1 here, so its later 0 comes from the second shot alone.
    EXPECT_EQ(gridCell(refused, 3, 20), 3);
    EXPECT_EQ(gridCell(refused, 1, 20), 1);
    auto burnt = d.dump("burnt.json");
    EXPECT_EQ(lastSlot(burnt), 23);
    EXPECT_EQ(gridCell(burnt, 1, 20), 0);
    // Block names put the row before the column, while gridCell takes the column first: block_20_1
    // is the cell (1, 20).
    const engine::Json* brick = findObject(burnt, "block_20_1");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE((*brick)["state"]["inHole"].asBool());
    EXPECT_FALSE(runnerState(burnt)["facingRight"].asBool());
}

TEST(PlayerHarness, AChestAtTheCheckPointRefusesTheBurn) {
    auto d = play(5,
                  "at 1.3 key down z\n"  // ends the opening pause only
                  "at 1.34 key up z\n"
                  "at 1.6 key down x\n"
                  "at 1.64 key up x\n"
                  "at 1.8 dump refused.json\n",
                  {"--set", "numSkin=1"});
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto refused = d.dump("refused.json");
    EXPECT_EQ(lastSlot(refused), 8);
    // Here the target is an ordinary brick, code 1, unlike the concrete of the previous test, so
    // only the chest can account for the refusal.
    EXPECT_EQ(gridCell(refused, 3, 20), 1);
    EXPECT_EQ(refused["balance"]["chestsLeft"].asInt(), 1);
}

// Holding fire-right: one burn at once, then the BigFire over the next bricks of the row.
const char* kHoldFireRight =
    "at 1.3 key down z\n"  // the first input only ends the opening pause
    "at 1.34 key up z\n"
    "at 1.6 key down x\n"
    "at 3.0 dump held.json\n"
    "at 3.1 key up x\n";

// The dump is taken at 3.0 with the key still down. Column 3 goes to the plain burn, 4 and 5 to
// the BigFire, and the brick in column 6 marks where it stops. Both extra bricks cost a single
// charge.
TEST(PlayerHarness, BigFireBurnsTheRowAheadAndSpendsOneCharge) {
    auto d = play(3, kHoldFireRight);
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto held = d.dump("held.json");
    for (int m = 3; m <= 5; ++m) EXPECT_EQ(gridCell(held, m, 20), 0) << m;
    EXPECT_EQ(gridCell(held, 6, 20), 1);
    EXPECT_EQ(held["balance"]["numBigFire"].asInt(), 4);
}

TEST(PlayerHarness, TutorialPagesUpToFiveHaveNoBigFire) {
    struct Case {
        int page;
        bool bigFire;
    };
    // Pages 5 and 6 are the two sides of the limit, so a shift by one page in either direction
    // fails one of the cases.
    for (Case c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.page);
        auto d =
            play(1, kHoldFireRight, {"--set", "onTutorial=True", "--set", "tutorialNumPage=" + std::to_string(c.page)});
        ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
        auto held = d.dump("held.json");
        EXPECT_EQ(gridCell(held, 3, 20), 0);  // the plain burn works on every page
        // Column 4 is the first cell that the plain burn does not reach, which makes it the one
        // that tells whether the BigFire fired.
        EXPECT_EQ(gridCell(held, 4, 20), c.bigFire ? 0 : 1);
        // On page 5 the count is 0, not an unspent stock.
        EXPECT_EQ(held["balance"]["numBigFire"].asInt(), c.bigFire ? 4 : 0);
    }
}

// He burns the brick on his right at 1.5 and walks into the hole. The first dump shows him alive
// in it, so the death seen at 8.6 cannot come from the fall.
TEST(PlayerHarness, AHoleClosingOnTheRunnerKillsHim) {
    auto d = play(4,
                  "at 1.3 key down z\n"
                  "at 1.34 key up z\n"
                  "at 1.5 key down x\n"
                  "at 1.54 key up x\n"
                  "at 1.7 key down right\n"
                  "at 2.6 key up right\n"
                  "at 3.0 dump inside.json\n"
                  "at 8.6 dump closed.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto inside = runnerState(d.dump("inside.json"));
    EXPECT_EQ(inside["m"].asInt(), 3);
    EXPECT_EQ(inside["n"].asInt(), 20);
    EXPECT_FALSE(inside["isDead"].asBool());
    auto closed = d.dump("closed.json");
    EXPECT_TRUE(runnerState(closed)["isDead"].asBool());
    // This flag also goes up when a level is won, so it does not show a death by itself; isDead
    // above does.
    EXPECT_TRUE(closed["balance"]["offAnimation"].asBool());
    // The cell reads 1 again, so the brick has closed by 8.6, about seven seconds after the shot.
    EXPECT_EQ(gridCell(closed, 3, 20), 1);
}

}  // namespace
