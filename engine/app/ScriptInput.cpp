// ScriptInput.cpp -- a script's input commands fed to the input state.
#include "engine/app/ScriptInput.h"

#include "engine/app/Script.h"
#include "engine/input/Input.h"

namespace engine {

// Turns one script command into the matching event call on the input state and tells the caller
// whether it was an input command. For keys and pad buttons any phase other than Down counts as a
// release.
bool feedScriptInput(Input& input, const ScriptCommand& c) {
    const bool down = c.phase == ScriptCommand::Phase::Down;
    switch (c.kind) {
        case ScriptCommand::Kind::Key: input.keyEvent(SDL_Scancode(c.code), down); return true;
        case ScriptCommand::Kind::Pad: input.padButtonEvent(SDL_GameControllerButton(c.code), down); return true;
        case ScriptCommand::Kind::Stick: input.stickEvent(c.x, c.y); return true;
        case ScriptCommand::Kind::Text: input.textEvent(c.text); return true;
        case ScriptCommand::Kind::Touch: {
            // A touch needs three outcomes: Down begins it, Up ends it, and any other phase is a
            // move.
            Touch::Phase phase = down                                  ? Touch::Phase::Began
                                 : c.phase == ScriptCommand::Phase::Up ? Touch::Phase::Ended
                                                                       : Touch::Phase::Moved;
            input.touchEvent(phase, c.id, {c.x, c.y});
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
