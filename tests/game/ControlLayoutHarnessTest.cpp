// Saved control layouts in the game through the real program: which control canvas a level shows,
// the custom buttons by the saved line (one or two fire buttons, a moved button), the joystick by
// its line (kind, scales, fire buttons), a layout saved in the data folder and read at start-up, and
// screenshots of the layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/Device.h"
#include "game/Balance.h"
#include "game/control/custom/DefaultControl.h"
#include "game/loadsave/CrpData.h"
#include "tests/game/GameRun.h"
#include "tests/support/ControlLines.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;
// Level 1: the runner stands at column 10 of row 20 on a brick floor (row 21).
const std::string kLevels = kData + "/control/control_levels.xml";
constexpr const char* kDevice = "layout-test-device";

GameRun play(const std::string& script, const std::vector<std::string>& sets) {
    std::vector<std::string> args = {"--scene", "003_Game",   "--levels", kLevels,
                                     "--set",   "onAI=False", "--set",    "numLevel=1"};
    for (auto& s : sets) {
        args.push_back("--set");
        args.push_back(s);
    }
    GameRun r;
    r.result = runHeadless(r.dir, args, script);
    return r;
}

std::string defaultWith(const std::vector<std::pair<int, std::string>>& changes) {
    return testing_support::defaultControlLineWith(changes);
}

// The switcher's choice of control canvas; drawn or not depends on whether the screen was touched.
std::string controlCanvases(const engine::Json& d) {
    std::string out;
    const engine::Json chosen = stateOf(d, "GameLogic")["shownCanvases"];
    for (const char* c : {"CanvasControlDefault", "CanvasControlCustom", "CanvasControlJoystick"}) {
        bool in = false;
        for (auto& n : chosen.items()) in = in || n.asString() == c;
        out += in ? '1' : '0';
    }
    return out;
}

// His column once he has moved; world x at any time.
int runnerColumn(const engine::Json& d) { return stateOf(d, "runnerObject")["m"].asInt(); }
double runnerX(const engine::Json& d) {
    const engine::Json* o = findObject(d, "runnerObject");
    return o ? (*o)["x"].asNumber() : NAN;
}
bool burnt(const engine::Json& d, int m) { return gridCell(d, m, 21) != 1; }
bool logged(const engine::Json& d, const std::string& part) {
    for (auto& l : d["log"].items())
        if (l.asString().find(part) != std::string::npos) return true;
    return false;
}

// A record encrypted as the game does it on this device.
std::string stored(const std::string& record) {
    engine::Device device;
    device.identifier = kDevice;
    auto& s = engine::services();
    auto saved = s;
    s.device = &device;
    std::string line = CrpData::encrypt(record);
    s = saved;
    return line;
}

}  // namespace

TEST(ControlLayoutHarness, TheLevelShowsTheCanvasOfTheChosenLayout) {
    struct Case {
        const char* what;
        std::vector<std::string> sets;
        const char* canvases;
        int numButtons;
    } cases[] = {
        {"buttons, no saved layout", {"joystickOn=False"}, "100", 6},
        {"buttons, a saved layout", {"joystickOn=False", "controlLine=" + defaultWith({{39, "6"}})}, "010", 6},
        {"buttons, an unreadable saved layout", {"joystickOn=False", "controlLine=1&2&3"}, "010", 6},
        {"joystick over a saved layout",
         {"joystickOn=True", "controlLine=" + std::string(DefaultControl::kLine)},
         "001",
         6},
    };
    for (const Case& c : cases) {
        auto r = play("at 1.1 dump d.json\n", c.sets);
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto d = r.dump("d.json");
        EXPECT_EQ(controlCanvases(d), c.canvases) << c.what;
        EXPECT_EQ(d["balance"]["numButtons"].asInt(), c.numButtons) << c.what;
    }
    // The unreadable line leaves the custom canvas at the default layout, and says so.
    auto r = play("at 1.1 dump d.json\n", {"joystickOn=False", "controlLine=1&2&3"});
    auto d = r.dump("d.json");
    EXPECT_TRUE(logged(d, "unreadable control line")) << r.result.output;
    const engine::Json right = stateOf(d, "CanvasControlCustom")["buttons"]["right"];
    EXPECT_EQ(right["x"].asNumber(), 280);
    EXPECT_EQ(right["y"].asNumber(), 96);
}

TEST(ControlLayoutHarness, FireOneFiresAheadWithFiveButtonsAndRightWithSix) {
    // Walk left with the left button, so that he faces left, then tap fire 1 (canvas units from
    // the top-left, inside the default touch boxes).
    const std::string script =
        "at 1.3 touch down 1 89 621\nat 1.8 touch up 1 89 621\nat 1.9 dump walked.json\n"
        "at 2.0 touch down 2 915 629\nat 2.05 touch up 2 915 629\nat 2.4 dump fired.json\n";
    struct Case {
        const char* count;
        bool fire2Shown;
        int side;  // -1 the brick on his left burns, +1 the one on his right
    } cases[] = {{"5", false, -1}, {"6", true, +1}};
    for (const Case& c : cases) {
        auto r = play(script, {"joystickOn=False", "controlLine=" + defaultWith({{39, c.count}})});
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto walked = r.dump("walked.json"), fired = r.dump("fired.json");
        EXPECT_EQ(stateOf(walked, "CanvasControlCustom")["buttons"]["fire2"]["shown"].asBool(), c.fire2Shown);
        const int m = runnerColumn(walked);
        EXPECT_LT(m, 10) << "the left button walked him left";
        EXPECT_FALSE(burnt(walked, m - 1));
        EXPECT_TRUE(burnt(fired, m + c.side)) << c.count;
        EXPECT_FALSE(burnt(fired, m - c.side)) << c.count;
    }
}

TEST(ControlLayoutHarness, TheJoystickLineChoosesTheStickAndTheFireButtons) {
    // A finger lands in the stick's corner away from the base, then drags right.
    const std::string script =
        "at 1.1 dump shown.json\n"
        "at 1.3 touch down 1 300 560\nat 1.4 dump held.json\nat 1.45 touch move 1 420 560\n"
        "at 1.9 dump walked.json\nat 2.0 touch up 1 420 560\nat 2.1 dump released.json\n";
    struct Case {
        const char* line;
        const char* kind;
        double size1, size2;
        int fireButtons, numButtons;
    } cases[] = {
        {"1.2#1.3#1#False", "fixed", 1.2, 1.3, 1, 5},
        {"", "adaptive", 1.2, 1.3, 2, 6},
        {"1.6##2#True", "adaptive", 1.6, 1.3, 2, 6},
    };
    for (const Case& c : cases) {
        auto r = play(script, {"joystickOn=True", std::string("lineJoystick=") + c.line});
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto shown = r.dump("shown.json"), held = r.dump("held.json"), walked = r.dump("walked.json"),
             released = r.dump("released.json");
        const engine::Json joy = stateOf(shown, "CanvasControlJoystick");
        EXPECT_EQ(joy["joystick"].asString(), c.kind) << c.line;
        EXPECT_NEAR(joy["size1"].asNumber(), c.size1, 1e-6) << c.line;
        EXPECT_NEAR(joy["size2"].asNumber(), c.size2, 1e-6) << c.line;
        EXPECT_EQ(joy["fireButtons"].asInt(), c.fireButtons) << c.line;
        EXPECT_EQ(shown["balance"]["numButtons"].asInt(), c.numButtons) << c.line;
        const bool fixed = std::string(c.kind) == "fixed";
        EXPECT_EQ(findObject(shown, "fixedJoystickObject")->operator[]("active").asBool(), fixed) << c.line;
        EXPECT_EQ(findObject(shown, "floatingJoystickObject")->operator[]("active").asBool(), !fixed) << c.line;
        EXPECT_EQ(findObject(shown, "buttonone")->operator[]("active").asBool(), c.fireButtons == 1) << c.line;

        // The adaptive base comes to the finger and goes home after it; the fixed one stays.
        const engine::Json home = joy["base"];
        const engine::Json base = stateOf(held, "CanvasControlJoystick")["base"];
        if (fixed) {
            EXPECT_NEAR(base[0].asNumber(), home[0].asNumber(), 0.01) << c.line;
            EXPECT_NEAR(base[1].asNumber(), home[1].asNumber(), 0.01) << c.line;
        } else {
            EXPECT_NEAR(base[0].asNumber(), 300, 0.01) << c.line;
            EXPECT_NEAR(base[1].asNumber(), 560, 0.01) << c.line;
        }
        EXPECT_NEAR(stateOf(released, "CanvasControlJoystick")["base"][0].asNumber(), home[0].asNumber(), 0.01);
        EXPECT_GT(runnerColumn(walked), 10) << c.line << ": the stick walked him right";
    }
}

TEST(ControlLayoutHarness, ALayoutSavedInTheDataFolderIsPlayedAfterAStart) {
    // The right button moved up to the middle of the screen: its touch box is then centred at
    // (698.5, 356.5) from the top-left instead of (338.5, 620.5).
    TempDir dir;
    writeText(dir / "data" / "control148.dgm", stored(defaultWith({{1, "640"}, {7, "360"}, {39, "6"}})) + "\n");
    Balance::resetToDefaults();
    Balance::skinSelect = false;
    Balance::joystickOn = false;
    writeText(dir / "data" / "var148.dgm", stored(Balance::saveVarString()) + "\n");
    writeText(dir / "data" / "rating148.dgm", "");
    Balance::resetToDefaults();

    // Start-up, the menu, a new game at level 1; then a finger held at the old place, and one at
    // the new place.
    const std::string script =
        "at 3.4 press ButtonNewGame\nat 3.9 press ButtonStart\nat 5.2 dump start.json\n"
        "at 5.3 touch down 1 338 620\nat 5.8 touch up 1 338 620\nat 5.9 dump old.json\n"
        "at 6.0 touch down 1 698 356\nat 6.5 touch up 1 698 356\nat 6.6 dump new.json\n";
    RunResult result = runHeadless(dir, {"--device-id", kDevice, "--levels", kLevels, "--set", "onAI=False"}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    auto start = readJson(dir / "start.json"), old = readJson(dir / "old.json"), moved = readJson(dir / "new.json");
    ASSERT_TRUE(start && old && moved) << result.output;
    ASSERT_EQ((*start)["scene"].asString(), "003_Game");
    EXPECT_EQ(controlCanvases(*start), "010");
    EXPECT_EQ(runnerX(*old), runnerX(*start));
    EXPECT_TRUE((*old)["balance"]["pauseStart"].asBool()) << "nothing took the finger at the old place";
    EXPECT_GT(runnerX(*moved), runnerX(*start) + 0.3);
}

TEST(ControlLayoutHarness, ALayoutDraggedInTheEditorIsPlayedAfterARestart) {
    // The layout choice lives in the var record, which the editor does not write: buttons are
    // chosen there already. The control file starts empty.
    TempDir dir;
    Balance::resetToDefaults();
    Balance::skinSelect = false;
    Balance::joystickOn = false;
    writeText(dir / "data" / "var148.dgm", stored(Balance::saveVarString()) + "\n");
    writeText(dir / "data" / "rating148.dgm", "");
    writeText(dir / "data" / "control148.dgm", "");
    Balance::resetToDefaults();

    // The right button, centred at canvas (280, 624), dragged by a finger to the middle of the
    // screen, then saved: its touch box is then centred at (698.5, 356.5) instead of (338.5, 620.5).
    const std::string edit =
        "at 1.1 press ButtonButtons\nat 1.4 touch down 1 280 624\nat 1.5 touch move 1 460 492\n"
        "at 1.6 touch move 1 640 360\nat 1.7 touch up 1 640 360\nat 1.8 press ButtonSave\nat 2.0 quit\n";
    RunResult edited = runHeadless(dir, {"--scene", "005_Controls", "--device-id", kDevice, "--levels", kLevels}, edit);
    ASSERT_EQ(edited.exitStatus, 0) << edited.output;

    const std::string play =
        "at 3.4 press ButtonNewGame\nat 3.9 press ButtonStart\nat 5.2 dump start.json\n"
        "at 5.3 touch down 1 338 620\nat 5.8 touch up 1 338 620\nat 5.9 dump old.json\n"
        "at 6.0 touch down 1 698 356\nat 6.5 touch up 1 698 356\nat 6.6 dump new.json\n";
    RunResult played = runHeadless(dir, {"--device-id", kDevice, "--levels", kLevels, "--set", "onAI=False"}, play);
    ASSERT_EQ(played.exitStatus, 0) << played.output;
    auto start = readJson(dir / "start.json"), old = readJson(dir / "old.json"), moved = readJson(dir / "new.json");
    ASSERT_TRUE(start && old && moved) << played.output;
    ASSERT_EQ((*start)["scene"].asString(), "003_Game");
    EXPECT_EQ(controlCanvases(*start), "010") << "the saved line chooses the custom canvas";
    const engine::Json right = stateOf(*start, "CanvasControlCustom")["buttons"]["right"];
    EXPECT_FLOAT_EQ(right["x"].asNumber(), 640);
    EXPECT_FLOAT_EQ(right["y"].asNumber(), 360);
    EXPECT_EQ(runnerX(*old), runnerX(*start));
    EXPECT_TRUE((*old)["balance"]["pauseStart"].asBool()) << "nothing took the finger at the old place";
    EXPECT_GT(runnerX(*moved), runnerX(*start) + 0.3);
}

// Screenshots of a shipped level with a custom button layout and with each joystick kind, a
// finger on the stick. They go to the test's temporary folder; BRICKFIRE_SCREENS=folder keeps them.
TEST(ControlLayoutHarness, ScreenshotsOfTheLayoutsInALevel) {
    const char* keep = std::getenv("BRICKFIRE_SCREENS");
    // Every button moved a little, larger, clearer, two fire buttons.
    const std::string custom = defaultWith({{0, "110"},
                                            {1, "290"},
                                            {2, "-110"},
                                            {3, "-110"},
                                            {4, "-300"},
                                            {5, "-470"},
                                            {6, "110"},
                                            {7, "110"},
                                            {8, "100"},
                                            {9, "280"},
                                            {10, "100"},
                                            {11, "100"},
                                            {36, "0.35"},
                                            {37, "0.7"},
                                            {38, "1.15"},
                                            {39, "6"}});
    struct Shot {
        const char* name;
        std::vector<std::string> args;
        const char* finger;  // script lines after the opening pause has ended
    } shots[] = {
        {"controls_custom_skin1_scheme0.png",
         {"numLevel=3", "numSkin=1", "colorScheme=0", "joystickOn=False", "controlLine=" + custom},
         ""},
        {"controls_fixed_joystick_skin2_scheme3.png",
         {"numLevel=7", "numSkin=2", "colorScheme=3", "joystickOn=True", "lineJoystick=1.2#1.3#1#False"},
         "at 1.5 touch down 1 150 560\nat 1.55 touch move 1 275 505\n"},
        {"controls_adaptive_joystick_skin1_scheme3.png",
         {"numLevel=12", "numSkin=1", "colorScheme=3", "joystickOn=True", "lineJoystick=1.2#1.3#2#True"},
         "at 1.5 touch down 1 330 540\nat 1.55 touch move 1 390 540\n"},
    };
    for (const Shot& s : shots) {
        std::vector<std::string> args = {"--scene", "003_Game", "--screen", "1280x720", "--lang", "eng"};
        for (auto& a : s.args) {
            args.push_back("--set");
            args.push_back(a);
        }
        GameRun r;
        r.result = runHeadless(r.dir, args,
                               std::string("at 1.3 key down z\nat 1.34 key up z\n") + s.finger + "at 1.6 shot " +
                                   s.name + "\nat 1.65 dump d.json\n");
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        const std::string png = readText(r.dir / s.name);
        ASSERT_GT(png.size(), 24u) << s.name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        const engine::Json dump = r.dump("d.json");  // kept alive for the loop
        for (auto& line : dump["log"].items())
            EXPECT_EQ(line.asString().find("no sprite named"), std::string::npos) << line.asString();
        if (keep) writeText(std::filesystem::path(keep) / s.name, png);
    }
}
