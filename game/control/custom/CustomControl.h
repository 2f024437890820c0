// CustomControl.h -- the button editor of the controls scene: selects, moves, scales and fades the
// six on-screen buttons, sets one or two fire buttons, and reads and writes the control line.
//
// Keyboard and pad: each on-screen button takes the focus; submit on it picks it up, and while it
// is held the arrows (d-pad) move it kMoveStep canvas units a press, with Shift (or a shoulder
// button) held they move its touch box's right or top edge instead. Submit again puts it down.
#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/control/custom/ControlLine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class ButtonControl;
class DefaultControl;

class CustomControl : public engine::Behaviour {
public:
    static constexpr float deltaScale = 0.05f;
    static constexpr float maxScale = 1.5f;
    static constexpr float minScale = 0.5f;
    static constexpr float kMoveStep = 10;  // canvas units per arrow press

    // Set in the scene.
    engine::GameObject* but_left = nullptr;
    engine::GameObject* but_right = nullptr;
    engine::GameObject* but_down = nullptr;
    engine::GameObject* but_up = nullptr;
    engine::GameObject* but_fire1 = nullptr;
    engine::GameObject* but_fire2 = nullptr;
    engine::Button* but_reset = nullptr;
    engine::Button* but_5 = nullptr;
    engine::Button* but_6 = nullptr;

    void awake() override;
    void update() override;

    // A press on an on-screen button: by a finger or the mouse it selects the button and starts a
    // drag; by submit (no finger came down) it picks the button up for the arrows, or puts it down.
    void onPress(engine::GameObject* button);
    void onDrag(engine::Vec2 canvasPoint);
    void setSize(bool bigger);
    void setTransp(bool moreOpaque);
    void setReset();
    void setNbutton(int count);
    std::string currentControlLine() const;
    // An unreadable line is logged and the default layout applied in its place; an empty one
    // changes nothing.
    void setControlLine(const std::string& line);
    void resetPoint();
    void activateResetButton();

    // Keyboard moves of the selected button, in canvas units (y up).
    void moveSelected(engine::Vec2 delta);
    void resizeSelected(engine::Vec2 delta);
    bool holding() const { return grabbed_; }
    void putDown() { grabbed_ = false; }

    void reportState(engine::Json& state) const override;

private:
    void select(engine::GameObject* button, const engine::Vec2* canvasPoint);
    ButtonControl* control(engine::GameObject* button) const;
    // A canvas point (top-left origin, y down) in the anchored space of the button's parent.
    engine::Vec2 toAnchored(engine::GameObject* button, engine::Vec2 canvasPoint) const;

    engine::GameObject* grabbedButton = nullptr;
    engine::Vec2 gridOffsetY{0, 0};
    float currentScale = 1;
    std::array<engine::GameObject*, 6> controlButtons{};
    ControlButtons parts_{};
    bool grabbed_ = false;
};
