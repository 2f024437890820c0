// CanvasSetting.h -- the game settings screen: eight switches over the global game state, the
// Default button, and Escape back to the options list.
#pragma once
#include <array>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

class ButtonSetting;
class OptionsCanvas;

class CanvasSetting : public engine::Behaviour {
public:
    static constexpr int kButtons = 8;
    static constexpr float kEscapeGuard = 0.5f;
    // What each switch drives.
    enum Setting : int { kSound, kBigFire, kEasyMode, kNoEnemy, kOpenLevels, kLives99, kBigFire99, kSpare };

    // Set in the scene.
    ButtonSetting* but_00 = nullptr;
    ButtonSetting* but_01 = nullptr;
    ButtonSetting* but_02 = nullptr;
    ButtonSetting* but_03 = nullptr;
    ButtonSetting* but_04 = nullptr;
    ButtonSetting* but_05 = nullptr;
    ButtonSetting* but_06 = nullptr;
    ButtonSetting* but_07 = nullptr;
    OptionsCanvas* canvasOptions = nullptr;

    CanvasSetting();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    // Called by the switches.
    void setButton(int _n, bool _set);
    void setDefault();
    void setCloseButton();

private:
    // Shows the current values, one frame after creation or Default.
    void startPause();
    bool canvasShown() const;
    ButtonSetting* button(int n) const { return arrBut[size_t(n)]; }

    std::array<ButtonSetting*, kButtons> arrBut{};
    EscapeGuard guard_;
};
