// fuzz_script.cpp -- a harness input script: every line either reads as a command or fails the script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"
#include "engine/input/Input.h"

using engine::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::Script::parse(input, error);
    if (!script) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Times are real seconds that never go backwards, so every command falls due in some frame.
    double last = 0;
    int lastLine = 0;
    for (const ScriptCommand& c : script->commands()) {
        if (!(std::isfinite(c.time) && c.time >= last)) __builtin_trap();
        if (c.line <= lastLine) __builtin_trap();
        last = c.time;
        lastLine = c.line;
        switch (c.kind) {
            // A recorded session names keys and buttons as these do; the names must read back.
            case ScriptCommand::Kind::Key:
                if (engine::Input::scancodeFromName(engine::Input::scancodeName(SDL_Scancode(c.code))) != SDL_Scancode(c.code))
                    __builtin_trap();
                break;
            case ScriptCommand::Kind::Pad: {
                const auto button = SDL_GameControllerButton(c.code);
                if (engine::Input::padButtonFromName(engine::Input::padButtonName(button)) != button) __builtin_trap();
                break;
            }
            case ScriptCommand::Kind::Stick:
                if (!(std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1)) __builtin_trap();
                break;
            case ScriptCommand::Kind::Touch:
                if (c.id < 0) __builtin_trap();
                break;
            case ScriptCommand::Kind::Press:
            case ScriptCommand::Kind::Dump:
            case ScriptCommand::Kind::Shot:
                if (c.text.empty()) __builtin_trap();
                break;
            default:
                break;
        }
    }
    // Handing the commands out by time gives each exactly once.
    if (script->due(last).size() != script->commands().size() || !script->finished()) __builtin_trap();
    return 0;
}
