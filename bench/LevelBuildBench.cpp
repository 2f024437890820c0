// LevelBuildBench.cpp -- what it costs to lay a level out: the step in which CreateLevel builds the
// shipped first level, up to where its first frame can be drawn, against the same step of an empty
// scene. The first frame itself (the cached layer made from nothing) is drawn and reported beside
// it, as a counter: it is paid once a level, by the renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"

#include "bench/BenchSupport.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Each iteration loads `sceneName` afresh and waits for the step in which the level is built (for
// the empty scene: the step as long after the load); that step is timed, and the first frame drawn
// after it is measured apart. The frame is forced, as a window's first frame of a scene always draws.
void buildLevels(benchmark::State& state, const std::string& sceneName, bool hasLevel) {
    bench::BenchDir dir;
    Balance::resetToDefaults();
    const AppConfig config = bench::programConfig(dir, sceneName, {{"numLevel", "1"}}, "at 100000 quit\n");
    constexpr int kStepsToBuild = 31;  // the builder's half-second pause, and one step
    Renderer renderer;
    UISystem ui;
    draw::FrameRecorder frames;
    int objects = 0, builds = 0;
    double stepSeconds = 0, frameSeconds = 0;
    {
        bench::BenchGame game;
        App app;
        int sinceLoad = 0;
        bool loading = false;
        Clock::time_point last;
        app.setFrameHook([&] {
            const auto now = Clock::now();
            Scene* scene = currentScene();
            const bool built = hasLevel ? scene && scene->find("backGround") : sinceLoad > kStepsToBuild;
            ++sinceLoad;
            if (loading && built && scene) {
                bench::drawForcedFrame(*scene, renderer, ui, frames);
                const auto drawn = Clock::now();
                const double step = std::chrono::duration<double>(now - last).count();
                const double frame = std::chrono::duration<double>(drawn - now).count();
                state.SetIterationTime(step);
                stepSeconds += step;
                frameSeconds += frame;
                ++builds;
                objects = int(scene->objects().size());
                loading = false;
            }
            if (!loading && sinceLoad > kStepsToBuild + 1) {
                if (!state.KeepRunning()) {
                    engine::app().quit();
                    return;
                }
                scenes().load(sceneName);
                loading = true;
                sinceLoad = 0;
            }
            last = Clock::now();
        });
        if (app.run(config, &game) != 0) state.SkipWithError("the program ended with an error");
    }
    Balance::resetToDefaults();
    state.counters["objects"] = objects;
    // Where the time goes: the building step and the first frame, milliseconds each.
    state.counters["step_ms"] = builds ? stepSeconds * 1e3 / builds : 0;
    state.counters["frame_ms"] = builds ? frameSeconds * 1e3 / builds : 0;
}

void BM_LevelBuildFirstLevel(benchmark::State& state) { buildLevels(state, "003_Game", true); }
BENCHMARK(BM_LevelBuildFirstLevel)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_LevelBuildEmptyScene(benchmark::State& state) {
    buildLevels(state, "bench_empty", false);
    state.SetLabel("baseline: a step of a scene with nothing in it");
}
BENCHMARK(BM_LevelBuildEmptyScene)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
