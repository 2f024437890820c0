// Input dispatch in the game scene: the command table, the touch and key dispatchers over real
// frames with the real action map and input state, the level-opening pause, and the fire buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/actors/Cast.h"
#include "game/actors/Runner.h"
#include "game/control/JoystickDispatcher.h"
#include "game/control/KeyControl.h"
#include "game/control/TouchDispatcher.h"
#include "game/levels/CreateLevel.h"
#include "tests/game/ScenePhases.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

// Records every call the dispatchers make, as "left", "fire", "fireConst 1", "bigFire", "stopBigFire".
class FakeRunner : public RunnerPort {
public:
    void setRun(const std::string& command) override { calls.push_back(command); }
    void setFire() override { calls.push_back("fire"); }
    void setFireConst(int side) override { calls.push_back("fireConst " + std::to_string(side)); }
    void startBigFire() override { calls.push_back("bigFire"); }
    void stopBigFire() override { calls.push_back("stopBigFire"); }
    bool onChain() const override { return chain; }
    Calls calls;
    bool chain = false;
};

// One scene object with both dispatchers, the player map over a fresh input state, and a frame
// loop in the app's order: edges cleared, events, the action maps, then the scene's phases.
class ControlDispatch : public ::testing::Test {
protected:
    Clock clock;
    SceneManager scenes;
    Input input;
    std::unique_ptr<PlayerInput> playerInput;
    FakeRunner runner;
    TouchDispatcher* touch = nullptr;
    KeyControl* keys = nullptr;

    void SetUp() override {
        Balance::resetToDefaults();
        services().clock = &clock;
        services().scenes = &scenes;
        services().input = &input;
        playerInput = std::make_unique<PlayerInput>();
        playerInput->Enable();
        Balance::playerInput = playerInput.get();
        scenes.registerScene("game", [](Scene&) {});
        scenes.load("game");
        scenes.applyPendingLoad();
        auto& obj = scenes.current()->createObject("control");
        touch = &obj.addComponent<TouchDispatcher>();
        keys = &obj.addComponent<KeyControl>();
        scenes.current()->awakeNew();
        touch->startSystem(runner);
        // Play under way: the opening pause has been left.
        Balance::setPause = false;
        Balance::pauseStart = false;
        frame();
        runner.calls.clear();
    }
    void TearDown() override {
        scenes.unloadCurrent();
        Balance::resetToDefaults();
        services() = Services{};
    }

    // One frame; returns the calls made in it.
    template <class F>
    Calls frame(F&& events) {
        runner.calls.clear();
        input.beginFrame();
        events();
        InputActionMap::updateAll(input);
        runSceneFrame(clock, *scenes.current(), 1.0 / 60);
        return runner.calls;
    }
    Calls frame() {
        return frame([] {});
    }
    void key(const char* name, bool down) { input.keyEvent(*Input::scancodeFromName(name), down); }
    void pad(SDL_GameControllerButton b, bool down) { input.padButtonEvent(b, down); }
    // The command in force after a frame: the last direction command sent.
    static std::string inForce(const Calls& calls) {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (*it != "fire" && *it != "bigFire" && *it != "stopBigFire" && it->rfind("fireConst", 0) != 0) return *it;
        return "";
    }
    void fingers(int count) {
        for (int i = 1; i <= count; ++i) input.touchEvent(Touch::Phase::Began, i, {100.f * i, 600});
    }
};

}  // namespace

// Every combination of the four flags against the table of first matching rows.
TEST(ControlCommandTable, FirstMatchingRowDecides) {
    struct Case {
        bool l, r, u, d;
        RunCommands expected;
    } cases[] = {
        {0, 0, 0, 0, {"stop", ""}},     {1, 0, 1, 0, {"leftUp", ""}},    {1, 1, 1, 0, {"leftUp", ""}},
        {1, 0, 1, 1, {"leftUp", ""}},   {1, 1, 1, 1, {"leftUp", ""}},    {0, 1, 1, 0, {"rightUp", ""}},
        {0, 1, 1, 1, {"rightUp", ""}},  {0, 0, 1, 1, {"down", "up"}},    {0, 0, 1, 0, {"up", ""}},
        {1, 0, 0, 1, {"leftDown", ""}}, {1, 1, 0, 1, {"leftDown", ""}},  {0, 1, 0, 1, {"rightDown", ""}},
        {0, 0, 0, 1, {"down", ""}},     {1, 1, 0, 0, {"left", "right"}}, {1, 0, 0, 0, {"left", ""}},
        {0, 1, 0, 0, {"right", ""}},
    };
    static_assert(std::size(cases) == 16);
    for (auto& c : cases) EXPECT_EQ(chooseRunCommands(c.l, c.r, c.u, c.d), c.expected) << c.l << c.r << c.u << c.d;
}

TEST_F(ControlDispatch, TwoCommandRowsSendBothAndTheSecondIsInForce) {
    touch->setUpTouch(true);
    touch->setDownTouch(true);
    EXPECT_EQ(frame([&] { fingers(2); }), (Calls{"down", "up"}));
    frame([&] {
        touch->setUpTouch(false);
        touch->setDownTouch(false);
        touch->setLeftTouch(true);
        touch->setRightTouch(true);
    });
    EXPECT_EQ(frame(), (Calls{"left", "right"}));
}

TEST_F(ControlDispatch, NoFingerAndNoKeySendsStopEveryFrame) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(), Calls{"stop"}) << "frame " << i;
    // A held touch flag does not matter without a finger on the screen.
    touch->setLeftTouch(true);
    EXPECT_EQ(frame(), Calls{"stop"});
}

TEST_F(ControlDispatch, FingerCountDecidesBetweenFlagsAndStop) {
    touch->setLeftTouch(true);
    EXPECT_EQ(frame([&] { fingers(8); }), Calls{"left"});
    EXPECT_EQ(frame([&] { input.touchEvent(Touch::Phase::Began, 9, {900, 600}); }), Calls{"stop"});
    // Nine fingers do not continue a BigFire request either.
    touch->setBigFireOn();
    EXPECT_EQ(frame(), Calls{"stop"});
    EXPECT_EQ(frame([&] { input.touchEvent(Touch::Phase::Ended, 9, {900, 600}); }), (Calls{"bigFire", "left"}));
}

TEST_F(ControlDispatch, KeysSpeakAfterTheTouchDispatcher) {
    // Without a finger the touch dispatcher says "stop" first; the key dispatcher's command comes last.
    EXPECT_EQ(frame([&] { key("a", true); }), (Calls{"stop", "left"}));
    EXPECT_LT(TouchDispatcher::kExecutionOrder, KeyControl::kExecutionOrder);
}

TEST_F(ControlDispatch, KeyboardAndStickGiveCommands) {
    struct Case {
        const char* why;
        std::vector<const char*> keys;
        Vec2 stick;
        const char* expected;
    } cases[] = {
        {"a alone", {"a"}, {}, "left"},
        {"a and w", {"a", "w"}, {}, "leftUp"},  // 0.7071 on both axes: a diagonal
        {"arrows", {"right", "down"}, {}, "rightDown"},
        {"stick (0.9, 0.75): both beyond 0.7, 0.15 apart", {}, {0.9f, 0.75f}, "rightUp"},
        {"stick (0.95, 0.6): only right beyond 0.7", {}, {0.95f, 0.6f}, "right"},
        {"stick (-0.3, -0.8) away from a chain", {}, {-0.3f, -0.8f}, "down"},
        {"stick (-0.8, 0.75): 0.05 apart", {}, {-0.8f, 0.75f}, "leftUp"},
        {"stick (0.75, -1): 0.25 apart", {}, {0.75f, -1.f}, "rightDown"},
        {"stick (0.72, -1): 0.28 apart, still both", {}, {0.72f, -1.f}, "rightDown"},
        {"stick (-0.71, -1): 0.29 apart", {}, {-0.71f, -1.f}, "leftDown"},
        {"stick (0.1, -0.95): down only", {}, {0.1f, -0.95f}, "down"},
    };
    for (auto& c : cases) {
        // From rest.
        frame([&] {
            for (auto* k : {"a", "w", "s", "d", "left", "right", "up", "down"}) key(k, false);
            input.stickEvent(0, 0);
        });
        frame();
        Calls calls = frame([&] {
            for (auto* k : c.keys) key(k, true);
            if (c.stick.sqrLength() > 0) input.stickEvent(c.stick.x, c.stick.y);
        });
        EXPECT_EQ(inForce(calls), c.expected) << c.why;
        // Held: the same command again next frame.
        EXPECT_EQ(inForce(frame()), c.expected) << c.why << " (held)";
    }
}

TEST_F(ControlDispatch, StickPulledBackBelowThresholdStops) {
    EXPECT_EQ(inForce(frame([&] { input.stickEvent(1, 0); })), "right");
    // (0.5, 0.2) is no longer beyond 0.7 on either axis, and its length is below 0.7.
    EXPECT_EQ(frame([&] { input.stickEvent(0.5f, 0.2f); }), (Calls{"stop", "stop"}));
    EXPECT_FALSE(touch->getRight());
    // Nothing held any more: the key dispatcher is silent, only the touch dispatcher's stop remains.
    EXPECT_EQ(frame(), Calls{"stop"});
}

TEST_F(ControlDispatch, AxisWithinThresholdKeepsItsFlagsFromTheLastFrame) {
    EXPECT_EQ(inForce(frame([&] { input.stickEvent(-0.9f, 0.9f); })), "leftUp");
    // x drops to -0.65: left is kept from before and up is still beyond; 0.25 apart stays diagonal.
    EXPECT_EQ(inForce(frame([&] { input.stickEvent(-0.65f, 0.9f); })), "leftUp");
    // 0.4 apart: the diagonal resolves to the larger axis.
    EXPECT_EQ(inForce(frame([&] { input.stickEvent(-0.5f, 0.9f); })), "up");
}

TEST_F(ControlDispatch, ChainRuleDropsStraightDown) {
    runner.chain = true;
    // On a chain, pulled down with a sideways part below 0.7: down only, even with left at -0.3.
    EXPECT_EQ(frame([&] { input.stickEvent(-0.3f, -0.8f); }), (Calls{"stop", "down"}));
    EXPECT_TRUE(touch->getDown());
    EXPECT_FALSE(touch->getLeft());
    // A frame under the chain rule examines no fire action.
    EXPECT_EQ(frame([&] { key("space", true); }), (Calls{"stop", "down"}));
    EXPECT_FALSE(touch->getFire());
    // Sideways beyond 0.7: the ordinary rules apply (and the held space is now seen).
    Calls calls = frame([&] { input.stickEvent(-0.8f, -0.8f); });
    EXPECT_EQ(calls, (Calls{"stop", "fire", "bigFire", "leftDown"}));
    // Not pulled down far enough: no chain rule.
    frame([&] {
        key("space", false);
        input.stickEvent(0, 0);
    });
    EXPECT_EQ(inForce(frame([&] { input.stickEvent(0.f, -0.55f); })), "stop");
}

TEST_F(ControlDispatch, FirePressAtTheOpeningPauseEndsThePauseWithoutFiring) {
    Balance::setPause = true;
    Balance::pauseStart = true;
    Calls calls = frame([&] { key("space", true); });
    EXPECT_FALSE(Balance::setPause);
    EXPECT_FALSE(Balance::pauseStart);
    // No single shot; the BigFire request of the held button runs from here on.
    EXPECT_EQ(calls, (Calls{"bigFire", "stop"}));
    EXPECT_EQ(frame(), (Calls{"stop", "bigFire", "stop"}));
    EXPECT_EQ(frame([&] { key("space", false); }), (Calls{"stop", "stopBigFire"}));
}

TEST_F(ControlDispatch, DirectionAtTheOpeningPauseEndsThePause) {
    Balance::setPause = true;
    Balance::pauseStart = true;
    EXPECT_TRUE(frame([&] { key("left", true); }).empty());
    // The touch dispatcher sees the flags next frame, ends the pause and sends nothing itself.
    EXPECT_EQ(frame(), Calls{"left"});
    EXPECT_FALSE(Balance::setPause);
    EXPECT_FALSE(Balance::pauseStart);
}

TEST_F(ControlDispatch, AnyOtherPauseSendsAndFiresNothing) {
    Balance::setPause = true;  // the pause window, a death or a level's end
    EXPECT_TRUE(frame([&] {
                    key("space", true);
                    key("a", true);
                    fingers(1);
                }).empty());
    touch->setFire1();
    touch->setFire2();
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(Balance::setPause);
    EXPECT_TRUE(touch->getLeft());  // the flags still follow the controls
}

TEST_F(ControlDispatch, FireOperations) {
    struct Case {
        const char* why;
        int numButtons;
        void (TouchDispatcher::*op)();
        Calls expected;
    } cases[] = {
        {"fire 1 with 5 buttons: facing direction", 5, &TouchDispatcher::setFire1, {"fire"}},
        {"fire 1 with 6 buttons: to the right", 6, &TouchDispatcher::setFire1, {"fireConst 1"}},
        {"fire 1 with 4 buttons: nothing", 4, &TouchDispatcher::setFire1, {}},
        {"fire 2: to the left", 5, &TouchDispatcher::setFire2, {"fireConst 3"}},
        {"pad fire", 6, &TouchDispatcher::setFireGamePad, {"fire"}},
        {"pad left fire", 6, &TouchDispatcher::setFireGamePad_left, {"fireConst 3"}},
        {"pad right fire", 6, &TouchDispatcher::setFireGamePad_right, {"fireConst 1"}},
    };
    for (auto& c : cases) {
        Balance::numButtons = c.numButtons;
        runner.calls.clear();
        (touch->*c.op)();
        EXPECT_EQ(runner.calls, c.expected) << c.why;
    }
}

TEST_F(ControlDispatch, PadButtonsReachTheirFireOperations) {
    struct Case {
        SDL_GameControllerButton button;
        const char* expected;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "fire"},
        {SDL_CONTROLLER_BUTTON_X, "fireConst 3"},
        {SDL_CONTROLLER_BUTTON_B, "fireConst 1"},
    };
    for (auto& c : cases) {
        Calls pressed = frame([&] { pad(c.button, true); });
        EXPECT_EQ(pressed, (Calls{"stop", c.expected, "bigFire", "stop"})) << c.expected;
        EXPECT_EQ(frame(), (Calls{"stop", "bigFire", "stop"})) << c.expected << " held";
        EXPECT_EQ(frame([&] { pad(c.button, false); }), (Calls{"stop", "stopBigFire"})) << c.expected;
        EXPECT_FALSE(Balance::pressFireButtonDown);
    }
}

TEST_F(ControlDispatch, HeldFireWithAFingerContinuesBigFireTwicePerFrame) {
    touch->setFire1();
    touch->setBigFireOn();
    EXPECT_TRUE(Balance::pressFireButtonDown);
    EXPECT_EQ(frame([&] {
                  fingers(1);
                  pad(SDL_CONTROLLER_BUTTON_A, true);
              }),
              (Calls{"bigFire", "stop", "fire", "bigFire", "stop"}));
}

TEST_F(ControlDispatch, DisabledButtonsIgnoreTouchButStillTakeDirectFlagsAndFire) {
    Balance::onDisableButtons = true;
    touch->setLeftTouch(true);
    touch->setUpTouch(true);
    EXPECT_FALSE(touch->getLeft());
    EXPECT_FALSE(touch->getUp());
    touch->setRight(true);
    EXPECT_TRUE(touch->getRight());
    Balance::numButtons = 5;
    touch->setFire1();
    EXPECT_EQ(runner.calls, Calls{"fire"});
    // A release while disabled does not clear a flag set before either.
    Balance::onDisableButtons = false;
    touch->setDownTouch(true);
    Balance::onDisableButtons = true;
    touch->setDownTouch(false);
    EXPECT_TRUE(touch->getDown());
}

TEST(ControlTouch, InertUntilStarted) {
    Balance::resetToDefaults();
    Balance::setPause = false;
    Balance::pauseStart = false;
    FakeRunner runner;
    Scene scene("s");
    auto& touch = scene.createObject("control").addComponent<TouchDispatcher>();
    scene.awakeNew();
    touch.setLeftTouch(true);
    touch.setRun();
    touch.setFire1();
    touch.update();
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(touch.working());
    // BigFire on is the one operation that does not wait for the start.
    touch.setBigFireOn();
    EXPECT_TRUE(Balance::pressFireButtonDown);
    touch.startSystem(runner);
    touch.setRun();
    EXPECT_EQ(runner.calls, (Calls{"bigFire", "left"}));
    Balance::resetToDefaults();
}

TEST_F(ControlDispatch, FirePressedAndReleasedBeforeTheStartLeavesNoRequest) {
    TouchDispatcher& fresh = scenes.current()->createObject("control2").addComponent<TouchDispatcher>();
    scenes.current()->awakeNew();
    fresh.setBigFireOn();
    fresh.setBigFireOff();  // still loading: the runner is not told, but the request is gone
    EXPECT_FALSE(fresh.getFire());
    EXPECT_FALSE(Balance::pressFireButtonDown);
    FakeRunner other;
    fresh.startSystem(other);
    fresh.setLeft(true);
    fresh.setRun();
    EXPECT_EQ(other.calls, Calls{"left"});
}

TEST(ControlTouch, StartSystemWithoutARunnerObjectDoesNotCrash) {
    Balance::resetToDefaults();
    Balance::setPause = false;
    Balance::pauseStart = false;
    Scene scene("s");
    auto& touch = scene.createObject("control").addComponent<TouchDispatcher>();
    scene.awakeNew();
    touch.startSystem();  // no cast, so no runner
    EXPECT_TRUE(touch.working());
    touch.setLeft(true);
    touch.setRun();
    touch.setFire1();
    touch.setBigFireOn();
    touch.setBigFireOff();
    EXPECT_FALSE(touch.hasRunner());
    Balance::resetToDefaults();
}

namespace {

// A runner as the builder casts him: his object and actor in the cast, the cast on him.
Runner& castRunner(Scene& scene, Cast& cast) {
    auto& o = scene.createObject("runnerObject");
    o.tag = "runner";
    o.addComponent<BoxCollider>(Vec2{0.6f, 0.9f});
    auto& r = o.addComponent<Runner>();
    r.cast = &cast;
    cast.runnerObject = &o;
    cast.runner = &r;
    return r;
}

}  // namespace

// The chain rules ask for a runner between his start and his end only: made but not started, or
// destroyed, he is none, though the cast still names the object the builder made.
TEST_F(ControlDispatch, TheCastsRunnerCountsFromHisStartUntilHeIsGone) {
    Scene& scene = *scenes.current();
    Cast cast;
    auto& dispatcher = scene.createObject("control2").addComponent<TouchDispatcher>();
    dispatcher.cast = &cast;
    Runner& r = castRunner(scene, cast);
    scene.awakeNew();
    EXPECT_FALSE(dispatcher.hasRunner());
    frame();
    ASSERT_TRUE(r.started());
    EXPECT_TRUE(dispatcher.hasRunner());
    r.onChain = true;
    EXPECT_TRUE(dispatcher.runnerOnChain());
    scene.destroy(&r.gameObject());
    frame();
    EXPECT_FALSE(dispatcher.hasRunner());
    EXPECT_FALSE(dispatcher.runnerOnChain());
}

// The builder owns the cast; if it goes first, the runner's own end must not reach the cast.
TEST_F(ControlDispatch, ABuilderGoneFirstLeavesTheRunnerNoCast) {
    Scene& scene = *scenes.current();
    auto& builder = scene.createObject("CreateLevel").addComponent<CreateLevel>();
    Runner& r = castRunner(scene, builder.cast);
    scene.awakeNew();
    frame();
    ASSERT_EQ(builder.cast.runnerOnStage, &r);
    scene.destroy(&builder.gameObject());
    frame();
    EXPECT_EQ(r.cast, nullptr);
    scene.destroy(&r.gameObject());
    frame();
}

namespace {

// A stick that a test holds without the UI system: 200 x 200 canvas units at the screen's centre,
// so a finger at (640 + 100 h, 360 - 100 v) deflects it by (h, v).
class HeldStick : public OnScreenJoystick {
public:
    void hold(Vec2 deflection) {
        Vec2 at{640 + 100 * deflection.x, 360 - 100 * deflection.y};
        if (heldBy_ < 0) {
            heldBy_ = 1;
            pointerDown(at);
        } else {
            pointerMove(at);
        }
    }
    void letGo() {
        pointerUp({640, 360}, false);
        heldBy_ = -1;
    }
};

class ControlJoystick : public ControlDispatch {
protected:
    HeldStick* stick = nullptr;
    JoystickDispatcher* joystick = nullptr;

    void SetUp() override {
        ControlDispatch::SetUp();
        Scene& s = *scenes.current();
        auto& stickObj = s.createObject("floatingJoystick");
        stickObj.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {200, 200});
        stick = &stickObj.addComponent<HeldStick>();
        stick->kind = JoystickKind::Fixed;
        auto& handle = s.createObject("handle", &stickObj);
        stick->handle = &handle.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {80, 80});
        joystick = &stickObj.addComponent<JoystickDispatcher>();
        joystick->floatingJoystick = stick;
        joystick->touchDispatcher = touch;
        s.awakeNew();
        frame();
    }
    // A frame with the stick held at `deflection` and its finger on the screen.
    Calls held(Vec2 deflection) {
        return frame([&] {
            if (!stick->isPressed()) input.touchEvent(Touch::Phase::Began, 1, {640, 360});
            stick->hold(deflection);
        });
    }
    Calls released() {
        return frame([&] {
            stick->letGo();
            input.touchEvent(Touch::Phase::Ended, 1, {640, 360});
        });
    }
};

}  // namespace

TEST_F(ControlJoystick, DeflectionGivesCommands) {
    struct Case {
        Vec2 deflection;
        const char* expected;
    } cases[] = {
        {{1, 0}, "right"},         {{-0.2f, 0}, "left"},         {{0.04f, 0.9f}, "up"},  // sideways within 0.05
        {{0.5f, 0.5f}, "rightUp"}, {{-0.3f, -0.5f}, "leftDown"},  // 0.2 apart
        {{0.9f, 0.3f}, "right"},  // 0.6 apart: the larger axis wins
        {{-0.2f, 0.7f}, "up"},     {{0.03f, 0.03f}, "stop"},  // inside 0.05 of the centre: at rest
    };
    for (auto& c : cases) {
        EXPECT_EQ(held(c.deflection), Calls{c.expected}) << c.deflection.x << ", " << c.deflection.y;
        EXPECT_NEAR(Balance::joyXY.x, c.deflection.x, 1e-4f);
        EXPECT_NEAR(Balance::joyXY.y, c.deflection.y, 1e-4f);
        EXPECT_EQ(released(), Calls{"stop"});
        EXPECT_EQ(Balance::joyXY, Vec2(0, 0));
    }
}

TEST_F(ControlJoystick, RestClearsOnlyTheFlagsItSet) {
    held({1, 0});
    EXPECT_TRUE(touch->getRight());
    released();
    EXPECT_FALSE(touch->getRight());
    EXPECT_FALSE(joystick->getRight());
    // A flag set by someone else survives the stick's rest.
    touch->setUp(true);
    frame();
    frame();
    EXPECT_TRUE(touch->getUp());
}

TEST_F(ControlJoystick, ChainRuleDropsStraightDownAndKeepsItsOwnFlags) {
    held({1, 0});
    runner.chain = true;
    held({0.02f, -0.9f});
    EXPECT_TRUE(touch->getDown());
    EXPECT_FALSE(touch->getRight());
    EXPECT_TRUE(joystick->getRight());  // its own flags are left as they were
    EXPECT_FALSE(joystick->getDown());
    // Off the chain the same deflection makes its own flags down only.
    runner.chain = false;
    EXPECT_EQ(held({0.02f, -0.9f}), Calls{"down"});
    EXPECT_FALSE(joystick->getRight());
    EXPECT_TRUE(joystick->getDown());
}

TEST_F(ControlJoystick, IdleWithoutTheJoystickLayout) {
    Balance::joystickOn = false;
    held({1, 0});
    EXPECT_FALSE(touch->getRight());
    EXPECT_EQ(Balance::joyXY, Vec2(0, 0));
}

TEST_F(ControlJoystick, AdaptiveStickReadsAfterAFixedOne) {
    // A dispatcher with both sticks reads the fixed one, then the adaptive one over it.
    Scene& s = *scenes.current();
    auto& fixedObj = s.createObject("fixedJoystick");
    fixedObj.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& fixed = fixedObj.addComponent<HeldStick>();
    joystick->fixedJoystick = &fixed;
    EXPECT_EQ(frame([&] {
                  input.touchEvent(Touch::Phase::Began, 2, {700, 360});
                  fixed.hold({-1, 0});
              }),
              Calls{"stop"});  // the adaptive one is at rest and wins
    EXPECT_EQ(held({0, 1}), Calls{"up"});
}
