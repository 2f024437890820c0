// CanvasAd.h -- the game scene's between-level window: a help picture on the first level and a close
// button that may count down; closing hands back to GameLogic. No advertising service is involved.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GameLogic;

class CanvasAd : public engine::Behaviour {
public:
    static constexpr float kShowGuard = 1.0f;
    static constexpr float kCloseGuard = 0.5f;

    // Set in the scene.
    engine::SpriteRef help_1, help_2;
    GameLogic* gamelogic = nullptr;
    engine::Text* closeText = nullptr;
    engine::GameObject* bannerHelp = nullptr;  // its UIImage shows the help picture
    engine::GameObject* textLocalAds = nullptr;
    engine::GameObject* buttonclose = nullptr;
    // Opened as the window after the first level of a new game: the help picture shows on any level.
    bool firstLevelWindow = false;

    CanvasAd();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void startTimerCloseAd();
    void startTimerCloseAdContinue();
    void setCloseAd();

    // Whole seconds from 2017-01-01 00:00 to now on the local clock. Tests may replace it.
    static int64_t (*secondsNow)();

    // The window is shown once per new game, after its first finished level; true when it should be
    // shown now (and marks it as shown).
    static bool takeFirstLevelWindow();
    // A new game starts: the window may be shown again.
    static void resetFirstLevelWindow();

private:
    engine::Routine setTimer();
    engine::Routine setTimerClickClose(int fromSeconds);
    void setContinueTimer();

    std::array<engine::SpriteRef, 3> arrHelp{};
    EscapeGuard guard_;
    bool pauseAdEscape = false;
    int64_t shownSecond = 0;
};
