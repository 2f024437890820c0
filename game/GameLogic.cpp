// GameLogic.cpp -- placeholder bodies until the game scene controller is written.
#include "game/GameLogic.h"

GameLogic::GameLogic() {}
void GameLogic::awake() {}
void GameLogic::update() {}
void GameLogic::endLevelBuild() {}
void GameLogic::setDeatch() {}
void GameLogic::setNextLevel() {}
void GameLogic::setScreenMove() {}
void GameLogic::closeAdcanvas() {}
void GameLogic::setCloseButton() {}
void GameLogic::onSetPausa() {}
void GameLogic::offSetPausa() {}
void GameLogic::restart() {}
void GameLogic::toMenu() {}
void GameLogic::CanvasLoad() {}
