// LevelRules.h -- what a level must satisfy before the editor saves or plays it, each failure with
// the cell to mark.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/levels/LevelString.h"

class LevelRules {
public:
    // The most robots a shipped level holds; the robots' two AI groups and the soak runs are
    // tuned for no more.
    static constexpr int kMaxRobots = 6;

    enum class Rule { NoRunner, ManyRunners, NoChest, ManyRobots, ChestUnreachable };
    struct Fault {
        Rule rule;
        int m = -1, n = -1;  // the cell to mark; -1 when the fault has no cell
    };
    // The key of the fault's one-line reason in the editor's texts.
    static const char* reasonKey(Rule rule);

    using Codes = std::array<int, LevelString::numCells>;
    // Every fault, in rule order; empty for a level that may be saved and played.
    static std::vector<Fault> check(const Codes& codes);
    // Cells the runner can get to from his start: walking, climbing, hanging on chains, falling,
    // and burning the brick down beside him to drop through it. Index n * 32 + m.
    static std::vector<bool> reachable(const Codes& codes, int startM, int startN);
};
