// The level builder on a hand-built game scene: cells to objects, names, positions, grids, robots,
// chests and the exit; and the treasure, exit-piece and skin behaviours it places.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/actors/Block_Skin.h"
#include "game/actors/Cast.h"
#include "game/actors/Chest.h"
#include "game/actors/Robot.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CreateLevel.h"
#include "game/levels/LevelString.h"
#include "game/tools/LevelSetLoader.h"
#include "tests/game/ScenePhases.h"

using engine::GameObject;

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;  // (m, n) -> field text; others "0"

// Writes 22 rows of 32 fields, 704 in all, each field closed by a semicolon. The key is column
// first, then row: {{5, 3}, "1"} puts the "1" sixth in the fourth row. A key outside 0..31 by
// 0..21 is dropped silently, because the loops never look it up. The text goes in verbatim, so a
// test can plant " 8" or "x".
std::string levelString(const Cells& cells) {
    std::string s;
    for (int n = 0; n < 22; ++n) {
        s += "      ";
        for (int m = 0; m < 32; ++m) {
            auto it = cells.find({m, n});
            s += (it == cells.end() ? std::string("0") : it->second) + ";";
        }
        s += "\n";
    }
    return s;
}

// Sixteen pixels at 16 pixels per unit make the sprite one unit wide, so the scale given to a
// block is also its size in the world. The name is what spriteOf compares later.
engine::SpriteRef cellSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = s->height = 16;
    s->pixelsPerUnit = 16;  // one world unit before scaling
    return s;
}

// Stand-in templates: each terrain copy carries a sprite named after its template.
void addTemplates(engine::Scene& scene) {
    // The factory runs when a copy is made, after addTemplates has returned, so it must hold the
    // name and the extra step by value. A reference capture would dangle.
    auto terrain = [&](const std::string& name, auto extra) {
        scene.addTemplate(name, [name, extra](engine::Scene& s) {
            GameObject& o = s.createObject("tpl_" + name);
            o.addComponent<engine::SpriteRenderer>().sprite = cellSprite(name);
            extra(o);
            return &o;
        });
    };
    auto none = [](GameObject&) {};
    for (const char* name :
         {"block_1", "block_1_m", "block_2", "block_3", "block_4", "block_6", "block_6_up", "block_fon"})
        terrain(name, none);
    terrain("block_7", [](GameObject& o) { o.addComponent<WinObjects>(); });
    terrain("block_10", [](GameObject& o) {
        o.tag = "chest";
        o.addComponent<engine::BoxCollider>();
        o.addComponent<Chest>();
    });
    // The roots of these four carry no sprite of their own. The geometry test relies on that: such
    // an object gets the scale (d, d, d), while a terrain block gets (d, d, 0).
    for (const char* name : {"runnerObject", "runnerObject_m", "robotTemplate", "robotTemplate_m"}) {
        std::string n = name;
        scene.addTemplate(n, [n](engine::Scene& s) {
            GameObject& o = s.createObject("tpl_" + n);
            // rfind with position 0 is a prefix test, so both robotTemplate and robotTemplate_m
            // become "enemy" and the two runner templates become "runner".
            o.tag = n.rfind("robotTemplate", 0) == 0 ? "enemy" : "runner";
            GameObject& skin = s.createObject("skinObject", &o);  // the sprite sits on a child
            skin.addComponent<engine::SpriteRenderer>().sprite = cellSprite(n);
            if (o.tag == "enemy") o.addComponent<RobotBrain>();
            return &o;
        });
    }
}

// Loads a small game scene for each test and leaves the start of the build to the test, through
// build() or createLV(). Tests that loop over cases also call SetUp and TearDown by hand, so both
// must work more than once on one fixture object.
class LevelBuild : public ::testing::Test {
protected:
    engine::Clock clock;
    engine::SceneManager scenes;
    CreateLevel* builder = nullptr;
    GameObject* levels = nullptr;

    void SetUp() override {
        // The services are global pointers into this fixture, set before the scene is loaded so
        // that its components find them. Balance is global too, and is reset here so that no
        // setting from an earlier test leaks in.
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        Balance::resetToDefaults();
        Balance::setReset();
        engine::Log::setEcho(false);
        engine::Log::clear();
        // The templates are registered inside the scene's own loader, so each load gets them
        // afresh. A half-height of 5 makes the view 10 units high, and the expected sizes in the
        // tests are worked out from that.
        scenes.registerScene("003_Game", [](engine::Scene& s) {
            s.createObject("Main Camera").addComponent<engine::Camera>().halfHeight = 5;
            GameObject& parent = s.createObject("Levels");
            addTemplates(s);
            s.createObject("CreateLevel").addComponent<CreateLevel>().parentLevels = &parent;
        });
        // load() only notes the wanted scene and applyPendingLoad() makes it current, so builder
        // and levels can be looked up only after both. They point into that scene and must be
        // fetched again after each load.
        scenes.load("003_Game");
        scenes.applyPendingLoad();
        builder = scene().find("CreateLevel")->getComponent<CreateLevel>();
        levels = scene().find("Levels");
    }
    void TearDown() override {
        // The scene is unloaded while the service pointers still lead to live objects. They are
        // cleared afterwards because the clock and the scene manager are members that die with the
        // fixture.
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
        engine::Log::clear();
        engine::Log::setEcho(true);
    }
    engine::Scene& scene() { return *scenes.current(); }
    void frame(double dt = 0.1) { runSceneFrame(clock, scene(), dt); }
    // Level `numLevel` of the level set holds `cells`; builds it at once.
    void build(const Cells& cells, int numLevel = 1) {
        // Level numbers start at 1 and entry 0 stays blank, so level 1 needs two entries. The
        // levels below numLevel are left empty, which means a builder that picked the wrong index
        // would find no level there.
        Balance::levelsArray.assign(size_t(numLevel + 1), "");
        Balance::levelsArray[size_t(numLevel)] = levelString(cells);
        Balance::numLevel = numLevel;
        builder->createLV();
    }
    // Looks at direct children and matches by prefix, so "tpl_block_6" also finds
    // "tpl_block_6_up".
    std::vector<GameObject*> childrenNamed(const std::string& prefix) const {
        std::vector<GameObject*> out;
        for (GameObject* c : levels->children())
            if (c->name.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Searches the children as well, since the runner and robot sprites sit on one. A missing
    // renderer and a missing sprite both give an empty string, so a comparison fails instead of
    // crashing.
    static std::string spriteOf(const GameObject* o) {
        auto* r = o->getComponentInChildren<engine::SpriteRenderer>();
        return r && r->sprite ? r->sprite->name : "";
    }
    // A plain diagnostic line holding `part`.
    static bool logged(const std::string& part) {
        // Error lines are passed over on purpose: a refused level has to be reported as plain
        // information, and the tests check hasErrors() separately.
        for (auto& l : engine::Log::lines())
            if (l.level == engine::Log::Level::Info && l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// One cell for each kind of code, gathered in row 3, plus blocks in two opposite corners, (0, 0)
// and (31, 21), from which the geometry test reads the extent of the level.
const Cells kTerrain = {
    {{0, 0}, "1"},   {{5, 3}, "1"},   {{6, 3}, "2"},  {{7, 3}, "3"},  {{8, 3}, "4"},  {{9, 3}, "6"},
    {{10, 3}, "-2"}, {{11, 3}, "12"}, {{12, 3}, "5"}, {{13, 3}, "7"}, {{2, 20}, "9"}, {{31, 21}, "3"},
};

}  // namespace

TEST_F(LevelBuild, GeometryFollowsTheCameraAndScreenSize) {
    build(kTerrain);
    // Here d = 9.35 / 22 = 0.425. The level is 9.35 high in a view of 10, so the offset is 0.65 /
    // 2 = 0.325. The corner block's centre lies at 10.5 x 0.425 + 0.325 = 4.7875, and half a block
    // more gives 5, the top of the view.
    const float d = 1.1f * 5 * 1.7f / 22;  // screenSize x half-height x levelScale / rows
    EXPECT_FLOAT_EQ(Balance::setScale, d);
    EXPECT_FLOAT_EQ(Balance::sizeBlock, d);
    EXPECT_FLOAT_EQ(builder->deltaPosition, d);
    EXPECT_FLOAT_EQ(Balance::gridOffsetY, (10 - 22 * d) / 2);

    GameObject* corner = scene().find("block_0_0");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->parent(), levels);
    EXPECT_FLOAT_EQ(corner->localPosition.x, -15.5f * d);
    EXPECT_FLOAT_EQ(corner->localPosition.y, 10.5f * d + Balance::gridOffsetY);
    EXPECT_EQ(corner->localScale, (engine::Vec3{d, d, 0}));
    // Block names put the row first, the reverse of the (m, n) keys: cell (31, 21) is block_21_31.
    GameObject* far = scene().find("block_21_31");
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->localPosition.x, 15.5f * d);
    EXPECT_FLOAT_EQ(far->localPosition.y, -10.5f * d + Balance::gridOffsetY);

    // The level's top edge meets the top of the view.
    EXPECT_NEAR(corner->localPosition.y + d / 2, 5.0f, 1e-5);

    GameObject* back = scene().find("backGround");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->localPosition, (engine::Vec3{0, Balance::gridOffsetY, 0}));
    EXPECT_FLOAT_EQ(back->localScale.x, 32 * d);
    EXPECT_FLOAT_EQ(back->localScale.y, 22 * d);

    // An object whose own root has no sprite takes the level's scale.
    GameObject* runner = scene().find("runnerObject");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->localScale, (engine::Vec3{d, d, d}));
    EXPECT_EQ(Balance::runnerObject, runner);
}

TEST_F(LevelBuild, TutorialUsesItsSetAndFixedSize) {
    // A tutorial ignores this screen size. If it were used, the block would be 0.85 x 5 x 1.7 /
    // 22, about 0.328, instead of the 0.425 expected below.
    Balance::screenSize = 0.85f;
    Balance::levelsArrayTut = {"", levelString({{{4, 4}, "1"}, {{1, 1}, "9"}})};
    Balance::onTutorial = true;
    Balance::numLevel = 1;
    builder->createLV();
    EXPECT_NE(scene().find("block_4_4"), nullptr);
    EXPECT_FLOAT_EQ(Balance::sizeBlock, 1.1f * 5 * 1.7f / 22);
}

TEST_F(LevelBuild, ControlsTestAlwaysShowsLevelOne) {
    Balance::levelsArray = {"", levelString({{{3, 3}, "3"}, {{1, 1}, "9"}}),
                            levelString({{{5, 5}, "3"}, {{1, 1}, "9"}})};
    Balance::numLevel = 2;
    // Both flags are on, and level 2 is selected, to show that the controls test outranks the
    // tutorial and the level number.
    Balance::onTest = true;
    Balance::onTutorial = true;
    builder->createLV();
    EXPECT_NE(scene().find("block_3_3"), nullptr);
    EXPECT_EQ(scene().find("block_5_5"), nullptr);
}

TEST_F(LevelBuild, EveryCellCode) {
    Balance::numSkin = 1;
    build(kTerrain);
    struct Expect {
        int m, n;
        int grid;
        const char* object;  // block name or "" for none
        const char* sprite;
    };
    // Each row gives the cell, the value its grid must hold, and the object and sprite expected
    // there. Codes 5, 6, 7, 9 and 12 must all read 0 in the grid: chest, trap, exit piece and
    // runner are tracked elsewhere, and 12 places no block.
    const std::vector<Expect> cells = {
        {5, 3, 1, "block_3_5", "block_1"},
        {6, 3, 2, "block_3_6", "block_2"},
        {7, 3, 3, "block_3_7", "block_3"},
        {8, 3, 4, "block_3_8", "block_4"},
        {10, 3, -2, "", ""},
        {11, 3, 0, "", ""},
        {12, 3, 0, "", ""},
        {13, 3, 0, "block_3_13", "block_7"},
        {2, 20, 0, "", ""},
        {9, 3, 0, "", ""},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE("cell " + std::to_string(e.m) + "," + std::to_string(e.n));
        EXPECT_EQ(Balance::arrayLevel[e.m][e.n], e.grid);
        GameObject* o = std::string(e.object).empty() ? nullptr : scene().find(e.object);
        if (*e.object) {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(spriteOf(o), e.sprite);
        }
        // Only terrain (codes 1 to 4) enters the level object grid.
        bool terrain = e.grid >= 1 && e.grid <= 4;
        EXPECT_EQ(Balance::arrayLevelObject[e.m][e.n] != nullptr, terrain);
        // The guard is needed because the exit piece at (13, 3) has an object of its own and yet
        // must leave its entry in the object grid null.
        if (terrain) EXPECT_EQ(Balance::arrayLevelObject[e.m][e.n], o);
    }

    // The trap: both parts keep their template names, the cell reads empty, the trap grid 6.
    EXPECT_EQ(Balance::arrayLevel_6[9][3], 6);
    EXPECT_EQ(childrenNamed("tpl_block_6").size(), 2u);
    EXPECT_EQ(spriteOf(childrenNamed("tpl_block_6_up")[0]), "block_6_up");

    GameObject* chest = scene().find("chest");
    ASSERT_NE(chest, nullptr);
    auto* chestActor = chest->getComponent<Chest>();
    EXPECT_EQ(chestActor->gridCell(), (engine::Vec2{12, 3}));
    // The chest remembers its local position, the place resetPosition() later puts it back to.
    EXPECT_FLOAT_EQ(chestActor->xPosF, chest->localPosition.x);
    EXPECT_FLOAT_EQ(chestActor->yPosF, chest->localPosition.y);
    EXPECT_EQ(Balance::chestsLeft, 1);
    EXPECT_EQ(builder->chestObjects.size(), 1u);

    auto* piece = scene().find("block_3_13")->getComponent<WinObjects>();
    EXPECT_EQ(piece->m, 13);
    EXPECT_EQ(piece->n, 3);
    EXPECT_EQ(builder->winObject.size(), 1u);
    EXPECT_EQ(spriteOf(scene().find("runnerObject")), "runnerObject");
    EXPECT_FALSE(engine::Log::hasErrors());
}

TEST_F(LevelBuild, SecondSkinSwapsBrickRunnerAndRobot) {
    Balance::numSkin = 2;
    // Brick, runner and robot have a second look, while code 2 keeps block_2 under either skin, so
    // the "2" here guards against swapping too much.
    build({{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 1}, "8"}, {{4, 1}, "9"}});
    EXPECT_EQ(spriteOf(scene().find("block_1_1")), "block_1_m");
    EXPECT_EQ(spriteOf(scene().find("block_1_2")), "block_2");
    EXPECT_EQ(spriteOf(scene().find("runnerObject")), "runnerObject_m");
    EXPECT_EQ(spriteOf(scene().find("robot_0")), "robotTemplate_m");
}

TEST_F(LevelBuild, RobotsByMode) {
    // Five robot cells in reading order: (20,2), (3,5), (9,5), (1,9), (30,9); " 8" is no robot.
    Cells cells = {{{3, 5}, "8"}, {{9, 5}, "8"},  {{20, 2}, "8"}, {{30, 9}, "8"},
                   {{1, 9}, "8"}, {{4, 4}, " 8"}, {{0, 0}, "9"},  {{31, 21}, "3"}};  // the first block fixes the scale
    // Robots are numbered and put into groups 1 and 2 by turns as the cells are read row by row,
    // so (20, 2) comes before (3, 5) in spite of its higher column. Slow mode keeps the first two
    // of the five, and a tutorial places robots even with onAI off.
    struct Case {
        bool onAI, onTutorial, onSlowMode;
        std::vector<std::pair<int, int>> placed;  // cells in naming order
        std::vector<int> groups;
    };
    const std::vector<Case> cases = {
        {true, false, false, {{20, 2}, {3, 5}, {9, 5}, {1, 9}, {30, 9}}, {1, 2, 1, 2, 1}},
        {true, false, true, {{20, 2}, {3, 5}}, {1, 2}},
        {false, false, false, {}, {}},
        {false, true, false, {{20, 2}, {3, 5}, {9, 5}, {1, 9}, {30, 9}}, {1, 2, 1, 2, 1}},
        {false, true, true, {{20, 2}, {3, 5}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("onAI " + std::to_string(c.onAI) + " tutorial " + std::to_string(c.onTutorial) + " slow " +
                     std::to_string(c.onSlowMode));
        // Switches set by one case must not reach the next, so each case gets a reset Balance
        // along with its new scene. The switches therefore have to be set after this call and
        // before the build.
        SetUp();  // a fresh scene per case
        Balance::onAI = c.onAI;
        Balance::onTutorial = c.onTutorial;
        Balance::onSlowMode = c.onSlowMode;
        if (c.onTutorial) {
            Balance::levelsArrayTut = {"", levelString(cells)};
            Balance::numLevel = 1;
            builder->createLV();
        } else {
            build(cells);
        }
        auto robots = scene().findAllWithTag("enemy");
        ASSERT_EQ(robots.size(), c.placed.size());
        const float d = Balance::sizeBlock;
        for (size_t i = 0; i < c.placed.size(); ++i) {
            GameObject* r = scene().find("robot_" + std::to_string(i));
            ASSERT_NE(r, nullptr) << i;
            EXPECT_EQ(r->getComponent<RobotBrain>()->AIGroup, c.groups[i]);
            // Cell centres measured from the middle of the 32 by 22 grid. With d = 0.425, cell
            // (20, 2) gives x = 0.2125 + 0.425 x 4 = 1.9125 and y = 0.425 x 9 - 0.2125 + 0.325 =
            // 3.9375.
            EXPECT_FLOAT_EQ(r->localPosition.x, d * 0.5f + d * float(c.placed[i].first - 16));
            EXPECT_FLOAT_EQ(r->localPosition.y, d * float(11 - c.placed[i].second) - d * 0.5f + Balance::gridOffsetY);
        }
        // A robot's start cell must read as empty ground. The concrete block in the last corner is
        // the one value left in the grid.
        for (int m = 0; m < 32; ++m)
            for (int n = 0; n < 22; ++n) EXPECT_EQ(Balance::arrayLevel[m][n], m == 31 && n == 21 ? 3 : 0);
        TearDown();
    }
}

TEST_F(LevelBuild, TheBuildFillsTheCastAndHandsItToEveryRunnerAndRobot) {
    // Bodies with their actors, as the game's templates have them.
    scene().addTemplate("runnerObject", [](engine::Scene& s) {
        GameObject& o = s.createObject("tpl_runnerObject");
        o.tag = "runner";
        o.addComponent<Runner>();
        return &o;
    });
    scene().addTemplate("robotTemplate", [](engine::Scene& s) {
        GameObject& o = s.createObject("tpl_robotTemplate");
        o.tag = "enemy";
        o.addComponent<RobotBrain>();
        o.addComponent<Robot>();
        return &o;
    });
    Balance::numSkin = 1;
    Balance::onAI = true;
    build({{{2, 20}, "9"},
           {{20, 2}, "8"},
           {{3, 5}, "8"},
           {{4, 4}, "5"},
           {{7, 7}, "5"},
           {{5, 3}, "1"},
           {{6, 3}, "2"},
           {{31, 21}, "3"},
           {{8, 3}, "4"},
           {{9, 3}, "6"}});
    const Cast& cast = builder->cast;
    EXPECT_EQ(cast.level, builder);
    GameObject* runner = scene().find("runnerObject");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(cast.runnerObject, runner);
    EXPECT_EQ(Balance::runnerObject, runner);  // still published for the dispatch and the dump
    ASSERT_NE(cast.runner, nullptr);
    EXPECT_EQ(cast.runner, runner->getComponent<Runner>());
    // Compares addresses: the actors must point at the builder's own cast, not at a copy that
    // would miss later changes.
    EXPECT_EQ(cast.runner->cast, &cast);
    // Robots in the order made, row by row: (20, 2) before (3, 5).
    ASSERT_EQ(cast.robots.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        GameObject* o = scene().find("robot_" + std::to_string(i));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(cast.robots[size_t(i)], o->getComponent<Robot>());
        EXPECT_EQ(o->getComponent<Robot>()->cast, &cast);
        EXPECT_EQ(o->getComponent<RobotBrain>()->cast, &cast);
    }
    EXPECT_EQ(cast.chests, builder->chestObjects);
    EXPECT_EQ(cast.chests.size(), 2u);
    EXPECT_EQ(cast.terrain, Balance::arrayLevelObject);
    EXPECT_NE(cast.terrain[5][3], nullptr);
    EXPECT_NE(cast.terrain[6][3], nullptr);
    EXPECT_EQ(cast.terrain[9][3], nullptr);  // a trap brick is not terrain
}

TEST_F(LevelBuild, ChestOverTrapIsMarked) {
    build({{{3, 4}, "5"},
           {{3, 5}, "6"},  // over a trap: marked
           {{6, 4}, "5"},
           {{6, 5}, "1"},  // over a brick: not
           {{9, 21}, "5"},  // bottom row: nothing below to look at
           {{12, 4}, "5"},
           {{13, 5}, "6"},  // a trap diagonally below: not
           {{0, 0}, "9"}});
    // Keyed by cell, so the comparison does not depend on the order in which the builder lists its
    // chests.
    std::map<std::pair<int, int>, bool> zero;
    for (GameObject* o : builder->chestObjects) {
        auto* k = o->getComponent<Chest>();
        zero[{k->m, k->n}] = k->getZero();
    }
    EXPECT_EQ(zero, (std::map<std::pair<int, int>, bool>{
                        {{3, 4}, true}, {{6, 4}, false}, {{9, 21}, false}, {{12, 4}, false}}));
    EXPECT_EQ(Balance::chestsLeft, 4);
    EXPECT_EQ(Balance::arrayLevel[3][5], 0);
    EXPECT_EQ(Balance::arrayLevel_6[3][5], 6);
    EXPECT_EQ(Balance::arrayLevelObject[3][5], nullptr);
}

TEST_F(LevelBuild, TrapGridIsRenewedEachBuild) {
    // Written after SetUp has reset Balance, so nothing but the build itself can clear it.
    Balance::arrayLevel_6[7][7] = 6;  // left from an earlier level
    build({{{0, 0}, "9"}});
    EXPECT_EQ(Balance::arrayLevel_6[7][7], 0);
}

TEST_F(LevelBuild, ExitShownByTheLastChest) {
    // Column 4 has two exit pieces above an ordinary ladder. Until the exit is shown the pieces
    // are hidden and their cells read 0. Afterwards they read 2, the same code as the ladder in
    // row 2, so the column becomes one climb to the top row.
    build({{{4, 0}, "7"}, {{4, 1}, "7"}, {{4, 2}, "2"}, {{0, 0}, "9"}});
    ASSERT_EQ(builder->winObject.size(), 2u);
    for (GameObject* piece : builder->winObject) {
        EXPECT_FALSE(piece->getComponent<engine::SpriteRenderer>()->enabled);
        auto* w = piece->getComponent<WinObjects>();
        EXPECT_EQ(Balance::arrayLevel[w->m][w->n], 0);
    }
    builder->setWinObject(nullptr);
    for (GameObject* piece : builder->winObject) {
        EXPECT_TRUE(piece->getComponent<engine::SpriteRenderer>()->enabled);
        auto* w = piece->getComponent<WinObjects>();
        EXPECT_EQ(Balance::arrayLevel[w->m][w->n], 2);
    }
    EXPECT_EQ(Balance::arrayLevel[4][2], 2);
}

TEST_F(LevelBuild, BuildRunsHalfASecondAfterTheSceneStarts) {
    Balance::levelsArray = {"", levelString({{{0, 0}, "9"}})};
    // createLV() is not called here, since the scene has to start the build by itself. The first
    // of the five frames is the start frame, and the two that follow the check bring the time to
    // 0.6 s, past the half second.
    for (int i = 0; i < 5; ++i) frame();  // 0.4 s after the start frame
    EXPECT_EQ(scene().find("runnerObject"), nullptr);
    frame();
    frame();
    EXPECT_NE(scene().find("runnerObject"), nullptr);
}

TEST_F(LevelBuild, BrokenLevelReturnsToTheMenu) {
    Cells runner = {{{0, 0}, "9"}};
    std::string full = levelString(runner);
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
    };
    // A row takes 6 + 64 + 1 = 71 characters and the text 1562, so half of it is 781 characters,
    // exactly 11 rows or 352 fields. The "x" at key (5, 2) must be reported as row 2, column 5.
    const std::vector<Case> cases = {
        {"short", full.substr(0, full.size() / 2), "fields, 704 are needed"},
        {"not a number", levelString({{{0, 0}, "9"}, {{5, 2}, "x"}}), "row 2, column 5"},
        {"no runner", levelString({{{5, 5}, " 9"}}), "no runner"},  // " 9" is no runner
        {"empty record", "", "fields, 704 are needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Three blanks put the broken text at index 3, the level asked for below.
        Balance::levelsArray = {"", "", "", c.text};
        Balance::numLevel = 3;
        builder->createLV();
        EXPECT_TRUE(logged("Error loading level 3: ")) << c.name;
        EXPECT_FALSE(engine::Log::hasErrors()) << c.name;
        EXPECT_TRUE(logged(c.reason)) << c.name;
        // The return to the menu is only requested, as nothing applies the pending load. That
        // leaves the game scene current, so the test can still see that no object was placed under
        // levels.
        EXPECT_EQ(scenes.pendingName(), "001_MainMenu");
        EXPECT_TRUE(levels->children().empty());
        EXPECT_EQ(Balance::chestsLeft, 0);
        TearDown();
    }
    // The set has entries 0 and 1, so index 5 lies outside it. No TearDown follows, because the
    // fixture's own one ends this last scene.
    SetUp();
    Balance::levelsArray = {"", full};
    Balance::numLevel = 5;  // beyond the set
    builder->createLV();
    EXPECT_TRUE(logged("Error loading level 5: there is no such level"));
    EXPECT_EQ(scenes.pendingName(), "001_MainMenu");
}

// The sets the game ships: seven tutorial levels and at least twenty levels, each laid out without an
// error, with one runner, at least one chest and an exit ladder that reaches the top row.
TEST_F(LevelBuild, ShippedSetsBuild) {
    engine::Resources assets{engine::Resources::defaultRoot()};
    engine::services().resources = &assets;
    LevelSetLoader::loadAllSets();
    // Copies are kept because SetUp and TearDown reset Balance on each pass below. Entry 0 is
    // blank, so eight entries mean seven tutorial levels, and maxLevel is one less than the size.
    const std::vector<std::string> tutorial = Balance::levelsArrayTut;
    const std::vector<std::string> levels = Balance::levelsArray;
    ASSERT_EQ(tutorial.size(), 8u);
    ASSERT_GE(levels.size(), 21u);
    EXPECT_EQ(Balance::maxLevel, int(levels.size()) - 1);
    EXPECT_FALSE(logged("Error loading"));
    EXPECT_FALSE(engine::Log::hasErrors());

    for (bool onTutorial : {true, false}) {
        const auto& set = onTutorial ? tutorial : levels;
        for (size_t k = 1; k < set.size(); ++k) {
            SCOPED_TRACE((onTutorial ? "tutorial level " : "level ") + std::to_string(k));
            std::string error;
            auto cells = LevelString::read(set[k], error);
            ASSERT_TRUE(cells) << error;
            int runners = 0, chests = 0, topExit = 0;
            for (int n = 0; n < 22; ++n)
                for (int m = 0; m < 32; ++m) {
                    // The runner is counted by its exact text, because " 9" does not count as one.
                    // Chests and exit pieces are counted by their numeric code.
                    runners += cells->textAt(m, n) == "9";
                    chests += cells->codeAt(m, n) == 5;
                    topExit += n == 0 && cells->codeAt(m, n) == 7;
                }
            EXPECT_EQ(runners, 1);
            EXPECT_GE(chests, 1);
            EXPECT_GE(topExit, 1);

            SetUp();
            // Needed on each pass, since TearDown replaces the whole set of services and the
            // assets pointer goes with it.
            engine::services().resources = &assets;
            Balance::levelsArrayTut = tutorial;
            Balance::levelsArray = levels;
            Balance::onTutorial = onTutorial;
            Balance::numLevel = int(k);
            builder->createLV();
            EXPECT_FALSE(logged("Error loading"));
            EXPECT_FALSE(engine::Log::hasErrors());
            EXPECT_EQ(Balance::chestsLeft, chests);
            EXPECT_EQ(scene().findAllWithTag("runner").size(), 1u);
            EXPECT_FALSE(builder->winObject.empty());
            TearDown();
        }
    }
}

TEST(LevelTreasure, CarriedChestHidesAndReturns) {
    engine::Clock clock;
    engine::services().clock = &clock;
    engine::Scene scene("t");
    GameObject& parent = scene.createObject("Levels");
    // The offset tells local from world space apart: the stored place (1.5, -2) under a parent at
    // (2, 1) must end at (3.5, -1) in the world.
    parent.localPosition = {2, 1, 0};  // the stored place is in the parent's space
    GameObject& chest = scene.createObject("chest", &parent);
    auto& renderer = chest.addComponent<engine::SpriteRenderer>();
    auto& collider = chest.addComponent<engine::BoxCollider>();
    auto& chestActor = chest.addComponent<Chest>();
    chestActor.setMyPos(4, 7, 1.5f, -2.0f);
    chestActor.setZero();
    EXPECT_TRUE(chestActor.getZero());

    chestActor.onRobot(true);
    EXPECT_FALSE(renderer.enabled);
    EXPECT_FALSE(collider.isEnabled());
    EXPECT_FALSE(chestActor.getZero());  // once carried, it can be taken from any side
    // Marked again while carried, so the check after the drop shows that the mark does not outlast
    // the carrying, not merely that picking the chest up cleared it once.
    chestActor.setZero();
    chestActor.onRobot(false);
    EXPECT_TRUE(renderer.enabled);
    EXPECT_TRUE(collider.isEnabled());
    EXPECT_FALSE(chestActor.getZero());

    chest.setWorldPosition({-9, 4, 0});  // carried far away
    chestActor.resetPosition();
    EXPECT_EQ(chest.localPosition, (engine::Vec3{1.5f, -2.0f, 0}));
    EXPECT_EQ(chest.worldPosition(), (engine::Vec3{3.5f, -1.0f, 0}));
    // The scene goes first, while the clock it was given is still registered. The clock is a
    // local, so the global pointer to it has to be cleared before the test returns.
    scene.unload();
    engine::services() = engine::Services{};
}

TEST(LevelSkin, SpriteFollowsTheSkinOneFrameLater) {
    for (int skin : {1, 2}) {
        engine::Clock clock;
        engine::services().clock = &clock;
        Balance::resetToDefaults();
        Balance::numSkin = skin;
        engine::Scene scene("t");
        clock.advance(1.0 / 60);
        GameObject& block = scene.createObject("block");
        auto& renderer = block.addComponent<engine::SpriteRenderer>();
        renderer.sprite = cellSprite("template");
        auto& look = block.addComponent<Block_Skin>();
        look.skin_1 = cellSprite("one");
        look.skin_2 = cellSprite("two");
        // Waking the block must leave the template's sprite in place. The swap comes from a
        // delayed call, which needs the clock to move on and the delayed-call phase to run.
        scene.awakeNew();
        EXPECT_EQ(renderer.sprite->name, "template");
        clock.advance(0.05);
        scene.updatePhase();
        scene.delayedCallPhase();
        EXPECT_EQ(renderer.sprite->name, skin == 2 ? "two" : "one");

        // An image takes the skin's sprite and its colour from the element tables.
        Balance::colorScheme = 3;
        GameObject& icon = scene.createObject("icon");
        auto& image = icon.addComponent<engine::UIImage>();
        auto& iconLook = icon.addComponent<Block_Skin>();
        iconLook.skin_1 = cellSprite("one");
        iconLook.skin_2 = cellSprite("two");
        // numColor picks the colour table and colorScheme the entry in it. The expected colour is
        // the same for both skins, so the skin decides the sprite alone.
        iconLook.numColor = 2;
        scene.awakeNew();
        clock.advance(0.05);
        scene.delayedCallPhase();
        ASSERT_TRUE(image.sprite);
        EXPECT_EQ(image.sprite->name, skin == 2 ? "two" : "one");
        EXPECT_EQ(image.color, engine::Color::fromRgba(0xF25E00FF));  // arrColor_2, scheme 3
        scene.unload();
        engine::services() = engine::Services{};
    }
    // This test has no fixture to clean up after it, so the skin and colour scheme it set must be
    // undone here for the tests that follow.
    Balance::resetToDefaults();
}
