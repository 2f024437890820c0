// Level sets through the real program: a level that cannot be laid out goes back to the menu with
// the reason in the log, and a set cut off mid-file still plays the levels before the cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;

// --verbose: the level reader reports on the info lines.
GameRun playLevel(const std::string& set, int level) {
    GameRun r;
    r.result =
        runHeadless(r.dir,
                    {"--verbose", "--scene", "003_Game", "--levels", kData + "/levels/" + set, "--tutorial",
                     kData + "/levels/" + set, "--set", "onAI=False", "--set", "numLevel=" + std::to_string(level)},
                    "at 1.5 dump d.json\nat 1.6 quit\n");
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(LevelHarness, UnplayableLevelReturnsToTheMenu) {
    struct Case {
        int level;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {1, "Error loading level 1: the level has 700 fields, 704 are needed"},
        {2, "Error loading level 2: field 204 (row 6, column 12) is not a number: \"2x\""},
        {3, "Error loading level 3: the level has no runner cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameRun r = playLevel("broken_levels.xml", c.level);
        EXPECT_EQ(r.result.exitStatus, 0) << r.result.output;
        EXPECT_TRUE(contains(r.result.output, c.reason)) << r.result.output;
        // The menu was asked for; with the stand-in menu the run ends there, with the real one it shows.
        auto dump = readJson(r.dir / "d.json");
        if (dump) {
            EXPECT_EQ((*dump)["scene"].asString(), "001_MainMenu");
        } else {
            EXPECT_TRUE(contains(r.result.output, "001_MainMenu")) << r.result.output;
        }
    }
    // The good level of the same set builds.
    GameRun good = playLevel("broken_levels.xml", 4);
    auto dump = readJson(good.dir / "d.json");
    ASSERT_TRUE(dump) << good.result.output;
    EXPECT_EQ((*dump)["scene"].asString(), "003_Game");
    EXPECT_NE(findObject(*dump, "runnerObject"), nullptr);
    EXPECT_FALSE(contains(good.result.output, "Error loading"));
}

TEST(LevelHarness, TruncatedSetKeepsTheLevelsBeforeTheCut) {
    GameRun r = playLevel("truncated_levels.xml", 2);
    EXPECT_TRUE(contains(r.result.output, "Error loading Levels_XML_150:")) << r.result.output;
    EXPECT_TRUE(contains(r.result.output, "Levels_XML_150 loaded"));
    auto dump = readJson(r.dir / "d.json");
    ASSERT_TRUE(dump) << r.result.output;
    EXPECT_EQ((*dump)["scene"].asString(), "003_Game");
    EXPECT_NE(findObject(*dump, "runnerObject"), nullptr);
    EXPECT_EQ((*dump)["balance"]["chestsLeft"].asInt(), 1);
}
