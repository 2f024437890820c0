// InputActions.cpp -- control paths, composites, action values and the JSON reader.
#include "engine/input/InputActions.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Json.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Serves two tests with different edges: a digital composite part counts as on strictly above it,
// while an action counts as pressed from exactly this value.
constexpr float kPressPoint = 0.5f;

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool sameName(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

// The table is built once, on first use. Keys are lowercase because fromPath() lowercases the
// whole path before looking a control up.
const std::unordered_map<std::string, SDL_Scancode>& keyboardControls() {
    static const auto table = [] {
        std::unordered_map<std::string, SDL_Scancode> t = {
            {"space", SDL_SCANCODE_SPACE},
            {"enter", SDL_SCANCODE_RETURN},
            {"tab", SDL_SCANCODE_TAB},
            {"backquote", SDL_SCANCODE_GRAVE},
            {"quote", SDL_SCANCODE_APOSTROPHE},
            {"semicolon", SDL_SCANCODE_SEMICOLON},
            {"comma", SDL_SCANCODE_COMMA},
            {"period", SDL_SCANCODE_PERIOD},
            {"slash", SDL_SCANCODE_SLASH},
            {"backslash", SDL_SCANCODE_BACKSLASH},
            {"leftbracket", SDL_SCANCODE_LEFTBRACKET},
            {"rightbracket", SDL_SCANCODE_RIGHTBRACKET},
            {"minus", SDL_SCANCODE_MINUS},
            {"equals", SDL_SCANCODE_EQUALS},
            {"leftshift", SDL_SCANCODE_LSHIFT},
            {"rightshift", SDL_SCANCODE_RSHIFT},
            {"leftalt", SDL_SCANCODE_LALT},
            {"rightalt", SDL_SCANCODE_RALT},
            {"leftctrl", SDL_SCANCODE_LCTRL},
            {"rightctrl", SDL_SCANCODE_RCTRL},
            {"leftmeta", SDL_SCANCODE_LGUI},
            {"rightmeta", SDL_SCANCODE_RGUI},
            {"escape", SDL_SCANCODE_ESCAPE},
            {"leftarrow", SDL_SCANCODE_LEFT},
            {"rightarrow", SDL_SCANCODE_RIGHT},
            {"uparrow", SDL_SCANCODE_UP},
            {"downarrow", SDL_SCANCODE_DOWN},
            {"backspace", SDL_SCANCODE_BACKSPACE},
            {"pagedown", SDL_SCANCODE_PAGEDOWN},
            {"pageup", SDL_SCANCODE_PAGEUP},
            {"home", SDL_SCANCODE_HOME},
            {"end", SDL_SCANCODE_END},
            {"insert", SDL_SCANCODE_INSERT},
            {"delete", SDL_SCANCODE_DELETE},
            {"capslock", SDL_SCANCODE_CAPSLOCK},
            {"numlock", SDL_SCANCODE_NUMLOCKCLEAR},
            {"printscreen", SDL_SCANCODE_PRINTSCREEN},
            {"scrolllock", SDL_SCANCODE_SCROLLLOCK},
            {"pause", SDL_SCANCODE_PAUSE},
            {"numpadenter", SDL_SCANCODE_KP_ENTER},
            {"numpaddivide", SDL_SCANCODE_KP_DIVIDE},
            {"numpadmultiply", SDL_SCANCODE_KP_MULTIPLY},
            {"numpadplus", SDL_SCANCODE_KP_PLUS},
            {"numpadminus", SDL_SCANCODE_KP_MINUS},
            {"numpadperiod", SDL_SCANCODE_KP_PERIOD},
            {"numpadequals", SDL_SCANCODE_KP_EQUALS},
        };
        // SDL's letter scancodes are contiguous from A, so i = 2 maps "c" to SDL_SCANCODE_A + 2,
        // which is SDL_SCANCODE_C.
        for (int i = 0; i < 26; ++i) t[std::string(1, char('a' + i))] = SDL_Scancode(SDL_SCANCODE_A + i);
        for (int i = 0; i <= 9; ++i) {
            // SDL orders the digit row and the keypad 1..9, 0.
            SDL_Scancode digit = i == 0 ? SDL_SCANCODE_0 : SDL_Scancode(SDL_SCANCODE_1 + i - 1);
            // Zero needs its own case here too: i = 0 in the general formula would give the code
            // just before KP_1.
            SDL_Scancode pad = i == 0 ? SDL_SCANCODE_KP_0 : SDL_Scancode(SDL_SCANCODE_KP_1 + i - 1);
            // The bare digit and the "digit" spelling name the same key, so "5" and "digit5" are
            // interchangeable in paths.
            t[std::to_string(i)] = digit;
            t["digit" + std::to_string(i)] = digit;
            t["numpad" + std::to_string(i)] = pad;
        }
        for (int i = 1; i <= 12; ++i) t["f" + std::to_string(i)] = SDL_Scancode(SDL_SCANCODE_F1 + i - 1);
        return t;
    }();
    return table;
}

// Matches exactly, so callers pass text that is already lowercase. An empty or longer string
// yields nothing.
std::optional<int> directionOf(const std::string& s) {
    if (s == "up") return InputControl::Up;
    if (s == "down") return InputControl::Down;
    if (s == "left") return InputControl::Left;
    if (s == "right") return InputControl::Right;
    return std::nullopt;
}

// Splits a signed stick position into one non-negative half, with positive y as up. For v = (0.3,
// -0.8), Down gives 0.8, Right gives 0.3, and Up and Left give 0. Right is handled by the default
// branch.
float halfAxis(Vec2 v, int direction) {
    switch (direction) {
        case InputControl::Up: return std::max(0.f, v.y);
        case InputControl::Down: return std::max(0.f, -v.y);
        case InputControl::Left: return std::max(0.f, -v.x);
        default: return std::max(0.f, v.x);
    }
}

// Holds non-owning pointers that each map adds on construction and removes on destruction. Being a
// function-local static, the list exists before the first map finishes constructing, so it also
// outlives maps with static storage.
std::vector<InputActionMap*>& liveMaps() {
    static std::vector<InputActionMap*> maps;
    return maps;
}

}  // namespace

// --- controls ---

namespace {

// The dpad keys contain a slash because the lookup text is everything after the first "/" behind
// the device, not just the last segment.
const std::unordered_map<std::string, SDL_GameControllerButton>& gamepadButtons() {
    static const std::unordered_map<std::string, SDL_GameControllerButton> buttons = {
        {"buttonsouth", SDL_CONTROLLER_BUTTON_A},
        {"buttoneast", SDL_CONTROLLER_BUTTON_B},
        {"buttonwest", SDL_CONTROLLER_BUTTON_X},
        {"buttonnorth", SDL_CONTROLLER_BUTTON_Y},
        {"select", SDL_CONTROLLER_BUTTON_BACK},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"leftstickpress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {"rightstickpress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {"dpad/up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"dpad/down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"dpad/left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"dpad/right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    return buttons;
}

// A half-axis control when `rest` is `prefix` followed by a direction.
std::optional<InputControl> stickHalf(const std::string& rest, const std::string& prefix, InputControl::Source source) {
    // rfind() with position 0 can match only at the start, which makes this a prefix test that
    // does not scan the rest of the string.
    if (rest.rfind(prefix, 0) != 0) return std::nullopt;
    // What remains must be exactly a direction, so "leftstick/" alone or "leftstick/up/x" is
    // rejected.
    auto dir = directionOf(rest.substr(prefix.size()));
    if (!dir) return std::nullopt;
    return InputControl{source, *dir};
}

std::optional<InputControl> keyboardControl(const std::string& rest) {
    auto it = keyboardControls().find(rest);
    if (it == keyboardControls().end()) return std::nullopt;
    return InputControl{InputControl::Source::Key, int(it->second)};
}

std::optional<InputControl> gamepadControl(const std::string& rest) {
    // Buttons and dpad directions are tried first; a name not found there can still be a
    // left-stick half.
    if (auto it = gamepadButtons().find(rest); it != gamepadButtons().end())
        return InputControl{InputControl::Source::PadButton, int(it->second)};
    return stickHalf(rest, "leftstick/", InputControl::Source::PadStickHalf);
}

std::optional<InputControl> joystickControl(const std::string& rest) {
    // The code is a placeholder: value() and changeSerial() ignore it for the trigger.
    if (rest == "trigger") return InputControl{InputControl::Source::JoystickTrigger, 0};
    return stickHalf(rest, "stick/", InputControl::Source::JoystickStickHalf);
}

}  // namespace

// Splits a path into device and control. "<Gamepad>/dpad/up" becomes lowercase, '>' is found at
// index 8, the device is "gamepad" and the rest is "dpad/up". Unknown devices and controls yield
// nothing, which readBinding() turns into a load error.
std::optional<InputControl> InputControl::fromPath(const std::string& path) {
    std::string p = lower(path);
    auto close = p.find('>');
    // The order of these tests matters: emptiness is checked before p[0] is read, and the bounds
    // before p[close + 1]. A path ending right after the slash passes with an empty rest, which
    // then matches no control.
    if (p.empty() || p[0] != '<' || close == std::string::npos || close + 1 >= p.size() || p[close + 1] != '/')
        return std::nullopt;
    std::string device = p.substr(1, close - 1), rest = p.substr(close + 2);
    if (device == "keyboard") return keyboardControl(rest);
    if (device == "gamepad") return gamepadControl(rest);
    if (device == "joystick") return joystickControl(rest);
    return std::nullopt;
}

// Keys, buttons and the trigger give 0 or 1; stick halves give the analog deflection. The meaning
// of code depends on source, so the two must be set together.
float InputControl::value(const Input& input) const {
    switch (source) {
        case Source::Key: return input.key(SDL_Scancode(code)) ? 1.f : 0.f;
        case Source::PadButton: return input.padButton(SDL_GameControllerButton(code)) ? 1.f : 0.f;
        case Source::PadStickHalf: return halfAxis(input.leftStick(), code);
        case Source::JoystickTrigger: return input.joystickTrigger() ? 1.f : 0.f;
        case Source::JoystickStickHalf: return halfAxis(input.joystickStick(), code);
    }
    return 0;
}

// Tells pass-through actions how recently a control changed, even if its value is back where it
// was. Both axes of a stick share one serial, so moving it in one direction changes the serial of
// all its halves.
uint64_t InputControl::changeSerial(const Input& input) const {
    switch (source) {
        case Source::Key: return input.keyChangeSerial(SDL_Scancode(code));
        case Source::PadButton: return input.padButtonChangeSerial(SDL_GameControllerButton(code));
        case Source::PadStickHalf: return input.leftStickChangeSerial();
        case Source::JoystickTrigger: return input.joystickTriggerChangeSerial();
        case Source::JoystickStickHalf: return input.joystickStickChangeSerial();
    }
    return 0;
}

// --- actions ---

InputAction::InputAction(InputActionMap& map, std::string name, Kind kind, std::string expectedControlType,
                         bool initialStateCheck)
    : map_(&map),
      name_(std::move(name)),
      kind_(kind),
      expectedControlType_(std::move(expectedControlType)),
      initialStateCheck_(initialStateCheck) {}

// Enabling an already enabled action leaves it alone. Resetting here again would drop the held
// value and forget which controls were already seen.
void InputAction::enable() {
    if (enabled_) return;
    enabled_ = true;
    reset();
}

// Clearing the state makes every read return 0 or false while disabled. Both pressed flags are
// cleared together, so disabling a held action does not report a release.
void InputAction::disable() {
    enabled_ = false;
    reset();
}

// Forgets all history, so the next update() starts as if the action had never been polled. The
// bindings themselves are kept.
void InputAction::reset() {
    value_ = {};
    pressed_ = pressedBefore_ = false;
    for (auto& s : sources_) {
        s.last = {};
        // With the initial check on, a control whose serial is nonzero or whose value is not zero
        // differs from this blank record and counts as changed on the first update.
        s.lastSerial = 0;
        // Without the initial check the first update only learns where the controls stand.
        s.primed = initialStateCheck_;
    }
}

// A vector action holding (0.6, 0.8) reads as 1, without direction. Any other action returns x
// with its sign, so a composite pushed left reads -1.
float InputAction::readFloat() const { return isVector_ ? value_.length() : value_.x; }

// Exactly one of control and composite is set for each source that readBinding() creates, so a
// source without a control can be dereferenced as a composite.
Vec2 InputAction::evaluate(const Source& s, const Input& input) {
    if (s.control) return {s.control->value(input), 0};
    const Composite& c = *s.composite;
    // A direction with no bound part reads 0. Digital modes snap each part before the axes are
    // combined, so a stick half at 0.5 gives 0 and one at 0.6 gives 1.
    auto part = [&](const std::optional<InputControl>& ctl) {
        float v = ctl ? ctl->value(input) : 0.f;
        if (c.mode != Composite::Mode::Analog) v = v > kPressPoint ? 1.f : 0.f;
        return v;
    };
    // Opposite directions cancel: left and right held together give x = 0.
    Vec2 v{part(c.right) - part(c.left), part(c.up) - part(c.down)};
    // Up and right together give (1, 1) with length about 1.414, scaled to about (0.707, 0.707) so
    // diagonals are no stronger than straight directions. The length test prevents a division by
    // zero at rest.
    if (c.mode == Composite::Mode::DigitalNormalized && v.sqrLength() > 0) v = v * (1.f / v.length());
    return v;
}

// A composite is as recent as its most recently changed part. With part serials 4, 9, 2 and 7 the
// result is 9; a composite with no parts gives 0.
uint64_t InputAction::serialOf(const Source& s, const Input& input) {
    if (s.control) return s.control->changeSerial(input);
    uint64_t serial = 0;
    for (auto* ctl : {&s.composite->up, &s.composite->down, &s.composite->left, &s.composite->right})
        if (*ctl) serial = std::max(serial, (*ctl)->changeSerial(input));
    return serial;
}

// Expected once per frame: wasPressedThisFrame() and wasReleasedThisFrame() compare this call with
// the previous one, so a second call in the same frame would erase the edge.
void InputAction::update(const Input& input) {
    if (!enabled_) return;
    pressedBefore_ = pressed_;
    switch (kind_) {
        case Kind::PassThrough: {
            // Polled once a frame, so several bindings may have changed since the last look, and
            // a control may have changed and come back; the change order kept by Input says
            // which came last.
            const Source* latest = nullptr;
            uint64_t latestSerial = 0;
            Vec2 latestValue;
            // Each source's record is refreshed whether or not it wins, so one change is
            // considered in one update only.
            for (auto& s : sources_) {
                Vec2 now = evaluate(s, input);
                uint64_t serial = serialOf(s, input);
                // Say source A goes from serial 5 to 8 and B from 3 to 9: both changed, and B wins
                // with 9. If B was tapped and released in between, its value of 0 is what the
                // action takes. Equal serials go to the source later in binding order.
                if (s.primed && (serial != s.lastSerial || !(now == s.last)) && (!latest || serial >= latestSerial)) {
                    latest = &s;
                    latestSerial = serial;
                    latestValue = now;
                }
                s.last = now;
                s.lastSerial = serial;
                s.primed = true;
            }
            // With no change the previous value stays, which is how a held pass-through control
            // keeps reading as held.
            if (latest) value_ = latestValue;
            break;
        }
        case Kind::Button: {
            float best = 0;
            // Using the length lets composites compete with single controls and drops their
            // direction. With no sources the result is 0.
            for (auto& s : sources_) best = std::max(best, evaluate(s, input).length());
            value_ = {best, 0};
            break;
        }
        case Kind::Value: {
            Vec2 best;
            for (auto& s : sources_) {
                Vec2 now = evaluate(s, input);
                // Squared lengths order the same way as lengths and avoid a square root. The
                // comparison is strict, so on a tie the earlier binding is kept.
                if (now.sqrLength() > best.sqrLength()) best = now;
            }
            value_ = best;
            break;
        }
    }
    // Taken after the value is settled and through readFloat(), so vector actions are judged by
    // their length.
    bool pressedNow = readFloat() >= kPressPoint;
    // Pass-through actions are excluded because their loop primes each source itself, and a first
    // look leaves their value at 0.
    if (kind_ != Kind::PassThrough) {
        // Must be computed before the next line marks the sources as primed, or the first update
        // after enabling could not be recognised.
        bool firstLook = std::any_of(sources_.begin(), sources_.end(), [](const Source& s) { return !s.primed; });
        for (auto& s : sources_) s.primed = true;
        // A button held since before enabling is not a press this frame.
        if (firstLook && !initialStateCheck_) pressedBefore_ = pressedNow;
    }
    pressed_ = pressedNow;
}

// --- maps ---

InputActionMap::InputActionMap(std::string name, std::vector<InputControlScheme> controlSchemes)
    : name_(std::move(name)), controlSchemes_(std::move(controlSchemes)) {
    // The list stores this object's address, which stays valid because maps cannot be copied or
    // moved.
    liveMaps().push_back(this);
}

// Also runs for a map whose loading failed partway, so a rejected description leaves no dangling
// entry for updateAll().
InputActionMap::~InputActionMap() {
    auto& maps = liveMaps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

// A linear search returning the first match; readAction() refuses duplicate names, so a loaded map
// has at most one. The pointer stays owned by the map.
InputAction* InputActionMap::findAction(const std::string& name, bool throwIfMissing) const {
    for (auto& a : actions_)
        if (sameName(a->name(), name)) return a.get();
    if (throwIfMissing) throw std::invalid_argument("no action \"" + name + "\" in the action map \"" + name_ + "\"");
    return nullptr;
}

int InputActionMap::findControlScheme(const std::string& name) const {
    for (size_t i = 0; i < controlSchemes_.size(); ++i)
        if (sameName(controlSchemes_[i].name, name)) return int(i);
    return -1;
}

void InputActionMap::enable() {
    for (auto& a : actions_) a->enable();
}

void InputActionMap::disable() {
    for (auto& a : actions_) a->disable();
}

// False for a map with no actions. A map with some actions enabled counts as enabled, and update()
// then skips the disabled ones individually.
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

void InputActionMap::update(const Input& input) {
    for (auto& a : actions_) a->update(input);
}

// Maps are visited in construction order. Constructing or destroying a map during this loop would
// invalidate the iteration, since both alter the list.
void InputActionMap::updateAll(const Input& input) {
    for (InputActionMap* m : liveMaps())
        if (m->enabled()) m->update(input);
}

size_t InputActionMap::liveCount() { return liveMaps().size(); }

// --- the description ---

namespace {

// A value of another type, such as the string "true" or the number 1, counts as false rather than
// as an error.
bool flag(const Json& j, const char* key) { return j[key].isBool() && j[key].asBool(); }
// A non-string value becomes an empty string, so the callers decide whether empty is acceptable:
// an action name must be present, while a scheme name may be blank.
std::string text(const Json& j, const char* key) { return j[key].isString() ? j[key].asString() : std::string(); }

std::optional<InputAction::Kind> kindOf(const std::string& type) {
    std::string t = lower(type);
    if (t == "passthrough") return InputAction::Kind::PassThrough;
    if (t == "button") return InputAction::Kind::Button;
    // An action without a type is a Value action, because text() returns an empty string for it.
    if (t == "value" || t.empty()) return InputAction::Kind::Value;
    return std::nullopt;
}

// "2DVector" or "2DVector(mode=2)"; the mode, or nothing for another composite.
std::optional<int> compositeMode(const std::string& path) {
    std::string p = lower(path);
    // Removing spaces lets "2DVector( mode = 1 )" match the exact comparisons below.
    p.erase(std::remove(p.begin(), p.end(), ' '), p.end());
    auto paren = p.find('(');
    // Without a parenthesis, paren is npos and substr() takes the whole string.
    std::string kind = p.substr(0, paren);
    if (kind != "2dvector" && kind != "dpad") return std::nullopt;
    if (paren == std::string::npos) return 0;
    // This also guards the length computed next: with '(' found and ')' last, the size is at least
    // paren + 2, so the subtraction cannot wrap.
    if (p.back() != ')') return std::nullopt;
    // For "2dvector(mode=2)", paren is 8 and the size 16, so six characters from index 9 give
    // "mode=2".
    std::string params = p.substr(paren + 1, p.size() - paren - 2);
    if (params.empty()) return 0;
    // The numbers returned are cast straight to Composite::Mode, so they must stay equal to its
    // enumerator values.
    if (params == "mode=0") return 0;
    if (params == "mode=1") return 1;
    if (params == "mode=2") return 2;
    return std::nullopt;
}

// Schemes are copied as written, with no check for blank or duplicate names; lookups return the
// first match.
std::vector<InputControlScheme> readControlSchemes(const Json& schemes) {
    std::vector<InputControlScheme> out;
    for (const Json& s : schemes.items()) {
        InputControlScheme scheme{text(s, "name"), text(s, "bindingGroup"), {}};
        for (const Json& d : s["devices"].items())
            scheme.devices.push_back({text(d, "devicePath"), flag(d, "isOptional")});
        out.push_back(std::move(scheme));
    }
    return out;
}

}  // namespace

// Loading is all or nothing: the first error fills the message and returns null, and the partly
// built asset is released with its maps. On success the error string is left untouched.
std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(const std::string& json, std::string& error) {
    std::string parseError;
    auto doc = Json::parse(json, &parseError);
    if (!doc || !doc->isObject()) {
        error = "action description is not a JSON object" + (parseError.empty() ? "" : ": " + parseError);
        return nullptr;
    }
    auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset);
    asset->name_ = text(*doc, "name");
    // Read before the maps, because each map receives its own copy of the schemes.
    asset->controlSchemes_ = readControlSchemes((*doc)["controlSchemes"]);
    // The array has to be there but may be empty, giving an asset with no maps.
    if (!(*doc)["maps"].isArray()) {
        error = "action description has no \"maps\"";
        return nullptr;
    }
    for (const Json& m : (*doc)["maps"].items()) {
        auto map = readMap(m, asset->controlSchemes_, error);
        if (!map) return nullptr;
        asset->maps_.push_back(std::move(map));
    }
    return asset;
}

std::unique_ptr<InputActionMap> InputActionAsset::readMap(const Json& m, const std::vector<InputControlScheme>& schemes,
                                                          std::string& error) {
    auto map = std::make_unique<InputActionMap>(text(m, "name"), schemes);
    if (map->name().empty()) {
        error = "an action map has no name";
        return nullptr;
    }
    // All actions are created before any binding is read, so bindings can refer to them by name
    // wherever the two lists stand in the JSON.
    for (const Json& a : m["actions"].items())
        if (!readAction(*map, a, error)) return nullptr;
    // This state carries the open composite from one binding to the next. It starts empty for each
    // map, so parts cannot attach to a composite in another map.
    InputAction::Source* openComposite = nullptr;
    InputAction* compositeAction = nullptr;
    for (const Json& b : m["bindings"].items())
        if (!readBinding(*map, b, openComposite, compositeAction, error)) return nullptr;
    return map;
}

bool InputActionAsset::readAction(InputActionMap& map, const Json& a, std::string& error) {
    std::string name = text(a, "name");
    auto kind = kindOf(text(a, "type"));
    if (name.empty() || !kind) {
        error = "map \"" + map.name() + "\": action \"" + name + "\" has no name or an unknown type \"" +
                text(a, "type") + "\"";
        return false;
    }
    // The lookup ignores case, so "Fire" and "fire" in one map collide.
    if (map.findAction(name)) {
        error = "map \"" + map.name() + "\": two actions named \"" + name + "\"";
        return false;
    }
    // Uses new because the constructor is private: this class is a friend of InputAction, but
    // std::make_unique is not.
    auto action = std::unique_ptr<InputAction>(
        new InputAction(map, name, *kind, text(a, "expectedControlType"), flag(a, "initialStateCheck")));
    action->isVector_ = lower(action->expectedControlType()) == "vector2";
    // Actions are held by pointer, so their addresses stay fixed while the list grows, and
    // findAction() results and compositeAction remain usable.
    map.actions_.push_back(std::move(action));
    return true;
}

// A composite's parts follow it and join the composite opened last, which must be their action's.
bool InputActionAsset::readBinding(InputActionMap& map, const Json& b, InputAction::Source*& openComposite,
                                   InputAction*& compositeAction, std::string& error) {
    // Positional initialisation: the order here must match the field order of InputBinding.
    InputBinding binding{text(b, "name"),   text(b, "path"),        text(b, "action"),
                         text(b, "groups"), flag(b, "isComposite"), flag(b, "isPartOfComposite")};
    // Returns false so that each failed check can record its message and leave in one statement.
    auto bad = [&](const std::string& why) {
        error = "map \"" + map.name() + "\": binding \"" + binding.path + "\": " + why;
        return false;
    };
    std::string actionName = binding.action;
    // "Player/Fire" becomes "Fire": the text up to the first slash is dropped, and the action is
    // looked up in the current map.
    if (auto slash = actionName.find('/'); slash != std::string::npos) actionName = actionName.substr(slash + 1);
    InputAction* action = map.findAction(actionName);
    if (!action) return bad("no action \"" + binding.action + "\"");

    if (binding.isPartOfComposite) {
        // openComposite is tested first because compositeAction keeps its old value after a plain
        // binding closes the composite.
        if (!openComposite || action != compositeAction) return bad("a composite part outside its composite");
        auto control = InputControl::fromPath(binding.path);
        auto dir = directionOf(lower(binding.name));
        if (!control) return bad("unknown control path");
        if (!dir) return bad("unknown composite part \"" + binding.name + "\"");
        // The conditional chain selects the member to assign. A direction given twice keeps the
        // later control.
        auto& c = *openComposite->composite;
        (*dir == InputControl::Up     ? c.up
         : *dir == InputControl::Down ? c.down
         : *dir == InputControl::Left ? c.left
                                      : c.right) = control;
    } else if (binding.isComposite) {
        auto mode = compositeMode(binding.path);
        if (!mode) return bad("unknown composite");
        InputAction::Source s;
        s.composite = InputAction::Composite{InputAction::Composite::Mode(*mode), {}, {}, {}, {}};
        action->sources_.push_back(std::move(s));
        // Points into the vector, so growing sources_ could invalidate it. Each later append
        // either repoints it to the new composite or clears it, and parts are stored inside the
        // composite without appending.
        openComposite = &action->sources_.back();
        compositeAction = action;
    } else {
        auto control = InputControl::fromPath(binding.path);
        if (!control) return bad("unknown control path");
        InputAction::Source s;
        s.control = control;
        action->sources_.push_back(std::move(s));
        // A plain binding closes the composite, so a part that follows it is rejected.
        openComposite = nullptr;
    }
    // Reached by accepted bindings of all three sorts. The copy has to come before the move on the
    // next line, which leaves binding's strings unspecified.
    action->bindings_.push_back(binding);
    map.bindings_.push_back(std::move(binding));
    return true;
}

InputActionMap* InputActionAsset::findActionMap(const std::string& name, bool throwIfMissing) const {
    for (auto& m : maps_)
        if (sameName(m->name(), name)) return m.get();
    if (throwIfMissing) throw std::invalid_argument("no action map \"" + name + "\" in \"" + name_ + "\"");
    return nullptr;
}

// "Player/Fire" is split at the first slash and searched in that map alone. A plain name goes
// through the maps in file order and the first hit wins, so a name shared by several maps needs
// the prefix.
InputAction* InputActionAsset::findAction(const std::string& name, bool throwIfMissing) const {
    InputAction* found = nullptr;
    if (auto slash = name.find('/'); slash != std::string::npos) {
        // An unknown map leaves found null, so a missing map and a missing action end in the same
        // exception or null result.
        if (auto* m = findActionMap(name.substr(0, slash))) found = m->findAction(name.substr(slash + 1));
    } else {
        for (auto& m : maps_)
            if ((found = m->findAction(name))) break;
    }
    if (!found && throwIfMissing) throw std::invalid_argument("no action \"" + name + "\" in \"" + name_ + "\"");
    return found;
}

int InputActionAsset::findControlScheme(const std::string& name) const {
    for (size_t i = 0; i < controlSchemes_.size(); ++i)
        if (sameName(controlSchemes_[i].name, name)) return int(i);
    return -1;
}

// Actions already enabled keep their state, so this can follow the enabling of a single map.
void InputActionAsset::enable() {
    for (auto& m : maps_) m->enable();
}

void InputActionAsset::disable() {
    for (auto& m : maps_) m->disable();
}

}  // namespace engine
