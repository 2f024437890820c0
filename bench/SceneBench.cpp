// SceneBench.cpp -- the per-frame cost of the scene core at the size of a full level.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class Ticker : public Behaviour {
public:
    int ticks = 0;
    Ticker() {
        bind("tick", [this] {
            ++ticks;
            invoke("tick", 0.25f);
        });
    }
    void start() override { invoke("tick", 0.25f); }
    void update() override { gameObject().localPosition.x += 0.001f; }
};

// 32 x 22 cells of blocks with a behaviour each (bricks keep hole timers), colliders on 40 of them.
struct LevelScene {
    Clock clock;
    SceneManager scenes;
    LevelScene() {
        services().clock = &clock;
        services().scenes = &scenes;
        scenes.registerScene("level", [](Scene& s) {
            for (int n = 0; n < 22; ++n)
                for (int m = 0; m < 32; ++m) {
                    auto& o = s.createObject("block");
                    o.localPosition = {float(m), float(-n), 0};
                    o.addComponent<Ticker>();
                    if ((m + n) % 18 == 0) o.addComponent<BoxCollider>(Vec2{1, 1});
                }
        });
        scenes.load("level");
        scenes.applyPendingLoad();
    }
    ~LevelScene() {
        scenes.unloadCurrent();
        services() = Services{};
    }
    void frame() {
        clock.advance(1.0 / 60);
        Scene& s = *scenes.current();
        s.runFrame();
    }
};

void BM_FullLevelFrame(benchmark::State& state) {
    LevelScene level;
    for (auto _ : state) level.frame();
    state.SetLabel("704 behaviours, each with a delayed call every 0.25 s");
}
BENCHMARK(BM_FullLevelFrame);

void BM_OverlapBoxInFullLevel(benchmark::State& state) {
    LevelScene level;
    Scene& s = *level.scenes.current();
    float x = 0;
    for (auto _ : state) {
        auto hits = physics::overlapBox(s, {x, -5}, {0.4f, 0.4f});
        benchmark::DoNotOptimize(hits);
        x = x > 31 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapBoxInFullLevel);

}  // namespace
