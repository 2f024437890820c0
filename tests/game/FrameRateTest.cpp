// The game is the same at every frame rate: the same seed and script give the same dump whatever
// --fps draws, and a window session's recording replays headless to the state it ended in.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/../../assets/levels/Levels_XML_150.xml";

// The log names the data folder, which differs from run to run; the rest must match byte for byte.
std::string withoutLog(engine::Json dump) {
    dump["log"] = engine::Json::array();
    return dump.dump(1);
}

}  // namespace

TEST(FrameRateHarness, ARobotLevelIsTheSameGameAtEveryRate) {
    // Robots on, the runner walking, burning and climbing, with input between any two frames.
    const std::string script =
        "at 1.7 key down left\nat 2.33 key up left\nat 2.61 key down x\nat 2.64 key up x\n"
        "at 3.05 key down right\nat 4.9 key up right\nat 5.2 key down up\nat 6.71 key up up\n"
        "at 7.013 key down z\nat 7.9 key up z\nat 8.5 tap 640 360\n"
        "at 11 key down right\nat 16.2 key up right\nat 30 dump d.json\n";
    std::string reference;
    for (int fps : {25, 30, 45, 60, 120, 144}) {
        TempDir dir;
        auto r = runHeadless(dir,
                             {"--scene", "003_Game", "--levels", kLevels, "--lang", "eng", "--seed", "11", "--fps",
                              std::to_string(fps), "--set", "numLevel=3"},
                             script);
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto d = readJson(dir / "d.json");
        ASSERT_TRUE(d) << fps;
        ASSERT_NEAR((*d)["time"].asNumber(), 30.0, 1e-9);
        int robots = 0;
        for (auto& o : (*d)["objects"].items()) robots += o["tag"].asString() == "enemy";
        ASSERT_GT(robots, 0) << "the level must have robots to show anything";
        if (reference.empty())
            reference = withoutLog(*d);
        else
            EXPECT_EQ(withoutLog(*d), reference) << "at " << fps << " fps";
    }
}

TEST(FrameRateHarness, AWindowSessionRecordedReplaysHeadlessToTheSameDump) {
    // The window runs in real time, so its frames hold however many steps the machine gave them;
    // what it records must still replay to the same state.
    TempDir dir;
    auto live = runWindowed(dir,
                            {"--scene", "003_Game", "--levels", kLevels, "--lang", "eng", "--set", "numLevel=3",
                             "--screen", "320x180", "--record", "session.txt"},
                            "at 1.7 key down left\nat 2.3 key up left\nat 2.6 key down x\nat 2.65 key up x\n"
                            "at 3 key down right\nat 3.9 tap 640 360\nat 4.4 key up right\nat 5 dump live.json\n"
                            "at 5 quit\n");
    ASSERT_EQ(live.exitStatus, 0) << live.output;
    std::string recorded = readText(dir / "session.txt");
    ASSERT_NE(recorded.find("--seed 1 "), std::string::npos) << recorded;
    ASSERT_NE(recorded.find("key down Left"), std::string::npos) << recorded;
    std::string replay = recorded.substr(0, recorded.rfind("at ")) + "at 5 dump replayed.json\n";
    TempDir again;
    auto second = runHeadless(again,
                              {"--scene", "003_Game", "--levels", kLevels, "--lang", "eng", "--set", "numLevel=3",
                               "--screen", "320x180", "--seed", "1", "--fps", "45"},
                              replay);
    ASSERT_EQ(second.exitStatus, 0) << second.output << replay;
    auto a = readJson(dir / "live.json"), b = readJson(again / "replayed.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(withoutLog(*b), withoutLog(*a));
}
