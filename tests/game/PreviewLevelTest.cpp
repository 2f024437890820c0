// The controls editor's preview level on a hand-built scene: level 1 as terrain and shadow tiles,
// sized without the play-field factor, leaving the game's grids and scale alone, then handing over
// to the editor.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/control/custom/CanvasManager.h"
#include "game/levels/CellCode.h"
#include "game/levels/CreateTestLevel.h"

using engine::GameObject;

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;  // (m, n) -> field text; others "0"

// Writes the cells as level text, 22 rows of 32 fields with ';' after each field. The map is keyed
// column first but the text runs row by row, so the cell at m = 7, n = 3 becomes field 3 * 32 + 7
// = 103 of 704. A key outside the grid is silently left out.
std::string levelString(const Cells& cells) {
    std::string s;
    for (int n = 0; n < 22; ++n) {
        for (int m = 0; m < 32; ++m) {
            auto it = cells.find({m, n});
            s += (it == cells.end() ? std::string("0") : it->second) + ";";
        }
        s += "\n";
    }
    return s;
}

// Loads a small controls scene through the scene manager. The three pointers refer to objects that
// belong to that scene, so they are usable only from the end of SetUp until unloadCurrent in
// TearDown.
class PreviewLevel : public ::testing::Test {
protected:
    engine::Clock clock;
    engine::SceneManager scenes;
    CreateTestLevel* builder = nullptr;
    CanvasManager* manager = nullptr;
    GameObject* level = nullptr;

    void SetUp() override {
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        Balance::resetToDefaults();
        engine::Log::setEcho(false);
        scenes.registerScene("005_Controls", [](engine::Scene& s) {
            s.createObject("Main Camera").addComponent<engine::Camera>().halfHeight = 5;
            GameObject& parent = s.createObject("Level");
            for (const char* name : {"block_1", "block_1_m", "block_2", "block_3", "block_4", "block_6", "block_6_up",
                                     "block_fon", "block_10", "block_7", "runnerObject", "robotTemplate"}) {
                std::string n = name;
                s.addTemplate(n, [n](engine::Scene& sc) {
                    GameObject& o = sc.createObject("tpl_" + n);
                    auto sprite = std::make_shared<engine::Sprite>();
                    sprite->name = n;
                    sprite->width = sprite->height = 16;
                    // 16 pixels at 16 per unit make a sprite one unit wide, so an object's
                    // localScale is directly its size in world units.
                    sprite->pixelsPerUnit = 16;
                    o.addComponent<engine::SpriteRenderer>().sprite = sprite;
                    return &o;
                });
            }
            auto& b = s.createObject("CreateLevel").addComponent<CreateTestLevel>();
            b.parentLevels = &parent;
            b.canvasManager = &s.createObject("canvasManager").addComponent<CanvasManager>();
        });
        scenes.load("005_Controls");
        scenes.applyPendingLoad();
        builder = scenes.current()->find("CreateLevel")->getComponent<CreateTestLevel>();
        manager = builder->canvasManager;
        level = scenes.current()->find("Level");
    }
    // The scene goes first, while the services still point at the clock and the manager. The
    // global services are cleared after that, because both members die with the fixture.
    void TearDown() override {
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
        engine::Log::setEcho(true);
    }
    // Counts direct children by sprite name, since the builder names placed objects after their
    // cell and not after their template.
    int childrenWithSprite(const std::string& sprite) const {
        int count = 0;
        for (GameObject* c : level->children()) {
            auto* r = c->getComponent<engine::SpriteRenderer>();
            if (r && r->sprite && r->sprite->name == sprite) ++count;
        }
        return count;
    }
};

}  // namespace

TEST_F(PreviewLevel, LevelOneAsTerrainAndShadowTilesSizedWithoutThePlayFieldFactor) {
    // Level 2 would be the game's; the preview always shows level 1. A chest, an exit piece, the
    // runner and a robot are not placed.
    const Cells one = {{{0, 0}, "1"},  {{6, 3}, "2"},  {{7, 3}, "3"},  {{8, 3}, "4"},  {{9, 3}, "6"},
                       {{12, 3}, "5"}, {{13, 3}, "7"}, {{2, 20}, "9"}, {{4, 20}, "8"}, {{31, 21}, "3"}};
    Balance::levelsArray = {"", levelString(one), levelString({{{1, 1}, "3"}})};
    Balance::numLevel = 2;
    // Set away from 1 so that a tile size that took it in would show: 0.386 * 0.85 = 0.328.
    Balance::screenSize = 0.85f;
    Balance::setScale = 0.3f;  // left by an earlier game: not used, not changed
    Balance::numSkin = 1;
    builder->createLV();

    // 5 * 1.7 / 22 = 0.386, so the 22 rows take 8.5 of the 10 units in view and gridOffsetY is (10
    // - 8.5) / 2 = 0.75. That lifts the grid until its top edge meets the top of the view.
    const float d = 5 * 1.7f / 22;  // half-height x levelScale / rows
    EXPECT_FLOAT_EQ(builder->deltaPosition, d);
    EXPECT_FLOAT_EQ(Balance::sizeBlock, d);
    EXPECT_FLOAT_EQ(Balance::gridOffsetY, (10 - 22 * d) / 2);
    EXPECT_FLOAT_EQ(Balance::setScale, 0.3f);

    // The terrain tile and the shadow tile of a cell share one name, so the sprite has to tell
    // them apart.
    GameObject* corner = nullptr;
    for (GameObject* c : level->children())
        if (c->name == "block_0_0" && c->getComponent<engine::SpriteRenderer>()->sprite->name == "block_1") corner = c;
    ASSERT_NE(corner, nullptr);
    // Centre of the first cell: 32 columns centred on zero begin at -16 d, and half a cell further
    // in is -15.5 d. Row 0 is the top one, at 11 d less half a cell, plus the offset.
    EXPECT_FLOAT_EQ(corner->localPosition.x, -15.5f * d);
    EXPECT_FLOAT_EQ(corner->localPosition.y, 10.5f * d + Balance::gridOffsetY);
    EXPECT_EQ(corner->localScale, (engine::Vec3{d, d, 0}));

    EXPECT_EQ(childrenWithSprite("block_1"), 1);
    EXPECT_EQ(childrenWithSprite("block_3"), 2);
    EXPECT_EQ(childrenWithSprite("block_6") + childrenWithSprite("block_6_up"), 2) << "a trap brick in two parts";
    for (const char* absent : {"block_10", "block_7", "runnerObject", "robotTemplate"})
        EXPECT_EQ(childrenWithSprite(absent), 0);
    // One shadow tile on every cell, named as its cell, plus the background.
    EXPECT_EQ(int(builder->shadowObject.size()), 32 * 22);
    EXPECT_EQ(builder->shadowObject[size_t(3 * 32 + 7)]->name, "block_3_7");
    EXPECT_EQ(childrenWithSprite("block_fon"), 32 * 22 + 1);
    GameObject* back = scenes.current()->find("backGround");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->localPosition, (engine::Vec3{0, Balance::gridOffsetY, 0}));
    EXPECT_FLOAT_EQ(back->localScale.x, 32 * d);
    EXPECT_FLOAT_EQ(back->localScale.y, 22 * d);

    // The game's grids are not the preview's.
    EXPECT_EQ(Balance::arrayLevel[0][0], cell::Empty);
    // The grids are indexed column first. Level 1 has its trap brick at (9, 3) and a "1" at (0,
    // 0), so a builder that wrote to the grids would leave something other than Empty there.
    EXPECT_EQ(Balance::arrayLevel_6[9][3], cell::Empty);
    // The editor's main screen takes over, its Escape lock set for the key that may still be held.
    engine::Json state;
    manager->reportState(state);
    EXPECT_TRUE(state["pauseEscape"].asBool());

    builder->setShadowObject(false);
    EXPECT_FALSE(builder->shadowObject.front()->activeSelf());
    builder->setShadowObject(true);
    EXPECT_TRUE(builder->shadowObject.back()->activeSelf());
}

// The text stops after three fields and the third is not a number. Nothing may be built from the
// two good ones, yet the hand-over to the editor still has to happen.
TEST_F(PreviewLevel, AnUnreadableLevelLeavesTheEditorWithoutABackdrop) {
    Balance::levelsArray = {"", "1;2;x"};
    builder->createLV();
    EXPECT_TRUE(builder->shadowObject.empty());
    EXPECT_EQ(scenes.current()->find("backGround"), nullptr);
    engine::Json state;
    manager->reportState(state);
    EXPECT_TRUE(state["pauseEscape"].asBool()) << "the editor opens all the same";
}
