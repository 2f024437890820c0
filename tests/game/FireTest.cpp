// Burning bricks, holes and their timers, BigFire, on a hand-built field.
#include <gtest/gtest.h>

#include "tests/game/PlayerFieldFixture.h"

namespace {

using Fire = PlayerField;

// The runner in column 1 on a row of bricks over concrete; the chest keeps the level open.
const std::vector<std::string> kOnBricks = {"$.......", ".P......", "########", "========"};

// Grid cells are indexed column first, so arrayLevel[2][2] is the brick ahead and below the
// runner, who stands at (1, 1). Burning turns its cell from 1 to 0 at once, while the brick under
// his feet, arrayLevel[1][2], must stay 1.
TEST_F(Fire, BurnsTheBrickAheadInTheRowBelowAndTheHoleClosesAfterItsOpenTime) {
    Balance::holeOpenTime = 6.6f;
    build(kOnBricks);
    frame();
    runner->setFire();
    EXPECT_TRUE(runner->onFire);
    Brick* b = brick(2, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->inHole);
    EXPECT_TRUE(b->holeOpening);
    EXPECT_EQ(Balance::arrayLevel[2][2], 0);
    EXPECT_EQ(Balance::arrayLevel[1][2], 1);
    run("stop", 0.3f);
    EXPECT_FALSE(runner->onFire);  // 0.15 s
    EXPECT_FALSE(b->holeOpening);  // 0.25 s
    auto* anim = b->gameObject().getComponent<engine::Animator>();
    EXPECT_TRUE(anim->enabled);
    EXPECT_TRUE(anim->getBool("inHole"));
    // The wait is 5.85 s, which makes 6.15 s since the burn: just past 6.1 s, where the closing
    // animation starts, and still short of the 6.6 s at which the hole shuts.
    run("stop", 6.6f - 0.3f - 0.5f + 0.05f);
    EXPECT_FALSE(anim->getBool("inHole"));  // closing animation half a second early
    EXPECT_TRUE(b->inHole);
    // Now 6.65 s have passed. The cell counts as brick again straight away, though the collider is
    // still off while holeShutting is set.
    run("stop", 0.5f);
    EXPECT_FALSE(b->inHole);
    EXPECT_TRUE(b->holeShutting);
    EXPECT_EQ(Balance::arrayLevel[2][2], 1);
    EXPECT_FALSE(b->gameObject().getComponent<engine::BoxCollider>()->isEnabled());
}

// Both colours are picked by colorScheme. At 0.05 s the brick is still opening and wears
// arrColor_0; at 0.25 s, when the opening ends, it has gone over to arrColor_3.
TEST_F(Fire, HoleColoursFollowTheSkinAndScheme) {
    Balance::colorScheme = 3;
    Balance::numSkin = 2;
    build(kOnBricks);
    frame();
    runner->setFire();
    auto* sprite = brick(2, 2)->gameObject().getComponent<engine::SpriteRenderer>();
    run("stop", 0.05f);
    EXPECT_EQ(sprite->color, Balance::arrColor_0[3]);
    run("stop", 0.2f);
    EXPECT_EQ(sprite->color, Balance::arrColor_3[3]);
}

TEST_F(Fire, BurnsUnderHimselfNearTheBackEdgeAndStepsBack) {
    struct Case {
        bool facingRight;
        float dX;
        int burnM, endM;
    };
    // Facing right at dX < 0.3 with nothing to burn ahead: the brick under him, then one column
    // back; facing left at dX > 0.7 the mirror image.
    for (Case c : {Case{true, 0.2f, 3, 2}, Case{false, 0.8f, 3, 4}}) {
        // The fixture is torn down and set up by hand so that the second case gets a fresh field
        // within the same test.
        SCOPED_TRACE(c.facingRight);
        TearDown();
        SetUp();
        build({"$.......", "........", "..=#=...", "========"});
        // dX runs from 0 to 1 across the cell and centre() takes an offset from the middle, hence
        // the 0.5: dX 0.2 puts him 0.3 left of the middle of column 3. His neighbours below,
        // columns 2 and 4, are concrete, so the brick under him is the one that can burn.
        runnerAt(centre(3, 1, c.dX - 0.5f, 0));
        scene().awakeNew();
        frame();
        if (!c.facingRight)
            runner->setFireConst(3);
        else
            runner->setFire();
        EXPECT_TRUE(runner->onFire);
        EXPECT_TRUE(brick(c.burnM, 2)->inHole);
        run("stop", 0.5f);
        // The hover over the fresh pit keeps him up during the step back.
        EXPECT_EQ(cell().m, c.endM);
        EXPECT_EQ(cell().n, 1);
        // The step back ends exactly on the column's middle, not merely somewhere in the cell.
        EXPECT_FLOAT_EQ(pos().x, centre(c.endM, 1).x);
        EXPECT_FALSE(runner->onFly);
    }
}

TEST_F(Fire, RefusedBurnsLeaveTheGridAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        bool robotAhead, fireUnderEnemy;
    };
    // In all four cases the check point is (2, 1), the cell beside him above the brick he would
    // burn. The first three allow fire under a robot, so that setting cannot be what refuses the
    // burn; the last forbids it and adds the robot.
    const Case cases[] = {
        {"concrete ahead", {"$.......", ".P......", "##=#####", "========"}, false, true},
        {"brick beside him", {"$.......", ".P#.....", "########", "========"}, false, true},
        {"chest at the check point", {"........", ".P$.....", "########", "========"}, false, true},
        {"robot at the check point", kOnBricks, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Balance::onFireUnderEnemy = c.fireUnderEnemy;
        build(c.map);
        if (c.robotAhead) addRobot(centre(2, 1));
        frame();
        runner->setFire();
        EXPECT_FALSE(runner->onFire);
        // The whole row is searched, so a burn that landed in the wrong column would show up too.
        // The guard covers columns where brick() gives null.
        for (int m = 0; m < 8; ++m) {
            if (brick(m, 2)) { EXPECT_FALSE(brick(m, 2)->inHole) << m; }
        }
    }
}

// This is the field of the last refused case with onFireUnderEnemy left as the fixture sets it, so
// the two tests together pin down what the setting does.
TEST_F(Fire, ARobotAtTheCheckPointDoesNotStopABurnByDefault) {
    build(kOnBricks);
    addRobot(centre(2, 1));
    frame();
    runner->setFire();
    EXPECT_TRUE(brick(2, 2)->inHole);
}

TEST_F(Fire, FiresOnLandingWhenTheFireControlIsHeld) {
    build({"$.......", "..P.....", "........", "........", "########", "========"});
    Balance::pressFireButtonDown = true;
    frame();
    ASSERT_TRUE(runner->onFly);
    runner->setFire();  // refused while falling
    EXPECT_FALSE(runner->onFire);
    // Nothing calls setFire again after the refusal, so the burn found below must come from the
    // landing itself, through pressFireButtonDown. He lands in row 3 of column 2, which makes (3,
    // 4) the brick ahead.
    ASSERT_TRUE(runUntil("stop", 2, [&] { return !runner->onFly; }));
    EXPECT_TRUE(brick(3, 4)->inHole);
}

TEST_F(Fire, AClosingHoleKillsTheRunnerInside) {
    Balance::holeOpenTime = 2;
    build(kOnBricks);
    frame();
    runner->setFire();
    // Lets the 0.15 s of onFire run out before he walks.
    run("stop", 0.2f);
    ASSERT_TRUE(runUntil("right", 2, [&] { return cell().n == 2; }));
    run("stop", 0.6f);
    EXPECT_EQ(cell().m, 2);
    EXPECT_EQ(cell().n, 2);
    EXPECT_TRUE(runner->runnerInPit);
    // The three standing waits alone add up to 2.3 s, so the 2 s open time is over however long
    // the walk took.
    run("stop", 1.5f);
    EXPECT_TRUE(runner->isDead);
    EXPECT_TRUE(Balance::offAnimation);
    EXPECT_EQ(runner->skinObject->getComponent<engine::SpriteRenderer>()->color,
              engine::Color::fromBytes(40, 5, 40, 128));
    EXPECT_EQ(Balance::arrayLevel[2][2], 1);
}

TEST_F(Fire, AClosingHoleLiftsAChestOrSendsItHome) {
    struct Case {
        const char* name;
        char aboveHole;  // the cell above the burnt brick
        bool sentHome;
    };
    for (Case c : {Case{"open above", '.', false}, Case{"solid above", '=', true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Balance::holeOpenTime = 1;
        std::string row2 = "........";
        row2[4] = c.aboveHole;
        build({"$.......", "........", row2, "...##...", "========"});
        // Opens the hole directly on the brick, with no runner's burn involved; the 1.1 s run
        // below then outlasts the 1 s open time.
        brick(4, 3)->setHole(4, 3, nullptr);
        // A chest that was dropped into the hole; its level-start place is (0, 0).
        engine::GameObject* chest = scene().find("chest");
        chest->localPosition = centre(4, 3);
        run("stop", 1.1f);
        const engine::Vec3 expected = c.sentHome ? centre(0, 0) : centre(4, 2);
        EXPECT_FLOAT_EQ(chest->worldPosition().x, expected.x);
        EXPECT_FLOAT_EQ(chest->worldPosition().y, expected.y);
        EXPECT_EQ(Balance::arrayLevel[4][3], 1);
    }
}

// A hole with a robot in it reads 3 in the grid instead of 0, and goes back to 0 when he leaves.
// He is marked as inside once more before the wait, so that the closing finds him there.
TEST_F(Fire, ARobotInAHoleIsWalkedOverAndDiesWhenItCloses) {
    Balance::holeOpenTime = 1;
    build({"$.......", "........", "...##...", "========"});
    Brick* b = brick(4, 2);
    b->setHole(4, 2, nullptr);
    Robot& robot = addRobot(centre(4, 2));
    EXPECT_EQ(b->robotInHole(true), b);
    EXPECT_EQ(Balance::arrayLevel[4][2], 3);
    b->robotInHole(false);
    EXPECT_EQ(Balance::arrayLevel[4][2], 0);
    b->robotInHole(true);
    run("stop", 1.1f);
    EXPECT_TRUE(robot.isDead);
    EXPECT_FALSE(b->hasRobotInHole());
    EXPECT_EQ(Balance::arrayLevel[4][2], 1);
}

TEST_F(Fire, HolesStayOpenOnceTheLevelHasEnded) {
    Balance::holeOpenTime = 1;
    build({"$.......", "........", "...##...", "========"});
    brick(4, 2)->setHole(4, 2, nullptr);
    // Set after the hole has opened, so it is the closing that gets held back: 1.5 s pass against
    // an open time of 1 s.
    Balance::offAnimation = true;
    run("stop", 1.5f);
    EXPECT_TRUE(brick(4, 2)->inHole);
    EXPECT_EQ(Balance::arrayLevel[4][2], 0);
}

// ---- BigFire -------------------------------------------------------------------------------

class BigFire : public PlayerField {
protected:
    // Holds the BigFire control: the dispatch calls startBigFire with each command.
    void hold(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame; without it 45.f / 60.f could come out as
        // 44 calls, one short of firing.
        const int frames = int(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runner->startBigFire();
            frame();
        }
    }
    // Columns come out in ascending order, so results can be compared with a plain list. A brick
    // counts from the moment inHole is set, while it is still opening.
    std::vector<int> openColumns(int n) {
        std::vector<int> out;
        for (int m = 0; m < grid::kColumns; ++m)
            if (brick(m, n) && brick(m, n)->inHole) out.push_back(m);
        return out;
    }
};

// Calls are counted from 1, and the flags are checked before frame(), so both must change inside
// startBigFire itself. Scaling by the frame time keeps the charge about equally long: 18 / 60 and
// 9 / 30 are both 0.3 s, 45 / 60 is 0.75 s and 22 / 30 about 0.73 s.
TEST_F(BigFire, ChargesAndFiresAfterCallCountsThatFollowTheFrameTime) {
    struct Case {
        float step;
        int charge, fire;  // the calls at which the charge look and the BigFire start
    };
    // 0.015 / dt x 20 and x 50: 18 and 45 at 60 frames a second; at 30, 9 and 22.5, which
    // rounds to the even 22.
    for (Case c : {Case{1.f / 60.f, 18, 45}, Case{1.f / 30.f, 9, 22}}) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        step = c.step;
        build({"$.........", ".P........", "=#####....", "=========="});
        frame();
        for (int i = 1; i <= c.fire; ++i) {
            runner->startBigFire();
            EXPECT_EQ(runnerAnimator->getBool("onBigFire"), i >= c.charge) << i;
            EXPECT_EQ(runner->onBigFire, i >= c.fire) << i;
            frame();
        }
    }
}

TEST_F(BigFire, BurnsThreeBricksAheadOneAfterAnother) {
    build({"$.........", ".P........", "=#####....", "=========="});
    frame();
    hold(45.f / 60.f);
    ASSERT_TRUE(runner->onBigFire);
    // The first at once, then 0.2 s apart.
    EXPECT_EQ(openColumns(2), std::vector<int>{2});
    hold(0.1f);
    EXPECT_EQ(openColumns(2).size(), 1u);
    hold(0.15f);
    EXPECT_EQ(openColumns(2), (std::vector<int>{2, 3}));
    // Two bricks are burning and the counter is still full: the charge is taken at the end of the
    // row, seen below about 0.65 s after the start.
    EXPECT_EQ(Balance::numBigFire, 5);
    hold(0.2f);
    EXPECT_EQ(openColumns(2), (std::vector<int>{2, 3, 4}));
    hold(0.2f);
    EXPECT_EQ(Balance::numBigFire, 4);
}

TEST_F(BigFire, SpendsOneChargeWhenAnyBrickBurnt) {
    struct Case {
        const char* row;
        std::vector<int> burnt;
        int chargesLeft;
    };
    // The reach is the three cells ahead, columns 2 to 4, and a gap uses up one of them: in the
    // second row the brick in column 6 stays whole.
    const Case cases[] = {
        {"=####.....", {2, 3, 4}, 4},
        {"=##.#.#...", {2, 4}, 4},  // gaps are skipped, the row goes on
        {"==....####", {}, 5},  // no brick within reach: no charge spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TearDown();
        SetUp();
        build({"$.........", ".P........", c.row, "=========="});
        frame();
        // 45 calls to charge, then 0.7 s, enough for the three steps of 0.2 s and the spending of
        // the charge.
        hold(45.f / 60.f + 0.7f);
        EXPECT_EQ(openColumns(2), c.burnt);
        EXPECT_EQ(Balance::numBigFire, c.chargesLeft);
        // Still held: no second BigFire until released.
        hold(1.f);
        EXPECT_EQ(Balance::numBigFire, c.chargesLeft);
    }
}

TEST_F(BigFire, NeedsAFreeCellAheadNoSidewaysCommandAndACharge) {
    build({"$.........", ".P#.......", "=#####....", "=========="});
    frame();
    hold(1);
    EXPECT_FALSE(runner->onBigFire);  // a brick ahead (supporting)
    EXPECT_EQ(runner->bigFireCount, 0);

    TearDown();
    SetUp();
    build({"$.........", ".P........", "=#####....", "=========="});
    frame();
    // 30 calls: past the 18th, where the charge look starts, but short of the 45th, so there is a
    // charge under way to cancel.
    hold(0.5f);
    runner->h = 1;  // a sideways command cancels the charge
    runner->startBigFire();
    EXPECT_EQ(runner->bigFireCount, 0);
    EXPECT_FALSE(runnerAnimator->getBool("onBigFire"));
    runner->h = 0;

    Balance::numBigFire = 0;
    hold(1);
    EXPECT_FALSE(runner->onBigFire);
    Balance::bigFire99 = true;  // unlimited: an empty counter refills when a charge starts
    hold(1);
    EXPECT_TRUE(runner->onBigFire);
    // He fired 0.75 s into the last hold, so this brings him to about 0.95 s after the start, when
    // the charge has been taken from the refilled counter.
    hold(0.7f);
    EXPECT_EQ(Balance::numBigFire, Balance::numBigFireMax - 1);
}

TEST_F(BigFire, ReleasingStartsANewChargeFromZero) {
    build({"$.........", ".P........", "=#####....", "=========="});
    frame();
    hold(0.5f);
    runner->stopBigFire();
    EXPECT_EQ(runner->bigFireCount, 0);
    EXPECT_FALSE(runnerAnimator->getBool("onBigFire"));
    // Another 30 calls. Had the count carried over, it would have reached 60 and fired; from zero
    // it takes the 18 calls of the next hold to pass 45.
    hold(0.5f);
    EXPECT_FALSE(runner->onBigFire);
    hold(0.3f);
    EXPECT_TRUE(runner->onBigFire);
}

}  // namespace
