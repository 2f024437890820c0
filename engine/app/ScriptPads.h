// ScriptPads.h -- the pads a harness script connects: SDL virtual joysticks of a chosen type, so
// their events take the same way through SDL and the input state as a pad plugged into the window.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Input;

class ScriptPads {
public:
    // The mappings file is read when the first pad connects, which brings SDL's pads up. Headless,
    // nothing polls SDL's events, so the pads' events are handed over here, at once (deliver);
    // a window's event loop takes them in its next frame.
    ScriptPads(Input& input, std::filesystem::path mappingsFile, bool deliver);
    ~ScriptPads();
    ScriptPads(const ScriptPads&) = delete;
    ScriptPads& operator=(const ScriptPads&) = delete;

    // Each returns false with a message when the pad number does not fit what is connected.
    bool connect(int number, SDL_GameControllerType type, std::string& error);
    bool remove(int number, std::string& error);
    bool button(int number, SDL_GameControllerButton b, bool down, std::string& error);
    bool stick(int number, float x, float y, std::string& error);  // y up, as scripts write it

    // Detaches every pad and stops SDL's pads; the input state lets go of them first.
    void shutDown();

private:
    struct Device {
        SDL_Joystick* joystick = nullptr;  // our own reference, to set its buttons and axes
        SDL_JoystickID instance = -1;
    };
    Device* find(int number, std::string& error);
    // SDL turns what was set into events; those of our pads go to the input state at once.
    void pump();
    void detach(const Device& device);

    Input& input_;
    std::filesystem::path mappingsFile_;
    bool deliver_ = true;
    std::map<int, Device> devices_;
    bool started_ = false;
};

}  // namespace engine
