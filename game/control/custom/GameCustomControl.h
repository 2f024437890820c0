// GameCustomControl.h -- the game's custom-button canvas: lays the six on-screen buttons out by the
// saved control line once the level has been built.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/control/custom/ControlLine.h"

namespace engine {
class GameObject;
}

class GameCustomControl : public engine::Behaviour {
public:
    // Set in the scene: each button element has a "symbol" child and a "box" child (its touch box).
    engine::GameObject* but_left = nullptr;
    engine::GameObject* but_right = nullptr;
    engine::GameObject* but_down = nullptr;
    engine::GameObject* but_up = nullptr;
    engine::GameObject* but_fire1 = nullptr;
    engine::GameObject* but_fire2 = nullptr;

    void awake() override;  // builds controlButtons
    void reportState(engine::Json& out) const override;

    // Positions, touch boxes, scale and alphas, then the count. An empty line changes nothing; an
    // unreadable one is logged and leaves the buttons as they were built (the default layout).
    void setControlLine(const std::string& line);
    // 5 hides fire 2 (fire 1 then fires in the facing direction); any other count shows it.
    void setNbutton(int count);

private:
    // A button whose touch box lies wholly off the canvas would leave the player without it.
    void bringBackLostButtons();

    engine::GameObject* objects_[ControlLine::kButtonCount] = {};
    ControlButtons controlButtons{};
};
