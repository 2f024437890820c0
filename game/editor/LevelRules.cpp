// LevelRules.cpp -- the editor's checks, with a reachability over the runner's moves.
#include "game/editor/LevelRules.h"

#include "game/levels/CellCode.h"

namespace {

constexpr int W = LevelString::numWidth, H = LevelString::numHeight;

// What play sees in the level grid: objects and traps leave Empty, the exit is not there yet.
int terrain(const LevelRules::Codes& c, int m, int n) {
    if (m < 0 || m >= W || n < 0 || n >= H) return cell::Concrete;
    const int code = c[size_t(n * W + m)];
    return code <= cell::Chain ? code : cell::Empty;
}
bool solid(int t) { return t == cell::Brick || t == cell::Concrete; }
bool supporting(int t) { return t != cell::Empty && t != cell::Chain; }

}  // namespace

const char* LevelRules::reasonKey(Rule rule) {
    switch (rule) {
        case Rule::NoRunner: return "RULE_NO_RUNNER";
        case Rule::ManyRunners: return "RULE_MANY_RUNNERS";
        case Rule::NoChest: return "RULE_NO_CHEST";
        case Rule::ManyRobots: return "RULE_MANY_ROBOTS";
        case Rule::ChestUnreachable: return "RULE_CHEST_UNREACHABLE";
    }
    return "";
}

std::vector<bool> LevelRules::reachable(const Codes& codes, int startM, int startN) {
    std::vector<bool> seen(size_t(W * H), false);
    std::vector<int> todo;
    auto visit = [&](int m, int n) {
        if (m < 0 || m >= W || n < 0 || n >= H || seen[size_t(n * W + m)]) return;
        seen[size_t(n * W + m)] = true;
        todo.push_back(n * W + m);
    };
    visit(startM, startN);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int m = i % W, n = i / W;
        const int here = terrain(codes, m, n), below = terrain(codes, m, n + 1);
        const bool held = here == cell::Ladder || here == cell::Chain;
        if (!held && !supporting(below)) {
            // Falling: nothing else to choose until he lands.
            visit(m, n + 1);
            continue;
        }
        for (int side : {-1, 1}) {
            if (!solid(terrain(codes, m + side, n))) visit(m + side, n);
            // A burn opens the brick down beside him; he steps over and drops into it. The hole
            // closes later, so it is a way down only, never a floor taken away for good.
            if (!held && terrain(codes, m + side, n + 1) == cell::Brick && !solid(terrain(codes, m + side, n)))
                visit(m + side, n + 1);
        }
        if (here == cell::Ladder && !solid(terrain(codes, m, n - 1))) visit(m, n - 1);
        if (!solid(below)) visit(m, n + 1);
    }
    return seen;
}

std::vector<LevelRules::Fault> LevelRules::check(const Codes& codes) {
    std::vector<Fault> faults;
    std::vector<int> runners, chests, robots;
    for (int i = 0; i < W * H; ++i) {
        const int c = codes[size_t(i)];
        if (c == cell::RunnerStart)
            runners.push_back(i);
        else if (c == cell::Chest)
            chests.push_back(i);
        else if (c == cell::RobotStart)
            robots.push_back(i);
    }
    if (runners.empty()) faults.push_back({Rule::NoRunner});
    for (size_t k = 1; k < runners.size(); ++k) faults.push_back({Rule::ManyRunners, runners[k] % W, runners[k] / W});
    if (chests.empty()) faults.push_back({Rule::NoChest});
    for (size_t k = kMaxRobots; k < robots.size(); ++k)
        faults.push_back({Rule::ManyRobots, robots[k] % W, robots[k] / W});
    if (runners.size() == 1) {
        const auto seen = reachable(codes, runners[0] % W, runners[0] / W);
        for (int i : chests)
            if (!seen[size_t(i)]) faults.push_back({Rule::ChestUnreachable, i % W, i / W});
    }
    return faults;
}
