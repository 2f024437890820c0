// PlayerFieldFixture.h -- a hand-built play field for the runner and brick tests: a small map of
// characters laid onto Balance's grids, one runner, bricks, chests and robot stand-ins, their cast
// (as the level builder would fill it), and a frame loop in the app's order at a fixed frame time. The geometry is the
// game scene's at the default screen size, so float offsets meet the same centre-line tests as in play.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/Brick.h"
#include "game/actors/Cast.h"
#include "game/actors/Chest.h"
#include "game/actors/GridCell.h"
#include "game/actors/Robot.h"
#include "game/actors/Runner.h"
#include "tests/game/ScenePhases.h"

class PlayerField : public ::testing::Test {
protected:
    static constexpr float kCell = 0.425f;  // world units
    engine::Clock clock;
    engine::SceneManager scenes;
    engine::Random random{7};
    Cast cast;
    Runner* runner = nullptr;
    engine::Animator* runnerAnimator = nullptr;
    float step = 1.f / 60.f;

    void SetUp() override {
        Balance::resetToDefaults();
        cast = Cast{};  // a case may tear the field down and set it up again
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        engine::services().random = &random;
        scenes.registerScene("field", [](engine::Scene&) {});
        scenes.load("field");
        scenes.applyPendingLoad();
        Balance::sizeBlock = kCell;
        Balance::gridOffsetY = 0.325f;
        Balance::setPause = false;
        Balance::pauseStart = false;
    }
    void TearDown() override {
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
    }

    engine::Scene& scene() { return *scenes.current(); }

    static engine::Vec3 centre(int m, int n) {
        engine::Vec2 c = grid::cellCentre(m, n, Balance::sizeBlock, Balance::gridOffsetY);
        return {c.x, c.y, 0};
    }
    // A centre moved by a fraction of a cell.
    static engine::Vec3 centre(int m, int n, float dCellsX, float dCellsY) {
        return centre(m, n) + engine::Vec3{dCellsX * kCell, dCellsY * kCell, 0};
    }
    // One frame's walk, in cells.
    float stepCells() const { return 2.2f * step / kCell; }

    // Rows from the top. '.' empty, '#' brick, '=' concrete, 'H' ladder, '-' chain, 'T' trap brick,
    // '$' chest (on an empty cell), 'P' the runner (on an empty cell), 'E' an exit cell (0).
    // Cells the map leaves out are empty.
    void build(const std::vector<std::string>& rows) {
        for (int n = 0; n < int(rows.size()); ++n) {
            for (int m = 0; m < int(rows[n].size()) && m < grid::kColumns; ++m) {
                const char ch = rows[n][m];
                int code = 0;
                switch (ch) {
                    case '#': code = 1; break;
                    case 'H': code = 2; break;
                    case '=': code = 3; break;
                    case '-': code = 4; break;
                    default: break;
                }
                Balance::arrayLevel[m][n] = code;
                if (ch == 'T') Balance::arrayLevel_6[m][n] = 6;
                if (code >= 1) cast.terrain[m][n] = &makeBlock(m, n, code);
                if (ch == '$') addChest(m, n);
                if (ch == 'P') runnerAt(centre(m, n));
            }
        }
        scene().awakeNew();
    }

    engine::GameObject& makeBlock(int m, int n, int code) {
        auto& o = scene().createObject("block_" + std::to_string(n) + "_" + std::to_string(m));
        o.localPosition = centre(m, n);
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::SpriteRenderer>();
        if (code == 1) {
            o.tag = "block_1";
            o.addComponent<engine::BoxCollider>(engine::Vec2{1, 1});
            o.addComponent<engine::Animator>();
            o.addComponent<Brick>();
        }
        return o;
    }

    engine::GameObject& addChest(int m, int n, engine::Vec3 at) {
        auto& o = scene().createObject("chest");
        o.tag = "chest";
        o.localPosition = at;
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::SpriteRenderer>();
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f});
        o.addComponent<Chest>().setMyPos(m, n, at.x, at.y);
        cast.chests.push_back(&o);
        Balance::chestsLeft += 1;
        return o;
    }
    engine::GameObject& addChest(int m, int n) { return addChest(m, n, centre(m, n)); }

    // A robot stand-in: its collider and the hook fields the runner and the bricks read.
    Robot& addRobot(engine::Vec3 at) {
        auto& o = scene().createObject("robot_0");
        o.tag = "enemy";
        o.localPosition = at;
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.6f, 0.9f});
        auto& r = o.addComponent<Robot>();
        r.cast = &cast;
        cast.robots.push_back(&r);
        scene().awakeNew();
        return r;
    }

    void runnerAt(engine::Vec3 at) {
        auto& o = scene().createObject("runnerObject");
        o.tag = "runner";
        o.localPosition = at;
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.6f, 0.9f});
        auto& skin = scene().createObject("skin", &o);
        skin.addComponent<engine::SpriteRenderer>();
        runnerAnimator = &skin.addComponent<engine::Animator>();
        auto& cp = scene().createObject("checkPoint", &o);
        runner = &o.addComponent<Runner>();
        runner->skinObject = &skin;
        runner->checkPoint = &cp;
        runner->cast = &cast;
        cast.runnerObject = &o;
        cast.runner = runner;
        Balance::runnerObject = &o;
    }

    // One frame: the input dispatch's command first (it runs before the runner), then the phases.
    void frame(const std::string& cmd = "stop") {
        if (runner && runner->started()) runner->setRun(cmd);
        runSceneFrame(clock, scene(), step);
    }
    void run(const std::string& cmd, float seconds) {
        const int frames = int(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) frame(cmd);
    }
    // Runs cmd until pred holds or the time is up; true when it held.
    template <class Pred>
    bool runUntil(const std::string& cmd, float seconds, Pred pred) {
        const int frames = int(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            frame(cmd);
            if (pred()) return true;
        }
        return false;
    }

    engine::Vec3 pos() const { return runner->gameObject().worldPosition(); }
    grid::Cell cell() const { return grid::cellOf(pos().xy(), Balance::sizeBlock, Balance::gridOffsetY); }
    Brick* brick(int m, int n) const { return cast.brickAt(m, n); }
};
