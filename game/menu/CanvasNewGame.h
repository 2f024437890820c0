// CanvasNewGame.h -- the level choice of a new game: three previews, level and lives, locked levels,
// arrows that repeat while held, and the start of the chosen level or of the tutorial.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine
class MyMenu;
class CreateScreen;

class CanvasNewGame : public engine::Behaviour {
public:
    // Frames an arrow must be held before it repeats, and the repeat's period in seconds.
    static constexpr int kHoldFrames = 30;
    static constexpr float kRepeatSeconds = 0.1f;
    static constexpr float kEscapeGuard = 1.0f;

    // Set in the scene; the CreateScreen sits on the same object.
    engine::RawImage* screen_left_raw = nullptr;
    engine::RawImage* screen_center_raw = nullptr;
    engine::RawImage* screen_right_raw = nullptr;
    engine::Text* myLevelTxt = nullptr;
    engine::Text* myLivesTxt = nullptr;
    MyMenu* myMenu = nullptr;
    engine::Button* startButton = nullptr;
    engine::GameObject* zamokCenter = nullptr;
    engine::GameObject* strelkaLeft = nullptr;
    engine::GameObject* strelRight = nullptr;

    int frameLevel = 1;
    int openLevel = 6;
    bool setCont = false;
    int cont = 0;
    bool startCor = false;
    int napr = 1;

    int shownLevel() const { return shownLevel_; }

    CanvasNewGame();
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
    void setCloseButton();

    // The decimal text of `res` with "0" in front until it has `num` characters.
    static std::string addSymbol(int res, int num);

private:
    void setFrame(int _curentlevel);
    engine::Routine setList();
    bool guardClear() const;

    CreateScreen* screen_ = nullptr;
    // The level in the centre; equals frameLevel unless a locked level is on show.
    int shownLevel_ = 1;
    EscapeGuard guard_;
};
