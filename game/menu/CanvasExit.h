// CanvasExit.h -- the main menu's exit question: yes saves and quits, no goes back.
#pragma once
#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

class MyMenu;

class CanvasExit : public engine::Behaviour {
public:
    static constexpr float kEscapeGuard = 1.0f;

    MyMenu* myMenu = nullptr;  // set in the scene

    CanvasExit();
    void update() override;

    void setYes();
    void setNo();
    void setCloseButton();

private:
    EscapeGuard guard_;
};
