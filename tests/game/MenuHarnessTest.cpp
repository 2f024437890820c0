// The main menu through the real program: the first screen, the Escape guard, new game paging with
// locks and hold-to-repeat, the tutorial start, continue, the exit question and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/DumpQueries.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::findObject;
using testing_support::readJson;
using testing_support::readText;
using testing_support::runHeadless;
using testing_support::TempDir;
using testing_support::writeText;

// Starts the real program headlessly with a timed input script, then checks the JSON state,
// pictures and save files it leaves behind. Each test passes a script and, where needed, starting
// values in the form name=value; the dumps are read back by name once the program has ended.
// Script times are in seconds and are chosen around the delays of the screens, so moving one can
// put a press inside a guard period. The runs within one test share a directory, which lets the
// session test write saves in its first run and continue from them in its second.
const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/menu_levels.xml";  // 10 levels

// The canvases of the menu's slots, by slot.
const std::vector<std::string> kSlotCanvas = {"CanvasLoad",     "CanvasMainMenu", "CanvasNewGame",     "CanvasContinue",
                                              "CanvasGameOver", "CanvasUpdate",   "CanvasLocalRating", "CanvasNews",
                                              "CanvasStory",    "CanvasExit",     "CanvasBackdrop"};

// Adds the two steps the tests repeat: starting the program straight in the menu scene, and
// reducing a dump to the list of slot canvases on show. The directory dir is shared by all runs of
// one test, so a dump name used twice refers to the latest run.
class MenuHarness : public testing_support::ProgramHarness {
protected:
    // Builds the command line from args, the fixed options, the level file and one pair per
    // starting value, then runs the script. The vectors are taken by value because args is
    // extended here. A bad exit status is reported with EXPECT, since the ASSERT macros need a
    // function that returns void; the caller therefore goes on and still gets the result.
    testing_support::RunResult run(const std::string& script, std::vector<std::string> sets = {},
                                   const std::string& levels = kLevels, std::vector<std::string> args = {}) {
        // --verbose: the quit checks read the program's "exit" info line.
        for (const char* a : {"--verbose", "--scene", "001_MainMenu", "--levels"}) args.push_back(a);
        // The loop above ends with --levels, so its value has to be the very next argument.
        args.push_back(levels);
        // Each starting value takes two arguments: numLevel=6 becomes --set followed by
        // numLevel=6.
        for (auto& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        auto r = runHeadless(dir, args, script);
        EXPECT_EQ(r.exitStatus, 0) << r.output;
        return r;
    }
    // The slots shown, as their canvas names.
    static std::vector<std::string> shown(const engine::Json& d) {
        std::vector<std::string> out;
        // The result follows the order of kSlotCanvas, so expected lists must be written in that
        // order, with CanvasBackdrop last. A canvas that is not in the list, such as CanvasAd,
        // does not appear in the result and has to be checked separately.
        for (auto& name : kSlotCanvas)
            if (canvas(d, name)) out.push_back(name);
        return out;
    }
};

using Slots = std::vector<std::string>;

// Runs the program once per row and compares the first screen with the one the starting values
// should lead to. The rows come in near pairs: onGameOver leads to the game over screen only
// together with preGameOver, and newVersion leads to the notice only together with checkUpdate.
TEST_F(MenuHarness, FirstScreenFollowsTheDecisionTable) {
    struct Case {
        std::vector<std::string> sets;
        Slots want;
        const char* what;
    };
    const Slots mainMenu = {"CanvasMainMenu", "CanvasBackdrop"};
    const Slots gameOver = {"CanvasGameOver", "CanvasBackdrop"};
    const std::vector<Case> cases = {
        {{"onGameOver=True", "preGameOver=True"}, gameOver, "lost with no lives"},
        {{"onGameOver=True"}, mainMenu, "left from the pause menu with no lives"},
        {{"onWinner=True", "numLevel=10"}, gameOver, "last level finished"},
        {{"newVersion=2.00", "checkUpdate=True"}, {"CanvasUpdate", "CanvasBackdrop"}, "update notice"},
        {{"newVersion=2.00"}, mainMenu, "update known, but not back from a game"},
        {{"onAlarm=True"}, {"CanvasNews"}, "alarm news item"},
        {{}, mainMenu, "nothing special"},
    };
    for (auto& c : cases) {
        // The dump at 0.3 s falls in the loading phase, which looks the same for every row; the
        // one at 0.75 s comes after the menu has taken over at 0.5 s.
        run("at 0.3 dump early.json\nat 0.75 dump first.json\nat 0.8 quit\n", c.sets);
        auto early = dump("early.json");
        EXPECT_EQ(shown(early), Slots{"CanvasLoad"}) << c.what;
        EXPECT_EQ(early["texts"]["loadText"].asString(), "LOADING ...") << c.what;
        auto first = dump("first.json");
        EXPECT_EQ(shown(first), c.want) << c.what;
        // Reading the first element is valid because every row expects at least one canvas.
        if (c.want[0] == "CanvasUpdate") {
            // The pending version is already empty while the notice is still on show, so a later
            // visit to the menu has nothing left to announce.
            EXPECT_EQ(first["balance"]["newVersion"].asString(), "") << "shown once";
            EXPECT_EQ(first["texts"]["UpdateCurrent"].asString(), "Current version 1.48");
            EXPECT_EQ(first["texts"]["UpdateNew"].asString(), "New version 2.00");
        }
    }
}

TEST_F(MenuHarness, MainMenuButtonsFollowTheSavedState) {
    // A continue level of 0 means there is no game to continue, which is what disables the
    // continue button.
    run("at 1 dump fresh.json\nat 1.1 quit\n", {"numLevelContinue=0"});
    auto fresh = dump("fresh.json");
    EXPECT_FALSE(state(fresh, "CanvasMainMenu")["continueInteractable"].asBool());
    EXPECT_TRUE(state(fresh, "ButtonTutorial")["flashing"].asBool()) << "flashes until the tutorial was started";
    EXPECT_FALSE(active(fresh, "ButtonNews")) << "no feed has loaded";

    // OPTIONS opens the options scene after the loading canvas.
    run("at 1.0 press ButtonOptions\nat 1.05 dump loading.json\nat 1.3 dump options.json\nat 1.4 quit\n");
    EXPECT_EQ(shown(dump("loading.json")), Slots{"CanvasLoad"});
    EXPECT_EQ(dump("options.json")["scene"].asString(), "002_Options");

    // CONTROLS opens the controls scene after the loading canvas.
    run("at 1.0 press ButtonControls\nat 1.05 dump loading.json\nat 1.3 dump controls.json\nat 1.4 quit\n");
    EXPECT_EQ(shown(dump("loading.json")), Slots{"CanvasLoad"});
    auto controls = dump("controls.json");
    EXPECT_EQ(controls["scene"].asString(), "005_Controls");
    // The controls scene runs with the onTest flag set, and the button has to set it on the way
    // there.
    EXPECT_TRUE(controls["balance"]["onTest"].asBool());

    // The opposite state to the first run: a continue level above 0 enables the button, and
    // isTutorial stops the flashing.
    run("at 1 dump played.json\nat 1.1 quit\n", {"numLevelContinue=3", "numLivesContinue=2", "isTutorial=True"});
    auto played = dump("played.json");
    EXPECT_TRUE(state(played, "CanvasMainMenu")["continueInteractable"].asBool());
    EXPECT_FALSE(state(played, "ButtonTutorial")["flashing"].asBool());
}

TEST_F(MenuHarness, HeldEscapeOpensTheExitQuestionOnceAndSavesTheTopTen) {
    // The rating file must read as empty before the run; otherwise the check at the end could pass
    // on old content.
    EXPECT_EQ(readText(dir / "data" / "rating148.dgm"), "");
    // Escape stays down for 2.5 s before the dump. If holding counted as repeated presses, a
    // second one would leave the question again, and the main menu would be on show.
    run("at 1.0 key down escape\n"
        "at 3.5 dump held.json\n"
        "at 3.6 key up escape\n"
        "at 3.7 quit\n");
    auto held = dump("held.json");
    // The list needs its own parentheses because the preprocessor would otherwise split the macro
    // arguments at the comma inside the braces. Lists of one name do without them.
    EXPECT_EQ(shown(held), (Slots{"CanvasExit", "CanvasBackdrop"}));
    EXPECT_EQ(held["scene"].asString(), "001_MainMenu");
    EXPECT_NE(readText(dir / "data" / "rating148.dgm"), "") << "the rating record is written when the question opens";
}

TEST_F(MenuHarness, EscapeIsIgnoredForHalfASecondAfterTheMenuShows) {
    // The menu shows at 0.5 s; Escape held from then on acts only once the guard has cleared.
    run("at 0.5 key down escape\nat 0.9 dump guarded.json\nat 1.2 dump open.json\nat 1.3 quit\n");
    EXPECT_EQ(shown(dump("guarded.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
    EXPECT_EQ(shown(dump("open.json")), (Slots{"CanvasExit", "CanvasBackdrop"}));
}

TEST_F(MenuHarness, NewGamePagingLocksLevelsPastTheOpenOnes) {
    // Starts on level 6, the last open one. The first right press shows level 7 as locked, the
    // start press and the second right press must both do nothing, and the left press returns to
    // level 6.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.5 dump six.json\n"
        "at 1.6 press levelArrowRight\n"
        "at 1.8 dump seven.json\n"
        "at 1.9 press ButtonStart\n"
        "at 2.2 press levelArrowRight\n"
        "at 2.3 dump refused.json\n"
        "at 2.4 press levelArrowLeft\n"
        "at 2.6 dump back.json\n"
        "at 2.7 quit\n",
        {"numLevel=6", "openLevel=6"});
    auto six = dump("six.json");
    EXPECT_EQ(shown(six), Slots{"CanvasNewGame"});
    EXPECT_EQ(six["texts"]["NewGameLevel"].asString(), "LEVEL 006");
    EXPECT_EQ(six["texts"]["NewGameLives"].asString(), "LIVES 05");
    EXPECT_FALSE(active(six, "lockCenter"));

    auto seven = dump("seven.json");
    EXPECT_EQ(seven["texts"]["NewGameLevel"].asString(), "LEVEL 007");
    EXPECT_TRUE(active(seven, "lockCenter"));
    // Paging may go one level past the open ones, but the start button is disabled there.
    EXPECT_FALSE(state(seven, "CanvasNewGame")["startInteractable"].asBool());

    auto refused = dump("refused.json");
    EXPECT_EQ(refused["scene"].asString(), "001_MainMenu");
    EXPECT_EQ(shown(refused), Slots{"CanvasNewGame"}) << "a locked level does not start";
    EXPECT_EQ(refused["texts"]["NewGameLevel"].asString(), "LEVEL 007") << "paging stops at the first locked level";
    // The label and frameLevel part ways on a locked level: the text reads 007 while frameLevel
    // stays at 6, the last open level.
    EXPECT_EQ(state(refused, "CanvasNewGame")["frameLevel"].asInt(), 6);

    auto back = dump("back.json");
    EXPECT_EQ(back["texts"]["NewGameLevel"].asString(), "LEVEL 006");
    EXPECT_FALSE(active(back, "lockCenter"));
    EXPECT_TRUE(state(back, "CanvasNewGame")["startInteractable"].asBool());
    // frameLevel was 6 throughout, so going back changes the label, the lock and the start button
    // but not this value.
    EXPECT_EQ(state(back, "CanvasNewGame")["frameLevel"].asInt(), 6);
}

TEST_F(MenuHarness, ArrowsHideAtTheEndsOfTheLevelSet) {
    // Level 1 has nothing to its left, so only the right arrow shows; one step to level 2 brings
    // the left arrow back.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.5 dump first.json\n"
        "at 1.6 press levelArrowRight\n"
        "at 1.8 dump second.json\n"
        "at 1.9 quit\n",
        {"numLevel=1"});
    auto first = dump("first.json");
    EXPECT_FALSE(active(first, "levelArrowLeft"));
    EXPECT_TRUE(active(first, "levelArrowRight"));
    EXPECT_TRUE(active(dump("second.json"), "levelArrowLeft"));

    // Level 10 is the last one in the fixture set, so the right arrow must be hidden. All levels
    // are unlocked here so that the end of the set is the reason, not a lock.
    run("at 1.0 press ButtonNewGame\nat 1.5 dump last.json\nat 1.6 quit\n", {"numLevel=10", "unlockLevels=True"});
    auto last = dump("last.json");
    EXPECT_TRUE(active(last, "levelArrowLeft"));
    EXPECT_FALSE(active(last, "levelArrowRight"));
    EXPECT_EQ(last["texts"]["NewGameLevel"].asString(), "LEVEL 010");

    // Only level 1 open: the locked level 2 on show still offers the way back.
    run("at 1.0 press ButtonNewGame\nat 1.5 press levelArrowRight\nat 1.7 dump locked.json\n"
        "at 1.8 press levelArrowLeft\nat 2.0 dump back.json\nat 2.1 quit\n",
        {"numLevel=1", "openLevel=1"});
    auto locked = dump("locked.json");
    EXPECT_EQ(locked["texts"]["NewGameLevel"].asString(), "LEVEL 002");
    EXPECT_TRUE(active(locked, "levelArrowLeft"));
    auto back = dump("back.json");
    EXPECT_EQ(back["texts"]["NewGameLevel"].asString(), "LEVEL 001");
    EXPECT_FALSE(active(back, "lockCenter"));
}

TEST_F(MenuHarness, HoldingAnArrowRepeatsFromTheThirtyFirstFrameEveryTenthOfASecond) {
    // At 60 frames a second: the press steps once at once; the 31st frame of holding (0.5 s in)
    // starts the repeat, which steps at once and then every 0.1 s until the release.
    const std::string arrow = "958 304";  // the right arrow's centre, canvas units
    // Uses touch down and touch up at a position, since the hold needs a separate start and end.
    // With unlockLevels set, no locked level can stop the paging before the repeat is measured.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.5 touch down 1 " +
            arrow +
            "\n"
            "at 1.52 dump pressed.json\n"
            "at 1.95 dump waiting.json\n"
            "at 2.2 dump repeating.json\n"
            "at 2.25 touch up 1 " +
            arrow +
            "\n"
            "at 2.3 dump afterRelease.json\n"
            "at 2.7 dump released.json\n"
            "at 2.8 quit\n",
        {"numLevel=1", "unlockLevels=True"});
    // Reads the dump file again on each call and returns the frame level stored in it.
    auto level = [&](const char* file) { return state(dump(file), "CanvasNewGame")["frameLevel"].asInt(); };
    EXPECT_EQ(level("pressed.json"), 2);
    EXPECT_EQ(level("waiting.json"), 2) << "no repeat before the 31st frame";
    // Repeat steps at about 2.0, 2.1 and 2.2 s.
    int repeating = level("repeating.json");
    // The press goes from 1 to 2, and the repeat adds 3 at about 2.0 s, 4 at 2.1 s and 5 at 2.2 s.
    // The dump is taken at 2.2 s too, so the last step may or may not be in it; hence 4 or 5.
    EXPECT_GE(repeating, 4);
    EXPECT_LE(repeating, 5);
    // The two dumps are 0.4 s apart, long enough for about four more steps if the repeat were
    // still running.
    EXPECT_EQ(level("released.json"), level("afterRelease.json")) << "the release ends the repeat";
    auto released = dump("released.json");
    // Both hold flags must be down again after the release, not just the paging stopped.
    EXPECT_FALSE(state(released, "CanvasNewGame")["startCor"].asBool());
    EXPECT_FALSE(state(released, "CanvasNewGame")["setCont"].asBool());
}

TEST_F(MenuHarness, KeysAndPadMoveTheFocusPressButtonsAndGoBack) {
    // The first arrow press lands on the top-left usable control. From then on each screen opens
    // with the focus on its main button (the exit question on "no"), so Enter or the south button
    // alone goes on.
    auto r =
        run("at 1.0 key down down\nat 1.05 key up down\n"
            "at 1.1 key down return\nat 1.15 key up return\n"
            "at 1.3 dump keyNewGame.json\n"
            "at 2.4 key down escape\nat 2.45 key up escape\n"
            "at 2.6 dump keyBack.json\n"
            "at 2.7 pad down a\nat 2.75 pad up a\n"
            "at 3.0 dump padNewGame.json\n"
            "at 4.1 pad down back\nat 4.15 pad up back\n"
            "at 4.3 dump padBack.json\n"
            "at 4.9 pad down back\nat 4.95 pad up back\n"
            "at 5.1 dump padExit.json\n"
            "at 6.2 pad down a\nat 6.25 pad up a\n"
            "at 6.4 dump padNo.json\n"
            "at 6.5 key down return\nat 6.55 key up return\n"
            "at 6.9 key down return\nat 6.95 key up return\n"
            "at 7.0 dump start.json\n"
            "at 7.1 quit\n",
            {"numLevelContinue=0", "numLevel=3"});
    // With no continue point the continue button cannot be used, so the first arrow press lands on
    // new game and Enter opens the level choice.
    EXPECT_EQ(shown(dump("keyNewGame.json")), Slots{"CanvasNewGame"});
    EXPECT_EQ(shown(dump("keyBack.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
    EXPECT_EQ(shown(dump("padNewGame.json")), Slots{"CanvasNewGame"}) << "back on the menu, new game has the focus";
    EXPECT_EQ(shown(dump("padBack.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
    EXPECT_EQ(shown(dump("padExit.json")), (Slots{"CanvasExit", "CanvasBackdrop"})) << "back on the menu asks to leave";
    // The south button was pressed without moving the focus first. Had the question opened on yes,
    // the program would have ended before this dump.
    EXPECT_EQ(shown(dump("padNo.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"})) << "the question opens on no";
    auto start = dump("start.json");
    // Two Enter presses with no arrow between them get from the menu into a game: the first opens
    // the level choice, the second takes its start button.
    EXPECT_EQ(shown(start), Slots{"CanvasLoad"}) << "the level choice opens on its start button";
    EXPECT_EQ(start["balance"]["numLevel"].asInt(), 3);
    // A quit through the exit question writes an exit line to the verbose output. The script's own
    // quit command does not, so the word must be absent here.
    EXPECT_EQ(r.output.find("exit"), std::string::npos) << "never quit";
}

TEST_F(MenuHarness, EscapeOrBackLeavesTheStoryAndTheUpdateNotice) {
    // The story opens at 1.0 s. Escape after 0.5 s is ignored and Escape after 1.2 s goes back, so
    // the two presses stand on either side of the one second guard.
    run("at 1.0 press ButtonStory\n"
        "at 1.5 key down escape\nat 1.55 key up escape\n"
        "at 1.7 dump early.json\n"
        "at 2.2 key down escape\nat 2.25 key up escape\n"
        "at 2.4 dump story.json\n"
        "at 2.5 quit\n");
    EXPECT_EQ(shown(dump("early.json")), Slots{"CanvasStory"}) << "not in its first second";
    EXPECT_EQ(shown(dump("story.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));

    // The notice is on show from about 0.5 s, so the pad press at 1.6 s comes after more than a
    // second.
    run("at 1.6 pad down back\nat 1.65 pad up back\nat 1.8 dump update.json\nat 1.9 quit\n",
        {"newVersion=2.00", "checkUpdate=True"});
    EXPECT_EQ(shown(dump("update.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
}

TEST_F(MenuHarness, TutorialAlwaysStartsAtLevelOnePageOne) {
    // The starting values, level 5 and page 4, differ from the expected level 1 and page 1, so the
    // checks pass only if the start button resets both.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.5 press ButtonStartTutorial\n"
        "at 1.55 dump starting.json\n"
        "at 1.9 dump game.json\n"
        "at 2.0 quit\n",
        {"numLevel=5", "tutorialNumPage=4"});
    auto starting = dump("starting.json");
    EXPECT_EQ(shown(starting), Slots{"CanvasLoad"});
    // This is a reference into the dump, so starting has to stay alive while it is used.
    auto& b = starting["balance"];
    EXPECT_EQ(b["numLevel"].asInt(), 1);
    EXPECT_EQ(b["tutorialNumPage"].asInt(), 1);
    EXPECT_TRUE(b["isTutorial"].asBool());
    EXPECT_TRUE(b["onTutorial"].asBool());
    EXPECT_EQ(dump("game.json")["scene"].asString(), "003_Game");
}

TEST_F(MenuHarness, ContinueWithoutLivesOpensTheGameOverScreen) {
    run("at 1.0 press ButtonContinue\n"
        "at 1.5 dump screen.json\n"
        "at 1.6 press ButtonContinueGo\n"
        "at 1.8 dump over.json\n"
        "at 1.9 quit\n",
        {"numLevelContinue=4", "numLivesContinue=0", "numScoreContinue=1234"});
    // The continue screen itself still opens with no lives left; it is the go button that leads to
    // the game over screen instead of the game.
    auto screen = dump("screen.json");
    EXPECT_EQ(screen["texts"]["ContinueLevel"].asString(), "LEVEL 004");
    EXPECT_EQ(screen["texts"]["ContinueLives"].asString(), "LIVES 00");
    auto over = dump("over.json");
    EXPECT_EQ(over["scene"].asString(), "001_MainMenu");
    EXPECT_EQ(shown(over), (Slots{"CanvasGameOver", "CanvasBackdrop"}));
    // The saved score becomes the current one even though no game starts, so the game over screen
    // has the right score to work with.
    EXPECT_EQ(over["balance"]["numScore"].asInt(), 1234);
}

TEST_F(MenuHarness, ContinueWithLivesResumesTheGame) {
    run("at 1.0 press ButtonContinue\n"
        "at 1.5 press ButtonContinueGo\n"
        "at 1.9 dump game.json\n"
        "at 2.0 quit\n",
        {"numLevelContinue=4", "numLivesContinue=3", "numScoreContinue=1234"});
    auto game = dump("game.json");
    EXPECT_EQ(game["scene"].asString(), "003_Game");
    // Level, lives and score are all taken over from the saved continue values. Compared with the
    // test above, only the lives differ, 3 instead of 0, and that alone decides between the game
    // and the game over screen.
    EXPECT_EQ(game["balance"]["numLevel"].asInt(), 4);
    EXPECT_EQ(game["balance"]["numLives"].asInt(), 3);
    EXPECT_EQ(game["balance"]["numScore"].asInt(), 1234);
}

TEST_F(MenuHarness, NewGameStartsWithFreshLivesAndScore) {
    // The old score of 777 and the single life are there to be overwritten: a new game must set
    // the score to 0 and, with lives99 on, the lives to 99.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.5 press ButtonStart\n"
        "at 1.9 dump game.json\n"
        "at 2.0 quit\n",
        {"numLevel=3", "numScore=777", "numLives=1", "lives99=True"});
    auto game = dump("game.json");
    EXPECT_EQ(game["scene"].asString(), "003_Game");
    EXPECT_EQ(game["balance"]["numLevel"].asInt(), 3);
    EXPECT_EQ(game["balance"]["numLives"].asInt(), 99);
    EXPECT_EQ(game["balance"]["numScore"].asInt(), 0);
}

TEST_F(MenuHarness, ExitQuestionNoReturnsAndYesSavesAndQuits) {
    auto r =
        run("at 1.0 press ButtonExit\n"
            "at 1.3 press ButtonExitNo\n"
            "at 1.5 dump guarded.json\n"
            "at 2.2 press ButtonExitNo\n"
            "at 2.4 dump back.json\n"
            "at 2.5 press ButtonExit\n"
            "at 3.6 press ButtonExitYes\n"
            "at 3.7 dump quitting.json\n"
            "at 9 dump never.json\n",
            {"numLevelContinue=5", "numLivesContinue=2"});
    EXPECT_EQ(shown(dump("guarded.json")), (Slots{"CanvasExit", "CanvasBackdrop"})) << "no answer during the guard";
    EXPECT_EQ(shown(dump("back.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
    auto quitting = dump("quitting.json");
    EXPECT_EQ(shown(quitting), Slots{"CanvasLoad"});
    EXPECT_EQ(quitting["texts"]["loadText"].asString(), "EXIT GAME ...");
    // Yes at 3.6 s ends the program at about 4.6 s, well before the dump due at 9 s. If that file
    // exists, the program kept running.
    EXPECT_FALSE(readJson(dir / "never.json").has_value()) << "the program ends 1 s after yes";
    EXPECT_NE(readText(dir / "data" / "var148.dgm"), "");
    EXPECT_NE(r.output.find("exit"), std::string::npos);
}

TEST_F(MenuHarness, StoryShowsTheStoryTextAPageAtATime) {
    run("at 1.0 press ButtonStory\n"
        "at 1.3 dump story.json\n"
        "at 1.4 press ButtonStoryNext\n"
        "at 1.6 dump page2.json\n"
        "at 1.7 press ButtonStoryBack\n"
        "at 1.9 dump back.json\n"
        "at 2.0 quit\n");
    auto story = dump("story.json");
    EXPECT_EQ(shown(story), Slots{"CanvasStory"});
    const std::string page1 = story["texts"]["StoryPage"].asString();
    EXPECT_NE(page1.find("runner"), std::string::npos);
    // The test needs a second page to turn to, so the story text must not fit on one.
    EXPECT_GT(state(story, "CanvasStory")["pages"].asInt(), 1);
    EXPECT_FALSE(active(story, "ButtonStoryPrev"));
    auto page2 = dump("page2.json");
    // Pages count from 0, so one step forward from the first page gives 1.
    EXPECT_EQ(state(page2, "CanvasStory")["page"].asInt(), 1);
    EXPECT_NE(page2["texts"]["StoryPage"].asString(), page1);
    EXPECT_TRUE(active(page2, "ButtonStoryPrev"));
    EXPECT_EQ(shown(dump("back.json")), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
}

TEST_F(MenuHarness, ALostGameEndsOnTheGameOverScreenThenTheTopTenThenTheMenu) {
    // One life: burn right-down from the chest cell, step into the hole and wait for it to close.
    const std::string quick = std::string(BRICKFIRE_TEST_DATA) + "/menu/quick_levels.xml";
    // The only life is lost in the hole. The dump waits until 19 s so that the death, the return
    // to the menu scene and the count-up are all over by then.
    run("at 1.0 press ButtonNewGame\n"
        "at 1.6 press ButtonStart\n"
        "at 3.5 key down right\nat 3.65 key up right\n"
        "at 4.0 key down x\nat 4.1 key up x\n"
        "at 4.5 key down right\nat 4.7 key up right\n"
        "at 19 dump over.json\n"
        "at 21 press GameOverClose\n"
        "at 21.5 dump rating.json\n"
        "at 23 press RatingClose\n"
        "at 23.5 dump menu.json\n"
        "at 23.6 quit\n",
        {"numSkin=1", "numLivesStart=1", "numLevel=2"}, quick, {"--fps", "30"});
    auto over = dump("over.json");
    EXPECT_EQ(over["scene"].asString(), "001_MainMenu");
    EXPECT_EQ(shown(over), (Slots{"CanvasGameOver", "CanvasBackdrop"}));
    EXPECT_EQ(over["balance"]["numLevelContinue"].asInt(), 0) << "the count-up cleared the continue point";
    EXPECT_EQ(shown(dump("rating.json")), (Slots{"CanvasLocalRating", "CanvasBackdrop"}));
    auto menu = dump("menu.json");
    EXPECT_EQ(shown(menu), (Slots{"CanvasMainMenu", "CanvasBackdrop"}));
    // onGameOver has to be cleared by now, since together with preGameOver it would bring the game
    // over screen up again on the next visit to the menu.
    EXPECT_FALSE(menu["balance"]["onGameOver"].asBool());
    // The button follows the continue level, which the count-up set to 0.
    EXPECT_FALSE(state(menu, "CanvasMainMenu")["continueInteractable"].asBool());
}

TEST_F(MenuHarness, AWholeSessionContinuesWhereTheSavedGameLeftOff) {
    // First run from the real start: choose the classic skin, start a new game on level 3 and
    // play until its continue point is saved.
    auto first = runHeadless(dir, {"--fps", "30", "--levels", kLevels},
                             "at 2.5 dump boot.json\n"
                             "at 3.5 press StyleBlock_1\n"
                             "at 3.7 press ButtonSelect\n"
                             "at 4.5 dump menu.json\n"
                             "at 4.6 press ButtonNewGame\n"
                             "at 5.0 press levelArrowRight\nat 5.1 press levelArrowRight\n"
                             "at 5.3 press ButtonStart\n"
                             "at 6.5 key down right\nat 6.7 key up right\n"
                             "at 8.0 dump level.json\n"
                             "at 8.1 quit\n");
    // Stops the test on failure, since the second run depends on the saves of this one.
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(dump("boot.json")["scene"].asString(), "000_SelectStyle");
    auto menu = dump("menu.json");
    EXPECT_EQ(menu["scene"].asString(), "001_MainMenu");
    EXPECT_EQ(menu["balance"]["numSkin"].asInt(), 1);
    auto level = dump("level.json");
    EXPECT_EQ(level["scene"].asString(), "003_Game");
    EXPECT_EQ(level["balance"]["numLevel"].asInt(), 3);

    // Second run: straight to the menu, and continue picks up level 2 with its lives.
    auto second = runHeadless(dir, {"--fps", "30", "--levels", kLevels},
                              "at 2.9 dump menu2.json\n"
                              "at 3.0 press ButtonContinue\n"
                              "at 3.5 dump continue.json\n"
                              "at 3.6 press ButtonContinueGo\n"
                              "at 4.2 dump game.json\n"
                              "at 4.3 quit\n");
    ASSERT_EQ(second.exitStatus, 0) << second.output;
    auto menu2 = dump("menu2.json");
    // The skin chosen in the first run is remembered, so the style scene no longer comes up and
    // the next line finds the same skin.
    EXPECT_EQ(menu2["scene"].asString(), "001_MainMenu");
    EXPECT_EQ(menu2["balance"]["numSkin"].asInt(), 1);
    auto cont = dump("continue.json");
    // Level 3 and its five lives were not passed in as starting values, so they can only come from
    // the saves of the first run.
    EXPECT_EQ(cont["texts"]["ContinueLevel"].asString(), "LEVEL 003");
    EXPECT_EQ(cont["texts"]["ContinueLives"].asString(), "LIVES 05");
    auto game = dump("game.json");
    EXPECT_EQ(game["scene"].asString(), "003_Game");
    EXPECT_EQ(game["balance"]["numLevel"].asInt(), 3);
    EXPECT_EQ(game["balance"]["numLives"].asInt(), 5);
}

TEST_F(MenuHarness, ScreensAreDrawnInTheLookOfTheSkinAndScheme) {
    struct Look {
        const char* skin;
        const char* scheme;
    };
    std::vector<std::string> mains;
    // The second and third looks each differ from the first in one value, the skin or the scheme,
    // so a difference between the pictures has one cause.
    for (Look look : {Look{"1", "0"}, Look{"2", "0"}, Look{"1", "3"}}) {
        run("at 1.0 shot main.png\nat 1.1 press ButtonNewGame\nat 1.6 shot newgame.png\nat 1.7 quit\n",
            {std::string("numSkin=") + look.skin, std::string("colorScheme=") + look.scheme, "numLevel=3"});
        // Each pass writes the same file names, so the bytes must be read before the next run
        // replaces them.
        mains.push_back(readText(dir / "main.png"));
        // Without a size check, a missing or broken picture would also count as different in the
        // comparisons below.
        EXPECT_GT(mains.back().size(), 1000u) << look.skin << "/" << look.scheme;
        EXPECT_GT(readText(dir / "newgame.png").size(), 1000u) << look.skin << "/" << look.scheme;
    }
    EXPECT_NE(mains[0], mains[1]) << "the skin shows";
    EXPECT_NE(mains[0], mains[2]) << "the scheme shows";
}

TEST_F(MenuHarness, BetweenLevelWindowShowsOnceAfterTheFirstLevelOfANewGame) {
    // Right two cells to the chest, up the ladder to row 0: each fixture level ends in about 2 s.
    const std::string quick = std::string(BRICKFIRE_TEST_DATA) + "/menu/quick_levels.xml";
    // Returns the key lines that win one level from time t on. For t = 3.5, right is held from 3.5
    // to 4.05 s and up from 4.1 to 5.9 s. The times suit the fixture level, so a change to either
    // must be matched in the other.
    auto playLevel = [](double t) {
        auto at = [t](double dt, const std::string& line) {
            return "at " + std::to_string(t + dt) + " " + line + "\n";
        };
        return at(0, "key down right") + at(0.55, "key up right") + at(0.6, "key down up") + at(2.4, "key up up");
    };
    const std::string startAndWin = "at 1.0 press ButtonNewGame\nat 1.6 press ButtonStart\n" + playLevel(3.5);
    // The second level is played from 11.5 s, three seconds after Enter closed the window, so the
    // new level is ready for its keys.
    run(startAndWin +
            "at 8.0 dump window.json\n"
            "at 8.5 key down return\nat 8.55 key up return\n"
            "at 8.7 dump closed.json\n" +
            playLevel(11.5) +
            "at 16.0 dump second.json\n"
            "at 16.1 quit\n",
        {"numSkin=1"}, quick, {"--fps", "30"});
    auto window = dump("window.json");
    ASSERT_NE(findObject(window, "CanvasAd"), nullptr) << "the game scene builds the between-level window";
    // The object exists in the scene whether or not it is on show; this entry tells that it is
    // visible.
    EXPECT_TRUE(window["canvases"]["CanvasAd"].asBool());
    EXPECT_EQ(window["balance"]["numLevel"].asInt(), 1) << "the next level waits for the window";
    EXPECT_TRUE(active(window, "bannerHelp"));
    EXPECT_EQ(window["texts"]["buttoncloseText"].asString(), "X");
    auto closed = dump("closed.json");
    EXPECT_EQ(closed["balance"]["numLevel"].asInt(), 2) << "Enter takes the focused next-level button";
    auto second = dump("second.json");
    // No key closes a window here. If one had opened after the second level, the level number
    // would still be 2.
    EXPECT_EQ(second["balance"]["numLevel"].asInt(), 3) << "after the second level the game goes straight on";
}

}  // namespace
