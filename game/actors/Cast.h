// Cast.h -- who plays in the level: what the level's actors need of one another.
//
// The level builder (CreateLevel) owns the cast and fills it as it lays the level out; every runner
// and robot it makes gets a pointer to it, and the game scene hands the same pointer to GameLogic
// and the touch dispatcher. An actor reaches another actor through the cast, or through a collision
// query for what it touches; none looks another up by name or through a Balance field.
// docs/actors.md has the map.
//
// The builder's onDestroy takes the cast from the runner and the robots it made, so whichever goes
// first at unload, no actor reaches a cast that has gone.
//
// Balance::runnerObject, Balance::runnerActor and Balance::arrayLevelObject are still written, for
// the state dump, the --set table, tools and benches; neither an actor nor a dispatcher reads them.
#pragma once
#include <array>
#include <vector>

namespace engine {
class GameObject;
}
class Brick;
class CreateLevel;
class GameLogic;
class Robot;
class Runner;

struct Cast {
    // The runner's object (the camera follows it, the robots measure against it) and his actor on
    // it; the actor is null for an object without one (test stand-ins).
    engine::GameObject* runnerObject = nullptr;
    Runner* runner = nullptr;
    // The runner from his start to his onDestroy, null before and after: the one the dispatchers
    // may steer.
    Runner* runnerOnStage = nullptr;
    // The robots, in the order the builder made them (which is the scene's order).
    std::vector<Robot*> robots;
    // The chests still in play, in the order made: the runner takes a chest out as he takes it.
    std::vector<engine::GameObject*> chests;
    // The terrain piece of each cell -- brick, ladder, concrete or chain -- [column m][row n].
    std::array<std::array<engine::GameObject*, 24>, 34> terrain{};
    // The attempt's controller: the camera, the end of the level, death.
    GameLogic* logic = nullptr;
    // The level builder: the exit ladder's pieces.
    CreateLevel* level = nullptr;

    // The brick at (m, n), or null (outside the grid, another piece, an empty cell).
    Brick* brickAt(int m, int n) const;
    bool holdsChest(const engine::GameObject* chest) const;
    void removeChest(const engine::GameObject* chest);
};
