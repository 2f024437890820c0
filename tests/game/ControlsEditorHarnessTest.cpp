// The controls scene through the real program: the button editor's layout, handles, scale,
// transparency, count and saving; Default; Escape stepping back; the screen-size editor's scale
// and zone; the joystick editor's limits and kinds; and a session driven by keys alone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/services/Device.h"
#include "game/control/custom/DefaultControl.h"
#include "game/loadsave/CrpData.h"
#include "tests/support/DumpQueries.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::findObject;
using testing_support::readJson;
using testing_support::readText;
using testing_support::runHeadless;
using testing_support::TempDir;
using testing_support::writeText;

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/menu_levels.xml";
// The program receives this identifier through --device-id, and storedControlLine puts the same
// one on its own Device before it decrypts, so the test and the program work under one identity.
// Change both together.
constexpr const char* kDevice = "controls-editor-test-1";
// The main screen shows once the preview level is built, 0.5 s after the scene starts.
constexpr double kReady = 1.0;

// A test builds its whole script as text, runs it once in a separate process, and only then reads
// the dumps. The script's times give the order of events, not the order of the checks. A test that
// calls run more than once reuses the same directory, so end.json and any dump with the same name
// belong to the latest run and must be read before the next one.
class ControlsEditorHarness : public testing_support::ProgramHarness {
protected:
    // Runs the scene with `body` (script lines) and a final dump "end.json" at `end`.
    engine::Json run(const std::string& body, double end, std::vector<std::string> sets = {},
                     std::vector<std::string> options = {}) {
        // The options go in as they are, while each entry of `sets` becomes its own --set pair, so
        // a caller writes just "name=value".
        std::vector<std::string> args = {"--scene", "005_Controls", "--levels", kLevels, "--device-id", kDevice};
        args.insert(args.end(), options.begin(), options.end());
        for (auto& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        // The closing lines are glued straight onto `body`, so `body` must be empty or end with a
        // newline. The quit comes 0.05 s after the dump, which leaves time for end.json to be
        // written first.
        const std::string script =
            body + "at " + std::to_string(end) + " dump end.json\nat " + std::to_string(end + 0.05) + " quit\n";
        // EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function that returns Json. After a failed run the function therefore goes on to read
        // end.json.
        auto r = runHeadless(dir, args, script);
        EXPECT_EQ(r.exitStatus, 0) << r.output;
        return dump("end.json");
    }
    // `count` presses of one element, 0.05 s apart from `from`; the time after the last.
    static std::string presses(const std::string& name, int count, double& t) {
        // `t` is the caller's own variable and is moved on: four presses from 1.30 fall at 1.30,
        // 1.35, 1.40 and 1.45 and leave `t` at 1.50, ready for the next step.
        std::string out;
        for (int i = 0; i < count; ++i, t += 0.05) out += "at " + std::to_string(t) + " press " + name + "\n";
        return out;
    }
    static std::string at(double t, const std::string& line) { return "at " + std::to_string(t) + " " + line + "\n"; }

    // The names keep the order of the dump, so comparing the result with a list such as kMain
    // checks the order as well as which screens are up.
    static std::vector<std::string> screens(const engine::Json& d) {
        std::vector<std::string> out;
        for (auto& s : state(d, "canvasManager")["shownScreens"].items()) out.push_back(s.asString());
        return out;
    }
    std::string storedControlLine() {
        std::string line = readText(dir / "data" / "control148.dgm");
        // Just the first line counts. If there is no newline, find gives npos and substr keeps the
        // whole text.
        line = line.substr(0, line.find('\n'));
        // A file that is empty or holds a lone newline, as Default leaves it, gives an empty
        // string here and is never passed to the decryption.
        if (line.empty()) return "";
        engine::Device device;
        device.identifier = kDevice;
        auto& s = engine::services();
        // `auto` drops the reference, so this is a copy of the services. It has to be put back
        // before returning, because `device` is a local and the global pointer to it would
        // otherwise dangle.
        auto saved = s;
        s.device = &device;
        std::string record = CrpData::decrypt(line);
        s = saved;
        return record;
    }
    // Looks for the text anywhere inside a log entry, so a prefix or suffix around the message
    // does not matter.
    static bool logged(const engine::Json& d, const std::string& text) {
        for (auto& l : d["log"].items())
            if (l.asString().find(text) != std::string::npos) return true;
        return false;
    }
};

using Screens = std::vector<std::string>;
const Screens kMain = {"canvasManager", "canvasBackdrop"};

TEST_F(ControlsEditorHarness, ButtonEditorWithNoSavedLineShowsTheDefaultLayout) {
    // Both settings start at values the editor must change: 0.9 has to become 1.1 and the joystick
    // has to go off. The checks below would fail if opening the editor left either alone.
    // main.json is taken 0.1 s before the press, so it shows the menu alone.
    auto d = run(at(kReady, "dump main.json") + at(kReady + 0.1, "press ButtonButtons"), kReady + 0.4,
                 {"screenSize=0.9", "joystickOn=True"});
    EXPECT_EQ(screens(dump("main.json")), kMain);
    EXPECT_FALSE(state(dump("main.json"), "canvasManager")["levelShown"].asBool()) << "no preview behind the menu";
    EXPECT_EQ(screens(d), Screens{"CustomControl"});
    EXPECT_EQ(d["balance"]["controlLine"].asString(), DefaultControl::kLine);
    EXPECT_NEAR(d["balance"]["screenSize"].asNumber(), 1.1, 1e-6);
    EXPECT_FALSE(d["balance"]["joystickOn"].asBool());
    EXPECT_TRUE(d["balance"]["onTest"].asBool());
    EXPECT_EQ(state(d, "CustomControl")["line"].asString(), DefaultControl::kLine);
    EXPECT_FALSE(active(d, "but_fire2")) << "the default layout has one fire button";
    EXPECT_TRUE(state(d, "canvasManager")["levelShown"].asBool());
    EXPECT_GT(state(d, "CreateLevel")["shadowTiles"].asInt(), 0);
    EXPECT_TRUE(state(d, "CreateLevel")["shadowShown"].asBool());
}

TEST_F(ControlsEditorHarness, TopHandleStopsAt80WithTheBottomEdgeFixed) {
    // but_left sits at (102, 96) from the lower left corner: its centre is canvas (102, 624) and its
    // top handle, at box y 3 + 200 / 2, is at canvas (102, 521).
    double t = kReady + 0.1;
    // Canvas y grows downwards, so the finger at 600 asks for box y 624 - 600 = 24, already below
    // the limit of 80, and at 700 for -76. The second move checks that the handle stays at the
    // limit when the drag goes on past it.
    std::string s = at(t, "press ButtonButtons") + at(t + 0.2, "press but_left") + at(t + 0.3, "dump selected.json") +
                    at(t + 0.4, "touch down 1 102 521") + at(t + 0.5, "touch move 1 102 600") +
                    at(t + 0.6, "touch move 1 102 700") + at(t + 0.7, "touch up 1 102 700");
    auto d = run(s, t + 0.9);
    auto sel = dump("selected.json");
    EXPECT_EQ(state(sel, "CustomControl")["selected"].asString(), "but_left");
    EXPECT_TRUE(state(sel, "but_left")["handles"].asBool());
    EXPECT_TRUE(state(sel, "CustomControl")["resetInteractable"].asBool());
    const auto& b = state(d, "but_left");
    EXPECT_FLOAT_EQ(b["topHandleY"].asNumber(), 80);
    // With the top held at 80 and the bottom at -97 the height is 80 + 97 = 177, down from 200.
    // The box's centre has to move as well, to -8.5, for the bottom edge to stay.
    EXPECT_FLOAT_EQ(b["boxH"].asNumber(), 177);
    // Bottom edge: 3 - 200 / 2 = -97, before and after.
    EXPECT_FLOAT_EQ(b["boxY"].asNumber() - b["boxH"].asNumber() / 2, -97);
    EXPECT_FLOAT_EQ(b["x"].asNumber(), 102) << "dragging a handle does not move the button";
}

TEST_F(ControlsEditorHarness, ScaleStepsByFiveHundredthsAndIsHeldAtItsLimits) {
    struct Case {
        const char* button;
        int presses;
        float want;
    };
    // One press giving 1.05 shows that the scale starts at 1. Ten steps of 0.05 in float
    // arithmetic end a hair under 1.5. Twelve steps would reach 1.6 or 0.4 if nothing held them,
    // so the last two rows show the limits at work.
    const std::vector<Case> cases = {{"ButtonSizePlus", 1, 1.05f},
                                     {"ButtonSizePlus", 10, 1.4999995f},
                                     {"ButtonSizePlus", 12, 1.5f},
                                     {"ButtonSizeMinus", 12, 0.5f}};
    for (auto& c : cases) {
        // The first scale press comes 0.2 s after the one that opens the editor, so the tool bar
        // is up by then. `presses` moves `t` on, and the final dump is timed from there whatever
        // the count.
        double t = kReady + 0.3;
        std::string s = at(kReady + 0.1, "press ButtonButtons");
        s += presses(c.button, c.presses, t);
        auto d = run(s, t + 0.1);
        EXPECT_NEAR(state(d, "CustomControl")["currentScale"].asNumber(), c.want, 1e-6) << c.button << c.presses;
        EXPECT_NEAR(state(d, "but_up")["scale"].asNumber(), c.want, 1e-6) << "every button takes the scale";
    }
}

TEST_F(ControlsEditorHarness, TransparencyFourStepsDownSwitchesTheButtonsOff) {
    double t = kReady + 0.3;
    std::string s = at(kReady + 0.1, "press ButtonButtons");
    s += presses("ButtonTranspMinus", 4, t);
    // The dumps sit on either side of the press on but_left: off.json shows the state that four
    // steps lead to, and pressed.json shows what a press does in that state. `t` is then moved
    // past both, so the step back up cannot disturb them.
    s += at(t, "dump off.json") + at(t + 0.1, "press but_left") + at(t + 0.2, "dump pressed.json");
    t += 0.3;
    s += presses("ButtonTranspPlus", 1, t);
    auto on = run(s, t + 0.1);

    auto off = dump("off.json");
    EXPECT_TRUE(off["balance"]["onDisableButtons"].asBool());
    // The expected alpha is slightly negative, and the tolerance is tight enough that a value
    // clamped to 0 would fail.
    EXPECT_NEAR(state(off, "but_left")["backgroundAlpha"].asNumber(), -0.0039216, 1e-6);
    EXPECT_NEAR(state(off, "but_left")["symbolAlpha"].asNumber(), 0.203, 1e-6);
    EXPECT_FALSE(state(off, "but_right")["on"].asBool());
    auto pressed = dump("pressed.json");
    EXPECT_EQ(state(pressed, "CustomControl")["selected"].asString(), "but_left") << "a press still selects";
    EXPECT_FALSE(state(pressed, "but_left")["handles"].asBool()) << "but shows no handles";

    // A single step up from the switched-off state is enough to bring the buttons back.
    EXPECT_FALSE(on["balance"]["onDisableButtons"].asBool());
    EXPECT_TRUE(state(on, "but_right")["on"].asBool());
}

TEST_F(ControlsEditorHarness, SavingSixButtonsWritesTheLineIntoTheControlFile) {
    double t = kReady + 0.1;
    std::string s =
        at(t, "press ButtonButtons") + at(t + 0.2, "press ButtonFirePlus") + at(t + 0.3, "press ButtonSave");
    auto d = run(s, t + 0.6);
    EXPECT_EQ(screens(d), kMain);
    const std::string line = d["balance"]["controlLine"].asString();
    // This must stop the test on a short line: size() - 2 is unsigned and would wrap round to a
    // huge position, and substr would throw.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "&6");
    EXPECT_EQ(d["balance"]["numButtons"].asInt(), 6);
    // The line in memory is compared with the one on disk, so the save must have both updated the
    // global state and written the file.
    EXPECT_EQ(storedControlLine(), line) << "read back with the game's own decryption";
    EXPECT_TRUE(logged(d, "сохраненняем строку custom control"));
}

TEST_F(ControlsEditorHarness, DefaultEmptiesTheFileAndStaysDisabledUntilAnEditorIsLeft) {
    // The file is given content before the program starts, so finding a lone newline at the end
    // proves that Default wiped it. Without this, a file that was never written could be confused
    // with an emptied one.
    writeText(dir / "data" / "control148.dgm", "something saved\n");
    const std::string saved =
        "100&280&-102&-102&-299.3&-472.3&96&96&99&274&98&98&-12.5&58.5&-5.5&-4.5&-65&0&3&3.5&-8&"
        "71.5&-7.5&0&185&277&201&197&290&160&200&201&182&303&183&160&0.3&0.5&1.2&6";
    double t = kReady + 0.1;
    std::string s = at(t, "press ButtonDefault") + at(t + 0.1, "dump default.json") +
                    at(t + 0.2, "press ButtonScreen") + at(t + 0.3, "dump screen.json") +
                    at(t + 0.4, "press ButtonScreenClose") + at(t + 0.5, "dump left.json") +
                    at(t + 0.6, "press ButtonButtons");
    // Each value set here differs from its default: six buttons against five, a joystick line
    // against an empty one, 0.9 against 1.1. A value that Default forgot to reset would show up in
    // default.json.
    auto d = run(s, t + 0.8, {"controlLine=" + saved, "lineJoystick=1.5#2#1#False", "screenSize=0.9"});
    auto def = dump("default.json");
    EXPECT_EQ(readText(dir / "data" / "control148.dgm"), "\n");
    EXPECT_FALSE(state(def, "canvasManager")["defaultInteractable"].asBool());
    EXPECT_EQ(def["balance"]["controlLine"].asString(), DefaultControl::kLine) << "the default line for this run";
    EXPECT_EQ(def["balance"]["lineJoystick"].asString(), "");
    EXPECT_EQ(def["balance"]["numButtons"].asInt(), 5);
    EXPECT_NEAR(def["balance"]["screenSize"].asNumber(), 1.1, 1e-6);
    // The two dumps separate entering from leaving: with the screen editor open the button is
    // still disabled, and it comes back once the editor is closed.
    EXPECT_FALSE(state(dump("screen.json"), "canvasManager")["defaultInteractable"].asBool());
    EXPECT_TRUE(state(dump("left.json"), "canvasManager")["defaultInteractable"].asBool());
    EXPECT_EQ(state(d, "CustomControl")["line"].asString(), DefaultControl::kLine);
    EXPECT_FALSE(active(d, "but_fire2"));
}

TEST_F(ControlsEditorHarness, AfterDefaultOnlyLeavingAnEditorEnablesTheDefaultButtonAgain) {
    struct Case {
        const char* way;
        std::vector<std::string> visit;  // from the main screen, 0.1 s apart
        bool enabled;
    } cases[] = {
        {"button editor, close control", {"press ButtonButtons", "press ButtonClose"}, true},
        {"screen editor, Escape", {"press ButtonScreen", "key down escape", "key up escape"}, true},
        {"frame rate, back", {"press ButtonFps", "press ButtonFpsBack"}, true},
        // Saving the joystick goes straight to the main screen, which leaves the button as it was.
        {"joystick editor, save", {"press ButtonJoystick", "press ButtonJoySave"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        double t = kReady + 0.1;
        std::string s = at(t, "press ButtonDefault");
        // `t` is advanced before each step is written, so the first one falls 0.1 s after Default
        // and `t` ends on the last one. In the Escape case the key goes up 0.1 s after it went
        // down, short of the half second after which a held key would step back again.
        for (const auto& step : c.visit) s += at(t += 0.1, step);
        auto d = run(s, t + 0.2);
        EXPECT_EQ(screens(d), kMain);
        EXPECT_EQ(state(d, "canvasManager")["defaultInteractable"].asBool(), c.enabled);
    }
}

TEST_F(ControlsEditorHarness, EscapeHeldStepsBackOneScreenEveryHalfSecond) {
    double t = kReady + 0.1;
    // Escape goes down at 1.3 s and is never released. back.json at 1.4 s and still.json at 1.7 s
    // lie inside the half-second lock, and the final dump at 2.0 s lies beyond it, when the second
    // step has led from the main screen to the menu scene.
    std::string s = at(t, "press ButtonButtons") + at(t + 0.2, "key down escape") + at(t + 0.3, "dump back.json") +
                    at(t + 0.6, "dump still.json");
    auto d = run(s, t + 0.9);
    EXPECT_EQ(screens(dump("back.json")), kMain);
    EXPECT_EQ(screens(dump("still.json")), kMain) << "the lock holds for 0.5 s";
    EXPECT_EQ(d["scene"].asString(), "001_MainMenu");
    EXPECT_FALSE(d["balance"]["onTest"].asBool());
}

TEST_F(ControlsEditorHarness, ScreenScaleStopsAt1point1AndStepsDownByHundredths) {
    double t = kReady + 0.3;
    std::string s = at(kReady + 0.1, "press ButtonScreen");
    s += presses("ButtonScreenSizePlus", 1, t);
    s += at(t, "dump top.json");
    // Without this gap the first step down would share its time with the dump of the top scale.
    t += 0.05;
    s += presses("ButtonScreenSizeMinus", 10, t);
    auto d = run(s, t + 0.1, {"joystickOn=False"});
    auto top = dump("top.json");
    EXPECT_NEAR(state(top, "CustomScreen")["currentScale"].asNumber(), 1.1, 1e-6);
    EXPECT_NEAR(state(top, "CustomScreen")["levelY"].asNumber(), -0.5, 1e-5);
    EXPECT_NEAR(state(d, "CustomScreen")["currentScale"].asNumber(), 1.0, 1e-5);
    // The level is moved along with the scale: -0.5 at 1.1 and back to 0 at 1.0. The wider
    // tolerances leave room for the rounding that ten repeated steps build up.
    EXPECT_NEAR(state(d, "CustomScreen")["levelY"].asNumber(), 0, 1e-4);
    EXPECT_TRUE(state(d, "CustomScreen")["resetInteractable"].asBool());
}

TEST_F(ControlsEditorHarness, ZoneCollapsesAfterSixteenStepsInAndStopsAtMinus800) {
    {
        // The left edge starts at -400 and moves 25 for each press, so fifteen presses give -400 +
        // 375 = -25 and the sixteenth gives 0. The dump between them shows the zone still open
        // just before it collapses.
        double t = kReady + 0.3;
        std::string s = at(kReady + 0.1, "press ButtonScreen");
        s += presses("ButtonZonePlus", 15, t);
        s += at(t, "dump near.json");
        t += 0.05;
        s += presses("ButtonZonePlus", 1, t);
        auto d = run(s, t + 0.1);
        auto near = dump("near.json");
        EXPECT_FLOAT_EQ(state(near, "CustomScreen")["zoneLeft"].asNumber(), -25);
        EXPECT_GT(state(near, "CustomScreen")["zoneRightWorld"].asNumber(), 0);
        EXPECT_FLOAT_EQ(state(d, "CustomScreen")["zoneLeft"].asNumber(), 0);
        EXPECT_FLOAT_EQ(state(d, "CustomScreen")["zoneRight"].asNumber(), 0);
        EXPECT_FLOAT_EQ(state(d, "CustomScreen")["zoneRightWorld"].asNumber(), 0);
    }
    {
        // Eighteen steps outwards would give -400 - 450 = -850. Sixteen already reach -800, so the
        // last two have to be refused. This is a fresh run, so nothing carries over from the
        // presses above.
        double t = kReady + 0.3;
        std::string s = at(kReady + 0.1, "press ButtonScreen");
        s += presses("ButtonZoneMinus", 18, t);
        s += at(t, "press ButtonScreenSave");
        auto d = run(s, t + 0.3);
        // The save stores the zone twice: here in screen units, and below as leftPosition and
        // rightPosition in world units.
        EXPECT_FLOAT_EQ(d["balance"]["leftPositionScreen"].asNumber(), -800);
        EXPECT_FLOAT_EQ(d["balance"]["rightPositionScreen"].asNumber(), 800);
        // The default pair 400 / 4.459876 holds for this camera, so 800 is twice the distance.
        EXPECT_NEAR(d["balance"]["rightPosition"].asNumber(), 2 * 4.459876, 1e-3);
        EXPECT_NEAR(d["balance"]["leftPosition"].asNumber(), -2 * 4.459876, 1e-3);
        EXPECT_TRUE(logged(d, "сохраненняем строку save screen"));
        EXPECT_EQ(screens(d), kMain);
    }
}

TEST_F(ControlsEditorHarness, JoystickScalesStopShortOfTheirLimits) {
    struct Case {
        const char* button;
        int presses;
        // The key read from the dumped CanvasJoystick state. The J buttons are checked through
        // size1 and the B buttons through size2, each pushed both up and down.
        const char* field;
        double want;
    };
    const std::vector<Case> cases = {{"ButtonSizeJPlus", 9, "size1", 1.9},
                                     {"ButtonSizeJMinus", 5, "size1", 0.9},
                                     {"ButtonSizeBPlus", 14, "size2", 2.5},
                                     {"ButtonSizeBMinus", 5, "size2", 1.1}};
    for (auto& c : cases) {
        double t = kReady + 0.3;
        std::string s = at(kReady + 0.1, "press ButtonJoystick");
        s += presses(c.button, c.presses, t);
        auto d = run(s, t + 0.1);
        EXPECT_NEAR(state(d, "CanvasJoystick")[c.field].asNumber(), c.want, 1e-5) << c.button;
    }
}

TEST_F(ControlsEditorHarness, JoystickEditorLeftByEscapeStillChoosesTheJoystick) {
    double t = kReady + 0.1;
    std::string s = at(t, "press ButtonJoystick") + at(t + 0.2, "press ButtonSizeJPlus") +
                    at(t + 0.3, "key down escape") + at(t + 0.35, "key up escape");
    // The joystick starts switched off and its line is known, so the two effects can be told
    // apart: opening the editor switches the joystick on, while the size changed before Escape is
    // dropped and the line keeps its 1.2.
    auto d = run(s, t + 0.5, {"joystickOn=False", "lineJoystick=1.2#1.3#1#False"});
    EXPECT_EQ(screens(d), kMain);
    EXPECT_TRUE(d["balance"]["joystickOn"].asBool());
    EXPECT_EQ(d["balance"]["lineJoystick"].asString(), "1.2#1.3#1#False");
    // The mark on the joystick's card must outweigh the one on the buttons' card. The check
    // compares the two, so it does not depend on their exact values.
    EXPECT_GT(state(d, "canvasManager")["markJoystick"].asNumber(),
              state(d, "canvasManager")["markButtons"].asNumber());
}

TEST_F(ControlsEditorHarness, AfterDefaultTheJoystickEditorShowsTheDefaults) {
    double t = kReady + 0.1;
    std::string s = at(t, "press ButtonDefault") + at(t + 0.2, "press ButtonJoystick");
    // The line set at the start holds 1.5 and 2, so the scales of 1.2 and 1.3 checked below can
    // come only from the defaults.
    auto d = run(s, t + 0.4, {"lineJoystick=1.5#2#1#False"});
    EXPECT_EQ(d["texts"]["nameType"].asString(), "DYNAM");
    EXPECT_TRUE(active(d, "buttontwo"));
    EXPECT_FALSE(active(d, "buttonone"));
    EXPECT_NEAR(state(d, "CanvasJoystick")["joyScale"].asNumber(), 1.2, 1e-6);
    EXPECT_NEAR(state(d, "CanvasJoystick")["fireScale"].asNumber(), 1.3, 1e-6);

    // Saving writes the line into the global state only.
    auto saved = run(s + at(t + 0.5, "press ButtonTypeMinus") + at(t + 0.6, "press ButtonJoySave"), t + 0.8,
                     {"lineJoystick=1.5#2#1#False"});
    // This run replays the same script with two more presses. The first two fields are the default
    // scales seen above, and the type press shows in the third.
    EXPECT_EQ(saved["balance"]["lineJoystick"].asString(), "1.2#1.3#2#False");
    EXPECT_EQ(screens(saved), kMain);
}

TEST_F(ControlsEditorHarness, TheFrameRateScreenSetsTheRateAndLightsTheChoice) {
    struct Case {
        const char* refresh;
        int button;
        int frameRate;
    } cases[] = {{"120", 0, 120}, {"60", 0, 60}, {"120", 2, 45}, {"144", 3, 30}};
    // Button 0 follows the display, 120 at 120 Hz and 60 at 60 Hz, while buttons 2 and 3 give 45
    // and 30. The saved choice is 1 and no case presses button 1, so the lit button has to move in
    // each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refresh) + " Hz, button " + std::to_string(c.button));
        double t = kReady + 0.1;
        std::string s = at(t, "press ButtonFps") + at(t + 0.2, "dump fps.json") +
                        at(t + 0.3, "press ButtonFps" + std::to_string(c.button)) + at(t + 0.4, "dump chosen.json") +
                        at(t + 0.5, "press ButtonFpsBack");
        auto d = run(s, t + 0.7, {"frameRateChoice=1"}, {"--refresh-rate", c.refresh});
        auto fps = dump("fps.json");
        EXPECT_EQ(screens(fps), (Screens{"canvasBackdrop", "canvasFPS"}));
        EXPECT_FALSE(state(fps, "canvasManager")["levelShown"].asBool());
        EXPECT_EQ(state(fps, "canvasFPS")["lit"].asInt(), 1) << "the saved choice is lit on entering";
        auto chosen = dump("chosen.json");
        EXPECT_EQ(chosen["balance"]["frameRateChoice"].asInt(), c.button);
        EXPECT_EQ(chosen["balance"]["frameRate"].asInt(), c.frameRate);
        EXPECT_EQ(state(chosen, "canvasFPS")["lit"].asInt(), c.button);
        EXPECT_EQ(state(chosen, "canvasFPS")["darkCaption"].asInt(), c.button) << "readable on the lit grey";
        EXPECT_EQ(screens(d), kMain);
    }
}

TEST_F(ControlsEditorHarness, EveryEnabledEditorButtonTakesTheFocusFromTheArrows) {
    // The keys up to the first "return" lead to the screen under test, so names from the main
    // screen are collected too. They do not matter, since only the names in `reached` are looked
    // up.
    struct Case {
        const char* screen;
        std::vector<std::string> keys;  // from the main screen, focus on the buttons card
        std::set<std::string> reached;  // at least these, disabled ones (Reset, the count chosen) aside
    } cases[] = {
        {"main",
         {"right", "down", "left", "left", "right", "right", "right", "down", "up", "up", "right", "up"},
         {"ButtonButtons", "ButtonJoystick", "ButtonScreen", "ButtonTest", "ButtonFps", "ButtonDefault", "ButtonMenu",
          "canvasManagerHelp"}},
        {"buttons",
         {"return", "up", "left", "right", "right", "right", "right", "right", "right", "right", "down", "down", "left",
          "left", "left"},
         {"but_left", "but_right", "but_down", "but_up", "but_fire1", "CustomControlHelp", "ButtonFirePlus",
          "ButtonTranspMinus", "ButtonTranspPlus", "ButtonSizeMinus", "ButtonSizePlus", "ButtonSave", "ButtonClose"}},
        {"screen",
         {"down", "return", "right", "left", "left", "left", "left", "left", "left"},
         {"ButtonScreenSave", "ButtonScreenClose", "ButtonZonePlus", "ButtonZoneMinus", "ButtonScreenSizePlus",
          "ButtonScreenSizeMinus", "CustomScreenHelp"}},
        {"joystick",
         {"right", "return", "right", "left", "left", "left", "left", "left", "left", "left", "left", "left"},
         {"ButtonJoySave", "ButtonJoyClose", "ButtonTypeMinus", "ButtonJoyFireMinus", "ButtonSizeBPlus",
          "ButtonSizeBMinus", "ButtonSizeJPlus", "ButtonSizeJMinus", "CanvasJoystickHelp"}},
        {"frame rate",
         {"down", "right", "right", "return", "right", "right", "right", "right", "left", "down"},
         {"ButtonFps0", "ButtonFps1", "ButtonFps2", "ButtonFps3", "canvasFPSHelp", "ButtonFpsBack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        double t = kReady + 0.2;
        std::string s;
        // Each key is released 0.04 s after it goes down, the focus is dumped 0.06 s later, and
        // the next key follows at 0.15 s. No two keys overlap, and each dump shows the effect of a
        // single one.
        for (size_t i = 0; i < c.keys.size(); ++i, t += 0.15)
            s += at(t, "key down " + c.keys[i]) + at(t + 0.04, "key up " + c.keys[i]) +
                 at(t + 0.1, "dump walk" + std::to_string(i) + ".json");
        run(s, t);
        std::set<std::string> reached;
        // A longer case before this one may have left walk files with higher numbers, so the loop
        // reads only as many as this case has keys. The focus before the first key is not dumped:
        // the starting button counts only if the walk returns to it.
        for (size_t i = 0; i < c.keys.size(); ++i)
            reached.insert(state(dump("walk" + std::to_string(i) + ".json"), "canvasManager")["focus"].asString());
        for (const auto& name : c.reached) EXPECT_TRUE(reached.count(name)) << name << " never had the focus";
    }
}

TEST_F(ControlsEditorHarness, ThePadAloneMovesAndResizesTheHeldButton) {
    double t = kReady + 0.2;
    std::string s;
    // Appends one press and release and moves the shared `t` on by 0.15 s, so the calls below read
    // as a sequence in time.
    auto tap = [&](const std::string& button) {
        s += at(t, "pad down " + button) + at(t + 0.05, "pad up " + button);
        t += 0.15;
    };
    tap("a");  // the button editor, the focus on the left button
    tap("a");  // picked up
    tap("dpright");
    tap("dpright");
    // The shoulder button has to be down before dpup and come up after it, which is why it is
    // written out around the tap. While it is held the direction resizes the zone instead of
    // moving the button.
    s += at(t, "pad down leftshoulder");
    t += 0.05;
    tap("dpup");  // its zone's top edge up
    s += at(t, "pad up leftshoulder");
    t += 0.1;
    tap("a");  // put down
    s += at(t, "dump down.json");
    t += 0.1;
    tap("dpright");  // now the focus moves instead
    auto d = run(s, t + 0.1);
    auto down = dump("down.json");
    const auto& left = state(down, "but_left");
    EXPECT_FLOAT_EQ(left["x"].asNumber(), 102 + 2 * 10);
    // One step lifts the top edge from 103 to 113, and the bottom stays at -97. The height becomes
    // 210 and the box's centre moves from 3 to 8.
    EXPECT_FLOAT_EQ(left["boxH"].asNumber(), 200 + 10);
    EXPECT_FLOAT_EQ(left["boxY"].asNumber() - left["boxH"].asNumber() / 2, -97) << "the bottom edge stays";
    EXPECT_FALSE(state(down, "CustomControl")["holding"].asBool());
    // The last dpright comes after the button was put down, so x keeps the 122 of the two earlier
    // steps and the focus goes to the next button.
    EXPECT_FLOAT_EQ(state(d, "but_left")["x"].asNumber(), 122);
    EXPECT_EQ(state(d, "canvasManager")["focus"].asString(), "but_right");
}

TEST_F(ControlsEditorHarness, KeysAloneLayOutAButtonSaveAndPlayTheTestGame) {
    // The main screen opens with the focus on the buttons card.
    std::vector<std::string> keys = {
        "return",  // button editor; focus on the left button
        "return", "right", "right", "right",  // pick it up, 30 units right
        "left_shift+up",  // its zone's top edge 10 up
        "return",  // put it down
        // Up into the tool bar, right to its end (the close control), one back to SAVE.
        "up", "right", "right", "right", "right", "right", "right", "right", "right", "right", "right", "left",
        "return",  // save: back on the main screen, the card focused
        "down", "right",  // TEST
        "return",  // the test game
    };
    double t = kReady + 0.2;
    std::string s;
    for (auto& k : keys) {
        // rfind with position 0 tests for a prefix, and 11 is the length of "left_shift+". The
        // shift goes down before the key and comes up after it, so the key's whole press falls
        // inside the shift.
        if (k.rfind("left_shift+", 0) == 0) {
            const std::string key = k.substr(11);
            s += at(t, "key down left_shift") + at(t + 0.05, "key down " + key) + at(t + 0.1, "key up " + key) +
                 at(t + 0.15, "key up left_shift");
            t += 0.3;
        } else {
            s += at(t, "key down " + k) + at(t + 0.05, "key up " + k);
            t += 0.15;
        }
        // The time picks out the return that saves. The three before it end by 2.4 s, under the
        // bound of 3.5 s, and the saving one ends at 4.35 s. The search for the file name keeps
        // the last return from adding a second dump. New keys or other delays shift these times.
        if (k == "return" && s.find("saved.json") == std::string::npos && t > kReady + 2.5)
            s += at(t, "dump saved.json");
    }
    // Escape waits until a second after game.json, so the dump shows the test game still running
    // and the final one shows where Escape leads.
    s += at(t + 1.5, "dump game.json") + at(t + 2.5, "key down escape") + at(t + 2.6, "key up escape");
    auto d = run(s, t + 4.0);
    // The script is searched for pointer commands, so a later edit cannot quietly replace a key by
    // a direct press. The blanks match a command word after its time and keep parts of names from
    // matching.
    ASSERT_EQ(s.find(" tap "), std::string::npos);
    ASSERT_EQ(s.find(" press "), std::string::npos);
    ASSERT_EQ(s.find(" touch "), std::string::npos);

    const std::string line = storedControlLine();
    ASSERT_FALSE(line.empty()) << "the layout was saved";
    // The first field is the left button's x: 102 plus three steps of 10. The "&" is part of the
    // comparison, so a longer number that begins with 132 does not pass.
    EXPECT_EQ(line.substr(0, 4), "132&") << line;  // the left button, 30 units to the right
    auto game = dump("game.json");
    EXPECT_EQ(game["scene"].asString(), "003_Game");
    EXPECT_TRUE(game["balance"]["onTest"].asBool());
    EXPECT_EQ(d["scene"].asString(), "005_Controls") << "Escape in the test game comes back here";
}

}  // namespace
