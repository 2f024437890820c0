// The global state as the harness shows it: every field in the dump, --set, and the language.
#include <gtest/gtest.h>

#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

// Runs the game headless in the Demo scene, dumps its state at 0.1 s and returns the "balance"
// part. An unreadable dump gives a default Json, so a caller sees failed field checks instead of a
// crash. The dump is read before the temporary folder goes out of scope.
engine::Json balanceOf(const std::vector<std::string>& args) {
    TempDir dir;
    auto args2 = args;
    args2.insert(args2.begin(), {"--scene", "Demo"});
    auto r = runHeadless(dir, args2, "at 0.1 dump d.json\n");
    EXPECT_EQ(r.exitStatus, 0) << r.output;
    auto d = readJson(dir / "d.json");
    return d ? (*d)["balance"] : engine::Json();
}

TEST(BalanceHarness, DumpShowsEveryFieldWithItsDefault) {
    engine::Json b = balanceOf({});
    ASSERT_TRUE(b.isObject());
    // A field added to or removed from the dump changes this count, so the number has to be
    // updated along with it.
    EXPECT_EQ(b.size(), 136u);
    EXPECT_EQ(b["nVer"].asString(), "1.48");
    EXPECT_EQ(b["numLevel"].asInt(), 1);
    EXPECT_EQ(b["numLives"].asInt(), 5);
    EXPECT_EQ(b["numScoreContinue"].asInt(), 100);
    EXPECT_FALSE(b["onSlowMode"].asBool());
    EXPECT_TRUE(b["onAI"].asBool());
    EXPECT_NEAR(b["holeOpenTimeBase"].asNumber(), 6.0, 1e-6);
    EXPECT_NEAR(b["rightPosition"].asNumber(), 4.459876, 1e-6);
    EXPECT_EQ(b["valueTopLocal"][3].asInt(), 60000);
    EXPECT_EQ(b["nameTopLocal"][0].asString(), "OLIVER");
    EXPECT_EQ(b["arrColor_2"][0].asString(), "FF00FFFF");
    ASSERT_EQ(b["arrayLevel"].size(), 34u);  // [column][row]
    EXPECT_EQ(b["arrayLevel"][0].size(), 24u);
    // A reference to a scene object appears as null when nothing is set, and still counts as a
    // field.
    EXPECT_TRUE(b["runnerObject"].isNull());
}

TEST(BalanceHarness, SetReachesTheRecordBeforeTheFirstScene) {
    engine::Json b = balanceOf({"--set", "numLevel=7", "--set", "onSlowMode=True", "--set", "slowFactor=1.25"});
    EXPECT_EQ(b["numLevel"].asInt(), 7);
    EXPECT_TRUE(b["onSlowMode"].asBool());
    EXPECT_NEAR(b["slowFactor"].asNumber(), 1.25, 1e-6);
}

// One case for each kind of refusal: a word for a number, a word that is no boolean, a field that
// is an array, and an unknown name. The output must mention --set, so an unrelated failure doesn't
// pass.
TEST(BalanceHarness, BadSetValuesStopTheRun) {
    for (const char* bad : {"numLevel=seven", "onSlowMode=maybe", "arrayLevel=1", "nosuch=1"}) {
        TempDir dir;
        auto r = runHeadless(dir, {"--scene", "Demo", "--set", bad});
        EXPECT_NE(r.exitStatus, 0) << bad;
        EXPECT_NE(r.output.find("--set"), std::string::npos) << r.output;
    }
}

TEST(BalanceHarness, LanguageChoosesTheTexts) {
    engine::Json rus = balanceOf({"--lang", "rus"});
    engine::Json eng = balanceOf({"--lang", "eng"});
    ASSERT_EQ(rus["textTutorial"].size(), 9u);
    // Only the opening words are compared, so later wording can change freely.
    EXPECT_EQ(rus["textTutorial"][1].asString().rfind("Управляйте бегуном для движения влево/вправо", 0), 0u);
    EXPECT_EQ(rus["textTutorial"][8].asString().rfind(
                  "Итак, ты бегун, который собрался похитить сундуки набитые золотом.", 0),
              0u);
    EXPECT_EQ(eng["textTutorial"][1].asString().rfind("Control the runner to move left/right", 0), 0u);
    EXPECT_EQ(eng["arrHelp"][0].asString().rfind("<color=#FFFF00>EASY MODE</color>: Enable easy mode.", 0), 0u);
    EXPECT_NE(rus["arrHelp"][0].asString(), eng["arrHelp"][0].asString());
}

}  // namespace
