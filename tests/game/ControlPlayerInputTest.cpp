// The action map "Player" as the game declares it: its actions, bindings and schemes, the values
// the key dispatcher reads from it, and the callback receivers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"

using namespace engine;

namespace {

struct ControlPlayerInput : ::testing::Test {
    Input input;
    PlayerInput map;
    // Enables the map and runs one frame without events, so each test starts from actions that
    // have been updated once with nothing pressed.
    void SetUp() override {
        map.Enable();
        frame([] {});
    }
    // Plays one input frame. Keys pressed in it stay down in later frames until a release event is
    // sent, which the tests use to build up combinations.
    template <class F>
    void frame(F&& events) {
        // The order matters: the frame is opened, the events arrive in it, and only then do the
        // actions take their values from the input.
        input.beginFrame();
        events();
        InputActionMap::updateAll(input);
    }
};

}  // namespace

// Checks the order as well as the content, since the map is walked alongside the table. Each
// accessor must return the very object the map holds, which the address comparison proves.
TEST_F(ControlPlayerInput, ActionsInOrderWithTheirKinds) {
    struct Want {
        const char* name;
        InputAction::Kind kind;
        const char* control;
        InputAction* accessor;
    } want[] = {
        {"Fire", InputAction::Kind::PassThrough, "Button", &map.Player.Fire()},
        {"LeftFire", InputAction::Kind::PassThrough, "Button", &map.Player.LeftFire()},
        {"RightFire", InputAction::Kind::PassThrough, "Button", &map.Player.RightFire()},
        {"Move", InputAction::Kind::PassThrough, "Vector2", &map.Player.Move()},
        {"Escape", InputAction::Kind::Button, "Button", &map.Player.Escape()},
        {"ScreenShot", InputAction::Kind::Button, "Button", &map.Player.ScreenShot()},
    };
    // The loop below indexes the table by position, so a map with more actions would run past its
    // end; the test stops here if the sizes differ.
    ASSERT_EQ(map.actions().size(), std::size(want));
    int i = 0;
    for (auto& action : map) {
        EXPECT_EQ(action->name(), want[i].name);
        EXPECT_EQ(action->kind(), want[i].kind) << want[i].name;
        EXPECT_EQ(action->expectedControlType(), want[i].control) << want[i].name;
        EXPECT_EQ(action.get(), want[i].accessor) << want[i].name;
        EXPECT_TRUE(map.Contains(action.get()));
        ++i;
    }
    EXPECT_EQ(&map.Player.Get(), map.m_Player);
    EXPECT_EQ(map.m_Player->name(), "Player");
    EXPECT_EQ(map.asset->name(), "PlayerInput");
}

// The table has 17 rows, but the map's list is flat: each of the five composites is followed by
// its four parts, which makes 17 + 5 * 4 = 37 entries.
TEST_F(ControlPlayerInput, SeventeenBindingsWithTheirGroups) {
    // Top-level entries only; a composite's parts follow it, each in the composite's group.
    struct Want {
        const char* action;
        const char* path;
        const char* group;
        // Empty for a plain binding; a filled list marks the row as a composite.
        std::vector<const char*> parts;  // up, down, left, right
    } want[] = {
        {"Fire", "<Keyboard>/space", "Keyboard", {}},
        {"Fire", "<Gamepad>/buttonSouth", "GamePad", {}},
        {"Fire", "<Joystick>/trigger", "Joystick", {}},
        {"LeftFire", "<Gamepad>/buttonWest", "GamePad", {}},
        {"LeftFire", "<Keyboard>/z", "Keyboard", {}},
        {"LeftFire", "<Keyboard>/leftBracket", "Keyboard", {}},
        {"RightFire", "<Gamepad>/buttonEast", "GamePad", {}},
        {"RightFire", "<Keyboard>/x", "Keyboard", {}},
        {"RightFire", "<Keyboard>/rightBracket", "Keyboard", {}},
        {"Move", "2DVector", "Keyboard", {"<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d"}},
        {"Move",
         "2DVector",
         "Keyboard",
         {"<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"}},
        {"Move",
         "2DVector",
         "GamePad",
         {"<Gamepad>/dpad/up", "<Gamepad>/dpad/down", "<Gamepad>/dpad/left", "<Gamepad>/dpad/right"}},
        {"Move",
         "2DVector(mode=2)",
         "GamePad",
         {"<Gamepad>/leftStick/up", "<Gamepad>/leftStick/down", "<Gamepad>/leftStick/left",
          "<Gamepad>/leftStick/right"}},
        {"Move",
         "2DVector(mode=2)",
         "Joystick",
         {"<Joystick>/stick/up", "<Joystick>/stick/down", "<Joystick>/stick/left", "<Joystick>/stick/right"}},
        {"ScreenShot", "<Keyboard>/p", "Keyboard", {}},
        {"Escape", "<Keyboard>/escape", "Keyboard", {}},
        {"Escape", "<Gamepad>/select", "GamePad", {}},
    };
    const char* partNames[] = {"up", "down", "left", "right"};
    const auto& b = map.bindings();
    // Position in the flat list. It moves on by one for a plain binding and by five for a
    // composite with its parts, and is checked against the size before each access.
    size_t at = 0;
    for (auto& w : want) {
        ASSERT_LT(at, b.size());
        EXPECT_EQ(b[at].action, w.action) << "binding " << at;
        EXPECT_EQ(b[at].path, w.path) << "binding " << at;
        EXPECT_FALSE(b[at].isPartOfComposite) << "binding " << at;
        EXPECT_EQ(b[at].isComposite, !w.parts.empty()) << "binding " << at;
        // For a composite the row's group is looked for on its parts, while the entry itself must
        // have an empty one.
        EXPECT_EQ(b[at].groups, w.parts.empty() ? w.group : "") << "a composite belongs to no group";
        ++at;
        for (size_t p = 0; p < w.parts.size(); ++p, ++at) {
            ASSERT_LT(at, b.size());
            EXPECT_TRUE(b[at].isPartOfComposite) << w.parts[p];
            EXPECT_EQ(b[at].name, partNames[p]) << w.parts[p];
            EXPECT_EQ(b[at].path, w.parts[p]);
            EXPECT_EQ(b[at].groups, w.group) << w.parts[p];
        }
    }
    // Reaching exactly the end proves that the map has no binding beyond those in the table.
    EXPECT_EQ(at, b.size());

    InputAction* found = nullptr;
    // Paths are matched without regard to case. Index 4 counts from 0 in the flat list: three Fire
    // bindings, then the gamepad one of LeftFire, then z.
    EXPECT_EQ(map.FindBinding({"", "<keyboard>/Z", "", "", false, false}, found), 4);
    EXPECT_EQ(found, &map.Player.LeftFire());
    // A miss returns -1 and also clears found, which still pointed at LeftFire from the search
    // before.
    EXPECT_EQ(map.FindBinding({"", "<Keyboard>/q", "", "", false, false}, found), -1);
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(map.bindingMask());
    EXPECT_FALSE(map.devices());
}

// The three indexes stay -1 until their accessor is called. Filling the table below calls all
// three, so the checks for -1 have to come before it.
TEST_F(ControlPlayerInput, SchemesAreLookedUpOnFirstUse) {
    ASSERT_EQ(map.controlSchemes().size(), 3u);
    EXPECT_EQ(map.m_GamePadSchemeIndex, -1);
    EXPECT_EQ(map.m_KeyboardSchemeIndex, -1);
    EXPECT_EQ(map.m_JoystickSchemeIndex, -1);
    struct Want {
        const InputControlScheme& scheme;
        const char* name;
        const char* device;
    } want[] = {
        {map.GamePadScheme(), "GamePad", "<Gamepad>"},
        {map.KeyboardScheme(), "Keyboard", "<Keyboard>"},
        {map.JoystickScheme(), "Joystick", "<Joystick>"},
    };
    for (int i = 0; i < 3; ++i) {
        // Comparing addresses shows that the accessor returns the element in the map's own list
        // and not a copy.
        EXPECT_EQ(&want[i].scheme, &map.controlSchemes()[size_t(i)]) << "schemes in order";
        EXPECT_EQ(want[i].scheme.name, want[i].name);
        EXPECT_EQ(want[i].scheme.bindingGroup, want[i].name);
        ASSERT_EQ(want[i].scheme.devices.size(), 1u);
        EXPECT_EQ(want[i].scheme.devices[0].devicePath, want[i].device);
        EXPECT_FALSE(want[i].scheme.devices[0].isOptional);
    }
    EXPECT_EQ(map.m_GamePadSchemeIndex, 0);
    EXPECT_EQ(map.m_KeyboardSchemeIndex, 1);
    EXPECT_EQ(map.m_JoystickSchemeIndex, 2);
}

// A name may carry the map's name in front and is matched without regard to case. An unknown name
// gives null, or an exception when the second argument is true. After Dispose even "Fire" is no
// longer found.
TEST_F(ControlPlayerInput, LookupsByNameAndPath) {
    EXPECT_EQ(map.FindAction("Player/Move"), &map.Player.Move());
    EXPECT_EQ(map.FindAction("rightfire"), &map.Player.RightFire());
    EXPECT_EQ(map.FindAction("Jump"), nullptr);
    EXPECT_THROW(map.FindAction("Jump", true), std::invalid_argument);
    map.Dispose();
    EXPECT_EQ(map.FindAction("Fire"), nullptr);
    EXPECT_TRUE(map.bindings().empty());
}

TEST_F(ControlPlayerInput, KeyboardPadAndDisable) {
    // One over the square root of two: the length of each part when two keys at right angles give
    // a direction of length 1.
    const float d = 0.70710678f;
    EXPECT_TRUE(map.Player.enabled());
    frame([&] { input.keyEvent(SDL_SCANCODE_A, true); });
    EXPECT_EQ(map.Player.Move().readVector2(), Vec2(-1, 0));
    // A is still held from the frame before, so the sum (-1, 1) is brought to length 1, about
    // (-0.707, 0.707).
    frame([&] { input.keyEvent(SDL_SCANCODE_W, true); });
    EXPECT_NEAR(map.Player.Move().readVector2().x, -d, 1e-4f);
    EXPECT_NEAR(map.Player.Move().readVector2().y, d, 1e-4f);
    // A and W are still down, yet Move now reports the stick alone.
    frame([&] { input.stickEvent(0.5f, 0); });
    EXPECT_EQ(map.Player.Move().readVector2(), Vec2(0.5f, 0));  // analog, not normalised

    frame([&] { input.keyEvent(SDL_SCANCODE_RIGHTBRACKET, true); });
    EXPECT_EQ(map.Player.RightFire().readFloat(), 1.f);
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_X, true); });
    EXPECT_EQ(map.Player.LeftFire().readFloat(), 1.f);
    frame([&] { input.keyEvent(SDL_SCANCODE_P, true); });
    EXPECT_TRUE(map.Player.ScreenShot().isPressed());

    // The right bracket was never released and no frame runs in between, so the 0 read below comes
    // from disabling the map alone.
    map.Disable();
    EXPECT_FALSE(map.Player.enabled());
    EXPECT_EQ(map.Player.RightFire().readFloat(), 0.f);
}

namespace {

// Writes each call down as the action's name and its phase, so a test can compare both the calls
// and their order with a list.
struct Receiver : PlayerInput::IPlayerActions {
    std::vector<std::string> log;
    static const char* phase(const PlayerInput::CallbackContext& c) {
        using P = PlayerInput::CallbackContext::Phase;
        // Whatever is neither Started nor Performed is written as "canceled".
        return c.phase == P::Started ? "started" : c.phase == P::Performed ? "performed" : "canceled";
    }
    void note(const char* what, const PlayerInput::CallbackContext& c) {
        log.push_back(std::string(what) + " " + phase(c));
    }
    void OnFire(const PlayerInput::CallbackContext& c) override { note("fire", c); }
    void OnLeftFire(const PlayerInput::CallbackContext& c) override { note("leftFire", c); }
    void OnRightFire(const PlayerInput::CallbackContext& c) override { note("rightFire", c); }
    void OnMove(const PlayerInput::CallbackContext& c) override { note("move", c); }
    void OnEscape(const PlayerInput::CallbackContext& c) override { note("escape", c); }
    void OnScreenShot(const PlayerInput::CallbackContext& c) override { note("screenShot", c); }
};

}  // namespace

// Adding the same receiver twice or adding null leaves one entry. A receiver hears nothing while
// the frame runs; pollCallbacks delivers the changes afterwards.
TEST_F(ControlPlayerInput, CallbackReceiversAreRegisteredOnceAndToldOfChanges) {
    Receiver a, b;
    map.AddCallbacks(&a);
    map.AddCallbacks(&a);
    map.AddCallbacks(nullptr);
    EXPECT_EQ(map.m_PlayerActionsCallbackInterfaces.size(), 1u);

    // Both keys go down in one frame. Each action that was idle reports two phases, started and
    // performed, and Fire's pair comes before Move's.
    frame([&] {
        input.keyEvent(SDL_SCANCODE_SPACE, true);
        input.keyEvent(SDL_SCANCODE_D, true);
    });
    map.pollCallbacks();
    EXPECT_EQ(a.log, (std::vector<std::string>{"fire started", "fire performed", "move started", "move performed"}));
    a.log.clear();
    // D is still held, so W only turns Move from right to diagonal. An action already under way
    // reports performed again, without a new started.
    frame([&] { input.keyEvent(SDL_SCANCODE_W, true); });
    map.pollCallbacks();
    EXPECT_EQ(a.log, (std::vector<std::string>{"move performed"}));
    a.log.clear();
    // A release gives a single canceled, while the Escape press in the same frame gives its two
    // phases. Move has not changed and stays silent.
    frame([&] {
        input.keyEvent(SDL_SCANCODE_SPACE, false);
        input.keyEvent(SDL_SCANCODE_ESCAPE, true);
    });
    map.pollCallbacks();
    EXPECT_EQ(a.log, (std::vector<std::string>{"fire canceled", "escape started", "escape performed"}));

    // SetCallbacks replaces the whole list, so the first receiver drops out without being removed
    // by hand.
    map.SetCallbacks(&b);
    EXPECT_EQ(map.m_PlayerActionsCallbackInterfaces, (std::vector<PlayerInput::IPlayerActions*>{&b}));
    // Removing through Player acts on the same list as the map's own methods. It also leaves no
    // pointer to the two local receivers, which end before the map does.
    map.Player.RemoveCallbacks(&b);
    EXPECT_TRUE(map.m_PlayerActionsCallbackInterfaces.empty());
}

// ensureCreated hands out one map for the process and stores its address in Balance. After a reset
// has cleared that reference, the next call puts it back without making a second map.
TEST(ControlPlayerInputProcess, OneEnabledMapForTheWholeRun) {
    Balance::resetToDefaults();
    PlayerInput& first = PlayerInput::ensureCreated();
    EXPECT_EQ(Balance::playerInput, &first);
    EXPECT_TRUE(first.Player.enabled());
    Balance::resetToDefaults();  // clears the reference, not the map
    EXPECT_EQ(&PlayerInput::ensureCreated(), &first);
    EXPECT_EQ(Balance::playerInput, &first);
    // Leaves the Balance reference cleared for later tests.
    Balance::resetToDefaults();
}
