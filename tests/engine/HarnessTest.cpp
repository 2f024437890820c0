// The harness contract, driven through the real program and the demonstration scene.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (int(uint8_t(bytes[at])) << 24) | (int(uint8_t(bytes[at + 1])) << 16) |
               (int(uint8_t(bytes[at + 2])) << 8) | int(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(Harness, ScriptDrivesTheDemoAndDumpsAndShootsIt) {
    TempDir dir;
    auto r = runHeadless(dir, {"--scene", "Demo", "--seed", "7"},
                         "at 0.2 dump first.json\n"
                         "at 0.5 press ClickButton\n"
                         "at 0.6 press ClickButton\n"
                         "at 0.7 key down right   # the ship follows the arrows\n"
                         "at 1.2 key up right\n"
                         "at 1.5 dump last.json\n"
                         "at 1.5 shot frame.png\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto first = readJson(dir / "first.json");
    auto last = readJson(dir / "last.json");
    // An assertion rather than an expectation, since both results are dereferenced from here on.
    ASSERT_TRUE(first && last) << r.output;
    for (const char* key : {"time", "frame", "scene", "balance", "objects", "canvases", "texts", "sounds", "log"})
        EXPECT_TRUE(last->has(key)) << key;
    EXPECT_EQ((*last)["scene"].asString(), "Demo");
    EXPECT_NEAR((*last)["time"].asNumber(), 1.5, 1e-6);
    EXPECT_EQ((*last)["frame"].asInt(), 90) << "the dump counts simulation steps, 60 a second";
    EXPECT_EQ((*first)["texts"]["ClickText"].asString(), "CLICKS 0");
    EXPECT_EQ((*last)["texts"]["ClickText"].asString(), "CLICKS 2");
    EXPECT_TRUE((*last)["canvases"]["DemoCanvas"].asBool());
    const auto* ship0 = findObject(*first, "Ship");
    const auto* ship1 = findObject(*last, "Ship");
    ASSERT_TRUE(ship0 && ship1);
    EXPECT_TRUE((*ship1)["visible"].asBool());
    // The right arrow is down from 0.7 to 1.2, wholly between the two dumps, so the ship has half
    // a second to gain more than one unit.
    EXPECT_GT((*ship1)["x"].asNumber(), (*ship0)["x"].asNumber() + 1.0);
    // The two presses must have left two sounds; stopping here also keeps the index below in
    // range.
    ASSERT_GE((*last)["sounds"].size(), 2u);
    EXPECT_EQ((*last)["sounds"][0]["clip"].asString(), "demo_click");
    EXPECT_EQ(pngSize(readText(dir / "frame.png")), (std::pair<int, int>{1280, 720}));
}

TEST(Harness, SameSeedAndScriptGiveTheSameDump) {
    const std::string script = "at 0.3 key down left\nat 0.9 key up left\nat 1.0 dump d.json\n";
    TempDir a, b;
    ASSERT_EQ(runHeadless(a, {"--scene", "Demo", "--seed", "3"}, script).exitStatus, 0);
    ASSERT_EQ(runHeadless(b, {"--scene", "Demo", "--seed", "3"}, script).exitStatus, 0);
    auto da = readJson(a / "d.json"), db = readJson(b / "d.json");
    ASSERT_TRUE(da && db);
    // The log names the data folder, which differs; everything else must match.
    (*da)["log"] = engine::Json::array();
    (*db)["log"] = engine::Json::array();
    // Comparing the serialised text covers all the remaining fields at once, including ones added
    // to the dump later.
    EXPECT_EQ(da->dump(), db->dump());
}

TEST(Harness, RecordedInputReplaysToTheSameState) {
    // A session's input, recorded, then played back as a script, must end in the same state.
    TempDir dir;
    // Neither run passes --seed, so the match also depends on the default seed being the same from
    // run to run.
    auto first = runHeadless(dir, {"--scene", "Demo", "--record", "session.txt"},
                             "at 0.25 key down right\nat 0.6 press ClickButton\nat 0.9 key up right\n"
                             "at 1.0 key down left\nat 1.3 key up left\nat 1.5 dump original.json\n");
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    std::string recorded = readText(dir / "session.txt");
    // The script wrote "right" but the recorder writes its own spelling of the key. The last "at "
    // entry of the recording is then cut off and a dump at 1.5 takes its place.
    EXPECT_NE(recorded.find("key down Right"), std::string::npos) << recorded;
    // The replay script is the recording, with a dump at the same moment.
    std::string replay = recorded.substr(0, recorded.rfind("at ")) + "at 1.5 dump replayed.json\n";
    TempDir again;
    auto second = runHeadless(again, {"--scene", "Demo"}, replay);
    ASSERT_EQ(second.exitStatus, 0) << second.output << replay;
    auto a = readJson(dir / "original.json"), b = readJson(again / "replayed.json");
    ASSERT_TRUE(a && b);
    (*a)["log"] = engine::Json::array();
    (*b)["log"] = engine::Json::array();
    EXPECT_EQ(a->dump(), b->dump());
}

TEST(Harness, ScreenSizeAndFpsShapeTheRun) {
    TempDir dir;
    auto r = runHeadless(dir, {"--scene", "Demo", "--fps", "30", "--screen", "640x480"},
                         "at 1 dump d.json\nat 1 shot s.png\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto d = readJson(dir / "d.json");
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["frame"].asInt(), 60) << "--fps sets how often frames are drawn, not the steps";
    EXPECT_EQ(pngSize(readText(dir / "s.png")), (std::pair<int, int>{640, 480}));
}

TEST(Harness, RunEndsAtMaxSecondsWithoutAScript) {
    TempDir dir;
    auto r = runHeadless(dir, {"--scene", "Demo", "--max-seconds", "0.5"});
    EXPECT_EQ(r.exitStatus, 0) << r.output;
}

// One failing start: the options, the script text, and a fragment that the program's output must
// contain, so that the user learns which option, name or script line was at fault.
struct BadRun {
    std::vector<std::string> args;
    std::string script;
    std::string message;
};

TEST(Harness, BadInputFailsLoudly) {
    const std::vector<BadRun> cases = {
        {{"--frobnicate"}, "", "unknown option"},
        {{"--fps", "zero"}, "", "--fps"},
        {{"--screen", "big"}, "", "--screen"},
        {{"--set", "noequals"}, "", "FIELD=VALUE"},
        {{"--set", "noSuchField=1"}, "", "noSuchField"},
        {{"--scene", "NoSuchScene"}, "", "NoSuchScene"},
        {{"--levels", "/no/such/file.xml"}, "", "/no/such/file.xml"},
        {{"--script", "/no/such/script.txt"}, "", "/no/such/script.txt"},
        {{"--scene", "Demo"}, "at 0.1 key down nosuchkey\n", "line 1"},
        {{"--scene", "Demo"}, "# fine\nat 0.1 jump\n", "line 2"},
        {{"--scene", "Demo"}, "at 0.5 quit\nat 0.2 quit\n", "backwards"},
        {{"--scene", "Demo"}, "at 0.1 press NoSuchButton\n", "NoSuchButton"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one run's files away from the next.
        TempDir dir;
        auto r = runHeadless(dir, c.args, c.script);
        EXPECT_NE(r.exitStatus, 0) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << r.output;
    }
}

}  // namespace
