// SceneBench.cpp -- the per-step cost of the scene core at the size of a full level, and of whole
// headless steps of the program: an empty scene, the main menu, a level in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/Brick.h"

#include "bench/BenchSupport.h"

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

// ---------------------------------------------------------------------------------------------
// Whole headless steps of the real program: the app's frame loop with every phase (input maps,
// saved-file reports, the UI's touches and focus, updates, delayed calls, routines). Each
// iteration is the time from one step's script point to the next, so the loop's own work counts.

// Our own bench field, about as full as the busier shipped levels (some 220 cells): the runner shut
// in a concrete box at the top (no robot reaches him, so nobody dies), a brick ledge whose six
// holes are kept open, and three floors joined by ladders for the robots. Rows from the top.
std::vector<std::string> busyField() {
    std::vector<std::string> rows(22, std::string(32, '.'));
    rows[0] = "===";
    rows[1] = "=P=";
    rows[2] = "===";
    rows[3] = std::string(32, '#');
    rows[4] = "....-----------------------.....";
    rows[6] = std::string(20, '.') + std::string(12, '#');
    rows[8] = ".....$..........$..........$....";
    rows[9] = "####H###########H##########H####";
    rows[14] = "##########H##########H##########";
    rows[21] = std::string(32, '=');
    for (int n = 10; n < 14; ++n) rows[size_t(n)][4] = rows[size_t(n)][16] = rows[size_t(n)][27] = 'H';
    for (int n = 8; n < 9; ++n) rows[size_t(n)][4] = rows[size_t(n)][16] = rows[size_t(n)][27] = 'H';
    for (int n = 14; n < 21; ++n) rows[size_t(n)][10] = rows[size_t(n)][21] = 'H';
    rows[13][10] = rows[13][21] = 'H';
    rows[20] = "...$......H....$.....H.....$....";
    rows[20][10] = rows[20][21] = 'H';
    for (auto& r : rows) r.resize(32, '.');
    return rows;
}

// Where robots stand, in the order a growing count fills them: one floor after another.
constexpr int kRobotCells[][2] = {{8, 8}, {12, 13}, {7, 20},  {24, 8}, {26, 13}, {14, 20},
                                  {2, 8}, {5, 13},  {29, 20}, {19, 8}, {17, 13}, {24, 20}};
constexpr int kMaxRobots = int(sizeof kRobotCells / sizeof kRobotCells[0]);

std::string levelSetXml(int robots) {
    auto rows = busyField();
    for (int i = 0; i < robots && i < kMaxRobots; ++i) rows[size_t(kRobotCells[i][1])][size_t(kRobotCells[i][0])] = 'R';
    const std::string codes = ".#H=-$TERP";
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<levels>\n  <record>\n    <level>\n";
    for (auto& r : rows) {
        xml += "      ";
        for (char ch : r) xml += std::to_string(codes.find(ch)) + ";";
        xml += "\n";
    }
    return xml + "    </level>\n  </record>\n</levels>\n";
}

using bench::BenchDir;

// Runs the program headless on `scene`; after `warmUpSteps` steps (during which `prepare` runs
// each step) every further step is one iteration. `eachStep` runs at every step's script point.
void timeSteps(benchmark::State& state, const std::string& scene,
               const std::vector<std::pair<std::string, std::string>>& sets, const std::string& levelsFile,
               int warmUpSteps, const std::function<void(long long step)>& eachStep) {
    BenchDir dir;
    Balance::resetToDefaults();
    // The opening pause ends at the first input; the last line keeps the script, and so the run, going.
    AppConfig config = bench::programConfig(dir, scene, sets, "at 1.3 key down z\nat 1.4 key up z\nat 100000 quit\n");
    if (!levelsFile.empty()) config.gameOptionValues["--levels"] = levelsFile;
    bench::BenchGame game;
    App app;
    long long step = 0;
    bool timing = false;
    std::chrono::steady_clock::time_point last;
    app.setFrameHook([&] {
        auto now = std::chrono::steady_clock::now();
        if (timing) state.SetIterationTime(std::chrono::duration<double>(now - last).count());
        if (eachStep) eachStep(step);
        if (++step > warmUpSteps) {
            timing = true;
            if (!state.KeepRunning()) {
                timing = false;
                engine::app().quit();
            }
        }
        last = std::chrono::steady_clock::now();
    });
    int status = app.run(config, &game);
    Balance::resetToDefaults();
    if (status != 0) state.SkipWithError("the program ended with an error");
}

constexpr int kWarmUpSteps = 180;  // past the opening pause (1.3 s) and the first holes
constexpr int kTimedSteps = 3000;

void BM_StepEmptyScene(benchmark::State& state) {
    timeSteps(state, "bench_empty", {}, "", kWarmUpSteps, {});
    state.SetLabel("baseline: the frame loop around a scene with nothing in it");
}
BENCHMARK(BM_StepEmptyScene)->UseManualTime()->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

void BM_StepMainMenu(benchmark::State& state) { timeSteps(state, "001_MainMenu", {}, "", kWarmUpSteps, {}); }
BENCHMARK(BM_StepMainMenu)->UseManualTime()->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

// A level in play with state.range(0) robots; from the warm-up on, six bricks of the ledge keep a
// hole open: each is burnt again as soon as it has closed.
void BM_StepBusyLevel(benchmark::State& state) {
    BenchDir dir;
    const int robots = int(state.range(0));
    std::string levels = dir.write("levels.xml", levelSetXml(robots));
    long long holesFrom = 90;
    int burns = 0, lives = 0;
    size_t robotsSeen = 0;
    timeSteps(state, "003_Game", {{"numLevel", "1"}}, levels, kWarmUpSteps, [&](long long step) {
        lives = Balance::numLives;
        if (Scene* s = currentScene()) robotsSeen = s->findAllWithTag("enemy").size();
        if (step < holesFrom || !Balance::runnerActor) return;
        for (int m = 22; m < 28; ++m) {
            GameObject* brick = Balance::arrayLevelObject[size_t(m)][6];
            auto* k = brick ? brick->getComponent<Brick>() : nullptr;
            if (k && !k->inHole && k->holeShutting) {
                k->setHole(m, 6, Balance::runnerActor);
                ++burns;
            }
        }
    });
    state.counters["robots"] = robots;
    state.counters["burns"] = burns;
    // Read at the last step: a run in which the runner died or a robot went measures something else.
    state.counters["robotsAtEnd"] = double(robotsSeen);
    state.counters["livesAtEnd"] = lives;
}
BENCHMARK(BM_StepBusyLevel)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
