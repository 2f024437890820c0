// CanvasNewGame.h -- the level choice of a new game: three previews, level and lives, locked levels,
// arrows that repeat while held, and the start of the chosen level or of the tutorial.
#pragma once
#include "engine/core/Clock.h"
#include "game/menu/LevelPreviewCanvas.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class CanvasNewGame : public LevelPreviewCanvas {
public:
    // Steps an arrow must be held before it repeats (30 frames of a 60 Hz display, half a second,
    // at every frame rate), and the repeat's period in seconds.
    static constexpr int kHoldFrames = 30 * engine::Clock::kStepsPerSecond / 60;
    static constexpr float kRepeatSeconds = 0.1f;

    // Set in the scene.
    engine::Button* startButton = nullptr;
    engine::GameObject* lockCenter = nullptr;
    engine::GameObject* levelArrowLeft = nullptr;
    engine::GameObject* levelArrowRight = nullptr;
    // Made in awake on the centre preview: with the focus there, left and right page the level.
    engine::Button* previewPager = nullptr;

    int frameLevel = 1;
    int openLevel = 6;
    bool setCont = false;
    int cont = 0;
    bool startCor = false;
    int heading = 1;

    int shownLevel() const { return shownLevel_; }

    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void startCount();
    void stopCount();
    void framePlus();
    void frameMinus();
    void startGame();
    void startTutorial();
    void updateLicense();
    // Another level set went into play: the picker starts again at its first level.
    void refreshSet();

private:
    void setFrame(int currentLevel_);
    engine::Routine setList();

    // The level in the centre; equals frameLevel unless a locked level is on show.
    int shownLevel_ = 1;
};
