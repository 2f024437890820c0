// TouchControlsShow.cpp -- showing the on-screen controls to touch players only.
#include "game/control/TouchControlsShow.h"

#include <SDL.h>

#include <cmath>
#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace {
// A stick pushed this far is a pad player, not drift.
constexpr float kStickUse = 0.5f;
// The left mouse button is touch 0; real fingers count from 1.
constexpr int kMouseTouch = 0;
}  // namespace

TouchControlsShow::TouchControlsShow() { executionOrder = kExecutionOrder; }

TouchControlsShow::Mode TouchControlsShow::parseMode(const std::string& settingsXml) {
    pugi::xml_document doc;
    // Text that does not parse falls back to Auto. A missing element or attribute ends there too:
    // pugixml yields empty nodes along the chain and an empty string at its end.
    if (!doc.load_buffer(settingsXml.data(), settingsXml.size())) return Mode::Auto;
    const std::string show = doc.child("settings").child("touchControls").attribute("show").as_string();
    if (show == "always") return Mode::Always;
    if (show == "never") return Mode::Never;
    return Mode::Auto;
}

bool TouchControlsShow::keysOrPadUsed(const engine::Input& input) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (input.keyPressed(SDL_Scancode(sc))) return true;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (input.padPressed(SDL_GameControllerButton(b))) return true;
    // The length of the stick counts, not each axis: (0.4, 0.4) is about 0.57 long and passes the
    // 0.5 limit.
    const engine::Vec2 stick = input.leftStick(), joy = input.joystickStick();
    return std::hypot(stick.x, stick.y) > kStickUse || std::hypot(joy.x, joy.y) > kStickUse || input.joystickTrigger();
}

void TouchControlsShow::awake() {
    std::optional<std::string> xml;
    // The service is checked before the accessor is used; without it, or without the file, the
    // mode is Auto.
    if (engine::services().resources) xml = engine::resources().file(kFile);
    mode_ = xml ? parseMode(*xml) : Mode::Auto;
    // A touch screen is the reason to show them before anyone touched it.
    showing_ = mode_ == Mode::Always || (mode_ == Mode::Auto && SDL_GetNumTouchDevices() > 0);
    apply();
}

// The only place that writes to the canvases, so it has to follow each change of showing_. Empty
// entries in the list are skipped.
void TouchControlsShow::apply() {
    for (auto* c : controls)
        if (c) c->shown = showing_;
}

void TouchControlsShow::update() {
    // In the fixed modes the state chosen in awake() stands for good.
    if (mode_ != Mode::Auto || !engine::services().input) return;
    const engine::Input& input = engine::input();
    // Kept apart because a mouse click counts as a touch but not as a finger, and only a finger
    // shows the controls wherever it lands.
    bool fingerBegan = false, touchBegan = false;
    for (const auto& t : input.touches()) {
        if (t.phase != engine::Touch::Phase::Began) continue;
        touchBegan = true;
        if (t.id != kMouseTouch) fingerBegan = true;
    }
    if (touchBegan && !showing_) {
        // Shown before the hit test, so that pressLate() below looks for a control while they are
        // visible; a click that misses is undone further down.
        showing_ = true;
        apply();
        // A mouse click shows them only when it lands on one of them; a finger anywhere does.
        bool onControl = false;
        if (engine::Scene* scene = engine::currentScene(); scene && engine::services().ui)
            for (const auto& t : input.touches())
                if (engine::Selectable* s = engine::ui().pressLate(*scene, t)) {
                    // A press may land on some other widget, so the root canvas of what was hit is
                    // compared with the listed ones.
                    engine::Canvas* root = engine::rootCanvasOf(s->gameObject());
                    for (auto* c : controls) onControl = onControl || c == root;
                }
        if (!fingerBegan && !onControl) {
            showing_ = false;
            apply();
        }
        // Leaves before the key test, so a key pressed in the same step cannot hide controls that
        // were just revealed.
        return;
    }
    // Keys and pads hide the controls only in a step where no touch begins; a touch wins over
    // them.
    if (showing_ && !touchBegan && keysOrPadUsed(input)) {
        showing_ = false;
        apply();
    }
}

void TouchControlsShow::reportState(engine::Json& out) const {
    out["touchControlsShown"] = showing_;
    out["touchControlsMode"] = mode_ == Mode::Always ? "always" : mode_ == Mode::Never ? "never" : "auto";
}
