// CanvasContinueGame.h -- the continue screen: the level and lives of the game that was left, and
// its resumption (or the game-over screen when no lives are left).
#pragma once
#include "game/menu/LevelPreviewCanvas.h"

class CanvasContinueGame : public LevelPreviewCanvas {
public:
    void update() override;

    void setStartContinue();

private:
    void setFrame(int currentLevel_);
};
