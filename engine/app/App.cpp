// App.cpp -- the frame loop. The harness around it has files of its own: AppScript.cpp (a script's
// commands), AppRecord.cpp (--record), AppReplay.cpp (startReplay) and AppDump.cpp (the state dump).
//
// The simulation runs in fixed steps of Clock::kStepSeconds, however often the display draws, so a
// seed and a script give the same game at 25 Hz, 60 Hz or 144 Hz. One displayed frame:
//   1. the platform's events (window) feed the input state;
//   2. as many steps as real time asks (headless: as the frame's share of 1/fps asks), at most
//      kMaxStepsPerFrame, so a stall cannot spiral. Each step, in this order:
//        a. the clock advances one step; input edges from before are cleared, held state stays, so
//           a press that came with the frame's events counts in its first step only;
//        b. script commands due at the step's time run, in file order (input, pads plugged in or
//           out, press, dump, shot, quit); a shot draws the scene as it stands, and a script pad's
//           events reach the input state within its command;
//           then a replay's input lines (startReplay) go into the replay's own input state, which
//           the action maps and the UI read in place of the devices' until the replay stops;
//        c. the input-action maps read the devices (or the replay); analytics and saved files report back;
//        d. the UI handles touches and focus (button callbacks run here);
//        e. behaviours update (start first for new ones), then delayed calls due, then step
//           routines; objects marked for destruction go; a requested scene load replaces the scene;
//   3. the world and the canvases are drawn once (headless: only for shots) and presented, a window's
//      only when it differs from the frame on screen; a window then waits for its frame time.
// Delayed calls and routine waits count scaled time, so a time scale of 0 freezes both while the
// steps, input, the UI and unscaled time go on.
#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/Engine.h"
#include "engine/app/AppImpl.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPads.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Resources.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Taken while the program's statics are set up, before main: the start that "first frame" counts from.
const auto gProcessStart = std::chrono::steady_clock::now();

std::atomic<bool> gTerminate{false};
void onSignal(int) { gTerminate = true; }

// 0.1 s of game at most per displayed frame: a debugger pause or a dragged window must not jump
// the game, nor make the next frame slower still.
constexpr int kMaxStepsPerFrame = Clock::kStepsPerSecond / 10;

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

std::string systemLanguageCode() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}
}  // namespace

App::App() : impl_(std::make_unique<Impl>()) { impl_->app = this; }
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

int App::run(const AppConfig& config, GameHooks* hooks) {
    config_ = config;
    Impl& m = *impl_;
    if (int status = m.setUp(config_, hooks); status != 0) return status;
    while (!m.quit) m.runFrame();
    m.shutDown();
    return m.exitStatus;
}

int App::Impl::fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", config->programName.c_str(), why.c_str());
    scenes.unloadCurrent();
    platform->shutdown();
    return 2;
}

// Services, platform, script and recorder, the game's own set-up, and the first scene; 0 or the
// exit status of a failure.
int App::Impl::setUp(const AppConfig& cfg, GameHooks* gameHooks) {
    config = &cfg;
    hooks = gameHooks;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    setUpServices(cfg);
    if (auto gone = resources->missing(cfg.requiredAssets); !gone.empty()) {
        std::string list;
        for (auto& g : gone) list += (list.empty() ? "" : ", ") + (resources->root() / g).string();
        std::fprintf(stderr, "%s: the installation is broken, missing or unreadable: %s\n", cfg.programName.c_str(),
                     list.c_str());
        Log::flush();
        return 2;
    }
    if (!setUpPlatform(cfg)) return 3;
    if (int status = setUpScriptAndGame(cfg); status != 0) return status;
    lastRealTime = nextFrameAt = platform->seconds();
    return 0;
}

void App::Impl::setUpServices(const AppConfig& cfg) {
    Log::setEchoLevel(cfg.verbose ? Log::Level::Info : Log::Level::Warning);
    // Data folder first: the log goes there.
    std::string dataDir = cfg.dataDir;
    if (dataDir.empty()) {
        char* pref = SDL_GetPrefPath(cfg.organisation.c_str(), cfg.application.c_str());
        dataDir = pref ? pref : "./" + cfg.application + "-data";
        if (pref) SDL_free(pref);
    }
    // SDL's folder ends in "/"; without this every path joined onto it carries a "//".
    while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
    appData = std::make_unique<AppData>(dataDir);
    Log::setFile((appData->folder() / "log.txt").string());
    switch (appData->claim()) {
        case AppData::Claim::Busy:
            Log::warning("another copy of the game is using the data folder " + appData->folder().string() +
                         "; this one runs without saving");
            break;
        case AppData::Claim::Unusable:
            Log::warning("the data folder " + appData->folder().string() +
                         " cannot be written (not a folder, or no permission); nothing will be saved");
            break;
        default: break;
    }
    resources = std::make_unique<Resources>(Resources::defaultRoot());
    Log::info("assets from " + resources->root().string());
    http = std::make_unique<Http>();
    if (std::string why; !http->loadSettings(*resources, why)) Log::warning(why + "; web transfers use their defaults");
    http->setCaFile(cfg.caFile);
    // Only headless: a window never waits on the network.
    http->setSettleEachPoll(cfg.httpSettle && cfg.headless);

    auto& s = services();
    s.clock = &clock;
    s.random = &random;
    s.scenes = &scenes;
    s.input = &input;
    s.ui = &ui;
    s.renderer = &renderer;
    s.appData = appData.get();
    s.resources = resources.get();
    s.device = &device;
    s.browser = &browser;
    s.http = http.get();
    s.app = app;

    random.seed(cfg.seedGiven ? cfg.seed : (cfg.headless ? 1 : std::random_device{}()));
    clock.setTargetFrameRate(cfg.headless ? cfg.fps : 60);
}

// The window or the headless backend, the device's facts, and the services that need them.
bool App::Impl::setUpPlatform(const AppConfig& cfg) {
    PlatformConfig pc;
    pc.title = cfg.title;
    pc.width = cfg.screenWidth > 0 ? cfg.screenWidth : 1280;
    pc.height = cfg.screenHeight > 0 ? cfg.screenHeight : 720;
    if (!cfg.headless) pc.rendererVerdictFile = (appData->folder() / "renderer.txt").string();
    pc.padMappingsFile =
        cfg.padMappings.empty() ? (resources->root() / "gamecontrollerdb.txt").string() : cfg.padMappings;
    platform = cfg.headless ? makeHeadlessPlatform() : makeSdlPlatform();
    scriptPads = std::make_unique<ScriptPads>(input, pc.padMappingsFile, cfg.headless);
    std::string error;
    if (!platform->init(pc, error)) {
        std::fprintf(stderr, "%s: %s\n", cfg.programName.c_str(), error.c_str());
        return false;
    }
    browser.setHeadless(cfg.headless);

    device.identifier = cfg.deviceId.empty() ? readDeviceIdentifier(*appData) : cfg.deviceId;
    device.languageCode = systemLanguageCode();
    Viewport vp = platform->viewport();
    device.screenWidth = cfg.screenWidth > 0 ? cfg.screenWidth : vp.windowWidth;
    device.screenHeight = cfg.screenHeight > 0 ? cfg.screenHeight : vp.windowHeight;
    device.refreshRate = cfg.refreshRate >= 0 ? cfg.refreshRate : platform->displayRefreshRate();

    auto& s = services();
    sprites = std::make_unique<SpriteLibrary>(*resources);
    s.sprites = sprites.get();
    audio = std::make_unique<Audio>();
    audio->open(false);  // the window's device opens after its first frame
    s.audio = audio.get();
    analytics = std::make_unique<Analytics>(*appData);
    s.analytics = analytics.get();
    return true;
}

int App::Impl::setUpScriptAndGame(const AppConfig& cfg) {
    if (int status = openScript(cfg); status != 0) return status;
    if (int status = openRecord(cfg); status != 0) return status;
    std::string error;
    if (!hooks) return fail("no game to run");
    if (!hooks->configure(cfg, error)) return fail(error);
    for (auto& [field, value] : cfg.sets)
        if (!hooks->setField(field, value, error)) return fail("--set " + field + "=" + value + ": " + error);

    if (!cfg.scene.empty()) {
        if (!scenes.hasScene(cfg.scene)) return fail("no scene named \"" + cfg.scene + "\"");
        hooks->openSceneDirectly(cfg.scene);
    } else {
        scenes.load(hooks->startScene());
    }
    scenes.applyPendingLoad();
    return 0;
}

void App::Impl::runFrame() {
    // Edges already handed to a step are old news; those of a frame without a step wait for one.
    if (inputSeenByAStep) input.beginFrame();
    inputSeenByAStep = false;
    bool closed = false;
    platform->pollEvents(input, closed);
    if (closed || gTerminate) {
        quit = true;
        return;
    }
    if (platform->focused() != focused) {
        focused = !focused;
        hooks->onFocusChanged(focused);
    }
    for (int steps = stepsForFrame(); steps > 0 && !quit; --steps) {
        runStep();
        if (config->headless && script && script->finished()) quit = true;
        if (clock.unscaledTime() >= config->maxSeconds - 1e-9 &&
            (config->headless || config->maxSeconds != AppConfig{}.maxSeconds))
            quit = true;
    }
    if (quit) return;
    // A window presents only a frame that differs from the one it shows.
    if (config->headless || draw(false)) platform->present();
    if (clock.displayedFrames() == 0 && !config->headless) afterFirstFrame();
    clock.countDisplayedFrame();
    pace();
}

// Headless, frame f ends at f/fps exactly, in whole steps (nothing to cap: no real time passes); a
// window turns real time into steps.
int App::Impl::stepsForFrame() {
    if (config->headless) {
        ++headlessFrames;
        return int(headlessFrames * Clock::kStepsPerSecond / config->fps - clock.frameCount());
    }
    double now = platform->seconds();
    realTimeOwed += std::max(0.0, now - lastRealTime);
    lastRealTime = now;
    realTimeOwed = std::min(realTimeOwed, kMaxStepsPerFrame * Clock::kStepSeconds);
    int steps = int(realTimeOwed / Clock::kStepSeconds);
    realTimeOwed -= steps * Clock::kStepSeconds;
    return steps;
}

void App::Impl::runStep() {
    clock.advanceStep();
    if (inputSeenByAStep) input.beginFrame();
    inputSeenByAStep = true;
    for (auto& [id, pos] : tapsToRelease) input.touchEvent(Touch::Phase::Ended, id, pos);
    tapsToRelease.clear();
    // Input fed since the last step takes effect at this one and is stamped with its time.
    flushRecord();
    runScriptCommands();
    if (frameHook) frameHook();
    flushRecord();
    if (quit) return;
    runReplayCommands();

    Input& played = gameInput();
    InputActionMap::updateAll(played);
    analytics->poll();
    http->poll();
    appData->poll();
    if (Scene* scene = scenes.current()) {
        ui.processInput(*scene, played, platform->viewport());
        scene->runFrame();
    }
    if (scenes.loadPending()) scenes.applyPendingLoad();
}

// The frame's draw calls are kept and run only when they differ from the last frame drawn (or
// when forced), so a still menu costs a walk of its draw list instead of a full redraw.
bool App::Impl::draw(bool force) {
    Scene* scene = scenes.current();
    if (!scene) return false;
    Viewport v = platform->viewport();
    frames.begin(platform->renderer());
    renderer.drawWorld(*scene, platform->renderer(), v);
    ui.draw(*scene, platform->renderer(), v);
    // Every scene letterboxes alike: black outside the reference canvas, whatever reaches past it.
    const float w = float(v.windowWidth), h = float(v.windowHeight);
    const float cw = kCanvasWidth * v.canvasScale, ch = kCanvasHeight * v.canvasScale;
    const draw::Rgba8 black{0, 0, 0, 255};
    if (v.canvasTop >= 0.5f) {
        draw::fillRect(platform->renderer(), {0, 0, w, v.canvasTop}, black, SDL_BLENDMODE_NONE);
        draw::fillRect(platform->renderer(), {0, v.canvasTop + ch, w, h - v.canvasTop - ch}, black, SDL_BLENDMODE_NONE);
    }
    if (v.canvasLeft >= 0.5f) {
        draw::fillRect(platform->renderer(), {0, 0, v.canvasLeft, h}, black, SDL_BLENDMODE_NONE);
        draw::fillRect(platform->renderer(), {v.canvasLeft + cw, 0, w - v.canvasLeft - cw, h}, black,
                       SDL_BLENDMODE_NONE);
    }
    return frames.finish(force);
}

// What the first screen does not need waits until it is shown.
void App::Impl::afterFirstFrame() {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gProcessStart).count();
    char line[64];
    std::snprintf(line, sizeof line, "first frame %.1f ms after start", ms);
    Log::info(line);
    audio->openDevice();
}

// A window waits for its next frame time; running late, it does not try to catch up.
void App::Impl::pace() {
    if (config->headless) return;
    int fps = clock.targetFrameRate();
    if (fps <= 0) return;
    nextFrameAt += 1.0 / fps;
    double now = platform->seconds();
    if (nextFrameAt > now)
        platform->sleep(nextFrameAt - now);
    else
        nextFrameAt = now;
}

void App::Impl::shutDown() {
    hooks->onQuit();
    // The last saves land, and report back, while their scene still exists.
    appData->waitIdle();
    appData->poll();
    scenes.unloadCurrent();
    audio.reset();
    services().audio = nullptr;
    scriptPads->shutDown();
    platform->shutdown();
    closeRecord();
}

}  // namespace engine
