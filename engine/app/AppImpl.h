// AppImpl.h -- the app's state, shared by the frame loop (App.cpp) and the harness around it
// (AppScript.cpp, AppRecord.cpp, AppReplay.cpp, AppDump.cpp). Only those files include it.
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPads.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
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

// The touch a script's tap or press makes; it ends at the next step.
constexpr int kTapTouchId = 9000;
// Script times are written with 6 decimals; a step is due for a command that far before it.
constexpr double kScriptTimeTolerance = 1e-5;

struct App::Impl {
    Clock clock;
    Random random;
    SceneManager scenes;
    Input input;
    std::unique_ptr<Audio> audio;
    UISystem ui;
    Renderer renderer;
    draw::FrameRecorder frames;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<AppData> appData;
    std::unique_ptr<Resources> resources;
    Device device;
    std::unique_ptr<Analytics> analytics;
    Browser browser;
    std::unique_ptr<Http> http;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<ScriptPads> scriptPads;  // the pads a script connects
    GameHooks* hooks = nullptr;
    const AppConfig* config = nullptr;
    App* app = nullptr;
    bool quit = false;
    bool focused = true;
    bool inputSeenByAStep = false;  // the next step (or frame) starts by clearing input edges
    std::optional<Script> script;
    std::vector<std::pair<int, Vec2>> tapsToRelease;
    // A replay's own input state, its script and the unscaled time it started at.
    std::unique_ptr<Input> replayInput;
    std::optional<Script> replay;
    double replayStart = 0;
    bool replayEnded = false;
    std::vector<std::pair<int, Vec2>> replayTapsToRelease;
    std::ofstream record;
    std::vector<std::string> recordBuffer;
    int exitStatus = 0;
    std::function<void()> frameHook;
    int64_t headlessFrames = 0;  // displayed frames so far, headless
    double realTimeOwed = 0;  // window: real time not yet turned into steps
    double lastRealTime = 0, nextFrameAt = 0;

    int setUp(const AppConfig& config, GameHooks* hooks);
    void setUpServices(const AppConfig& config);
    bool setUpPlatform(const AppConfig& config);
    int setUpScriptAndGame(const AppConfig& config);
    // The harness: its script and recording (AppScript.cpp, AppRecord.cpp), a replay (AppReplay.cpp).
    int openScript(const AppConfig& config);
    int openRecord(const AppConfig& config);
    void closeRecord();
    int fail(const std::string& why);
    void runFrame();
    int stepsForFrame();
    void runStep();
    void runScriptCommands();
    bool runScriptCommand(const ScriptCommand& c);
    bool pressElement(const ScriptCommand& c);
    bool dumpTo(const ScriptCommand& c);
    bool padCommand(const ScriptCommand& c);
    void scriptError(int line, const std::string& why);
    void runReplayCommands();
    Input& gameInput() { return replayInput ? *replayInput : input; }
    void flushRecord();
    bool drawAndSave(const std::string& path, int line);
    bool draw(bool force);
    void pace();
    void afterFirstFrame();
    void shutDown();
};

}  // namespace engine
