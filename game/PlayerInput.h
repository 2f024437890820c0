// PlayerInput.h -- the action map "Player": keyboard, gamepad and generic joystick as six actions.
//
// The map is held as an action-map description ("PlayerInput") and built by the engine's action
// service. One instance lives for the whole process (Balance::playerInput); the key dispatcher
// polls it every frame. No binding mask or device filter is ever set, so every binding is live.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputActions.h"

class PlayerInput {
public:
    // The embedded description: map "Player", 17 bindings, schemes GamePad, Keyboard, Joystick.
    static const char* const kDescription;

    // Builds the map; a missing map or action name throws std::invalid_argument, a description the
    // service refuses throws std::runtime_error.
    PlayerInput();
    ~PlayerInput();

    // The process's one map: made and enabled on the first call, kept for the whole run, and put
    // into Balance::playerInput (again, should a reset of Balance have cleared it).
    static PlayerInput& ensureCreated();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    // What a callback receiver is told: which action, which phase, and its value at that moment.
    struct CallbackContext {
        enum class Phase { Started, Performed, Canceled };
        engine::InputAction* action = nullptr;
        Phase phase = Phase::Performed;
        engine::Vec2 value;
        float readFloat() const { return value.x; }
        engine::Vec2 readVector2() const { return value; }
    };
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnFire(const CallbackContext&) = 0;
        virtual void OnLeftFire(const CallbackContext&) = 0;
        virtual void OnRightFire(const CallbackContext&) = 0;
        virtual void OnMove(const CallbackContext&) = 0;
        virtual void OnEscape(const CallbackContext&) = 0;
        virtual void OnScreenShot(const CallbackContext&) = 0;
    };

    // The action set of the map "Player".
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInput& owner) : owner_(&owner) {}
        engine::InputAction& Fire() const { return *owner_->m_Player_Fire; }
        engine::InputAction& LeftFire() const { return *owner_->m_Player_LeftFire; }
        engine::InputAction& RightFire() const { return *owner_->m_Player_RightFire; }
        engine::InputAction& Move() const { return *owner_->m_Player_Move; }
        engine::InputAction& Escape() const { return *owner_->m_Player_Escape; }
        engine::InputAction& ScreenShot() const { return *owner_->m_Player_ScreenShot; }
        engine::InputActionMap& Get() const { return *owner_->m_Player; }
        void Enable() const { Get().enable(); }
        void Disable() const { Get().disable(); }
        bool enabled() const { return Get().enabled(); }
        void AddCallbacks(IPlayerActions* receiver) const { owner_->AddCallbacks(receiver); }
        void RemoveCallbacks(IPlayerActions* receiver) const { owner_->RemoveCallbacks(receiver); }
        void SetCallbacks(IPlayerActions* receiver) const { owner_->SetCallbacks(receiver); }

    private:
        PlayerInput* owner_;
    };
    PlayerActions Player{*this};

    void Enable();
    void Disable();

    // Forwarded to the built map.
    engine::InputAction* FindAction(const std::string& nameOrPath, bool throwIfNotFound = false) const;
    // Index (among the map's bindings) of the first binding whose non-empty fields all match
    // `mask`, with its action in `action`; -1 and null when none does.
    int FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const;
    bool Contains(const engine::InputAction* action) const;
    const std::vector<engine::InputBinding>& bindings() const;
    const std::vector<engine::InputControlScheme>& controlSchemes() const;
    // Never set by the game: every binding and every device takes part.
    std::optional<engine::InputBinding> bindingMask() const { return std::nullopt; }
    std::optional<std::vector<std::string>> devices() const { return std::nullopt; }
    const std::vector<std::unique_ptr<engine::InputAction>>& actions() const;
    auto begin() const { return actions().begin(); }
    auto end() const { return actions().end(); }

    const engine::InputControlScheme& GamePadScheme();
    const engine::InputControlScheme& KeyboardScheme();
    const engine::InputControlScheme& JoystickScheme();

    // A receiver is registered once; null or one already in the list is ignored.
    void AddCallbacks(IPlayerActions* receiver);
    void RemoveCallbacks(IPlayerActions* receiver);
    void SetCallbacks(IPlayerActions* receiver);
    // Tells the receivers what changed since the last call: pass-through actions report
    // Started+Performed when they leave 0, Performed on each further change and Canceled when they
    // return to 0; button actions Started+Performed on press and Canceled on release. The action
    // service raises no events itself, so whoever registers a receiver calls this once a frame,
    // after the maps were updated.
    void pollCallbacks();

    void Dispose();

    // The built map (null after Dispose).
    std::unique_ptr<engine::InputActionAsset> asset;
    engine::InputActionMap* m_Player = nullptr;
    engine::InputAction* m_Player_Fire = nullptr;
    engine::InputAction* m_Player_LeftFire = nullptr;
    engine::InputAction* m_Player_RightFire = nullptr;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_Escape = nullptr;
    engine::InputAction* m_Player_ScreenShot = nullptr;
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
    int32_t m_GamePadSchemeIndex = -1;
    int32_t m_KeyboardSchemeIndex = -1;
    int32_t m_JoystickSchemeIndex = -1;

private:
    const engine::InputControlScheme& scheme(int32_t& cachedIndex, const char* name);
    std::vector<engine::Vec2> lastValues_;  // per action, for pollCallbacks
    std::vector<bool> lastPressed_;
};
