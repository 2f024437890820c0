// StartupBench.cpp -- what start-up costs before the first frame: the bare SDL window (the floor no
// game code can go under) and reading every sprite sheet.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"

namespace {

// SDL's video, a window and a software renderer, up to one cleared frame presented; closing it all
// again is not counted. Needs a display (the report runs it under Xvfb).
void BM_StartupBareSdlWindow(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
            break;
        }
        SDL_Window* w = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!r) {
            state.SkipWithError((std::string("no window: ") + SDL_GetError()).c_str());
            if (w) SDL_DestroyWindow(w);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            break;
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}
BENCHMARK(BM_StartupBareSdlWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_StartupSpriteSheets(benchmark::State& state) {
    engine::Resources resources(engine::Resources::defaultRoot());
    for (auto _ : state) {
        engine::SpriteLibrary sprites(resources);
        std::string error;
        if (!sprites.loadAll(error)) {
            state.SkipWithError(("sprites: " + error).c_str());
            break;
        }
        benchmark::DoNotOptimize(sprites.has("skin1/tiles"));
    }
}
BENCHMARK(BM_StartupSpriteSheets)->Unit(benchmark::kMillisecond);

}  // namespace
