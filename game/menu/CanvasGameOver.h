// CanvasGameOver.h -- the game-over canvas of the main menu: lost or won title, and the final score
// counting up from zero; the end of the count clears the continue point and saves it.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MainMenuHub;

class CanvasGameOver : public engine::Behaviour {
public:
    static constexpr float kCountStepSeconds = 0.01f;
    static constexpr int kScoreDigits = 7;
    // Escape and the close button wait this long after the canvas shows, and after each use.
    static constexpr float kShowGuard = 1.0f;
    static constexpr float kActionGuard = 0.5f;

    // Set in the scene.
    engine::Text* GameOverTitle = nullptr;
    engine::Text* GameWinTitle = nullptr;
    engine::Text* scoreTxt = nullptr;
    engine::GameObject* message = nullptr;  // online rating: never shown
    engine::GameObject* sendButton = nullptr;  // online rating: hidden
    engine::GameObject* loginButton = nullptr;  // online rating: hidden
    MainMenuHub* canvasMainMenu = nullptr;

    CanvasGameOver();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void setCloseButton();
    // Result entries of an online rating service, which this program has none of.
    void getResultLogin(bool _onLogin);
    void getResultSend(bool _onSend);
    void showGlobalratingEnd();

    // `value` with "0" in front up to `width` digits.
    static std::string addSymbol(int value, int width);

    int score = 0;  // the value on display

private:
    // Steps of a tenth of the distance (at least 1, so a score under ten arrives too), 0.01 s
    // apart, then the score itself; then the continue point is cleared and saved.
    engine::Routine countUp();
    bool canvasShown() const;

    EscapeGuard guard_;
    bool countDone_ = false;
    engine::RoutineId countRoutine_ = 0;
};
