// LiveGame.h -- the autopilot's view of the running game: where the runner and the robots are, the
// grid the planner searches with the holes open in it, and the keys it holds down.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "game/levels/RoutePlanner.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Robot;
class Runner;

namespace autopilot {

// The runner's cell and offset from his position: his own fields are filled in only from his
// first live frame on.
struct Where {
    int m, n;
    float dX, dY;
};
Where whereIs(const Runner& p);

// A cell of the level grid, column m and row n.
struct Cell {
    int m, n;
};
// The cell an object stands in, as the game's own bodies read it.
Cell cellOfObject(const engine::GameObject& o);
// The robots that can move: not dead, not in a hole, not climbing out of one, and shown.
std::vector<Cell> movingRobots(engine::Scene& scene);

// What the pilot has seen of the level over time: when each hole opened and when each robot now in
// a hole fell in, which a single frame does not tell.
class LiveGame {
public:
    void trackHoles(engine::Scene& scene, double now);
    void forgetHoles() { holeOpened_.clear(); }
    size_t openHoles() const { return holeOpened_.size(); }

    // The planner's world as the game stands, and the runner's state S in it.
    route::World read(engine::Scene& scene, const Runner& p, route::PState& s, double now);

private:
    void readGrid(engine::Scene& scene, route::World& w) const;
    void readHoles(route::World& w, route::PState& s, double now) const;
    void readRobots(engine::Scene& scene, route::World& w, float runnerSpeed, double now);

    std::map<std::pair<int, int>, double> holeOpened_;
    std::map<const Robot*, double> caught_;
    route::RobotArrival arrival_;
};

// The arrow keys and the burn keys (z left, x right), fed to the input state as a keyboard would.
class Keys {
public:
    void hold(SDL_Scancode key);  // and no other
    void release();

private:
    void set(SDL_Scancode k, bool down);
    static constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP,
                                             SDL_SCANCODE_DOWN, SDL_SCANCODE_Z,     SDL_SCANCODE_X};
    std::map<SDL_Scancode, bool> held_;
};

}  // namespace autopilot
