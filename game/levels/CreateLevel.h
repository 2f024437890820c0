// CreateLevel.h -- lays the current level out on the 32 x 22 grid, fills Balance's grids and the
// cast: the actors' map of one another, which it hands to each runner and robot it makes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/actors/Cast.h"
#include "game/levels/LevelString.h"

namespace engine {
class GameObject;
}
class RobotBrain;
class Runner;

class CreateLevel : public engine::Behaviour {
public:
    CreateLevel();

    // Set in the scene. Templates are the names under which the scene registered them.
    engine::GameObject* parentLevels = nullptr;
    std::string block_1 = "block_1", block_1_m = "block_1_m";  // brick of skin 1 / skin 2
    std::string block_2 = "block_2", block_3 = "block_3", block_4 = "block_4";  // ladder, concrete, chain
    std::string block_6 = "block_6", block_6_up = "block_6_up";  // trap brick and its upper part
    std::string block_7 = "block_7";  // exit ladder piece (WinObjects)
    std::string block_10 = "block_10";  // chest (Chest)
    std::string block_fon = "block_fon";
    std::string runnerObject = "runnerObject", runnerObject_m = "runnerObject_m";
    std::string robotTemplate = "robotTemplate", robotTemplate_m = "robotTemplate_m";
    int numWidth = 32, numHeight = 22;

    // Who plays in the level, filled by the build. The scene sets cast.logic (the controller the
    // builder tells when the level stands) and hands &cast to GameLogic; cast.level is this builder.
    Cast cast;

    // Working state of one build.
    float deltaPosition = 0;  // cell pitch in world units
    std::vector<engine::GameObject*> winObject;
    std::vector<engine::GameObject*> chestObjects;
    std::vector<engine::GameObject*> borderObject;
    int contEnemy = 0;
    int contEnemyName = 0;

    void start() override;  // "startPause" after 0.5 s
    // Takes the cast from the runner and the robots: at unload they may go after it.
    void onDestroy() override;
    void startPause();
    // Builds the level; a level string that cannot be laid out logs
    // "Error loading level N: reason" and returns to the main menu instead.
    void createLV();
    // Object types: the cell code for terrain, trap parts, exit pieces, robots and the runner, and
    // two of their own for a chest and a border piece.
    static constexpr int kChestType = 10;
    static constexpr int kBorderType = 99;
    engine::GameObject* createBlock(const std::string& obj, int _m, int _n, int type);
    void resizeBlockToScreen(engine::GameObject* _block, bool set);
    void setBackground();
    // The last chest is taken: show every exit piece and make its cell a ladder.
    void setWinObject(Runner* runnerObject);

    void reportState(engine::Json& state) const override;

    // The block name of a cell: "block_" + row + "_" + column.
    static std::string blockName(int m, int n);

private:
    // The steps of createLV, in its order.
    std::optional<LevelString::Cells> readLevel();
    void layTerrain(const LevelString::Cells& cells);
    void placeRunner(const LevelString::Cells& cells);
    void placeRobots(const LevelString::Cells& cells);
    void markChestsOnTraps();
    void moveTrapsToTheirGrid();
    // createBlock's share for the runner and a robot: names, the cast.
    void castRunner(engine::GameObject& copy);
    void castRobot(engine::GameObject& copy);

    // Every brain given the cast (the cast lists the robots, not their brains).
    std::vector<RobotBrain*> brains_;
};
