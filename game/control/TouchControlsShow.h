// TouchControlsShow.h -- the on-screen controls are for touch players only: shown while the last
// input came from a finger (or the mouse on a control), hidden while keys or a gamepad play.
//
// It hides a canvas through Canvas::shown and leaves `enabled` to the canvas switcher, so the two
// never fight. A touch on hidden controls shows them and still acts: the UI has passed the touch by
// when this runs, so it hands the touch to the control under it now.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class Input;
}  // namespace engine

class TouchControlsShow : public engine::Behaviour {
public:
    // Before the joystick and touch dispatchers, so a revealing tap steers in its own step.
    static constexpr int kExecutionOrder = -40;

    enum class Mode { Auto, Always, Never };
    static constexpr const char* kFile = "settings/app.xml";
    // <touchControls show="auto|always|never"/> under <settings>; anything else is Auto.
    static Mode parseMode(const std::string& settingsXml);
    // Keys went down, a pad button went down or a stick left its rest at this step.
    static bool keysOrPadUsed(const engine::Input& input);

    // Set in the scene: the canvases of every control layout.
    std::vector<engine::Canvas*> controls;

    TouchControlsShow();
    void awake() override;
    void update() override;
    void reportState(engine::Json& out) const override;

    bool showing() const { return showing_; }

private:
    void apply();

    Mode mode_ = Mode::Auto;
    bool showing_ = false;
};
