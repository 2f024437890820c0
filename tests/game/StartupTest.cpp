// Start-up, style and game-over behaviours in small hand-built scenes: the frame-rate rule, the
// count-up, the top-ten insertion and blinking, the colour setters, the style choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/Loading.h"
#include "game/menu/CanvasGameOver.h"
#include "game/menu/options/CanvasLocalRating.h"
#include "game/menu/options/ColorTheme.h"
#include "game/menu/options/SelectStyle.h"
#include "game/menu/options/StyleBlock.h"
#include "game/tools/SetColorBlock.h"
#include "game/tools/SetColorElement.h"

namespace {

using engine::Color;

// ---------------------------------------------------------------------------------------------
// Frame rate

TEST(StartupFrameRate, ChoiceDisplayAndCurrentGiveTheTarget) {
    // The choice selects the rule: 0 follows the display with a floor of 60, while 1, 2 and 3 mean
    // 60, 45 and 30 whatever the display reports. Other values, such as 7 or -1, fall back to the
    // current rate, or to 60 when that is not positive.
    struct Case {
        int choice, display, current, expected;
    } cases[] = {
        {0, 90, 60, 90},  // the display's rate when above 60
        {0, 60, 60, 60},  {0, 50, 60, 60},  // never below 60 for "device"
        {0, 0, 60, 60},  // a display that reports no rate counts as 60 Hz
        {1, 144, 30, 60}, {2, 144, 60, 45}, {3, 144, 60, 30}, {7, 90, 55, 55},  // other choices keep the current rate
        {7, 90, 0, 60},  // ... but never a target of 0 or below
        {-1, 90, -5, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loading::frameRateFor(c.choice, c.display, c.current), c.expected)
            << "choice " << c.choice << " display " << c.display << " current " << c.current;
}

// ---------------------------------------------------------------------------------------------
// Scene fixture: a clock and one scene built by the test, frames of a fixed step.

class StartupSceneTest : public ::testing::Test {
protected:
    // Both belong to the fixture, and the global services only point at them. TearDown has to take
    // those pointers out again before the members are destroyed.
    engine::Clock clock;
    engine::SceneManager scenes;
    // Seconds of game time per frame. Tests run on this clock and not on real time, so the number
    // of frames in a given span is fixed.
    double step = 0.01;

    void SetUp() override {
        // Balance is global state shared by all tests, so it is reset before each one and again
        // afterwards; a score or scheme left over would change the next test's result.
        Balance::resetToDefaults();
        auto& s = engine::services();
        s.clock = &clock;
        s.scenes = &scenes;
    }
    void TearDown() override {
        // The scene goes first, while the services still point to a live clock and scene manager
        // that its components could use as they are destroyed.
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
    }
    // Builds the scene now; `build` runs inside the scene builder.
    void build(std::function<void(engine::Scene&)> fn) {
        // The name is reused on each call, so a test can build several scenes one after another.
        scenes.registerScene("test", std::move(fn));
        scenes.load("test");
        // The builder runs here, before build() returns, which is why the callers' lambdas may
        // capture locals by reference. It stays registered, though, so "test" must not be loaded
        // again once those locals are gone.
        scenes.applyPendingLoad();
    }
    engine::Scene& scene() { return *scenes.current(); }
    void frame() {
        // Time moves before the scene runs, so components see the new time in the same frame.
        // Pending loads are not applied here: a scene requested by a component stays pending, and
        // the tests read its name.
        clock.advance(step);
        engine::Scene& s = scene();
        s.runFrame();
    }
    void runFor(double seconds) {
        // The small margin absorbs rounding. Ten additions of 0.01 come to slightly less than 0.1,
        // and without it runFor(0.1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += step) frame();
    }
    engine::Text& text(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr) {
        return s.createObject(name, parent).addComponent<engine::Text>();
    }
};

// ---------------------------------------------------------------------------------------------
// Game-over canvas

class GameOverTest : public StartupSceneTest {
protected:
    // These point into the current scene. After unloadCurrent they are stale until the next
    // buildCanvas sets them again.
    CanvasGameOver* over = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Text* scoreTxt = nullptr;

    void buildCanvas(bool shown) {
        build([&](engine::Scene& s) {
            auto& obj = s.createObject("CanvasGameOver");
            canvas = &obj.addComponent<engine::Canvas>();
            // Set inside the builder, so a hidden canvas is already hidden when the scene first
            // runs; the start of the count depends on it.
            canvas->enabled = shown;
            over = &obj.addComponent<CanvasGameOver>();
            over->GameOverTitle = &text(s, "GameOverTitle", &obj);
            over->GameWinTitle = &text(s, "GameWinTitle", &obj);
            scoreTxt = over->scoreTxt = &text(s, "ScoreText", &obj);
            over->sendButton = &s.createObject("SendButton", &obj);
            over->loginButton = &s.createObject("LoginButton", &obj);
        });
    }
    // Every value the score text shows while the canvas is up, in order, without repeats.
    std::vector<std::string> shownScores(double seconds) {
        std::vector<std::string> seen;
        for (double t = 0; t < seconds; t += step) {
            frame();
            // A value is noted only when it differs from the last one, so the list does not depend
            // on how many frames each step of the count lasts.
            if (seen.empty() || seen.back() != scoreTxt->text) seen.push_back(scoreTxt->text);
        }
        return seen;
    }
};

TEST_F(GameOverTest, ScoreCountsUpInTenthsAndSettles) {
    // 75 does not divide evenly, which brings out the overshoot: a tenth is 7, eleven steps reach
    // 77, and the text then drops to the exact 75.
    Balance::numScore = 75;
    buildCanvas(true);
    std::vector<std::string> expected;
    for (int v = 7; v <= 77; v += 7) expected.push_back(CanvasGameOver::addSymbol(v, 7));
    expected.push_back("0000075");
    // The whole sequence is compared. A leading "0000000" would fail it, so the first frame must
    // already show the first step.
    EXPECT_EQ(shownScores(0.5), expected);
    EXPECT_EQ(expected.front(), "0000007");
}

TEST_F(GameOverTest, EndOfTheCountClearsTheContinuePoint) {
    // All the continue values start away from zero and preGameOver is set, so each of the later
    // checks proves a real change.
    Balance::numScore = 1200;
    Balance::numScoreContinue = 900;
    Balance::numLevelContinue = 12;
    Balance::numLivesContinue = 3;
    Balance::preGameOver = true;
    buildCanvas(true);
    frame();
    EXPECT_EQ(Balance::numLevelContinue, 12) << "cleared only when the count ends";
    // A tenth of 1200 is 120, so ten steps reach the score, well within these 30 frames.
    runFor(0.3);
    EXPECT_EQ(scoreTxt->text, "0001200");
    EXPECT_EQ(Balance::numScoreContinue, 0);
    EXPECT_EQ(Balance::numLevelContinue, 0);
    EXPECT_EQ(Balance::numLivesContinue, 0);
    EXPECT_FALSE(Balance::preGameOver);
}

TEST_F(GameOverTest, SmallAndZeroScoresStillArrive) {
    // A tenth of 5 is 0: without a step of at least 1 the count would never end.
    Balance::numScore = 5;
    Balance::numLevelContinue = 4;
    buildCanvas(true);
    auto seen = shownScores(0.3);
    // With the step raised to 1 the count needs five steps to get to 5.
    EXPECT_EQ(seen.back(), "0000005");
    EXPECT_EQ(Balance::numLevelContinue, 0);

    scenes.unloadCurrent();
    Balance::numScore = 0;
    // The first half has cleared the continue level, so it is filled again; otherwise the last
    // check would pass without anything having happened.
    Balance::numLevelContinue = 4;
    buildCanvas(true);
    // With nothing to count, a single frame is enough to show the zero and to clear the continue
    // point.
    frame();
    EXPECT_EQ(scoreTxt->text, "0000000");
    EXPECT_EQ(Balance::numLevelContinue, 0);
}

TEST_F(GameOverTest, CountStartsWhenTheCanvasIsShown) {
    Balance::numScore = 500;
    buildCanvas(false);
    // Twenty frames pass with the canvas hidden. Had the count run unseen, the text would no
    // longer be zero and the player would miss it.
    runFor(0.2);
    EXPECT_EQ(scoreTxt->text, "0000000");
    canvas->enabled = true;
    runFor(0.2);
    EXPECT_EQ(scoreTxt->text, "0000500");
}

TEST_F(GameOverTest, TitleSaysLostOrWon) {
    // A win needs both conditions: a level at or beyond the maximum and at least one life left.
    // Level 150 of 150 with no lives is a loss, and so is 149 with three; 151 with one life is a
    // win.
    struct Case {
        int level, maxLevel, lives;
        bool won;
    } cases[] = {{150, 150, 0, false}, {150, 150, 2, true}, {149, 150, 3, false}, {151, 150, 1, true}};
    for (const Case& c : cases) {
        Balance::numLevel = c.level;
        Balance::maxLevel = c.maxLevel;
        Balance::numLives = c.lives;
        buildCanvas(true);
        // No frame has run yet: the choice of title and the hiding of the two buttons must be done
        // by the time the scene is built, or the wrong ones would flash up.
        EXPECT_EQ(over->GameWinTitle->enabled, c.won) << c.level << " " << c.lives;
        EXPECT_EQ(over->GameOverTitle->enabled, !c.won);
        EXPECT_FALSE(over->sendButton->activeSelf());
        EXPECT_FALSE(over->loginButton->activeSelf());
        scenes.unloadCurrent();
    }
}

TEST(GameOverText, ScoresArePaddedToSevenDigits) {
    EXPECT_EQ(CanvasGameOver::addSymbol(0, 7), "0000000");
    EXPECT_EQ(CanvasGameOver::addSymbol(95000, 7), "0095000");
    // The width is a minimum. A score of eight digits keeps them all instead of being cut to
    // seven.
    EXPECT_EQ(CanvasGameOver::addSymbol(12345678, 7), "12345678");
}

// ---------------------------------------------------------------------------------------------
// Local top ten

TEST(LocalRatingInsert, ResultsEnterBestFirstWithTiesAboveOlderEntries) {
    // The five scores cover the ends and the middle: 250000 goes in on top, 5000 ties with the
    // last entry and replaces it, 4999 stays out, and the other two land inside the table.
    struct Case {
        int score;
        int row;  // expected row of the new result, 10 for none
        std::vector<std::string> names;
    } cases[] = {
        {95000, 1, {"OLIVER", "Player", "JACK", "AMELIA", "CHARLIE", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE"}},
        {5000, 9, {"OLIVER", "JACK", "AMELIA", "CHARLIE", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE", "Player"}},
        {4999, 10, {"OLIVER", "JACK", "AMELIA", "CHARLIE", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE", "DANIEL"}},
        {250000,
         0,
         {"Player", "OLIVER", "JACK", "AMELIA", "CHARLIE", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE"}},
        {50000, 4, {"OLIVER", "JACK", "AMELIA", "CHARLIE", "Player", "THOMAS", "JESSICA", "GRACE", "JOSHUA", "ARCHIE"}},
    };
    for (const Case& c : cases) {
        Balance::resetToDefaults();
        // Copies, because insertResult changes the arrays it is given; the default table itself
        // stays as it was.
        auto names = Balance::nameTopLocal;
        auto scores = Balance::valueTopLocal;
        CanvasLocalRating::insertResult(names, scores, c.score, "Player");
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), c.names) << c.score;
        // findRow looks for the result by its name and score after the insertion. For 4999 nothing
        // was entered, so it finds no match and gives 10, one past the last index.
        EXPECT_EQ(CanvasLocalRating::findRow(names, scores, c.score, "Player"), c.row) << c.score;
        // The scores must move together with the names; this catches a table whose names are right
        // but whose values are out of order.
        for (int i = 1; i < 10; ++i) EXPECT_GE(scores[size_t(i - 1)], scores[size_t(i)]);
    }
    Balance::resetToDefaults();
}

TEST(LocalRatingInsert, EqualOlderScoresAreReversedAmongThemselves) {
    Balance::TopNames names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Three entries share 700. The new one goes above them, and they end up as E, D, C instead of
    // C, D, E, while entries with other scores keep their order. J, the lowest, falls out. Code
    // that relies on the order of older ties has to expect this.
    Balance::TopScores scores = {900, 800, 700, 700, 700, 400, 300, 200, 100, 50};
    CanvasLocalRating::insertResult(names, scores, 700, "N");
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"A", "B", "N", "E", "D", "C", "F", "G", "H", "I"}));
}

class LocalRatingTest : public StartupSceneTest {
protected:
    CanvasLocalRating* rating = nullptr;
    engine::Canvas* canvas = nullptr;

    void buildCanvas(bool shown) {
        build([&](engine::Scene& s) {
            auto& obj = s.createObject("CanvasLocalRating");
            canvas = &obj.addComponent<engine::Canvas>();
            canvas->enabled = shown;
            rating = &obj.addComponent<CanvasLocalRating>();
            for (int i = 0; i < 10; ++i) {
                // Indices 0 to 9 match the table rows, so name_01 is the second row. The texts are
                // set inside the builder, before the first frame uses them.
                rating->name[size_t(i)] = &text(s, "name_0" + std::to_string(i), &obj);
                rating->score[size_t(i)] = &text(s, "score_0" + std::to_string(i), &obj);
            }
        });
    }
};

TEST_F(LocalRatingTest, FinishedGameEntersOnceAndItsRowBlinks) {
    Balance::onGameOver = true;
    Balance::numScore = 95000;
    Balance::isNamePlayer = true;  // entered before: the table takes it at once, in capitals
    buildCanvas(true);
    // One frame does it all: 95000 goes in below the leading 100000 at index 1, the name is put in
    // capitals, and the lower rows move down by one.
    frame();
    EXPECT_EQ(rating->numLine, 1);
    EXPECT_EQ(rating->name[1]->text, "PLAYER");
    EXPECT_EQ(rating->score[1]->text, "0095000");
    EXPECT_EQ(Balance::nameTopLocal[9], "ARCHIE");  // DANIEL dropped out
    std::vector<bool> states;
    // Samples are taken 0, 0.5, 1.0 and 1.5 s after the first frame, one in each half of two blink
    // periods. Name and score must switch together while the row above stays visible.
    for (int i = 0; i < 4; ++i) {
        states.push_back(rating->name[1]->enabled);
        EXPECT_EQ(rating->score[1]->enabled, rating->name[1]->enabled);
        EXPECT_TRUE(rating->name[0]->enabled);
        runFor(0.5);
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));

    // Hidden and shown again in the same visit: the result is not entered a second time.
    canvas->enabled = false;
    runFor(0.1);
    EXPECT_TRUE(rating->name[1]->enabled) << "a closed rating leaves no row hidden";
    canvas->enabled = true;
    runFor(0.1);
    // A second entry would tie with the first and push it down, leaving PLAYER at index 2 in place
    // of JACK.
    EXPECT_EQ(Balance::nameTopLocal[2], "JACK");
}

TEST_F(LocalRatingTest, LowScoreOrNoFinishedGameChangesNothing) {
    Balance::onGameOver = true;
    // One point below the last entry's 5000, the nearest score that must stay out.
    Balance::numScore = 4999;
    buildCanvas(true);
    runFor(0.1);
    EXPECT_EQ(rating->numLine, 10);
    EXPECT_EQ(rating->name[9]->text, "DANIEL");
    scenes.unloadCurrent();

    // From the options screens: the flags were cleared when the rating was left in the menu.
    Balance::onGameOver = false;
    // The score alone would qualify for the second row, so it is the cleared onGameOver that keeps
    // it out.
    Balance::numScore = 95000;
    buildCanvas(true);
    runFor(0.1);
    EXPECT_EQ(rating->numLine, 10);
    EXPECT_EQ(rating->name[1]->text, "JACK");
    EXPECT_EQ(rating->score[0]->text, "0100000");
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST_F(StartupSceneTest, SetColorElementColoursEveryGroupAndTheMaterial) {
    // A scheme is an index into each colour table. 3 is set before the build because the colours
    // are applied while the scene starts, with no frame run in this test.
    Balance::colorScheme = 3;
    ColorMaterial material;
    engine::Text* label = nullptr;
    engine::UIImage* labelImage = nullptr;
    engine::UIImage *floor = nullptr, *chest = nullptr, *wall = nullptr, *robot = nullptr;
    build([&](engine::Scene& s) {
        auto& colors = s.createObject("SetColorElement").addComponent<SetColorElement>();
        // One object with both a text and an image: the setter has to colour each component it
        // finds and not stop at the first.
        auto& both = s.createObject("Label");
        label = &both.addComponent<engine::Text>();
        labelImage = &both.addComponent<engine::UIImage>();
        auto image = [&](const char* name) { return &s.createObject(name).addComponent<engine::UIImage>(); };
        floor = image("Floor");
        chest = image("Chest");
        wall = image("Background");
        robot = image("Robot");
        colors.arrObjtext[3] = &both;  // slots may be empty before and after
        colors.backdropObjects[0] = &floor->gameObject();
        // The objects sit in the first, last or middle slots with empty ones around them, so the
        // setter has to skip nulls and still go through the whole array.
        colors.chestObjects[19] = &chest->gameObject();
        colors.backgroundObjects[0] = &wall->gameObject();
        colors.arrObjRob[4] = &robot->gameObject();
        colors.brick = &material;
    });
    EXPECT_EQ(label->color, Balance::arrColor_5[3]);
    EXPECT_EQ(labelImage->color, Balance::arrColor_5[3]);
    EXPECT_EQ(floor->color, Balance::arrColor_0[3]);
    EXPECT_EQ(chest->color, Balance::arrColor_1[3]);
    EXPECT_EQ(wall->color, Balance::arrColor_6[3]);
    EXPECT_EQ(robot->color, Balance::arrColor_2[3]);
    // The brick material takes the same table as the background, number 6, although it is set
    // through a pointer and not through an object.
    EXPECT_EQ(material.color, Balance::arrColor_6[3]);
}

TEST_F(StartupSceneTest, SetColorBlockTakesItsTableOrKeepsTheSpriteColour) {
    Balance::colorScheme = 3;
    // A colour unlike the renderer's default, so that "unchanged" can be told from "reset".
    const Color own{0.25f, 0.5f, 0.75f, 1};
    engine::SpriteRenderer *two = nullptr, *nine = nullptr;
    build([&](engine::Scene& s) {
        two = &s.createObject("Two").addComponent<engine::SpriteRenderer>();
        // The argument picks the colour table: 2 gives arrColor_2 at the current scheme, while 9
        // has no table and leaves the sprite alone. The renderer is added first because the block
        // colours the one on its own object.
        two->gameObject().addComponent<SetColorBlock>(2);
        nine = &s.createObject("Nine").addComponent<engine::SpriteRenderer>();
        nine->color = own;
        nine->gameObject().addComponent<SetColorBlock>(9);
    });
    EXPECT_EQ(two->color, Balance::arrColor_2[3]);
    EXPECT_EQ(nine->color, own);
}

TEST_F(StartupSceneTest, SwatchShowsItsOwnSchemeAndChoosingItReloadsTheOptions) {
    Balance::colorScheme = 1;
    // Filled so that the later check for an empty cache means something; its entries were drawn in
    // the old colours and have to go when the scheme changes.
    Balance::arrTextureLevel.resize(155);
    ColorTheme *current = nullptr, *other = nullptr;
    build([&](engine::Scene& s) {
        auto swatch = [&](const char* name, int scheme) {
            auto& obj = s.createObject(name);
            auto& t = obj.addComponent<ColorTheme>();
            t.numColor = scheme;
            t.chosenFrame = &s.createObject(std::string(name) + "ChosenFrame", &obj);
            t.bl_1 = &s.createObject(std::string(name) + "bl_1", &obj).addComponent<engine::UIImage>();
            t.bl_6 = &s.createObject(std::string(name) + "bl_6", &obj).addComponent<engine::UIImage>();
            t.bl_8 = &s.createObject(std::string(name) + "bl_8", &obj).addComponent<engine::UIImage>();
            t.bl_9 = &s.createObject(std::string(name) + "bl_9", &obj).addComponent<engine::UIImage>();
            return &t;
        };
        current = swatch("Swatch1", 1);
        other = swatch("Swatch4", 4);
    });
    // At 0.01 s the frames around the swatches are already decided, while the samples still have
    // their default colour.
    frame();
    EXPECT_TRUE(current->chosenFrame->activeSelf());
    EXPECT_FALSE(other->chosenFrame->activeSelf());
    EXPECT_EQ(other->bl_1->color, Color{}) << "samples are coloured 0.1 s after start";
    // Brings the scene to 0.11 s, just past the delay.
    runFor(0.1);
    // The tables are indexed by the swatch's own numColor, 4, and not by the current scheme, 1;
    // otherwise all swatches would look alike.
    EXPECT_EQ(other->bl_1->color, Balance::arrColor_0[4]);
    EXPECT_EQ(other->bl_6->color, Balance::arrColor_1[4]);
    EXPECT_EQ(other->bl_8->color, Balance::arrColor_4[4]);
    EXPECT_EQ(other->bl_9->color, Balance::arrColor_2[4]);
    EXPECT_EQ(current->bl_1->color, Balance::arrColor_0[1]);

    // The current scheme's swatch still empties the preview cache and reloads.
    current->setColor();
    EXPECT_EQ(Balance::colorScheme, 1);
    EXPECT_TRUE(Balance::arrTextureLevel.empty());
    // The reload is only pending, since the fixture does not apply loads by itself. The swatches
    // therefore still exist for the next call.
    EXPECT_EQ(scenes.pendingName(), "002_Options");
    other->setColor();
    EXPECT_EQ(Balance::colorScheme, 4);
}

// ---------------------------------------------------------------------------------------------
// Style choice

class StyleTest : public StartupSceneTest {
protected:
    SelectStyle* select = nullptr;
    engine::Canvas *loading = nullptr, *choice = nullptr;
    StyleBlock *tile1 = nullptr, *tile2 = nullptr;
    engine::Toggle* toggle = nullptr;

    void SetUp() override {
        // The base part comes first: rebuild needs the services and the reset balance it sets up.
        StartupSceneTest::SetUp();
        rebuild();
    }
    // Makes the scene afresh and renews all the pointers. The confirmation test needs this between
    // its two passes, because the first pass leaves the scene on its loading canvas with the menu
    // requested.
    void rebuild() {
        build([&](engine::Scene& s) {
            loading = &s.createObject("CanvasLoad").addComponent<engine::Canvas>();
            choice = &s.createObject("CanvasSelect").addComponent<engine::Canvas>();
            auto tile = [&](const char* name, int skin) {
                auto& obj = s.createObject(name, &choice->gameObject());
                auto& b = obj.addComponent<StyleBlock>();
                b.numSkin = skin;
                b.chosenFrame = &s.createObject(std::string(name) + "ChosenFrame", &obj);
                return &b;
            };
            tile1 = tile("Tile1", 1);
            tile2 = tile("Tile2", 2);
            select = &s.createObject("SelectStyle").addComponent<SelectStyle>();
            select->canvasloading = loading;
            select->canvasSelect = choice;
            toggle = &s.createObject("ChoiceToggle", &choice->gameObject()).addComponent<engine::Toggle>();
            // `select` is read through `this` when the toggle changes, not copied here, so after a
            // rebuild the callback reaches the new component.
            toggle->onValueChanged = [this](bool on) { select->setSaveChoice(on); };
            select->choiceToggle = toggle;
        });
    }
};

TEST_F(StyleTest, ChoiceAppearsOneFrameAfterTheLoadingCanvas) {
    // The first frame must show the loading canvas alone; two frames later the canvases have
    // changed places.
    frame();
    EXPECT_TRUE(loading->enabled);
    EXPECT_FALSE(choice->enabled);
    frame();
    frame();
    EXPECT_FALSE(loading->enabled);
    EXPECT_TRUE(choice->enabled);
    // The default skin 2 is framed.
    EXPECT_FALSE(tile1->chosenFrame->activeSelf());
    EXPECT_TRUE(tile2->chosenFrame->activeSelf());
}

TEST_F(StyleTest, ConfirmingSetsSlowModeByTheSkinAndOpensTheMenu) {
    for (int skin : {1, 2}) {
        // The first pass uses the scene made by SetUp; the second needs a new one.
        if (skin == 2) rebuild();
        Balance::skinSelect = true;
        // Starts at the opposite of the expected result, so for each skin the confirmation has to
        // change the value and cannot pass by leaving it alone.
        Balance::onSlowMode = skin == 1;
        // Five frames, enough for the choice canvas to replace the loading canvas before a tile is
        // chosen.
        runFor(0.05);
        (skin == 1 ? tile1 : tile2)->setStyle(skin);
        // The tiles follow Balance::numSkin on their next frame, so one is run before the frames
        // around them are checked.
        frame();
        EXPECT_EQ(Balance::numSkin, skin);
        EXPECT_TRUE((skin == 1 ? tile1 : tile2)->chosenFrame->activeSelf());
        EXPECT_FALSE((skin == 1 ? tile2 : tile1)->chosenFrame->activeSelf());
        // Canvases and flags change within the call, but the menu is requested only in a following
        // frame. That lets the loading canvas be seen before the scene change.
        select->setSelect();
        EXPECT_TRUE(loading->enabled);
        EXPECT_FALSE(choice->enabled);
        EXPECT_FALSE(Balance::skinSelect);
        EXPECT_EQ(Balance::onSlowMode, skin == 2);
        EXPECT_FALSE(scenes.loadPending());
        frame();
        frame();
        EXPECT_EQ(scenes.pendingName(), "001_MainMenu");
    }
}

TEST_F(StyleTest, ToggleDecidesWhetherTheChoiceIsOfferedAgain) {
    frame();
    EXPECT_TRUE(toggle->isOn()) << "not asking again is the default";
    toggle->setIsOn(false);
    // The toggle's meaning is inverted in the balance: ticked means skinSelect is false, so the
    // next start skips the style scene.
    EXPECT_TRUE(Balance::skinSelect);
    // Confirming must keep the toggle's decision. If it cleared skinSelect regardless, unticking
    // would have no effect.
    select->setSelect();
    EXPECT_TRUE(Balance::skinSelect) << "unticked: the next start asks again";
    toggle->setIsOn(true);
    EXPECT_FALSE(Balance::skinSelect);
    select->setSelect();
    EXPECT_FALSE(Balance::skinSelect);
}

}  // namespace
