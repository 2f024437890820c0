// ScriptPads.cpp -- virtual SDL pads for harness scripts.
#include "engine/app/ScriptPads.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/input/Input.h"
#include "engine/input/PadMappings.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// SDL tells a pad's type from its USB vendor and product; these are ids of real pads of each type.
struct PadIds {
    SDL_GameControllerType type;
    Uint16 vendor, product;
};
constexpr PadIds kPadIds[] = {
    {SDL_CONTROLLER_TYPE_XBOX360, 0x045e, 0x028e},
    {SDL_CONTROLLER_TYPE_XBOXONE, 0x045e, 0x02ea},
    {SDL_CONTROLLER_TYPE_PS3, 0x054c, 0x0268},
    {SDL_CONTROLLER_TYPE_PS4, 0x054c, 0x05c4},
    {SDL_CONTROLLER_TYPE_PS5, 0x054c, 0x0ce6},
    {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 0x057e, 0x2009},
    {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, 0x057e, 0x2006},
    {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT, 0x057e, 0x2007},
    {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, 0x057e, 0x2008},
    {SDL_CONTROLLER_TYPE_AMAZON_LUNA, 0x1949, 0x0419},
    {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, 0x18d1, 0x9400},
    {SDL_CONTROLLER_TYPE_NVIDIA_SHIELD, 0x0955, 0x7214},
};

// The virtual driver maps a game-controller device's buttons in SDL's button order and its
// axes in SDL's axis order.
constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;
constexpr int kButtons = SDL_CONTROLLER_BUTTON_MAX;

int deviceIndexOf(SDL_JoystickID instance) {
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
    return -1;
}

Sint16 axisValue(float v) { return Sint16(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

}  // namespace

ScriptPads::ScriptPads(Input& input, std::filesystem::path mappingsFile, bool deliver)
    : input_(input), mappingsFile_(std::move(mappingsFile)), deliver_(deliver) {}

ScriptPads::~ScriptPads() { shutDown(); }

bool ScriptPads::connect(int number, SDL_GameControllerType type, std::string& error) {
    if (devices_.count(number)) {
        error = "pad " + std::to_string(number) + " is connected already";
        return false;
    }
    if (!started_) {
        if (!startPads(mappingsFile_, error)) {
            error = "no gamepads: " + error;
            return false;
        }
        started_ = true;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    for (auto& ids : kPadIds)
        if (ids.type == type) {
            desc.vendor_id = ids.vendor;
            desc.product_id = ids.product;
        }
    const std::string name = "script pad " + std::to_string(number) + " (" + Input::padTypeName(type) + ")";
    desc.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joystick) {
        error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        return false;
    }
    devices_[number] = {joystick, SDL_JoystickInstanceID(joystick)};
    pump();
    return true;
}

bool ScriptPads::remove(int number, std::string& error) {
    Device* d = find(number, error);
    if (!d) return false;
    detach(*d);
    devices_.erase(number);
    pump();
    return true;
}

bool ScriptPads::button(int number, SDL_GameControllerButton b, bool down, std::string& error) {
    Device* d = find(number, error);
    if (!d) return false;
    SDL_JoystickSetVirtualButton(d->joystick, int(b), down ? SDL_PRESSED : SDL_RELEASED);
    pump();
    return true;
}

bool ScriptPads::stick(int number, float x, float y, std::string& error) {
    Device* d = find(number, error);
    if (!d) return false;
    SDL_JoystickSetVirtualAxis(d->joystick, SDL_CONTROLLER_AXIS_LEFTX, axisValue(x));
    SDL_JoystickSetVirtualAxis(d->joystick, SDL_CONTROLLER_AXIS_LEFTY, axisValue(-y));  // SDL's y points down
    pump();
    return true;
}

void ScriptPads::shutDown() {
    if (!started_) return;
    input_.closeDevices();
    for (auto& [number, d] : devices_) detach(d);
    devices_.clear();
    // Removal events of the pads just detached would outlive the subsystem.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
    stopPads();
    started_ = false;
}

ScriptPads::Device* ScriptPads::find(int number, std::string& error) {
    auto it = devices_.find(number);
    if (it != devices_.end()) return &it->second;
    error = "pad " + std::to_string(number) + " is not connected";
    return nullptr;
}

void ScriptPads::detach(const Device& d) {
    SDL_JoystickClose(d.joystick);
    if (int index = deviceIndexOf(d.instance); index >= 0) SDL_JoystickDetachVirtual(index);
}

void ScriptPads::pump() {
    if (!deliver_) return;
    SDL_JoystickUpdate();
    // Only our pads: a real one on the machine running the tests must not play along.
    std::set<SDL_JoystickID> ours;
    for (auto& [number, d] : devices_) ours.insert(d.instance);
    const Viewport viewport = Viewport::forWindow(1280, 720);  // pad events carry no position
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1) > 0) {
        // Added events name a device index, the rest an instance id; a removed pad is no longer
        // ours by then, yet the input state holds only pads it was told of.
        SDL_JoystickID who = e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_JOYDEVICEADDED
                                 ? SDL_JoystickGetDeviceInstanceID(e.jdevice.which)
                                 : e.jdevice.which;
        const bool removal = e.type == SDL_CONTROLLERDEVICEREMOVED || e.type == SDL_JOYDEVICEREMOVED;
        if (removal || ours.count(who)) input_.handleSdlEvent(e, viewport);
    }
}

}  // namespace engine
