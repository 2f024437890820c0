// CanvasManager.h -- the controls scene's controller: which of its eight screens shows, the mode
// marks, saving the layout, the Default operation, the test game and the ways back.
#pragma once
#include <array>
#include <initializer_list>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class UIImage;
}  // namespace engine
class CreateTestLevel;
class CustomControl;
class CustomJoystick;
class LoadSaveLine;
class ScreenSize;

class CanvasManager : public engine::Behaviour {
public:
    static constexpr int kScreens = 8;
    enum Screen : int {
        kLoad,
        kManager,
        kDefaultControl,
        kCustomControl,
        kCustomScreen,
        kJoystick,
        kBackdrop,
        kFPS,
    };
    static constexpr float kEscapeLock = 0.5f;
    static constexpr float kTestGameDelay = 0.1f;
    // The mode marks: the chosen mode light grey, the other dark.
    static constexpr float kMarkChosen = 180.0f / 255.0f;
    static constexpr float kMarkOther = 70.0f / 255.0f;
    // Depths of the preview level's root: behind the camera's far side when hidden.
    static constexpr float kLevelHiddenZ = 15, kLevelShownZ = -5;

    // Set in the scene.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasManager = nullptr;
    engine::Canvas* DefaultControl = nullptr;
    engine::Canvas* CustomControl = nullptr;
    engine::Canvas* CustomScreen = nullptr;
    engine::Canvas* CanvasJoystick = nullptr;
    engine::Canvas* canvasBackdrop = nullptr;
    engine::Canvas* canvasFPS = nullptr;
    ::CustomControl* customControl = nullptr;
    ScreenSize* customScreen = nullptr;
    CustomJoystick* customJoystick = nullptr;
    LoadSaveLine* loadSave = nullptr;
    engine::Button* buttonDefault = nullptr;
    engine::GameObject* level = nullptr;
    CreateTestLevel* createLevel = nullptr;
    engine::UIImage* buttonsBut = nullptr;
    engine::UIImage* joystickButton = nullptr;

    CanvasManager();
    void start() override;
    void update() override;

    void setStart();
    void setEditcontrol();
    void setEditScreen();
    void setEditJoy();
    void setFPS();
    void setManager();
    void exitEditcontrol();
    void saveEditorControl();
    void saveScreenControl();
    void setDefault();
    void startTestControl();
    void exitToMenu();
    void setCloseButton();

    bool shown(int screen) const;
    void reportState(engine::Json& state) const override;

private:
    void setCanvas(const std::array<int, kScreens>& flags);
    void showOnly(std::initializer_list<int> screens);
    void setcolorBut();
    void levelHide(bool hide);
    // Escape or the close control: the main screen leaves for the menu, any other screen goes back
    // to the main screen.
    void stepBack();
    void writeControlFile(const std::string& line);

    std::array<engine::Canvas*, kScreens> arrCanvas{};
    bool pauseEscape = false;
};
