// MenuPreviewBench.cpp -- the cost of one level preview, the work a paging step does at most three
// times, at the shipped tile size (16 px, no scaling) and at a larger one (24 px, scaled down), with
// the whole-picture drawing as the reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"

namespace {

engine::SpriteRef tile(uint32_t rgba, int size) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = s->height = size;
    s->rgba.assign(size_t(size * size), rgba);
    return s;
}

// A busy level: every code in turn, so every tile and tint is used.
std::string busyLevel() {
    std::string s;
    for (int i = 0; i < 704; ++i) s += std::to_string(i % 10) + ";";
    return s;
}

template <bool kWhole>
void previewOfOneLevel(benchmark::State& state) {
    const int size = int(state.range(0));
    Balance::resetToDefaults();
    Balance::levelsArray = {"", busyLevel()};
    Balance::maxLevel = 1;
    Balance::numSkin = 1;
    CreateScreen screen;
    for (auto* slot : {&screen.block_1, &screen.block_2, &screen.block_3, &screen.block_4, &screen.block_5,
                       &screen.block_6, &screen.block_8, &screen.block_9})
        *slot = tile(0xC0C0C0FF, size);
    screen.fillBlocks();
    for (auto _ : state) benchmark::DoNotOptimize(kWhole ? screen.drawWhole(1, size) : screen.setLevel(1));
    Balance::resetToDefaults();
}
// From the cells scaled once per tile set and scheme.
void BM_PreviewOfOneLevel(benchmark::State& state) { previewOfOneLevel<false>(state); }
BENCHMARK(BM_PreviewOfOneLevel)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond);
// Reference: the whole picture drawn at full size and scaled down.
void BM_PreviewOfOneLevelWhole(benchmark::State& state) { previewOfOneLevel<true>(state); }
BENCHMARK(BM_PreviewOfOneLevelWhole)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
