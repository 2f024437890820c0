// The copy of the game state that a demo or a replay puts back: values return, references to what is
// loaded now stay, and the random source continues where it stood.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"
#include "game/BalanceSnapshot.h"

namespace {

class BalanceSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Balance::resetToDefaults();
        saved_ = engine::services();
        engine::services().random = &random_;
    }
    void TearDown() override {
        engine::services() = saved_;
        Balance::resetToDefaults();
    }
    engine::Random random_{5};
    engine::Services saved_;
};

TEST_F(BalanceSnapshotTest, RestorePutsBackEveryValueAndLeavesReferencesToWhatIsLoaded) {
    Balance::numScore = 4321;
    Balance::numLives = 3;
    Balance::levelsArray = {"a", "b"};
    Balance::arrayLevel[3][4] = 2;
    Balance::valueTopLocal[0] = 7;
    Balance::namePlayer = "ANNA";
    Balance::joyXY = {0.5f, -0.25f};
    const BalanceSnapshot snapshot = BalanceSnapshot::take();

    Balance::numScore = 0;
    Balance::numLives = 1;
    Balance::levelsArray.clear();
    Balance::arrayLevel[3][4] = 0;
    Balance::valueTopLocal[0] = 0;
    Balance::namePlayer = "X";
    Balance::joyXY = {};
    Balance::onAI = false;
    // Stands for an object of the scene now loaded; never dereferenced.
    auto* loaded = reinterpret_cast<engine::GameObject*>(&saved_);
    Balance::runnerObject = loaded;
    snapshot.restore();

    EXPECT_EQ(Balance::numScore, 4321);
    EXPECT_EQ(Balance::numLives, 3);
    EXPECT_EQ(Balance::levelsArray, (Balance::TextList{"a", "b"}));
    EXPECT_EQ(Balance::arrayLevel[3][4], 2);
    EXPECT_EQ(Balance::valueTopLocal[0], 7);
    EXPECT_EQ(Balance::namePlayer, "ANNA");
    EXPECT_EQ(Balance::joyXY.x, 0.5f);
    EXPECT_TRUE(Balance::onAI);
    EXPECT_EQ(Balance::runnerObject, loaded);
    // The colour view still shows the tables themselves.
    Balance::arrColor_3[0] = engine::Color{0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(Balance::arrColorAll[3][0].g, 0.2f);
}

TEST_F(BalanceSnapshotTest, TheRandomSourceContinuesWhereItStood) {
    random_.range(0, 100);
    const BalanceSnapshot snapshot = BalanceSnapshot::take();
    engine::Random expected = random_;
    random_.seed(99);
    random_.range(0, 100);
    snapshot.restore();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(random_.range(0, 1000), expected.range(0, 1000));
}

}  // namespace
