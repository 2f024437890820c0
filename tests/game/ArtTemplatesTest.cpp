// The look of both skins: the shipped sprite files, the level builder's templates built from them,
// and the animator rule tables that pick a body's or a brick's frames from its parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/actors/Block_Skin.h"
#include "game/actors/Brick.h"
#include "game/actors/Cast.h"
#include "game/actors/Chest.h"
#include "game/actors/Robot.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CreateLevel.h"
#include "game/tools/SetColorBlock.h"
#include "scenes/GameTemplates.h"

using engine::Animator;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// Sheet names under "runner/" in each skin's folder. They are file names, not animator states: the
// sheet is "chain", while the animator state tested below is "chainMove".
const std::vector<std::string> kRunnerStates = {"stand", "start", "run",     "climb", "ladder", "hang",
                                                "chain", "fall",  "bigfire", "pit",   "win",    "death"};
// The robot's sheets differ from the runner's in three places: "pause", "hole" and "out" stand
// where the runner has "start", "bigfire" and "pit".
const std::vector<std::string> kRobotStates = {"stand", "pause", "run",  "climb", "ladder", "hang",
                                               "chain", "fall",  "hole", "out",   "win",    "death"};
// Sheets drawn in one cell: the builder takes its scale from the first block it makes, and every
// other object with a sprite takes that same scale.
const std::vector<std::string> kCellSheets = {
    "brick/whole", "brick/open", "brick/close", "concrete/whole", "ladder/whole", "chain/whole",     "trap/back",
    "trap/front",  "exit/whole", "exit/shine",  "chest/whole",    "chest/shine",  "background/whole"};
// Names without the skin or the "ui/" folder, because the test builds the full name in two ways
// and compares them.
const std::vector<std::string> kUi = {"pause",        "button",     "button_down",  "fire_left", "fire_right",
                                      "bigfire",      "arrow_left", "arrow_right",  "arrow_up",  "arrow_down",
                                      "joy_base",     "joy_handle", "panel",        "life",      "chest",
                                      "bigfire_icon", "icon_play",  "icon_restart", "icon_menu"};

// Builds a library key from skin and sheet, so skinned(2, "brick/whole") gives
// "skin2/brick/whole".
std::string skinned(int skin, const std::string& name) { return "skin" + std::to_string(skin) + "/" + name; }

// Gives each test a fresh scene filled with the game's templates and no level. The engine services
// are global pointers to this object's members, so they are set before the scene loads and cleared
// before those members go away. The library is declared after the resources it was built on and so
// is destroyed before them.
class ArtFixture : public ::testing::Test {
protected:
    engine::Clock clock;
    engine::SceneManager scenes;
    // The fixed seed makes every run draw the same sequence.
    engine::Random random{3};
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::SpriteLibrary> library;
    // Set while the scene is being built and owned by that scene, so it is valid only until
    // TearDown unloads it.
    CreateLevel* builder = nullptr;
    float step = 1.f / 60.f;

    // The order matters. Balance goes back to its defaults first, then the services are published,
    // and only then is the scene loaded, since creating templates may reach for sprites through
    // those services. Once applyPendingLoad has returned, scene() has a current scene to hand out.
    void SetUp() override {
        Balance::resetToDefaults();
        resources = std::make_unique<engine::Resources>(engine::Resources::defaultRoot());
        library = std::make_unique<engine::SpriteLibrary>(*resources);
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        engine::services().random = &random;
        engine::services().resources = resources.get();
        engine::services().sprites = library.get();
        scenes.registerScene("art", [this](engine::Scene& s) {
            builder = &s.createObject("CreateLevel").addComponent<CreateLevel>();
            builder->enabled = false;  // only its template names are wanted here
            scenes::addGameTemplates(s, *builder);
        });
        scenes.load("art");
        scenes.applyPendingLoad();
        // The builder is disabled and makes no first block to take a scale from, so the fixture
        // sets both sizes itself. They come after the load, so nothing done while building the
        // scene can overwrite them.
        Balance::sizeBlock = 0.425f;
        Balance::setScale = 0.425f;
    }
    // The scene is unloaded while the services still point at live objects, in case its components
    // use them as they are destroyed. Resetting Balance keeps one test's skin, scheme or hole time
    // from leaking into the next.
    void TearDown() override {
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
    }

    engine::Scene& scene() { return *scenes.current(); }
    // The clock moves before the scene runs, so components see the new time within the same frame.
    void frame() {
        clock.advance(step);
        scene().runFrame();
    }
    // Turns seconds into whole frames. Adding 0.5 before the cut to int rounds to the nearest
    // frame, so 0.55 s gives 33 frames even if the float quotient falls just below 33.
    void frames(float seconds) {
        for (int k = 0; k < int(seconds / step + 0.5f); ++k) frame();
    }
    // Places a copy at the origin without a parent. EXPECT is used because the ASSERT macros work
    // only in functions that return void.
    GameObject& make(const std::string& tpl) {
        GameObject* o = scene().instantiate(tpl, nullptr, {0, 0, 0});
        EXPECT_NE(o, nullptr) << tpl;
        return *o;
    }
    // A body whose own behaviour is switched off, so only the test sets its animator.
    Animator& puppet(const std::string& tpl) {
        // The loop switches off behaviours on the root object, while the animator is looked up
        // through the children too, since bodies keep theirs on the child skinObject. With Runner
        // or Robot still running, they could overwrite the parameters a test has just set.
        GameObject& o = make(tpl);
        for (auto* b : o.getComponents<engine::Behaviour>()) b->enabled = false;
        auto* a = o.getComponentInChildren<Animator>();
        EXPECT_NE(a, nullptr) << tpl;
        return *a;
    }
};

// ---- the sprite files -----------------------------------------------------------------------

TEST_F(ArtFixture, ArtSpritesEveryFileParsesAndEveryNeededSheetExists) {
    // Loading everything first reports a broken file with its own message, before the lookups
    // below report missing names.
    std::string error;
    EXPECT_TRUE(library->loadAll(error)) << error;
    for (int skin : {1, 2}) {
        for (auto& s : kCellSheets) EXPECT_TRUE(library->has(skinned(skin, s))) << skinned(skin, s);
        for (auto& s : kRunnerStates) EXPECT_TRUE(library->has(skinned(skin, "runner/" + s))) << skin << s;
        for (auto& s : kRobotStates) EXPECT_TRUE(library->has(skinned(skin, "robot/" + s))) << skin << s;
        for (auto& s : kUi) {
            EXPECT_TRUE(library->has(scenes::uiSprite(skin, s))) << scenes::uiSprite(skin, s);
            // Pins the naming rule of uiSprite as well: the skin folder, then "ui/", then the bare
            // name.
            EXPECT_EQ(scenes::uiSprite(skin, s), skinned(skin, "ui/" + s));
        }
    }
}

// All objects share one scale, so every sheet must have the same base size to fill its cell: one
// unit at scale 0.425 covers 0.425. The centred pivot keeps the picture in place when an animator
// swaps frames or a block changes skin.
TEST_F(ArtFixture, ArtSpritesCellSheetsAndBodiesAreOneUnitSquareAroundTheirCentre) {
    std::vector<std::string> sheets = kCellSheets;
    for (auto& s : kRunnerStates) sheets.push_back("runner/" + s);
    for (auto& s : kRobotStates) sheets.push_back("robot/" + s);
    for (int skin : {1, 2})
        for (auto& s : sheets)
            for (auto& f : library->frames(skinned(skin, s))) {
                // Names the sheet in any failure, as the four checks below would otherwise print
                // only numbers.
                SCOPED_TRACE(skinned(skin, s));
                EXPECT_FLOAT_EQ(f->worldSize().x, 1.f);
                EXPECT_FLOAT_EQ(f->worldSize().y, 1.f);
                EXPECT_FLOAT_EQ(f->pivot.x, 0.5f);
                EXPECT_FLOAT_EQ(f->pivot.y, 0.5f);
            }
}

// Brightness is the mean of each pixel's strongest channel, so a saturated colour counts as light.
// A pixel of 0x804020FF has red 128, green 64 and blue 32, and counts 128 / 255, about 0.50.
TEST_F(ArtFixture, ArtSpritesTintedTilesAreDrawnLight) {
    // The colour tables multiply these sprites: drawn dark, every scheme would look the same.
    for (int skin : {1, 2})
        for (const char* s : {"brick/whole", "concrete/whole", "trap/back", "chest/whole", "robot/stand", "robot/run",
                              "background/whole"}) {
            const auto frame = library->get(skinned(skin, s));
            double sum = 0;
            int count = 0;
            for (uint32_t c : frame->rgba) {
                // Alpha is the lowest byte. Pixels less than about half opaque are left out, so
                // empty corners and soft edges don't pull the mean down.
                if ((c & 0xFF) < 128) continue;
                const int r = int(c >> 24), g = int((c >> 16) & 0xFF), b = int((c >> 8) & 0xFF);
                sum += std::max(r, std::max(g, b)) / 255.0;
                ++count;
            }
            // Guards the division below against a sprite with no opaque pixel.
            ASSERT_GT(count, 0) << s;
            EXPECT_GT(sum / count, 0.45) << skinned(skin, s);
        }
}

// ---- the templates --------------------------------------------------------------------------

TEST_F(ArtFixture, ArtTemplatesCarryTheTagsBehavioursAndCollidersPlayNeeds) {
    // Bricks, runners and robots have a separate "_m" template for skin 2, while the chest and
    // exit use one template for both and read numSkin, which is therefore set before anything is
    // made.
    for (int skin : {1, 2}) {
        Balance::numSkin = skin;
        SCOPED_TRACE(skin);
        GameObject& brick = make(skin == 1 ? "block_1" : "block_1_m");
        // The tag stays "block_1" in both skins, so code that looks for bricks by tag needs no
        // skin check.
        EXPECT_EQ(brick.tag, "block_1");
        ASSERT_NE(brick.getComponent<Brick>(), nullptr);
        ASSERT_NE(brick.getComponent<engine::BoxCollider>(), nullptr);
        // A whole brick has neither collider nor animator running: robots find only holes.
        EXPECT_FALSE(brick.getComponent<engine::BoxCollider>()->isEnabled());
        EXPECT_FALSE(brick.getComponent<Animator>()->enabled);

        GameObject& chest = make("block_10");
        EXPECT_EQ(chest.tag, "chest");
        EXPECT_NE(chest.getComponent<Chest>(), nullptr);
        EXPECT_NE(chest.getComponent<engine::BoxCollider>(), nullptr);

        GameObject& exit = make("block_7");
        ASSERT_NE(exit.getComponent<WinObjects>(), nullptr);
        EXPECT_FALSE(exit.getComponent<SpriteRenderer>()->enabled);  // hidden until the last chest

        GameObject& runner = make(skin == 1 ? "runnerObject" : "runnerObject_m");
        EXPECT_EQ(runner.tag, "runner");
        auto* player = runner.getComponent<Runner>();
        ASSERT_NE(player, nullptr);
        EXPECT_NE(runner.getComponent<engine::BoxCollider>(), nullptr);
        ASSERT_NE(player->skinObject, nullptr);
        ASSERT_NE(player->checkPoint, nullptr);
        // The parent must be this very copy. A reference still leading to the template's child
        // would pass the null checks above, yet move or animate the wrong object.
        EXPECT_EQ(player->skinObject->parent(), &runner);
        EXPECT_EQ(player->checkPoint->parent(), &runner);
        EXPECT_NE(player->skinObject->getComponent<SpriteRenderer>(), nullptr);
        EXPECT_NE(player->skinObject->getComponent<Animator>(), nullptr);

        GameObject& robot = make(skin == 1 ? "robotTemplate" : "robotTemplate_m");
        EXPECT_EQ(robot.tag, "enemy");
        EXPECT_NE(robot.getComponent<Robot>(), nullptr);
        EXPECT_NE(robot.getComponent<RobotBrain>(), nullptr);
        // The same rule holds for the robot: its brain pointer must lead to the component on its
        // own copy.
        EXPECT_EQ(robot.getComponent<Robot>()->brain, robot.getComponent<RobotBrain>());
        ASSERT_NE(robot.findChild("skinObject"), nullptr);
        ASSERT_NE(robot.findChild("checkPoint"), nullptr);
        EXPECT_GT(robot.findChild("checkPoint")->localPosition.x, 0.f);  // in front of it
        EXPECT_NE(robot.findChild("skinObject")->getComponent<Animator>(), nullptr);
    }
}

TEST_F(ArtFixture, ArtTemplatesDrawBodiesOverTerrainAndTrapFrontsOverBodies) {
    // Makes one copy of a template and reads its drawing order. A missing renderer is reported and
    // counted as 0, so the remaining comparisons still run.
    auto order = [&](const std::string& tpl) {
        GameObject& o = make(tpl);
        auto* r = o.getComponentInChildren<SpriteRenderer>();
        EXPECT_NE(r, nullptr) << tpl;
        return r ? r->sortingOrder : 0;
    };
    const int background = order("block_fon"), brick = order("block_1"), ladder = order("block_2"),
              chest = order("block_10"), robot = order("robotTemplate"), runner = order("runnerObject"),
              trapBack = order("block_6"), trapFront = order("block_6_up");
    // Together these fix one chain: background, then bricks, ladders and trap backs on one level,
    // then chest, robot, runner and trap front. Changing one template's order means keeping its
    // place between both neighbours.
    EXPECT_LT(background, brick);
    EXPECT_EQ(brick, ladder);
    EXPECT_EQ(brick, trapBack);
    EXPECT_LT(brick, chest);
    EXPECT_LT(chest, robot);
    EXPECT_LT(robot, runner);
    EXPECT_LT(runner, trapFront);
}

TEST_F(ArtFixture, ArtTemplatesSharedBlocksStartInTheCurrentSkinAndCarryBoth) {
    for (int skin : {1, 2}) {
        // Set before the copies are made, because no frame runs before the sprite is checked: the
        // block must already have chosen its look.
        Balance::numSkin = skin;
        for (const char* tpl :
             {"block_2", "block_3", "block_4", "block_6", "block_6_up", "block_7", "block_10", "block_fon"}) {
            GameObject& o = make(tpl);
            auto* look = o.getComponent<Block_Skin>();
            ASSERT_NE(look, nullptr) << tpl;
            ASSERT_TRUE(look->skin_1 && look->skin_2) << tpl;
            // rfind with position 0 can match only at the start, so this is a plain prefix test.
            EXPECT_EQ(look->skin_1->name.rfind("skin1/", 0), 0u) << tpl;
            EXPECT_EQ(look->skin_2->name.rfind("skin2/", 0), 0u) << tpl;
            EXPECT_EQ(o.getComponent<SpriteRenderer>()->sprite, skin == 2 ? look->skin_2 : look->skin_1) << tpl;
        }
    }
}

TEST_F(ArtFixture, ArtTemplatesTintFromTheSchemeTables) {
    // Scheme 3 means index 3 in each table, which is the entry the loop reads back.
    Balance::colorScheme = 3;
    struct Case {
        const char* tpl;
        const Balance::ColorTable* table;  // null: keeps its own colours
    };
    for (const Case& c : {Case{"block_1", &Balance::arrColor_0}, Case{"block_3", &Balance::arrColor_0},
                          Case{"block_6", &Balance::arrColor_0}, Case{"block_6_up", &Balance::arrColor_0},
                          Case{"block_10", &Balance::arrColor_1}, Case{"block_fon", &Balance::arrColor_6},
                          Case{"robotTemplate", &Balance::arrColor_2}, Case{"block_2", nullptr},
                          Case{"block_4", nullptr}, Case{"runnerObject", nullptr}}) {
        GameObject& o = make(c.tpl);
        const engine::Color want = c.table ? (*c.table)[3] : engine::Color{1, 1, 1, 1};
        EXPECT_EQ(o.getComponentInChildren<SpriteRenderer>()->color, want) << c.tpl;
    }
    // A table number outside 0..7 leaves the sprite's colour alone.
    GameObject& o = scene().createObject("swatch");
    // Grey instead of the default white, so a component that reset the colour to white would be
    // noticed.
    o.addComponent<SpriteRenderer>().color = engine::Color{0.5f, 0.5f, 0.5f, 1};
    o.addComponent<SetColorBlock>(9);
    scene().awakeNew();
    EXPECT_EQ(o.getComponent<SpriteRenderer>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// ---- the animator rule tables ---------------------------------------------------------------

struct LookCase {
    // Names of the parameters to set true; the rest keep the values a new animator starts with.
    std::vector<const char*> bools;
    float speed, speedV;
    const char* state;
};

TEST_F(ArtFixture, ArtAnimatorRunnerStateFollowsItsParameters) {
    // First matching state wins: death and win over everything, the start blink over movement,
    // a walk through a ladder cell runs rather than climbs.
    const std::vector<LookCase> cases = {
        {{}, 0, 0, "stand"},
        {{"pausedPose"}, 0, 0, "start"},
        {{}, 1, 0, "run"},
        {{"onLadder"}, 0, 1, "climb"},
        {{"onLadder"}, 0, 0, "ladder"},
        {{"onLadder"}, 1, 0, "run"},
        {{"onChain"}, 0, 0, "hang"},
        {{"onChain"}, 1, 0, "chainMove"},
        {{"onFly"}, 0, 0, "fall"},
        {{"onFly", "onChain"}, 1, 0, "fall"},
        {{"onBigFire"}, 0, 0, "bigfire"},
        {{"inHole"}, 0, 0, "pit"},
        {{"onWin", "pausedPose"}, 0, 0, "win"},
        {{"onDeath", "pausedPose", "onWin"}, 0, 0, "death"},
    };
    for (int skin : {1, 2})
        for (const auto& c : cases) {
            // A new copy for each case, so no parameter or state is carried over from the case
            // before.
            Animator& a = puppet(skin == 1 ? "runnerObject" : "runnerObject_m");
            for (const char* b : c.bools) a.setBool(b, true);
            a.setFloat("speed", c.speed);
            a.setFloat("speedV", c.speedV);
            // Both joystick factors stay at 1 in every case, leaving the outcome to the parameters
            // listed in the table.
            a.setFloat("speedXjoy", 1);
            a.setFloat("speedYjoy", 1);
            frame();
            EXPECT_EQ(a.currentState(), c.state) << "skin " << skin << ", expected " << c.state;
        }
}

// The order of the robot's rules shows where several apply: "hole" and "win" beat a speed of 1,
// death beats falling, and offHole turns "hole" into "out" while inHole is still set.
TEST_F(ArtFixture, ArtAnimatorRobotStateFollowsItsParameters) {
    const std::vector<LookCase> cases = {
        {{}, 0, 0, "stand"},
        {{"pausedPose"}, 0, 0, "pause"},
        {{}, 1, 0, "run"},
        {{"onLadder"}, 0, 1, "climb"},
        {{"onLadder"}, 0, 0, "ladder"},
        {{"onChain"}, 1, 0, "chainMove"},
        {{"onChain"}, 0, 0, "hang"},
        {{"onFly"}, 0, 0, "fall"},
        {{"inHole"}, 1, 0, "hole"},
        {{"inHole", "offHole"}, 0, 0, "out"},
        {{"onWin"}, 1, 0, "win"},
        {{"onDeath", "onFly"}, 0, 0, "death"},
    };
    for (int skin : {1, 2})
        for (const auto& c : cases) {
            Animator& a = puppet(skin == 1 ? "robotTemplate" : "robotTemplate_m");
            for (const char* b : c.bools) a.setBool(b, true);
            a.setFloat("speed", c.speed);
            a.setFloat("speedV", c.speedV);
            frame();
            EXPECT_EQ(a.currentState(), c.state) << "skin " << skin << ", expected " << c.state;
        }
}

TEST_F(ArtFixture, ArtAnimatorRunnerDeathAnimationTellsTheRobotsBeforeTheControllerTakesOver) {
    Balance::offAnimation = false;
    GameObject& runnerObj = make("runnerObject");
    GameObject& robotObj = make("robotTemplate");
    auto* runner = runnerObj.getComponent<Runner>();
    auto* robot = robotObj.getComponent<Robot>();
    // Their cast, as the level builder fills it.
    Cast cast;
    // The builder is disabled here, so the cast is filled by hand. Runner, robot and brain all get
    // the same one, which is how the runner's death can reach the robot.
    cast.runnerObject = &runnerObj;
    cast.runner = runner;
    cast.robots = {robot};
    runner->cast = robot->cast = robotObj.getComponent<RobotBrain>()->cast = &cast;
    frame();
    runner->setDeath(false);
    // 36 frames after the death: the look is playing and its end event has not fired, so the robot
    // must not be cheering yet.
    frames(0.6f);
    EXPECT_EQ(runner->skinObject->getComponent<Animator>()->currentState(), "death");
    EXPECT_FALSE(robot->onWin);
    // The death look ends after about a second, before the 1.3 s hand-over; its end event is the
    // one that makes the robots cheer.
    frames(0.55f);
    // 36 + 33 = 69 frames, or 1.15 s after the death. That lies between the end of the look and
    // the 1.3 s hand-over, so only the animation event can have set onWin.
    EXPECT_TRUE(robot->onWin);
}

TEST_F(ArtFixture, ArtAnimatorBrickHoleOpensHoldsClosesAndNeverStartsWithTheClosingLook) {
    for (int skin : {1, 2}) {
        SCOPED_TRACE(skin);
        // Fixes the timeline the waits below rely on: the closing look is due at 3 - 0.5 = 2.5 s
        // and the hole is shut at 3 s.
        Balance::holeOpenTime = 3.f;
        GameObject& o = make(skin == 1 ? "block_1" : "block_1_m");
        frame();
        auto* brick = o.getComponent<Brick>();
        auto* a = o.getComponent<Animator>();
        brick->setHole(5, 5, nullptr);
        // The two frames before the opening look starts show the whole brick, not the closing one.
        frame();
        EXPECT_EQ(a->currentState(), "whole");
        frame();
        // Only the closing look is ruled out here, since the opening may pass through a state of
        // its own before "open".
        EXPECT_NE(a->currentState(), "close");
        frames(0.1f);
        EXPECT_EQ(a->currentState(), "open");
        frames(2.2f);
        // 2 + 6 + 132 = 140 frames, about 2.33 s, still short of 2.5 s.
        EXPECT_EQ(a->currentState(), "open");
        frames(0.4f);  // past holeOpenTime - 0.5
        // 24 more frames make 164, about 2.73 s, so the brick is closing but not yet shut.
        EXPECT_EQ(a->currentState(), "close");
        frames(0.4f);  // closed
        // At 188 frames, about 3.13 s, the open time is over and the brick must look whole again,
        // ready to be burnt once more.
        EXPECT_TRUE(brick->holeShutting);
        EXPECT_EQ(a->currentState(), "whole");
        // A second burn again opens without the closing look.
        brick->setHole(5, 5, nullptr);
        // The same brick is used on purpose: a parameter left over from the first closing would
        // show up in these two frames.
        frame();
        frame();
        EXPECT_NE(a->currentState(), "close");
        frames(0.1f);
        EXPECT_EQ(a->currentState(), "open");
        // The level map is global, so the cell used by setHole is cleared before the next skin's
        // brick uses it.
        Balance::arrayLevel[5][5] = 0;
    }
}

}  // namespace
