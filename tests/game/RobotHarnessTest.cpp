// Robots in the game scene, through the real program and the fixture levels of tests/data/robots.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;

GameRun play(int level, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--scene",    "003_Game",
                                     "--levels",   kData + "/robots/robot_levels.xml",
                                     "--tutorial", kData + "/robots/robot_tutorial.xml",
                                     "--set",      "numLevel=" + std::to_string(level)};
    for (auto& e : extra) args.push_back(e);
    GameRun d;
    d.result = runHeadless(d.dir, args, script);
    return d;
}

engine::Json robot(const engine::Json& dump) { return stateOf(dump, "robot_0"); }
engine::Json runner(const engine::Json& dump) { return stateOf(dump, "runnerObject"); }
float column(const engine::Json& state) { return float(state["m"].asInt()) + float(state["dX"].asNumber()); }

// The first input only ends the opening pause (at 1.3 s).
const std::string kStart = "at 1.3 key down z\nat 1.4 key up z\n";

TEST(RobotHarness, WalksTowardTheRunnerAndTurnsBackAtEachWall) {
    // Level 1: the runner is shut in on the left (wall at column 3); another wall at column 20.
    auto d = play(1, kStart + "at 2.0 dump a.json\nat 4.0 dump b.json\nat 8.0 dump c.json\nat 9.6 dump d.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto a = robot(d.dump("a.json")), b = robot(d.dump("b.json")), c = robot(d.dump("c.json")),
         e = robot(d.dump("d.json"));
    EXPECT_LT(a["h"].asNumber(), 0) << "toward the runner's side";
    EXPECT_LT(column(a), 10.5f);
    EXPECT_GT(b["h"].asNumber(), 0) << "only the way back open at the wall";
    EXPECT_GE(column(b), 4.4f);
    EXPECT_LT(column(b), 7.f);
    EXPECT_GT(c["h"].asNumber(), 0);
    EXPECT_LT(e["h"].asNumber(), 0) << "and back again at column 20";
    EXPECT_LT(column(e), 19.6f);
    EXPECT_GT(column(e), 16.f);
    EXPECT_FALSE(runner(d.dump("d.json"))["isDead"].asBool());
}

TEST(RobotHarness, AtACrossingWithTheRunnerUpAndRightItClimbs) {
    // Level 2: walking right toward the ladder at column 10; up weighs 3 against right's 2.
    auto d = play(2, kStart + "at 4.5 dump a.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto r = robot(d.dump("a.json"));
    EXPECT_TRUE(r["onLadder"].asBool());
    EXPECT_EQ(r["m"].asInt(), 10);
    EXPECT_LT(r["n"].asInt(), 19);
}

TEST(RobotHarness, FallsIntoAFreshHoleScoresOnceIsWalkedOverAndClimbsOutTowardTheRunner) {
    // Level 3: the runner burns the brick ahead of him; the robot walking to him falls in.
    auto d = play(3, kStart +
                         "at 1.5 key down x\nat 1.6 key up x\n"
                         "at 3.3 dump caught.json\n"
                         "at 3.4 key down right\nat 4.0 key up right\n"
                         "at 4.1 dump crossed.json\n"
                         "at 6.6 dump out.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    auto caught = d.dump("caught.json"), crossed = d.dump("crossed.json"), out = d.dump("out.json");
    EXPECT_TRUE(robot(caught)["inHole"].asBool());
    EXPECT_EQ(robot(caught)["m"].asInt(), 6);
    EXPECT_EQ(robot(caught)["n"].asInt(), 20);
    EXPECT_EQ(gridCell(caught, 6, 20), 3) << "a caught robot reads as concrete";
    EXPECT_EQ(caught["balance"]["numScore"].asInt(), 75);

    EXPECT_GE(runner(crossed)["m"].asInt(), 7) << "the runner crossed over it";
    EXPECT_FALSE(runner(crossed)["isDead"].asBool());
    EXPECT_TRUE(robot(crossed)["inHole"].asBool());
    EXPECT_EQ(crossed["balance"]["numScore"].asInt(), 75) << "scored once";

    // robotHoleTime (3 s) after the catch it is out on the runner's side, and the hole reads 0.
    auto o = robot(out);
    EXPECT_FALSE(o["inHole"].asBool());
    EXPECT_EQ(o["n"].asInt(), 19);
    EXPECT_GE(o["m"].asInt(), 7);
    EXPECT_EQ(gridCell(out, 6, 20), 0);
}

TEST(RobotHarness, ARobotTouchingTheRunnerKillsHimAndThenPlaysItsWin) {
    auto d = play(5, kStart + "at 5.0 dump caught.json\nat 7.5 dump won.json\n");
    ASSERT_EQ(d.result.exitStatus, 0) << d.result.output;
    EXPECT_TRUE(runner(d.dump("caught.json"))["isDead"].asBool());
    auto won = robot(d.dump("won.json"));
    EXPECT_TRUE(won["onWin"].asBool());
    EXPECT_TRUE(won["onAlign"].asBool()) << "no more movement";
}

// The robot of level 3 stays in its hole until it closes, dies and comes back from a random
// column above the top row.
const std::string kRespawnScript = kStart +
                                   "at 1.5 key down x\nat 1.6 key up x\n"
                                   "at 3.4 key down right\nat 3.9 key up right\n"
                                   "at 9.3 dump respawned.json\nat 10.5 dump later.json\n";

TEST(RobotHarness, TheSameSeedReplaysExactlyAndAnotherSeedChangesTheRobotsPaths) {
    const std::vector<std::string> slow = {"--set", "robotHoleTime=30"};
    auto withSeed = [&](const std::string& seed) {
        auto args = slow;
        args.insert(args.end(), {"--seed", seed});
        return play(3, kRespawnScript, args);
    };
    // The runs are independent processes: start them together.
    std::vector<std::future<GameRun*>> runs;
    for (auto seed : {"11", "11", "12", "13", "14"})
        runs.push_back(std::async(std::launch::async, [&withSeed, seed] { return new GameRun(withSeed(seed)); }));
    std::vector<std::unique_ptr<GameRun>> done;
    for (auto& f : runs) done.emplace_back(f.get());
    for (auto& r : done) ASSERT_EQ(r->result.exitStatus, 0) << r->result.output;
    const GameRun& one = *done[0];
    const GameRun& two = *done[1];
    for (auto name : {"respawned.json", "later.json"}) {
        ASSERT_FALSE(readText(one.dir / name).empty());
        EXPECT_EQ(readText(one.dir / name), readText(two.dir / name)) << name;
    }
    auto r = robot(one.dump("respawned.json"));
    ASSERT_EQ(r["setRandomRespawn"].asBool(), false) << "one death so far, in random mode";

    // Other seeds: other respawn columns, so other paths.
    const double x11 = robot(one.dump("later.json"))["x"].asNumber();
    int differ = 0;
    for (size_t i = 2; i < done.size(); ++i)
        differ += robot(done[i]->dump("later.json"))["x"].asNumber() != x11 ? 1 : 0;
    EXPECT_GE(differ, 2);
}

}  // namespace
