// InputTest.cpp -- device state over frames, SDL event translation, script names, the recorder,
// and the action service driven with the game's player map.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/app/Script.h"
#include "engine/app/ScriptInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"

using namespace engine;

namespace {

// Builds a mouse button event with x and y in window coordinates, as SDL delivers them. Passing
// SDL_TOUCH_MOUSEID as which makes it look like a mouse event SDL derived from a touch screen.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// state is the mask of buttons held during the motion: 0 stands for hovering, SDL_BUTTON_LMASK for
// a drag with the left button.
SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 rather than in
// pixels. touchId is the same for every finger made here, which leaves fingerId alone to tell them
// apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Sets the scancode and leaves the layout-dependent key code at zero, so these tests rely on
// physical keys. A repeat other than 0 marks an event the system sent because the key stayed down.
SDL_Event keyboard(bool down, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

// Returns the first touch with this id in list order, or null. An id can be listed twice in a
// frame when it comes down again while its ended touch is still reported. Callers use the pointer
// at once and do not keep it over a frame.
const Touch* findTouch(const Input& in, int id) {
    for (auto& t : in.touches())
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

// --- devices ---

TEST(InputTest, KeyEdgesLastOneFrame) {
    Input in;
    in.beginFrame();
    in.keyEvent(SDL_SCANCODE_A, true);
    EXPECT_TRUE(in.key(SDL_SCANCODE_A));
    EXPECT_TRUE(in.keyPressed(SDL_SCANCODE_A));

    // beginFrame() drops the press and release edges but leaves the held state alone, so A still
    // reads as down without counting as pressed.
    in.beginFrame();
    EXPECT_TRUE(in.key(SDL_SCANCODE_A));
    EXPECT_FALSE(in.keyPressed(SDL_SCANCODE_A));
    in.keyEvent(SDL_SCANCODE_A, true);  // a second "down" is no new press
    EXPECT_FALSE(in.keyPressed(SDL_SCANCODE_A));

    in.beginFrame();
    in.keyEvent(SDL_SCANCODE_A, false);
    EXPECT_FALSE(in.key(SDL_SCANCODE_A));
    EXPECT_TRUE(in.keyReleased(SDL_SCANCODE_A));
    in.beginFrame();
    EXPECT_FALSE(in.keyReleased(SDL_SCANCODE_A));

    // Down and up within one frame: both edges are seen.
    in.keyEvent(SDL_SCANCODE_B, true);
    // The edges add up over the frame while key() gives the latest state. A tap shorter than a
    // frame would be lost to code that looked only at key().
    in.keyEvent(SDL_SCANCODE_B, false);
    EXPECT_TRUE(in.keyPressed(SDL_SCANCODE_B));
    EXPECT_TRUE(in.keyReleased(SDL_SCANCODE_B));
    EXPECT_FALSE(in.key(SDL_SCANCODE_B));
}

TEST(InputTest, SdlKeyRepeatIsNoPress) {
    Input in;
    Viewport v;
    in.handleSdlEvent(keyboard(true, SDL_SCANCODE_SPACE), v);
    // The first press must be cleared before the repeat arrives, or keyPressed() would still be
    // true from the real press and the check below would prove nothing.
    in.beginFrame();
    in.handleSdlEvent(keyboard(true, SDL_SCANCODE_SPACE, 1), v);
    EXPECT_TRUE(in.key(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(in.keyPressed(SDL_SCANCODE_SPACE));
}

TEST(InputTest, VirtualPadButtonsAndStick) {
    Input in;
    EXPECT_FALSE(in.anyPad());  // the virtual pad is no connected device
    in.beginFrame();
    // padButtonEvent() and stickEvent() feed the pad state without any SDL device, the same entry
    // points the script replay depends on.
    in.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true);
    in.stickEvent(0.25f, 0.75f);
    EXPECT_TRUE(in.padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.padPressed(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(in.leftStick(), Vec2(0.25f, 0.75f));
    in.beginFrame();
    EXPECT_FALSE(in.padPressed(SDL_CONTROLLER_BUTTON_A));
    in.padButtonEvent(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(in.padReleased(SDL_CONTROLLER_BUTTON_A));
    // Each axis is clamped by itself, not the vector's length: (3, -3) becomes (1, -1), which is
    // about 1.41 long.
    in.stickEvent(3.f, -3.f);  // out of range is clamped
    EXPECT_EQ(in.leftStick(), Vec2(1, -1));
}

TEST(InputTest, TouchPhasesOverFrames) {
    Input in;
    using P = Touch::Phase;
    in.beginFrame();
    in.touchEvent(P::Began, 3, {100, 200});
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, P::Began);
    // A touch that began and moved in one frame must still show Began, or code waiting for that
    // phase would miss the touch. The position does follow the move, from 100 to 110.
    in.touchEvent(P::Moved, 3, {110, 200});  // moving in its first frame keeps Began
    EXPECT_EQ(in.touches()[0].phase, P::Began);
    EXPECT_EQ(in.touches()[0].position, Vec2(110, 200));

    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, P::Stationary);
    in.touchEvent(P::Moved, 3, {120, 210});
    EXPECT_EQ(in.touches()[0].phase, P::Moved);

    in.beginFrame();
    // An ended touch stays in touches() until the next beginFrame(), so that code polling once a
    // frame can see where it was lifted. touchCount() leaves it out at once.
    in.touchEvent(P::Ended, 3, {125, 215});
    EXPECT_EQ(in.touches()[0].phase, P::Ended);
    EXPECT_EQ(in.touchCount(), 0);  // reported, but no longer on the screen
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());

    // Down and up in the same frame: Began for one frame, then Ended for one.
    in.touchEvent(P::Began, 4, {1, 1});
    // The end is held back here: the touch keeps Began and still counts as 1 for this frame, and
    // the next beginFrame() turns it into Ended. Without the delay one of the two phases would go
    // unseen.
    in.touchEvent(P::Ended, 4, {1, 1});
    EXPECT_EQ(in.touches()[0].phase, P::Began);
    EXPECT_EQ(in.touchCount(), 1);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, P::Ended);
    // The same id may come down again while its last touch is still being reported as ended.
    in.touchEvent(P::Began, 4, {2, 2});
    // The list now holds the old touch as Ended and the new one as Began, both with id 4. Only the
    // new one counts, hence size 2 but count 1.
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touchCount(), 1);
    in.beginFrame();
    // The ended entry has been dropped and the new touch, which did not move, has gone from Began
    // to Stationary.
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, P::Stationary);

    // Moves and ends of unknown ids are ignored.
    in.touchEvent(P::Moved, 99, {5, 5});
    // No touch may be made up for an id that never came down, so the list still has just the one
    // for id 4.
    in.touchEvent(P::Ended, 98, {5, 5});
    EXPECT_EQ(in.touches().size(), 1u);
}

// Checks that neither the list nor the count stops at a handful of fingers, and that the count
// outlives the change of frame. Ids start at 1 because 0 belongs to the mouse.
TEST(InputTest, NineFingersAreCounted) {
    Input in;
    for (int id = 1; id <= 9; ++id) in.touchEvent(Touch::Phase::Began, id, {float(id * 100), 300});
    EXPECT_EQ(in.touchCount(), 9);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 9);
    in.touchEvent(Touch::Phase::Ended, 5, {500, 300});
    EXPECT_EQ(in.touchCount(), 8);
}

TEST(InputTest, LeftMouseButtonIsTouchZeroInCanvasUnits) {
    Input in;
    // 1920 x 1200: scale 1.5, the canvas letterboxed 60 px from the top.
    Viewport v = Viewport::forWindow(1920, 1200);
    in.handleSdlEvent(mouseMotion(300, 300, 0), v);  // hovering is no touch
    EXPECT_EQ(in.touchCount(), 0);

    // The 60 px bar is taken off before dividing by the scale: x = 960 / 1.5 = 640 and y = (600 -
    // 60) / 1.5 = 360, the middle of the canvas.
    in.handleSdlEvent(mouseButton(true, 960, 600), v);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].id, 0);
    EXPECT_EQ(in.touches()[0].position, Vec2(640, 360));

    in.beginFrame();
    // Window point (0, 60) lies just below the top bar, at the canvas origin: (60 - 60) / 1.5 = 0.
    in.handleSdlEvent(mouseMotion(0, 60, SDL_BUTTON_LMASK), v);
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(in.touches()[0].position, Vec2(0, 0));

    // Other buttons and mouse events made up from a touch screen do not add touches.
    in.handleSdlEvent(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT), v);
    // SDL can report one finger both as a touch and as a mouse click. Taking the click as well
    // would count that finger twice, once as itself and once as touch 0.
    in.handleSdlEvent(mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), v);
    EXPECT_EQ(in.touchCount(), 1);

    in.beginFrame();
    in.handleSdlEvent(mouseButton(false, 0, 60), v);
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, OnAHighDpiDisplayTheMouseIsInPointsAndTheCanvasInPixels) {
    Input in;
    // 2560 x 1440 pixels shown in a window of 1280 x 720 points.
    Viewport v = Viewport::forWindow(2560, 1440);
    // Mouse events come in points, so they are multiplied by this factor before the viewport is
    // applied. The point (640, 360) becomes pixel (1280, 720), and the canvas scale of 2 brings it
    // back to (640, 360).
    v.pixelsPerPoint = 2;
    in.handleSdlEvent(mouseButton(true, 640, 360), v);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].position, Vec2(640, 360));
    in.beginFrame();
    in.handleSdlEvent(mouseMotion(1280, 720, SDL_BUTTON_LMASK), v);
    // The far corner checks the factor over the whole window: 1280 points are 2560 pixels, and
    // 2560 / 2 gives 1280 canvas units.
    EXPECT_EQ(in.touches()[0].position, Vec2(1280, 720));
}

// SDL's finger ids can be any number, so Input maps them to small ones counted from 1, in the
// order the fingers come down: 7001 becomes 1 and 42 becomes 2. Id 0 stays with the mouse.
TEST(InputTest, FingersGetSmallIdsAndCanvasPositions) {
    Input in;
    Viewport v = Viewport::forWindow(1920, 1200);
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), v);
    // The fraction is scaled to pixels first: 0.05 * 1200 = 60, which is the height of the top
    // bar, so the finger lands on canvas y 0.
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 42, 0.f, 0.05f), v);
    ASSERT_NE(findTouch(in, 1), nullptr);
    ASSERT_NE(findTouch(in, 2), nullptr);
    EXPECT_EQ(findTouch(in, 1)->position, Vec2(640, 360));
    EXPECT_EQ(findTouch(in, 2)->position, Vec2(0, 0));

    in.beginFrame();
    in.handleSdlEvent(finger(SDL_FINGERUP, 7001, 0.5f, 0.5f), v);
    in.beginFrame();
    // Enough frames pass for the ended touch to leave the list, so the id 1 found below can only
    // be the new finger.
    in.beginFrame();
    // The freed id is handed out again.
    in.handleSdlEvent(finger(SDL_FINGERDOWN, 555, 0.25f, 0.5f), v);
    ASSERT_NE(findTouch(in, 1), nullptr);
    // 0.25 * 1920 = 480 pixels, and 480 / 1.5 = 320 canvas units. The count of 2 below is this
    // finger plus the one with id 2, which was never lifted.
    EXPECT_EQ(findTouch(in, 1)->position, Vec2(320, 360));
    EXPECT_EQ(in.touchCount(), 2);
}

TEST(InputTest, EscapeAndCancel) {
    // One control per row with the two answers expected while it is held. The rows show that the
    // sets differ: the pad's back button cancels but is no escape, while the Escape and system
    // Back keys are both.
    struct Case {
        bool isKey;
        const char* name;
        bool escape, cancel;
    } cases[] = {
        {true, "Escape", true, true},   {true, "AC_Back", true, true},  // the system Back key
        {false, "back", false, true},   {false, "b", false, false},  // east fires in the game
        {true, "Return", false, false},
    };
    for (auto& c : cases) {
        // A fresh Input for each row keeps a control held in one case from answering for the next.
        // The names must be known ones, since the lookup result is dereferenced without a check.
        Input in;
        if (c.isKey)
            in.keyEvent(*Input::scancodeFromName(c.name), true);
        else
            in.padButtonEvent(*Input::padButtonFromName(c.name), true);
        EXPECT_EQ(in.escapeHeld(), c.escape) << c.name;
        EXPECT_EQ(in.cancelHeld(), c.cancel) << c.name;
    }
}

TEST(InputTest, NavigationAndSubmit) {
    Input in;
    EXPECT_EQ(in.navPressed(), NavDirection::None);
    in.keyEvent(SDL_SCANCODE_DOWN, true);
    EXPECT_EQ(in.navPressed(), NavDirection::Down);
    in.beginFrame();
    EXPECT_EQ(in.navPressed(), NavDirection::None);  // held is not pressed again

    // The Down key is still held from above. Left is reported because navigation goes by new
    // presses, not by what is down.
    in.padButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(in.navPressed(), NavDirection::Left);
    in.beginFrame();

    // 0.4 stays below the 0.5 threshold, so a slight push does not move the selection.
    in.stickEvent(0.4f, 0);
    EXPECT_EQ(in.navPressed(), NavDirection::None);
    in.beginFrame();
    in.stickEvent(0.8f, 0.1f);
    EXPECT_EQ(in.navPressed(), NavDirection::Right);  // crossing 0.5
    in.beginFrame();
    in.stickEvent(0.9f, 0.1f);
    EXPECT_EQ(in.navPressed(), NavDirection::None);  // still beyond: counted once
    in.beginFrame();
    // Only y crosses here, from 0.1 to 0.9. x goes from 0.9 to 0.6 and stays beyond 0.5, so it
    // gives no new step to the right.
    in.stickEvent(0.6f, 0.9f);
    EXPECT_EQ(in.navPressed(), NavDirection::Up);
    in.beginFrame();
    // Coming from (0.6, 0.9), both axes pass to the far side of -0.5, and swinging over counts as
    // a new push. The sizes 0.9 and 0.7 are compared, so y decides and the result is Down.
    in.stickEvent(-0.7f, -0.9f);  // both axes cross: the larger wins
    EXPECT_EQ(in.navPressed(), NavDirection::Down);

    for (SDL_Scancode sc : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE}) {
        Input k;
        k.keyEvent(sc, true);
        EXPECT_TRUE(k.submitPressed()) << sc;
    }
    Input p;
    // East does not confirm. South is then pressed in the same frame, so the change in the answer
    // comes from that button alone.
    p.padButtonEvent(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_FALSE(p.submitPressed());
    p.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(p.submitPressed());
}

// Real devices through SDL's virtual joysticks: hot-plug, the game-controller and the generic paths.
TEST(InputTest, PadsAndJoysticksComeAndGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0)
        << "SDL's game-controller subsystem did not start (" << SDL_GetError()
        << "); it needs an SDL 2 with joystick support: run tools/install-deps (libsdl2-dev)";
    // The ASSERT macros return from the test early, so the subsystem is shut down by a destructor.
    // It is declared before the Input, which is therefore destroyed first, while SDL's joystick
    // code is still running.
    struct QuitOnExit {
        ~QuitOnExit() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    } quitOnExit;
    // Static because the Rumble callback is a plain C function pointer: its lambda cannot capture,
    // so it can reach only variables with static storage.
    static Uint16 rumbled[2];
    Input in;
    std::vector<std::string> lines;
    in.setRecorder([&](const std::string& l) { lines.push_back(l); });
    Viewport v;
    // Virtual devices have no driver thread behind them. SDL_JoystickUpdate() turns the values set
    // on them into events, and the loop then hands the whole queue to Input, so changes made by
    // the test show up only after a pump().
    auto pump = [&] {
        SDL_JoystickUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) in.handleSdlEvent(e, v);
    };
    // Clears out what starting the subsystem has queued. The checks at the end expect no pad or
    // joystick to be left, so they count on no real device being plugged in.
    pump();

    SDL_VirtualJoystickDesc padDesc{};
    padDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The type decides the path through Input: SDL offers this device as a game controller, while
    // the flight stick below stays a plain joystick.
    padDesc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    padDesc.naxes = SDL_CONTROLLER_AXIS_MAX;
    padDesc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    padDesc.Rumble = [](void*, Uint16 low, Uint16 high) {
        rumbled[0] = low;
        rumbled[1] = high;
        return 0;
    };
    SDL_VirtualJoystickDesc joyDesc{};
    joyDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    joyDesc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    joyDesc.naxes = 2;
    joyDesc.nbuttons = 2;
    int padIndex = SDL_JoystickAttachVirtualEx(&padDesc);
    int joyIndex = SDL_JoystickAttachVirtualEx(&joyDesc);
    ASSERT_GE(padIndex, 0) << SDL_GetError();
    ASSERT_GE(joyIndex, 0) << SDL_GetError();
    // Device indices shift when a device goes away, instance ids do not. The ids are fetched now
    // to find the devices again later.
    SDL_JoystickID padId = SDL_JoystickGetDeviceInstanceID(padIndex);
    SDL_JoystickID joyId = SDL_JoystickGetDeviceInstanceID(joyIndex);
    pump();
    ASSERT_TRUE(in.anyPad());
    ASSERT_TRUE(in.anyJoystick());
    // SDL finds a joystick by instance id only once it has been opened. A non-null result
    // therefore also shows that Input opened both devices when it handled their added events.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(padId);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(joyId);
    ASSERT_TRUE(pad && joy);

    in.beginFrame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    pump();
    EXPECT_TRUE(in.padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.padPressed(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(in.joystickTrigger());  // the pad's own joystick events are not a joystick
    // 16384 is about 0.5 of full range. Taking off the dead zone of 0.125 and dividing by 0.8
    // gives 0.469, so the value grows from 0 at the edge of the zone instead of jumping, and full
    // deflection is reached at 0.925.
    EXPECT_NEAR(in.leftStick().x, (0.5f - 0.125f) / 0.8f, 1e-3f);  // stretched out of the dead zone
    EXPECT_EQ(in.leftStick().y, 0.f);

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // SDL's y axis grows downwards while leftStick() has up as positive, so the sign is flipped:
    // -32768 reads as +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    pump();
    EXPECT_EQ(in.leftStick(), Vec2(0, 1));
    // 2500 / 32767 is about 0.076, and even both axes together make only 0.108, inside the 0.125
    // dead zone. The result must be exactly zero, or a resting stick would keep steering.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2500);  // resting noise
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -2500);
    pump();
    EXPECT_EQ(in.leftStick(), Vec2(0, 0));

    SDL_JoystickSetVirtualButton(joy, 0, 1);
    SDL_JoystickSetVirtualAxis(joy, 1, 32767);  // pulled back: down
    pump();
    EXPECT_TRUE(in.joystickTrigger());
    EXPECT_EQ(in.joystickStick(), Vec2(0, -1));

    // The strengths from 0 to 1 are scaled to SDL's 16-bit range and rounded: 0.5 * 65535 =
    // 32767.5 becomes 32768. The values come back through the callback above.
    EXPECT_TRUE(in.rumble(1.f, 0.5f, 100));
    EXPECT_EQ(rumbled[0], 65535);
    EXPECT_EQ(rumbled[1], 32768);

    // Pulled out while held: the button is let go, so nothing stays stuck.
    in.beginFrame();
    SDL_JoystickDetachVirtual(padIndex);
    pump();
    EXPECT_FALSE(in.anyPad());
    EXPECT_FALSE(in.padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.padReleased(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(in.rumble(1.f, 1.f, 100));
    // If the pad was device 0, the joystick has moved from index 1 down to 0. The instance id
    // tells which index to detach.
    SDL_JoystickDetachVirtual(SDL_JoystickGetDeviceInstanceID(0) == joyId ? 0 : joyIndex);
    pump();
    EXPECT_FALSE(in.anyJoystick());
    // The trigger was never released by hand. Removing the device has to clear it, just as it did
    // for the pad's button.
    EXPECT_FALSE(in.joystickTrigger());

    // Axis events come one at a time, so the stick passes through in-between values too.
    for (const char* line : {"pad down a", "stick 0.469 0", "stick 0 1", "stick 0 0"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    // Letting go is recorded as a line of its own ahead of the removal, so a replay without any
    // real device releases the button too.
    EXPECT_EQ(lines[lines.size() - 2], "pad up a");
    EXPECT_EQ(lines.back(), "pad remove 1");
}

// --- names and the recorder ---

TEST(InputTest, ScriptNames) {
    // Names are matched without regard to case or underscores. Besides SDL's own names there are
    // short ones such as "esc", the bare character for a key such as "[", and "sc" with a number
    // for the raw scancode: "sc204" is KP_HASH.
    struct {
        const char* name;
        SDL_Scancode sc;
    } keys[] = {
        {"left", SDL_SCANCODE_LEFT},
        {"RIGHT", SDL_SCANCODE_RIGHT},
        {"space", SDL_SCANCODE_SPACE},
        {"esc", SDL_SCANCODE_ESCAPE},
        {"enter", SDL_SCANCODE_RETURN},
        {"return", SDL_SCANCODE_RETURN},
        {"a", SDL_SCANCODE_A},
        {"Z", SDL_SCANCODE_Z},
        {"0", SDL_SCANCODE_0},
        {"9", SDL_SCANCODE_9},
        {"f12", SDL_SCANCODE_F12},
        {"leftbracket", SDL_SCANCODE_LEFTBRACKET},
        {"left_bracket", SDL_SCANCODE_LEFTBRACKET},
        {"[", SDL_SCANCODE_LEFTBRACKET},
        {"Left_Shift", SDL_SCANCODE_LSHIFT},
        {"keypad_enter", SDL_SCANCODE_KP_ENTER},
        {"AC_Back", SDL_SCANCODE_AC_BACK},
        {"sc204", SDL_SCANCODE_KP_HASH},
    };
    for (auto& k : keys) EXPECT_EQ(Input::scancodeFromName(k.name), k.sc) << k.name;
    // "sc0" would be SDL's unknown key and "sc99999" lies beyond the last scancode. Both must give
    // no value, since the number is used to look up key state.
    for (const char* bad : {"", "nosuchkey", "sc0", "sc99999", "_"}) EXPECT_FALSE(Input::scancodeFromName(bad)) << bad;

    // Face buttons can be named by letter or by compass point, south being A and east B, and
    // "select" means the same button as "back".
    struct {
        const char* name;
        SDL_GameControllerButton b;
    } buttons[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},          {"south", SDL_CONTROLLER_BUTTON_A},
        {"east", SDL_CONTROLLER_BUTTON_B},       {"west", SDL_CONTROLLER_BUTTON_X},
        {"North", SDL_CONTROLLER_BUTTON_Y},      {"select", SDL_CONTROLLER_BUTTON_BACK},
        {"back", SDL_CONTROLLER_BUTTON_BACK},    {"start", SDL_CONTROLLER_BUTTON_START},
        {"DPUP", SDL_CONTROLLER_BUTTON_DPAD_UP}, {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (auto& b : buttons) EXPECT_EQ(Input::padButtonFromName(b.name), b.b) << b.name;
    for (const char* bad : {"", "z", "trigger"}) EXPECT_FALSE(Input::padButtonFromName(bad)) << bad;
}

TEST(InputTest, EveryControlNameReadsBack) {
    // Starts at 1 because scancode 0 is SDL's unknown key. The loop takes in scancodes SDL has no
    // name for, which must still get a name that leads back to them.
    for (int i = 1; i < SDL_NUM_SCANCODES; ++i) {
        std::string name = Input::scancodeName(SDL_Scancode(i));
        // A name has to stand as one word in a script line, so it may hold no blank or tab. The #
        // matters too, because SDL's own name for KP_HASH contains one.
        ASSERT_EQ(name.find_first_of(" #\t"), std::string::npos) << name;
        EXPECT_EQ(Input::scancodeFromName(name), SDL_Scancode(i)) << name;
    }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        EXPECT_EQ(Input::padButtonFromName(Input::padButtonName(SDL_GameControllerButton(b))),
                  SDL_GameControllerButton(b));
}

TEST(InputTest, RecordedLinesReplayToTheSameState) {
    Input live;
    std::vector<std::string> lines;
    live.setRecorder([&](const std::string& l) { lines.push_back(l); });
    Viewport v = Viewport::forWindow(1920, 1200);

    live.handleSdlEvent(keyboard(true, SDL_SCANCODE_LEFTBRACKET), v);
    live.handleSdlEvent(keyboard(true, SDL_SCANCODE_KP_HASH), v);  // SDL calls it "Keypad #"
    live.handleSdlEvent(keyboard(true, SDL_SCANCODE_LSHIFT), v);
    live.handleSdlEvent(keyboard(false, SDL_SCANCODE_LSHIFT), v);
    live.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true);
    live.stickEvent(0.5f, -0.25f);
    // Recording goes by change of state, so an identical stick position is dropped. That is why
    // eleven events give ten lines below.
    live.stickEvent(0.5f, -0.25f);  // no change, no line
    live.handleSdlEvent(mouseButton(true, 961, 601), v);
    live.handleSdlEvent(mouseMotion(1000, 700, SDL_BUTTON_LMASK), v);
    live.handleSdlEvent(finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f), v);
    live.handleSdlEvent(mouseButton(false, 1000, 700), v);

    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "key down [");
    EXPECT_EQ(lines[4], "pad down a");
    EXPECT_EQ(lines[5], "stick 0.5 -0.25");
    // Touches are recorded in canvas units with one decimal: 961 / 1.5 = 640.67 and (601 - 60) /
    // 1.5 = 360.67. A replay therefore does not depend on the window size of the recording.
    EXPECT_EQ(lines[6], "touch down 0 640.7 360.7");

    std::string text;
    // Each recorded line is a command without a time. The "at 0" prefix turns it into a full
    // script line, all at the same moment and in the recorded order.
    for (auto& l : lines) text += "at 0 " + l + "\n";
    std::string error;
    auto script = Script::parse(text, error);
    ASSERT_TRUE(script) << error;

    Input replay;
    // Goes through the same parser and feeder a script uses, so a line the recorder writes but the
    // script cannot read fails here.
    for (auto& c : script->commands()) ASSERT_TRUE(feedScriptInput(replay, c)) << "line " << c.line;
    for (int i = 1; i < SDL_NUM_SCANCODES; ++i) EXPECT_EQ(replay.key(SDL_Scancode(i)), live.key(SDL_Scancode(i))) << i;
    EXPECT_TRUE(replay.padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(replay.leftStick(), live.leftStick());
    ASSERT_EQ(replay.touches().size(), live.touches().size());
    for (size_t i = 0; i < live.touches().size(); ++i) {
        EXPECT_EQ(replay.touches()[i].id, live.touches()[i].id);
        EXPECT_EQ(replay.touches()[i].phase, live.touches()[i].phase);
        // One decimal can be off by up to 0.05, so positions are compared with that tolerance.
        // Keys, ids and phases must match exactly.
        EXPECT_NEAR(replay.touches()[i].position.x, live.touches()[i].position.x, 0.05f);
        EXPECT_NEAR(replay.touches()[i].position.y, live.touches()[i].position.y, 0.05f);
    }
}

// --- the action service ---

namespace {

// The game's player map, as the game declares it.
const char* kPlayerMap = R"json({
 "name": "PlayerInput",
 "maps": [{
  "name": "Player",
  "actions": [
   {"name": "Fire", "type": "PassThrough", "expectedControlType": "Button"},
   {"name": "LeftFire", "type": "PassThrough", "expectedControlType": "Button"},
   {"name": "RightFire", "type": "PassThrough", "expectedControlType": "Button"},
   {"name": "Move", "type": "PassThrough", "expectedControlType": "Vector2"},
   {"name": "Escape", "type": "Button", "expectedControlType": "Button"},
   {"name": "ScreenShot", "type": "Button", "expectedControlType": "Button"}],
  "bindings": [
   {"name": "", "path": "<Keyboard>/space", "action": "Fire", "groups": "Keyboard"},
   {"name": "", "path": "<Gamepad>/buttonSouth", "action": "Fire", "groups": "GamePad"},
   {"name": "", "path": "<Joystick>/trigger", "action": "Fire", "groups": "Joystick"},
   {"name": "", "path": "<Gamepad>/buttonWest", "action": "LeftFire", "groups": "GamePad"},
   {"name": "", "path": "<Keyboard>/z", "action": "LeftFire", "groups": "Keyboard"},
   {"name": "", "path": "<Keyboard>/leftBracket", "action": "LeftFire", "groups": "Keyboard"},
   {"name": "", "path": "<Gamepad>/buttonEast", "action": "RightFire", "groups": "GamePad"},
   {"name": "", "path": "<Keyboard>/x", "action": "RightFire", "groups": "Keyboard"},
   {"name": "", "path": "<Keyboard>/rightBracket", "action": "RightFire", "groups": "Keyboard"},
   {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
   {"name": "up", "path": "<Keyboard>/w", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "down", "path": "<Keyboard>/s", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "left", "path": "<Keyboard>/a", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "right", "path": "<Keyboard>/d", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "Arrow", "path": "2DVector", "action": "Move", "isComposite": true},
   {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "groups": "Keyboard", "isPartOfComposite": true},
   {"name": "D-pad", "path": "2DVector", "action": "Move", "isComposite": true},
   {"name": "up", "path": "<Gamepad>/dpad/up", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "down", "path": "<Gamepad>/dpad/down", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "left", "path": "<Gamepad>/dpad/left", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "right", "path": "<Gamepad>/dpad/right", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "Stick", "path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
   {"name": "up", "path": "<Gamepad>/leftStick/up", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "down", "path": "<Gamepad>/leftStick/down", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "groups": "GamePad", "isPartOfComposite": true},
   {"name": "2D Vector", "path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
   {"name": "up", "path": "<Joystick>/stick/up", "action": "Move", "groups": "Joystick", "isPartOfComposite": true},
   {"name": "down", "path": "<Joystick>/stick/down", "action": "Move", "groups": "Joystick", "isPartOfComposite": true},
   {"name": "left", "path": "<Joystick>/stick/left", "action": "Move", "groups": "Joystick", "isPartOfComposite": true},
   {"name": "right", "path": "<Joystick>/stick/right", "action": "Move", "groups": "Joystick", "isPartOfComposite": true},
   {"name": "", "path": "<Keyboard>/p", "action": "ScreenShot", "groups": "Keyboard"},
   {"name": "", "path": "<Keyboard>/escape", "action": "Escape", "groups": "Keyboard"},
   {"name": "", "path": "<Gamepad>/select", "action": "Escape", "groups": "GamePad"}]
 }],
 "controlSchemes": [
  {"name": "GamePad", "bindingGroup": "GamePad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false}]},
  {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false}]},
  {"name": "Joystick", "bindingGroup": "Joystick", "devices": [{"devicePath": "<Joystick>", "isOptional": false}]}]
})json";

// The player map enabled over a fresh input state.
struct PlayerRig {
    // Loads and enables the map, then runs one empty frame before any test input, so that later
    // events count as changes. It returns void because ASSERT_TRUE can be used only in such
    // functions.
    void build() {
        std::string error;
        asset = InputActionAsset::fromJson(kPlayerMap, error);
        ASSERT_TRUE(asset) << error;
        player = asset->findActionMap("Player", true);
        player->enable();
        frame();  // the first look learns where the controls stand
        fire = player->findAction("Fire", true);
        move = player->findAction("Move", true);
    }
    // One frame as the frame loop runs it: edges cleared, events, then the maps.
    template <class F>
    void frame(F&& events) {
        // The order matters: beginFrame() after the events would wipe their edges, and updateAll()
        // before them would leave the actions a frame behind. updateAll() is static and reaches
        // the rig's map through the registry of live maps.
        input.beginFrame();
        events();
        InputActionMap::updateAll(input);
    }
    void frame() {
        frame([] {});
    }
    Input input;
    // Owns the map and its actions. The three raw pointers below point into it and dangle once it
    // is reset.
    std::unique_ptr<InputActionAsset> asset;
    InputActionMap* player = nullptr;
    InputAction* fire = nullptr;
    InputAction* move = nullptr;
};

// Inherits the rig so that test bodies can use frame(), input and player directly. GoogleTest
// makes a new fixture for each test, so no key stays held from one to the next.
struct InputPlayerMap : ::testing::Test, PlayerRig {
    void SetUp() override { build(); }
};

}  // namespace

TEST_F(InputPlayerMap, BuildsActionsBindingsAndSchemesInOrder) {
    ASSERT_EQ(player->actions().size(), 6u);
    const char* names[] = {"Fire", "LeftFire", "RightFire", "Move", "Escape", "ScreenShot"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(player->actions()[i]->name(), names[i]);
    EXPECT_EQ(move->kind(), InputAction::Kind::PassThrough);
    EXPECT_EQ(move->expectedControlType(), "Vector2");
    EXPECT_EQ(player->findAction("Escape")->kind(), InputAction::Kind::Button);
    EXPECT_EQ(player->bindings().size(), 37u);  // 17 bindings, 5 of them composites with 4 parts
    // Five composites with four parts each make 25: a composite's own entry is counted along with
    // its parts.
    EXPECT_EQ(move->bindings().size(), 25u);
    // The result is the scheme's position in the JSON, with -1 for an unknown name. Map and asset
    // answer from the same list.
    EXPECT_EQ(player->findControlScheme("GamePad"), 0);
    EXPECT_EQ(asset->findControlScheme("Keyboard"), 1);
    EXPECT_EQ(player->findControlScheme("Joystick"), 2);
    EXPECT_EQ(player->findControlScheme("Touch"), -1);
    // The asset takes "map/action" paths, the map takes bare names, and case is ignored. Comparing
    // pointers shows that both lead to the same action object.
    EXPECT_EQ(asset->findAction("Player/RightFire"), player->findAction("rightfire"));
}

TEST_F(InputPlayerMap, MissingNamesThrowWhenAskedTo) {
    // Without the second argument a missing name gives null and the caller has to check. With true
    // it throws, which is why the rig can use its results unchecked.
    EXPECT_EQ(player->findAction("Jump"), nullptr);
    EXPECT_THROW(player->findAction("Jump", true), std::invalid_argument);
    EXPECT_THROW(asset->findActionMap("UI", true), std::invalid_argument);
    EXPECT_THROW(asset->findAction("Player/Jump", true), std::invalid_argument);
}

TEST(InputActionsTest, MoveFromKeysAndPad) {
    // One over the square root of two. Two keys at right angles would make a vector 1.41 long, so
    // the key and d-pad composites scale it to length 1 and diagonal movement is no faster.
    const float d = 0.70710678f;
    struct Case {
        std::vector<const char*> keys;
        std::vector<SDL_GameControllerButton> buttons;
        Vec2 stick;
        Vec2 expected;
    } cases[] = {
        {{"a"}, {}, {}, {-1, 0}},
        {{"a", "w"}, {}, {}, {-d, d}},
        {{"d", "s"}, {}, {}, {d, -d}},
        {{"up"}, {}, {}, {0, 1}},
        {{"left", "down"}, {}, {}, {-d, -d}},
        {{"a", "d"}, {}, {}, {0, 0}},
        {{}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {}, {1, 0}},
        {{}, {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {}, {-d, d}},
        {{}, {}, {0.5f, 0}, {0.5f, 0}},  // analog: not normalised
        {{}, {}, {-0.3f, -0.8f}, {-0.3f, -0.8f}},
    };
    for (auto& c : cases) {
        // A new rig for each case. "Last change wins" would otherwise let the controls of one case
        // colour the next.
        PlayerRig rig;
        rig.build();
        rig.frame([&] {
            for (auto* k : c.keys) rig.input.keyEvent(*Input::scancodeFromName(k), true);
            for (auto b : c.buttons) rig.input.padButtonEvent(b, true);
            // The stick event is sent only for cases that use the stick, leaving it untouched in
            // the key and button cases.
            if (c.stick.sqrLength() > 0) rig.input.stickEvent(c.stick.x, c.stick.y);
        });
        Vec2 v = rig.move->readVector2();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.keys.size() << " keys, " << c.buttons.size() << " buttons";
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.keys.size() << " keys, " << c.buttons.size() << " buttons";
    }
}

TEST_F(InputPlayerMap, MoveFollowsTheControlThatChangedLast) {
    frame([&] { input.keyEvent(SDL_SCANCODE_A, true); });
    EXPECT_EQ(move->readVector2(), Vec2(-1, 0));
    frame([&] { input.stickEvent(0.5f, 0); });
    EXPECT_EQ(move->readVector2(), Vec2(0.5f, 0));  // "a" is still held, but the stick moved last
    // Releasing "a" is itself a change, and it makes the key composite the latest one with the
    // value (0, 0). The stick is still at 0.5 but no longer decides.
    frame([&] { input.keyEvent(SDL_SCANCODE_A, false); });
    EXPECT_EQ(move->readVector2(), Vec2(0, 0));
    frame();
    EXPECT_EQ(move->readVector2(), Vec2(0, 0));  // nothing changed: the value stays
}

TEST_F(InputPlayerMap, FireFromSpaceAndPadReportsTheLastChange) {
    frame([&] { input.keyEvent(SDL_SCANCODE_SPACE, true); });
    EXPECT_EQ(fire->readFloat(), 1.f);
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true); });
    EXPECT_EQ(fire->readFloat(), 1.f);
    frame([&] { input.keyEvent(SDL_SCANCODE_SPACE, false); });
    EXPECT_EQ(fire->readFloat(), 0.f);  // the south button is still held, but space changed last
    frame([&] { input.keyEvent(SDL_SCANCODE_SPACE, true); });
    // The mirror image of the step above: space is still held, but the pad button changed last and
    // its value is 0.
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, false); });
    EXPECT_EQ(fire->readFloat(), 0.f);

    // Two changes within one frame: their order decides, not the order of the bindings.
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true); });
    // Space ends this frame as it began, held down. Comparing states frame by frame would notice
    // only the released pad button and give 0, so the order of the events themselves has to be
    // kept.
    frame([&] {
        input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, false);
        input.keyEvent(SDL_SCANCODE_SPACE, false);
        input.keyEvent(SDL_SCANCODE_SPACE, true);
    });
    EXPECT_EQ(fire->readFloat(), 1.f);
    // The last event is the pad button going up, so the result is 0 although that same button was
    // also pressed within the frame.
    frame([&] {
        input.keyEvent(SDL_SCANCODE_SPACE, false);
        input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, true);
        input.padButtonEvent(SDL_CONTROLLER_BUTTON_A, false);
    });
    EXPECT_EQ(fire->readFloat(), 0.f);
}

TEST_F(InputPlayerMap, SideFiresAndEscapeButton) {
    InputAction* left = player->findAction("LeftFire");
    InputAction* right = player->findAction("RightFire");
    InputAction* escape = player->findAction("Escape");
    frame([&] { input.keyEvent(SDL_SCANCODE_LEFTBRACKET, true); });
    EXPECT_EQ(left->readFloat(), 1.f);
    EXPECT_EQ(right->readFloat(), 0.f);
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_B, true); });
    EXPECT_EQ(right->readFloat(), 1.f);

    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_BACK, true); });
    EXPECT_TRUE(escape->isPressed());
    EXPECT_TRUE(escape->wasPressedThisFrame());
    // A second control on an action that is already pressed makes no new press edge, so Escape
    // cannot fire twice while the first button is held.
    frame([&] { input.keyEvent(SDL_SCANCODE_ESCAPE, true); });
    EXPECT_FALSE(escape->wasPressedThisFrame());
    frame([&] { input.padButtonEvent(SDL_CONTROLLER_BUTTON_BACK, false); });
    EXPECT_TRUE(escape->isPressed());  // a button action follows the strongest control
    // The release edge comes only now, with the last of the two controls let go. Fire is a
    // PassThrough action and would have dropped to 0 at the first release.
    frame([&] { input.keyEvent(SDL_SCANCODE_ESCAPE, false); });
    EXPECT_TRUE(escape->wasReleasedThisFrame());
}

TEST_F(InputPlayerMap, DisabledReadsNothingAndEnablingChecksNoHeldControl) {
    player->disable();
    // The key goes down while the map is off, so Input knows it is held but the map has not seen
    // the change.
    frame([&] { input.keyEvent(SDL_SCANCODE_D, true); });
    EXPECT_EQ(move->readVector2(), Vec2(0, 0));
    EXPECT_FALSE(player->enabled());

    player->enable();
    frame();
    EXPECT_EQ(move->readVector2(), Vec2(0, 0));  // held since before enabling
    // W changes the key composite, which is then worked out from all its parts. D, held all along,
    // counts from here on, so the result is the diagonal and not (0, 1).
    frame([&] { input.keyEvent(SDL_SCANCODE_W, true); });
    EXPECT_NEAR(move->readVector2().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(move->readVector2().y, 0.7071f, 1e-4f);
}

TEST_F(InputPlayerMap, DestroyedMapLeavesTheRegistry) {
    // The registry is shared by the whole process, so the test compares against the count at its
    // start rather than against fixed numbers.
    const size_t live = InputActionMap::liveCount(), maps = asset->actionMaps().size();
    ASSERT_GE(maps, 1u);
    // player, fire and move dangle from here on and must not be used in the rest of the test.
    asset.reset();
    EXPECT_EQ(InputActionMap::liveCount(), live - maps);
    // A freed map left behind would be read here; the sanitizer build reports that read too.
    frame([&] { input.keyEvent(SDL_SCANCODE_SPACE, true); });
    EXPECT_EQ(InputActionMap::liveCount(), live - maps);
}

TEST(InputActionsTest, BadDescriptionsAreRefused) {
    // Wraps binding text in an otherwise valid description with one map "M" and one action "Go",
    // so that each case below is wrong in just one respect. The action type can be swapped to test
    // that as well.
    auto withBinding = [](const std::string& bindings, const std::string& type = "PassThrough") {
        return R"({"maps":[{"name":"M","actions":[{"name":"Go","type":")" + type +
               R"(","expectedControlType":"Vector2"}],"bindings":[)" + bindings + "]}]}";
    };
    struct Case {
        const char* why;
        std::string json;
    } cases[] = {
        {"not JSON", "{maps:"},
        {"no maps", "{}"},
        {"unknown type", withBinding("", "Hold")},
        {"unknown path", withBinding(R"({"path":"<Keyboard>/nosuchkey","action":"Go"})")},
        {"unknown device", withBinding(R"({"path":"<Mouse>/leftButton","action":"Go"})")},
        {"unknown action", withBinding(R"({"path":"<Keyboard>/a","action":"Run"})")},
        {"unknown composite", withBinding(R"({"path":"1DAxis","action":"Go","isComposite":true})")},
        {"part outside composite",
         withBinding(R"({"name":"up","path":"<Keyboard>/w","action":"Go","isPartOfComposite":true})")},
        {"unknown part",
         withBinding(R"({"path":"2DVector","action":"Go","isComposite":true},)"
                     R"({"name":"forward","path":"<Keyboard>/w","action":"Go","isPartOfComposite":true})")},
    };
    for (auto& c : cases) {
        std::string error;
        // A refusal has two parts: a null result and a message saying why. The loader reports bad
        // JSON this way instead of throwing.
        EXPECT_EQ(InputActionAsset::fromJson(c.json, error), nullptr) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    std::string error;
    // The counter-check: the same wrapper with a good binding is accepted, so the refusals above
    // come from their faults. It also shows that device, key and action names ignore case.
    EXPECT_NE(InputActionAsset::fromJson(withBinding(R"({"path":"<keyboard>/UPARROW","action":"go"})"), error), nullptr)
        << error;
}

TEST(InputActionsTest, DigitalCompositeWithoutNormalising) {
    std::string error;
    auto asset = InputActionAsset::fromJson(
        R"json({"maps":[{"name":"M","actions":[{"name":"Go","type":"Value","expectedControlType":"Vector2"}],"bindings":[
          {"path":"2DVector(mode=1)","action":"Go","isComposite":true},
          {"name":"up","path":"<Gamepad>/leftStick/up","action":"Go","isPartOfComposite":true},
          {"name":"right","path":"<Gamepad>/leftStick/right","action":"Go","isPartOfComposite":true}]}]})json",
        error);
    ASSERT_TRUE(asset) << error;
    asset->enable();
    Input in;
    // The stick is out before the first updateAll() and still counts. This action is of type
    // Value, unlike the PassThrough Move, which leaves out what was held when it was enabled.
    in.stickEvent(0.6f, 0.51f);
    InputActionMap::updateAll(in);
    // In mode 1 each part is either on or off, and the sum is not normalised: 0.6 and 0.51 both
    // exceed 0.5, giving (1, 1). The composite works with only the up and right parts bound.
    EXPECT_EQ(asset->findAction("Go")->readVector2(), Vec2(1, 1));
    // No beginFrame() is needed in between, as the value follows the stick's position and not a
    // press edge. Exactly 0.5 counts as off, so y drops to 0 while x stays at 1.
    in.stickEvent(0.6f, 0.5f);  // not above the press point
    InputActionMap::updateAll(in);
    EXPECT_EQ(asset->findAction("Go")->readVector2(), Vec2(1, 0));
}
