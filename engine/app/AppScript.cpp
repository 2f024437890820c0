// AppScript.cpp -- the harness's script: loading it, and running its commands at the step they fall
// due. A command that cannot be carried out ends the run with exit status 4.
#include <SDL.h>

#include <fstream>

#include "engine/app/AppImpl.h"
#include "engine/app/ScriptInput.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

int App::Impl::openScript(const AppConfig& cfg) {
    if (cfg.script.empty()) return 0;
    std::string error;
    script = Script::load(cfg.script, error);
    if (!script) return fail(error);
    return 0;
}

void App::Impl::runScriptCommands() {
    if (!script) return;
    for (auto& c : script->due(clock.unscaledTime() + kScriptTimeTolerance)) {
        if (quit) break;
        if (feedScriptInput(input, c)) continue;
        if (!runScriptCommand(c)) {
            exitStatus = 4;
            quit = true;
        }
    }
}

// The commands that are not plain input; false when one fails (its message is logged).
bool App::Impl::runScriptCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Tap:
            input.touchEvent(Touch::Phase::Began, kTapTouchId, {c.x, c.y});
            tapsToRelease.push_back({kTapTouchId, {c.x, c.y}});
            return true;
        case ScriptCommand::Kind::Press: return pressElement(c);
        case ScriptCommand::Kind::Dump: return dumpTo(c);
        case ScriptCommand::Kind::Shot: return drawAndSave(c.text, c.line);
        case ScriptCommand::Kind::Quit: quit = true; return true;
        case ScriptCommand::Kind::PadConnect:
        case ScriptCommand::Kind::PadRemove:
        case ScriptCommand::Kind::PadButton:
        case ScriptCommand::Kind::PadStick: return padCommand(c);
        default: return true;
    }
}

void App::Impl::scriptError(int line, const std::string& why) {
    Log::error("script line " + std::to_string(line) + ": " + why);
}

// A tap on the middle of a shown element, found by its name.
bool App::Impl::pressElement(const ScriptCommand& c) {
    Scene* sc = scenes.current();
    auto p = sc ? ui.pressPoint(*sc, c.text) : std::nullopt;
    if (!p) {
        scriptError(c.line, "no shown element named \"" + c.text + "\" to press");
        return false;
    }
    input.touchEvent(Touch::Phase::Began, kTapTouchId, *p);
    tapsToRelease.push_back({kTapTouchId, *p});
    return true;
}

bool App::Impl::dumpTo(const ScriptCommand& c) {
    std::ofstream out(c.text, std::ios::binary);
    if (!out) {
        scriptError(c.line, "cannot write \"" + c.text + "\"");
        return false;
    }
    out << app->dump().dump(1) << "\n";
    return true;
}

bool App::Impl::padCommand(const ScriptCommand& c) {
    std::string error;
    bool ok = false;
    if (c.kind == ScriptCommand::Kind::PadConnect)
        ok = scriptPads->connect(c.id, SDL_GameControllerType(c.code), error);
    else if (c.kind == ScriptCommand::Kind::PadRemove)
        ok = scriptPads->remove(c.id, error);
    else if (c.kind == ScriptCommand::Kind::PadButton)
        ok = scriptPads->button(c.id, SDL_GameControllerButton(c.code), c.phase == ScriptCommand::Phase::Down, error);
    else
        ok = scriptPads->stick(c.id, c.x, c.y, error);
    if (!ok) scriptError(c.line, error);
    return ok;
}

// A shot shows the scene as it stands at the step: drawn now, so it does not hang on the frame rate.
bool App::Impl::drawAndSave(const std::string& path, int line) {
    draw(true);
    // What the shot drew was not presented: the window's next frame must be, even if unchanged.
    frames.invalidate();
    std::string error;
    if (platform->saveScreenshot(path, error)) return true;
    scriptError(line, "screenshot \"" + path + "\": " + error);
    return false;
}

}  // namespace engine
