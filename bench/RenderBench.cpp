// RenderBench.cpp -- world drawing at play size: a full 32 x 22 level of blocks and ten animated
// actors, drawn by the headless (software) renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

SpriteRef block(uint32_t base, int seed) {
    auto s = std::make_shared<Sprite>();
    s->name = "bench/block#" + std::to_string(seed);
    s->width = s->height = 16;
    s->pixelsPerUnit = 16;
    s->rgba.resize(16 * 16);
    for (int i = 0; i < 16 * 16; ++i) s->rgba[size_t(i)] = ((i + seed) % 7 == 0) ? 0 : base ^ uint32_t((i * 2654435761u) & 0x3F3F3F00u);
    return s;
}

struct World {
    Clock clock;
    SceneManager scenes;
    std::unique_ptr<Platform> platform = makeHeadlessPlatform();
    Renderer renderer;

    World() {
        services().clock = &clock;
        services().scenes = &scenes;
        PlatformConfig pc;
        std::string error;
        if (!platform->init(pc, error)) throw std::runtime_error(error);
        scenes.registerScene("bench", [](Scene& s) {
            GameObject& cam = s.createObject("Main Camera");
            cam.localPosition = {0, 0, -10};
            cam.addComponent<Camera>().halfHeight = 11.5f;
            SpriteRef kinds[3] = {block(0xA0522DFF, 1), block(0x808080FF, 2), block(0xC8A040FF, 3)};
            for (int n = 0; n < 22; ++n)
                for (int m = 0; m < 32; ++m) {
                    GameObject& b = s.createObject("block");
                    b.localPosition = {float(m) - 15.5f, 10.5f - float(n), 0};
                    b.addComponent<SpriteRenderer>().sprite = kinds[(m * 7 + n * 3) % 3];
                }
            auto c = std::make_shared<AnimatorController>();
            std::vector<SpriteRef> run;
            for (int i = 0; i < 4; ++i) run.push_back(block(0x3050E0FF, 10 + i));
            c->addState("run").play(run, 0.08f);
            for (int i = 0; i < 10; ++i) {
                GameObject& a = s.createObject("actor");
                a.localPosition = {float(i * 3) - 14.f, 0.5f, -1};
                if (i % 2) a.localScale = {-1, 1, 1};
                a.addComponent<SpriteRenderer>().sortingOrder = 1;
                a.addComponent<Animator>().controller = c;
            }
        });
        scenes.load("bench");
        scenes.applyPendingLoad();
    }
    ~World() {
        scenes.unloadCurrent();
        platform->shutdown();
        services() = Services{};
    }
};

void BM_DrawWorldLevelAndActors(benchmark::State& state) {
    World w;
    Scene& scene = *w.scenes.current();
    Viewport vp = w.platform->viewport();
    for (auto _ : state) {
        w.clock.advance(1.0 / 60);
        scene.updatePhase();  // the animators pick their frames
        w.renderer.drawWorld(scene, w.platform->renderer(), vp);
        w.platform->present();
    }
    state.counters["sprites"] = w.renderer.lastDrawCount();
}
BENCHMARK(BM_DrawWorldLevelAndActors)->Unit(benchmark::kMillisecond);

}  // namespace
