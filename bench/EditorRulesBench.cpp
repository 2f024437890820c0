// EditorRulesBench.cpp -- the editor checks its rules at every save and try-out: the reachability
// over a maze-like level, where the search visits most cells, should stay far below a frame.
#include <benchmark/benchmark.h>

#include "game/editor/LevelRules.h"
#include "game/levels/CellCode.h"

namespace {

// Floors of bricks every other row with a ladder at alternating ends, a chest at each ladder's
// foot: the runner must wind through the whole grid.
LevelRules::Codes maze() {
    LevelRules::Codes c{};
    c.fill(cell::Empty);
    const int W = LevelString::numWidth;
    for (int n = 1; n < LevelString::numHeight; n += 2) {
        for (int m = 0; m < W; ++m) c[size_t(n * W + m)] = cell::Brick;
        const int ladder = (n / 2) % 2 ? 1 : W - 2;
        c[size_t(n * W + ladder)] = cell::Ladder;
        c[size_t((n - 1) * W + ladder)] = cell::Ladder;
        if (n + 1 < LevelString::numHeight) c[size_t((n + 1) * W + (W - 1 - ladder))] = cell::Chest;
    }
    c[size_t(0 * W + 0)] = cell::RunnerStart;
    return c;
}

void checkAMazeLevel(benchmark::State& state) {
    const LevelRules::Codes level = maze();
    for (auto _ : state) benchmark::DoNotOptimize(LevelRules::check(level));
}
BENCHMARK(checkAMazeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
