// PlayerInput.cpp -- the action map "Player" and its description.
#include "game/PlayerInput.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "game/Balance.h"

using engine::InputAction;
using engine::InputActionAsset;
using engine::InputBinding;
using engine::InputControlScheme;

// Builds the six-action map from an embedded JSON text and turns its polled state into phase
// callbacks. The constructor parses the text into `asset` and caches raw pointers to the map and
// its actions; the look-ups and the poll work through these until Dispose clears them.
// ensureCreated hands out one enabled instance for the process. Registered receivers hear nothing
// until pollCallbacks runs, which compares each action with what the previous poll stored. The
// list getters return empty lists once the map is gone.
const char* const PlayerInput::kDescription = R"json({
    "version": 1,
    "name": "PlayerInput",
    "maps": [
        {
            "name": "Player",
            "actions": [
                {"name": "Fire", "type": "PassThrough", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "LeftFire", "type": "PassThrough", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "RightFire", "type": "PassThrough", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Move", "type": "PassThrough", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Escape", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "ScreenShot", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "", "path": "<Keyboard>/space", "action": "Fire", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Gamepad>/buttonSouth", "action": "Fire", "groups": "GamePad", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Joystick>/trigger", "action": "Fire", "groups": "Joystick", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Gamepad>/buttonWest", "action": "LeftFire", "groups": "GamePad", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Keyboard>/z", "action": "LeftFire", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Keyboard>/leftBracket", "action": "LeftFire", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Gamepad>/buttonEast", "action": "RightFire", "groups": "GamePad", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Keyboard>/x", "action": "RightFire", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Keyboard>/rightBracket", "action": "RightFire", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "WASD", "path": "2DVector", "action": "Move", "groups": "", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "path": "<Keyboard>/w", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "path": "<Keyboard>/s", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "path": "<Keyboard>/a", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "path": "<Keyboard>/d", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "Arrow", "path": "2DVector", "action": "Move", "groups": "", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": true},
                {"name": "D-pad", "path": "2DVector", "action": "Move", "groups": "", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "path": "<Gamepad>/dpad/up", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "path": "<Gamepad>/dpad/down", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "path": "<Gamepad>/dpad/left", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "path": "<Gamepad>/dpad/right", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "Stick", "path": "2DVector(mode=2)", "action": "Move", "groups": "", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "path": "<Gamepad>/leftStick/up", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "path": "<Gamepad>/leftStick/down", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "groups": "GamePad", "isComposite": false, "isPartOfComposite": true},
                {"name": "2D Vector", "path": "2DVector(mode=2)", "action": "Move", "groups": "", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "path": "<Joystick>/stick/up", "action": "Move", "groups": "Joystick", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "path": "<Joystick>/stick/down", "action": "Move", "groups": "Joystick", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "path": "<Joystick>/stick/left", "action": "Move", "groups": "Joystick", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "path": "<Joystick>/stick/right", "action": "Move", "groups": "Joystick", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "path": "<Keyboard>/p", "action": "ScreenShot", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Keyboard>/escape", "action": "Escape", "groups": "Keyboard", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "path": "<Gamepad>/select", "action": "Escape", "groups": "GamePad", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "GamePad", "bindingGroup": "GamePad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
        {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
        {"name": "Joystick", "bindingGroup": "Joystick", "devices": [{"devicePath": "<Joystick>", "isOptional": false, "isOR": false}]}
    ]
})json";

// Parses first and resolves names second, since the map and its actions exist only inside the
// parsed asset. The pointers stored here are not owned and stay usable until `asset` is reset.
// Passing true makes a missing name throw at construction instead of leaving a null for
// pollCallbacks to dereference.
PlayerInput::PlayerInput() {
    std::string error;
    asset = InputActionAsset::fromJson(kDescription, error);
    if (!asset) throw std::runtime_error("PlayerInput: " + error);
    m_Player = asset->findActionMap("Player", true);
    m_Player_Fire = m_Player->findAction("Fire", true);
    m_Player_LeftFire = m_Player->findAction("LeftFire", true);
    m_Player_RightFire = m_Player->findAction("RightFire", true);
    m_Player_Move = m_Player->findAction("Move", true);
    m_Player_Escape = m_Player->findAction("Escape", true);
    m_Player_ScreenShot = m_Player->findAction("ScreenShot", true);
}

PlayerInput::~PlayerInput() = default;

// The lambda runs once, when the static is initialised; if the constructor throws, the static
// stays uninitialised and the next call tries again.
PlayerInput& PlayerInput::ensureCreated() {
    static PlayerInput* process = [] {
        auto* p = new PlayerInput();  // never freed: it lives as long as the process
        p->Enable();
        return p;
    }();
    // Kept outside the initialiser, which does not run again: inside it, a cleared
    // Balance::playerInput would stay cleared.
    Balance::playerInput = process;
    return *process;
}

// Acts on the whole asset, whereas Player.Enable() acts on the one map. After Dispose it does
// nothing.
void PlayerInput::Enable() {
    if (asset) asset->enable();
}

void PlayerInput::Disable() {
    if (asset) asset->disable();
}

// After Dispose the flag still decides the outcome, an exception or null; before that, the asset
// does the search and applies the flag.
InputAction* PlayerInput::FindAction(const std::string& nameOrPath, bool throwIfNotFound) const {
    if (!asset) {
        if (throwIfNotFound) throw std::invalid_argument("PlayerInput: disposed");
        return nullptr;
    }
    return asset->findAction(nameOrPath, throwIfNotFound);
}

// Scans in list order and stops at the first match, so a broad mask yields the earliest row.
// Counted in the description's order, a mask with only the action "fire" gives 0, the space key.
// Action "Move" with groups "gamepad" gives 20, the D-pad's up part, because the composite row at
// 19 has an empty group.
int PlayerInput::FindBinding(const InputBinding& mask, InputAction*& action) const {
    auto matches = [](const std::string& want, const std::string& have) {
        if (want.empty()) return true;
        // Lengths are compared first because std::equal reads as many characters from `have` as
        // `want` holds. The whole text has to agree: "2DVector" does not match "2DVector(mode=2)".
        if (want.size() != have.size()) return false;
        return std::equal(want.begin(), want.end(), have.begin(), [](char a, char b) {
            // std::tolower is undefined for negative values other than EOF, which a plain char can
            // hold, hence the casts.
            return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
        });
    };
    action = nullptr;
    const auto& all = bindings();
    for (size_t i = 0; i < all.size(); ++i) {
        const InputBinding& b = all[i];
        if (matches(mask.name, b.name) && matches(mask.path, b.path) && matches(mask.action, b.action) &&
            matches(mask.groups, b.groups)) {
            // m_Player is not null here: without a map, bindings() is empty and the loop body does
            // not run.
            action = m_Player->findAction(b.action);
            return int(i);
        }
    }
    return -1;
}

// Compares addresses, not names, so an action of the same name from another map does not count.
bool PlayerInput::Contains(const InputAction* action) const {
    if (!action || !m_Player) return false;
    for (auto& a : m_Player->actions())
        if (a.get() == action) return true;
    return false;
}

// The static empty list gives the returned reference something lasting to refer to after Dispose.
// While the map exists the reference is into the map, so it must not be kept past Dispose.
const std::vector<InputBinding>& PlayerInput::bindings() const {
    static const std::vector<InputBinding> none;
    return m_Player ? m_Player->bindings() : none;
}

const std::vector<InputControlScheme>& PlayerInput::controlSchemes() const {
    static const std::vector<InputControlScheme> none;
    return asset ? asset->controlSchemes() : none;
}

const std::vector<std::unique_ptr<InputAction>>& PlayerInput::actions() const {
    static const std::vector<std::unique_ptr<InputAction>> none;
    return m_Player ? m_Player->actions() : none;
}

// Searches by name on the first call and keeps the index in the caller's field. For "Keyboard",
// second in the description, that is 1, and later calls skip the search. While the field is still
// -1 the search is repeated on the next call.
const InputControlScheme& PlayerInput::scheme(int32_t& cachedIndex, const char* name) {
    if (cachedIndex == -1) cachedIndex = asset ? asset->findControlScheme(name) : -1;
    // A negative index would become a huge size_t in the line below, so it is refused here.
    if (cachedIndex < 0) throw std::invalid_argument(std::string("PlayerInput: no control scheme ") + name);
    return asset->controlSchemes()[size_t(cachedIndex)];
}

const InputControlScheme& PlayerInput::GamePadScheme() { return scheme(m_GamePadSchemeIndex, "GamePad"); }
const InputControlScheme& PlayerInput::KeyboardScheme() { return scheme(m_KeyboardSchemeIndex, "Keyboard"); }
const InputControlScheme& PlayerInput::JoystickScheme() { return scheme(m_JoystickSchemeIndex, "Joystick"); }

// The pointer is kept but not owned, so a receiver has to be removed before it is destroyed.
// Receivers are called in the order they were added.
void PlayerInput::AddCallbacks(IPlayerActions* receiver) {
    if (!receiver) return;
    auto& list = m_PlayerActionsCallbackInterfaces;
    if (std::find(list.begin(), list.end(), receiver) != list.end()) return;
    list.push_back(receiver);
}

// An unknown or null receiver leaves the list unchanged; the others keep their order.
void PlayerInput::RemoveCallbacks(IPlayerActions* receiver) {
    auto& list = m_PlayerActionsCallbackInterfaces;
    list.erase(std::remove(list.begin(), list.end(), receiver), list.end());
}

// Replaces the whole list. Null just empties it, since AddCallbacks ignores null.
void PlayerInput::SetCallbacks(IPlayerActions* receiver) {
    m_PlayerActionsCallbackInterfaces.clear();
    AddCallbacks(receiver);
}

// Delivers phase by phase: with two receivers, both get Started before either gets Performed. The
// stored state advances even when nobody is registered, so a receiver added while a key is held
// first hears of the next change. A press and release that both fall between two calls go
// unnoticed.
void PlayerInput::pollCallbacks() {
    if (!m_Player) return;
    // The position in this array also indexes lastValues_, lastPressed_ and the switch below.
    // Reordering or adding an action means changing the switch and the count 6 with it.
    InputAction* order[] = {m_Player_Fire, m_Player_LeftFire, m_Player_RightFire,
                            m_Player_Move, m_Player_Escape,   m_Player_ScreenShot};
    // The first call fills in zero values and false, so an action already held at that time counts
    // as newly started. Later calls change nothing here.
    lastValues_.resize(6);
    lastPressed_.resize(6);
    using Phase = CallbackContext::Phase;
    for (int i = 0; i < 6; ++i) {
        InputAction* a = order[i];
        engine::Vec2 now = a->readVector2();
        std::vector<Phase> phases;
        if (a->kind() == InputAction::Kind::Button) {
            bool pressed = a->isPressed();
            if (pressed && !lastPressed_[i]) phases = {Phase::Started, Phase::Performed};
            if (!pressed && lastPressed_[i]) phases = {Phase::Canceled};
            lastPressed_[i] = pressed;
        } else if (!(now == lastValues_[i])) {
            // For Move, (0,0) to (1,0) gives Started and Performed, then (0,1) gives Performed,
            // and back to (0,0) gives Canceled. A jump from (1,0) straight to (-1,0) gives
            // Performed alone, as no poll saw zero.
            bool wasZero = lastValues_[i] == engine::Vec2{};
            bool isZero = now == engine::Vec2{};
            if (wasZero)
                phases = {Phase::Started, Phase::Performed};
            else if (isZero)
                phases = {Phase::Canceled};
            else
                phases = {Phase::Performed};
        }
        // Stored before any receiver runs, so a handler that throws or polls again does not get
        // the same change reported twice.
        lastValues_[i] = now;
        // A copy: a receiver may unregister itself from its handler.
        auto receivers = m_PlayerActionsCallbackInterfaces;
        // The list is copied anew for each action. A receiver removed inside a handler still gets
        // this action's remaining phases and drops out from the next action on, so it must stay
        // alive until then.
        for (Phase p : phases) {
            CallbackContext ctx{a, p, now};
            for (IPlayerActions* r : receivers) {
                switch (i) {
                    case 0: r->OnFire(ctx); break;
                    case 1: r->OnLeftFire(ctx); break;
                    case 2: r->OnRightFire(ctx); break;
                    case 3: r->OnMove(ctx); break;
                    case 4: r->OnEscape(ctx); break;
                    default: r->OnScreenShot(ctx); break;
                }
            }
        }
    }
}

// Drops the borrowed pointers, then the asset that owns what they point to. Afterwards
// pollCallbacks returns at once, but the accessors of PlayerActions dereference these pointers and
// so need a map that has not been disposed.
void PlayerInput::Dispose() {
    m_PlayerActionsCallbackInterfaces.clear();
    m_Player = nullptr;
    m_Player_Fire = m_Player_LeftFire = m_Player_RightFire = nullptr;
    m_Player_Move = m_Player_Escape = m_Player_ScreenShot = nullptr;
    asset.reset();
}
