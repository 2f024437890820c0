// LiveGame.cpp -- reading the running game for the planner, and steering it by the keys.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "tools/autopilot/LiveGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/Brick.h"
#include "game/actors/Chest.h"
#include "game/actors/GridCell.h"
#include "game/actors/Robot.h"
#include "game/actors/Runner.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CellCode.h"

namespace autopilot {

using namespace route;

namespace {
// Runner, robots and chests all go through this one conversion, so their cells can be compared
// directly. Depth is dropped; only x and y count.
grid::Cell gridCellOf(const engine::GameObject& o) {
    return grid::cellOf(o.worldPosition().xy(), Balance::sizeBlock, Balance::gridOffsetY);
}
}  // namespace

Where whereIs(const Runner& p) {
    const grid::Cell c = gridCellOf(p.gameObject());
    return {c.m, c.n, c.dX, c.dY};
}

Cell cellOfObject(const engine::GameObject& o) {
    const grid::Cell c = gridCellOf(o);
    return {c.m, c.n};
}

// The tag alone is not enough: an object may carry it without a Robot component. Robots that are
// dead, in a hole, pausing at one or inactive are left out.
std::vector<Cell> movingRobots(engine::Scene& scene) {
    std::vector<Cell> out;
    for (auto* o : scene.findAllWithTag("enemy")) {
        auto* r = o->getComponent<Robot>();
        if (!r || r->isDead || r->inHole || r->holePause || !o->activeInHierarchy()) continue;
        out.push_back(cellOfObject(*o));
    }
    return out;
}

// Rebuilds the table of open holes from the bricks. A hole already known keeps the time it was
// first seen, and a new one gets now, so a late call makes a hole seem younger than it is. Closed
// holes drop out, and digging the same cell again starts a fresh count.
void LiveGame::trackHoles(engine::Scene& scene, double now) {
    std::map<std::pair<int, int>, double> still;
    for (auto& o : scene.objects()) {
        auto* k = o->getComponent<Brick>();
        if (!k || !k->inHole) continue;
        auto c = std::make_pair(k->m, k->n);
        auto it = holeOpened_.find(c);
        still[c] = it != holeOpened_.end() ? it->second : now;
    }
    holeOpened_ = std::move(still);
}

World LiveGame::read(engine::Scene& scene, const Runner& p, PState& s, double now) {
    World w;
    readGrid(scene, w);
    float speed = p.speed > 0 ? p.speed : 2.2f;
    // The 0.95 makes a cell take 5% less time than block size over speed: a block of 1 at speed 2
    // gives 0.475 s, not 0.5.
    w.cellTime = Balance::sizeBlock / speed * 0.95f;
    w.holeLife = Balance::holeOpenTime;
    w.bigFire = Balance::onBigFire;
    float dt = engine::clock().deltaTime() > 0 ? engine::clock().deltaTime() : 1.f / 60.f;
    // About 0.75 s rounded to whole frames, plus 0.1 s. At 1/60 s a frame that is 45 frames, so
    // 0.85 s; at 0.2 s it is 4 frames, so 0.9 s.
    w.bigFireHold = float(std::nearbyint(0.015f / dt * 50.f)) * dt + 0.1f;
    s = PState{};
    Where at = whereIs(p);
    s.m = at.m;
    s.n = at.n;
    s.charges = Balance::numBigFire;
    // Needs the grid from readGrid, and must run before readRobots, whose besideSolid checks
    // should see open holes as brick.
    readHoles(w, s, now);
    readRobots(scene, w, speed, now);
    return w;
}

// The level grid, the exit's cells and the chests still to take (or, with robots on, carried).
void LiveGame::readGrid(engine::Scene& scene, World& w) const {
    for (int m = 0; m < kW; ++m)
        for (int n = 0; n < kH; ++n) w.base[m][n] = Balance::arrayLevel[size_t(m)][size_t(n)];
    for (auto& o : scene.objects()) {
        if (auto* e = o->getComponent<WinObjects>())
            if (e->m >= 0 && e->m < kW && e->n >= 0 && e->n < kH) w.exitCell[e->m][e->n] = true;
    }
    for (auto* o : scene.findAllWithTag("chest")) {
        auto* k = o->getComponent<::Chest>();
        if (!k || !o->activeInHierarchy()) continue;
        auto* box = o->getComponent<engine::BoxCollider>();
        // With robots on, an active chest whose collider is disabled is only counted, as its
        // position is no place to collect it.
        if (Balance::onAI && box && !box->isEnabled()) {
            ++w.carried;
            continue;
        }
        const Cell c = cellOfObject(*o);
        w.chests.push_back({c.m, c.n, k->downZero});
    }
}

void LiveGame::readHoles(World& w, PState& s, double now) const {
    for (auto& [c, opened] : holeOpened_) {
        if (c.first < 0 || c.first >= kW || c.second < 0 || c.second >= kH) continue;
        if (w.base[c.first][c.second] != cell::Empty) continue;  // a robot fills it: walked over like concrete
        // The planner's grid shows the brick, while the opening is kept apart in s.holes with its
        // time left.
        w.base[c.first][c.second] = cell::Brick;
        float close = float(opened + Balance::holeOpenTime - now);
        // close is seconds left and can be negative. A hole is listed while more than kHoleUse
        // remains, or, with robots on, until kHoleShut seconds after closing.
        if (close - kHoleUse > 0 || (Balance::onAI && close + kHoleShut > 0))
            s.holes.push_back({int8_t(c.first), int8_t(c.second), close});
    }
}

// Where each robot can be soonest. One in a hole is not where it stands but where it comes out.
void LiveGame::readRobots(engine::Scene& scene, World& w, float runnerSpeed, double now) {
    std::vector<RobotAt> live;
    float robotSpeed = 0;
    // Rebuilt on each read, so a robot that has left its hole or gone loses its entry and a later
    // fall is timed anew.
    std::map<const Robot*, double> caught;
    for (auto* o : scene.findAllWithTag("enemy")) {
        auto* r = o->getComponent<Robot>();
        if (!r || r->isDead || !o->activeInHierarchy()) continue;
        const Cell at = cellOfObject(*o);
        const int rm = at.m, rn = at.n;
        if (r->inHole) {
            // It climbs out into the cell above when its time in the hole is up.
            auto it = caught_.find(r);
            double since = it != caught_.end() ? it->second : now;
            caught[r] = since;
            // With a hole time of 4, a robot first seen at 10 has 1 s left at 13, and is entered
            // below at 1.2 s. The clamp stops an overdue robot from getting a negative time.
            float left = std::max(0.f, float(since + Balance::robotHoleTime - now));
            // It steps aside as it comes out: the cells beside are as near as the one above.
            for (int d : {0, -1, 1})
                if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, left + 0.2f});
        } else if (r->holePause) {
            for (int d : {0, -1, 1})
                if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, 0.1f});
        } else {
            live.push_back({rm, rn, 0.f, r->heading()});
        }
        // The fastest robot sets the pace for all, so no arrival is judged by a slower robot's
        // speed.
        robotSpeed = std::max(robotSpeed, r->speed);
    }
    caught_ = std::move(caught);
    arrival_.fill(w, live, Balance::sizeBlock / (robotSpeed > 0 ? robotSpeed : runnerSpeed));
}

void Keys::hold(SDL_Scancode key) {
    // The other keys go up before the new one goes down, so two directions are not held together.
    for (SDL_Scancode k : kKeys)
        if (k != key) set(k, false);
    set(key, true);
}

void Keys::release() {
    for (SDL_Scancode k : kKeys) set(k, false);
}

void Keys::set(SDL_Scancode k, bool down) {
    bool& held = held_[k];
    // Only changes are sent, so calling hold every frame with the same key gives one press event.
    if (held == down) return;
    held = down;
    engine::input().keyEvent(k, down);
}

}  // namespace autopilot
