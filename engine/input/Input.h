// Input.h -- the state of keyboard, gamepads, generic joysticks and touches for one frame.
//
// Every change comes in through the feeding calls (keyEvent, padButtonEvent, stickEvent,
// touchEvent): the SDL backend reaches them through handleSdlEvent, the headless harness's script
// calls them directly. Gamepad queries ask "any pad": the real pads and one virtual pad that
// always exists, so a script can press pad buttons with no device attached.
//
// Edges (keyPressed, padReleased, ...) mean "since the last beginFrame()"; a key that goes down and
// up within one frame reports both edges while key() reads false.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 position;  // canvas units, origin top-left, y down
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

enum class NavDirection { None, Left, Right, Up, Down };

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Called once per frame before the frame's events: clears edges, Began/Moved become
    // Stationary, touches that ended last frame go.
    void beginFrame();

    // Keyboard.
    bool key(SDL_Scancode sc) const;
    bool keyPressed(SDL_Scancode sc) const;
    bool keyReleased(SDL_Scancode sc) const;

    // Gamepads (any pad, the virtual one included).
    bool padButton(SDL_GameControllerButton b) const;
    bool padPressed(SDL_GameControllerButton b) const;
    bool padReleased(SDL_GameControllerButton b) const;
    // Left stick, -1..1 per axis, y up; the pad deflected furthest wins.
    Vec2 leftStick() const;
    // A real game controller is connected.
    bool anyPad() const;
    // The real pad in use: the one that gave input last, else the one connected last. Its SDL type
    // tells how its buttons are labelled; SDL_CONTROLLER_TYPE_UNKNOWN when no real pad is there.
    SDL_GameControllerType padType() const;
    // The pad in use was pulled out since the last beginFrame().
    bool padLost() const { return padLost_; }

    // Generic joysticks that SDL does not know as game controllers.
    bool joystickTrigger() const;  // button 0 of any joystick
    Vec2 joystickStick() const;  // axes 0 and 1, -1..1, y up
    bool anyJoystick() const;

    // Strengths 0..1 on the first real pad; false when there is none or it cannot rumble.
    bool rumble(float lowFrequency, float highFrequency, int durationMs);

    // Touches; the left mouse button is touch 0, real fingers count from 1.
    int touchCount() const;  // fingers on the screen: Ended ones do not count
    const std::vector<Touch>& touches() const { return touches_; }

    // The held Escape key (or the system Back key).
    bool escapeHeld() const;
    // Escape, the system Back key or the pad's back/select button. The east button is not
    // cancel: it fires in the game.
    bool cancelHeld() const;

    // Focus navigation for menus: the first direction pressed this frame by arrow keys, d-pad or
    // left stick (a stick axis counts once when it crosses 0.5).
    NavDirection navPressed() const;
    // Enter, keypad Enter, Space or the pad's south button went down this frame.
    bool submitPressed() const;
    // Any key or pad button went down, or a touch or click began, this frame.
    bool anyPressed() const;

    // Text typed this frame (UTF-8), as the keyboard's layout and input method made it.
    const std::string& textTyped() const { return text_; }
    // Whether a screen wants typed text; the SDL backend starts and stops SDL's text input to match
    // (which shows a phone's keyboard).
    void setTextInputWanted(bool wanted) { textWanted_ = wanted; }
    bool textInputWanted() const { return textWanted_; }

    // Feeding.
    void keyEvent(SDL_Scancode sc, bool down);
    void textEvent(const std::string& utf8);
    void padButtonEvent(SDL_GameControllerButton b, bool down);  // the virtual pad
    void stickEvent(float x, float y);  // its left stick, y up
    void touchEvent(Touch::Phase phase, int id, Vec2 canvasPos);
    void handleSdlEvent(const SDL_Event& e, const Viewport& viewport);
    // Closes opened pads and joysticks; call before SDL_Quit (the destructor does it otherwise,
    // but only while SDL's controller subsystem is still up).
    void closeDevices();

    // Script names. Keys: SDL's names with "_" for a space ("Left_Shift", "Keypad_Enter"), case
    // not minded, plus the aliases left, right, up, down, space, escape/esc, return/enter, a..z,
    // 0..9, leftbracket, rightbracket, backspace, tab, f1..f12, and "sc" + number for any scancode.
    static std::optional<SDL_Scancode> scancodeFromName(std::string name);
    // Pad types, as scripts write them: generic, xbox360, xboxone, ps3, ps4, ps5, switchpro,
    // joyconleft, joyconright, joyconpair, luna, stadia, shield. The virtual type reads "generic".
    static std::optional<SDL_GameControllerType> padTypeFromName(const std::string& name);
    static std::string padTypeName(SDL_GameControllerType type);
    // Pad buttons: SDL's names (a, b, x, y, back, guide, start, leftstick, rightstick,
    // leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, ...) and south/east/west/north/select.
    static std::optional<SDL_GameControllerButton> padButtonFromName(std::string name);
    // The names the recorder writes; each reads back to the same control.
    static std::string scancodeName(SDL_Scancode sc);
    static std::string padButtonName(SDL_GameControllerButton b);

    // Each change of the combined state as a script line without its time: "key down Space",
    // "pad up a", "stick 0.5 0", "touch move 1 640.0 360.0"; a real pad coming and going as
    // "pad connect 1 ps4" and "pad remove 1", numbered in the order they came.
    void setRecorder(std::function<void(const std::string&)> recorder) { recorder_ = std::move(recorder); }

    // Change order, for the action service: a serial number that grows with every change fed in;
    // each control keeps the serial of its last change (0 = never changed).
    uint64_t keyChangeSerial(SDL_Scancode sc) const;
    uint64_t padButtonChangeSerial(SDL_GameControllerButton b) const;
    uint64_t leftStickChangeSerial() const { return stickSerial_; }
    uint64_t joystickTriggerChangeSerial() const { return joyTriggerSerial_; }
    uint64_t joystickStickChangeSerial() const { return joyStickSerial_; }

private:
    static constexpr int kVirtualPad = -1;
    struct Pad {
        SDL_GameController* handle = nullptr;  // null for the virtual pad
        SDL_GameControllerType type = SDL_CONTROLLER_TYPE_UNKNOWN;
        int number = 0;  // in the order the pads came, from 1, for the recorder
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        Vec2 rawStick;  // as the device reports it, y up
        Vec2 stick;  // after the dead zone
    };
    struct Joystick {
        SDL_Joystick* handle = nullptr;
        bool trigger = false;
        Vec2 rawStick;
        Vec2 stick;
    };

    void mouseEvent(const SDL_Event& e, const Viewport& viewport);
    void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type, const Viewport& viewport);
    void padAxisEvent(const SDL_ControllerAxisEvent& a);
    void joystickAxisEvent(const SDL_JoyAxisEvent& a);
    void addJoystick(int deviceIndex);
    void addPad(int deviceIndex);
    void usePad(int padId);
    void setPadButton(int padId, SDL_GameControllerButton b, bool down);
    void setPadStick(int padId, Vec2 stick);
    void removePad(int padId);
    void setJoystickTrigger(int joyId, bool down);
    void setJoystickStick(int joyId, Vec2 stick);
    void removeJoystick(int joyId);
    void afterStickChange(Vec2 before);
    int touchIdForFinger(int64_t fingerId, bool create);
    int liveTouch(int id) const;  // index of the touch with this id still on the screen, or -1
    void record(const std::string& line) const;

    std::array<bool, SDL_NUM_SCANCODES> keys_{}, keysPressed_{}, keysReleased_{};
    std::array<uint64_t, SDL_NUM_SCANCODES> keySerial_{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> padPressed_{}, padReleased_{};
    std::array<uint64_t, SDL_CONTROLLER_BUTTON_MAX> padSerial_{};
    std::map<int, Pad> pads_;  // by SDL instance id; kVirtualPad always present
    std::map<int, Joystick> joysticks_;  // by SDL instance id
    int padInUse_ = kVirtualPad;  // a real pad's id, or kVirtualPad for none
    int padsSoFar_ = 0;
    bool padInUseActed_ = false;  // it gave input since it became the one in use
    bool padLost_ = false;
    Vec2 stickAtFrameStart_;
    std::string lastStickLine_ = "stick 0 0";
    uint64_t serial_ = 0, stickSerial_ = 0, joyTriggerSerial_ = 0, joyStickSerial_ = 0;

    std::vector<Touch> touches_;
    std::vector<bool> endPending_;  // beside touches_: began and ended in the same frame
    std::map<int64_t, int> fingerIds_;  // SDL finger id -> touch id

    std::string text_;
    bool textWanted_ = false;

    std::function<void(const std::string&)> recorder_;
};

}  // namespace engine
