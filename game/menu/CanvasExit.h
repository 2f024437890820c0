// CanvasExit.h -- the main menu's exit question: yes saves and quits, no goes back.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class Button;
class Selectable;
}  // namespace engine
class MainMenuHub;

class CanvasExit : public engine::Behaviour {
public:
    static constexpr float kEscapeGuard = 1.0f;
    // YES is the treasure-coloured main action; while the focus is on another answer it is dimmed
    // to this tint, so that only the focused answer looks chosen.
    static constexpr engine::Color kUnchosen{0.45f, 0.45f, 0.45f, 1};

    MainMenuHub* menuHub = nullptr;  // set in the scene
    // Found in awake by name when not set.
    engine::Button* yesButton = nullptr;

    CanvasExit();
    void awake() override;
    void update() override;

    void setYes();
    void setNo();
    void setCloseButton();
    // YES looks chosen unless the focus is on something else.
    void followFocus(const engine::Selectable* focused);

private:
    EscapeGuard guard_;
};
