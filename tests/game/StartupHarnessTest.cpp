// The start-up through the real program: the delayed-call chain and the files it makes, the style
// scene and what the next start remembers of it, the frame-rate rule, the colour scheme on screen,
// and the game-over and top-ten canvases in the main menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/Device.h"
#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/loadsave/CrpData.h"
#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// One fixed identifier goes to the program on its command line and into the test's own encryption
// in storedVar, so a line written by either side can be read by the other. If the two differed,
// the prepared files would count as unreadable.
constexpr const char* kDevice = "startup-test-device-7f3a";

// The list is taken by value and the option pair goes in front, so the caller's own options keep
// their order behind it.
std::vector<std::string> withDevice(std::vector<std::string> args) {
    args.insert(args.begin(), {"--device-id", kDevice});
    return args;
}

// rfind with position 0 can match only at the start of the line, so this is a "starts with" test:
// a line that mentions the phrase further on is not counted.
int createdFiles(const engine::Json& dump) {
    int n = 0;
    for (auto& line : dump["log"].items())
        if (line.asString().rfind("create new file ", 0) == 0) ++n;
    return n;
}

// Returns a pointer into the dump itself, so the dump must outlive it. The result is null when the
// object is not in the scene.
const engine::Json* stateOf(const engine::Json& dump, const std::string& object) {
    const engine::Json* o = findObject(dump, object);
    return o ? &(*o)["state"] : nullptr;
}

// A var record line as this device stores it.
std::string storedVar(const std::string& record) {
    // Encryption takes the device from the global services, so a local Device is put there for the
    // one call.
    engine::Device device;
    device.identifier = kDevice;
    auto& s = engine::services();
    auto saved = s;
    s.device = &device;
    std::string line = CrpData::encrypt(record);
    // Put back before returning: `device` dies with this function, and the services would
    // otherwise keep a pointer to it.
    s = saved;
    return line;
}

// The default var record with field `index` replaced.
std::string defaultVarWith(int index, const std::string& value) {
    // The record has 27 fields, numbered from 0. The tests use 10 (continue level), 18 (colour
    // scheme), 19 (skin) and 22 (frame-rate choice).
    std::string rec = "True&&False&True&False&False&False&&100&0&0&6&&&1.1&&&False&0&2&True&True&0&&False&4.459876&400";
    std::vector<std::string> f;
    size_t start = 0;
    // Empty fields are kept: "True&&False" gives "True", "" and "False". Dropping them would shift
    // the fields behind them, and `index` would hit the wrong one.
    for (size_t p; (p = rec.find('&', start)) != std::string::npos; start = p + 1)
        f.push_back(rec.substr(start, p - start));
    // The last field has no separator after it, so the loop leaves it over.
    f.push_back(rec.substr(start));
    // No range check: `index` must lie in 0 to 26.
    f[size_t(index)] = value;
    std::string out;
    // The separator goes before each field but the first, so with the one field replaced the rest
    // of the record comes out character for character as it was.
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "&" : "") + f[i];
    return out;
}

// The menu opened: the real one is in the later dump; the lead's stand-in ends the run as it opens
// and says so in the log.
bool reachedMenu(const TempDir& dir, const std::string& laterDump) {
    // A dump that exists decides alone; the log is consulted only when there is none. A test that
    // runs the program twice in one directory must therefore delete both in between.
    if (auto d = readJson(dir / laterDump)) return (*d)["scene"].asString() == "001_MainMenu";
    return readText(dir / "data" / "log.txt").find("001_MainMenu requested") != std::string::npos;
}

TEST(StartupHarness, FirstRunMakesThreeEmptyFilesAndOpensTheStyleScene) {
    TempDir dir;
    auto r =
        runHeadless(dir, withDevice({}), "at 0.5 dump a.json\nat 2.2 dump b.json\nat 2.4 dump c.json\nat 2.5 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto a = readJson(dir / "a.json"), b = readJson(dir / "b.json"), c = readJson(dir / "c.json");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ((*a)["scene"].asString(), "Loading");
    EXPECT_EQ((*a)["texts"]["VersionText"].asString(), "VERSION 1.48");
    EXPECT_FALSE((*a)["balance"]["playerInput"].isNull()) << "the input action map exists from the start";
    // At 0.5 s no file has been looked for long enough to be created; the first one is due at 1.3
    // s.
    EXPECT_EQ(createdFiles(*a), 0);
    // Each file is created half a second after its read: control 1.3 s, var 1.8 s, rating 2.3 s.
    // The line is logged once the file is on the disk, which a headless run may outpace.
    EXPECT_EQ((*b)["scene"].asString(), "Loading");
    // Upper bounds, not exact counts: by 2.2 s the control and var files are due, by 2.4 s all
    // three, but their log lines may come later. The exact count is taken below from the log on
    // disk, after the process has ended.
    EXPECT_LE(createdFiles(*b), 2);
    EXPECT_LE(createdFiles(*c), 3);
    const std::string log = readText(dir / "data" / "log.txt");
    int logged = 0;
    for (size_t at = log.find("create new file "); at != std::string::npos; at = log.find("create new file ", at + 1))
        ++logged;
    EXPECT_EQ(logged, 3);
    // The style scene follows the last file: rating is due at 2.3 s, so 2.2 s still shows Loading
    // and 2.4 s shows the new scene.
    EXPECT_EQ((*c)["scene"].asString(), "000_SelectStyle");
    EXPECT_TRUE((*c)["canvases"]["CanvasSelect"].asBool());
    for (const char* f : {"control148.dgm", "rating148.dgm"}) {
        ASSERT_TRUE(fs::exists(dir / "data" / f)) << f;
        EXPECT_EQ(fs::file_size(dir / "data" / f), 0u) << f;
    }
    // Only its existence is checked, not a size of 0, because the var record is written when the
    // program ends.
    EXPECT_TRUE(fs::exists(dir / "data" / "var148.dgm"));
}

TEST(StartupHarness, ChosenStyleOpensTheMenuAndTheNextStartGoesStraightThere) {
    TempDir dir;
    // The dump at 2.725 s falls into the short gap between the confirmation at 2.7 s and the
    // change of scene, the one moment when the loading canvas is up and the choice is already in
    // the balance.
    auto r1 = runHeadless(dir, withDevice({}),
                          "at 2.6 press StyleBlock_1\nat 2.7 press ButtonSelect\nat 2.725 dump a.json\n"
                          "at 3.0 dump b.json\nat 3.1 quit\n");
    ASSERT_EQ(r1.exitStatus, 0) << r1.output;
    auto a = readJson(dir / "a.json");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)["balance"]["numSkin"].asInt(), 1);
    EXPECT_FALSE((*a)["balance"]["skinSelect"].asBool());
    // Skin 1 turns slow mode off; skin 2 would turn it on.
    EXPECT_FALSE((*a)["balance"]["onSlowMode"].asBool());
    EXPECT_TRUE((*a)["canvases"]["CanvasLoad"].asBool());
    EXPECT_TRUE(reachedMenu(dir, "b.json"));

    // The choice was saved when the program ended.
    fs::remove(dir / "a.json");
    // reachedMenu would otherwise accept the first run's dump or log line as proof for the second
    // run.
    fs::remove(dir / "b.json");
    fs::remove(dir / "data" / "log.txt");
    // No button is pressed this time, so skin 1 and the cleared skinSelect can come only from the
    // record saved by the first run. With skinSelect still set, the style scene would open instead
    // of the menu.
    auto r2 = runHeadless(dir, withDevice({}), "at 2.2 dump a.json\nat 2.45 dump b.json\nat 2.5 quit\n");
    ASSERT_EQ(r2.exitStatus, 0) << r2.output;
    auto a2 = readJson(dir / "a.json");
    ASSERT_TRUE(a2);
    EXPECT_EQ((*a2)["balance"]["numSkin"].asInt(), 1);
    EXPECT_FALSE((*a2)["balance"]["skinSelect"].asBool());
    EXPECT_TRUE(reachedMenu(dir, "b.json"));
}

TEST(StartupHarness, FrameRateFollowsTheDisplayOrTheSavedChoice) {
    // In the last case the saved choice 3 means 30 frames a second and wins over the 144 Hz
    // display. The others have no record, so the default choice 0 follows the display.
    struct Case {
        std::string refresh;
        int savedChoice;  // -1: no saved record
        int expected;
    } cases[] = {
        {"90", -1, 90},
        {"60", -1, 60},
        {"0", -1, 60},  // no rate reported: 60 Hz, never a target of 0
        {"144", 3, 30},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Field 22 holds the frame-rate choice. The file has to be there before the program
        // starts, and without a saved choice it must be absent altogether.
        if (c.savedChoice >= 0)
            writeText(dir / "data" / "var148.dgm", storedVar(defaultVarWith(22, std::to_string(c.savedChoice))) + "\n");
        // The var record is read at about 1.3 s, half a second before its file would be created,
        // so a dump at 1.4 s already shows the final rate.
        auto r = runHeadless(dir, withDevice({"--refresh-rate", c.refresh}),
                             "at 1.4 dump a.json\nat 2.5 dump b.json\nat 2.55 quit\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto a = readJson(dir / "a.json"), b = readJson(dir / "b.json");
        ASSERT_TRUE(a && b) << c.refresh;
        EXPECT_EQ((*a)["balance"]["frameRate"].asInt(), c.expected) << c.refresh;
        const engine::Json* loading = stateOf(*a, "Loading");
        ASSERT_TRUE(loading);
        // The balance value is what was computed; the object's state is what was handed on as the
        // target. Both are checked, since one could be right without the other.
        EXPECT_EQ((*loading)["targetFrameRate"].asInt(), c.expected) << c.refresh;
        // And it holds in the first scene after the start-up.
        const engine::Json* select = stateOf(*b, "SelectStyle");
        ASSERT_TRUE(select) << (*b)["scene"].asString();
        EXPECT_EQ((*select)["targetFrameRate"].asInt(), c.expected) << c.refresh;
    }
}

TEST(StartupHarness, SavedControlLineIsKeptAsItIsAndAnEmptyOrUnreadableOneMeansTheDefaults) {
    // The first two files hold a blank line and text that does not decrypt. Both must give an
    // empty control line, not an error or the raw text. The third must come back whole, with its
    // fields unsplit.
    struct Case {
        std::string file;
        std::string expected;
    } cases[] = {
        {"\n", ""},
        {"not a line of ours\n", ""},
        {storedVar("0.5&0.25&fire") + "\n", "0.5&0.25&fire"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeText(dir / "data" / "control148.dgm", c.file);
        auto r = runHeadless(dir, withDevice({}), "at 1.4 dump a.json\nat 1.45 quit\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto a = readJson(dir / "a.json");
        ASSERT_TRUE(a) << c.file;
        EXPECT_EQ((*a)["balance"]["controlLine"].asString(), c.expected) << c.file;
    }
}

TEST(StartupHarness, QuittingBeforeTheSavedRecordIsReadKeepsIt) {
    TempDir dir;
    const std::string saved = storedVar(defaultVarWith(10, "9")) + "\n";  // continue at level 9
    writeText(dir / "data" / "var148.dgm", saved);
    // At 1.0 s the var record, due at about 1.3 s, has not been read, so the balance still holds
    // defaults. Saving those at exit would wipe out the player's progress.
    auto early = runHeadless(dir, withDevice({}), "at 1.0 quit\n");
    ASSERT_EQ(early.exitStatus, 0) << early.output;
    EXPECT_EQ(readText(dir / "data" / "var148.dgm"), saved) << "defaults must not replace the saved game";

    auto later = runHeadless(dir, withDevice({}), "at 1.5 dump a.json\nat 1.6 quit\n");
    ASSERT_EQ(later.exitStatus, 0) << later.output;
    auto a = readJson(dir / "a.json");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)["balance"]["numLevelContinue"].asInt(), 9);
    // Comparing whole files demands that every field survives reading and writing in the same text
    // form, 1.1 and 4.459876 included, and that encrypting an equal record gives an equal line.
    EXPECT_EQ(readText(dir / "data" / "var148.dgm"), saved) << "written back at exit, unchanged";
}

// The window manager's close and SIGTERM end the frame loop the same way; SIGTERM can be sent.
TEST(StartupHarness, TerminatedProcessStillSavesTheVarRecord) {
    TempDir dir;
    // The quit at 90000 s and the limit of 100000 s lie far beyond the test's own wait, so it is
    // the signal that ends the run. The dump serves as the sign that the start-up has got past its
    // file reads.
    writeText(dir / "script.txt", "at 2.0 dump ready.json\nat 90000 quit\n");
    // Built before the fork and held in variables, so the c_str() pointers handed to execl stay
    // valid in the child.
    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child changes into the test directory so that ready.json lands where the parent polls
    // for it, up to 600 times 20 ms, or 12 s. _exit is reached only when execl fails; it ends the
    // child without running the test program's exit handlers.
    if (pid == 0) {
        ::chdir(dir.path().c_str());
        ::execl(BRICKFIRE_BIN, BRICKFIRE_BIN, "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
                "--device-id", kDevice, "--max-seconds", "100000", "--set", "numSkin=1", "--set", "colorScheme=4",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The run is far from its end once the start-up has read the files.
    for (int i = 0; i < 600 && !fs::exists(dir / "ready.json"); ++i) ::usleep(20000);
    ::usleep(50000);
    ::kill(pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child and also guarantees that its last write is finished before the file
    // is read. A process killed outright by the signal would fail WIFEXITED.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::string line = readText(dir / "data" / "var148.dgm");
    ASSERT_FALSE(line.empty()) << "nothing was saved";
    engine::Device device;
    device.identifier = kDevice;
    auto& s = engine::services();
    auto saved = s;
    s.device = &device;
    // Only the first line is decrypted, without its line break. The device is swapped in and back
    // as in storedVar, because decryption depends on it too.
    std::string record = CrpData::decrypt(line.substr(0, line.find('\n')));
    s = saved;
    // Fields 18 and 19: the scheme and the skin given on the command line.
    EXPECT_NE(record.find("&4&1&True&"), std::string::npos) << record;
}

// The colour of a screenshot pixel, `yFromTop` in window pixels.
std::optional<engine::Color> pixelAt(const fs::path& png, int x, int yFromTop) {
    // An image that cannot be decoded gives no value instead of a colour, which expectColor
    // reports as a failure.
    std::string bytes = readText(png);
    auto img = engine::Image::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!img) return std::nullopt;
    // Image rows count from the bottom. In an image 720 pixels high, 300 from the top is row 720 -
    // 1 - 300 = 419.
    return img->pixel(x, img->height() - 1 - yFromTop);
}

// The tolerance allows two steps of an 8-bit channel for rounding in drawing and in the PNG. Alpha
// is not compared. A failed ASSERT here leaves only this function; the calling test goes on.
void expectColor(const std::optional<engine::Color>& got, engine::Color want, const std::string& what) {
    ASSERT_TRUE(got) << what;
    EXPECT_NEAR(got->r, want.r, 2.5 / 255) << what;
    EXPECT_NEAR(got->g, want.g, 2.5 / 255) << what;
    EXPECT_NEAR(got->b, want.b, 2.5 / 255) << what;
}

TEST(StartupHarness, ColourSchemeColoursTheStartupAndStyleScreens) {
    // Two schemes are compared so that a screen with fixed colours cannot pass: scheme 0 alone
    // would look right even if the setting were ignored.
    for (int scheme : {0, 3}) {
        TempDir dir;
        auto r = runHeadless(dir, withDevice({"--set", "colorScheme=" + std::to_string(scheme)}),
                             "at 0.5 shot load.png\nat 2.5 shot style.png\nat 2.55 quit\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        const std::string s = " scheme " + std::to_string(scheme);
        // The coordinates are tied to the layout: each must hit a plain area of its element, so
        // moving the background or the toggle means choosing new points here.
        expectColor(pixelAt(dir / "load.png", 20, 300), Balance::arrColor_6[size_t(scheme)], "loading background" + s);
        expectColor(pixelAt(dir / "style.png", 60, 360), Balance::arrColor_6[size_t(scheme)], "style background" + s);
        expectColor(pixelAt(dir / "style.png", 140, 602), Balance::arrColor_0[size_t(scheme)], "toggle mark" + s);
    }
}

// ---------------------------------------------------------------------------------------------
// Game over and the top ten, in the main menu

std::vector<std::string> gameOverArgs(int score) {
    // Starts in the main menu with a finished game, so script times count without the start-up.
    // Zero lives makes it a loss, level 12 gives the continue point something to lose, and
    // isNamePlayer lets the table take the name without asking for it.
    return withDevice({"--scene", "001_MainMenu", "--set", "onGameOver=True", "--set", "preGameOver=True", "--set",
                       "numScore=" + std::to_string(score), "--set", "numLives=0", "--set", "numLevel=12", "--set",
                       "numLevelContinue=12", "--set", "numLivesContinue=0", "--set", "isNamePlayer=True"});
}

TEST(GameOverHarness, CountUpThenTopTenWithTheBlinkingRowThenBackToTheMenu) {
    TempDir dir;
    // The dumps come in pairs around each change: 0.45 and 0.55 s around the half-second wait, 1.2
    // s after the count, 1.8 and 2.35 s in the shown and hidden halves of the blink, 3.0 s after
    // leaving with Escape.
    auto r = runHeadless(dir, gameOverArgs(95000),
                         "at 0.45 dump a.json\nat 0.55 dump b.json\nat 1.2 dump c.json\n"
                         "at 1.7 press GameOverClose\nat 1.8 dump d.json\nat 2.35 dump e.json\n"
                         "at 2.9 key down ESCAPE\nat 3.0 dump f.json\nat 3.0 key up ESCAPE\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto a = readJson(dir / "a.json"), b = readJson(dir / "b.json"), c = readJson(dir / "c.json");
    auto d = readJson(dir / "d.json"), e = readJson(dir / "e.json"), f = readJson(dir / "f.json");
    ASSERT_TRUE(a && b && c && d && e && f);
    EXPECT_FALSE((*a)["canvases"]["CanvasGameOver"].asBool()) << "the menu waits 0.5 s on its loading canvas";
    EXPECT_TRUE((*b)["canvases"]["CanvasGameOver"].asBool());
    EXPECT_TRUE((*b)["texts"].has("GameOverTitle"));
    EXPECT_FALSE((*b)["texts"].has("GameWinTitle"));
    // Just after opening, the count must still be on its way. stoi reads the padded text as
    // decimal, so "0009500" is 9500.
    EXPECT_LT(std::stoi((*b)["texts"]["ScoreText"].asString()), 95000);
    EXPECT_EQ((*c)["texts"]["ScoreText"].asString(), "0095000");
    EXPECT_EQ((*c)["balance"]["numLevelContinue"].asInt(), 0) << "the end of the count clears the continue point";
    EXPECT_FALSE((*c)["balance"]["preGameOver"].asBool());

    ASSERT_TRUE((*d)["canvases"]["CanvasLocalRating"].asBool());
    EXPECT_EQ((*d)["texts"]["name_01"].asString(), "PLAYER");
    EXPECT_EQ((*d)["texts"]["score_01"].asString(), "0095000");
    EXPECT_EQ((*d)["texts"]["name_09"].asString(), "ARCHIE") << "DANIEL drops out";
    EXPECT_EQ((*stateOf(*d, "CanvasLocalRating"))["numLine"].asInt(), 1);
    // Row 2 blinks: its texts are hidden in the other half of each second.
    EXPECT_FALSE((*e)["texts"].has("name_01"));
    // The first row stays visible, which shows that the blink hides one row and not the whole
    // table.
    EXPECT_TRUE((*e)["texts"].has("name_00"));

    EXPECT_TRUE((*f)["canvases"]["CanvasMainMenu"].asBool());
    EXPECT_FALSE((*f)["balance"]["onGameOver"].asBool());
    // Leaving the table also resets the finished game, so that its score cannot be entered again
    // from the menu.
    EXPECT_EQ((*f)["balance"]["numScore"].asInt(), 0);
    EXPECT_EQ((*f)["balance"]["numLevel"].asInt(), 1);
}

TEST(GameOverHarness, TieEntersAsRowTenAndALowerScoreChangesNothing) {
    // The last default entry is DANIEL with 5000. An equal score goes above him and pushes him
    // out, giving index 9; one point less stays outside, and numLine 10 means "no row". Row ten
    // shows 5000 either way, so the name tells the cases apart.
    struct Case {
        int score;
        std::string row10;
        int numLine;
    } cases[] = {{5000, "PLAYER", 9}, {4999, "DANIEL", 10}};
    for (const Case& c : cases) {
        TempDir dir;
        auto r = runHeadless(dir, gameOverArgs(c.score), "at 1.7 press GameOverClose\nat 1.8 dump d.json\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto d = readJson(dir / "d.json");
        ASSERT_TRUE(d);
        EXPECT_EQ((*d)["texts"]["name_09"].asString(), c.row10) << c.score;
        EXPECT_EQ((*d)["texts"]["score_09"].asString(), "0005000") << c.score;
        EXPECT_EQ((*stateOf(*d, "CanvasLocalRating"))["numLine"].asInt(), c.numLine) << c.score;
    }
}

TEST(GameOverHarness, PadBackOrEnterAloneLeavesTheGameOverScreenAndTheTopTen) {
    struct Case {
        const char* device;
        const char* button;
    } cases[] = {{"pad", "back"}, {"pad", "a"}, {"key", "return"}};
    for (const Case& c : cases) {
        TempDir dir;
        // The same button is used on both screens, with a release in between so that the second
        // press counts as a new one.
        const std::string down = std::string(c.device) + " down " + c.button + "\n";
        const std::string up = std::string(c.device) + " up " + c.button + "\n";
        auto r = runHeadless(dir, gameOverArgs(95000),
                             "at 1.7 " + down + "at 1.75 " + up + "at 1.8 dump rating.json\n" + "at 2.9 " + down +
                                 "at 2.95 " + up + "at 3.0 dump menu.json\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto rating = readJson(dir / "rating.json"), menu = readJson(dir / "menu.json");
        ASSERT_TRUE(rating && menu) << c.button;
        // The first press must lead to the top ten and no further. If one press acted on both
        // screens, the menu would already be open here.
        EXPECT_TRUE((*rating)["canvases"]["CanvasLocalRating"].asBool()) << c.button;
        EXPECT_EQ((*rating)["texts"]["name_01"].asString(), "PLAYER") << c.button;
        EXPECT_TRUE((*menu)["canvases"]["CanvasMainMenu"].asBool()) << c.button;
        EXPECT_FALSE((*menu)["balance"]["onGameOver"].asBool()) << c.button;
    }
}

}  // namespace
