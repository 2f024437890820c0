// CanvasCredits.h -- the credits screen: Escape or its close button goes back to the options list.
#pragma once
#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

class OptionsCanvas;

class CanvasCredits : public engine::Behaviour {
public:
    static constexpr float kEscapeGuard = 0.5f;

    OptionsCanvas* canvasOptions = nullptr;  // set in the scene

    CanvasCredits();
    void update() override;
    void setCloseButton();

private:
    void back();
    EscapeGuard guard_;
};
