// App.cpp -- the frame loop and the harness.
//
// One frame, in this order:
//   1. input().beginFrame(), then the platform's events (window) feed the input state;
//   2. the clock advances: real time capped at 0.1 s in a window, a fixed 1/fps step headless
//      (and in a window while recording, so a replay sees the same frame times);
//   3. script commands due at the new time run, in file order (input, press, dump, shot, quit);
//   4. the input-action maps read the devices; analytics results arrive;
//   5. the UI handles touches and focus (button callbacks run here);
//   6. behaviours update (start first for new ones), then delayed calls due, then step routines;
//   7. objects marked for destruction go; a requested scene load replaces the scene;
//   8. the world and the canvases are drawn (headless: only for a shot) and presented; a window
//      then waits for its frame time.
// Delayed calls and routine waits count scaled time, so a time scale of 0 freezes both while the
// frame loop, input, the UI and unscaled time go on.
#include "engine/app/App.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Engine.h"
#include "engine/app/Script.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::atomic<bool> gTerminate{false};
void onSignal(int) { gTerminate = true; }

constexpr int kTapTouchId = 9000;

std::string readDeviceIdentifier(AppData& data) {
    // A stable id per machine and user: the system's machine id, else one made once and kept.
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (in && std::getline(in, id) && id.size() >= 8) return id;
    auto kept = data.readLines("device-id.txt");
    if (!kept.empty() && kept[0].size() >= 8) return kept[0];
    std::random_device rd;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    data.writeLine("device-id.txt", buf);
    return buf;
}

std::string systemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string lang = "English";
    if (locales) {
        if (locales[0].language && std::string(locales[0].language) == "ru") lang = "Russian";
        SDL_free(locales);
    }
    return lang;
}
}  // namespace

struct App::Impl {
    Clock clock;
    Random random;
    SceneManager scenes;
    Input input;
    std::unique_ptr<Audio> audio;
    UISystem ui;
    Renderer renderer;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<AppData> appData;
    std::unique_ptr<Resources> resources;
    Device device;
    std::unique_ptr<Analytics> analytics;
    Browser browser;
    std::unique_ptr<Platform> platform;
    GameHooks* hooks = nullptr;
    bool quit = false;
    bool focused = true;
    std::optional<Script> script;
    std::vector<std::pair<int, Vec2>> tapsToRelease;
    std::vector<std::string> pendingShots;
    std::ofstream record;
    std::vector<std::string> recordBuffer;
    int exitStatus = 0;
    std::function<void()> frameHook;
};

App::App() : impl_(std::make_unique<Impl>()) {}
App::~App() {
    auto& s = services();
    if (s.app == this) s = Services{};
}

void App::quit() { impl_->quit = true; }
bool App::headless() const { return config_.headless; }
Viewport App::viewport() const { return impl_->platform ? impl_->platform->viewport() : Viewport{}; }
Platform& App::platform() { return *impl_->platform; }

void App::setTargetFrameRate(int fps) { impl_->clock.setTargetFrameRate(fps); }
void App::setVsync(bool on) {
    impl_->clock.setVsync(on);
    if (impl_->platform) impl_->platform->setVsync(on);
}
void App::setKeepScreenAwake(bool on) {
    impl_->device.keepAwake = on;
    if (impl_->platform) impl_->platform->setKeepAwake(on);
}
int App::displayRefreshRate() const { return impl_->device.refreshRate; }
void App::setFrameHook(std::function<void()> hook) { impl_->frameHook = std::move(hook); }

Json App::dump() const {
    Impl& m = *impl_;
    Json d = Json::object();
    d["time"] = m.clock.unscaledTime();
    d["frame"] = m.clock.frameCount();
    Scene* scene = m.scenes.current();
    d["scene"] = scene ? scene->name() : "";
    Json balance = Json::object();
    if (m.hooks) m.hooks->dumpState(balance);
    d["balance"] = std::move(balance);
    Json objects = Json::array();
    Json canvases = Json::object(), texts = Json::object();
    if (scene) {
        Camera* cam = scene->mainCamera();
        float camZ = cam ? cam->gameObject().worldPosition().z : -10.f;
        for (auto& o : scene->objects()) {
            if (o->pendingDestroy()) continue;
            Json j = Json::object();
            j["name"] = o->name;
            j["tag"] = o->tag;
            j["active"] = o->activeInHierarchy();
            Vec3 p = o->worldPosition();
            bool visible = false;
            if (o->activeInHierarchy() && p.z >= camZ)
                for (auto* sr : o->getComponents<SpriteRenderer>())
                    if (sr->enabled && sr->sprite) visible = true;
            j["visible"] = visible;
            j["x"] = p.x;
            j["y"] = p.y;
            j["z"] = p.z;
            Json state = Json::object();
            for (auto& c : o->components()) c->reportState(state);
            if (state.size()) j["state"] = std::move(state);
            objects.push(std::move(j));
        }
        m.ui.dump(*scene, canvases, texts);
    }
    d["objects"] = std::move(objects);
    d["canvases"] = std::move(canvases);
    d["texts"] = std::move(texts);
    Json sounds = Json::array();
    if (m.audio)
        for (auto& p : m.audio->played()) {
            Json s = Json::object();
            s["clip"] = p.clip;
            s["time"] = p.time;
            sounds.push(std::move(s));
        }
    d["sounds"] = std::move(sounds);
    Json log = Json::array();
    for (auto& l : Log::lines()) log.push((l.level == Log::Level::Error ? "ERROR: " : "") + l.text);
    d["log"] = std::move(log);
    return d;
}

int App::run(const AppConfig& config, GameHooks* hooks) {
    config_ = config;
    Impl& m = *impl_;
    m.hooks = hooks;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    // Data folder first: the log goes there.
    std::string dataDir = config.dataDir;
    if (dataDir.empty()) {
        char* pref = SDL_GetPrefPath(config.organisation.c_str(), config.application.c_str());
        dataDir = pref ? pref : "./" + config.application + "-data";
        if (pref) SDL_free(pref);
    }
    m.appData = std::make_unique<AppData>(dataDir);
    Log::setFile((m.appData->folder() / "log.txt").string());
    m.resources = std::make_unique<Resources>(Resources::defaultRoot());

    auto& s = services();
    s.clock = &m.clock;
    s.random = &m.random;
    s.scenes = &m.scenes;
    s.input = &m.input;
    s.ui = &m.ui;
    s.renderer = &m.renderer;
    s.appData = m.appData.get();
    s.resources = m.resources.get();
    s.device = &m.device;
    s.browser = &m.browser;
    s.app = this;

    m.random.seed(config.seedGiven ? config.seed : (config.headless ? 1 : std::random_device{}()));
    m.clock.setTargetFrameRate(config.headless ? config.fps : 60);

    PlatformConfig pc;
    pc.title = config.title;
    pc.width = config.screenWidth > 0 ? config.screenWidth : 1280;
    pc.height = config.screenHeight > 0 ? config.screenHeight : 720;
    m.platform = config.headless ? makeHeadlessPlatform() : makeSdlPlatform();
    std::string error;
    if (!m.platform->init(pc, error)) {
        std::fprintf(stderr, "%s: %s\n", config.programName.c_str(), error.c_str());
        return 3;
    }
    m.browser.setHeadless(config.headless);

    m.device.identifier = config.deviceId.empty() ? readDeviceIdentifier(*m.appData) : config.deviceId;
    m.device.systemLanguage = config.lang == "rus" ? "Russian" : config.lang == "eng" ? "English" : systemLanguage();
    Viewport vp = m.platform->viewport();
    m.device.screenWidth = config.screenWidth > 0 ? config.screenWidth : vp.windowWidth;
    m.device.screenHeight = config.screenHeight > 0 ? config.screenHeight : vp.windowHeight;
    m.device.refreshRate = config.refreshRate >= 0 ? config.refreshRate : m.platform->displayRefreshRate();

    m.sprites = std::make_unique<SpriteLibrary>(*m.resources);
    s.sprites = m.sprites.get();
    m.audio = std::make_unique<Audio>();
    m.audio->open(!config.headless);
    s.audio = m.audio.get();
    m.analytics = std::make_unique<Analytics>(*m.appData);
    s.analytics = m.analytics.get();

    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", config.programName.c_str(), why.c_str());
        m.scenes.unloadCurrent();
        m.platform->shutdown();
        return 2;
    };

    if (!config.script.empty()) {
        m.script = Script::load(config.script, error);
        if (!m.script) return fail(error);
    }
    if (!config.record.empty()) {
        m.record.open(config.record);
        if (!m.record) return fail("cannot write \"" + config.record + "\"");
        m.record << "# recorded by " << config.programName << "; replay with --headless --fps " << config.fps << " --seed "
                 << (config.seedGiven ? config.seed : 1) << " --script FILE\n";
        if (!config.seedGiven) m.random.seed(1);
        m.input.setRecorder([&m](const std::string& line) { m.recordBuffer.push_back(line); });
    }
    if (!hooks) return fail("no game to run");
    if (!hooks->configure(config, error)) return fail(error);
    for (auto& [field, value] : config.sets)
        if (!hooks->setField(field, value, error)) return fail("--set " + field + "=" + value + ": " + error);

    if (!config.scene.empty()) {
        if (!m.scenes.hasScene(config.scene)) return fail("no scene named \"" + config.scene + "\"");
        hooks->openSceneDirectly(config.scene);
    } else {
        m.scenes.load(hooks->startScene());
    }
    m.scenes.applyPendingLoad();

    const bool fixedStep = config.headless || !config.record.empty();
    const double step = 1.0 / double(config.fps);
    double last = m.platform->seconds();
    double nextFrameAt = last;

    while (!m.quit) {
        m.input.beginFrame();
        for (auto& [id, pos] : m.tapsToRelease) m.input.touchEvent(Touch::Phase::Ended, id, pos);
        m.tapsToRelease.clear();
        bool closed = false;
        m.platform->pollEvents(m.input, closed);
        if (closed || gTerminate) break;
        if (m.platform->focused() != m.focused) {
            m.focused = !m.focused;
            if (hooks) hooks->onFocusChanged(m.focused);
        }

        double dt = step;
        if (!fixedStep) {
            double now = m.platform->seconds();
            dt = now - last;
            last = now;
            if (dt > 0.1) dt = 0.1;  // a debugger pause or a dragged window must not jump the game
            if (dt < 0) dt = 0;
        }
        m.clock.advance(dt);

        // Input fed so far this frame is stamped with the frame's time, as a script would have it.
        auto flushRecord = [&m] {
            if (!m.record.is_open()) return;
            for (auto& line : m.recordBuffer) {
                char t[32];
                std::snprintf(t, sizeof t, "at %.6f ", m.clock.unscaledTime());
                m.record << t << line << "\n";
            }
            m.recordBuffer.clear();
        };
        flushRecord();

        if (m.script) {
            for (auto& c : m.script->due(m.clock.unscaledTime())) {
                switch (c.kind) {
                    case ScriptCommand::Kind::Key:
                        m.input.keyEvent(SDL_Scancode(c.code), c.phase == ScriptCommand::Phase::Down);
                        break;
                    case ScriptCommand::Kind::Pad:
                        m.input.padButtonEvent(SDL_GameControllerButton(c.code), c.phase == ScriptCommand::Phase::Down);
                        break;
                    case ScriptCommand::Kind::Stick: m.input.stickEvent(c.x, c.y); break;
                    case ScriptCommand::Kind::Touch: {
                        Touch::Phase ph = c.phase == ScriptCommand::Phase::Down ? Touch::Phase::Began
                                          : c.phase == ScriptCommand::Phase::Up ? Touch::Phase::Ended
                                                                                : Touch::Phase::Moved;
                        m.input.touchEvent(ph, c.id, {c.x, c.y});
                        break;
                    }
                    case ScriptCommand::Kind::Tap:
                        m.input.touchEvent(Touch::Phase::Began, kTapTouchId, {c.x, c.y});
                        m.tapsToRelease.push_back({kTapTouchId, {c.x, c.y}});
                        break;
                    case ScriptCommand::Kind::Press: {
                        Scene* sc = m.scenes.current();
                        auto p = sc ? m.ui.pressPoint(*sc, c.text) : std::nullopt;
                        if (!p) {
                            Log::error("script line " + std::to_string(c.line) + ": no shown element named \"" + c.text + "\" to press");
                            m.exitStatus = 4;
                            m.quit = true;
                            break;
                        }
                        m.input.touchEvent(Touch::Phase::Began, kTapTouchId, *p);
                        m.tapsToRelease.push_back({kTapTouchId, *p});
                        break;
                    }
                    case ScriptCommand::Kind::Dump: {
                        std::ofstream out(c.text, std::ios::binary);
                        if (!out) {
                            Log::error("script line " + std::to_string(c.line) + ": cannot write \"" + c.text + "\"");
                            m.exitStatus = 4;
                            m.quit = true;
                            break;
                        }
                        out << dump().dump(1) << "\n";
                        break;
                    }
                    case ScriptCommand::Kind::Shot: m.pendingShots.push_back(c.text); break;
                    case ScriptCommand::Kind::Quit: m.quit = true; break;
                }
            }
        }
        if (m.frameHook) m.frameHook();
        flushRecord();
        // Shots show the frame as it stands when the command comes: the one drawn last.
        for (auto& path : m.pendingShots) {
            if (!m.platform->saveScreenshot(path, error)) {
                Log::error("screenshot \"" + path + "\": " + error);
                m.exitStatus = 4;
                m.quit = true;
            }
        }
        m.pendingShots.clear();
        if (m.quit) break;

        InputActionMap::updateAll(m.input);
        m.analytics->poll();

        if (Scene* scene = m.scenes.current()) {
            Viewport v = m.platform->viewport();
            m.ui.processInput(*scene, m.input, v);
            scene->runFrame();
        }
        if (m.scenes.loadPending()) m.scenes.applyPendingLoad();

        // Headless, a frame is drawn only when a shot will read it: drawing is most of its time.
        bool draw = !config.headless || (m.script && m.script->shotDueBy(m.clock.unscaledTime() + 1.5 * step));
        Scene* shown = draw ? m.scenes.current() : nullptr;
        if (Scene* scene = shown) {
            Viewport v = m.platform->viewport();
            m.renderer.drawWorld(*scene, m.platform->renderer(), v);
            m.ui.draw(*scene, m.platform->renderer(), v);
        }
        m.platform->present();

        if (config.headless) {
            if (m.script && m.script->finished() && m.pendingShots.empty()) break;
            if (m.clock.unscaledTime() >= config.maxSeconds - 1e-9) break;
        } else {
            if (m.clock.unscaledTime() >= config.maxSeconds && config.maxSeconds != AppConfig{}.maxSeconds) break;
            int fps = m.clock.targetFrameRate();
            if (fps > 0) {
                nextFrameAt += 1.0 / fps;
                double now = m.platform->seconds();
                if (nextFrameAt > now) m.platform->sleep(nextFrameAt - now);
                else nextFrameAt = now;  // running late: do not try to catch up
            }
        }
    }

    hooks->onQuit();
    m.scenes.unloadCurrent();
    m.audio.reset();
    s.audio = nullptr;
    m.platform->shutdown();
    if (m.record.is_open()) {
        char t[48];
        std::snprintf(t, sizeof t, "at %.6f quit\n", m.clock.unscaledTime());
        m.record << t;
    }
    return m.exitStatus;
}

}  // namespace engine
