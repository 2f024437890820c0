// CanvasNewGame.cpp -- the level choice of a new game.
#include "game/menu/CanvasNewGame.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/editor/LevelSetInPlay.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"

void CanvasNewGame::awake() {
    LevelPreviewCanvas::awake();
    updateLicense();
    // A level set that shrank since the last save must not leave the picker outside it.
    frameLevel = std::clamp(Balance::numLevel, 1, std::max(1, Balance::maxLevel));
    shownLevel_ = frameLevel;
    if (screen_center_raw && !previewPager) {
        previewPager = &screen_center_raw->gameObject().addComponent<engine::Button>();
        previewPager->onSideways = [this](int side) {
            if (side < 0)
                frameMinus();
            else
                framePlus();
        };
        previewPager->onClick = [this] {
            if (startButton && startButton->interactable) startGame();
        };
    }
}

void CanvasNewGame::update() {
    bool left = false;
    if (watchCanvas(left)) {
        setFrame(frameLevel);
        updateLicense();
    }
    if (left) return;
    if (setCont && !startCor) {
        ++cont;
        if (cont > kHoldFrames) startRoutine(setList());
    }
}

engine::Routine CanvasNewGame::setList() {
    startCor = true;
    while (setCont) {
        if (heading <= 0)
            frameMinus();
        else
            framePlus();
        co_await engine::waitSeconds(kRepeatSeconds);
    }
    startCor = false;
}

void CanvasNewGame::startCount() {
    setCont = true;
    cont = 0;
}

void CanvasNewGame::stopCount() {
    setCont = false;
    cont = 0;
}

// Forward paging steps from the chosen level, so it stops at the first locked one; backward paging
// steps from the level on show, so that stepping back from a locked level lands next to it.
void CanvasNewGame::framePlus() {
    heading = 1;
    setFrame(std::min(frameLevel + 1, std::max(1, Balance::maxLevel)));
}

void CanvasNewGame::frameMinus() {
    heading = -1;
    setFrame(std::max(shownLevel_ - 1, 1));
}

void CanvasNewGame::setFrame(int currentLevel_) {
    showPreviews(currentLevel_, {-1, 0, 1});
    shownLevel_ = currentLevel_;
    showLevelText(currentLevel_);
    bool open = openLevel >= currentLevel_;
    if (open) frameLevel = currentLevel_;
    if (startButton) startButton->interactable = open;
    if (lockCenter) lockCenter->setActive(!open);
    // An arrow that hides while it has the focus hands it to the preview, which pages the same way.
    auto hide = [this](engine::GameObject* arrow, bool shown) {
        if (!arrow) return;
        engine::Scene* scene = engine::services().ui ? engine::currentScene() : nullptr;
        engine::Selectable* focus = scene ? engine::ui().focused(*scene) : nullptr;
        if (!shown && focus && &focus->gameObject() == arrow && previewPager)
            engine::ui().setFocus(*scene, previewPager);
        arrow->setActive(shown);
    };
    hide(levelArrowLeft, shownLevel_ != 1);
    hide(levelArrowRight, shownLevel_ != Balance::maxLevel);
}

void CanvasNewGame::startGame() {
    Balance::numLevel = frameLevel;
    if (menuHub) menuHub->setStartNewGame();
}

void CanvasNewGame::startTutorial() {
    Balance::numLevel = 1;
    Balance::isTutorial = true;
    Balance::onTutorial = true;
    Balance::tutorialNumPage = 1;
    if (menuHub) menuHub->setStartNewGame();
}

void CanvasNewGame::updateLicense() {
    int lives = Balance::lives99 ? Balance::numLivesMax : Balance::numLivesStart;
    if (livesText) livesText->text = menuText("LIVES") + " " + addSymbol(lives, 2);
    // The progress is the shipped set's: a user set is open throughout.
    openLevel = Balance::unlockLevels || LevelSetInPlay::userInPlay() ? Balance::maxLevel : Balance::openLevel;
}

void CanvasNewGame::refreshSet() {
    frameLevel = 1;
    updateLicense();
    setFrame(1);
}

void CanvasNewGame::reportState(engine::Json& state) const {
    state["frameLevel"] = frameLevel;
    state["shownLevel"] = shownLevel_;
    state["openLevel"] = openLevel;
    state["setCont"] = setCont;
    state["cont"] = cont;
    state["startCor"] = startCor;
    state["heading"] = heading;
    state["previewFocused"] = previewPager && previewPager->isFocused();
    state["startInteractable"] = startButton && startButton->interactable;
    state["drawn"] = screen_ ? screen_->drawnCount() : 0;
}
