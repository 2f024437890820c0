// BenchSupport.h -- what the benchmarks that run the whole program headless share: a scratch
// folder, the game with one more (empty) scene, the run's config and a frame drawn as the window
// draws it.
#pragma once
#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace bench {

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "brickfire-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path = templ;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// The game with one more scene: nothing in it, the baseline of a step.
class BenchGame : public BrickfireGame {
public:
    bool configure(const engine::AppConfig& config, std::string& error) override {
        if (!BrickfireGame::configure(config, error)) return false;
        engine::scenes().registerScene("bench_empty", [](engine::Scene&) {});
        return true;
    }
};

// A headless run on `scene` with its data in `dir`, played by `script`; only the script ends it.
inline engine::AppConfig programConfig(const BenchDir& dir, const std::string& scene,
                                       const std::vector<std::pair<std::string, std::string>>& sets,
                                       const std::string& script) {
    engine::AppConfig config = BrickfireGame::defaultConfig();
    config.headless = true;
    config.dataDir = (dir.path / "data").string();
    config.scene = scene;
    config.sets = sets;
    config.deviceId = "bench-device";
    config.maxSeconds = 1e9;
    config.script = dir.write("script.txt", script);
    return config;
}

// World and UI of the scene as the window draws them, forced as a frame that changed, and flushed
// so that the software renderer's batch is paid by the caller's timing.
inline void drawForcedFrame(engine::Scene& scene, engine::Renderer& renderer, engine::UISystem& ui,
                            engine::draw::FrameRecorder& frames) {
    engine::Platform& platform = engine::app().platform();
    SDL_Renderer* r = platform.renderer();
    const engine::Viewport v = platform.viewport();
    frames.begin(r);
    renderer.drawWorld(scene, r, v);
    ui.draw(scene, r, v);
    frames.finish(true);
    SDL_RenderFlush(r);
}

}  // namespace bench
