// CanvasContinueGame.h -- the continue screen: the level and lives of the game that was left, and
// its resumption (or the game-over screen when no lives are left).
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine
class MyMenu;
class CreateScreen;

class CanvasContinueGame : public engine::Behaviour {
public:
    static constexpr float kEscapeGuard = 1.0f;

    // Set in the scene; the CreateScreen sits on the same object.
    engine::RawImage* screen_left_raw = nullptr;
    engine::RawImage* screen_center_raw = nullptr;
    engine::RawImage* screen_right_raw = nullptr;
    engine::Text* myLevelTxt = nullptr;
    engine::Text* myLivesTxt = nullptr;
    MyMenu* myMenu = nullptr;

    CanvasContinueGame();
    void awake() override;
    void update() override;

    void setStartContinue();
    void setCloseButton();

    static std::string addSymbol(int res, int num);

private:
    void setFrame(int _curentlevel);
    bool guardClear() const;

    CreateScreen* screen_ = nullptr;
    EscapeGuard guard_;
};
