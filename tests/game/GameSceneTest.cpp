// The game scene's parts on a hand-built scene: canvas switching, the status line and its
// count-up, the sound slots, the controller's lives and level rules, and camera follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/actors/Cast.h"
#include "game/actors/InfoLine.h"
#include "game/tools/CanvasSwitcher.h"
#include "game/tools/SoundManager.h"
#include "game/tools/VibratorWrapper.h"
#include "scenes/Game.h"
#include "tests/game/ScenePhases.h"

namespace {

// A clock, scenes by name and the app's frame order at 60 frames a second. "003_Game" and
// "001_MainMenu" are empty, so a test sees which one the controller asked for.
class GameParts : public ::testing::Test {
protected:
    // SetUp hands the addresses of these members to engine::services(), so TearDown has to empty
    // the services before the fixture goes away.
    engine::Clock clock;
    engine::SceneManager scenes;
    float step = 1.f / 60.f;

    // Balance is static state that outlives a test, so it is reset on the way in as well as on the
    // way out. The clock and scene services are in place before the first scene loads.
    void SetUp() override {
        Balance::resetToDefaults();
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        for (const char* name : {"field", "003_Game", "001_MainMenu", "005_Controls"})
            scenes.registerScene(name, [](engine::Scene&) {});
        scenes.load("field");
        // load() leaves a pending request and this call carries it out. Without it there would be
        // no current scene for scene() to dereference.
        scenes.applyPendingLoad();
    }
    // The scene goes first, while the services its components may use are still set. Replacing the
    // whole Services struct also drops the pointers that derived fixtures added, such as resources
    // and audio, before those members are destroyed.
    void TearDown() override {
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
    }
    engine::Scene& scene() { return *scenes.current(); }
    void frame() { runSceneFrame(clock, scene(), step); }
    // Adding half a frame rounds to the nearest count, so a quotient that lands just under a whole
    // number does not lose a frame: run(0.95f) is 57 frames and run(0.1f) is 6.
    void run(float seconds) {
        for (int i = 0; i < int(seconds / step + 0.5f); ++i) frame();
    }
};

// ---------------------------------------------------------------------------------------------
// Canvas switcher

class GameSceneCanvasSwitch : public GameParts {
protected:
    CanvasSwitcher* cm = nullptr;
    std::vector<engine::Canvas*> canvases;

    void SetUp() override {
        GameParts::SetUp();
        cm = &scene().createObject("switcher").addComponent<CanvasSwitcher>();
        // Ten places, the last four empty, as the game scene hands them over.
        for (int i = 0; i < 6; ++i) {
            canvases.push_back(&scene().createObject("c" + std::to_string(i)).addComponent<engine::Canvas>());
            cm->arrCanvas.push_back(canvases.back());
        }
        // Places 6 to 9 become null pointers, which setCanvas and getCanvas have to step over.
        cm->arrCanvas.resize(10, nullptr);
    }
    // Character i stands for canvases[i]. The empty places have no character, so the string is six
    // long.
    std::string shown() const {
        std::string s;
        for (auto* c : canvases) s += c->enabled ? '1' : '0';
        return s;
    }
};

TEST_F(GameSceneCanvasSwitch, ShowsExactlyTheSlotsFlaggedOne) {
    struct Case {
        std::array<int, 16> flags;
        const char* shown;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 0}, "100000"},
        {{0, 1, 0, 0, 1, 0}, "010010"},
        {{0, 0, 0, 0, 0, 0}, "000000"},
        {{2, 1, -1, 0, 0, 3}, "010000"},  // only an exact 1 shows
        {{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "000000"},  // empty places and beyond the list
    };
    for (const Case& c : cases) {
        // Everything is switched on first, so a case passes only if setCanvas also turns off the
        // canvases not flagged 1, whatever the previous case left.
        for (auto* cv : canvases) cv->enabled = true;
        cm->setCanvas(c.flags);
        EXPECT_EQ(shown(), c.shown);
    }
    cm->setCanvas({0, 0, 1});
    EXPECT_TRUE(cm->getCanvas(2));
    EXPECT_FALSE(cm->getCanvas(1));
    EXPECT_FALSE(cm->getCanvas(7));  // empty place
    EXPECT_FALSE(cm->getCanvas(12));  // beyond the list
    // Hidden means the component is off; the object keeps running.
    EXPECT_TRUE(canvases[1]->gameObject().activeSelf());
}

// setCurrentCanvas saves the visible set and, in spite of its name, getCurrentCanvas applies it
// again. Here 010010 is saved, replaced by 100001 and then brought back.
TEST_F(GameSceneCanvasSwitch, RemembersAndRestoresTheShownSet) {
    cm->setCanvas({0, 1, 0, 0, 1, 0});
    cm->setCurrentCanvas();
    cm->setCanvas({1, 0, 0, 0, 0, 1});
    cm->getCurrentCanvas();
    EXPECT_EQ(shown(), "010010");
}

// ---------------------------------------------------------------------------------------------
// Status line

TEST(GameSceneStatusText, ZeroPadsToTheWidth) {
    // The width is a minimum: 42 at width 7 gains five zeros, while the nine digits of 123456789
    // come through uncut.
    struct Case {
        int value, width;
        const char* text;
    };
    const Case cases[] = {
        {42, 7, "0000042"},          {5, 2, "05"}, {7, 3, "007"}, {0, 2, "00"}, {1234567, 7, "1234567"},
        {123456789, 7, "123456789"}, {99, 2, "99"}};
    for (const Case& c : cases) EXPECT_EQ(InfoLine::addSymbol(c.value, c.width), c.text) << c.value;
}

class GameSceneStatusLine : public GameParts {
protected:
    InfoLine* info = nullptr;
    engine::Text *score = nullptr, *lives = nullptr, *level = nullptr, *bigf = nullptr, *gray = nullptr;
    const engine::Color kOn = engine::Color::fromRgba(0xffa000ff), kOff = engine::Color::fromRgba(0x808080ff);

    // Tests set the Balance values they need before calling this, because waking the line already
    // writes the score text from Balance::numScore.
    void build() {
        auto& obj = scene().createObject("InfoLine");
        obj.addComponent<engine::Canvas>();
        auto text = [&](const char* name) { return &scene().createObject(name, &obj).addComponent<engine::Text>(); };
        score = text("scoreText");
        lives = text("livesText");
        level = text("levelText");
        bigf = text("bigfText");
        gray = text("bigfTextGray");
        // The two texts start in different colours, so a test can tell from bigfText alone whether
        // the line gave it the available or the grey colour.
        bigf->color = kOn;
        gray->color = kOff;
        info = &obj.addComponent<InfoLine>();
        info->scoreText = score;
        info->livesText = lives;
        info->levelText = level;
        info->bigfText = bigf;
        info->bigfTextGray = gray;
        // Waking comes last, after all five text pointers are set, since the line writes to them
        // from then on.
        scene().awakeNew();
    }
    // The score texts shown frame by frame until the count-up ends.
    std::vector<std::string> countUp() {
        std::vector<std::string> seen;
        // The limit of 200 frames ends the loop even if the count-up never reaches its target; the
        // callers' checks on the last text then fail instead of the test hanging.
        for (int i = 0; i < 200; ++i) {
            frame();
            // A text is recorded when it differs from the last one, so the size of the result is
            // the number of visible steps, not the number of frames.
            if (seen.empty() || seen.back() != score->text) seen.push_back(score->text);
            // The score is compared too, so that runAnimation being off while info->score still
            // lags behind Balance::numScore does not end the loop early.
            if (!info->runAnimation && info->score == Balance::numScore) break;
        }
        return seen;
    }
};

// Hidden shows in two places, the z position and the canvas's shown flag. The score is already
// right at that point; the other three values are checked once setShow(true) has brought the line
// forward.
TEST_F(GameSceneStatusLine, StartsHiddenShowingTheScoreAndShowsPaddedValues) {
    Balance::numScore = 42;
    Balance::numLives = 5;
    Balance::numLevel = 7;
    Balance::numBigFire = 3;
    build();
    EXPECT_EQ(score->text, "0000042");
    EXPECT_FLOAT_EQ(info->gameObject().localPosition.z, InfoLine::kHiddenZ);
    EXPECT_FALSE(info->gameObject().getComponent<engine::Canvas>()->shown);

    info->setShow(true);
    EXPECT_FLOAT_EQ(info->gameObject().localPosition.z, InfoLine::kShownZ);
    EXPECT_EQ(lives->text, "05");
    EXPECT_EQ(level->text, "007");
    EXPECT_EQ(bigf->text, "03");
    EXPECT_EQ(bigf->color, kOn);
}

// The step comes from the points added, not from the total: 250 points give 25 a step and 10
// steps, while 1500 points on top of 250 give 60 a step, so the texts run 310, 370, 430 and reach
// 1750 after 25 steps.
TEST_F(GameSceneStatusLine, CountsUpInStepsOfATenthOrOfFourHundredths) {
    struct Case {
        int from, add;
        std::vector<std::string> firstSteps;
        size_t steps;
    };
    const Case cases[] = {
        {0, 250, {"0000025", "0000050", "0000075"}, 10},  // a chest: tenths
        {250, 1500, {"0000310", "0000370", "0000430"}, 25},  // a level: 4 %
        {0, 75, {"0000007", "0000014"}, 12},  // a robot in a hole: 7, then the rest
        {0, 5, {"0000001", "0000002"}, 5},  // too small for a tenth: steps of one
    };
    for (const Case& c : cases) {
        // A new scene for each case gives a new InfoLine, so no score or step is left over from
        // the case before.
        Balance::resetToDefaults();
        scenes.load("field");
        scenes.applyPendingLoad();
        // The starting score is set before build() so that the line opens on it without counting.
        // The points are added after build(), and that difference is what the line counts up.
        Balance::numScore = c.from;
        build();
        Balance::numScore = c.from + c.add;
        auto seen = countUp();
        ASSERT_GE(seen.size(), c.firstSteps.size());
        for (size_t i = 0; i < c.firstSteps.size(); ++i) EXPECT_EQ(seen[i], c.firstSteps[i]) << c.add;
        EXPECT_EQ(seen.back(), InfoLine::addSymbol(c.from + c.add, 7));
        EXPECT_EQ(seen.size(), c.steps) << c.add;
    }
}

// Two frames at 25 a step reach 50 before the target moves to 500. A step worked out afresh from
// the 450 still to go would be 45 and show 95 next; keeping the old step shows 75.
TEST_F(GameSceneStatusLine, PointsAddedDuringTheCountKeepItsStep) {
    build();
    Balance::numScore = 250;
    frame();
    frame();
    EXPECT_EQ(score->text, "0000050");
    Balance::numScore = 500;
    auto seen = countUp();
    EXPECT_EQ(seen.front(), "0000075");
    EXPECT_EQ(seen.back(), "0000500");
    EXPECT_EQ(seen.size(), 18u);  // 75 .. 500 in steps of 25
}

// The line is never shown here. Half a second is 30 frames, well over the ten steps that 250
// points take, so the text must be complete while the position stays hidden.
TEST_F(GameSceneStatusLine, CountsWhileHidden) {
    build();
    Balance::numScore = 250;
    run(0.5f);
    EXPECT_EQ(score->text, "0000250");
    EXPECT_FLOAT_EQ(info->gameObject().localPosition.z, InfoLine::kHiddenZ);
}

// Both conditions must hold for the real count to appear. With onBigFire off, five charges still
// read 00, so the number on screen is not a reliable reading of Balance::numBigFire.
TEST_F(GameSceneStatusLine, BigFireShowsGreyZerosWhenUnavailable) {
    struct Case {
        bool onBigFire;
        int charges;
        const char* text;
        bool available;
    };
    const Case cases[] = {{true, 5, "05", true}, {true, 0, "00", false}, {false, 5, "00", false}};
    build();
    for (const Case& c : cases) {
        Balance::onBigFire = c.onBigFire;
        Balance::numBigFire = c.charges;
        // Called directly, so the texts and colours are checked without a frame in between.
        info->setOutText();
        EXPECT_EQ(bigf->text, c.text);
        EXPECT_EQ(bigf->color, c.available ? kOn : kOff);
    }
}

// Lives and level ignore the 9 and 12 in Balance and read 01 and 001, but the BigFire count stays
// the real one, so 4 charges read 04. onTest is set before build() because the score text is
// written on waking.
TEST_F(GameSceneStatusLine, ControlsTestShowsFixedValues) {
    Balance::onTest = true;
    Balance::numLives = 9;
    Balance::numLevel = 12;
    Balance::numBigFire = 4;
    build();
    info->setShow(true);
    EXPECT_EQ(score->text, "(TEST)");
    EXPECT_EQ(lives->text, "01");
    EXPECT_EQ(level->text, "001");
    EXPECT_EQ(bigf->text, "04");
}

// ---------------------------------------------------------------------------------------------
// Sound slots

class GameSceneSound : public GameParts {
protected:
    engine::Resources resources{engine::Resources::defaultRoot()};
    engine::Audio audio;
    SoundManager* sound = nullptr;

    // The resources and audio services are set before the SoundManager is created, and its slots
    // are filled before it wakes.
    void SetUp() override {
        GameParts::SetUp();
        engine::services().resources = &resources;
        audio.open(false);
        engine::services().audio = &audio;
        sound = &scene().createObject("SoundManager").addComponent<SoundManager>();
        scenes::setGameSounds(*sound);
        scene().awakeNew();
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (auto& p : audio.played()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(GameSceneSound, EverySlotHoldsAClipOfItsSkin) {
    EXPECT_EQ(Balance::soundManager, sound);
    // Slots count from 1 and the sounds array from 0, hence slot - 1. The partner of slot s in
    // skin 2 is slot s + 20, which is index s + 19.
    for (int slot = 1; slot <= 40; ++slot) {
        const std::string& clip = sound->sounds[size_t(slot - 1)];
        // rfind with position 0 can match only at the start of the string, so a result of 0 means
        // the clip name begins with that prefix.
        EXPECT_EQ(clip.rfind(slot <= 20 ? "skin1_" : "skin2_", 0), 0u) << slot;
        EXPECT_TRUE(audio.hasClip(clip)) << clip;
        // Slot for slot: the clip 20 higher plays the same event in skin 2.
        if (slot <= 20) EXPECT_EQ(clip.substr(6), sound->sounds[size_t(slot + 19)].substr(6)) << slot;
    }
    // The seven the game plays are all different sounds.
    for (int skin : {0, 20}) {
        // The skin value is an offset into the array: slot 3 is index 2 in skin 1 and index 22 in
        // skin 2. Starting j at i + 1 compares each pair once and never a clip with itself.
        std::vector<std::string> clips;
        for (int slot : {1, 2, 3, 4, 5, 6, 8}) clips.push_back(sound->sounds[size_t(skin + slot - 1)]);
        for (size_t i = 0; i < clips.size(); ++i)
            for (size_t j = i + 1; j < clips.size(); ++j) EXPECT_NE(clips[i], clips[j]);
    }
}

// setSound adds 20 to the slot in skin 2, so slot 3 plays skin2_burn there and skin1_burn in skin
// 1. setClick pays no heed to the skin and gives skin1_click both times.
TEST_F(GameSceneSound, SkinChoosesTheSlotAndClickIsSkinOne) {
    Balance::numSkin = 2;
    sound->setSound(3);
    sound->setClick();
    Balance::numSkin = 1;
    sound->setSound(3);
    sound->setClick();
    EXPECT_EQ(played(), (std::vector<std::string>{"skin2_burn", "skin1_click", "skin1_burn", "skin1_click"}));
}

// The defaults leave the game in skin 2, so slot 2 plays skin2_chest. That clip, played while
// sound was on, must stay the one entry after the three calls made with sound off.
TEST_F(GameSceneSound, SoundOffNeitherStopsNorPlays) {
    sound->setSound(2);
    Balance::onSound = false;
    sound->setSoundStop(5);
    sound->setSound(6);
    sound->setClick();
    EXPECT_EQ(played(), (std::vector<std::string>{"skin2_chest"}));
    EXPECT_TRUE(audio.stops().empty());
    // Stopping does not ask the setting.
    sound->stopSound();
    EXPECT_EQ(audio.stops().size(), 1u);
}

// This manager's slots are not filled by setGameSounds. The calls go to it directly rather than
// through Balance::soundManager, so it does not matter which of the two managers is registered
// there.
TEST_F(GameSceneSound, AnEmptySlotPlaysNothing) {
    auto& bare = scene().createObject("BareSound").addComponent<SoundManager>();
    scene().awakeNew();
    bare.setSound(7);
    bare.setClick();
    EXPECT_TRUE(played().empty());
}

TEST(GameSceneVibrator, WithoutAControllerThereIsNoVibratorAndVibrateDoesNothing) {
    EXPECT_FALSE(VibratorWrapper::HasVibrator());  // no input service at all
    VibratorWrapper::Vibrate(200);
    engine::Input input;
    engine::services().input = &input;
    EXPECT_FALSE(VibratorWrapper::HasVibrator());  // only the script's virtual pad
    VibratorWrapper::Vibrate(200);
    // The services hold the address of a local Input and no fixture clears them here, so this has
    // to happen before the test returns.
    engine::services() = engine::Services{};
}

// ---------------------------------------------------------------------------------------------
// Controller: lives, levels and where each end of an attempt leads

class GameSceneController : public GameParts {
protected:
    // The controller keeps a pointer to this member, so the cast must outlive the scene that holds
    // the controller. TearDown unloads the scene before the member is destroyed.
    Cast cast;
    GameLogic* logic = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* runner = nullptr;

    // The controller is already awake when a test body starts. A test whose Balance values must be
    // there on waking sets them and then calls fresh().
    void SetUp() override {
        GameParts::SetUp();
        build();
    }
    // A fresh scene with camera, runner and controller; Balance stays as the test set it.
    void fresh() {
        // Loading the empty field also replaces any scene request the previous case left pending,
        // so requested() starts out empty.
        scenes.load("field");
        scenes.applyPendingLoad();
        build();
    }
    void build() {
        camera = &scene().createObject("Main Camera");
        camera->localPosition = {0, 0, -10};
        camera->addComponent<engine::Camera>();
        runner = &scene().createObject("runnerObject");
        // Balance and the cast must both be pointed at the new runner, as the previous one
        // belonged to the scene just replaced.
        Balance::runnerObject = runner;
        cast = Cast{};
        cast.runnerObject = runner;
        logic = &scene().createObject("GameLogic").addComponent<GameLogic>();
        logic->cast = &cast;
        scene().awakeNew();
    }
    // This reads the pending request without carrying it out, so the controller and its state are
    // still there to check after it has asked for a scene.
    std::string requested() const { return scenes.loadPending() ? scenes.pendingName() : ""; }
};

// With five lives the two calls leave four; if the second one counted, three would be left. The
// last life leads to the menu with both game-over flags set and nothing to continue, unless
// lives99 turns the spent life into 99.
TEST_F(GameSceneController, DeathCostsALifeOrEndsTheGame) {
    struct Case {
        int lives;
        bool tutorial, lives99;
        int livesAfter;
        const char* scene;
        bool gameOver;
    };
    const Case cases[] = {
        {5, false, false, 4, "003_Game", false},
        {1, false, false, 0, "001_MainMenu", true},
        {1, false, true, 99, "003_Game", false},  // unlimited lives refill
        {3, true, false, 3, "003_Game", false},  // the tutorial spends none
    };
    for (const Case& c : cases) {
        Balance::resetToDefaults();
        Balance::numLives = c.lives;
        Balance::onTutorial = c.tutorial;
        Balance::lives99 = c.lives99;
        fresh();
        logic->restartAfterDeath();
        logic->restartAfterDeath();  // a second call is ignored
        EXPECT_EQ(Balance::numLives, c.livesAfter) << c.lives;
        EXPECT_EQ(requested(), c.scene) << c.lives;
        EXPECT_EQ(Balance::onGameOver, c.gameOver);
        EXPECT_EQ(Balance::preGameOver, c.gameOver);
        if (c.gameOver) EXPECT_EQ(Balance::numLivesContinue, 0);
    }
}

// The level and the life go up together, 3 to 4 and 5 to 6, and 99 lives stay 99. On the last
// level neither changes: the winner flag is set, the lives kept for continuing become 0 and the
// menu is asked for.
TEST_F(GameSceneController, NextLevelAddsALifeUpToNinetyNine) {
    struct Case {
        int level, maxLevel, lives;
        int levelAfter, livesAfter;
        const char* scene;
        bool winner;
    };
    const Case cases[] = {
        {3, 150, 5, 4, 6, "003_Game", false},
        {3, 150, 99, 4, 99, "003_Game", false},
        {150, 150, 7, 150, 7, "001_MainMenu", true},
    };
    for (const Case& c : cases) {
        Balance::resetToDefaults();
        Balance::numLevel = c.level;
        Balance::maxLevel = c.maxLevel;
        Balance::numLives = c.lives;
        fresh();
        logic->nextLevel();
        EXPECT_EQ(Balance::numLevel, c.levelAfter);
        EXPECT_EQ(Balance::numLives, c.livesAfter);
        EXPECT_EQ(requested(), c.scene);
        EXPECT_EQ(Balance::onWinner, c.winner);
        if (c.winner) EXPECT_EQ(Balance::numLivesContinue, 0);
    }
}

// Level 7 equals tutorialNumPage, so the level goes back to 1 rather than on to 8.
// numLevelContinue must keep its 12, or playing the tutorial would cost the player the level to
// continue from.
TEST_F(GameSceneController, TheLastTutorialPageEndsTheTutorial) {
    Balance::onTutorial = true;
    Balance::numLevel = 7;
    Balance::tutorialNumPage = 7;
    Balance::numLevelContinue = 12;
    logic->nextLevel();
    EXPECT_EQ(Balance::numLevel, 1);
    EXPECT_FALSE(Balance::onTutorial);
    EXPECT_EQ(Balance::numLevelContinue, 12);
    EXPECT_EQ(requested(), "001_MainMenu");
}

TEST_F(GameSceneController, FinishedLevelWaitsLongerInSkinTwo) {
    for (int skin : {1, 2}) {
        Balance::resetToDefaults();
        Balance::numSkin = skin;
        Balance::numScore = 100;
        fresh();
        logic->setNextLevel();
        // The 1500 points are added at once, before the wait, so they count even though the next
        // scene is not yet asked for.
        EXPECT_EQ(Balance::numScore, 1600);
        // The waits lie between 0.95 and 1.05 seconds in skin 1 and between 3.45 and 3.55 in skin
        // 2. Each check stops just short of the wait and then steps just past it.
        run(skin == 1 ? 0.95f : 3.45f);
        EXPECT_EQ(requested(), "") << skin;
        run(0.1f);
        EXPECT_EQ(requested(), "003_Game") << skin;
    }
}

// The life is taken about three seconds after toMenu(), not before 2.9. Losing the last one this
// way sets onGameOver but, unlike a death, leaves preGameOver off.
TEST_F(GameSceneController, LeavingThroughTheMenuCostsALife) {
    Balance::numLives = 1;
    logic->toMenu();
    run(2.9f);
    EXPECT_EQ(requested(), "");
    run(0.2f);
    EXPECT_EQ(requested(), "001_MainMenu");
    EXPECT_EQ(Balance::numLives, 0);
    EXPECT_TRUE(Balance::onGameOver);
    EXPECT_FALSE(Balance::preGameOver);
}

TEST_F(GameSceneController, EscapeLeavesTheTestOrTheUnstartedLevelAndTogglesThePauseOtherwise) {
    struct Case {
        const char* why;
        bool onTest, pauseStart, setPause;
        const char* scene;  // asked for, or "" for none
        bool pausedAfter, guardPending;
    };
    const Case cases[] = {
        {"controls test", true, false, false, "005_Controls", false, false},
        {"before the first input", false, true, true, "001_MainMenu", true, false},
        {"during play", false, false, false, "", true, true},
        {"with the pause window open", false, false, true, "", false, true},
    };
    engine::Input input;
    engine::services().input = &input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Balance::resetToDefaults();
        Balance::onTest = c.onTest;
        fresh();
        // Set after fresh(), so that nothing the controller does on waking can change the state
        // the case describes.
        Balance::pauseStart = c.pauseStart;
        Balance::setPause = c.setPause;
        Balance::numLives = 5;
        // The guard set at level start is still on just after 3.9 seconds and gone about 0.2
        // seconds later. The first press must therefore be ignored, and the key is released so
        // that the second counts as a new press.
        run(3.9f);
        input.keyEvent(SDL_SCANCODE_ESCAPE, true);
        frame();  // the guard of the level start is still on
        EXPECT_EQ(requested(), "");
        input.keyEvent(SDL_SCANCODE_ESCAPE, false);
        run(0.2f);
        // If the guard were still on, or a call to lift it still pending, the second press would
        // say nothing about the case, so the test stops here.
        ASSERT_FALSE(logic->pauseEscape);
        ASSERT_FALSE(logic->isInvoking("resetEscapeGuard"));
        input.keyEvent(SDL_SCANCODE_ESCAPE, true);
        frame();
        EXPECT_EQ(requested(), c.scene);
        EXPECT_EQ(Balance::setPause, c.pausedAfter);
        EXPECT_EQ(Balance::numLives, 5);  // leaving before the first input costs no life
        // Held on, the key acts once: the guard is set, and lifted again only after a toggle.
        EXPECT_TRUE(logic->pauseEscape);
        EXPECT_EQ(logic->isInvoking("resetEscapeGuard"), c.guardPending);
        // The Input is shared by all the cases, so a key left down would not be a new press in the
        // next one.
        input.keyEvent(SDL_SCANCODE_ESCAPE, false);
        frame();
    }
    // The local Input is destroyed when the body ends, before TearDown unloads the scene, so the
    // service must stop pointing at it now.
    engine::services().input = nullptr;
}

TEST_F(GameSceneController, EscapeAndTheCloseButtonDoNothingDuringADeathOrLevelEnd) {
    engine::Input input;
    engine::services().input = &input;
    Balance::setPause = false;
    Balance::pauseStart = false;
    // Clearing the level-start guard by hand saves about four seconds of frames and leaves
    // offAnimation as the one thing that can block the key.
    logic->pauseEscape = false;
    Balance::offAnimation = true;
    input.keyEvent(SDL_SCANCODE_ESCAPE, true);
    frame();
    logic->setCloseButton();
    EXPECT_FALSE(Balance::setPause);
    EXPECT_FALSE(logic->pauseEscape);

    // The close button makes the same choice as the key, but sets no guard.
    input.keyEvent(SDL_SCANCODE_ESCAPE, false);
    Balance::offAnimation = false;
    logic->setCloseButton();
    EXPECT_TRUE(Balance::setPause);
    EXPECT_FALSE(logic->pauseEscape);
    // A second close straight after the first takes effect with no frame between them, which works
    // because the button sets no guard.
    logic->setCloseButton();
    EXPECT_FALSE(Balance::setPause);
    engine::services().input = nullptr;
}

TEST_F(GameSceneController, TheControlsTestReturnsToTheEditorWithoutPoints) {
    Balance::onTest = true;
    Balance::numSkin = 1;
    fresh();
    Balance::numScore = 100;
    logic->setNextLevel();
    EXPECT_EQ(Balance::numScore, 100);
    run(0.95f);
    EXPECT_EQ(requested(), "");
    run(0.1f);
    EXPECT_EQ(requested(), "005_Controls");

    // onTest is still set, as fresh() leaves Balance alone. A death pauses at once and returns to
    // the editor after about three seconds without taking a life.
    fresh();
    Balance::numLives = 3;
    logic->setDeath();
    EXPECT_TRUE(Balance::setPause);
    run(2.95f);
    EXPECT_EQ(requested(), "");
    run(0.1f);
    EXPECT_EQ(requested(), "005_Controls");
    EXPECT_EQ(Balance::numLives, 3);
}

TEST_F(GameSceneController, ClosingTheBetweenLevelWindowLeadsToTheNextLevelOrTheRestart) {
    for (bool next : {true, false}) {
        SCOPED_TRACE(next);
        Balance::resetToDefaults();
        Balance::numLevel = 3;
        Balance::numLives = 5;
        fresh();
        logic->adNextLevel = next;
        logic->closeAdcanvas();
        // Closing the window does not ask for a scene by itself; the request comes in the next
        // frame. From level 3 with 5 lives, adNextLevel leads to level 4 with 6 lives, and
        // otherwise to level 3 with 4.
        EXPECT_EQ(requested(), "");
        frame();
        EXPECT_EQ(requested(), "003_Game");
        EXPECT_EQ(Balance::numLevel, next ? 4 : 3);
        EXPECT_EQ(Balance::numLives, next ? 6 : 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Camera follow

class GameSceneCamera : public GameSceneController {
protected:
    float cameraX() const { return camera->localPosition.x; }
    // Walks the runner to `to` in steps of `stepX`, one follow step each.
    void walk(float to, float stepX = 0.03f) {
        // dir makes the remaining distance positive in both directions, so one loop serves both
        // ways. The last step is shortened to end on the target, and the 1e-6 margin keeps a
        // rounding remainder from adding steps.
        float x = runner->localPosition.x;
        const float dir = to > x ? 1.f : -1.f;
        while ((to - x) * dir > 1e-6f) {
            x += dir * std::min(stepX, (to - x) * dir);
            runner->localPosition.x = x;
            logic->setScreenMove();
        }
    }
};

TEST_F(GameSceneCamera, KeepsTheRunnerAtTheBorderOnceBeyondIt) {
    runner->localPosition = {3.0f, 0, 0};
    logic->endLevelBuildPause();
    EXPECT_FLOAT_EQ(cameraX(), 0);
    walk(4.4f);
    EXPECT_FLOAT_EQ(cameraX(), 0);
    walk(6.0f);
    // The runner stands where he crossed the border, relative to the camera.
    const float offset = runner->localPosition.x - cameraX();
    EXPECT_NEAR(offset, 4.46f, 0.04f);
    EXPECT_GT(cameraX(), 1.4f);
    EXPECT_EQ(camera->localPosition.y, 0);
    EXPECT_EQ(camera->localPosition.z, -10);
    walk(3.0f);
    EXPECT_NEAR(cameraX(), 0, 0.05f);
    // The controller works with its own copy of the border, which must equal the Balance value
    // again once the runner is back inside the zone.
    EXPECT_FLOAT_EQ(logic->rightPosition, Balance::rightPosition);
    // And the same on the left.
    walk(-6.0f);
    EXPECT_NEAR(runner->localPosition.x - cameraX(), -4.46f, 0.04f);
}

// The camera jumps to the runner's position minus the left border before any follow step, so the
// runner stands exactly on the border and the walk to -6.6 keeps him there.
TEST_F(GameSceneCamera, ARunnerStartingOutsideTheZoneStartsOnTheBorder) {
    runner->localPosition = {-6.0f, 0, 0};
    logic->endLevelBuildPause();
    EXPECT_NEAR(cameraX(), -6.0f - Balance::leftPosition, 1e-5f);
    walk(-6.6f);
    EXPECT_NEAR(runner->localPosition.x - cameraX(), Balance::leftPosition, 0.04f);
}

TEST_F(GameSceneCamera, WithoutAZoneTheCameraKeepsTheStartOffset) {
    Balance::leftPosition = 0;
    Balance::rightPosition = 0;
    runner->localPosition = {1.0f, 0, 0};
    logic->endLevelBuildPause();
    walk(2.5f);
    EXPECT_NEAR(runner->localPosition.x - cameraX(), 1.03f, 0.04f);
    walk(-1.0f);
    EXPECT_NEAR(runner->localPosition.x - cameraX(), 1.03f, 0.04f);
}

}  // namespace
