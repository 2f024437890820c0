// MainMenuHub.h -- the main menu's controller: which of its canvases is shown, the first screen after
// entering the menu, and every way out of it (other scenes, the game, quitting).
#pragma once
#include <array>
#include <initializer_list>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine
class LoadSaveLine;
class CanvasNews;

class MainMenuHub : public engine::Behaviour {
public:
    static constexpr int kSlots = 12;
    static constexpr int kFlags = 16;
    // Seconds between showing the loading canvas and loading the next scene, so it gets drawn.
    static constexpr float kSceneSwitchDelay = 0.1f;
    static constexpr float kFirstScreenDelay = 0.5f;
    static constexpr float kQuitDelay = 1.0f;
    static constexpr float kEscapeGuard = 0.5f;
    // Positions in the canvas list; setCanvas takes one flag per position, in this order.
    enum Slot : int {
        kSlotLoad,
        kSlotMainMenu,
        kSlotNewGame,
        kSlotContinue,
        kSlotGameOver,
        kSlotUpdate,
        kSlotLocalRating,
        kSlotNews,
        kSlotStory,
        kSlotExit,
        kSlotBackdrop,  // the backdrop under the main menu and the screens reached from it
    };

    // Set in the scene. MainMenuHub sits on the object of canvasMainMenu: that is the canvas its
    // Escape test watches.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasMainMenu = nullptr;
    engine::Canvas* canvasNewGame = nullptr;
    engine::Canvas* canvasContinue = nullptr;
    engine::Canvas* canvasGameOver = nullptr;
    engine::Canvas* canvasLocalRating = nullptr;
    engine::Canvas* canvasNews = nullptr;
    engine::Canvas* canvasUpdate = nullptr;
    engine::Canvas* canvasStory = nullptr;
    engine::Canvas* canvasExit = nullptr;
    engine::Canvas* canvasBackdrop = nullptr;
    LoadSaveLine* loadSave = nullptr;
    engine::Button* buttonContinue = nullptr;
    engine::Text* loadText = nullptr;
    engine::GameObject* buttonTutorial = nullptr;  // carries an Animator with the bool "onflash"
    CanvasNews* canvasNewsObj = nullptr;  // the news screen
    engine::Text* textStory = nullptr;
    // A window over the menu about the saved files (unreadable save, no saving); not a slot, so
    // the screens do not hide it.
    engine::Canvas* canvasNotice = nullptr;
    engine::Text* textNotice = nullptr;

    MainMenuHub();
    void start() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    // Screens.
    void startPause();
    void setMainMenu();
    void setExittoMainMenu();
    void setNewGame();
    void setContGame();
    void setGameOverCanvas();
    void setPreGameOver(bool ads);
    void setUpdate();
    void setLocalrating();
    void setNewsCanvas();
    void setNewsCanvasButton();
    void setStory();
    void setExit();
    void setLoading();
    // Ways out.
    void setQuitApp();
    void setStartNewGame();
    void setStartContinueGame();
    void setOptions();
    void setVideo();
    void setControl();
    void setEditor();
    void setReloadScene();
    void selLoadText(const std::string& txt);
    void onTutorialButton();
    // Shows the saved-files notice over the main menu once a run, while there is one.
    void showNotice();
    void closeNotice();
    // Records.
    void saveVar();
    void SaveRating();

    // Whether slot `num` is shown (false for an empty slot or a position outside the list).
    bool slotShown(int num) const;
    const std::string& pendingScene() const { return sceneName; }

private:
    // One flag per slot: every slot is hidden, then those whose flag is 1 are shown.
    void setCanvas(const std::array<int, kFlags>& flags);
    // Shows exactly the given slots; the second form adds the backdrop.
    void showOnly(std::initializer_list<int> slots);
    void showOverBackdrop(int slot) { showOnly({slot, kSlotBackdrop}); }
    void setScene(const std::string& name);
    void setScenePause();
    void setQuit();
    // The continue button follows the saved continue point.
    void syncContinueButton();

    std::string sceneName;
    std::array<engine::Canvas*, kSlots> arrCanvas{};
    EscapeGuard guard_;
    bool menuShownBefore_ = false;  // the main menu was shown at the previous update
};
