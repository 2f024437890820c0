// CanvasContinueGame.cpp -- the continue screen.
#include "game/menu/CanvasContinueGame.h"

#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"

void CanvasContinueGame::update() {
    bool left = false;
    if (watchCanvas(left)) setFrame(Balance::numLevelContinue);
}

void CanvasContinueGame::setFrame(int currentLevel_) {
    showPreviews(currentLevel_, {0, -1, 1});
    showLevelText(currentLevel_);
    if (livesText) livesText->text = menuText("LIVES") + " " + addSymbol(Balance::numLivesContinue, 2);
}

void CanvasContinueGame::setStartContinue() {
    Balance::numLevel = Balance::numLevelContinue;
    Balance::numLives = Balance::numLivesContinue;
    Balance::numScore = Balance::numScoreContinue;
    if (!menuHub) return;
    // No lives left: the game is over, and the game-over screen takes the score from here.
    if (Balance::numLivesContinue <= 0)
        menuHub->setGameOverCanvas();
    else
        menuHub->setStartContinueGame();
}
