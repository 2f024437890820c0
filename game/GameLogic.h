// GameLogic.h -- runs one attempt at a level in the game scene.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine
class CanvasMg;
class InfoLine;
class MyControlTouch;
class LoadSaveLine;

class GameLogic : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasGame = nullptr;
    engine::Canvas* canvasControlDefault = nullptr;
    engine::Canvas* canvasControlCustom = nullptr;
    engine::Canvas* canvasControlJoystic = nullptr;
    engine::Canvas* canvasPopupGame = nullptr;
    InfoLine* infoLine = nullptr;
    engine::GameObject* textTutorial = nullptr;
    MyControlTouch* myControlTouch = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* fon = nullptr;
    LoadSaveLine* loadSave = nullptr;
    bool adNextLevel = true;

    GameLogic();
    void awake() override;
    void update() override;

    void endLevelBuild();
    void setDeatch();
    void setNextLevel();
    void setScreenMove();
    void closeAdcanvas();
    void setCloseButton();
    void onSetPausa();
    void offSetPausa();
    void restart();
    void toMenu();
    void CanvasLoad();

    CanvasMg* cm = nullptr;
    bool pauseEscape = false;
    bool isDeatch = false;
    engine::GameObject* myPlayer = nullptr;
    float leftPosition = 0, rightPosition = 0;
    float sdvigDeltaLeft = 0, sdvigDeltaRight = 0;
    float sdvigScreenTMPLeft = 0, sdvigScreenTMPRight = 0;
};
