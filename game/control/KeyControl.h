// KeyControl.h -- the key dispatcher: polls the action map "Player" (keyboard, gamepad, joystick)
// and turns Move and the three fire actions into the touch dispatcher's flags and commands.
//
// It lives on the same object as TouchDispatcher and runs after it in every frame, so its command
// is the last one the runner gets.
#pragma once
#include "engine/scene/Behaviour.h"

class TouchDispatcher;

class KeyControl : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -10;  // after TouchDispatcher::kExecutionOrder

    KeyControl();
    void awake() override;  // finds the touch dispatcher on the same object
    void update() override;
    void reportState(engine::Json& out) const override;

private:
    void fireEdge(float value, bool& held, int action);  // action 0 Fire, 1 LeftFire, 2 RightFire
    bool onleft = false, onright = false, onup = false, ondown = false;
    bool onFire = false, onFire2 = false, onFire3 = false;
    bool controllerOn = false;  // never set: kept for the "nothing held" case of the dispatch
    TouchDispatcher* touchDispatcher = nullptr;
    const float stickThreshold = 0.7f;  // axis threshold
    const float diagonalTolerance = 0.3f;  // diagonal tolerance
    float mag = 0;
};
