// GameJoystick.cpp -- the saved joystick layout applied in the game.
#include "game/control/custom/GameJoystick.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/control/custom/JoystickLine.h"

namespace {
// Applies Balance::lineJoystick to the game's joystick canvas, at awake if the joystick layout is
// on. The parsed line picks one of two fire-button objects and one of two joystick objects, sets
// their scales, and passes the button count on through Balance::numButtons. The chosen joystick's
// component is kept in joy, which reportState reads.
void setScale(engine::GameObject* obj, float s) {
    if (!obj) return;
    if (auto* e = obj->getComponent<engine::UIElement>()) e->scale = {s, s};
}
}  // namespace

void GameJoystick::awake() {
    if (Balance::joystickOn) setJoystickControl();
}

void GameJoystick::setJoystickControl() {
    std::string error;
    // Defaults are filled in field by field: "1.5#abc#1#False" gives scale 1.5, the default 1.3
    // for the fire buttons, one button and the fixed joystick, and the second field is logged.
    const JoystickLine line = JoystickLine::parse(Balance::lineJoystick, &error);
    if (!error.empty()) engine::Log::info("GameJoystick: joystick line " + error + "; the default stands there");
    size1 = line.size1;
    size2 = line.size2;

    setScale(buttonone, size2);
    setScale(buttontwo, size2);
    const bool one = line.fireButtons() == 1;
    if (buttonone) buttonone->setActive(one);
    if (buttontwo) buttontwo->setActive(!one);
    // Balance counts as the button layout does: 5 means a single fire button, 6 means two.
    Balance::numButtons = one ? 5 : 6;

    engine::GameObject* shown = line.isAdaptive ? floatingJoystickObject : fixedJoystickObject;
    engine::GameObject* hidden = line.isAdaptive ? fixedJoystickObject : floatingJoystickObject;
    if (hidden) hidden->setActive(false);
    if (shown) shown->setActive(true);
    // Only the joystick in use is scaled; the hidden one keeps its scale.
    setScale(shown, size1);
    joy = shown ? shown->getComponent<engine::OnScreenJoystick>() : nullptr;
}

void GameJoystick::reportState(engine::Json& out) const {
    out["joystick"] = !joy ? "none" : joy->kind == engine::JoystickKind::Adaptive ? "adaptive" : "fixed";
    out["size1"] = size1;
    out["size2"] = size2;
    out["fireButtons"] = buttonone && buttonone->activeSelf() ? 1 : 2;
    if (joy && joy->background) {
        // Canvas units from the top-left: where the base is drawn now.
        const engine::Vec2 base = joy->background->rectInCanvas().centre();
        out["base"] = engine::Json::array();
        out["base"].push(base.x);
        out["base"].push(base.y);
    }
}
