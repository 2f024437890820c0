// The controls editor's test game through the real program: every way out of it -- the close
// control, a death, a win -- comes back to the controls scene, still in test mode. (Escape is in
// ControlsEditorHarnessTest.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::findObject;
using testing_support::readJson;
using testing_support::runHeadless;
using testing_support::TempDir;
using testing_support::writeText;

// Level 1: the runner two steps from the exit ladder on a ledge below the top row, a robot coming
// at him from the left.
const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/control/test_game_levels.xml";

TEST(ControlsTestGameHarness, EveryWayOutOfTheTestGameComesBackToTheEditor) {
    struct Case {
        const char* way;
        std::vector<std::string> sets;
        std::string play;  // script lines once the game is up (from 2.6 s)
        double back;  // by then the editor's main screen is up again
    } cases[] = {
        {"the close control", {}, "at 3.0 tap 1204 76\n", 4.5},
        // Fire only ends the opening pause; the robot walks the six cells to him.
        {"a death", {}, "at 2.6 key down z\nat 2.65 key up z\n", 9.5},
        // Two steps right take the chest and end in the exit ladder, up reaches the top row; skin 2
        // waits 3.5 s after a win.
        {"a win",
         {"onAI=False", "numSkin=2"},
         "at 2.6 key down right\nat 3.3 key up right\nat 3.3 key down up\nat 5.0 key up up\n",
         8.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        TempDir dir;
        writeEmptySaves(dir);
        std::vector<std::string> args = {"--scene", "005_Controls", "--levels", kLevels, "--set", "numLives=3"};
        for (const auto& s : c.sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        const std::string script = "at 1.1 press ButtonTest\nat 2.2 dump game.json\n" + c.play + "at " +
                                   std::to_string(c.back) + " dump back.json\nat " + std::to_string(c.back + 0.05) +
                                   " quit\n";
        auto r = runHeadless(dir, args, script);
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto game = readJson(dir / "game.json");
        auto back = readJson(dir / "back.json");
        ASSERT_TRUE(game && back);
        EXPECT_EQ((*game)["scene"].asString(), "003_Game");
        EXPECT_EQ((*back)["scene"].asString(), "005_Controls");
        EXPECT_TRUE((*back)["balance"]["onTest"].asBool()) << "the visit to the editor goes on";
        EXPECT_EQ((*back)["balance"]["numLives"].asInt(), 3) << "a test game costs no life";
        EXPECT_EQ((*back)["balance"]["numScore"].asInt(), 0) << "and earns no points";
        const engine::Json* manager = findObject(*back, "canvasManager");
        ASSERT_TRUE(manager);
        std::vector<std::string> shown;
        for (const auto& s : (*manager)["state"]["shownScreens"].items()) shown.push_back(s.asString());
        EXPECT_EQ(shown, (std::vector<std::string>{"canvasManager", "canvasBackdrop"}));
    }
}

}  // namespace
