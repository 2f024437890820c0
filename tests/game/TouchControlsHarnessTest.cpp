// The on-screen controls are shown to touch players only: keys hide them, a finger or the mouse on a
// control shows them, and that first touch already steers.
#include <gtest/gtest.h>

#include <string>

#include "game/control/TouchControlsShow.h"
#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;

// Level 1 of the fixture: the runner at column 10 of row 20 on a floor of bricks; the default
// button layout, whose left button covers (89, 621).
GameRun play(const std::string& script) {
    GameRun r;
    r.result = runHeadless(r.dir,
                           {"--scene", "003_Game", "--levels", kData + "/control/control_levels.xml", "--set",
                            "onAI=False", "--set", "numLevel=1", "--set", "joystickOn=False"},
                           script);
    return r;
}

bool controlsDrawn(const engine::Json& d) { return d["canvases"]["CanvasControlDefault"].asBool(); }
int column(const engine::Json& d) { return stateOf(d, "runnerObject")["m"].asInt(); }

}  // namespace

TEST(TouchControlsHarness, KeysHideTheControlsAndATouchOnOneShowsThemAndSteers) {
    auto r = play(
        "at 1.1 dump start.json\n"
        // The mouse away from every control is no touch player.
        "at 1.2 touch down 0 640 200\nat 1.25 touch up 0 640 200\nat 1.3 dump mouseAway.json\n"
        // A finger on the hidden left button shows the controls and walks him left at once.
        "at 1.4 touch down 1 89 621\nat 1.45 dump touched.json\nat 1.9 touch up 1 89 621\n"
        "at 2.0 dump walked.json\n"
        // A key hides them again.
        "at 2.1 key down right\nat 2.2 key up right\nat 2.3 dump keys.json\n"
        // The mouse on a control counts as a finger.
        "at 2.5 touch down 0 89 621\nat 2.55 dump mouseOn.json\nat 2.6 touch up 0 89 621\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto start = r.dump("start.json"), away = r.dump("mouseAway.json"), touched = r.dump("touched.json"),
         walked = r.dump("walked.json"), keys = r.dump("keys.json"), mouseOn = r.dump("mouseOn.json");
    ASSERT_TRUE(start.isObject() && mouseOn.isObject()) << r.result.output;

    // Headless there is no touch screen, so nothing shows before the first touch.
    EXPECT_FALSE(controlsDrawn(start));
    EXPECT_FALSE(controlsDrawn(away));
    EXPECT_TRUE(controlsDrawn(touched));
    EXPECT_TRUE(stateOf(touched, "Control")["onLeft"].asBool()) << "the revealing touch pressed the button";
    EXPECT_TRUE(controlsDrawn(walked));
    EXPECT_LT(column(walked), 10);
    EXPECT_FALSE(controlsDrawn(keys));
    EXPECT_FALSE(stateOf(keys, "Control")["touchControlsShown"].asBool());
    EXPECT_TRUE(controlsDrawn(mouseOn));
    EXPECT_TRUE(stateOf(mouseOn, "Control")["onLeft"].asBool());
}

TEST(TouchControls, TheSettingReadsAutoAlwaysOrNever) {
    using Mode = TouchControlsShow::Mode;
    auto xml = [](const std::string& show) { return "<settings><touchControls show=\"" + show + "\"/></settings>"; };
    struct Case {
        std::string text;
        Mode mode;
    } cases[] = {
        {xml("always"), Mode::Always}, {xml("never"), Mode::Never}, {xml("auto"), Mode::Auto},
        {xml("ALWAYS"), Mode::Auto},   {xml(""), Mode::Auto},       {"<settings/>", Mode::Auto},
        {"not xml <", Mode::Auto},
    };
    for (const auto& c : cases) EXPECT_EQ(TouchControlsShow::parseMode(c.text), c.mode) << c.text;
}
