// A name for the top ten through the real program: typed on the keyboard or put together on the
// pad's letter grid, then found again, saved, after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/DumpQueries.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::findObject;
using testing_support::readJson;
using testing_support::runHeadless;
using testing_support::TempDir;
using testing_support::writeText;

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/menu_levels.xml";

class NameEntryHarness : public testing_support::ProgramHarness {
protected:
    // A game lost with `score`: the game-over screen, then the top ten with `entry` (script lines
    // from 2.5 s on, done by 4 s); then the menu's exit question, which writes the top ten.
    void finishGame(int score, const std::string& entry) {
        auto r =
            runHeadless(dir,
                        {"--scene", "001_MainMenu", "--levels", kLevels, "--set", "onGameOver=True", "--set",
                         "preGameOver=True", "--set", "skinSelect=False", "--set", "numScore=" + std::to_string(score)},
                        "at 2.0 press GameOverClose\n"
                        "at 2.4 dump asked.json\n" +
                            entry +
                            "at 4.0 dump entered.json\n"
                            "at 4.5 press RatingClose\n"
                            "at 5.0 key down escape\n"
                            "at 7.5 dump exit.json\n"
                            "at 7.6 key up escape\n"
                            "at 7.7 quit\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
    }
    // A new run from the real start, which reads the saved files, opening the top ten from the options.
    engine::Json restartAndShowTopTen() {
        auto r = runHeadless(dir, {"--levels", kLevels},
                             "at 4.0 dump menu.json\n"
                             "at 4.1 press ButtonOptions\n"
                             "at 5.5 press ButtonTopTen\n"
                             "at 5.8 dump top.json\n"
                             "at 5.9 quit\n");
        EXPECT_EQ(r.exitStatus, 0) << r.output;
        EXPECT_EQ(dump("menu.json")["scene"].asString(), "001_MainMenu");
        return dump("top.json");
    }
};

TEST_F(NameEntryHarness, ANameTypedOnTheKeyboardIsStoredAndShownAfterARestart) {
    finishGame(95000,
               "at 2.5 text Ёжик Lee\n"
               "at 2.6 key down backspace\nat 2.65 key up backspace\n"
               "at 2.7 text e-1.\n"
               "at 2.8 text &#\n"
               "at 3.0 key down return\nat 3.05 key up return\n");
    auto asked = dump("asked.json");
    EXPECT_TRUE(state(asked, "CanvasLocalRating")["enteringName"].asBool());
    EXPECT_TRUE(active(asked, "NamePanel"));
    EXPECT_FALSE(active(asked, "RatingClose"));
    EXPECT_EQ(asked["texts"]["name_01"].asString(), "JACK") << "the result waits for the name";

    auto entered = dump("entered.json");
    EXPECT_FALSE(state(entered, "CanvasLocalRating")["enteringName"].asBool());
    EXPECT_FALSE(active(entered, "NamePanel"));
    EXPECT_EQ(entered["balance"]["namePlayer"].asString(), "Ёжик Lee-1.");
    // The new row blinks, so its text may be off at any one dump: read the table itself.
    EXPECT_EQ(entered["balance"]["nameTopLocal"][1].asString(), "ЁЖИК LEE-1.") << "row 2, in the table's capitals";
    EXPECT_EQ(state(entered, "CanvasLocalRating")["numLine"].asInt(), 1);
    EXPECT_EQ(dump("exit.json")["scene"].asString(), "001_MainMenu");

    auto top = restartAndShowTopTen();
    EXPECT_EQ(top["balance"]["namePlayer"].asString(), "Ёжик Lee-1.");
    EXPECT_TRUE(top["balance"]["isNamePlayer"].asBool());
    EXPECT_EQ(top["texts"]["name_01"].asString(), "ЁЖИК LEE-1.");
    EXPECT_EQ(top["texts"]["score_01"].asString(), "0095000");
    EXPECT_EQ(top["texts"]["name_09"].asString(), "ARCHIE") << "DANIEL dropped out";
}

TEST_F(NameEntryHarness, ANameFromThePadsLetterGridIsStoredAndShownAfterARestart) {
    // The focus opens on A: A, right to B, down to L, then Start takes "ABL".
    finishGame(5000,
               "at 2.5 pad down a\nat 2.55 pad up a\n"
               "at 2.6 pad down dpright\nat 2.65 pad up dpright\n"
               "at 2.7 pad down a\nat 2.75 pad up a\n"
               "at 2.8 pad down dpdown\nat 2.85 pad up dpdown\n"
               "at 2.9 pad down a\nat 2.95 pad up a\n"
               "at 3.0 pad down b\nat 3.05 pad up b\n"  // B deletes: "AB"
               "at 3.1 pad down a\nat 3.15 pad up a\n"
               "at 3.3 pad down start\nat 3.35 pad up start\n");
    auto entered = dump("entered.json");
    EXPECT_EQ(entered["balance"]["namePlayer"].asString(), "ABL");
    EXPECT_EQ(entered["balance"]["nameTopLocal"][9].asString(), "ABL") << "a tie with the tenth goes above it";

    auto top = restartAndShowTopTen();
    EXPECT_EQ(top["texts"]["name_09"].asString(), "ABL");
    EXPECT_EQ(top["texts"]["score_09"].asString(), "0005000");
}

TEST_F(NameEntryHarness, AScoreOutsideTheTableAsksForNoName) {
    finishGame(4999, "");
    auto asked = dump("asked.json");
    EXPECT_FALSE(state(asked, "CanvasLocalRating")["enteringName"].asBool());
    EXPECT_FALSE(active(asked, "NamePanel"));
    EXPECT_FALSE(dump("entered.json")["balance"]["isNamePlayer"].asBool());
}

}  // namespace
