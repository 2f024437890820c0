// Gamepads through the real program: pads plugged in and pulled out mid-level (SDL virtual pads of
// a chosen type, connected by the script), the button names that follow the pad in hand, and the
// mapping file's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;

// Level 1 of the fixture: the runner at column 10 of row 20 on a floor of bricks; robots off.
GameRun play(const std::string& script, std::vector<std::string> extra = {}) {
    // The GameRun owns the temporary folder and is returned whole, so the dumps can still be read
    // after the program has ended.
    GameRun r;
    std::vector<std::string> args = {"--scene", "003_Game",   "--levels", kData + "/control/control_levels.xml",
                                     "--set",   "onAI=False", "--set",    "numLevel=1"};
    args.insert(args.end(), extra.begin(), extra.end());
    r.result = runHeadless(r.dir, args, script);
    return r;
}

// The column is the m that the runner's behaviours report in the dump, so tests compare whole grid
// columns rather than positions.
int column(const engine::Json& dump) { return stateOf(dump, "runnerObject")["m"].asInt(); }
bool paused(const engine::Json& dump) { return dump["canvases"]["CanvasPopupGame"].asBool(); }

// The text must lie within a single log entry; a phrase split over two entries is not found.
bool logHas(const engine::Json& d, const std::string& part) {
    for (size_t i = 0; i < d["log"].size(); ++i)
        if (d["log"][i].asString().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(GamepadHarness, PadPluggedInMidLevelSteersAtOnce) {
    // The keyboard starts the level; the pad comes later and steers in the step it was plugged in.
    struct Case {
        const char* what;
        std::string press, release;
    };
    const Case cases[] = {
        {"d-pad", "pad 1 down dpleft", "pad 1 up dpleft"},
        {"stick", "pad 1 stick -1 0", "pad 1 stick 0 0"},
    };
    for (const Case& c : cases) {
        // The press shares time 2.0 with the connect and stands after it, because a script may not
        // use a pad that is not connected yet. The short step to the right beforehand starts the
        // level from the keyboard.
        auto r = play(
            "at 1.3 key down right\nat 1.5 key up right\n"
            "at 1.9 dump before.json\n"
            "at 2.0 pad connect 1 xboxone\n"
            "at 2.0 " +
            c.press +
            "\n"
            "at 2.8 " +
            c.release +
            "\n"
            "at 2.9 dump after.json\n");
        ASSERT_EQ(r.result.exitStatus, 0) << c.what << "\n" << r.result.output;
        auto before = r.dump("before.json"), after = r.dump("after.json");
        ASSERT_TRUE(after.isObject()) << c.what << "\n" << r.result.output;
        // The columns are whole numbers, so this asks for at least two to the left; a change of a
        // single column would not count as steering.
        EXPECT_LT(column(after), column(before) - 1) << c.what;
        EXPECT_FALSE(paused(after)) << c.what;
    }
}

TEST(GamepadHarness, PullingOutThePadInUseOpensThePauseWindow) {
    // Two pads; the second one plays. Losing the idle one changes nothing, losing the one in
    // hand pauses the level as the pause key would.
    auto r = play(
        "at 1.0 pad connect 1 ps4\n"
        "at 1.0 pad connect 2 ps4\n"
        "at 1.3 pad 2 down dpright\nat 1.6 pad 2 up dpright\n"
        "at 1.8 pad remove 1\n"
        "at 2.0 dump idle_gone.json\n"
        "at 2.1 pad remove 2\n"
        "at 2.2 dump used_gone.json\n"
        "at 3.0 dump later.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto idle = r.dump("idle_gone.json"), used = r.dump("used_gone.json"), later = r.dump("later.json");
    ASSERT_TRUE(later.isObject()) << r.result.output;
    EXPECT_FALSE(paused(idle));
    EXPECT_FALSE(idle["balance"]["setPause"].asBool());
    // The pause is checked in three places: the window's canvas, the setPause flag and the
    // controller's time scale. The first two were both off in the dump made after the idle pad
    // left.
    EXPECT_TRUE(paused(used));
    EXPECT_TRUE(used["balance"]["setPause"].asBool());
    EXPECT_EQ(stateOf(used, "GameLogic")["timeScale"].asNumber(), 0) << "the level stands still";
    EXPECT_TRUE(paused(later)) << "the window stays until the player closes it";
}

TEST(GamepadHarness, HelpNamesTheButtonsOfThePadInHand) {
    // The between-level window after the first level: its help rows name the pad's buttons,
    // and a pad swapped while it shows renames them.
    const std::string quick = kData + "/menu/quick_levels.xml";
    // These steps start a new game from the menu and finish its first level, so the window is up
    // by the dump at 8.0 seconds.
    const std::string winFirstLevel =
        "at 1.0 press ButtonNewGame\nat 1.6 press ButtonStart\n"
        "at 3.5 key down right\nat 4.05 key up right\nat 4.1 key down up\nat 5.9 key up up\n";
    struct Case {
        const char* lang;
        std::string script;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;  // dump: fire, side, pause rows
    };
    // The second pad is connected before the first is removed, so the names pass from one pad to
    // the other. The bottom button is Cross, then B, and with no pad left the help falls back to
    // A. The Russian case also shows that a PS5 pad's pause button is named Create where a PS4
    // pad's is Share.
    const Case cases[] = {
        {"eng",
         "at 0.5 pad connect 1 ps4\n" + winFirstLevel +
             "at 8.0 dump ps.json\n"
             "at 8.1 pad connect 2 switchpro\nat 8.2 pad remove 1\nat 8.3 dump nintendo.json\n"
             "at 8.4 pad remove 2\nat 8.5 dump none.json\nat 8.6 quit\n",
         {{"ps.json",
           {"Space or Cross — burn ahead", "on a pad Square and Circle; hold to charge a BigFire",
            "Esc or Share — pause"}},
          {"nintendo.json",
           {"Space or B — burn ahead", "on a pad Y and A; hold to charge a BigFire", "Esc or Minus — pause"}},
          {"none.json",
           {"Space or A — burn ahead", "on a pad X and B; hold to charge a BigFire", "Esc or Back — pause"}}}},
        {"rus",
         "at 0.5 pad connect 1 ps5\n" + winFirstLevel + "at 8.0 dump ps.json\nat 8.1 quit\n",
         {{"ps.json",
           {"Пробел или Крест — огонь вперёд", "геймпад: Квадрат и Круг; удерживайте для BigFire",
            "Esc или Create — пауза"}}}},
    };
    for (const Case& c : cases) {
        GameRun r;
        r.result = runHeadless(
            r.dir,
            {"--scene", "001_MainMenu", "--levels", quick, "--fps", "30", "--set", "numSkin=1", "--lang", c.lang},
            c.script);
        ASSERT_EQ(r.result.exitStatus, 0) << c.lang << "\n" << r.result.output;
        for (auto& [file, rows] : c.expected) {
            auto d = r.dump(file);
            // The window has to be open at this dump, or matching rows would not show what the
            // player sees; the test stops here if it is not.
            ASSERT_TRUE(d["canvases"]["CanvasAd"].asBool()) << c.lang << " " << file << "\n" << r.result.output;
            EXPECT_EQ(d["texts"]["AdHelpKeys1"].asString(), rows[0]) << c.lang << " " << file;
            EXPECT_EQ(d["texts"]["AdHelpText2"].asString(), rows[1]) << c.lang << " " << file;
            EXPECT_EQ(d["texts"]["AdHelpKeys3"].asString(), rows[2]) << c.lang << " " << file;
        }
    }
}

TEST(GamepadHarness, MappingFileLinesAreCheckedOneByOne) {
    struct Case {
        const char* what;
        std::string file;  // written as pads.txt; empty: --pad-mappings is not given
        std::vector<std::string> logged, notLogged;
    };
    const std::string good = "030000005e0400008e02000014010000,Our Test Pad,a:b0,b:b1,x:b3,y:b2,platform:Linux,";
    const Case cases[] = {
        {"bad lines among good ones",
         "# a comment\n" + good +
             "\nnot a mapping line\n"
             "03000000c82d00000631000011010000,Odd Pad,a:b0,zz:b1,\n"
             "03000000c82d00000631000011010000,Odd Pad,a:q1,\n"
             "030000005e0400008e02000014010000,Their Pad,a:b0,platform:Windows,\n",
         {"pads.txt line 3: refused: expected \"GUID,name,binding:source,...\": \"not a mapping line\"",
          "pads.txt line 4: refused: unknown button or axis \"zz\"",
          "pads.txt line 5: refused: the source \"q1\" of \"a\" is none of",
          ": 1 added, 1 for other systems, 3 refused"},
         {}},
        {"the shipped file", "", {"gamecontrollerdb.txt: 0 added"}, {"refused"}},
        {"a missing file", "-", {"no pad mappings at"}, {"refused"}},
    };
    for (const Case& c : cases) {
        GameRun r;
        std::vector<std::string> args = {"--scene", "001_MainMenu"};
        // A lone dash asks for a path at which nothing is written, while an empty string leaves
        // the option out and so reads the shipped file.
        if (c.file == "-") {
            args.insert(args.end(), {"--pad-mappings", (r.dir / "nowhere.txt").string()});
        } else if (!c.file.empty()) {
            writeText(r.dir / "pads.txt", c.file);
            args.insert(args.end(), {"--pad-mappings", (r.dir / "pads.txt").string()});
        }
        // A refused line costs nothing else: the pad still plays.
        r.result = runHeadless(
            r.dir, args, "at 0.5 pad connect 1 xbox360\nat 0.6 pad 1 down a\nat 0.7 dump pads.json\nat 0.8 quit\n");
        // Neither refused lines nor a missing file may end the program, unlike a mistake in the
        // script, so all three cases must exit with 0.
        ASSERT_EQ(r.result.exitStatus, 0) << c.what << "\n" << r.result.output;
        auto d = r.dump("pads.json");
        ASSERT_TRUE(d.isObject()) << c.what << "\n" << r.result.output;
        for (auto& part : c.logged) EXPECT_TRUE(logHas(d, part)) << c.what << ": " << part << "\n" << r.result.output;
        for (auto& part : c.notLogged) EXPECT_FALSE(logHas(d, part)) << c.what << ": " << part;
    }
}

// A script mistake ends the run with status 4 and names the line, counted from 1. In the second
// case the pad number is what clashes: 1 is taken, and asking for another type does not help.
TEST(GamepadHarness, ScriptPadMistakesEndTheRun) {
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {"at 0.5 pad 2 down a\n", "script line 1: pad 2 is not connected"},
        {"at 0.5 pad connect 1 ps4\nat 0.6 pad connect 1 ps3\n", "script line 2: pad 1 is connected already"},
        {"at 0.5 pad remove 3\n", "script line 1: pad 3 is not connected"},
    };
    for (const Case& c : cases) {
        GameRun r;
        // The quit is added after the case's own lines, so their numbers stay as expected, and a
        // run that missed the mistake would still end.
        r.result = runHeadless(r.dir, {"--scene", "001_MainMenu"}, c.script + "at 1.0 quit\n");
        EXPECT_EQ(r.result.exitStatus, 4) << c.script << r.result.output;
        EXPECT_NE(r.result.output.find(c.message), std::string::npos) << c.script << r.result.output;
    }
}
