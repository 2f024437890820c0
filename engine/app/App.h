// App.h -- the program: services, the frame loop, and the harness around it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppConfig.h"

namespace engine {

class Input;
class Json;
class Platform;
class Script;
struct Viewport;

// What the game plugs into the app; the engine knows nothing else of it.
class GameHooks {
public:
    virtual ~GameHooks() = default;
    // After the services exist and before any scene: register scenes, apply the game's options.
    virtual bool configure(const AppConfig& config, std::string& error) = 0;
    // One --set FIELD=VALUE; false with a message when the field or the value is bad.
    virtual bool setField(const std::string& field, const std::string& value, std::string& error) = 0;
    // The scene the program opens when --scene is not given.
    virtual std::string startScene() const = 0;
    // --scene NAME: do what the start-up would have done, then open NAME.
    virtual void openSceneDirectly(const std::string& name) = 0;
    // The game's own sections of a dump, added to `dump` (an object) after its "scene".
    virtual void dumpState(Json& dump) const = 0;
    // The program is about to end (window closed, quit(), SIGTERM): last chance to save.
    virtual void onQuit() {}
    virtual void onFocusChanged(bool /*focused*/) {}
};

class App {
public:
    App();
    ~App();

    // Runs the whole program; returns the process exit status.
    int run(const AppConfig& config, GameHooks* hooks);

    void quit();  // ends the loop after this frame
    bool headless() const;
    Viewport viewport() const;
    Platform& platform();
    void setTargetFrameRate(int fps);
    void setVsync(bool on);
    void setKeepScreenAwake(bool on);
    int displayRefreshRate() const;
    const AppConfig& config() const { return config_; }

    // The state dump of the harness.
    Json dump() const;

    // Called every frame right where script commands run (after the clock moved, before the
    // update), so a tool can drive input as a script would; with --record its input is written
    // as a script that replays the same run.
    void setFrameHook(std::function<void()> hook);

    // Plays a script's input into an input state of its own, which the game reads in place of the
    // devices' until stopReplay(): commands fall due by the time since this call and are fed at the
    // step where a --script's would be, so a recorded session plays as it did headless. Only its
    // input lines count; its quit line, or its last command, ends it (replayEnded()). Meanwhile the
    // devices and the harness's own script feed only outsideInput().
    void startReplay(Script script);
    void stopReplay();
    bool replaying() const;
    bool replayEnded() const;
    // The devices' input; the same state as services().input except during a replay.
    Input& outsideInput();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    AppConfig config_;
};

}  // namespace engine
