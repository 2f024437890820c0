// RenderBench.cpp -- drawing at play size by the headless (software) renderer at 1280 x 720: a full
// 32 x 22 level of blocks and ten animated actors through the cached layer (with a hole opening and
// closing now and then), every sprite straight into the window as the reference, an empty scene as
// the floor; and whole frames of the real program (a level in play with its canvases, the main
// menu), world and UI, drawn as the window draws them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"

#include "bench/BenchSupport.h"

using namespace engine;

namespace {

SpriteRef block(uint32_t base, int seed) {
    auto s = std::make_shared<Sprite>();
    s->name = "bench/block#" + std::to_string(seed);
    s->width = s->height = 16;
    s->pixelsPerUnit = 16;
    s->rgba.resize(16 * 16);
    for (int i = 0; i < 16 * 16; ++i)
        s->rgba[size_t(i)] = ((i + seed) % 7 == 0) ? 0 : base ^ uint32_t((i * 2654435761u) & 0x3F3F3F00u);
    return s;
}

struct World {
    Clock clock;
    SceneManager scenes;
    std::unique_ptr<Platform> platform = makeHeadlessPlatform();
    Renderer renderer;

    explicit World(const char* scene = "bench") {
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
                    auto& r = b.addComponent<SpriteRenderer>();
                    r.sprite = kinds[(m * 7 + n * 3) % 3];
                    r.staticLayer = true;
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
        scenes.registerScene("empty",
                             [](Scene& s) { s.createObject("Main Camera").addComponent<Camera>().halfHeight = 11.5f; });
        scenes.load(scene);
        scenes.applyPendingLoad();
    }
    ~World() {
        scenes.unloadCurrent();
        platform->shutdown();
        services() = Services{};
    }
};

// A cell of the layer changes every 30th frame, as a burnt hole would.
void drawFrames(benchmark::State& state, bool layer, const char* name) {
    World w(name);
    w.renderer.useStaticLayer = layer;
    Scene& scene = *w.scenes.current();
    Viewport vp = w.platform->viewport();
    SpriteRenderer* hole = nullptr;
    for (auto& o : scene.objects())
        if (o->name == "block" && !hole) hole = o->getComponent<SpriteRenderer>();
    int frame = 0;
    for (auto _ : state) {
        w.clock.advance(1.0 / 60);
        scene.updatePhase();  // the animators pick their frames
        if (hole && ++frame % 30 == 0) hole->color.a = hole->color.a < 1 ? 1.f : 0.5f;
        w.renderer.drawWorld(scene, w.platform->renderer(), vp);
        w.platform->present();
    }
    state.counters["sprites"] = w.renderer.lastDrawCount();
}

void BM_DrawWorldLevelAndActors(benchmark::State& state) { drawFrames(state, true, "bench"); }
BENCHMARK(BM_DrawWorldLevelAndActors)->Unit(benchmark::kMillisecond);

// Reference: the same frames with no layer.
void BM_DrawWorldLevelAndActorsDirect(benchmark::State& state) { drawFrames(state, false, "bench"); }
BENCHMARK(BM_DrawWorldLevelAndActorsDirect)->Unit(benchmark::kMillisecond);

// Floor: a clear and a present.
void BM_DrawWorldEmptyScene(benchmark::State& state) { drawFrames(state, true, "empty"); }
BENCHMARK(BM_DrawWorldEmptyScene)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Whole frames of the program, headless: after a warm-up, every step draws the scene as it stands
// with the world renderer and the UI through a frame recorder forced to draw (the cost of a frame
// that changed), flushed so that the software renderer's batch is paid inside the timing.

constexpr int kFrameWarmUpSteps = 150;  // past the start-up screens and the level's opening pause

void drawProgramFrames(benchmark::State& state, const std::string& sceneName,
                       const std::vector<std::pair<std::string, std::string>>& sets) {
    bench::BenchDir dir;
    Balance::resetToDefaults();
    // The opening pause ends at the first input; the last line keeps the run going.
    const AppConfig config =
        bench::programConfig(dir, sceneName, sets, "at 1.3 key down z\nat 1.4 key up z\nat 100000 quit\n");
    Renderer renderer;
    UISystem ui;
    draw::FrameRecorder frames;
    int drawn = 0;
    {
        BrickfireGame game;
        App app;
        long long step = 0;
        app.setFrameHook([&] {
            if (++step <= kFrameWarmUpSteps) return;
            if (!state.KeepRunning()) {
                engine::app().quit();
                return;
            }
            Scene* scene = currentScene();
            auto t0 = std::chrono::steady_clock::now();
            if (scene) {
                bench::drawForcedFrame(*scene, renderer, ui, frames);
                ++drawn;
            }
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        });
        if (app.run(config, &game) != 0) state.SkipWithError("the program ended with an error");
    }
    Balance::resetToDefaults();
    state.counters["sprites"] = renderer.lastDrawCount();
    state.counters["frames"] = drawn;
}

void BM_FullFrameSoftwareLevelInPlay(benchmark::State& state) {
    drawProgramFrames(state, "003_Game", {{"numLevel", "1"}});
}
BENCHMARK(BM_FullFrameSoftwareLevelInPlay)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_FullFrameSoftwareMainMenu(benchmark::State& state) { drawProgramFrames(state, "001_MainMenu", {}); }
BENCHMARK(BM_FullFrameSoftwareMainMenu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
