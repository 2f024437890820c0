// WriteBehindBench.cpp -- how long saving, logging and analytics hold up the calling (frame) thread
// when every file write takes 50 ms. The reported time is the caller's time per call;
// "max_stall_ms" is the longest single call, which must stay under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Device.h"
#include "game/Balance.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSlowWrite = std::chrono::milliseconds(50);
// Between calls, so that a run spans several slow writes and calls land while one is under way.
constexpr auto kFrameGap = std::chrono::microseconds(500);
constexpr int kCalls = 600;

std::atomic<int> gSlowWrites{0};
void slowDisk() {
    ++gSlowWrites;
    std::this_thread::sleep_for(kSlowWrite);
}

struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        path = fs::temp_directory_path() / ("brickfire-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Times each call of `work` on this thread; the benchmark's time is that time alone.
// "slow_writes" counts the 50 ms writes that went on meanwhile (queued writes of a file merge).
template <class Work>
void measureStalls(benchmark::State& state, Work&& work) {
    gSlowWrites = 0;
    double longest = 0;
    for (auto _ : state) {
        auto began = Clock::now();
        work();
        double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
        std::this_thread::sleep_for(kFrameGap);
    }
    state.counters["max_stall_ms"] = longest * 1e3;
    state.counters["under_1ms"] = longest < 1e-3 ? 1 : 0;
    state.counters["slow_writes"] = gSlowWrites.load();
}

// The game's own save: record text, encryption, then the queued atomic write.
void BM_SaveOnSlowDisk(benchmark::State& state) {
    ScratchFolder folder;
    {
        engine::AppData data(folder.path);
        engine::Device device;
        device.identifier = "bench-device-0001";
        engine::services().appData = &data;
        engine::services().device = &device;
        data.setWriteHook([](const fs::path&) { slowDisk(); });
        data.create("var148.dgm");
        data.waitIdle();
        LoadSaveLine store;
        int score = 0;
        measureStalls(state, [&] {
            Balance::numScoreContinue = ++score;
            store.saveData("var148.dgm", CrpData::encrypt(Balance::saveVarString()));
        });
        data.waitIdle();
        engine::services() = engine::Services{};
    }
    Balance::resetToDefaults();
}
BENCHMARK(BM_SaveOnSlowDisk)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LogLineOnSlowDisk(benchmark::State& state) {
    ScratchFolder folder;
    engine::Log::setEcho(false);
    engine::Log::setWriteHook(slowDisk);
    engine::Log::setFile((folder.path / "log.txt").string());
    int n = 0;
    measureStalls(state, [&] { engine::Log::info("create new file " + std::to_string(++n)); });
    engine::Log::setFile("");
    engine::Log::setWriteHook({});
    engine::Log::setEcho(true);
    engine::Log::clear();
}
BENCHMARK(BM_LogLineOnSlowDisk)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);

// As the game scene does it: one event recorded and flushed at once.
void BM_AnalyticsEventOnSlowDisk(benchmark::State& state) {
    ScratchFolder folder;
    engine::Clock clock;
    engine::services().clock = &clock;
    {
        engine::AppData data(folder.path);
        data.setWriteHook([](const fs::path&) { slowDisk(); });
        engine::Analytics analytics(data);
        analytics.startCollection();
        int level = 0;
        measureStalls(state, [&] {
            analytics.recordEvent(
                "E001_StartGame",
                {{"E001_numLevel", std::to_string(++level)}, {"E001_turotial", false}, {"E001_language", "English"}});
            analytics.flush();
            data.poll();
        });
    }
    engine::services() = engine::Services{};
}
BENCHMARK(BM_AnalyticsEventOnSlowDisk)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
