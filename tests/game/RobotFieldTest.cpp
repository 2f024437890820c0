// MyRobot on a hand-built field: respawn columns, robots meeting, holes with a robot on its head,
// and where carried chests are put down.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/RobotFieldFixture.h"

namespace {

// Drives real robots through whole scenes on small text maps and reads the outcome from their
// flags, their positions and the shared level grid. A test builds a map, sets the Balance values
// it depends on, places robots and lets the fixture step frames until a flag changes or a time
// runs out. In that grid, as the tests read it, 0 is open, 1 is brick and 3 is a cell that a robot
// has turned into floor. Chests are handed over by carry, so no robot has to walk to one first.
class RobotFieldTest : public RobotField {
protected:
    // Rows from the top; row 21 is concrete unless given.
    static std::vector<std::string> field(std::initializer_list<std::pair<int, std::string>> rows) {
        // Starts from 22 open rows of 32 cells. A given row replaces the whole default row, so
        // passing row 21 would also replace the concrete floor.
        std::vector<std::string> out(22, std::string(32, '.'));
        out[21] = std::string(32, '=');
        for (auto& [n, text] : rows) out[size_t(n)] = text;
        return out;
    }
    // Only the column is wanted, so the y passed in is a dummy.
    static int columnOf(float x) { return grid::cellOf({x, 0}, Balance::sizeBlock, Balance::deltaSdvig).m; }
    MyKlad& kladOf(engine::GameObject& o) { return *o.getComponent<MyKlad>(); }
    static bool shown(engine::GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->enabled; }
    // Sets both halves of the carrying state, the robot's flag and pointer and the chest's own
    // onRobot, so that they agree. The chest stays hidden while it is carried.
    void carry(MyRobot& r, engine::GameObject& chest) {
        r.onKlad = true;
        r.objectKlad = &chest;
        chest.getComponent<MyKlad>()->onRobot(true);
    }
};

TEST_F(RobotFieldTest, RespawnAlternatesRandomAndNearColumnsAboveTheTopRow) {
    // The runner is boxed in at column 10; columns 29 to 31 of row 0 are concrete.
    build(field({{0, std::string(29, '.') + "==="}, {19, "..........="}, {20, ".........=P="}}));
    // With the runner in column 10, a near respawn has to land in columns 8 to 10, while a random
    // one may take any open column from 2 to 28.
    MyRobot& r = robotAt(20, 20);
    frame();
    std::set<int> randomColumns;
    for (int death = 0; death < 12; ++death) {
        // Read before the death, because the mode has changed by the time of the next one.
        const bool randomMode = r.setRandomrespown;
        EXPECT_EQ(randomMode, death % 2 == 0) << "random first, then near, alternating";
        r.setDeatch();
        ASSERT_TRUE(r.isDeatch);
        // The column is settled at the moment of death and the robot takes it only on its return,
        // so it is kept here and compared with the real position afterwards.
        const int a = columnOf(r.xPosR);
        EXPECT_FLOAT_EQ(r.yPosR, grid::rowCentreY(-1, kCell, Balance::deltaSdvig));
        EXPECT_LT(a, 29) << "row 0 is concrete there";
        if (randomMode) {
            EXPECT_GE(a, 2);
            randomColumns.insert(a);
        } else {
            EXPECT_GE(a, 8);
            EXPECT_LE(a, 10);
        }
        idle(1.55f);
        ASSERT_FALSE(r.isDeatch);
        EXPECT_EQ(columnOf(where(r).x), a);
        EXPECT_GT(where(r).y, grid::rowCentreY(0, kCell, Balance::deltaSdvig)) << "comes back above row 0";
        idle(0.1f);
    }
    // Six of the twelve deaths were random. More than two different columns among them shows that
    // the draw really varies.
    EXPECT_GT(randomColumns.size(), 2u);

    // Levels 75 and 109 send the near mode to the rightmost open column of row 0.
    for (int level : {75, 109}) {
        Balance::numLevel = level;
        // A death in random mode is used up first, so that the next one is certain to be a near
        // one.
        if (r.setRandomrespown) {
            r.setDeatch();
            idle(1.6f);
        }
        r.setDeatch();
        EXPECT_EQ(columnOf(r.xPosR), 28) << level;
        idle(1.6f);
    }
}

TEST_F(RobotFieldTest, OnLevel75TheNearModeEndsOnTheRightEvenWhenNoColumnNearTheRunnerIsOpen) {
    // Row 0 is concrete over the runner's columns 8 to 10 and from column 29 on: the near draws all
    // fail and the random draws that follow find some open column.
    build(field({{0, "........===" + std::string(18, '.') + "==="}, {19, "..........="}, {20, ".........=P="}}));
    // Row 0 is open in columns 0 to 7 and 11 to 28, so the rightmost open column is 28 whatever
    // the draws give.
    Balance::numLevel = 75;
    MyRobot& r = robotAt(20, 20);
    frame();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        random.seed(seed);
        // Puts the robot back to alive and in near mode by hand, so that every seed starts alike
        // without waiting for a respawn.
        r.setRandomrespown = false;
        r.isDeatch = false;
        r.setDeatch();
        EXPECT_EQ(columnOf(r.xPosR), 28) << "seed " << seed;
    }
}

TEST_F(RobotFieldTest, TwoRobotsMeetingOnARowReverseTogether) {
    // The runner is shut in above, between the two: both walk toward his column.
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    // Columns 4 and 14 lie equally far from the runner's column 9, so the robots walk at each
    // other along row 20.
    MyRobot& a = robotAt(4, 20);
    MyRobot& b = robotAt(14, 20);
    frame();
    ASSERT_GT(a.h, 0);
    ASSERT_LT(b.h, 0);
    // Stops at the first reversal of either robot, so the next check measures how soon the other
    // one follows.
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return a.h < 0 || b.h > 0; }));
    // The first to see the other at its check point turns; the other within a few frames.
    EXPECT_TRUE(runUntil("stop", 0.1f, [&] { return a.h < 0 && b.h > 0; }));
    const float gap = where(b).x - where(a).x;
    EXPECT_GT(gap, 0.f);
    // The check point sits 0.8 of a cell ahead and half a body is 0.3, so it touches the other
    // robot at about 1.1 cells. The limit of 1.3 leaves room for the frames in between.
    EXPECT_LT(gap, 1.3f * kCell);
    idle(0.5f);
    EXPECT_GT(where(b).x - where(a).x, gap + kCell) << "walking apart";
}

TEST_F(RobotFieldTest, ARobotWithAnotherOnItsHeadStaysInAndDiesWhenTheHoleCloses) {
    // Concrete in columns 5 and 7 of row 19 leaves a shaft one cell wide over the hole, so neither
    // robot can walk away from it.
    build(field({{19, ".....=.=................P"}, {20, std::string(32, '#')}}));
    Balance::pauseProval = 6;
    Balance::timeYamaEnemy = 2;
    brick(6, 20)->setYama(6, 20, runner);
    MyRobot& low = robotAt(6, 19);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return low.onYama; }));
    EXPECT_EQ(Balance::arrayLevel[6][20], 3) << "the caught robot is walked over like concrete";
    EXPECT_EQ(Balance::numScore, Balance::numScoreYama);
    // Placed only after the first robot is caught, since both use the same starting cell. It comes
    // to rest on the first one's head.
    MyRobot& high = robotAt(6, 19);
    // Half a second past the normal climbing time, yet at most 3.5 s after the hole was opened, so
    // the 6 s hole has not closed.
    idle(Balance::timeYamaEnemy + 0.5f);
    EXPECT_TRUE(low.onHead);
    EXPECT_TRUE(low.onYama) << "no climbing out under another robot";
    EXPECT_FALSE(low.onYamaPause);
    EXPECT_FALSE(high.isDeatch);
    ASSERT_TRUE(runUntil("stop", 4.f, [&] { return low.isDeatch; }));
    EXPECT_EQ(Balance::arrayLevel[6][20], 1);
    EXPECT_EQ(Balance::numScore, Balance::numScoreYama) << "scored once";
}

struct ClimbOut {
    const char* row19;
    // Also used as a factor: a robot 0.3 to the left of the hole with side -1 gives +0.3, so one
    // comparison serves both directions.
    float side;  // -1: out to the left of the hole, +1: to the right
    const char* name;
};
class RobotClimbOut : public RobotFieldTest, public ::testing::WithParamInterface<ClimbOut> {};

// A caught robot has onYama set from the catch until it is out, and onYamaPause only while it
// climbs. The waits here add up to at most 5.1 s, so the 8 s hole is still open at the end.
TEST_P(RobotClimbOut, AfterTimeYamaEnemyTowardTheRunnerUnlessThatSideIsWalled) {
    const ClimbOut& c = GetParam();
    build(field({{19, c.row19}, {20, std::string(32, '#')}}));
    Balance::pauseProval = 8;
    Balance::timeYamaEnemy = 2;
    brick(10, 20)->setYama(10, 20, runner);
    MyRobot& r = robotAt(10, 19);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.onYama; }));
    idle(Balance::timeYamaEnemy - 0.1f);
    EXPECT_TRUE(r.onYama);
    EXPECT_FALSE(r.onYamaPause) << "still sitting in it";
    ASSERT_TRUE(runUntil("stop", 0.2f, [&] { return r.onYamaPause; }));
    ASSERT_TRUE(runUntil("stop", 2.f, [&] { return !r.onYama; }));
    EXPECT_EQ(cellOf(r).n, 19);
    EXPECT_GT(c.side * (where(r).x - centre(10, 19).x), 0.25f);
    EXPECT_EQ(Balance::arrayLevel[10][20], 0) << "the hole is open again";
}

// In the second case the concrete is in column 9, right beside the hole in column 10, and blocks
// the way to the runner. In the third it is in column 14, too far off to matter.
INSTANTIATE_TEST_SUITE_P(Sides, RobotClimbOut,
                         ::testing::Values(ClimbOut{"..P.....................", -1, "RunnerOnTheLeft"},
                                           ClimbOut{"..P......=..............", +1, "WalledOnHisSide"},
                                           ClimbOut{"..............=.......P.", +1, "RunnerOnTheRight"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause window holds a robot climbing out of a hole where it is; it does not end the climb.
class RobotClimbPause : public RobotFieldTest, public ::testing::WithParamInterface<bool> {};

// Runs once per phase of the climb: with false the pause comes as soon as the climb starts, with
// true only once the robot has moved more than 0.02 to the left.
TEST_P(RobotClimbPause, APauseHoldsTheClimbOutAndPlayGoesOnAfterIt) {
    const bool whileSteppingAside = GetParam();
    build(field({{19, "..P....................."}, {20, std::string(32, '#')}}));
    Balance::pauseProval = 8;
    Balance::timeYamaEnemy = 2;
    brick(10, 20)->setYama(10, 20, runner);
    MyRobot& r = robotAt(10, 19);
    const float holeX = centre(10, 19).x;
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.onYama; }));
    ASSERT_TRUE(runUntil("stop", 3.f, [&] {
        return r.onYamaPause && (!whileSteppingAside || holeX - where(r).x > 0.02f);
    }));
    Balance::setPause = true;
    const engine::Vec3 held = where(r);
    run("stop", 0.5f);
    // Exact equality is meant: a held robot may not drift even by a rounding step.
    EXPECT_EQ(where(r).x, held.x);
    EXPECT_EQ(where(r).y, held.y);
    Balance::setPause = false;
    ASSERT_TRUE(runUntil("stop", 2.f, [&] { return !r.onYama; })) << "the climb goes on";
    EXPECT_FALSE(r.onYamaPause);
    EXPECT_EQ(cellOf(r).n, 19);
    EXPECT_GT(holeX - where(r).x, 0.25f) << "out on the runner's side";
    const float outX = where(r).x;
    idle(0.5f);
    EXPECT_LT(where(r).x, outX) << "walking on toward him";
}

INSTANTIATE_TEST_SUITE_P(Phases, RobotClimbPause, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "SteppingAside" : "Rising");
});

TEST_F(RobotFieldTest, ACarriedChestIsPutDownOnlyOnSupportingGround) {
    // The runner is boxed in at column 4 near the top, out of reach of the falling robot.
    build(field({{2, "...=P="}, {3, "...==="}}));
    auto& chest = addChest(30, 0);
    MyRobot& r = robotAt(20, 10);  // in the air: falling
    frame();
    carry(r, chest);
    // Asks for a put-down before each frame of the fall, for at most 20 frames, and every request
    // has to be refused.
    for (int i = 0; i < 20 && r.onFly; ++i) {
        r.outKlad();
        frame();
    }
    EXPECT_TRUE(r.onKlad) << "never while falling";
    ASSERT_TRUE(runUntil("stop", 5.f, [&] { return !r.onFly && r.dY == 0.5f; }));
    // Up to 40 tries, with no frame between them. The robot cannot move meanwhile, so the chest
    // must lie exactly where it stands.
    for (int i = 0; i < 40 && r.onKlad; ++i) r.outKlad();
    ASSERT_FALSE(r.onKlad);
    EXPECT_TRUE(shown(chest));
    EXPECT_NEAR(chest.worldPosition().x, where(r).x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, where(r).y, 1e-4);
    EXPECT_TRUE(r.checkKlad) << "chests are ignored for a while";
    // Brackets a suspension of about 5 s: still on after 4.9 s, off after 5.1 s.
    idle(4.9f);
    EXPECT_TRUE(r.checkKlad);
    idle(0.2f);
    EXPECT_FALSE(r.checkKlad);
}

TEST_F(RobotFieldTest, ATryToPutTheChestDownWhileChestChecksAreSuspendedIsTheLast) {
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    auto& chest = addChest(30, 0);
    MyRobot& r = robotAt(5, 20);
    frame();
    carry(r, chest);
    r.checkKlad = true;  // it has just brushed another chest
    r.outKlad();
    // Checked before the suspension is lifted, to show that the refused try itself left no later
    // one scheduled.
    EXPECT_FALSE(r.isInvoking("outKlad")) << "no new try";
    r.checkKlad = false;
    // Long enough for a scheduled try to show itself, with the suspension no longer in its way.
    idle(12.f);
    EXPECT_TRUE(r.onKlad) << "kept until a hole takes it";
    EXPECT_FALSE(shown(chest));
}

TEST_F(RobotFieldTest, AChestFallsOnTopOfTheHoleAndStaysOnTheBrickWhenTheRobotDies) {
    build(field({{19, ".....=.=................P"}, {20, std::string(32, '#')}}));
    Balance::timeYamaEnemy = 10;  // stays in until the hole closes
    Balance::pauseProval = 3;
    auto& chest = addChest(30, 0);
    brick(6, 20)->setYama(6, 20, runner);
    MyRobot& r = robotAt(6, 19);
    frame();
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.onYama; }));
    const engine::Vec3 top = centre(6, 19);
    // The position changes at once and the sprite follows later, so the place can be checked while
    // the chest is still hidden.
    EXPECT_NEAR(chest.worldPosition().y, top.y, 1e-4) << "moved onto the hole";
    EXPECT_FALSE(shown(chest)) << "shown 0.2 s later";
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    EXPECT_FALSE(r.onKlad);

    // Carrying again when the hole closes: the chest goes onto the closed brick.
    chest.setWorldPosition(centre(30, 0));
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.isDeatch; }));
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    EXPECT_NEAR(chest.worldPosition().x, top.x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, top.y, 1e-4);
}

TEST_F(RobotFieldTest, UnderASolidCellAChestOfARobotDyingInAHoleGoesBackToItsPlace) {
    build(field({{19, "......=.................P"}, {20, std::string(32, '#')}}));
    Balance::timeYamaEnemy = 10;
    Balance::pauseProval = 3;
    auto& chest = addChest(30, 0);
    brick(6, 20)->setYama(6, 20, runner);
    // Already sinking into the hole (the cell above it is concrete).
    MyRobot& r = robotAt(centre(6, 20) + engine::Vec3{0, 0.08f, 0});
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 0.5f, [&] { return r.onYama; }));
    idle(0.25f);
    // Handed over again so that the robot surely holds the chest when it dies, whatever the catch
    // did with it.
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.isDeatch; }));
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    EXPECT_NEAR(chest.worldPosition().x, centre(30, 0).x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, centre(30, 0).y, 1e-4);
}

// A robot that cannot leave its cell marks it 3, the same value a caught robot gives its hole. The
// free robot is the counterpart that must not be marked.
TEST_F(RobotFieldTest, ARobotStandingStillInAPitIsFloorForTheRunner) {
    // One robot walled in at column 5, another free on the floor; the runner shut in far away.
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}, {20, "....=.=........"}}));
    MyRobot& stuck = robotAt(5, 20);
    MyRobot& free = robotAt(12, 20);
    idle(1.1f);
    EXPECT_TRUE(stuck.onLine) << "still on the ground for half a second";
    EXPECT_FALSE(free.onLine);
    EXPECT_EQ(Balance::arrayLevel[5][20], 3) << "its pit cell reads as concrete";
    // Burning out a wall frees it: the mark goes.
    Balance::arrayLevel[6][20] = 0;
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return Balance::arrayLevel[5][20] == 0; }));
}

// No hole is involved: the landing itself sets onYama and marks the cell 3, and both are undone on
// release. The checks at 0.4 s and 0.55 s bracket the half second.
TEST_F(RobotFieldTest, OnLevel75ARobotLandingAtTheFootOfTheRightShaftIsHeldHalfASecond) {
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    Balance::numLevel = 75;
    MyRobot& r = robotAt(30, 16);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.onYama; }));
    EXPECT_EQ(cellOf(r).m, 30);
    EXPECT_EQ(cellOf(r).n, 20);
    EXPECT_EQ(Balance::arrayLevel[30][20], 3);
    idle(0.4f);
    EXPECT_TRUE(r.onYama);
    EXPECT_NEAR(where(r).x, centre(30, 20).x, 1e-4) << "held in place";
    idle(0.15f);
    EXPECT_FALSE(r.onYama);
    EXPECT_EQ(Balance::arrayLevel[30][20], 0);
}

}  // namespace
