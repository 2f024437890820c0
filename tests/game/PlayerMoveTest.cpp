// The runner on a hand-built field: walking, ladders, chains, falling, diagonals, chests, the exit.
#include <gtest/gtest.h>

#include "tests/game/PlayerFieldFixture.h"

namespace {

using PlayerMove = PlayerField;

TEST_F(PlayerMove, WalksAtHisSpeedAndTurnsWithAShortPause) {
    build({"..........", ".P........", "=========="});
    frame();
    const float x0 = pos().x;
    run("right", 0.5f);
    // speed = thePlayerSpeed x screenSize = 2.2 cells per second
    EXPECT_NEAR(pos().x - x0, 2.2f * 0.5f, 0.05f);
    EXPECT_EQ(cell().n, 1);
    EXPECT_FLOAT_EQ(pos().y, centre(1, 1).y);
    EXPECT_TRUE(runner->m_FacingRight);
    EXPECT_FALSE(runner->onFly);

    // Turning: one frame's step, then no horizontal step for 0.05 s.
    const float x1 = pos().x;
    frame("left");
    EXPECT_FALSE(runner->m_FacingRight);
    EXPECT_LT(runner->gameObject().localScale.x, 0);
    EXPECT_TRUE(runner->pauseRevert);
    const float x2 = pos().x;
    EXPECT_LT(x2, x1);
    frame("left");
    EXPECT_FLOAT_EQ(pos().x, x2);
    run("left", 0.1f);
    EXPECT_LT(pos().x, x2);
}

TEST_F(PlayerMove, StopsAtAWallJustPastTheCentreLine) {
    build({"......", "=P..=.", "======"});
    run("right", 3);
    EXPECT_EQ(cell().m, 3);
    EXPECT_GE(cell().dX, 0.5f);
    EXPECT_LT(cell().dX, 0.5f + stepCells());
    run("left", 3);
    EXPECT_EQ(cell().m, 1);
    EXPECT_LE(cell().dX, 0.5f);
    EXPECT_GT(cell().dX, 0.5f - stepCells());
}

TEST_F(PlayerMove, ClimbsALadderAndStopsOnTheCentreLineAboveItsTop) {
    build({"......$", "......", "..H...", "..H...", ".PH...", "======"});
    // Walk into the ladder cell, then climb.
    ASSERT_TRUE(runUntil("right", 2, [&] { return cell().m == 2 && cell().dX >= 0.5f; }));
    run("up", 0.1f);
    EXPECT_TRUE(runner->onLadder);
    EXPECT_FLOAT_EQ(pos().x, centre(2, 4).x);  // put on the ladder's centre line at once
    run("up", 3);
    // The top of the ladder: the empty cell above it, on its centre line, standing.
    EXPECT_EQ(cell().n, 1);
    EXPECT_FLOAT_EQ(cell().dY, 0.5f);
    EXPECT_FLOAT_EQ(pos().y, centre(2, 1).y);
    EXPECT_FALSE(runner->onFly);
    EXPECT_FALSE(runner->onLadder);
    // And back down to the floor.
    run("down", 3);
    EXPECT_EQ(cell().n, 4);
    EXPECT_NEAR(cell().dY, 0.5f, 0.06f);
}

// He starts in the air in row 1 with the ground in row 6, so he must come to rest in row 5. The
// landing is compared exactly: any overshoot of the last falling frame has to be taken back, and x
// must not have moved.
TEST_F(PlayerMove, FallsAndLandsOnTheCentreLineOfTheCellAboveGround) {
    build({"$.......", "...P....", "........", "........", "........", "........", "========"});
    frame();
    EXPECT_TRUE(runner->onFly);
    run("stop", 3);
    EXPECT_FALSE(runner->onFly);
    EXPECT_EQ(cell().n, 5);
    EXPECT_FLOAT_EQ(pos().y, centre(3, 5).y);
    EXPECT_FLOAT_EQ(pos().x, centre(3, 5).x);
}

// The ledge ends with column 3. In column 4 there is nothing right below him, yet the brick
// below-left carries him over the first 0.3 of the cell.
TEST_F(PlayerMove, WalksOffALedgeOnlyOnceNoLongerOverlappingIt) {
    build({"$.......", ".P......", "====....", "........", "========"});
    // Ground below-left holds him until dX reaches 0.3 in the gap cell.
    ASSERT_TRUE(runUntil("right", 3, [&] { return runner->onFly; }));
    EXPECT_EQ(runner->m, 4);
    // The fall starts in the first frame at or past 0.3, so dX can exceed it by less than one
    // step.
    EXPECT_GE(runner->dX, 0.3f);
    EXPECT_LT(runner->dX, 0.3f + stepCells());
    // He leaves the ledge near 0.3 and lands near 0.5. Without the pull to the column he could
    // come down overlapping the next cell.
    run("stop", 2);
    EXPECT_FALSE(runner->onFly);
    EXPECT_EQ(cell().n, 3);
    EXPECT_FLOAT_EQ(pos().y, centre(4, 3).y);
    EXPECT_NEAR(pos().x, centre(4, 3).x, 0.04f * kCell);  // pulled onto the column while falling
}

// Left is held during the fall and must change neither his facing nor x. He begins in row 1 over
// ground in row 7, deep enough that he is still falling after 0.3 s; the last check confirms that
// the whole time was spent in the air.
TEST_F(PlayerMove, AFallingRunnerNeitherTurnsNorStepsSideways) {
    build({"$.......", "...P....", "........", "........", "........", "........", "........", "========"});
    frame();
    ASSERT_TRUE(runner->onFly);
    const float x = pos().x;
    run("left", 0.3f);
    EXPECT_TRUE(runner->m_FacingRight);
    EXPECT_FLOAT_EQ(pos().x, x);
    EXPECT_TRUE(runner->onFly);
}

TEST_F(PlayerMove, HangsOnAChainLetsGoWithDownAndCannotRegrabAtOnce) {
    build({
        "$.........",
        ".P------..",
        "==........",
        "..........",
        "==========",
    });
    ASSERT_TRUE(runUntil("right", 3, [&] { return cell().m == 4 && cell().dX >= 0.5f; }));
    EXPECT_TRUE(runner->onChain);
    EXPECT_FALSE(runner->onFly);
    EXPECT_EQ(cell().n, 1);

    // A stick pushed down less than 0.6 does not let go.
    Balance::joyXY = {0, -0.5f};
    run("down", 0.2f);
    EXPECT_TRUE(runner->onChain);
    EXPECT_EQ(cell().n, 1);

    Balance::joyXY = {0, -0.9f};
    frame("down");
    EXPECT_FALSE(runner->onChain);
    EXPECT_TRUE(runner->onChainPause);
    EXPECT_TRUE(runner->onFlyChain);
    run("stop", 0.1f);
    EXPECT_TRUE(runner->onFly);
    run("stop", 2);
    EXPECT_EQ(cell().n, 3);
    EXPECT_FLOAT_EQ(pos().y, centre(4, 3).y);
    EXPECT_FALSE(runner->onChainPause);  // slowFactor x 0.2 s have passed
}

TEST_F(PlayerMove, ChainHoldsARunnerComingDownALadderOntoIt) {
    // Ladder right above a chain cell: the chain catches him, and for 0.5 s after he was on that
    // ladder cell down does not let go.
    build({
        "$.........",
        "..........",
        "..........",
        "..=-----..",
        "..........",
        "==========",
    });
    Balance::arrayLevel[3][2] = 2;
    runnerAt(centre(3, 2, 0, -0.4f));
    scene().awakeNew();
    ASSERT_TRUE(runUntil("down", 2, [&] { return runner->n == 3 && runner->dY >= 0.5f && !runner->onFly; }));
    EXPECT_TRUE(runner->onChain);
    EXPECT_TRUE(runner->ladderChainPause);
    frame("down");
    EXPECT_TRUE(runner->onChain);
    run("down", 0.5f);
    EXPECT_FALSE(runner->onChain);
    run("stop", 1);
    EXPECT_EQ(cell().n, 4);
}

TEST_F(PlayerMove, DiagonalAtALadderExitTurnsSidewaysWhenClimbing) {
    build({"......$", "..H...", "..H===", "..H...", "..H...", "======"});
    runnerAt(centre(2, 4));
    scene().awakeNew();
    run("up", 0.2f);  // entered moving vertically
    ASSERT_TRUE(runUntil("rightUp", 3, [&] { return cell().m >= 4; }));
    EXPECT_EQ(cell().n, 1);
    run("rightUp", 0.3f);
    EXPECT_EQ(cell().n, 1);
    EXPECT_NEAR(pos().y, centre(4, 1).y, 0.06f * kCell);
}

TEST_F(PlayerMove, DiagonalAtALadderEnteredSidewaysClimbs) {
    build({"......$", "...H..", "...H..", "...H..", ".P.H..", "======"});
    ASSERT_TRUE(runUntil("rightUp", 2, [&] { return cell().m == 3; }));
    ASSERT_TRUE(runUntil("rightUp", 2, [&] { return cell().n < 3; }));
    EXPECT_EQ(cell().m, 3);
    EXPECT_TRUE(runner->onLadder);
}

// Away from ladders the vertical half of a diagonal is dropped, leaving h at 1 or -1 and v at 0.
TEST_F(PlayerMove, DiagonalOffALadderResolvesSidewaysOnlyOnTheCentreLine) {
    build({"......$", "......", "......", "......", ".P....", "======"});
    frame();
    // The rule needs him on the centre line, so this is made sure of before the commands are
    // given.
    ASSERT_FLOAT_EQ(runner->dY, 0.5f);
    frame("rightDown");
    EXPECT_EQ(runner->h, 1);
    EXPECT_EQ(runner->v, 0);
    frame("leftUp");
    EXPECT_EQ(runner->h, -1);
    EXPECT_EQ(runner->v, 0);
}

// The flag is set by hand, as if he were being moved onto a centre line. The command must leave no
// trace: no direction, and no walking speed for the animation.
TEST_F(PlayerMove, CommandsAreDroppedWhileAligning) {
    build({"......$", "......", ".P....", "======"});
    frame();
    runner->onAlign = true;
    frame("right");
    EXPECT_EQ(runner->h, 0);
    EXPECT_EQ(runnerAnimator->getFloat("speed"), 0);
}

TEST_F(PlayerMove, TakesAChestForPointsAndTheLastOneShowsTheExitOnlyInRowZero) {
    build({"...H....", "...H....", ".P.H$..$", "========"});
    ASSERT_EQ(Balance::chestsLeft, 2);
    ASSERT_EQ(cast.chests.size(), 2u);
    engine::GameObject* last = cast.chests[1];
    Balance::numScore = 100;
    ASSERT_TRUE(runUntil("right", 3, [&] { return Balance::chestsLeft == 1; }));
    EXPECT_EQ(Balance::numScore, 350);
    // A chest taken leaves the cast, so a robot that carried it knows it has gone.
    EXPECT_EQ(cast.chests, std::vector<engine::GameObject*>{last});
    ASSERT_TRUE(runUntil("right", 3, [&] { return Balance::chestsLeft == 0; }));
    EXPECT_EQ(Balance::numScore, 600);
    EXPECT_TRUE(cast.chests.empty());
    run("stop", 0.1f);
    // All chests taken, but the level goes on until he is in row 0.
    EXPECT_FALSE(Balance::setPause);
    EXPECT_FALSE(Balance::offAnimation);
    ASSERT_TRUE(runUntil("left", 3, [&] { return cell().m == 3 && cell().dX <= 0.5f; }));
    ASSERT_TRUE(runUntil("up", 3, [&] { return Balance::setPause; }));
    EXPECT_EQ(cell().n, 0);
    EXPECT_LE(cell().dY, 0.5f);
    EXPECT_TRUE(Balance::offAnimation);
    EXPECT_TRUE(runnerAnimator->getBool("onWin"));
}

TEST_F(PlayerMove, AChestOnATrapBrickIsTakenOnlyFromAbove) {
    build({"........", ".P.$....", "===T====", "........"});
    scene().find("chest")->getComponent<Chest>()->setZero();
    // Level with the chest and overlapping it, still held by the ground below-left.
    ASSERT_TRUE(runUntil("right", 2, [&] { return cell().m == 3 && cell().dX > 0.2f; }));
    frame();
    EXPECT_FALSE(runner->onFly);
    EXPECT_EQ(Balance::chestsLeft, 1);
    Balance::chestOnTrapFromSide = true;
    frame();
    EXPECT_EQ(Balance::chestsLeft, 0);
}

TEST_F(PlayerMove, StandsOnARobotThatHasStoodStill) {
    build({"$.......", "...P....", "........", "========"});
    Robot& robot = addRobot(centre(3, 2));
    robot.onLine = true;
    run("stop", 0.3f);
    EXPECT_FALSE(runner->onFly);
    EXPECT_EQ(cell().n, 1);
    robot.onLine = false;
    run("stop", 0.1f);
    EXPECT_TRUE(runner->onFly);
}

TEST_F(PlayerMove, BlinksUntilTheFirstInput) {
    Balance::setPause = true;
    build({"$.......", ".P......", "========"});
    auto* skin = runner->skinObject->getComponent<engine::SpriteRenderer>();
    frame();
    EXPECT_FALSE(skin->enabled);
    run("right", 0.3f);
    EXPECT_TRUE(skin->enabled);
    const float x = pos().x;
    run("right", 0.2f);
    EXPECT_FLOAT_EQ(pos().x, x);  // nothing moves before the first input
    Balance::setPause = false;
    run("right", 0.45f);
    EXPECT_TRUE(skin->enabled);
    EXPECT_GT(pos().x, x);
}

TEST_F(PlayerMove, DiesOnceAndHandsOverAfterOnePointThreeSeconds) {
    build({"$.......", ".P......", "========"});
    Robot& robot = addRobot(centre(6, 1));
    frame();
    runner->setDeath(false);
    EXPECT_TRUE(runner->isDead);
    EXPECT_TRUE(Balance::setPause);
    EXPECT_TRUE(Balance::offAnimation);
    EXPECT_TRUE(runnerAnimator->getBool("onDeath"));
    EXPECT_TRUE(runner->isInvoking("setDeathPause"));
    // Without a death animation the robots learn of it when the runner hands over.
    run("stop", 1.25f);
    EXPECT_FALSE(robot.onWin);
    run("stop", 0.1f);
    EXPECT_TRUE(robot.onWin);
    EXPECT_FALSE(runner->isInvoking("setDeathPause"));
    // Commands are ignored when dead.
    runner->setRun("right");
    EXPECT_EQ(runner->h, 0);
}

}  // namespace
