// JoystickDispatcher.h -- the joystick dispatcher: one per on-screen joystick; turns its deflection into the
// touch dispatcher's flags. It sends no command: the finger on the joystick is a touch, so the
// touch dispatcher's own step issues it.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class OnScreenJoystick;
}
class TouchDispatcher;

class JoystickDispatcher : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -30;  // before TouchDispatcher, so its flags count this frame

    JoystickDispatcher();
    void update() override;
    void reportState(engine::Json& out) const override;

    // Set in the scene.
    engine::OnScreenJoystick* fixedJoystick = nullptr;
    engine::OnScreenJoystick* floatingJoystick = nullptr;
    TouchDispatcher* touchDispatcher = nullptr;

    // Read by tests and the dump.
    bool getLeft() const { return onleft; }
    bool getRight() const { return onright; }
    bool getUp() const { return onup; }
    bool getDown() const { return ondown; }

private:
    // The handle of the stick in use is back on its anchor, or the deflection is below the threshold.
    bool atRest() const;

    bool onleft = false, onright = false, onup = false, ondown = false;
    float horizontal = 0, vertical = 0, mag = 0;
    const float stickThreshold = 0.05f;  // axis threshold
    const float diagonalTolerance = 0.3f;  // diagonal tolerance
};
