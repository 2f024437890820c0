// ScriptInput.h -- a script's input commands fed to the input state, as a device would feed them.
#pragma once

namespace engine {

class Input;
struct ScriptCommand;

// Key, pad, stick, touch and text commands; false (and nothing fed) for every other kind.
bool feedScriptInput(Input& input, const ScriptCommand& command);

}  // namespace engine
