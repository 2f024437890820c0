// fuzz_script.cpp -- a harness input script: every line either reads as a command or fails the script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"
#include "engine/input/Input.h"
#include "fuzz/FuzzCheck.h"

using engine::Input;
using engine::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::Script::parse(input, error);
    FUZZ_CHECK(script || !error.empty());
    if (!script) return 0;
    // Times are real seconds that never go backwards, so every command falls due in some frame.
    double last = 0;
    int lastLine = 0;
    for (const ScriptCommand& c : script->commands()) {
        FUZZ_CHECK(std::isfinite(c.time) && c.time >= last);
        FUZZ_CHECK(c.line > lastLine);
        last = c.time;
        lastLine = c.line;
        switch (c.kind) {
            // A recorded session names keys and buttons as these do; the names must read back.
            case ScriptCommand::Kind::Key: {
                const auto key = SDL_Scancode(c.code);
                FUZZ_CHECK(Input::scancodeFromName(Input::scancodeName(key)) == key);
                break;
            }
            case ScriptCommand::Kind::Pad: {
                const auto button = SDL_GameControllerButton(c.code);
                FUZZ_CHECK(Input::padButtonFromName(Input::padButtonName(button)) == button);
                break;
            }
            case ScriptCommand::Kind::Stick: FUZZ_CHECK(std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1); break;
            case ScriptCommand::Kind::Touch: FUZZ_CHECK(c.id >= 0); break;
            case ScriptCommand::Kind::Press:
            case ScriptCommand::Kind::Dump:
            case ScriptCommand::Kind::Shot: FUZZ_CHECK(!c.text.empty()); break;
            default: break;
        }
    }
    // Handing the commands out by time gives each exactly once.
    FUZZ_CHECK(script->due(last).size() == script->commands().size() && script->finished());
    return 0;
}
