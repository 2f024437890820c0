// The effects follow what the game says and leave it alone: flames frame for frame with the
// brick's opening, the BigFire glow only while charging, the blast at the release, the chest's
// points, the exit growing from the bottom, the death holding only the picture; and every effect
// object gone once it has played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/fx/fx_levels.xml";

GameRun play(int skin, const std::string& script) {
    GameRun r;
    r.result = runHeadless(r.dir,
                           {"--scene", "003_Game", "--levels", kLevels, "--tutorial", kLevels, "--screen", "640x360",
                            "--set", "numLevel=1", "--set", "onAI=True", "--set", "numSkin=" + std::to_string(skin)},
                           script);
    return r;
}

std::vector<const engine::Json*> objectsNamed(const engine::Json& dump, const std::string& name) {
    std::vector<const engine::Json*> out;
    for (auto& o : dump["objects"].items())
        if (o["name"].asString() == name) out.push_back(&o);
    return out;
}

int countPrefixed(const engine::Json& dump, const std::string& prefix) {
    int k = 0;
    for (auto& o : dump["objects"].items())
        if (o["name"].asString().rfind(prefix, 0) == 0) ++k;
    return k;
}

// The frame number at the end of a sprite name ("skin1/brick/open#3" -> 3), -1 without one.
int frameOf(const std::string& sprite) {
    auto at = sprite.rfind('#');
    return at == std::string::npos ? -1 : std::stoi(sprite.substr(at + 1));
}

float alphaOf(const engine::Json& object) {
    const engine::Json& c = object["state"]["color"];
    return c.isNull() ? 1.f : float(c.items()[3].asNumber());
}

// The runner stands on bricks at (2, 19), the chest two cells to his left. He burns (1, 20), charges
// a BigFire to the right, and once the first hole has closed walks left to the chest.
const std::string kPlayScript =
    "at 2.0 key down right\n"
    "at 2.04 key up right\n"
    "at 2.2 key down z\n"
    "at 2.24 key up z\n"
    "at 2.3 dump burn1.json\n"
    "at 2.4 dump burn2.json\n"
    "at 2.9 dump hole.json\n"
    "at 3.2 key down x\n"
    "at 3.7 dump charge.json\n"
    "at 4.0 dump blast.json\n"
    "at 4.8 key up x\n"
    "at 9.0 key down left\n"
    "at 9.37 dump chest.json\n"
    "at 9.9 key up left\n"
    "at 11.5 dump after.json\n";

TEST(EffectsHarness, EffectsFollowTheGameAndGoWhenDone) {
    for (int skin : {1, 2}) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        GameRun r = play(skin, kPlayScript);
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;

        // Flames show the frame of the brick's opening that the brick shows.
        for (const char* name : {"burn1.json", "burn2.json"}) {
            engine::Json d = r.dump(name);
            const engine::Json* brick = findObject(d, "block_20_1");
            ASSERT_NE(brick, nullptr);
            ASSERT_EQ((*brick)["state"]["animator"]["state"].asString(), "open") << name;
            auto flames = objectsNamed(d, "fx_burn");
            ASSERT_EQ(flames.size(), 1u) << name;
            EXPECT_EQ(frameOf((*flames[0])["state"]["sprite"].asString()),
                      frameOf((*brick)["state"]["sprite"].asString()))
                << name;
        }
        // The hole is open and its flames are gone.
        engine::Json hole = r.dump("hole.json");
        EXPECT_EQ(gridCell(hole, 1, 20), 0);
        EXPECT_EQ(countPrefixed(hole, "fx_burn"), 0);

        // Charging: the glow, and its rising sound; at the release the glow goes and the blast runs.
        engine::Json charge = r.dump("charge.json"), blast = r.dump("blast.json");
        EXPECT_TRUE(stateOf(charge, "runnerObject")["bigFireCount"].asInt() > 0);
        EXPECT_FALSE(stateOf(charge, "runnerObject")["onBigFire"].asBool());
        EXPECT_EQ(objectsNamed(charge, "fx_charge").size(), 1u);
        const std::string prefix = skin == 2 ? "skin2_" : "skin1_";
        double charged = 0, blasted = 0;
        EXPECT_TRUE(played(charge, prefix + "fx_charge", &charged));
        EXPECT_FALSE(played(charge, prefix + "fx_blast"));
        EXPECT_TRUE(stateOf(blast, "runnerObject")["onBigFire"].asBool());
        EXPECT_EQ(objectsNamed(blast, "fx_charge").size(), 0u);
        EXPECT_EQ(objectsNamed(blast, "fx_blast").size(), 1u);
        EXPECT_TRUE(played(blast, prefix + "fx_blast", &blasted));
        EXPECT_GT(blasted, charged);

        // The last chest: its points rise, and the exit ladder fades in from its lowest piece up.
        engine::Json chest = r.dump("chest.json");
        ASSERT_EQ(chest["balance"]["chestsLeft"].asInt(), 0);
        EXPECT_EQ(objectsNamed(chest, "fx_points").size(), std::string("+250").size());
        const engine::Json* low = findObject(chest, "block_18_14");
        const engine::Json* high = findObject(chest, "block_0_14");
        ASSERT_NE(low, nullptr);
        ASSERT_NE(high, nullptr);
        EXPECT_TRUE((*low)["state"]["visible"].asBool());
        EXPECT_TRUE((*high)["state"]["visible"].asBool());
        EXPECT_GT(alphaOf(*low), alphaOf(*high));

        // Everything has played out: no effect is left and the ladder has its own colour again.
        engine::Json after = r.dump("after.json");
        EXPECT_EQ(countPrefixed(after, "fx_"), 0);
        EXPECT_EQ(alphaOf(*findObject(after, "block_0_14")), 1.f);
    }
}

// He burns (1, 20) and walks into the hole as it closes on him.
const std::string kDeathScript =
    "at 2.0 key down right\n"
    "at 2.04 key up right\n"
    "at 2.2 key down z\n"
    "at 2.24 key up z\n"
    "at 8.4 key down left\n"
    "at 8.8 key up left\n"
    "at 8.95 dump held.json\n"
    "at 9.5 dump broken.json\n";

TEST(EffectsHarness, ADeathHoldsOnlyThePicture) {
    GameRun r = play(1, kDeathScript);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    engine::Json held = r.dump("held.json"), broken = r.dump("broken.json");
    double died = 0;
    ASSERT_TRUE(played(held, "skin1_death", &died));
    ASSERT_TRUE(stateOf(held, "runnerObject")["isDead"].asBool());
    // While the picture holds, his own look is hidden but his animation plays on.
    const engine::Json* frozen = findObject(held, "fx_death");
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE((*frozen)["visible"].asBool());
    const engine::Json* skin = nullptr;
    for (auto& o : held["objects"].items())
        if (o["name"].asString() == "skinObject" && o["state"].has("animator") &&
            o["state"]["sprite"].asString().find("runner") != std::string::npos)
            skin = &o;
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE((*skin)["visible"].asBool());
    EXPECT_EQ((*skin)["state"]["animator"]["state"].asString(), "death");
    // Then he breaks apart.
    EXPECT_EQ(findObject(broken, "fx_death") ? (*findObject(broken, "fx_death"))["visible"].asBool() : false, false);
    EXPECT_GT(objectsNamed(broken, "fx_piece").size(), 4u);
}

}  // namespace
