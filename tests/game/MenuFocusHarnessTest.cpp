// Keyboard focus in the menus: the level picker pages with left and right while its preview has the
// focus, and keeps a focus when the left arrow hides at level 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/menu_levels.xml";  // 10 levels

GameRun menu(const std::string& script, int level) {
    GameRun r;
    writeEmptySaves(r.dir);
    r.result = runHeadless(r.dir,
                           {"--scene", "001_MainMenu", "--levels", kLevels, "--set", "openLevel=6", "--set",
                            "numLevel=" + std::to_string(level)},
                           script);
    return r;
}

std::string key(double t, const char* name) {
    return "at " + std::to_string(t) + " key down " + name + "\nat " + std::to_string(t + 0.05) + " key up " + name +
           "\n";
}

}  // namespace

TEST(MenuFocusHarness, ThePreviewPagesWithLeftAndRightAndKeepsTheFocusAtLevelOne) {
    // From START: left to BACK, up to the left arrow, right to the preview.
    auto r = menu("at 1.0 press ButtonNewGame\n" + key(1.2, "left") + key(1.3, "up") + key(1.4, "right") +
                      "at 1.6 dump focused.json\n" + key(1.7, "right") + "at 1.8 dump three.json\n" + key(1.9, "left") +
                      key(2.1, "left") + "at 2.3 dump one.json\n" + key(2.4, "left") + "at 2.5 dump stillOne.json\n" +
                      key(2.6, "right") + "at 2.7 dump two.json\n",
                  2);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto focused = r.dump("focused.json"), three = r.dump("three.json"), one = r.dump("one.json"),
         stillOne = r.dump("stillOne.json"), two = r.dump("two.json");
    ASSERT_TRUE(two.isObject()) << r.result.output;
    auto picker = [](const engine::Json& d) { return stateOf(d, "CanvasNewGame"); };
    EXPECT_TRUE(picker(focused)["previewFocused"].asBool());
    EXPECT_EQ(picker(focused)["shownLevel"].asInt(), 2);
    EXPECT_EQ(picker(three)["shownLevel"].asInt(), 3);
    EXPECT_TRUE(picker(three)["previewFocused"].asBool()) << "right paged instead of moving the focus";
    EXPECT_EQ(picker(one)["shownLevel"].asInt(), 1);
    EXPECT_FALSE(findObject(one, "levelArrowLeft") && (*findObject(one, "levelArrowLeft"))["active"].asBool());
    EXPECT_TRUE(picker(one)["previewFocused"].asBool());
    EXPECT_EQ(picker(stillOne)["shownLevel"].asInt(), 1);
    EXPECT_TRUE(picker(stillOne)["previewFocused"].asBool());
    EXPECT_EQ(picker(two)["shownLevel"].asInt(), 2);
}

TEST(MenuFocusHarness, AnArrowThatHidesUnderTheFocusHandsItToThePreview) {
    // From START: left to BACK, up to the left arrow, Enter pages from 2 to 1 and hides the arrow.
    auto r = menu("at 1.0 press ButtonNewGame\n" + key(1.5, "left") + key(1.7, "up") + key(1.9, "return") +
                      "at 2.1 dump one.json\n" + key(2.2, "right") + "at 2.4 dump two.json\n",
                  2);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto one = r.dump("one.json"), two = r.dump("two.json");
    ASSERT_TRUE(two.isObject()) << r.result.output;
    EXPECT_EQ(stateOf(one, "CanvasNewGame")["shownLevel"].asInt(), 1);
    EXPECT_TRUE(stateOf(one, "CanvasNewGame")["previewFocused"].asBool());
    EXPECT_EQ(stateOf(two, "CanvasNewGame")["shownLevel"].asInt(), 2) << "the focus went on paging";
}
