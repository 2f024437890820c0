// Whole attempts at a level in the game scene, through the real program and the fixture levels of
// tests/data/scene: the attempt's timeline, Escape and the pause window, death, the next level,
// the status line, camera follow, the start event and screenshots of a level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;
const std::string kLevels = kData + "/scene/scene_levels.xml";

// Fixture levels.
constexpr int kHoleLevel = 1;  // burn ahead, walk in, the hole closes on him
constexpr int kTopLevel = 2;  // he starts in the top row with no chest: his first step wins
constexpr int kFloorLevel = 4;  // a long floor, runner at column 24
constexpr int kFieldLevel = 5;  // a full play field for screenshots
constexpr int kRightLevel = 6;  // the runner starts at column 30

// Cell centres of the default play field: 32 cells of 0.425 world units about x = 0.
float columnX(int m) { return 0.425f * 0.5f + 0.425f * float(m - 16); }
constexpr float kFollowBorder = 4.459876f;
constexpr float kFrame = 1.f / 60.f;

std::vector<std::string> gameArgs(int level, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--scene",    "003_Game",   "--levels", kLevels,
                                     "--tutorial", kLevels,      "--lang",   "eng",
                                     "--set",      "onAI=False", "--set",    "numLevel=" + std::to_string(level)};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// `prepare` may put files into the data folder before the run.
template <class Prepare>
GameRun play(int level, const std::string& script, const std::vector<std::string>& extra, Prepare prepare) {
    GameRun r;
    prepare(r.dir.path() / "data");
    r.result = runHeadless(r.dir, gameArgs(level, extra), script);
    return r;
}
GameRun play(int level, const std::string& script, const std::vector<std::string>& extra = {}) {
    return play(level, script, extra, [](const std::filesystem::path&) {});
}

engine::Json state(const engine::Json& dump, const std::string& object) { return stateOf(dump, object); }
float objectX(const engine::Json& dump, const std::string& object) {
    const engine::Json* o = findObject(dump, object);
    return o ? float((*o)["x"].asNumber()) : NAN;
}
bool shown(const engine::Json& dump, const std::string& canvas) { return dump["canvases"][canvas].asBool(); }
int field(const engine::Json& dump, const std::string& name) { return dump["balance"][name].asInt(); }
bool flag(const engine::Json& dump, const std::string& name) { return dump["balance"][name].asBool(); }
std::string text(const engine::Json& dump, const std::string& object) { return dump["texts"][object].asString(); }

// The canvases of the switcher in their order, as "1" for chosen and "0" for not. Its choice, not
// what is drawn: the control canvases stay hidden until the screen is touched.
std::string canvases(const engine::Json& dump) {
    std::string s;
    const engine::Json chosen = stateOf(dump, "GameLogic")["shownCanvases"];
    for (const char* c : {"CanvasLoad", "CanvasGame", "CanvasControlDefault", "CanvasControlCustom",
                          "CanvasControlJoystick", "CanvasPopupGame"}) {
        bool in = false;
        for (auto& n : chosen.items()) in = in || n.asString() == c;
        s += in ? '1' : '0';
    }
    return s;
}

// The menu is a stand-in that ends the run; a real one would still be there to dump.
void expectMainMenu(const GameRun& r, const std::string& laterDump) {
    if (r.has(laterDump))
        EXPECT_EQ(r.dump(laterDump)["scene"].asString(), "001_MainMenu");
    else
        EXPECT_NE(r.result.output.find("001_MainMenu"), std::string::npos) << r.result.output;
}

// A first step, so that the level-opening pause is over.
const std::string kFirstStep = "at 1.3 key down right\nat 1.4 key up right\n";

}  // namespace

TEST(PlayGame, AnAttemptBuildsShowsTheControlsAndSavesTheContinuePoint) {
    const std::string script =
        "at 0.45 dump a.json\nat 0.55 dump b.json\nat 0.95 dump c.json\nat 1.05 dump d.json\n"
        "at 1.45 dump e.json\nat 1.55 dump f.json\n";
    auto r = play(kFloorLevel, script, {"--set", "openLevel=2", "--set", "numLives=7"},
                  [](const std::filesystem::path& data) { writeText(data / "var148.dgm", ""); });
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;

    auto a = r.dump("a.json"), b = r.dump("b.json"), c = r.dump("c.json"), d = r.dump("d.json");
    EXPECT_EQ(a["scene"].asString(), "003_Game");
    EXPECT_EQ(canvases(a), "100000");
    EXPECT_EQ(findObject(a, "runnerObject"), nullptr);
    EXPECT_FALSE(shown(a, "InfoLine"));

    // Built 0.5 s after the load, still behind the loading screen.
    EXPECT_NE(findObject(b, "runnerObject"), nullptr);
    EXPECT_EQ(canvases(b), "100000");
    EXPECT_EQ(canvases(c), "100000");
    EXPECT_FALSE(state(c, "Control")["onWork"].asBool());

    // 0.5 s later: play overlay, the joystick layout (the default choice) and the status line.
    EXPECT_EQ(canvases(d), "010010");
    EXPECT_TRUE(shown(d, "InfoLine"));
    EXPECT_TRUE(state(d, "Control")["onWork"].asBool());
    EXPECT_EQ(text(d, "scoreText"), "0000000");
    EXPECT_EQ(text(d, "livesText"), "07");
    EXPECT_EQ(text(d, "levelText"), "004");
    EXPECT_EQ(text(d, "bigfText"), "05");
    EXPECT_TRUE(flag(d, "setPause"));
    EXPECT_TRUE(flag(d, "pauseStart"));

    // And 0.5 s after that the continue point.
    auto e = r.dump("e.json"), f = r.dump("f.json");
    EXPECT_EQ(field(e, "numLevelContinue"), 0);
    EXPECT_EQ(field(f, "numLevelContinue"), 4);
    EXPECT_EQ(field(f, "numLivesContinue"), 7);
    EXPECT_EQ(field(f, "openLevel"), 4);
    EXPECT_FALSE(readText(r.dir / "data" / "var148.dgm").empty());
}

TEST(PlayGame, TheControlCanvasFollowsTheLayoutChoice) {
    struct Case {
        std::vector<std::string> sets;
        const char* canvases;
    };
    const std::string line =
        "102&280&-102&-102&-299.3&-472.3&96&96&99&274&98&98&-12.5&58.5&-5.5&-4.5&-65&0&3&3.5&-8&71.5&-7.5&0&"
        "185&277&201&197&290&160&200&201&182&303&183&160&0.1960784&0.403&1&5";
    const Case cases[] = {
        {{"--set", "joystickOn=True"}, "010010"},
        {{"--set", "joystickOn=False"}, "011000"},
        {{"--set", "joystickOn=False", "--set", "controlLine=" + line}, "010100"},
    };
    for (const Case& c : cases) {
        auto r = play(kFloorLevel, "at 1.1 dump d.json\n", c.sets);
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        EXPECT_EQ(canvases(r.dump("d.json")), c.canvases) << c.sets.back();
    }
}

TEST(PlayGame, TheTutorialShowsItsPageAndSavesNoContinuePoint) {
    auto r = play(kFloorLevel, "at 1.1 dump d.json\nat 1.7 dump e.json\n",
                  {"--set", "onTutorial=True", "--set", "tutorialNumPage=4"});
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto d = r.dump("d.json");
    EXPECT_NE(text(d, "TutorialText").find("robots"), std::string::npos) << text(d, "TutorialText");
    // Pages up to five play without BigFire.
    EXPECT_EQ(text(d, "bigfText"), "00");
    EXPECT_FALSE(flag(d, "onBigFire"));
    EXPECT_EQ(field(r.dump("e.json"), "numLevelContinue"), 0);

    auto plain = play(kFloorLevel, "at 1.1 dump d.json\n");
    EXPECT_FALSE(plain.dump("d.json")["texts"].has("TutorialText"));
}

TEST(PlayGame, EscapeBeforeTheFirstInputLeavesWithoutCostingALife) {
    // Too early: the guard of the level start is still on.
    auto r = play(kFloorLevel,
                  "at 1.2 key down escape\nat 1.25 key up escape\nat 1.35 dump early.json\n"
                  "at 1.6 key down escape\nat 1.7 dump later.json\nat 1.8 key up escape\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto early = r.dump("early.json");
    EXPECT_EQ(early["scene"].asString(), "003_Game");
    EXPECT_FALSE(shown(early, "CanvasPopupGame"));
    expectMainMenu(r, "later.json");
    if (r.has("later.json")) EXPECT_EQ(field(r.dump("later.json"), "numLives"), 5);
}

TEST(PlayGame, EscapeAfterTheFirstInputPausesAndFreezesGameTime) {
    auto r = play(kFloorLevel, kFirstStep +
                                   "at 1.8 key down escape\nat 1.85 key up escape\nat 1.9 dump open.json\n"
                                   "at 2.2 key down escape\nat 2.25 key up escape\nat 2.5 dump still.json\n"
                                   "at 2.6 press ButtonContinue\nat 2.8 dump closed.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto open = r.dump("open.json"), still = r.dump("still.json"), closed = r.dump("closed.json");
    EXPECT_EQ(canvases(open), "010011");
    EXPECT_TRUE(flag(open, "setPause"));
    EXPECT_EQ(state(open, "GameLogic")["timeScale"].asNumber(), 0);

    // Escape does nothing while the window is open, and game time stands.
    EXPECT_TRUE(shown(still, "CanvasPopupGame"));
    EXPECT_EQ(state(still, "GameLogic")["gameTime"].asNumber(), state(open, "GameLogic")["gameTime"].asNumber());
    EXPECT_EQ(objectX(still, "runnerObject"), objectX(open, "runnerObject"));

    EXPECT_EQ(canvases(closed), "010010");
    EXPECT_FALSE(flag(closed, "setPause"));
    EXPECT_EQ(state(closed, "GameLogic")["timeScale"].asNumber(), 1);
    EXPECT_GT(state(closed, "GameLogic")["gameTime"].asNumber(), state(open, "GameLogic")["gameTime"].asNumber());
    EXPECT_TRUE(played(closed, "skin1_click"));
}

TEST(PlayGame, RestartFromThePauseWindowCostsALife) {
    auto r = play(kFloorLevel, kFirstStep +
                                   "at 1.8 key down escape\nat 1.85 key up escape\n"
                                   "at 2.0 press ButtonRestart\nat 2.2 dump dying.json\n"
                                   "at 4.9 dump before.json\nat 5.2 dump after.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto dying = r.dump("dying.json"), before = r.dump("before.json"), after = r.dump("after.json");
    EXPECT_FALSE(shown(dying, "CanvasPopupGame"));
    EXPECT_TRUE(flag(dying, "offAnimation"));
    EXPECT_EQ(state(dying, "GameLogic")["timeScale"].asNumber(), 1);
    EXPECT_TRUE(played(dying, "skin2_death"));
    EXPECT_EQ(field(before, "numLives"), 5);
    EXPECT_TRUE(state(before, "GameLogic")["restartPending"].asBool());
    EXPECT_EQ(field(after, "numLives"), 4);
    EXPECT_EQ(canvases(after), "100000");
    EXPECT_EQ(text(after, "LoadTitle"), "LEVEL 004");
}

TEST(PlayGame, BackToTheMenuFromThePauseWindowAfterTheDeathSound) {
    auto r = play(kFloorLevel, kFirstStep +
                                   "at 1.8 key down escape\nat 1.85 key up escape\n"
                                   "at 2.0 press ButtonMenu\nat 4.9 dump before.json\nat 5.2 dump later.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto before = r.dump("before.json");
    EXPECT_EQ(before["scene"].asString(), "003_Game");
    EXPECT_TRUE(state(before, "GameLogic")["menuPending"].asBool());
    EXPECT_TRUE(played(before, "skin2_death"));
    expectMainMenu(r, "later.json");
}

TEST(PlayGame, DeathRestartsTheLevelWithOneLifeLess) {
    std::string script =
        "at 1.3 key down z\nat 1.34 key up z\nat 1.5 key down x\nat 1.54 key up x\n"
        "at 1.7 key down right\nat 2.6 key up right\n";
    std::vector<std::string> names;
    for (int i = 0; i <= 60; ++i) {
        char t[16];
        std::snprintf(t, sizeof t, "%.1f", 7.5 + 0.1 * i);
        names.push_back("d" + std::to_string(i) + ".json");
        script += std::string("at ") + t + " dump " + names.back() + "\n";
    }
    auto r = play(kHoleLevel, script);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;

    double died = -1;
    ASSERT_TRUE(played(r.dump(names.back()), "skin2_death", &died)) << "the hole never closed on him";
    bool reloaded = false;
    for (auto& name : names) {
        auto d = r.dump(name);
        const double t = d["time"].asNumber();
        if (t < died) continue;
        const auto& logic = state(d, "GameLogic");
        // 1.3 s of the runner's death, then 3 s before the level starts again.
        if (t < died + 1.3 - kFrame) EXPECT_FALSE(logic["restartPending"].asBool()) << t;
        if (t > died + 1.3 + kFrame && t < died + 4.3 - kFrame) EXPECT_TRUE(logic["restartPending"].asBool()) << t;
        if (t < died + 4.3 - kFrame) {
            EXPECT_EQ(field(d, "numLives"), 5) << t;
            EXPECT_TRUE(flag(d, "setPause")) << t;
        }
        if (t > died + 4.3 + kFrame && !reloaded) {
            reloaded = true;
            EXPECT_EQ(d["scene"].asString(), "003_Game");
            EXPECT_EQ(field(d, "numLives"), 4) << t;
            EXPECT_TRUE(shown(d, "CanvasLoad")) << t;
            EXPECT_FALSE(state(d, "GameLogic")["isDead"].asBool());
        }
    }
    EXPECT_TRUE(reloaded);
}

TEST(PlayGame, AFinishedLevelLoadsTheNextWithALifeMore) {
    struct Case {
        int lives, livesAfter;
    };
    for (const Case& c : {Case{5, 6}, Case{99, 99}}) {
        auto r = play(kTopLevel, kFirstStep + "at 1.6 dump won.json\nat 4.7 dump waiting.json\nat 5.0 dump next.json\n",
                      {"--set", "numLives=" + std::to_string(c.lives), "--set", "numScore=100"});
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto won = r.dump("won.json"), waiting = r.dump("waiting.json"), next = r.dump("next.json");
        EXPECT_EQ(field(won, "numScore"), 1600);
        EXPECT_TRUE(state(won, "GameLogic")["nextLevelPending"].asBool());
        EXPECT_TRUE(played(won, "skin2_won"));
        // Skin 2 waits 3.5 s before the next level.
        EXPECT_EQ(field(waiting, "numLevel"), kTopLevel);
        EXPECT_EQ(field(next, "numLevel"), kTopLevel + 1);
        EXPECT_EQ(field(next, "numLives"), c.livesAfter);
        EXPECT_EQ(field(next, "numScore"), 1600);
        EXPECT_EQ(canvases(next), "100000");
    }
}

TEST(PlayGame, TheScoreCountsUpInStepsOfSixtyAfterALevel) {
    // One dump a frame from the first step on; the key goes up between two of them.
    std::string script = "at 1.3 key down right\n";
    for (int i = 0; i < 40; ++i) {
        char t[16];
        std::snprintf(t, sizeof t, "%.4f", 1.3 + (i + 0.5) * kFrame);
        script += std::string("at ") + t + " dump s" + std::to_string(i) + ".json\n";
        if (i == 5) script += std::string("at ") + t + " key up right\n";
    }
    auto r = play(kTopLevel, script);
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        std::string s = text(r.dump("s" + std::to_string(i) + ".json"), "scoreText");
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "0000000");
    EXPECT_EQ(seen[1], "0000060");
    EXPECT_EQ(seen[2], "0000120");
    EXPECT_EQ(seen.back(), "0001500");
    EXPECT_EQ(seen.size(), 26u);  // from 0, 25 steps of 60
}

TEST(PlayGame, TheOnScreenControlsSteerTheRunner) {
    struct Case {
        const char* layout;
        std::string script;
    };
    // Canvas units from the top-left: the right button of the default layout sits at (280, 96)
    // from the lower left corner; the adaptive stick takes a finger anywhere in its corner.
    const Case cases[] = {
        {"joystickOn=False",
         "at 1.3 touch down 1 280 624\nat 1.4 dump a.json\nat 1.9 dump b.json\nat 2.0 touch up 1 280 624\n"},
        {"joystickOn=True",
         "at 1.3 touch down 1 200 540\nat 1.35 touch move 1 290 540\nat 1.4 dump a.json\nat 1.9 dump b.json\n"
         "at 2.0 touch up 1 290 540\n"},
    };
    for (const Case& c : cases) {
        auto r = play(kFloorLevel, c.script, {"--set", c.layout});
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        auto a = r.dump("a.json"), b = r.dump("b.json");
        // The first press only ends the opening pause; holding it walks him right.
        EXPECT_FALSE(flag(a, "pauseStart")) << c.layout;
        EXPECT_GT(objectX(b, "runnerObject"), objectX(a, "runnerObject") + 0.3f) << c.layout;
    }
}

TEST(PlayGame, TheCameraFollowsTheRunnerPastTheBorder) {
    auto r = play(kFloorLevel,
                  "at 1.3 key down right\nat 3.5 key up right\nat 3.6 dump right.json\n"
                  "at 3.7 key down left\nat 5.5 key up left\nat 5.6 dump back.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    auto right = r.dump("right.json"), back = r.dump("back.json");
    const float runnerX = objectX(right, "runnerObject");
    EXPECT_GT(runnerX, columnX(30));
    const engine::Json* cam = findObject(right, "Main Camera");
    ASSERT_NE(cam, nullptr);
    // He stays at the border, give or take the step that crossed it.
    EXPECT_NEAR(runnerX - float((*cam)["x"].asNumber()), kFollowBorder, 0.06f);
    EXPECT_EQ((*cam)["y"].asNumber(), 0);
    EXPECT_LT(objectX(back, "runnerObject"), columnX(26));
    EXPECT_NEAR(objectX(back, "Main Camera"), 0, 0.06f);

    auto start = play(kRightLevel, "at 1.1 dump d.json\n");
    ASSERT_EQ(start.result.exitStatus, 0) << start.result.output;
    EXPECT_NEAR(objectX(start.dump("d.json"), "Main Camera"), columnX(30) - kFollowBorder, 0.001f);
}

TEST(PlayGame, TheStartOfALevelIsReportedToAnalytics) {
    auto r = play(kFloorLevel, "at 1.1 dump d.json\n");
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    const std::string lines = readText(r.dir / "data" / "analytics.jsonl");
    auto first = engine::Json::parse(lines.substr(0, lines.find('\n')));
    ASSERT_TRUE(first) << lines;
    EXPECT_EQ((*first)["event"].asString(), "E001_StartGame");
    const engine::Json& p = (*first)["params"];
    EXPECT_EQ(p["E001_version"].asString(), "1.48 76");
    EXPECT_FALSE(p["E001_turotial"].asBool());
    EXPECT_TRUE(p["E001_turotial"].isBool());
    EXPECT_EQ(p["E001_numLevel"].asString(), "4");
    EXPECT_EQ(p["E001_NumSkin"].asString(), "2");
    EXPECT_EQ(p["E001_ColorSheme"].asString(), "0");
    EXPECT_EQ(p["E001_language"].asString(), "English");
    EXPECT_FALSE(p["E001_platform"].asString().empty());
    EXPECT_EQ(p["E001_screen"].asString(), "1280*720");
    EXPECT_EQ(p["E001_namestore"].asString(), "Tarnwick");
}

TEST(PlayGame, FinishingTheLastTutorialPageReportsItAndGoesBackToTheMenu) {
    auto r = play(kTopLevel, kFirstStep + "at 5.5 dump later.json\n",
                  {"--set", "onTutorial=True", "--set", "tutorialNumPage=7"});
    ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
    expectMainMenu(r, "later.json");
    const std::string lines = readText(r.dir / "data" / "analytics.jsonl");
    std::vector<engine::Json> events;
    for (size_t from = 0, to; (to = lines.find('\n', from)) != std::string::npos; from = to + 1)
        if (auto e = engine::Json::parse(lines.substr(from, to - from))) events.push_back(*e);
    ASSERT_EQ(events.size(), 2u) << lines;
    EXPECT_TRUE(events[0]["params"]["E001_turotial"].asBool());
    EXPECT_EQ(events[1]["event"].asString(), "E001_StartGame");
    EXPECT_TRUE(events[1]["params"]["E001_turotial_OK"].asBool());
    EXPECT_EQ(events[1]["params"].members().size(), 1u);
}

// Screenshots of a full level in both skins and two colour schemes. They go to the test's temporary
// folder; BRICKFIRE_SCREENS=folder keeps them.
TEST(PlayGame, ScreenshotsOfALevelInBothSkins) {
    const char* keep = std::getenv("BRICKFIRE_SCREENS");
    for (int skin : {1, 2}) {
        for (int scheme : {0, 3}) {
            const std::string name = "level_skin" + std::to_string(skin) + "_scheme" + std::to_string(scheme) + ".png";
            // A fire press ends the opening pause, so the "get ready" banner is gone.
            auto r = play(kFieldLevel,
                          "at 1.3 key down z\nat 1.34 key up z\nat 1.6 shot " + name + "\nat 1.65 dump d.json\n",
                          {"--screen", "1280x720", "--set", "onAI=True", "--set", "numSkin=" + std::to_string(skin),
                           "--set", "colorScheme=" + std::to_string(scheme)});
            ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
            const std::string png = readText(r.dir / name);
            ASSERT_GT(png.size(), 24u) << name;
            auto be32 = [&](size_t at) {
                return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                       uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
            };
            EXPECT_EQ(png.substr(1, 3), "PNG");
            EXPECT_EQ(be32(16), 1280u);
            EXPECT_EQ(be32(20), 720u);
            // Every sprite the scene asked for exists: no placeholder is drawn.
            const engine::Json dump = r.dump("d.json");  // kept alive for the loop
            for (auto& line : dump["log"].items())
                EXPECT_EQ(line.asString().find("no sprite named"), std::string::npos) << line.asString();
            if (keep) writeText(std::filesystem::path(keep) / name, png);
        }
    }
}
