// Which real pad is in use, what its type is, and the edge when it is pulled out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Viewport.h"

using namespace engine;

namespace {

// Plugs virtual SDL pads in and out and checks which one the engine's Input takes as the pad in
// hand. Each step changes a virtual device and then pumps: SDL turns the change into events, and
// the pump hands them to Input with a viewport. Input's answers are therefore only current after a
// pump. The lines that Input records are gathered along the way and checked at the end.
struct Pads {
    Input in;
    std::vector<std::string> lines;
    Viewport viewport;

    Pads() {
        in.setRecorder([this](const std::string& l) { lines.push_back(l); });
    }
    // Vendor and product tell SDL the type: 054c:05c4 a PlayStation 4 pad, 057e:2009 a Switch Pro.
    SDL_JoystickID attach(Uint16 vendor, Uint16 product) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.vendor_id = vendor;
        d.product_id = product;
        int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The index is a place in SDL's present device list and shifts as pads go, so the instance
        // ID, which stays with one pad, is what the tests keep.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        pump();
        return id;
    }
    void detach(SDL_JoystickID id) {
        // Looks the pad's index up afresh, since earlier removals may have moved it.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    }
    void press(SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
        // SDL finds only opened joysticks by instance ID, so the pad must have been opened while
        // its connect event was handled. The button is merely stored here; the update in pump()
        // turns it into an event.
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), b, down);
        pump();
    }
    void pump() {
        SDL_JoystickUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) in.handleSdlEvent(e, viewport);
    }
    bool recorded(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

}  // namespace

TEST(PadInUseTest, TheLastPadTouchedIsInUseAndOnlyLosingItCounts) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Declared before the Pads, so it is destroyed after them: Input goes while the subsystem is
    // still up, and a failed ASSERT cleans up too.
    struct QuitOnExit {
        ~QuitOnExit() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    } quitOnExit;
    Pads p;
    p.pump();
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_UNKNOWN);

    SDL_JoystickID ps = p.attach(0x054c, 0x05c4);
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_PS4) << "a pad just plugged in is the one in hand";
    SDL_JoystickID nintendo = p.attach(0x057e, 0x2009);
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO) << "nobody used the first yet";

    p.press(ps, SDL_CONTROLLER_BUTTON_A, true);
    p.press(ps, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_PS4);
    SDL_JoystickID third = p.attach(0x054c, 0x0ce6);
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_PS4) << "a new pad does not take over from one in use";

    // Starts a new frame so that a loss reported below can only come from the detaches that
    // follow.
    p.in.beginFrame();
    p.detach(nintendo);
    EXPECT_FALSE(p.in.padLost()) << "an idle pad went";
    p.detach(ps);
    EXPECT_TRUE(p.in.padLost());
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_PS5) << "the pad left takes over";
    p.in.beginFrame();
    EXPECT_FALSE(p.in.padLost()) << "an edge of one frame";
    p.detach(third);
    EXPECT_TRUE(p.in.padLost());
    EXPECT_EQ(p.in.padType(), SDL_CONTROLLER_TYPE_UNKNOWN);

    // The recorder names pads by the order they came, so a replay's own pads line up.
    for (const char* line : {"pad connect 1 ps4", "pad connect 2 switchpro", "pad connect 3 ps5", "pad remove 2",
                             "pad remove 1", "pad remove 3"})
        EXPECT_TRUE(p.recorded(line)) << line;
}

TEST(PadInUseTest, PadTypeNamesReadBack) {
    for (int t = SDL_CONTROLLER_TYPE_UNKNOWN; t <= SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR; ++t) {
        auto type = SDL_GameControllerType(t);
        auto back = Input::padTypeFromName(Input::padTypeName(type));
        ASSERT_TRUE(back) << t;
        // The virtual type has no pad of its own to stand for: it reads as a generic one.
        EXPECT_EQ(*back, type == SDL_CONTROLLER_TYPE_VIRTUAL ? SDL_CONTROLLER_TYPE_UNKNOWN : type) << t;
    }
    // No value at all, which keeps a bad name apart from the valid unknown type.
    EXPECT_FALSE(Input::padTypeFromName("gamecube"));
}
