// GameJoystick.h -- the game's joystick canvas: the joystick kind, its scale and the fire buttons
// chosen by the joystick line.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class OnScreenJoystick;
}  // namespace engine

class GameJoystick : public engine::Behaviour {
public:
    // Set in the scene.
    engine::GameObject* fixedJoystickObject = nullptr;  // the base stays where it is laid out
    engine::GameObject* floatingJoystickObject = nullptr;  // the base comes to the finger
    engine::GameObject* buttonone = nullptr;  // one fire button: fires in the facing direction
    engine::GameObject* buttontwo = nullptr;  // two: fire right and fire left

    // The joystick in use, once the line has been applied.
    engine::OnScreenJoystick* joy = nullptr;
    float size1 = 0, size2 = 0;  // joystick scale and fire-button scale as read

    void awake() override;  // applies the line when the joystick layout is chosen
    void reportState(engine::Json& out) const override;

    // Applies Balance::lineJoystick; what the line leaves out (or cannot be read) keeps its default.
    void setJoystickControl();
};
