// AttractMode.h -- the main menu left alone for a while plays a demo level, as an arcade cabinet
// does between players.
#pragma once
#include "engine/scene/Behaviour.h"

class MainMenuHub;

class AttractMode : public engine::Behaviour {
public:
    // Seconds of no input on the main menu before the demo starts.
    static constexpr float kIdleSeconds = 30.0f;

    MainMenuHub* menu = nullptr;  // set in the scene

    void update() override;
    void reportState(engine::Json& state) const override;

private:
    float idleSeconds_ = 0;
};
