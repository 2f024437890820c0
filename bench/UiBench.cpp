// UiBench.cpp -- the UI's per-frame cost in a play scene: a full level of plain objects beside
// three canvases of controls and texts, with two fingers down; input handling and drawing by the
// software renderer at 1280 x 720.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Shared by both benchmarks, so input and drawing are timed on the same scene: 704 blocks under
// one parent, then 3 canvases of 12 buttons, 36 buttons and 36 labels in all.
void buildPlayScene(Scene& scene) {
    auto& level = scene.createObject("Level");
    for (int i = 0; i < 32 * 22; ++i) scene.createObject("block", &level).addComponent<SpriteRenderer>();
    for (int c = 0; c < 3; ++c) {
        auto& canvas = scene.createObject("Canvas" + std::to_string(c));
        canvas.addComponent<Canvas>().sortOrder = c;
        for (int i = 0; i < 12; ++i) {
            auto& b = scene.createObject("Button" + std::to_string(i), &canvas);
            // Steps of 100 for 90-wide buttons leave gaps of 10, so neighbours in a row never
            // overlap; the last one (i = 11, c = 2) is placed at 60 + 1100 = 1160 and 60 + 300 =
            // 360.
            b.addComponent<UIElement>().place({0, 0}, {60.f + 100 * float(i), 60.f + 150 * float(c)}, {90, 90});
            b.addComponent<UIImage>().color = {1, 1, 1, 0.4f};
            b.addComponent<Button>();
            auto& label = scene.createObject("Label", &b);
            label.addComponent<UIElement>().stretch();
            label.addComponent<Text>().text = std::to_string(i);
        }
    }
}

void BM_UiProcessInput(benchmark::State& state) {
    Scene scene("bench");
    buildPlayScene(scene);
    Input input;
    UISystem ui;
    Viewport v = Viewport::forWindow(1280, 720);
    // Both touches begin once, before the timed loop, and no end event follows, so later
    // iterations measure fingers already down.
    input.touchEvent(Touch::Phase::Began, 1, {105, 615});
    input.touchEvent(Touch::Phase::Began, 2, {1105, 615});
    for (auto _ : state) {
        ui.processInput(scene, input, v);
        input.beginFrame();
    }
}
BENCHMARK(BM_UiProcessInput);

void BM_UiDraw(benchmark::State& state) {
    // The software renderer draws into this surface without owning it, so no window is needed, but
    // the surface must outlive the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope destroys the scene and UI while the renderer still exists, since
        // destroying a renderer also frees its textures.
        Scene scene("bench");
        buildPlayScene(scene);
        UISystem ui;
        Viewport v = Viewport::forWindow(1280, 720);
        for (auto _ : state) ui.draw(scene, renderer, v);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
