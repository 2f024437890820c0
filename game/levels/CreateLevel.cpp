// CreateLevel.cpp -- the level builder of the game scene.
#include "game/levels/CreateLevel.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/actors/Chest.h"
#include "game/actors/Robot.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/actors/WinObjects.h"
#include "game/levels/BlockFit.h"
#include "game/levels/CellCode.h"
#include "game/levels/LevelString.h"

CreateLevel::CreateLevel() {
    bind("startPause", [this] { startPause(); });
    cast.level = this;
}

void CreateLevel::start() { invoke("startPause", 0.5f); }

void CreateLevel::startPause() { createLV(); }

// Robots and the runner live until the scene unloads, so the cast's pointers to them hold here.
void CreateLevel::onDestroy() {
    if (cast.runner) cast.runner->cast = nullptr;
    for (Robot* robot : cast.robots) robot->cast = nullptr;
    for (RobotBrain* brain : brains_) brain->cast = nullptr;
    cast.runnerOnStage = nullptr;
}

std::string CreateLevel::blockName(int m, int n) { return "block_" + std::to_string(n) + "_" + std::to_string(m); }

void CreateLevel::createLV() {
    const std::optional<LevelString::Cells> cells = readLevel();
    if (!cells) return;

    for (auto& column : Balance::arrayLevel_6)
        for (auto& code : column) code = cell::Empty;
    Balance::setScale = -1;

    layTerrain(*cells);
    setBackground();
    placeRunner(*cells);
    if (Balance::onAI || Balance::onTutorial) placeRobots(*cells);
    markChestsOnTraps();
    moveTrapsToTheirGrid();

    if (cast.logic) cast.logic->endLevelBuild();
}

// The level string in play; a level that cannot be laid out logs "Error loading level N: reason"
// and goes back to the main menu.
std::optional<LevelString::Cells> CreateLevel::readLevel() {
    // The controls test always previews level 1, whatever the other flags say.
    const bool tutorial = Balance::onTutorial && !Balance::onTest;
    const int index = Balance::onTest ? 1 : Balance::numLevel;
    const auto& list = tutorial ? Balance::levelsArrayTut : Balance::levelsArray;

    std::string error;
    std::optional<LevelString::Cells> cells;
    if (index < 1 || size_t(index) >= list.size())
        error = "there is no such level (the set holds " + std::to_string(list.empty() ? 0 : list.size() - 1) + ")";
    else
        cells = LevelString::read(list[size_t(index)], error);
    if (!cells) {
        // A broken level must not take the game down: say why (a plain line, like every diagnostic
        // of the game) and go back to the menu.
        engine::Log::info("Error loading level " + std::to_string(index) + ": " + error);
        engine::scenes().load("001_MainMenu");
    }
    return cells;
}

// Terrain, trap bricks, chests and exit pieces, row by row; the level grid gets each cell's code.
void CreateLevel::layTerrain(const LevelString::Cells& cells) {
    const std::string* brick = Balance::numSkin == 1 ? &block_1 : Balance::numSkin == 2 ? &block_1_m : nullptr;
    for (int n = 0; n < numHeight; ++n) {
        for (int m = 0; m < numWidth; ++m) {
            const int c = cells.codeAt(m, n);
            if (c <= cell::Chain) {
                Balance::arrayLevel[m][n] = c;
                if (c == cell::Brick && brick)
                    createBlock(*brick, m, n, cell::Brick);
                else if (c == cell::Ladder)
                    createBlock(block_2, m, n, cell::Ladder);
                else if (c == cell::Concrete)
                    createBlock(block_3, m, n, cell::Concrete);
                else if (c == cell::Chain)
                    createBlock(block_4, m, n, cell::Chain);
            } else if (c == cell::Trap) {
                Balance::arrayLevel[m][n] = cell::Trap;
                createBlock(block_6, m, n, cell::Trap);
                createBlock(block_6_up, m, n, cell::Trap);
            } else {
                Balance::arrayLevel[m][n] = cell::Empty;
                if (c == cell::Chest)
                    createBlock(block_10, m, n, kChestType);
                else if (c == cell::ExitPiece)
                    createBlock(block_7, m, n, cell::ExitPiece);
            }
        }
    }
}

void CreateLevel::placeRunner(const LevelString::Cells& cells) {
    const std::string* runner = Balance::numSkin == 1   ? &runnerObject
                                : Balance::numSkin == 2 ? &runnerObject_m
                                                        : nullptr;
    for (int n = 0; n < numHeight; ++n)
        for (int m = 0; m < numWidth; ++m)
            if (runner && cells.textAt(m, n) == cell::RunnerStartText) createBlock(*runner, m, n, cell::RunnerStart);
}

// In slow mode no more than Balance::numrobotMax of them.
void CreateLevel::placeRobots(const LevelString::Cells& cells) {
    const std::string* robot = Balance::numSkin == 1   ? &robotTemplate
                               : Balance::numSkin == 2 ? &robotTemplate_m
                                                       : nullptr;
    int placed = 0;
    for (int n = 0; n < numHeight; ++n) {
        for (int m = 0; m < numWidth; ++m) {
            if (cells.textAt(m, n) != cell::RobotStartText || !robot) continue;
            if (Balance::onSlowMode && placed >= Balance::numrobotMax) continue;
            createBlock(*robot, m, n, cell::RobotStart);
            ++placed;
        }
    }
}

// A chest standing on a trap brick can be taken from above only. Must run while the trap cells
// still read Trap in the level grid.
void CreateLevel::markChestsOnTraps() {
    for (engine::GameObject* chest : chestObjects) {
        auto* chestActor = chest->getComponent<Chest>();
        if (!chestActor) continue;
        engine::Vec2 at = chestActor->gridCell();
        const int m = int(at.x), n = int(at.y);
        if (n + 1 < numHeight && Balance::arrayLevel[m][n + 1] == cell::Trap) chestActor->setZero();
    }
}

// Play reads a trap brick as empty in the level grid and as a trap in the trap grid.
void CreateLevel::moveTrapsToTheirGrid() {
    for (int n = 0; n < numHeight; ++n) {
        for (int m = 0; m < numWidth; ++m) {
            if (Balance::arrayLevel[m][n] != cell::Trap) continue;
            Balance::arrayLevel[m][n] = cell::Empty;
            Balance::arrayLevel_6[m][n] = cell::Trap;
        }
    }
}

engine::GameObject* CreateLevel::createBlock(const std::string& obj, int _m, int _n, int type) {
    const int m = _m, n = _n;
    engine::GameObject* copy = scene().instantiate(obj, parentLevels, {0, 0, 0});
    if (!copy) return nullptr;
    resizeBlockToScreen(copy, true);

    copy->localPosition = cellPosition(deltaPosition, m, n);
    const float x = copy->localPosition.x, y = copy->localPosition.y;

    // Terrain seldom changes: drawn once into the renderer's layer, a cell again when it does.
    if (type <= cell::Trap && type != cell::ExitPiece)
        if (auto* r = copy->getComponent<engine::SpriteRenderer>()) r->staticLayer = true;
    if (type <= cell::Chain) {
        copy->name = blockName(m, n);
        Balance::arrayLevelObject[m][n] = copy;  // published for the dump and the benches
        cast.terrain[m][n] = copy;
    }
    switch (type) {
        case cell::ExitPiece:
            if (auto* piece = copy->getComponent<WinObjects>()) {
                piece->m = m;
                piece->n = n;
            }
            winObject.push_back(copy);
            copy->name = blockName(m, n);
            break;
        case cell::RobotStart: castRobot(*copy); break;
        case cell::RunnerStart: castRunner(*copy); break;
        case kChestType:
            copy->name = "chest";
            chestObjects.push_back(copy);
            cast.chests.push_back(copy);
            if (auto* chestActor = copy->getComponent<Chest>()) chestActor->setMyPos(m, n, x, y);
            Balance::chestsLeft += 1;
            break;
        case kBorderType:
            borderObject.push_back(copy);
            copy->name = blockName(m, n);
            break;
        default: break;
    }
    return copy;
}

// Robots take the reaction groups 1, 2, 1, 2, ... in the order they are made.
void CreateLevel::castRobot(engine::GameObject& copy) {
    copy.name = "robot_" + std::to_string(contEnemyName);
    ++contEnemy;
    ++contEnemyName;
    if (contEnemy >= 3) contEnemy = 1;
    if (auto* ai = copy.getComponentInChildren<RobotBrain>()) {
        ai->AIGroup = contEnemy;
        ai->cast = &cast;
        brains_.push_back(ai);
    }
    if (auto* robot = copy.getComponent<Robot>()) {
        robot->cast = &cast;
        cast.robots.push_back(robot);
    }
}

void CreateLevel::castRunner(engine::GameObject& copy) {
    copy.name = "runnerObject";
    // Published for the touch dispatch, the dump and the tools, which are no actors.
    Balance::runnerObject = &copy;
    cast.runnerObject = &copy;
    cast.runner = copy.getComponent<Runner>();
    if (cast.runner) cast.runner->cast = &cast;
}

void CreateLevel::resizeBlockToScreen(engine::GameObject* _block, bool set) {
    std::optional<BlockFit> fit;
    // Once the first block is measured, every block takes its scale.
    if (Balance::setScale == -1.0f)
        fit = fitBlockToScreen(*_block, scene(), Balance::onTutorial ? 1.1f : Balance::screenSize, set);
    if (!fit) {
        // Reached by every block after the first measured one, and by a block without a sprite.
        const float s = Balance::setScale;
        _block->localScale = {s, s, s};
        return;
    }
    if (set) Balance::setScale = fit->scale;
    deltaPosition = fit->pitch;
}

void CreateLevel::setBackground() {
    // Passes set as false, so the background never stores a scale or offset; normally it just
    // takes the scale the terrain has already fixed.
    auto resize = [this](engine::GameObject& b) { resizeBlockToScreen(&b, false); };
    engine::GameObject* copy = placeBackground(scene(), block_fon, parentLevels, resize);
    if (!copy) return;
    if (auto* r = copy->getComponent<engine::SpriteRenderer>()) r->staticLayer = true;
}

void CreateLevel::setWinObject(Runner* runnerObject) {
    for (engine::GameObject* piece : winObject)
        if (auto* w = piece->getComponent<WinObjects>()) w->setVisible(runnerObject);
}

void CreateLevel::reportState(engine::Json& state) const {
    state["deltaPosition"] = deltaPosition;
    state["winObject"] = int(winObject.size());
    state["chestObjects"] = int(chestObjects.size());
    state["contEnemy"] = contEnemy;
    state["contEnemyName"] = contEnemyName;
}
