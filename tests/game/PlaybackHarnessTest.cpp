// Recorded solutions played in the game through the real program: the main menu's demo after it
// has stood idle, and the way through a level that the pause window offers after three deaths.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;
const std::string kSceneLevels = kData + "/scene/scene_levels.xml";

std::string at(double t, const std::string& command) {
    char time[32];
    std::snprintf(time, sizeof time, "at %.4f ", t);
    return time + command + "\n";
}
std::string keyTap(double t, const std::string& key) {
    return at(t, "key down " + key) + at(t + 0.05, "key up " + key);
}

int field(const engine::Json& dump, const std::string& name) { return dump["balance"][name].asInt(); }
bool flag(const engine::Json& dump, const std::string& name) { return dump["balance"][name].asBool(); }
int countTag(const engine::Json& dump, const std::string& tag) {
    int k = 0;
    for (auto& o : dump["objects"].items()) k += o["tag"].asString() == tag && o["active"].asBool();
    return k;
}
bool shown(const engine::Json& dump, const std::string& canvas) { return dump["canvases"][canvas].asBool(); }

// Runs into `r` in place: a run's folder goes with the object that made it.
void run(GameRun& r, const std::vector<std::string>& args, const std::string& script, bool saves = false) {
    if (saves) writeEmptySaves(r.dir);
    r.result = runHeadless(r.dir, args, script);
}

// ---------------------------------------------------------------------------------------------
// The demo

const std::vector<std::string> kMenu = {"--scene", "001_MainMenu", "--lang", "eng"};

// The main menu shows from 0.5 s; 30 s later the demo begins.
constexpr double kDemoBy = 31.0;

TEST(AttractModeHarness, TheIdleMenuPlaysDemoLevelsInTurnWithRobotsAndTouchesNoRecord) {
    GameRun r;
    run(r, {"--scene", "001_MainMenu", "--lang", "eng", "--set", "onAnalytics=True"},
        at(29.0, "dump idle.json") + at(kDemoBy, "dump demo.json") + at(36.0, "dump later.json") +
            keyTap(36.5, "left") + at(38.0, "dump back.json") + at(69.0, "dump next.json") + at(69.1, "quit"),
        true);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto idle = r.dump("idle.json"), demo = r.dump("demo.json"), later = r.dump("later.json");
    auto back = r.dump("back.json");
    EXPECT_EQ(idle["scene"].asString(), "001_MainMenu");
    ASSERT_EQ(demo["scene"].asString(), "003_Game");
    EXPECT_TRUE(flag(demo, "onDemo"));
    EXPECT_EQ(field(demo, "numLevel"), 1);
    EXPECT_TRUE(shown(demo, "CanvasPlayback"));
    EXPECT_TRUE(flag(later, "onAI"));
    EXPECT_GT(countTag(later, "enemy"), 0);
    // The runner has moved: the solution's keys reach him.
    EXPECT_GT(field(later, "numScore"), 0);

    EXPECT_EQ(back["scene"].asString(), "001_MainMenu");
    EXPECT_FALSE(flag(back, "onDemo"));
    // The menu's own state, not the demo's.
    EXPECT_EQ(field(back, "numScore"), field(idle, "numScore"));
    EXPECT_EQ(field(back, "numLevel"), field(idle, "numLevel"));
    EXPECT_EQ(field(back, "numLives"), field(idle, "numLives"));
    // Idle again, the menu plays the next demo level.
    auto next = r.dump("next.json");
    EXPECT_TRUE(flag(next, "onDemo"));
    EXPECT_EQ(field(next, "numLevel"), 2);
    EXPECT_EQ(readText(r.dir / "data" / "var148.dgm"), "");
    EXPECT_EQ(readText(r.dir / "data" / "rating148.dgm"), "");
    EXPECT_EQ(readText(r.dir / "data" / "analytics.jsonl").find("E001_StartGame"), std::string::npos);
}

TEST(AttractModeHarness, InputOnTheMenuPutsTheDemoOff) {
    // A key at 20 s: 30 s more from there.
    GameRun r;
    run(r, kMenu, keyTap(20.0, "down") + at(45.0, "dump waiting.json") + at(51.0, "dump demo.json") + at(51.1, "quit"));
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    EXPECT_EQ(r.dump("waiting.json")["scene"].asString(), "001_MainMenu");
    EXPECT_TRUE(flag(r.dump("demo.json"), "onDemo"));
}

// Each way of leaving ends the demo at the next step, and the input that did it presses nothing on
// the menu: Enter, Escape, a tap on the New Game button and the pad's south button would each open
// a screen.
TEST(AttractModeHarness, AnyKeyClickOrPadButtonReturnsToTheMenuAtOnceAndPressesNothing) {
    struct Case {
        const char* what;
        std::string down, up;
    };
    const double t = 35.0;
    const std::vector<Case> cases = {
        {"Enter", at(t, "key down return"), at(t + 0.05, "key up return")},
        // Held a while: the menu's own Escape must not open the exit question.
        {"Escape", at(t, "key down escape"), at(t + 0.3, "key up escape")},
        // The New Game button's centre on the reference canvas.
        {"a click on New Game", at(t, "tap 640 282"), ""},
        {"the pad's south button", at(t, "pad down a"), at(t + 0.05, "pad up a")},
    };
    std::vector<GameRun> runs(cases.size());
    runInParallel(cases.size(), [&](size_t i) {
        run(runs[i], kMenu,
            at(t - 0.1, "dump before.json") + cases[i].down + at(t + 1.0 / 60, "dump next.json") + cases[i].up +
                at(t + 1.5, "dump settled.json") + at(t + 1.6, "quit"));
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const GameRun& r = runs[i];
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        EXPECT_TRUE(flag(r.dump("before.json"), "onDemo"));
        EXPECT_EQ(r.dump("next.json")["scene"].asString(), "001_MainMenu");
        auto settled = r.dump("settled.json");
        EXPECT_EQ(settled["scene"].asString(), "001_MainMenu");
        EXPECT_TRUE(shown(settled, "CanvasMainMenu"));
        EXPECT_FALSE(shown(settled, "CanvasNewGame"));
        EXPECT_FALSE(shown(settled, "CanvasExit"));
    }
}

// The demo replays exactly for its seed, whatever the menu went through before it.
TEST(AttractModeHarness, TheDemoPlaysTheSameWhenItStartsLater) {
    GameRun first;
    run(first, kMenu, at(10.0, "dump idle.json") + at(40.0, "dump demo.json") + at(40.1, "quit"));
    ASSERT_EQ(first.result.exitStatus, 0) << first.result.output;
    // When the idle wait began: 10 s less what it had counted by then, to the step.
    const double counted = stateOf(first.dump("idle.json"), "AttractMode")["idleSeconds"].asNumber();
    const double idleFrom = std::round((10.0 - counted) * 60) / 60;
    // A key starts the wait again from its step.
    const double keyAt = 4.0;
    const double shift = keyAt - idleFrom;
    GameRun second;
    run(second, {"--scene", "001_MainMenu", "--lang", "eng", "--set", "numScore=900", "--seed", "77"},
        keyTap(keyAt, "up") + at(40.0 + shift, "dump demo.json") + at(40.1 + shift, "quit"));
    ASSERT_EQ(second.result.exitStatus, 0) << second.result.output;
    auto a = first.dump("demo.json"), b = second.dump("demo.json");
    ASSERT_TRUE(flag(a, "onDemo"));
    ASSERT_TRUE(flag(b, "onDemo"));
    int compared = 0;
    for (auto& o : a["objects"].items()) {
        const std::string tag = o["tag"].asString();
        if (tag != "enemy" && o["name"].asString() != "runnerObject") continue;
        const engine::Json* other = findObject(b, o["name"].asString());
        ASSERT_NE(other, nullptr) << o["name"].asString();
        EXPECT_EQ(o["x"].asNumber(), (*other)["x"].asNumber()) << o["name"].asString();
        EXPECT_EQ(o["y"].asNumber(), (*other)["y"].asNumber()) << o["name"].asString();
        ++compared;
    }
    EXPECT_GE(compared, 2);
    EXPECT_EQ(field(a, "numScore"), field(b, "numScore"));
}

// The save at exit holds the player's settings and progress, not the demo's, when the window is
// closed while it plays: the same file as quitting on the menu. From the real start-up, so the var
// record was read and is written again at exit.
TEST(AttractModeHarness, QuittingDuringTheDemoSavesWhatQuittingOnTheMenuSaves) {
    const std::vector<std::string> args = {
        "--lang", "eng", "--set", "skinSelect=False", "--set", "onSlowMode=True", "--set", "numScoreContinue=777"};
    GameRun menu, demo;
    runInParallel(2, [&](size_t i) {
        if (i == 0)
            run(menu, args, at(20.0, "quit"), true);
        else
            run(demo, args, at(39.0, "dump demo.json") + at(40.0, "quit"), true);
    });
    ASSERT_EQ(menu.result.exitStatus, 0) << menu.result.output;
    ASSERT_EQ(demo.result.exitStatus, 0) << demo.result.output;
    ASSERT_TRUE(flag(demo.dump("demo.json"), "onDemo"));
    const std::string saved = readText(menu.dir / "data" / "var148.dgm");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(readText(demo.dir / "data" / "var148.dgm"), saved);
}

// ---------------------------------------------------------------------------------------------
// The way through

std::vector<std::string> gameArgs(const std::string& levels, std::vector<std::string> sets) {
    std::vector<std::string> args = {"--scene", "003_Game", "--lang", "eng"};
    if (!levels.empty()) args.insert(args.end(), {"--levels", levels, "--tutorial", levels});
    for (auto& s : sets) args.insert(args.end(), {"--set", s});
    return args;
}

// Fixture level 1: burn ahead, walk in, and the hole closes on him at about 8.1 s; the level is
// laid out again 4.3 s later, and Escape acts 4 s after that.
const std::string kDie =
    "at 1.3 key down z\nat 1.34 key up z\nat 1.5 key down x\nat 1.54 key up x\n"
    "at 1.7 key down right\nat 2.6 key up right\n";
const std::string kPauseAfterDeath = keyTap(16.6, "left") + keyTap(17.0, "escape") + at(17.4, "dump paused.json");

TEST(WayThroughHarness, ThePauseWindowOffersItAfterTheThirdDeathOnTheSameLevel) {
    struct Case {
        const char* what;
        std::vector<std::string> sets;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"the third death here", {"deathCount=2", "deathsOnLevel=1"}, true},
        {"the second death here", {"deathCount=1", "deathsOnLevel=1"}, false},
        {"two deaths were on another level", {"deathCount=2", "deathsOnLevel=3"}, false},
        {"a tutorial page", {"deathCount=2", "deathsOnLevel=1", "onTutorial=True", "tutorialNumPage=1"}, false},
    };
    std::vector<GameRun> runs(cases.size());
    runInParallel(cases.size(), [&](size_t i) {
        auto sets = cases[i].sets;
        sets.insert(sets.end(), {"onAI=False", "numLevel=1"});
        run(runs[i], gameArgs(kSceneLevels, sets), kDie + kPauseAfterDeath + at(17.5, "quit"));
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(runs[i].result.exitStatus, 0) << runs[i].result.output;
        auto paused = runs[i].dump("paused.json");
        ASSERT_TRUE(shown(paused, "CanvasPopupGame"));
        EXPECT_EQ(findObject(paused, "ButtonWayThrough") != nullptr, cases[i].offered);
    }
    EXPECT_EQ(field(runs[0].dump("paused.json"), "deathCount"), 3);
    EXPECT_EQ(field(runs[2].dump("paused.json"), "deathCount"), 1);
}

TEST(WayThroughHarness, ItPlaysTheSolutionWithoutRobotsAndLeavesTheAttemptAsItWas) {
    // Robots on, as in a game; three deaths on level 1 behind him, a score and three lives.
    const auto args = gameArgs("", {"numLevel=1", "numLives=3", "numScore=4321", "deathsOnLevel=1", "deathCount=3"});
    // Into play, left to the nearest chest, then the pause window.
    const std::string attempt = at(1.6, "dump start.json") + at(1.7, "key down left") + at(3.0, "key up left") +
                                at(3.1, "dump played.json") + keyTap(3.2, "escape") + at(3.5, "dump paused.json") +
                                at(3.6, "press ButtonWayThrough") + at(6.0, "dump replay.json");
    struct Case {
        const char* what;
        std::string end;
        double back;  // when the attempt is laid out again and saved
    };
    const std::vector<Case> cases = {
        {"left with Escape", keyTap(8.0, "escape") + at(8.1, "dump left.json"), 10.0},
        {"played to the end", "", 36.0},
    };
    std::vector<GameRun> runs(cases.size());
    GameRun plain;
    runInParallel(cases.size() + 1, [&](size_t i) {
        if (i == cases.size()) {
            // The same attempt without the way through: what its save holds.
            run(plain, args, at(3.0, "quit"), true);
            return;
        }
        run(runs[i], args,
            attempt + cases[i].end + at(cases[i].back, "dump back.json") + at(cases[i].back + 0.1, "quit"), true);
    });
    ASSERT_EQ(plain.result.exitStatus, 0) << plain.result.output;
    const std::string savedAttempt = readText(plain.dir / "data" / "var148.dgm");
    ASSERT_FALSE(savedAttempt.empty());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const GameRun& r = runs[i];
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto start = r.dump("start.json"), played = r.dump("played.json"), replay = r.dump("replay.json");
        auto back = r.dump("back.json");
        EXPECT_GT(field(played, "numScore"), field(start, "numScore"));
        EXPECT_GT(countTag(start, "enemy"), 0);

        ASSERT_TRUE(flag(replay, "onReplay"));
        EXPECT_TRUE(shown(replay, "CanvasPlayback"));
        EXPECT_EQ(countTag(replay, "enemy"), 0);
        if (r.has("left.json")) EXPECT_EQ(r.dump("left.json")["scene"].asString(), "003_Game");

        ASSERT_FALSE(flag(back, "onReplay"));
        EXPECT_FALSE(shown(back, "CanvasPlayback"));
        for (const char* name :
             {"numLevel", "numLives", "numScore", "numBigFire", "chestsLeft", "deathCount", "openLevel"})
            EXPECT_EQ(field(back, name), field(start, name)) << name;
        EXPECT_TRUE(flag(back, "onAI"));
        EXPECT_EQ(countTag(back, "chest"), countTag(start, "chest"));
        EXPECT_EQ(countTag(back, "enemy"), countTag(start, "enemy"));
        EXPECT_EQ(readText(r.dir / "data" / "var148.dgm"), savedAttempt);
    }
}

// ---------------------------------------------------------------------------------------------
// The solutions as shipped

namespace fs = std::filesystem;

RunResult shell(const std::string& cmd) { return runShell(cmd); }
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// An installed copy whose first two demo solutions are spoilt: one is not a script, one is far too
// large. Each is refused by name and the demo goes on to the next level; nothing crashes.
TEST(ShippedSolutionsHarness, TheInstallCarriesThemAndABadOneIsRefusedByName) {
    TempDir dir;
    const fs::path prefix = dir / "prefix";
    const fs::path build = fs::path(BRICKFIRE_BIN).parent_path();
    auto installed = shell("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " 2>&1");
    ASSERT_EQ(installed.exitStatus, 0) << installed.output;
    const fs::path solutions = prefix / "share/brickfire/solutions";
    // Every recorded solution, each a file of its own (the build tree's link is not installed).
    int recorded = 0;
    for (auto& e : fs::directory_iterator(kData + "/../solutions/levels")) {
        ++recorded;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(solutions / e.path().filename()))) << e.path().filename();
    }
    EXPECT_GE(recorded, 5);  // the demo takes the first five

    writeText(solutions / "level_001.txt", "at 1 jump\n");
    writeText(solutions / "level_002.txt", std::string(300 * 1024, '#'));
    writeText(dir / "script.txt", at(32.0, "dump demo.json") + at(32.1, "quit"));
    auto r = shell("cd " + quoted(dir.path()) + " && " + quoted(prefix / "bin/brickfire") + " --headless --data-dir " +
                   quoted(dir / "data") + " --scene 001_MainMenu --script script.txt 2>&1");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    EXPECT_NE(r.output.find("level_001.txt: script line 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("level_002.txt"), std::string::npos) << r.output;
    auto demo = readJson(dir / "demo.json");
    ASSERT_TRUE(demo);
    EXPECT_TRUE(flag(*demo, "onDemo"));
    EXPECT_EQ(field(*demo, "numLevel"), 3);
}

}  // namespace
