// LevelProof.cpp -- runs the route planner from a level's start to its exit, robots off.
#include "game/levels/LevelProof.h"

#include "game/Balance.h"
#include "game/levels/CellCode.h"
#include "game/levels/RoutePlanner.h"

bool LevelProof::finishable(const LevelString::Cells& cells) {
    route::World w;
    route::PState start;
    bool runner = false;
    for (int n = 0; n < route::kH; ++n)
        for (int m = 0; m < route::kW; ++m) {
            const int c = cells.codeAt(m, n);
            // The level grid as the builder lays it out: traps, chests and exit pieces read empty.
            w.base[m][n] = c <= cell::Chain ? c : cell::Empty;
            if (c == cell::ExitPiece) w.exitCell[m][n] = true;
            if (cells.textAt(m, n) == cell::RunnerStartText && !runner) {
                runner = true;
                start.m = m;
                start.n = n;
            }
        }
    if (!runner) return false;
    for (int n = 0; n < route::kH; ++n)
        for (int m = 0; m < route::kW; ++m)
            if (cells.codeAt(m, n) == cell::Chest) {
                // A chest over a trap brick is taken only by falling onto it.
                const bool overTrap = n + 1 < route::kH && cells.codeAt(m, n + 1) == cell::Trap;
                w.chests.push_back({m, n, overTrap});
            }
    if (w.chests.empty() || w.chests.size() > 32) return false;
    w.holeLife = Balance::holeOpenTimeBase;
    w.bigFire = Balance::onBigFire;
    start.charges = Balance::numBigFire;
    route::Planner planner(w);
    return planner.solve(start).has_value();
}

bool LevelProof::finishable(std::string_view level) {
    std::string error;
    auto cells = LevelString::read(level, error);
    return cells && finishable(*cells);
}
