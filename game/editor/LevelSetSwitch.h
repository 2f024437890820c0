// LevelSetSwitch.h -- the set switch of the new-game screen: the shipped set, then every good user
// set of the data folder; the level picker below shows the set chosen.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/editor/UserLevelSets.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CanvasNewGame;

class LevelSetSwitch : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    CanvasNewGame* newGame = nullptr;

    void start() override;
    void update() override;
    void step(int delta);
    void reportState(engine::Json& state) const override;

private:
    // Reads the folder; keeps the set in play chosen when it is still there.
    void refreshChoices();
    void showCaption();
    std::vector<UserLevelSets::Set> sets_;  // good sets only
    int chosen_ = 0;  // 0: the shipped set; k: sets_[k - 1]
    bool shownBefore_ = false;
};
