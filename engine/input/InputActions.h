// InputActions.h -- named actions bound to device controls, built from a JSON action-map description.
//
// Description format (one asset with maps and control schemes):
//   {"name": "...", "maps": [{"name": "Player",
//       "actions":  [{"name": "Fire", "type": "PassThrough|Button|Value", "expectedControlType": "Button"}],
//       "bindings": [{"name": "", "path": "<Keyboard>/space", "action": "Fire", "groups": "Keyboard",
//                     "isComposite": false, "isPartOfComposite": false}]}],
//    "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
//                        "devices": [{"devicePath": "<Keyboard>", "isOptional": false}]}]}
// A composite is a binding with "isComposite": true and a path "2DVector" (digital, normalised),
// "2DVector(mode=1)" (digital) or "2DVector(mode=2)" (analog), followed by its parts named
// up/down/left/right with "isPartOfComposite": true.
//
// Control paths: "<Keyboard>/KEY" (space, enter, a..z, 0..9, leftBracket, upArrow, escape, f1..f12,
// ...), "<Gamepad>/buttonSouth|buttonEast|buttonWest|buttonNorth|select|start|leftShoulder|
// rightShoulder|leftStickPress|rightStickPress", "<Gamepad>/dpad/DIR", "<Gamepad>/leftStick/DIR"
// (half-axes 0..1), "<Joystick>/trigger", "<Joystick>/stick/DIR"; DIR is up, down, left or right.
// Names are not case-sensitive. Groups and schemes are kept for lookups only: every binding is live.
//
// Values are read once per frame from Input by InputActionMap::updateAll():
//   - pass-through: the value of whichever binding (control or composite) changed last;
//   - button: the strongest binding; pressed from 0.5;
//   - value: the binding deflected furthest.
// A pass-through action held before it was enabled reads 0 until that control changes, unless
// its description asks for "initialStateCheck": true.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class InputActionMap;
class Json;

// One bindable control, as named by a control path.
struct InputControl {
    enum class Source { Key, PadButton, PadStickHalf, JoystickTrigger, JoystickStickHalf };
    enum Direction { Up, Down, Left, Right };
    Source source = Source::Key;
    int code = 0;  // scancode, game-controller button or Direction

    static std::optional<InputControl> fromPath(const std::string& path);
    float value(const Input& input) const;  // 0..1
    uint64_t changeSerial(const Input& input) const;
};

struct InputBinding {
    std::string name;  // composite name, or the part (up/down/left/right)
    std::string path;  // control path, or the composite kind
    std::string action;
    std::string groups;  // ";"-separated
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

class InputAction {
public:
    enum class Kind { PassThrough, Button, Value };

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    // This action's bindings in map order, composite parts included.
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    InputActionMap& actionMap() const { return *map_; }

    void enable();
    void disable();
    bool enabled() const { return enabled_; }

    // 0 while disabled. A vector read as a float gives its length; a float read as a vector is (value, 0).
    float readFloat() const;
    Vec2 readVector2() const { return value_; }
    bool isPressed() const { return pressed_; }
    bool wasPressedThisFrame() const { return pressed_ && !pressedBefore_; }
    bool wasReleasedThisFrame() const { return !pressed_ && pressedBefore_; }

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    struct Composite {
        enum class Mode { DigitalNormalized = 0, Digital = 1, Analog = 2 } mode = Mode::DigitalNormalized;
        std::optional<InputControl> up, down, left, right;
    };
    // One binding as evaluated: a single control or a composite.
    struct Source {
        std::optional<InputControl> control;
        std::optional<Composite> composite;
        Vec2 last;
        uint64_t lastSerial = 0;
        bool primed = false;
    };

    InputAction(InputActionMap& map, std::string name, Kind kind, std::string expectedControlType,
                bool initialStateCheck);
    void update(const Input& input);
    static Vec2 evaluate(const Source& s, const Input& input);
    static uint64_t serialOf(const Source& s, const Input& input);
    void reset();

    InputActionMap* map_;
    std::string name_;
    Kind kind_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    bool isVector_ = false;
    bool enabled_ = false;
    std::vector<InputBinding> bindings_;
    std::vector<Source> sources_;
    Vec2 value_;
    bool pressed_ = false, pressedBefore_ = false;
};

class InputActionMap {
public:
    InputActionMap(std::string name, std::vector<InputControlScheme> controlSchemes = {});
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    // Not case-sensitive; a missing action throws std::invalid_argument when asked to, else null.
    InputAction* findAction(const std::string& name, bool throwIfMissing = false) const;
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    int findControlScheme(const std::string& name) const;  // index, -1 when missing

    void enable();
    void disable();
    bool enabled() const;  // any action enabled

    void update(const Input& input);
    // Every live map with an enabled action, once per frame after the frame's input events.
    static void updateAll(const Input& input);
    static size_t liveCount();  // maps constructed and not yet destroyed

private:
    friend class InputActionAsset;
    std::string name_;
    std::vector<InputControlScheme> controlSchemes_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

class InputActionAsset {
public:
    // Null and a message on a malformed description, an unknown action type, control path or
    // composite, or a binding for an action the map lacks.
    static std::unique_ptr<InputActionAsset> fromJson(const std::string& json, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap* findActionMap(const std::string& name, bool throwIfMissing = false) const;
    // "Action" (first map that has it) or "Map/Action".
    InputAction* findAction(const std::string& name, bool throwIfMissing = false) const;
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    int findControlScheme(const std::string& name) const;

    void enable();
    void disable();

private:
    static std::unique_ptr<InputActionMap> readMap(const Json& m, const std::vector<InputControlScheme>& schemes,
                                                   std::string& error);
    static bool readAction(InputActionMap& map, const Json& a, std::string& error);
    static bool readBinding(InputActionMap& map, const Json& b, InputAction::Source*& openComposite,
                            InputAction*& compositeAction, std::string& error);

    std::string name_;
    std::vector<InputControlScheme> controlSchemes_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine
