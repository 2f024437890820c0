// The robots' choice of direction, commands and dice (RobotBrain) on a hand-built field.
#include <gtest/gtest.h>

#include "tests/game/RobotFieldFixture.h"

namespace {

class RobotAI : public RobotField {
protected:
    // A steering behaviour on its own (no robot body), standing in cell (m, n).
    RobotBrain& bareAI(int m, int n) {
        auto& o = scene().createObject("steering");
        o.localPosition = centre(m, n);
        auto& a = o.addComponent<RobotBrain>();
        a.cast = &cast;
        scene().awakeNew();
        frame();
        return a;
    }
};

TEST_F(RobotAI, CoinTakesTheLowerOfEqualBestWeightsInAbout51Of100) {
    RobotBrain& a = bareAI(10, 10);
    int lower = 0;
    const int runs = 4000;
    for (int s = 1; s <= runs; ++s) {
        random.seed(uint64_t(s));
        a.currentAI = 1;
        a.setAIPoint({1, 1, 0, 0}, {1, 1, 1, 1});  // up and right both weigh 1
        if (a.currentAI == 0)
            ++lower;
        else
            EXPECT_EQ(a.currentAI, 1);
    }
    EXPECT_NEAR(double(lower) / runs, 0.51, 0.025);
    // The coin itself: r <= 50 lowest, r >= 51 highest; with no weight at all 0 or 3.
    EXPECT_EQ(RobotBrain::pickWeighted({2, 0, 2, 0}, 50), 0);
    EXPECT_EQ(RobotBrain::pickWeighted({2, 0, 2, 0}, 51), 2);
    EXPECT_EQ(RobotBrain::pickWeighted({0, 0, 0, 0}, 0), 0);
    EXPECT_EQ(RobotBrain::pickWeighted({0, 0, 0, 0}, 99), 3);
}

TEST_F(RobotAI, WeighsOpenDirectionsTowardTheRunnerAndByPreference) {
    build({});
    runnerAt(centre(20, 3));  // up and to the right of the crossing
    RobotBrain& a = bareAI(10, 10);
    struct Case {
        RobotBrain::Dirs openDirs, turnPreference;
        int current, expected;
        const char* why;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {1, 0, 1, 0}, 1, 0, "after a horizontal move up weighs 3 against right's 2"},
        {{1, 1, 1, 1}, {0, 1, 0, 1}, 1, 1, "after a vertical move right weighs 3 against up's 2"},
        {{0, 0, 0, 1}, {1, 0, 1, 0}, 1, 3, "only the way back open: turn back"},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, 3, 0, "nothing open: up"},
        {{0, 1, 1, 1}, {1, 0, 1, 0}, 3, 2, "walking left, right (the runner's side) is turning back"},
    };
    for (const auto& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {  // no coin may change these
            random.seed(seed);
            a.currentAI = c.current;
            a.setAIPoint(c.openDirs, c.turnPreference);
            EXPECT_EQ(a.currentAI, c.expected) << c.why;
        }
    }
}

TEST_F(RobotAI, CommandsReverseAndDropWithTheirAnswers) {
    build({});
    runnerAt(centre(5, 15));  // lower left of the robot
    RobotBrain& a = bareAI(10, 10);
    a.currentAI = 1;
    a.wantedMove = {1, 0};
    EXPECT_TRUE(a.setAI(7));
    EXPECT_EQ(a.currentAI, 3);
    EXPECT_EQ(a.wantedMove.x, -1);
    EXPECT_TRUE(a.setAI(7));  // within 0.1 s: ignored
    EXPECT_EQ(a.currentAI, 3);
    idle(0.15f);
    EXPECT_TRUE(a.setAI(7));
    EXPECT_EQ(a.currentAI, 1);

    // 9 drops only toward a runner lower by more than 0.4, keeping the code of "right".
    EXPECT_TRUE(a.setAI(9));
    EXPECT_EQ(a.currentAI, 1);
    EXPECT_EQ(a.wantedMove.y, -1);
    runner->gameObject().localPosition = centre(5, 2);
    EXPECT_FALSE(a.setAI(9));
    EXPECT_FALSE(a.setAI(5));
    EXPECT_TRUE(a.setAI(4));
    EXPECT_EQ(a.currentAI, 3);
}

TEST_F(RobotAI, ChestDiceAndRendezvousFollowTheReactionGroups) {
    RobotBrain& a = bareAI(10, 10);
    auto share = [&](int group, auto test) {
        a.AIGroup = group;
        int yes = 0;
        for (int i = 0; i < 4000; ++i) yes += test() ? 1 : 0;
        return double(yes) / 4000;
    };
    EXPECT_NEAR(share(1, [&] { return a.chestUnderfoot(); }), 0.49, 0.03);
    EXPECT_NEAR(share(2, [&] { return a.chestUnderfoot(); }), 0.19, 0.03);
    EXPECT_EQ(share(3, [&] { return a.chestUnderfoot(); }), 0.0);

    // Straight above a runner who faces the other way and keeps running.
    build({});
    runnerAt(centre(10, 15));
    RobotBrain& b = bareAI(10, 10);
    runner->m_FacingRight = false;  // facing the robot's other way, and running
    runner->h = -1;
    auto meet = [&] {
        b.meetPause = false;
        return b.checkMeetX(true);
    };
    EXPECT_NEAR(share(1,
                      [&] {
                          b.AIGroup = 1;
                          return meet();
                      }),
                0.39, 0.03);
    EXPECT_NEAR(share(2,
                      [&] {
                          b.AIGroup = 2;
                          return meet();
                      }),
                0.19, 0.03);
    EXPECT_EQ(share(3,
                    [&] {
                        b.AIGroup = 3;
                        return meet();
                    }),
              0.0);
    runner->h = 0;  // a standing runner always triggers it, then the test is silent a while
    b.AIGroup = 3;
    b.meetPause = false;
    EXPECT_TRUE(b.checkMeetX(true));
    EXPECT_FALSE(b.checkMeetX(true));
    idle(Balance::robotTurnTime + 0.05f);
    EXPECT_TRUE(b.checkMeetX(true));
    EXPECT_FALSE(b.checkMeetX(false)) << "facing the same way as the runner";
}

}  // namespace
