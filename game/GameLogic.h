// GameLogic.h -- runs one attempt at a level in the game scene: the loading canvas while the level
// is built, the play canvases and controls, the continue point, pause and Escape, camera follow,
// death, restart, the next level and the way back to the menu.
//
// The scene is loaded anew for every attempt, so this starts from scratch each time; what must
// survive lives in Balance.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine
class CanvasSwitcher;
struct Cast;
class InfoLine;
class TouchDispatcher;
class GameCustomControl;
class LoadSaveLine;

class GameLogic : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasGame = nullptr;
    engine::Canvas* canvasControlDefault = nullptr;
    engine::Canvas* canvasControlCustom = nullptr;
    engine::Canvas* canvasControlJoystick = nullptr;
    engine::Canvas* canvasPopupGame = nullptr;
    InfoLine* infoLine = nullptr;
    engine::GameObject* textTutorial = nullptr;
    TouchDispatcher* touchDispatcher = nullptr;
    GameCustomControl* gameCustomControl = nullptr;  // lays the custom canvas out by the saved line
    engine::GameObject* level = nullptr;
    engine::GameObject* wall = nullptr;
    LoadSaveLine* loadSave = nullptr;
    // The level's cast (the level builder's): the runner the camera follows.
    Cast* cast = nullptr;
    // Closing the between-level window leads to the next level (true) or the restart (false).
    bool adNextLevel = true;

    GameLogic();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    // Called by the level builder and the runner (through the cast).
    void endLevelBuild();
    void setDeath();
    void setNextLevel();
    void setScreenMove();
    void closeAdcanvas();

    // For the buttons of the play overlay and the pause window.
    void setCloseButton();
    void onPausedPose();
    void offPausedPose();
    void restart();
    void toMenu();
    void CanvasLoad();

    // Steps of the attempt, run as delayed calls under their own names.
    void endLevelBuildPause();
    void setStartSave();
    void saveVar();
    void resetEscapeGuard();
    void restartAfterDeath();
    void nextLevel();
    void gotoMenu();
    void deathInTest();
    void toMainMenu();

    CanvasSwitcher* cm = nullptr;
    bool pauseEscape = false;
    bool isDead = false;
    // Borders of the camera-follow zone in effect, world units.
    float leftPosition = 0, rightPosition = 0;
    float shiftDeltaLeft = 0, shiftDeltaRight = 0;
    float cameraShiftLeft = 0, cameraShiftRight = 0;

    // Game time scale while the pause window is open, and during play.
    static constexpr float kPausedTimeScale = 0, kPlayTimeScale = 1;

private:
    // The Escape choice shared by the key and the close button; false when nothing was done.
    bool escapeChoice();
    engine::GameObject* runner() const;
    void moveCamera(float x);
    float cameraX() const;
    // One follow step on a side: a jump only adds to the offset, a step carries the camera.
    // True for a jump.
    bool followStep(float x, float& delta, float& previousX);
    // One side of the zone: beyond its border the camera follows and a jump moves the border;
    // inside it, with the camera back home, the border returns to the zone's.
    void followSide(float x, bool beyond, float& border, float& delta, float& previousX, float zoneBorder);
    void sendStartEvent();
    void showOnly(int slot);
};
