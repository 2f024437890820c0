// Robot on a hand-built field: respawn columns, robots meeting, holes with a robot on its head,
// and where carried chests are put down.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/RobotFieldFixture.h"

namespace {

// Builds small 22-row fields from text, puts robots and chests on them, and steps game time until
// a robot reaches the state under test. The runner is walled in or left standing, so that his
// position decides which way robots walk and nothing else disturbs them. Tests with a hole set its
// open time and the robot's hole time in the shared Balance values before burning it, since the
// outcome depends on which runs out first. State is then read from the robot's own fields, from
// Balance::arrayLevel and from the chest objects.
class RobotFieldTest : public RobotField {
protected:
    // Rows from the top; row 21 is concrete unless given.
    static std::vector<std::string> field(std::initializer_list<std::pair<int, std::string>> rows) {
        // A given row replaces the whole default row, so passing row 21 also replaces the concrete
        // floor. Row numbers must be 0 to 21, because the index is not checked.
        std::vector<std::string> out(22, std::string(32, '.'));
        out[21] = std::string(32, '=');
        for (auto& [n, text] : rows) out[size_t(n)] = text;
        return out;
    }
    // Only the column is taken from the cell, so the y of 0 has no influence.
    static int columnOf(float x) { return grid::cellOf({x, 0}, Balance::sizeBlock, Balance::gridOffsetY).m; }
    Chest& chestOf(engine::GameObject& o) { return *o.getComponent<Chest>(); }
    static bool shown(engine::GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->enabled; }
    // Sets by hand both sides of a pick-up, the robot's fields and the chest's own state. The
    // chest object is not moved, so a later change of its position comes from a put-down.
    void carry(Robot& r, engine::GameObject& chest) {
        r.carriesChest = true;
        r.carriedChest = &chest;
        chest.getComponent<Chest>()->onRobot(true);
    }
};

TEST_F(RobotFieldTest, RespawnAlternatesRandomAndNearColumnsAboveTheTopRow) {
    // The runner is boxed in at column 10; columns 29 to 31 of row 0 are concrete.
    build(field({{0, std::string(29, '.') + "==="}, {19, "..........="}, {20, ".........=P="}}));
    Robot& r = robotAt(20, 20);
    frame();
    std::set<int> randomColumns;
    for (int death = 0; death < 12; ++death) {
        // Read before setDeath, because the flag has changed by the next round: deaths 0, 2, 4 are
        // random, and 1, 3, 5 are near.
        const bool randomMode = r.setRandomRespawn;
        EXPECT_EQ(randomMode, death % 2 == 0) << "random first, then near, alternating";
        r.setDeath();
        ASSERT_TRUE(r.isDead);
        // The respawn place is already chosen at the moment of death. It is kept here to compare
        // with where the robot really appears after the wait.
        const int a = columnOf(r.xPosR);
        EXPECT_FLOAT_EQ(r.yPosR, grid::rowCentreY(-1, kCell, Balance::gridOffsetY));
        EXPECT_LT(a, 29) << "row 0 is concrete there";
        if (randomMode) {
            EXPECT_GE(a, 2);
            randomColumns.insert(a);
        } else {
            // The runner stands in column 10, so the near mode covers his column and the two to
            // its left.
            EXPECT_GE(a, 8);
            EXPECT_LE(a, 10);
        }
        idle(1.55f);
        ASSERT_FALSE(r.isDead);
        EXPECT_EQ(columnOf(where(r).x), a);
        EXPECT_GT(where(r).y, grid::rowCentreY(0, kCell, Balance::gridOffsetY)) << "comes back above row 0";
        idle(0.1f);
    }
    // Six of the twelve deaths are random; at least three different columns among them rule out a
    // fixed choice.
    EXPECT_GT(randomColumns.size(), 2u);

    // Levels 75 and 109 send the near mode to the rightmost open column of row 0.
    for (int level : {75, 109}) {
        Balance::numLevel = level;
        // If the next death would be a random one, it is used up first, so that the death checked
        // below is in near mode.
        if (r.setRandomRespawn) {
            r.setDeath();
            idle(1.6f);
        }
        r.setDeath();
        // Columns 29 to 31 of row 0 are concrete, which leaves 28 as the rightmost open one.
        EXPECT_EQ(columnOf(r.xPosR), 28) << level;
        idle(1.6f);
    }
}

TEST_F(RobotFieldTest, OnLevel75TheNearModeEndsOnTheRightEvenWhenNoColumnNearTheRunnerIsOpen) {
    // Row 0 is concrete over the runner's columns 8 to 10 and from column 29 on: the near draws all
    // fail and the random draws that follow find some open column.
    build(field({{0, "........===" + std::string(18, '.') + "==="}, {19, "..........="}, {20, ".........=P="}}));
    Balance::numLevel = 75;
    Robot& r = robotAt(20, 20);
    frame();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        random.seed(seed);
        // Mode and death flag are reset by hand, so every seed starts with a near-mode death
        // without waiting for a respawn.
        r.setRandomRespawn = false;
        r.isDead = false;
        r.setDeath();
        EXPECT_EQ(columnOf(r.xPosR), 28) << "seed " << seed;
    }
}

TEST_F(RobotFieldTest, TwoRobotsMeetingOnARowReverseTogether) {
    // The runner is shut in above, between the two: both walk toward his column.
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    Robot& a = robotAt(4, 20);
    Robot& b = robotAt(14, 20);
    frame();
    // The runner is in column 9, so the robot from column 4 must head right and the one from
    // column 14 left.
    ASSERT_GT(a.h, 0);
    ASSERT_LT(b.h, 0);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return a.h < 0 || b.h > 0; }));
    // The first to see the other at its check point turns; the other within a few frames.
    EXPECT_TRUE(runUntil("stop", 0.1f, [&] { return a.h < 0 && b.h > 0; }));
    const float gap = where(b).x - where(a).x;
    EXPECT_GT(gap, 0.f);
    // The check point lies 0.8 ahead of the centre and the collider is 0.6 wide, in units of the
    // robot's scale, so the point touches the other robot at about 0.8 + 0.3 = 1.1 cells. The
    // limit of 1.3 leaves a little room.
    EXPECT_LT(gap, 1.3f * kCell);
    idle(0.5f);
    EXPECT_GT(where(b).x - where(a).x, gap + kCell) << "walking apart";
}

TEST_F(RobotFieldTest, ARobotWithAnotherOnItsHeadStaysInAndDiesWhenTheHoleCloses) {
    build(field({{19, ".....=.=................P"}, {20, std::string(32, '#')}}));
    // The hole stays open 4 s longer than a robot normally sits in it, so staying inside can only
    // be due to the robot on its head.
    Balance::holeOpenTime = 6;
    Balance::robotHoleTime = 2;
    brick(6, 20)->setHole(6, 20, runner);
    Robot& low = robotAt(6, 19);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return low.inHole; }));
    EXPECT_EQ(Balance::arrayLevel[6][20], 3) << "the caught robot is walked over like concrete";
    EXPECT_EQ(Balance::numScore, Balance::scorePerRobotInHole);
    // Placed in the same cell after the first has sunk in; the walls at columns 5 and 7 keep it
    // there.
    Robot& high = robotAt(6, 19);
    idle(Balance::robotHoleTime + 0.5f);
    EXPECT_TRUE(low.onHead);
    EXPECT_TRUE(low.inHole) << "no climbing out under another robot";
    EXPECT_FALSE(low.holePause);
    EXPECT_FALSE(high.isDead);
    // The wait must reach past the 6 s of the open hole, of which more than 2.5 s have gone by
    // now.
    ASSERT_TRUE(runUntil("stop", 4.f, [&] { return low.isDead; }));
    EXPECT_EQ(Balance::arrayLevel[6][20], 1);
    EXPECT_EQ(Balance::numScore, Balance::scorePerRobotInHole) << "scored once";
}

// One case of the climb-out test. The name becomes part of the test's name, so it must be unique
// and free of spaces.
struct ClimbOut {
    const char* row19;
    float side;  // -1: out to the left of the hole, +1: to the right
    const char* name;
};
class RobotClimbOut : public RobotFieldTest, public ::testing::WithParamInterface<ClimbOut> {};

TEST_P(RobotClimbOut, AfterItsHoleTimeTowardTheRunnerUnlessThatSideIsWalled) {
    const ClimbOut& c = GetParam();
    build(field({{19, c.row19}, {20, std::string(32, '#')}}));
    Balance::holeOpenTime = 8;
    Balance::robotHoleTime = 2;
    brick(10, 20)->setHole(10, 20, runner);
    Robot& r = robotAt(10, 19);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.inHole; }));
    // Together with the 0.2 s wait below, this places the start of the climb between 1.9 and 2.1 s
    // after the catch.
    idle(Balance::robotHoleTime - 0.1f);
    EXPECT_TRUE(r.inHole);
    EXPECT_FALSE(r.holePause) << "still sitting in it";
    ASSERT_TRUE(runUntil("stop", 0.2f, [&] { return r.holePause; }));
    ASSERT_TRUE(runUntil("stop", 2.f, [&] { return !r.inHole; }));
    EXPECT_EQ(cellOf(r).n, 19);
    // Multiplying by the side makes one check serve both directions: 0.3 to the left with side -1
    // gives +0.3.
    EXPECT_GT(c.side * (where(r).x - centre(10, 19).x), 0.25f);
    EXPECT_EQ(Balance::arrayLevel[10][20], 0) << "the hole is open again";
}

// The hole is in column 10. In the second case the wall in column 9 blocks the runner's side; in
// the third the wall in column 14 does not touch the hole.
INSTANTIATE_TEST_SUITE_P(Sides, RobotClimbOut,
                         ::testing::Values(ClimbOut{"..P.....................", -1, "RunnerOnTheLeft"},
                                           ClimbOut{"..P......=..............", +1, "WalledOnHisSide"},
                                           ClimbOut{"..............=.......P.", +1, "RunnerOnTheRight"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause window holds a robot climbing out of a hole where it is; it does not end the climb.
class RobotClimbPause : public RobotFieldTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the phase to interrupt: false pauses as soon as the climb begins, true waits
// until the robot has also moved more than 0.02 sideways toward the runner.
TEST_P(RobotClimbPause, APauseHoldsTheClimbOutAndPlayGoesOnAfterIt) {
    const bool whileSteppingAside = GetParam();
    build(field({{19, "..P....................."}, {20, std::string(32, '#')}}));
    Balance::holeOpenTime = 8;
    Balance::robotHoleTime = 2;
    brick(10, 20)->setHole(10, 20, runner);
    Robot& r = robotAt(10, 19);
    const float holeX = centre(10, 19).x;
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.inHole; }));
    ASSERT_TRUE(
        runUntil("stop", 3.f, [&] { return r.holePause && (!whileSteppingAside || holeX - where(r).x > 0.02f); }));
    Balance::setPause = true;
    const engine::Vec3 held = where(r);
    run("stop", 0.5f);
    // Compared exactly, because a held robot must not drift even slightly.
    EXPECT_EQ(where(r).x, held.x);
    EXPECT_EQ(where(r).y, held.y);
    Balance::setPause = false;
    ASSERT_TRUE(runUntil("stop", 2.f, [&] { return !r.inHole; })) << "the climb goes on";
    EXPECT_FALSE(r.holePause);
    EXPECT_EQ(cellOf(r).n, 19);
    EXPECT_GT(holeX - where(r).x, 0.25f) << "out on the runner's side";
    const float outX = where(r).x;
    idle(0.5f);
    EXPECT_LT(where(r).x, outX) << "walking on toward him";
}

INSTANTIATE_TEST_SUITE_P(Phases, RobotClimbPause, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SteppingAside" : "Rising"); });

TEST_F(RobotFieldTest, ACarriedChestIsPutDownOnlyOnSupportingGround) {
    build(field({{2, "...=P="}, {3, "...==="}}));
    auto& chest = addChest(30, 0);
    Robot& r = robotAt(20, 10);  // in the air: falling
    frame();
    carry(r, chest);
    // Tries once per frame while the robot is still falling, so a put-down in mid-air would show
    // up in one of up to 20 frames.
    for (int i = 0; i < 20 && r.onFly; ++i) {
        r.dropChest();
        frame();
    }
    EXPECT_TRUE(r.carriesChest) << "never while falling";
    ASSERT_TRUE(runUntil("stop", 5.f, [&] { return !r.onFly && r.dY == 0.5f; }));
    // One try need not put the chest down, so up to 40 are made. No frame passes between them, and
    // the robot stays where it landed.
    for (int i = 0; i < 40 && r.carriesChest; ++i) r.dropChest();
    ASSERT_FALSE(r.carriesChest);
    EXPECT_TRUE(shown(chest));
    EXPECT_NEAR(chest.worldPosition().x, where(r).x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, where(r).y, 1e-4);
    EXPECT_TRUE(r.chestCheck) << "chests are ignored for a while";
    // This wait and the next place the end of the suspension between 4.9 and 5.1 s after the
    // put-down.
    idle(4.9f);
    EXPECT_TRUE(r.chestCheck);
    idle(0.2f);
    EXPECT_FALSE(r.chestCheck);
}

TEST_F(RobotFieldTest, ATryToPutTheChestDownWhileChestChecksAreSuspendedIsTheLast) {
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    auto& chest = addChest(30, 0);
    Robot& r = robotAt(5, 20);
    frame();
    carry(r, chest);
    r.chestCheck = true;  // it has just brushed another chest
    r.dropChest();
    EXPECT_FALSE(r.isInvoking("dropChest")) << "no new try";
    // The suspension is lifted again, so that only the missing follow-up call can explain why the
    // chest is still carried 12 s later.
    r.chestCheck = false;
    idle(12.f);
    EXPECT_TRUE(r.carriesChest) << "kept until a hole takes it";
    EXPECT_FALSE(shown(chest));
}

TEST_F(RobotFieldTest, AChestFallsOnTopOfTheHoleAndStaysOnTheBrickWhenTheRobotDies) {
    build(field({{19, ".....=.=................P"}, {20, std::string(32, '#')}}));
    // The 10 s sit outlasts the 3 s hole, so the robot is still inside when the brick closes.
    Balance::robotHoleTime = 10;  // stays in until the hole closes
    Balance::holeOpenTime = 3;
    auto& chest = addChest(30, 0);
    brick(6, 20)->setHole(6, 20, runner);
    Robot& r = robotAt(6, 19);
    frame();
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return r.inHole; }));
    const engine::Vec3 top = centre(6, 19);
    EXPECT_NEAR(chest.worldPosition().y, top.y, 1e-4) << "moved onto the hole";
    EXPECT_FALSE(shown(chest)) << "shown 0.2 s later";
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    EXPECT_FALSE(r.carriesChest);

    // Carrying again when the hole closes: the chest goes onto the closed brick.
    chest.setWorldPosition(centre(30, 0));
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.isDead; }));
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    EXPECT_NEAR(chest.worldPosition().x, top.x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, top.y, 1e-4);
}

TEST_F(RobotFieldTest, UnderASolidCellAChestOfARobotDyingInAHoleGoesBackToItsPlace) {
    build(field({{19, "......=.................P"}, {20, std::string(32, '#')}}));
    Balance::robotHoleTime = 10;
    Balance::holeOpenTime = 3;
    auto& chest = addChest(30, 0);
    brick(6, 20)->setHole(6, 20, runner);
    // Already sinking into the hole (the cell above it is concrete).
    Robot& r = robotAt(centre(6, 20) + engine::Vec3{0, 0.08f, 0});
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 0.5f, [&] { return r.inHole; }));
    // Lets the delayed showing of a chest put down on entry pass before the robot takes it again,
    // so the checks below see the result of the death.
    idle(0.25f);
    carry(r, chest);
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.isDead; }));
    idle(0.25f);
    EXPECT_TRUE(shown(chest));
    // Cell (30, 0) is where addChest created it; the concrete above the hole leaves no room for it
    // there.
    EXPECT_NEAR(chest.worldPosition().x, centre(30, 0).x, 1e-4);
    EXPECT_NEAR(chest.worldPosition().y, centre(30, 0).y, 1e-4);
}

TEST_F(RobotFieldTest, ARobotStandingStillInAPitIsFloorForTheRunner) {
    // One robot walled in at column 5, another free on the floor; the runner shut in far away.
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}, {20, "....=.=........"}}));
    Robot& stuck = robotAt(5, 20);
    Robot& free = robotAt(12, 20);
    // Long enough for the robot to settle and then stand still for the half second that sets
    // onLine.
    idle(1.1f);
    EXPECT_TRUE(stuck.onLine) << "still on the ground for half a second";
    EXPECT_FALSE(free.onLine);
    EXPECT_EQ(Balance::arrayLevel[5][20], 3) << "its pit cell reads as concrete";
    // Burning out a wall frees it: the mark goes.
    Balance::arrayLevel[6][20] = 0;
    ASSERT_TRUE(runUntil("stop", 1.f, [&] { return Balance::arrayLevel[5][20] == 0; }));
}

TEST_F(RobotFieldTest, OnLevel75ARobotLandingAtTheFootOfTheRightShaftIsHeldHalfASecond) {
    build(field({{1, "........==="}, {2, "........=P="}, {3, "........==="}}));
    Balance::numLevel = 75;
    Robot& r = robotAt(30, 16);
    // There is no burnt hole on this field: inHole and the 3 in the grid serve here to hold the
    // robot on plain floor.
    ASSERT_TRUE(runUntil("stop", 3.f, [&] { return r.inHole; }));
    EXPECT_EQ(cellOf(r).m, 30);
    EXPECT_EQ(cellOf(r).n, 20);
    EXPECT_EQ(Balance::arrayLevel[30][20], 3);
    idle(0.4f);
    EXPECT_TRUE(r.inHole);
    EXPECT_NEAR(where(r).x, centre(30, 20).x, 1e-4) << "held in place";
    // The hold thus ends between 0.4 and 0.55 s after it began, and the cell must then read as
    // open again.
    idle(0.15f);
    EXPECT_FALSE(r.inHole);
    EXPECT_EQ(Balance::arrayLevel[30][20], 0);
}

}  // namespace
