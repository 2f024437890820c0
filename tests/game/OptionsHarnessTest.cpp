// The options scene through the real program: the loading canvas and the list, Escape stepping
// back one screen, the settings switches and Default, the frame-rate choice and readout, skin and
// scheme changes, the privacy-policy button, and a keyboard-only session whose choices reach play
// and survive a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/services/Image.h"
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
// The list shows 0.5 s after the scene starts.
constexpr double kReady = 0.7;

using Screens = std::vector<std::string>;
// Screens are compared as ordered lists, so the backdrop has to come second here as it does in the
// dump.
const Screens kList = {"canvasOptions", "canvasBackdrop"};

// One line of the script the program plays. std::to_string writes six decimals, so 0.3 with "quit"
// becomes "at 0.300000 quit".
std::string at(double t, const std::string& line) { return "at " + std::to_string(t) + " " + line + "\n"; }
// A key pressed and let go.
std::string tapKey(double& t, const std::string& key, double gap = 0.15) {
    std::string s = at(t, "key down " + key) + at(t + 0.05, "key up " + key);
    t += gap;
    return s;
}

// Each test writes a timed script, lets the real program play it without a window, and judges the
// result from the JSON dumps the script asked for. Nothing is called inside the program directly.
class OptionsHarness : public testing_support::ProgramHarness {
protected:
    // Runs the options scene with `body` and a final dump "end.json" at `end`.
    engine::Json run(const std::string& body, double end, const std::vector<std::string>& sets = {},
                     std::vector<std::string> args = {}) {
        for (const char* a : {"--scene", "002_Options", "--levels"}) args.push_back(a);
        args.push_back(kLevels);
        for (auto& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        // The program quits only after the last dump, 0.05 s later, so the file is there to be
        // read. A bad exit status is reported with the program's output, and the dump is still
        // read afterwards.
        auto r = runHeadless(dir, args, body + at(end, "dump end.json") + at(end + 0.05, "quit"));
        EXPECT_EQ(r.exitStatus, 0) << r.output;
        return dump("end.json");
    }
    static Screens screens(const engine::Json& d) {
        Screens out;
        for (auto& s : state(d, "canvasOptions")["shownScreens"].items()) out.push_back(s.asString());
        return out;
    }
    // The settings switches as shown, 0 to 7.
    static std::vector<bool> switches(const engine::Json& d) {
        // The position in the list is the number in the button's name: "press but_06" changes
        // entry 6.
        std::vector<bool> out;
        for (auto& s : state(d, "canvasSetting")["onTrigger"].items()) out.push_back(s.asBool());
        return out;
    }
};

TEST_F(OptionsHarness, LoadingForHalfASecondThenTheListOverTheBackdrop) {
    // The two dumps stand on either side of the half second: 0.3 s is still loading, 0.55 s
    // already shows the list.
    auto d = run(at(0.3, "dump early.json") + at(0.55, "dump list.json"), 1.0, {"numSkin=1"});
    EXPECT_EQ(screens(dump("early.json")), Screens{"canvasLoad"});
    EXPECT_EQ(dump("early.json")["texts"]["loadText"].asString(), "LOADING ...");
    EXPECT_EQ(screens(dump("list.json")), kList);
    EXPECT_EQ(state(d, "canvasOptions")["focused"].asString(), "ButtonSetting") << "a TV player lands on the list";
    EXPECT_FALSE(active(d, "ButtonPrivacy")) << "shown only for the store that asks for it";
    EXPECT_FALSE(active(d, "ButtonDes")) << "no news feed has given a special video";
    EXPECT_EQ(d["texts"]["fps"].asString(), "");
}

TEST_F(OptionsHarness, RussianCaptions) {
    auto d = run("", 1.0, {}, {"--lang", "rus"});
    EXPECT_EQ(d["texts"]["OptionsTitle"].asString(), "НАСТРОЙКИ");
    EXPECT_EQ(d["texts"]["ButtonSettingText"].asString(), "ПАРАМЕТРЫ ИГРЫ");
    EXPECT_EQ(d["texts"]["ButtonMenuText"].asString(), "МЕНЮ");
}

TEST_F(OptionsHarness, EscapeHeldOnTheSettingsReturnsToTheListOnceAndStaysInTheScene) {
    // With t at 0.8 Escape goes down at 1.0 and is held until 2.7. The dump at 1.1 shows the step
    // back, the one at 2.6 that 1.6 s of holding added no second step. Only the new press at 2.8
    // leaves the scene.
    double t = kReady + 0.1;
    std::string s = at(t, "press ButtonSetting") + at(t + 0.2, "key down escape") + at(t + 0.3, "dump back.json") +
                    at(t + 1.8, "dump held.json") + at(t + 1.9, "key up escape") + at(t + 2.0, "key down escape") +
                    at(t + 2.05, "key up escape");
    auto d = run(s, t + 2.1);
    EXPECT_EQ(screens(dump("back.json")), kList);
    EXPECT_EQ(state(dump("back.json"), "canvasOptions")["focused"].asString(), "ButtonSetting");
    auto held = dump("held.json");
    EXPECT_EQ(held["scene"].asString(), "002_Options") << "the same held key does not also leave the options";
    EXPECT_EQ(screens(held), kList);
    EXPECT_EQ(d["scene"].asString(), "001_MainMenu") << "a new press on the list goes back to the menu";
}

TEST_F(OptionsHarness, EscapeClosesAnOpenHelpFirst) {
    double t = kReady + 0.1;
    // Escape goes down at t + 1.4 and is never let go, so the final dump, 1.1 s later, shows that
    // one press closes the help and nothing more.
    std::string s = at(t, "press ButtonStyle") + at(t + 0.6, "press canvasStyleHelp") + at(t + 1.4, "key down escape") +
                    at(t + 1.5, "dump closed.json");
    auto d = run(s, t + 2.5);
    auto closed = dump("closed.json");
    EXPECT_FALSE(active(closed, "canvasStyleHelpWindow"));
    EXPECT_EQ(screens(closed), Screens({"canvasStyle", "canvasBackdrop"}));
    EXPECT_EQ(screens(d), Screens({"canvasStyle", "canvasBackdrop"})) << "still held: the screen stays";
}

TEST_F(OptionsHarness, UnlimitedBigFireAndBigFireSwitchEachOther) {
    double t = kReady + 0.1;
    // Two presses, one in each direction: switching unlimited BigFire on brings plain BigFire with
    // it, and switching plain BigFire off takes the unlimited one away.
    std::string s = at(t, "press ButtonSetting") + at(t + 0.2, "press but_06") + at(t + 0.3, "dump on.json") +
                    at(t + 0.4, "press but_01");
    auto d = run(s, t + 0.5);
    auto on = dump("on.json");
    EXPECT_TRUE(on["balance"]["bigFire99"].asBool());
    EXPECT_TRUE(on["balance"]["onBigFire"].asBool());
    EXPECT_TRUE(switches(on)[6]);
    EXPECT_TRUE(switches(on)[1]);
    EXPECT_FALSE(d["balance"]["onBigFire"].asBool());
    EXPECT_FALSE(d["balance"]["bigFire99"].asBool());
    EXPECT_FALSE(switches(d)[1]);
    EXPECT_FALSE(switches(d)[6]);
}

TEST_F(OptionsHarness, SwitchesShowTheStateAndNoEnemyOnMeansRobotsOff) {
    // Sound, BigFire, easy mode, no enemy, open levels, lives, BigFire; the spare one is never set.
    auto d = run(at(kReady + 0.1, "press ButtonSetting"), kReady + 0.3,
                 {"onSound=False", "onSlowMode=True", "onAI=False", "unlockLevels=True", "lives99=False",
                  "bigFire99=True", "onBigFire=False"});
    // Entry 3 means "no enemy", so it is lit by onAI=False. Entry 1 is lit although onBigFire was
    // given as False, because bigFire99 is on.
    EXPECT_EQ(switches(d), (std::vector<bool>{false, true, true, true, true, false, true, false}));
    EXPECT_TRUE(d["balance"]["bigFire99"].asBool()) << "showing BigFire off does not clear unlimited BigFire";
    EXPECT_FALSE(d["balance"]["onAI"].asBool());

    // A second run without given settings reaches the same state by a press: the switch goes on
    // and the robots go off.
    auto robots = run(at(kReady + 0.1, "press ButtonSetting") + at(kReady + 0.3, "press but_03"), kReady + 0.4);
    EXPECT_FALSE(robots["balance"]["onAI"].asBool());
    EXPECT_TRUE(switches(robots)[3]);
}

TEST_F(OptionsHarness, DefaultShowsTheGentleSettings) {
    double t = kReady + 0.1;
    auto d =
        run(at(t, "press ButtonSetting") + at(t + 0.2, "press ButtonDefault"), t + 0.3,
            {"onSound=False", "onSlowMode=False", "onAI=False", "unlockLevels=True", "lives99=True", "bigFire99=True"});
    // Sound on, easy mode on, robots on, levels closed, normal lives, normal BigFire.
    const std::vector<bool> want = {true, true, true, false, false, false, false, false};
    EXPECT_EQ(switches(d), want);
    const auto& b = d["balance"];
    EXPECT_TRUE(b["onSound"].asBool());
    EXPECT_TRUE(b["onSlowMode"].asBool());
    EXPECT_TRUE(b["onAI"].asBool());
    EXPECT_FALSE(b["unlockLevels"].asBool());
    EXPECT_FALSE(b["lives99"].asBool());
    EXPECT_FALSE(b["bigFire99"].asBool());
}

TEST_F(OptionsHarness, DeviceRateFollowsTheDisplayFromSixtyOne) {
    struct Case {
        const char* refresh;
        int want;
    };
    // 120 is taken as it is, 60 is the floor, and 50 is raised to it. Each run starts from choice
    // 3, so the 0 found afterwards comes from the press.
    for (const Case& c : {Case{"120", 120}, Case{"60", 60}, Case{"50", 60}}) {
        double t = kReady + 0.1;
        auto d = run(at(t, "press ButtonFps") + at(t + 0.2, "press ButtonFps0"), t + 0.3, {"frameRateChoice=3"},
                     {"--refresh-rate", c.refresh});
        EXPECT_EQ(d["balance"]["frameRate"].asInt(), c.want) << c.refresh;
        EXPECT_EQ(d["balance"]["frameRateChoice"].asInt(), 0);
    }
}

TEST_F(OptionsHarness, FiveTapsShowTheReadoutAndFiveMoreHideIt) {
    double t = kReady + 0.1;
    std::string s;
    // Adds n presses 0.05 s apart and leaves t just after the last one, where the next step can
    // begin.
    auto taps = [&](int n) {
        for (int i = 0; i < n; ++i, t += 0.05) s += at(t, "press fps");
    };
    taps(4);
    // The fifth tap comes 0.65 s after the fourth, so the count has to survive a pause of that
    // length.
    t += 0.6;
    s += at(t, "dump four.json");
    taps(1);
    // Gives the readout time to measure before it is dumped; its text is a rate, not a fixed
    // label.
    t += 1.2;
    s += at(t, "dump shown.json");
    taps(5);
    auto d = run(s, t + 0.7, {}, {"--fps", "30", "--refresh-rate", "120"});
    EXPECT_EQ(dump("four.json")["texts"]["fps"].asString(), "");
    // Drawn frames per second, not simulation steps.
    EXPECT_EQ(dump("shown.json")["texts"]["fps"].asString(), "30.00 FPS 120 DFR");
    EXPECT_TRUE(dump("shown.json")["balance"]["onFps"].asBool());
    EXPECT_EQ(d["texts"]["fps"].asString(), "");
}

TEST_F(OptionsHarness, SkinTilesReportingAtSetUpChangeNothingAndAPressReloads) {
    for (int skin : {1, 2}) {
        // 3 - skin turns 1 into 2 and 2 into 1, so each skin is changed to the other.
        const std::string other = std::to_string(3 - skin);
        double t = kReady + 0.1;
        std::string s = at(t, "dump settled.json") + at(t + 0.1, "press ButtonStyle") +
                        at(t + 0.3, "press StyleBlock_" + other) + at(t + 0.35, "dump reload.json");
        auto d = run(s, t + 1.2, {"numSkin=" + std::to_string(skin)});
        auto settled = dump("settled.json");
        EXPECT_EQ(settled["balance"]["numSkin"].asInt(), skin);
        EXPECT_EQ(screens(settled), kList) << "the scene did not reload itself";
        EXPECT_FALSE(state(settled, "canvasOptions")["blockToggle"].asBool());
        EXPECT_EQ(screens(dump("reload.json")), Screens{"canvasLoad"});
        EXPECT_EQ(d["balance"]["numSkin"].asInt(), 3 - skin);
        EXPECT_EQ(screens(d), kList);
    }
}

TEST_F(OptionsHarness, TheCurrentSchemesSwatchStillReloads) {
    double t = kReady + 0.1;
    // Pressing the scheme already in use changes no value, so the loading canvas is the only proof
    // of the reload. The next press waits 0.7 s, until the list is up again.
    std::string s = at(t, "press ButtonColor") + at(t + 0.3, "press ColorTheme_2") + at(t + 0.35, "dump same.json") +
                    at(t + 1.0, "press ButtonColor") + at(t + 1.2, "press ColorTheme_4");
    auto d = run(s, t + 1.25, {"colorScheme=2"});
    auto same = dump("same.json");
    EXPECT_EQ(screens(same), Screens{"canvasLoad"});
    EXPECT_EQ(same["balance"]["colorScheme"].asInt(), 2);
    EXPECT_EQ(d["balance"]["colorScheme"].asInt(), 4);
    EXPECT_EQ(screens(d), Screens{"canvasLoad"});
}

TEST_F(OptionsHarness, PrivacyPolicyOpensTheHttpsPageOfTheSettingsHost) {
    // The button exists for the player only with onGoogle set. The address is read from the
    // canvas's own record of what it opened.
    auto d = run(at(kReady + 0.1, "press ButtonPrivacy"), kReady + 0.2, {"onGoogle=True"});
    EXPECT_EQ(state(d, "canvasOptions")["opened"].asString(),
              "https://www.brickfire.example/Privacy_Policy/privacy_policy_Gildmole.html");
}

TEST_F(OptionsHarness, TopTenComesBackToTheList) {
    double t = kReady + 0.1;
    // RatingClose is pressed 1.3 s after the table was opened, so that the screen is ready to
    // accept it.
    auto d =
        run(at(t, "press ButtonTopTen") + at(t + 0.2, "dump top.json") + at(t + 1.3, "press RatingClose"), t + 1.4);
    EXPECT_EQ(screens(dump("top.json")), Screens({"canvasLocalRating", "canvasBackdrop"}));
    EXPECT_EQ(dump("top.json")["texts"]["name_00"].asString(), "OLIVER");
    EXPECT_EQ(screens(d), kList);
}

// Screenshots of every options screen in both skins and in schemes 0 and 4. They go to the test's
// temporary folder; BRICKFIRE_SCREENS=folder keeps them.
TEST_F(OptionsHarness, ScreenshotsOfEveryScreen) {
    // Null when the variable is not set; the pictures are then checked but not copied.
    const char* keep = std::getenv("BRICKFIRE_SCREENS");
    // The name goes into the file name and the button opens the screen. The list has no button, as
    // it is already up, and so gets no Escape either: that would leave the options for the menu.
    const std::vector<std::pair<std::string, std::string>> screensToShoot = {{"list", ""},
                                                                             {"settings", "ButtonSetting"},
                                                                             {"skin", "ButtonStyle"},
                                                                             {"colours", "ButtonColor"},
                                                                             {"framerate", "ButtonFps"},
                                                                             {"topten", "ButtonTopTen"},
                                                                             {"credits", "ButtonCredits"}};
    // Four runs of the program, one for each pair of skin and scheme; the tag keeps their files
    // apart in the shared folder.
    for (int skin : {1, 2})
        for (int scheme : {0, 4}) {
            const std::string tag = "skin" + std::to_string(skin) + "_scheme" + std::to_string(scheme);
            double t = kReady;
            std::string s = at(0.2, "shot loading_" + tag + ".png");
            for (auto& [name, button] : screensToShoot) {
                if (!button.empty()) s += at(t, "press " + button);
                s += at(t + 0.3, "shot " + name + "_" + tag + ".png");
                // Back by Escape, once each screen's guard has passed.
                if (!button.empty()) s += at(t + 1.1, "key down escape") + at(t + 1.15, "key up escape");
                // Each screen takes 1.6 s: shot at 0.3, Escape at 1.1, let go at 1.15, which
                // leaves 0.45 s for the list to return before the next button is pressed.
                t += 1.6;
            }
            s += at(t, "press canvasOptionsHelp") + at(t + 0.2, "shot help_" + tag + ".png");
            auto d = run(s, t + 0.3, {"numSkin=" + std::to_string(skin), "colorScheme=" + std::to_string(scheme)},
                         {"--screen", "1280x720"});
            // A missing sprite does not stop the program, it only leaves a line in the log, so the
            // picture's size alone would not reveal it.
            for (auto& line : d["log"].items())
                EXPECT_EQ(line.asString().find("no sprite named"), std::string::npos) << line.asString();
            // These two are shot outside the loop over the buttons, so they are added by hand.
            // That makes nine pictures for each pair and 36 in all.
            std::vector<std::string> names = {"loading", "help"};
            for (auto& [name, button] : screensToShoot) names.push_back(name);
            for (auto& name : names) {
                const std::string file = name + "_" + tag + ".png";
                const std::string png = readText(dir / file);
                // An empty or cut-off file stops the test here with its name, before anything
                // tries to decode it.
                ASSERT_GT(png.size(), 24u) << file;
                auto image = engine::Image::decode(std::vector<uint8_t>(png.begin(), png.end()));
                ASSERT_TRUE(image.has_value()) << file;
                EXPECT_EQ(image->width(), 1280) << file;
                if (keep) writeText(std::filesystem::path(keep) / file, png);
            }
        }
}

// From a fresh data folder, keys alone: the style, the menu, the options (robots off, unlimited
// lives, scheme 4), back, level 1; then a restart on the same folder.
TEST(OptionsEndToEndHarness, KeyboardChoicesReachPlayAndSurviveARestart) {
    TempDir dir;
    const std::vector<std::string> args = {"--levels", kLevels, "--screen", "1280x720"};
    double t = 3.6;  // the style scene is up
    std::string s = tapKey(t, "return", 1.0);  // START: the main menu
    // First press lands on NEW GAME; down three rows and two to the left is OPTIONS.
    for (const char* k : {"down", "down", "down", "down", "left", "left"}) s += tapKey(t, k);
    s += tapKey(t, "return", 1.1);  // the list, focus on GAME SETTINGS
    s += tapKey(t, "return", 0.3);  // the settings, focus on SOUND
    // The two returns switch the robots off and unlimited lives on; the game dump and the restart
    // below confirm both. Each arrow depends on where the one before left the focus, so a change
    // in the layout of the screen breaks this path.
    for (const char* k : {"down", "down", "return", "right", "up", "up", "return"}) s += tapKey(t, k);
    s += at(t, "dump settings.json");
    s += tapKey(t, "escape", 0.6);  // the list, focus back on GAME SETTINGS
    s += tapKey(t, "down");  // COLOURS
    s += tapKey(t, "return", 0.4);  // the swatches, focus on the current one
    for (const char* k : {"down", "right"}) s += tapKey(t, k);
    // The gap of 1.0 s covers the loading canvas that follows a change of scheme; a shorter one
    // would send Escape while the scene is still starting.
    s += tapKey(t, "return", 1.0);  // scheme 4: the scene reloads
    s += at(t, "dump reloaded.json");
    s += tapKey(t, "escape", 1.0);  // the main menu
    s += tapKey(t, "down");  // NEW GAME
    s += tapKey(t, "return", 0.6);  // the level choice, focus on START
    s += tapKey(t, "return", 2.0);  // level 1
    s += at(t, "dump game.json") + at(t + 0.1, "quit");
    auto r = runHeadless(dir, args, s);
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    // Guards the purpose of the session: a pointer or direct press slipped into the script would
    // no longer prove that keys are enough. The spaces make the words match only as script
    // commands.
    for (const char* unwanted : {" tap ", " press ", " touch "}) ASSERT_EQ(s.find(unwanted), std::string::npos);

    auto settings = readJson(dir / "settings.json");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ((*settings)["scene"].asString(), "002_Options");
    auto reloaded = readJson(dir / "reloaded.json");
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ((*reloaded)["balance"]["colorScheme"].asInt(), 4);
    auto game = readJson(dir / "game.json");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ((*game)["scene"].asString(), "003_Game");
    EXPECT_EQ((*game)["balance"]["colorScheme"].asInt(), 4);
    EXPECT_EQ((*game)["balance"]["numLives"].asInt(), 99);
    int robots = 0, bricks = 0;
    for (auto& o : (*game)["objects"].items()) {
        // Only active enemies count as robots, while bricks count in any state. Without the brick
        // check, zero robots would also be true of a level that never loaded.
        if (o["tag"].asString() == "enemy" && o["active"].asBool()) ++robots;
        if (o["tag"].asString() == "block_1") ++bricks;
    }
    EXPECT_EQ(robots, 0);
    EXPECT_GT(bricks, 0) << "the level was built";

    // The restart reads the var record; its level choice draws the previews in scheme 4, exactly as
    // a first run set to those values does. `from`: when the main menu has come up.
    auto look = [](double from) {
        double k = from + 0.7;
        std::string out = tapKey(k, "down");
        out += tapKey(k, "return");
        return out + at(k + 1.5, "shot newgame.png") + at(k + 1.55, "dump menu.json") + at(k + 1.6, "quit");
    };
    // Past the start-up scene's stages and the menu's loading canvas.
    const std::string later = look(3.3);
    // The same folder and the same arguments, without any --set: the values checked below can only
    // come from what the first session saved.
    auto again = runHeadless(dir, args, later);
    ASSERT_EQ(again.exitStatus, 0) << again.output;
    auto menu = readJson(dir / "menu.json");
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ((*menu)["scene"].asString(), "001_MainMenu");
    EXPECT_FALSE((*menu)["balance"]["onAI"].asBool());
    EXPECT_TRUE((*menu)["balance"]["lives99"].asBool());
    EXPECT_EQ((*menu)["balance"]["colorScheme"].asInt(), 4);

    TempDir fresh;
    // The records exist but are empty, so they bring no choices of their own and the --set list
    // below decides.
    for (const char* f : {"var148.dgm", "rating148.dgm", "control148.dgm"}) writeText(fresh / "data" / f, "");
    // Starting straight in the menu skips the start-up scene, which is why look() gets 0.5 here
    // and 3.3 above.
    std::vector<std::string> freshArgs = {"--scene", "001_MainMenu"};
    freshArgs.insert(freshArgs.end(), args.begin(), args.end());
    // The first three are the choices checked in the restarted menu. The others bring the
    // remaining state in line, since the pictures are compared pixel by pixel.
    for (const char* set :
         {"colorScheme=4", "onAI=False", "lives99=True", "numSkin=2", "onSlowMode=True", "skinSelect=False"}) {
        freshArgs.push_back("--set");
        freshArgs.push_back(set);
    }
    auto reference = runHeadless(fresh, freshArgs, look(0.5));
    ASSERT_EQ(reference.exitStatus, 0) << reference.output;
    // A lambda that returns a value cannot use ASSERT, so a picture that does not decode comes
    // back as an empty image and is caught by the checks after the calls.
    auto decode = [](const TempDir& d) {
        const std::string png = readText(d / "newgame.png");
        auto image = engine::Image::decode(std::vector<uint8_t>(png.begin(), png.end()));
        return image ? *image : engine::Image();
    };
    engine::Image a = decode(dir), b = decode(fresh);
    ASSERT_FALSE(a.empty());
    // The loop reads the same coordinates from both pictures, so their widths have to agree first.
    ASSERT_EQ(a.width(), b.width());
    // The centre preview: 512 x 352 units around (640, 304) from the top.
    int differing = 0;
    // Rows are counted from the bottom here: 128 to 480 from the top becomes 240 to 591, which is
    // 352 rows, and x from 384 to 895 gives 512 columns. Counting every differing pixel, instead
    // of stopping at the first, lets a failure show how large the difference is.
    for (int y = 720 - 480; y < 720 - 128; ++y)
        for (int x = 384; x < 896; ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
