// CanvasContinueGame.cpp -- the continue screen.
#include "game/menu/CanvasContinueGame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/CanvasNewGame.h"
#include "game/menu/MyMenu.h"

CanvasContinueGame::CanvasContinueGame() { bind("resetPausaEscape", [this] { guard_.reset(); }); }

std::string CanvasContinueGame::addSymbol(int res, int num) { return CanvasNewGame::addSymbol(res, num); }

void CanvasContinueGame::awake() { screen_ = gameObject().getComponent<CreateScreen>(); }

bool CanvasContinueGame::guardClear() const { return !guard_.paused() && EscapeGuard::ownCanvasShown(*this); }

void CanvasContinueGame::update() {
    if (guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard)) setFrame(Balance::numLevelContinue);
    if (guardClear() && EscapeGuard::backHeld() && myMenu) myMenu->setExittoMainMenu();
}

void CanvasContinueGame::setFrame(int _curentlevel) {
    if (screen_) {
        auto centre = screen_->cachedLevel(_curentlevel);
        auto left = screen_->cachedLevel(_curentlevel - 1);
        auto right = screen_->cachedLevel(_curentlevel + 1);
        if (screen_center_raw) screen_center_raw->image = centre;
        if (screen_left_raw) screen_left_raw->image = left;
        if (screen_right_raw) screen_right_raw->image = right;
    }
    if (myLevelTxt) myLevelTxt->text = "LEVEL " + addSymbol(_curentlevel, 3);
    if (myLivesTxt) myLivesTxt->text = "LIVES " + addSymbol(Balance::numLivesContinue, 2);
}

void CanvasContinueGame::setStartContinue() {
    Balance::numLevel = Balance::numLevelContinue;
    Balance::numLives = Balance::numLivesContinue;
    Balance::numScore = Balance::numScoreContinue;
    if (!myMenu) return;
    // No lives left: the game is over, and the game-over screen takes the score from here.
    if (Balance::numLivesContinue <= 0) myMenu->setGameOverCanvas();
    else myMenu->setStartContinueGame();
}

void CanvasContinueGame::setCloseButton() {
    if (guardClear() && myMenu) myMenu->setExittoMainMenu();
}
